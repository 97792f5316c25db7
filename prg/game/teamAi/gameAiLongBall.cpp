// Two questions of the holder's think and the shot rows about the way
// forward: is the long ball on, and who stands in the lane to the goal.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/teamAi/gameAiHolder.h"

// The long ball is played to the team-mate that the long pass's own
// partner choice would pick (one ahead of the holder, at least 12 m off,
// toward the attacked goal, with the way there open); with nobody to pick
// the long pass would have no partner and end at once, so it is not on.
bool plAiDirectPlayTest(game::Player* player)
{
    return player != nullptr && plAiPickForwardMate(player) != 0;
}

// The lane to the attacked goal is the zone-width cone whose width and
// near limit follow the asking player's role class; the answer is how many
// opponents stand in it along the angle, 0 when it is free.
std::int32_t plAiGoalLaneBlockers(game::Player* player, std::uint16_t angle)
{
    if (player == nullptr)
        return 0;
    return static_cast<std::int32_t>(plAiCountInRoleCone(player, angle));
}
