/*
 * Scrolls menu lists and keeps some of the data behind them. Line scrolling derives a line pitch
 * and a last step from a text's measured height and line count, then moves the list's offset and
 * the bar's thumb together. The index window works in row numbers instead and takes the number of
 * visible rows from the bar. The item lists exist twice, as a byte block and as vectors, and
 * sysOptionsCopyItemLists carries the block over to the vectors. The key records are found by a
 * key's position in a separate list.
 */
#include "prg/mn/mnLineScroller.h"

#include <cstring>
#include <new>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnScrbar.h"
#include "prg/mn/mnSound.h"

// An equal value leaves scrollChanged as it was; a new one raises it, and it is not lowered here.
void mnTextList::setScroll(float y)
{
    if (y != scrollY) {
        scrollY = y;
        scrollChanged = 1;
    }
}

namespace {

// A scroll by the user: the move sound of the current port.
void notePress()
{
    // Without a sound object the scroll is silent. The remainder keeps the port number below 32.
    if (mnSound* s = mnSoundPeek())
        s->request(s->currentPort % 32, 10);
}

// The thumb takes a fraction of the track: step 3 of 6 gives 0.5. A null bar is allowed.
void thumbAt(mnScrbar* bar, std::int32_t n, std::int32_t of)
{
    // A track with nothing to scroll keeps its thumb at the top.
    if (bar != nullptr)
        bar->setThumb(of > 0 ? float(n) / float(of) : 0.0f);
}

// With a height of 196, a spacing of 4 and 10 lines the pitch is 200 / 10 = 20, and a view of 90
// holds 4.5 lines. With afresh the 4.5 is cut to 4 before the subtraction, so maxStep is 6;
// otherwise 10 - 4.5 = 5.5 is cut to 5.
void setUp(mnLineScroller* s, float textHeight, float lineSpacing, std::int32_t lineCount, bool afresh)
{
    s->textHeight = textHeight;
    s->lineSpacing = lineSpacing;
    s->lineCount = lineCount;
    // No lines: nothing to divide by and nothing to scroll.
    s->lineHeight = lineCount > 0 ? (textHeight + lineSpacing) / float(lineCount) : 0.0f;
    // Text that fits the view gets maxStep 0, on which lineDown and lineUp refuse to move, and its
    // bar is hidden.
    if (s->viewHeight >= textHeight || lineCount <= 0 || s->lineHeight <= 0.0f) {
        s->maxStep = 0;
        if (s->bar != nullptr)
            s->bar->visible = 0;
        return;
    }
    const float perView = s->viewHeight / s->lineHeight;
    s->maxStep = afresh ? lineCount - std::int32_t(perView) : std::int32_t(float(lineCount) - perView);
    // A negative lineSpacing can make perView larger than lineCount.
    if (s->maxStep < 0)
        s->maxStep = 0;
    if (mnScrbar* bar = s->bar) {
        bar->dirty |= 1;
        bar->visible = 1;
        bar->setTotal(std::int16_t(lineCount));
        bar->setVisible(std::int16_t(perView));
    }
}

}  // namespace

void mnLineScroller::init(mnTextList* list, mnScrbar* bar, float viewHeight, mnLineScroller* s)
{
    if (s == nullptr)
        return;
    s->viewHeight = viewHeight;
    s->list = list;
    s->bar = bar;
    s->textHeight = s->lineSpacing = -1.0f;
    // Must be 0 before attach, which shifts scrollY by step line heights; this way the list keeps
    // the offset it came with.
    s->step = 0;
    // -1 makes lineDown and lineUp call measure first. With a list given, attach replaces it at
    // once.
    s->lineCount = -1;
    attach(s, list);
}

// Null when memory runs out; otherwise the caller has to delete the result.
mnLineScroller* mnLineScroller::create(mnTextList* list, mnScrbar* bar, float viewHeight)
{
    auto* s = new (std::nothrow) mnLineScroller();
    if (s != nullptr)
        init(list, bar, viewHeight, s);
    return s;
}

// A local measure object takes the list's font and layout, and its results are stored in the list
// before setUp copies them to the scroller. Each step down took one lineHeight off scrollY, so
// step of them are added again: 3 steps at a pitch of 20 raise it by 60.
void mnLineScroller::attach(mnLineScroller* s, mnTextList* list)
{
    if (s == nullptr || list == nullptr)
        return;
    s->list = list;
    mnFontStrMeasure m;
    m.setFontId(list->font);
    m.setBoxWidth(list->boxWidth);
    m.setLineGap(list->lineGap);
    m.setString(list->text.c_str());
    m.rebuild();
    list->textHeight = m.totalHeight;
    list->lineSpacing = m.lineGap;
    list->lineCount = std::int32_t(m.lineCount);
    setUp(s, list->textHeight, list->lineSpacing, list->lineCount, true);
    // Back to the first line.
    list->setScroll(list->scrollY + float(s->step) * s->lineHeight);
    s->step = 0;
    thumbAt(s->bar, 0, s->maxStep);
}

// Measures no text and leaves step and the offset alone, so the list's figures have to be current.
void mnLineScroller::measure(mnLineScroller* s)
{
    if (s == nullptr || s->list == nullptr)
        return;
    setUp(s, s->list->textHeight, s->list->lineSpacing, s->list->lineCount, false);
}

// True only when the list moved. Offset, thumb and sound change together, after the limits are
// checked, so a refused step is silent.
bool mnLineScroller::lineDown(mnLineScroller* s)
{
    if (s == nullptr || s->list == nullptr)
        return false;
    if (s->lineCount == -1)
        measure(s);
    if (s->maxStep == 0 || s->step == s->maxStep)
        return false;
    ++s->step;
    s->list->setScroll(s->list->scrollY - s->lineHeight);
    thumbAt(s->bar, s->step, s->maxStep);
    notePress();
    return true;
}

bool mnLineScroller::lineUp(mnLineScroller* s)
{
    if (s == nullptr || s->list == nullptr)
        return false;
    if (s->lineCount == -1)
        measure(s);
    // The upper limit is step 0; a maxStep of 0 means there is nothing to scroll.
    if (s->maxStep == 0 || s->step == 0)
        return false;
    --s->step;
    s->list->setScroll(s->list->scrollY + s->lineHeight);
    thumbAt(s->bar, s->step, s->maxStep);
    notePress();
    return true;
}

// ---- index window -----------------------------------------------------------------------------

namespace {

// Without an owner or a bar the window counts as having no visible rows.
std::int32_t visibleRows(const mnIndexWindow* w)
{
    return w->owner != nullptr && w->owner->bar != nullptr ? w->owner->bar->visibleCount : 0;
}

}  // namespace

void mnIndexWindow::init(mnListWidget* owner, std::int32_t n, mnIndexWindow* w)
{
    if (w == nullptr)
        return;
    w->owner = owner;
    w->panel = nullptr;
    // The pointer goes into the owner's vector, so panels must not be reallocated while the window
    // uses it. An index out of range leaves panel null.
    if (owner != nullptr && owner->currentPanel >= 0 && std::size_t(owner->currentPanel) < owner->panels.size())
        w->panel = &owner->panels[std::size_t(owner->currentPanel)];
    const std::int32_t v = visibleRows(w);
    w->first = 0;
    w->count = n;
    // last is inclusive: with 8 visible rows, 20 entries give 7 and 5 entries give 4.
    w->last = v < n ? v - 1 : n - 1;
    if (owner != nullptr && owner->bar != nullptr) {
        thumbAt(owner->bar, 0, n - v);
        owner->bar->visible = 1;
    }
    if (w->panel != nullptr)
        w->panel->mark = 0;
    // setCount chooses the first row from the window's current last, so first and last have to be
    // set before it.
    setCount(w, n);
}

mnIndexWindow* mnIndexWindow::create(mnListWidget* owner, std::int32_t n)
{
    auto* w = new (std::nothrow) mnIndexWindow();
    if (w != nullptr)
        init(owner, n, w);
    return w;
}

// Accepts rows 0 to count - 1, or any row from 0 up when the list is empty; a refusal changes
// nothing. With 20 entries and 8 visible rows, first 5 gives last 12 and a thumb at 5 / 12.
bool mnIndexWindow::setFirst(mnIndexWindow* w, std::int32_t a)
{
    if (w == nullptr || (w->count != 0 && a >= w->count) || a < 0 || w->owner == nullptr ||
        w->owner->bar == nullptr)
        return false;
    const std::int32_t v = visibleRows(w);
    w->first = a;
    if (w->count == 0)
        w->last = 0;
    else
        w->last = a + v < w->count ? a + v - 1 : w->count - 1;
    if (v < w->count)
        thumbAt(w->owner->bar, a, w->count - v);
    return true;
}

// Stores the new count, then moves the window so that it still fits. The count has to be stored
// first because setFirst checks the row against it.
bool mnIndexWindow::setCount(mnIndexWindow* w, std::int32_t n)
{
    if (w == nullptr)
        return false;
    w->count = n;
    const std::int32_t v = visibleRows(w);
    if (v < n && w->owner != nullptr && w->owner->bar != nullptr) {
        w->owner->bar->dirty |= 1;
        w->owner->bar->setTotal(std::int16_t(n));
    }
    std::int32_t d;
    // A list that shrank past the last shown row pulls the window back to its new end: from rows
    // 12 to 19 of 20, a count of 15 with 8 visible gives first 7. A window at the top stays there,
    // and one in the middle keeps its first row.
    if (n - 1 < w->last)
        d = v < n ? n - v : 0;
    else if (w->last < v)
        d = 0;
    else if (n == w->last + 1)
        d = w->last - v + 1;
    else
        d = w->first;
    const bool done = setFirst(w, d);
    if (w->panel != nullptr && w->panel->more != nullptr)
        w->panel->more->visible = n != 0 ? 1 : 0;
    return done;
}

// ---- screen kind ------------------------------------------------------------------------------

mnScreenSequence& mnScreenSequenceGet()
{
    static mnScreenSequence s;
    return s;
}

// An index outside the sequence, including the default 0 on an empty one, gives false.
bool mnCurrentScreenKindTest()
{
    const mnScreenSequence& s = mnScreenSequenceGet();
    if (s.current < 0 || std::size_t(s.current) >= s.kinds.size())
        return false;
    const std::uint32_t k = s.kinds[std::size_t(s.current)];
    return k == 3 || k == 5;
}

// ---- item lists -------------------------------------------------------------------------------

namespace {

// Zeroed at start, so copying before a reset gives six empty lists.
std::uint8_t gItemBlock[kSysItemListBlockSize] = {};

// Stores the low byte first whatever the machine's byte order: 0x0100004A becomes 4A 00 00 01.
void put32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

std::int32_t get32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift, so the top byte cannot overflow a signed
    // int.
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

const std::uint32_t kList0[] = {0x0100004A, 0x0100004E, 0x01000058, 0x0100005D, 0x01000062};
const std::uint32_t kList1[] = {0x01000053, 0x01000051, 0x0100005B, 0x0100005A,
                                0x0100004C, 0x01000067, 0x0100004B};
const std::uint32_t kList4[] = {0x01000059, 0x0100006B, 0x01000066, 0x0100004F, 0x01000055};
const std::uint32_t kList5[] = {0x01000046, 0x01000047, 0x01000049, 0x01000048};

struct DefaultList {
    const std::uint32_t* ids;
    std::uint8_t count;
};
// The row number is the list number; lists 1 to 3 share one set of ids. Each count has to match
// the length of its array, since the reset reads that many ids.
const DefaultList kDefaults[kSysItemListCount] = {{kList0, 5}, {kList1, 7}, {kList1, 7},
                                                  {kList1, 7}, {kList4, 5}, {kList5, 4}};

}  // namespace

// Writing through this pointer does not change the vectors until sysOptionsCopyItemLists runs.
std::uint8_t* sysOptionsItemListBlock() { return gItemBlock; }

bool mnItemLists::resize(std::int32_t k, std::int32_t n)
{
    if (k < 0 || k >= kSysItemListCount || n < 0 || n > kRoom)
        return false;
    lists[k].resize(std::size_t(n));
    return true;
}

// Reserving the full room up front means a later resize within kRoom does not move the entries.
void mnItemLists::makeAll()
{
    for (auto& l : lists) {
        l.clear();
        l.reserve(kRoom);
    }
}

mnItemLists& mnItemListsGet()
{
    static mnItemLists lists;
    return lists;
}

// Works on a local copy and writes it back whole. Ids behind the defaults and the two spare bytes
// keep their old values. The vectors are emptied before they are filled from the new block.
void sysOptionsResetItemLists()
{
    std::uint8_t block[kSysItemListBlockSize];
    std::memcpy(block, sysOptionsItemListBlock(), sizeof block);
    for (std::int32_t k = 0; k < kSysItemListCount; ++k) {
        block[1536 + k] = kDefaults[k].count;
        for (std::uint8_t i = 0; i < kDefaults[k].count; ++i)
            put32(block + 256 * k + 4 * i, kDefaults[k].ids[i]);
    }
    std::memcpy(sysOptionsItemListBlock(), block, sizeof block);
    mnItemListsGet().makeAll();
    sysOptionsCopyItemLists();
}

void sysOptionsCopyItemLists()
{
    const std::uint8_t* block = sysOptionsItemListBlock();
    mnItemLists& lists = mnItemListsGet();
    for (std::int32_t k = 0; k < kSysItemListCount; ++k) {
        // The counts come from save data: a count beyond the list's room is
        // refused by the resize and copies only what fits.
        const std::int32_t n = block[1536 + k];
        lists.resize(k, n);
        const std::vector<std::int32_t>& l = lists.lists[k];
        // A refused resize leaves the old length, so a count of 62 on a list of 5 overwrites just
        // those 5. The limit of 64 keeps the reads inside list k's own 256 bytes.
        for (std::int32_t i = 0; i < n && i < kSysItemListRoom; ++i)
            if (std::size_t(i) < l.size())
                lists.lists[k][std::size_t(i)] = get32(block + 256 * k + 4 * i);
    }
}

// ---- key records ------------------------------------------------------------------------------

namespace {

// A row belongs to a key by position alone, so moving a row gives its values to another key.
const formKeyRecord kKeyRecords[24] = {
    {0, {85, 78, 80, 65, 80, 77, 72, 25, 25, 23, 20}, 0},
    {0, {20, 82, 30, 39, 40, 20, 49, 60, 62, 67, 59}, 0},
    {0, {20, 57, 20, 45, 51, 21, 45, 45, 47, 45, 59}, 0},
    {0, {20, 69, 20, 51, 55, 20, 46, 56, 55, 67, 56}, 0},
    {0, {20, 69, 20, 50, 55, 20, 41, 60, 61, 60, 70}, 0},
    {0, {20, 42, 22, 48, 52, 43, 55, 57, 47, 53, 52}, 0},
    {0, {20, 63, 35, 46, 42, 35, 45, 63, 65, 66, 60}, 0},
    {0, {20, 42, 22, 48, 46, 41, 50, 53, 51, 52, 52}, 0},
    {0, {20, 65, 20, 48, 49, 25, 52, 59, 67, 64, 66}, 0},
    {0, {20, 54, 20, 45, 52, 20, 40, 51, 62, 60, 61}, 0},
    {0, {20, 51, 30, 48, 51, 37, 50, 53, 53, 45, 40}, 0},
    {0, {88, 86, 77, 67, 79, 78, 71, 50, 35, 32, 26}, 0},
    {0, {20, 72, 20, 35, 42, 23, 40, 62, 42, 61, 43}, 0},
    {0, {20, 70, 20, 51, 48, 33, 50, 70, 63, 72, 67}, 0},
    {0, {20, 65, 25, 60, 65, 42, 40, 53, 58, 50, 57}, 0},
    {0, {20, 46, 25, 50, 52, 43, 54, 60, 60, 65, 65}, 0},
    {0, {20, 45, 30, 53, 68, 35, 42, 48, 49, 48, 50}, 0},
    {0, {20, 45, 30, 47, 45, 47, 43, 57, 49, 50, 55}, 0},
    {0, {20, 46, 25, 50, 52, 36, 54, 58, 49, 55, 63}, 0},
    {0, {20, 64, 20, 40, 45, 35, 52, 42, 50, 49, 60}, 0},
    {0, {20, 82, 30, 48, 50, 20, 50, 53, 54, 57, 51}, 0},
    {0, {20, 67, 30, 33, 38, 32, 55, 53, 55, 40, 45}, 0},
    {0, {20, 84, 20, 46, 56, 46, 55, 62, 53, 35, 36}, 0},
    {65535, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0},
};

}  // namespace

// The keys have to end in 0, as the search stops only there or at a match. If a key occurs twice,
// its first position decides. Position 2 gives row 2, position 30 gives row 0.
const formKeyRecord* formKeyRecordLookupIn(const std::uint32_t* keys, std::uint32_t key)
{
    if (key == 0 || keys == nullptr)
        return nullptr;
    for (std::size_t i = 0; keys[i] != 0; ++i)
        if (keys[i] == key)
            return &kKeyRecords[i < 24 ? i : 0];
    return nullptr;
}

const formKeyRecord* formKeyRecordLookup(std::uint32_t key) { return formKeyRecordLookupIn(formTeamKeyList(), key); }
