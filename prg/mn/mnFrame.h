#pragma once
// Frame and condition widgets that layouts place through slots: the frame
// (slot kind 8), a stretchable box or border in one of eight styles of the
// shared layout "cmn_frame", sized by its slot or by its owner; and the
// condition icon (slot kind 15), a small animated icon of "cmn_condition"
// scaled to fill its slot.
#include <cstdint>

#include "prg/mn/mnFlex.h"
#include "prg/mn/mnNode.h"

// The "cmn_frame" node of a style. A style outside 0..7 (the table has
// eight entries) is built as style 0, the plain box.
std::uint32_t mnFrameStyleNode(std::int32_t style);

class mnFrame : public mnFlex {
public:
    mnFrame(mnObject* parent, std::uint16_t id, std::int32_t style);
    ~mnFrame() override;

    // False when "cmn_frame" cannot be found.
    bool setup();
    // As every placed object, then the slot's width and height when the
    // size flags ask for them.
    void refreshPlacement() override;

    std::int32_t style = 0;

private:
    bool counted = false;
};

class mnCondition : public mnAnime {
public:
    mnCondition(mnObject* parent, std::uint16_t id) : mnAnime(parent, id) {}
    ~mnCondition() override;

    // False when "cmn_condition" cannot be found.
    bool setup();

private:
    bool counted = false;
};

mnFrame* mnFrameCreate(mnObject* parent, std::uint16_t id, std::int32_t style);
mnCondition* mnConditionCreate(mnObject* parent, std::uint16_t id);
// The cached shared layouts (null once their last user is gone).
const mnOpd* mnFrameLayout();
const mnOpd* mnConditionLayout();
