// Action 27 at the ball: the final run onto the planned point (96) and
// the last steps at the ball (98). The final run keeps its point unless
// the plan has moved enough to matter; the last steps turn the player to
// the ball, come at a fast ball anew when it passes behind him, and give
// the ball up to the free run (1) when nothing else applies.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

bool targetMarked(const Player& p)
{
    if (p.st.slot == 0)
        return false;
    const plBallTargetEntry* te = plBallTargetOf(p.st.playerId, p.st.slot);
    return te != nullptr && te->ownFlag == 1;
}

bool networkMatch()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->network != 0;
}

void countDownFrames(Player& p)
{
    if (chaseFrame(p) != 0)
        --chaseFrame(p);
    if (chaseFrameB(p) != 0)
        --chaseFrameB(p);
}

}  // namespace

// ---- sub-state 96: the final run onto the planned point

void Player::chaseFinalRun(std::uint16_t m0)
{
    Ball* b = theBall();
    if (b == nullptr)
        return;
    std::uint16_t m = m0;
    float* rp = resultPoint();
    st.contactState = 1;
    const std::int32_t a0 = st.topSpeed * 95 / 100;
    const std::int32_t k = turnRunCost(plcD8(b->dir, st.moveDir));
    const bool marked = targetMarked(*this);
    if (marked && distToNearestOpponent() >= 1280 * 1280 &&
        std::fabs(b->pathZ[pathIndex(frames(12) + chaseFrameB(*this))]) < kPitchZ) {
        if (reach(*this) >= scaleByStature(544))
            reach(*this) = scaleByStature(544);
        else if (reach(*this) >= 64)
            reach(*this) = std::max(reach(*this) - static_cast<std::int32_t>(std::fabs(b->vspeed)) / 32, 64);
    }

    chasePlanPoint(a0, approach(*this), k);
    postTargetPoint(rp[0], rp[2]);
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    const std::int32_t d = plcTrunc(distToPoint(rp[0], rp[2]));
    const std::int32_t n = b->targetFrame;
    const std::int32_t r = d * speedScale() / (n + 1);

    if (st.action != 27) {
        moveStepB();
        decideNextAction(17);
        return;
    }
    if (static_cast<float>(st.attackDir) * rp[0] < -13273.0f)
        rp[0] = static_cast<float>(-13273 * st.attackDir);
    const float N[3] = {rp[0], rp[1], rp[2]};
    const std::uint16_t toN = angleToPoint(N[0], N[2]);
    if (N[1] > static_cast<float>(-scaleByStature(384)) && plcD8(toN, b->dir) >= 96 &&
        distSqToPoint(N[0], N[2]) >= 256 * 256 && chaseNeedsReapproach() != 0) {
        toSubState(*this, 98);
        chaseFrame(*this) = b->targetFrame;
        decideNextAction(17);
        return;
    }

    // Keep the run point or take the new one.
    float Ox = static_cast<float>(targetX(*this)), Oz = static_cast<float>(targetZ(*this));
    const std::int64_t e = intDistSq(Ox, Oz, N[0], N[2]);
    std::uint32_t F = 0;
    if (b->pathVspeed[pathIndex(chaseFrame(*this))] >= -1503) F |= 1;
    if (marked) F |= 2;
    if (e < 320 * 320) F |= 4;
    if (firstPlan(*this) == kNoPlan) F |= 8;
    if (reach(*this) < height(*this)) F |= 16;
    if (chaseFrame(*this) >= frames(32)) F |= 32;
    if (e >= 1024) F |= 64;
    if (e >= 9217) F |= 128;
    if (e >= 640 * 640 + 1 && scaleByStature(512) >= height(*this) &&
        distSqToPoint(Ox, Oz) < distSqToPoint(N[0], N[2]))
        F |= 256;
    const bool settled = (F & 1) == 0 || (F & (4 | 8 | 16)) == 0 || !((F & 32) != 0 && (F & 64) != 0 && (F & 128) == 0);
    const bool keep = (r >= 4096 || n < frames(24)) && (F & 256) == 0 &&
                      (approach(*this) != 0 || plcD8(toN, b->dir) <= 96) && firstPlan(*this) != kNoPlan && settled;
    if (!keep) {
        targetX(*this) = roundToInt(N[0]);
        targetZ(*this) = roundToInt(N[2]);
        height(*this) = std::abs(plcTrunc(b->pathY[pathIndex(n)]));
        Ox = N[0];
        Oz = N[2];
    }
    if (decideLooseBall(m) != 0)
        return;

    firstPlan(*this) = 0;
    countDownFrames(*this);
    const std::int32_t f = std::max<std::int32_t>(chaseFrame(*this), 1);
    rp[0] = Ox;
    rp[1] = static_cast<float>(-height(*this));
    rp[2] = Oz;
    if (networkMatch()) {
        postTargetPoint(rp[0], rp[2]);
        rp[0] = st.targetX;
        rp[2] = st.targetZ;
    }
    std::int32_t u = plcTrunc(distToPoint(rp[0], rp[2]));
    b->targetFrame = chaseFrame(*this);
    if (st.slot != 0) {
        // The entry's frame stamp stays as it was.
        plBallTargetEntry* te = plBallTargetOf(st.playerId, st.slot);
        const std::int32_t stamp = te->stamp;
        storeBallTarget();
        te->stamp = stamp;
    }
    const std::uint16_t v = angleToPoint(rp[0], rp[2]);

    // A late lift: meet a dropping ball a little higher.
    const std::int32_t cm = plcD8(b->dir, m);
    const std::int32_t ht = height(*this);
    if (cm >= 112 && chaseFrameB(*this) < opponentLeadBallFrame() && distToNearestOpponent() >= 1152 * 1152 &&
        ht > 192 && ht != kNoPlan && ht - 48 < reach(*this) &&
        std::fabs(b->pathZ[pathIndex(frames(12) + chaseFrameB(*this))]) < kPitchZ && u < 192 &&
        b->pathVspeed[pathIndex(chaseFrame(*this))] > 0) {
        reach(*this) = ht - 16;
        b->findPathFrame(16 - ht, 0);
        height(*this) = roundToInt(rp[1]);
        firstPlan(*this) = kNoPlan;
        storeBallTarget();
        reach(*this) = std::max(reach(*this), 72);
    }

    // The arrival class.
    std::int32_t A = 0;
    if (plcD8(b->dir, v) <= 32 && plcD8(v, m) <= 32) {
        if (scaleByStature(320) >= height(*this))
            A = 1;
    } else if (st.speed < 1024) {
        if ((frames(32) >= f || u <= 384) && b->pathY[0] > -384.0f) {
            if (b->speed < 2048)
                A = 3;
            else if (cm <= 32)
                A = 4;
        }
        if (frames(32) < f && u > 384)
            A = 2;
    }
    if (u < 256 && b->pathY[0] < static_cast<float>(-scaleByStature(384)) && b->speed < 2048) {
        if (cm <= 64)
            m = b->dir;
        A = 0;
    }
    if (A != 0 || (plcD8(b->dir, m) <= 64 && st.kickClock >= static_cast<float>(frames(24)) &&
                   (chaseFrame(*this) <= frames(2) || u > 384))) {
        moveMode(*this) = 4;
        moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
        targetX(*this) = roundToInt(Ox);
        targetZ(*this) = roundToInt(Oz);
        toSubState(*this, 2);
        steerRun(v, m, std::min(u * speedScale(), 3584), u);
        if (decideNextAction(17) == 0)
            decideGoForBall();
        return;
    }

    // The pace for the frames left.
    std::int32_t z = u * speedScale() / std::max<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(f)), 1);
    if (st.kickClock <= static_cast<float>(gameScaleFrames(56)))
        z = std::min(z, 4352);
    z = std::max(z, 3584);
    rp[0] = Ox;
    rp[2] = Oz;
    if (isSyncOwner())
        runSpeed(*this) = z;

    if (chaseShieldRun(m) != 0) {
        approach(*this) = 0;
        reach(*this) = std::max(reach(*this), 384);
    } else {
        std::int32_t t = 0;
        if (turnEndCheck(u, 80) != 0)
            t = 1;
        else if (st.speed > 512 && plcD8(st.moveDir, v) >= 64)
            t = 3;
        if (u < 384 && t != 0) {
            if (canStartRun() != 0)
                startTurn(m);
        } else if (distToNearestOpponent() >= 512 * 512) {
            if (u <= 384 || plcD8(m, v) < 105)
                steerRun(v, m, runSpeed(*this), u);
            else
                moveStepF(v, m, runSpeed(*this), u);
        } else {
            moveMode(*this) = 5;
            reach(*this) = std::max(reach(*this), 384);
            approach(*this) = 0;
            startMotion865(v, m, runSpeed(*this), u);
        }
    }

    makeTeamMatesGiveWay(0);
    if (st.action != 27)
        return;
    getBallTarget(opposingLead(*this));  // his point as the opposing chaser sees it
    u = plcTrunc(distToPoint(Ox, Oz));
    if (chaseCutIn(m, u) != 0)
        return;
    if (decideNextAction(17) == 0)
        decideGoForBall();
}

// ---- sub-state 98: the last steps at the ball

void Player::chaseLastSteps(std::uint16_t m, std::int32_t S)
{
    Ball* b = theBall();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    float* rp = resultPoint();
    st.contactState = plcD8(b->dir, st.facing) < 80 ? 2 : 1;
    if (s->ballControllerId == st.playerId) {
        startDribble();
        decideNextAction(20);
        return;
    }
    // A free ball he cannot win yet: the wait of the run's other steps. On
    // its own the wait never ends for a player who has come to a stand
    // here (the step toward his move target only turns a standing player
    // to the ball), so a ball rolling off and coming to rest out of his
    // reach would leave him standing for the rest of the half.
    if (nobodyHolds() && situationEvalD() == 0) {
        if (freeBallWait(*this) == FreeBallWait::kWaits) {
            moveStepB();
            decideNextAction(20);
        }
        return;
    }

    float V[3] = {};
    if (getBallTarget(this) && st.ballDist >= 288) {
        V[0] = rp[0], V[1] = rp[1], V[2] = rp[2];
    } else {
        findInterceptFrame(st.topSpeed * 95 / 100, 0, turnRunCost(plcD8(b->dir, st.moveDir)), -scaleByStature(420));
        V[0] = rp[0], V[1] = rp[1], V[2] = rp[2];
        const std::int32_t planned = b->targetFrame;
        decideOffBallMove(this, 1);
        storeBallTarget();
        if (st.slot != 0)
            storeBallTargetFor(V[0], V[1], V[2], planned);
    }
    postTargetPoint(rp[0], rp[2]);
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    targetX(*this) = roundToInt(rp[0]);
    targetZ(*this) = roundToInt(rp[2]);
    const std::uint16_t a = angleToPoint(rp[0], rp[2]);
    const std::int32_t d = plcTrunc(distToPoint(rp[0], rp[2]));
    if (st.action != 27) {
        moveStepB();
        decideNextAction(20);
        return;
    }

    std::int32_t w = 32;
    if ((plcD8(b->dir, a) <= 48 || plcIsHolder(*this)) && b->pathY[0] > -384.0f)
        w = 2;
    else if (plcD8(b->dir, a) <= 32 && b->pathY[0] < -384.0f)
        w = 8;
    if (turnEndCheck(d, w) != 0) {
        if (distToOpponentLead() < 384 * 384)
            startMotion865(a, m, d * speedScale(), d);
        else if (canStartRun() != 0)
            startTurn(m);
    } else {
        const std::int32_t cm = plcD8(b->dir, m);
        std::int32_t sp = st.topSpeed;
        if (cm >= 108 && rp[1] < -352.0f) {
            sp = d * speedScale() / std::max<std::int32_t>(b->targetFrame, 1);
        } else if (cm < 108 || plcD8(b->dir, st.moveDir) < 96) {
            sp = st.topSpeed;
        } else {
            const std::int32_t i = pathIndex(frames(10));
            const std::uint16_t goalDir =
                angleToPoint(static_cast<float>(st.attackDir) * kPitchX, 0.0f);
            if (b->pathSpeed[i] < 4096 || distSqToPoint(b->pathX[i], b->pathZ[i]) > 1024 * 1024 ||
                (getBallAction() == 4 && plcD8(goalDir, a) <= 48))
                sp = st.topSpeed;
            else
                sp = distToOpponentLead() < 512 * 512 ? st.topSpeed : 4352;
        }
        if (isSyncOwner()) {
            if (moveModeHold(*this) == 0) {
                moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
                if (chaseContactMove(a, m, d, sp)) {
                    moveMode(*this) = 5;
                    moveModeHold(*this) = static_cast<std::uint8_t>(2 * frames(8));
                } else if (ballDropsOnRun() || d < 128 || (d < 512 && plcD8(m, a) >= 24) || sp == 4352) {
                    moveMode(*this) = 4;
                } else {
                    moveMode(*this) = 0;
                }
            }
            runSpeed(*this) = sp;
        }
        switch (moveMode(*this)) {
        case 4: steerRun(a, m, d * speedScale(), d); break;
        case 5: startMotion865(a, m, 6400, d); break;
        default: {
            const std::int32_t v = runSpeed(*this);
            ballStepA(S != 0 ? v : std::min(v, 6400), 1, 0);
            break;
        }
        }
    }
    if (decideNextAction(20) != 0)
        return;

    // A fast ball passing behind him: come at it anew.
    const std::int32_t cm = plcD8(b->dir, m);
    bool reapproached = false;
    if (st.waitTimer == 0 && distToOpponentLead() > 384 * 384 && chaseNeedsReapproach() == 0 && b->speed >= 6144 &&
        cm >= 122) {
        const std::int32_t i18 = pathIndex(frames(18));
        const bool keepsStick = s->plSteerOverride != 0 && distSqToPoint(b->pathX[i18], b->pathZ[i18]) > 256 * 256 &&
                                st.ballDist > b->speed / 32 + 224 &&
                                plcD8(st.facing, plInputDirection(this)) < 48;
        if (!keepsStick) {
            reapproached = true;
            findInterceptFrame(4352, 1, 128, -scaleByStature(420));
            storeBallTarget();
            st.waitTimer = static_cast<std::uint8_t>(frames(16));
            toSubState(*this, 96);
        }
    }

    // The free run is the way out only when nothing else applies, and
    // never for a goalkeeper.
    if (decideGoForBall() == 0 && st.role != 0 && st.action == 27 && !reapproached) {
        bool toEnd = false;
        if (nobodyHolds() || !isOffBall()) {
            if (b->pathY[0] < -256.0f && chaseLock(*this) == 0 && plcD8(st.facing, b->dir) <= 32 &&
                plcD8(a, b->dir) <= 16) {
                clearBallTarget();
                chaseKind(*this) = 2;
                reach(*this) = scaleByStature(320);
                noTouch(*this) = 0;
                toSubState(*this, 8);
                toEnd = true;
            } else {
                rp[0] = V[0];
                rp[1] = V[1];
                rp[2] = V[2];
                if (!isDesignatedSlot() && !isSideBallPlayer()) {
                    // His side has chosen others for the ball: back to the
                    // free run, as the chase's start sends such a player.
                    // His side's chase check would not let him go: it does
                    // nothing for a player who is neither of its ball
                    // players and answers that he may go on, so he ran
                    // after his stale point about the pitch for a minute.
                    st.savedAction = 255;
                    setAction(7, 0);
                    postSyncEvent(3);
                    toEnd = true;
                } else {
                    toEnd = situationEvalC() != 0;
                }
            }
        }
        if (!toEnd) {
            setAction(1, 0);
            postSyncEvent(3);
        }
    }
    avoidGoalFrame();
    makeTeamMatesGiveWay(0);
}

}  // namespace game
