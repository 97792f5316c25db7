// Whether a player who is not on the ball plays it now, and how: the entry
// of the ball-contact decisions (a chain of gates and cheap tries before the
// touch, running-touch and reception decisions), the reach test it asks
// first and the judgement whether the ball may be played yet.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

constexpr std::int32_t kPathFrames = static_cast<std::int32_t>(kBallPathFrames);

std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

std::int32_t pathIndex(std::int32_t n) { return n < 0 ? 0 : (n >= kPathFrames ? kPathFrames - 1 : n); }

std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

bool isSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

// Squared distance of two points, each difference truncated toward zero
// before squaring.
std::int64_t truncDistSq(float ax, float az, float bx, float bz)
{
    const auto dx = static_cast<std::int64_t>(ax - bx);
    const auto dz = static_cast<std::int64_t>(az - bz);
    return dx * dx + dz * dz;
}

// The opponent nearest to the player: the first of his list of the other
// side's players, nearest first, who is on the pitch and free (keepers
// too); when nobody qualifies, the list's first entry stays. 255 when the
// list is empty.
std::uint8_t nearestOpponent(const Player& p)
{
    const std::uint8_t other = sideOf(p) ^ 1;
    for (std::uint8_t slot : p.st.nearBySide[other]) {
        if (!isSlot(slot))
            break;
        const Player* o = plact::playerAt(slot);
        if (o != nullptr && o->st.active != 0 && o->st.action != 255)
            return slot;
    }
    const std::uint8_t first = p.st.nearBySide[other][0];
    return isSlot(first) ? first : 255;
}

}  // namespace

bool Player::isBallOutOfReach()
{
    const Ball* b = plact::ball();
    if (b == nullptr)
        return true;
    const std::int32_t f10 = pathIndex(F(10)), f18 = pathIndex(F(18));
    if (b->pathY[0] < -768.0f && b->pathY[f10] < -768.0f && b->pathY[f18] < -768.0f)
        return true;
    return st.ballDist > 896 && distSqToPointF(b->pathX[f18], b->pathZ[f18]) >= 589824.0f &&
           distSqToPointF(b->pathX[f10], b->pathZ[f10]) >= 589824.0f;
}

bool Player::mayPlayBallNow()
{
    const Ball* b = plact::ball();
    if (b == nullptr)
        return false;
    const std::uint16_t touch = b->touchKind;
    const std::int32_t speed = b->speed;
    const float K = st.kickClock;
    const auto upTo = [K](std::int32_t n) { return K <= static_cast<float>(F(n)); };
    const auto atLeast = [K](std::int32_t n) { return K >= static_cast<float>(F(n)); };
    const std::int32_t q = speed / 4096, r = speed / 3072;
    const bool ownSideLast = !isOffBall();
    const std::uint16_t d8Facing = plAngleDiff8(st.facing, st.ballAngle);

    // 1.
    if (touch == 12 || touch == 6)
        return true;
    if ((touch == 15 || touch == 11) && plAngleDiff8(b->dir, st.ballAngle) >= 112 && speed < 8192)
        return true;
    // 2.
    if ((isInMotionGroup0() || st.speed < 2048) && b->launchValue < 16384 && ownSideLast && atLeast(4))
        return true;
    // 3: a goalkeeper at a slow ball has it.
    if (speed < 4096) {
        const std::uint8_t ownKeeper = sideOf(*this) == 0 ? 1 : 12;
        const std::uint8_t otherKeeper = sideOf(*this) == 0 ? 12 : 1;
        const Player* k = plact::playerAt(ownKeeper);
        if (k != nullptr && k != this && k->st.ballDist <= 256)
            return false;
        k = plact::playerAt(otherKeeper);
        if (k != nullptr && k->st.ballDist <= 256)
            return false;
    }
    // 4.
    if (!(touch == 1 && ownSideLast) && upTo(32) && static_cast<float>(speed) > K * 192.0f + 16384.0f)
        return false;
    // 5.
    if (touch == 1 && ownSideLast) {
        if ((st.speed < 1536 || atLeast(10)) && d8Facing <= 32 && atLeast(4))
            return true;
    } else if ((touch == 4 || touch == 10) && speed > 14336 && upTo(32)) {
        return false;
    }
    // 6.
    if (ownSideLast) {
        if (touch == 1 && atLeast(16) && st.speed < 1536 && d8Facing <= 32)
            return true;
        if (upTo(q + 16))
            return false;
        if (touch == 1 || ((touch == 10 || touch == 15) && atLeast(16)))
            return true;
        if (st.speed < 4352 && d8Facing <= 32)
            return true;
        if (upTo(q + 14))
            return false;
        return K > static_cast<float>(F(16));
    }
    // 7.
    if (upTo(q + 8))
        return false;
    const Player* o = plact::playerAt(gameSideBallPlayer(sideOf(*this) ^ 1, 0));
    if (o != nullptr) {
        if (plAngleDiff8(st.ballAngle, o->st.facing) >= 64)
            return true;
        if (b->pathY[0] > -384.0f && o->st.ballDistSq <= 65536)
            return false;
    }
    if (upTo(r + 12))
        return false;
    if (st.speed < 4352 && d8Facing <= 32)
        return true;
    return K > static_cast<float>(F(q + 14));
}

std::int32_t Player::decideGoForBall()
{
    const MatchState* s = gameMatch();
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    if (s == nullptr || b == nullptr)
        return 0;

    // 1-2: the holder, and a player another machine drives.
    if (st.playerId == s->ballHolderId)
        return 0;
    if (m->network != 0 && !isSyncOwner())
        return 0;

    const std::uint8_t other = sideOf(*this) ^ 1;

    // 3: the opposing lead player stands between him and the ball.
    const std::uint8_t leadSlot = gameSideBallPlayer(other, 0);
    if (const Player* lead = isSlot(leadSlot) ? plact::playerAt(leadSlot) : nullptr) {
        const std::int64_t apart = truncDistSq(st.pos[0], st.pos[2], lead->st.pos[0], lead->st.pos[2]);
        if (plAngleDiff8(st.angleTo[leadSlot], st.ballAngle) <= 32 && static_cast<std::int64_t>(st.ballDistSq) < apart &&
            tryBlockLeadOpponent())
            return 1;
    }

    // 4: an opponent holds the ball and will stand on the ball's way.
    if (plact::controllerIsPlayer() && isOffBall()) {
        const Player* h = gameGetPlayerById(&s->ballControllerId);
        if (h != nullptr) {
            const float hx = h->st.pos[0] + 10.0f * h->st.vel[0];
            const float hz = h->st.pos[2] + 10.0f * h->st.vel[2];
            const std::int32_t i10 = pathIndex(10);
            const float px = b->pathX[i10], pz = b->pathZ[i10];
            const std::uint16_t dir = plInputDirection(this);
            const float qx = px + static_cast<float>(gameAngleX(dir, 512));
            const float qz = pz + static_cast<float>(gameAngleZ(dir, 512));
            const auto sq = [](float ax, float az, float bx, float bz) {
                return (ax - bx) * (ax - bx) + (az - bz) * (az - bz);
            };
            if (sq(qx, qz, hx, hz) <= 262144.0f || sq(px, pz, hx, hz) <= 262144.0f)
                return 0;
        }
    }

    // 5.
    if (isBallOutOfReach())
        return 0;

    // 6: the nearest opponent.
    const std::uint8_t oSlot = nearestOpponent(*this);
    Player* o = isSlot(oSlot) ? plact::playerAt(oSlot) : nullptr;
    const auto oDistSq = o != nullptr ? static_cast<std::int64_t>(st.distSqTo[oSlot]) : 0;
    const std::uint16_t oAngle = o != nullptr ? plAngleDiff8(st.angleTo[oSlot], st.ballAngle) : 128;

    // 7: a close opponent in the way of a ball that is not high at his head.
    const bool highAndNear = b->pathY[0] <= -384.0f && st.ballDist <= 288;
    if (o != nullptr && !highAndNear && oDistSq <= 65536 && oAngle <= 80)
        return 0;

    // 8: already in a kick.
    switch (getBallAction()) {
    case 4: case 5: case 6: case 8: case 9: case 10: case 42: case 65:
        return 0;
    default:
        break;
    }

    // 9: a slow ball with that opponent just beyond it.
    if (o != nullptr && oDistSq <= 102400 && o->isInActionGroupA() && oAngle <= 32) {
        if (static_cast<std::int64_t>(st.ballDistSq) >= oDistSq)
            return 0;
        if (b->speed >= 1024)
            return 0;
        return startControlTouch(st.facing);
    }

    // 10.
    const std::int32_t foot = abilities != nullptr ? (abilities[0] & 1) : 0;
    if (tryNearBallTouch(foot, st.facing) != 0)
        return 1;

    // 11-12: the opponent is nearer the ball.
    if (o != nullptr) {
        if (plact::controllerIsPlayer() && st.ballDistSq > o->st.ballDistSq)
            return 0;
        if (isOffBall() && st.ballDist > o->st.ballDist &&
            plAngleDiff8(o->st.angleTo[st.slot < kGameSlots ? st.slot : 0], o->st.facing) <= 64 &&
            plAngleDiff8(st.facing, o->st.facing) <= 48)
            return 0;
    }

    // 13.
    if (!mayPlayBallNow())
        return 0;

    // 14: the touch decision, except while a set piece is being set up.
    const std::uint8_t kind = s->restartKind;
    const bool setPieceSetUp = (kind == 1 || kind == 3 || kind == 6) && m->restartPending != 0;
    if (!setPieceSetUp && b->touchKind != 12 && decideBallTouch(st.ballAngle, st.ballAngle, 0) != 0)
        return 1;

    // 15: somebody else has the ball at his feet.
    if (plact::controllerIsPlayer() && s->ballControllerId != st.playerId) {
        const Player* c = gameGetPlayerById(&s->ballControllerId);
        if (c != nullptr && c->st.ballDist < 576)
            return 0;
    }

    // 16: the running first touch.
    const bool steering = plact::stick() != 0 && plAngleDiff8(plInputDirection(this), st.moveDir) <= 64;
    const bool running = st.speed > 4352 && plAngleDiff8(st.moveDir, st.facing) <= 32;
    if ((steering || running) && tryRunningTouch() != 0)
        return 1;

    // 17.
    return decideBallReceive(st.ballAngle);
}

}  // namespace game
