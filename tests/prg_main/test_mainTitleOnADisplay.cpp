// The title and the top menu as a person meets them, on an X server of the
// test's own: the top menu's move and decide sounds reach the sound device
// (SDL's disk driver writes what it plays to a file), and a title left idle
// gives way to the demonstration match, which a key press ends.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tools/datagen/datagenTitle.h"

#include "displayTestGame.h"

namespace {

namespace fs = std::filesystem;

using klvdisplaytest::screen;
using klvdisplaytest::slurp;
using klvdisplaytest::spawn;
using klvdisplaytest::stop;
using klvdisplaytest::waitUntil;

std::uintmax_t sizeOf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

// What the sound driver hands the device: eight interleaved 16-bit
// channels at 48 kHz, front left first. SDL's disk driver writes them as
// they are.
constexpr std::size_t kChannels = 8;
constexpr double kRate = 48000.0;

// The strongest level of a frequency on the front left channel, over
// 20-millisecond windows of the written samples from byte `from` to byte
// `to`: the amplitude of a steady sine at that frequency, or about half the
// peak of a short tone that dies away.
double strongest(const std::string& bytes, std::uintmax_t from, std::uintmax_t to, double hertz)
{
    const std::size_t frameBytes = 2 * kChannels;
    const std::size_t window = 960;
    std::size_t first = std::size_t(from) / frameBytes;
    const std::size_t end = std::min<std::size_t>(std::size_t(to), bytes.size()) / frameBytes;
    const double k = 2.0 * std::cos(2.0 * M_PI * hertz / kRate);
    double best = 0.0;
    for (; first + window <= end; first += window) {
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t i = first; i < first + window; ++i) {
            const std::size_t at = i * frameBytes;
            const double x = double(std::int16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8));
            const double s0 = x + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        best = std::max(best, std::sqrt(std::max(power, 0.0)) * 2.0 / double(window));
    }
    return best;
}

// Whether the channels past the front pair stay silent (the menu's sounds
// are centred): the check that the layout above is the one written.
bool onlyTheFrontPair(const std::string& bytes)
{
    const std::size_t frameBytes = 2 * kChannels;
    bool loud = false;
    for (std::size_t f = 0; f + 1 < bytes.size() / frameBytes; ++f)
        for (std::size_t c = 2; c < kChannels; ++c) {
            const std::size_t at = f * frameBytes + 2 * c;
            if (bytes[at] != 0 || bytes[at + 1] != 0)
                return false;
            loud = loud || bytes[f * frameBytes] != 0;
        }
    return loud;
}

class TitleOnADisplay : public klvdisplaytest::GameOnItsOwnDisplay {
protected:
    TitleOnADisplay() : GameOnItsOwnDisplay("title") {}

    // Starts the game on the display with `audio` as SDL's sound driver
    // (and its extra settings).
    void startGame(const std::vector<std::string>& audio)
    {
        err_ = home_ + "/game.err";
        const std::vector<std::string> env = gameEnvironment(audio);
        game_ = spawn({program_}, env, err_);
    }

    bool has(const char* line) { return slurp(err_).find(line) != std::string::npos; }
    bool running()
    {
        int status = 0;
        return game_ > 0 && waitpid(game_, &status, WNOHANG) == 0;
    }

    // The pixel in the middle of the window (0xFF000000 when unreadable).
    std::uint32_t middle()
    {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        const std::size_t at = std::size_t(height_ / 2) * w + std::size_t(width_ / 2);
        return at < s.size() ? s[at] : 0xFF000000u;
    }

    // From the start to the title, the window placed; false when the game
    // ended or never got there.
    bool toTheTitle()
    {
        if (game_ <= 0 || !waitUntil([&] { return has("main status: TITLE_LOOP") || !running(); },
                                     std::chrono::seconds(60)))
            return false;
        return running() && waitUntil([&] { return placeWindow(); }, std::chrono::seconds(10));
    }

    std::string err_;
};

std::uint32_t rgb(datagen::TitleColour c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

// The move sound (SELECT_01) and the decide sound (DECIDE) are the fourth
// and first rows of the system cue sheet; the data builder gives its rows
// eight short tones in turn, 520 + 90k Hz: 790 Hz and 520 Hz. Each starts at
// half of full scale (15000) and is mixed centred (0.707 into each front
// channel), so over its first 20 ms it shows at about 7000; the menu
// music's own 520 Hz note stays near 2000 and it has next to no 790 Hz.
TEST_F(TitleOnADisplay, TheTopMenusMoveAndDecideSoundsReachTheSoundDevice)
{
    std::string why;
    if (!startServer(true, &why))
        GTEST_SKIP() << why;
    const std::string raw = home_ + "/audio.raw";
    startGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw});
    ASSERT_TRUE(toTheTitle()) << slurp(err_);
    if (has("OpenGL could not be used"))
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    ASSERT_TRUE(waitUntil([&] { return middle() == rgb(datagen::kTitleMainColour); }, std::chrono::seconds(60)))
        << std::hex << middle() << "\n" << slurp(err_);
    const bool atTop = waitUntil(
        [&] {
            key(XK_v, 200);
            return has("main status: TOP_MENU");
        },
        std::chrono::seconds(30));
    ASSERT_TRUE(atTop) << slurp(err_);
    // The menu takes a moment to open; then the written samples so far hold
    // no move sound.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::uintmax_t menu = sizeOf(raw);
    ASSERT_GT(menu, 0u) << slurp(err_);

    key(XK_Down, 150);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::uintmax_t moved = sizeOf(raw);
    key(XK_Return, 150);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Whatever the device was still to play is written within a second.
    const std::uintmax_t decided = sizeOf(raw);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(running()) << slurp(err_);
    stop(game_);
    game_ = -1;
    const std::string bytes = slurp(raw);
    ASSERT_GT(bytes.size(), decided);
    EXPECT_TRUE(onlyTheFrontPair(bytes));

    EXPECT_LT(strongest(bytes, 0, menu, 790.0), 1000.0);
    EXPECT_GT(strongest(bytes, menu, decided, 790.0), 3000.0) << "no move sound";
    EXPECT_LT(strongest(bytes, menu, moved, 520.0), 3000.0);
    EXPECT_GT(strongest(bytes, moved, bytes.size(), 520.0), 4000.0) << "no decide sound";
}

// Left idle at the title for six of its five-second waits, the game plays
// the demonstration match: the title's picture goes and the pitch is drawn
// with the players on it; the start key ends it and the title is back.
TEST_F(TitleOnADisplay, LeftIdleTheTitlePlaysTheDemonstrationUntilTheStartKey)
{
    std::string why;
    if (!startServer(true, &why))
        GTEST_SKIP() << why;
    startGame({"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(toTheTitle()) << slurp(err_);
    if (has("OpenGL could not be used"))
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    const std::uint32_t title = rgb(datagen::kTitleMainColour);
    ASSERT_TRUE(waitUntil([&] { return middle() == title; }, std::chrono::seconds(60)))
        << std::hex << middle() << "\n" << slurp(err_);

    // Thirty seconds of idle, then the match loads and plays. Seen from the
    // match camera, rows of the window that are mostly grass show the
    // pitch; what stands on it in those rows and is neither grass nor a
    // white line is the people: a player in view covers hundreds of pixels,
    // a few of them at least two hundred of the pixels read (every second
    // one each way). The title and the top menu have no grass at all.
    ASSERT_TRUE(waitUntil([&] { return middle() != title; }, std::chrono::seconds(60))) << slurp(err_);
    int grassRows = 0, figures = 0;
    const auto onThePitch = [&] {
        std::uint32_t w = 0;
        const std::vector<std::uint32_t> s = screen(home_ + "/Xvfb_screen0", &w);
        if (s.empty() || std::size_t(height_) * w > s.size() || std::uint32_t(width_) > w)
            return false;
        auto grass = [](std::uint32_t c) {
            const int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
            return g >= r + 30 && g >= b + 30;
        };
        grassRows = figures = 0;
        for (int y = 0; y < height_; y += 2) {
            int green = 0, other = 0;
            for (int x = 0; x < width_; x += 2) {
                const std::uint32_t c = s[std::size_t(y) * w + std::size_t(x)];
                const bool white = ((c >> 16) & 255) >= 200 && ((c >> 8) & 255) >= 200 && (c & 255) >= 200;
                green += grass(c) ? 1 : 0;
                other += !grass(c) && !white ? 1 : 0;
            }
            if (green * 10 >= (width_ / 2) * 8) {
                ++grassRows;
                figures += other;
            }
        }
        return grassRows >= 100 && figures >= 200;
    };
    const bool drawn = waitUntil(onThePitch, std::chrono::seconds(120));
    ASSERT_TRUE(drawn) << grassRows << " rows of grass, " << figures << " pixels of people\n" << slurp(err_);
    EXPECT_TRUE(running());

    // The start key (V, button 8) ends the demonstration: once, then the
    // title is given time to come back (a second press at the title would
    // go on to the top menu).
    bool back = false;
    for (int tries = 0; tries < 4 && !back; ++tries) {
        key(XK_v, 200);
        back = waitUntil([&] { return middle() == title; }, std::chrono::seconds(15));
    }
    EXPECT_TRUE(back) << std::hex << middle() << "\n" << slurp(err_);
    EXPECT_TRUE(running()) << slurp(err_);
    EXPECT_FALSE(has("main status: TOP_MENU")) << slurp(err_);
}

}  // namespace
