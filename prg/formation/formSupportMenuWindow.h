#pragma once
// The window of the team-support settings: two option items with level
// choices, two on/off toggles and a confirmation button, each on a
// labelled row drawn normal or dimmed by its availability.
//
// Frame: entry 63 (variant 0) or 70 (variant 1); its body holds the title
// text and the five rows (positions 0..4: the two option items, the two
// toggles, the button). A row holds its label, its value node and its
// cursor mark; an option item's value node shows the choice (times 0
// closed, 1 open), a toggle's plays animation 6 when on and 5 when off.
#include <cstdint>
#include <string>

#include "prg/formation/formWindow.h"

class formSupportMenuWindow : public formEditorWindow {
public:
    static constexpr std::int32_t kRows = 5;

    bool setup();
    // 0, 1 the option items, 2, 3 the toggles, 4 the button; a position
    // above 4 changes nothing and answers position - 4.
    std::int32_t setCursor(std::int32_t position);
    // Option items 0 and 1 (others ignored).
    std::int32_t optionValue(std::int32_t item) const;
    void setOptionValue(std::int32_t item, std::int32_t v);
    // Direction 0 one step down, 2 one step up (wrapping over the item's
    // choices); any other direction nothing.
    void step(std::int32_t item, std::int32_t direction);
    void refresh(std::int32_t item);
    void toggleOpen(std::int32_t item);
    bool isOpen(std::int32_t item) const;
    // Toggles 0 and 1: on (1) or off (anything else).
    void setToggle(std::int32_t toggle, std::int32_t value);
    void setAvailable(std::int32_t row, std::int32_t flag);
    // Decide and cancel only; a show message is not handled.
    bool message(std::int32_t code, const formShowRecord* record) override;
    bool canEndStep() override;

    std::uint8_t options[2] = {0, 0};
    std::uint8_t toggles[2] = {0, 0};
    std::uint8_t available[kRows] = {1, 1, 1, 1, 1};
    std::uint8_t open[2] = {0, 0};
    std::uint8_t toggleState[2] = {0, 0};
    std::int32_t cursor = 0;
    // Which of the three lists shows its cursor: the toggles, the option
    // items, the button.
    std::uint8_t listCursor[3] = {0, 1, 0};
    mnNode* title = nullptr;
    mnNode* rows[kRows] = {};
    // For reading back: the rows' colours and what the option items show.
    std::uint8_t rowColour[kRows][4] = {};
    std::string optionText[2];
};

// The window with its values; every row coloured by its flag at once. None
// when the layout cannot make it.
formSupportMenuWindow* formSupportMenuWindowCreate(std::uint8_t variant, const std::uint8_t toggles[2],
                                                   const std::uint8_t options[2], const std::uint8_t flags[5]);

// The choice texts of the two option items.
std::int32_t formSupportChoiceCount(std::int32_t item);
std::uint32_t formSupportChoiceText(std::int32_t item, std::int32_t value);
