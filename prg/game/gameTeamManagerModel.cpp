// The team manager's part in a player's model: the description that
// dresses the model of a squad player.
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

void TeamManager::fillModelRequest(std::uint32_t squadIndex, gameAnimeRequest* request) const
{
    if (request == nullptr || squadIndex >= kGameSquadSize)
        return;
    request->appearance = &squad[squadIndex].image[SquadEntry::kAppearance];
    request->keeper = order[0] == squadIndex ? 1u : 0u;
    // The side's team and kit choice from the match set-up: the player
    // wears that kit (the keeper its goalkeeper kit).
    datmanTeamInfo* info = datmanTeamInfoGet();
    if (info != nullptr && side >= 0 && side <= 1 && info->sides[side] != nullptr) {
        request->team = std::uint32_t(std::uint16_t(info->sides[side]->givenTeamId));
        request->uniformChoice = &info->sides[side]->kitChoice;
    }
}

}  // namespace game
