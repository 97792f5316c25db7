/*
 * Checks keyframe playback from the key lookup up to a player writing into a block of floats.
 * Times, keys and channels go into zqKeyTrack values, zqKeyAnimationCreate joins these into an
 * animation, and a zqKeyPlayer advances through it and applies the interpolated values. The
 * handlers and the decoders for compact keys are also called directly on raw key bytes, which
 * KeyBytes lays out. Where seconds have to match frames, RateScope fixes the process-wide key rate
 * before the animation is created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "zq/zqKeyTrack.h"

namespace {

// Little-endian key bytes built field by field.
struct KeyBytes {
    std::vector<std::uint8_t> bytes;
    // Appends the exact bit pattern of v. The calls return *this, so a chain of them lists the
    // fields in memory order.
    KeyBytes& f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    KeyBytes& u32(std::uint32_t v)
    {
        // Shifting fixes the byte order whatever the host uses: 0x80000 is stored as 00 00 08 00.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    KeyBytes& u16(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    // One rotation takes 16 bytes in the order x, y, z, w, the order in which expectQuat reads
    // results back.
    KeyBytes& quat(float x, float y, float z, float w) { return f32(x).f32(y).f32(z).f32(w); }
};

// Saves and restores the process-wide rate around a test.
class RateScope {
public:
    // saved_ is initialised before the body runs, so it holds the old rate and not the new one.
    explicit RateScope(float rate) : saved_(zqKeyAnimationRate()) { zqKeySetAnimationRate(rate); }
    // Runs also when an ASSERT leaves the test early, so a changed rate does not leak into later
    // tests.
    ~RateScope() { zqKeySetAnimationRate(saved_); }

private:
    float saved_;
};

// The caller owns the animation. Its length in seconds is frames divided by the key rate: 60
// frames at rate 30 last 2 seconds.
std::unique_ptr<zqKeyAnimation> oneTrack(const zqKeyTrack& track, std::uint16_t frames)
{
    return std::unique_ptr<zqKeyAnimation>(zqKeyAnimationCreate(0, frames, {track}));
}

TEST(zqKeyTrack, KeySearchAndSegment)
{
    // Time 10 appears twice, at indexes 1 and 2, to pin down which of two equal keys is found.
    const std::uint16_t times[] = {0, 10, 10, 20};
    zqKeyTrack track = zqKeyTrackMake(4, 8, 0, 0, times, nullptr);
    struct Case {
        std::int32_t frame;
        std::uint32_t index;
    };
    // The expected index is that of the last key not later than the frame: 9 gives 0, and 10 gives
    // 2 rather than 1. A frame before the first key gives 0, one past the end gives the last key.
    for (Case c : {Case{-5, 0}, Case{0, 0}, Case{9, 0}, Case{10, 2}, Case{15, 2}, Case{20, 3},
                   Case{25, 3}})
        EXPECT_EQ(zqKeySearch(track, c.frame), c.index) << "frame " << c.frame;

    // The segment runs from key 2 at 10 to key 3 at 20, so the factor is (12.5 - 10) / (20 - 10) =
    // 0.25.
    zqKeySegment s = zqKeySegmentAt(track, 12, 12.5f);
    EXPECT_EQ(s.i, 2u);
    EXPECT_EQ(s.j, 3u);
    EXPECT_FLOAT_EQ(s.factor, 0.25f);

    const std::uint16_t two[] = {0, 10};
    zqKeyTrack shortTrack = zqKeyTrackMake(2, 8, 0, 0, two, nullptr);
    // Past the last key there is no next one, so both indexes name the last key and the factor is
    // 0, which holds its value.
    s = zqKeySegmentAt(shortTrack, 25, 25.0f);
    EXPECT_EQ(s.i, 1u);
    EXPECT_EQ(s.j, 1u);
    EXPECT_EQ(s.factor, 0.0f);

    // Keys sharing the first frame: the segment starts at the later one.
    const std::uint16_t shared[] = {0, 0, 10};
    zqKeyTrack sharedTrack = zqKeyTrackMake(3, 8, 0, 0, shared, nullptr);
    // A segment from key 0 to key 1 would have no length to divide by. From key 1 at 0 to key 2 at
    // 10, time 5 gives 0.5.
    s = zqKeySegmentAt(sharedTrack, 0, 5.0f);
    EXPECT_EQ(s.i, 1u);
    EXPECT_EQ(s.j, 2u);
    EXPECT_FLOAT_EQ(s.factor, 0.5f);
}

TEST(zqKeyTrack, AdvanceWrapsClampsAndEnds)
{
    RateScope rate(30.0f);
    const std::uint16_t times[] = {0};
    const float values[] = {0.0f};
    auto animation = oneTrack(zqKeyTrackMake(1, 8, 0, 0, times, values), 60);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->keyRate, 30.0f);

    zqKeyPlayer player;
    player.advance(1.0f);  // no animation yet: nothing
    EXPECT_EQ(player.time, 0.0f);
    player.setAnimation(animation.get());

    player.mode = zqKeyPlayer::kModeLoop;
    player.time = 1.9f;
    // 1.9 + 0.2 = 2.1 passes the end at 2.0 and comes out as 0.1. previousTime keeps the 1.9 from
    // before the step.
    player.advance(0.2f);
    EXPECT_NEAR(player.time, 0.1f, 1e-5f);
    EXPECT_EQ(player.status, zqKeyPlayer::kStatusWrapped);
    EXPECT_FLOAT_EQ(player.previousTime, 1.9f);

    // Without the loop flag the same step stops at 2.0. The status is cleared by hand so that the
    // check sees what this step sets.
    player.mode = 0;
    player.status = 0;
    player.time = 1.9f;
    player.advance(0.2f);
    EXPECT_FLOAT_EQ(player.time, 2.0f);
    EXPECT_EQ(player.status, zqKeyPlayer::kStatusEnd);

    player.status = 0;
    player.time = 0.1f;
    // Running backwards past the start clamps to 0 and reports the same end status as running off
    // the far end.
    player.advance(-0.5f);
    EXPECT_EQ(player.time, 0.0f);
    EXPECT_EQ(player.status, zqKeyPlayer::kStatusEnd);

    player.mode = zqKeyPlayer::kModeLoop;
    player.status = 0;
    player.time = 0.1f;
    // 0.1 - 0.2 = -0.1, and adding the length of 2 gives 1.9.
    player.advance(-0.2f);
    EXPECT_NEAR(player.time, 1.9f, 1e-5f);
    EXPECT_EQ(player.status, zqKeyPlayer::kStatusWrapped);

    // A step longer than the animation wraps once only.
    player.status = 0;
    player.time = 0.0f;
    // 5 - 2 = 3 still lies beyond the 2 second end, so code that reads time after a long step
    // cannot assume it is within the animation.
    player.advance(5.0f);
    EXPECT_NEAR(player.time, 3.0f, 1e-5f);
}

TEST(zqKeyTrack, ApplyInterpolatesAtTheKeyRateAndHonoursTheMask)
{
    RateScope rate(30.0f);
    const std::uint16_t times[] = {0, 30};
    const float scalars[] = {0.0f, 3.0f};
    KeyBytes vectors;
    vectors.f32(0).f32(10).f32(-4).f32(2).f32(20).f32(4);
    // The arguments are key count, channel, mask bit, byte offset in the target, times and keys.
    // Offset 4 puts the vector in block[1] to block[3]. Offsets 16 and 20 would reach block[4] and
    // block[5], so those two show whether a skipped track wrote anything.
    std::vector<zqKeyTrack> tracks = {
        zqKeyTrackMake(2, 8, 3, 0, times, scalars),
        zqKeyTrackMake(2, 4, 40, 4, times, vectors.bytes.data()),
        zqKeyTrackMake(2, 3, 3, 16, times, scalars),   // no such channel: skipped
        zqKeyTrackMake(0, 8, 3, 20, times, scalars),   // no keys: skipped
    };
    std::unique_ptr<zqKeyAnimation> animation(zqKeyAnimationCreate(7, 60, tracks));
    ASSERT_TRUE(animation);
    // Tracks that apply skips still count as part of the animation.
    EXPECT_EQ(animation->trackCount, 4);

    zqKeyPlayer player;
    player.setAnimation(animation.get());
    player.time = 0.5f;  // frame 15
    float block[6];
    // No track produces -99, so an untouched float can be told from one interpolated to 0, as
    // block[3] is.
    for (float& v : block)
        v = -99.0f;
    // Frame 15 is halfway between the keys at 0 and 30: the scalar gives 1.5, and (0, 10, -4) to
    // (2, 20, 4) gives (1, 15, 0).
    player.apply(block);
    EXPECT_FLOAT_EQ(block[0], 1.5f);
    EXPECT_FLOAT_EQ(block[1], 1.0f);
    EXPECT_FLOAT_EQ(block[2], 15.0f);
    EXPECT_FLOAT_EQ(block[3], 0.0f);
    EXPECT_EQ(block[4], -99.0f);
    EXPECT_EQ(block[5], -99.0f);

    // Only the track whose mask bit is 3.
    for (float& v : block)
        v = -99.0f;
    zqKeyChannelMask mask{};
    mask[0] = 1u << 3;
    player.applyMasked(block, &mask);
    EXPECT_FLOAT_EQ(block[0], 1.5f);
    EXPECT_EQ(block[1], -99.0f);

    // Bit 40 lives in word 1; applied through a holder.
    for (float& v : block)
        v = -99.0f;
    // Bit 3 must be cleared first, or the scalar track would write block[0] again.
    mask = {};
    // The mask has 32 bits per word: 40 = 1 * 32 + 8.
    mask[1] = 1u << 8;
    zqKeyTargetHolder holder{block};
    player.applyMaskedTo(&holder, &mask);
    EXPECT_EQ(block[0], -99.0f);
    EXPECT_FLOAT_EQ(block[2], 15.0f);

    // An empty track list yields null instead of an empty animation.
    EXPECT_EQ(zqKeyAnimationCreate(0, 60, {}), nullptr);
}

// With a tolerance of 0 this demands exact equality, for results that must be a key itself.
void expectQuat(const float* got, const zqQuaternion& want, float tolerance = 1e-4f)
{
    EXPECT_NEAR(got[0], want.x, tolerance);
    EXPECT_NEAR(got[1], want.y, tolerance);
    EXPECT_NEAR(got[2], want.z, tolerance);
    EXPECT_NEAR(got[3], want.w, tolerance);
}

TEST(zqKeyTrack, RotationHandlersSlerpAndKeepKeysAtTheEnds)
{
    // A quaternion holds half the turn angle. 0.3926991 is pi / 8, for the 45 degree turn halfway
    // to a quarter turn; r2 is both sine and cosine for the quarter turn itself.
    const float s45 = std::sin(0.3926991f), c45 = std::cos(0.3926991f);
    const float r2 = std::sqrt(0.5f);
    KeyBytes keys;
    keys.quat(0, 0, 0, 1).quat(0, 0, r2, r2);
    float out[8] = {};
    zqKeyHandler rotation = zqKeyHandlerFor(1);
    ASSERT_NE(rotation, nullptr);
    rotation(out, keys.bytes.data(), 0, 1, 0.5f);
    expectQuat(out, {0, 0, s45, c45});
    // Close to either end the key is returned unblended. A slerp at 0.0005 would give z of about
    // 0.0004, which the zero tolerance rejects.
    rotation(out, keys.bytes.data(), 0, 1, 0.0005f);
    expectQuat(out, {0, 0, 0, 1}, 0.0f);
    rotation(out, keys.bytes.data(), 0, 1, 0.9995f);
    expectQuat(out, {0, 0, r2, r2}, 0.0f);

    // The shorter arc: a negated end rotation gives the same halfway point.
    KeyBytes flipped;
    // q and -q are the same rotation, but here the dot product of the two keys is negative, so
    // without a sign change the slerp would take the long way round.
    flipped.quat(0, 0, 0, 1).quat(0, 0, -r2, -r2);
    rotation(out, flipped.bytes.data(), 0, 1, 0.5f);
    expectQuat(out, {0, 0, s45, c45});

    // Two rotations per key, both slerped.
    KeyBytes pairs;
    // Each key is 32 bytes. The first rotation turns about z and the second about x, so swapped or
    // shared halves would show.
    pairs.quat(0, 0, 0, 1).quat(0, 0, 0, 1).quat(0, 0, r2, r2).quat(r2, 0, 0, r2);
    zqKeyHandlerFor(2)(out, pairs.bytes.data(), 0, 1, 0.5f);
    expectQuat(out, {0, 0, s45, c45});
    expectQuat(out + 4, {s45, 0, 0, c45});
}

TEST(zqKeyTrack, ScalarVectorNothingAndStepHandlers)
{
    const float scalars[] = {2.0f, 6.0f};
    float out[3] = {-1.0f, -1.0f, -1.0f};
    zqKeyHandlerFor(8)(out, scalars, 0, 1, 0.25f);
    EXPECT_FLOAT_EQ(out[0], 3.0f);

    KeyBytes vectors;
    vectors.f32(1).f32(2).f32(3).f32(3).f32(6).f32(-3);
    // Both channels read three floats per key: (1, 2, 3) to (3, 6, -3) gives (2, 4, 0) at the
    // middle.
    for (std::uint8_t channel : {4, 10}) {
        zqKeyHandlerFor(channel)(out, vectors.bytes.data(), 0, 1, 0.5f);
        EXPECT_FLOAT_EQ(out[0], 2.0f);
        EXPECT_FLOAT_EQ(out[1], 4.0f);
        EXPECT_FLOAT_EQ(out[2], 0.0f);
    }
    // These channels have a handler that writes nothing, unlike the channels at the end of this
    // test, which have no handler and give null.
    for (std::uint8_t channel : {7, 11}) {
        float untouched[3] = {5.0f, 5.0f, 5.0f};
        ASSERT_NE(zqKeyHandlerFor(channel), nullptr);
        zqKeyHandlerFor(channel)(untouched, vectors.bytes.data(), 0, 1, 0.5f);
        EXPECT_EQ(untouched[0], 5.0f);
    }

    const std::uint32_t steps[] = {11, 22};
    std::uint32_t word = 0;
    // The word is copied and never blended: the first key holds right up to factor 1, where the
    // second takes over.
    zqKeyHandlerFor(27)(&word, steps, 0, 1, 0.999f);
    EXPECT_EQ(word, 11u);
    zqKeyHandlerFor(27)(&word, steps, 0, 1, 1.0f);
    EXPECT_EQ(word, 22u);

    for (std::uint8_t channel : {0, 3, 5, 9, 12, 21, 24, 28, 255})
        EXPECT_EQ(zqKeyHandlerFor(channel), nullptr) << int(channel);
}

TEST(zqKeyTrack, CompactKeyDecoders)
{
    EXPECT_EQ(zqKeyHalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(zqKeyHalfToFloat(0xBC00), -1.0f);
    // The exponent field is 16, less the bias of 15, and the fraction is 256 / 1024, so the value
    // is 2 * 1.25 = 2.5.
    EXPECT_EQ(zqKeyHalfToFloat(0x4100), 2.5f);

    KeyBytes half;
    half.u16(0x3C00).u16(0xC000).u16(0x3800);
    zqVec3 v = zqKeyDecodeHalfVector(half.bytes.data());
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 0.5f);

    // Axis-angle: a quarter turn about z (x = y = 0, so z = 1).
    KeyBytes axis;
    // 0x80000 is 524288, and times 2.9960593e-6 that is about 1.5708, a quarter turn. Half of it
    // gives r2 for both z and w.
    axis.u32(0x80000).u32(0);
    const float r2 = std::sqrt(0.5f);
    zqQuaternion q = zqKeyDecodeAxisAngle(axis.bytes.data());
    EXPECT_NEAR(q.z, r2, 1e-4f);
    EXPECT_NEAR(q.w, r2, 1e-4f);
    // Bit 30 negates z.
    KeyBytes negated;
    negated.u32(0x80000).u32(1u << 30);
    q = zqKeyDecodeAxisAngle(negated.bytes.data());
    EXPECT_NEAR(q.z, -r2, 1e-4f);

    // Many keys decoded over and over, far more than are kept from one time
    // to the next: each still decodes to its own rotation, a turn about z by
    // its angle bits times 2.9960593e-6.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t bits = 1; bits < 20000; bits += 1) {
            KeyBytes k;
            k.u32(bits * 37).u32(0);
            const zqQuaternion d = zqKeyDecodeAxisAngle(k.bytes.data());
            // The comparisons below are exact, so the rounding steps matter: the angle is computed
            // in float, its sine and cosine in double, and the result is cut back to float.
            const float half = static_cast<float>(bits * 37) * 2.9960593e-6f * 0.5f;
            ASSERT_EQ(d.z, static_cast<float>(std::sin(static_cast<double>(half)))) << pass << " " << bits;
            ASSERT_EQ(d.w, static_cast<float>(std::cos(static_cast<double>(half)))) << pass << " " << bits;
            ASSERT_EQ(d.x, 0.0f);
            ASSERT_EQ(d.y, 0.0f);
        }
    }
    q = zqKeyDecodeAxisAngle(negated.bytes.data());
    EXPECT_NEAR(q.z, -r2, 1e-4f);
    EXPECT_NEAR(q.w, r2, 1e-4f);

    // Compressed quaternion: the three stored components near 0, the largest
    // in the slot its index names.
    const std::uint32_t mid = 16384;
    for (std::uint32_t index = 0; index < 4; ++index) {
        KeyBytes packed;
        // The low two bits name the slot left out, and 15-bit fields follow at bit 2, at bit 17
        // and in the second word. 16384 is the middle of their range and decodes to nearly 0, so
        // the missing component comes out near sqrt(1 - 0) = 1.
        packed.u32(index | (mid << 2) | (mid << 17)).u32(mid);
        zqQuaternion p = zqKeyDecodePackedRotation(packed.bytes.data());
        const float c[4] = {p.x, p.y, p.z, p.w};
        for (std::uint32_t k = 0; k < 4; ++k)
            EXPECT_NEAR(c[k], k == index ? 1.0f : 0.0f, 1e-3f) << index << " " << k;
    }

    // The handlers decode both keys and interpolate.
    KeyBytes halves;
    halves.u16(0x0000 | 0x3C00).u16(0x3C00).u16(0x3C00).u16(0x4000).u16(0x4000).u16(0x4000);
    float out[8];
    zqKeyHandlerFor(25)(out, halves.bytes.data(), 0, 1, 0.5f);
    EXPECT_FLOAT_EQ(out[0], 1.5f);
    EXPECT_FLOAT_EQ(out[2], 1.5f);

    KeyBytes axes;
    axes.u32(0).u32(0).u32(0x80000).u32(0);  // identity, then a quarter turn about z
    zqKeyHandlerFor(22)(out, axes.bytes.data(), 0, 1, 0.5f);
    EXPECT_NEAR(out[2], std::sin(0.3926991f), 1e-4f);
    EXPECT_NEAR(out[3], std::cos(0.3926991f), 1e-4f);
    // This close to 1 the result agrees with the second key within the tolerance, whether it is
    // slerped or copied.
    zqKeyHandlerFor(22)(out, axes.bytes.data(), 0, 1, 0.99995f);
    EXPECT_NEAR(out[2], r2, 1e-4f);

    KeyBytes axisPairs;
    // Key 0 is identity then quarter turn, key 1 the reverse, so factor 1 must give the quarter
    // turn first and the identity in out[4] to out[7].
    axisPairs.u32(0).u32(0).u32(0x80000).u32(0).u32(0x80000).u32(0).u32(0).u32(0);
    zqKeyHandlerFor(23)(out, axisPairs.bytes.data(), 0, 1, 1.0f);
    EXPECT_NEAR(out[2], r2, 1e-4f);
    EXPECT_NEAR(out[6], 0.0f, 1e-4f);
    EXPECT_NEAR(out[7], 1.0f, 1e-4f);

    KeyBytes packedKeys;
    // Both keys are equal, so the angle between them is 0, where the plain slerp formula would
    // divide by zero.
    packedKeys.u32(3 | (mid << 2) | (mid << 17)).u32(mid).u32(3 | (mid << 2) | (mid << 17)).u32(mid);
    zqKeyHandlerFor(26)(out, packedKeys.bytes.data(), 0, 1, 0.5f);
    EXPECT_NEAR(out[3], 1.0f, 1e-3f);
}

}  // namespace
