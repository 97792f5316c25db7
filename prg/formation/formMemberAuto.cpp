// The automatic choices on a side's team sheet (the automatic line-up and
// the extra key's partner choice), and the smaller sheet operations the
// formation states share. Players are rated with the database's position
// score (datmanLineupAuto.h), weighed by each member's condition.
#include <algorithm>
#include <cstring>
#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanLineupAuto.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/datman/tactics/datmanSubstitution.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formMember.h"

namespace {

bool flag(const std::uint8_t* s, int row, std::uint8_t m) { return formMemberByte(s, row, m) != 0; }

// True only with a per-side manager and side 1. The two public automatic choices ask this first
// and then leave the sheet alone.
bool inMatchOnSide1(const formTeamWork* w)
{
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr && d->isPerSide() && w->side == 1;
}

}  // namespace

bool formMemberBlock(const formTeamWork* w, std::uint8_t m, datmanAbilityBlock* out)
{
    // On false, out is left untouched, so a caller must test the result before reading the block.
    if (m >= kFormMembers || w->memberTable == nullptr || formSheetU32(w->team, kFsPlayerId + 4 * m) == 0)
        return false;
    static_assert(sizeof(datmanAbilityBlock) <= kFormMemberEntrySize);
    std::memcpy(out, w->memberTable + kFormMemberEntrySize * m, sizeof *out);
    return true;
}

int formConditionFactor(const std::uint8_t* s, std::uint8_t m)
{
    const int a = formMemberByte(s, kFsConditionA, m), b = formMemberByte(s, kFsConditionB, m);
    // Both divisions drop the remainder. With a = 30 and b = 80 the result is (100 - 10) x 80 /
    // 100 = 72, and a = 31 gives the same.
    return (100 - a / 3) * b / 100;
}

int formMemberRating(const formTeamWork* w, std::uint8_t m, int code)
{
    datmanAbilityBlock b;
    // A member without a block rates 0, which formSheetAutoPick treats as no candidate on the
    // bench but as the weakest possible starter.
    if (!formMemberBlock(w, m, &b))
        return 0;
    return datmanPositionScoreOfGroup(2, 2, &b, code, formConditionFactor(w->team, m));
}

// ---- the extra key's partner ------------------------------------------------------

bool formSheetAutoPick(formTeamWork* w, int slot)
{
    std::uint8_t* s = w->team;
    const int count = std::min<int>(s[kFsMemberCount], kFormMembers);
    int found = -1;
    if (slot >= 0 && slot <= 10) {
        const int code = formSlotCode(s, slot);
        // Since a rating must be above best, a substitute rated 0 is never picked, and among
        // equals the earliest bench position stays.
        int best = 0;
        for (int p = 11; p < count; ++p) {
            const std::uint8_t m = formOrderMember(s, p);
            // A substitute has to be unlocked, available and eligible before he is rated at the
            // starter's slot code.
            if (m == kFormNone || flag(s, kFsBenchLock, m) || !flag(s, kFsAvailable, m) || !flag(s, kFsEligible, m))
                continue;
            const int r = formMemberRating(w, m, code);
            if (r > best) {
                best = r;
                found = p;
            }
        }
    } else if (slot > 10 && slot < kFormMembers) {
        const std::uint8_t m = formOrderMember(s, slot);
        datmanAbilityBlock b;
        // For a selection on the bench the same tests fall on the chosen substitute himself. His
        // block is needed as well, because the loop below asks which position groups he can play.
        if (m == kFormNone || flag(s, kFsBenchLock, m) || !flag(s, kFsAvailable, m) || !flag(s, kFsEligible, m) ||
            !formMemberBlock(w, m, &b))
            return false;
        // Any starter rated below 2000 replaces this starting value; on equal ratings the lower
        // slot is kept.
        int lowest = 2000;
        for (int p = 0; p <= 10; ++p) {
            const std::uint8_t own = formOrderMember(s, p);
            const int code = formSlotCode(s, p);
            // A starter is passed over when he is not eligible or when the substitute cannot play
            // the position group of that slot.
            if (own == kFormNone || !flag(s, kFsEligible, own) || !datmanPlayerCanPlay(&b, datmanPositionGroup(code)))
                continue;
            const int r = formMemberRating(w, own, code);
            if (r < lowest) {
                lowest = r;
                found = p;
            }
        }
    }
    if (found < 0)
        return false;
    // The partner is only proposed here. formSheetSwap applies the match rules and its answer is
    // the result, so finding a partner does not by itself mean a change.
    return formSheetSwap(s, found, slot, formSwapRulesOf(w));
}

bool formMemberAutoPick(formTeamWork* w)
{
    if (inMatchOnSide1(w))
        return false;
    return formSheetAutoPick(w, w->firstSlot);
}

// ---- the automatic line-up ---------------------------------------------------------

datmanLineupWork* formLineupWorkFromSheet(formTeamWork* w, bool pendingAsMade)
{
    std::uint8_t* s = w->team;
    datmanLineupWork* lw = datmanLineupWorkCreate();
    if (lw == nullptr)
        return nullptr;
    // The record's release frees its block buffer.
    if (lw->buffer == nullptr)
        lw->buffer = new (std::nothrow) datmanAbilityBlock[kFormMembers];
    lw->condition = 1;
    lw->squadSize = s[kFsSquadSize];
    lw->limits[0] = s[kFsLimitEleven];
    lw->limits[1] = s[kFsLimitSquad];
    std::uint8_t order[kFormMembers];
    for (int p = 0; p < kFormMembers; ++p) {
        const std::uint8_t m = formOrderMember(s, p);
        order[p] = m == kFormNone ? 0 : m;
    }
    if (pendingAsMade) {
        // The substitutions are applied from a copied list to the local order, so building the
        // work record changes nothing on the sheet.
        std::uint8_t list[kDatmanSubstitutionBytes];
        std::memcpy(list, s + kFsPendingCount, sizeof list);
        datmanSubstitutionsApply(list, order);
    }
    std::memcpy(lw->order, order, kFormMembers);
    for (int m = 0; m < kFormMembers; ++m) {
        const bool withdrawn = flag(s, kFsWithdrawn, std::uint8_t(m));
        lw->available[m] = !withdrawn && flag(s, kFsAvailable, std::uint8_t(m)) ? 1 : 0;
        lw->notSelectable[m] = withdrawn ? 1 : 0;
        lw->limited[m] = s[kFsRestricted + m];
        lw->fitness[m] = std::uint8_t(std::clamp(int(s[kFsConditionB + m]), 0, 100));
        lw->fatigue[m] = s[kFsConditionA + m];
        // Without the buffer or without a block of his own, a member is marked not selectable and
        // his block pointer is not set here.
        if (lw->buffer != nullptr && formMemberBlock(w, std::uint8_t(m), &lw->buffer[m]))
            lw->blocks[m] = &lw->buffer[m];
        else
            lw->notSelectable[m] = 1;
    }
    for (int slot = 0; slot < 11; ++slot)
        lw->codes[slot] = std::uint8_t(formSlotCode(s, slot));
    std::memcpy(lw->spots, formSetRecord(s, formCurrentSet(s)) + 1, 20);
    return lw;
}

bool formSheetAutoLineup(formTeamWork* w)
{
    std::uint8_t* s = w->team;
    // The pending substitutions count as made.
    datmanLineupWork* lw = formLineupWorkFromSheet(w, true);
    if (lw == nullptr)
        return false;
    const bool done = datmanLineupFill(lw);
    // The sheet is written only when the fill succeeded; on failure it stays as it was and false
    // is returned. The slot bytes are rebuilt from the new order before the takers are chosen
    // again.
    if (done) {
        std::memcpy(s + kFsOrder, lw->order, kFormMembers);
        for (int p = 0; p < kFormMembers; ++p)
            if (const std::uint8_t m = formOrderMember(s, p); m != kFormNone)
                s[kFsSlot + m] = std::uint8_t(p);
        formTakersRecomputeSide(w, false);
    }
    // Released on both outcomes, and only after the order has been copied out of it.
    datmanLineupWorkRelease(lw);
    return done;
}

bool formMemberAutoLineup(formTeamWork* w)
{
    if (inMatchOnSide1(w))
        return false;
    std::uint8_t* s = w->team;
    // Second press: the saved order, takers and captain go back and the toggle is cleared. The
    // takers pass through formSheetSetTaker so that the linked bytes follow.
    if (w->proposal != 0) {
        std::memcpy(s + kFsOrder, w->savedOrder, kFormMembers);
        for (int k = 0; k < 6; ++k)
            formSheetSetTaker(s, w->savedTakers[k], k);
        s[kFsCaptain] = w->savedCaptain;
        w->proposal = 0;
        return true;
    }
    // The state must be saved before the automatic line-up overwrites it. The toggle is set
    // whatever formSheetAutoLineup returns; if the fill failed, the next press puts back the same
    // values.
    std::memcpy(w->savedOrder, s + kFsOrder, kFormMembers);
    std::memcpy(w->savedTakers, s + kFsTakers, 6);
    w->savedCaptain = s[kFsCaptain];
    w->proposal = 1;
    formSheetAutoLineup(w);
    return true;
}

// ---- small operations -------------------------------------------------------------

void formFormationRoleFlags(std::uint8_t* s)
{
    std::uint8_t* set = formSetRecord(s, formCurrentSet(s));
    // Slot 0 is not touched. A slot of group 2 with mark type 2 keeps its type and target. Any
    // other slot loses its target and gets type 1 outside group 2 or type 0 inside it: type 3 in
    // group 2 becomes 0.
    for (int slot = 1; slot <= 10; ++slot) {
        const int group = datmanPositionGroup(formSlotCode(s, slot));
        std::uint8_t* first = set + kFormSetMarkType + slot;
        if (group == 2 && *first == 2)
            continue;
        *first = group != 2 ? 1 : 0;
        set[kFormSetMarkTarget + slot] = 0xFF;
    }
}

void formFormationCheck(std::uint8_t* s)
{
    std::uint8_t* set = formSetRecord(s, formCurrentSet(s));
    // The check receives pointers into the sheet's current set, to its codes and to the spots from
    // byte 1, not to copies.
    datmanFormationCheck(set + kFormSetCodes, set + 1);
}

void formStartersClearMarks(std::uint8_t* s)
{
    // Only the marks of starting positions held by withdrawn members are zeroed; the others stay.
    for (int p = 0; p < 11; ++p)
        if (flag(s, kFsWithdrawn, formOrderMember(s, p)))
            s[kFsPositionMarks + p] = 0;
}

void formOrderFixFirstSub(std::uint8_t* s, std::uint8_t* otherOrder)
{
    if (flag(s, kFsWithdrawn, formOrderMember(s, 11)))
        for (int p = 12; p < kFormMembers; ++p)
            if (!flag(s, kFsWithdrawn, formOrderMember(s, p))) {
                std::swap(s[kFsOrder + 11], s[kFsOrder + p]);
                break;
            }
    // Compaction runs before the copy, so the other order receives the final arrangement.
    formOrderCompact(s, 11);
    if (otherOrder != nullptr)
        datmanSwapHalves(s + kFsOrder, otherOrder);
}

const char* formStoredRecordName(const std::uint8_t* record500, char* out, std::size_t size)
{
    // With size 0 there is no room even for the closing zero, so out is not written.
    if (size == 0)
        return out;
    out[0] = 0;
    const int team = record500[0] | (record500[1] << 8);
    // For 298 and 299 the name stored in the record is used; other ids take the current name from
    // the database. An id without a team record gives an empty string.
    const std::uint8_t* name = (team == 298 || team == 299) ? record500 + 2 : datmanTeamRecordAt(team);
    if (name == nullptr || team == 0xFFFF)
        return out;
    std::size_t i = 0;
    // Leaves one byte for the closing zero: a size of 10 allows at most 9 characters.
    for (; i + 1 < size && i < 69 && name[i] != 0; ++i)
        out[i] = char(name[i]);
    out[i] = 0;
    return out;
}

int formTakerCategorySlots(int category) { return category == 4 ? 10 : 5; }
bool formKindEditsSetup(std::uint16_t kind) { return kind != 1 && kind != 2; }
