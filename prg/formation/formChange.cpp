/*
 * Runs the pick of a built-in formation and the placement on the large pitch, with one static
 * state per side holding the picker, a work copy of the sheet and the field editor. The two input
 * functions turn key bits into small answer codes, and the state functions turn those into
 * previews, applied formations or state results. A preview rebuilds the work copy from the team
 * sheet and changes only that copy, so a cancelled pick needs just a refresh of the displays.
 * Applying writes the formation bytes to the team sheet itself and then runs the line-up.
 */
#include "prg/formation/formChange.h"

#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/formation/formChangeFormWin.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formLargeField.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

// The order of these codes matters: below 22 a code is looked up as a preset, 22 copies the team's
// own bytes, and anything above 22 leaves a sheet untouched, which is how the return entry works.
constexpr std::int32_t kReturnCode = 23, kOwnCode = 22;

// Kept in static storage, so the pointers and references the accessors hand out stay valid from
// one step to the next. The windows and the field editor are released explicitly, not by a
// destructor here.
struct SideState {
    formChangePicker picker;
    std::uint8_t copy[kFormSheetSize] = {};
    formLargeField* largeField = nullptr;
    // The current set's points when the placement began.
    std::uint8_t savedPoints[20] = {};
};
SideState gSides[2];

// Only the lowest bit of the side counts, so the index is 0 or 1 whatever the work holds; a null
// work falls to side 0.
SideState& sideOf(const formTeamWork* w) { return gSides[w != nullptr ? (w->side & 1) : 0]; }

void sound(const formChangePicker* p, std::int32_t k) { formMenuSound(k, p != nullptr ? p->side : 0); }

// Ends a window the manager holds as its child, or deletes one it never
// took.
void endWindow(mnWindow* m)
{
    if (m == nullptr)
        return;
    formDataManage* d = formDataManageCurrent();
    // A window in the manager's group is killed rather than deleted, since the group still refers
    // to it. One that never got into the group has no other owner, so it is deleted here.
    if (d != nullptr && sysActorGroupContains(d, m))
        m->kill();
    else
        delete m;
}

// Without a current manager the window stays outside the group, and endWindow later deletes it
// directly.
void addChild(mnWindow* m)
{
    if (formDataManage* d = formDataManageCurrent(); d != nullptr && m != nullptr)
        sysActorGroupAdd(d, m);
}

// The entry of the top list and of the chosen list.
const datmanFormationOption* topOption(const formChangePicker* p) { return formFormationChoice(0, p->top); }
// With top at 0 this reads the family list itself. The result can be null, and callers fall back
// to the return code or skip the step.
const datmanFormationOption* listOption(const formChangePicker* p)
{
    return formFormationChoice(p->top == 0 ? 0 : p->top, p->entry);
}

// fill has to come before setCursor, because it picks the focused list and its entry count, and
// setCursor limits the row by both.
void showTop(formChangePicker* p)
{
    if (p->window == nullptr)
        return;
    p->window->fill(0, p->mirror, p->value);
    p->window->setCursor(p->top);
}

// The top entry doubles as the list number: family entry 3 fills the window with list 3, and entry
// is the row inside it.
void showList(formChangePicker* p)
{
    if (p->window == nullptr)
        return;
    p->window->fill(p->top, p->mirror, p->value);
    p->window->setCursor(p->entry);
}

// The small field shows a sheet (the preview of a formation).
void showSheet(formTeamWork* w, const std::uint8_t* sheet)
{
    auto* f = dynamic_cast<formSmallFieldWindow*>(w->fieldView);
    formDataManage* d = formDataManageCurrent();
    // A view of another class, or one outside the manager's group, gets no preview.
    if (f == nullptr || d == nullptr || !sysActorGroupContains(d, f))
        return;
    // One static source serves both sides, so it is reset on every call and no field of the last
    // preview carries over. It holds just the sheet's pointer; both callers pass the side's static
    // work copy, which outlives the call.
    static formFieldSource source;
    source = formFieldSource();
    source.sheet = sheet;
    source.size = kFormSheetSize;
    for (int m = 0; m < kFormMembers; ++m)
        source.lock[m] = sheet[kFsBenchLock + m];
    f->load(source);
}

// The other side's displays follow a change of this side's sheet.
void otherFollows(formTeamWork* w)
{
    if (w->other != nullptr && w->other->screen != nullptr) {
        formScreenRefresh(w->other);
        formFieldLoad(w->other);
    }
}

// The highlighted top entry's formation on the work copy, shown.
void previewTop(formTeamWork* w)
{
    formChangePicker* p = &sideOf(w).picker;
    std::uint8_t* copy = sideOf(w).copy;
    // Starting again from the team sheet keeps previews from piling up: moving from entry 2 to
    // entry 3 shows entry 3 applied to the real sheet, not on top of entry 2's result.
    std::memcpy(copy, w->team, kFormSheetSize);
    const datmanFormationOption* o = topOption(p);
    if (o == nullptr)
        return;
    const std::uint8_t bytes[4] = {o->preset, p->mirror, o->midfield, 0};
    formChangeApplyToSheet(copy, bytes);
    // Set 0 needs no refit in the preview; the other sets keep their members, so there the
    // positions are moved to suit them. The own formation is shown with its positions as stored.
    if (formCurrentSet(copy) != 0 && o->preset < kOwnCode)
        formSetRefit(w, copy);
    showSheet(w, copy);
    otherFollows(w);
}

void previewList(formTeamWork* w)
{
    formChangePicker* p = &sideOf(w).picker;
    std::uint8_t* copy = sideOf(w).copy;
    std::memcpy(copy, w->team, kFormSheetSize);
    std::uint8_t bytes[4];
    formChangeBytes(p, bytes);
    bytes[3] = 0;
    // On a return entry the code is 23, which formChangeApplyToSheet ignores, so the preview shows
    // the team sheet as it stands.
    formChangeApplyToSheet(copy, bytes);
    if (formCurrentSet(copy) != 0 && bytes[0] < kOwnCode)
        formSetRefit(w, copy);
    showSheet(w, copy);
    otherFollows(w);
}

void refreshAll(formTeamWork* w)
{
    formScreenRefresh(w);
    formFieldLoad(w);
}

}  // namespace

formChangePicker* formChangePickerOf(const formTeamWork* w) { return &sideOf(w).picker; }

// Touches only the given side. With nothing open it does no more than reset the picker.
void formChangeRelease(formTeamWork* w)
{
    SideState& s = sideOf(w);
    endWindow(s.picker.window);
    s.picker = formChangePicker();
    if (s.largeField != nullptr) {
        formLargeFieldWindow* win = s.largeField->window;
        // The window is detached before the editor is deleted and then ended on its own, since the
        // manager may hold it as a child and must be the one to let it go.
        s.largeField->window = nullptr;
        endWindow(win);
        delete s.largeField;
        s.largeField = nullptr;
    }
}
std::uint8_t* formChangeCopyOf(const formTeamWork* w) { return sideOf(w).copy; }
formLargeField*& formLargeFieldOf(const formTeamWork* w) { return sideOf(w).largeField; }

// The limits must stay in ascending order, as each test relies on the earlier ones having failed:
// code 10 passes over 2, 5 and 8, stops at 10 and gives list 4. Negative codes and those above 22
// give list 0.
std::int32_t formChangeListOfCode(std::int32_t code)
{
    if (code < 0)
        return 0;
    if (code <= 2)
        return 1;
    if (code <= 5)
        return 2;
    if (code <= 8)
        return 3;
    if (code <= 10)
        return 4;
    if (code <= 12)
        return 5;
    if (code <= 15)
        return 6;
    if (code <= 18)
        return 7;
    if (code <= 21)
        return 8;
    return code == kOwnCode ? 9 : 0;
}

std::int32_t formChangeValueClamp(std::int32_t code, std::int32_t value)
{
    // Stepping down from the wanted value finds the nearest one the
    // formation offers (value 0 is always offered).
    return datmanNextOption(std::clamp(value, 0, 3), true, datmanPresetBaseName(code));
}

void formChangeSetTop(formChangePicker* p, std::int32_t entry)
{
    if (p == nullptr)
        return;
    // Adding 10 before the second remainder handles negative entries: -1 becomes 9, and 12 becomes
    // 2.
    p->top = std::uint8_t(((entry % 10) + 10) % 10);
    showTop(p);
}

// Puts the picker on the entry that matches the given formation bytes and returns that entry's
// index. The code chooses the list, then code and line option together choose the row.
std::int32_t formChangeFromCurrent(formChangePicker* p, const std::uint8_t bytes[4])
{
    if (p == nullptr || bytes == nullptr)
        return 0;
    const std::int32_t code = bytes[0] >= 24 ? kReturnCode : bytes[0];
    const std::int32_t list = formChangeListOfCode(code);
    // Without a match the first entry is taken.
    std::int32_t found = 0;
    for (std::int32_t i = 0; i < formFormationChoiceCount(list); ++i) {
        const datmanFormationOption* o = formFormationChoice(list, i);
        if (o != nullptr && o->preset == code && o->midfield == bytes[2]) {
            found = i;
            break;
        }
    }
    p->mirror = std::uint8_t(bytes[1] & 1);
    p->variant = std::uint8_t(bytes[2] % 6);
    p->value = std::uint8_t(bytes[3] & 3);
    // Lists 0 and 9 both hold the families, so the match is itself a top entry. For the others the
    // list number is the top entry: code 4 belongs to list 2, so top becomes 2 and entry the row
    // found.
    if (list == 0 || list == 9) {
        p->top = std::uint8_t(found);
        p->entry = 0;
        showTop(p);
    } else {
        p->top = std::uint8_t(list);
        p->entry = std::uint8_t(found);
        showList(p);
    }
    return found;
}

// One key is handled per call, in the order of the tests, so decide wins over cancel and both win
// over movement. The picker changes here, but applying and previewing are left to topStep.
std::int32_t formChangeTopInput(formChangePicker* p, std::uint32_t keys)
{
    if (p == nullptr)
        return 0;
    std::int32_t answer = 0;
    if (keys & 0x100) {
        sound(p, 0);
        answer = 2;
    } else if (keys & 0x200) {
        sound(p, 3);
        answer = 1;
    } else if (keys & 0x20000) {
        answer = 6;
    } else if (keys & 0x1) {
        // Adding 9 modulo 10 steps back without going negative: 5 becomes 4 and 0 wraps to 9.
        p->top = std::uint8_t((p->top + 9) % 10);
        sound(p, 10);
        answer = 3;
    } else if (keys & 0x2) {
        p->top = std::uint8_t((p->top + 1) % 10);
        sound(p, 10);
        answer = 3;
    } else if (keys & (0x400 | 0x800)) {
        p->mirror = std::uint8_t(!p->mirror);
        sound(p, 11);
        answer = 4;
    }
    // Reached on every path with a picker, so the top list is filled again even when no key was
    // pressed.
    showTop(p);
    return answer;
}

// Works on the list the top entry names and returns early on each key, so the window is refilled
// only when the value or the row changes.
std::int32_t formChangeListInput(formChangePicker* p, std::uint32_t keys)
{
    if (p == nullptr)
        return 0;
    const std::int32_t list = p->top;
    const std::int32_t n = formFormationChoiceCount(list);
    if (keys & 0x100) {
        sound(p, 0);
        return 2;
    }
    if (keys & 0x200) {
        sound(p, 3);
        return 1;
    }
    if (keys & 0x20000)
        return 6;
    const datmanFormationOption* o = listOption(p);
    const std::int32_t code = o != nullptr ? o->preset : 0;
    if (keys & (0x400 | 0x800)) {
        // The step counts only if the formation offers the result. From value 1 a step up asks for
        // 2; if that is not offered, the search comes back to 1, and the call ends without sound
        // or answer.
        const std::int32_t v = formChangeValueClamp(code, p->value + ((keys & 0x400) ? -1 : 1));
        if (v == p->value)
            return 0;
        p->value = std::uint8_t(v);
        sound(p, 11);
        showList(p);
        return 4;
    }
    // The cursor is put together from the picker's row and the window's top row, because the
    // picker does not keep the scroll position. Index 1 is the formation list, the one lists 1 to
    // 8 are shown in.
    formListCursor c;
    c.row = p->entry;
    if (p->window != nullptr)
        c.top = p->window->lists[1].cursor.top;
    // Only the four direction bits are passed on, and they are compared as a whole, so two
    // directions held together move nothing.
    const std::int32_t r = formListCursorPage(&c, keys & 0xF, n);
    if (r == 0)
        return 0;
    p->entry = std::uint8_t(c.row);
    if (const datmanFormationOption* e = listOption(p)) {
        // The new formation may offer fewer values than the last, so the value is limited again: 3
        // drops to 1 if neither 3 nor 2 is offered.
        p->variant = std::uint8_t(e->midfield % 6);
        p->value = std::uint8_t(formChangeValueClamp(e->preset, p->value));
    }
    sound(p, 10);
    if (p->window != nullptr) {
        // The top row must be stored before showList, because setCursor starts from the stored one
        // and shifts it only as far as needed to keep the cursor in view.
        p->window->lists[1].cursor.top = c.top;
        showList(p);
    }
    return 3;
}

// A null picker or a missing option gives the return code 23, so the result can be applied without
// a check and changes nothing.
void formChangeBytes(const formChangePicker* p, std::uint8_t out[4])
{
    const datmanFormationOption* o = p != nullptr ? listOption(p) : nullptr;
    out[0] = o != nullptr ? o->preset : kReturnCode;
    out[1] = p != nullptr ? p->mirror : 0;
    // The entry's own line option; its third byte only numbers it.
    out[2] = o != nullptr ? o->midfield : 0;
    out[3] = p != nullptr ? p->value : 0;
}

// Writes only to the sheet's current set, and from byte 1 of its record on; byte 0 is left alone
// in both branches.
void formChangeApplyToSheet(std::uint8_t* sheet, const std::uint8_t bytes[4])
{
    if (sheet == nullptr || bytes == nullptr || bytes[0] > kOwnCode)
        return;
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    if (bytes[0] == kOwnCode) {
        // A team without a formation of its own keeps the set as it is.
        const std::uint8_t* own = sheet + kFsOwnFormation;
        if (std::all_of(own, own + 53, [](std::uint8_t b) { return b == 0; }))
            return;
        std::memcpy(set + 1, own, 53);
        return;
    }
    // The bytes are limited here again, so callers may pass raw ones: a variant of 7 becomes 1,
    // and a value the formation lacks drops to the nearest lower one offered.
    const std::uint8_t choice[4] = {bytes[0], std::uint8_t(bytes[1] & 1), std::uint8_t(bytes[2] % 6),
                                    std::uint8_t(formChangeValueClamp(bytes[0], bytes[3]))};
    datmanFormationFromPreset(choice, nullptr, set + 1);
}

// The line-up runs after the sheet has changed, as it has to work from the new formation.
void formChangeApply(const std::uint8_t bytes[4], formTeamWork* w)
{
    if (w == nullptr || bytes == nullptr)
        return;
    formChangeApplyToSheet(w->team, bytes);
    formSheetAutoLineup(w);
}

// Answers false, with the team sheet untouched, when the highlighted entry is the return entry or
// there is none. The work must not be null.
bool formChangeApplyCurrent(formTeamWork* w)
{
    formChangePicker* p = formChangePickerOf(w);
    std::uint8_t bytes[4];
    formChangeBytes(p, bytes);
    if (bytes[0] == kReturnCode)
        return false;
    formChangeApply(bytes, w);
    // The refit has to follow the apply, since it redistributes the codes and points that were
    // just written.
    if (formCurrentSet(w->team) != 0)
        formSetRefit(w, w->team);
    refreshAll(w);
    otherFollows(w);
    return true;
}

// A null work or a code outside 0..40 rates 0, the same as having no rating to go by.
std::int32_t formAptitude(const formTeamWork* w, std::uint8_t member, std::int32_t code)
{
    return w != nullptr && code >= 0 && code <= 40 ? formMemberRating(w, member, code) : 0;
}

namespace {

// 0 defence (codes 1..9), 2 attack (29..40), 1 midfield (the others).
std::int32_t lineOf(std::int32_t code) { return code >= 1 && code <= 9 ? 0 : code >= 29 ? 2 : 1; }

// Defence and attack never mix, while midfield goes with either: code 5 accepts a slot of code 15
// but not one of code 30.
bool compatible(std::int32_t code, std::int32_t slotCode)
{
    const std::int32_t a = lineOf(code), b = lineOf(slotCode);
    if (a == 0)
        return b != 2;
    if (a == 2)
        return b != 0;
    return true;
}

}  // namespace

// Gives each position, in slot order, to one free slot, so an earlier position has first choice.
// Codes and points move together and the member order is only read. Slot 0 takes no part. With a
// null aptitude every score is 0, and just the lines and the slot order decide.
void formSetRefit(formTeamWork* w, std::uint8_t* sheet, formAptitudeFn aptitude)
{
    if (sheet == nullptr)
        return;
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    // The set is copied out first, because compatibility is judged by the old codes throughout,
    // and writing in place would overwrite positions not yet handed out. Index 0 of these arrays
    // stays unused.
    std::uint8_t codes[11], points[11][2];
    for (int k = 1; k <= 10; ++k) {
        codes[k] = set[kFormSetCodes + k];
        points[k][0] = set[1 + 2 * (k - 1)];
        points[k][1] = set[2 + 2 * (k - 1)];
    }
    std::uint8_t outCodes[11] = {}, outPoints[11][2] = {};
    bool taken[11] = {};
    const auto memberAt = [&](int j) { return formOrderMember(sheet, j); };
    for (int k = 1; k <= 10; ++k) {
        const std::int32_t code = codes[k];
        std::int32_t best = aptitude != nullptr ? aptitude(w, memberAt(k), code) : 0;
        int target = -1;
        for (int j = 1; j <= 10; ++j)
            if (!taken[j] && compatible(code, codes[j])) {
                target = j;
                break;
            }
        // Needed when, say, an attack code is left with free slots of defence codes only. Ten
        // positions share ten slots and each round takes one, so this always finds a target and
        // the index below is never -1.
        if (target < 0)  // no compatible slot left: the first free one
            for (int j = 1; j <= 10 && target < 0; ++j)
                if (!taken[j])
                    target = j;
        for (int j = 1; j <= 10; ++j) {
            if (taken[j] || j == target || !compatible(code, codes[j]))
                continue;
            const std::int32_t a = aptitude != nullptr ? aptitude(w, memberAt(j), code) : 0;
            // The comparison is strict, so of two equally rated members the one in the lower slot
            // is kept.
            if (a > best) {
                best = a;
                target = j;
            }
        }
        taken[target] = true;
        outCodes[target] = codes[k];
        outPoints[target][0] = points[k][0];
        outPoints[target][1] = points[k][1];
    }
    for (int k = 1; k <= 10; ++k) {
        set[kFormSetCodes + k] = outCodes[k];
        set[1 + 2 * (k - 1)] = outPoints[k][0];
        set[2 + 2 * (k - 1)] = outPoints[k][1];
    }
}

// ---- states 5 and 6: the formation change -------------------------------------

namespace {

// Sets up the picker before the first step: the window must be in place before
// formChangeFromCurrent, which fills it. If the window could not be created, the picker still
// works without one.
std::int32_t changeEnter(formTeamWork* w)
{
    formScreenSetMode(w->screen, 2);
    formScreenEndSelect(w->screen);
    formChangePicker* p = formChangePickerOf(w);
    *p = formChangePicker();
    p->side = w->side;
    p->window = formChangeFormWinCreate(w->side != 0 ? 1 : 0);
    addChild(p->window);
    formMenuShowFrame(w->list, false);
    formSetGuideCode(w, 5);
    if (p->window != nullptr) {
        p->window->showCursor(true);
        // An alternative set keeps its members: the window says so.
        p->window->flagWord = std::uint16_t(formCurrentSet(w->team));
    }
    // Starting on the return entry means that deciding at once leaves the formation as it was.
    static const std::uint8_t kStart[4] = {kReturnCode, 0, 0, 0};
    formChangeFromCurrent(p, kStart);
    w->step = 0;
    return 0;
}

// The window is ended before the picker is reset, since the reset clears the only pointer to it
// kept here.
std::int32_t changeLeave(formTeamWork* w)
{
    formSetGuideCode(w, 0);
    formChangePicker* p = formChangePickerOf(w);
    endWindow(p->window);
    *p = formChangePicker();
    return 0;
}

// Step 0, the family list. Cancel and the return entry just reload the displays from the team
// sheet, which the previews never changed; entry 9 applies the own formation at once, and entries
// 1 to 8 open their list.
std::int32_t topStep(formTeamWork* w)
{
    formChangePicker* p = formChangePickerOf(w);
    switch (formChangeTopInput(p, w->keys)) {
    case 1: refreshAll(w); return kFormBack;
    case 2: {
        if (p->top == 9) {
            const std::uint8_t own[4] = {kOwnCode, p->mirror, 0, 0};
            formChangeApply(own, w);
            refreshAll(w);
            return kFormBack;
        }
        if (p->top == 0) {
            refreshAll(w);
            return kFormBack;
        }
        w->step = 1;
        // The family's list opens on its first formation, whose variant
        // becomes the current one.
        p->entry = 0;
        if (const datmanFormationOption* o = listOption(p)) {
            p->variant = std::uint8_t(o->midfield % 6);
            p->value = std::uint8_t(formChangeValueClamp(o->preset, p->value));
        }
        showList(p);
        previewList(w);
        return 0;
    }
    case 3: previewTop(w); return 0;
    case 6: {
        // The extra key works only while set 0 is current. It applies the highlighted family's
        // option without opening its list; on the return entry it applies nothing but still
        // answers 26.
        if (formCurrentSet(w->team) != 0)
            return 0;
        sound(p, 0);
        if (p->top == 9) {
            const std::uint8_t own[4] = {kOwnCode, p->mirror, 0, 0};
            formChangeApply(own, w);
        } else if (p->top != 0) {
            if (const datmanFormationOption* o = topOption(p)) {
                const std::uint8_t bytes[4] = {o->preset, p->mirror, o->midfield, p->value};
                formChangeApply(bytes, w);
            }
        }
        refreshAll(w);
        return 26;
    }
    default: return 0;
    }
}

// The top entry is kept, so the cursor returns to the family just left, and previewTop replaces
// the list's preview with that family's own.
void backToTop(formTeamWork* w)
{
    formChangePicker* p = formChangePickerOf(w);
    w->step = 0;
    p->entry = 0;
    showTop(p);
    previewTop(w);
    if (formCurrentSet(w->team) == 0)
        formScreenRefresh(w);
    if (p->window != nullptr)
        p->window->showCursor(true);
}

std::int32_t listStep(formTeamWork* w)
{
    formChangePicker* p = formChangePickerOf(w);
    switch (formChangeListInput(p, w->keys)) {
    case 1: backToTop(w); return 0;
    case 2:
        // A false answer means the return entry was chosen, which leads back to the families
        // instead of closing the state.
        if (!formChangeApplyCurrent(w)) {
            backToTop(w);
            return 0;
        }
        return kFormBack;
    case 3:
    case 4: previewList(w); return 0;
    case 6:
        if (formCurrentSet(w->team) != 0)
            return 0;
        sound(p, 0);
        return formChangeApplyCurrent(w) ? 26 : 0;
    default: return 0;
    }
}

// Shared by states 5 and 6, which differ only in the flashing cursor of the large field. Any phase
// other than enter and leave is a step, and w->step tells which of the two lists has the keys.
std::int32_t changeState(formTeamWork* w, std::int32_t phase, bool followField)
{
    if (phase == kFormEnter)
        return changeEnter(w);
    if (phase == kFormLeave)
        return changeLeave(w);
    if (followField)
        if (formLargeField* f = formLargeFieldOf(w))
            f->flashCursor();
    return w->step == 0 ? topStep(w) : listStep(w);
}

}  // namespace

std::int32_t formStateChangeForm(formTeamWork* w, std::int32_t phase) { return changeState(w, phase, false); }

std::int32_t formStateChangeForm2(formTeamWork* w, std::int32_t phase) { return changeState(w, phase, true); }

// ---- state 7: the placement on the large pitch ----------------------------------

std::int32_t formStatePlacement(formTeamWork* w, std::int32_t phase)
{
    // Entering saves the points and opens the pitch, leaving tears it down, and each step in
    // between passes the keys to the screen.
    SideState& s = sideOf(w);
    auto* small = dynamic_cast<formSmallFieldWindow*>(w->fieldView);
    if (phase == kFormEnter) {
        // Twenty bytes from byte 1 of the record: the two point bytes of each of the ten slots
        // that formSetRefit also reads.
        std::memcpy(s.savedPoints, formSetRecord(w->team, formCurrentSet(w->team)) + 1, sizeof s.savedPoints);
        // An alternative set with the list open is placed on the small field. Otherwise the large
        // field replaces it, and an editor that already exists is loaded again, not created twice.
        if (formCurrentSet(w->team) != 0 && w->listOpen != 0) {
            if (small != nullptr)
                small->setView(7);
        } else {
            if (s.largeField == nullptr) {
                s.largeField = formLargeFieldCreate(w->team[kFsSide] != 0 ? 1 : 0, w->side);
                if (s.largeField != nullptr) {
                    s.largeField->side = w->side;
                    addChild(s.largeField->window);
                }
            }
            if (s.largeField != nullptr)
                s.largeField->load(w->team);
            if (small != nullptr)
                small->showField(0);
        }
        formScreenSetMode(w->screen, 3);
        if (w->screen != nullptr && w->screen->list != nullptr)
            w->screen->list->setCaption(0x3F0005);
        if (s.largeField != nullptr && s.largeField->window != nullptr) {
            const std::int32_t row = formScreenCursorSlot(w->screen);
            // Slots 0 to 10 are passed as they are; a cursor further down the list, such as 14, is
            // passed as 0xFF.
            s.largeField->window->setCursor(std::uint8_t(row <= 10 ? row : 0xFF));
        }
        return 0;
    }
    if (phase == kFormLeave) {
        formLargeFieldWindow* win = s.largeField != nullptr ? s.largeField->window : nullptr;
        if (s.largeField != nullptr) {
            // The pointer is cleared before the editor goes, so that only endWindow below ends the
            // window.
            s.largeField->window = nullptr;
            delete s.largeField;
            s.largeField = nullptr;
        }
        endWindow(win);
        if (small != nullptr)
            small->showField(1);
        if (w->screen != nullptr && w->screen->list != nullptr)
            w->screen->list->setCaption(-1);
        // Keeps the cursor's slot in the work when the state is left, or 0 without a screen.
        w->entryByte = std::uint8_t(w->screen != nullptr ? formScreenCursorSlot(w->screen) : 0);
        return 0;
    }
    if (s.largeField != nullptr)
        s.largeField->flashCursor();
    switch (formScreenInput(w->screen, w->keys, 0)) {
    case 2: formSound(w, 0); return 11;
    case 1:
        // The placement is undone: the points the set had when it began.
        std::memcpy(formSetRecord(w->team, formCurrentSet(w->team)) + 1, s.savedPoints, sizeof s.savedPoints);
        // The restored points are in the team sheet only, so the displays must be loaded after the
        // copy.
        refreshAll(w);
        formScreenEndSelect(w->screen);
        return kFormBack;
    case 3:
        if (s.largeField != nullptr && s.largeField->window != nullptr) {
            const std::int32_t row = formScreenCursorSlot(w->screen);
            s.largeField->window->setCursor(std::uint8_t(row <= 10 ? row : 0xFF));
        }
        return 0;
    default: return 0;
    }
}
