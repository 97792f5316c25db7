// Playing the ball with the head: the once-a-frame judgement whether the
// ball at a path frame is better headed than played with the foot, and the
// header start of the pass, shot and cross starters.
#include <cmath>
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr std::uint32_t kHeaderAsked = 1u << 4;
constexpr std::uint32_t kHeaderYes = 1u << 5;

}  // namespace

std::int32_t Player::prefersHeader(std::int32_t dirTouchArg, std::int32_t i)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return 0;
    const plBallPathPoint p = plBallPathAt(i);
    const float h = p.y;
    const std::int32_t s = p.speed;
    const std::int32_t vNow = plBallPathAt(0).vspeed;
    // 1. A ball falling or rising steeply that is above a header's reach.
    if (vNow != 0 && static_cast<float>(s) / static_cast<float>(std::abs(vNow)) < 2.0f) {
        motionContactPoint(928, 0, st.facing, anime != nullptr ? anime->f.mirror : 0);
        if (h < plcContactPoint()[1] - 16.0f)
            return 0;
    }
    // 2. Asked already this frame.
    if ((st.frameFlags & kHeaderAsked) != 0)
        return (st.frameFlags & kHeaderYes) != 0 ? 1 : 0;
    st.frameFlags |= kHeaderAsked;
    auto yes = [&]() {
        st.frameFlags |= kHeaderYes;
        return 1;
    };
    // 3.
    const plBallPathPoint p8 = plBallPathAt(i + plcT(8));
    if (std::fabs(p8.x) > 13465.0f && plcD8(ball->dir, dirTouch) < 48)
        return yes();
    // 4.
    if (st.ballDist < 320 && ball->speed < 6656 && plcD8(st.ballAngle, st.facing) < 32)
        return 0;
    // 5.
    const std::uint16_t a = angleToPoint(p.x, p.z);
    if (plcD8(ball->dir, a) < 48 && s > 8192 &&
        (p.vspeed < -4512 || h < static_cast<float>(-(ability(40) + 148) * 144 / 180)))
        return yes();
    // 6.
    const std::int32_t e = plcD8(a, dirTouch);
    const std::int32_t g = plcD8(ball->dir, dirTouch);
    const std::int32_t W = (g >= 24 && g <= 64 && st.speed > 6400) ? 6144 : 12288;
    const plBallPathPoint p1 = plBallPathAt(i + 1);
    const std::int32_t e1 = plcD8(dirTouch, angleToPoint(p1.x, p1.z));
    if (e1 <= 8 && s < W && e1 < e)
        return 0;
    // 7.
    const bool nearGoal = st.ownGoalDistSq < 0x1000000 || goalOrKeeperDistSq() < 0x1000000;
    if (st.speed < s + 512 && nearGoal && (ball->pos[1] <= -160.0f || std::abs(vNow) >= 3760) && g <= 32 && e <= 32 &&
        st.ballDist > 256)
        return yes();
    // 8.
    if (s <= W - 2048 && s > st.speed)
        return 0;
    if (g <= 32 && s <= W - 1024)
        return 0;
    if (std::fabs(p.z) > 939.0f && std::fabs(p.x) > 13497.0f && getBallAction() == 10)
        return 0;
    if (e > 56 || (e > 40 && st.speed >= 3840))
        return 0;
    if (s <= W && st.speed <= 5376)
        return 0;
    // 9.
    if (g >= 16 && g <= 88)
        return yes();
    return 0;
}

std::int32_t Player::startHeader(float, std::int32_t dirTouchArg, std::int32_t dirRefArg, std::int32_t free)
{
    const auto dirTouch = static_cast<std::uint16_t>(dirTouchArg), dirRef = static_cast<std::uint16_t>(dirRefArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1-2.
    if ((plcLowTouchCount() <= 1 && st.kickClock <= static_cast<float>(plcT(16))) || st.action == 251)
        return 0;
    if (ball->speed < 4352 && plcD8(ball->dir, dirTouch) >= 72)
        return 0;
    if (isBallPathBlocked(1) != 0)
        return 0;
    const float f = motionSpeedFactor();
    const std::int32_t i10 = plMotionFrameCount(10, f);
    if (contestAtPathFrame(i10, 0x9000) != 0)
        return 0;
    // 3.
    const plBallPathPoint p10 = plBallPathAt(i10);
    std::int32_t d0 = nearestOpponentTo(p10.x, p10.z);
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    const MatchState* ms = gameMatch();
    const Player* O = ms != nullptr ? plcPlayerAt(ms->aiFrame.candidatePair[other][0]) : nullptr;
    if (prefersHeader(dirTouch, i10) == 1)
        d0 = ball->speed > 8192 ? 0 : 16;
    const plBallPathPoint p8 = plBallPathAt(plcT(8));
    if (std::fabs(p8.z) < 939.0f &&
        static_cast<float>(st.attackDir) * (p8.x + static_cast<float>(gameAngleX(dirTouch, 512))) < -13465.0f)
        d0 = 0;
    // 4.
    static const std::int32_t kTries[3][2] = {{6, 4}, {8, 2}, {10, 0}};
    for (const auto& nk : kTries) {
        const std::int32_t i = plMotionFrameCount(nk[0], f);
        const std::int32_t k = nk[1];
        const plBallPathPoint p = plBallPathAt(i);
        if (p.y < -384.0f)
            continue;
        std::uint16_t a = angleToPoint(p.x, p.z);
        const std::int32_t bd = plcD8(ball->dir, dirTouch);
        if (O != nullptr && d0 > 0x90000 && st.ballDistSq < O->st.ballDistSq)
            return 0;
        if (d0 >= 0x24000 && (ball->speed < 4096 || st.goalDistSq >= 0x1000000))
            return 0;
        if (free == 0) {
            motionContactPointHere(926, 0);
            if (p.y < plcContactPoint()[1] - 64.0f)
                continue;
        }
        std::int32_t foot = plcStrongFoot(*this);
        std::int32_t m = closestHeightMotion(i);
        if (m == 923)
            continue;
        if (plcD8(dirRef, a) >= 40) {
            m = (m == 928 || m == 1279 || m == 1280) ? 449 : 927;
            foot = static_cast<std::uint16_t>(a - dirRef) <= 0x8000 ? 1 : 0;
            const std::uint16_t turn = plMotionTurnAngle(m, 45);
            a = foot == 1 ? static_cast<std::uint16_t>(a + turn) : static_cast<std::uint16_t>(a - turn);
        }
        if (st.speed > 6912 || plcD8(a, st.facing) >= 40)
            continue;
        if (canMotionMeetBall(static_cast<std::uint16_t>(m), foot, k, i, a, st.speed * 95 / 100, f, 0) != 1 ||
            plContactRunSpeed + 1024 < st.speed)
            continue;
        const std::int32_t s = st.speed < 3072 ? 3072 : (st.speed > 6912 ? 6912 : st.speed);
        if (plContactRunSpeed > 12288)
            continue;
        if (plcD8(ball->dir, a) >= 64 && plContactRunSpeed > s)
            continue;
        if (!((p.speed >= 8192 && !plcIsPossessor(*this) && bd > 32) || d0 <= 0xC400 || plContactRunSpeed <= s))
            continue;
        const bool cut = anime->f.motionId >= 2230;
        anime->startMotionAt(m, static_cast<float>(k), anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
        anime->f.frameStep = motionProgress(i);
        anime->f.mirror = static_cast<std::uint8_t>(foot);
        setMotionToBallFrame(a, 0, i);
        if (st.speed > s)
            st.speed = s;
        if (st.motionSpeed > s)
            st.motionSpeed = s;
        st.wantDir = a;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(a, i));
        anime->setBlend(4, 2);
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
