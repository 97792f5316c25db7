// What the statistics and the situation watcher read of a side's team
// manager: the captain as the designated player, a player's grade bits and
// his bit 21, all from the record word of his squad entry.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameMatchFeeds.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameStatsCollector.h"

namespace {

TEST(MatchFeedReads, GradeBitAndDesignatedPlayerFromTheTeamManager)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // The record word sits 32 bytes into the working ability block.
    m->teams[1]->squad[5].setWord(340 + 32, (6u << 8) | (1u << 21) | 0xFFu);
    m->teams[0]->squad[5].setWord(340 + 32, (1u << 8));
    m->teams[0]->squad[9].setWord(340 + 32, 0xFFFFFFFFu & ~(1u << 21) & ~(7u << 8));

    struct Case {
        int side, index;
        std::uint8_t grade;
        bool bit21;
    } cases[] = {
        {1, 5, 6, true}, {0, 5, 1, false}, {0, 9, 0, false}, {1, 6, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gameSituationPlayerGrade(std::uint32_t(c.side), std::uint8_t(c.index)), c.grade)
            << c.side << "/" << c.index;
        EXPECT_EQ(gamePlayerRecordBit21(c.side, c.index), c.bit21) << c.side << "/" << c.index;
    }
    // Outside the squad or the two sides: nothing.
    EXPECT_EQ(gameSituationPlayerGrade(2, 5), 0);
    EXPECT_EQ(gameSituationPlayerGrade(1, 40), 0);
    EXPECT_FALSE(gamePlayerRecordBit21(1, 32));
    EXPECT_FALSE(gamePlayerRecordBit21(-1, 5));

    m->teams[0]->captain = 7;
    m->teams[1]->captain = 31;
    EXPECT_EQ(gameStatsDesignatedOf(m, 0), 7);
    EXPECT_EQ(gameStatsDesignatedOf(m, 1), 31);
    m->teams[1]->captain = 200;
    EXPECT_EQ(gameStatsDesignatedOf(m, 1), 255) << "a damaged byte names nobody";
    EXPECT_EQ(gameStatsDesignatedOf(m, 2), 255);
    EXPECT_EQ(gameStatsDesignatedOf(nullptr, 0), 255);
    match.end();
}

}  // namespace
