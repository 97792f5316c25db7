// Where the spot placement begins: a match started in the set-piece mode
// (match mode 4) goes from its opening straight to top state 5, where the
// person at the controls puts the ball down, instead of to a kick-off.
#include <cstring>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"

void gameEnterSpotPlacement(game::Manager* m)
{
    if (m == nullptr)
        return;
    game::MatchStatus& st = m->state.status;
    // The state starts from the spot it is given; one outside the area it
    // allows (or never set) starts at the centre spot instead, so that the
    // first move is not refused for good.
    if (!m->spotAllowed(st.spotPoint)) {
        st.spotPoint[0] = 0.0f;
        st.spotPoint[2] = 0.0f;
    }
    gameSetTopState(m, 5);
}
