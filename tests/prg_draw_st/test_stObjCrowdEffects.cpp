// The effects among the spectators: smoke bombs at spots of the end stands
// (counts by the supporters' level, the teams' smoke-bomb bytes, the
// particle system shown and hidden with the kind) and photo flashes that
// last one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/particle/paSystem.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjConfetti.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjFlash.h"
#include "prg/draw/st/object/stObjGateFlag.h"
#include "prg/draw/st/object/stObjSmokeBomb.h"
#include "prg/draw/st/object/stObjSmallFlag.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/object/stObjStandFlag.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/symbol/symbolData.h"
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
    // Stadium 1 built through the draw-request actor (the default archives
    // and the file layer started first unless they are).
    void build(bool filesStarted = false)
    {
        if (!filesStarted) {
            ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
            ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
            startFiles();
        }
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

TEST_F(CrowdEffects, ConfettiFliesFromTheStandsOfTeamsThatThrowIt)
{
    build();
    stObjConfetti* c = stObjConfetti::instance;
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name, "stObjConfetti");
    EXPECT_EQ(c->pieceCount, stObjConfetti::piecesFor(manager->options->factor[1]));
    ASSERT_GT(c->pieceCount, 0u);
    // The default team entry's confetti byte (byte 4) is 1: both sides.
    EXPECT_EQ(c->sideAllowed[0], 1);
    EXPECT_EQ(c->sideAllowed[1], 1);
    ASSERT_EQ(manager->loaded, 1);
    for (int i = 0; i < 10; ++i)
        c->stepAndWrite();
    EXPECT_EQ(c->hasQuads, 1u);
    // A side whose team does not throw: its emitters stay empty.
    stObjConfetti* d = c;
    d->sideAllowed[0] = d->sideAllowed[1] = 0;
    for (stConfettiEmitter* set : {d->setA, d->setB})
        for (int k = 0; k < 2; ++k)
            for (stConfettiPiece& p : set[k].pieces)
                p.alive = 0;
    for (int i = 0; i < 10; ++i)
        d->stepAndWrite();
    EXPECT_EQ(d->hasQuads, 0u);
}

TEST_F(CrowdEffects, GateFlagsAtTheEndWhoseSideHasSupporters)
{
    build();
    stObjGateFlag* g = stObjGateFlag::instance;
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->name, "GateFlag");
    EXPECT_EQ(g->enabled, 1u);
    EXPECT_EQ(stObjGateFlag::create(), nullptr);  // one at a time
    const float q = manager->options->factor[1];
    // Home half at side 0 (no side switch), away half at side 1.
    EXPECT_EQ(g->groups[0].half, 0u);
    EXPECT_EQ(g->groups[0].count, stObjGateFlag::countFor(0, q));
    EXPECT_EQ(g->groups[1].count, stObjGateFlag::countFor(1, q));
    // Side 0's supporters (40) hold every flag of its group; side 1 has
    // nobody (0), so none of its flags is placed.
    EXPECT_EQ(g->groups[0].placed, g->groups[0].count);
    EXPECT_EQ(g->groups[1].placed, 0u);
    ASSERT_TRUE(g->groups[0].mesh != nullptr);
    EXPECT_EQ(g->groups[0].mesh->segments.size(), g->groups[0].placed);
    // The home half of the atlas: v from 0 to 0.5.
    for (const stPlaneSegment& s : g->groups[0].mesh->segments) {
        EXPECT_LT(s.b0, 0.5f);
        EXPECT_FLOAT_EQ(s.bs, 0.125f);
    }
}

// Shown, the gate flags wave: every flag of a group swings from a phase of
// its own, so its corners leave their built places while the heights stay;
// hidden, they keep still.
TEST_F(CrowdEffects, GateFlagsWaveWhileShown)
{
    build();
    stObjGateFlag* g = stObjGateFlag::instance;
    ASSERT_NE(g, nullptr);
    stGateFlagGroup& group = g->groups[0];
    ASSERT_TRUE(group.mesh != nullptr);
    group.enabled = 1;
    const std::vector<stPlaneVertex> rest = group.mesh->vertices;
    g->active = 0;
    g->update();
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(group.mesh->vertices[i].x, rest[i].x);
    g->active = 1;
    for (int i = 0; i < 10; ++i)
        g->update();
    std::size_t moved = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const stPlaneVertex& v = group.mesh->vertices[i];
        moved += std::fabs(v.x - rest[i].x) + std::fabs(v.z - rest[i].z) > 1e-3f ? 1 : 0;
        EXPECT_FLOAT_EQ(v.y, rest[i].y);
    }
    // Each flag's attachment corner stays; the other three of its four move.
    EXPECT_GE(moved, rest.size() / 2);
}

// With the menus' symbol set held, the set-up makes the teams' symbols;
// the object set finds the two team flags among the stadium's textures by
// their ids and hands them to the flags.
TEST_F(CrowdEffects, TheTeamFlagsAreTheTeamsSymbols)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    startFiles();
    symbolDataManager* symbols = symbolDataManager::instance();
    symbols->acquire(0);
    ASSERT_TRUE(runUntil([] {}, [symbols] { return symbols->loaded(0) != nullptr; }));
    build(true);
    stCore* core = manager->core;
    stObjEntry* set = core->objectSet;
    ASSERT_NE(set, nullptr);
    ASSERT_NE(core->findTexture(10610), nullptr);
    ASSERT_NE(core->findTexture(10611), nullptr);
    EXPECT_EQ(set->flagTexture[0], core->findTexture(10610));
    EXPECT_EQ(set->flagTexture[1], core->findTexture(10611));
    manager->requestRelease();
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 0; }));
    symbols->release(0);
    symbolDataManager::destroy();
}

TEST_F(CrowdEffects, StandFlagsHangAtBothEndsOnceBothSidesHaveSupporters)
{
    build();
    stObjEntry* set = manager->core->objectSet;
    // Side 1 had nobody: no stand flags.
    EXPECT_EQ(stObjStandFlag::instance, nullptr);
    manager->sideBytes[1] = 50;
    // Both teams carry the team-flag property (bit 1 of the flag bits).
    teams->entries[datmanTeamResolve(-1)][6] |= 2;
    set->createObjects(kStObjStandFlag);
    stObjStandFlag* f = stObjStandFlag::instance;
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, "Stand Flag");
    EXPECT_EQ((f->drawFlags >> 4) & 0xFFu, 0x99u);
    set->assignTeamFlagTextures();
    EXPECT_EQ(f->sets[0].texture, set->flagTexture[0]);
    for (const auto& s : f->sets) {
        EXPECT_EQ(s.shown, 1);
        EXPECT_EQ(s.built, 1);
    }
    // Side 0's flag hangs at x = -61, side 1's at x = 61 (the data's).
    EXPECT_FLOAT_EQ(f->sets[0].flag->rest[0].x, -61.0f);
    EXPECT_FLOAT_EQ(f->sets[1].flag->rest[0].x, 61.0f);
    f->active = 1;
    f->updateFor(nullptr);
    EXPECT_EQ(f->sets[0].main->vertices, 2400u);
    EXPECT_EQ(f->sets[0].band->vertices, 164u);

    // The small flags of stadium 1: side 0 (crowd 40) has 20 a group, side
    // 1 (crowd 0 at creation) none; group 1 rests while the stand flag is
    // shown.
    stObjSmallFlag* small = stObjSmallFlag::instance;
    ASSERT_NE(small, nullptr);
    EXPECT_STREQ(small->name, "Small Flag\n");
    EXPECT_EQ(small->groups[0][0].size(), 20u);
    EXPECT_EQ(small->groups[1][0].size(), 0u);
    EXPECT_EQ(small->textures[0], set->flagTexture[0]);
    small->shown[0] = 1;
    f->active = 1;
    EXPECT_TRUE(small->groupOn(0, 0));
    EXPECT_FALSE(small->groupOn(0, 1));
    f->active = 0;
    EXPECT_TRUE(small->groupOn(0, 1));
    small->updateFor(nullptr, true);
    EXPECT_EQ(small->batches[0][0]->vertices, small->groups[0][0].size() * 60u);
}

}  // namespace

namespace {

TEST(StObjConfetti, PiecesByQualityAndTheStandsThatThrow)
{
    EXPECT_EQ(stObjConfetti::piecesFor(0.0f), 0u);
    EXPECT_EQ(stObjConfetti::piecesFor(0.5f), 200u);
    EXPECT_EQ(stObjConfetti::piecesFor(1.0f), 400u);
    // End stands throw only for their own emitter; the others for both.
    struct Case {
        std::uint32_t stand, home;
        bool takes;
    } cases[] = {{0, 0, true}, {4, 0, false}, {4, 4, true}, {0, 4, false}, {2, 0, true},
                 {6, 4, true}, {1, 0, true},  {5, 4, true},  {7, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(stConfettiStandAccepts(c.stand, c.home), c.takes) << c.stand << " " << c.home;
    // The facing by stand class: ends x 6 in x, class 1 (2 and 6) x 5 in z.
    const zqVec3 d{0.5f, 0.0f, 0.5f};
    EXPECT_FLOAT_EQ(stConfettiFacing(0, d).x, 3.0f);
    EXPECT_FLOAT_EQ(stConfettiFacing(4, d).z, 0.5f);
    EXPECT_FLOAT_EQ(stConfettiFacing(2, d).z, 2.5f);
    EXPECT_FLOAT_EQ(stConfettiFacing(3, d).x, 0.5f);
    EXPECT_FLOAT_EQ(stConfettiFacing(3, d).z, 0.5f);
}

// A throw that puts the piece one fall step above the floor, standing up
// (its first edge without horizontal length), without velocity or sway.
bool lowThrow(stConfettiEmitter& e, stConfettiPiece& p)
{
    p.position = {1.0f, e.floorY + e.fallStep, 2.0f};
    p.velocity = {0.0f, 0.0f, 0.0f};
    p.edge[0] = {0.0f, e.size, 0.0f};
    p.edge[1] = {e.size, 0.0f, 0.0f};
    p.sway[0] = p.sway[1] = 0.0f;
    p.alive = 255;
    p.colour[0] = p.colour[1] = p.colour[2] = 208;
    return true;
}

// The same a metre up: it tumbles.
bool highThrow(stConfettiEmitter& e, stConfettiPiece& p)
{
    lowThrow(e, p);
    p.position.y = 1.0f;
    p.edge[0] = {e.size, 0.0f, 0.0f};
    p.edge[1] = {0.0f, 0.0f, e.size};
    return true;
}

TEST(StObjConfetti, OneThrowAStepLandingFlatAndFreeTheStepAfter)
{
    stConfettiEmitter e;
    e.prepare(0, 3);
    auto alive = [&] {
        std::uint32_t n = 0;
        for (const stConfettiPiece& p : e.pieces)
            n += p.alive != 0 ? 1 : 0;
        return n;
    };
    // Step 1: piece 0 thrown and landed at once, laid flat with the fixed
    // pair of edges (its first edge had no horizontal length), drawn.
    e.step(&lowThrow);
    EXPECT_EQ(alive(), 1u);
    const stConfettiPiece& p = e.pieces[0];
    EXPECT_FLOAT_EQ(p.position.y, e.floorY);
    EXPECT_FLOAT_EQ(p.edge[0].z, -e.size);
    EXPECT_FLOAT_EQ(p.edge[1].x, e.size);
    for (const zqVec3& c : p.corners)
        EXPECT_FLOAT_EQ(c.y, e.floorY);
    // Corner 0 = position - (e1 + e2) / 2.
    EXPECT_FLOAT_EQ(p.corners[0].x, 1.0f - 0.5f * e.size);
    EXPECT_FLOAT_EQ(p.corners[0].z, 2.0f + 0.5f * e.size);
    EXPECT_FLOAT_EQ(p.corners[3].x, 1.0f + 0.5f * e.size);
    EXPECT_EQ(p.packed, 0xFFD0D0D0u);
    // Step 2: piece 0 stops and, the first free piece, is thrown again;
    // pieces 1 and 2 wait (one throw a step).
    e.step(&lowThrow);
    EXPECT_EQ(alive(), 1u);
    EXPECT_EQ(e.pieces[0].alive, 255);
    EXPECT_EQ(e.pieces[1].alive, 0);

    // In the air the edges turn by the spin and keep their length; landing
    // lays the first edge's horizontal direction flat.
    stConfettiEmitter f;
    f.prepare(1, 1);
    f.step(&highThrow);
    const stConfettiPiece& q = f.pieces[0];
    auto length = [](const zqVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
    EXPECT_NEAR(length(q.edge[0]), f.size, 1e-5f);
    EXPECT_GT(std::fabs(q.edge[0].y), 1e-3f);  // turned out of the ground plane
    for (int i = 0; i < 60 && q.position.y > f.floorY; ++i)
        f.step(&highThrow);
    EXPECT_FLOAT_EQ(q.position.y, f.floorY);
    EXPECT_FLOAT_EQ(q.edge[0].y, 0.0f);
    EXPECT_NEAR(length(q.edge[0]), f.size, 1e-5f);
    EXPECT_NEAR(q.edge[1].x, -q.edge[0].z, 1e-6f);
    EXPECT_NEAR(q.edge[1].z, q.edge[0].x, 1e-6f);

    // A thrower that fails leaves every free piece on the ground.
    stConfettiEmitter none;
    none.prepare(1, 5);
    for (int i = 0; i < 10; ++i)
        none.step([](stConfettiEmitter&, stConfettiPiece&) { return false; });
    for (const stConfettiPiece& r : none.pieces)
        EXPECT_EQ(r.alive, 0);
}

TEST(StObjConfetti, AThrowFromAStandFacesItsDirection)
{
    stConfettiEmitter e;
    e.prepare(0, 1);
    e.side = 0;
    stConfettiPiece p;
    // Stand 4 is not side 0's end: refused, the piece untouched.
    EXPECT_FALSE(e.throwFrom(p, {50.0f, 5.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 4, 0.0f));
    EXPECT_EQ(p.alive, 0);
    // From the near side stand (2) facing -z: the piece starts near the spot
    // and moves towards the pitch (negative z) and falls.
    ASSERT_TRUE(e.throwFrom(p, {0.0f, 5.0f, 40.0f}, {0.0f, 0.0f, -1.0f}, 2, 0.0f));
    EXPECT_EQ(p.alive, 255);
    EXPECT_LT(p.velocity.z, 0.01f);
    EXPECT_GE(p.velocity.y, 0.0f);
    EXPECT_LE(p.velocity.y, 0.002f);
    EXPECT_NEAR(p.position.y, 5.0f, 1.0f);
    EXPECT_NEAR(p.position.z, 40.0f, 7.0f);
    EXPECT_TRUE(p.colour[0] == 255 || p.colour[0] == 208 || p.colour[0] == 160 || p.colour[0] == 192);
    // A shaded spot darkens: brightness min(1, 1 - 0.9 + 0.5) = 0.6.
    stConfettiPiece q;
    ASSERT_TRUE(e.throwFrom(q, {0.0f, 5.0f, 40.0f}, {0.0f, 0.0f, -1.0f}, 2, 0.9f));
    EXPECT_LE(q.colour[0], 153);
}

}  // namespace

namespace {

TEST(StObjGateFlags, CountsByHalfAndQuality)
{
    struct Case {
        std::uint32_t half;
        float q;
        std::uint32_t n;
    } cases[] = {{0, 1.0f, 100}, {1, 1.0f, 50}, {0, 0.5f, 50}, {1, 0.5f, 25}, {0, 0.0f, 0}, {1, 0.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(stObjGateFlag::countFor(c.half, c.q), c.n) << c.half << " " << c.q;
}

}  // namespace

namespace {

TEST(StObjStandWords, TakenFromTheCrowdBlocksAtRelease)
{
    stObjEntry* set = stObjEntry::create();
    int model = 0;
    void* blocks[8] = {nullptr, &model, nullptr, nullptr, reinterpret_cast<void*>(1), nullptr, nullptr, &model};
    stObjCrowdBlocksTake(set, blocks);
    const std::uint32_t expected[8] = {0, 1, 0, 0, 1, 0, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(set->standWords[i], expected[i]) << i;
    stObjEntry::destroy(set);
}

}  // namespace
