// Stadium 1's big screen on the GL backend: while its content is the live
// picture, the screen (a panel high behind the goal at x = -62) wears what
// scene 1's screen layer captured, so it shows the stadium itself; before,
// with nothing bound to texture 11241, it shows one flat colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

#include "gl_scene/glSceneFixture.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stScreen.h"
#include "prg/draw/st/stUpdateControl.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kSky;
using glscene::kWidth;

class GlScreen : public glscene::GlSceneFixture {};

TEST_F(GlScreen, TheLivePictureShowsOnTheScreen)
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
        // The screen layer, as the draw root gives scene 1 at the higher
        // qualities.
        s->addLayers(32);
        // From the pitch, looking at the screen (target first, then the
        // eye). The window is not mirrored here: with a mirrored window the
        // render objects' side planes cull the screen, which is in view.
        cameraView camera;
        camera.setEyeTargetUp({-62.0f, 12.0f, 0.0f}, {-40.0f, 9.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        camera.setPerspective(0.9f, float(kWidth) / float(kHeight), 0.0f, 0.0f);
        camera.setNear(1.0f);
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
            gpuTexJobPump();
            return frame();
        };
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            gpuTexJobPump();
            return manager->status() == 2;
        }));
        EXPECT_EQ(manager->refusedFiles, 0u);
        ASSERT_NE(manager->core->updateControl, nullptr);
        stUpdateWorkTv& tv = manager->core->updateControl->screen;
        // Another content, no live picture yet; no new choice for a while.
        tv.release();
        tv.content = 2;
        tv.counter = 9;
        draw();
        const auto before = draw();
        EXPECT_EQ(tv.liveTexture, nullptr);
        tv.content = 4;
        for (int i = 0; i < 4; ++i)
            draw();
        const auto live = draw();
        ASSERT_NE(tv.liveTexture, nullptr);
        ASSERT_EQ(live.size(), std::size_t(kWidth) * kHeight);
        if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
            std::ofstream out(keep, std::ios::binary);
            out << "P6 " << 2 * kWidth << " " << kHeight << " 255\n";
            for (std::uint32_t y = 0; y < kHeight; ++y)
                for (const auto* f : {&before, &live})
                    for (std::uint32_t x = 0; x < kWidth; ++x) {
                        const std::uint32_t v = (*f)[std::size_t(y) * kWidth + x];
                        const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                        out.write(rgb, 3);
                    }
        }
        auto at = [](const std::vector<std::uint32_t>& f, std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return f.at(std::size_t(y) * kWidth + std::size_t(x));
        };
        // The face of the panel towards the pitch (x = -61.9), sampled over
        // its inner part.
        std::set<std::uint32_t> flat, shown;
        int changed = 0, samples = 0;
        for (float y = 10.5f; y <= 13.5f; y += 0.25f)
            for (float z = -3.0f; z <= 3.0f; z += 0.25f) {
                const auto p = glscene::pixelOf(camera, {-61.85f, y, z});
                flat.insert(at(before, p));
                shown.insert(at(live, p));
                changed += at(before, p) != at(live, p) ? 1 : 0;
                ++samples;
            }
        EXPECT_LE(flat.size(), 2u);
        EXPECT_GE(shown.size(), 4u);
        EXPECT_GT(changed * 2, samples) << changed << " of " << samples;
        // Beside the screen the picture is the same.
        const auto beside = glscene::pixelOf(camera, {-61.85f, 12.0f, 8.0f});
        EXPECT_EQ(at(before, beside), at(live, beside));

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
