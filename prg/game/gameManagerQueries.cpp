// Queries of the manager about a player's motion.
#include "prg/draw/anm/anmPlayer.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

bool Manager::hasMotionFlag(Player* player)
{
    // The flag byte is the one at the head of the motion the channel's
    // animation player is playing (the loop flag); no channel, no player or
    // no motion reads as clear.
    if (player == nullptr || player->anime == nullptr || player->anime->player == nullptr)
        return false;
    return player->anime->player->motionLoops();
}

}  // namespace game
