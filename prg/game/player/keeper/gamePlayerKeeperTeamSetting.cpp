// The throw chance of a side's goalkeeper (teamKeeperThrowPercent): a team
// setting of 0..100 like the side's other tactic settings.
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

// The share is one of the side's tactic bytes (gameTeamSettings.h); a stored
// 0 reads as the middle, so that a team without its own value throws about
// as often as it kicks. A side without a team record never throws.
std::int32_t gameTeamKeeperThrowPercent(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    if (side > 1 || m == nullptr || m->teams[side] == nullptr)
        return 0;
    const std::uint8_t v = gameTeamTacticByte(side, kGameTacticKeeperThrowShare);
    return v == 0 ? 50 : v > 100 ? 100 : v;
}
