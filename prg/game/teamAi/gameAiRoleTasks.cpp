// Role tasks of the team tactics: each picks, for one side, at most one
// player for one job and writes his slot into the side's role slot (the
// behaviour hand-over then gives him the behaviour); the run tracker gives
// its player a track order instead.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

using namespace aitask;

namespace {

float sq(float v) { return v * v; }

void clearBoth(std::uint8_t gameAiTeam::*field)
{
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side); t != nullptr)
            t->*field = 0;
}

// Clear of the play: not while the ball is in the side's attack zone or the
// side is without the ball; no more than 2048 (2560 in behaviour 29) behind
// the ball and not on a run.
bool aheadOfPlay(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    const game::MatchState* s = game::gameMatch();
    if (ballInAttackZone(side) || (s != nullptr && s->gameSideLostBall[side] == 1))
        return false;
    const float d = dirOf(p);
    const float back = 2048.0f + (behaviour(p) == 29 ? 512.0f : 0.0f);
    return !(ballX() * d - back > p->st.pos[0] * d) && behaviourClass(p) == 0;
}

// Opponents of the player inside the cone along the angle (angle units of
// half-width, squared range).
std::int32_t opponentsInCone(const game::Player* p, std::uint16_t angle, std::uint32_t halfWidth, float rangeSq)
{
    const std::uint8_t other = sideOf(p) ^ 1;
    std::int32_t n = 0;
    for (std::uint32_t slot = keeperSlot(other); slot < keeperSlot(other) + 11; ++slot) {
        const game::Player* o = playerAt(slot);
        if (o == nullptr || !o->isActive() || !(p->st.distSqTo[slot] < rangeSq))
            continue;
        if (plAngleDiff(p->st.angleTo[slot], angle) <= halfWidth)
            ++n;
    }
    return n;
}

// The ball's z at the interception frame of its predicted path.
float predictedBallZ()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 0.0f;
    const std::uint32_t f = m->ball->targetFrame < game::kBallPathFrames ? m->ball->targetFrame : 0;
    return m->ball->pathZ[f];
}

std::uint8_t addSat(std::uint8_t v, std::int32_t n)
{
    const std::int32_t r = v + n;
    return static_cast<std::uint8_t>(r > 255 ? 255 : r);
}

}  // namespace

// Goal cover: while the defending side's keeper stands in the half it
// attacks, the outfield player deepest in his own half covers the goal.
void gameAiRoleTask52()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot52);
        return;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(1);
    gameAiTeam* t = gameAiTeamOf(side);
    const game::Player* keeper = playerAt(keeperSlot(side));
    if (t == nullptr || keeper == nullptr)
        return;
    const float d = dirOf(keeper);
    if (!(keeper->st.pos[0] * d > 0.0f))
        return;
    std::uint8_t chosen = 0;
    float best = 2.0f * kPitchEnd;
    const std::uint32_t first = firstOutfield(side);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.pos[0] * d > 0.0f)
            continue;
        if (behaviour(p) == 52) {
            chosen = p->st.slot;
            break;
        }
        const float v = p->st.pos[0] * d + kPitchEnd;
        if (v < best) {
            best = v;
            chosen = p->st.slot;
        }
    }
    t->roleSlot52 = chosen;
}

// Cover: for the side with the ball, while the ball is not in its attack
// half, a defender or wide player clear of the play stays back on each
// flank not yet covered by a player in behaviour 29.
void gameAiRoleTask29()
{
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr || t->roleSlot29 == 0)
            continue;
        const game::Player* p = gameAiPlayerOfSlot(t->roleSlot29);
        if (p == nullptr || !aheadOfPlay(p))
            t->roleSlot29 = 0;
    }
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot29);
        return;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    if (ballInAttackHalf(side) || t->possessionTicks < gameAiStepFrames(5) || possessor() == nullptr) {
        clearBoth(&gameAiTeam::roleSlot29);
        return;
    }
    bool covered[2] = {false, false};  // 0 left, 1 right
    std::uint8_t candidate[2] = {0, 0};
    const std::uint32_t first = firstOutfield(side);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.slot == ballPlayer(side, 0) || p->st.controlKind == 0)
            continue;
        const int flank = p->st.pos[2] * dirOf(p) >= 0.0f ? 1 : 0;
        if (behaviour(p) == 29) {
            covered[flank] = true;
            candidate[flank] = p->st.slot;
            continue;
        }
        if (behaviourClass(p) != 0 || !traitRoll(p))
            continue;
        const std::uint8_t r = p->st.role;
        if (!(r == 1 || r == 2 || r == 6 || r == 7 || r == 8 || r == 9))
            continue;
        if (aheadOfPlay(p) && std::fabs(p->st.pos[2] - ballZ()) <= kPitchSide && !covered[flank])
            candidate[flank] = p->st.slot;
    }
    for (int flank = 0; flank < 2; ++flank)
        if (!covered[flank] && candidate[flank] != 0)
            t->roleSlot29 = candidate[flank];
}

// Support at the back: while the ball lies deep in the own half of the side
// with it, a midfielder near the ball's line comes to support.
void gameAiRoleTask31()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot31);
        return;
    }
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr || t->roleSlot31 == 0)
            continue;
        const game::Player* p = gameAiPlayerOfSlot(t->roleSlot31);
        if (p == nullptr || engaged(p) || !ballPastOwnLine(sideOf(p)))
            t->roleSlot31 = 0;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || !ballPastOwnLine(side))
        return;
    std::uint8_t chosen = 0;
    const std::uint32_t first = firstOutfield(side);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive())
            continue;
        if (behaviour(p) == 31)
            return;
        const std::uint8_t r = p->st.role;
        const bool role = (r >= 10 && r <= 14) || r == 17 || r == 19 || r == 21;
        if (behaviour(p) != 8 || !role || !(std::fabs(p->st.pos[2] - ballZ()) <= 4364.5f))
            continue;
        if (chosen == 0 || gameRandomPercent(attackDrive(p)))
            chosen = p->st.slot;
    }
    t->roleSlot31 = chosen;
}

// Presser: a defender of the side without the ball closes down the carrier
// when the other side breaks or the defence asks for it.
void gameAiRoleTask51()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot51);
        return;
    }
    const std::uint8_t dSide = gameAiTeamPlayersSide(1);
    const std::uint8_t aSide = dSide ^ 1;
    gameAiTeam* dt = gameAiTeamOf(dSide);
    gameAiTeam* at = gameAiTeamOf(aSide);
    if (dt == nullptr || at == nullptr)
        return;
    const std::uint32_t first = firstOutfield(dSide);
    bool r4 = false;
    for (std::uint32_t slot = keeperSlot(dSide); slot < keeperSlot(dSide) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p != nullptr && p->st.role == 4 && p->st.slot != ballPlayer(dSide, 0))
            r4 = true;
    }
    if (at->goalPathOpen == 0 && at->spaceAhead == 0 && dt->pressingCountdown != 5 && !r4) {
        dt->roleSlot51 = 0;
        return;
    }
    if (ballInAttackZone(dSide))
        return;
    if (dt->markingFlag == 0 || roleClassOfSlot(first) >= 4) {
        dt->roleSlot51 = 0;
        return;
    }
    const game::Player* h = possessor();
    if (h == nullptr)
        h = playerAt(ballPlayer(aSide, 0));
    if (!r4) {
        if (at->goalPathOpen != 0) {
            if (std::fabs(predictedBallZ()) > 5160.0f)
                return;
        } else {
            if (h != nullptr) {
                const std::uint32_t width = static_cast<std::uint32_t>(std::fabs(h->st.pos[0]) / 2.0f) + 1536;
                if (opponentsInCone(h, h->st.goalAngle, width, static_cast<float>(h->st.goalDistSq)) >= 3)
                    return;
            }
            if (std::fabs(predictedBallZ()) > 3368.0f)
                return;
        }
    }
    const game::Player* winner = nullptr;
    float best = sq(kPitchEnd);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive())
            continue;
        if (behaviour(p) == 51)
            return;
        if ((r4 && p->st.role != 4) || !canPress(p))
            continue;
        const float v = acrossSq(p);
        if (v < best) {
            best = v;
            winner = p;
        }
    }
    if (winner != nullptr && !pressShouldEnd(winner))
        dt->roleSlot51 = winner->st.slot;
}

// Loose ball and pressure: the defending side's second ball player goes for
// a loose ball; the side with the ball counts the pressure it is under and
// raises the run cooldown while nobody is free for a pass.
void gameAiRoleTask45()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleCooldownA);
        clearBoth(&gameAiTeam::roleSlot45);
        return;
    }
    game::Manager* m = game::Manager::current();
    const gameAiFrameGlobals* g = globals();
    if (m == nullptr || m->ball == nullptr || g == nullptr)
        return;
    const std::uint8_t dSide = gameAiTeamPlayersSide(1);
    const std::uint8_t aSide = dSide ^ 1;
    gameAiTeam* dt = gameAiTeamOf(dSide);
    gameAiTeam* at = gameAiTeamOf(aSide);
    if (dt == nullptr || at == nullptr)
        return;
    dt->roleSlot45 = 0;
    if (m->ball->touchKind == 2 || m->ball->touchKind == 7) {
        const game::Player* second = playerAt(ballPlayer(dSide, 1));
        if (second != nullptr && second->st.role < 29)
            dt->roleSlot45 = second->st.slot;
    }
    // Raised by one only on frames of the counter that the frame factor divides.
    const std::int32_t every = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(game::gameFrameFactor())));
    const bool onFrame = gameAiTeamFrameCounter() % static_cast<std::uint32_t>(every) == 0;
    const float aDir = sideDir(aSide);
    if (!ballInAttackZone(aSide)) {
        const game::Player* h = possessor();
        if (h == nullptr) {
            if (onFrame)
                at->roleCooldownA = addSat(at->roleCooldownA, 1);
        } else {
            if (plAngleDiff(h->st.facing, h->st.baseFacing) > 0x3FFF)
                at->roleCooldownA = addSat(at->roleCooldownA, 2);
            const bool ownHalf = aDir * (gameAiBallPointX() + ballX()) / 2.0f < 0.0f;
            const game::Player* lead = playerAt(firstOutfield(aSide));
            if (ownHalf && lead != nullptr && lead->st.role < 10)
                at->roleCooldownA = addSat(at->roleCooldownA, 1);
            if (onFrame && opponentWithin(h, 2560.0f * 2560.0f))
                at->roleCooldownA = addSat(at->roleCooldownA, 1);
        }
    }
    bool someoneFree = false;
    for (std::uint32_t slot = firstOutfield(aSide); slot < firstOutfield(aSide) + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p != nullptr && passRating(p) > 79)
            someoneFree = true;
    }
    if (!someoneFree) {
        if (!(aDir * gameAiBallPointX() < -8752.0f))
            at->roleCooldownB = addSat(at->roleCooldownB, m->ball->targetFrame);
        if (onFrame && !ballInAttackZone(aSide))
            at->roleCooldownA = addSat(at->roleCooldownA, 1);
    }
    if (g->aiHold != 0)
        at->roleCooldownA = 0;
}

// The run tracker: an opponent breaking forward on a run gets the nearest
// free defender after him (a track order).
void gameAiTaskNearBallOrders()
{
    if (!gameAiTeamDecisionsAllowed())
        return;
    const std::uint8_t dSide = gameAiTeamPlayersSide(1);
    const std::uint8_t aSide = dSide ^ 1;
    const game::Player* runner = nullptr;
    for (std::uint32_t slot = firstOutfield(aSide); slot < firstOutfield(aSide) + 10 && runner == nullptr;
         ++slot) {
        const game::Player* r = playerAt(slot);
        if (r == nullptr || !r->isActive() || r->st.action != 5 || (r->st.subState != 129 && r->st.subState != 130))
            continue;
        const std::uint8_t mate = pairSlot(r);
        const game::Player* q = mate >= 1 && mate <= 22 ? playerAt(mate) : nullptr;
        if (q != nullptr) {
            const float dx = q->st.pos[0] - r->st.pos[0];
            const float dz = q->st.pos[2] - r->st.pos[2];
            if (dx * dx + dz * dz <= 2359296.0f)
                continue;
        }
        runner = r;
    }
    if (runner == nullptr)
        return;
    const float px = runner->st.pos[0] + 1536.0f * dirOf(runner);
    const float pz = runner->st.pos[2];
    game::Player* winner = nullptr;
    double best = 2147483648.0;
    for (std::uint32_t slot = firstOutfield(dSide); slot < firstOutfield(dSide) + 10; ++slot) {
        game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.action != 7)
            continue;
        if (gameAiHasPlayerOrder(p, 14))
            return;
        if (markTarget(p) != 0 && markTarget(p) != runner->st.slot)
            continue;
        const double d = sq(p->st.pos[0] - px) + sq(p->st.pos[2] - pz);
        if (d < best) {
            best = d;
            winner = p;
        }
    }
    if (winner != nullptr)
        gameAiAddPlayerOrder(winner, 14, 3, runner->st.slot);
}
