/*
 * Runs the top menu page: a 2D layout, drawn into an off-screen target when the 3D object is
 * usable, and a selector that moves between the match entry and the quit entry. The selector
 * raises a result, resultFromCode turns it into a decision over several passes, and a close leads
 * to onClosed, which puts the exhibition flow under the page. takeDown drops the picture and
 * isReadyToResume rebuilds it. Package requests are tracked apart: requested marks the page's own,
 * modelHolds those that came with the object, and each must be given back once.
 */
#include "prg/select/slTopMenu.h"

#include <cstdio>
#include <new>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnDispObj.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnExhibitionFlow.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPadOwner.h"
#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/transManager.h"
#include "prg/observe/observe.h"
#include "prg/select/slTitle.h"
#include "prg/select/slTransitions.h"

slTopMenu* slTopMenuCurrent = nullptr;

// Indexed by the selector's item, so an item has to stay within 0 to 9; the lookups have no range
// check.
const std::int32_t kSlTopHelp[10] = {0x00C8000D, 0x00C80011, 0x00C8002E, 0x00C80027, 0x00C80031,
                                     0x00C80013, 0x00C80006, 0x00C800C2, 0x00C80096, 0x00C800BC};

namespace {

constexpr std::int32_t kStatusTopMenu = 4;
constexpr std::int32_t kQuitItem = 9;
// The camera positions: the two values written into the 3D object's first
// two parameter slots.
constexpr float kCamera[5][2] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
// The pad owner word the music bar reads while the top menu owns the pad.
constexpr std::int32_t kTopMenuPadWord = 5;

void footerAnim(std::uint32_t anim)
{
    if (mnFooter* f = mnFooterPeek())
        if (f->root != nullptr)
            f->root->setAnimeTree(anim, true);
}

void hideHelpAndFooter()
{
    mnEasyHelpHide();
    footerAnim(8);
}

}  // namespace

// ---- selector -----------------------------------------------------------------------------

slTopSelector::slTopSelector(slTopMenu* p) : page(p) {}

// Sets the entry without help or sound and leaves page->selected alone; a caller that needs both
// in step sets that itself, as slTopMenu::select does.
void slTopSelector::setItem(std::int32_t newItem)
{
    item = newItem;
    page->playRoot(slTopItemAnim(item, 4));
}

void slTopSelector::move(bool positive)
{
    // The leaving animation belongs to the old item and has to start before item changes. A
    // positive move from 0 plays kind 3 of entry 0, then kind 2 of entry 9; a negative one plays 1
    // and 0 and reaches the same entry.
    page->playRoot(slTopItemAnim(item, positive ? 3 : 1));
    // Only the match entry and the quit entry can be reached.
    item = item != 0 ? 0 : kQuitItem;
    page->playRoot(slTopItemAnim(item, positive ? 2 : 0));
    page->selected = item;
    slTopShowHelp(kSlTopHelp[item]);
    mnSoundRequestSlot(mnPadPortIndex(port), kSlTopMoveSlot);
}

// Only raises kClose; the page's resultFromCode does the work on later passes. The quit entry
// plays no animation, and its question can still return to the menu.
void slTopSelector::onDecide()
{
    result = kClose;
    if (item != kQuitItem)
        page->playRoot(slTopItemAnim(item, 5));
    hideHelpAndFooter();
}

// ---- page -------------------------------------------------------------------------------

slTopMenu::slTopMenu(std::int32_t m) : mode(m)
{
    if (mode == 1 || mode == 2)
        cameraFlag = 1;
    if (mnLoader* l = mnPackLoader())
        requested[0] = l->request(kSlTopTextures) ? 1 : 0;
    if (mnLoader* l = mnLayoutLoader())
        requested[1] = l->request(kSlTopLayouts) ? 1 : 0;
    slTopModelAttach(slTopModel, this);
    if (model != nullptr && slTopModelReady(model)) {
        // The ready object holds the two packages already.
        if (requested[0] != 0)
            if (mnLoader* l = mnPackLoader())
                l->giveBack(kSlTopTextures);
        if (requested[1] != 0)
            if (mnLoader* l = mnLayoutLoader())
                l->giveBack(kSlTopLayouts);
        requested[0] = requested[1] = 0;
    }
}

slTopMenu::~slTopMenu()
{
    // Tested because a newer page may already be in the global, and that one must stay.
    if (slTopMenuCurrent == this)
        slTopMenuCurrent = nullptr;
    // The 3D object is the page's child and goes with it: the global must
    // not point at it afterwards.
    if (model != nullptr && slTopModel == model)
        slTopModel = nullptr;
    dropModelRequests();
    model = nullptr;
    if (offscreen != nullptr)
        mnRenderTargetDelete(offscreen);
    offscreen = nullptr;
    if (root == pageRoot)
        root = nullptr;
    delete pageRoot;
    pageRoot = nullptr;
    if (requested[0] != 0)
        if (mnLoader* l = mnPackLoader())
            l->giveBack(kSlTopTextures);
    if (requested[1] != 0)
        if (mnLoader* l = mnLayoutLoader())
            l->giveBack(kSlTopLayouts);
}

slTopMenu* slTopMenuCreate(std::int32_t mode)
{
    slTopMenuCurrent = new (std::nothrow) slTopMenu(mode);
    return slTopMenuCurrent;
}

void slTopMenuNotifyOwner()
{
    if (slTopMenuCurrent != nullptr) {
        sysActorMessage m{7, 0, 1};
        sysActorSendToParent(&m, slTopMenuCurrent);
    }
}

void slTopMenuTakeDown()
{
    if (slTopMenuCurrent != nullptr)
        slTopMenuCurrent->takeDown();
}

void slTopModelAttach(dispObj* m, slTopMenu* page)
{
    if (page == nullptr)
        return;
    // An object that is ending goes with the page that ended: taking it
    // over would leave the new page holding what the task list deletes.
    if (page->model == nullptr && m != nullptr && (m->flags & (zqNode::kEnding | zqNode::kFinished)) == 0) {
        page->model = m;
        // Says whether the two package requests that came with the object are the page's to give
        // back. For the background actor they are not, and dropModelRequests then does nothing.
        page->modelHolds = m != mnTopBackgroundActor() ? 1 : 0;
    }
    if (page->model == nullptr) {
        page->model = slTopModelCreate();
        slTopModel = page->model;
        page->modelHolds = page->model != nullptr ? 1 : 0;
    }
    if (page->model != nullptr)
        sysActor::attachTo(page, page->model);
}

void slTopShowHelp(std::int32_t textId)
{
    if (textId == -1) {
        hideHelpAndFooter();
        return;
    }
    const char* text = mnStrGet(std::uint32_t(textId));
    mnEasyHelpShow(text != nullptr ? text : "");
}

// True for an object that is still loading as well, so code that needs the finished model waits
// for slTopModelReady first, as buildItems does.
bool slTopMenu::modelUsable() const { return model != nullptr && !dispObjFailed(model); }

void slTopMenu::playRoot(std::uint32_t anim)
{
    if (pageRoot != nullptr && pageRoot->getAnimeFlag(anim))
        pageRoot->setAnimeTree(anim, true);
}

// Positions are clamped to rows 0 to 4: -1 writes 0 and 1, 3 writes 3 and 0, and 7 uses row 4 and
// writes 4 and 0. Without play the camera jumps; with it the object is told to play the move.
void slTopMenu::setCamera(std::int32_t position, bool play)
{
    if (position < 0)
        position = 0;
    const std::int32_t row = position < 4 ? position : 4;
    if (model != nullptr) {
        if (!play)
            dispObjCameraJump(model);
        dispObjSetParam(model, 0, kCamera[row][0]);
        dispObjSetParam(model, 1, kCamera[row][1]);
    }
    // Remembers that the camera has left the menu, so that isReadyToResume plays it back to
    // position 1.
    if (position >= 4)
        cameraFlag = 1;
    if (play && model != nullptr) {
        sysActorMessage m{0x7000001, 0, 1};
        model->onMessage(m.code, &m);
        dispObjSetPlay(model, 1);
    }
}

// Returns false until the object and the layout are there, and can then be called again. The node,
// selector and target are made only if missing, so a retry or a rebuild after takeDown does not
// make them twice or register the selector again.
bool slTopMenu::buildItems(std::int32_t position)
{
    if (!slTopModelReady(model))
        return false;
    mnOpd* layout = mnDataFind("top_2d");
    if (layout == nullptr)
        return false;
    setCamera(position, false);
    if (pageRoot == nullptr) {
        mnTex::resolve(layout);
        pageRoot = mnNodeCreate(nullptr, layout, kSlTopRootNode, 0xFFFF);
        if (pageRoot == nullptr) {
            std::fprintf(stderr, "top menu: layout \"top_2d\" has no node %u\n", unsigned(kSlTopRootNode));
            return false;
        }
    }
    if (selector == nullptr) {
        selector = new (std::nothrow) slTopSelector(this);
        if (selector == nullptr)
            return false;
        selector->setChoiceGroup(nullptr, 16);
        controls.push_back({selector, 1});
    }
    openKind = 4;
    closeKind = 2;
    reopenKind = 2;
    hideKind = 4;
    root = pageRoot;
    selector->setItem(selected);
    // Without a usable object this block is skipped, and the layout keeps the layer it was made
    // with.
    if (modelUsable()) {
        // The 2D layout goes onto the 3D object's surface.
        if (offscreen == nullptr)
            offscreen = mnRenderTargetCreateOwn();
        const std::int32_t list = offscreen != nullptr && offscreen->layer != nullptr ? offscreen->layer->listIndex : 8;
        pageRoot->setScreenAndLayer(list);
        if (offscreen != nullptr)
            if (dsScene* s = dsSceneFind(offscreen->sceneId))
                dispObjReplaceTexture(model, "top3d_tex04.tex", s->findLayer(256));
        dispObjShow(model, true);
    }
    modelLost = 0;
    return true;
}

void slTopMenu::select(std::int32_t item)
{
    // Clears the kinds that buildItems has just set, so it must run after it. A caller that wants
    // an opening transition sets openKind again, as mode 1 does.
    openKind = closeKind = reopenKind = hideKind = 0;
    root = pageRoot;
    selected = item;
    if (selector != nullptr) {
        selector->setItem(item);
        selector->result = mnControl::kStay;
    }
    decided = 0;
}

bool slTopMenu::isReadyToOpen()
{
    if (!buildItems(cameraFlag ? 3 : 0))
        return false;
    if (mnPadOwnerPort() != 0)
        mnPadSetOwner(0, kTopMenuPadWord);
    if (mode == 1) {
        select(8);
        word2 = 832;
        // Entered again after the menus were rebuilt: the screen is still
        // covered by the fade that hid the rebuild, and selecting the item
        // cleared the kinds that would take it away. The menu opens as it
        // does from the title, so the fade goes out over it.
        openKind = 4;
    } else if (mode == 2) {
        hideHelpAndFooter();
        select(4);
        word2 = 1;
    }
    return true;
}

bool slTopMenu::isReadyToResume()
{
    acknowledged = 0;
    decided = 0;
    // Set by takeDown. The object is asked for again first, because buildItems needs it to be
    // ready before it can put the layout on its surface.
    if (modelLost != 0) {
        if (model == nullptr) {
            slTopModelAttach(nullptr, this);
            if (model == nullptr)
                modelLost = 0;  // no object can be made: go on without one
        }
        if (!buildItems(1))
            return false;
        if (selector != nullptr)
            selector->setItem(selected);
        return true;
    }
    if (!slTopModelReady(model))
        return false;
    if (modelUsable())
        dispObjShow(model, true);
    // With the camera away, it is sent back and the help waits for message 7 in acceptMessage.
    // Otherwise no move will answer, and onResume shows the help.
    if (cameraFlag != 0)
        setCamera(1, true);
    else
        resumeHelp = 1;
    return true;
}

// Returns 1 to close, 2 to hide and 0 to go on. A match decision takes several calls: the packages
// are handed over, the decide animation plays out, the camera is sent to position 4 and decided is
// set. 1 comes only after acknowledged is set as well.
std::int32_t slTopMenu::resultFromCode(std::int32_t code)
{
    // A confirmed quit does not close the page: this keeps returning 0 and raises quitRequest once
    // no transition is busy.
    if (quitConfirmed != 0) {
        if (!slTransBusy())
            if (observeRecord* o = observeGet())
                o->quitRequest = 1;
        return 0;
    }
    if (quitOpen != 0)
        return 0;
    if (selector != nullptr)
        selected = selector->item;
    if (code == mnControl::kClose) {
        // kClose is seen on several passes, so firstDecide limits the handover to one per
        // decision; onClosed clears it.
        if (firstDecide == 0 && selected == 0) {
            firstDecide = 1;
            // The packages in use stay loaded for the next screens.
            mnPackageSetReset();
            const std::uint32_t textures[] = {kSlTopTextures};
            const std::uint32_t layouts[] = {kSlTopLayouts};
            mnPackageSetAddTextures(1, textures);
            mnPackageSetAddLayouts(1, layouts);
            mnPackageSet set;
            mnPackageSetCurrent(&set);
            mnResHandOver(&set, this);
            ++handOvers;
        }
        // Has to come before the test of decided: with both set, that test would return 0 for
        // good.
        if (acknowledged != 0)
            return 1;
        if (decided != 0)
            return 0;
        if (pageRoot != nullptr && pageRoot->isPlayingTree())
            return 0;
        // While the question is open the controls are off and quitOpen blocks further decisions.
        // If the dialog cannot be made, quitOpen stays 0 and the next pass with kClose tries
        // again.
        if (selected == kQuitItem) {
            quitDialog = mnMsgDialogCreate(kSlTopQuitQuestion, 16);
            if (quitDialog != nullptr) {
                sysActorGroupAdd(this, quitDialog);
                quitOpen = 1;
                for (mnControlEntry& c : controls)
                    c.enabled = 0;
            }
            return 0;
        }
        setCamera(4, true);
        decided = 1;
        // Without the 3D object no zoom answers: the decision stands at once.
        if (!modelUsable())
            acknowledged = 1;
        return 0;
    }
    if (code == mnControl::kHide)
        return 2;
    return 0;
}

bool slTopMenu::acceptMessage(std::int32_t code, std::uintptr_t)
{
    // 7 confirms the quit; 8 refuses it and brings the selector and the help back. Both leave
    // quitOpen set: any other code is taken as the end of the dialog, which frees the controls
    // and, after a confirmation, starts the cover.
    if (quitOpen != 0) {
        switch (code) {
        case 7:
            quitConfirmed = 1;
            return false;
        case 8:
            if (selector != nullptr)
                selector->result = mnControl::kStay;
            slTopShowHelp(kSlTopHelp[selected]);
            return false;
        default:
            quitOpen = 0;
            quitDialog = nullptr;
            for (mnControlEntry& c : controls)
                c.enabled = 1;
            if (quitConfirmed != 0)
                slCover(2, 0.4f);
            return true;
        }
    }
    switch (code) {
    case 2:
        if (state == 8)
            resume();
        return true;
    case 0x4000011:
        takeDown();
        return false;
    case 7:
        // With a decision pending, message 7 answers the zoom and lets resultFromCode return 1.
        // Without one it brings up the help, which isReadyToResume left out when it sent the
        // camera back.
        if (decided != 0) {
            acknowledged = 1;
        } else {
            slTopShowHelp(kSlTopHelp[selected]);
        }
        return false;
    case 0x7000001:
        return true;
    default:
        return false;
    }
}

void slTopMenu::showPage()
{
    mnMainEnterStatus(kStatusTopMenu);
    if (mnPadOwnerPort() != 0)
        mnPadSetOwner(0, kTopMenuPadWord);
    // Left at kClose, the old result would decide again once the page is shown.
    if (selector != nullptr)
        selector->result = mnControl::kStay;
    zqNode::flags &= ~(kUpdateHold | kDrawHold);
    if (pageRoot != nullptr) {
        pageRoot->visible = 1;
        playRoot(kSlTopShownAnim);
    }
    if (mnFooter* f = mnFooterGet()) {
        if (f->root != nullptr)
            f->root->visible = 1;
        mnFooterClearAll(f);
    }
}

void slTopMenu::onOpened()
{
    mnPage::onOpened();
    showPage();
    slTopShowHelp(kSlTopHelp[selected]);
}

void slTopMenu::onResume()
{
    if (resumeHelp != 0)
        slTopShowHelp(kSlTopHelp[selected]);
    resumeHelp = 0;
}

void slTopMenu::onClosed()
{
    // The page stays behind the exhibition flow: it is not suspended and
    // does not report to the boot scene.
    mnExhibitionFlow* f = mnExhibitionFlowCreate();
    if (f != nullptr)
        sysActorGroupAdd(this, f);
    flow = f;
    openKind = 3;
    closeKind = 2;
    reopenKind = 2;
    hideKind = 3;
    selected = 0;
    word2 = 0;
    if (selector != nullptr)
        selector->item = 0;
    mnMainEnterStatus(kMnStatusExhibition);
    if (model != nullptr) {
        dispObjSetPlay(model, 0);
        // The next screens draw over a clear scene.
        dispObjShow(model, false);
    }
    // Only the page's own requests are given back here. Those of the object stay, as it is merely
    // hidden and isReadyToResume can show it again.
    if (requested[0] != 0)
        if (mnLoader* l = mnPackLoader())
            l->giveBack(kSlTopTextures);
    if (requested[1] != 0)
        if (mnLoader* l = mnLayoutLoader())
            l->giveBack(kSlTopLayouts);
    requested[0] = requested[1] = 0;
    firstDecide = 0;
    if (pageRoot != nullptr)
        pageRoot->visible = 0;
}

// Clearing modelHolds lets takeDown, canEndStep and the destructor all call this while the
// requests are given back once.
void slTopMenu::dropModelRequests()
{
    if (modelHolds == 0)
        return;
    modelHolds = 0;
    slTopModelGiveBack();
}

// Drops the object, the node and the target, but keeps the selector, its control entry and the
// page's own requests. modelLost makes the next resume rebuild what is gone.
void slTopMenu::takeDown()
{
    modelLost = 1;
    if (model != nullptr) {
        if (model->owner != nullptr)
            sysActor::detach(model->owner, model);
        dispObj* m = model;
        dropModelRequests();
        model = nullptr;
        if (slTopModel == m)
            slTopModel = nullptr;
        m->kill();
    }
    if (selector != nullptr)
        selector->page = this;
    root = nullptr;
    delete pageRoot;
    pageRoot = nullptr;
    if (offscreen != nullptr)
        mnRenderTargetDelete(offscreen);
    offscreen = nullptr;
    openKind = closeKind = reopenKind = hideKind = 3;
}

// Unlike in takeDown, model stays set and is not killed here. The node and the target are cleared,
// so the destructor finds nothing more to delete.
bool slTopMenu::canEndStep()
{
    hideHelpAndFooter();
    dispObjShow(model, false);
    // The 3D object ends with the page (it is the page's child) and may
    // take frames to go; the next top menu makes its own. Its requests go
    // with it.
    if (model != nullptr && slTopModel == model)
        slTopModel = nullptr;
    dropModelRequests();
    if (root == pageRoot)
        root = nullptr;
    delete pageRoot;
    pageRoot = nullptr;
    if (offscreen != nullptr)
        mnRenderTargetDelete(offscreen);
    offscreen = nullptr;
    // From here slTopMenuTakeDown and slTopMenuNotifyOwner no longer reach this page.
    if (slTopMenuCurrent == this)
        slTopMenuCurrent = nullptr;
    return true;
}
