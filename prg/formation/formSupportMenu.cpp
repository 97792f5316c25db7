// The support menu's controller and its screen (state 9).
#include "prg/formation/formSupportMenu.h"

#include <new>

#include "prg/formation/formChildWindows.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/formation/formSupportMenuWindow.h"
#include "prg/system/task/sysActorGroup.h"

// The per-side query is tested first, so it wins over the formation set and the mode. Only the low
// four bits of the mode count: 0x19 & 0x0F is 9 and gives 1. Without a manager the mode reads as
// 0, and the sheet's set byte alone chooses between 0 and 1. load refuses the toggles for 1 and 2
// alike.
std::int32_t formSupportMenuKind(const formTeamWork* work)
{
    const formDataManage* d = formDataManageCurrent();
    if (d != nullptr && d->isPerSide())
        return 2;
    const int mode = d != nullptr ? (d->mode & 0x0F) : 0;
    if (work->team[kFsFormSet] != 0 || mode == 9)
        return 1;
    return 0;
}

// ---- the controller ---------------------------------------------------------------------------

formSupportMenu::~formSupportMenu()
{
    // windowOwned decides who ends the window: 1 means it was never handed to the manager and is
    // deleted here, 0 means it is a child of the manager and goes through formChildEnd.
    mnWindow* w = window;
    window = nullptr;
    if (windowOwned != 0)
        delete w;
    else
        formChildEnd(w);
}

formSupportMenu* formSupportMenuCreate(std::uint8_t variant, const std::uint8_t* sheet, std::int32_t kind)
{
    auto* m = new (std::nothrow) formSupportMenu();
    if (m == nullptr)
        return nullptr;
    m->variant = variant;
    // The variant must be set before load, which passes it to the window it makes. The menu is
    // returned even when that window could not be made, so the methods test window for null.
    m->load(kind, sheet);
    return m;
}

void formSupportMenu::load(std::int32_t kind, const std::uint8_t* sheet)
{
    // A null sheet gives four zeros.
    for (int k = 0; k < 4; ++k)
        values[k] = sheet != nullptr ? sheet[kFsSupport + k] : 0;
    // Stored values beyond the choices show the first choice.
    if (values[0] > 2)
        values[0] = 0;
    // The second option has five choices, so 4 is the last value kept; a stored 7 becomes 0.
    if (values[1] > 4)
        values[1] = 0;
    // The zeros go into values as well as the display, so a later store writes both toggles as 0.
    // Clearing enabled makes input refuse rows 2 and 3; load never sets the flags back to 1.
    if (kind == 1 || kind == 2) {
        values[2] = values[3] = 0;
        if (window != nullptr) {
            window->setToggle(0, 0);
            window->setToggle(1, 0);
        }
        enabled[2] = enabled[3] = 0;
    }
    // The window is made on the first load only. A later load changes values but does not show the
    // new options; redraw has to be called for that.
    if (window == nullptr) {
        const std::uint8_t toggles[2] = {values[2], values[3]};
        const std::uint8_t options[2] = {values[0], values[1]};
        window = formSupportMenuWindowCreate(variant, toggles, options, enabled);
        // Ownership stays here until formChildAdd accepts the window, so a refused one is still
        // deleted by the destructor.
        windowOwned = 1;
        if (window != nullptr && formChildAdd(window))
            windowOwned = 0;
    }
}

// Handles the keys while no option item is open. The two button bits are looked at together, so a
// word with both 0x100 and 0x200 set matches neither branch. The cursor codes 1 and 2 must be the
// whole word.
std::int32_t formSupportMenu::input(std::uint32_t word)
{
    const std::uint32_t button = word & 0x300;
    if (button == 0x100) {
        if (cursor > 4 || enabled[cursor] == 0) {
            formMenuSound(4, variant);
            return 5;
        }
        switch (cursor) {
        case 0:
        case 1:
            formMenuSound(0, variant);
            if (window != nullptr)
                window->toggleOpen(cursor);
            // The caller answers 7 by setting its step to 1, which sends the next keys to
            // itemInput.
            return 7;
        case 4: formMenuSound(0, variant); return 2;
        default:
            formMenuSound(9, variant);
            // Rows 2 and 3 index values directly, because the toggles sit behind the two options
            // there. The flip stays in the menu until store runs.
            values[cursor] ^= 1;
            redraw();
            return 0;
        }
    }
    if (button == 0x200) {
        formMenuSound(3, variant);
        // Cancel takes two presses from any other row: the first moves the cursor to the button
        // (row 4), the second returns 1 and leaves.
        if (cursor == 4)
            return 1;
        cursor = 4;
        if (window != nullptr)
            window->setCursor(cursor);
        return 0;
    }
    if (word == 1 || word == 2) {
        // Adding 4 modulo 5 steps back without going negative: row 0 goes to 4, row 3 to 2. Adding
        // 1 takes row 4 to 0. Disabled rows are not skipped; they are refused on decide.
        cursor = std::uint8_t(word == 1 ? (cursor + 4) % 5 : (cursor + 1) % 5);
        formMenuSound(10, variant);
        if (window != nullptr)
            window->setCursor(cursor);
        return 3;
    }
    return 0;
}

std::int32_t formSupportMenu::itemInput(std::uint32_t word)
{
    const std::int32_t item = cursor <= 1 ? cursor : 0;
    // The mask ignores the low bits, so decide and cancel work together with a direction, but not
    // with another bit of 0x20F00.
    const std::uint32_t masked = word & 0x20F00;
    if (masked == 0x100) {
        if (window != nullptr) {
            window->toggleOpen(item);
            // The window holds the value being stepped through; only here does it reach values.
            // Cancel below goes the other way and puts values back into the window.
            values[item] = std::uint8_t(window->optionValue(item));
        }
        formMenuSound(0, variant);
        return 2;
    }
    if (masked == 0x200) {
        if (window != nullptr) {
            // The item closes showing the value it had.
            window->toggleOpen(item);
            window->setOptionValue(item, values[item]);
        }
        formMenuSound(3, variant);
        return 1;
    }
    if (word == 1 || word == 2) {
        if (window != nullptr)
            window->step(item, word == 1 ? 0 : 2);
        formMenuSound(12, variant);
        return 3;
    }
    return 0;
}

void formSupportMenu::redraw()
{
    if (window == nullptr)
        return;
    for (std::int32_t t = 0; t < 2; ++t)
        window->setToggle(t, values[2 + t] != 0 ? 1 : 0);
    for (std::int32_t i = 0; i < 2; ++i)
        window->setOptionValue(i, values[i]);
}

void formSupportMenu::store(std::uint8_t* sheet) const
{
    if (sheet == nullptr)
        return;
    sheet[kFsSupport + 1] = values[1];
    sheet[kFsSupport] = values[0];
    sheet[kFsSupport + 2] = values[2];
    sheet[kFsSupport + 3] = values[3];
}

// ---- the screen (state 9) ----------------------------------------------------------------------

namespace {

// One slot for each side. owner is the manager that was current when the menu was made, and is
// compared on each visit to spot a menu left from an earlier one.
struct SupportScreen {
    formSupportMenu* menu = nullptr;
    const formDataManage* owner = nullptr;
};
SupportScreen gScreens[2];

SupportScreen& screenOf(const formTeamWork* work)
{
    SupportScreen& s = gScreens[work->side & 1];
    // A menu of a manager already closed lost its window with it.
    if (s.owner != formDataManageCurrent()) {
        // The pointer is cleared so the destructor does not touch a window that is gone. A window
        // still owned by the menu keeps its pointer and is deleted with it.
        if (s.menu != nullptr && s.menu->windowOwned == 0)
            s.menu->window = nullptr;
        delete s.menu;
        s = SupportScreen();
    }
    return s;
}

// The small field's caption names the first support option.
void showSupportCaption(formTeamWork* work)
{
    formDataManage* d = formDataManageCurrent();
    // The view must still be in the manager's group before it is cast and used.
    if (work->fieldView == nullptr || d == nullptr || !sysActorGroupContains(d, work->fieldView))
        return;
    auto* field = static_cast<formSmallFieldWindow*>(work->fieldView);
    static constexpr std::int32_t kCaptions[3] = {0x3F002E, 0x3F002F, 0x3F0030};
    const std::uint8_t v = work->team[kFsSupport];
    // No team (0xFFFF) or a value beyond the three captions gives -1; value 1 gives 0x3F002F.
    if (formSheetU16(work->team, kFsTeamId) == 0xFFFF || v > 2)
        field->setCaption(-1);
    else
        field->setCaption(kCaptions[v]);
}

}  // namespace

std::int32_t formStateSupportMenu(formTeamWork* work, std::int32_t phase)
{
    SupportScreen& s = screenOf(work);
    if (phase == kFormEnter) {
        formScreenSetMode(work->screen, 5);
        formMenuShowFrame(work->list, false);
        // A menu left by an enter without a leave is dropped first; deleting null does nothing.
        delete s.menu;
        s.menu = formSupportMenuCreate(work->side, work->team, formSupportMenuKind(work));
        s.owner = formDataManageCurrent();
        formTeamSettingShow(work);
        formScreenShowOverlay(work->screen, false);
        return 0;
    }
    if (phase == kFormLeave) {
        // The caption is read from the sheet, so it follows a confirmed change and stays as it was
        // after a cancel.
        showSupportCaption(work);
        delete s.menu;
        s.menu = nullptr;
        formScreenShowOverlay(work->screen, true);
        formTeamSettingRelease(work);
        return 0;
    }
    if (s.menu == nullptr)
        return kFormBack;
    // Step 0 sends the keys to the rows, any other step to the open option item.
    if (work->step == 0) {
        switch (s.menu->input(work->keys)) {
        case 1: return kFormBack;  // the sheet is not touched
        case 2:
            s.menu->store(work->team);
            return kFormBack;
        case 7: work->step = 1; return 0;
        default: return 0;
        }
    }
    // Both ways of closing the item, taken (2) or dropped (1), return to the rows; a step or an
    // unused key stays in the item.
    const std::int32_t r = s.menu->itemInput(work->keys);
    if (r == 1 || r == 2)
        work->step = 0;
    return 0;
}
