#pragma once
// Choice lists: a node whose item nodes form a grid with one cursor on it.
// The list moves its cursor by pad directions (skipping disabled items,
// wrapping or stopping at the edges) and keeps the visible window of a long
// list in step with the cursor and with its parent's scroll bars. A choice
// group holds the lists of one screen area, exactly one of them current.
#include <cstdint>
#include <vector>

#include "prg/mn/mnNode.h"

class mnCursor;
class mnScrbar;

// An item of a choice list: dimmed texts while disabled.
class mnChoiceItem : public mnNode {
public:
    using mnNode::mnNode;
    void onEnable() override;
    void onDisable() override;
};

class mnChoice : public mnNode {
public:
    // Edge bits of the frame's blocked moves.
    static constexpr std::uint8_t kEdgeUp = 1, kEdgeDown = 2, kEdgeLeft = 4, kEdgeRight = 8;

    using mnNode::mnNode;
    void onEnable() override;
    void onDisable() override {}
    void createChild(const mnChildEntry& entry) override;

    mnNode* item(std::int32_t index) const;
    mnNode* cell(std::int32_t col, std::int32_t row) const;
    bool isSelectable(std::int32_t index) const;
    bool isCellSelectable(std::int32_t col, std::int32_t row) const;

    // The cell a move by (dx, dy) from (row, col) reaches, as out[0] column
    // and out[1] row; false (nothing written) without a cursor, without
    // out or without items. May set edge bits.
    bool findMove(std::int32_t row, std::int32_t col, std::int32_t dx, std::int32_t dy, std::int16_t* out);
    bool probeMove(std::int32_t dx, std::int32_t dy, std::int16_t* out);
    // True when the cursor cell changed.
    bool moveBy(std::int32_t dx, std::int32_t dy);
    void scrollTo(std::int32_t row, std::int32_t col);
    bool setCursor(std::int32_t index);
    bool setCursorCell(std::int32_t col, std::int32_t row);
    bool setWindow(std::int32_t firstCol, std::int32_t firstRow);
    void setCursorVisible(std::uint8_t on);
    // `count` above the number of item nodes is taken as that number.
    void layout(std::int16_t rows, std::int16_t cols, std::int16_t count);
    void layoutGrid(std::int16_t rows, std::int16_t cols);

    mnCursor* cursorWidget() const;
    // The parent's vertical (0) or horizontal (1) bar, or null.
    mnScrbar* bar(std::int32_t axis) const;

    std::uint8_t forceScroll = 1;
    std::uint8_t wrapX = 1;
    std::uint8_t wrapY = 1;
    std::int16_t rows = 0, cols = 0;
    std::int16_t cursorRow = 0, cursorCol = 0;
    std::int16_t firstRow = 0, firstCol = 0;
    std::int16_t count = 0;
    std::uint8_t edges = 0;
    std::vector<mnNode*> items;

private:
    void updateRowVisibility();
};

class mnChoiceGroup : public mnNode {
public:
    using mnNode::mnNode;
    void onEnable() override;
    void onDisable() override {}
    void createChild(const mnChildEntry& entry) override;

    // Null outside the lists.
    mnChoice* choice(std::int32_t i) const;
    void showCursors(std::uint8_t on);
    void select(std::int32_t index);

    std::int32_t current = 0;
    std::vector<mnChoice*> choices;
};

mnChoice* mnChoiceCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id);
mnChoiceGroup* mnChoiceGroupCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id);
