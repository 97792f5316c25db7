// The caption board drawn on the GL backend (Mesa's software renderer on an
// X server of the test's own) from the default data set's "game_01", the
// digit sheet and the text font: at a replay's start the board shows its
// replay title in white and nothing else below it, in the middle of a wide
// display and of a 4:3 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gl_overlays/glOverlayFixture.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnStr.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

using gloverlay::kClear;
using gloverlay::whiteInk;

}  // namespace

class GlCaptions : public gloverlay::OverlayTest {
protected:
    GlCaptions() { withText = true; }
    void releaseWindows() override { delete captions; }
    void updateWindows() override { captions->update(); }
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

    std::vector<std::uint8_t> fontFile;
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
