/*
 * Builds the pop-up from layout entries, either as a list of text rows or as a box for one player.
 * Each build first takes a fresh window group, replacing the old one, and then fills it. The list,
 * row and box pointers are obtained from that group, so they must be dropped whenever it is
 * deleted. Texts and colours are also kept in the object itself, apart from the nodes that show
 * them.
 */
#include "prg/formation/formSubMenuWindow.h"

#include <new>

#include "prg/formation/formWindow.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnWindow.h"

namespace {

constexpr std::uint32_t kPlayerTitle = 0x3D000E;
// The real list and the measuring window are both set to this time, so positions read from the two
// agree.
constexpr float kOpenedTime = 38.0f;

// The sub-menu colours: 0 a row that may be chosen, 1 one that may not.
constexpr std::uint8_t kColours[2][4] = {{248, 248, 248, 255}, {248, 248, 248, 77}};

// The texts present from the first on (at most ten).
int leadingTexts(const char* const texts[kFormSubMenuRows])
{
    int n = 0;
    while (texts != nullptr && n < kFormSubMenuRows && texts[n] != nullptr)
        ++n;
    return n;
}

}  // namespace

const std::uint8_t* formSubMenuColour(std::int32_t index) { return kColours[index == 0 ? 0 : 1]; }

// Numbers outside 1 to 99 become two dashes: 7 gives "7", while 0 and 100 give "--".
std::string formSubMenuNumberText(std::int32_t number)
{
    return number >= 1 && number <= 99 ? std::to_string(number) : std::string("--");
}

formSubMenuWindow::~formSubMenuWindow() { destroy(); }

// The kind is not reset, so the same object can be built again with the same choice of entries.
void formSubMenuWindow::destroy()
{
    delete group;
    group = nullptr;
    listNode = nullptr;
    box = nullptr;
    entry = 0;
    firstRow = 0;
    rowCount = 0;
    built = 0;
    cursor = -1;
    for (int r = 0; r < kFormSubMenuRows; ++r) {
        rows[r] = nullptr;
        rowText[r].clear();
        for (std::uint8_t& c : rowColour[r])
            c = 0;
    }
    boxName.clear();
    boxNumber.clear();
}

// The old group goes before the new entry is tested, so after a failure the object holds no group
// at all.
bool formSubMenuWindow::take(std::uint32_t e)
{
    if (group != nullptr) {
        delete group;
        group = nullptr;
        listNode = nullptr;
        box = nullptr;
        for (mnNode*& r : rows)
            r = nullptr;
    }
    if (!formLayoutHasEntry(e, "the pop-up"))
        return false;
    group = mnWindowCreate(formLayout(), e);
    if (group == nullptr)
        return false;
    entry = e;
    group->setFrame(kOpenedTime);
    return true;
}

// Texts are read from firstRow on, while list items count from 0. With firstRow 1 and three texts,
// rows 1 and 2 take items 0 and 1.
bool formSubMenuWindow::fillRows(const char* const texts[kFormSubMenuRows])
{
    int n = 0;
    while (texts != nullptr && firstRow + n < kFormSubMenuRows && texts[firstRow + n] != nullptr)
        ++n;
    auto* g = dynamic_cast<mnChoiceGroup*>(group != nullptr ? group->choiceGroup(0) : nullptr);
    listNode = g != nullptr ? g->choice(0) : nullptr;
    rowCount = std::uint8_t(n);
    if (listNode == nullptr)
        return false;
    listNode->layout(std::int16_t(n), 1, std::int16_t(n));
    for (int r = 0; r < n; ++r) {
        const int at = firstRow + r;
        rows[at] = listNode->item(r);
        rowText[at] = texts[at];
        // The node is given the object's own copy, so the caller's strings need not outlive the
        // call.
        formSetText(formNodeText(rows[at]), rowText[at].c_str());
    }
    mnPlacement p;
    rowPitch = listNode->lerpKey(1, &p) ? p.height : 0.0f;
    built = 1;
    return true;
}

bool formSubMenuWindow::buildList(const char* const texts[kFormSubMenuRows])
{
    if (!take(kind == 0 ? 204 : 207))
        return false;
    return fillRows(texts);
}

bool formSubMenuWindow::buildListAt(const float rect[4], const char* const texts[kFormSubMenuRows])
{
    const int n = leadingTexts(texts);
    // The entry depends on the number of texts: two use the same entries as the plain list, four
    // use 215, and any other number, such as three, uses 211.
    const std::uint32_t e = n == 2 ? (kind == 0 ? 204u : 207u) : n == 4 ? 215u : 211u;
    if (!take(e))
        return false;
    // Key positions are in sixteenths, and the offset is the wanted position less the key's own. A
    // key x of 320 is 20, so a wanted x of 50 gives an offset of 30. The rectangle's width and
    // height are not used here.
    if (rect != nullptr && group->currentKey != nullptr)
        group->setOffset(rect[0] - float(group->currentKey->x) * 0.0625f,
                         rect[1] - float(group->currentKey->y) * 0.0625f, group->offset[2], group->offset[3]);
    return fillRows(texts);
}

void formSubMenuWindow::selectRow(std::int32_t row)
{
    // The stored cursor changes only if the list accepts the row, so the two stay in step.
    if (listNode != nullptr && row >= 0 && row < rowCount && listNode->setCursor(row))
        cursor = row;
}

void formSubMenuWindow::colourRow(std::int32_t row, std::int32_t colour)
{
    // The row is counted from firstRow, and the bound is the array size, not rowCount; a row
    // without a text node still has its colour recorded.
    const std::int32_t r = firstRow + row;
    if (row < 0 || r >= kFormSubMenuRows)
        return;
    const std::uint8_t* c = formSubMenuColour(colour);
    for (int i = 0; i < 4; ++i)
        rowColour[r][i] = c[i];
    if (mnTextNode* t = formNodeText(rows[r]))
        t->setColor(c);
}

void formSubMenuWindow::colourRows(const std::uint8_t flags[kFormSubMenuRows])
{
    // Flags are indexed by the absolute row but colourRow wants a relative one, hence the
    // subtraction. Null flags dim every row.
    for (int r = firstRow; r < kFormSubMenuRows; ++r)
        colourRow(r - firstRow, flags != nullptr && flags[r] != 0 ? 0 : 1);
}

bool formSubMenuWindow::showPlayer(std::int32_t value, const char* name, std::int32_t number)
{
    if (!take(kind == 0 ? 198 : 200))
        return false;
    // The value serves as the frame time of the group and replaces the opened time set by take.
    group->setFrame(float(value));
    box = formChild(group, 0);
    boxName = name != nullptr ? name : "";
    boxNumber = formSubMenuNumberText(number);
    formSetText(formNodeText(formChild(box, 0)), mnStrGet(kPlayerTitle));
    // An empty name is shown as one space, while boxName itself stays empty.
    formSetText(formNodeText(formChild(box, 1)), boxName.empty() ? " " : boxName.c_str());
    formSetText(formNodeText(formChild(box, 2)), boxNumber.c_str());
    return true;
}

bool formSubMenuWindow::showPlayerAt(std::int32_t screenKind, std::int32_t value, const char* name,
                                     std::int32_t number)
{
    // Kind 0 uses 198 whatever the screen; otherwise screens 4 and 6 use 202 and the others 200.
    const std::uint32_t e = kind == 0 ? 198u : (screenKind == 4 || screenKind == 6) ? 202u : 200u;
    if (!take(e))
        return false;
    group->setFrame(float(value));
    box = formChild(group, 0);
    boxName = name != nullptr ? name : "";
    boxNumber = formSubMenuNumberText(number);
    formSetText(formNodeText(formChild(box, 0)), mnStrGet(kPlayerTitle));
    formSetText(formNodeText(formChild(box, 1)), boxName.empty() ? " " : boxName.c_str());
    formSetText(formNodeText(formChild(box, 2)), boxNumber.c_str());
    ++rowCount;
    return true;
}

// A temporary window of entry 211 is built just to read its position and the size of one row, then
// deleted. If it cannot be made, the output is left untouched; a missing key or list gives zeros.
bool formSubMenuWindow::measure(float out[4]) const
{
    const mnOpd* l = formLayout();
    if (out == nullptr || l == nullptr || l->node(211) == nullptr)
        return false;
    mnWindowContainer* probe = mnWindowCreate(l, 211);
    if (probe == nullptr)
        return false;
    probe->setFrame(kOpenedTime);
    out[0] = probe->currentKey != nullptr ? float(probe->currentKey->x) * 0.0625f : 0.0f;
    out[1] = probe->currentKey != nullptr ? float(probe->currentKey->y) * 0.0625f : 0.0f;
    float w = 0.0f, h = 0.0f;
    auto* g = dynamic_cast<mnChoiceGroup*>(probe->choiceGroup(0));
    if (mnChoice* c = g != nullptr ? g->choice(0) : nullptr) {
        mnPlacement p;
        if (c->lerpKey(1, &p)) {
            w = p.width;
            h = p.height;
        }
    }
    out[2] = w;
    out[3] = h;
    delete probe;
    return true;
}

// Only the kind is set here; the group comes with the first list or player call, which picks its
// layout entry by kind.
formSubMenuWindow* formSubMenuWindowCreate(std::uint8_t kind)
{
    auto* w = new (std::nothrow) formSubMenuWindow();
    if (w != nullptr)
        w->kind = kind;
    return w;
}
