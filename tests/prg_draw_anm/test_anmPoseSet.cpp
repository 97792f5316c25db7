// Pose evaluation of tracks on hand-made motions: the posed bones at chosen
// times equal the values worked out by hand from the keys, for playing,
// looping, speed changes, mirroring and blending; overlays; and motions
// that give nothing sensible to sample still give a defined pose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "prg/draw/anm/anmFeature.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmTrack.h"
#include "prg/system/env/sysEnv.h"
#include "test_anmMotionKit.h"

using namespace anmkit;

namespace {

class PoseSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        body_ = anmSkeleton::create(anmBodyBoneData());
        skel_ = bodySubset(body_);
        // Bone 3 turns 0 -> 90 degrees about y, bone 1 rolls 0 -> 60, bone 0
        // moves 1 m forward, over 10 stored frames (1/3 s).
        a_ = make(10, false, {{3, {0, 10}, {yaw(0), yaw(90)}}, {1, {0, 10}, {roll(0), roll(60)}}},
                  {{0, {0, 10}, {{0, 1, 0}, {0, 1, 1}}}});
        // A loop: bone 3 out to 90 degrees at frame 5 and back.
        loop_ = make(10, true, {{3, {0, 5, 10}, {yaw(0), yaw(90), yaw(0)}}});
        still0_ = make(10, false, {{3, {0}, {yaw(0)}}});
        still90_ = make(10, false, {{3, {0}, {yaw(90)}}});
        sysEnvQuality().featureTest = 0xFFFFFFFFu;
    }
    void TearDown() override
    {
        sysEnvQuality().featureTest = 0xFFFFFFFFu;
        delete skel_;
        delete body_;
    }

    // One evaluation as the player runs it.
    const anmBonePose* evaluate(anmPoseSet& set, anmTrack& track)
    {
        set.dirty = false;
        set.live = false;
        EXPECT_TRUE(set.evaluateTrack(track, skel_, skel_, nullptr));
        return set.poses(1);
    }

    anmSkeleton* body_ = nullptr;
    anmSkeleton* skel_ = nullptr;
    Motion a_, loop_, still0_, still90_;
};

struct PlayCase {
    const char* name;
    int motion;  // 0 the turning motion, 1 the loop
    float start;
    bool mirrored;
    int ticks;
    float step;     // seconds per tick
    float yaw3;     // bone 3, degrees about y
    float forward;  // bone 0 position z
    float roll1, roll2;  // bones 1 and 2, degrees about z
};

}  // namespace

TEST_F(PoseSetTest, PlayedPosesEqualTheKeysWorkedByHand)
{
    const float f = 1.0f / 60.0f;
    const PlayCase cases[] = {
        {"start", 0, 0.0f, false, 0, f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"started half-way", 0, 1.0f / 6.0f, false, 0, f, 45.0f, 0.5f, 30.0f, 0.0f},
        {"ten ticks", 0, 0.0f, false, 10, f, 45.0f, 0.5f, 30.0f, 0.0f},
        {"half speed", 0, 0.0f, false, 10, 0.5f * f, 22.5f, 0.25f, 15.0f, 0.0f},
        {"double speed", 0, 0.0f, false, 5, 2.0f * f, 45.0f, 0.5f, 30.0f, 0.0f},
        {"held at the end", 0, 0.0f, false, 30, f, 90.0f, 1.0f, 60.0f, 0.0f},
        {"mirrored", 0, 1.0f / 6.0f, true, 0, f, -45.0f, 0.5f, 0.0f, -30.0f},
        {"loop wraps", 1, 0.0f, false, 24, f, 36.0f, 0.0f, 0.0f, 0.0f},
        {"loop start wraps", 1, 0.5f, false, 0, f, 90.0f, 0.0f, 0.0f, 0.0f},
        {"loop backwards", 1, 0.0f, false, 2, -f, 18.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        anmPoseSet set(21);
        anmTrack track;
        track.start(c.motion == 0 ? a_.get() : loop_.get(), c.start, c.mirrored, 0.0f, 0, false, 0.0f);
        for (int i = 0; i < c.ticks; ++i)
            track.advance(c.step, 0);
        const anmBonePose* p = evaluate(set, track);
        EXPECT_LT(rotationGap(p[3].rotation, yaw(c.yaw3)), 2e-6f) << p[3].rotation.y;
        EXPECT_LT(rotationGap(p[1].rotation, roll(c.roll1)), 2e-6f);
        EXPECT_LT(rotationGap(p[2].rotation, roll(c.roll2)), 2e-6f);
        if (c.motion == 0) {
            EXPECT_NEAR(p[0].position.z, c.forward, 1e-3f);
            EXPECT_NEAR(p[0].position.x, 0.0f, 1e-6f);
            EXPECT_NEAR(p[0].position.y, 1.0f, 1e-6f);
        }
    }
}

namespace {

struct BlendCase {
    const char* name;
    std::int16_t mode;
    bool switchOn;
    int ticks;
    float yaw3;
};

}  // namespace

TEST_F(PoseSetTest, BlendsWorkedByHand)
{
    const float f = 1.0f / 60.0f;
    // From a still pose at 0 degrees to one at 90 degrees over 0.1 s (240
    // units, 40 a tick): the fraction left shows the previous pose.
    const BlendCase cases[] = {
        {"frozen, at the start", anmTrack::kBlendFrozen, true, 0, 0.0f},
        {"frozen, half-way", anmTrack::kBlendFrozen, true, 3, 45.0f},
        {"frozen, over", anmTrack::kBlendFrozen, true, 6, 90.0f},
        {"both play, half-way", anmTrack::kBlendBothPlay, true, 3, 45.0f},
        {"switched off", anmTrack::kBlendFrozen, false, 0, 90.0f},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.switchOn)
            sysEnvQuality().featureTest = ~anmFeatureBlend;
        anmPoseSet set(21);
        anmTrack track;
        track.start(still0_.get(), 0.0f, false, 0.0f, 0, false, 0.0f);
        evaluate(set, track);
        track.start(still90_.get(), 0.0f, false, 0.1f, c.mode, false, 0.0f);
        EXPECT_EQ(track.blendLeft, 240);
        for (int i = 0; i < c.ticks; ++i)
            track.advance(f, 0);
        const anmBonePose* p = evaluate(set, track);
        EXPECT_LT(rotationGap(p[3].rotation, yaw(c.yaw3)), 2e-6f) << p[3].rotation.y;
        sysEnvQuality().featureTest = 0xFFFFFFFFu;
    }
}

TEST_F(PoseSetTest, HoldModeKeepsTheNewMotionAtItsStartWhileBlending)
{
    anmPoseSet set(21);
    anmTrack track;
    track.start(still90_.get(), 0.0f, false, 0.0f, 0, false, 0.0f);
    evaluate(set, track);
    // The turning motion from 0.1 s (27 degrees) blends in over 0.1 s.
    track.start(a_.get(), 0.1f, false, 0.1f, anmTrack::kBlendHoldNew, false, 0.0f);
    for (int i = 0; i < 3; ++i)
        track.advance(1.0f / 60.0f, 0);
    EXPECT_FLOAT_EQ(track.time, 0.1f);
    const anmBonePose* p = evaluate(set, track);
    EXPECT_LT(rotationGap(p[3].rotation, yaw(58.5f)), 2e-6f);
    for (int i = 0; i < 3; ++i)
        track.advance(1.0f / 60.0f, 0);
    track.advance(1.0f / 60.0f, 0);  // the blend is over: time moves again
    EXPECT_NEAR(track.time, 0.1f + 1.0f / 60.0f, 1e-6f);
}

TEST_F(PoseSetTest, ANewStartDuringABlendBlendsFromThePoseOnScreen)
{
    anmPoseSet set(21);
    anmTrack track;
    track.start(still0_.get(), 0.0f, false, 0.0f, 0, false, 0.0f);
    evaluate(set, track);
    track.start(still90_.get(), 0.0f, false, 0.1f, anmTrack::kBlendFrozen, false, 0.0f);
    for (int i = 0; i < 3; ++i)
        track.advance(1.0f / 60.0f, 0);
    evaluate(set, track);  // 45 degrees on screen
    track.start(still0_.get(), 0.0f, false, 0.1f, anmTrack::kBlendFrozen, false, 0.0f);
    const anmBonePose* p = evaluate(set, track);
    EXPECT_LT(rotationGap(p[3].rotation, yaw(45.0f)), 2e-6f);  // not 90: the motion it left
    for (int i = 0; i < 3; ++i)
        track.advance(1.0f / 60.0f, 0);
    p = evaluate(set, track);
    EXPECT_LT(rotationGap(p[3].rotation, yaw(22.5f)), 2e-6f);

    // Unchanged inputs: the same poses, the same blend source.
    std::vector<anmBonePose> before(p, p + 21), source(set.poses(0), set.poses(0) + 21);
    p = evaluate(set, track);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(std::memcmp(&before[i], &p[i], sizeof(anmBonePose)), 0) << i;
        EXPECT_EQ(std::memcmp(&source[i], set.poses(0) + i, sizeof(anmBonePose)), 0) << i;
    }
}

TEST_F(PoseSetTest, OverlaysMoveOnlyThePartsChannels)
{
    const Motion part = make(1, false, {{3, {0}, {yaw(90)}}});  // bone 3, and bone 20 still
    anmPoseSet set(21);
    anmBonePose* p = set.poses(1);
    p[3].rotation = yaw(30);
    p[5].rotation = roll(40);
    p[20].rotation = roll(10);
    const std::vector<anmBonePose> start(p, p + 21);
    set.overlayBuffer(1, part.get(), 0.0f, false, 0.0f, skel_);
    EXPECT_EQ(std::memcmp(start.data(), set.poses(1), 21 * sizeof(anmBonePose)), 0);
    set.overlayBuffer(1, part.get(), 0.0f, false, 0.5f, skel_);
    p = set.poses(1);
    EXPECT_LT(rotationGap(p[3].rotation, yaw(60)), 2e-6f);
    EXPECT_LT(rotationGap(p[20].rotation, roll(5)), 2e-6f);
    set.overlayBuffer(1, part.get(), 0.0f, false, 1.0f, skel_);
    p = set.poses(1);
    EXPECT_LT(rotationGap(p[3].rotation, yaw(90)), 2e-6f);
    EXPECT_LT(rotationGap(p[20].rotation, yaw(0)), 2e-6f);
    EXPECT_EQ(std::memcmp(&start[5], &p[5], sizeof(anmBonePose)), 0);  // no channel: untouched
}

TEST_F(PoseSetTest, DegenerateMotionsGiveADefinedPose)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Motion single = make(0, false, {{3, {0}, {yaw(30)}}});
    const Motion singleLoop = make(0, true, {{3, {0}, {yaw(30)}}});
    const Motion empty = make(10, false, {{3, {}, {}}});
    const Motion narrow = make(10, false, {{3, {0}, {yaw(30)}}}, {}, 5);
    struct Case {
        const char* name;
        const anmMotion* motion;
        float start;
        int ticks;
        bool restBone3;
    } cases[] = {
        {"one frame", single.get(), 0.0f, 0, false},
        {"one frame, later", single.get(), 5.0f, 3, false},
        {"one frame, looping", singleLoop.get(), 0.0f, 200, false},
        {"one frame, before it", single.get(), -1.0f, 0, false},
        {"no keys", empty.get(), 0.2f, 1, true},
        {"other bone count", narrow.get(), 0.0f, 0, true},
        {"far past the end", a_.get(), 1.0e30f, 2, false},
        {"infinite", a_.get(), inf, 1, false},
        {"not a number", a_.get(), nan, 1, false},
        {"loop, far", loop_.get(), 1.0e9f, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anmPoseSet set(21);
        anmTrack track;
        track.start(c.motion, c.start, false, 0.0f, 0, false, 0.0f);
        for (int i = 0; i < c.ticks; ++i)
            track.advance(1.0f / 60.0f, 0);
        const anmBonePose* p = evaluate(set, track);
        for (int i = 0; i < 21; ++i)
            EXPECT_TRUE(finitePose(p[i])) << i;
        if (c.restBone3) {
            EXPECT_LT(rotationGap(p[3].rotation, skel_->rest(3)->rotation), 1e-6f);
        } else if (c.motion == single.get() || c.motion == singleLoop.get()) {
            EXPECT_LT(rotationGap(p[3].rotation, yaw(30)), 2e-6f);
        }
    }
    anmPoseSet set(21);
    anmTrack none;
    EXPECT_FALSE(set.evaluateTrack(none, skel_, skel_, nullptr));
}

namespace {

// One step of the sequence below, done alike on two pose sets.
struct SampleStep {
    int op;  // 0 sample, 1 write a bone through poses(), 2 turn the root, 3 copy, 4 mix
    std::uint32_t slot;
    int motion;  // 0 the turning motion, 1 the loop
    bool mirrored;
    float time;
    std::uint32_t mask;  // 0: none (every bone)
};

bool sameBits(const anmPoseSet& a, const anmPoseSet& b)
{
    for (std::uint32_t s = 0; s < anmPoseSet::kSlots; ++s)
        if (std::memcmp(a.poses(s), b.poses(s), sizeof(anmBonePose) * a.boneCount()) != 0)
            return false;
    return true;
}

}  // namespace

// A body asks the same sample of a buffer again and again; whatever was done
// to the buffer in between, and whichever bones are asked (a mirrored sample
// reads the partners of the bones it writes), the answer is bit for bit the
// one a buffer sampled afresh gives.
TEST_F(PoseSetTest, ASampleAskedAgainIsTheOneSampledAfresh)
{
    const std::uint32_t keyBones = 0x12649u, restBones = ~0x12649u & 0x1FFFFFu;
    const std::uint32_t oneOfAPair = 0x2u, bothOfAPair = 0x6u;
    const float t = 0.1f;
    const SampleStep steps[] = {
        {0, 1, 0, false, t, keyBones},     {0, 1, 0, false, t, keyBones},    {0, 1, 0, false, t, restBones},
        {0, 1, 0, false, t, 0},            {1, 1, 0, false, t, 0},           {0, 1, 0, false, t, keyBones},
        {0, 1, 0, false, t, 0},            {0, 2, 0, true, t, oneOfAPair},   {1, 2, 0, false, t, 0},
        {0, 2, 0, true, t, oneOfAPair},    {0, 2, 0, true, t, oneOfAPair},   {0, 2, 0, true, t, oneOfAPair},
        {0, 2, 0, true, t, bothOfAPair},   {0, 2, 0, true, t, bothOfAPair},
        {1, 2, 0, false, t, 0},            {0, 2, 0, true, t, oneOfAPair},   {0, 2, 0, true, t, bothOfAPair},
        {0, 2, 0, true, t, keyBones},      {2, 2, 0, false, t, 0},           {0, 2, 0, true, t, keyBones},
        {0, 2, 0, false, t, keyBones},     {0, 2, 0, true, t, keyBones},     {0, 2, 0, true, 0.2f, keyBones},
        {0, 2, 0, true, t, keyBones},      {0, 3, 1, false, 0.05f, 0},       {3, 1, 3, false, t, 0},
        {0, 1, 1, false, 0.05f, keyBones}, {0, 1, 1, false, -0.0f, 0},       {0, 1, 1, false, 0.0f, 0},
        {0, 1, 0, false, t, 0},            {0, 4, 0, true, t, 0},            {4, 1, 4, false, t, 0},
        {0, 1, 0, false, t, 0},            {0, 4, 0, true, t, restBones},    {0, 4, 1, true, t, restBones},
        {0, 4, 0, true, t, restBones},
    };
    anmPoseSet kept(21), fresh(21);
    auto apply = [&](anmPoseSet& set, const SampleStep& s, bool afresh) {
        const anmMotion* m = s.motion == 0 ? a_.get() : loop_.get();
        const std::uint32_t mask[1] = {s.mask};
        switch (s.op) {
        case 0:
            if (afresh)  // the buffer forgets what it holds
                const_cast<anmPoseBuffer*>(std::as_const(set).buffer(s.slot))->stampValid = false;
            set.sampleMotion(m, s.slot, skel_, s.mirrored, s.time, s.mask != 0 ? mask : nullptr);
            break;
        case 1:
            set.poses(s.slot)[3].rotation = yaw(10.0f);
            set.poses(s.slot)[1].position = {0.5f, 0.25f, 0.0f, 1.0f};
            set.poses(s.slot)[2].rotation = roll(20.0f);
            break;
        case 2:
            set.rotateRoot(s.slot, yaw(30.0f));
            break;
        case 3:
            set.copyBuffer(s.slot, std::uint32_t(s.motion));
            break;
        case 4:
            set.mix(s.slot, 4, 2, 0.5f);
            break;
        }
    };
    for (std::size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        apply(kept, steps[i], false);
        apply(fresh, steps[i], true);
        ASSERT_TRUE(sameBits(kept, fresh)) << "after step " << i;
    }
}
