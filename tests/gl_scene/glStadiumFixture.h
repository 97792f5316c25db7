#pragma once
// Stadium 1 of the default data set in display scene 1 on the GL backend,
// seen through the game's camera: the view builder as the camera stack
// feeds it (right-handed, not mirrored), a sun, the stadium manager built
// over frames. Whatever a test leaves up (the stadium, the symbols, the
// sun, the scenes, the device) is taken down after it, also when the test
// stops early.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gl_scene/glSceneDevice.h"
#include "gl_scene/glSceneFixture.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqLight.h"

namespace glscene {

using Picture = std::vector<std::uint32_t>;

class GlStadiumFixture : public GlSceneFixture {
protected:
    void TearDown() override
    {
        if (stadium != nullptr)
            releaseStadium();
        if (symbolsHeld) {
            symbolDataManager::instance()->release(0);
            symbolDataManager::destroy();
            symbolsHeld = false;
        }
        if (sunAdded) {
            zqLightRegistryGet()->remove(&sun);
            zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
            sunAdded = false;
        }
        if (sceneUp) {
            dsSceneManagerDestroy();
            dsShadowProjectorDestroy();
        }
        if (deviceIsUp)
            deviceDown();
        GlSceneFixture::TearDown();
    }

    // The default set's archives and the file layer, the device, the
    // display-scene manager and scene 1 cleared to `sky`; null when any of
    // them failed (the test stops with a failure).
    dsScene* startScene(std::uint32_t sky = kSky)
    {
        if (!klvtest::copyMatchArchives()) {
            ADD_FAILURE() << "the default archives are missing";
            return nullptr;
        }
        sysFileStart(sysFileControlGet());
        deviceIsUp = deviceUp(&gl);
        if (!deviceIsUp) {
            ADD_FAILURE() << "the device did not come up: " << gl.error();
            return nullptr;
        }
        dsSceneManagerCreate();
        sceneUp = true;
        dsScene* s = dsDisplayFrameStart();
        if (s == nullptr) {
            ADD_FAILURE() << "display scene 1 was not made";
            return nullptr;
        }
        dsSceneSetClear(&s->effects, float((sky >> 16) & 255) / 255.0f, float((sky >> 8) & 255) / 255.0f,
                        float(sky & 255) / 255.0f, 1.0f);
        return s;
    }

    // The game's camera looking from eye at target, handed to the camera
    // stack's view that scene 1 draws with; the sun, from behind the near
    // touch line and above, reaches the shaders in that view's space.
    void look(zqVec3 target, zqVec3 eye, float fov, float nearDistance, float farDistance,
              zqVec3 up = {0.0f, 1.0f, 0.0f})
    {
        camera.setEyeTargetUp(target, eye, up);
        camera.setPerspective(fov, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(nearDistance);
        camera.setFar(farDistance);
        if (!sunAdded) {
            sun.setKind(zqLightKindParallel);
            sun.setDirection({-0.3f, -0.8f, 0.4f});
            sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
            zqLightRegistryGet()->add(&sun);
            sunAdded = true;
        }
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);
    }

    // Symbol set 0, which the menus hold before a match (the stadium's
    // emblems come from it).
    bool holdSymbols()
    {
        symbolDataManager* symbols = symbolDataManager::instance();
        symbols->acquire(0);
        symbolsHeld = true;
        return klvtest::eventually([symbols] { return symbols->loaded(0) != nullptr; });
    }

    // A stadium from its set-up record (stadium 1 unless given), built over
    // frames; null when the build did not finish.
    stManager* buildStadium(const stSetupRecord* record = nullptr)
    {
        stadium = new stManager();
        stSetupRecord r;
        r.bytes[0] = 1;
        stadium->setup(record != nullptr ? *record : r);
        stadium->requestBuild();
        const bool built = klvtest::eventually([this] {
            stadium->update();
            gpuTexJobPump();
            return stadium->status() == 2;
        });
        return built ? stadium : nullptr;
    }

    // Lets the stadium go over frames and deletes it.
    bool releaseStadium()
    {
        if (stadium == nullptr)
            return true;
        stadium->requestRelease();
        const bool released = klvtest::eventually([this] {
            stadium->update();
            return stadium->status() == 0;
        });
        delete stadium;
        stadium = nullptr;
        return released;
    }

    // The pixel at p, clamped to the picture.
    static std::uint32_t at(const Picture& f, std::array<int, 2> p)
    {
        const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
        return f.at(std::size_t(y) * kWidth + std::size_t(x));
    }
    // Where a world point lands on the picture.
    std::array<int, 2> pixel(zqVec3 p) { return pixelOf(camera, p); }

    // Pictures side by side as a binary PPM at $KLV_KEEP_FRAME (+ suffix),
    // for a person to look at.
    static void keep(const std::vector<const Picture*>& pictures, const char* suffix = "")
    {
        const char* base = std::getenv("KLV_KEEP_FRAME");
        if (base == nullptr)
            return;
        for (const Picture* p : pictures)
            if (p->size() != std::size_t(kWidth) * kHeight)
                return;
        std::ofstream out(std::string(base) + suffix, std::ios::binary);
        out << "P6 " << kWidth * pictures.size() << " " << kHeight << " 255\n";
        for (std::uint32_t y = 0; y < kHeight; ++y)
            for (const Picture* p : pictures)
                for (std::uint32_t x = 0; x < kWidth; ++x) {
                    const std::uint32_t v = (*p)[std::size_t(y) * kWidth + x];
                    const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                    out.write(rgb, 3);
                }
    }

    cameraView camera;
    zqLight sun;
    stManager* stadium = nullptr;

private:
    bool deviceIsUp = false;
    bool sceneUp = false;
    bool sunAdded = false;
    bool symbolsHeld = false;
};

}  // namespace glscene
