// The menu model display: deferred changes, turning, the camera orbit and
// what a slot writes to its figure.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg/mnUtility/mnModelDisp.h"
#include "zq/zqCameraStack.h"

namespace {

// A scene that records what the display writes to each figure.
struct FakeScene : mnModelScene {
    // Descriptions are kept as a history, so tests can look at the latest one, while appearance
    // and rotation keep just the last value. The rotation starts as the quaternion of no turn, and
    // state 3 counts as loaded for allReady.
    struct Model {
        std::vector<mnModelDesc> descriptions;
        std::int32_t appearances = 0;
        std::uint32_t lastAppearance[15] = {};
        float rotation[4] = {0, 0, 0, 1};
        std::int32_t state = 3;
    };
    // Returns true only when the size differs from the last one, and setTargetSize passes that
    // answer on to its caller.
    bool resizeTarget(std::uint32_t w, std::uint32_t h) override
    {
        const bool changed = w != width || h != height;
        width = w;
        height = h;
        return changed;
    }
    gpuTex* target() override { return nullptr; }
    // Hands out the index in models, so slot n of the display writes to models[n]. Growing the
    // vector can move its elements, so no reference into it may be kept across this call.
    std::int32_t appendModel() override
    {
        models.emplace_back();
        return std::int32_t(models.size() - 1);
    }
    std::int32_t modelCount() const override { return std::int32_t(models.size()); }
    void setDescription(std::int32_t m, const mnModelDesc& d) override { models[std::size_t(m)].descriptions.push_back(d); }
    void setAppearance(std::int32_t m, const std::uint32_t (&w)[15]) override
    {
        ++models[std::size_t(m)].appearances;
        for (int i = 0; i < 15; ++i)
            models[std::size_t(m)].lastAppearance[i] = w[i];
    }
    void markDirty(std::int32_t) override {}
    bool dirty(std::int32_t) const override { return false; }
    std::int32_t loadState(std::int32_t m) const override { return models[std::size_t(m)].state; }
    void setRotation(std::int32_t m, const float (&q)[4]) override
    {
        for (int i = 0; i < 4; ++i)
            models[std::size_t(m)].rotation[i] = q[i];
    }
    void startMotion(std::int32_t, std::int32_t, std::int32_t) override {}
    void setFloat(std::int32_t, std::int32_t, float) override {}
    void setInt(std::int32_t, std::int32_t, std::int32_t) override {}
    void setVisible(std::int32_t, bool) override {}
    void setView(const cameraLookAt& c) override { eye = c.position; }

    std::vector<Model> models;
    std::uint32_t width = 0, height = 0;
    zqVec3 eye{0, 0, 0};
};

FakeScene* gScene = nullptr;
std::uint32_t gNow = 1000;

// Leaves the new scene in gScene, the tests' way to reach what the display writes. With several
// displays it points to the scene made last.
mnModelScene* makeScene()
{
    gScene = new FakeScene();
    return gScene;
}

std::uint32_t clockNow() { return gNow; }

// Runs one display against the fake scene and a clock the test moves by hand, so no result depends
// on real time.
class ModelDisp : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        // Factory and clock are set before the display is made, because its constructor already
        // asks for a scene and adds the figure of slot 0.
        mnModelDispSetSceneFactory(&makeScene);
        mnModelDispSetClock(&clockNow);
        disp = new mnModelDisp();
        // The shared model object of a data set does not take part here.
        delete disp->shared;
        // Set to null so that neither an update nor the display's destructor meets the deleted
        // object.
        disp->shared = nullptr;
    }
    void TearDown() override
    {
        delete disp;
        mnModelDispSetSceneFactory(nullptr);
        mnModelDispSetClock(nullptr);
    }
    void frame(std::uint32_t ms)
    {
        gNow += ms;
        disp->update();
    }
    mnModelDisp* disp = nullptr;
};

}  // namespace

TEST_F(ModelDisp, DeferredBrowsingAppliesOnlyTheLastTeamOnce800msLater)
{
    disp->setDeferred(true);
    // Slot 0 may already have been applied when the display was made, so the checks compare with
    // this count and not with 0.
    const std::int32_t before = disp->slots[0].applied;
    // The changes come at 1000, 1300 and 1600 ms, and each starts the wait afresh. The last one
    // falls due after 2400 ms: at 2300 nothing has happened, at 2401 team 7 is applied.
    for (std::int32_t team : {5, 6, 7}) {
        disp->setTeam(team, 0);
        frame(300);  // each change comes before the last one is 800 ms old
    }
    EXPECT_EQ(disp->slots[0].applied, before);
    frame(400);  // 700 ms since the last change
    EXPECT_EQ(disp->slots[0].applied, before);
    frame(101);  // 801 ms
    EXPECT_EQ(disp->slots[0].applied, before + 1);
    ASSERT_FALSE(gScene->models[0].descriptions.empty());
    EXPECT_EQ(gScene->models[0].descriptions.back().team, 7);
    // Once applied, the change is no longer pending: a further 2 seconds do not apply it again.
    frame(2000);
    EXPECT_EQ(disp->slots[0].applied, before + 1);
}

TEST_F(ModelDisp, WithoutDeferralEveryChangeAppliesAtOnceAndTurningItOffAppliesThePending)
{
    const std::int32_t first = disp->slots[0].applied;
    disp->setTeam(3, 0);
    EXPECT_EQ(disp->slots[0].applied, first + 1);
    disp->setDeferred(true);
    disp->setTeam(4, 0);
    // With only slot 0 in use, index 5 does not leave a gap: the new slot gets the next free
    // index, 1, which is returned.
    const std::int32_t second = disp->setTeam(9, 5);  // past the end: a new slot
    EXPECT_EQ(second, 1);
    // The figure itself is added at once even while deferred. Only its description waits, so the
    // new slot's applied count is still 0.
    EXPECT_EQ(gScene->modelCount(), 2);
    EXPECT_EQ(disp->slots[0].applied, first + 1);
    EXPECT_EQ(disp->slots[1].applied, 0);
    disp->setDeferred(false);  // no waiting for the 800 ms
    EXPECT_EQ(disp->slots[0].applied, first + 2);
    EXPECT_EQ(disp->slots[1].applied, 1);
    EXPECT_EQ(gScene->models[1].descriptions.back().team, 9);
}

TEST_F(ModelDisp, ASlotWearsTheFirstPlayerRecordAndATeamOf300KeepsItsTeam)
{
    disp->setTeam(12, 0);
    // Copied, because later setTeam calls append to this vector and could leave a reference
    // dangling.
    const mnModelDesc d = gScene->models[0].descriptions.back();
    EXPECT_EQ(d.team, 12);
    EXPECT_EQ(d.kit, 0);
    EXPECT_EQ(d.name, "PLAYER");
    EXPECT_EQ(d.word, 0);
    // Model set 2: the top byte of appearance word 13 is 10.
    EXPECT_EQ(gScene->models[0].lastAppearance[13] >> 24, 10u);
    const std::int32_t applied = disp->slots[0].applied;
    disp->setTeam(300, 0);
    EXPECT_EQ(disp->slots[0].team, 12);
    EXPECT_EQ(disp->slots[0].applied, applied + 1);  // refreshed all the same
    EXPECT_EQ(gScene->models[0].descriptions.back().team, 12);
    // The new set takes effect with the next setTeam, which then gives the same team another name
    // and another top byte in word 13.
    disp->modelSet = 1;
    disp->setTeam(12, 0);
    EXPECT_EQ(gScene->models[0].descriptions.back().name, "ABCDEFG");
    EXPECT_EQ(gScene->models[0].lastAppearance[13] >> 24, 255u);
}

TEST_F(ModelDisp, TurningAtPlus120DegreesASecondForThreeSecondsComesBackToTheStart)
{
    // A reference, so each check reads the latest rotation. It stays valid because this test adds
    // no second figure.
    const float (&q)[4] = gScene->models[0].rotation;
    disp->frameTime = 0.25f;
    disp->setModelYaw(0, 1);  // 30 degrees
    // A turn by an angle about the y axis is stored as the sine and cosine of half the angle, so
    // 30 degrees gives 15 here.
    EXPECT_NEAR(q[1], std::sin(15.0f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_NEAR(q[3], std::cos(15.0f * 3.14159265f / 180.0f), 1e-5f);
    // Starts at 1 because the call above was the first of the twelve. The sum of 360 degrees wraps
    // to 0, with a small tolerance for rounding.
    for (int i = 1; i < 12; ++i)  // 12 x 0.25 s = 3 s = 360 degrees
        disp->setModelYaw(0, 1);
    EXPECT_NEAR(disp->slots[0].yaw, 0.0f, 1e-4f);
    // The fixed kinds.
    const struct {
        std::int32_t kind;
        float yaw;
    } fixed[] = {{5, -3.14159265f}, {6, -0.55f}, {7, -0.76f}, {0, 0.0f}};
    for (const auto& f : fixed) {
        // These kinds set the yaw directly, in radians, whatever it was before and however long
        // the frame lasts.
        disp->setModelYaw(0, f.kind);
        EXPECT_FLOAT_EQ(disp->slots[0].yaw, f.yaw) << f.kind;
        EXPECT_NEAR(q[1], std::sin(f.yaw / 2.0f), 1e-6f) << f.kind;
    }
}

TEST_F(ModelDisp, TheCameraOrbitsAroundTheLookAtPoint)
{
    disp->frameTime = 0.5f;
    disp->orbitCamera(2);  // +120 degrees a second for half a second
    // The camera angle is kept in degrees, unlike the yaw of a slot, which is in radians.
    EXPECT_FLOAT_EQ(disp->rotY, 60.0f);
    // eye = look-at + (sin 60 x 6, 0, cos 60 x 6) = (5.196, 0.9, 3.0)
    EXPECT_NEAR(gScene->eye.x, 5.196152f, 1e-4f);
    EXPECT_NEAR(gScene->eye.y, 0.9f, 1e-5f);
    EXPECT_NEAR(gScene->eye.z, 3.0f, 1e-4f);
    disp->frameTime = 2.0f;
    disp->orbitCamera(1);  // -240 degrees: 60 - 240 = -180, inside -180..180
    EXPECT_FLOAT_EQ(disp->rotY, -180.0f);
    // From -180 a further -240 gives -420, and adding 360 brings it back into range.
    disp->orbitCamera(1);  // -420 wraps to -60
    EXPECT_FLOAT_EQ(disp->rotY, -60.0f);
    disp->frameTime = 0.25f;
    // A quarter of -60 is -15, so the angle goes to -45 and not straight to 0.
    disp->orbitCamera(0);  // towards 0 by a quarter
    EXPECT_FLOAT_EQ(disp->rotY, -45.0f);
}

TEST_F(ModelDisp, TheTargetIs400By400AndReadyWaitsForEveryFigure)
{
    gpuTex* out = reinterpret_cast<gpuTex*>(1);
    EXPECT_TRUE(disp->setTargetSize(0, &out));
    EXPECT_EQ(gScene->width, 400u);
    EXPECT_EQ(gScene->height, 400u);
    EXPECT_FALSE(disp->setTargetSize(0, &out));
    // Slot 1 does not exist yet, so this adds a second figure, which starts in state 3.
    disp->setTeam(1, 1);
    EXPECT_TRUE(disp->allReady());
    // Only the second figure falls back, while the first stays loaded: one unfinished figure is
    // enough to make allReady false.
    gScene->models[1].state = 2;
    EXPECT_FALSE(disp->allReady());
}

TEST_F(ModelDisp, TwoDisplaysEndingInEitherOrderLeaveTheCameraStackAsItWas)
{
    cameraStack* stack = cameraStackGet();
    ASSERT_NE(stack, nullptr);
    // The fixture's display holds one entry for all displays.
    delete disp;
    // Measured with no display alive, so the size and top entry noted here are what must be back
    // at the end.
    const std::size_t size = stack->size();
    camera* const top = stack->top();
    auto* a = new mnModelDisp();
    const std::size_t withOne = stack->size();
    EXPECT_EQ(withOne, size + 1);
    // The second display shares the entry pushed for the first, so the stack does not grow.
    auto* b = new mnModelDisp();
    EXPECT_EQ(stack->size(), withOne);
    b->frameTime = 0.5f;
    b->orbitCamera(2);  // the stack's camera follows the last change
    EXPECT_NEAR(stack->top()->position.x, 5.196152f, 1e-4f);
    delete a;  // the first one ends first
    // The entry belongs to the displays together: it outlives the one that was made first and goes
    // with the last.
    EXPECT_EQ(stack->size(), withOne);
    delete b;
    EXPECT_EQ(stack->size(), size);
    EXPECT_EQ(stack->top(), top);
    // TearDown deletes disp, so the test puts a new display there and removes its shared object as
    // SetUp does.
    disp = new mnModelDisp();
    delete disp->shared;
    disp->shared = nullptr;
}
