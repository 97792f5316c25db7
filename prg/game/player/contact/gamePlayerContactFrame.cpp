// The per-frame contact follow-up of a motion that meets the ball with the
// body (contact kinds 8 to 10: thigh, chest and sole controls). In the last
// frames before its key frame the ball will meet the body where the ball
// goes now, so the manager's ball target point is worked out afresh each
// frame; the player's own stored plan is left as it is.
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

void Player::isContactFrame()
{
    if (anime == nullptr)
        return;
    const std::int32_t kind = plMotionContactKind(anime);
    if (kind < 8 || kind > 10)
        return;
    const std::int32_t ahead = plMotionKey(anime) - plMotionFrame(anime);
    if (ahead < 0 || ahead > 4)
        return;
    ballTargetStep(plact::reachLevel(*this, 420), 0);
}

}  // namespace game
