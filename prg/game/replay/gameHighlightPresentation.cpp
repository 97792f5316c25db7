// The player watch's test of the referee's hold on a player, and what the
// match's presentation does around the highlight show's shots.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"

namespace game {

// The referee still holds a watch on the player while his current referee
// record carries the watch's value and his own id with a positive top byte.
bool gameHighlightWatchHeld(const Player* p, std::int32_t value)
{
    if (p == nullptr)
        return false;
    const Player::RefereeRecord& r = p->refereeRecord;
    return r.value == value && r.playerId == p->st.playerId && r.top > 0;
}

// Around each shot (on) the match's stored shot vector is cleared. The
// camera needs no switch of its own: the highlight camera sits on top of
// the camera stack while the show plays, so the view is its, and when the
// show ends its camera leaves the stack and the match camera shows again
// (off). The match has no pitch-zone refresh to run at a shot: none is
// done.
void gameHighlightPresentation(Manager* m, bool on)
{
    if (!on || m == nullptr)
        return;
    m->state.storedShot[0] = m->state.storedShot[1] = m->state.storedShot[2] = 0.0f;
}

}  // namespace game
