// Timing a kick, touch or header motion onto the ball: the run direction
// and speed that bring the motion's contact point to the ball's predicted
// position at the wanted path frame, and applying them.
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace game {

namespace {

bool relaxedMotion(std::int32_t m) { return m == 213 || m == 395 || m == 975 || m == 1161; }

}  // namespace

// Tries aiming 16, then 32 units short of the full distance while the speed is above both 4096 and
// his own speed plus 512. The cuts do not add up, so at most 32 units are given away; a speed
// still too high after that is returned as it is.
std::int32_t plcRelaxContactSpeed(std::int32_t v, std::int32_t motion, const Player& p, std::int32_t d,
                                  std::int32_t travel)
{
    if (!relaxedMotion(motion) || travel <= 0)
        return v;
    for (const std::int32_t cut : {16, 32}) {
        if (!(v > 4096 && v > p.st.speed + 512))
            break;
        v = plcSpeedFor(d - cut, travel);
    }
    return v;
}

// Moves the shared contact point in place by 16 units to one side, so it must run after
// motionContactPoint and before the point is read.
void Player::footSideShift(std::int32_t mirror, Player* p, std::int32_t motion, std::uint16_t angle)
{
    MatchState* s = gameMatch();
    if (p == nullptr || s == nullptr || p->getBallAction() != 4 || (p->st.workByteG & 1u) == 0)
        return;
    // k flips the side by half a turn each time: 0 gives angle + 16384 and 1 gives angle - 16384.
    // With 2, motion 834 unmirrored, the flips cancel and it is angle + 16384 again.
    const std::int32_t k = (mirror == 0 ? 1 : 0) + (motion == 834 ? 1 : 0);
    const auto a = static_cast<std::uint16_t>(angle + 16384 - 32768 * k);
    s->gameMotionContactPoint[0] += gameAngleXf(a, 16.0f);
    s->gameMotionContactPoint[2] += gameAngleZf(a, 16.0f);
}

// The result goes only into plContactRunSpeed and plContactRunDir. Nothing moves until
// applyContactTiming or applyContactRun copies them, which has to happen before another retiming
// overwrites them.
void Player::retimeTouchMotion(std::uint16_t angle, std::int32_t key, Player* p, std::int32_t motion,
                               std::int32_t mirror, float frame, std::int32_t index, float step)
{
    const Manager* mgr = Manager::current();
    if (p == nullptr)
        return;
    const plBallPathPoint b = plBallPathAt(index);
    if (mgr != nullptr && mgr->network != 0)
        p->st.syncBallX = b.x;
    p->motionContactPoint(motion, key, angle, mirror);
    footSideShift(mirror, p, motion, angle);
    const float* c = plcContactPoint();
    const std::int32_t n = plMotionDistance(motion, frame, index, step);
    const float dx = c[0] - b.x, dz = c[2] - b.z;
    const std::int32_t d = plcTrunc(std::sqrt(dx * dx + dz * dz));
    // A motion that no longer travels keeps the run as it is.
    plContactRunSpeed = n > 0 ? plcSpeedFor(d, n) : p->st.speed;
    // The run points from the contact point to the ball, since moving the player that way moves
    // his contact point with him.
    plContactRunDir = n > 0 ? gameAngleOfVector(plcTrunc(b.x - c[0]), -plcTrunc(b.z - c[2])) : p->st.moveDir;
}

// Sets motionSpeed and the direction but does not assign st.speed itself; applyContactRun assigns
// both speeds.
void Player::applyContactTiming()
{
    plSideBallClaim[plcSideIndex(*this)] = 0;
    st.contactState = 0;
    st.motionSpeed = plContactRunSpeed;
    updateMotionSpeed();
    st.moveDir = plContactRunDir;
}

void Player::applyContactRun()
{
    plSideBallClaim[plcSideIndex(*this)] = 0;
    st.contactState = 0;
    st.speed = plContactRunSpeed;
    st.motionSpeed = plContactRunSpeed;
    if (plIsBallTouchMotion(static_cast<std::uint32_t>(plMotionId(anime))))
        updateMotionSpeed();
    st.moveDir = plContactRunDir;
}

void Player::setMotionToBallFrame(std::uint16_t angle, std::int32_t contactKey, std::int32_t index)
{
    Manager* mgr = Manager::current();
    MatchState* s = gameMatch();
    Ball* ball = plMatchBall();
    if (anime == nullptr || s == nullptr || ball == nullptr)
        return;
    index = plBallPathIndex(index);
    const bool network = mgr != nullptr && mgr->network != 0;
    if (network)
        st.syncBallX = plBallPathAt(index).x;
    const std::int32_t m = plMotionId(anime);
    const std::int32_t mirror = anime->f.mirror;
    // Ball-touch motions are timed by the distance their own motion covers and return here, so
    // neither the kick nor the even-speed calculation below applies to them.
    if (plIsBallTouchMotion(static_cast<std::uint32_t>(m))) {
        retimeTouchMotion(angle, contactKey, this, m, mirror, static_cast<float>(anime->f.frame), index,
                          anime->f.frameStep);
        applyContactTiming();
        return;
    }
    if (st.playerId == s->ballHolderId) {
        // The ball runs on at his pace and keeps its vertical motion.
        ball->kick(this, st.speed, st.facing, static_cast<float>(static_cast<std::int32_t>(ball->vspeed * -1.0f / 188.0f)));
        s->ballControllerId = st.playerId;
        // The kick has changed the ball's course, so the path is predicted again before the
        // contact is timed against it further down.
        ball->predictPath(kBallPathFrames);
        if (!network || gameNetAiOverride())
            s->aiDecision.reset();
        postBallSyncEvent(1);
    }
    plSideBallClaim[plcSideIndex(*this)] = 0;
    st.contactState = 0;
    motionContactPoint(m, contactKey, angle, mirror);
    footSideShift(mirror, this, m, angle);
    const float* c = plcContactPoint();
    const plBallPathPoint b = plBallPathAt(index);
    const std::int32_t dx = static_cast<std::int32_t>(std::lround(b.x - c[0]));
    const std::int32_t dz = static_cast<std::int32_t>(std::lround(b.z - c[2]));
    st.moveDir = gameAngleOfVector(dx, -dz);
    const auto d = static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz)));
    const float scale = s->clock.unitsPerFrame;
    auto speedOver = [&](std::int32_t dist) {
        // The distance is spread over index + 1 frames, so path frame 0 counts as one step and
        // does not divide by zero. A distance of 320 at index 9 is 32 a frame, times
        // unitsPerFrame.
        return static_cast<std::int32_t>(std::lround(static_cast<float>(dist) * scale / static_cast<float>(index + 1)));
    };
    std::int32_t v = speedOver(d);
    if (relaxedMotion(m)) {
        // The same shortening as plcRelaxContactSpeed, but timed over path frames instead of the
        // motion's travel.
        for (const std::int32_t cut : {16, 32}) {
            if (!(v > 4096 && v > st.speed + 512))
                break;
            v = speedOver(d - cut);
        }
    }
    st.speed = v;
    st.motionSpeed = v;
}

}  // namespace game
