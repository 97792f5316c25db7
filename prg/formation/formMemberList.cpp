/*
 * Draws a side's members in a fixed set of widget rows and shows one of several displays on them,
 * such as condition, numbered plates, marking or set-piece takers. setup makes the window with its
 * rows hidden; bind then attaches the display data, creates the icons and draws. Member row r
 * shows order position top + r, and in list kinds 1 and 2 a heading pushes it one widget row down.
 * drawRows writes texts and icons, and refreshColours must come after it because it settles the
 * colours. Changing the top or the data redraws nothing until these are called again.
 */
#include "prg/formation/formMemberList.h"

#include <cstdio>
#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextFit.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWidget.h"

namespace {

// A row's children.
enum : std::size_t {
    // These are child positions inside a row of the layout, so they must agree with the layout's
    // order. kPlate carries the gauges in display mode 1 and the numbered plate in mode 2; kExtra
    // carries the marking in mode 4.
    kNumber = 0,
    kIcon = 1,
    kName = 2,
    kCondition = 3,
    kCondition2 = 4,
    kExtra = 5,
    kHighlight = 6,
    kCursorMark = 7,
    kPlate = 8
};

// The editor's texture of the icon sheet.
constexpr std::int32_t kIconTexture = 1;
constexpr std::int32_t kIconSheet = 10;
constexpr std::uint8_t kCaptainColour[4] = {255, 192, 0, 255};
constexpr std::uint8_t kWhite[4] = {248, 248, 248, 255};

const std::int32_t kRoleIcons[17] = {0, 3, 2, 28, 6, 5, 8, 11, 10, 12, 15, 14, 16, 20, 19, 21, 22};
const std::int32_t kRegisteredIcons[16] = {0, 28, 2, 3, 4, 8, 9, 12, 13, 16, 18, 21, 22, 27, 28, 0};

void copyColour(std::uint8_t out[4], const std::uint8_t in[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = in[i];
}

// Only the source rectangle on the icon sheet changes, so the same sprite serves for whatever icon
// the row needs next.
void setIcon(mnPrimUnit* sprite, std::int32_t cell)
{
    if (sprite == nullptr)
        return;
    std::int16_t r[4];
    formIconCellRect(cell, r);
    sprite->setUvRect(mnRectS{r[0], r[1], r[2], r[3]});
}

// The condition class of a condition code.
std::int32_t conditionClassOf(std::uint8_t code)
{
    if (code <= 4)
        return code;
    // Codes 5 to 9 fold back onto classes 0 to 4, so 7 gives 2. Codes 10 to 15 have classes of
    // their own, and anything above gives 0.
    if (code <= 9)
        return code % 5;
    switch (code) {
    case 10: return 8;
    case 11: return 7;
    case 12: return 6;
    case 13: return 12;
    case 14: return 10;
    case 15: return 11;
    default: return 0;
    }
}

}  // namespace

std::int32_t formRoleIcon(std::int32_t c) { return c >= 0 && c < 17 ? kRoleIcons[c] : 0; }
std::int32_t formRegisteredIcon(std::int32_t p) { return p >= 0 && p < 16 ? kRegisteredIcons[p] : 0; }

std::string formShirtText(std::uint8_t shirt, std::uint8_t withdrawn)
{
    // Number 0, a number above 99 and a withdrawn member all read as a dash.
    if (shirt >= 1 && shirt <= 99 && withdrawn == 0)
        return std::to_string(shirt);
    return "-";
}

void formIconCellRect(std::int32_t n, std::int16_t out[4])
{
    if (n < 0)
        n = 0;
    // Cells run down the sheet, eight to a column: cell 11 is column 1, row 3, and so starts at x
    // 58, y 96. A negative cell number reads as cell 0.
    out[0] = std::int16_t((n / 8) * 58);
    out[1] = std::int16_t((n % 8) * 32);
    out[2] = 58;
    out[3] = 32;
}

// ---- construction -----------------------------------------------------------------------------

formMemberListWindow::formMemberListWindow() { reset(); }

formMemberListWindow::~formMemberListWindow() { releaseOwnNodes(); }

// Puts the display state back to its defaults without releasing anything. 255 stands for no first
// selection, taker pair 3 for no taker, and -1 in the row arrays for nothing shown. Node pointers
// are not cleared here, so releaseOwnNodes deletes its nodes before calling this.
void formMemberListWindow::reset()
{
    variant = 0;
    listKind = 0;
    takerPair = 3;
    itemCount = kRows;
    visibleRows = kRows;
    top = 0;
    cursor = 0;
    firstSelection = 255;
    displayMode = 0;
    listVisible = 1;
    cursorShown = 0;
    cursorKind = 0;
    for (std::uint8_t& f : flags3)
        f = 0;
    for (std::uint8_t& e : rowEnabled)
        e = 1;
    for (std::int32_t r = 0; r < kRows; ++r) {
        highlight[r] = 0;
        cursorFlags[r] = 0;
        iconCell[r] = -1;
        conditionClass[r] = -1;
        plateCode[r] = -1;
        markCell[r] = -1;
        markText[r].clear();
        numberText[r].clear();
    }
}

bool formMemberListWindow::setup(std::uint8_t v)
{
    variant = v;
    // The layout entry is 146 for variant 0 and 150 for any other.
    if (!formWindowSetup(this, this, 146 + 4u * (v != 0 ? 1 : 0)))
        return false;
    mnChoice* l = listWidget();
    if (l == nullptr)
        return false;
    l->layout(kRows, 1, kRows);
    // The rows stay hidden until bind has data for them.
    for (mnNode* item : l->items)
        item->visible = 0;
    if (mnCursor* c = l->cursorWidget())
        c->visible = 0;
    createCaption(0, 4 + variant, 0);
    listVisible = 1;
    buildRowNodes();
    return true;
}

// Null when the window has no list or the list is not a choice group; the methods that use the
// widget test for this.
mnChoice* formMemberListWindow::listWidget() const
{
    auto* g = dynamic_cast<mnChoiceGroup*>(list);
    return g != nullptr ? g->choice(0) : nullptr;
}

// Takes a widget row. In list kinds 1 and 2 the caller must add one for the heading.
mnNode* formMemberListWindow::row(std::int32_t widgetRow) const
{
    mnChoice* l = listWidget();
    return l != nullptr ? l->item(widgetRow) : nullptr;
}

std::int32_t formMemberListWindow::rowsShown() const { return listKind == 1 || listKind == 2 ? 10 : kRows; }

std::int32_t formMemberListWindow::drawnRows() const
{
    if (display == nullptr)
        return 0;
    // The smallest of the member count, 32 and the rows shown: in list kind 1, 23 members give 10
    // rows and 7 members give 7. Without data there are none.
    const std::int32_t n = display->memberCount < 32 ? display->memberCount : 32;
    return n < rowsShown() ? n : rowsShown();
}

void formMemberListWindow::bind(formMemberDisplay* d)
{
    // Only the pointer is kept, so the data must live as long as the window uses it.
    display = d;
    // Done once, at the first bind that gets through. The constructor leaves listKind at 0 and
    // setup builds the plain frame, so a list of kind 1 must have its kind set before this bind to
    // get the frame with the heading.
    if (!listCreated) {
        // The lists with a heading row have their own frames.
        if (listKind == 1) {
            // The rows' nodes go with the old frame.
            releaseNodes();
            // buildRowNodes skips entries that are already filled, so the pointers into the
            // released frame have to be cleared for it to find the new nodes.
            for (mnNode*& e : extraMarkers)
                e = nullptr;
            // On failure listCreated stays 0, and the next bind tries again.
            if (!formWindowSetup(this, this, 157 + 4u * (variant != 0 ? 1 : 0)))
                return;
            createCaption(0, 4 + variant, 0);
            buildRowNodes();
        }
        listCreated = 1;
    }
    mnChoice* l = listWidget();
    if (l == nullptr || d == nullptr)
        return;
    for (std::int32_t r = 0; r < kRows; ++r)
        if (mnNode* n = row(r))
            n->visible = 1;
    scrollCount = d->memberCount;
    scrollVisible = kRows;
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    // Icons that exist are kept, so binding again creates only the missing ones. New ones start
    // transparent and appear when drawRows gives them a cell.
    for (std::int32_t r = 0; r < kRows; ++r) {
        if (icons[r] != nullptr)
            continue;
        mnNode* iconNode = formChild(row(r), kIcon);
        if (iconNode == nullptr)
            continue;
        std::int16_t c[4];
        formIconCellRect(0, c);
        const mnRectS source{c[0], c[1], c[2], c[3]};
        icons[r] = mnEditorSpriteCreate(iconNode, mnRectF{0.0f, 0.0f, 58.0f, 32.0f}, kIconTexture, &source);
        if (icons[r] != nullptr) {
            icons[r]->setColor(clear);
            iconNode->setFrame(13.0f);
        }
    }
    // The order matters: drawRows paints the numbers white or in the captain's colour, and
    // refreshColours then replaces the white with the row's own colour.
    drawRows();
    refreshColours();
}

void formMemberListWindow::drawRows()
{
    if (display == nullptr)
        return;
    const std::int32_t n = drawnRows();
    // The offset between member rows and widget rows; arrays such as numberText and iconCell go by
    // member row, while icons goes by widget row.
    const std::int32_t first = listKind == 1 || listKind == 2 ? 1 : 0;
    const std::uint8_t shown[4] = {255, 255, 255, 255};
    for (std::int32_t r = 0; r < n; ++r) {
        const std::int32_t i = top + r;
        if (i < 0 || i >= 32)
            break;
        const std::uint8_t m = display->order[i];
        mnNode* item = row(r + first);
        // An order entry without a member is skipped, so its row keeps what it showed before.
        if (m >= 32)
            continue;
        const formMemberDisplay::Member& mem = display->members[m];
        numberText[r] = formShirtText(mem.shirt, mem.withdrawn);
        std::int32_t cell = -1;
        // A starter's icon follows the position he holds now. On the bench it comes from the high
        // four bits of the entry's second byte, so 0x5A gives 5. A withdrawn member on the bench
        // has cell -1 and his icon turns transparent.
        if (i < 11)
            cell = formRoleIcon(datmanPositionRole(display->slotPosition[i]));
        else if (!mem.withdrawn)
            cell = formRegisteredIcon(mem.entry != nullptr ? (mem.entry[1] >> 4) & 0xF : 0);
        iconCell[r] = cell;
        if (mnPrimUnit* icon = r + first < kRows ? icons[r + first] : nullptr) {
            if (cell >= 0) {
                setIcon(icon, cell);
                icon->setColor(shown);
            } else {
                const std::uint8_t clear[4] = {0, 0, 0, 0};
                icon->setColor(clear);
            }
        }
        mnTextNode* number = formNodeText(formChild(item, kNumber));
        formSetText(number, numberText[r].c_str());
        // The captain's number has its own colour, except in the variant 1 list during a match.
        const bool captainColour = m == display->captain && !(display->inMatch && variant == 1);
        if (number != nullptr)
            number->setColor(captainColour ? kCaptainColour : kWhite);
        copyColour(colour[r], captainColour ? kCaptainColour : kWhite);
    }
    // Cleared first, so it stays null when the cursor's member is outside the drawn rows or has no
    // name.
    cursorNameNode = nullptr;
    for (std::int32_t r = 0; r < n; ++r) {
        const std::int32_t i = top + r;
        if (i < 0 || i >= 32)
            break;
        const std::uint8_t m = display->order[i];
        mnNode* item = row(r + first);
        if (m >= 32 || display->members[m].name.empty())
            continue;
        formSetText(formNodeText(formChild(item, kName)), display->members[m].name.c_str());
        if (i == cursor)
            cursorNameNode = formChild(item, kName);
    }
    if (mnChoice* l = listWidget())
        l->layout(kRows, 1, std::int16_t(n + first));
}

void formMemberListWindow::rowColour(std::int32_t r, std::uint8_t out[4]) const
{
    static const std::uint8_t dimTop[4] = {248, 248, 248, 77}, dimBench[4] = {55, 97, 71, 255},
                              squad[4] = {54, 127, 200, 255}, rest[4] = {49, 151, 57, 255};
    const std::int32_t i = top + r;
    if (display == nullptr || i < 0 || i >= 32) {
        copyColour(out, kWhite);
        return;
    }
    const std::uint8_t m = display->order[i];
    const formMemberDisplay::Member* mem = m < 32 ? &display->members[m] : nullptr;
    // rowEnabled goes by order position, not by visible row. These tests come before the cursor's,
    // so an unavailable member stays dimmed even under the cursor. For a starter the flag of his
    // slot must be set too.
    const bool unavailable = rowEnabled[i] == 0 || mem == nullptr || mem->available == 0 || mem->mayPlay == 0 ||
                             (i < 11 && display->slotFlag[i] == 0);
    if (unavailable)
        copyColour(out, i < 11 ? dimTop : dimBench);
    else if (cursorShown && i == cursor)
        copyColour(out, kWhite);
    else if (i < 11)
        copyColour(out, kWhite);
    else if (i < display->squadSize)
        copyColour(out, squad);
    else
        copyColour(out, rest);
}

void formMemberListWindow::refreshColours()
{
    const std::int32_t n = drawnRows();
    const std::int32_t first = listKind == 1 || listKind == 2 ? 1 : 0;
    for (std::int32_t r = 0; r < n; ++r) {
        std::uint8_t c[4];
        rowColour(r, c);
        // The captain keeps his colour on the number.
        const std::int32_t i = top + r;
        const std::uint8_t m = display != nullptr && i < 32 ? display->order[i] : 255;
        // The same test as in drawRows. The two must agree, or the captain's number would be drawn
        // in one colour and repainted in another; his name does take the row's colour.
        const bool captain = display != nullptr && m == display->captain && !(display->inMatch && variant == 1);
        mnNode* item = row(r + first);
        if (mnTextNode* t = formNodeText(formChild(item, kName)))
            t->setColor(c);
        if (!captain) {
            if (mnTextNode* t = formNodeText(formChild(item, kNumber)))
                t->setColor(c);
            copyColour(colour[r], c);
        }
    }
}

// ---- display modes ----------------------------------------------------------------------------

void formMemberListWindow::setDisplay(std::int32_t mode)
{
    displayMode = mode;
    const std::int32_t n = drawnRows();
    const std::int32_t first = listKind == 1 || listKind == 2 ? 1 : 0;
    // Sets the time of the kExtra child in the member rows shown, whether or not a member fills
    // them.
    const auto extraTime = [&](float t) {
        for (std::int32_t r = 0; r < rowsShown(); ++r)
            if (mnNode* e = formChild(row(r + first), kExtra))
                e->setFrame(t);
    };
    switch (mode) {
    case 0:
        if (frame != nullptr)
            frame->visible = 1;
        if (extraNode != nullptr)
            extraNode->visible = 0;
        extraTime(0.0f);
        break;
    case 1:
        for (std::int32_t r = 0; r < n; ++r) {
            const std::int32_t i = top + r;
            mnNode* item = row(r + first);
            mnNode* c1 = formChild(item, kCondition);
            mnNode* c2 = formChild(item, kCondition2);
            const std::uint8_t m = display->order[i < 32 ? i : 0];
            // A disabled row or one without a member loses its condition icon and gets class -1.
            if (m < 32 && rowEnabled[i] != 0) {
                const formMemberDisplay::Member& mem = display->members[m];
                conditionClass[r] = conditionClassOf(mem.condition);
                if (c1 != nullptr) {
                    c1->visible = 1;
                    // The icon's animation trees start at 5, so class 8 plays tree 13.
                    c1->setAnimeTree(std::uint32_t(5 + conditionClass[r]), true);
                }
                if (c2 != nullptr) {
                    if (mem.stateCode >= 5 && mem.stateCode <= 9) {
                        c2->visible = 1;
                        c2->setAnimeTree(26, true);
                    } else {
                        c2->visible = 0;
                    }
                }
                // The gauges: the value as a share of 100.
                mnNode* g = formChild(item, kPlate);
                // The bars are created the first time a row needs them and reused afterwards.
                if (g != nullptr && r < kRows && gauges[r][0] == nullptr) {
                    gauges[r][0] = mnEditorSpriteCreate(g, mnRectF{0.0f, 24.0f, 100.0f, 4.0f}, 0);
                    gauges[r][1] = mnEditorSpriteCreate(g, mnRectF{0.0f, 24.0f, 100.0f, 4.0f}, 0);
                }
                // Only the first bar is scaled: a value of 75 draws it at 0.75 of its width. The
                // second keeps its full width behind the changing one.
                if (display->gaugeFlag && gauges[r][0] != nullptr)
                    gauges[r][0]->setScale(float(mem.value) / 100.0f, 1.0f);
            } else {
                conditionClass[r] = -1;
                if (c1 != nullptr)
                    c1->visible = 0;
            }
        }
        break;
    case 2:
        if (extraNode != nullptr)
            extraNode->visible = 0;
        for (std::int32_t r = 0; r < n; ++r) {
            const std::int32_t i = top + r;
            const std::uint8_t m = display->order[i < 32 ? i : 0];
            if (m >= 32)
                continue;
            const formMemberDisplay::Member& mem = display->members[m];
            std::int32_t code;
            // The first matching case wins. Traced: without activeSet, with state 0, no further
            // flag, value 60 and limit 50, the limit is below the value and the code is 19, which
            // plays tree 24. A value of 0 gives 19 as well.
            if (!mem.activeSet)
                code = mem.stateCode == 1 ? 13
                       : mem.stateCode == 2 ? 15
                       : mem.further ? 11
                       : (mem.value == 0 || mem.limit < mem.value) ? 19
                                                                    : 10;
            else
                code = mem.stateCode == 0 ? 14 : mem.stateCode == 1 ? 16 : 18;
            plateCode[r] = code;
            mnNode* plate = formChild(row(r + first), kPlate);
            if (plate != nullptr)
                plate->setAnimeTree(std::uint32_t(5 + code), true);
            // A value of 0 shows as a blank, not as the digit.
            char digits[8] = " ";
            if (mem.value != 0)
                std::snprintf(digits, sizeof digits, "%d", int(mem.value));
            formSetText(formNodeText(plate), digits);
        }
        break;
    case 3:
        if (extraNode != nullptr)
            extraNode->visible = 1;
        break;
    case 4:
        for (std::int32_t r = 0; r < n; ++r) {
            markCell[r] = -1;
            markText[r].clear();
            const std::int32_t i = top + r;
            // Order position 0 and the bench have no marking to show.
            if (i < 1 || i >= 11)
                continue;
            const std::uint8_t type = display->markType[i];
            const std::uint8_t target = display->markTarget[i];
            // Types 0 and 1 need no target and give cells 23 and 24. Types 2 and 3 give 25 and 26,
            // but only with a target below 11; otherwise the cell stays -1 and the row is left as
            // it is.
            if (type == 0 || type == 1) {
                markCell[r] = 23 + type;
            } else if ((type == 2 || type == 3) && target < 11) {
                markCell[r] = type == 2 ? 25 : 26;
                const std::uint8_t tm = display->order[target];
                markText[r] = tm < 32 ? formShirtText(display->members[tm].shirt, 0) : "-";
            }
            mnNode* e = formChild(row(r + first), kExtra);
            if (e == nullptr || markCell[r] < 0)
                continue;
            e->visible = 1;
            std::int16_t c[4];
            formIconCellRect(markCell[r], c);
            const mnRectS source{c[0], c[1], c[2], c[3]};
            // The sprite is made once at half the icon's size; later calls only change its source
            // rectangle.
            if (markSprites[r] == nullptr)
                markSprites[r] = mnEditorSpriteCreate(e, mnRectF{0.0f, 0.0f, 29.0f, 16.0f}, kIconTexture, &source);
            else
                markSprites[r]->setUvRect(source);
            formSetText(formNodeText(e), markText[r].empty() ? " " : markText[r].c_str());
        }
        break;
    case 5:
    case 6:
    case 7:
        for (std::int32_t r = 0; r < rowsShown(); ++r)
            if (mnNode* e = formChild(row(r + first), kExtra))
                e->visible = 0;
        break;
    case 8:
        if (frame != nullptr)
            frame->visible = 1;
        extraTime(0.0f);
        // Hands the stored flags back in, so the highlight nodes are shown again as last set.
        setHighlights(highlight);
        break;
    case 9:
        extraTime(5.0f);
        break;
    default:
        break;
    }
}

void formMemberListWindow::setCursorRow(std::int32_t r)
{
    mnChoice* l = listWidget();
    // Here r is a widget row. One outside the items leaves the cursor where it is, but the
    // highlights are still applied again.
    if (l != nullptr && !l->items.empty() && r >= 0 && r < std::int32_t(l->items.size()))
        l->setCursor(r);
    setHighlights(highlight);
}

void formMemberListWindow::colourFirstSelection()
{
    if (firstSelection == 255)
        return;
    static const std::uint8_t black[4] = {0, 0, 0, 255}, brown[4] = {140, 58, 0, 255};
    const std::int32_t r = std::int32_t(firstSelection) - top;
    mnNode* item = row(r + (listKind == 1 || listKind == 2 ? 1 : 0));
    // The mark is black while the cursor stands on the first selection and brown once it has moved
    // away.
    if (mnNode* mark = formChild(item, kCursorMark))
        mark->setColor(cursor == firstSelection ? black : brown);
}

void formMemberListWindow::setTop(std::int32_t t)
{
    // Without a list widget the old top is kept.
    if (listWidget() == nullptr)
        return;
    // The rows show the members from the new top on; the widget's own
    // window stays on its eleven rows.
    top = t;
}

void formMemberListWindow::createExtraNode(std::int32_t kind)
{
    // The panel is made at most once; a later call with another kind changes nothing while it
    // exists.
    if (furtherNode != nullptr || !formLayoutHasEntry(kind == 1 ? 144 : 142, "the member list's extra panel"))
        return;
    furtherNode = mnWindowCreate(formLayout(), kind == 1 ? 144 : 142);
    if (furtherNode == nullptr)
        return;
    furtherNode->setFrame(38.0f);
    // extraNode is a child of furtherNode and stays hidden until display mode 3 shows it.
    extraNode = formChild(furtherNode, 0);
    if (extraNode != nullptr)
        extraNode->visible = 0;
}

void formMemberListWindow::setExtraTexts(const char* const texts[6])
{
    // A null array blanks the six texts with a space.
    for (std::size_t i = 0; i < 6; ++i)
        formSetText(formNodeText(formChild(extraNode, i)), texts != nullptr ? texts[i] : " ");
}

void formMemberListWindow::buildRowNodes()
{
    for (std::int32_t r = 0; r < kRows; ++r) {
        if (extraMarkers[r] != nullptr)
            continue;
        extraMarkers[r] = formChild(row(r), kExtra);
        // In list kind 1 the extra children start hidden. listKind is still 0 when setup calls
        // this after construction, so this takes effect in the call from bind.
        if (extraMarkers[r] != nullptr && listKind == 1)
            extraMarkers[r]->visible = 0;
    }
}

void formMemberListWindow::rowRect(std::int32_t r, float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    // Here r is an order position and not a visible row. With no such row the rectangle stays all
    // zero.
    mnNode* item = row(r - top);
    if (item == nullptr)
        return;
    const float h = 32.0f;
    out[0] = item->position[0] + 340.0f;
    out[1] = item->position[1];
    out[2] = 200.0f;
    out[3] = h * 4.0f;
    // Rows from the sixth on, or ones whose box would pass the list's
    // bottom, get the box above them.
    const float bottom = frame != nullptr ? frame->position[1] + h * kRows : out[1] + out[3];
    // Moving up by the box height less one row keeps the bottoms level: a row at y 160 gives 160 -
    // (128 - 32) = 64, and the box from 64 to 192 ends where the row does.
    if (r - top >= 5 || out[1] + out[3] > bottom)
        out[1] -= out[3] - h;
}

void formMemberListWindow::setCursorState(std::int32_t kind)
{
    mnChoice* l = listWidget();
    if (l == nullptr)
        return;
    if (mnCursor* c = l->cursorWidget())
        c->setAnime(std::uint32_t(kind), true);
}

void formMemberListWindow::setHighlights(const std::uint8_t flags[11])
{
    for (std::int32_t r = 0; r < kRows; ++r) {
        // A null pointer clears the flags. The array passed in may be highlight itself, as
        // setDisplay and setCursorRow do; each flag is then copied onto itself.
        highlight[r] = flags != nullptr ? flags[r] : 0;
        if (mnNode* h = formChild(row(r), kHighlight))
            h->visible = highlight[r] ? 1 : 0;
    }
}

void formMemberListWindow::showTaker(std::int32_t k)
{
    // The marker shown before is hidden first, so at most one stays current even when the new
    // taker is not found.
    if (currentTaker != nullptr)
        currentTaker->visible = 0;
    currentTaker = nullptr;
    if (k < 0 || k >= 6 || display == nullptr) {
        takerPair = 3;
        return;
    }
    // Takers go in pairs: 0 and 1 give pair 0, 4 and 5 give pair 2.
    takerPair = std::uint8_t(k / 2);
    const std::uint8_t member = display->takers[k];
    for (std::int32_t i = 0; i < 32; ++i) {
        if (display->order[i] != member)
            continue;
        const std::int32_t r = i - top;
        mnNode* marker = r >= 0 && r < kRows ? takerMarkers[r < 7 ? r : 6] : nullptr;
        if (marker == nullptr)
            break;
        // The strength is read from the pulse at the moment of the call, so the marker pulses only
        // if this is called repeatedly.
        const std::uint8_t a = mnPulse(255, 64, 1);
        const std::uint8_t c[4] = {255, 255, 255, a};
        marker->setColor(c);
        marker->visible = 1;
        currentTaker = marker;
        break;
    }
}

void formMemberListWindow::showTakers(std::int32_t k)
{
    setDisplay(3);
    // The markers must exist before showTaker looks for one. List kinds 1 to 3 do not have them
    // made here.
    if (listKind < 1 || listKind > 3)
        createTakerMarkers();
    takerPair = std::uint8_t(k >= 0 && k < 6 ? k / 2 : 3);
    showTaker(k);
}

void formMemberListWindow::createTakerMarkers()
{
    // This may point at a marker deleted just below, so it is cleared first.
    currentTaker = nullptr;
    for (mnNode*& m : takerMarkers) {
        delete m;
        m = nullptr;
    }
    // The old markers are gone by now, so a hidden list or missing data leaves none at all.
    if (!listVisible || display == nullptr || !formLayoutHasEntry(155, "the taker marker"))
        return;
    std::int32_t made = 0;
    for (std::int32_t r = 0; r < drawnRows() && made < 7; ++r) {
        const std::int32_t i = top + r;
        const std::uint8_t m = display->order[i < 32 ? i : 0];
        // The first matching taker slot gives the label, so a member who takes several set pieces
        // gets one marker, for the lowest slot.
        for (std::int32_t k = 0; k < 6; ++k) {
            if (display->takers[k] != m)
                continue;
            mnNode* item = row(r);
            mnNode* marker = mnWindowCreate(formLayout(), 155);
            if (marker == nullptr)
                break;
            marker->setFrame(variant == 0 ? 0.0f : 1.0f);
            if (item != nullptr)
                marker->setOffset(item->position[0], item->position[1], 0.0f, 0.0f);
            formSetText(formFirstChildText(marker), display->takerLabels[k].c_str());
            takerMarkers[r < 7 ? r : 6] = marker;
            ++made;
            break;
        }
    }
}

void formMemberListWindow::showMarkers(std::uint8_t v)
{
    for (mnNode* m : takerMarkers)
        if (m != nullptr)
            m->visible = v;
}

void formMemberListWindow::blinkMarkers()
{
    // While the list is hidden the blinking must not bring the markers back.
    if (listVisible)
        showMarkers(mnBlink() ? 1 : 0);
}

void formMemberListWindow::placeCursor(std::int32_t r)
{
    for (std::int32_t i = 0; i < kRows; ++i) {
        mnNode* mark = formChild(row(i), kCursorMark);
        if (mark == nullptr)
            continue;
        // Cursor kind 1 can mark several rows, by cursorFlags, which goes by visible row. The
        // other kinds mark the single row of order position r.
        const bool on = cursorKind == 1 ? cursorFlags[i] != 0 : i == r - top;
        mark->visible = on ? 1 : 0;
        if (on)
            mark->setFrame(float(cursorKind));
        // The cursor of the other side's list sits higher.
        mark->setOffset(0.0f, cursorKind == 0 && variant == 1 ? -36.0f : 0.0f, 0.0f, 0.0f);
    }
}

void formMemberListWindow::releaseOwnNodes()
{
    if (listKind < 1 || listKind > 3)
        currentTaker = nullptr;
    // The pointers are cleared as the nodes go, so a second release finds nothing left to delete.
    for (mnNode*& m : takerMarkers) {
        delete m;
        m = nullptr;
    }
    delete furtherNode;
    // extraNode is a child of the deleted panel, so it is only forgotten, not deleted.
    furtherNode = nullptr;
    extraNode = nullptr;
    formWindowRelease(this);
    // Comes last, because it sets listKind back to 0 and the test at the top still needs the old
    // kind.
    reset();
}

bool formMemberListWindow::message(std::int32_t code, const formShowRecord* record)
{
    // On decide and cancel the list and its markers are hidden before the base class handles the
    // code. Other codes pass straight through.
    if (code == kFormMsgDecide || code == kFormMsgCancel) {
        show(0);
        showMarkers(0);
    }
    return formEditorWindow::message(code, record);
}

void formMemberListWindow::showNodes(std::uint8_t v)
{
    if (list != nullptr)
        list->visible = v;
    if (body != nullptr)
        body->visible = v;
    // These two flags carry the change further: a hidden list neither makes nor blinks taker
    // markers, and rowColour stops treating the cursor's row specially.
    listVisible = v;
    cursorShown = v;
}

formMemberListWindow* formMemberListCreate(std::uint8_t variant)
{
    auto* w = new (std::nothrow) formMemberListWindow();
    if (w == nullptr)
        return nullptr;
    // A window whose setup failed is deleted here, and its destructor releases whatever had been
    // made. On success the caller owns the window; null means that memory or the layout failed.
    if (!w->setup(variant)) {
        delete w;
        return nullptr;
    }
    return w;
}
