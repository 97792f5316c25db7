// The goal kick's partner: of the taker's ten outfield team-mates, the one
// whose formation place lies nearest the restart spot.
#include <cmath>
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

// The formation places are the team's table of line-up places
// (`kickOffPositions`, line-up numbers 1..11 for a side attacking toward
// +x): place k of the ten outfield players is line-up number k + 2, turned
// by the player's attack direction. The partner stays as it was when no
// team-mate takes part.
void gamePickGoalKickPartner()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    std::uint8_t takerId = gameRestartTaker(0);
    const std::uint8_t takerNumber = takerId == gameNoneId ? 255 : gamePlayerNumberOfId(&takerId);
    const std::uint32_t first = (takerId == gameNoneId || takerNumber > 11) ? 13 : 2;
    float spotX = 0.0f, spotZ = 0.0f;
    gameGetRestartPosition(&spotX, &spotZ);
    std::int64_t best = 0;
    std::uint8_t partner = gameNoneId;
    bool found = false;
    for (std::uint32_t k = 0; k < 10; ++k) {
        game::Player* p = m->getPlayerRef(first + k);
        if (p == nullptr || !p->checkDataState())
            continue;
        const game::TeamManager* team = p->st.side <= 1 ? m->teams[p->st.side] : nullptr;
        if (team == nullptr)
            continue;
        const std::int32_t dir = p->st.attackDir < 0 ? -1 : 1;
        const float placeX = static_cast<float>(team->kickOffPositions[k + 1][0] * dir);
        const float placeZ = static_cast<float>(team->kickOffPositions[k + 1][1] * dir);
        const std::int64_t dz = std::lround(placeZ - spotZ);
        const std::int64_t dx = std::lround(placeX - spotX);
        const std::int64_t d = dz * dz + dx * dx;
        if (!found || d < best) {
            found = true;
            best = d;
            partner = p->st.playerId;
        }
    }
    if (found)
        gameSetRestartTaker(1, partner);
}
