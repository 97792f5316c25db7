// The stadium's layout data read by the game's parsers from blocks the
// tools/ writers make: quad lists and the surface layout block, placement
// tables, reference-point tables; blocks whose counts or offsets run past
// them are refused. Also the collision set's own rules, the presets' group
// operations and the plane-mesh primitive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/draw/st/stCollision.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stLayout.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPlacement.h"
#include "prg/draw/st/stPlaneMesh.h"
#include "prg/draw/st/stPresets.h"
#include "prg/draw/st/stReferencePoints.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stTeamTextures.h"
#include "prg/draw/st/stUpdateControl.h"
#include "prg_draw_st/stTestFixture.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"
#include "zq/gpuSoftImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtools::StadiumQuad;
using klvtools::stadiumRectangle;

void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }
std::uint32_t get32(const Bytes& b, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// A wall across x at x = 0 facing +x, 2 x 2 from the origin.
StadiumQuad wall() { return stadiumRectangle({0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}); }

TEST(StadiumLayoutData, QuadListsAreReadAndInflatedByTheBallRadius)
{
    const Bytes bytes = klvtools::stadiumQuadList({wall(), wall()});
    ASSERT_EQ(bytes.size(), 4u + 2 * 60u);
    std::vector<stQuad> quads;
    ASSERT_TRUE(stQuadListRead(bytes.data(), bytes.size(), &quads));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].corner[3][1], 2.0f);
    EXPECT_FLOAT_EQ(quads[1].corner[3][2], 2.0f);
    EXPECT_FLOAT_EQ(quads[1].normal[0], 1.0f);
    // Every side pushed out by 0.109375 at both ends, then the face moved
    // along its normal by as much.
    stCollisionSet::inflate(quads);
    const float r = 0.109375f;
    EXPECT_FLOAT_EQ(quads[0].corner[0][0], r);
    EXPECT_FLOAT_EQ(quads[0].corner[0][1], -r);
    EXPECT_FLOAT_EQ(quads[0].corner[0][2], -r);
    EXPECT_FLOAT_EQ(quads[0].corner[3][1], 2.0f + r);
    EXPECT_FLOAT_EQ(quads[0].corner[3][2], 2.0f + r);

    // A count past the block, a cut block and a NaN are refused.
    Bytes tooMany = bytes;
    put32(tooMany, 0, 3);
    EXPECT_FALSE(stQuadListRead(tooMany.data(), tooMany.size(), &quads));
    EXPECT_TRUE(quads.empty());
    put32(tooMany, 0, 0x4444445u);  // 60 x count wraps in 32 bits
    EXPECT_FALSE(stQuadListRead(tooMany.data(), tooMany.size(), &quads));
    EXPECT_FALSE(stQuadListRead(bytes.data(), bytes.size() - 1, &quads));
    EXPECT_FALSE(stQuadListRead(bytes.data(), 3, &quads));
    Bytes nan = bytes;
    const float n = NAN;
    std::memcpy(&nan[4 + 60 + 20], &n, 4);
    EXPECT_FALSE(stQuadListRead(nan.data(), nan.size(), &quads));
}

TEST(StadiumLayoutData, TheCollisionSetComesFromTheLayoutBlocksAndIsInstalled)
{
    stCore* core = stCore::create();
    core->params->halfLength = 50.0f;
    core->params->halfWidth = 30.0f;
    // Surface lists A, B, C, D with 1, 2, 3, 4 quads; the header names A at
    // 0, B at 8, D at 16 and C at 24.
    std::vector<StadiumQuad> lists[4];
    for (int l = 0; l < 4; ++l)
        lists[l].assign(std::size_t(l + 1), wall());
    const Bytes surface = klvtools::stadiumSurfaceBlock(lists[0], lists[1], lists[2], lists[3]);
    EXPECT_EQ(get32(surface, 0), 32u);
    EXPECT_EQ(get32(surface, 8), 32u + 64u);
    EXPECT_EQ(get32(surface, 24), 32u + 64u + 124u);
    EXPECT_EQ(get32(surface, 16), 32u + 64u + 124u + 184u);
    core->setDataSlot(kStSurfaceSlot, surface.data(), surface.size());
    // Boundary list 4 (x = -halfLength) and list 6 (z = -halfWidth).
    const Bytes four = klvtools::stadiumQuadList({wall()});
    const Bytes six = klvtools::stadiumQuadList(
        {stadiumRectangle({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f})});
    const std::vector<klvtools::StadiumPackItem> items = {{four, 0}, {Bytes(4, 0), 0}, {six, 0}};
    const Bytes table = klvtools::stadiumPack(items);
    stPackView view;
    ASSERT_TRUE(view.open(table.data(), table.size()));
    stCollisionQuadLists(core, view);
    stCollisionBuild(core);
    stCollisionSet* set = core->layoutRecord;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(stCollisionSet::current(), set);
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(set->list(l).size(), std::size_t(l + 1)) << l;
    EXPECT_EQ(set->list(4).size(), 1u);
    EXPECT_EQ(set->list(5).size(), 0u);
    EXPECT_EQ(set->list(7).size(), 0u);
    const float r = stCollisionSet::kBallRadius;
    EXPECT_FLOAT_EQ(set->list(4)[0].corner[0][0], -50.0f + r);
    EXPECT_FLOAT_EQ(set->list(6)[0].corner[0][2], -30.0f + r);
    EXPECT_FLOAT_EQ(set->list(6)[0].corner[0][0], -r);

    // A surface list whose offset is past the block is refused: that list
    // stays empty, the others are kept.
    Bytes damaged = surface;
    put32(damaged, 8, std::uint32_t(damaged.size()));
    core->setDataSlot(kStSurfaceSlot, damaged.data(), damaged.size());
    stCollisionBuild(core);
    EXPECT_EQ(core->layoutRecord->list(1).size(), 0u);
    EXPECT_EQ(core->layoutRecord->list(2).size(), 3u);
    EXPECT_EQ(stCollisionSet::current(), core->layoutRecord);

    // The clear takes it down: the default set answers again.
    core->clear();
    EXPECT_EQ(core->layoutRecord, nullptr);
    EXPECT_EQ(stCollisionSet::current(), nullptr);
    core->clear();  // twice is harmless
    stCore::destroy(core);
}

TEST(StadiumLayoutData, TheCollisionRules)
{
    stCollisionSet set;
    // One wall at x = +10 facing -x (list 7), one at x = -10 facing +x
    // (list 4), and a stand front further out at x = +20 (list 3).
    const auto at = [](float x, float nx) {
        stQuad q;
        const float c[4][3] = {{x, 0, -5}, {x, 4, -5}, {x, 0, 5}, {x, 4, 5}};
        std::memcpy(q.corner, c, sizeof c);
        q.normal[0] = nx;
        return q;
    };
    set.setList(7, {at(10.0f, -1.0f)});
    set.setList(4, {at(-10.0f, 1.0f)});
    set.setList(3, {at(20.0f, -1.0f)});
    const float r = stCollisionSet::kBallRadius;
    float hit[3], reflected[3];
    struct Case {
        float position[3], movement[3];
        std::int32_t answer;
    };
    const Case cases[] = {
        {{0, 1, 0}, {20, 0, 0}, 1},              // x = 0: list 7 first
        {{0, 1, 0}, {-20, 0, 0}, 0},             // x = 0 never tries list 4
        {{-1, 1, 0}, {-20, 0, 0}, 1},            // x < 0 does
        {{0, 1, 0}, {10 - r, 0, 0}, 1},          // t = 1 hits
        {{0, 1, 0}, {9.8f, 0, 0}, 0},            // short of it
        {{0, 1, 0}, {0, 0, 20}, 0},              // parallel
        {{12, 1, 0}, {-4, 0, 0}, 0},             // through it, leaving its face
        {{15, 1, 0}, {10, 0, 0}, 2},             // the stand front behind
        {{0, 6, 0}, {30, 0, 0}, 0},              // over both
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.collide(c.movement, c.position, hit, reflected), c.answer)
            << c.position[0] << " " << c.movement[0] << " " << c.movement[2];
    ASSERT_EQ(set.collide(cases[0].movement, cases[0].position, hit, reflected), 1);
    EXPECT_FLOAT_EQ(hit[0], 10.0f - r);
    EXPECT_FLOAT_EQ(reflected[0], -1.0f);
}

TEST(StadiumLayoutData, PlacementTablesByKindAndTheirRefusal)
{
    klvtools::StadiumPlacementTables t;
    const auto records = [](std::uint8_t tag, int n) {
        std::vector<klvtools::StadiumPlacementRecord> v;
        for (int i = 0; i < n; ++i) {
            klvtools::StadiumPlacementRecord r;
            r.values[0] = float(tag) + 0.5f * float(i);
            r.small = {tag, std::uint8_t(i), 7, 9};
            v.push_back(r);
        }
        return v;
    };
    for (std::uint8_t i = 0; i < 4; ++i)
        t.kind0[i] = records(std::uint8_t(10 + i), i + 1);
    for (std::uint8_t i = 0; i < 3; ++i)
        t.kind1[i] = records(std::uint8_t(20 + i), 2);
    t.kind2[1] = records(31, 3);
    t.kind3 = records(40, 1);
    const Bytes block = klvtools::stadiumPlacementTables(t);
    // Kind 0 table 0 sits at the offset of byte 8, table 2 at byte 0.
    EXPECT_EQ(get32(block, get32(block, 8)), 1u);
    EXPECT_EQ(get32(block, get32(block, 0)), 3u);

    ASSERT_TRUE(stPlacementSelect(block.data(), block.size()));
    EXPECT_TRUE(stPlacementLoaded());
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(stPlacementCount(0, i), i + 1) << i;
    EXPECT_EQ(stPlacementCount(1, 2), 2u);
    EXPECT_EQ(stPlacementCount(2, 0), 0u);
    EXPECT_EQ(stPlacementCount(2, 1), 3u);
    EXPECT_EQ(stPlacementCount(3, 0), 1u);
    // Unknown kinds and tables answer 0.
    EXPECT_EQ(stPlacementCount(4, 0), 0u);
    EXPECT_EQ(stPlacementCount(3, 1), 0u);
    EXPECT_EQ(stPlacementCount(1, 3), 0u);
    const std::uint8_t* rec = stPlacementRecord(0, 3, 2);
    ASSERT_NE(rec, nullptr);
    float x;
    std::memcpy(&x, rec, 4);
    EXPECT_FLOAT_EQ(x, 14.0f);
    EXPECT_EQ(stPlacementValue(0, 3, 2, 0), 13);
    EXPECT_EQ(stPlacementValue(0, 3, 2, 1), 2);
    EXPECT_EQ(stPlacementValue(0, 3, 2, 2), 7);
    EXPECT_EQ(stPlacementValue(0, 3, 2, 3), 9);
    EXPECT_EQ(stPlacementValue(0, 3, 2, 4), 0);
    EXPECT_EQ(stPlacementRecord(0, 3, 4), nullptr);
    EXPECT_EQ(stPlacementValue(0, 3, 4, 0), 0);

    // Damaged: a count past the block (kind 1 table 0) and an offset past it
    // (kind 3): those two read as empty, the rest is kept.
    Bytes damaged = block;
    put32(damaged, get32(damaged, 28), 1000);
    put32(damaged, 16, std::uint32_t(damaged.size()));
    EXPECT_FALSE(stPlacementSelect(damaged.data(), damaged.size()));
    EXPECT_EQ(stPlacementCount(1, 0), 0u);
    EXPECT_EQ(stPlacementCount(3, 0), 0u);
    EXPECT_EQ(stPlacementCount(1, 1), 2u);
    EXPECT_EQ(stPlacementCount(0, 3), 4u);
    // Shorter than the header: refused whole.
    EXPECT_FALSE(stPlacementSelect(block.data(), 40));
    EXPECT_EQ(stPlacementCount(0, 3), 0u);
    // No block: empty and not loaded.
    EXPECT_TRUE(stPlacementSelect(nullptr, 0));
    EXPECT_FALSE(stPlacementLoaded());
}

TEST(StadiumLayoutData, ReferencePointTablesComeFromThePairTables)
{
    klvtools::StadiumPointTable a, b;
    a.origin = {1.0f, 2.0f, 3.0f};
    a.points = {{4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}};
    b.origin = {-1.0f, 0.0f, -3.0f};
    const Bytes block = klvtools::stadiumPairTables(a, b);
    stCore* core = stCore::create();
    core->setDataSlot(3, block.data(), block.size());
    core->publishPairTables();
    ASSERT_TRUE(stReferencePointsBind(core));
    EXPECT_EQ(stReferencePointCount(0), 2u);
    EXPECT_EQ(stReferencePointCount(1), 0u);
    float p[3];
    ASSERT_TRUE(stReferencePointGet(0, -1, p));
    EXPECT_FLOAT_EQ(p[2], 3.0f);
    ASSERT_TRUE(stReferencePointGet(0, 1, p));
    EXPECT_FLOAT_EQ(p[0], 7.0f);
    EXPECT_FALSE(stReferencePointGet(0, 2, p));
    EXPECT_FALSE(stReferencePointGet(0, -2, p));
    EXPECT_FALSE(stReferencePointGet(2, 0, p));
    ASSERT_TRUE(stReferencePointGet(1, -1, p));
    EXPECT_FLOAT_EQ(p[0], -1.0f);
    EXPECT_FALSE(stReferencePointGet(1, 0, p));

    // Table 0's count past its block: refused, table 1 kept.
    Bytes damaged = block;
    put32(damaged, get32(damaged, 0) + 12, 1000);
    core->setDataSlot(3, damaged.data(), damaged.size());
    core->publishPairTables();
    EXPECT_FALSE(stReferencePointsBind(core));
    EXPECT_EQ(stReferencePointCount(0), 0u);
    EXPECT_FALSE(stReferencePointGet(0, -1, p));
    EXPECT_TRUE(stReferencePointGet(1, -1, p));
    core->clear();
    EXPECT_FALSE(stReferencePointGet(1, -1, p));
    stCore::destroy(core);
}

// Render objects of the presets' table: group mask, kind bit, third value.
struct Piece {
    std::uint32_t group;
    std::uint16_t kind;
    std::uint32_t third;
};

class StadiumPresets : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = stCore::create();
        for (const Piece& p : {Piece{0x100, 0x2, 1}, Piece{0x1, 0x2, 1}, Piece{0x100, 0x8, 0}, Piece{0x40, 0x80, 0},
                               Piece{0x400, 0x1, 3}, Piece{0x80000, 0x10, 2}}) {
            auto* o = new stRenderObj();
            o->groupMask = p.group;
            o->kindBit = p.kind;
            o->thirdValue = p.third;
            o->shown = 5;
            core->boards.push_back(o);
        }
    }
    void TearDown() override { stCore::destroy(core); }
    std::vector<int> holds() const
    {
        std::vector<int> out;
        for (const stRenderObj* o : core->boards)
            out.push_back(o->hold);
        return out;
    }
    std::vector<int> shown() const
    {
        std::vector<int> out;
        for (const stRenderObj* o : core->boards)
            out.push_back(o->shown);
        return out;
    }
    stCore* core = nullptr;
};

TEST_F(StadiumPresets, FlagBitsHoldAndShowGroupsOfRenderObjects)
{
    struct Case {
        std::uint32_t flagsA, flagsB;
        std::vector<int> holds, shown;
    };
    const std::vector<int> none = {0, 0, 0, 0, 0, 0}, asIs = {5, 5, 5, 5, 5, 5};
    const Case cases[] = {
        // Stand lights 0x1: kinds 0x106 held within group mask 0x10300.
        {0x1, 0, {1, 0, 0, 0, 0, 0}, asIs},
        // 0x8: kinds 0x1C within 0x10300.
        {0x8, 0, {0, 0, 1, 0, 0, 0}, asIs},
        // Crowd 0x40: kind 0x80 within group mask 0x40.
        {0x40, 0, {0, 0, 0, 1, 0, 0}, asIs},
        // 0x2000 groups 0xC00; 0x4000 groups 0x80020.
        {0x2000, 0, {0, 0, 0, 0, 1, 0}, asIs},
        {0x4000, 0, {0, 0, 0, 0, 0, 1}, asIs},
        // Flag word B: 0x2 shows third value 3; 0x40 makes third values 0
        // and 1 the show byte; 0x4 does so for kinds 0x106 only.
        {0, 0x2, none, {5, 5, 5, 5, 1, 5}},
        {0, 0x40, none, {1, 1, 0, 0, 5, 5}},
        {0, 0x4, none, {1, 1, 5, 5, 5, 5}},
        // An all-zero entry changes nothing.
        {0, 0, none, asIs},
    };
    for (const Case& c : cases) {
        for (stRenderObj* o : core->boards) {
            o->hold = 0;
            o->shown = 5;
        }
        stPresetEntry e;
        e.key = 1;
        e.flagsA = c.flagsA;
        e.flagsB = c.flagsB;
        stApplyPresetEntry(e);
        EXPECT_EQ(holds(), c.holds) << std::hex << c.flagsA << " " << c.flagsB;
        EXPECT_EQ(shown(), c.shown) << std::hex << c.flagsA << " " << c.flagsB;
    }
    // Anisotropy 16 on stage 0 of every object.
    stPresetEntry aniso;
    aniso.flagsB = 0x1;
    stApplyPresetEntry(aniso);
    for (const stRenderObj* o : core->boards)
        EXPECT_EQ(o->anisotropy[0], 16u);
    // A key that is not in the list changes nothing.
    core->updateControl->settings.entry(2).flagsA = 0x2000;
    for (stRenderObj* o : core->boards)
        o->hold = 0;
    stApplyPreset(3);
    EXPECT_EQ(holds(), std::vector<int>(6, 0));
    stApplyPreset(2);
    EXPECT_EQ(holds(), (std::vector<int>{0, 0, 0, 0, 1, 0}));
}

TEST(StadiumPlaneMesh, OnePlaneOfOneCellIsFourVerticesAndTwoTriangles)
{
    stPlaneRecord r;
    r.width = 2.0f;
    r.height = 1.0f;
    r.a0 = 0.25f;
    r.as = 0.5f;
    r.bs = 1.0f;
    r.attach[0] = 10.0f;
    r.colour[0] = 1.0f;
    r.colour[1] = 0.5f;
    r.colour[2] = 0.0f;
    stPlaneMesh* mesh = stPrimitivePlaneBuild(1, &r);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->indices, (std::vector<std::uint16_t>{0, 2, 1, 3}));
    EXPECT_EQ(mesh->stripTriangles(), 2u);
    // Vertex (e = 1, k = 0): local (0, 0, width) moved by the attachment.
    EXPECT_FLOAT_EQ(mesh->vertices[2].x, 10.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[2].z, 2.0f);
    // (e = 0, k = 1): local (height, 0, 0).
    EXPECT_FLOAT_EQ(mesh->vertices[1].x, 11.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[1].u, 0.75f);
    EXPECT_FLOAT_EQ(mesh->vertices[2].v, 1.0f);
    EXPECT_EQ(mesh->vertices[0].argb, 0xFFFF7F00u);
    EXPECT_FLOAT_EQ(mesh->normals[1], 1.0f);
    EXPECT_NEAR(mesh->lightDirection[0] * mesh->lightDirection[0] + mesh->lightDirection[1] * mesh->lightDirection[1] +
                    mesh->lightDirection[2] * mesh->lightDirection[2],
                1.0f, 1e-6f);
    ASSERT_EQ(mesh->springs.size(), 4u);
    EXPECT_FLOAT_EQ(mesh->springs[0].rest, 1.0f);  // along k: height / ny
    EXPECT_FLOAT_EQ(mesh->springs[1].rest, 2.0f);  // along e: width / nx
    for (const stClothPoint& p : mesh->points) {
        EXPECT_FLOAT_EQ(p.mass, 100.0f);
        EXPECT_FLOAT_EQ(p.damping, 0.01f);
        EXPECT_EQ(p.pinned, 0);
    }

    // Stretch the cloth: pinned points keep force 0 whatever the springs
    // pull; the others take weight and spring.
    mesh->pinPlane(0);
    for (const stClothPoint& p : mesh->points)
        EXPECT_EQ(p.pinned, 1);  // k = 0 and k = ny of every line
    mesh->points[1].pinned = 0;
    mesh->points[3].pinned = 0;
    mesh->vertices[1].x += 3.0f;  // spring (0, 1) stretched from 1 to 4
    mesh->clothForces();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mesh->points[0].force[i], 0.0f);
    // Point 1: weight -0.2 x 100, spring (0, 1) -1.5 in x, spring (1, 3)
    // pulling it back toward point 3 too.
    EXPECT_FLOAT_EQ(mesh->points[1].force[1], -20.0f);
    const float l13 = std::sqrt(13.0f), s13 = -((l13 - 2.0f) * 0.5f) / l13;
    EXPECT_NEAR(mesh->points[1].force[0], -1.5f + 3.0f * s13, 1e-5f);
    EXPECT_NEAR(mesh->points[3].force[0], -3.0f * s13, 1e-5f);
    delete mesh;
}

TEST(StadiumPlaneMesh, PlanesAndRowsAreJoinedIntoOneStrip)
{
    stPlaneRecord r[2];
    r[0].nx = 2;
    r[0].ny = 1;
    r[1].nx = 1;
    r[1].ny = 2;
    stPlaneMesh* mesh = stPrimitivePlaneBuild(2, r);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 6u + 6u);
    EXPECT_EQ(mesh->segments[1].firstVertex, 6u);
    // Plane 0: rows (0, 1 | 2, 3) and (2, 3 | 4, 5); plane 1: (6, 7, 8 | 9,
    // 10, 11), each join repeating the last and the next first index.
    EXPECT_EQ(mesh->indices,
              (std::vector<std::uint16_t>{0, 2, 1, 3, 3, 2, 2, 4, 3, 5, 5, 6, 6, 9, 7, 10, 8, 11}));
    delete mesh;
    // No plane, an empty plane, more vertices than 16-bit indices reach.
    EXPECT_EQ(stPrimitivePlaneBuild(0, r), nullptr);
    r[1].ny = 0;
    EXPECT_EQ(stPrimitivePlaneBuild(2, r), nullptr);
    r[1].ny = 300;
    r[1].nx = 300;
    EXPECT_EQ(stPrimitivePlaneBuild(2, r), nullptr);
}

// A waving flag: its pinned points swing about the vertical through the
// attachment point by amplitude x sin(phase), the phase moving by its rate
// each step.
TEST(StadiumPlaneMesh, AWavingFlagSwingsItsPinnedPointsAboutItsAttachment)
{
    stPlaneRecord r;
    r.width = 2.0f;
    r.height = 1.0f;
    r.attach[0] = 10.0f;
    r.attach[1] = 3.0f;
    r.attach[2] = -4.0f;
    stPlaneMesh* mesh = stPrimitivePlaneBuild(1, &r);
    ASSERT_NE(mesh, nullptr);
    mesh->pinPlane(0);
    // Still before it is started.
    mesh->step();
    EXPECT_FLOAT_EQ(mesh->vertices[2].z, -2.0f);
    mesh->initInstance(0, 0.0f, 1.5707963f, 0.5f);
    mesh->step();
    // Vertex 2 (e = 1, k = 0) rests 2 m along z from the attachment; a
    // swing of 0.5 rad takes it to (10 + 2 sin 0.5, 3, -4 + 2 cos 0.5).
    EXPECT_NEAR(mesh->vertices[2].x, 10.0f + 2.0f * std::sin(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(mesh->vertices[2].y, 3.0f);
    EXPECT_NEAR(mesh->vertices[2].z, -4.0f + 2.0f * std::cos(0.5f), 1e-5f);
    // Vertex 1 (e = 0, k = 1) rests 1 m along x: (10 + cos 0.5, 3, -4 - sin 0.5).
    EXPECT_NEAR(mesh->vertices[1].x, 10.0f + std::cos(0.5f), 1e-5f);
    EXPECT_NEAR(mesh->vertices[1].z, -4.0f - std::sin(0.5f), 1e-5f);
    // The attachment itself stays.
    EXPECT_FLOAT_EQ(mesh->vertices[0].x, 10.0f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].z, -4.0f);
    // Two more steps: phase 3 pi / 2, the swing the other way.
    mesh->step();
    mesh->step();
    EXPECT_NEAR(mesh->vertices[2].x, 10.0f - 2.0f * std::sin(0.5f), 1e-5f);
    // A wave of values that are not numbers is not taken.
    mesh->initInstance(0, std::nanf(""), 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(mesh->waves[0].rate, 1.5707963f);
    delete mesh;
}

// A free point hangs on its springs: weight over mass times the step
// changes its velocity, damping takes 1 %, the velocity moves it.
TEST(StadiumPlaneMesh, AFreePointFallsByItsWeightOverOneStep)
{
    stPlaneRecord r;
    r.ny = 2;  // three points a line: the middle one is free
    r.attach[1] = 5.0f;
    stPlaneMesh* mesh = stPrimitivePlaneBuild(1, &r);
    ASSERT_NE(mesh, nullptr);
    mesh->pinPlane(0);
    ASSERT_EQ(mesh->points[1].pinned, 0);
    const float y0 = mesh->vertices[1].y;
    mesh->step();
    const float dt = 1.0f / 60.0f, v = (-20.0f / 100.0f * dt) * 0.99f;
    EXPECT_NEAR(mesh->points[1].velocity[1], v, 1e-9f);
    EXPECT_NEAR(mesh->vertices[1].y, y0 + v * dt, 1e-6f);
    EXPECT_FLOAT_EQ(mesh->vertices[0].y, 5.0f);  // pinned
    EXPECT_FLOAT_EQ(mesh->vertices[2].y, 5.0f);
    // Over many steps it sags below its pinned neighbours and stays finite.
    for (int i = 0; i < 600; ++i)
        mesh->step();
    EXPECT_LT(mesh->vertices[1].y, 5.0f);
    EXPECT_TRUE(std::isfinite(mesh->vertices[1].y));
    delete mesh;
}

class StadiumTeamTextures : public sttest::StadiumTest {};

TEST_F(StadiumTeamTextures, ColoursAreAlikeWithoutContrastAndTheTeamTextureCopiesEntriesOneAndTwo)
{
    const std::uint8_t red[4] = {200, 40, 56, 255}, nearRed[4] = {205, 45, 50, 0}, blue[4] = {40, 80, 160, 255};
    EXPECT_TRUE(stColourLike(red, nearRed));
    EXPECT_FALSE(stColourLike(red, blue));
    EXPECT_FALSE(stColourLike(red, nullptr));

    stCore* core = stCore::create();
    core->setColour(0, 200, 40, 56);
    core->setColour(4, 40, 80, 160);
    const auto image = [](std::uint8_t v, std::uint16_t w, std::uint16_t h) {
        return klvtools::writeImageRecord(0, 32, w, h, {}, Bytes(std::size_t(w) * h * 4, v));
    };
    const Bytes pack = klvtools::stadiumPack({{image(255, 128, 64), 0}, {image(60, 8, 4), 0}, {image(90, 16, 2), 0}});
    stTeamTexMake maker;
    gpuImage* out = stTeamTexMakeRun(&maker, core, pack.data(), pack.size());
    ASSERT_NE(out, nullptr);
    // The first team colour matched the reference red exactly.
    EXPECT_EQ(maker.colours[0][0][0], 200);
    ASSERT_NE(maker.further[0], nullptr);
    ASSERT_NE(maker.further[1], nullptr);
    EXPECT_EQ(maker.further[0]->width, 8);
    EXPECT_EQ(maker.further[1]->height, 2);
    std::uint8_t p[4];
    maker.further[1]->readPixel(3, 1, p);
    EXPECT_EQ(p[0], 90);
    EXPECT_EQ(p[3], 90);
    // The core releases them with its textures.
    core->pushTexture(0, out);
    core->pushTexture(0, maker.further[0]);
    core->pushTexture(0, maker.further[1]);
    stCore::destroy(core);
}

}  // namespace
