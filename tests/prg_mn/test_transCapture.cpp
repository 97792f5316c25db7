// A transition's capture node over display scene 1 on the recording
// device: the node shows layer 128's target and the scene copies its picture
// into it in the next frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/pfGpuRecording.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnSystem.h"
#include "prg/mn/transCapture.h"
#include "prg/mn/transManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"

namespace {

// Members of the fixture are brought up bottom first: recording device, primitive manager, scene
// manager, file task, then the menu system. TearDown stops the menu system before the rest, so the
// texture jobs it queues still have a device to run on.
class TransitionCapture : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        zqGpuResetRecordForTests();
        zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = 1280;
        zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = 720;
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gpuPrimManagerCreate();
        manager = dsSceneManagerCreate();
        sysFileStart(sysFileControlGet());
        mnSystemStart();
        // Set last because a failed ASSERT leaves SetUp early and gtest still calls TearDown,
        // which then skips stopping parts that were never started.
        up = true;
    }
    void TearDown() override
    {
        if (up) {
            mnSystemStop();
            transSceneCaptureRelease();
            // Queued texture jobs have to run before their queue is destroyed. The limit of 16
            // rounds keeps a queue that never empties from hanging the test.
            for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
                gpuTexJobPump();
            gpuTexJobQueueDestroy();
            dsSceneManagerDestroy();
            gpuPrimManagerDestroy();
            zqGpuShutdown();
            pf::setGpuBackend(nullptr);
            zqGpuResetRecordForTests();
        }
        ImgFolderTest::TearDown();
    }
    // Polls until rows 0 and 1 both report the kind, for at most 10 seconds. A kind that transLoad
    // refuses, such as one already held, gives false at once.
    static bool load(std::int32_t kind)
    {
        if (!transLoad(kind))
            return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(transIsLoaded(0, kind) && transIsLoaded(1, kind))) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            transPoll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void sceneFrame()
    {
        manager->beginFrame();
        manager->drawFrame(false);
        // Cleared by hand so that the next call starts from the same state as this one.
        manager->updatedThisFrame = 0;
    }

    pf::GpuRecordingBackend backend;
    dsSceneManager* manager = nullptr;
    bool up = false;
};

TEST_F(TransitionCapture, TheCaptureNodeShowsLayer128AndTheSceneCopiesIntoIt)
{
    dsScene* s = manager->find(1);
    if (s == nullptr)
        s = manager->createScene(1, 1);
    ASSERT_NE(s, nullptr);
    s->type = 3;
    s->setRenderTarget(64, 32, true);
    s->enabled = 1;
    s->addLayers(0x80);
    sceneFrame();
    // Both kinds are loaded before the cases run, since transIn refuses a kind that is not loaded.
    ASSERT_TRUE(load(5));
    ASSERT_TRUE(load(0));

    struct Case {
        std::int32_t row;
        std::int32_t kind;
        bool shown;
    };
    // Row 0 shows scene 1 for both flags (kind 0 sets the first, kind 5 the
    // second); row 1 has no scene and its node keeps its own texture.
    const Case cases[] = {{0, 0, true}, {0, 5, true}, {1, 5, false}};
    for (const Case& c : cases) {
        // Cleared for each case, so a 1 below comes from this transIn and not from the case
        // before, and the 0 of row 1 shows that it asked for no copy.
        s->layers.pending.capture128 = 0;
        ASSERT_TRUE(transIn(c.row, c.kind, 0.0f)) << c.row << " " << c.kind;
        const transUnit& u = transManagerPeek()->rows[c.row].units[c.kind];
        ASSERT_NE(u.capture, nullptr);
        if (!c.shown) {
            EXPECT_EQ(u.capture->textureOverride, nullptr);
            EXPECT_EQ(s->layers.pending.capture128, 0);
            continue;
        }
        ASSERT_NE(u.capture->textureOverride, nullptr);
        EXPECT_EQ(u.capture->textureOverride->deviceTexture, s->findLayer(128));
        EXPECT_EQ(s->layers.pending.capture128, 1);
        // The next frame copies the picture into that target.
        const dsTargetEntry* target = s->layers.findEntry(s->layers.layer(128)->targetDescs[0], 128, 0);
        ASSERT_NE(target, nullptr);
        // Drops the calls made so far, so the count of one draw covers the next frame alone.
        backend.clearCalls();
        sceneFrame();
        EXPECT_EQ(backend.count("DrawPrimitiveUP"), 1u);
        const auto& calls = backend.calls();
        // Calls are recorded as text: for a surface with handle 17 the search is for
        // "SetRenderTarget 0 17".
        EXPECT_NE(std::find(calls.begin(), calls.end(), "SetRenderTarget 0 " + std::to_string(target->surface->handle())),
                  calls.end());
    }
}

}  // namespace
