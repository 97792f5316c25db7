// The stadium object set and the object base: the kind mask by stadium
// settings, show and hide by mask, once-a-frame updates; the stadium object
// data read from hand-laid and generated blocks, damaged blocks refused;
// stadium 1's set-up making the set from its data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/draw/particle/paSystem.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjCornerFlag.h"
#include "prg/draw/st/object/stObjOffsideLine.h"
#include "prg/draw/st/object/stObjRain.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stUpdateControl.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stInit.h"
#include "prg/draw/st/stManager.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvStadiumObjectWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StObjKindMask, ByStadiumReducedVariantIndexRainAndSun)
{
    struct Case {
        std::uint32_t stadium;
        bool reduced;
        std::uint32_t variant, index, rain, sun;
        std::uint32_t mask;
    };
    const Case cases[] = {
        // Full stadium, day: every full kind, 0x80000, the flare (stand lights).
        {1, false, 0, 0, 0, 0, 0x645CFF | 0x80000 | 0x8000},
        {1, false, 0, 0, 0, 1, 0x645CFF | 0x1800000 | 0x80000 | 0x8000},
        {1, false, 0, 1, 0, 1, 0x645CFF | 0x80000 | 0x8000},  // sun only in set 0
        // The rain variant: rain and splash, no sun, no 0x80000.
        {1, false, 1, 0, 1, 1, 0x645CFF | 0x10000 | 0x2000000 | 0x8000},
        {1, false, 1, 0, 0, 1, 0x645CFF | 0x8000},
        // Reduced: offside line and corner flags, rain but never splash,
        // flare or 0x80000.
        {1, true, 1, 0, 1, 0, 0x610000},
        {1, true, 0, 0, 0, 0, 0x600000},
        {1, true, 0, 0, 0, 1, 0x1E00000},
        // The training ground.
        {0, false, 0, 0, 0, 0, 0x680000},
        {0, false, 0, 0, 0, 1, 0x1E00000 | 0x80000 | 0x8000},
        {0, false, 1, 0, 1, 1, 0x600000},
        {0, true, 0, 0, 0, 1, 0x1E00000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stObjEntry::kindMaskFor(c.stadium, c.reduced, c.variant, c.index, c.rain, c.sun), c.mask)
            << c.stadium << " " << c.reduced << " " << c.variant << " " << c.index << " " << c.rain << " " << c.sun;
}

// An object of a test kind that counts its updates.
class CountingObj : public stObj {
public:
    explicit CountingObj(std::uint32_t k) : stObj(k) {}
    void beginFrame() override
    {
        if (active != 0)
            updated = 0;
    }
    void update() override
    {
        if (takeUpdate())
            ++updates;
    }
    int updates = 0;
};

class ObjectSet : public sttest::StadiumTest {};

TEST_F(ObjectSet, ShowAndHideByMaskAndUpdatesOnceAFrame)
{
    const std::size_t inSceneBefore = dsSceneFind(1)->objects.objects.size();
    stObjEntry* set = stObjEntry::create();
    ASSERT_NE(set, nullptr);
    EXPECT_NE(stObjData::instance(), nullptr);
    // The particle system is made and enters the stadium scene.
    ASSERT_NE(paSystem::instance(), nullptr);
    EXPECT_EQ(paSystem::instance()->sceneId, 1);
    // Mask 0 makes nothing, and show and hide then touch nothing.
    set->createObjects(0);
    EXPECT_TRUE(set->objects.empty());
    set->show(0xFFFFFFFF);

    auto* rain = new CountingObj(kStObjRain);
    auto* line = new CountingObj(kStObjOffsideLine);
    auto* sun = new CountingObj(kStObjSun);
    for (CountingObj* o : {rain, line, sun}) {
        o->enterScene(1, "test");
        set->objects.push_back(o);
    }
    EXPECT_EQ(rain->sceneId, 1);
    EXPECT_EQ(rain->layer, 1);
    EXPECT_EQ(rain->drawFlags & 0xF, 0xCu);
    // Created hidden: never updates.
    rain->beginFrame();
    rain->update();
    EXPECT_EQ(rain->updates, 0);
    set->show(kStObjSetUpShowMask);
    EXPECT_EQ(rain->active, 1);
    EXPECT_EQ(sun->active, 1);
    EXPECT_EQ(line->active, 0);
    // Two update passes in one frame do the work once; the next frame again.
    for (int frame = 0; frame < 2; ++frame) {
        rain->beginFrame();
        rain->update();
        rain->update();
    }
    EXPECT_EQ(rain->updates, 2);
    set->show(kStObjOffsideLine);
    set->hide(kStObjRain | kStObjSun);
    EXPECT_EQ(rain->active, 0);
    EXPECT_EQ(sun->active, 0);
    EXPECT_EQ(line->active, 1);
    EXPECT_EQ(set->find(kStObjSun), sun);
    EXPECT_EQ(set->find(kStObjBalloon), nullptr);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjData::instance(), nullptr);
    // The objects left the scene as they were disposed of.
    EXPECT_EQ(dsSceneFind(1)->objects.objects.size(), inSceneBefore);
    EXPECT_EQ(paSystem::instance(), nullptr);
}

// A block laid out by hand: header, one light, both flag blocks.
Bytes handBlock(std::uint32_t lightCount, std::uint32_t poleCount)
{
    Bytes b(40 + 4 + 32 + 2 * (4 + 441 * 16 + 4), 0);
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + k] = std::uint8_t(v >> (8 * k));
    };
    auto putF = [&](std::size_t at, float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        put32(at, v);
    };
    put32(16, 40);
    put32(40, lightCount);
    putF(44, 2.5f);
    b[48] = 1;
    putF(64, 60.0f);
    putF(68, 31.0f);
    putF(72, -44.0f);
    const std::size_t side0 = 76, side1 = 76 + 4 + 441 * 16 + 4;
    put32(24, std::uint32_t(side0));
    put32(32, std::uint32_t(side1));
    put32(side0, 1);
    putF(side0 + 4 + 16 * 22 + 4, 17.5f);  // point (row 1, column 1), y
    b[side0 + 4 + 16 * 22 + 12] = 99;
    put32(side1, 1);
    put32(side0 + 4 + 441 * 16, poleCount);
    return b;
}

TEST_F(ObjectSet, DataBlockLightsAndFlagsReadAndDamageRefused)
{
    stManager manager;
    stObjData* data = stObjData::create();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(stObjData::create(), nullptr);
    EXPECT_EQ(data->lightCount(), 0u);

    const Bytes good = handBlock(1, 0);
    EXPECT_TRUE(data->setBlock(good.data(), good.size()));
    ASSERT_EQ(data->lightCount(), 1u);
    stObjLight l;
    ASSERT_TRUE(data->light(0, &l));
    EXPECT_FLOAT_EQ(l.scale, 2.5f);
    EXPECT_EQ(l.project, 1);
    EXPECT_FLOAT_EQ(l.x, 60.0f);
    EXPECT_FLOAT_EQ(l.y, 31.0f);
    EXPECT_FLOAT_EQ(l.z, -44.0f);
    EXPECT_FALSE(data->light(1, &l));
    // Flag data follows the side's crowd value.
    stObjFlagData f;
    manager.sideBytes[0] = 40;
    manager.sideBytes[1] = 0;
    ASSERT_TRUE(data->flagData(0, &f));
    EXPECT_FALSE(data->flagData(1, &f));
    EXPECT_FALSE(data->flagData(2, &f));
    ASSERT_TRUE(data->flagData(0, &f));
    float y;
    std::memcpy(&y, f.points + 16 * 22 + 4, 4);
    EXPECT_FLOAT_EQ(y, 17.5f);
    EXPECT_EQ(f.points[16 * 22 + 12], 99);

    // Damaged blocks: each refused with an error, its table absent, no read
    // past the block.
    struct Damage {
        const char* what;
        Bytes block;
        bool lights, flag0;
    };
    Bytes lightOffsetOut = good;
    lightOffsetOut[16] = 0xF0;
    lightOffsetOut[17] = 0xFF;
    Bytes flagCut = good;
    flagCut.resize(good.size() - 8);  // side 1's pole count cut off
    std::vector<Damage> damages = {
        {"a light count past the data", handBlock(1000, 0), false, true},
        {"a light count that wraps", handBlock(0x08000001, 0), false, true},
        {"a pole count past the data", handBlock(1, 0x10000000), true, false},
        {"the light table outside the block", lightOffsetOut, false, true},
        {"side 1's flag block cut", flagCut, true, true},
    };
    for (const Damage& d : damages) {
        EXPECT_FALSE(data->setBlock(d.block.data(), d.block.size())) << d.what;
        EXPECT_EQ(data->lightCount(), d.lights ? 1u : 0u) << d.what;
        EXPECT_EQ(data->flagData(0, &f), d.flag0) << d.what;
    }
    const Bytes shortBlock(4, 0);
    EXPECT_FALSE(data->setBlock(shortBlock.data(), shortBlock.size()));
    EXPECT_EQ(data->present, 0);
    EXPECT_FALSE(data->flagData(0, &f));
    // A null block changes nothing.
    EXPECT_TRUE(data->setBlock(good.data(), good.size()));
    EXPECT_TRUE(data->setBlock(nullptr, 0));
    EXPECT_EQ(data->lightCount(), 1u);
    stObjData::destroy();
}

TEST(StObjData, WriterLaysLightsAndFlagsWhereTheReaderFindsThem)
{
    klvtools::StadiumFlagSide side0;
    side0.points.resize(441);
    side0.points[440] = {1.0f, 2.0f, 3.0f, 10, 20, 30};
    side0.poles = {{{4.0f, 5.0f, 6.0f}}};
    const Bytes b = klvtools::stadiumObjectData({{2.0f, 1, 7.0f, 8.0f, 9.0f}, {0.5f, 0, -1.0f, 0.0f, 1.0f}},
                                                {side0, klvtools::StadiumFlagSide{}});
    // Fixed offsets: header 40, lights at 40 (4 + 2 x 32), side 0 at 108.
    auto rd = [&b](std::size_t at) { return std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    EXPECT_EQ(rd(16), 40u);
    EXPECT_EQ(rd(40), 2u);
    EXPECT_EQ(rd(24), 108u);
    EXPECT_EQ(rd(108), 1u);
    EXPECT_EQ(b[108 + 4 + 440 * 16 + 13], 20);
    EXPECT_EQ(rd(108 + 4 + 441 * 16), 1u);
    const std::size_t side1 = 108 + 4 + 441 * 16 + 4 + 12;
    EXPECT_EQ(rd(32), side1);
    EXPECT_EQ(rd(side1), 0u);  // no flag on side 1
    EXPECT_EQ(b.size(), side1 + 4 + 441 * 16 + 4);
    stObjData* data = stObjData::create();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->setBlock(b.data(), b.size()));
    EXPECT_EQ(data->lightCount(), 2u);
    stObjLight l;
    ASSERT_TRUE(data->light(1, &l));
    EXPECT_FLOAT_EQ(l.scale, 0.5f);
    EXPECT_EQ(l.project, 0);
    EXPECT_FLOAT_EQ(l.z, 1.0f);
    stObjData::destroy();
}

TEST(StObjCrowdCounts, SmallFlagsByCrowdValue)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0},   {1, 10},  {29, 10}, {30, 20},
                                                             {69, 20}, {70, 30}, {100, 30}};
    for (const auto& [value, count] : cases)
        EXPECT_EQ(stObjSmallFlagCount(value), count) << value;
}

TEST(StObjRandom, OwnGeneratorLeavesTheProgramsAlone)
{
    const sysRandomState before = sysRandomProgram;
    stObjRandomSeed(kStObjRandomSeed);
    const std::uint32_t first = stObjRandomBelow(1000);
    for (int i = 0; i < 100; ++i)
        stObjRandomFloat();
    EXPECT_EQ(std::memcmp(&before, &sysRandomProgram, sizeof before), 0);
    // The reference generator's first output for seed 5489 is 3499211612.
    EXPECT_EQ(first, 3499211612u % 1000u);
}

}  // namespace

namespace {

// The offside line alone: one object however often it is created, its band
// at the position, its colour see-through once set.
TEST_F(ObjectSet, OffsideLineIsOneObjectWithItsBandAndColour)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjOffsideLine);
    set->createObjects(kStObjOffsideLine);
    ASSERT_EQ(set->objects.size(), 2u);
    EXPECT_EQ(set->objects[0], set->objects[1]);
    auto* line = stObjOffsideLine::instance;
    ASSERT_EQ(set->objects[0], line);
    EXPECT_EQ(line->active, 0);
    EXPECT_EQ(line->sceneId, 1);
    EXPECT_EQ((line->drawFlags >> 4) & 0xFF, 0x80u);
    EXPECT_EQ(line->name, nullptr);
    // Opaque yellow at first; disabled: nothing is built.
    EXPECT_EQ(line->argb(), 0xFFC8C800u);
    line->beginFrame();
    EXPECT_EQ(line->band->vertices, 0u);
    // Enabled, placed at 256 game units (1 m), coloured: it does not wait
    // for its kind to be shown.
    stObjOffsideLineRequest(set, 1 | 4 | 8, 0x00332211u, 256.0f / 256.0f);
    EXPECT_EQ(line->argb(), 0x78112233u);
    line->beginFrame();
    ASSERT_EQ(line->band->vertices, 4u);
    const float want[4][3] = {{1.056f, 0.05f, -34.0f}, {0.944f, 0.05f, -34.0f}, {1.056f, 0.05f, 34.0f},
                              {0.944f, 0.05f, 34.0f}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(line->vertices[i][k], want[i][k]) << i << " " << k;
    EXPECT_EQ(line->band->colour, 0x78112233u);
    // Disabled again: the next frame builds nothing.
    stObjOffsideLineRequest(set, 2, 0, 0.0f);
    line->band->reset();
    line->beginFrame();
    EXPECT_EQ(line->band->vertices, 0u);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjOffsideLine::instance, nullptr);
}

class StadiumObjectSet : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        dsRouterMake();
        manager = new stManager();
    }
    void TearDown() override
    {
        delete manager;
        dsRouterFree();
        StadiumTest::TearDown();
    }
    void build(std::uint8_t stadium, std::uint8_t variant = 0)
    {
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
        const std::uint8_t record[10] = {stadium, 0, variant, 0, 0, 0, 40, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        post(&setup);
        sysActorMessage b;
        b.code = kStCmdBuild;
        post(&b);
        ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 2; }));
        EXPECT_EQ(manager->refusedFiles, 0u);
    }
    static void post(sysActorMessage* m) { sysActorPostMessage(m, dsRouterGet()); }

    stManager* manager = nullptr;
};

TEST_F(StadiumObjectSet, StadiumOneMakesItsSetFromItsDataAndTheRequestsActOnIt)
{
    build(1);
    stObjEntry* set = manager->core->objectSet;
    ASSERT_NE(set, nullptr);
    // Stadium 1's object data: eight floodlights, a stand flag on side 0
    // (its crowd value 40), none on side 1 (crowd value 0).
    stObjData* data = stObjData::instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->lightCount(), 8u);
    stObjLight l;
    ASSERT_TRUE(data->light(7, &l));
    EXPECT_FLOAT_EQ(l.x, 62.0f);
    EXPECT_FLOAT_EQ(l.y, 30.0f);
    EXPECT_FLOAT_EQ(l.z, 45.0f);
    EXPECT_EQ(l.project, 1);
    stObjFlagData f;
    EXPECT_TRUE(data->flagData(0, &f));
    EXPECT_EQ(f.poleCount, 2u);
    EXPECT_FALSE(data->flagData(1, &f));
    // The kinds of every stadium are made, hidden, then the set-up's mask
    // shows the corner flags.
    auto* line = stObjOffsideLine::instance;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(set->find(kStObjOffsideLine), line);
    EXPECT_EQ(line->active, 0);
    ASSERT_NE(stObjCornerFlag::instance, nullptr);
    EXPECT_EQ(stObjCornerFlag::instance->active, 1);
    EXPECT_NE(stObjCornerFlag::instance->texture, nullptr);
    // The day set of stadium 1 has the sun: no rain.
    EXPECT_EQ(stObjEntry::computeKindMask() & (kStObjSun | kStObjRain), kStObjSun);
    EXPECT_EQ(stObjRain::instance, nullptr);

    // 0x0202000F: on, coloured, at 5 m (1280 game units).
    stOffsideRequest r;
    r.flags = 1 | 4 | 8;
    r.colour = 0x0000FF;
    r.position = 1280.0f;
    post(&r);
    EXPECT_EQ(line->enabled, 1);
    EXPECT_FLOAT_EQ(line->position, 5.0f);
    EXPECT_EQ(line->argb(), 0x78FF0000u);
    // A position that is not a number is refused; the line stays.
    r.flags = 8;
    r.position = std::nanf("");
    post(&r);
    EXPECT_FLOAT_EQ(line->position, 5.0f);

    // 0x02040002: kinds shown and hidden through the frame's draw settings.
    auto* balloon = new CountingObj(kStObjBalloon);
    set->objects.push_back(balloon);
    stObjectKindsRequest show;
    show.show = kStObjBalloon;
    post(&show);
    manager->core->updateControl->update();
    EXPECT_EQ(balloon->active, 1);
    stObjectKindsRequest hideAll;
    hideAll.flags = 0x40000000u;
    post(&hideAll);
    manager->core->updateControl->update();
    EXPECT_EQ(balloon->active, 0);

    // The release disposes of every object.
    manager->requestRelease();
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 0; }));
    EXPECT_EQ(stObjOffsideLine::instance, nullptr);
    EXPECT_EQ(stObjData::instance(), nullptr);
}

TEST_F(StadiumObjectSet, TheRainVariantOfStadiumOneRainsOnceShown)
{
    build(1, 1);
    EXPECT_EQ(stObjEntry::computeKindMask() & (kStObjSun | kStObjRain | kStObjSplash), kStObjRain | kStObjSplash);
    stObjRain* rain = stObjRain::instance;
    ASSERT_NE(rain, nullptr);
    // The set-up's mask shows it.
    EXPECT_EQ(rain->active, 1);
    EXPECT_EQ(rain->drops, stObjRain::dropCountFor(manager->options->factor[1]));
}

}  // namespace
