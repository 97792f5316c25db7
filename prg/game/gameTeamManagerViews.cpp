// What the line-up work tells the other sides of the game when a side's
// eleven change: the in-match menu's formation view gets the line-up and
// each pending substitution, and each starter's motion channel learns
// whether he is the captain (the mark his model wears). The view and the
// model do the showing; these calls only hand them what the team manager
// knows.
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamManagerHooks.h"
#include "prg/game/player/gamePlayer.h"

void gameFormationTakeLineup(int side, const std::uint8_t* lineUp11, const std::uint8_t* roles11, std::uint32_t option)
{
    if ((side != 0 && side != 1) || lineUp11 == nullptr || roles11 == nullptr)
        return;
    formTakeLineup(side, lineUp11, roles11, option);
}

void gameFormationSetMember(int side, const game::gameFormationMember& member)
{
    if (side != 0 && side != 1)
        return;
    formSetMember(side, member);
}

void gamePlayerShowCaptain(game::Player* player, bool captain)
{
    // A player without a channel has no model to mark.
    if (player == nullptr || player->anime == nullptr)
        return;
    gameAnimeSetCaptain(player->anime, captain);
}
