#include "prg/gi/gmPauseSquad.h"

#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSetup.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "zq/zqUnbuilt.h"

namespace {

constexpr std::uint32_t kPersonal = game::SquadEntry::kPlayerRecord;
// The short name: record byte 50, 16 characters.
constexpr std::uint32_t kShortName = kPersonal + kDatmanPersData + 46;
constexpr std::size_t kShortNameSize = 16;

}  // namespace

std::uint8_t giPauseSquad::pendingIn(int i) const
{
    if (i < 0 || i >= pending())
        return 255;
    const std::uint8_t* e = datmanSubstitutionEntry(const_cast<std::uint8_t*>(subs), carriedOut() + i);
    return e != nullptr ? e[0] : 255;
}

std::uint8_t giPauseSquad::pendingOut(int i) const
{
    if (i < 0 || i >= pending())
        return 255;
    const std::uint8_t* e = datmanSubstitutionEntry(const_cast<std::uint8_t*>(subs), carriedOut() + i);
    return e != nullptr ? e[1] : 255;
}

int giPauseSquad::pendingPair(std::uint8_t a, std::uint8_t b) const
{
    for (int i = 0; i < pending(); ++i) {
        const std::uint8_t in = pendingIn(i), out = pendingOut(i);
        if ((in == a && out == b) || (in == b && out == a))
            return i;
    }
    return -1;
}

bool giPauseSquad::inPending(std::uint8_t member) const
{
    for (int i = 0; i < pending(); ++i)
        if (pendingIn(i) == member || pendingOut(i) == member)
            return true;
    return false;
}

bool giPauseSquad::inCarriedOut(std::uint8_t member) const
{
    for (int i = 0; i < carriedOut() && i < kDatmanSubstitutionEntries; ++i) {
        const std::uint8_t* e = datmanSubstitutionEntry(const_cast<std::uint8_t*>(subs), i);
        if (e != nullptr && (e[0] == member || e[1] == member))
            return true;
    }
    return false;
}

void giPauseKickingValues(const std::uint8_t* b, std::uint8_t out[6])
{
    out[0] = b[19] & 0x7F;
    out[1] = b[20] & 0x7F;
    out[2] = b[14] & 0x7F;
    out[3] = b[15] & 0x7F;
    out[4] = b[16] & 0x7F;
    const std::uint16_t w = std::uint16_t(b[16] | (b[17] << 8));
    out[5] = std::uint8_t((w >> 8) & 0x7F);
}

void giPauseSquadRead(const gameTeamSheet& sheet, giPauseSquad* out)
{
    if (out == nullptr)
        return;
    giPauseSquad& q = *out;
    q = giPauseSquad();
    q.side = sheet.side;
    q.subsAllowed = std::uint8_t(game::kGameSubsLimit);
    q.controlState = giPauseControlState(sheet);
    for (int m = 0; m < giPauseSquad::kMembers && m < kGameSquadSize; ++m) {
        const gameTeamSheetEntry& p = sheet.players[m];
        const game::SquadEntry* e = p.data;
        if (e == nullptr)
            continue;
        q.listed[m] = p.present;
        q.mayPlay[m] = p.available;
        q.number[m] = e->byte(kPersonal + kDatmanPersShirt);
        q.condition[m] = std::min<std::uint8_t>(e->byte(kPersonal + kDatmanPersCondition), 12);
        q.stamina[m] = std::uint8_t(std::clamp<std::int32_t>(std::int32_t(e->word(kPersonal + kDatmanPersStamina)), 0, 100));
        std::string name;
        for (std::size_t i = 0; i < kShortNameSize; ++i) {
            const std::uint8_t c = e->byte(std::uint32_t(kShortName + i));
            if (c == 0)
                break;
            name.push_back(char(c));
        }
        q.names[m] = name;
        const std::uint8_t* ability = e->workingAbility();
        giPauseKickingValues(ability, q.kicking[m]);
        q.strongerFoot[m] = ability[0] & 1;
    }
    // The squad runs from slot 0 while the slots name squad players.
    int size = 0;
    for (int s = 0; s < giPauseSquad::kSlots && s < kGameSquadSize; ++s) {
        q.slots[s] = sheet.setup.order[s];
        if (size == s && q.slots[s] < giPauseSquad::kMembers && sheet.players[q.slots[s]].data != nullptr)
            size = s + 1;
    }
    q.squadSize = std::uint8_t(std::max(size, int(giPauseSquad::kPitch)));
    if (game::Manager* m = game::Manager::current(); m != nullptr && sheet.side < 2 && m->teams[sheet.side] != nullptr)
        for (int p = 0; p < giPauseSquad::kPitch; ++p)
            q.roles[p] = game::gameTeamPositionRole(m->teams[sheet.side], std::uint32_t(p));
    // The substitution list in the database's form: carried-out entries
    // first, then the pending ones.
    datmanSubstitutionsReset(q.subs);
    const std::uint8_t done = std::min<std::uint8_t>(sheet.subsDone, 7);
    q.subs[0] = std::min<std::uint8_t>(sheet.subsPending, std::uint8_t(7 - done));
    q.subs[1] = done;
    for (int i = 0; i < 7; ++i)
        if (std::uint8_t* e = datmanSubstitutionEntry(q.subs, i)) {
            e[0] = sheet.subs[i].in;
            e[1] = sheet.subs[i].out;
        }
    std::memcpy(q.takers, sheet.setup.setPieceTakers, sizeof q.takers);
    q.mode = giPauseSetPieceMode(sheet);
    const int a = q.mode == 0 ? 0 : (q.mode == 1 ? 1 : std::min<int>(q.mode, 5));
    q.kickerA = q.takers[a];
    q.kickerB = q.takers[2];
}

void giPauseSquadWrite(const giPauseSquad& q, gameTeamSheet* sheet)
{
    if (sheet == nullptr)
        return;
    for (int s = 0; s < giPauseSquad::kSlots && s < kGameSquadSize; ++s) {
        sheet->setup.order[s] = q.slots[s];
        sheet->order[s] = q.slots[s];
    }
    sheet->setup.hasOrder = true;
    sheet->subsPending = q.pending();
    sheet->subsDone = q.carriedOut();
    for (int i = 0; i < 7; ++i)
        if (const std::uint8_t* e = datmanSubstitutionEntry(const_cast<std::uint8_t*>(q.subs), i)) {
            sheet->subs[i].in = e[0];
            sheet->subs[i].out = e[1];
        }
    std::memcpy(sheet->setup.setPieceTakers, q.takers, sizeof q.takers);
    std::memcpy(sheet->flags, q.takers, sizeof sheet->flags);
}

void giPauseCursorBlock(const gameTeamSheet& sheet, std::uint8_t out[kGiPauseCursorBlockSize])
{
    std::memset(out, 0, kGiPauseCursorBlockSize);
    for (int p = 0; p < kGameSquadSize; ++p) {
        const std::uint8_t m = sheet.setup.order[p];
        out[kDatmanSquadOrder + p] = m;
        const game::SquadEntry* e = m < kGameSquadSize ? sheet.players[m].data : nullptr;
        const std::uint32_t id = e != nullptr ? e->word(kPersonal + kDatmanPersPlayerId) : 0;
        for (int b = 0; b < 4; ++b)
            out[kDatmanSquadWords + 4 * p + b] = std::uint8_t(id >> (8 * b));
    }
    std::memcpy(out + kDatmanSquadTakers, sheet.setup.setPieceTakers, kDatmanTakerKinds);
    out[kDatmanSquadCaptain] = sheet.setup.captain;
    // The team settings hold the three formation records from byte 51.
    constexpr std::uint32_t kFormationsAt = 51, kRecord = 82;
    std::memcpy(out + kDatmanSquadFormations, sheet.settings + kFormationsAt, 3 * kRecord);
    // The first record shows the codes in play: slots 1-10 as the side's
    // working roles (slot 0 is the goalkeeper's).
    std::uint8_t* codes = out + kDatmanSquadFormations + kDatmanFormLayout + kDatmanLayoutCodes;
    for (int slot = 1; slot <= 10; ++slot)
        codes[slot] = sheet.settings[kGameTeamWorkingRolesAt + slot - 1];
}

float giPauseStaminaTime(std::int32_t t)
{
    if (t < 16)
        return float(t) * 6.0f / 100.0f;
    return float(t - 16) / 84.0f + 2.0f;
}

std::uint32_t giPauseConditionAnim(std::uint8_t c)
{
    if (c <= 4)
        return 5u + c;
    if (c == 10)
        return 13;
    if (c == 11)
        return 12;
    if (c == 12)
        return 11;
    return 0;
}

// Both bytes are the match's: its fill of the team sheets
// (game::gameTeamFillSheet) would write them, and neither the sheet
// (gameTeamSheet) nor the team manager holds them yet. The editor's team
// work record does not supply them either: its sheet has no control state,
// and its byte 1807 (the taker entry that kicker slot A follows, which is
// what the set-piece mode selects) is built from the same match sheet.
// Until the match records which set piece a side is about to take and its
// control state, a side is in the ordinary control state and its takers are
// shown in the first kicker mode (two slots).
std::uint8_t giPauseControlState(const gameTeamSheet&)
{
    KLV_UNBUILT();
    return 0;
}

std::uint8_t giPauseSetPieceMode(const gameTeamSheet&)
{
    KLV_UNBUILT();
    return 0;
}
