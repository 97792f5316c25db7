// Small services of the on-ball and aerial actions: the clearance header's
// start, the landing contact, the correction of an aerial run-up, the angle
// across the body, the hand-over after a touch when another player has the
// ball, and the steady stick of the sprint dribble.
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

// The start test of action 33 is the header's own: it sets up the header
// motion (the clearance aim in the own half) when one fits, so the action
// never starts without its motion.
bool Player::canStartClearanceHeader() { return tryStartHeader(); }

// Built to the least its callers need: a player coming down from a jump
// onto the nearest opponent (bodies within 96, 3/8 m) takes the contact
// reaction with him.
bool Player::tryLandingContact()
{
    if (!isSyncOwner() || anime == nullptr || st.pos[1] >= 0.0f || st.vel[1] <= 0.0f)
        return false;
    const std::uint8_t other = static_cast<std::uint8_t>(plcSideIndex(*this) ^ 1);
    plAiPickNearestTwoToPoint(0, this, st.pos[0], st.pos[2], 0);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    Player* o = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
    if (o == nullptr || o == this || o->st.action == 16 || o->st.action == 20)
        return false;
    const float dx = o->st.pos[0] - st.pos[0], dz = o->st.pos[2] - st.pos[2];
    if (dx * dx + dz * dz > 96.0f * 96.0f)
        return false;
    resolveContact(this, o, 0);
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    postSyncEvent(2);
    return true;
}

// Built to the least its callers need: the gap between where the motion
// puts its contact point at the contact frame and where the ball will be
// then is run off in the frames left, so the run turns onto it and takes
// the speed it needs (never above his top speed).
void Player::correctRunUp(std::int32_t contactFrame)
{
    const Ball* b = plcBall();
    if (b == nullptr || anime == nullptr)
        return;
    const std::int32_t left = contactFrame - static_cast<std::int32_t>(anime->currentFrame());
    if (left <= 0)
        return;
    motionContactPointHere(plMotionId(anime), contactFrame);
    const float* c = plcContactPoint();
    const std::int32_t n = std::clamp(left - 1, 0, kBallPathFrames - 1);
    const float dx = b->pathX[n] - c[0], dz = b->pathZ[n] - c[2];
    const float gap = std::sqrt(dx * dx + dz * dz);
    if (gap < 1.0f)
        return;
    st.moveDir = plAngleBetween(c[0], c[2], b->pathX[n], b->pathZ[n]);
    const std::int32_t need = plcTrunc(gap * plcSpeedScale() / static_cast<float>(left));
    st.speed = std::min(std::max(need, 0), st.topSpeed);
}

// Across the body: the line from body point 14 to point 15, turned a
// quarter.
std::uint16_t Player::bodyCrossAngle()
{
    float a[4] = {}, c[4] = {};
    bodyPartPos(14, a);
    bodyPartPos(15, c);
    return static_cast<std::uint16_t>(plAngleBetween(a[0], a[2], c[0], c[2]) + 0x4000);
}

// Built to the least its callers need: after his touch, while another
// player has the ball under control, he leaves the touch for the play-on
// action (blending over the given frames when there are any).
void Player::touchRecoverStep(std::int32_t blendFrames)
{
    if (!plact::controllerIsPlayer() || plact::isController(*this))
        return;
    if (anime != nullptr && blendFrames > 0)
        anime->setBlend(blendFrames, 2);
    setAction(24, 0);
    postSyncEvent(3);
}

// Built to the least its callers need: the stick held within 16/256 of the
// facing counts the pad hold counter down a frame at a time; it has been
// held steady once the counter has run out. Letting it go or turning it
// away starts the count again at 4.
std::int32_t Player::stickHeldSteady(std::uint16_t facing)
{
    std::uint8_t& count = plShared().padHoldCount;
    if (plact::stick() == 0 || plAngleDiff8(plact::stickAngle(), facing) >= 16) {
        count = 4;
        return 0;
    }
    if (count > 0)
        --count;
    return count == 0 ? 1 : 0;
}

}  // namespace game
