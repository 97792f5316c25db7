#pragma once
// A pack test: a temporary "img/" folder with the file layer started, the
// recording graphics device, the display-scene manager with scene 1, and
// packs handed to the file layer through its memory registry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "prg/draw/respack/respackModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileName.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelProgram.h"

namespace respacktest {

constexpr sysFileId kPackId = sysFileIdMake(sysFileKindCv0, 0x321);

class PackTest : public klvtest::ImgFolderTest {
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
        savedRefresh = env->refreshIndex;
        savedInterval = env->presentInterval;
        // 60 steps a second, one scene time unit a frame.
        env->refreshIndex = 0;
        env->presentInterval = 1;
        dsSceneManagerCreate();
        dsDisplayFrameStart();
        sysFileStart(sysFileControlGet());
    }
    void TearDown() override
    {
        if (sysFileControlPeek())
            sysFileShutdown(sysFileControlPeek());
        dsSceneManagerDestroy();
        for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
            gpuTexJobPump();
        gpuTexJobQueueDestroy();
        env->refreshIndex = savedRefresh;
        env->presentInterval = savedInterval;
        // What the test's models made on this device goes with it, so that
        // no later test releases it through a freed device.
        dsModelLayerShutdown();
        zqVertexDeclarationCacheClear();
        gpuPrimManagerDestroy();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
        ImgFolderTest::TearDown();
    }

    // Serves the file bytes under the id.
    static void serve(sysFileId id, const std::vector<std::uint8_t>& file)
    {
        auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(file.size()));
        std::memcpy(copy, file.data(), file.size());
        sysFileMemoryRegistryGet()->add(id, copy, static_cast<std::uint32_t>(file.size()));
    }

    // Updates the actor (and the texture jobs) until it runs its script;
    // false after ten seconds.
    static bool untilRunning(respackModel* actor)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (actor->state != respackModel::kStateRunning) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            actor->update();
            gpuTexJobPump();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    pf::GpuRecordingBackend backend;
    sysEnv* env = nullptr;
    std::int32_t savedRefresh = 0, savedInterval = 0;
};

}  // namespace respacktest
