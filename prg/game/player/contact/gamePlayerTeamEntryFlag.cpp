// The team-entry flag of a player's entry in his team manager, which the
// turning reach of the block reads.
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

// A player without an entry (an official's body, a bare player) has no flag.
std::uint8_t gameTeamEntryFlagOf(const Player& p) { return p.data != nullptr ? p.data->teamEntryFlag : 0; }

}  // namespace game
