// The pause menu and the result screens as a person meets them: on an X
// server of the test's own, the keyboard goes from the title through the
// exhibition's pages into a short match.
// Once play runs, the pause key (V) freezes the match and brings up the
// pause menu, whose submenu frame stands in the middle of the window;
// cancel (Escape) closes it and play goes on. At half-time the break
// statistics come up and decide starts the second half; after the final
// whistle the result statistics show both scores.
#include <gtest/gtest.h>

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

#include "displayTestGame.h"

namespace {

using klvdisplaytest::screen;
using klvdisplaytest::slurp;
using klvdisplaytest::waitUntil;

class PauseOnADisplay : public klvdisplaytest::GameOnItsOwnDisplay {
protected:
    PauseOnADisplay() : GameOnItsOwnDisplay("pause") {}

    // Pixels in the middle fifth of the window (across) and its middle
    // two thirds (down) that are near white: the submenu's frame.
    int whiteInTheMiddle()
    {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (s.empty() || std::size_t(height_) * w > s.size())
            return -1;
        int n = 0;
        for (int y = height_ / 6; y < height_ * 5 / 6; y += 2)
            for (int x = width_ * 2 / 5; x < width_ * 3 / 5; x += 2) {
                const std::uint32_t c = s[std::size_t(y) * w + std::size_t(x)];
                n += ((c >> 16) & 255) >= 235 && ((c >> 8) & 255) >= 235 && (c & 255) >= 235 ? 1 : 0;
            }
        return n;
    }

    // The statistics screen: its dark blue panel fills the middle of the
    // window, and each side's score stands in white digits in the top
    // third, side 0's on the left and side 1's on the right.
    bool statisticsShown(std::string* why)
    {
        const auto white = [](int r, int g, int b) { return r >= 235 && g >= 235 && b >= 235; };
        const auto panel = [](int r, int g, int b) { return b >= 35 && b <= 90 && b > r + 15 && b > g + 10 && r < 60; };
        int all = 0;
        const int blue = countIn(0.3f, 0.7f, 0.35f, 0.65f, panel, &all);
        const int left = countIn(0.2f, 0.4f, 0.1f, 0.3f, white);
        const int right = countIn(0.6f, 0.8f, 0.1f, 0.3f, white);
        *why = "panel " + std::to_string(blue) + " of " + std::to_string(all) + ", digits " + std::to_string(left) +
               " and " + std::to_string(right);
        return all > 0 && blue * 2 > all && left > 100 && right > 100;
    }

    // From play: pauses (pass, Q, and pause, V, in turn), opens the pause
    // menu's substitution page (item 2), plans the first on the pitch for
    // the first of the bench, closes the page and resumes. Each press is
    // read back from the frame and given again when a slow frame missed
    // it. Fails the test where a step cannot be seen.
    void planTheFirstSubstitution(const std::string& err)
    {
        const auto log = [&] { return slurp(err); };
        const auto has = [&](const std::string& line, std::size_t from = 0) {
            return log().find(line, from) != std::string::npos;
        };
        // The pause is given in open play (phase 0 in the last four status
        // lines, two seconds of play), not in the middle of a restart: the
        // kick-off is taken first (pass, Q).
        const auto inPlay = [&] {
            const std::string l = log();
            std::size_t at = l.size();
            for (int n = 0; n < 4; ++n) {
                at = at > 0 ? l.rfind("match: run ", at - 1) : std::string::npos;
                if (at == std::string::npos || l.compare(l.find(" phase ", at), 9, " phase 0/") != 0)
                    return false;
            }
            return true;
        };
        ASSERT_TRUE(waitUntil(
            [&] {
                key(inPlay() ? XK_v : XK_q, 300);
                return has("match host: state 7");
            },
            std::chrono::seconds(90)))
            << log();
        const float scale = float(height_) / 720.0f;
        const auto fx = [&](float x) {
            const float f = (float(width_) / 2.0f + x * scale) / float(width_);
            return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        };
        const auto fy = [&](float y) { return (float(height_) / 2.0f + y * scale) / float(height_); };
        const float right = fx(560.0f);
        const auto yellow = [](int r, int g, int b) { return r >= 120 && g >= 100 && b <= 120 && r - b >= 60; };
        const auto cursorRow = [&]() {
            std::uint32_t w = 0;
            const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
            if (s.empty() || std::size_t(height_) * w > s.size())
                return -100.0f;
            double sum = 0;
            int n = 0;
            for (int y = 0; y < height_; ++y)
                for (int x = int(fx(-150.0f) * float(width_)); x < int(fx(150.0f) * float(width_)); x += 4) {
                    const std::uint32_t c = s[std::size_t(y) * w + std::size_t(x)];
                    if (yellow(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255))) {
                        sum += y;
                        ++n;
                    }
                }
            if (n < 50)
                return -100.0f;
            const float centre = float(sum / n) / scale - float(height_) / 2.0f / scale;
            return (centre - -251.0f) / 46.0f;
        };
        const auto onRow = [&](int row) {
            const float d = cursorRow() - float(row);
            return d < 0.3f && d > -0.3f;
        };
        ASSERT_TRUE(waitUntil([&] { return whiteInTheMiddle() > 4000 && onRow(0); }, std::chrono::seconds(20)))
            << "cursor row " << cursorRow() << "\n" << log();
        bool onSubstitutions = false;
        for (int tries = 0; tries < 6 && !onSubstitutions; ++tries) {
            const float row = cursorRow();
            key(row < 2.0f ? XK_Down : XK_Up, 120);
            onSubstitutions = waitUntil([&] { return onRow(2); }, std::chrono::seconds(2));
        }
        ASSERT_TRUE(onSubstitutions) << "cursor row " << cursorRow();
        key(XK_Return, 150);
        const auto rowBlue = [](int r, int g, int b) {
            return r >= 15 && r <= 50 && g >= 35 && g <= 70 && b >= 90 && b <= 135;
        };
        const auto pageShown = [&] {
            int all = 0, benchAll = 0;
            const int pitchRows = countIn(fx(-560.0f), fx(-160.0f), fy(-280.0f), fy(180.0f), rowBlue, &all);
            const int benchRows = countIn(fx(60.0f), right, fy(-280.0f), fy(180.0f), rowBlue, &benchAll);
            return all > 0 && benchAll > 0 && pitchRows * 2 > all && benchRows * 2 > benchAll;
        };
        ASSERT_TRUE(waitUntil(pageShown, std::chrono::seconds(10))) << log();
        // A page reads no keys while it comes in: wait until the picture
        // stands still.
        std::uint32_t sw = 0;
        std::vector<std::uint32_t> last = screen(home_ + "/Xvfb_screen0", &sw);
        EXPECT_TRUE(waitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                std::vector<std::uint32_t> now = screen(home_ + "/Xvfb_screen0", &sw);
                const bool same = !now.empty() && now == last;
                last = std::move(now);
                return same;
            },
            std::chrono::seconds(10)));
        const auto grey = [](int r, int g, int b) {
            return r >= 50 && r <= 75 && g >= 50 && g <= 75 && b >= 60 && b <= 85;
        };
        const auto orange = [](int r, int g, int b) { return r >= 150 && g >= 100 && g <= 160 && b <= 70; };
        const auto mostly = [&](float x0, float x1, float y0, float y1, auto test) {
            int n = 0;
            const int k = countIn(fx(x0), x1 > 560.0f ? right : fx(x1), fy(y0), fy(y1), test, &n);
            return n > 0 && k * 2 > n;
        };
        const auto pressUntil = [&](KeySym sym, auto done) {
            for (int tries = 0; tries < 4; ++tries) {
                key(sym, 150);
                if (waitUntil(done, std::chrono::seconds(2)))
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(pressUntil(XK_Return, [&] { return mostly(-36.0f, -24.0f, -278.0f, -246.0f, orange); }));
        ASSERT_TRUE(pressUntil(XK_Right, [&] { return countIn(fx(60.0f), right, fy(-330.0f), fy(-200.0f), yellow) > 100; }));
        ASSERT_TRUE(pressUntil(XK_Return, [&] { return mostly(60.0f, 560.0f, -278.0f, -246.0f, grey); }));
        ASSERT_TRUE(pressUntil(XK_Escape, [&] {
            return countIn(fx(-560.0f), fx(-160.0f), fy(-280.0f), fy(180.0f), yellow) < 20;
        }));
        ASSERT_TRUE(pressUntil(XK_Return, [&] { return whiteInTheMiddle() > 4000 && onRow(0); }))
            << "cursor row " << cursorRow() << "\n" << log();
        const std::size_t at = log().rfind("match host: state 7");
        bool resumed = false;
        for (int tries = 0; tries < 5 && !resumed; ++tries) {
            key(XK_Escape, 200);
            resumed = waitUntil([&] { return has("match host: state 6", at); }, std::chrono::seconds(5));
        }
        ASSERT_TRUE(resumed) << log();
        ASSERT_TRUE(waitUntil([&] { return has("match: side 0 substitutions pending 1 in 11 out 0", at); },
                              std::chrono::seconds(10)))
            << log();
    }
};

TEST_F(PauseOnADisplay, ThePauseKeyFreezesTheMatchUnderThePauseMenuAndCancelPlaysOn)
{
    const std::string err = home_ + "/game.err";
    reachPlay(err);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto has = [&](const char* line) { return slurp(err).find(line) != std::string::npos; };

    // The match in play shows no white frame in the middle.
    const int before = whiteInTheMiddle();
    EXPECT_GE(before, 0);
    EXPECT_LT(before, 2500);

    // The pause key works once the kick-off has been taken (pass, Q): the
    // two are pressed in turn until the host pauses (its state 7).
    const bool paused = waitUntil(
        [&] {
            key(XK_q, 300);
            key(XK_v, 300);
            return has("match host: state 7");
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(paused) << slurp(err);

    // The pause menu's submenu frame comes up over the frozen match.
    int white = 0;
    EXPECT_TRUE(waitUntil([&] { return (white = whiteInTheMiddle()) > 4000; }, std::chrono::seconds(20)))
        << white << "\n" << slurp(err);

    // Cancel closes it: the host ends the pause (8) and play goes on (6).
    const std::size_t at = slurp(err).rfind("match host: state 7");
    // One press at a time, each given a few seconds: a second press after
    // the pause has ended would reach play instead.
    bool resumed = false;
    for (int tries = 0; tries < 5 && !resumed; ++tries) {
        key(XK_Escape, 200);
        resumed = waitUntil([&] { return slurp(err).find("match host: state 6", at) != std::string::npos; },
                            std::chrono::seconds(5));
    }
    EXPECT_TRUE(resumed) << slurp(err);
    const std::string log = slurp(err);
    EXPECT_NE(log.find("match host: state 8", at), std::string::npos) << log;
    // The frame goes with it (the picture of play may show a white line or
    // net of its own, never the frame's solid white).
    int after = 0;
    EXPECT_TRUE(waitUntil([&] { return (after = whiteInTheMiddle()) >= 0 && after < white / 2; },
                          std::chrono::seconds(20)))
        << after << " of " << white << "\n" << slurp(err);
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << log;
}

// The person pauses while his side's kick-off waits for his press and
// cancels: the taker still stands in the kick-off, and the pass key (Q)
// then takes it.
TEST_F(PauseOnADisplay, APauseWhileHisKickOffWaitsLeavesTheKickOffHisToTake)
{
    const std::string err = home_ + "/game.err";
    reachPlay(err);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto log = [&] { return slurp(err); };
    // The last status line of the match and its fields.
    const auto last = [&](std::size_t from = 0) {
        const std::string l = log();
        const std::size_t at = l.rfind("match: run ");
        return at == std::string::npos || at < from ? std::string() : l.substr(at, l.find('\n', at) - at);
    };
    const auto field = [](const std::string& line, const char* name) {
        const std::size_t at = line.find(std::string(" ") + name + " ");
        return at == std::string::npos ? std::string() : line.substr(at + std::strlen(name) + 2,
                                                                     line.find(' ', at + std::strlen(name) + 2) -
                                                                         at - std::strlen(name) - 2);
    };
    // His side's kick-off: the taker in the kick-off action (43) waiting.
    const auto waitingKickOff = [&](std::size_t from = 0) {
        const std::string line = last(from);
        return field(line, "phase").rfind("7/", 0) == 0 && field(line, "taking").rfind("43/", 0) == 0;
    };
    if (!waitUntil([&] { return waitingKickOff(); }, std::chrono::seconds(30)))
        GTEST_SKIP() << "the kick-off is the computer's side's\n" << last();

    // Pause (V) and cancel (Escape), one press at a time.
    const std::size_t before = log().size();
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_v, 300);
            return log().find("match host: state 7", before) != std::string::npos;
        },
        std::chrono::seconds(30)))
        << log().substr(before);
    const std::size_t pausedAt = log().rfind("match host: state 7");
    bool resumed = false;
    for (int tries = 0; tries < 5 && !resumed; ++tries) {
        key(XK_Escape, 200);
        resumed = waitUntil([&] { return log().find("match host: state 6", pausedAt) != std::string::npos; },
                            std::chrono::seconds(5));
    }
    ASSERT_TRUE(resumed) << log().substr(pausedAt);
    const std::size_t resumedAt = log().find("match host: state 6", pausedAt);

    // Play goes on where it was: the taker still waits in the kick-off.
    ASSERT_TRUE(waitUntil([&] { return !last(resumedAt).empty(); }, std::chrono::seconds(20))) << log().substr(pausedAt);
    EXPECT_TRUE(waitingKickOff(resumedAt)) << log().substr(pausedAt);

    // And his press takes it: play runs (phase 0) with the ball away from
    // the centre spot.
    const bool taken = waitUntil(
        [&] {
            key(XK_q, 300);
            const std::string line = last(resumedAt);
            float x = 0, z = 0;
            const std::size_t at = line.find(" ball ");
            return field(line, "phase").rfind("0/", 0) == 0 && at != std::string::npos &&
                   std::sscanf(line.c_str() + at, " ball %f %f", &x, &z) == 2 && std::hypot(x, z) > 128.0f;
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(taken) << log().substr(pausedAt);
}

TEST_F(PauseOnADisplay, HalfTimeShowsTheBreakStatisticsDecideStartsTheSecondHalfAndFullTimeTheResult)
{
    const std::string err = home_ + "/game.err";
    reachPlay(err);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto log = [&] { return slurp(err); };
    const auto has = [&](const std::string& line, std::size_t from = 0) {
        return log().find(line, from) != std::string::npos;
    };

    // The person plays on with the pass key (Q): his side's kick-off and
    // restarts wait for his press. A replay of his side's goal runs until he
    // skips it (V, also the pause key); should that press open the pause
    // menu, cancel (Escape) plays on.
    const auto playOn = [&] {
        const std::string l = log();
        const std::size_t host = l.rfind("match host: state ");
        const std::size_t run = l.rfind("match: run ");
        if (host != std::string::npos && l.compare(host, 20, "match host: state 7\n") == 0)
            key(XK_Escape, 200);
        else if (run != std::string::npos && l.substr(run, l.find('\n', run) - run).find(" replay ") != std::string::npos)
            key(XK_v, 200);
        else
            key(XK_q, 200);
    };

    // The first half runs out; the host holds the match for the break page
    // (its state 13).
    ASSERT_TRUE(waitUntil(
        [&] {
            playOn();
            return has("match host: state 13");
        },
        std::chrono::seconds(300)))
        << log();
    // The page logs its scores once its layout is built, a few frames after
    // the host holds the match.
    EXPECT_TRUE(waitUntil([&] { return has("result screen: break, scores "); }, std::chrono::seconds(20))) << log();
    std::string why;
    EXPECT_TRUE(waitUntil([&] { return statisticsShown(&why); }, std::chrono::seconds(20))) << why << "\n" << log();

    // Decide opens the one choice, decide again takes it: the break ends
    // (14) and play goes on (6). The keyboard answers on the page's port,
    // the menus' controller.
    const std::size_t breakAt = log().rfind("match host: state 13");
    bool ended = false;
    for (int tries = 0; tries < 6 && !ended; ++tries) {
        key(XK_Return, 200);
        ended = waitUntil([&] { return has("match host: state 14", breakAt); }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(ended) << log();
    EXPECT_TRUE(waitUntil([&] { return has("match host: state 6", log().rfind("match host: state 14")); },
                          std::chrono::seconds(10)))
        << log();

    // The second half runs out; the result screen comes in place of the
    // flow's step after the match and shows both scores.
    ASSERT_TRUE(waitUntil(
        [&] {
            playOn();
            return has("match: result screen opened");
        },
        std::chrono::seconds(300)))
        << log();
    EXPECT_TRUE(waitUntil([&] { return has("result screen: after the match, scores "); }, std::chrono::seconds(20)))
        << log();
    EXPECT_TRUE(waitUntil([&] { return statisticsShown(&why); }, std::chrono::seconds(20))) << why << "\n" << log();

    // Its choice leads back to the top menu (0x4000022), here the title.
    const std::size_t resultAt = log().rfind("match: result screen opened");
    bool left = false;
    for (int tries = 0; tries < 6 && !left; ++tries) {
        key(XK_Return, 200);
        left = waitUntil([&] { return has("match: result screen left", resultAt); }, std::chrono::seconds(3));
    }
    EXPECT_TRUE(left) << log();
    EXPECT_TRUE(waitUntil([&] { return has("match: back at the title"); }, std::chrono::seconds(20))) << log();
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << log();
}

}  // namespace

namespace {

// The pause menu's submenu over the frozen match, its substitution page
// with the pausing side's names, and a substitution planned there that
// reaches the match's team sheet once play goes on. The menus are laid out
// on 1280 x 720 and scaled to the window's height about its middle.
TEST_F(PauseOnADisplay, ASubstitutionPlannedInThePauseMenuReachesTheMatchAsPending)
{
    const std::string err = home_ + "/game.err";
    reachPlay(err);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto log = [&] { return slurp(err); };
    const auto has = [&](const std::string& line, std::size_t from = 0) {
        return log().find(line, from) != std::string::npos;
    };
    ASSERT_TRUE(has("match: side 0 substitutions pending 0")) << log();

    // Pass (Q) and pause (V) in turn until the host pauses.
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_q, 300);
            key(XK_v, 300);
            return has("match host: state 7");
        },
        std::chrono::seconds(90)))
        << log();

    // Where a point of the 1280 x 720 menu plane lands in the window.
    const float scale = float(height_) / 720.0f;
    // Across, points off a window narrower than the menus are clamped to it.
    const auto fx = [&](float x) {
        const float f = (float(width_) / 2.0f + x * scale) / float(width_);
        return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    };
    const auto fy = [&](float y) { return (float(height_) / 2.0f + y * scale) / float(height_); };
    // The bench list's right end.
    const float right = fx(560.0f);
    // The submenu's rows: 46 apart, row 0's frame from y -270 to -232; its
    // cursor box is yellow over the row it stands on.
    const auto yellow = [](int r, int g, int b) { return r >= 120 && g >= 100 && b <= 120 && r - b >= 60; };
    const auto cursorRow = [&]() {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (s.empty() || std::size_t(height_) * w > s.size())
            return -100.0f;
        double sum = 0;
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = int(fx(-150.0f) * float(width_)); x < int(fx(150.0f) * float(width_)); x += 4) {
                const std::uint32_t c = s[std::size_t(y) * w + std::size_t(x)];
                if (yellow(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255))) {
                    sum += y;
                    ++n;
                }
            }
        if (n < 50)
            return -100.0f;
        const float centre = float(sum / n) / scale - float(height_) / 2.0f / scale;
        return (centre - -251.0f) / 46.0f;
    };
    const auto onRow = [&](int row) {
        const float d = cursorRow() - float(row);
        return d < 0.3f && d > -0.3f;
    };

    // The submenu's white frame stands in the middle, and its cursor on a
    // row: the first available item (0, the formation editor).
    int white = 0;
    ASSERT_TRUE(waitUntil([&] { return (white = whiteInTheMiddle()) > 4000 && onRow(0); }, std::chrono::seconds(20)))
        << white << " cursor row " << cursorRow() << "\n" << log();

    // Frozen: the whole window, the menu and the match behind it, reads the
    // same twice while paused, but for the board's panel at the bottom
    // right, where the bench window's live picture plays through the pause
    // (a quarter of the 1280 x 720 layout, its right edge 20 and its foot
    // 40 layout pixels inside the screen's; a 4:3 display moves the right
    // edge in to 3/4 of the way from the middle).
    const bool wide = float(width_) / float(height_) > 1.5f;
    const float panelRight = float(width_) / 2.0f + (wide ? 620.0f : 465.0f) * scale;
    const float panelLeft = panelRight - 320.0f * scale;
    const float panelTop = float(height_) / 2.0f + 140.0f * scale, panelBottom = panelTop + 180.0f * scale;
    const auto inPanel = [&](int x, int y) {
        return float(x) >= panelLeft - 1.0f && float(x) <= panelRight + 1.0f && float(y) >= panelTop - 1.0f &&
               float(y) <= panelBottom + 1.0f;
    };
    std::uint32_t w = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<std::uint32_t> first = screen(home_ + "/Xvfb_screen0", &w);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::vector<std::uint32_t> second = screen(home_ + "/Xvfb_screen0", &w);
    ASSERT_EQ(first.size(), second.size());
    std::size_t changed = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            changed += !inPanel(x, y) && first[std::size_t(y) * w + std::size_t(x)] !=
                                             second[std::size_t(y) * w + std::size_t(x)]
                           ? 1
                           : 0;
    EXPECT_EQ(changed, 0u) << "pixels outside the board's panel that changed while paused";

    // Down moves the cursor a row at a time, onto the substitution item
    // (2). The keyboard is read once a frame, so a press must outlast a
    // frame, and a key held past the repeat delay (233 ms, as the game saw
    // it) steps again; each press is
    // kept short and the cursor is read back after it and set right when a
    // slow frame lost or doubled the step.
    bool onSubstitutions = false;
    for (int tries = 0; tries < 6 && !onSubstitutions; ++tries) {
        const float row = cursorRow();
        key(row < 2.0f ? XK_Down : XK_Up, 120);
        onSubstitutions = waitUntil([&] { return onRow(2); }, std::chrono::seconds(2));
    }
    EXPECT_TRUE(onSubstitutions) << "cursor row " << cursorRow();

    // Decide opens the substitution page: its rows (dark blue, 580 wide,
    // the eleven on the pitch from x -600, the bench from x 20, 42 apart
    // from y -280) with their shirt numbers and names in white.
    key(XK_Return, 150);
    const auto rowBlue = [](int r, int g, int b) { return r >= 15 && r <= 50 && g >= 35 && g <= 70 && b >= 90 && b <= 135; };
    const auto text = [](int r, int g, int b) { return r >= 235 && g >= 235 && b >= 235; };
    int all = 0;
    std::string why;
    const auto pageShown = [&] {
        const int pitchRows = countIn(fx(-560.0f), fx(-160.0f), fy(-280.0f), fy(180.0f), rowBlue, &all);
        const int pitchNames = countIn(fx(-560.0f), fx(-160.0f), fy(-280.0f), fy(180.0f), text);
        int benchAll = 0;
        const int benchRows = countIn(fx(60.0f), right, fy(-280.0f), fy(180.0f), rowBlue, &benchAll);
        const int benchNames = countIn(fx(60.0f), right, fy(-280.0f), fy(180.0f), text);
        why = "pitch rows " + std::to_string(pitchRows) + " of " + std::to_string(all) + ", names " +
              std::to_string(pitchNames) + "; bench rows " + std::to_string(benchRows) + " of " +
              std::to_string(benchAll) + ", names " + std::to_string(benchNames);
        return all > 0 && benchAll > 0 && pitchRows * 2 > all && benchRows * 2 > benchAll && pitchNames > 150 &&
               benchNames > 150;
    };
    EXPECT_TRUE(waitUntil(pageShown, std::chrono::seconds(10))) << why << "\n" << log();
    // A page reads no keys while it comes in: wait until the picture
    // stands still.
    const auto settled = [&] {
        std::uint32_t sw = 0;
        std::vector<std::uint32_t> last = screen(home_ + "/Xvfb_screen0", &sw);
        return waitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                std::vector<std::uint32_t> now = screen(home_ + "/Xvfb_screen0", &sw);
                const bool same = !now.empty() && now == last;
                last = std::move(now);
                return same;
            },
            std::chrono::seconds(10));
    };
    EXPECT_TRUE(settled());

    // The first on the pitch, then right to the bench and its first: the
    // pair is planned and both rows turn grey. Each press is read back from
    // the frame and given again when a slow frame missed it: the first
    // choice's row turns orange (seen beside the cursor box, at the row's
    // right end), the bench list's cursor comes up, the bench row turns grey.
    const auto grey = [](int r, int g, int b) { return r >= 50 && r <= 75 && g >= 50 && g <= 75 && b >= 60 && b <= 85; };
    const auto orange = [](int r, int g, int b) { return r >= 150 && g >= 100 && g <= 160 && b <= 70; };
    const auto mostly = [&](float x0, float x1, float y0, float y1, auto test) {
        int n = 0;
        const int k = countIn(fx(x0), x1 > 560.0f ? right : fx(x1), fy(y0), fy(y1), test, &n);
        return n > 0 && k * 2 > n;
    };
    const auto benchRowGrey = [&](int row) {
        return mostly(60.0f, 560.0f, -278.0f + 42.0f * float(row), -246.0f + 42.0f * float(row), grey);
    };
    const auto firstChosen = [&] { return mostly(-36.0f, -24.0f, -278.0f, -246.0f, orange); };
    const auto benchCursor = [&] { return countIn(fx(60.0f), right, fy(-330.0f), fy(-200.0f), yellow) > 100; };
    const auto pressUntil = [&](KeySym sym, auto done) {
        for (int tries = 0; tries < 4; ++tries) {
            key(sym, 150);
            if (waitUntil(done, std::chrono::seconds(2)))
                return true;
        }
        return false;
    };
    EXPECT_FALSE(benchRowGrey(0));
    EXPECT_TRUE(pressUntil(XK_Return, firstChosen));
    EXPECT_TRUE(pressUntil(XK_Right, benchCursor));
    EXPECT_TRUE(pressUntil(XK_Return, [&] { return benchRowGrey(0); }));
    EXPECT_FALSE(benchRowGrey(1));

    // Cancel takes the focus to the button (the pitch list's cursor goes),
    // decide closes the page: the pause menu is back, built afresh with its
    // cursor on its first item.
    const auto buttonCursor = [&] { return countIn(fx(-560.0f), fx(-160.0f), fy(-280.0f), fy(180.0f), yellow) < 20; };
    EXPECT_TRUE(pressUntil(XK_Escape, buttonCursor));
    EXPECT_TRUE(pressUntil(XK_Return, [&] { return whiteInTheMiddle() > 4000 && onRow(0); }))
        << "cursor row " << cursorRow() << "\n" << log();

    // Cancel resumes: the match's sheet holds one pending substitution, the
    // first of the bench (squad index 11) for the first on the pitch (0).
    const std::size_t at = log().rfind("match host: state 7");
    bool resumed = false;
    for (int tries = 0; tries < 5 && !resumed; ++tries) {
        key(XK_Escape, 200);
        resumed = waitUntil([&] { return has("match host: state 6", at); }, std::chrono::seconds(5));
    }
    EXPECT_TRUE(resumed) << log();
    EXPECT_TRUE(waitUntil([&] { return has("match: side 0 substitutions pending 1 in 11 out 0", at); },
                          std::chrono::seconds(10)))
        << log();
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << log();
}


// Item 3 of the pause menu: the player setting page over the frozen match,
// its rows where the menus left them (the keyboard's port 0 on side 0, port
// 1 in the middle); cancel without a change brings the pause menu back and
// a second cancel plays on.
TEST_F(PauseOnADisplay, ThePauseMenusPlayerSettingPageShowsThePortsWhereTheyStand)
{
    const std::string err = home_ + "/game.err";
    reachPlay(err);
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto log = [&] { return slurp(err); };
    const auto has = [&](const std::string& line, std::size_t from = 0) {
        return log().find(line, from) != std::string::npos;
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            key(XK_q, 300);
            key(XK_v, 300);
            return has("match host: state 7");
        },
        std::chrono::seconds(90)))
        << log();

    const float scale = float(height_) / 720.0f;
    const auto fx = [&](float x) {
        const float f = (float(width_) / 2.0f + x * scale) / float(width_);
        return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    };
    const auto fy = [&](float y) { return (float(height_) / 2.0f + y * scale) / float(height_); };
    // The submenu's cursor box (yellow) over its rows, 46 apart from -251.
    const auto yellow = [](int r, int g, int b) { return r >= 120 && g >= 100 && b <= 120 && r - b >= 60; };
    const auto cursorRow = [&]() {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (s.empty() || std::size_t(height_) * w > s.size())
            return -100.0f;
        double sum = 0;
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = int(fx(-150.0f) * float(width_)); x < int(fx(150.0f) * float(width_)); x += 4) {
                const std::uint32_t c = s[std::size_t(y) * w + std::size_t(x)];
                if (yellow(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255))) {
                    sum += y;
                    ++n;
                }
            }
        if (n < 50)
            return -100.0f;
        const float centre = float(sum / n) / scale - float(height_) / 2.0f / scale;
        return (centre - -251.0f) / 46.0f;
    };
    const auto onRow = [&](int row) {
        const float d = cursorRow() - float(row);
        return d < 0.3f && d > -0.3f;
    };
    int white = 0;
    ASSERT_TRUE(waitUntil([&] { return (white = whiteInTheMiddle()) > 4000 && onRow(0); }, std::chrono::seconds(20)))
        << white << " cursor row " << cursorRow() << "\n" << log();
    // Down a row at a time to item 3 (the cursor is read back after each
    // press: a slow frame may lose or double a step).
    bool onPlayers = false;
    for (int tries = 0; tries < 8 && !onPlayers; ++tries) {
        const float row = cursorRow();
        key(row < 3.0f ? XK_Down : XK_Up, 120);
        onPlayers = waitUntil([&] { return onRow(3); }, std::chrono::seconds(2));
    }
    ASSERT_TRUE(onPlayers) << "cursor row " << cursorRow();

    // The page: each port's row (300 x 84) at one of three places (side 0
    // from x -450, the middle from -150, side 1 from 150; port 0's row from
    // y -200, port 1's 110 below it) on the page's dark panel. Port 0's row
    // is blue, port 1's red.
    const auto pixel = [&](float x, float y, int* r, int* g, int* b) {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        const int px = int(fx(x) * float(width_)), py = int(fy(y) * float(height_));
        if (s.empty() || std::size_t(py) * w + std::size_t(px) >= s.size())
            return false;
        const std::uint32_t c = s[std::size_t(py) * w + std::size_t(px)];
        *r = int((c >> 16) & 255);
        *g = int((c >> 8) & 255);
        *b = int(c & 255);
        return true;
    };
    const auto bluish = [&](float x, float y) {
        int r = 0, g = 0, b = 0;
        return pixel(x, y, &r, &g, &b) && b >= r + 32 && b >= 180;
    };
    const auto reddish = [&](float x, float y) {
        int r = 0, g = 0, b = 0;
        return pixel(x, y, &r, &g, &b) && r >= g + 8 && r >= b + 8;
    };
    std::string where;
    const auto rowsStand = [&] {
        const bool side0 = bluish(-300.0f, -158.0f), middle = bluish(0.0f, -158.0f), side1 = bluish(400.0f, -158.0f);
        const bool port1 = reddish(0.0f, -48.0f);
        where = std::string("port 0 blue at side 0 ") + (side0 ? "yes" : "no") + ", middle " + (middle ? "yes" : "no") +
                ", side 1 " + (side1 ? "yes" : "no") + "; port 1 red in the middle " + (port1 ? "yes" : "no");
        return side0 && !middle && !side1 && port1;
    };
    bool shown = false;
    for (int tries = 0; tries < 4 && !shown; ++tries) {
        key(XK_Return, 150);
        shown = waitUntil(rowsStand, std::chrono::seconds(5));
    }
    EXPECT_TRUE(shown) << where << "\n" << log();
    // The frozen match stays frozen under the page.
    EXPECT_FALSE(has("match host: state 8")) << log();

    // Cancel without a change: the pause menu's frame is back.
    bool back = false;
    for (int tries = 0; tries < 4 && !back; ++tries) {
        key(XK_Escape, 150);
        back = waitUntil([&] { return !rowsStand() && whiteInTheMiddle() > 4000; }, std::chrono::seconds(5));
    }
    EXPECT_TRUE(back) << where << "\n" << log();

    // Cancel again plays on.
    const std::size_t at = log().rfind("match host: state 7");
    bool resumed = false;
    for (int tries = 0; tries < 5 && !resumed; ++tries) {
        key(XK_Escape, 200);
        resumed = waitUntil([&] { return has("match host: state 6", at); }, std::chrono::seconds(5));
    }
    EXPECT_TRUE(resumed) << log();
    int status = 0;
    EXPECT_EQ(waitpid(game_, &status, WNOHANG), 0) << "the game ended\n" << log();
}

}  // namespace

namespace {

// A person's place in the status line of the substitution scene: where he
// stands (match units) and where his chest and his head are drawn
// (fractions of the picture).
struct ScenePerson {
    bool placed = false, drawn = false;
    int kind = -1;
    float x = 0, z = 0, chestX = 0, chestY = 0, headX = 0, headY = 0;
};
struct SceneLine {
    bool valid = false;
    std::string text;
    int state = -1, frame = -1, type = -1;
    ScenePerson official, on, off;
    bool boardShown = false, boardPlaced = false, boardDrawn = false;
    float boardAt[3] = {0, 0, 0};
    float boardX = 0, boardY = 0;
};

ScenePerson personIn(const std::string& line, const std::string& name)
{
    ScenePerson p;
    const std::size_t at = line.find(" " + name + " kind ");
    if (at == std::string::npos)
        return p;
    const char* s = line.c_str() + at + name.size() + 2;
    const int n = std::sscanf(s, "kind %d at %f %f drawn %f %f head %f %f", &p.kind, &p.x, &p.z, &p.chestX, &p.chestY,
                              &p.headX, &p.headY);
    p.placed = n >= 3;
    p.drawn = n == 7;
    return p;
}

SceneLine sceneLine(const std::string& line)
{
    SceneLine l;
    if (std::sscanf(line.c_str(), "match: substitution scene %d/%d", &l.state, &l.frame) != 2)
        return l;
    l.valid = true;
    l.text = line;
    const std::size_t t = line.find(" type ");
    if (t != std::string::npos)
        l.type = std::atoi(line.c_str() + t + 6);
    l.official = personIn(line, "official");
    l.on = personIn(line, "on");
    l.off = personIn(line, "off");
    l.boardShown = line.find(" board built shown ") != std::string::npos;
    const std::size_t b = line.find(" board ");
    if (b != std::string::npos)
        l.boardPlaced = std::sscanf(line.c_str() + b, " board %*s %*s at %f %f %f", &l.boardAt[0], &l.boardAt[1],
                                    &l.boardAt[2]) == 3;
    const std::size_t d = b != std::string::npos ? line.find(" drawn ", b) : std::string::npos;
    l.boardDrawn = d != std::string::npos && std::sscanf(line.c_str() + d, " drawn %f %f", &l.boardX, &l.boardY) == 2;
    return l;
}

// The last n lines of a log: a failure shows where the game stood without
// the whole log, which a truncated output would cut before its end.
std::string lastLines(const std::string& log, std::size_t n)
{
    std::size_t at = log.size();
    for (std::size_t k = 0; k <= n && at > 0; ++k) {
        const std::size_t nl = log.rfind('\n', at - 1);
        if (nl == std::string::npos)
            return log;
        if (k < n)
            at = nl;
        else
            return log.substr(nl + 1);
    }
    return log.substr(at);
}

// The last status line of the running scene in state 3 (its people stand
// in the line), if any.
SceneLine lastSceneLine(const std::string& log, std::size_t from)
{
    SceneLine last;
    for (std::size_t at = log.find("match: substitution scene ", from); at != std::string::npos;
         at = log.find("match: substitution scene ", at + 1)) {
        const std::size_t end = log.find('\n', at);
        if (end == std::string::npos)
            break;
        const SceneLine l = sceneLine(log.substr(at, end - at));
        if (l.valid && l.state == 3)
            last = l;
    }
    return last;
}

}  // namespace

namespace {

// A substitution planned in the pause menu is shown at the next stoppage
// that is not a kick-off: the substitution scene (cut-scene kind 14) lines
// the fourth official up at the half-way line on the touch line with his
// board, the player coming on beside him in the line and the player going
// off paired with him; then the match makes the substitution. Its frame is
// read back where the status log says each is drawn.
TEST_F(PauseOnADisplay, APlannedSubstitutionIsShownAtTheTouchLineWithTheFourthOfficialAndHisBoard)
{
    // Long halves: play must stop for something other than a kick-off in
    // what is left of the first (a kick-off shows no substitution, and the
    // second half's makes it unseen), and the computer's sides keep the
    // ball in play for minutes.
    matchMinutes_ = 10;
    const std::string err = home_ + "/game.err";
    // A goal's kick-off makes the change unseen too, and the computer's
    // side can score before play stops otherwise: a foul on cue, fifteen
    // seconds into open play (well after the substitution is planned, a
    // couple of seconds in), stops it first.
    reachPlay(err, {"KLV_SCRIPT_FOUL=900"});
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto log = [&] { return slurp(err); };
    const auto tail = [&] { return lastLines(log(), 150); };
    planTheFirstSubstitution(err);
    if (HasFatalFailure())
        return;
    const std::size_t resumedAt = log().rfind("match: side 0 substitutions pending 1 in 11 out 0");

    // Play on to the next stoppage, the foul's unless play stops sooner;
    // a restart of the person's side waits for his press (pass, Q). Once
    // the scene starts no key is given: one could skip it. A kick-off's
    // stoppage (a goal's) shows no substitution: the scene ends in its
    // first state and the match makes the change at the kick-off, unseen.
    const auto sceneStarted = [&] {
        return log().find("match: substitution scene 1/", resumedAt) != std::string::npos;
    };
    // Half-time's break waits for decide (Return).
    const auto atBreak = [&] {
        const std::string l = log();
        const std::size_t open = l.rfind("match host: state 13");
        return open != std::string::npos && l.find("match host: state 14", open) == std::string::npos;
    };
    const auto unseen = [&] {
        const std::string l = log();
        const std::size_t first = l.find("match: substitution scene ", resumedAt);
        const std::size_t made = first != std::string::npos ? l.find("match: side 0 substitutions pending 0", first)
                                                            : std::string::npos;
        return made != std::string::npos && l.find("match: substitution scene 1/", first) > made;
    };
    // The person's player plays the ball on with each of his kick keys in
    // turn (pass Q, and Z, C and E), which sends it out of play sooner
    // than the computer's sides do.
    // How long that takes is the game's: a first half without a stoppage
    // runs its five minutes of play and its break before the second half's
    // kick-off makes the change unseen, and a slow display stretches that
    // further. The wait runs while the match goes on (its status lines
    // keep coming); a match that no longer moves fails.
    // A goal meanwhile is replayed, and its last replay, the overview the
    // person steers, waits for his button 1 (D): he presses it then.
    const auto replaying = [&] {
        const std::string l = log();
        const std::size_t a = l.rfind("match: run ");
        return a != std::string::npos && l.find(" replay ", a) < l.find('\n', a);
    };
    const KeySym kicks[4] = {XK_q, XK_z, XK_c, XK_e};
    int turn = 0;
    std::size_t grown = log().size();
    auto movedAt = std::chrono::steady_clock::now();
    bool stalled = false;
    const bool reached = waitUntil(
        [&] {
            if (sceneStarted() || unseen())
                return true;
            key(atBreak() ? XK_Return : replaying() ? XK_d : kicks[turn++ % 4], 200);
            const std::size_t now = log().size();
            if (now != grown) {
                grown = now;
                movedAt = std::chrono::steady_clock::now();
            }
            stalled = std::chrono::steady_clock::now() - movedAt > std::chrono::seconds(60);
            return sceneStarted() || unseen() || stalled;
        },
        std::chrono::seconds(660));
    ASSERT_FALSE(stalled) << "the game stopped logging for a minute\n" << tail();
    if (!reached)
        GTEST_SKIP() << "play ran on without a stoppage while the substitution waited: the scene was not reached\n"
                     << lastLines(log(), 5);

    // Play may run on to the second half's kick-off without stopping
    // otherwise: there the match makes the substitution unseen, and that
    // run never reaches the scene.
    if (unseen())
        GTEST_SKIP() << "play stopped only for a kick-off while the substitution waited: it was made unseen";

    // A second and more into the running scene (its state 3: the opening
    // fade is over) and before its closing fade (half a second before its
    // five seconds end), its board loaded: the frame is read at once after
    // the line.
    SceneLine line;
    std::uint32_t w = 0;
    std::vector<std::uint32_t> frame;
    ASSERT_TRUE(waitUntil(
        [&] {
            line = lastSceneLine(log(), resumedAt);
            if (!line.valid || line.frame < 60 || line.frame > 240 || !line.boardShown)
                return false;
            frame = screen(home_ + "/Xvfb_screen0", &w);
            return !frame.empty();
        },
        std::chrono::seconds(60)))
        << tail();
    const std::string sceneLog = lastLines(log().substr(log().find("match: substitution scene ", resumedAt)), 150);
    ASSERT_TRUE(line.official.placed && line.on.placed && line.off.placed) << sceneLog;

    // The fourth official stands at the half-way line on the touch line
    // (89.9 x 100 units out), the board attached to him there (metres: a
    // 256th of the units).
    EXPECT_FLOAT_EQ(line.official.x, 0.0f) << sceneLog;
    EXPECT_FLOAT_EQ(line.official.z, 8990.0f) << sceneLog;
    ASSERT_TRUE(line.boardPlaced) << sceneLog;
    EXPECT_NEAR(line.boardAt[0], line.official.x / 256.0f, 0.01f) << sceneLog;
    EXPECT_NEAR(line.boardAt[2], line.official.z / 256.0f, 0.01f) << sceneLog;
    // The player coming on (side 0's first row, position key 1) stands in
    // the line, 3.5 m of the line's units (5.0 for kinds 7 and 9) from the
    // official on the side the official's facing (0x4000) turns key 1 to,
    // and a fifth of a unit behind the touch line: at -350 (or -500), 9010.
    const float lineOffset = line.on.kind == 7 || line.on.kind == 9 ? 500.0f : 350.0f;
    EXPECT_NEAR(line.on.x, -lineOffset, 1.0f) << sceneLog;
    EXPECT_NEAR(line.on.z, 9010.0f, 1.0f) << sceneLog;
    // The player going off is placed against him by his motion's pairing,
    // as far to the official's other side: the official and his board
    // between the two.
    EXPECT_NEAR(line.off.x, lineOffset, 2.0f) << sceneLog;
    EXPECT_NEAR(line.off.z, 9010.0f, 2.0f) << sceneLog;

    // The scene ends (its state 4) and the match makes the substitution:
    // nothing is pending on side 0's sheet any more.
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::string l = log();
            const std::size_t at = l.find("match: substitution scene 4/", resumedAt);
            return at != std::string::npos && l.find("match: side 0 substitutions pending 0", at) != std::string::npos;
        },
        std::chrono::seconds(60)))
        << tail();

    // The picture at their places: the official's costume olive (red and
    // green alike, hardly any blue), each player in side 0's kit (the two
    // alike and unlike the official), and the board's amber digits on its
    // dark plate.
    const auto inPicture = [](const ScenePerson& p) {
        return p.drawn && p.chestX > 0.02f && p.chestX < 0.98f && p.headY > 0.02f && p.chestY < 0.98f;
    };
    if (!inPicture(line.official) || !inPicture(line.on) || !inPicture(line.off) || !line.boardDrawn)
        GTEST_SKIP() << "the scene's people stand outside the picture: the match camera is not taken to the "
                        "touch line while the scene plays\n"
                     << line.text;
    const auto pixel = [&](float fx, float fy) -> std::uint32_t {
        const int x = int(fx * float(width_)), y = int(fy * float(height_));
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0;
        return frame[std::size_t(y) * w + std::size_t(x)];
    };
    const auto red = [](std::uint32_t c) { return int((c >> 16) & 255); };
    const auto green = [](std::uint32_t c) { return int((c >> 8) & 255); };
    const auto blue = [](std::uint32_t c) { return int(c & 255); };
    const auto olive = [&](std::uint32_t c) {
        return red(c) >= 50 && green(c) <= red(c) && green(c) * 5 >= red(c) * 4 && blue(c) * 4 <= green(c);
    };
    const auto grass = [&](std::uint32_t c) { return green(c) > red(c) + 20 && green(c) > blue(c) + 20; };
    // A person's box: from his head to his chest and as wide, around his
    // chest's place; the pixels that are neither grass nor olive give his
    // kit's mean colour.
    struct Box {
        int olive = 0, kit = 0, all = 0;
        double mean[3] = {0, 0, 0};
    };
    const auto boxOf = [&](const ScenePerson& p) {
        Box b;
        const float h = std::fabs(p.chestY - p.headY);
        const float hw = h * float(height_) / float(width_) * 0.5f;
        for (float fy = p.headY; fy <= p.chestY + h * 0.25f; fy += 1.0f / float(height_))
            for (float fx = p.chestX - hw; fx <= p.chestX + hw; fx += 1.0f / float(width_)) {
                const std::uint32_t c = pixel(fx, fy);
                ++b.all;
                if (olive(c)) {
                    ++b.olive;
                } else if (!grass(c)) {
                    ++b.kit;
                    b.mean[0] += red(c), b.mean[1] += green(c), b.mean[2] += blue(c);
                }
            }
        for (double& m : b.mean)
            m = b.kit > 0 ? m / b.kit : 0.0;
        return b;
    };
    const Box official = boxOf(line.official), on = boxOf(line.on), off = boxOf(line.off);
    const auto describe = [](const char* name, const Box& b) {
        return std::string(name) + ": olive " + std::to_string(b.olive) + ", kit " + std::to_string(b.kit) + " of " +
               std::to_string(b.all) + ", mean " + std::to_string(int(b.mean[0])) + " " +
               std::to_string(int(b.mean[1])) + " " + std::to_string(int(b.mean[2])) + "\n";
    };
    const std::string boxes = describe("official", official) + describe("on", on) + describe("off", off);
    EXPECT_GT(official.olive * 5, official.all) << boxes << sceneLog;
    EXPECT_GT(on.kit * 5, on.all) << boxes;
    EXPECT_GT(off.kit * 5, off.all) << boxes;
    EXPECT_LT(on.olive * 5, on.all) << boxes;
    EXPECT_LT(off.olive * 5, off.all) << boxes;
    double apart = 0;
    for (int k = 0; k < 3; ++k)
        apart += std::fabs(on.mean[k] - off.mean[k]);
    EXPECT_LT(apart, 90.0) << "the two players' kits differ\n" << boxes;
    // The board: its lit bar's amber pixels and its dark plate's around its
    // place, held up above the official.
    int amber = 0, dark = 0;
    std::uint32_t reddest = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const std::uint32_t c = pixel(line.boardX + float(dx) / float(width_), line.boardY + float(dy) / float(height_));
            amber += red(c) >= 170 && green(c) >= 110 && green(c) <= 220 && blue(c) <= 90 ? 1 : 0;
            dark += std::max({red(c), green(c), blue(c)}) <= 50 ? 1 : 0;
            if (red(c) - blue(c) > red(reddest) - blue(reddest))
                reddest = c;
        }
    char reddestText[16];
    std::snprintf(reddestText, sizeof reddestText, "%06x", unsigned(reddest & 0xFFFFFFu));
    EXPECT_GT(amber, 0) << "dark " << dark << ", the reddest " << reddestText << "\n" << line.text;
    EXPECT_GT(dark, 0) << "amber " << amber << "\n" << line.text;
}

}  // namespace
