// Actions 15 and 67: closing down the opposing ball player. The presser
// runs at a point in front of the opponent (between him and the own goal)
// or straight at the point where he can meet the ball, may dash, turns to
// face the play near it, and every frame lets the ball-contact decisions
// take over. Action 15 is the side's first ball player's; anyone else sent
// on it presses as 67, the second presser.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/player/contact/gamePlayerStillBall.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

std::int32_t plAiChooseReceive(game::Player* player, float x, float z);

namespace game {

using namespace pldef;

namespace {

float* resultPoint()
{
    static float none[3] = {};
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : none;
}

std::int32_t roundInt(float v) { return plcTrunc(std::nearbyint(v)); }

// The angle from one point to another, in the pitch's convention.
std::uint16_t angleFrom(float x1, float z1, float x2, float z2)
{
    return gameAngleOfVector(plcTrunc(x2 - x1), plcTrunc(z1 - z2));
}

std::int32_t distSqToSlot(const Player& p, const Player* o)
{
    return o != nullptr && o->st.slot < kGameSlots ? static_cast<std::int32_t>(p.st.distSqTo[o->st.slot]) : INT_MAX;
}
std::uint16_t angleToSlot(const Player& p, const Player* o)
{
    return o != nullptr && o->st.slot < kGameSlots ? p.st.angleTo[o->st.slot] : 0;
}

bool pressing(const Player& p) { return p.st.action == 15 || p.st.action == 67; }

// A computer presser close to a loose ball that lies still on the grass
// with nobody on it. Within 2 m of his point the press turns to face the
// play instead of running, and the decisions play the ball only when it
// comes to him or he runs onto it: two pressers stopped short of such a
// ball, each the other's close opponent in the way, would face it for good.
// He walks up to it, slowly enough to take it at his feet when he is there.
bool walksToStillBall(const Player& p, const Ball& b)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || p.st.controlKind == 0 || !gameIsPlayOn())
        return false;
    if (gameIsPlayerId(&s->ballControllerId) || gameIsPlayerId(&s->ballHolderId))
        return false;
    if (b.speed > 1024 || std::fabs(b.vspeed) >= 1504.0f || plact::stillBallSpins(b) ||
        plact::ballHeightAt(0) <= static_cast<float>(plact::reachLevel(p, 96)))
        return false;
    return p.st.ballDist >= 160 && p.st.ballDist < 512;
}

// The walking pace of that step: below the speed at which a standing
// player takes a still ball.
constexpr std::int32_t kStillBallWalk = 1536;

// A presser who has come to the point he last ran at (within the 2 m at
// which he stops running and turns to face the play) while the loose ball
// lies still and nobody plays it. With nobody on the ball he keeps that
// point until he could win the ball, and he cannot from where he stands
// once an opponent is nearer it: he would stand there, the ball beyond him,
// for the rest of the half. There he plans again.
bool standsAtOldTargetByStillBall(Player& p, const Ball& b)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || controlled() || gameIsPlayerId(&s->ballHolderId))
        return false;
    if (b.speed != 0 || b.vspeed != 0.0f)
        return false;
    return p.distSqToPoint(static_cast<float>(runTargetX(p)), static_cast<float>(runTargetZ(p))) < 512 * 512;
}

// Adds one frame to the press timer; it stops at its top instead of
// wrapping to 0, which would end the press.
void addPressFrame(Player& p)
{
    if (pressTimer(p) != 255)
        ++pressTimer(p);
}

}  // namespace

void Player::actPress()
{
    Manager* mg = Manager::current();
    MatchState* ms = gameMatch();
    Ball* b = plcBall();
    if (mg == nullptr || ms == nullptr || b == nullptr)
        return;
    const std::uint8_t side = sideOf(*this);
    const bool was67 = st.action == 67;
    const bool com = computer(*this);
    const std::int32_t lvl = pldef::level();

    // Upkeep.
    addStamina(-200);
    setHeadLook(1);
    setEyeLook(1);
    const std::uint16_t L = st.ballDist < 128 ? st.facing : st.ballAngle;
    if (st.subState == 0)
        pressSkill(*this) = lvl * 100 + pldef::s3(*this);
    plShared().defendZone = ballZone();

    // The dash of this frame.
    bool D = false;
    if (com) {
        const std::uint16_t R = st.subState == 0 ? st.moveDir
                                                 : angleToPoint(static_cast<float>(runTargetX(*this)),
                                                                static_cast<float>(runTargetZ(*this)));
        const auto d = static_cast<std::int32_t>(std::sqrt(static_cast<double>(st.ballDistSq)));
        if (decideDash(L, R, d)) {
            dashTimer(*this) = static_cast<std::uint8_t>(F(16));
            addStamina(-200);
            D = true;
        }
    } else {
        if ((st.stickInput & 0x800u) != 0 && (controlled() || st.kickClock >= static_cast<float>(F(48))) &&
            (st.ballDist > 640 || d8(st.ownGoalAngle, L) <= 80 || d8(b->dir, L) < 24 || st.goalDistSq < 181306225)) {
            dashTimer(*this) = static_cast<std::uint8_t>(F(16));
            addStamina(-200);
            D = true;
        }
        if (!D && !gameIsCursorPlayer(this) && decideAutoDash(st.ballDist)) {
            dashTimer(*this) = static_cast<std::uint8_t>(F(8));
            addStamina(-300);
            D = true;
        }
    }

    // With the ball at his own feet in front of him he plays on with it.
    if (plcIsPossessor(*this) && d8(st.ballAngle, st.facing) <= 16) {
        startDribble();
        return;
    }

    Player* O = opposingLead(*this);
    if (actRegC(*this) != 0)
        --actRegC(*this);
    gameAiPickFirstTwoInOrder(side, 0);

    // A person's ball player close to the ball and facing it keeps pressing
    // and dashes.
    if (!com && (isLead(*this) || isSecond(*this)) && st.ballDistSq < 2359296 && O != nullptr &&
        st.ballDistSq < O->st.ballDistSq + 36864 && d8(L, st.facing) <= 32 &&
        (controlled() || st.kickClock >= static_cast<float>(F(24)))) {
        pressTimer(*this) = static_cast<std::uint8_t>(F(32));
        dashTimer(*this) = static_cast<std::uint8_t>(F(16));
        D = true;
    }

    // The last defender: nobody of his side but the keeper (or himself)
    // between the ball and the own goal.
    bool LAST = false;
    if (com && st.ownGoalDistSq > 9437184 && d8(st.ownGoalAngle, st.ballAngle) >= 96 && d8(b->dir, st.ballAngle) >= 80) {
        const float px = b->pathX[0] + static_cast<float>(gameAngleX(st.ownGoalAngle, 128));
        const float pz = b->pathZ[0] + static_cast<float>(gameAngleZ(st.ownGoalAngle, 128));
        gameAiFindNearestTwoInCone(side, px, pz, st.ownGoalAngle, 32, st.ownGoalDistSq);
        const std::uint8_t* pair = gameAiCandidatePair(side);
        const std::uint8_t keeper = side == 0 ? 1 : 12;
        const auto clear = [&](std::uint8_t s) { return s == keeper || s == st.slot || s == 255; };
        if (pair != nullptr && clear(pair[0]) && clear(pair[1])) {
            LAST = true;
            if (isLead(*this)) {
                coverTimer(*this) = 2;
                pressTimer(*this) = 0;
            }
        }
    }

    // Entry.
    if (st.subState != 1) {
        if (st.subState != 4) {
            runTargetX(*this) = roundInt(st.pos[0] + static_cast<float>(F(32)) * st.vel[0]);
            runTargetZ(*this) = roundInt(st.pos[2] + static_cast<float>(F(32)) * st.vel[2]);
        }
        if (st.action == 15 && !isLead(*this)) {
            runFrames(*this) = 255;
            st.action = 67;  // the step counter is kept
        }
        st.savedAction = 255;
        pressTimer(*this) = static_cast<std::uint8_t>(F(32));
        actRegC(*this) = 0;
        clearBallTarget();
        st.pos[1] = 0.0f;
        st.vel[1] = 0.0f;
        holdTimer(*this) = 0;
        dashTimer(*this) = 0;
        pressSlot(*this) = gamePlayerNumberOfId(&ms->ballControllerId);
        st.subState = 1;
        postSyncEvent(2);
    }

    pressRun(L, D);

    // Common tail.
    const float xAhead = b->pathX[ballPathIndex(F(8))];
    if (std::fabs(xAhead) > 13497.0f && std::fabs(b->pos[0]) <= 13465.0f && st.speed > 6400) {
        setAction(24, 0);
        postSyncEvent(3);
        return;
    }
    if (dashTimer(*this) != 0)
        --dashTimer(*this);
    if (st.speed > 3584 && (st.ballDist < 384 || st.savedAction != 255))
        makeTeamMatesGiveWay(0);
    if (pressing(*this)) {
        if (pressTimer(*this) != 0)
            --pressTimer(*this);
        if (plcIsPossessor(*this) || st.savedAction != 255)
            pressTimer(*this) = static_cast<std::uint8_t>(F(32));
        if (!com) {
            if ((st.stickInput & 0x40000u) != 0)
                addPressFrame(*this);
            else
                pressTimer(*this) = static_cast<std::uint8_t>(std::min<std::int32_t>(pressTimer(*this), F(4)));
        } else {
            if (!LAST && keepPressing(L))
                addPressFrame(*this);
            pressTimer(*this) = static_cast<std::uint8_t>(std::min<std::int32_t>(pressTimer(*this), F(32)));
        }
    } else if (was67 && mg->cursors != nullptr) {
        if (std::uint8_t* flag = mg->cursors->playerFlag(this))
            *flag = 0;
    }
    postSyncEvent(17);
}

// Sub-state 1: the pressing run of one frame, up to the decisions.
void Player::pressRun(std::uint16_t L, bool D)
{
    Manager* mg = Manager::current();
    Ball* b = plcBall();
    const std::uint8_t side = sideOf(*this);
    const bool com = computer(*this);
    Player* O = opposingLead(*this);
    const float T = st.kickClock;

    // 1. Play has stopped: hand over at once.
    if (gamePlayMode() != 0) {
        if (mg->cursors != nullptr && mg->cursors->isPlayerLocked(this)) {
            if (st.action != 1)
                st.actionStep = 0;
            st.action = 1;
            st.subState = 48;
        } else {
            setAction(7, 0);
        }
        postSyncEvent(3);
        return;
    }
    // 2.
    ballStance(*this) = T < static_cast<float>(F(8)) ? 3 : 2;
    // 3. Approach speed.
    const std::int32_t r = (!D && dashTimer(*this) == 0)
                               ? 6400
                               : speedRuleA(std::max<std::int32_t>(d8(b->dir, st.moveDir), d8(b->dir, st.facing)));
    const std::int32_t S = (3 * r + 2 * st.speed) / 5;
    std::int32_t Vc = st.topSpeed;

    // 4. The plan.
    float* rp = resultPoint();
    bool G = false;
    const bool planNow = st.ballDist < 512 || (!getBallTarget(this) && actRegC(*this) == 0);
    float M[3] = {rp[0], rp[1], rp[2]};
    if (planNow) {
        const std::int32_t h = (st.savedAction == 5 || st.savedAction == 10) ? -576 : -544;
        // The reach is a distance added to his run, 160 as the marking run
        // plans with: his squared distance to the ball there would let him
        // "meet" it at the first guess however far off he is, and the
        // others, reading that frame, would leave him a loose ball he never
        // runs to.
        findInterceptFrame(S, isBallOvertaking() ? 1 : 0, 160, h);
        const float I[3] = {rp[0], rp[1], rp[2]};
        const std::int32_t fP = b->targetFrame;
        moveModeTimer(*this) = 0;
        const std::int32_t fO = O != nullptr ? O->keeperBallFrame() : INT_MAX / 2;
        M[0] = I[0];
        M[1] = I[1];
        M[2] = I[2];
        if (O != nullptr && pressHoldsOff(O, fP, fO)) {
            // A covering point in front of the opponent's ball point.
            if (!O->getBallTarget(this))
                O->ballTargetReach();
            M[0] = rp[0];
            M[1] = rp[1];
            M[2] = rp[2];
            std::int32_t d = 0;
            if (!controlled() && st.ownGoalDistSq <= 37748736 && d8(angleToSlot(*this, O), st.ballAngle) <= 32 &&
                (com || !gameIsCursorPlayer(this))) {
                d = std::min(distToPointInt(M[0], M[2]), 1024);
            } else {
                if (distSqToSlot(*this, O) <= 0x40000 && d8(st.moveDir, O->st.moveDir) <= 32) {
                    const std::uint32_t u = static_cast<std::uint32_t>(st.ballDist - O->st.ballDist) / 2u;
                    d = static_cast<std::int32_t>(std::min<std::uint32_t>(u, 640u));
                } else {
                    d = std::min((fP - fO) * 16, 640);
                }
                if (st.ownGoalDistSq < 21233664 || (st.action == 67 && b->speed < 2048))
                    d /= 2;
            }
            d = std::max(d, 160);
            const float gx = -13337.0f * static_cast<float>(st.attackDir);
            std::uint16_t a = angleFrom(M[0], M[2], gx, 0.0f);
            if (O->st.action == 2 && (d8(O->st.baseFacing, a) <= 32 || d8(O->st.baseFacing, O->st.moveDir) <= 32))
                a = plAngleMidway(O->st.baseFacing, a);
            if (d8(st.ballAngle, a) >= 33)
                d = std::min(d, distToPointInt(M[0], M[2]) * 95 / 100);
            const std::uint16_t a2 = angleToPoint(M[0], M[2]);
            G = d8(a2, st.ownGoalAngle) < 116 || d8(a2, st.moveDir) >= 33 || st.ballDist >= 3 * d / 2;
            if (!G)
                d = 0;
            const std::int32_t turnO = d8(O->st.moveDir, st.moveDir);
            if (distSqToSlot(*this, O) < 65537 && turnO >= 16 && turnO < 97 && T <= static_cast<float>(F(8))) {
                a = O->st.moveDir;
                d = std::max(d, 512);
                cutTimer(*this) = 2;
                Vc = 4352;
            }
            const std::int32_t k = d8(b->dir, st.moveDir);
            const bool stay = st.ballDist <= 512 && (turnO >= 33 || O->st.ballDist >= st.ballDist) &&
                              d8(O->st.ballAngle, st.ballAngle) >= 33 && d8(st.ballAngle, a) >= 32 &&
                              (k < 12 || k >= 81) && (turnO < 16 || turnO >= 81);
            if (!stay) {
                const std::int32_t step = std::max(d, 160);
                M[0] += static_cast<float>(gameAngleX(a, step));
                M[2] += static_cast<float>(gameAngleZ(a, step));
            }
            const std::int32_t lead = d8(b->dir, st.ballAngle);
            if (plcIsPossessor(*O) && lead >= 48 && lead <= 80) {
                const std::int32_t unit = 256 * static_cast<std::int32_t>(gameFps()) / 60;
                const std::int32_t len = unit > 0 ? O->st.speed * fP / unit : 0;
                M[0] += static_cast<float>(gameAngleX(b->dir, len));
                M[2] += static_cast<float>(gameAngleZ(b->dir, len));
            }
        }
        // 3. Beside an opponent who shields the ball toward the own goal:
        // step round him.
        if (O != nullptr && controlled() && isOffBall() && d8(st.ownGoalAngle, st.ballAngle) < 49 &&
            d8(angleToSlot(*this, O), st.ballAngle) < 33 && distSqToSlot(*this, O) < 102401) {
            const std::uint16_t aM = angleToPoint(M[0], M[2]);
            auto ang = static_cast<std::uint16_t>(aM + 0x4000);
            if (static_cast<std::uint16_t>(angleToSlot(*this, O) - aM) < 32769)
                ang = static_cast<std::uint16_t>(ang + 0x8000);
            const std::int32_t len = std::min(st.ballDist / 2, 288);
            M[0] += static_cast<float>(gameAngleX(ang, len));
            M[2] += static_cast<float>(gameAngleZ(ang, len));
        }
        // 4.
        b->targetFrame = static_cast<std::uint8_t>(std::clamp(fP, 0, 255));
        rp[0] = M[0];
        rp[1] = M[1];
        rp[2] = M[2];
        if (d8(st.ownGoalAngle, angleToPoint(M[0], M[2])) >= 32 && G && fP >= F(20) && !controlled()) {
            if (decideOffBallMove(this, 1) != 0)
                actRegC(*this) = F(16);
            M[0] = rp[0];
            M[1] = rp[1];
            M[2] = rp[2];
        }
        // 5.
        storeBallTarget();
        if (st.slot != 0)
            storeBallTargetFor(I[0], I[1], I[2], fP);
    }

    // 5. Replan gate.
    if (!mayReplan() && !standsAtOldTargetByStillBall(*this, *b)) {
        M[0] = static_cast<float>(runTargetX(*this)) + st.vel[0];
        M[2] = static_cast<float>(runTargetZ(*this)) + st.vel[2];
        reactDelay(*this) = static_cast<std::uint8_t>(F((99 - pldef::s3(*this)) / 10 + 8));
    } else {
        if (situationEvalG() != 0) {
            dashTimer(*this) = static_cast<std::uint8_t>(F(16));
            pressTimer(*this) = static_cast<std::uint8_t>(F(32));
            D = true;
        } else if (actRegC(*this) != 0 && com && !controlled() && d8(st.facing, st.baseFacing) <= 32 &&
                   d8(angleToPoint(M[0], M[2]), st.baseFacing) <= 32) {
            dashTimer(*this) = 0;
            D = false;
        }
        runTargetX(*this) = plcTrunc(M[0]);
        runTargetZ(*this) = plcTrunc(M[2]);
    }
    rp[0] = M[0];
    rp[2] = M[2];
    // 6. His own ball: run at where it will be.
    if (plcIsPossessor(*this) || (T <= static_cast<float>(F(16)) && st.slot == plcHolderSlot())) {
        const std::int32_t i8 = ballPathIndex(F(8));
        M[0] = b->pathX[i8];
        M[2] = b->pathZ[i8];
    }
    // 7. Close enough: stand.
    {
        const std::int32_t d2 = distSqToPoint(M[0], M[2]);
        const std::uint16_t aM = angleToPoint(M[0], M[2]);
        const bool moving = b->speed > 4096 || controlled();
        const bool a = st.ownGoalDistSq >= 37748736 && d2 < 147456 && st.action == 67 &&
                       d8(st.ownGoalAngle, aM) >= 96 && d8(L, b->dir) >= 112 && st.ballDist < 640 && b->speed > 1024 &&
                       moving;
        const bool c = isOffBall() && moving && d2 < 36864 && d8(st.ownGoalAngle, st.ballAngle) >= 96 &&
                       d8(st.ownGoalAngle, aM) >= 96 && d8(st.ownGoalAngle, plAngleMidway(b->dir, aM)) >= 96;
        if (a || c) {
            M[0] = st.pos[0];
            M[2] = st.pos[2];
        }
    }
    // 8.
    postTargetPoint(M[0], M[2]);
    const float tx = st.targetX, tz = st.targetZ;
    const std::int32_t dT = distToPointInt(tx, tz);
    const std::uint16_t aT = angleToPoint(tx, tz);

    // 9. Speed.
    std::int32_t V = 6400;
    if (D || (controlled() && d8(b->dir, aT) <= 48 && dashTimer(*this) != 0))
        V = st.topSpeed;
    const std::int32_t late = F(16) + (99 - pldef::s3(*this)) / 10;
    if (controlled()) {
        if (b->pathY[0] > -64.0f && !D && st.ballDist < 1024 && isOffBall() && d8(st.ownGoalAngle, aT) >= 96 &&
            d8(b->dir, aT) >= 64 &&
            (b->speed < 4352 || (O != nullptr && O->st.speed < 4352) || d8(st.ownGoalAngle, b->dir) <= 32 ||
             T <= static_cast<float>(late)))
            V = 4352;
        if (T <= static_cast<float>(late) && d8(b->dir, st.ballAngle) >= 80 &&
            (d8(st.ownGoalAngle, aT) >= 80 || d8(st.ownGoalAngle, st.ballAngle) >= 96))
            V = std::max(4352, std::min(V, st.speed * 95 / 100));
    }
    V = std::min(V, Vc);

    // 10. Turn to face the play rather than run?
    const bool C = canChallengeHolder(O, dT);
    bool turn = false;
    if (C) {
        turn = true;
    } else if ((st.slot == plcHolderSlot() || controlled()) && b->pathY[0] > -160.0f && std::fabs(b->vspeed) < 3760.0f &&
               O != nullptr && O->st.speed > 5888 && attackX(*this, b->pos[0]) > -12953.0f && d8(b->dir, aT) <= 32) {
        turn = false;
    } else if (situationEvalD() == 0 && b->speed < 4608) {
        turn = true;
    } else {
        turn = turnEndCheck(dT, 32) != 0;
    }
    bool moved = false;
    const bool walkUp = isSyncOwner() && walksToStillBall(*this, *b);
    if (walkUp) {
        steerRun(st.ballAngle, L, kStillBallWalk, st.ballDist);
        moved = true;
    }
    // 11.
    if (!moved && dT < 512 && isSyncOwner() && turn &&
        !(dT >= 64 && !C && controlled() && d8(b->dir, st.ballAngle) < 48)) {
        if (canStartRun() != 0)
            startTurn(L);
        moved = true;
    }
    if (!moved) {
        // 12. Locomotion mode.
        if (!plrun::isNetworkMatch() || isSyncOwner()) {
            if (!(d8(st.baseFacing, aT) > 32 && d8(st.ownGoalAngle, L) < 80 && d8(st.ownGoalAngle, aT) < 64) &&
                dT < 640 && d8(keptDir(*this), aT) >= 48 - st.speed / 512) {
                moveMode(*this) = 4;
                moveModeTimer(*this) = static_cast<std::uint8_t>(F(32));
            }
            const Player* holder = controller();
            const std::uint16_t A = (b->speed < 4096 && holder != nullptr) ? holder->st.facing : b->dir;
            if (moveModeTimer(*this) == 0) {
                moveModeTimer(*this) = static_cast<std::uint8_t>(F(8));
                const std::int32_t W = d8(A, aT);
                const bool was4 = moveMode(*this) == 4;
                if (W >= 64 &&
                    (V <= 4352 ||
                     (W >= 96 && com && st.ballDist < 1536 && st.ownGoalDistSq > 26214400) ||
                     (st.speed < 4096 && d8(aT, st.moveDir) >= 36) || (T <= static_cast<float>(late) && was4) ||
                     (T <= static_cast<float>(F(24)) && d8(A, st.ballAngle) >= 48 && was4) ||
                     (dT < 256 && st.ballDist > 256)))
                    moveMode(*this) = 4;
                else if (D)
                    moveMode(*this) = 0;
                else if (st.goalDistSq >= 181306225 && d8(st.ownGoalAngle, aT) >= 80 && W >= 24 && st.ballDist <= 512)
                    moveMode(*this) = 4;
                else
                    moveMode(*this) = 0;
            }
        }
        // 13. Locomotion.
        switch (moveMode(*this)) {
        case 4:
            if (runAlongside(aT, V) == 0)
                steerRun(aT, L, dT >= 192 ? V : std::min(V, 4352), dT);
            break;
        case 5: startMotion865(aT, L, V, dT); break;
        default: {
            if (dashTimer(*this) != 0)
                D = true;
            std::int32_t v = V;
            if (com && pldef::level() <= 2)
                v = std::min(v, 7552);
            ballStepA(v, D ? 1 : 0, 1);
            break;
        }
        }
    }

    // 14. The decisions; the first that starts something ends the frame's run.
    if (decideLooseBall(L) != 0)
        return;
    if (isSyncOwner() && decideClearance(nullptr, rp[0], rp[2])) {
        st.stickInput = 0x8000;
        st.buttonInput = 0x8000;
    }
    if (plAiChooseReceive(this, b->pos[0], b->pos[2]) == 1)
        plAiPressShoot(this, 2);
    // The decision reads the facing as his target facing; a running turn
    // steers by that field too, so it gets its target back when nothing
    // started, or the turn starts again every frame and the presser runs
    // on straight off the pitch.
    const std::uint16_t turnTarget = st.targetFacing;
    st.targetFacing = st.facing;
    if (decideNextAction(11) != 0) {
        runFrames(*this) = 255;
        return;
    }
    st.targetFacing = turnTarget;
    if (decideGoForBall() != 0)
        return;
    if (decideTakeBall() != 0) {
        postSyncEvent(2);
        return;
    }
    if (restartEvalB() != 0)
        return;
    // He is through to a ball nobody plays, running with it: he dribbles it.
    if (st.ballDist < 384 && (!controlled() || plcIsPossessor(*this)) && O != nullptr &&
        d8(angleToSlot(*this, O), st.ballAngle) >= 64 && st.savedAction == 255 &&
        st.ballDist + 224 < O->st.ballDist && st.speed > b->speed && d8(b->dir, L) <= 32 &&
        d8(st.ballAngle, st.facing) <= 16 && d8(st.ballAngle, st.moveDir) <= 16 && b->pathY[0] > -256.0f &&
        b->pathY[ballPathIndex(F(10))] > -256.0f && b->pathY[ballPathIndex(F(20))] > -256.0f) {
        setAction(19, 0);
        postSyncEvent(3);
        return;
    }
    // A loose ball lying still at his feet comes no nearer: he takes it.
    if (plTakeStillBall(*this) != 0)
        return;
    // A high ball nobody has, his to win first: he chases it.
    getBallTarget(this);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    if (!controlled() && st.savedAction == 255 && b->pathY[0] < -256.0f && pair != nullptr && pair[0] == st.slot &&
        st.action == 15 && d8(st.moveDir, st.facing) <= 32 && b->targetFrame < opponentLeadBallFrame() &&
        d8(st.facing, aT) <= 32 && d8(b->dir, st.facing) <= 32) {
        actRegB(*this) = 255;
        plchase::entrySubState(*this) = plchase::kNoEntry;  // the chase starts afresh
        setAction(27, 0);
        postSyncEvent(3);
        return;
    }
    selectBlockTechnique();
}

}  // namespace game
