// The animation player over real archives: generated and hand-made motions
// played, looped, mirrored, sped up and blended through the player and its
// updater, the posed skeleton compared with values worked out from the key
// data; face and hand part motions on their layers; the state and replay
// records; once-per-frame evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSecondary.h"
#include "prg/system/utility/sysMath.h"
#include "test_anmFixture.h"
#include "test_anmMotionKit.h"
#include "tools/datagen/datagenMotion.h"
#include "zq/zqAnimData.h"
#include "zq/zqKeyTrack.h"

using namespace anmkit;
using klvtools::MotionBytes;

namespace {

constexpr float kTick = 1.0f / 60.0f;
constexpr std::uint16_t kStand = 447, kRun = 33, kKick = 60;
constexpr std::uint16_t kTurning = 10, kLoop = 11, kStill0 = 12, kStill90 = 13, kParts = 14, kMirrorParts = 15,
                        kOldParts = 16, kOddVersion = 17, kBrokenSections = 18;

void put16(MotionBytes& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(MotionBytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// A timeline: version, own part set, three sections of one or two layers.
// Each section is {layer-0 entries, layer-1 entries}, entries as u16 lists.
MotionBytes timeline(std::uint32_t version, const std::vector<std::vector<std::vector<std::uint16_t>>> sections[3],
                     const MotionBytes& ownParts)
{
    MotionBytes t;
    put32(t, version);
    put32(t, 0);  // own part set offset, patched below
    put32(t, 0);
    std::size_t sectionOffsets = t.size();
    put16(t, 0);
    put16(t, 0);
    put16(t, 0);
    put16(t, 0);  // padding to 20
    for (int k = 0; k < 3; ++k) {
        const std::size_t at = t.size();
        t[sectionOffsets + 2 * k] = std::uint8_t(at);
        t[sectionOffsets + 2 * k + 1] = std::uint8_t(at >> 8);
        const auto& layers = sections[k];
        put16(t, std::uint16_t(4 + 2 * layers.size()));
        put16(t, std::uint16_t(layers.size()));
        for (const auto& l : layers)
            put16(t, std::uint16_t(l.size()));
        for (const auto& l : layers)
            for (const auto& e : l)
                for (std::uint16_t v : e)
                    put16(t, v);
    }
    while (t.size() % 4)
        t.push_back(0);
    const std::uint32_t own = std::uint32_t(t.size());
    for (int i = 0; i < 4; ++i)
        t[4 + i] = std::uint8_t(own >> (8 * i));
    t.insert(t.end(), ownParts.begin(), ownParts.end());
    return t;
}

// A part pose: one turned bone of a part with `bones` bones.
MotionBytes partPose(std::uint8_t bones, std::uint8_t bone, zqQuaternion q)
{
    return keys(2, {{bone, {0}, {q}}}, {}, bones);
}

// Expected pose of a bone of a motion at time t (seconds), worked from the
// stored keys: the two keys around frame 30 t, spherically interpolated.
zqQuaternion keyedRotation(const anmMotion* m, std::uint32_t bone, float t)
{
    const zqAnimData* d = m->keyFrames();
    for (const zqAnimChannel& c : d->tracks[0].channels) {
        if (c.target != bone || zqAnimOutputKind(c.format) != zqAnimOutRotation)
            continue;
        auto decode = [&](std::uint32_t i) {
            const std::uint8_t* k = c.keys + std::size_t(i) * c.keySize;
            if (c.format == 22)
                return zqKeyDecodeAxisAngle(k);
            float f[4];
            std::memcpy(f, k, 16);
            return zqQuaternion{f[0], f[1], f[2], f[3]};
        };
        const float x = t * 30.0f;
        std::uint32_t i = 0;
        while (i + 1 < c.keyCount && float(c.frameAt(i + 1)) <= x)
            ++i;
        if (i + 1 >= c.keyCount)
            return decode(i);
        const float a = float(c.frameAt(i)), b = float(c.frameAt(i + 1));
        zqQuaternion out;
        const zqQuaternion qa = decode(i), qb = decode(i + 1);
        sysQuaternionSlerp(&qa, &qb, &out, (x - a) / (b - a));
        return out;
    }
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

zqQuaternion localRotation(anmSkeleton* s, std::uint32_t bone)
{
    zqQuaternion q;
    sysMatrixToQuaternion(s->localMatrix(bone), &q);
    return q;
}

// The mirror image of a rotation across the body's x = 0 plane.
zqQuaternion reflected(const zqQuaternion& q) { return {q.x, -q.y, -q.z, q.w}; }

class PlayerTest : public anmtest::Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        std::vector<klvtools::MotionBlock> blocks;
        blocks.push_back(block(kTurning, 10, false, {{3, {0, 10}, {yaw(0), yaw(90)}}}));
        blocks.push_back(block(kLoop, 10, true, {{3, {0, 5, 10}, {yaw(0), yaw(90), yaw(0)}}}));
        blocks.push_back(block(kStill0, 10, false, {{3, {0}, {yaw(0)}}}));
        blocks.push_back(block(kStill90, 10, false, {{3, {0}, {yaw(90)}}}));

        // Face: layer 0 plays the timeline's own pose (number 1), layer 1 a
        // pose of set 1 (number 2: entry 1) at half weight. Hands: none.
        MotionBytes own = klvtools::partSet({{"FAC", partPose(20, 5, yaw(70))}});
        std::vector<std::vector<std::vector<std::uint16_t>>> sec[3];
        sec[0] = {{{1, 0, 100, 0, 100, 0, 0, 0}}, {{2, 0, 100, 0, 100, 0, 5000, 0, 0}}};
        klvtools::MotionBlock withParts = block(kParts, 10, false, {{3, {0}, {yaw(0)}}});
        withParts.timeline = timeline(anmTimelineNew, sec, own);
        blocks.push_back(withParts);

        // Hands: the left section plays number 2, the right number 3.
        std::vector<std::vector<std::vector<std::uint16_t>>> hands[3];
        hands[1] = {{{2, 0, 100, 0, 100, 0, 0, 0}}};
        hands[2] = {{{3, 0, 100, 0, 100, 0, 0, 0}}};
        klvtools::MotionBlock mirrorParts = block(kMirrorParts, 10, false, {{3, {0}, {yaw(0)}}});
        mirrorParts.timeline = timeline(anmTimelineNew, hands, {});
        blocks.push_back(mirrorParts);

        // An old timeline, its face entries out of order.
        std::vector<std::vector<std::vector<std::uint16_t>>> old[3];
        old[0] = {{{20, 0, 2, 0}, {0, 0, 3, 0}, {10, 0, 2, 0}}};
        klvtools::MotionBlock oldParts = block(kOldParts, 10, false, {{3, {0}, {yaw(0)}}});
        oldParts.timeline = timeline(anmTimelineOld, old, {});
        blocks.push_back(oldParts);

        // A timeline of a version nobody wrote, and one whose sections lie
        // beyond it or claim more entries than it holds.
        klvtools::MotionBlock odd = block(kOddVersion, 10, false, {{3, {0}, {yaw(0)}}});
        odd.timeline = timeline(0x20050101u, sec, own);
        blocks.push_back(odd);
        klvtools::MotionBlock broken = block(kBrokenSections, 10, false, {{3, {0}, {yaw(0)}}});
        broken.timeline = timeline(anmTimelineNew, sec, own);
        MotionBytes& bt = *broken.timeline;
        bt[12] = 0xF0;  // face section far past the end
        bt[13] = 0xFF;
        const std::size_t left = std::size_t(bt[14] | bt[15] << 8);
        bt[left + 4] = 0xFF;  // a layer of 65535 entries
        bt[left + 5] = 0xFF;
        bt[left + 2] = 9;  // nine layers
        blocks.push_back(broken);

        std::vector<std::optional<MotionBytes>> entries;
        for (const auto& b : blocks)
            entries.push_back(klvtools::motionBlock(b));
        for (std::uint16_t id : {kStand, kRun, kKick})
            entries.push_back(datagen::motionBlockOf(id));
        const MotionBytes face0 = klvtools::motionArchive({klvtools::partSet({{"FAC", partPose(20, 5, yaw(20))}})});
        const MotionBytes face1 =
            klvtools::motionArchive({klvtools::partSet({{"FAC", partPose(20, 6, yaw(10))}}),
                                     klvtools::partSet({{"FAC", partPose(20, 6, yaw(80))}})});
        // Hand set 2: entry 1 a left-hand pose; every other entry the resting
        // hands, so the hand poses that new motions pick at random (numbers
        // up to 58) all look like the default.
        std::vector<std::optional<MotionBytes>> handSets(57, klvtools::partSet({{"HDL", partPose(12, 2, roll(15))},
                                                                                {"HDR", partPose(12, 2, roll(-15))}}));
        handSets[1] = klvtools::partSet({{"HDL", partPose(12, 3, roll(25))}});
        const MotionBytes hands2 = klvtools::motionArchive(handSets);
        write({{5, klvtools::motionArchive(entries)}, {203, face0}, {204, face1}, {205, hands2}});
        ASSERT_TRUE(load(0, 5));
        anmManager* m = anmManager::instance();
        m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
        ASSERT_TRUE(klvtest::eventually([m] {
            return m->isPartArchiveLoaded(0) && m->isPartArchiveLoaded(1) && m->isPartArchiveLoaded(2);
        }));
        ASSERT_TRUE(anmPartSetsReady());
        updater_ = anmPlayerUpdater::instance();
    }
    void TearDown() override
    {
        anmPlayerUpdater::destroy();
        anmPlayerQueuedMask = 0;
        Archives::TearDown();
    }

    // One frame of the game: the player queued, the queue flushed.
    void frame(anmPlayer& p)
    {
        updater_->enqueue(&p);
        updater_->flush();
        updater_->endFrame();
    }

    anmPlayerUpdater* updater_ = nullptr;
};

struct PlayCase {
    const char* name;
    std::uint16_t id;
    float start;
    bool mirrored;
    int ticks;
    float step;
};

}  // namespace

TEST_F(PlayerTest, PosedBonesEqualTheKeysOfGeneratedAndHandMadeMotions)
{
    const PlayCase cases[] = {
        {"stand", kStand, 0.0f, false, 0, kTick},
        {"run, later", kRun, 0.0f, false, 7, kTick},
        {"run, wrapped", kRun, 0.0f, false, 50, kTick},
        {"run, half speed", kRun, 0.0f, false, 9, 0.5f * kTick},
        {"kick, at its key frame", kKick, 0.25f, false, 0, kTick},
        {"kick, mirrored", kKick, 0.25f, true, 3, kTick},
        {"kick, past its end", kKick, 0.0f, false, 400, kTick},
        {"turning, double speed", kTurning, 0.0f, false, 5, 2.0f * kTick},
        {"loop, mirrored, wrapped", kLoop, 0.3f, true, 4, kTick},
    };
    anmSkeletonModel model(false);
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        anmPlayer p;
        p.attach(&model);
        p.playById(c.id, c.start, c.mirrored, 0.0f, 0, kTick);
        for (int i = 0; i < c.ticks; ++i)
            p.advance(c.step, 0);
        frame(p);
        const anmMotion* m = anmManager::instance()->motion(c.id);
        ASSERT_NE(m, nullptr);
        // The time the pose shows, worked out by hand: wrapped for loops,
        // held just inside the end otherwise.
        const float len = float(anmMotionFrames(m)) / 60.0f;
        float t = c.start;
        if (m->isFlagged() && t > len)
            t -= len;
        t += float(c.ticks) * c.step;
        if (m->isFlagged())
            t = std::fmod(t, len);
        else if (t > len - 0.0001f)
            t = len - 0.0001f;
        EXPECT_NEAR(p.mainTrack().clampedTime(), t, 1e-4f);
        anmSkeleton* s = p.skeleton();
        for (std::uint32_t bone : {1u, 3u, 4u, 8u, 16u, 19u}) {
            SCOPED_TRACE(bone);
            const std::uint32_t from = !c.mirrored ? bone : bone == 1 ? 2 : bone == 4 ? 5 : bone == 8 ? 7 : bone == 19 ? 20 : bone;
            zqQuaternion want = keyedRotation(m, from, t);
            if (c.mirrored)
                want = reflected(want);
            EXPECT_LT(rotationGap(localRotation(s, bone), want), 5e-6f);
        }
    }
}

TEST_F(PlayerTest, BlendsBetweenGeneratedMotionsThroughThePlayer)
{
    anmSkeletonModel model(false);
    struct Case {
        const char* name;
        int ticks;
        float weight;  // share of the pose it left
    } cases[] = {{"start", 0, 1.0f}, {"a third", 2, 2.0f / 3.0f}, {"half", 3, 0.5f}, {"over", 6, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anmPlayer p;
        p.attach(&model);
        p.playById(kStand, 0.0f, false, 0.0f, 0, kTick);
        frame(p);
        p.playById(kRun, 0.0f, false, 0.1f, anmTrack::kBlendFrozen, 0.0f);
        for (int i = 0; i < c.ticks; ++i)
            p.advance(kTick, 0);
        frame(p);
        const anmMotion* stand = anmManager::instance()->motion(kStand);
        const anmMotion* run = anmManager::instance()->motion(kRun);
        for (std::uint32_t bone : {3u, 4u, 14u}) {
            const zqQuaternion from = keyedRotation(stand, bone, 0.0f);
            const zqQuaternion to = keyedRotation(run, bone, float(c.ticks) * kTick);
            zqQuaternion want;
            sysQuaternionSlerp(&to, &from, &want, c.weight);
            EXPECT_LT(rotationGap(localRotation(p.skeleton(), bone), want), 5e-6f) << bone;
        }
    }
}

TEST_F(PlayerTest, EachPlayerIsEvaluatedOncePerFrame)
{
    anmSkeletonModel model(false);
    anmPlayer p;
    p.attach(&model);
    p.playById(kTurning, 0.0f, false, 0.0f, 0, kTick);
    for (int i = 0; i < 3; ++i)
        updater_->enqueue(&p);
    EXPECT_EQ(updater_->count(), 1u);
    updater_->flush();
    EXPECT_FLOAT_EQ(p.blinkClock, kTick);  // one evaluation
    updater_->enqueue(&p);                 // later in the same frame: not again
    EXPECT_EQ(updater_->count(), 0u);
    updater_->endFrame();
    updater_->enqueue(&p);
    EXPECT_EQ(updater_->count(), 1u);
    updater_->flush();
    EXPECT_FLOAT_EQ(p.blinkClock, 2.0f * kTick);

    // Players past the 64 slots: queued once a frame all the same.
    std::vector<std::unique_ptr<anmPlayer>> many;
    while (many.empty() || many.back()->slot < anmPlayerSlots)
        many.push_back(std::make_unique<anmPlayer>());
    anmPlayer& extra = *many.back();
    extra.attach(&model);
    extra.playById(kTurning, 0.0f, false, 0.0f, 0, kTick);
    updater_->endFrame();
    for (int i = 0; i < 3; ++i)
        updater_->enqueue(&extra);
    EXPECT_EQ(updater_->count(), 1u);
    updater_->flush();
    EXPECT_FLOAT_EQ(extra.blinkClock, kTick);
}

// A figure evaluated and gone within a frame (a scene's cast at its end)
// leaves its slot free: the player that takes it in that same frame has not
// been evaluated yet, so he is queued and posed that frame.
TEST_F(PlayerTest, APlayerTakingTheSlotOfOneGoneThisFrameIsPosedThatFrame)
{
    anmSkeletonModel model(false);
    std::uint32_t freed = anmPlayerSlots;
    {
        anmPlayer gone;
        gone.attach(&model);
        gone.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
        updater_->enqueue(&gone);
        updater_->flush();
        freed = gone.slot;
    }
    ASSERT_LT(freed, anmPlayerSlots);
    anmSkeletonModel other(false);
    anmPlayer p;
    ASSERT_EQ(p.slot, freed);
    p.attach(&other);
    p.playById(kStill90, 0.0f, false, 0.0f, 0, kTick);
    updater_->enqueue(&p);
    EXPECT_EQ(updater_->count(), 1u);
    updater_->flush();
    EXPECT_FLOAT_EQ(p.blinkClock, kTick);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(90)), 1e-6f);
    // Evaluated now, he is not queued again before the frame ends.
    updater_->enqueue(&p);
    EXPECT_EQ(updater_->count(), 0u);
    updater_->endFrame();
}

TEST_F(PlayerTest, AnInvisiblePlayerComesBackWithoutAStaleBlend)
{
    anmSkeletonModel model(false);
    anmPlayer p;
    p.attach(&model);
    p.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
    frame(p);
    model.visible = 0;
    p.playById(kStill90, 0.0f, false, 0.1f, anmTrack::kBlendFrozen, 0.0f);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(0)), 1e-6f);  // kept its pose
    model.visible = 1;
    frame(p);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(90)), 1e-6f);
}

TEST_F(PlayerTest, AttachingPreparesTheCorrectiveDataOfTheFaceAndTheBody)
{
    anmSkeletonModel model(true), other(true);
    anmSkeleton* face = model.partSkeleton(anmModel::kPartFace);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->boneCount(), 23u);
    // Another model's definitions are what the reference data holds.
    anmCorrectiveInit(other.partSkeleton(anmModel::kPartFace));
    anmSecondaryInit(other.bodySkeleton());
    ASSERT_FALSE(anmSecondaryReady(face));
    ASSERT_FALSE(anmSecondaryReady(model.bodySkeleton()));
    anmPlayer p;
    p.attach(&model);
    ASSERT_EQ(p.partSkeleton(0), face);
    // Ready before the first evaluation, for both at once.
    EXPECT_TRUE(anmSecondaryReady(face));
    EXPECT_TRUE(anmSecondaryReady(model.bodySkeleton()));
}

TEST_F(PlayerTest, FaceAndHandsPlayOnTheirOwnLayers)
{
    anmSkeletonModel model(true);
    anmPlayer p;
    p.attach(&model);
    anmSkeleton* face = model.partSkeleton(anmModel::kPartFace);
    anmSkeleton* left = model.partSkeleton(anmModel::kPartLeftHand);
    anmSkeleton* right = model.partSkeleton(anmModel::kPartRightHand);

    // No timeline: the default poses (the face falls back to entry 0 of set
    // 0; the picked hand pose shows the resting hands).
    p.playById(kStill90, 0.0f, false, 0.0f, 0, kTick);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(face, 5), yaw(20)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(left, 2), roll(15)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(right, 2), roll(-15)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(90)), 1e-6f);  // the body keeps its own

    // A timeline: the face's own pose on layer 0 and a half-weight pose on
    // layer 1, whose weight limit grows from 0.3 to 1 within 0.1 s.
    p.playById(kParts, 0.0f, false, 0.0f, 0, kTick);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(face, 5), yaw(70)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(face, 6), yaw(80 * 0.3f * 0.5f)), 1e-6f);
    for (int i = 0; i < 6; ++i)
        p.advance(kTick, 0);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(face, 6), yaw(40)), 1e-6f);  // never past the peak of 0.5
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(0)), 1e-6f);

    // Hands: the right section's number 3 has no right-hand pose, so the
    // left-hand pose plays mirrored; a mirrored body swaps the sections.
    p.playById(kMirrorParts, 0.0f, false, 0.0f, 0, kTick);
    const anmPartInfo& info = p.partInfo();
    EXPECT_EQ(info.records[1].layers[0].motionNumber, 2);
    EXPECT_EQ(info.records[2].layers[0].motionNumber, 3);
    EXPECT_EQ(info.records[2].layers[0].mirrorToggle, 1);
    EXPECT_TRUE(p.partTrack(2).mirrored());
    p.playById(kMirrorParts, 0.0f, true, 0.0f, 0, kTick);
    EXPECT_EQ(info.records[1].layers[0].motionNumber, 3);
    EXPECT_EQ(info.records[1].layers[0].mirrorToggle, 0);
    EXPECT_EQ(info.records[2].layers[0].motionNumber, 2);
    for (int i = 0; i < 25; ++i)  // past the hands' blend from their default poses
        p.advance(kTick, 0);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(left, 3), roll(25)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(right, 2), roll(-15)), 1e-6f);
}

// A model nothing draws still poses its body, but leaves its face as it
// was; the first frame it is drawn the face takes its pose.
TEST_F(PlayerTest, AModelNothingDrawsPosesItsBodyAndLeavesItsFace)
{
    anmSkeletonModel model(true);
    model.drawn = 0;
    anmPlayer p;
    p.attach(&model);
    anmSkeleton* face = model.partSkeleton(anmModel::kPartFace);
    ASSERT_NE(face, nullptr);
    const zqQuaternion faceBefore = localRotation(face, 5);
    p.playById(kStill90, 0.0f, false, 0.0f, 0, kTick);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(90)), 1e-6f);
    p.playById(kParts, 0.0f, false, 0.0f, 0, kTick);
    frame(p);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(0)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(face, 5), faceBefore), 1e-6f);
    EXPECT_GT(rotationGap(localRotation(face, 5), yaw(70)), 0.1f);

    model.drawn = 1;
    frame(p);
    EXPECT_LT(rotationGap(localRotation(face, 5), yaw(70)), 1e-6f);
    EXPECT_LT(rotationGap(localRotation(p.skeleton(), 3), yaw(0)), 1e-6f);
}

TEST_F(PlayerTest, OldTimelinesAreSortedWhenBound)
{
    const anmMotion* m = anmManager::instance()->motion(kOldParts);
    ASSERT_NE(m, nullptr);
    const std::uint8_t* t = m->timeline();
    const std::uint16_t section = std::uint16_t(t[12] | t[13] << 8);
    const std::uint8_t* e = t + section + 6;
    const std::uint16_t want[3][2] = {{0, 10}, {10, 20}, {20, 10000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e[8 * i] | e[8 * i + 1] << 8, want[i][0]) << i;
        EXPECT_EQ(e[8 * i + 2] | e[8 * i + 3] << 8, want[i][1]) << i;
    }
    // Numbers follow their entries.
    EXPECT_EQ(e[4], 3);
    EXPECT_EQ(e[12], 2);
}

TEST_F(PlayerTest, StateRecordsRoundTripByteForByte)
{
    anmSkeletonModel model(true);
    anmPlayer a;
    a.attach(&model);
    a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
    frame(a);
    a.playById(kKick, 0.2f, true, 0.1f, anmTrack::kBlendFrozen, kTick);
    a.advance(kTick, 0);
    a.headLook.headTarget = {1.5f, -2.0f, 3.25f};
    a.headLook.headWeight = 200;
    a.headLook.eyeYaw = 0.25f;
    a.reachA[2].target = {10.0f, 20.0f, 30.0f, 1.0f};
    a.reachA[2].weight = 0.5f;
    a.reachA[2].blendWeight = 0.25f;
    a.reachA[2].relative = 1;
    a.partInfo().records[1].layers[0].defaultNumber = 4;

    std::uint8_t first[anmPlayerStateSize], second[anmPlayerStateSize];
    std::memset(first, 0xAA, sizeof first);
    ASSERT_EQ(a.snapshot(first), anmPlayerStateSize);
    EXPECT_EQ(first[18] | first[19] << 8, kStill0);
    EXPECT_EQ(first[20] | first[21] << 8, kKick);
    for (int i = 96; i < 104; ++i)
        EXPECT_EQ(first[i], 0) << i;

    anmPlayer b;
    b.attach(&model);
    EXPECT_FALSE(b.restore(first, anmPlayerStateSize - 1, true));
    ASSERT_TRUE(b.restore(first, anmPlayerStateSize, true));
    EXPECT_EQ(b.headLook.flags & 1u, 1u);  // the restore asks the look to start over
    ASSERT_EQ(b.snapshot(second), anmPlayerStateSize);
    // The restore's start-over request is the one bit the copy adds (the
    // look of `a` has already started over in its evaluation).
    EXPECT_EQ(second[56] & 1, 1);
    second[56] = std::uint8_t((second[56] & ~1) | (first[56] & 1));
    for (std::size_t i = 0; i < anmPlayerStateSize; ++i)
        EXPECT_EQ(first[i], second[i]) << i;
    EXPECT_FLOAT_EQ(b.time(), a.time());
    EXPECT_EQ(b.mainTrack().flags, a.mainTrack().flags);
    EXPECT_EQ(b.mainTrack().motion, a.mainTrack().motion);
    EXPECT_EQ(b.mainTrack().blendLeft, a.mainTrack().blendLeft);

    // A damaged record: times that are not numbers restart the motion.
    std::uint8_t damaged[anmPlayerStateSize];
    std::memcpy(damaged, first, sizeof damaged);
    std::memset(damaged, 0xFF, 8);
    anmPlayer d;
    d.attach(&model);
    ASSERT_TRUE(d.restore(damaged, sizeof damaged, false));
    EXPECT_EQ(d.time(), 0.0f);
    EXPECT_EQ(d.previousTime(), 0.0f);

    // A restore that evaluates poses the skeleton at once, outside any flush.
    anmPlayer c;
    c.attach(&model);
    ASSERT_TRUE(c.restore(first, anmPlayerStateSize, false));
    EXPECT_EQ(updater_->count(), 0u);
    const anmMotion* kick = anmManager::instance()->motion(kKick);
    EXPECT_LT(rotationGap(localRotation(c.skeleton(), 3), reflected(keyedRotation(kick, 3, c.time()))), 5e-6f);

    // The replay record holds the previous id as it is; the state record
    // writes none once the blend is over.
    for (int i = 0; i < 10; ++i)
        a.advance(kTick, 0);
    std::uint8_t replay[anmPlayerReplayStateSize];
    ASSERT_EQ(a.snapshotReplay(replay), anmPlayerReplayStateSize);
    EXPECT_EQ(replay[22] | replay[23] << 8, kStill0);
    EXPECT_EQ(replay[20] | replay[21] << 8, kKick);
    EXPECT_EQ(replay[8] & 0x2, 0x2);
    float time;
    std::memcpy(&time, replay, 4);
    EXPECT_FLOAT_EQ(time, a.time());
    a.snapshot(first);
    EXPECT_EQ(first[18] | first[19] << 8, 0xFFFF);
    EXPECT_EQ(replay[88 + 6] | replay[88 + 7] << 8, 4);  // left hand's default number
}

TEST_F(PlayerTest, ReleasedMotionsAreDroppedByThePlayers)
{
    anmSkeletonModel model(false);
    anmPlayer p;
    p.attach(&model);
    p.playById(kTurning, 0.0f, false, 0.0f, 0, kTick);
    frame(p);
    p.playById(kLoop, 0.0f, false, 0.1f, anmTrack::kBlendFrozen, 0.0f);
    updater_->enqueue(&p);
    ASSERT_TRUE(anmManager::instance()->releaseArchive(0));
    EXPECT_EQ(p.mainTrack().motion, nullptr);
    EXPECT_EQ(p.mainTrack().previousMotion, nullptr);
    p.advance(kTick, 0);
    frame(p);
    EXPECT_TRUE(p.isFinished() || p.mainTrack().motion == nullptr);
}

TEST_F(PlayerTest, OutOfRangeRequestsGiveADefinedPose)
{
    anmSkeletonModel model(true);
    anmPlayer p;
    p.attach(&model);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::uint32_t id;
        float start;
        float step;
    } cases[] = {{kKick, nan, kTick}, {kKick, 1.0e30f, kTick}, {kRun, -5.0f, -kTick}, {5000, 0.0f, kTick},
                 {0xFFFF, 0.0f, kTick}, {kLoop, 0.0f, 1.0e9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        p.playById(c.id, c.start, false, 0.0f, 0, kTick);
        p.advance(c.step, 0);
        frame(p);
        EXPECT_TRUE(std::isfinite(p.time()));
        for (std::uint32_t b = 0; b < p.skeleton()->boneCount(); ++b) {
            const zqMatrix* w = p.skeleton()->worldMatrix(b);
            for (int i = 0; i < 16; ++i)
                ASSERT_TRUE(std::isfinite(w->m[i / 4][i % 4])) << b;
        }
    }
}

TEST_F(PlayerTest, DamagedTimelinesLeaveThePartsOnTheirDefaults)
{
    anmSkeletonModel model(true);
    anmPlayer p;
    p.attach(&model);
    anmSkeleton* face = model.partSkeleton(anmModel::kPartFace);
    anmSkeleton* left = model.partSkeleton(anmModel::kPartLeftHand);
    for (std::uint16_t id : {kOddVersion, kBrokenSections}) {
        SCOPED_TRACE(id);
        p.playById(id, 0.0f, false, 0.0f, 0, kTick);
        for (int i = 0; i < 25; ++i)
            p.advance(kTick, 0);
        frame(p);
        EXPECT_LT(rotationGap(localRotation(face, 5), yaw(20)), 1e-6f);
        EXPECT_LT(rotationGap(localRotation(left, 2), roll(15)), 1e-6f);
    }
    EXPECT_EQ(p.partInfo().timelineOwner() != nullptr, true);  // the broken one is still a timeline
    EXPECT_EQ(p.partInfo().records[0].layerCount, 0u);
    EXPECT_EQ(p.partInfo().records[1].layerCount, 0u);
}

namespace {

// Equal rotations up to the quaternion's sign.
void expectSameRotation(const zqQuaternion& a, const zqQuaternion& b, const char* what)
{
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(d), 1.0f, 1e-4f) << what;
}

}  // namespace

// The bone queries pose the 21-bone body subset from a motion: kStill90
// turns bone 3 by 90 degrees; a query placed at (256, 0, 512) game units
// facing 0 puts the pelvis 0.98 m above (1, 0, 2) m, the body turned a
// quarter turn about y.
TEST_F(PlayerTest, BoneQueriesPoseTheBodySubsetFromAMotion)
{
    anmSkeletonModel model(false);
    anmPlayer p;
    p.attach(&model);
    ASSERT_NE(p.poseByMotion(nullptr, nullptr, kStill90, 0.0f, false, 0x01), nullptr);
    expectSameRotation(p.boneRotation(3), yaw(90), "spine of the posed motion");

    anmBoneQuery q;
    q.endBone = 0;
    q.facing = 0;
    q.motionId = kStill0;
    q.contactWeight = 0.0f;
    q.position[0] = 256.0f;
    q.position[1] = 0.0f;
    q.position[2] = 512.0f;
    zqMatrix out;
    ASSERT_TRUE(p.boneAtMotion(q, 2, &out));
    EXPECT_NEAR(out.m[3][0], 1.0f, 1e-5f);
    EXPECT_NEAR(out.m[3][1], 0.98f, 1e-5f);
    EXPECT_NEAR(out.m[3][2], 2.0f, 1e-5f);
    zqMatrix quarter;
    zqMatrixRotationY(&quarter, kPi / 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out.m[r][c], quarter.m[r][c], 1e-5f) << r << "," << c;
    // A bone beyond the body and an effector beyond the five are refused.
    q.endBone = 21;
    EXPECT_FALSE(p.boneAtMotion(q, 2, &out));
    q.endBone = 0;
    EXPECT_FALSE(p.boneAtMotion(q, 5, &out));
}

// A replay record's motions sampled back into the body pose set: the
// previous motion (kStill0) into slot 2, the current one (kStill90) into
// the slot asked for, or into slot 2 for the root bones only.
TEST_F(PlayerTest, ReplaySamplingReadsTheRecordsMotions)
{
    anmSkeletonModel model(false);
    anmPlayer a;
    a.attach(&model);
    a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
    frame(a);
    a.playById(kStill90, 0.0f, false, 0.1f, anmTrack::kBlendFrozen, kTick);
    std::uint8_t record[anmPlayerReplayStateSize];
    ASSERT_EQ(a.snapshotReplay(record), anmPlayerReplayStateSize);

    anmPlayer b;
    b.attach(&model);
    EXPECT_FALSE(b.replaySampleCurrent(record, anmPlayerReplayStateSize - 1, 3, false));
    ASSERT_TRUE(b.replaySampleCurrent(record, anmPlayerReplayStateSize, 3, false));
    expectSameRotation(b.bodyPoseSet()->poses(3)[3].rotation, yaw(90), "current into slot 3");
    ASSERT_TRUE(b.replaySamplePrevious(record, anmPlayerReplayStateSize));
    expectSameRotation(b.bodyPoseSet()->poses(2)[3].rotation, yaw(0), "previous into slot 2");
    ASSERT_TRUE(b.replaySampleCurrent(record, anmPlayerReplayStateSize, 4, true));
    expectSameRotation(b.bodyPoseSet()->poses(2)[3].rotation, yaw(90), "root bones into slot 2");
    // Half way between the previous motion and the current one.
    ASSERT_TRUE(b.replaySamplePrevious(record, anmPlayerReplayStateSize));
    b.replayMix(1, 2, 3, 0.5f);
    expectSameRotation(b.bodyPoseSet()->poses(1)[3].rotation, yaw(45), "the blend of slots 2 and 3");
}

// The whole per-frame pose with every correction at work (a look at a
// point, eyes on it, a hand reaching, the feet on the ground) through a
// looping run: every bone of the body and the face stays a number, and the
// head ends up turned towards the point.
TEST_F(PlayerTest, TheFinishedPoseStaysFiniteThroughARunWithEveryCorrection)
{
    anmSkeletonModel model(true);
    anmPlayer p;
    p.attach(&model);
    p.playById(kRun, 0.0f, false, 0.0f, 0, kTick);
    const float point[3] = {-3.0f * 256.0f, -1.7f * 256.0f, 3.0f * 256.0f};
    for (int i = 0; i < 120; ++i) {
        p.headLook.setHeadTarget(point);
        p.headLook.setEyeTarget(point);
        p.reachA[0].target = {0.4f * 256.0f, -1.2f * 256.0f, 0.3f * 256.0f, 1.0f};
        p.reachA[0].weight = 0.5f;
        p.reachA[0].blendWeight = 1.0f;
        p.advance(kTick, 0);
        frame(p);
    }
    anmSkeleton* skeletons[2] = {p.skeleton(), p.partSkeleton(0)};
    for (anmSkeleton* s : skeletons) {
        ASSERT_NE(s, nullptr);
        for (std::uint32_t b = 0; b < s->boneCount(); ++b)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    ASSERT_TRUE(std::isfinite(s->worldMatrix(b)->m[r][c])) << b;
    }
    EXPECT_FLOAT_EQ(p.headLook.headAmount, 1.0f);
    EXPECT_GT(std::fabs(p.headLook.headYaw), 0.1f);
}

// A player taken back from its state record and its running state goes on
// exactly as the one it was taken from: the look's limits on their way to
// a narrower request and the pose a both-play blend started from survive,
// where the state record alone would start the look over and sample the
// blend source afresh.
TEST_F(PlayerTest, TheRunningStatePutsAPlayerBackMidBlendAndMidLook)
{
    anmSkeletonModel modelA(true), modelB(true);
    anmPlayer a, b;
    a.attach(&modelA);
    b.attach(&modelB);
    // b has lived a different life: another motion, no look.
    b.playById(kTurning, 0.3f, true, 0.0f, 0, kTick);
    frame(b);

    a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
    frame(a);
    a.playById(kStill90, 0.0f, false, 0.2f, anmTrack::kBlendBothPlay, 0.0f);
    const float target[3] = {-512.0f, -400.0f, 600.0f};
    a.headLook.setHeadTarget(target);
    a.headLook.headLimits[0] = 0.2f;  // a narrower yaw for this update
    a.advance(kTick, 0);
    frame(a);
    // One update moved the yaw limit 6.5449848 / 60 towards 0.2 and the
    // request went back to the default.
    EXPECT_FLOAT_EQ(a.headLook.headYawLimit, 0.69813168f - 0.10908308f);
    EXPECT_FLOAT_EQ(a.headLook.headLimits[0], anmHeadLook::kHeadYawLimit);

    std::uint8_t record[anmPlayerStateSize];
    a.snapshot(record);
    std::vector<std::uint8_t> running;
    a.saveRunning(running);
    ASSERT_TRUE(b.restore(record, anmPlayerStateSize, false));
    ASSERT_TRUE(b.loadRunning(running.data(), running.size()));
    EXPECT_FLOAT_EQ(b.headLook.headYawLimit, 0.69813168f - 0.10908308f);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        for (anmPlayer* p : {&a, &b}) {
            p->headLook.setHeadTarget(target);
            p->advance(kTick, 0);
            frame(*p);
        }
        std::uint8_t ra[anmPlayerStateSize], rb[anmPlayerStateSize];
        a.snapshot(ra);
        b.snapshot(rb);
        EXPECT_EQ(std::memcmp(ra, rb, anmPlayerStateSize), 0);
        for (std::uint32_t bone : {3u, 10u, 13u, 16u})
            EXPECT_EQ(std::memcmp(a.skeleton()->worldMatrix(bone), b.skeleton()->worldMatrix(bone), sizeof(zqMatrix)),
                      0)
                << bone;
    }
    // Without the request the limit went back up to the default in one
    // step (0.5890486 + 0.10908308 reaches 0.69813168).
    EXPECT_FLOAT_EQ(b.headLook.headYawLimit, anmHeadLook::kHeadYawLimit);
}

// A motion started again exactly as it already plays (same motion, same
// time, no blend) leaves the track as it was last evaluated: the next
// evaluation keeps the buffers and the new motion's mark (0x80) stays on
// beside the started mark (0x20). A player put back from the running state
// remembers that evaluation and keeps the mark too, where a forgotten one
// would evaluate afresh and drop it.
TEST_F(PlayerTest, ThePutBackPlayerRemembersWhatItLastEvaluated)
{
    anmSkeletonModel modelA(true), modelB(true);
    anmPlayer a, b;
    a.attach(&modelA);
    b.attach(&modelB);
    b.playById(kTurning, 0.3f, true, 0.0f, 0, kTick);
    frame(b);
    // Three starts of the same pose at time 0: after the second the track
    // already names it as its previous motion at time 0.
    for (int i = 0; i < 2; ++i) {
        a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
        frame(a);
    }
    a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);

    std::uint8_t record[anmPlayerStateSize];
    a.snapshot(record);
    std::vector<std::uint8_t> running;
    a.saveRunning(running);
    ASSERT_TRUE(b.restore(record, anmPlayerStateSize, false));
    ASSERT_TRUE(b.loadRunning(running.data(), running.size()));

    frame(a);
    frame(b);
    std::uint8_t ra[anmPlayerStateSize], rb[anmPlayerStateSize];
    a.snapshot(ra);
    b.snapshot(rb);
    EXPECT_EQ(ra[8], 0xA0);
    EXPECT_EQ(rb[8], 0xA0);
    EXPECT_EQ(std::memcmp(ra, rb, anmPlayerStateSize), 0);
}

// A motion started after a frame's flush is queued and taken up (its new
// mark, 0x80, dropped) at the next flush. A player put back from an image
// made while it waited waits again, so the next flush takes the motion up
// as it would have; one put back from an image made while nothing was
// queued is not queued.
TEST_F(PlayerTest, ThePutBackPlayerWaitsForTheFlushAsItDidWhenSaved)
{
    anmSkeletonModel modelA(true), modelB(true), modelC(true);
    anmPlayer a, b, c;
    a.attach(&modelA);
    b.attach(&modelB);
    c.attach(&modelC);
    a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
    frame(a);
    std::uint8_t idle[anmPlayerStateSize];
    a.snapshot(idle);
    std::vector<std::uint8_t> idleRunning;
    a.saveRunning(idleRunning);
    ASSERT_FALSE(updater_->holds(&a));

    a.playById(kStill90, 0.0f, false, 0.0f, 0, kTick);
    updater_->enqueue(&a);
    updater_->endFrame();  // the frame ends with a waiting in the queue
    std::uint8_t record[anmPlayerStateSize];
    a.snapshot(record);
    EXPECT_EQ(record[8] & 0x80, 0x80) << "the new motion is not taken up yet";
    std::vector<std::uint8_t> running;
    a.saveRunning(running);

    // As a put-back does it: the state records, then the queue goes, then
    // the running images.
    ASSERT_TRUE(b.restore(record, anmPlayerStateSize, true));
    ASSERT_TRUE(c.restore(idle, anmPlayerStateSize, true));
    updater_->dropQueued();
    ASSERT_TRUE(b.loadRunning(running.data(), running.size()));
    ASSERT_TRUE(c.loadRunning(idleRunning.data(), idleRunning.size()));
    EXPECT_TRUE(updater_->holds(&b));
    EXPECT_FALSE(updater_->holds(&c));
    updater_->flush();
    std::uint8_t rb[anmPlayerStateSize];
    b.snapshot(rb);
    EXPECT_EQ(rb[8] & 0x80, 0) << "the flush took the motion up";
    EXPECT_EQ(rb[8] & 0x20, 0x20);
}

// An image that does not fit the player (other skeletons, cut short,
// lengthened) is refused whole.
TEST_F(PlayerTest, ARunningStateForAnotherPlayerIsRefusedWhole)
{
    anmSkeletonModel withParts(true), bodyOnly(false);
    anmPlayer a, b;
    a.attach(&withParts);
    b.attach(&bodyOnly);
    a.playById(kStill0, 0.0f, false, 0.0f, 0, kTick);
    frame(a);
    a.headLook.headYawLimit = 0.4f;
    std::vector<std::uint8_t> image;
    a.saveRunning(image);
    ASSERT_GT(image.size(), 64u);

    b.headLook.headYawLimit = 0.6f;
    EXPECT_FALSE(b.loadRunning(image.data(), image.size()));
    EXPECT_EQ(b.headLook.headYawLimit, 0.6f);

    anmPlayer c;
    c.attach(&withParts);
    c.headLook.headYawLimit = 0.6f;
    EXPECT_FALSE(c.loadRunning(image.data(), image.size() - 1));
    std::vector<std::uint8_t> longer = image;
    longer.push_back(0);
    EXPECT_FALSE(c.loadRunning(longer.data(), longer.size()));
    EXPECT_FALSE(c.loadRunning(nullptr, 0));
    EXPECT_EQ(c.headLook.headYawLimit, 0.6f);
    EXPECT_TRUE(c.loadRunning(image.data(), image.size()));
    EXPECT_EQ(c.headLook.headYawLimit, 0.4f);
}
