// The top menu on the default data set's "top_2d", without a 3D object:
// its moves between the match entry and the quit entry, the quit question
// and the road into the exhibition flow.
#include "prg_select/slTestFixture.h"

#include <utility>

#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnDispObj.h"
#include "prg/mn/mnExhibitionFlow.h"
#include "prg/mn/mnLoader.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnScene.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/transManager.h"
#include "prg/observe/observe.h"
#include "prg/select/slPlayerSettingFlow.h"
#include "prg/select/slTitle.h"
#include "prg/select/slTopMenu.h"

namespace {

using sltest::gMenuPad;
using sltest::gStatus;

constexpr std::int32_t kRepeat = 0, kPress = 1;
// The menu pad's buttons of the page controller's actions.
constexpr std::int32_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kDecide = 8;

class TopMenu : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        slTopModel = nullptr;
        // The flow's table as the game installs it: the pad-port side and
        // the player setting page.
        mnSceneScreens screens = mnSceneScreensGet();
        slPlayerSettingInstall(screens);
        mnSceneScreensSet(&screens);
        if (observeRecord* o = observeGet())
            o->quitRequest = 0;
    }
    void TearDown() override
    {
        if (observeRecord* o = observeGet())
            o->quitRequest = 0;
        transManagerDestroy();
        mnSceneScreensSet(nullptr);
        // Give back what the objects made here without a page still hold.
        for (auto [loader, id] : {std::pair{mnPackLoader(), kSlTopTextures}, std::pair{mnLayoutLoader(), kSlTopLayouts}})
            for (int i = 0; loader != nullptr && i < 16 && loader->state(id) != kMnPackageAbsent; ++i)
                loader->giveBack(id);
        MenuFixture::TearDown();
    }
    // A built page, open, with its item selected.
    slTopMenu* open(std::int32_t item)
    {
        slTopMenu* page = slTopMenuCreate(0);
        EXPECT_NE(page, nullptr);
        if (page == nullptr)
            return nullptr;
        sysActor::attachTo(&owner, page);
        // The page opens once its 3D object has loaded (or failed).
        bool ready = page->isReadyToOpen();
        for (int f = 0; f < 600 && !ready; ++f) {
            tick();
            ready = page->isReadyToOpen();
        }
        EXPECT_TRUE(ready);
        EXPECT_EQ(page->root, page->pageRoot);
        page->state = 3;
        page->onOpened();
        EXPECT_EQ(gStatus, 4);
        page->select(item);
        // The tests have no current device (port 16): the first port.
        if (page->selector != nullptr && page->selector->port == nullptr)
            page->selector->port = mnPadPortAcquire(0);
        return page;
    }
    // One frame with the button answering as the mode says.
    static std::int32_t frame(slTopMenu* page, std::int32_t mode, std::int32_t button)
    {
        if (button >= 0)
            gMenuPad = {{mode, button}};
        const std::int32_t r = page->pollResult();
        gMenuPad.clear();
        return r;
    }
    void settle(slTopMenu* page)
    {
        for (int f = 0; f < 60 && page->pageRoot != nullptr && page->pageRoot->isPlayingTree(); ++f)
            tick();
    }
    sltest::Owner owner;
};

// The boot scene over the real top menu and its start-up 3D object (made
// and released as the game does), with plain windows for the logo and the
// title. Returns the scene at its first top menu.
mnBootScene* bootToTheTopMenu(sysActor& owner)
{
    mnSceneScreens screens = mnSceneScreensGet();
    screens.logoPage = []() -> mnWindow* { return new mnWindow; };
    screens.titlePage = [](std::int32_t) -> mnWindow* { return new mnWindow; };
    screens.topMenuPage = [](std::int32_t mode) -> mnWindow* { return slTopMenuCreate(mode); };
    screens.backgroundCreate = []() -> sysActor* {
        if (slTopModel == nullptr)
            slTopModel = slTopModelCreate();
        return slTopModel;
    };
    screens.backgroundLoaded = [](sysActor* a) { return slTopModelReady(static_cast<dispObj*>(a)); };
    screens.backgroundRelease = [](sysActor* a) {
        dispObj* o = static_cast<dispObj*>(a);
        slTopModelRelease(&o);
    };
    mnSceneScreensSet(&screens);
    mnBootScene* scene = mnBootSceneCreate();
    if (scene == nullptr)
        return nullptr;
    sysActor::attachTo(&owner, scene);
    scene->isReadyToOpen();
    scene->pollResult();
    scene->acceptMessage(7, 0);  // the logo closes: the title
    scene->acceptMessage(7, 0);  // the title closes: the top menu
    return scene;
}

std::int32_t references(mnLoader* loader, sysFileId id)
{
    const mnDataHolder* h = loader != nullptr ? loader->find(id) : nullptr;
    return h != nullptr ? h->refCount : 0;
}

}  // namespace

// One page after another in one test: each takes its own 3D object, none
// inherits the one that went with the page before.
TEST_F(TopMenu, MovesToggleBetweenTheMatchEntryAndTheQuitEntry)
{
    struct Case {
        std::int32_t from;
        std::int32_t button;
        std::int32_t to;
        std::int32_t leave, enter;  // animation k of the old and of the new item
    } cases[] = {
        {0, kDown, 9, 3, 2}, {0, kRight, 9, 3, 2}, {0, kUp, 9, 1, 0}, {9, kDown, 0, 3, 2},
        {9, kLeft, 0, 1, 0}, {4, kDown, 0, 3, 2},  {8, kUp, 0, 1, 0},  {1, kRight, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by button " + std::to_string(c.button));
        slTopMenu* page = open(c.from);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->selector, nullptr);
        EXPECT_EQ(page->pageRoot->currentAnim, slTopItemAnim(c.from, 4));
        EXPECT_EQ(frame(page, kRepeat, c.button), 0);
        EXPECT_EQ(page->selector->item, c.to);
        EXPECT_EQ(page->selected, c.to);
        // The new item's entry animation for that direction plays last.
        EXPECT_EQ(page->pageRoot->currentAnim, slTopItemAnim(c.to, c.enter));
        ASSERT_NE(mnSoundPeek(), nullptr);
        EXPECT_NE(mnSoundPeek()->requested[kSlTopMoveSlot], 0);
        mnSoundPeek()->flush();
        page->kill();
        // The object went with the page: the global must not keep it.
        EXPECT_EQ(slTopModel, nullptr);
    }
}

// The menus built again: the old top menu ends while its 3D object may
// still be ending; the next top menu takes an object of its own, never the
// ending one (the task list deletes that one when it has finished).
TEST_F(TopMenu, ThePageAfterAnEndedOneNeverTakesItsEndingObject)
{
    slTopMenu* first = slTopMenuCreate(0);
    ASSERT_NE(first, nullptr);
    sysActor::attachTo(&owner, first);
    dispObj* object = first->model;
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(slTopModel, object);
    // The end request asks the page first, its object still there.
    EXPECT_TRUE(first->canEnd());
    EXPECT_EQ(slTopModel, nullptr);
    slTopMenu* second = slTopMenuCreate(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->model, object);
    second->kill();

    // An object left in the global while it ends is not taken over either.
    slTopModel = object;
    object->flags |= zqNode::kEnding;
    slTopMenu* third = slTopMenuCreate(0);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->model, object);
    EXPECT_EQ(object->owner, first);
    third->kill();
    object->flags &= ~zqNode::kEnding;
    slTopModel = nullptr;
    first->kill();
}

// The object a page makes holds the two packages while it lives: taken
// down, made again and ended with the page, it leaves them as they were
// before the page, each time the menu is opened.
TEST_F(TopMenu, EveryObjectAPageMadeGivesBackItsPackagesWhenItGoes)
{
    const auto held = [] {
        return mnPackLoader()->state(kSlTopTextures) != kMnPackageAbsent ||
               mnLayoutLoader()->state(kSlTopLayouts) != kMnPackageAbsent;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(held());
        slTopMenu* page = open(0);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->model, nullptr);
        EXPECT_TRUE(held());
        page->takeDown();
        EXPECT_EQ(page->model, nullptr);
        bool ready = page->isReadyToResume();
        for (int f = 0; f < 600 && !ready; ++f) {
            tick();
            ready = page->isReadyToResume();
        }
        EXPECT_TRUE(ready);
        EXPECT_NE(page->model, nullptr);
        page->kill();
        EXPECT_FALSE(held());
    }
}

TEST_F(TopMenu, TheQuitEntryAsksFirstNeverZoomsAndQuitsOnceNoTransitionMoves)
{
    slTopMenu* page = open(9);
    ASSERT_NE(page, nullptr);
    settle(page);
    EXPECT_EQ(frame(page, kPress, kDecide), 0);
    EXPECT_NE(page->pageRoot->currentAnim, slTopItemAnim(9, 5));
    EXPECT_EQ(page->quitOpen, 1);
    ASSERT_NE(page->quitDialog, nullptr);
    EXPECT_EQ(page->decided, 0);
    EXPECT_EQ(page->cameraFlag, 0);
    EXPECT_EQ(page->handOvers, 0);
    // Cancel: back to the menu, the same item, no quit.
    EXPECT_FALSE(page->acceptMessage(8, 0));
    page->quitDialog->kill();
    EXPECT_EQ(page->quitOpen, 0);
    EXPECT_EQ(page->selector->result, mnControl::kStay);
    EXPECT_EQ(frame(page, kPress, -1), 0);
    EXPECT_EQ(observeGet()->quitRequest.load(), 0);

    // Confirm while a transition still covers: the quit waits for it.
    EXPECT_EQ(frame(page, kPress, kDecide), 0);
    ASSERT_EQ(page->quitOpen, 1);
    ASSERT_TRUE(transManagerInit());
    transManager* m = transManagerGet();
    EXPECT_FALSE(page->acceptMessage(7, 0));
    page->quitDialog->kill();
    m->rows[0].current = 2;
    for (std::int32_t busy : {kTransComingIn, kTransGoingOut}) {
        m->rows[0].units[2].state = busy;
        EXPECT_EQ(frame(page, kPress, -1), 0);
        EXPECT_EQ(observeGet()->quitRequest.load(), 0) << busy;
    }
    m->rows[0].units[2].state = kTransCovering;
    EXPECT_EQ(frame(page, kPress, -1), 0);
    EXPECT_EQ(observeGet()->quitRequest.load(), 1);
    EXPECT_EQ(page->decided, 0);
    page->kill();
}

TEST_F(TopMenu, TheMatchEntryHandsTheResourcesOverOnceAndOpensTheExhibitionFlow)
{
    slTopMenu* page = open(0);
    ASSERT_NE(page, nullptr);
    // The decide animation holds the decision until it has played.
    EXPECT_EQ(frame(page, kPress, kDecide), 0);
    EXPECT_EQ(page->pageRoot->currentAnim, slTopItemAnim(0, 5));
    EXPECT_EQ(page->handOvers, 1);
    EXPECT_EQ(page->decided, 0);
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(frame(page, kPress, -1), 0);
    EXPECT_EQ(page->handOvers, 1);
    settle(page);
    // Without a 3D object the zoom needs no answer: decided, then left.
    EXPECT_EQ(frame(page, kPress, -1), 0);
    EXPECT_EQ(page->decided, 1);
    EXPECT_EQ(page->cameraFlag, 1);
    EXPECT_EQ(frame(page, kPress, -1), 1);
    EXPECT_EQ(page->handOvers, 1);
    EXPECT_EQ(observeGet()->quitRequest.load(), 0);
    page->onClosed();
    ASSERT_NE(page->flow, nullptr);
    EXPECT_NE(dynamic_cast<mnExhibitionFlow*>(page->flow), nullptr);
    EXPECT_EQ(gStatus, kMnStatusExhibition);
    EXPECT_EQ(page->selected, 0);
    EXPECT_EQ(page->openKind, 3);
    EXPECT_EQ(page->hideKind, 3);
    page->kill();
}

// The first top menu takes the boot scene's start-up object over, and the
// object ends with that page. A new language builds the menus again: the
// second top menu makes its own object. The match that starts then must
// leave that one alone and give back only the requests the start-up object
// held, once; the object that went with the first page is not touched
// again (the sanitizer build reports the use after free otherwise).
TEST_F(TopMenu, TheBootScenesStartUpObjectIsNotReleasedAgainAfterItsPageEnded)
{
    mnBootScene* scene = bootToTheTopMenu(owner);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->step, 3);
    ASSERT_EQ(scene->children.size(), 1u);
    auto* first = dynamic_cast<slTopMenu*>(scene->children[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->model, nullptr);
    EXPECT_EQ(first->model->owner, first);
    EXPECT_EQ(first->modelHolds, 0);

    // The language changed: the top menu ends (its object with it), the
    // reload window comes and reports, the second top menu opens.
    scene->acceptMessage(7, 0);
    ASSERT_EQ(scene->step, 4);
    EXPECT_EQ(slTopModel, nullptr);
    scene->acceptMessage(7, 0);
    ASSERT_EQ(scene->step, 3);
    ASSERT_EQ(scene->children.size(), 1u);
    auto* second = dynamic_cast<slTopMenu*>(scene->children[0]);
    ASSERT_NE(second, nullptr);
    dispObj* own = second->model;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(second->modelHolds, 1);
    EXPECT_EQ(mnTopBackgroundActor(), nullptr);

    const std::int32_t textures = references(mnPackLoader(), kSlTopTextures);
    const std::int32_t layouts = references(mnLayoutLoader(), kSlTopLayouts);
    // The match starts: the scene hears it before its page.
    EXPECT_TRUE(scene->acceptMessage(0x4000011, 0));
    EXPECT_EQ(slTopModel, own);
    EXPECT_EQ(own->flags & (zqNode::kEnding | zqNode::kFinished), 0u);
    EXPECT_EQ(own->owner, second);
    EXPECT_EQ(references(mnPackLoader(), kSlTopTextures), textures - 1);
    EXPECT_EQ(references(mnLayoutLoader(), kSlTopLayouts), layouts - 1);
    // Given back once: the scene's end gives nothing back again.
    EXPECT_TRUE(scene->canEndStep());
    EXPECT_EQ(references(mnPackLoader(), kSlTopTextures), textures - 1);
    EXPECT_EQ(references(mnLayoutLoader(), kSlTopLayouts), layouts - 1);

    scene->kill();
    EXPECT_EQ(slTopModel, nullptr);
    EXPECT_EQ(mnPackLoader()->state(kSlTopTextures), kMnPackageAbsent);
    EXPECT_EQ(mnLayoutLoader()->state(kSlTopLayouts), kMnPackageAbsent);
}

// A match started from the first top menu: the message goes to the scene
// and on to its page. The page, whose object it is, takes it down; the
// scene only gives back the start-up requests.
TEST_F(TopMenu, TheStartUpObjectIsTakenDownOnceByThePageThatHoldsIt)
{
    mnBootScene* scene = bootToTheTopMenu(owner);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->children.size(), 1u);
    auto* first = dynamic_cast<slTopMenu*>(scene->children[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->model, nullptr);
    const std::int32_t textures = references(mnPackLoader(), kSlTopTextures);

    sysActorMessage m{0x4000011, 0, 1};
    sysActorPostMessage(&m, scene);
    EXPECT_EQ(first->model, nullptr);
    EXPECT_EQ(first->modelLost, 1);
    EXPECT_EQ(slTopModel, nullptr);
    EXPECT_EQ(mnTopBackgroundActor(), nullptr);
    EXPECT_EQ(references(mnPackLoader(), kSlTopTextures), textures - 1);

    EXPECT_TRUE(scene->canEndStep());
    EXPECT_EQ(references(mnPackLoader(), kSlTopTextures), textures - 1);
    scene->kill();
    EXPECT_EQ(mnPackLoader()->state(kSlTopTextures), kMnPackageAbsent);
    EXPECT_EQ(mnLayoutLoader()->state(kSlTopLayouts), kMnPackageAbsent);
}
