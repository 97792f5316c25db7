// The replay camera: its type cycle, the free-view toggle, the orbit
// placements around a replayed subject, the eye's stadium box and the pad's
// distance limits. Expected places are worked by hand from the orbit rules
// (match units, y negative upwards; the orbit angle of yaw 0 is a quarter
// turn at 3.1415 per half turn, so sin = 0.999999999 and cos = 4.6327e-5).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/replay/gameReplayManager.h"
#include "zq/zqCameraStack.h"

namespace {

// A replayed subject standing still: kind 1 and kind 0 points.
class StillChannel : public game::ReplayChannel {
public:
    StillChannel(zqVec3 one, zqVec3 zero) : one_(one), zero_(zero) {}
    void getPosition(float out[4], std::int32_t which) const override
    {
        const zqVec3& p = which == 1 ? one_ : zero_;
        out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = 1.0f;
    }
    bool releaseStep() override { return true; }
    void createStep() override {}
    void setFrame(const game::ReplayNode*, const game::ReplayNode*, float) override {}
    bool isReady() override { return true; }

private:
    zqVec3 one_, zero_;
};

void expectVec(const zqVec3& p, float x, float y, float z, float tol = 0.02f)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The camera looks straight at the aim point.
void expectAim(const camera& c, const zqVec3& aim)
{
    const zqVec3 d{aim.x - c.position.x, aim.y - c.position.y, aim.z - c.position.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    EXPECT_NEAR(c.direction.x, d.x / len, 1e-4f);
    EXPECT_NEAR(c.direction.y, d.y / len, 1e-4f);
    EXPECT_NEAR(c.direction.z, d.z / len, 1e-4f);
}

class ReplayCameraTest : public ::testing::Test {
protected:
    void TearDown() override { gameCameraView::current->resetAll(); }
    gameCameraReplay cam;
};

}  // namespace

TEST_F(ReplayCameraTest, StartsNeutralWithTheOrbitDefaults)
{
    EXPECT_EQ(cam.type, 30);
    EXPECT_EQ(cam.orbitDistance, 6144.0f);
    EXPECT_FLOAT_EQ(cam.orbitPitch, 0.37699112f);
    EXPECT_EQ(cam.previousSubject, 26);
    EXPECT_EQ(cam.replayFlag, 1);
    EXPECT_NE(cam.goalMouth, nullptr);
    EXPECT_EQ(cam.broadcast.replay, 1);
    EXPECT_EQ(cam.broadcast.followKey, 8);
}

TEST_F(ReplayCameraTest, CycleStepsThroughTheTypesAndScalesTheDistance)
{
    struct Case {
        std::int32_t from, to;
        float scale;
    };
    const Case cases[] = {
        {0, 3, 1.7321106f}, {3, 5, 1.0f}, {5, 0, 1.0f}, {21, 8, 1.0f}, {4, 5, 1.0f},
        {7, 8, 1.0f},       {9, 10, 1.0f}, {22, 22, 1.0f}, {29, 29, 1.0f}, {30, 30, 1.0f},
    };
    for (const Case& c : cases) {
        cam.type = c.from;
        cam.orbitDistance = 1000.0f;
        cam.cycleType();
        EXPECT_EQ(cam.type, c.to) << "from " << c.from;
        EXPECT_FLOAT_EQ(cam.orbitDistance, 1000.0f * c.scale) << "from " << c.from;
    }
}

TEST_F(ReplayCameraTest, CycleIntoTheLevelAndLowOrbitsScalesTheirDistance)
{
    // 1 -> 2 and 2 -> 3 take the next type and its distance scale.
    cam.type = 1;
    cam.orbitDistance = 1000.0f;
    cam.cycleType();  // 1 -> 2
    EXPECT_EQ(cam.type, 2);
    EXPECT_FLOAT_EQ(cam.orbitDistance, 664.98876f);
    cam.cycleType();  // 2 -> 3
    EXPECT_EQ(cam.type, 3);
    EXPECT_FLOAT_EQ(cam.orbitDistance, 664.98876f * 1.7321106f);
}

TEST_F(ReplayCameraTest, FreeViewToggleTradesFrameWidthAndDistance)
{
    // From an orbit: the picture's width at the subject is kept.
    cam.type = 1;
    cam.fov = 0.3831f;
    cam.distance = 2000.0f;
    cam.toggleFreeView();
    EXPECT_EQ(cam.type, 8);
    EXPECT_NEAR(cam.frameWidth, 303.01195f, 1e-3f);
    // From a fixed view: the orbit distance that shows the view's frame.
    gameCameraView::current->setFrameSize(100.0f);
    const float requested = gameCameraView::current->getRequestedFrameSize();
    cam.toggleFreeView();
    EXPECT_EQ(cam.type, 0);
    EXPECT_NEAR(cam.orbitDistance, requested * 6.453527f, 1e-2f);
    // From a scripted type the toggle goes to the first fixed view.
    cam.type = 25;
    cam.toggleFreeView();
    EXPECT_EQ(cam.type, 8);
}

TEST_F(ReplayCameraTest, SetSubjectKeepsThePreviousOne)
{
    StillChannel ball({0, 0, 0}, {0, 0, 0});
    cam.setSubject(5, &ball);
    EXPECT_EQ(cam.subject, 5);
    EXPECT_EQ(cam.previousSubject, 0);  // 26 was overwritten, then took the old subject
    cam.setSubject(7, nullptr);
    EXPECT_EQ(cam.subject, 7);
    EXPECT_EQ(cam.previousSubject, 5);
    EXPECT_EQ(cam.target, nullptr);
}

TEST_F(ReplayCameraTest, LevelOrbitPlacesTheEyeBesideTheSubject)
{
    StillChannel player({900, -300, 400}, {1000, -200, 500});
    cam.setSubject(3, &player);
    cam.type = 1;
    cam.orbitDistance = 2000.0f;
    cam.place();
    expectVec(cam.position, 3000.0f, -268.0f, 500.0927f);
    expectAim(cam, {1000.0f, -200.0f, 500.0f});
    EXPECT_NEAR(cam.fov, 0.3831f, 1e-5f);
    EXPECT_EQ(cam.roll, 0.0f);
    EXPECT_EQ(cam.lastDistance, 2000.0f);
}

TEST_F(ReplayCameraTest, LowOrbitKeepsTheAimHalfAMetreUp)
{
    StillChannel ball({0, 0, 0}, {-500, -50, 100});
    cam.setSubject(0, &ball);
    cam.type = 2;
    cam.orbitDistance = 1000.0f;
    cam.place();
    // Eye at d + 128 from the subject, 84 up; the aim is lifted to -128.
    expectVec(cam.position, -500.0f + 1128.0f, -84.0f, 100.0f + 1128.0f * 4.6327e-5f);
    expectAim(cam, {-500.0f, -128.0f, 100.0f});
    EXPECT_NEAR(cam.fov, 0.5761f, 1e-5f);
}

TEST_F(ReplayCameraTest, RaisedOrbitFollowsTheBallFurtherOut)
{
    StillChannel ball({0, -100, 0}, {0, -100, 0});
    cam.setSubject(0, &ball);
    cam.type = 0;
    cam.orbitDistance = 1000.0f;
    cam.place();
    // For the ball the smoothed distance is d + 640; the eye stands at
    // min(-100 - 100, -100 - 500 + 1300) = -200.
    expectVec(cam.position, 1640.0f, -200.0f, 1640.0f * 4.6327e-5f);
    EXPECT_NEAR(cam.fov, 0.3916f, 1e-5f);
}

TEST_F(ReplayCameraTest, RaisedOrbitAimsBetweenAPlayersPoints)
{
    // Points 200 apart in height: no 640 floor. d = 1250 gives a factor of
    // 0.2 + 750 * 0.8 / 1500 = 0.6 toward the kind-0 point.
    StillChannel player({0, -200, 0}, {100, -400, 50});
    cam.setSubject(4, &player);
    cam.type = 0;
    cam.orbitDistance = 1250.0f;
    cam.place();
    EXPECT_EQ(cam.smoothDistance, 1250.0f);
    expectVec(cam.position, 1250.0f, std::min(-200.0f - 125.0f, -200.0f - 625.0f + 1300.0f), 1250.0f * 4.6327e-5f);
    // The aim (60, -320, 30) lies on the view line.
    expectAim(cam, {60.0f, -320.0f, 30.0f});
    // Close to a player standing level the distance is held at 640.
    StillChannel level({0, -200, 0}, {0, -250, 0});
    cam.setSubject(4, &level);
    cam.orbitDistance = 500.0f;
    cam.place();
    EXPECT_EQ(cam.smoothDistance, 640.0f);
}

TEST_F(ReplayCameraTest, TopDownViewOfABallBeyondTheGoalLineStaysInTheStadium)
{
    // k = 3 at distance 0: the aim x stays at 13465 and its y is lifted to
    // -128; the eye 128 beyond the ball at x 20128, y -3072, is brought back
    // along the line from (13465, -1408, 0) to the wall x = 14105:
    // t = 640 / 6663, y = -1408 - 1664 t.
    StillChannel ball({20000, -100, 0}, {20000, -100, 0});
    cam.setSubject(0, &ball);
    cam.type = 3;
    cam.orbitDistance = 0.0f;
    cam.place();
    expectVec(cam.position, 14105.0f, -1567.8321f, 0.0006f, 0.05f);
    EXPECT_NEAR(cam.fov, 0.3326f, 1e-5f);
}

TEST_F(ReplayCameraTest, NoTargetLeavesTheOrbitUnplaced)
{
    cam.type = 1;
    cam.position = {1, 2, 3};
    cam.place();
    expectVec(cam.position, 1, 2, 3, 0.0f);
}

TEST(ReplayCameraClamp, AimBeyondThePitchEndShiftsBothPointsBack)
{
    zqVec3 aim{14500.0f, -200.0f, -9500.0f};
    zqVec3 eye{14600.0f, -300.0f, -9000.0f};
    gameCameraClampEye(&aim, &eye);
    // Inner box 13849 x 9113: both shift by (-651, 387).
    expectVec(aim, 13849.0f, -200.0f, -9113.0f, 1e-3f);
    expectVec(eye, 13949.0f, -300.0f, -8613.0f, 1e-3f);
}

TEST(ReplayCameraClamp, HighEyeMeetsANarrowerBox)
{
    // 6000 up: both limits shrink by 2000 * 0.37236363 = 744.727.
    zqVec3 aim{0.0f, -500.0f, 0.0f};
    zqVec3 eye{0.0f, -6000.0f, 10000.0f};
    gameCameraClampEye(&aim, &eye);
    const float lz = 9369.0f - 744.72726f;
    const float t = lz / 10000.0f;
    expectVec(eye, 0.0f, -1780.0f + (-6000.0f + 1780.0f) * t, lz, 0.05f);
    // An eye inside the box is left alone.
    zqVec3 a2{0, -200, 0}, e2{1000, -500, 1000};
    gameCameraClampEye(&a2, &e2);
    expectVec(e2, 1000, -500, 1000, 0.0f);
}

TEST(ReplayCameraPad, DistanceLimitsByType)
{
    struct Case {
        std::int32_t type;
        bool withSubject;
        float low, high;
    };
    const Case cases[] = {
        {0, false, 496.64f, 11008.0f}, {1, false, 1167.36f, 11008.0f}, {1, true, 1185.28f, 11008.0f},
        {2, false, 655.36f, 2362.88f}, {2, true, 640.0f, 2362.88f},    {3, true, 0.0f, 31488.0f},
        {4, false, 512.0f, 11008.0f},  {5, false, 153.6f, 5120.0f},    {30, true, 153.6f, 5120.0f},
    };
    for (const Case& c : cases) {
        float lo = -1.0f, hi = -1.0f;
        gameCameraReplayDistanceLimits(c.type, c.withSubject, &lo, &hi);
        EXPECT_FLOAT_EQ(lo, c.low) << c.type;
        EXPECT_FLOAT_EQ(hi, c.high) << c.type;
    }
}

TEST(ReplayCameraPad, NoPadDoesNothing)
{
    gameCameraReplay cam;
    cam.type = 0;
    EXPECT_FALSE(cam.handlePad(nullptr));
    EXPECT_EQ(cam.type, 0);
}

TEST(ReplayCameraActor, StaysOnTheCameraStackWhileItLives)
{
    cameraStack* stack = cameraStackGet();
    ASSERT_NE(stack, nullptr);
    const std::size_t before = stack->size();
    // A match's view as the match sets it up: a loaded record keeps its
    // lengths and field of view in range, so an untouched zero view would not
    // come back byte for byte.
    gameCameraView::current->resetAll();
    gameCameraView::current->setFrameSize(321.0f);
    std::vector<std::uint8_t> viewBefore(gameCameraViewBlock::kRawSize), viewAfter(gameCameraViewBlock::kRawSize);
    gameCameraViewHolder()->save(viewBefore.data());
    auto* actor = new game::ReplayCamera();
    ASSERT_NE(actor->view, nullptr);
    EXPECT_TRUE(stack->holds(actor->view));
    EXPECT_EQ(stack->top(), actor->view);
    // The kinds' set-up angle and distance reach the camera with the type.
    actor->angle = 0x4000;
    actor->distance = 5376.0f;
    actor->type = 8;
    actor->setType(8);
    EXPECT_EQ(actor->view->type, 8);
    EXPECT_EQ(actor->view->yaw, 0x4000);
    EXPECT_EQ(actor->view->orbitDistance, 5376.0f);
    EXPECT_TRUE(actor->canEnd());
    EXPECT_FALSE(stack->holds(actor->view));
    EXPECT_EQ(stack->size(), before);
    // The match camera's view record is given back as the replay found it.
    gameCameraViewHolder()->save(viewAfter.data());
    EXPECT_EQ(viewAfter, viewBefore);
    delete actor;
    gameCameraView::current->resetAll();
}
