#pragma once
// A demo event's world drawn on a GL display: the demo event tests' squads
// and cast over the motion catalogue, with a GL context of the scene tests'
// picture size, the back buffer and the quality words set for it and given
// back afterwards. Skipped where the machine has no display for GL.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/pm/plDataPlayer.h"
#include "prg/draw/pm/plDataRes.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/demo/event/demoEventScript.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/env/sysEnv.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/demo_event/demoEventFixture.h"
#include "support/klvTestWait.h"
#include "zq/gpuTex.h"
#include "zq/zqLight.h"

namespace glscene {

class GlDemoEventWorld : public demoeventtest::WorldOf<anmtest::CatalogueArchives>, protected glscene::GlSceneContext {
protected:
    void SetUp() override
    {
        if (const std::string why = openContext(true); !why.empty())
            GTEST_SKIP() << why;
        WorldOf::SetUp();
    }
    void TearDown() override
    {
        if (!opened)
            return;
        WorldOf::TearDown();
        giveBackContext();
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

    // One frame of a demo event: the event, its script scenes, the loaders.
    static void frameOf(demoEventManager* event)
    {
        event->update();
        std::vector<sysActor*> kids(event->children.begin(), event->children.end());
        for (sysActor* k : kids)
            if (auto* s = dynamic_cast<demoEventScript*>(k))
                s->update();
        pump();
    }
    // Plays the event until its first scene waits for its owner (phase 4)
    // or the event gives up (step 5).
    static bool toTheFirstScene(demoEventManager* event)
    {
        return klvtest::eventually([&] {
            frameOf(event);
            return event->phase == 4 || event->step == 5;
        });
    }
    // Draws two frames seen through the camera on top of the stack (the
    // playing scene's) and answers that view.
    static cameraView& drawThroughTheTopCamera()
    {
        cameraUpdateView(cameraStackGet());
        cameraView& view = cameraStackGet()->view();
        zqLightRegistryGet()->setWorldMatrix(view.getView());
        drawTwoFrames();
        return view;
    }
    // Two frames of the scene manager, so that the second shows what the
    // first's texture jobs made ready.
    static void drawTwoFrames()
    {
        dsSceneManager* m = dsSceneManagerGet();
        for (int f = 0; f < 2; ++f) {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            gpuTexJobPump();
        }
    }
    // Takes the drawing down after a test drew with `sun`: the router and the
    // scene manager, the character manager and the data its preloads still
    // read, the device.
    static void takeDown(zqLight* sun)
    {
        dsRouterSetStadium(nullptr);
        dsRouterFree();
        glscene::takeDownDrawing(sun);
    }
};

}  // namespace glscene
