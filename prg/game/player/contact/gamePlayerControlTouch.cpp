// Taking the ball under control with a short touch (motions 47, 943, 355
// and 372): the touch is timed to the ball's path and starts the
// reception (action 14, sub-state 112).
#include <algorithm>
#include <cmath>

#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

// Checks whether the player can take the ball with a short touch facing dirTouch, and starts it if
// he can. The motion follows from the running one and the speeds, its key frame gives the point of
// the ball's path to meet, and from that come the foot, the approach angle and the needed speed v.
// The refusals return 0 before any of the player's state is written. On success the motion is
// started and fitted to the ball, the ball action is saved, and only then is action 14 written.
std::int32_t Player::startControlTouch(std::int32_t dirTouchArg)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    const Manager* mgr = Manager::current();
    if (anime == nullptr || ball == nullptr || mgr == nullptr)
        return 0;
    const bool possessor = plcIsPossessor(*this);
    const bool possessorIsPlayer = plcPossessorIsPlayer();
    // 1.
    if (mgr->network != 0 && st.slot < kGameSlots && plShared().syncOwner[st.slot] == 0)
        return 0;
    if (possessor && (st.stickInput & 0x800u) != 0 && (st.stickInput & 0x200u) != 0)
        return 0;
    if (plcD8(ball->dir, st.ballAngle) >= 112 && plact::stick() == 0 && (st.stickInput & 0x800u) != 0)
        return 0;
    // 2.
    const std::int32_t running = plMotionId(anime);
    std::int32_t m;
    if (running == 46 || running == 592)
        m = 372;
    else if (ball->speed >= 2048 && plcD8(ball->dir, st.facing) > 32)
        m = st.speed > 4864 ? 943 : 47;
    else
        m = st.speed > 4352 ? 943 : 47;
    // 3.
    const float f = motionSpeedFactor();
    const std::int32_t i = plMotionFrameCount(plMotionKeyFrameOf(m), f);
    const plBallPathPoint pi = plBallPathAt(i);
    // Heights are negative upwards, so a smaller y is a higher ball, which takes motion 355.
    if ((m == 47 || m == 943) && pi.y < static_cast<float>(plcReach(*this, 64)))
        m = 355;
    // 4.
    const std::uint8_t own = st.slot > 11 ? 1 : 0;
    // During motion 24 an opponent within 256 units of the meeting point rules the touch out.
    if (running == 24 && nearestOpponentTo(pi.x, pi.z) < 0x10000)
        return 0;
    if (ball->touchKind == 12)
        return 0;
    const bool offBall = isOffBall();
    if (offBall && gameSideBallPlayer(own, 0) != st.slot)
        return 0;
    if (!possessor && possessorIsPlayer)
        return 0;
    if (st.controlKind != 0 && st.action == 27)
        return 0;
    if (offBall && ball->speed >= 24576 && plcD8(ball->dir, dirTouch) >= 32)
        return 0;
    // Motion 952 is excused from the wait after a kick.
    if (running != 952 && st.kickClock <= static_cast<float>(plcT(16)))
        return 0;
    // The allowed turn shrinks from below 48 to below 16 once he runs at 6400 or more.
    if (plcD8(dirTouch, st.facing) >= 48 || (plcD8(dirTouch, st.facing) >= 16 && st.speed >= 6400))
        return 0;
    // 5.
    if (!possessorIsPlayer && st.kickClock <= static_cast<float>(plcT(28)) && (offBall || ball->touchKind != 1))
        return 0;
    // 6.
    const std::uint8_t oSlot = gameSideBallPlayer(own ^ 1u, 0);
    const Player* O = plcPlayerAt(oSlot);
    // The opponents' first man being nearer to the ball refuses the touch, unless he is in action
    // 16.
    if (O != nullptr && st.ballDistSq > O->st.ballDistSq && O->st.action != 16)
        return 0;
    // 7.
    if (pi.y < static_cast<float>(plcReach(*this, 96)) || pi.vspeed > 3384)
        return 0;
    // 8.
    std::int32_t foot;
    // 372 follows on from 46 or 592, so it keeps the side already in use.
    if (m == 372)
        foot = anime->f.mirror;
    else if (possessor || plcD8(dirTouch, st.ballAngle) <= 32)
        foot = plcStrongFoot(*this);
    else
        foot = static_cast<std::uint16_t>(st.ballAngle - dirTouch) <= 0x8000 ? 1 : 0;
    // 9-11. The contact point, its direction and the speed it needs; a
    // change of motion redoes them.
    std::uint16_t a = 0;
    std::int32_t e = 0, v = 0;
    // Sets a, e and v together for one motion, so they stay consistent after a swap. It fails when
    // an opponent within 512 units of the contact point faces well away from the touch direction.
    const auto measure = [&](std::int32_t mm) -> bool {
        motionContactPoint(mm, 0, dirTouch, foot);
        const float P[3] = {plcContactPoint()[0], plcContactPoint()[1], plcContactPoint()[2]};
        if (!possessorIsPlayer && st.action != 11 && O != nullptr &&
            O->distSqToPoint(P[0], P[2]) < 0x40000 && plcD8(dirTouch, O->st.facing) >= 48)
            return false;
        a = plAngleBetween(P[0], P[2], pi.x, pi.z);
        e = plcD8(a, mm == 372 ? st.moveDir : dirTouch);
        const std::int32_t w = plMotionDistance(mm, 0.0f, i, f);
        const float dx = pi.x - P[0], dz = pi.z - P[2];
        v = plcSpeedFor(plcTrunc(std::sqrt(dx * dx + dz * dz)), w);
        return true;
    };
    if (!measure(m))
        return 0;
    // A swap needs v to differ from his speed by more than 1024, so small differences keep the
    // motion. Each direction is tried once.
    if (m == 47 && v > 4352 && v > st.speed + 1024) {
        m = 943;
        if (!measure(m))
            return 0;
    }
    if (m == 943 && v < 5376 && v < st.speed - 1024) {
        m = 47;
        if (!measure(m))
            return 0;
    }
    // 12.
    if (e >= 24)
        return 0;
    // From a standstill the limit starts at 3072 and at speed 2000 at 4048, before the turn is
    // taken into account; it never exceeds 6400.
    if (v > std::min(limitSpeedByTurn(std::max(st.speed + 2048, 3072), st.moveDir, a, 64, 0), 6400))
        return 0;
    // At speed 3000 a needed 4300 passes, while 4400 is over both 4024 and 4352 and is refused.
    if (v > st.speed + 1024 && v > 4352)
        return 0;
    if (st.speed >= v + 4096)
        return 0;
    if (checkContactMotion(static_cast<std::uint16_t>(m), 0, dirTouch, st.speed, foot, 0, i, f, 0) == 0)
        return 0;
    if (v > st.topSpeed)
        return 0;
    // 13.
    const bool cut = anime->f.motionId >= 2230;
    anime->startMotionAt(m, 0.0f, anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    st.kickPower = 0;
    anime->f.frameStep = motionProgress(i);
    anime->setBlend(4, 2);
    // Written after the start, which was given the old mirror value.
    anime->f.mirror = static_cast<std::uint8_t>(foot);
    setMotionToBallFrame(dirTouch, 0, i);
    st.wantDir = dirTouch;
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(dirTouch, i));
    // Comes before writeAction(), so what is saved belongs to the time before the reception.
    saveBallAction();
    plact::writeAction(*this, 14, 112);
    postSyncEvent(2);
    st.contactFrame = static_cast<std::uint8_t>(i);
    return 1;
}

}  // namespace game
