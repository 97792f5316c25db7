#pragma once
// The twelve strategies a team can assign, one a row under the window's
// caption: the row under the cursor in the current colour, every assigned
// strategy in the assigned colour (the current colour wins). Entry 133
// (variant 0) or 136 (variant 1).
#include <cstdint>

#include "prg/formation/formWindow.h"

class mnChoice;

constexpr int kFormStrategies = 12;

class formStrategyWindow : public formEditorWindow {
public:
    bool setup(std::uint8_t variant);
    // Rows 0..11; others are ignored.
    void setCurrent(std::int32_t row);
    void setAssigned(std::int32_t row);
    // Recolours the twelve rows and puts the choice cursor on `cursorRow`.
    void refresh(std::int32_t cursorRow);
    bool message(std::int32_t code, const formShowRecord* record) override;
    mnChoice* listWidget() const;

    std::uint8_t current = 0;
    std::uint8_t assigned[kFormStrategies] = {};
    // The colour each row was given, for reading back.
    std::uint8_t rowColour[kFormStrategies][4] = {};
};

formStrategyWindow* formStrategyWindowCreate(std::uint8_t variant);
