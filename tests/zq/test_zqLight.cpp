// Lights: influence by kind, registration, ranking at the origin and the
// registry's life.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "zq/zqLight.h"

namespace {

// The light comes back unregistered and owned by the caller. Its distance from the origin is |x|,
// and destroying it after registration takes it out of the registry.
std::unique_ptr<zqLight> pointLight(float x, float brightness)
{
    auto l = std::make_unique<zqLight>();
    l->setKind(zqLightKindPoint);
    l->setPosition({x, 0.0f, 0.0f, 1.0f});
    l->setDiffuse({brightness, brightness, brightness, 1.0f});
    return l;
}

}  // namespace

TEST(Light, InfluenceByKind)
{
    // With no setKind call the light counts as parallel, so position and distance play no part.
    // Red weighs 0.299 and green 0.587, and the influence is half the sum of the diffuse and
    // specular luminance.
    zqLight par;
    par.setDiffuse({1.0f, 0.0f, 0.0f, 0.0f});
    par.setSpecular({0.0f, 1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(par.diffuseLuminance, 0.299f);
    const zqVec4 origin{0, 0, 0, 1};
    EXPECT_FLOAT_EQ(par.influenceAt(origin), (0.299f + 0.587f) * 0.5f);

    zqLight point;
    point.setKind(zqLightKindPoint);
    point.setDiffuse({1, 1, 1, 1});
    point.setPosition({3, 4, 0, 1});
    // The distance is 5, from 3 and 4, so the attenuation is 1 + 1 * 5 + 0 * 25 = 6 and divides
    // the 0.5.
    point.setAttenuation(1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(point.influenceAt(origin), 0.5f / 6.0f);
    // The light is 5 away, so 4.9 shuts it out, while a range of exactly 5 still includes it.
    point.setRange(4.9f);
    EXPECT_EQ(point.influenceAt(origin), 0.0f);
    point.setRange(5.0f);
    // The divisor becomes 0 here, and the influence is a large finite value that still sorts
    // first.
    point.setAttenuation(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(point.influenceAt(origin), 1e38f);

    zqLight spot;
    spot.setKind(zqLightKindSpot);
    spot.setDiffuse({1, 1, 1, 1});
    spot.setPosition({0, 0, -2, 1});
    spot.setDirection({0, 0, 5});  // stored normalised
    EXPECT_FLOAT_EQ(spot.direction.z, 1.0f);
    // The cone is given as cosines, inner then outer. On the axis the cosine is 1, so the full 0.5
    // remains.
    spot.setCone(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(spot.influenceAt(origin), 0.5f);
    spot.setDirection({0, 1, 1});
    // cos 45 degrees lies between the cone's cosines.
    EXPECT_NEAR(spot.influenceAt(origin), 0.5f * (0.70710677f - 0.5f) / 0.5f, 1e-6f);
    // Facing away gives a cosine of -1, below the outer 0.5, so nothing is left.
    spot.setDirection({0, 0, -1});
    EXPECT_EQ(spot.influenceAt(origin), 0.0f);
}

TEST(Light, RankingTakesTheFirst32EnabledInRegistrationOrder)
{
    std::vector<std::unique_ptr<zqLight>> lights;
    // The lights share one position, so brightness alone, from 0.01 to 0.40, decides their rank.
    for (int i = 0; i < 40; ++i) {
        // Brightest last, so that ranking reverses the first 32.
        lights.push_back(pointLight(1.0f, 0.01f * static_cast<float>(i + 1)));
        zqLightRegistryGet()->add(lights.back().get());
    }
    zqLightRegistry* r = zqLightRegistryGet();
    // The count covers the enabled lights of the kind, not just the 32 that can be ranked.
    EXPECT_EQ(r->enabledCount(zqLightKindPoint), 40u);
    // Lights 32 to 39 are the brightest but come too late in registration order, so rank 0 goes to
    // lights[31].
    for (std::uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(r->strongest(zqLightKindPoint, i), lights[31 - i].get()) << i;
    EXPECT_EQ(r->strongest(zqLightKindPoint, 32), nullptr);
    EXPECT_EQ(r->strongest(zqLightKindParallel, 0), nullptr);
    EXPECT_EQ(r->entry(39), lights[39].get());
    EXPECT_EQ(r->entry(40), nullptr);

    lights[31]->disable();
    EXPECT_EQ(r->enabledCount(zqLightKindPoint), 39u);
    // The 33rd registered light is ranked now, and it is the brightest.
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), lights[32].get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), lights[30].get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 31), lights[0].get());
    // Destroying the lights empties the registry, which then destroys itself, so r must not be
    // used after this.
    lights.clear();
    EXPECT_EQ(zqLightRegistryPeek(), nullptr);
}

TEST(Light, OrderStaysUntilTheKindIsTouched)
{
    auto a = pointLight(1.0f, 0.5f);
    auto b = pointLight(1.0f, 0.2f);
    auto far = pointLight(100.0f, 1.0f);
    far->setRange(10.0f);  // out of range: influence 0, ranked last
    zqLightRegistry* r = zqLightRegistryGet();
    r->add(far.get());
    r->add(a.get());
    r->add(b.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), a.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), b.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 2), far.get());

    b->setDiffuse({1, 1, 1, 1});
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), a.get());  // colour alone: kept
    auto c = pointLight(1.0f, 0.1f);
    // Adding a light of the kind makes the next query sort again, which is when the earlier colour
    // change of b takes effect.
    r->add(c.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), b.get());  // re-ranked with the new colour
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), a.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 2), c.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 3), far.get());

    // Equal influences keep registration order (a was added before b).
    a->setDiffuse({1, 1, 1, 1});
    // Switching a off and on again marks the point kind for a new ranking and leaves its place in
    // registration order as it was.
    a->disable();
    a->enable();
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), a.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), b.get());

    // r stays valid because far, a and c are still registered, which is also the count of 3
    // expected below.
    r->remove(b.get());
    EXPECT_EQ(b->registry, nullptr);
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), a.get());
    EXPECT_EQ(r->enabledCount(zqLightKindPoint), 3u);
}

TEST(Light, RemovingTheLastEntryDestroysTheRegistry)
{
    {
        zqLight l;
        zqLightRegistryGet()->add(&l);
        EXPECT_EQ(l.registry, zqLightRegistryPeek());
        zqMatrix m;
        zqMatrixIdentity(&m);
        // Row 3 holds the translation, so x becomes 1 + 10 = 11.
        m.m[3][0] = 10.0f;
        l.setPosition({1, 2, 3, 1});
        l.setDirection({1, 0, 0});
        zqLightRegistryPeek()->setWorldMatrix(m);
        EXPECT_FLOAT_EQ(l.worldPosition().x, 11.0f);
        EXPECT_FLOAT_EQ(l.worldDirection().x, 1.0f);  // a direction does not move
        // With a second matrix the position must be worked out again from the light's own x: 1 +
        // 20 = 21, not 11 + 20.
        m.m[3][0] = 20.0f;
        zqLightRegistryPeek()->setWorldMatrix(m);
        EXPECT_FLOAT_EQ(l.worldPosition().x, 21.0f);
    }
    EXPECT_EQ(zqLightRegistryPeek(), nullptr);
    zqLightRegistry* again = zqLightRegistryGet();
    EXPECT_EQ(again->size(), 0u);
    zqLight x;
    again->add(&x);
    // x was the only entry, so this call also destroys the registry and leaves again dangling.
    again->remove(&x);
    EXPECT_EQ(zqLightRegistryPeek(), nullptr);
}

TEST(Light, AKindChangeRanksTheEntryUnderItsNewKind)
{
    auto a = pointLight(1.0f, 0.5f);
    auto b = pointLight(1.0f, 0.2f);
    zqLightRegistry* r = zqLightRegistryGet();
    r->add(a.get());
    r->add(b.get());
    // This query ranks the point kind while b still belongs to it; the later checks depend on that
    // stored order.
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), b.get());
    b->setKind(zqLightKindSpot);
    EXPECT_TRUE(b->changed);
    // The spot kind is recounted and re-ranked with b in it.
    EXPECT_EQ(r->enabledCount(zqLightKindSpot), 1u);
    EXPECT_EQ(r->strongest(zqLightKindSpot, 0), b.get());
    // The point kind keeps its marks until touched: b stays listed there.
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), b.get());
    // The pair of calls touches the point kind without changing a, so the next query drops b from
    // it.
    a->disable();
    a->enable();
    EXPECT_EQ(r->enabledCount(zqLightKindPoint), 1u);
    EXPECT_EQ(r->strongest(zqLightKindPoint, 0), a.get());
    EXPECT_EQ(r->strongest(zqLightKindPoint, 1), nullptr);
}
