// The team manager's part in a player's model: the description that
// dresses the model of a squad player.
#include <cctype>
#include <cstddef>

#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameTeamManager.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {
// The short name in the database player record.
constexpr std::size_t kShortNameAt = 50;
constexpr std::size_t kShortNameSize = 16;
}  // namespace

void TeamManager::fillModelRequest(std::uint32_t squadIndex, gameAnimeRequest* request) const
{
    if (request == nullptr || squadIndex >= kGameSquadSize)
        return;
    request->appearance = &squad[squadIndex].image[SquadEntry::kAppearance];
    // The shirt prints the short name (record bytes 50-65) in capitals, the
    // only letters its fonts carry; an unterminated field is cut at 16.
    char* shirt = shirtNames[squadIndex];
    const std::uint8_t* shortName = &squad[squadIndex].image[SquadEntry::kPlayerRecord + kShortNameAt];
    std::size_t n = 0;
    for (; n < kShortNameSize && shortName[n] != 0; ++n)
        shirt[n] = char(std::toupper(shortName[n]));
    shirt[n] = 0;
    request->nameText = shirt;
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
