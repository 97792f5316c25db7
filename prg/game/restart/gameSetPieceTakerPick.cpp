// The set-piece taker of a class for a side in the match: the database's
// choice over the side's current line-up (its order, each player's ability
// block, who is still available and the position codes of the starting
// eleven).
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"

namespace {

constexpr std::uint32_t kEntryOut = 16;   // entry byte: not available
constexpr std::uint32_t kEntryGone = 64;  // entry byte: the player has left the match

}  // namespace

std::uint8_t datmanPickSetPieceTaker(const game::TeamManager* t, std::uint8_t klass)
{
    if (t == nullptr || klass >= kDatmanTakerKinds)
        return 255;
    std::uint8_t blocks[kGameSquadSize][96];
    datmanLineup r{};
    std::memcpy(r.order, t->order, sizeof r.order);
    for (int s = 0; s < kGameSquadSize; ++s) {
        const game::SquadEntry& e = t->squad[s];
        std::memcpy(blocks[s], e.workingAbility(), 36);
        std::memcpy(blocks[s] + 36, &e.image[game::SquadEntry::kAppearance], 60);
        r.blocks[s] = blocks[s];
        r.available[s] = e.byte(kEntryOut) == 0 && e.byte(kEntryGone) == 0 ? 1 : 0;
        r.present[s] = 1;
    }
    std::memcpy(r.takers, t->setPieceTakers, sizeof r.takers);
    for (std::uint32_t p = 0; p < 11; ++p)
        r.codes[p] = game::gameTeamPositionRole(t, p);
    r.captain = t->captain;
    return datmanChooseTaker(&r, klass);
}
