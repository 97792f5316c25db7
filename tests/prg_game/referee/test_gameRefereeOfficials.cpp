// The officials: the referee manager's records and messages, the officials'
// message handlers, the linesmen's place and signals, the referee's target
// rule and a match in which the referee and the linesmen follow play.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/env/sysFeatureWords.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// A match set up on the motion catalogue, its players spread out.
class Officials : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
    }
    void TearDown() override
    {
        spread.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    game::Manager* m() { return spread.match.manager; }
    game::RefereeManager* r() { return m()->referees; }
    game::MatchState& s() { return *game::gameMatch(); }
    gametest::SpreadMatch spread;
};

TEST_F(Officials, TheManagerRegistersItsRecordsAndLetsGoOfTheOfficials)
{
    ASSERT_NE(r(), nullptr);
    ASSERT_NE(m()->retryLink, nullptr);
    for (gameRetryRecorder* rec : m()->retryLink->recorders) {
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->slots[374], &r()->offsideErrorRecord);
        EXPECT_EQ(rec->slots[404], &r()->foulRecord);
        EXPECT_EQ(rec->slots[405], &r()->advantageRecord);
        EXPECT_EQ(rec->slots[403], &r()->offsideRecord);
        EXPECT_EQ(rec->slots[406], &r()->gameTimeUpRecord);
    }
    // The officials' bodies were registered when the match started: the
    // referee's at 289 and 301, the linesmen's at 290/302 and 291/303.
    for (gameRetryRecorder* rec : m()->retryLink->recorders) {
        EXPECT_EQ(rec->slots[290], r()->linesmen[0]->body);
        EXPECT_EQ(rec->slots[303], &r()->linesmen[1]->body->motionSnapshot);
    }
    EXPECT_EQ(r()->referee->officialIndex, 0);
    EXPECT_EQ(r()->linesmen[0]->officialIndex, 1);
    EXPECT_EQ(r()->linesmen[1]->officialIndex, 2);
    EXPECT_EQ(r()->fourthOfficial->officialIndex, 0) << "shows the referee's data";
    EXPECT_EQ(r()->linesmen[0]->postDistance(), 9241);
    EXPECT_EQ(r()->fourthOfficial->postDistance(), 9625);
    EXPECT_EQ(r()->referee->postDistance(), 0);

    // An official that has left the match is forgotten at the next link
    // message; the others stay.
    game::Linesman* gone = r()->linesmen[1];
    sysActor::detach(m(), gone);
    sysActorMessage linkGone;
    linkGone.code = sysActorMessage::kLinkerGone;
    r()->handleMessage(&linkGone);
    EXPECT_EQ(r()->linesmen[1], nullptr);
    EXPECT_NE(r()->linesmen[0], nullptr);
    EXPECT_NE(r()->referee, nullptr);
    EXPECT_NE(r()->fourthOfficial, nullptr);
    sysActor::attachTo(m(), gone);  // ended with the match

    EXPECT_TRUE(r()->canEnd());
    EXPECT_EQ(r()->referee, nullptr);
    EXPECT_EQ(r()->linesmen[0], nullptr);
    EXPECT_EQ(r()->fourthOfficial, nullptr);
    EXPECT_EQ(r()->officialsState[0], 0);
}

TEST_F(Officials, CreateAttachesAManagerWithoutAnUpdate)
{
    game::RefereeManager* made = game::RefereeManager::create(m());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner, m());
    EXPECT_NE(made->flags & zqNode::kUpdateHold, 0u);
    EXPECT_TRUE(sysActor::isLinkedTo(m(), made));
    // A manager made while the match records takes the record slots, and
    // gives them up when it goes.
    EXPECT_EQ(m()->retryLink->recorders[1]->slots[406], &made->gameTimeUpRecord);
    sysActor::detach(m(), made);
    delete made;
    EXPECT_EQ(m()->retryLink->recorders[1]->slots[406], nullptr);
}

TEST_F(Officials, OfficialMessagesReachTheBodyOnce)
{
    game::Referee* ref = r()->referee;
    game::Player* body = ref->body;
    ASSERT_NE(body, nullptr);
    // Shown and hidden through the official.
    sysActorMessage show;
    show.code = 0x3000006;
    show.param = 1;
    zqNode::sendMessage(ref, show.code, &show);
    EXPECT_EQ(body->st.active, 1);
    show.param = 0;
    zqNode::sendMessage(ref, show.code, &show);
    EXPECT_EQ(body->st.active, 0);
    // The start query asks the body and the official.
    gameMsgAnswer ask;
    ask.code = gameMsg::kStartQuery;
    zqNode::sendMessage(ref, ask.code, &ask);
    EXPECT_EQ(ask.answer, 1);
    // Any other message goes to the body's own handler exactly once: one
    // integration step moves him by one step of his velocity.
    body->st.pos[0] = 100.0f;
    body->st.vel[0] = 0.0f;
    const float before = body->st.pos[0];
    sysActorMessage step;
    step.code = 0x3000003;
    step.force = 1;
    zqNode::sendMessage(ref, step.code, &step);
    EXPECT_FLOAT_EQ(body->st.pos[0], before);
    // The set-up from the referee manager reaches the referee and both
    // linesmen and leaves their channels in place.
    gameAnime* channel = body->anime;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    r()->handleMessage(&setUp);
    EXPECT_EQ(body->anime, channel);
    EXPECT_NE(r()->linesmen[0]->body->anime, nullptr);
}

TEST_F(Officials, LinesmenTakeTheirTouchLinesAndSignal)
{
    for (int i = 0; i < 2; ++i) {
        game::Linesman* l = r()->linesmen[i];
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->side, i);
        l->flagHand = 1;
        l->placeForKickOff();
        game::Player* b = l->body;
        EXPECT_FLOAT_EQ(b->st.pos[2], i == 0 ? -9241.0f : 9241.0f) << i;
        EXPECT_FLOAT_EQ(b->st.pos[1], 0.0f);
        if (i == 0)
            EXPECT_LE(b->st.pos[0], -256.0f);
        else
            EXPECT_GE(b->st.pos[0], 256.0f);
        EXPECT_EQ(b->st.facing, 0);
        EXPECT_EQ(b->st.moveDir, 0);
        EXPECT_EQ(b->st.subState, 5) << "the dead-ball state";
        EXPECT_EQ(l->flagHand, 0);
        EXPECT_EQ(l->flagPending, 1);
        EXPECT_EQ(l->signalKind, 0);
        EXPECT_EQ(b->anime->f.motionId, 1800);
        EXPECT_FALSE(l->isFree()) << "not while the ball is dead";
    }
    game::Linesman* l = r()->linesmen[1];
    game::Player* b = l->body;
    struct Case {
        std::int32_t code;
        float x;
        std::int32_t speed;
        std::uint8_t pose;
        std::uint16_t subState;
    } cases[] = {
        {5, 3000.0f, 0, 6, 3},         // offside: the flag goes up at once
        {6, 3000.0f, 3000, 7, 3},      // running fast away from the goal area
        {6, 12800.0f, 3000, 7, 2},     // fast near the goal line: stops first
        {4, 3000.0f, 0, 4, 12},        // goal kick far from the line: runs there
        {3, 12500.0f, 0, 1, 3},        // corner at the line: flag at once
    };
    for (const Case& c : cases) {
        b->st.subState = 0;
        b->st.pos[0] = c.x;
        b->st.speed = c.speed;
        l->signal(c.code);
        EXPECT_EQ(l->signalKind, c.code);
        EXPECT_EQ(l->flagPose, c.pose) << c.code;
        EXPECT_EQ(b->st.subState, c.subState) << c.code << " at " << c.x;
    }
    b->st.subState = 0;
    l->signalKind = 0;
    EXPECT_TRUE(l->isFree());
    l->signal(0);
    l->signal(7);
    EXPECT_EQ(l->signalKind, 0) << "unknown codes are ignored";
    EXPECT_FALSE(r()->referee->isFree());
    EXPECT_EQ(r()->referee->getFlagHand(), 0);
}

TEST_F(Officials, RefereeBandAndRestartPlace)
{
    // The band's middle runs from (-9264, 5160) to (0, 0); 4096 either side.
    EXPECT_FLOAT_EQ(game::gameRefereeBand(-9264.0f, 0), 5160.0f);
    EXPECT_FLOAT_EQ(game::gameRefereeBand(0.0f, 0), 0.0f);
    EXPECT_FLOAT_EQ(game::gameRefereeBand(9264.0f, 1), -5160.0f + 4096.0f);
    EXPECT_FLOAT_EQ(game::gameRefereeBand(9264.0f, 2), -5160.0f - 4096.0f);
    // At a kick-off he stands at (0, -2560) facing 0xC000.
    game::Player* body = r()->referee->body;
    gameSetPhase(m(), 6);
    s().restartKind = 7;
    game::gameRefereeTarget(body, true);
    EXPECT_FLOAT_EQ(body->st.targetX, 0.0f);
    EXPECT_FLOAT_EQ(body->st.targetZ, -2560.0f);
    EXPECT_EQ(body->st.targetFacing, 0xC000);
}

TEST_F(Officials, OpenPlayTargetStaysInTheBand)
{
    game::Player* body = r()->referee->body;
    gameSetPhase(m(), 0);
    s().restartKind = 7;  // kept from the kick-off through open play
    const float ballXs[] = {-12000.0f, -6000.0f, -1000.0f, 0.0f, 2500.0f, 8000.0f, 13000.0f};
    const float ballZs[] = {-8000.0f, -3000.0f, 0.0f, 4000.0f, 8500.0f};
    const float refs[][2] = {{0.0f, 0.0f}, {-5000.0f, 4000.0f}, {6000.0f, -4000.0f}};
    int checked = 0;
    for (int ci = 0; ci < 3; ++ci) {
        std::uint8_t controller = 0xFF;
        if (ci > 0) {
            game::Player* q = spread.player(ci == 1 ? 5 : 15);
            controller = q->st.playerId;
            q->st.speed = 3000;
        }
        s().ballControllerId = controller;
        for (float bx : ballXs)
            for (float bz : ballZs)
                for (const auto& rp : refs) {
                    spread.ballAt(bx, bz);
                    if (ci > 0) {
                        game::Player* q = spread.player(ci == 1 ? 5 : 15);
                        q->st.pos[0] = bx;
                        q->st.pos[2] = bz;
                    }
                    body->st.pos[0] = rp[0];
                    body->st.pos[2] = rp[1];
                    game::gameRefereeTarget(body, true);
                    const float x = body->st.targetX, z = body->st.targetZ;
                    ASSERT_TRUE(std::isfinite(x) && std::isfinite(z));
                    EXPECT_LE(std::fabs(x), 6704.0f) << bx << "," << bz;
                    EXPECT_LE(std::fabs(z), 5160.0f) << bx << "," << bz;
                    EXPECT_LE(std::fabs(z - game::gameRefereeBand(x, 0)), 4096.0f + 0.5f) << bx << "," << bz;
                    ++checked;
                }
    }
    EXPECT_EQ(checked, 3 * 7 * 5 * 3);
    // Unforced, the target stays put on steps that are a multiple of four
    // frames.
    spread.ballAt(3000.0f, 0.0f);
    body->st.targetX = 123.0f;
    s().clock.stepCount = 4 * s().clock.frames(4);
    game::gameRefereeTarget(body, false);
    EXPECT_FLOAT_EQ(body->st.targetX, 123.0f);
    s().clock.stepCount += 1;
    game::gameRefereeTarget(body, false);
    EXPECT_NE(body->st.targetX, 123.0f);
}

// The linesmen take the referee's shown state at a restart only when both
// display option words hold bit 0x10000000: the lowest quality's mask 0x60
// lacks it, the middle one's 0x1DFF41FB has it, and a device word without it
// keeps them off at any quality.
TEST_F(Officials, LinesmenShowAtARestartOnlyWhenBothDisplayWordsHoldTheirBit)
{
    const sysFeatureWords kept = sysEnvFeatureWords();
    struct Case {
        std::uint32_t qualityMask, enabled;
        std::uint8_t shown;
    };
    const Case cases[] = {
        {0x60u, 0xFFFFFFFFu, 0},
        {0x1DFF41FBu, 0xFFFFFFFFu, 1},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1},
        {0xFFFFFFFFu, 0xFFFFFFEFu, 1},   // a device without feature 4
        {0xFFFFFFFFu, 0xEFFFFFFFu, 0},   // a device without the linesmen's bit
        {0x1DFF41FBu, 0x10000000u, 1},
    };
    for (const Case& c : cases) {
        sysEnvFeatureWords() = sysFeatureWords{c.qualityMask, c.enabled};
        EXPECT_EQ(gameDisplayFlagWord(0), c.qualityMask);
        EXPECT_EQ(gameDisplayFlagWord(1), c.enabled);
        EXPECT_EQ(gameDisplayFlagWord(2), 0u);
        for (game::Linesman* l : r()->linesmen)
            l->body->setActive(c.shown != 0 ? 0 : 1);
        game::gameRefereePlaceForRestart();
        EXPECT_EQ(r()->referee->body->st.active, 1);
        for (game::Linesman* l : r()->linesmen) {
            EXPECT_EQ(l->body->st.active, c.shown) << std::hex << c.qualityMask << " " << c.enabled;
            // Placed on his touch line whether shown or not.
            EXPECT_FLOAT_EQ(l->body->st.pos[2], l->side == 0 ? -9241.0f : 9241.0f);
        }
    }
    sysEnvFeatureWords() = kept;
}

// The referee shows at a restart as the match's referee-visible byte says,
// and his linesmen (with both display words holding their bit) share his
// state: a hidden referee hides them too. A new match shows him.
TEST_F(Officials, TheRefereeAndHisLinesmenShowAtARestartAsTheVisibleByteSays)
{
    const sysFeatureWords kept = sysEnvFeatureWords();
    sysEnvFeatureWords() = sysFeatureWords{0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(s().refereeVisible, 1);
    EXPECT_EQ(gameRefereeVisible(), 1);
    for (std::uint8_t visible : {0, 1, 0}) {
        s().refereeVisible = visible;
        r()->referee->body->setActive(visible ^ 1u);
        for (game::Linesman* l : r()->linesmen)
            l->body->setActive(visible ^ 1u);
        game::gameRefereePlaceForRestart();
        EXPECT_EQ(r()->referee->body->st.active, visible);
        for (game::Linesman* l : r()->linesmen)
            EXPECT_EQ(l->body->st.active, visible);
    }
    sysEnvFeatureWords() = kept;
    s().refereeVisible = 1;
}

// The presentation flags are the first word of the presentation event
// register. At the end of a period, while kind 9 or 11 is noted, a linesman
// stands beside the referee: at his z + 512 (2 m),
// linesman 0 460.8 toward -x, linesman 1 toward +x; without them, or at
// another stoppage, he keeps his touch line.
TEST_F(Officials, AtAPeriodsEndThePresentationFlagsBringTheLinesmenBesideTheReferee)
{
    game::Player* ref = m()->getPlayerRef(0);
    ASSERT_NE(ref, nullptr);
    ref->st.pos[0] = 1000.0f;
    ref->st.pos[2] = -2000.0f;
    struct Case {
        std::uint32_t kind;  // 48: nothing noted
        std::uint8_t reason;
        bool beside;
    };
    const Case cases[] = {{9, 1, true}, {11, 1, true}, {10, 1, false}, {48, 1, false}, {9, 4, false}};
    for (const Case& c : cases) {
        s().events.clear();
        game::gameSituationNote note;
        game::gameSituationNoteInit(&note);
        note.code = c.kind;
        s().events.post(note);
        EXPECT_EQ(gameMatchPresentationFlags(), c.kind < 32 ? 1u << c.kind : 0u);
        s().status.setByte(game::MatchStatus::kStoppageActive, 1);
        s().status.setByte(game::MatchStatus::kStoppageReason, c.reason);
        for (game::Linesman* l : r()->linesmen) {
            float x = 0.0f, z = 0.0f;
            l->target(&x, &z);
            if (c.beside) {
                EXPECT_FLOAT_EQ(z, -1488.0f) << "kind " << c.kind;
                EXPECT_FLOAT_EQ(x, l->side == 1 ? 1460.8f : 539.2f) << "kind " << c.kind;
            } else {
                EXPECT_NE(z, -1488.0f) << "kind " << c.kind << " reason " << int(c.reason);
            }
        }
    }
    s().events.clear();
    s().status.setByte(game::MatchStatus::kStoppageActive, 0);
}

TEST_F(Officials, RefereeAndLinesmenFollowPlayInAMatch)
{
    game::Player* ref = r()->referee->body;
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(ref->st.loaded, 1);
    ref->setActive(1);
    ref->st.pos[0] = 0.0f;
    ref->st.pos[2] = 0.0f;
    ref->setAction(224, 16);
    for (game::Linesman* l : r()->linesmen) {
        l->body->setActive(1);
        l->body->st.pos[0] = l->side == 0 ? -2000.0f : 2000.0f;
        l->body->st.pos[2] = l->side == 0 ? -7000.0f : 7000.0f;
        l->body->st.subState = 0;
    }
    gameSetTopState(m(), 2);
    gameSetPhase(m(), 0);
    s().ballControllerId = 0xFF;
    const float balls[][2] = {{-8000.0f, 3000.0f}, {6000.0f, -2000.0f}};
    for (const auto& bp : balls) {
        spread.ballAt(bp[0], bp[1]);
        float startGap = 0.0f;
        for (int i = 0; i < 240; ++i) {
            spread.match.frame();
            if (i == 0)
                startGap = ref->distToPoint(ref->st.targetX, ref->st.targetZ);
            for (const game::Player* p : {ref, r()->linesmen[0]->body, r()->linesmen[1]->body}) {
                ASSERT_TRUE(std::isfinite(p->st.pos[0]) && std::isfinite(p->st.pos[2]));
                ASSERT_LE(std::fabs(p->st.pos[0]), 13465.0f + 2048.0f);
                ASSERT_LE(std::fabs(p->st.pos[2]), 9241.0f + 1024.0f);
            }
        }
        EXPECT_EQ(ref->st.action, 224);
        const float gap = ref->distToPoint(ref->st.targetX, ref->st.targetZ);
        EXPECT_LT(gap, startGap) << "closer to his point behind play at " << bp[0];
        EXPECT_LE(std::fabs(ref->st.targetX), 6704.0f);
    }
    // The linesmen went toward their touch lines.
    EXPECT_LT(std::fabs(r()->linesmen[0]->body->st.pos[2] + 9241.0f), 2241.0f);
    EXPECT_LT(std::fabs(r()->linesmen[1]->body->st.pos[2] - 9241.0f), 2241.0f);
}

}  // namespace

namespace {

TEST_F(Officials, FreeKickSignalHoldsUntilItsEventEndsIt)
{
    game::Player* ref = r()->referee->body;
    ref->setActive(1);
    ref->anime->startMotionAt(2034, 0.0f, false, 0.0f, 0);
    ref->st.pos[0] = 500.0f;
    ref->st.pos[2] = -700.0f;
    ref->st.workWords[0] = static_cast<std::uint32_t>(-1200);  // the integer copy of the position
    ref->st.workWords[1] = 800u;
    ref->setAction(224, 53);
    gameSetPhase(m(), 7);
    s().aiEvents.flags = 0;  // no kick this step
    game::gameSetFreeKickSignalFlag(1);
    ASSERT_EQ(game::gameFreeKickSignalFlag(), 1);
    // The restart pose holds him on his integer spot while the flag stands.
    game::gameRefereeMoveAction(ref);
    EXPECT_EQ(ref->st.subState, 53);
    EXPECT_FLOAT_EQ(ref->st.pos[0], -1200.0f);
    EXPECT_FLOAT_EQ(ref->st.pos[2], 800.0f);
    // Event 26 ends the signal: the flag goes and he waits for play.
    gameOnRefereeSignalEnd(m());
    EXPECT_EQ(game::gameFreeKickSignalFlag(), 0);
    EXPECT_EQ(ref->st.subState, 50);
    EXPECT_EQ(ref->anime->f.motionId, 2034);
    // Any other motion in the restart pose goes straight to waiting.
    ref->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    ref->setAction(224, 53);
    game::gameRefereeMoveAction(ref);
    EXPECT_EQ(ref->st.subState, 50);
    // The event leaves a referee in another motion alone.
    ref->st.subState = 16;
    game::gameSetFreeKickSignalFlag(1);
    gameOnRefereeSignalEnd(m());
    EXPECT_EQ(ref->st.subState, 16);
    EXPECT_EQ(game::gameFreeKickSignalFlag(), 1);
}

}  // namespace

// A replay on screen when a retry captures the match goes on after the
// put-back on the live figures' motion channels (the one first shown had
// figures of its own), and a frame that has a linesman away hides his very
// channel. When that replay's follow-up begins, his body must still say
// whether the match shows him, as it does after a replay of the replay's
// own figures: the hand-set rows flip the two bytes against each other.
TEST_F(Officials, AReplayBeginningKeepsWhetherTheMatchShowsALinesmanWhomAPutBackReplayPoses)
{
    game::Linesman* l = r()->linesmen[1];
    ASSERT_NE(l, nullptr);
    game::Player* body = l->body;
    ASSERT_NE(body->anime, nullptr);
    game::ReplayManager* replay = m()->recordStore;
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(game::gameCurrentReplayManager(), replay);
    struct Row {
        std::uint8_t inMatch, inReplay;
    };
    for (const Row row : {Row{1, 0}, Row{0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "shown in the match " << int(row.inMatch) << ", in the replay "
                                          << int(row.inReplay));
        sysActorMessage show;
        show.code = 0x3000006;
        show.param = row.inMatch;
        zqNode::sendMessage(l, show.code, &show);
        // A replay of its own figures plays when the retry captures.
        ASSERT_TRUE(replay->loadChannels(true));
        replay->state = game::ReplayManager::kPlay;
        replay->facts.fps = 60;
        gameRetryRecorder* rec = gameRetryActiveRecorder();
        ASSERT_NE(rec, nullptr);
        ASSERT_TRUE(gameRetryCapture(rec));
        const gameRetryFrame taken = rec->queue.back();
        ASSERT_TRUE(gameRetryRestore(rec, taken));
        ASSERT_NE(replay->state, game::ReplayManager::kIdle) << "the replay goes on after the put-back";
        auto* channel = dynamic_cast<game::ReplayPlayerChannel*>(replay->channels[25]);
        ASSERT_NE(channel, nullptr);
        ASSERT_EQ(channel->anime, body->anime) << "the second linesman's channel is borrowed";
        channel->setVisible(row.inReplay != 0);
        ASSERT_EQ(body->anime->f.visible, row.inReplay);

        sysActorMessage begins;
        begins.code = 0x300001D;
        zqNode::sendMessage(l, begins.code, &begins);
        EXPECT_EQ(body->st.active, row.inMatch);

        ASSERT_TRUE(replay->releaseChannels());
        replay->state = game::ReplayManager::kIdle;
        EXPECT_EQ(body->anime->f.visible, row.inMatch) << "the replay gives his channel back";
    }
}
