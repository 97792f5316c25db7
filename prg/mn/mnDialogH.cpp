/*
 * Builds a small modal dialog from window data: a block of message lines, one or two buttons and a
 * controller that turns decide and cancel into a result. setup() creates the window and controller
 * once, and setLines() and setButtons() call it themselves, so content can be set right after
 * construction. Style and vertical centring are only marked as pending and are carried out later
 * by applyStyle(). The footer's lines are saved and cleared when the dialog first opens and
 * written back when the user decides or cancels. The agreement and notice variants differ in their
 * buttons and in what they send to the parent when they end.
 */
#include "prg/mn/mnDialogH.h"

#include <algorithm>
#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::uint32_t kAgreementMessage = 0x6C0084;
constexpr std::uint32_t kYes = 0x6C0006, kNo = 0x6C0007, kOk = 0x6C0078;
constexpr std::uint32_t kNoticeMessage = 0xCC000B;

// Actions of the page controller.
constexpr std::int32_t kDecide = 1, kCancel = 2, kLeft = 7, kRight = 8;

// Texts are the node's widgets of kind 3. Gives null for a missing node, an index past the end or
// a widget of another type.
mnTextNode* textOf(const mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->widgets[3].size() ? dynamic_cast<mnTextNode*>(n->widgets[3][i]) : nullptr;
}

// Lays the string out again with the node's own font, scale and mode and returns the widest line,
// or 0 without text.
float measureWidth(const mnTextNode* t)
{
    if (t == nullptr || !t->str.hasText)
        return 0.0f;
    mnFontStrMeasure m;
    m.setFontId(t->str.font);
    m.setScale(t->str.scale);
    m.setMode(t->str.mode);
    m.setString(t->str.text.c_str());
    m.rebuild();
    return m.widest;
}

// The first object placed by a slot of the node.
mnObject* firstSlotObject(const mnNode* n)
{
    if (n == nullptr)
        return nullptr;
    // Kind 3 is recognised by its address and skipped, since it holds the texts that textOf()
    // reads.
    for (const auto& kind : n->widgets)
        if (&kind != &n->widgets[3] && !kind.empty())
            return kind[0];
    return nullptr;
}

}  // namespace

// ---- the controller ---------------------------------------------------------------------------

void mnDialogHStyleHook::tick() { owner->applyStyle(); }

// Until onFirstOpened() has stored the real lines, restoreFooter() would write -1 to each of them.
mnDialogHControl::mnDialogHControl(mnDialogH* d) : dialog(d) { std::fill(std::begin(savedFooter), std::end(savedFooter), -1); }

mnDialogHControl::~mnDialogHControl()
{
    for (mnTextNode*& t : lines) {
        delete t;
        t = nullptr;
    }
}

void mnDialogHControl::restoreFooter()
{
    if (mnFooter* f = mnFooterPeek())
        mnFooterSetLines(f, savedFooter);
}

void mnDialogHControl::onDecide()
{
    result = kClose;
    restoreFooter();
}

void mnDialogHControl::onCancel()
{
    result = kHide;
    restoreFooter();
}

void mnDialogHControl::applyStyle()
{
    // `stylePending` stays set when the window is missing, so a later tick tries again.
    if (!stylePending || dialog == nullptr || dialog->container == nullptr)
        return;
    mnWindowContainer* c = dialog->container;
    if (!c->childNodes.empty()) {
        mnNode* frame = c->childNodes.back();
        // Style 3 uses animation 5 alone; the others use 6 plus one of their own, so style 0 ends
        // on 9 and style 2 on 11.
        if (style == 3) {
            frame->stopAnimeAtEndTree(5);
        } else {
            frame->stopAnimeAtEndTree(6);
            frame->stopAnimeAtEndTree(std::uint32_t(9 + style));
        }
    }
    // Centre the message block vertically.
    const float shift = -offset / 2.0f;
    // `offset` is the sum of the line pitches and is negative when lines run towards negative y.
    // Three lines with a pitch of -30 give -90 and a shift of 45, which moves them from 0, -30,
    // -60 to 45, 15, -15. A positive sum shifts nothing.
    if (shift > 0.0f)
        for (mnTextNode* t : lines)
            if (t != nullptr)
                t->setOffset(t->offset[0], t->offset[1] + shift, 0.0f, 0.0f);
    stylePending = 0;
}

void mnDialogAgreementControl::onDecide()
{
    const mnChoice* l = dialog != nullptr ? dialog->list : nullptr;
    // The second button, column 1, gives the same result as cancel; any other position, or a
    // missing list, accepts.
    result = (l != nullptr && l->cursorCol == 1) ? kHide : kClose;
    restoreFooter();
}

// ---- the dialog -------------------------------------------------------------------------------

mnDialogH::mnDialogH(std::int32_t port) : padPort(port) {}

mnDialogH::~mnDialogH()
{
    // A dialog deleted before it ended still holds its nodes: the
    // controller's message lines first, then the tree they hang in.
    for (mnControlEntry& c : controls)
        mnControlDestroy(c.control);
    controls.clear();
    controller = nullptr;
    delete root;
    root = nullptr;
}

mnDialogHControl* mnDialogH::createController() { return new (std::nothrow) mnDialogHControl(this); }

// Does nothing once a controller exists. It calls the virtual createController(), so it has to run
// after construction, when the derived dialog's version is in place.
void mnDialogH::setup()
{
    if (controller != nullptr)
        return;
    mnOpd* l = mnDataFind("cmn_dialog_h");
    if (l == nullptr)
        return;
    mnTex::resolve(l);
    container = mnWindowCreate(l, 0);
    if (container == nullptr)
        return;
    if (mnObject* first = firstSlotObject(container))
        first->visible = 0;
    // The window's first text is never shown itself; setLines() copies its record, scale and box
    // width to each message line.
    lineTemplate = textOf(container, 0);
    if (lineTemplate != nullptr)
        lineTemplate->visible = 0;
    controller = createController();
    if (controller == nullptr)
        return;
    auto* group = dynamic_cast<mnChoiceGroup*>(container->choiceGroup(0));
    if (group != nullptr) {
        controller->setChoiceGroup(group, padPort);
        list = group->choice(0);
    } else {
        // No list: the controller still reads the dialog's port.
        controller->setChoiceGroup(nullptr, padPort);
    }
    controls.push_back({controller, 1});
    setTransitions(4, 4, 4, 4, container);
    // Bit 2 of dialogFlags turns the buttons on, and bit 1 also allows cancel. The flags must be
    // set before the first setup(), since later calls return early and leave the modes alone.
    if ((dialogFlags & 2) == 0) {
        for (std::int32_t a : {kDecide, kCancel, kLeft, kRight})
            controller->modes[a] = mnControl::kOff;
    } else {
        controller->modes[kDecide] = mnControl::kPress;
        controller->modes[kCancel] = (dialogFlags & 1) ? mnControl::kPress : mnControl::kOff;
        controller->modes[kLeft] = mnControl::kRepeat;
        controller->modes[kRight] = mnControl::kRepeat;
    }
}

void mnDialogH::setLines(const char* const* texts, std::int32_t count)
{
    setup();
    if (controller == nullptr || container == nullptr)
        return;
    mnDialogHControl& c = *controller;
    // The lines are rebuilt from nothing on each call, so old text nodes are deleted before new
    // ones take their places.
    for (mnTextNode*& t : c.lines) {
        delete t;
        t = nullptr;
    }
    c.lineCount = 1;
    c.offset = 0.0f;
    count = std::clamp(count, 0, mnDialogHControl::kMaxLines);
    float widest = 0.0f;
    const float box = lineTemplate != nullptr ? lineTemplate->str.boxWidth : 0.0f;
    const float pitch = lineTemplate != nullptr ? lineTemplate->record.height : 0.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        mnTextNode* t = mnTextNodeCreateNoId(container);
        if (t == nullptr)
            break;
        if (lineTemplate != nullptr) {
            t->record = lineTemplate->record;
            t->str.setScale(lineTemplate->str.scale);
            t->str.setBoxWidth(box);
        }
        t->str.setMode(0);  // automatic line breaks
        t->str.setString(texts != nullptr && texts[i] != nullptr ? texts[i] : "");
        t->visible = 1;
        t->setOffset(0.0f, c.offset, 0.0f, 0.0f);
        c.offset += pitch;
        widest = std::max(widest, measureWidth(t));
        c.lines[i] = t;
    }
    c.lineCount = std::max(1, count);
    // The block is centred as a whole: in a box 400 wide with a widest line of 300, every line
    // starts at x 50. This needs a second pass because the widest line is known only after all are
    // measured.
    for (mnTextNode* t : c.lines)
        if (t != nullptr)
            t->setOffset((box - widest) / 2.0f, t->offset[1], 0.0f, 0.0f);
    c.stylePending = 1;
}

void mnDialogH::setMessage(std::uint32_t textId)
{
    const char* text = mnStrGet(textId);
    setLines(&text, 1);
}

void mnDialogH::setButtons(const std::uint32_t* ids, std::int32_t count)
{
    setup();
    if (controller == nullptr)
        return;
    // A count of 0 becomes 1, so a non-null `ids` must hold at least one id.
    count = std::clamp(count, 1, 2);
    controller->buttonCount = count;
    if (list != nullptr) {
        // The buttons are one row, which is why currentButton() and the agreement's decision can
        // use the cursor column as the button index.
        list->layout(1, std::int16_t(count), std::int16_t(count));
        list->setCursor(0);
        for (std::int32_t i = 0; i < count; ++i)
            setButtonText(i, mnStrGet(ids != nullptr ? ids[i] : 0));
    }
    if (container != nullptr)
        container->setAnime(count == 1 ? 7 : 8, true);
}

void mnDialogH::setButtonText(std::int32_t index, const char* text)
{
    if (list == nullptr)
        return;
    if (mnTextNode* t = textOf(list->item(index), 0))
        t->str.setString(text != nullptr ? text : "");
}

void mnDialogH::setCursor(std::int32_t index)
{
    if (list != nullptr && index >= 0 && index < list->count && list->isSelectable(index))
        list->setCursor(index);
}

std::int32_t mnDialogH::currentButton(std::int32_t incoming) const
{
    return list != nullptr ? list->cursorCol : incoming;
}

// Has no effect before setup() has made a controller. The new style shows when applyStyle() next
// runs.
void mnDialogH::setStyle(std::int32_t s)
{
    if (controller == nullptr)
        return;
    controller->style = s;
    controller->stylePending = 1;
}

void mnDialogH::closeAsCancel()
{
    // Bit 8 makes onHidden() remove the dialog instead of sending 8 to the parent.
    dialogFlags |= 8;
    if (controller != nullptr)
        controller->setResult(mnControl::kHide);
}

void mnDialogH::onFirstOpened()
{
    // Without a footer there are no hints to save.
    mnFooter* f = mnFooterPeek();
    if (f == nullptr || controller == nullptr)
        return;
    mnFooterGetLines(f, controller->savedFooter);
    for (std::int32_t i = 0; i < mnFooter::kLines; ++i)
        if (i != 11)
            mnFooterClearLine(f, i);
}

void mnDialogH::onHidden()
{
    if (dialogFlags & 8)
        kill();
    else
        sendToParent(8);
}

bool mnDialogH::canEndStep()
{
    releaseBlackCover();
    return true;
}

bool mnDialogH::isReadyToOpen()
{
    // The flag keeps repeated calls from holding the cover a second time.
    if (!coverHeld) {
        holdBlackCover(2);
        coverHeld = true;
    }
    return true;
}

// Close becomes 1 and hide becomes 2, both releasing the cover; any other code, such as stay,
// gives 0 and keeps it held.
std::int32_t mnDialogH::resultFromCode(std::int32_t code)
{
    if (code == mnControl::kClose) {
        releaseBlackCover();
        return 1;
    }
    if (code == mnControl::kHide) {
        releaseBlackCover();
        return 2;
    }
    return 0;
}

// ---- agreement and notice ---------------------------------------------------------------------

mnDialogHControl* mnDialogAgreement::createController() { return new (std::nothrow) mnDialogAgreementControl(this); }

// The parent gets 7 for an accepted agreement and 8 from onHidden() for a refused one, before the
// dialog removes itself.
void mnDialogAgreement::onClosed()
{
    sendToParent(7);
    kill();
}

void mnDialogAgreement::onHidden()
{
    sendToParent(8);
    kill();
}

void mnDialogHNotice::onClosed() { kill(); }
void mnDialogHNotice::onHidden() { kill(); }

mnDialogAgreement* mnDialogAgreementCreate(std::uint32_t messageId, std::int32_t port)
{
    auto* d = new (std::nothrow) mnDialogAgreement(port);
    if (d == nullptr)
        return nullptr;
    d->setup();
    d->setMessage(messageId);
    const std::uint32_t buttons[2] = {kYes, kNo};
    d->setButtons(buttons, 2);
    // Must follow setButtons(), which puts the cursor back on button 0. The agreement therefore
    // starts on No.
    d->setCursor(1);
    return d;
}

mnDialogAgreement* mnDialogAgreementCreate(std::int32_t port) { return mnDialogAgreementCreate(kAgreementMessage, port); }
mnDialogAgreement* mnMsgDialogCreate(std::uint32_t messageId, std::int32_t port)
{
    return mnDialogAgreementCreate(messageId, port);
}
mnDialogAgreement* mnMsgDialogCreateFor(std::int32_t port) { return mnDialogAgreementCreate(kAgreementMessage, port); }

mnDialogHNotice* mnDialogHNoticeCreate(std::int32_t port)
{
    auto* d = new (std::nothrow) mnDialogHNotice(port);
    if (d == nullptr)
        return nullptr;
    d->setup();
    d->setMessage(kNoticeMessage);
    d->setButtons(&kOk, 1);
    d->setStyle(0);
    return d;
}

// Starts with one empty line on port 16, so the message has to be set afterwards with setLines()
// or setMessage().
mnDialogHNotice* mnDialogHNoticeCreate()
{
    auto* d = new (std::nothrow) mnDialogHNotice(16);
    if (d == nullptr)
        return nullptr;
    d->setup();
    const char* empty = "";
    d->setLines(&empty, 1);
    d->setButtons(&kOk, 1);
    return d;
}
