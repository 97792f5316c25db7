// The pitch of stadium 1 on the GL backend: the stadium manager builds the
// default data set's stadium, and the frame read back shows the two greens
// of the mown stripes and the white of a line where the projection puts
// them. The pitch's faces show from both sides, so the camera is not
// mirrored here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gl_scene/glSceneFixture.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg/system/file/sysFileControl.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "tools/datagen/datagenPitch.h"
#include "zq/zqCameraStack.h"
#include "zq/zqLight.h"

namespace {

using glscene::kHeight;
using glscene::kSky;
using glscene::kWidth;

struct Rgb {
    int r, g, b;
};
Rgb rgb(std::uint32_t v) { return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }
Rgb expected(const float (&c)[3]) { return {int(c[0] * 255.0f), int(c[1] * 255.0f), int(c[2] * 255.0f)}; }
bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

class GlPitch : public glscene::GlSceneFixture {};

TEST_F(GlPitch, StadiumOneHasStripedGrassAndWhiteLines)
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
        // Low over the halfway line, looking along it (target first, then
        // the eye, as the other stadium scenes give them).
        cameraView camera;
        camera.setEyeTargetUp({0.0f, 0.0f, -4.0f}, {0.0f, 6.0f, -14.0f}, {0.0f, 1.0f, 0.0f});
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

        symbolDataManager* symbols = symbolDataManager::instance();
        symbols->acquire(0);
        ASSERT_TRUE(klvtest::eventually([&] { return symbols->loaded(0) != nullptr; }));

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
        draw();
        const auto full = draw();
        ASSERT_EQ(full.size(), std::size_t(kWidth) * kHeight);
        auto at = [&full](std::array<int, 2> p) {
            const int x = std::clamp(p[0], 0, int(kWidth) - 1), y = std::clamp(p[1], 0, int(kHeight) - 1);
            return full.at(std::size_t(y) * kWidth + std::size_t(x));
        };

        // Stripe 0 (x 0 to 5.25) is the light one, stripe -1 the dark one.
        const Rgb light = rgb(at(glscene::pixelOf(camera, {2.6f, 0.0f, -4.0f})));
        const Rgb dark = rgb(at(glscene::pixelOf(camera, {-2.6f, 0.0f, -4.0f})));
        EXPECT_TRUE(near(light, expected(datagen::kPitchLight), 24)) << light.r << " " << light.g << " " << light.b;
        EXPECT_TRUE(near(dark, expected(datagen::kPitchDark), 24)) << dark.r << " " << dark.g << " " << dark.b;
        EXPECT_GT(light.g, dark.g);
        // The halfway line: white within a pixel or two of where it lies,
        // and nowhere on the grass beside it.
        auto whitest = [&](zqVec3 p) {
            const std::array<int, 2> c = glscene::pixelOf(camera, p);
            int best = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const Rgb v = rgb(at({c[0] + dx, c[1] + dy}));
                    best = std::max(best, std::min({v.r, v.g, v.b}));
                }
            return best;
        };
        const int line = expected(datagen::kPitchLineColour).r;
        EXPECT_GE(whitest({0.0f, datagen::kPitchLineLift, -4.0f}), line - 24);
        EXPECT_GE(whitest({0.0f, datagen::kPitchLineLift, -2.0f}), line - 24);
        EXPECT_LT(whitest({2.6f, 0.0f, -4.0f}), 120);

        manager->requestRelease();
        ASSERT_TRUE(klvtest::eventually([&] {
            manager->update();
            return manager->status() == 0;
        }));
        delete manager;
        symbols->release(0);
        symbolDataManager::destroy();
        zqLightRegistryGet()->remove(&sun);
        zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
    }
    dsSceneManagerDestroy();
    dsShadowProjectorDestroy();
    glscene::deviceDown();
}
