/*
 * Implements the vertical pull-down: a head showing the committed value and a choice list that
 * drops down under it. The list owns the cursor, so moving and pointing are passed on to it, and
 * commit reads the row back from there. Filling lays out the rows, writes their texts, sizes the
 * frame and then commits, which copies the chosen row's text and colours to the head. The list
 * stays null without the shared layout, so the methods test it before use.
 */
#include <algorithm>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWidget.h"

namespace {

// "cmn_pulldown": node 0 the pull-down (its first child the head), node 2
// the choice group whose first list drops down; the list's slot 2 is the
// row grid.
constexpr std::uint32_t kPullDownNode = 0, kGroupNode = 2, kRowSlot = 2;
// The list frame: 30 pixels a row and 44 for the first.
constexpr float kRowHeight = 30.0f, kFirstRowHeight = 44.0f;
// An open list keeps this far above the bottom edge of the layout area.
constexpr float kBottomMargin = 81.0f;

mnTextNode* firstText(const mnNode* n)
{
    if (n == nullptr)
        return nullptr;
    for (mnObject* o : n->widgets[3])
        if (o != nullptr)
            return dynamic_cast<mnTextNode*>(o);
    return nullptr;
}

mnFlex* firstFrame(const mnNode* n)
{
    if (n == nullptr)
        return nullptr;
    for (mnObject* o : n->widgets[mnWidgetArrayOf(8)])
        if (o != nullptr)
            return dynamic_cast<mnFlex*>(o);
    return nullptr;
}

void setSizeFlags(mnObject* o, std::uint8_t flags)
{
    if (o != nullptr)
        o->sizeFlags = flags;
}

}  // namespace

bool mnPullDownV::setup()
{
    mnPullDown::setup();
    const mnOpd* l = sharedLayout();
    initFromLayout(l, kPullDownNode);
    head = childNodes.empty() ? nullptr : childNodes.front();
    if (l != nullptr) {
        group = mnChoiceGroupCreate(this, l, kGroupNode, 0xFFFF);
        if (group != nullptr) {
            group->inherit = 5;
            list = group->choice(group->current);
        }
    }
    mnPlacement rows;
    // When the slot gives no placement, rowPitch stays 0 and setClosed opens the list without
    // lifting it.
    if (list != nullptr && list->lerpKey(kRowSlot, &rows))
        rowPitch = rows.height;
    setSizeFlags(firstText(head), 2);
    setSizeFlags(firstFrame(head), 2);
    if (list != nullptr) {
        setSizeFlags(list->cursor, 2);
        for (mnNode* item : list->items) {
            setSizeFlags(firstFrame(item), 2);
            if (mnTextNode* t = firstText(item)) {
                t->sizeFlags = 2;
                t->str.setAlign(std::uint8_t(t->str.align | mnFontStr::kNoBreak));
            }
        }
        setSizeFlags(firstFrame(list), 0);
    }
    setClosed(1);
    lockAnimeTree();
    return true;
}

mnTextNode* mnPullDownV::rowText(std::int32_t row) const
{
    if (list == nullptr || row < 0 || std::size_t(row) >= list->items.size())
        return nullptr;
    return firstText(list->items[std::size_t(row)]);
}

mnObject* mnPullDownV::listFrame() const { return firstFrame(list); }

void mnPullDownV::setWidth(float w)
{
    // For w = 200 the head text gets 156 and the head frame 200; in the list the frame gets 216,
    // the cursor 200, and the rows 180 for text and 200 for frames.
    if (mnTextNode* t = firstText(head))
        t->str.setBoxWidth(w - 44.0f);
    if (mnFlex* f = firstFrame(head))
        f->setWidth(w);
    if (list == nullptr)
        return;
    if (mnFlex* f = firstFrame(list))
        f->setWidth(w + 16.0f);
    if (mnCursor* c = list->cursorWidget())
        c->setWidth(w);
    for (mnNode* item : list->items) {
        if (mnTextNode* t = firstText(item))
            t->str.setBoxWidth(w - 20.0f);
        // The frame keeps its minimum width.
        if (mnFlex* f = firstFrame(item))
            f->setWidth(w);
    }
}

void mnPullDownV::showOpenPart(bool on)
{
    if (list != nullptr)
        list->visible = on ? 1 : 0;
}

void mnPullDownV::setClosed(std::int32_t flag)
{
    if (flag != 0) {
        mnPullDown::setClosed(flag);
        return;
    }
    closed = 0;
    if (list == nullptr)
        return;
    list->visible = 1;
    // Clears the lift of an earlier opening, which closing leaves in place, so a list that has
    // become shorter drops back to the head.
    list->setOffset(list->offset[0], 0.0f, list->offset[2], list->offset[3]);
    const mnFlex* frame = firstFrame(list);
    const float bottom = position[1] + (frame != nullptr ? frame->height : 0.0f);
    const mnEnv* e = mnEnvPeek();
    const float layoutHeight = e != nullptr ? float(e->current().H) : 720.0f;
    // Positions count from the middle of the layout area. At height 720 the limit is 360 - 81 =
    // 279; a bottom at 414 overflows by 135, and with a pitch of 30 that rounds up to 5 rows, an
    // offset of -150.
    const auto overflow = std::int32_t(bottom - (layoutHeight / 2.0f - kBottomMargin));
    // A list without a row pitch has no whole rows to be lifted by.
    const auto pitch = std::int32_t(rowPitch);
    if (overflow > 0 && pitch > 0) {
        const std::int32_t rows = (overflow + pitch - 1) / pitch;
        list->setOffset(list->offset[0], -(rowPitch * float(rows)), list->offset[2], list->offset[3]);
    }
}

void mnPullDownV::pointAt(std::int32_t row)
{
    // Rows that cannot be selected are refused too. Mind the argument order: isCellSelectable
    // takes the column first, scrollTo the row.
    if (list == nullptr || list->cursorWidget() == nullptr || list->cols <= 0 || row < 0 || row >= list->rows ||
        !list->isCellSelectable(0, row))
        return;
    list->scrollTo(row, 0);
}

void mnPullDownV::moveCursor(std::int32_t d)
{
    if (list == nullptr)
        return;
    // A row change inside an open list plays the second move sound.
    mnSound* s = mnSoundGet();
    if (s != nullptr)
        s->defaultMoveKind = 2;
    // The move kind has to be set around this call and put back to 1 afterwards, or later moves in
    // other widgets would use kind 2.
    list->moveBy(0, d);
    if (s != nullptr)
        s->defaultMoveKind = 1;
}

void mnPullDownV::setCurrent(std::int32_t row)
{
    if (row < 0 || row >= entryCount)
        return;
    current = std::uint16_t(row);
    mnTextNode* to = firstText(head);
    const mnTextNode* from = rowText(row);
    // The text is copied from the row, not looked up by id, so entries given as plain strings
    // reach the head as well.
    if (to != nullptr && from != nullptr) {
        to->setColor(from->colour);
        to->record.textId = from->record.textId;
        to->setColors(from->textColour, from->edgeColour);
        to->str.setString(from->str.text.c_str());
    }
    pointAt(row);
}

std::int32_t mnPullDownV::cursorRow() const { return list != nullptr ? list->cursorRow : 0; }

void mnPullDownV::fill(std::int32_t n, const std::uint32_t* ids, const char* const* strings)
{
    // Two limits apply, kMaxRows and the number of items the list has, so rows below entryCount
    // have an item whenever there is a list.
    n = ids != nullptr || strings != nullptr ? std::clamp(n, 0, kMaxRows) : 0;
    if (list != nullptr)
        n = std::min(n, std::int32_t(list->items.size()));
    entryCount = n;
    if (list == nullptr)
        return;
    list->layout(std::int16_t(n), 1, std::int16_t(n));
    for (std::int32_t i = 0; i < n; ++i) {
        mnTextNode* t = rowText(i);
        if (t == nullptr)
            continue;
        if (ids != nullptr) {
            t->str.setString(mnStrGet(ids[i]));
            continue;
        }
        t->sizeFlags = 2;
        t->str.setAlign(std::uint8_t(t->str.align | mnFontStr::kNoBreak));
        setSizeFlags(firstFrame(list->items[std::size_t(i)]), 2);
        t->str.setString(strings[i] != nullptr ? strings[i] : "");
    }
    // The frame keeps its minimum height.
    if (mnFlex* f = firstFrame(list))
        f->setHeight(float(n - 1) * kRowHeight + kFirstRowHeight);
    // Takes the list's cursor row as the new current and refreshes the head. With no entries
    // setCurrent refuses it, and the head keeps its old text.
    commit();
}

void mnPullDownV::setEntryIds(const std::uint32_t* ids, std::int32_t n) { fill(n, ids, nullptr); }

void mnPullDownV::setEntryStrings(const char* const* strings, std::int32_t n) { fill(n, nullptr, strings); }

void mnPullDownV::setEntryColor(std::int32_t row, const std::uint8_t rgba[4])
{
    // Changes the row alone; the head takes the colour over at the next setCurrent for this row.
    if (mnTextNode* t = rowText(row); t != nullptr && rgba != nullptr)
        t->setColor(rgba);
}

void mnPullDownV::setEntryText(std::int32_t row, std::uint32_t textId, std::uint32_t a, std::uint32_t b)
{
    mnTextNode* t = rowText(row);
    if (t == nullptr)
        return;
    t->record.textId = textId;
    t->str.setString(mnStrGet(textId));
    t->setColorIndices(a, b);
}
