/*
 * Builds, resets and copies the option records, which are mostly byte images written at fixed
 * offsets. A Create function allocates a record, zeroes it, runs its Construct function and
 * registers it in gCurrent or gSaved if that pointer is still null; the accessors and the copies
 * then work through these two pointers. The copies between current and saved move the whole option
 * block and treat the settings of pads outside a mask separately. The resets skip some bytes, so a
 * record has to be zeroed once before its first reset.
 */
#include "prg/datman/option/datmanEnvData.h"

#include <bit>
#include <cstring>
#include <new>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/option/datmanSmallRecords.h"
#include "prg/datman/stats/datmanReplayRecord.h"
#include "prg/datman/stats/datmanStats.h"
#include "prg/datman/tactics/datmanSubstitution.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

datmanOptionRecord* gCurrent = nullptr;
datmanSavedOptionRecord* gSaved = nullptr;

constexpr std::uint8_t kByteTable[16] = {14, 28, 30, 40, 41, 42, 44, 30, 57, 58, 60, 61, 4, 5, 7, 8};

void putFloat(std::uint8_t* p, float v) { datmanPut32(p, std::bit_cast<std::uint32_t>(v)); }

// There is no length check: the caller picks an offset with room for the whole list.
void setBytes(std::uint8_t* p, std::initializer_list<std::uint8_t> values)
{
    for (std::uint8_t v : values)
        *p++ = v;
}

void resetPadArea(std::uint8_t* blocks, std::uint8_t* words)
{
    for (int pad = 0; pad < kDatmanOptionPads; ++pad) {
        datmanPadBlockReset(blocks + pad * kDatmanPadBlockSize);
        datmanPadWordReset(words + pad * 4);
    }
}

}  // namespace

void datmanPadBlockReset(std::uint8_t* b)
{
    b[0] = 1;
    std::memset(b + 1, 0, kDatmanPadButtons - 1);
    datmanButtonRecordReset(b + kDatmanPadButtons);
}

void datmanPadWordReset(std::uint8_t* w) { setBytes(w, {3, 0, 0, 0}); }

// Clears the record field by field. The second table starts at 40 + 200 * 32 = 6440. Bytes 17 to
// 31 of a first-table entry, and bytes 1, 3, 12 to 15 and 17 to 31 of a second-table entry, keep
// their contents, so a caller that needs a fully zero record clears it beforehand. The zeroed
// header leaves a stamp of 0, which the save reader takes as an empty record.
void datmanTeamAiReset(std::uint8_t* r)
{
    std::memset(r, 0, kDatmanTeamAiHeaderSize);
    std::uint8_t* first = r + kDatmanTeamAiHeaderSize;
    std::uint8_t* second = first + kDatmanTeamAiEntries * kDatmanTeamAiEntrySize;
    for (int i = 0; i < kDatmanTeamAiEntries; ++i) {
        std::uint8_t* e = first + i * kDatmanTeamAiEntrySize;
        std::memset(e, 0, 4);
        putFloat(e + 4, 0.0f);
        putFloat(e + 8, 0.0f);
        std::memset(e + 12, 0, 5);
        e = second + i * kDatmanTeamAiEntrySize;
        e[0] = 0;
        e[2] = 0;
        putFloat(e + 4, 0.0f);
        putFloat(e + 8, 0.0f);
        e[16] = 0;
    }
}

void datmanOptionBlockReset(std::uint8_t* b)
{
    setBytes(b + 0, {8, 0, 0, 0, 4, 0, 100, 100});
    datmanPut16(b + 8, 0xFFFF);
    datmanPut32(b + 12, 0);
    setBytes(b + 16, {2, 1, 0, 0, 3, 0, 0, 0, 5});
    setBytes(b + 28, {1, 0, 0, 0, 0, 1, 0});
    datmanPut16(b + 36, 1000);
    // Fills 21 bytes, 38 to 58; the match mode at 57 is the twentieth value, 2.
    setBytes(b + 38, {2, 8, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 2, 0, 15, 15, 15, 2, 0});
    std::memset(b + 60, 0, 6);
    putFloat(b + 68, 1.0f);
    putFloat(b + 72, 1.0f);
    resetPadArea(b + kDatmanOptPadBlocks, b + kDatmanOptPadWords);
    std::memset(b + 236, 0, 8);
    datmanIndexRecordReset(b + kDatmanOptIndexRecord);
    datmanPut16(b + 1788, 3658);
    b[1790] = 0;
    std::memset(b + 1791, 0, 256);
    b[2047] = 0;
    std::memcpy(b + kDatmanOptByteTable, kByteTable, sizeof kByteTable);
    statsReset(b + kDatmanOptStats);
    datmanTeamAiReset(b + kDatmanOptTeamAi);
    b[kDatmanOptTail] = 1;
    b[kDatmanOptTail + 1] = 1;
}

void datmanConditionReset(std::uint8_t* c)
{
    datmanPut32(c + 0, 2);
    setBytes(c + 4, {10, 3, 5, 1, 1});
    datmanPut32(c + 12, 0);
    datmanPut32(c + 16, 0);
    setBytes(c + 20, {2, 2, 0, 0, 1});
    c[28] = 0;
    datmanPut32(c + 32, 0);
    setBytes(c + kDatmanCondStadium, {4, 0, 0, 0, 0, 0, 100, 100});
    datmanPut16(c + 44, 0xFFFF);
    for (int pad = 0; pad < kDatmanOptionPads; ++pad)
        datmanPadBlockReset(c + kDatmanCondPadBlocks + pad * kDatmanPadBlockSize);
    // The eight words start at 190, but the rows below start at 196, halfway through the second
    // word. Each row therefore ends one word and begins the next: row 0 puts 0, 0 at 196 and 3, 0
    // at 198. Row 5 reaches byte 219, and the two single bytes after the loop complete the last
    // word, 218 to 221.
    setBytes(c + kDatmanCondPadWords, {3, 0, 0, 0, 3, 0});
    for (int row = 0; row < 6; ++row)
        setBytes(c + kDatmanCondPadWords + 6 + 4 * row, {0, 0, 3, 0});
    c[220] = 0;
    c[221] = 0;
    sysPadSideInit(c + kDatmanCondPadSide);
    setBytes(c + kDatmanCondOfficials, {0, 10, 20, 30, 0, 1, 120, 0, 0, 0, 0, 0, 0});
}

// Lighter than datmanConditionReset: from byte 36 on, it writes just the two settings and leaves
// the rest alone. In a newly created record the stadium byte is thus 0 until a reset makes it 4.
void datmanConditionConstruct(std::uint8_t* c)
{
    std::memset(c, 0, 36);
    c[kDatmanCondSettings + 1] = 1;
    c[kDatmanCondSettings + 2] = 120;
}

void datmanTeamWorkConstruct(datmanTeamWorkArea* area)
{
    std::memset(static_cast<void*>(area), 0, sizeof *area);
    // Has to follow the memset, which would wipe the 1 and 120 written here.
    datmanConditionConstruct(area->condition);
}

void datmanTeamWorkReset(datmanTeamWorkArea* area)
{
    for (datmanTeamWorkBlock& t : area->teams) {
        datmanInitSquad(t.squad);
        datmanSubstitutionsReset(t.substitutions);
        t.value = -1;
        std::memset(t.bytes, 0, sizeof t.bytes);
        t.flag = 0;
        for (std::uint32_t& w : t.words)
            w = 0x02020202;
    }
    setBytes(area->tail, {2, 8, 0, 0});
    datmanConditionReset(area->condition);
    area->last = 60;
}

void datmanOptionRecordConstruct(datmanOptionRecord* r)
{
    std::memset(r->header, 0, sizeof r->header);
    std::memset(r->block + kDatmanOptStats, 0, kStatsSize);
    // Zeroed before the block reset because datmanTeamAiReset skips bytes inside its entries.
    std::memset(r->block + kDatmanOptTeamAi, 0, kDatmanTeamAiSize);
    datmanOptionBlockReset(r->block);
    datmanConditionConstruct(r->condition);
    datmanTeamWorkConstruct(&r->teamWork);
}

void datmanSavedOptionConstruct(datmanSavedOptionRecord* r)
{
    std::memset(r->header, 0, sizeof r->header);
    std::memset(r->block + kDatmanOptStats, 0, kStatsSize);
    std::memset(r->block + kDatmanOptTeamAi, 0, kDatmanTeamAiSize);
    datmanOptionBlockReset(r->block);
}

void datmanOptionRecordReset(datmanOptionRecord* r)
{
    datmanOptionBlockReset(r->block);
    datmanConditionReset(r->condition);
    datmanTeamWorkReset(&r->teamWork);
}

datmanOptionRecord* datmanOptionCurrent() { return gCurrent; }
datmanSavedOptionRecord* datmanOptionSaved() { return gSaved; }
std::uint8_t* datmanOptionBlock() { return gCurrent ? gCurrent->block : nullptr; }
std::uint8_t* datmanConditionBlock() { return gCurrent ? gCurrent->condition : nullptr; }

datmanOptionRecord* datmanOptionCurrentCreate()
{
    auto* r = new (std::nothrow) datmanOptionRecord;
    if (!r)
        return nullptr;
    // Plain new leaves the record uninitialised, and the option block reset has gaps such as bytes
    // 10 and 11; zeroing here gives them a fixed value, which the copies then carry along.
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    datmanOptionRecordConstruct(r);
    if (!gCurrent)
        gCurrent = r;
    // The replay header's defaults (appearance records, the option
    // settings) are the database's: the replay data manager resets its
    // header through it from now on.
    datmanReplayInstallHeaderReset();
    return r;
}

void datmanOptionCurrentDestroy(datmanOptionRecord* r)
{
    // The pointer is dropped before the delete so that the accessors return null instead of a
    // freed record.
    if (r && r == gCurrent)
        gCurrent = nullptr;
    delete r;
}

datmanSavedOptionRecord* datmanOptionSavedCreate()
{
    auto* r = new (std::nothrow) datmanSavedOptionRecord;
    if (!r)
        return nullptr;
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    datmanSavedOptionConstruct(r);
    if (!gSaved)
        gSaved = r;
    return r;
}

void datmanOptionSavedDestroy(datmanSavedOptionRecord* r)
{
    if (r && r == gSaved)
        gSaved = nullptr;
    delete r;
}

std::uint32_t datmanOptionMainPadMask()
{
    if (!sysPadManagerExists())
        return 0;
    std::uint32_t mask = 0;
    for (int pad = 0; pad < kDatmanOptionPads; ++pad) {
        const sysPadController* p = sysPadManagerGetPad(pad);
        // Pads 0 and 2 of the main class give 1 | 4 = 5.
        if (p && (std::uint32_t(p->padId) & 0xF0u) == kSysPadClassMain)
            mask |= 1u << pad;
    }
    return mask;
}

std::uint8_t* datmanOptionPadBlock(std::uint8_t* block, int pad)
{
    if (!block || pad < 0 || pad >= kDatmanOptionPads)
        return nullptr;
    // Pad 3 starts at 76 + 3 * 36 = 184 and ends at 219, just before the pad words.
    return block + kDatmanOptPadBlocks + pad * kDatmanPadBlockSize;
}

std::uint8_t* datmanOptionPadWord(std::uint8_t* block, int pad)
{
    if (!block || pad < 0 || pad >= kDatmanOptionPads)
        return nullptr;
    return block + kDatmanOptPadWords + pad * 4;
}

void datmanOptionCopyPadBlock(std::uint8_t* destination, const std::uint8_t* source, int pad)
{
    // The accessor also checks the pad number, so the source offset below is used only for pads 0
    // to 3. Source and destination must be different blocks, as memcpy needs separate ranges.
    std::uint8_t* d = datmanOptionPadBlock(destination, pad);
    if (d && source)
        std::memcpy(d, source + kDatmanOptPadBlocks + pad * kDatmanPadBlockSize, kDatmanPadBlockSize);
}

void datmanOptionCopyPadWord(std::uint8_t* destination, const std::uint8_t* source, int pad)
{
    std::uint8_t* d = datmanOptionPadWord(destination, pad);
    if (d && source)
        std::memcpy(d, source + kDatmanOptPadWords + pad * 4, 4);
}

void datmanOptionCopySavedToCurrent(std::uint32_t mask)
{
    if (!gCurrent || !gSaved)
        return;
    std::memcpy(gCurrent->block, gSaved->block, kDatmanOptionBlockSize);
    for (int pad = 0; pad < kDatmanOptionPads; ++pad) {
        if (mask & (1u << pad))
            continue;
        // With mask 5, pads 1 and 3 go back to their defaults here; with mask 0 all four do.
        datmanPadBlockReset(datmanOptionPadBlock(gCurrent->block, pad));
        datmanPadWordReset(datmanOptionPadWord(gCurrent->block, pad));
    }
}

void datmanOptionCopySavedToCurrent() { datmanOptionCopySavedToCurrent(datmanOptionMainPadMask()); }

void datmanOptionCopyCurrentToSaved(std::uint32_t mask)
{
    if (!gCurrent || !gSaved)
        return;
    std::uint8_t keptBlocks[kDatmanOptionPads][kDatmanPadBlockSize];
    std::uint8_t keptWords[kDatmanOptionPads][4];
    for (int pad = 0; pad < kDatmanOptionPads; ++pad) {
        // The saved settings are set aside before the block copy overwrites them. The current
        // record may hold mere defaults for an absent pad, put there by
        // datmanOptionCopySavedToCurrent, and these would otherwise replace the stored settings.
        std::memcpy(keptBlocks[pad], datmanOptionPadBlock(gSaved->block, pad), kDatmanPadBlockSize);
        std::memcpy(keptWords[pad], datmanOptionPadWord(gSaved->block, pad), 4);
    }
    std::memcpy(gSaved->block, gCurrent->block, kDatmanOptionBlockSize);
    for (int pad = 0; pad < kDatmanOptionPads; ++pad) {
        if (mask & (1u << pad))
            continue;
        std::memcpy(datmanOptionPadBlock(gSaved->block, pad), keptBlocks[pad], kDatmanPadBlockSize);
        std::memcpy(datmanOptionPadWord(gSaved->block, pad), keptWords[pad], 4);
    }
}

void datmanOptionCopyCurrentToSaved() { datmanOptionCopyCurrentToSaved(datmanOptionMainPadMask()); }

bool datmanOptionLoadStats(const std::uint8_t* image, std::size_t size)
{
    if (!gCurrent || !image || size != std::size_t(kStatsSize))
        return false;
    // Changes the current block alone; the saved copy follows at the next
    // datmanOptionCopyCurrentToSaved.
    std::memcpy(gCurrent->block + kDatmanOptStats, image, kStatsSize);
    return true;
}
