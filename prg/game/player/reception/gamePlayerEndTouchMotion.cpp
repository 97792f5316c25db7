// The end of a touch motion in the reception: the touch has been played (or
// missed) and the motion has run out, so the player is handed on.
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

// Built to the least its contract asks: 1 once the current motion's track
// has finished. The follow-up motion and the hand-over are the caller's
// (finishTouchMotion), which runs on that answer.
std::int32_t Player::endTouchMotion()
{
    return anime != nullptr && anime->isFinished() ? 1 : 0;
}

}  // namespace game
