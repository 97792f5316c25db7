// The goal guard (52): a player drops onto his own goal line. Also the
// role check the think runs for the attacking and support behaviours.
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

float attackSign(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }

}  // namespace

void plAiBehGuardGoal(game::Player* player)
{
    if (player == nullptr)
        return;
    gameAiTeam* t = gameAiTeamOf(mk::sideOf(player));
    const float gx = -attackSign(player) * 13465.0f;
    if (t != nullptr) {
        t->placePoint[0] = gx;
        t->placePoint[1] = 0.0f;
    }
    if (plAiRoleCheckFor(player, 52)) {
        plAiEndBehaviour(player);
        return;
    }
    plAiRunTo(player, gx, 0.0f);
}

// The role check of the think's tail for the attacking and support
// behaviours (8..35): nothing more is said of it than that it checks the
// role, so it asks the same end rules the behaviours' own handlers ask
// (17, 22, 23 and 28 have them) and ends the behaviour when they say so.
void gameAiRoleCheck(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return;
    const std::uint8_t b = p->aiRecord.behaviour;
    if (b >= 8 && b <= 35 && plAiRoleCheckFor(p, b))
        plAiEndBehaviour(p);
}
