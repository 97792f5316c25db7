/*
 * Lets one or two people pick each team's kit and writes the choice into the match set-up on each
 * frame of the open page. Button events only change a widget's entry, result and flags; the page's
 * frame step then picks these up, derives the two kit bytes and redraws arrows, texts and
 * swatches. The tree and widgets are made late, once the layouts are found, so they can be null
 * before that. Leaving follows from the widgets' results: one cancel is enough, while closing
 * needs a decision from each widget. The installer at the end hooks the page into the flow.
 */
#include "prg/select/slUniformSelect.h"

#include <cstdio>
#include <new>

#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanUniform.h"
#include "prg/mn/mnExhibitionFlow.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnNodeText.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnModelDisp.h"
#include "prg/select/slBgExhibition.h"
#include "prg/select/slTeamModel.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/utility/sysRandom.h"

// The team data refreshed from the match set-up's kit bytes comes with the
// team data services (slUniformUnbuilt.cpp says what stands for it).
void slUniformTeamRefresh();

const std::int32_t kSlUniformPose[kSlUniformPoseCount][2] = {
    {592, 1}, {593, 3},  {614, 15}, {484, 21}, {29, 1},  {30, 7},   {30, 15}, {677, 5}, {615, 10},
    {681, 11}, {405, 5}, {11, 7},   {206, 7},  {516, 6}, {934, 6},  {394, 5}, {912, 10}};

namespace {

constexpr std::int32_t kCurrentDevicePort = 16;
constexpr std::int32_t kSoundAction = 11;
// Root animations: 5 one person, 6 two people, 7 built (all held); 8 the
// pose animation of the first child's innermost node.
constexpr std::uint32_t kAnimOnePerson = 5, kAnimTwoPeople = 6, kAnimBuilt = 7, kAnimPose = 8;
// Arrow animations: 5 shown, 6 hidden.
constexpr std::uint32_t kArrowShow = 5, kArrowHide = 6;
// The widgets' result animations by entry: decided and choosing again.
constexpr std::uint32_t kResultDecided[4] = {9, 9, 9, 9};
constexpr std::uint32_t kResultChoosing[4] = {10, 10, 10, 10};
// A widget node's children: left arrow, right arrow, cursor.
constexpr std::size_t kLeftArrow = 0, kRightArrow = 1, kCursorNode = 2;
// Nodes of "uniform_select": swatches of side s, colour c at 5 + 2s + c.
constexpr std::uint32_t kSwatchNode = 5;
constexpr std::uint32_t kMdlTexSlot[2] = {2, 3};
// The motion of a pose plays on each of a figure's parts.
constexpr std::int32_t kFigureParts = 8;

slUniformSelect* gPage = nullptr;

// Accepts null, so callers can pass a looked-up node without checking it first.
void playHeld(mnNode* n, std::uint32_t anim)
{
    if (n != nullptr)
        n->setAnimeTree(anim, true);
}

// Gives null for a null parent or an index past the children, which lets lookups be nested, as for
// the arrows of a list.
mnNode* childNode(mnNode* n, std::size_t i)
{
    return n != nullptr && i < n->childNodes.size() ? n->childNodes[i] : nullptr;
}

// Compares controller pointers, because the main controller is found by class and not by port
// number. A missing main controller matches no port, not even an empty one.
bool isMainPort(std::int32_t port)
{
    if (port < 0 || port > 3)
        return false;
    sysPadController* main = sysPadManagerFindPad(0, kSysPadClassMain);
    return main != nullptr && main == sysPadManagerGetPad(port);
}

// Bit 0 is enough to read the kit, since slUniformApply sets or clears bits 0 to 5 together. A
// missing record counts as the first kit.
std::uint8_t teamKit(std::int32_t side)
{
    const datmanSideRecord* r = datmanSideRecordOf(side);
    return r != nullptr ? std::uint8_t(r->kitChoice & 1) : 0;
}

std::string kitName(std::uint8_t k)
{
    const char* s = mnStrGet(kSlUniformKitText[k & 1]);
    return s != nullptr ? s : "No String";
}

}  // namespace

// Gives a port from 0 to 3, or 255 for none. build() takes two values other than 255 as two
// people.
std::int32_t slUniformLead(std::int32_t side)
{
    if (side < 0 || side > 1)
        return 255;
    const std::uint8_t* b = slOptionLive(kSlRecControllingPorts + side);
    if (b == nullptr || *b > 3)
        return 255;
    return *b;
}

// Bits 6 and 7 of the record's byte survive: 0x40 becomes 0x7F for the second kit and goes back to
// 0x40 for the first. The refresh waits until both sides are written because it compares the two
// kits for a clash.
void slUniformApply(const std::uint8_t k[2])
{
    for (int side = 0; side < 2; ++side)
        if (datmanSideRecord* r = datmanSideRecordOf(side))
            r->kitChoice = std::uint8_t(k[side] != 0 ? (r->kitChoice | 0x3F) : (r->kitChoice & ~0x3F));
    slUniformTeamRefresh();
}

// ---- widget -----------------------------------------------------------------------------------

slUniformChoice::slUniformChoice(slUniformSelect* p, std::uint8_t s, std::uint8_t k, std::uint8_t c)
    : page(p), side(s), kind(k), mayCancel(c)
{
}

// The list does not wrap, so a step past either end is dropped without a sound, and a decided list
// stays put until its decision is taken back. The kit itself is not touched here: the changed flag
// makes the page's frame() copy the entry.
void slUniformChoice::listChange(std::int32_t e)
{
    if (e < 0 || e >= count() || choiceState == 2)
        return;
    entry = std::uint8_t(e);
    changed = 1;
    // The list's move sound for the widget's port.
    mnSoundRequestSlot(mnPadPortIndex(port), kSoundAction);
}

void slUniformChoice::onLeft() { listChange(std::int32_t(entry) - 1); }
void slUniformChoice::onRight() { listChange(std::int32_t(entry) + 1); }

// The first press marks the choice as decided, and only a further press reaches the base. With two
// people the page stays open after one decision, until the other side has decided too.
void slUniformChoice::onDecide()
{
    if (choiceState == 2) {
        mnControl::onDecide();
        return;
    }
    result = kClose;
    choiceState = 2;
    redraw = 1;
}

// The first cancel after a decision only takes that decision back, and any widget may do that.
// Leaving needs a cancel while still choosing.
void slUniformChoice::onCancel()
{
    if (choiceState == 2) {
        choiceState = 0;
        result = kStay;
        redraw = 1;
        return;
    }
    // Only the widget that may cancel leaves the page.
    if (mayCancel != 0)
        result = kHide;
}

// ---- page -------------------------------------------------------------------------------------

slUniformSelect* slUniformSelectCreate(std::int32_t mode, slTeamModel* first, slTeamModel* second)
{
    auto* p = new (std::nothrow) slUniformSelect(mode, first, second);
    gPage = p;
    return p;
}

slUniformSelect::slUniformSelect(std::int32_t m, slTeamModel* first, slTeamModel* second) : mode(m)
{
    views[0] = first;
    views[1] = second;
    // Asking this early lets the packages load before the page opens; isReadyToOpen() holds the
    // page back while a layout is missing and files are still being read.
    std::size_t r = 0;
    for (sysFileId id : kSlUniformPackTextures)
        if (mnLoader* l = mnPackLoader())
            requested[r++] = l->request(id) ? 1 : 0;
    for (sysFileId id : kSlUniformPackLayouts)
        if (mnLoader* l = mnLayoutLoader())
            requested[r++] = l->request(id) ? 1 : 0;
}

slUniformSelect::~slUniformSelect()
{
    if (gPage == this)
        gPage = nullptr;
    // Clears the base's pointer before the tree goes, so that the base is not left with a deleted
    // node. The swatches and the widgets' nodes point into this same tree and are not deleted on
    // their own.
    if (root == pageRoot)
        root = nullptr;
    delete pageRoot;
    pageRoot = nullptr;
    for (mnNode*& n : mdlNodes) {
        delete n;
        n = nullptr;
    }
    std::size_t r = 0;
    for (sysFileId id : kSlUniformPackTextures)
        if (requested[r++] != 0)
            if (mnLoader* l = mnPackLoader())
                l->giveBack(id);
    for (sysFileId id : kSlUniformPackLayouts)
        if (requested[r++] != 0)
            if (mnLoader* l = mnLayoutLoader())
                l->giveBack(id);
}

// Checks the layouts before making anything from them. A refusal prints the layout and node, sets
// the refused flag that stops further tries, and leaves the page without widgets; isReadyToOpen()
// then adds one for cancelling.
bool slUniformSelect::build()
{
    mnOpd* layout = mnDataFind("uniform_select");
    mnOpd* mdlTex = mnDataFind("uniform_mdltex");
    const auto refuse = [&](const char* name, std::uint32_t node) {
        std::fprintf(stderr, "uniform page: layout \"%s\" has no node %u\n", name, unsigned(node));
        refused = 1;
        return false;
    };
    if (layout == nullptr)
        return refuse("uniform_select", 0);
    if (mdlTex == nullptr)
        return refuse("uniform_mdltex", 0);
    // Node 8 is the highest one used: the second colour of the second side is 5 + 2 * 1 + 1.
    for (std::uint32_t n = 0; n < 9; ++n)
        if (layout->node(n) == nullptr)
            return refuse("uniform_select", n);
    for (std::uint32_t j = 0; j < 2; ++j)
        if (mdlTex->node(j) == nullptr)
            return refuse("uniform_mdltex", j);
    mnTex::resolve(layout);
    mnTex::resolve(mdlTex);
    pageRoot = mnNodeCreate(nullptr, layout, 0, 0xFFFF);
    if (pageRoot == nullptr || pageRoot->childNodes.size() < 3)
        return refuse("uniform_select", 3);
    kit[0] = kit[1] = 0;
    lead[0] = slUniformLead(0);
    lead[1] = slUniformLead(1);
    twoPeople = lead[0] != 255 && lead[1] != 255 ? 1 : 0;
    if (twoPeople != 0) {
        playHeld(pageRoot, kAnimTwoPeople);
        // Exactly one of the two widgets may cancel. If the main controller leads the first side,
        // it is widget 0; otherwise it is widget 1, even when the main controller leads neither
        // side.
        const bool firstCancels = isMainPort(lead[0]);
        for (std::uint8_t s = 0; s < 2; ++s) {
            // The kind is side + 1, as kind 0 means the combined list; frame() takes the 1 off
            // again to find the kit byte.
            widgets[s] = new (std::nothrow) slUniformChoice(this, s, std::uint8_t(s + 1),
                                                            (s == 0) == firstCancels ? 1 : 0);
            if (widgets[s] != nullptr) {
                widgets[s]->node = childNode(pageRoot, 1 + s);
                widgets[s]->setChoiceGroup(nullptr, lead[s]);
            }
        }
    } else {
        playHeld(pageRoot, kAnimOnePerson);
        // The single widget sits in slot 0 and slot 1 stays null, which is why the loops over the
        // widgets test for null.
        widgets[0] = new (std::nothrow) slUniformChoice(this, 0, 0, 1);
        if (widgets[0] != nullptr) {
            widgets[0]->node = childNode(pageRoot, 0);
            widgets[0]->setChoiceGroup(nullptr, kCurrentDevicePort);
        }
    }
    // The lists nobody uses fade out with their pose, but their arrows and
    // cursor are nodes of their own that the pose leaves up: those are
    // hidden.
    for (std::size_t l = 0; l < 3; ++l)
        if ((l == 0) == (twoPeople != 0))
            for (std::size_t c : {kLeftArrow, kRightArrow, kCursorNode})
                if (mnNode* n = childNode(childNode(pageRoot, l), c))
                    n->visible = 0;
    for (slUniformChoice* w : widgets) {
        if (w == nullptr)
            continue;
        controls.push_back({w, 1});
        w->entry = 0;
        if (mnNode* c = childNode(w->node, kCursorNode))
            c->visible = 0;
    }
    // The current kits of both teams.
    for (int s = 0; s < 2; ++s)
        savedKit[s] = kit[s] = teamKit(s);
    // The lists start on the kits the teams already wear. For one person, kits 1 and 0 match row 2
    // of the combinations, so the list opens on entry 2.
    if (twoPeople != 0) {
        for (int s = 0; s < 2; ++s)
            if (widgets[s] != nullptr)
                widgets[s]->entry = kit[s];
    } else if (widgets[0] != nullptr) {
        std::uint8_t e = 4;
        for (std::uint8_t i = 0; i < 4; ++i)
            if (kSlUniformCombo[i][0] == kit[0] && kSlUniformCombo[i][1] == kit[1])
                e = i;
        // No combination matches: the list starts past its end, showing
        // the teams' kits until the person moves.
        widgets[0]->entry = e;
    }
    playHeld(pageRoot, kAnimBuilt);
    for (int s = 0; s < 2; ++s) {
        slTeamModel* v = views[s];
        if (v == nullptr)
            continue;
        // The model is given a new team only when it shows another one, which spares an update
        // when the right team is already there.
        const std::int32_t team = datmanSideGivenTeamId(s);
        if (v->team != team) {
            slTeamModelSetTeam(v, team);
            slTeamModelUpdate(v);
        }
        slModelViewBindTexture(v, layout, kMdlTexSlot[s]);
    }
    openKind = closeKind = reopenKind = hideKind = 4;
    root = pageRoot;
    for (std::uint32_t j = 0; j < 2; ++j) {
        mdlNodes[j] = mnNodeCreate(nullptr, mdlTex, j, 0xFFFF);
        playHeld(mdlNodes[j], 0);
        // Node j shows the live picture of view j through this override. The layout is found by
        // name and not owned by the page, so canEndStep() has to take the override out again.
        if (views[j] != nullptr && views[j]->disp != nullptr)
            mdlTex->setTextureOverride(j, views[j]->disp->sceneTexture);
    }
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 2; ++c)
            swatches[s][c] = pageRoot->findByIndex(kSwatchNode + 2 * std::uint32_t(s) + std::uint32_t(c));
    built = 1;
    return true;
}

// Waits only while a layout is missing and the file threads are busy. Once they are idle the
// layout will not come, so build() runs and refuses instead of holding the page forever. Either
// outcome sets a flag, so build() runs once.
bool slUniformSelect::isReadyToOpen()
{
    if (built != 0 || refused != 0)
        return true;
    if ((mnDataFind("uniform_select") == nullptr || mnDataFind("uniform_mdltex") == nullptr) &&
        !sysFileThreadsIdle())
        return false;
    // A layout that cannot be built leaves the page empty; its cancel
    // still leads back.
    build();
    if (refused != 0 && widgets[0] == nullptr) {
        widgets[0] = new (std::nothrow) slUniformChoice(this, 0, 0, 1);
        if (widgets[0] != nullptr) {
            widgets[0]->setChoiceGroup(nullptr, kCurrentDevicePort);
            controls.push_back({widgets[0], 1});
        }
    }
    return true;
}

// Compares with the text last set, so that a node's string is only replaced when a kit name
// changes. One person sees both names in one text, joined by a slash and cut at 255 characters.
void slUniformSelect::updateTexts()
{
    std::string want[2];
    if (twoPeople != 0) {
        want[0] = kitName(kit[0]);
        want[1] = kitName(kit[1]);
    } else {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s/%s", kitName(kit[0]).c_str(), kitName(kit[1]).c_str());
        want[0] = buf;
    }
    for (int i = 0; i < 2; ++i) {
        if (want[i] == texts[i])
            continue;
        texts[i] = want[i];
        if (widgets[i] != nullptr)
            if (mnTextNode* t = mnNodeTextOf(widgets[i]->node))
                t->str.setString(texts[i].c_str());
    }
}

// Runs from each frame but draws only once, and not before both views report loaded, so that both
// figures start their poses in the same frame.
void slUniformSelect::choosePoses()
{
    if (poseChosen != 0)
        return;
    for (slTeamModel* v : views)
        if (!slTeamModelLoaded(v))
            return;
    pose[0] = std::int32_t(sysRandomNext() % kSlUniformPoseCount);
    // Starting equal to the first pose forces at least one draw. After 40 draws without a
    // different one, the pose 8 places on is taken: 12 gives 20 % 17 = 3, which can never equal
    // the first.
    std::int32_t second = pose[0];
    for (int i = 0; i < 40 && second == pose[0]; ++i)
        second = std::int32_t(sysRandomNext() % kSlUniformPoseCount);
    if (second == pose[0])
        second = (pose[0] + 8) % kSlUniformPoseCount;
    pose[1] = second;
    poseChosen = 1;
    // Follows the first children down to a node without any, as the pose animation belongs to that
    // innermost node.
    mnNode* inner = childNode(pageRoot, 0);
    while (inner != nullptr && !inner->childNodes.empty())
        inner = inner->childNodes[0];
    playHeld(inner, kAnimPose);
    for (int s = 0; s < 2; ++s) {
        if (views[s] == nullptr || views[s]->disp == nullptr)
            continue;
        mnModelDisp* d = views[s]->disp;
        // The start is stored halved, so the table's {484, 21} plays motion 484 from 42. The slot
        // count also limits the loop, for a figure with fewer than eight parts.
        for (std::int32_t part = 0; part < kFigureParts && std::size_t(part) < d->slots.size(); ++part)
            d->startMotion(part, kSlUniformPose[pose[s]][0], 2 * kSlUniformPose[pose[s]][1]);
    }
}

// The kit bit picks one of the records lying one after another in the team's set; a team without a
// set uses the default one. The colours are unpacked to bytes and scaled to 0 to 1, so 51 becomes
// 0.2.
void slUniformSelect::updateSwatches()
{
    for (int s = 0; s < 2; ++s) {
        const std::uint8_t* set = datmanUniformSetOf(kDatmanSide0Id + s);
        if (set == nullptr)
            set = datmanUniformDefaultSet();
        const std::uint8_t* rec = set + std::size_t(kit[s] & 1) * kDatmanUniformSize;
        const std::uint32_t words[2] = {datmanUniformColour(rec, 0),
                                        datmanUniformColour(rec, datmanUniformSecondColourIndex(rec))};
        for (int c = 0; c < 2; ++c) {
            std::uint8_t rgb[3];
            datmanColour555Rgb(words[c], rgb);
            for (int k = 0; k < 3; ++k)
                swatchColour[s][c][k] = float(rgb[k]) / 255.0f;
            if (swatches[s][c] != nullptr)
                swatches[s][c]->setColorScale(swatchColour[s][c][0], swatchColour[s][c][1], swatchColour[s][c][2]);
        }
    }
}

// The order matters: the widgets' changes settle the kit bytes first, and the texts, the team data
// and the swatches are then all worked out from them. The changed flag starts at 1, so the first
// frame also sets the arrows.
void slUniformSelect::frame()
{
    for (slUniformChoice* w : widgets) {
        if (w == nullptr)
            continue;
        if (w->changed != 0) {
            w->changed = 0;
            if (w->kind == 0) {
                if (w->entry < 4) {
                    kit[0] = kSlUniformCombo[w->entry][0];
                    kit[1] = kSlUniformCombo[w->entry][1];
                }
            } else {
                kit[w->kind - 1] = std::uint8_t(w->entry & 1);
            }
            // An arrow shows only if a step that way exists. On the last of four entries 3 + 1 < 4
            // fails and the right arrow hides; on entry 0 the left one does.
            playHeld(childNode(w->node, kRightArrow), w->entry + 1 < w->count() ? kArrowShow : kArrowHide);
            playHeld(childNode(w->node, kLeftArrow), w->entry > 0 ? kArrowShow : kArrowHide);
        }
        // The redraw flag catches what the comparison misses: a decision made and taken back
        // between two frames leaves the result equal to the last one. The comparison in turn
        // catches onResume(), which resets the result without setting the flag.
        if (w->redraw != 0 || w->result != w->lastResult) {
            w->redraw = 0;
            const std::size_t e = w->entry < 4 ? w->entry : 0;
            if (w->result == mnControl::kClose)
                playHeld(w->node, kResultDecided[e]);
            else if (w->result == mnControl::kStay)
                playHeld(w->node, kResultChoosing[e]);
            w->lastResult = w->result;
        }
    }
    updateTexts();
    apply();
    choosePoses();
    updateSwatches();
}

void slUniformSelect::apply() { slUniformApply(kit); }

void slUniformSelect::updateOpen()
{
    if (state == 3)
        frame();
}

// Ignores the code and goes by the widgets' results: 2 leaves, 1 closes, 0 stays. A lone widget
// counts for both sides.
std::int32_t slUniformSelect::resultFromCode(std::int32_t)
{
    const std::int32_t r0 = widgets[0] != nullptr ? widgets[0]->result : mnControl::kStay;
    const std::int32_t r1 = widgets[1] != nullptr ? widgets[1]->result : r0;
    // Tested before closing, so a cancel wins over the other side's decision. Both widgets then
    // get the same result.
    if (r0 == mnControl::kHide || r1 == mnControl::kHide) {
        for (slUniformChoice* w : widgets)
            if (w != nullptr)
                w->result = mnControl::kHide;
        slBgExhibitionFlash(false);
        return 2;
    }
    if (r0 == mnControl::kClose && r1 == mnControl::kClose) {
        if (mode == 1)
            slSelectBackdropPlay(slSelectBackdropGet(), 1, 1);
        else
            sendToParent(0x4000000);
        slBgExhibitionFlash(false);
        return 1;
    }
    return 0;
}

void slUniformSelect::onOpened()
{
    mnPage::onOpened();
    slSelectBackdropShow(slSelectBackdropGet());
    if (mode == 1)
        slSelectBackdropPlay(slSelectBackdropGet(), 2, 2);
    // resultFromCode() switches this off again on both ways out.
    slBgExhibitionFlash(true);
}

// Puts the widgets back to choosing but keeps their entries. The next frame sees the changed
// result and plays the choosing animation.
void slUniformSelect::onResume()
{
    for (slUniformChoice* w : widgets)
        if (w != nullptr) {
            w->choiceState = 0;
            w->result = mnControl::kStay;
        }
}

void slUniformSelect::onClosed()
{
    for (slTeamModel* v : views)
        slTeamModelShow(v, false);
    slUniformApply(kit);
    mnWindow::onClosed();
}

void slUniformSelect::onHidden()
{
    // frame() has already written each kit tried into the teams, so leaving in this mode has to
    // restore the kits read in build(): opened on 0 and 0 and moved to 1 and 0, it writes 0 and 0.
    // Other modes keep the last kits shown.
    if (mode == 1) {
        kit[0] = savedKit[0];
        kit[1] = savedKit[1];
        slUniformApply(kit);
    }
    mnWindow::onHidden();
}

bool slUniformSelect::canEndStep()
{
    // The page's node tree is deleted with the page, not by the page base.
    if (root == pageRoot)
        root = nullptr;
    // The overrides go before the nodes that show them. The layout is looked up anew, as it may be
    // gone by now.
    for (std::uint32_t j = 0; j < 2; ++j)
        if (mnOpd* l = mnDataFind("uniform_mdltex"))
            l->setTextureOverride(j, nullptr);
    // Nulling each pointer keeps the destructor's own loop, or a second call, from deleting a node
    // twice.
    for (mnNode*& n : mdlNodes) {
        delete n;
        n = nullptr;
    }
    return true;
}

// ---- the flow's entries -----------------------------------------------------------------------

namespace {

mnWindow* uniformPage(std::int32_t option, std::int32_t value0, std::int32_t value1)
{
    // The flow's two values name no views of their own (both 0): the page
    // shows the backdrop's team models.
    slTeamModel* first = nullptr;
    // Both views stay null when there is no backdrop or when either value is not 0; build() skips
    // null views.
    slTeamModel* second = nullptr;
    if (value0 == 0 && value1 == 0)
        if (slSelectBackdrop* b = slSelectBackdropGet()) {
            first = b->models[0];
            second = b->models[1];
        }
    return slUniformSelectCreate(option, first, second);
}

// The uniform page takes set A (0x350/0x354), which holds its layouts; set
// B (0x3FC/0x3FD) holds the stadium page's.
bool uniformSetB() { return false; }

void destroySelectionBackground() { slSelectBackdropDestroy(); }

}  // namespace

// Only stores function pointers, so no page is made until the flow calls uniformPage, and
// installing twice changes nothing.
void slUniformInstall(mnSceneScreens& s)
{
    s.uniformPage = &uniformPage;
    s.uniformSetB = &uniformSetB;
    s.destroySelectionBackground = &destroySelectionBackground;
}
