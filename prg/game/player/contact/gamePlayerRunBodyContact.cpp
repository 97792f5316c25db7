// The running body contact of an action that steps its own motion: the
// contact point of the motion at this frame, then the contact detection the
// motion step runs for a runner (nothing below a run speed of 1024).
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

void Player::runBodyContact()
{
    if (anime == nullptr || st.speed < 1024)
        return;
    motionContactPointHere(plMotionId(anime), plMotionFrame(anime));
    resolveContacts();
}

}  // namespace game
