// The stadium screen's content record and the board scroll: phases from
// the step value, the content tables, how often the screen chooses, the
// live picture through layer 32, and the board offset over its cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stScreen.h"
#include "prg/draw/st/stUpdateControl.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "zq/gpuTex.h"

namespace {

// Whether step() drew a number (the record's own generator moved).
bool drew(stUpdateWorkTv& tv)
{
    const sysRandomState before = tv.random;
    tv.step();
    // Comparing the generator state, not the content, also counts a choice that happens to give
    // the same content again.
    return std::memcmp(&before, &tv.random, sizeof before) != 0;
}

TEST(StadiumScreen, PhaseFromTheStepValue)
{
    // The ranges are 26 to 31, 60 to 62 and 89 to 92, with phase 0 elsewhere. Only the low byte
    // counts: 0x13D ends in 0x3D = 61, so phase 2, and 0xFF1A in 0x1A = 26, so phase 1.
    const std::uint32_t cases[][2] = {
        {0, 0},  {25, 0}, {26, 1}, {31, 1}, {32, 0}, {59, 0},     {60, 2},     {61, 2},
        {62, 2}, {63, 0}, {88, 0}, {89, 3}, {92, 3}, {93, 0}, {0x13Du, 2}, {0xFF1Au, 1},
    };
    for (const auto& c : cases) {
        stUpdateWorkTv tv;
        tv.counter = 7;
        tv.setPhaseFromStep(c[0]);
        EXPECT_EQ(tv.phase, std::int32_t(c[1])) << c[0];
        // A change of phase makes the next step choose again.
        EXPECT_EQ(tv.counter, c[1] != 0 ? 0u : 7u) << c[0];
    }
}

TEST(StadiumScreen, ChoicesComeFromThePhasesTable)
{
    struct Case {
        std::uint32_t step;
        std::uint8_t allowLast;
        std::set<std::int32_t> expected;
    };
    // Without a light pair (no stadium) content 1 becomes 2.
    const Case cases[] = {
        {0, 0, {0, 2, 3, 5}},
        {0, 1, {0, 2, 3, 5, 4}},
        {26, 0, {6}},
        {26, 1, {6, 4}},
        {61, 0, {0, 2, 3}},
        {90, 1, {7, 8, 4}},
        {90, 0, {7, 8}},
    };
    for (const Case& c : cases) {
        stUpdateWorkTv tv;
        tv.setPhaseFromStep(c.step);
        tv.allowLast = c.allowLast;
        std::set<std::int32_t> seen;
        for (int i = 0; i < 400; ++i) {
            // A counter of 0 makes step() choose at once, so the loop gives 400 choices, enough
            // for each content of the phase to turn up.
            tv.counter = 0;
            tv.step();
            seen.insert(tv.content);
        }
        // Comparing whole sets catches a content that is missing as well as one from another
        // phase. allowLast adds content 4 to each phase tried with it.
        EXPECT_EQ(seen, c.expected) << c.step << " " << int(c.allowLast);
    }
}

TEST(StadiumScreen, AllowLastZeroWhileLiveAsksForANewChoice)
{
    stUpdateWorkTv tv;
    tv.content = 4;
    tv.counter = 5;
    tv.setAllowLast(1);
    EXPECT_EQ(tv.counter, 5u);
    tv.setAllowLast(0);
    EXPECT_EQ(tv.allowLast, 0);
    EXPECT_EQ(tv.counter, 0u);
}

TEST(StadiumScreen, BoardScrollHoldsAndSlides)
{
    // The scroll is never handed the manager, yet it follows manager.loaded, so the manager has to
    // exist while the scroll steps.
    stManager manager;
    manager.loaded = 1;
    stBoardScroll scroll;
    struct Case {
        std::uint32_t tick;
        float offset;
    };
    // A cycle is four quarters of 1080 ticks, each holding for 1020 and then sliding by 0.25 over
    // 60. Tick 2130 is 1050 into the second quarter: 0.25 + 30 / 60 x 0.25 = 0.375.
    const Case cases[] = {{1, 0.0f},     {1020, 0.0f},  {1050, 0.125f}, {1080, 0.25f}, {2000, 0.25f},
                          {2130, 0.375f}, {3240, 0.75f}, {4319, 0.75f + 59.0f / 60.0f * 0.25f}, {4320, 0.0f},
                          {4321, 0.0f}};
    // The count runs on from case to case without a reset, so the ticks in the table must ascend.
    std::uint32_t at = 0;
    for (const Case& c : cases) {
        while (at < c.tick) {
            scroll.step();
            ++at;
        }
        EXPECT_NEAR(scroll.offset(), c.offset, 1e-6f) << c.tick;
        EXPECT_EQ(scroll.ticks, c.tick % 4320) << c.tick;
    }
    EXPECT_NEAR(cases[7].offset, 0.9958f, 1e-4f);
    // Not loaded: it stands still.
    manager.loaded = 0;
    scroll.step();
    EXPECT_EQ(scroll.ticks, 1u);
}

TEST(StadiumScreen, LoadedItChoosesEvery359StepsElseOnce)
{
    stManager manager;
    manager.loaded = 1;
    stUpdateWorkTv tv;
    std::vector<int> choices;
    for (int s = 1; s <= 800; ++s)
        if (drew(tv))
            choices.push_back(s);
    // The first step chooses because the counter starts at 0, then 1 + 359 = 360 and 360 + 359 =
    // 719; the next, 1078, lies past the 800 steps.
    EXPECT_EQ(choices, (std::vector<int>{1, 360, 719}));
    manager.loaded = 0;
    stUpdateWorkTv idle;
    int n = 0;
    for (int s = 0; s < 800; ++s)
        n += drew(idle) ? 1 : 0;
    EXPECT_EQ(n, 1);
}

class StadiumScreenLive : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        // The router is made before the manager and freed after it, so it exists for the manager's
        // whole life.
        dsRouterMake();
        manager = new stManager();
    }
    void TearDown() override
    {
        delete manager;
        dsRouterFree();
        StadiumTest::TearDown();
    }
    stManager* manager = nullptr;
};

TEST_F(StadiumScreenLive, TheLivePictureCapturesLayer32AndPublishesTexture11241)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    startFiles();
    const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    stSetupRequest setup;
    setup.setup = record;
    sysActorPostMessage(&setup, dsRouterGet());
    sysActorMessage go;
    go.code = kStCmdBuild;
    sysActorPostMessage(&go, dsRouterGet());
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->state == 2; }));
    stUpdateWorkTv& tv = manager->core->updateControl->screen;
    dsScene* scene = dsSceneFind(1);
    ASSERT_NE(scene, nullptr);
    // Without the screen layer there is nothing to share yet.
    tv.content = 4;
    // A counter above 0 keeps step() from choosing, so the content 4 set by hand stays.
    tv.counter = 9;
    tv.step();
    EXPECT_EQ(tv.liveTexture, nullptr);
    // The draw root gives scene 1 the screen layer at the higher qualities.
    scene->addLayers(32);
    tv.counter = 9;
    // Cleared first, so that the 1 read afterwards can only come from this step.
    scene->layers.pending.capture32 = 0;
    tv.step();
    EXPECT_EQ(scene->layers.pending.capture32, 1);
    dsLayer* layer = scene->layers.layer(32);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->texture(0), nullptr);
    ASSERT_NE(tv.liveTexture, nullptr);
    EXPECT_EQ(tv.liveTexture->id, kStTexLiveScreen);
    // The published texture shares the layer's device texture instead of holding a copy.
    EXPECT_EQ(tv.liveTexture->deviceTexture, layer->texture(0));
    EXPECT_GE(tv.liveUniqueId, 1000u);
    gpuTex* first = tv.liveTexture;
    tv.step();
    // Further steps keep the same texture object rather than making a new one each time.
    EXPECT_EQ(tv.liveTexture, first);
}

}  // namespace
