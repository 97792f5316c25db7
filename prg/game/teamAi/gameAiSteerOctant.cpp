// The steering direction the team AI prefers for an angle: toward it as far
// as the player's heading and the side's octant costs allow (the team AI's
// turn-limited direction). A player the pass receiver rating finds both off
// the heading and off this direction is one the ball player cannot turn to.
#include <cstdint>

#include "prg/game/teamAi/gameAiDirection.h"

std::uint16_t gameAiSteerOctant(game::Player* player, std::uint16_t angle);

std::uint16_t gameAiSteerOctant(game::Player* player, std::uint16_t angle)
{
    return gameAiTurnLimitedDirection(angle, player, nullptr);
}
