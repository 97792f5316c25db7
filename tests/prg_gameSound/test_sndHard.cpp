/*
 * Plays stream images at two levels: directly on a KitStreamPlayer, started from memory, a file or
 * an archive entry, and through the sndHard calls, which address players by integer handle. A test
 * builds an image with kitStreamImage, starts it, renders blocks through a KitRig and reads
 * samples back from kit.out. An accepted start leaves a player in its prep status; server calls
 * then move it to playing and, once its frames have run out, to play end, so status checks depend
 * on a server call coming first. The global pause is shared state, so tests that set it release it
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/pfKitFs.h"
#include "sndTestSupport.h"
#include "tools/lib/klvAfsWriter.h"

namespace {

using sndtest::KitRig;
using sndtest::tone;

// --- the kit's stream players -------------------------------------------------

TEST(KitStream, ImagesAreCheckedAgainstThePlayersShape)
{
    KitRig kit;
    std::int32_t e = 0;
    pf::KitStreamPlayer* mono = pf::KitStreamPlayer::create(kit.renderer, 1, 1, &e);
    ASSERT_NE(mono, nullptr);
    const auto good = pf::kitStreamImage(48000, 1, 1, false, tone(100));
    ASSERT_FALSE(good.empty());
    EXPECT_TRUE(pf::kitStreamImage(48000, 3, 1, false, tone(99)).empty());
    EXPECT_TRUE(pf::kitStreamImage(48000, 2, 1, false, tone(99)).empty());

    mono->startMemory(good.data(), good.size(), &e);
    EXPECT_EQ(e, pf::kKitOk);
    EXPECT_EQ(mono->status(), pf::KitStreamPrep);

    // A valid image in itself, 50 stereo frames, but the player was created for one channel. The
    // refused start also ends the stream that was waiting from the start above.
    const auto stereo = pf::kitStreamImage(48000, 2, 1, false, tone(100));
    mono->startMemory(stereo.data(), stereo.size(), &e);  // wrong shape
    EXPECT_EQ(e, pf::kKitFailed);
    EXPECT_EQ(mono->status(), pf::KitStreamStop);

    auto cut = good;
    // Two bytes are one 16-bit sample, so the header now promises one frame more than the data
    // holds.
    cut.resize(cut.size() - 2);  // samples short of the frame count
    mono->startMemory(cut.data(), cut.size(), &e);
    EXPECT_EQ(mono->status(), pf::KitStreamStop);
    auto badRate = good;
    // Bytes 4 to 7 now read as a little-endian 1 while the rest of the image stays intact, so the
    // refusal rests on this header field alone.
    badRate[4] = 1;
    badRate[5] = badRate[6] = badRate[7] = 0;
    mono->startMemory(badRate.data(), badRate.size(), &e);
    EXPECT_EQ(mono->status(), pf::KitStreamStop);
    mono->startMemory(nullptr, 100, &e);
    EXPECT_EQ(mono->status(), pf::KitStreamStop);
    pf::KitStreamPlayer::destroy(mono, &e);
}

TEST(KitStream, PlaysToItsEndThroughRoutingAndVolume)
{
    KitRig kit;
    std::int32_t e = 0;
    pf::KitStreamPlayer* p = pf::KitStreamPlayer::create(kit.renderer, 1, 1, &e);
    const auto image = pf::kitStreamImage(48000, 1, 1, false, tone(300, 16384));
    // Routing is cleared first so that output 4 is the only one fed; the silence expected on
    // output 0 depends on it.
    p->clearRouting(&e);
    p->setRouting(0, 4, 0, &e);
    p->setVolume(-60, &e);  // -6 dB
    p->startMemory(image.data(), image.size(), &e);
    pf::KitStreamPlayer::server(&e);
    EXPECT_EQ(p->status(), pf::KitStreamPlaying);
    kit.render(256);
    // Sample 16384 of 32768 is 0.5. Volume counts tenths of a decibel, so -60 scales by
    // 10^(-6/20), about 0.501, and the output is about 0.251.
    EXPECT_NEAR(kit.out[4][0], 0.5f * std::pow(10.0f, -0.3f), 1e-4);
    EXPECT_EQ(kit.out[0][0], 0.0f);
    EXPECT_EQ(p->framesPlayed(), 256u);
    kit.render(256);
    // The second block holds only the 300 - 256 = 44 frames that remain, at indexes 0 to 43, and
    // the counter stops at 300 instead of reaching 512.
    EXPECT_EQ(p->framesPlayed(), 300u);
    EXPECT_NE(kit.out[4][43], 0.0f);  // the last frame
    EXPECT_EQ(kit.out[4][44], 0.0f);  // past the end
    // Rendering past the end does not change the status; only the server call below turns it into
    // play end.
    EXPECT_EQ(p->status(), pf::KitStreamPlaying);
    pf::KitStreamPlayer::server(&e);
    EXPECT_EQ(p->status(), pf::KitStreamPlayEnd);
    p->stop(&e);
    EXPECT_EQ(p->status(), pf::KitStreamStop);
    pf::KitStreamPlayer::destroy(p, &e);
}

TEST(KitStream, TrackSwitchesPauseAndGlobalPause)
{
    KitRig kit;
    std::int32_t e = 0;
    pf::KitStreamPlayer* p = pf::KitStreamPlayer::create(kit.renderer, 2, 3, &e);
    // Frame values: track 0 (1000, 1000), track 1 (2000, 2000), track 2 (4000, 4000).
    std::vector<std::int16_t> s;
    // Samples are interleaved by frame, then track, then channel: three stereo tracks give six
    // values a frame. Constant values make the output independent of the playback position.
    for (int f = 0; f < 1000; ++f)
        s.insert(s.end(), {1000, 1000, 2000, 2000, 4000, 4000});
    const auto image = pf::kitStreamImage(48000, 2, 3, true, s);
    p->startMemory(image.data(), image.size(), &e);
    // Renders 16 frames and scales the first left sample back to 16-bit units. Calling it
    // therefore advances playback, unless a pause holds the player. No server call has run yet, so
    // rendering does not wait for the playing status.
    auto level = [&] {
        kit.render(16);
        return std::lround(kit.out[0][0] * 32768.0f);
    };
    EXPECT_EQ(level(), 1000);
    // Track 0 sounds without a switch; switch 0 adds track 1 and switch 1 adds track 2. So 1000 +
    // 2000 = 3000, then 7000 with both, and 1000 + 4000 = 5000 once switch 0 is off.
    p->setTrackSwitch(0, true, &e);
    EXPECT_EQ(level(), 3000);
    p->setTrackSwitch(1, true, &e);
    EXPECT_EQ(level(), 7000);
    p->setTrackSwitch(0, false, &e);
    EXPECT_EQ(level(), 5000);
    p->pause(true, &e);
    const auto before = p->framesPlayed();
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(p->framesPlayed(), before);
    p->pause(false, &e);
    // The player's own pause is released first, so the silence and the frozen counter now come
    // from the global pause alone.
    pf::kitSetGlobalPause(true);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(p->framesPlayed(), before);
    pf::kitSetGlobalPause(false);
    EXPECT_EQ(level(), 5000);
    // A looped file never ends.
    for (int i = 0; i < 10; ++i)
        kit.render(256);
    // 80 frames were rendered unpaused by level() and 2560 by the loop, so 2640 frames have run
    // over a 1000-frame image and it has wrapped twice.
    pf::KitStreamPlayer::server(&e);
    EXPECT_EQ(p->status(), pf::KitStreamPlaying);
    pf::KitStreamPlayer::destroy(p, &e);
}

// Gives a test its own temporary folder and a running kit file system. The folder name joins the
// process id and the test name, so parallel runs do not share files.
struct KitFiles : ::testing::Test {
    std::filesystem::path folder;
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("klv_snd_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        const std::uint32_t flags = 0;
        pf::kitFsSetup(&flags);
    }
    void TearDown() override
    {
        // The file system goes down before the folder is removed, so the archive is no longer in
        // use when its file disappears.
        pf::kitFsShutdown();
        std::filesystem::remove_all(folder);
    }
    // The stream closes when the function returns, so the bytes are written out before a player or
    // the archive loader opens the file.
    void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(KitFiles, StartsFromAFileAndFromAnArchiveEntry)
{
    KitRig kit;
    std::int32_t e = 0;
    pf::KitStreamPlayer* p = pf::KitStreamPlayer::create(kit.renderer, 2, 1, &e);
    const auto image = pf::kitStreamImage(24000, 2, 1, false, tone(5000));
    write(folder / "music.kss", image);
    p->startFile((folder / "music.kss").string().c_str(), &e);
    EXPECT_EQ(e, pf::kKitOk);
    EXPECT_EQ(p->status(), pf::KitStreamPrep);
    pf::KitStreamPlayer::server(&e);
    EXPECT_EQ(p->status(), pf::KitStreamPlaying);
    kit.render(100);
    EXPECT_EQ(p->framesPlayed(), 100u);

    // A file that cannot be opened fails inside the call, with no server step, and the stream that
    // was playing is stopped as well.
    p->startFile((folder / "missing.kss").string().c_str(), &e);
    EXPECT_EQ(e, pf::kKitFailed);
    EXPECT_EQ(p->status(), pf::KitStreamStop);

    klvtools::AfsWriter afs;
    // Entries are numbered from 0 in the order they are added: three bytes that form no image,
    // then the music.
    afs.add(std::vector<std::uint8_t>{1, 2, 3});
    afs.add(image);
    ASSERT_TRUE(afs.save((folder / "cs.img").string()));
    // Loading only advances through kitFsExecServer. The loop is bounded at 100 steps, so a load
    // that never finishes fails the assertion below instead of hanging.
    ASSERT_EQ(pf::kitFsLoadPartition(1, (folder / "cs.img").string().c_str()), 0);
    for (int i = 0; i < 100 && pf::kitFsGetPtStat(1) == pf::kKitPartitionLoading; ++i)
        pf::kitFsExecServer();
    ASSERT_EQ(pf::kitFsGetPtStat(1), pf::kKitPartitionLoaded);
    p->startEntry(1, 1, &e);
    pf::KitStreamPlayer::server(&e);
    EXPECT_EQ(p->status(), pf::KitStreamPlaying);
    // Entry 0 is no stream: read, refused, stopped.
    p->startEntry(1, 0, &e);
    pf::KitStreamPlayer::server(&e);
    EXPECT_EQ(p->status(), pf::KitStreamStop);
    // The archive has two entries, so index 9 is refused at the start itself, whereas the status
    // of entry 0 is checked after its data has been through the server.
    p->startEntry(1, 9, &e);
    EXPECT_EQ(p->status(), pf::KitStreamStop);
    pf::KitStreamPlayer::destroy(p, &e);
}

// --- the hardware layer ----------------------------------------------------------

using HardLayer = sndtest::SoundFixture;

TEST_F(HardLayer, HandlesMapToTheEightPlayers)
{
    // The second byte of a handle is its kind and the low byte the player's index. Kind 0 has
    // indexes 0 to 5; kinds 1 and 2 have 0 and 1, so 258 (0x102) is of a music kind but has no
    // player.
    struct Case {
        std::int32_t handle;
        bool valid;
        bool music;
    };
    const Case cases[] = {{0, true, false},    {5, true, false},    {6, false, false},  {255, false, false},
                          {256, true, true},   {257, true, true},   {258, false, true}, {512, true, true},
                          {513, true, true},   {514, false, true},  {767, false, true}, {768, false, false},
                          {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(sndHardValid(c.handle), c.valid);
        if (c.valid) {
            EXPECT_EQ(sndHardIsMusic(c.handle), c.music);
        }
    }
}

TEST_F(HardLayer, EverythingIsSkippedWhileTheKitIsDown)
{
    const auto image = pf::kitStreamImage(48000, 1, 1, false, tone(100));
    EXPECT_FALSE(sndHardUp());
    sndHardRoute(0);
    sndHardStartMemory(0, image.data(), image.size());
    sndHardSetVolume(0, -100);
    sndHardPause(0, true);
    sndHardGlobalPause(true);
    sndHardServer();
    // The pause request above never reached the kit, so the shared flag is still clear.
    EXPECT_FALSE(pf::kitGlobalPause());
    for (std::int32_t h : {0, 3, 4, 5, 256, 257, 512})
        EXPECT_EQ(sndHardStatus(h), 0);
    EXPECT_FALSE(sndHardPlaying(0));
    // A handle that is not playing counts as ended, even when nothing was started on it.
    EXPECT_TRUE(sndHardEnded(0));
    EXPECT_FALSE(sndHardStart(nullptr));
    EXPECT_FALSE(sndHardUp());
}

TEST_F(HardLayer, StatusesRoutingAndMusicSetUp)
{
    KitRig kit;
    ASSERT_TRUE(sndHardStart(kit.renderer));
    ASSERT_TRUE(sndHardUp());
    const auto mono = pf::kitStreamImage(48000, 1, 1, false, tone(300, 16384));
    const auto stereo = pf::kitStreamImage(48000, 2, 1, false, tone(600, 16384));

    sndHardRoute(2);
    sndHardStartMemory(2, mono.data(), mono.size());
    EXPECT_EQ(sndHardStatus(2), kSndAdxPrep);
    sndHardServer();
    EXPECT_EQ(sndHardStatus(2), kSndAdxPlaying);
    EXPECT_TRUE(sndHardPlaying(2));
    kit.render(256);
    EXPECT_NEAR(kit.out[4][0], 0.5f, 1e-4);  // mono to the centre
    EXPECT_EQ(kit.out[0][0], 0.0f);
    sndHardSetVolume(2, -960);
    kit.render(16);
    // -960 is -96 dB, which would still leave about 0.000008 of 0.5, yet exact zero is expected:
    // this volume means silence. Only 256 of the 300 frames had played, so the end of the stream
    // is not the cause.
    EXPECT_EQ(kit.out[4][0], 0.0f);
    kit.render(256);
    sndHardServer();
    EXPECT_EQ(sndHardStatus(2), kSndAdxPlayEnd);
    EXPECT_TRUE(sndHardReachedEnd(2));
    sndHardStop(2);
    EXPECT_EQ(sndHardStatus(2), kSndAdxStop);

    sndHardRoute(4);
    sndHardStartMemory(4, stereo.data(), stereo.size());
    kit.render(16);
    EXPECT_NEAR(kit.out[0][0], 0.5f, 1e-4);
    EXPECT_NEAR(kit.out[1][0], 0.5f, 1e-4);
    // The stereo route also feeds outputs 2 and 3, at 1.2 dB below the front pair: 0.5 ×
    // 10^(-0.06) is about 0.435.
    EXPECT_NEAR(kit.out[2][0], 0.5f * std::pow(10.0f, -0.06f), 1e-4);
    EXPECT_NEAR(kit.out[3][0], 0.5f * std::pow(10.0f, -0.06f), 1e-4);
    sndHardPause(4, true);
    kit.render(16);
    EXPECT_EQ(kit.out[0][0], 0.0f);
    sndHardPause(4, false);
    sndHardGlobalPause(true);
    EXPECT_TRUE(pf::kitGlobalPause());
    sndHardGlobalPause(false);
    sndHardStop(4);

    // Music players: statuses of their own, phrase 2, track switches by kind.
    std::vector<std::int16_t> s;
    for (int f = 0; f < 400; ++f)
        s.insert(s.end(), {1000, 1000, 2000, 2000, 4000, 4000});
    const auto music = pf::kitStreamImage(48000, 2, 3, false, s);
    // Setup 2 lets the three tracks sound, 1000 + 2000 + 4000 = 7000. Setup 1, applied below while
    // the stream runs, drops the middle track and leaves 5000.
    sndHardMusicSetup(512, 2);
    sndHardStartMemory(512, music.data(), music.size());
    EXPECT_EQ(sndHardStatus(512), kSndAixPrep);
    sndHardServer();
    EXPECT_EQ(sndHardStatus(512), kSndAixPlaying);
    EXPECT_TRUE(sndHardPlaying(512));
    kit.render(16);
    EXPECT_EQ(std::lround(kit.out[0][0] * 32768.0f), 7000);
    sndHardMusicSetup(512, 1);
    kit.render(16);
    EXPECT_EQ(std::lround(kit.out[0][0] * 32768.0f), 5000);
    // With the two blocks of 16 these make 544 rendered frames, past the 400 of an image that does
    // not loop.
    kit.render(256);
    kit.render(256);
    sndHardServer();
    EXPECT_EQ(sndHardStatus(512), kSndAixPlayEnd);
    EXPECT_EQ(sndHardStatus(256), kSndAixPlayEnd);  // same player, kind byte 1

    // Stream names stay below the data folder.
    sndHardStartFile(0, "../secret.kss");
    // Player 0 has not been started in this test, so status 0 shows that neither the climbing path
    // nor the absolute one set it going.
    EXPECT_EQ(sndHardStatus(0), 0);
    sndHardStartFile(0, "/abs/olute.kss");
    EXPECT_EQ(sndHardStatus(0), 0);

    // Goes before kit leaves scope, because the layer was started on that rig's renderer.
    // Afterwards player 512 reports 0 instead of its play end status.
    sndHardShutdown();
    EXPECT_FALSE(sndHardUp());
    EXPECT_EQ(sndHardStatus(512), 0);
}

}  // namespace
