// The sharp turn of a free run: a player running fast whose run direction
// has swung far behind his movement cannot bend the run round; he either
// turns it with the wide running turn toward where he looks, which ends
// the run, or stops first and starts the run again toward his target.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

void Player::turnWhileRunning(std::uint16_t lookDirection)
{
    // Only the wide turns (188, 189: the look 96/256 turn or more off the
    // movement) take the run speed to 0 as they end, in their own step.
    // The cut keeps the movement and would carry him on the wrong way.
    if (plAngleDiff8(lookDirection, st.moveDir) >= 96 && startRunTurn(lookDirection)) {
        st.subState = 14;
        postSyncEvent(3);
        return;
    }
    st.subState = 16;
    postSyncEvent(3);
}

}  // namespace game
