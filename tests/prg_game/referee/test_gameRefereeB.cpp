// The referee's fouls, cards and advantage, offside and out-of-play
// judgements: card levels against the foul points, the penalty-area
// lenience, the whistle delay, the advantage played on and ended, the
// offside marks at a kick and the countdown to the call, the out kinds of
// the lines and goals, and the handlers of the events they post.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeContactType.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

using namespace game::refrec;

class RefereeB : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ASSERT_NE(m->referees, nullptr);
        r = m->referees;
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        // An average referee without error or bias; the ball in play.
        for (int i = 0; i < 32; ++i)
            r->officialData[0].params[i] = 50;
        r->offsideErrorRecord.bytes[0] = 0;
        m->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
        m->state.status.timer.period = 2;  // no early warnings unless a case asks
        m->eventQueue->clear();
        s.ballAt(0.0f, 0.0f);
        m->state.ballControllerId = gameNoneId;
        // Everyone on the pitch and in play.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            p->data->setByte(24, 1);
            ASSERT_TRUE(p->isActive()) << slot;
        }
    }

    const gameEventRequest* queued(std::size_t i = 0) const
    {
        return i < m->eventQueue->requests.size() ? m->eventQueue->requests[i].get() : nullptr;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::RefereeManager* r = nullptr;
};

// ------------------------------------------------------------ fouls and cards

TEST_F(RefereeB, CardLevelFollowsTheFoulPointsAndTheThresholds)
{
    struct Case {
        int period;
        std::uint8_t byte14;
        std::uint8_t cautions;
        std::int32_t points, severity, kind;
        std::uint8_t level;
        std::int32_t pending;
    } cases[] = {
        {2, 50, 0, 40, 20, 0, 1, 49},    // over 50 but not severe enough: held just below
        {2, 50, 0, 40, 45, 0, 3, 85},    // severe enough: cautioned
        {2, 50, 1, 90, 20, 0, 1, 99},    // a second caution needs more than 40
        {2, 50, 1, 90, 45, 0, 3, 99},    // ... and gets it, the points held below 100
        {2, 50, 0, 0, 110, 0, 4, 110},   // straight past 100 with more than 100: sent off
        {2, 50, 0, 0, 3, 4, 3, 50},      // a simulation counts 50 and is at least a caution
        {0, 50, 0, 30, 15, 0, 2, 45},    // early in the match: the first warning
        {0, 99, 0, 20, 12, 0, 2, 32},    // a lenient byte lowers 35 to 27 ...
        {0, 50, 0, 20, 12, 0, 1, 32},    // ... an average one keeps 35 ...
        {0, 0, 0, 20, 22, 0, 1, 42},     // ... and a strict one raises it to 43
    };
    game::Player* offender = s.at(5, 0.0f, 0.0f);
    game::Player* fouled = s.at(16, 100.0f, 0.0f);
    for (const Case& c : cases) {
        r->resetFoulState();
        m->state.status.timer.period = static_cast<std::int8_t>(c.period);
        r->officialData[0].params[14] = c.byte14;
        offender->data->setByte(65, c.cautions);
        gameSetFoulPoints(offender, c.points);
        ASSERT_TRUE(r->recordFoul(offender, fouled, c.kind, static_cast<std::int16_t>(c.severity), 7))
            << c.points << "+" << c.severity;
        EXPECT_EQ(r->foulRecord.bytes[kCardLevel], c.level) << c.points << "+" << c.severity << " byte " << int(c.byte14);
        EXPECT_EQ(gamePendingFoulPoints(offender), c.pending) << c.points << "+" << c.severity;
        EXPECT_EQ(gameFoulPoints(offender), c.points) << "the points change only when the stoppage applies";
    }
}

TEST_F(RefereeB, RecordedFoulFillsTheRecord)
{
    game::Player* offender = s.at(5, 1000.0f, 300.0f);
    game::Player* fouled = s.at(16, 1100.0f, 200.0f);
    r->foulRecord.bytes[kContactJudged] = 1;
    ASSERT_TRUE(r->recordFoul(offender, fouled, 0, 30, 17));
    EXPECT_EQ(r->foulRecord.bytes[kContactJudged], 0);
    EXPECT_EQ(r->foulRecord.bytes[kOffenderId], offender->st.playerId);
    EXPECT_EQ(r->foulRecord.bytes[kVictimId], fouled->st.playerId);
    EXPECT_EQ(r->foulRecord.bytes[kNewFoul], 1);
    EXPECT_EQ(get16(r->foulRecord, kWhistleDelay), 17);
    EXPECT_EQ(get16(r->foulRecord, kWhistleCountdown), 0);
    EXPECT_EQ(r->foulRecord.bytes[kFoulKind], 0);
    EXPECT_EQ(r->foulRecord.bytes[kFoulFreshness], 4 * m->state.clock.fps / 3);
    // A contact foul is given where the fouled player stands.
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[0], 1100.0f);
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[2], 200.0f);
    // While a whistle is due no further foul is recorded.
    set16(r->foulRecord, kWhistleCountdown, 5);
    EXPECT_FALSE(r->canJudge());
    EXPECT_FALSE(r->recordFoul(offender, fouled, 0, 30, 17));
    r->resetFoulState();
    EXPECT_TRUE(r->canJudge());
    // Nor while an offside is about to be called, nor with the ball dead.
    setOffsideDelay(*r, 3);
    EXPECT_FALSE(r->canJudge());
    setOffsideDelay(*r, 0);
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    EXPECT_FALSE(r->canJudge());
}

TEST_F(RefereeB, FoulsThatAreNotRecorded)
{
    // Offender of side 0 (attacking +x) and the fouled player in his own area.
    game::Player* offender = s.at(5, -11000.0f, 0.0f);
    game::Player* fouled = s.at(16, -11100.0f, 100.0f);
    r->officialData[0].params[18] = 99;  // never more lenient by chance
    r->foulRecord.bytes[kOffenderId] = 0x77;
    r->foulRecord.bytes[kContactJudged] = 1;
    EXPECT_FALSE(r->recordFoul(offender, fouled, 0, 8, 5)) << "8 - 10 is below 0";
    EXPECT_EQ(r->foulRecord.bytes[kOffenderId], 0x77) << "nothing recorded";
    EXPECT_EQ(r->foulRecord.bytes[kContactJudged], 0) << "but the contact is judged";
    EXPECT_TRUE(r->recordFoul(offender, fouled, 0, 15, 5)) << "from 9 on only the referee's chance lowers it";
    r->resetFoulState();
    EXPECT_FALSE(r->recordFoul(offender, fouled, 0, 0, 5)) << "no severity";
    // A dive deep in the diver's own half near his area is ignored.
    game::Player* diver = s.at(6, -9500.0f, 1000.0f);
    EXPECT_FALSE(r->recordFoul(diver, fouled, 4, 0, 5));
    // A LAN machine that does not judge records nothing.
    m->network = 1;
    m->netJudge = 0;
    EXPECT_FALSE(r->recordFoul(s.at(7, 0.0f, 0.0f), s.at(17, 50.0f, 0.0f), 0, 40, 5));
    m->network = 0;
    m->netJudge = 1;
}

TEST_F(RefereeB, WhistleDelayIsShortInThePenaltyArea)
{
    const std::int32_t fps = m->state.clock.fps;
    game::Player* offender = s.at(5, 9500.0f, 1000.0f);
    s.ballAt(10000.0f, 3000.0f);
    EXPECT_EQ(r->whistleDelay(offender), 1);
    s.ballAt(0.0f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        const std::int32_t d = r->whistleDelay(offender);
        EXPECT_GE(d, fps / 2);
        EXPECT_LT(d, fps / 2 + std::max(1, fps / 4));
    }
}

TEST_F(RefereeB, AdvantageEndedByTheBallGoingOutPostsTheFoul)
{
    game::Player* offender = s.at(5, 2000.0f, 0.0f);
    game::Player* fouled = s.at(16, 2100.0f, 500.0f);
    ASSERT_TRUE(r->recordFoul(offender, fouled, 0, 30, 20));
    const std::uint8_t level = r->foulRecord.bytes[kCardLevel];
    r->noteAdvantage(5);
    EXPECT_EQ(r->advantageRecord.bytes[kAdvantageRunning], 1);
    EXPECT_EQ(get32(r->advantageRecord, kAdvantageKind), 5u);
    // Play goes on: another foul overwrites the record meanwhile.
    r->foulRecord.bytes[kOffenderId] = 0;
    m->state.stoppageSpot[0] = 0.0f;
    EXPECT_TRUE(gameEndAdvantage(m, 3)) << "the ball went out: the foul is given instead";
    EXPECT_EQ(r->advantageRecord.bytes[kAdvantageRunning], 0);
    EXPECT_EQ(r->advantageRecord.bytes[kAdvantageEnded], 1);
    EXPECT_EQ(r->foulRecord.bytes[kOffenderId], offender->st.playerId) << "the foul played on comes back";
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[0], 2100.0f);
    const auto* q = dynamic_cast<const gameEventJudgeRequest*>(queued());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->type, 19u);
    EXPECT_EQ(q->tag, 3u);
    EXPECT_EQ(q->subKind, 2);
    EXPECT_EQ(q->size, 76u);
    EXPECT_FLOAT_EQ(q->area.pos[2], 500.0f);
    EXPECT_EQ(static_cast<std::uint32_t>(q->area.words[4]) & 0xFF, level) << "the card level at record byte 16";
    EXPECT_FALSE(gameEndAdvantage(m, 3)) << "no advantage runs any more";
}

// The whistle carries the spot the decision settled: where the fouled player
// stands when it is made, held inside the pitch, or the recorded spot while
// he stands in the penalty area he attacks. The free kick is taken there,
// and the loose-ball forecast of the decision starts from the same spot.
TEST_F(RefereeB, TheWhistleCarriesTheSpotTheDecisionSettled)
{
    struct Case {
        const char* what;
        float atFoulX, atFoulZ;        // the fouled player when the foul is recorded
        float atDecisionX, atDecisionZ;  // and when the referee decides on it
        float spotX, spotZ;            // the spot the whistle carries
    } cases[] = {
        {"beyond both lines", -13500.0f, 8800.0f, -13500.0f, 8800.0f, -13337.0f, 8601.0f},
        {"moved on before the decision", 1100.0f, 200.0f, 1500.0f, -300.0f, 1500.0f, -300.0f},
        {"inside the area he attacks", 9000.0f, 1000.0f, 10000.0f, 1200.0f, 9000.0f, 1000.0f},
    };
    // x along the fouled player's attack, so that the area case lies at the
    // end he attacks.
    const float d = static_cast<float>(s.player(16)->st.attackDir);
    ASSERT_NE(d, 0.0f);
    for (const Case& c : cases) {
        r->resetFoulState();
        m->eventQueue->clear();
        game::Player* offender = s.at(5, d * (c.atFoulX - 100.0f), c.atFoulZ);
        game::Player* fouled = s.at(16, d * c.atFoulX, c.atFoulZ);
        ASSERT_TRUE(r->recordFoul(offender, fouled, 0, 30, 20)) << c.what;
        fouled->st.pos[0] = d * c.atDecisionX;
        fouled->st.pos[2] = c.atDecisionZ;
        r->decidePlayOn();
        r->blowForFoul();
        const auto* q = dynamic_cast<const gameEventJudgeRequest*>(queued());
        ASSERT_NE(q, nullptr) << c.what;
        EXPECT_FLOAT_EQ(q->area.pos[0], d * c.spotX) << c.what;
        EXPECT_FLOAT_EQ(q->area.pos[2], c.spotZ) << c.what;
        const float* spot = game::gameStoppageFoulSpot();
        EXPECT_FLOAT_EQ(spot[0], d * c.spotX) << c.what << ": the decision's own spot";
        EXPECT_FLOAT_EQ(spot[2], c.spotZ) << c.what;
    }
}

TEST_F(RefereeB, AdvantageEndedInPlayRestartsTheWhistle)
{
    ASSERT_TRUE(r->recordFoul(s.at(5, 0.0f, 0.0f), s.at(16, 50.0f, 0.0f), 0, 30, 20));
    r->noteAdvantage(4);
    set32(r->advantageRecord, kAdvantageFrames, 6);
    EXPECT_FALSE(r->endAdvantage(0));
    EXPECT_EQ(get16(r->foulRecord, kWhistleCountdown), m->state.clock.framesTable[6] + 14);
    EXPECT_EQ(m->eventQueue->pending(), 0u);
    r->noteAdvantage(4);
    set32(r->advantageRecord, kAdvantageFrames, 40);
    r->endAdvantage(0);
    EXPECT_EQ(get16(r->foulRecord, kWhistleCountdown), m->state.clock.framesTable[6]) << "the delay has passed";
    // The freshness left is 4/3 fps less the frames played on, never below 0.
    EXPECT_EQ(r->foulRecord.bytes[kFoulFreshness], std::max(0, 4 * m->state.clock.fps / 3 - 40));
}

TEST_F(RefereeB, CardsAndSendingOff)
{
    game::Player* p = s.player(7);
    ASSERT_NE(p->data, nullptr);
    r->giveCard(2, p);
    EXPECT_EQ(gameCautions(p), 0);
    r->giveCard(3, p);
    EXPECT_EQ(gameCautions(p), 1);
    r->removeIfSentOff(p);
    EXPECT_EQ(p->data->byte(game::SquadEntry::kAvailable), 0) << "one caution: he plays on";
    r->giveCard(3, p);
    r->removeIfSentOff(p);
    EXPECT_EQ(p->data->byte(game::SquadEntry::kAvailable), 1) << "two cautions: off";
    game::Player* q = s.player(18);
    r->giveCard(4, q);
    EXPECT_EQ(gameDismissals(q), 1);
    r->removeIfSentOff(q);
    EXPECT_EQ(q->data->byte(game::SquadEntry::kAvailable), 1);
}

TEST_F(RefereeB, ContactEventsArePostedForPlayersOnly)
{
    game::Player* a = s.player(3);
    game::Player* b = s.player(15);
    gamePostContactImpactEvent(a, b);
    const auto* q = dynamic_cast<const gameEventContactRequest*>(queued());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->type, 13u);
    EXPECT_EQ(q->subKind, 1);
    EXPECT_EQ(q->first, a->st.playerId);
    EXPECT_EQ(q->second, b->st.playerId);
    EXPECT_EQ(q->size, 40u);
    m->eventQueue->clear();
    gamePostContactEvent(a, m->referees->referee != nullptr ? m->referees->referee->body : nullptr);
    EXPECT_EQ(m->eventQueue->pending(), 0u) << "the referee has no player number";
}

TEST_F(RefereeB, NonJudgingLanMachineLeavesNoOffsideCountdown)
{
    m->network = 1;
    m->netJudge = 0;
    setOffsideDelay(*r, 9);
    EXPECT_FALSE(gameRefereeDeadBallTest(m));
    EXPECT_EQ(offsideDelay(*r), 0);
    m->network = 0;
    m->netJudge = 1;
}

// ------------------------------------------------------------ offside

class Offside : public RefereeB {
protected:
    void SetUp() override
    {
        RefereeB::SetUp();
        // Side 1 defends the goal at +x: keeper deep, the last defender at
        // x 5000, the others behind him.
        s.at(12, 13000.0f, 0.0f);
        s.at(13, 5000.0f, -2000.0f);
        for (std::uint32_t slot = 14; slot <= 22; ++slot)
            s.at(slot, 1000.0f + 100.0f * static_cast<float>(slot - 14), -3000.0f);
        // Side 0's attackers all back at x -2000 unless a case moves them.
        for (std::uint32_t slot = 1; slot <= 11; ++slot)
            s.at(slot, -2000.0f - 50.0f * static_cast<float>(slot), 3000.0f);
        kicker = s.at(5, 0.0f, 0.0f);
        m->state.gameToucherLog[0] = 5;
    }
    bool marked(std::uint32_t slot) const { return (offsideMask(*r) >> (slot - 1) & 1u) != 0; }
    game::Player* kicker = nullptr;
};

TEST_F(Offside, MarksAtTheKick)
{
    ASSERT_FLOAT_EQ(gameOffsideLineFor(m, 0), 5064.0f);
    s.at(6, 5064.0f, 0.0f);    // level with the line
    s.at(7, 6000.0f, 0.0f);    // beyond it
    s.at(8, 4000.0f, 0.0f);    // short of it
    r->markOffsidePositions(kicker);
    EXPECT_FALSE(marked(6)) << "level is onside";
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(marked(8));
    EXPECT_TRUE(r->isOffsideCategory(s.player(6), 0, 1)) << "on the line: category 1";
    EXPECT_TRUE(r->isOffsideCategory(s.player(7), 0, 4)) << "936 beyond: category 4";
    EXPECT_FALSE(r->isOffsideCategory(s.player(16), 0, 4)) << "the other side was not marked";
    EXPECT_EQ(r->offsideRecord.bytes[kKickerSlot], 5);
    EXPECT_EQ(r->flaggedPlayerMask(), 1u << 6);
    // The next kick moves the categories to the previous kick.
    s.at(7, 0.0f, 0.0f);
    r->markOffsidePositions(kicker);
    EXPECT_FALSE(marked(7));
    EXPECT_TRUE(r->isOffsideCategory(s.player(7), 1, 4));
}

// Each marking keeps the newest frame of the live recording, the one before
// the slot it writes next, for the offside replay to look up: slot 137 of
// 600 keeps 136, slot 0 keeps the ring's last (599); without a recording
// none is kept (0xFFFF, past any ring).
TEST_F(Offside, TheMarkKeepsTheNewestRecordedFrame)
{
    s.at(7, 6000.0f, 0.0f);
    datmanReplayDataManager* store = datmanReplayAcquire();
    ASSERT_NE(store, nullptr);
    datmanReplayRing ring;
    datmanReplayRing* kept = store->currentRing;
    struct Case {
        datmanReplayRing* ring;
        std::uint32_t next;
        std::uint32_t mark;
    } cases[] = {
        {&ring, datmanReplayPos(137, 600), 136},
        {&ring, datmanReplayPos(0, 600), 599},
        {&ring, datmanReplayPos(0, 300), 299},
        {nullptr, 0, 0xFFFF},
    };
    for (const Case& c : cases) {
        ring.next = c.next;
        store->currentRing = c.ring;
        r->markOffsidePositions(kicker);
        ASSERT_TRUE(marked(7));
        EXPECT_EQ(get16(r->offsideRecord, kReplayMark), c.mark) << datmanReplayPosIndex(c.next);
    }
    store->currentRing = kept;
    datmanReplayRelease();
}

TEST_F(Offside, NoOffsideBehindTheBallOrInOwnHalf)
{
    // Behind the kicker: not offside, however far beyond the line.
    kicker = s.at(5, 8000.0f, 0.0f);
    s.at(7, 6000.0f, 0.0f);
    s.at(8, 9000.0f, 0.0f);
    r->markOffsidePositions(kicker);
    EXPECT_FALSE(marked(7));
    EXPECT_TRUE(marked(8));
    // The defenders pushed up into side 0's half: the line stays at
    // halfway, so an attacker in his own half beyond them is onside.
    s.at(13, -3000.0f, 0.0f);
    for (std::uint32_t slot = 14; slot <= 22; ++slot)
        s.at(slot, -4000.0f, -3000.0f);
    kicker = s.at(5, -5000.0f, 0.0f);
    s.at(8, -1000.0f, 0.0f);
    s.at(9, 300.0f, 0.0f);
    EXPECT_FLOAT_EQ(gameOffsideLineFor(m, 0), 64.0f);
    r->markOffsidePositions(kicker);
    EXPECT_FALSE(marked(8));
    EXPECT_TRUE(marked(9));
}

TEST_F(Offside, MarginalOffsideOfALosingSideDependsOnTheReferee)
{
    s.at(7, 5064.0f + 128.0f, 0.0f);  // half a metre beyond
    m->teams[0]->scoreWord = 0;
    m->teams[1]->scoreWord = 1;
    r->officialData[0].params[19] = 0;
    r->markOffsidePositions(kicker);
    EXPECT_FALSE(marked(7)) << "overlooked";
    r->officialData[0].params[19] = 100;
    r->markOffsidePositions(kicker);
    EXPECT_TRUE(marked(7)) << "flagged all the same";
    m->teams[0]->scoreWord = 2;
    r->officialData[0].params[19] = 0;
    r->markOffsidePositions(kicker);
    EXPECT_TRUE(marked(7)) << "a side ahead gets no lenience";
}

TEST_F(Offside, PassiveStandingIsNotCalledGoingForTheBallIs)
{
    game::Player* f = s.at(7, 6000.0f, 0.0f);
    f->st.targetX = 6000.0f;
    f->st.targetZ = 0.0f;
    r->markOffsidePositions(kicker);
    ASSERT_TRUE(marked(7));
    m->cursors->ballPlayerPair(0)[0] = 7;
    m->ball->touchKind = 1;  // the pass is on its way
    m->state.ballLandingPoint[0] = 32767;
    // He stays out of play while a team-mate goes for the ball.
    const std::int32_t fps = m->state.clock.fps;
    for (int i = 0; i < fps; ++i)
        EXPECT_FALSE(r->watchOffside());
    EXPECT_EQ(offsideDelay(*r), 0);
    EXPECT_TRUE(marked(7)) << "the marks stand";
    // He goes for the ball beyond the line: the countdown starts.
    f->setAction(2, 0);
    f->st.targetX = 6050.0f;
    s.ballAt(6050.0f, 0.0f);
    EXPECT_TRUE(r->watchOffside());
    EXPECT_GT(offsideDelay(*r), 0);
    EXPECT_EQ(r->offsideRecord.bytes[kFlaggedSlot], 7);
}

TEST_F(Offside, CountdownRunsNearTheBallAndEndsInTheCall)
{
    game::Player* f = s.at(7, 6000.0f, 0.0f);
    r->markOffsidePositions(kicker);
    ASSERT_TRUE(marked(7));
    EXPECT_FALSE(r->startOffsideCountdown(f, 0)) << "a delay of 0 starts nothing";
    EXPECT_TRUE(marked(7)) << "and the marks stay";
    EXPECT_FALSE(r->startOffsideCountdown(s.player(8), 3)) << "not marked";
    ASSERT_TRUE(r->startOffsideCountdown(f, 3));
    EXPECT_EQ(r->offsideRecord.bytes[kFlaggedSlot], 7);
    // 11 m or more from the ball along the pitch: the countdown stands.
    s.ballAt(6000.0f - 2816.0f, 0.0f);
    EXPECT_FALSE(r->stepOffside());
    EXPECT_EQ(offsideDelay(*r), 3);
    s.ballAt(5900.0f, 0.0f);
    EXPECT_FALSE(r->stepOffside());
    EXPECT_FALSE(r->stepOffside());
    EXPECT_EQ(offsideDelay(*r), 1);
    EXPECT_TRUE(r->stepOffside()) << "called";
    const auto* q = dynamic_cast<const gameEventJudgeRequest*>(queued());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->subKind, 1);
    EXPECT_EQ(q->size, 64u);
    EXPECT_FLOAT_EQ(q->place.pos[0], 5064.0f);
    EXPECT_EQ(q->place.a, f->st.playerId);
    EXPECT_EQ(q->place.b, s.player(12)->st.playerId) << "the other side's keeper";
    EXPECT_EQ(q->place.c, 7);
    EXPECT_EQ(q->place.d, 5);
}

TEST_F(Offside, DefenderOnTheBallCancelsTheCountdown)
{
    game::Player* f = s.at(7, 6000.0f, 0.0f);
    r->markOffsidePositions(kicker);
    ASSERT_TRUE(r->startOffsideCountdown(f, 5));
    s.ballAt(5900.0f, 0.0f);
    m->state.ballControllerId = s.player(13)->st.playerId;
    EXPECT_FALSE(r->stepOffside());
    EXPECT_EQ(offsideDelay(*r), 0);
    EXPECT_EQ(m->eventQueue->pending(), 0u);
    // A touch by the other side outside a pass clears the marks.
    r->markOffsidePositions(kicker);
    ASSERT_TRUE(marked(7));
    m->ball->touchKind = 0;
    EXPECT_FALSE(r->startOffsideCountdown(s.player(13), 5));
    EXPECT_EQ(offsideMask(*r), 0);
}

TEST_F(Offside, OffsideEventStopsPlayAtTheLine)
{
    gameEventPlaceRequest q;
    gameEventBuildPlace(&q, 1, gameEventPlaceBlock{});
    q.block.pos[0] = 99999.0f;  // from a damaged peer: kept on the pitch
    q.block.pos[2] = 400.0f;
    q.block.a = s.player(7)->st.playerId;
    q.block.b = s.player(12)->st.playerId;
    q.block.word = static_cast<std::uint16_t>(7 | (5 << 8));
    q.block.c = 7;
    q.block.d = 200;  // no such slot
    gameOnOffsideEvent(m, &q);
    EXPECT_EQ(q.handled, 1);
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[0], 13337.0f);
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[2], 400.0f);
    EXPECT_EQ(m->state.gameToucherLog[0], 7);
    EXPECT_EQ(m->state.gameToucherLog[1], 5);
    EXPECT_EQ(m->state.status.byte(game::outplay::kOutToucher), 7);
    EXPECT_EQ(m->state.status.byte(game::MatchStatus::kRestartTakers), s.player(7)->st.playerId);
    EXPECT_EQ(r->offsideRecord.bytes[kFlaggedSlot], 7);
    EXPECT_EQ(r->offsideRecord.bytes[kKickerSlot], 0);
    EXPECT_EQ(m->state.restartWait, static_cast<std::uint32_t>(m->state.clock.fps / 4));
}

// ------------------------------------------------------------ out of play

TEST_F(RefereeB, OutKindsOfTheLines)
{
    game::Ball* b = m->ball;
    struct Case {
        float x, z;
        std::uint8_t overLine, toucher;
        std::uint16_t touchKind;
        std::uint8_t kind;
    } cases[] = {
        {0.0f, 8743.0f, 0, 5, 0, 0},       // on the touch line: in play
        {0.0f, 8800.0f, 0, 5, 0, 2},       // side 0 last: side 1's throw
        {0.0f, -8800.0f, 0, 15, 0, 1},     // side 1 last: side 0's throw
        {0.0f, 9000.0f, 0, 5, 6, 0},       // a throw in flight is not judged
        {13600.0f, 0.0f, 1, 5, 0, 4},      // side 0 shoots wide: goal kick
        {13600.0f, 0.0f, 1, 15, 0, 5},     // side 1 plays it behind its own line: corner
        {-13600.0f, 0.0f, 1, 5, 0, 6},     // side 0 behind its own line: corner
        {-13600.0f, 0.0f, 1, 15, 0, 3},    // side 1 shoots wide: goal kick
    };
    for (const Case& c : cases) {
        s.ballAt(c.x, c.z);
        b->overLine = c.overLine;
        b->netMode = 0;
        b->touchKind = c.touchKind;
        m->state.gameToucherLog[0] = c.toucher;
        EXPECT_EQ(gameDetectBallOut(m), c.kind) << c.x << "," << c.z << " toucher " << int(c.toucher);
    }
}

TEST_F(RefereeB, OutKindsOfBallsInAGoal)
{
    game::Ball* b = m->ball;
    game::MatchStatus& st = m->state.status;
    struct Case {
        float x;
        std::uint8_t toucher, direct, indirect;
        std::uint16_t touchKind;
        std::uint8_t kind;
    } cases[] = {
        {13600.0f, 5, 0, 0, 0, 7},     // a goal at +x
        {-13600.0f, 5, 0, 0, 0, 8},    // an own goal at -x
        {-13600.0f, 5, 1, 0, 0, 6},    // direct free kick into the kicker's own goal: corner
        {13600.0f, 5, 1, 0, 0, 7},     // direct free kick into the other goal: a goal
        {13600.0f, 5, 0, 1, 0, 4},     // indirect free kick straight in: goal kick
        {-13600.0f, 5, 0, 1, 0, 6},    // ... into its own goal: corner
        {13600.0f, 15, 0, 0, 6, 5},    // a throw straight into the thrower's own goal: corner
        {-13600.0f, 15, 0, 0, 6, 3},   // ... into the other goal: goal kick
    };
    for (const Case& c : cases) {
        s.ballAt(c.x, 0.0f);
        b->overLine = 1;
        b->lineCrossPoint[0] = c.x > 0 ? 13470.0f : -13470.0f;
        b->netMode = 1;
        b->touchKind = c.touchKind;
        st.setByte(game::outplay::kDirectFreeKickTouch, c.direct);
        st.setByte(game::outplay::kIndirectFreeKickTouch, c.indirect);
        m->state.gameToucherLog[0] = c.toucher;
        EXPECT_TRUE(m->gameBallInGoal());
        EXPECT_EQ(gameDetectBallOut(m), c.kind) << c.x << " toucher " << int(c.toucher);
    }
    b->netMode = 2;  // over the line beside the goal
    EXPECT_FALSE(m->gameBallInGoal());
}

TEST_F(RefereeB, OutOfPlayRequestCarriesTheBall)
{
    game::Ball* b = m->ball;
    s.ballAt(100.0f, 8800.0f);
    b->dir = 0x1234;
    b->speed = 3000;
    b->vspeed = -12.5f;
    b->overLine = 0;
    b->touchKind = 0;
    m->state.gameToucherLog[0] = 5;
    m->state.gameToucherLog[1] = 16;
    m->state.status.setByte(game::MatchStatus::kRestartTakers, s.player(14)->st.playerId);
    m->state.status.setByte(game::MatchStatus::kRestartTakers + 1, gameNoneId);
    m->state.status.setByte(game::outplay::kLastKickCode, 9);
    EXPECT_EQ(gameRefereeWatchOut(m), 2);
    const auto* q = dynamic_cast<const gameEventJudgeRequest*>(queued());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->subKind, 3);
    EXPECT_EQ(q->size, 76u);
    const gameEventDecisionBlock& d = q->decision;
    EXPECT_EQ(d.bytes[0], 2);
    EXPECT_EQ(d.bytes[1], 9);
    EXPECT_EQ(d.bytes[3], 255);
    EXPECT_EQ(d.bytes[4], 14) << "the first taker's number";
    EXPECT_EQ(d.word, 5 | (16 << 8));
    EXPECT_FLOAT_EQ(d.pos[2], 8800.0f);
    EXPECT_EQ(d.word2, 0x1234);
    EXPECT_EQ(d.words[0], 3000);
    EXPECT_EQ(d.words[1], -12);
    EXPECT_EQ(d.tail[0], s.player(14)->st.playerId);
}

TEST_F(RefereeB, OffsideGoesBeforeTheBallOutOfPlay)
{
    game::Player* f = s.at(7, 6000.0f, 0.0f);
    m->state.gameToucherLog[0] = 5;
    r->markOffsidePositions(s.at(5, 0.0f, 0.0f));
    ASSERT_TRUE(r->startOffsideCountdown(f, 20));
    s.ballAt(6000.0f, 8900.0f);
    m->ball->overLine = 0;
    EXPECT_EQ(gameRefereeWatchOut(m), 2) << "side 0 touched last";
    EXPECT_EQ(offsideDelay(*r), 0);
    ASSERT_EQ(m->eventQueue->pending(), 1u);
    const auto* q = dynamic_cast<const gameEventJudgeRequest*>(queued());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->subKind, 1) << "the offside, not the throw-in";
}

TEST_F(RefereeB, OutOfPlayEventRestoresTheBallAndNotesTheGoal)
{
    gameEventDecisionRequest q;
    gameEventBuildDecision(&q, 1, gameEventDecisionBlock{});
    gameEventDecisionBlock& d = q.block;
    d.bytes[0] = 8;
    d.bytes[1] = 3;
    d.bytes[3] = 255;
    d.bytes[4] = 5;  // the scorer, side 0, into his own goal
    d.bytes[5] = 1;
    d.word = 5 | (16 << 8);
    d.pos[0] = -13500.0f;
    d.pos[1] = -100.0f;
    d.pos[2] = 300.0f;
    d.word2 = 0x4000;
    d.words[0] = 2500;
    d.words[1] = 7;
    d.words[2] = 1;
    d.tail[0] = s.player(2)->st.playerId;
    d.tail[1] = gameNoneId;
    d.tail[2] = d.tail[3] = gameNoneId;
    q.postTimeMs = m->playTimeMs;
    game::MatchStatus& st = m->state.status;
    st.timer.period = 1;
    st.setByte(game::outplay::kGoldenGoal, 1);
    gameOnOutOfPlayEvent(m, &q);
    EXPECT_EQ(q.handled, 1);
    EXPECT_EQ(m->state.outKind, 8);
    EXPECT_FLOAT_EQ(m->ball->pos[0], -13500.0f);
    EXPECT_EQ(m->ball->dir, 0x4000);
    EXPECT_EQ(m->ball->speed, 2500);
    EXPECT_FLOAT_EQ(m->ball->vspeed, 7.0f);
    EXPECT_EQ(m->ball->netMode, 1);
    EXPECT_EQ(st.byte(game::outplay::kOwnGoal), 1);
    EXPECT_EQ(st.byte(game::outplay::kGoalScorer), 5);
    EXPECT_EQ(st.byte(game::outplay::kGoalAssist), 255);
    EXPECT_EQ(st.byte(game::outplay::kGoalSide), 1) << "an own goal counts for the other side";
    EXPECT_EQ(st.byte(game::outplay::kGoldenGoal), 0) << "a goal in regular time";
    EXPECT_EQ(st.byte(game::outplay::kOutToucher), 5);
    EXPECT_EQ(st.byte(game::outplay::kLastKickCode), 3);
    EXPECT_EQ(st.byte(game::MatchStatus::kRestartTakers), s.player(2)->st.playerId);
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[2], 300.0f);
    // Once the ball is dead a late request changes nothing.
    st.setByte(game::MatchStatus::kStoppageActive, 1);
    d.bytes[0] = 1;
    q.handled = 0;
    gameOnOutOfPlayEvent(m, &q);
    EXPECT_EQ(q.handled, 1);
    EXPECT_EQ(m->state.outKind, 8);
}

TEST_F(RefereeB, GoalKickNotesHowTheBallLeft)
{
    gameEventDecisionRequest q;
    gameEventBuildDecision(&q, 1, gameEventDecisionBlock{});
    q.block.bytes[0] = 4;
    q.block.words[0] = 4100;
    q.postTimeMs = m->playTimeMs;
    m->ball->touchKind = 3;
    m->ball->kindHistory[0] = 2;
    m->ball->kindHistory[1] = 9;
    m->state.gameToucherFrames[0] = 1;  // touched a moment ago
    gameOnOutOfPlayEvent(m, &q);
    EXPECT_EQ(m->ball->outTouchKind, 2);
    EXPECT_EQ(m->ball->outPrevTouchKind, 9);
    EXPECT_EQ(m->ball->outSpeed, 4100);
    m->state.gameToucherFrames[0] = 30;
    q.handled = 0;
    gameOnOutOfPlayEvent(m, &q);
    EXPECT_EQ(m->ball->outTouchKind, 3);
    EXPECT_EQ(m->ball->outPrevTouchKind, 2);
}

TEST_F(RefereeB, FoulWhistleEventTakesTheFoulRecord)
{
    gameEventAreaRequest q;
    gameEventAreaBlock block;
    block.pos[0] = 123.0f;
    block.pos[2] = -456.0f;
    block.words[4] = 0x11223344;
    gameEventBuildArea(&q, 1, block);
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 1);
    gameOnFoulWhistleEvent(m, &q);
    EXPECT_EQ(q.handled, 1);
    EXPECT_NE(m->state.stoppageSpot[0], 123.0f) << "the ball was already dead";
    m->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    q.handled = 0;
    gameOnFoulWhistleEvent(m, &q);
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[0], 123.0f);
    EXPECT_FLOAT_EQ(m->state.stoppageSpot[2], -456.0f);
    EXPECT_EQ(r->foulRecord.bytes[kCardLevel], 0x44);
    EXPECT_EQ(r->foulRecord.bytes[kVictimId], 0x11);
}

TEST_F(RefereeB, BallNettedIsWatchedInOpenPlayAndAfterKickOffsAndOffsides)
{
    game::Ball* b = m->ball;
    game::MatchStatus& st = m->state.status;
    auto netted = [&](std::uint8_t phase, std::uint8_t restartKind, bool inGoal) {
        st.setByte(game::outplay::kBallNetted, 0);
        gameSetPhase(m, phase);
        m->state.restartKind = restartKind;
        b->overLine = 1;
        b->lineCrossPoint[0] = 13470.0f;
        b->netMode = inGoal ? 1 : 2;
        gameWatchBallNetted(&m->state.aiEvents);
        return st.byte(game::outplay::kBallNetted);
    };
    EXPECT_EQ(netted(0, 1, true), 1);
    EXPECT_EQ(netted(1, 1, true), 1);
    EXPECT_EQ(netted(0, 1, false), 0);
    EXPECT_EQ(netted(3, 1, true), 0) << "a dead ball after a foul";
    EXPECT_EQ(netted(3, 7, true), 1) << "kick-off";
    EXPECT_EQ(netted(4, 5, true), 1) << "free kick after offside";
    EXPECT_EQ(netted(7, 7, true), 0);
    gameSetPhase(m, 0);
}

}  // namespace

namespace {

// The out-of-play request names, per side, the player of the side's newest
// touch (its flag byte's bit 5 tells the side); an empty entry is passed
// over, and a side without a touch is named by the none id.
TEST_F(RefereeB, OutOfPlayRequestNamesEachSidesNewestToucher)
{
    gameAiDecision& d = m->state.aiDecision;
    const auto touch = [&](int i, std::int32_t kind, std::uint8_t slot, std::uint8_t flags) {
        gameAiDecisionEntry& e = d.history[i];
        e.clear();
        e.setKind(kind);
        e.setSlot(slot);
        e.setU8(6, flags);
    };
    const auto watch = [&]() -> const gameEventDecisionBlock* {
        m->eventQueue->clear();
        s.ballAt(100.0f, 8800.0f);
        m->ball->overLine = 0;
        m->state.gameToucherLog[0] = 5;
        if (gameRefereeWatchOut(m) != 2)
            return nullptr;
        const auto* q = dynamic_cast<const gameEventJudgeRequest*>(queued());
        return q != nullptr ? &q->decision : nullptr;
    };
    d.clearAll();
    const gameEventDecisionBlock* b = watch();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tail[2], gameNoneId);
    EXPECT_EQ(b->tail[3], gameNoneId);

    touch(0, 1, 15, 0x20 | 0x09);  // side 1, with path and mode bits
    touch(1, 0, 3, 0x01);          // empty: passed over
    touch(2, 6, 4, 0x01);          // side 0
    touch(3, 3, 9, 0x02);          // side 0, older
    b = watch();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tail[2], s.player(4)->st.playerId);
    EXPECT_EQ(b->tail[3], s.player(15)->st.playerId);
    d.clearAll();
}

// At the restart after a foul, the fouled player's side is handed to the
// cursor of the controller that held him (kept as 1 + the controller);
// nothing changes when no person's cursor held him.
TEST_F(RefereeB, FoulCursorGoesBackToTheFouledPlayersController)
{
    game::CursorManager* c = m->cursors;
    ASSERT_NE(c, nullptr);
    for (gameCursor& k : c->cursor) {
        k.mode = 0;
        k.side = 255;
        k.controller = 255;
    }
    c->cursor[1] = {};
    c->cursor[1].side = 0;
    c->cursor[1].mode = 1;
    c->cursor[1].controller = 5;
    c->cursor[2].side = 1;
    c->cursor[2].mode = 1;
    c->cursor[2].controller = 2;
    c->cursor[3].side = 0;
    c->cursor[3].mode = 1;
    c->cursor[3].controller = 2;
    c->currentCursor[0] = 1;
    game::Player* v = s.player(5);
    r->foulRecord.bytes[kHumanCursor] = 0;
    c->setCurrentFromReferee(v);
    EXPECT_EQ(c->currentCursor[0], 1) << "no person's cursor held him";
    r->foulRecord.bytes[kHumanCursor] = 3;  // controller 2
    c->setCurrentFromReferee(v);
    EXPECT_EQ(c->currentCursor[0], 3) << "controller 2's cursor of his side, not the other side's";
}

// The contact type the judgement leaves on the players is kept per player
// and does not outlive the match.
TEST_F(RefereeB, ContactTypesStayWithTheMatch)
{
    game::Player* a = s.player(5);
    game::Player* b = s.player(16);
    game::gamePlayerSetContactType(a, 2);
    game::gamePlayerSetContactType(b, 1);
    EXPECT_EQ(game::gamePlayerContactType(a), 2);
    EXPECT_EQ(game::gamePlayerContactType(b), 1);
    EXPECT_EQ(game::gamePlayerContactType(s.player(6)), 0);
    EXPECT_EQ(game::gamePlayerContactType(nullptr), 0);
    m->state.reset();
    EXPECT_EQ(game::gamePlayerContactType(a), 0);
    EXPECT_EQ(game::gamePlayerContactType(b), 0);
}

}  // namespace
