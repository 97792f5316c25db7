// The pose corrections on a body at rest (root at the origin, facing +z):
// head look ramps, the head not swinging across its back, a paused look;
// limb reach (ignored weights, weights above 1, a reachable and an
// unreachable foot target); the contact point of the foot; the toe bent out
// of the ground; secondary bones at rest and sharing a hand's twist; the
// corrective weights saturating. Expected values are worked by hand from the
// body's rest offsets (pelvis 0.98 m, spine 0.13 m a bone, thigh and shin
// 0.44 m).
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/anm/anmHeadLook.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmReach.h"
#include "prg/draw/anm/anmSecondary.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

constexpr float kPi = 3.14159265f;

struct RestBody {
    anmSkeletonModel model{false};
    anmSkeleton* s = nullptr;
    explicit RestBody(float rootY = 0.0f)
    {
        s = model.bodySkeleton();
        zqMatrix root;
        zqMatrixIdentity(&root);
        root.m[3][1] = rootY;
        s->setRootMatrix(root);
        s->resetToRest();
        s->updateAll();
    }
    zqVec3 world(std::uint32_t b) const
    {
        const zqMatrix& m = *s->worldMatrix(b);
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }
};

zqQuaternion rotationOf(const zqMatrix& m)
{
    zqQuaternion q;
    sysMatrixToQuaternion(&m, &q);
    if (q.w < 0.0f)
        q = {-q.x, -q.y, -q.z, -q.w};
    return q;
}

void setTurnX(anmSkeleton* s, std::uint32_t b, float a)
{
    s->setLocalRotation(b, {std::sin(a / 2), 0.0f, 0.0f, std::cos(a / 2)});
}

// The look origin of the rest body: the chest (1.37 m) plus 0.35 m.
constexpr float kLookHeight = 1.72f;

void lookAt(anmHeadLook& h, float yaw, float distance)
{
    // A point at the look origin's height along the yaw (yaw 0 = +z,
    // positive yaw towards -x), in game units.
    const float p[3] = {-std::sin(yaw) * distance * 256.0f, -kLookHeight * 256.0f,
                        std::cos(yaw) * distance * 256.0f};
    h.setHeadTarget(p);
}

}  // namespace

// ---------------------------------------------------------------- head look

TEST(HeadLook, TurnsTheHeadTowardsATargetAndFadesOutOverTheRamp)
{
    RestBody b;
    anmHeadLook h(&b.model);
    for (int i = 0; i < 120; ++i) {
        lookAt(h, 0.5f, 5.0f);  // 0.5 rad to the side, inside the 0.698 limit
        h.update(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(h.headAmount, 1.0f);
    EXPECT_NEAR(h.headYaw, 0.5f, 1e-3f);
    // The head bone's forward axis points along the look.
    const zqMatrix& head = *b.s->worldMatrix(16);
    EXPECT_NEAR(std::atan2(-head.m[2][0], head.m[2][2]), 0.5f, 2e-3f);

    // Without a target the influence falls by 0.04 / 0.16 a step.
    const float expected[4] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float e : expected) {
        h.update(0.04f);
        EXPECT_NEAR(h.headAmount, e, 1e-5f);
    }
}

TEST(HeadLook, ATargetBehindDoesNotSwingTheHeadAcrossTheBack)
{
    RestBody b;
    anmHeadLook h(&b.model);
    // The target flickers between 170 degrees left and right behind.
    for (int i = 0; i < 40; ++i) {
        lookAt(h, (i % 2 == 0 ? 1.0f : -1.0f) * 170.0f * kPi / 180.0f, 5.0f);
        h.update(1.0f / 60.0f);
        ASSERT_GE(h.headYaw, 0.0f) << "frame " << i;
        ASSERT_GE(h.headTargetYaw, 0.0f) << "frame " << i;
    }
    // It settles at the yaw limit on the side it first turned to.
    EXPECT_NEAR(h.headYaw, anmHeadLook::kHeadYawLimit, 1e-3f);
}

TEST(HeadLook, APausedUpdateKeepsTheLook)
{
    RestBody b;
    anmHeadLook h(&b.model);
    for (int i = 0; i < 30; ++i) {
        lookAt(h, -0.4f, 5.0f);
        h.update(1.0f / 60.0f);
    }
    const float amount = h.headAmount, yaw = h.headYaw;
    const zqMatrix before = *b.s->localMatrix(16);
    for (int i = 0; i < 5; ++i)
        h.update(0.0f);  // no target given either
    EXPECT_EQ(h.headAmount, amount);
    EXPECT_EQ(h.headYaw, yaw);
    const zqMatrix& after = *b.s->localMatrix(16);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(after.m[r][c], before.m[r][c], 1e-5f) << r << "," << c;
}

// ---------------------------------------------------------------- reach

TEST(Reach, TinyWeightsChangeNothingAndWeightsAboveOneActAsOne)
{
    RestBody a, b, c;
    anmReachSet ra(nullptr, &a.model), rb(nullptr, &b.model), rc(nullptr, &c.model);
    const zqVec4 target{-0.1f * 256.0f, -0.3f * 256.0f, 0.25f * 256.0f, 1.0f};
    for (anmReachSet* r : {&ra, &rb, &rc}) {
        (*r)[2].target = target;
        (*r)[2].blendWeight = 1.0f;
    }
    ra[2].weight = 0.0005f;
    rb[2].weight = 3.0f;
    rc[2].weight = 1.0f;
    const RestBody rest;
    ra.solve(2);
    rb.solve(2);
    rc.solve(2);
    for (std::uint32_t bone = 0; bone < 21; ++bone)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(a.s->localMatrix(bone)->m[r][k], rest.s->localMatrix(bone)->m[r][k]) << bone;
                EXPECT_EQ(b.s->localMatrix(bone)->m[r][k], c.s->localMatrix(bone)->m[r][k]) << bone;
            }
}

TEST(Reach, ATargetThatIsNotANumberIsIgnored)
{
    RestBody b;
    const RestBody rest;
    anmReachSet r(nullptr, &b.model);
    r[0].target = {std::nanf(""), 0.0f, 0.0f, 1.0f};
    r[0].weight = 1.0f;
    r[0].blendWeight = 1.0f;
    r.step(1.0f / 60.0f);
    for (std::uint32_t bone = 0; bone < 21; ++bone)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(b.s->localMatrix(bone)->m[k][k], rest.s->localMatrix(bone)->m[k][k]) << bone;
    // The look ignores such a target as if none was given.
    anmHeadLook h(&b.model);
    const float bad[3] = {0.0f, std::nanf(""), 0.0f};
    h.setHeadTarget(bad);
    h.update(1.0f / 60.0f);
    EXPECT_EQ(h.headAmount, 0.0f);
    EXPECT_TRUE(std::isfinite(h.headYaw));
}

TEST(Reach, TheFootMeetsAReachableTargetAndStretchesTowardsAFarOne)
{
    struct Case {
        zqVec3 target;  // metres
        zqVec3 foot;    // where the foot ends
        const char* what;
    };
    // The left hip is at (-0.1, 0.96, 0); thigh and shin are 0.44 m each.
    // (-0.1, 0.30, 0.25) lies 0.706 m from the hip: reached. (-0.1, -1.04,
    // 0) lies 2 m straight below: the leg stays straight, 0.88 m long.
    const Case cases[] = {
        {{-0.1f, 0.30f, 0.25f}, {-0.1f, 0.30f, 0.25f}, "reachable"},
        {{-0.1f, -1.04f, 0.0f}, {-0.1f, 0.08f, 0.0f}, "out of reach"},
    };
    for (const Case& c : cases) {
        RestBody b;
        anmReachSet r(nullptr, &b.model);
        r[2].target = {c.target.x * 256.0f, -c.target.y * 256.0f, c.target.z * 256.0f, 1.0f};
        r[2].weight = 1.0f;
        r[2].blendWeight = 1.0f;
        r.solve(2);
        const zqVec3 foot = b.world(7);
        EXPECT_NEAR(foot.x, c.foot.x, 2e-3f) << c.what;
        EXPECT_NEAR(foot.y, c.foot.y, 2e-3f) << c.what;
        EXPECT_NEAR(foot.z, c.foot.z, 2e-3f) << c.what;
        // The knee bends forwards, not backwards.
        EXPECT_GE(b.world(4).z, -1e-4f) << c.what;
    }
}

TEST(Reach, ARelativeTargetIsAnOffsetFromTheAnimatedFoot)
{
    RestBody b;
    anmReachSet r(nullptr, &b.model);
    // 0.1 m up and 0.1 m forward from the foot at (-0.1, 0.08, 0).
    r[2].target = {0.0f, -0.1f * 256.0f, 0.1f * 256.0f, 1.0f};
    r[2].relative = 1;
    r[2].weight = 1.0f;
    r.solve(2);
    EXPECT_NEAR(b.world(7).x, -0.1f, 2e-3f);
    EXPECT_NEAR(b.world(7).y, 0.18f, 2e-3f);
    EXPECT_NEAR(b.world(7).z, 0.1f, 2e-3f);
}

// ------------------------------------------------------- contact and ground

TEST(Contact, TheContactPointStaysWithinReachOfTheFoot)
{
    RestBody b;
    anmPlayer p;
    p.attach(&b.model);
    // Bone 69 rests 0.05 m below and 0.06 m in front of bone 3's frame,
    // whose origin is at 1.11 m: the contact point C = (0, 1.06, 0.06). A
    // ball 0.5 m to the side of it is met 0.15 m to that side.
    const float ball[3] = {0.5f * 256.0f, -1.06f * 256.0f, 0.06f * 256.0f};
    const zqVec4 at = p.contactPoint(69, ball);
    EXPECT_NEAR(at.x, 0.15f * 256.0f, 0.01f);
    EXPECT_NEAR(at.y, -1.06f * 256.0f, 0.01f);
    EXPECT_NEAR(at.z, 0.06f * 256.0f, 0.01f);
    // The override pulls 1.6 times as far, kept in bone 3's frame.
    EXPECT_NEAR(p.contacts[0].target.x, 0.24f, 1e-4f);
    EXPECT_NEAR(p.contacts[0].target.y, -0.05f, 1e-4f);
    EXPECT_NEAR(p.contacts[0].target.z, 0.06f, 1e-4f);
    EXPECT_FLOAT_EQ(p.contacts[0].fade, 0.1f);
    // Other bones answer the identity vector.
    const zqVec4 none = p.contactPoint(7, ball);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
    EXPECT_EQ(p.boneNode(13), nullptr);
}

TEST(Ground, ASinkingToeTipBendsTheToeUp)
{
    struct Case {
        float rootY;      // where the root stands (the toe rests 0.02 m up)
        float toeTilt;    // the toe's turn down about x
        float bend;       // the toe's expected turn up
        float footLift;   // how far the foot is lifted
        const char* what;
    };
    const Case cases[] = {
        // The toe at 0, its tip 0.075 below: 0.05 below the -0.025 line.
        {-0.02f, std::asin(0.75f), std::asin(0.5f), 0.0f, "tip in the ground"},
        // The toe at -0.1 (lifted 0.075), its tip straight down: the bend
        // would be 90 degrees and stops at 80.
        {-0.12f, kPi / 2, 1.3962634f, 0.075f, "toe in the ground"},
        // All above the ground: the toe rests.
        {0.0f, 0.0f, 0.0f, 0.0f, "above the ground"},
    };
    for (const Case& c : cases) {
        RestBody b(c.rootY);
        anmPlayer p;
        p.attach(&b.model);
        zqMatrix root;
        zqMatrixIdentity(&root);
        root.m[3][1] = c.rootY;
        b.s->setRootMatrix(root);
        b.s->resetToRest();
        setTurnX(b.s, 21, c.toeTilt);
        b.s->updateAll();
        const float footBefore = b.world(7).y;
        p.groundCorrection(21);
        const zqQuaternion q = rotationOf(*b.s->localMatrix(21));
        EXPECT_NEAR(q.x, std::sin(-c.bend / 2), 1e-4f) << c.what;
        EXPECT_NEAR(q.w, std::cos(c.bend / 2), 1e-4f) << c.what;
        EXPECT_NEAR(b.world(7).y - footBefore, c.footLift, 2e-3f) << c.what;
    }
}

// ---------------------------------------------------------- secondary bones

TEST(Secondary, ARestPoseLeavesEverySecondaryBoneAtRestAndTheWeightsAtZero)
{
    RestBody b;
    for (float& w : b.model.deformWeights)
        w = 0.5f;
    anmSecondaryBones(&b.model, b.s);
    anmCorrectiveBones(&b.model, b.s);
    const std::uint32_t bones[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 61, 62, 63, 64, 65, 66, 67, 68};
    for (std::uint32_t bone : bones) {
        const anmBonePose& rest = *b.s->rest(bone);
        const zqMatrix expect = anmPoseMatrix(rest.rotation, rest.position);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(b.s->localMatrix(bone)->m[r][k], expect.m[r][k], 1e-6f) << bone;
    }
    for (float w : b.model.deformWeights)
        EXPECT_FLOAT_EQ(w, 0.0f);
}

TEST(Secondary, AHandTwistIsSharedByTheTwistBones)
{
    RestBody b;
    setTurnX(b.s, 19, 80.0f * kPi / 180.0f);
    anmSecondaryBones(&b.model, b.s);
    struct Case {
        std::uint32_t bone;
        float degrees;
    };
    const Case cases[] = {{25, 10.0f}, {27, 10.0f}, {29, 20.0f}, {26, 0.0f}, {28, 0.0f}, {30, 0.0f}};
    for (const Case& c : cases) {
        const zqQuaternion q = rotationOf(*b.s->localMatrix(c.bone));
        const float half = c.degrees * kPi / 360.0f;
        EXPECT_NEAR(q.x, std::sin(half), 1e-4f) << c.bone;
        EXPECT_NEAR(q.y, 0.0f, 1e-4f) << c.bone;
        EXPECT_NEAR(q.z, 0.0f, 1e-4f) << c.bone;
        EXPECT_NEAR(q.w, std::cos(half), 1e-4f) << c.bone;
    }
}

TEST(Secondary, BodiesTakenInTurnEachKeepTheirOwnRestPlaces)
{
    // A second body whose bone 25 sits 5 cm higher at rest; the twist bones
    // keep their rest places whichever body was placed before.
    anmBoneData data = anmBodyBoneData();
    data.bind[25].m[3][1] += 0.05f;
    anmSkeleton* other = anmSkeleton::create(data);
    ASSERT_NE(other, nullptr);
    RestBody b;
    setTurnX(b.s, 19, 80.0f * kPi / 180.0f);
    setTurnX(other, 19, 80.0f * kPi / 180.0f);
    const float mine = b.s->rest(25)->position.y, theirs = other->rest(25)->position.y;
    EXPECT_NEAR(theirs - mine, 0.05f, 1e-5f);
    for (int round = 0; round < 2; ++round) {
        anmSecondaryBones(&b.model, b.s);
        anmSecondaryBones(nullptr, other);
        EXPECT_EQ(b.s->localMatrix(25)->m[3][1], mine) << round;
        EXPECT_EQ(other->localMatrix(25)->m[3][1], theirs) << round;
    }
    anmSkeleton::destroy(other);
}

TEST(Secondary, LargeJointAnglesSaturateTheCorrectiveWeightsAtMinusOne)
{
    RestBody b;
    struct Case {
        anmCorrectiveAngles in;
        bool saturated;
    };
    Case cases[3];
    // Knees bent far, knees turned, elbows and hips bent far.
    cases[0].in.k8 = cases[0].in.k9 = {-1.5f, -1.5f, 0.0f, 1.0f};
    cases[0].in.p14 = cases[0].in.p15 = -1.5f;
    cases[0].in.h4 = cases[0].in.h5 = {0.0f, 1.0f, 0.8f, 1.0f};
    cases[0].saturated = true;
    // The other way round: nothing passes -1.
    cases[1].in.k8 = cases[1].in.k9 = {1.5f, 1.5f, 0.0f, 1.0f};
    cases[1].in.p14 = cases[1].in.p15 = 1.5f;
    cases[1].in.h4 = cases[1].in.h5 = {0.0f, -1.0f, -0.8f, 1.0f};
    cases[1].saturated = false;
    cases[2].in.h4 = {0.0f, 3.0f, -3.0f, 1.0f};
    cases[2].saturated = false;
    for (const Case& c : cases) {
        float w[4];
        anmDeformWeights(b.s, c.in, w);
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(w[i], -1.0f - 1e-6f) << i;
            if (c.saturated) {
                EXPECT_NEAR(w[i], -1.0f, 1e-5f) << i;
            }
        }
    }
}

// ---------------------------------------------------------------- eyes

TEST(HeadLook, EyesConvergeOnTheirTargetWithinTheirLimits)
{
    // The eye point of the rest body: the head bone at 1.62 m plus
    // (0, 0.057, 0.095). Eyes 3 cm to either side look at a point 2 m
    // ahead of it, or 2 m away 60 degrees to the +x side (held at the
    // 30-degree yaw limit).
    struct Case {
        float yawDegrees;
        float left, right;
    };
    const Case cases[] = {
        {0.0f, std::atan2(-0.03f, 2.0f) / 0.5235988f, std::atan2(0.03f, 2.0f) / 0.5235988f},
        {60.0f, std::atan2(1.0f - 0.03f, 1.7320508f) / 0.5235988f, 1.0f},
    };
    for (const Case& c : cases) {
        RestBody b;
        anmHeadLook h(&b.model);
        const float a = c.yawDegrees * kPi / 180.0f;
        const float target[3] = {2.0f * std::sin(a) * 256.0f, -1.677f * 256.0f, (0.095f + 2.0f * std::cos(a)) * 256.0f};
        for (int i = 0; i < 60; ++i) {
            h.setEyeTarget(target);
            h.updateEyes(1.0f / 60.0f, b.s, 23, 24);
        }
        EXPECT_NEAR(h.eyeDistance, 2.0f, 1e-3f) << c.yawDegrees;
        EXPECT_NEAR(b.s->localMatrix(23)->m[3][0], c.left, 1e-4f) << c.yawDegrees;
        EXPECT_NEAR(b.s->localMatrix(24)->m[3][0], c.right, 1e-4f) << c.yawDegrees;
        EXPECT_NEAR(b.s->localMatrix(23)->m[3][1], 0.0f, 1e-4f) << c.yawDegrees;
    }
    // Explicit offsets go straight to the eye bones, once.
    RestBody b;
    anmHeadLook h(&b.model);
    h.setEyeOffsets(0.1f, 0.2f, -0.1f, -0.2f);
    h.updateEyes(1.0f / 60.0f, b.s, 23, 24);
    EXPECT_FLOAT_EQ(b.s->localMatrix(23)->m[3][1], 0.2f);
    EXPECT_FLOAT_EQ(b.s->localMatrix(24)->m[3][0], -0.1f);
    EXPECT_EQ(h.flags & anmHeadLook::kEyeOffsets, 0u);
}

TEST(HeadLook, StoredRotationsFromAReplayAreAppliedOnce)
{
    RestBody b;
    anmHeadLook h(&b.model);
    const float turn = 0.3f;
    b.s->setLocalRotation(13, {0.0f, std::sin(turn / 2), 0.0f, std::cos(turn / 2)});
    anmPackedRotation packed[3];
    h.packRotations(packed);
    RestBody other;
    anmHeadLook g(&other.model);
    g.unpackRotations(packed);
    EXPECT_NE(g.flags & anmHeadLook::kStoredPending, 0u);
    g.update(1.0f / 60.0f);
    EXPECT_EQ(g.flags & anmHeadLook::kStoredPending, 0u);
    const zqQuaternion q = rotationOf(*other.s->localMatrix(13));
    EXPECT_NEAR(q.y, std::sin(turn / 2), 1e-4f);
    EXPECT_NEAR(q.w, std::cos(turn / 2), 1e-4f);
}

// ---------------------------------------------------------------- knee

TEST(Secondary, TheKneeHelperFollowsTheBendBetweenNeckAndHead)
{
    // Bone 1 of the second body rests at (-0.1, -0.02, 0).
    struct Case {
        float bendDegrees;  // the turn of bone 13 about x
        float turnDegrees;  // bone 1's expected turn about x
        float dy, dz;       // its expected move from rest
    };
    const Case cases[] = {
        {-30.0f, 35.0f, 0.024f, -0.03f},   // (-30 + 5) x -1.4; below -20
        {-10.0f, 7.0f, 0.007f, -0.015f},   // (-10 + 5) x -1.4
        {-3.0f, 0.0f, 0.0f, 0.0f},         // between -5 and 0: at rest
        {10.0f, -6.0f, -0.002f, 0.001f},   // 10 x -0.6
    };
    for (const Case& c : cases) {
        RestBody first, second;
        setTurnX(first.s, 13, c.bendDegrees * kPi / 180.0f);
        first.s->updateAll();
        anmKneeHelper(first.s, second.s);
        const zqQuaternion q = rotationOf(*second.s->localMatrix(1));
        EXPECT_NEAR(q.x, std::sin(c.turnDegrees * kPi / 360.0f), 1e-4f) << c.bendDegrees;
        EXPECT_NEAR(q.w, std::cos(c.turnDegrees * kPi / 360.0f), 1e-4f) << c.bendDegrees;
        EXPECT_NEAR(second.s->localMatrix(1)->m[3][1], -0.02f + c.dy, 1e-5f) << c.bendDegrees;
        EXPECT_NEAR(second.s->localMatrix(1)->m[3][2], c.dz, 1e-5f) << c.bendDegrees;
    }
}

// ------------------------------------------------- contact fade, rig, points

TEST(Contact, AnOverrideHoldsTheBoneAtItsTargetAndLetsGoOverATenthOfASecond)
{
    RestBody b;
    anmPlayer p;
    p.attach(&b.model);
    // Bone 69 rests at (0, -0.05, 0.06); the target lies 0.2 m beside it.
    p.setContactOverride(0, 0.2f, -0.05f, 0.06f, 0.1f);
    const float expected[3] = {0.2f, 0.1f, 0.0f};  // at the target, halfway, at rest
    for (float x : expected) {
        p.fadeContacts(0.05f);
        EXPECT_NEAR(b.s->localMatrix(69)->m[3][0], x, 1e-5f);
        EXPECT_NEAR(b.s->localMatrix(69)->m[3][2], 0.06f, 1e-5f);
    }
    EXPECT_EQ(p.contacts[0].fade, 0.0f);
    p.setContactOverride(1, 0.0f, 0.0f, 0.0f, -1.0f);
    EXPECT_EQ(p.contacts[1].fade, 0.0f);  // a negative fade is none
}

TEST(AccessoryRig, PointsFollowTheRestOffsetsAndLinkAsLadders)
{
    // The body skeleton stands in for an accessory part. Rest offsets: bone
    // 3 (0, 0.13, 0), 7 (0, -0.44, 0), 11 (-0.18, 0.06, 0); bone 5
    // (0, -0.44, 0), 9 (0, 0.13, 0), 13 (0, 0.06, 0). Each ladder starts at
    // its first bone's offset and adds the next ones.
    RestBody b;
    anmAccessoryRig rig(b.s, b.s);
    const zqVec3 expect[8] = {
        {0.0f, 0.13f, 0.0f}, {0.0f, -0.31f, 0.0f}, {-0.18f, -0.25f, 0.0f}, {-0.36f, -0.19f, 0.0f},
        {0.0f, -0.44f, 0.0f}, {0.0f, -0.31f, 0.0f}, {0.0f, -0.25f, 0.0f}, {0.0f, -0.19f, 0.0f},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(rig.points[i].position.x, expect[i].x, 1e-5f) << i;
        EXPECT_NEAR(rig.points[i].position.y, expect[i].y, 1e-5f) << i;
    }
    EXPECT_EQ(rig.points[0].links[0], nullptr);
    EXPECT_EQ(rig.points[4].links[0], nullptr);
    EXPECT_EQ(rig.points[1].links[0], &rig.points[0]);
    EXPECT_EQ(rig.points[1].links[1], &rig.points[5]);
    EXPECT_NEAR(rig.points[1].restLengths[0], 0.44f, 1e-5f);
    EXPECT_NEAR(rig.points[1].restLengths[1], 0.0f, 1e-5f);
    EXPECT_EQ(rig.points[7].links[1], &rig.points[3]);
}

TEST(Secondary, BodyPointsScaleAboutTheRootAndTakeTheTurnedOffset)
{
    RestBody b;
    float scales[21];
    for (float& s : scales)
        s = 1.0f;
    scales[16] = 2.0f;
    anmBodyData d;
    d.skeleton = b.s;
    d.scales = scales;
    d.scaleCount = 21;
    // The root node (the pelvis) is at (0, 0.98, 0): a point 0.5 m above
    // it goes 1 m above it for bone 16, stays for bone 3.
    zqVec4 p{0.0f, 1.48f, 0.0f, 1.0f};
    anmScaleBodyPoint(d, &p, 16);
    EXPECT_NEAR(p.y, 1.98f, 1e-5f);
    zqVec4 q{0.0f, 1.48f, 0.0f, 1.0f};
    anmScaleBodyPoint(d, &q, 3);
    EXPECT_NEAR(q.y, 1.48f, 1e-5f);
    // An offset along x turned a quarter turn about y by the node ends
    // along -z.
    d.offset = {0.1f, 0.0f, 0.0f, 1.0f};
    zqMatrix node;
    zqMatrixRotationY(&node, kPi / 2);
    zqVec4 r{0.0f, 0.0f, 0.0f, 1.0f};
    anmOffsetBodyPoint(node, d, &r);
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.z, -0.1f, 1e-5f);
}
