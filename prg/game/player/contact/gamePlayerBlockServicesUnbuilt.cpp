// Placeholders of the services the block action calls whose own topics
// are not built yet.
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

// The team-entry flag that the computer's team management writes: no
// record gives its place in the squad entry, so it stays open.
std::uint8_t gameTeamEntryFlagOf(const Player&)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace game

void gameCameraRequestEffect(std::int32_t) { KLV_UNBUILT(); }
