// Screen transitions over the default data set: loading, refusal rules,
// speed, states through the frames and the cover level.
#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <thread>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/transManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFileThread.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuTex.h"

namespace {

std::uint32_t gNow = 1000;
std::uint32_t fakeClock() { return gNow; }

class Transitions : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        sysFileStart(sysFileControlGet());
        mnSystemStart();
    }
    void TearDown() override
    {
        mnSystemStop();
        gpuTexJobPump();  // the textures' releases the stop queued
        mnEnvSetClock(nullptr);
        ImgFolderTest::TearDown();
    }
    static bool load(std::initializer_list<std::int32_t> kinds)
    {
        for (std::int32_t k : kinds)
            if (!transLoad(k))
                return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            transPoll();
            bool all = true;
            for (std::int32_t k : kinds)
                all = all && transIsLoaded(0, k) && transIsLoaded(1, k);
            if (all)
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One frame of 1/60 s: the menu nodes advance, then the transitions.
    static void frame()
    {
        gNow += 1000 / 60 + 1;  // 17 ms: just over one frame step
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
        transUpdate();
    }
    static transUnit& unit(std::int32_t row, std::int32_t kind) { return transManagerPeek()->rows[row].units[kind]; }
};

TEST_F(Transitions, KindsLoadOnceFromTheirArchives)
{
    EXPECT_EQ(transKindCount(), 31);
    EXPECT_FALSE(transManagerInit());  // the records exist
    EXPECT_EQ(transState(0, 5), kTransNotLoaded);
    EXPECT_FALSE(transIn(0, 5, 0.0f));  // not loaded: refused
    ASSERT_TRUE(load({5}));
    EXPECT_FALSE(transLoad(5));  // already held
    EXPECT_FALSE(transLoad(31));
    EXPECT_EQ(transState(0, 31), kTransNone);
    EXPECT_EQ(transState(2, 5), kTransNone);
    // Kinds 1 and 3 share one archive.
    ASSERT_TRUE(load({1, 3}));
    transUnload(1);
    EXPECT_EQ(transState(0, 1), kTransNotLoaded);
    EXPECT_EQ(transState(0, 3), kTransIdle);
}

TEST_F(Transitions, SameKindTwiceAndKindZeroAreRefusedAnotherKindReplaces)
{
    ASSERT_TRUE(load({0, 5, 6}));
    ASSERT_TRUE(transIn(0, 5, 0.0f));
    EXPECT_EQ(transCurrentState(0), kTransComingIn);
    EXPECT_FALSE(transIn(0, 5, 0.0f));  // coming in
    for (int i = 0; i < 40 && transState(0, 5) != kTransCovering; ++i)
        frame();
    ASSERT_EQ(transState(0, 5), kTransCovering);
    EXPECT_FALSE(transIn(0, 5, 0.0f));  // covering
    EXPECT_EQ(transManagerPeek()->coverLevel, 1.0f);

    EXPECT_FALSE(transIn(0, 0, 0.0f));  // kind 0 never replaces kind 5
    EXPECT_EQ(transState(0, 5), kTransCovering);

    ASSERT_TRUE(transIn(0, 6, 0.0f));
    EXPECT_EQ(transState(0, 5), kTransIdle);
    EXPECT_EQ(unit(0, 5).root, nullptr);
    EXPECT_EQ(transState(0, 6), kTransComingIn);
    EXPECT_EQ(transManagerPeek()->rows[0].current, 6);
    // The other row is independent.
    EXPECT_TRUE(transIn(1, 5, 0.0f));
}

TEST_F(Transitions, DurationSetsTheSpeedAndTheCoverLevelFollowsTheStates)
{
    ASSERT_TRUE(load({5}));
    // The generated in-animation runs over frames 0 to 20: 21 frames.
    ASSERT_TRUE(transIn(0, 5, 2.0f));
    mnNode* root = unit(0, 5).root;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->startFrame, 0);
    EXPECT_EQ(root->endFrame, 20);
    EXPECT_FLOAT_EQ(root->speed, (21.0f / 60.0f) / 2.0f);
    // The root of the display's form (4 wide, 9 on 4:3) with its capture
    // node (3 or 8) below it.
    const sysEnv* env = sysEnv::get();
    const bool wide = env == nullptr || env->wideMode() == 1;
    EXPECT_EQ(root->nodeIndex, wide ? 4 : 9);
    ASSERT_NE(unit(0, 5).capture, nullptr);
    EXPECT_EQ(unit(0, 5).capture->nodeIndex, wide ? 3 : 8);
    EXPECT_NE(unit(0, 5).capture, root);

    float last = -1.0f;
    int frames = 0;
    while (transState(0, 5) == kTransComingIn && frames < 400) {
        frame();
        ++frames;
        if (transState(0, 5) == kTransComingIn) {
            EXPECT_GE(transManagerPeek()->coverLevel, last);
            last = transManagerPeek()->coverLevel;
        }
    }
    // 21 frames in 2 s: the 20 frame steps from the first to the last take
    // 20/21 of it (17 ms a frame here).
    EXPECT_NEAR(frames * 17.0, 2000.0 * 20.0 / 21.0, 40.0);
    EXPECT_EQ(transState(0, 5), kTransCovering);
    EXPECT_EQ(transManagerPeek()->coverLevel, 1.0f);

    ASSERT_TRUE(transOut(0, 5, 0.0f));
    EXPECT_FALSE(transOut(0, 5, 0.0f));  // already going out
    EXPECT_EQ(root, unit(0, 5).root);    // it goes out with the nodes it has
    frame();
    frame();
    EXPECT_LT(transManagerPeek()->coverLevel, 1.0f);
    for (int i = 0; i < 40 && transState(0, 5) == kTransGoingOut; ++i)
        frame();
    EXPECT_EQ(transState(0, 5), kTransIdle);
    EXPECT_EQ(unit(0, 5).root, nullptr);
    EXPECT_EQ(transManagerPeek()->rows[0].current, -1);
    EXPECT_EQ(transManagerPeek()->coverLevel, 0.0f);
    EXPECT_TRUE(transOut(0, 5, 0.0f));  // idle and no longer current: it may go out again
}

TEST_F(Transitions, GoingOutWithoutComingInMakesTheNodesAndPlaysOnlyTheOutAnimation)
{
    ASSERT_TRUE(load({7}));
    ASSERT_TRUE(transOut(0, 7, 0.0f));
    ASSERT_NE(unit(0, 7).root, nullptr);
    EXPECT_EQ(unit(0, 7).root->currentAnim, 1);
    EXPECT_EQ(transState(0, 7), kTransGoingOut);
    // Idle again: going out is refused.
    for (int i = 0; i < 40 && transState(0, 7) == kTransGoingOut; ++i)
        frame();
    EXPECT_EQ(transState(0, 7), kTransIdle);
}

TEST_F(Transitions, KindsZeroAndOneGiveNoCoverLevelAndTheTaskWaitsWhileDisabled)
{
    ASSERT_TRUE(load({1, 2}));
    ASSERT_TRUE(transIn(0, 1, 0.0f));
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(transState(0, 1), kTransCovering);
    EXPECT_EQ(transManagerPeek()->coverLevel, 0.0f);
    EXPECT_EQ(unit(0, 1).root->offset[2], 15975.0f);  // behind the rest of its list
    // Kind 2 replaces kind 1 at once.
    ASSERT_TRUE(transIn(0, 2, 0.0f));
    EXPECT_EQ(transState(0, 1), kTransIdle);
    EXPECT_EQ(unit(0, 2).capture, nullptr);  // the loading fade captures nothing

    transTask* task = transTaskGet();
    ASSERT_NE(task, nullptr);
    transEnable(false);
    for (int i = 0; i < 40; ++i) {
        gNow += 17;
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
        task->update();
    }
    EXPECT_EQ(transState(0, 2), kTransComingIn);
    sysActorMessage m;
    m.code = 0x2000001;
    EXPECT_TRUE(task->handleMessage(&m));  // one update while disabled
    EXPECT_EQ(transState(0, 2), kTransCovering);
    m.code = 0;
    task->handleMessage(&m);  // stops row 0's current kind
    EXPECT_EQ(transState(0, 2), kTransIdle);
    transEnable(true);
    delete task;
}

}  // namespace
