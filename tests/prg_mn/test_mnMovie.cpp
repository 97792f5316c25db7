// The movie primitive over movies written by the movie tests' writer: the
// frame's valid area on every unit, names it refuses, and a finished movie
// that starts again with the reopen flag.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "prg/mn/mnMovie.h"
#include "prg/mn/mnRoot.h"
#include "prg/system/movie/sysMovie.h"
#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/movie/sysMoviePlayer.h"
#include "tests/prg_system/sysMovieTestWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class MovieTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        av_log_set_level(AV_LOG_FATAL);
        if (zqFileDevice* local = zqFileDeviceFind("LOCAL")) {
            local->release();
        } else {
            ownLocal = zqLocalFileDeviceCreate();
            zqFileDeviceRegister("LOCAL", ownLocal);
        }
    }
    static void TearDownTestSuite()
    {
        zqFileDeviceUnregisterProvider("LOCAL", ownLocal);
        delete ownLocal;
        ownLocal = nullptr;
    }
    static inline zqFileDeviceProvider* ownLocal = nullptr;

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "klvmnmovieXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "movies");
        sysMovieSetSearchFolders({(root_ / "movies").string()});
    }
    void TearDown() override
    {
        mnRootDelete();
        sysMovieManagerDestroy();
        sysMovieSetSearchFolders({});
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string moviePath(const std::string& name) const { return (root_ / "movies" / name).string(); }

    // A movie primitive outside any layout, with one unit.
    static mnMovie* make()
    {
        mnMovie* m = mnMovieCreate(nullptr, 0xFFFF);
        if (m != nullptr)
            mnPrimUnitCreate(m);
        return m;
    }
    static void expectCorners(const mnMovie* m, float r, float b)
    {
        ASSERT_EQ(m->units.size(), 1u);
        const float want[4][2] = {{0.0f, 0.0f}, {r, 0.0f}, {0.0f, b}, {r, b}};
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(m->units[0]->uvs[c][0], want[c][0]) << c;
            EXPECT_FLOAT_EQ(m->units[0]->uvs[c][1], want[c][1]) << c;
        }
    }

    fs::path root_;
};

}  // namespace

TEST_F(MovieTest, ValidAreaOfTheFrameGoesOnTheCorners)
{
    mnMovie* m = make();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->movie, nullptr);
    // A 640 x 360 picture at the top left of a 1024 x 512 texture.
    gpuTex picture(kGpuTex32, 1024, 512, 0);
    const float rect[4] = {0.0f, 0.0f, 640.0f / 1024.0f, 360.0f / 512.0f};
    m->placeFrame(&picture, rect);
    expectCorners(m, 0.625f, 0.703125f);
    EXPECT_EQ(m->units[0]->texture(), &picture);
    m->units[0]->setTextureHandle(nullptr);

    // Nothing open: no frame.
    EXPECT_FALSE(m->syncFrame());
    delete m;
}

TEST_F(MovieTest, RefusedNamesLeaveTheStoredName)
{
    ASSERT_TRUE(sysMovieTestWriter::writeMovie(moviePath("intro.mpg"), "mpeg", 2, false));
    mnMovie* m = make();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->open("intro.mpg"));
    EXPECT_STREQ(m->fileName, "intro.mpg");
    const std::string tooLong(256, 'a');
    const std::string longest = std::string(251, 'b') + ".mpg";  // 255 characters
    const char* refused[] = {nullptr, "", "../intro.mpg", "movies/../../intro.mpg", "/tmp/intro.mpg",
                             "c:intro.mpg", tooLong.c_str()};
    for (const char* name : refused) {
        EXPECT_FALSE(m->open(name)) << (name ? name : "(null)");
        EXPECT_STREQ(m->fileName, "intro.mpg");
    }
    // A name of 255 characters is kept whole even when no such movie exists.
    EXPECT_FALSE(m->open(longest.c_str()));
    EXPECT_EQ(std::string(m->fileName), longest);
    delete m;
}

TEST_F(MovieTest, FinishedMovieStartsAgainWithTheReopenFlag)
{
    ASSERT_TRUE(sysMovieTestWriter::writeMovie(moviePath("loop.mpg"), "mpeg", 4, false));
    mnMovie* m = make();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->open("loop.mpg"));
    sysMoviePlayer* player = m->movie->player;
    ASSERT_NE(player, nullptr);

    // Frames of the menu: the manager's update, then the primitive's; the
    // condition is looked at between the two.
    auto frameUntil = [&](auto done) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            sysMovieManagerUpdate();
            if (done())
                return true;
            m->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    ASSERT_TRUE(frameUntil([&] { return m->frameTexture != nullptr; }));
    // The picture is 64 x 48 in a texture of the same size: the whole texture.
    expectCorners(m, 1.0f, 1.0f);
    ASSERT_NE(m->units[0]->texture(), nullptr);
    EXPECT_EQ(m->units[0]->texture()->width, 64);

    // Without the flag a finished movie stays finished.
    ASSERT_TRUE(frameUntil([&] { return player->state() == kSysMovieStateFinished; }));
    for (int i = 0; i < 5; ++i) {
        sysMovieManagerUpdate();
        m->update();
    }
    EXPECT_EQ(player->state(), kSysMovieStateFinished);

    // With it the next update opens the stored file again and it plays.
    m->reopen = 1;
    m->update();
    EXPECT_NE(player->state(), kSysMovieStateFinished);
    ASSERT_TRUE(frameUntil([&] { return player->state() == kSysMovieStateFinished; }));
    m->update();
    EXPECT_NE(player->state(), kSysMovieStateFinished);
    EXPECT_STREQ(m->fileName, "loop.mpg");
    delete m;
}
