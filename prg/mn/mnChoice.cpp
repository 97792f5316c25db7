/*
 * Builds selectable lists out of layout nodes and moves a cursor and a scroll window over them.
 * Groups create lists, and lists create items, by the kind of each layout entry; the items lie in
 * one flat array, read row by row. layout() must set the grid size first, since moves and
 * scrolling work from its rows, columns and count. A move then runs through findMove(), which
 * picks the target cell, and scrollTo(), which places the cursor and shifts the list. The scroll
 * bars belong to the parent node, and both sides share them through bar().
 */
#include "prg/mn/mnChoice.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnScrbar.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"

namespace {

// Creates a node, links it to its parent and only then fills it from the layout. Null means that
// the allocation failed, in which case nothing has been attached.
template <class T>
T* makeNode(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id)
{
    T* n = new (std::nothrow) T(parent, id);
    if (n == nullptr)
        return nullptr;
    mnObjectAttach(n, parent);
    // A parent that is not an mnNode has no childNodes list, so there the node is attached as an
    // object only.
    if (auto* p = dynamic_cast<mnNode*>(parent))
        p->childNodes.push_back(n);
    n->initFromLayout(entry, nodeIndex);
    return n;
}

// Answers 0 for a missing layout or record, which matches neither the list nor the item kind and
// so leaves the entry to the base class.
std::uint8_t nodeKindOf(const mnOpd* layout, std::uint32_t index)
{
    const mnNodeRec* rec = layout != nullptr ? layout->node(index) : nullptr;
    return rec != nullptr ? rec->kind : 0;
}

}  // namespace

// ---- items ------------------------------------------------------------------------------------

void mnChoiceItem::onEnable()
{
    // Differs from the disabled colour in the fourth byte only, 255 against 77.
    static const std::uint8_t kShown[4] = {248, 248, 248, 255};
    for (mnObject* t : widgets[3])
        t->setColor(kShown);
    for (mnObject* p : widgets[mnWidgetArrayOf(10)])
        if (auto* pullDown = dynamic_cast<mnPullDown*>(p))
            pullDown->setDisabled(0);
}

void mnChoiceItem::onDisable()
{
    static const std::uint8_t kDimmed[4] = {248, 248, 248, 77};
    for (mnObject* t : widgets[3])
        t->setColor(kDimmed);
    for (mnObject* p : widgets[mnWidgetArrayOf(10)])
        if (auto* pullDown = dynamic_cast<mnPullDown*>(p))
            pullDown->setDisabled(1);
}

// ---- lists ------------------------------------------------------------------------------------

void mnChoice::createChild(const mnChildEntry& entry)
{
    // (`layout` names the grid operation here; the layout entry is the
    // node's.)
    const mnOpd* entryLayout = mnAnime::layout;
    // Kind 4 entries become items in the order they arrive; that order is the flat index which the
    // grid functions use.
    if (nodeKindOf(entryLayout, entry.node) == 4) {
        if (auto* i = makeNode<mnChoiceItem>(this, entryLayout, entry.node, entry.slot))
            items.push_back(i);
        return;
    }
    mnNode::createChild(entry);
}

mnCursor* mnChoice::cursorWidget() const { return dynamic_cast<mnCursor*>(cursor); }

// Axis 0 is the vertical bar, which counts rows, and axis 1 the horizontal one, which counts
// columns. Null is a normal answer and means that the axis does not scroll.
mnScrbar* mnChoice::bar(std::int32_t axis) const
{
    const auto* p = dynamic_cast<const mnNode*>(parent);
    if (p == nullptr || axis < 0 || axis > 1)
        return nullptr;
    return dynamic_cast<mnScrbar*>(p->scrollBars[axis]);
}

mnNode* mnChoice::item(std::int32_t index) const
{
    return index >= 0 && std::size_t(index) < items.size() ? items[std::size_t(index)] : nullptr;
}

mnNode* mnChoice::cell(std::int32_t col, std::int32_t row) const
{
    // The column must be checked by itself: with 3 columns, column 3 of row 0 would otherwise give
    // index 3, the first cell of row 1.
    if (col < 0 || col >= cols || row < 0 || row >= rows)
        return nullptr;
    return item(row * cols + col);
}

// Tests against count, not the array size, because a layout may use fewer items than the list
// holds.
bool mnChoice::isSelectable(std::int32_t index) const
{
    const mnNode* n = index >= 0 && index < count ? item(index) : nullptr;
    return n != nullptr && n->disabled != 1;
}

bool mnChoice::isCellSelectable(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || col >= cols || row < 0 || row >= rows)
        return false;
    return isSelectable(row * cols + col);
}

// Finds the cell a move would reach and writes it to out as column, then row. The cursor stays
// where it is, but edges may gain bits.
bool mnChoice::findMove(std::int32_t row, std::int32_t col, std::int32_t dx, std::int32_t dy, std::int16_t* out)
{
    if (cursorWidget() == nullptr || out == nullptr || count == 0)
        return false;
    // Without wrapping, a neighbour that is disabled or outside the grid counts as an edge, so the
    // move stops there instead of skipping over it.
    if (!wrapX && dx != 0 && !isCellSelectable(col + dx, row))
        edges |= dx < 0 ? kEdgeLeft : kEdgeRight;
    if (!wrapY && dy != 0 && !isCellSelectable(col, row + dy))
        edges |= dy < 0 ? kEdgeUp : kEdgeDown;
    // Bits are added above but not cleared here, so one left from an earlier call also stops its
    // axis, in both directions.
    if (edges & (kEdgeUp | kEdgeDown))
        dy = 0;
    if (edges & (kEdgeLeft | kEdgeRight))
        dx = 0;
    // The vertical axis first, then the horizontal one from where it left.
    const auto axis = [&](std::int32_t n, std::int32_t delta, std::int32_t which, std::int32_t& pos) {
        if (delta == 0)
            return;
        const mnScrbar* b = bar(which);
        const bool scrolls = b != nullptr && b->total > b->visibleCount;
        // pos refers to row or col itself, so the test below sees the moved cell. With 4 rows,
        // starting at row 1 and going down, the tries are 2, 3, 0 and 1: the last is the start
        // again and is taken untested, so a column with no other selectable cell leaves the
        // position unchanged.
        for (std::int32_t step = 1; step <= n; ++step) {
            pos += delta;
            // A list longer than its window stops at its ends; one that fits wraps round.
            if (scrolls)
                pos = std::clamp(pos, 0, n - 1);
            else if (pos > n - 1)
                pos = 0;
            else if (pos < 0)
                pos = n - 1;
            if (step < n && row >= 0 && row < rows && col >= 0 && col < cols && isSelectable(row * cols + col))
                return;
        }
    };
    axis(rows, dy, 0, row);
    axis(cols, dx, 1, col);
    out[0] = std::int16_t(col);
    out[1] = std::int16_t(row);
    return true;
}

// Looks ahead without moving the cursor, though it records edges just as a real move does.
bool mnChoice::probeMove(std::int32_t dx, std::int32_t dy, std::int16_t* out)
{
    return findMove(cursorRow, cursorCol, dx, dy, out);
}

bool mnChoice::moveBy(std::int32_t dx, std::int32_t dy)
{
    std::int16_t to[2];
    if (!findMove(cursorRow, cursorCol, dx, dy, to))
        return false;
    // Saved because scrollTo() overwrites them; the answer is true only when the cursor really
    // changed cell.
    const std::int16_t row = cursorRow, col = cursorCol;
    scrollTo(to[1], to[0]);
    return row != cursorRow || col != cursorCol;
}

// Moves the cursor and shifts the window just far enough to show it. The cell is not checked here,
// so callers pass one that they have already validated.
void mnChoice::scrollTo(std::int32_t row, std::int32_t col)
{
    if (!forceScroll && row == cursorRow && col == cursorCol)
        return;
    cursorRow = std::int16_t(row);
    cursorCol = std::int16_t(col);
    if (mnCursor* c = cursorWidget())
        c->setCell(cursorCol, cursorRow);
    if (parent == nullptr)
        return;
    // An axis without a bar keeps the offset it had.
    float off[2] = {offset[0], offset[1]};  // x, y
    const auto follow = [&](std::int32_t which, std::int32_t n, std::int32_t cur, std::int16_t& first) {
        mnScrbar* b = bar(which);
        if (b == nullptr)
            return;
        const std::int32_t v = b->visibleCount;
        std::int32_t f = first;
        if (n <= v) {
            f = 0;
        } else {
            f = std::clamp(f, 0, n - v);
            if (cur < f)
                f = cur;
            // With 5 visible rows, first row 2 and the cursor going to row 8, the window starts at
            // 4 and shows rows 4 to 8.
            if (cur > f + v - 1)
                f = cur - v + 1;
        }
        first = std::int16_t(f);
        // Negative because the content moves against the scroll direction: first row 4 at a pitch
        // of 20 gives -80.
        const float o = -(float(f) * b->pitch);
        // Bit 0 keeps the bar's own offset from being set; the list still shifts.
        if (!(b->flags & 1))
            b->setOffset(o);
        off[which == 0 ? 1 : 0] = o;
    };
    follow(0, rows, cursorRow, firstRow);
    follow(1, cols, cursorCol, firstCol);
    setOffset(off[0], off[1], offset[2], offset[3]);
    updateRowVisibility();
    forceScroll = 0;
}

bool mnChoice::setCursor(std::int32_t index)
{
    // The column test comes before the division below, which would otherwise divide by zero.
    if (cursorWidget() == nullptr || cols <= 0 || !isSelectable(index))
        return false;
    scrollTo(index / cols, index % cols);
    return true;
}

bool mnChoice::setCursorCell(std::int32_t col, std::int32_t row)
{
    if (cursorWidget() == nullptr || !isCellSelectable(col, row))
        return false;
    scrollTo(row, col);
    return true;
}

// Scrolls without moving the cursor, which may end up outside the window. A position that either
// bar rejects changes nothing on both axes.
bool mnChoice::setWindow(std::int32_t newCol, std::int32_t newRow)
{
    if (!forceScroll && newCol == firstCol && newRow == firstRow)
        return false;
    if (parent == nullptr)
        return false;
    mnScrbar* vertical = bar(0);
    mnScrbar* horizontal = bar(1);
    if (vertical == nullptr && horizontal == nullptr)
        return false;
    const auto fits = [](const mnScrbar* b, std::int32_t n, std::int32_t first) {
        const std::int32_t v = std::min<std::int32_t>(b->visibleCount, n);
        // With 12 rows and 5 visible, the first row may be 0 to 7; when everything fits, only 0
        // passes.
        return first >= 0 && first <= n - v;
    };
    if ((vertical != nullptr && !fits(vertical, rows, newRow)) ||
        (horizontal != nullptr && !fits(horizontal, cols, newCol)))
        return false;
    firstRow = std::int16_t(newRow);
    firstCol = std::int16_t(newCol);
    float x = 0.0f, y = 0.0f;
    if (vertical != nullptr) {
        y = -(float(firstRow) * vertical->pitch);
        // The thumb runs from 0 to 1: first row 7 of 12 with 5 visible gives 7 / 7 = 1. The test
        // also keeps the divisor above zero.
        if (vertical->total > vertical->visibleCount)
            vertical->setThumb(float(firstRow) / float(vertical->total - vertical->visibleCount));
    }
    if (horizontal != nullptr) {
        x = -(float(firstCol) * horizontal->pitch);
        if (horizontal->total > horizontal->visibleCount)
            horizontal->setThumb(float(firstCol) / float(horizontal->total - horizontal->visibleCount));
    }
    setOffset(x, y, offset[2], offset[3]);
    updateRowVisibility();
    forceScroll = 0;
    return true;
}

// Hides rows outside the window. Columns are not hidden, and without a vertical bar the items keep
// the visibility they had.
void mnChoice::updateRowVisibility()
{
    const mnScrbar* vertical = bar(0);
    if (vertical == nullptr)
        return;
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::uint8_t shown = r >= firstRow && r < firstRow + vertical->visibleCount ? 1 : 0;
        for (std::int32_t c = 0; c < cols; ++c)
            if (mnNode* n = item(r * cols + c))
                n->visible = shown;
    }
}

void mnChoice::setCursorVisible(std::uint8_t on)
{
    if (mnCursor* c = cursorWidget())
        c->setVisible(on);
}

void mnChoice::onEnable()
{
    visible = 1;
    setCursorVisible(1);
}

void mnChoice::layout(std::int16_t newRows, std::int16_t newCols, std::int16_t newCount)
{
    // More items than the list holds would be read past its array.
    count = std::int16_t(std::clamp<std::int32_t>(newCount, 0, std::int32_t(items.size())));
    rows = newRows;
    cols = newCols;
    // Makes the scrollTo() or setWindow() below run even for an unchanged position, since the new
    // grid can need other offsets.
    forceScroll = 1;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->visible = std::int32_t(i) < count ? 1 : 0;
    if (parent != nullptr) {
        if (mnScrbar* b = bar(0)) {
            b->total = rows;
            b->syncX();
            b->syncY();
        }
        if (mnScrbar* b = bar(1)) {
            b->total = cols;
            b->syncX();
            b->syncY();
        }
        updateRowVisibility();
    }
    // An empty list has no cell for the cursor, so it is disabled; forceScroll stays set for the
    // next scroll.
    if (count == 0) {
        disabled = 1;
        onDisable();
        return;
    }
    if (cursorWidget() != nullptr) {
        if (cols <= 0)
            return;
        // The old cell is read with the new column count: row 2, column 1 of 3 columns is index 7,
        // which becomes 4 when only 5 items remain.
        const std::int32_t start = std::clamp<std::int32_t>(cursorRow * cols + cursorCol, 0, count - 1);
        for (std::int32_t k = 0; k < count; ++k) {
            // Searches backwards and wraps: from 1 of 5 the order is 1, 0, 4, 3, 2. If none is
            // selectable, the cursor stays put.
            const std::int32_t index = (start - k + count) % count;
            if (isSelectable(index)) {
                scrollTo(index / cols, index % cols);
                return;
            }
        }
        return;
    }
    const mnScrbar* vertical = bar(0);
    const mnScrbar* horizontal = bar(1);
    const std::int32_t rowLimit =
        vertical != nullptr ? rows - std::min<std::int32_t>(vertical->visibleCount, rows) : 0;
    const std::int32_t colLimit =
        horizontal != nullptr ? cols - std::min<std::int32_t>(horizontal->visibleCount, cols) : 0;
    // Clamped first because setWindow() refuses a position out of range and would leave the old
    // offsets in place.
    firstRow = std::int16_t(std::clamp<std::int32_t>(firstRow, 0, std::max(0, rowLimit)));
    firstCol = std::int16_t(std::clamp<std::int32_t>(firstCol, 0, std::max(0, colLimit)));
    setWindow(firstCol, firstRow);
}

void mnChoice::layoutGrid(std::int16_t newRows, std::int16_t newCols)
{
    layout(newRows, newCols, std::int16_t(newRows * newCols));
}

mnChoice* mnChoiceCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id)
{
    return makeNode<mnChoice>(parent, entry, nodeIndex, id);
}

// ---- groups -----------------------------------------------------------------------------------

void mnChoiceGroup::createChild(const mnChildEntry& entry)
{
    // Kind 3 entries become lists, and their order is the index that choice() and select() take.
    if (nodeKindOf(layout, entry.node) == 3) {
        if (auto* c = makeNode<mnChoice>(this, layout, entry.node, entry.slot))
            choices.push_back(c);
        return;
    }
    mnNode::createChild(entry);
}

mnChoice* mnChoiceGroup::choice(std::int32_t i) const
{
    return i >= 0 && std::size_t(i) < choices.size() ? choices[std::size_t(i)] : nullptr;
}

void mnChoiceGroup::onEnable()
{
    visible = 1;
    if (mnChoice* c = choice(current))
        c->setCursorVisible(1);
}

// Acts on all lists alike, whichever is current; select() brings back a single cursor.
void mnChoiceGroup::showCursors(std::uint8_t on)
{
    for (mnChoice* c : choices)
        c->setCursorVisible(on);
}

// An index without a list is still stored and leaves all cursors hidden.
void mnChoiceGroup::select(std::int32_t index)
{
    current = index;
    for (mnChoice* c : choices)
        c->setCursorVisible(0);
    if (mnChoice* c = choice(index))
        c->setCursorVisible(1);
}

mnChoiceGroup* mnChoiceGroupCreate(mnObject* parent, const mnOpd* entry, std::uint32_t nodeIndex, std::uint16_t id)
{
    return makeNode<mnChoiceGroup>(parent, entry, nodeIndex, id);
}
