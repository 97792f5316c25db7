// The crowd, headless: stands, groups and lines built from layout blocks
// written by the tools' crowd writer; the quad tree; the blocks' levels of
// detail for cameras placed by hand; the crowd object's decisions and
// stepping; the crowd manager's options; and stadium 1 of the default data
// set built through the stadium commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvCrowdWriter.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuResource.h"
#include "zq/zqModel.h"
#include "prg/system/file/sysFileIds.h"
#include <map>

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtools::CrowdGroup;
using klvtools::CrowdStand;

// A flat group: front edge P2 (x0, y, z) to P3 (x1, y, z), back edge
// `depth` further along +z, facing -z.
CrowdGroup flatGroup(float x0, float x1, float y, float z, float depth, std::uint8_t rows)
{
    CrowdGroup g;
    g.rows = rows;
    g.basePercent = 100;
    g.facing[0] = 0.0f;
    g.facing[1] = -1.0f;
    const float c[4][3] = {{x0, y, z + depth}, {x1, y, z + depth}, {x0, y, z}, {x1, y, z}};
    std::memcpy(g.corners, c, sizeof c);
    for (auto& col : g.colours) {
        col[0] = 100;
        col[1] = 120;
        col[2] = 140;
        col[3] = 255;
    }
    return g;
}

CrowdStand standOf(std::vector<CrowdGroup> groups, const float centre[3] = nullptr, const float half[3] = nullptr)
{
    CrowdStand s;
    const float c[3] = {0.0f, 4.0f, 45.0f}, h[3] = {60.0f, 4.0f, 5.0f};
    for (int k = 0; k < 3; ++k) {
        s.centre[k] = centre ? centre[k] : c[k];
        s.half[k] = half ? half[k] : h[k];
    }
    s.groups = std::move(groups);
    return s;
}

// A stand built from one block, with the fill percentages given.
struct BuiltStand {
    BuiltStand(const CrowdStand& s, std::int32_t index, std::uint8_t fillBase = 100, std::uint8_t fillAlt = 100,
               std::uint32_t options = 0)
    {
        std::array<std::optional<CrowdStand>, 8> entries;
        entries[klvtools::crowdEntryOfStand(std::uint32_t(index))] = s;
        const Bytes bytes = klvtools::crowdLayout(entries);
        EXPECT_TRUE(layout.bind(bytes.data(), bytes.size()));
        stAudiBuildParams p;
        p.fill[0] = fillBase;
        p.fill[1] = fillAlt;
        sysRandomSeed(&gStAudiRandom, 1234);
        stand.build(layout.standFor(std::uint32_t(index)), index, p, options);
    }
    stAudiLayout layout;
    stAudiCrowd stand;
};

// A camera at `eye` looking at `target` (a 640 x 480 window at distance
// 640: 480 lines at a projection scale of 640).
void place(cameraView& v, zqVec3 eye, zqVec3 target)
{
    v.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
    v.setPerspective(0.7f, 640.0f / 480.0f, 0.0f, 0.0f);
    v.setNear(1.0f);
    v.setFar(1000.0f);
}

}  // namespace

// ---- layout ------------------------------------------------------------------------------

TEST(CrowdLayout, EntryKFeedsStandEightMinusK)
{
    std::array<std::optional<CrowdStand>, 8> entries;
    for (std::uint32_t k = 0; k < 8; ++k)
        entries[k] = standOf(std::vector<CrowdGroup>(k + 1, flatGroup(-10, 10, 1, 41, 2, 1)));
    const Bytes bytes = klvtools::crowdLayout(entries);
    stAudiLayout layout;
    ASSERT_TRUE(layout.bind(bytes.data(), bytes.size()));
    // Stand s reads entry (8 - s) mod 8, whose block holds entry + 1 groups.
    const std::uint32_t expected[8] = {1, 8, 7, 6, 5, 4, 3, 2};
    for (std::uint32_t s = 0; s < 8; ++s)
        EXPECT_EQ(stRead32(layout.standFor(s)), expected[s]) << s;
}

TEST(CrowdLayout, OffsetsAndCountsPastTheBlockAreRefused)
{
    std::array<std::optional<CrowdStand>, 8> entries;
    entries[0] = standOf({flatGroup(-10, 10, 1, 41, 2, 1), flatGroup(-10, 10, 1, 41, 2, 1)});
    entries[3] = standOf({flatGroup(-10, 10, 1, 41, 2, 1)});
    const Bytes good = klvtools::crowdLayout(entries);
    const std::uint32_t first = stRead32(good.data()), second = stRead32(good.data() + 12);
    struct Case {
        const char* what;
        std::uint32_t word;  // offset of the word to change
        std::uint32_t value;
        bool entry0Kept, entry3Kept;
    };
    const Case cases[] = {
        {"entry 0 offset past the end", 0, std::uint32_t(good.size()), false, true},
        {"entry 0 header cut by the end", 0, std::uint32_t(good.size() - 27), false, true},
        {"entry 3 offset huge", 12, 0xFFFFFFF0u, true, false},
        {"entry 0 count one too many", first, 3 + 1, false, true},
        {"entry 3 count huge", second, 0x08000000u, true, false},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        b[c.word] = std::uint8_t(c.value);
        b[c.word + 1] = std::uint8_t(c.value >> 8);
        b[c.word + 2] = std::uint8_t(c.value >> 16);
        b[c.word + 3] = std::uint8_t(c.value >> 24);
        stAudiLayout layout;
        EXPECT_FALSE(layout.bind(b.data(), b.size())) << c.what;
        EXPECT_EQ(layout.entry[0] != nullptr, c.entry0Kept) << c.what;
        EXPECT_EQ(layout.entry[3] != nullptr, c.entry3Kept) << c.what;
        // What is left builds without touching what was refused.
        stAudiUpdate* crowd = stAudiUpdate::create();
        crowd->load(layout, stAudiBuildParams{});
        EXPECT_EQ(crowd->stands[0]->groupCount, c.entry0Kept ? 2 : 0) << c.what;
        EXPECT_EQ(crowd->stands[5]->groupCount, c.entry3Kept ? 1 : 0) << c.what;
        delete crowd;
    }
    stAudiLayout shortBlock;
    EXPECT_FALSE(shortBlock.bind(good.data(), 31));
    stAudiLayout none;
    EXPECT_FALSE(none.bind(nullptr, 0));
}

// ---- stands, groups, lines -----------------------------------------------------------------

TEST(CrowdStand, CapsOfAHundredGroupsAndThreeThousandRows)
{
    // 120 records of one row each: the first 100 are taken.
    BuiltStand many(standOf(std::vector<CrowdGroup>(120, flatGroup(-10, 10, 1, 41, 2, 1))), 2);
    EXPECT_EQ(many.stand.groupCount, 100);
    EXPECT_EQ(many.stand.totalRows, 100u);
    EXPECT_EQ(many.stand.groups[99]->index, 99);

    // 11 x 250 rows = 2750; a record of 255 would pass 3000 and is skipped;
    // a later one of 250 still fits; another of 10 no longer does.
    std::vector<CrowdGroup> groups(11, flatGroup(-10, 10, 1, 41, 2, 250));
    groups.push_back(flatGroup(-10, 10, 1, 41, 2, 255));
    groups.push_back(flatGroup(-10, 10, 1, 41, 2, 250));
    groups.push_back(flatGroup(-10, 10, 1, 41, 2, 10));
    BuiltStand rows(standOf(groups), 2, 0, 0);
    EXPECT_EQ(rows.stand.groupCount, 12);
    EXPECT_EQ(rows.stand.totalRows, 3000u);
    EXPECT_EQ(rows.stand.groups[11]->index, 12);
}

TEST(CrowdStand, ThreeStaggeredLinesARowFillWholeCells)
{
    // One row, 20.5 m long, full fill: three lines, each of 10 cells.
    BuiltStand b(standOf({flatGroup(-10.0f, 10.5f, 1.0f, 41.0f, 2.0f, 1)}), 2);
    const stAudiGroup* g = b.stand.groups[0];
    ASSERT_EQ(g->lineCount, 3);
    // Row 0 uses t = 0.001: the front edge moved 0.001 of the depth back.
    const float z0 = 41.0f + 0.001f * 2.0f;
    const float along[3] = {0.0f, 4.0f / 3.0f, 2.0f / 3.0f};
    const float behind[3] = {0.0f, 0.02f, 0.01f};
    for (int s = 0; s < 3; ++s) {
        const stAudiLine& line = g->lines[std::size_t(s)];
        ASSERT_EQ(line.runCount, 1);
        const stAudiLineRun& run = line.runs[0];
        // Facing -z: "behind" is +z.
        const float lineStartX = -10.0f + along[s], lineZ = z0 + behind[s];
        const float len = 10.5f - lineStartX;
        EXPECT_EQ(run.cells, std::int32_t(len / 2.0f)) << s;
        // The run starts at most 0.4 m in (no empty cells at fill 100).
        const float startX = run.start.x;
        EXPECT_GE(startX, lineStartX - 1e-4f) << s;
        EXPECT_LE(startX, lineStartX + 0.4f + 1e-4f) << s;
        // Only the line's start is moved back, so the line leans a little.
        EXPECT_NEAR(run.start.z, lineZ, 1e-3f) << s;
        // Heights lowered by at most 0.5 m.
        EXPECT_LE(run.start.y, 1.0f);
        EXPECT_GE(run.start.y, 0.5f);
        EXPECT_NEAR(std::fabs(run.end.x - run.start.x), 2.0f * float(run.cells), 1e-3f) << s;
        EXPECT_EQ(run.kind, 0);  // stand 2's base kind
        EXPECT_EQ(run.tall, 0);
        EXPECT_GE(run.variant, 0);
        EXPECT_LT(run.variant, 8);
        // The first cell's centre: start + direction + 1 m up.
        EXPECT_NEAR(run.billboardOrigin.x, run.start.x + run.direction.x, 1e-5f);
        EXPECT_NEAR(run.billboardOrigin.y, run.start.y + run.direction.y + 1.0f, 1e-5f);
    }
}

TEST(CrowdStand, ShortLinesAndEmptyFillsBuildNoLine)
{
    // A row G m long: its three lines are G, G - 4/3 and G - 2/3 m long
    // and keep (length x fill) metres; under 2.0 m no line is built.
    struct Case {
        float length;
        std::uint8_t fill;
        std::uint8_t extra;
        int lines;
    };
    const Case cases[] = {
        {1.9f, 100, 0, 0},    // under one cell
        {3.0f, 100, 0, 2},    // 3.0 and 2.33 kept, 1.67 not
        {10.0f, 0, 0, 0},     // fill 0
        {10.0f, 30, 0, 3},    // 3.0, 2.6, 2.8
        {10.0f, 15, 0, 0},    // 1.5, 1.3, 1.4
        {10.0f, 15, 100, 3},  // f = 0.15 + 0.1 x 0.85 = 0.235: 2.35, 2.04, 2.19
        {8.4f, 25, 0, 1},     // 2.1, 1.77, 1.93
    };
    for (const Case& c : cases) {
        CrowdGroup g = flatGroup(0.0f, c.length, 1.0f, 41.0f, 2.0f, 1);
        g.extraFill = c.extra;
        BuiltStand b(standOf({g}), 6, c.fill, c.fill);
        EXPECT_EQ(b.stand.groups[0]->lineCount, c.lines) << c.length << " " << int(c.fill);
        EXPECT_EQ(b.stand.groups[0]->lineCapacity, 3);
        for (std::uint32_t l = 0; l < b.stand.groups[0]->lineCount; ++l)
            EXPECT_GE(b.stand.groups[0]->lines[l].cells, 1);
    }
}

TEST(CrowdStand, AlternateKindFillAndColourJitter)
{
    // p = 0: every line takes the alternate kind (base + 2) and its fill.
    CrowdGroup g = flatGroup(-20, 20, 1, 41, 4, 4);
    g.basePercent = 0;
    BuiltStand alt(standOf({g}), 1, 100, 100);
    for (std::uint32_t l = 0; l < alt.stand.groups[0]->lineCount; ++l) {
        EXPECT_EQ(alt.stand.groups[0]->lines[l].runs[0].kind, 3);
        EXPECT_EQ(alt.stand.groups[0]->lines[l].runs[0].tall, 1);
    }
    BuiltStand none(standOf({g}), 1, 100, 0);
    EXPECT_EQ(none.stand.groups[0]->lineCount, 0);

    // Jitter j = 4 - (random and 7), one value for all six channels,
    // unless a channel of that colour would leave 0..255. Start colour
    // (100, 100, 0): kept whole whenever j < 0; end colour (250, 250, 250):
    // always moved (j <= 4).
    std::vector<CrowdGroup> many;
    for (int i = 0; i < 40; ++i) {
        CrowdGroup c = flatGroup(-20, 20, 1, 41, 4, 1);
        for (int k = 0; k < 4; ++k) {
            const bool left = k == 0 || k == 2;
            c.colours[k][0] = c.colours[k][1] = left ? 100 : 250;
            c.colours[k][2] = left ? 0 : 250;
        }
        many.push_back(c);
    }
    BuiltStand j(standOf(many), 1);
    std::set<int> seen;
    for (int i = 0; i < j.stand.groupCount; ++i)
        for (std::uint32_t l = 0; l < j.stand.groups[i]->lineCount; ++l) {
            const stAudiLineRun& r = j.stand.groups[i]->lines[l].runs[0];
            const int jj = int(r.endColour.x) - 250;
            ASSERT_GE(jj, -3);
            ASSERT_LE(jj, 4);
            seen.insert(jj);
            EXPECT_FLOAT_EQ(r.endColour.y, 250.0f + float(jj));
            EXPECT_FLOAT_EQ(r.endColour.z, 250.0f + float(jj));
            const float keep = jj < 0 ? 0.0f : float(jj);
            EXPECT_FLOAT_EQ(r.startColour.x, 100.0f + keep) << jj;
            EXPECT_FLOAT_EQ(r.startColour.z, keep) << jj;
            EXPECT_FLOAT_EQ(r.colourDelta.x, r.endColour.x - r.startColour.x);
        }
    EXPECT_TRUE(seen.count(-3) + seen.count(-2) + seen.count(-1) > 0);
    EXPECT_TRUE(seen.count(1) + seen.count(2) + seen.count(3) + seen.count(4) > 0);
}

TEST(CrowdStand, SpotQueriesByMaskWithClearFirst)
{
    std::vector<CrowdGroup> groups;
    const std::uint16_t flags[4] = {0x1, 0x2, 0x6, 0x0};
    for (int i = 0; i < 4; ++i) {
        groups.push_back(flatGroup(-20.0f, 20.0f, 1, 41.0f + 5.0f * float(i), 2, 1));
        groups.back().spotFlags = flags[i];
    }
    // A group without lines is never a candidate.
    groups.push_back(flatGroup(40, 41, 1, 41, 2, 1));
    groups.back().spotFlags = 0xFFFF;
    BuiltStand b(standOf(groups), 2);
    ASSERT_EQ(b.stand.groups[4]->lineCount, 0);
    auto picked = [&](std::int32_t mask, bool clear, std::set<int>* which) {
        for (int n = 0; n < 200; ++n) {
            zqVec3 p{};
            std::uint8_t colour[4] = {};
            float facing[2] = {};
            if (!b.stand.pickSpot(mask, &p, colour, facing, clear))
                return false;
            EXPECT_EQ(colour[3], 255);
            EXPECT_FLOAT_EQ(facing[1], -1.0f);
            // The spot lies on the group it came from.
            which->insert(int(std::floor((p.z - 40.0f) / 5.0f)));
        }
        return true;
    };
    struct Case {
        std::int32_t mask;
        std::set<int> groups;
    };
    const Case cases[] = {{-1, {0, 1, 2, 3}}, {2, {1, 2, 3}}, {4, {2}}, {0x3, {0, 1, 2}}};
    for (const Case& c : cases) {
        std::set<int> which;
        ASSERT_TRUE(picked(c.mask, false, &which)) << c.mask;
        EXPECT_EQ(which, c.groups) << c.mask;
    }
    zqVec3 p{9, 9, 9};
    EXPECT_FALSE(b.stand.pickSpot(0x100, &p, nullptr, nullptr, false));
    EXPECT_FLOAT_EQ(p.x, 9.0f);  // untouched on failure
    // A pick marks its group's used bits; clear first takes the mask's bits
    // off every group with lines before the choice.
    for (int i = 0; i < 4; ++i)
        b.stand.groups[i]->setSpotUsed(0x00F0);
    b.stand.groups[4]->setSpotUsed(0x00F0);
    // No group shares 0x30 with its flags: the pick fails, yet the clear
    // came first.
    EXPECT_FALSE(b.stand.pickSpot(0x30, &p, nullptr, nullptr, true));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.stand.groups[i]->spotUsed(), 0x00C0) << i;
    EXPECT_EQ(b.stand.groups[4]->spotUsed(), 0x00F0);  // no lines: left alone
    // Mask 2 with clear first: bit 1 leaves every group, then the chosen
    // one (a group whose flags have bit 0 clear) takes it.
    b.stand.groups[0]->setSpotUsed(0x0002);
    ASSERT_TRUE(b.stand.pickSpot(2, &p, nullptr, nullptr, true));
    int marked = 0;
    for (int i = 0; i < 4; ++i)
        if ((b.stand.groups[i]->spotUsed() & 0x2) != 0) {
            ++marked;
            EXPECT_NE(i, 0);
        }
    EXPECT_EQ(marked, 1);
    // An empty stand fails.
    stAudiCrowd empty;
    EXPECT_FALSE(empty.pickSpot(-1, &p, nullptr, nullptr, false));
}

// ---- quad tree ---------------------------------------------------------------------------

TEST(CrowdTree, GroupsLandInTheSmallestBoxInTrialOrder)
{
    // Box 120 x 8 x 10 (longer in x): children split x at 0 and y at 4.
    std::vector<CrowdGroup> groups = {
        flatGroup(-20, 20, 1, 41, 2, 1),  // straddles x = 0: root
        flatGroup(-50, -10, 1, 41, 2, 1), // lower, minus: child 2
        flatGroup(10, 50, 6, 41, 2, 1),   // upper, plus: child 1
        flatGroup(-50, -10, 4, 41, 2, 1), // y = 4 fits upper and lower: upper first (child 0)
        flatGroup(0, 0.5f, 6, 41, 2, 1),  // x = 0 fits both halves: minus first? no: 0.5 > 0
        flatGroup(-0.5f, 0, 6, 41, 2, 1), // fits minus and plus at x = 0 edge: minus (child 0)
    };
    BuiltStand b(standOf(groups), 2);
    stQuadTree* t = b.stand.tree;
    auto where = [&](int i) -> stQuadTreeNode* {
        for (stQuadTreeNode* n : {t->root, t->root->children[0], t->root->children[1], t->root->children[2],
                                  t->root->children[3]})
            if (n != nullptr)
                for (stQuadItem* it = n->items; it != nullptr; it = it->next)
                    if (it->group == b.stand.groups[i])
                        return n;
        return nullptr;
    };
    EXPECT_EQ(where(0), t->root);
    EXPECT_EQ(where(1), t->root->children[2]);
    EXPECT_EQ(where(2), t->root->children[1]);
    EXPECT_EQ(where(3), t->root->children[0]);
    EXPECT_EQ(where(4), t->root->children[1]);
    EXPECT_EQ(where(5), t->root->children[0]);
    EXPECT_EQ(t->root->children[3], nullptr);
    ASSERT_NE(t->root->children[0], nullptr);
    EXPECT_FLOAT_EQ(t->root->children[0]->centre[0], -30.0f);
    EXPECT_FLOAT_EQ(t->root->children[0]->centre[1], 6.0f);
    EXPECT_FLOAT_EQ(t->root->children[0]->halfSize[0], 30.0f);
    EXPECT_FLOAT_EQ(t->root->children[0]->halfSize[2], 5.0f);
    // Blocks: the root and one per child, a missing child never present.
    EXPECT_EQ(b.stand.blocks[0]->present, 1);
    EXPECT_EQ(b.stand.blocks[4]->present, 0);
    EXPECT_EQ(t->testMode, 0);  // stand 2
    BuiltStand other(standOf(groups), 3);
    EXPECT_EQ(other.stand.tree->testMode, 2);
}

TEST(CrowdTree, EqualHalfSizesSplitAlongZ)
{
    const float c[3] = {0, 4, 0}, h[3] = {10, 4, 10};
    stQuadTree* t = stQuadTree::create(c, h, 0);
    stQuadItem item;
    const float corners[4][3] = {{-1, 1, 1}, {1, 1, 1}, {-1, 1, 9}, {1, 1, 9}};
    std::memcpy(item.corners, corners, sizeof corners);
    t->insert(&item);
    // Lower half (v = 1), plus side along z (h = 1): child 3 at z = +5.
    ASSERT_NE(t->root->children[3], nullptr);
    EXPECT_FLOAT_EQ(t->root->children[3]->centre[2], 5.0f);
    EXPECT_FLOAT_EQ(t->root->children[3]->centre[0], 0.0f);
    EXPECT_FLOAT_EQ(t->root->children[3]->halfSize[0], 10.0f);
    stQuadTree::destroy(t);
}

TEST(CrowdTree, AnInvisibleRootHidesEveryChild)
{
    BuiltStand b(standOf({flatGroup(-50, -10, 1, 41, 2, 1), flatGroup(10, 50, 6, 41, 2, 1)}), 2);
    cameraView v;
    // Looking at the stand from the pitch: root and both children seen.
    place(v, {0, 10, -20}, {0, 3, 45});
    EXPECT_EQ(b.stand.tree->cull(v), 2);  // root has no items of its own
    EXPECT_EQ(b.stand.tree->root->children[2]->visible, 1);
    // Looking away: nothing, and the children are reported invisible
    // whatever they were.
    place(v, {0, 10, -20}, {0, 3, -100});
    EXPECT_EQ(b.stand.tree->cull(v), 0);
    EXPECT_EQ(b.stand.tree->root->visible, 0);
    EXPECT_EQ(b.stand.tree->root->children[1]->visible, 0);
    EXPECT_EQ(b.stand.tree->root->children[2]->visible, 0);
}

// ---- levels of detail ---------------------------------------------------------------------

TEST(CrowdLevels, ModesThreeAndFourByScreenScaleAndStand)
{
    // A block whose centre sits d metres in front of a camera of projection
    // scale 640 on 480 lines: s = 640 / d pixels a metre.
    cameraView v;
    v.setEyeTargetUp({0, 0, -1}, {0, 0, 0}, {0, 1, 0});
    v.setWindow(640.0f, -320.0f, 320.0f, -240.0f, 240.0f);
    v.setNear(1.0f);
    v.setFar(10000.0f);
    ASSERT_FLOAT_EQ(v.projectScale(480.0f), 640.0f);
    struct Case {
        float d;         // distance in front (negative: behind)
        float lateral;   // sideways offset (the direction test)
        std::uint32_t stand;
        bool models;
        std::int32_t state;
    };
    const Case cases[] = {
        {-32.0f, 0.0f, 0, true, 0},   // behind the camera
        {128.0f, 0.0f, 0, true, 1},   // 5 px/m
        {32.0f, 0.0f, 1, true, 1},    // 20 px/m, odd stand: ribbons
        {32.0f, 0.0f, 3, true, 1},
        {32.0f, 0.0f, 0, true, 1},    // even stand, straight ahead: dot 1
        {32.0f, 40.0f, 0, true, 2},   // even stand, dot 0.62: billboards
        {32.0f, 40.0f, 6, true, 2},
        {32.0f, 40.0f, 5, true, 1},
        {16.0f, 0.0f, 2, true, 3},    // 40 px/m, even stand
        {16.0f, 0.0f, 7, true, 1},
        {8.0f, 0.0f, 4, false, 3},    // 80 px/m without models
    };
    for (const Case& c : cases) {
        stQuadTreeNode node;
        node.visible = 1;
        node.centre[0] = c.lateral;
        node.centre[2] = -c.d;
        std::unique_ptr<stAudiBlock> b(stAudiBlock::create(&node, 1u << c.stand, 0));
        b->hasModels = c.models ? 1 : 0;
        b->chooseLevel(v, false, 3);
        EXPECT_EQ(b->state, c.state) << c.d << " " << c.lateral << " stand " << c.stand;
        if (c.d > 0 && c.lateral == 0.0f) {
            EXPECT_NEAR(b->screenScale, 640.0f / c.d, 1e-3f);
        }
        // Forced ribbons, mode 1 and an invisible node.
        b->chooseLevel(v, true, 4);
        EXPECT_EQ(b->state, 1);
        b->chooseLevel(v, false, 1);  // mode 1: ribbons at any distance
        EXPECT_EQ(b->state, 1);
        b->chooseLevel(v, false, 2);
        EXPECT_EQ(b->state, c.d < 0 ? 0 : 2);
        node.visible = 0;
        b->chooseLevel(v, false, 4);
        EXPECT_EQ(b->state, 0);
        EXPECT_EQ(b->screenScale, 0.0f);
    }
}

namespace {

// Every list of a block's pool with 30 instances that are never drawn.
void fakeLists(stAudiBlock* b)
{
    for (std::uint32_t l = 0; l < kStAudiLists; ++l) {
        b->models->models[l] = reinterpret_cast<zqModel*>(std::uintptr_t(0x1000 + l));
        b->models->capacity[l] = kStAudiListCapacity;
        for (auto& i : b->models->instances[l])
            i = new stAudiModelInstance(nullptr);
    }
}

void dropLists(stAudiBlock* b)
{
    for (std::uint32_t l = 0; l < kStAudiLists; ++l)
        b->models->models[l] = nullptr;
}

// Looking along +z from `eye`: projection scale 640 on 480 lines, a window
// twenty-six times wider than high.
void wideCamera(cameraView& v, zqVec3 eye)
{
    v.setEyeTargetUp({eye.x, eye.y, eye.z + 10.0f}, eye, {0, 1, 0});
    v.setWindow(640.0f, -6400.0f, 6400.0f, -240.0f, 240.0f);
    v.setNear(0.5f);
    v.setFar(1000.0f);
}

}  // namespace

TEST(CrowdLevels, LevelFourPlacesModelsAndFallsBack)
{
    // One group of three rows, 40 cells a line, straddling x = 0 (root).
    BuiltStand b(standOf({flatGroup(-40.0f, 40.5f, 1.0f, 41.0f, 2.0f, 3)}), 2);
    stAudiBlock* root = b.stand.blocks[0];
    ASSERT_EQ(root->hasModels, 1);
    fakeLists(root);
    cameraView v;
    // 12 m in front of the block's centre (0, 4, 45): 53 px/m.
    wideCamera(v, {0.0f, 1.5f, 33.0f});
    root->node->visible = 1;
    root->chooseLevel(v, false, 4);
    ASSERT_EQ(root->state, 4);
    EXPECT_EQ(root->nearCount, 1);
    std::uint32_t placed = 0, cells = 0;
    for (std::uint32_t l = 0; l < kStAudiLists; ++l)
        placed += root->models->count[l];
    for (std::uint32_t l = 0; l < b.stand.groups[0]->lineCount; ++l)
        cells += std::uint32_t(b.stand.groups[0]->lines[l].cells);
    ASSERT_GT(cells, 8 * 31u);
    // Kind 0 only (lists 0 to 7), 45 cells a list: each list is full, and
    // every cell beyond is a billboard.
    for (std::uint32_t l = 0; l < 8; ++l)
        EXPECT_EQ(root->models->count[l], kStAudiListCapacity) << l;
    for (std::uint32_t l = 8; l < kStAudiLists; ++l)
        EXPECT_EQ(root->models->count[l], 0u) << l;
    EXPECT_EQ(placed + root->dynamicQuads, cells);
    EXPECT_EQ(root->dynamicVertexCount, std::int32_t(4 * root->dynamicQuads));
    // The next frame starts empty.
    root->beginFrame();
    EXPECT_EQ(root->models->count[0], 0u);
    EXPECT_EQ(root->nearCount, 0);
    dropLists(root);

    // A block whose groups are a group out of view (above the window) and
    // a group of ribbons only in view: nothing to model, billboards.
    CrowdGroup high = flatGroup(-5.0f, 5.0f, 7.5f, 47.0f, 2.0f, 1);
    CrowdGroup ribbons = flatGroup(-5.0f, 5.0f, 1.0f, 41.0f, 2.0f, 1);
    ribbons.type = 2;
    BuiltStand c(standOf({high, ribbons}), 2);
    stAudiBlock* r = c.stand.blocks[0];
    ASSERT_EQ(r->hasModels, 1);
    ASSERT_NE(r->ribbonOnlyMesh, nullptr);
    wideCamera(v, {0.0f, 1.0f, 38.0f});
    r->node->visible = 1;
    r->chooseLevel(v, false, 4);
    EXPECT_EQ(r->state, 3);
    EXPECT_EQ(r->nearCount, 0);
    // With the high group in view it is taken.
    wideCamera(v, {0.0f, 7.0f, 38.0f});
    r->chooseLevel(v, false, 4);
    EXPECT_EQ(r->state, 4);
    EXPECT_EQ(r->nearCount, 1);
}

TEST(CrowdLevels, ThirtyFirstInstanceOfAListIsRefused)
{
    stAudiRenderModel pool;
    pool.models[5] = reinterpret_cast<zqModel*>(std::uintptr_t(0x2000));
    pool.capacity[5] = kStAudiListCapacity;
    for (auto& i : pool.instances[5])
        i = new stAudiModelInstance(nullptr);
    for (std::uint32_t n = 0; n < kStAudiListCapacity; ++n)
        ASSERT_TRUE(pool.place(5, {float(n), 0, 0}, 0.0f, {255, 100, 0}));
    EXPECT_FALSE(pool.place(5, {0, 0, 0}, 0.0f, {1, 1, 1}));
    EXPECT_FALSE(pool.place(6, {0, 0, 0}, 0.0f, {1, 1, 1}));  // no list
    // Matrix scale(1.25, 1, 1) x rotation about y, translated; tint
    // colour x 0.675 / 255, cut to 8 bits.
    const stAudiModelInstance* i = pool.instances[5][3];
    EXPECT_FLOAT_EQ(i->world.m[0][0], 1.25f);
    EXPECT_FLOAT_EQ(i->world.m[3][0], 3.0f);
    EXPECT_FLOAT_EQ(i->tint[0], 172.0f / 255.0f);
    EXPECT_FLOAT_EQ(i->tint[1], 67.0f / 255.0f);
    EXPECT_FLOAT_EQ(i->tint[2], 0.0f);
    pool.place(5, {}, 0.0f, {});
    pool.clearFrame();
    EXPECT_EQ(pool.count[5], 0u);
    EXPECT_TRUE(pool.place(5, {0, 0, 0}, 3.14159265f, {1, 1, 1}));
    EXPECT_NEAR(pool.instances[5][0]->world.m[2][2], -1.0f, 1e-6f);
    pool.models[5] = nullptr;
}

TEST(CrowdMeshes, QuadsStripsAndPackedColours)
{
    // Strip indices: quad i uses 4i .. 4i+3, joined by 4i+3, 4i+4.
    stAudiMesh m(0, 3, false);
    const std::vector<std::uint32_t> expected = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 10, 11};
    EXPECT_EQ(m.indices, expected);
    EXPECT_EQ(stAudiMesh::indexCountFor(3), 16u);
    // Past 65,535 vertices the indices are 32-bit.
    EXPECT_FALSE(stAudiMesh(1, 16383, false).wideIndices());
    EXPECT_TRUE(stAudiMesh(1, 16384, false).wideIndices());

    struct Colour {
        std::uint32_t r, g, b;
    };
    for (const Colour c : {Colour{0, 0, 0}, Colour{255, 255, 254}, Colour{255, 255, 255}, Colour{17, 200, 3},
                           Colour{128, 64, 32}}) {
        const float f = stAudiPackColour(c.r, c.g, c.b);
        // Unpacked a byte at a time as the billboard program does.
        float x = (f - 1.0f) * 256.0f;
        const float r = std::floor(x);
        x = (x - r) * 256.0f;
        const float g = std::floor(x);
        const float b = std::floor((x - g) * 256.0f + 0.5f);
        EXPECT_EQ(std::uint32_t(r), c.r);
        EXPECT_EQ(std::uint32_t(g), c.g);
        // Blue keeps 7 bits: the float's last bit rounds it to a neighbour.
        EXPECT_LE(std::abs(int(b) - int(c.b)), 1) << c.b;
    }
    // Blue 255 packs as 254.
    EXPECT_EQ(stAudiPackColour(10, 20, 255), stAudiPackColour(10, 20, 254));
    EXPECT_FLOAT_EQ(stAudiPackColour(255, 255, 255), 1.0f + 255.0f / 256 + 255.0f / 65536 + 254.0f / 16777216);

    // A billboard's four corners: texture cell (column, kind).
    stAudiMesh bb(1, 1, false);
    stAudiWriteBillboard(&bb, 0, {1, 2, 3}, {10, 20, 30}, 2, 5);
    const float want[4][4] = {
        {0.625f, 0.5f, -1, 1}, {0.625f, 0.75f, -1, -1}, {0.75f, 0.5f, 1, 1}, {0.75f, 0.75f, 1, -1}};
    for (int k = 0; k < 4; ++k) {
        float got[8];
        std::memcpy(got, bb.vertex(std::uint32_t(k)), 32);
        EXPECT_FLOAT_EQ(got[0], 1.0f);
        EXPECT_FLOAT_EQ(got[2], 3.0f);
        for (int e = 0; e < 4; ++e)
            EXPECT_FLOAT_EQ(got[4 + e], want[k][e]) << k << " " << e;
    }
    // A ribbon: top and bottom at start and end, u by variant and cells,
    // the tall half of the texture for kinds 2 and 3.
    stAudiLineRun run;
    run.start = {0, 1, 0};
    run.end = {6, 1, 0};
    run.startColour = {255, 0, 10};
    run.endColour = {0, 255, 20};
    run.variant = 3;
    run.cells = 3;
    run.tall = 1;
    stAudiMesh rb(0, 1, false);
    stAudiWriteRibbon(&rb, 0, run);
    const float ribbon[4][2] = {{3, 3}, {3, 1}, {6, 3}, {6, 1}};  // u x 8, y
    const std::uint32_t colours[4] = {0xFFFF000Au, 0xFFFF000Au, 0xFF00FF14u, 0xFF00FF14u};
    for (int k = 0; k < 4; ++k) {
        const std::uint8_t* p = rb.vertex(std::uint32_t(k));
        float y, u, vv;
        std::uint32_t c;
        std::memcpy(&y, p + 4, 4);
        std::memcpy(&c, p + 12, 4);
        std::memcpy(&u, p + 16, 4);
        std::memcpy(&vv, p + 20, 4);
        EXPECT_FLOAT_EQ(u * 8.0f, ribbon[k][0]) << k;
        EXPECT_FLOAT_EQ(y, ribbon[k][1]) << k;
        EXPECT_FLOAT_EQ(vv, k % 2 == 0 ? 0.5f : 1.0f) << k;
        EXPECT_EQ(c, colours[k]) << k;
    }
}

// ---- the crowd object ------------------------------------------------------------------------

TEST(CrowdObject, TurningDecisionsByCameraPlaceAndDirection)
{
    struct Case {
        float x, z, fx, fz;
        std::uint32_t mask;
        float s2, s6;
        bool a;
    };
    // Field of view 0.3 (k = 1), right edge 0.5, right axis (1, 0): across
    // the pitch w = (|cz| / 34)^2 x 0.5 x m20 with m20 = 0.2.
    const Case a[] = {
        {0, -40, 0, 1, 0x40, 0, 5, true},      // behind the near side, only stand 6 seen
        {0, -40, 0, 1, 0x44, 9, 5, false},     // stand 2 larger
        {0, -40, 0, 1, 0x44, 1, 5, true},
        {0, -40, 0, 1, 0x04, 1, 5, false},     // stand 6 not seen
        {0, -17, 0, 0.2f, 0, 0, 0, true},      // w = 0.025: e1 = 0.175, e2 = 0.225 >= 0
        {0, -17, 0, 0.02f, 0, 0, 0, false},    // e1 = -0.005
        {0, 17, 0, -0.02f, 0, 0, 0, true},     // e2 = 0.005 > 0
        {0, 17, 0, -0.2f, 0, 0, 0, false},
        {0, 40, 0, -1, 0x44, 1, 5, true},      // beyond the far side: stand 6 larger
        {0, 40, 0, -1, 0x40, 0, 5, true},
        {0, 40, 0, -1, 0x04, 5, 0, false},
    };
    for (const Case& c : a) {
        stAudiTurnInput in;
        in.x = c.x;
        in.z = c.z;
        in.fx = c.fx;
        in.fz = c.fz;
        in.m00 = 1.0f;
        in.m20 = 0.2f;
        in.right = 0.5f;
        in.fov = 0.3f;
        in.mask = c.mask;
        in.scale[2] = c.s2;
        in.scale[6] = c.s6;
        EXPECT_EQ(stAudiDecisionA(in), c.a) << c.z << " " << c.fz;
    }
    struct CaseB {
        float x, fx, m00, fov;
        std::uint32_t mask;
        float near, far;
        bool b;
    };
    // Along the pitch: v = (k |cx| / 52.5)^2 x right x m00, right 0.5.
    const CaseB b[] = {
        {-60, 1, 1, 0.3f, 0x01, 2, 0, true},     // end stands seen, the far ones not
        {-60, 1, 1, 0.3f, 0x11, 2, 3, false},    // a far stand larger
        {-60, 1, 1, 0.3f, 0x11, 4, 3, true},
        {-60, 1, 1, 0.3f, 0x10, 4, 3, false},    // no near stand
        {-26.25f, 0.2f, 0.8f, 0.3f, 0, 0, 0, false},  // v = 0.1: e3 = 0.1, e4 = 0.3
        {-26.25f, 0.05f, 0.8f, 0.3f, 0, 0, 0, true},  // e3 = -0.05
        {-26.25f, 0.05f, 0.8f, 0.8f, 0, 0, 0, false}, // k = 0.5: v = 0.025
        {26.25f, -0.2f, 0.8f, 0.3f, 0, 0, 0, true},   // e4 = -0.1
        {26.25f, -0.05f, 0.8f, 0.3f, 0, 0, 0, false}, // e4 = 0.05
    };
    for (const CaseB& c : b) {
        stAudiTurnInput in;
        in.x = c.x;
        in.fx = c.fx;
        in.m00 = c.m00;
        in.right = 0.5f;
        in.fov = c.fov;
        in.mask = c.mask;
        in.scale[0] = c.near;
        in.scale[4] = c.far;
        EXPECT_EQ(stAudiDecisionB(in), c.b) << c.x << " " << c.fx;
    }
}

namespace {

std::vector<std::pair<void*, float>> gSteps;
void recordStep(void* p, float dt) { gSteps.emplace_back(p, dt); }

}  // namespace

class CrowdInScene : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        manager = new stManager();
        manager->stadiumNo = 1;
        manager->scenesOn = 1;
        manager->loaded = 1;
    }
    void TearDown() override
    {
        if (crowd != nullptr)
            stAudiManager::destroy(crowd);
        gStAudiPersonStepper = &stStaffPersonStep;
        delete manager;
        StadiumTest::TearDown();
    }
    // A manager with a crowd of one long stand (stand 2, z > 0) and one at
    // the x < 0 end (stand 0).
    void makeCrowd(std::uint32_t options = 0)
    {
        manager->options->word = options;
        crowd = stAudiManager::create(manager->core);
        std::array<std::optional<CrowdStand>, 8> entries;
        entries[klvtools::crowdEntryOfStand(2)] =
            standOf({flatGroup(-50, -10, 1, 41, 2, 2), flatGroup(10, 50, 6, 41, 2, 2)});
        const float c[3] = {-65, 4, 0}, h[3] = {5, 4, 20};
        CrowdGroup end = flatGroup(-64, -62, 1, -15, 2, 1);
        end.corners[2][0] = end.corners[0][0] = -62;
        end.corners[3][0] = end.corners[1][0] = -62;
        end.corners[2][2] = end.corners[0][2] = -15;
        end.corners[3][2] = end.corners[1][2] = 15;
        end.corners[0][0] = end.corners[1][0] = -64;
        entries[klvtools::crowdEntryOfStand(0)] = standOf({end}, c, h);
        bytes = klvtools::crowdLayout(entries);
        crowd->bindData(bytes.data(), bytes.size());
        crowd->activate();
    }
    Bytes bytes;
    stManager* manager = nullptr;
    stAudiManager* crowd = nullptr;
};

TEST_F(CrowdInScene, TextureEffectsFollowTheVisibleStands)
{
    makeCrowd();
    ASSERT_NE(crowd->crowd, nullptr);
    EXPECT_EQ(crowd->crowd->inScene, 1);
    EXPECT_EQ(crowd->crowd->sceneId, 1);
    EXPECT_EQ(crowd->crowd->drawFlags & 0xFF0u, 0x990u & 0xFF0u);
    dsScene* s = dsSceneFind(1);
    dsSceneEffect* large = s->effects.effect(kDsLargeTexture);
    dsSceneEffect* small = s->effects.effect(kDsSmallTexture);
    ASSERT_TRUE(small->isCreated());
    cameraView v;
    place(v, {0, 10, -20}, {0, 3, 45});
    crowd->crowd->updateFor(v, 1);
    EXPECT_EQ(crowd->crowd->visibleMask, 0x4u);
    EXPECT_TRUE(small->isOn());
    if (large->isCreated()) {
        EXPECT_TRUE(large->isOn());
    }
    // Nothing in view: both off; back on with the first visible frame.
    place(v, {0, 10, -20}, {0, 30, -100});
    crowd->crowd->updateFor(v, 1);
    EXPECT_EQ(crowd->crowd->visibleMask, 0u);
    EXPECT_FALSE(small->isOn());
    place(v, {0, 10, 0}, {-65, 3, 0});
    crowd->crowd->updateFor(v, 1);
    EXPECT_EQ(crowd->crowd->visibleMask & 0x1u, 0x1u);
    EXPECT_TRUE(small->isOn());
    // Another scene: every visible block draws ribbons, the effects are
    // left as they are.
    crowd->crowd->updateFor(v, 5);
    for (stAudiBlock* b : crowd->crowd->stands[0]->blocks)
        if (b->present && b->node->visible) {
            EXPECT_EQ(b->state, 1);
        }
    // A depth child scene: hidden, nothing else.
    crowd->crowd->updateFor(v, 1 | 0x10000);
    EXPECT_EQ(crowd->crowd->hidden, 1);
    // A covered stand is neither culled nor drawn, yet answers spots.
    crowd->setBlockModel(2, reinterpret_cast<void*>(std::uintptr_t(1)));
    place(v, {0, 10, -20}, {0, 3, 45});
    crowd->crowd->updateFor(v, 1);
    EXPECT_EQ(crowd->crowd->visibleMask, 0u);
    zqVec3 p{};
    EXPECT_TRUE(crowd->pickSpot(2, &p, nullptr, nullptr, false, -1));
    EXPECT_GT(p.z, 40.0f);
    EXPECT_FALSE(crowd->pickSpot(5, &p, nullptr, nullptr, false, -1));
    EXPECT_EQ(p.x, 0.0f);
    void* covers[8];
    stAudiBlockModels(crowd, covers, true);
    EXPECT_NE(covers[2], nullptr);
    EXPECT_EQ(crowd->blockModel(2), nullptr);
}

TEST_F(CrowdInScene, StaffPersonsStepByAFortyFifthByFrameParity)
{
    std::uint8_t persons[4];
    manager->core->staffPersons = {&persons[0], &persons[1], nullptr, &persons[3]};
    gStAudiPersonStepper = &recordStep;
    for (const bool alternate : {false, true}) {
        makeCrowd(alternate ? 0x2000u : 0u);
        EXPECT_EQ(crowd->crowd->alternateStepping, alternate ? 1 : 0);
        cameraView v;
        place(v, {0, 10, -20}, {0, 3, 45});
        gSteps.clear();
        for (int frame = 0; frame < 4; ++frame) {
            crowd->crowd->beginFrame();
            crowd->crowd->updateFor(v, 1);
            crowd->crowd->updateFor(v, 1);  // once a frame only
        }
        std::map<void*, int> count;
        for (const auto& s : gSteps) {
            EXPECT_FLOAT_EQ(s.second, 0.022222222f);
            ++count[s.first];
        }
        EXPECT_EQ(count.count(nullptr), 0u);
        EXPECT_EQ(count[&persons[0]], alternate ? 2 : 4);
        EXPECT_EQ(count[&persons[1]], alternate ? 2 : 4);
        EXPECT_EQ(count[&persons[3]], alternate ? 2 : 4);
        stAudiManager::destroy(crowd);
        crowd = nullptr;
    }
    manager->core->staffPersons.clear();
}

TEST_F(CrowdInScene, GroupVisibilityAndPairValues)
{
    makeCrowd();
    stAudiPart parts[8];
    for (int i = 0; i < 8; ++i) {
        parts[i].mask = std::uint8_t(1u << i);
        crowd->secondSet[i][0] = &parts[i];
    }
    // Only while the set is on.
    crowd->setGroupVisibility(1, false, 3, 0x0F);
    EXPECT_EQ(parts[0].show, 0);
    crowd->secondSetOn = 1;
    crowd->setGroupVisibility(1, false, 3, 0x0F);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parts[i].show, i < 4 ? 3 : 0) << i;
    crowd->setGroupVisibility(1, false, 0, 0xFF);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parts[i].show, 0) << i;
    crowd->setGroupVisibility(1, true, 0, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(parts[i].show, 1) << i;
    crowd->setPairValue(1, 0.75f);
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(parts[i].value, i == 2 || i == 3 ? 0.75f : 0.0f) << i;
    for (auto& g : crowd->secondSet)
        g[0] = nullptr;
}

TEST_F(CrowdInScene, OptionsAndStadiumZero)
{
    // 0x400: no crowd object, both callbacks registered, the off test true.
    makeCrowd(0x400u);
    EXPECT_EQ(crowd->crowd, nullptr);
    EXPECT_EQ(crowd->enabled, 0);
    EXPECT_FALSE(stAudiActive(crowd));
    const std::uint32_t offs = gStAudiOffTests;
    zqGpuRunPreResetCallbacks();
    EXPECT_EQ(gStAudiOffTests, offs + 1);
    EXPECT_TRUE(stAudiManager::crowdOffTest());
    zqVec3 p{1, 1, 1};
    EXPECT_FALSE(crowd->pickSpot(2, &p, nullptr, nullptr, false, -1));
    EXPECT_EQ(p.x, 0.0f);
    stAudiManager::destroy(crowd);
    crowd = nullptr;
    zqGpuRunPreResetCallbacks();
    EXPECT_EQ(gStAudiOffTests, offs + 2);  // removed: only the direct call counted

    // 0x1000: the crowd exists (ribbons only), yet no refill after a reset.
    makeCrowd(0x1000u);
    ASSERT_NE(crowd->crowd, nullptr);
    EXPECT_EQ(crowd->crowd->stands[2]->blocks[1]->ribbonsOnly, 1);
    EXPECT_EQ(crowd->crowd->stands[2]->blocks[1]->billboardMesh, nullptr);
    const std::uint32_t rounds = gStAudiRefillRounds;
    zqGpuRunPostResetCallbacks();
    EXPECT_EQ(gStAudiRefillRounds, rounds);
    stAudiManager::destroy(crowd);
    crowd = nullptr;
    makeCrowd(0);
    zqGpuRunPostResetCallbacks();
    EXPECT_EQ(gStAudiRefillRounds, rounds + 8);
    stAudiManager::destroy(crowd);
    crowd = nullptr;

    // Stadium 0: the manager stays, disabled, nothing bound.
    manager->stadiumNo = 0;
    makeCrowd(0);
    EXPECT_EQ(crowd->enabled, 0);
    EXPECT_EQ(crowd->data, nullptr);
    EXPECT_EQ(crowd->crowd->inScene, 0);
}

TEST(CrowdFill, DefaultsUntilTheRecordPassesFill)
{
    struct Case {
        std::uint8_t in[2];
        std::uint8_t out[2];
    };
    const Case cases[] = {{{0, 0}, {85, 60}}, {{100, 0}, {100, 0}}, {{0, 40}, {0, 40}}, {{200, 7}, {100, 7}}};
    for (const Case& c : cases) {
        std::uint8_t out[2];
        stAudiFillOf(c.in, out);
        EXPECT_EQ(out[0], c.out[0]);
        EXPECT_EQ(out[1], c.out[1]);
    }
}

// ---- the default data set -----------------------------------------------------------------

class CrowdDefaultData : public sttest::StadiumTest {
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
    void buildThroughCommands(std::uint8_t stadium)
    {
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
        const std::uint8_t record[10] = {stadium, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, dsRouterGet());
        sysActorMessage build;
        build.code = kStCmdBuild;
        sysActorPostMessage(&build, dsRouterGet());
        ASSERT_TRUE(runUntil([this] { manager->update(); },
                             [] {
                                 stAnswerRequest r(kStCmdIsReady);
                                 sysActorPostMessage(&r, dsRouterGet());
                                 return r.answer == 1;
                             }));
        EXPECT_EQ(manager->refusedFiles, 0u);
    }
    stManager* manager = nullptr;
};

TEST_F(CrowdDefaultData, StadiumOneHasItsCrowdInSceneOne)
{
    buildThroughCommands(1);
    stAudiManager* crowd = manager->core->crowdManager;
    ASSERT_NE(crowd, nullptr);
    ASSERT_TRUE(stAudiActive(crowd));
    ASSERT_NE(crowd->crowd, nullptr);
    EXPECT_EQ(crowd->crowd->sceneId, 1);
    bool inScene = false;
    for (dsSceneObj* o : dsSceneFind(1)->objects.objects)
        inScene = inScene || o == crowd->crowd;
    EXPECT_TRUE(inScene);
    // Every stand has groups; the crowd models fill the 32 lists.
    for (std::uint32_t s = 0; s < 8; ++s) {
        EXPECT_GT(crowd->crowd->stands[s]->groupCount, 0) << s;
        EXPECT_EQ(crowd->crowd->stands[s]->standIndex, std::int32_t(s));
    }
    const stAudiBlock* b = crowd->crowd->stands[2]->blocks[1];
    ASSERT_TRUE(b->present && b->hasModels);
    EXPECT_EQ(b->models->listsCreated, kStAudiLists);
    EXPECT_GT(crowd->texBases.size(), 0u);
    // Released with the stadium.
    manager->requestRelease();
    ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 0; }));
    EXPECT_EQ(manager->core->crowdManager, nullptr);
    EXPECT_EQ(gStAudiManager, nullptr);
}

TEST_F(CrowdDefaultData, WithoutTheCrowdStepThereIsNoCrowd)
{
    sysEnvQuality().featureTest = 0xFFFFFFFFu & ~0x100000u;
    buildThroughCommands(1);
    stAudiManager* crowd = manager->core->crowdManager;
    // The data step made the manager; the crowd step (option 0x10) did not
    // run: nothing bound, nothing built.
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->data, nullptr);
    EXPECT_EQ(crowd->crowd->inScene, 0);
}

TEST(CrowdDefaultLayout, StadiumOneStandsReadByTheGame)
{
    // The crowd data file of the default set, through the stadium's pack
    // reader and the crowd's layout binding.
    for (const sysFileId id : {sysFileIdStadiumCrowdRain, sysFileIdStadiumCrowdDry, sysFileIdStadiumCrowdAlt}) {
        const Bytes file = klvtest::defaultFile(id);
        stPackView pack;
        ASSERT_TRUE(pack.open(file.data(), file.size())) << id;
        const stPackItem table = pack.item(kStAudiLayoutTable);
        stAudiLayout layout;
        ASSERT_TRUE(layout.bind(table.data, table.size)) << id;
        int ribbonOnly = 0, flagged = 0;
        for (std::uint32_t s = 0; s < 8; ++s) {
            const std::uint8_t* block = layout.standFor(s);
            ASSERT_NE(block, nullptr) << s;
            const std::uint32_t count = stRead32(block);
            EXPECT_GT(count, 0u);
            float c[3], h[3];
            for (int a = 0; a < 3; ++a) {
                c[a] = stReadFloat(block + 4 + 4 * a);
                h[a] = stReadFloat(block + 16 + 4 * a);
            }
            // Long sides (2: z > 0, 6: z < 0) and the ends (0, 1, 7: x < 0;
            // 3, 4, 5: x > 0), on the drawn steps (tops at 1.5, 3.5, 5.5).
            if (s == 2 || s == 6) {
                EXPECT_GT(c[2] * (s == 2 ? 1.0f : -1.0f), 40.0f) << s;
            } else {
                EXPECT_GT(c[0] * (s == 0 || s == 1 || s == 7 ? -1.0f : 1.0f), 60.0f) << s;
            }
            for (std::uint32_t g = 0; g < count; ++g) {
                const std::uint8_t* r = block + 28 + 80 * g;
                ribbonOnly += r[0] == 2 ? 1 : 0;
                flagged += stRead16(r + 12) != 0 ? 1 : 0;
                EXPECT_GT(r[1], 0);
                for (int k = 0; k < 4; ++k) {
                    const float y = stReadFloat(r + 20 + 12 * k);
                    EXPECT_TRUE(y == 1.5f || y == 3.5f || y == 5.5f) << s << " " << g << " " << y;
                    for (int a = 0; a < 3; ++a) {
                        const float v = stReadFloat(r + 16 + 12 * k + 4 * a);
                        EXPECT_LE(std::fabs(v - c[a]), h[a]) << s << " " << g;
                    }
                }
                // The facing looks at the pitch.
                const float fx = stReadFloat(r + 4), fz = stReadFloat(r + 8);
                EXPECT_LT(fx * c[0] + fz * c[2], 0.0f);
            }
        }
        EXPECT_GE(ribbonOnly, 2);
        EXPECT_GT(flagged, 8);
        // The models of the 32 lists, each a model the game reads.
        stPackView models;
        ASSERT_TRUE(pack.sub(kStAudiModelTable, &models));
        ASSERT_EQ(models.count(), 32u);
        for (std::uint32_t i = 0; i < 32; ++i) {
            const stPackItem it = models.item(i);
            EXPECT_EQ(it.value, i);
            Bytes copy(it.data, it.data + it.size);
            zqModel* m = zqModelCreate(copy.data(), copy.size(), 0, nullptr);
            ASSERT_NE(m, nullptr) << i;
            EXPECT_GT(m->meshCount(), 0u);
            m->release();
        }
    }
}
