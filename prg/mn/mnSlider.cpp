/*
 * Draws a number and a proportional bar from one cached layout and, for the editable kind, keeps a
 * side node in step with them. The factory picks the class and runs its setup, which fetches the
 * layout, counts the slider as a user and reads the full bar length from the placement. Each
 * setValue then derives colour and length from the value and the maximum and writes them to the
 * main node and the side node. Setup has to come before setValue, because until then the bar
 * length is 0.
 */
#include "prg/mn/mnSlider.h"

#include <cstdio>
#include <new>

#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"

namespace {

const mnOpd* gLayout = nullptr;
std::uint32_t gUsers = 0;

constexpr std::uint8_t kTop[4] = {240, 120, 96, 255};
constexpr std::uint8_t kSecond[4] = {248, 184, 48, 255};
constexpr std::uint8_t kThird[4] = {240, 248, 48, 255};
constexpr std::uint8_t kFourth[4] = {176, 248, 0, 255};
constexpr std::uint8_t kNormal[4] = {248, 248, 248, 255};

mnPrim* firstPrim(mnNode* n)
{
    // Array 11 matches the slot kind that creates primitives. An empty array or a widget of
    // another class gives null, which the callers test.
    const auto& prims = n->widgets[mnWidgetArrayOf(11)];
    return prims.empty() ? nullptr : dynamic_cast<mnPrim*>(prims.front());
}

}  // namespace

const std::uint8_t* mnValueColour99(std::int32_t v)
{
    // Tested from the highest limit down, so the first match decides: 92 misses 95 but reaches 90
    // and takes the second colour, while 74 falls through to the normal one.
    if (v >= 95)
        return kTop;
    if (v >= 90)
        return kSecond;
    if (v >= 80)
        return kThird;
    if (v >= 75)
        return kFourth;
    return kNormal;
}

const std::uint8_t* mnValueColour8(std::int32_t v)
{
    if (v >= 8)
        return kTop;
    if (v >= 7)
        return kSecond;
    return kNormal;
}

const std::uint8_t* mnValueColour2(std::int32_t v)
{
    if (v >= 2)
        return kTop;
    if (v >= 1)
        return kThird;
    return kNormal;
}

const mnOpd* mnSliderLayout() { return gLayout; }

mnSlider::~mnSlider()
{
    // Only a slider whose setup found the layout was counted, so one that failed must not lower
    // the number for the others.
    if (counted && gUsers > 0 && --gUsers == 0)
        gLayout = nullptr;
}

bool mnSlider::setup()
{
    if (gLayout == nullptr)
        gLayout = mnDataFind("cmn_slider");
    if (gLayout == nullptr)
        return false;
    initFromLayout(gLayout, 0);
    if (mnPrim* bar = firstPrim(this))
        bar->sizeFlags = 2;
    ++gUsers;
    counted = 1;
    return true;
}

void mnSlider::show(mnNode* n, const std::uint8_t colour[4], const char* text, float length)
{
    if (n == nullptr)
        return;
    if (!n->widgets[3].empty()) {
        if (auto* t = dynamic_cast<mnTextNode*>(n->widgets[3].front())) {
            t->setColor(colour);
            t->str.setString(text);
        }
    }
    if (mnPrim* bar = firstPrim(n); bar != nullptr && !bar->units.empty()) {
        bar->units.front()->setWidth(length);
        bar->units.front()->setColor(colour);
    }
}

void mnSlider::setValue(std::int32_t v)
{
    value = v;
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    // The maximum picks the colour scale: a 7 takes the second colour when the maximum is 8, but
    // the normal one when it is 99.
    const std::uint8_t* colour = maximum > 8 ? mnValueColour99(v) : mnValueColour8(v);
    // With a bar length of 200 and a maximum of 8, a value of 2 gives 50. The test keeps a maximum
    // of 0 out of the division.
    const float length = maximum != 0 ? barLength * float(v) / float(maximum) : 0.0f;
    show(this, colour, text, length);
    // The display slider has no side node; show returns at once on null.
    show(side, colour, text, length);
}

bool mnSliderNormal::setup()
{
    if (!mnSlider::setup())
        return false;
    stopAnimeAtEndTree(6);
    lockAnimeTree();
    mnPlacement bar;
    if (lerpKey(0, &bar))
        barLength = bar.width;
    return true;
}

bool mnSliderEdit::setup()
{
    if (!mnSlider::setup())
        return false;
    // Node 1 of the layout that the base setup has just found, so this cannot run before it.
    side = mnNodeCreate(this, gLayout, 1, 0xFFFF);
    if (side != nullptr) {
        side->inherit = 5;
        if (mnPrim* bar = firstPrim(side))
            bar->sizeFlags = 2;
    }
    stopAnimeAtEndTree(5);
    lockAnimeTree();
    mnPlacement bar;
    if (lerpKey(0, &bar))
        barLength = bar.width;
    setMode(1);
    return true;
}

void mnSliderEdit::setMode(std::int32_t m)
{
    mode = m;
    if (side != nullptr)
        side->visible = m == 1 ? 0 : 1;
}

void mnSliderEdit::setValue(std::int32_t v)
{
    // Read before the base call overwrites it; the comparison at the end needs the previous value.
    const std::int32_t old = value;
    mnSlider::setValue(v);
    if (side != nullptr) {
        const auto& marks = side->widgets[mnWidgetArrayOf(1)];
        auto* decrease = marks.size() > 0 ? dynamic_cast<mnArrow*>(marks[0]) : nullptr;
        auto* increase = marks.size() > 1 ? dynamic_cast<mnArrow*>(marks[1]) : nullptr;
        if (value == maximum) {
            if (increase != nullptr)
                increase->setState(1);
        } else if (value == minimum) {
            if (decrease != nullptr)
                decrease->setState(1);
        } else {
            // Only marks still in the limit state 1 go back to 0; a mark in some other state is
            // left undisturbed.
            for (mnArrow* a : {decrease, increase})
                if (a != nullptr && a->state == 1)
                    a->setState(0);
        }
    }
    // Setting the same value again stays silent. The byte is heard as slot 11 only if a horizontal
    // move is flagged too.
    if (value != old)
        mnSoundSetSide();
}

mnSlider* mnSliderCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id)
{
    mnSlider* s = nullptr;
    if (parameter == 0)
        s = new (std::nothrow) mnSliderEdit(parent, id);
    else if (parameter == 1)
        s = new (std::nothrow) mnSliderNormal(parent, id);
    if (s == nullptr)
        return nullptr;
    mnObjectAttach(s, parent);
    s->setup();
    return s;
}
