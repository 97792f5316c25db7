/*
 * Fills the player entries of a match side from the player database and derives the values that
 * depend on them. A fill resets an entry, copies the record's data and ability block into it, and
 * runs for the 32 slots before the squad block is copied and the ratings and pair values are
 * computed. Team ids of the two match sides read from the side records themselves, while other ids
 * go through the core's roster rows. Condition and stamina are set by separate calls, condition
 * first because stamina reads it.
 */
#include "prg/datman/player/datmanPlayer.h"

#include <cstring>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/player/datmanPlAIData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// The empty player's record, answered before the database exists.
std::uint8_t* emptyRecord()
{
    // One shared buffer, reset on each call, so anything a caller writes into it is lost at the
    // next one.
    static std::uint8_t record[kDatmanPlayerRecordSize];
    datmanPlayerRecordReset(record, 0);
    return record;
}

// Each row holds the percentages of conditions 0 to 4 for one condition class and sums to 100,
// which datmanConditionDraw relies on to end its loop.
const std::uint8_t kConditionTable[8][5] = {
    {13, 21, 1, 25, 40}, {12, 20, 10, 33, 25}, {11, 19, 30, 25, 15}, {10, 18, 45, 17, 10},
    {11, 19, 50, 13, 7}, {11, 20, 54, 10, 5},  {12, 21, 57, 7, 3},   {13, 22, 60, 4, 1},
};

bool isSide(int team) { return team == kDatmanSide0Id || team == kDatmanSide1Id; }

}  // namespace

std::uint8_t* datmanPlayerRecord(std::uint32_t id)
{
    datmanCore* core = datmanCoreGet();
    return core ? core->playerById(id) : emptyRecord();
}

std::uint8_t* datmanPlayerTable()
{
    datmanCore* core = datmanCoreGet();
    return core ? core->playerTable() : nullptr;
}

std::uint32_t datmanPlayerRecordId(const std::uint8_t* record) { return datmanLe32(record); }

std::uint32_t datmanRosterPlayerId(int team, int slot)
{
    if (slot < 0 || slot >= kDatmanRosterSlots)
        return 0;
    if (isSide(team)) {
        const datmanSideRecord* side = datmanSideRecordOf(team - kDatmanSide0Id);
        return side ? datmanPersonalPlayerId(side->players[slot].personal) : 0;
    }
    datmanCore* core = datmanCoreGet();
    int row = 0;
    const std::uint8_t* ids = core ? core->rosterRow(team, &row) : nullptr;
    return ids ? datmanLe32(ids + 4 * slot) : 0;
}

std::uint8_t datmanRosterShirtNumber(int team, int slot)
{
    if (slot < 0 || slot >= kDatmanRosterSlots)
        return 0;
    if (isSide(team)) {
        const datmanSideRecord* side = datmanSideRecordOf(team - kDatmanSide0Id);
        return side ? side->players[slot].personal[kDatmanPersShirt] : 0;
    }
    datmanCore* core = datmanCoreGet();
    int row = 0;
    // The lookup also sets the row that indexes the separate shirt table, so it must succeed
    // before that table is read.
    if (!core || !core->rosterRow(team, &row))
        return 0;
    return core->rosterShirts[row][slot];
}

bool datmanIsRosterOnlyTeam(int team) { return team >= 291 && team <= 294; }

void datmanAbilityBlockReset(std::uint8_t* block)
{
    datmanDefaultAbilityWords(block);
    datmanDefaultAppearance(block + kDatmanAbilityWords);
}

void datmanConstructPlayerEntry(datmanPlayerEntry* entry)
{
    std::memset(entry->personal, 0, kDatmanPersonalSize);
    datmanAbilityBlockReset(entry->block);
}

// Some bytes are left untouched, among them 228 to 243 and the upper 27 bits of the word at 224. A
// fresh entry therefore needs datmanConstructPlayerEntry first, which zeroes the whole personal
// part.
void datmanResetPersonal(std::uint8_t* p)
{
    std::memset(p, 0, 56);  // impairment record and further bytes
    p[kDatmanPersFlag] = 1;
    std::memset(p + 57, 0, 3);
    datmanPut32(p + kDatmanPersStamina, 100);
    std::memset(p + kDatmanPersData, 0, kDatmanPersonalDataSize);
    datmanPut16(p + kDatmanPersData + 62, 0xFFFF);  // record byte 66
    p[kDatmanPersData + 64] = 2;                   // record byte 68
    std::memset(p + kDatmanPersAi, 0, 24);
    p[kDatmanPersShirt] = 0;
    datmanPut16(p + kDatmanPersCode, 0);
    p[kDatmanPersEmpty] = 0;
    p[kDatmanPersCondition] = 2;
    datmanPut32(p + kDatmanPersMaxStamina, 100);
    std::memset(p + 164, 0, 3);
    datmanPut16(p + 168, 0);
    datmanPut32(p + kDatmanPersPlayerId, 0);
    // 70 is a placeholder for each pair value until datmanPairValuesOfSide overwrites it.
    std::memset(p + kDatmanPersPairs, 70, kDatmanRosterSlots);
    datmanPut32(p + kDatmanPersThirdStamina, 0);
    std::memset(p + 212, 0, 6);
    datmanPut16(p + 218, 0);
    datmanPut16(p + 220, 0);
    p[222] = 0;
    datmanPut32(p + kDatmanPersWord, datmanLe32(p + kDatmanPersWord) & ~0x1Fu);
}

void datmanCopyPlayerEntry(datmanPlayerEntry* d, const datmanPlayerEntry* s)
{
    // Copying an entry onto itself would hand memcpy overlapping ranges, which is undefined.
    if (d == s)
        return;
    std::memcpy(d->personal, s->personal, kDatmanPersonalSize);
    std::memcpy(d->block, s->block, kDatmanAbilityAppearanceSize);
}

void datmanStorePersonalData(datmanPlayerEntry* entry, const std::uint8_t* data)
{
    std::memcpy(entry->personal + kDatmanPersData, data, kDatmanPersonalDataSize);
}

void datmanPlayerAiValues(std::uint32_t id, datmanPlayerEntry* entry)
{
    const std::uint8_t* record = datmanPlAIRecord(id);
    // The six values follow a 4-byte field in the AI record. Offset 130 is not a multiple of four,
    // so these words should not be reached through a cast 32-bit pointer.
    for (int i = 0; i < 6; ++i)
        datmanPut32(entry->personal + kDatmanPersAi + 4 * i, record ? datmanLe32(record + 4 + 4 * i) : 0);
    datmanPut32(entry->personal + kDatmanPersPlayerId, id);
}

void datmanFillPlayerEntry(std::uint32_t id, datmanSideRecord* side, int slot, int team)
{
    datmanPlayerEntry* entry = datmanPlayerEntryOf(side, slot);
    if (!entry)
        return;
    // The reset comes first because it clears the player id, the data and the empty flag that the
    // steps below set.
    datmanResetPersonal(entry->personal);
    datmanAbilityBlockReset(entry->block);
    if (id == 0) {
        datmanPlayerAiValues(0, entry);
        // An empty slot keeps the reset defaults and is recognised by this flag, which the pair
        // values and the condition setter test.
        entry->personal[kDatmanPersEmpty] = 1;
        return;
    }
    const std::uint8_t* record = datmanPlayerRecord(id);
    datmanPlayerAiValues(id, entry);
    std::memcpy(entry->personal + kDatmanPersData, record + kDatmanPersonalDataOffset, kDatmanPersonalDataSize);
    entry->personal[kDatmanPersShirt] = datmanRosterShirtNumber(team, slot);
    // Only the low nine bits are the code; the rest of the 16-bit field is masked off so that
    // codes compare equal in datmanPairValuesOfSide.
    datmanPut16(entry->personal + kDatmanPersCode, datmanLe16(record + 164) & 0x1FF);
    std::memcpy(entry->block, record + kDatmanAbilityOffset, kDatmanAbilityAppearanceSize);
}

void datmanFillPlayersOfSide(int team, datmanSideRecord* side)
{
    if (!side)
        return;
    for (int i = 0; i < kDatmanRosterSlots; ++i)
        datmanFillPlayerEntry(datmanRosterPlayerId(team, i), side, i, team);
    const std::uint8_t* squad = nullptr;
    datmanCore* core = datmanCoreGet();
    if (isSide(team)) {
        const datmanSideRecord* source = datmanSideRecordOf(team - kDatmanSide0Id);
        squad = source ? source->squad : nullptr;
    } else if (core) {
        squad = core->squadBlock(team);
        // A team without a squad block of its own borrows that of the fallback team; if that is
        // missing too, the side keeps the squad it has.
        if (!squad)
            squad = core->squadBlock(kDatmanSettingsFallbackTeam);
    }
    // When a side is filled from itself both pointers are equal and there is nothing to copy.
    if (squad && squad != side->squad)
        std::memcpy(side->squad, squad, kDatmanSquadBlockSize);
    datmanComputeTeamRatings(side);
    // Needs the finished entries, since it reads their blocks, codes and empty flags.
    datmanPairValuesOfSide(side);
}

// Works out the full 32 by 32 table, with 0 for a player paired with himself or with an empty
// slot. The inputs are not changed on the way, so the order of the loops does not matter.
void datmanPairValuesOfSide(datmanSideRecord* side)
{
    for (int j = 0; j < kDatmanRosterSlots; ++j) {
        std::uint8_t* pj = side->players[j].personal;
        for (int k = 0; k < kDatmanRosterSlots; ++k) {
            const std::uint8_t* pk = side->players[k].personal;
            int value = 0;
            if (j != k && !pj[kDatmanPersEmpty] && !pk[kDatmanPersEmpty]) {
                const int a = side->players[j].block[95 - kDatmanAbilityOffset] & 0x7F;
                const int b = side->players[k].block[95 - kDatmanAbilityOffset] & 0x7F;
                // Stored values 80 and 91 average to 85 by integer division; with equal codes 85 *
                // 105 / 100 gives 89. A pair of 96s would reach 100 and is capped at 99.
                value = (a + b) / 2;
                if (datmanLe16(pj + kDatmanPersCode) == datmanLe16(pk + kDatmanPersCode))
                    value = value * 105 / 100;
                if (value > 99)
                    value = 99;
            }
            pj[kDatmanPersPairs + k] = std::uint8_t(value);
        }
    }
}

void datmanConditionDraw(datmanPlayerEntry* entry)
{
    const int r = int(sysRandomBelow(100));
    // Three bits give 0 to 7, so the class always has a row in the table.
    const int k = (datmanLe32(entry->block + 28) >> 8) & 7;
    int c = 100;
    int condition = 0;
    for (int i = 0; i < 5; ++i) {
        // The threshold falls from 100 by each percentage until it is no longer above the draw. In
        // row 0 it goes 87, 66, 65, 40, 0, so a draw of 90 gives condition 0, 70 gives 1 and 10
        // gives 4.
        c -= kConditionTable[k][i];
        if (c <= r)
            break;
        if (condition < 4)
            ++condition;
    }
    entry->personal[kDatmanPersCondition] = std::uint8_t(condition);
}

void datmanSetConditionOfSide(int sideIndex, int level)
{
    datmanSideRecord* side = datmanSideRecordOf(sideIndex);
    if (!side)
        return;
    // Level 3 stores condition 2, the same value a reset leaves. Negative levels are drawn like
    // level 0.
    if (level > 5)
        level = 3;
    for (auto& p : side->players) {
        if (p.personal[kDatmanPersEmpty])
            continue;
        if (level <= 0)
            datmanConditionDraw(&p);
        else
            p.personal[kDatmanPersCondition] = std::uint8_t(level - 1);
    }
}

void datmanSetStamina(std::uint8_t* p, int a, int b)
{
    // The two branches meet at 70, where 70 * 410 - 14000 is also 14700, so stamina has no jump
    // there.
    const std::int64_t t = a < 70 ? 14700 : std::int64_t(a) * (3 * a + 200) - 14000;
    const std::int64_t e = a <= 50 ? 0 : 2 * (a - 50);
    const std::int64_t c = p[kDatmanPersCondition];
    // Signed 32-bit arithmetic with its wrap-around, done without overflow.
    const std::uint32_t inner = std::uint32_t(200 * std::int64_t(a) + t + 120 * (e + 3 * (2 - c)));
    const std::uint32_t s = std::uint32_t(20 * std::int64_t(b)) * inner;
    datmanPut32(p + kDatmanPersStamina, s);
    datmanPut32(p + kDatmanPersMaxStamina, s);
    datmanPut32(p + kDatmanPersThirdStamina, s);
}

datmanPlayerEntry* datmanPlayerEntryOf(datmanSideRecord* side, int slot)
{
    if (!side || slot < 0 || slot >= kDatmanRosterSlots)
        return nullptr;
    return &side->players[slot];
}

datmanPlayerEntry* datmanPlayerEntryOfSide(int side, int slot)
{
    return datmanPlayerEntryOf(datmanSideRecordOf(side), slot);
}

std::uint32_t datmanPersonalPlayerId(const std::uint8_t* p) { return datmanLe32(p + kDatmanPersPlayerId); }
int datmanPersonalCondition(const std::uint8_t* p) { return p[kDatmanPersCondition]; }
std::int32_t datmanPersonalStamina(const std::uint8_t* p) { return std::int32_t(datmanLe32(p + kDatmanPersStamina)); }
std::uint8_t datmanPersonalPair(const std::uint8_t* p, int slot)
{
    return slot >= 0 && slot < kDatmanRosterSlots ? p[kDatmanPersPairs + slot] : 0;
}
std::int32_t datmanPersonalAi(const std::uint8_t* p, int index)
{
    return index >= 0 && index < 6 ? std::int32_t(datmanLe32(p + kDatmanPersAi + 4 * index)) : 0;
}
