// The position a driving machine writes into its player's record while the
// player runs with the ball or toward it: whatever code the frame's posts
// leave in the record, the receiver finds the position of this frame in it.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncFields.h"

namespace game {

void Player::postPosition()
{
    if (!gameIsNetworkMatch() || !isSyncOwner())
        return;
    plSyncRecord* r = gameSyncRecordOf(*this);
    if (r == nullptr || r->code() == 1)
        return;
    gameSyncCopyFields(*this, *r, {96, 100});
}

}  // namespace game
