// Body proportions: the base scale from height and weight and the trunk
// clamp, worked by hand on a table whose height range is 160..200 cm,
// weights 50..90 kg at 160 cm and 70..110 kg at 200 cm, widths 0.9..1.1,
// trunk limits 162/180 and 198/180 with factor 0.5; the bone adjuster's
// turn by rate and step.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/anm/plBodyScale.h"

TEST(BodyScale, BaseScaleFollowsHeightAndWeightWithinTheTableLimits)
{
    const plProportionTable table;
    struct Case {
        std::uint8_t height, weight;
        float width, tall;
    };
    const Case cases[] = {
        {180, 80, 1.0f, 1.0f},           // mid range, mid weight
        {200, 130, 1.1f, 200.0f / 180},  // heavier than the limit: widest
        {150, 40, 0.9f, 150.0f / 180},   // below the range, lighter: narrowest
        {170, 55, 0.9f, 170.0f / 180},   // 55 kg is the lightest at 170 cm
    };
    for (const Case& c : cases) {
        plBodyAppearance a;
        a.height = c.height;
        a.weight = c.weight;
        zqVec4 v;
        plBodyScaleBase(a, table, &v);
        EXPECT_NEAR(v.x, c.width, 1e-5f) << int(c.height);
        EXPECT_NEAR(v.z, c.width, 1e-5f) << int(c.height);
        EXPECT_NEAR(v.y, c.tall, 1e-5f) << int(c.height);
    }
}

TEST(BodyScale, TheTrunkValueIsDampedBeyondItsLimits)
{
    const plProportionTable table;
    EXPECT_NEAR(plTrunkClamp(table, 0.8f), 0.85f, 1e-6f);
    EXPECT_NEAR(plTrunkClamp(table, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(plTrunkClamp(table, 1.2f), 1.15f, 1e-6f);
}

TEST(BodyScale, ScaleSetTakesEachRegionsRowAndAnOptionBeyondTheTableKeepsTheBase)
{
    plProportionTable table;
    std::array<float, 21> row;
    row.fill(1.5f);
    table.rows.push_back(row);
    plBodyAppearance a;
    a.height = 180;
    a.weight = 80;  // base (1, 1, 1)
    a.options[plRegionThighs] = 0;
    a.options[plRegionShins] = 9;  // no such row
    plScaleSet set;
    plBodyScaleSet(a, table, &set);
    EXPECT_NEAR(set.scales[1].x, 1.5f, 1e-6f);
    EXPECT_NEAR(set.scales[4].y, 1.0f, 1e-6f);
    EXPECT_NEAR(set.scales[16].y, 3.0f, 1e-6f);  // the head counts twice
}

TEST(BodyScale, TheBoneAdjusterTurnsItsBoneByRateTimesStep)
{
    struct Case {
        float rate, dt;
        bool held;
        float turn;  // radians about y
        const char* what;
    };
    const Case cases[] = {
        {1.0f, 0.5f, false, 0.5f, "the player's step"},
        {3.0f, 0.5f, true, 0.1f, "held: a 1/30 s step"},
        {0.001f, 0.5f, false, 0.0f, "below 0.001 rad: no turn"},
    };
    for (const Case& c : cases) {
        anmSkeletonModel model(false);
        anmSkeleton* s = model.bodySkeleton();
        s->resetToRest();
        plBoneAdjuster adj;
        adj.rate = c.rate;
        plBoneAdjust(&adj, s, 6, c.dt, c.held);
        const zqMatrix& m = *s->localMatrix(6);
        EXPECT_NEAR(std::atan2(m.m[2][0], m.m[2][2]), c.turn, 1e-5f) << c.what;
        EXPECT_EQ(adj.flag, c.held ? 1 : 0) << c.what;
    }
}
