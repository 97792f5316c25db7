#pragma once
// The support menu screen (state 9): four team values kept in the team
// sheet, two option values (bytes 1980 and 1981) and two on/off toggles
// (bytes 1982 and 1983), edited on `formSupportMenuWindow` and written back
// only when the person confirms with the button.
#include <cstdint>

struct formTeamWork;
class formSupportMenuWindow;

// 2 while the manager edits in a match (its per-side query), else 1 when
// the current formation set is not 0 or the manager's mode is 9, else 0.
std::int32_t formSupportMenuKind(const formTeamWork* work);

class formSupportMenu {
public:
    virtual ~formSupportMenu();

    // Values from the sheet; with kind 1 or 2 both toggles are 0 and
    // refused. Then the window is made (and given to the manager).
    void load(std::int32_t kind, const std::uint8_t* sheet);
    // 0 nothing or a toggle changed, 1 leave without storing, 2 confirmed,
    // 3 cursor moved, 5 refused, 7 an option item was opened.
    std::int32_t input(std::uint32_t word);
    // While an option item is open: 2 closed taking its value, 1 closed
    // without, 3 stepped, 0 anything else.
    std::int32_t itemInput(std::uint32_t word);
    void redraw();
    // The four values into sheet bytes 1980 to 1983.
    void store(std::uint8_t* sheet) const;

    std::uint8_t variant = 0;
    std::uint8_t cursor = 0;
    std::uint8_t values[4] = {0, 0, 0, 0};
    std::uint8_t enabled[5] = {1, 1, 1, 1, 1};
    formSupportMenuWindow* window = nullptr;
    std::uint8_t windowOwned = 1;
};

formSupportMenu* formSupportMenuCreate(std::uint8_t variant, const std::uint8_t* sheet, std::int32_t kind);

std::int32_t formStateSupportMenu(formTeamWork* work, std::int32_t phase);  // 9
