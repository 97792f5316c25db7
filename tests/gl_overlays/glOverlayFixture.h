#pragma once
// The fixture the overlay GL tests share: the menu system brought up on the
// GL device at the test's display size, packages of the default data set
// registered, frames drawn and read back, and all of it brought down again
// in the order the game tears it down.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "gl_overlays/glOverlayDevice.h"
#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "platform/test_pfGpuGlReadback.h"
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
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "support/klvTestImgFolder.h"

namespace gloverlay {

constexpr std::uint32_t kClear = 0x282828u;

class OverlayTest : public klvtest::ImgFolderTest {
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
        ASSERT_TRUE(bringUp(&gl, screenW, screenH)) << gl.error();
        dsSceneManagerCreate();
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        if (withText)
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
            releaseWindows();
            mnGameTexDestroy();
            for (mnOpd* l : layouts)
                mnDataRelease(l);
            for (mnTexHandle* t : textures)
                mnTexRelease(t);
            if (withText) {
                mnFontCharTexManagerDestroy();
                mnFontDataManagerDestroy();
                mnStrDataUnitManagerDestroy();
            }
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
    // The test's windows go first, before the layouts and textures they use.
    virtual void releaseWindows() {}
    // One frame's update of the test's windows.
    virtual void updateWindows() {}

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

    // Draws `frames` frames and reads the last back as 0xRRGGBB pixels, row
    // by row; KLV_KEEP_FRAME names a file to keep it in (binary PPM).
    std::vector<std::uint32_t> draw(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            updateWindows();
            mnTexFlushUploads();
            dsSceneManagerGet()->beginFrame();
            dsSceneManagerGet()->drawFrame(false);
            dsSceneManagerGet()->updatedThisFrame = 0;
            for (int k = 0; k < 4; ++k)
                gpuTexJobPump();
        }
        std::vector<std::uint32_t> out = klvtest::backBufferPixels(gl);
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

    // The display: wide 1280 x 720 unless a test's fixture says otherwise
    // (wide setting 2 lets the display's shape decide).
    std::uint32_t screenW = 1280, screenH = 720;
    std::int32_t wideSetting = 1;
    // Whether the test draws text (the string units and the fonts).
    bool withText = false;
    klvtest::NotedGl gl;
    bool up = false, opened = false;
    std::int32_t savedWide = 0;
    sysEnv* env = nullptr;
    sysEnvBufferSize savedBack;
    std::vector<std::vector<std::uint8_t>> packages;
    std::vector<mnOpd*> layouts;
    std::vector<mnTexHandle*> textures;
};

}  // namespace gloverlay
