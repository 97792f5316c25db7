/*
 * Exercises the kit audio renderer from a bank image in memory to the mixed float samples, without
 * a sound device. Each test starts from a fixture that builds heap, renderer, cue sheet and sound
 * object in that order, since the later ones are made from or tied to the earlier ones. Players
 * are started on a cue, render mixes them into the fixture's channel buffers, and executeAll is
 * the separate step that moves their statuses on. Failures are read from the error code, 0 for
 * success and -1 for refusal, which the tests preset to another value where the difference
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <vector>

#include "platform/pfKitAudio.h"

namespace {

// Samples are interleaved when there is more than one channel, so {8192, -8192, 8192, -8192} with
// 2 channels is two frames. The defaults give a mono one-shot at the renderer's own 48000 Hz,
// which plays one cue frame per output frame.
pf::KitBankCue cue(const char* name, std::vector<std::int16_t> samples, std::uint16_t channels = 1,
                   bool loop = false, std::uint32_t rate = 48000)
{
    pf::KitBankCue c;
    c.name = name;
    c.samples = std::move(samples);
    c.channels = channels;
    c.loop = loop;
    c.rate = rate;
    return c;
}

// A renderer with one sound object and a loaded cue sheet.
struct Kit : ::testing::Test {
    // Backs the kit heap, so it has to outlive everything created from that heap. As a member it
    // is freed only after TearDown has run.
    std::vector<std::uint8_t> work = std::vector<std::uint8_t>(4096);
    pf::KitHeap* heap = nullptr;
    pf::KitRenderer* renderer = nullptr;
    pf::KitCueSheet* sheet = nullptr;
    pf::KitSoundObject* object = nullptr;
    // One buffer of 64 frames per output channel, so a test may render at most 64 frames in one
    // call. Each render call starts writing at index 0 again.
    std::vector<std::vector<float>> channels = std::vector<std::vector<float>>(8, std::vector<float>(64));
    float* buffers[8] = {};

    void SetUp() override
    {
        // Preset to 1 so that the checks for 0 prove that the call wrote its result.
        std::int32_t e = 1;
        heap = pf::KitHeap::create(work.data(), work.size(), &e);
        ASSERT_EQ(e, 0);
        renderer = pf::KitRenderer::create(heap, 48000.0f, 8, 4, &e);
        ASSERT_EQ(e, 0);
        sheet = pf::KitCueSheet::create(heap, &e);
        auto image = kitImage();
        sheet->load("bank", image.data(), static_cast<std::uint32_t>(image.size()), &e);
        ASSERT_EQ(e, 0);
        // The 2 is the number of voices that may sound at once, which LimitsOfPlayersAndVoices
        // relies on.
        object = pf::KitSoundObject::create(heap, renderer, "TEST", 2, &e);
        ASSERT_EQ(e, 0);
        object->attachCueSheet(sheet, &e);
        for (int i = 0; i < 8; ++i)
            buffers[i] = channels[i].data();
    }
    void TearDown() override
    {
        // A test that destroys the object or the sheet itself sets the member to null, and these
        // checks then keep it from being destroyed twice. The rest goes in reverse order of
        // creation, the heap last.
        if (object)
            pf::KitSoundObject::destroy(object, nullptr);
        if (sheet)
            pf::KitCueSheet::destroy(sheet, nullptr);
        pf::KitRenderer::destroy(renderer, nullptr);
        pf::KitHeap::destroy(heap, nullptr);
    }

    // The order fixes the cue numbers: half 0, short 1, pair 2, ramp 3. Full scale is 32768, so
    // 16384 renders as 0.5 and 8192 as 0.25 before any gain.
    static std::vector<std::uint8_t> kitImage()
    {
        return pf::kitBankImage({
            cue("half", std::vector<std::int16_t>(64, 16384), 1, true),
            cue("short", {16384, 16384, 16384, 16384}),
            cue("pair", {8192, -8192, 8192, -8192}, 2, true),
            cue("ramp", {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}, 1, false, 24000),
        });
    }

    // The player comes back in the prep status, because no executeAll has run, yet render already
    // mixes it. The caller destroys it.
    pf::KitPlayer* started(const char* name)
    {
        std::int32_t e = 1;
        pf::KitPlayer* p = pf::KitPlayer::create(object, &e);
        EXPECT_EQ(e, 0);
        p->setCueByName(sheet, name, &e);
        EXPECT_EQ(e, 0);
        p->start(&e);
        EXPECT_EQ(e, 0);
        return p;
    }

    void render(std::uint32_t frames)
    {
        // A failed assertion here leaves only this helper; the calling test goes on.
        std::int32_t e = 1;
        renderer->render(buffers, frames, 8, &e);
        ASSERT_EQ(e, 0);
    }
};

TEST_F(Kit, BankImageLoadsAndNamesCues)
{
    EXPECT_EQ(sheet->cueCount(), 4);
    std::int32_t e = 1;
    EXPECT_EQ(sheet->cueNumber("pair", &e), 2);
    EXPECT_EQ(e, 0);
    EXPECT_STREQ(sheet->cueName(3, &e), "ramp");
    EXPECT_EQ(sheet->cueNumber("missing", &e), -1);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(sheet->cueName(4, &e), nullptr);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(sheet->cueNumber(nullptr, &e), -1);
}

TEST_F(Kit, DamagedBankImagesAreRefusedAndKeepTheCues)
{
    const std::vector<std::uint8_t> good = kitImage();
    // Numbers in the image are little-endian, lowest byte first.
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // The cue table starts at byte 8, after the magic and the count. Within the first entry the
    // name offset is at +0, the name length at +4, the frame count at +12, the rate at +16 and the
    // channel count at +20, so each change damages the cue "half".
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"truncated header", [](auto& b) { b.resize(6); }},
        {"count past the image", [&](auto& b) { put32(b, 4, 1000); }},
        {"name outside", [&](auto& b) { put32(b, 8, 0xFFFFFFF0u); }},
        {"name too long", [&](auto& b) { put32(b, 12, 192); }},
        {"zero frames", [&](auto& b) { put32(b, 8 + 12, 0); }},
        {"samples outside", [&](auto& b) { put32(b, 8 + 12, 0x40000000u); }},
        {"nine channels", [](auto& b) { b[8 + 20] = 9; }},
        {"rate", [&](auto& b) { put32(b, 8 + 16, 100); }},
        {"truncated samples", [](auto& b) { b.resize(b.size() - 1); }},
    };
    for (const Case& c : cases) {
        // Every case damages a new copy, so a refusal comes from that one change alone.
        std::vector<std::uint8_t> bad = good;
        c.damage(bad);
        std::int32_t e = 0;
        sheet->load(nullptr, bad.data(), static_cast<std::uint32_t>(bad.size()), &e);
        EXPECT_EQ(e, -1) << c.what;
        EXPECT_EQ(sheet->cueCount(), 4) << c.what;
    }
    std::int32_t e = 0;
    sheet->load(nullptr, nullptr, 100, &e);
    EXPECT_EQ(e, -1);
    // A zero byte inside a name.
    std::vector<std::uint8_t> bad = good;
    // Two bytes of the name offset are enough, as the whole image is only a few hundred bytes
    // long. The name found there is "half", and zeroing its second letter leaves the stored length
    // at 4.
    std::uint32_t nameAt = bad[8] | (bad[9] << 8);
    bad[nameAt + 1] = 0;
    sheet->load(nullptr, bad.data(), static_cast<std::uint32_t>(bad.size()), &e);
    EXPECT_EQ(e, -1);
    // The writer refuses what the reader would refuse.
    EXPECT_TRUE(pf::kitBankImage({cue("", {1})}).empty());
    // Three samples do not divide into whole frames of two channels.
    EXPECT_TRUE(pf::kitBankImage({cue("odd", {1, 2, 3}, 2)}).empty());
}

TEST_F(Kit, CuesNamingTheSameSamplesShareThem)
{
    // Made by hand: 4096 cues that all name one 64 KB run of samples, which
    // copied once per cue would take 256 MB. "even" starts the run at an
    // even offset, "odd" one byte later, where the same bytes read as other
    // values.
    constexpr std::uint32_t kCount = 4096, kNames = 8 + kCount * 24, kSamples = kNames + 12,
                            kRun = 65536;
    // The 11 name bytes get 12 bytes of room, which keeps kSamples even. The odd cue's start at
    // kSamples + 1 is then really misaligned for 16-bit samples.
    std::vector<std::uint8_t> bank(kSamples + kRun, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bank[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    std::memcpy(bank.data(), "KSB1", 4);
    put32(4, kCount);
    std::memcpy(bank.data() + kNames, "evenoddmany", 11);
    for (std::uint32_t at = kSamples; at < kSamples + kRun; at += 2)
        bank[at + 1] = 0x40;  // 0x4000 from an even offset, 0x0040 from an odd one
    for (std::uint32_t i = 0; i < kCount; ++i) {
        const std::size_t e = 8 + std::size_t{i} * 24;
        const bool odd = i == 1;
        // The three names lie end to end: "even" at 0, "odd" at 4 and "many" at 7. All cues from
        // number 2 on are called "many".
        put32(e, kNames + (i == 0 ? 0 : odd ? 4 : 7));
        put32(e + 4, i == 0 ? 4 : odd ? 3 : 4);
        put32(e + 8, kSamples + (odd ? 1 : 0));
        // 32768 mono frames of two bytes span the whole run. The odd cue takes 4 frames, 8 bytes,
        // and so stays inside it despite its shifted start.
        put32(e + 12, odd ? 4 : kRun / 2);
        put32(e + 16, 48000);
        bank[e + 20] = 1;           // mono
        bank[e + 22] = odd ? 0 : 1;  // loop
    }
    // Large blocks may be mapped outside the ordinary heap, where uordblks does not count them, so
    // hblkhd is added.
    const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    std::int32_t e = 1;
    sheet->load("shared", bank.data(), static_cast<std::uint32_t>(bank.size()), &e);
    ASSERT_EQ(e, 0);
    const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
    // The limit of 8 MB leaves room for the records of 4096 cues but not for copies of the run.
    // The comparison avoids an unsigned wrap if memory use went down.
    EXPECT_LT(after > before ? after - before : 0, std::size_t{8} << 20);
    EXPECT_EQ(sheet->cueCount(), 4096);
    // With a repeated name the lookup gives the first cue that has it.
    EXPECT_EQ(sheet->cueNumber("many", &e), 2);

    const float h = 0.70710678f;
    pf::KitPlayer* even = started("even");
    render(2);
    EXPECT_NEAR(channels[pf::KitChannelFrontLeft][1], 0.5f * h, 1e-6);
    pf::KitPlayer::destroy(even, nullptr);
    pf::KitPlayer* odd = started("odd");
    render(2);
    EXPECT_NEAR(channels[pf::KitChannelFrontLeft][1], 64.0f / 32768.0f * h, 1e-7);
    pf::KitPlayer::destroy(odd, nullptr);
}

TEST_F(Kit, StatusesFollowStartStepEndAndStop)
{
    pf::KitPlayer* p = started("short");
    EXPECT_EQ(p->status(), pf::KitStatusPrep);
    EXPECT_EQ(object->voicesUsed(), 1);
    pf::KitSoundObject::executeAll(nullptr);
    EXPECT_EQ(p->status(), pf::KitStatusPlaying);
    // Rendering uses up the samples, but the status still reads playing afterwards. The next
    // executeAll reports the end and gives the voice back.
    render(8);  // the 4-frame cue ends
    EXPECT_EQ(p->status(), pf::KitStatusPlaying);
    pf::KitSoundObject::executeAll(nullptr);
    EXPECT_EQ(p->status(), pf::KitStatusPlayEnd);
    EXPECT_EQ(object->voicesUsed(), 0);

    pf::KitPlayer* loop = started("half");
    std::int32_t e = 1;
    // An immediate stop shows in the status at once, with no executeAll between.
    loop->stop(pf::KitStopImmediate, &e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(loop->status(), pf::KitStatusStop);
    loop->stop(7, &e);
    EXPECT_EQ(e, -1);

    // Starting needs a cue.
    pf::KitPlayer* bare = pf::KitPlayer::create(object, &e);
    bare->start(&e);
    EXPECT_EQ(e, -1);
    pf::KitPlayer::destroy(bare, &e);
    pf::KitPlayer::destroy(p, &e);
    pf::KitPlayer::destroy(loop, &e);
    EXPECT_EQ(e, 0);
}

TEST_F(Kit, LimitsOfPlayersAndVoices)
{
    // The sound object lets 2 sound at once; the renderer allows 8 players.
    std::vector<pf::KitPlayer*> players;
    players.push_back(started("half"));
    players.push_back(started("half"));
    std::int32_t e = 0;
    // Creating a third player works, because the voice limit counts at start. The refused player
    // still takes one of the 8 places, so five more fill the renderer and the ninth create returns
    // null.
    pf::KitPlayer* third = pf::KitPlayer::create(object, &e);
    third->setCueByName(sheet, "half", &e);
    third->start(&e);
    EXPECT_EQ(e, -1);
    players.push_back(third);
    for (int i = 0; i < 5; ++i)
        players.push_back(pf::KitPlayer::create(object, &e));
    EXPECT_EQ(pf::KitPlayer::create(object, &e), nullptr);
    EXPECT_EQ(e, -1);
    for (pf::KitPlayer* p : players)
        pf::KitPlayer::destroy(p, nullptr);
}

TEST_F(Kit, MixerRoutesDirectPannedAndLowFrequency)
{
    const float h = 0.70710678f;
    // A plain mono cue of 0.5 goes to the front pair at -3 dB.
    pf::KitPlayer* p = started("half");
    render(4);
    EXPECT_NEAR(channels[pf::KitChannelFrontLeft][0], 0.5f * h, 1e-5);
    EXPECT_NEAR(channels[pf::KitChannelFrontRight][3], 0.5f * h, 1e-5);
    EXPECT_EQ(channels[pf::KitChannelCentre][0], 0.0f);

    // Fully panned to 30 degrees: the front right speaker alone; a low
    // frequency send and a volume of one half.
    std::int32_t e = 0;
    p->setPanMix(1.0f, 0.0f, &e);
    p->setPanAngle(30.0f, 0.0f, &e);
    p->setPanLevels(1.0f, 0.5f, &e);
    p->setVolume(0.5f, &e);
    // The old mix must still be heard here: 0.5 * 0.7071, about 0.354, on the front left. After
    // update the front right gets 0.5 * 0.5 = 0.25 and the low frequency channel half of that,
    // 0.125.
    render(1);  // pending settings are not used before update
    EXPECT_NEAR(channels[pf::KitChannelFrontLeft][0], 0.5f * h, 1e-5);
    p->update(&e);
    EXPECT_NEAR(p->liveVolume(), 0.5f, 0);
    render(2);
    EXPECT_NEAR(channels[pf::KitChannelFrontRight][0], 0.25f, 1e-5);
    EXPECT_NEAR(channels[pf::KitChannelFrontLeft][0], 0.0f, 1e-5);
    EXPECT_NEAR(channels[pf::KitChannelCentre][0], 0.0f, 1e-5);
    EXPECT_NEAR(channels[pf::KitChannelLowFrequency][0], 0.125f, 1e-5);
    // Half way between centre (0) and front right (30): equal power.
    p->setPanAngle(15.0f, 0.0f, &e);
    p->setPanLevels(1.0f, 0.0f, &e);
    // Equal power gives both neighbours 0.7071 at the half-way angle, so muting the centre leaves
    // the front right at 0.25 * 0.7071, about 0.177. Its share is not moved to the other speakers.
    float gains[8] = {1, 1, 1, 1, 0, 1, 1, 1};  // centre muted
    p->setChannelLevels(1, gains, &e);
    p->update(&e);
    render(1);
    EXPECT_NEAR(channels[pf::KitChannelFrontRight][0], 0.25f * h, 1e-5);
    EXPECT_EQ(channels[pf::KitChannelCentre][0], 0.0f);

    // Stereo cue: its own channels to the front pair.
    pf::KitPlayer::destroy(p, &e);
    pf::KitPlayer* s = started("pair");
    render(2);
    EXPECT_NEAR(channels[pf::KitChannelFrontLeft][0], 0.25f, 1e-5);
    EXPECT_NEAR(channels[pf::KitChannelFrontRight][0], -0.25f, 1e-5);
    // Paused: silent and not advanced; output mode 1 renders silence.
    s->pause(true, &e);
    render(1);
    EXPECT_EQ(channels[pf::KitChannelFrontLeft][0], 0.0f);
    s->pause(false, &e);
    renderer->setOutputMode(1, &e);
    render(1);
    EXPECT_EQ(channels[pf::KitChannelFrontLeft][0], 0.0f);
    renderer->setOutputMode(2, &e);
    EXPECT_EQ(e, -1);
    pf::KitPlayer::destroy(s, nullptr);
}

TEST_F(Kit, RateAndPitchSetThePace)
{
    // A 24 kHz cue at 48 kHz plays each frame twice as long, interpolated.
    pf::KitPlayer* p = started("ramp");
    const float h = 0.70710678f;
    render(4);
    const float unit = 1000.0f / 32768.0f * h;
    // The cue advances half a frame per output frame. Output 1 lies between samples 0 and 1000 and
    // gives 500; output 3 gives 1500.
    EXPECT_NEAR(channels[0][1], 0.5f * unit, 1e-6);
    EXPECT_NEAR(channels[0][3], 1.5f * unit, 1e-6);
    // One octave up: 8 frames at the cue's own pace; the one-shot ends.
    std::int32_t e = 0;
    // 1200 cents double the pace to one cue frame per output frame. The first 4 outputs reached
    // cue frame 2, so 8 more pass the end at 8; at the old pace they would only reach 6, and the
    // cue would still play.
    p->setPitch(1200.0f, &e);
    p->update(&e);
    render(8);
    pf::KitSoundObject::executeAll(nullptr);
    EXPECT_EQ(p->status(), pf::KitStatusPlayEnd);
    pf::KitPlayer::destroy(p, nullptr);
}

TEST_F(Kit, ParametersAreKeptByName)
{
    pf::KitPlayer* p = started("half");
    std::int32_t e = 1;
    p->setParameter("Reaction", 0.25f, &e);
    EXPECT_EQ(e, 0);
    // Setting a name again replaces its value, and a name never set reads as 0.
    p->setParameter("Reaction", 0.5f, &e);
    EXPECT_FLOAT_EQ(p->parameter("Reaction"), 0.5f);
    EXPECT_FLOAT_EQ(p->parameter("Other"), 0.0f);
    p->setParameter("", 1.0f, &e);
    EXPECT_EQ(e, -1);
    pf::KitPlayer::destroy(p, nullptr);
}

TEST_F(Kit, DestroyedSoundObjectAndSheetLeavePlayersSafe)
{
    pf::KitPlayer* p = started("half");
    std::int32_t e = 1;
    // The sheet goes: the playing cue keeps its samples.
    pf::KitCueSheet::destroy(sheet, &e);
    // Cleared so that TearDown does not destroy the sheet a second time.
    sheet = nullptr;
    EXPECT_EQ(e, 0);
    render(2);
    EXPECT_GT(channels[0][0], 0.0f);
    // The object goes: its players stop and stay destroyable.
    pf::KitSoundObject::destroy(object, &e);
    object = nullptr;
    EXPECT_EQ(p->status(), pf::KitStatusStop);
    // The cue is still set on the player, but without its sound object it cannot start again.
    p->start(&e);
    EXPECT_EQ(e, -1);
    render(2);
    EXPECT_EQ(channels[0][0], 0.0f);
    pf::KitPlayer::destroy(p, &e);
    EXPECT_EQ(e, 0);
}

TEST_F(Kit, FailuresReachTheErrorCallback)
{
    // Static because the callback is a plain function pointer, whose lambda can capture nothing.
    // It is cleared for the case that the test runs more than once in a process.
    static std::vector<std::string> seen;
    seen.clear();
    pf::kitSetErrorCallback(
        [](void* user, const char* message, std::int32_t code) { seen.push_back(pf::kitFormatError(user, message, code)); },
        nullptr);
    std::int32_t e = 0;
    sheet->cueNumber("nothing", &e);
    // The callback is shared by the whole program, so it is removed before the assertions; one
    // that failed would otherwise leave it set for later tests.
    pf::kitSetErrorCallback(nullptr, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("unknown cue name"), std::string::npos);
    EXPECT_NE(seen[0].find("-1"), std::string::npos);
}

}  // namespace
