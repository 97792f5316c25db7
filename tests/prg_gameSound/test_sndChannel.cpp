#include <gtest/gtest.h>

#include <vector>

#include "sndTestSupport.h"

namespace {

using sndtest::frame;
using sndtest::tone;

// Channels over a running kit: each frame renders a little audio, as the
// driver's output would.
struct Channels : sndtest::SoundFixture {
    sndtest::KitRig kit;
    std::vector<std::uint8_t> looped = pf::kitStreamImage(48000, 2, 1, true, tone(4000));
    std::vector<std::uint8_t> shortOne = pf::kitStreamImage(48000, 2, 1, false, tone(2000));

    void SetUp() override
    {
        SoundFixture::SetUp();
        ASSERT_TRUE(sndHardStart(kit.renderer));
    }
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            frame();
            kit.render(64);
        }
    }
    std::int32_t start(std::int32_t ch, std::int32_t fade, const std::vector<std::uint8_t>& image,
                       std::int32_t volume = 127, std::uint8_t applyGroup = 0, std::int32_t category = 10)
    {
        return sndChannelStart(0x01000005, fade, ch, category, volume, image.data(), image.size(), 1, applyGroup, 0,
                               nullptr, 3, 7);
    }
    static std::int32_t field(std::int32_t ch, std::int32_t n) { return sndChannelField(ch, n); }
};

TEST_F(Channels, FadeInRisesLinearlyOverItsFrames)
{
    ASSERT_EQ(start(4, 30, looped), 1);
    EXPECT_EQ(field(4, sndFieldState), 1);
    EXPECT_EQ(start(4, 30, looped), -1);  // busy
    step();  // first apply: silent, player started
    EXPECT_EQ(field(4, sndFieldOutputVolume), 0);
    EXPECT_EQ(sndHardStatus(4), kSndAdxPlaying);
    step();  // the player is seen playing
    EXPECT_EQ(field(4, sndFieldState), 2);
    for (int k = 1; k <= 30; ++k) {
        step();
        EXPECT_EQ(field(4, sndFieldOutputVolume), 127 * k / 30) << k;
    }
    EXPECT_EQ(field(4, sndFieldState), 3);
    EXPECT_EQ(field(4, sndFieldRefresh), 0);
    EXPECT_EQ(sndHardStatus(4), kSndAdxPlaying);
}

TEST_F(Channels, FadeOutDuringAFadeInScalesByBothRatios)
{
    ASSERT_EQ(start(5, 30, looped), 1);
    step(2 + 10);
    ASSERT_EQ(field(5, sndFieldFadeCounter), 10);
    ASSERT_EQ(sndChannelStop(5, 20), 1);
    EXPECT_EQ(field(5, sndFieldState), 4);
    EXPECT_EQ(sndChannelStop(5, 20), -3);  // already fading out
    for (int k = 1; k < 20; ++k) {
        step();
        EXPECT_EQ(field(5, sndFieldOutputVolume), 127 * 10 / 30 * (20 - k) / 20) << k;
    }
    step();  // the end of the fade: player stopped, silent
    EXPECT_EQ(field(5, sndFieldState), 6);
    EXPECT_EQ(field(5, sndFieldOutputVolume), 0);
    EXPECT_EQ(sndHardStatus(5), kSndAdxStop);
    step();
    EXPECT_EQ(field(5, sndFieldState), 7);
    EXPECT_EQ(field(5, sndFieldLevel), 100);
}

TEST_F(Channels, AStoppedChannelCoolsDownBeforeItStartsAgain)
{
    // The memory source is read when the player starts, so it must live on.
    const auto mono = pf::kitStreamImage(48000, 1, 1, true, tone(4000));
    ASSERT_EQ(start(0, 0, mono), 1);
    step(3);
    ASSERT_EQ(field(0, sndFieldState), 3);
    EXPECT_EQ(field(0, sndFieldOutputVolume), 127);
    ASSERT_EQ(sndChannelStop(0, 0), 1);
    EXPECT_EQ(field(0, sndFieldState), 7);
    EXPECT_EQ(sndHardStatus(0), kSndAdxStop);
    int refused = 0;
    while (start(0, 0, mono) == -1) {
        ++refused;
        step();
        ASSERT_LT(refused, 100);
    }
    EXPECT_EQ(refused, 11);
    EXPECT_EQ(sndChannelStop(1, 0), -3);  // idle
    EXPECT_EQ(sndChannelStop(1, 5), -3);
    EXPECT_EQ(sndChannelStop(9, 0), -2);
}

TEST_F(Channels, ANaturalEndStopsThePlayerAndFreesTheChannel)
{
    ASSERT_EQ(start(6 - 2, 0, shortOne), 1);  // channel 4, 2,000 frames
    step(2);
    EXPECT_EQ(field(4, sndFieldState), 3);
    int frames = 0;
    while (field(4, sndFieldState) != 0 && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(field(4, sndFieldState), 0);
    EXPECT_EQ(sndHardStatus(4), kSndAdxStop);
}

TEST_F(Channels, GroupLevelsMasterAndSlides)
{
    ASSERT_EQ(start(4, 0, looped, 100, 1, 12), 1);  // group 1 (effects)
    ASSERT_EQ(start(5, 0, looped, 100, 1, 10), 1);  // group 0 (music)
    step(3);
    EXPECT_EQ(field(4, sndFieldOutputVolume), 100);  // level 15, factor 100: unchanged
    sndSetLevel(1, 0);
    step();
    EXPECT_EQ(field(4, sndFieldOutputVolume), 0);
    EXPECT_EQ(field(5, sndFieldOutputVolume), 100);
    sndSetLevel(1, 9);
    step();
    EXPECT_EQ(field(4, sndFieldOutputVolume), 100 * 9 / 15);
    {
        zqLockGuard hold(sndLock());
        sndShared().master = 50;
    }
    sndChannelRefreshGroup(0);
    step();
    EXPECT_EQ(field(5, sndFieldOutputVolume), 50);
    // A slide of no frames on a playing channel takes effect on the next apply.
    EXPECT_EQ(sndChannelSlide(5, 0, 40), 1);
    EXPECT_EQ(field(5, sndFieldLevel), 40);
    EXPECT_EQ(field(5, sndFieldOutputVolume), 50);
    sndChannelApply();
    EXPECT_EQ(field(5, sndFieldOutputVolume), 100 * 40 / 100 * 50 / 100);
    // A slide over frames: 40 → 100 in 6 frames.
    EXPECT_EQ(sndChannelSlide(5, 6, 100), 1);
    EXPECT_EQ(field(5, sndFieldSlideStep), 60 * 1024 / 6);
    std::vector<int> levels;
    for (int i = 0; i < 6; ++i) {
        step();
        levels.push_back(field(5, sndFieldLevel));
    }
    EXPECT_EQ(levels, (std::vector<int>{50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(field(5, sndFieldSlideActive), 0);
    // While fading out a slide leaves the level alone.
    ASSERT_EQ(sndChannelStop(5, 30), 1);
    EXPECT_EQ(sndChannelSlide(5, 0, 10), -1);
    EXPECT_EQ(field(5, sndFieldLevel), 100);
}

TEST_F(Channels, PausedSystemHoldsPlayerChannels)
{
    ASSERT_EQ(start(4, 30, looped), 1);
    step(5);
    const std::int32_t counter = field(4, sndFieldFadeCounter);
    sndRequest(0x82000000);
    step(5);
    EXPECT_EQ(field(4, sndFieldFadeCounter), counter);
    EXPECT_EQ(sndHardStatus(4), kSndAdxPlaying);
    sndRequest(0x82000001);
    step();
    EXPECT_EQ(field(4, sndFieldFadeCounter), counter + 1);
    // Stop all: every channel stops at once.
    sndRequest(0x82000002);
    EXPECT_EQ(field(4, sndFieldState), 7);
    EXPECT_EQ(sndHardStatus(4), kSndAdxStop);
}

TEST_F(Channels, PlayersStartFromMemoryNameOrArchiveKey)
{
    // Music channel 7 with kind byte 2: music slot 1, both switches on.
    std::vector<std::int16_t> s;
    for (int f = 0; f < 1000; ++f)
        s.insert(s.end(), {1, 1, 2, 2, 3, 3});
    const auto music = pf::kitStreamImage(48000, 2, 3, true, s);
    ASSERT_EQ(sndChannelStart(0x01000001, 0, 7, 13, 127, music.data(), music.size(), 1, 1, 2, nullptr, 1, 9), 1);
    EXPECT_EQ(sndChannelHandle(7, 2), 513);
    EXPECT_EQ(field(7, sndFieldGroup), 1);
    step(2);
    EXPECT_EQ(sndHardStatus(513), kSndAixPlaying);
    EXPECT_EQ(field(7, sndFieldState), 3);
    // A name that the kit cannot open, and an archive key of a partition
    // that is not loaded: both players stay stopped, and the channels end
    // (cooling down to idle) rather than wait for ever.
    ASSERT_EQ(sndChannelStart(0, 0, 1, 10, 127, nullptr, 0, 1, 1, 0, "no/such.kss", 1, 8), 1);
    ASSERT_EQ(sndChannelStart(0x01000002, 0, 2, 10, 127, nullptr, 0, 1, 1, 0, nullptr, 1, 8), 1);
    step(3);
    EXPECT_GE(field(1, sndFieldState), 6);
    EXPECT_GE(field(2, sndFieldState), 6);
    step(12);
    EXPECT_EQ(field(1, sndFieldState), 0);
    EXPECT_EQ(field(2, sndFieldState), 0);
    EXPECT_EQ(field(7, sndFieldState), 3);
}

TEST_F(Channels, FieldsReadAndWrite)
{
    EXPECT_EQ(field(3, sndFieldLevel), 100);
    sndChannelSetField(3, sndFieldCountdown, 4);
    EXPECT_EQ(field(3, sndFieldCountdown), 4);
    EXPECT_EQ(field(3, 25), -1);
    EXPECT_EQ(field(3, -1), -1);
    EXPECT_EQ(field(8, sndFieldState), -1);
    sndChannelSetField(8, sndFieldState, 3);  // ignored
    EXPECT_FALSE(sndChannelBusy(8));
    struct Category {
        std::int32_t category, group;
    };
    for (const Category& c : {Category{10, 0}, {11, 0}, {12, 1}, {13, 1}, {14, 2}, {15, 2}, {3, 0}})
        EXPECT_EQ(sndGroupOfCategory(c.category), c.group);
    EXPECT_EQ(kSndAttenuation[0], -960);
    EXPECT_EQ(kSndAttenuation[1], -361);
    EXPECT_EQ(kSndAttenuation[2], -326);
    EXPECT_EQ(kSndAttenuation[4], -281);
    EXPECT_EQ(kSndAttenuation[8], -230);
    EXPECT_EQ(kSndAttenuation[16], -175);
    EXPECT_EQ(kSndAttenuation[32], -117);
    EXPECT_EQ(kSndAttenuation[64], -58);
    EXPECT_EQ(kSndAttenuation[96], -24);
    EXPECT_EQ(kSndAttenuation[120], -4);
    EXPECT_EQ(kSndAttenuation[127], 0);
    for (int v = 1; v < 128; ++v)
        EXPECT_LE(kSndAttenuation[v - 1], kSndAttenuation[v]);
}

// With the kit down a start waits in state 1 until it is stopped, and the
// stop runs its cool-down: nothing is left waiting for ever.
TEST_F(Channels, WhileTheKitIsDownStartsWaitAndStopsStillFinish)
{
    sndHardShutdown();
    ASSERT_EQ(start(4, 10, looped), 1);
    step(20);
    EXPECT_EQ(field(4, sndFieldState), 1);
    EXPECT_EQ(field(4, sndFieldStartPending), 0);
    ASSERT_EQ(sndChannelStop(4, 10), 1);
    step(30);
    EXPECT_EQ(field(4, sndFieldState), 0);
    EXPECT_EQ(start(4, 0, looped), 1);
}

}  // namespace
