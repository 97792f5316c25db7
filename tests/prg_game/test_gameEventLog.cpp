/*
 * Exercises one shared match event log: records of 4, 8 or 16 bytes lie end to end in a byte area,
 * an index holds each record's offset, kind and player, and a four-byte header holds the data end
 * and the count. The log tests build records with rec, append them, and read the result back
 * through the header, the index and the raw area. Log, listener list and g_heard are global, so
 * the fixture empties them before each test. Restoring a log takes a fixed order here: header set,
 * snapshot loaded, index rebuilt. The two EventLogValues tests need no log and use plain functions
 * and constant sets.
 */
#include "prg/game/gameEventLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using Record = std::array<std::uint8_t, 16>;

// Bytes not given stay zero, so a short list still makes a full 16-byte record, the longest length
// used here. The array index is unchecked: more than 16 values would write past the end.
Record rec(std::initializer_list<std::uint8_t> bytes)
{
    Record r{};
    std::size_t i = 0;
    for (std::uint8_t b : bytes)
        r[i++] = b;
    return r;
}

// The log works out the length from the kind in byte 0, so handing over the whole 16-byte buffer
// is right for shorter kinds too.
void append(const Record& r) { gameEventLogAppend(r.data()); }

// The header is little-endian: bytes 0 and 1 are the data end, bytes 2 and 3 the count. 4,999
// records, for instance, read as 0x87 then 0x13.
int logCount()
{
    std::uint8_t h[4];
    gameEventLogGetHeader(h);
    return h[2] | h[3] << 8;
}

int logDataEnd()
{
    std::uint8_t h[4];
    gameEventLogGetHeader(h);
    return h[0] | h[1] << 8;
}

// The entry is copied during the callback, so later checks see it as it was then, whatever the log
// does with its index afterwards. The who field tells the two callbacks apart, which is what makes
// the calling order testable.
struct Heard {
    std::int32_t value;
    gameEventLogIndexEntry entry;
    int who;
};
std::vector<Heard> g_heard;
void heardA(std::int32_t v, const void* d) { g_heard.push_back({v, *static_cast<const gameEventLogIndexEntry*>(d), 1}); }
void heardB(std::int32_t v, const void* d) { g_heard.push_back({v, *static_cast<const gameEventLogIndexEntry*>(d), 2}); }

class EventLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clear also drops the listeners, so one registered by an earlier test cannot add to
        // g_heard in the next.
        gameEventLogClear();
        g_heard.clear();
    }
};

TEST_F(EventLog, AppendsRecordsWithTheirIndexEntriesAndTellsListeners)
{
    // The log is handed the addresses of these nodes, and static storage keeps them valid for as
    // long as they may stay registered.
    static gameEventListener a, b, spare;
    gameEventLogAddListener(&a, heardA);
    gameEventLogAddListener(&b, heardB);
    gameEventLogAddListener(&spare, nullptr); // stands in for the empty callback
    gameEventLogAddListener(nullptr, heardA);  // ignored

    const std::uint8_t scorer = gameEventPlayerByte(1, 9);
    append(rec({1, 0, 0, 0}));
    append(rec({3, scorer, 0x34, 0x12, 200, 255, 0xaa, 0xbb}));
    append(rec({30, 1, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xee}));
    append(rec({6, gameEventPlayerByte(0, 4), 7, 0, 0x99, 0x99}));

    ASSERT_EQ(logCount(), 4);
    EXPECT_EQ(logDataEnd(), 4 + 8 + 16 + 4);
    // Each offset is the sum of the lengths before it: 0, then 0 + 4, 4 + 8 and 12 + 16. The clock
    // mark and kind 30 concern no player and get 255, even though byte 1 of the kind 30 record is
    // 1.
    const struct {
        int offset, kind, player;
    } want[] = {{0, 1, 255}, {4, 3, scorer}, {12, 30, 255}, {28, 6, 4}};
    for (int i = 0; i < 4; ++i) {
        const gameEventLogIndexEntry* e = gameEventLogIndex(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->offset, want[i].offset) << i;
        EXPECT_EQ(e->kind, want[i].kind) << i;
        EXPECT_EQ(e->player, want[i].player) << i;
        EXPECT_EQ(gameEventLogRecord(i), gameEventLogRecordAt(want[i].offset));
    }
    // Only the kind's length is written: what the buffer holds past it stays behind.
    EXPECT_EQ(gameEventLogRecordAt(10)[0], 0xaau);
    EXPECT_EQ(gameEventLogRecord(2)[1], 1u);
    EXPECT_EQ(gameEventLogRecord(3)[2], 7u);
    // The last record starts at 28 and is four bytes long. Its two 0x99 bytes would have landed at
    // 32 and 33 had the whole buffer been copied.
    EXPECT_EQ(gameEventLogRecordAt(32)[0], 0u);

    // Newest listener first; each append is heard once by each.
    ASSERT_EQ(g_heard.size(), 8u);
    EXPECT_EQ(g_heard[0].who, 2);
    EXPECT_EQ(g_heard[1].who, 1);
    // Four appends times two listeners make eight calls, so the last one is listener a hearing the
    // fourth append.
    EXPECT_EQ(g_heard[7].value, 0);
    EXPECT_EQ(g_heard[7].entry.kind, 6u);
    EXPECT_EQ(g_heard[7].entry.offset, 28u);

    EXPECT_EQ(gameEventLogLast(), 3);
    EXPECT_EQ(gameEventLogEntryNumber(2), 2);
    EXPECT_EQ(gameEventLogEntryNumber(kEventLogNone), -1);
    EXPECT_EQ(gameEventLogRecord(kEventLogNone), nullptr);
    // Four entries are numbered 0 to 3, so 4 is already outside; likewise the area size is the
    // first offset outside the area.
    EXPECT_EQ(gameEventLogRecord(4), nullptr);
    EXPECT_EQ(gameEventLogRecordAt(kEventLogAreaSize), nullptr);

    // A clear empties the store and the listener list.
    gameEventLogClear();
    g_heard.clear();
    append(rec({2, 1, 0, 0}));
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(gameEventLogLast(), 0);
}

TEST_F(EventLog, RefusesNullUnknownKindsAndAppendsPastTheLimits)
{
    // This node is still registered when the test ends, so it must outlive the body until the next
    // clear; a local variable would leave the log with a dangling pointer.
    static gameEventListener a;
    gameEventLogAddListener(&a, heardA);
    gameEventLogAppend(nullptr);
    append(rec({0, 1, 2, 3}));   // a kind byte 0 ends the record area
    append(rec({35, 1, 2, 3}));  // kinds past 34 have no length
    append(rec({200, 1, 2, 3})); // nor any above the table
    EXPECT_EQ(logCount(), 0);
    EXPECT_EQ(gameEventLogLast(), kEventLogNone);
    EXPECT_TRUE(g_heard.empty());

    // The 4,999th record is taken, the 5,000th is lost without a word,
    // although the index has room for 5,000.
    for (int i = 0; i < kEventLogMaxCount; ++i)
        append(rec({27, static_cast<std::uint8_t>(i & 31), 0, 0}));
    EXPECT_EQ(logCount(), 4999);
    EXPECT_FALSE(gameEventLogCanAppend());
    g_heard.clear();
    append(rec({27, 1, 0, 0}));
    EXPECT_EQ(logCount(), 4999);
    // 4,999 four-byte records take 19,996 of the area's 25,600 bytes, so it is the count that
    // stops the log here and not the space.
    EXPECT_EQ(logDataEnd(), 4999 * 4);
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(EventLog, RefusesEvenAShortRecordWithSixteenBytesLeft)
{
    // 1,598 formation records end at 25,568: 32 bytes remain and one more fits.
    const Record formation = rec({30, 0});
    for (int i = 0; i < 1598; ++i)
        append(formation);
    // 1,598 times 16 is 25,568. With so few records the count limit is far off, and only the byte
    // limit is at work.
    EXPECT_EQ(logDataEnd(), 25568);
    EXPECT_TRUE(gameEventLogCanAppend());
    append(formation);
    EXPECT_EQ(logDataEnd(), 25584);
    // The test for room does not look at the coming record's length: with exactly 16 bytes left
    // the log counts as full, so the four-byte record below is refused although it would fit.
    EXPECT_FALSE(gameEventLogCanAppend());
    append(rec({6, 1, 0, 0}));
    EXPECT_EQ(logCount(), 1599);
    EXPECT_EQ(logDataEnd(), 25584);
}

// A replacement is written in place. A different length would shift or overlap the records behind
// it and make their offsets in the index wrong, which is why kinds 10 and 11, both eight bytes,
// may be exchanged.
TEST_F(EventLog, ReplaceTakesOnlyARecordOfTheSameLength)
{
    append(rec({11, gameEventPlayerByte(0, 3), 1, 2, 7, 0x12, 0x40, 0}));
    append(rec({6, 5, 0, 0}));

    // The kick's late ball speed, and a pass turned into a shot.
    gameEventLogReplace(0, rec({10, gameEventPlayerByte(0, 3), 1, 2, 7, 0x16, 0x40, 33}).data());
    EXPECT_EQ(gameEventLogIndex(0)->kind, 10u);
    EXPECT_EQ(gameEventLogRecord(0)[5], 0x16u);
    EXPECT_EQ(gameEventLogRecord(0)[7], 33u);

    const struct {
        const char* what;
        gameEventEntry entry;
        Record with;
    } refused[] = {
        {"4-byte kind over an 8-byte record", 0, rec({6, 9, 9, 9})},
        {"16-byte kind over a 4-byte record", 1, rec({30, 1})},
        {"unknown kind", 1, rec({40, 1, 1, 1})},
        {"no entry", kEventLogNone, rec({6, 9, 9, 9})},
        {"entry past the log", 9, rec({6, 9, 9, 9})},
    };
    for (const auto& c : refused) {
        // This is record 0 as the accepted replacement left it. Both records are compared after
        // every refused call, so a write to the wrong entry shows up as well.
        const Record before0 = rec({10, gameEventPlayerByte(0, 3), 1, 2, 7, 0x16, 0x40, 33});
        gameEventLogReplace(c.entry, c.with.data());
        EXPECT_EQ(std::memcmp(gameEventLogRecord(0), before0.data(), 8), 0) << c.what;
        EXPECT_EQ(gameEventLogRecord(1)[1], 5u) << c.what;
        EXPECT_EQ(gameEventLogIndex(1)->player, 5u) << c.what;
    }
    gameEventLogReplace(0, nullptr);
    EXPECT_EQ(gameEventLogIndex(0)->kind, 10u);

    // A record of a team kind keeps the entry's player at none.
    gameEventLogReplace(1, rec({32, 1, 4, 4}).data());
    EXPECT_EQ(gameEventLogIndex(1)->kind, 32u);
    EXPECT_EQ(gameEventLogIndex(1)->player, 255u);
}

// A small match account for the searches:
//  0 clock  1 pass p3  2 pass p3  3 shot p3  4 contact p5(side 1)
//  5 restart (team)  6 clock  7 pass p3  8 foul p5  9 pass p3
const std::uint8_t kP3 = gameEventPlayerByte(0, 3);
const std::uint8_t kP5 = gameEventPlayerByte(1, 5);

// The searches below name entries by their position here, so a new record may only be added at the
// end. The 3 in the kind 25 record is not taken as a player: its entry carries none.
void fillAccount()
{
    append(rec({1, 0, 0, 0}));
    append(rec({11, kP3}));
    append(rec({11, kP3}));
    append(rec({10, kP3}));
    append(rec({13, kP5}));
    append(rec({25, 3}));
    append(rec({1, 15, 0, 1}));
    append(rec({11, kP3}));
    append(rec({7, kP5}));
    append(rec({11, kP3}));
}

// The kind and player searches leave out the entry they start from, so a caller can feed each
// answer back in to walk the log without getting stuck. From pass 2, the previous pass is 1.
TEST_F(EventLog, SearchesSkipTheStartEntryAndAnswerNone)
{
    fillAccount();
    const std::uint8_t goalOrFoul[] = {3, 4, 5, 7};
    // The searches run while this table is being built, and the loop only compares. A player run
    // ends at another player's entry: from 9, the foul by kP5 at 8 breaks kP3's run and the answer
    // is 7, while from 3 the entries 2 and 1 belong to the same run and nothing earlier is left.
    const struct {
        const char* what;
        gameEventEntry got, want;
    } cases[] = {
        {"prev kind", gameEventLogFindPrevKind(7, 11), 2},
        {"prev kind from itself", gameEventLogFindPrevKind(2, 11), 1},
        {"prev kind from the first entry", gameEventLogFindPrevKind(0, 1), kEventLogNone},
        {"prev kind missing", gameEventLogFindPrevKind(9, 30), kEventLogNone},
        {"prev kind from none", gameEventLogFindPrevKind(kEventLogNone, 1), kEventLogNone},
        {"next clock", gameEventLogFindNextClockMark(0), 6},
        {"no later clock", gameEventLogFindNextClockMark(6), kEventLogNone},
        {"next in set", gameEventLogFindNextInSet(0, goalOrFoul, 4), 8},
        {"next in set past the end", gameEventLogFindNextInSet(8, goalOrFoul, 4), kEventLogNone},
        {"prev in set", gameEventLogFindPrevInSet(9, touchKinds.kinds, touchKinds.count), 7},
        {"prev in set from the first entry", gameEventLogFindPrevInSet(0, touchKinds.kinds, touchKinds.count), kEventLogNone},
        {"next not in set", gameEventLogFindNextNotInSet(0, kickKinds.kinds, kickKinds.count), 4},
        {"next not in set, empty set", gameEventLogFindNextNotInSet(3, nullptr, 0), 4},
        {"prev other player skips team entries", gameEventLogFindPrevOtherPlayer(7), 4},
        {"prev other player never the first entry", gameEventLogFindPrevOtherPlayer(1), kEventLogNone},
        {"next other player", gameEventLogFindNextOtherPlayer(4), 7},
        {"next other player from a team entry", gameEventLogFindNextOtherPlayer(5), 7},
        {"next other player after a foul", gameEventLogFindNextOtherPlayer(8), 9},
        {"prev player run", gameEventLogFindPrevPlayerRun(3, kP3), kEventLogNone},
        {"prev player run over one", gameEventLogFindPrevPlayerRun(9, kP3), 7},
        {"prev player run from another's entry", gameEventLogFindPrevPlayerRun(8, kP3), 7},
        {"prev player run to an earlier run", gameEventLogFindPrevPlayerRun(7, kP3), 3},
        {"search from past the log", gameEventLogFindNextClockMark(10), kEventLogNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// The index answers null past the count and this does not test for it, so the scans may only pass
// it entries that exist.
bool isPass(gameEventEntry e) { return gameEventLogIndex(e)->kind == 11; }

// Unlike the kind searches, these scans include the entry they start from. Forward ranges leave
// out their end, while backward ones include the low bound.
TEST_F(EventLog, PredicateScansKeepToTheirBounds)
{
    fillAccount();
    // The passes are entries 1, 2, 7 and 9. The nth search counts from one, so the third is 7;
    // stopping before 9 leaves only three, so there is no fourth. Counting from 2 up to 9 finds 2
    // and 7.
    const struct {
        const char* what;
        int got, want;
    } cases[] = {
        {"next if", gameEventLogFindNextIf(3, 10, isPass), 7},
        {"next if, from is a hit", gameEventLogFindNextIf(1, 10, isPass), 1},
        {"next if, to excluded", gameEventLogFindNextIf(3, 7, isPass), kEventLogNone},
        {"next if, to past the log", gameEventLogFindNextIf(8, 500, isPass), 9},
        {"next if, no predicate", gameEventLogFindNextIf(0, 10, nullptr), kEventLogNone},
        {"next if, from none", gameEventLogFindNextIf(kEventLogNone, 10, isPass), kEventLogNone},
        {"prev if, low included", gameEventLogFindPrevIf(6, 2, isPass), 2},
        {"prev if, from is a hit", gameEventLogFindPrevIf(7, 0, isPass), 7},
        {"prev if, above low", gameEventLogFindPrevIf(6, 3, isPass), kEventLogNone},
        {"prev if, low none", gameEventLogFindPrevIf(6, kEventLogNone, isPass), kEventLogNone},
        {"nth if", gameEventLogFindNthIf(0, 10, isPass, 3), 7},
        {"nth if, too few", gameEventLogFindNthIf(0, 9, isPass, 4), kEventLogNone},
        {"nth if, zeroth", gameEventLogFindNthIf(0, 10, isPass, 0), kEventLogNone},
        {"count if", gameEventLogCountIf(0, 10, isPass), 4},
        {"count if, part", gameEventLogCountIf(2, 9, isPass), 2},
        {"count if, to none", gameEventLogCountIf(0, kEventLogNone, isPass), 0},
        {"count if, no predicate", gameEventLogCountIf(0, 10, nullptr), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

// Walks until the index answers null, so the length of the result follows the header's count. The
// entries are copied because the log is cleared and refilled between the two calls.
std::vector<gameEventLogIndexEntry> indexNow()
{
    std::vector<gameEventLogIndexEntry> v;
    for (gameEventEntry e = 0; gameEventLogIndex(e) != nullptr; ++e)
        v.push_back(*gameEventLogIndex(e));
    return v;
}

TEST_F(EventLog, SnapshotSavedClearedAndLoadedGivesTheSameLog)
{
    fillAccount();
    append(rec({30, 1, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const auto before = indexNow();
    std::uint8_t header[4];
    gameEventLogGetHeader(header);
    std::vector<std::uint8_t> snap(gameEventLogSnapshotSize);
    EXPECT_EQ(gameEventLogSave(snap.data()), snap.data() + snap.size());

    gameEventLogClear();
    for (int i = 0; i < 30; ++i) // leave stale entries behind the count
        append(rec({6, 1, 2, 3}));
    // At this point the header describes the 30 filler records, with a data end of 120. The saved
    // one has to be back before the index is rebuilt from the loaded records.
    gameEventLogSetHeader(header);
    EXPECT_EQ(gameEventLogLoad(snap.data()), snap.data() + snap.size());
    gameEventLogRebuildIndex();

    const auto after = indexNow();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].offset, before[i].offset) << i;
        EXPECT_EQ(after[i].kind, before[i].kind) << i;
        EXPECT_EQ(after[i].player, before[i].player) << i;
    }
    // The entries behind the count were blanked: a header claiming more shows
    // them as empty, and a rebuild cuts such a header back to the records found.
    std::uint8_t longer[4] = {header[0], header[1], 30, 0};
    gameEventLogSetHeader(longer);
    // Eleven records were restored, so entries 11 to 29 are visible only because of the enlarged
    // count. Filler left in them would show as kind 6.
    for (gameEventEntry e = static_cast<gameEventEntry>(before.size()); e < 30; ++e) {
        EXPECT_EQ(gameEventLogIndex(e)->kind, 0u) << e;
        EXPECT_EQ(gameEventLogIndex(e)->offset, 0u) << e;
    }
    gameEventLogRebuildIndex();
    EXPECT_EQ(logCount(), static_cast<int>(before.size()));
    EXPECT_EQ(logDataEnd(), header[0] | header[1] << 8);
}

TEST_F(EventLog, RebuildStopsAtAHeaderOrTableThatDoesNotMatchTheRecords)
{
    fillAccount();
    std::vector<std::uint8_t> snap(gameEventLogSnapshotSize);
    gameEventLogSave(snap.data());
    snap[11] = 200; // a hostile length for the pass kind
    // The load takes over the length table along with the records, so the changed length governs
    // both the rebuild and the append that follows.
    gameEventLogLoad(snap.data());
    gameEventLogRebuildIndex();
    EXPECT_EQ(logCount(), 1); // the clock mark, then a pass of no usable length
    EXPECT_EQ(logDataEnd(), 4);
    EXPECT_EQ(gameEventLogIndex(1), nullptr);
    append(rec({11, 1})); // refused too: the table no longer knows the kind
    EXPECT_EQ(logCount(), 1);
}

TEST_F(EventLog, PackedFormHasOneSlotPerValue)
{
    for (int i = 0; i < 3; ++i)
        append(rec({static_cast<std::uint8_t>(i == 1 ? 12 : 27), static_cast<std::uint8_t>(i + 1), 0x34, 0x12}));
    std::vector<std::uint8_t> snap(gameEventLogSnapshotSize);
    gameEventLogSave(snap.data());
    std::vector<std::uint8_t> packed(gameEventLogPackedSize, 0);
    EXPECT_EQ(gameEventLogPack(snap.data(), packed.data()), 4u * (128 + 3 * 3));

    // The 128 table bytes come first, widened to four bytes each, so the records begin at byte
    // 512.
    const std::uint8_t* s = packed.data() + 4 * 128;
    // Each value gets its own four-byte slot: kind, player, then the two-byte word with its high
    // byte first, so 0x34, 0x12 in the record becomes 0x12, 0x34. Three slots for each of three
    // records plus the table give 137 slots, or 548 bytes.
    const std::uint8_t firstRecord[12] = {27, 0, 0, 0, 1, 0, 0, 0, 0x12, 0x34, 0, 0};
    EXPECT_EQ(std::memcmp(s, firstRecord, 12), 0);
    EXPECT_EQ(packed[4 * 30], 16u); // length of kind 30, from the table slots
    EXPECT_EQ(s[36], 0u); // no end slot: the zero fill ends the form

    // The 0xcc filling makes the comparison prove that unpacking writes the whole snapshot,
    // including the unused area behind the last record.
    std::vector<std::uint8_t> back(gameEventLogSnapshotSize, 0xcc);
    EXPECT_TRUE(gameEventLogUnpack(back.data(), packed.data(), packed.size()));
    EXPECT_EQ(back, snap);
}

// Kinds differ in how their bytes group into single values and wider words, so a wrong grouping
// for one of them would come back with bytes swapped or lost.
TEST_F(EventLog, PackRoundTripsEveryRecordShape)
{
    fillAccount();
    append(rec({2, 1, 9, 0}));
    append(rec({3, kP3, 1, 2, 99, kP5}));
    append(rec({15, kP3, 3, 4, 0x11, 7}));
    append(rec({28, kP5, 1, 2}));
    append(rec({29, kP5, 17, 0}));
    append(rec({10, kP3, 0xff, 0x00, 4, 0x56, 0x80, 25}));
    append(rec({30, 1, 5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    append(rec({31, 0, 1, 1, 0x78, 0x56, 0x34, 0x12}));
    append(rec({34, 0, 8, 9}));
    std::vector<std::uint8_t> snap(gameEventLogSnapshotSize);
    gameEventLogSave(snap.data());
    std::vector<std::uint8_t> packed(gameEventLogPackedSize, 0);
    const std::size_t used = gameEventLogPack(snap.data(), packed.data());

    // The role word is carried high byte first.
    const std::uint8_t roleSlot[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_NE(std::search(packed.begin(), packed.begin() + used, roleSlot, roleSlot + 4), packed.begin() + used);

    std::vector<std::uint8_t> back(gameEventLogSnapshotSize);
    EXPECT_TRUE(gameEventLogUnpack(back.data(), packed.data(), packed.size()));
    EXPECT_EQ(back, snap);

    // A form cut short, or one whose records would run past the area, is
    // refused rather than read past its end.
    EXPECT_FALSE(gameEventLogUnpack(back.data(), packed.data(), used - 8));
    // 100 bytes do not even cover the length table, which takes 512 in this form.
    EXPECT_FALSE(gameEventLogUnpack(back.data(), packed.data(), 100));
}

TEST_F(EventLog, PackCutsASnapshotThatOutgrowsTheForm)
{
    // 6,400 clock marks fill the area, more than any appended log holds.
    std::vector<std::uint8_t> snap(gameEventLogSnapshotSize, 0);
    // Saving the empty log supplies a valid length table; the loop then puts kind 1 at every
    // fourth byte of the area behind it, one clock mark each.
    gameEventLogSave(snap.data());
    for (int i = 0; i < kEventLogAreaSize; i += 4)
        snap[128 + i] = 1;
    std::vector<std::uint8_t> packed(gameEventLogPackedSize, 0);
    const std::size_t used = gameEventLogPack(snap.data(), packed.data());
    EXPECT_LE(used, gameEventLogPackedSize);
    // A clock mark takes four slots, so a remainder of zero shows that the form was cut between
    // records and not inside one.
    EXPECT_EQ((used / 4 - 128) % 4, 0u);
}

TEST(EventLogValues, PitchCellsHeightsAndBearings)
{
    // A cell number is row times 312 plus column, with 210 rows along z and 312 columns along x.
    // The centre falls in row 105, column 156, which gives 32,916. Points outside the pitch are
    // clamped on each axis separately.
    const struct {
        float x, z;
        int cell;
    } cells[] = {
        {-13465.0f, -8729.0f, 0},
        {0.0f, 0.0f, 105 * 312 + 156},
        {13465.0f, 8729.0f, 209 * 312 + 311}, // the far edges clamp in
        {-99999.0f, 99999.0f, 209 * 312},
        {99999.0f, -99999.0f, 311},
    };
    for (const auto& c : cells)
        EXPECT_EQ(gamePitchCell(c.x, c.z), c.cell) << c.x << "," << c.z;
    float x = 0, z = 0;
    // The last cell gives back the far edge exactly, as cell 0 gives the near one, so the
    // positions of the outer cells are not their middles.
    gamePitchCellPosition(209 * 312 + 311, &x, &z);
    EXPECT_FLOAT_EQ(x, 13465.0f);
    EXPECT_FLOAT_EQ(z, 8729.0f);
    gamePitchCellPosition(0, &x, &z);
    EXPECT_FLOAT_EQ(x, -13465.0f);
    EXPECT_FLOAT_EQ(z, -8729.0f);

    EXPECT_EQ(gameHeightByte(10.0f), 0u); // above the ground is negative y
    // 2,560 units up fill the byte. Half of that would be 127.5 and is cut down to 127; greater
    // heights stay at 255.
    EXPECT_EQ(gameHeightByte(-1280.0f), 127u);
    EXPECT_EQ(gameHeightByte(-2560.0f), 255u);
    EXPECT_EQ(gameHeightByte(-9000.0f), 255u);

    // A side's bearing turns half round when it changes ends at half time,
    // and matches the other side's bearing of the mirrored point.
    const std::uint16_t first = gameAttackBearing(1000.0f, 500.0f, 0, 0);
    // Bearings are 16-bit with a full turn of 65,536, so the cast lets the difference wrap and
    // half a turn is 0x8000 whichever bearing is larger. The tolerance of one allows for rounding.
    const int turn = static_cast<std::uint16_t>(gameAttackBearing(1000.0f, 500.0f, 0, 1) - first);
    EXPECT_NEAR(turn, 0x8000, 1);
    EXPECT_EQ(gameAttackBearing(1000.0f, 500.0f, 1, 0), gameAttackBearing(1000.0f, 500.0f, 0, 1));
    EXPECT_EQ(gameAttackBearing(-1000.0f, -500.0f, 1, 0), first);
}

TEST(EventLogValues, KindClasses)
{
    // The loop below lists 18 different kinds, so together with this count it proves that the set
    // holds exactly those. Kind 25 is among them although its index entry names no player.
    EXPECT_EQ(touchKinds.count, 18);
    for (std::uint8_t k : {2, 10, 11, 13, 14, 20, 21, 26, 15, 12, 16, 17, 18, 19, 22, 23, 24, 25})
        EXPECT_TRUE(touchKinds.has(k)) << int(k);
    for (std::uint8_t k : {0, 1, 3, 27, 28, 30, 33, 34})
        EXPECT_FALSE(touchKinds.has(k)) << int(k);
    EXPECT_TRUE(teamKinds.has(30));
    EXPECT_FALSE(teamKinds.has(29));
    EXPECT_TRUE(stopKinds.has(34));
    EXPECT_FALSE(quietKinds.has(10));
    EXPECT_TRUE(offBallKinds.has(29));
}

} // namespace
