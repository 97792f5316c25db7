// The HUD drawn on the GL backend (Mesa's software renderer on an X server
// of the test's own) from the default data set's "game_00" and digit
// sheet: the score board's digits and the clock read back where the
// layout puts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gameNotify.h"
#include "prg/mn/mnDs.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnHudWindow.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/datman/option/datmanEnvData.h"
#include "gl_overlays/glOverlayDevice.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

// The desktop message bus library keeps one buffer for the whole run once the
// display libraries have started it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

namespace {

constexpr std::uint32_t kWidth = 1280, kHeight = 720;
constexpr std::uint32_t kClear = 0x282828u;

using gloverlay::bringDown;
using gloverlay::whiteInk;

}  // namespace

class GlHud : public klvtest::ImgFolderTest {
protected:
    void SetUp() override
    {
        if (!klvtest::GlDisplay::up())
            GTEST_SKIP() << "no X server for GL (Xvfb missing)";
        if (!gl.open(pf::kNoWindow))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << gl.error();
        ImgFolderTest::SetUp();
        opened = true;
        env = sysEnv::get();
        savedBack = env->backBuffer;
        env->backBuffer = {std::int32_t(kWidth), std::int32_t(kHeight), 0};
        savedWide = env->wideSetting;
        env->wideSetting = 1;
        ASSERT_TRUE(gloverlay::bringUp(&gl, kWidth, kHeight)) << gl.error();
        dsSceneManagerCreate();
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        dsScene* one = dsDisplayFrameStart();
        ASSERT_NE(one, nullptr);
        dsSceneSetClear(&one->effects, float((kClear >> 16) & 255) / 255.0f, float((kClear >> 8) & 255) / 255.0f,
                        float(kClear & 255) / 255.0f, 1.0f);
        ASSERT_TRUE(mnSceneObjectsAdd());
        up = true;
    }
    void TearDown() override
    {
        if (!opened)
            return;
        if (up) {
            delete hud;
            delete manager;
            mnGameTexDestroy();
            for (mnOpd* l : layouts)
                mnDataRelease(l);
            for (mnTexHandle* t : textures)
                mnTexRelease(t);
            mnTexManagerDestroy();
            mnDataManagerDestroy();
            mnSceneObjectsRemove();
            mnRootDelete();
            mnRenderListsFree();
            mnEnvDestroy();
            dsSceneManagerDestroy();
            dsShadowProjectorDestroy();
            bringDown();
        }
        env->wideSetting = savedWide;
        env->backBuffer = savedBack;
        ImgFolderTest::TearDown();
    }
    // Registers every entry of a package of the default data set.
    void loadPackage(sysFileId id)
    {
        packages.push_back(klvtest::defaultFile(id));
        const std::vector<std::uint8_t>& block = packages.back();
        ASSERT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            if (n >= 4 && std::memcmp(d, "DPOK", 4) == 0) {
                mnOpd* l = mnDataLoad(name, d, n);
                if (l != nullptr)
                    layouts.push_back(l);
                return l != nullptr;
            }
            mnTexHandle* t = mnTexAcquire(d, n, name);
            if (t != nullptr) {
                textures.push_back(t);
                mnTexUpload(t);
            }
            return t != nullptr;
        }));
    }
    std::vector<std::uint32_t> draw(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            hud->update();
            mnTexFlushUploads();
            dsSceneManagerGet()->beginFrame();
            dsSceneManagerGet()->drawFrame(false);
            dsSceneManagerGet()->updatedThisFrame = 0;
            for (int k = 0; k < 4; ++k)
                gpuTexJobPump();
        }
        pf::GpuHandle bb = gl.getRenderTarget(0);
        pf::GpuLevelDesc d;
        gl.levelDesc(bb, 0, &d);
        pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
        std::vector<std::uint32_t> out;
        pf::GpuLocked l;
        if (gl.getRenderTargetData(bb, sys) == pf::kGpuOk && gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
            for (std::uint32_t y = 0; y < d.height; ++y)
                for (std::uint32_t x = 0; x < d.width; ++x) {
                    std::uint32_t v;
                    std::memcpy(&v, l.bits + y * l.pitch + x * 4, 4);
                    out.push_back(v & 0xFFFFFFu);
                }
            gl.unlock(sys, 0, 0);
        }
        gl.release(sys);
        gl.release(bb);
        if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
            std::ofstream file(keep, std::ios::binary);
            file << "P6 " << kWidth << " " << kHeight << " 255\n";
            for (std::uint32_t v : out) {
                const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                file.write(rgb, 3);
            }
        }
        return out;
    }

    klvtest::NotedGl gl;
    bool up = false, opened = false;
    std::int32_t savedWide = 0;
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
    std::vector<std::vector<std::uint8_t>> packages;
    std::vector<mnOpd*> layouts;
    std::vector<mnTexHandle*> textures;
    game::Manager* manager = nullptr;
    mnHudWindow* hud = nullptr;
};

TEST_F(GlHud, TheBoardAndTheClockShowTheirDigits)
{
    loadPackage(sysFileIdMenuGameLayouts);
    loadPackage(sysFileIdMenuHudTextures);
    // The settings pages' options with every element shown.
    datmanOptionRecord* ownRecord = datmanOptionCurrent() == nullptr ? datmanOptionCurrentCreate() : nullptr;
    std::uint8_t* o = datmanOptionBlock();
    ASSERT_NE(o, nullptr);
    std::uint8_t saved[6];
    std::memcpy(saved, o + 0x35, 6);
    std::memset(o + 0x35, 1, 6);
    manager = new game::Manager();
    manager->runState = 3;
    hud = new mnHudWindow();
    for (int i = 0; i < 8 && hud->state != 3; ++i)
        hud->update();
    ASSERT_TRUE(hud->active);

    gameEventNotify period;
    period.kind = 13;
    period.payload.assign(4, 0);
    period.bytes = 24;
    hud->handleMessage(&period);
    draw(1);  // the show starts
    gameEventNotify goal;
    gameNotifyBegin(&goal, 6);
    gameNotifyWriter w{goal};
    w.u8(20);
    w.u32(0);
    w.u8(9);
    w.u8(0);
    w.u8(0);
    w.u8(255);
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f})
        w.f32(f);
    w.u32(7);
    w.u32(3);
    gameNotifyEnd(&goal, true);
    hud->handleMessage(&goal);
    gameMatchInfo info;
    gameEventMessageInit(&info);
    info.minutes = 5;
    info.seconds = 8;
    hud->handleMessage(&info);

    const std::vector<std::uint32_t> f = draw(4);
    std::memcpy(o + 0x35, saved, 6);
    datmanOptionCurrentDestroy(ownRecord);
    ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
    auto ink = [&f](int left, int top, int w, int h) {
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += whiteInk(f[std::size_t(y) * kWidth + std::size_t(x)]) ? 1 : 0;
        return n;
    };
    // The board at (520, 20): side 0's single digit at 30, side 1's at 186
    // (24 x 32 cells from 4 down); the clock at (40, 20): minutes units at
    // 32, seconds units at 88, seconds tens at 64; no minutes tens below
    // ten minutes.
    EXPECT_GT(ink(520 + 30, 24, 24, 32), 40);
    EXPECT_GT(ink(520 + 186, 24, 24, 32), 40);
    EXPECT_GT(ink(40 + 32, 24, 24, 32), 40);
    EXPECT_GT(ink(40 + 88, 24, 24, 32), 40);
    EXPECT_GT(ink(40 + 64, 24, 24, 32), 40);
    EXPECT_EQ(ink(40 + 8, 24, 20, 32), 0);
    // A 7 has no lower left stroke; a 3 neither, an 8 would.
    EXPECT_EQ(ink(520 + 30 + 5, 24 + 18, 3, 10), 0);
}
