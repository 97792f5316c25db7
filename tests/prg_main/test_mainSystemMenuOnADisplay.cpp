// The system menu as a person meets it: on an X server of the test's own,
// the keyboard goes from the title (start key, the top menu's first item,
// the exhibition's pages) to the match conditions, where decide on a row
// opens the system menu; it comes up under its title with its seven
// entries, the language entry among them, as the game's status log reads
// them back from the menu's nodes.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "displayTestSupport.h"

// Last: the X headers define short macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

#ifndef KLV_GAME_PROGRAM
#define KLV_GAME_PROGRAM ""
#endif

namespace fs = std::filesystem;

using klvdisplaytest::slurp;
using klvdisplaytest::spawn;
using klvdisplaytest::stop;
using klvdisplaytest::waitUntil;

class SystemMenuOnADisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = KLV_GAME_PROGRAM;
        ASSERT_TRUE(fs::exists(program_)) << program_;
        std::string pattern = (fs::temp_directory_path() / "klv-sysmenu-XXXXXX").string();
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

    bool startServer()
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        server_ = spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1600x1200x24"}, {},
                        "/dev/null", fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        return display_ != nullptr;
    }

    bool key(KeySym sym, int ms)
    {
        using Fake = int (*)(Display*, unsigned, int, unsigned long);
        static Fake fake = [] {
            void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
            return lib != nullptr ? reinterpret_cast<Fake>(dlsym(lib, "XTestFakeKeyEvent")) : nullptr;
        }();
        if (fake == nullptr)
            return false;
        const unsigned code = XKeysymToKeycode(display_, sym);
        fake(display_, code, True, 0);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        fake(display_, code, False, 0);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    }

    // The game's window at the top left corner with the pointer over it
    // (the keyboard follows the pointer without a window manager).
    bool placeWindow()
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window game = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count; ++i) {
                char* title = nullptr;
                if (XFetchName(display_, children[i], &title) != 0 && title != nullptr) {
                    if (std::string(title) == "Kelvaro DEMO")
                        game = children[i];
                    XFree(title);
                }
            }
            if (children != nullptr)
                XFree(children);
        }
        if (game == 0)
            return false;
        XMoveWindow(display_, game, 0, 0);
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, 200, 200);
        XSync(display_, False);
        return true;
    }

    std::string program_, home_, name_;
    pid_t server_ = -1, game_ = -1;
    Display* display_ = nullptr;
};

TEST_F(SystemMenuOnADisplay, TheConditionsPageOpensTheSystemMenuWithItsSevenEntries)
{
    if (!startServer())
        GTEST_SKIP() << "no X server (Xvfb) for the test";
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display_, "XTEST", &opcode, &event, &error) || dlopen("libXtst.so.6", RTLD_NOW) == nullptr)
        GTEST_SKIP() << "the display has no keyboard test extension";
    const std::string err = home_ + "/game.err";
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
          std::string("KLV_LOG_STATUS=1")})
        env.push_back(e);
    game_ = spawn({program_}, env, err);
    ASSERT_GT(game_, 0);
    ASSERT_TRUE(waitUntil([&] { return slurp(err).find("main status: TITLE_LOOP") != std::string::npos; },
                          std::chrono::seconds(60)))
        << slurp(err);
    if (slurp(err).find("OpenGL could not be used") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    ASSERT_TRUE(waitUntil([&] { return placeWindow(); }, std::chrono::seconds(10)));

    const auto has = [&](const std::string& line) { return slurp(err).find(line) != std::string::npos; };
    std::string menuLine;
    // At the conditions (step 5): once the page has come in (a decide on
    // its leave row while it comes in would leave it), down to a row and
    // decide; a press the page missed is repeated, one that left the page
    // ends the wait.
    const auto atPage = [&](int step) {
        if (step != 5)
            return true;
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const bool opened = waitUntil(
            [&] {
                if (has("exhibition: step 6"))
                    return true;
                key(XK_Down, 300);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                key(XK_Return, 300);
                return waitUntil([&] { return has("system menu: "); }, std::chrono::seconds(3));
            },
            std::chrono::seconds(60)) &&
                            has("system menu: ");
        if (opened) {
            const std::string log = slurp(err);
            const std::size_t at = log.find("system menu: ");
            menuLine = log.substr(at, log.find('\n', at) - at);
        }
        return false;
    };
    std::string why;
    const bool through =
        klvdisplaytest::playThroughTheMenus([&](unsigned long sym) { key(KeySym(sym), 200); }, err, atPage, &why);
    EXPECT_FALSE(through);
    ASSERT_FALSE(menuLine.empty()) << why;
    // The header's title, then the seven entries in their order; from the
    // set-up screens the language entry can be chosen, and nothing is off.
    EXPECT_EQ(menuLine,
              "system menu: System settings | Controller settings | 2D display | Sound settings | Other settings | "
              "Colour settings | Saved data | Language");
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << slurp(err);
}

}  // namespace
