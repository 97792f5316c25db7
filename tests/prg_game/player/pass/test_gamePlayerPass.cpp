// The pass: its helpers (lift, kick skill, gauge distance, launch speed for
// a distance), the speed caps of the kick, the wait before the pass with
// its give-up window, the trim of the ball's path to the pass point and
// the follow-up that sends the receiver and the team-mates after the ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class Pass : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 29);
        p = s.at(5, 0.0f, 0.0f);
        keptA = p->abilities;
        keptB = p->abilities2;
        if (keptA != nullptr)
            std::copy(keptA, keptA + 48, ab);
        if (keptB != nullptr)
            std::copy(keptB, keptB + 48, ab2);
        ab[0] &= 0xFE;  // the right foot is the strong one
        p->abilities = ab;
        p->abilities2 = ab2;
        ASSERT_NE(p->anime, nullptr);
        p->anime->f.mirror = 0;
        p->anime->f.motionId = 447;
        s.ballAt(200.0f, 0.0f);
        s.ball()->vspeed = 0.0f;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
    }
    void TearDown() override
    {
        if (p != nullptr) {
            p->abilities = keptA;
            p->abilities2 = keptB;
        }
        StartedMatch::TearDown();
    }
    game::Player* p = nullptr;
    std::uint8_t ab[48] = {};
    std::uint8_t ab2[48] = {};
    const std::uint8_t* keptA = nullptr;
    const std::uint8_t* keptB = nullptr;
};

// The lift: 0 for a kick shorter than 2048 on a quiet ball even with a
// motion floor; half the fall of a falling ball turned upward; d / a for
// an accurate passer (ability 12 at 99 makes the random term 0) capped by
// the motion, then raised to the motion's floor; a fast-rising ball adds
// (50..69) / 10 of its climb whatever the distance.
TEST_F(Pass, KickLiftByBallMotionAndDistance)
{
    ab[12] = 99;
    ab[13] = 50;  // no kick skill
    struct Case {
        std::int32_t motion;
        float vspeed;
        std::int32_t a, d;
        std::int32_t lo, hi;
    };
    const Case cases[] = {
        {447, 0.0f, 384, 1024, 0, 0},      // short kick, no lift
        {232, 0.0f, 384, 1024, 0, 0},      // short kick: the floor does not apply
        {447, 0.0f, 384, 8192, 21, 21},    // 8192 / 384
        {232, 0.0f, 384, 8192, 48, 48},    // 21 raised to the floor 48
        {263, 0.0f, 384, 8192, 56, 56},    // floor 56
        {211, 0.0f, 384, 16384, 26, 26},   // 42 capped at 26
        {223, 0.0f, 384, 16384, 28, 28},   // 42 capped at 28
        {447, 0.0f, 384, 16384, 32, 32},   // 42 capped at 32
        {789, 0.0f, 384, 16384, 21, 21},   // 42 halved
        {447, 0.0f, 1024, 8192, 8, 8},     // 8192 / 1024
        {447, 7520.0f, 384, 1024, -20, -20},   // -(7520 / 188) / 2
        {232, 7520.0f, 384, 1024, 48, 48},     // the floor lifts a falling ball too
        {447, -1880.0f, 384, 1024, 7, 8},      // 1024 / 384 = 2, + 5.0..6.9
        {447, -1880.0f, 384, 8192, 26, 27},    // 21 + 5.0..6.9
    };
    for (const Case& c : cases) {
        p->anime->f.motionId = c.motion;
        s.ball()->vspeed = c.vspeed;
        const std::int32_t L = game::Player::kickLift(c.a, p, c.d);
        EXPECT_GE(L, c.lo) << c.motion << " " << c.vspeed << " " << c.d;
        EXPECT_LE(L, c.hi) << c.motion << " " << c.vspeed << " " << c.d;
    }
    // A base below 128 counts as 128: 8192 / 128 = 64, capped at 32.
    p->anime->f.motionId = 447;
    s.ball()->vspeed = 0.0f;
    EXPECT_EQ(game::Player::kickLift(64, p, 8192), 32);
}

// The kick skill: the rating above 50 scaled to 0..100, stretched above 50,
// times 30 on the strong foot; the weak foot divides by the foot class.
TEST_F(Pass, PassSkillByRating)
{
    const std::pair<std::uint8_t, std::int32_t> cases[] = {
        {40, 0}, {50, 0}, {70, 1200}, {75, 1500}, {80, 2160}, {90, 3840}, {95, 5400}, {99, 5880},
    };
    for (const auto& [rating, expect] : cases) {
        ab[13] = rating;
        EXPECT_EQ(p->passSkill(), expect) << int(rating);
    }
}

// The gauge distance: whole steps of 8 give 512 each.
TEST_F(Pass, GaugeDistance)
{
    const std::pair<std::uint8_t, std::int32_t> cases[] = {{0, 0}, {7, 0}, {8, 512}, {100, 6144}, {128, 8192}};
    for (const auto& [power, expect] : cases) {
        p->st.kickPower = power;
        p->setPassDistanceFromGauge();
        EXPECT_EQ(plpass::kickDistance(*p), expect) << int(power);
    }
}

// The launch speed for a distance: no distance takes the first trial,
// a distance no trial below 65280 carries answers 65280, and a reachable
// one answers a trial speed s + 256 + n x 2048.
TEST_F(Pass, KickSpeedForDistance)
{
    ab[12] = 99;
    EXPECT_EQ(p->kickSpeedForDistance(0, 4000, 0), 4256);
    EXPECT_EQ(p->kickSpeedForDistance(-50, 4000, 0), 4256);
    EXPECT_EQ(p->kickSpeedForDistance(400000, 4000, 0), 65280);
    const std::int32_t v = p->kickSpeedForDistance(4096, 4000, 0);
    EXPECT_LT(v, 65280);
    EXPECT_EQ((v - 4256) % 2048, 0) << v;
    EXPECT_GE(p->kickSpeedForDistance(8192, 4000, 0), v) << "a longer kick needs no less speed";
}

// The caps of the passer's motion and the floor of 7168.
TEST_F(Pass, SpeedCapsByMotion)
{
    struct Case {
        std::int32_t motion, s, L, kind;
        bool strong;
        std::int32_t expect;
    };
    const Case cases[] = {
        {11, 30000, 0, 0, true, 20992},
        {37, 30000, 0, 0, true, 19968},
        {179, 30000, 0, 0, true, 19456},
        {180, 30000, 0, 0, true, 21504},
        {201, 40000, 32, 0, true, 31264},   // 32768 - 32 x 188 / 4
        {447, 40000, 0, 0, true, 31744},    // a motion not listed
        {447, 40000, -16, 0, true, 30992},  // 31744 - 16 x 188 / 4
        {226, 40000, 8, 0, true, 28296},    // 28672 - 376
        {208, 30000, 0, 5, true, 28672},
        {208, 30000, 0, 0, true, 24576},
        {209, 30000, 0, 0, true, 25600},
        {223, 30000, 0, 0, true, 18944},
        {223, 30000, 0, 5, true, 24576},
        {837, 30000, 0, 0, false, 18944},
        {837, 30000, 0, 0, true, 24576},
        {232, 20000, 0, 0, true, 12288},
        {232, 8000, 0, 0, true, 7168},      // 6400 raised to the floor
        {449, 30000, 0, 0, true, 23552},
        {447, 3000, 0, 0, true, 7168},      // the floor
        {395, 10000, 0, 0, true, 12288},
        {395, 30000, 0, 0, true, 22528},
        {728, 9000, 0, 0, true, 10240},
        {728, 30000, 0, 0, true, 20480},
    };
    for (const Case& c : cases) {
        p->anime->f.motionId = c.motion;
        p->anime->f.frameStep = 1.0f;
        EXPECT_EQ(game::passSpeedCap(*p, c.s, c.L, c.kind, c.strong), c.expect) << c.motion << " " << c.s;
    }
    // Motions 395 and 728 slow down a soft pass.
    p->anime->f.motionId = 395;
    p->anime->f.frameStep = 1.0f;
    game::passSpeedCap(*p, 10000, 0, 0, true);
    EXPECT_FLOAT_EQ(p->anime->f.frameStep, 0.8f);
    p->anime->f.motionId = 728;
    p->anime->f.frameStep = 1.0f;
    game::passSpeedCap(*p, 11000, 0, 0, true);
    EXPECT_FLOAT_EQ(p->anime->f.frameStep, 0.8f);
}

// The wait's window before the pass is given up: two seconds for a
// computer player or the ball's controller, one second for another
// person's player, three seconds with a fast ball coming from behind, one
// second with the ball arriving on his line within 1.5 m.
TEST_F(Pass, GiveUpWindow)
{
    struct Case {
        std::uint8_t controlKind;
        bool controller;
        bool fromBehind;
        bool closeOnLine;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {2, false, false, false, 2}, {0, false, false, false, 1}, {0, true, false, false, 2},
        {2, false, true, false, 3},  {0, false, true, false, 3},  {2, false, false, true, 1},
    };
    game::Ball* b = s.ball();
    for (const Case& c : cases) {
        p->setAction(5, 0);
        p->st.controlKind = c.controlKind;
        p->st.facing = 0;
        p->st.stickInput = 0;
        ms->ballControllerId = c.controller ? p->st.playerId : 0xFF;
        b->speed = 0;
        b->dir = 0;
        p->st.ballAngle = 0x4000;
        p->st.ballDistSq = 1 << 20;
        if (c.fromBehind) {
            b->dir = 0x8000;
            b->speed = 9000;
        }
        if (c.closeOnLine) {
            b->dir = 0x1000;
            b->speed = 3000;
            p->st.ballAngle = 0x1000;
            p->st.ballDistSq = 100000;
        }
        p->actPass();
        EXPECT_EQ(int(plpass::holdTimer(*p)), c.seconds * game::gameFps())
            << int(c.controlKind) << c.controller << c.fromBehind << c.closeOnLine;
    }
}

// When the window has run out with the ball low the pass is given up: the
// holder runs on (action 1), anybody else goes after the ball (action 27,
// its entry word 255).
TEST_F(Pass, GiveUpWhenTheWindowEnds)
{
    for (const bool holder : {true, false}) {
        p->setAction(5, 1);
        p->st.controlKind = 2;
        p->st.stickInput = 0;
        plpass::holdTimer(*p) = 0;
        s.ball()->dir = 0;
        s.ball()->speed = 0;
        p->st.ballAngle = 0x4000;
        p->st.ballDistSq = 1 << 20;
        ms->ballHolderId = holder ? p->st.playerId : 0xFF;
        ms->ballControllerId = 0xFF;
        p->actPass();
        if (holder) {
            EXPECT_EQ(p->st.action, 1);
        } else {
            EXPECT_EQ(p->st.action, 27);
            EXPECT_EQ(plpass::argG(*p), 255);
        }
    }
}

// A ball at rest has no line to roll on: its direction is only the last one
// it rolled in. A player circling it lines up with that direction once a lap
// and must not get his second back each time, or the window never runs out
// (a computer player circled a still ball for minutes). With the window
// spent, the same line-up gives the pass up as usual.
TEST_F(Pass, AStillBallLinedUpDoesNotKeepTheWindowOpen)
{
    game::Ball* b = s.ball();
    for (const std::uint8_t left : {std::uint8_t(5), std::uint8_t(0)}) {
        p->setAction(5, 1);
        p->st.controlKind = 2;
        p->st.facing = 0;
        p->st.stickInput = 0;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        b->speed = 0;
        b->dir = 0x1000;
        p->st.ballAngle = 0x1000;
        p->st.ballDistSq = 100000;
        plpass::holdTimer(*p) = left;
        p->actPass();
        if (left != 0) {
            EXPECT_EQ(p->st.action, 5);
            EXPECT_EQ(int(plpass::holdTimer(*p)), 5);
        } else {
            EXPECT_EQ(p->st.action, 27);
            EXPECT_EQ(plpass::argG(*p), 255);
        }
    }
}

// A gauge pass (the hold option on: aim key A held with the second stick
// pushed): the wait takes kind 8, the gauge rises 8 a step while the pass
// is held back, and once it is full the distance is (128 / 8) x 512.
TEST_F(Pass, GaugePassWaitsForAFullGauge)
{
    p->st.controlKind = 2;
    p->st.padIndex = 8;
    p->st.stickInput = 0x4;
    gamePlayerSticks(p)->stick2Magnitude = 3;
    gamePlayerSticks(p)->aimLatch = 0;
    ASSERT_NE(p->checkPadOption(1), 0);
    ms->ballHolderId = ms->ballControllerId = p->st.playerId;
    p->setAction(5, 0);
    std::int32_t steps = 0;
    for (; steps < 40 && p->st.action == 5 && p->st.kickPower < 128; ++steps) {
        p->st.frameFlags = 0;
        p->actPass();
        ASSERT_EQ(plpass::kickKind(*p), 8);
        EXPECT_EQ(plpass::kickDistance(*p), 0) << "held back while the gauge rises";
    }
    EXPECT_EQ(steps, 16) << "8 a step from 0 to 128";
    EXPECT_EQ(p->st.kickPower, 128);
    p->st.frameFlags = 0;
    p->actPass();
    EXPECT_EQ(plpass::kickDistance(*p), 8192);
}

// A person's held pass button holds the pass back a quarter of a second
// while nobody is near where the ball will be; an opponent within 0.75 m
// of that point lets it go at once.
TEST_F(Pass, HeldButtonHoldsThePassBackAQuarterSecond)
{
    game::Manager* m = s.match.manager;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    game::Player* r = s.at(7, 2560.0f, 0.0f);
    r->st.facing = r->st.moveDir = 0x8000;
    const int quarter = game::gameFps() / 4;
    for (const bool crowded : {false, true}) {
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        s.ballAt(60.0f, 0.0f);
        game::Player* o = s.at(20, crowded ? 100.0f : -6000.0f, crowded ? 60.0f : 6000.0f);
        (void)o;
        ms->ballHolderId = ms->ballControllerId = p->st.playerId;
        ms->gameToucherLog[0] = p->st.slot;
        p->st.controlKind = 0;
        p->st.padIndex = 8;
        p->setAction(5, 0);
        int started = -1;
        for (int f = 0; f < 2 * quarter && started < 0; ++f) {
            p->st.stickInput = 0x4000;
            p->st.frameFlags = 0;
            p->actPass();
            if (p->st.action != 5 || p->st.subState >= 16)
                started = f;
        }
        if (crowded) {
            EXPECT_EQ(started, 0) << "an opponent at the ball: no holding back";
        } else {
            EXPECT_EQ(started, quarter) << "held back while the count is at most a quarter second";
        }
    }
}

// The path trimmed to the pass point: the first frame from half the path
// on that lies farther from the ball than the pass point; without one the
// window's end.
TEST_F(Pass, TrimBallPathToTarget)
{
    game::Ball* b = s.ball();
    b->pos[0] = 0.0f;
    b->pos[2] = 0.0f;
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = 100.0f * static_cast<float>(i);
        b->pathZ[i] = 0.0f;
    }
    struct Case {
        std::uint16_t length;
        std::int32_t tx;
        std::int32_t expect;
    };
    const std::int32_t f8 = static_cast<std::int32_t>(ms->clock.frames(8));
    const Case cases[] = {
        {40, 2500, 26},         // 2600 is the first beyond 2500
        {40, 1000, 20},         // the search starts at half the path
        {40, 100000, 40 + f8},  // nothing beyond: the window's end
        {1, 2500, 1},           // too short to trim
        {223, 2500, 223},       // too long to trim
    };
    for (const Case& c : cases) {
        b->pathLength = c.length;
        ms->passTarget[0] = c.tx;
        ms->passTarget[1] = 0;
        game::Player::trimBallPathToTarget();
        EXPECT_EQ(b->pathLength, c.expect) << c.length << " " << c.tx;
    }
}

// The follow-up of a plain pass: the receiver is switched to the pass run
// (action 11) with his kind code, the free team-mates in the ball's cone go
// after the ball, while the keeper, the passer and a busy team-mate do not;
// the passer's receiver slot is cleared.
TEST_F(Pass, FollowUpSendsReceiverAndMates)
{
    game::Manager* m = s.match.manager;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    // The other side's keeper is a person's: his side picks its chasers by
    // the cursors rather than sending its lead player on a marking run.
    s.player(12)->st.controlKind = 0;
    game::Player* r = s.at(7, 3000.0f, 0.0f);
    game::Player* mate = s.at(8, 1500.0f, 200.0f);
    mate->setAction(1, 0);
    game::Ball* b = s.ball();
    b->pos[0] = 300.0f;
    b->pos[2] = 0.0f;
    b->dir = 0;
    b->speed = 12000;
    b->touchKind = 1;
    b->pathLength = 30;
    ms->gameToucherLog[0] = p->st.slot;
    p->st.kickClock = 0.0f;
    p->setAction(5, 16);
    plpass::kickKind(*p) = 0;
    plpass::kickDistance(*p) = 3000;
    plpass::argF(*p) = 512;
    p->st.targetSlot = r->st.slot;
    ms->passTarget[0] = 3000;
    ms->passTarget[1] = 0;
    game::Player::followUpPass(p);
    EXPECT_EQ(r->st.action, 11);
    EXPECT_EQ(plpass::argC(*r), 1) << "a forward pass with a bonus";
    EXPECT_EQ(p->st.targetSlot, 255);
    EXPECT_EQ(p->st.action, 5) << "the passer is never sent after his own pass";
    EXPECT_NE(s.player(1)->st.action, 27) << "nor the keeper";
    EXPECT_EQ(mate->st.action, 27) << "the free team-mate in the ball's cone chases it";
    EXPECT_EQ(mate->st.subState, 64);
}

}  // namespace

// After the contact of a technique that has no end of its own (sub-state
// 64) the pass motion is left for the play-on run (24) only by the
// break-off test of a kick: never before the motion's cancel frame, and
// from it by who has the ball. Kick motion 10 is stepped one frame from
// the given frame; frame 40 lies past its cancel frame and past frame 32.
// The leave puts the passer back on the ground.
TEST_F(Pass, ATechniqueWithoutAnEndIsLeftOnlyByTheBreakOff)
{
    game::Player* keeper = s.player(12);
    struct Row {
        const char* what;
        bool beforeCancel;
        bool keeperHasIt;
        std::uint16_t touchKind;
        bool leaves;
    };
    const Row rows[] = {
        {"the opposing keeper has the ball", false, true, 2, true},
        {"the ball loose from his own kick (touch kind 0)", false, false, 0, true},
        {"the pass on its way (touch kind 2)", false, false, 2, false},
        {"the opposing keeper has it, before the cancel frame", true, true, 2, false},
    };
    for (const Row& row : rows) {
        p->setAction(5, 64);
        p->st.controlKind = 2;
        p->st.stickInput = 0;
        p->st.kickClock = 100.0f;
        p->st.speed = 4000;
        p->anime->startMotionAt(10, 0.0f, false, 0.0f, 0);
        const std::int32_t X = plMotionRelease(p->anime);
        ASSERT_GT(X, 1);
        ASSERT_LE(X, 40);
        ASSERT_GT(plMotionLength(p->anime), 44);
        const float from = row.beforeCancel ? static_cast<float>(X - 2) : 40.0f;
        p->anime->startMotionAt(10, from, false, 0.0f, 0);
        p->st.pos[1] = -10.0f;
        ms->ballHolderId = 0xFF;
        ms->ballControllerId = row.keeperHasIt ? keeper->st.playerId : 0xFF;
        s.ball()->touchKind = row.touchKind;
        p->actPass();
        if (row.leaves) {
            EXPECT_EQ(p->st.action, 24) << row.what;
            EXPECT_EQ(p->st.pos[1], 0.0f) << row.what;
        } else {
            EXPECT_EQ(p->st.action, 5) << row.what;
            EXPECT_EQ(p->st.subState, 64) << row.what;
        }
    }
}

// The run after the pass heads for its point 8 m ahead along the run's
// direction, and ends once he faces that way (here at once: he is none of
// the newest touchers). Before, the ball-control step ran to whatever point
// was last left in the manager's result point, here one behind him: he
// jogged off away from his run, never faced it and stayed in the run for a
// minute of a match.
TEST_F(Pass, TheRunAfterThePassHeadsAlongItsDirectionAndEnds)
{
    game::Manager* mg = s.match.manager;
    ms->runCheckMode = 4;  // no offside turn
    std::fill(std::begin(ms->gameToucherLog), std::end(ms->gameToucherLog), 0);
    const std::uint16_t dir = p->st.baseFacing;
    p->setAction(5, 130);
    plpass::holdAngle(*p) = dir;
    plpass::holdTimer(*p) = 200;
    p->st.facing = p->st.moveDir = static_cast<std::uint16_t>(dir + 0x1800);
    p->st.speed = 2048;
    // A stale point 12 m behind him.
    mg->actors.ballResultPoint[0] = static_cast<float>(gameAngleX(static_cast<std::uint16_t>(dir + 0x8000), 3072));
    mg->actors.ballResultPoint[2] = static_cast<float>(gameAngleZ(static_cast<std::uint16_t>(dir + 0x8000), 3072));
    const float x0 = p->st.pos[0], z0 = p->st.pos[2];
    int frame = 0;
    for (; frame < 120 && p->st.action == 5; ++frame) {
        p->anime->syncAndStep();
        p->actPass();
        p->anime->syncPlayer();
        p->integrateMotion();
    }
    EXPECT_NE(p->st.action, 5) << "still running after the pass after " << frame << " frames";
    // Moved along the run, not back toward the stale point.
    const float along = (p->st.pos[0] - x0) * static_cast<float>(gameAngleX(dir, 256)) +
                        (p->st.pos[2] - z0) * static_cast<float>(gameAngleZ(dir, 256));
    EXPECT_GE(along, 0.0f);
}

namespace {

// The technique of sub-state 90 ends with its motion, as the others do:
// kick motion 10 stepped over its last frame, with the pass on its way
// (nobody to break off for), hands the passer to the play-on run (24, 16).
// Without the end he stayed in the pass at his last speed and ran on off
// the pitch for the rest of the half.
TEST_F(Pass, TheLowFollowThroughTechniqueEndsWithItsMotion)
{
    p->setAction(5, 90);
    p->st.controlKind = 2;
    p->st.stickInput = 0;
    p->st.kickClock = 100.0f;
    p->st.speed = 3272;
    p->anime->startMotionAt(10, 0.0f, false, 0.0f, 0);
    const std::int32_t length = plMotionLength(p->anime);
    ASSERT_GT(length, 2);
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    s.ball()->touchKind = 2;
    s.ballAt(4000.0f, 0.0f);
    // Mid-motion he stays in the pass.
    p->anime->startMotionAt(10, static_cast<float>(length / 2), false, 0.0f, 0);
    p->actPass();
    ASSERT_EQ(p->st.action, 5);
    ASSERT_EQ(p->st.subState, 90);
    // Played over its last frame: the motion is finished and he leaves.
    p->anime->startMotionAt(10, static_cast<float>(length - 2), false, 0.0f, 0);
    for (int frame = 0; frame < 8 && p->st.action == 5; ++frame) {
        p->anime->syncAndStep();
        p->actPass();
    }
    EXPECT_EQ(p->st.action, 24);
    EXPECT_EQ(p->st.subState, 16);
}

}  // namespace
