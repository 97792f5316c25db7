// The referee's prop event frames, the material switch frames, the prop
// queries on the referee's channel and the 100-degree facing test.
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoManager.h"
#include "prg/demo/demoRefereeProps.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Pins the frame tables of the referee's props and materials, then the queries that read his
// animation during a match. The table checks call plain functions, while the prop queries take no
// argument, so their test writes a motion id and a time into the referee's animation and asks
// again. The facing test needs one player only. kNever, the largest float, stands for an event
// that does not happen, since no motion plays that long.
constexpr float kNever = 3.4028235e38f;

TEST(DemoRefereeProps, EventFramesByMotionAndHand)
{
    struct Case {
        std::int32_t motion;
        demoPropEvent event;
        std::uint32_t hand;
        float frame;
    };
    const Case cases[] = {
        {1512, demoPropEvent::Show, 0, 48},   {1554, demoPropEvent::Show, 1, 48},
        {1512, demoPropEvent::Hide, 0, kNever}, {1577, demoPropEvent::Show, 1, 136},
        {2296, demoPropEvent::Hide, 1, 380},  {2296, demoPropEvent::D, 0, kNever},
        {2357, demoPropEvent::C, 0, 0},       {2357, demoPropEvent::Hide, 0, 468},
        {2453, demoPropEvent::Show, 0, 0},    {2453, demoPropEvent::Show, 1, 140},
        {2453, demoPropEvent::Hide, 1, 276},  {2453, demoPropEvent::D, 0, 276},
        {2453, demoPropEvent::D, 1, kNever},  {3221, demoPropEvent::D, 1, 248},
        {3222, demoPropEvent::D, 0, 264},     {3222, demoPropEvent::C, 1, 44},
        // Motions without a row and a third hand never fire.
        {2300, demoPropEvent::Show, 0, kNever}, {1510, demoPropEvent::Show, 0, kNever},
        {0, demoPropEvent::Show, 0, kNever},    {2296, demoPropEvent::Show, 2, kNever},
    };
    for (const Case& c : cases)
        EXPECT_EQ(demoRefereePropFrame(c.motion, c.event, c.hand), c.frame)
            << c.motion << " event " << int(c.event) << " hand " << c.hand;

    struct Material {
        std::int32_t motion;
        float on, off;
    };
    // A switch can have an on frame without an off frame (2365, 2454), and a motion with prop rows
    // can have no switch (2296). For 3221 and 3222 the off frame is also the frame of a D event
    // above.
    const Material materials[] = {{2365, 162, kNever}, {2453, 320, 504}, {2454, 420, kNever},
                                  {3221, 88, 248},     {3222, 96, 264},  {2296, kNever, kNever}};
    for (const Material& m : materials) {
        EXPECT_EQ(demoRefereeMaterialFrame(m.motion, true), m.on) << m.motion;
        EXPECT_EQ(demoRefereeMaterialFrame(m.motion, false), m.off) << m.motion;
    }
}

TEST(DemoRefereeProps, TheRefereesPropShowsAtEitherHandsFrame)
{
    gametest::SpreadMatch t;
    ASSERT_TRUE(t.start());
    auto* d = static_cast<demoManager*>(t.match.manager);
    ASSERT_NE(d->castList, nullptr);
    game::Player* ref = d->castList->cast[0];
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(ref->anime, nullptr);
    // 2296 shows both hands at 228.
    ref->anime->f.motionId = 2296;
    // Time is in seconds and the tables count frames at 60 a second, so this is one frame short of
    // the event; frame 228 itself already counts as shown.
    ref->anime->f.time = 227.0f / 60.0f;
    EXPECT_FALSE(demoRefereePropShown());
    EXPECT_TRUE(demoRefereePropPending());
    ref->anime->f.time = 228.0f / 60.0f;
    EXPECT_TRUE(demoRefereePropShown());
    EXPECT_FALSE(demoRefereePropPending());
    // 2453 shows hand 0 at once (hand 1 only at 140).
    ref->anime->f.motionId = 2453;
    ref->anime->f.time = 0.0f;
    EXPECT_TRUE(demoRefereePropShown());
    // A motion without props is never shown and always pending.
    ref->anime->f.motionId = 2300;
    // Ten seconds is frame 600, still far below kNever.
    ref->anime->f.time = 10.0f;
    EXPECT_FALSE(demoRefereePropShown());
    EXPECT_TRUE(demoRefereePropPending());
}

TEST(DemoRefereeProps, FacingWithinAHundredDegrees)
{
    gametest::SpreadMatch t;
    ASSERT_TRUE(t.start());
    game::Player* p = t.player(3);
    ASSERT_NE(p, nullptr);
    p->st.facing = 0x1000;
    EXPECT_TRUE(demoFacingWithin(p, 0x1000));
    // A full turn is 65536 units, so 100 degrees is about 18204.4: 18204 lies inside and 18205
    // outside. On the other side 4096 - 18204 is negative and the cast wraps it to 51428, so the
    // difference has to be taken around the circle.
    EXPECT_TRUE(demoFacingWithin(p, static_cast<std::uint16_t>(0x1000 + 18204)));
    EXPECT_FALSE(demoFacingWithin(p, static_cast<std::uint16_t>(0x1000 + 18205)));
    EXPECT_TRUE(demoFacingWithin(p, static_cast<std::uint16_t>(0x1000 - 18204)));
    EXPECT_FALSE(demoFacingWithin(p, static_cast<std::uint16_t>(0x1000 - 18205)));
    EXPECT_FALSE(demoFacingWithin(nullptr, 0));
}

}  // namespace
