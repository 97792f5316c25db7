/*
 * Keeps one home/away window, opens and closes it, and moves it between poses by animation. A
 * transition starts its animation and leaves its position in `pending`; update waits for the
 * animation to end and then idles, hides the window or settles the pose. Nodes are built as soon
 * as their layouts are found, and show tries again for whatever is still lacking. The global
 * pointer lets callers find the frame made last.
 */
#include "prg/select/slHomeAwayFrame.h"

#include <cstdio>
#include <new>

#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextNode.h"
#include "prg/select/slTeamPentagon.h"

namespace {
slHomeAwayFrame* gFrame = nullptr;
}

slHomeAwayFrame::slHomeAwayFrame()
{
    // The result may be ignored: if the layout is not there yet, show builds the window later.
    buildWindow();
}

slHomeAwayFrame::~slHomeAwayFrame()
{
    delete windowNode;
    windowNode = nullptr;
    // create overwrites the pointer, so an older frame must not clear it when it goes after a
    // newer one was made.
    if (gFrame == this)
        gFrame = nullptr;
}

slHomeAwayFrame* slHomeAwayFrame::create(sysActorGroup* owner)
{
    auto* f = new (std::nothrow) slHomeAwayFrame();
    if (f == nullptr)
        return nullptr;
    gFrame = f;
    if (owner != nullptr)
        sysActorGroupAdd(owner, f);
    return f;
}

slHomeAwayFrame* slHomeAwayFrame::current() { return gFrame; }

bool slHomeAwayFrame::canEnd()
{
    delete windowNode;
    windowNode = nullptr;
    // The pentagons and paraNode hang below the deleted window, so their pointers are dropped with
    // it.
    pentagons[0] = pentagons[1] = nullptr;
    paraNode = nullptr;
    if (gFrame == this)
        gFrame = nullptr;
    return true;
}

bool slHomeAwayFrame::buildWindow()
{
    if (windowNode != nullptr)
        return true;
    mnOpd* layout = mnDataFind("home_away");
    if (layout == nullptr)
        return false;
    mnTex::resolve(layout);
    windowNode = mnWindowCreate(layout, 0);
    if (windowNode == nullptr)
        return false;
    // The name, emblem and marker lookups start from the panel. Without one the window is deleted
    // again, so a later call starts afresh.
    if (panel() == nullptr) {
        std::fprintf(stderr, "home/away frame: layout \"home_away\" has no panel node\n");
        delete windowNode;
        windowNode = nullptr;
        return false;
    }
    // The name boxes stay empty until a page names a team: their layout
    // texts name none, which would read "No String".
    for (std::int32_t s = 0; s < 2; ++s)
        if (mnTextNode* name = nameBox(s))
            name->str.setString("");
    buildPentagons();
    return true;
}

// May be called repeatedly: "tmsl_teampara" can turn up later than the window's layout, and only
// missing pentagons are made. An existing paraNode is reused, so the panel gets no second one.
void slHomeAwayFrame::buildPentagons()
{
    if (windowNode == nullptr || (pentagons[0] != nullptr && pentagons[1] != nullptr))
        return;
    mnNode* p = panel();
    if (p == nullptr || p->childNodes.size() <= kSlHomeAwayParaElement) {
        std::fprintf(stderr, "home/away frame: layout \"home_away\" has no element %u\n",
                     unsigned(kSlHomeAwayParaElement));
        return;
    }
    mnOpd* para = mnDataFind("tmsl_teampara");
    if (para == nullptr)
        return;
    mnTex::resolve(para);
    if (paraNode == nullptr)
        paraNode = mnNodeCreate(p->childNodes[kSlHomeAwayParaElement], para, 0, 0xFFFF);
    if (paraNode == nullptr) {
        std::fprintf(stderr, "home/away frame: layout \"tmsl_teampara\" has no node 0\n");
        return;
    }
    for (int s = 0; s < 2; ++s)
        if (pentagons[s] == nullptr)
            pentagons[s] = slTeamPentagon::create(s, paraNode);
}

void slHomeAwayFrame::playTree(std::uint32_t anim)
{
    // 255 stands for no animation; it is the pose of mode 0.
    if (windowNode != nullptr && anim != 255)
        windowNode->setAnimeTree(anim, true);
}

void slHomeAwayFrame::show(bool v, std::int32_t m, bool alternate)
{
    // A frame already shown ignores the new mode too; use setMode or transition for that. Hiding
    // here is immediate, while positions 1 and 3 play a closing animation first.
    if ((v ? 1 : 0) == visibleFlag)
        return;
    if (!v) {
        visibleFlag = 0;
        if (windowNode != nullptr)
            windowNode->visible = 0;
        return;
    }
    // visibleFlag is still 0 here, so after a failed build the next show tries again.
    if (!buildWindow())
        return;
    windowNode->visible = 1;
    visibleFlag = 1;
    setMode(m);
    const std::int32_t position = alternate ? 2 : 0;
    playTree(kSlHomeAwayTransition[position]);
    pending = position;
    buildPentagons();
}

void slHomeAwayFrame::setMode(std::int32_t m)
{
    mode = std::uint8_t(m);
    if (m >= 0 && m < 4)
        playTree(kSlHomeAwayPose[m]);
}

void slHomeAwayFrame::transition(std::int32_t position)
{
    if (position < 0 || position > 7)
        return;
    // Positions 4 to 7 take their final mode at the start. Position 5 from mode 1 sets mode 3
    // (pose 11), plays animation 6, and update sets pose 11 again when that ends.
    if (position >= 4 && kSlHomeAwayModeAfter[position] != mode)
        setMode(kSlHomeAwayModeAfter[position]);
    playTree(kSlHomeAwayTransition[position]);
    pending = position;
}

void slHomeAwayFrame::update()
{
    if (pending < 0 || pending > 7)
        return;
    // Still playing, so wait. Without a window the transition counts as ended.
    if (windowNode != nullptr && windowNode->isAnimeTree(kSlHomeAwayTransition[pending]))
        return;
    switch (pending) {
    case 0:
    case 2:
        playTree(kSlHomeAwayIdle);
        break;
    case 1:
    case 3:
        // The window is hidden only now, so that the closing animation could be seen.
        if (visibleFlag != 0) {
            visibleFlag = 0;
            if (windowNode != nullptr)
                windowNode->visible = 0;
        }
        break;
    default:
        setMode(kSlHomeAwayModeAfter[pending]);
        break;
    }
    // Cleared so that the end of a transition is handled once.
    pending = -1;
}

mnNode* slHomeAwayFrame::panel() const
{
    return windowNode != nullptr && !windowNode->childNodes.empty() ? windowNode->childNodes[0] : nullptr;
}

mnTextNode* slHomeAwayFrame::nameBox(std::int32_t side) const
{
    return side < 0 ? nullptr : mnNodeTextOf(panel(), std::size_t(side));
}

// Null when the panel or the logo is missing, or when the widget is of another type.
mnLogo* slHomeAwayFrame::emblemBox(std::int32_t side) const
{
    mnNode* p = panel();
    if (p == nullptr || side < 0 || std::size_t(side) >= p->widgets[9].size())
        return nullptr;
    return dynamic_cast<mnLogo*>(p->widgets[9][std::size_t(side)]);
}

// Can be null for a valid side until buildPentagons has succeeded.
slTeamPentagon* slHomeAwayFrame::pentagon(std::int32_t side) const
{
    return side == 0 || side == 1 ? pentagons[side] : nullptr;
}

void slHomeAwayFrame::sideWidgets(std::int32_t side, mnLogo** emblem, mnTextNode** name) const
{
    if (emblem != nullptr)
        *emblem = emblemBox(side);
    if (name != nullptr)
        *name = nameBox(side);
}

// The bound is the panel's child count, not two: 4 would answer the pentagons' place, so pass 0 or
// 1.
mnNode* slHomeAwayFrame::marker(std::int32_t side) const
{
    mnNode* p = panel();
    if (p == nullptr || side < 0 || std::size_t(side) >= p->childNodes.size())
        return nullptr;
    return p->childNodes[std::size_t(side)];
}
