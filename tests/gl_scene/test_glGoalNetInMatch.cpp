// A shot into a net of stadium 1 during a match: the headless match on the
// default motion catalogue, stadium 1 of the default data set built through
// the draw-request actor over the recording device. The ball rolls over the
// goal line into goal 0; its push travels as the match sends it (a goal-net
// command through draw request 0x2020006) and wakes the net it went into,
// while the other net sleeps on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/draw/st/stManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelProgram.h"

namespace {

class GoalNetInMatch : public anmtest::Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        deviceUp = true;
        zqGpuRestoreDefaultState();
        gpuPrimManagerCreate();
        gpuTexReductionLevel = 0;
        gpuTexDeferredLoad = 0;
        dsSceneManagerCreate();
        dsDisplayFrameStart();
        // The motions and the stadium from the built data set.
        ASSERT_TRUE(klvtest::copyMatchArchives());
        sysFileStart(sysFileControlGet());
        anmManager* m = anmManager::instance();
        m->createTables();
        m->createArchive(0, sysFileIdMotionSlot0);
        m->createArchive(1, sysFileIdMotionSlot1);
        m->createArchive(2, sysFileIdMotionSlot2);
        m->createArchive(3, sysFileIdMotionSlot3);
        m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
        anmArcAddUser();
        ASSERT_TRUE(klvtest::eventually([] { return anmArcAllReady(); }));
        ASSERT_TRUE(anmArcRequire(4, 223));
        ASSERT_TRUE(klvtest::eventually([] { return anmArcLoadedSet(4) == 223; }));
        // Stadium 1 as a match's loading asks for it.
        dsRouterMake();
        stadium = new stManager();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, dsRouterGet());
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, dsRouterGet());
        ASSERT_TRUE(klvtest::eventually([this] {
            stadium->update();
            gpuTexJobPump();
            stAnswerRequest question(kStCmdIsReady);
            sysActorPostMessage(&question, dsRouterGet());
            return question.answer == 1;
        }));
        match = std::make_unique<gametest::SpreadMatch>();
        ASSERT_TRUE(match->start());
    }
    void TearDown() override
    {
        match.reset();
        if (stadium != nullptr) {
            stadium->requestRelease();
            klvtest::eventually([this] {
                stadium->update();
                return stadium->status() == 0;
            });
            delete stadium;
        }
        dsRouterFree();
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        dsSceneManagerDestroy();
        for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
            gpuTexJobPump();
        gpuTexJobQueueDestroy();
        gpuPrimManagerDestroy();
        // The stadium's models cached vertex formats of this test's device.
        zqVertexDeclarationCacheClear();
        if (deviceUp)
            zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
        Archives::TearDown();
    }

    // Steps a net's cloth until it rests; false when it never does.
    static bool settle(stModelGoalnet* net)
    {
        for (int i = 0; i < 3000 && !net->cloth->points->asleep; ++i)
            net->update();
        return net->cloth->points->asleep;
    }

    pf::GpuRecordingBackend backend;
    bool deviceUp = false;
    stManager* stadium = nullptr;
    std::unique_ptr<gametest::SpreadMatch> match;
};

TEST_F(GoalNetInMatch, AShotIntoGoalZeroWakesItsNet)
{
    stCore* core = stadium->core;
    ASSERT_NE(core, nullptr);
    stModelGoalnet* nets[2] = {core->goalnetModel[0], core->goalnetModel[1]};
    for (stModelGoalnet* n : nets) {
        ASSERT_NE(n, nullptr);
        ASSERT_NE(n->cloth, nullptr);
        ASSERT_TRUE(settle(n));
    }
    std::vector<float> rest;
    for (const stGoalnetPointRecord& r : nets[0]->cloth->records)
        rest.push_back(r.current.x);

    // From 2 m in front of the goal line (x = 52.66 m) along the ground
    // into the middle of goal 0, nobody near.
    game::Ball* ball = match->ball();
    ball->placeAt(13000.0f, 0.0f);
    ball->kick(nullptr, 9000, 0, 0.0f);
    bool woke = false, sawMode = false;
    for (int frame = 0; frame < 240 && !woke; ++frame) {
        match->match.frame();
        sawMode = sawMode || ball->netMode == 1;
        // The nets step in the stadium scene's update pass.
        for (stModelGoalnet* n : nets)
            n->update();
        woke = !nets[0]->cloth->points->asleep;
    }
    EXPECT_TRUE(sawMode) << "the ball never went into the net (x " << ball->pos[0] << ")";
    ASSERT_TRUE(woke);
    EXPECT_TRUE(nets[1]->cloth->points->asleep);
    // The points the ball met give way backwards, beyond the goal line.
    for (int i = 0; i < 10; ++i)
        nets[0]->update();
    int moved = 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        moved += nets[0]->cloth->records[i].current.x > rest[i] + 0.02f ? 1 : 0;
    EXPECT_GT(moved, 0);
}

}  // namespace
