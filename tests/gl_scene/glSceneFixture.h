#pragma once
// A GL scene test on its own off-screen context: skipped without an X
// server or an OpenGL 3.3 context; the back buffer size and the quality
// words are set for the test and given back after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gl_scene/glSceneContext.h"
#include "gl_scene/glSceneDevice.h"
#include "platform/test_pfGpuGlDisplay.h"
#include "platform/test_pfGpuGlNoted.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "support/klvTestImgFolder.h"
#include "zq/gpuTex.h"

namespace glscene {

class GlSceneFixture : public klvtest::ImgFolderTest, protected GlSceneContext {
protected:
    void SetUp() override
    {
        if (const std::string why = openContext(false); !why.empty())
            GTEST_SKIP() << why;
        ImgFolderTest::SetUp();
    }
    void TearDown() override
    {
        if (!opened)
            return;
        giveBackContext();
        ImgFolderTest::TearDown();
    }
    std::vector<std::uint32_t> frame() { return backBufferPixels(gl); }

    // Draws `frames` frames of the display scenes (texture jobs pumped
    // after each) and answers the last.
    std::vector<std::uint32_t> draw(int frames = 1)
    {
        dsSceneManager* m = dsSceneManagerGet();
        for (int i = 0; i < frames; ++i) {
            m->beginFrame();
            m->drawFrame(false);
            m->updatedThisFrame = 0;
            gpuTexJobPump();
        }
        return frame();
    }
};

}  // namespace glscene
