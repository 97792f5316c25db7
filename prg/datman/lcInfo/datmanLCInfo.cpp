/*
 * Keeps one global competition record as raw bytes and answers questions about it by offset and
 * bit mask, so callers need no knowledge of the layout. datmanLCInfoMake creates the record with
 * its work area, datmanLCInfoReset gives it its starting values, and the setters and accessors
 * then work on it until datmanLCInfoFree. The 449-byte body is read as league entries, as cup
 * entries or as the match report, all over the same bytes, and the kind byte decides between the
 * first two. Two function tables stand beside the record and are emptied by the reset.
 */
#include "prg/datman/lcInfo/datmanLCInfo.h"

#include <cstring>
#include <new>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanUniform.h"

namespace {

// The record that the accessors read; null before the first datmanLCInfoMake and after that record
// is freed.
datmanLCInfo* gRecord = nullptr;
std::uint32_t (*gStreamSlotQuery)() = nullptr;
// Both tables live outside the record, so registering works without one, whereas datmanLCInfoReset
// returns early and leaves them filled when no record exists.
datmanSubEntryHandler gHandlers[kDatmanSubEntries] = {};
datmanCallbackFn gCallbacks[kDatmanSubEntries] = {};

// Field offsets of the record.
constexpr int kKind = 0;
constexpr int kSide0 = 1;
constexpr int kSide1 = 2;
constexpr int kSquadSize = 3;
constexpr int kFirstLimit = 4;
constexpr int kSecondLimit = 5;
constexpr int kByteA = 457;
constexpr int kByteB = 458;
constexpr int kFlagC = 460;
constexpr int kFlagD = 462;
constexpr int kFlagE = 463;
constexpr int kFlagF = 464;
constexpr int kByteG = 465;
constexpr int kByteH = 472;
constexpr int kByteI = 473;
constexpr int kByteJ = 506;
constexpr int kByteK = 508;
constexpr int kValueL = 512;
constexpr int kByteM = 524;
constexpr int kByteN = 525;
constexpr int kFlagO = 526;
constexpr int kResultPairs = 16;

// The match report view of the body.
constexpr int kReportGroups = 32;
constexpr int kReportGroupSize = 28;
// This and the offsets below count from the start of the body, not of the record: the selector at
// 426 is record byte 8 + 426 = 434.
constexpr int kReportShared = 400;
constexpr int kReportSide0 = 404;
constexpr int kReportSide1 = 414;
constexpr int kReportLast = 424;
constexpr int kReportSelector = 426;

// Does not test for a record; callers must have done so, directly or through the kind, which reads
// 0 without one.
std::uint8_t* body() { return gRecord->bytes + kDatmanLCBody; }

int byteOr(int offset, int fallback) { return gRecord ? gRecord->bytes[offset] : fallback; }

// Common guard of the side functions: null means no record or a side other than 0 and 1, and each
// caller turns that into its default or does nothing.
std::uint8_t* sideByte(int side)
{
    if (!gRecord || (side != 0 && side != 1))
        return nullptr;
    return &gRecord->bytes[side == 0 ? kSide0 : kSide1];
}

// The cast restores the sign, so stored bytes FF FF read as -1 and not 65535.
int s16(const std::uint8_t* p) { return std::int16_t(datmanLe16(p)); }

// The work area comes from new without initialisers, so the fields are set one by one: -1 for the
// team id and value, and the order as the identity 0 to 31.
void buildTeamWork(datmanLCTeamWork* t)
{
    t->teamId = -1;
    for (std::uint32_t i = 0; i < 32; ++i)
        t->order[i] = i;
    t->value = -1;
    std::memset(t->bytes, 0, sizeof t->bytes);
    datmanInitSquad(t->squad);
    for (auto& u : t->uniforms) {
        std::memset(u, 0, sizeof u);
        datmanUniformConstruct(u);
    }
    std::memset(t->texts, 0, sizeof t->texts);
    t->word = 0;
}

// The sum of the 16-bit values at entry byte 0 of entries first..last of a
// team block of the match statistics object.
int statsEntrySum(const std::uint8_t* object, int team, int first, int last)
{
    int sum = 0;
    for (int k = first; k <= last; ++k)
        sum += s16(object + team * kDatmanStatsTeamSize + kDatmanStatsEntries + 32 * k);
    return sum;
}

}  // namespace

// ---- Holder -------------------------------------------------------------------

datmanLCInfo* datmanLCInfoMake()
{
    auto* r = new (std::nothrow) datmanLCInfo;
    if (!r)
        return nullptr;
    // The two calls cover 528 + 144 = 672 bytes, the whole array, which new leaves undefined. Zero
    // is not the playing default: squad size and both limits read 0 until datmanLCInfoReset stores
    // 23 and 255.
    std::memset(r->bytes, 0, kDatmanLCResults);
    std::memset(r->bytes + kDatmanLCResults, 0, kDatmanLCResultsSize);
    r->attached = nullptr;
    r->work = new (std::nothrow) datmanLCWorkArea;
    if (!r->work) {
        delete r;
        return nullptr;
    }
    buildTeamWork(&r->work->teams[0]);
    buildTeamWork(&r->work->teams[1]);
    r->work->byte = 0;
    // Only fills an empty holder. A record made while another is held is returned to the caller,
    // but the accessors go on reading the first.
    if (!gRecord)
        gRecord = r;
    return r;
}

void datmanLCInfoFree(datmanLCInfo* r)
{
    if (!r)
        return;
    // Dropping the global pointer first lets the accessors fall back to their defaults and lets
    // the next datmanLCInfoMake take the place.
    if (r == gRecord)
        gRecord = nullptr;
    delete r->work;  // its uniform records need no destruction of their own
    delete[] r->attached;
    delete r;
}

datmanLCInfo* datmanLCInfoGet() { return gRecord; }

void datmanLCInfoSetStreamSlotQuery(std::uint32_t (*query)()) { gStreamSlotQuery = query; }

void datmanLCInfoAttach(std::uint8_t* buffer)
{
    // Ownership passes to this function in every case, so without a record the buffer is freed at
    // once and the caller must not use it afterwards.
    if (!gRecord) {
        delete[] buffer;
        return;
    }
    // Attaching the buffer already held must not free it, or the record would keep a dangling
    // pointer.
    if (gRecord->attached != buffer)
        delete[] gRecord->attached;
    gRecord->attached = buffer;
}

void datmanLCInfoFreeAttached()
{
    if (!gRecord || !gRecord->attached)
        return;
    // A busy stream slot postpones the release: the buffer stays attached and owned, and a later
    // call has to free it.
    if (gStreamSlotQuery && gStreamSlotQuery() != 0)
        return;
    delete[] gRecord->attached;
    gRecord->attached = nullptr;
}

// ---- Record -------------------------------------------------------------------

int datmanLCInfoKind() { return byteOr(kKind, 0); }
bool datmanLCInfoIsLeague() { return datmanLCInfoKind() == 1; }
bool datmanLCInfoIsCup() { return datmanLCInfoKind() == 2; }

int datmanLCInfoSideSetting(int side)
{
    const std::uint8_t* b = sideByte(side);
    return b ? (*b & 0x07) : 3;
}

// Values 6 and 7 would fit the three bits but are refused. The marks and, for side 0, the pair
// level in the upper bits are kept.
void datmanLCInfoSetSideSetting(int side, int value)
{
    std::uint8_t* b = sideByte(side);
    if (b && value >= 0 && value < 6)
        *b = std::uint8_t((*b & ~0x07) | value);
}

void datmanLCInfoMarkSide(int side)
{
    // Clears bit 5 and sets bits 3 and 4, leaving the setting and the pair level alone.
    if (std::uint8_t* b = sideByte(side))
        *b = std::uint8_t((*b & ~0x20) | 0x18);
}

int datmanLCInfoPairLevel() { return byteOr(kSide0, 0) >> 6; }
bool datmanLCInfoIsPairLevelSet() { return datmanLCInfoPairLevel() != 0; }

// A nonzero level also sets both sides' settings to 0. With side-0 byte 0x1B and level 2 the byte
// becomes 0x9B, then 0x98. Going back to level 0 does not restore the settings.
void datmanLCInfoSetPairLevel(int level)
{
    if (!gRecord || level < 0 || level > 3)
        return;
    std::uint8_t* b = gRecord->bytes;
    b[kSide0] = std::uint8_t((b[kSide0] & 0x3F) | (level << 6));
    if (level != 0) {
        b[kSide0] &= std::uint8_t(~0x07);
        b[kSide1] &= std::uint8_t(~0x07);
    }
}

int datmanSquadSizeValue() { return byteOr(kSquadSize, 255); }

void datmanLCInfoSetSquadSize23()
{
    if (gRecord)
        gRecord->bytes[kSquadSize] = 23;
}

int datmanFirstLimit() { return byteOr(kFirstLimit, 255); }
int datmanSecondLimit() { return byteOr(kSecondLimit, 255); }

void datmanLCInfoClearLimits()
{
    if (gRecord)
        gRecord->bytes[kFirstLimit] = gRecord->bytes[kSecondLimit] = 255;
}

int datmanLCInfoByteA() { return byteOr(kByteA, 0); }
int datmanLCInfoByteB() { return byteOr(kByteB, 0); }

std::uint8_t* datmanLeagueEntry(int i)
{
    if (!datmanLCInfoIsLeague() || i < 0 || i > 1)
        return nullptr;
    return body() + kDatmanLeagueEntrySize * i;
}

// 7 also answers a league asked for an entry other than 0 and 1.
int datmanLeagueEntryByte(int i)
{
    if (const std::uint8_t* e = datmanLeagueEntry(i))
        return e[0];
    return datmanLCInfoIsCup() ? 0 : 7;
}

std::uint8_t* datmanSubEntry(int i, int k)
{
    // The seven sub-entries fill a league entry exactly: 2 + 7 * 12 = 86 bytes. An index k out of
    // range ends here and never reaches the cup branch.
    if (std::uint8_t* e = datmanLeagueEntry(i))
        return (k >= 0 && k < kDatmanSubEntries) ? e + 2 + kDatmanSubEntrySize * k : nullptr;
    // The body has room for (449 - 8) / 12 = 36 cup entries; entry 3 starts at body byte 8 + 36 =
    // 44.
    if (datmanLCInfoIsCup() && k == 0 && i >= 0 && i < kDatmanCupEntries)
        return body() + kDatmanCupHeaderSize + kDatmanSubEntrySize * i;
    return nullptr;
}

std::uint8_t* datmanCupLegHeader() { return datmanLCInfoIsCup() ? body() : nullptr; }

int datmanCupTwoLeg()
{
    const std::uint8_t* h = datmanCupLegHeader();
    return h ? h[0] : 0;
}

// The second-leg byte counts only while the two-leg flag is set, so a leftover value in a
// single-leg cup reads as 0.
int datmanIsSecondLeg()
{
    const std::uint8_t* h = datmanCupLegHeader();
    return (h && h[0]) ? h[1] : 0;
}

int datmanCupHeaderByte(int k)
{
    const std::uint8_t* h = datmanCupLegHeader();
    return (h && h[0] && (k == 0 || k == 1)) ? h[6 + k] : 0;
}

int datmanFirstLegGoals(int side)
{
    if (!datmanIsSecondLeg() || (side != 0 && side != 1))
        return 0;
    // A nonzero second-leg answer proves that the header exists, so the pointer needs no test. The
    // goals lie at header bytes 2 and 4.
    return s16(datmanCupLegHeader() + 2 + 2 * side);
}

int datmanSubEntryValue(int i, int v)
{
    // The cup test is needed because datmanSubEntry would also answer for a league, with its first
    // sub-entry.
    const std::uint8_t* e = datmanLCInfoIsCup() ? datmanSubEntry(i, 0) : nullptr;
    if (!e || (v != 0 && v != 1))
        return 0x7FFF;
    return s16(e + 2 * v);
}

void datmanLCInfoSetHandler(int index, datmanSubEntryHandler handler)
{
    if (index >= 0 && index < kDatmanSubEntries)
        gHandlers[index] = handler;
}

int datmanLCInfoCallHandler(int index, int entry)
{
    if (index < 0 || index >= kDatmanSubEntries || !gHandlers[index])
        return 0;
    // In a league the index picks both the handler and the sub-entry; in a cup it picks only the
    // handler, and the entry number alone finds the values.
    const std::uint8_t* e = datmanSubEntry(entry, datmanLCInfoIsLeague() ? index : 0);
    if (!e)
        return 0;
    return gHandlers[index](s16(e), s16(e + 2));
}

void datmanLCInfoReset()
{
    if (!gRecord)
        return;
    // The buffer may survive this call while its stream is busy. Its pointer lies outside the byte
    // array, so the clearing below does not lose it.
    datmanLCInfoFreeAttached();
    std::uint8_t* b = gRecord->bytes;
    // Stops before the result area at byte 528, so results outlast a reset until
    // datmanLCInfoClearResults is called.
    std::memset(b, 0, kDatmanLCResults);
    b[kKind] = 0;
    b[kSquadSize] = 23;
    b[kFirstLimit] = b[kSecondLimit] = 255;
    // Setting 3, marks 3 and 4 set, mark 5 clear, pair level 0.
    b[kSide0] = b[kSide1] = 0x1B;
    for (auto& h : gHandlers)
        h = nullptr;
    for (auto& c : gCallbacks)
        c = nullptr;
    for (int i = 0; i < 32; ++i)
        b[kDatmanLCOrder + i] = std::uint8_t(i);
    datmanSideTacticsResetAll();
    b[kByteM] = 1;
    b[kByteN] = 0;
}

void datmanLCInfoClearResults()
{
    if (!gRecord)
        return;
    std::uint8_t* r = gRecord->bytes + kDatmanLCResults;
    std::memset(r, 0, kDatmanLCResultsSize);
    // Must follow the zeroing: the 16 pairs take the first 64 bytes and become -1 when read as
    // signed values, while the other 80 bytes stay zero.
    std::memset(r, 0xFF, kResultPairs * 4);
}

// ---- Callback table -----------------------------------------------------------

void datmanCallbackRegister(int slot, datmanCallbackFn fn)
{
    if (slot >= 0 && slot < kDatmanSubEntries)
        gCallbacks[slot] = fn;
}

int datmanCallback(int slot, int flag, std::int16_t a, std::int16_t b)
{
    if (slot < 0 || slot >= kDatmanSubEntries || !gCallbacks[slot])
        return 0;
    // The flag is handed on as well as deciding the order: flag 0 with a 1 and b 3 calls the
    // function with (0, 3, 1).
    return flag ? gCallbacks[slot](flag, a, b) : gCallbacks[slot](flag, b, a);
}

// ---- Accessors ----------------------------------------------------------------

std::uint8_t* datmanLCInfoResultArea() { return gRecord ? gRecord->bytes + kDatmanLCResults : nullptr; }
int datmanLCFlagC() { return byteOr(kFlagC, 0); }
int datmanLCFlagD() { return byteOr(kFlagD, 0); }
int datmanLCFlagE() { return byteOr(kFlagE, 0); }
int datmanLCFlagF() { return byteOr(kFlagF, 0); }
int datmanLCFlagO() { return byteOr(kFlagO, 0); }
int datmanLCByteG() { return byteOr(kByteG, 0); }
int datmanLCByteH() { return byteOr(kByteH, 0); }
int datmanLCByteI() { return byteOr(kByteI, 0); }
int datmanLCByteM() { return byteOr(kByteM, 0); }
int datmanLCByteN() { return byteOr(kByteN, 0); }
// 59 lies outside the stadium table, so without a record datmanCompetitionStadium answers 32.
int datmanCompetitionCode() { return byteOr(kDatmanLCCode, 59); }

int datmanLCOrderEntry(int i)
{
    if (!gRecord || i < 0 || i >= 32)
        return 0;
    return gRecord->bytes[kDatmanLCOrder + i];
}

void datmanLCSetByteJ(int side, std::uint8_t value)
{
    if (gRecord && (side == 0 || side == 1))
        gRecord->bytes[kByteJ + side] = value;
}

void datmanLCSetByteK(int side, std::uint8_t value)
{
    if (gRecord && (side == 0 || side == 1))
        gRecord->bytes[kByteK + side] = value;
}

void datmanLCSetValueL(int side, std::uint32_t value)
{
    if (gRecord && (side == 0 || side == 1))
        datmanPut32(gRecord->bytes + kValueL + 4 * side, value);
}

// Reads the body without looking at the kind, so the caller must know that it holds result groups.
std::uint32_t datmanResultGroupField(int code)
{
    if (!gRecord || code < 0 || code >= 4 * 21)
        return 0;
    // Code 47 is group 2, field 5: the group starts at body byte 32 + 2 * 28 = 88, and the field
    // is its byte 4.
    const std::uint8_t* g = body() + kReportGroups + kReportGroupSize * (code / 21);
    const int field = code % 21;
    if (field == 0)
        return (g[0] >> 1) & 0x03;
    if (field == 1)
        return g[0] >> 3;
    if (field <= 10)
        return g[field - 1];
    if (field == 11)
        return datmanLe16(g + 14);
    // Fields 12 and 13 share one 16-bit word, in bits 4 to 9 and 10 to 15: 0x0C50 gives 5 and 3.
    if (field == 12)
        return (datmanLe16(g + 10) >> 4) & 0x3F;
    if (field == 13)
        return datmanLe16(g + 10) >> 10;
    // Fields 14 to 17 are the four nibbles of one word, lowest first; the remaining 18 to 20 are
    // 32-bit values at group bytes 16, 20 and 24.
    if (field <= 17)
        return (datmanLe16(g + 12) >> (4 * (field - 14))) & 0x0F;
    return datmanLe32(g + 16 + 4 * (field - 18));
}

int datmanMatchReportField(int code)
{
    const datmanStatsStore* store = datmanStatsStoreGet();
    if (!gRecord || !datmanTeamInfoGet() || !store || code < 0 || code > 36)
        return 0;
    const std::uint8_t* v = body();
    const int shared = s16(v + kReportShared);
    const int side0 = s16(v + kReportSide0);
    const int side1 = s16(v + kReportSide1);
    // The low nibble serves side 0 and the high nibble side 1. Nibble 0 puts the shared value in
    // the outer pair of codes (3 and 8, or 16 and 21), 1 puts it in the inner pair (4 and 7, or 17
    // and 20), and a higher one in neither. Selector 0x10 thus gives the shared value for 3, 8, 17
    // and 20.
    const int low = v[kReportSelector] & 0x0F;
    const int high = v[kReportSelector] >> 4;
    switch (code) {
    case 0:
    case 1: return v[kReportShared + 2 + code];
    case 2: return side0;
    case 3:
    case 8: return low != 0 ? side0 : shared;
    case 4:
    case 7: return low == 1 ? shared : side0;
    case 5:
    case 6: return v[kReportSide0 + 2 + (code - 5)];
    case 15: return side1;
    case 16:
    case 21: return high != 0 ? side1 : shared;
    case 17:
    case 20: return high == 1 ? shared : side1;
    case 18:
    case 19: return v[kReportSide1 + 2 + (code - 18)];
    case 28: return s16(v + kReportLast);
    case 29:
    case 30: return datmanSideGivenTeamId(code - 29);
    case 31:
    case 32: return statsEntrySum(store->object, code - 31, 0, 1);
    case 33:
    case 34: return statsEntrySum(store->object, code - 33, 2, 3);
    case 35:
    case 36: return statsEntrySum(store->object, code - 35, 4, 4);
    default: break;
    }
    // The switch has taken the other codes, so only 9 to 14 and 22 to 27 arrive here; they read
    // six bytes of side 0 or side 1.
    if (code >= 9 && code <= 14)
        return v[kReportSide0 + 4 + (code - 9)];
    return v[kReportSide1 + 4 + (code - 22)];  // 22 to 27
}

int datmanStadiumOfCode(int code)
{
    static const std::uint8_t kStadiums[40] = {
        30, 29, 26, 27, 28, 31, 31, 31, 31, 30,  // 0-9
        29, 22, 23, 22, 23, 20, 21, 21, 14, 15,  // 10-19
        24, 25, 32, 32, 16, 17, 18, 19, 4,  5,   // 20-29
        6,  6,  8,  9,  10, 10, 13, 13, 13, 12,  // 30-39
    };
    return (code >= 0 && code < 40) ? kStadiums[code] : 32;
}

int datmanCompetitionStadium() { return datmanStadiumOfCode(datmanCompetitionCode()); }

int datmanCompetitionStateForMatch(std::uint8_t* matchFlag)
{
    const std::uint8_t* option = datmanOptionBlock();
    const int mode = option ? option[kDatmanOptMatchMode] : 0;
    if (gRecord) {
        // Puts both settings at 3 with the marks kept. This has to come before the pair level,
        // which may set them to 0 again.
        for (int side = 0; side < 2; ++side)
            *sideByte(side) = std::uint8_t((*sideByte(side) | 0x03) & ~0x04);
    }
    const datmanSideRecord* s0 = datmanSideRecordOf(0);
    const datmanSideRecord* s1 = datmanSideRecordOf(1);
    const int level = datmanTeamPairLevel(s0 ? s0->sourceTeamId : -1, s1 ? s1->sourceTeamId : -1);
    // A level outside 0 to 3 leaves the stored level as it was, since shifting it in would spill
    // out of its two bits.
    if (gRecord && level >= 0 && level <= 3) {
        std::uint8_t* b = gRecord->bytes;
        b[kSide0] = std::uint8_t((b[kSide0] & 0x3F) | (level << 6));
        if (level != 0) {
            b[kSide0] &= std::uint8_t(~0x07);
            b[kSide1] &= std::uint8_t(~0x07);
        }
    }
    // Mode 1 always raises the flag, mode 2 only for a paired match, and any other mode, or a
    // missing option block, gives 0. The flag is worked out even without a record.
    const int flag = (mode == 1 || (mode == 2 && level >= 1 && level <= 3)) ? 1 : 0;
    if (matchFlag)
        *matchFlag = std::uint8_t(flag);
    return flag;
}

datmanLCTeamWork* datmanLCTeamWorkOf(int side)
{
    if (!gRecord || !gRecord->work || (side != 0 && side != 1))
        return nullptr;
    return &gRecord->work->teams[side];
}
