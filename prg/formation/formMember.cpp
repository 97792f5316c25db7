// The member data of a side's team sheet: line-up check, order, takers and
// captain, loading, the team's name and the settings record.
#include "prg/formation/formMember.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanLineupAuto.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace {

// The pending list's used entries: base + k for k below the count, all
// within the seven entries.
int pendingCount(const std::uint8_t* s)
{
    // A base at or past the end of the list counts as an empty list. Otherwise the count is cut so
    // that base plus count stays inside the seven entries: base 5 with count 4 gives 2, so
    // pendingEntry is asked for entries 5 and 6 and no further.
    const int base = s[kFsPendingBase];
    const int count = s[kFsPendingCount];
    if (base >= kFormPendingEntries)
        return 0;
    return std::min(count, kFormPendingEntries - base);
}

const std::uint8_t* pendingEntry(const std::uint8_t* s, int k)
{
    return s + kFsPending + 8 * (s[kFsPendingBase] + k);
}

// Members are numbered from the first squad slot; a squad of 10 or fewer
// reads as the whole squad and bench of 23.
constexpr int kDefaultSquadSize = 18;

}  // namespace

// ---- line-up and order ------------------------------------------------------

std::uint8_t formPendingPartner(const std::uint8_t* s, std::uint8_t m)
{
    // The first entry that names m with a valid member on its other side wins. An entry whose
    // other byte is out of range is passed over and the search goes on, so the result is m or a
    // member below kFormMembers.
    const int n = pendingCount(s);
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* e = pendingEntry(s, k);
        if (e[1] == m && e[0] < kFormMembers)
            return e[0];
        if (e[0] == m && e[1] < kFormMembers)
            return e[1];
    }
    return m;
}

// Looser than formPendingPartner: an entry counts as soon as one of its two bytes equals m,
// whatever the other byte holds.
bool formMemberPending(const std::uint8_t* s, std::uint8_t m)
{
    const int n = pendingCount(s);
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* e = pendingEntry(s, k);
        if (e[0] == m || e[1] == m)
            return true;
    }
    return false;
}

bool formSheetLineupValid(const std::uint8_t* s)
{
    int available = 0, eligible = 0;
    for (int slot = 0; slot < 11; ++slot) {
        // An empty starting place adds to neither count.
        std::uint8_t m = formOrderMember(s, slot);
        if (m == kFormNone)
            continue;
        m = formPendingPartner(s, m);
        if (formMemberByte(s, kFsAvailable, m) != 0)
            ++available;
        else if (formMemberByte(s, kFsEligible, m) != 0)
            ++eligible;
    }
    // Traced: 6 available and 1 eligible fail, because using the eligible starter would give 7.
    // With 5 available and 1 eligible the total is 6, seven is out of reach and the check passes.
    // A starter who is available is not counted again as eligible.
    return !(available < 7 && available + eligible >= 7);
}

bool formLineupValid(const formTeamWork* work)
{
    // The sheet is judged when there is no manager or the manager is not per-side.
    if (formDataManage* d = formDataManageCurrent(); d != nullptr && d->isPerSide())
        return true;
    return formSheetLineupValid(work->team);
}

void formOrderCompact(std::uint8_t* s, int from)
{
    // The members who are not withdrawn keep their order among themselves, since each gap takes
    // the nearest later one. With A and B withdrawn, the order A B C D becomes C B A D and then C
    // D A B. Only the order bytes move; the kFsSlot bytes are not touched here.
    for (int p = std::max(from, 0); p < kFormMembers - 1; ++p) {
        if (formMemberByte(s, kFsWithdrawn, formOrderMember(s, p)) == 0)
            continue;
        for (int q = p + 1; q < kFormMembers; ++q)
            if (formMemberByte(s, kFsWithdrawn, formOrderMember(s, q)) == 0) {
                std::swap(s[kFsOrder + p], s[kFsOrder + q]);
                break;
            }
    }
}

// ---- takers and captain -------------------------------------------------------

void formSheetSetTaker(std::uint8_t* s, std::uint8_t member, int slot)
{
    if (slot < 0 || slot >= 6)
        return;
    // The old taker has to be read before the slot is overwritten, because the two linked bytes
    // follow the change only if they still named him.
    const std::uint8_t old = s[kFsTakers + slot];
    s[kFsTakers + slot] = member;
    if (slot == s[kFsTakerLinkSlot] && old < kFormMembers && s[kFsTakerLinkA] == old) {
        s[kFsTakerLinkA] = member;
        if (member < kFormMembers)
            s[kFsTakerLinkSlot] = std::uint8_t(slot);
    }
    // Link B is tied to slot 2 alone, whereas link A is tied to whichever slot kFsTakerLinkSlot
    // names.
    if (slot == 2 && old < kFormMembers && s[kFsTakerLinkB] == old)
        s[kFsTakerLinkB] = member;
}

// Copies the sheet into a temporary datmanLineup, lets the database's choosers work on that, then
// writes the takers and the captain back. Nothing on the sheet changes before the choosers have
// run.
void formTakersRecompute(std::uint8_t* s, const std::uint8_t* const* blocks96, bool copyFlag)
{
    datmanLineup r{};
    for (int p = 0; p < kFormMembers; ++p)
        r.order[p] = formOrderMember(s, p);
    for (int m = 0; m < kFormMembers; ++m) {
        const bool withdrawn = s[kFsWithdrawn + m] != 0;
        bool mark = !withdrawn;
        // Without copyFlag each member who is not withdrawn may be considered. With it he must
        // also be available or have the slot byte 12.
        if (copyFlag)
            mark = !withdrawn && (s[kFsAvailable + m] != 0 || s[kFsSlot + m] == 12);
        r.available[m] = mark ? 1 : 0;
        r.present[m] = r.available[m];
        r.blocks[m] = blocks96 != nullptr ? blocks96[m] : nullptr;
    }
    // The stored takers and captain go in as the starting values, with out-of-range bytes turned
    // into the database's own "none".
    for (int k = 0; k < 6; ++k) {
        const std::uint8_t t = s[kFsTakers + k];
        r.takers[k] = t < kFormMembers ? t : kDatmanNone;
    }
    for (int slot = 0; slot < 11; ++slot)
        r.codes[slot] = std::uint8_t(formSlotCode(s, slot));
    const std::uint8_t captain = s[kFsCaptain];
    r.captain = captain < kFormMembers ? captain : kDatmanNone;
    // The choosers judge the starters by their ability blocks; without any
    // the takers and the captain stay as stored.
    bool anyBlock = false;
    for (int p = 0; p < 11; ++p)
        if (r.order[p] < kFormMembers && r.blocks[r.order[p]] != nullptr)
            anyBlock = true;
    if (!anyBlock)
        return;
    datmanTeamSetPieceTakers(&r);
    // The takers are written through formSheetSetTaker and not copied, so that the linked bytes
    // follow a changed taker.
    for (int k = 0; k < 6; ++k)
        formSheetSetTaker(s, r.takers[k], k);
    s[kFsCaptain] = datmanChooseCaptain(&r);
}

// Collects pointers to ability blocks without copying them, then recomputes. Members with player
// id 0 keep a null block.
void formTakersRecomputeSide(formTeamWork* work, bool copyFlag)
{
    const std::uint8_t* blocks[kFormMembers] = {};
    const datmanSideRecord* record = datmanSideRecordOf(work->side);
    for (int m = 0; m < kFormMembers; ++m) {
        const std::uint32_t id = formSheetU32(work->team, kFsPlayerId + 4 * m);
        if (id == 0)
            continue;
        // The side's record is used only while the same index still holds the same player. When
        // the ids differ, the block comes from the player's database record, where it starts at
        // byte 72.
        if (record != nullptr && datmanPersonalPlayerId(record->players[m].personal) == id)
            blocks[m] = record->players[m].block;
        else if (const std::uint8_t* rec = datmanPlayerRecord(id))
            blocks[m] = rec + 72;
    }
    formTakersRecompute(work->team, blocks, copyFlag);
}

// ---- loading ----------------------------------------------------------------

void formPendingClear(std::uint8_t* s)
{
    // The entries must be counted before kFsPendingCount is zeroed, or the loop would find nothing
    // to clear. The base is left as it is.
    const int n = pendingCount(s);
    for (int k = 0; k < n; ++k) {
        std::uint8_t* e = s + kFsPending + 8 * (s[kFsPendingBase] + k);
        e[0] = e[1] = e[2] = e[3] = kFormNone;
        e[4] = 0;
    }
    s[kFsPendingCount] = 0;
}

void formTeamSheetBuild(std::uint8_t* s, std::uint8_t* entries, const datmanSideRecord* record)
{
    std::memset(s, 0, kFormSheetSize);
    std::memset(entries, 0, kFormMembers * kFormMemberEntrySize);
    // After the zero fill an entry would read as a substitution between member 0 and himself, so
    // the member bytes of all seven entries are set to "none".
    for (int k = 0; k < kFormPendingEntries; ++k) {
        std::uint8_t* e = s + kFsPending + 8 * k;
        e[0] = e[1] = e[2] = e[3] = kFormNone;
    }
    s[kFsSubsLeft] = kFormNone;
    if (record == nullptr) {
        formSheetSetU16(s, kFsTeamId, 0xFFFF);
        datmanInitSquad(s + kFsSettings);
        return;
    }
    const int team = record->givenTeamId;
    formSheetSetU16(s, kFsTeamId, team < 0 ? 0xFFFF : std::uint16_t(team));
    formSheetSetU16(s, kFsRealTeamId, std::uint16_t(record->sourceTeamId));
    std::memcpy(s + kFsSettings, record->squad + kDatmanBlockName + 70, kFormSettingsSize);

    datmanLineupWork* lw = datmanLineupWorkCreate();
    if (lw != nullptr)
        datmanLineupLoadSide(lw, record, false, true);
    int count = 0;
    // count ends as the highest filled index plus one, not as the number of players: members 0 to
    // 17 and 20 filled give 21, with the gaps marked withdrawn.
    for (int m = 0; m < kFormMembers; ++m) {
        const std::uint8_t* personal = record->players[m].personal;
        const std::uint32_t id = datmanPersonalPlayerId(personal);
        const bool empty = personal[kDatmanPersEmpty] != 0 || id == 0;
        if (!empty)
            count = m + 1;
        formSheetSetU32(s, kFsPlayerId + 4 * m, empty ? 0 : id);
        s[kFsWithdrawn + m] = empty ? 1 : 0;
        s[kFsEligible + m] = empty ? 0 : 1;
        s[kFsShirt + m] = empty ? 0 : personal[kDatmanPersShirt];
        if (lw != nullptr) {
            s[kFsAvailable + m] = lw->available[m];
            s[kFsRestricted + m] = lw->limited[m];
            s[kFsConditionA + m] = lw->fatigue[m];
            s[kFsConditionB + m] = lw->fitness[m];
            // A member without a block keeps the zeroed entry from the start of the function.
            if (lw->blocks[m] != nullptr) {
                static_assert(sizeof(datmanAbilityBlock) <= kFormMemberEntrySize);
                std::memcpy(entries + kFormMemberEntrySize * m, lw->blocks[m], sizeof(datmanAbilityBlock));
            }
        } else {
            // Without the line-up work record, a filled place counts as available and the
            // condition bytes stay 0.
            s[kFsAvailable + m] = empty ? 0 : 1;
        }
    }
    // The value 255 is above 32 and so leads to the default. Squad sizes of 10 and 255 both become
    // 18, while 23 stays 23; the size stored is then cut to the member count, so 23 with 20
    // members gives 20.
    int size = lw != nullptr ? lw->squadSize : 255;
    if (size <= 10 || size > kFormMembers)
        size = kDefaultSquadSize;
    s[kFsMemberCount] = std::uint8_t(count);
    s[kFsSquadSize] = std::uint8_t(std::min(size, count));
    s[kFsLimitEleven] = lw != nullptr ? lw->limits[0] : kFormNone;
    s[kFsLimitSquad] = lw != nullptr ? lw->limits[1] : kFormNone;
    // The work record may go only now, after its squad size and limits have been read.
    datmanLineupWorkRelease(lw);
    // Inverts the order, so that kFsSlot gives the position of a member. If a member stood in the
    // order twice, the later position would remain.
    for (int p = 0; p < kFormMembers; ++p) {
        const std::uint8_t m = formOrderMember(s, p);
        if (m != kFormNone)
            s[kFsSlot + m] = std::uint8_t(p);
    }
    // The team's own formation: its default formation's layout.
    std::uint8_t own[kFormSetSize] = {};
    datmanTeamDefaultFormation(own, record->sourceTeamId);
    std::memcpy(s + kFsOwnFormation, own + 1, 53);
}

void formTeamBlockLoad(formTeamWork* work, const datmanSideRecord* record)
{
    work->freeEditing = 0;
    work->competitionFlag = 0;
    // The sheet has to be built first, since the recomputation reads its order, player ids and
    // availability.
    formTeamSheetBuild(work->team, work->memberTable, record);
    formTakersRecomputeSide(work, true);
}

void formTeamBlockCopy(formTeamWork* work, const std::uint8_t* record, bool noController)
{
    std::memcpy(work->team, record, kFormSheetSize);
    std::memcpy(work->memberTable, record + kFormSheetSize, kFormMembers * kFormMemberEntrySize);
    work->freeEditing = 0;
    work->competitionFlag = 0;
    if (noController)
        formPendingClear(work->team);
    formTakersRecomputeSide(work, true);
}

void formTeamNameBuild(formTeamWork* work)
{
    std::memset(work->teamName, 0, sizeof work->teamName);
    int team = formSheetU16(work->team, kFsTeamId);
    if (team == 0xFFFF)
        return;
    // Ids 298 and 299 are replaced by the real team id, and that id is also the one stored in the
    // name record.
    if (team == 298 || team == 299)
        team = formSheetU16(work->team, kFsRealTeamId);
    formSheetSetU16(reinterpret_cast<std::uint8_t*>(work->teamName), 0, std::uint16_t(team));
    const std::uint8_t* record = datmanTeamRecordAt(team);
    if (record == nullptr)
        return;
    // The label keeps 45 characters of the name.
    char* name = work->teamName + 2;
    // The text starts at byte 2 and takes at most 45 bytes, so it ends before byte 47, which the
    // memset left as the closing zero.
    for (int i = 0; i < 45 && record[i] != 0; ++i)
        name[i] = char(record[i]);
}

void formSettingsRecordFromBlock(const formTeamWork* work, std::uint8_t* record)
{
    std::memset(record, 0, kFormSettingsRecordSize);
    const std::uint16_t team = formSheetU16(work->team, kFsTeamId);
    // Unlike formTeamNameBuild, this keeps 298 or 299 as the stored id and uses the real team only
    // to look up the name. formStoredRecordName depends on that: for these two ids it reads the
    // name out of the record.
    formSheetSetU16(record, 0, team);
    int nameTeam = team;
    if (team == 298 || team == 299)
        nameTeam = formSheetU16(work->team, kFsRealTeamId);
    if (team != 0xFFFF)
        if (const std::uint8_t* t = datmanTeamRecordAt(nameTeam))
            for (int i = 0; i < 69 && t[i] != 0; ++i)
                record[2 + i] = t[i];
    std::memcpy(record + 72, work->team + kFsSettings, kFormSettingsSize);
}
