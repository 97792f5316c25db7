// The small steps the dead-ball walk asks of the player object: where the
// walker looks, how his walking direction bends round opponents, and the
// stop when his way is blocked; and the computer's restart evaluator that
// the running decisions of a player without the ball ask: it hands him over
// to the dead-ball walk once play has stopped, and asks the sliding tackle
// while play goes on.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiDirection.h"

namespace game {

// The pressing and marking runs, the block's charge, the run for a ball and
// the loose-ball decision ask it at their own step; an answer of 1 ends
// their frame's decisions. A player whose open-play decision runs while play
// has stopped leaves it for the dead-ball walk.
std::int32_t Player::restartEvalB()
{
    if (gameIsPlayOn())
        return decideSlideTackle();
    return stopToStand();
}

}  // namespace game

// In the special (practice) mode the walker keeps his head and eyes on the
// ball; in a match the walk's sub-states choose his look themselves.
void plSpecialModeLook(game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    if (p == nullptr || s == nullptr || s->specialMode == 0)
        return;
    p->setHeadLook(1);
    p->setEyeLook(1);
}

// The walking direction is kept when no opponent stands within 2 m inside
// 1/32 turn either side of it; otherwise it bends by 1/16, then 1/8 turn,
// left before right, and stays as it was when every bend is blocked too.
std::uint16_t plCheckWalkPath(game::Player* p, std::uint16_t direction)
{
    if (p == nullptr)
        return direction;
    constexpr std::uint16_t kHalfWidth = 0x800;
    constexpr float kRangeSq = 512.0f * 512.0f;
    if (gameAiIsDirectionClear(p, direction, kHalfWidth, kRangeSq))
        return direction;
    static constexpr std::int32_t kBends[4] = {0x1000, -0x1000, 0x2000, -0x2000};
    for (const std::int32_t bend : kBends) {
        const auto a = static_cast<std::uint16_t>(direction + bend);
        if (gameAiIsDirectionClear(p, a, kHalfWidth, kRangeSq))
            return a;
    }
    return direction;
}

// A walker whose way leaves the pitch just ahead stops at its edge (the
// player object's stop at the restart place), unless the stadium lets him
// walk on there; a walker with another player within 1 m straight ahead
// (inside 24/256 of his way) stops there and chooses his dead-ball place
// afresh.
void plDeadBallObstacleStep(game::Player* p)
{
    if (p == nullptr || p->st.speed <= 0)
        return;
    const std::uint16_t sub = p->st.subState;
    p->stopAtRestartPlace();
    if (p->st.action != 253 || p->st.subState != sub || p->st.speed <= 0)
        return;
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* q = m->getPlayerRef(slot);
        if (q == nullptr || q == p || q->st.active == 0)
            continue;
        if (p->st.distSqTo[slot] > 65536.0f || plAngleDiff8(p->st.angleTo[slot], p->st.moveDir) > 24)
            continue;
        p->st.speed = 0;
        p->st.moveDir = p->st.facing;
        p->chooseRestartTarget();
        return;
    }
}
