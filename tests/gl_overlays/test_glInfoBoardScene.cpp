// The side information board's display scene on the GL backend (Mesa's
// software renderer on an X server of the test's own), from the default
// data set's "game_02": the board makes scene 513 with a picture of a
// quarter of the screen, and while that scene is shown (the demo window
// opens it) its picture stands on the screen over the match's view, in the
// board's panel at the bottom right; hidden again, the view shows there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl_overlays/glOverlayFixture.h"
#include "gl_scene/glSceneDevice.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/system/file/sysFileIds.h"
#include "tools/lib/klvOverlayLayouts.h"

namespace {

using gloverlay::kClear;

// The scene's own clear colour, unlike anything of the view's.
constexpr std::uint32_t kWindowColour = 0xC020A0u;

bool near(std::uint32_t c, std::uint32_t want)
{
    for (int shift : {16, 8, 0}) {
        const int a = int((c >> shift) & 255), b = int((want >> shift) & 255);
        if (a - b > 6 || b - a > 6)
            return false;
    }
    return true;
}

}  // namespace

class GlInfoBoardScene : public gloverlay::OverlayTest {
protected:
    void releaseWindows() override
    {
        delete board;
        board = nullptr;
        if (shaders) {
            shaderManagerDestroy();
            shaderSetPackOpener(nullptr);
            zqShaderProgramRegistryDestroy();
            shaders = false;
        }
    }
    // The shader pack of quality 2 built in memory: the scene's picture is
    // copied through its programs.
    bool startShaders()
    {
        shaderSetPackOpener(glscene::openPack);
        shaderManagerConfig config;
        config.quality = 2;
        config.featureMask = shaderQualityFeatureMask(2);
        shaderManager* m = shaderManagerCreate(config);
        shaders = true;
        m->update();
        m->update();
        shaderManagerStart(m);
        for (int i = 0; i < 20 && !m->ready && !m->failed; ++i)
            m->update();
        return m->ready;
    }
    bool shaders = false;
    void updateWindows() override { board->update(); }

    // The pixels of a rectangle of the frame near a colour.
    int count(const std::vector<std::uint32_t>& f, int left, int top, int w, int h, std::uint32_t colour) const
    {
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += near(f[std::size_t(y) * screenW + std::size_t(x)], colour) ? 1 : 0;
        return n;
    }

    mnInfoWindow* board = nullptr;
};

TEST_F(GlInfoBoardScene, TheShownScenesPictureStandsInThePanelOverTheView)
{
    ASSERT_TRUE(startShaders());
    loadPackage(sysFileIdMenuGameLayouts);
    loadPackage(sysFileIdMenuHudTextures);
    board = new mnInfoWindow();
    for (int i = 0; i < 8 && board->state != 3; ++i)
        board->update();
    ASSERT_TRUE(board->active);
    dsScene* scene = dsSceneFind(513);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->type, 3) << "it draws to its own picture";
    EXPECT_EQ(scene->targetWidth, 320);
    EXPECT_EQ(scene->targetHeight, 180);
    EXPECT_EQ(scene->sourceSceneId, 1) << "it draws the match's world";
    dsSceneSetClear(&scene->effects, float((kWindowColour >> 16) & 255) / 255.0f,
                    float((kWindowColour >> 8) & 255) / 255.0f, float(kWindowColour & 255) / 255.0f, 1.0f);

    // The panel: layout x 300..620, y 140..320 from the screen's middle,
    // columns 940..1259 and rows 500..679 of the 1280 x 720 display.
    constexpr int kLeft = 640 + klvtools::kOverlayScenePanelRight - klvtools::kOverlayScenePanelWidth;
    constexpr int kTop = 360 + klvtools::kOverlayScenePanelTop;
    constexpr int kW = klvtools::kOverlayScenePanelWidth, kH = klvtools::kOverlayScenePanelHeight;
    static_assert(kLeft == 940 && kTop == 500 && kW == 320 && kH == 180);
    constexpr int kArea = (kW - 8) * (kH - 8);

    // Not shown: the view everywhere.
    std::vector<std::uint32_t> f = draw(3);
    ASSERT_EQ(f.size(), std::size_t(screenW) * screenH);
    EXPECT_EQ(count(f, kLeft + 4, kTop + 4, kW - 8, kH - 8, kClear), kArea);

    // Shown: the scene's picture fills the panel, and nothing beside it.
    scene->enabled = 1;
    f = draw(3);
    ASSERT_EQ(f.size(), std::size_t(screenW) * screenH);
    EXPECT_GT(count(f, kLeft + 4, kTop + 4, kW - 8, kH - 8, kWindowColour), kArea * 98 / 100);
    EXPECT_EQ(count(f, kLeft - 40, kTop, 36, kH, kWindowColour), 0) << "left of the panel";
    EXPECT_EQ(count(f, kLeft, kTop - 40, kW, 36, kWindowColour), 0) << "above the panel";
    EXPECT_EQ(count(f, 0, 0, 900, 720, kWindowColour), 0);

    // Hidden again: the view.
    scene->enabled = 0;
    f = draw(3);
    EXPECT_EQ(count(f, kLeft + 4, kTop + 4, kW - 8, kH - 8, kClear), kArea);
}
