// The stadium's lights and effects of the sky: the light-sprite gather and
// its lens-flare choice, the stand lights, the sun and its glare, the lens
// flare's fade and element values, the flash screen; the seat helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjFlashScreen.h"
#include "prg/draw/st/object/stObjLensFlare.h"
#include "prg/draw/st/object/stObjLightSprite.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/object/stObjStandLight.h"
#include "prg/draw/st/object/stObjSun.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stUpdateControl.h"
#include "support/klvTestDefaultData.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqCameraView.h"

namespace {

void viewFrom(cameraView& v, const zqVec3& eye, const zqVec3& target)
{
    v.setPerspective(0.8f, 16.0f / 9.0f, 0.0f, 0.0f);
    v.setNear(0.5f);
    v.setFar(2000.0f);
    v.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
    v.update();
}

TEST(StObjSeats, AdjustedByStadiumTypeAndLimitedInHeight)
{
    struct Case {
        std::uint32_t type;
        zqVec3 seat, expected;
    } cases[] = {
        {1, {10.0f, 5.0f, 3.0f}, {10.0f, 6.5f, 3.0f}},
        {4, {10.0f, 5.0f, 3.0f}, {10.0f, 5.0f, 3.0f}},
        {7, {10.0f, 5.0f, 3.0f}, {9.5f, 4.0f, 3.0f}},
        {7, {-10.0f, 5.0f, 3.0f}, {-9.5f, 4.0f, 3.0f}},
        {0, {10.0f, 5.0f, 3.0f}, {10.0f, 4.2f, 3.0f}},
        {3, {-2.0f, 1.0f, -3.0f}, {-2.0f, 0.2f, -3.0f}},
    };
    for (const Case& c : cases) {
        const zqVec3 got = stObjSeatAdjust(c.type, c.seat);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.type;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.type;
        EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.type;
    }
    EXPECT_FLOAT_EQ(stObjSeatHeightLimit(7), 14.0f);
    EXPECT_FLOAT_EQ(stObjSeatHeightLimit(1), 30.0f);
}

TEST(StLightSprites, AlphaIsTheRoundedMeanOfTheColourFactors)
{
    struct Case {
        float c[3];
        std::uint32_t alpha;
    } cases[] = {{{1.0f, 1.0f, 1.0f}, 255}, {{0.5f, 0.5f, 0.5f}, 128}, {{0.0f, 0.0f, 0.0f}, 0},
                 {{1.0f, 0.0f, 0.0f}, 85}, {{0.2f, 0.4f, 0.0f}, 51}};
    for (const Case& c : cases) {
        stLightRecord r;
        for (int k = 0; k < 3; ++k)
            r.colour[k] = c.c[k];
        EXPECT_EQ(stLightAlpha(r), c.alpha) << c.c[0] << " " << c.c[1] << " " << c.c[2];
    }
}

TEST(StLightSprites, StandLightKindsByPlace)
{
    struct Case {
        float x, z;
        std::uint32_t kind;
    } cases[] = {{55.6f, 0.0f, 16},  {55.5f, 10.0f, 64}, {55.5f, -10.0f, 4}, {-55.6f, 5.0f, 1},
                 {-55.5f, 5.0f, 64}, {0.0f, 0.0f, 4},    {0.0f, 0.1f, 64}};
    for (const Case& c : cases)
        EXPECT_EQ(stStandLightKind(c.x, c.z), c.kind) << c.x << ", " << c.z;
}

class LightGather : public sttest::StadiumTest {};

// Four lights seen from the centre spot looking along +x: one behind the
// camera, one of a kind the mask leaves out, two in front; the one nearer
// the screen centre becomes the flare's source, unless a visible source of
// another priority holds it and the newcomer is not of the first rank.
TEST_F(LightGather, FrontKindFrustumAndTheNearestToTheCentre)
{
    cameraView v;
    viewFrom(v, {0.0f, 2.0f, 0.0f}, {100.0f, 2.0f, 0.0f});
    stLightSpriteBatch b(0, 8);
    auto light = [](zqVec3 p, std::uint32_t kind, std::uint32_t priority) {
        stLightRecord r;
        r.position = p;
        r.project = 1;
        r.width = r.height = 3.1f;
        r.kindMask = kind;
        r.priority = priority;
        return r;
    };
    b.records = {light({-60.0f, 30.0f, 0.0f}, 1, 2),   // behind
                 light({60.0f, 30.0f, 10.0f}, 16, 3),  // left out by the mask
                 light({60.0f, 10.0f, 20.0f}, 4, 4),   // in front, off centre
                 light({60.0f, 5.0f, 2.0f}, 4, 5)};    // in front, near the centre
    ASSERT_TRUE(b.gather(v, v.eye, kStStandLightTexCoords, 255 & ~16u));
    EXPECT_EQ(b.records[0].visible, 0);
    EXPECT_EQ(b.records[1].visible, 0);
    EXPECT_EQ(b.records[2].visible, 1);
    EXPECT_EQ(b.records[3].visible, 1);
    EXPECT_EQ(b.sprites, 2u);
    EXPECT_EQ(b.ring->vertices, 2u * 6u);
    EXPECT_EQ(b.chosen, 3);
    // The value is the backward axis against the source: minus the cosine.
    const zqVec3 s{60.0f, 3.0f, 2.0f};
    const float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    EXPECT_NEAR(b.sourceValue, -60.0f / len, 1e-5f);

    // Light 3 moves off centre and light 2 to the centre: light 3 (other
    // priority, still visible) keeps the place against a priority-4 light,
    // not against a priority-1 one.
    b.records[3].position = {60.0f, 12.0f, 25.0f};
    b.records[2].position = {60.0f, 2.0f, 0.5f};
    b.reset();
    b.gather(v, v.eye, kStStandLightTexCoords, 255);
    EXPECT_EQ(b.chosen, 3);
    b.records[2].priority = 1;
    b.reset();
    b.gather(v, v.eye, kStStandLightTexCoords, 255);
    EXPECT_EQ(b.chosen, 2);
    // A light whose colour factors are 0 is visible but draws no sprite.
    for (stLightRecord& r : b.records)
        r.colour[0] = r.colour[1] = r.colour[2] = 0.0f;
    b.reset();
    b.gather(v, v.eye, kStStandLightTexCoords, 255);
    EXPECT_EQ(b.sprites, 0u);
    EXPECT_EQ(b.records[2].visible, 1);
}

TEST(StLensFlare, FadeInOverFiveFramesAndOutFromTheFourthHiddenFrame)
{
    stLensFlareFade f;
    // Appearing: 0, 0.25, 0.5, 0.75, 1, then on.
    const float in[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
    for (float q : in) {
        f.step(true);
        EXPECT_FLOAT_EQ(f.factor(), q);
    }
    EXPECT_EQ(f.state, 2u);
    // Hidden: three frames at full strength (lost), then 1, 0.75, 0.5,
    // 0.25, 0 and off from the ninth hidden frame.
    const float out[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    const std::uint32_t states[] = {3, 3, 3, 4, 4, 4, 4, 4};
    for (int i = 0; i < 8; ++i) {
        f.step(false);
        EXPECT_FLOAT_EQ(f.factor(), out[i]) << i;
        EXPECT_EQ(f.state, states[i]) << i;
    }
    f.step(false);
    EXPECT_EQ(f.state, 0u);
    // Back during the fade: appearing with the counter where it was.
    stLensFlareFade g;
    for (int i = 0; i < 6; ++i)
        g.step(true);
    for (int i = 0; i < 6; ++i)
        g.step(false);  // lost 3 frames, then fading with counter 2
    ASSERT_EQ(g.state, 4u);
    ASSERT_EQ(g.counter, 2u);
    g.step(true);
    EXPECT_EQ(g.state, 1u);
    EXPECT_EQ(g.counter, 2u);
    EXPECT_FLOAT_EQ(g.factor(), 0.5f);
}

TEST(StLensFlare, ElementAlphaByPositionPitchAndBrightness)
{
    struct Case {
        std::uint32_t set;
        float t, m, o, q;
        std::uint32_t base, alpha;
    } cases[] = {
        {0, 0.17f, 1.0f, 1.0f, 1.0f, 160, 27},   // 1 - t: 160 x 0.17
        {0, -0.05f, 1.0f, 1.0f, 1.0f, 160, 56},  // a = 0.6 + 0.05: 160 x 0.35
        {0, 0.65f, 1.0f, 1.0f, 1.0f, 160, 56},   // t: 160 x 0.35
        {1, 0.1f, 1.0f, 1.0f, 1.0f, 96, 49},     // min(0.5, 0.48): 96 x 0.52
        {1, 0.35f, 1.0f, 1.0f, 1.0f, 96, 78},    // min(0.5, 0.18): 96 x 0.82
        {0, 0.17f, 1.0f, 1.0f, 0.5f, 160, 13},   // half faded
        {0, 0.17f, 0.0f, 1.0f, 1.0f, 160, 0},    // straight up or down
        {0, 0.17f, 1.0f, 0.0f, 1.0f, 160, 0},    // too dim
    };
    for (const Case& c : cases)
        EXPECT_EQ(stLensFlareAlpha(c.set, c.t, c.m, c.o, c.q, c.base), c.alpha) << c.set << " " << c.t;
    EXPECT_FLOAT_EQ(stLensFlarePitchFactor(1.57f), 0.0f);
    EXPECT_FLOAT_EQ(stLensFlarePitchFactor(-1.57f), 0.0f);
    EXPECT_FLOAT_EQ(stLensFlarePitchFactor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(stLensFlareBrightnessFactor(0.7f), 0.0f);
    EXPECT_FLOAT_EQ(stLensFlareBrightnessFactor(0.55f), 0.0f);
    EXPECT_FLOAT_EQ(stLensFlareBrightnessFactor(1.0f), 1.0f);
    EXPECT_NEAR(stLensFlareBrightnessFactor(0.85f), 0.5f, 1e-6f);
    float r[4];
    stLensFlareShapeRect(3, r);
    EXPECT_FLOAT_EQ(r[0], 0.25f);
    EXPECT_FLOAT_EQ(r[3], 0.5f);
    stLensFlareShapeRect(6, r);
    EXPECT_FLOAT_EQ(r[0], 0.5f);
    EXPECT_FLOAT_EQ(r[2], 0.5f);
}

class LensFlareObject : public sttest::StadiumTest {};

// The source at the screen centre, full brightness: the elements lie on
// the axis from the source through the centre, their sizes a fraction of
// the source distance; the shapes follow the table's rules.
TEST_F(LensFlareObject, ElementsAlongTheAxisWithTheirShapes)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjLensFlare);
    stObjLensFlare* f = stObjLensFlare::instance;
    ASSERT_NE(f, nullptr);
    set->createObjects(kStObjLensFlare);
    EXPECT_EQ(set->objects.size(), 1u);
    EXPECT_STREQ(f->name, "LensFlare");
    EXPECT_EQ(f->elements[13].shape, 6u);
    for (std::uint32_t k = 0; k < 13; ++k) {
        if (kStLensFlareSets[0][k].coloured != 0)
            EXPECT_LE(f->elements[k].shape, 1u) << k;
        else
            EXPECT_LE(f->elements[k].shape, 5u) << k;
    }
    f->selectSet(1);
    EXPECT_EQ(f->baseAlpha, 96u);
    for (std::uint32_t k = 0; k < 13; ++k)
        if (kStLensFlareSets[1][k].coloured == 0)
            EXPECT_TRUE(f->elements[k].shape >= 2 && f->elements[k].shape <= 4) << k;
    EXPECT_NE(f->elements[11].jitter, 0.0f);
    f->selectSet(0);

    // A source 100 m ahead, a little to the right: d = |S - E|.
    const zqVec3 eye{0.0f, 0.0f, 0.0f}, forward{0.0f, 0.0f, -1.0f};
    const zqVec3 s{10.0f, 0.0f, -100.0f};
    f->setSource(s, -1.0f);
    EXPECT_FLOAT_EQ(f->brightness, 1.0f);
    for (int i = 0; i < 6; ++i)
        f->updateFor(eye, forward, 0.0f, true);
    EXPECT_EQ(f->fade.state, 2u);
    const float d = std::sqrt(100.0f * 100.0f + 10.0f * 10.0f);
    const zqVec3 u{10.0f / d, 0.0f, -100.0f / d};
    for (std::uint32_t k = 0; k < 14; ++k) {
        const float t = kStLensFlareSets[0][k].position;
        const zqVec3& c = f->elements[k].centre;
        EXPECT_NEAR(c.x, s.x + t * (forward.x - u.x) * 2.0f * d, 1e-3f) << k;
        EXPECT_NEAR(c.z, s.z + t * (forward.z - u.z) * 2.0f * d, 1e-3f) << k;
        // Set 0 at M = O = 1: g = 0.8.
        EXPECT_NEAR(f->elements[k].width, kStLensFlareSets[0][k].size * 0.8f * d, 1e-3f) << k;
        EXPECT_EQ(f->elements[k].argb >> 24, stLensFlareAlpha(0, t, 1.0f, 1.0f, 1.0f, 160)) << k;
    }
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjLensFlare::instance, nullptr);
}

TEST(StSunGlare, TargetSizeByDirectnessAndPitch)
{
    struct Case {
        float c, pitch, target;
    } cases[] = {{1.0f, -0.89f, 780.0f}, {1.0f, -0.74f, 280.0f}, {1.0f, -1.04f, 280.0f},
                 {0.0f, -0.89f, 280.0f}, {0.5f, -0.89f, 530.0f}, {1.0f, -0.815f, 530.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(stSunGlare::target(c.c, c.pitch), c.target, 1e-3f) << c.c << " " << c.pitch;
}

TEST(StSunGlare, NothingAtOrBelowTheThresholdAndSettlesOverTenFrames)
{
    stSunGlare g;
    const zqVec3 eye{0.0f, 0.0f, 0.0f}, target{0.0f, 0.0f, -10.0f}, sun{101.52f, 173.52f, 162.72f};
    g.step(0.25f, eye, target, sun, 0.0f);
    EXPECT_EQ(g.drawn, 0);
    // From nothing seen to half seen: the size grows from the old square
    // (0) to the new one (0.25) by a tenth a frame: f = 0.25 b, size =
    // 230 f^2 + 50; the alpha is 91 x 0.5.
    for (int i = 1; i <= 10; ++i) {
        g.step(0.5f, eye, target, sun, 0.0f);
        EXPECT_EQ(g.drawn, 1);
        const float f = 0.25f * 0.1f * float(i);
        EXPECT_NEAR(g.size, 230.0f * f * f + 50.0f, 1e-3f) << i;
        EXPECT_EQ(g.alpha, 45u);
        EXPECT_EQ(g.settled, i == 10 ? 1 : 0) << i;
    }
    EXPECT_EQ(g.settled, 1);
}

TEST(StSunFlare, FullAtADirectLookNoneAtCosine094)
{
    EXPECT_EQ(stSunFlare::wanted(1.0f, 1.0f, 161), 161u);
    EXPECT_EQ(stSunFlare::wanted(1.0f, 0.94f, 161), 0u);
    EXPECT_EQ(stSunFlare::wanted(1.0f, 0.9f, 161), 0u);
    EXPECT_EQ(stSunFlare::wanted(0.2f, 1.0f, 161), 32u);  // half hidden: by the fraction
    // Fading in by 2 a frame up to 161, then on; out again by 2 once hidden.
    stSunFlare f;
    std::uint32_t frames = 0;
    while (f.state != 2 && frames < 200) {
        f.step(1.0f, 1.0f);
        ++frames;
    }
    EXPECT_EQ(f.alpha, 161u);
    EXPECT_EQ(frames, 82u);  // 80 steps of 2, the last 1, then the switch
    f.step(0.05f, 1.0f);
    EXPECT_EQ(f.state, 3u);
    EXPECT_EQ(f.alpha, 159u);
}

class FlashScreen : public sttest::StadiumTest {};

TEST_F(FlashScreen, ShowsInAboutOneFrameInSixAndTintsWithinItsRange)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjFlashScreen);
    stObjFlashScreen* o = stObjFlashScreen::instance;
    ASSERT_NE(o, nullptr);
    set->createObjects(kStObjFlashScreen);
    EXPECT_EQ(set->objects.size(), 1u);
    EXPECT_STREQ(o->name, "ObjFlashScreen");
    EXPECT_EQ(o->gradientQuad->states.blendMode, 26);
    EXPECT_FLOAT_EQ(o->gradientDepth, 30.0f);
    set->show(kStObjFlashScreen);
    std::uint32_t shown = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        o->beginFrame();
        o->update();
        shown += o->hidden == 0 ? 1 : 0;
        const std::uint32_t t = o->tintColour;
        const std::uint32_t r = (t >> 16) & 255, g = (t >> 8) & 255, b = t & 255;
        ASSERT_TRUE(r >= 0x21 && r <= 0x30 && g == r && b == r + 8) << std::hex << t;
        ASSERT_EQ(o->gradientColours[1], 0xFF141414u);
    }
    EXPECT_GT(shown, 250u);  // 16 % of 2000 is 320
    EXPECT_LT(shown, 400u);
    // Flicker off: neither update nor draw while the object stays active.
    o->flickerOn = 0;
    const std::uint32_t before = o->tintColour;
    for (int frame = 0; frame < 20; ++frame) {
        o->beginFrame();
        o->update();
    }
    EXPECT_EQ(o->tintColour, before);
    EXPECT_EQ(o->updated, 0);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjFlashScreen::instance, nullptr);
}

class SunObjects : public sttest::StadiumTest {};

TEST_F(SunObjects, TheSunFollowsTheEyeAndProposesItselfToTheFlare)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjSun | kStObjSunEffect | kStObjLensFlare);
    stObjSun* sun = stObjSun::instance;
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(stObjSunEffect::instance, nullptr);
    ASSERT_NE(stObjLensFlare::instance, nullptr);
    EXPECT_STREQ(sun->name, "sun object");
    EXPECT_STREQ(stObjSunEffect::instance->name, "SunEffect");
    EXPECT_EQ((sun->drawFlags >> 4) & 0xFFu, 0x99u);
    EXPECT_EQ(gStSunPosition.y, 0.0f);
    cameraView v;
    const zqVec3 eye{5.0f, 10.0f, -3.0f};
    viewFrom(v, eye, {eye.x + 101.52f, eye.y + 173.52f, eye.z + 162.72f});
    sun->updateFor(v, eye);
    EXPECT_FLOAT_EQ(gStSunPosition.x, 106.52f);
    EXPECT_FLOAT_EQ(gStSunPosition.y, 183.52f);
    EXPECT_FLOAT_EQ(gStSunPosition.z, 159.72f);
    // Looking straight at it: one nine-corner sprite (8 triangles), and
    // the flare's source with brightness 1.
    EXPECT_EQ(sun->batch->sprites, 1u);
    EXPECT_EQ(sun->batch->ring->vertices, 24u);
    EXPECT_EQ(stObjLensFlare::instance->sourceSet, 1);
    EXPECT_NEAR(stObjLensFlare::instance->brightness, 1.0f, 1e-5f);
    // Looking away: the sun is not appended.
    sun->batch->reset();
    viewFrom(v, eye, {eye.x - 101.52f, eye.y - 173.52f, eye.z - 162.72f});
    sun->updateFor(v, eye);
    EXPECT_EQ(sun->batch->sprites, 0u);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjSun::instance, nullptr);
    EXPECT_EQ(stObjSunEffect::instance, nullptr);
}

class StadiumLights : public sttest::StadiumTest {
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
    void build(std::uint8_t stadium)
    {
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_0.img"));
        ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
        startFiles();
        const std::uint8_t record[10] = {stadium, 0, 0, 0, 0, 0, 40, 0, 0xFF, 0xFF};
        stSetupRequest setup;
        setup.setup = record;
        sysActorPostMessage(&setup, dsRouterGet());
        sysActorMessage b;
        b.code = kStCmdBuild;
        sysActorPostMessage(&b, dsRouterGet());
        ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->status() == 2; }));
    }
    stManager* manager = nullptr;
};

// Stadium 1 by day: the sun, its glare, the floodlights' glow, the lens
// flare and the flash screen are made; the set-up shows the sun, the glare
// and the floodlights. The floodlights come from the object data's eight
// lamps at x = +-62.
TEST_F(StadiumLights, StadiumOneByDayHasItsSunLightsAndFlare)
{
    build(1);
    stObjEntry* set = manager->core->objectSet;
    ASSERT_NE(set, nullptr);
    ASSERT_NE(stObjSun::instance, nullptr);
    ASSERT_NE(stObjSunEffect::instance, nullptr);
    ASSERT_NE(stObjLensFlare::instance, nullptr);
    ASSERT_NE(stObjFlashScreen::instance, nullptr);
    stObjStandLight* lights = stObjStandLight::instance;
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(stObjSun::instance->active, 1);
    EXPECT_EQ(stObjSunEffect::instance->active, 1);
    EXPECT_EQ(lights->active, 1);
    EXPECT_EQ(stObjLensFlare::instance->active, 0);
    EXPECT_EQ(stObjFlashScreen::instance->active, 0);
    EXPECT_STREQ(lights->name, "Stand Light");
    ASSERT_EQ(lights->batch->records.size(), 8u);
    for (std::uint32_t i = 0; i < 8; ++i) {
        const stLightRecord& r = lights->batch->records[i];
        EXPECT_EQ(r.priority, i + 2);
        EXPECT_EQ(r.kindMask, i < 4 ? 1u : 16u);
        EXPECT_FLOAT_EQ(r.width, 3.1f);
        EXPECT_EQ(r.project, 1);
    }
    EXPECT_NE(lights->batch->texture, nullptr);

    // Looking at the +x end from the centre: its four lamps are gathered;
    // with kind 16 suppressed for one update none is, and the next update
    // gathers them again.
    cameraView v;
    viewFrom(v, {0.0f, 10.0f, 0.0f}, {62.0f, 30.0f, 0.0f});
    const std::vector<float> seen(8, 1.0f);
    lights->batch->reset();
    lights->updateFor(v, v.eye, seen);
    EXPECT_EQ(lights->batch->sprites, 4u);
    stObjStandLightClear(set, 16);
    lights->batch->reset();
    lights->updateFor(v, v.eye, seen);
    EXPECT_EQ(lights->batch->sprites, 0u);
    lights->batch->reset();
    lights->updateFor(v, v.eye, seen);
    EXPECT_EQ(lights->batch->sprites, 4u);
    // A lamp's glow follows the mean of its last three counts.
    const std::vector<float> hiddenNow(8, 0.0f);
    lights->updateFor(v, v.eye, hiddenNow);
    EXPECT_EQ(stLightAlpha(lights->batch->records[5]), 170u);  // (0 + 1 + 1) / 3

    // With a sun the flare keeps its day set whatever the requests ask.
    stObjectKindsRequest night;
    night.flags = 0x80000000u;
    sysActorPostMessage(&night, dsRouterGet());
    manager->core->updateControl->update();
    EXPECT_EQ(stObjLensFlare::instance->set, 0u);
    EXPECT_EQ(stObjLensFlare::instance->baseAlpha, 160u);

    // Seats: side 1 has no crowd (crowd value 0); side 0 gives seats no
    // higher than the limit, lowered by 0.8 (stadium type 0).
    zqVec3 p{};
    EXPECT_FALSE(stObjPickSeat(1, -1, &p, nullptr));
    std::uint8_t colour[4] = {};
    ASSERT_TRUE(stObjPickSeat(0, -1, &p, colour));
    EXPECT_LT(p.x, -55.0f);  // the -x end stand
    EXPECT_LE(p.y, 30.0f - 0.8f);
    EXPECT_EQ(colour[3], 255);
}

}  // namespace
