#pragma once
// A stadium test: a temporary "img/" folder with the file layer, a display
// scene manager with scene 1 over the recording device, and a loop that
// runs frames until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/pfGpuRecording.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelProgram.h"

namespace sttest {

class StadiumTest : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        ImgFolderTest::SetUp();
        zqGpuResetRecordForTests();
        zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = 640;
        zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = 360;
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gpuPrimManagerCreate();
        gpuTexReductionLevel = 0;
        gpuTexDeferredLoad = 0;
        env = sysEnv::get();
        saved = env->backBuffer;
        env->backBuffer = {640, 360, 0};
        savedQuality = sysEnvQuality();
        dsSceneManagerCreate();
        dsDisplayFrameStart();
    }
    void TearDown() override
    {
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        dsSceneManagerDestroy();
        for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
            gpuTexJobPump();
        gpuTexJobQueueDestroy();
        sysEnvQuality() = savedQuality;
        env->backBuffer = saved;
        // What a test's stadium or model layer made on this device goes with
        // it, so that no later test releases it through a freed device.
        dsModelLayerShutdown();
        zqVertexDeclarationCacheClear();
        gpuPrimManagerDestroy();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
        ImgFolderTest::TearDown();
    }
    void startFiles() { sysFileStart(sysFileControlGet()); }
    // Runs `step` and the texture jobs once a frame until done() holds;
    // false after ten seconds.
    template <class Step, class Done>
    static bool runUntil(Step step, Done done, int* frames = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int n = 0;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            step();
            gpuTexJobPump();
            ++n;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (frames != nullptr)
            *frames = n;
        return true;
    }

    pf::GpuRecordingBackend backend;
    sysEnv* env = nullptr;
    sysEnvBufferSize saved;
    sysQualityWords savedQuality;
};

// A stadium test with the draw-request router and a stadium manager, which
// builds a stadium of the default data set through the commands a match's
// loading posts.
class StadiumManagerTest : public StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        dsRouterMake();
        manager = new stManager();
    }
    void TearDown() override
    {
        delete manager;
        dsRouterFree();
        StadiumTest::TearDown();
    }
    static void post(sysActorMessage* m) { sysActorPostMessage(m, dsRouterGet()); }
    // The command's answer, 7 when nobody answers.
    static std::uint8_t answer(std::int32_t code)
    {
        stAnswerRequest r(code);
        r.answer = 7;
        post(&r);
        return r.answer;
    }
    // Copies the stadium archives, starts the file layer and posts the
    // set-up record (its bytes 2 and 6 the given ones) and the build; the
    // caller waits for what it needs.
    void postBuild(std::uint8_t stadium, std::uint8_t byte6 = 0, std::uint8_t byte2 = 0)
    {
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
        const std::uint8_t record[10] = {stadium, 0, byte2, 0, 0, 0, byte6, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        post(&setup);
        sysActorMessage build;
        build.code = kStCmdBuild;
        post(&build);
    }

    stManager* manager = nullptr;
};

}  // namespace sttest
