// The cut-scene player's retry snapshot and big-endian record: the header,
// the demo fields at their fixed places, and the refusal of blocks whose
// header points outside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "prg/demo/demoPlayer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills the 42 demo values whose stored forms goldenDemoImage and goldenDemoCells spell out by
// hand, so a value changed here has to change in both. All are nonzero, so a skipped field shows
// up against zero, and the wider numbers mostly have differing bytes, so a wrong byte order shows
// up too. The tests save a filled player to a 708-byte image, pack that to 1228 bytes, and load or
// unpack it again.
void fill(game::DemoFields& f)
{
    f.sceneKind = 0x11;
    f.flags = 0xA1B2C3D4u;
    f.moveKind = 22;
    f.gaitMotion = 1466;
    f.targetMotion = 0x1234;
    f.closingMotion = 0x2345;
    f.motionA = 0x3456;
    f.motionB = 0x4567;
    f.gaitClass = 1;
    f.pendingGait = 7;
    f.gaitVariant = 3;
    f.moveStep = 5;
    f.stepCounter = 9;
    f.mirrorRequest = 1;
    f.moveStatus = 4;
    f.faceX = 1.0f;
    f.faceZ = -2.0f;
    f.distanceValue = -2;
    f.focusDistance = 0x01020304;
    const std::uint16_t w[4] = {0x0A0B, 0x0C0D, 0x0E0F, 0x8001};
    for (int i = 0; i < 4; ++i)
        f.words[i] = w[i];
    for (int i = 0; i < 8; ++i)
        f.bytes[i] = static_cast<std::uint8_t>(0x21 + i);
    for (int i = 0; i < 10; ++i)
        f.sceneBytes[i] = static_cast<std::uint8_t>(0x31 + i);
    f.startDelay = 19;
}

// The demo part of the save image, worked by hand from the field table.
Bytes goldenDemoImage()
{
    // Little-endian with natural alignment: flags start at byte 4 after three padding bytes, and
    // gaitMotion 1466 = 0x05BA sits at byte 10 as BA 05. Byte 27 pads the seven single bytes so
    // that faceX starts at 28.
    Bytes b = {0x11, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1, 0x16, 0, 0xBA, 0x05, 0x34, 0x12, 0x45, 0x23,
               0x56, 0x34, 0x67, 0x45, 1, 7, 3, 5, 9, 1, 4, 0, 0, 0, 0x80, 0x3F,
               0, 0, 0, 0xC0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0x0B, 0x0A, 0x0D, 0x0C,
               0x0F, 0x0E, 0x01, 0x80};
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(0x21 + i));
    for (int i = 0; i < 10; ++i)
        b.push_back(static_cast<std::uint8_t>(0x31 + i));
    b.push_back(0x13);
    // Byte 71 is padding after startDelay and brings the image to 72 bytes.
    b.push_back(0);
    return b;
}

// The 42 demo cells of the big-endian record.
Bytes goldenDemoCells()
{
    // A cell is four bytes whatever the width of its value, and a narrower value sits at the front
    // with zeros behind it: 1466 becomes 05 BA 00 00, not 00 00 05 BA. The 42 cells make 168
    // bytes.
    Bytes b = {0x11, 0, 0, 0, 0xA1, 0xB2, 0xC3, 0xD4, 0x16, 0, 0, 0, 0x05, 0xBA, 0, 0,
               0x12, 0x34, 0, 0, 0x23, 0x45, 0, 0, 0x34, 0x56, 0, 0, 0x45, 0x67, 0, 0};
    for (std::uint8_t v : {1, 7, 3, 5, 9, 1, 4})
        b.insert(b.end(), {v, 0, 0, 0});
    b.insert(b.end(), {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4});
    b.insert(b.end(), {0x0A, 0x0B, 0, 0, 0x0C, 0x0D, 0, 0, 0x0E, 0x0F, 0, 0, 0x80, 0x01, 0, 0});
    for (int i = 0; i < 8; ++i)
        b.insert(b.end(), {static_cast<std::uint8_t>(0x21 + i), 0, 0, 0});
    for (int i = 0; i < 10; ++i)
        b.insert(b.end(), {static_cast<std::uint8_t>(0x31 + i), 0, 0, 0});
    b.insert(b.end(), {0x13, 0, 0, 0});
    return b;
}

// Unpacks a record and checks it against the save image: the header and the
// demo part exactly, the squad part as the squad player's own unpacker gives
// it (its record leaves some bytes of that part out).
void expectUnpacksTo(const game::DemoPlayer& p, const Bytes& packed, const Bytes& rec)
{
    // Starts from zero, as the squad buffer below does, so bytes the unpacker leaves alone compare
    // equal in both.
    Bytes back(708, 0);
    p.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 8), Bytes(rec.begin(), rec.begin() + 8));
    // The demo part begins at 636 because the header's offset 628 counts from the end of the
    // 8-byte header.
    EXPECT_EQ(Bytes(back.begin() + 636, back.end()), Bytes(rec.begin() + 636, rec.end()));
    Bytes team(628, 0);
    // The qualified name bypasses DemoPlayer's own unpacker, and the squad record starts after the
    // three header words, at byte 12.
    p.game::TeamPlayer::unpackBigEndian(team.data(), packed.data() + 12);
    EXPECT_EQ(Bytes(back.begin() + 8, back.begin() + 636), team);
}

Bytes saved(const game::DemoPlayer& p)
{
    // The 0xCC fill exposes bytes that save leaves unwritten, padding included, wherever the
    // result is compared with golden bytes. Between two saved images such bytes would match and go
    // unnoticed.
    Bytes b(708, 0xCC);
    p.save(b.data());
    return b;
}

}  // namespace

// Checks save and pack against bytes worked out by hand first, because a round trip alone would
// also pass if both directions shared the same mistake.
TEST(DemoPlayerSnapshot, SaveAndPackMatchTheGoldenBytesAndRoundTrip)
{
    game::DemoPlayer p(1, 4, nullptr);
    fill(p.demo);
    EXPECT_EQ(p.size(), 708u);
    EXPECT_EQ(p.packedSize(), 1228u);
    const Bytes rec = saved(p);
    // The first pair is the demo part's offset and length, the second opens the squad part. The
    // sizes agree: 8 + 532 + 88 = 628 for the squad part, and 8 + 628 + 72 = 708 for the block.
    const Bytes head = {0x74, 0x02, 0, 0, 0x48, 0, 0, 0, 0x14, 0x02, 0, 0, 0x58, 0, 0, 0};
    EXPECT_EQ(Bytes(rec.begin(), rec.begin() + 16), head) << "628, 72, 532, 88";
    EXPECT_EQ(Bytes(rec.begin() + 636, rec.end()), goldenDemoImage());

    Bytes packed(1228, 0xCC);
    p.packBigEndian(packed.data(), rec.data());
    // The packed header has a third word, the squad record's length 1048, so the demo cells start
    // at 12 + 1048 = 1060 and end at 1060 + 168 = 1228.
    const Bytes phead = {0, 0, 0x02, 0x74, 0, 0, 0, 0x48, 0, 0, 0x04, 0x18, 0, 0, 0x02, 0x14};
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 16), phead) << "628, 72, 1048, then the squad record";
    EXPECT_EQ(Bytes(packed.begin() + 1060, packed.end()), goldenDemoCells());

    expectUnpacksTo(p, packed, rec);

    // Built with other arguments and left unfilled, so an equal image has to come from load.
    game::DemoPlayer q(0, 2, nullptr);
    q.load(708, rec.data());
    EXPECT_EQ(saved(q), rec);
    EXPECT_EQ(q.demo.gaitMotion, 1466);
    EXPECT_FLOAT_EQ(q.demo.faceZ, -2.0f);
}

// The stored length limits what load copies, and so does the end of the block; demo fields beyond
// either limit keep the values the player had.
TEST(DemoPlayerSnapshot, AShortDemoPartChangesOnlyWhatItCovers)
{
    game::DemoPlayer src(1, 4, nullptr);
    fill(src.demo);
    Bytes rec = saved(src);
    // Only the low byte of the little-endian length needs changing, since 72 fits in one byte.
    rec[4] = 40;  // the stored demo part is 40 bytes long

    game::DemoPlayer p(0, 2, nullptr);
    // These three fields lie at or beyond byte 40 and differ from the filled source, so copying
    // too much would change them.
    p.demo.bytes[7] = 0x99;   // byte 59
    p.demo.startDelay = 3;    // byte 70
    p.demo.focusDistance = 5; // bytes 40..43
    const Bytes before = saved(p);
    p.load(708, rec.data());
    const Bytes after = saved(p);
    for (std::size_t i = 0; i < 72; ++i) {
        if (i < 40)
            EXPECT_EQ(after[636 + i], rec[636 + i]) << i;
        else
            EXPECT_EQ(after[636 + i], before[636 + i]) << i;
    }
    // A block cut inside the demo part copies what it holds.
    game::DemoPlayer r(0, 2, nullptr);
    r.demo.startDelay = 3;
    // 646 bytes hold the headers, the squad part and demo bytes 0 to 9. That covers sceneKind at
    // byte 0 but stops just before gaitMotion at byte 10.
    r.load(636 + 10, saved(src).data());
    EXPECT_EQ(r.demo.sceneKind, 0x11);
    EXPECT_EQ(r.demo.gaitMotion, 0) << "byte 10 lies past the block";
    EXPECT_EQ(r.demo.startDelay, 3);
}

TEST(DemoPlayerSnapshot, BlocksWithHeadersOutsideThemAreRefused)
{
    game::DemoPlayer src(1, 4, nullptr);
    fill(src.demo);
    const Bytes good = saved(src);
    struct Case {
        const char* what;
        std::uint32_t n;
        std::uint32_t offset;
    };
    // The demo part starts at 8 + offset, so 701 gives 709, one past the 708-byte block. With
    // 0xFFFFFFF0 the start plus 72 would wrap to 64 in 32-bit arithmetic and look as if it fitted.
    // Offset 4 gives byte 12, within the squad header at bytes 8 to 15.
    const Case cases[] = {
        {"shorter than the two headers", 15, 628},
        {"demo offset past the block", 708, 701},
        {"demo offset far past the block", 708, 0xFFFFFFF0u},
        {"demo offset inside the squad header", 708, 4},
    };
    for (const Case& c : cases) {
        Bytes rec = good;
        rec[0] = static_cast<std::uint8_t>(c.offset);
        rec[1] = static_cast<std::uint8_t>(c.offset >> 8);
        rec[2] = static_cast<std::uint8_t>(c.offset >> 16);
        rec[3] = static_cast<std::uint8_t>(c.offset >> 24);
        game::DemoPlayer p(0, 2, nullptr);
        // Differs from the 19 in the block, so a demo part copied before the refusal would show.
        p.demo.startDelay = 3;
        const Bytes before = saved(p);
        p.load(c.n, rec.data());
        // The whole image is compared, so a refused block must leave the squad part untouched as
        // well.
        EXPECT_EQ(saved(p), before) << c.what;
    }
    // A long stored length is cut to the demo part.
    Bytes rec = good;
    // The length now reads 0xFFFF = 65535. The image saved afterwards equals the good one, header
    // included, so the oversized length is not kept.
    rec[4] = 0xFF;
    rec[5] = 0xFF;
    game::DemoPlayer p(0, 2, nullptr);
    p.load(708, rec.data());
    EXPECT_EQ(saved(p), good);
}

// Unlike load, unpacking takes no positions from the header: with its 12 bytes overwritten, the
// result still has to carry 628 and 72 and the same parts.
TEST(DemoPlayerSnapshot, UnpackKeepsTheFixedLayoutWhateverTheHeaderSays)
{
    game::DemoPlayer p(1, 4, nullptr);
    fill(p.demo);
    const Bytes rec = saved(p);
    Bytes packed(1228, 0);
    p.packBigEndian(packed.data(), rec.data());
    for (int i = 0; i < 12; ++i)
        packed[i] = 0xFF;
    expectUnpacksTo(p, packed, rec);
}
