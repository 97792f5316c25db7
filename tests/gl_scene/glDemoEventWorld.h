#pragma once
// A demo event's world drawn on a GL display: the demo event tests' squads
// and cast over the motion catalogue, with a GL context of the scene tests'
// picture size, the back buffer and the quality words set for it and given
// back afterwards. Skipped where the machine has no display for GL.
#include <gtest/gtest.h>

#include <cstdint>

#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demo_event/demoEventFixture.h"
#include "zq/gpuTex.h"

namespace glscene {

class GlDemoEventWorld : public demoeventtest::WorldOf<anmtest::CatalogueArchives> {
protected:
    void SetUp() override
    {
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        opened = true;
        env = sysEnv::get();
        savedBack = env->backBuffer;
        env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
        savedQuality = sysEnvQuality();
        sysEnvQuality().featureTest = 0;
        WorldOf::SetUp();
    }
    void TearDown() override
    {
        if (!opened)
            return;
        WorldOf::TearDown();
        sysEnvQuality() = savedQuality;
        env->backBuffer = savedBack;
    }
    // One round of the loaders the game's frame runs: the character
    // manager, the data and stream jobs, the texture jobs.
    static void pump()
    {
        plManager::instance()->step();
        plDataPump();
        plStrJobPump();
        gpuTexJobPump();
    }

    klvtest::NotedGl gl;
    bool opened = false;
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
    sysQualityWords savedQuality;
};

}  // namespace glscene
