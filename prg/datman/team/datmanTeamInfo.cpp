/*
 * Creates, resets, fills and copies the side records of the coming match, and rates a side from
 * its starters. Filling resets a record and then brings in the players, tactics and 16-byte record
 * of a database team; datmanMatchTeamSet adds the squad, team record and ratings afterwards. The
 * set-up installed with datmanTeamInfoSet is shared state: datmanSideRecordOf reads it, and the
 * team look-ups reach the sides that way.
 */
#include "prg/datman/team/datmanTeamInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanDefaultForm.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/uniform/datmanUniform.h"

namespace {

datmanTeamInfo* gInfo = nullptr;

// Ability bytes (record offsets) of the two scores of each team rating.
const int kRatingBytes[5][2] = {{74, 88}, {75, 76}, {95, 95}, {78, 79}, {96, 84}};

}  // namespace

datmanSideRecord* datmanSideRecordCreate()
{
    auto* side = new (std::nothrow) datmanSideRecord;
    if (!side)
        return nullptr;
    // The zero fill must precede the constructors, whose work it would erase. It also clears
    // shirtColour, which the reset does not touch.
    std::memset(side, 0, sizeof(*side));
    for (auto& p : side->players)
        datmanConstructPlayerEntry(&p);
    for (auto& u : side->uniforms)
        datmanUniformConstruct(u);
    datmanSideRecordReset(side);
    return side;
}

void datmanSideRecordReset(datmanSideRecord* side)
{
    side->givenTeamId = -1;
    side->sourceTeamId = -1;
    for (auto& p : side->players) {
        datmanResetPersonal(p.personal);
        datmanAbilityBlockReset(p.block);
        // Set after the personal reset, which works on the same bytes.
        p.personal[kDatmanPersEmpty] = 1;
    }
    datmanResetSquadBlock(side->squad);
    std::memset(side->tactics, 0, sizeof(side->tactics));
    std::memcpy(side->record16, kDatmanRecord16Default, kDatmanRecord16Size);
    side->kitChoice = 0;
    std::memset(side->ratings, 70, sizeof(side->ratings));
    for (auto& u : side->uniforms)
        datmanUniformReset(u);
    std::memset(side->teamRecord, 0, sizeof(side->teamRecord));
    side->teamValue = 0;
    for (auto& s : side->squads)
        datmanResetSquadBlock(s);
}

datmanTeamInfo* datmanTeamInfoCreate()
{
    auto* info = new (std::nothrow) datmanTeamInfo;
    if (!info)
        return nullptr;
    // Both pointers are null before the first creation, so that datmanTeamInfoDestroy can delete
    // them when side 0 fails and side 1 was never made.
    info->sides[0] = info->sides[1] = nullptr;
    for (auto& side : info->sides) {
        side = datmanSideRecordCreate();
        if (!side) {
            datmanTeamInfoDestroy(info);
            return nullptr;
        }
    }
    for (auto& s : info->squads)
        datmanResetSquadBlock(s);
    return info;
}

// Leaves the installed pointer alone: whoever destroys the installed set-up must also replace it
// through datmanTeamInfoSet.
void datmanTeamInfoDestroy(datmanTeamInfo* info)
{
    if (!info)
        return;
    for (auto& side : info->sides) {
        delete side;
        side = nullptr;
    }
    delete info;
}

void datmanTeamInfoReset(datmanTeamInfo* info)
{
    if (!info)
        return;
    for (auto* side : info->sides)
        if (side)
            datmanSideRecordReset(side);
    for (auto& s : info->squads)
        datmanResetSquadBlock(s);
}

datmanTeamInfo* datmanTeamInfoGet() { return gInfo; }
void datmanTeamInfoSet(datmanTeamInfo* info) { gInfo = info; }

datmanSideRecord* datmanSideRecordOf(int side)
{
    if (!gInfo || (side != 0 && side != 1))
        return nullptr;
    return gInfo->sides[side];
}

int datmanSideGivenTeamId(int side)
{
    const datmanSideRecord* s = datmanSideRecordOf(side);
    return s ? s->givenTeamId : -1;
}

void datmanFillSideRecord(int team, datmanSideRecord* side)
{
    const int id = team & 0xFFFF;
    // Returning before the reset is what keeps the team the record already holds.
    if (!side || id == kDatmanSide0Id || id == kDatmanSide1Id)
        return;
    datmanSideRecordReset(side);
    side->givenTeamId = std::int16_t(team);
    side->sourceTeamId = std::int16_t(team);
    // Other ids leave the player slots as the reset made them, while tactics and the 16-byte
    // record are still copied.
    if (team >= 0 && team < kDatmanTeamsFull)
        datmanFillPlayersOfSide(team, side);
    std::memcpy(side->tactics, datmanTeamTactics(team), kDatmanTacticsSize);
    std::memcpy(side->record16, datmanTeamRecord16(team), kDatmanRecord16Size);
}

// Each rating uses two ability bytes. For each byte the eleven starters' values are sorted and the
// best six averaged; the mean of both averages is scaled by 1.2 and clamped to 0 to 100. The squad
// block and players must already be filled in.
void datmanComputeTeamRatings(datmanSideRecord* side)
{
    const std::uint8_t* order = side->squad + kDatmanSquadOffset + kDatmanSquadOrder;
    for (int k = 0; k < 5; ++k) {
        int lists[2][11];
        for (int i = 0; i < 11; ++i) {
            // An order byte past the roster reads slot 0 instead, which keeps the index inside
            // players.
            const int slot = order[i] < kDatmanRosterSlots ? order[i] : 0;
            const std::uint8_t* block = side->players[slot].block;
            // The low seven bits count: 90 becomes 80, 50 becomes 0, and lower values turn
            // negative.
            for (int l = 0; l < 2; ++l)
                lists[l][i] = (block[kRatingBytes[k][l] - kDatmanAbilityOffset] & 0x7F) * 2 - 100;
        }
        int average[2];
        for (int l = 0; l < 2; ++l) {
            std::sort(lists[l], lists[l] + 11, [](int a, int b) { return a > b; });
            int sum = 0;
            for (int i = 0; i < 6; ++i)
                sum += lists[l][i];
            average[l] = sum / 6;
        }
        // The halving is an integer division: averages 71 and 72 give 71, times 1.2 is 85.2,
        // stored as 85.
        const int rating = int(float((average[0] + average[1]) / 2) * 1.2f);
        side->ratings[k] = std::uint8_t(std::clamp(rating, 0, 100));
    }
}

void datmanTeamRatings(int team, std::uint8_t* ratings)
{
    const int id = team & 0xFFFF;
    if (id == kDatmanSide0Id || id == kDatmanSide1Id) {
        const datmanSideRecord* side = datmanSideRecordOf(id - kDatmanSide0Id);
        if (side) {
            std::memcpy(ratings, side->ratings, 5);
            return;
        }
    } else if (team >= 0 && team < kDatmanTeamsFull) {
        std::unique_ptr<datmanSideRecord> temp(datmanSideRecordCreate());
        if (temp) {
            datmanFillSideRecord(team, temp.get());
            std::memcpy(ratings, temp->ratings, 5);
            return;
        }
    }
    // Reached by ids outside both ranges, by a reserved id without a side record, and when the
    // temporary record cannot be made.
    std::memset(ratings, 0, 5);
}

void datmanCopySideRecord(datmanSideRecord* d, const datmanSideRecord* s, const datmanPlayerEntry* const* players)
{
    if (!d || !s)
        return;
    d->givenTeamId = s->givenTeamId;
    d->sourceTeamId = s->sourceTeamId;
    for (int i = 0; i < kDatmanRosterSlots; ++i) {
        // A null entry in the list falls back to the source's own player for that slot.
        const datmanPlayerEntry* from = players && players[i] ? players[i] : &s->players[i];
        datmanCopyPlayerEntry(&d->players[i], from);
    }
    std::memcpy(d->squad, s->squad, kDatmanSquadBlockSize);
    std::memcpy(d->tactics, s->tactics, kDatmanTacticsSize);
    std::memcpy(d->record16, s->record16, kDatmanRecord16Size);
    d->kitChoice = s->kitChoice;
    std::memcpy(d->ratings, s->ratings, 5);
    std::memcpy(d->shirtColour, s->shirtColour, 3);
    for (int u = 0; u < 4; ++u)
        datmanUniformCopy(d->uniforms[u], s->uniforms[u]);
    std::memcpy(d->teamRecord, s->teamRecord, kDatmanTeamRecordSize);
    d->teamValue = s->teamValue;
}
