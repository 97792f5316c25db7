// The goal a ball crossing a goal line gives, by the ends of the period:
// in the first half side 0 attacks the goal at +x, in the second half the
// goal at -x. A side-0 player who puts the ball over the goal line he
// attacks scores for side 0; over the line he defends, it is an own goal
// and side 1's.
#include <gtest/gtest.h>

#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace {

struct EndsCase {
    const char* name;
    std::int8_t period;
    float goalX;        // the goal line the ball crosses
    int scoringSide;    // the side the goal counts for
};

class GoalEnds : public gametest::StartedMatch, public ::testing::WithParamInterface<EndsCase> {};

TEST_P(GoalEnds, TheGoalCountsForTheSideAttackingThatEnd)
{
    const EndsCase& c = GetParam();
    s.match.screen->passUpdateDown = false;
    game::Manager* m = s.match.manager;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    ms->status.timer.period = c.period;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        gamePlayerTakeEnds(s.player(slot));
    ASSERT_EQ(s.player(9)->st.attackDir, c.period == 1 ? -1 : 1);
    const int before[2] = {m->teams[0]->scoreWord, m->teams[1]->scoreWord};

    // Side 0's number 9 shoots from 6 m out, low, at the middle of the goal;
    // everybody else, keepers too, stands far off along the half-way line.
    const float dir = c.goalX > 0.0f ? 1.0f : -1.0f;
    game::Player* shooter = s.at(9, c.goalX - dir * 1700.0f, 300.0f);
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        if (slot != 9)
            s.at(slot, 0.0f, -8000.0f + 700.0f * static_cast<float>(slot));
    game::Ball* b = s.ball();
    b->pos[0] = c.goalX - dir * 1500.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 0.0f;
    b->kick(shooter, 9000, dir > 0.0f ? 0x0000 : 0x8000, 0.0f);
    ms->gameToucherLog[0] = shooter->st.slot;
    ms->ballControllerId = 0xFF;

    bool crossed = false;
    for (int f = 0; f < 6 * 60; ++f) {
        s.match.frame();
        if (b->pos[0] * dir > 13465.0f)
            crossed = true;
        if (m->teams[0]->scoreWord != before[0] || m->teams[1]->scoreWord != before[1])
            break;
    }
    EXPECT_TRUE(crossed) << "the ball went over the goal line at x " << c.goalX;
    EXPECT_EQ(m->teams[c.scoringSide]->scoreWord, before[c.scoringSide] + 1);
    EXPECT_EQ(m->teams[1 - c.scoringSide]->scoreWord, before[1 - c.scoringSide]);
}

INSTANTIATE_TEST_SUITE_P(Periods, GoalEnds,
                         ::testing::Values(EndsCase{"FirstHalfAtPlusX", 0, 13465.0f, 0},
                                           EndsCase{"FirstHalfOwnGoalAtMinusX", 0, -13465.0f, 1},
                                           EndsCase{"SecondHalfAtMinusX", 1, -13465.0f, 0},
                                           EndsCase{"SecondHalfOwnGoalAtPlusX", 1, 13465.0f, 1}),
                         [](const ::testing::TestParamInfo<EndsCase>& i) { return std::string(i.param.name); });

}  // namespace
