// The body direction with which a kicker meets the ball (the angle to the
// ball's path point at the asked frame), and the play speed of a timed
// start (the frames left to the key frame over the updates given).
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class KickFacing : public gametest::StartedMatch {};

TEST_F(KickFacing, TheBodyFacesTheBallsPointAtTheAskedFrame)
{
    // The player at (1000, 500) facing 0x1234. Angle 0 looks along +x,
    // 0x4000 along -z, 0x8000 along -x, 0xC000 along +z. Only path frame
    // 10 (or 223 for a frame count past the path) holds the point asked;
    // every other frame lies far off at (-9000, -9000).
    game::Player* p = s.at(5, 1000.0f, 500.0f);
    p->st.facing = 0x1234;
    game::Ball* b = s.ball();
    struct Row {
        const char* what;
        std::int32_t frames, index;
        float x, z;
        std::uint16_t want;
    };
    const Row rows[] = {
        {"ahead along +x", 10, 10, 3000.0f, 500.0f, 0x0000},
        {"along -z", 10, 10, 1000.0f, -1500.0f, 0x4000},
        {"behind him", 10, 10, -1000.0f, 500.0f, 0x8000},
        {"along +z", 10, 10, 1000.0f, 2500.0f, 0xC000},
        {"diagonally, +x and -z", 10, 10, 2000.0f, -500.0f, 0x2000},
        {"past the path: its last frame", 300, 223, 1000.0f, 2500.0f, 0xC000},
        {"on the ball already: his facing", 10, 10, 1010.0f, 505.0f, 0x1234},
    };
    for (const Row& r : rows) {
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = -9000.0f;
            b->pathZ[i] = -9000.0f;
        }
        b->pathX[r.index] = r.x;
        b->pathZ[r.index] = r.z;
        const std::uint16_t got = p->trajectoryFrameSearch(0x7777, r.frames);
        // Within 1/65536 turn of rounding of the angle helper.
        EXPECT_LE(static_cast<std::uint16_t>(got - r.want + 1), 2) << r.what << ": " << std::hex << got;
    }
}

TEST_F(KickFacing, ATimedStartBringsTheKeyFrameOntoTheLastUpdate)
{
    // Motion 262 of the test catalogue has its key frame at 20. Started at
    // frame 4 and timed over 8 updates: 16 frames in 8, a step of 2. At
    // frame 12 over 16 updates: 0.5. At or past the key frame the motion
    // plays on at the normal pace (the frame factor, 1 at 60 frames a
    // second) instead of stopping or running backwards.
    game::Player* p = s.at(5, 0.0f, 0.0f);
    ASSERT_EQ(plMotionKeyFrameOf(262), 20);
    struct Row {
        float start;
        std::int32_t n;
        float want;
    };
    // A contact due now (no updates) comes on the next one: at frame 4 a
    // step of 16; past the key frame the normal pace.
    const Row rows[] = {{4.0f, 8, 2.0f}, {12.0f, 16, 0.5f}, {20.0f, 4, 1.0f}, {24.0f, 4, 1.0f},
                        {4.0f, 0, 16.0f}, {24.0f, 0, 1.0f}};
    for (const Row& r : rows) {
        p->anime->startMotionAt(262, r.start, false, 0.0f, 0);
        EXPECT_FLOAT_EQ(p->motionProgress(r.n), r.want) << r.start << " over " << r.n;
    }
}

TEST_F(KickFacing, ATimedKickTurnsTheBodyOntoItsTargetByTheKeyFrame)
{
    // Motion 262 (key frame 20) started at frame 0 and timed over 20
    // updates toward a target 0x2000 away: the body turns the short way,
    // 0x2000 / 20 = 409 a step, and faces the target at the key frame.
    // Whatever direction an earlier action left to turn toward (here the
    // opposite of the target) plays no part.
    game::Player* p = s.at(5, 0.0f, 0.0f);
    ASSERT_EQ(plMotionKeyFrameOf(262), 20);
    struct Row {
        const char* what;
        std::uint16_t facing, target;
        std::int32_t foot;
    };
    const Row rows[] = {
        {"anticlockwise, right foot", 0x1000, 0x3000, 0},
        {"clockwise, left foot", 0x1000, 0xF000, 1},
        {"clockwise across angle 0x8000", 0x9000, 0x7000, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        p->st.speed = 0;
        p->st.facing = p->st.moveDir = r.facing;
        p->st.wantDir = static_cast<std::uint16_t>(r.target + 0x8000);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        plshot::startKickMotion(*p, 262, 0, r.foot, 20, r.target, 3.0f);
        EXPECT_EQ(p->st.turnRate, 409);
        std::int32_t left = plAngleDiff(p->st.facing, r.target);
        for (int step = 0; step < 20; ++step) {
            p->stepMotion();
            const std::int32_t now = plAngleDiff(p->st.facing, r.target);
            EXPECT_LT(now, left) << "step " << step;
            left = now;
        }
        // 20 steps of 409 leave 0x2000 - 8180 = 12 to go.
        EXPECT_LE(left, 12) << std::hex << p->st.facing;
    }
}

}  // namespace
