#pragma once
// The quick setting screen: a grid of on/off options and two value items
// that, applied, change the formation, the line-up, the set-piece takers
// and the tactics of the side's team sheet in one step; a results box then
// lists what changed and the person keeps or discards it. State 18 shows
// the grid; state 19 applies the remembered options at once.
//
// The grid has two columns of nine places; place (column, row) holds item
// kFormQuickPlaces[column][row]. Items 0 to 13 are option flags (1/2, 3/4
// and 5/6 exclude each other; 13 is never enabled and up and down skip
// it), 14 asks for the suggestion, 15 applies, 16 and 17 open the two
// value items. The value items are the team's two support options (sheet
// bytes 1980 and 1981); options 0 and 7 are remembered in the two support
// toggles (bytes 1982 and 1983).
#include <cstdint>

struct formTeamWork;
class formQuickSettingWindow;
class formQuickSettingMesWin;
class formMessageWindow;

constexpr std::int32_t kFormQuickOptions = 14;
extern const std::uint8_t kFormQuickPlaces[2][9];
extern const std::uint32_t kFormQuickHelp[18];

struct formQuickSetGrid {
    std::uint8_t side = 0;
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint8_t third = 0;
    const std::uint32_t* helpTexts = kFormQuickHelp;
    // 3 closed, else the open value item (0 or 1).
    std::uint8_t openState = 3;
    std::uint8_t options[kFormQuickOptions] = {};
    std::uint8_t enabled[kFormQuickOptions] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::uint16_t values[2] = {0, 0};
    // The help text shown for the place under the cursor.
    std::uint32_t helpShown = 0;
    formQuickSettingWindow* grid = nullptr;
    formQuickSettingMesWin* results = nullptr;
    formMessageWindow* message = nullptr;
};

// The item under the grid's cursor.
std::int32_t formQuickSetItem(const formQuickSetGrid* grid);
// The help text of an item: its own text while enabled, else the reason
// it is disabled (0x011D0013 when the short form is asked for).
std::uint32_t formQuickSetHelp(const formTeamWork* work, const formQuickSetGrid* grid, std::int32_t item,
                               bool shortForm = false);
// Disables what the situation refuses (the flag, the enabled flag and the
// place's look).
void formQuickSetDisableItems(formTeamWork* work, formQuickSetGrid* grid);
// 0 nothing, 1 cancel, 2 item 15 (apply), 3 moved or toggled, 5 refused, 6
// item 14 (suggest), 7 item 16 or 17 (its value item opened).
std::int32_t formQuickSetGridInput(formQuickSetGrid* grid, std::uint32_t keys);
// The open value item: the page keys step it (modulo its choices), decide
// or cancel close it. 0 open, 1 closed.
std::int32_t formQuickSetValueInput(formQuickSetGrid* grid, std::uint32_t keys);
// Option flag k toggled; set, it clears its partner (items 1..6).
void formQuickSetToggle(std::uint8_t options[14], std::int32_t item);
// Option flag k set, its partner cleared.
void formQuickSetToggleOn(std::uint8_t options[14], std::int32_t item);

// ---- application ------------------------------------------------------------------------------
// The answers of the two requests the application sends the manager's
// owner (a match host answers them; before a match no one does and there
// is no recommendation).
struct formQuickAdvice {
    std::uint8_t code = 0;         // 0x8000002: 0 none, 1..4
    std::uint8_t changed = 0;      // 0x8000003: the line-up was changed
    std::uint8_t order[32] = {};
    std::uint8_t form[53] = {};
};
// Asks the owner (the hook replaces the asking, for tests; null puts it
// back).
using formQuickAsk = void (*)(const formTeamWork* work, bool second, formQuickAdvice* advice);
void formQuickSetAskHook(formQuickAsk hook);
void formQuickSetAsk(const formTeamWork* work, bool second, formQuickAdvice* advice);

// Applies the options to the side's sheet: results[14] gets the text of
// every change made (0 for none).
void formQuickSetApply(std::uint32_t results[14], formTeamWork* work, const std::uint8_t options[14],
                       const std::uint16_t values[2]);
// The line pass: the two support toggles from options 0 and 7 (while
// their items are enabled), a line preset (option 3 or 4), the placement
// against the other side (11) and the forwards' runs (8).
void formQuickSetLines(std::uint32_t results[14], formTeamWork* work, const std::uint8_t options[14]);
// The suggested options.
void formQuickSetSuggest(formTeamWork* work, std::uint8_t options[14]);

// The eleven's figures: each starter's rating at his slot's position
// code, weighed by his condition (0 for an empty slot).
void formQuickSetFigures(const formTeamWork* work, std::int32_t figures[11]);
// The two line presets on the current formation set.
void formQuickSetLinePreset(std::uint8_t* sheet, std::int32_t preset);
void formQuickSetReshape(std::uint8_t* sheet, bool compact);
bool formQuickSetRoles(formTeamWork* work);
bool formQuickSetMarkKey(formTeamWork* work);
// Slots 1..10 in position groups 9, 11 and 12: their tactic (direction)
// byte gains the forward bit unless it already holds a pair.
void formQuickSetAttackBits(std::uint8_t* sheet);

// The side's grid as the quick setting screen holds it (for reading back).
const formQuickSetGrid* formQuickSetGridOf(const formTeamWork* work);

std::int32_t formStateQuickSetting(formTeamWork* work, std::int32_t phase);  // 18
std::int32_t formStateQuickApply(formTeamWork* work, std::int32_t phase);    // 19
