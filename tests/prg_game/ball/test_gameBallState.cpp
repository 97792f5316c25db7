// The ball's retry image: every field at its offset, round trips through the
// save and packed images, and short images that change only what they hold.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/ball/gameBall.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using game::Ball;

Bytes saveOf(const Ball& b)
{
    Bytes out(Ball::kSize, 0xCD);
    b.save(out.data());
    return out;
}

std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint32_t be32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
std::uint32_t bitsOf(float f)
{
    std::uint32_t w = 0;
    std::memcpy(&w, &f, 4);
    return w;
}

TEST(GameBallState, FieldsSitAtTheirOffsets)
{
    Ball b;
    b.vspeed = -188.0f;
    b.speed = 0x01020304;
    b.launchValue = 16384;
    b.kickMark = 4;
    b.dir = 0xA1B2;
    b.touchDir = 0x1234;
    b.state = 3;
    b.lostTouch = 1;
    b.curl = 7;
    b.targetHeight = -544;
    b.touchKind = 11;
    b.toucherLog[0] = 9;
    b.firstReachY = -300;
    b.pathSpeed[1] = 6401;
    b.pathDir[223] = 0xBEEF;
    b.pathVspeed[0] = -1000;
    b.lastDir = 0x4000;
    b.targetFrame = 12;
    b.keeperState = 2;
    b.landingPoint[2] = 512.0f;
    b.holdId = 0x2B;
    b.netMode = 2;
    b.linePrevPos[3] = 1.0f;
    const Bytes img = saveOf(b);
    ASSERT_EQ(img.size(), 5656u);
    EXPECT_EQ(le32(img, 352), bitsOf(-188.0f));
    EXPECT_EQ(le32(img, 368), 0x01020304u);
    EXPECT_EQ(le32(img, 372), 16384u);
    EXPECT_EQ(img[380], 4);
    EXPECT_EQ(img[382], 0xB2);
    EXPECT_EQ(img[383], 0xA1);
    EXPECT_EQ(img[398], 0x34);
    EXPECT_EQ(img[406], 3);
    EXPECT_EQ(img[411], 1);
    EXPECT_EQ(img[414], 7);
    EXPECT_EQ(le32(img, 432), static_cast<std::uint32_t>(-544));
    EXPECT_EQ(img[440], 11);
    EXPECT_EQ(img[458], 9);
    EXPECT_EQ(le32(img, 548), static_cast<std::uint32_t>(-300));
    EXPECT_EQ(le32(img, 564), 6401u);
    EXPECT_EQ(img[4144 + 2 * 223], 0xEF);
    EXPECT_EQ(le32(img, 4592), static_cast<std::uint32_t>(-1000));
    EXPECT_EQ(img[5501], 0x40);
    EXPECT_EQ(img[5502], 12);
    EXPECT_EQ(img[5503], 2);
    EXPECT_EQ(le32(img, 5552), bitsOf(512.0f));
    EXPECT_EQ(img[5560], 0x2B);
    EXPECT_EQ(le32(img, 5628), 2u);
    EXPECT_EQ(le32(img, 5652), bitsOf(1.0f));
    // Alignment gaps are written as zero.
    for (std::size_t gap : {367u, 413u, 417u, 423u, 442u, 443u, 542u, 5507u, 5537u, 5543u, 5562u})
        EXPECT_EQ(img[gap], 0) << gap;
}

// An image with every field byte set round-trips through load and save, and
// its packed image through unpack; a short image changes only its head.
TEST(GameBallState, RoundTripsAndShortImages)
{
    Bytes pattern(Ball::kSize);
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // Keep the gap bytes zero: they hold no field.
    Ball probe;
    Bytes ones(Ball::kSize, 0xFF);
    probe.load(static_cast<std::uint32_t>(ones.size()), ones.data());
    const Bytes covered = saveOf(probe);
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (covered[i] == 0)
            pattern[i] = 0;

    Ball b;
    b.load(static_cast<std::uint32_t>(pattern.size()), pattern.data());
    EXPECT_EQ(saveOf(b), pattern);

    Bytes packed(Ball::kPackedSize, 0xEE);
    b.packBigEndian(packed.data(), pattern.data());
    Bytes back(Ball::kSize, 0);
    b.unpackBigEndian(back.data(), packed.data());
    Bytes expect = pattern;
    const std::uint32_t one = bitsOf(1.0f);
    for (int i = 0; i < 4; ++i)
        expect[Ball::kSize - 4 + i] = static_cast<std::uint8_t>(one >> (8 * i));
    EXPECT_EQ(back, expect);

    // A short image: the first 400 bytes replace the head, the tail stays.
    Ball c;
    c.pathSpeed[5] = 77;
    c.holdId = 0x13;
    c.load(400, pattern.data());
    const Bytes after = saveOf(c);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 400, pattern.begin()));
    EXPECT_EQ(c.pathSpeed[5], 77);
    EXPECT_EQ(c.holdId, 0x13);
}

// The packed image: one cell per field in image order, 6308 bytes, with the
// run offsets the database's ball record has.
TEST(GameBallState, PackedCellsFollowTheDatabaseRecord)
{
    Ball b;
    const gameCellLayout rows = b.cellLayout();
    std::uint32_t end = 0, nativeEnd = 0;
    for (const gameCellRow& r : rows) {
        EXPECT_EQ(r.packed, end);
        EXPECT_GE(r.native, nativeEnd);
        EXPECT_EQ(r.native % r.step, 0u) << r.native;  // natural alignment
        end += r.count * (r.enc == gameCell::ID ? 8u : 4u);
        nativeEnd = r.native + r.count * r.step;
    }
    EXPECT_EQ(end, Ball::kPackedSize);
    EXPECT_EQ(nativeEnd, Ball::kSize);

    b.visible = 1;
    b.speed = 0x11223344;
    b.dir = 0x5566;
    b.curl = 0x0102;
    b.touchKind = 13;
    b.pathSpeed[0] = 9;
    b.pathVspeed[0] = -2;
    b.holdId = 0x2B;  // kind 3, index 5
    const Bytes img = saveOf(b);
    Bytes p(Ball::kPackedSize, 0xEE);
    b.packBigEndian(p.data(), img.data());
    EXPECT_EQ(be32(p, 364), 0x01000000u);  // the visible byte in cell byte 0
    EXPECT_EQ(be32(p, 376), 0x11223344u);
    EXPECT_EQ(be32(p, 396), 0x55660000u);
    EXPECT_EQ(be32(p, 460), 0x01020000u);
    EXPECT_EQ(be32(p, 500), 0x000D0000u);
    EXPECT_EQ(be32(p, 732), 9u);
    EXPECT_EQ(be32(p, 5212), 0xFFFFFFFEu);
    EXPECT_EQ(be32(p, 6204), 3u);
    EXPECT_EQ(p[6208], 5);
    b.holdId = 0xFF;
    const Bytes none = saveOf(b);
    b.packBigEndian(p.data(), none.data());
    EXPECT_EQ(be32(p, 6204), 0xFFFFFFFFu);
    EXPECT_EQ(be32(p, 6208), 0xFFFFFFFFu);
}

}  // namespace
