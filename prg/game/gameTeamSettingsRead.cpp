// Reading a side's tactic bytes: the team's tactics record as the match set
// it up, with the codings its layout describes (gameTeamSettings.h).
#include <algorithm>

#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"

std::uint8_t gameTeamTacticByte(std::uint8_t side, std::uint32_t at)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || side > 1 || m->teams[side] == nullptr || at >= kGameTeamTacticCount)
        return 0;
    return m->teams[side]->teamSettings[kGameTeamTacticsAt + at];
}

std::uint8_t gameTeamTacticAround(std::uint8_t side, std::uint32_t at, std::int32_t middle, std::int32_t lo,
                                  std::int32_t hi)
{
    const std::int32_t v = middle + static_cast<std::int8_t>(gameTeamTacticByte(side, at));
    return static_cast<std::uint8_t>(std::clamp(v, lo, hi));
}

std::uint8_t gameTeamTacticThreeWay(std::uint8_t side, std::uint32_t at)
{
    const std::uint8_t v = gameTeamTacticByte(side, at);
    return v <= 2 ? v : 1;
}

std::uint8_t gameTeamTacticThreeWayCoded(std::uint8_t side, std::uint32_t at)
{
    return static_cast<std::uint8_t>((gameTeamTacticByte(side, at) % 3 + 1) % 3);
}
