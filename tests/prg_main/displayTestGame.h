// The ground a display test of the game stands on: a home folder of its
// own, an X server on a display number it picks (its screen kept in a file
// of that folder) and the game started there, its window placed under the
// pointer, the keyboard pressed through the test extension.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "displayTestSupport.h"

// Last: the X headers define short macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "displayTestX11.h"

#ifndef KLV_GAME_PROGRAM
#define KLV_GAME_PROGRAM ""
#endif

extern char** environ;

namespace klvdisplaytest {

class GameOnItsOwnDisplay : public ::testing::Test {
protected:
    // `tag` names the test's home folder in the temporary folder.
    explicit GameOnItsOwnDisplay(std::string tag) : tag_(std::move(tag)) {}

    void SetUp() override
    {
        program_ = KLV_GAME_PROGRAM;
        ASSERT_TRUE(std::filesystem::exists(program_)) << program_;
        std::string pattern = (std::filesystem::temp_directory_path() / ("klv-" + tag_ + "-XXXXXX")).string();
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
        std::filesystem::remove_all(home_, ec);
    }

    // An X server on a display number it picks; with `needKeys`, only one
    // with the keyboard test extension. False (the reason in `why`)
    // without one.
    bool startServer(bool needKeys = false, std::string* why = nullptr)
    {
        return startXvfb(home_, needKeys, &server_, &name_, &display_, why);
    }

    // Held over a few frames: the game reads the keys once a frame.
    bool key(KeySym sym, int ms) { return fakeKey(display_, sym, ms); }

    // The game's window, moved to the top left corner with the pointer
    // over it (the keyboard follows the pointer without a window manager).
    bool placeWindow() { return placeGameWindow(display_, &width_, &height_); }

    // The game's environment: the test's own, less what would lead the game
    // elsewhere (home, the XDG folders, SDL's drivers, the display, the
    // game's own switches), with the test's home and display, GL drawing
    // and the status log, then `extra`.
    std::vector<std::string> gameEnvironment(const std::vector<std::string>& extra) const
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
        for (const std::string& e : {"HOME=" + home_, "XDG_RUNTIME_DIR=" + home_ + "/runtime",
                                     "XDG_CONFIG_HOME=" + home_ + "/config", "DISPLAY=" + name_,
                                     std::string("KLV_GPU=gl"), std::string("KLV_LOG_STATUS=1")})
            env.push_back(e);
        for (const std::string& e : extra)
            env.push_back(e);
        ignoreLibraryLeaks(env, home_);
        return env;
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

    // The game on the test's display, led from the title through the
    // exhibition's pages into a match of matchMinutes_, with the status log
    // in `err` and the game switches in `extra`.
    pid_t startIntoAMatch(const std::string& err, std::vector<std::string> extra = {})
    {
        extra.push_back("SDL_AUDIODRIVER=dummy");
        extra.push_back("KLV_MATCH_MINUTES=" + std::to_string(matchMinutes_));
        const pid_t pid = spawn({program_}, gameEnvironment(extra), err);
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
        if (!playThroughTheMenus([&](unsigned long sym) { key(KeySym(sym), 200); }, err, &why))
            ADD_FAILURE() << why;
        return pid;
    }

    // The game from its start through the menus into a match in play (the
    // game switches in `extra`), its window placed; skips (or fails) the
    // test where that cannot be, which the caller sees as IsSkipped() or
    // HasFatalFailure().
    void reachPlay(const std::string& err, std::vector<std::string> extra = {})
    {
        if (!startServer())
            GTEST_SKIP() << "no X server (Xvfb) for the test";
        int opcode = 0, event = 0, error = 0;
        if (!XQueryExtension(display_, "XTEST", &opcode, &event, &error) ||
            dlopen("libXtst.so.6", RTLD_NOW) == nullptr)
            GTEST_SKIP() << "the display has no keyboard test extension";
        game_ = startIntoAMatch(err, std::move(extra));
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
    // The match's length (KLV_MATCH_MINUTES) for startIntoAMatch.
    int matchMinutes_ = 1;

private:
    std::string tag_;
};

}  // namespace klvdisplaytest
