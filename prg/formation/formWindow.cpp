/*
 * Holds what the editor's windows share: the layout lookup, node and text helpers that accept
 * null, the routing of menu sounds, and the base classes that own a window's nodes.
 * formWindowSetup() makes the frame through createFrame() and ties it to the menu window; the end
 * step cuts that tie with formWindowRelease(), while the nodes live on until releaseNodes()
 * deletes them. The layout pointer, the side ports and the sound sink are common to all windows,
 * so a change takes effect at the next call that reads them.
 */
#include "prg/formation/formWindow.h"

#include <cstdio>

#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

const mnOpd* gLayout = nullptr;

// The caption plate's entry and the opened frames' animation time.
constexpr std::uint32_t kCaptionEntry = 140;
constexpr float kOpenedTime = 38.0f;

}  // namespace

namespace {

std::int32_t gSidePort[2] = {0, 0};
void (*gSoundSink)(std::int32_t, std::int32_t) = nullptr;

}  // namespace

void formMenuSound(std::int32_t slot, std::uint8_t side)
{
    // The mask keeps the index within the two sides; formSidePortSet() applies the same one, so
    // both agree on the entry.
    const std::int32_t port = gSidePort[side & 1];
    if (gSoundSink != nullptr)
        gSoundSink(port, slot);
    else
        mnSoundRequest(port, slot);
}

void formSidePortSet(std::uint8_t side, std::int32_t port) { gSidePort[side & 1] = port; }

void formMenuSoundSinkSet(void (*sink)(std::int32_t, std::int32_t)) { gSoundSink = sink; }

// The name is looked up again on each call while no layout is set, so one loaded later is found
// without further steps.
const mnOpd* formLayout() { return gLayout != nullptr ? gLayout : mnDataFind("formation"); }

void formLayoutSet(const mnOpd* layout) { gLayout = layout; }

bool formLayoutHasEntry(std::uint32_t entry, const char* what)
{
    const mnOpd* l = formLayout();
    if (l != nullptr && l->node(entry) != nullptr)
        return true;
    // The two log lines tell a layout that was not loaded from one that lacks the entry.
    if (l == nullptr)
        std::fprintf(stderr, "formation: the layout \"formation\" is not loaded; %s is left out\n", what);
    else
        std::fprintf(stderr, "formation: the layout \"formation\" lacks entry %u; %s is left out\n", unsigned(entry),
                     what);
    return false;
}

mnNode* formChild(const mnNode* node, std::size_t i)
{
    return node != nullptr && i < node->childNodes.size() ? node->childNodes[i] : nullptr;
}

mnTextNode* formNodeText(const mnNode* node)
{
    if (node == nullptr || node->widgets[3].empty())
        return nullptr;
    // Only the first object counts: if it is not a text node the answer is none, even when a text
    // node follows it.
    return dynamic_cast<mnTextNode*>(node->widgets[3][0]);
}

mnTextNode* formFirstChildText(const mnNode* node) { return formNodeText(formChild(node, 0)); }

void formSetText(mnTextNode* text, const char* string)
{
    if (text != nullptr)
        text->str.setString(string != nullptr ? string : " ");
}

const char* formTextOf(std::int32_t textId) { return textId <= 0 ? " " : mnStrGet(std::uint32_t(textId)); }

// ---- the base ---------------------------------------------------------------------------------

formWindow::~formWindow() { releaseNodes(); }

void formWindow::show(std::uint8_t visible)
{
    mnNode* p = plate();
    if (p != nullptr && p->visible != visible)
        p->visible = visible;
}

mnNode* formWindow::plate() const { return formChild(caption, 0); }

void formWindow::releaseNodes()
{
    // The list and the body belong to the frame: they go with it.
    if (frame != nullptr)
        delete frame;
    else if (list != nullptr)
        delete list;
    else if (body != nullptr)
        delete body;
    if (caption != nullptr)
        delete caption;
    value16 = 0;
    value8 = 0;
    value32 = 4;
    valueF = 0.0f;
    // The pointers are cleared so that a second call, such as the destructor's, deletes nothing
    // twice, and so that createFrame() works again: it does nothing while a list is set.
    frame = nullptr;
    caption = nullptr;
    list = nullptr;
    body = nullptr;
    value32b = 0;
}

bool formWindow::createFrame(std::uint32_t entry)
{
    // A frame with a list is kept and the entry asked for is ignored; the answer is still true.
    if (list != nullptr)
        return true;
    char what[48];
    std::snprintf(what, sizeof what, "the window of entry %u", unsigned(entry));
    if (!formLayoutHasEntry(entry, what))
        return false;
    mnWindowContainer* c = mnWindowCreate(formLayout(), entry);
    if (c == nullptr)
        return false;
    // The old frame goes only once the new one exists, so a failed creation leaves the window as
    // it was. The old body was its child and is replaced below.
    delete frame;
    frame = c;
    list = c->choiceGroup(0);
    // List and body exclude each other: the first child becomes the body only when the entry has
    // no choice group 0.
    body = list == nullptr ? formChild(c, 0) : nullptr;
    return true;
}

void formWindow::createCaption(std::int32_t textId, std::int32_t style, std::uint8_t visible)
{
    // The caption is made once; a later call changes nothing, not even the text, which is what
    // setCaptionText() and setCaption() are for.
    if (caption != nullptr || !formLayoutHasEntry(kCaptionEntry, "the caption"))
        return;
    caption = mnWindowCreate(formLayout(), kCaptionEntry);
    if (caption == nullptr)
        return;
    caption->setFrame(kOpenedTime);
    mnNode* p = plate();
    if (p == nullptr)
        return;
    // The style is used as an animation time that selects the plate's look.
    p->setFrame(float(style));
    formSetText(formFirstChildText(p), textId == 0 ? " " : mnStrGet(std::uint32_t(textId)));
    p->visible = visible;
}

void formWindow::setCaptionText(std::int32_t textId)
{
    if (caption != nullptr)
        formSetText(formFirstChildText(plate()), formTextOf(textId));
}

void formWindow::setCaption(std::int32_t textId)
{
    mnNode* p = plate();
    // Only a negative id hides the plate. An id of 0 leaves it visible with a blank text, because
    // formTextOf(0) answers " ".
    if (textId < 0) {
        formSetText(formFirstChildText(p), " ");
        if (p != nullptr)
            p->visible = 0;
    } else {
        setCaptionText(textId);
        if (p != nullptr)
            p->visible = 1;
    }
    // Applied to a hidden plate as well, so it already has the variant's look when show() brings
    // it up.
    if (p != nullptr)
        p->setFrame(variantByte() != 0 ? 5.0f : 4.0f);
}

bool formWindowSetup(formWindow* base, mnWindow* window, std::uint32_t entry)
{
    // The frame is tested separately because createFrame() also answers true when a list is
    // already set, which does not prove that there is a frame.
    if (base == nullptr || window == nullptr || !base->createFrame(entry) || base->frame == nullptr)
        return false;
    window->setTransitions(4, 4, 4, 4, base->frame);
    window->mnWindow::flags = 1;
    base->frame->setFrame(kOpenedTime);
    return true;
}

void formWindowRelease(mnWindow* window)
{
    if (window == nullptr)
        return;
    // This only forgets the node and deletes nothing; whoever made the node still has to free it.
    window->root = nullptr;
    window->openKind = window->closeKind = window->reopenKind = window->hideKind = 0;
    window->mnWindow::flags = 1;
}

// ---- the shared window protocol ---------------------------------------------------------------

bool formEditorWindow::message(std::int32_t code, const formShowRecord* record)
{
    switch (code) {
    case kFormMsgDecide:
        result = kFormDecide;
        return true;
    case kFormMsgCancel:
        result = kFormCancel;
        return true;
    case kFormMsgShow:
        if (record == nullptr)
            return false;
        // A record for the other side changes nothing but still counts as handled, so it is not
        // passed on to mnWindow.
        if (record->side == variant)
            showNodes(record->visible);
        return true;
    default:
        return false;
    }
}

bool formEditorWindow::handleMessage(sysActorMessage* m)
{
    // message() is virtual, so a derived window's handler gets the code first and mnWindow sees
    // only what that handler declines. The parameter is read as a show record for the show code
    // alone.
    if (m != nullptr && message(m->code, m->code == kFormMsgShow ? reinterpret_cast<const formShowRecord*>(m->param)
                                                                 : nullptr))
        return true;
    return mnWindow::handleMessage(m);
}

bool formEditorWindow::canEndStep()
{
    // The frame and caption stay allocated here; the formWindow destructor frees them.
    formWindowRelease(this);
    return true;
}

void formWindowEnd(mnWindow* window)
{
    // The kill is skipped only for a window that has a group but no owner. As kill() may delete
    // the window at once, the caller must not use the pointer afterwards.
    if (window != nullptr && (window->owner != nullptr || window->group == nullptr))
        window->kill();
}
