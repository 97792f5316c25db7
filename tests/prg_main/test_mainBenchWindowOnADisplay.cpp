// The demo window as a person meets it: on an X server of the test's own,
// the keyboard goes from the title through the exhibition's pages into a
// short match and pauses it (V). The pause opens the bench window: the
// side information board's display scene, drawn through the window's
// camera, stands in the board's panel at the bottom right of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "displayTestGame.h"

namespace {

using klvdisplaytest::screen;
using klvdisplaytest::slurp;
using klvdisplaytest::waitUntil;

class BenchWindowOnADisplay : public klvdisplaytest::GameOnItsOwnDisplay {
protected:
    BenchWindowOnADisplay() : GameOnItsOwnDisplay("bench") { matchMinutes_ = 2; }
};

TEST_F(BenchWindowOnADisplay, APauseShowsTheBenchWindowInTheBoardsPanel)
{
    const std::string err = home_ + "/game.err";
    reachPlay(err);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto has = [&](const char* line) { return slurp(err).find(line) != std::string::npos; };
    // The pause key works once the kick-off has been taken (pass, Q).
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_q, 300);
            key(XK_v, 300);
            return has("match host: state 7");
        },
        std::chrono::seconds(90)))
        << slurp(err);

    // The panel: a quarter of the 1280 x 720 layout, its right edge 20 and
    // its foot 40 layout pixels inside the screen's (a 4:3 display moves
    // the right edge in to 3/4 of the way from the middle).
    const float scale = float(height_) / 720.0f;
    const bool wide = float(width_) / float(height_) > 1.5f;
    const float right = float(width_) / 2.0f + (wide ? 620.0f : 465.0f) * scale;
    const float left = right - 320.0f * scale;
    const float top = float(height_) / 2.0f + 140.0f * scale, bottom = top + 180.0f * scale;
    // Inside it the window's picture, where the pause's cover leaves the
    // screen black: what the bench camera sees (it draws one of its six
    // shots, of the stand, the bench or the pitch) lights a good part of
    // it. Read between the pause menu's frame (its right edge 220 layout
    // pixels right of the middle) and the middle of the panel: the radar
    // stands under the panel's right half, lit with or without the window.
    const auto lit = [](int r, int g, int b) { return std::max({r, g, b}) > 24; };
    const float frameRight = float(width_) / 2.0f + 230.0f * scale;
    const float x0 = (std::max(left, frameRight) + 4.0f) / float(width_);
    const float x1 = ((left + right) / 2.0f - 4.0f) / float(width_);
    const float y0 = (top + 4.0f) / float(height_), y1 = (bottom - 4.0f) / float(height_);
    // The pause's cover comes in first: until it does, the match's view
    // (left of the pause menu) still shows.
    const auto dark = [](int r, int g, int b) { return std::max({r, g, b}) <= 24; };
    int view = 0, viewAll = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            view = countIn(0.02f, 0.25f, 0.3f, 0.95f, dark, &viewAll);
            return viewAll > 0 && view * 100 >= viewAll * 99;
        },
        std::chrono::seconds(40)))
        << "dark " << view << " of " << viewAll << "\n" << slurp(err);
    int all = 0, shown = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            shown = countIn(x0, x1, y0, y1, lit, &all);
            return all > 0 && shown * 10 > all;
        },
        std::chrono::seconds(40)))
        << "lit " << shown << " of " << all << " on " << width_ << " x " << height_ << "\n" << slurp(err);
    // While the coaches react in turn, the cuts between the window's shots
    // play inside its scene: they never cover the screen.
    const auto white = [](int r, int g, int b) { return std::min({r, g, b}) >= 235; };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int worst = 0, screenAll = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        worst = std::max(worst, countIn(0.0f, 1.0f, 0.0f, 1.0f, white, &screenAll));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_LT(worst * 4, screenAll) << "white " << worst << " of " << screenAll;
    // The pause closes (the cancel key): the bench window's cover goes with
    // it and the match's view shows again, lit, neither the cover's white
    // nor its still picture.
    const auto occurrences = [&](const char* line) {
        const std::string log = slurp(err);
        int n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    };
    const int plays = occurrences("match host: state 6");
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_Escape, 300);
            return occurrences("match host: state 6") > plays;
        },
        std::chrono::seconds(30)))
        << slurp(err);
    int whiteAll = 0, whiteN = 0, litAll = 0, litN = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            litN = countIn(0.02f, 0.98f, 0.3f, 0.95f, lit, &litAll);
            whiteN = countIn(0.02f, 0.98f, 0.3f, 0.95f, white, &whiteAll);
            return litAll > 0 && litN * 2 > litAll && whiteN * 4 < whiteAll;
        },
        std::chrono::seconds(20)))
        << "lit " << litN << ", white " << whiteN << " of " << litAll << "\n" << slurp(err);
    // The frame for a person to look at (binary PPM).
    if (const char* keep = std::getenv("KLV_KEEP_FRAME")) {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (std::FILE* out = std::fopen(keep, "wb"); out != nullptr && !s.empty()) {
            std::fprintf(out, "P6 %d %d 255\n", width_, height_);
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) {
                    const std::uint32_t v = s[std::size_t(y) * w + std::size_t(x)];
                    const unsigned char rgb[3] = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
                    std::fwrite(rgb, 1, 3, out);
                }
            std::fclose(out);
        }
    }
}

}  // namespace
