// Placing and turning cut-scene actors, and the players a scene is about.
#include "prg_game/demoCastFixture.h"
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Checks the geometry helpers that place, turn and choose cut-scene actors, using cast members of
// a prepared scene whose positions and facings each test writes by hand. Angles are 16-bit values
// where 65536 is a full turn, so about 182 units make one degree and differences wrap by
// themselves. The expected numbers sit on the limits of the helpers: the turn step, the last valid
// cast slot and the edge of the scene area.
class DemoPlace : public demotest::DemoCastMatch {};

}  // namespace

TEST(DemoAngles, DifferenceInWholeDegrees)
{
    struct Case {
        std::uint16_t a, b;
        std::int32_t deg;
    };
    // The result is the short way round, cut to whole degrees: 32769 units are 32767 the other
    // way, just under 180, so 179. Likewise 182 units are 0.9998 degrees and give 0, while 183
    // give 1.
    const Case cases[] = {{0, 32768, 180}, {0, 32769, 179}, {65535, 0, 0}, {0, 16384, 90}, {16384, 0, 90}, {0, 182, 0}, {0, 183, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(game::demoAngleDiffDeg(c.a, c.b), c.deg) << c.a << " " << c.b;
}

TEST_F(DemoPlace, TurningTowardAnotherActorAndTheShortWay)
{
    game::DemoPlayer* a = cast(3);
    game::DemoPlayer* b = cast(4);
    a->st.pos[0] = 0;
    a->st.pos[2] = 0;
    b->st.pos[0] = 0;
    b->st.pos[2] = 1000;
    const std::uint16_t d = a->angleToPoint(0, 1000);
    // 10000 units are about 55 degrees, well over one step, so the facing moves by exactly 2730
    // toward the other actor.
    a->st.facing = static_cast<std::uint16_t>(d - 10000);
    game::demoActorTurnTowardStep(b, a);
    EXPECT_EQ(a->st.facing, static_cast<std::uint16_t>(d - 10000 + 2730)) << "15 degrees a step";
    a->st.facing = static_cast<std::uint16_t>(d + 10000);
    game::demoActorTurnTowardStep(b, a);
    EXPECT_EQ(a->st.facing, static_cast<std::uint16_t>(d + 10000 - 2730));
    a->st.facing = static_cast<std::uint16_t>(d + 2000);
    game::demoActorTurnTowardStep(b, a);
    EXPECT_EQ(a->st.facing, d) << "within 15 degrees it snaps";

    a->st.facing = 0x1000;
    a->st.targetFacing = 0x1000;
    EXPECT_FALSE(game::demoActorTurnSideToTarget(a));
    a->st.targetFacing = 0x0800;  // target on the negative side
    EXPECT_TRUE(game::demoActorTurnSideToTarget(a));
    EXPECT_EQ(a->anime->f.mirror, 1);
    a->st.targetFacing = 0x1800;
    EXPECT_TRUE(game::demoActorTurnSideToTarget(a));
    EXPECT_EQ(a->anime->f.mirror, 0);
}

TEST_F(DemoPlace, FocusSlotsOutsideTheCastReadAsSlotOne)
{
    gameSetPhase(d, 5);
    d->currentKind = 1;
    // Slot 22 is the last one read as itself; from 23 on, slot 1 stands in.
    const std::pair<std::uint8_t, int> cases[] = {{7, 7}, {22, 22}, {23, 1}, {255, 1}};
    for (auto [slot, entry] : cases) {
        d->focusSlot = slot;
        d->secondSlot = slot;
        EXPECT_EQ(game::demoFocusPlayer(), cast(entry)) << int(slot);
        EXPECT_EQ(game::demoFocusPartner(), cast(entry)) << int(slot);
    }
}

TEST_F(DemoPlace, SceneAreaTakesTheTargetWhenThePositionIsOutside)
{
    gameSetPhase(d, 5);
    d->currentKind = 1;
    d->focusSlot = 7;
    cast(7)->st.pos[0] = 0;
    cast(7)->st.pos[2] = 0;
    // Cast entry 0 and the focus player span the area, which is widened by 1792 on every side:
    // 1000 + 1792 = 2792 and 0 - 1792 = -1792.
    cast(0)->st.pos[0] = 1000;
    cast(0)->st.pos[2] = 1000;
    game::DemoPlayer* a = cast(9);
    a->st.pos[0] = 5000;
    a->st.pos[2] = 0;
    a->st.targetX = 5000;
    a->st.targetZ = 0;
    EXPECT_FALSE(game::demoSceneAreaContains(a));
    a->st.targetX = 2792;  // on the widened edge
    EXPECT_TRUE(game::demoSceneAreaContains(a));
    a->st.targetX = 2793;
    EXPECT_FALSE(game::demoSceneAreaContains(a));
    // The target is still outside at 2793, so here the position alone decides.
    a->st.pos[0] = -1792;
    a->st.pos[2] = -1792;
    EXPECT_TRUE(game::demoSceneAreaContains(a));
}

TEST_F(DemoPlace, PlacingAroundAndBehind)
{
    game::DemoPlayer* a = cast(3);
    game::DemoPlayer* b = cast(4);
    a->st.pos[0] = 100;
    a->st.pos[2] = 200;
    // The actor being moved is the last argument here, but comes before the reference actor in the
    // two calls below.
    game::demoActorPlaceBehind(0, a, b);  // angle 0 points along +x
    EXPECT_FLOAT_EQ(b->st.pos[0], 100.0f - 1024.0f);
    EXPECT_NEAR(b->st.pos[2], 200.0f, 1.0f);
    game::demoActorSetTargetAround(512, 0, b, a);
    EXPECT_FLOAT_EQ(b->st.targetX, 612.0f);
    game::demoActorSetPositionAround(256, 0, b, a);
    EXPECT_FLOAT_EQ(b->st.pos[0], 356.0f);
    EXPECT_FLOAT_EQ(game::demoActorPointX(a, 0, 50), 150.0f);
}
