// The jets: paper squares shot up, tumbling, lying on the ground and shot
// again; smoke sprites that slow, grow and fade, and jets moved by request.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjPaperJet.h"
#include "prg/draw/st/object/stObjSmokeJet.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqModelInstance.h"

namespace {

TEST(StObjPaperJets, TheStripJoinsQuadsWithTwoRepeatedIndices)
{
    const auto s = stPaperJetStrip(6000);
    ASSERT_EQ(s.size(), 6u * 6000u - 2u);
    const std::uint16_t head[12] = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(s[std::size_t(i)], head[i]) << i;
    EXPECT_EQ(s.back(), 23999);
    EXPECT_EQ(s[s.size() - 4], 23996);
    EXPECT_EQ(stPaperJetStrip(1).size(), 4u);
}

class PaperJets : public sttest::StadiumTest {};

TEST_F(PaperJets, AllLaunchedAtOnceThenGroundedPapersFadeAndFlyAgain)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjPaperJet);
    stObjPaperJet* o = stObjPaperJet::instance;
    ASSERT_NE(o, nullptr);
    set->createObjects(kStObjPaperJet);
    EXPECT_EQ(set->objects.size(), 1u);
    EXPECT_STREQ(o->name, "Paper Jet");
    // Jet i at (50 - 30 i, 0, -30), speed 4 straight up.
    for (std::uint32_t j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(o->jets[j].position.x, 50.0f - 30.0f * float(j));
        EXPECT_FLOAT_EQ(o->jets[j].speed, 4.0f);
    }
    // The spread directions lie 10 degrees off the jet direction (up).
    for (const zqVec3& e : o->jets[0].spread)
        EXPECT_NEAR(e.y, std::cos(10.0f * 0.017453292f), 1e-5f);

    // The first step launches every paper: 4,500 at once.
    const zqVec3 view{0.0f, 0.0f, -1.0f};
    o->stepAll(view);
    std::uint32_t launched = 0;
    for (const stPaperJet& j : o->jets) {
        EXPECT_EQ(j.active, 1500u);
        for (const stPaper& p : j.papers)
            launched += p.life == 255 ? 1 : 0;
    }
    EXPECT_EQ(launched, 4500u);
    EXPECT_EQ(o->strip->vertices, 6u * 4500u - 2u);

    // A paper on the ground loses 4 life a step: 251, 247, ..., 7, 3, then
    // 0 in the 64th step, and flies again from its jet in the step after.
    stPaperJet& jet = o->jets[1];
    stPaper& p = jet.papers[0];
    p.position = {3.0f, jet.ground, 4.0f};
    p.velocity = {0.0f, 0.0f, 0.0f};
    p.life = 255;
    for (int k = 1; k <= 63; ++k) {
        jet.step(view);
        ASSERT_EQ(p.life, 255 - 4 * k) << k;
        ASSERT_FLOAT_EQ(p.position.y, jet.ground);
        ASSERT_EQ(p.colour, 0xFFFFFFFFu);
    }
    jet.step(view);
    EXPECT_EQ(p.life, 0);
    jet.step(view);
    EXPECT_EQ(p.life, 255);
    // Launched from the jet and moved once: within one launch speed of it.
    EXPECT_LE(std::hypot(p.position.x - jet.position.x, p.position.z - jet.position.z), 4.0f);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjPaperJet::instance, nullptr);
}

TEST(StObjPaperJets, APaperWithoutSpeedDriftsAtOnceAndFalls)
{
    stObjRandomSeed(kStObjRandomSeed);
    stPaperJet jet;
    jet.papers.assign(4, stPaper{});
    jet.count = 4;
    jet.aim({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 10.0f);  // speed 0: r x 0
    jet.step({0.0f, 0.0f, -1.0f});
    for (const stPaper& p : jet.papers) {
        EXPECT_EQ(p.drift, 1u);
        EXPECT_FLOAT_EQ(p.position.y, 10.0f - jet.gravity);
        EXPECT_GE(p.velocity.y, 0.0f);
        EXPECT_LE(std::fabs(p.velocity.x), 0.63f * 0.2f);
        // Grey by how squarely it faces the camera: 63 to 255.
        const std::uint32_t g = p.colour & 255u;
        EXPECT_GE(g, 63u);
        EXPECT_EQ(p.colour >> 24, 255u);
    }
    // It falls to the ground (at least 0.078125 - 0.063 a step) and lies
    // flat there, opaque white.
    for (int i = 0; i < 1000 && jet.papers[0].position.y > jet.ground; ++i)
        jet.step({0.0f, 0.0f, -1.0f});
    const stPaper& p = jet.papers[0];
    EXPECT_FLOAT_EQ(p.position.y, jet.ground);
    EXPECT_FLOAT_EQ(p.edge[0].y, 0.0f);
    EXPECT_FLOAT_EQ(p.edge[1].y, 0.0f);
    EXPECT_EQ(p.colour, 0xFFFFFFFFu);
}

class SmokeJets : public sttest::StadiumTest {};

TEST_F(SmokeJets, OneSpriteAFrameFadingInAndAimedOneJetAtATime)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjJetSmoke);
    stObjSmokeJet* o = stObjSmokeJet::instance;
    ASSERT_NE(o, nullptr);
    set->createObjects(kStObjJetSmoke);
    EXPECT_EQ(set->objects.size(), 1u);
    EXPECT_STREQ(o->name, "Jet Smoke");
    EXPECT_FLOAT_EQ(o->jets[2].origin.z, 0.0f);
    EXPECT_NEAR(o->jets[0].strength, 0.8f, 1e-6f);
    // First frame: one sprite a jet, alpha trunc(1 x 1/80 x 230) = 2.
    o->stepAndWrite(kZqIdentity);
    for (const stSmokeJet& j : o->jets) {
        EXPECT_EQ(j.live, 1u);
        EXPECT_EQ(j.colourOf(j.sprites[0]) >> 24, 2u);
        EXPECT_EQ(j.colourOf(j.sprites[0]) & 0xFFFFFFu, 0xA0A0A0u);
    }
    o->stepAndWrite(kZqIdentity);
    EXPECT_EQ(o->jets[0].live, 2u);
    // Re-aiming jet 1 through the request moves only it; its sprites keep
    // their velocities.
    const zqVec3 before = o->jets[1].sprites[0].velocity;
    const zqVec3 other = o->jets[0].origin;
    const float point[3] = {10.0f, 0.0f, 5.0f}, emitter[4] = {0.0f, 0.9f, 0.0f, 1.0f};
    stObjJetSmokeAim(set, 1, point, emitter, 3.0f);
    EXPECT_FLOAT_EQ(o->jets[1].origin.x, 10.0f);
    EXPECT_NEAR(o->jets[1].strength, 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(o->jets[1].sprites[0].velocity.y, before.y);
    EXPECT_FLOAT_EQ(o->jets[0].origin.x, other.x);
    EXPECT_FALSE(o->aimJet({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 3, 3.0f));
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjSmokeJet::instance, nullptr);
}

TEST(StObjSmokeJets, ASpriteDiesBelowAThousandthOfItsStartSpeedSquared)
{
    stSmokeJet j;
    j.capacity = 1;
    j.sprites.assign(1, stSmokeSprite{});
    j.aim({0.0f, 0.0f, 0.0f}, {0.0f, 0.8f, 0.0f}, 3.0f);
    // Life after step n is 0.92^(2 (n - 1)): above 0.001 up to step 42,
    // below it (dead) at step 43.
    for (int n = 1; n <= 42; ++n) {
        j.step();
        ASSERT_GT(j.sprites[0].life, 0.0f) << n;
        ASSERT_NEAR(j.sprites[0].life, std::pow(0.8464f, float(n - 1)), 1e-4f) << n;
    }
    j.step();
    EXPECT_EQ(j.sprites[0].life, 0.0f);
    // The sprite grows as it fades: (2 - life) x 1.4.
    j.step();
    EXPECT_FLOAT_EQ(j.sprites[0].life, 1.0f);
}

// Once the jets have run past 400 frames, every jet's first `live` slots
// are all 400, but a sprite lives 42 frames and one is born a frame: 42
// are alive, and of those only the 33 youngest have an alpha byte above 0
// (trunc(0.8464^(n - 1) x 230) is 1 at n = 33, 0 at n = 34). Only those
// reach the batch; the others, unborn at the origin or faded out, would
// only cost fill.
TEST_F(SmokeJets, OnlySpritesWithSomeAlphaAreWritten)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjJetSmoke);
    stObjSmokeJet* o = stObjSmokeJet::instance;
    ASSERT_NE(o, nullptr);
    // Everything 200 units ahead of the eye, so nothing lies behind it.
    zqMatrix view = kZqIdentity;
    view.m[3][2] = -200.0f;
    for (int frame = 1; frame <= 500; ++frame)
        o->stepAndWrite(view);
    std::uint32_t alive = 0;
    for (const stSmokeJet& j : o->jets) {
        EXPECT_EQ(j.live, 400u);
        for (const stSmokeSprite& s : j.sprites)
            alive += s.life > 0.0f ? 1u : 0u;
    }
    EXPECT_EQ(alive, 3u * 42u);
    EXPECT_EQ(o->written, 3u * 33u);
    EXPECT_EQ(o->batch->vertices, 3u * 33u * 6u);
    stObjEntry::destroy(set);
}

}  // namespace
