#pragma once
// What a GL scene test opens and takes down around its drawing: an
// off-screen GL context on the test's X server, the back buffer at the
// scene tests' picture size and the quality words (both given back after
// the test), and the take-down of the scene manager, the character
// manager, the data its preloads still read and the device.
#include <cstdint>
#include <string>

#include "gl_scene/glSceneDevice.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/env/sysEnv.h"
#include "support/klvTestWait.h"
#include "zq/zqLight.h"

namespace glscene {

class GlSceneContext {
protected:
    // Opens the context and sets the back buffer; with `noFeatureTests` the
    // quality's feature test bits are cleared for the test. Answers why the
    // test cannot draw, or an empty string once everything is set.
    std::string openContext(bool noFeatureTests)
    {
        if (!klvtest::GlDisplay::up())
            return "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            return "no OpenGL 3.3 context: " + gl.error();
        opened = true;
        env = sysEnv::get();
        savedBack = env->backBuffer;
        env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
        savedQuality = sysEnvQuality();
        if (noFeatureTests)
            sysEnvQuality().featureTest = 0;
        return {};
    }
    void giveBackContext()
    {
        sysEnvQuality() = savedQuality;
        env->backBuffer = savedBack;
    }

    klvtest::NotedGl gl;
    bool opened = false;
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
    sysQualityWords savedQuality;
};

// Clears `scene` to the colour `rgb` (0xRRGGBB), opaque.
inline void clearTo(dsScene* scene, std::uint32_t rgb)
{
    dsSceneSetClear(&scene->effects, float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f,
                    float(rgb & 255) / 255.0f, 1.0f);
}

// Makes `sun` a white parallel light shining along `direction` and adds it
// to the light registry.
inline void addSun(zqLight* sun, zqVec3 direction)
{
    sun->setKind(zqLightKindParallel);
    sun->setDirection(direction);
    sun->setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    zqLightRegistryGet()->add(sun);
}

// Takes the drawing down after a test drew with `sun` (null for none): the
// light, the scene manager and the shadow projector, the character manager
// and the data its preloads still read, the device.
inline void takeDownDrawing(zqLight* sun)
{
    if (sun != nullptr)
        zqLightRegistryGet()->remove(sun);
    zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    plManager::destroy();
    plDataDropPreloads();
    klvtest::eventually([] {
        plDataPump();
        return plDataReleasedCount() == 0;
    });
    // A text job whose target went with its resource stops at its next
    // step, which the builders' loaded queries run in the game.
    for (int i = 0; i < 8 && plStrJobCount() != 0; ++i)
        plStrJobPump();
    deviceDown();
}

}  // namespace glscene
