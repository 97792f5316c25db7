#pragma once
// Shared set-up of the sound driver tests: a recording sound device, and a
// driver brought up to "ready" with banks loaded from a small bank image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/pfAudio.h"
#include "platform/pfKitAudio.h"
#include "prg/sound/sds/zqdx9_process_snd.h"
#include "zq/zqSoundDevice.h"

namespace sdtest {

// Never a sound card or a screen in tests.
inline const bool kHeadless = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

inline std::vector<std::uint8_t> bankImage()
{
    auto make = [](const char* name, std::size_t frames, bool loop) {
        pf::KitBankCue c;
        c.name = name;
        c.samples.assign(frames, 8000);
        c.loop = loop;
        return c;
    };
    return pf::kitBankImage({make("loop", 480, true), make("blip", 64, false), make("hum", 960, true)});
}

// Runs sound frames.
inline void frames(int n)
{
    for (int i = 0; i < n; ++i)
        sd_execute();
}

// A recording device installed as the program's sound device.
struct DeviceFixture : ::testing::Test {
    pf::AudioDevice* device = nullptr;
    pf::AudioRecordingOptions options;

    void installDevice()
    {
        device = pf::AudioDevice::create(pf::AudioBackendRecording, options);
        zqSoundDeviceSet(device);
    }
    void SetUp() override { installDevice(); }
    void TearDown() override
    {
        sd_exit();
        zqSoundDeviceSet(nullptr);
        if (device)
            device->release();
        sdOutput().rate = 48000;
        // The master level outlives a driver shut-down; each test starts at 1.
        sdDriver().masterLevel = 1.0f;
    }
};

// The driver up to ready, with banks 0 to 4 loaded from bankImage.
struct DriverFixture : DeviceFixture {
    std::vector<std::uint8_t> image = bankImage();

    void SetUp() override
    {
        DeviceFixture::SetUp();
        sd_init();
        sd_execute();  // the kit start
        ASSERT_EQ(sdOutput().streamReady.load(), 1);
        ASSERT_EQ(sd_bank_table_set(), 1);
        sd_execute();
        ASSERT_EQ(sdDriver().driverReady.load(), 1);
        for (int bank = 0; bank < kSdBankCount; ++bank)
            loadBank(bank);
    }

    void loadBank(int bank)
    {
        ASSERT_EQ(sd_bank_sheet_create(bank), 1);
        ASSERT_EQ(sd_bank_sheet_load(bank, image.data(), static_cast<std::uint32_t>(image.size())), 1);
        ASSERT_EQ(sd_bank_object_create(bank), 1);
        frames(3);
        ASSERT_NE(sdDriver().banks[bank].soundObject, nullptr);
    }

    static std::vector<sdVoice*> active()
    {
        std::vector<sdVoice*> list;
        for (sdVoice* v = sdDriver().activeHead; v != nullptr; v = v->next)
            list.push_back(v);
        return list;
    }

    // Plays a cue through a post and the frame that runs it; the voice.
    static sdVoice* play(int bank, const char* name, int tag = 0)
    {
        EXPECT_EQ(sd_cue_play(bank, name, tag, 0), 1);
        sd_execute();
        return sdDriver().activeHead;
    }
};

}  // namespace sdtest
