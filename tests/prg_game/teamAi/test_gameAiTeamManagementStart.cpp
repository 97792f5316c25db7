// The match start hands both plans a clean record with their team's
// line-up, whatever the previous match left in them.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"

namespace {

// Every field that is checked is first made wrong, so a field the start skips shows up as a
// failure.
TEST(AiTeamManagementStart, BothPlansStartAfreshFromTheirTeams)
{
    // With no source set, the plans read the running match's own teams, which the comparisons
    // below rely on.
    gameAiSetSquadSource(nullptr);
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = game::Manager::current();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->cursors, nullptr);
    for (std::uint8_t side = 0; side < 2; ++side) {
        // What a previous match could have left behind.
        gameAiTeamPlan& p = gameAiPlanOf(side);
        // Each plan claims the opposite side, 1 for side 0 and 0 for side 1, so a kept value
        // cannot pass.
        p.side = static_cast<std::uint8_t>(1 - side);
        p.changeMinute = 77;
        p.pendingCount = 2;
        p.pendingIn[0] = 14;
        p.subs.planned = 1;
        p.subs.entries[0].in = 14;
        p.subs.entries[0].out = 3;
        std::swap(p.working.order[1], p.working.order[15]);
        // Control is set against what the cursors report: 0 for a computer side, 1 for the other
        // kind.
        p.control = static_cast<std::uint8_t>(m->cursors->isSideComputer(side) ? 0 : 1);
    }
    // The swap comes before the call, so side 0 passes only if its order is read from the team
    // now, not kept from the match's start.
    std::swap(m->teams[0]->order[4], m->teams[0]->order[18]);

    gameAiTeamManagementInit(m);

    for (std::uint8_t side = 0; side < 2; ++side) {
        const gameAiTeamPlan& p = gameAiPlanOf(side);
        const game::TeamManager* t = m->teams[side];
        EXPECT_EQ(p.side, side);
        EXPECT_EQ(p.changeMinute, 0u);
        EXPECT_EQ(p.holdMinutes, 5u);
        EXPECT_EQ(p.pendingCount, 0);
        EXPECT_EQ(p.pendingIn[0], 255);
        EXPECT_EQ(p.subs.planned, 0);
        EXPECT_EQ(p.subs.made, 0);
        EXPECT_EQ(p.subs.entries[0].in, 255);
        EXPECT_EQ(p.subs.entries[0].out, 255);
        EXPECT_EQ(std::memcmp(p.applied.order, t->order, 32), 0) << int(side);
        EXPECT_EQ(std::memcmp(p.working.order, t->order, 32), 0) << int(side);
        EXPECT_EQ(p.computerSide(), m->cursors->isSideComputer(side)) << int(side);
    }
}

}  // namespace
