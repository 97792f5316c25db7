// The caption board drawn on the GL backend (Mesa's software renderer on an
// X server of the test's own) from the default data set's "game_01", the
// digit sheet and the text font: at a replay's start the board shows its
// replay title in white and nothing else below it.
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
#include "prg/mn/mnDs.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnStr.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace {

constexpr std::uint32_t kWidth = 1280, kHeight = 720;
constexpr std::uint32_t kClear = 0x282828u;

bool bringUp(pf::GpuBackend* backend)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    gpuPrimManagerCreate();
    return true;
}

void bringDown()
{
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
    gpuPrimManagerDestroy();
    dsDrawObjectsRelease();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

bool whiteInk(std::uint32_t c) { return ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200; }

}  // namespace

class GlCaptions : public klvtest::ImgFolderTest {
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
        ASSERT_TRUE(bringUp(&gl)) << gl.error();
        dsSceneManagerCreate();
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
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
            delete captions;
            mnGameTexDestroy();
            for (mnOpd* l : layouts)
                mnDataRelease(l);
            for (mnTexHandle* t : textures)
                mnTexRelease(t);
            mnFontCharTexManagerDestroy();
            mnFontDataManagerDestroy();
            mnStrDataUnitManagerDestroy();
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
    // Binds the default data set's text font into slot 0.
    void textFont()
    {
        fontFile = klvtest::defaultFile(sysFileIdMenuFontWkm);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* f = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(f->bind(fontFile.data(), fontFile.size()));
        f->refCount = 1;
        fonts->slots[0].font = f;
        mnFontCharTexSetup(50, true);
    }
    std::vector<std::uint32_t> draw(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            captions->update();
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
    std::vector<std::uint8_t> fontFile;
    std::vector<mnOpd*> layouts;
    std::vector<mnTexHandle*> textures;
    mnCaptionWindow* captions = nullptr;
};

// Half a second into a replay's start: the title panel 240 x 36 in the
// middle of the board's strip (layout x -120..120, y 120..156: columns
// 520..759, rows 480..515) with "Replay" written in white at its left; the
// screen below it and the rest of the strip stay as cleared.
TEST_F(GlCaptions, AReplaysStartShowsItsTitleInWhiteAndNothingBelowIt)
{
    loadPackage(sysFileIdMenuGameLayouts);
    loadPackage(sysFileIdMenuHudTextures);
    textFont();
    const std::vector<std::uint8_t> unit = klvtools::menuStringUnit(11, {{0x2B, "Replay"}});
    ASSERT_NE(mnStrUnitLoad(unit.data(), "game_unit011.str", unit.size()), nullptr);
    captions = new mnCaptionWindow();
    for (int i = 0; i < 8 && captions->state != 3; ++i)
        captions->update();
    ASSERT_TRUE(captions->active);
    draw(1);
    sysActorMessage start;
    start.code = 0x300001D;
    captions->handleMessage(&start);

    const std::vector<std::uint32_t> f = draw(30);
    ASSERT_EQ(f.size(), std::size_t(kWidth) * kHeight);
    auto count = [&f](int left, int top, int w, int h, bool (*what)(std::uint32_t)) {
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += what(f[std::size_t(y) * kWidth + std::size_t(x)]) ? 1 : 0;
        return n;
    };
    const auto drawn = [](std::uint32_t c) { return c != kClear; };
    // The title's panel and its text: white ink in the text's first 100
    // columns, none past the word.
    EXPECT_GT(count(520, 480, 240, 36, drawn), 240 * 36 * 9 / 10);
    EXPECT_GT(count(524, 484, 100, 24, whiteInk), 60);
    EXPECT_EQ(count(640, 480, 120, 36, whiteInk), 0);
    // Nothing under it (where a panel of rows stood) nor beside it on the
    // strip.
    EXPECT_EQ(count(340, 520, 600, 200, drawn), 0);
    EXPECT_EQ(count(340, 480, 170, 36, drawn), 0);
    EXPECT_EQ(count(770, 480, 170, 36, drawn), 0);
}
