// What follows a kick: the run-on of the clearances and crosses, the
// break-off of the pass and one-touch kick motions, and the kick of a
// first-time reach that met the ball.
#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

// The run-on carries a kicker after the ball he has just played, so it
// needs that kick to have left his foot: he is the newest toucher, nobody
// has the ball at his feet or in possession, and the kick clock shows a
// kick within the last 8 frames (the callers ask 1 to 4 frames after the
// key frame). A strike refused at the key frame, or a ball another player
// has already taken, leaves him to the motion's own end.
bool Player::kickFollowOk()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return false;
    if (gameIsPlayerId(&s->ballHolderId) || gameIsPlayerId(&s->ballControllerId))
        return false;
    if (plcHolderSlot() != st.slot)
        return false;
    return st.kickClock <= static_cast<float>(plcT(8));
}

// The pass and one-touch kick motions are left by the same break-off test
// as every other kick after its contact: early when another player has
// just played the ball, otherwise only from the motion's cancel frame on
// and by who has the ball.
std::int32_t Player::ballPlayHelperB() { return mayLeaveKick(); }

// A reach that met the ball plays it first time: the strike of the aerial
// one-touch kicks, toward the aim the reach was planned with.
void Player::strikeFollowUp() { strikeAtContact(); }

}  // namespace game
