// The effects among the spectators: smoke bombs at spots of the end stands
// (counts by the supporters' level, the teams' smoke-bomb bytes, the
// particle system shown and hidden with the kind) and photo flashes that
// last one frame.
#include <gtest/gtest.h>

#include <memory>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/particle/paSystem.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjFlash.h"
#include "prg/draw/st/object/stObjSmokeBomb.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "zq/zqModelInstance.h"

namespace {

TEST(StObjFlashes, CapacityByQualityFactor)
{
    struct Case {
        float q;
        std::uint32_t n;
    } cases[] = {{0.0f, 0}, {0.5f, 50}, {1.0f, 100}, {1.5f, 100}, {0.255f, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(stObjFlash::capacityFor(c.q), c.n) << c.q;
}

class CrowdEffects : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        dsRouterMake();
        manager = new stManager();
        // A team list of the test's own, with the tables' defaults.
        previous = datmanTeamListGet();
        teams = std::make_unique<datmanTeamList>();
        datmanTeamListReset(teams.get());
        datmanTeamListSet(teams.get());
    }
    void TearDown() override
    {
        datmanTeamListSet(previous);
        gStObjEffectsOption = 1;
        delete manager;
        dsRouterFree();
        StadiumTest::TearDown();
    }
    void build()
    {
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
        const std::uint8_t record[10] = {1, 0, 0, 0, 0, 0, 40, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, dsRouterGet());
        sysActorMessage b;
        b.code = kStCmdBuild;
        sysActorPostMessage(&b, dsRouterGet());
        ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 2; }));
    }
    // Both teams' smoke-bomb bytes (the teams of this match resolve to the
    // fallback row).
    void smokeBombBytes(std::uint8_t value)
    {
        teams->bytes12[datmanTeamResolve(-1)][kStObjSmokeBombTeamByte] = value;
    }
    stManager* manager = nullptr;
    datmanTeamList* previous = nullptr;
    std::unique_ptr<datmanTeamList> teams;
};

TEST_F(CrowdEffects, SmokeBombCountsByLevelWithTheTeamsFlagAndTheEffectsOption)
{
    build();
    struct Case {
        std::uint32_t level, bombs;
    } cases[] = {{0, 0}, {1, 2}, {29, 2}, {30, 4}, {69, 4}, {70, 8}, {100, 8}};
    manager->sideBytes[2] = 1;
    for (const Case& c : cases)
        EXPECT_EQ(stObjSmokeBombCount(c.level), c.bombs) << c.level;
    manager->sideBytes[2] = 0;
    EXPECT_EQ(stObjSmokeBombCount(100), 0u);
    manager->sideBytes[2] = 1;
    gStObjEffectsOption = 0;
    EXPECT_EQ(stObjSmokeBombCount(100), 0u);
}

TEST_F(CrowdEffects, SmokeBombsBurnInBothEndStandsAndHideTheParticlesWithTheirKind)
{
    build();
    stObjEntry* set = manager->core->objectSet;
    ASSERT_NE(set, nullptr);
    // The set-up made none: side 1's supporters are at level 0.
    EXPECT_EQ(stObjSmokeBomb::instance, nullptr);
    manager->sideBytes[0] = 40;  // 4 bombs
    manager->sideBytes[1] = 80;  // 8 bombs
    manager->sideBytes[2] = 1;
    // A team without the smoke-bomb byte: still none.
    smokeBombBytes(0);
    set->createObjects(kStObjSmokeBomb);
    EXPECT_EQ(stObjSmokeBomb::instance, nullptr);
    // Effects off: none.
    smokeBombBytes(1);
    gStObjEffectsOption = 0;
    set->createObjects(kStObjSmokeBomb);
    EXPECT_EQ(stObjSmokeBomb::instance, nullptr);
    gStObjEffectsOption = 1;
    set->createObjects(kStObjSmokeBomb);
    stObjSmokeBomb* bombs = stObjSmokeBomb::instance;
    ASSERT_NE(bombs, nullptr);
    EXPECT_STREQ(bombs->name, "Smoke Bomb");
    EXPECT_EQ((bombs->drawFlags >> 4) & 0xFFu, 0x98u);
    EXPECT_EQ(bombs->sides[0].count, 4u);
    EXPECT_EQ(bombs->sides[1].count, 8u);
    EXPECT_NE(bombs->effectResource, 0u);
    std::uint32_t started = 0;
    for (const stSmokeBombSide& s : bombs->sides)
        for (std::uint32_t id : s.effects)
            started += id != 0 ? 1 : 0;
    EXPECT_EQ(started, 12u);

    paSystem* ps = paSystem::instance();
    ASSERT_NE(ps, nullptr);
    set->show(kStObjSmokeBomb);
    bombs->beginFrame();
    EXPECT_EQ(ps->visible, 1);
    EXPECT_EQ(ps->suspended, 0);
    set->hide(kStObjSmokeBomb);
    bombs->beginFrame();
    EXPECT_EQ(ps->visible, 0);
    EXPECT_EQ(ps->suspended, 1);
}

TEST_F(CrowdEffects, FlashesLastOneFrameAndNeedSupporters)
{
    build();
    stObjEntry* set = manager->core->objectSet;
    stObjFlash* f = stObjFlash::instance;
    ASSERT_NE(f, nullptr);  // a full stadium at full quality
    EXPECT_STREQ(f->name, "FlashObject");
    ASSERT_GT(f->capacity, 5u);
    set->show(kStObjFlash);
    // Side 0 has supporters (40): flashes in every stand but 4, each drawn
    // in the update that placed it and gone after it.
    std::uint32_t drawn = 0;
    for (int frame = 0; frame < 20; ++frame) {
        f->step(kZqIdentity);
        drawn += f->written;
        EXPECT_LE(f->written, 5u);
        for (std::uint32_t i = 0; i < f->capacity; ++i)
            ASSERT_EQ(f->flashes[i].active, 0) << i;
    }
    EXPECT_GT(drawn, 0u);
    // Nobody in the stands: none.
    manager->sideBytes[0] = manager->sideBytes[1] = 0;
    for (int frame = 0; frame < 20; ++frame) {
        f->step(kZqIdentity);
        EXPECT_EQ(f->written, 0u);
    }
}

}  // namespace
