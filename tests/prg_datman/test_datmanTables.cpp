// Built-in tables and small records: coaches, referees and presenters, the
// stadium table, the match statistics store, button codes, bit helpers, the
// index record, replay record resets, the screen scale and usable-team
// records and the callback table.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "prg/datman/coach/datmanCoach.h"
#include "prg/datman/core/datmanCore.h"
#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/lcInfo/datmanSmallHolders.h"
#include "prg/datman/lcInfo/datmanStadium.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanSmallRecords.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/referee/datmanReferee.h"
#include "prg/datman/stats/datmanReplayRecord.h"
#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "zq/zqDisplayDevice.h"

namespace {

// A name passes only if its first zero byte lies within the first 32 bytes and is not the very
// first byte. memchr returns null when it finds no zero there and the record itself when the name
// is empty, and both count as failures. The caller must pass a non-null record with 32 readable
// bytes.
bool terminatedName(const std::uint8_t* record)
{
    const void* end = std::memchr(record, 0, 32);
    return end && end != record;
}

// Each create call must return the same pointer that its get call then hands out, and destroying a
// table must make its look-ups answer null again. The counts are also the loop bounds below, so
// the three places must change together.
TEST(datmanPeopleTables, HoldersMakeFullTablesWithInventedNames)
{
    void* coaches = datmanCoachTableCreate();
    void* referees = datmanRefereeTableCreate();
    void* presenters = datmanPresenterTableCreate();
    ASSERT_EQ(coaches, datmanCoachTableGet());
    ASSERT_EQ(referees, datmanRefereeTableGet());
    ASSERT_EQ(presenters, datmanPresenterTableGet());
    EXPECT_EQ(datmanCoachTableGet()->count, 300u);
    EXPECT_EQ(datmanRefereeTableGet()->count, 81u);
    EXPECT_EQ(datmanPresenterTableGet()->count, 22u);
    // Coach records stand 64 bytes apart with the name at the front, so coach 2 starts at byte
    // 128.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(terminatedName(datmanCoachTableGet()->records + 64 * i)) << i;
    for (int i = 0; i < 81; ++i) {
        const std::uint8_t* r = datmanRefereeRecord(i);
        ASSERT_TRUE(terminatedName(r)) << i;
        EXPECT_LT(r[kDatmanRefereeNation], 56);
    }
    for (int i = 0; i < 22; ++i)
        ASSERT_TRUE(terminatedName(datmanPresenterRecord(i))) << i;
    // Presenters have no fallback: an index outside 0 to 21 gives null. The referee look-up below
    // answers record 0 instead, so callers of the two need different checks.
    EXPECT_EQ(datmanPresenterRecord(22), nullptr);
    EXPECT_EQ(datmanPresenterRecord(-1), nullptr);

    // Selections read from data cannot leave the referee table.
    EXPECT_EQ(datmanRefereeRecord(81), datmanRefereeRecord(0));
    EXPECT_EQ(datmanRefereeRecord(-3), datmanRefereeRecord(0));
    // Official 2 maps to referee 20 by default. Official 4 is null even though the table exists,
    // because there are only the places 0 to 3.
    EXPECT_EQ(datmanOfficialRecord(2), datmanRefereeRecord(20));  // no option record: defaults
    EXPECT_EQ(datmanOfficialRecord(4), nullptr);

    datmanCoachTableDestroy(coaches);
    datmanRefereeTableDestroy(referees);
    datmanPresenterTableDestroy(presenters);
    EXPECT_EQ(datmanCoachTableGet(), nullptr);
    // A missing table wins over every fallback: referee 0 and official 0 would be valid records a
    // moment earlier, but now give null.
    EXPECT_EQ(datmanCoachRecord(5), nullptr);
    EXPECT_EQ(datmanRefereeRecord(0), nullptr);
    EXPECT_EQ(datmanOfficialRecord(0), nullptr);
}

// With an option record present, each official's referee number is read from one byte of the
// condition block, at kDatmanCondOfficials plus the official's index. The test above covers the
// same look-up without that record.
TEST(datmanPeopleTables, OfficialSelectionsComeFromTheConditionBlock)
{
    void* referees = datmanRefereeTableCreate();
    void* current = datmanOptionRecordCreate();
    ASSERT_NE(current, nullptr);
    // The reset has to come before the reads, since the first two expectations rely on its
    // defaults: official 0 takes referee 0 and official 3 takes referee 30.
    datmanOptionRecordsReset();
    std::uint8_t* c = datmanConditionBlock();
    EXPECT_EQ(datmanOfficialRecord(0), datmanRefereeRecord(0));
    EXPECT_EQ(datmanOfficialRecord(3), datmanRefereeRecord(30));
    c[kDatmanCondOfficials + 1] = 44;
    // 200 fits in the byte but lies past the 81 referees, so official 2 falls back to record 0,
    // while the valid 44 set for official 1 is used as it stands.
    c[kDatmanCondOfficials + 2] = 200;
    EXPECT_EQ(datmanOfficialRecord(1), datmanRefereeRecord(44));
    EXPECT_EQ(datmanOfficialRecord(2), datmanRefereeRecord(0));
    datmanOptionRecordDestroy(current);
    datmanRefereeTableDestroy(referees);
}

// Ids up to the team list's highestId index the coach table directly. The next two ids stand for
// sides 0 and 1 and go through the team info, and whatever is left ends at record 191.
TEST(datmanPeopleTables, CoachLookUpResolvesSidesAndClamps)
{
    auto list = std::make_unique<datmanTeamList>();
    datmanTeamListReset(list.get());
    // With 297 as the highest id, 298 means side 0 and 299 means side 1. A different value here
    // would move both.
    list->highestId = 297;
    datmanTeamListSet(list.get());
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    // Id 298 therefore resolves to team 12 and to byte 12 * 64 = 768 of the records. Side 1 is
    // left without a team on purpose, so that 299 shows the fallback.
    info->sides[0]->sourceTeamId = 12;
    void* coaches = datmanCoachTableCreate();
    const std::uint8_t* base = datmanCoachTableGet()->records;

    EXPECT_EQ(datmanCoachRecord(5), base + 5 * 64);
    EXPECT_EQ(datmanCoachRecord(297), base + 297 * 64);
    EXPECT_EQ(datmanCoachRecord(298), base + 12 * 64);
    EXPECT_EQ(datmanCoachRecord(299), base + 191 * 64);  // side 1 holds no team
    EXPECT_EQ(datmanCoachRecord(300), base + 191 * 64);
    EXPECT_EQ(datmanCoachRecord(65535), base + 191 * 64);
    EXPECT_EQ(datmanCoachRecord(-1), base + 191 * 64);
    EXPECT_LT(base[5 * 64 + kDatmanCoachItem], 4);

    datmanCoachTableDestroy(coaches);
    // The global pointers are cleared around the end of their objects' lives, so later tests do
    // not find a team info or list that is gone.
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
    datmanTeamListSet(nullptr);
}

// Valid stadium indexes run from 0 to 15. Outside them the name is an empty string, the row is
// null and the region is 255, which cannot be mistaken for a real region because those stay below
// 20.
TEST(datmanStadium, NamesAndRegions)
{
    EXPECT_STREQ(datmanStadiumName(0), datmanStadiumAt(0)->name);
    EXPECT_STREQ(datmanStadiumName(16), "");
    EXPECT_STREQ(datmanStadiumName(-1), "");
    EXPECT_EQ(datmanStadiumAt(16), nullptr);
    EXPECT_EQ(datmanStadiumRegion(3), datmanStadiumAt(3)->bytes[1]);
    EXPECT_EQ(datmanStadiumRegion(16), 255);
    for (int a = 0; a < kDatmanStadiumCount; ++a) {
        const datmanStadiumRow* row = datmanStadiumAt(a);
        EXPECT_LT(row->bytes[1], 20);
        EXPECT_LE(row->value, 2u);
        EXPECT_NE(row->name[0], 0);
        EXPECT_NE(row->city[0], 0);
    }

    // From here a core is set, and a name in its records97 slot takes the place of the built-in
    // one.
    auto core = std::make_unique<datmanCore>();
    datmanCoreSet(core.get());
    // Twelve bytes are the eleven characters and the terminator.
    std::memcpy(core->records97[4], "HOME GROUND", 12);
    EXPECT_STREQ(datmanStadiumName(4), "HOME GROUND");
    // Two zero bytes: the built-in name.
    std::memset(core->records97[5], 0, 97);
    // Only the first two bytes decide whether a slot holds a custom name, so a letter at place 2
    // does not make one.
    core->records97[5][2] = 'X';
    EXPECT_STREQ(datmanStadiumName(5), datmanStadiumAt(5)->name);
    // Only the second byte set still counts as a custom name.
    std::memset(core->records97[6], 0, 97);
    core->records97[6][1] = 'Y';
    // The pointers are compared because the custom name starts with a zero byte. As text it is
    // empty, and a string comparison would not show which slot it came from.
    EXPECT_EQ(datmanStadiumName(6), reinterpret_cast<const char*>(core->records97[6]));
    // A slot without a terminator is not read past its end.
    std::memset(core->records97[7], 'A', 97);
    EXPECT_STREQ(datmanStadiumName(7), datmanStadiumAt(7)->name);
    datmanCoreSet(nullptr);
}

// Counts destructions of list records.
int gDestroyed = 0;
// The destructor overrides the base class's virtual one, so deleting a record through a
// datmanStatsRecord pointer is counted too. The counter is global and must be set to zero before
// each use.
struct CountingRecord : datmanStatsRecord {
    ~CountingRecord() override { ++gDestroyed; }
};

// The store is shared and counted: the first acquire creates it, later ones return the same
// object, and only the release that brings the count to zero frees it.
TEST(datmanStatsStore, AcquireReleaseAndDefaults)
{
    // The pointer is global, so this also requires that earlier tests have given back what they
    // acquired.
    ASSERT_EQ(datmanStatsStoreGet(), nullptr);
    datmanStatsStore* s = datmanStatsStoreAcquire();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 1);
    EXPECT_EQ(s->mode, 2);
    EXPECT_EQ(s->flags[0] + s->flags[1] + s->flags[2], 0);
    EXPECT_EQ(datmanStatsStoreAcquire(), s);
    EXPECT_EQ(s->count, 2);
    datmanStatsStoreRelease();
    EXPECT_EQ(datmanStatsStoreGet(), s);
    for (int i = 0; i < kDatmanStatsWorkSize; ++i)
        ASSERT_EQ(s->work[i], 0);
    // The second part starts 3072 bytes into the work area and the third 384 bytes after that, at
    // 3456.
    EXPECT_EQ(s->workParts[1], s->work + 3072);
    EXPECT_EQ(s->workParts[2], s->work + 3456);

    for (int t = 0; t < 2; ++t) {
        // The two team blocks lie back to back. Within each, six 32-byte parts start at offset 84
        // and end at 84 + 6 * 32 = 276, where 32 parts of 236 bytes begin. The last byte checked
        // below is 276 + 31 * 236 + 235 = 7827.
        const std::uint8_t* b = s->object + t * kDatmanStatsTeamSize;
        EXPECT_EQ(b[0], 0);
        EXPECT_EQ(datmanLe32(b + 1), 0xFFFFFFFFu);
        EXPECT_EQ(datmanLe32(b + 13), 0xFFFFFFFFu);
        EXPECT_EQ(datmanLe16(b + 17), 0xFFFF);
        EXPECT_EQ(b[19], 0);
        EXPECT_EQ(b[24], 50);
        EXPECT_EQ(b[80], 50);
        // Bytes 22 and 23 of a 32-byte part start at 50, while byte 21 beside them starts at zero,
        // so clearing the block with one fill value is not enough.
        EXPECT_EQ(b[84 + 22], 50);
        EXPECT_EQ(b[84 + 5 * 32 + 23], 50);
        EXPECT_EQ(b[84 + 21], 0);
        EXPECT_EQ(b[276 + 31 * 236 + 235], 0);
    }
    datmanStatsStoreRelease();
    EXPECT_EQ(datmanStatsStoreGet(), nullptr);
    datmanStatsStoreRelease();  // nothing left to release
}

// A mode change resets the store but carries some values over. The test plants marks in kept and
// in reset fields, then checks that each met its own fate.
TEST(datmanStatsStore, ModeResetKeepsTheCarriedValues)
{
    datmanStatsStore* s = datmanStatsStoreAcquire();
    ASSERT_NE(s, nullptr);
    std::uint8_t* b1 = s->object + kDatmanStatsTeamSize;
    datmanPut16(b1 + 84 + 2 * 32 + 18, 1234);   // kept
    datmanPut16(b1 + 84 + 2 * 32 + 0, 99);      // reset
    b1[84 + 22] = 7;                            // reset to 50
    // Part 3 of the 236-byte parts in team block 1.
    std::uint8_t* sub = b1 + 276 + 3 * 236;
    sub[0] = 9;                                 // kept
    // The kept 16-bit pairs repeat every 24 bytes from offsets 110 and 112. Index 5 puts them at
    // 230 and 232, still inside the 236 bytes.
    datmanPut16(sub + 110 + 24 * 5, 321);       // kept
    datmanPut16(sub + 112 + 24 * 5, 654);       // kept
    sub[16] = 4;                                // reset
    s->object[40] = 0x66;                       // reset
    // Lists may hold null entries, and the reset has to get past them. The lists own their
    // records, so the two real ones must be destroyed, giving a count of 2, not 4.
    s->lists->lists[0].push_back(nullptr);
    s->lists->lists[4].push_back(new CountingRecord);
    s->lists->lists[4].push_back(nullptr);
    s->lists->lists[4].push_back(new CountingRecord);
    gDestroyed = 0;

    datmanStatsStoreSetMode(1);
    EXPECT_EQ(gDestroyed, 2);
    for (auto& l : s->lists->lists)
        EXPECT_TRUE(l.empty());
    EXPECT_EQ(s->mode, 1);
    EXPECT_EQ(s->flags[0], 1);
    EXPECT_EQ(datmanLe16(b1 + 84 + 2 * 32 + 18), 1234);
    EXPECT_EQ(datmanLe16(b1 + 84 + 2 * 32), 0);
    EXPECT_EQ(b1[84 + 22], 50);
    EXPECT_EQ(sub[0], 9);
    EXPECT_EQ(datmanLe16(sub + 110 + 24 * 5), 321);
    EXPECT_EQ(datmanLe16(sub + 112 + 24 * 5), 654);
    EXPECT_EQ(sub[16], 0);
    EXPECT_EQ(s->object[40], 50);
    // Mode 1 writes 3 into the first 16-bit value of parts 0 and 5 of team block 1, while part 2,
    // checked above, goes back to 0.
    EXPECT_EQ(datmanLe16(b1 + 84), 3);
    EXPECT_EQ(datmanLe16(b1 + 84 + 5 * 32), 3);
    EXPECT_EQ(datmanLe16(s->object + 84), 0);  // team block 0 untouched by the mode

    // Asking for mode 2 while mode 1 is set leaves the mode at 1.
    datmanStatsStoreSetMode(2);
    EXPECT_EQ(s->mode, 1);

    // Releasing everything also frees an owner.
    datmanStatsStoreAcquire();
    // The variable is static so that the lambda can reach it without a capture. Only a lambda with
    // no capture converts to a plain function pointer.
    static int freed = 0;
    int owner = 0;
    // Two references are held here, and one call must drop both. The callback gets the owner's
    // address and stores 0 + 1, so a result of 1 proves that it ran with the right pointer.
    datmanStatsStoreReleaseAll(&owner, [](void* o) { freed = *static_cast<int*>(o) + 1; });
    EXPECT_EQ(datmanStatsStoreGet(), nullptr);
    EXPECT_EQ(freed, 1);
}

// A button record is 21 bytes: row 0 in places 0 to 7, row 1 in places 8 to 15, then five bytes
// that reset to zero. Codes 8 to 11 stand in both rows by default, 12 to 15 only in row 0 and 16
// to 19 only in row 1.
TEST(datmanSmallRecords, ButtonCodes)
{
    std::uint8_t r[21];
    // The fill differs from every expected byte, so a byte the reset skipped would show up.
    std::memset(r, 0xEE, sizeof r);
    datmanButtonRecordReset(r);
    const std::uint8_t expected[21] = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(r, expected, 21), 0);

    r[4] = 15;
    r[7] = 12;
    r[12] = 19;
    r[15] = 16;
    // The look-up finds where a code stands now and answers the code that stands there by default.
    // Code 15 was moved to place 4, whose default is 12, and code 19 to place 12, whose default is
    // 16.
    EXPECT_EQ(datmanButtonDefault(r, 15), 12);  // stands where 12 belongs
    EXPECT_EQ(datmanButtonDefault(r, 12), 15);
    EXPECT_EQ(datmanButtonDefault(r, 19), 16);
    EXPECT_EQ(datmanButtonDefault(r, 9), 9);
    // Codes outside 8 to 19 come back unchanged.
    for (std::uint8_t code : {0, 7, 20, 200})
        EXPECT_EQ(datmanButtonDefault(r, code), code);
    r[1] = 3;  // code 9 no longer in row 0
    EXPECT_EQ(datmanButtonDefault(r, 9), 9);

    const std::uint8_t functions[28] = {9, 10, 11, 8, 12, 13, 14, 15, 4, 5, 6, 7, 0, 1,
                                        2, 3, 0, 1, 2, 3, 1, 2, 3, 0, 7, 5, 24, 25};
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(datmanButtonFunction(i), functions[i]);
    // An index past the table gives 0, which is also a real entry (index 12, for example), so the
    // result alone does not tell a caller that the index was bad.
    EXPECT_EQ(datmanButtonFunction(28), 0);

    std::uint8_t pad[36];
    datmanPadBlockReset(pad);
    std::uint8_t copy[21];
    datmanButtonRecordCopy(copy, pad);
    EXPECT_EQ(std::memcmp(copy, expected, 21), 0);

    std::uint8_t x[21], y[21];
    datmanButtonRecordReset(x);
    datmanButtonRecordReset(y);
    // One differing byte makes the exchange visible; two default records would look the same
    // before and after.
    y[4] = 17;
    datmanButtonRecordExchange(x, y, 0, 4);  // 12 and 17: only row 0 place 4
    EXPECT_EQ(x[4], 17);
    EXPECT_EQ(y[4], 12);
    EXPECT_EQ(x[12], 16);
    // Both records hold 9 here, so nothing visible changes. The second call, after the edits,
    // shows the effect: although row 1 is named, place 1 is exchanged in both rows, at bytes 1 and
    // 9.
    datmanButtonRecordExchange(x, y, 1, 1);  // codes 9: both rows at place 1
    y[1] = 3;
    y[9] = 4;
    datmanButtonRecordExchange(x, y, 1, 1);
    EXPECT_EQ(x[1], 3);
    EXPECT_EQ(x[9], 4);
    EXPECT_EQ(y[1], 9);
    EXPECT_EQ(y[9], 9);
    // Row 2 and place 8 are out of range and must change nothing. The two records differ at place
    // 1 by now, so an exchange there would turn the 3 back into 9.
    datmanButtonRecordExchange(x, y, 2, 1);
    datmanButtonRecordExchange(x, y, 0, 8);
    EXPECT_EQ(x[1], 3);
}

// The helpers set the low three or six bits for 1, clear them for 0 and leave the byte alone for
// another value such as 2. Higher bits are kept: 0xC8 becomes 0xCF and goes back to 0xC8.
TEST(datmanSmallRecords, BitsIndexRecordAndNoActorId)
{
    EXPECT_EQ(datmanNoActorId, 255);
    std::uint8_t v = 0xC8;
    datmanBits3(&v, 1);
    EXPECT_EQ(v, 0xCF);
    datmanBits3(&v, 2);
    EXPECT_EQ(v, 0xCF);
    datmanBits3(&v, 0);
    EXPECT_EQ(v, 0xC8);
    datmanBits6(&v, 1);
    EXPECT_EQ(v, 0xFF);
    datmanBits6(&v, 0);
    EXPECT_EQ(v, 0xC0);

    // One spare byte past the record acts as a guard. The reset writes 255 up to byte 1535 and
    // zero from 1536 to 1541, and the 7 at 1542 must survive.
    std::vector<std::uint8_t> rec(kDatmanIndexRecordSize + 1, 7);
    EXPECT_EQ(datmanIndexRecordReset(rec.data()), -1);
    EXPECT_EQ(rec[0], 255);
    EXPECT_EQ(rec[1535], 255);
    EXPECT_EQ(rec[1536], 0);
    EXPECT_EQ(rec[1541], 0);
    EXPECT_EQ(rec[1542], 7);
}

// Reads the bytes through datmanLe32 rather than through a float pointer, so the position needs no
// alignment.
float floatAt(const std::uint8_t* p) { return std::bit_cast<float>(datmanLe32(p)); }

TEST(datmanSmallRecords, ReplayRecordResets)
{
    // The 0xAB fill tells bytes that the reset writes from those it must leave alone.
    std::vector<std::uint8_t> rec(kDatmanReplayHeaderSize + 2 * kDatmanReplayFrameSize, 0xAB);
    datmanReplayRecordReset(rec.data(), 2, false);
    EXPECT_EQ(rec[0], 0xAB);  // header left alone
    // The second of the two frames is checked, so a reset that stopped after the first would fail.
    const std::uint8_t* f = rec.data() + kDatmanReplayHeaderSize + kDatmanReplayFrameSize;
    // The first and last of 25 entries of 240 bytes. They end at 25 * 240 = 6000, where the next
    // block starts.
    for (int e : {0, 24}) {
        const std::uint8_t* a = f + 240 * e;
        EXPECT_EQ(floatAt(a), 32767.0f);
        EXPECT_EQ(floatAt(a + 4), 0.0f);
        EXPECT_EQ(floatAt(a + 8), 0.0f);
        EXPECT_EQ(a[12], 0xAB);
        // 212 bytes are cleared from offset 16, so 16 to 227 are zero and 228 to 231 keep the
        // fill.
        EXPECT_EQ(a[16], 0);
        EXPECT_EQ(a[16 + 211], 0);
        EXPECT_EQ(a[16 + 212], 0xAB);  // the state block's tail
        EXPECT_EQ(datmanLe16(a + 232), 0);
        EXPECT_EQ(a[234], 0);
        EXPECT_EQ(a[235], 0xAB);
    }
    EXPECT_EQ(floatAt(f + 6000), 32767.0f);
    EXPECT_EQ(floatAt(f + 6024), 0.0f);
    EXPECT_EQ(f[6028], 0xAB);  // quaternion left alone
    EXPECT_EQ(f[6044], 0xAB);
    EXPECT_EQ(f[6045], 0xAB);
    EXPECT_EQ(f[6046], 0);
    EXPECT_EQ(f[6049], 0);
    EXPECT_EQ(datmanLe16(f + 6050), 0);
    EXPECT_EQ(datmanLe16(f + 6052), 0);
    EXPECT_EQ(datmanLe16(f + 6054), 0xABAB);
    // A frame fresh from the reset must count as empty, though it is not all zeros.
    EXPECT_FALSE(datmanReplayFrameHasData(f));

    // With no frames and the flag set, only the header is reset.
    datmanReplayRecordReset(rec.data(), 0, true);
    const std::uint8_t* h = rec.data();
    EXPECT_EQ(datmanLe32(h), 0u);
    EXPECT_EQ(h[4], 0xAB);
    EXPECT_EQ(h[6], 23);
    EXPECT_EQ(h[7], 1);
    std::uint8_t appearance[kDatmanAppearanceSize];
    // Both buffers must start from the same fill, or the kept bits would differ and memcmp would
    // fail.
    std::memset(appearance, 0xAB, sizeof appearance);  // one of its bytes keeps bits
    datmanDefaultAppearance(appearance);
    // Two 76-byte blocks start at 8 and 84, each with its appearance 8 bytes in. They end at 160,
    // where 22 blocks of 128 bytes follow, up to 160 + 22 * 128 = 2976, the start of the settings.
    EXPECT_EQ(std::memcmp(h + 8 + 8, appearance, 60), 0);
    EXPECT_EQ(std::memcmp(h + 84 + 8, appearance, 60), 0);
    EXPECT_EQ(h[84 + 5], 0xAB);
    EXPECT_EQ(std::memcmp(h + 160 + 21 * 128, appearance, 60), 0);
    EXPECT_EQ(h[160 + 61], 3);
    EXPECT_EQ(h[160 + 109], 0);
    EXPECT_EQ(h[160 + 110], 0xAB);
    const std::uint8_t settings[15] = {8, 0, 0, 0, 4, 0, 100, 100, 0xFF, 0xFF, 0, 10, 20, 30, 0};
    EXPECT_EQ(std::memcmp(h + 2976, settings, 15), 0);
    EXPECT_EQ(std::memcmp(h + 2992 + 3 * 60, appearance, 60), 0);
}

// Once the database has made its option record, the replay data manager's
// reset writes the header's defaults, not only the frames.
TEST(datmanSmallRecords, ReplayManagerResetsItsHeaderThroughTheDatabase)
{
    datmanOptionRecord* option = datmanOptionCurrentCreate();
    ASSERT_NE(option, nullptr);
    datmanReplayDataManager* manager = datmanReplayAcquire();
    ASSERT_NE(manager, nullptr);
    std::uint8_t* h = manager->record;
    // Only the header is filled, so the header checks below cannot pass on values left from the
    // manager's creation.
    std::memset(h, 0xAB, kDatmanReplayHeaderSize);
    datmanReplayReset(manager);
    EXPECT_EQ(datmanLe32(h), 0u);
    EXPECT_EQ(h[4], 0xAB);  // ring 0's next index belongs to the record
    EXPECT_EQ(h[6], 23);
    EXPECT_EQ(h[7], 1);
    std::uint8_t appearance[kDatmanAppearanceSize];
    std::memset(appearance, 0xAB, sizeof appearance);
    datmanDefaultAppearance(appearance);
    EXPECT_EQ(std::memcmp(h + 160, appearance, 60), 0);
    const std::uint8_t settings[15] = {8, 0, 0, 0, 4, 0, 100, 100, 0xFF, 0xFF, 0, 10, 20, 30, 0};
    EXPECT_EQ(std::memcmp(h + 2976, settings, 15), 0);
    EXPECT_EQ(floatAt(h + kDatmanReplayHeaderSize + 6000), 32767.0f);
    // The manager goes first, because its reset depends on the option record.
    datmanReplayRelease();
    datmanOptionCurrentDestroy(option);
}

TEST(datmanSmallRecords, ScreenScaleAndUsableTeam)
{
    sysEnv* env = sysEnv::get();
    ASSERT_NE(env, nullptr);
    // The environment and the display device are shared by the whole program, so their values are
    // saved here and put back once the scale is destroyed.
    const sysEnvBufferSize keep = env->backBuffer;
    const float keepScale = env->screenScale;
    zqDisplayDevice& device = zqDisplayDeviceGet();
    const auto keepDevice = device.backBuffer;

    env->backBuffer.width = 0;  // not set up: no division by zero, no record
    EXPECT_EQ(datmanScreenScaleCreate(), nullptr);
    EXPECT_TRUE(datmanScreenScaleTest());

    env->backBuffer.width = 640;
    env->backBuffer.height = 480;
    env->screenScale = 0.5f;
    device.backBuffer.width = 1280;
    device.backBuffer.height = 720;
    void* scale = datmanScreenScaleCreate();
    ASSERT_EQ(scale, datmanScreenScaleGet());
    // Each scale is the device size times the screen scale, divided by the environment's size:
    // 1280 * 0.5 / 640 = 1 and 720 * 0.5 / 480 = 0.75. Both are exact in a float, so plain
    // equality works.
    EXPECT_EQ(datmanScreenScaleGet()->horizontal, 1.0f);
    EXPECT_EQ(datmanScreenScaleGet()->vertical, 0.75f);
    EXPECT_TRUE(datmanScreenScaleTest());
    // A second value of 2 makes the test false. With it back at 0, a negative third value does
    // not.
    datmanScreenScaleSetSecond(2.0f);
    EXPECT_FALSE(datmanScreenScaleTest());
    datmanScreenScaleSetSecond(0.0f);
    datmanScreenScaleSetThird(-1.0f);
    EXPECT_TRUE(datmanScreenScaleTest());
    datmanScreenScaleDestroy(scale);
    EXPECT_EQ(datmanScreenScaleGet(), nullptr);
    env->backBuffer = keep;
    env->screenScale = keepScale;
    device.backBuffer = keepDevice;

    void* usable = datmanUsableTeamCreate();
    ASSERT_EQ(usable, datmanUsableTeamGet());
    EXPECT_EQ(sizeof(datmanUsableTeam), 488u);
    datmanUsableTeamGet()->bytes[100] = 5;
    datmanUsableTeamGet()->tail[1] = 9;
    // Clearing works in place: the record stays the current one and both its byte array and its
    // tail become zero.
    datmanUsableTeamClear();
    EXPECT_EQ(datmanUsableTeamGet()->bytes[100], 0);
    EXPECT_EQ(datmanUsableTeamGet()->tail[1], 0u);
    datmanUsableTeamDestroy(usable);
    EXPECT_EQ(datmanUsableTeamGet(), nullptr);
}

TEST(datmanSmallRecords, CallbackTableOrderAndReset)
{
    // The weights give each argument its own digits, so a wrong order shows: 1, 3, 4 gives 10304,
    // but with the last two swapped it would be 10403.
    datmanCallbackRegister(2, [](int flag, int first, int second) { return flag * 10000 + first * 100 + second; });
    EXPECT_EQ(datmanCallback(2, 1, 3, 4), 10304);
    EXPECT_EQ(datmanCallback(2, 0, 3, 4), 403);
    // Without a function for the index, negative ones included, the call answers 0.
    EXPECT_EQ(datmanCallback(0, 1, 3, 4), 0);
    EXPECT_EQ(datmanCallback(7, 1, 3, 4), 0);
    EXPECT_EQ(datmanCallback(-1, 1, 3, 4), 0);
    datmanCallbackRegister(9, [](int, int, int) { return 1; });

    // The competition record's reset clears the table.
    void* record = datmanLCInfoCreate();
    ASSERT_NE(record, nullptr);
    // The callback registered at 2 must be gone afterwards, so the same call that gave 10304 now
    // gives 0.
    datmanLCInfoReset();
    EXPECT_EQ(datmanCallback(2, 1, 3, 4), 0);
    datmanLCInfoDestroy(record);
}

}  // namespace
