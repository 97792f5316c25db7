// The stoppage task's goal notification with the score after the goal,
// once per stoppage; the line-up watcher's one notification for two
// substitutions in one tick.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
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
