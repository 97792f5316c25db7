/*
 * Builds frames and condition icons from two shared layouts and keeps a user count on each layout.
 * Creation attaches the widget to its parent before setup runs; a setup that finds its layout adds
 * one user, which the destructor gives back through drop. A frame reads its size from its slot
 * whenever its placement is refreshed, while an icon takes its scale once, in setup.
 */
#include "prg/mn/mnFrame.h"

#include <new>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSharedLayout.h"

namespace {

mnSharedLayout gFrame, gCondition;

constexpr std::uint32_t kStyleNode[8] = {0, 2, 4, 5, 6, 7, 9, 10};

// The icon is drawn 26 x 26 and fills its slot.
constexpr float kConditionSize = 26.0f;

}  // namespace

// The table skips nodes 1, 3 and 8, so a style is not a node index: style 3 gives node 5, while -1
// and 8 both give node 0.
std::uint32_t mnFrameStyleNode(std::int32_t style)
{
    return style >= 0 && style < 8 ? kStyleNode[style] : kStyleNode[0];
}

const mnOpd* mnFrameLayout() { return gFrame.layout; }
const mnOpd* mnConditionLayout() { return gCondition.layout; }

mnFrame::mnFrame(mnObject* p, std::uint16_t i, std::int32_t s) : mnFlex(p, i), style(s) {}

mnFrame::~mnFrame()
{
    // Still false when setup failed, so a widget that took no user gives none back.
    if (counted)
        gFrame.drop();
}

bool mnFrame::setup()
{
    const mnOpd* l = gFrame.find("cmn_frame");
    if (l == nullptr)
        return false;
    initFromLayout(l, mnFrameStyleNode(style));
    ++gFrame.users;
    counted = true;
    return true;
}

void mnFrame::refreshPlacement()
{
    mnFlex::refreshPlacement();
    // Without an id there is no slot to take a size from.
    if (id == 0xFFFF)
        return;
    // Bit 0 hands the width to the slot and bit 1 the height; with a bit clear that size is left
    // as it was.
    if (sizeFlags & 1)
        setWidth(placement.width);
    if (sizeFlags & 2)
        setHeight(placement.height);
}

mnCondition::~mnCondition()
{
    if (counted)
        gCondition.drop();
}

bool mnCondition::setup()
{
    const mnOpd* l = gCondition.find("cmn_condition");
    if (l == nullptr)
        return false;
    initFromLayout(l, 0);
    mnPlacement slot;
    if (parent != nullptr && parent->lerpKey(id, &slot)) {
        // A slot of 52 by 13 gives scales 2 and 0.5. Without a parent or a slot the scale is left
        // alone.
        scale[0] = slot.width / kConditionSize;
        scale[1] = slot.height / kConditionSize;
        scale[2] = 1.0f;
        dirty |= 1;
    }
    animFlags |= kLocked;
    ++gCondition.users;
    counted = true;
    return true;
}

mnFrame* mnFrameCreate(mnObject* parent, std::uint16_t id, std::int32_t style)
{
    auto* f = new (std::nothrow) mnFrame(parent, id, style);
    if (f == nullptr)
        return nullptr;
    mnObjectAttach(f, parent);
    // The result is not passed on: if the layout is missing the caller still gets the attached
    // frame, not null.
    f->setup();
    return f;
}

mnCondition* mnConditionCreate(mnObject* parent, std::uint16_t id)
{
    auto* c = new (std::nothrow) mnCondition(parent, id);
    if (c == nullptr)
        return nullptr;
    mnObjectAttach(c, parent);
    c->setup();
    return c;
}
