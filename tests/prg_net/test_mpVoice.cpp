// Voice chat: LPC-10 units, silence and hang-over, playback streams and
// their rate, the sending pace, and voice between sessions.
#include <cmath>

extern "C" {
#include <spandsp.h>
}

#include "test_mpNetFixture.h"

using namespace mptest;

namespace {

// A microphone that never delivers anything: tests feed the capture ring.
class QuietMicrophone : public pf::AudioCaptureStream {
public:
    // Has the signature the capture factory needs; the two arguments make no difference to a
    // microphone without data.
    static std::unique_ptr<pf::AudioCaptureStream> make(std::uint32_t, std::uint16_t)
    {
        return std::make_unique<QuietMicrophone>();
    }
    bool start() override { return true; }
    void stop() override {}
    std::size_t available() override { return 0; }
    std::size_t read(void*, std::size_t) override { return 0; }
};

// A 300 Hz sine at 11025 samples a second, about 37 samples to a period. The phase counts in
// samples, so a phase of 720 continues a tone of 720 samples without a jump. The amplitude must
// stay within 32767 for the cast to hold it.
std::vector<std::int16_t> tone(int samples, int amplitude, int phase = 0)
{
    std::vector<std::int16_t> v(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        v[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(amplitude * std::sin(2 * 3.14159265 * 300 * (i + phase) / 11025.0));
    return v;
}

// A fixed pattern between -100 and 99 that starts -100, -63, -26. It is quiet but not zero, so the
// silence tests depend on a level being judged and not on finding zeros.
std::vector<std::int16_t> hush(int samples)
{
    std::vector<std::int16_t> v(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i * 37) % 200 - 100);
    return v;
}

// The mean of the squares, which doesn't grow with the length: a sine of amplitude 12000 gives
// about 7.2e7 and hush about 3300. An empty vector gives 0 instead of a division by zero.
double energy(const std::vector<std::int16_t>& v)
{
    double e = 0;
    for (std::int16_t s : v)
        e += static_cast<double>(s) * s;
    return v.empty() ? 0 : e / static_cast<double>(v.size());
}

bool allZero(const std::uint8_t* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

// Must be declared ahead of the voice objects in a test: the factory has to be in place before a
// capture starts, and it is put back after they are destroyed. The driver variable and the
// playback backend stay as set here.
struct QuietCapture {
    QuietCapture()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The tests compare ring fills to the byte, which works as long as no playback drains the
        // rings in between.
        mpVoiceSetPlaybackBackend(pf::AudioBackendRecording);
        pf::audioCaptureInstallFactory(&QuietMicrophone::make);
    }
    ~QuietCapture() { pf::audioCaptureInstallFactory(&FakeMicrophone::make); }
};

}  // namespace

TEST(mpVoice, TheCodecGivesFiftyFourBitsAtTheFrontOfItsSevenBytes)
{
    lpc10_encode_state_t* enc = lpc10_encode_init(nullptr, 0);
    ASSERT_NE(enc, nullptr);
    const auto samples = tone(180 * 40, 9000);
    for (int f = 0; f < 40; ++f) {
        // Cleared for every frame, so a bit found set was set by this call.
        std::uint8_t code[8] = {};
        ASSERT_EQ(lpc10_encode(enc, code, samples.data() + 180 * f, 180), 7);
        // 54 bits fill six bytes and the upper six bits of the seventh, which leaves its low two
        // bits zero. Four frames can therefore be packed without gaps into 4 * 54 = 216 bits, or
        // 27 bytes.
        EXPECT_EQ(code[6] & 0x03, 0) << "frame " << f;
    }
    lpc10_encode_free(enc);
}

TEST(mpVoice, UnitsOfFourFramesRoundTrip)
{
    mpVoiceEncoder enc;
    mpVoiceDecoder dec;
    std::uint8_t out[64] = {};
    std::vector<float> half(360, 0.0f);
    // A unit needs four frames of 180 samples, 720 in all. The first 360 are held in the encoder
    // and give 0 bytes; the next 360 complete the unit.
    EXPECT_EQ(mpVoicePack(&enc, half.data(), 360, out), 0);
    EXPECT_EQ(mpVoicePack(&enc, half.data(), 360, out), 27);
    float decoded[720];
    const std::uint8_t zero[27] = {};
    // The result counts bytes of float samples: 720 * 4 = 2880. A unit of zeros is decoded to full
    // length like any other.
    EXPECT_EQ(mpVoiceUnpack(&dec, zero, decoded), 2880);

    // A tone comes back as sound, near-silence as near-silence.
    const auto loud = tone(720 * 20, 12000);
    std::vector<std::int16_t> heard;
    // The halves above made up a whole unit, so the encoder holds no rest and every chunk of 720
    // gives 27 bytes at once.
    for (int c = 0; c < 20; ++c) {
        float chunk[720];
        for (int i = 0; i < 720; ++i)
            chunk[i] = loud[static_cast<std::size_t>(c * 720 + i)] / 32768.0f;
        ASSERT_EQ(mpVoicePack(&enc, chunk, 720, out), 27);
        mpVoiceUnpack(&dec, out, decoded);
        // Scaled by 32767 and not 32768, because a sample of exactly 1.0 would otherwise not fit
        // into 16 bits.
        for (float f : decoded)
            heard.push_back(static_cast<std::int16_t>(f * 32767.0f));
    }
    // The codec models speech and doesn't keep the waveform, so the test asks for clear loudness,
    // far below the 7.2e7 that went in, and not for equal samples.
    EXPECT_GT(energy(heard), 1e5);
}

TEST(mpVoice, SilenceIsSkippedAfterTheHangOver)
{
    QuietCapture quiet;
    mpVoiceCaptureHolder holder;
    ASSERT_EQ(mpVoiceCaptureStart(&holder), 0);
    // A holder that is already capturing refuses a second start and keeps the first.
    EXPECT_EQ(mpVoiceCaptureStart(&holder), -1);
    std::uint8_t out[27 * 8];
    EXPECT_EQ(mpVoiceCaptureRead(&holder, out, sizeof out), 0);

    const auto loud = tone(720, 8000);
    mpVoiceCaptureFeed(&holder, loud.data(), loud.size());
    for (int i = 0; i < 6; ++i)
        mpVoiceCaptureFeed(&holder, hush(720).data(), 720);
    // Seven chunks of 720 samples give seven units. The skipped ones still take up their 27 bytes,
    // so the timing of the speech is kept.
    EXPECT_EQ(mpVoiceCaptureRead(&holder, out, 27 * 7), 27 * 7);
    // The loud chunk and the next four silent ones are coded, the fifth and
    // sixth silent ones leave zeros.
    for (int u = 0; u < 5; ++u)
        EXPECT_FALSE(allZero(out + 27 * u, 27)) << u;
    EXPECT_TRUE(allZero(out + 27 * 5, 54));
    // Only silence: a negative count of skipped bytes.
    for (int i = 0; i < 3; ++i)
        mpVoiceCaptureFeed(&holder, hush(720).data(), 720);
    // The six silent chunks before used up the hang-over, so none of these three is coded: 3 * 27
    // = 81, returned as a negative number.
    EXPECT_EQ(mpVoiceCaptureRead(&holder, out, sizeof out), -81);
    // A partial chunk waits for the rest.
    mpVoiceCaptureFeed(&holder, loud.data(), 700);
    // 700 samples are 20 short of a chunk. They stay in the ring, and the 20 fed next complete it.
    EXPECT_EQ(mpVoiceCaptureRead(&holder, out, sizeof out), 0);
    mpVoiceCaptureFeed(&holder, loud.data(), 20);
    EXPECT_EQ(mpVoiceCaptureRead(&holder, out, sizeof out), 27);
    mpVoiceCaptureStop(&holder);
    EXPECT_EQ(holder.capture, nullptr);
}

TEST(mpVoice, PlaybackStreamsTakeWholeUnitsAndSilence)
{
    QuietCapture quiet;
    mpVoiceStreamTable table;
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(mpVoicePlaybackCreate(&table, 0), i);
    // There are four streams, numbered 0 to 3, and a fifth is refused.
    EXPECT_EQ(mpVoicePlaybackCreate(&table, 0), -1);
    // A negative count asks for that many bytes of silence and is rounded up to whole units: -1
    // becomes 27 and -28 becomes 54. One unit adds 720 samples of two bytes, 1440 in all.
    EXPECT_EQ(mpVoicePlaybackWrite(&table, 0, nullptr, -1), 27);
    EXPECT_EQ(mpVoicePlaybackFill(&table, 0), 1440u);
    EXPECT_EQ(mpVoicePlaybackWrite(&table, 0, nullptr, -28), 54);
    EXPECT_EQ(mpVoicePlaybackFill(&table, 0), 1440u * 3);
    EXPECT_EQ(mpVoicePlaybackWrite(&table, 0, nullptr, 0), 0);
    std::uint8_t units[59] = {};
    // Coded data is rounded down instead: 59 bytes hold two units, and the 5 left over are not
    // taken. With the three silent units before, the ring is at five.
    EXPECT_EQ(mpVoicePlaybackWrite(&table, 0, units, 59), 54);
    EXPECT_EQ(mpVoicePlaybackFill(&table, 0), 1440u * 5);
    // A stream number outside the table takes nothing and returns 0.
    EXPECT_EQ(mpVoicePlaybackWrite(&table, 7, units, 27), 0);
    for (int i = 0; i < 4; ++i)
        mpVoicePlaybackDestroy(&table, i);
    // The device is shared by the streams and is gone once the last of them is destroyed.
    EXPECT_EQ(table.device, nullptr);
}

TEST(mpVoice, AFullRingSpeedsPlaybackUpToALimit)
{
    QuietCapture quiet;
    mpVoiceStreamTable table;
    ASSERT_EQ(mpVoicePlaybackCreate(&table, 0), 0);
    // Each silent unit adds 1440 bytes; past 17280 every write adds 100 Hz.
    for (int i = 0; i < 12; ++i)
        mpVoicePlaybackWrite(&table, 0, nullptr, -27);
    // Twelve units are 12 * 1440 = 17280 bytes, exactly the mark and not past it, so the rate is
    // unchanged.
    EXPECT_EQ(mpVoicePlaybackOffset(&table, 0), 0);
    mpVoicePlaybackWrite(&table, 0, nullptr, -27);
    // The thirteenth unit brings the ring to 18720 bytes, and the first 100 Hz are added.
    EXPECT_EQ(mpVoicePlaybackOffset(&table, 0), 100);
    mpVoicePlaybackWrite(&table, 0, nullptr, -27);
    EXPECT_EQ(mpVoicePlaybackOffset(&table, 0), 200);
    for (int i = 0; i < 40; ++i)
        mpVoicePlaybackWrite(&table, 0, nullptr, -27);
    // Without a limit the 42 writes past the mark would have added 4200 Hz. The ring stops at its
    // size too, although 54 units of silence were written.
    EXPECT_EQ(mpVoicePlaybackOffset(&table, 0), kMpPlaybackOffsetLimit);
    EXPECT_EQ(mpVoicePlaybackFill(&table, 0), kMpPcmRingBytes);
    mpVoicePlaybackDestroy(&table, 0);
}

TEST(mpVoice, SendingIsPacedAndTheQueueHoldsAtMostAHundredBytes)
{
    QuietCapture quiet;
    FakeClock clock;
    mpVoiceChat voice;
    mpVoiceStart(&voice);
    const auto loud = tone(720 * 5, 8000);
    mpVoiceCaptureFeed(&voice.capture, loud.data(), loud.size());
    // Five chunks are waiting, 135 bytes once coded. Three units fit into the 100 bytes of the
    // queue, as a fourth would make 108.
    EXPECT_EQ(mpVoiceSend(&voice), 81);
    EXPECT_TRUE(mpVoiceReady(&voice));
    clock.advance(100);
    EXPECT_EQ(mpVoiceSend(&voice), 0);
    clock.advance(20);
    // 19 bytes free: nothing is read, but the queue is ready to go.
    EXPECT_EQ(mpVoiceSend(&voice), 0);
    std::uint8_t out[100];
    EXPECT_EQ(mpVoiceTake(&voice, out), 81);
    // Taking the voice empties the queue, so there is nothing ready until the next send.
    EXPECT_FALSE(mpVoiceReady(&voice));
    clock.advance(120);
    // The two units that didn't fit the first time waited in the capture ring: 135 - 81 = 54.
    EXPECT_EQ(mpVoiceSend(&voice), 54);
    EXPECT_TRUE(mpVoiceStop(&voice));
    EXPECT_EQ(mpVoiceSend(&voice), 0);
}

TEST(mpVoice, VoiceOnlyFromKnownMembersOneToFour)
{
    QuietCapture quiet;
    Bare b;
    mpVoiceStart(b.s.voice);
    RawSocket stranger, fifth;
    mpPeerAdd(&b.s, 5, "Five", fifth.address());
    // Writes the count at offset 2 as a signed 16-bit number, so that a test can also send the
    // negative counts that stand for silence.
    auto voiceMessage = [](int count) {
        auto m = msg({0, 12}, 108);
        mpPut16(m.data() + 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(count)));
        return m;
    };
    mpVoiceStreamTable* table = &b.s.voice->table;
    // Index 2 is a member, but the address is not that member's, so nothing is played. The next
    // message has the right address but index 5, for which there is no stream.
    b.feed(datagram(2, 1, MP_FLAG_SESSION, 0, 0, voiceMessage(54)), stranger.address());
    b.feed(datagram(5, 1, MP_FLAG_SESSION, 0, 0, voiceMessage(54)), fifth.address());
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(mpVoicePlaybackFill(table, slot), 0u);
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, voiceMessage(54)));
    // Index 2 plays in stream 1, one less than the index. Its 54 bytes are two units.
    EXPECT_EQ(mpVoicePlaybackFill(table, 1), 2u * 1440);
    // Counts are bounded by the voice area: at most three units.
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, voiceMessage(200)));
    EXPECT_EQ(mpVoicePlaybackFill(table, 1), 5u * 1440);
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, voiceMessage(-30000)));
    // Silence is bounded as well: -30000 would round up to 1112 units, but four are added to the
    // five already there.
    EXPECT_EQ(mpVoicePlaybackFill(table, 1), 9u * 1440);
    // Not played while this machine's voice is off.
    mpOwnPeer(&b.s)->flags |= kMpPeerVoiceOff;
    b.fromPeer(datagram(2, 1, MP_FLAG_SESSION, 0, 0, voiceMessage(54)));
    EXPECT_EQ(mpVoicePlaybackFill(table, 1), 9u * 1440);
}

TEST(mpVoice, SpeechTravelsBetweenTwoSessions)
{
    LoopbackSettings settings;
    // The amplitude is shared by all fake microphones and outlives the test, so it is set back to
    // 0 at the end.
    FakeMicrophone::amplitude() = 9000;
    mpSession host, member;
    const std::uint16_t hostPort = openSession(&host);
    openSession(&member);
    ASSERT_TRUE(mpSessionHost(&host, "Host", "Talk", 4));
    // Voice is started by hand for the host alone. The member's has to be running without such a
    // call, or the wait below would not succeed.
    mpVoiceStart(host.voice);
    ASSERT_TRUE(mpSessionJoin(&member, at(hostPort), "Mia"));
    ASSERT_TRUE(waitFor([&] { return member.state.load() == kMpMember; }));
    // The member's speech plays in the host's stream for index 2, the
    // host's in the member's stream for index 1.
    ASSERT_TRUE(waitFor([&] {
        return mpVoicePlaybackFill(&host.voice->table, 1) >= 1440 * 6 &&
               mpVoicePlaybackFill(&member.voice->table, 0) >= 1440 * 6;
    }));
    // Six units are about 0.4 seconds of sound, so the loudness is measured over more than a first
    // scrap of speech.
    EXPECT_GT(energy(mpVoicePlaybackPeek(&host.voice->table, 1)), 1e5);
    EXPECT_GT(energy(mpVoicePlaybackPeek(&member.voice->table, 0)), 1e5);
    FakeMicrophone::amplitude() = 0;
    mpSessionClose(&member);
    mpSessionClose(&host);
}

TEST(mpPcmRing, AnOverflowingWriteKeepsTheNewestBytesAndSilenceOfAnyLengthFillsTheRing)
{
    mpPcmRing ring(8);
    const std::uint8_t first[5] = {1, 2, 3, 4, 5};
    // These five bytes put the ring in a partly filled state first, so the long write has to push
    // out old data as well as its own first four bytes, 10 to 13.
    ring.write(first, 5);
    // Twelve bytes into eight: the last eight of them stay, oldest first.
    const std::uint8_t more[12] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    ring.write(more, 12);
    std::uint8_t out[8] = {};
    ASSERT_EQ(ring.read(out, 8), 8u);
    const std::uint8_t newest[8] = {14, 15, 16, 17, 18, 19, 20, 21};
    EXPECT_EQ(std::memcmp(out, newest, 8), 0);

    // Silence longer than the ring (up to the largest count) leaves it full
    // of zeros.
    for (const std::size_t count : {std::size_t{9}, std::size_t{1} << 40, SIZE_MAX}) {
        // Leaves non-zero bytes in the ring that the silence must replace. The largest count also
        // tests the arithmetic: 5 + SIZE_MAX wraps round to 4, so a plain sum would look as if it
        // fitted.
        ring.write(first, 5);
        ring.writeSilence(count);
        EXPECT_EQ(ring.fill, 8u) << count;
        // Filled with 0xAA so that the zeros found afterwards must have come from the ring.
        std::memset(out, 0xAA, sizeof out);
        ASSERT_EQ(ring.read(out, 8), 8u);
        EXPECT_TRUE(allZero(out, 8)) << count;
    }
    // A ring without room takes nothing.
    mpPcmRing none(0);
    // With a size of 0 there is no valid position, and working one out modulo the size would
    // divide by zero. Both writes must return before that.
    none.writeSilence(100);
    none.write(first, 5);
    EXPECT_EQ(none.fill, 0u);
}
