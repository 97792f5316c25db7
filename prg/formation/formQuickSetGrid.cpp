// The quick setting's option grid, its input and disabling rules, and the
// screen's two states (18 the grid, 19 the remembered options applied at
// once).
#include "prg/formation/formQuickSetGrid.h"

#include <algorithm>
#include <cstring>

#include "prg/formation/formChildWindows.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formFormationMessage.h"
#include "prg/formation/formQuickSettingWindow.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/formation/formSupportMenu.h"
#include "prg/formation/formTeamSetting.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/system/task/sysActorGroup.h"

// Indexed by column, then row. Rows 0 and 1 hold items 14 to 17, and rows 2 to 8 hold options 0 to
// 6 on the left and 7 to 13 on the right. Column 1, row 4 is therefore item 9.
const std::uint8_t kFormQuickPlaces[2][9] = {{14, 16, 0, 1, 2, 3, 4, 5, 6}, {15, 17, 7, 8, 9, 10, 11, 12, 13}};

const std::uint32_t kFormQuickHelp[18] = {0x011D0010, 0x011D0011, 0x011D0035, 0x011D0005, 0x011D0006, 0x011D000B,
                                          0x011D000C, 0x010C0028, 0x011D0007, 0x011D0008, 0x011D0009, 0x011D000A,
                                          0x011D002C, 0x011D002C, 0x011D0001, 0x011D0000, 0x011D002E, 0x011D002D};

namespace {

// The questions of the screen: use the suggestion, keep the result,
// discard it; and the two answers.
constexpr std::uint32_t kAskSuggestion = 0x011D0004;
constexpr std::uint32_t kAskKeep = 0x011D0002;
constexpr std::uint32_t kAskDiscard = 0x011D0003;

const formDataManage* manager() { return formDataManageCurrent(); }

bool inMatch()
{
    const formDataManage* d = manager();
    return d != nullptr && d->isPerSide();
}

// The low four bits of the manager's mode, or 0 without a manager. The rules below test it for 9.
int managerMode()
{
    const formDataManage* d = manager();
    return d != nullptr ? (d->mode & 0x0F) : 0;
}

// True when either of the two sheets has the team id 0xFFFF, whichever side is asking. Without a
// manager it is false, so item 11 stays enabled.
bool secondTeamMissing()
{
    const formDataManage* d = manager();
    return d != nullptr && (formSheetU16(d->work[0].team, kFsTeamId) == 0xFFFF ||
                            formSheetU16(d->work[1].team, kFsTeamId) == 0xFFFF);
}

// Options 1 and 2, 3 and 4, 5 and 6 exclude each other. The other items have no partner and give
// -1, which callers must test before using it as an index.
std::int32_t partnerOf(std::int32_t item)
{
    switch (item) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    case 5: return 6;
    case 6: return 5;
    default: return -1;
    }
}

formTeamWork* workOf(const formQuickSetGrid* g)
{
    formDataManage* d = formDataManageCurrent();
    return d != nullptr ? &d->work[g->side & 1] : nullptr;
}

// The window's position of an item: options 0..13 are positions 0..13, 14
// and 15 the pair, 16 and 17 the option items.
void showCursor(formQuickSetGrid* g)
{
    const std::int32_t item = formQuickSetItem(g);
    // The work only tells whether a manager exists. Without one the plain text of the item is
    // shown, even for a disabled option.
    if (formTeamWork* w = workOf(g))
        g->helpShown = formQuickSetHelp(w, g, item);
    else
        g->helpShown = g->helpTexts[item];
    if (g->grid != nullptr)
        g->grid->setCursor(item);
    if (g->results != nullptr) {
        // The help goes in the first of the fourteen places and the rest are zero, so a cursor
        // move replaces whatever the results window was showing.
        std::uint32_t ids[14] = {g->helpShown};
        g->results->setTexts(ids);
    }
}

// Copies the whole grid state to the window. It ends in showCursor, so it also puts the help text
// over any results on display.
void redrawGrid(formQuickSetGrid* g)
{
    if (g->grid == nullptr)
        return;
    for (std::int32_t k = 0; k < kFormQuickOptions; ++k) {
        g->grid->setChecked(k, g->options[k]);
        g->grid->setAvailable(k, g->enabled[k]);
        g->grid->enableRow(k, g->enabled[k]);
    }
    for (std::int32_t k = 0; k < 2; ++k)
        g->grid->setOptionValue(k, g->values[k]);
    showCursor(g);
}

}  // namespace

std::int32_t formQuickSetItem(const formQuickSetGrid* g)
{
    // Row and column are limited here so that the lookup stays inside the table.
    return kFormQuickPlaces[g->column & 1][std::min<int>(g->row, 8)];
}

std::uint32_t formQuickSetHelp(const formTeamWork*, const formQuickSetGrid* g, std::int32_t item, bool shortForm)
{
    if (item < 0 || item >= 18)
        return 0;
    // The range test has to come first: enabled covers the options only, and items 14 to 17 are
    // never disabled.
    if (item >= kFormQuickOptions || g->enabled[item] != 0)
        return g->helpTexts[item];
    // From here on the option is disabled and the first matching reason gives the text. In mode 9
    // a disabled item 11 gets the mode's text even if a team is missing too.
    if (managerMode() == 9)
        return 0x011D0026;
    if (inMatch())
        return 0x011D0027;
    if (item == 11 && secondTeamMissing())
        return 0x011D0028;
    return shortForm ? 0x011D0013 : 0x011D0025;
}

// Turns items off and never on again, so it needs a freshly reset grid. It must run before
// loadOptions, which reads the enabled flags. The grid window may be absent; the arrays are still
// updated.
void formQuickSetDisableItems(formTeamWork* work, formQuickSetGrid* g)
{
    const auto disable = [g](std::int32_t item) {
        g->options[item] = 0;
        g->enabled[item] = 0;
        if (g->grid != nullptr) {
            g->grid->setChecked(item, 0);
            g->grid->clearAvailable(item);
            g->grid->enableRow(item, 0);
        }
    };
    // A current set other than 0 takes away options 0, 5, 6 and 7. Mode 9 alone takes away 0, 6
    // and 7 and leaves 5.
    const bool otherSet = formCurrentSet(work->team) != 0;
    if (otherSet || managerMode() == 9)
        for (std::int32_t item : {0, 6, 7})
            disable(item);
    if (otherSet)
        disable(5);
    if (secondTeamMissing())
        disable(11);
    // With a per-side manager both sides lose options 0 and 7, and side 1 loses 5 and 6 as well.
    if (inMatch()) {
        disable(0);
        disable(7);
        if (work->side == 1) {
            disable(5);
            disable(6);
        }
    }
    // Disabled in every case. The cursor rules in formQuickSetGridInput count on this when they
    // leave out the last place of column 1.
    disable(13);
}

// Setting an option clears its partner: turning on 3 clears 4. At most one of a pair is then set,
// and both may be off.
void formQuickSetToggleOn(std::uint8_t options[14], std::int32_t item)
{
    if (item < 0 || item >= kFormQuickOptions)
        return;
    options[item] = 1;
    if (const std::int32_t p = partnerOf(item); p >= 0)
        options[p] = 0;
}

void formQuickSetToggle(std::uint8_t options[14], std::int32_t item)
{
    if (item < 0 || item >= kFormQuickOptions)
        return;
    // Switching off leaves the partner alone, so it does not come on in its place.
    if (options[item] != 0)
        options[item] = 0;
    else
        formQuickSetToggleOn(options, item);
}

// Returns 0 for nothing done, 1 for cancel, 2 for item 15, 3 for a move or a changed option, 5 for
// a disabled option, 6 for item 14 and 7 for an opened option item. formStateQuickSetting acts on
// 1, 2, 6 and 7. Cancel is tested first and wins over decide when both keys are down.
std::int32_t formQuickSetGridInput(formQuickSetGrid* g, std::uint32_t keys)
{
    if (g == nullptr)
        return 0;
    if (keys & 0x200) {
        formMenuSound(3, g->side);
        return 1;
    }
    if (keys & 0x100) {
        const std::int32_t item = formQuickSetItem(g);
        if (item < kFormQuickOptions && g->enabled[item] == 0) {
            formMenuSound(4, g->side);
            return 5;
        }
        switch (item) {
        case 14: formMenuSound(0, g->side); return 6;
        case 15: formMenuSound(0, g->side); return 2;
        case 16:
        case 17:
            formMenuSound(0, g->side);
            // Items 16 and 17 become 0 and 1, the index of the value that formQuickSetValueInput
            // will change.
            g->openState = std::uint8_t(item - 16);
            if (g->grid != nullptr)
                g->grid->toggleOpen(item - 16);
            return 7;
        default:
            formQuickSetToggle(g->options, item);
            // All options are drawn again because the toggle may have cleared a partner too.
            if (g->grid != nullptr)
                for (std::int32_t k = 0; k < kFormQuickOptions; ++k)
                    g->grid->setChecked(k, g->options[k]);
            formMenuSound(9, g->side);
            return 3;
        }
    }
    if (keys & 0x3) {
        // Column 1 has eight places: its ninth is item 13, never enabled.
        const int rows = g->column == 0 ? 9 : 8;
        // Adding rows - 1 steps back without going negative: from row 0 of column 0, (0 + 8) % 9
        // gives 8. In column 1, down from row 7 gives 8 % 8, row 0.
        g->row = std::uint8_t((keys & 0x1) ? (g->row + rows - 1) % rows : (g->row + 1) % rows);
        formMenuSound(10, g->side);
        showCursor(g);
        return 3;
    }
    if (keys & 0xC) {
        // The place beside the last of column 0 is item 13: no move there.
        if (g->column == 0 && g->row >= 8)
            return 0;
        // The row is kept. Rows 0 to 7 exist in both columns, so coming back from column 1 needs
        // no check.
        g->column ^= 1;
        formMenuSound(10, g->side);
        showCursor(g);
        return 3;
    }
    return 0;
}

// Handles the opened value list. 1 means no list is open any more, which sends the state back to
// the grid; 0 means it stays open.
std::int32_t formQuickSetValueInput(formQuickSetGrid* g, std::uint32_t keys)
{
    if (g == nullptr || g->openState > 1)
        return 1;
    const std::int32_t k = g->openState;
    // The first item has three choices, the second five.
    const std::int32_t n = k == 0 ? 3 : 5;
    if (keys & 0x3000) {
        // Key 0x1000 steps back and 0x2000 forward, both wrapping. With five choices, back from 0
        // is (0 + 4) % 5, which is 4.
        g->values[k] = std::uint16_t((g->values[k] + ((keys & 0x1000) ? n - 1 : 1)) % n);
        if (g->grid != nullptr)
            g->grid->setOptionValue(k, g->values[k]);
        formMenuSound(11, g->side);
        return 0;
    }
    // The value was changed in place, so decide and cancel both keep it and differ only in their
    // sound.
    if (keys & 0x300) {
        formMenuSound((keys & 0x100) ? 0 : 3, g->side);
        // toggleOpen would open a closed list, hence the test.
        if (g->grid != nullptr && g->grid->isOpen(k))
            g->grid->toggleOpen(k);
        // Any value above 1 means that no list is open.
        g->openState = 3;
        return 1;
    }
    return 0;
}

// ---- the screen ---------------------------------------------------------------------------------

namespace {

// One record per side, held in gSides beyond a single visit to the screen. The remembered options
// last from one visit to the next, while the grid and the original sheet are set anew on each
// entry.
struct QuickSide {
    const formDataManage* owner = nullptr;
    std::uint32_t ownerSerial = 0;
    formQuickSetGrid grid;
    std::uint8_t remembered[kFormQuickOptions] = {};
    // Kept apart from the grid's options until the player accepts it, so a refusal has nothing to
    // undo.
    std::uint8_t suggestion[kFormQuickOptions] = {};
    // The sheet as it was before the application.
    std::uint8_t original[kFormSheetSize] = {};
    std::uint32_t results[14] = {};
    formMessageWindow* question = nullptr;
    std::uint8_t answer = 0;
    // Number of questionInput calls that still ignore the keys.
    std::uint32_t wait = 0;
    // The field view's page, 0 to 3.
    std::uint8_t page = 0;
    // Cycles through 1, 2 and 3; never 0.
    std::uint8_t displayOption = 1;
};
QuickSide gSides[2];

QuickSide& sideOf(const formTeamWork* work) { return formSideRecord(gSides, work); }

void endWindow(mnWindow* w)
{
    formChildEnd(w);
}

void closeQuestion(QuickSide& q)
{
    // The pointer is cleared before the window is ended, so the record never refers to an ended
    // window.
    mnWindow* w = q.question;
    q.question = nullptr;
    endWindow(w);
}

// Replaces any open question and starts on the first answer. The answer is held in the record, not
// in the window, so questionInput works even if no window could be made.
void ask(QuickSide& q, const formTeamWork* work, std::uint32_t text)
{
    closeQuestion(q);
    q.answer = 0;
    q.question = formMessageWindowCreate(work->side, 4, 2);
    if (q.question == nullptr)
        return;
    q.question->setFirstTextAll(mnStrGet(text));
    // The window belongs to this function until formChildAdd takes it, so a refused one is deleted
    // here.
    if (!formChildAdd(q.question)) {
        delete q.question;
        q.question = nullptr;
    }
}

// A question's keys: left and right choose the answer, decide takes it,
// cancel answers the second. 0 still open, 1 the first answer, 2 the
// second.
std::int32_t questionInput(QuickSide& q, const formTeamWork* work)
{
    // With a wait of 10, ten calls return 0 whatever is pressed and the eleventh reads the keys.
    if (q.wait > 0) {
        --q.wait;
        return 0;
    }
    const std::uint32_t keys = work->keys;
    if (keys & 0xC) {
        // With two answers, left and right do the same thing.
        q.answer ^= 1;
        formMenuSound(10, work->side);
        // The question's two answers stand 200 apart; the cursor follows.
        if (q.question != nullptr && q.question->answerCursor != nullptr)
            q.question->answerCursor->setOffset(200.0f * float(q.answer), 0.0f, 0.0f, 0.0f);
        return 0;
    }
    if (keys & 0x100) {
        formMenuSound(0, work->side);
        return q.answer == 0 ? 1 : 2;
    }
    if (keys & 0x200) {
        formMenuSound(3, work->side);
        return 2;
    }
    return 0;
}

// The screen's preparation: the formation screen's mode, the team setting
// panel, the grid for the side and the sheet as it stands.
void formQuickSetPrepare(formTeamWork* work, QuickSide& q)
{
    formScreenSetMode(work->screen, 20);
    formTeamSettingShow(work);
    // This resets the window pointers along with the options, so releaseWindows has to run first
    // or the old windows would be lost.
    q.grid = formQuickSetGrid();
    q.grid.side = work->side;
    // The copy that discard goes back to; it must be taken before anything is applied.
    std::memcpy(q.original, work->team, kFormSheetSize);
}

void releaseWindows(QuickSide& q)
{
    closeQuestion(q);
    mnWindow* g = q.grid.grid;
    mnWindow* r = q.grid.results;
    q.grid.grid = nullptr;
    q.grid.results = nullptr;
    endWindow(g);
    endWindow(r);
}

// The remembered options as the grid takes them: options 0 and 7 from the
// sheet's two bytes; only enabled items take a value.
void loadOptions(formTeamWork* work, QuickSide& q)
{
    // Disabled options load as 0, whatever was remembered for them.
    for (std::int32_t k = 0; k < kFormQuickOptions; ++k)
        q.grid.options[k] = q.grid.enabled[k] != 0 ? q.remembered[k] : 0;
    if (q.grid.enabled[0] != 0)
        q.grid.options[0] = work->team[kFsSupport + 2] != 0 ? 1 : 0;
    if (q.grid.enabled[7] != 0)
        q.grid.options[7] = work->team[kFsSupport + 3] != 0 ? 1 : 0;
    // The remainder keeps each value within its choices, 0 to 2 and 0 to 4. A stored byte of 7
    // gives 1 for the first and 2 for the second.
    q.grid.values[0] = std::uint16_t(work->team[kFsSupport] % 3);
    q.grid.values[1] = std::uint16_t(work->team[kFsSupport + 1] % 5);
}

void showResults(QuickSide& q)
{
    // The window is made on demand here because formStateQuickApply does not create one on entry.
    if (q.grid.results == nullptr)
        if ((q.grid.results = formQuickSettingMesWinCreate(1, q.grid.side)) != nullptr)
            if (!formChildAdd(q.grid.results)) {
                delete q.grid.results;
                q.grid.results = nullptr;
            }
    if (q.grid.results != nullptr)
        q.grid.results->setTexts(q.results);
}

// Fills the result texts from the current options and values, shows them and starts the review at
// its first page and display option.
void apply(formTeamWork* work, QuickSide& q)
{
    formQuickSetApply(q.results, work, q.grid.options, q.grid.values);
    showResults(q);
    q.page = 0;
    q.displayOption = 1;
    formScreenSetMode(work->screen, 20);
}

// The review of a result: 0 stay, 4 the keep question, 5 the discard
// question.
std::int32_t review(formTeamWork* work, QuickSide& q)
{
    const std::uint32_t keys = work->keys;
    if (keys & 0x3000) {
        // Adding 3 modulo 4 is one page back: from page 0 it gives 3.
        q.page = std::uint8_t((q.page + ((keys & 0x1000) ? 3 : 1)) % 4);
        formMenuSound(11, work->side);
        // The view is used only while the current manager's group still contains it.
        if (work->fieldView != nullptr && formDataManageCurrent() != nullptr &&
            sysActorGroupContains(formDataManageCurrent(), work->fieldView))
            static_cast<formSmallFieldWindow*>(work->fieldView)->setView(q.page);
        return 0;
    }
    if (keys & 0x20000) {
        // 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1, which is 1.
        q.displayOption = std::uint8_t(q.displayOption % 3 + 1);
        formScreenRedrawIf(work->screen, true, q.displayOption);
        return 0;
    }
    if (keys & 0x3) {
        if (q.grid.results != nullptr && q.grid.results->scroll(keys & 0x3) == 3)
            formMenuSound(10, work->side);
        return 0;
    }
    if (keys & 0x200) {
        formMenuSound(3, work->side);
        ask(q, work, kAskDiscard);
        return 5;
    }
    if (keys & 0x100) {
        formMenuSound(0, work->side);
        ask(q, work, kAskKeep);
        return 4;
    }
    return 0;
}

void keep(formTeamWork* work, QuickSide& q)
{
    // The kept sheet becomes the new original, so a later discard would return to it.
    std::memcpy(q.original, work->team, kFormSheetSize);
    formScreenRefreshFull(work);
    if (work->other != nullptr)
        formScreenRefresh(work->other);
}

void discard(formTeamWork* work, QuickSide& q)
{
    std::memcpy(work->team, q.original, kFormSheetSize);
    formScreenRefreshFull(work);
}

void rememberOptions(const formTeamWork* work, QuickSide& q)
{
    // With set 0 every option is stored, disabled ones as 0. With another set only the enabled
    // ones are, so an option 5 remembered as 1 stays 1 although the grid shows it off.
    const bool all = formCurrentSet(work->team) == 0;
    for (std::int32_t k = 0; k < kFormQuickOptions; ++k)
        if (all || q.grid.enabled[k] != 0)
            q.remembered[k] = q.grid.options[k];
}

void showTeamSettingFrame(formTeamWork* work, bool on)
{
    if (formTeamSettingWindow* t = formTeamSettingOf(work))
        if (t->frame != nullptr)
            t->frame->visible = on ? 1 : 0;
}

}  // namespace

const formQuickSetGrid* formQuickSetGridOf(const formTeamWork* work) { return &sideOf(work).grid; }

// Steps: 0 the grid, 1 an open value list, 2 the review, 3 the suggestion question, 4 the keep
// question, 5 the discard question. Returning kFormBack leaves the screen; 0 stays.
std::int32_t formStateQuickSetting(formTeamWork* work, std::int32_t phase)
{
    QuickSide& q = sideOf(work);
    formQuickSetGrid& g = q.grid;
    if (phase == kFormEnter) {
        releaseWindows(q);
        formQuickSetPrepare(work, q);
        formMenuShowFrame(work->list, false);
        formScreenShowOverlay(work->screen, false);
        g.grid = formQuickSettingWindowCreate(work->side);
        if (g.grid != nullptr && !formChildAdd(g.grid)) {
            delete g.grid;
            g.grid = nullptr;
        }
        if (g.grid != nullptr)
            g.grid->fillTexts();
        g.results = formQuickSettingMesWinCreate(1, work->side);
        if (g.results != nullptr && !formChildAdd(g.results)) {
            delete g.results;
            g.results = nullptr;
        }
        // Comes after the window is created, so that its rows are marked too, and before
        // loadOptions, which needs the enabled flags.
        formQuickSetDisableItems(work, &g);
        showTeamSettingFrame(work, false);
        if (work->fieldView != nullptr && manager() != nullptr &&
            sysActorGroupContains(manager(), work->fieldView))
            static_cast<formSmallFieldWindow*>(work->fieldView)->setView(0);
        loadOptions(work, q);
        redrawGrid(&g);
        return 0;
    }
    if (phase == kFormLeave) {
        // Runs on every leave, so the options are remembered after a cancel as well as after a
        // kept result.
        rememberOptions(work, q);
        formScreenShowOverlay(work->screen, true);
        showTeamSettingFrame(work, true);
        formTeamSettingRelease(work);
        releaseWindows(q);
        return 0;
    }
    switch (work->step) {
    case 0:
        switch (formQuickSetGridInput(&g, work->keys)) {
        case 1: return kFormBack;
        case 2:
            apply(work, q);
            work->step = 2;
            return 0;
        case 6: {
            // The suggestion starts from the current options. Only the window's check marks show
            // it for now; g.options changes on the first answer.
            std::memcpy(q.suggestion, g.options, sizeof q.suggestion);
            formQuickSetSuggest(work, q.suggestion);
            // Disabled items take no suggestion.
            for (std::int32_t k = 0; k < kFormQuickOptions; ++k)
                if (g.enabled[k] == 0)
                    q.suggestion[k] = 0;
            if (g.grid != nullptr)
                for (std::int32_t k = 0; k < kFormQuickOptions; ++k)
                    g.grid->setChecked(k, q.suggestion[k]);
            ask(q, work, kAskSuggestion);
            // The question ignores keys for half the intro's frames.
            q.wait = formIntroFramesNow() / 2;
            work->step = 3;
            return 0;
        }
        case 7: work->step = 1; return 0;
        default: return 0;
        }
    case 1:
        if (formQuickSetValueInput(&g, work->keys) == 1)
            work->step = 0;
        return 0;
    case 2: {
        const std::int32_t r = review(work, q);
        if (r != 0)
            work->step = std::uint8_t(r);
        return 0;
    }
    case 3: {
        const std::int32_t a = questionInput(q, work);
        if (a == 0)
            return 0;
        if (a == 1)
            std::memcpy(g.options, q.suggestion, sizeof g.options);
        closeQuestion(q);
        // Needed for both answers: after a refusal it puts the check marks back to the unchanged
        // options.
        redrawGrid(&g);
        work->step = 0;
        return 0;
    }
    case 4: {
        const std::int32_t a = questionInput(q, work);
        if (a == 0)
            return 0;
        closeQuestion(q);
        if (a == 1) {
            keep(work, q);
            return kFormBack;
        }
        // Refusing to keep returns to the review with the result still applied.
        work->step = 2;
        return 0;
    }
    case 5: {
        const std::int32_t a = questionInput(q, work);
        if (a == 0)
            return 0;
        closeQuestion(q);
        // Discarding goes back to the grid, not out of the screen, so other options can be tried
        // on the restored sheet.
        if (a == 1) {
            discard(work, q);
            std::fill(std::begin(q.results), std::end(q.results), 0u);
            formScreenSetMode(work->screen, 20);
            redrawGrid(&g);
            work->step = 0;
            return 0;
        }
        work->step = 2;
        return 0;
    }
    default: work->step = 0; return 0;
    }
}

// Applies the remembered options on entry and then only reviews the result. It creates no grid
// window, so the disabling rules work on the arrays alone. Leaving does not store the options
// again.
std::int32_t formStateQuickApply(formTeamWork* work, std::int32_t phase)
{
    QuickSide& q = sideOf(work);
    if (phase == kFormEnter) {
        releaseWindows(q);
        formQuickSetPrepare(work, q);
        formQuickSetDisableItems(work, &q.grid);
        loadOptions(work, q);
        apply(work, q);
        return 0;
    }
    if (phase == kFormLeave) {
        releaseWindows(q);
        formTeamSettingRelease(work);
        formScreenSetMode(work->screen, 0);
        return 0;
    }
    switch (work->step) {
    case 4:
    case 5: {
        const std::int32_t a = questionInput(q, work);
        if (a == 0)
            return 0;
        closeQuestion(q);
        // Unlike in the grid state, a confirmed discard also leaves, as there is no grid to return
        // to.
        if (a == 1) {
            if (work->step == 4)
                keep(work, q);
            else
                discard(work, q);
            return kFormBack;
        }
        // Step 0 falls to the default case, which is the review.
        work->step = 0;
        return 0;
    }
    default: {
        const std::int32_t r = review(work, q);
        if (r != 0)
            work->step = std::uint8_t(r);
        return 0;
    }
    }
}
