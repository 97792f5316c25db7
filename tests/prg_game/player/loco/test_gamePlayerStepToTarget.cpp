// The step toward the move target: a running player heads for his posted
// point while it lies within the window ahead of his movement, and keeps
// his present direction when the point lies behind him instead of
// swinging round on the spot.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class StepToTarget : public anmtest::CatalogueArchives {};

void frame(game::Player& p)
{
    p.anime->syncAndStep();
    p.integrateMotion();
    p.tickTimers();
}

struct Leg {
    float along;   // distance covered along the first movement direction
    float across;  // distance covered toward the target's side
    float left;    // distance still to the target
    std::uint16_t moveDir, turnTarget;
};

// Half a second of the step from a jog along angle 0, with the target 20 m
// away at `off` from the movement direction.
Leg runToward(std::uint16_t off)
{
    game::Player p(0, 3, nullptr);
    p.st.role = 4;
    p.st.active = 1;
    p.createAnime(nullptr);
    p.anime->startMotionAt(24, 0.0f, false, 0.0f, 0);
    p.st.facing = p.st.moveDir = p.st.heldFacing = 0;
    p.st.speed = p.st.motionSpeed = 4096;
    p.st.speedPenalty = 0;
    p.st.topSpeed = 6400;
    p.st.targetX = gameAngleXf(off, 5120.0f);
    p.st.targetZ = gameAngleZf(off, 5120.0f);
    for (int i = 0; i < 30; ++i) {
        p.moveStepB();
        frame(p);
    }
    const float ux = gameAngleXf(0, 1.0f), uz = gameAngleZf(0, 1.0f);
    // The unit across the first direction, on the target's side.
    const float sx = gameAngleXf(0x4000, 1.0f), sz = gameAngleZf(0x4000, 1.0f);
    const float dx = p.st.targetX - p.st.pos[0], dz = p.st.targetZ - p.st.pos[2];
    return {p.st.pos[0] * ux + p.st.pos[2] * uz, p.st.pos[0] * sx + p.st.pos[2] * sz, std::sqrt(dx * dx + dz * dz), p.st.moveDir, p.st.targetFacing};
}

TEST_F(StepToTarget, HeadsForThePointInsideTheWindowAndHoldsHisLineOutsideIt)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());

    // Straight ahead: he runs on; at least 2 m of the 20 m in half a second
    // (a jog of 4096 covers 16 units a frame, 480 in 30 frames).
    const Leg ahead = runToward(0);
    EXPECT_GT(ahead.along, 384.0f);
    EXPECT_LT(ahead.left, 5120.0f - 384.0f);

    // 64/256 of a turn to the side (inside 95/256): the step turns him
    // toward the point (his running turn aims square to the side).
    const Leg side = runToward(64 * 256);
    EXPECT_EQ(side.turnTarget, 0x4000);

    // 120/256 of a turn off (behind him, outside the window): he keeps
    // running along his line instead of swinging round toward the point.
    const Leg behind = runToward(120 * 256);
    EXPECT_EQ(behind.moveDir, 0);
    EXPECT_GT(behind.along, 256.0f);
    EXPECT_NEAR(behind.across, 0.0f, 1.0f);
}

}  // namespace
