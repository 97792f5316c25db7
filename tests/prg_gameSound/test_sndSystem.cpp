// The whole sound system over a file layer and the recording sound device:
// start, bank loading, streams heard (and not heard) at the output, stop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "platform/pfAudio.h"
#include "prg/system/file/sysFileControl.h"
#include "sndTestSupport.h"
#include "support/klvTestImgFolder.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvSoundWriter.h"
#include "zq/zqSoundDevice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::int16_t> tone(std::size_t values) { return std::vector<std::int16_t>(values, 9000); }

Bytes bank(std::initializer_list<const char*> names)
{
    klvtools::SoundBankWriter w;
    const std::int32_t s = w.addSound(16000, 1, tone(48000));  // 3 s: long enough to be seen playing
    for (const char* n : names)
        w.addCue(n, s, std::strcmp(n, "CL_NORM_01") == 0);
    return w.write();
}

bool writeArchive(const std::string& path, const std::map<std::uint32_t, Bytes>& files)
{
    klvtools::AfsArchiveBuilder b;
    std::uint32_t next = 1;
    for (const auto& [index, bytes] : files) {
        while (next < index) {
            b.addUnnamed({});
            ++next;
        }
        b.addFile("f/" + std::to_string(index), bytes);
        ++next;
    }
    return b.save(path);
}

struct SoundSystem : klvtest::ImgFolderTest {
    pf::AudioDevice* device = nullptr;

    void SetUp() override
    {
        ImgFolderTest::SetUp();
        sndSetDriverCalls(nullptr);
        device = pf::AudioDevice::create(pf::AudioBackendRecording);
        ASSERT_NE(device, nullptr);
        zqSoundDeviceSet(device);
    }
    void TearDown() override
    {
        sndSystemStop();
        zqSoundDeviceSet(nullptr);
        device->release();
        sdDriver().masterLevel = 1.0f;
        ImgFolderTest::TearDown();
    }

    static void writeData()
    {
        std::map<std::uint32_t, Bytes> cv0;
        cv0[8046] = bank({"DECIDE", "CANCEL"});
        cv0[8047] = bank({"SE_PASS_01_A"});
        for (std::uint32_t n = 8048; n <= 8052; ++n)
            cv0[n] = bank({"CL_NORM_01", "CL_GOAL_01"});
        cv0[8053] = bank({"Y_N_R_PAP_A_001"});
        cv0[8054] = bank({"Y_ENG_F_PLY_A_001"});
        ASSERT_TRUE(writeArchive("img/cv_0.img", cv0));
        std::map<std::uint32_t, Bytes> cs;
        cs[0x01] = klvtools::soundStreamImage(8000, 2, 3, true, tone(8000 * 6));
        cs[0x81] = klvtools::soundStreamImage(8000, 2, 1, false, tone(800 * 2));
        cs[0x82] = klvtools::soundStreamImage(8000, 2, 1, true, tone(8000 * 2));
        ASSERT_TRUE(writeArchive("img/cs.img", cs));
    }

    // Sound frames at about the game's pace.
    template <class Done>
    static bool framesUntil(Done done, int limit = 1500)
    {
        for (int f = 0; f < limit; ++f) {
            if (done())
                return true;
            sndSystemFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return done();
    }

    // Pulls the output at no more than real time (the driver thread refills
    // the ring every 16 ms); true when a chunk holds any sound.
    bool chunkSounds()
    {
        sndSystemFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        for (std::int16_t s : device->pull(256))
            if (s != 0)
                return true;
        return false;
    }

    bool soundsWithin(int chunks)
    {
        for (int i = 0; i < chunks; ++i)
            if (chunkSounds())
                return true;
        return false;
    }

    // Silence comes within `chunks` and then lasts `hold` chunks.
    bool fallsSilent(int chunks, int hold)
    {
        int quiet = 0;
        for (int i = 0; i < chunks && quiet < hold; ++i)
            quiet = chunkSounds() ? 0 : quiet + 1;
        return quiet >= hold;
    }
};

TEST_F(SoundSystem, StartsLoadsBanksPlaysStreamsAndStops)
{
    writeData();
    sysFileStart(sysFileControlGet());
    sndSystemStart();
    EXPECT_TRUE(sndSystemRunning());
    EXPECT_FALSE(sndSystemReady());  // the menu banks are still loading
    ASSERT_TRUE(framesUntil([] { return sndSystemReady(); }));
    EXPECT_TRUE(sndSystemBanksReady());
    sndBankLoaderView v = sndBankLoaderInfo();
    EXPECT_FALSE(v.failed);
    EXPECT_EQ(v.sheetFile[0], 8046);
    EXPECT_EQ(v.sheetFile[1], 8047);
    EXPECT_EQ(v.sheetFile[2], -1);
    EXPECT_EQ(v.sheetFile[3], 8054);
    EXPECT_EQ(v.sheetFile[4], 8053);

    // Set 2 only resets the crowd; a crowd set while another loads is lost.
    sndLoadBankSet(2);
    EXPECT_EQ(sndBankLoaderInfo().state, 0);
    sndLoadBankSet(3);
    EXPECT_EQ(sndBankLoaderInfo().lastCrowdSet, 3);
    sndLoadBankSet(10);
    EXPECT_EQ(sndBankLoaderInfo().lastCrowdSet, -1);
    EXPECT_EQ(sndBankLoaderInfo().set, 3);
    ASSERT_TRUE(framesUntil([] { return sndBankLoaderInfo().state == 0; }));
    EXPECT_EQ(sndBankLoaderInfo().sheetFile[2], 8048);

    // A cue reaches a driver voice of its bank.
    sndRequest(0x8C000000);  // DECIDE
    EXPECT_TRUE(framesUntil([] {
        for (sdVoice* v = sdDriver().activeHead; v != nullptr; v = v->next)
            if (v->cueName != nullptr && std::strcmp(v->cueName, "DECIDE") == 0)
                return true;
        return false;
    }));
    // Stopped by request, the driver falls idle.
    sndStopRequest(0x8C000000);
    EXPECT_TRUE(framesUntil([] { return sd_is_idle() == 1; }));

    // A looping stream from the archive is heard; after its stop (a 500 ms
    // fade-out) the output falls silent and stays so.
    const std::uint32_t id = 0x9A000000u | (5u << 10) | 12u;
    sndRequest(id);
    EXPECT_TRUE(soundsWithin(1000));
    EXPECT_TRUE(sndStreamSlotBusy(5));
    sndStopRequest(id);
    ASSERT_TRUE(framesUntil([] { return !sndStreamSlotBusy(5); }));
    EXPECT_TRUE(fallsSilent(1000, 20));

    // Music on slot 4 plays on a music player and is heard too.
    sndStreamStartKey(1, 4, 0x1000001, 0);
    EXPECT_TRUE(soundsWithin(1000));
    EXPECT_EQ(sndStreamSlotGet(4)->channel, 6);
    sndStreamFadeOut(4, 0);
    ASSERT_TRUE(framesUntil([] { return !sndStreamSlotBusy(4); }));
    EXPECT_TRUE(fallsSilent(1000, 20));

    // A file loaded into the slot buffer first (type 7) plays from memory.
    ASSERT_EQ(sndStreamSlotStart(nullptr, 0, 0x1000082, 5, 7, 0, false), 1);
    EXPECT_EQ(sndStreamSlotGet(5)->sourceKind, 0);
    EXPECT_TRUE(soundsWithin(1000));
    EXPECT_EQ(sndStreamSlotGet(5)->state, 4);
    sndStreamFadeOut(5, 200);
    ASSERT_TRUE(framesUntil([] { return !sndStreamSlotBusy(5); }));
    EXPECT_TRUE(fallsSilent(1000, 20));

    // A one-shot stream falls silent at its end by itself.
    sndStreamStartKey(1, 5, 0x1000081, 0);
    EXPECT_TRUE(soundsWithin(1000));
    ASSERT_TRUE(framesUntil([] { return !sndStreamSlotBusy(5); }));
    EXPECT_TRUE(fallsSilent(1000, 20));

    // A key the archive lacks, and a stereo file on a mono channel, free
    // their slots again instead of holding them.
    sndRequest(0x9A000000u | (5u << 10) | 13u);  // 0x1000083: no such entry
    sndRequest(0x9A000000u | (2u << 10) | 12u);  // stereo on mono channel 2
    EXPECT_TRUE(framesUntil([] { return !sndStreamSlotBusy(5) && !sndStreamSlotBusy(2); }, 100));

    const auto before = std::chrono::steady_clock::now();
    sndSystemStop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(sndSystemRunning());
    EXPECT_FALSE(sndSystemReady());
    sndSystemStop();  // a second stop does nothing
}

TEST_F(SoundSystem, WithoutDataItRunsSilentlyAndStillStops)
{
    sysFileStart(sysFileControlGet());
    sndSystemStart();
    // The banks cannot load: the system gives up on them instead of
    // keeping the boot waiting.
    ASSERT_TRUE(framesUntil([] { return sndSystemReady(); }));
    EXPECT_FALSE(sndSystemBanksReady());
    EXPECT_TRUE(sndBankLoaderInfo().failed);
    sndRequest(0x8C000000);
    sndRequest(0x9A000000u | (5u << 10) | 12u);
    framesUntil([] { return false; }, 30);
    const auto before = std::chrono::steady_clock::now();
    sndSystemStop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

}  // namespace
