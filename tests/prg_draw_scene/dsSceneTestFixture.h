/*
 * Builds a Google Test fixture that brings up the graphics device on a recording backend, creates
 * the scene manager on top, and undoes both after each test. Tests make scenes with their own
 * targets, put journalling objects in them and step whole frames. Objects that share one journal
 * leave their calls in a single list, so order across objects and scenes can be compared.
 */
#pragma once
// A display-scene manager over the recording device with a 1280 x 720
// back buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsSceneObj.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace dstest {

// Notes the order in which objects are drawn and the calls they get.
struct Journal {
    std::vector<std::string> lines;
};

class NotingObj : public dsSceneObj {
public:
    NotingObj(Journal* j, std::string n, std::uint32_t flags = 0x1080C) : journal(j), name(std::move(n))
    {
        drawFlags = flags;
    }
    ~NotingObj() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    void frameStart() override { note("frameStart"); }
    void beginFrame() override { note("beginFrame"); }
    void update() override { note("update"); }
    void draw() override { note("draw"); }
    // With name "a" and frameSceneId 1, a draw call appends "a.draw@1".
    void note(const char* what) { journal->lines.push_back(name + "." + what + "@" + std::to_string(frameSceneId)); }
    Journal* journal;
    std::string name;
    bool* deleted = nullptr;
};

class SceneDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT inside startDevice returns only from that function; this wrapper stops
        // SetUp as well, before the manager is created.
        ASSERT_NO_FATAL_FAILURE(startDevice());
        env = sysEnv::get();
        saved = env->backBuffer;
        env->backBuffer = {1280, 720, 0};
        savedFeatures = sysEnvQuality().featureTest;
        manager = dsSceneManagerCreate();
        // Drops the calls recorded during start-up, so a test sees only what it causes itself.
        backend.clearCalls();
    }
    void TearDown() override
    {
        // The test's own objects go with their scenes.
        if (dsSceneManager* m = dsSceneManagerGet())
            for (auto& [id, scene] : m->scenes())
                for (dsSceneObj* o : scene->objects.objects)
                    if (dynamic_cast<NotingObj*>(o) != nullptr)
                        o->dead = 1;
        dsSceneManagerDestroy();
        sysEnvQuality().featureTest = savedFeatures;
        env->backBuffer = saved;
        // Tears down in the reverse order of startDevice: primitives first, then the device they
        // were created on.
        gpuPrimManagerDestroy();
        zqGpuShutdown();
        // The backend is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // The recording device at 1280 x 720, the primitive manager on it.
    void startDevice()
    {
        zqGpuResetRecordForTests();
        zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = 1280;
        zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = 720;
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gpuPrimManagerCreate();
    }
    // A scene with its own target of w x h, enabled.
    dsScene* make(std::int32_t id, std::uint32_t w = 64, std::uint32_t h = 32)
    {
        dsScene* s = manager->createScene(id, 0);
        s->type = 3;
        s->setRenderTarget(w, h, true);
        s->enabled = 1;
        return s;
    }
    void frame()
    {
        manager->beginFrame();
        manager->drawFrame(false);
        // Reset by hand so that each call begins the next frame with the flag at 0.
        manager->updatedThisFrame = 0;
    }

    pf::GpuRecordingBackend backend;
    sysEnv* env = nullptr;
    sysEnvBufferSize saved;
    std::uint32_t savedFeatures = 0;
    dsSceneManager* manager = nullptr;
};

}  // namespace dstest
