// Small services the carrier's entries and the shot tests ask of the team
// AI: the designated ball player's receiver in a cone, and the goal-lane
// flag the slot-7 team task keeps.
#include <cstdint>

#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"

using namespace carry;

// The carrier's name for the pick with an explicit filter (a) and score
// mode (b); like every pick it answers only for the side's ball player.
std::uint8_t gameAiPickReceiverInCone(game::Player* player, std::uint16_t direction, std::int32_t rating,
                                      std::uint16_t width, std::int32_t a, std::int32_t b)
{
    return gameAiPickPassReceiverWith(player, direction, rating, width, a, b);
}

std::uint8_t gameAiGoalLineOpen(std::uint8_t side)
{
    const gameAiFrameGlobals* g = aitask::globals();
    return g != nullptr && side < 2 ? g->goalLineOpen[side] : 0;
}
