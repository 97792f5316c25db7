// Motion helpers of the player around the ball: the facing to take for a
// ball coming along its predicted path, the body's facing from the hips,
// the run speed a motion needs to meet the ball, landing on a jump's frame
// mark, keeping the ball out of the body, the focus actor's own motions and
// turning the heads of the players nearby.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/loco/gamePlayerLocoCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"

namespace game {

namespace {

bool isApproachMotion(std::int32_t m) { return m == 213 || m == 395 || m == 975 || m == 1161; }

}  // namespace

std::int32_t Player::landOnMark()
{
    if (anime == nullptr)
        return 0;
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t m8 = plMotionFirstMarkOf(motion);
    const std::int32_t m9 = plMotionSecondMarkOf(motion);
    if (m8 == 0 && m9 == 0)
        return 0;
    if (plMotionFrame(anime) < m8)
        return 0;
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    return 1;
}

std::int32_t Player::substituteFocusMotion(std::int32_t t)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || s->status.byte(MatchStatus::kFocusActor) != st.playerId)
        return t;
    if (t == 20)
        return 1170;
    if (t == 17) {
        const std::int32_t stature = ability(40);
        const std::int32_t v = ability2(9);
        if (stature <= 22 && v > 85)
            return 1201;
        if (stature <= 32 && v > 70)
            return 872;
        return 1208;
    }
    return t;
}

std::uint16_t Player::bodyFacingFromBones()
{
    if (anime == nullptr)
        return st.facing;
    float a[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float b[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    anime->bonePos(14, a);
    anime->bonePos(15, b);
    if (!std::isfinite(a[0]) || !std::isfinite(a[2]) || !std::isfinite(b[0]) || !std::isfinite(b[2]))
        return st.facing;
    return static_cast<std::uint16_t>(
        gameAngleOfVector(-static_cast<std::int32_t>(b[2] - a[2]), static_cast<std::int32_t>(b[0] - a[0])) + 16384);
}

std::int32_t Player::speedToBallWithMotion(std::int32_t mirror, std::uint16_t facing, std::int32_t m, std::int32_t i,
                                           std::int32_t start, std::int32_t end, std::int32_t step)
{
    const Ball* ball = plMatchBall();
    const MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr)
        return 0;
    motionContactPoint(m, end, facing, mirror);
    const float* c = s->gameMotionContactPoint;
    const std::int32_t travel = plMotionDistance(m, static_cast<float>(start), end, static_cast<float>(step));
    if (travel <= 0)
        return 0;  // a motion that does not travel cannot set a speed
    const std::int32_t k = plBallPathIndex(i);
    const float dx = ball->pathX[k] - c[0];
    const float dy = ball->pathY[k] - c[1];
    const float dz = ball->pathZ[k] - c[2];
    const auto e = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
    const float u = s->clock.unitsPerFrame;
    const auto v = static_cast<std::int32_t>(static_cast<float>(e) * u * 256.0f / static_cast<float>(travel));
    if (!isApproachMotion(m) || v < 4097)
        return v;
    // The first test of the cap is v >= 4097 here.
    if (st.speed + 512 >= v)
        return v;
    const auto a2 = static_cast<std::int32_t>(static_cast<float>(e - 16) * u * 256.0f / static_cast<float>(travel));
    if (a2 > 4096 && st.speed + 512 < a2)
        return static_cast<std::int32_t>(u * static_cast<float>(e - 32) * 256.0f / static_cast<float>(travel));
    return a2;
}

std::uint16_t Player::facingForBall(std::uint16_t a, std::int32_t n)
{
    const Ball* ball = plMatchBall();
    const std::uint16_t F = st.facing;
    if (ball == nullptr || anime == nullptr)
        return F;
    const std::uint16_t M = st.moveDir;
    const std::uint16_t B = st.ballAngle;
    const std::uint16_t D = ball->dir;
    n = plBallPathIndex(n);
    auto P = [&](std::int32_t i) {
        const std::int32_t k = plBallPathIndex(i);
        return angleToPoint(ball->pathX[k], ball->pathZ[k]);
    };
    const std::int32_t motion = plMotionId(anime);
    bool flag = false;
    if (motion == 874 || motion == 46 || motion == 73 || motion == 79)
        return F;
    if ((motion == 0 || motion == 106 || motion == 109) && st.ballDist < 224 && ball->speed < 1024 &&
        plAngleDiff8(F, B) <= 48)
        return F;
    if (motion == 367)
        flag = anime->getNormTime() >= 0.4f;
    const std::uint16_t t = P(n / 2);
    if (plAngleDiff8(F, t) <= 24 && plAngleDiff8(D, t) >= 96)
        return t;
    if ((flag || plAngleDiff8(M, F) <= 32) && st.speed > 3584) {
        const std::uint16_t h = plAngleMidway(M, F);
        const std::int32_t k = plloco::frames(12);
        if (st.speed > 3840 || plAngleDiff8(F, B) <= 48 || (plAngleDiff8(D, F) <= 32 && plAngleDiff8(F, P(k)) <= 32))
            return h;
    }
    if ((motion == 374 || motion == 375 || motion == 463 || motion == 464) && plMotionFrame(anime) > 6)
        return plAngleMidway(B, P(n));
    if (plAngleDiff8(D, B) >= 120 && plAngleDiff8(B, F) <= 16)
        return B;
    for (std::int32_t i = 0; i <= n; ++i) {
        const std::uint16_t r = P(i);
        if (plAngleDiff8(a, r) <= 32 && plAngleDiff8(r, F) <= 40)
            return r;
    }
    const std::uint16_t r = P(n);
    const std::int32_t h = plAngleDiff8(r, F);
    if (h <= 66) {
        if ((st.speed > 3072 && h >= 20) || (h >= 32 && h <= 64 && plAngleDiff8(D, r) >= 80))
            return r;
        if (plAngleDiff8(B, F) <= 44 &&
            ((st.speed > 3072 && h >= 20) || (h >= 32 && h <= 64 && plAngleDiff8(D, B) >= 96)))
            return B;
    }
    return plAngleDiff8(F, r) >= 40 ? F : r;
}

std::int32_t Player::keepBallOffContact()
{
    Manager* mg = Manager::current();
    MatchState* s = gameMatch();
    Ball* ball = plMatchBall();
    if (mg == nullptr || s == nullptr || ball == nullptr || anime == nullptr)
        return 0;
    if (mg->network != 0) {
        const std::uint8_t focus = s->status.byte(MatchStatus::kFocusActor);
        if (!gameIsPlayerId(&focus))
            return 0;
    }
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    if ((motion != 477 && motion != 478) || frame < 5 || frame > 12)
        return 0;
    const std::int32_t reach = (-144 * ability(40) - 21312) / 180 + 1;
    // Heights grow downward: a ball below the reach has the larger value.
    if (!(ball->pathY[0] > static_cast<float>(reach)))
        return 0;
    motionContactPointHere(motion, frame);
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = s->gameMotionContactPoint[i] + st.vel[i];
    const float dx = ball->pos[0] - c[0], dy = ball->pos[1] - c[1], dz = ball->pos[2] - c[2];
    const float dsq = dx * dx + dy * dy + dz * dz;
    if (!(dsq <= 1295.0f))
        return 0;
    const float len = std::sqrt(dsq);
    if (len > 0.0f) {
        ball->pos[0] = c[0] + dx * 36.0f / len;
        ball->pos[1] = c[1] + dy * 36.0f / len;
        ball->pos[2] = c[2] + dz * 36.0f / len;
    } else {
        // Ball on the point itself: out the way the player faces.
        ball->pos[0] = c[0] + static_cast<float>(gameAngleX(st.facing, 36));
        ball->pos[2] = c[2] + static_cast<float>(gameAngleZ(st.facing, 36));
    }
    s->status.setByte(MatchStatus::kPushedOff, st.playerId);
    postBallSyncEvent(0);
    return 1;
}

std::int32_t Player::forwardToHelperC(std::int32_t a) { return specialActHelperC(a); }

std::int32_t Player::makeOthersLook(std::int32_t mode)
{
    Manager* mg = Manager::current();
    const MatchState* s = gameMatch();
    if (mg == nullptr)
        return 0;
    const bool throwIn = s != nullptr && s->restartKind == 2;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        Player* p = mg->getPlayerRef(slot);
        if (p == nullptr || p == this)
            continue;
        if (throwIn || st.distSqTo[slot] <= 37748736.0f) {
            p->setHeadLook(mode);
            p->setEyeLook(1);
        }
    }
    return 0;
}

}  // namespace game

game::Ball* plMatchBall()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

std::int32_t plBallPathIndex(std::int32_t i)
{
    return i < 0 ? 0 : (i >= game::kBallPathFrames ? game::kBallPathFrames - 1 : i);
}
