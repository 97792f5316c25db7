// Re-timing a planned motion so that its contact lands on a chosen update.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

// The channel must be playing the planned motion: a plan whose motion has
// not started (or was already replaced) has nothing to re-time. The pace
// is the one a timed start uses, so the contact (key) frame is reached on
// the n-th update from now; a count of zero or less cannot be met and
// leaves the pace as it is.
void Player::motionForSlot(std::int32_t motion, Player* player, std::int32_t frames)
{
    if (player == nullptr || player->anime == nullptr || frames <= 0)
        return;
    if (plMotionId(player->anime) != motion)
        return;
    player->anime->f.frameStep = player->motionProgress(frames);
}

}  // namespace game
