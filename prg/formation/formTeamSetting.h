#pragma once
// The summary panel of a team's settings on the editor's screen: a heading,
// four rows labelled by texts or button pictures, the names of the four
// strategies on the team's buttons, two formation set letters and a status
// line. Entry 121 (layout kind 0) or 123 (layout kind 1); the page is the
// body's first child, its children the rows and texts by index.
#include <cstdint>

#include "prg/formation/formWindow.h"

class mnPrimUnit;

class formTeamSettingWindow : public formEditorWindow {
public:
    bool setup(std::uint8_t variant, std::uint8_t layoutKind);
    // Mode 0 text rows, 1 one text and three button pictures, 2 four
    // pictures; the four strategies' names in every mode.
    void setRows(std::int32_t mode, const std::uint8_t strategies[4]);
    // Letter node 1 or 2 shows "A" + n.
    void setLetter(std::int32_t node, std::int32_t n);
    // One of the five status texts; other values change nothing.
    void setStatus(std::int32_t k);
    // The page (the body's first child) and its child `i`.
    mnNode* page() const;
    mnNode* pageChild(std::size_t i) const;

    mnNode* letters[2] = {nullptr, nullptr};
    mnNode* status = nullptr;
    // The button pictures of the row labels (made on first use).
    mnPrimUnit* cells[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    void labelText(std::size_t row, std::uint32_t textId);
    void labelCell(std::size_t row, std::int32_t cell);
};

formTeamSettingWindow* formTeamSettingWindowCreate(std::uint8_t variant, std::uint8_t layoutKind);
