// Stadium 1's crowd on the GL backend (Mesa's software renderer on an X
// server of the test's own): the stadium is built once without its crowd
// (the crowd step switched off) and once with it, and the far stand is read
// back where the projection puts its steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gl_scene/glSceneDevice.h"
#include "gl_scene/glSceneFixture.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "support/klvTestWait.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kSky;
using glscene::kWidth;

class GlCrowd : public glscene::GlSceneFixture {
protected:
    static void keep(const std::vector<std::uint32_t>& f, const char* suffix)
    {
        const char* base = std::getenv("KLV_KEEP_FRAME");
        if (base == nullptr || f.size() != std::size_t(kWidth) * kHeight)
            return;
        std::ofstream out(std::string(base) + suffix, std::ios::binary);
        out << "P6 " << kWidth << " " << kHeight << " 255\n";
        for (std::uint32_t v : f) {
            const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
            out.write(rgb, 3);
        }
    }
};

}  // namespace

TEST_F(GlCrowd, StadiumOneShowsSpectatorsOnItsStands)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    sysFileStart(sysFileControlGet());
    ASSERT_TRUE(glscene::deviceUp(&gl)) << gl.error();
    dsSceneManagerCreate();
    {
        dsScene* s = dsDisplayFrameStart();
        ASSERT_NE(s, nullptr);
        dsSceneSetClear(&s->effects, float((kSky >> 16) & 255) / 255.0f, float((kSky >> 8) & 255) / 255.0f,
                        float(kSky & 255) / 255.0f, 1.0f);
        // From above the pitch at the far stand (z > 0; the target is given
        // first, then the eye).
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 3.0f, 42.0f}, {0.0f, 12.0f, -20.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.45f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        std::swap(camera.left, camera.right);
        camera.setNear(1.0f);
        camera.setFar(500.0f);
        zqLight sun;
        sun.setKind(zqLightKindParallel);
        sun.setDirection({-0.3f, -0.8f, 0.4f});
        sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
        zqLightRegistryGet()->add(&sun);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);
        symbolDataManager* symbols = symbolDataManager::instance();
        symbols->acquire(0);
        ASSERT_TRUE(klvtest::eventually([&] { return symbols->loaded(0) != nullptr; }));

        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        // Builds stadium 1 and answers its third frame.
        auto shot = [&](bool crowd) {
            sysEnvQuality().featureTest = crowd ? 0xFFFFFFFFu : 0xFFFFFFFFu & ~0x100000u;
            auto* manager = new stManager();
            stSetupRecord r;
            r.bytes[0] = 1;
            r.bytes[6] = 100;
            r.bytes[7] = 100;
            manager->setup(r);
            manager->requestBuild();
            EXPECT_TRUE(klvtest::eventually([&] {
                manager->update();
                gpuTexJobPump();
                return manager->status() == 2;
            }));
            EXPECT_EQ(manager->refusedFiles, 0u);
            EXPECT_EQ(manager->core->crowdManager != nullptr && manager->core->crowdManager->data != nullptr, crowd);
            draw();
            draw();
            auto f = draw();
            manager->requestRelease();
            EXPECT_TRUE(klvtest::eventually([&] {
                manager->update();
                return manager->status() == 0;
            }));
            delete manager;
            return f;
        };
        const auto bare = shot(false);
        const std::uint32_t basesBefore = gStAudiTexBaseDraws;
        const auto full = shot(true);
        ASSERT_EQ(full.size(), std::size_t(kWidth) * kHeight);
        ASSERT_EQ(bare.size(), full.size());
        keep(bare, ".bare.ppm");
        keep(full, ".crowd.ppm");
        // The crowd texture bases drew the crowd models into the textures.
        EXPECT_GT(gStAudiTexBaseDraws, basesBefore);
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        // Along the far stand's three steps, 1 m above each step's top
        // where the spectators stand: most places differ from the bare
        // stand, and the crowd's colours vary from cell to cell.
        int differ = 0, total = 0;
        std::set<std::uint32_t> colours;
        for (int step = 0; step < 3; ++step) {
            const float y = 1.5f + 2.0f * float(step) + 0.8f, z = 41.5f + 3.0f * float(step);
            for (float x = -24.0f; x <= 24.0f; x += 1.0f) {
                const auto p = glscene::pixelOf(camera, {x, y, z});
                ++total;
                differ += at(full, p) != at(bare, p) ? 1 : 0;
                colours.insert(at(full, p));
            }
        }
        EXPECT_GT(differ, total * 2 / 3) << differ << " of " << total;
        EXPECT_GE(colours.size(), 12u);
        // Above the roof nothing changed.
        EXPECT_EQ(at(full, {int(kWidth) / 2, 0}), at(bare, {int(kWidth) / 2, 0}));

        symbols->release(0);
        symbolDataManager::destroy();
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    }
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    glscene::deviceDown();
}
