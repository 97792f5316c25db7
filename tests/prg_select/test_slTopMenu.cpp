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
