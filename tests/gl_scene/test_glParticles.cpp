// The smoke bombs' effect of the default particle pack on the GL backend
// (Mesa's software renderer on an X server of the test's own): started in
// display scene 1 and read back around the place the projection puts its
// emitters: nothing there before the system's first step, billboards after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "gl_scene/glSceneDevice.h"
#include "gl_scene/glStadiumFixture.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/particle/paPack.h"
#include "prg/draw/particle/paSystem.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestWait.h"
#include "zq/gpuTex.h"

using namespace glscene;

class GlParticles : public glscene::GlStadiumFixture {
protected:
    // Pixels other than the sky in a square of side 2r + 1 around p.
    static int litAround(const std::vector<std::uint32_t>& f, std::array<int, 2> p, int r)
    {
        int n = 0;
        for (int y = std::max(0, p[1] - r); y <= std::min(int(kHeight) - 1, p[1] + r); ++y)
            for (int x = std::max(0, p[0] - r); x <= std::min(int(kWidth) - 1, p[0] + r); ++x)
                n += f.at(std::size_t(y) * kWidth + std::size_t(x)) != kSky ? 1 : 0;
        return n;
    }
};

TEST_F(GlParticles, TheSmokeBombsEffectDrawsItsBillboardsAroundTheEmitter)
{
    const std::vector<std::uint8_t> bytes = klvtest::defaultFile(sysFileIdParticlePack);
    stPackView pack;
    ASSERT_TRUE(pack.open(bytes.data(), bytes.size()));
    ASSERT_NE(startScene(), nullptr);
    {
        // Looking at the bomb from 6 m (target first, then the eye).
        look({0.0f, 1.2f, 0.0f}, {0.0f, 1.5f, -6.0f}, 0.9f, 0.5f, 100.0f);

        ASSERT_TRUE(paSystem::create(paSystemConfig{}));
        paSystem* system = paSystem::instance();
        paSystem::enterMainScene(system);
        // The pack's textures under their entry names.
        std::vector<gpuTex*> textures;
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            const stPackItem it = pack.item(i);
            if (paPackIsEffect(it))
                continue;
            gpuTex* t = gpuTex::gpuTexFromImage(it.data, it.size, 0);
            ASSERT_NE(t, nullptr) << paPackEntryName(pack, i);
            // The record's pixels were copied into the texture's own block.
            if (t->kind != kGpuTexKindFile)
                t->kind = kGpuTexKindOwn;
            t->update();
            t->requestUpload();
            textures.push_back(t);
            system->registerTexture(paPackEntryName(pack, i).c_str(), t, t->id);
        }
        EXPECT_TRUE(klvtest::eventually([&textures] {
            gpuTexJobPump();
            return std::all_of(textures.begin(), textures.end(),
                               [](const gpuTex* t) { return t->loadState.load() == kGpuTexLoadDone; });
        }));
        const stPackItem effect = pack.item(0);
        const std::uint32_t key = system->loadResource(effect.data, effect.size, "SmokeBomb");
        ASSERT_NE(key, 0u);
        zqMatrix at;
        zqMatrixIdentity(&at);
        ASSERT_NE(system->startEffect(key, at), 0u);

        const std::array<int, 2> bomb = pixel({0.0f, 0.8f, 0.0f});
        ASSERT_GE(bomb[0], 0);
        ASSERT_LT(bomb[0], int(kWidth));
        // Started but suspended: nothing drawn.
        const auto before = draw(1);
        ASSERT_EQ(before.size(), std::size_t(kWidth) * kHeight);
        EXPECT_EQ(litAround(before, bomb, 12), 0);
        // Running: smoke and fire around the emitters, the sky far from them.
        system->suspended = 0;
        std::vector<std::uint32_t> after;
        for (int f = 0; f < 40; ++f)
            after = draw(1);
        keep({&after});
        EXPECT_GT(litAround(after, bomb, 12), 100);
        EXPECT_EQ(after.at(0), kSky);
        EXPECT_EQ(after.at(std::size_t(kHeight - 1) * kWidth + kWidth - 1), kSky);
        // Fire is redder than the sky anywhere: some pixel near the bomb is.
        int redOverBlue = -255;
        for (int y = bomb[1] - 12; y <= bomb[1] + 12; ++y)
            for (int x = bomb[0] - 12; x <= bomb[0] + 12; ++x) {
                const std::uint32_t v = after.at(std::size_t(std::clamp(y, 0, int(kHeight) - 1)) * kWidth +
                                                 std::size_t(std::clamp(x, 0, int(kWidth) - 1)));
                redOverBlue = std::max(redOverBlue, int((v >> 16) & 255) - int(v & 255));
            }
        EXPECT_GT(redOverBlue, 40);

        paSystem::destroy(system);
        for (gpuTex* t : textures)
            t->release();
        for (int i = 0; i < 64 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
            gpuTexJobPump();
    }
}
