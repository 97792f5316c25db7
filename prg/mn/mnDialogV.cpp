/*
 * Turns a named layout into a page with a vertical list of choices and reports the player's
 * decision or cancel to the owner. A key press puts the footer texts back and leaves a result on
 * the controller; resultFromCode then drops the black cover and maps that result to 1 or 2, and a
 * cancelled page answers 8 or ends silently in onHidden. setUp has to come before the choices and
 * the message, because without the tree there are no nodes to take the texts. The message dialog
 * marks its layout dirty on each change and places both blocks later, in one pass.
 */
#include "prg/mn/mnDialogV.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"

namespace {

// Indices into the controller's modes array, set in applyKeyModes.
constexpr std::int32_t kDecide = 1, kCancel = 2, kUp = 5, kDown = 6;
constexpr float kChoicePitch = 46.0f;

// Gives null for a null node, an index past the end or a widget that is not a text node, so
// callers need one test.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

}  // namespace

// ---- shared ----------------------------------------------------------------------------------

void mnVerticalDialogControl::onDecide()
{
    result = kClose;
    if (dialog != nullptr)
        dialog->restoreFooter();
}

// Differs from onDecide in the result alone: kHide becomes 2 in resultFromCode, kClose becomes 1.
void mnVerticalDialogControl::onCancel()
{
    result = kHide;
    if (dialog != nullptr)
        dialog->restoreFooter();
}

mnVerticalDialog::mnVerticalDialog(std::int32_t port, std::int32_t most, std::uint8_t flags)
    : padPort(port), maxChoices(most), dialogFlags(flags)
{
    // A restore that comes before onFirstOpened has saved anything then passes on -1 in all
    // entries, not uninitialised values.
    std::fill(std::begin(savedFooter), std::end(savedFooter), -1);
}

mnVerticalDialog::~mnVerticalDialog()
{
    // The controller is one of these entries, since build pushed it, so below it is just nulled
    // and not deleted a second time.
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    delete root;
    root = nullptr;
}

bool mnVerticalDialog::build(const char* layoutName)
{
    // The controller is made last of the parts that can fail, so its presence means an earlier
    // build went through.
    if (controller != nullptr)
        return true;
    mnOpd* l = mnDataFind(layoutName);
    if (l == nullptr)
        return false;
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    if (container == nullptr)
        return false;
    // A layout without this group leaves list null and the build still succeeds, which is why the
    // other methods test list before they use it.
    auto* group = dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0));
    list = group != nullptr ? group->choice(0) : nullptr;
    controller = new (std::nothrow) mnVerticalDialogControl(this);
    if (controller == nullptr)
        return false;
    controller->setChoiceGroup(group, padPort);
    controls.push_back({controller, 1});
    setTransitions(4, 4, 4, 4, container);
    return true;
}

void mnVerticalDialog::setChoiceTexts(const char* const* texts, std::int32_t count)
{
    // The list holds at most maxChoices choices.
    count = std::clamp(count, 0, maxChoices);
    choiceCount = count;
    if (list != nullptr) {
        // At least one row is laid out while the true count goes in the third argument: no choices
        // gives layout(1, 1, 0).
        list->layout(std::int16_t(std::max(count, 1)), 1, std::int16_t(count));
        for (std::int32_t i = 0; i < count; ++i)
            if (mnTextNode* t = textOf(list->item(i), 0))
                t->str.setString(texts != nullptr && texts[i] != nullptr ? texts[i] : kMnNoString);
        // New texts move the cursor back to the first choice, so a caller that wants another one
        // calls setCursor afterwards.
        list->setCursor(0);
    }
    onChoicesChanged();
}

void mnVerticalDialog::setChoiceIds(const std::uint32_t* ids, std::int32_t count)
{
    // Clamped here as well as in setChoiceTexts, because the loop below writes into an array of
    // 12; the two pages pass limits of 8 and 12.
    count = std::clamp(count, 0, maxChoices);
    const char* texts[12] = {};
    for (std::int32_t i = 0; i < count; ++i)
        texts[i] = mnStrGet(ids != nullptr ? ids[i] : 0);
    setChoiceTexts(texts, count);
}

// An index out of range or a choice that cannot be selected leaves the cursor where it is.
void mnVerticalDialog::setCursor(std::int32_t index)
{
    if (list != nullptr && index >= 0 && index < choiceCount && list->isSelectable(index))
        list->setCursor(index);
}

void mnVerticalDialog::setChoiceDisabled(std::int32_t index, bool disabled)
{
    if (list == nullptr || index < 0 || index >= choiceCount)
        return;
    if (mnNode* item = list->item(index))
        item->setDisabled(disabled ? 1 : 0);
}

void mnVerticalDialog::restoreFooter()
{
    if (mnFooter* f = mnFooterPeek())
        mnFooterSetLines(f, savedFooter);
}

void mnVerticalDialog::onFirstOpened()
{
    mnFooter* f = mnFooterPeek();
    if (f == nullptr)
        return;
    mnFooterGetLines(f, savedFooter);
    for (std::int32_t i = 0; i < mnFooter::kLines; ++i)
        if (i != 11)
            mnFooterClearLine(f, i);
}

bool mnVerticalDialog::isReadyToOpen()
{
    // The counter lets repeated calls take one hold, which resultFromCode matches with one
    // release.
    if (coverRequests == 0) {
        holdBlackCover(2);
        coverRequests = 1;
    }
    return true;
}

std::int32_t mnVerticalDialog::resultFromCode(std::int32_t code)
{
    // Other codes answer 0 and keep the cover, as the dialog is not ending.
    if (code != mnControl::kClose && code != mnControl::kHide)
        return 0;
    if (coverRequests != 0) {
        releaseBlackCover();
        coverRequests = 0;
    }
    return code == mnControl::kClose ? 1 : 2;
}

void mnVerticalDialog::onHidden()
{
    // The bit differs by page: 8 for mnDialogV, 1 for mnSubmenu, where cancel sets it.
    if (dialogFlags & silentCancelBit())
        kill();
    else
        sendToParent(8);
}

// ---- the vertical dialog ----------------------------------------------------------------------

mnDialogV::mnDialogV(std::int32_t port) : mnVerticalDialog(port, kMaxChoices, 3) {}

mnDialogV::~mnDialogV()
{
    // The message lines hang below the window's tree: a page that ended
    // has taken the tree down (root gone), and the lines with it.
    for (mnTextNode*& t : lines) {
        if (root != nullptr)
            delete t;
        t = nullptr;
    }
}

void mnDialogV::setUp()
{
    if (controller != nullptr || !build("cmn_dialog_v"))
        return;
    // The title node is not used; every item node shows.
    if (mnTextNode* title = textOf(container, 0))
        title->visible = 0;
    // Single items stay visible whatever the number of choices; layoutPass hides the list as a
    // whole when there are none.
    if (list != nullptr)
        for (mnNode* item : list->items)
            item->visible = 1;
    applyKeyModes();
}

void mnDialogV::applyKeyModes()
{
    if (controller == nullptr)
        return;
    // Bit 1 rules over bit 0: flags 3 enable all four keys, 2 turns cancel off, and 1 leaves
    // everything off.
    std::int32_t* m = controller->modes;
    if ((dialogFlags & 2) == 0) {
        m[kDecide] = m[kCancel] = m[kUp] = m[kDown] = mnControl::kOff;
    } else {
        m[kDecide] = mnControl::kPress;
        m[kCancel] = (dialogFlags & 1) ? mnControl::kPress : mnControl::kOff;
        m[kUp] = m[kDown] = mnControl::kRepeat;
    }
}

void mnDialogV::setKeyModeFlag()
{
    dialogFlags |= 1;
    applyKeyModes();
}

void mnDialogV::setMessage(const char* const* text, std::int32_t count)
{
    for (mnTextNode*& t : lines) {
        delete t;
        t = nullptr;
    }
    lineCount = 0;
    messageHeight = 0.0f;
    // The title node that setUp hid serves as the pattern for the record, scale and box width of
    // the new lines.
    const mnTextNode* tmpl = textOf(container, 0);
    count = std::clamp(count, 0, kMaxLines);
    for (std::int32_t i = 0; i < count && container != nullptr; ++i) {
        mnTextNode* t = mnTextNodeCreateNoId(container);
        if (t == nullptr)
            break;
        if (tmpl != nullptr) {
            t->record = tmpl->record;
            t->str.setScale(tmpl->str.scale);
            t->str.setBoxWidth(tmpl->str.boxWidth);
        }
        t->str.setString(text != nullptr && text[i] != nullptr ? text[i] : "");
        t->visible = 1;
        // Lines stack by their record heights: three lines of height 30 sit at 0, 30 and 60 and
        // leave messageHeight at 90. A null text still takes up its line.
        t->setOffset(0.0f, messageHeight, 0.0f, 0.0f);
        messageHeight += t->record.height;
        lines[i] = t;
        ++lineCount;
    }
    layoutDirty = 1;
}

void mnDialogV::setMessageId(std::uint32_t textId)
{
    const char* text = mnStrGet(textId);
    setMessage(&text, 1);
}

void mnDialogV::onChoicesChanged()
{
    // Three choices give 46 * 3 - 8 = 130; the test keeps an empty list at 0 instead of -8.
    choiceHeight = choiceCount > 0 ? kChoicePitch * float(choiceCount) - 8.0f : 0.0f;
    layoutDirty = 1;
}

std::int32_t mnDialogV::selected() const
{
    // Row times columns plus column; the lower bound of 1 keeps the row in the result when cols is
    // 0.
    return (list != nullptr && choiceCount > 0) ? list->cursorRow * std::max<std::int32_t>(list->cols, 1) + list->cursorCol
                                                : 0;
}

void mnDialogV::layoutPass()
{
    if (!layoutDirty)
        return;
    // The gap of 18 is added only between a message and choices. With a message of 60 and three
    // choices t is 78 and listY is -(78 + 130 + 36 + 24) / 2 = -134, so the page moves up by half
    // its total height.
    float t;
    if (choiceCount == 0)
        t = messageHeight;
    else if (lineCount == 0)
        t = 0.0f;
    else
        t = messageHeight + 18.0f;
    choiceBlockY = t;
    listY = -(t + choiceHeight + 36.0f + 24.0f) / 2.0f;
    if (list != nullptr) {
        list->visible = choiceCount > 0 ? 1 : 0;
        list->setOffset(list->offset[0], t, 0.0f, 0.0f);
    }
    if (container != nullptr)
        container->setOffset(container->offset[0], listY, 0.0f, 0.0f);
    layoutDirty = 0;
}

// ---- the submenu ------------------------------------------------------------------------------

mnSubmenu::mnSubmenu(std::int32_t port) : mnVerticalDialog(port, kMaxChoices, 0) {}

void mnSubmenu::setUp() { build("cmn_submenu"); }

std::int32_t mnSubmenu::selected() const
{
    if (list == nullptr)
        return 0x7FFFFFFF;
    return list->cursorRow * std::max<std::int32_t>(list->cols, 1) + list->cursorCol;
}

void mnSubmenu::cancel()
{
    // Set before the result, because onHidden reads this bit to choose between ending silently and
    // sending 8.
    dialogFlags |= 1;
    if (controller != nullptr)
        controller->setResult(mnControl::kHide);
}

bool mnSubmenu::isReadyToOpen()
{
    mnVerticalDialog::isReadyToOpen();
    // In the submenu bit 1 asks for a header command; headerRequests keeps repeated calls from
    // pushing a second one.
    if ((dialogFlags & 2) && headerRequests == 0) {
        pushHeaderCommand(-1);
        headerRequests = 1;
    }
    return true;
}

std::int32_t mnSubmenu::resultFromCode(std::int32_t code)
{
    // The header command is popped on a cancel alone; after a decision it stays pushed.
    if (code == mnControl::kHide && headerRequests != 0) {
        mnHeaderPopCommand();
        --headerCommands;
        headerRequests = 0;
    }
    return mnVerticalDialog::resultFromCode(code);
}

// The new page has no tree until setUp runs; null means the allocation failed.
mnDialogV* mnDialogVCreate(std::int32_t port) { return new (std::nothrow) mnDialogV(port); }
mnSubmenu* mnSubmenuCreate(std::int32_t port) { return new (std::nothrow) mnSubmenu(port); }
