// The walking gait on the generated motion catalogue: a player told to walk
// to a point walks there, stops and comes round to the facing asked for, at
// 60 and at 30 frames a second; the gait's states and thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class Walking : public anmtest::CatalogueArchives {
protected:
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};

// One frame of the channel, the movement and the countdowns.
void frame(game::Player& p)
{
    p.anime->syncAndStep();
    p.integrateMotion();
    p.tickTimers();
}

struct WalkResult {
    int frames = -1;
    float dist = 0.0f;
    std::uint16_t facing = 0;
    bool finite = true;
};

// Walks the player toward (x, z); once within the radius he stops and
// turns to face `want`. Answers when he stands facing it.
WalkResult walkThenFace(game::Player& p, float x, float z, std::int32_t radius, std::uint16_t want, int budget)
{
    WalkResult r;
    bool arrived = false;
    for (int i = 0; i < budget; ++i) {
        if (!std::isfinite(p.st.pos[0]) || !std::isfinite(p.st.pos[2]))
            r.finite = false;
        if (!arrived && p.distToPointInt(x, z) <= radius)
            arrived = true;
        if (!arrived) {
            p.walkToward(p.angleToPoint(x, z));
        } else {
            p.st.wantDir = want;
            if (p.stopAndFace(1) == 1 && (p.st.facing == want || p.startTurn(want) == 0) && p.st.facing == want &&
                p.st.speed == 0) {
                r.frames = i;
                break;
            }
        }
        frame(p);
    }
    r.dist = std::sqrt(p.distSqToPointF(x, z));
    r.facing = p.st.facing;
    return r;
}

TEST_F(Walking, WalksToAPointStopsAndFacesAtSixtyAndThirty)
{
    for (std::uint8_t fps : {60, 30}) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::gameMatch()->clock.setRate(fps);
        for (std::uint16_t want : {std::uint16_t(0), std::uint16_t(20000), std::uint16_t(50000)}) {
            game::Player p(0, 3, nullptr);
            p.st.role = 4;
            p.st.active = 1;
            play(p, 447, 0);
            const float tx = 1500.0f, tz = 300.0f;
            // Facing about the way to go: the walk starts without a turn.
            p.st.facing = p.st.moveDir = static_cast<std::uint16_t>(p.angleToPoint(tx, tz) + 3000);
            // Play is on, so he walks with the walk of open play at the
            // walking speed 1664 (6.5 units a frame), whose brake carries
            // him a few centimetres: the stop starts a metre out.
            const std::int32_t lead = 256;
            const WalkResult r = walkThenFace(p, tx, tz, lead, want, 60 * fps);
            EXPECT_TRUE(r.finite);
            EXPECT_GE(r.frames, 0) << int(fps) << " fps, facing " << want << ": never came to rest facing it";
            // A straight brake carries further than a stop that turns.
            EXPECT_LE(r.dist, 320.0f) << int(fps) << " fps";
            EXPECT_EQ(r.facing, want) << int(fps) << " fps";
            EXPECT_EQ(p.st.speed, 0);
        }
    }
}

TEST_F(Walking, GaitStartsTheWalkAndHandsSharpTurnsToTheStop)
{
    game::Player p(0, 3, nullptr);
    play(p, 447, 0);
    p.st.facing = p.st.moveDir = 0;
    p.st.speed = 0;
    // A small change of direction from standing: the walk motion (the
    // one of open play here).
    p.walkToward(4000);
    EXPECT_EQ(plMotionId(p.anime), 1065);
    EXPECT_EQ(p.st.gaitState, 144);
    EXPECT_EQ(p.st.motionSpeed, 3072);
    EXPECT_GE(p.st.waitTimer, 60) << "at least a second before looking round";
    EXPECT_LT(p.st.waitTimer, 240);
    // Walking, a change of more than 18432 stops through the running
    // controller rather than turning on the walk.
    p.st.speed = 900;
    p.walkToward(20000);
    EXPECT_EQ(p.st.gaitState, 129);
    // The stop finishes in a stand and clears the state.
    for (int i = 0; i < 200 && p.st.gaitState != 0; ++i) {
        p.walkToward(20000);
        p.anime->syncAndStep();
        p.tickTimers();
    }
    EXPECT_EQ(p.st.gaitState, 0);
    EXPECT_EQ(p.st.speed, 0);
}

TEST_F(Walking, SlowingNeverBelowItsFloor)
{
    game::Player p(0, 3, nullptr);
    play(p, 861, 0);
    p.st.gaitState = 133;
    p.st.speed = 3000;
    p.walkToward(0);
    EXPECT_EQ(p.st.speed, 2910) << "3 % a frame";
    p.st.speed = 1800;
    p.walkToward(0);
    EXPECT_EQ(p.st.speed, 1792);
}

TEST_F(Walking, WalkTurnStepEndsAtTheTarget)
{
    game::Player p(0, 3, nullptr);
    play(p, 1058, 0);
    p.st.gaitState = 130;
    p.st.facing = 0;
    p.st.targetFacing = 300;
    p.walkTurnStep(300);
    EXPECT_EQ(p.st.facing, 165);
    EXPECT_EQ(p.st.moveDir, 165);
    EXPECT_EQ(p.st.gaitState, 130);
    p.walkTurnStep(300);
    EXPECT_EQ(p.st.facing, 300);
    EXPECT_EQ(p.st.gaitState, 128);
    // The wanted way swinging to the other side of the facing ends the turn.
    p.st.gaitState = 130;
    p.st.facing = 0;
    p.st.targetFacing = 1000;
    p.walkTurnStep(static_cast<std::uint16_t>(65536 - 1000));
    EXPECT_EQ(p.st.gaitState, 128);
    EXPECT_EQ(p.st.targetFacing, 65536 - 1000);
}

// The slow step toward a point close by, from a stand and already facing
// it: he sets off and comes up to the point. (A keeper holding his wait
// point 1.4 m short of a still ball of his took this step every frame and
// stood there for the rest of the half, turning on the spot.)
TEST_F(Walking, SlowStepFromAStandWalksToThePoint)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    for (std::uint16_t facing : {std::uint16_t(0), std::uint16_t(5000)}) {
        game::Player p(0, 3, nullptr);
        p.st.role = 4;
        p.st.active = 1;
        play(p, 447, 0);
        p.st.pos[0] = p.st.pos[2] = 0.0f;
        p.st.facing = p.st.moveDir = facing;
        p.st.speed = 0;
        p.st.gaitState = 0;
        const float x = 360.0f, z = 0.0f;
        float nearest = std::sqrt(p.distSqToPointF(x, z));
        for (int i = 0; i < 120; ++i) {
            p.moveStepG(p.angleToPoint(x, z));
            frame(p);
            nearest = std::min(nearest, std::sqrt(p.distSqToPointF(x, z)));
        }
        EXPECT_LT(nearest, 96.0f) << "facing " << facing << ": still " << nearest << " short in motion "
                                  << plMotionId(p.anime);
    }
}

TEST_F(Walking, WalkWithMotionJogsAndTurnsOnTheRun)
{
    game::Player p(0, 3, nullptr);
    play(p, 1058, 0);
    p.st.facing = p.st.moveDir = 0;
    p.st.speed = 3000;
    p.st.gaitState = 0;
    // Nearly the way he faces and above 2688: the given jog motion.
    p.walkWithMotion(1000, 1332);
    EXPECT_EQ(plMotionId(p.anime), 1332);
    EXPECT_EQ(p.st.gaitState, 135);
    // Jogging, a change of 3072 or more above 3328 turns on the run.
    p.st.speed = 4000;
    p.walkWithMotion(8000, 1332);
    EXPECT_EQ(plMotionId(p.anime), 852);
    EXPECT_EQ(p.st.gaitState, 137);
    EXPECT_EQ(p.st.targetFacing, 8000);
    EXPECT_EQ(p.anime->f.mirror, 0) << "turning the increasing way";
    // The turn goes 320 a frame and holds its motion for a while.
    const std::uint16_t before = p.st.facing;
    p.walkWithMotion(8000, 1332);
    EXPECT_EQ(p.st.facing, static_cast<std::uint16_t>(before + 320));
    EXPECT_EQ(p.st.moveDir, p.st.facing);
    EXPECT_EQ(p.st.gaitState, 137);
}

TEST_F(Walking, WalkingAwayFromTheFaceDirectionTurnsBackward)
{
    game::Player p(0, 3, nullptr);
    play(p, 1058, 0);
    p.st.facing = p.st.moveDir = 0;
    p.st.speed = 500;
    p.st.gaitState = 128;
    // Walk toward 0 while facing the other way: a backward turn.
    p.walkFacing(0, 32768);
    EXPECT_EQ(p.st.gaitState, 22);
    EXPECT_EQ(p.st.targetFacing, static_cast<std::uint16_t>(p.st.moveDir + 32768));
    EXPECT_EQ(p.st.motionSpeed, 1664);
    // From a stand with the face direction nearly the walk's: the walk.
    play(p, 447, 0);
    p.st.speed = 0;
    p.st.gaitState = 0;
    p.walkFacing(1000, 1000);
    EXPECT_EQ(plMotionId(p.anime), 1058);
    EXPECT_EQ(p.st.gaitState, 128);
}

}  // namespace
