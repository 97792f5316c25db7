// The end-of-turn test: arrived once within the caller's window.
#include "prg_game/gameMatchFixture.h"

namespace {

class TurnEndCheck : public gametest::StartedMatch {};

TEST_F(TurnEndCheck, ArrivedWithinTheWindowOnly)
{
    game::Player* p = s.player(3);
    ASSERT_NE(p, nullptr);
    struct Case {
        std::int32_t dist, window, arrived;
    };
    const Case kCases[] = {
        {0, 64, 1},      // on the point
        {64, 64, 1},     // on the window's edge
        {65, 64, 0},     // just outside
        {300, 192, 0},   // still running in
        {-1, 64, 0},     // no distance measured
    };
    for (const Case& c : kCases)
        EXPECT_EQ(p->turnEndCheck(c.dist, c.window), c.arrived) << c.dist << " within " << c.window;
}

}  // namespace
