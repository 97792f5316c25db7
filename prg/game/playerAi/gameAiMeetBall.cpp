// Meeting the ball: a computer player who is to win it first runs to meet
// it (starting the press, the marking run or the positioning run and
// steering toward the point where he can take it), then, as it arrives,
// decides what his first touch does. The step here keeps him in one of the
// two modes and switches between them.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

// Drives a computer player toward the ball and through his first touch. plAiMeetBall holds him in
// meetMode 1, chasing through plAiChaseBall, or meetMode 2, controlling through
// plAiFirstTouchControl, and each switch sets meetTimer so that the new mode lasts for a while.
// Both routines act by setting button and stick bits, and the chase also by starting run actions.
// Within the control mode, controlStep remembers how far the touch has got between calls. Heights
// are negative upward, so a ball above a reach has the smaller y.
game::Ball* theBall()
{
    game::Manager* m = mk::manager();
    return m != nullptr ? m->ball : nullptr;
}

bool possessionIsPlayer()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}

bool sideDefends(const game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[mk::sideOf(p)] == 1;
}

float sinceBallPlayed(const game::Player* p) { return p->st.kickClock; }

std::uint32_t step(std::uint32_t n) { return gameAiStepFrames(n); }

// The shoot presses of a clearance or a first-time strike choose no kick
// kind of their own: the strike is a plain one. The byte still holds the
// marking state of the run he came from (2 when marking loosely), which the
// shot would otherwise play as a chip. A defensive run still under way
// keeps its state.
void plainStrike(game::Player* p)
{
    // 15, 22 and 23 are the runs plAiChaseBall starts, so a strike pressed during one of them
    // leaves the byte alone.
    const std::uint8_t a = p->st.action;
    if (a != 15 && a != 22 && a != 23 && a != 67)
        pldef::kickKind(*p) = 0;
}

// R(f): the reach height -(stature + 148) x f.
float reach(const game::Player* p, float f) { return std::trunc(-static_cast<float>(p->ability(40) + 148) * f); }

bool hasTarget(game::Player* p) { return p->getBallTarget(p); }

// The side's first ball player or one of its close-support pair.
bool ballPlayerOrSupport(const game::Player* p)
{
    const std::uint8_t side = mk::sideOf(p);
    return gameSideBallPlayer(side, 0) == p->st.slot || gameAiCloseSupportSlot(side, 0) == p->st.slot ||
           gameAiCloseSupportSlot(side, 1) == p->st.slot;
}

// Rounds the angle to the nearest of eight directions. The 16-bit cast lets angles just below a
// full turn wrap to direction 0: 0xF800 becomes 0x0800, then 0. The bits are added to those
// already set, so steering twice in different directions would mix them.
void steerToward(game::Player* p, std::uint16_t a) { p->st.stickInput |= plAiStickBits(static_cast<std::uint16_t>(a + 0x1000) / 0x2000); }

// 0xFFFF stands for no direction, and the stick is then left as it is.
void steerByRun(game::Player* p)
{
    const std::uint16_t a = plAiChooseRunDirection(p);
    if (a != 0xFFFF)
        steerToward(p, a);
}

// Players with another controlKind count as level 5, so they pass the level 3 tests whatever the
// setting.
std::int32_t levelOf(const game::Player* p) { return p->st.controlKind == 1 ? gameComLevelSetting() : 5; }

void toChase(game::TeamPlayer* p)
{
    plAiChaseBall(p);
    p->meetMode = 1;
    p->controlStep = 0;
    p->meetTimer = static_cast<std::uint8_t>(step(4));
}

// The control routine runs before controlStep is cleared, so the step it reached is dropped and
// the next call chooses between steps 1 and 7 again.
void toControl(game::TeamPlayer* p)
{
    plAiFirstTouchControl(p);
    p->meetMode = 2;
    p->controlStep = 0;
    p->meetTimer = static_cast<std::uint8_t>(step(4));
}

// The ball is still on its way from a throw-in (touch state 6). A throw
// that has come to rest untouched keeps that state until somebody plays
// it; left to the receiver for good, it would lie there with the first
// ball players of both sides waiting for the throw to arrive, so at rest
// it is a loose ball like any other.
bool thrownIn(const game::Ball& b) { return b.touchKind == 6 && b.speed > 0; }

// The ball is low and central, unless it is loose (state 6) well inside.
bool lowCentralCase(const game::Ball& b) { return gameAiBallLowCentral() && !(thrownIn(b) && std::fabs(b.pos[2]) < 6681.0f); }

}  // namespace

// Called on each think while he is to win the ball. Mode 0 turns into 1 at once, and modes other
// than 0 to 2 do nothing.
void plAiMeetBall(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    game::Ball* b = theBall();
    if (p == nullptr || b == nullptr)
        return;
    if (plAiDropSavedKick(p) != 0 || !gameIsPlayOn())
        return;
    if (thrownIn(*b) && plAiSideAttacking(p))
        return;
    // At the lowest level a player in action 7 does not react until 240 scaled frames after the
    // ball was played, nor while a player has it.
    if (p->st.controlKind == 1 && gameComLevelSetting() == 0 && p->st.action == 7) {
        if (sinceBallPlayed(p) < static_cast<float>(gameScaleFrames(240)) || possessionIsPlayer())
            return;
    }
    switch (p->meetMode) {
    case 0:
        p->meetMode = 1;
        p->controlStep = 0;
        [[fallthrough]];
    case 1: {
        // Chasing goes on while an opponent has the ball or the switch timer runs; the tests below
        // are for a ball he can take.
        if ((possessionIsPlayer() && sideDefends(p)) || p->meetTimer != 0) {
            plAiChaseBall(p);
            return;
        }
        // For touch kind 3, a ball at least 128 up or at speed 4096 or more is one to control.
        // Mode 2 uses the exact opposite to go back to chasing.
        if (b->touchKind == 3 && (plBallPathAt(0).y <= -128.0f || b->speed >= 4096)) {
            toControl(p);
            return;
        }
        if (lowCentralCase(*b)) {
            plAiChaseBall(p);
            return;
        }
        // Below level 3 he goes straight to the touch. Higher levels chase on until there is a
        // ball target that is not low.
        if (levelOf(p) < 3) {
            toControl(p);
        } else if (!hasTarget(p) || plAiBallTargetLow(p)) {
            plAiChaseBall(p);
        } else {
            toControl(p);
        }
        return;
    }
    case 2: {
        if (p->meetTimer != 0) {
            plAiFirstTouchControl(p);
            return;
        }
        if (b->touchKind == 3 && plBallPathAt(0).y > -128.0f && b->speed < 4096) {
            toChase(p);
            return;
        }
        bool reachTest;
        if (lowCentralCase(*b))
            reachTest = true;
        else if (levelOf(p) < 3)
            reachTest = false;
        else
            reachTest = !hasTarget(p) || plAiBallTargetLow(p);
        if (reachTest) {
            const float R = reach(p, 0.8f);
            const std::int32_t f = b->targetFrame;
            // He returns to the chase only if the ball is under his reach both at the near point
            // and at its target frame, and that frame is soon enough. With ability 52 the reach is
            // -160: a y of -100 passes, -200 does not.
            if (plBallPathAt(static_cast<std::int32_t>(step(0))).y > R && f < static_cast<std::int32_t>(gameScaleFrames(224)) &&
                plBallPathAt(f).y > R) {
                toChase(p);
                return;
            }
        }
        if (possessionIsPlayer() && sideDefends(p)) {
            toChase(p);
            return;
        }
        plAiFirstTouchControl(p);
        return;
    }
    default:
        return;
    }
}

// Starts or adjusts the run and then steers it. Nothing happens while a player has the ball and
// his side is not defending, while a keeper holds it, or in a stopped game other than restart type
// 4 with a waiting slot.
void plAiChaseBall(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    game::Ball* b = theBall();
    if (p == nullptr || b == nullptr)
        return;
    if (possessionIsPlayer() && !sideDefends(p))
        return;
    if (mk::keeperHoldsBall())
        return;
    if (!gameIsPlayOn()) {
        const game::MatchState* s = game::gameMatch();
        if (s == nullptr || s->restartType != 4 || s->restartWaitSlot == 0xFF)
            return;
    }
    const std::uint8_t side = mk::sideOf(p);
    game::Player* first = mk::stored(gameSideBallPlayer(side, 0));
    bool posted = false;
    switch (p->st.action) {
    case 0:
    case 1:
    case 3:
    case 7: {
        std::uint16_t a;
        // The first ball player and the support pair press with 15 or 22, by how near an opponent
        // is. Others take 22 if nearer the ball than the first ball player, else 23.
        if (ballPlayerOrSupport(p))
            a = p->distToOpponentLead() < 82944 ? 15 : 22;
        else
            a = first != nullptr && p->st.ballDist < first->st.ballDist ? 22 : 23;
        p->setAction(a, 0);
        posted = true;
        // The run first aims 32 frames ahead along his present movement, so it starts without a
        // turn: from 1000 at velocity 20, the target is 1640.
        pldef::runTargetX(*p) = static_cast<std::int32_t>(p->st.pos[0] + 32.0f * p->st.vel[0]);
        pldef::runTargetZ(*p) = static_cast<std::int32_t>(p->st.pos[2] + 32.0f * p->st.vel[2]);
        pldef::holdTimer(*p) = 0;
        // Assigned rather than added, which drops old direction bits; the steering at the end then
        // adds the new one.
        p->st.stickInput = 0x40000;
        break;
    }
    case 22:
        // The second ball player falls back from 22 to 23 when he is further from the ball than
        // the first, so that the two do not both press it.
        if (gameSideBallPlayer(side, 1) == p->st.slot && gameSideBallPlayer(side, 0) != p->st.slot &&
            (b->touchKind != 1 || sinceBallPlayed(p) <= static_cast<float>(step(32)))) {
            if (first != nullptr && p->st.ballDist > first->st.ballDist) {
                p->st.action = 23;
                posted = true;
            }
            pldef::pressSlot(*p) = static_cast<std::uint8_t>(game::gameFps());
        }
        p->st.stickInput = 0x40000;
        break;
    case 23:
        if (ballPlayerOrSupport(p))
            p->st.action = 22;
        if (gameSideBallPlayer(side, 1) == p->st.slot)
            pldef::pressSlot(*p) = static_cast<std::uint8_t>(step(8));
        p->st.stickInput = 0x40000;
        break;
    case 27:
        if (plAiShouldClearBall(p, b->pos[0], b->pos[2])) {
            p->st.buttonInput = 0x8000;
            plainStrike(p);
        }
        if (plAiChooseReceive(p, b->pos[0], b->pos[2]) == 1)
            plAiPressShoot(p, 2);
        break;
    default:
        break;
    }
    // Once a shot is pressed the stick is left alone, so the run direction does not alter the
    // strike.
    if ((p->st.buttonInput & 0x8000u) == 0)
        steerByRun(p);
    if (posted)
        p->postSyncEvent(3);
}

// Works as a small state machine on controlStep. 0 picks 1 (defending touch) or 7 (attacking
// touch); 1 can lead to 4 or 6, and 7 to 5 or 6; 4 and 5 lead on to 2; 2 and 6 fall back to 0 when
// their action is no longer running.
void plAiFirstTouchControl(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    game::Ball* b = theBall();
    if (p == nullptr || b == nullptr)
        return;
    if (p->st.controlKind == 1 && gameComLevelSetting() <= 0 && sideDefends(p))
        return;
    if (!gameIsPlayOn())
        return;
    if (b->touchKind != 4 && plAiControlBlock(p) != 0)
        return;
    const std::uint8_t a = p->st.action;
    // In these actions the touch adds no input and keeps its step.
    if (a == 4 || a == 5 || a == 6 || a == 8 || a == 9 || a == 10)
        return;
    const float d = mk::dirOf(p);
    if (p->controlStep == 0) {
        const float F = gameAiFrontLineX(mk::sideOf(p));
        const float x = p->st.pos[0];
        // The attacking touch also applies in his own attacking half within 6732.5 of the front
        // line: at 3000 with the line at 9000 the gap is 6000, so he gets step 7.
        p->controlStep = (plAiBallInAttackMid(p) || x * d > 6732.5f || (std::fabs(x - F) < 6732.5f && x * d > 0.0f)) ? 7 : 1;
    }
    bool skipSteer = false;
    switch (p->controlStep) {
    case 1: {
        const std::int32_t r = plAiFirstTouchDefend(p);
        if (r == 0) {
            steerByRun(p);
        } else if (r == 2) {
            // While the timer runs the result is ignored, and he just goes on steering.
            if (p->meetTimer == 0) {
                p->controlStep = 6;
                p->st.buttonInput |= 0x4000;
                p->st.targetSlot = 0;
            }
        } else if (r == 3) {
            p->controlStep = 4;
            p->st.buttonInput |= 0x8000;
            plainStrike(p);
        }
        break;
    }
    case 2:
        if (p->st.action == 27) {
            if (plBallPathAt(0).y < -336.0f)
                p->st.workInt = p->scaleByStature(336);
            gameAiTeam* t = gameAiTeamOf(mk::sideOf(p));
            // With the way to goal open and cheap enough he steers straight at it, and skipSteer
            // keeps the final steering from adding a second direction.
            if (t != nullptr && t->goalPathOpen != 0 && (p->st.buttonInput & 0x8000u) == 0 &&
                gameAiOctantCost(p->st.goalAngle, p) < 60) {
                steerToward(p, p->st.goalAngle);
                skipSteer = true;
            }
        } else {
            p->controlStep = 0;
        }
        break;
    case 3:
        p->controlStep = 0;
        break;
    case 4:
        // The shot is pressed again on each call until action 14 shows that it has started.
        if (p->st.action == 14)
            p->controlStep = 2;
        else {
            p->st.buttonInput |= 0x8000;
            plainStrike(p);
        }
        break;
    case 5: {
        // A third of 2.56 times his height figure: with ability 52 this is about -171. The loop
        // then looks for a moment in the next 32 steps when the ball is no higher than that and
        // within 384 of him.
        const float R3 = reach(p, 2.56f) / 3.0f;
        bool near = false;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(step(32)); ++i) {
            const plBallPathPoint q = plBallPathAt(i);
            if (q.y >= R3 && p->distSqToPointF(q.x, q.z) < 147456.0f) {
                near = true;
                break;
            }
        }
        if ((gameAiComLevel(p) <= 0 && plBallPathAt(0).y > -256.0f) || p->st.action == 14) {
            p->controlStep = 2;
        } else {
            if (b->landingMarkerOn != 0)
                steerToward(p, p->angleToPoint(b->landingPoint[0], b->landingPoint[2]));
            else
                steerToward(p, p->angleToPoint(p->st.targetX, p->st.targetZ));
            // Slots 12 and 1 are the first of the opposing side. Being within 2560 of that player,
            // or having an opponent within 1280, makes him shoot even if the ball path is not
            // near.
            game::Player* keeper = mk::stored(mk::sideOf(p) == 0 ? 12 : 1);
            const bool nearKeeper = keeper != nullptr && p->st.distSqTo[keeper->st.slot] < 6553600.0f;
            if (near || plAiOpponentWithin(p, 1638400.0f) || nearKeeper)
                plAiPressShoot(p, 2);
        }
        break;
    }
    case 6:
        // The step lasts as long as action 36 does; the timer then delays the next attempt by 8
        // steps.
        if (p->st.action != 36) {
            p->controlStep = 0;
            p->meetTimer = static_cast<std::uint8_t>(step(8));
        }
        break;
    case 7: {
        const std::int32_t r = plAiFirstTouchAttack(p);
        if (r == 0) {
            steerByRun(p);
        } else if (r == 4) {
            p->controlStep = 5;
        } else if (r == 2) {
            const float R = reach(p, 0.8f);
            // He goes up for the ball only if he roughly faces it (within 112.5 degrees) or is
            // slow, and if it will be above his reach and is now over 256 high or moving fast
            // vertically.
            if (p->meetTimer == 0 &&
                (plAngleDiff(p->st.facing, p->st.ballAngle) < 0x5000 || p->st.speed <= 0x1100) &&
                plMotionId(p->anime) != 719 && plBallPathAt(static_cast<std::int32_t>(step(0))).y < R &&
                (plBallPathAt(0).y < -256.0f || std::fabs(b->vspeed) >= 1504.0f)) {
                p->controlStep = 6;
                p->st.buttonInput |= 0x4000;
                p->st.targetSlot = 0;
            }
        }
        break;
    }
    default:
        p->controlStep = 0;
        break;
    }
    if (skipSteer)
        return;
    // Action 7 means the touch is not under way, so the sequence starts over after a short wait.
    if (p->st.action == 7) {
        p->controlStep = 0;
        p->meetTimer = static_cast<std::uint8_t>(step(8));
    }
    if ((p->st.buttonInput & 0x8000u) == 0)
        steerByRun(p);
}
