// The two judgements of a player going after the ball: is he already close
// to where the ball will be, and should he keep after it at all against the
// opposing chaser.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

float* workPoint()
{
    static float none[3] = {};
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : none;
}

std::int64_t roundedDistSqTo(const Player& p, std::uint32_t slot)
{
    return slot >= 1 && slot <= 22 ? std::llround(p.st.distSqTo[slot]) : 0;
}

bool keeperHoldsBall()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->status.byte(MatchStatus::kKeeperHolds) != 0;
}

// The cursor manager's switch lock of the player's side and line-up place:
// set while a cursor has just taken or left him.
bool cursorLockSet(const Player& p)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr || p.st.slot < 1 || p.st.slot > 22)
        return false;
    return m->cursors->lockTimer[sideOf(p)][(p.st.slot - 1) % 11] != 0;
}

// The per-side flag the restart decision sets (the side that defends it).
bool restartFlagSet(const Player& p)
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->restart.sideFlags[sideOf(p)] != 0;
}

}  // namespace

bool Player::isCloseToBall()
{
    const MatchState* s = gameMatch();
    const Ball* b = plcBall();
    if (s == nullptr || b == nullptr || isFreeToSupport() != 0)
        return false;
    const std::int32_t k10 = pathIdx(plcT(10));
    const std::int32_t toPoint = distSqToPoint(b->pathX[k10], b->pathZ[k10]);
    const Player* f1 = plcPlayerAt(gameSideBallPlayer(sideOf(*this), 0));
    // The tests against the first ball player keep a team-mate from crowding
    // him; the first ball player himself is not measured against himself.
    const Player* mate = f1 != this ? f1 : nullptr;
    if (!gameIsPlayerId(&s->ballControllerId)) {
        if (st.kickClock <= static_cast<float>(plcT(16)))
            return false;
        if (mate != nullptr && mate->st.ballDist <= 512)
            return false;
        if (mate != nullptr && roundedDistSqTo(*this, mate->st.slot) <= 262144)
            return false;
        return toPoint < 65536;
    }
    if (!plcIsPossessor(*this) && !isOffBall())
        return false;
    const Player* h = gameGetPlayerById(&s->ballControllerId);
    if (!keeperHoldsBall() && mate != nullptr && st.ballDistSq < mate->st.ballDistSq &&
        (h == nullptr || st.ballDistSq < h->st.ballDistSq))
        return true;
    return toPoint < 147456;
}

bool Player::shouldKeepChasing(std::uint16_t a)
{
    const MatchState* s = gameMatch();
    Ball* b = plcBall();
    if (s == nullptr || b == nullptr)
        return false;
    float* wp = workPoint();
    const float wx = wp[0], wz = wp[2];
    const std::int32_t T = b->targetFrame;
    const std::uint16_t dI = plInputDirection(this);
    const bool padDir = plcStickWord() != 0;
    const float K = st.kickClock;

    // 1. The stick turned away from the run and from his own goal.
    if ((st.stickInput & 0x10000u) != 0 && plcD8(dI, a) >= 48 && plcD8(dI, st.ownGoalAngle) >= 48)
        return true;

    // 2. Somebody holds the ball.
    if (gameIsPlayerId(&s->ballControllerId)) {
        const Player* h = gameGetPlayerById(&s->ballControllerId);
        if (h == this)
            return true;
        if (h == nullptr)
            return false;
        if (plcD8(h->st.ballAngle, st.facing) <= 48 && plcD8(st.ballAngle, st.facing) <= 48 &&
            st.ballDistSq < h->st.ballDistSq)
            return true;
        if (!isOffBall())
            return false;
        const std::int32_t r = datmanScaleAbove(ability(8), 50);
        if (K <= static_cast<float>(plcT(16 - r / 20)))
            return false;
        if (plMotionId(h->anime) == 531 && st.ballDist > h->st.ballDist &&
            plcD8(st.angleTo[h->st.slot], st.ballAngle) <= 48)
            return false;
        if (st.ballDist <= 224)
            return true;
        return st.ballDist <= h->st.ballDist + 64;
    }

    // 3. A loose ball.
    if (plcD8(st.moveDir, a) >= 80 && st.speed > 4352 && padDir && plcD8(dI, st.moveDir) <= 48)
        return false;
    if (b->state == 4)
        return false;
    if (K <= static_cast<float>(plcT(2)))
        return false;
    if (K <= static_cast<float>(plcT(8)) && !cursorLockSet(*this))
        return false;
    const bool chasing = updateBallChase();
    wp = workPoint();
    wp[0] = wx;
    wp[2] = wz;
    if (!chasing)
        return false;
    if (st.controlKind != 0)
        return true;

    std::int32_t J = 26930;
    Player* o = plcPlayerAt(gameSideBallPlayer(sideOf(*this) ^ 1, 0));
    if (o != nullptr) {
        if (o->st.ballDist > st.ballDist && plcD8(st.ballAngle, o->st.ballAngle) <= 16)
            return true;
        if (!o->getBallTarget(this)) {
            o->findInterceptFrame(o->st.speed, 0, 64, -256);
            if (o->st.action == 7)
                o->storeBallTarget();
        }
        J = b->targetFrame;
        wp = workPoint();
        wp[0] = wx;
        wp[2] = wz;
    }
    if (padDir && plcD8(a, dI) <= 24 && distSqToPoint(wx, wz) <= 1048576 && T < J)
        return true;
    const std::int32_t x = restartFlagSet(*this) ? 0 : plcT(6);
    if (K >= static_cast<float>(plcT(64))) {
        if (J > 1024 && T < J + 32)
            return true;
        if (st.ownGoalDistSq <= 21233664)
            return T <= J + plcT(4);
        return T <= J + plcT(6) + x;
    }
    if (plcD8(b->dir, st.ballAngle) >= 64 && T > J)
        return false;
    return T <= J + plcT(16);
}

}  // namespace game
