// Action 27 while the ball is played by someone else: standing off a
// team-mate's fresh touch (48) and covering while the ball is played (49),
// with the hand-over of the chase between team-mates.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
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

// Actions of the side's first ball player that keep his chase his own.
bool leadActionStops(std::uint8_t a) { return a <= 27 && (a == 0 || a == 1 || a == 15 || a == 22 || a == 27); }
// Actions of a team-mate that keep him off the hand-over.
bool mateActionStops(std::uint8_t a)
{
    return a <= 39 && (a == 0 || a == 1 || a == 16 || a == 18 || a == 24 || a == 34 || a == 39);
}

void countDownFrames(Player& p)
{
    if (chaseFrame(p) != 0)
        --chaseFrame(p);
    if (chaseFrameB(p) != 0)
        --chaseFrameB(p);
}

// The turn on the spot when he is at the point, else the ball-control run.
void coverMove(Player& p, std::uint16_t m, std::int32_t D, std::int32_t S)
{
    const std::int32_t d = static_cast<std::int32_t>(std::sqrt(static_cast<float>(std::max(D, 0))));
    if (p.turnEndCheck(d, 80) != 0) {
        if (p.moveStart(0) != 0)
            p.startTurn(m);
    } else {
        p.ballStepA(p.st.topSpeed, S, 0);
    }
}

// A cover whose side has chosen other players for the ball (neither of
// its ball players nor of its designated pair) is over: he goes back to
// the free run, as the chase's start sends such a player. The cover's own
// way out, his side's chase check, never lets him go: that check does
// nothing for a player who is not his side's first or second ball player
// and answers that he may go on, so without this he covered the ball
// about the pitch for the rest of the spell.
bool leaveCoverUnchosen(Player& p)
{
    if (p.isDesignatedSlot() || p.isSideBallPlayer())
        return false;
    p.st.savedAction = 255;
    p.setAction(7, 0);
    p.postSyncEvent(3);
    return true;
}

}  // namespace

std::int32_t Player::chaseSprintAllowed() { return keepsRunTarget(); }

// ---- sub-state 48: stand off the ball

void Player::chaseStandOff(std::uint16_t m)
{
    Ball* b = theBall();
    if (b == nullptr)
        return;
    float* rp = resultPoint();
    st.savedAction = 255;
    st.kickPower = 0;
    noTouch(*this) = 0;
    st.waitTimer = static_cast<std::uint8_t>(2 * framesPerSecond());
    if (isOffBall()) {
        st.contactState = 1;
        toSubState(*this, 49);
    } else {
        ballTargetReachWith(-544);
        const float lim = 13337.0f;
        if (static_cast<float>(st.attackDir) * rp[0] > lim)
            rp[0] = static_cast<float>(st.attackDir) * lim;
        const std::int32_t c = plcD8(b->dir, m);
        if (b->touchKind == 4 && plcD8(st.baseFacing, b->dir) <= 64 &&
            st.kickClock <= static_cast<float>(gameScaleFrames(48))) {
            if (c < 96 && std::fabs(rp[0]) >= std::fabs(st.pos[0]) + 1024.0f) {
                st.contactState = 2;
                toSubState(*this, 49);
            } else {
                st.contactState = 3;
                if (c < 96) {
                    if (moveStart(0) != 0)
                        startTurn(m);
                } else {
                    // Out of the ball's way, to the far side of its line.
                    const bool left = static_cast<std::uint16_t>(b->dir - m) <= 0x8000;
                    const auto away = static_cast<std::uint16_t>(b->dir + (left ? -0x4000 : 0x4000));
                    steerRun(away, static_cast<std::uint16_t>(b->dir + 0x8000), 6400 - 12 * st.speedPenalty, 1024);
                }
                rp[0] = st.pos[0];
                rp[2] = st.pos[2];
                const std::int32_t n = gameRandomBelow(datmanScaleAbove(ability(8), 50) / 10 + 4);
                st.waitTimer = static_cast<std::uint8_t>(gameScaleFrames(static_cast<std::uint32_t>(2 * n + 26)));
            }
        } else {
            st.contactState = 2;
            toSubState(*this, 49);
        }
    }
    postTargetPoint(rp[0], rp[2]);
    decideNextAction(18);
}

// ---- sub-state 49: cover while the ball is played

void Player::chaseCover(std::uint16_t m, std::int32_t S)
{
    Manager* mg = Manager::current();
    Ball* b = theBall();
    if (mg == nullptr || b == nullptr)
        return;
    float* rp = resultPoint();
    st.contactState = 2;
    // The ball is played when a player holds it or has it under control:
    // the holder's mark is set only by a take and cleared by the touch
    // after it, so a dribbler is seldom its holder, and a cover waiting for
    // a holder alone would wait out the rest of the half.
    const MatchState* ms = gameMatch();
    const bool played = !nobodyHolds() || (ms != nullptr && gameIsPlayerId(&ms->ballControllerId));
    if (!played && situationEvalD() == 0) {
        // Nobody to cover and the ball not his to win: he keeps his place,
        // unless his side no longer has him among its ball players.
        if (leaveCoverUnchosen(*this))
            return;
        moveStepB();
        decideNextAction(18);
        return;
    }
    const std::uint8_t side = sideOf(*this);
    Player* first = plcPlayerAt(gameSideBallPlayer(side, 0));
    float K[3] = {};

    if (b->pos[0] * static_cast<float>(st.attackDir) > 0.0f) {
        // The ball in his attacking half.
        if (!getBallTarget(this)) {
            ballTargetStep(-544, 1);
            chaseFrame(*this) = b->targetFrame;
            const float P[3] = {rp[0], rp[1], rp[2]};
            const std::int32_t planned = b->targetFrame;
            decideOffBallMove(this, 1);
            storeBallTarget();
            if (st.slot != 0)
                storeBallTargetFor(P[0], P[1], P[2], planned);
        }
        countDownFrames(*this);
        chaseSteerOffset();
        K[0] = rp[0], K[1] = rp[1], K[2] = rp[2];
        postTargetPoint(rp[0], rp[2]);
        rp[0] = st.targetX;
        rp[2] = st.targetZ;
        if (S != 0)
            S = chaseSprintAllowed();
        const std::int32_t D = distSqToPoint(rp[0], rp[2]);
        coverMove(*this, m, D, S);

        // Hand the chase over to the nearer team-mate.
        if (st.kickClock >= static_cast<float>(frames(32)) && (D <= 1024 * 1024 || st.ballDistSq < 512 * 512) &&
            st.ballDistSq <= 1536 * 1536 && !ballFlag(*b) && first != nullptr &&
            (first == this || st.ballDistSq < first->st.ballDistSq) && !leadActionStops(first->st.action)) {
            if (mg->cursors != nullptr)
                mg->cursors->request(this, 5);
            if (first != this && !first->isBusyForAction() && !gameIsCursorPlayer(first) && first->st.action != 24 &&
                !first->isInMotionGroupC()) {
                first->setAction(24, 0);
                first->postSyncEvent(66);
            }
        }
        if (first != nullptr && first != this && st.waitTimer == 0 && plcD8(m, st.facing) >= 32) {
            if (first->getBallTarget(this) && !mateActionStops(first->st.action) && plIsActiveAction(first) &&
                first->distSqToPoint(rp[0], rp[2]) < D) {
                setAction(24, 0);
                postSyncEvent(3);
            }
        }
        if (st.action == 27 && decideNextAction(18) != 0)
            return;
    } else {
        // The ball in his own half.
        if (!getBallTarget(this)) {
            if (b->targetFrame >= opponentLeadBallFrame() || b->speed < 12289 || st.ballDistSq >= 2048 * 2048 ||
                plcD8(st.ballAngle, b->dir) < 96)
                ballTargetStep(-544, 1);
            else
                findInterceptFrame(st.speed, 1, 256, -544);
            chaseFrame(*this) = b->targetFrame;
            storeBallTarget();
            const float P[3] = {rp[0], rp[1], rp[2]};
            const std::int32_t planned = b->targetFrame;
            decideOffBallMove(this, 1);
            const MatchState* s = gameMatch();
            const std::uint8_t hs = plcHolderSlot();
            Player* lead = opposingLead(*this);
            const bool otherHolds = s != nullptr && gameIsPlayerId(&s->ballHolderId) && hs >= 1 && hs <= 22 &&
                                    (hs > 11 ? 1 : 0) != side;
            const float ahead = b->pos[0] + gameAngleXf(b->dir, 1024.0f);
            const bool behindLine = static_cast<float>(st.attackDir) * rp[0] < -13337.0f ||
                                    static_cast<float>(st.attackDir) * ahead < -13465.0f;
            if (otherHolds && behindLine && lead != nullptr &&
                lead->distSqToPoint(rp[0], rp[2]) > distSqToPoint(rp[0], rp[2])) {
                const std::uint16_t back = angleToPoint(rp[0], rp[2]);
                rp[0] -= gameAngleXf(back, 512.0f);
                rp[2] -= gameAngleZf(back, 512.0f);
            }
            storeBallTarget();
            if (st.slot != 0)
                storeBallTargetFor(P[0], P[1], P[2], planned);
        }
        countDownFrames(*this);
        K[0] = rp[0], K[1] = rp[1], K[2] = rp[2];
        if (S != 0)
            S = chaseSprintAllowed();
        postTargetPoint(rp[0], rp[2]);
        rp[0] = st.targetX;
        rp[2] = st.targetZ;
        const std::int32_t D = distSqToPoint(rp[0], rp[2]);
        const bool sprint = (b->pathY[0] > -160.0f && std::fabs(b->vspeed) < 3760.0f) ||
                            plcD8(b->dir, st.ballAngle) < 32 || D >= 640 * 640;
        coverMove(*this, m, D, sprint ? S : 0);
        if (decideLooseBall(m) != 0)
            return;
        if (decideNextAction(18) != 0)
            return;
        if (st.action == 27 && D > 65536 && distSqToPoint(rp[0], rp[2]) <= 6400) {
            targetX(*this) = roundToInt(rp[0]);
            targetZ(*this) = roundToInt(rp[2]);
            chaseKind(*this) = 0;
            refDir(*this) = m;
            toSubState(*this, 3);
        }
    }

    if (st.action != 27)
        return;
    rp[0] = K[0], rp[1] = K[1], rp[2] = K[2];
    makeTeamMatesGiveWay(0);
    if (st.action != 27)
        return;
    getBallTarget(opposingLead(*this));
    if (situationEvalC() == 0) {
        setAction(b->pos[0] * static_cast<float>(st.attackDir) > -6732.5f ? 24 : 15, 0);
        postSyncEvent(3);
        return;
    }
    if (leaveCoverUnchosen(*this))
        return;
    refDir(*this) = st.facing;
    decideGoForBall();
}

}  // namespace game
