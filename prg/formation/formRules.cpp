// Member change rules: swaps, substitutions, the pending queue, and the
// member change screen (state 1).
#include <algorithm>
#include <cstring>

#include "prg/formation/formFlow.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"

namespace {

// The index counts from the start of the list, not from the pending base; callers add the base
// themselves. Byte 0 of an entry is the member coming in and byte 1 the one going off.
std::uint8_t* entryAt(std::uint8_t* s, int index) { return s + kFsPending + 8 * index; }

// Entries still waiting to be carried out. The result is cut so that base plus result never runs
// past the list, even when the stored count is too large.
int pendingUsed(const std::uint8_t* s)
{
    const int base = s[kFsPendingBase];
    if (base >= kFormPendingEntries)
        return 0;
    return std::min<int>(s[kFsPendingCount], kFormPendingEntries - base);
}

bool flag(const std::uint8_t* s, int row, std::uint8_t m) { return formMemberByte(s, row, m) != 0; }

// Restricted members in order positions [0, end) other than `except`.
int restrictedIn(const std::uint8_t* s, int end, int except)
{
    // Callers pass the position being vacated as the exception and add 1 for the member coming in,
    // which gives the count as it would be after the swap.
    int n = 0;
    for (int p = 0; p < end && p < kFormMembers; ++p)
        if (p != except && flag(s, kFsRestricted, formOrderMember(s, p)))
            ++n;
    return n;
}


}  // namespace

// Collects the situation once so that the sheet functions below depend only on their arguments.
// Without a current manager, only freeEditing is set and the other rules keep their defaults.
formSwapRules formSwapRulesOf(const formTeamWork* work)
{
    formSwapRules r;
    if (const formDataManage* d = formDataManageCurrent()) {
        r.inMatch = d->isPerSide();
        const int m = d->mode & 0x0F;
        r.recordOnly = m == 1 || m == 2;
    }
    r.freeEditing = work->freeEditing != 0;
    return r;
}

// Order (position to member) and slot (member to position) are inverse tables and must change
// together. The members are read after the swap, so mx is already the one now standing at x; an
// empty position has no slot entry to update.
void formSheetSwapSlots(std::uint8_t* s, int x, int y)
{
    if (x < 0 || y < 0 || x >= kFormMembers || y >= kFormMembers)
        return;
    std::swap(s[kFsOrder + x], s[kFsOrder + y]);
    const std::uint8_t mx = formOrderMember(s, x), my = formOrderMember(s, y);
    if (mx != kFormNone)
        s[kFsSlot + mx] = std::uint8_t(x);
    if (my != kFormNone)
        s[kFsSlot + my] = std::uint8_t(y);
}

// k counts from the pending base, so entries below the base cannot be removed. Later entries move
// up by one to leave no gap, and the last one is cleared because the shift would otherwise leave
// it doubled.
void formSheetRemovePending(std::uint8_t* s, int k)
{
    const int at = s[kFsPendingBase] + k;
    if (k < 0 || at >= kFormPendingMax)
        return;
    for (int i = at; i < kFormPendingEntries - 1; ++i)
        std::memcpy(entryAt(s, i), entryAt(s, i + 1), 8);
    std::uint8_t* spare = entryAt(s, kFormPendingEntries - 1);
    spare[0] = spare[1] = spare[2] = spare[3] = kFormNone;
    spare[4] = 0;
    if (s[kFsPendingCount] > 0)
        --s[kFsPendingCount];
}

// Answers true only when the sheet was changed. Depending on the positions and rules, that change
// is an exchange of two positions, the withdrawal of a pending substitution or the recording of a
// new one. The checks come before the first write, so a refusal leaves the sheet as it was.
bool formSheetSwap(std::uint8_t* s, int a, int b, const formSwapRules& rules)
{
    if (a == b || a < 0 || b < 0 || a >= kFormMembers || b >= kFormMembers)
        return false;
    const std::uint8_t ma = formOrderMember(s, a), mb = formOrderMember(s, b);
    if (ma == kFormNone || mb == kFormNone)
        return false;
    if (rules.inMatch) {
        // Position 11 is checked in both directions, since either argument may name it; the member
        // tested is the one who would move into it.
        if ((a == 11 && flag(s, kFsBenchLock, mb)) || (b == 11 && flag(s, kFsBenchLock, ma)))
            return false;
    }
    // From here on lo is the lower position and hi the higher one, so the order of the two picks
    // no longer matters.
    const int lo = std::min(a, b), hi = std::max(a, b);
    const std::uint8_t mlo = formOrderMember(s, lo), mhi = formOrderMember(s, hi);
    const bool matchRules = !rules.freeEditing;
    const int size = std::min<int>(s[kFsSquadSize], kFormMembers);
    if (hi >= size && lo < size) {
        // A member from outside the match squad comes in.
        if (matchRules && !flag(s, kFsAvailable, mhi))
            return false;
        // With a limit of 3 and three restricted members in the squad, a fourth may come in only
        // for one of them: 1 + 2 = 3 passes, while replacing an unrestricted member gives 1 + 3 =
        // 4 and is refused.
        if (flag(s, kFsRestricted, mhi) && 1 + restrictedIn(s, size, lo) > s[kFsLimitSquad])
            return false;
    }
    // Both positions lie in the eleven or both outside it, so no substitution is involved.
    if ((hi <= 10) || (lo >= 11)) {
        if (lo == 0 && matchRules && !flag(s, kFsAvailable, mhi)) {
            bool goingOff = false;
            const int n = pendingUsed(s);
            // An unavailable member may still move to position 0 if a pending substitution already
            // takes him off.
            for (int k = 0; k < n; ++k)
                if (entryAt(s, s[kFsPendingBase] + k)[1] == mhi)
                    goingOff = true;
            if (!goingOff)
                return false;
        }
        formSheetSwapSlots(s, lo, hi);
        return true;
    }
    // A substitution: lo in the eleven, hi outside it.
    const int n = pendingUsed(s);
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* e = entryAt(s, s[kFsPendingBase] + k);
        // Choosing the same pair again withdraws its entry. A match on one side only is refused,
        // because the incoming or outgoing member is already promised to another substitution.
        const int matches = (e[0] == mhi ? 1 : 0) + (e[1] == mlo ? 1 : 0);
        if (matches == 2) {
            // Withdrawing the entry would leave the present member in position 0, so it is refused
            // when he is not available.
            if (lo == 0 && !flag(s, kFsAvailable, formOrderMember(s, 0)))
                return false;
            formSheetRemovePending(s, k);
            return true;
        }
        if (matches == 1)
            return false;
    }
    if (flag(s, kFsRestricted, mhi) && 1 + restrictedIn(s, 11, lo) > s[kFsLimitEleven])
        return false;
    // The pending entries alone are held against the substitutions left.
    if (s[kFsPendingCount] >= s[kFsSubsLeft])
        return false;
    if (matchRules && (!flag(s, kFsEligible, mlo) || !flag(s, kFsEligible, mhi) || !flag(s, kFsAvailable, mhi)))
        return false;
    // In this mode the order table stays untouched; the exchange exists only as a pending entry.
    if (rules.recordOnly) {
        // Six substitutions at most over the whole match, those already
        // carried out included: the list has no room for a seventh.
        const int at = s[kFsPendingBase] + s[kFsPendingCount];
        if (at >= kFormPendingMax)
            return false;
        std::uint8_t* e = entryAt(s, at);
        e[0] = mhi;
        e[1] = mlo;
        e[2] = e[3] = kFormNone;
        e[4] = 0;
        ++s[kFsPendingCount];
        return true;
    }
    // The incoming member inherits the set-piece roles and the captaincy of the one he replaces,
    // so none of them points at a member outside the eleven.
    for (int r = 0; r < 6; ++r)
        if (s[kFsTakers + r] == mlo)
            formSheetSetTaker(s, mhi, r);
    if (s[kFsCaptain] == mlo)
        s[kFsCaptain] = mhi;
    formSheetSwapSlots(s, lo, hi);
    return true;
}

// Withdraws the first pending substitution that names the member in this position, whether he is
// coming in or going off.
bool formSheetCancelMember(std::uint8_t* s, int slot, const formSwapRules& rules)
{
    if (rules.inMatch)
        return false;
    const std::uint8_t m = formOrderMember(s, slot);
    if (m == kFormNone)
        return false;
    const int n = pendingUsed(s);
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* e = entryAt(s, s[kFsPendingBase] + k);
        if (e[0] == m || e[1] == m) {
            formSheetRemovePending(s, k);
            return true;
        }
    }
    return false;
}

// ---- state 1 ----------------------------------------------------------------

namespace {

void endSelect(formTeamWork* work)
{
    work->firstSlot = kFormNone;
    formScreenMarkSlot(work->screen, 0xFF);
}

}  // namespace

// Works in two steps: step 0 picks the first position, step 1 the second and tries the exchange.
// Entering and leaving both clear the first pick, so no mark outlives the state.
std::int32_t formStateMemberChange(formTeamWork* work, std::int32_t phase)
{
    const formDataManage* d = formDataManageCurrent();
    const int m = d != nullptr ? (d->mode & 0x0F) : 0;
    if (phase == kFormEnter) {
        formScreenHelp(work, 4, false);
        formScreenSetMode(work->screen, 1);
        formSetGuideCode(work, (m == 1 || m == 2) ? 2 : 1);
        formFieldHelpKind(work, 2);
        endSelect(work);
        return 0;
    }
    if (phase == kFormLeave) {
        formSetGuideCode(work, 0);
        endSelect(work);
        return 0;
    }
    if (work->step == 0) {
        // With selection 0 an unpickable row is accepted as the first pick; step 1 passes 1 and
        // has such rows refused. An unavailable member can thus be chosen to be moved away.
        switch (formScreenInput(work->screen, work->keys, 0)) {
        case 1: return kFormBack;
        case 2: {
            formSound(work, 0);
            const std::int32_t at = formScreenCursorSlot(work->screen);
            work->firstSlot = std::uint8_t(at);
            // formScreenMarkSlot adds the list's top again, so it is subtracted here: with top 4
            // and the cursor on position 7, 3 is passed and 7 is stored.
            formScreenMarkSlot(work->screen, at - (work->screen != nullptr ? work->screen->top : 0));
            work->step = 1;
            return 0;
        }
        case 7:
            if (formMemberAutoLineup(work)) {
                formSound(work, 0);
                formScreenRefreshFull(work);
            }
            return 0;
        default: return 0;
        }
    }
    switch (formScreenInput(work->screen, work->keys, 1)) {
    // Cancel in step 1 only drops the first pick; it takes another cancel in step 0 to leave the
    // state.
    case 1:
        endSelect(work);
        work->step = 0;
        return 0;
    case 2: {
        const std::int32_t at = formScreenCursorSlot(work->screen);
        const formSwapRules rules = formSwapRulesOf(work);
        bool done = formSheetSwap(work->team, at, work->firstSlot, rules);
        // formSheetSwap refuses two equal positions, so picking the same one twice ends up here
        // and withdraws that member's pending substitution.
        if (!done && at == work->firstSlot)
            done = formSheetCancelMember(work->team, work->firstSlot, rules);
        // After a refusal the step and the first pick stay, so another second position can be
        // tried at once.
        if (!done) {
            formSound(work, 4);
            return 0;
        }
        formScreenRefreshFull(work);
        work->proposal = 0;
        formSound(work, 0);
        endSelect(work);
        work->step = 0;
        return 0;
    }
    case 7:
        if (formMemberAutoPick(work)) {
            formSound(work, 0);
            formScreenRefreshFull(work);
            work->proposal = 0;
            endSelect(work);
            work->step = 0;
        } else {
            formSound(work, 4);
        }
        return 0;
    default: return 0;
    }
}
