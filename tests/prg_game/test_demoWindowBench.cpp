// The bench window of a match over the menus' real screen transitions (the
// default data set's archives): once its cover, kind 0 of row 0, is loaded
// the bench asks for it until another kind no longer refuses it, waits
// until it covers, and only then do its coaches become active and react.
#include <gtest/gtest.h>

#include <list>

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoWindow.h"
#include "prg/demo/demoWindowCoaches.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/gameManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/transManager.h"
#include "prg/system/env/sysFeatureWords.h"
#include "prg_game/demoWindowFixture.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"
#include "zq/gpuTex.h"

namespace {

using demotest::windowOf;

std::uint32_t gNow = 1000;
std::uint32_t fakeClock() { return gNow; }

class DemoWindowBench : public demotest::DemoWindowMatch {
protected:
    void SetUp() override
    {
        demotest::DemoWindowMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysFeatureWords& w = sysEnvFeatureWords();
        w.qualityMask = w.enabled = 0xFFFFFFFFu;
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        mnSystemStart();
        menus = true;
        ownScenes = dsSceneManagerGet() == nullptr;
        scenes = dsSceneManagerCreate();
        ASSERT_NE(scenes, nullptr);
        scene = scenes->createScene(kDemoWindowScene, 6);
        ASSERT_NE(scene, nullptr);
        scene->targetsCreated = 1;
    }
    void TearDown() override
    {
        if (scene != nullptr) {
            scene->targetsCreated = 0;
            scenes->destroyScene(kDemoWindowScene);
        }
        if (ownScenes)
            dsSceneManagerDestroy();
        if (menus) {
            mnSystemStop();
            gpuTexJobPump();
            mnEnvSetClock(nullptr);
        }
        demotest::DemoWindowMatch::TearDown();
    }
    static void send(demoWindow* w, std::int32_t code)
    {
        sysActorMessage m;
        m.code = code;
        w->handleMessage(&m);
    }
    // One frame as the paused match runs it: the bench step, then the
    // menus' nodes and the transitions (the transition task's work).
    static void frame(demoWindow* w)
    {
        send(w, 0x3000029);
        gNow += 1000 / 60 + 1;
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
        transPoll();
        transUpdate();
    }

    bool menus = false;
    bool ownScenes = false;
    dsSceneManager* scenes = nullptr;
    dsScene* scene = nullptr;
};

}  // namespace

TEST_F(DemoWindowBench, ARefusedCoverIsAskedForAgainAndOnceItCoversTheCoachesReact)
{
    ASSERT_EQ(transKindCount(), 31);
    // As in a game, the pause opens while another kind covers the screen:
    // it refuses kind 0 until it has gone out.
    ASSERT_TRUE(transLoad(0));
    ASSERT_TRUE(transLoad(2));
    ASSERT_TRUE(klvtest::eventually([] {
        transPoll();
        return transIsLoaded(0, 0) && transIsLoaded(0, 2);
    }));
    ASSERT_TRUE(transIn(0, 2, 0.0f));
    gametest::Match match;
    ASSERT_TRUE(match.build());
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    send(w, 0x3000026);
    ASSERT_EQ(w->state, 0);
    ASSERT_NE(w->coaches[0], nullptr);
    ASSERT_NE(w->coaches[1], nullptr);
    EXPECT_EQ(w->coaches[0]->body->st.active, 0);
    for (int i = 0; i < 10; ++i)
        frame(w);
    EXPECT_EQ(transManagerPeek()->rows[0].current, 2);
    EXPECT_EQ(w->state, 0);
    ASSERT_TRUE(transOutCurrent(0, 0.0f));

    // Then the cover comes in while the bench waits in state 1.
    bool sawWait = false;
    EXPECT_TRUE(klvtest::eventually([&] {
        frame(w);
        sawWait = sawWait || w->state == 1;
        return w->state >= 2;
    })) << "state " << int(w->state) << ", cover " << transState(0, 0);
    EXPECT_TRUE(sawWait);
    EXPECT_EQ(transManagerPeek()->rows[0].current, 0);
    EXPECT_EQ(transState(0, 0), kTransCovering);
    // State 2 makes both coaches active and starts a reaction on side 0's.
    EXPECT_TRUE(klvtest::eventually([&] {
        frame(w);
        return w->state >= 3;
    }));
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        game::DemoPlayer* coach = w->coaches[side]->body;
        EXPECT_EQ(coach->st.active, 1);
        EXPECT_EQ(coach->anime->f.visible, 1);
    }
    const std::int32_t reaction = w->coaches[0]->body->anime->f.motionId;
    EXPECT_GE(reaction, kDemoWindowFirstReaction);
    EXPECT_LT(reaction, kDemoWindowFirstReaction + kDemoWindowReactions);
    send(w, 0x300002A);
    EXPECT_EQ(w->coaches[0]->body->st.active, 0);
    match.end();
}

// Nothing else loads the bench's cover: the bench open starts its load, and
// once loaded it comes in and the coaches react.
TEST_F(DemoWindowBench, TheBenchOpenLoadsItsCoverAndTheCoachesReact)
{
    ASSERT_EQ(transKindCount(), 31);
    ASSERT_EQ(transState(0, 0), kTransNotLoaded);
    gametest::Match match;
    ASSERT_TRUE(match.build());
    demoWindow* w = windowOf(match.manager);
    ASSERT_NE(w, nullptr);
    send(w, 0x3000027);
    EXPECT_GE(transState(0, 0), kTransLoading);
    EXPECT_TRUE(klvtest::eventually([&] {
        frame(w);
        return w->state >= 3;
    })) << "state " << int(w->state) << ", cover " << transState(0, 0);
    EXPECT_EQ(transManagerPeek()->rows[0].current, 0);
    game::DemoPlayer* coach = w->coaches[1]->body;
    EXPECT_EQ(coach->st.active, 1);
    const std::int32_t reaction = coach->anime->f.motionId;
    EXPECT_GE(reaction, kDemoWindowFirstReaction);
    EXPECT_LT(reaction, kDemoWindowFirstReaction + kDemoWindowReactions);
    send(w, 0x300002A);
    EXPECT_EQ(coach->st.active, 0);
    match.end();
}

// The close sends the bench's cover out, whether it was still coming in or
// already covered: row 0 is also the match's fade row, and a cover left on
// it held a kick-off that waits for the fade to end.
TEST_F(DemoWindowBench, TheBenchCloseSendsItsCoverOut)
{
    ASSERT_EQ(transKindCount(), 31);
    struct Case {
        const char* name;
        std::int32_t closeIn;  // the cover's state when the bench closes
    };
    for (const Case c : {Case{"coming in", kTransComingIn}, Case{"covering", kTransCovering}}) {
        SCOPED_TRACE(c.name);
        gametest::Match match;
        ASSERT_TRUE(match.build());
        demoWindow* w = windowOf(match.manager);
        ASSERT_NE(w, nullptr);
        send(w, 0x3000027);
        ASSERT_TRUE(klvtest::eventually([&] {
            frame(w);
            return transManagerPeek()->rows[0].current == 0 && transState(0, 0) == c.closeIn;
        })) << "cover " << transState(0, 0);
        send(w, 0x300002A);
        EXPECT_EQ(transState(0, 0), kTransGoingOut);
        EXPECT_TRUE(klvtest::eventually([&] {
            frame(w);
            return transState(0, 0) == kTransIdle;
        })) << "cover " << transState(0, 0);
        match.end();
    }
}
