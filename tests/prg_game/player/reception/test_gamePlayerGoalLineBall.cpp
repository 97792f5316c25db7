// A play of the ball at the goal line is due only for a ball on the line in
// the goal mouth (|x| >= 13209, |z| <= 1195), moving on over that line,
// within the player's reach (ball distance below 641).
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class GoalLineBall : public gametest::StartedMatch {};

}  // namespace

TEST_F(GoalLineBall, DueOnlyForABallGoingOverTheLineInTheMouthAndInReach)
{
    // Angle 0 is +x, 0x4000 is -z, 0x8000 is -x.
    struct Case {
        float x, z;
        std::uint16_t dir;
        std::int32_t speed, dist;
        bool due;
    } cases[] = {
        {13209.0f, 0.0f, 0x0000, 3000, 100, true},      // at the +x line, going in
        {-13300.0f, 1195.0f, 0x8000, 3000, 640, true},  // -x line, post edge, reach edge
        {13300.0f, -1195.0f, 0x3F00, 3000, 0, true},    // slanting in
        {13300.0f, 0.0f, 0xC100, 3000, 0, true},        // slanting in the other way
        {13208.0f, 0.0f, 0x0000, 3000, 100, false},     // short of the line
        {13209.0f, 1196.0f, 0x0000, 3000, 100, false},  // wide of the post
        {-13209.0f, -1196.0f, 0x8000, 3000, 100, false},
        {13209.0f, 0.0f, 0x0000, 3000, 641, false},     // out of reach
        {13300.0f, 0.0f, 0x4000, 3000, 100, false},     // along the line
        {13300.0f, 0.0f, 0xC000, 3000, 100, false},
        {13300.0f, 0.0f, 0x8000, 3000, 100, false},     // away from the line
        {-13300.0f, 0.0f, 0x0000, 3000, 100, false},
        {13300.0f, 0.0f, 0x0000, 0, 100, false},        // at rest
        {0.0f, 0.0f, 0x0000, 3000, 10, false},          // midfield
    };
    game::Player* p = s.player(3);
    ASSERT_NE(p, nullptr);
    game::Ball* b = s.ball();
    for (const Case& c : cases) {
        s.ballAt(c.x, c.z);
        b->dir = c.dir;
        b->speed = c.speed;
        p->st.ballDist = c.dist;
        // The kind, direction and mode name the play; the answer is the same.
        EXPECT_EQ(p->evalGoalLineBall(27, p->st.facing, 0, 0, 254, 0) != 0, c.due)
            << c.x << "," << c.z << " dir " << c.dir << " d " << c.dist;
        EXPECT_EQ(p->evalGoalLineBall(23, 0x8000, 3000, 4, 0, 0) != 0, c.due) << c.x << "," << c.z;
    }
}
