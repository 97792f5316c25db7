// The one-touch chooser: what the shot start and the kick starters ask
// before a player who does not hold the ball strikes it first time. The
// precondition of every one-touch start, the shared test that tries the
// aerial shot, the slide at the ball the shot start ends with, and the
// one-touch alternative that the lofted pass and the clearance try before
// their own kick.
#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"

namespace game {

using namespace plone;

// One-touch plays are for a player who does not hold the ball: none for
// the player who has it at his feet (its holder, or its controller while
// it lies lower than his knee), none while it lies in a goalkeeper's hands
// (there is nothing to strike), and none while the player's motion is one
// in which no new kick can start.
std::int32_t Player::oneTouchPrecondition()
{
    const Ball* ball = plMatchBall();
    const MatchState* ms = gameMatch();
    if (ball == nullptr || anime == nullptr || ms == nullptr)
        return 0;
    if (ms->ballHolderId == st.playerId || ball->keeperState != 0)
        return 0;
    if (ms->ballControllerId == st.playerId && plBallPathAt(0).y > static_cast<float>(R(*this, 144)))
        return 0;
    if (isInMotionGroupC())
        return 0;
    return 1;
}

// The aerial shot at goal (the volley 34 or the header at goal). Every code
// answered here has been started. The first-time shot at knee height has a
// start test of its own (41), which the shot start asks after the diving
// header.
std::int32_t Player::oneTouchSharedTest() { return chooseAirShot(); }

// The slide at a free ball ahead of him (it starts action 68 itself).
std::int32_t Player::actionStartTest68() { return decideSlideAtBall(0) != 0 ? 1 : 0; }

// The one-touch alternative to the lofted pass and the clearance: in the
// attacking half a first-time strike at goal (the shot start), elsewhere a
// header (aimed at goal, or a clearance in the own half), and then the
// one-touch kick that plays the ball on in the direction the caller has
// prepared over the squared length. Non-zero when one of them started.
std::int32_t Player::tryOneTouchPlay(std::int32_t squaredLength)
{
    if (static_cast<float>(st.attackDir) * st.pos[0] > 0.0f) {
        // 10 is the shot start's own-half answer: nothing was started.
        const std::int32_t r = tryStartShot(0);
        if (r != 255 && r != 10)
            return 1;
    } else if (tryStartHeader()) {
        return 1;
    }
    return tryStartOneTouchKick(squaredLength) ? 1 : 0;
}

}  // namespace game
