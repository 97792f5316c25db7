// The role group the statistics keep for a player comes from the position
// code of his line-up position in the side's current formation; a squad
// player off the pitch has group 13.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/records/gameStatsCollector.h"

namespace {

TEST(StatsRoleGroup, APlayerTakesTheGroupOfHisPositionsCode)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    game::TeamManager* t = m->teams[1];
    ASSERT_NE(t, nullptr);
    // Position p (0..10) holds squad player 20 - p and carries the code in
    // the first column; the second is the database's group of that code.
    const std::uint8_t table[11][2] = {
        {0, 0}, {5, 1}, {4, 2}, {2, 3}, {9, 4}, {12, 5}, {16, 6}, {19, 7}, {23, 8}, {31, 11}, {40, 12},
    };
    std::uint8_t* block =
        t->teamSettings + game::kGameFormationBlocksAt + game::kGameFormationBlockSize * game::gameTeamFormationIndex(t);
    for (int p = 0; p < 11; ++p) {
        t->order[p] = static_cast<std::uint8_t>(20 - p);
        block[kGameFormationCodesAt + p] = table[p][0];
    }
    t->order[11] = 3;  // on the bench
    for (int p = 0; p < 11; ++p)
        EXPECT_EQ(gameStatsRoleGroupOf(m, 1, 20 - p), table[p][1]) << "position " << p << " code " << int(table[p][0]);
    EXPECT_EQ(gameStatsRoleGroupOf(m, 1, 3), 13) << "a bench player";
    EXPECT_EQ(gameStatsRoleGroupOf(m, 2, 20), 13) << "no third side";
    match.end();
}

}  // namespace
