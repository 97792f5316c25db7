// The pressing and goal-cover tests: who may press the ball carrier, and
// when the pressing (51) and the goal-cover (52) behaviours end. The team
// decisions pick their players with them and the behaviours' own handlers
// ask the same questions each frame, so both always agree.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/player/plHelpers.h"

namespace aitask {

namespace {

float sq(float v) { return v * v; }

// The side has the ball and the player holds it or is its first ball player.
// Not when the other side has just won the ball (the first AI event is a
// type-10 regain by one of its players) and the player stands behind his
// side's mid line: that ball is no longer his side's to count on.
bool sideHasBall(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || s->gameSideLostBall[side] != 0)
        return false;
    std::uint8_t kind = 0, slot = 0;
    std::int32_t frame = 0;
    if (gameAiTouchEntry(0, &kind, &slot, &frame) && kind == 10 && slot >= 1 && slot <= 22 &&
        (slot > 11 ? 1 : 0) != side) {
        const float d = dirOf(p);
        if (d * p->st.pos[0] < d * gameAiMidLineX(side))
            return false;
    }
    return p == possessor() || p->st.slot == ballPlayer(side, 0);
}

}  // namespace

float acrossSq(const game::Player* p)
{
    const float d = dirOf(p);
    return static_cast<float>(p->st.ballDistSq) - sq(d * ballX() - d * p->st.pos[0]);
}

bool canPress(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    if (p->st.role > 7 || p->st.slot == ballPlayer(side, 0) || p->st.action != 7)
        return false;
    const std::uint8_t defending = gameAiTeamPlayersSide(1);
    const std::uint8_t rc = roleClassOfSlot(firstOutfield(defending));
    const float d = dirOf(p);
    const game::Player* lead = playerAt(ballPlayer(side, 0));
    const gameAiTeam* other = gameAiTeamOf(side ^ 1);
    // A fast break against a deep side: press whoever is marked.
    const bool skipMarking = (rc == 2 || rc == 3 || rc == 5) && lead != nullptr &&
                             lead->st.pos[0] * d > ballX() * d && other != nullptr && other->goalPathOpen != 0 &&
                             other->spaceAhead != 0;
    if (!skipMarking && behaviour(p) == 39 && markingSlot(p) != 0) {
        const game::Player* marked = gameAiPlayerOfSlot(static_cast<std::uint32_t>(markingSlot(p)));
        if (marked != nullptr && pairTimer(marked) > 33)
            return false;
    }
    return behaviourClass(p) == 0 && std::fabs(p->st.pos[2] - ballZ()) <= kPitchSide && behaviour(p) != 45;
}

bool pressShouldEnd(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    if (isBallPair(p))
        return false;
    // Pressing goes on while a ball player of the side still faces his own goal.
    for (int k = 0; k < 2; ++k) {
        const game::Player* q = playerAt(ballPlayer(side, k));
        if (q == nullptr || plAngleDiff(q->st.ballAngle, q->st.ownGoalAngle) <= 0x6000)
            return false;
    }
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || t->markingFlag == 0)
        return true;
    if (ballPlayer(side ^ 1, 0) != 255) {
        const std::uint32_t first = firstOutfield(side);
        for (std::uint32_t slot = first; slot < first + 10; ++slot) {
            const game::Player* q = playerAt(slot);
            if (q == nullptr || q == p || q->st.action != 7 || markTarget(q) != 0 || isBallPair(q))
                continue;
            if (acrossSq(q) < acrossSq(p) && canPress(q))
                return true;
        }
    }
    return roleClass(p) > 3;
}

bool coverShouldEnd(const game::Player* p)
{
    const float d = dirOf(p);
    const float x = p->st.pos[0] * d;
    const bool central = std::fabs(p->st.pos[2]) < 2344.0f;
    const game::Player* keeper = playerAt(keeperSlot(sideOf(p)));
    const bool keeperStill = keeper != nullptr && keeper->st.speed == 0;
    if (x < -6732.5f && keeperStill && central)
        return true;
    if (x < -9264.0f && central)
        return true;
    return sideHasBall(p) && x < 0.0f;
}

}  // namespace aitask

// The per-player think asks the team side whether a behaviour should end.
bool plAiRoleCheckFor(game::Player* player, std::int32_t behaviour)
{
    return player != nullptr && behaviour >= 0 && behaviour <= 255 &&
           aitask::behaviourShouldEnd(player, static_cast<std::uint8_t>(behaviour));
}
