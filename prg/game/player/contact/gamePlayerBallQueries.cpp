// Small geometric and chance questions the ball-play, contact and keeper
// handlers ask before they start or continue a kick, a touch or a chase:
// who claims a point of the ball's path first, does the ball drop onto the
// player, is he pressed, does a fast kick go wrong.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Any frame number is made a valid index here, so a negative one reads frame 0 and one past the
// end reads the last stored frame.
std::int32_t pathIdx(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

std::int64_t truncDistSq(float x1, float z1, float x2, float z2)
{
    // Each axis loses its fraction before squaring, and the sum is kept in 64 bits so that long
    // distances cannot overflow. Differences of 3.9 and -4.2 become 3 and -4, giving 25.
    const std::int64_t dx = plcTrunc(x1 - x2), dz = plcTrunc(z1 - z2);
    return dx * dx + dz * dz;
}

// The player's position after n frames at his present velocity.
void predicted(const Player& p, std::int32_t n, float& x, float& z)
{
    x = p.st.pos[0] + static_cast<float>(n) * p.st.vel[0];
    z = p.st.pos[2] + static_cast<float>(n) * p.st.vel[2];
}

bool isBound(const Player* p) { return p != nullptr && p->anime != nullptr && p->st.loaded != 0; }

}  // namespace

// Answers 2 when the goalkeeper of the half the ball is in can claim the path point, 1 when one of
// the two nearest opponents can, and 0 otherwise. The keeper is tested first, so 2 wins over 1.
std::int32_t Player::contestAtPathFrame(std::int32_t n0, std::int32_t r2)
{
    Ball* b = plcBall();
    if (b == nullptr)
        return 0;
    const std::int32_t n = pathIdx(n0);
    const float px = b->pathX[n], pz = b->pathZ[n];
    const std::uint8_t own = plcSideIndex(*this), other = own ^ 1;
    // Multiplying by attackDir makes positive x the half he attacks. There the opposing slot 1 or
    // 12 is taken, in his own half the slot of his own side.
    const bool ballAhead = b->pos[0] * static_cast<float>(st.attackDir) > 0.0f;
    const std::uint32_t keeperSlot = ballAhead ? (st.slot >= 1 && st.slot <= 11 ? 12 : 1) : (own == 0 ? 1 : 12);
    Player* k = plcPlayerAt(keeperSlot);
    if (k != nullptr && k != this && isBound(k) && px * static_cast<float>(st.attackDir) > -13401.0f) {
        float kx = 0.0f, kz = 0.0f;
        predicted(*k, n, kx, kz);
        // The margin is added to the squared radius, not to the radius: an r2 of 4096 (64 units)
        // becomes 8192, about 90 units.
        const std::int64_t lim = static_cast<std::int64_t>(r2) + 4096;
        if (truncDistSq(kx, kz, px, pz) < lim || truncDistSq(k->st.pos[0], k->st.pos[2], px, pz) < lim)
            return 2;
    }
    // The search has to run before the pair is read, and an entry of 255 means no candidate.
    gameAiFindNearestTwo(other, px, pz, 0x80, 1);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    for (int i = 0; i < 2; ++i) {
        Player* c = pair[i] == 255 ? nullptr : plcPlayerAt(pair[i]);
        if (!isBound(c))
            continue;
        const std::int32_t dc = c->distSqToPoint(px, pz);
        if (dc < r2)
            return 1;
        // An opponent also wins when he is clearly nearer to the point and stands within 16/256 of
        // a turn of the line to it, so that he blocks the way.
        if (distSqToPoint(px, pz) - dc > 4096 && plcD8(angleToPoint(px, pz), st.angleTo[c->st.slot]) <= 16)
            return 1;
        // An opponent farther from the ball who is running towards this player settles the answer
        // at once, and a second candidate is then not looked at.
        if (st.ballDistSq < c->st.ballDistSq && plcD8(c->st.angleTo[st.slot], c->st.moveDir) <= 32)
            return 0;
        float cx = 0.0f, cz = 0.0f;
        predicted(*c, n, cx, cz);
        if (truncDistSq(cx, cz, px, pz) < r2)
            return 1;
    }
    return 0;
}

std::uint16_t Player::steerAwayFromTouchline(std::uint16_t a)
{
    // The correction is limited to 4096, 1/16 of a turn. An angle of exactly 0x8000 belongs to
    // both halves and is corrected at either edge.
    if (st.pos[2] < -7193.0f && a <= 0x8000)
        return plTurnToward(0xC000, a, 4096);
    if (st.pos[2] > 7193.0f && a >= 0x8000)
        return plTurnToward(0x4000, a, 4096);
    return a;
}

std::int32_t Player::isBallDroppingOnPlayer()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return 0;
    // Heights are negative upwards, so a vertical speed of 376 or more means a falling ball.
    if (!(plcD8(b->dir, st.moveDir) < 64 && b->vspeed >= 376.0f))
        return 0;
    // A ball travelling within 16/256 of his facing must also be nearer than 256 or no faster than
    // 4096; between 17 and 31 no such limit applies.
    const std::int32_t e = plcD8(b->dir, st.facing);
    if (!(e < 32 && (e > 16 || st.ballDist < 256 || b->speed <= 4096)))
        return 0;
    const std::int32_t s = ability(40) + 148;
    // The height band grows with s. For s = 180 the ball has to be between 256 and 448 above the
    // ground at one of the sampled frames.
    const auto hi = static_cast<float>(-s * 448 / 180), lo = static_cast<float>(-s * 256 / 180);
    // The lower limit of 1 keeps the loop moving when the time conversion rounds down to 0.
    const std::int32_t step = std::max(plcT(2), 1), lim = plcT(16);
    for (std::int32_t i = step; i < lim; i += step) {
        const std::int32_t k = pathIdx(i);
        const float y = b->pathY[k];
        if (y > hi && y < lo && truncDistSq(st.pos[0], st.pos[2], b->pathX[k], b->pathZ[k]) <= 16384)
            return 1;
    }
    return 0;
}

std::int32_t Player::isOpponentLeadInWay()
{
    const std::uint8_t o = gameSideBallPlayer(plcSideIndex(*this) ^ 1, 0);
    // The slot indexes the per-player tables below, so a value outside 1 to 22 must leave here.
    if (o < 1 || o > 22)
        return 0;
    const std::int64_t d = std::llround(st.distSqTo[o]);
    return plcD8(st.angleTo[o], st.ballAngle) <= 48 && (d < st.ballDistSq || d < 82944) ? 1 : 0;
}

std::int32_t Player::pressureRoll()
{
    const std::uint8_t o = gameSideBallPlayer(plcSideIndex(*this) ^ 1, 0);
    const Player* op = plcPlayerAt(o);
    const std::int32_t s = datmanScaleAbove(ability(24), 40);
    // The two results lie far apart so that pressure dominates. With s = 20 the pressed roll is
    // 768 plus a draw below 632, the unpressed one only a draw below 158.
    if (op != nullptr && plcD8(st.angleTo[o], st.facing) <= 80 &&
        (op->st.action == 12 || std::llround(st.distSqTo[o]) <= 147456))
        return 768 + gameRandomBelow(792 - 8 * s);
    if (plcLowTouchCount() > 1)
        return 0;
    return gameRandomBelow(198 - 2 * s);
}

bool Player::isInPenaltyArea() { return std::fabs(st.pos[2]) < 5160.0f && std::fabs(st.pos[0]) > 9264.0f; }

bool Player::isBallTakenByOther()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return true;
    const bool possessorFree = s->ballControllerId == st.playerId || !gameIsPlayerId(&s->ballControllerId);
    // Unlike the controller test above, this one makes no exception for the player himself: his
    // own holding also counts as taken.
    const bool holderFree = !gameIsPlayerId(&s->ballHolderId);
    return !(gameIsPlayOn() && possessorFree && holderFree);
}

std::int32_t Player::resolveSlot(std::int32_t s)
{
    if (s == 0)
        return 0;
    const std::int32_t first = plcSideIndex(*this) == 0 ? 1 : 12;
    // A slot of his own side comes back unchanged; others go through the manager. For side 0, 5
    // stays 5, 15 is looked up as 15 and 30 is looked up as 1.
    if (s >= first && s < first + 11)
        return s;
    Manager* m = Manager::current();
    const Player* p = m != nullptr ? m->getPlayerRef(static_cast<std::uint32_t>(s >= 23 ? 1 : s)) : nullptr;
    return p != nullptr ? p->st.slot : 0;
}

std::int32_t Player::isBallCrossingFast()
{
    const Ball* b = plcBall();
    // Only a ball running away near his line of sight is excluded by the angle; one coming
    // straight at him differs by 128 and passes.
    return b != nullptr && plcD8(b->dir, st.ballAngle) >= 48 && b->speed >= 8192 ? 1 : 0;
}

std::int32_t Player::needsTurnTo(std::uint16_t a, std::int32_t amount)
{
    const std::int32_t m = plAngleDiff(st.moveDir, a), f = plAngleDiff(st.facing, a);
    if (m <= 4096 && f <= 4096)
        return 0;
    // The running direction takes priority over the facing whenever it is the one more than 4096
    // off.
    const std::int32_t k = m > 4096 ? m : f;
    const std::int32_t motion = plMotionId(anime);
    if (motion == 51 || motion == 52 || motion == 198 || motion == 199)
        return amount > 5120 ? 1 : 0;
    if ((motion == 103 || motion == 104 || motion == 109 || motion == 110) && (st.speed < 4352 || k <= 16384))
        return 0;
    if (st.speed < 1024 && amount <= 5120)
        return 0;
    return amount <= 2048 ? 0 : 1;
}

std::int32_t Player::isBallHighAtGoalMouth()
{
    const Ball* b = plcBall();
    return b != nullptr && std::abs(plcTrunc(b->pathX[0])) > 13320 && std::abs(plcTrunc(b->pathZ[0])) <= 1024 &&
                   b->pathY[0] <= -592.0f
               ? 1
               : 0;
}

std::int32_t Player::followSpeed()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return 6400;
    if (plcStickWord() != 0 && plcD8(plInputDirection(this), b->dir) <= 32)
        return 6400;
    if (st.ballDistSq > 50176)
        return 6400;
    // Within 224 units (50176 squared) he matches a slower ball, which keeps him from overrunning
    // it.
    return std::min(b->speed, 6400);
}

std::int32_t Player::isBallNearOwnGoalLine()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return 0;
    for (const std::int32_t n : {15, 10, 4}) {
        const std::int32_t k = pathIdx(plcT(n));
        if (b->pathX[k] * static_cast<float>(st.attackDir) < -13337.0f && std::fabs(b->pathZ[k]) < 5160.0f)
            return 1;
    }
    return 0;
}

std::int32_t Player::rollHeavyTouch()
{
    if (isLocked())
        return 0;
    const std::int32_t k =
        (st.action == 4 || st.action == 9) ? st.actionWork[5] : st.action == 10 ? st.actionWork[2] : st.speed;
    const std::int32_t p = datmanScaleAbove(ability(4), 50);
    // While jostled, more than 6400 always fails; below that, p = 30 fails 70 times in 100.
    if (st.jostleTime != 0) {
        if (k > 6400)
            return 1;
        return static_cast<std::int32_t>(sysRandomNext() % 100) >= p ? 1 : 0;
    }
    if (k <= 6912 || (sysRandomNext() & 1u) != 0)
        return 0;
    // A negative p would become a huge unsigned percentage in the cast, so it is raised to 0
    // first.
    return gameRandomPercent(static_cast<std::uint16_t>(std::max(p, 0))) ? 0 : 1;
}

std::int32_t Player::isTurnRequestedUnpressed()
{
    const Ball* b = plcBall();
    if (b == nullptr || distToOpponentLead() < 262144)
        return 0;
    if (std::fabs(b->vspeed) <= 3008.0f && b->pathY[0] >= static_cast<float>(plcReach(*this, 144)))
        return 0;
    return plcD8(st.facing, plInputDirection(this)) > 48 ? 1 : 0;
}

}  // namespace game
