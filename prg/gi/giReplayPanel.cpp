// The replay control panel.
#include "prg/gi/giReplayPanel.h"

#include "prg/mn/mnFooter.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mnUtility/mnBallChoice.h"
#include "prg/online2D/mnOverlay.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/pad/sysPadManager.h"

namespace {

// Drives the replay panel from two sources: status messages and the pad. handleMessage stores the
// position, target name, shown flag and controller of each status message, and pollResult uses
// them at the next poll while it turns button presses and holds into node animations. The play
// state and the second label are tracked here from the same buttons, as the status message is not
// read for them. isReadyToOpen must have built the tree before anything can be drawn; until then
// the node lookups give null.
constexpr std::uint32_t kLabelIds[3] = {0x000B002Bu, 0x000B0088u, 0x000B002Au};
constexpr std::uint32_t kSecondLabelOff = 0x000B0089u;
constexpr std::uint32_t kStickDown = 16 + 6, kStickUp = 16 + 7;
const std::uint8_t kDimmed[4] = {248, 248, 248, 77};

const char* chosenBallName() { return ballName(mnBallMatchKey()); }

// Without restart, an animation that is already running under the same id is left alone, so a held
// button can ask for it at every poll without setting it back.
void anim(mnNode* n, std::uint32_t id, bool restart)
{
    if (n == nullptr)
        return;
    if (restart || n->currentAnim != id || !n->playing())
        n->setAnimeTree(id, restart);
}

}  // namespace

giReplayPanel::giReplayPanel()
{
    useTexturePackage(sysFileIdMenuReplayTextures);
    useLayoutPackage(sysFileIdMenuReplayLayouts);
}

giReplayPanel::~giReplayPanel() { delete panelNode; }

giReplayPanel* giReplayPanelCreate() { return new giReplayPanel(); }

// The numbered nodes hang below the root's first child, not below the root itself. A missing level
// or an index past the end gives null, which anim accepts.
mnNode* giReplayPanel::child(std::size_t n) const
{
    const mnNode* p = panelNode != nullptr && !panelNode->childNodes.empty() ? panelNode->childNodes[0] : nullptr;
    return p != nullptr && n < p->childNodes.size() ? p->childNodes[n] : nullptr;
}

// The text is kept in labels first and the node is given that copy. A null text becomes an empty
// label, and an index above 3 is ignored.
void giReplayPanel::setLabel(std::size_t i, const char* text)
{
    if (i >= 4)
        return;
    labels[i] = text != nullptr ? text : "";
    const mnNode* p = panelNode != nullptr && !panelNode->childNodes.empty() ? panelNode->childNodes[0] : nullptr;
    mnOverlaySetText(p, i, labels[i].c_str());
}

// Reads as not pressed without a connected controller or while pad input is suspended, so callers
// need no checks of their own.
bool giReplayPanel::pressed(std::uint32_t b) const
{
    return controller != nullptr && controller->connected() && !sysPadInputSuspended() && controller->isPressed(b);
}

bool giReplayPanel::held(std::uint32_t b) const
{
    return controller != nullptr && controller->connected() && !sysPadInputSuspended() && controller->isHeld(b);
}

bool giReplayPanel::isReadyToOpen()
{
    controller = nullptr;
    // Takes the first of the four pads whose padId is 16. If there is none, the buttons stay dead
    // until a status message names a port.
    for (std::int32_t i = 0; i < 4; ++i)
        if (sysPadController* p = sysPadManagerGetPad(i); p != nullptr && p->padId == 16) {
            controller = p;
            break;
        }
    mnOpd* l = mnDataFind("replay");
    if (l == nullptr)
        return false;
    mnTex::resolve(l);
    panelNode = mnWindowCreateRoot(l);
    for (std::size_t i = 0; i < 3; ++i)
        setLabel(i, mnStrGet(kLabelIds[i]));
    const char* ball = chosenBallName();
    if (ball != nullptr && ball[0] != 0)
        setLabel(3, ball);
    if (panelNode != nullptr) {
        panelNode->setAnimeTree(0, true);
        // Hidden until the first status message makes it visible.
        panelNode->visible = 0;
    }
    if (mnTextNode* t = mnOverlayText(panelNode != nullptr && !panelNode->childNodes.empty() ? panelNode->childNodes[0] : nullptr, 0))
        t->visible = 0;
    setTransitions(0, 0, 0, 0, nullptr);
    return true;
}

std::int32_t giReplayPanel::pollResult()
{
    // The play state is followed even while the panel is not shown, so that it is right when the
    // panel comes back: button 1 toggles it and the winding controls stop it.
    if (!shown) {
        if (panelNode != nullptr)
            panelNode->visible = 0;
        if (pressed(1))
            play ^= 1;
        if (held(15) || held(kStickDown) || held(13) || held(kStickUp))
            play = 0;
        return 0;
    }
    // Without a followed player the ball's name stands in as the target, until the next status
    // message overwrites both fields.
    if (!hasTarget || target.empty()) {
        target = chosenBallName();
        hasTarget = true;
    }
    mnNode* n9 = child(9);
    mnNode* n10 = child(10);
    // True for a node that has an animation and has finished playing it; 0xFF means it has none.
    const auto atEnd = [](const mnNode* n) { return n != nullptr && n->currentAnim != 0xFF && !n->playing(); };
    if (atEnd(n9) || atEnd(n10)) {
        // The name changes only when the animation of node 9 or 10 has run out, not as soon as the
        // message brings a new target. Both nodes then go back to the start of their animations.
        if (!target.empty())
            setLabel(3, target.c_str());
        if (n9 != nullptr)
            n9->stopAnimeAtStartTree(19);
        if (n10 != nullptr)
            n10->stopAnimeAtStartTree(20);
    }
    if (pressed(0)) {
        anim(child(6), 15, true);
        // secondLabel starts at 1, so the first press makes it 0 and shows the kSecondLabelOff
        // text.
        secondLabel ^= 1;
        setLabel(1, mnStrGet(secondLabel ? kLabelIds[1] : kSecondLabelOff));
    }
    if (pressed(1)) {
        anim(child(5), 18, true);
        play ^= 1;
    }
    if (pressed(2))
        anim(child(7), 16, true);
    if (pressed(4))
        anim(n9, 19, true);
    if (pressed(5))
        anim(n10, 20, true);
    if (play)
        anim(child(0), 5, false);
    else
        anim(child(0), 6, true);
    if (mnNode* bar = child(13))
        bar->setFrame(position);
    // Each row pairs a control with its node and its held animation; the released one is the next
    // number, so node 2 plays 7 while held and 8 otherwise. Rows with stops set also end normal
    // play.
    struct Hold {
        bool on;
        std::size_t node;
        std::uint32_t odd;
        bool stops;
    } holds[] = {{held(15) || held(kStickDown), 2, 7, true}, {held(13) || held(kStickUp), 1, 9, true},
                 {held(14), 4, 11, false},                  {held(12), 3, 13, false},
                 {held(6), 11, 21, false},                  {held(7), 12, 23, false}};
    for (const Hold& h : holds) {
        if (h.on) {
            anim(child(h.node), h.odd, false);
            if (h.stops)
                play = 0;
        } else {
            anim(child(h.node), h.odd + 1, true);
        }
    }
    return 0;
}

bool giReplayPanel::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return false;
    if (message->code == 0x300001E && panelNode != nullptr)
        panelNode->visible = 0;
    if (message->code == 0x3000031) {
        const auto& m = *static_cast<giReplayStatusMsg*>(message);
        sysPadController* previous = controller;
        controller = sysPadManagerGetPad(m.port);
        // The first label is dimmed when control passes to a different pad. A first controller, or
        // the loss of one, does not count as a change.
        if (previous != nullptr && controller != nullptr && controller->padNumber != previous->padNumber) {
            labelDimmed = 1;
            const mnNode* p = panelNode != nullptr && !panelNode->childNodes.empty() ? panelNode->childNodes[0] : nullptr;
            if (mnTextNode* t = mnOverlayText(p, 0))
                t->setColor(kDimmed);
        }
        position = m.position;
        hasTarget = m.target != nullptr;
        target = m.target != nullptr ? m.target : "";
        const bool now = m.shown != 0;
        // wasShown starts at 1, so a first message with shown set is no new appearance; label 3
        // already has its text from isReadyToOpen. A first message without it clears the footer
        // entries.
        const bool before = wasShown != 0;
        shown = m.shown;
        if (now && !before) {
            const std::string name = hasTarget ? target : std::string(chosenBallName());
            if (!name.empty())
                setLabel(3, name.c_str());
        }
        if (now) {
            footerHelp[15] = 0x006C001E;
            // The entry is stored in every state but handed to the footer only in states 2 and 3.
            if (state == 2 || state == 3)
                setFooterHelp(15, 0x006C001E);
            mnFooterSetItem(14, 0x000A00C9);
        } else if (before) {
            clearFooterHelp(15);
            footerHelp[15] = -1;
            mnFooterClearItem(14);
        }
        wasShown = m.shown;
        // Any status message makes the panel visible; if shown is 0, the next pollResult hides it
        // again.
        if (panelNode != nullptr)
            panelNode->visible = 1;
    }
    return false;
}

bool giReplayPanel::canEndStep()
{
    if (mnFooter* f = mnFooterPeek())
        f->dirty = true;
    delete panelNode;
    // Cleared so that the destructor does not delete the tree again.
    panelNode = nullptr;
    return true;
}
