// The decision record's retry snapshot: registration under tag 293, the
// save image, and the packed image's words by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/playerAi/gameAiDecision.h"

using namespace aidec;

namespace {

// Checks how the decision record is written to and restored from two byte images: the packed one,
// built of big-endian words, and the shorter save image. Each test takes the record from the match
// world, sets chosen fields, packs them, and reads words back at computed offsets. It then unpacks
// into a second record preloaded with different values, which separates restored fields from those
// left alone.
class AiDecisionImage : public aitest::World {};

// Joins four bytes, highest first, so expectations don't depend on the host's byte order. The
// casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a signed
// int.
std::uint32_t be(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Offsets of the image: entry e (0 current, 1.. history) and its payload
// area.
std::size_t entryAt(std::size_t e) { return 16 + 344 * e; }
// For history 0, entry 1, the entry starts at 16 + 344 = 360 and its payload area at 420.
std::size_t areaAt(std::size_t e) { return entryAt(e) + 60; }

}  // namespace

TEST_F(AiDecisionImage, TheMatchRegistersTheRecordUnderTag293)
{
    gameAiDecision& d = ms->aiDecision;
    EXPECT_EQ(d.retryId, 293u);
    // Stops the test here on null, since the loop below dereferences the link.
    ASSERT_NE(m->retryLink, nullptr);
    for (gameRetryRecorder* r : m->retryLink->recorders) {
        if (r != nullptr) {
            EXPECT_EQ(r->slots[293], &d);
        }
    }
    EXPECT_EQ(d.size(), 1204u);
    // 16 bytes of leading words, 21 entries of 344 (the current one and twenty of history) and the
    // trailing bounce flag word: 16 + 7224 + 4.
    EXPECT_EQ(d.packedSize(), 7244u);
}

TEST_F(AiDecisionImage, PackedWordsByHand)
{
    gameAiDecision& d = ms->aiDecision;
    // Empties the other entries; the untouched payload check on entry 0 relies on this.
    d.resetForMatch();
    d.state = 1;
    d.commitDelay = 3;
    d.bounceCount = -2;
    d.flags = 5;
    d.bounceFlag = 1;
    // History 0: a pass with laneBits 0x35, facing 0x1234, pathBits with
    // bits 6 and 7 set.
    gameAiDecisionEntry& e = d.history[0];
    e.setKind(kPass);
    e.setSlot(7);
    e.setU8(6, 0xC0 | 0x18 | 0x02);
    e.setF32(8, 1.5f);
    e.setS32(20, 1000);
    e.setU16(28, 0x1234);
    e.setP8(kPassTarget, 9);
    e.setP16(kPassHeading, 0xABCD);
    e.setP8(kLaneBits, 0x35);
    e.setP32(kPassSpeed, 0x01020304);
    // The 0xEE filler tells bytes the packer skips from zeros it writes.
    std::vector<std::uint8_t> image(7244, 0xEE);
    gameAiDecisionPackImage(d, image.data());
    EXPECT_EQ(be(image, 0), 1u);
    EXPECT_EQ(be(image, 4), 3u);
    EXPECT_EQ(be(image, 8), 0xFFFFFFFEu);
    EXPECT_EQ(be(image, 12), 5u);
    EXPECT_EQ(be(image, 7240), 1u);
    const std::size_t h0 = entryAt(1);
    EXPECT_EQ(be(image, h0 + 0), 1u) << "kind";
    // Narrow fields sit at the top of their word with zeros below: a byte fills the first byte, a
    // 16-bit value the first two.
    EXPECT_EQ(be(image, h0 + 4), 0x07000000u) << "slot in byte 0";
    // pathBits: bit 0, bit 1, bit 2, bits 3-4, bit 5, bits 6-7.
    const std::uint32_t bits[6] = {0, 1, 0, 3, 0, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(be(image, h0 + 12 + 4 * i), bits[i] << 24) << i;
    EXPECT_EQ(be(image, h0 + 36), 0x3FC00000u) << "1.5f";
    EXPECT_EQ(be(image, h0 + 48), 1000u);
    EXPECT_EQ(be(image, h0 + 56), 0x12340000u) << "facing";
    const std::size_t a = areaAt(1);
    EXPECT_EQ(be(image, a + 0), 0x09000000u) << "target";
    EXPECT_EQ(be(image, a + 20), 0xABCD0000u) << "heading";
    // laneBits 0x35: lane 5, then 1, 1, 0 at area offsets 28 to 40.
    EXPECT_EQ(be(image, a + 28), 0x05000000u);
    EXPECT_EQ(be(image, a + 32), 0x01000000u);
    EXPECT_EQ(be(image, a + 36), 0x01000000u);
    EXPECT_EQ(be(image, a + 40), 0x00000000u);
    EXPECT_EQ(be(image, a + 44), 0x01020304u) << "ball speed";
    EXPECT_EQ(image[a + 48], 0xEE) << "the shot region is not written for a pass";
    EXPECT_EQ(image[areaAt(0)], 0xEE) << "an empty entry writes no payload";
    // Back into a record whose other fields differ.
    gameAiDecision back;
    // 77 differs from the packed 0x01020304, so the comparison below fails unless unpacking
    // overwrites it.
    back.history[0].setP32(kPassSpeed, 77);
    gameAiDecisionUnpackImage(back, image.data());
    EXPECT_EQ(std::memcmp(back.history[0].raw(), e.raw(), 56), 0) << "the pass round-trips";
    EXPECT_EQ(back.state, 1u);
    EXPECT_EQ(back.bounceCount, -2);
    EXPECT_EQ(back.bounceFlag, 1);
}

TEST_F(AiDecisionImage, ShotSpeedIsNotCarriedAndOnBallRoundTrips)
{
    gameAiDecision& d = ms->aiDecision;
    d.resetForMatch();
    gameAiDecisionEntry& s = d.history[3];
    // History 3 is entry 4 in the image, because the current entry takes index 0.
    s.setKind(kShot);
    s.setP32(kShotSub, -7);
    s.setP8(kShotBits, 0xFF);
    s.setPf(kGoalDistSq, 12.25f);
    s.setP32(kShotSpeed, 999);
    gameAiDecisionEntry& o = d.current;
    o.setKind(kOnBall);
    // The cast keeps the two's complement bits: -1234 is stored as 0xFB2E.
    o.setP16(kOpponentX, static_cast<std::uint16_t>(-1234));
    o.setP16(kOpponentZ, static_cast<std::uint16_t>(-5));
    o.setP8(kOnBallBits, 0xA5);
    o.setP8(kHolderFeint, 255);
    o.setP32(kOnBallSpeed, -3);
    std::vector<std::uint8_t> image(7244, 0);
    gameAiDecisionPackImage(d, image.data());
    // The shot's region holds 14 words from area offset 48; the last is
    // opponentDistSq, no ball speed follows.
    EXPECT_EQ(be(image, areaAt(4) + 48), 0xFFFFFFF9u);
    EXPECT_EQ(be(image, areaAt(4) + 48 + 4 * 7), 0x07000000u) << "shot bits 5-7";
    gameAiDecision back;
    // 31 is neither zero nor the source's 999, so finding it afterwards proves the field was left
    // untouched.
    back.history[3].setP32(kShotSpeed, 31);
    gameAiDecisionUnpackImage(back, image.data());
    EXPECT_EQ(back.history[3].p32(kShotSub), -7);
    EXPECT_EQ(back.history[3].p8(kShotBits), 0xFF);
    EXPECT_FLOAT_EQ(back.history[3].pf(kGoalDistSq), 12.25f);
    EXPECT_EQ(back.history[3].p32(kShotSpeed), 31) << "kept, not carried";
    EXPECT_EQ(std::memcmp(back.current.raw(), o.raw(), 56), 0) << "on-ball round-trips";
    // A short save image restores only what it covers.
    std::vector<std::uint8_t> save(1204);
    d.save(save.data());
    gameAiDecision part;
    part.commitDelay = 9;
    part.bounceFlag = 1;
    // Four bytes cover the state word alone, so the 9 and the 1 set above must survive.
    part.load(4, save.data());
    EXPECT_EQ(part.state, d.state);
    EXPECT_EQ(part.commitDelay, 9u);
    EXPECT_EQ(part.bounceFlag, 1);
}
