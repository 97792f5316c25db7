// Key-frame resources: decoding with every offset checked, sampling by key
// format, and the player's time control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/lib/klvMotionWriter.h"
#include "zq/zqAnimData.h"

using klvtools::KeyChannel;
using klvtools::MotionBytes;

namespace {

KeyChannel quatChannel(std::uint8_t target, std::vector<std::uint16_t> frames, std::vector<zqQuaternion> qs)
{
    KeyChannel c;
    c.format = 1;
    c.target = target;
    c.frames = std::move(frames);
    for (const zqQuaternion& q : qs)
        klvtools::putQuaternionKey(c.keys, q.x, q.y, q.z, q.w);
    return c;
}

KeyChannel vecChannel(std::uint8_t target, std::vector<std::uint16_t> frames, std::vector<zqVec3> vs)
{
    KeyChannel c;
    c.format = 4;
    c.target = target;
    c.frames = std::move(frames);
    for (const zqVec3& v : vs)
        klvtools::putVectorKey(c.keys, v.x, v.y, v.z);
    return c;
}

struct Owned {
    zqAnimData* d;
    explicit Owned(zqAnimData* p) : d(p) {}
    ~Owned() { zqAnimDataDestroy(d); }
};

}  // namespace

TEST(ZqAnimData, DecodesTracksChannelsAndTargets)
{
    const float s = std::sqrt(0.5f);
    const MotionBytes block = klvtools::keyFrameBlock(
        30, {quatChannel(3, {0, 30}, {{0, 0, 0, 1}, {0, s, 0, s}}), vecChannel(20, {0, 10, 30}, {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}})});
    Owned a(zqAnimDataCreate(block.data(), block.size()));
    ASSERT_NE(a.d, nullptr);
    ASSERT_EQ(a.d->tracks.size(), 1u);
    EXPECT_EQ(a.d->frameValue, 30u);
    EXPECT_EQ(a.d->targetCount(), 21u);
    ASSERT_EQ(a.d->tracks[0].channels.size(), 2u);

    zqAnimSample r;
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[0], 15.0f, 15, &r));
    EXPECT_EQ(r.kind, zqAnimOutRotation);
    EXPECT_EQ(r.target, 3);
    // Half way to 90 degrees about y: 45 degrees.
    EXPECT_NEAR(r.rotation.y, std::sin(3.14159265f / 8), 1e-5);
    EXPECT_NEAR(r.rotation.w, std::cos(3.14159265f / 8), 1e-5);

    zqAnimSample t;
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[1], 5.0f, 5, &t));
    EXPECT_EQ(t.kind, zqAnimOutTranslation);
    EXPECT_FLOAT_EQ(t.translation.y, 1.0f);
    // Past the last key: the last key.
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[1], 50.0f, 50, &t));
    EXPECT_FLOAT_EQ(t.translation.z, 3.0f);
}

TEST(ZqAnimData, RepeatedKeyFramesInterpolateFromTheLastOfThem)
{
    const MotionBytes block =
        klvtools::keyFrameBlock(10, {vecChannel(0, {0, 0, 10}, {{5, 0, 0}, {0, 0, 0}, {10, 0, 0}})});
    Owned a(zqAnimDataCreate(block.data(), block.size()));
    ASSERT_NE(a.d, nullptr);
    zqAnimSample t;
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[0], 0.0f, 0, &t));
    EXPECT_FLOAT_EQ(t.translation.x, 0.0f);  // the second key, not the first
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[0], 5.0f, 5, &t));
    EXPECT_FLOAT_EQ(t.translation.x, 5.0f);
}

TEST(ZqAnimData, FormatsWithoutOutputAndHalfFloats)
{
    KeyChannel seven;
    seven.format = 7;
    seven.frames = {0};
    seven.keys.assign(12, 0);
    KeyChannel half;
    half.format = 25;
    half.frames = {0};
    // x = 1.0 (0x3c00), y = 0 (a true zero), z = 1.0 in the z encoding.
    half.keys = {0x00, 0x3c, 0x00, 0x00, 0x00, 0x3c};
    const MotionBytes block = klvtools::keyFrameBlock(1, {seven, half});
    Owned a(zqAnimDataCreate(block.data(), block.size()));
    ASSERT_NE(a.d, nullptr);
    zqAnimSample r;
    zqAnimSampleInit(&r);
    EXPECT_FALSE(zqAnimSampleChannel(a.d->tracks[0].channels[0], 0.0f, 0, &r));
    EXPECT_EQ(r.kind, zqAnimOutNone);
    EXPECT_EQ(r.target, -1);
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[1], 0.0f, 0, &r));
    EXPECT_FLOAT_EQ(r.translation.x, 1.0f);
    EXPECT_FLOAT_EQ(r.translation.y, 0.0f);
}

// The packed rotation formats' keys are decoded once, at a channel's first
// sample; every sample, the first and those after it, must give bit for bit
// what decoding the keys there and then gives (a channel made by hand carries
// no decoded rotations).
TEST(ZqAnimData, PackedRotationsDecodedOnceSampleAsTheKeysThemselves)
{
    auto put32 = [](MotionBytes& k, std::uint32_t v) {
        for (int b = 0; b < 4; ++b)
            k.push_back(std::uint8_t(v >> (8 * b)));
    };
    // Format 22: axis (0, 0, 1) at a quarter turn (angle field 2^19), then
    // two keys of assorted bits; the paired formats carry two such words.
    const std::uint32_t words[][2] = {
        {0x00080000u, 0x00000000u}, {0x3A5C1234u, 0x12345678u}, {0xC0FFEE11u, 0x5BADF00Du}, {0x000ABCDEu, 0x7000F00Fu}};
    std::vector<KeyChannel> channels;
    for (const std::uint8_t format : {22, 26, 23, 24}) {
        KeyChannel c;
        c.format = format;
        c.target = std::uint8_t(channels.size());
        c.frames = {0, 4, 4, 9};
        const int per = format == 23 || format == 24 ? 4 : 2;  // words a key
        for (int k = 0; k < 4; ++k)
            for (int w = 0; w < per; ++w)
                put32(c.keys, words[(k + w / 2) % 4][w % 2]);
        channels.push_back(c);
    }
    const MotionBytes block = klvtools::keyFrameBlock(10, channels);
    Owned a(zqAnimDataCreate(block.data(), block.size()));
    ASSERT_NE(a.d, nullptr);
    ASSERT_EQ(a.d->tracks[0].channels.size(), 4u);

    zqAnimSample first;
    ASSERT_TRUE(zqAnimSampleChannel(a.d->tracks[0].channels[0], 0.0f, 0, &first));
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(first.rotation.x, 0.0f, 1e-6);
    EXPECT_NEAR(first.rotation.y, 0.0f, 1e-6);
    EXPECT_NEAR(first.rotation.z, h, 1e-5);
    EXPECT_NEAR(first.rotation.w, h, 1e-5);

    for (const zqAnimChannel& read : a.d->tracks[0].channels) {
        ASSERT_NE(read.rotations, nullptr) << int(read.format);
        zqAnimChannel byHand = read;
        byHand.rotations.reset();
        // On a key, between keys, at a repeated key frame, past the end;
        // twice, the second time from the decoded table.
        for (const float x : {0.0f, 1.5f, 3.99f, 4.0f, 6.25f, 9.0f, 12.0f, 0.0f, 1.5f, 3.99f, 4.0f, 6.25f, 9.0f}) {
            zqAnimSample r, s;
            const auto frame = std::int32_t(std::floor(x));
            ASSERT_TRUE(zqAnimSampleChannel(read, x, frame, &r));
            ASSERT_TRUE(zqAnimSampleChannel(byHand, x, frame, &s));
            EXPECT_EQ(std::memcmp(&r.rotation, &s.rotation, sizeof r.rotation), 0)
                << "format " << int(read.format) << " at " << x << ": " << r.rotation.x << " " << r.rotation.y << " "
                << r.rotation.z << " " << r.rotation.w << " against " << s.rotation.x << " " << s.rotation.y << " "
                << s.rotation.z << " " << s.rotation.w;
        }
        EXPECT_NE(read.rotations->table.load(), nullptr) << int(read.format);
    }
}

TEST(ZqAnimData, DamagedResourcesGiveNoObject)
{
    const MotionBytes good = klvtools::keyFrameBlock(8, {vecChannel(0, {0, 8}, {{0, 0, 0}, {1, 1, 1}})});
    ASSERT_NE(good.size(), 0u);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t truncate;
    };
    // Channel record at 24 + 8 + 8 = 40.
    const Case cases[] = {
        {"wrong root tag", 3, 0x00, 0},
        {"block offset beyond the end", 17, 0x7F, 0},
        {"channel record beyond the end", 33, 0x7F, 0},
        {"key count beyond the data", 45, 0x40, 0},
        {"unknown key format", 40, 99, 0},
        {"stride that is not the key size", 47, 5, 0},
        {"key offset beyond the end", 51, 0x10, 0},
        {"truncated keys", 0, 0, 8},
    };
    for (const Case& c : cases) {
        MotionBytes bad = good;
        if (c.truncate)
            bad.resize(bad.size() - c.truncate);
        else
            bad[c.at] = c.value;
        zqAnimData* d = zqAnimDataCreate(bad.data(), bad.size());
        EXPECT_EQ(d, nullptr) << c.what;
        zqAnimDataDestroy(d);
    }
    EXPECT_EQ(zqAnimDataCreate(good.data(), 12), nullptr);
    EXPECT_EQ(zqAnimDataCreate(nullptr, 100), nullptr);
}

TEST(ZqAnimPlayer, LoopsWrapsAndStops)
{
    const MotionBytes block = klvtools::keyFrameBlock(60, {vecChannel(0, {0, 60}, {{0, 0, 0}, {1, 0, 0}})});
    Owned a(zqAnimDataCreate(block.data(), block.size()));
    ASSERT_NE(a.d, nullptr);
    zqAnimSetDefaultRate(30.0f);
    zqAnimPlayer p(a.d);
    EXPECT_EQ(p.frameCount(), 60u);
    p.setMode(zqAnimPlayer::kModeLoop);
    p.advance(2.5f, 1.0f);
    EXPECT_NEAR(p.time, 0.5f, 1e-5);
    EXPECT_TRUE(p.status & zqAnimPlayer::kStatusWrapped);

    zqAnimPlayer q(a.d);
    q.advance(2.5f, 1.0f);
    EXPECT_FLOAT_EQ(q.time, 2.0f);
    EXPECT_TRUE(q.status & zqAnimPlayer::kStatusEnd);

    zqAnimPlayer back(a.d);
    back.setTime(0.2f);
    back.advance(-1.0f, 1.0f);
    EXPECT_FLOAT_EQ(back.time, 0.0f);
    EXPECT_TRUE(back.status & zqAnimPlayer::kStatusEnd);

    zqAnimSample s;
    zqAnimPlayer mid(a.d);
    mid.setTime(1.0f);
    ASSERT_TRUE(mid.sample(0, &s));
    EXPECT_NEAR(s.translation.x, 0.5f, 1e-5);
}

// A channel's key search is answered from a table made on its first sample
// where the keys allow one; the answers are the search's own, for keys on
// repeated frames, for keys out of order (a damaged resource: whichever key
// the halving meets) and for a channel too long for a table.
TEST(ZqAnimData, KeysFoundAtEveryFrameAsTheSearchFindsThem)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> frames;
        float x;
        float want;  // translation x: key k holds 10 k
    };
    const Case cases[] = {
        {"between the first two", {0, 10, 10, 20}, 5.0f, 5.0f},
        {"on the repeated frame: the last key there", {0, 10, 10, 20}, 10.0f, 20.0f},
        {"after the repeated frame", {0, 10, 10, 20}, 15.0f, 25.0f},
        {"out of order: the halving's key", {0, 30, 10, 40}, 20.0f, 20.0f / 3.0f},
        {"out of order, after the middle", {0, 30, 10, 40}, 35.0f, 20.0f + 25.0f / 3.0f},
        {"a key every 60000 frames", {0, 60000}, 30000.0f, 5.0f},
        {"last key", {0, 60000}, 60000.0f, 10.0f},
        {"before the first key", {5, 10}, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<zqVec3> keys;
        for (std::size_t k = 0; k < c.frames.size(); ++k)
            keys.push_back({10.0f * float(k), 0.0f, 0.0f});
        const MotionBytes block = klvtools::keyFrameBlock(30, {vecChannel(0, c.frames, keys)});
        Owned a(zqAnimDataCreate(block.data(), block.size()));
        ASSERT_NE(a.d, nullptr);
        const zqAnimChannel& decoded = a.d->tracks[0].channels[0];
        // The same keys on a channel made by hand, which searches each time.
        zqAnimChannel byHand = decoded;
        byHand.index.reset();
        // Twice, so that the second is answered from the table.
        for (int pass = 0; pass < 2; ++pass) {
            zqAnimSample s;
            ASSERT_TRUE(zqAnimSampleChannel(decoded, c.x, std::int32_t(std::floor(c.x)), &s));
            EXPECT_NEAR(s.translation.x, c.want, 1e-4f) << "pass " << pass;
        }
        // Every quarter frame up to past the last key, bit for bit alike.
        const float last = float(*std::max_element(c.frames.begin(), c.frames.end()));
        const float step = last > 1000.0f ? 997.25f : 0.25f;
        for (float x = 0.0f; x <= last + 2.0f; x += step) {
            zqAnimSample s, h;
            ASSERT_TRUE(zqAnimSampleChannel(decoded, x, std::int32_t(std::floor(x)), &s));
            ASSERT_TRUE(zqAnimSampleChannel(byHand, x, std::int32_t(std::floor(x)), &h));
            ASSERT_EQ(std::memcmp(&s.translation, &h.translation, sizeof s.translation), 0) << "x " << x;
        }
    }
}
