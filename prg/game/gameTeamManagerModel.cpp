// The team manager's part in a player's model: the description that
// dresses the model of a squad player.
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

void TeamManager::fillModelRequest(std::uint32_t squadIndex, gameAnimeRequest* request) const
{
    if (request == nullptr || squadIndex >= kGameSquadSize)
        return;
    request->appearance = &squad[squadIndex].image[SquadEntry::kAppearance];
    request->keeper = order[0] == squadIndex ? 1u : 0u;
}

}  // namespace game
