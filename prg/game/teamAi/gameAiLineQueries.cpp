// What the officials and the goalkeepers ask of the team AI's lines: the
// player who holds a side's offside line, and whether the lane from the
// ball to a side's goal holds nobody of that side but its keeper.
#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

std::uint8_t gameAiLinePlayer(std::int32_t side)
{
    return side == 0 || side == 1 ? gameAiOffsideLinePlayer(static_cast<std::uint8_t>(side)) : 0;
}

std::uint8_t gameAiGoalLaneOpen(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side < 2 ? s->aiFrame.goalLineOpen[side] : 0;
}
