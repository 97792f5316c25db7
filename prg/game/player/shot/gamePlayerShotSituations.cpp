// Two match situations the shot start and the after-kick notice read: the
// goal-line defence of the practice mode, and the aim beside a keeper who
// has left the middle of his goal.
#include <cmath>
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotSituations.h"

// Top state 2, phase 7, with the special mode 1 of match mode 4.
bool gameIsGoalLineDefence()
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return false;
    return m->stateBytes[0] == 2 && m->stateBytes[1] == 7 && s->specialMode == 1 && s->clock.modeByte1 == 4;
}

// From inside the opposing goal area (5.5 m deep, |z| below 2344) at a
// keeper standing a metre or more off the goal's middle: aim at the inside
// of the post farther from him.
bool plKeeperSideAim(game::Player& p, std::uint16_t& direction)
{
    const float dir = p.st.attackDir < 0 ? -1.0f : 1.0f;
    if (p.st.pos[0] * dir <= 13465.0f - 1408.0f || std::fabs(p.st.pos[2]) >= 2344.0f)
        return false;
    const game::Manager* m = game::Manager::current();
    const game::Player* k = m != nullptr ? m->getPlayerRef(p.st.slot >= 12 ? 1 : 12) : nullptr;
    if (k == nullptr || std::fabs(k->st.pos[2]) < 256.0f)
        return false;
    const float z = k->st.pos[2] > 0.0f ? -732.0f : 732.0f;
    direction = p.angleToPoint(dir * 13465.0f, z);
    return true;
}
