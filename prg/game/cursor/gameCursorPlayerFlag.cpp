// The per-player flag bytes of the cursor manager: two sides of eleven, one
// per line-up place. The defensive runs clear and test them by player, so
// the index is worked out here once, from the player's own slot, and a
// player without one (or a slot out of range) has no byte at all.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

std::uint8_t* CursorManager::playerFlag(const Player* player)
{
    if (player == nullptr)
        return nullptr;
    const std::uint8_t slot = player->st.slot;
    if (slot < 1 || slot > 22)
        return nullptr;
    return &lockTimer[slot > 11 ? 1 : 0][(slot - 1) % 11];
}

}  // namespace game
