/*
 * Exercises the audio layer through two backends: a recording one, whose pull() hands the mixed
 * frames straight back to the test, and SDL on its dummy driver. Several cases build a Rig, write
 * 16-bit samples into its ring through lock and unlock, start it with play and compare what pull
 * returns with hand-worked values. The primary buffer's format sets the output's channels and
 * rate, so it is set before anything plays. Buffers and devices end with release(), buffers first;
 * the last case reverses that order on purpose.
 */
#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pfAudio.h"

namespace {

// Never a sound card in tests.
const bool kHeadless = [] {
    // This runs during static initialisation, before main and so before a test can open SDL audio.
    // The last argument overwrites a driver already named in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

// Two bytes per sample fix the derived fields: pcm(8, 48000) gives a block of 16 bytes and 768000
// bytes per second. The fields not set here, such as bits and tag, keep the defaults of
// AudioFormat.
pf::AudioFormat pcm(std::uint16_t channels, std::uint32_t rate)
{
    pf::AudioFormat f;
    f.channels = channels;
    f.rate = rate;
    f.blockAlign = static_cast<std::uint16_t>(channels * 2);
    f.bytesPerSecond = rate * f.blockAlign;
    return f;
}

// A recording device with its primary set to `outChannels` and one ring.
struct Rig {
    // The buffers start null so that the destructor can tell which of them were really created.
    pf::AudioDevice* device = nullptr;
    pf::AudioBuffer* primary = nullptr;
    pf::AudioBuffer* ring = nullptr;

    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor, so
    // failures here are recorded with EXPECT and construction goes on.
    Rig(std::uint16_t outChannels, std::uint16_t ringChannels, std::uint32_t ringFrames,
        pf::AudioRecordingOptions options = {}, std::uint32_t flags = pf::AudioBufferCtrlFrequency)
    {
        device = pf::AudioDevice::create(pf::AudioBackendRecording, options);
        pf::AudioBufferDesc pd;
        pd.flags = pf::AudioBufferPrimary;
        EXPECT_EQ(device->createBuffer(pd, &primary), pf::kAudioOk);
        EXPECT_EQ(primary->setFormat(pcm(outChannels, 48000)), pf::kAudioOk);
        pf::AudioFormat rf = pcm(ringChannels, 48000);
        pf::AudioBufferDesc sd;
        sd.flags = flags;
        // The size is in bytes and must be whole frames: 16 frames of 8 channels make 16 * 16 =
        // 256 bytes.
        sd.bytes = ringFrames * rf.blockAlign;
        sd.format = &rf;
        EXPECT_EQ(device->createBuffer(sd, &ring), pf::kAudioOk);
    }
    ~Rig()
    {
        if (ring)
            ring->release();
        if (primary)
            primary->release();
        device->release();
    }

    // Writes frames of `channels` values through a lock at `offsetFrame`.
    void write(std::uint32_t offsetFrame, const std::vector<std::int16_t>& samples, std::uint32_t channels)
    {
        void* p1 = nullptr;
        void* p2 = nullptr;
        std::uint32_t n1 = 0;
        std::uint32_t n2 = 0;
        const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
        // lock counts in bytes, so a frame offset is scaled by channels * 2. A failed ASSERT
        // leaves only this helper; the calling test carries on.
        ASSERT_EQ(ring->lock(offsetFrame * channels * 2, bytes, &p1, &n1, &p2, &n2, 0), pf::kAudioOk);
        std::vector<std::uint8_t> raw(bytes);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Samples are stored low byte first. Going through the unsigned type keeps the bit
            // pattern of negative values: -6000 is 0xE890 and becomes the bytes 0x90, 0xE8.
            auto u = static_cast<std::uint16_t>(samples[i]);
            raw[i * 2] = static_cast<std::uint8_t>(u);
            raw[i * 2 + 1] = static_cast<std::uint8_t>(u >> 8);
        }
        // A range that crosses the ring's end comes back as two regions, and the second one
        // continues where the first n1 bytes stopped. Without a wrap n2 is 0 and p2 may be null,
        // which memcpy must not be given.
        std::memcpy(p1, raw.data(), n1);
        if (n2)
            std::memcpy(p2, raw.data() + n1, n2);
        ASSERT_EQ(ring->unlock(p1, n1, p2, n2), pf::kAudioOk);
    }

    // Turns the byte position into a frame index, so `channels` has to be the ring's own channel
    // count.
    std::uint32_t playFrame(std::uint32_t channels)
    {
        std::uint32_t play = 0;
        ring->getCurrentPosition(&play, nullptr);
        return play / (channels * 2);
    }
};

TEST(pfAudio, RecordingPlaysTheRingLoopingAndStops)
{
    Rig rig(8, 8, 16);
    std::vector<std::int16_t> data(16 * 8);
    // The values run from -6000 to 6700 in steps of 100. No two samples are equal, so a shifted
    // frame or a swapped channel cannot go unnoticed.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::int16_t>(i * 100 - 6000);
    rig.write(0, data, 8);

    // Nothing plays before play: silence, position unmoved.
    auto silent = rig.device->pull(4);
    EXPECT_EQ(silent, std::vector<std::int16_t>(32, 0));
    EXPECT_EQ(rig.playFrame(8), 0u);

    ASSERT_EQ(rig.ring->play(0, 0, pf::AudioPlayLooping), pf::kAudioOk);
    std::uint32_t status = 0;
    rig.ring->getStatus(&status);
    EXPECT_EQ(status, pf::AudioStatusPlaying | pf::AudioStatusLooping);

    // 20 frames: the ring's 16 and then its first 4 again, sample for sample.
    auto out = rig.device->pull(20);
    ASSERT_EQ(out.size(), 20u * 8);
    for (std::uint32_t e = 0; e < 20; ++e)
        for (std::uint32_t k = 0; k < 8; ++k)
            EXPECT_EQ(out[e * 8 + k], data[(e % 16) * 8 + k]);
    // 20 frames in a ring of 16 leave the position at 20 - 16 = 4.
    EXPECT_EQ(rig.playFrame(8), 4u);
    // The 4 silent frames pulled before play count too: 4 + 20 = 24.
    EXPECT_EQ(rig.device->framesPlayed(), 24u);

    rig.ring->stop();
    // Stopping keeps the position: three frames of silence (3 * 8 samples) do not move it.
    EXPECT_EQ(rig.device->pull(3), std::vector<std::int16_t>(24, 0));
    EXPECT_EQ(rig.playFrame(8), 4u);

    // A one-shot play ends at the ring's end.
    rig.ring->play(0, 0, 0);
    // Play goes on from frame 4, where stop left it, so 12 more frames reach the end at 16 and
    // clear the playing status.
    rig.device->pull(12);
    rig.ring->getStatus(&status);
    EXPECT_EQ(status, 0u);
}

TEST(pfAudio, LockRegionsWrapAndBadLocksFail)
{
    Rig rig(2, 2, 8);
    void* p1 = nullptr;
    void* p2 = nullptr;
    std::uint32_t n1 = 0;
    std::uint32_t n2 = 0;
    // 4 frames from frame 6 of 8: 2 frames at the end, 2 from the start.
    ASSERT_EQ(rig.ring->lock(6 * 4, 16, &p1, &n1, &p2, &n2, 0), pf::kAudioOk);
    // The ring holds 8 * 4 = 32 bytes. Offset 24 plus 16 bytes ends 8 past that, so the range
    // splits into 8 and 8.
    EXPECT_EQ(n1, 8u);
    EXPECT_EQ(n2, 8u);
    EXPECT_NE(p2, nullptr);
    // A second lock before the unlock fails.
    void* q1 = nullptr;
    std::uint32_t m1 = 0;
    // An open lock is reported as a general failure, while an unlock with nothing locked is an
    // invalid parameter, as the second unlock below shows.
    EXPECT_EQ(rig.ring->lock(0, 4, &q1, &m1, nullptr, nullptr, 0), pf::kAudioFailed);
    EXPECT_EQ(rig.ring->unlock(p1, n1, p2, n2), pf::kAudioOk);
    EXPECT_EQ(rig.ring->unlock(p1, n1, p2, n2), pf::kAudioInvalidParam);

    // A lock of nothing gives two empty regions.
    ASSERT_EQ(rig.ring->lock(0, 0, &p1, &n1, &p2, &n2, 0), pf::kAudioOk);
    EXPECT_EQ(n1, 0u);
    EXPECT_EQ(n2, 0u);
    EXPECT_EQ(p2, nullptr);
    // Closes the empty lock, so that the refusals below come from their own arguments and not from
    // a lock still open.
    rig.ring->unlock(p1, 0, p2, 0);

    EXPECT_EQ(rig.ring->lock(32, 4, &p1, &n1, &p2, &n2, 0), pf::kAudioInvalidParam);  // offset past the end
    EXPECT_EQ(rig.ring->lock(0, 36, &p1, &n1, &p2, &n2, 0), pf::kAudioInvalidParam);  // longer than the ring
    // The primary buffer stands for the output and has no memory to lock, whatever the range.
    EXPECT_EQ(rig.primary->lock(0, 4, &p1, &n1, &p2, &n2, 0), pf::kAudioWrongBuffer);

    pf::AudioRecordingOptions failing;
    // The option makes locks fail even with good arguments. The Rig itself takes no lock while it
    // is built, so it still comes up.
    failing.failLock = true;
    Rig bad(2, 2, 8, failing);
    EXPECT_EQ(bad.ring->lock(0, 4, &p1, &n1, &p2, &n2, 0), pf::kAudioFailed);
}

TEST(pfAudio, FormatsAndBufferDescriptionsAreChecked)
{
    struct Case {
        const char* what;
        pf::AudioFormat format;
        bool playable;
    };
    pf::AudioFormat ext = pcm(8, 48000);
    ext.tag = pf::AudioTagExtensible;
    ext.extraBytes = 22;
    ext.validBits = 16;
    ext.channelMask = 0xFF;
    ext.subFormat = pf::AudioSubFormatPcm;
    // Copied from the accepted format with just the sub-format changed, so that field alone
    // decides the result.
    pf::AudioFormat extNoPcm = ext;
    extNoPcm.subFormat = pf::AudioSubFormatNone;
    pf::AudioFormat eightBit = pcm(2, 48000);
    eightBit.bits = 8;
    pf::AudioFormat badAlign = pcm(2, 48000);
    // Stereo 16-bit frames take 4 bytes; a block of 2 contradicts the channel count.
    badAlign.blockAlign = 2;
    // The table walks the edges of what can be played: 1 to 8 channels are the allowed range,
    // tested from outside with 0 and 9, and 4000 Hz lies under the lowest rate.
    const Case cases[] = {
        {"stereo", pcm(2, 44100), true},   {"extensible 8", ext, true},
        {"no sub-format", extNoPcm, false}, {"8-bit", eightBit, false},
        {"9 channels", pcm(9, 48000), false}, {"0 channels", pcm(0, 48000), false},
        {"block align", badAlign, false},   {"rate too low", pcm(2, 4000), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf::audioFormatPlayable(c.format), c.playable) << c.what;

    pf::AudioDevice* device = pf::AudioDevice::create(pf::AudioBackendRecording);
    pf::AudioBuffer* b = nullptr;
    pf::AudioBufferDesc desc;
    desc.flags = 0;
    desc.bytes = 64;
    desc.format = &eightBit;
    EXPECT_EQ(device->createBuffer(desc, &b), pf::kAudioInvalidParam);
    pf::AudioFormat ok = pcm(2, 48000);
    desc.format = &ok;
    desc.bytes = 6;  // not whole frames
    EXPECT_EQ(device->createBuffer(desc, &b), pf::kAudioInvalidParam);
    desc.bytes = 64;
    // With the other fields valid again, 20 is refused here and 36 is accepted below, so the size
    // field is checked on its own.
    desc.size = 20;
    EXPECT_EQ(device->createBuffer(desc, &b), pf::kAudioInvalidParam);
    // The refused calls left the output pointer as it was.
    EXPECT_EQ(b, nullptr);
    desc.size = 36;
    ASSERT_EQ(device->createBuffer(desc, &b), pf::kAudioOk);
    // Frequency control needs its flag.
    EXPECT_EQ(b->setFrequency(24000), pf::kAudioWrongBuffer);
    // A format can be set on the primary buffer only; this one is a secondary buffer.
    EXPECT_EQ(b->setFormat(ok), pf::kAudioWrongBuffer);
    b->release();

    pf::AudioRecordingOptions failing;
    failing.failSecondary = true;
    pf::AudioDevice* failingDevice = pf::AudioDevice::create(pf::AudioBackendRecording, failing);
    // The same description has just succeeded on the other device, so the failure comes from
    // failSecondary.
    EXPECT_EQ(failingDevice->createBuffer(desc, &b), pf::kAudioFailed);
    failingDevice->release();
    device->release();
}

TEST(pfAudio, OutputRateIsReadBackAndCooperativeLevelKept)
{
    pf::AudioRecordingOptions options;
    // Stands for a device that runs at its own rate whatever it is asked for.
    options.acceptedRate = 44100;
    pf::AudioDevice* device = pf::AudioDevice::create(pf::AudioBackendRecording, options);
    EXPECT_EQ(device->setCooperativeLevel(3, pf::AudioCoopPriority), pf::kAudioOk);
    EXPECT_EQ(device->cooperativeLevel(), std::uint32_t{pf::AudioCoopPriority});
    // An unknown level is refused.
    EXPECT_EQ(device->setCooperativeLevel(3, 7), pf::kAudioInvalidParam);
    pf::AudioBuffer* primary = nullptr;
    pf::AudioBufferDesc pd;
    pd.flags = pf::AudioBufferPrimary;
    ASSERT_EQ(device->createBuffer(pd, &primary), pf::kAudioOk);
    ASSERT_EQ(primary->setFormat(pcm(8, 48000)), pf::kAudioOk);
    pf::AudioFormat running;
    ASSERT_EQ(primary->getFormat(&running), pf::kAudioOk);
    // getFormat answers with the format that is running, not the one requested: 48000 was asked
    // for and 44100 is reported, while the 8 channels stay.
    EXPECT_EQ(running.rate, 44100u);
    EXPECT_EQ(running.channels, 8u);
    EXPECT_EQ(device->deviceRate(), 44100u);
    primary->release();
    device->release();
}

TEST(pfAudio, FrequencyChangesThePlaybackRate)
{
    // Ring and output are both mono, so no remix gain touches the expected values.
    Rig rig(1, 1, 8);
    rig.write(0, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}, 1);
    ASSERT_EQ(rig.ring->setFrequency(24000), pf::kAudioOk);
    EXPECT_EQ(rig.ring->frequency(), 24000u);
    // A refused frequency leaves the earlier one in force, which the half-speed output below
    // depends on.
    EXPECT_EQ(rig.ring->setFrequency(50), pf::kAudioInvalidParam);
    rig.ring->play(0, 0, pf::AudioPlayLooping);
    // Half speed: every output frame moves half a ring frame, in between
    // the two neighbours.
    auto out = rig.device->pull(6);
    // The ring is read at 0, 0.5, 1, 1.5, 2 and 2.5. Position 0.5 lies midway between 0 and 1000
    // and gives 500.
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2500}));
    // Six output frames at half a ring frame each make 3.
    EXPECT_EQ(rig.playFrame(1), 3u);
}

TEST(pfAudio, FewerDeviceChannelsAreDownMixed)
{
    // The 8-channel remix table: positions the target lacks fold into its
    // neighbours at -3 dB, the low-frequency channel is dropped.
    const float in8[8] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
    float out2[2] = {};
    pf::audioRemixFrame(in8, 8, out2, 2);
    const float h = 0.70710678f;
    // Left takes itself, the centre and the two other left positions: 1000 + 2121.3 + 3535.5 +
    // 4949.7 is about 11606.6. The 4000 of the low-frequency channel appears in neither sum.
    EXPECT_NEAR(out2[0], 1000 + h * 3000 + h * 5000 + h * 7000, 0.5);
    EXPECT_NEAR(out2[1], 2000 + h * 3000 + h * 6000 + h * 8000, 0.5);
    float out6[6] = {};
    pf::audioRemixFrame(in8, 8, out6, 6);
    // With six targets just the last pair has no place of its own, so 7000 folds into the left:
    // about 5949.7.
    EXPECT_NEAR(out6[0], 1000 + h * 7000, 0.5);
    EXPECT_NEAR(out6[3], 4000, 0.5);  // low frequency kept when the target has it
    const float stereo[2] = {1000, 3000};
    float mono[1] = {};
    pf::audioRemixFrame(stereo, 2, mono, 1);
    // Both sides are added at -3 dB: 0.7071 * (1000 + 3000) is about 2828.4.
    EXPECT_NEAR(mono[0], h * 4000, 0.5);
    const float one[1] = {1000};
    float two[2] = {};
    pf::audioRemixFrame(one, 1, two, 2);
    EXPECT_NEAR(two[0], h * 1000, 0.5);
    EXPECT_NEAR(two[1], h * 1000, 0.5);

    // A stereo device under an 8-channel output: pull answers stereo frames,
    // clamped to 16 bits.
    pf::AudioRecordingOptions options;
    // The primary still asks for 8 channels; the device answers with 2, which forces the down-mix
    // inside pull.
    options.deviceChannels = 2;
    Rig rig(8, 8, 4, options);
    EXPECT_EQ(rig.device->deviceChannels(), 2u);
    rig.write(0, {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000,  //
                  30000, 30000, 30000, 0, 0, 0, 0, 0,              //
                  0, 0, 0, 0, 0, 0, 0, 0,                          //
                  0, 0, 0, 0, 0, 0, 0, 0},
              8);
    rig.ring->play(0, 0, pf::AudioPlayLooping);
    auto out = rig.device->pull(2);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[0], std::lrint(1000 + h * 3000 + h * 5000 + h * 7000), 1);
    // The second frame sums to 30000 + 0.7071 * 30000, about 51213, on both sides. Without the
    // clamp it would wrap to a negative sample.
    EXPECT_EQ(out[2], 32767);
    EXPECT_EQ(out[3], 32767);
}

TEST(pfAudio, SdlDummyOutputPlaysAndCloses)
{
    pf::AudioDevice* device = pf::AudioDevice::create(pf::AudioBackendSdl);
    ASSERT_NE(device, nullptr);
    pf::AudioBuffer* primary = nullptr;
    pf::AudioBufferDesc pd;
    pd.flags = pf::AudioBufferPrimary;
    ASSERT_EQ(device->createBuffer(pd, &primary), pf::kAudioOk);
    ASSERT_EQ(primary->setFormat(pcm(8, 48000)), pf::kAudioOk);
    // The driver chooses the channel count, so only the range is checked.
    EXPECT_GE(device->deviceChannels(), 1u);
    EXPECT_LE(device->deviceChannels(), 8u);
    pf::AudioFormat running;
    primary->getFormat(&running);
    EXPECT_EQ(running.rate, 48000u);

    pf::AudioFormat f = pcm(8, 48000);
    pf::AudioBufferDesc sd;
    sd.flags = pf::AudioBufferCtrlFrequency;
    // 6400 frames of 16 bytes, a little over 133 ms at 48000 Hz.
    sd.bytes = 6400 * 16;
    sd.format = &f;
    pf::AudioBuffer* ring = nullptr;
    ASSERT_EQ(device->createBuffer(sd, &ring), pf::kAudioOk);
    ASSERT_EQ(ring->play(0, 0, pf::AudioPlayLooping), pf::kAudioOk);
    // The dummy driver takes frames in real time: the play position moves.
    EXPECT_TRUE(klvtest::eventually([&] {
        // A looping ring can be back at position 0 at the moment of the check; polling simply
        // tries again.
        std::uint32_t play = 0;
        ring->getCurrentPosition(&play, nullptr);
        return play != 0 && device->framesPlayed() > 0;
    }));
    // The ring is released while it still plays, with no stop before it.
    ring->release();
    primary->release();
    device->release();
}

TEST(pfAudio, BufferOutlivingItsDeviceIsInert)
{
    pf::AudioDevice* device = pf::AudioDevice::create(pf::AudioBackendRecording);
    pf::AudioFormat f = pcm(2, 48000);
    pf::AudioBufferDesc sd;
    sd.bytes = 64;
    sd.format = &f;
    pf::AudioBuffer* ring = nullptr;
    ASSERT_EQ(device->createBuffer(sd, &ring), pf::kAudioOk);
    device->release();
    EXPECT_EQ(ring->play(0, 0, pf::AudioPlayLooping), pf::kAudioFailed);
    // Starts at 1 so that the 0 below shows that getStatus wrote its answer, even without a
    // device.
    std::uint32_t status = 1;
    ring->getStatus(&status);
    EXPECT_EQ(status, 0u);
    // The device's release did not end the buffer; it still needs its own.
    ring->release();
}

}  // namespace
