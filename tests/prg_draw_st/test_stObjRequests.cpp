// The corner-flag and splash requests of a match reach stadium 1's objects
// through the draw-request actor: the corner-flag byte by kind lands on the
// right corner, a splash is made only in the rain and never from values
// that are not numbers; the set-up makes the kinds in their fixed order with
// the textures they look up; the flag textures follow `sideSwitch`.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjCornerFlag.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjSplash.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/symbol/symbolData.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "zq/zqCameraStack.h"

namespace {

class ObjectRequests : public sttest::StadiumManagerTest {
protected:
    void TearDown() override
    {
        if (manager != nullptr && manager->status() != 0) {
            manager->requestRelease();
            runUntil([this] { manager->update(); }, [this] { return manager->status() == 0; });
        }
        StadiumManagerTest::TearDown();
    }
    void build(std::uint8_t variant)
    {
        postBuild(1, 40, variant);
        ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 2; }));
    }
    static void corner(std::int32_t kind, std::uint8_t value)
    {
        stCornerFlagRequest r;
        r.kind = kind;
        r.value = value;
        post(&r);
    }
    static void splash(zqVec3 at, zqVec3 velocity, float size)
    {
        stSplashRequest r;
        r.position[0] = at.x;
        r.position[1] = at.y;
        r.position[2] = at.z;
        r.direction[0] = velocity.x;
        r.direction[1] = velocity.y;
        r.direction[2] = velocity.z;
        r.scale = size;
        post(&r);
    }
    // The eye 10 m up and 20 m back from the centre spot, looking at it.
    static void lookAtTheCentreSpot()
    {
        cameraView& v = cameraStackGet()->view();
        v.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 20.0f}, {0.0f, 1.0f, 0.0f});
        v.setPerspective(0.9f, 16.0f / 9.0f, 0.0f, 0.0f);
        v.setNear(0.1f);
        v.setFar(500.0f);
    }
};

TEST_F(ObjectRequests, TheCornerFlagByteLandsOnTheCornerOfItsKind)
{
    build(0);
    stObjCornerFlag* flags = stObjCornerFlag::instance;
    ASSERT_NE(flags, nullptr);
    // Kind 1 is corner 2, kind 2 corner 1, kind 3 corner 3, any other
    // kind corner 0; the byte is also the detailed flag's valid byte.
    struct Case {
        std::int32_t kind;
        int corner;
    };
    const Case cases[] = {{1, 2}, {2, 1}, {3, 3}, {0, 0}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) {
        for (int i = 0; i < stObjCornerFlag::kCorners; ++i)
            flags->corners[i].enabled = 1;
        flags->valid = 1;
        corner(c.kind, 0);
        EXPECT_EQ(flags->valid, 0) << c.kind;
        for (int i = 0; i < stObjCornerFlag::kCorners; ++i)
            EXPECT_EQ(flags->corners[i].enabled, i == c.corner ? 0 : 1) << c.kind << " corner " << i;
        corner(c.kind, 1);
        EXPECT_EQ(flags->valid, 1) << c.kind;
        EXPECT_EQ(flags->corners[c.corner].enabled, 1) << c.kind;
    }
}

TEST_F(ObjectRequests, ASplashOnlyInTheRainAndOnlyFromNumbers)
{
    build(1);
    lookAtTheCentreSpot();
    stObjSplash* s = stObjSplash::instance;
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->active, 1);
    // Not numbers: refused, nothing starts.
    const float nan = std::nanf("");
    const float inf = INFINITY;
    splash({nan, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}, 1.0f);
    splash({0.0f, 0.0f, 0.0f}, {0.0f, inf, 0.0f}, 1.0f);
    splash({0.0f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}, nan);
    EXPECT_EQ(s->activeCount, 0u);
    EXPECT_EQ(s->slot.life, 0.0f);
    // A stadium without rain makes no splash, the object there or not.
    stStadiumParams* params = manager->core->params;
    ASSERT_NE(params, nullptr);
    const std::uint16_t rain = params->rainSwitch;
    ASSERT_NE(rain, 0);
    params->rainSwitch = 0;
    splash({3.0f, 0.1f, 2.0f}, {0.0f, -0.5f, 0.0f}, 1.0f);
    EXPECT_EQ(s->activeCount, 0u);
    params->rainSwitch = rain;
    // Falling at 0.5 m a frame, size 1: every spray height is
    // 0.4 * 1 * (1 - 0.5) = 0.2, the ring centred on the pitch below.
    splash({3.0f, 0.1f, 2.0f}, {0.0f, -0.5f, 0.0f}, 1.0f);
    EXPECT_EQ(s->activeCount, 1u);
    EXPECT_FLOAT_EQ(s->slot.life, 1.0f);
    EXPECT_FLOAT_EQ(s->slot.centre.x, 3.0f);
    EXPECT_FLOAT_EQ(s->slot.centre.y, 0.0f);
    EXPECT_FLOAT_EQ(s->slot.centre.z, 2.0f);
    for (float h : s->slot.heights)
        EXPECT_NEAR(h, 0.2f, 1e-6f);
}

// The set-up makes stadium 1's kinds one object each, in the fixed order
// of kinds, each one of the stadium's mask.
TEST_F(ObjectRequests, StadiumOnesKindsComeInTheirFixedOrder)
{
    build(0);
    const stObjEntry* set = manager->core->objectSet;
    ASSERT_NE(set, nullptr);
    const std::uint32_t order[] = {0x200000, 0x400000, 0x10000, 0x800000, 0x1,    0x4,       0x80,
                                   0x800,    0x2,      0x10,    0x4000,   0x40000, 0x20,     0x40,
                                   0x1000,   0x400,    0x8000,  0x1000000, 0x2000000, 0x8};
    const std::uint32_t mask = stObjEntry::computeKindMask();
    ASSERT_FALSE(set->objects.empty());
    int last = -1;
    for (const stObj* o : set->objects) {
        int rank = -1;
        for (int i = 0; i < int(std::size(order)); ++i)
            if (order[i] == o->kind)
                rank = i;
        ASSERT_GE(rank, 0) << std::hex << o->kind;
        EXPECT_GT(rank, last) << std::hex << o->kind;
        EXPECT_NE(mask & o->kind, 0u) << std::hex << o->kind;
        last = rank;
    }
}

// Stadium 1 brings every texture its objects look up: the pitch's shine
// (15000), the sun (15001), the floodlight glow (15002), the flare atlas
// (15003), the rain's (15004), the fire (15006, 15007), the balloon atlas
// (15009), the smoke (15010) and the splash (15012).
TEST_F(ObjectRequests, StadiumOneHasTheObjectsTextures)
{
    build(0);
    for (std::uint32_t id : {15000u, 15001u, 15002u, 15003u, 15004u, 15006u, 15007u, 15009u, 15010u, 15012u})
        EXPECT_NE(manager->core->findTexture(id), nullptr) << id;
}

// With the menus' symbol set held the set-up makes the team flags; the
// stadium's side switch hands team 1's flag to side 0 and team 0's to side 1.
TEST_F(ObjectRequests, TheTeamFlagTexturesSwapWithTheSides)
{
    datmanTeamList* previous = datmanTeamListGet();
    auto teams = std::make_unique<datmanTeamList>();
    datmanTeamListReset(teams.get());
    datmanTeamListSet(teams.get());
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    startFiles();
    symbolDataManager* symbols = symbolDataManager::instance();
    symbols->acquire(0);
    ASSERT_TRUE(runUntil([] {}, [symbols] { return symbols->loaded(0) != nullptr; }));
    const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 40, 0, 0xFF, 0xFF};
    stSetupRequest setup;
    setup.setup = record;
    post(&setup);
    sysActorMessage b;
    b.code = kStCmdBuild;
    post(&b);
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 2; }));

    stCore* core = manager->core;
    stObjEntry* set = core->objectSet;
    ASSERT_NE(set, nullptr);
    ASSERT_NE(core->params, nullptr);
    gpuTex* a = core->findTexture(10610);
    gpuTex* t = core->findTexture(10611);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(a, t);
    const std::uint16_t was = core->params->sideSwitch;
    core->params->sideSwitch = 0;
    set->assignTeamFlagTextures();
    EXPECT_EQ(set->flagTexture[0], a);
    EXPECT_EQ(set->flagTexture[1], t);
    core->params->sideSwitch = 1;
    set->assignTeamFlagTextures();
    EXPECT_EQ(set->flagTexture[0], t);
    EXPECT_EQ(set->flagTexture[1], a);
    core->params->sideSwitch = was;
    set->assignTeamFlagTextures();

    manager->requestRelease();
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 0; }));
    symbols->release(0);
    symbolDataManager::destroy();
    datmanTeamListSet(previous);
}

}  // namespace
