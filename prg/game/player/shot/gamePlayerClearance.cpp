// The long clearance (actions 10 and 65): wait for the moment, choose the
// direction away from pressure, pick how the foot meets the ball and boot
// it long and high at the key frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerClearanceFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

using namespace plshot;
using namespace plclear;

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
bool inSet(std::int32_t m, std::initializer_list<std::int32_t> set)
{
    return std::find(set.begin(), set.end(), m) != set.end();
}

inline std::int32_t absTurn(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }

constexpr float kPost = 939.0f;

Player* leadOf(std::uint8_t side)
{
    Manager* m = Manager::current();
    return (m != nullptr && m->cursors != nullptr) ? plcPlayerAt(m->cursors->ballPlayerPair(side)[0]) : nullptr;
}

Player* opponentLead(const Player& p) { return leadOf(static_cast<std::uint8_t>(plcSideIndex(p) ^ 1)); }

// Nobody has the ball at his feet.
bool noHolder()
{
    const MatchState* s = gameMatch();
    return s == nullptr || !gameIsPlayerId(&s->ballHolderId);
}

float sideOf(float z) { return z >= 0.0f ? 1.0f : -1.0f; }

std::uint16_t angleTo(const Player& p, float x, float z) { return plAngleBetween(p.st.pos[0], p.st.pos[2], x, z); }

// The first player of the side in the lane from (x, z) along d, 255 none.
std::uint8_t playerInLane(std::uint8_t side, float x, float z, std::uint16_t d, std::int32_t w, std::int32_t L)
{
    return gameAiFindInLane(side, x, z, d, w, L);
}

// The code written directly: the step count cleared on a change.
void enter(Player& p, std::uint8_t code, std::uint16_t sub) { setActionDirect(p, code, sub); }

std::uint8_t clearanceCode(Player& p) { return p.getBallAction() == 65 ? 65 : 10; }

std::int32_t squaredTo(const Player& a, float x, float z)
{
    const std::int64_t dx = plcTrunc(a.st.pos[0] - x), dz = plcTrunc(a.st.pos[2] - z);
    const std::int64_t q = dx * dx + dz * dz;
    return q > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(q);
}

// A timed kick motion m from start frame n toward dir: the contact motion
// test must accept it (the run speed capped at the top speed); then the
// contact run is applied and the motion starts timed to the ball, blended
// over its n frames at the frame factor (at least one).
bool startTimedKick(Player& p, std::int32_t m, std::int32_t n, std::int32_t foot, std::uint16_t dir, std::int32_t cap)
{
    if (m <= 0 || p.anime == nullptr)
        return false;
    const float f = p.motionSpeedFactor();
    const std::int32_t nf = plMotionFrameCount(plMotionKeyFrameOf(m) - n, f);
    if (p.situationEvalA(u16(m), foot, n, nf, dir, cap, f, 0) == 0)
        return false;
    p.applyContactRun();
    const float blend = std::max(1.0f, static_cast<float>(n) * gameFrameFactor());
    startKickMotion(p, m, n, foot, nf, dir, blend);
    p.st.workWordA = dir;
    return true;
}

bool startTimedKick(Player& p, std::int32_t m, std::int32_t n, std::int32_t foot, std::uint16_t dir)
{
    return startTimedKick(p, m, n, foot, dir, p.st.topSpeed);
}

}  // namespace

}  // namespace game

namespace plclear {

using namespace game;

// The timed clearance of a keeper or of a kicker with a team-mate in his
// lane, below a turn of 0x2C00 between the ball's line (theta) and the
// clearance d. The foot on the ball's side of the kick is `approach`; the
// kicking foot `foot`. The inside kick 207 takes a ball met across (theta
// above 0x1200) on the foot it comes to; when that is the weak foot and the
// turn is small he turns onto the strong foot with 213 (a turn of at most
// 0x1B00). The straight kick 206 wants the strong foot on the ball's side,
// else 213 turns onto it (at most 0xC00). When the ball cannot be met so,
// the short kicks 225 (after 207) or 228 (after 206), then 227, try at a
// jogging pace. 1: started; 0: nothing, and nothing else is tried (the
// ball is above his reach); 2: nothing, the other kicks may try.
std::int32_t startKeeperTimedClearance(game::Player& p, std::int32_t theta, std::int32_t approach, std::int32_t foot,
                                       std::uint16_t d, float ballY)
{
    const std::int32_t strong = plcStrongFoot(p);
    const float f = p.motionSpeedFactor();
    std::int32_t m = 206, kf = foot, fallback = 228;
    std::uint16_t kd = d;
    if (theta > 0x1200 && approach == foot) {
        m = 207;
        fallback = 225;
        if (foot != strong && theta < 0x1800) {
            m = 213;
            kf = strong;
            kd = plTurnToward(d, p.st.facing, 0x1B00);
        }
    } else if (foot != strong || foot != approach) {
        m = 213;
        kf = strong;
        kd = plTurnToward(d, p.st.facing, 0xC00);
    }
    if (p.isRunningKick(m, 0, kd, kf, f) != 0) {
        if (startTimedKick(p, m, 0, kf, kd))
            return 1;
    } else {
        const std::int32_t cap = (448 - static_cast<std::int32_t>(p.st.speedPenalty)) * 12;
        for (const std::int32_t q : {fallback, 227})
            if (startTimedKick(p, q, 0, kf, kd, cap))
                return 1;
    }
    // A refused ball above his reach is left; one he can reach may still be
    // played by the other kicks.
    return ballY < static_cast<float>(plcReach(p, 420)) ? 0 : 2;
}

}  // namespace plclear

namespace game {

// ------------------------------------------------------------ lanes

std::uint16_t Player::aimPastDefender(std::uint16_t d)
{
    const std::int32_t m = motionId(*this);
    Player* L = opponentLead(*this);
    std::int32_t turnSide;  // +1 anticlockwise
    if (m == 879 || m == 883) {
        turnSide = atOrLeftOf(d, st.facing) ? 1 : -1;
    } else if (d8(st.ballAngle, 0x4000) <= 32 || d8(st.ballAngle, 0xC000) <= 32) {
        turnSide = atOrLeftOf(st.ballAngle, st.facing) ? 1 : -1;
    } else if (L != nullptr && d8(d, st.facing) <= 32) {
        turnSide = atOrLeftOf(d, st.angleTo[L->st.slot]) ? 1 : -1;
    } else {
        turnSide = atOrLeftOf(d, st.facing) ? 1 : -1;
    }
    const plBallPathPoint b = plBallPathAt(frames(8));
    const auto own = plcSideIndex(*this);
    for (int i = 0; i < 16; ++i) {
        if (playerInLane(own, b.x, b.z, d, 12, 0x240000) == 255 &&
            playerInLane(static_cast<std::uint8_t>(own ^ 1), b.x, b.z, d, 12, 0x240000) == 255)
            break;
        d = u16(d + turnSide * 768);
    }
    if (L != nullptr && distToOpponentLead() < 0x40000) {
        const std::uint16_t toL = st.angleTo[L->st.slot];
        if (d8(toL, st.facing) >= 80 && d8(d, toL) <= 48 && d8(d, st.facing) >= 48)
            d = plTurnToward(st.facing, d, 0x3000);
    }
    return d;
}

bool Player::defenderInLane()
{
    Player* L = opponentLead(*this);
    if (L == nullptr || d8(st.baseFacing, st.ballAngle) > 32)
        return false;
    const std::uint16_t toL = st.angleTo[L->st.slot];
    if (d8(toL, st.baseFacing) > 32 || d8(toL, st.ballAngle) > 32)
        return false;
    const plBallPathPoint b = plBallPathAt(12);
    const float x = L->st.pos[0] + 12.0f * L->st.vel[0], z = L->st.pos[2] + 12.0f * L->st.vel[2];
    const std::int64_t dx = plcTrunc(x - b.x), dz = plcTrunc(z - b.z);
    return dx * dx + dz * dz <= 0x90000;
}

// ------------------------------------------------------------ direction

std::uint16_t Player::chooseClearanceDir()
{
    const Ball* ball = plMatchBall();
    const std::int32_t n = frames(16);
    const float dir = static_cast<float>(st.attackDir);
    const float zSide = sideOf(st.pos[2]);
    const plBallPathPoint bn = plBallPathAt(n);
    const bool keeper = st.role == 0;
    const bool facesAway88 = d8(st.facing, st.baseFacing) >= 88;

    // 1. Class: +1 out over the touch line, -1 wide to the own touch line.
    std::int32_t c = 0;
    if ((keeper && std::fabs(st.pos[2]) > 4136.0f) ||
        (std::fabs(bn.z) >= 1152.0f && ball != nullptr && dir * ball->pos[0] <= -8240.0f && facesAway88))
        c = 1;
    else if (defenderInLane())
        c = -1;

    std::uint16_t t;
    const plBallPathPoint b8 = plBallPathAt(frames(8));
    if (noHolder() && d8(angleTo(*this, b8.x, b8.z), st.baseFacing) >= 88) {
        // 2. The ball is behind him.
        if (st.ownGoalDistSq > 0x1000000)
            t = st.baseFacing;
        else if (std::fabs(st.pos[2]) < kPost)
            t = plTurnToward(st.facing, st.baseFacing, 0x2000);
        else
            t = angleTo(*this, 0.8f * st.pos[0], zSide * 9241.0f);
        if (ball != nullptr && d8(ball->dir, st.ballAngle) >= 32 && st.speed >= 4352) {
            const float gx = -13465.0f * dir;
            const std::uint16_t toGoal = angleTo(*this, gx, 0.0f);
            const std::uint16_t toPostA = angleTo(*this, gx, kPost), toPostB = angleTo(*this, gx, -kPost);
            // Outside the mouth: not between the two posts as he sees them,
            // with 8/256 turn to spare. Judged by one post alone, a player
            // off the middle would take a run at the goal for one away
            // from it.
            const auto off = [&](std::uint16_t a) { return static_cast<std::int16_t>(u16(a - toGoal)); };
            const std::int32_t lo = std::min(off(toPostA), off(toPostB)) - 8 * 256;
            const std::int32_t hi = std::max(off(toPostA), off(toPostB)) + 8 * 256;
            if (off(st.moveDir) < lo || off(st.moveDir) > hi)
                return st.moveDir;
            const float z = static_cast<float>(1963 + rnd(2048));
            return d8(st.moveDir, toPostB) < d8(st.moveDir, toPostA) ? angleTo(*this, gx, -z) : angleTo(*this, gx, z);
        }
        c = 0;
    } else {
        // 3. Ahead or held.
        const std::int32_t az = std::abs(plcTrunc(st.pos[2]));
        if (az <= 7168 && (rnd(3) == 0 || az >= 6184))
            t = st.baseFacing;
        else
            t = plTurnToward(st.goalAngle, st.baseFacing, u16(rnd(absTurn(st.goalAngle, st.baseFacing))));
        if (keeperBlocksPath(this) != 0 && d8(st.facing, st.baseFacing) <= 80)
            t = plTurnToward(t, st.facing, u16(std::min(absTurn(t, st.facing) / 2, 0x2800)));
        // 4.
        if (d8(aimPastDefender(t), st.baseFacing) >= 80)
            c = -1;
    }

    // 5. The classes.
    if (c == -1) {
        const float zt = zSide * static_cast<float>(8217 - rnd(1024));
        const bool onLine = std::fabs(st.pos[0] + 13465.0f * dir) <= 256.0f;
        const float xt = (d8(st.facing, st.baseFacing) <= 64 && onLine)
                             ? 0.9f * st.pos[0]
                             : st.pos[0] + dir * static_cast<float>(1024 + rnd(2048));
        const std::uint16_t to = angleTo(*this, xt, zt);
        if (keeper) {
            t = plTurnToward(to, t, 0x3800);
            if (rnd(2) == 0 && gameAiFindNearestTwoInCone(static_cast<std::uint8_t>(plcSideIndex(*this) ^ 1), b8.x,
                                                          b8.z, st.ballAngle, 8, 0x1000000) == 255)
                laneFlag(*this) = 1;
        } else {
            t = plTurnToward(to, t, u16(std::max(0x4800 - st.speed * 3 / 2, 0)));
        }
    } else if (c == 1) {
        if (facesAway88)
            t = angleTo(*this, st.pos[0] - sideOf(st.pos[0]) * static_cast<float>((6 + rnd(4)) * 256), zSide * 8729.0f);
        else  // a keeper wide of his area: a point well up his own touch line
            t = angleTo(*this, st.pos[0] + dir * 4096.0f, zSide * static_cast<float>(8217 - rnd(1024)));
    }
    if (c != 0 && d8(t, st.facing) > 80)
        t = st.baseFacing;

    // 6. Running with the ball.
    if (ball != nullptr && st.speed > 4352 && ball->speed > 0x2000 && d8(ball->dir, t) <= 32 && d8(t, st.facing) >= 32)
        t = st.facing;

    // 7. Hoofed out behind the own goal.
    bool hoof = false;
    if (runSpeed(*this) >= 0x1700 && noHolder() && st.kickClock <= static_cast<float>(gameScaleFrames(48)) &&
        dir * st.pos[0] < -11417.0f && distToOpponentLead() < 0x40000 && std::fabs(bn.z) > 963.0f &&
        d8(st.facing, st.baseFacing) >= 104) {
        t = angleTo(*this, -15513.0f * dir, std::clamp(st.pos[2], -1536.0f, 1536.0f));
        laneFlag(*this) = 1;
        hoof = true;
    }
    // 8. The middle strip.
    if (!hoof && c == 0 && std::fabs(st.pos[2]) <= 1536.0f) {
        if (d8(st.facing, st.baseFacing) >= 112)
            t = angleTo(*this, 13465.0f * dir, zSide * 5160.0f);
        else
            t = angleTo(*this, 13465.0f * dir, static_cast<float>(gameRandomSigned(6184)));
    }
    // 9. Past the defenders, then the lane correction.
    std::uint16_t t3 = aimPastDefender(t);
    if ((st.action == 10 || st.action == 65) && runSpeed(*this) <= 2048 && std::fabs(st.pos[2]) > 5160.0f &&
        t == st.baseFacing)
        t3 = plTurnToward(t3, t, 0x400);
    const std::uint16_t adj = adjustKickDir(t3);
    t3 = plTurnToward(adj, t, u16(0x1000 + rnd(0x1000)));
    // 10. Never across the own penalty spot.
    if (std::fabs(st.pos[2]) > 2344.0f && d8(t3, angleTo(*this, -10649.0f * dir, 0.0f)) <= 32)
        t3 = angleTo(*this, 0.0f, zSide * 9753.0f);
    return t3;
}

// ------------------------------------------------------------ starters

std::int32_t Player::tryCloseClearance()
{
    if (st.ownGoalDistSq > 0x1000000 || anime == nullptr)
        return 0;
    const std::int32_t foot = plcStrongFoot(*this);
    if (startContestedTouch(foot, st.goalAngle, st.moveDir, st.speed, 0, 13465) != 0) {
        const std::int32_t m = motionId(*this);
        clearDir(*this) = (m == 713 || m == 923 || m == 924) ? plTurnToward(st.workWordA, st.facing, 6144) : st.facing;
        enter(*this, 10, 6);
        return 1;
    }
    if (startHeader(static_cast<float>(foot), st.goalAngle, st.facing, 0) != 0) {
        clearDir(*this) = st.facing;
        enter(*this, 10, 7);
        return 1;
    }
    return 0;
}

std::int32_t Player::startClearance()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return 0;
    // 1.
    const std::uint8_t code = clearanceCode(*this);
    const float dir = static_cast<float>(st.attackDir);
    // 2. Never out beside the own goal; never for a slot this machine does not own.
    const plBallPathPoint b16 = plBallPathAt(frames(16));
    if (std::fabs(b16.z) > kPost && std::fabs(b16.x) > 13497.0f)
        return 0;
    if (!isSyncOwner())
        return 0;
    // 3.
    if (tryReachBall() != 0)
        return 1;
    // 4.
    std::uint16_t d = chooseClearanceDir();
    const std::int32_t n = frames(16);
    const plBallPathPoint bn = plBallPathAt(n);
    const std::int32_t v11 = ability(11);
    const std::int32_t rating11 = v11 > 40 ? (v11 - 40) * 100 / 60 : 0;
    if (turnBlocked(1024, st.facing, bn.x, bn.z) || runSpeed(*this) >= st.topSpeed + 10 * rating11 - 1022)
        d = plTurnToward(d, st.facing, u16(0x4800 + rnd(0x1200)));
    clearDir(*this) = d;
    startFacing(*this) = st.facing;
    // 5.
    const std::uint16_t a = trajectoryFrameSearch(d, n);
    const std::int32_t theta = absTurn(a, d);
    const bool mirrorSide = u16(a - d) <= 0x8000;
    if (theta >= 0x5000 && st.ownGoalDistSq <= 0x1000000) {
        const plBallPathPoint b8 = plBallPathAt(frames(8));
        if (playerInLane(plcSideIndex(*this), b8.x, b8.z, d, 24, 0x64000) != 255)
            laneFlag(*this) = 1;
    }
    const std::int32_t foot = plcStrongFoot(*this);
    const auto started = [&](std::uint16_t sub) {
        enter(*this, code, sub);
        return 1;
    };
    // 6.
    if (startContestedTouch(foot, d, st.moveDir, st.speed, 0, 13465) != 0) {
        const std::int32_t m = motionId(*this);
        if (m == 399 || m == 515 || m == 713 || m == 923 || m == 924)
            clearDir(*this) = plTurnToward(d, st.workWordA, 0x1800);
        return started(6);
    }
    // 7.
    if (!(theta > 0x6000 && dir * b16.x > 13465.0f) && startHeader(static_cast<float>(foot), d, st.facing, 0) != 0)
        return started(7);
    // 8. The opposing ball player about to get there first.
    if (Player* L = opponentLead(*this)) {
        if (L->isInActionGroupA() && d8(L->st.facing, L->st.angleTo[st.slot]) <= 32 &&
            L->st.ballDist + 64 < st.ballDist)
            return 0;
    }
    // 9.
    if (!plcIsHolder(*this) || distToOpponentLead() < 0x40000) {
        if (tryOneTouchPlay(13465 * 13465) != 0) {
            postSyncEvent(2);
            return 1;
        }
    }
    // 10. The clearance header.
    if (dir * st.pos[0] < -7728.0f && std::fabs(st.pos[2]) < 5160.0f &&
        (distToOpponentLead() < 0x100000 || !noHolder() || d8(ball->dir, u16(st.ballAngle + 0x8000)) <= 80) &&
        canStartClearanceHeader()) {
        setAction(33, 0);
        return 1;
    }
    // 11.
    const MatchState* ms = gameMatch();
    if (ms != nullptr && gameIsPlayerId(&ms->ballControllerId)) {
        Player* o = plcPlayerAt(plcHolderSlot());
        if (o != nullptr && plcSideIndex(*o) != plcSideIndex(*this) &&
            squaredTo(*o, b16.x, b16.z) < squaredTo(*this, b16.x, b16.z))
            return 0;
    }
    // 12. By the turn between the ball's line and the clearance. A turn
    // too large for its technique tries the smaller ones after it: the
    // largest turn settles for a direction nearer the facing, and the
    // turning side kick gives up only with the ball at his feet or
    // running along his facing.
    if (theta >= 0x7000) {
        if (startLargeTurnKick(d, st.facing, foot, st.speed) != 0)
            return started(5);
        d = plTurnToward(d, st.facing, 0x5000);
        clearDir(*this) = d;
    }
    if (theta >= 0x4800) {
        if (startTurnSideKick(d, st.facing, foot, st.speed, 13465 * 13465, 0) != 0)
            return started(4);
        if (plcIsHolder(*this) || d8(ball->dir, st.facing) <= 16)
            return 0;
    }
    if (theta >= 0x2C00) {
        const std::int32_t m = pickKickMotion(mirrorSide ? 1 : 0, this, st.facing, d, 0x6400000);
        const std::uint16_t kd = plShared().motionChoiceDir;
        for (std::int32_t n : {4, 2, 0, 12}) {
            if (n == 12 && m != 10 && m != 12)
                break;
            if (startTimedKick(*this, m, n, mirrorSide ? 1 : 0, kd)) {
                power(*this) = 232 + rnd(9);
                return started(3);
            }
        }
        return 0;
    }
    // Below that the kick goes with the foot on the ball's side, the strong
    // foot only for a ball met nearly straight.
    const std::int32_t kickFoot = theta <= 0x800 ? foot : (mirrorSide ? 1 : 0);
    if (laneFlag(*this) == 1) {
        const std::int32_t r = plclear::startKeeperTimedClearance(*this, theta, mirrorSide ? 1 : 0, kickFoot, d, bn.y);
        if (r == 1)
            return started(18);
        if (r == 0)
            return 0;
    }
    const std::int32_t g = startStraightKick(d, st.facing, kickFoot, st.speed);
    if (g == 1)
        return started(17);
    if (g == 255)
        return 0;
    if (startFootKick(d, st.facing, kickFoot, st.speed, 0x100000) == 1)
        return started(17);
    const std::int32_t m = pickKickMotionAt(st.facing, 16, d, kickFoot);
    if (m > 0 && startTimedKick(*this, m, 16, kickFoot, d))
        return started(2);
    return 0;
}

// ------------------------------------------------------------ the kick

void Player::kickClearance()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr)
        return;
    const std::int32_t v14 = ability(14);
    const std::int32_t rating14 = v14 > 40 ? (v14 - 40) * 100 / 60 : 0;
    const std::uint16_t cd = clearDir(*this);
    const std::int32_t m = motionId(*this);
    const bool weak = !strongFoot(*this);
    const bool keeperInPath = keeperBlocksPath(this) != 0;
    Player* L = opponentLead(*this);
    const std::int32_t dL = distToOpponentLead();
    const MatchState* ms0 = gameMatch();

    // 1.
    std::uint16_t D = plTurnToward(aimPastDefender(cd), cd, 0x1000);
    // 2. The error.
    const std::int32_t mm = 2987 - 25 * rating14;
    std::int32_t e = mm > 0 ? rnd(mm) : mm < 0 ? -rnd(-mm) : 0;
    if (weak)
        e = classPercent(2048) + e - 2048;
    if (keeperInPath)
        e += 2048;
    const std::int32_t eAbs = std::max(e, 0);
    if (st.speed > 6400 && rnd(4) != 0 && d8(st.moveDir, D) >= 32) {
        D = plTurnToward(st.moveDir, D, u16(rnd(eAbs)));
    } else {
        // One draw a statement: the order of the draws must not be left to
        // the compiler, or two builds would play two different matches.
        const std::int32_t sign = rnd(2) == 0 ? 1 : -1;
        D = u16(D + sign * rnd(eAbs));
    }
    // 3.
    if (dL >= 0x19000)
        D = adjustKickDir(D);
    // 4.
    const std::int32_t S = rnd(3584) + st.reachSpeed * 9 / 10;
    const std::int32_t Lb = 61 + rnd(12);
    // 5. Quality.
    std::int32_t t = 256 - d8(D, startFacing(*this)) / 4;
    if (weak)
        t += 8 - classPercent(8);
    if (runSpeed(*this) < 4352)
        t -= 8 + d8(st.moveDir, D) / 16;
    else
        t -= d8(st.moveDir, D) / 8;
    if (noHolder() && std::fabs(ball->vspeed) > 4512.0f)
        t = t * 208 / 256;
    // 6.
    const float fromLine = std::fabs(st.pos[0] + 13465.0f * static_cast<float>(st.attackDir));
    std::int32_t speed = S * t / 256 - static_cast<std::int32_t>(fromLine * static_cast<float>(5120 + rnd(1024)) / 26930.0f);
    const std::int32_t r = rnd(24);
    std::int32_t lift = t * Lb / 256 + r;
    speed -= r * (188 + gameRandomSigned(64));
    // 7.
    D = situationEvalJ(D);
    ball->curlLeft = static_cast<std::uint8_t>((motionKickFlags(anime) & 1) != 0 ? mirror(*this)
                                                                                  : (u16(D - st.facing) <= 0x8000 ? 1 : 0));
    // The two draws are taken in order: within one expression the compiler
    // may make them either way round, and builds then play different matches.
    const std::int32_t curlCut = rnd(d8(D, st.facing) / 4 + 64);
    ball->curl = u16((192 - curlCut) * 10 / (15 + rnd(6)));
    ball->pos[1] = ball->pathY[0];
    // 8. By kick motion.
    const float reachH = static_cast<float>(plcReach(*this, 1));
    bool raiseStart = false;
    if (m == 12 || m == 236) {
        if (!(dL >= 0x14400 && runSpeed(*this) <= 6400 - 12 * st.speedPenalty)) {
            D = plTurnToward(D, st.facing, u16(0x2800 + rnd(0x1000)));
            speed = speed * (m == 12 ? 92 : 90) / 100;
        }
    } else if (m == 232 || m == 818) {
        const std::int32_t base = m == 232 ? 80 : 96;
        if (lift < base) {
            speed += (lift - base) * 1316 / 10;
            lift = base + rnd(8);
        }
        speed = std::min(speed, m == 232 ? 10240 : 7680);
        raiseStart = true;
    } else if (inSet(m, {305, 360, 442, 443, 445, 516, 517, 833, 834, 835, 836, 837, 838})) {
        speed = computeKickSpeed(std::min(speed, 20480), lift, 6144, 6144);
    } else if (inSet(m, {399, 515, 926, 928})) {
        speed = rnd(6144) + st.speed * 12 / 10 + 0x2400;
        const std::int32_t h = plcTrunc(reachH - ball->pathY[0]);
        lift = h / 2 + rnd(16) + 20;
        if (h > 0)
            speed += h * -188 / 2;
        if (keeperInPath)
            speed = speed * 9 / 10;
    } else if (m == 713 || m == 923) {
        speed = rnd(6144) + st.speed * 12 / 10 + 0x2800;
        lift = 20 + rnd(16);
        if (keeperInPath)
            speed = speed * 9 / 10;
    } else if (m == 449 || m == 924 || m == 925) {
        speed = rnd(6144) + st.speed * 11 / 10 + 0x2800;
        lift = 18 + rnd(13);
        if (keeperInPath)
            speed = speed * 9 / 10;
    } else if (m == 734 || m == 735) {
        speed = speed * 92 / 100;
    } else {
        speed = speed * (384 - d8(st.facing, D)) / 384;
    }
    if (raiseStart) {
        laneFlag(*this) = 0;
        if (ball->pos[1] > reachH)
            ball->pos[1] = reachH;
    }
    // 9. A loose ball adds its own pace.
    if (noHolder() && d8(D, st.facing) <= 32 && (d8(ball->dir, st.moveDir) >= 80 || ball->speed < 4096))
        speed += std::min(ball->speed / 8, 1536);
    // 10. The slice: under pressure, the lead off to one side of the facing.
    bool sliced = false;
    if (r100() < 99 - rating14 && r100() < 5 && ball->pos[1] < -56.0f && L != nullptr && dL < 0x40000 &&
        d8(st.angleTo[L->st.slot], st.facing) >= 56)
        sliced = true;
    // 11.
    if (laneFlag(*this) != 0) {
        speed = speed * 110 / 100;
        lift = lift * (2 + rnd(3)) / 10;
    }
    // 12. A kick planned to a contact point with a run: the ball goes off
    // near the line from that point to the ball, and a little softer.
    if (plContactRunSpeed > 1024 && ms0 != nullptr) {
        const float* cp = ms0->gameMotionContactPoint;
        const std::uint16_t g = plAngleBetween(cp[0], cp[2], ball->pos[0], ball->pos[2]);
        D = plTurnToward(g, D, 0x4000);
        D = plTurnToward(st.facing, D, 0x3000);
        const std::int32_t q = 192 + rnd(32);
        speed = speed * q / 256;
        lift = lift * q / 288;
    }
    // 13. Spin, and the slice or the power factor.
    std::int32_t spin = -3584 - rnd(1024);
    if (sliced) {
        spin = -3584 - speed / 8 - rnd(1024);
        speed = speed * 7 / 10;
        lift = lift * 7 / 8;
        const float bx = ball->pos[0] - st.pos[0], bz = ball->pos[2] - st.pos[2];
        ball->curlLeft = static_cast<std::uint8_t>(u16(plAngleBetween(0.0f, 0.0f, bx, bz) - st.facing) <= 0x8000 ? 1 : 0);
        const std::int32_t curlCut = rnd(d8(D, st.facing) / 4 + 64);  // drawn first, as above
        std::int32_t curl = (192 - curlCut) * 10 / (15 + rnd(6));
        if (curl > 128)
            curl = 0;
        else if (curl < 32)
            curl = 32;
        ball->curl = u16(curl);
        if (curl != 0)
            D = u16(D + ((32 - curl) * 304 / 96 + 304) * 32);
    } else {
        const std::int32_t pf = std::clamp(power(*this), 192, 256);
        speed = speed * pf / 256;
        lift = lift * pf / 256;
    }
    ball->spin = spin;
    // 14. The launch.
    const std::int32_t cap = m == 734 ? 0x4400 : m == 735 ? 0x5000 : 0xA000;
    speed = std::clamp(speed, 0x2800, cap);
    ball->launch(this, D, speed, static_cast<float>(lift), false);
    plAiSetShotDecision(this, 2);
    setBallTouchTiming(this);
    ball->state = 4;
    ball->kickMark = 1;
    ball->retouchDelay = static_cast<std::uint8_t>(frames(2));
    ball->setLastToucher(2);
    plAiReleaseMarkers(st.targetSlot);
    gameTeamWorkSet(static_cast<float>(-frames(rnd(8))));
    if (plcLowTouchCount() < 2)
        gameTeamWorkAdd(static_cast<float>(-frames(4 - rnd(4))));
    st.contactState = 3;
    if (lift > 56)
        ball->notifyCamera();
    ball->findPathFrame(-640, 2);
    const MatchState* ms = gameMatch();
    if (ms != nullptr) {
        Manager* mgr = Manager::current();
        const float* bp = mgr != nullptr ? mgr->actors.ballResultPoint : ball->pos;
        const bool useBallPoint = lift > 48 || ms->ballLandingPoint[0] == 32767;
        setPieceHelperA(1, 1, useBallPoint ? bp[0] : static_cast<float>(ms->ballLandingPoint[0]),
                        useBallPoint ? bp[2] : static_cast<float>(ms->ballLandingPoint[1]));
        if (mgr != nullptr && mgr->referees != nullptr)
            mgr->referees->judge();
    }
    postBallSyncEvent(1);
}

// ------------------------------------------------------------ the handler

void Player::actKick10() { runClearance(); }

void Player::runClearance()
{
    Ball* ball = plMatchBall();
    MatchState* ms = gameMatch();
    if (ball == nullptr || ms == nullptr || anime == nullptr)
        return;
    addStamina(-400);
    setHeadLook(1);
    setEyeLook(1);
    const std::int32_t k = plMotionKey(anime);
    const bool holderMe = plcIsHolder(*this);
    const bool holderSlotMe = plcHolderSlot() == st.slot;

    // Preparation (0 -> 16 -> 19 -> 1 in one frame).
    if (st.subState == 0) {
        feintKind(*this) = 0;
        st.subState = 16;
    }
    if (st.subState == 16) {
        clearBallTarget();
        st.kickPower = 0;
        st.subState = 19;
    }
    if (st.subState == 19) {
        tally(*this) = 0;
        runSpeed(*this) = std::min(st.speed, st.topSpeed);
        power(*this) = 256;
        laneFlag(*this) = 0;
        st.subState = 1;
    }

    const std::int32_t f = plMotionFrame(anime);
    // Before the key frame: a ball another has taken turns the kicker into a receiver.
    const auto giveUp = [&](bool byHolderId) {
        if (f >= k)
            return false;
        const bool lost = byHolderId ? (gameIsPlayerId(&ms->ballHolderId) && !holderMe) : !holderSlotMe;
        if (lost && st.ownGoalDistSq > 0x1000000 && canReceive()) {
            runToBallTarget();
            return true;
        }
        return false;
    };
    const auto strikeAtKey = [&]() {
        if (anime->isAtKeyFrame()) {
            st.contactState = 3;
            if (situationEvalE(1) != 0)
                kickClearance();
        }
    };
    const std::uint8_t code = st.action;

    switch (st.subState) {
    case 1: {
        st.contactState = 4;
        if (noHolder() && d8(ball->dir, st.facing) < 96)
            ++tally(*this);
        if (onBallStep(1) != 0)
            break;
        // The possessor's touch is the holder's push: only with the ball at
        // his feet, never a ball that has run on ahead of him.
        if (plcIsPossessor(*this) && plcIsHolder(*this))
            dribbleTouch();
        if (st.action == 1)
            break;
        if ((st.stickInput & 0xA00u) == 0xA00u) {
            setAction(1, 0);
            break;
        }
        const float* bp = ball->pos;
        if (std::fabs(bp[0]) > 13721.0f || std::fabs(bp[2]) > 8985.0f ||
            st.pos[0] * static_cast<float>(st.attackDir) < -13721.0f) {
            setAction(24, 0);
            break;
        }
        if (tally(*this) >= frames(32) || !noHolder()) {
            if (canReceive() || tally(*this) > 2 * fps()) {
                setAction(gameIsPlayOn() ? 1 : 24, 0);
                break;
            }
        }
        if (decideLooseBall(st.ballAngle) != 0 || decideSlideTackle() != 0)
            break;
        if (startClearance() != 0) {
            postSyncEvent(2);
            const bool kickerKeeper = st.role == 0;
            for (std::uint32_t s = 1; s <= 22; ++s) {
                Player* q = plcPlayerAt(s);
                if (q == nullptr || q == this || q->st.side != st.side || q->st.role == 0 || q->anime == nullptr ||
                    q->isBusyForAction())
                    continue;
                if (std::fabs(q->st.pos[2]) >= 8729.0f || std::fabs(q->st.pos[0]) >= 13465.0f)
                    continue;
                if (d8(q->st.ballAngle, clearDir(*this)) < 96 || st.distSqTo[s] > 0x240000)
                    continue;
                if (kickerKeeper) {
                    laneFlag(*this) = 1;
                } else if (st.ballDistSq <= 640 * 640) {
                    q->setAction(27, 64);
                    q->postSyncEvent(2);
                }
            }
        } else if (noHolder() && leadOf(plcSideIndex(*this)) == this) {
            situationEvalC();
        }
        break;
    }
    case 2:
        stepMotion();
        clampMotionEnd();
        if (giveUp(true))
            break;
        if (feintShot() != 0)
            break;
        strikeAtKey();
        if (checkMotionEnd() != 0)
            break;
        if (mayLeaveKick() != 0) {
            runToBallTarget();
            break;
        }
        if (f > k && !tryLandingContact())
            kickFootClash(0);
        break;
    case 3:
    case 4: {
        const bool three = st.subState == 3;
        stepMotion();
        if (three && feintShot() != 0)
            break;
        clampMotionEnd();
        if (giveUp(false))
            break;
        strikeAtKey();
        const std::int32_t after = three ? 4 : 2;
        if (anime->isAtFrame(static_cast<float>(k + after)) && kickFollowOk()) {
            if (three) {
                anime->startMotion(9, 1.0f, 4, 2);
                st.motionSpeed = st.speed * 256 / 203;
            } else {
                anime->startMotion(205, 1.0f, 2, 2);
            }
            st.kickPower = 0;
            enter(*this, 9, 128);
            break;
        }
        if (mayLeaveKick() != 0) {
            runToBallTarget();
            break;
        }
        if (checkMotionEnd() != 0)
            break;
        if (f > k + after)
            kickFootClash(0);
        break;
    }
    case 5:
    case 17:
    case 18:
        stepMotion();
        strikeAtKey();
        if (checkMotionEnd() != 0)
            break;
        if (mayLeaveKick() != 0) {
            runToBallTarget();
            break;
        }
        if (f > k && (st.subState != 17 || !tryLandingContact()))
            kickFootClash(0);
        break;
    case 6:
        stepMotion();
        if (f < k)
            correctRunUp(k);
        strikeAtKey();
        keeperContactSweep();
        if (f > k)
            kickFootClash(0);
        if (mayLeaveKick() != 0)
            runToBallTarget();
        break;
    case 7:
        stepMotion();
        if (anime->isAtKeyFrame()) {
            const std::uint16_t md = st.moveDir;
            clearDir(*this) = d8(st.baseFacing, md) <= 56 ? md : adjustKickDir(clearDir(*this));
        }
        strikeAtKey();
        if (kickFootClash(0) != 0)
            break;
        if (f > plMotionLength(anime) && !tryLandingContact())
            decideLooseBall(st.ballAngle);
        break;
    default:
        break;
    }

    // The common tail, while still clearing.
    if (st.action != code)
        return;
    if (!holderMe) {
        if (st.kickClock <= static_cast<float>(frames(4)) ||
            (!holderSlotMe && st.kickClock <= static_cast<float>(frames(8))))
            st.contactState = 3;
    }
    isContactFrame();
    showKickPower(st.kickPower);
    avoidGoalFrame();
    if (st.subState <= 1 || f < k)
        makeTeamMatesGiveWay(0);
    if (!holderSlotMe && leadOf(plcSideIndex(*this)) == this)
        situationEvalC();
    postSyncEvent(29);
}

}  // namespace game
