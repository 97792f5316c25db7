// The role group the statistics keep for a player: the database's group of
// the position code his line-up position has in the side's current
// formation. Asked for every pitch player every frame, so it stays a short
// walk over the eleven pitch positions.
#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameStatsCollector.h"

namespace {
// A squad player at no pitch position has no position code: he gets the
// one group past the database's thirteen.
constexpr std::uint8_t kNoPitchPosition = 13;
}  // namespace

std::uint8_t gameStatsRoleGroupOf(game::Manager* m, int side, int index)
{
    if (m == nullptr || side < 0 || side > 1 || m->teams[side] == nullptr)
        return kNoPitchPosition;
    const game::TeamManager* t = m->teams[side];
    for (std::uint32_t p = 0; p < 11; ++p)
        if ((t->order[p] & 31) == index)
            return static_cast<std::uint8_t>(datmanPositionGroup(game::gameTeamPositionRole(t, p)));
    return kNoPitchPosition;
}
