// The stoppage task's goal notification with the score after the goal,
// once per stoppage; a period end's time-up judgement and score; an
// offside that is not reported as a foul with play going on; the line-up
// watcher's one notification for two substitutions in one tick.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStoppageTask.h"

namespace {

class Keeper : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr && msg->code == gameMsg::kNotify)
            kept.push_back(*static_cast<gameEventNotify*>(msg));
        return true;
    }
    std::vector<gameEventNotify> kept;
};

class Stoppages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        reg = gameListenerRegistry::create(match.screen.get());
        ASSERT_NE(reg, nullptr);
        gameListenerAdd(reg, &keeper);
        task = static_cast<gameStoppageTask*>(match.manager->eventBookA);
        watcher = static_cast<gameLineupWatcher*>(match.manager->eventBookB);
        ASSERT_NE(task, nullptr);
        ASSERT_NE(watcher, nullptr);
        // 2:1 for side 0 so far.
        datmanStatsStore* b = gameStatsBlockGet();
        ASSERT_NE(b, nullptr);
        gamestats::row(gamestats::team(b, 0), gamestats::kTotals)[0] = 2;
        gamestats::row(gamestats::team(b, 1), gamestats::kTotals)[0] = 1;
    }
    void TearDown() override
    {
        gameListenerRemove(reg, &keeper);
        match.end();
    }
    std::vector<std::uint32_t> goalsOf(const gameEventNotify& n)
    {
        // After clock, side, index, three bytes (kind 6) and the position.
        gameNotifyReader r{n};
        r.u8();
        r.u32();
        r.u8();
        if (n.kind == 6) {
            r.u8();
            r.u8();
            r.u8();
        }
        for (int i = 0; i < 4; ++i)
            r.f32();
        const std::uint32_t a = r.u32();
        return {a, r.u32()};
    }
    void stop(std::uint8_t reason, std::uint8_t scorer, std::uint8_t own)
    {
        game::MatchState& s = match.manager->state;
        s.status.setByte(game::MatchStatus::kStoppageActive, 1);
        s.status.setByte(game::MatchStatus::kStoppageReason, reason);
        s.goalScorer = scorer;
        s.goalSecond = 255;
        s.ownGoalFlag = own;
    }

    gametest::Match match;
    gameListenerRegistry* reg = nullptr;
    Keeper keeper;
    gameStoppageTask* task = nullptr;
    gameLineupWatcher* watcher = nullptr;
};

TEST_F(Stoppages, GoalNotificationCarriesTheScoreAfterTheGoalOncePerStoppage)
{
    task->step();  // play on: the latch opens
    match.manager->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    task->step();
    stop(2, 3, 0);  // side 0's player scores
    task->step();
    task->step();  // still the same stoppage
    reg->update();
    std::vector<gameEventNotify> goals;
    for (const gameEventNotify& n : keeper.kept)
        if (n.kind == 6 || n.kind == 5)
            goals.push_back(n);
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].kind, 6u);
    EXPECT_EQ(goals[0].klass, 3u);
    EXPECT_EQ(goalsOf(goals[0]), (std::vector<std::uint32_t>{3, 1}));

    // Play on, then an own goal by a side-0 player.
    match.manager->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    task->step();
    stop(2, 3, 1);
    task->step();
    keeper.kept.clear();
    reg->update();
    ASSERT_FALSE(keeper.kept.empty());
    EXPECT_EQ(keeper.kept[0].kind, 5u);
    EXPECT_EQ(goalsOf(keeper.kept[0]), (std::vector<std::uint32_t>{2, 2}));
}

TEST_F(Stoppages, TwoSubstitutionsInOneTickGiveOneLineUpChange)
{
    game::TeamManager* t = match.manager->teams[1];
    t->order[3] = 20;
    t->order[4] = 21;
    watcher->check(0);
    watcher->check(1);
    watcher->check(1);
    reg->update();
    std::vector<gameEventNotify> changes;
    for (const gameEventNotify& n : keeper.kept)
        if (n.kind == 11)
            changes.push_back(n);
    ASSERT_EQ(changes.size(), 1u);
    gameNotifyReader r{changes[0]};
    r.u8();
    EXPECT_EQ(r.u32(), 1u);
    EXPECT_EQ(r.u32(), 2u);
    EXPECT_EQ(r.u8(), 20);
    EXPECT_EQ(r.u8(), 21);
}

}  // namespace

namespace {

// A period end's match-over byte and its two match counters.
struct PeriodEnd {
    std::uint8_t over;
    std::uint32_t a, b;
};
PeriodEnd periodEndOf(const gameEventNotify& n)
{
    gameNotifyReader r{n};
    r.u8();
    for (int i = 0; i < 4; ++i)
        r.f32();
    PeriodEnd e;
    e.over = r.u8();
    e.a = r.u32();
    e.b = r.u32();
    return e;
}

}  // namespace

TEST_F(Stoppages, PeriodEndCarriesTheTimeUpJudgementAndTheScore)
{
    // 2:1 on the teams' score words; no extra time, no shoot-out.
    match.manager->teams[0]->scoreWord = 2;
    match.manager->teams[1]->scoreWord = 1;
    struct Case {
        std::int8_t period;
        std::uint8_t over;  // the first half needs a second; the second half decides 2:1
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        game::MatchState& s = match.manager->state;
        s.status.timer.period = c.period;
        s.status.setByte(game::MatchStatus::kStoppageActive, 0);
        task->step();
        stop(1, 255, 0);
        task->step();
        keeper.kept.clear();
        reg->update();
        std::vector<gameEventNotify> ends;
        for (const gameEventNotify& n : keeper.kept)
            if (n.kind == 8)
                ends.push_back(n);
        ASSERT_EQ(ends.size(), 1u) << int(c.period);
        const PeriodEnd e = periodEndOf(ends[0]);
        EXPECT_EQ(e.over, c.over) << int(c.period);
        EXPECT_EQ(e.a, 2u);
        EXPECT_EQ(e.b, 1u);
    }
}

TEST_F(Stoppages, AnOffsideIsNotReportedAsAFoulWithPlayGoingOnAndItsFlagsGoOutAtOnce)
{
    // The referee's foul record still names the players of an earlier foul
    // (side 0's index 3 on side 1's index 2).
    ASSERT_NE(match.manager->referees, nullptr);
    match.manager->referees->foulRecord.bytes[game::refrec::kOffenderId] = 3 << 3;
    match.manager->referees->foulRecord.bytes[game::refrec::kVictimId] = (2 << 3) | 1;
    task->step();
    match.manager->state.status.setByte(game::MatchStatus::kStoppageActive, 0);
    task->step();
    // Stop reason 5 (offside) with the match-finished flag 41 set.
    match.manager->state.events.mask[1] = 1u << (41 - 32);
    stop(5, 255, 0);
    task->step();
    keeper.kept.clear();
    reg->update();
    std::vector<std::uint32_t> kinds;  // of a foul with play going on, and match finished
    for (const gameEventNotify& n : keeper.kept)
        if (n.kind == 1 || n.kind == 9)
            kinds.push_back(n.kind);
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{9}));
}
