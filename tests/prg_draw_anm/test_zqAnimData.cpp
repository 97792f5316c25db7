// Key-frame resources: decoding with every offset checked, sampling by key
// format, and the player's time control.
#include <gtest/gtest.h>

#include <cmath>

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
