// Where a first-time kick goes: the aim of any first-time kick, the turn of
// a kick deep in the own half away from danger, and the lane scan that
// names the players standing in a kick's way.
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

namespace game {

namespace {

using namespace plshot;

// An ability of 50 or less counts as 0, and above that each point counts double: 75 gives 50 and
// 99 gives 98.
std::int32_t scale50(std::int32_t v) { return v > 50 ? (v - 50) * 100 / 50 : 0; }

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

// stepFrames[n]: n steps of 1/60 s in frames.
inline std::int32_t sf(std::int32_t n) { return frames(n); }

// The side's lead player (the first of its ball-player pair).
Player* leadOf(std::uint8_t side)
{
    Manager* m = Manager::current();
    return (m != nullptr && m->cursors != nullptr) ? plcPlayerAt(m->cursors->ballPlayerPair(side)[0]) : nullptr;
}

// The candidate of a side's pair other than p (the first, else the second).
Player* candidateOtherThan(const Player& p, std::uint8_t side)
{
    // The first of the pair wins unless it is p. With no second player the first comes back after
    // all, so the result can be null or p itself, and callers test for both.
    const std::uint8_t* pair = gameAiCandidatePair(side);
    Player* a = plcPlayerAt(pair[0]);
    if (a != nullptr && a != &p)
        return a;
    Player* b = plcPlayerAt(pair[1]);
    return b != nullptr ? b : a;
}

bool isKeeper(const Player& p) { return p.st.slot == 1 || p.st.slot == 12; }

// The running fast test of the first-time aims: above the top speed, or
// above 4864 with the opposing lead player close.
bool runningHard(Player& p)
{
    // The penalty lowers the top-speed bar by 12 a point: with a penalty of 20, a speed above 5648
    // is enough.
    return p.st.speed > 5888 - 12 * p.st.speedPenalty || (p.st.speed > 4864 && p.distToOpponentLead() < 0x14400);
}

}  // namespace

}  // namespace game

// Scans side s for active players other than the ball holder who stand within w of direction d,
// seen from (x, z). L is compared with the squared distance. The result is the nearest such slot
// or 255, and the side's candidate pair is overwritten on the way, even when nobody is found.
std::uint8_t gameAiFindInLane(std::uint8_t s, float x, float z, std::uint16_t d, std::int32_t w, std::int32_t L)
{
    game::MatchState* ms = game::gameMatch();
    if (ms == nullptr || s > 1)
        return 255;
    std::uint8_t first = 255, best = 255, second = 255;
    std::int32_t firstKey = 0x7FFFFFFF, bestD = 0x7FFFFFFF, secondD = 0x7FFFFFFF;
    const std::uint8_t start = s == 0 ? 1 : 12;
    const std::int32_t ahead = game::plcT(8);
    for (std::uint8_t slot = start; slot < start + 11; ++slot) {
        const game::Player* p = game::plcPlayerAt(slot);
        if (p == nullptr || !p->isActive() || ms->ballHolderId == p->st.playerId)
            continue;
        // Range is judged by where the player stands now, the angle by where his velocity takes
        // him over the next steps.
        const std::int32_t d2 = gameSquaredDistanceInt(x, z, p->st.pos[0], p->st.pos[2]);
        if (d2 > L)
            continue;
        const float px = p->st.pos[0] + static_cast<float>(ahead) * p->st.vel[0];
        const float pz = p->st.pos[2] + static_cast<float>(ahead) * p->st.vel[2];
        const std::int32_t delta = plAngleDiff8(plAngleBetween(x, z, px, pz), d);
        std::int32_t key;
        // 0x190000 is 1280 squared. Inside that radius the lane is 16 wider, but stays below 48:
        // with w = 16 a near player counts up to 32 off the line, a far one only up to 16.
        if (d2 < 0x190000) {
            if (!(delta < 48 && delta <= w + 16))
                continue;
            // Key 0 puts a near player ahead of all far ones. Among several near players the last
            // slot scanned wins, because the comparison below accepts equality.
            key = 0;
        } else {
            if (delta > w)
                continue;
            key = d2;
        }
        if (key <= firstKey) {
            firstKey = key;
            first = slot;
        }
        // The two smallest angles are kept in order: after 10, a delta of 5 moves the 10 down to
        // second place.
        if (delta <= bestD) {
            secondD = bestD;
            second = best;
            bestD = delta;
            best = slot;
        } else if (delta <= secondD) {
            secondD = delta;
            second = slot;
        }
    }
    std::uint8_t* pair = ms->aiFrame.candidatePair[s];
    pair[0] = first;
    // Keeps the pair from naming one player twice. If slot 3 is nearest and slot 5 is closest to
    // the line, the pair is 3 and 5; if slot 3 is both, the runner-up by angle follows, or 255
    // when there is none.
    pair[1] = best == first ? second : best;
    return first;
}

namespace game {

// Looks from the ball's place i frames ahead, not from the player's own. The call also rewrites
// the other side's candidate pair.
bool Player::opponentInLane(std::int32_t i, std::uint16_t a, std::int32_t L, std::int32_t w)
{
    const plBallPathPoint b = plBallPathAt(i);
    const auto other = static_cast<std::uint8_t>(plcSideIndex(*this) ^ 1);
    return gameAiFindInLane(other, b.x, b.z, a, w, L) != 255;
}

// The cases run in priority order: pressure, a receiver already named in targetSlot, the stick,
// then the computer's choice by field zone. The computer's cases may store a receiver in
// targetSlot, so a later unpressured call with that slot still set takes the receiver case.
std::uint16_t Player::chooseOneTouchAim()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return st.facing;
    const float dir = static_cast<float>(st.attackDir);
    // Measured along the attack, so one set of limits serves both teams: at x = 9000 with
    // attackDir -1, X is -9000, deep in the own half.
    const float X = dir * st.pos[0];
    const float zSide = st.pos[2] >= 0.0f ? 1.0f : -1.0f;
    const std::uint8_t side = plcSideIndex(*this);

    if (pressureTest() != 0) {
        if (distToOpponentLead() < 0x1000000 && isKeeper(*this))
            return plAngleBetween(st.pos[0], st.pos[2], -2048.0f * dir, zSide * 8729.0f);
        std::uint16_t T;
        if (std::abs(plcTrunc(st.pos[2])) <= 1536) {
            std::int32_t r = gameRandomBelow(5160);
            if (sysRandomNext() % 100u >= 50u)
                r = -r;
            T = plAngleBetween(st.pos[0], st.pos[2], st.pos[0] + 26930.0f * dir, static_cast<float>(r));
        } else {
            T = st.baseFacing;
            // The turn is drawn below the full angle between the two directions, so the aim stays
            // between straight ahead and the goal. The random test stands before the position test
            // and uses up a draw whatever X is; swapping them would shift all later draws.
            if (sysRandomNext() % 3u != 0 && X > -6192.0f)
                T = plTurnToward(st.baseFacing, st.goalAngle, u16(gameRandomBelow(plAngleDiff(st.goalAngle, st.baseFacing))));
        }
        if (runningHard(*this) && dir * plBallPathAt(sf(16)).x < -9264.0f) {
            if (d8(st.facing, st.baseFacing) >= 96)
                T = plAngleBetween(st.pos[0], st.pos[2], 0.0f, zSide * 9753.0f);
            // The faster the player runs, the less the aim may leave his facing: at speed 6000 the
            // limit is 16432, about 90 degrees. The floor of 0 stops a negative limit from
            // wrapping into a huge one.
            return plTurnToward(st.facing, T, u16(std::max(18432 - st.speed / 3, 0)));
        }
        if (ball->touchKind == 8 && X < -7216.0f) {
            const auto k = static_cast<std::int32_t>(sysRandomNext() % 12u);
            // Gives 2048 to 4864. The side of the turn follows z mirrored by the attack direction,
            // so both teams behave alike.
            const std::int32_t turn = (8 + k) * 256;
            return dir * st.pos[2] >= 0.0f ? u16(st.baseFacing + turn) : u16(st.baseFacing - turn);
        }
        return T;
    }

    // The aim leads the receiver's run, measured from where the ball will be in 12 steps. Within
    // 4096 of the goal the lead is shortest; it is longest for a fast receiver within 6144 who is
    // running at the goal.
    if (Player* R = plcPlayerAt(st.targetSlot)) {
        std::int32_t k;
        if (R->st.goalDistSq <= 0x1000000)
            k = 24;
        else if (R->st.speed > 5888 - 12 * st.speedPenalty)
            k = (R->st.goalDistSq <= 0x2400000 && d8(R->st.goalAngle, R->st.moveDir) <= 32) ? 48 : 40;
        else
            k = 32;
        const auto f = static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(k)));
        const plBallPathPoint b = plBallPathAt(sf(12));
        return plAngleBetween(b.x, b.z, R->st.pos[0] + f * R->st.vel[0], R->st.pos[2] + f * R->st.vel[2]);
    }

    if (controlMode() == 0) {
        std::uint16_t base;
        const std::uint32_t stick = plcStickWord() & 0xF0u;
        if (stick != 0) {
            base = plPadDirectionAngle(stick);
        } else {
            // With no direction held, the ball goes back where it came from, or along the facing
            // when that is within 32 of it.
            const auto back = u16(ball->dir + 0x8000);
            base = d8(st.facing, back) <= 32 ? st.facing : back;
        }
        const std::int32_t t = scale50(ability(21));
        // For an ability of 75, t is 50, and the spread is 3028 with a contact countdown running
        // and 354 without.
        const std::int32_t spread = contactCountdown(*this) != 0 ? 4028 - 20 * t : (227 - t) * 2;
        return u16(base + gameRandomSigned(spread));
    }

    if (X > 8752.0f && std::abs(plcTrunc(st.pos[2])) < 5160 && gameAiFindFrontReceiver(this, 0) != 0) {
        // The search comes before candidateOtherThan, which takes its answer from the side's
        // candidate pair.
        gameAiFindNearestTwoPlain(0, side, 10649.0f * dir, 0.0f);
        Player* R = candidateOtherThan(*this, side);
        if (R != nullptr && R != this) {
            st.targetSlot = R->st.slot;
            const std::int32_t n = sf(16);
            const plBallPathPoint b = plBallPathAt(n);
            const auto r = static_cast<std::int32_t>(sysRandomNext() & 1023u);
            // Ball and receiver are both taken n frames ahead, and the aim is put another 256 to
            // 1279 units in front of him along the attack.
            return plAngleBetween(b.x, b.z,
                                  R->st.pos[0] + static_cast<float>(n) * R->st.vel[0] + static_cast<float>(256 + r) * dir,
                                  R->st.pos[2] + static_cast<float>(n) * R->st.vel[2]);
        }
    }
    if (X > -4488.33f) {
        const auto r = static_cast<std::int32_t>(sysRandomNext() & 511u);
        gameAiFindNearestTwo(side, st.pos[0] + static_cast<float>(2048 + r) * dir, st.pos[2], 0, 1);
        Player* R = candidateOtherThan(*this, side);
        if (R == nullptr || R == this)
            return u16(st.goalAngle + gameRandomSigned(8192));
        st.targetSlot = R->st.slot;
        const auto r2 = static_cast<std::int32_t>(sysRandomNext() & 1023u);
        const std::uint16_t T =
            plAngleBetween(st.pos[0], st.pos[2], R->st.pos[0] + static_cast<float>(512 + r2) * dir, R->st.pos[2]);
        // In the own half a pass that points 64 or more away from straight ahead is dropped for a
        // kick roughly forward.
        if (dir * st.pos[0] >= 0.0f || d8(st.baseFacing, T) < 64)
            return T;
        return u16(st.baseFacing + gameRandomSigned(4096));
    }
    if (isKeeper(*this))
        return u16(plAngleBetween(st.pos[0], st.pos[2], -6732.5f * dir, zSide * 8729.0f) + gameRandomSigned(4096));
    // The coin is tossed only inside this strip of the field, so the number of draws used depends
    // on z.
    if (std::fabs(st.pos[2]) < 7705.0f && (sysRandomNext() & 1u) != 0)
        return u16(st.baseFacing + gameRandomSigned(4096));
    const std::uint16_t toGoal = plAngleBetween(st.pos[0], st.pos[2], 10649.0f * dir, 0.0f);
    // Two errors are added, so the total can approach 9216 but is more often small. The first has
    // its own statement to fix the order of the draws.
    const std::int32_t e1 = gameRandomSigned(5120);
    return u16(toGoal + e1 + gameRandomSigned(4096));
}

// Returns the given aim unless the player is deep in his own half and an opponent stands in the
// kick's lane. The early returns are ordered, and later tests rely on what earlier ones have ruled
// out.
std::uint16_t Player::clearanceAim(std::uint16_t a)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return a;
    const float dir = static_cast<float>(st.attackDir);
    const float X = dir * st.pos[0];
    if (X > -9264.0f)
        return a;
    // A player near his own goal line, off centre, facing and running fast away from the attack
    // kicks along his run.
    if (X < -11417.0f && std::fabs(st.pos[2]) > 683.0f && d8(st.baseFacing, st.facing) >= 80 &&
        d8(st.baseFacing, st.moveDir) >= 80 && st.speed > 4096)
        return st.moveDir;
    if (st.ownGoalDistSq <= 0x100000)
        return a;
    if (!opponentInLane(sf(8), a, 4096, 16))
        return a;
    const auto other = static_cast<std::uint8_t>(plcSideIndex(*this) ^ 1);
    if (Player* L = leadOf(other)) {
        const std::uint16_t toL = st.angleTo[L->st.slot];
        if (st.ownGoalDistSq <= 0x1000000 && d8(toL, st.ballAngle) <= 32 && plBallPathAt(0).y > -704.0f &&
            d8(L->st.ballAngle, st.ballAngle) <= 48 && d8(st.ownGoalAngle, toL) >= 32 && st.ballDist > L->st.ballDist)
            a = plTurnToward(a, toL, 20480);
    }
    if (d8(st.baseFacing, st.facing) < 32)
        return a;
    const float zSide = st.pos[2] >= 0.0f ? 1.0f : -1.0f;
    // Compares the facing with the straight line to the nearer touch line; below 64 he already
    // faces that way and the aim stands.
    const std::int32_t dT = d8(plAngleBetween(st.pos[0], st.pos[2], st.pos[0], zSide * 8729.0f), st.facing);
    if (dT < 64)
        return a;
    if (pct(datmanScaleAbove(ability(3), 20)) && st.kickClock >= static_cast<float>(frames(40)) &&
        d8(ball->dir, st.ballAngle) > 112)
        return a;
    const float pz10 = plBallPathAt(sf(10)).z;
    // The side is the one the ball will be on in 10 steps, which may differ from the player's.
    const float sigma = pz10 >= 0.0f ? 1.0f : -1.0f;
    // A point on a touch line level with 60..90% of the player's x.
    const auto lineX = [&]() { return st.pos[0] * static_cast<float>(6 + (sysRandomNext() & 3u)) / 10.0f; };
    if (dT > 96 && std::fabs(pz10) < 5160.0f && distToOpponentLead() < 0x1000000) {
        const std::uint16_t T1 = plAngleBetween(st.pos[0], st.pos[2], lineX(), sigma * 8729.0f);
        // At speed, a turn of 64 or more is avoided by taking the opposite touch line.
        if (st.speed > 4352 && dT <= 112 && d8(T1, st.facing) >= 64)
            return plAngleBetween(st.pos[0], st.pos[2], lineX(), -sigma * 8729.0f);
        return T1;
    }
    // An earlier return has dealt with facings below 32, so this covers 32 to 56.
    if (d8(st.baseFacing, st.facing) <= 56 && d8(st.baseFacing, a) <= 32)
        return a;
    if (std::fabs(st.pos[2]) <= 971.0f && X <= -10649.0f) {
        const plBallPathPoint b8 = plBallPathAt(sf(8));
        if (d8(st.baseFacing, st.facing) < 80 && nearestOpponentTo(b8.x, b8.z) >= 0x14400)
            return a;
        std::uint16_t T = plAngleBetween(st.pos[0], st.pos[2], lineX(), sigma * 8729.0f);
        if (runningHard(*this))
            T = plTurnToward(st.facing, T, 22528);
        return T;
    }
    const std::uint16_t T = plAngleBetween(st.pos[0], st.pos[2], lineX(), zSide * 8729.0f);
    // Unless he faces roughly toward his own goal, the touch-line aim is turned back toward a by
    // at most 22528, about 124 degrees.
    return d8(st.ownGoalAngle, st.facing) > 48 ? plTurnToward(T, a, 22528) : T;
}

}  // namespace game
