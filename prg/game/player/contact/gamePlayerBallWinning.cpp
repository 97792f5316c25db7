// Can the player win the ball now? Asked by the decisions before a player
// who does not hold the ball starts an action at it, by the chase and by
// the break-off of a kick. The answer is worked out once a frame and kept
// in the frame flags for later askers, because the take-away clears the
// holder and a second work-out would no longer see him.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

constexpr std::uint32_t kWinAsked = 0x4;   // the judgement ran this frame
constexpr std::uint32_t kWinAnswer = 0x8;  // and said yes

float* workPoint()
{
    static float none[3] = {};
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : none;
}

std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

// A y value lower than the stature-scaled height h (nearer the ground).
bool lowerThan(Player& p, float y, std::int32_t h) { return y > static_cast<float>(-p.scaleByStature(h)); }

std::int32_t roundDist(float sq) { return static_cast<std::int32_t>(std::lround(std::sqrt(std::max(sq, 0.0f)))); }

// The squad index the holder's team record marks (its captain).
bool isMarkedSquadIndex(const Player& q)
{
    Manager* m = Manager::current();
    const int side = plcSideIndex(q);
    if (m == nullptr || m->teams[side] == nullptr)
        return false;
    return m->teams[side]->captain == (q.st.playerId >> 3);
}

}  // namespace

bool Player::canWinBall()
{
    if ((st.frameFlags & kWinAsked) != 0)
        return (st.frameFlags & kWinAnswer) != 0;
    st.frameFlags |= kWinAsked;
    const auto yes = [this] {
        st.frameFlags |= kWinAnswer;
        return true;
    };

    Manager* mg = Manager::current();
    Ball* b = plcBall();
    const MatchState* s = gameMatch();
    if (mg == nullptr || b == nullptr || s == nullptr)
        return false;
    if (isBallPathBlocked(0) != 0)
        return false;
    if (st.playerId == s->ballControllerId)
        return yes();
    if (st.controlKind == 0 && mg->cursors != nullptr && mg->cursors->isAutoPlayer(this))
        return false;

    const std::uint8_t other = plcSideIndex(*this) ^ 1;
    const bool held = gameIsPlayerId(&s->ballControllerId);
    const bool off = isOffBall();
    const std::int32_t A = st.ballDist;
    const float K = st.kickClock;
    Player* Q = nullptr;
    if (held && off) {
        Q = gameGetPlayerById(&s->ballControllerId);
    } else {
        gameAiPickFirstTwoInOrder(other, 1);
        Q = plcPlayerAt(gameAiCandidatePair(other)[0]);
    }
    const std::int32_t B = Q != nullptr ? Q->st.ballDist : 0x7fffffff;
    const bool qHolds = held && Q != nullptr && Q->st.playerId == s->ballControllerId;

    // Take-away from behind the holder.
    if (qHolds && off && A + 128 < B && plcD8(b->dir, st.facing) <= 32 && plcD8(b->dir, st.ballAngle) <= 16 &&
        plcD8(st.ballAngle, st.facing) <= 16 && plcD8(st.angleTo[Q->st.slot], st.facing) >= 112 &&
        K >= static_cast<float>(plcT(32))) {
        if (Q->st.action == 1 || Q->st.action == 2 || Q->st.action == 3) {
            bool ends = Q->st.speed > 5888;
            if (!ends && Q->st.ownGoalDistSq >= 26214400) {
                const std::int32_t v = std::min(99, datmanScaleAbove(Q->ability(26), 60) + (isMarkedSquadIndex(*Q) ? 10 : 0));
                ends = !gameRandomPercent(static_cast<std::uint16_t>(v));
            }
            if (ends) {
                Q->setAction(24, 0);
                Q->postSyncEvent(66);
            }
        }
        gameBallHolderClear();
        return yes();
    }
    if (held && A > B)
        return false;
    if (b->touchKind == 15 && st.slot == plcHolderSlot() && K <= static_cast<float>(plcT(16)))
        return false;

    // Reaction time.
    const std::int32_t r = (99 - datmanScaleAbove(ability(8), 50)) / 20;
    if (off && b->speed >= 8192) {
        if ((st.stickInput & 0x8000u) != 0 && A > 512)
            return false;
        const std::int32_t L = plcT(b->touchKind == 1 ? r + 32 : b->touchKind == 11 ? r + 12 : r + 18);
        if (K <= static_cast<float>(L))
            return false;
    } else if (st.slot != plcHolderSlot() && K <= static_cast<float>(plcT(r + 12))) {
        return false;
    }
    const std::int64_t thr = off && A > B ? 1048576 : 2359296;
    const bool lyingStill = !held && b->speed == 0 && b->vspeed == 0.0f;

    // His meeting point against the opposing chaser's view of it.
    Player* O = plcPlayerAt(gameSideBallPlayer(other, 0));
    if (!getBallTarget(O)) {
        ballTargetReach();
        return false;
    }
    const std::int32_t T0 = b->targetFrame;
    float* wp = workPoint();
    if ((st.buttonInput & 0x20000u) != 0 && willBallCrossTouchline())
        return false;
    if (gameIsCursorPlayer(this) && mg->cursors != nullptr) {
        for (int i = 0; i < 8; ++i) {
            const gameCursor& c = mg->cursors->cursor[i];
            if (c.held != st.slot || c.mode > 1)
                continue;
            if (distSqToPoint(wp[0], wp[2]) >= 589824 && A > 768)
                return false;
        }
    }
    if (std::abs(std::lround(wp[0])) > 13529 || std::abs(std::lround(wp[2])) > 8793)
        return false;
    const float W[3] = {wp[0], wp[1], wp[2]};

    // The opponent nearest that point, and his meeting frame.
    gameAiFindNearestTwo(other, W[0], W[2], 0, 1);
    Player* O2 = plcPlayerAt(gameAiCandidatePair(other)[0]);
    std::int32_t T1 = 0x7fffffff;
    if (O2 != nullptr) {
        if (!O2->getBallTarget(this))
            O2->ballTargetReachByGoal();
        T1 = b->targetFrame;
        if (held && O2->st.playerId == s->ballControllerId) {
            if (takeBallFromHolder(O2->st.slot, T0, T1))
                return yes();
            if (A + 64 > O2->st.ballDist || T0 > T1)
                return false;
        }
        // A low ball he meets first.
        if (lowerThan(*this, W[1], 384) && lowerThan(*this, b->pathY[pathIdx(plcT(10))], 512) &&
            (st.ballDistSq < O2->st.ballDistSq || O2->st.ballDist > 640) && T0 < T1) {
            wp[0] = W[0];
            wp[2] = W[2];
            return yes();
        }
        if ((st.buttonInput & 0x20000u) != 0 && T0 >= T1) {
            const bool wideAhead = std::fabs(wp[0]) >= 9264.0f && std::fabs(wp[2]) >= 4392.0f && B < A;
            if (!wideAhead)
                return false;
        }
    }

    wp[0] = W[0];
    wp[2] = W[2];
    // A ball lying still that nobody holds is his side's first ball
    // player's to win however far off he is, when no opponent is nearer to
    // it: the reach limits would leave it to nobody once everybody stands
    // beyond them (each side's first ball player then waits at his marking
    // point, the nearer one past 6 m, the other kept off by him).
    const bool firstToStillBall = lyingStill && A < B && st.slot == gameSideBallPlayer(plcSideIndex(*this), 0) &&
                                  (O2 == nullptr || A < O2->st.ballDist);
    if (st.ballDistSq > thr && distSqToPoint(W[0], W[2]) >= thr && !firstToStillBall)
        return false;
    if (st.action == 11)
        return yes();

    // Along his own run.
    if (A < B || (st.buttonInput & 0x8000u) != 0) {
        const bool pressed = (st.buttonInput & 0x8000u) != 0;
        const std::int32_t lim = plcT(pressed ? 20 : 32);
        const float hLimit = pressed ? 448.0f : 384.0f;
        const std::int32_t step = std::max(plcT(2), 1);
        for (std::int32_t i = plcT(4); i < lim; i += step) {
            const std::int32_t k = pathIdx(i);
            const float px = st.pos[0] + static_cast<float>(i) * st.vel[0];
            const float pz = st.pos[2] + static_cast<float>(i) * st.vel[2];
            const std::int64_t dx = plcTrunc(px - b->pathX[k]), dz = plcTrunc(pz - b->pathZ[k]);
            if (dx * dx + dz * dz <= 262144 && plcD8(angleToPoint(b->pathX[k], b->pathZ[k]), st.facing) <= 32 &&
                lowerThan(*this, b->pathY[k], static_cast<std::int32_t>(hLimit)))
                return yes();
        }
    }

    // Near the ball.
    if (st.ballDistSq > thr && !firstToStillBall)
        return false;
    if (!(b->pathY[0] > -384.0f && std::fabs(b->vspeed) < 6016.0f))
        return false;
    if (A >= B && !(T0 + plcT(16) < T1))
        return false;
    // A ball lying still that nobody holds goes to the nearer of the two.
    // By the meeting frames alone, a nearer player whose turn makes him
    // slower and a farther one who is not sixteen frames quicker both leave
    // it, and stand beside it for the rest of the half.
    if (!(T0 < T1) && !(lyingStill && A < B))
        return false;
    return yes();
}

bool Player::takeBallFromHolder(std::int32_t holderH, std::int32_t t0, std::int32_t t1)
{
    Player* H = plcPlayerAt(static_cast<std::uint32_t>(holderH));
    Ball* b = plcBall();
    if (H == nullptr || b == nullptr)
        return false;
    if (H->st.ballDist < 512 && st.ballDist > 288)
        return false;
    if (H->st.ballDist < 192 && plcD8(H->st.ballAngle, st.ballAngle) >= 80)
        return false;
    if (b->speed >= 1024 && plcD8(b->dir, st.ballAngle) > 32)
        return false;
    if (st.kickClock <= static_cast<float>(plcT(32)))
        return false;
    if (plcD8(st.facing, st.ballAngle) > 16)
        return false;
    if (t0 >= t1) {
        const std::int32_t n = pathIdx(plcT(8));
        const std::int32_t dP = roundDist(static_cast<float>(distSqToPoint(b->pathX[n], b->pathZ[n])));
        const std::int32_t dH = roundDist(static_cast<float>(H->distSqToPoint(b->pathX[n], b->pathZ[n])));
        if (dP + b->speed / 128 >= dH)
            return false;
    }
    gameBallHolderClear();
    return true;
}

bool Player::willBallCrossTouchline()
{
    Ball* b = plcBall();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr || gameIsPlayerId(&s->ballControllerId))
        return false;
    const std::int32_t n = pathIdx(plcT(16));
    if (b->pathY[n] < static_cast<float>(-scaleByStature(96)))
        return false;
    const std::int32_t n2 = pathIdx(plcT(16) + plcT(4));
    if (std::fabs(b->pathZ[n2]) <= 8729.0f) {
        const std::int32_t e = plcD8(st.facing, st.baseFacing);
        if (!(e >= 24 && e <= 104 && std::fabs(b->pathZ[n]) >= 7961.0f))
            return false;
    }
    if (!getBallTarget(this))
        findInterceptFrame(st.speed, 0, 192, plcReach(*this, 420) + 1);
    return std::abs(std::lround(workPoint()[2])) >= 8473;
}

}  // namespace game
