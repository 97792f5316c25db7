// Menu windows: the life cycle through states 0-13 with root animations,
// messages to the parent, package sets, footer ids and the delayed end.
#include <gtest/gtest.h>

#include <list>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnWindow.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// Steps menu windows by hand and checks their state numbers, the hooks they call and the messages
// their parent gets. The fixture loads a layout whose node has short animations; frame() advances
// the menu clock and the nodes first and the window after them, so a window sees its root's
// animation as of the same frame. TestWindow answers the window's questions from plain fields,
// which lets a test choose when it opens, hides or closes.
std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

// A parent that records what its children report. Code and parameter of one message have the same
// index in the two vectors, so back() on both describes the latest one.
struct Catcher : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        params.push_back(m->param);
        return true;
    }
    std::vector<std::int32_t> codes;
    std::vector<std::uintptr_t> params;
};

// Counts the hook calls and answers from its fields: ready holds back the opening, and result asks
// for a close (1) or a hide (2) when polled. The destructor sets the flag behind destroyed, if
// there is one, so that a test can see the window's end without touching freed memory.
struct TestWindow : mnWindow {
    ~TestWindow() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    void updateStep2() override { ++step2; }
    bool isReadyToOpen() override { return ready; }
    std::int32_t pollResult() override { return result; }
    void onOpened() override { ++opened; }
    void onFirstOpened() override { ++firstOpened; }
    void onReopened() override { ++reopened; }
    int step2 = 0, opened = 0, firstOpened = 0, reopened = 0;
    bool ready = true;
    std::int32_t result = 0;
    bool* destroyed = nullptr;
};

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        klvtools::MenuLayout l;
        l.name = "win";
        l.fonts = {"wkm"};
        klvtools::MenuLayoutKey k;
        l.keys = {k, k};
        klvtools::MenuLayoutNode n;
        // Key 0 stands at frame 0 and key 1 at frame 10, the span that the animations below play
        // over.
        n.keys = {{0, 0}, {1, 10}};
        // open 0, close 1, reopen 2, hide 3: ten frames each; 4 holds.
        n.anims = {{0, 0, 0, 0, 10}, {1, 0, 0, 0, 10}, {2, 0, 0, 0, 10}, {3, 0, 0, 0, 10}, {4, 0, 0, 10, 10}};
        l.nodes = {n};
        bytes = klvtools::menuLayoutFile(l);
        layout = mnDataLoad("win", bytes.data(), bytes.size());
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        // The layout is released while its manager still exists; the managers then go in the
        // reverse order of SetUp, the clock last.
        mnDataRelease(layout);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnOpsManagerDelete();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    // The menu nodes advance 17 ms, then the window updates.
    static void frame(mnWindow& w)
    {
        gNow += 17;
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
        w.update();
    }
    // Gives up after 100 frames, so that a window stuck in a state fails the caller's next check
    // and does not hang the program. It runs no frame if the state is already reached.
    static int runUntil(mnWindow& w, std::uint8_t state)
    {
        int n = 0;
        while (w.state != state && n < 100) {
            frame(w);
            ++n;
        }
        return n;
    }
    std::vector<std::uint8_t> bytes;
    mnOpd* layout = nullptr;
};

// With started left at 0 the state machine stands still, while updateStep2 runs on each update.
TEST_F(Windows, AWindowNeverStartedOnlyRunsItsSecondStep)
{
    TestWindow w;
    for (int i = 0; i < 5; ++i)
        w.update();
    EXPECT_EQ(w.step2, 5);
    EXPECT_EQ(w.state, 0);
    EXPECT_EQ(w.opened, 0);
}

TEST_F(Windows, OpensClosesHidesAndResumesThroughItsStates)
{
    Catcher parent;
    auto* w = new TestWindow();
    // Attached so that the window's messages reach the catcher; both are parted again before the
    // window is deleted.
    sysActor::attachTo(&parent, w);
    mnNode* root = mnNodeCreateNoId(nullptr, layout, 0);
    w->setTransitions(4, 4, 4, 4, root);
    w->ready = false;
    frame(*w);
    EXPECT_EQ(w->state, 1);  // no packages to wait for
    frame(*w);
    EXPECT_EQ(w->state, 1);  // not ready
    w->ready = true;
    frame(*w);
    // State 2 is the opening, with animation 0 on the root; state 3 is the open window, where the
    // result is polled.
    EXPECT_EQ(w->state, 2);
    EXPECT_EQ(root->currentAnim, 0);
    runUntil(*w, 3);
    EXPECT_EQ(w->state, 3);
    EXPECT_EQ(w->opened, 1);
    EXPECT_EQ(w->firstOpened, 1);

    w->result = 2;  // hide
    frame(*w);
    EXPECT_EQ(w->state, 7);
    // Put back at once: a result left at 2 would ask for another hide when the reopened window is
    // polled.
    w->result = 0;
    runUntil(*w, 8);
    ASSERT_FALSE(parent.codes.empty());
    // Hiding and closing both end in state 8; only the message tells them apart, 8 for hidden and
    // 7 for closed. The parameter is the window itself.
    EXPECT_EQ(parent.codes.back(), 8);
    EXPECT_EQ(parent.params.back(), reinterpret_cast<std::uintptr_t>(w));

    // Sets state 5 without an update; the next update goes on to 6, with the root visible.
    w->resume();
    EXPECT_EQ(w->state, 5);
    frame(*w);
    EXPECT_EQ(w->state, 6);
    EXPECT_EQ(root->visible, 1);
    runUntil(*w, 3);
    EXPECT_EQ(w->reopened, 1);
    // onOpened runs at each arrival in the open state, onFirstOpened only at the first, onReopened
    // only after a resume.
    EXPECT_EQ(w->opened, 2);
    EXPECT_EQ(w->firstOpened, 1);

    w->result = 1;  // close
    frame(*w);
    EXPECT_EQ(w->state, 4);
    runUntil(*w, 8);
    EXPECT_EQ(parent.codes.back(), 7);
    // Closed: suspended and its root hidden.
    EXPECT_NE(w->zqNode::flags & zqNode::kUpdateHold, 0u);
    EXPECT_EQ(root->visible, 0);
    sysActor::detach(&parent, w);
    delete w;
    // The root is the test's own to delete; it goes after the window that was given it.
    delete root;
}

TEST_F(Windows, TheDelayedEndKillsOnTheThirdUpdate)
{
    bool destroyed = false;
    auto* w = new TestWindow();
    w->destroyed = &destroyed;
    // Set by hand, as no package or transition starts this window.
    w->started = 1;
    mnWindowEndDelayed(w);
    EXPECT_EQ(w->state, 10);
    w->update();
    EXPECT_EQ(w->state, 11);
    w->update();
    EXPECT_EQ(w->state, 12);
    EXPECT_FALSE(destroyed);
    // The window deletes itself here, so the test has no delete and looks only at its own flag
    // afterwards.
    w->update();  // an actor outside any group goes at once
    EXPECT_TRUE(destroyed);
}

TEST_F(Windows, PackageSetsAreKeptOnceAndFooterItem14HasItsFixedText)
{
    TestWindow w;
    static const std::uint32_t kTex[] = {1, 2}, kLay[] = {3}, kOther[] = {4};
    const mnPackageSet a{kTex, kLay, nullptr, 2, 1, 0};
    const mnPackageSet b{kTex, kOther, nullptr, 2, 1, 0};
    // The result is the set's index in the window: 0 again for the repeated set, 1 for b, which
    // shares the textures but has another layout.
    EXPECT_EQ(a.request(&w), 0);
    EXPECT_EQ(a.request(&w), 0);
    EXPECT_EQ(b.request(&w), 1);
    EXPECT_EQ(w.packageSets.size(), 2u);
    EXPECT_EQ(w.started, 1);
    w.removeOldestPackageSet();  // never acquired: nothing to release
    ASSERT_EQ(w.packageSets.size(), 1u);
    // The remaining set keeps index 1 although it is now first in the vector, so an index is not a
    // position.
    EXPECT_EQ(w.packageSets[0].index, 1);

    w.setFooterHelp(14, 0x123);
    // The id passed in, 0x123, is replaced for this item; clearing resets it to -1 like the
    // others.
    EXPECT_EQ(w.footerHelp[14], 0x6C0030);
    w.setFooterHelp(3, 0x456);
    EXPECT_EQ(w.footerHelp[3], 0x456);
    w.setFooterHelp(16, 1);  // no such item
    w.clearAllFooterHelp();
    EXPECT_EQ(w.footerHelp[3], -1);
    EXPECT_EQ(w.footerHelp[14], -1);

    // The global accumulators: capped at 16 ids a list.
    mnPackageSetReset();
    // The accumulators are global, so whatever an earlier user left is dropped first.
    std::uint32_t many[20];
    for (std::uint32_t i = 0; i < 20; ++i)
        many[i] = i;
    mnPackageSetAddTextures(20, many);
    // The texture list is already full with 16 of the 20 ids, so a's two textures do not fit; its
    // layout still goes in, as each list has its own limit.
    mnPackageSetAdd(a);
    mnPackageSet cur;
    mnPackageSetCurrent(&cur);
    EXPECT_EQ(cur.textureCount, 16);
    EXPECT_EQ(cur.layoutCount, 1);
    EXPECT_EQ(cur.layouts[0], 3u);
}

TEST_F(Windows, APackageThatNeverLoadsIsNamedInsteadOfWaitedForSilently)
{
    TestWindow w;
    // No archive holds it: the request fails at once.
    ASSERT_TRUE(w.useLayoutPackage(0x00ABCDEF));
    // The request itself was accepted; the failure shows in failedPackage after the updates, with
    // the state still 0.
    for (int i = 0; i < 3; ++i)
        w.update();
    EXPECT_EQ(w.state, 0);
    EXPECT_EQ(w.failedPackage, 0x00ABCDEFu);
}

}  // namespace
