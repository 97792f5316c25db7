// The high block of a ball coming in at body height: the player steps into
// its path and meets it with a running first touch (motion 69, or 70 when
// he runs well faster than the touch needs), challenge sub-state 8.
//
// The windows chosen where they are left open: the angle from the
// motion's contact point to the ball within 16/256 of the aim for 69 and
// 25/256 for 70; the needed speed at most 2560 above and at most 2560
// below the run speed and never above the speed target; 70 only when the
// run is more than 1024 faster than the need.
#include <algorithm>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerTakeBall.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr std::uint32_t kDashHeld = 0x800;

}  // namespace

std::int32_t Player::selectHighBlock(std::uint16_t dir, std::int32_t side)
{
    (void)side;
    const Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    const std::int32_t cur = plMotionId(anime);
    if (cur == 61 || cur == 62 || cur == 65 || cur == 66 || cur == 69 || cur == 70)
        return 0;
    const std::int32_t r = datmanScaleAbove(ability(11), 40);
    const float x = static_cast<float>(r + 288) * gameFrameFactor() / 288.0f;
    const std::int32_t i = std::clamp(plMotionStepsFrom(61, 0, x), 1, static_cast<std::int32_t>(kBallPathFrames) - 1);
    if (!winsPathPoint(i))
        return 0;
    const plBallPathPoint q = plBallPathAt(i);
    if (q.y < static_cast<float>(plcReach(*this, 228)))
        return 0;
    const bool held = plcPossessorIsPlayer();
    if (!held && (b->speed > st.speed || b->pathVspeed[i] <= -3009))
        return 0;
    // The speed he may reach for it.
    const bool pushing = plcIsPossessor(*this) && ((st.stickInput & kDashHeld) != 0 || cur == 20);
    const std::int32_t target = pushing ? st.topSpeed - 1534 + 10 * r
                                        : std::min(st.speed + 1024, 3 * r + 128 + st.baseSpeed);
    // The ball must come in 14..32/256 off the facing; the aim turns 10
    // degrees at most toward it.
    const std::uint16_t toI = plact::angleFrom(st.pos[0], st.pos[2], q.x, q.z);
    const std::int32_t off = plAngleDiff8(toI, st.facing);
    if (off < 14 || off > 32)
        return 0;
    const std::uint16_t aim = plTurnToward(st.facing, toI, 1820);
    const std::int32_t mirror = static_cast<std::uint16_t>(toI - st.facing) <= 0x8000 ? 1 : 0;
    const float dx = q.x - st.pos[0], dz = q.z - st.pos[2];
    const float reach = static_cast<float>((448 - st.speedPenalty) * 12);
    for (const std::int32_t m : {69, 70}) {
        motionContactPoint(m, 0, aim, mirror);
        const std::int32_t v = plcha::takeSpeed(m, 0, i, x, target);
        // v is 0x7FFFFFFF for a motion that never reaches the ball: the sum
        // is taken in 64 bits so that it cannot overflow.
        if (m == 70 && !(st.speed > static_cast<std::int64_t>(v) + 1024 && dx * dx + dz * dz <= reach * reach))
            continue;
        const std::int32_t limit = m == 69 ? 16 : 25;
        if (plAngleDiff8(plrecv::contactAngleTo(i), aim) > limit)
            continue;
        if (v > target || v > st.speed + 2560 || v < st.speed - 2560)
            continue;
        plcha::TakeStart s;
        s.motion = m;
        s.ballFrame = i;
        s.aim = aim;
        s.mirror = mirror;
        s.speed = v;
        s.targetFacing = aim;
        s.wordA = dir;
        s.wordB = dir;
        s.subState = 8;
        return s.commit(*this) ? 1 : 0;
    }
    return 0;
}

}  // namespace game
