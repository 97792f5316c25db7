// The match records save, load, pack and unpack byte-exact: golden bytes for
// a hand-made record of each layout, round trips for all, and short or
// damaged images that change only what they hold or are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "prg/demo/demoManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the image that save writes for r. The buffer starts as 0xCD, so a byte that save skips
// keeps that value and fails a comparison with golden bytes.
Bytes saveOf(const snapshotBase& r)
{
    Bytes b(r.size(), 0xCD);
    r.save(b.data());
    return b;
}

// Packs image into a buffer of packedSize() bytes prefilled with fill. The default of zero gives
// two packs of the same record equal bytes where the packer writes nothing; tests that look for
// such gaps pass 0xEE and check that it survives.
Bytes packOf(const snapshotBase& r, const Bytes& image, std::uint8_t fill = 0)
{
    Bytes p(r.packedSize(), fill);
    r.packBigEndian(p.data(), image.data());
    return p;
}

// Builds expected packed bytes from 32-bit words, high byte first whatever the host's byte order:
// the shifts run 24, 16, 8, 0, so 0x01020304 becomes 1, 2, 3, 4.
Bytes cells(std::initializer_list<std::uint32_t> words)
{
    Bytes b;
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(w >> (24 - 8 * i)));
    return b;
}

// Copies n bytes from offset at without a bounds check, so at + n must not exceed b.size(). That
// is why tests assert the buffer size before slicing.
Bytes slice(const Bytes& b, std::size_t at, std::size_t n) { return Bytes(b.begin() + at, b.begin() + at + n); }

// Every written cell survives unpacking and packing again, and the image
// saved, loaded into a fresh record and saved again is unchanged.
void expectRoundTrips(snapshotBase& record, snapshotBase& fresh)
{
    const Bytes image = saveOf(record);
    const Bytes packed = packOf(record, image);
    Bytes back(record.size(), 0);
    record.unpackBigEndian(back.data(), packed.data());
    // The packed forms are compared, not back with image: unpacking leaves padding bytes alone, so
    // they stay zero in back while the image may hold other values there.
    EXPECT_EQ(packOf(record, back), packed);
    // fresh must be a separate object from record, otherwise a load that did nothing would still
    // give an equal image.
    fresh.load(static_cast<std::uint32_t>(image.size()), image.data());
    EXPECT_EQ(saveOf(fresh), image);
}

// Deterministic bytes for filling images.
Bytes noise(std::size_t n, std::uint32_t seed)
{
    // The same seed gives the same bytes on each run, so a failure can be repeated. The cast keeps
    // the low byte of each draw.
    sysRandomState s = sysRandomSeeded(seed);
    Bytes b(n);
    for (auto& v : b)
        v = static_cast<std::uint8_t>(sysRandomNext(&s));
    return b;
}

// ------------------------------------------------------------ timer

game::MatchTimer handTimer()
{
    // The fields get distinct bytes, so a swapped order or offset shows up in the golden image.
    // The period is negative to exercise sign extension, and the padding is nonzero to show that
    // it is saved too.
    game::MatchTimer t;
    t.period = -1;
    t.periodPad[0] = 0xAA;
    t.periodPad[1] = 0xBB;
    t.periodPad[2] = 0xCC;
    t.remainingFrames = 0x01020304;
    t.addedFrames = 0x0506;
    t.stopped = 7;
    t.startMinute = 45;
    t.periodFrames = 0x11223344;
    t.factor = 9.0f;
    return t;
}

TEST(GameRecords, TimerGoldenBytes)
{
    const game::MatchTimer t = handTimer();
    const Bytes image = saveOf(t);
    // The image is little-endian and 20 bytes long: period and its padding in 0-3, remaining
    // frames in 4-7, added frames in 8-9, stopped at 10, start minute at 11, period frames in
    // 12-15 and the factor in 16-19. 9.0f is 0x41100000, hence 0, 0, 0x10, 0x41.
    EXPECT_EQ(image, (Bytes{0xFF, 0xAA, 0xBB, 0xCC, 4, 3, 2, 1, 6, 5, 7, 45, 0x44, 0x33, 0x22, 0x11, 0, 0, 0x10, 0x41}));
    // Seven cells, none for the padding. The signed period is widened to a full word, -1 giving
    // 0xFFFFFFFF, while the shorter unsigned fields sit at the top of their cell: 0x0506 becomes
    // 0x05060000 and 45 becomes 0x2D000000.
    EXPECT_EQ(packOf(t, image), cells({0xFFFFFFFF, 0x01020304, 0x05060000, 0x07000000, 0x2D000000, 0x11223344,
                                       0x41100000}));
    game::MatchTimer fresh;
    expectRoundTrips(const_cast<game::MatchTimer&>(t), fresh);
}

TEST(GameRecords, ShortTimerImageChangesOnlyWhatItCovers)
{
    game::MatchTimer t = handTimer();
    const Bytes other = saveOf([] {
        game::MatchTimer o;
        o.period = 2;
        o.remainingFrames = 77;
        o.addedFrames = 0x1234;
        o.periodFrames = 999;
        o.factor = 3.0f;
        return o;
    }());
    // Ten bytes end exactly after addedFrames, so the cut falls on a field boundary: bytes 8-9 are
    // taken and byte 10 is not.
    t.load(10, other.data());
    EXPECT_EQ(t.period, 2);
    EXPECT_EQ(t.remainingFrames, 77u);
    EXPECT_EQ(t.addedFrames, 0x1234);
    EXPECT_EQ(t.stopped, 7) << "byte 10 is beyond the image";
    EXPECT_EQ(t.periodFrames, 0x11223344u);
    EXPECT_FLOAT_EQ(t.factor, 9.0f);
    // A longer image is cut to the record's size; a missing one changes nothing.
    Bytes longer = other;
    // The first 20 bytes are still those of the other record; the 80 added 0xEE bytes must not
    // reach any field. periodFrames becomes 999 here because bytes 12-15 are now covered.
    longer.resize(100, 0xEE);
    t.load(100, longer.data());
    EXPECT_EQ(t.periodFrames, 999u);
    t.load(20, nullptr);
    EXPECT_EQ(t.periodFrames, 999u);
}

// ------------------------------------------------------------ clock

TEST(GameRecords, ClockGoldenCellsAndRoundTrip)
{
    game::MatchClock c;
    c.clear();
    c.setRate(30);
    c.modeByte0 = -2;
    c.stopFlag = 1;
    c.stepCount = 0x0A0B0C0D;
    c.inputHoldB = 3;
    c.pauseFlag = 9;
    const Bytes image = saveOf(c);
    // Fatal on mismatch, because the indexing and slicing below would read outside a shorter
    // buffer.
    ASSERT_EQ(image.size(), 100u);
    EXPECT_EQ(image[0], 30);
    EXPECT_EQ(image[50], 30) << "the frames per second again";
    // These bytes are 2.0f, 0x40000000 stored low byte first; the same number appears in the
    // packed cell at offset 80.
    EXPECT_EQ(slice(image, 52, 4), (Bytes{0, 0, 0, 0x40}));
    const Bytes packed = packOf(c, image);
    ASSERT_EQ(packed.size(), 228u);
    EXPECT_EQ(slice(packed, 0, 4), cells({0x1E000000}));
    EXPECT_EQ(slice(packed, 4, 4), cells({0x43000000}));  // 30 / 60 x 256 = 128.0
    // modeByte0 is signed, so -2 fills its cell as 0xFFFFFFFE. stopFlag, in the next check, is
    // placed in the top byte instead: 1 becomes 0x01000000.
    EXPECT_EQ(slice(packed, 24, 8), cells({0xFFFFFFFE, 0}));
    EXPECT_EQ(slice(packed, 32, 4), cells({0x01000000}));
    EXPECT_EQ(slice(packed, 44, 4), cells({0x0A0B0C0D}));
    EXPECT_EQ(slice(packed, 56, 4), cells({0x03000000}));
    EXPECT_EQ(slice(packed, 80, 4), cells({0x40000000}));
    EXPECT_EQ(slice(packed, 84 + 4 * 3, 4), cells({0x02000000}));
    // Cell 33 of the run starting at offset 84 lies at 216 and holds pauseFlag. The two cells
    // after it, at 220 and 224, end the 228-byte record.
    EXPECT_EQ(slice(packed, 84 + 4 * 33, 4), cells({0x09000000}));
    EXPECT_EQ(slice(packed, 220, 8), cells({0xFFFFFFFF, 0xFFFFFFFF}));
    // Padding bytes are left alone by the unpacker.
    Bytes back(100, 0x5A);
    // back starts as 0x5A, so a listed position that still reads 0x5A was not written.
    c.unpackBigEndian(back.data(), packed.data());
    for (int pad : {1, 2, 3, 26, 27, 30, 31, 51, 90, 91})
        EXPECT_EQ(back[static_cast<std::size_t>(pad)], 0x5A) << pad;
    game::MatchClock fresh;
    expectRoundTrips(c, fresh);
}

TEST(GameRecords, DamagedClockImageKeepsAUsableRate)
{
    game::MatchClock c;
    c.setRate(60);
    // An all-zero image has the right length but carries a rate of 0. That value must not reach
    // fps: after the load the clock still reads 60 with a frame factor of 1.0.
    Bytes zeros(100, 0);
    c.load(100, zeros.data());
    EXPECT_EQ(c.fps, 60);
    EXPECT_FLOAT_EQ(c.frameFactor, 1.0f);
}

// ------------------------------------------------------------ event register

TEST(GameRecords, EventRegisterGoldenBytes)
{
    game::EventRegister r;
    r.mask[0] = 0x80000005;
    r.mask[1] = 0x1000;
    // The four arrays get separate ranges, 1-10, 11-20, 100-109 and 200-209, so a value stored in
    // the wrong array or slot is recognisable.
    for (int i = 0; i < 10; ++i) {
        r.firstNumbers[i] = static_cast<std::uint8_t>(1 + i);
        r.secondNumbers[i] = static_cast<std::uint8_t>(11 + i);
        r.values1[i] = static_cast<std::uint8_t>(100 + i);
        r.values2[i] = static_cast<std::uint8_t>(200 + i);
    }
    const Bytes image = saveOf(r);
    EXPECT_EQ(slice(image, 0, 8), (Bytes{5, 0, 0, 0x80, 0, 0x10, 0, 0}));
    EXPECT_EQ(image[8], 1);
    EXPECT_EQ(image[18], 11);
    // Two 4-byte masks and four 10-byte arrays make 48 bytes, so 47 is the last one, values2[9] =
    // 209.
    EXPECT_EQ(image[47], 209);
    const Bytes packed = packOf(r, image);
    // Each of the 40 array bytes takes a 4-byte cell of its own: 8 + 40 x 4 = 168. The last cell,
    // at 164, holds 209 as 0xD1000000.
    ASSERT_EQ(packed.size(), 168u);
    EXPECT_EQ(slice(packed, 0, 8), cells({0x80000005, 0x00001000}));
    EXPECT_EQ(slice(packed, 8, 4), cells({0x01000000}));
    EXPECT_EQ(slice(packed, 164, 4), cells({0xD1000000}));
    game::EventRegister fresh;
    expectRoundTrips(r, fresh);
}

// ------------------------------------------------------------ phase record

TEST(GameRecords, PhaseRecordPacksItsSixBytesOnly)
{
    std::uint8_t bytes[6] = {2, 5, 1, 3, 4, 6};
    game::PhaseRecord r(bytes);
    const Bytes image = saveOf(r);
    EXPECT_EQ(image, (Bytes{2, 5, 1, 3, 4, 6}));
    EXPECT_EQ(r.packedSize(), 1636u);
    // The packed size is 1636 bytes, but six bytes fill six cells, 24 bytes in all. The 0xEE fill
    // makes the untouched remainder visible to the loop below.
    const Bytes packed = packOf(r, image, 0xEE);
    EXPECT_EQ(slice(packed, 0, 24), cells({0x02000000, 0x05000000, 0x01000000, 0x03000000, 0x04000000, 0x06000000}));
    for (std::size_t i = 24; i < packed.size(); ++i)
        ASSERT_EQ(packed[i], 0xEE) << "byte " << i << " is not written";
    std::uint8_t other[6] = {};
    game::PhaseRecord fresh(other);
    expectRoundTrips(r, fresh);
}

// ------------------------------------------------------------ random snapshot

TEST(GameRecords, RandomSnapshotGoldenCellsRoundTripAndDamage)
{
    sysRandomState a = sysRandomSeeded(7);
    sysRandomState b = sysRandomSeeded(8);
    // Drawing moves the first generator on from its freshly seeded state, so the snapshot has to
    // carry its progress and not just the seed's result.
    for (int i = 0; i < 5; ++i)
        sysRandomNext(&a);
    game::RandomSnapshot r(&a, &b);
    const Bytes image = saveOf(r);
    // One generator takes 624 words and an index, 625 x 4 = 2500 bytes, so the second starts at
    // byte 2500 of the image.
    ASSERT_EQ(image.size(), 5000u);
    EXPECT_EQ(gameLe32(&image[4 * 624]), a.index);
    EXPECT_EQ(gameLe32(&image[2500]), b.words[0]);
    const Bytes packed = packOf(r, image, 0xEE);
    ASSERT_EQ(packed.size(), 5024u);
    EXPECT_EQ(gameBe32(&packed[0]), a.words[0]);
    EXPECT_EQ(gameBe32(&packed[4 * 624]), a.index);
    EXPECT_EQ(gameBe32(&packed[2512]), b.words[0]);
    // In packed form the generators lie 2512 bytes apart. The 12 bytes after each one, 2500-2511
    // and 5012-5023, are not written; the first and last byte of each gap are checked.
    for (std::size_t i : {2500u, 2511u, 5012u, 5023u})
        EXPECT_EQ(packed[i], 0xEE) << i;

    // The snapshot works on the caller's states through these pointers: loading fresh fills a2 and
    // b2 themselves, which is what the draw below relies on.
    sysRandomState a2{}, b2{};
    game::RandomSnapshot fresh(&a2, &b2);
    expectRoundTrips(r, fresh);
    EXPECT_EQ(sysRandomNext(&a2), sysRandomNext(&a)) << "a restored generator draws the same numbers";

    // A damaged index is refused: that generator keeps its state.
    Bytes damaged = image;
    // With 624 words, 625 is past even the end position 624. The refusal concerns this generator
    // alone; the second one, intact in the same image, is still loaded.
    gamePutLe32(&damaged[4 * 624], 625);
    sysRandomState a3 = sysRandomSeeded(99), b3 = sysRandomSeeded(98);
    const sysRandomState keep = a3;
    game::RandomSnapshot r3(&a3, &b3);
    r3.load(5000, damaged.data());
    EXPECT_EQ(std::memcmp(&a3, &keep, sizeof keep), 0);
    EXPECT_EQ(b3.words[0], b.words[0]);
    // A short image fills only the first generator's words it holds.
    sysRandomState a4 = sysRandomSeeded(5), b4 = sysRandomSeeded(6);
    const sysRandomState keepB = b4;
    game::RandomSnapshot r4(&a4, &b4);
    // 2500 bytes hold exactly the first generator with its index and nothing of the second, so b4
    // must stay bit for bit the same.
    r4.load(2500, image.data());
    EXPECT_EQ(a4.words[0], a.words[0]);
    EXPECT_EQ(std::memcmp(&b4, &keepB, sizeof keepB), 0);
}

// ------------------------------------------------------------ match status

TEST(GameRecords, MatchStatusGoldenCellsAndRoundTrip)
{
    auto s = std::make_unique<game::MatchStatus>();
    const Bytes fill = noise(game::MatchStatus::kSize, 11);
    std::memcpy(s->data.data(), fill.data(), fill.size());
    // The bytes set here, after the noise, hit the special cells. 0x1A is 3 x 8 + 2, so its low
    // three bits give 2 and the rest gives 3, two cells at packed offset 192.
    s->data[95] = 0x1A;
    s->data[96] = 0xFF;
    s->data[1840] = 0xFE;
    s->data[242] = 0x34;
    s->data[243] = 0x12;
    s->setPlayCounter(500.0f);
    const Bytes image = saveOf(*s);
    EXPECT_EQ(slice(image, 0, 95), slice(fill, 0, 95)) << "the block is saved as it stands";
    const Bytes packed = packOf(*s, image, 0xEE);
    ASSERT_EQ(packed.size(), 2740u);
    EXPECT_EQ(slice(packed, 192, 8), cells({0x00000002, 0x03000000}));
    // Byte 96 is 0xFF and also splits into two cells. Both come out as all ones, so its parts are
    // widened with their sign.
    EXPECT_EQ(slice(packed, 200, 8), cells({0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(slice(packed, 2648, 4), cells({0xFFFFFFFE}));
    // Bytes 242 and 243 hold 0x34, 0x12, a little-endian 0x1234, which goes to the upper half of
    // its cell.
    EXPECT_EQ(slice(packed, 412, 4), cells({0x12340000}));
    EXPECT_EQ(slice(packed, 2636, 4), cells({0x43FA0000}));  // 500.0f
    EXPECT_EQ(packed[0], image[0]);
    EXPECT_EQ(packed[40], image[10]);
    EXPECT_EQ(gameBe32(&packed[528]), gameLe32(&image[308]));          // group 0, first word
    // Groups are 36 bytes apart in the image and 44 in the packed form. For group 20 the word at
    // image offset 308 + 720 + 28 = 1056 goes to 528 + 880 + 32 = 1440; inside the group, offset
    // 28 becomes 32.
    EXPECT_EQ(gameBe32(&packed[528 + 44 * 20 + 32]), gameLe32(&image[308 + 36 * 20 + 28]));
    for (std::size_t i = 2356; i < 2612; ++i)
        ASSERT_EQ(packed[i], 0xEE) << "byte " << i << " is not written";
    // The unpacker rebuilds every covered byte and leaves padding alone.
    Bytes back(game::MatchStatus::kSize, 0x5A);
    s->unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back[95], 0x1A);
    EXPECT_EQ(back[96], 0xFF);
    EXPECT_EQ(back[1840], 0xFE);
    for (int pad : {92, 93, 94, 99, 114, 115})
        EXPECT_EQ(back[static_cast<std::size_t>(pad)], 0x5A) << pad;
    auto fresh = std::make_unique<game::MatchStatus>();
    expectRoundTrips(*s, *fresh);
}

// ------------------------------------------------------------ squad entry

TEST(GameRecords, SquadEntryGoldenCells)
{
    game::SquadEntry e;
    e.image.fill(0);
    e.setByte(254, 0x0F | 0x80);  // entry byte 254 = save byte 258: bits 0-3 set, field bits 4-7 = 0b1000
    e.setByte(8, 0xFE);           // save byte 12: S8
    e.setByte(134, 0x11);         // save byte 138/139: H0
    e.setByte(135, 0x22);
    e.setByte(136, 0xA1);         // save 140 and 141 are packed swapped
    e.setByte(137, 0xB2);
    const Bytes image = saveOf(e);
    // A saved entry is a 4-byte tag, 244, followed by the 448 entry bytes, so a save offset is the
    // entry offset plus 4.
    ASSERT_EQ(image.size(), 452u);
    EXPECT_EQ(slice(image, 0, 12), (Bytes{244, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes packed = packOf(e, image);
    ASSERT_EQ(packed.size(), 2036u);
    EXPECT_EQ(slice(packed, 0, 4), cells({244}));
    EXPECT_EQ(slice(packed, 4, 4), cells({0xFFFFFFFE}));
    // Entry bytes 0x11, 0x22 form the little-endian halfword 0x2211, placed in the upper half of
    // the cell.
    EXPECT_EQ(slice(packed, 372, 4), cells({0x22110000}));
    EXPECT_EQ(slice(packed, 376, 8), cells({0xB2000000, 0xA1000000}));
    EXPECT_EQ(slice(packed, 780, 4), cells({0x0000000F}));
    // The upper four bits are a signed field: 1000 is -8, widened to 0xFFFFFFF8. The lower four,
    // in the cell before, are unsigned and give 15.
    EXPECT_EQ(slice(packed, 784, 4), cells({0xFFFFFFF8}));
    // Unpacking restores the four bits and leaves bits 0-3 as they were.
    Bytes back = image;
    back[258] = 0x05;
    game::SquadEntry unpacker;
    Bytes cellOnly(2036, 0);
    std::memcpy(&cellOnly[784], &packed[784], 4);
    // A layout of one cell isolates the bit field. The full layout would also unpack the cell at
    // 780, which holds bits 0-3 of the same byte, and hide whether they were preserved. Here 8
    // goes to bits 4-7 over the 5 already present: 0x80 | 0x05 = 0x85.
    gameCellLayout one = {{784, 1, 258, 0, gameCell::SF, 4, 4, 0}};
    gameUnpackCells(one, back.data(), back.size(), cellOnly.data(), cellOnly.size());
    EXPECT_EQ(back[258], 0x85);
}

TEST(GameRecords, SquadEntryRoundTripAndTolerantLoad)
{
    game::SquadEntry e;
    const Bytes fill = noise(game::SquadEntry::kEntryBytes, 21);
    // The noise starts at byte 8; the first eight bytes of an entry are left out, and the team
    // image below expects them to be zero.
    std::memcpy(e.image.data() + 8, fill.data() + 8, game::SquadEntry::kEntryBytes - 8);
    game::SquadEntry fresh;
    expectRoundTrips(e, fresh);
    // The tag is ignored; a short image fills only what it holds.
    Bytes image = saveOf(e);
    image[0] = 1;
    game::SquadEntry partial;
    partial.image.fill(0x77);
    // 100 bytes are the 4-byte tag and 96 entry bytes, so entry byte 95 is the last one filled and
    // 96 the first to keep 0x77.
    partial.load(100, image.data());
    EXPECT_EQ(partial.byte(8), e.byte(8));
    EXPECT_EQ(partial.byte(95), e.byte(95));
    EXPECT_EQ(partial.byte(96), 0x77);
    EXPECT_EQ(partial.byte(447), 0x77);
}

// ------------------------------------------------------------ team record image

TEST(GameRecords, TeamRecordImageGoldenCellsAndRoundTrip)
{
    auto t = std::make_unique<game::TeamManager>(1);
    for (int k = 0; k < kGameSquadSize; ++k) {
        // A different seed per entry makes an entry saved into the wrong slot show up.
        const Bytes fill = noise(game::SquadEntry::kEntryBytes, 100 + static_cast<std::uint32_t>(k));
        std::memcpy(t->squad[k].image.data() + 8, fill.data() + 8, game::SquadEntry::kEntryBytes - 8);
    }
    const Bytes tail = noise(t->tailImage.size(), 5);
    std::memcpy(t->tailImage.data(), tail.data(), tail.size());
    t->captain = 4;
    t->order[0] = 9;
    t->activeMask = 0x7FF;
    const Bytes image = saveOf(*t);
    ASSERT_EQ(image.size(), 15140u);
    for (int k = 0; k < kGameSquadSize; ++k)
        EXPECT_EQ(slice(image, 448u * static_cast<std::size_t>(k), 8), Bytes(8, 0)) << "no pointer in an image";
    const Bytes packed = packOf(*t, image);
    ASSERT_EQ(packed.size(), 67648u);
    // Two neighbouring bytes change places when packed: image byte 14487 goes to the later cell,
    // 65616, and 14488 to the earlier one, 65612.
    EXPECT_EQ(packed[65616], image[14487]);
    EXPECT_EQ(packed[65612], image[14488]);
    // Entry 3's first S8 cell (entry byte 8 of the fourth entry).
    EXPECT_EQ(gameBe32(&packed[2032 * 3]), static_cast<std::uint32_t>(static_cast<std::int8_t>(image[448 * 3 + 8])));
    auto fresh = std::make_unique<game::TeamManager>(1);
    expectRoundTrips(*t, *fresh);
    EXPECT_EQ(fresh->captain, 4);
    EXPECT_EQ(fresh->order[0], 9);
    EXPECT_EQ(fresh->activeMask, 0x7FFu);
}

// ------------------------------------------------------------ manager record, demo state

TEST(GameRecords, DemoStateLoadRefusesPositionsOutsideTheQueue)
{
    auto d = std::make_unique<demoManager>();
    demoStateSnapshot snap(d.get());
    Bytes image = saveOf(snap);
    ASSERT_EQ(image.size(), 72u);
    EXPECT_EQ(image[0], 19);
    EXPECT_EQ(gameLe32(&image[68]), 0xFFFFFFFFu);
    // The image keeps its correct length of 72 bytes, so the refusal has to come from the values.
    // After the load the manager must read 19 in the three checked places.
    image[2] = 200;
    image[3] = 250;
    image[0] = 30;
    snap.load(72, image.data());
    EXPECT_EQ(d->queuePosition, 19);
    EXPECT_EQ(d->queue[0], 19);
    EXPECT_EQ(d->currentKind, 19);
}

}  // namespace

#include "prg_game/gameTestSupport.h"

namespace {

TEST(GameRecords, ManagerRecordPacksEveryByteOfTheSettingsIntoACell)
{
    gametest::Match match;
    // Fatal on failure, because the manager and its records used below come from the built match.
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    snapshotBase* rec = m->managerRecord;
    ASSERT_NE(rec, nullptr);
    m->runState = 3;
    m->playTimeMs = 0x00ABCDEF;
    m->state.status.settings.matchLength = 20;
    m->state.status.settings.word48 = 0x1234;
    const Bytes image = saveOf(*rec);
    ASSERT_EQ(image.size(), 64u);
    // Bytes 0-3 are the run state, 4-59 the settings and 60-63 the play time, all little-endian.
    EXPECT_EQ(slice(image, 0, 4), (Bytes{3, 0, 0, 0}));
    EXPECT_EQ(image[8], 20);
    EXPECT_EQ(slice(image, 60, 4), (Bytes{0xEF, 0xCD, 0xAB, 0}));
    const Bytes packed = packOf(*rec, image);
    ASSERT_EQ(packed.size(), 112u);
    // Whole words keep their value in a cell, so the run state reads 3. The single byte 20 of the
    // match length goes to the top of its cell as 0x14000000, and word48 to the upper half.
    EXPECT_EQ(slice(packed, 0, 8), cells({3, 1}));  // runState; the settings' first word (first byte 1 after the status reset)
    EXPECT_EQ(slice(packed, 8, 4), cells({0x14000000}));     // match length
    EXPECT_EQ(slice(packed, 104, 8), cells({0x12340000, 0x00ABCDEF}));
    // Loading restores the run state, the settings and the play time.
    m->runState = 0;
    m->state.status.settings.matchLength = 1;
    rec->load(64, image.data());
    EXPECT_EQ(m->runState, 3u);
    EXPECT_EQ(m->state.status.settings.matchLength, 20);
    EXPECT_EQ(m->playTimeMs, 0x00ABCDEFu);
    Bytes back(64, 0);
    rec->unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(packOf(*rec, back), packed);

    // The actor table's record: the header word and the result point.
    m->actors.word0 = 7;
    m->actors.ballResultPoint[0] = 2.0f;
    m->actors.ballResultPoint[2] = -1.0f;
    const Bytes table = saveOf(m->actorsRecord);
    // Four cells: the header word, then the point's three floats as their bit patterns, 2.0f =
    // 0x40000000, 0 and -1.0f = 0xBF800000.
    EXPECT_EQ(packOf(m->actorsRecord, table), cells({7, 0x40000000, 0, 0xBF800000}));
    m->actors.ballResultPoint[0] = 0.0f;
    m->actorsRecord.load(16, table.data());
    EXPECT_FLOAT_EQ(m->actors.ballResultPoint[0], 2.0f);
    // Ends the match last, after the final use of m and the records reached through it.
    match.end();
}

}  // namespace

namespace {

TEST(GameCursorEntry, SavesItsThirtyFiveBytesAndLoadsAShortImage)
{
    gameCursor c;
    c.mode = 2;
    c.controller = 1;
    c.side = 0;
    c.busyWord = 0x0A0B0C0D;
    c.prevHeld = 4;
    c.next = 3;
    c.held = 9;
    c.heldAtRestart = 7;
    c.wantedSquadIndex = 17;
    c.padRecord = 1;
    c.padExcluded = 1;
    // The golden bytes contain no 0xCD, so the comparison also proves that save writes all 35
    // bytes.
    Bytes img(gameCursor::kSize, 0xCD);
    c.save(img.data());
    // busyWord is stored low byte first at 8-11. The 255 entries at 7, 12, 13 and 21 belong to
    // values this test does not set, so they pin down a new cursor's defaults.
    const Bytes golden = {2, 0, 0, 0, 1, 0, 0, 255, 0x0D, 0x0C, 0x0B, 0x0A, 255, 255, 4, 0, 0, 0,
                          0, 0, 3, 255, 0, 0, 0, 9, 7, 17, 0, 0, 0, 0, 1, 0, 1};
    EXPECT_EQ(img, golden);

    gameCursor d;
    d.load(static_cast<std::uint32_t>(img.size()), img.data());
    Bytes back(gameCursor::kSize, 0);
    d.save(back.data());
    EXPECT_EQ(back, img);

    // A 12-byte image changes the head only.
    gameCursor e;
    e.held = 5;
    // Twelve bytes end exactly after busyWord. held is byte 25 of the image, beyond the cut, so it
    // keeps 5 and does not become 9.
    e.load(12, img.data());
    EXPECT_EQ(e.mode, 2);
    EXPECT_EQ(e.busyWord, 0x0A0B0C0Du);
    EXPECT_EQ(e.held, 5);
}

}  // namespace
