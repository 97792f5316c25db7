/*
 * Drives a scripted camera through an animation, a blend and an attachment, and checks the steered
 * camera, the smoothed eye and the camera stack's view. The camera stack, the scene update hook
 * and the refresh value are shared by the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "zq/zqCameraStack.h"
#include "zq/zqSceneCamera.h"

namespace {

// A path whose x equals the sample time, so a position read back tells which time was sampled.
// Channels other than 1 have no sample.
struct straightAnim : cameraAnimData {
    std::uint32_t frameCount() const override { return frames; }
    std::uint32_t flags() const override { return 0; }
    float frameRate() const override { return 30.0f; }
    bool sample(std::uint32_t channel, float time, cameraAnimSample* out) const override
    {
        if (channel != 1)
            return false;
        out->kind = 1;
        out->value[0] = time;
        out->value[1] = 1.0f;
        out->value[2] = 10.0f;
        return true;
    }
    std::uint32_t frames = 41;  // length 40
};

struct fixedAttachment : scriptWorkAttachment {
    zqVec4 attachmentPosition(std::int32_t index) override
    {
        lastIndex = index;
        return {5.0f, 0.0f, -2.0f, 1.0f};
    }
    std::int32_t lastIndex = -1;
};

int g_sceneUpdates = 0;

class SceneCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        cameraStackDestroy();
        g_sceneUpdates = 0;
        scriptWorkCameraSceneUpdate = [] { ++g_sceneUpdates; };
        scriptWorkCamera::sceneRefresh = 0;
    }
    void TearDown() override
    {
        // The hook is cleared so that nothing outside this fixture goes on counting.
        scriptWorkCameraSceneUpdate = nullptr;
        cameraStackDestroy();
    }
};

}  // namespace

TEST_F(SceneCamera, AnimationRunsUntilTwiceItsLength)
{
    camera steered;
    steered.setDistance(3.0f);
    scriptWorkCamera work(&steered);
    EXPECT_EQ(work.distance, 3.0f);
    EXPECT_EQ(work.animated.length, 0.0f);
    EXPECT_FALSE(work.update(0.0f));  // nothing to play

    straightAnim data;
    work.setAnimation(&data);
    EXPECT_EQ(work.animated.length, 40.0f);
    EXPECT_TRUE(work.update(0.0f));
    EXPECT_TRUE(work.update(79.0f));
    // The animation plays at half the given time: 79 gives 39.5. Its length of 40 is therefore
    // reached at 80, where update starts to answer false.
    EXPECT_FLOAT_EQ(steered.position.x, 39.5f);
    EXPECT_EQ(steered.distance, 3.0f);
    EXPECT_FALSE(work.update(80.0f));
    EXPECT_FALSE(work.update(200.0f));  // held at the end
    EXPECT_FLOAT_EQ(steered.position.x, 40.0f);
    // The smoothed eye moves halfway each update.
    EXPECT_GT(work.eye.x, 30.0f);
    // Going halfway from 0 at each step, x runs 0, 19.75, 29.875, 34.9375 over the four animated
    // updates.
    EXPECT_LT(work.eye.x, 40.0f);
    EXPECT_GT(work.eye.w, 0.9f);
    // Five includes the first update, which had nothing to play.
    EXPECT_EQ(g_sceneUpdates, 5);
    EXPECT_EQ(scriptWorkCamera::sceneRefresh, 1);
}

TEST_F(SceneCamera, BlendToAndAttachment)
{
    camera steered;
    cameraStackGet()->push(0, &steered);
    scriptWorkCamera work(&steered);
    // Factor 1 goes all the way to the given eye, target and roll in one call.
    work.blendTo({0.0f, 2.0f, 10.0f, 1.0f}, {0.0f, 2.0f, 0.0f, 1.0f}, 0.3f, 1.0f);
    EXPECT_FLOAT_EQ(steered.position.y, 2.0f);
    EXPECT_FLOAT_EQ(steered.position.z, 10.0f);
    const zqVec3 t = steered.getTarget();
    EXPECT_NEAR(t.z, 0.0f, 1e-4f);
    EXPECT_NEAR(t.y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(work.roll, 0.3f);
    // The stack's view follows at once.
    EXPECT_FLOAT_EQ(cameraStackGet()->view().eye.z, 10.0f);
    // Taken as a base, since the calls so far have already added to it.
    const std::int32_t updates = cameraStackGet()->updatesThisFrame;

    // Factor 0: nothing moves, but the camera is applied again.
    work.blendTo({50.0f, 50.0f, 50.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(work.eye.x, 0.0f);
    EXPECT_FLOAT_EQ(steered.position.z, 10.0f);
    EXPECT_EQ(cameraStackGet()->updatesThisFrame, updates + 1);
    EXPECT_EQ(g_sceneUpdates, 2);

    fixedAttachment a;
    work.setAttachment(&a, 7);
    work.apply();
    EXPECT_EQ(a.lastIndex, 7);
    EXPECT_FLOAT_EQ(steered.position.x, 5.0f);
    // The attachment's position is added to the eye: x is 0 + 5 and z is 10 - 2.
    EXPECT_FLOAT_EQ(steered.position.z, 8.0f);
    // steered is a local and ends before TearDown runs, so it has to leave the stack here.
    cameraStackGet()->pop();
}
