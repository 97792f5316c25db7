// The flag of a side's team work record that the slide decisions read: the
// side's defending flag as the team AI's possession task last saw it
// (lastPossession, kept every frame), 1 while the side defends.
#include <cstdint>

#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace game {

std::uint8_t gameTeamWorkFlag(std::uint8_t side)
{
    const gameAiTeam* t = gameAiTeamOf(side);
    return t != nullptr ? t->lastPossession : 0;
}

}  // namespace game
