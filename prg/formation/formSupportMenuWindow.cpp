/*
 * Draws a five-row settings panel and holds what it shows, while the confirmed values stay with
 * formSupportMenu. formSupportMenuWindowCreate fills in options and toggles before calling setup,
 * since setup finds the row nodes and then paints them from those fields. Later option changes go
 * through refresh, which rewrites the text and the open or closed frame; setToggle and
 * setAvailable write to their nodes directly. A stepped option is provisional until the controller
 * reads it with optionValue or puts the old one back with setOptionValue.
 */
#include "prg/formation/formSupportMenuWindow.h"

#include <new>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"

namespace {

constexpr std::uint32_t kTitle = 0x3E001B;
constexpr std::uint32_t kLabels[formSupportMenuWindow::kRows] = {0x3C002C, 0x420021, 0x42000D, 0x420022, 0x6C0023};
constexpr std::uint32_t kChoices0[3] = {0x3C0017, 0x3C0018, 0x3C0008};
constexpr std::uint32_t kChoices1[5] = {0x3C0017, 0x3C0011, 0x3C0018, 0x3C0012, 0x3C0008};
constexpr std::uint8_t kNormal[4] = {248, 248, 248, 255};
constexpr std::uint8_t kDimmed[4] = {248, 248, 248, 77};
// The toggle node's animations.
constexpr std::uint32_t kOff = 5, kOn = 6;

// Guards the two-element arrays of the options and of the toggles alike, as both are numbered 0
// and 1.
bool validItem(std::int32_t i) { return i == 0 || i == 1; }

}  // namespace

std::int32_t formSupportChoiceCount(std::int32_t item) { return item == 0 ? 3 : item == 1 ? 5 : 0; }

std::uint32_t formSupportChoiceText(std::int32_t item, std::int32_t value)
{
    // An unknown item has a count of 0, so every value fails here and kChoices1 is read for item 1
    // only. Item 1 with value 3 gives 0x3C0012; item 0 with value 3 gives 0.
    if (value < 0 || value >= formSupportChoiceCount(item))
        return 0;
    return item == 0 ? kChoices0[value] : kChoices1[value];
}

bool formSupportMenuWindow::setup()
{
    result = kFormOpen;
    // On false the creator deletes the window, so a half-built one never reaches the controller.
    if (!formWindowSetup(this, this, variant == 1 ? 70 : 63) || body == nullptr)
        return false;
    title = formChild(body, 0);
    formSetText(formNodeText(title), mnStrGet(kTitle));
    for (std::int32_t r = 0; r < kRows; ++r) {
        // Child 0 of the body is the title, so row r is child 1 + r, and the button row 4 is child
        // 5.
        rows[r] = formChild(body, std::size_t(1 + r));
        formSetText(formNodeText(formChild(rows[r], 0)), mnStrGet(kLabels[r]));
    }
    for (std::int32_t i = 0; i < 2; ++i) {
        refresh(i);
        setToggle(i, toggles[i]);
    }
    setCursor(0);
    return true;
}

std::int32_t formSupportMenuWindow::setCursor(std::int32_t position)
{
    // Position 7 answers 3 and leaves the cursor alone; a negative position also changes nothing
    // but answers 0, like a successful move.
    if (position > 4)
        return position - 4;
    if (position < 0)
        return 0;
    cursor = position;
    listCursor[0] = position == 2 || position == 3 ? 1 : 0;
    listCursor[1] = position <= 1 ? 1 : 0;
    listCursor[2] = position == 4 ? 1 : 0;
    // Every row is written, so the mark of the previous row goes out as the new one comes on.
    for (std::int32_t r = 0; r < kRows; ++r)
        if (mnNode* mark = formChild(rows[r], 2))
            mark->visible = r == position ? 1 : 0;
    return 0;
}

std::int32_t formSupportMenuWindow::optionValue(std::int32_t item) const { return validItem(item) ? options[item] : 0; }

void formSupportMenuWindow::setOptionValue(std::int32_t item, std::int32_t v)
{
    if (!validItem(item))
        return;
    const std::int32_t n = formSupportChoiceCount(item);
    // A value outside the item's choices becomes the first choice: 3 is kept for item 1 but turns
    // into 0 for item 0.
    options[item] = std::uint8_t(v >= 0 && v < n ? v : 0);
    refresh(item);
}

void formSupportMenuWindow::step(std::int32_t item, std::int32_t direction)
{
    if (!validItem(item) || (direction != 0 && direction != 2))
        return;
    const std::int32_t n = formSupportChoiceCount(item);
    // Going down adds n - 1 to keep the sum positive: item 0 at 0 gives (0 + 2) % 3 = 2. Going up,
    // item 1 at 4 gives 5 % 5 = 0.
    options[item] = std::uint8_t((options[item] + (direction == 2 ? 1 : n - 1)) % n);
    refresh(item);
}

void formSupportMenuWindow::refresh(std::int32_t item)
{
    if (!validItem(item))
        return;
    const std::uint32_t id = formSupportChoiceText(item, options[item]);
    // A text id of 0 shows a single blank.
    optionText[item] = id != 0 ? mnStrGet(id) : " ";
    mnNode* value = formChild(rows[item], 1);
    formSetText(formNodeText(value), optionText[item].c_str());
    if (value != nullptr)
        value->setFrame(open[item] != 0 ? 1.0f : 0.0f);
}

void formSupportMenuWindow::toggleOpen(std::int32_t item)
{
    if (!validItem(item))
        return;
    open[item] ^= 1;
    refresh(item);
}

bool formSupportMenuWindow::isOpen(std::int32_t item) const { return validItem(item) && open[item] != 0; }

void formSupportMenuWindow::setToggle(std::int32_t toggle, std::int32_t value)
{
    if (!validItem(toggle))
        return;
    // Only 1 counts as on.
    const bool on = value == 1;
    toggles[toggle] = on ? 1 : 0;
    toggleState[toggle] = on ? 1 : 0;
    // Toggle 0 is on row 2 and toggle 1 on row 3; child 1 of the row is the value node.
    if (mnNode* n = formChild(rows[2 + toggle], 1))
        n->setAnime(on ? kOn : kOff, true);
}

// Changes the look and the stored flag only. Refusing the row's keys is the work of
// formSupportMenu::input, which tests its own enabled array.
void formSupportMenuWindow::setAvailable(std::int32_t row, std::int32_t flag)
{
    if (row < 0 || row >= kRows)
        return;
    available[row] = flag != 0 ? 1 : 0;
    const std::uint8_t* c = flag != 0 ? kNormal : kDimmed;
    for (int k = 0; k < 4; ++k)
        rowColour[row][k] = c[k];
    if (rows[row] != nullptr)
        rows[row]->setColor(c);
}

bool formSupportMenuWindow::message(std::int32_t code, const formShowRecord*)
{
    // Any other code is answered with false here and does not reach the base class.
    if (code == kFormMsgDecide || code == kFormMsgCancel)
        return formEditorWindow::message(code, nullptr);
    return false;
}

bool formSupportMenuWindow::canEndStep()
{
    // The release keeps its transitions: the window plays its closing.
    root = nullptr;
    openKind = closeKind = reopenKind = hideKind = 4;
    mnWindow::flags = 1;
    return true;
}

formSupportMenuWindow* formSupportMenuWindowCreate(std::uint8_t variant, const std::uint8_t toggles[2],
                                                   const std::uint8_t options[2], const std::uint8_t flags[5])
{
    auto* w = new (std::nothrow) formSupportMenuWindow();
    if (w == nullptr)
        return nullptr;
    w->variant = variant;
    for (std::int32_t i = 0; i < 2; ++i) {
        w->toggles[i] = toggles != nullptr && toggles[i] == 1 ? 1 : 0;
        // A null array gives value 0 for both options, and an out-of-range byte is replaced by 0
        // before setup shows it.
        const std::int32_t v = options != nullptr ? options[i] : 0;
        w->options[i] = std::uint8_t(v < formSupportChoiceCount(i) ? v : 0);
    }
    if (!w->setup()) {
        delete w;
        return nullptr;
    }
    // Colouring comes after setup because setAvailable needs the row nodes. Without flags every
    // row is drawn as available.
    for (std::int32_t r = 0; r < formSupportMenuWindow::kRows; ++r)
        w->setAvailable(r, flags != nullptr ? flags[r] : 1);
    return w;
}
