#pragma once
// The quick setting screen's windows: the grid of fourteen setting rows in
// two columns of seven with a pair of items (suggest, apply) and two option
// items, and the scrolling text box that explains the highlighted row or
// lists what an application changed.
//
// Grid frame: entry 38 (variant 0) or 45 (variant 1); its body holds the
// title text, then one node per cursor position 0..17 (the fourteen rows,
// the pair, the two option items). A position's node holds its label, its
// value node (a row's check mark at times 0 off and 1 on, an option item's
// choice at times 0 closed and 1 open) and its cursor mark.
//
// Text box frame: entry 169 (variant 0) or 172 (variant 1); its body holds
// the text node, the up and down arrows and the scroll bar with its thumb
// (times 0 at the top to 10 at the bottom).
#include <cstdint>
#include <string>

#include "prg/formation/formWindow.h"

class formQuickSettingWindow : public formEditorWindow {
public:
    static constexpr std::int32_t kPositions = 18;

    bool setup(std::uint8_t variant);
    void fillTexts();
    // 0..13 the grid rows, 14 and 15 the pair, 16 and 17 the option items;
    // every row recoloured.
    void setCursor(std::int32_t position);
    void setAvailable(std::int32_t position, std::int32_t flag);
    void clearAvailable(std::int32_t position) { setAvailable(position, 0); }
    bool available(std::int32_t position) const;
    // A row's enabled or disabled look.
    void enableRow(std::int32_t position, std::int32_t flag);
    // A row's check mark.
    void setChecked(std::int32_t position, std::int32_t on);
    // Option items 0 and 1.
    std::int32_t optionValue(std::int32_t item) const;
    void setOptionValue(std::int32_t item, std::int32_t v);
    // Direction 1 one step up, 0 one step down (wrapping over the item's
    // choices); 2 and above answer direction - 2 and change nothing.
    std::int32_t step(std::int32_t item, std::int32_t direction);
    void toggleOpen(std::int32_t item);
    bool isOpen(std::int32_t item) const;
    bool message(std::int32_t code, const formShowRecord* record) override;
    bool canEndStep() override;

    std::int32_t cursor = 0;
    std::uint8_t availableFlags[kPositions];
    std::uint8_t rowEnabled[kPositions];
    std::uint8_t checked[14] = {};
    std::uint8_t options[2] = {0, 0};
    std::uint8_t open[2] = {0, 0};
    // Which list shows its cursor: the grid, the pair, the option items.
    std::uint8_t listCursor[3] = {1, 0, 0};
    mnNode* title = nullptr;
    mnNode* nodes[kPositions] = {};
    // For reading back: the rows' colours, labels and option texts.
    std::uint8_t colour[kPositions][4] = {};
    std::string labels[kPositions];
    std::string optionText[2];

private:
    void colourRows();
    void refreshOption(std::int32_t item);
};

formQuickSettingWindow* formQuickSettingWindowCreate(std::uint8_t variant);

// The row texts of the fourteen grid rows.
extern const std::uint32_t kFormQuickRowTexts[14];

// A scroll record: the first shown line and a changed word.
struct formScrollRecord {
    std::uint16_t first = 0;
    std::uint32_t changed = 0;
};
// Key 1 up by one while above 0, key 2 down by one while below total -
// visible; 3 when it moved, else 0.
std::int32_t formQuickScroll(formScrollRecord* record, std::uint32_t key, std::int32_t total, std::int32_t visible);

class formQuickSettingMesWin : public formEditorWindow {
public:
    bool setup(std::int32_t withCaption, std::uint8_t variant);
    // Joins the texts of the non-zero ids (each followed by a line feed),
    // breaks them to the box and shows them from line 0; with nothing to
    // show, text 0x11D0029.
    void setTexts(const std::uint32_t ids[14]);
    void setFirstLine(std::int32_t line);
    void show(std::int32_t flag);
    std::int32_t scroll(std::uint32_t key);

    std::uint8_t totalLines = 0;
    std::uint8_t visibleLines = 7;
    std::uint8_t lineHeight = 1;
    std::uint8_t scrollDivisor = 1;
    std::uint16_t firstLine = 0;
    mnNode* text = nullptr;
    mnNode* arrows[2] = {nullptr, nullptr};
    mnNode* scrollBar = nullptr;
    std::uint8_t barShown = 0;
    std::uint8_t shownFlag = 1;
    float barPosition = 0.0f;
    // The joined text and the lines shown, for reading back.
    std::string joined;
    std::string shown;
};

formQuickSettingMesWin* formQuickSettingMesWinCreate(std::int32_t withCaption, std::uint8_t variant);
