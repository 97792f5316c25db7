/*
 * Turns layout slots into clipping rectangles and icon markers. For a scissor, update() combines
 * slot, parent and size into a display rectangle and puts the object on the render list, while
 * draw() merely applies the stored rectangle or resets clipping. A parent has to be updated before
 * its children, since update() reads the parent's drawn flag, position and alpha. A marker shows
 * its icon through its first unit and keeps a second primitive, with a texture of its own, for
 * numbers.
 */
#include "prg/mn/mnScissor.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnOpd.h"
#include "zq/gpuTex.h"

namespace {

constexpr float kEpsilon = 1.1920929e-07f;  // 2^-23

const mnScreen& currentScreen()
{
    // Stands in while there is no menu environment, so that update() always has a screen to read.
    static const mnScreen kNone;
    const mnEnv* e = mnEnvPeek();
    return e != nullptr ? e->current() : kNone;
}

std::int32_t truncated(float v)
{
    // Converting a float outside the int32 range is undefined, so both ends saturate. The negated
    // test also catches NaN and sends it to the low end; 2147483520 is the largest float below
    // 2^31.
    if (!(v > -2147483520.0f))
        return -2147483647;
    if (v >= 2147483520.0f)
        return 2147483647;
    return std::int32_t(v);
}

}  // namespace

// ---- scissors ---------------------------------------------------------------------------------

void mnScissor::setScissorSize(float w, float h)
{
    if (w != width || h != height) {
        width = w;
        height = h;
        // Bit 1 makes the next update() work the rectangle out again; an unchanged size costs
        // nothing.
        dirty |= 1;
    }
}

void mnScissor::update()
{
    // A hidden scissor returns with its dirty bits kept, so pending changes are applied once it is
    // shown. Under an undrawn parent the work is still done and the bits are cleared.
    drawn = visible;
    if (!visible)
        return;
    if (parent != nullptr && !parent->drawn)
        drawn = 0;
    if (id != 0xFFFF && (dirty & 8) && parent != nullptr) {
        parent->lerpKey(id, &placement);
        if (mode == 0) {
            if (sizeFlags & 1)
                width = placement.width;
            if (sizeFlags & 2)
                height = placement.height;
        }
    }
    const mnScreen& s = currentScreen();
    if (dirty & 1) {
        for (int c = 0; c < 4; ++c)
            position[c] = offset[c];
        if (parent != nullptr) {
            position[0] += parent->position[0] + placement.x;
            position[1] += parent->position[1] + placement.y;
            position[2] += parent->position[2] + placement.depth;
        } else {
            position[0] *= s.hs;
        }
        if (mode == 0) {
            const std::int32_t w = truncated(s.sx * width), h = truncated(s.sy * height);
            // Layout position 0 falls on the middle of the display, hence the added half.
            std::int32_t x = truncated(s.sx * position[0] + float(s.X) / 2.0f);
            std::int32_t y = truncated(s.sy * position[1] + float(s.Y) / 2.0f);
            // The far edges are taken before the near corner is clamped, so a part cut off at the
            // left or top shortens the rectangle: x -20 with width 100 gives right 80, then x 0
            // and width 80. The sum needs 64 bits because both terms may be saturated.
            std::int64_t right = std::int64_t(x) + w, bottom = std::int64_t(y) + h;
            x = std::clamp<std::int32_t>(x, 0, s.X);
            y = std::clamp<std::int32_t>(y, 0, s.Y);
            right = std::clamp<std::int64_t>(right, 0, s.X);
            bottom = std::clamp<std::int64_t>(bottom, 0, s.Y);
            rect[0] = std::int16_t(x);
            rect[1] = std::int16_t(y);
            rect[2] = std::int16_t(std::max<std::int64_t>(0, right - x));
            rect[3] = std::int16_t(std::max<std::int64_t>(0, bottom - y));
        }
    }
    if ((dirty & 2) && parent != nullptr)
        effectiveAlpha = parent->effectiveAlpha;
    // An end object has no rectangle to test; only visibility and alpha can keep it off the list.
    if (effectiveAlpha <= kEpsilon || (mode == 0 && (rect[2] == 0 || rect[3] == 0)))
        drawn = 0;
    if (drawn)
        mnRenderListAdd(this);
    dirty = 0;
}

void mnScissor::draw()
{
    if (mode == 0)
        mnEnvSetScissor(rect[0], rect[1], rect[2], rect[3]);
    else
        mnEnvResetScissor();
}

mnScissor* mnScissorCreate(mnObject* parent, std::uint16_t id, std::uint8_t mode)
{
    auto* s = new (std::nothrow) mnScissor(parent, id);
    if (s == nullptr)
        return nullptr;
    s->mode = mode;
    mnObjectAttach(s, parent);
    return s;
}

// ---- position markers -------------------------------------------------------------------------

const std::uint8_t kMnPositionByRole[17] = {0, 3, 2, 28, 6, 5, 8, 11, 10, 12, 15, 14, 16, 20, 19, 21, 22};
const std::uint8_t kMnPositionByGroup[16] = {0, 28, 2, 3, 4, 8, 9, 12, 13, 16, 18, 21, 22, 27, 28, 0};
std::uint8_t gMnPositionColour[4] = {255, 255, 255, 255};

// Columns advance every 8 cells: cell 25 is column 3, row 1, so its corner is (174, 32).
void mnPositionCellCorner(std::uint32_t cell, std::int16_t* x, std::int16_t* y)
{
    *x = std::int16_t((cell / 8) * 58);
    *y = std::int16_t((cell % 8) * 32);
}

mnPosition::~mnPosition()
{
    if (numberTexture != nullptr)
        mnTexRelease(numberTexture);
    numberTexture = nullptr;
}

void mnPosition::setIconCell(std::uint32_t cell, std::int32_t number)
{
    if (units.empty())
        return;
    std::int16_t x = 0, y = 0;
    mnPositionCellCorner(cell, &x, &y);
    units[0]->setUvRect({x, y, 58, 32});
    // An ordinary icon only hides the number's unit; the primitive and its texture stay until the
    // next number or the destructor.
    if (cell != 25 && cell != 26) {
        if (numberPrim != nullptr && !numberPrim->units.empty())
            numberPrim->units[0]->visible = 0;
        return;
    }
    // The number drawn into a texture of its own.
    if (numberPrim == nullptr) {
        numberPrim = mnPrimCreate(this, 1, 0xFFFF);
        if (numberPrim == nullptr)
            return;
        mnPrimUnitCreate(numberPrim);
    }
    if (numberPrim->units.empty())
        return;
    mnPrimUnit* u = numberPrim->units[0];
    // The marker owns this texture. Clearing the pointer after the release keeps the destructor
    // from releasing it twice when making the next one fails.
    if (numberTexture != nullptr)
        mnTexRelease(numberTexture);
    numberTexture = nullptr;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", int(number));
    mnFontStrImage s;
    numberTexture = mnFontSetupAndMake(&s, buffer, 58.0f, 32.0f);
    if (numberTexture == nullptr)
        return;
    u->setTextureObject(numberTexture);
    u->setUvRect({0, 0, 58, 32});
    u->visible = 1;
}

void mnPosition::setIconByRole(std::uint32_t roleClass)
{
    // Neither position table holds 25 or 26, so the 10 passed here and in setIconByGroup() is not
    // displayed. An index past the table leaves the icon as it was.
    if (roleClass < 17)
        setIconCell(kMnPositionByRole[roleClass], 10);
}

void mnPosition::setIconByGroup(std::uint32_t group)
{
    if (group < 16)
        setIconCell(kMnPositionByGroup[group], 10);
}

void mnPosition::setPositionTexture()
{
    mnTexHandle* t = mnTexFind("position");
    if (t == nullptr)
        return;
    for (mnPrimUnit* u : units)
        u->setTextureObject(t);
}

void mnPosition::setVisibleAll(std::uint8_t flag)
{
    visible = flag;
    // The number's unit has its own flag, so a number hidden by setIconCell() is not turned on
    // again here.
    if (numberPrim != nullptr)
        numberPrim->visible = flag;
}

void mnPosition::setPositionColor()
{
    if (!units.empty())
        units[0]->setColor(gMnPositionColour);
}

mnPosition* mnPositionCreate(mnObject* parent, std::uint16_t id)
{
    auto* p = new (std::nothrow) mnPosition(parent, id);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parent);
    p->init();
    return p;
}
