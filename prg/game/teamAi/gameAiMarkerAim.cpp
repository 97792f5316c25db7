// Whether a marker of the throw-in's set-up takes his team's restart aim
// point as his move target. The marking placement has just written his
// place there, and the team AI's own restart marking hands every marker his
// place the same way; only the match mode that leaves the marking alone (4)
// keeps the targets the placements gave.
#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/teamAi/gameAiTeam.h"

bool gameAiMarkerTakesAim(std::uint8_t side)
{
    if (side > 1 || gameAiTeamOf(side) == nullptr)
        return false;
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->clock.modeByte1 != 4;
}
