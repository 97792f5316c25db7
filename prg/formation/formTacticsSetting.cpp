// The tactics setting window, its controller and the screen (state 10).
#include "prg/formation/formTacticsSetting.h"

#include <new>

#include "prg/formation/formChildWindows.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formScreen.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"

namespace {

constexpr std::uint32_t kTitle = 0x3C0015;
constexpr std::uint32_t kHelpTexts[6] = {0x10C0020, 0x10C0021, 0x10C0022, 0x10C0023, 0x10C0024, 0x10C0025};
const char* const kChoices[3] = {"A", "B", "C"};
// Bytes of a formation set the screen edits.
constexpr int kFirst = 77, kSecond = 79, kDerived = 76;

bool validItem(std::int32_t i) { return i == 0 || i == 1; }

}  // namespace

std::uint32_t formTacticsHelpText(std::int32_t item, std::int32_t value)
{
    // The range test keeps the index within the six texts, three for each item: item 1 with value
    // 2 reads index 5, 0x10C0025. A result of 0 makes setHelpText show a blank.
    if (!validItem(item) || value < 0 || value > 2)
        return 0;
    return kHelpTexts[3 * item + value];
}

// ---- the window -------------------------------------------------------------------------------

bool formTacticsSettingWin::setup(std::uint8_t v)
{
    variant = v;
    result = kFormOpen;
    if (!formWindowSetup(this, this, v == 1 ? 129 : 126) || body == nullptr)
        return false;
    title = formChild(body, 0);
    help = formChild(body, 1);
    items[0] = formChild(body, 2);
    items[1] = formChild(body, 3);
    formSetText(formNodeText(title), mnStrGet(kTitle));
    for (std::int32_t i = 0; i < 2; ++i) {
        // closed is set before refresh, which picks the item's frame from it.
        closed[i] = 1;
        refresh(i);
    }
    setCursor(0);
    return true;
}

std::int32_t formTacticsSettingWin::value(std::int32_t i) const { return validItem(i) ? values[i] : 0; }

// An index other than 0 or 1 counts as closed, so it is never taken for an item being edited.
bool formTacticsSettingWin::isClosed(std::int32_t i) const { return !validItem(i) || closed[i] != 0; }

void formTacticsSettingWin::setClosed(std::int32_t i, std::int32_t flag)
{
    if (!validItem(i) || flag < 0)
        return;
    // Flag 0 opens, 1 closes, and 2 or more flips the present state; a negative flag was ignored
    // above.
    closed[i] = flag >= 2 ? std::uint8_t(closed[i] ^ 1) : std::uint8_t(flag);
    refresh(i);
}

// Stores without drawing; setValueAndRefresh does both. The remainder of a negative number is
// negative in C++, hence the added 3: -1 gives (-1 + 3) % 3 = 2, and 4 gives 1.
void formTacticsSettingWin::setValue(std::int32_t i, std::int32_t v)
{
    if (validItem(i))
        values[i] = std::uint8_t(((v % 3) + 3) % 3);
}

void formTacticsSettingWin::setValueAndRefresh(std::int32_t i, std::int32_t v)
{
    setValue(i, v);
    refresh(i);
}

void formTacticsSettingWin::setHelpText(std::uint32_t textId)
{
    helpText = textId;
    formSetText(formNodeText(help), textId == 0 ? " " : mnStrGet(textId));
}

void formTacticsSettingWin::setCursor(std::int32_t i)
{
    // An index out of range leaves both the cursor and the marks as they were.
    if (!validItem(i))
        return;
    cursor = std::uint8_t(i);
    for (std::int32_t k = 0; k < 2; ++k)
        if (mnNode* mark = formChild(items[k], 1))
            mark->visible = k == i ? 1 : 0;
}

// Redraws one item from values and closed: frame 0 when closed, 1 when open, with the letter in
// child 0. The index is not tested here, so it must be 0 or 1.
void formTacticsSettingWin::refresh(std::int32_t i)
{
    shown[i] = kChoices[values[i] % 3];
    if (items[i] != nullptr)
        items[i]->setFrame(closed[i] != 0 ? 0.0f : 1.0f);
    formSetText(formNodeText(formChild(items[i], 0)), shown[i].c_str());
}

formTacticsSettingWin* formTacticsSettingWinCreate(std::uint8_t variant)
{
    auto* w = new (std::nothrow) formTacticsSettingWin();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant)) {
        delete w;
        return nullptr;
    }
    return w;
}

// ---- the controller ---------------------------------------------------------------------------

formTacticsSetting::~formTacticsSetting()
{
    mnWindow* w = window;
    window = nullptr;
    if (windowOwned != 0)
        delete w;
    else
        formChildEnd(w);
}

// Gives a controller with a window or nothing at all: if the window cannot be made, the controller
// is deleted too. The sheet's values come later, through load.
formTacticsSetting* formTacticsSettingCreate(std::uint8_t variant)
{
    auto* c = new (std::nothrow) formTacticsSetting();
    if (c == nullptr)
        return nullptr;
    c->variant = variant;
    c->window = formTacticsSettingWinCreate(variant);
    if (c->window == nullptr) {
        delete c;
        return nullptr;
    }
    c->current = 0;
    c->window->setCursor(0);
    c->showHelp();
    return c;
}

// The help follows the value in the window, not the confirmed one, so it changes while an open
// item is being stepped. It must be called after each change of item or value.
void formTacticsSetting::showHelp()
{
    if (window != nullptr)
        window->setHelpText(formTacticsHelpText(current, window->value(current)));
}

void formTacticsSetting::load(const std::uint8_t* sheet)
{
    if (sheet == nullptr)
        return;
    // Only the team's current formation set is read; store picks its record by the same index.
    const std::uint8_t* set = sheet + kFsFormations + kFormSetSize * formCurrentSet(sheet);
    // Values stored as 3 to 5 read as 0 to 2.
    confirmed[0] = std::uint8_t(set[kFirst] % 3);
    confirmed[1] = std::uint8_t(set[kSecond] % 3);
    // confirmed and the window start out equal, so a cancel before any confirmation returns to the
    // sheet's value.
    if (window != nullptr)
        for (std::int32_t i = 0; i < 2; ++i)
            window->setValueAndRefresh(i, confirmed[i]);
    showHelp();
}

// The whole word is compared without a mask, so two keys at once fall to the default and do
// nothing. The result is 1 to leave, 2 when a value was confirmed, 3 for a direction key and 0
// otherwise.
std::int32_t formTacticsSetting::handleInput(std::uint32_t word)
{
    if (window == nullptr)
        return 0;
    const std::int32_t i = current;
    switch (word) {
    case 1:
    case 2:
        // An open item keeps the cursor.
        if (window->isClosed(i)) {
            // With two items both directions mean the same: i ^ 1 swaps 0 and 1.
            current = std::uint8_t(i ^ 1);
            window->setCursor(current);
            showHelp();
        }
        formMenuSound(10, variant);
        return 3;
    case 4:
    case 8:
        if (!window->isClosed(i)) {
            // Adding 2 is one step back modulo 3: value 0 becomes 2 and value 2 becomes 4 % 3 = 1.
            // The other key adds 1, so 2 wraps to 0.
            window->setValueAndRefresh(i, window->value(i) + (word == 4 ? 2 : 1));
            formMenuSound(11, variant);
            showHelp();
        }
        return 3;
    case 0x100:
        formMenuSound(0, variant);
        // The same button closes and opens. On an open item it takes the shown value and returns 2
        // so that the caller stores it; on a closed one it only opens the item for editing.
        if (!window->isClosed(i)) {
            confirmed[i] = std::uint8_t(window->value(i));
            window->setClosed(i, 1);
            return 2;
        }
        window->setClosed(i, 0);
        return 0;
    case 0x200:
        formMenuSound(3, variant);
        // With the item closed, cancel leaves the screen. With it open, cancel puts the confirmed
        // value back, and the help text has to follow.
        if (window->isClosed(i))
            return 1;
        window->setValueAndRefresh(i, confirmed[i]);
        window->setClosed(i, 1);
        showHelp();
        return 0;
    default: return 0;
    }
}

void formTacticsSetting::store(std::uint8_t* sheet) const
{
    if (sheet == nullptr)
        return;
    // Both items are written from confirmed, whichever one was just taken, so a value still being
    // stepped is not saved. The item not edited is written back as load reduced it: a stored 4
    // returns as 1.
    std::uint8_t* set = formSetRecord(sheet, formCurrentSet(sheet));
    set[kFirst] = confirmed[0];
    set[kSecond] = confirmed[1];
    // This byte depends on the second item alone: choice 0 writes 2, choices 1 and 2 write 0.
    set[kDerived] = confirmed[1] == 0 ? 2 : 0;
}

// ---- the screen (state 10) ---------------------------------------------------------------------

namespace {

struct TacticsScreen {
    formTacticsSetting* controller = nullptr;
    const formDataManage* owner = nullptr;
};
// One slot for each side, picked by the low bit of work->side.
TacticsScreen gScreens[2];

TacticsScreen& screenOf(const formTeamWork* work)
{
    TacticsScreen& s = gScreens[work->side & 1];
    // A controller of a manager already closed lost its window with it.
    if (s.owner != formDataManageCurrent()) {
        // Clearing the pointer first keeps the destructor from reaching for the window that is
        // gone.
        if (s.controller != nullptr)
            s.controller->window = nullptr;
        delete s.controller;
        s = TacticsScreen();
    }
    return s;
}

}  // namespace

const formTacticsSetting* formTacticsSettingOf(const formTeamWork* work)
{
    // Looking up the slot can itself delete a controller left from an earlier manager, so a
    // pointer kept from a previous call may no longer be valid. Null when the screen is not open
    // on that side.
    return work != nullptr ? screenOf(work).controller : nullptr;
}

std::int32_t formStateTacticsSetting(formTeamWork* work, std::int32_t phase)
{
    TacticsScreen& s = screenOf(work);
    if (phase == kFormEnter) {
        delete s.controller;
        s.controller = formTacticsSettingCreate(work->side);
        // Recorded even if the controller could not be made, so that the next lookup finds the
        // slot current and does not reset it.
        s.owner = formDataManageCurrent();
        if (s.controller != nullptr) {
            // The window changes hands only if the manager accepts it; otherwise windowOwned keeps
            // its value and the destructor decides by it.
            if (formChildAdd(s.controller->window))
                s.controller->windowOwned = 0;
            s.controller->load(work->team);
        }
        formScreenSetMode(work->screen, 5);
        formSetGuideCode(work, 22);
        return 0;
    }
    if (phase == kFormLeave) {
        delete s.controller;
        s.controller = nullptr;
        formScreenShowSelection(work->screen, true);
        formSetGuideCode(work, 0);
        return 0;
    }
    // Without its window the screen has nothing to show: back at once.
    if (s.controller == nullptr || s.controller->window == nullptr)
        return kFormBack;
    // Each confirmed item goes into the sheet at once, so leaving with cancel afterwards does not
    // undo it.
    switch (s.controller->handleInput(work->keys)) {
    case 1: return kFormBack;
    case 2:
        // Confirming keeps the screen open; only cancel leaves it.
        s.controller->store(work->team);
        return 0;
    default: return 0;
    }
}
