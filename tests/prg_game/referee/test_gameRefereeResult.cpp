// The match result: winners by score and by the two-leg rules, whether the
// match is decided and the next period, ties, the added time of a period and
// the referee's time-up judgement.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/lcInfo/datmanCompetitionRules.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"

namespace {

class MatchResult : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.build()); }
    game::Manager* m() { return match.manager; }
    game::MatchState& s() { return *game::gameMatch(); }
    void score(int g0, int g1, int so0 = 0, int so1 = 0)
    {
        m()->teams[0]->scoreWord = static_cast<std::uint16_t>(g0);
        m()->teams[1]->scoreWord = static_cast<std::uint16_t>(g1);
        s().result.shootOutGoals[0] = static_cast<std::int16_t>(so0);
        s().result.shootOutGoals[1] = static_cast<std::int16_t>(so1);
    }
    static gameCompetitionRules secondLeg(int f0, int f1, bool away)
    {
        gameCompetitionRules r;
        r.exists = true;
        r.kind = 2;
        r.twoLeg = 1;
        r.secondLeg = 1;
        r.firstLegGoals[0] = static_cast<std::int16_t>(f0);
        r.firstLegGoals[1] = static_cast<std::int16_t>(f1);
        r.awayGoals = away ? 1 : 0;
        return r;
    }
    gametest::Match match;
};

TEST_F(MatchResult, WinnerByScoreThenShootOutAndForcedResults)
{
    struct Case {
        int g0, g1, so0, so1;
        std::uint8_t forced, loser;
        std::int32_t winner;
    } cases[] = {
        {2, 1, 0, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0, 2}, {1, 1, 5, 4, 0, 0, 0},
        {1, 1, 3, 4, 0, 0, 1}, {1, 1, 4, 4, 0, 0, 2},
        // A forced result ignores the score completely.
        {5, 0, 0, 0, 1, 0, 1}, {0, 5, 9, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        score(c.g0, c.g1, c.so0, c.so1);
        s().result.forcedResult = c.forced;
        s().result.forcedLoser = c.loser;
        EXPECT_EQ(gameMatchWinnerByScore(), c.winner) << c.g0 << "-" << c.g1 << " " << c.so0 << "-" << c.so1;
    }
}

TEST_F(MatchResult, TwoLegWinnerCountsAggregateAwayGoalsThenShootOut)
{
    struct Case {
        int f0, f1, g0, g1, so0, so1;
        bool away;
        std::int32_t winner;
    } cases[] = {
        // 1-1 after 2-2 with away goals: side 0 has 1 + 2x2 = 5 against 2x1 + 2 = 4.
        {2, 2, 1, 1, 0, 0, true, 0},
        {2, 2, 1, 1, 0, 0, false, 2},
        {2, 2, 1, 1, 3, 5, false, 1},
        {0, 1, 2, 0, 0, 0, true, 0},   // 2-1 on aggregate
        {3, 0, 0, 2, 0, 0, true, 0},   // 3-2 on aggregate
        {1, 0, 0, 1, 0, 0, true, 2},   // level 1-1, and 0 + 2 against 2 + 0
        {1, 0, 0, 1, 4, 2, false, 0},  // level, no away goals: the shoot-out
    };
    for (const Case& c : cases) {
        score(c.g0, c.g1, c.so0, c.so1);
        EXPECT_EQ(gameMatchWinnerTwoLeg(secondLeg(c.f0, c.f1, c.away)), c.winner)
            << c.f0 << "-" << c.f1 << " then " << c.g0 << "-" << c.g1 << " away " << c.away;
    }
    // Outside a second leg the first leg does not count.
    gameCompetitionRules first = secondLeg(3, 0, true);
    first.secondLeg = 0;
    score(0, 1);
    EXPECT_EQ(gameMatchWinnerTwoLeg(first), 1);
    s().result.forcedResult = 1;
    s().result.forcedLoser = 1;
    EXPECT_EQ(gameMatchWinnerTwoLeg(secondLeg(0, 9, true)), 0);
}

TEST_F(MatchResult, DecidedAndNextPeriod)
{
    struct Case {
        std::int8_t period;
        int g0, g1;
        std::uint32_t extraTime;
        std::uint8_t penalties;
        bool decided;
        std::int32_t next;
    } cases[] = {
        {0, 1, 0, 0, 0, false, 1},
        {1, 2, 1, 1, 1, true, 5},
        // A draw after the second half with extra time goes on to extra time.
        {1, 1, 1, 1, 0, false, 2},
        {1, 1, 1, 0, 1, false, 4},
        {1, 1, 1, 0, 0, true, 5},
        {2, 1, 1, 1, 1, false, 3},
        {3, 1, 1, 1, 1, false, 4},
        {3, 1, 1, 1, 0, true, 5},
        {3, 0, 2, 1, 1, true, 5},
        {4, 1, 1, 1, 1, true, 5},
    };
    for (const Case& c : cases) {
        s().status.timer.period = c.period;
        score(c.g0, c.g1);
        s().status.settings.extraTime = c.extraTime;
        s().result.penaltiesEnabled = c.penalties;
        EXPECT_EQ(gameMatchIsDecided(), c.decided) << int(c.period) << " " << c.g0 << "-" << c.g1;
        EXPECT_EQ(gameNextPeriod(c.period), c.next) << int(c.period) << " " << c.g0 << "-" << c.g1;
    }
    s().status.timer.period = 1;
    score(1, 1);
    s().result.forcedResult = 1;
    EXPECT_TRUE(gameMatchIsDecided());
    EXPECT_EQ(gameNextPeriod(1), 5);
    EXPECT_EQ(gameNextPeriod(9), 5);
}

TEST_F(MatchResult, TiesByAggregateAndAwayGoals)
{
    struct Case {
        int f0, f1, side, own, other;
        bool away, advances;
    } cases[] = {
        {1, 0, 0, 1, 1, false, true},   // 2-1
        {1, 0, 1, 1, 1, false, false},
        {1, 1, 0, 0, 0, true, true},    // level: side 0's first-leg goals beat 0
        {1, 1, 1, 2, 2, true, true},    // level: side 1 scored 2 against 1 away
        {1, 1, 1, 1, 1, true, false},
        {1, 1, 0, 1, 1, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameTieAdvances(secondLeg(c.f0, c.f1, c.away), c.side, static_cast<std::int16_t>(c.own),
                                  static_cast<std::int16_t>(c.other)),
                  c.advances)
            << c.f0 << "-" << c.f1 << " side " << c.side << " " << c.own << "-" << c.other;
    gameCompetitionRules firstLeg = secondLeg(5, 0, true);
    firstLeg.secondLeg = 0;
    EXPECT_FALSE(gameTieAdvances(firstLeg, 0, 9, 0));
    s().result.forcedResult = 1;
    s().result.forcedLoser = 0;
    EXPECT_TRUE(gameTieAdvances(secondLeg(5, 0, true), 1, 0, 9));
    EXPECT_FALSE(gameTieAdvances(secondLeg(5, 0, true), 0, 9, 0));
    EXPECT_FALSE(gameTieAdvances(secondLeg(5, 0, true), 7, 9, 0)) << "no such side";
}

TEST_F(MatchResult, AddedTimeFloorsBiasAndCap)
{
    s().status.settings.matchLength = 10;
    const std::int32_t minute = static_cast<std::int32_t>(game::gameFramesPerGameMinute(1, 10));
    ASSERT_GT(minute, 0);
    gameCompetitionRules none;
    gameCompetitionRules cup;
    cup.exists = true;
    cup.kind = 1;
    struct Case {
        std::int8_t period;
        int g0, g1;
        std::int32_t gathered;
        bool withRecord, homeBias;
        std::int32_t expected;  // -1: one of the random additions
    } cases[] = {
        {1, 0, 0, 100, false, false, 100},           // no record: what was gathered
        {1, 0, 0, 100, true, false, 3 * minute},     // level at the end of normal time
        {0, 0, 0, 100, true, false, 100},            // not at the end of a half that may be the last
        {3, 2, 2, 5 * minute, true, false, 5 * minute},
        {1, 2, 1, 100, true, false, 100},
        {1, 2, 1, 100, true, true, 50},              // side 0 leads: halved
        {1, 2, 1, 1, true, true, 1},                 // halved to 0, at least a frame
        {1, 0, 0, 20 * minute, false, false, 9 * minute},  // never above nine minutes
    };
    for (const Case& c : cases) {
        s().status.timer.period = c.period;
        s().status.timer.addedFrames = static_cast<std::int16_t>(c.gathered);
        score(c.g0, c.g1);
        gameCompetitionRules r = c.withRecord ? cup : none;
        r.homeBias = c.homeBias ? 1 : 0;
        const std::uint16_t a = gameComputeAddedTime(r);
        EXPECT_EQ(a, c.expected) << int(c.period) << " " << c.g0 << "-" << c.g1 << " " << c.gathered;
        EXPECT_EQ(static_cast<std::uint16_t>(s().status.timer.addedFrames), a) << "stored";
    }
    // With the bias and side 0 not ahead, zero to two minutes are added.
    s().status.timer.period = 1;
    score(0, 1);
    gameCompetitionRules biased = cup;
    biased.homeBias = 1;
    for (int i = 0; i < 20; ++i) {
        s().status.timer.addedFrames = 60;
        const std::int32_t a = gameComputeAddedTime(biased);
        EXPECT_TRUE(a == 60 || a == 60 + minute || a == 60 + 2 * minute) << a;
    }
}

// The rules as the competition record holds them: a league whose first
// entry is a tie (kind 2, flag set) that the database's registered slot 0
// evaluates, the home bias and the tie-evaluation flag in their bytes.
TEST_F(MatchResult, TheCompetitionRecordGivesTheRulesAndTheTieEvaluation)
{
    void* record = datmanLCInfoCreate();
    ASSERT_NE(record, nullptr);
    datmanLCInfoReset();
    std::uint8_t* b = datmanLCInfoGet()->bytes;
    b[0] = 1;  // a league
    b[kDatmanLCBody] = 2;
    b[kDatmanLCBody + 1] = 1;
    b[kDatmanLCHomeBias] = 1;
    b[kDatmanLCTieEvaluation] = 1;
    datmanCallbackRegister(0, [](int, int first, int second) { return first > second ? 1 : 0; });

    const gameCompetitionRules r = gameCompetitionRead();
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.homeBias, 1);
    EXPECT_EQ(r.typeBits, 3);  // the reset's side setting
    EXPECT_EQ(r.tieEvaluation, 1);

    // Order flag set (side 1): 2 against 1 advances; clear (side 0): the
    // goals are swapped and 1 against 2 does not.
    EXPECT_TRUE(gameTieAdvances(0, 1, 2, 1));
    EXPECT_FALSE(gameTieAdvances(0, 0, 2, 1));
    // The second entry is not a tie; no third entry; no evaluation flag.
    EXPECT_FALSE(gameTieAdvances(1, 1, 2, 1));
    EXPECT_FALSE(gameTieAdvances(2, 1, 2, 1));
    b[kDatmanLCTieEvaluation] = 0;
    EXPECT_FALSE(gameTieAdvances(0, 1, 2, 1));

    datmanCallbackRegister(0, nullptr);
    datmanLCInfoDestroy(record);
}

// The time-up judgement with the period's time run out and the ball in play.
class TimeUp : public MatchResult {
protected:
    void SetUp() override
    {
        MatchResult::SetUp();
        s().status.timer.remainingFrames = 0;
        s().status.timer.addedFrames = 0;
        s().status.timer.period = 1;
        ref()->gameTimeUpRecord = {};
        ball().pos[0] = 1000.0f;
        ball().pos[2] = 0.0f;
        for (auto& h : ball().posHistory)
            h[0] = 1000.0f;
        ball().speed = 3000;
        ball().touchKind = 5;
    }
    game::RefereeManager* ref() { return m()->referees; }
    game::Ball& ball() { return *m()->ball; }
    std::int16_t counter(int i) const
    {
        const std::uint8_t* b = match.manager->referees->gameTimeUpRecord.bytes;
        return static_cast<std::int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    }
    const gameCompetitionRules none;
};

TEST_F(TimeUp, RestartKindsAndTheClock)
{
    const std::int32_t fps = s().clock.fps;
    // Goal kicks end the period once the time is over; corners and goals
    // never do.
    for (std::int32_t k : {3, 4})
        EXPECT_TRUE(gameCanEndPeriod(none, k)) << k;
    for (std::int32_t k : {5, 6, 7, 8})
        EXPECT_FALSE(gameCanEndPeriod(none, k)) << k;
    // Throw-ins away from the thrower's attacking end end it too.
    EXPECT_TRUE(gameCanEndPeriod(none, 1));
    // Regular time left, a whistle pending, or added time left: no end.
    s().status.timer.remainingFrames = 1;
    EXPECT_FALSE(gameCanEndPeriod(none, 3));
    s().status.timer.remainingFrames = 0;
    ref()->foulRecord.bytes[14] = 5;
    EXPECT_FALSE(gameCanEndPeriod(none, 3));
    ref()->foulRecord.bytes[14] = 0;
    ref()->offsideRecord.bytes[64] = 5;
    EXPECT_FALSE(gameCanEndPeriod(none, 3));
    ref()->offsideRecord.bytes[64] = 0;
    s().status.timer.addedFrames = static_cast<std::int16_t>(2 * fps);
    EXPECT_FALSE(gameCanEndPeriod(none, 3));
    EXPECT_EQ(counter(0), 0) << "the wait count is cleared while the period cannot end";
}

TEST_F(TimeUp, OpenPlayEndsOnASlowLooseBallAndCountsTheWait)
{
    // A loose slow ball ends it at once.
    ball().speed = 100;
    EXPECT_TRUE(gameCanEndPeriod(none, 0));
    // A ball in the air keeps the wait at 0; on the ground it counts up
    // and ends the period after a minute of play.
    ball().speed = 3000;
    ball().pos[1] = -600.0f;
    EXPECT_FALSE(gameCanEndPeriod(none, 0));
    EXPECT_EQ(counter(0), 0);
    ball().pos[1] = -28.0f;
    const std::int32_t fps = s().clock.fps;
    int calls = 0;
    while (!gameCanEndPeriod(none, 0) && calls < 70 * fps)
        ++calls;
    EXPECT_EQ(calls, 60 * fps) << "ends when the wait exceeds a minute";
    EXPECT_GT(counter(2), 60 * fps) << "the overrun counts every judged frame";
}

TEST_F(TimeUp, OverrunForcesTheEndEvenInTheBox)
{
    // A loose ball in the box waits; after two minutes of overrun even a
    // throw-in deep in attack ends the period.
    ball().pos[0] = 10000.0f;
    for (auto& h : ball().posHistory)
        h[0] = 10000.0f;
    const std::int32_t fps = s().clock.fps;
    ref()->gameTimeUpRecord.bytes[4] = static_cast<std::uint8_t>((120 * fps) & 0xFF);
    ref()->gameTimeUpRecord.bytes[5] = static_cast<std::uint8_t>((120 * fps) >> 8);
    EXPECT_TRUE(gameCanEndPeriod(none, 0));
    EXPECT_TRUE(gameCanEndPeriod(none, 2));
    EXPECT_FALSE(gameCanEndPeriod(none, 5)) << "corners stay out of the overrun rule";
}

TEST_F(TimeUp, CheckTimeUpPostsTheEndOfPeriodJudgement)
{
    m()->eventQueue->clear();
    ball().speed = 3000;
    ball().pos[1] = -600.0f;
    m()->checkTimeUp();
    EXPECT_EQ(m()->eventQueue->pending(), 0u) << "play goes on";
    ball().speed = 0;
    m()->checkTimeUp();
    ASSERT_EQ(m()->eventQueue->pending(), 1u);
    const auto* r = dynamic_cast<const gameEventJudgeRequest*>(m()->eventQueue->front());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 19u);
    EXPECT_EQ(r->tag, 3u);
    EXPECT_EQ(r->subKind, 0);
    EXPECT_EQ(r->origin, m()->localPeer);
    EXPECT_EQ(r->wireSize(), 36u);
}

}  // namespace
