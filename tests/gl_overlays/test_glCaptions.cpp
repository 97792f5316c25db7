// The caption board drawn on the GL backend (Mesa's software renderer on an
// X server of the test's own) from the default data set's "game_01", the
// digit sheet and the text font: at a replay's start the board shows its
// replay title in white and nothing else below it, in the middle of a wide
// display and of a 4:3 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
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
#include "gl_overlays/glOverlayDevice.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace {

constexpr std::uint32_t kClear = 0x282828u;

using gloverlay::bringDown;
using gloverlay::whiteInk;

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
        env->backBuffer = {std::int32_t(screenW), std::int32_t(screenH), 0};
        savedWide = env->wideSetting;
        env->wideSetting = wideSetting;
        ASSERT_TRUE(gloverlay::bringUp(&gl, screenW, screenH)) << gl.error();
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
            file << "P6 " << screenW << " " << screenH << " 255\n";
            for (std::uint32_t v : out) {
                const char rgb[3] = {char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
                file.write(rgb, 3);
            }
        }
        return out;
    }

    // The frame half a second into a replay's start, the caption board
    // drawn from the default data set.
    std::vector<std::uint32_t> replayStart()
    {
        loadPackage(sysFileIdMenuGameLayouts);
        loadPackage(sysFileIdMenuHudTextures);
        textFont();
        const std::vector<std::uint8_t> unit = klvtools::menuStringUnit(11, {{0x2B, "Replay"}});
        EXPECT_NE(mnStrUnitLoad(unit.data(), "game_unit011.str", unit.size()), nullptr);
        captions = new mnCaptionWindow();
        for (int i = 0; i < 8 && captions->state != 3; ++i)
            captions->update();
        EXPECT_TRUE(captions->active);
        draw(1);
        sysActorMessage start;
        start.code = 0x300001D;
        captions->handleMessage(&start);
        std::vector<std::uint32_t> f = draw(30);
        EXPECT_EQ(f.size(), std::size_t(screenW) * screenH);
        f.resize(std::size_t(screenW) * screenH, kClear);
        return f;
    }
    // The pixels of a rectangle of the frame that are `what`.
    int count(const std::vector<std::uint32_t>& f, int left, int top, int w, int h, bool (*what)(std::uint32_t)) const
    {
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += what(f[std::size_t(y) * screenW + std::size_t(x)]) ? 1 : 0;
        return n;
    }
    // The first and one past the last column drawn on in rows top..top+h.
    std::pair<int, int> drawnColumns(const std::vector<std::uint32_t>& f, int top, int h) const
    {
        int first = int(screenW), end = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = 0; x < int(screenW); ++x)
                if (f[std::size_t(y) * screenW + std::size_t(x)] != kClear) {
                    first = std::min(first, x);
                    end = std::max(end, x + 1);
                }
        return {first, end};
    }

    // The display: wide 1280 x 720 unless a test's fixture says otherwise
    // (wide setting 2 lets the display's shape decide).
    std::uint32_t screenW = 1280, screenH = 720;
    std::int32_t wideSetting = 1;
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

bool drawn(std::uint32_t c) { return c != kClear; }

// Half a second into a replay's start: the title panel 240 x 36 in the
// middle of the board's strip (layout x -120..120, y 120..156: columns
// 520..759, rows 480..515) with "Replay" written in white at its left; the
// screen below it and the rest of the strip stay as cleared.
TEST_F(GlCaptions, AReplaysStartShowsItsTitleInWhiteAndNothingBelowIt)
{
    const std::vector<std::uint32_t> f = replayStart();
    // The title's panel and its text: white ink in the text's first 100
    // columns, none past the word.
    EXPECT_GT(count(f, 520, 480, 240, 36, drawn), 240 * 36 * 9 / 10);
    EXPECT_GT(count(f, 524, 484, 100, 24, whiteInk), 60);
    EXPECT_EQ(count(f, 640, 480, 120, 36, whiteInk), 0);
    // Nothing under it (where a panel of rows stood) nor beside it on the
    // strip.
    EXPECT_EQ(count(f, 340, 520, 600, 200, drawn), 0);
    EXPECT_EQ(count(f, 340, 480, 170, 36, drawn), 0);
    EXPECT_EQ(count(f, 770, 480, 170, 36, drawn), 0);
    const auto [first, end] = drawnColumns(f, 484, 28);
    EXPECT_NEAR(first, 520, 1);
    EXPECT_NEAR(end, 760, 1);
}

// A 4:3 display of 1024 x 768: a layout pixel is 768 / 720 display pixels
// and the title still stands in the middle, columns 384..640 (512 - 128 to
// 512 + 128), rows 512..550 (384 + 120 x 768 / 720 on); its text starts
// near column 388.
class GlCaptionsFourThree : public GlCaptions {
protected:
    GlCaptionsFourThree()
    {
        screenW = 1024;
        screenH = 768;
        wideSetting = 0;
    }
};

TEST_F(GlCaptionsFourThree, AReplaysTitleStandsInTheMiddleOfTheScreen)
{
    const std::vector<std::uint32_t> f = replayStart();
    EXPECT_GT(count(f, 386, 514, 252, 34, drawn), 252 * 34 * 9 / 10);
    EXPECT_GT(count(f, 390, 516, 100, 26, whiteInk), 60);
    EXPECT_EQ(count(f, 514, 512, 126, 38, whiteInk), 0);
    const auto [first, end] = drawnColumns(f, 516, 30);
    EXPECT_NEAR(first, 384, 1);
    EXPECT_NEAR(end, 640, 1);
    EXPECT_NEAR((first + end) / 2.0, 512.0, 1.0);
    // Nothing beside it on the strip nor below it.
    EXPECT_EQ(count(f, 0, 512, 380, 38, drawn), 0);
    EXPECT_EQ(count(f, 644, 512, 380, 38, drawn), 0);
    EXPECT_EQ(count(f, 0, 556, 1024, 212, drawn), 0);
}
