// The HUD drawn on the GL backend (Mesa's software renderer on an X server
// of the test's own) from the default data set's "game_00" and digit
// sheet: the score board's digits and the clock read back where the
// layout puts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "gl_overlays/glOverlayFixture.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/game/gameManager.h"
#include "prg/game/records/gameNotify.h"
#include "prg/online2D/mnHudWindow.h"
#include "prg/system/file/sysFileIds.h"

// The desktop message bus library keeps one buffer for the whole run once the
// display libraries have started it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

namespace {

constexpr std::uint32_t kWidth = 1280, kHeight = 720;

using gloverlay::whiteInk;

}  // namespace

class GlHud : public gloverlay::OverlayTest {
protected:
    void releaseWindows() override
    {
        delete hud;
        delete manager;
    }
    void updateWindows() override { hud->update(); }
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
