// Tests the open-play behaviours ask of the team: whether a run behind the
// defence (behaviour 18) still suits the player, whether a wide defender
// keeps pushing on (behaviour 29), and whether a defender must stay for an
// attacker who threatens his goal.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"

using namespace aitask;

namespace {

bool randomOn()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
std::int32_t r100() { return randomOn() ? static_cast<std::int32_t>(sysRandomNext() % 100u) : 0; }

float attackDirF(std::uint8_t side)
{
    const gameAiTeam* t = gameAiTeamOf(side);
    return t != nullptr && t->attackDir < 0.0f ? -1.0f : 1.0f;
}

std::int32_t bit(std::uint8_t v, int n) { return (v >> n) & 1; }

bool defends(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side < 2 && s->gameSideLostBall[side] != 0;
}

// Others of the side in the behaviour (the asking player not counted).
std::int32_t othersIn(const game::Player* p, std::uint8_t id)
{
    return countBehaviour(sideOf(p), id) - (behaviour(p) == id && p->isActive() ? 1 : 0);
}

}  // namespace

bool plAiWantsBehaviour18(game::Player* player)
{
    game::Player* p = player;
    if (p == nullptr || !gameAiTeamDecisionsAllowed() || !traitRoll(p) || engaged(p))
        return false;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return false;
    const float a = attackDirF(side);
    const float x = p->st.pos[0], z = p->st.pos[2];
    const float X = x * a;
    const std::uint8_t level = strategyLevel(side);
    std::int32_t k = level == 0 ? 0 : level == 1 ? (plAiBallInAttackHalf(p) ? 1 : 0) : (level > 4 ? 4 : level);
    if (p->st.role > 28) {
        k += countForwards(side, false);
        if (X > 9264.0f)
            return false;
    }
    const float midX = gameAiShapeOf(side).midX * a;
    std::int32_t n = 0;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11u; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q != nullptr && q->isActive() && behaviourClass(q) == 2 && q->st.pos[0] * a >= midX)
            ++n;
    }
    if (const std::int32_t f = countForwards(side, true) - 2; f > 0)
        n += f;
    if (k <= n)
        return false;
    const std::uint8_t ro = runOptions(p);
    if (r100() > scaled(p, 25, 40) / 2 + 10 + 8 * bit(ro, 4) + 4 * bit(ro, 3) + 4 * bit(ro, 5))
        return false;
    const float B = ballX() * a;
    if (roleClass(p) == 4) {
        if (B - 2048.0f < X && X > p->st.targetX * a + 2048.0f)
            return true;
        if (std::fabs(z - ballZ()) > 4096.0f && std::fabs(z) < 5160.0f && X > midX)
            return true;
    }
    if (p->st.role < 10)
        return false;
    // "Nobody of the side in behaviour 18" leaves the asker out: he is in it.
    const bool alone = othersIn(p, 18) == 0;
    if (p->st.role > 14) {
        return std::fabs(x - gameAiShapeOf(side ^ 1).lineX) > 2048.0f && std::fabs(x - ballX()) <= 3072.0f &&
               std::fabs(z - ballZ()) <= 8729.0f && (std::fabs(z) <= 5160.0f || alone) && X < B &&
               gameAiIsDirectionClear(p, p->st.baseFacing, 0x2000, 2048.0f * 2048.0f);
    }
    if (t->goalPathOpen != 0 && std::fabs(z) < 5160.0f) {
        if (runToGoalOpen(p) != 0 || X > midX)
            return true;
        return alone && std::fabs(x - gameAiShapeOf(side).frontX) <= 4096.0f;
    }
    return false;
}

bool plAiWideDefenderKeep(game::Player* player)
{
    game::Player* p = player;
    if (p == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    if (gameAiBallInAttackZone(p) || defends(side))
        return false;
    const float lag = behaviour(p) == 29 ? 2560.0f : 2048.0f;
    if (d * ballX() - lag > d * p->st.pos[0])
        return false;
    // A team-mate already waiting in the attacked third: no need to push on.
    std::uint8_t marks[10] = {};
    gameAiFrontReceiversInto(p, 0, marks);
    for (std::uint32_t i = 0; i < 10; ++i) {
        const game::Player* q = playerAt(firstOutfield(side) + i);
        if (marks[i] != 0 && q != nullptr && q->st.pos[0] * d > 8240.0f)
            return false;
    }
    return true;
}

// The threat is worked out as follows (no finer rule is given): an opponent
// other than the ball holder threatens when he stands in the penalty area
// the player defends, when he runs at that goal (his movement within 0x2000
// of his angle to its centre, faster than half his top speed), or when his
// place stepFrames[16] frames on lies in that area.
bool plAiAttackerRunTest(game::Player* player)
{
    game::Player* p = player;
    if (p == nullptr || p->st.role > 9)
        return false;
    const gameAiFrameGlobals* g = globals();
    if (g != nullptr && g->aiHold != 0)
        return false;
    const std::uint8_t side = sideOf(p);
    const float goalX = -13465.0f * dirOf(p);
    const auto inArea = [goalX](float x, float z) {
        return std::fabs(z) <= 5160.0f && (goalX < 0.0f ? x < -9264.0f : x > 9264.0f);
    };
    const game::Player* holder = possessor();
    const float ahead = static_cast<float>(gameAiStepFrames(16));
    for (std::uint32_t slot = keeperSlot(side ^ 1); slot < keeperSlot(side ^ 1) + 11u; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q == nullptr || q == holder || !q->isActive())
            continue;
        const float x = q->st.pos[0], z = q->st.pos[2];
        if (inArea(x, z))
            return true;
        const std::int32_t top = 6400 - 12 * static_cast<std::int32_t>(q->st.speedPenalty);
        const auto toGoal = static_cast<std::uint16_t>(q->angleToPoint(goalX, 0.0f) - q->st.moveDir);
        const std::uint16_t off = toGoal > 0x8000u ? static_cast<std::uint16_t>(0x10000u - toGoal) : toGoal;
        if (off < 0x2000 && q->st.speed * 2 > top)
            return true;
        if (inArea(x + ahead * q->st.vel[0], z + ahead * q->st.vel[2]))
            return true;
    }
    return false;
}
