/*
 * Checks the cameras, the view matrices and visibility tests built from them, and the process-wide
 * camera stack that picks the camera for a frame. The first tests drive lone objects through their
 * setters and compare cached angles, matrices and tables with hand-worked numbers. The stack tests
 * follow the whole path: a camera is pushed, cameraUpdateView updates it and converts it into the
 * stack's view, and the result is read from there. The global camera, the stack and the matrices
 * of zqGpuTransforms outlive a single test, so tests that alter the world matrix put it back to
 * identity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "zq/zqCamera.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuTransform.h"

namespace {

constexpr float kPi = 3.14159265f;

// Stands in for a pushed camera and counts the calls it gets, so a test can tell which camera the
// stack updated in a frame and whether leaving the stack went through deactivate.
struct countingCamera : camera {
    void activate() override { ++activations; }
    void deactivate() override { ++deactivations; }
    void update() override { ++updates; }
    int activations = 0;
    int deactivations = 0;
    int updates = 0;
};

// Animation source whose answers reveal the time that was asked for: channel 1 puts the sample
// time into x, and channel 2 gives a constant angle in degrees. Other channels return false and
// leave the output untouched.
struct fakeAnim : cameraAnimData {
    std::uint32_t frameCount() const override { return frames; }
    // Bit 0 makes cameraAnim take frameRate() from the data; with it clear the camera uses
    // cameraAnimDefaultRate.
    std::uint32_t flags() const override { return ownRate ? 1u : 0u; }
    float frameRate() const override { return 60.0f; }
    bool sample(std::uint32_t channel, float time, cameraAnimSample* out) const override
    {
        lastTime = time;
        if (channel == 1) {
            out->kind = 1;
            out->value[0] = time;
            out->value[1] = 2.0f;
            out->value[2] = 3.0f;
            return true;
        }
        if (channel == 2) {
            out->kind = 2;
            // This is in degrees while camera::fov is in radians, so an evaluated camera must show
            // kPi / 2.
            out->value[0] = 90.0f;
            return true;
        }
        return false;
    }
    // Frames are numbered from 0, so 101 frames span a length of 100.
    std::uint32_t frames = 101;
    bool ownRate = false;
    mutable float lastTime = -1.0f;
};

// Multiplies a row vector by the matrix, v * M, which is why translation sits in the fourth row.
// The result is not divided by w; callers that want device depth divide z by w themselves.
zqVec4 mul(const zqVec4& v, const zqMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

// Eye at the origin looking down -z, 90 degrees, square, near 1, far 100.
void frustum(cameraView& v)
{
    // The point looked at comes first and the eye second. With the two swapped the view would face
    // +z, and the visible cases at z -10 would lie behind it.
    v.setEyeTargetUp({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // Half of 90 degrees is 45, so the sides lie at |x| = -z and |y| = -z. At z -10 the view
    // reaches from -10 to 10, which the expected results below rely on.
    v.setPerspective(kPi / 2.0f, 1.0f, 0.0f, 0.0f);
    v.setNear(1.0f);
    v.setFar(100.0f);
}

// Gives each stack test a new stack and an identity world matrix. Both are shared by the whole
// process, so they are cleared before the test as well as after it; otherwise a camera or matrix
// left by another test would change the results.
class cameraStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cameraStackDestroy();
        zqMatrixIdentity(&zqGpuTransforms().world);
    }
    void TearDown() override
    {
        cameraStackDestroy();
        zqMatrixIdentity(&zqGpuTransforms().world);
    }
};

}  // namespace

TEST(camera, SettersAndCaches)
{
    camera c;
    EXPECT_FLOAT_EQ(c.nearDistance, 0.977f);
    EXPECT_FLOAT_EQ(c.farDistance, 312.5f);
    EXPECT_FLOAT_EQ(c.distance, std::sqrt(39.0f * 39.0f + 19.53f * 19.53f));

    // Fills the yaw cache first, so the flags compared below contain a cached bit that a needless
    // recalculation would disturb.
    c.getYaw();
    const zqVec3 dir = c.direction;
    const std::uint32_t flags = c.flags;
    // Looking at its own position gives no direction to normalise. The distance becomes 0, while
    // the old direction and the cached angles stay valid.
    c.lookAt(c.position);
    EXPECT_EQ(c.distance, 0.0f);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.direction.y, dir.y);

    // Looking straight down is a positive pitch of a quarter turn. The direction then has no
    // horizontal part to take a yaw from, so yaw is 0.
    c.setDirection({0.0f, -1.0f, 0.0f});
    EXPECT_FLOAT_EQ(c.getPitch(), kPi / 2.0f);
    EXPECT_EQ(c.pitchCos, 0.0f);
    EXPECT_EQ(c.getYaw(), 0.0f);

    // A field of view is held between 0.1 and 165 degrees, in radians. A negative value bypasses
    // that range because it marks an orthographic camera, for which focalLength also answers -1.
    c.setFov(3.0f);
    EXPECT_EQ(c.fov, 2.8797932f);
    c.setFov(0.0f);
    EXPECT_EQ(c.fov, 0.0017453292f);
    c.setFov(-1.0f);  // orthographic
    EXPECT_EQ(c.fov, -1.0f);
    EXPECT_EQ(c.focalLength(480.0f), -1.0f);
    // Near and far stop at 0.001 rather than 0, whereas the distance to the target may be exactly
    // 0.
    c.setNearDistance(0.0f);
    EXPECT_EQ(c.nearDistance, 0.001f);
    c.setFarDistance(-3.0f);
    EXPECT_EQ(c.farDistance, 0.001f);
    c.setDistance(-1.0f);
    EXPECT_EQ(c.distance, 0.0f);

    // Angles wrap into one turn around zero: 4.0 is more than pi, so it becomes 4.0 - 6.2832 =
    // -2.2832. Setting both angles leaves exactly the two cached bits set, so neither needs
    // deriving from the direction again.
    c.setAngles(4.0f, 0.0f);
    EXPECT_NEAR(c.pitch, 4.0f - 2.0f * kPi, 1e-5f);
    EXPECT_EQ(c.flags, camera::kPitchCached | camera::kYawCached);

    c.setRoll(2.0f * kPi + 0.5f);
    EXPECT_NEAR(c.roll, 0.5f, 1e-5f);

    // The focal length is kept only as an angle: 800 over a height of 480 gives 2 * atan(240 /
    // 800), about 0.583 radians. Reading it back with the same height must return the 800.
    c.setFocalLength(800.0f, 480.0f);
    EXPECT_NEAR(c.focalLength(480.0f), 800.0f, 0.05f);
}

TEST(camera, WorldMatrixRoundTrip)
{
    camera c;
    c.setPosition({1.0f, 2.0f, 3.0f});
    c.setAngles(0.3f, -1.2f);
    c.setRoll(0.4f);
    const zqMatrix m = c.getWorldMatrix();
    // The forward row is the direction, the fourth row the position.
    EXPECT_NEAR(m.m[2][0], c.direction.x, 1e-6f);
    EXPECT_NEAR(m.m[2][1], c.direction.y, 1e-6f);
    EXPECT_NEAR(m.m[2][2], c.direction.z, 1e-6f);
    EXPECT_EQ(m.m[3][0], 1.0f);
    EXPECT_EQ(m.m[3][2], 3.0f);

    camera d;
    d.setWorldMatrix(m, true);
    EXPECT_EQ(d.position.y, 2.0f);
    EXPECT_NEAR(d.getPitch(), 0.3f, 1e-5f);
    EXPECT_NEAR(d.getYaw(), -1.2f, 1e-5f);
    EXPECT_NEAR(d.roll, 0.4f, 1e-5f);

    // Upside down: the roll lands past a quarter turn.
    c.setRoll(2.5f);
    // A roll of 2.5 has the same sine as pi - 2.5, about 0.64. Recovering it therefore needs the
    // sign of the cosine too, not an arc sine alone.
    d.setWorldMatrix(c.getWorldMatrix(), false);
    EXPECT_NEAR(d.roll, 2.5f, 1e-4f);

    // Straight down: yaw from the right row, no roll.
    camera e;
    e.setAngles(kPi / 2.0f, 0.7f);
    e.setRoll(0.0f);
    // Looking straight down, yaw and roll turn about the same axis and cannot be told apart. The
    // whole turn of 0.7 is given to yaw and roll is set to 0.
    d.setWorldMatrix(e.getWorldMatrix(), false);
    EXPECT_EQ(d.pitchCos, 0.0f);
    EXPECT_NEAR(d.yaw, 0.7f, 1e-5f);
    EXPECT_EQ(d.roll, 0.0f);

    camera f;
    f.copy(c);
    EXPECT_EQ(f.roll, c.roll);
    // worldMatrix is read as a plain field on both sides, so copy must carry the matrix that c has
    // already built, not just the values it is built from.
    EXPECT_EQ(zqMatrixEqual(&f.worldMatrix, &c.worldMatrix), 1);
}

TEST(camera, AnimatedCameraTime)
{
    fakeAnim data;
    cameraAnim a;
    EXPECT_EQ(a.evaluate(250.0f), 250.0f);  // no data
    a.setAnimation(&data);
    EXPECT_EQ(a.length, 100.0f);
    EXPECT_EQ(a.frameRate, cameraAnimDefaultRate);
    a.loop = 1;
    // Looping removes whole lengths: 250 - 2 * 100 = 50. The position's x then shows that the
    // wrapped time, not the 250 passed in, was used for sampling.
    EXPECT_FLOAT_EQ(a.evaluate(250.0f), 50.0f);
    EXPECT_FLOAT_EQ(a.position.x, 50.0f);
    EXPECT_NEAR(a.fov, kPi / 2.0f, 1e-6f);
    // Without looping the time is held at the ends, 0 and 100, instead of wrapping.
    a.loop = 0;
    EXPECT_EQ(a.evaluate(250.0f), 100.0f);
    EXPECT_EQ(a.evaluate(-3.0f), 0.0f);
    data.ownRate = true;
    // One frame gives a length of 1 - 1 = 0. A looping camera must then answer 0, since a
    // floating-point remainder by zero would be NaN and spread into the position.
    data.frames = 1;
    a.setAnimation(&data);
    EXPECT_EQ(a.frameRate, 60.0f);
    a.loop = 1;
    EXPECT_EQ(a.evaluate(7.0f), 0.0f);  // nothing to wrap over
}

TEST(camera, DepthOfFieldTable)
{
    cameraLookAt c;
    c.setNearDistance(1.0f);
    c.setFarDistance(312.5f);
    c.setPosition({0.0f, 0.0f, 10.0f});
    // Sets the focus distance to 10, from which update derives the blur range and fills the shared
    // cameraDofTable.
    c.lookAt({0.0f, 0.0f, 0.0f});
    c.setDofEnabled(true);
    c.update();
    EXPECT_FLOAT_EQ(c.dofNear, 5.0f);
    EXPECT_FLOAT_EQ(c.dofFar, 18.0f);
    // In front blurs towards 0, behind towards 1, the focus is sharp.
    EXPECT_LT(cameraDofTable[0], 0.5f);
    EXPECT_GT(cameraDofTable[255], 0.5f);
    // The 256 entries run evenly from dofNear to dofFar, so a depth d has the index (d - 5) / 13 *
    // 255, rounded. The focus at 10 gives 98.08 and so entry 98, which must hold exactly 0.5.
    const int focus = static_cast<int>((10.0f - 5.0f) / 13.0f * 255.0f + 0.5f);
    EXPECT_EQ(cameraDofTable[focus], 0.5f);
    for (float v : cameraDofTable) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }

    // Records what the camera hands over. The -1 in switched means that setDofSwitch was not
    // called, which differs from being called with false.
    struct scene : cameraDofScene {
        bool dofSwitchSettable() override { return settable; }
        void setDofSwitch(bool on) override { switched = on ? 1 : 0; }
        void takeDofTable(const float* t, float n, float f) override
        {
            table = t;
            lo = n;
            hi = f;
        }
        bool settable = true;
        int switched = -1;
        const float* table = nullptr;
        float lo = 0, hi = 0;
    } s;
    c.applyToScene(&s, 0);
    EXPECT_EQ(s.switched, -1);
    c.applyToScene(&s, 1);
    EXPECT_EQ(s.switched, 1);
    // The scene gets the address of the shared table, not a copy, so it sees whatever is written
    // there later.
    EXPECT_EQ(s.table, cameraDofTable);
    EXPECT_EQ(s.hi, 18.0f);
}

TEST(cameraView, ProjectionDefaultsAndOutcodes)
{
    cameraView v;
    const zqMatrix& p = v.getProjection();
    // 3.2 is 2 * 1024 / 640, the same form as the height term below: a 640 by 480 window at a
    // projection distance of 1024.
    EXPECT_FLOAT_EQ(p.m[0][0], 3.2f);
    EXPECT_FLOAT_EQ(p.m[1][1], 2.0f * 1024.0f / 480.0f);
    // The -1 makes w equal to -z, so dividing by w divides by the distance in front of the eye.
    EXPECT_EQ(p.m[2][3], -1.0f);
    // Near maps to +1 in the reversed convention, 0 in the device one.
    const zqVec4 nearPoint = mul({0.0f, 0.0f, -64.0f, 1.0f}, v.projection);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 1.0f, 1e-5f);
    const zqVec4 nearD3D = mul({0.0f, 0.0f, -64.0f, 1.0f}, v.getProjectionD3D());
    EXPECT_NEAR(nearD3D.z / nearD3D.w, 0.0f, 1e-5f);
    const zqVec4 farGL = mul({0.0f, 0.0f, -65536.0f, 1.0f}, v.projectionGL);
    EXPECT_NEAR(farGL.z / farGL.w, 1.0f, 1e-4f);
    // The height term times half the height gives 2 * 1024 / 480 * 240 = 1024, the size of one
    // unit at distance 1. An orthographic view has no such scale and answers -1.
    EXPECT_FLOAT_EQ(v.projectScale(480.0f), 1024.0f);

    // Orthographic window -1..1: a point on the left edge has no bit.
    v.setOrtho(-1.0f, 1.0f, -1.0f, 1.0f);
    v.setNear(1.0f);
    v.setFar(11.0f);
    EXPECT_EQ(v.outcode({-1.0f, 0.0f, -5.0f}), 0u);
    // Each side has a bit of its own: 0x01 left, 0x02 right, 0x04 below and 0x08 above. A point
    // outside two sides carries both bits.
    EXPECT_EQ(v.outcode({-1.5f, 0.0f, -5.0f}), 0x01u);
    EXPECT_EQ(v.outcode({1.5f, 2.0f, -5.0f}), 0x02u | 0x08u);
    EXPECT_EQ(v.outcode({0.0f, -2.0f, -5.0f}), 0x04u);
    EXPECT_EQ(v.projectScale(1.0f), -1.0f);

    frustum(v);
    EXPECT_EQ(v.outcode({0.0f, 0.0f, -10.0f}), 0u);
    EXPECT_EQ(v.outcode({-10.0f, 0.0f, -10.0f}), 0u);  // on the left edge
    EXPECT_EQ(v.outcode({-11.0f, 0.0f, -10.0f}), 0x01u);
    // The mask 0x30 leaves only the depth bits. At 200 ahead the point is past the far distance of
    // 100, which sets 0x10 alone.
    EXPECT_EQ(v.outcode({0.0f, 0.0f, -200.0f}) & 0x30u, 0x10u);
}

TEST(cameraView, VisibilityWorkedCases)
{
    // The visibility tests take their points through the shared world matrix, and this test has no
    // fixture to reset it.
    zqMatrixIdentity(&zqGpuTransforms().world);
    cameraView v;
    frustum(v);
    // The sides slope at 45 degrees, so the distance to the right side is the overshoot in x
    // divided by sqrt(2). At z -10, x 20 is 7.07 outside and a radius of 1 cannot reach; x 10.5 is
    // only 0.35 outside and can.
    struct sphereCase {
        zqVec3 c;
        float r;
        bool visible;
    } spheres[] = {
        {{0.0f, 0.0f, -10.0f}, 1.0f, true},     // inside
        {{0.0f, 0.0f, 10.0f}, 1.0f, false},     // behind
        {{20.0f, 0.0f, -10.0f}, 1.0f, false},   // right of the view
        {{10.5f, 0.0f, -10.0f}, 1.0f, true},    // straddling the right side
        {{0.0f, 0.0f, -101.5f}, 1.0f, false},   // past the far plane
        {{0.0f, 0.0f, -100.5f}, 1.0f, true},    // straddling it
    };
    for (const sphereCase& s : spheres)
        EXPECT_EQ(v.isVisibleSphere(s.c, s.r), s.visible) << s.c.x << " " << s.c.z;
    // lastDepth keeps the view depth from the latest sphere test, so this number belongs to the
    // last entry of the table. Appending a case changes it.
    EXPECT_FLOAT_EQ(v.lastDepth[0], -100.5f);

    // The second vector holds half sizes. The long box at x 30 covers 5 to 55 and reaches into the
    // view, which ends near 10; the one at x 60 starts at 35 and misses.
    struct boxCase {
        zqVec3 c;
        zqVec3 e;
        bool visible;
    } boxes[] = {
        {{0.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}, true},
        {{10.5f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}, true},
        {{20.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, false},
        {{30.0f, 0.0f, -10.0f}, {25.0f, 0.5f, 0.5f}, true},   // stick into the view
        {{60.0f, 0.0f, -10.0f}, {25.0f, 0.5f, 0.5f}, false},  // stick beside it
    };
    for (const boxCase& b : boxes)
        EXPECT_EQ(v.isVisibleBox(b.c, b.e), b.visible) << b.c.x << " " << b.c.z;

    // Returns the index of an axis that is much longer than both others, or -1 if none is: 6
    // against 2 is enough, 5 against 2 is not.
    EXPECT_EQ(cameraView::stickAxis({6.0f, 1.0f, 2.0f}), 0);
    EXPECT_EQ(cameraView::stickAxis({5.0f, 2.0f, 2.0f}), -1);
    EXPECT_EQ(cameraView::stickAxis({1.0f, 0.5f, 9.0f}), 2);

    // A diagonal stick past the top-left corner: every plane has a corner
    // inside, but the clipped segment leaves nothing.
    zqMatrix rot, move;
    zqMatrixRotationZ(&rot, kPi / 4.0f);
    zqMatrixIdentity(&move);
    move.m[3][0] = -15.0f;
    move.m[3][1] = 15.0f;
    move.m[3][2] = -10.0f;
    // Row vectors apply the left matrix first, so the stick turns about its own centre and is then
    // moved. The other order would swing it around the eye.
    zqMatrixMultiply(&zqGpuTransforms().world, &rot, &move);
    // At 45 degrees this half length gives 15 in x and in y, so the ends are (-30, 0) and (0, 30)
    // at z -10. Clipping to x >= -10 leaves only y >= 20, which is wholly above the top at 10.
    const float half = 15.0f * std::sqrt(2.0f);
    EXPECT_FALSE(v.isVisibleStick({0.0f, 0.0f, 0.0f}, {half, 0.01f, 0.01f}, 0));
    EXPECT_FALSE(v.isVisibleBox({0.0f, 0.0f, 0.0f}, {half, 0.01f, 0.01f}));
    // Moved down and right it crosses the view.
    move.m[3][0] = -5.0f;
    move.m[3][1] = 5.0f;
    zqMatrixMultiply(&zqGpuTransforms().world, &rot, &move);
    // The centre is now (-5, 5), so the stick follows y = x + 10 and passes through (-10, 0) and
    // (0, 10), inside the view.
    EXPECT_TRUE(v.isVisibleBox({0.0f, 0.0f, 0.0f}, {half, 0.01f, 0.01f}));
    zqMatrixIdentity(&zqGpuTransforms().world);

    // With no far plane, a point-sized sphere is never visible.
    v.setFar(0.0f);
    EXPECT_FALSE(v.isVisibleSphere({0.0f, 0.0f, -10.0f}, 0.0f));
    EXPECT_TRUE(v.isVisibleSphere({0.0f, 0.0f, -10.0f}, 0.1f));
}

TEST(cameraView, FromCamera)
{
    camera c;
    c.setPosition({0.0f, 0.0f, 10.0f});
    c.lookAt({0.0f, 0.0f, 0.0f});
    cameraView v;
    v.setCamera(c, 4.0f / 3.0f);
    const zqVec4 o = mul({0.0f, 0.0f, 0.0f, 1.0f}, v.getView());
    EXPECT_NEAR(o.x, 0.0f, 1e-5f);
    EXPECT_NEAR(o.y, 0.0f, 1e-5f);
    // The camera stands 10 in front of the origin, and things ahead have negative z in view space.
    EXPECT_NEAR(o.z, -10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v.windowWidth / v.windowHeight, 4.0f / 3.0f);
    EXPECT_EQ(v.nearDistance, c.nearDistance);
    zqMatrix id;
    zqMatrixMultiply(&id, &v.view, &v.getInvView());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(id.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);

    // Below a distance of 1 the target is one unit ahead.
    c.setDistance(0.5f);
    v.setCamera(c, 1.0f);
    // The eye stays at z 10, so the target is 10 - 1 = 9; using the distance of 0.5 itself would
    // give 9.5.
    EXPECT_FLOAT_EQ(v.target.z, 9.0f);

    // The orthographic camera takes its window from its own size.
    c.setFov(-1.0f);
    c.orthoWidth = 8.0f;
    c.orthoHeight = 6.0f;
    c.setCentre(1.0f, 0.0f);
    v.setCamera(c, 1.0f);
    EXPECT_EQ(v.projDistance, -1.0f);
    // The width of 8 gives -4 to 4, and the centre of 1 shifts that to -3 to 5. The height of 6
    // gives a top of 3. The aspect of 1 passed to setCamera does not alter this window.
    EXPECT_EQ(v.left, -3.0f);
    EXPECT_EQ(v.right, 5.0f);
    EXPECT_EQ(v.top, 3.0f);

    // Publishing copies the view and the device form of the projection, not the reversed one, into
    // the shared transforms.
    v.publish();
    EXPECT_EQ(zqMatrixEqual(&zqGpuTransforms().view, &v.view), 1);
    EXPECT_EQ(zqMatrixEqual(&zqGpuTransforms().projection, &v.projectionD3D), 1);

    {
        cameraView scoped;
        cameraViewCurrent = &scoped;
    }
    // Destroying the view that is current clears the pointer, so it does not go on naming an
    // object that no longer exists.
    EXPECT_EQ(cameraViewCurrent, nullptr);
}

TEST_F(cameraStackTest, DefaultCameraInDrawUnits)
{
    cameraStack* s = cameraStackGet();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(cameraStackGet(), s);
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(s->topKind(), cameraStack::kDefaultKind);
    EXPECT_EQ(s->top(), &cameraGlobal());
    EXPECT_EQ(s->pitchBlendEnabled, 1);
    EXPECT_EQ(cameraGlobal().position.y, -10000.0f);

    cameraUpdateView(s);
    EXPECT_EQ(s->updatesThisFrame, 1);
    // The drawn camera is a converted copy; the global camera keeps its match units. Drawing
    // divides by 256 and turns y over, so a y of -10000 becomes 39.0625.
    const camera& drawn = s->view().cam;
    EXPECT_FLOAT_EQ(drawn.position.x, 0.0f);
    EXPECT_FLOAT_EQ(drawn.position.y, 39.0625f);
    EXPECT_FLOAT_EQ(drawn.position.z, 19.53125f);
    EXPECT_FLOAT_EQ(s->view().eye.y, 39.0625f);
    // The view looks at the origin.
    const zqVec4 o = mul({0.0f, 0.0f, 0.0f, 1.0f}, s->view().getView());
    EXPECT_NEAR(o.x, 0.0f, 1e-4f);
    EXPECT_NEAR(o.y, 0.0f, 1e-4f);
    EXPECT_LT(o.z, 0.0f);
    // Looking down: the pitch blend is near + (1 - p / (pi / 2)) / 2.
    const float p = s->view().cam.pitch;
    ASSERT_GT(p, 0.0f);
    EXPECT_FLOAT_EQ(s->pitchBlend, s->view().nearDistance + (1.0f - p / (kPi / 2.0f)) * 0.5f);
    s->setPitchBlendEnabled(false);
    cameraUpdateView(s);
    // Switched off, the blend is plain 0 after the next update and does not fall back to the near
    // distance.
    EXPECT_EQ(s->pitchBlend, 0.0f);
}

TEST_F(cameraStackTest, TopCameraEachFrameAndPopKeepsTheDefault)
{
    cameraStack* s = cameraStackGet();
    countingCamera a;
    a.setPosition({0.0f, 0.0f, 10.0f});
    a.lookAt({0.0f, 0.0f, 0.0f});
    // Kind 0 is already in draw units, so the z of 10 reaches the view unchanged. Pushing
    // activates the camera at once, before any view update.
    s->push(0, &a);
    EXPECT_EQ(a.activations, 1);
    EXPECT_EQ(cameraStackTopKind(), 0u);
    cameraUpdateView(s);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(s->view().cam.position.z, 10.0f);

    countingCamera b;
    b.setPosition({256.0f, -512.0f, 0.0f});  // match units, height 2 m
    b.lookAt({0.0f, 0.0f, 0.0f});
    // Kind 1 is in match units: (256, -512, 0) is drawn at (1, 2, 0), and the direction's y
    // changes sign along with the position's.
    s->push(1, &b);
    cameraUpdateView(s);
    EXPECT_EQ(b.updates, 1);
    EXPECT_FLOAT_EQ(s->view().cam.position.x, 1.0f);
    EXPECT_FLOAT_EQ(s->view().cam.position.y, 2.0f);
    EXPECT_FLOAT_EQ(s->view().cam.direction.y, -b.direction.y);

    s->pop();
    EXPECT_EQ(b.deactivations, 1);
    cameraUpdateView(s);
    // Three views have been updated by now, but a was on top for only two of them; a covered
    // camera is not updated.
    EXPECT_EQ(a.updates, 2);
    // Only the first of these three pops has a pushed camera to remove. The others must leave the
    // default entry in place and not deactivate a again.
    s->pop();
    s->pop();
    s->pop();
    EXPECT_EQ(a.deactivations, 1);
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(s->top(), &cameraGlobal());

    s->push(0, &a);
    s->push(0, &b);
    // Pushing null adds no entry: the size of 3 is the default camera, a and b.
    s->push(0, nullptr);
    EXPECT_EQ(s->size(), 3u);
    s->reset();
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(a.deactivations, 1);  // reset does not deactivate
    EXPECT_EQ(b.deactivations, 1);

    cameraStackDestroy();
    // With no stack the kind reads as 0, which is also the kind of a camera pushed in draw units,
    // so this value alone does not show that a stack exists.
    EXPECT_EQ(cameraStackTopKind(), 0u);
}

TEST_F(cameraStackTest, GlobalCameraHelpers)
{
    cameraGlobalReset();
    cameraLookAt& g = cameraGlobal();
    EXPECT_FLOAT_EQ(g.nearDistance, 50.0f / 51.2f);
    EXPECT_FLOAT_EQ(g.farDistance, 16000.0f / 51.2f);
    cameraGlobalSetPosition(100.0f, -100.0f, 0.0f);
    // Moving the global camera turns it to keep its target. Had it merely shifted, the target
    // would have moved by the same amount as the position.
    const zqVec3 t = g.getTarget();
    EXPECT_NEAR(t.x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.y, 0.0f, 1e-3f);
    // The angle is 2 * atan(240 / focal length), with 240 as half of a 480 height, so this length
    // gives 2 * 0.25 = 0.5.
    cameraGlobalSetFocalLength(240.0f / std::tan(0.25f));
    EXPECT_NEAR(g.fov, 0.5f, 1e-5f);
    cameraGlobalSetNearFar(0.0f, 0.0f);
    EXPECT_EQ(g.nearDistance, 0.001f);
    // The global camera is shared by the process, so the altered near, far and angle are not left
    // behind.
    cameraGlobalReset();

    const zqVec3 m{512.0f, -256.0f, 128.0f};
    const zqVec3 d = drawFromMatch(m, 256.0f);
    EXPECT_EQ(d.x, 2.0f);
    EXPECT_EQ(d.y, 1.0f);
    EXPECT_EQ(d.z, 0.5f);
    const zqVec3 back = matchFromDraw(d, 256.0f);
    EXPECT_EQ(back.y, -256.0f);
}
