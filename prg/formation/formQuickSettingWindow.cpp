/*
 * Builds the quick setting grid and the scrolling text box as thin layers over a frame's node
 * tree. Both factories hand out a window only once its setup has found the frame's body and looked
 * up the nodes, so the other methods can rely on that lookup. Changes go into the window's own
 * fields first and are then pushed to the nodes, which keeps the fields readable as the current
 * state. In the grid, fillTexts writes the labels and redraws what the fields hold, and cursor and
 * availability changes both end in one recolouring pass. In the text box, setTexts joins and
 * counts the lines, and setFirstLine shows a slice of them; scrolling goes through the same call.
 */
#include "prg/formation/formQuickSettingWindow.h"

#include <algorithm>
#include <new>

#include "prg/formation/formFormationMessage.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

const std::uint32_t kFormQuickRowTexts[14] = {0x42000D, 0x420005, 0x420004, 0x420006, 0x420008, 0x42000A, 0x42000C,
                                              0x420022, 0x420010, 0x420012, 0x420014, 0x420015, 0x3C0043, 0x000000FF};

namespace {

constexpr std::uint32_t kTitle = 0x3C0009;
constexpr std::uint32_t kPairLabels[2] = {0x420001, 0x6C0023};
constexpr std::uint32_t kOptionLabels[2] = {0x3C002C, 0x420021};
// choiceCount and the remainders in refreshOption repeat the lengths of these two lists, 3 and 5,
// so a choice added here must be added there too.
constexpr std::uint32_t kChoices0[3] = {0x3C0017, 0x3C0018, 0x3C0008};
constexpr std::uint32_t kChoices1[5] = {0x3C0017, 0x3C0011, 0x3C0018, 0x3C0012, 0x3C0008};
constexpr std::uint8_t kNormal[4] = {248, 248, 248, 255};
// Differs from the normal colour in the last byte only, 77 against 255, about three tenths of it.
constexpr std::uint8_t kDimmed[4] = {248, 248, 248, 77};
constexpr std::uint32_t kNothingChanged = 0x11D0029;
constexpr std::uint32_t kBoxCaption = 0x42001C;
// The space a line of the box keeps beside the font's height, and the
// margin the box keeps free of text.
constexpr float kLineGap = 25.0f;
// Taken off the text node's width both when setTexts counts the lines and when setFirstLine cuts
// them; the two widths must agree or the scroll range would not fit the text.
constexpr float kMargin = 30.0f;

bool validItem(std::int32_t i) { return i == 0 || i == 1; }
// Answers 5 for anything but item 0, so callers check validItem first.
std::int32_t choiceCount(std::int32_t item) { return item == 0 ? 3 : 5; }

// The list a position belongs to: 0 the grid, 1 the pair, 2 the option items.
std::int32_t listOf(std::int32_t position) { return position < 14 ? 0 : position < 16 ? 1 : 2; }

}  // namespace

// ---- the grid ---------------------------------------------------------------------------------

bool formQuickSettingWindow::setup(std::uint8_t v)
{
    variant = v;
    result = kFormOpen;
    // These two arrays have no initial value in the class, so they are filled before colourRows
    // can read them.
    std::fill(std::begin(availableFlags), std::end(availableFlags), std::uint8_t(1));
    std::fill(std::begin(rowEnabled), std::end(rowEnabled), std::uint8_t(1));
    if (!formWindowSetup(this, this, v == 1 ? 45 : 38) || body == nullptr)
        return false;
    title = formChild(body, 0);
    formSetText(formNodeText(title), mnStrGet(kTitle));
    // Child 0 is the title, so position p sits at child p + 1: position 0 at child 1, position 17
    // at child 18.
    for (std::int32_t p = 0; p < kPositions; ++p)
        nodes[p] = formChild(body, std::size_t(1 + p));
    return true;
}

// Needs the nodes found by setup. It closes both option items but keeps their choices and the
// check marks already stored.
void formQuickSettingWindow::fillTexts()
{
    for (std::int32_t r = 0; r < 14; ++r)
        labels[r] = mnStrGet(kFormQuickRowTexts[r]);
    for (std::int32_t k = 0; k < 2; ++k) {
        labels[14 + k] = mnStrGet(kPairLabels[k]);
        labels[16 + k] = mnStrGet(kOptionLabels[k]);
        open[k] = 0;
    }
    for (std::int32_t p = 0; p < kPositions; ++p)
        formSetText(formNodeText(formChild(nodes[p], 0)), labels[p].c_str());
    for (std::int32_t k = 0; k < 2; ++k)
        refreshOption(k);
    // Writes the stored flags back over themselves; the point is the frame change on the mark
    // nodes, which brings them in line with the fields.
    for (std::int32_t r = 0; r < 14; ++r)
        setChecked(r, checked[r]);
}

void formQuickSettingWindow::setCursor(std::int32_t position)
{
    if (position < 0 || position >= kPositions)
        return;
    cursor = position;
    // Position 15, for example, belongs to list 1, so listCursor becomes 0, 1, 0.
    const std::int32_t focused = listOf(position);
    for (std::int32_t l = 0; l < 3; ++l)
        listCursor[l] = l == focused ? 1 : 0;
    for (std::int32_t p = 0; p < kPositions; ++p)
        if (mnNode* mark = formChild(nodes[p], 2))
            mark->visible = p == position ? 1 : 0;
    // Needed on every cursor move, because an unavailable row is drawn in full only while the
    // cursor is on it and must dim again afterwards.
    colourRows();
}

void formQuickSettingWindow::colourRows()
{
    for (std::int32_t p = 0; p < kPositions; ++p) {
        // The row under the cursor is always drawn in full.
        const std::uint8_t* c = (availableFlags[p] != 0 || p == cursor) ? kNormal : kDimmed;
        std::copy(c, c + 4, colour[p]);
        if (nodes[p] != nullptr)
            nodes[p]->setColor(c);
    }
}

// Affects the row's colour and the answer of available, not the node's disabled state; that one
// belongs to enableRow, and the two flags are kept apart.
void formQuickSettingWindow::setAvailable(std::int32_t position, std::int32_t flag)
{
    if (position < 0 || position >= kPositions)
        return;
    availableFlags[position] = flag != 0 ? 1 : 0;
    colourRows();
}

bool formQuickSettingWindow::available(std::int32_t position) const
{
    return position >= 0 && position < kPositions && availableFlags[position] != 0;
}

void formQuickSettingWindow::enableRow(std::int32_t position, std::int32_t flag)
{
    if (position < 0 || position >= kPositions)
        return;
    rowEnabled[position] = flag != 0 ? 1 : 0;
    if (nodes[position] != nullptr)
        nodes[position]->setDisabled(flag != 0 ? 0 : 1);
}

// Positions 14 to 17 are refused: child 1 of an option item is its choice text, whose frame shows
// open or closed instead.
void formQuickSettingWindow::setChecked(std::int32_t position, std::int32_t on)
{
    if (position < 0 || position >= 14)
        return;
    checked[position] = on != 0 ? 1 : 0;
    if (mnNode* mark = formChild(nodes[position], 1))
        mark->setFrame(on != 0 ? 1.0f : 0.0f);
}

std::int32_t formQuickSettingWindow::optionValue(std::int32_t item) const { return validItem(item) ? options[item] : 0; }

void formQuickSettingWindow::setOptionValue(std::int32_t item, std::int32_t v)
{
    if (!validItem(item))
        return;
    // A value outside the item's choices falls back to 0: 3 is refused for item 0 with its three
    // choices but kept for item 1 with its five.
    options[item] = std::uint8_t(v >= 0 && v < choiceCount(item) ? v : 0);
    refreshOption(item);
}

std::int32_t formQuickSettingWindow::step(std::int32_t item, std::int32_t direction)
{
    if (direction >= 2)
        return direction - 2;
    if (!validItem(item) || direction < 0)
        return 0;
    const std::int32_t n = choiceCount(item);
    // Stepping down adds n - 1 rather than subtracting 1, so the sum never goes negative. For item
    // 1 at choice 0 this gives (0 + 4) % 5 = 4, and one step up from 4 gives 5 % 5 = 0.
    options[item] = std::uint8_t((options[item] + (direction == 1 ? 1 : n - 1)) % n);
    refreshOption(item);
    return options[item];
}

void formQuickSettingWindow::toggleOpen(std::int32_t item)
{
    if (!validItem(item))
        return;
    open[item] ^= 1;
    refreshOption(item);
}

bool formQuickSettingWindow::isOpen(std::int32_t item) const { return validItem(item) && open[item] != 0; }

void formQuickSettingWindow::refreshOption(std::int32_t item)
{
    // The remainder keeps the index inside the list whatever the stored byte holds.
    const std::uint32_t id = item == 0 ? kChoices0[options[0] % 3] : kChoices1[options[1] % 5];
    optionText[item] = mnStrGet(id);
    mnNode* value = formChild(nodes[16 + item], 1);
    formSetText(formNodeText(value), optionText[item].c_str());
    if (value != nullptr)
        value->setFrame(open[item] != 0 ? 1.0f : 0.0f);
}

bool formQuickSettingWindow::message(std::int32_t code, const formShowRecord*)
{
    // The grid answers decide and cancel only; its show message passes.
    if (code == kFormMsgDecide || code == kFormMsgCancel)
        return formEditorWindow::message(code, nullptr);
    return false;
}

bool formQuickSettingWindow::canEndStep()
{
    formWindowRelease(this);
    return true;
}

formQuickSettingWindow* formQuickSettingWindowCreate(std::uint8_t variant)
{
    // Null stands for a failed allocation as well as a failed setup; a window whose setup failed
    // is deleted here and never reaches the caller.
    auto* w = new (std::nothrow) formQuickSettingWindow();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant)) {
        delete w;
        return nullptr;
    }
    return w;
}

// ---- the text box -----------------------------------------------------------------------------

std::int32_t formQuickScroll(formScrollRecord* r, std::uint32_t key, std::int32_t total, std::int32_t visible)
{
    if (r == nullptr)
        return 0;
    r->changed = 0;
    if (key == 1 && r->first > 0) {
        --r->first;
        r->changed = 1;
        return 3;
    }
    // With 10 lines and 7 visible the first line can reach 3. When the text is shorter than the
    // box the difference is negative and the key does nothing.
    if (key == 2 && std::int32_t(r->first) < total - visible) {
        ++r->first;
        r->changed = 1;
        return 3;
    }
    return 0;
}

bool formQuickSettingMesWin::setup(std::int32_t withCaption, std::uint8_t v)
{
    variant = v;
    result = kFormOpen;
    if (!formWindowSetup(this, this, v == 1 ? 172 : 169) || body == nullptr)
        return false;
    if (withCaption == 1)
        createCaption(std::int32_t(kBoxCaption), v != 0 ? 6 : 4, 1);
    text = formChild(body, 0);
    arrows[0] = formChild(body, 1);
    arrows[1] = formChild(body, 2);
    scrollBar = formChild(body, 3);
    // These two values stay in force when the text node or its font cannot be found.
    visibleLines = 7;
    lineHeight = 1;
    // The lines the box holds: its height over a line's height with its gap.
    const mnTextNode* t = formNodeText(text);
    const mnFontDataManager* fonts = mnFontDataManagerGet();
    const mnFontData* font = fonts != nullptr ? fonts->get(t != nullptr ? t->record.font : 0) : nullptr;
    if (t != nullptr && font != nullptr && font->lineHeight > 0) {
        lineHeight = std::uint8_t(font->lineHeight);
        // The fraction is dropped, so a partly fitting line is not counted: a height of 375 with a
        // font height of 25 gives 375 / 50 = 7.5, thus 7 lines. The clamp keeps at least one line
        // and fits the byte.
        const std::int32_t n = std::int32_t(t->record.height / (float(font->lineHeight) + kLineGap));
        visibleLines = std::uint8_t(std::clamp(n, 1, 255));
    }
    // No text is counted yet, so totalLines is 0 and the scroll bar stays hidden until setTexts
    // has run.
    show(1);
    return true;
}

// A null list counts as one without changes and gives the same text as fourteen zeros.
void formQuickSettingMesWin::setTexts(const std::uint32_t ids[14])
{
    joined.clear();
    for (int k = 0; ids != nullptr && k < 14; ++k)
        if (ids[k] != 0) {
            joined += mnStrGet(ids[k]);
            joined += '\n';
        }
    if (joined.empty()) {
        joined = mnStrGet(kNothingChanged);
        joined += '\n';
    }
    const mnTextNode* t = formNodeText(text);
    const float width = t != nullptr ? t->record.width - kMargin : 0.0f;
    // A counting pass without an output string. The count is capped at 255 because totalLines is
    // one byte.
    totalLines = std::uint8_t(std::min(formBreakLines(joined.c_str(), width, 0, 255, nullptr), 255));
    setFirstLine(0);
}

void formQuickSettingMesWin::setFirstLine(std::int32_t line)
{
    const std::int32_t last = std::max(0, std::int32_t(totalLines) - std::int32_t(visibleLines));
    firstLine = std::uint16_t(std::clamp(line, 0, last));
    const mnTextNode* t = formNodeText(text);
    const float width = t != nullptr ? t->record.width - kMargin : 0.0f;
    formBreakLines(joined.c_str(), width, firstLine, visibleLines, &shown);
    formSetText(formNodeText(text), shown.empty() ? " " : shown.c_str());
    barPosition = last > 0 ? float(firstLine) / float(last) : 0.0f;
    if (mnNode* thumb = formChild(scrollBar, 0))
        thumb->setFrame(barPosition * 10.0f);
    // An arrow stands at time 0 while there is text left in its direction and at time 1 at that
    // end.
    if (arrows[0] != nullptr)
        arrows[0]->setFrame(firstLine > 0 ? 0.0f : 1.0f);
    if (arrows[1] != nullptr)
        arrows[1]->setFrame(firstLine < last ? 0.0f : 1.0f);
    // Passing the present flag leaves the box's visibility alone but decides again whether the bar
    // is needed, as the line count may have changed.
    show(shownFlag);
}

void formQuickSettingMesWin::show(std::int32_t flag)
{
    shownFlag = flag != 0 ? 1 : 0;
    if (text != nullptr)
        text->visible = shownFlag;
    for (mnNode* a : arrows)
        if (a != nullptr)
            a->visible = shownFlag;
    // The bar needs more lines than fit: 7 lines in a box of 7 leave it hidden.
    barShown = shownFlag != 0 && totalLines > visibleLines ? 1 : 0;
    if (scrollBar != nullptr)
        scrollBar->visible = barShown;
}

std::int32_t formQuickSettingMesWin::scroll(std::uint32_t key)
{
    // The step is tried on a temporary record, so the text is broken and redrawn only when the
    // first line really moved.
    formScrollRecord r;
    r.first = firstLine;
    const std::int32_t answer = formQuickScroll(&r, key, totalLines, visibleLines);
    if (answer == 3)
        setFirstLine(r.first);
    return answer;
}

formQuickSettingMesWin* formQuickSettingMesWinCreate(std::int32_t withCaption, std::uint8_t variant)
{
    auto* w = new (std::nothrow) formQuickSettingMesWin();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(withCaption, variant)) {
        delete w;
        return nullptr;
    }
    return w;
}
