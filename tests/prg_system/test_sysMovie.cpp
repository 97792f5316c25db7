/*
 * Checks the movie layer from file to picture and sound: movies are written into a temporary
 * folder, opened by bare name through the sysMovie calls, and moved on by repeated manager updates
 * while the test reads textures and pulls recorded sound. The manager, the search folders, the
 * file device and the sound device are shared state beyond any one movie, so the fixture and the
 * tests set them up before opening and put them back afterwards. Damaged input, early stops,
 * refused names, volume and the descrambling source are checked separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include "platform/pfAudio.h"
#include "prg/system/movie/sysMovie.h"
#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/movie/sysMoviePlayer.h"
#include "prg/system/movie/sysMovieSource.h"
#include "zq/zqFileDevice.h"
#include "zq/zqFileStream.h"
#include "zq/zqSoundDevice.h"
#include "tests/prg_system/sysMovieTestWriter.h"

namespace {

using namespace sysMovieTestWriter;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty vector rather than an error, so callers first assert
// that the movie was written.
std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// movie opens it. Old content is replaced, which lets a movie be scrambled in place.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The centre pixel of the movie's current picture (its red byte), or -1.
int centreLevel(sysMovie* movie)
{
    float rect[4];
    pf::GpuTexture* texture = movie->player->acquireTexture(rect);
    if (!texture)
        return -1;
    const pf::GpuImage& image = texture->image();
    // Four bytes a pixel, blue first: byte 0 is blue, byte 2 red and byte 3 alpha, which must be
    // opaque.
    const std::uint8_t* px = image.row(image.height / 2) + (image.width / 2) * 4;
    const int level = px[2];
    // The checks here are EXPECT, since gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_NEAR(px[0], px[2], 4);  // grey: blue as red
    EXPECT_EQ(px[3], 0xFF);
    // Released only after the last use of px, which points into the texture's own image.
    texture->release();
    return level;
}

class sysMovieTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The damaged movies make the libraries report errors; this keeps all but fatal ones out
        // of the test output.
        av_log_set_level(AV_LOG_FATAL);
        // Only the presence of the device matters, so the reference is given back at once. A
        // provider is made just when none is registered, and ownLocal stays null otherwise.
        if (zqFileDevice* local = zqFileDeviceFind("LOCAL")) {
            local->release();
        } else {
            ownLocal = zqLocalFileDeviceCreate();
            zqFileDeviceRegister("LOCAL", ownLocal);
        }
    }
    static void TearDownTestSuite()
    {
        // Unregistered before it is deleted, so that the name does not lead to a dead provider.
        // Where LOCAL was there already, ownLocal is null and the delete does nothing.
        zqFileDeviceUnregisterProvider("LOCAL", ownLocal);
        delete ownLocal;
        ownLocal = nullptr;
    }
    static inline zqFileDeviceProvider* ownLocal = nullptr;

    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string; the
        // changed pattern is then the folder's path.
        std::string pattern = (fs::temp_directory_path() / "klvmovieXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "movies");
        // The folder "empty" is not created, so every movie found by name also shows that a
        // missing first folder is passed over.
        sysMovieSetSearchFolders({(root_ / "empty").string(), (root_ / "movies").string()});
    }
    void TearDown() override
    {
        // The manager and the folder list outlive a single test, so both are reset here. The error
        // code keeps a failed removal from throwing.
        sysMovieManagerDestroy();
        sysMovieSetSearchFolders({});
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string moviePath(const std::string& name) const { return (root_ / "movies" / name).string(); }

    // Runs the manager's frames until the movie finishes (at most three
    // seconds); answers the centre levels of the pictures seen, each once.
    std::vector<int> playToEnd(sysMovie* movie, pf::AudioDevice* audio = nullptr,
                               std::vector<std::int16_t>* heard = nullptr)
    {
        std::vector<int> levels;
        // The limit only ends the loop; it reports nothing. Callers must check sysMovieIsFinished
        // themselves to tell an end from a timeout.
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        std::uint32_t shown = 0;
        while (!sysMovieIsFinished(movie) && Clock::now() < deadline) {
            sysMovieManagerUpdate();
            // Several pictures may pass between two updates, and then only the latest is sampled.
            // The list can therefore be shorter than the movie, but it keeps the order of showing.
            if (movie->player->picturesShown() != shown) {
                shown = movie->player->picturesShown();
                levels.push_back(centreLevel(movie));
            }
            if (audio && heard) {
                // Sound is drained on every pass, alongside the pictures, so that what was heard
                // can be examined after the movie is over.
                std::vector<std::int16_t> got = audio->pull(96);
                heard->insert(heard->end(), got.begin(), got.end());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return levels;
    }

    fs::path root_;
};

TEST_F(sysMovieTest, PlaysEachContainerToItsEndWithPicturesAndSound)
{
    struct Case {
        const char* container;
        const char* name;
        bool scrambled;
        std::uint8_t format;
    };
    // MPEG has no format value of its own and reports Other. The scrambled AVI must still report
    // AVI, so the container has to be told from the descrambled bytes.
    const Case cases[] = {
        {"mpeg", "title.mpg", false, kSysMovieFormatOther},
        {"avi", "title.avi", false, kSysMovieFormatAvi},
        {"asf", "title.asf", false, kSysMovieFormatAsf},
        {"avi", "scrambled.avi", true, kSysMovieFormatAvi},
    };
    pf::AudioDevice* audio = pf::AudioDevice::create(pf::AudioBackendRecording);
    ASSERT_NE(audio, nullptr);
    pf::AudioDevice* previous = zqSoundDevice();
    // Set before any movie is opened, so that the sound goes to the recording device, from which
    // the test can pull it.
    zqSoundDeviceSet(audio);
    constexpr int kFrames = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = moviePath(c.name);
        ASSERT_TRUE(writeMovie(path, c.container, kFrames, true));
        if (c.scrambled) {
            // The whole file is in memory before writeFile truncates the same path.
            const std::vector<std::uint8_t> plain = readFile(path);
            writeFile(path, sysMovieScramble(plain.data(), plain.size(), 0x1234ABCDu));
        }

        sysMovie* movie = sysMovieCreate(1);
        // A movie of mode 1 sets the flag word to 1; movies of mode 2 leave it at 0, as a later
        // test checks.
        EXPECT_EQ(sysMovieManagerCurrent()->flagWord, 1u);
        ASSERT_TRUE(sysMovieOpen(movie, c.name));
        EXPECT_EQ(movie->open, 1);
        EXPECT_EQ(movie->player->source()->format(), c.format);
        EXPECT_EQ(movie->player->source()->scrambled(), c.scrambled);
        std::vector<std::int16_t> heard;
        const std::vector<int> levels = playToEnd(movie, audio, &heard);

        EXPECT_TRUE(sysMovieIsFinished(movie));
        EXPECT_FALSE(movie->player->failed());
        EXPECT_EQ(movie->player->result(), kSysMovieOk);
        EXPECT_GT(movie->frameCounter, 0u);
        std::int32_t size[2] = {0, 0};
        float uv[2] = {0, 0};
        sysMovieGetSize(movie, size, uv);
        EXPECT_EQ(size[0], kWidth);
        EXPECT_EQ(size[1], kHeight);
        // Both 1.0: the picture fills the texture to its far edges, with no padding.
        EXPECT_EQ(uv[0], 1.0f);
        EXPECT_EQ(uv[1], 1.0f);
        // Pictures in order: the first and the last are there, each later
        // one brighter.
        ASSERT_GE(levels.size(), 2u);
        // The margin of 6 allows for small shifts in level through encoding and colour conversion.
        EXPECT_NEAR(levels.front(), pictureRgb(0), 6);
        EXPECT_NEAR(levels.back(), pictureRgb(kFrames - 1), 6);
        // Equal neighbours pass. A -1 from a missing texture after a real level would break the
        // order, so this also catches lost pictures.
        EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
        // The tone reached the sound device.
        const auto loud = std::count_if(heard.begin(), heard.end(),
                                        [](std::int16_t s) { return std::abs(s) > 1000; });
        // Samples run to 32767, so more than a hundred above 1000 rules out silence and faint
        // noise.
        EXPECT_GT(loud, 100);
        sysMovieDestroy(movie);
        EXPECT_EQ(sysMovieManagerCurrent(), nullptr);  // the last movie took the manager
    }
    // The old device goes back before the recording one is released, so the shared pointer does
    // not outlive its device.
    zqSoundDeviceSet(previous);
    audio->release();
}

TEST_F(sysMovieTest, DamagedMoviesEndWithAnErrorAndNeverHang)
{
    const std::string good = moviePath("good.avi");
    ASSERT_TRUE(writeMovie(good, "avi", 8, false));
    const std::vector<std::uint8_t> bytes = readFile(good);
    std::vector<std::uint8_t> garbage(64 * 1024);
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& b : garbage)
        b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> riffGarbage = garbage;
    // Sixteen bytes: the RIFF mark, a length of 0x7FFFFFFF in little-endian order, then "AVI
    // LIST". The literal is split because the A would otherwise be read as another hex digit of
    // \x7f.
    std::memcpy(riffGarbage.data(), "RIFF\xff\xff\xff\x7f" "AVI LIST", 16);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> content;
    };
    // From nothing at all to a nearly whole file: the last case keeps six tenths of a good movie,
    // so its head is intact and the data breaks off midway.
    const Case cases[] = {
        {"garbage.mpg", garbage},
        {"riff_garbage.avi", riffGarbage},
        {"empty.mpg", {}},
        {"head_only.avi", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100)},
        {"cut.avi", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() * 6 / 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(moviePath(c.name), c.content);
        sysMovie* movie = sysMovieCreate(2);
        // Opening succeeds even for the empty file. The damage shows only while playing, as a
        // movie that is both finished and failed.
        ASSERT_TRUE(sysMovieOpen(movie, c.name));
        playToEnd(movie);
        EXPECT_TRUE(sysMovieIsFinished(movie));
        EXPECT_TRUE(movie->player->failed());
        sysMovieDestroy(movie);
    }
}

TEST_F(sysMovieTest, ScrambledFileWithABadHeaderIsRefused)
{
    const std::string path = moviePath("bad.mpg");
    ASSERT_TRUE(writeMovie(path, "mpeg", 2, false));
    const std::vector<std::uint8_t> plain = readFile(path);
    std::vector<std::uint8_t> scrambled = sysMovieScramble(plain.data(), plain.size(), 99);
    // One flipped bit is enough to have the header refused.
    scrambled[12] ^= 1;  // the check word
    writeFile(path, scrambled);
    // Six bytes, fewer than the 16 of a full scramble header.
    writeFile(moviePath("short.mpg"), {'K', 'M', 'V', 'S', 1, 0});

    for (const char* name : {"bad.mpg", "short.mpg"}) {
        sysMovie* movie = sysMovieCreate(2);
        // Unlike damaged movie data, a bad scramble header fails the open itself, and the player
        // stays closed with an invalid-argument result.
        EXPECT_FALSE(sysMovieOpen(movie, name)) << name;
        EXPECT_EQ(movie->open, 0);
        EXPECT_EQ(movie->player->result(), kSysMovieInvalidArg);
        EXPECT_EQ(movie->player->state(), kSysMovieStateClosed);
        sysMovieDestroy(movie);
    }
}

TEST_F(sysMovieTest, StoppingAndRewindingEndTheDecodeThreadPromptly)
{
    ASSERT_TRUE(writeMovie(moviePath("long.mpg"), "mpeg", 50, true));  // two seconds
    sysMovie* movie = sysMovieCreate(1);
    ASSERT_TRUE(sysMovieOpen(movie, "long.mpg"));
    // A first picture proves that decoding is under way, so the rewind interrupts a running movie
    // rather than one still starting.
    ASSERT_TRUE(movie->player->waitForTexture(10000));

    // Rewinding starts it again from its first picture.
    sysMovieRewind(movie);
    EXPECT_FALSE(sysMovieIsFinished(movie));
    ASSERT_TRUE(movie->player->waitForTexture(10000));

    // The time covers both the stop and the destroy. Fifty pictures last two seconds, so a limit
    // of half a second fails if either waits for the movie to play out.
    const auto before = Clock::now();
    movie->player->stop();
    EXPECT_EQ(movie->player->state(), kSysMovieStateStopped);
    sysMovieDestroy(movie);
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));

    // Destroyed while the decoder is still being built.
    sysMovie* early = sysMovieCreate(1);
    ASSERT_TRUE(sysMovieOpen(early, "long.mpg"));
    sysMovieDestroy(early);

    // Stop-all leaves the movies with their owners, stopped.
    sysMovie* a = sysMovieCreate(1);
    ASSERT_TRUE(sysMovieOpen(a, "long.mpg"));
    sysMovieManagerStopAll();
    EXPECT_EQ(a->player->state(), kSysMovieStateStopped);
    // The manager has let go of the movie but still exists, and the movie itself must still be
    // destroyed by its owner.
    EXPECT_TRUE(sysMovieManagerCurrent()->movies.empty());
    EXPECT_EQ(sysMovieManagerCurrent()->flagWord, 0u);
    sysMovieDestroy(a);
}

TEST_F(sysMovieTest, FindsMoviesInTheFoldersAndKeepsNamesInside)
{
    ASSERT_TRUE(writeMovie(moviePath("found.mpg"), "mpeg", 2, false));
    sysMovie* movie = sysMovieCreate(2);
    EXPECT_EQ(sysMovieManagerCurrent()->flagWord, 0u);  // no movie of mode 1
    // "../movies/found.mpg" would lead to a real file from the second folder, so its refusal comes
    // from the form of the name and not from a failed search. The last name is well formed but has
    // no file.
    for (const char* refused : {"", "../movies/found.mpg", "sub/../../x.mpg", "/etc/hosts",
                                "C:found.mpg", "missing.mpg"})
        EXPECT_FALSE(sysMovieOpen(movie, refused)) << refused;
    EXPECT_FALSE(sysMovieOpen(movie, nullptr));
    EXPECT_EQ(movie->open, 0);
    // The same movie opens after all the refusals, so a failed open leaves it usable.
    EXPECT_TRUE(sysMovieOpen(movie, "found.mpg"));  // from the second folder
    sysMovieDestroy(movie);

    // Without folders only the name itself is tried, below the working
    // folder, where it is not.
    sysMovieSetSearchFolders({});
    sysMovie* bare = sysMovieCreate(2);
    EXPECT_FALSE(sysMovieOpen(bare, "found.mpg"));
    sysMovieDestroy(bare);
}

TEST_F(sysMovieTest, VolumeIsClampedAndGivenInHundredthsOfADecibel)
{
    sysMovie* movie = sysMovieCreate(2);
    struct Case {
        float asked, stored;
        std::int32_t mb;
    };
    // Each halving takes off 1000, that is ten decibels: 0.5 gives -1000 and 0.25 gives -2000.
    // Zero has no logarithm and gets the silent value. Out-of-range volumes are clamped first, so
    // 2.0 becomes 1.0 and gives 0.
    const Case cases[] = {{0.5f, 0.5f, -1000}, {1.0f, 1.0f, 0},      {0.25f, 0.25f, -2000},
                          {0.0f, 0.0f, kSysMovieVolumeSilent},       {2.0f, 1.0f, 0},
                          {-1.0f, 0.0f, kSysMovieVolumeSilent}};
    for (const Case& c : cases) {
        sysMovieSetVolume(movie, c.asked);
        EXPECT_EQ(movie->volume, c.stored) << c.asked;
        EXPECT_EQ(movie->player->volumeHundredthsDb(), c.mb) << c.asked;
    }
    // The manager's volume reaches every movie at its update.
    sysMovieManagerGet()->volume = 0.5f;
    sysMovieManagerUpdate();
    EXPECT_EQ(movie->volume, 0.5f);
    EXPECT_EQ(movie->player->volumeHundredthsDb(), -1000);
    // A new movie starts at the manager's volume.
    sysMovie* second = sysMovieCreate(2);
    EXPECT_EQ(second->volume, 0.5f);
    sysMovieDestroy(second);
    sysMovieDestroy(movie);
}

TEST_F(sysMovieTest, SourceDescramblesFromAnyOffsetAndTellsTheContainer)
{
    // Bytes across several key blocks, read back at odd offsets.
    std::vector<std::uint8_t> plain(3 * 4096 + 123);
    std::mt19937 random(3);
    for (auto& b : plain)
        b = static_cast<std::uint8_t>(random());
    std::memcpy(plain.data(), "RIFF\0\0\0\0AVI LIST", 16);
    const std::vector<std::uint8_t> scrambled = sysMovieScramble(plain.data(), plain.size(), 42);
    ASSERT_EQ(scrambled.size(), plain.size() + kSysMovieScrambleHeaderSize);
    EXPECT_NE(std::vector<std::uint8_t>(scrambled.begin() + 16, scrambled.end()), plain);
    const std::string path = moviePath("s.bin");
    writeFile(path, scrambled);

    zqFileObject* file = zqFileOpen("LOCAL", path.c_str());
    ASSERT_NE(file, nullptr);
    zqFileStream* stream = file->openRead();
    file->release();
    ASSERT_NE(stream, nullptr);
    sysMovieSource source(stream);
    // File and stream are released while the source still reads, so the source must hold a
    // reference of its own.
    stream->release();
    // The length passed in includes the scramble header, while movieLength leaves it out.
    ASSERT_EQ(source.init(0, static_cast<std::uint32_t>(scrambled.size()), true), kSysMovieOk);
    EXPECT_EQ(source.format(), kSysMovieFormatAvi);
    EXPECT_EQ(source.movieLength(), plain.size());
    // Reads at 4095 and 8190 cross multiples of 4096, and the step back from 8190 to 1 shows that
    // order does not matter. The plain data is 12411 bytes, so the read at 12300 is cut to 111.
    for (std::uint64_t at : {0ull, 4095ull, 8190ull, 1ull, 12000ull, 12300ull}) {
        std::vector<std::uint8_t> got(300);
        std::uint32_t done = 0;
        ASSERT_EQ(source.read(at, got.data(), 300, &done), kSysMovieOk);
        const std::uint32_t expected = static_cast<std::uint32_t>(std::min<std::uint64_t>(300, plain.size() - at));
        ASSERT_EQ(done, expected) << at;
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + done, plain.begin() + at)) << at;
    }
    // Starts at 7 so that the 0 below proves the count was written. Reading exactly at the end is
    // no error.
    std::uint32_t done = 7;
    EXPECT_EQ(source.read(plain.size(), nullptr, 0, &done), kSysMovieOk);
    EXPECT_EQ(done, 0u);

    std::uint8_t asf[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                            0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    EXPECT_EQ(sysMovieDetectFormat(asf, 16), kSysMovieFormatAsf);
    // One bit off in the last byte is enough to lose the match, so the mark counts to its
    // sixteenth byte.
    asf[15] ^= 1;
    EXPECT_EQ(sysMovieDetectFormat(asf, 16), kSysMovieFormatOther);
    // The AVI head again, but one byte short: fewer than 16 bytes are not identified.
    EXPECT_EQ(sysMovieDetectFormat(plain.data(), 15), kSysMovieFormatOther);
    const std::uint8_t mpeg[16] = {0x00, 0x00, 0x01, 0xBA};
    EXPECT_EQ(sysMovieDetectFormat(mpeg, 16), kSysMovieFormatOther);
}

}  // namespace
