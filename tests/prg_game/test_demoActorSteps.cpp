// The cut-scene actor steps around the focus player on the generated
// motion catalogue: the reactions facing the halfway line and at the work
// point, the settle at a walk target, turning to and approaching the focus
// player, the celebrations without a scene choice, the idle countdown and
// pick, the walk off and the tests between two actors.
#include <gtest/gtest.h>

#include <set>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorSteps.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Runs single cut-scene actor steps in a started match and checks the motion, sub-state, facing
// and counters that each leaves behind. The fixture makes cast member 7 the focus player and puts
// the actor under test, member 5, on the centre line of the pitch at x 5000. Tests write the
// inputs straight into the actor, call the step and read the actor back, so no frames run in
// between. The steps hand over through shared fields: the idle pick sets a wait in loopCount, the
// countdown uses it up and leaves sub-state 4 with a reaction kind, and the walk off reads that
// kind.
class DemoActorSteps : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the code below would go on with a match that never started.
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->castList, nullptr);
        scene = game::demoSceneStateOf();
        a = cast(5);
        f = cast(7);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(f, nullptr);
        // Cast member 7 is the focus player of a kind 1 scene.
        gameSetPhase(d, 5);
        d->currentKind = 1;
        d->focusSlot = 7;
        d->secondSlot = 7;
        // Confirms that the phase, kind and slot written above really select member 7; the tests
        // that move f rely on the steps looking at him.
        ASSERT_EQ(game::demoFocusPlayer(), f);
        a->st.pos[0] = 5000.0f;
        a->st.pos[2] = 0.0f;
        a->st.speed = 0;
    }
    // Gives null when the entry is null or is not a DemoPlayer. SetUp checks this for members 5
    // and 7 only.
    game::DemoPlayer* cast(int i) { return dynamic_cast<game::DemoPlayer*>(d->castList->cast[i]); }
    void play(game::DemoPlayer* p, std::int32_t motion, bool mirror = false)
    {
        // Starting at frame 0 with a known motion lets a test tell "nothing started" from "a new
        // motion started" by the motion id alone.
        p->anime->startMotionAt(motion, 0.0f, mirror, 0.0f, 0);
    }
    // A move that stays in its start delay, so that the steps' own walk
    // leaves the actor's facing alone.
    void holdMove()
    {
        // These fields belong together: step 1 with a long delay and no pending gait keeps the
        // move waiting. Tests call this again for every case, so the delay starts afresh.
        a->demo.moveStep = 1;
        a->demo.moveKind = 0;
        a->demo.gaitClass = 0;
        a->demo.startDelay = 250;
        a->demo.flags = 0;
        a->demo.pendingGait = game::kDemoNoGait;
    }
    demoManager* d = nullptr;
    demoSceneState* scene = nullptr;
    game::DemoPlayer* a = nullptr;
    game::DemoPlayer* f = nullptr;
};

TEST_F(DemoActorSteps, RandomReactionsFacingTheHalfwayLine)
{
    play(a, 447);
    const anmMotion* rec = anmArcEntry(447);
    // The motion sets depend on the record of the motion being played: with no record or at most
    // one sub-range the 13xx/14xx ids are expected, otherwise the 15xx ids.
    const bool single = rec == nullptr || rec->subRangeCount() <= 1;
    const std::uint16_t toLine = a->angleToPoint(0.0f, 0.0f);
    struct Case {
        std::uint16_t offLine;  // facing - the direction to the line
        std::uint8_t kind;
        std::set<std::int32_t> motions;
    };
    // Within half a turn k = 6 plays as k = 4 (1376); beyond it 1443, or
    // again 1376 in the kinds 8 and 15, where k = 1 gives 1379 for 1377.
    const std::set<std::int32_t> within = single ? std::set<std::int32_t>{1379, 1377, 1378, 1375, 1376, 1437}
                                                 : std::set<std::int32_t>{1581, 1592, 1580, 1586, 1579, 1582};
    const std::set<std::int32_t> beyond = single ? std::set<std::int32_t>{1379, 1377, 1378, 1375, 1376, 1437, 1443}
                                                 : std::set<std::int32_t>{1581, 1592, 1580, 1586, 1579, 1582, 1584};
    const std::set<std::int32_t> kind8 = single ? std::set<std::int32_t>{1379, 1378, 1375, 1376, 1437}
                                                : std::set<std::int32_t>{1581, 1580, 1586, 1579, 1582};
    // The offsets test both sides of the half-turn limit: 0x8000 still counts as within, 0x8001 is
    // beyond. 0xFF00 is a small angle to the other side, but as an unsigned difference it is
    // beyond too.
    const Case cases[] = {{0x0100, 1, within}, {0x8000, 1, within}, {0xFF00, 1, beyond}, {0x8001, 1, beyond},
                          {0xFF00, 8, kind8},  {0xFF00, 15, kind8}};
    for (const Case& c : cases) {
        d->currentKind = c.kind;
        std::set<std::int32_t> seen;
        // The set seen must equal the expected one exactly, so there have to be enough draws for
        // every motion to turn up at least once.
        for (int i = 0; i < 400; ++i) {
            play(a, 447);
            a->st.facing = static_cast<std::uint16_t>(toLine + c.offLine);
            // 0x1234 and the count of 200 are markers: they show afterwards whether the step wrote
            // the facing target or the loop count.
            a->st.targetFacing = 0x1234;
            a->loopCount = 200;
            game::demoReactRandom(a);
            const std::int32_t m = a->anime->f.motionId;
            seen.insert(m);
            EXPECT_EQ(a->st.subState, 42);
            if (m == 1443 || m == 1584) {
                EXPECT_EQ(a->st.targetFacing, 0x1234) << "k = 6 beyond half a turn keeps the facing target";
            } else if (c.kind == 1) {
                EXPECT_EQ(a->st.targetFacing, toLine) << m;
            }
            // Only this motion draws a new repeat count, from 0 to 4; the others must leave the
            // marker alone.
            if (m == 1376 || m == 1579)
                EXPECT_LT(a->loopCount, 5);
            else
                EXPECT_EQ(a->loopCount, 200) << m;
            // The mirror follows the facing target as it stands after the step, which may still be
            // the marker. At offset 0xFF00 with the line at 0x8000 the facing is 0x7F00; less
            // 0x1234 that is 0x6CCC, so the actor is mirrored although the line itself lies on the
            // other side.
            const std::uint16_t t = a->st.targetFacing;
            EXPECT_EQ(a->anime->f.mirror, static_cast<std::uint16_t>(a->st.facing - t) <= 0x8000 ? 1 : 0) << m;
        }
        EXPECT_EQ(seen, c.motions) << c.offLine << " kind " << int(c.kind);
    }
}

TEST_F(DemoActorSteps, WorkPointReactionsStartWithinTheirLimits)
{
    struct Case {
        std::uint16_t offLine;
        float dist;
        std::int32_t motion;  // 0: nothing starts
    };
    // Squared limits 248004 (498) beyond a quarter turn, 52441 (229) within.
    const Case cases[] = {{0, 229.0f, 1474},      {0, 230.0f, 0},         {16383, 229.0f, 1474},
                          {16383, 230.0f, 0},     {16384, 229.0f, 1475},  {16384, 498.0f, 1475},
                          {16384, 499.0f, 0},     {32768, 498.0f, 1475},  {0xC000, 498.0f, 1475}};
    const std::uint16_t toLine = a->angleToPoint(0.0f, 0.0f);
    for (const Case& c : cases) {
        play(a, 447);
        // Where nothing starts the step keeps walking, so the move is held to keep the facing set
        // below.
        holdMove();
        a->st.subState = 46;
        a->st.contactState = 9;
        a->st.facing = static_cast<std::uint16_t>(toLine + c.offLine);
        s.match.manager->actors.ballResultPoint[0] = 5000.0f;
        // The point shares the actor's x of 5000 and he stands at z 0, so the distance is exactly
        // c.dist.
        s.match.manager->actors.ballResultPoint[2] = c.dist;
        game::demoReactToWorkPoint(a);
        // The walk target is taken from the point whether or not a reaction starts.
        EXPECT_FLOAT_EQ(a->st.targetX, 5000.0f);
        EXPECT_FLOAT_EQ(a->st.targetZ, c.dist);
        if (c.motion == 0) {
            EXPECT_EQ(a->st.subState, 46) << c.offLine << " " << c.dist;
            EXPECT_EQ(a->anime->f.motionId, 447) << c.offLine << " " << c.dist;
            continue;
        }
        EXPECT_EQ(a->st.subState, 47) << c.offLine << " " << c.dist;
        EXPECT_EQ(a->anime->f.motionId, c.motion) << c.offLine << " " << c.dist;
        // The reaction turns him to the halfway line, not to the point he walked to.
        EXPECT_EQ(a->st.targetFacing, toLine);
        EXPECT_EQ(a->st.contactState, 0);
        EXPECT_EQ(a->anime->f.mirror, c.offLine <= 0x8000 ? 1 : 0) << c.offLine;
    }
}

TEST_F(DemoActorSteps, SettlingAtTheTargetFacesAlongThePitch)
{
    struct Case {
        float x, z;
        std::uint16_t pending;
        std::uint16_t facing;
        std::uint8_t mirror;
        std::int32_t motion;
    };
    // The sign of x picks the facing, 0 for x of 0 or more and 0x8000 below, which is away from
    // the halfway line. The mirror is set when x and z lie on the same side of zero, with 0
    // counted as positive. A pending 1470 or 1469 is played as given, while 0 and 1466 both end in
    // 1471.
    const Case cases[] = {{3000, 2000, 0, 0, 1, 1471},         {-3000, 2000, 1470, 0x8000, 0, 1470},
                          {-3000, -2000, 1469, 0x8000, 1, 1469}, {3000, -2000, 1466, 0, 0, 1471},
                          {0, 0, 0, 0, 1, 1471}};
    for (const Case& c : cases) {
        play(a, 447);
        holdMove();
        a->st.pos[0] = c.x;
        a->st.pos[2] = c.z;
        // 0x4000 is neither of the two possible results, so a facing that was never written would
        // show.
        a->st.facing = 0x4000;
        a->demo.words[1] = c.pending;
        // 56 away settles; 57 does not.
        a->st.targetX = c.x;
        a->st.targetZ = c.z + 57.0f;
        a->st.subState = 44;
        // This call at 57 must also leave the pending motion in words[1], because the settling
        // call below still needs it.
        game::demoWalkToTargetAndSettle(a);
        EXPECT_EQ(a->st.subState, 44);
        a->st.targetZ = c.z + 56.0f;
        game::demoWalkToTargetAndSettle(a);
        EXPECT_EQ(a->st.subState, 45) << c.x << "," << c.z;
        EXPECT_EQ(a->st.facing, c.facing) << c.x << "," << c.z;
        EXPECT_EQ(a->st.moveDir, c.facing);
        EXPECT_EQ(a->anime->f.mirror, c.mirror) << c.x << "," << c.z;
        EXPECT_EQ(a->anime->f.motionId, c.motion) << c.x << "," << c.z;
        // The point on the halfway line level with him, so he ends up looking straight across to
        // it rather than at the centre spot.
        EXPECT_EQ(a->st.targetFacing, a->angleToPoint(0.0f, c.z));
        EXPECT_GE(a->loopCount, 4);
        EXPECT_LE(a->loopCount, 7);
    }
}

TEST_F(DemoActorSteps, TurningToTheFocusPlayerKeepsItsTurnWithinBounds)
{
    f->st.pos[0] = 0.0f;
    f->st.pos[2] = 0.0f;
    // The direction from the focus player to the actor.
    const std::uint16_t away = f->angleToPoint(a->st.pos[0], a->st.pos[2]);
    struct Case {
        std::uint16_t turn;  // away - facing (mirrored: facing - away)
        bool mirror;
        std::uint16_t want;  // the turn taken
    };
    // The turn is kept between 17294 (95 degrees) and 33678 (185 degrees). It is taken as
    // unsigned, so 65000 is not a small turn back but a large one, and is cut to 33678.
    const Case cases[] = {{0, false, 17294},     {17294, false, 17294}, {20000, false, 20000},
                          {33678, false, 33678}, {40000, false, 33678}, {20000, true, 20000},
                          {5, true, 17294},      {65000, true, 33678}};
    for (const Case& c : cases) {
        play(a, 447, c.mirror);
        // A turn inside the bounds ends exactly on "away": with 20000 the facing is away - 20000
        // and the target is that plus 20000. Mirrored, both signs flip.
        a->st.facing = c.mirror ? static_cast<std::uint16_t>(away + c.turn) : static_cast<std::uint16_t>(away - c.turn);
        game::demoTurnToFocusWithMotion(a);
        EXPECT_EQ(a->anime->f.motionId, 1338);
        EXPECT_EQ(a->anime->f.mirror, c.mirror ? 1 : 0);
        EXPECT_EQ(a->st.subState, 11);
        const std::uint16_t expected = c.mirror ? static_cast<std::uint16_t>(a->st.facing - c.want)
                                                : static_cast<std::uint16_t>(a->st.facing + c.want);
        EXPECT_EQ(a->st.targetFacing, expected) << c.turn << " " << c.mirror;
    }
}

TEST_F(DemoActorSteps, MovingTowardTheFocusPlayerByPaceAndDistance)
{
    f->st.pos[2] = 0.0f;
    struct Case {
        std::int32_t speed;
        float dist;
        std::int32_t motion;
    };
    // Below speed 512 the distance does not matter and 1370 starts. From 512 on the distance
    // decides: under 384 (1.5 m at 256 units a metre) again 1370, under 768 (3 m) 1417, and from
    // there 1466.
    const Case cases[] = {{0, 2000, 1370},   {511, 2000, 1370},  {512, 383, 1370},
                          {512, 384, 1417},  {900, 767, 1417},   {900, 768, 1466}};
    for (const Case& c : cases) {
        play(a, 447);
        // The action and reaction kind are reset so that the 50 and the 1 checked below can only
        // come from this call.
        a->setAction(0, 0);
        a->reactionKind = 255;
        a->st.speed = c.speed;
        f->st.pos[0] = a->st.pos[0] + c.dist;
        game::demoStartMoveTowardFocus(a);
        EXPECT_EQ(a->anime->f.motionId, c.motion) << c.speed << " " << c.dist;
        EXPECT_EQ(a->reactionKind, 1);
        EXPECT_EQ(a->st.action, 50);
        EXPECT_EQ(a->st.subState, 3);
    }
}

TEST_F(DemoActorSteps, ApproachMotionsByReachAndAngle)
{
    f->st.pos[2] = 0.0f;
    // Reach: 1313.28 up to 4 m, 2099.2 up to 12 m, 4047.36 beyond. 16567
    // is 91 degrees, 16384 is 90.
    struct Case {
        float dist;
        std::int32_t off;  // wanted facing - facing
        bool mirror;
        bool bit14;
        std::int32_t motion;
    };
    // The reach depends on the distance band, so 1509 comes back farther out: 2100 is past the
    // middle reach of 2099.2, but 4047 is within the far one of 4047.36. Off to the side, the turn
    // direction and the current mirror choose together: 16567 mirrored and -16567 unmirrored both
    // give 1591. With bit 14 set, offset 0 gives 1546, although a plain 16384 gives 1509.
    const Case cases[] = {
        {1000, 0, false, false, 1509},     {1000, 16384, false, false, 1509}, {1000, 16567, false, false, 1546},
        {2099, 0, false, false, 1509},     {2100, 0, false, false, 1547},     {2100, 0, true, false, 1590},
        {2100, 16567, false, false, 1440}, {2100, 16567, true, false, 1591},  {2100, -16567, false, false, 1591},
        {4047, 0, false, false, 1509},     {4048, 0, false, false, 1547},     {1000, 0, false, true, 1546},
    };
    for (const Case& c : cases) {
        play(a, 447, c.mirror);
        scene->flagWord = c.bit14 ? 1u << 14 : 0u;
        f->st.pos[0] = a->st.pos[0] + c.dist;
        const std::uint16_t to = a->angleToPoint(f->st.pos[0], f->st.pos[2]);
        // Subtracting the offset makes the direction to the focus player minus the facing equal
        // c.off, with the 16-bit wrap taking care of negative values.
        a->st.facing = static_cast<std::uint16_t>(to - c.off);
        a->demo.words[1] = 77;
        game::demoApproachFocus(a);
        EXPECT_EQ(a->anime->f.motionId, c.motion) << c.dist << " " << c.off << " " << c.mirror;
        EXPECT_EQ(a->st.contactState, 3);
        EXPECT_EQ(a->demo.words[1], 0);
        // Bit 14 of the scene flags moves the wanted facing a quarter turn past the direction to
        // the focus player.
        if (c.bit14)
            EXPECT_EQ(a->st.targetFacing, static_cast<std::uint16_t>(to + 16384));
        else
            EXPECT_EQ(a->st.targetFacing, to);
    }
}

TEST_F(DemoActorSteps, CelebrationsOfTheFixedKinds)
{
    struct Case {
        std::uint8_t kind;
        std::int32_t motion;  // 0: nothing
    };
    // Kinds 2 and 3 have a fixed motion. 255 means no reaction is waiting, and it is also what a
    // started celebration leaves behind, so calling the step again does not restart it.
    const Case cases[] = {{2, 1361}, {3, 1319}, {4, 0}, {12, 0}, {255, 0}};
    for (const Case& c : cases) {
        play(a, 447);
        a->st.subState = 0;
        a->loopCount = 9;
        a->reactionKind = c.kind;
        game::demoStartCelebration(a);
        if (c.motion == 0) {
            EXPECT_EQ(a->anime->f.motionId, 447) << int(c.kind);
            EXPECT_EQ(a->st.subState, 0);
            // A kind that starts nothing is kept, not used up.
            EXPECT_EQ(a->reactionKind, c.kind);
            continue;
        }
        EXPECT_EQ(a->anime->f.motionId, c.motion) << int(c.kind);
        EXPECT_EQ(a->reactionKind, 255);
        EXPECT_EQ(a->loopCount, 0);
        EXPECT_EQ(a->st.subState, 11);
    }
}

TEST_F(DemoActorSteps, IdleCountdownAndItsEndlessWait)
{
    // Endless: only the 6 % draw moves him on, and the count stays.
    int moved = 0;
    for (int i = 0; i < 3000; ++i) {
        // 255 is the endless count and must never be decremented. All inputs are written again
        // each time because a draw that succeeds changes the sub-state and the kind.
        a->loopCount = 255;
        a->st.subState = 1;
        a->reactionKind = 9;
        a->st.speed = 300;
        game::demoIdleCountdown(a);
        EXPECT_EQ(a->loopCount, 255);
        EXPECT_EQ(a->st.speed, 0);
        if (a->st.subState == 4) {
            ++moved;
            EXPECT_EQ(a->reactionKind, 1);
        } else {
            EXPECT_EQ(a->reactionKind, 9);
        }
    }
    // 6 % of 3000 is 180 with a spread of about 13, so limits 60 away on either side leave chance
    // failures very unlikely.
    EXPECT_GT(moved, 120);
    EXPECT_LT(moved, 240);
    // Counted: a quarter turn and 5 m on at the end of the count.
    a->loopCount = 3;
    a->st.subState = 1;
    a->st.facing = 0x2000;
    a->st.speed = -40;
    // A count of 3 ends on the third call: the first two change neither sub-state nor speed,
    // unlike the endless wait, which clears the speed every time.
    game::demoIdleCountdown(a);
    game::demoIdleCountdown(a);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->st.speed, -40);
    game::demoIdleCountdown(a);
    EXPECT_EQ(a->st.subState, 4);
    EXPECT_EQ(a->reactionKind, 0);
    // 0x2000 plus a quarter turn of 0x4000. The walk target lies 1280 units, 5 m, along that new
    // facing.
    EXPECT_EQ(a->st.targetFacing, 0x6000);
    EXPECT_NEAR(a->distToPoint(a->st.targetX, a->st.targetZ), 1280.0f, 1.0f);
    // The signed 16-bit cast turns the wrapped difference into a small number around zero; 40
    // units are about 0.2 degrees.
    EXPECT_NEAR(static_cast<float>(static_cast<std::int16_t>(a->angleToPoint(a->st.targetX, a->st.targetZ) - 0x6000)),
                0.0f, 40.0f);
}

TEST_F(DemoActorSteps, NearAndFacingOrBehind)
{
    game::DemoPlayer* b = cast(9);
    a->st.pos[0] = 0.0f;
    a->st.pos[2] = 0.0f;
    struct Case {
        float bx;
        std::int32_t offFacing;  // a's facing - the direction to b
        std::uint16_t facingGap; // a's facing - b's facing
        bool facing, behind;
    };
    // Both tests need a distance of at most 2048 (8 m). The first also wants b within 12288 (67.5
    // degrees) of a's facing. The second compares only the two facings, which must be at least a
    // quarter turn apart either way: 16384 and 49152 pass, 16383 does not. So the third row is
    // "behind" without being "facing".
    const Case cases[] = {{2048, 12288, 16384, true, true},  {2048, -12288, 16383, true, false},
                          {2048, 12289, 49152, false, true}, {2049, 0, 32768, false, false},
                          {1000, 0, 0, true, false}};
    for (const Case& c : cases) {
        b->st.pos[0] = c.bx;
        b->st.pos[2] = 0.0f;
        const std::uint16_t to = a->angleToPoint(c.bx, 0.0f);
        a->st.facing = static_cast<std::uint16_t>(to + c.offFacing);
        b->st.facing = static_cast<std::uint16_t>(a->st.facing - c.facingGap);
        EXPECT_EQ(game::demoIsNearAndFacing(a, 9), c.facing) << c.bx << " " << c.offFacing;
        EXPECT_EQ(game::demoIsNearAndBehind(a, 9), c.behind) << c.bx << " " << c.facingGap;
    }
    // Slots of 23 and more stand for slot 1.
    game::DemoPlayer* one = cast(1);
    one->st.pos[0] = 1000.0f;
    one->st.pos[2] = 0.0f;
    a->st.facing = a->angleToPoint(1000.0f, 0.0f);
    for (std::uint8_t slot : {std::uint8_t{1}, std::uint8_t{23}, std::uint8_t{255}})
        EXPECT_TRUE(game::demoIsNearAndFacing(a, slot)) << int(slot);
    // Moving only member 1 out of range flips the answer for all three slots, which shows that
    // they all read him.
    one->st.pos[0] = 3000.0f;
    for (std::uint8_t slot : {std::uint8_t{1}, std::uint8_t{23}, std::uint8_t{255}})
        EXPECT_FALSE(game::demoIsNearAndFacing(a, slot)) << int(slot);
}

TEST_F(DemoActorSteps, IdlePicksAndStandingWaits)
{
    struct Case {
        std::int32_t motion;
        std::uint16_t subState;
    };
    // The end of a walk hands back to the move.
    const Case cases[] = {{1334, 0}, {851, 0}, {1058, 0}, {1466, 0}};
    for (const Case& c : cases) {
        // The sub-state of 9 and move kind of 0 differ from the results, so both writes are
        // checked.
        play(a, c.motion);
        a->st.subState = 9;
        a->demo.moveKind = 0;
        game::demoPickIdleAction(a);
        EXPECT_EQ(a->st.subState, c.subState) << c.motion;
        EXPECT_EQ(a->demo.moveKind, 4) << c.motion;
    }
    // Standing at the walk target: the endless wait.
    play(a, 1461);
    a->st.targetX = a->st.pos[0] + 512.0f;
    a->st.targetZ = a->st.pos[2];
    game::demoPickIdleAction(a);
    // 512 units from the target still counts as standing on it. The 255 set here is the endless
    // count that the idle countdown never lowers.
    EXPECT_EQ(a->loopCount, 255);
    EXPECT_EQ(a->st.subState, 1);
    // Farther, with nobody near: a wait of one or two frames' worth.
    a->st.targetX = a->st.pos[0] + 513.0f;
    std::set<int> waits;
    for (int i = 0; i < 100; ++i) {
        play(a, 447);
        a->st.subState = 9;
        game::demoPickIdleAction(a);
        // One unit farther the sub-state is the same, but the wait is counted and so runs out in
        // the countdown.
        EXPECT_EQ(a->st.subState, 1);
        waits.insert(a->loopCount);
    }
    EXPECT_EQ(waits, (std::set<int>{1, 2}));

    // From the stand the idle motions start; 1569 only while fewer than two
    // others play it.
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        play(a, 1461);
        a->loopCount = 7;
        game::demoIdleMotionStep(a);
        seen.insert(a->anime->f.motionId);
        EXPECT_EQ(a->st.subState, 3);
        EXPECT_EQ(a->loopCount, 0);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{1569, 1572, 1573, 1574}));
    // With two others on 1569 the step must leave it out of the draw; the remaining three still
    // all have to appear.
    play(cast(3), 1569);
    play(cast(4), 1569);
    seen.clear();
    for (int i = 0; i < 200; ++i) {
        // 447 serves as a stand here just as 1461 did above: idle motions start from either.
        play(a, 447);
        game::demoIdleMotionStep(a);
        seen.insert(a->anime->f.motionId);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{1572, 1573, 1574}));
    // Elsewhere near the target: back to the stand with a short wait.
    play(a, 1572);
    a->st.targetX = a->st.pos[0] + 2559.0f;
    game::demoIdleMotionStep(a);
    // From an idle motion the step goes back to the stand instead of chaining into another, here
    // with the target just under 2560 units (10 m) away.
    EXPECT_EQ(a->anime->f.motionId, 1461);
    EXPECT_LT(a->loopCount, 10);
    EXPECT_EQ(a->st.subState, 3);
}

TEST_F(DemoActorSteps, WalkOffByReactionKind)
{
    struct Case {
        std::uint8_t kind;
        std::int32_t turn;  // wanted facing - facing
        std::int32_t motion;
        std::uint8_t mirror;
    };
    // 18204 is within 100 degrees, 18205 not.
    const Case cases[] = {{0, 0, 1417, 1},      {0, 4000, 1417, 0},    {0, -4000, 1417, 1},
                          {1, 18204, 1418, 0},  {1, 18205, 1420, 0},   {1, -18205, 1420, 1}};
    for (const Case& c : cases) {
        // Starting mirrored means that a result of 0 has to be written by the step and cannot be
        // left over.
        play(a, 447, true);
        a->reactionKind = c.kind;
        a->st.facing = 0x3000;
        a->st.targetFacing = static_cast<std::uint16_t>(0x3000 + c.turn);
        a->demo.words[1] = 5;
        a->loopCount = 5;
        game::demoStartWalkOff(a);
        EXPECT_EQ(a->anime->f.motionId, c.motion) << int(c.kind) << " " << c.turn;
        EXPECT_EQ(a->anime->f.mirror, c.mirror) << int(c.kind) << " " << c.turn;
        EXPECT_EQ(a->st.subState, 5);
        EXPECT_EQ(a->demo.words[1], 0);
        EXPECT_EQ(a->loopCount, 0);
    }
    play(a, 447);
    // Any other kind, here 2, must leave the motion and the sub-state alone.
    a->reactionKind = 2;
    a->st.subState = 4;
    game::demoStartWalkOff(a);
    EXPECT_EQ(a->anime->f.motionId, 447);
    EXPECT_EQ(a->st.subState, 4);
}

}  // namespace
