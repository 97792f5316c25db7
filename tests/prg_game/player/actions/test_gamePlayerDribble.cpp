// The dribble: a player given the ball runs with it on a held stick,
// touching it ahead whenever he has it at his feet; letting go of the stick
// stops the ball; the touch direction, the target steering round an
// opponent, the dodge and the fall over a slide; the jostle.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kStickAlongX = 0x20;  // the stick bits of angle 0

class Dribble : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(11000.0f, -7000.0f);
        sysRandomSeed(&sysRandomProgram, 77);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // The player at (x, 0) facing +x with the ball at his feet, dribbling.
    game::Player* dribbler(std::uint32_t slot, float x)
    {
        game::Player* p = spread.at(slot, x, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        spread.ballAt(x + 40.0f, 0.0f);
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(19, 0);
        return p;
    }
    // What the ball's contact does for a dribbler who reaches the ball he
    // controls once the touch lock has run out: he has it at his feet again.
    void retakeWhenReached(game::Player* p)
    {
        game::Ball* b = spread.ball();
        if (s->ballControllerId == p->st.playerId && s->ballHolderId != p->st.playerId && b->retouchDelay == 0 &&
            p->distSqToPointF(b->pos[0], b->pos[2]) < 64.0f * 64.0f)
            b->gainBy(p, 0);
    }
    // The computer's think replays a kept command word while its hold time
    // runs: the scripted stick.
    static void holdStick(game::Player* p, std::uint32_t bits)
    {
        p->st.commandCopy = bits;
        p->st.inputHoldTime = 255;
    }
    // A cursor the computer drives holds him: his think takes the kept
    // command word while its hold time runs.
    void computerCursorOn(game::Player* p)
    {
        gameCursor& c = m->cursors->cursor[0];
        c.controller = 8;
        c.mode = 2;
        c.side = p->st.slot > 11 ? 1 : 0;
        c.held = p->st.slot;
        p->st.controlKind = 2;
    }
    float ballDistSq(const game::Player* p)
    {
        const game::Ball* b = spread.ball();
        const float dx = b->pos[0] - p->st.pos[0], dz = b->pos[2] - p->st.pos[2];
        return dx * dx + dz * dz;
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

TEST_F(Dribble, AComputerPlayerRunsTwentyMetresWithTheBallOnAHeldStick)
{
    game::Player* p = dribbler(9, -6000.0f);
    computerCursorOn(p);
    const std::uint8_t id = p->st.playerId;
    int frames = 0, touches = 0;
    float furthestAhead = 0.0f;
    while (p->st.pos[0] < -6000.0f + 20.0f * 256.0f && frames < 60 * 8) {
        holdStick(p, kStickAlongX);
        computerCursorOn(p);
        const bool held = s->ballHolderId == id;
        spread.match.frame();
        touches += held && s->ballHolderId != id ? 1 : 0;
        retakeWhenReached(p);
        ++frames;
        ASSERT_EQ(p->st.action, 19) << "frame " << frames << ", sub-state " << p->st.subState;
        ASSERT_TRUE(s->ballControllerId == id || s->ballControllerId == 0xFF) << "frame " << frames;
        ASSERT_TRUE(s->ballHolderId == id || s->ballHolderId == 0xFF) << "frame " << frames;
        furthestAhead = std::max(furthestAhead, ballDistSq(p));
        ASSERT_LE(ballDistSq(p), 768.0f * 768.0f) << "never more than 3 m ahead, frame " << frames;
    }
    EXPECT_GE(p->st.pos[0], -6000.0f + 20.0f * 256.0f) << "20 m in " << frames << " frames";
    EXPECT_GT(touches, 3) << "the ball is pushed on again and again";
    EXPECT_NEAR(p->st.pos[2], 0.0f, 256.0f) << "along the stick";
    EXPECT_GT(p->st.speed, 3000) << "running";
}

// One frame of the player's own action, as the players step runs it.
void step(game::Player* p)
{
    plAiSense(p, 1);
    p->dispatchAction();
}

TEST_F(Dribble, LettingGoOfTheStickWhileFollowingStopsTheBallAtHisFeet)
{
    game::Player* p = dribbler(9, -6000.0f);
    p->st.speed = 3000;
    p->setAction(19, 17);
    p->st.stickBits = 0;  // the stick let go
    step(p);
    const game::Ball* b = spread.ball();
    EXPECT_EQ(p->st.action, 19);
    EXPECT_EQ(p->st.subState, 24);
    EXPECT_EQ(p->anime->f.motionId, 856);
    EXPECT_EQ(b->speed, 512) << "a short push along his facing";
    EXPECT_EQ(b->dir, 0);
    EXPECT_EQ(s->ballControllerId, p->st.playerId);
    EXPECT_EQ(plact::ballStance(*p), 0);
    EXPECT_LT(p->st.speed, 3000) << "he slows";
}

TEST_F(Dribble, TheFollowingTouchIsCappedOnTheCruiseSpeed)
{
    // Following the ball with the stick along his facing, the holder touches
    // a bouncing ball with |vertical speed| + (1.5 run + 1536) / 2, capped at
    // (cruise + run) / 2 + 2 (s11 - s10) + 2560 as the dribble start's touch
    // is, the cruise speed being 5650 + 8 s11 - 12 x speed reduction (his
    // top speed, 7542 + 12 s6 - 16 x speed reduction, would cap it higher).
    struct Case {
        std::int32_t run;
        float vspeed;
        bool capped;
    } cases[] = {{2000, 0.0f, false}, {6000, 6000.0f, true}, {5000, -7000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        game::Player* p = dribbler(9, -6000.0f);
        p->st.speed = c.run;
        p->setAction(19, 17);
        p->st.stickBits = kStickAlongX;
        game::Ball* b = spread.ball();
        b->vspeed = c.vspeed;
        const std::int32_t s10 = datmanScaleAbove(p->ability(10), 40), s11 = datmanScaleAbove(p->ability(11), 40);
        const std::int32_t cruise = 5650 + 8 * s11 - 12 * p->st.speedPenalty;
        const std::int32_t push = static_cast<std::int32_t>(std::fabs(c.vspeed)) + (c.run * 15 / 10 + 1536) / 2;
        const std::int32_t cap = (cruise + c.run) / 2 + 2 * (s11 - s10) + 2560;
        ASSERT_EQ(push > cap, c.capped) << "the case tests what it says";
        step(p);
        EXPECT_NE(s->ballHolderId, p->st.playerId) << "touched on";
        EXPECT_EQ(b->speed, std::min(push, cap));
    }
}

TEST_F(Dribble, ABallMoreThanThreeMetresAheadOfASprintTurnsTheDribbleIntoTheSprintDribble)
{
    struct Case {
        float ahead;
        std::uint8_t action;
    } cases[] = {{700.0f, 19}, {800.0f, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        game::Player* p = spread.at(9, -6000.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 6000;
        spread.ballAt(-6000.0f + c.ahead, 0.0f);
        s->ballHolderId = 0xFF;
        s->ballControllerId = p->st.playerId;
        p->anime->startMotionAt(20, 0.0f, false, 0.0f, 0);
        p->setAction(19, 32);
        p->st.stickBits = kStickAlongX;
        step(p);
        EXPECT_EQ(p->st.action, c.action);
    }
}

TEST_F(Dribble, TheLiftOfATouchOnARaisedBallStaysUpwardForTheMostSkilful)
{
    // Ability 24 at its top: the lift divisor 16 - random(s(24) / 6) would
    // reach 0 and below; it is held at 1.
    game::Player* p = spread.at(9, -6000.0f, 0.0f);
    std::uint8_t ab[64] = {};
    std::copy(p->abilities, p->abilities + 64, ab);
    ab[24] = 127;
    const std::uint8_t* kept = p->abilities;
    p->abilities = ab;
    game::Ball* b = spread.ball();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 4000;
        spread.ballAt(-5960.0f, 0.0f);
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -200.0f;
        b->pos[1] = -200.0f;
        s->ballHolderId = s->ballControllerId = p->st.playerId;
        b->retouchDelay = 0;
        p->anime->startMotionAt(484, 0.0f, false, 0.0f, 0);
        p->setAction(19, 32);
        p->st.stickBits = kStickAlongX;
        step(p);
        ASSERT_NE(s->ballHolderId, p->st.playerId) << "touched, seed " << seed;
        // Lift h = (200 / div - 4) + 1 with div in 1..16: 9 to 197.
        EXPECT_LE(b->vspeed, -9.0f * 188.0f) << seed;
        EXPECT_GE(b->vspeed, -197.0f * 188.0f) << seed;
    }
    p->abilities = kept;
}

TEST_F(Dribble, ATouchGoesAstrayOnlyAgainstAStrongerOpponentClose)
{
    game::Player* p = spread.at(9, 0.0f, 0.0f);
    game::Player* o = spread.at(15, 120.0f, 120.0f);
    std::uint8_t weak[64] = {}, strong[64] = {};
    std::copy(p->abilities, p->abilities + 64, weak);
    std::copy(o->abilities, o->abilities + 64, strong);
    weak[4] = 40;     // no strength above 50
    strong[4] = 100;  // strength 100
    const std::uint8_t* keptP = p->abilities;
    const std::uint8_t* keptO = o->abilities;
    p->abilities = weak;
    o->abilities = strong;
    s->aiFrame.candidatePair[1][0] = 15;  // the other side's lead
    plAiSense(p, 1);
    plAiSense(o, 1);
    // d = -100: neither roll can keep the direction; it turns toward the
    // opponent's angle to him (the way of 0x8000 + 1/8 turn) by 2048 to 3071.
    const std::uint16_t toward = o->st.angleTo[9];
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        const std::uint16_t d = p->dribbleTouchDirection(0);
        EXPECT_GE(plAngleDiff(d, 0), 2048) << seed;
        EXPECT_LE(plAngleDiff(d, 0), 3071) << seed;
        EXPECT_LT(plAngleDiff(d, toward), plAngleDiff(0, toward)) << "toward him, seed " << seed;
    }
    // Beyond 208 units (squared 43264) the touch goes where it was meant.
    spread.at(15, 300.0f, 150.0f);
    plAiSense(p, 1);
    EXPECT_EQ(p->dribbleTouchDirection(0x1000), 0x1000);
    p->abilities = keptP;
    o->abilities = keptO;
}

TEST_F(Dribble, TheTargetPointIsSteeredRoundTheNearestOpponent)
{
    game::Player* p = spread.at(9, 0.0f, 0.0f);
    p->st.facing = p->st.moveDir = 0;
    s->ballControllerId = p->st.playerId;
    p->anime->startMotionAt(484, 0.0f, false, 0.0f, 0);
    float* tp = m->actors.ballResultPoint;
    struct Case {
        const char* name;
        float ox, oz;
        std::int32_t speed, oSpeed;
        float tx, tz;  // the target point after the steering
        std::int32_t result;
    } cases[] = {
        // Ahead on the ball line, slower, nearer the ball: an eighth turn
        // away from him (he is on the +z side; angles grow toward -z).
        {"in the way", 250.0f, 10.0f, 5000, 1000, 1024.0f * 0.70710678f, -1024.0f * 0.70710678f, 1},
        // Off to the side within 1.5 m: a 52-unit step away from him.
        {"beside", 0.0f, 300.0f, 5000, 1000, 1024.0f, -52.0f, 1},
        // Farther off: 32 units.
        {"far", 0.0f, 600.0f, 5000, 1000, 1024.0f, -32.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Player* o = spread.at(15, c.ox, c.oz);
        p->st.speed = c.speed;
        o->st.speed = c.oSpeed;
        spread.ballAt(200.0f, 0.0f);
        plAiSense(p, 1);
        plAiSense(o, 1);
        tp[0] = 1024.0f;
        tp[2] = 0.0f;
        EXPECT_EQ(p->steerDribbleTarget(0), c.result);
        EXPECT_NEAR(tp[0], c.tx, 2.0f);
        EXPECT_NEAR(tp[2], c.tz, 2.0f);
        spread.at(15, 9000.0f, 6000.0f);
    }
    // A player who does not control the ball runs on along his way early
    // in his run.
    s->ballControllerId = 0xFF;
    p->st.moveDir = 0x4000;
    p->st.kickClock = 5.0f;
    tp[0] = tp[2] = 0.0f;
    EXPECT_EQ(p->steerDribbleTarget(0), 0);
    EXPECT_NEAR(tp[0], gameAngleXf(0x4000, 512.0f), 1.0f);
    EXPECT_NEAR(tp[2], gameAngleZf(0x4000, 512.0f), 1.0f);
}

TEST_F(Dribble, ASlideCatchingHisLegsBringsHimDown)
{
    struct Case {
        std::int32_t motion;
        float frame;
        std::int32_t result;
    } cases[] = {{918, 10.0f, 1}, {919, 8.0f, 1}, {918, 16.0f, 0}, {918, 7.0f, 0}, {709, 10.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion * 100 + static_cast<int>(c.frame));
        game::Player* p = spread.at(9, 0.0f, 0.0f);
        game::Player* o = spread.at(15, 150.0f, 20.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 5000;
        spread.ballAt(400.0f, 0.0f);
        spread.ball()->speed = 6000;
        p->setAction(19, 32);
        p->anime->startMotionAt(484, 0.0f, false, 0.0f, 0);
        o->anime->startMotionAt(c.motion, c.frame, false, 0.0f, 0);
        plAiSense(p, 1);
        EXPECT_EQ(p->checkTackledWhileRunning(), c.result);
        EXPECT_EQ(p->anime->f.motionId == 871, c.result == 1);
    }
}

TEST_F(Dribble, AJostleTakesTheOpponentWhoComesAtThePlayerIntoTheShoulderContact)
{
    struct Case {
        const char* name;
        float ox;
        std::uint16_t playerFacing;
        bool opponentHasBall;
        bool jostled;
    } cases[] = {
        {"head-on", 150.0f, 0x0000, false, true},
        {"the opponent has the ball", 150.0f, 0x0000, true, false},
        {"the player faces away", 150.0f, 0x8000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Player* p = spread.at(9, 0.0f, 0.0f);
        game::Player* o = spread.at(15, c.ox, 0.0f);
        p->st.facing = p->st.moveDir = c.playerFacing;
        p->st.speed = 0;
        p->setAction(0, 2);
        p->anime->startMotionAt(25, 0.0f, false, 0.0f, 0);
        o->st.facing = o->st.moveDir = 0x8000;
        o->st.speed = 3000;
        o->setAction(7, 1);
        o->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        spread.ballAt(30.0f, 0.0f);
        s->ballHolderId = 0xFF;
        s->ballControllerId = c.opponentHasBall ? o->st.playerId : 0xFF;
        plAiSense(p, 1);
        plAiSense(o, 1);
        p->startJostle();
        EXPECT_EQ(o->st.action == 12, c.jostled);
        if (c.jostled) {
            EXPECT_EQ(o->st.subState, 80);
            EXPECT_EQ(o->anime->f.motionId, 916);
            EXPECT_EQ(o->st.actionWork[6], 9) << "the player he jostles";
            EXPECT_EQ(o->st.wantDir, p->st.moveDir);
            EXPECT_EQ(o->st.contactState, 3);
        }
        spread.at(15, 9000.0f, 6000.0f);
    }
}

TEST_F(Dribble, ADashWithTheBallKnocksItOnAndBecomesTheSprintDribble)
{
    game::Player* p = dribbler(9, -6000.0f);
    p->st.speed = 4000;
    p->setAction(3, 0);
    step(p);
    const game::Ball* b = spread.ball();
    EXPECT_EQ(p->st.action, 25);
    EXPECT_EQ(s->ballControllerId, p->st.playerId);
    EXPECT_NE(s->ballHolderId, p->st.playerId) << "knocked away from his feet";
    EXPECT_EQ(b->dir, 0) << "along his facing";
    EXPECT_FLOAT_EQ(b->vspeed, -4.0f * 188.0f) << "at height 4";
    // The knock-on power: ((sprint + 10 s11 + run - 1022) / 2 x ((99 - s10) / 4 + 320)) / 256.
    const std::int32_t s10 = plact::s40(*p, 10), s11 = plact::s40(*p, 11);
    const std::int32_t want = ((p->st.topSpeed + 10 * s11 + 4000 - 1022) / 2 * ((99 - s10) / 4 + 320)) / 256;
    EXPECT_EQ(b->speed, want);
}

TEST_F(Dribble, AKnockTouchOfTheSprintDribbleCarriesItsLevelIntoTheTouchFlags)
{
    game::Player* p = dribbler(9, -6000.0f);
    p->st.speed = 6000;
    p->anime->startMotionAt(17, 0.0f, false, 0.0f, 0);
    p->setAction(25, 1);
    plact::knockLevel(*p) = 2;
    plact::holdTimer(*p) = 8;  // the dash held a moment ago: no regular touch
    step(p);
    const game::Ball* b = spread.ball();
    ASSERT_NE(s->ballHolderId, p->st.playerId) << "knocked on";
    EXPECT_EQ(plact::touchFlags(*p), 2);
    EXPECT_EQ(plact::knockLevel(*p), 0);
    // Spin -512 x (level + 4) less up to 2047.
    EXPECT_LE(b->spin, -512 * 6);
    EXPECT_GE(b->spin, -512 * 6 - 2047);
}

TEST_F(Dribble, ALessSkilfulSprintDribblerCatchingUpWithHisBallEasesToTheCruiseSpeedAndAFifth)
{
    // Close behind his slower ball, fresh on it, his second-block bytes 10
    // and 11 both below 70: the sprint aims at 1.2 x his cruise speed (5650 +
    // 8 s11 - 12 x speed reduction), below the run he brings in; his top
    // speed and a fifth would keep him running at his top.
    game::Player* p = spread.at(9, -6000.0f, 0.0f);
    std::uint8_t second[64] = {};
    std::copy(p->abilities2, p->abilities2 + 64, second);
    second[10] = second[11] = 60;
    const std::uint8_t* kept = p->abilities2;
    p->abilities2 = second;
    const std::int32_t s11 = datmanScaleAbove(p->ability(11), 40);
    const std::int32_t aim = (5650 + 8 * s11 - 12 * p->st.speedPenalty) * 12 / 10;
    const std::int32_t run = aim + 600;
    ASSERT_LT(run, p->st.topSpeed) << "a run his top speed would not slow";
    p->st.facing = p->st.moveDir = 0;
    p->st.speed = run;
    p->anime->startMotionAt(17, 0.0f, false, 0.0f, 0);
    spread.ballAt(-6000.0f + 200.0f, 0.0f);
    game::Ball* b = spread.ball();
    b->dir = 0;
    b->speed = run - 1024;
    b->predictPath(game::kBallPathFrames);
    s->ballHolderId = 0xFF;
    s->ballControllerId = p->st.playerId;
    p->st.kickClock = 0.0f;  // control just taken
    p->setAction(25, 1);
    p->st.stickBits = kStickAlongX;
    plact::holdTimer(*p) = 8;
    step(p);
    p->abilities2 = kept;
    EXPECT_EQ(p->st.action, 25);
    EXPECT_LT(p->st.speed, run) << "he eases off toward " << aim;
}

TEST_F(Dribble, ASprintDribblerRunningAtHisOwnGoalWithTheBallFarAheadLetsItGo)
{
    game::Player* p = spread.at(9, 0.0f, 0.0f);
    p->st.facing = p->st.moveDir = 0x8000;  // toward his own goal (-x)
    p->st.speed = 6000;
    p->anime->startMotionAt(17, 0.0f, false, 0.0f, 0);
    spread.ballAt(-1400.0f, 0.0f);
    s->ballHolderId = 0xFF;
    s->ballControllerId = p->st.playerId;
    s->repeatTouchCount = 5;
    p->setAction(25, 1);
    plact::holdTimer(*p) = 8;
    plAiSense(p, 1);
    ASSERT_LT(plAngleDiff8(p->st.moveDir, p->st.ownGoalAngle), 64);
    step(p);
    EXPECT_NE(s->ballControllerId, p->st.playerId) << "he gives up control";
}

TEST_F(Dribble, WithoutAStickTheHolderStandsOnTheBallInTheIdleAction)
{
    game::Player* p = dribbler(9, -6000.0f);
    p->anime->startMotionAt(25, 0.0f, false, 0.0f, 0);
    p->setAction(0, 2);
    for (int i = 0; i < 60; ++i) {
        holdStick(p, 0);
        computerCursorOn(p);
        spread.match.frame();
        ASSERT_EQ(p->st.action, 0) << "frame " << i;
        ASSERT_TRUE(s->ballControllerId == p->st.playerId) << "frame " << i;
    }
    EXPECT_LT(ballDistSq(p), 256.0f * 256.0f) << "the ball stays at his feet";
}

}  // namespace
