// The two starters of a running first touch: a player running with the
// stick pushed across the ball's line meets it with a touch on the run
// (85/86 on one side, 87/715 on the other), timed to the ball's path.
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// The part both starters share once the motion is chosen: its timing, the
// speed it needs (3840 up to the sprint speed) and the start.
std::int32_t startRunningTouch(Player& p, std::int32_t motion, std::int32_t sign, std::uint16_t input,
                               std::int32_t subState)
{
    const Ball* b = plcBall();
    MatchState* ms = gameMatch();
    if (b == nullptr || ms == nullptr)
        return 0;
    const std::uint16_t turn45 = plMotionTurnAngle(motion, 45);
    const auto body = static_cast<std::uint16_t>(input - sign * (12288 - static_cast<std::int32_t>(turn45)));
    if (plAngleDiff8(body, p.st.facing) >= 40)
        return 0;
    const std::uint16_t F = plTurnToward(body, p.st.facing, 4096);
    const std::uint16_t mv = plAngleMidway(F, input);
    const std::int32_t frame = plMotionFrame(p.anime);
    p.motionContactPoint(motion, 0, mv, p.anime->f.mirror);
    const std::int32_t n =
        std::clamp(plMotionStepsFrom(motion, frame, p.anime->f.frameStep), 0, static_cast<std::int32_t>(kBallPathFrames) - 1);
    const plBallPathPoint q = plBallPathAt(n);
    if (q.y < static_cast<float>(plcReach(p, 64)))
        return 0;
    const float* cp = plcContactPoint();
    const float dx = q.x - cp[0], dz = q.z - cp[2];
    const std::int32_t dist = plcTrunc(std::sqrt(dx * dx + dz * dz));
    const std::int32_t R = p.st.speed, S = p.st.topSpeed;
    auto speedFor = [&](std::int32_t d) {
        return plcTrunc(static_cast<float>(std::max(d, 0)) * plcSpeedScale() / static_cast<float>(n + 1));
    };
    std::int32_t u = speedFor(dist);
    for (std::int32_t cut = 16; cut <= 32 && (u > R + 512 || u > S); cut += 16)
        u = speedFor(dist - cut);
    // Too slow for the run: a little more way, twice at most.
    for (std::int32_t more = 16; more <= 32 && (u < 3840 || u + 2048 < R); more += 16)
        u = speedFor(dist + more);
    if (u < 3840 || u > S || u + 2048 < R)
        return 0;
    const std::uint16_t toBall = plact::angleFrom(cp[0], cp[2], q.x, q.z);
    p.anime->startMotionAt(motion, static_cast<float>(frame), p.anime->f.mirror != 0, 0.0f, 0);
    p.anime->setBlend(8, 2);
    p.st.facing = F;
    p.anime->f.frameStep = p.motionProgress(n);
    plact::holdAngle(p) = mv;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(mv, n));
    p.st.moveDir = toBall;
    plact::actionWordA(p) = input;
    p.st.speed = u;
    ms->ballControllerId = p.st.playerId;
    gameTeamWorkSet(0.0f);
    p.st.subState = static_cast<std::uint16_t>(subState);
    p.postSyncEvent(2);
    return 1;
}

bool refusedByBoth(Player& p)
{
    const Ball* b = plcBall();
    return b == nullptr || p.anime == nullptr || !p.isSyncOwner() || p.ability2(10) < 70 || p.st.savedAction != 255 ||
           plact::stick() == 0 || plAngleDiff8(b->dir, p.st.moveDir) >= 16 ||
           (plcPossessorIsPlayer() && !plcIsPossessor(p) && p.st.kickClock <= static_cast<float>(plcT(8)));
}

}  // namespace

std::int32_t Player::startRunningTouchB()
{
    if (refusedByBoth(*this))
        return 0;
    const std::int32_t m = plMotionId(anime);
    if (m == 87 || m == 599 || m == 715 || m == 1194)
        return 0;
    const std::int32_t sign = gamePlayerMirrorSign(anime);
    const std::uint16_t input = plInputDirection(this);
    if (plAngleDiff8(input, static_cast<std::uint16_t>(plact::actionWordA(*this) + sign * 0x4000)) > 32)
        return 0;
    return startRunningTouch(*this, plcClassA(*this) >= 4 ? 715 : 87, sign, input, 16);
}

std::int32_t Player::startRunningTouchA()
{
    if (refusedByBoth(*this) || (plact::touchFlags(*this) & 2u) != 0)
        return 0;
    const std::int32_t m = plMotionId(anime);
    if (m == 60 || m == 85 || m == 86 || m == 703 || m == 1193)
        return 0;
    const std::int32_t sign = gamePlayerMirrorSign(anime);
    const std::uint16_t input = plInputDirection(this);
    if (plAngleDiff8(input, static_cast<std::uint16_t>(plact::actionWordA(*this) - sign * 0x4000)) > 32)
        return 0;
    if (m == 598) {
        anime->setBlend(8, 2);
        setAction(19, 0);
        postSyncEvent(3);
        return 1;
    }
    // The mirror of the turn: the body goes the other way.
    return startRunningTouch(*this, plcClassA(*this) < 4 ? 86 : 85, -sign, input, 8);
}

}  // namespace game
