// The driver's output side: primary output, stream fill and driver thread.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sdTestRig.h"
#include "support/klvTestWait.h"
#include "zq/zqGlobals.h"

namespace {

using sdtest::DeviceFixture;
using sdtest::DriverFixture;

struct MixLog {
    std::vector<std::uint32_t> asked;
    std::uint32_t answer = 0xFFFFFFFFu;  // answer the frames asked
};

// Channel i holds (i + 1) / 10 in every frame.
std::uint32_t testMix(void* user, float* const* buffers, std::uint32_t channels, std::uint32_t frames)
{
    auto* log = static_cast<MixLog*>(user);
    log->asked.push_back(frames);
    for (std::uint32_t c = 0; c < channels; ++c)
        for (std::uint32_t e = 0; e < frames; ++e)
            buffers[c][e] = static_cast<float>(c + 1) / 10.0f;
    return log->answer == 0xFFFFFFFFu ? frames : log->answer;
}

struct StreamFixture : DeviceFixture {
    sdStream* stream = nullptr;
    MixLog log;

    void SetUp() override
    {
        DeviceFixture::SetUp();
        ASSERT_EQ(sd_primary_open(), 1);
        stream = sd_stream_start();
        ASSERT_NE(stream, nullptr);
        // The driver is not ready, so its thread leaves the filling to us.
        ASSERT_EQ(sdDriver().driverReady.load(), 0);
    }

    bool playing()
    {
        std::uint32_t status = 0;
        stream->buffer->getStatus(&status);
        return (status & pf::AudioStatusPlaying) != 0;
    }
};

TEST(sdStreamSample, MixWithoutARendererIsSilence)
{
    // Stale samples from an earlier run must not loop when no renderer came up.
    std::vector<float> channels[kSdChannels];
    float* pointers[kSdChannels];
    for (std::uint32_t c = 0; c < kSdChannels; ++c) {
        channels[c].assign(kSdRingFrames, 0.75f);
        pointers[c] = channels[c].data();
    }
    EXPECT_EQ(sd_mix_callback(nullptr, pointers, kSdChannels, 256), 256u);
    for (std::uint32_t c = 0; c < kSdChannels; ++c) {
        EXPECT_EQ(channels[c][0], 0.0f) << c;
        EXPECT_EQ(channels[c][255], 0.0f) << c;
        EXPECT_EQ(channels[c][256], 0.75f) << c;  // only the frames asked
    }
}

TEST(sdStreamSample, FloatToSixteenBits)
{
    struct Case {
        float in;
        std::int16_t out;
    };
    const Case cases[] = {
        {1.0f, 32767},         {-1.0f, -32768},  {0.99999f, 32766}, {2.0f, 32767},
        {-1.5f, -32768},       {0.5f, 16383},    {-0.5f, -16383},   {0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), -32768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdFloatToSample(c.in), c.out) << c.in;
}

TEST_F(StreamFixture, StartSetsUpTheRingAndTheThread)
{
    EXPECT_EQ(sdOutput().streamReady.load(), 1);
    EXPECT_EQ(stream->enabled.load(), 1u);
    EXPECT_EQ(stream->channelCount, 8u);
    ASSERT_NE(sdOutput().thread, nullptr);
    EXPECT_EQ(sdOutput().thread->priority, 127);
    EXPECT_EQ(sdOutput().thread->affinityMask, 1u);
    EXPECT_STREQ(sdOutput().thread->name, "SdExecuteThread");
    pf::AudioFormat f;
    ASSERT_EQ(stream->buffer->getFormat(&f), pf::kAudioOk);
    EXPECT_EQ(f.tag, pf::AudioTagExtensible);
    EXPECT_EQ(f.channels, 8u);
    EXPECT_EQ(f.rate, 48000u);
    EXPECT_EQ(f.bytesPerSecond, 768000u);
    EXPECT_EQ(f.channelMask, 0xFFu);
    EXPECT_EQ(f.extraBytes, 22u);
    pf::AudioFormat primary;
    sdOutput().primary->getFormat(&primary);
    EXPECT_EQ(primary.tag, pf::AudioTagPcm);
    EXPECT_EQ(primary.channels, 8u);
    // The open is counted.
    EXPECT_EQ(sd_primary_open(), 1);
    EXPECT_EQ(sdOutput().primaryOpenCount, 2);
    sd_primary_close();
    EXPECT_EQ(sdOutput().primaryOpenCount, 1);
}

TEST_F(StreamFixture, BeforeStartEveryFillStopsAndWritesNothing)
{
    stream->setCallback(&testMix, &log);
    stream->buffer->play(0, 0, pf::AudioPlayLooping);
    stream->fill();
    EXPECT_FALSE(playing());
    EXPECT_TRUE(log.asked.empty());
    EXPECT_EQ(stream->writePosition, 0u);
    EXPECT_EQ(stream->queuedFrames, 0);
}

TEST_F(StreamFixture, FillFollowsThePlayPositionAroundTheRing)
{
    stream->setCallback(&testMix, &log);
    stream->start();
    // The first fill asks for the whole ring and starts playback.
    stream->fill();
    ASSERT_EQ(log.asked, std::vector<std::uint32_t>{6400});
    EXPECT_TRUE(playing());
    EXPECT_EQ(stream->queuedFrames, 6400);
    EXPECT_EQ(stream->writePosition, 0u);

    // Interleaved output channel k carries renderer channel {0,1,4,5,2,3,6,7}[k].
    auto out = device->pull(1000);
    const std::int16_t expected[8] = {
        sdFloatToSample(0.1f), sdFloatToSample(0.2f), sdFloatToSample(0.5f), sdFloatToSample(0.6f),
        sdFloatToSample(0.3f), sdFloatToSample(0.4f), sdFloatToSample(0.7f), sdFloatToSample(0.8f),
    };
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(out[k], expected[k]) << k;
        EXPECT_EQ(out[999 * 8 + k], expected[k]) << k;
    }

    // 1000 frames played: room for 1000, rounded down to 896.
    stream->fill();
    EXPECT_EQ(log.asked.back(), 896u);
    EXPECT_EQ(stream->lastPlay, 1000u);
    EXPECT_EQ(stream->queuedFrames, 5400 + 896);
    EXPECT_EQ(stream->writePosition, 896u);

    // The play position passes the ring's end: 6000 frames more leave it at
    // 600, below the last position, which counts as a wrap.
    device->pull(6000);
    stream->fill();
    EXPECT_EQ(stream->lastPlay, 600u);
    EXPECT_EQ(stream->queuedFrames, 6296 - 6000 + 6016);
    EXPECT_EQ(log.asked.back(), 6016u);
    EXPECT_EQ(stream->writePosition, (896u + 6016u) % 6400u);

    // Stopped again: the next fill stops the ring.
    stream->stop();
    stream->fill();
    EXPECT_FALSE(playing());
}

TEST_F(StreamFixture, WithoutCallbackPositionsAdvanceAndNothingIsWritten)
{
    stream->start();
    stream->fill();
    EXPECT_TRUE(playing());
    EXPECT_EQ(stream->queuedFrames, 6400);
    auto out = device->pull(512);
    for (std::int16_t s : out)
        ASSERT_EQ(s, 0);
    stream->fill();
    EXPECT_EQ(stream->queuedFrames, 6400);
    EXPECT_EQ(stream->writePosition, 512u);
}

TEST_F(StreamFixture, CallbackAnswerIsHonouredButNeverAboveTheRoom)
{
    log.answer = 256;
    stream->setCallback(&testMix, &log);
    stream->start();
    stream->fill();
    EXPECT_EQ(stream->queuedFrames, 256);
    EXPECT_FALSE(playing());  // below the 800-frame start threshold
    log.answer = 100000;
    stream->fill();
    EXPECT_EQ(log.asked.back(), 6144u);
    EXPECT_EQ(stream->queuedFrames, 6400);
    EXPECT_TRUE(playing());
}

TEST_F(DeviceFixture, FailedLockSkipsTheTick)
{
    TearDown();
    options.failLock = true;
    installDevice();
    ASSERT_EQ(sd_primary_open(), 1);
    sdStream* stream = sd_stream_start();
    MixLog log;
    stream->setCallback(&testMix, &log);
    stream->start();
    stream->fill();
    EXPECT_EQ(log.asked.size(), 1u);
    EXPECT_EQ(stream->queuedFrames, 0);
    EXPECT_EQ(stream->writePosition, 0u);
}

TEST_F(DeviceFixture, WithoutADeviceNothingOpensAndCountsStayBalanced)
{
    zqSoundDeviceSet(nullptr);
    EXPECT_EQ(sd_primary_open(), 0);
    EXPECT_EQ(sdOutput().streamReady.load(), 0);
    sdStream* stream = sd_stream_start();
    EXPECT_NE(stream, nullptr);
    EXPECT_EQ(sdOutput().thread, nullptr);  // no primary: nothing started
    sd_primary_close();
    EXPECT_EQ(sdOutput().primaryOpenCount, 0);
    sd_primary_close();  // never below zero
    EXPECT_EQ(sdOutput().primaryOpenCount, 0);

    // With the device back, the next open really opens.
    zqSoundDeviceSet(device);
    EXPECT_EQ(sd_primary_open(), 1);
    EXPECT_NE(sdOutput().primary, nullptr);
    sd_primary_close();
    EXPECT_EQ(sdOutput().primary, nullptr);
}

TEST_F(DeviceFixture, FailedRingLeavesTheStreamNotReadyButTheThreadRunning)
{
    TearDown();
    options.failSecondary = true;
    installDevice();
    ASSERT_EQ(sd_primary_open(), 1);
    sdStream* stream = sd_stream_start();
    EXPECT_EQ(sdOutput().streamReady.load(), 0);
    EXPECT_NE(sdOutput().thread, nullptr);
    stream->start();
    stream->fill();  // returns at once
    EXPECT_EQ(stream->queuedFrames, 0);
}

TEST_F(DeviceFixture, DeviceAtAnotherRateFallsBackTo44100)
{
    TearDown();
    options.acceptedRate = 44100;
    installDevice();
    ASSERT_EQ(sd_primary_open(), 1);
    EXPECT_EQ(sdOutput().rate, 44100);
    sd_primary_close();

    // A device that takes neither rate fails the open.
    sdOutput().rate = 48000;
    TearDown();
    options.acceptedRate = 32000;
    installDevice();
    EXPECT_EQ(sd_primary_open(), 0);
    EXPECT_EQ(sdOutput().primary, nullptr);
    EXPECT_EQ(sdOutput().primaryOpenCount, 0);
}

TEST_F(DriverFixture, DriverThreadFillsTheRingOnItsTick)
{
    // Once the driver is ready the thread fills every 16 ms: the ring plays
    // and what it plays is the renderer's output (a looping cue).
    play(0, "loop");
    sdStream& stream = sdStreamObject();
    ASSERT_TRUE(klvtest::eventually([&] {
        zqLockGuard hold(sdStreamLock());
        std::uint32_t status = 0;
        stream.buffer->getStatus(&status);
        return (status & pf::AudioStatusPlaying) != 0;
    }));
    // Frames filled before the play are silent; sound follows within ticks.
    EXPECT_TRUE(klvtest::eventually([&] {
        for (std::int16_t s : device->pull(512))
            if (s != 0)
                return true;
        return false;
    }));
    // After frames were played the thread tops the ring up again.
    EXPECT_TRUE(klvtest::eventually([&] {
        zqLockGuard hold(sdStreamLock());
        return stream.queuedFrames > 6400 - 128;
    }));
}

TEST_F(DriverFixture, ShutDownEndsTheThreadAndGivesTheRingBack)
{
    sdThread* thread = sdOutput().thread;
    ASSERT_NE(thread, nullptr);
    sd_exit();
    EXPECT_EQ(sdOutput().thread, nullptr);
    EXPECT_EQ(sdOutput().streamReady.load(), 0);
    EXPECT_EQ(sdStreamObject().buffer, nullptr);
    EXPECT_EQ(sdStreamObject().callback, nullptr);
    EXPECT_EQ(sdStreamObject().running.load(), 0u);
    EXPECT_EQ(sdOutput().primary, nullptr);
    EXPECT_EQ(sdOutput().primaryOpenCount, 0);
    EXPECT_EQ(sdDriver().closed.load(), 1);
    // The thread cleared its flag and stopped its tick on the way out.
    EXPECT_FALSE(sdStreamObject().tick.armed());
}

}  // namespace
