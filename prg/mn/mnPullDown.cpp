/*
 * Builds the horizontal text selector and the number selector on a pull-down base that counts
 * itself as a user of one shared layout. Creation attaches the object to its parent and then runs
 * setup, which makes the head and the open part. Filling entries, setting a range and moving the
 * cursor lead to pointAt, which turns a row into text and passes it to show for both parts. The
 * cursor is the row on display, while current changes in setCurrent, so a move stays provisional
 * until commit.
 */
#include "prg/mn/mnPullDown.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "prg/mn/mnFlex.h"
#include "prg/mn/mnSharedLayout.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWidget.h"

namespace {

mnSharedLayout gPullDown;

// The nodes of "cmn_pulldown" the selector types are built from.
constexpr std::uint32_t kSelectorNode = 5, kOpenPartNode = 7;

template <class T>
T* firstOf(const mnNode* n, std::int32_t array)
{
    if (n == nullptr)
        return nullptr;
    // The first non-null entry decides: when it is not a T the result is null, and later entries
    // are not tried.
    for (mnObject* o : n->widgets[array])
        if (o != nullptr)
            return dynamic_cast<T*>(o);
    return nullptr;
}

mnTextNode* firstText(const mnNode* n) { return firstOf<mnTextNode>(n, 3); }
mnFlex* firstFrame(const mnNode* n) { return firstOf<mnFlex>(n, mnWidgetArrayOf(8)); }
mnCursor* cursorOf(const mnNode* n) { return n != nullptr ? dynamic_cast<mnCursor*>(n->cursor) : nullptr; }

mnArrow* arrow(const mnNode* n, std::size_t i)
{
    if (n == nullptr)
        return nullptr;
    const auto& arrows = n->widgets[mnWidgetArrayOf(1)];
    return i < arrows.size() ? dynamic_cast<mnArrow*>(arrows[i]) : nullptr;
}

void setSizeFlags(mnObject* o, std::uint8_t flags)
{
    if (o != nullptr)
        o->sizeFlags = flags;
}

void setTextWidth(mnTextNode* t, float w)
{
    if (t != nullptr)
        t->str.setBoxWidth(w);
}

void setFrameWidth(mnFlex* f, float w)
{
    if (f != nullptr)
        f->setWidth(w);
}

template <class T>
T* make(mnObject* parent, std::uint16_t id)
{
    T* p = new (std::nothrow) T(parent, id);
    if (p == nullptr)
        return nullptr;
    mnObjectAttach(p, parent);
    // Runs after construction, so the virtual calls inside setup reach the finished type. Its
    // result is ignored, and the caller gets the object either way.
    p->setup();
    return p;
}

}  // namespace

const mnOpd* mnPullDownLayout() { return gPullDown.layout; }

// ---- the abstract pull-down -------------------------------------------------------------------

mnPullDown::~mnPullDown()
{
    if (counted)
        gPullDown.drop();
}

const mnOpd* mnPullDown::sharedLayout() const { return counted ? gPullDown.layout : nullptr; }

bool mnPullDown::setup()
{
    if (gPullDown.find("cmn_pulldown") == nullptr)
        return false;
    ++gPullDown.users;
    counted = true;
    return true;
}

void mnPullDown::refreshPlacement()
{
    // Tested before the base call, so the answer does not depend on what that call does to dirty.
    // The width is read afterwards, from the refreshed placement.
    const bool reread = (dirty & 8) != 0 && id != 0xFFFF && parent != nullptr;
    mnAnime::refreshPlacement();
    if (reread && (sizeFlags & 1))
        setWidth(placement.width);
}

void mnPullDown::setClosed(std::int32_t flag)
{
    if (flag == 0) {
        closed = 0;
        showOpenPart(true);
    } else if (flag == 1 && disabled == 0) {
        closed = 1;
        showOpenPart(false);
    }
}

void mnPullDown::setDisabled(std::int32_t flag)
{
    unlockAnimeTree();
    // Closes directly because setClosed would refuse when disabled is already set, as on a second
    // setDisabled(1).
    if (flag == 1) {
        closed = 1;
        showOpenPart(false);
    }
    disabled = flag;
    if (flag == 0)
        setAnimeTree(5, true);
    else if (flag == 1)
        setAnimeTree(6, true);
    lockAnimeTree();
}

// ---- the two selectors ------------------------------------------------------------------------

bool mnPullDownSelector::setup()
{
    mnPullDown::setup();
    const mnOpd* l = sharedLayout();
    initFromLayout(l, kSelectorNode);
    head = childNodes.empty() ? nullptr : childNodes.front();
    if (l != nullptr) {
        openPart = mnNodeCreate(this, l, kOpenPartNode, 0xFFFF);
        if (openPart != nullptr)
            openPart->inherit = 5;
    }
    setSizeFlags(firstText(openPart), 2);
    setSizeFlags(firstFrame(openPart), 2);
    setSizeFlags(firstText(head), 2);
    setSizeFlags(firstFrame(head), 2);
    setSizeFlags(cursorOf(openPart), 2);
    setClosed(1);
    lockAnimeTree();
    return true;
}

void mnPullDownSelector::showOpenPart(bool on)
{
    if (openPart != nullptr)
        openPart->visible = on ? 1 : 0;
}

void mnPullDownSelector::setWidth(float w)
{
    // For w = 200 the head frame gets 200, the open frame 232, the cursor 192, the head text 156,
    // the open text 180 and the right arrow an x offset of 195.
    setFrameWidth(firstFrame(head), w);
    setFrameWidth(firstFrame(openPart), w + 32.0f);
    if (mnCursor* c = cursorOf(openPart))
        c->setWidth(w - 8.0f);
    setTextWidth(firstText(head), w - 44.0f);
    setTextWidth(firstText(openPart), w - 20.0f);
    if (mnArrow* right = arrow(openPart, 1); right != nullptr && right->offset[0] != w - 5.0f) {
        right->offset[0] = w - 5.0f;
        right->dirty |= 1;
    }
}

void mnPullDownSelector::moveCursor(std::int32_t d)
{
    if (entryCount <= 0)
        return;
    std::int32_t n = std::int32_t(cursor) + d;
    // With wrap, an overshoot of any size lands on the opposite end: with 5 entries, cursor 3 and
    // d = 3 give 6, which becomes row 0, not 1. Without wrap the same move stops at row 4.
    if (wrap == 1) {
        if (n > entryCount - 1)
            n = 0;
        else if (n < 0)
            n = entryCount - 1;
    } else {
        n = std::clamp(n, 0, entryCount - 1);
    }
    pointAt(n);
}

void mnPullDownSelector::setCurrent(std::int32_t row)
{
    if (row < 0 || row >= entryCount)
        return;
    current = std::uint16_t(row);
    pointAt(row);
}

void mnPullDownSelector::show(std::int32_t row, const char* text)
{
    // Has to precede the assignment, since the sound depends on the old cursor. Showing the same
    // row again is silent.
    if (row != std::int32_t(cursor))
        mnSoundSetSide();
    cursor = std::uint16_t(row);
    for (mnNode* n : {openPart, head})
        if (mnTextNode* t = firstText(n); t != nullptr && text != nullptr)
            t->str.setString(text);
    // Arrow states follow the ends just for a selector that does not wrap; with a single entry
    // both arrows get state 1.
    if (wrap != 0)
        return;
    if (mnArrow* left = arrow(openPart, 0))
        left->setState(row == 0 ? 1 : 0);
    if (mnArrow* right = arrow(openPart, 1))
        right->setState(row == entryCount - 1 ? 1 : 0);
}

// ---- the text selector ------------------------------------------------------------------------

void mnPullDownH::pointAt(std::int32_t row)
{
    if (row < 0 || row >= entryCount)
        return;
    const auto i = std::size_t(row);
    show(row, entriesAreIds ? mnStrGet(ids[i]) : strings[i].c_str());
}

void mnPullDownH::setEntryIds(const std::uint32_t* values, std::int32_t n)
{
    for (std::string& s : strings)
        std::string().swap(s);
    n = values != nullptr ? std::clamp(n, 0, kMaxEntries) : 0;
    entriesAreIds = 1;
    entryCount = n;
    std::copy(values, values + n, ids);
    // Shows row 0 but leaves current alone until the next setCurrent. With n = 0 pointAt returns
    // at once, so the cursor and the old texts stay.
    pointAt(0);
}

void mnPullDownH::setEntryStrings(const char* const* values, std::int32_t n)
{
    for (std::string& s : strings)
        std::string().swap(s);
    n = values != nullptr ? std::clamp(n, 0, kMaxEntries) : 0;
    entriesAreIds = 0;
    entryCount = n;
    for (std::int32_t i = 0; i < n; ++i)
        strings[std::size_t(i)] = values[i] != nullptr ? values[i] : "";
    pointAt(0);
}

// ---- the number selector ----------------------------------------------------------------------

std::string mnPullDownNum::valueText(std::int32_t row) const
{
    char text[256];
    if (flags & 1) {
        // Rows count in units of the last decimal. With minimum -10, decimals 1 and row 15, v is
        // 5, the format becomes "+%.1f" and the text "+0.5". A range starting at zero or above
        // gets no plus sign.
        const std::int64_t v = std::int64_t(minimum) + row;
        if (v == 0 && zeroText != -1)
            return mnStrGet(std::uint32_t(zeroText));
        std::int32_t factor = 1;
        for (std::int32_t i = 0; i < decimals; ++i)
            factor *= 10;
        char format[16];
        std::snprintf(format, sizeof format, minimum < 0 && v > 0 ? "+%%.0%df" : "%%.0%df", int(decimals));
        std::snprintf(text, sizeof text, format, double(float(v) / float(factor)));
        return text;
    }
    const auto v = std::int16_t(std::uint16_t(std::uint32_t(minimum + row)));
    if (v == 0 && zeroText != -1)
        return mnStrGet(std::uint32_t(zeroText));
    std::snprintf(text, sizeof text, minimum < 0 && v > 0 ? "+%d" : "%d", int(v));
    return text;
}

void mnPullDownNum::pointAt(std::int32_t row)
{
    if (row < 0 || row >= entryCount)
        return;
    show(row, valueText(row).c_str());
}

void mnPullDownNum::applyRange(std::int64_t min, std::int64_t max)
{
    // Both ends count, so -3 to 3 gives 7 rows. The cap keeps the last row at 65535, the largest
    // value of the cursor's type.
    entryCount = std::int32_t(std::clamp<std::int64_t>(max - min + 1, 0, 65536));
    if (entryCount == 0)
        return;
    // The cursor is stored before the redraw, so show sees no row change and plays no sound.
    cursor = std::uint16_t(std::min<std::int32_t>(cursor, entryCount - 1));
    pointAt(cursor);
}

void mnPullDownNum::setRange(std::int16_t min, std::int16_t max)
{
    flags &= std::uint8_t(~1u);
    minimum = min;
    maximum = max;
    applyRange(min, max);
}

void mnPullDownNum::setRangeDecimal(std::int16_t min, std::int16_t max, std::int32_t places)
{
    decimals = std::clamp(places, 0, kMaxDecimals);
    std::int32_t factor = 1;
    for (std::int32_t i = 0; i < decimals; ++i)
        factor *= 10;
    // With one place, bounds -1 and 1 become -10 and 10: 21 rows in steps of 0.1. Decimals,
    // minimum and flag must be set before applyRange, whose redraw reads them through valueText.
    minimum = std::int32_t(min) * factor;
    maximum = std::int32_t(max) * factor;
    flags |= 1;
    applyRange(minimum, maximum);
}

void mnPullDownNum::setZeroText(std::int32_t textId)
{
    zeroText = textId;
    // The row on display may be the zero value, so its text is made again.
    if (entryCount > 0)
        pointAt(cursor);
}

// ---- creation ---------------------------------------------------------------------------------

mnPullDownV* mnPullDownVCreate(mnObject* parent, std::uint16_t id) { return make<mnPullDownV>(parent, id); }
mnPullDownH* mnPullDownHCreate(mnObject* parent, std::uint16_t id) { return make<mnPullDownH>(parent, id); }
mnPullDownNum* mnPullDownNumCreate(mnObject* parent, std::uint16_t id) { return make<mnPullDownNum>(parent, id); }

mnPullDown* mnPullDownCreate(mnObject* parent, std::uint32_t parameter, std::uint16_t id)
{
    switch (parameter) {
    case 0: return mnPullDownVCreate(parent, id);
    case 1: return mnPullDownHCreate(parent, id);
    case 2: return mnPullDownNumCreate(parent, id);
    default: return nullptr;
    }
}
