// The player's small helpers in tables of cases: angle folds and turns
// across the wrap, the speed steps at 60 and 30 frames a second with the
// limits of every clamp, the facing steps of the turn motions, and the
// ability-based values at the edges of their bands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace {

using u16 = std::uint16_t;

// A player with a bare channel playing `motion` (no motion data needed for
// the id tests).
struct Bare {
    // The player is built with a null last argument; the constructor below gives it only what the
    // helpers read, a channel and an ability table.
    game::Player p{0, 0, nullptr};
    // The player keeps a pointer into this array, so a byte written here is seen by the next
    // query, and a copied Bare would still point at the array of the one it was copied from.
    std::uint8_t ab[48] = {};
    Bare()
    {
        p.anime = gameAnimeChannelNew(nullptr);
        // Both pointers name the same channel, so a motion set through one is also what code
        // reading the snapshot finds.
        p.motionSnapshot.anime2 = p.anime;
        p.abilities = ab;
    }
    // Writes the channel's fields directly instead of starting a motion, which is why ids and
    // frames can be set freely without a catalogue. Frame goes back to 0 unless it is given.
    void motion(std::int32_t id, bool mirror = false, std::int32_t frame = 0)
    {
        p.anime->f.motionId = id;
        p.anime->f.mirror = mirror ? 1 : 0;
        p.anime->f.frame = frame;
    }
};

// Angles are 16 bits wide with 65536 to the turn, so a difference taken as a signed 16-bit number
// is the short way round.
TEST(PlayerLocoHelpers, AngleTurnsAcrossTheWrap)
{
    struct Case {
        u16 cur, step, target, want;
    };
    // Within 1/16 turn nothing moves, beyond it one step the short way.
    const Case unlessNear[] = {
        {0, 300, 4096, 0},         {0, 300, 4097, 300},          {0, 300, 65536 - 4096, 0},
        {0, 300, 65536 - 4097, u16(0 - 300)}, {65000, 1000, 5000, u16(65000 + 1000)}, {100, 50, 32868, 150},
    };
    // From 65000 to 5000 is 5536 upward across 0, more than 4096, so the step is taken: 65000 +
    // 1000 wraps to 464. A target exactly half a turn off, 100 to 32868, is approached upward.
    for (const Case& c : unlessNear)
        EXPECT_EQ(plTurnStepUnlessNear(c.cur, c.step, c.target), c.want) << c.cur << " " << c.target;

    struct Mid {
        u16 a, b, want;
    };
    const Mid mids[] = {
        {0, 1000, 500}, {1000, 0, 500}, {65036, 500, 0}, {500, 65036, 0}, {0, 32768, 49152},
        {7, 7, 7},      {0, 1, 0},      {1, 0, 1},
    };
    // Half the signed difference is added to a and the half is truncated, so 0 and 1 give 0 but 1
    // and 0 give 1: the order of the arguments matters. Exactly half a turn counts as -32768,
    // hence 0 - 16384 = 49152.
    for (const Mid& m : mids)
        EXPECT_EQ(plAngleMidway(m.a, m.b), m.want) << m.a << " " << m.b;

    // Directions between points: the forward axis is +x.
    EXPECT_EQ(plAngleBetween(0, 0, 100, 0), 0);
    EXPECT_EQ(plAngleBetween(0, 0, 0, -100), 16384) << "z = -sin";
    EXPECT_EQ(plAngleBetween(50, 50, -50, 50), 32768);
    // The direction found moves the point toward the other one.
    const std::uint16_t a = plAngleBetween(10, 20, 310, -380);
    // The offset is 300 in x and -400 in z, so 500 is the exact length of the way and one move
    // along the angle must land on the other point.
    EXPECT_NEAR(10 + gameAngleXf(a, 500.0f), 310.0f, 1.0f);
    EXPECT_NEAR(20 + gameAngleZf(a, 500.0f), -380.0f, 1.0f);
    EXPECT_EQ(plAngleBetween(10.9f, 0, 10.0f, 0), plAngleBetween(0, 0, 0, 0)) << "differences truncated first";
}

TEST(PlayerLocoHelpers, ArithmeticAndPowers)
{
    EXPECT_FLOAT_EQ(gameSquaredDistance(3, 4, 0, 0), 25.0f);
    // Each difference is cut to an integer before squaring: 3 x 3 + 4 x 4 = 25. Rounding first
    // would give 16 + 25 = 41.
    EXPECT_EQ(gameSquaredDistanceInt(3.9f, -4.9f, 0, 0), 25) << "truncated toward zero";
    EXPECT_EQ(gameSquaredDistanceInt(-3.9f, 4.9f, 0, 0), 25);
    EXPECT_EQ(gameAbsInt(-7), 7);
    EXPECT_EQ(gameAbsInt(std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::min())
        << "the one value without a positive twin stays as it is";
    // The argument is the exponent: 512 to the first, 640 to the third and so on.
    EXPECT_EQ(plPow512(1), 512);
    EXPECT_EQ(plPow512(2), 262144);
    EXPECT_EQ(plPow640(3), 262144000);
    EXPECT_EQ(plPow1536(2), 2359296);
    // The expected product is formed in unsigned arithmetic, where wrapping is defined. 1536 is 3
    // x 512, so its fourth power is a multiple of 2 to the 36th and the low 32 bits are 0.
    EXPECT_EQ(plPow1536(4), static_cast<std::int32_t>(1536u * 1536u * 1536u * 1536u)) << "wraps at 32 bits";
    float g[4];
    const float v[4] = {5, -9, 7, 3};
    // The height is dropped and the fourth component is set to 1 whatever the source held, here 3.
    plGroundPoint(v, g);
    EXPECT_EQ(g[0], 5.0f);
    EXPECT_EQ(g[1], 0.0f);
    EXPECT_EQ(g[2], 7.0f);
    EXPECT_EQ(g[3], 1.0f);
    EXPECT_EQ(plNone(), 0);
}

TEST(PlayerLocoHelpers, MotionWindowsAndTurnValues)
{
    Bare b;
    struct Case {
        std::int32_t motion, frame;
        bool setA, winA, winB;
    };
    const Case cases[] = {
        {38, 0, true, false, false},    {52, 0, true, false, false},    {53, 0, false, false, false},
        {795, 33, false, true, false},  {795, 34, false, false, false}, {828, 15, false, true, false},
        {828, 16, false, false, false}, {772, 18, false, false, false}, {1227, 19, false, false, true},
        {783, 12, false, false, true},  {920, 13, false, false, false},
    };
    // Set A depends on the motion, the windows on the frame as well: 795 is inside window A at
    // frame 33 and out at 34, 828 inside at 15 and out at 16.
    for (const Case& c : cases) {
        b.motion(c.motion, false, c.frame);
        EXPECT_EQ(plIsMotionSetA(b.p.anime), c.setA) << c.motion;
        EXPECT_EQ(plIsMotionWindowA(b.p.anime), c.winA) << c.motion << "@" << c.frame;
        EXPECT_EQ(plIsMotionWindowB(b.p.anime), c.winB) << c.motion << "@" << c.frame;
    }
    b.motion(208, true);
    // The time depends on the motion together with the second argument: 9 gives nothing for the
    // mirrored 208 but 5120 for the unmirrored 222.
    EXPECT_EQ(plMotionHoldTime(b.p.anime, 4), 5120);
    EXPECT_EQ(plMotionHoldTime(b.p.anime, 9), 0);
    b.motion(222, false);
    EXPECT_EQ(plMotionHoldTime(b.p.anime, 9), 5120);
    b.motion(223, false);
    EXPECT_EQ(plMotionHoldTime(b.p.anime, 9), 0);

    EXPECT_EQ(plMotionTurnDegrees(227), -55);
    EXPECT_EQ(plMotionTurnDegrees(1028), -90);
    EXPECT_EQ(plMotionTurnAngleById(208), 0);
    EXPECT_EQ(plMotionTurnAngleById(747), 0);
    // Degrees become angle units at a whole 182 each, so 180 degrees is 32760, 8 units short of an
    // exact half turn.
    EXPECT_EQ(plMotionTurnAngleById(11), 180 * 182);
    EXPECT_EQ(plMotionTurnAngleById(248), 135 * 182);
    // Negative-turn motions step the other way, mirroring flips it again.
    EXPECT_EQ(plMotionTurnStep(227, 1000, 100, 0), 900);
    EXPECT_EQ(plMotionTurnStep(227, 1000, 100, 1), 1100);
    // 50 - 100 goes below zero and wraps to 65486.
    EXPECT_EQ(plMotionTurnStep(1031, 50, 100, 0), u16(50 - 100));
}

TEST(PlayerLocoHelpers, SpeedStepsAndTheirClamps)
{
    // No match is built here, and the frame counts act as given, without the halving seen in the
    // test at 30 frames.
    Bare b;
    game::Player& p = b.p;
    // Run speed: gains capped at 512 a call and at the target; braking
    // over 1.5 times the frames; at or below one step it stops.
    struct Case {
        std::int32_t speed, penalty, target, n, want;
    };
    // Speeding up, 6400 / 16 = 400 is below the cap, while 6400 / 4 = 1600 is cut to 512. Braking
    // over 16 x 1.5 = 24 frames takes 6400 / 24 = 266 a call whatever the present speed: 266
    // stops, 267 leaves 1. From 6400 toward 6300 the step would pass the target, so the speed is
    // held there.
    const Case run[] = {
        {0, 0, 6400, 16, 400},     {0, 0, 6400, 4, 512},    {6300, 0, 6400, 4, 6400}, {0, 100, 6400, 16, 325},
        {6400, 0, 0, 16, 6134},    {200, 0, 0, 16, 0},      {266, 0, 0, 16, 0},       {267, 0, 0, 16, 1},
        {6400, 0, 6300, 16, 6300}, {1000, 0, 1000, 16, 1000}, {0, 0, 6400, 0, 512},
    };
    for (const Case& c : run) {
        p.st.speed = c.speed;
        p.st.speedPenalty = static_cast<std::uint8_t>(c.penalty);
        p.approachRunSpeed(c.target, c.n);
        EXPECT_EQ(p.st.speed, c.want) << c.speed << "->" << c.target << " n" << c.n;
    }
    p.st.speedPenalty = 0;
    // Motion speed: negative becomes the target; decelerating answers the
    // step used.
    p.st.motionSpeed = -5;
    EXPECT_EQ(p.approachMotionSpeed(3000, 16), 0);
    EXPECT_EQ(p.st.motionSpeed, 3000);
    p.st.motionSpeed = 6000;
    EXPECT_EQ(p.approachMotionSpeed(1000, 16), 266);
    EXPECT_EQ(p.st.motionSpeed, 5734);
    p.st.motionSpeed = 200;
    // 200 is not above the braking step of 266, so the speed goes to 0 even though the target is
    // 100.
    p.approachMotionSpeed(100, 16);
    EXPECT_EQ(p.st.motionSpeed, 0) << "at or below the step it stops";
    p.st.motionSpeed = 0;
    p.approachMotionSpeed(3200, 16);
    EXPECT_EQ(p.st.motionSpeed, 200);
    // The gain of 3200 is not capped at 512 as it is for the run speed; only the target limits it.
    p.approachMotionSpeed(3200, 0);
    EXPECT_EQ(p.st.motionSpeed, 3200) << "no steps: one frame, no division by zero";
    // The answer is the smaller of the two values, negative ones included.
    EXPECT_EQ(p.setMotionSpeedMin(7, 3), 3);
    EXPECT_EQ(p.setMotionSpeedMin(-1, 3), -1);
    // reduceSpeed never leaves a negative speed.
    p.st.speed = 100;
    p.reduceSpeed(100);
    EXPECT_EQ(p.st.speed, 0);
}

// The rate is set on the clock of the current match, so the match has to be built first and stay
// alive through the test. Frame counts are given in sixtieths and halved at this rate.
TEST(PlayerLocoHelpers, SpeedStepsAtThirtyFrames)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::MatchState* m = game::gameMatch();
    ASSERT_NE(m, nullptr);
    m->clock.setRate(30);
    Bare b;
    game::Player& p = b.p;
    b.motion(19);
    p.st.speed = 0;
    // 16 becomes 8 frames and 6400 / 8 = 800: this way of speeding up does not have the 512 cap
    // that approachRunSpeed keeps.
    p.accelerate(6400, 16);
    EXPECT_EQ(p.st.speed, 800) << "k = 8";
    p.st.speed = 0;
    p.approachRunSpeed(6400, 32);
    EXPECT_EQ(p.st.speed, 400);
    p.st.speed = 0;
    p.approachRunSpeed(6400, 1);
    EXPECT_EQ(p.st.speed, 512) << "k = 0 taken as one frame, the gain capped";
    EXPECT_EQ(plTurnTowardScaled(1000, 0, 30000), 2000) << "the step doubles";
    p.st.motionSpeed = 0;
    p.approachMotionSpeed(3200, 16);
    EXPECT_EQ(p.st.motionSpeed, 400);
    // framesForMotionFrames at the frame factor: a x fps / 60.
    p.anime->f.frameStep = 2.0f;
    EXPECT_EQ(p.framesForMotionFrames(10), 5);
    EXPECT_EQ(plMotionFrameCount(10, 2.0f), 5);
}

TEST(PlayerLocoHelpers, TurnMotionFacings)
{
    Bare b;
    game::Player& p = b.p;
    // addTurnMotionFacing: the turn motions end 7168 round.
    for (std::int32_t id : {3, 21, 182, 190, 194, 199}) {
        b.motion(id);
        p.st.facing = 65000;
        EXPECT_EQ(p.addTurnMotionFacing(), 1) << id;
        // The sum crosses the wrap: 65000 + 7168 ends at 6632.
        EXPECT_EQ(p.st.facing, u16(65000 + 7168)) << id;
        b.motion(id, true);
        p.st.facing = 100;
        p.addTurnMotionFacing();
        EXPECT_EQ(p.st.facing, u16(100 - 7168)) << id;
    }
    // 2, 193 and 200 lie right beside ids accepted above, so a range that is one too wide shows
    // here.
    for (std::int32_t id : {0, 2, 193, 200}) {
        b.motion(id);
        p.st.facing = 5;
        EXPECT_EQ(p.addTurnMotionFacing(), 0) << id;
        EXPECT_EQ(p.st.facing, 5) << id;
    }
    // preTurnForMotion: the limit by the motion pair.
    struct Pre {
        std::int32_t cur, next;
        u16 facing, target, want;
        std::int32_t answer;
    };
    const Pre pre[] = {
        {1, 21, 0, 30000, 16384, 1},     {1, 182, 0, 10000, 10000, 1},  {276, 190, 0, 30000, 8192, 0},
        {420, 22, 0, 60000, 60000, 0},   {5, 23, 0, 30000, 0, 0},       {21, 276, 0, 30000, 6144, 1},
        {197, 420, 0, 60000, 60000, 1}, {5, 421, 0, 30000, 2048, 1}, {1, 5, 0, 30000, 0, 0},
    };
    // The facing goes toward the target by no more than the pair's limit: 16384 for 1 to 21, 8192
    // for 276 to 190, 6144 for 21 to 276. The answer is separate from the turning: 276 to 190
    // turns and still answers 0.
    for (const Pre& c : pre) {
        b.motion(c.cur);
        p.st.facing = c.facing;
        EXPECT_EQ(p.preTurnForMotion(c.next, c.target), c.answer) << c.cur << "->" << c.next;
        EXPECT_EQ(p.st.facing, c.want) << c.cur << "->" << c.next;
    }
    // turnBySteps.
    struct Steps {
        std::int32_t motion;
        bool mirror;
        u16 facing, target, want;
        std::int32_t answer;
    };
    const Steps steps[] = {
        {183, false, 0, 20000, 7168, 0},     // the end is nearer: turn
        {183, true, 0, 20000, 0, 0},         // mirrored end farther: stay
        {183, false, 0, 5000, 5000, 0},      // snap within the step
        {182, false, 0, u16(-40 * 256), 0, 0},  // near now, the end too far: nothing
        {182, false, 0, 20000, 7168, 1},     {194, false, 0, 60000, 0, 1},
        {19, true, 0, 30000, 7168, 1},       {200, false, 0, u16(-30000), u16(-7168), 1},
        {5, false, 0, 30000, 0, 0},
    };
    // A step is taken only if it ends nearer the target. 19 and 200 turn the opposite way for the
    // same mirror flag: 200 unmirrored goes down by 7168, 183 unmirrored goes up. The answer again
    // does not tell whether the facing moved, as 194 stays at 0 and answers 1.
    for (const Steps& c : steps) {
        b.motion(c.motion, c.mirror);
        p.st.facing = c.facing;
        EXPECT_EQ(p.turnBySteps(c.target), c.answer) << c.motion << " " << c.target;
        EXPECT_EQ(p.st.facing, c.want) << c.motion << " " << c.target;
    }
    // turnFacingToward snaps when the rest is not larger than the step.
    struct Toward {
        u16 facing, target;
        std::int32_t step;
        u16 want;
    };
    const Toward toward[] = {
        {0, 65000, 4096, 65000}, {0, 30000, 4096, 4096}, {0, 40000, 4096, u16(-4096)},
        {0, 4096, 4096, 4096},   {10, 10, 0, 10},        {0, 32768, 4096, u16(-4096)},
    };
    // 40000 is nearer going down, so 0 steps to 61440. At exactly half a turn this helper also
    // goes down, whereas plTurnStepUnlessNear goes up.
    for (const Toward& c : toward) {
        p.st.facing = c.facing;
        p.st.targetFacing = c.target;
        EXPECT_EQ(p.turnFacingToward(c.step), c.want) << c.facing << "->" << c.target;
    }
    p.st.facing = 0;
    p.st.targetFacing = 10000;
    EXPECT_EQ(p.turnFacingStep(), 4096);
    // turnFromMoveDir: at most 2048 off a, on the side of b.
    p.st.moveDir = 65000;
    // The offset is measured from moveDir to the second argument, not from the first: 65000 to
    // 1000 is 1536 across the wrap, below the limit of 2048, and is then added to 100.
    EXPECT_EQ(p.turnFromMoveDir(100, 1000), u16(100 + 1536));
    EXPECT_EQ(p.turnFromMoveDir(100, 30000), u16(100 + 2048));
    EXPECT_EQ(p.turnFromMoveDir(100, 60000), u16(100 - 2048));
}

TEST(PlayerLocoHelpers, AbilityValuesAndQueries)
{
    Bare b;
    game::Player& p = b.p;
    // Reaction delay bands (no ball: a = 0).
    const std::pair<int, int> bands[] = {{0, 5}, {20, 5}, {60, 5}, {61, 2}, {84, 2}, {85, 1}, {92, 1},
                                         {93, -1}, {96, -1}, {97, -2}, {127, -2}};
    // The values sit on both sides of each band edge: 60 and 61, 84 and 85, 92 and 93, 96 and 97.
    for (auto [v, want] : bands) {
        b.ab[27] = static_cast<std::uint8_t>(v);
        EXPECT_EQ(p.reactionDelay(), want) << v;
    }
    // Class percentages 0..7 from bits 11-13 of the word at byte 28.
    const int percent[8] = {130, 120, 110, 108, 106, 104, 102, 101};
    for (int cls = 0; cls < 8; ++cls) {
        // Byte 29 is the second byte of the little-endian word, so bits 11-13 are its bits 3-5.
        // Class 5 is stored as 40 and gives 104 percent, a bonus of 4 on 100.
        b.ab[29] = static_cast<std::uint8_t>(cls << 3);
        EXPECT_EQ(p.classPercent(100), percent[cls]) << cls;
        EXPECT_EQ(p.classBonus(100), percent[cls] - 100) << cls;
    }
    b.ab[29] = 0;
    // Flags of the word at byte 32.
    b.ab[35] = 0x40;
    // In the little-endian word these two bytes set bits 30 and 13.
    b.ab[33] = 0x20;
    EXPECT_EQ(p.dataFlagA(), 1);
    EXPECT_EQ(p.dataFlagB(), 1);
    b.ab[35] = 0;
    b.ab[33] = 0;
    EXPECT_EQ(p.dataFlagA(), 0);
    EXPECT_EQ(p.dataFlagB(), 0);
    // Stature: both ways.
    b.ab[40] = 32;  // 180 cm
    EXPECT_EQ(p.scaleByStature(160), 160);
    EXPECT_EQ(p.unscaleByStature(160), 160);
    // The stored value is the height less 148. Scaling is relative to 180 cm: 180 x 160 / 180 =
    // 160, and unscaling turns 160 back into 180.
    b.ab[40] = 12;  // 160 cm
    EXPECT_EQ(p.scaleByStature(180), 160);
    EXPECT_EQ(p.unscaleByStature(160), 180);
    // Motion speed factor and play speed: the thresholds.
    b.ab[9] = 120;
    b.ab[10] = 40;
    EXPECT_FLOAT_EQ(p.motionSpeedFactor(), 1.0f);
    b.ab[9] = 121;
    EXPECT_FLOAT_EQ(p.motionSpeedFactor(), 1145.0f / 1024.0f);
    b.ab[9] = 100;
    b.ab[11] = 100;  // t = 100 + 100 = 200
    p.setPlaySpeedByAbility(0.0f);
    EXPECT_FLOAT_EQ(p.anime->f.frameStep, 1.2f);
    p.setPlaySpeedByAbility(1.5f);
    EXPECT_FLOAT_EQ(p.anime->f.frameStep, 1.5f) << "raised to x";
    b.ab[11] = 70;  // t = 150: not above
    p.setPlaySpeedByAbility(0.0f);
    EXPECT_FLOAT_EQ(p.anime->f.frameStep, 1.0f);
    // The ball action.
    struct Act {
        std::uint8_t action;
        std::uint16_t saved;
        std::int32_t want;
    };
    const Act acts[] = {{16, 255, 16}, {4, 9, 4}, {16, 65, 65}, {7, 11, 7}, {10, 255, 10}};
    for (const Act& a : acts) {
        p.setAction(a.action, 0);
        // Written after setAction so that the saved value of the case is the one in force. It
        // replaces the current action only in the case of 16 with 65; 16 with 255 stays 16.
        p.st.savedAction = a.saved;
        EXPECT_EQ(p.getBallAction(), a.want) << int(a.action) << " " << a.saved;
    }
}

TEST(PlayerLocoHelpers, PositionTimeAndApproachCap)
{
    Bare b;
    game::Player& p = b.p;
    p.st.active = 1;
    // One coordinate that is not finite clears both x and z, so the good 40 in z is lost too; the
    // second round shows the same with infinity in z.
    p.st.pos[0] = std::numeric_limits<float>::quiet_NaN();
    p.st.pos[1] = -12.0f;
    p.st.pos[2] = 40.0f;
    p.st.speed = 0;
    EXPECT_EQ(p.validatePosition(), 1);
    EXPECT_EQ(p.st.pos[0], 0.0f);
    EXPECT_EQ(p.st.pos[2], 0.0f);
    EXPECT_EQ(p.st.pos[1], -12.0f) << "height untouched";
    p.st.pos[0] = 5.0f;
    p.st.pos[2] = std::numeric_limits<float>::infinity();
    p.validatePosition();
    EXPECT_EQ(p.st.pos[0], 0.0f);
    EXPECT_EQ(p.st.pos[2], 0.0f);

    p.setMotionTime(30);
    // Time is in seconds at 60 motion frames each: 30 / 60 = 0.5.
    EXPECT_FLOAT_EQ(p.anime->f.time, 0.5f);
    EXPECT_EQ(p.anime->f.frame, 30);

    // The approach cap only for the four motions, fast and accelerating.
    p.st.speed = 3000;
    EXPECT_EQ(p.capApproachSpeed(5000, 100, 1000, 256), 5000) << "other motions unchanged";
    EXPECT_EQ(p.capApproachSpeed(4096, 213, 1000, 256), 4096) << "not above 4096";
    EXPECT_EQ(p.capApproachSpeed(3600, 213, 1000, 256), 3600);
    // 4600 + 512 = 5112 is not below the asked 5000, so no cap applies; with 3000 the sum is 3512
    // and the cap can act.
    p.st.speed = 4600;
    EXPECT_EQ(p.capApproachSpeed(5000, 213, 1000, 256), 5000) << "run speed + 512 not below";
    p.st.speed = 3000;
    // a' = (20 - 16) x 256 x 256 / 256 = 1024: taken as is.
    EXPECT_EQ(p.capApproachSpeed(5000, 395, 20, 256), 1024);
    // a' = (40 - 16) x 256 = 6144 > 4096: the stricter (40 - 32) x 256.
    EXPECT_EQ(p.capApproachSpeed(5000, 975, 40, 256), 2048);
    // The last argument is the divisor in the formula above, so 0 has to be handled before
    // dividing.
    EXPECT_EQ(p.capApproachSpeed(5000, 1161, 40, 0), 5000) << "no travel: unchanged";

    // Angle from one player to another.
    game::Player q(1, 0, nullptr);
    p.st.pos[0] = 0;
    p.st.pos[2] = 0;
    q.st.pos[0] = 0;
    q.st.pos[2] = 0;
    EXPECT_EQ(p.angleFromPlayer(&q, &p), plAngleBetween(0, 0, 0, 0));
    q.st.pos[0] = 500;
    // The direction runs from the second player to the first, here from p at the origin to q at x
    // = 500.
    EXPECT_EQ(p.angleFromPlayer(&q, &p), plAngleBetween(0, 0, 500, 0));
    // A null first player gives 0, the same value as straight ahead along +x.
    EXPECT_EQ(p.angleFromPlayer(nullptr, &p), 0);
}

}  // namespace
