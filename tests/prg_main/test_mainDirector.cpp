// The main director's status and play-time stopwatch, the resident group and
// the movie screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "prg/main/mainDirector.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/transManager.h"
#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/storage/sysOptionBlock.h"
#include "test_mainFakeClock.h"

using maintest::FakeClock;

namespace {

// A director of its own for each test (the program-wide one is made on
// first use and goes with its group).
struct DirectorTest : ::testing::Test {
    FakeClock clock{1000000, 5000000};
    mainDirector* director = nullptr;

    void SetUp() override
    {
        delete mainDirector::current();
        director = mainDirector::get();
        ASSERT_NE(director, nullptr);
    }
    void TearDown() override { delete mainDirector::current(); }
};

}  // namespace

TEST_F(DirectorTest, StartsUnknownAndNamesEveryStatus)
{
    EXPECT_EQ(director->status(), 0);
    EXPECT_FALSE(director->counting());
    EXPECT_EQ(mainDirector::get(), director);

    const char* names[] = {"UNKNOWN",    "TEST_MENU", "TITLE_LOOP", "PROFILE_SETTING", "TOP_MENU",
                           "EXHIBITION", "CORVINAL",  "LEAGUE",     "CUP",             "NETWORK",
                           "TRAINING",   "EDIT",      "GALLERY",    "OPTION",          "CREDITS"};
    for (int s = 0; s <= 14; ++s)
        EXPECT_EQ(std::string(mainStatusName(s)), names[s]) << s;
    EXPECT_EQ(static_cast<int>(mainStatus::TITLE_LOOP), 2);
    EXPECT_EQ(static_cast<int>(mainStatus::CREDITS), 14);
    EXPECT_EQ(std::string(mainStatusName(15)), "?");
    EXPECT_EQ(std::string(mainStatusName(-1)), "?");
}

TEST_F(DirectorTest, NotCountingAnswersZeroHoweverLong)
{
    director->setStatus(mainStatus::EXHIBITION);
    EXPECT_EQ(director->status(), 5);
    clock.advanceMs(3600 * 1000);
    EXPECT_EQ(director->secondsInStatus(), 0u);
    EXPECT_EQ(director->secondsInStatus(), 0u);
}

TEST_F(DirectorTest, CountingRestartsTheStopwatchAtEachCallAndDropsTheFraction)
{
    director->setStatus(mainStatus::LEAGUE);
    director->startCounting();
    clock.advanceMs(7300);
    EXPECT_EQ(director->secondsInStatus(), 7u);
    clock.advanceMs(2500);
    EXPECT_EQ(director->secondsInStatus(), 2u);
    clock.advanceMs(999);
    EXPECT_EQ(director->secondsInStatus(), 0u);
}

TEST_F(DirectorTest, ASaveCountsThePlayTimeOfTheCurrentStatus)
{
    sysOptionBlockSetHooks({});
    ASSERT_EQ(mainResidentGroupCurrent(), nullptr);
    sysActorGroup* group = mainResidentGroup();
    ASSERT_NE(group, nullptr);  // the game's start-up installs the clock
    director = mainDirector::current();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(sysOptionBlockGetHooks().statusClock, &mainStatusClock);

    std::vector<std::uint8_t> saved(kSysOptionBlockSize);
    sysOptionBlockSave(saved.data(), saved.size());
    const std::uint32_t before = sysOptionPlayTime(saved.data(), 7);
    director->setStatus(mainStatus::LEAGUE);
    director->startCounting();
    clock.advanceMs(65500);
    sysOptionBlockSave(saved.data(), saved.size());
    EXPECT_EQ(sysOptionPlayTime(saved.data(), 7), before + 65);
    // Not counting: nothing is added.
    director->setStatus(mainStatus::LEAGUE);
    clock.advanceMs(10000);
    sysOptionBlockSave(saved.data(), saved.size());
    EXPECT_EQ(sysOptionPlayTime(saved.data(), 7), before + 65);

    sysActor::killTree(group, true);
    sysOptionBlockSetHooks({});
}

TEST_F(DirectorTest, SettingTheSameStatusRestartsAndStopsCounting)
{
    director->setStatus(mainStatus::CUP);
    director->startCounting();
    clock.advanceMs(4000);
    director->setStatus(mainStatus::CUP);
    EXPECT_FALSE(director->counting());
    EXPECT_EQ(director->secondsInStatus(), 0u);
    director->startCounting();
    clock.advanceMs(1500);
    EXPECT_EQ(director->secondsInStatus(), 1u);
}

TEST_F(DirectorTest, PausedStopwatchCountsFromThePauseTime)
{
    director->setStatus(mainStatus::TRAINING);
    director->startCounting();
    clock.advanceMs(10000);
    zqStopwatch& watch = director->stopwatch();
    watch.pauseMs = zqGetTimeMs() - 3000;
    watch.paused = 1;
    EXPECT_EQ(director->secondsInStatus(), 3u);
}

TEST_F(DirectorTest, FlagBytesByIndexOutOfRangeIgnored)
{
    director->setFlag(0, true);
    director->setFlag(3, true);
    director->setFlag(4, true);
    director->setFlag(-1, true);
    EXPECT_TRUE(director->flag(0));
    EXPECT_FALSE(director->flag(1));
    EXPECT_FALSE(director->flag(2));
    EXPECT_TRUE(director->flag(3));
    EXPECT_FALSE(director->flag(4));
    director->setFlag(0, false);
    EXPECT_FALSE(director->flag(0));
}

TEST(mainStopwatch, ElapsedWrapsWithTheMillisecondClock)
{
    // 2^32 ms and a bit: the 32-bit clock has wrapped.
    FakeClock clock(1000, 4294967295ull - 100);
    zqStopwatch watch(7);
    EXPECT_EQ(watch.value, 7u);
    clock.advance(300);
    EXPECT_EQ(watch.elapsedMs(), 300u);
    watch.reset();
    EXPECT_EQ(watch.elapsedMs(), 0u);
}

TEST(mainClock, MillisecondsAndMicrosecondsOfTheCounter)
{
    FakeClock clock(3579545, 3579545ull * 10 + 1789772);
    EXPECT_EQ(zqGetTimeMs(), 10499u);
    EXPECT_EQ(zqGetTimeUs(), 10499999u);
    EXPECT_EQ(zqHiResClockGet(), &clock);

    // A counter one tick short of a whole millisecond, far beyond what a
    // 53-bit mantissa holds exactly: still truncated, never rounded up.
    FakeClock fine(10000000, (1ull << 50) * 10000 - 1);
    EXPECT_EQ(zqGetTimeMs(), 0xFFFFFFFFu);
    EXPECT_EQ(zqGetTimeUs(), (1ull << 50) * 1000 - 1);
}

TEST(mainResidentGroup, AttachesTheDirectorThenTheMovieScreen)
{
    delete mainDirector::current();
    sysActorGroup* group = mainResidentGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(mainResidentGroup(), group);
    // The director, the shader manager's actor, the texture code's actor,
    // the movie screen, the screen transitions' task and the menu root's
    // actor (the transitions advance before the menus draw them).
    ASSERT_EQ(group->children.size(), 6u);
    EXPECT_EQ(group->children.front(), mainDirector::current());
    EXPECT_NE(dynamic_cast<mainMovieScreen*>(*std::next(group->children.begin(), 3)), nullptr);
    EXPECT_NE(dynamic_cast<transTask*>(*std::next(group->children.begin(), 4)), nullptr);
    EXPECT_NE(dynamic_cast<mnRootTask*>(group->children.back()), nullptr);
    EXPECT_EQ(mainDirector::current()->parent, group);

    sysActor::killTree(group, true);
    EXPECT_EQ(mainResidentGroupCurrent(), nullptr);
    EXPECT_EQ(mainDirector::current(), nullptr);
}

TEST(mainMovieScreen, LayoutFitsTheWidthAndCentresVertically)
{
    struct Case {
        std::uint32_t bw, bh, mw, mh;
        float scale;
        std::int32_t y;
    } cases[] = {
        {1280, 720, 640, 360, 2.0f, 0},
        {1280, 720, 640, 480, 2.0f, -120},
        {640, 480, 1280, 720, 0.5f, 60},
        {800, 600, 3, 1, 800.0f / 3.0f, (600 - 266) / 2},
    };
    for (const Case& c : cases) {
        mainMovieLayout layout;
        ASSERT_TRUE(mainMovieScreenLayout(c.bw, c.bh, c.mw, c.mh, &layout));
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_EQ(layout.x, 0);
        EXPECT_EQ(layout.y, c.y) << c.mw << "x" << c.mh;
    }
    mainMovieLayout layout;
    EXPECT_FALSE(mainMovieScreenLayout(1280, 720, 0, 480, &layout));
    // A back-buffer width that was never set reads as a huge unsigned
    // value: the picture cannot be placed.
    EXPECT_FALSE(mainMovieScreenLayout(0xFFFFFFFFu, 720, 1, 480, &layout));
}

TEST(mainMovieScreen, StaysHiddenWithoutAMovieAndHandsItsItemBack)
{
    mainMovieScreen screen;
    // No item before the first update: the draw only runs the movies.
    screen.draw();
    EXPECT_EQ(screen.item(), nullptr);

    screen.update();
    ASSERT_NE(screen.item(), nullptr);
    EXPECT_EQ(screen.item()->visible, 0);
    // No scene 1 yet: the item waits to be registered.
    EXPECT_EQ(screen.item()->registered, 0);

    screen.draw();
    EXPECT_FALSE(screen.shown());
    EXPECT_EQ(screen.item()->visible, 0);
    // No movie is listed: the manager took the options' volume.
    ASSERT_NE(sysMovieManagerCurrent(), nullptr);
    EXPECT_GE(sysMovieManagerCurrent()->volume, 0.0f);

    EXPECT_TRUE(screen.canEnd());
    EXPECT_EQ(screen.item(), nullptr);
    sysMovieManagerDestroy();
}

TEST(mainMovieScreen, ItemDepthFromTheMatrixOnlyIn3d)
{
    mainMovieScreenItem item;
    zqMatrix m{};
    for (int r = 0; r < 4; ++r)
        m.m[r][2] = static_cast<float>(r + 1);
    item.position = {1.0f, 2.0f, 3.0f, 4.0f};
    item.depth = 9.0f;
    item.computeDepth(m);
    EXPECT_EQ(item.depth, 0.0f);
    item.is3d = 1;
    item.computeDepth(m);
    EXPECT_FLOAT_EQ(item.depth, 1.0f + 4.0f + 9.0f + 16.0f);
    item.storeByte(5);
    EXPECT_EQ(item.second, 5);
}
