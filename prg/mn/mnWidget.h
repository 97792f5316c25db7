#pragma once
// The arrow, selection cursor and check box that layout slots of kinds 1, 4
// and 12 make. Each kind draws from a shared layout of its own ("cmn_arrow",
// "cmn_cursor", "cmn_checkbox"), found by name when its first instance is
// built and forgotten (not released) when its last one goes.
#include <cstdint>

#include "prg/mn/mnFlex.h"
#include "prg/mn/mnNode.h"

class mnArrow : public mnAnime {
public:
    mnArrow(mnObject* parent, std::uint16_t id, std::int32_t node);
    ~mnArrow() override;
    // Every arrow shows the same phase: the menu clock's whole frames
    // modulo the length of the current animation. An animation whose end
    // equals its start has no length: its phase is 0.
    void stepForward() override;
    void stepBack() override {}
    bool init();
    void setState(std::int32_t flag);

    std::int32_t node;
    std::int32_t state = 0;
    std::uint8_t counted = 0;
};
// Null when "cmn_arrow" is not there.
mnArrow* mnArrowCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id);

class mnCursor : public mnAnime {
public:
    mnCursor(mnObject* parent, std::uint16_t id, std::int32_t kind);
    ~mnCursor() override;
    void refreshPlacement() override;
    // False when "cmn_cursor" is not there (the cursor stays without look).
    bool init();
    void setState(std::int32_t s);
    void setCell(std::int16_t column, std::int16_t row);
    void setVisible(std::uint8_t flag);
    // The pieces take a width: the first edge and the third piece w, the
    // second edge w less the margin.
    void setWidth(float w);

    std::int32_t kind;
    std::int32_t state = 0;
    mnFlex* edges[2] = {nullptr, nullptr};
    mnFlex* third = nullptr;
    float cellWidth = 0.0f, cellHeight = 0.0f;
    float marginX = 0.0f, marginY = 0.0f;
    std::int16_t column = 0, row = 0;
    std::uint8_t counted = 0;
};
// Kinds outside 0 to 2 are taken as 0.
mnCursor* mnCursorCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id);

class mnCheckBox : public mnNode {
public:
    mnCheckBox(mnObject* parent, std::uint16_t id) : mnNode(parent, id) {}
    ~mnCheckBox() override;
    bool init();
    // A change of the checked state is a sideways change of a value: it
    // sets the menu sound object's side byte, so that with the frame's
    // horizontal move the toggle plays slot 11 (the sound object keeps no
    // toggle request of its own).
    void setChecked(std::uint8_t flag);

    std::uint8_t checked = 0;
    std::uint8_t counted = 0;

private:
    void toggleSound();
};
mnCheckBox* mnCheckBoxCreate(mnObject* parent, std::uint16_t id);

// The shared layouts as the widgets hold them (null when none is held).
const mnOpd* mnArrowLayout();
const mnOpd* mnCursorLayout();
const mnOpd* mnCheckBoxLayout();
