#pragma once
// The tactics setting screen: the two A/B/C settings of the team's current
// formation set. `formTacticsSettingWin` shows the two option items under a
// title with a help line that explains the highlighted choice;
// `formTacticsSetting` moves the cursor between them, opens, changes,
// confirms and cancels them, and writes the confirmed values back.
//
// Frame: entry 126 (variant 0) or 129 (variant 1); its body holds the title
// text, the help line and the two items; an item shows its value (times 0
// closed, 1 open) and holds its cursor mark.
#include <cstdint>
#include <string>

#include "prg/formation/formWindow.h"

struct formTeamWork;

class formTacticsSettingWin : public formEditorWindow {
public:
    bool setup(std::uint8_t variant);
    // Item i is 0 or 1; other indices are ignored (value answers 0,
    // isClosed true).
    std::int32_t value(std::int32_t i) const;
    bool isClosed(std::int32_t i) const;
    // 0 or 1 sets the closed state, 2 and above toggles it.
    void setClosed(std::int32_t i, std::int32_t flag);
    void setValue(std::int32_t i, std::int32_t v);
    void setValueAndRefresh(std::int32_t i, std::int32_t v);
    void setHelpText(std::uint32_t textId);
    // The choice list's cursor on item i.
    void setCursor(std::int32_t i);

    mnNode* title = nullptr;
    mnNode* help = nullptr;
    mnNode* items[2] = {nullptr, nullptr};
    std::uint8_t values[2] = {0, 0};
    std::uint8_t closed[2] = {1, 1};
    std::uint8_t cursor = 0;
    std::uint32_t helpText = 0;
    // What the items show, for reading back.
    std::string shown[2];

private:
    void refresh(std::int32_t i);
};

formTacticsSettingWin* formTacticsSettingWinCreate(std::uint8_t variant);

class formTacticsSetting {
public:
    virtual ~formTacticsSetting();
    // From the current formation set (values modulo 3); the help line shown.
    void load(const std::uint8_t* sheet);
    // 0 nothing or an item opened/closed, 1 leave, 2 a value confirmed, 3
    // handled.
    std::int32_t handleInput(std::uint32_t word);
    // The confirmed values into the current set's bytes 77 and 79, and its
    // byte 76: 2 when the second value is 0, else 0.
    void store(std::uint8_t* sheet) const;
    void showHelp();

    std::uint8_t variant = 0;
    std::uint8_t current = 0;
    std::uint8_t confirmed[2] = {0, 0};
    formTacticsSettingWin* window = nullptr;
    // The window is the controller's own until the manager takes it as a
    // child.
    std::uint8_t windowOwned = 1;
};

// None when the window cannot be made.
formTacticsSetting* formTacticsSettingCreate(std::uint8_t variant);

// The help text of item i at value v.
std::uint32_t formTacticsHelpText(std::int32_t item, std::int32_t value);

std::int32_t formStateTacticsSetting(formTeamWork* work, std::int32_t phase);  // 10
// The side's tactics setting controller while its screen is open.
const formTacticsSetting* formTacticsSettingOf(const formTeamWork* work);
