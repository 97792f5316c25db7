#pragma once
// Scissor pairs and position markers of layout slots.
//
// A scissor begin object (slot kind 2) restricts drawing to its slot's
// rectangle, clamped to the display; the end object (kind 3) lifts it.
// Rectangles do not nest: a second begin while one is active changes
// nothing.
//
// A position marker (slot kind 9) shows one 58 x 32 cell of the "position"
// icon sheet (cells numbered down the columns, 8 a column), or a number for
// cells 25 and 26.
#include <cstdint>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"

class mnScissor : public mnLayoutItem {
public:
    mnScissor(mnObject* parent, std::uint16_t id) : mnLayoutItem(parent, id) {}
    void refresh() override {}
    void update() override;
    void draw() override;
    void setScissorSize(float w, float h);
    void setScissorMode(std::uint8_t m) { mode = m; }

    std::int16_t rect[4] = {0, 0, 0, 0};  // x, y, width, height in display pixels
    float width = 0.0f, height = 0.0f;     // layout pixels
    std::uint8_t mode = 1;                 // 0 begin, 1 end
};

mnScissor* mnScissorCreate(mnObject* parent, std::uint16_t id, std::uint8_t mode);

class mnPosition : public mnPrim {
public:
    mnPosition(mnObject* parent, std::uint16_t id) : mnPrim(parent, 1, id) {}
    ~mnPosition() override;

    void setIconCell(std::uint32_t cell, std::int32_t number);
    void setIconByRole(std::uint32_t roleClass);
    void setIconByGroup(std::uint32_t group);
    void setPositionTexture();
    void setVisibleAll(std::uint8_t flag);
    void setPositionColor();

    mnPrim* numberPrim = nullptr;
    mnTexHandle* numberTexture = nullptr;
};

// The top left corner of a cell of the icon sheet.
void mnPositionCellCorner(std::uint32_t cell, std::int16_t* x, std::int16_t* y);
extern const std::uint8_t kMnPositionByRole[17];
extern const std::uint8_t kMnPositionByGroup[16];
// The shared colour of position markers.
extern std::uint8_t gMnPositionColour[4];

mnPosition* mnPositionCreate(mnObject* parent, std::uint16_t id);
