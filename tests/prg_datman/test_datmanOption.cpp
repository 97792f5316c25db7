// Option records: the option block defaults, the condition block and
// team-work area resets, the copies between the current and the saved
// record, and the database's part of the save storage's option data.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanOptionSave.h"
#include "prg/datman/option/datmanSmallRecords.h"
#include "prg/datman/stats/datmanStats.h"
#include "prg/datman/tactics/datmanSubstitution.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/storage/sysOptionBlock.h"

namespace {

// Fills raw byte blocks with a marker value, runs the option, condition and team AI routines on
// them, and checks which bytes changed and to what. The fixture tests work on two shared holders,
// the current record and the saved one, which must be empty before a test creates them and are
// emptied again afterwards. From there bytes go from the current record to the saved one, into a
// packed section of the save image, and back through a load. Images with wrong headers, lengths or
// contents are built by hand to pin down what a load refuses and what it repairs.
float le32Float(const std::uint8_t* p) { return std::bit_cast<float>(datmanLe32(p)); }

// One expected byte. The offset counts from the start of whichever block the table is checked
// against, so the same type serves the option block and the condition block.
struct ByteDefault {
    int offset;
    std::uint8_t value;
};

TEST(datmanOptionBlock, ResetWritesTheDefaultsAndOnlyThem)
{
    // The 0xA5 fill is a marker: a byte that still reads 0xA5 after the reset was not written by
    // it. A zeroed buffer would hide the difference between "set to 0" and "left alone".
    std::vector<std::uint8_t> b(kDatmanOptionBlockSize, 0xA5);
    datmanOptionBlockReset(b.data());
    const ByteDefault bytes[] = {
        {0, 8},   {1, 0},   {3, 0},   {4, 4},   {5, 0},   {6, 100}, {7, 100}, {8, 0xFF}, {9, 0xFF},
        {12, 0},  {15, 0},  {16, 2},  {17, 1},  {18, 0},  {19, 0},  {20, 3},  {23, 0},   {24, 5},
        {28, 1},  {29, 0},  {32, 0},  {33, 1},  {34, 0},  {38, 2},  {39, 8},  {40, 0},   {44, 0},
        {45, 1},  {46, 0},  {47, 1},  {50, 1},  {51, 0},  {52, 2},  {53, 0},  {54, 15},  {56, 15},
        {57, 2},  {58, 0},  {60, 0},  {65, 0},  {236, 0}, {243, 0}, {1790, 0}, {1791, 0}, {2046, 0},
        {2047, 0}, {2048, 14}, {2049, 28}, {2063, 8}, {16360, 1}, {16361, 1},
    };
    for (const ByteDefault& d : bytes)
        EXPECT_EQ(b[d.offset], d.value) << d.offset;
    // Bytes without a default keep what they held.
    for (int offset : {10, 11, 25, 26, 27, 35, 59, 66, 67, 16362, 16367})
        EXPECT_EQ(b[offset], 0xA5) << offset;
    // Multi-byte fields are little-endian, so 1000 (0x03E8) lies as E8 at offset 36 and 03 at
    // offset 37.
    EXPECT_EQ(datmanLe16(&b[36]), 1000);
    EXPECT_EQ(datmanLe16(&b[1788]), 3658);
    EXPECT_EQ(le32Float(&b[68]), 1.0f);
    EXPECT_EQ(le32Float(&b[72]), 1.0f);

    for (int pad = 0; pad < 4; ++pad) {
        // A pad block is 36 bytes: byte 0 is 1, bytes 1-14 are 0, two rows of eight follow at 15
        // and 23, and bytes 31-35 are 0. The rows share their first four values and differ in the
        // last four, 12-15 against 16-19.
        const std::uint8_t* block = datmanOptionPadBlock(b.data(), pad);
        EXPECT_EQ(block[0], 1);
        for (int i = 1; i < 15; ++i)
            EXPECT_EQ(block[i], 0);
        const std::uint8_t row0[8] = {8, 9, 10, 11, 12, 13, 14, 15};
        const std::uint8_t row1[8] = {8, 9, 10, 11, 16, 17, 18, 19};
        EXPECT_EQ(std::memcmp(block + 15, row0, 8), 0);
        EXPECT_EQ(std::memcmp(block + 23, row1, 8), 0);
        for (int i = 31; i < 36; ++i)
            EXPECT_EQ(block[i], 0);
        const std::uint8_t* word = datmanOptionPadWord(b.data(), pad);
        EXPECT_EQ(datmanLe32(word), 3u);
    }
    // Pads run from 0 to 3; the next number gives null instead of a pointer past the pad blocks.
    EXPECT_EQ(datmanOptionPadBlock(b.data(), 4), nullptr);
    // The index record is 1536 bytes of 255 followed by six bytes of 0, 1542 in all. ASSERT stops
    // at the first wrong byte rather than reporting up to 1536 failures.
    for (int i = 0; i < 1536; ++i)
        ASSERT_EQ(b[kDatmanOptIndexRecord + i], 255) << i;
    for (int i = 1536; i < 1542; ++i)
        EXPECT_EQ(b[kDatmanOptIndexRecord + i], 0);
    EXPECT_EQ(statsDouble(b.data() + kDatmanOptStats, kStatsSeriesBLow), 100.0);
    EXPECT_EQ(b[kDatmanOptStats], 0);
}

TEST(datmanOptionBlock, TeamAiResetWritesOnlyItsFields)
{
    // The marker fill shows the gaps here too. The reset clears the header fully, but within an
    // entry it writes just the fields, so bytes between them keep what they held.
    std::vector<std::uint8_t> r(kDatmanTeamAiSize, 0xA5);
    datmanTeamAiReset(r.data());
    for (int i = 0; i < kDatmanTeamAiHeaderSize; ++i)
        EXPECT_EQ(r[i], 0);
    const std::uint8_t* first = r.data() + kDatmanTeamAiHeaderSize;
    // The record is a header followed by two tables of equal length, so the second starts
    // kDatmanTeamAiEntries entries after the first.
    const std::uint8_t* second = first + kDatmanTeamAiEntries * kDatmanTeamAiEntrySize;
    // Entries 0 and 199 are sampled to show that the reset reaches far into both tables.
    for (int e : {0, 199}) {
        const std::uint8_t* a = first + e * kDatmanTeamAiEntrySize;
        for (int i = 0; i <= 16; ++i)
            EXPECT_EQ(a[i], 0) << e << " " << i;
        EXPECT_EQ(a[17], 0xA5);
        EXPECT_EQ(a[31], 0xA5);
        // The second table has its own entry layout: bytes 0, 2, 4-11 and 16 are cleared, while 1,
        // 3 and 12 are left alone. Clearing whole entries would fail here.
        const std::uint8_t* c = second + e * kDatmanTeamAiEntrySize;
        EXPECT_EQ(c[0], 0);
        EXPECT_EQ(c[1], 0xA5);
        EXPECT_EQ(c[2], 0);
        EXPECT_EQ(c[3], 0xA5);
        EXPECT_EQ(datmanLe32(c + 4), 0u);
        EXPECT_EQ(datmanLe32(c + 8), 0u);
        EXPECT_EQ(c[12], 0xA5);
        EXPECT_EQ(c[16], 0);
    }
}

TEST(datmanOptionBlock, ConditionResetAndConstruction)
{
    std::vector<std::uint8_t> c(kDatmanConditionSize, 0xA5);
    datmanConditionReset(c.data());
    EXPECT_EQ(datmanLe32(&c[0]), 2u);
    const ByteDefault bytes[] = {
        {4, 10}, {5, 3}, {6, 5}, {7, 1}, {8, 1}, {12, 0}, {19, 0}, {20, 2}, {21, 2}, {22, 0}, {23, 0},
        {24, 1}, {28, 0}, {32, 0}, {36, 4}, {37, 0}, {38, 0}, {39, 0}, {40, 0}, {41, 0}, {42, 100},
        {43, 100}, {44, 0xFF}, {45, 0xFF}, {220, 0}, {221, 0}, {230, 0}, {231, 10}, {232, 20},
        {233, 30}, {234, 0}, {235, 1}, {236, 120}, {237, 0}, {242, 0},
    };
    for (const ByteDefault& d : bytes)
        EXPECT_EQ(c[d.offset], d.value) << d.offset;
    // These offsets have no default, and the reset must leave them as they were.
    for (int offset : {9, 10, 11, 25, 29, 243})
        EXPECT_EQ(c[offset], 0xA5) << offset;
    std::vector<std::uint8_t> pad(kDatmanPadBlockSize);
    // The expected pad block comes from its own reset routine, so the condition block's four
    // copies must stay equal to it if the pad defaults ever change.
    datmanPadBlockReset(pad.data());
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(std::memcmp(&c[kDatmanCondPadBlocks + 36 * p], pad.data(), 36), 0);
    // Eight cursor words 3, 0, 0, 0 (the first four mirror the per-pad words).
    for (int w = 0; w < 8; ++w)
        EXPECT_EQ(datmanLe32(&c[kDatmanCondPadWords + 4 * w]), 3u) << w;
    std::uint8_t side[8];
    sysPadSideInit(side);
    EXPECT_EQ(std::memcmp(&c[kDatmanCondPadSide], side, 8), 0);

    std::vector<std::uint8_t> k(kDatmanConditionSize, 0xA5);
    // Construction is not a substitute for the reset: it clears bytes 0-35 and sets bytes 235 and
    // 236, while 36 and 234 still hold the marker. Byte 0 shows the difference, 0 after
    // construction and 2 after the reset.
    datmanConditionConstruct(k.data());
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(k[i], 0);
    EXPECT_EQ(k[36], 0xA5);
    EXPECT_EQ(k[234], 0xA5);
    EXPECT_EQ(k[235], 1);
    EXPECT_EQ(k[236], 120);
}

// The two records made through the database's holders, freed after each
// test.
class Options : public ::testing::Test {
protected:
    // The order of the two create calls decides the roles: the first record becomes the current
    // one, the second the saved one. The first check catches a record left behind by an earlier
    // test. The reset at the end gives both records known defaults to start from.
    void SetUp() override
    {
        ASSERT_EQ(datmanOptionCurrent(), nullptr);
        current = datmanOptionRecordCreate();
        saved = datmanOptionRecordCreate();
        ASSERT_EQ(current, datmanOptionCurrent());
        ASSERT_EQ(saved, datmanOptionSaved());
        ASSERT_NE(current, nullptr);
        ASSERT_NE(saved, nullptr);
        datmanOptionRecordsReset();
    }
    // Destroying the records must also empty both holders, since the next SetUp and the test
    // without records rely on finding them null.
    void TearDown() override
    {
        datmanOptionRecordDestroy(current);
        datmanOptionRecordDestroy(saved);
        EXPECT_EQ(datmanOptionCurrent(), nullptr);
        EXPECT_EQ(datmanOptionSaved(), nullptr);
    }
    // Both accessors ask the holder on each call, so they must not be used once the records are
    // destroyed.
    std::uint8_t* cur() { return datmanOptionCurrent()->block; }
    std::uint8_t* sav() { return datmanOptionSaved()->block; }
    void* current = nullptr;
    void* saved = nullptr;
};

TEST_F(Options, HoldersMakeCurrentThenSavedAndNothingMore)
{
    // Both holders are taken by SetUp, so a third create has nowhere to put a record and returns
    // null.
    EXPECT_EQ(datmanOptionRecordCreate(), nullptr);
    // The block is 0x3FF0 = 16368 bytes. Both record types are larger than that, so code that
    // copies a block must use the block's size and not the record's.
    EXPECT_EQ(sizeof(datmanOptionRecord::block), 0x3FF0u);
    EXPECT_GT(sizeof(datmanOptionRecord), 0x3FF0u);
    EXPECT_GT(sizeof(datmanSavedOptionRecord), 0x3FF0u);
    EXPECT_EQ(datmanOptionBlock(), cur());
    EXPECT_EQ(datmanConditionBlock(), datmanOptionCurrent()->condition);
}

TEST_F(Options, ConstructionThenResetOfTheCurrentRecord)
{
    datmanOptionRecord* r = datmanOptionCurrent();
    // SetUp has already reset this record, so condition byte 0 reading 0 here shows that
    // construction cleared it again.
    datmanOptionRecordConstruct(r);
    EXPECT_EQ(r->block[0], 8);
    EXPECT_EQ(r->condition[0], 0);
    EXPECT_EQ(r->condition[235], 1);
    EXPECT_EQ(r->condition[236], 120);
    EXPECT_EQ(r->teamWork.condition[236], 120);

    datmanOptionRecordReset(r);
    EXPECT_EQ(r->condition[kDatmanCondStadium], 4);
    const datmanTeamWorkArea& area = r->teamWork;
    for (const datmanTeamWorkBlock& t : area.teams) {
        // The squad starts in identity order, slot i holding i.
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(t.squad[i], i);
        EXPECT_EQ(t.substitutions[0], 0);
        EXPECT_EQ(t.substitutions[2], 255);
        EXPECT_EQ(t.value, -1);
        EXPECT_EQ(t.flag, 0);
        // Each word is four bytes of 2, so the value is the same in either byte order.
        for (std::uint32_t w : t.words)
            EXPECT_EQ(w, 0x02020202u);
    }
    EXPECT_EQ(area.tail[0], 2);
    EXPECT_EQ(area.tail[1], 8);
    EXPECT_EQ(area.condition[kDatmanCondStadium], 4);
    EXPECT_EQ(area.condition[231], 10);
    EXPECT_EQ(area.last, 60);
}

TEST_F(Options, CopySavedToCurrentKeepsOnlyPresentPads)
{
    // Saved pads get the marks 50-53 and 60-63 and current pads get 99, so each result below can
    // be traced to the saved record, the old current one or the defaults.
    for (int pad = 0; pad < 4; ++pad) {
        datmanOptionPadBlock(sav(), pad)[0] = std::uint8_t(50 + pad);
        datmanOptionPadWord(sav(), pad)[0] = std::uint8_t(60 + pad);
        datmanOptionPadBlock(cur(), pad)[0] = 99;
    }
    sav()[57] = 1;
    sav()[5000] = 0x42;
    // Bit n of the mask stands for pad n, so 0x1 means that pad 0 alone is present. Pad 0 takes 50
    // and 60 from the saved record.
    datmanOptionCopySavedToCurrent(0x1);
    EXPECT_EQ(cur()[57], 1);
    EXPECT_EQ(cur()[5000], 0x42);
    EXPECT_EQ(datmanOptionPadBlock(cur(), 0)[0], 50);
    EXPECT_EQ(datmanOptionPadWord(cur(), 0)[0], 60);
    std::uint8_t defaults[36];
    datmanPadBlockReset(defaults);
    // An absent pad gets the defaults: pad 1 ends with neither the saved 51 nor its own old 99,
    // but with a freshly reset block and the word 3.
    for (int pad = 1; pad < 4; ++pad) {
        EXPECT_EQ(std::memcmp(datmanOptionPadBlock(cur(), pad), defaults, 36), 0) << pad;
        EXPECT_EQ(datmanLe32(datmanOptionPadWord(cur(), pad)), 3u) << pad;
    }
}

TEST_F(Options, CopyCurrentToSavedKeepsSavedPadsOfAbsentPads)
{
    for (int pad = 0; pad < 4; ++pad) {
        datmanOptionPadBlock(sav(), pad)[1] = std::uint8_t(10 + pad);
        datmanOptionPadBlock(cur(), pad)[1] = std::uint8_t(20 + pad);
        datmanOptionPadWord(cur(), pad)[1] = 7;
    }
    cur()[100 + 3000] = 0x33;
    // Mask 0x4 is bit 2, so pad 2 is the present one: its saved byte goes from 12 to 22. Pads 0, 1
    // and 3 keep 10, 11 and 13. In this direction an absent pad keeps its saved settings instead
    // of falling back to defaults.
    datmanOptionCopyCurrentToSaved(0x4);
    EXPECT_EQ(sav()[3100], 0x33);
    EXPECT_EQ(datmanOptionPadBlock(sav(), 2)[1], 22);
    EXPECT_EQ(datmanOptionPadWord(sav(), 2)[1], 7);
    for (int pad : {0, 1, 3}) {
        EXPECT_EQ(datmanOptionPadBlock(sav(), pad)[1], 10 + pad);
        // The reset word is 3, stored as 3, 0, 0, 0, so byte 1 stays 0 where the current record's
        // 7 was not copied.
        EXPECT_EQ(datmanOptionPadWord(sav(), pad)[1], 0);
    }
    std::uint8_t a[kDatmanOptionBlockSize], b[kDatmanOptionBlockSize];
    std::memset(a, 1, sizeof a);
    std::memset(b, 2, sizeof b);
    datmanOptionCopyPadBlock(a, b, 3);
    datmanOptionCopyPadWord(a, b, 1);
    datmanOptionCopyPadBlock(a, b, 4);
    // The destination is filled with 1 and the source with 2. Pad 3's block starts at 3 x 36 = 108
    // and is now 2, while pad 2's at 72 is still 1; likewise the word of pad 1 changed and the one
    // after it did not.
    EXPECT_EQ(a[kDatmanOptPadBlocks + 3 * 36], 2);
    EXPECT_EQ(a[kDatmanOptPadBlocks + 2 * 36], 1);
    EXPECT_EQ(a[kDatmanOptPadWords + 4], 2);
    EXPECT_EQ(a[kDatmanOptPadWords + 8], 1);
}

TEST_F(Options, LoadStatsTakesExactlyOneImage)
{
    std::vector<std::uint8_t> image(kStatsSize, 0x11);
    // The length must match exactly. An image one byte short is refused before anything is copied,
    // so the first byte is still 0.
    EXPECT_FALSE(datmanOptionLoadStats(image.data(), image.size() - 1));
    EXPECT_EQ(cur()[kDatmanOptStats], 0);
    EXPECT_TRUE(datmanOptionLoadStats(image.data(), image.size()));
    EXPECT_EQ(cur()[kDatmanOptStats], 0x11);
    EXPECT_EQ(cur()[kDatmanOptStats + kStatsSize - 1], 0x11);
    // The copy ends with the statistics; the team AI record keeps its reset value.
    EXPECT_EQ(cur()[kDatmanOptTeamAi], 0);
}

// ---- The save storage's option data ------------------------------------------

// Writes a section the way the database does, from any block image.
void writeSection(std::uint8_t* data, const std::uint8_t* image, std::size_t imageSize)
{
    // The bound is the largest size the packed stream can take, so the buffer cannot be too small.
    // A failed ASSERT leaves this helper alone; the calling test runs on.
    std::vector<std::uint8_t> packed(std::size_t(sysCompressBound(imageSize)));
    std::uint64_t produced = 0;
    ASSERT_TRUE(sysCompressCompress(image, imageSize, packed.data(), packed.size(), &produced));
    std::uint8_t* s = data + kDatmanSaveSectionOffset;
    std::memcpy(s, "KDOB", 4);
    datmanPut16(s + 4, 1);
    datmanPut16(s + 6, 0);
    // The header states the proper block size whatever imageSize is. That lets a test pair a
    // correct header with a stream that unpacks to another length.
    datmanPut32(s + 8, kDatmanOptionBlockSize);
    datmanPut32(s + 12, kStatsSize);
    datmanPut32(s + 16, kDatmanTeamAiSize);
    datmanPut32(s + 20, std::uint32_t(produced));
    std::memcpy(s + kDatmanSaveSectionHeader, packed.data(), std::size_t(produced));
}

TEST_F(Options, SaveAndLoadThroughTheSaveStorage)
{
    // Values are picked to differ from the defaults, 1 against 2 and 9 against 8, so that a later
    // reset visibly removes them.
    cur()[57] = 1;
    cur()[0] = 9;
    // Five bytes include the terminating zero, which the string comparison after the load needs.
    std::memcpy(cur() + 1791, "NAME", 5);
    statsRecordResult(cur() + kDatmanOptStats, 3, 12, 2, 1, 0, 0);
    std::uint8_t* ai = cur() + kDatmanOptTeamAi;
    // The stamp and the two sizes must be right, or the load clears the team AI record and the
    // 0x3C below would be lost.
    datmanPut32(ai, kDatmanTeamAiStamp);
    datmanPut32(ai + 4, 77);
    datmanPut32(ai + 8, kDatmanTeamAiHeaderSize);
    datmanPut32(ai + 12, kDatmanTeamAiTablesSize);
    ai[kDatmanTeamAiHeaderSize + 5] = 0x3C;
    datmanOptionPadBlock(cur(), 1)[3] = 44;  // pad 1 is not present here
    sysOptionData()[0x60] = 0x5C;            // the save storage's own field

    std::vector<std::uint8_t> image(kSysOptionBlockSize);
    sysOptionBlockSave(image.data(), image.size());
    EXPECT_EQ(std::memcmp(image.data() + kDatmanSaveSectionOffset, "KDOB", 4), 0);
    EXPECT_EQ(image[0x60], 0x5C);
    // The saved record took the current one, except the absent pad.
    EXPECT_EQ(sav()[57], 1);
    EXPECT_EQ(datmanOptionPadBlock(sav(), 1)[3], 0);

    // Both records go back to defaults first, so whatever is found after the load can have come
    // from the image alone.
    datmanOptionRecordsReset();
    EXPECT_EQ(cur()[57], 2);
    sysOptionBlockLoad(image.data(), image.size());
    EXPECT_EQ(cur()[57], 1);
    EXPECT_EQ(cur()[0], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(cur() + 1791), "NAME");
    EXPECT_EQ(statsModeField(cur() + kDatmanOptStats, 3, kStatsModeWins), 1u);
    EXPECT_EQ(datmanLe32(cur() + kDatmanOptTeamAi + 4), 77u);
    EXPECT_EQ(cur()[kDatmanOptTeamAi + kDatmanTeamAiHeaderSize + 5], 0x3C);
    // The comparison stops where the pad blocks start, because from there the two records may
    // differ: an absent pad gets defaults in the current record.
    EXPECT_EQ(std::memcmp(sav(), cur(), kDatmanOptPadBlocks), 0);
    EXPECT_EQ(datmanOptionPadBlock(cur(), 1)[3], 0);
}

TEST_F(Options, DamagedSectionsLeaveBothRecordsAlone)
{
    // The image is written with 1 here, and the current record is changed to 2 further down. A
    // load that wrongly went through would therefore show.
    cur()[57] = 1;
    std::vector<std::uint8_t> good(kSysOptionBlockSize);
    ASSERT_TRUE(datmanOptionWriteSave(good.data(), good.size()));
    const std::uint32_t packed = datmanLe32(good.data() + kDatmanSaveSectionOffset + 20);

    struct Damage {
        const char* name;
        // A plain function pointer, so the lambdas must not capture anything. What they need, the
        // packed length, is passed in, and those that don't use it ignore it.
        void (*apply)(std::uint8_t* data, std::uint32_t packed);
    };
    // Each entry spoils one thing in an otherwise good image. The header cases change a single
    // field, the stream cases cut the length in half or flip bits in the middle, and the last two
    // replace the section with one whose header looks right.
    const Damage damages[] = {
        {"magic", [](std::uint8_t* d, std::uint32_t) { d[kDatmanSaveSectionOffset] = 'X'; }},
        {"version", [](std::uint8_t* d, std::uint32_t) { datmanPut16(d + kDatmanSaveSectionOffset + 4, 2); }},
        {"block size", [](std::uint8_t* d, std::uint32_t) { datmanPut32(d + kDatmanSaveSectionOffset + 8, 16000); }},
        {"stats size", [](std::uint8_t* d, std::uint32_t) { datmanPut32(d + kDatmanSaveSectionOffset + 12, 1455); }},
        {"team AI size", [](std::uint8_t* d, std::uint32_t) { datmanPut32(d + kDatmanSaveSectionOffset + 16, 0); }},
        {"packed zero", [](std::uint8_t* d, std::uint32_t) { datmanPut32(d + kDatmanSaveSectionOffset + 20, 0); }},
        {"packed past the end",
         [](std::uint8_t* d, std::uint32_t) { datmanPut32(d + kDatmanSaveSectionOffset + 20, 0x3FF0); }},
        {"packed short",
         [](std::uint8_t* d, std::uint32_t p) { datmanPut32(d + kDatmanSaveSectionOffset + 20, p / 2); }},
        {"stream bytes",
         [](std::uint8_t* d, std::uint32_t p) { d[kDatmanSaveSectionOffset + kDatmanSaveSectionHeader + p / 2] ^= 0x55; }},
        {"one byte too many",
         [](std::uint8_t* d, std::uint32_t) {
             // 16369 bytes are packed under a header that says 16368, so the excess shows up only
             // when the stream is unpacked.
             std::vector<std::uint8_t> big(kDatmanOptionBlockSize + 1, 0);
             writeSection(d, big.data(), big.size());
         }},
        {"one block short",
         [](std::uint8_t* d, std::uint32_t) {
             // Here the stream unpacks to 16360 bytes, 8 fewer than the header says.
             std::vector<std::uint8_t> small(kDatmanOptionBlockSize - 8, 0);
             writeSection(d, small.data(), small.size());
         }},
    };
    std::vector<std::uint8_t> before(cur(), cur() + kDatmanOptionBlockSize);
    // Taken after the save image was written, so changes the write itself makes to the saved
    // record are not counted against the loads.
    std::vector<std::uint8_t> savedBefore(sav(), sav() + kDatmanOptionBlockSize);
    cur()[57] = 2;
    before[57] = 2;
    for (const Damage& d : damages) {
        // Each round starts from a new copy of the good image, so damages don't add up and a
        // refusal belongs to the named one.
        std::vector<std::uint8_t> bad = good;
        d.apply(bad.data(), packed);
        EXPECT_FALSE(datmanOptionReadSave(bad.data(), bad.size())) << d.name;
        EXPECT_EQ(std::memcmp(cur(), before.data(), before.size()), 0) << d.name;
        EXPECT_EQ(std::memcmp(sav(), savedBefore.data(), savedBefore.size()), 0) << d.name;
    }
    // Both directions insist on the exact image size. The write is told of one byte more than the
    // buffer has, so it must refuse on the size before storing anything.
    EXPECT_FALSE(datmanOptionReadSave(good.data(), good.size() - 1));
    EXPECT_FALSE(datmanOptionWriteSave(good.data(), good.size() + 1));
    // The untouched image still loads, which shows that the refusals came from the damage.
    EXPECT_TRUE(datmanOptionReadSave(good.data(), good.size()));
    EXPECT_EQ(cur()[57], 1);
}

TEST_F(Options, LoadedTeamAiAndAchievementNumberAreChecked)
{
    std::vector<std::uint8_t> block(cur(), cur() + kDatmanOptionBlockSize);
    // Points into the vector's storage and is used again in the second half, so the block must not
    // be resized in between.
    std::uint8_t* ai = block.data() + kDatmanOptTeamAi;
    datmanPut32(ai, kDatmanTeamAiStamp);
    datmanPut32(ai + 8, 41);  // wrong header size
    datmanPut32(ai + 12, kDatmanTeamAiTablesSize);
    ai[kDatmanTeamAiHeaderSize] = 0x7E;
    // 200 is refused as an achievement number and becomes 0, while 27 further down is kept.
    block[kDatmanOptStats + kStatsLastAchievement] = 200;
    block[1000] = 0x19;
    std::vector<std::uint8_t> data(kSysOptionBlockSize);
    writeSection(data.data(), block.data(), block.size());
    // Wrong contents inside a sound section don't fail the load. The team AI record and the
    // achievement number are set to 0, and byte 1000 shows that the rest arrived.
    ASSERT_TRUE(datmanOptionReadSave(data.data(), data.size()));
    EXPECT_EQ(cur()[1000], 0x19);
    EXPECT_EQ(datmanLe32(cur() + kDatmanOptTeamAi), 0u);
    EXPECT_EQ(cur()[kDatmanOptTeamAi + kDatmanTeamAiHeaderSize], 0);
    EXPECT_EQ(cur()[kDatmanOptStats + kStatsLastAchievement], 0);

    // A stamped record with its own sizes is kept.
    datmanPut32(ai + 8, kDatmanTeamAiHeaderSize);
    block[kDatmanOptStats + kStatsLastAchievement] = 27;
    writeSection(data.data(), block.data(), block.size());
    ASSERT_TRUE(datmanOptionReadSave(data.data(), data.size()));
    EXPECT_EQ(cur()[kDatmanOptTeamAi + kDatmanTeamAiHeaderSize], 0x7E);
    EXPECT_EQ(cur()[kDatmanOptStats + kStatsLastAchievement], 27);
}

TEST_F(Options, ABlockTooNoisyToPackStillSavesWithoutItsTeamAiRecord)
{
    // An incompressible block does not fit the option data: the team AI
    // record (rebuilt by the team tactics) is left out, the rest is kept.
    std::uint32_t x = 12345;
    // A fixed seed gives the same noise on each run. The top byte is taken because the low bits of
    // such a generator repeat after a short cycle and would pack well.
    for (int i = 0; i < kDatmanOptionBlockSize; ++i) {
        x = x * 1103515245u + 12345u;
        cur()[i] = std::uint8_t(x >> 24);
    }
    cur()[57] = 1;
    // Must be read before the reset below wipes the noise.
    const std::uint8_t kept = cur()[1000];
    std::vector<std::uint8_t> data(kSysOptionBlockSize);
    // The write succeeds although the full block does not fit.
    ASSERT_TRUE(datmanOptionWriteSave(data.data(), data.size()));
    datmanOptionRecordsReset();
    ASSERT_TRUE(datmanOptionReadSave(data.data(), data.size()));
    EXPECT_EQ(cur()[57], 1);
    EXPECT_EQ(cur()[1000], kept);
    for (int i = 0; i < kDatmanTeamAiHeaderSize; ++i)
        EXPECT_EQ(cur()[kDatmanOptTeamAi + i], 0);
    EXPECT_EQ(cur()[kDatmanOptTeamAi + kDatmanTeamAiHeaderSize], 0);
}

TEST(datmanOptionSave, WithoutRecordsTheHooksDoNothing)
{
    // Holds as long as the fixture's TearDown emptied the holders, whatever order the tests run
    // in.
    ASSERT_EQ(datmanOptionCurrent(), nullptr);
    std::vector<std::uint8_t> data(kSysOptionBlockSize, 0x33);
    EXPECT_FALSE(datmanOptionWriteSave(data.data(), data.size()));
    EXPECT_FALSE(datmanOptionReadSave(data.data(), data.size()));
    // The 0x33 filler is still there, so the refused write did not begin its section.
    EXPECT_EQ(data[kDatmanSaveSectionOffset], 0x33);
    sysOptionBlockHooks hooks;
    datmanOptionFillSaveHooks(&hooks);
    EXPECT_NE(hooks.databaseWrite, nullptr);
    EXPECT_NE(hooks.databaseRead, nullptr);
    // The database supplies the write and read hooks but no status clock.
    EXPECT_EQ(hooks.statusClock, nullptr);
}

}  // namespace
