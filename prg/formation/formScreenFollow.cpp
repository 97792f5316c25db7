// What a side's formation screen does to the other side: in a match both
// sheets are the one team seen from either end, so a change on one shows on
// the other; markings of the other side follow this side's line-up; and the
// side's parameter window.
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formManMark.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formPlayerParam.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formStoredSettings.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

// Carries a change on one side's sheet over to the other side and keeps the windows that show
// members in step. The callers work on a side's formTeamWork and reach the opposing one through
// its `other` pointer. The mirror and follow functions first change the other sheet, then redraw
// that side from it, then run formScreenOtherFollow, which goes on from there to that side's own
// `other`. The remaining functions fill or clear the parameter window and the small field for one
// side. Windows are looked up on each call and skipped when absent.
bool inMatch()
{
    const formDataManage* d = formDataManageCurrent();
    return d != nullptr && d->isPerSide();
}

// The stored pointer counts only while the current manager's actor group still contains it; the
// check comes before the cast, and callers treat null as no field to draw.
formSmallFieldWindow* fieldOf(formTeamWork* w)
{
    formDataManage* d = formDataManageCurrent();
    if (w->fieldView == nullptr || d == nullptr || !sysActorGroupContains(d, w->fieldView))
        return nullptr;
    return static_cast<formSmallFieldWindow*>(w->fieldView);
}

// Null for a member number of kFormMembers or more, so an empty position's number never indexes
// past the table. The windows take that null as nobody to show.
const std::uint8_t* entryOf(const formTeamWork* w, std::uint8_t m)
{
    return w->memberTable != nullptr && m < kFormMembers ? w->memberTable + kFormMemberEntrySize * m : nullptr;
}

// The opponent each side's small field draws: kept here, since the field
// keeps the pointer.
formFieldSource gOpponent[2];

// The other side's display copy, small field and the zones of its cursor
// member, after its sheet changed.
void refreshOther(formTeamWork* o)
{
    // The display copy is renewed first, then the field, then the zones, since the cursor's member
    // is looked up in the changed order.
    formScreenRefresh(o);
    formFieldLoad(o);
    if (formSmallFieldWindow* f = fieldOf(o))
        f->showPositions(entryOf(o, formOrderMember(o->team, formScreenCursorSlot(o->screen))));
}

// Takers only: the other side's captain is its own choice.
void otherTakers(formTeamWork* o)
{
    // Read before the recompute and put back after it, so whatever that call does to the captain
    // byte does not last.
    const std::uint8_t captain = o->team[kFsCaptain];
    formTakersRecomputeSide(o, true);
    o->team[kFsCaptain] = captain;
}

}  // namespace

// Inside a match, or with no stored choice made, the other side sees the live sheet. Otherwise it
// sees the preview, falling back to the live sheet when there is none.
const std::uint8_t* formScreenOpponentSheet(const formTeamWork* w)
{
    if (inMatch() || w->storedChoice == 0)
        return w->team;
    const std::uint8_t* preview = formStoredPreviewSheet(w);
    return preview != nullptr ? preview : w->team;
}

void formScreenOtherFollow(formTeamWork* w)
{
    formTeamWork* o = w->other;
    if (o == nullptr)
        return;
    std::uint8_t* set = formSetRecord(o->team, formCurrentSet(o->team));
    bool removed = false;
    for (int slot = 0; slot < 11; ++slot) {
        // Types 0 and 1 name no target to check, so they are left as they are.
        if (set[kFormSetMarkType + slot] < 2)
            continue;
        const std::uint8_t target = set[kFormSetMarkTarget + slot];
        // A target off this side's eleven, or one who has left the pitch,
        // can no longer be marked.
        if (target > 10 || formMemberByte(w->team, kFsWithdrawn, formOrderMember(w->team, target)) != 0) {
            // Type and target are reset together. With target 11 or more the first test already
            // decides, so the order lookup is made just for 0 to 10.
            set[kFormSetMarkType + slot] = 1;
            set[kFormSetMarkTarget + slot] = 0xFF;
            removed = true;
        }
    }
    // Redrawn once after the loop, however many markings were dropped.
    if (removed) {
        formScreenRefresh(o);
        formFieldLoad(o);
    }
    // From here on it runs even when no marking was dropped, because the sheet shown as the
    // opponent may still have changed.
    const std::uint8_t* sheet = formScreenOpponentSheet(w);
    if (o->screen != nullptr) {
        o->screen->opponentSheet = sheet;
        // Display mode 4 is the one redrawn here; in other modes the list waits for its next sync.
        if (o->screen->list != nullptr && o->screen->list->displayMode == 4)
            formScreenSyncList(o->screen);
        if (o->screen->selectionKind == 3)
            formScreenShowSelection(o->screen, o->screen->selectionShown != 0);
    }
    // Cleared before filling so nothing from the previous opponent remains. The index is masked to
    // 0 or 1 to stay inside the two entries.
    formFieldSource& source = gOpponent[o->side & 1];
    source = formFieldSource();
    source.sheet = sheet;
    source.size = kFormSheetSize;
    for (int m = 0; m < kFormMembers; ++m)
        source.lock[m] = sheet[kFsBenchLock + m];
    if (formSmallFieldWindow* f = fieldOf(o))
        f->setOpponent(&source);
    // The marking window loads from this side's display copy, which belongs to the live sheet, so
    // it is skipped while a preview stands in as the opponent.
    if (o->manMark != nullptr && w->screen != nullptr && sheet == w->team)
        formManMark::load(o->manMark, &w->screen->display, o->freeEditing);
    o->frameFlag = 1;
}

void formScreenShowCursorMember(formTeamWork* w)
{
    formParam* p = formSideParamWindow(w, false);
    if (p == nullptr)
        return;
    // The cursor gives a line-up position, which the order turns into a member number; withdrawal
    // and table entry are both looked up by member.
    const std::uint8_t m = formOrderMember(w->team, formScreenCursorSlot(w->screen));
    const bool withdrawn = formMemberByte(w->team, kFsWithdrawn, m) != 0;
    p->setPlayer(0, withdrawn ? nullptr : entryOf(w, m), nullptr);
}

void formScreenMatchMirror(formTeamWork* w)
{
    formTeamWork* o = w->other;
    if (!inMatch() || o == nullptr)
        return;
    // The order has to be in place before the steps below, as each of them reads it or something
    // derived from it.
    datmanSwapHalves(w->team + kFsOrder, o->team + kFsOrder);
    // Rebuilds the member-to-position table as the inverse of the new order: if position 3 holds
    // member 7, slot entry 7 becomes 3. Empty positions are skipped because kFormNone is not a
    // member index.
    for (int p = 0; p < kFormMembers; ++p)
        if (const std::uint8_t m = formOrderMember(o->team, p); m != kFormNone)
            o->team[kFsSlot + m] = std::uint8_t(p);
    formStartersClearMarks(o->team);
    otherTakers(o);
    refreshOther(o);
    formScreenOtherFollow(o);
    formScreenShowCursorMember(o);
}

// Does nothing for side 1, so the automatic line-up passes from side 0 across and not back. Unlike
// the mirror, it leaves the takers to the line-up call.
void formScreenMatchFollow(formTeamWork* w)
{
    formTeamWork* o = w->other;
    if (!inMatch() || w->side != 0 || o == nullptr)
        return;
    formOtherBlockAutoLineup(w);
    formStartersClearMarks(o->team);
    refreshOther(o);
    formScreenOtherFollow(o);
    formScreenShowCursorMember(o);
}

void formScreenLineupAuto(formTeamWork* w)
{
    const formDataManage* d = formDataManageCurrent();
    // In manager modes 1 and 2 the line-up changes this sheet alone and the other side is not
    // touched.
    const bool recordOnly = d != nullptr && (d->mode == 1 || d->mode == 2);
    formSheetAutoLineup(w);
    if (!recordOnly && !(inMatch() && w->side == 1))
        formScreenMatchFollow(w);
}

// Starts from the caller's flags and mostly adds to them; bit 0x01 is the one that can also be
// taken away.
std::uint8_t formScreenHelpFlags(const formTeamWork* w, std::uint8_t flags, bool view)
{
    const formDataManage* d = formDataManageCurrent();
    const formTeamWork* o = w->other;
    // Either bit of 0x50 from the caller keeps 0x01 from being added here, but does not remove a
    // 0x01 that was passed in.
    if (o != nullptr && (flags & 0x50) == 0 && o->pickByte == kFormNone)
        flags |= 0x01;
    // Must follow the test above, since it overrides it: flags 0 may become 0x01 there and return
    // to 0 here.
    if (d != nullptr && (d->mode & 0x80) != 0)
        flags &= std::uint8_t(~0x01);
    if (formSheetU16(w->team, kFsTeamId) == 54 || (view && o != nullptr && formSheetU16(o->team, kFsTeamId) == 54))
        flags |= 0x02;
    if (o != nullptr && formSheetU16(o->team, kFsTeamId) == 0xFFFF)
        flags |= 0x20;
    return flags;
}

void formScreenHelp(formTeamWork* w, std::uint8_t flags, bool view)
{
    const std::uint8_t f = formScreenHelpFlags(w, flags, view);
    // Asks for an existing window first and has one made only when there is none.
    formParam* p = formSideParamWindow(w, false);
    if (p == nullptr) {
        p = formSideParamWindow(w, true);
        if (p == nullptr)
            return;
    }
    // A window already set up with the same flags is left alone, so repeated calls do not set it
    // up again.
    if (p->flags != f || p->pageCount == 0)
        p->setup(w->side, f);
}

void formScreenShowSlot(formTeamWork* w, std::int32_t slot)
{
    const std::uint8_t m = formOrderMember(w->team, slot);
    // A withdrawn member gives a null entry, which empties the window column and the field's zones
    // alike.
    const std::uint8_t* entry = formMemberByte(w->team, kFsWithdrawn, m) != 0 ? nullptr : entryOf(w, m);
    if (formParam* p = formSideParamWindow(w, false))
        p->setPlayer(0, entry, nullptr);
    if (formSmallFieldWindow* f = fieldOf(w))
        f->showPositions(entry);
}

void formScreenClearShown(formTeamWork* w)
{
    if (formParam* p = formSideParamWindow(w, false))
        p->clearSecond();
    if (formSmallFieldWindow* f = fieldOf(w)) {
        // A null entry hides the zones and 0xFF stands for no marked slot.
        f->showPositions(nullptr);
        f->setCursor(0xFF);
    }
}
