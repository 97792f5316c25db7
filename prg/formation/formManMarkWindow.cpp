/*
 * Shows up to ten outfield players of a team as list rows under a heading row, each with number,
 * role icon and name. Setup builds the list and its icon sprites, setData stores a copy of the
 * sheet, and refresh turns that copy into texts, colours and icons. The free row functions hold
 * the rules for which member a row shows and whether he is available, so the controller can apply
 * them to its own sheet. Row r corresponds to list item, order entry and slot r + 1 throughout.
 */
#include "prg/formation/formManMarkWindow.h"

#include <new>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::int32_t kCaptionText = 0x3E001C;
// A row's children (as the member list's rows): number, icon, name.
constexpr std::size_t kNumber = 0, kIcon = 1, kName = 2;
constexpr std::int32_t kIconTexture = 1;
constexpr std::uint8_t kShown[4] = {248, 248, 248, 255};
constexpr std::uint8_t kDimmed[4] = {248, 248, 248, 77};

}  // namespace

bool formManMarkWindow::setup(std::uint8_t flag)
{
    variant = flag;
    result = kFormOpen;
    if (!formWindowSetup(this, this, flag != 0 ? 157 : 161))
        return false;
    createCaption(kCaptionText, flag != 0 ? 4 : 5, 1);
    mnChoice* l = listWidget();
    if (l == nullptr)
        return false;
    // Item 0 is the heading row (the own player), items 1 to 10 the rows.
    l->layout(kFormMarkRows + 1, 1, kFormMarkRows + 1);
    header = l->item(0);
    // Runs to 10 inclusive, so the heading gets a sprite too and icons is indexed by list item,
    // not by row.
    for (std::int32_t r = 0; r <= kFormMarkRows; ++r) {
        mnNode* iconNode = formChild(l->item(r), kIcon);
        if (iconNode == nullptr)
            continue;
        std::int16_t c[4];
        // Cell 0 is only a starting picture; refreshRow sets the real cell for rows that have a
        // member.
        formIconCellRect(0, c);
        const mnRectS source{c[0], c[1], c[2], c[3]};
        icons[r] = mnEditorSpriteCreate(iconNode, mnRectF{0.0f, 0.0f, 58.0f, 32.0f}, kIconTexture, &source);
    }
    for (std::int32_t& c : iconCell)
        c = -1;
    return true;
}

mnChoice* formManMarkWindow::listWidget() const
{
    // The cast yields null for a missing list as well as for one of another type, so callers test
    // the result.
    auto* g = dynamic_cast<mnChoiceGroup*>(list);
    return g != nullptr ? g->choice(0) : nullptr;
}

void formManMarkWindow::setData(const formMemberDisplay* b)
{
    if (b == nullptr)
        return;
    // Only stores the copy; the rows keep their old contents until refresh runs.
    block = *b;
    hasBlock = 1;
}

std::int32_t formMarkRowCount(const formMemberDisplay& b)
{
    const std::int32_t n = b.memberCount;
    // Caps the count at the ten rows: 14 members give 10.
    return n < kFormMarkRows ? n : kFormMarkRows;
}

std::uint8_t formMarkRowMember(const formMemberDisplay& b, std::int32_t row)
{
    if (row < 0 || row >= formMarkRowCount(b))
        return 0xFF;
    // Entry 0 of the order is skipped, so row 0 reads entry 1 and row 9 entry 10. Indices of 32
    // and above are turned into 0xFF, which leaves callers one value to test before indexing
    // members.
    const std::uint8_t m = b.order[row + 1];
    return m < 32 ? m : 0xFF;
}

bool formMarkRowAvailable(const formMemberDisplay& b, std::int32_t row)
{
    const std::uint8_t m = formMarkRowMember(b, row);
    if (m == 0xFF)
        return false;
    const formMemberDisplay::Member& mem = b.members[m];
    // All three conditions must hold; a withdrawn player is unavailable even if the other two
    // flags are set.
    return mem.available != 0 && mem.mayPlay != 0 && mem.withdrawn == 0;
}

std::int32_t formManMarkWindow::rowCount() const { return hasBlock ? formMarkRowCount(block) : 0; }

std::uint8_t formManMarkWindow::memberOf(std::int32_t row) const
{
    return hasBlock ? formMarkRowMember(block, row) : 0xFF;
}

bool formManMarkWindow::rowAvailable(std::int32_t row) const { return hasBlock && formMarkRowAvailable(block, row); }

void formManMarkWindow::refreshRow(std::int32_t r)
{
    if (r < 0 || r >= kFormMarkRows)
        return;
    mnChoice* l = listWidget();
    mnNode* item = l != nullptr ? l->item(r + 1) : nullptr;
    mnPrimUnit* icon = icons[r + 1];
    const std::uint8_t m = memberOf(r);
    if (m == 0xFF) {
        // A row without a member is blanked with spaces, so a name from an earlier, longer sheet
        // does not linger.
        numberText[r] = " ";
        nameText[r] = " ";
        iconCell[r] = -1;
        for (int k = 0; k < 4; ++k)
            colour[r][k] = kShown[k];
        formSetText(formNodeText(formChild(item, kNumber)), " ");
        formSetText(formNodeText(formChild(item, kName)), " ");
        // Hiding the icon's node is enough here: the sprite keeps its old cell, and the filled
        // branch shows the node again and sets a new one.
        if (mnNode* n = formChild(item, kIcon))
            n->visible = 0;
        return;
    }
    const formMemberDisplay::Member& mem = block.members[m];
    numberText[r] = std::to_string(mem.shirt);
    nameText[r] = mem.name.empty() ? " " : mem.name;
    // The icon comes from the position of the slot, not from the player: row 3 takes the position
    // of slot 4.
    iconCell[r] = formRoleIcon(datmanPositionRole(block.slotPosition[r + 1]));
    const std::uint8_t* c = rowAvailable(r) ? kShown : kDimmed;
    for (int k = 0; k < 4; ++k)
        colour[r][k] = c[k];
    mnTextNode* number = formNodeText(formChild(item, kNumber));
    mnTextNode* name = formNodeText(formChild(item, kName));
    formSetText(number, numberText[r].c_str());
    formSetText(name, nameText[r].c_str());
    if (number != nullptr)
        number->setColor(c);
    if (name != nullptr)
        name->setColor(c);
    if (mnNode* n = formChild(item, kIcon))
        n->visible = 1;
    if (icon != nullptr) {
        std::int16_t rect[4];
        formIconCellRect(iconCell[r], rect);
        icon->setUvRect(mnRectS{rect[0], rect[1], rect[2], rect[3]});
    }
}

void formManMarkWindow::refresh()
{
    for (std::int32_t r = 0; r < kFormMarkRows; ++r)
        refreshRow(r);
}

void formManMarkWindow::setCursor(std::int32_t row)
{
    // The second modulo handles negative rows, since C++ keeps the sign of the remainder: -1 gives
    // -1, then 9; 10 gives 0.
    cursorRow = std::uint16_t(((row % kFormMarkRows) + kFormMarkRows) % kFormMarkRows);
    if (mnChoice* l = listWidget())
        l->setCursor(cursorRow + 1);
}

void formManMarkWindow::setHeaderVisible(std::uint8_t v)
{
    headerVisible = v;
    if (header != nullptr)
        header->visible = v;
}

void formManMarkWindow::setText(const char* text)
{
    headerText = text != nullptr ? text : " ";
    formSetText(formNodeText(formChild(header, kName)), headerText.c_str());
}

void formManMarkWindow::setHeaderNumber(std::int32_t number)
{
    headerNumber = std::to_string(number);
    formSetText(formNodeText(formChild(header, kNumber)), headerNumber.c_str());
}

bool formManMarkWindow::message(std::int32_t code, const formShowRecord*)
{
    // The outcome is only recorded in result, which setup starts at kFormOpen; other codes leave
    // it unchanged and return false.
    switch (code) {
    case kFormMsgDecide: result = kFormDecide; return true;
    case kFormMsgCancel: result = kFormCancel; return true;
    default: return false;
    }
}

formManMarkWindow* formManMarkWindowCreate(std::uint8_t flag)
{
    auto* w = new (std::nothrow) formManMarkWindow();
    if (w == nullptr)
        return nullptr;
    // A window whose setup fails is deleted here, so the caller receives either one that completed
    // setup or null.
    if (!w->setup(flag)) {
        delete w;
        return nullptr;
    }
    return w;
}
