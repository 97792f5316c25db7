// The motion channel without an animation manager: starting motions, the
// default blends, frame tests and the replay record with its big-endian form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <cmath>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/gameAnime/gameAnime.h"
#include "tools/lib/klvMotionWriter.h"
#include "zq/zqNode.h"

namespace {

void le16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

void le32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

void be16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::uint8_t(v >> 8);
    b[at + 1] = std::uint8_t(v);
}

void be32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

constexpr std::uint32_t kOne = 0x3F800000u;   // 1.0f
constexpr std::uint32_t kHalf = 0x3F000000u;  // 0.5f
constexpr std::uint32_t kTwo = 0x40000000u;   // 2.0f
constexpr std::uint32_t kBlend = 0x3A83126Fu; // 0.001f
constexpr std::uint32_t kMinusOne = 0xBF800000u;

// A hand-made state: every kind of field holds a value of its own.
void handMade(gameAnimeFields& f)
{
    f.frameStep = 1.0f;
    f.visible = 1;
    f.mayBind = 1;
    f.ready = 1;
    f.mirror = 1;
    f.owner0 = 0x5A;
    f.frame = 30;
    f.tickCount = 0x0102;
    f.motionId = 0x01020304;
    f.time = 0.5f;
    f.blend = 0.001f;
    f.blendMode = 2;
    f.baseAngle = 0x1234;
    f.owner1 = 0x77;
    f.angle = 0xBEEF;
    f.owner2[0] = 0x11;
    f.owner2[1] = 0x22;
    f.headLook = 3;
    f.eyeLook = -1;
    f.owner3[0] = 0x33;
    f.owner3[1] = 0x44;
    f.targetMode[2] = 1;
    f.targetActive[4] = 1;
    f.targetFadeParam = 2.0f;
    f.targetFade = -1.0f;
    f.targetPos[4][2] = 2.0f;
    f.targetBone[0][0] = 0.5f;
    f.targetSpare[1][1] = 1.0f;
    f.targetStartAngle = 0xABCD;
}

// The 520-byte record of the hand-made state on a channel without player,
// written out by hand at the record's offsets.
std::vector<std::uint8_t> goldenRecord()
{
    std::vector<std::uint8_t> b(520, 0);
    const std::size_t s = 204;
    le32(b, s + 0, kOne);
    b[s + 4] = 1;
    b[s + 5] = 1;
    b[s + 6] = 1;
    b[s + 7] = 1;
    b[s + 8] = 0x5A;
    le32(b, s + 12, 30);
    le16(b, s + 16, 0x0102);
    le32(b, s + 20, 0x01020304);
    le32(b, s + 24, kHalf);
    le32(b, s + 28, kBlend);
    le32(b, s + 32, 2);
    le16(b, s + 36, 0x1234);
    b[s + 38] = 0x77;
    le16(b, s + 40, 0xBEEF);
    b[s + 42] = 0x11;
    b[s + 43] = 0x22;
    le32(b, s + 44, 3);
    le32(b, s + 48, 0xFFFFFFFFu);
    b[s + 52] = 0x33;
    b[s + 53] = 0x44;
    b[s + 54 + 2] = 1;
    b[s + 59 + 4] = 1;
    le32(b, s + 64, kTwo);
    le32(b, s + 68, kMinusOne);
    for (int v = 0; v < 15; ++v)
        le32(b, s + 72 + 16 * v + 12, kOne);  // w of every target vector
    le32(b, s + 72 + 16 * 4 + 8, kTwo);
    le32(b, s + 152 + 0, kHalf);
    le32(b, s + 232 + 16 + 4, kOne);
    le16(b, s + 312, 0xABCD);
    return b;
}

std::vector<std::uint8_t> goldenPacked()
{
    std::vector<std::uint8_t> b(652, 0);
    const std::size_t s = 276;
    be32(b, s + 0, kOne);
    b[s + 4] = 1;
    b[s + 8] = 1;
    b[s + 12] = 1;
    b[s + 16] = 1;
    b[s + 20] = 0x5A;
    be32(b, s + 24, 30);
    be16(b, s + 28, 0x0102);
    be32(b, s + 32, 0x01020304);
    be32(b, s + 36, kHalf);
    be32(b, s + 40, kBlend);
    be32(b, s + 44, 2);
    be16(b, s + 48, 0x1234);
    b[s + 52] = 0x77;
    be16(b, s + 56, 0xBEEF);
    b[s + 60] = 0x11;
    b[s + 64] = 0x22;
    be32(b, s + 68, 3);
    be32(b, s + 72, 0xFFFFFFFFu);
    b[s + 76] = 0x33;
    b[s + 80] = 0x44;
    b[s + 84 + 4 * 2] = 1;
    b[s + 104 + 4 * 4] = 1;
    be32(b, s + 124, kTwo);
    be32(b, s + 128, kMinusOne);
    for (int v = 0; v < 15; ++v)
        be32(b, s + 132 + 16 * v + 12, kOne);
    be32(b, s + 132 + 16 * 4 + 8, kTwo);
    be32(b, s + 212 + 0, kHalf);
    be32(b, s + 292 + 16 + 4, kOne);
    be16(b, s + 372, 0xABCD);
    return b;
}

}  // namespace

TEST(GameAnime, StartsInTheIdleMotionWithoutBlend)
{
    gameAnime a;
    EXPECT_EQ(a.f.motionId, 447);
    EXPECT_EQ(a.state.motionId, 447);
    EXPECT_FLOAT_EQ(a.f.blend, 0.001f);
    EXPECT_EQ(a.f.blendMode, 0);
    EXPECT_FLOAT_EQ(a.f.targetFade, -1.0f);
    EXPECT_FALSE(a.isReady());
    EXPECT_FALSE(a.isFinished());
    EXPECT_FALSE(a.isAtFrame(0.0f));  // no animation player
    EXPECT_FLOAT_EQ(a.getBlendLeft(), 0.0f);
}

TEST(GameAnime, DefaultBlendDependsOnTheMotionBeingLeft)
{
    struct Case {
        std::int32_t leaving;
        float blend;
        std::int32_t mode;
    } cases[] = {{2229, 3.0f / 60.0f, 2}, {2230, 1.0f / 60.0f, 0}, {3000, 1.0f / 60.0f, 0}, {10, 3.0f / 60.0f, 2}};
    for (const Case& c : cases) {
        gameAnime a;
        a.f.ready = 1;
        a.f.motionId = c.leaving;
        a.setMotion(12);
        EXPECT_EQ(a.f.motionId, 12) << c.leaving;
        EXPECT_FLOAT_EQ(a.f.blend, c.blend) << c.leaving;
        EXPECT_EQ(a.f.blendMode, c.mode) << c.leaving;
        EXPECT_EQ(a.f.tickCount, 0);
    }
    // Before binding, blends degrade to no blend but keep their mode.
    gameAnime b;
    b.f.motionId = 100;
    b.setMotion(12);
    EXPECT_FLOAT_EQ(b.f.blend, 0.001f);
    EXPECT_EQ(b.f.blendMode, 2);
    b.setBlend(5, 2);
    EXPECT_FLOAT_EQ(b.f.blend, 0.001f);
    EXPECT_EQ(b.f.blendMode, 0);
}

TEST(GameAnime, StartFramesOutsideTheMotionStartAtZero)
{
    gameAnime a;
    a.f.angle = 0x4000;
    a.f.targetMode[1] = 2;
    a.f.targetActive[3] = 1;
    a.startMotionAt(20, 12.5f, true, 3.0f, 2);  // longer than the motion
    EXPECT_FLOAT_EQ(a.f.time, 0.0f);
    EXPECT_EQ(a.f.frame, 0);
    EXPECT_EQ(a.f.mirror, 1);
    EXPECT_EQ(a.f.baseAngle, 0x4000);
    EXPECT_EQ(a.f.targetMode[1], 0);
    EXPECT_EQ(a.f.targetActive[3], 0);
    a.startMotionAt(20, -3.0f, false, 3.0f, 2);
    EXPECT_FLOAT_EQ(a.f.time, 0.0f);
    a.setFrame(12.5f);
    EXPECT_EQ(a.f.frame, 13);
    EXPECT_FLOAT_EQ(a.f.time, 12.5f / 60.0f);
    EXPECT_FLOAT_EQ(a.currentFrame(), 12.5f);
}

TEST(GameAnime, FrameTestsUseAHalfStepWindow)
{
    gameAnime a;
    a.bindPlayer(new anmPlayer());
    a.f.frameStep = 1.0f;
    a.setMotionAt(5, 0.0f);
    a.setFrame(10.0f);
    for (float f : {9.5f, 10.0f, 10.5f})
        EXPECT_TRUE(a.isAtFrame(f)) << f;
    for (float f : {9.4f, 10.6f, 11.0f})
        EXPECT_FALSE(a.isAtFrame(f)) << f;
    a.f.motionId = 0;
    EXPECT_FALSE(a.isAtFrame(10.0f));
}

TEST(GameAnime, RecordMatchesGoldenBytesAndRoundTrips)
{
    gameAnime a;
    handMade(a.f);
    std::vector<std::uint8_t> rec(520, 0xEE);
    a.saveRecord(rec.data());
    EXPECT_EQ(rec, goldenRecord());

    std::vector<std::uint8_t> packed(652, 0xEE);
    gameAnimeRecordToBigEndian(packed.data(), rec.data());
    EXPECT_EQ(packed, goldenPacked());
    std::vector<std::uint8_t> back(520, 0xEE);
    gameAnimeRecordFromBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, rec);

    gameAnime b;
    b.loadRecord(520, rec.data());
    std::vector<std::uint8_t> again(520, 0);
    b.saveRecord(again.data());
    EXPECT_EQ(again, rec);
    EXPECT_EQ(b.state.motionId, 0x01020304);
    EXPECT_EQ(b.state.mirror, 1);
}

TEST(GameAnime, PlayerSnapshotFieldsPackIntoSlots)
{
    // The player's part: 16-bit values in the first two bytes of a slot,
    // the 20-byte entries widened to 28.
    std::vector<std::uint8_t> rec(520, 0);
    for (std::size_t i = 0; i < 204; ++i)
        rec[i] = std::uint8_t(i + 1);
    rec[96] = rec[97] = rec[98] = rec[99] = 0;  // a gap the player never writes
    std::vector<std::uint8_t> packed(652, 0);
    gameAnimeRecordToBigEndian(packed.data(), rec.data());
    EXPECT_EQ(packed[0], 4);  // float at 0, reversed
    EXPECT_EQ(packed[3], 1);
    EXPECT_EQ(packed[12], 14);  // 16-bit at 12
    EXPECT_EQ(packed[13], 13);
    EXPECT_EQ(packed[14], 0);
    EXPECT_EQ(packed[48], 32);  // tenth 16-bit value at 30
    EXPECT_EQ(packed[136], 108);  // first entry's word at 104
    EXPECT_EQ(packed[136 + 12], 118);  // its 16-bit value at 116
    EXPECT_EQ(packed[136 + 13], 117);
    EXPECT_EQ(packed[136 + 24], 124);  // its last 16-bit value at 122
    EXPECT_EQ(packed[276 - 4], 204);  // last entry's last 16-bit at 202
    std::vector<std::uint8_t> back(520, 0xEE);
    gameAnimeRecordFromBigEndian(back.data(), packed.data());
    rec[96] = rec[97] = rec[98] = rec[99] = 0;
    // Native bytes that no field covers come back as zero.
    for (std::size_t i = 0; i < 204; ++i)
        EXPECT_EQ(back[i], rec[i]) << i;
}

TEST(GameAnime, ShortRecordsAreRefusedOrRestoredOnlyAsFarAsTheyGo)
{
    gameAnime a;
    handMade(a.f);
    std::vector<std::uint8_t> rec(520, 0);
    a.saveRecord(rec.data());

    gameAnime b;
    b.loadRecord(100, rec.data());  // not even the player's part
    EXPECT_EQ(b.f.motionId, 447);
    EXPECT_EQ(b.f.mirror, 0);
    b.loadRecord(204 + 9, rec.data());  // frame step, the flag bytes and one owner byte
    EXPECT_EQ(b.f.mirror, 1);
    EXPECT_EQ(b.f.owner0, 0x5A);
    EXPECT_EQ(b.f.motionId, 447);
    b.loadRecord(0, nullptr);
    EXPECT_EQ(b.f.mirror, 1);
}

TEST(GameAnime, BodyAngleFollowsTheSpineBoneOfListedMotions)
{
    gameAnime a;
    a.attachModel(new anmSkeletonModel(false));
    a.setAngle(0x1000);
    anmSkeleton* body = a.model->bodySkeleton();
    ASSERT_NE(body, nullptr);
    // Bone 3's forward axis along the model's -x: in the world that is the
    // model's rotation applied to (-1, 0, 0).
    const zqMatrix& w = a.model->worldMatrix();
    zqMatrix spine;
    zqMatrixIdentity(&spine);
    for (int c = 0; c < 3; ++c)
        spine.m[2][c] = -w.m[0][c];
    body->copyWorld(3, spine);
    a.f.motionId = 3;
    EXPECT_EQ(a.getBodyAngle(), 0x1000 + 0xC000);
    // A motion that is not listed keeps the stored angle.
    a.f.motionId = 4;
    EXPECT_EQ(a.getBodyAngle(), 0x1000);
    // A vertical bone 9 axis has no facing.
    for (int c = 0; c < 3; ++c)
        spine.m[2][c] = w.m[1][c];
    body->copyWorld(9, spine);
    a.f.motionId = 28;
    EXPECT_EQ(a.getBodyAngle(), 0);
    // Without a model the stored angle.
    gameAnime bare;
    bare.f.angle = 0x2222;
    bare.f.motionId = 3;
    EXPECT_EQ(bare.getBodyAngle(), 0x2222);
}

namespace {

class TurfStandIn : public zqNode {
public:
    bool onMessage(std::int32_t code, void* param) override
    {
        if (code == gameAnimeTurfMessage::kCode)
            effects.push_back(*static_cast<gameAnimeTurfMessage*>(param));
        return true;
    }
    std::vector<gameAnimeTurfMessage> effects;
};

}  // namespace

TEST(GameAnime, StrikesLeaveTurfAtTheirRangeEnd)
{
    // Strikes whose first range ends at frame 20 (stored as 10 at 30 Hz).
    struct Case {
        std::uint8_t cls;
        bool effect;
    } cases[] = {{5, true}, {6, true}, {7, true}, {12, true}, {9, false}};
    for (const Case& c : cases) {
        klvtools::MotionBlock b;
        b.id = 900;
        b.classByte = c.cls;
        b.recover = 20;
        b.frameRanges = std::vector<std::array<std::int16_t, 3>>{{0, 10, 12}};
        klvtools::KeyChannel k;
        k.format = 1;
        k.frames = {0, 20};
        klvtools::putQuaternionKey(k.keys, 0, 0, 0, 1);
        klvtools::putQuaternionKey(k.keys, 0, 0, 0, 1);
        b.keyFrames = klvtools::keyFrameBlock(20, {k});
        std::vector<std::uint8_t> bytes = klvtools::motionBlock(b);
        anmMotion* m = anmMotion::create(bytes.data(), bytes.size());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->setData(bytes.data(), bytes.size()), 0);

        TurfStandIn turf;
        gameAnimeEffectsActor = &turf;
        gameAnime a;
        a.bindPlayer(new anmPlayer());
        a.f.visible = 1;
        a.f.motionId = 900;
        a.motionRecord = m;
        const float foot[4] = {100.0f, 0.0f, 0.0f, 1.0f}, other[4] = {100.0f, 0.0f, -40.0f, 1.0f};
        a.setFrame(20.0f);
        a.footEffect(foot, other);
        a.setFrame(25.0f);  // past the range end: nothing
        a.footEffect(foot, other);
        gameAnimeEffectsActor = nullptr;
        ASSERT_EQ(turf.effects.size(), c.effect ? 1u : 0u) << int(c.cls);
        if (c.effect && (c.cls == 5 || c.cls == 6)) {
            // Straight up from the kicking side's foot bone (none posed
            // here: at the origin).
            EXPECT_FLOAT_EQ(turf.effects[0].direction[1], -1.0f / 256.0f);
            EXPECT_FLOAT_EQ(turf.effects[0].scale, 16.0f / std::sqrt(512.0f));
        } else if (c.effect) {
            EXPECT_NEAR(turf.effects[0].position[0], 100.0f / 256.0f, 1e-6f);
            EXPECT_NEAR(turf.effects[0].direction[2], -1.0f / 256.0f, 1e-6f);
        }
        delete m;
    }
}

namespace {

void putFloatLE(std::vector<std::uint8_t>& b, std::size_t at, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    le32(b, at, u);
}

// A channel with a model of skeletons only and its animation player.
void withPlayer(gameAnime& a)
{
    a.attachModel(new anmSkeletonModel(true));
    ASSERT_TRUE(a.bindPlayer());
}

// A model whose data arrives when it is asked to load it.
class LoadingModel : public anmSkeletonModel {
public:
    LoadingModel() : anmSkeletonModel(false) { loaded = 0; }
    void loadData() override
    {
        ++loads;
        loaded = 1;
    }
    int loads = 0;
};

}  // namespace

// The snapshot restore takes the facing from the 16 bits at 204 (after the
// player's 204-byte snapshot) into angle and base angle, and reads the
// player back from the snapshot: its main track's time at 4.
TEST(GameAnime, RestoreSnapshotTakesTheFacingAndReadsThePlayerBack)
{
    gameAnime a;
    withPlayer(a);
    std::vector<std::uint8_t> rec(206, 0);
    a.player->snapshot(rec.data());
    putFloatLE(rec, 4, 0.5f);  // the main track 30 frames in
    le16(rec, 204, 0x9ABC);
    a.f.angle = 0x1111;
    a.f.baseAngle = 0x2222;
    a.restoreSnapshot(rec.data(), 206, true);
    EXPECT_EQ(a.f.angle, 0x9ABC);
    EXPECT_EQ(a.f.baseAngle, 0x9ABC);
    EXPECT_FLOAT_EQ(a.f.time, 0.5f);
    EXPECT_EQ(a.f.frame, 30);

    // A record without the facing is refused whole.
    le16(rec, 204, 0x0101);
    a.restoreSnapshot(rec.data(), 205, true);
    EXPECT_EQ(a.f.angle, 0x9ABC);
    a.restoreSnapshot(nullptr, 206, true);
    EXPECT_EQ(a.f.angle, 0x9ABC);
}

// Times in a damaged record are never converted as they stand: not a
// number restarts the motion, a time longer than any motion (65535 frames)
// is cut to that, a blend that is not a number becomes no blend, a frame
// step that is not a number the normal step.
TEST(GameAnime, RecordTimesThatAreNotNumbersOrOutOfRangeAreClamped)
{
    gameAnime src;
    handMade(src.f);
    std::vector<std::uint8_t> rec(520, 0);
    src.saveRecord(rec.data());
    constexpr std::size_t kTime = 204 + 24, kBlendAt = 204 + 28, kStep = 204 + 0;
    struct Case {
        const char* what;
        std::uint32_t time, blend, step;
        float wantTime;
        std::int32_t wantFrame;
        float wantBlend;
        float wantStep;
    } cases[] = {
        {"quiet NaN time", 0x7FC00000u, kBlend, kOne, 0.0f, 0, 0.001f, 1.0f},
        {"signalling NaN time", 0x7F800001u, kBlend, kOne, 0.0f, 0, 0.001f, 1.0f},
        {"infinite time", 0x7F800000u, kHalf, kTwo, 65535.0f / 60.0f, 65535, 0.5f, 2.0f},
        {"time of 1e30 s", 0x7149F2CAu, kBlend, kOne, 65535.0f / 60.0f, 65535, 0.001f, 1.0f},
        {"negative time", kMinusOne, 0xFFC00000u, 0x7FC00000u, 0.0f, 0, 0.001f, 1.0f},
        {"a good record", kHalf, kBlend, kOne, 0.5f, 30, 0.001f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        le32(rec, kTime, c.time);
        le32(rec, kBlendAt, c.blend);
        le32(rec, kStep, c.step);
        gameAnime a;
        a.loadRecord(520, rec.data());
        EXPECT_EQ(a.f.time, c.wantTime);
        EXPECT_EQ(a.f.frame, c.wantFrame);
        EXPECT_EQ(a.f.blend, c.wantBlend);
        EXPECT_EQ(a.f.frameStep, c.wantStep);
        EXPECT_EQ(a.state.blendFrames, c.wantBlend == 0.5f ? 30 : 0);
        EXPECT_EQ(a.f.angle, 0xBEEF) << "the rest of the record is taken";
    }

    // A player snapshot whose track time is beyond any motion reads back
    // cut to the longest motion.
    gameAnime a;
    withPlayer(a);
    std::vector<std::uint8_t> snap(206, 0);
    a.player->snapshot(snap.data());
    le32(snap, 4, 0x7149F2CAu);  // 1e30 s
    a.restoreSnapshot(snap.data(), 206, true);
    EXPECT_EQ(a.f.time, 65535.0f / 60.0f);
    EXPECT_EQ(a.f.frame, 65535);
}

// Allowing the bind lets the model load its data.
TEST(GameAnime, AllowBindAsksTheModelToLoad)
{
    gameAnime a;
    auto* model = new LoadingModel();
    a.attachModel(model);
    EXPECT_EQ(model->loads, 0);
    EXPECT_FALSE(a.isReady());
    a.allowBind();
    EXPECT_EQ(model->loads, 1);
    EXPECT_EQ(model->loaded, 1);
    EXPECT_EQ(a.f.mayBind, 1);
    a.release();
}
