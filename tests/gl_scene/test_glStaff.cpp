// Stadium 1's pitch-side staff on the GL backend: the staff placed at the
// benches (two lines at z 34.5 and 36 beside the halfway line) are drawn
// where the projection puts them, as models near the camera and as
// billboards when forced, and nothing is drawn while the renderer is
// suspended.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "gl_scene/glSceneFixture.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stStaffManager.h"
#include "prg/draw/st/stStaffRender.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kSky;
using glscene::kWidth;

class GlStaff : public glscene::GlSceneFixture {};

TEST_F(GlStaff, TheBenchStaffOfStadiumOneAreDrawn)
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
        // On the pitch, low, looking at the benches across the near touch
        // line (target first, then the eye; the window mirrored as in the
        // stadium's test).
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 1.0f, 35.0f}, {0.0f, 2.5f, 24.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        std::swap(camera.left, camera.right);
        camera.setNear(0.5f);
        camera.setFar(500.0f);
        zqLight sun;
        sun.setKind(zqLightKindParallel);
        sun.setDirection({-0.3f, -0.8f, 0.4f});
        sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
        zqLightRegistryGet()->add(&sun);
        zqLightRegistryGet()->setWorldMatrix(camera.getView());
        dsCopyView(cameraStackGet()->view(), camera);

        auto* manager = new stManager();
        stSetupRecord r;
        r.bytes[0] = 1;
        manager->setup(r);
        manager->requestBuild();
        dsSceneManager* m = dsSceneManagerGet();
        auto draw = [&] {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            return frame();
        };
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            return manager->status() == 2;
        }));
        EXPECT_EQ(manager->refusedFiles, 0u);
        stCore* core = manager->core;
        ASSERT_NE(core->staffSet, nullptr);
        stStaffRender* render = core->staffSet->renderer;
        ASSERT_NE(render, nullptr);
        // The bench lines (scene type 4), as a match places them.
        core->staffSet->placeStaff(4);
        ASSERT_GT(render->counts[3] + render->counts[4], 0u);
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        // The figures of the front line (z 34.5 to 35), at chest height.
        std::vector<std::array<int, 2>> points;
        for (std::uint32_t k : {3u, 4u})
            for (std::uint32_t i = 0; i < render->counts[k]; ++i) {
                const stStaffRender::Figure& f = render->figure(k, i);
                points.push_back(glscene::pixelOf(camera, {f.x, 1.2f, f.z}));
            }
        render->setSuspended(1);
        draw();
        const auto without = draw();
        render->setSuspended(0);
        draw();
        const auto models = draw();
        render->setForm(2);
        draw();
        const auto billboards = draw();
        ASSERT_EQ(models.size(), std::size_t(kWidth) * kHeight);
        if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
            // The three pictures side by side.
            std::ofstream out(keep, std::ios::binary);
            out << "P6 " << 3 * kWidth << " " << kHeight << " 255\n";
            for (std::uint32_t y = 0; y < kHeight; ++y)
                for (const auto* f : {&without, &models, &billboards})
                    for (std::uint32_t x = 0; x < kWidth; ++x) {
                        const std::uint32_t v = (*f)[std::size_t(y) * kWidth + x];
                        const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                        out.write(rgb, 3);
                    }
        }
        int changedByModels = 0, changedByBillboards = 0;
        for (const auto& p : points) {
            changedByModels += at(models, p) != at(without, p) ? 1 : 0;
            changedByBillboards += at(billboards, p) != at(without, p) ? 1 : 0;
        }
        // Most figures of the front line show in both forms (a few may hide
        // behind one another).
        EXPECT_GT(changedByModels * 2, int(points.size())) << changedByModels << " of " << points.size();
        EXPECT_GT(changedByBillboards * 2, int(points.size())) << changedByBillboards << " of " << points.size();
        // Away from the figures, high above them, the picture is the same.
        const auto sky = glscene::pixelOf(camera, {0.0f, 9.0f, 60.0f});
        EXPECT_EQ(at(models, sky), at(without, sky));

        manager->requestRelease();
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            return manager->status() == 0;
        }));
        delete manager;
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    }
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    glscene::deviceDown();
}

}  // namespace
