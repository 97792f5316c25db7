// What the highlight selection takes from a built match: the last
// stoppage's spot, touchers and ball speed, the player in possession, the
// referee's foul and the focus player of the replay kind asked for, read
// back through the selection's facts and the replay's referee facts; the
// shot rule names the shooter from them; and the referee's card notices
// and resets and the restarts reach the candidate slots.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

namespace refrec = game::refrec;

class HighlightFacts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        st = game::gameMatch();
        ASSERT_NE(st, nullptr);
        ASSERT_NE(m->referees, nullptr);
        ASSERT_NE(m->recordStore, nullptr);
        own = game::gameHighlightStore(m);
        ASSERT_NE(own, nullptr);
        own->clearAll(m);
        std::memset(abilities, 0, sizeof abilities);
    }
    void TearDown() override
    {
        if (fouler != nullptr)
            fouler->abilities = savedAbilities;
        s.match.end();
    }

    // A stoppage after a shot by number 10 that the away keeper (12)
    // touched out and now holds, with a foul by number 14 (class 5) on
    // number 5 on record.
    void stage()
    {
        st->stoppageSpot[0] = 13000.0f;
        st->stoppageSpot[1] = -500.0f;
        st->stoppageSpot[2] = 900.0f;
        st->status.setByte(game::outplay::kOutToucher, 12);
        st->gameToucherLog[0] = 12;
        st->gameToucherLog[1] = 10;
        st->ballControllerId = s.player(12)->st.playerId;
        m->ball->outSpeed = 20000;
        std::uint8_t* f = m->referees->foulRecord.bytes;
        f[refrec::kOffenderId] = s.player(14)->st.playerId;
        f[refrec::kVictimId] = s.player(5)->st.playerId;
        f[refrec::kFoulKind] = 4;
        fouler = s.player(14);
        savedAbilities = fouler->abilities;
        abilities[33] = 5;  // class bits 8..10 of the class word
        fouler->abilities = abilities;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* st = nullptr;
    game::HighlightDataManager* own = nullptr;
    game::Player* fouler = nullptr;
    const std::uint8_t* savedAbilities = nullptr;
    std::uint8_t abilities[64];
};

TEST_F(HighlightFacts, TheSelectionReadsTheLastStoppageAndTheFoul)
{
    stage();
    const game::HighlightFacts f = game::gameHighlightMatchFacts(m);
    EXPECT_EQ(f.spot[0], 13000.0f);
    EXPECT_EQ(f.spot[1], -500.0f);
    EXPECT_EQ(f.spot[2], 900.0f);
    EXPECT_EQ(f.referenceSlot, 12);
    EXPECT_EQ(f.touchIds[0], s.player(12)->st.playerId);
    EXPECT_EQ(f.touchIds[1], s.player(10)->st.playerId);
    EXPECT_EQ(f.controlledId, s.player(12)->st.playerId);
    EXPECT_EQ(f.ballPower, 20000);
    EXPECT_EQ(f.lastFoulPlayerSlot, 14);
    EXPECT_TRUE(f.foulRecord);
    EXPECT_EQ(f.foulClass, 5);
    EXPECT_EQ(f.foulAttackDir, s.player(14)->st.attackDir);
    EXPECT_EQ(f.foulSpot[0], 13000.0f);
    EXPECT_EQ(f.foulSpot[1], 900.0f);
    EXPECT_EQ(f.restartByte, 0);
    m->ball->restartByte = 8;
    EXPECT_EQ(game::gameHighlightMatchFacts(m).restartByte, 8);

    // The replay's side of the same foul: its player and spot, and the
    // shortest foul replay, four thirds of a second and one more.
    std::uint8_t slot = 0;
    float spot[2] = {};
    std::uint32_t length = 0;
    game::gameReplayRefereeFacts(m, &slot, spot, &length);
    EXPECT_EQ(slot, 14);
    EXPECT_EQ(spot[0], 13000.0f);
    EXPECT_EQ(spot[1], 900.0f);
    ASSERT_EQ(st->clock.fps, 60);
    EXPECT_EQ(length, 140u);
    st->clock.fps = 30;
    game::gameReplayRefereeFacts(m, &slot, spot, &length);
    EXPECT_EQ(length, 70u);
    st->clock.fps = 60;
}

TEST_F(HighlightFacts, TheFoulPlayersLevelIsThatOfHisWholeImpairment)
{
    stage();
    ASSERT_NE(fouler->data, nullptr);
    std::uint8_t* record = &fouler->data->image[game::SquadEntry::kPlayerRecord];
    std::uint8_t saved[4];
    std::memcpy(saved, record, sizeof saved);
    // Kind, grade, length, elapsed. The whole length counts, however much
    // of it has passed.
    struct Case {
        std::uint8_t kind, grade, length, elapsed, level;
    } cases[] = {
        {0, 0, 0, 0, 0},   // none
        {0, 5, 2, 0, 0},   // the table's first three steps are 0
        {12, 0, 5, 0, 1},  // 10 x 1.1: 11
        {8, 1, 4, 0, 1},   // 5 x 1.0: 5
        {10, 4, 4, 2, 2},  // 30 x 1.8 (just below): 53, two steps passed
        {0, 5, 5, 5, 2},   // 180 x 0.9: 161, all of it passed
    };
    for (const Case& c : cases) {
        record[0] = c.kind;
        record[1] = c.grade;
        record[2] = c.length;
        record[3] = c.elapsed;
        EXPECT_EQ(game::gameHighlightMatchFacts(m).foulLevel, c.level)
            << int(c.kind) << " " << int(c.grade) << " " << int(c.length) << " " << int(c.elapsed);
    }
    std::memcpy(record, saved, sizeof saved);
}

TEST_F(HighlightFacts, TheFocusPlayerFollowsTheReplayKind)
{
    stage();
    st->goalScorer = 9;
    struct Case {
        std::uint8_t kind, foulKind, focus;
    } cases[] = {
        {0, 4, 9},   // a goal: its scorer
        {6, 4, 9},
        {1, 4, 14},  // the referee's foul player
        {3, 4, 14},  // the referee record: the first player with kind 4
        {3, 1, 5},   // else the second
        {4, 4, 0},   // the ball
    };
    for (const Case& c : cases) {
        m->recordStore->kind = c.kind;
        m->referees->foulRecord.bytes[refrec::kFoulKind] = c.foulKind;
        EXPECT_EQ(game::gameHighlightMatchFacts(m).focusSlot, c.focus) << int(c.kind) << " " << int(c.foulKind);
    }
    // The last stoppage's reference player (the keeper, 12): the last
    // toucher of his side when that is not the player in possession.
    m->recordStore->kind = 2;
    st->gameToucherLog[0] = 10;
    st->gameToucherLog[1] = 13;
    EXPECT_EQ(game::gameHighlightMatchFacts(m).focusSlot, 13);
    st->ballControllerId = s.player(13)->st.playerId;
    EXPECT_EQ(game::gameHighlightMatchFacts(m).focusSlot, 12);
    // A shot wide (restart kind 6) keeps to the reference player.
    st->ballControllerId = s.player(12)->st.playerId;
    st->restartKind = 6;
    EXPECT_EQ(game::gameHighlightMatchFacts(m).focusSlot, 12);
}

TEST_F(HighlightFacts, DamagedOrEmptyRecordsReadAsNobody)
{
    stage();
    st->status.setByte(game::outplay::kOutToucher, 40);
    st->gameToucherLog[0] = 0;
    st->gameToucherLog[1] = 200;
    m->referees->foulRecord.bytes[refrec::kOffenderId] = gameNoneId;
    const game::HighlightFacts f = game::gameHighlightMatchFacts(m);
    EXPECT_EQ(f.referenceSlot, 0);
    EXPECT_EQ(f.touchIds[0], gameNoneId);
    EXPECT_EQ(f.touchIds[1], gameNoneId);
    EXPECT_EQ(f.lastFoulPlayerSlot, 255);
    EXPECT_FALSE(f.foulRecord);
    EXPECT_EQ(f.foulClass, 7);
    std::uint8_t slot = 99;
    float spot[2] = {};
    std::uint32_t length = 0;
    game::gameReplayRefereeFacts(m, &slot, spot, &length);
    EXPECT_EQ(slot, 0);
}

TEST_F(HighlightFacts, AShotWideAfterTheKeepersTouchNamesTheShooter)
{
    stage();
    // Open play in the first half, restart kind 6 (the shot rule runs),
    // with the live record holding the last frames.
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    st->restartKind = 6;
    datmanReplayRing* live = &datmanReplayManager()->rings[0];
    for (int i = 0; i < 30; ++i)
        game::gameReplayRecordFrame(m, live);
    own->attackFlag = 1;
    own->shotKickKind = 3;
    const int index = own->offerShot(m);
    ASSERT_GE(index, 0);
    const game::HighlightEntry& e = own->entries[index];
    // The keeper (12) is the reference and holds the ball: the shooter is
    // the toucher before him.
    EXPECT_EQ(e.mainPlayer, 10);
    EXPECT_EQ(e.source, 1);
    // 20000 / 768 = 26, + 30 for kick kind 3, at most 40.
    EXPECT_EQ(e.importance, 40);
    // A slow shot far wide: 65 / 768 = 0, + 30, then at most 29.
    own->clearAll(m);
    m->ball->outSpeed = 65;
    st->stoppageSpot[2] = 3100.0f;
    for (int i = 0; i < 30; ++i)
        game::gameReplayRecordFrame(m, live);
    const int wide = own->offerShot(m);
    ASSERT_GE(wide, 0);
    EXPECT_EQ(own->entries[wide].importance, 29);
}

TEST_F(HighlightFacts, ASetPieceKickAskedForIsKeptAfterItsCount)
{
    // The set-piece support asks for a candidate; the kick sets the ball's
    // restart byte, and 59 frames later the set piece is offered.
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    own->setSetPiece(35);
    own->start(0);
    m->ball->restartByte = 8;
    int frames = 0;
    while (frames < 100 && own->entries[0].mainClip == static_cast<std::int32_t>(game::kHighlightNoClip)) {
        own->update(m);
        ++frames;
    }
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 59);
    EXPECT_EQ(own->entries[0].source, 4);
    EXPECT_EQ(own->entries[0].importance, 35);
    EXPECT_EQ(own->setPieceState, 100);
    // Until the next restart's set-up clears the byte, nothing more.
    for (int i = 0; i < 100; ++i)
        own->update(m);
    EXPECT_EQ(own->entries[1].mainClip, static_cast<std::int32_t>(game::kHighlightNoClip));
    m->ball->restartByte = 0;
    own->update(m);
    EXPECT_EQ(own->setPieceState, 0);
}

TEST_F(HighlightFacts, CardNoticesWaitAsFoulCandidatesUntilTheRefereeOrARestartLetsThemGo)
{
    ASSERT_EQ(st->clock.fps, 60);
    game::Player* p = s.player(7);
    m->referees->noteCardDue(p);
    EXPECT_EQ(own->candidates[0].kind, 1);
    EXPECT_EQ(own->candidates[0].playerId, p->st.playerId);
    EXPECT_EQ(own->candidates[0].countdown, 81);
    m->referees->resetFoulState();
    EXPECT_EQ(own->candidates[0].kind, 0);

    // A period's end lets a player watch go as well as the foul candidates.
    m->referees->noteCardDue(p);
    ASSERT_TRUE(own->registerPlayerWatch(m, s.player(8)->st.playerId, 3));
    gameHighlightRestart(m, 1);
    for (const game::HighlightCandidate& c : own->candidates)
        EXPECT_EQ(c.kind, 0);
}

}  // namespace

// The referee's decision on a foul is its card level: a foul in the box is
// kept with the scene of that decision, one outside it only when the player
// was sent off (importance 10 at level 0).
TEST_F(HighlightFacts, TheFoulsCardLevelChoosesItsSceneAndASendingOffIsAlwaysKept)
{
    stage();
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    datmanReplayRing* live = &datmanReplayManager()->rings[0];
    const float boxX = -13000.0f * static_cast<float>(s.player(14)->st.attackDir);
    struct Case {
        float x;
        std::uint8_t card;
        int importance;  // -1: not kept
        std::uint8_t scene;
    };
    const Case cases[] = {
        {boxX, 1, 70, 3},   // a foul in the box, no card
        {boxX, 3, 70, 4},   // with a caution
        {0.0f, 4, 10, 5},   // a sending-off in midfield
        {0.0f, 3, -1, 0},   // a caution in midfield is not kept
        {0.0f, 1, -1, 0},   // nor a plain foul there
    };
    for (const Case& c : cases) {
        own->clearAll(m);
        for (int i = 0; i < 30; ++i)
            game::gameReplayRecordFrame(m, live);
        st->stoppageSpot[0] = c.x;
        m->referees->foulRecord.bytes[refrec::kCardLevel] = c.card;
        EXPECT_EQ(game::gameHighlightMatchFacts(m).decisionByte, c.card);
        const int index = own->offerFoul(m);
        if (c.importance < 0) {
            EXPECT_EQ(index, -1) << "x " << c.x << " card " << int(c.card);
            continue;
        }
        ASSERT_GE(index, 0) << "x " << c.x << " card " << int(c.card);
        EXPECT_EQ(own->entries[index].importance, c.importance) << int(c.card);
        EXPECT_EQ(own->entries[index].sceneCode, c.scene) << int(c.card);
        EXPECT_EQ(own->entries[index].source, 6);
    }
}

// The AI's newest event opens the watches: a shot opens the stoppage window
// (one flagged 0x10 does not), and a ball off the post or the crossbar in
// that window starts the goal-area watch.
TEST_F(HighlightFacts, TheAisNewestEventOpensTheStoppageWindowAndTheGoalAreaWatch)
{
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    gameAiDecision* d = gameAiDecisionRecord();
    ASSERT_NE(d, nullptr);
    own->start(0);
    own->lastStamp = INT_MAX;
    d->history[0].clear();
    d->history[0].setKind(aidec::kShot);
    d->history[0].setU8(6, 0x10);
    EXPECT_EQ(game::gameHighlightMatchFacts(m).aiEventType, aidec::kShot);
    own->update(m);
    EXPECT_EQ(own->stoppageWindow, 0) << "a flagged shot opens nothing";
    d->history[0].setU8(6, 0x20);
    own->update(m);
    EXPECT_EQ(own->stoppageWindow, 2);
    own->update(m);
    EXPECT_EQ(own->stoppageWindow, 2) << "open while the shot is the newest event";
    EXPECT_EQ(own->goalAreaWatch, 0);
    // Off the post (the restart reason 1).
    d->history[0].clear();
    d->history[0].setKind(aidec::kRestart);
    d->history[0].setP8(aidec::kRestartSub, 1);
    const game::HighlightFacts f = game::gameHighlightMatchFacts(m);
    EXPECT_EQ(f.aiEventType, aidec::kRestart);
    EXPECT_EQ(f.aiEventByte1, 1);
    own->update(m);
    EXPECT_NE(own->goalAreaWatch, 0) << "the goal-area watch runs";
    // A restart for another reason outside the window starts nothing.
    own->goalAreaWatch = 0;
    own->stoppageWindow = 0;
    d->history[0].setP8(aidec::kRestartSub, 5);
    own->update(m);
    EXPECT_EQ(own->goalAreaWatch, 0);
    d->history[0].clear();
}

// A stoppage's presentation lets the live recording run on for its time and
// stop, the presentation's end stops it, and each restart's set-up starts it
// again (not while the match records nothing, control byte 1 at 7).
TEST_F(HighlightFacts, TheLiveRecordingStopsWithTheStoppageAndStartsAgainAtTheRestart)
{
    ASSERT_EQ(st->clock.fps, 60);
    own->start(0);
    ASSERT_EQ(own->active, 1);
    gameHighlightStart(m, 0.5f);
    EXPECT_EQ(own->countdown, 30) << "half a second at 60 frames a second";
    int frames = 0;
    while (own->active != 0 && frames < 100) {
        own->update(m);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // No time at all still records the frame it is in.
    m->resetReplayWork(false);
    EXPECT_EQ(own->active, 1) << "the restart records again";
    gameHighlightStart(m, 0.0f);
    EXPECT_EQ(own->countdown, 1);
    gameHighlightStoppageEnd(m);
    EXPECT_EQ(own->active, 0);
    EXPECT_EQ(own->countdown, 0);
    st->clock.modeByte1 = 7;
    m->resetReplayWork(false);
    EXPECT_EQ(own->active, 0) << "nothing is recorded in that mode";
    st->clock.modeByte1 = 0;
    m->resetReplayWork(false);
    EXPECT_EQ(own->active, 1);
}

// The goal-line check of a ball out (situation 44 noted) is what lets a
// later type-2 replay request offer the shot.
// The cut-scene of a shot wide asks for the last stoppage's replay: the
// shot is offered to the selection, and the replay follows the players of
// the stoppage rather than the ball.
TEST_F(HighlightFacts, AShotWidesReplayAfterItsSceneIsOfferedAndFollowsItsPlayers)
{
    stage();
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    st->restartKind = 6;
    datmanReplayRing* live = &datmanReplayManager()->rings[0];
    for (int i = 0; i < 30; ++i)
        game::gameReplayRecordFrame(m, live);
    own->attackFlag = 1;
    own->shotKickKind = 3;
    game::ReplayManager* r = m->recordStore;
    game::gameReplayIncidentRequest(m, 1, 2, 0);
    EXPECT_EQ(r->state, game::ReplayManager::kInit);
    EXPECT_EQ(r->kind, 2);
    // Kept as a shot (source 1) by number 10, who shot before the keeper
    // (12) touched it out: 20000 / 768 = 26, + 30, at most 40.
    const game::HighlightEntry& e = own->entries[0];
    EXPECT_EQ(e.source, 1);
    EXPECT_EQ(e.mainPlayer, 10);
    EXPECT_EQ(e.importance, 40);
    EXPECT_LT(e.mainClip, 21);

    // Who the replay kinds follow.
    struct Case {
        const char* what;
        std::uint8_t restartKind, touch0, touch1, controlled, kind, focus;
    } cases[] = {
        {"a shot wide keeps to the reference player", 6, 12, 10, 12, 2, 12},
        {"else his side's toucher (13) when nobody holds it", 7, 10, 13, 10, 2, 13},
        {"but not when that toucher holds the ball", 7, 10, 13, 13, 2, 12},
        {"a foul replay of kind 3 follows the offender (record kind 4)", 7, 12, 10, 12, 3, 14},
    };
    for (const Case& c : cases) {
        st->restartKind = c.restartKind;
        st->gameToucherLog[0] = c.touch0;
        st->gameToucherLog[1] = c.touch1;
        st->ballControllerId = s.player(c.controlled)->st.playerId;
        r->facts = game::gameReplayTakeFacts(m);
        r->kind = c.kind;
        EXPECT_EQ(r->facts.referenceSlot, 12) << c.what;
        EXPECT_EQ(r->focusPlayer(), c.focus) << c.what;
    }
    // The highlight kinds follow the current highlight's main player.
    own->candidates[0].entry.mainPlayer = 7;
    own->currentHighlight = 0;
    r->facts = game::gameReplayTakeFacts(m);
    r->kind = 10;
    EXPECT_EQ(r->focusPlayer(), 7);
    r->state = game::ReplayManager::kIdle;
}

TEST_F(HighlightFacts, ABallOutNearTheGoalLetsTheShotBeOffered)
{
    st->status.setByte(game::MatchStatus::kStoppageReason, kStoppageOut);
    st->events.mask[44 / 32] |= 1u << (44 % 32);
    gameApplySituationConsequences(m);
    EXPECT_EQ(own->attackFlag, 1);
    st->events.mask[44 / 32] &= ~(1u << (44 % 32));
    gameApplySituationConsequences(m);
    EXPECT_EQ(own->attackFlag, 0) << "a ball out elsewhere offers none";
}

// A card's note names, as its second value, the highlight store's foul
// candidate of the carded player, from which the card's replay plays; 255
// when the store keeps none of his.
TEST_F(HighlightFacts, ACardsNoteNamesTheFoulCandidateTheStoreKeepsOfThePlayer)
{
    stage();
    const std::uint8_t carded = s.player(14)->st.playerId;
    const std::uint8_t other = s.player(5)->st.playerId;
    ASSERT_TRUE(own->registerFoul(m, other));
    ASSERT_TRUE(own->registerFoul(m, carded));
    EXPECT_EQ(gameHighlightQuery(m, 1, carded, 0), 1);
    EXPECT_EQ(gameHighlightQuery(m, 1, other, 0), 0);
    EXPECT_EQ(gameHighlightQuery(m, 2, carded, 0), 255) << "no player watch of his";
    EXPECT_EQ(gameHighlightQuery(m, 1, s.player(3)->st.playerId, 0), 255);

    // The card of a foul by number 14 on number 5: a first caution, code 24.
    st->start.card.present = 1;
    st->start.card.id = carded;
    m->referees->foulRecord.bytes[refrec::kCardLevel] = 3;
    st->events.mask[0] = st->events.mask[1] = 0;
    gameNoteCard(m, kStoppageFoul, true);
    ASSERT_NE(st->events.mask[0] & (1u << 24), 0u) << "code 24 noted";
    EXPECT_EQ(game::gameCategoryValueC(24), 11);
    EXPECT_EQ(game::gameCategoryValueD(24), 1);
    // Without a kept candidate the note says so.
    own->clearAll(m);
    for (game::HighlightCandidate& c : own->candidates)
        c.kind = 0;
    st->events.mask[0] = st->events.mask[1] = 0;
    gameNoteCard(m, kStoppageFoul, true);
    EXPECT_EQ(game::gameCategoryValueD(24), 255);
}

// The set-piece scene is named by the ball's sub-kind byte, taken when the
// set piece's count starts: 4 is scene 13, 3 scene 14, 1, 5, 10 and 15
// scene 15; the byte the match leaves at 0 makes the plain scene 8.
TEST_F(HighlightFacts, TheBallsSubKindNamesTheSetPiecesScene)
{
    EXPECT_EQ(game::gameHighlightMatchFacts(m).ballSubKind, 0) << "nothing of the match writes it";
    m->ball->subKind = 10;
    EXPECT_EQ(game::gameHighlightMatchFacts(m).ballSubKind, 10);
    m->ball->subKind = 4;
    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    own->setSetPiece(35);
    own->start(0);
    m->ball->restartByte = 8;
    for (int i = 0; i < 100 && own->entries[0].mainClip == static_cast<std::int32_t>(game::kHighlightNoClip); ++i) {
        own->update(m);
        // The byte taken at the count's start holds for the scene.
        m->ball->subKind = 3;
    }
    ASSERT_NE(own->entries[0].mainClip, static_cast<std::int32_t>(game::kHighlightNoClip));
    EXPECT_EQ(own->entries[0].source, 4);
    EXPECT_EQ(own->setPieceSubKind, 4);
    EXPECT_EQ(own->entries[0].sceneCode, 13);
    m->ball->subKind = 0;
    m->ball->restartByte = 0;
}

// The follow-up watch compares the value of the touch after a shot with the
// event list's reference value: inside the window a shot opened, a touch
// whose value lies more than a tenth of the frame rate (6 at 60 frames a
// second) from the reference starts it. A plain touch carries no value.
TEST_F(HighlightFacts, ATouchAfterAShotFarFromTheReferenceStartsTheFollowUpWatch)
{
    gameAiDecision* d = gameAiDecisionRecord();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->referenceValue, 0) << "nothing of the match sets it";
    struct Case {
        std::int32_t kind;
        std::int32_t value;
        std::int32_t reads;
    } reads[] = {
        {aidec::kShotFollow, 1234, 1234},
        {aidec::kKeeper, -77, -77},
        {aidec::kContact, 7, 7},
        {aidec::kTouch, 0, 0},
    };
    for (const Case& c : reads) {
        d->history[0].clear();
        d->history[0].setKind(c.kind);
        if (c.kind == aidec::kContact)
            d->history[0].setP8(aidec::kContactValue, static_cast<std::uint32_t>(c.value));
        else if (c.kind != aidec::kTouch)
            d->history[0].setP32(aidec::kKeeperValue, c.value);
        EXPECT_EQ(game::gameHighlightMatchFacts(m).aiEventValue, c.reads) << c.kind;
    }
    d->referenceValue = 1000;
    EXPECT_EQ(game::gameHighlightMatchFacts(m).aiReferenceValue, 1000);

    m->phase = 0;
    st->clock.modeByte0 = 0;
    st->clock.modeByte1 = 0;
    ASSERT_EQ(st->clock.fps, 60);
    own->start(0);
    own->lastStamp = INT_MAX;
    for (std::int32_t value : {1006, 994, 1007}) {
        SCOPED_TRACE(value);
        own->followUpWatch = 0;
        // A shot opens the window, then the touch after it comes.
        d->history[0].clear();
        d->history[0].setKind(aidec::kShot);
        own->update(m);
        ASSERT_EQ(own->stoppageWindow, 2);
        d->history[0].clear();
        d->history[0].setKind(aidec::kShotFollow);
        d->history[0].setP32(aidec::kKeeperValue, value);
        own->update(m);
        EXPECT_EQ(own->followUpWatch != 0, value == 1007);
    }
    d->history[0].clear();
    d->referenceValue = 0;
}
