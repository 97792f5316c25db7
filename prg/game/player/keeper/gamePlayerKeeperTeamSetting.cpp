// The throw chance of a side's goalkeeper (teamKeeperThrowPercent): a team
// setting of 0..100 like the side's other tactic settings.
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

// No set-up, team sheet or database record of a team is known to carry
// this setting, so it plays at the middle of its range, as the team's other
// settings without a known place do: with a team-mate free to receive, a
// computer keeper throws about as often as he kicks. A side without a team
// record never throws.
std::int32_t gameTeamKeeperThrowPercent(std::uint8_t side)
{
    const game::Manager* m = game::Manager::current();
    if (side > 1 || m == nullptr || m->teams[side] == nullptr)
        return 0;
    return 50;
}
