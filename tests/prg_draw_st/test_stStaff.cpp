// The pitch-side staff: the model, billboard and shadow sets, the placement
// by scene type, the forms by screen size, the staff set, the persons'
// motion states, the bench figures' textures, the staff data of the
// default set and stadium 1 built with its staff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/dsThreadPool.h"
#include "prg/draw/st/stBench.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stPlacement.h"
#include "prg/draw/st/stStaffManager.h"
#include "prg/draw/st/stStaffPerson.h"
#include "prg/draw/st/stStaffRender.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvStaffWriter.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr float kPi = 3.14159265358979f;

float floatAt(const std::uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

std::uint32_t wordAt(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// ---- the sets ------------------------------------------------------------------------------

TEST(StaffSets, BillboardGreyAndShadowAlphaFromTheShade)
{
    struct Case {
        float shade;
        std::uint8_t grey, alpha;
    };
    // grey = trunc(shade x 190) mod 256 + 60; alpha = trunc(shade x 255).
    for (const Case c : {Case{0.2f, 98, 51}, Case{0.7f, 193, 178}, Case{0.45f, 145, 114}, Case{1.0f, 250, 255}})
    {
        EXPECT_EQ(stStaffRenderBillboard::grey(c.shade), c.grey) << c.shade;
        EXPECT_EQ(stStaffRenderShadow::alpha(c.shade), c.alpha) << c.shade;
    }
}

TEST(StaffSets, ShadowQuadCornersAndTheHundredAndThirtyFirstDropped)
{
    stStaffRenderShadow s;
    ASSERT_TRUE(s.add({2.0f, 0.0f, 3.0f}, 0.7f));
    // Corners (x -+ 0.6, z -+ 0.6) in the order (-,-) (-,+) (+,-) (+,+)
    // with (u, v) (0,0) (0,1) (1,0) (1,1); colour alpha 178, grey 16.
    const float expect[4][5] = {{1.4f, 0.01f, 2.4f, 0.0f, 0.0f},
                                {1.4f, 0.01f, 3.6f, 0.0f, 1.0f},
                                {2.6f, 0.01f, 2.4f, 1.0f, 0.0f},
                                {2.6f, 0.01f, 3.6f, 1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* v = s.vertices.data() + 24 * i;
        EXPECT_FLOAT_EQ(floatAt(v), expect[i][0]) << i;
        EXPECT_FLOAT_EQ(floatAt(v + 4), expect[i][1]) << i;
        EXPECT_FLOAT_EQ(floatAt(v + 8), expect[i][2]) << i;
        EXPECT_EQ(wordAt(v + 12), 0xB2101010u) << i;
        EXPECT_FLOAT_EQ(floatAt(v + 16), expect[i][3]) << i;
        EXPECT_FLOAT_EQ(floatAt(v + 20), expect[i][4]) << i;
    }
    for (int i = 1; i < 130; ++i)
        ASSERT_TRUE(s.add({0.0f, 0.0f, 0.0f}, 0.5f)) << i;
    EXPECT_FALSE(s.add({9.0f, 0.0f, 9.0f}, 0.5f));
    EXPECT_EQ(s.count, 130u);
    s.upload();
    EXPECT_EQ(s.batch->vertices, 4u * 130u);
}

TEST(StaffSets, TheEleventhBillboardAndModelOfAKindAreNotTaken)
{
    stStaffRenderBillboard b(12190);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(b.add({float(i), 0.0f, 0.0f}, 0.2f));
    EXPECT_FALSE(b.add({11.0f, 0.0f, 0.0f}, 0.2f));
    EXPECT_EQ(b.count, 10u);
    EXPECT_EQ(b.batch->vertices, 60u);
    // Two triangles a figure, grey 98, the quad standing on y = 0.01, 1.6
    // high, 0.8 wide.
    const std::uint8_t* v = b.batch->cpu.data();
    EXPECT_EQ(wordAt(v + 12), 0xFF626262u);
    EXPECT_FLOAT_EQ(floatAt(v), -0.4f);
    EXPECT_FLOAT_EQ(floatAt(v + 4), 1.61f);
    EXPECT_FLOAT_EQ(floatAt(v + 2 * 24 + 4), 0.01f);
    b.reset();
    EXPECT_EQ(b.count, 0u);
    EXPECT_TRUE(b.add({0.0f, 0.0f, 0.0f}, 0.2f));

    stStaffRenderModel m(nullptr);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(m.place(0.0f, 0.5f, 0.0f, {1.0f, 0.0f, 2.0f}, 0.5f, i % 2 == 0));
    EXPECT_FALSE(m.place(0.0f, 0.5f, 0.0f, {1.0f, 0.0f, 2.0f}, 0.5f, true));
    EXPECT_EQ(m.used, 10);
    // High detail keeps the shade, low detail takes s x 0.8 + 0.3.
    EXPECT_FLOAT_EQ(m.instances[0].shade, 0.5f);
    EXPECT_FLOAT_EQ(m.instances[1].shade, 0.7f);
    EXPECT_EQ(m.instances[0].highDetail, 1);
    EXPECT_EQ(m.instances[1].highDetail, 0);
    EXPECT_FLOAT_EQ(m.instances[0].world.m[3][0], 1.0f);
    EXPECT_FLOAT_EQ(m.instances[0].world.m[3][2], 2.0f);
    // The yaw turns about y: cos 0.5 on the diagonal.
    EXPECT_FLOAT_EQ(m.instances[0].world.m[0][0], std::cos(0.5f));
    m.reset();
    EXPECT_EQ(m.used, 0);
    EXPECT_EQ(m.instances[3].visible, 0);
}

TEST(StaffSets, BillboardTextureByKindWithTheThreeAlternates)
{
    // Alternates a = 1, b = 2, c = 0: kinds 1, 5 and 6 take 12191, 12193
    // and 12195; the fourth family always 12199.
    const std::uint32_t expect[13] = {12190, 12191, 12190, 12192, 12192, 12193, 12195,
                                      12194, 12194, 12194, 12199, 12199, 12199};
    for (std::uint32_t k = 0; k < 13; ++k)
        EXPECT_EQ(stStaffBillboardTexture(k, 1, 2, 0), expect[k]) << k;
}

// ---- the renderer ----------------------------------------------------------------------------

class StaffRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        stStaffRandomSeed(1);
        render = stStaffRender::create();
    }
    void TearDown() override
    {
        delete render;
        stPlacementSelect(nullptr, 0);
    }
    // Publishes placement tables with one area record in each given table.
    void tables(const klvtools::StadiumPlacementTables& t)
    {
        block = klvtools::stadiumPlacementTables(t);
        ASSERT_TRUE(stPlacementSelect(block.data(), block.size()));
    }
    std::uint32_t total() const
    {
        std::uint32_t n = 0;
        for (std::uint32_t c : render->counts)
            n += c;
        return n;
    }
    stStaffRender* render = nullptr;
    Bytes block;
};

TEST_F(StaffRender, WithoutPlacementTablesPlaceOnlyEmpties)
{
    render->addFigure(3, 1.0f, 2.0f, 0.0f);
    render->setForm(1);
    render->place(4);
    EXPECT_EQ(total(), 0u);
    EXPECT_EQ(render->forcedForm, 1);
}

TEST_F(StaffRender, TenFiguresAKindAndTheShadeWithoutAShadingModel)
{
    for (int i = 0; i < 12; ++i)
        render->addFigure(5, float(i), 1.0f, 0.25f);
    EXPECT_EQ(render->counts[5], 10u);
    render->addFigure(13, 0.0f, 0.0f, 0.0f);  // no such kind
    EXPECT_EQ(total(), 10u);
    const stStaffRender::Figure& f = render->figure(5, 9);
    EXPECT_FLOAT_EQ(f.x, 9.0f);
    EXPECT_FLOAT_EQ(f.y, 0.0f);
    EXPECT_FLOAT_EQ(f.z, 1.0f);
    EXPECT_FLOAT_EQ(f.yaw, 0.25f);
    // s = 1 without the core's shading model: 1 x 0.5 + 0.2.
    EXPECT_FLOAT_EQ(f.shade, 0.7f);
}

TEST_F(StaffRender, BenchLinesOfSceneTypeFour)
{
    tables({});
    render->place(4);
    std::uint32_t front = 0;
    for (std::uint32_t k = 0; k < 13; ++k)
        for (std::uint32_t i = 0; i < render->counts[k]; ++i) {
            const stStaffRender::Figure& f = render->figure(k, i);
            EXPECT_FLOAT_EQ(f.yaw, kPi);
            if (k == 3 || k == 4) {
                // The first line: x = a - 5 for a = 0.7, 1.4, ... < 10.
                ++front;
                EXPECT_GE(f.z, 34.5f);
                EXPECT_LE(f.z, 35.0f);
                const float a = f.x + 5.0f;
                EXPECT_NEAR(a / 0.7f, std::round(a / 0.7f), 1e-3f) << a;
                EXPECT_LT(a, 10.0f);
            } else {
                EXPECT_TRUE(k <= 2 || (k >= 6 && k <= 9)) << k;
                EXPECT_GE(f.z, 36.0f);
                EXPECT_LE(f.z, 36.5f);
                EXPECT_GE(f.x, 0.7f - 8.0f - 1e-4f);
                EXPECT_LT(f.x, 16.0f - 8.0f);
            }
        }
    // Fourteen in the first line (no kind past ten with two kinds to share).
    EXPECT_EQ(front, 14u);
    EXPECT_EQ(total(), 14u + 22u);
    EXPECT_EQ(render->forcedForm, -1);
}

TEST_F(StaffRender, SceneTypeSixScattersBillboardsOnly)
{
    tables({});
    render->place(6);
    EXPECT_EQ(render->forcedForm, 2);
    EXPECT_GT(total(), 60u);
    EXPECT_LE(total(), 80u);
    cameraView camera;
    camera.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 60.0f}, {0.0f, 1.0f, 0.0f});
    for (std::uint32_t k = 0; k < 13; ++k) {
        EXPECT_LE(render->counts[k], 10u);
        for (std::uint32_t i = 0; i < render->counts[k]; ++i) {
            const stStaffRender::Figure& f = render->figure(k, i);
            // (sin t x r^2 x 20, cos t x 2r + 36): within 20 of x = 0 and 2
            // of z = 36.
            EXPECT_LE(std::fabs(f.x), 20.0f);
            EXPECT_LE(std::fabs(f.z - 36.0f), 2.0f);
            EXPECT_EQ(render->formFor(f, &camera, 1000.0f), stStaffRender::kBillboard);
        }
    }
}

TEST_F(StaffRender, FormsByScreenScaleAndSetForm)
{
    cameraView camera;
    camera.setEyeTargetUp({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    const float scale = camera.projectScale(480.0f);
    ASSERT_GT(scale, 0.0f);
    struct Case {
        float ratio;  // scale / distance
        std::int32_t form;
    };
    // p < 0 skipped, p < 10 billboard, p < 30 low, else high.
    for (const Case c : {Case{5.0f, 2}, Case{9.9f, 2}, Case{10.1f, 1}, Case{29.9f, 1}, Case{30.1f, 0}, Case{80.0f, 0},
                         Case{-4.0f, -2}}) {
        stStaffRender::Figure f;
        f.z = -scale / c.ratio;
        EXPECT_EQ(render->formFor(f, &camera, scale), c.form) << c.ratio;
    }
    // setForm 0 to 2 force, 3 returns to distance, others change nothing.
    struct FormCase {
        std::int32_t n, forced;
    };
    for (const FormCase c : {FormCase{1, 1}, FormCase{5, 1}, FormCase{-1, 1}, FormCase{0, 0}, FormCase{2, 2},
                             FormCase{3, -1}, FormCase{5, -1}}) {
        render->setForm(c.n);
        EXPECT_EQ(render->forcedForm, c.forced) << c.n;
    }
    // A figure behind the camera is neither modelled nor billboarded; one
    // 5 in front is large on screen (high model), one 200 away small.
    render->highSets[0] = new stStaffRenderModel(nullptr);
    render->lowSets[0] = new stStaffRenderModel(nullptr);
    render->billboardSets[0] = new stStaffRenderBillboard(12190);
    render->addFigure(0, 0.0f, 5.0f, 0.0f);
    render->addFigure(0, 0.0f, -5.0f, 0.0f);
    render->addFigure(0, 0.0f, -200.0f, 0.0f);
    render->sortFigures(&camera);
    EXPECT_EQ(render->highSets[0]->used, 1);
    EXPECT_FLOAT_EQ(render->highSets[0]->instances[0].world.m[3][2], -5.0f);
    EXPECT_EQ(render->lowSets[0]->used, 0);
    EXPECT_EQ(render->billboardSets[0]->count, 1u);
}

TEST_F(StaffRender, AreaSpotsAlongTheLongerEdgeAndClassCounts)
{
    // Table kind 3 (scene type 3): a row of 10 along x from the origin, 1
    // deep (five or six spots 1.5 to 2 apart over 8.5). Class 0 asks 3
    // figures, class 1 asks 21 (none), class 2 asks 2.
    klvtools::StadiumPlacementTables t;
    t.kind3 = {klvtools::staffArea({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 3, 21, 2)};
    tables(t);
    render->place(3);
    std::set<float> xs;
    std::uint32_t classTwo = 0;
    for (std::uint32_t k = 0; k < 13; ++k)
        for (std::uint32_t i = 0; i < render->counts[k]; ++i) {
            const stStaffRender::Figure& f = render->figure(k, i);
            EXPECT_FALSE(k >= 3 && k <= 5) << "class 1 placed";
            // The row starts at the middle of the short edge, 0.75 along.
            EXPECT_FLOAT_EQ(f.z, 0.5f);
            EXPECT_GE(f.x, 0.75f);
            EXPECT_LE(f.x, 0.75f + 8.5f);
            xs.insert(f.x);
            if (k >= 10) {
                ++classTwo;
                EXPECT_FLOAT_EQ(f.yaw, 0.0f);  // class 2 of table kind 3
            } else {
                // Facing (0, z / 4) from side 0.
                EXPECT_FLOAT_EQ(f.yaw, std::atan2(-f.x, f.z / 4.0f - f.z));
            }
        }
    EXPECT_EQ(xs.size(), total());  // one figure a spot
    EXPECT_EQ(total(), 5u);
    EXPECT_EQ(classTwo, 2u);
}

TEST_F(StaffRender, AClassAskingMoreThanTheSpotsFillsThemAndStops)
{
    // Twenty figures for five or six spots: every spot taken once, the
    // rest has no place.
    klvtools::StadiumPlacementTables t;
    t.kind3 = {klvtools::staffArea({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20, 0, 4)};
    tables(t);
    render->place(3);
    std::set<float> xs;
    for (std::uint32_t k = 0; k < 13; ++k) {
        if (k >= 10) {
            EXPECT_EQ(render->counts[k], 0u) << "class 2 found a spot";
        }
        for (std::uint32_t i = 0; i < render->counts[k]; ++i)
            xs.insert(render->figure(k, i).x);
    }
    EXPECT_EQ(xs.size(), total());
    EXPECT_GE(total(), 5u);
    EXPECT_LE(total(), 6u);
}

TEST_F(StaffRender, ShadowsFollowThePlacement)
{
    tables({});
    render->shadows = new stStaffRenderShadow();
    render->place(4);
    EXPECT_EQ(render->shadows->count, total());
    ASSERT_GT(render->counts[3], 0u);
    const stStaffRender::Figure& f = render->figure(3, 0);
    const std::uint8_t* v = render->shadows->vertices.data();
    // Kind by kind: kinds 0 to 2 come first; find kind 3's first figure.
    std::uint32_t before = render->counts[0] + render->counts[1] + render->counts[2];
    v += std::size_t(before) * 4 * 24;
    EXPECT_FLOAT_EQ(floatAt(v), f.x - 0.6f);
    EXPECT_FLOAT_EQ(floatAt(v + 8), f.z - 0.6f);
    EXPECT_EQ(v[15], stStaffRenderShadow::alpha(f.shade));
    render->place(0);
    EXPECT_EQ(render->shadows->count, 0u);
}

// ---- the staff set ------------------------------------------------------------------------------

TEST(StaffSet, KindToRendererVariant)
{
    const std::pair<std::uint32_t, std::int32_t> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, 3}, {99, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(stStaffManager::variantFor(c.first), c.second) << c.first;
    // Through the set to the renderer's form: kind 1 forces billboards,
    // kind 4 returns to forms by distance.
    stStaffManager set;
    set.renderer = stStaffRender::create();
    set.setStaffKind(1);
    EXPECT_EQ(set.renderer->forcedForm, 2);
    set.setStaffKind(4);
    EXPECT_EQ(set.renderer->forcedForm, -1);
    set.setActive(1);
    EXPECT_EQ(set.renderer->suspended, 1u);
    stStaffRendererDeactivate(&set);
    EXPECT_EQ(set.renderer->suspended, 0u);
}

TEST(StaffSet, LooksAreSixFreshDrawsOfTheStaffGenerator)
{
    stStaffRandomSeed(7);
    sysRandomState mirror = sysRandomSeeded(5489u + 7u);
    stStaffManager set;
    for (int round = 0; round < 2; ++round) {
        set.chooseLooks();
        const std::uint32_t r[6] = {sysRandomNext(&mirror), sysRandomNext(&mirror), sysRandomNext(&mirror),
                                    sysRandomNext(&mirror), sysRandomNext(&mirror), sysRandomNext(&mirror)};
        EXPECT_EQ(set.look(0), r[0] % 3);
        EXPECT_EQ(set.look(1), r[1] % 3);
        EXPECT_EQ(set.look(2), r[2] & 3);
        for (int i = 3; i < 6; ++i)
            EXPECT_EQ(set.look(std::uint32_t(i)), r[i] & 1) << i;
    }
    EXPECT_EQ(set.renderer, nullptr);
}

// ---- the persons ----------------------------------------------------------------------------------

// A person whose motion ends when the test says so.
class TestPerson : public stStaffPerson {
public:
    TestPerson(std::uint32_t index) : stStaffPerson(nullptr, variantFor(index), index) {}
    bool motionDone() const override { return done; }
    bool done = true;
};

class StaffPersons : public ::testing::Test {
protected:
    void SetUp() override
    {
        stStaffRandomSeed(3);
        for (std::uint32_t i = 0; i < 4; ++i)
            persons.push_back(std::make_unique<TestPerson>(i));
        std::memset(gStStaffPersons.table, 0, sizeof gStStaffPersons.table);
    }
    // Steps until the person reaches a state (at most n steps).
    static void stepTo(TestPerson& p, std::int32_t state, int n = 20)
    {
        for (int i = 0; i < n && p.state != state; ++i)
            p.stepPerson();
    }
    std::vector<std::unique_ptr<TestPerson>> persons;
};

TEST_F(StaffPersons, ConstructionValuesAndPartsByIndex)
{
    struct Case {
        std::uint32_t index, variant;
        std::uint16_t row;
        std::uint8_t second;
    };
    for (const Case c : {Case{0, 14001, 0, 0}, Case{7, 14008, 0, 0}, Case{9, 14002, 1, 0}, Case{16, 14009, 2, 1},
                         Case{31, 14016, 3, 1}}) {
        EXPECT_EQ(stStaffPerson::variantFor(c.index), c.variant);
        TestPerson p(c.index);
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.secondHalf, c.second);
        EXPECT_EQ(p.motionIndex, 93);
        EXPECT_EQ(p.state, 1);
        EXPECT_GE(p.cursor, 1u);
        EXPECT_LE(p.cursor, 99u);
    }
    // Without the second files: parts 0, 2 and 3 hidden, but index mod 8 =
    // 5 and 6 show part 3; part 4 is never touched.
    const bool part3[8] = {false, false, false, false, false, true, true, false};
    for (std::uint32_t i = 0; i < 8; ++i) {
        TestPerson p(i);
        EXPECT_FALSE(p.partShown(0));
        EXPECT_FALSE(p.partShown(2));
        EXPECT_EQ(p.partShown(3), part3[i]) << i;
        EXPECT_TRUE(p.partShown(4));
    }
}

class StaffPersonsWithManager : public sttest::StadiumTest {};

TEST_F(StaffPersonsWithManager, PartsByIndexWithTheSecondFiles)
{
    auto* manager = new stManager();
    manager->altFiles = 1;
    // Model part 4 hidden first, then shown for index mod 8 = 0, 1 and 5; part 3
    // only for 6.
    const bool part3[8] = {false, false, false, false, false, false, true, false};
    const bool part4[8] = {true, true, false, false, false, true, false, false};
    for (std::uint32_t i = 8; i < 16; ++i) {
        TestPerson p(i);
        EXPECT_FALSE(p.partShown(0));
        EXPECT_FALSE(p.partShown(2));
        EXPECT_EQ(p.partShown(3), part3[i % 8]) << i;
        EXPECT_EQ(p.partShown(4), part4[i % 8]) << i;
    }
    delete manager;
}

TEST_F(StaffPersonsWithManager, TheDrawSettingsMotionsReachThePersonsAsModeRequests)
{
    auto* manager = new stManager();
    std::vector<std::unique_ptr<TestPerson>> persons;
    for (std::uint32_t i = 0; i < 32; ++i) {
        persons.push_back(std::make_unique<TestPerson>(i));
        manager->core->staffPersons.push_back(persons.back().get());
    }
    // Scene kind 9 with channel 7: flags A give persons 0 to 15 states 1 or
    // 5; the second kind 255 leaves 16 to 31 alone.
    stStaffPersonsSelect(9, 255, 7);
    const std::uint16_t expect[16] = {1, 5, 1, 5, 1, 5, 5, 1, 1, 5, 1, 1, 1, 5, 1, 5};
    for (std::uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(persons[i]->requested, expect[i]) << i;
        EXPECT_EQ(persons[i]->reason, 7) << i;
    }
    for (std::uint32_t i = 16; i < 32; ++i)
        EXPECT_EQ(persons[i]->requested, 0) << i;
    // Second kind 1 (state 3) for 16 to 31; kind 255 leaves 0 to 15 alone.
    stStaffPersonsSelect(255, 1, 0);
    for (std::uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(persons[i]->requested, i < 16 ? expect[i] : 3) << i;
    manager->core->staffPersons.clear();
    delete manager;
}

TEST_F(StaffPersons, PersonZeroFillsTheSharedTableAndDrawsWalkIt)
{
    stStaffRandomSeed(11);
    sysRandomState mirror = sysRandomSeeded(5489u + 11u);
    TestPerson p(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(gStStaffPersons.table[i], sysRandomNext(&mirror) % 100) << i;
    EXPECT_EQ(p.cursor, sysRandomNext(&mirror) % 99 + 1);
    for (int i = 0; i < 100; ++i)
        gStStaffPersons.table[i] = std::uint8_t(i);
    p.cursor = 98;
    EXPECT_EQ(p.draw(10), 9u);  // cursor 99
    EXPECT_EQ(p.draw(7), 0u);   // cursor 0, wrapped
    EXPECT_EQ(p.draw(3), 1u);   // cursor 1
}

TEST_F(StaffPersons, StateOneLoopsThenPlaysAnIdleAndTakesTheRequest)
{
    TestPerson& p = *persons[0];
    p.stepPerson();
    // Reason 0: loop 93, counter draw(3) + 2 = 2.
    EXPECT_EQ(p.subState, 1);
    EXPECT_EQ(p.motionIndex, 93);
    EXPECT_FLOAT_EQ(p.playback, 1.0f);
    EXPECT_EQ(p.counter, 2);
    p.done = false;
    p.stepPerson();
    EXPECT_EQ(p.counter, 2);  // not finished: nothing
    p.done = true;
    p.stepPerson();
    p.stepPerson();
    EXPECT_EQ(p.subState, 2);
    EXPECT_EQ(p.motionIndex, 93);  // T-idle entry 0
    EXPECT_FLOAT_EQ(p.playback, 2.0f);
    p.stepPerson();
    EXPECT_EQ(p.state, 1);  // no request: it stays
    // Request 4 leads to state 7, whose entry runs in the same step.
    p.setMode(4, 0);
    p.stepPerson();
    EXPECT_EQ(p.state, 7);
    EXPECT_EQ(p.previousState, 1);
    EXPECT_EQ(p.subState, 1);
    EXPECT_EQ(p.motionIndex, 6);
    EXPECT_EQ(p.counter, 4);
}

TEST_F(StaffPersons, TransitionsOfTheStateTable)
{
    // A state asked for another runs to its end and moves on.
    struct Case {
        std::int32_t from;
        std::uint16_t request;
        std::int32_t to;
    };
    const Case cases[] = {{1, 2, 2},  {1, 7, 5},  {1, 8, 6},  {1, 9, 10}, {1, 10, 12}, {1, 3, 8},  {1, 11, 8},
                          {3, 1, 9},  {3, 5, 4},  {3, 6, 11}, {3, 11, 13}, {8, 3, 3},  {8, 5, 4},  {8, 11, 13},
                          {9, 4, 7},  {9, 2, 1},  {12, 3, 11}, {11, 5, 4}, {13, 9, 10}, {13, 2, 3}, {4, 1, 3}};
    for (const Case& c : cases) {
        TestPerson p(20);
        p.enterState(c.from);
        p.setMode(c.request, 0);
        for (int i = 0; i < 12 && p.state == c.from; ++i)
            p.stepPerson();
        EXPECT_EQ(p.state, c.to) << c.from << " asked " << c.request;
        EXPECT_EQ(p.previousState, c.from) << c.from << " asked " << c.request;
    }
}

TEST_F(StaffPersons, OnlyOneFirstHalfPersonPlaysMotion104)
{
    // Every draw answers 3: a T-wait draw(7) = 3 would be 104, given as 105.
    std::memset(gStStaffPersons.table, 3, sizeof gStStaffPersons.table);
    TestPerson& a = *persons[0];
    TestPerson& b = *persons[1];
    for (TestPerson* p : {&a, &b}) {
        p->enterState(2);
        p->setMode(2, 20);
        p->stepPerson();
    }
    EXPECT_EQ(a.motionIndex, 104);
    EXPECT_EQ(gStStaffPersons.soloB, 1);
    EXPECT_EQ(b.motionIndex, 105);
    // A second-half person plays any wait motion and leaves the flag alone.
    TestPerson c(20);
    c.enterState(2);
    c.setMode(2, 20);
    c.stepPerson();
    EXPECT_EQ(c.motionIndex, 104);
    c.setMode(1, 20);
    c.stepPerson();
    EXPECT_EQ(c.state, 1);
    EXPECT_EQ(gStStaffPersons.soloB, 1);
    // Once the first person leaves its 104, the next may play it.
    a.setMode(1, 20);
    a.stepPerson();
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(gStStaffPersons.soloB, 0);
    b.setMode(2, 22);
    b.stepPerson();  // a new choice of state 2
    EXPECT_EQ(b.motionIndex, 104);
}

TEST_F(StaffPersons, OnlyOneFirstHalfPersonPlaysMotion118)
{
    std::memset(gStStaffPersons.table, 2, sizeof gStStaffPersons.table);
    TestPerson& a = *persons[2];
    TestPerson& b = *persons[3];
    for (TestPerson* p : {&a, &b}) {
        p->reason = 19;
        p->enterState(11);
        p->stepPerson();
    }
    EXPECT_EQ(a.motionIndex, 118);
    EXPECT_EQ(b.motionIndex, 119);  // T-state11 entry 2 is 118, given as 119
    EXPECT_EQ(gStStaffPersons.soloA, 1);
    a.setMode(6, 19);
    a.stepPerson();  // a new pick11 lets 118 go and takes it again
    EXPECT_EQ(a.motionIndex, 118);
    EXPECT_EQ(gStStaffPersons.soloA, 1);
}

TEST_F(StaffPersons, StateSevenAskedForTwoRunsTwosEntryInTheSameStep)
{
    TestPerson& p = *persons[0];
    p.enterState(7);
    for (int i = 0; i < 12; ++i)
        p.stepPerson();
    ASSERT_EQ(p.subState, 3);
    p.setMode(2, 0);
    p.stepPerson();
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.subState, 1);
    EXPECT_EQ(p.motionIndex, 101);
}

TEST_F(StaffPersons, AnInterruptTakesStateSixToItsEnd)
{
    TestPerson& p = *persons[0];
    p.enterState(6);
    p.stepPerson();
    ASSERT_EQ(p.subState, 1);
    p.done = false;
    p.setMode(9, 255);
    // Kind 255 carries the special flag: the next step ends state 6
    // although the motion runs on.
    ASSERT_EQ(p.interrupt, 1);
    p.stepPerson();
    EXPECT_EQ(p.state, 10);
    EXPECT_EQ(p.displayMode, 2);
    EXPECT_EQ(p.motionIndex, 132);
    EXPECT_EQ(p.interrupt, 0);
}

TEST_F(StaffPersons, StateFiveFromStateTwoKeepsItsMotionUntilAReset)
{
    TestPerson& p = *persons[1];
    p.enterState(2);
    p.stepPerson();
    const std::uint16_t motion = p.motionIndex;
    p.setMode(7, 0);
    p.stepPerson();
    ASSERT_EQ(p.state, 5);
    for (int i = 0; i < 10; ++i)
        p.stepPerson();
    EXPECT_EQ(p.state, 5);
    EXPECT_EQ(p.subState, 0);
    EXPECT_EQ(p.motionIndex, motion);
    // From state 1 instead, state 5 plays a T-state5b motion and returns.
    TestPerson q(2);
    q.stepPerson();
    q.setMode(7, 0);
    for (int i = 0; i < 6 && q.state != 5; ++i)
        q.stepPerson();
    ASSERT_EQ(q.state, 5);
    EXPECT_EQ(q.motionIndex, 46);
    EXPECT_FALSE(q.busy());
    q.stepPerson();
    EXPECT_EQ(q.state, 1);
}

TEST_F(StaffPersons, BusyAndModeRequests)
{
    TestPerson p(0);
    struct Busy {
        std::int32_t state;
        std::uint16_t motion;
        bool busy;
    };
    for (const Busy b : {Busy{1, 93, false}, Busy{2, 101, false}, Busy{7, 6, false}, Busy{9, 30, false},
                         Busy{5, 46, false}, Busy{5, 52, false}, Busy{5, 53, true}, Busy{5, 38, true},
                         Busy{3, 108, true}, Busy{10, 132, true}}) {
        p.state = b.state;
        p.motionIndex = b.motion;
        EXPECT_EQ(p.busy(), b.busy) << b.state << " " << b.motion;
    }
    struct Mode {
        std::int32_t type, kind, display;
    };
    for (const Mode m : {Mode{7, 12, 2}, Mode{8, 81, 2}, Mode{7, 15, 0}, Mode{3, 13, 0}, Mode{10, 15, 2},
                         Mode{10, 26, 0}, Mode{3, 255, 2}}) {
        TestPerson q(0);
        q.setMode(m.type, m.kind);
        EXPECT_EQ(q.requested, m.type);
        EXPECT_EQ(q.reason, std::uint8_t(m.kind));
        EXPECT_EQ(q.displayMode, m.display) << m.type << " " << m.kind;
        EXPECT_EQ(q.interrupt, m.display == 2 ? 1 : 0);
        // The same type with a new kind only stores the kind.
        q.displayMode = 7;
        q.setMode(m.type, 200);
        EXPECT_EQ(q.reason, 200);
        EXPECT_EQ(q.displayMode, 7);
    }
}

TEST(StaffPersonCells, AnEightByFourGridOfCells)
{
    struct Case {
        std::int32_t index, column, row;
        float yaw;
    };
    for (const Case c : {Case{0, 0, 0, 0.0f}, Case{9, 1, 1, -kPi / 2.0f}, Case{18, 2, 2, 0.0f},
                         Case{31, 7, 3, -kPi / 2.0f}}) {
        stAudiMakeTexBase cell(nullptr, c.index, stAudiMakeTexBase::kPerson);
        EXPECT_EQ(cell.column, c.column) << c.index;
        EXPECT_EQ(cell.row, c.row) << c.index;
        EXPECT_EQ(cell.mask, 255);
        EXPECT_FLOAT_EQ(cell.yaw, c.yaw) << c.index;
        EXPECT_FLOAT_EQ(cell.xFactor, 5.6f - 1.6f * float(c.column));
        EXPECT_FLOAT_EQ(cell.yFactor, 3.0f - 2.0f * float(c.row));
        // In a 512 x 512 target: columns of 64, rows of 128 less 8.
        std::int32_t v[4];
        cell.viewport(512, 512, v);
        EXPECT_EQ(v[0], 64 * c.column);
        EXPECT_EQ(v[1], 128 * c.row);
        EXPECT_EQ(v[2], 64);
        EXPECT_EQ(v[3], 120);
    }
}

// ---- the bench figures -----------------------------------------------------------------------

TEST(BenchFigures, TextureIdsByPlaceInTheRow)
{
    stStadiumParams p;
    // No variant places: 0 to 9 take 12171, 10 to 12 take 12181.
    for (std::uint32_t i = 0; i < 13; ++i)
        EXPECT_EQ(stBenchFigureTexture(&p, i), i < 10 ? 12171u : 12181u) << i;
    const std::uint16_t places[7] = {0, 1, 4, 9, 2, 255, 255};
    std::copy(places, places + 7, p.sevenB);
    const std::uint32_t expect[13] = {12171, 12174, 12171, 12171, 12174, 12171, 12171,
                                      12171, 12171, 12174, 12181, 12181, 12181};
    for (std::uint32_t i = 0; i < 13; ++i)
        EXPECT_EQ(stBenchFigureTexture(&p, i), expect[i]) << i;
    // A place of 10 or more names no figure of the first ten.
    const std::uint16_t none[7] = {0, 10, 11, 12, 255, 255, 255};
    std::copy(none, none + 7, p.sevenB);
    for (std::uint32_t i = 0; i < 13; ++i)
        EXPECT_EQ(stBenchFigureTexture(&p, i), i < 10 ? 12171u : 12181u) << i;
}

// ---- the default data ----------------------------------------------------------------------------

TEST(StaffData, StaffFilePersonsMotionsPlacesAndFigureModels)
{
    const Bytes staff = klvtest::defaultFile(sysFileIdStadiumStaff);
    stPackView file, persons, motions, figures;
    ASSERT_TRUE(file.open(staff.data(), staff.size()));
    ASSERT_TRUE(file.sub(0, &persons));
    EXPECT_NE(persons.item(0).size, 0u);
    ASSERT_TRUE(persons.sub(1, &motions));
    ASSERT_EQ(motions.count(), 140u);
    for (std::uint32_t i : {0u, 46u, 93u, 104u, 118u, 139u}) {
        anmMotion* m = anmMotion::create(motions.item(i).data, motions.item(i).size);
        EXPECT_NE(m, nullptr) << i;
        delete m;
    }
    ASSERT_EQ(persons.item(2).size, 32u * klvtools::kStaffPersonPlaceSize);
    // The persons stand behind the benches, facing the pitch.
    for (std::uint32_t i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ(floatAt(persons.item(2).data + 16 * i + 8), -38.5f) << i;
    ASSERT_TRUE(file.sub(2, &figures));
    EXPECT_EQ(figures.count(), 26u);

    // The crowd file's billboards and bench figure rows.
    const Bytes crowd = klvtest::defaultFile(sysFileIdStadiumCrowdRain);
    stPackView c, table;
    ASSERT_TRUE(c.open(crowd.data(), crowd.size()));
    ASSERT_TRUE(c.sub(0, &table));
    std::set<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < table.count(); ++i)
        ids.insert(table.item(i).value);
    for (std::uint32_t id : {12190u, 12191u, 12192u, 12193u, 12194u, 12195u, 12199u, 12171u, 12172u, 12181u})
        EXPECT_EQ(ids.count(id), 1u) << id;
    for (std::uint32_t row = 1; row <= 2; ++row) {
        ASSERT_TRUE(c.sub(row, &table));
        EXPECT_EQ(table.count(), 13u) << row;
    }
}

// ---- stadium 1 with its staff ---------------------------------------------------------------------

class StaffStadium : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        manager = new stManager();
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
    }
    void TearDown() override
    {
        delete manager;
        StadiumTest::TearDown();
    }
    bool runToStatus(std::uint8_t status)
    {
        return runUntil([this] { manager->update(); }, [this, status] { return manager->status() == status; });
    }
    stManager* manager = nullptr;
};

TEST_F(StaffStadium, StadiumOneBuildsItsStaffAndLetsThemGo)
{
    stSetupRecord r;
    r.bytes[0] = 1;
    manager->setup(r);
    manager->requestBuild();
    ASSERT_TRUE(runToStatus(2));
    EXPECT_EQ(manager->refusedFiles, 0u);
    stCore* core = manager->core;
    ASSERT_EQ(core->staffPersons.size(), 32u);
    ASSERT_EQ(core->staffModels.size(), 26u);
    for (void* m : core->staffModels)
        EXPECT_NE(m, nullptr);
    auto* first = static_cast<stStaffPerson*>(core->staffPersons[0]);
    EXPECT_EQ(first->motionCount, 140u);
    EXPECT_EQ(first->sceneId, 1);
    EXPECT_EQ(first->cell->form, stAudiMakeTexBase::kPerson);
    EXPECT_EQ(first->cell->enabled, 0);
    ASSERT_NE(core->staffSet, nullptr);
    stStaffRender* render = core->staffSet->renderer;
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->sceneId, 1);
    EXPECT_EQ(render->drawFlags & 0xFF0u, 0x800u & 0xFF0u);
    for (std::uint32_t k = 0; k < 13; ++k) {
        EXPECT_NE(render->highSets[k], nullptr) << k;
        EXPECT_NE(render->lowSets[k], nullptr) << k;
        ASSERT_NE(render->billboardSets[k], nullptr) << k;
        EXPECT_NE(render->billboardSets[k]->texture, nullptr) << k;
    }
    ASSERT_NE(render->shadows, nullptr);
    EXPECT_NE(render->shadows->texture, nullptr);
    // The bench figures: 26 more render objects wearing their textures.
    std::uint32_t bench = 0;
    for (stRenderObj* o : core->boards)
        if (o->partKind == 6 && o->instance != nullptr && !o->instance->slotOverridden.empty() &&
            o->instance->slotOverridden[0] != 0) {
            const std::uint32_t id = o->instance->slotKeys[0].w[2];
            EXPECT_TRUE(id == 12171 || id == 12172 || id == 12181) << id;
            ++bench;
        }
    EXPECT_EQ(bench, 26u);
    // A placement command stands the staff at the benches; persons step.
    stStaffRendererPlacement(core->staffSet, 4);
    EXPECT_EQ(render->counts[3] + render->counts[4], 14u);
    for (void* p : core->staffPersons)
        stStaffPersonStep(p, 1.0f / 45.0f);
    EXPECT_FLOAT_EQ(first->timeStep, 1.0f / 45.0f);
    // Persons and the renderer leave the scene with the stadium.
    manager->requestRelease();
    ASSERT_TRUE(runToStatus(0));
    EXPECT_TRUE(core->staffPersons.empty());
    EXPECT_EQ(core->staffSet, nullptr);
    for (dsSceneObj* o : dsSceneFind(1)->objects.objects)
        EXPECT_EQ(dynamic_cast<stStaffPerson*>(o), nullptr);
}

// The persons wear the players' body with its bones: the motion each plays
// poses them. Two frames of a looping motion give two poses, and the
// model's instance draws with the pose. A scene worker's staff job steps a
// person as the crowd does.
TEST_F(StaffStadium, PersonsTakeThePoseOfTheirMotionAndStepAsAWorkerJob)
{
    stSetupRecord r;
    r.bytes[0] = 1;
    manager->setup(r);
    manager->requestBuild();
    ASSERT_TRUE(runToStatus(2));
    stCore* core = manager->core;
    ASSERT_EQ(core->staffPersons.size(), 32u);
    auto* person = static_cast<stStaffPerson*>(core->staffPersons[1]);
    ASSERT_NE(person->skeleton, nullptr);
    ASSERT_NE(person->instance, nullptr);
    ASSERT_EQ(person->palette.size(), person->instance->boneCount());
    const std::vector<zqMatrix> rest = person->palette;

    // The first step starts its motion (93 at first) and poses it.
    EXPECT_EQ(person->playing, nullptr);
    dsThreadWorker::execute({4, person});
    ASSERT_NE(person->playing, nullptr);
    EXPECT_EQ(person->playingIndex, person->motionIndex);
    auto differs = [](const std::vector<zqMatrix>& a, const std::vector<zqMatrix>& b) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    if (std::fabs(a[i].m[r][c] - b[i].m[r][c]) > 1e-4f)
                        return true;
        return false;
    };
    person->playback = 1.0f;
    person->pose(0.0f);
    const std::vector<zqMatrix> first = person->palette;
    EXPECT_TRUE(differs(first, rest));
    person->pose(20.0f);
    EXPECT_TRUE(differs(person->palette, first));
    const zqMatrix* drawn = person->instance->bonePalette();
    ASSERT_NE(drawn, nullptr);
    for (std::size_t i = 0; i < person->palette.size(); ++i)
        EXPECT_EQ(std::memcmp(&drawn[i], &person->palette[i], sizeof(zqMatrix)), 0) << i;
    // A render object without an animation of its own is left alone.
    stRenderObjNodeUpdate(core->boards.empty() ? nullptr : core->boards.front(), 5.0f);
}

}  // namespace
