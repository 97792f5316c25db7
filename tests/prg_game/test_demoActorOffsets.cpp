// Offsets from points and partners and the small tests of the actors.
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoActorOffsets.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

TEST(DemoOffsets, OffsetPointTurnedMirroredAndScaled)
{
    // Forward lies along the angle, the side a quarter turn further.
    struct Case {
        std::uint16_t angle;
        bool mirror;
        float x, z;
    };
    const Case cases[] = {{0, false, 140.0f, 180.0f}, {0, true, 140.0f, 220.0f}, {0x4000, false, 80.0f, 160.0f}};
    for (const Case& c : cases) {
        float x = 0, z = 0;
        game::demoOffsetPoint(100.0f, 200.0f, c.angle, c.mirror, 10.0f, 20.0f, 2.0f, &x, &z);
        EXPECT_NEAR(x, c.x, 0.01f) << c.angle << " " << c.mirror;
        EXPECT_NEAR(z, c.z, 0.01f) << c.angle << " " << c.mirror;
    }
}

TEST(DemoOffsets, SegmentsCross)
{
    const float a[2] = {0, 0}, b[2] = {10, 10}, c[2] = {0, 10}, d[2] = {10, 0}, e[2] = {20, 0}, f[2] = {20, 10},
                g[2] = {5, 5};
    EXPECT_TRUE(game::demoSegmentsCross(a, b, c, d));
    EXPECT_FALSE(game::demoSegmentsCross(a, b, e, f));   // apart
    EXPECT_FALSE(game::demoSegmentsCross(a, c, d, e));   // side by side
    EXPECT_TRUE(game::demoSegmentsCross(a, b, g, f));    // touching at an end
}

TEST(DemoOffsets, PlacedByAPartner)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Player* actor = match.manager->teams[0]->players[3];
    game::Player* partner = match.manager->teams[0]->players[4];
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(partner, nullptr);
    partner->st.pos[0] = 1000.0f;
    partner->st.pos[2] = 0.0f;
    partner->st.facing = 0;
    partner->st.targetX = -500.0f;
    partner->st.targetZ = 300.0f;
    actor->st.facing = 0x1234;
    // 1 m to the side, 2 m ahead of the partner, facing 90 degrees off his
    // facing (90 x 182.04 = 16383.6, truncated).
    game::demoActorOffsetTarget(actor, partner, 1.0f, 2.0f, 90.0f, 0, false);
    EXPECT_EQ(actor->st.facing, 16383);
    EXPECT_EQ(actor->st.moveDir, 16383);
    EXPECT_NEAR(actor->st.pos[0], 1200.0f, 0.01f);
    EXPECT_NEAR(actor->st.pos[2], -100.0f, 0.01f);
    // Mode 1 starts from the partner's target point.
    game::demoActorOffsetTarget(actor, partner, 1.0f, 2.0f, 0.0f, 1, true);
    EXPECT_NEAR(actor->st.pos[0], -300.0f, 0.01f);
    EXPECT_NEAR(actor->st.pos[2], 400.0f, 0.01f);
    // Mode 2 only sets the target and leaves the facing.
    actor->st.facing = 0x1234;
    game::demoActorOffsetTarget(actor, partner, -1.0f, 0.0f, 45.0f, 2, false);
    EXPECT_EQ(actor->st.facing, 0x1234);
    EXPECT_NEAR(actor->st.targetX, 1000.0f, 0.01f);
    EXPECT_NEAR(actor->st.targetZ, 100.0f, 0.01f);
    // The kicker's chance needs a kicking motion; the camera's focus is 1.
    if (actor->anime != nullptr) {
        actor->anime->f.motionId = 447;
        EXPECT_FALSE(game::demoKickerChance(actor));
    }
    EXPECT_EQ(game::demoCameraFocusSlot(), 1);
}

}  // namespace

#include "prg/demo/demoSceneLooks.h"

namespace {

TEST(DemoTurnAway, OnlyCloseAndFacingAway)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* a = static_cast<game::DemoPlayer*>(match.manager->teams[0]->players[3]);
    auto* b = static_cast<game::DemoPlayer*>(match.manager->teams[0]->players[4]);
    struct Case {
        float bx;
        std::uint16_t bFacing;
        bool away;
    };
    // Within 10 m (2560) and at least 90 degrees apart.
    const Case cases[] = {{2560.0f, 0x4000, true}, {2561.0f, 0x4000, false}, {1000.0f, 0x3F00, false},
                          {1000.0f, 0x8000, true}};
    for (const Case& c : cases) {
        a->st.pos[0] = 0.0f;
        a->st.pos[2] = 0.0f;
        a->st.facing = 0;
        b->st.pos[0] = c.bx;
        b->st.pos[2] = 0.0f;
        b->st.facing = c.bFacing;
        b->st.subState = 7;
        b->demo.moveKind = 0;
        EXPECT_EQ(game::demoTurnAwayIfClose(a, b), c.away) << c.bx << " " << c.bFacing;
        EXPECT_EQ(b->st.subState, c.away ? 1 : 7);
        EXPECT_EQ(b->demo.moveKind, c.away ? 3 : 0);
        if (c.away) {
            EXPECT_EQ(b->demo.flags & 0x69u, 0x69u);
        }
    }
}

}  // namespace
