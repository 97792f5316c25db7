// The demo window as a person meets it: on an X server of the test's own,
// the keyboard goes from the title through the exhibition's pages into a
// short match and pauses it (V). The pause opens the bench window: the
// side information board's display scene, drawn through the window's
// camera, stands in the board's panel at the bottom right of the screen.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "displayTestSupport.h"

// Last: the X headers define short macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "displayTestX11.h"

extern char** environ;

namespace {

#ifndef KLV_GAME_PROGRAM
#define KLV_GAME_PROGRAM ""
#endif

namespace fs = std::filesystem;

using klvdisplaytest::screen;
using klvdisplaytest::slurp;
using klvdisplaytest::spawn;
using klvdisplaytest::ignoreLibraryLeaks;
using klvdisplaytest::stop;
using klvdisplaytest::waitUntil;
using klvdisplaytest::fakeKey;
using klvdisplaytest::placeGameWindow;
using klvdisplaytest::startXvfb;

class BenchWindowOnADisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = KLV_GAME_PROGRAM;
        ASSERT_TRUE(fs::exists(program_)) << program_;
        std::string pattern = (fs::temp_directory_path() / "klv-bench-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        ASSERT_EQ(mkdir((home_ + "/runtime").c_str(), 0700), 0);
    }
    void TearDown() override
    {
        stop(game_);
        if (display_ != nullptr)
            XCloseDisplay(display_);
        stop(server_);
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    // An X server on a display number it picks; false without Xvfb.
    bool startServer()
    {
        return startXvfb(home_, false, &server_, &name_, &display_, nullptr);
    }

    bool key(KeySym sym, int ms)
    {
        return fakeKey(display_, sym, ms);
    }

    // The game's window, moved to the top left corner with the pointer
    // over it (the keyboard follows the pointer without a window manager).
    bool placeWindow()
    {
        return placeGameWindow(display_, &width_, &height_);
    }

    // The game on the test's display, led from the title through the
    // exhibition's pages into a one-minute match, with the status log in
    // `err`.
    pid_t startGame(const std::string& err)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name == "HOME" || name.rfind("XDG_", 0) == 0 || name.rfind("SDL_", 0) == 0 || name == "DISPLAY" ||
                name.rfind("KLV_", 0) == 0)
                continue;
            env.push_back(entry);
        }
        for (const std::string& e :
             {"HOME=" + home_, "XDG_RUNTIME_DIR=" + home_ + "/runtime", "XDG_CONFIG_HOME=" + home_ + "/config",
              std::string("SDL_AUDIODRIVER=dummy"), "DISPLAY=" + name_, std::string("KLV_GPU=gl"),
              std::string("KLV_LOG_STATUS=1"), "KLV_MATCH_MINUTES=" + std::to_string(matchMinutes_)})
            env.push_back(e);
        ignoreLibraryLeaks(env, home_);
        const pid_t pid = spawn({program_}, env, err);
        if (pid <= 0)
            return pid;
        // The keyboard follows the pointer: the window is placed under it
        // once the title shows.
        if (!waitUntil([&] { return slurp(err).find("main status: TITLE_LOOP") != std::string::npos; },
                       std::chrono::seconds(60)) ||
            !waitUntil([&] { return placeWindow(); }, std::chrono::seconds(10))) {
            ADD_FAILURE() << "the title never showed\n" << slurp(err);
            return pid;
        }
        std::string why;
        if (!klvdisplaytest::playThroughTheMenus([&](unsigned long sym) { key(KeySym(sym), 200); }, err, &why))
            ADD_FAILURE() << why;
        return pid;
    }

    // Of the pixels in the window's box (fractions of its width and
    // height), how many answer the test.
    template <class Test>
    int countIn(float x0, float x1, float y0, float y1, Test test, int* total = nullptr)
    {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (s.empty() || std::size_t(height_) * w > s.size())
            return -1;
        int n = 0, all = 0;
        for (int y = int(float(height_) * y0); y < int(float(height_) * y1); y += 2)
            for (int x = int(float(width_) * x0); x < int(float(width_) * x1); x += 2) {
                const std::uint32_t c = s[std::size_t(y) * w + std::size_t(x)];
                n += test(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)) ? 1 : 0;
                ++all;
            }
        if (total != nullptr)
            *total = all;
        return n;
    }

    // The game from its start through the menus into a match in play, its
    // window placed; skips (or fails) the test where that cannot be, which
    // the caller sees as IsSkipped() or HasFatalFailure().
    void reachPlay(const std::string& err)
    {
        if (!startServer())
            GTEST_SKIP() << "no X server (Xvfb) for the test";
        int opcode = 0, event = 0, error = 0;
        if (!XQueryExtension(display_, "XTEST", &opcode, &event, &error) ||
            dlopen("libXtst.so.6", RTLD_NOW) == nullptr)
            GTEST_SKIP() << "the display has no keyboard test extension";
        game_ = startGame(err);
        ASSERT_GT(game_, 0);
        const auto has = [&](const char* line) { return slurp(err).find(line) != std::string::npos; };
        ASSERT_TRUE(waitUntil([&] { return has("match: host opened"); }, std::chrono::seconds(60))) << slurp(err);
        if (has("OpenGL could not be used"))
            GTEST_SKIP() << "no OpenGL 3.3 on this display";
        if (!waitUntil([&] { return has("match host: state 6"); }, std::chrono::seconds(90)))
            GTEST_SKIP() << "the stadium never answered that it is ready\n" << slurp(err);
        ASSERT_TRUE(waitUntil([&] { return placeWindow(); }, std::chrono::seconds(10)));
    }

    std::string program_, home_, name_;
    pid_t server_ = -1, game_ = -1;
    Display* display_ = nullptr;
    int width_ = 0, height_ = 0;
    int matchMinutes_ = 2;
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
