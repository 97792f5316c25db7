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

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "displayTestGame.h"

namespace {

using klvdisplaytest::screen;
using klvdisplaytest::slurp;
using klvdisplaytest::spawn;
using klvdisplaytest::waitUntil;

class SystemMenuOnADisplay : public klvdisplaytest::GameOnItsOwnDisplay {
protected:
    SystemMenuOnADisplay() : GameOnItsOwnDisplay("sysmenu") {}

    void SetUp() override
    {
        GameOnItsOwnDisplay::SetUp();
        err_ = home_ + "/game.err";
    }

    // The X server and the game on it; skips the test where there is no
    // server or no OpenGL 3.3 on it.
    void startOnTheServer()
    {
        std::string why;
        if (!startServer(true, &why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(startGame(&why)) << why;
        if (has("OpenGL could not be used"))
            GTEST_SKIP() << "no OpenGL 3.3 on this display";
    }

    // Starts the game on the display, its status log in err_, and waits
    // for the title with the window placed; the reason in `why` when it
    // never gets there.
    bool startGame(std::string* why)
    {
        const std::vector<std::string> env = gameEnvironment({"SDL_AUDIODRIVER=dummy"});
        game_ = spawn({program_}, env, err_);
        if (game_ <= 0) {
            *why = "the game did not start";
            return false;
        }
        if (!waitUntil([&] { return has("main status: TITLE_LOOP"); }, std::chrono::seconds(60))) {
            *why = "the game never reached the title\n" + slurp(err_);
            return false;
        }
        if (!waitUntil([&] { return placeWindow(); }, std::chrono::seconds(10))) {
            *why = "the game's window was not found\n" + slurp(err_);
            return false;
        }
        return true;
    }

    bool has(const std::string& line) { return slurp(err_).find(line) != std::string::npos; }
    std::size_t count(const std::string& line)
    {
        const std::string log = slurp(err_);
        std::size_t n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    bool running()
    {
        int status = 0;
        return game_ > 0 && waitpid(game_, &status, WNOHANG) == 0;
    }
    // Presses `sym` until `done` holds, giving each press `wait` to show;
    // false when it never did within `limit`.
    template <class Done>
    bool pressUntil(KeySym sym, Done done, std::chrono::milliseconds wait = std::chrono::milliseconds(1500),
                    std::chrono::milliseconds limit = std::chrono::seconds(40))
    {
        return waitUntil(
            [&] {
                if (done())
                    return true;
                key(sym, 150);
                return waitUntil(done, wait);
            },
            limit);
    }

    // The window's pixels as 0xRRGGBB, row by row (empty when unreadable).
    std::vector<std::uint32_t> frame()
    {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (s.empty() || width_ <= 0 || std::uint32_t(width_) > w || std::size_t(height_) * w > s.size())
            return {};
        std::vector<std::uint32_t> out;
        out.reserve(std::size_t(width_) * std::size_t(height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                out.push_back(s[std::size_t(y) * w + std::size_t(x)]);
        return out;
    }

    // From the title through the exhibition's pages to the match
    // conditions, where decide on a row opens the system menu. The menu's log line
    // (its title and entries) goes to `menuLine`. `atTopMenu` runs once the
    // top menu is first up.
    template <class AtTop>
    bool toTheSystemMenu(std::string* menuLine, std::string* why, AtTop atTopMenu)
    {
        if (!waitUntil(
                [&] {
                    key(XK_v, 200);
                    return has("main status: TOP_MENU");
                },
                std::chrono::seconds(60))) {
            *why = "the start key never led to the top menu\n" + slurp(err_);
            return false;
        }
        atTopMenu();
        const auto atPage = [&](int step) {
            if (step != 5)
                return true;
            // A missed press would leave the cursor on the leave row, where
            // decide goes on to the line-ups: down until the cursor is seen
            // on a row of the page, then decide.
            const bool onRow = pressUntil(XK_Down, [&] { return has("conditions: cursor on "); },
                                          std::chrono::milliseconds(1000), std::chrono::seconds(60));
            const bool opened =
                onRow && pressUntil(XK_Return, [&] { return has("system menu: ") || has("exhibition: step 6"); }) &&
                has("system menu: ");
            if (opened) {
                const std::string log = slurp(err_);
                const std::size_t at = log.find("system menu: ");
                *menuLine = log.substr(at, log.find('\n', at) - at);
            }
            return false;
        };
        const bool through =
            klvdisplaytest::playThroughTheMenus([&](unsigned long sym) { key(KeySym(sym), 200); }, err_, atPage, why);
        return !through && !menuLine->empty();
    }
    bool toTheSystemMenu(std::string* menuLine, std::string* why)
    {
        return toTheSystemMenu(menuLine, why, [] {});
    }

    // The entry under the system menu's cursor as last logged (-1 before).
    int menuCursor()
    {
        const std::string log = slurp(err_);
        const std::string prefix = "system menu: cursor on ";
        const std::size_t at = log.rfind(prefix);
        return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + prefix.size());
    }
    // The language dialog's entry under its cursor, as last logged (when
    // it opened or moved; -1 before).
    int dialogCursor()
    {
        const std::string log = slurp(err_);
        const std::string opened = "language: dialog 0 on entry ", moved = "language: dialog cursor on ";
        const std::size_t a = log.rfind(opened), b = log.rfind(moved);
        if (a == std::string::npos && b == std::string::npos)
            return -1;
        if (b == std::string::npos || (a != std::string::npos && a > b))
            return std::atoi(log.c_str() + a + opened.size());
        return std::atoi(log.c_str() + b + moved.size());
    }
    // The system menu's cursor to `entry` (a step past it is stepped back)
    // and decide, until the page of the entry is opened.
    bool openEntry(int entry)
    {
        const std::string opened = "system menu: entry " + std::to_string(entry) + " opened";
        const bool there = waitUntil(
            [&] {
                const int at = menuCursor();
                if (at == entry)
                    return true;
                key(at < entry ? XK_Down : XK_Up, 60);
                waitUntil([&] { return menuCursor() != at; }, std::chrono::milliseconds(1000));
                return menuCursor() == entry;
            },
            std::chrono::seconds(40));
        return there && pressUntil(XK_Return, [&] { return has(opened); });
    }

    std::string err_;
};

// The mean of each channel over the frame (red, green, blue).
std::array<double, 3> means(const std::vector<std::uint32_t>& f)
{
    std::array<double, 3> m{};
    for (std::uint32_t c : f) {
        m[0] += double((c >> 16) & 255);
        m[1] += double((c >> 8) & 255);
        m[2] += double(c & 255);
    }
    for (double& v : m)
        v /= f.empty() ? 1.0 : double(f.size());
    return m;
}

// Pixels near white (text) in the frame's bottom quarter, where the help
// line is written.
std::size_t textPixels(const std::vector<std::uint32_t>& f, int width, int height)
{
    std::size_t n = 0;
    for (int y = height * 3 / 4; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = f[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200)
                ++n;
        }
    return n;
}

// Pixels that differ between two frames of one size.
std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) ? 1 : 0;
    return n;
}

TEST_F(SystemMenuOnADisplay, TheConditionsPageOpensTheSystemMenuWithItsSevenEntries)
{
    std::string why;
    startOnTheServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    std::string menuLine;
    ASSERT_TRUE(toTheSystemMenu(&menuLine, &why)) << why;
    // The header's title, then the seven entries in their order; from the
    // set-up screens the language entry can be chosen, and nothing is off.
    EXPECT_EQ(menuLine,
              "system menu: System settings | Controller settings | 2D display | Sound settings | Other settings | "
              "Colour settings | Saved data | Language");
    EXPECT_TRUE(running()) << "the game ended\n" << slurp(err_);
}


// From the conditions page's system menu, the language entry, its menu
// language item, one row down to French and decide: the menus fade out and
// are built again in French, and the top menu comes back with the game
// still running, drawn (not left under the fade) and with its help line in
// French.
TEST_F(SystemMenuOnADisplay, FrenchOnTheLanguagePageReloadsTheMenusInFrench)
{
    std::string why;
    startOnTheServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The English top menu, once its help line is written.
    std::vector<std::uint32_t> english;
    const auto atTop = [&] {
        waitUntil(
            [&] {
                english = frame();
                return !english.empty() && textPixels(english, width_, height_) > 50;
            },
            std::chrono::seconds(20));
    };
    std::string menuLine;
    ASSERT_TRUE(toTheSystemMenu(&menuLine, &why, atTop)) << why;
    ASSERT_GT(textPixels(english, width_, height_), 50u) << "the English top menu shows no help line";
    ASSERT_TRUE(openEntry(6)) << slurp(err_);
    // The menu-language item opens its dialog on the language in use; one
    // row down is French, and decide chooses it. A press the dialog missed
    // leaves English chosen, which changes nothing: the dialog opens again.
    const bool french = waitUntil(
        [&] {
            const std::size_t dialogs = count("language: dialog 0 on entry");
            if (!pressUntil(XK_Return, [&] { return count("language: dialog 0 on entry") > dialogs; }))
                return false;
            // Down until the dialog's cursor is seen on French: the game
            // reads the keys once a frame, and on a slow frame a short
            // press goes unseen. Each press is short: one held over the
            // pad's repeat delay would go on past French.
            waitUntil(
                [&] {
                    const int at = dialogCursor();
                    if (at == 1)
                        return true;
                    key(at < 1 ? XK_Down : XK_Up, 60);
                    waitUntil([&] { return dialogCursor() != at; }, std::chrono::milliseconds(1000));
                    return dialogCursor() == 1;
                },
                std::chrono::seconds(40));
            const std::size_t closed = count("language: menus in");
            pressUntil(XK_Return, [&] { return count("language: menus in") > closed; });
            return has("language: menus in 1,") || (has("language: menus in ") && !has("language: menus in 0,"));
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(french) << slurp(err_);
    ASSERT_TRUE(has("language: menus in 1,")) << "another language was chosen\n" << slurp(err_);
    // The menus fade out and come back in French: the reload names the
    // language, and the top menu is up again.
    ASSERT_TRUE(waitUntil([&] { return has("menus: reloaded in French\n"); }, std::chrono::seconds(90))) << slurp(err_);
    ASSERT_TRUE(waitUntil([&] { return count("main status: TOP_MENU") >= 2 || !running(); },
                          std::chrono::seconds(90)))
        << slurp(err_);
    // The fade that hid the rebuild goes out: the menu and its help line
    // show, and the help line is not the English one.
    std::vector<std::uint32_t> reloaded;
    const bool shown = waitUntil(
        [&] {
            reloaded = frame();
            return !reloaded.empty() && textPixels(reloaded, width_, height_) > 50 &&
                   differing(english, reloaded) > 200;
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(shown) << "the French top menu is not drawn: " << textPixels(reloaded, width_, height_)
                       << " text pixels, " << differing(english, reloaded) << " pixels unlike the English menu";
    // The old menus' objects are gone by now; the game goes on.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_TRUE(running()) << "the game ended\n" << slurp(err_);
}

// The colour page from the system menu: red stepped up to +6 in its
// pull-down shows at once (factor 1.16 on red alone: the frame's red goes
// up, its green and blue stay). Closing the pull-down and cancelling twice
// asks whether to discard the change; discarding brings the stored colours
// back, and the system menu is drawn as it was before the page opened.
TEST_F(SystemMenuOnADisplay, RedPlusSixInThePullDownReddensTheFrameAndADiscardRestoresIt)
{
    std::string why;
    startOnTheServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    std::string menuLine;
    ASSERT_TRUE(toTheSystemMenu(&menuLine, &why)) << why;
    // The system menu at the stored colours, once it has settled (two
    // frames alike).
    std::vector<std::uint32_t> menuFrame;
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::vector<std::uint32_t> a = frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            menuFrame = frame();
            return !a.empty() && a == menuFrame;
        },
        std::chrono::seconds(20)));
    const std::array<double, 3> stored = means(menuFrame);
    ASSERT_TRUE(openEntry(4)) << slurp(err_);
    // Decide opens the red row's pull-down, right steps it; a step the
    // page missed is tried again, and a pull-down that did not open is
    // opened.
    const std::string red = "colour factors: 1.1600 1.0000 1.0000";
    std::vector<std::uint32_t> firstStep;
    const bool stepped = waitUntil(
        [&] {
            if (has(red))
                return true;
            const std::size_t n = count("colour factors: ");
            key(XK_Right, 60);
            if (!waitUntil([&] { return count("colour factors: ") > n; }, std::chrono::milliseconds(1500)))
                key(XK_Return, 60);
            else if (firstStep.empty() && has("colour factors: 1.0267 1.0000 1.0000")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                firstStep = frame();
            }
            return has(red);
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(stepped) << slurp(err_);
    // Against the frame with red at +1 (the pull-down open as it is now),
    // +6 is red times 1.16 / 1.0267 = 1.13, green and blue as they were.
    ASSERT_FALSE(firstStep.empty());
    const std::array<double, 3> before = means(firstStep);
    std::array<double, 3> reddened{};
    const bool redder = waitUntil(
        [&] {
            reddened = means(frame());
            return reddened[0] > before[0] * 1.08 && std::abs(reddened[1] - before[1]) < before[1] * 0.03 + 0.5 &&
                   std::abs(reddened[2] - before[2]) < before[2] * 0.03 + 0.5;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(redder) << before[0] << " " << before[1] << " " << before[2] << " -> " << reddened[0] << " "
                        << reddened[1] << " " << reddened[2];

    // Decide closes the pull-down on +6.
    ASSERT_TRUE(pressUntil(XK_Return, [&] { return has("colour page: pull-down closed on 6\n"); })) << slurp(err_);
    // Cancel goes to the confirm row, a second cancel asks the question,
    // its cursor on keeping. Left (or right, the two buttons wrap) moves to
    // discarding; an answer to keep leaves the page as it was, and the
    // question is asked again.
    const std::string stock = "colour factors: 1.0000 1.0000 1.0000";
    const std::size_t stocks = count(stock);
    int tries = 0;
    const bool discarded = waitUntil(
        [&] {
            const std::size_t asked = count("settings page: discard question open");
            if (!pressUntil(XK_Escape, [&] { return count("settings page: discard question open") > asked; }))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            key(tries++ % 2 == 0 ? XK_Left : XK_Right, 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            const std::size_t answers = count("settings page: discard question answered");
            pressUntil(XK_Return, [&] { return count("settings page: discard question answered") > answers; });
            return has("settings page: discard question answered discard");
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(discarded) << slurp(err_);
    ASSERT_TRUE(waitUntil([&] { return count(stock) > stocks; }, std::chrono::seconds(10))) << slurp(err_);
    // The page closes onto the system menu, drawn in the stored colours.
    std::array<double, 3> restored{};
    const bool back = waitUntil(
        [&] {
            restored = means(frame());
            for (int c = 0; c < 3; ++c)
                if (std::abs(restored[std::size_t(c)] - stored[std::size_t(c)]) > stored[std::size_t(c)] * 0.03 + 0.5)
                    return false;
            return true;
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(back) << stored[0] << " " << stored[1] << " " << stored[2] << " -> " << restored[0] << " "
                      << restored[1] << " " << restored[2];
    EXPECT_TRUE(running()) << "the game ended\n" << slurp(err_);
}

// The last number of the newest status line that starts with `prefix`
// (-1 before there is one).
int lastLogged(const std::string& log, const std::string& prefix)
{
    const std::size_t at = log.rfind(prefix);
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + prefix.size());
}

// The clock switched off on the 2D page of the conditions page's system
// menu is missing from the match that follows: the HUD comes up with its
// clock hidden and never shows it.
TEST_F(SystemMenuOnADisplay, TheClockSwitchedOffOnThe2dPageIsMissingFromTheNextMatch)
{
    std::string why;
    startOnTheServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::string clockOff = "2D display: 0 0 0 1 0 1 0 1 1\n";
    bool stored = false, confirmed = false, back = false;
    const auto atPage = [&](int step) {
        if (step != 5)
            return true;
        const bool opened =
            pressUntil(XK_Down, [&] { return has("conditions: cursor on "); }, std::chrono::milliseconds(1000),
                       std::chrono::seconds(60)) &&
            pressUntil(XK_Return, [&] { return has("system menu: ") || has("exhibition: step 6"); }) &&
            has("system menu: ") && openEntry(1);
        if (!opened)
            return false;
        // Down to the clock's row (the seventh), then left switches it off.
        const bool onClock = waitUntil(
            [&] {
                const int row = lastLogged(slurp(err_), "2D display: cursor on ");
                if (row == 6)
                    return true;
                const std::size_t moves = count("2D display: cursor on ");
                key(row < 6 ? XK_Down : XK_Up, 60);
                waitUntil([&] { return count("2D display: cursor on ") > moves; }, std::chrono::milliseconds(1000));
                return lastLogged(slurp(err_), "2D display: cursor on ") == 6;
            },
            std::chrono::seconds(40));
        stored = onClock && pressUntil(XK_Left, [&] { return has(clockOff); });
        confirmed = stored && pressUntil(XK_Return, [&] { return has("2D display: confirmed"); });
        if (!confirmed)
            return false;
        // Cancel leaves the system menu for the conditions page, whose
        // cursor then answers; up from the first row is the leave row.
        const std::size_t rows = count("conditions: cursor on ");
        back = waitUntil(
            [&] {
                key(XK_Escape, 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                key(XK_Up, 60);
                return waitUntil([&] { return count("conditions: cursor on ") > rows; },
                                 std::chrono::milliseconds(1200));
            },
            std::chrono::seconds(60));
        return back && waitUntil(
                           [&] {
                               const int row = lastLogged(slurp(err_), "conditions: cursor on ");
                               if (row == 10)
                                   return true;
                               const std::size_t n = count("conditions: cursor on ");
                               key(XK_Up, 60);
                               waitUntil([&] { return count("conditions: cursor on ") > n; },
                                         std::chrono::milliseconds(1000));
                               return lastLogged(slurp(err_), "conditions: cursor on ") == 10;
                           },
                           std::chrono::seconds(60));
    };
    const bool played =
        klvdisplaytest::playThroughTheMenus([&](unsigned long sym) { key(KeySym(sym), 200); }, err_, atPage, &why);
    ASSERT_TRUE(stored) << "the clock was not switched off\n" << slurp(err_);
    ASSERT_TRUE(confirmed) << "the 2D page was not confirmed\n" << slurp(err_);
    ASSERT_TRUE(back) << "the system menu did not give the conditions page back\n" << slurp(err_);
    ASSERT_TRUE(played) << why;
    // The match's HUD comes up with the score board and without the clock.
    ASSERT_TRUE(waitUntil([&] { return has("hud: clock "); }, std::chrono::seconds(90))) << slurp(err_);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    EXPECT_TRUE(has("hud: clock hidden, score board shown\n")) << slurp(err_);
    EXPECT_FALSE(has("hud: clock shown")) << slurp(err_);
    EXPECT_TRUE(running()) << "the game ended\n" << slurp(err_);
}

}  // namespace
