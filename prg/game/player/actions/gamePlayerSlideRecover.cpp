// What the slides ask outside their own topic: the early recovery from a
// slide and the match's cut-scene flag.
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

// A slide is got up from early the way a fall is: from the motion's
// recovery frame on, a good player who passes the rolls against his two
// abilities turns back to the ball (action 24 sub-state 16) or, sent after
// it, is ready to play it (action 1). Nothing more is asked of the slide's
// own recovery, so it is the fall's recovery given the slide's frame.
std::int32_t Player::slideEarlyRecover(std::int32_t frame)
{
    return recoverEarly(frame);
}

bool gameCutSceneFlagSet()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->cutSceneFlag != 0;
}

}  // namespace game
