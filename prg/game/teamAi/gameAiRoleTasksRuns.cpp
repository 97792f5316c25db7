// The run tasks of the side with the ball: overlapping runs (behaviours
// 28 and 23) and runs into the channels around the ball (behaviour 17);
// and the goal-lane check of the slot-7 frames.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

using namespace aitask;

namespace {

// The accepted numbers have gaps: 32, 34, 37 and 39 lie in the same range but are not accepted.
bool isForwardRole(std::uint8_t r)
{
    return r == 29 || r == 30 || r == 31 || r == 33 || r == 35 || r == 36 || r == 38 || r == 40;
}

// n frames at 60 a second at the present rate, rounded to the nearest.
std::int32_t rateScaled(std::int32_t n)
{
    const float f = game::gameFrameFactor();
    // A factor of zero or less returns n unscaled, which also avoids the division. At factor 2, 64
    // frames become 32; at factor 4, 10 frames give 2.5 and round to 3.
    return f > 0.0f ? static_cast<std::int32_t>(std::lround(static_cast<float>(n) / f)) : n;
}

bool commonStart(const game::Player* p)
{
    // The order of the tests keeps traitRoll from being asked for inactive players and for the
    // side's first ball player.
    return p->isActive() && p->st.slot != ballPlayer(sideOf(p), 0) && traitRoll(p);
}

// Vetoes come first, then a chance is built from the player's attacking drive and position, and
// the last tests can still refuse after the roll. Because of the roll, two calls for the same
// player in the same situation may answer differently.
bool wantsOverlap28(const game::Player* p)
{
    if (!commonStart(p))
        return false;
    const std::uint8_t side = sideOf(p);
    const std::uint8_t r = p->st.role;
    const float d = dirOf(p);
    if ((r == 8 || r == 9) && otherFullBackRunning(p))
        return false;
    // A forward who has not passed the other side's lineX holds back while a team-mate is in
    // behaviour 22 or 28. Multiplying both x values by d makes the comparison work for either
    // direction of play.
    if (isForwardRole(r) && p->st.pos[0] * d <= gameAiShapeOf(side ^ 1).lineX * d &&
        (countBehaviour(side, 22) > 0 || countBehaviour(side, 28) > 0))
        return false;
    const float gap = std::fabs(gameAiShapeOf(side).frontX - p->st.pos[0]);
    std::int32_t c = 0;
    // The chance is built up when the player is 1536 to 4096 from his side's frontX, and stays 0
    // elsewhere. A drive of 50 gives 10, bit 20 adds 30 and a role of 31 to 35 adds 15, together
    // 55 percent.
    if (!(gap < 1536.0f || gap > 4096.0f)) {
        c = attackDrive(p) / 5;
        if (topBit(p, 20))
            c += 30;
        else if (topBit(p, 21))
            c += 15;
        if (r >= 31 && r <= 35)
            c += 15;
    }
    // The line group is tested first, so players in group 2 and above use up no roll.
    const bool wish = lineGroup(p) <= 1 && gameRandomPercent(static_cast<std::uint16_t>(c));
    // The reach along x grows with the scaled ability: a value of 10 allows 32 * 10 + 6732.5 =
    // 7052.5 from the ball.
    if (std::fabs(p->st.pos[0] - ballX()) > 32.0f * static_cast<float>(scaled(p, 2, 20)) + 6732.5f)
        return false;
    if (behaviourShouldEnd(p, 28) || countBehaviour(side, 28) > 0)
        return false;
    const std::uint8_t b = behaviour(p);
    return wish && (topBit(p, 20) || topBit(p, 21)) && b != 22 && b != 28;
}

// Wants a settled possession: more than 64 frames at 60 a second, the ball in the attacking half
// and no open path to goal. The count of behaviour 23 keeps the run to one player of the side at a
// time.
bool wantsOverlap23(const game::Player* p, const gameAiTeam& t)
{
    if (!commonStart(p) || p->st.role <= 28)
        return false;
    const std::uint8_t side = sideOf(p);
    if (!(t.possessionTicks > rateScaled(64)))
        return false;
    if (!ballInAttackHalf(side) || std::fabs(p->st.pos[2] - ballZ()) > 5819.3335f)
        return false;
    if (t.goalPathOpen != 0)
        return false;
    // A player with bit 24 in line group 0 or 1 needs no roll. Everybody else passes on a tenth of
    // his drive, so a drive of 50 gives a 5 percent chance.
    if ((!topBit(p, 24) || lineGroup(p) >= 2) && !gameRandomPercent(static_cast<std::uint16_t>(attackDrive(p) / 10)))
        return false;
    return !behaviourShouldEnd(p, 23) && countBehaviour(side, 23) == 0 && runToGoalOpen(p) == 0;
}

void clearBoth(std::uint8_t gameAiTeam::*field)
{
    // The member pointer lets one helper reset whichever role slot the caller names. A side
    // without a team object is skipped.
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side); t != nullptr)
            t->*field = 0;
}

// The overlap of one behaviour: while nobody of the side with the ball runs
// it, the last outfield player who wants it is chosen (0 when none).
template <typename Wants>
void pickOverlap(std::uint8_t gameAiTeam::*field, std::uint8_t id, Wants wants)
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(field);
        return;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    // While the run is under way the slot is left as it stands. The null test has to come first,
    // since t is dereferenced in the loop.
    if (t == nullptr || countBehaviour(side, id) > 0)
        return;
    std::uint8_t chosen = 0;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        // There is no early exit, so a later slot replaces an earlier one: if slots 3 and 8 both
        // want the run, 8 is written. All ten players are asked, and with them their rolls are
        // made.
        if (p != nullptr && wants(p, *t))
            chosen = p->st.slot;
    }
    t->*field = chosen;
}

// The player's present data state without the action test.
bool present(const game::Player* p)
{
    // The data pointer is tested before its bytes are read. A player with either leaving byte set
    // does not count, even if he is still flagged as in play.
    return p->st.active != 0 && p->data != nullptr && p->data->byte(game::SquadEntry::kInPlay) != 0 &&
           p->data->byte(game::SquadEntry::kLeavingA) == 0 && p->data->byte(game::SquadEntry::kLeavingB) == 0;
}

// The two players of a side nearest to a point inside a cone (half-width w
// in 1/256 turn, squared range r); 255 where nobody is found. The player in
// possession is skipped.
void nearestTwoInCone(std::uint8_t side, float x, float z, std::uint16_t angle, std::int32_t w, float r,
                      std::uint8_t out[2])
{
    out[0] = out[1] = 255;
    float best = 0.0f, second = 0.0f;
    const game::Player* holder = possessor();
    // The direction is taken to where the player will be after k frames at his present velocity,
    // while the distance uses where he stands now.
    const float k = static_cast<float>(gameAiStepFrames(4));
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || p == holder || !present(p))
            continue;
        const float dx = p->st.pos[0] - x, dz = p->st.pos[2] - z;
        const float d = dx * dx + dz * dz;
        if (!(d <= r))
            continue;
        const std::uint16_t to = plAngleBetween(x, z, p->st.pos[0] + k * p->st.vel[0], p->st.pos[2] + k * p->st.vel[2]);
        const std::int32_t a = plAngleDiff8(angle, to);
        // Close players count across a wider angle than w. The limits are the squares of 384, 512
        // and 768, so a player 300 away and 30/256 of a turn off the line is inside even when w is
        // 5.
        const bool inside = (a < 40 && d < 147456.0f) || (a < 24 && d < 262144.0f) || (a < 12 && d < 589824.0f) ||
                            a <= w;
        if (!inside)
            continue;
        // A new nearest player pushes the former one down to second place. Squared distances 900,
        // 400, 600 in slot order end with the 400 first and the 600 second. The 255 tests let the
        // first finds in, whatever best and second hold; on a tie the later slot goes ahead.
        if (out[0] == 255 || d <= best) {
            out[1] = out[0];
            second = best;
            out[0] = static_cast<std::uint8_t>(slot);
            best = d;
        } else if (out[1] == 255 || d <= second) {
            out[1] = static_cast<std::uint8_t>(slot);
            second = d;
        }
    }
}

}  // namespace

// The null test belongs here because wantsOverlap28 dereferences the player at once.
bool plAiWantsOverlap28(const game::Player* player) { return player != nullptr && wantsOverlap28(player); }

void gameAiRoleTask28() { pickOverlap(&gameAiTeam::roleSlot28, 28, [](const game::Player* p, const gameAiTeam&) { return wantsOverlap28(p); }); }

void gameAiRoleTask23() { pickOverlap(&gameAiTeam::roleSlot23, 23, wantsOverlap23); }

// Channel runners: for the side with the ball, a player near the ball who
// would reach it behind an opponent takes the channel of his quadrant
// around the ball (four channels, one runner each).
void gameAiSlot7TaskB()
{
    // A channel is freed once its player is not in behaviour 17. A player chosen by the last call
    // must therefore have been given that behaviour before this call, or his channel is open
    // again.
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        for (std::uint8_t& slot : t->roleSlot17)
            if (slot != 0) {
                const game::Player* p = gameAiPlayerOfSlot(slot);
                if (p == nullptr || behaviour(p) != 17)
                    slot = 0;
            }
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    const float refX = t->formationOffsetX;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || behaviour(p) != 8)
            continue;
        const float d = dirOf(p);
        const float x = p->st.pos[0] * d;
        // Roles up to 9 may go only while roleCooldownA is 0; higher roles ignore the cooldown.
        if (!(t->roleCooldownA == 0 || p->st.role > 9) || behaviourShouldEnd(p, 17))
            continue;
        // Once the ball is in the attacking half, the runner must be in that half too.
        if (!(x > 0.0f || !ballInAttackHalf(side)))
            continue;
        if (!(p->st.role < 29 || x <= refX * d - 512.0f))
            continue;
        // The runner must be within 6144 of the ball and within 3072 of his own target position,
        // so a player far out of place is not sent on a run.
        const float tx = p->st.targetX - p->st.pos[0], tz = p->st.targetZ - p->st.pos[2];
        if (p->st.ballDist > 6144 || tx * tx + tz * tz > 3072.0f * 3072.0f || roleClass(p) >= 4)
            continue;
        const std::uint16_t a = p->st.ballAngle;
        // A full turn is 0x10000, so each quadrant reaches 0x2000, or 45 degrees, to either side
        // of its axis. Angle 0x3000 is too far from 0 but 0x1000 from 0x4000, which gives q = 1.
        // An angle on a border goes to the quadrant tested first.
        int q = 3;
        if (plAngleDiff(a, 0) <= 0x2000)
            q = 0;
        else if (plAngleDiff(a, 0x4000) <= 0x2000)
            q = 1;
        else if (plAngleDiff(a, 0x8000) <= 0x2000)
            q = 2;
        if (t->roleSlot17[q] != 0 || x < refX * d - 4096.0f)
            continue;
        const bool ownHalf = d * (gameAiBallPointX() + ballX()) / 2.0f < 0.0f;
        // w is how far the opponent may stand off the player's line to the ball: about 7 degrees
        // level with or beyond refX, otherwise 22.5 with the ball in the own half and 11.25 with
        // it in the other.
        const std::uint32_t w = x >= refX * d ? 0x500 : (ownHalf ? 0x1000 : 0x800);
        const std::uint8_t rc = roleClass(p);
        const std::int32_t lead = rc <= 1 ? 0x500 : (rc <= 3 ? 0x300 : 0x100);
        const std::uint32_t otherFirst = firstOutfield(side ^ 1);
        for (std::uint32_t os = otherFirst; os < otherFirst + 10; ++os) {
            const game::Player* o = playerAt(os);
            if (o == nullptr || !o->isActive())
                continue;
            // The opponent has to be nearer to the ball by more than lead. In role class 2 lead is
            // 0x300 = 768, so for a player 5000 away an opponent at 4000 counts and one at 4300
            // does not. The return limits a call to one new runner.
            if (o->st.ballDist + lead < p->st.ballDist && plAngleDiff(o->st.ballAngle, a) <= w) {
                t->roleSlot17[q] = p->st.slot;
                return;
            }
        }
    }
}

// The goal lane: from where the ball is coming, is there anybody of the
// side defending that goal, other than its keeper, in the way?
void gameAiSlot7TaskC()
{
    gameAiFrameGlobals* g = globals();
    game::Manager* m = game::Manager::current();
    if (g == nullptr || m == nullptr || m->ball == nullptr)
        return;
    // Both flags are cleared first, since at most one side is judged per call; the other side's
    // flag then reads 0.
    g->goalLineOpen[0] = g->goalLineOpen[1] = 0;
    const float bx = ballX();
    const game::Player* p = nullptr;
    // The player fetched here just tells which side defends and which way it plays. Near either
    // end the end decides; between them it is the side gameAiTeamPlayersSide(1) names.
    if (bx > 7216.0f)
        p = playerAt(keeperSlot(1));
    else if (bx < -7216.0f)
        p = playerAt(keeperSlot(0));
    else
        p = playerAt(firstOutfield(gameAiTeamPlayersSide(1)));
    if (p == nullptr)
        return;
    const std::uint8_t side = sideOf(p);
    const game::Ball* b = m->ball;
    // A target frame outside the predicted path falls back to entry 0 instead of reading past the
    // array.
    const std::uint32_t f = b->targetFrame < game::kBallPathFrames ? b->targetFrame : 0;
    const float x = b->pathX[f], z = b->pathZ[f];
    // The side defends the goal behind it, so the sign is turned: a side playing towards +x has
    // its goal at -kPitchEnd.
    const float gx = -dirOf(p) * kPitchEnd;
    const std::uint16_t toCentre = plAngleBetween(x, z, gx, 0.0f);
    // The half-width is the angle between the goal centre and a point 939 to one side of it, so
    // the cone narrows as the ball's point moves further out.
    const std::int32_t w = plAngleDiff8(toCentre, plAngleBetween(x, z, gx, 939.0f));
    std::uint8_t pair[2];
    nearestTwoInCone(side, x, z, toCentre, w, kPitchEnd * kPitchEnd, pair);
    if (pair[0] == 255 || pair[0] == keeperSlot(side))
        g->goalLineOpen[side] = 1;
}

// ------------------------------------------------------------ holding and deep support

namespace {

// One of the first five AI events is a pass (kind 1) of the kinds 11..13.
bool recentLongPassEvent()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return false;
    for (int k = 0; k < 5; ++k) {
        const gameAiDecisionEntry& e = s->aiDecision.history[k];
        if (e.kind == 1 && e.bytes[32] >= 11 && e.bytes[32] <= 13)
            return true;
    }
    return false;
}

bool inPossession(std::uint8_t side)
{
    // With no match state the answer is false for both sides. pickHoldingMid then stops, while
    // pickDeepSupport reads it as being without the ball and goes on.
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[side] == 0;
}

void pickHoldingMid(std::uint8_t side)
{
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    // A player already in behaviour 20 keeps the job without being checked again. Otherwise the
    // slot is cleared first, so the early return below leaves no stale holder.
    if (t->roleSlot20 != 0) {
        const game::Player* p = gameAiPlayerOfSlot(t->roleSlot20);
        if (p != nullptr && behaviour(p) == 20)
            return;
    }
    t->roleSlot20 = 0;
    if (!inPossession(side) || strategyLevel(side) >= 4 || !ballInAttackZone(side))
        return;
    const gameAiShapeSide& shape = gameAiShapeOf(side);
    const std::uint32_t first = firstOutfield(side);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || !traitRoll(p))
            continue;
        const std::uint8_t r = p->st.role;
        const float d = dirOf(p);
        // The limit is halfway between frontX and midX: 6000 and 2000 give 4000 when d is 1.
        // Players further upfield than that are passed over.
        if (r < 10 || r > 23 || p->st.pos[0] * d > (shape.frontX + shape.midX) / 2.0f * d)
            continue;
        // Roles 10 to 14 pass without a line group test. Roles 17 to 21 need group 0, or group 1
        // with none of the bits 16, 20 and 21; roles 15, 16, 22 and 23 drop out.
        if (r >= 17 && r <= 21) {
            if (lineGroup(p) != 0 && (topBit(p, 21) || topBit(p, 20) || topBit(p, 16)))
                continue;
            if (lineGroup(p) > 1)
                continue;
        } else if (r > 14) {
            continue;
        }
        if (behaviour(p) == 20) {
            t->roleSlot20 = p->st.slot;
            return;
        }
        if (behaviour(p) == 8) {
            t->roleSlot20 = p->st.slot;
            break;
        }
    }
    if (t->roleSlot20 != 0)
        return;
    // The second search drops the position, trait and line group tests and takes the first active
    // player of roles 10 to 23 in behaviour 8.
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p != nullptr && p->isActive() && p->st.role >= 10 && p->st.role <= 23 && behaviour(p) == 8) {
            t->roleSlot20 = p->st.slot;
            return;
        }
    }
    const std::uint8_t level = strategyLevel(side);
    if (countDefenders(side, true) < countForwards(side ^ 1, true) || gameMatchRandom(5u * level) == 0) {
        float best = kPitchEnd;
        for (std::uint32_t slot = first; slot < first + 10; ++slot) {
            const game::Player* p = playerAt(slot);
            if (p == nullptr || !p->isActive() || p->st.role < 10 || p->st.role > 23 || lineGroup(p) > 1)
                continue;
            const float v = std::fabs(shape.lineX - p->st.pos[0]);
            if (v < best) {
                best = v;
                if (behaviour(p) == 8) {
                    t->roleSlot20 = p->st.slot;
                    return;
                }
            }
        }
    }
}

// Three passes loosen the conditions step by step, and the first pass that finds anybody decides.
// A player found in a stricter pass is therefore preferred to a better score in a looser one.
void pickDeepSupport(std::uint8_t side)
{
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    // An order of kind 4, the one the forward-run task gives, ends the deep support even while the
    // player is still in behaviour 53.
    if (t->roleSlot53 != 0) {
        const game::Player* p = gameAiPlayerOfSlot(t->roleSlot53);
        if (p != nullptr && p->isActive() && behaviour(p) == 53 && !gameAiHasPlayerOrder(p, 4))
            return;
    }
    t->roleSlot53 = 0;
    if (inPossession(side))
        return;
    const bool e = recentLongPassEvent();
    const gameAiShapeSide& shape = gameAiShapeOf(side);
    const float bz = ballZ();
    const std::uint32_t first = firstOutfield(side);
    for (int pass = 0; pass < 3; ++pass) {
        std::uint8_t chosen = 0;
        float best = 0.0f;
        for (std::uint32_t slot = first; slot < first + 10; ++slot) {
            const game::Player* p = playerAt(slot);
            if (p == nullptr || !p->isActive() || !traitRoll(p) || p->st.action != 7 || p->st.role < 10)
                continue;
            const std::uint8_t r = p->st.role;
            // After a recent long pass any role from 10 up may be considered. Otherwise pass 0
            // leaves out roles 11, 13, 18 and 20, and roles 24 to 28 come in from pass 1 if they
            // are in line group 0.
            bool ruleM = e;
            if (!e) {
                if (r == 15 || r == 16 || r == 22 || r == 23 || r >= 29)
                    continue;
                if (r < 24) {
                    if (lineGroup(p) == 2)
                        continue;
                    ruleM = !(r == 11 || r == 13 || r == 18 || r == 20) || pass >= 1;
                } else {
                    ruleM = pass >= 1 && lineGroup(p) == 0;
                }
            }
            if (!ruleM)
                continue;
            const float d = dirOf(p);
            // In the first two passes the player must be no further upfield than midX. A player in
            // behaviour 39 can be taken in the last pass alone, and then only with a mark target
            // and a pair timer below 67.
            bool counts = false;
            if (behaviour(p) == 39)
                counts = pass == 2 && markTarget(p) != 0 && pairTimer(p) < 67;
            else
                counts = pass >= 2 || p->st.pos[0] * d <= shape.midX * d;
            if (!counts)
                continue;
            const float az = std::fabs(p->st.pos[2]);
            // The lowest score wins. For z 2000, ball z 1000 and 500 from lineX, role 12 scores
            // 1000 + 1000 + 500 = 2500 and role 18 scores 3500, so central roles pay less for
            // standing wide.
            const float score = (r <= 14 ? az / 2.0f : az) + std::fabs(bz - p->st.pos[2]) +
                                std::fabs(p->st.pos[0] - shape.lineX);
            if (chosen == 0 || score < best) {
                best = score;
                chosen = p->st.slot;
            }
        }
        if (chosen != 0) {
            t->roleSlot53 = chosen;
            return;
        }
    }
}

}  // namespace

// Holding midfielder of the side with the ball and deep support of the
// side without it, both sides each.
void gameAiRoleTask20And53()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot20);
        clearBoth(&gameAiTeam::roleSlot53);
        return;
    }
    // Both sides go through both pickers; the possession test inside each clears the slot of a
    // side it does not apply to, unless its player is still in the matching behaviour.
    pickHoldingMid(0);
    pickHoldingMid(1);
    pickDeepSupport(0);
    pickDeepSupport(1);
}

// ------------------------------------------------------------ wing runners

namespace {

bool oneIn(std::uint32_t n) { return gameMatchRandom(n) == 0; }
// Zero counts as positive, so a player or a ball exactly on the middle line belongs to the
// positive flank.
float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Holds the slots chosen so far, 0 meaning free. left and right fill a free place and leave a
// taken one alone, so earlier passes and runners carried over have priority unless a caller writes
// L or R directly.
struct WingPick {
    std::uint8_t L = 0, R = 0;
    void left(const game::Player* p)
    {
        if (L == 0)
            L = p->st.slot;
    }
    void right(const game::Player* p)
    {
        if (R == 0)
            R = p->st.slot;
    }
};

// The extra runner when the attack options ask for one: the player of the
// given roles with the highest crossing ability.
std::uint8_t bestCrosser(std::uint8_t side, std::uint8_t lowRole, std::uint8_t highRole)
{
    std::uint8_t chosen = 0;
    // Starting at -1 lets a player with ability 0 be chosen. On equal ability the lowest slot
    // stays, and 0 is returned when no active player has a fitting role.
    std::int32_t best = -1;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.role < lowRole || p->st.role > highRole)
            continue;
        const std::int32_t v = scaled(p, 2, 20);
        if (v > best) {
            best = v;
            chosen = p->st.slot;
        }
    }
    return chosen;
}

}  // namespace

// Wing runners of the side with the ball: who runs down the left and the
// right flank (behaviours 9 and 10) and who makes the extra run (11).
void gameAiRoleTask9To11()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot9);
        clearBoth(&gameAiTeam::roleSlot10);
        clearBoth(&gameAiTeam::roleSlot11);
        return;
    }
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        // A runner keeps his slot while he is in behaviour 8, 9 or 36 and not engaged. Behaviour 8
        // is allowed so that a player just chosen is not released before he starts.
        if (const game::Player* p = t->roleSlot9 != 0 ? gameAiPlayerOfSlot(t->roleSlot9) : nullptr;
            p != nullptr && (engaged(p) || (behaviour(p) != 8 && behaviour(p) != 9 && behaviour(p) != 36)))
            t->roleSlot9 = 0;
        if (const game::Player* p = t->roleSlot10 != 0 ? gameAiPlayerOfSlot(t->roleSlot10) : nullptr;
            p != nullptr && (engaged(p) || (behaviour(p) != 8 && behaviour(p) != 10 && behaviour(p) != 36)))
            t->roleSlot10 = 0;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    const game::MatchState* s = game::gameMatch();
    if (t == nullptr || s == nullptr || s->gameSideLostBall[side] == 1)
        return;
    WingPick pick{t->roleSlot9, t->roleSlot10};
    // 0 means the flank needs no runner, 1 that the position of the ball asks for one, and 2 that
    // a phase flag does. A player may be picked for an unwanted flank, but the last two lines then
    // write 0.
    int wantL = 0, wantR = 0;
    t->roleSlot11 = 0;
    const float dir = sideDir(side);
    const float bx = ballX(), bz = ballZ();
    for (int k = 0; k < 4; ++k) {
        switch (t->phaseFlags[k]) {
        case 3: wantL = 2; break;
        // Flag 4 asks for a runner on the flank away from the ball: bz * dir >= 0 is the right
        // flank, and the left runner is wanted.
        case 4:
            if (bz * dir >= 0.0f)
                wantL = 2;
            else
                wantR = 2;
            break;
        case 2: wantR = 2; break;
        case 6:
            // The team settings' designated runner is not read here: the
            // runner comes from the side's best crossers.
            if (t->roleSlot11 == 0)
                t->roleSlot11 = bestCrosser(side, 0, 7);
            if (t->roleSlot11 == 0)
                t->roleSlot11 = bestCrosser(side, 8, 9);
            break;
        default: break;
        }
    }
    const float b = bz * dir;
    // The ball's own flank is wanted at least at level 1. A left runner already in behaviour 9
    // stays wanted while the ball is less than 1024 across the middle, so a small shift such as b
    // = 500 does not end his run.
    if (b >= 0.0f) {
        wantR = wantR > 1 ? wantR : 1;
        const game::Player* l = pick.L != 0 ? gameAiPlayerOfSlot(pick.L) : nullptr;
        if (l != nullptr && behaviour(l) == 9 && b < 1024.0f && wantL == 0)
            wantL = 1;
    } else {
        wantL = wantL > 1 ? wantL : 1;
        const game::Player* r = pick.R != 0 ? gameAiPlayerOfSlot(pick.R) : nullptr;
        if (r != nullptr && behaviour(r) == 10 && b > -1024.0f && wantR == 0)
            wantR = 1;
    }
    const game::Player* holder = possessor();
    auto filter = [&](const game::Player* p, bool needClass) {
        return p != nullptr && p->isActive() && p != holder && p->st.slot != ballPlayer(side, 0) && traitRoll(p) &&
               (!needClass || behaviourClass(p) == 0);
    };
    const float a = bx * dir;
    std::int32_t forwards = 0;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot)
        if (const game::Player* p = playerAt(slot); p != nullptr && p->st.role > 28)
            ++forwards;
    // With fewer than three forwards the full-backs without a set run option start earlier, once
    // the ball is past -2048 instead of 2048.
    const float tBar = forwards < 3 ? -2048.0f : 2048.0f;
    const std::uint32_t first = firstOutfield(side);

    // Pass 1: the full-backs on the ball's flank.
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (!filter(p, true) || signOf(p->st.pos[2]) != signOf(bz) || p->st.pos[0] * dir < -6732.5f)
            continue;
        std::uint8_t o = runOption(p);
        if (p->st.role == 8 && pick.L == 0 && pick.R != p->st.slot) {
            // Options that point to the other flank are sometimes turned into one that allows the
            // run: 5 becomes 4 half the time, and 6 becomes 255 one time in four. Role 9 below
            // mirrors this with 3 and 2.
            if (o == 5 && oneIn(2))
                o = 4;
            else if (o == 6 && oneIn(4))
                o = 255;
            // Each option has its own line the ball must have passed. With the ball at a = -5000
            // option 3 already lets the player go, while option 2 waits until -2048.
            if ((o == 2 && a > -2048.0f) || (o == 3 && a > -6144.0f) || (o == 4 && a > -4096.0f) ||
                (o == 255 && a > tBar))
                pick.left(p);
        } else if (p->st.role == 9 && pick.R == 0 && pick.L != p->st.slot) {
            if (o == 2 && oneIn(4))
                o = 255;
            else if (o == 3 && oneIn(2))
                o = 4;
            if ((o == 4 && a > -4096.0f) || (o == 5 && a > -6144.0f) || (o == 6 && a > -2048.0f) ||
                (o == 255 && a > tBar))
                pick.right(p);
        }
    }
    // Pass 2: the wide midfielders and wingers, last slot first.
    for (std::uint32_t slot = first + 9; slot >= first; --slot) {
        const game::Player* p = playerAt(slot);
        if (!filter(p, true) || p->st.pos[0] * dir < -6732.5f)
            continue;
        if (!(signOf(p->st.pos[2]) == signOf(bz) || wantL == 2))
            continue;
        const std::uint8_t r = p->st.role, o = runOption(p);
        // A winger or wide midfielder at least 8729 across from the ball may replace a runner
        // already picked. This is why L and R are written directly here instead of through left
        // and right.
        const bool far = std::fabs(bz - p->st.pos[2]) >= 8729.0f;
        if ((r == 15 || r == 22) && (pick.L == 0 || far)) {
            // The two rolls for option 6 together give a chance of one in four.
            if (o == 2 || o == 3 || o == 4 || o == 255 || (o == 5 && oneIn(2)) || (o == 6 && oneIn(2) && oneIn(2)))
                pick.L = p->st.slot;
        } else if ((r == 16 || r == 23) && (pick.R == 0 || far)) {
            if (o == 4 || o == 5 || o == 6 || o == 255 || (o == 3 && oneIn(2)) || (o == 2 && oneIn(2) && oneIn(2)))
                pick.R = p->st.slot;
        } else if (r == 29) {
            pick.left(p);
        } else if (r == 30) {
            pick.right(p);
        }
    }
    // Pass 3: with the ball in the attacking half, anybody not yet running.
    if (a > 0.0f) {
        const std::uint8_t level = strategyLevel(side);
        // In the first 64 frames of a possession (at 60 a second) strategy level 3 is needed;
        // after that level 2 is enough.
        const bool levelOk = t->possessionTicks < rateScaled(64) ? level >= 3 : level >= 2;
        // The counter is unsigned, so counting down ends only because first is above 0.
        for (std::uint32_t slot = first + 9; slot >= first; --slot) {
            const game::Player* p = playerAt(slot);
            if (!filter(p, false))
                continue;
            // Behaviour class is not asked for in this pass, so this list keeps out players who
            // already have a job of their own.
            switch (behaviour(p)) {
            case 1: case 2: case 6: case 9: case 10: case 11: case 13: case 15: case 16: case 17: case 18:
            case 19: case 20: case 22: case 23: case 24: case 28: case 32:
                continue;
            default: break;
            }
            if (signOf(p->st.pos[2]) != signOf(bz) || p->st.pos[0] * dir < -6732.5f)
                continue;
            const std::uint8_t r = p->st.role, o = runOption(p);
            if (r > 23 && t->spaceAhead != 0)
                continue;
            const std::uint32_t lg7 = 7u * static_cast<std::uint32_t>(lineGroup(p));
            // For the left flank, options 2 to 4 and those above 7, such as 255, pass at once, 0
            // and 1 pass one time in four, and 5 to 7 are refused. ruleE is the mirror image for
            // the right.
            auto ruleC = [&]() {
                if (o == 0 || o == 1) {
                    if (oneIn(4))
                        pick.left(p);
                } else if (o < 5 || o > 7) {
                    pick.left(p);
                }
            };
            auto ruleE = [&]() {
                if (o == 0 || o == 7) {
                    if (oneIn(4))
                        pick.right(p);
                } else if (o > 3) {
                    pick.right(p);
                }
            };
            // A stricter gate before ruleC for central players: line group 1 gives a chance of one
            // in 7 and group 2 one in 14, and the strategy level must allow it too.
            auto ruleA = [&]() {
                if (o == 0 || o == 1 || o == 5 || o == 6 || o == 7)
                    return;
                if (oneIn(lg7) && levelOk)
                    ruleC();
            };
            auto ruleD = [&]() {
                if (o > 3 && o != 7 && oneIn(lg7) && levelOk)
                    ruleE();
            };
            switch (r) {
            case 10: case 11: case 12: ruleA(); break;
            case 13: case 14: ruleD(); break;
            case 15: case 17: case 18: case 22: case 24: case 25: ruleC(); break;
            case 16: case 20: case 21: case 23: case 27: case 28: ruleE(); break;
            case 29: pick.left(p); break;
            case 30: pick.right(p); break;
            case 26:
                if (p->st.pos[2] * dir >= 0.0f) {
                    if (((o == 4 || o == 255) && oneIn(10)) || ((o == 5 || o == 6) && oneIn(4)))
                        pick.right(p);
                } else if (((o == 2 || o == 3) && oneIn(4)) || ((o == 4 || o == 255) && oneIn(10))) {
                    pick.left(p);
                }
                break;
            case 31: case 32: case 36: case 37:
                // The rolls multiply: option 3 in line group 1 passes one time in 10 here and one
                // in 7 in ruleA, about one in 70 overall.
                if (o == 2 || (o == 3 && oneIn(10)) || (o == 255 && oneIn(20)))
                    ruleA();
                break;
            case 34: case 35: case 39: case 40:
                if (o == 6 || (o == 5 && oneIn(10)) || (o == 255 && oneIn(20)))
                    ruleD();
                break;
            default: break;
            }
        }
    }
    // A wide run already under way cancels the runner of its flank.
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        // This has to come after the passes, since it takes back a pick they may have made. The
        // first player found in behaviour 24 decides, and the other flank is untouched.
        const game::Player* p = playerAt(slot);
        if (p != nullptr && behaviour(p) == 24) {
            if (p->st.pos[2] * dir <= 0.0f)
                pick.L = 0;
            else
                pick.R = 0;
            break;
        }
    }
    t->roleSlot9 = wantL != 0 && pick.L != 0 ? pick.L : 0;
    t->roleSlot10 = wantR != 0 && pick.R != 0 ? pick.R : 0;
}

// ------------------------------------------------------------ forward runs

namespace {

// The team settings' forward-run rate, its step setting and the attacking
// slider are not read here: they stand at their middle values.
constexpr std::uint8_t kForwardRunRate = 50;
constexpr std::uint8_t kForwardRunStep = 1;
constexpr std::int32_t kSliderC = 50;

std::int32_t forwardRunBudget(std::uint8_t level, std::int32_t extraAbove3)
{
    // Whole-number halving: level 1 gives 0, level 3 gives 1, and level 4 gives 2 plus
    // extraAbove3.
    std::int32_t b = level / 2;
    if (level > 2 && kSliderC > 50)
        b += (kSliderC - 50) / 20;
    if (level > 3)
        b += extraAbove3;
    return b;
}

}  // namespace

bool gameAiCanMakeForwardRun(const game::Player* p)
{
    // Checks the side's budget first, then the player's movement, ability, position and role. It
    // contains random rolls, so a refusal now does not rule out a yes on the next call.
    const std::uint8_t side = sideOf(p);
    const std::uint8_t level = strategyLevel(side);
    std::int32_t budget = forwardRunBudget(level, 2);
    if (budget > 6)
        budget = 6;
    // Orders 4 and 6 and behaviours 13 and 15 share one budget. At level 4 that budget is 2 + 2 =
    // 4, so four such runs under way stop a fifth.
    const std::int32_t used = gameAiCountPlayerOrders(side, 4) + gameAiCountPlayerOrders(side, 6) +
                              countBehaviour(side, 13) + countBehaviour(side, 15);
    if (!(used < budget))
        return false;
    const float d = dirOf(p);
    if (p->st.vel[0] * d < 0.0f)
        return false;
    const std::int32_t s25 = scaled(p, 25, 40);
    if (static_cast<std::int32_t>(gameMatchRandom(100)) > s25)
        return false;
    const float x = p->st.pos[0] * d;
    if (x >= 9264.0f)
        return false;
    const std::uint8_t b = behaviour(p);
    if (b == 16 || b == 20 || b == 28)
        return false;
    const std::int32_t lg = lineGroup(p);
    // Roles below 15 face extra tests: line group 0 is refused, group 1 needs role 8 or higher and
    // the ball beyond 6016, and group 2 needs the ball in the attack zone. The second roll wants
    // ability 50 or more; at 60 it passes for rolls of 0 to 10.
    if (p->st.role < 15) {
        if (lg == 0)
            return false;
        if (lg == 1 && !(ballX() * d > 6016.0f && p->st.role >= 8))
            return false;
        if (lg == 2 && !ballInAttackZone(side))
            return false;
        if (!(s25 >= static_cast<std::int32_t>(gameMatchRandom(100)) + 50))
            return false;
    }
    // The permitted gap to frontX widens with the line group: 5120 for group 0, 8960 for group 1.
    // Holding order 4 already blocks this way in.
    if (std::fabs(gameAiShapeOf(side).frontX - p->st.pos[0]) < static_cast<float>(lg * 3840 + 5120) &&
        !gameAiHasPlayerOrder(p, 4))
        return true;
    const gameAiTeam* t = gameAiTeamOf(side);
    // What remains is for roles above 35: a player who failed the test above may still run when
    // the path to goal is open and the ball is ahead of him.
    return p->st.role > 35 && t != nullptr && t->goalPathOpen != 0 && ballX() * d > x;
}

// Forward runs: early in a possession, players near the ball player that
// may run forward get a forward-run order, within the side's budget.
void gameAiSlot6TaskC()
{
    if (!gameAiTeamDecisionsAllowed())
        return;
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    const gameAiTeam* t = gameAiTeamOf(side);
    const game::MatchState* s = game::gameMatch();
    if (t == nullptr || s == nullptr || t->possessionTicks >= 64)
        return;
    const game::Player* b = playerAt(ballPlayer(side, 0));
    if (b == nullptr || s->gameSideLostBall[sideOf(b)] == 1 || ballInOwnZone(side))
        return;
    // One roll decides for the whole side in this call, before any player is looked at.
    if (static_cast<std::int32_t>(gameMatchRandom(100)) > gameAiStepRate(kForwardRunRate, kForwardRunStep))
        return;
    const std::int32_t budget = forwardRunBudget(strategyLevel(side), 1);
    // Counting starts from the orders already given, so repeated calls share the budget. Here
    // level 4 allows 2 + 1 = 3, while gameAiCanMakeForwardRun applies its own wider count as well.
    std::int32_t count = gameAiCountPlayerOrders(side, 4);
    for (int k = 0; k < 10 && count < budget; ++k) {
        // Slots outside 1 to 22 are treated as empty entries of the list. Its order matters, since
        // earlier entries use up the budget first.
        const std::uint8_t slot = b->st.nearBySide[side][k];
        game::Player* p = slot >= 1 && slot <= 22 ? playerAt(slot) : nullptr;
        if (p == nullptr || p == b || !p->isActive() || p->st.slot == ballPlayer(side, 0) || p->st.controlKind == 0)
            continue;
        // The count rises only when the order was accepted, so a refused order leaves room for the
        // next player.
        if (gameAiCanMakeForwardRun(p) && gameAiAddPlayerOrder(p, 4, 10, 1))
            ++count;
    }
}
