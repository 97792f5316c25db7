// The score word of each side follows the goals the team statistics count:
// a goal, an own goal (for the other side) and a penalty goal raise it by
// one each, and a rebuild from the log sets it to the rebuilt totals.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameRecordSnapshot.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

gameRefereeEventRecord goalBy(std::uint8_t player)
{
    gameRefereeEventRecord r;
    r.bytes[0] = player;
    r.bytes[1] = 255;
    return r;
}

TEST(TeamScore, EveryCountedGoalRaisesTheScoreWord)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    gameRecordSetup(m);
    m->teams[0]->scoreWord = 0;
    m->teams[1]->scoreWord = 0;
    // Player bytes: side in bit 5, number below; 0x04 is side 0, 0x29 side 1.
    struct Step {
        const char* what;
        std::int32_t type;
        std::uint8_t player;
        std::uint16_t want0, want1;
    };
    const Step steps[] = {
        {"a goal by side 0", 6, 0x04, 1, 0},
        {"an own goal by side 1 counts for side 0", 5, 0x29, 2, 0},
        {"a penalty goal by side 1", 7, 0x29, 2, 1},
    };
    for (const Step& st : steps) {
        const gameRefereeEventRecord r = goalBy(st.player);
        gameRefereeSignal.fire(st.type, &r);
        EXPECT_EQ(m->teams[0]->scoreWord, st.want0) << st.what;
        EXPECT_EQ(m->teams[1]->scoreWord, st.want1) << st.what;
        EXPECT_EQ(gameTeamStats(0).header.goals, st.want0) << st.what;
        EXPECT_EQ(gameTeamStats(1).header.goals, st.want1) << st.what;
    }
    // A retry rebuilds the blocks from the log: the words follow the
    // rebuilt totals, not what they held.
    m->teams[0]->scoreWord = 7;
    m->teams[1]->scoreWord = 7;
    gameTeamStatsRebuildAll();
    EXPECT_EQ(m->teams[0]->scoreWord, 2);
    EXPECT_EQ(m->teams[1]->scoreWord, 1);
    // So does the records' step after a retry load: a goal scored after the
    // frame was taken leaves the score with the log.
    m->teams[0]->scoreWord = 3;
    m->teams[1]->scoreWord = 1;
    gameRecordAfterLoad();
    EXPECT_EQ(m->teams[0]->scoreWord, 2);
    EXPECT_EQ(m->teams[1]->scoreWord, 1);
    s.match.end();
}

}  // namespace
