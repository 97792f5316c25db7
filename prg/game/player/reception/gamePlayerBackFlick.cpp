// The two selectors at the edges of the reception decision: the flick of a
// ball that passes behind the player (he turns and plays it on, in the
// challenge action) and the plain touch that lets the ball run across him.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using namespace plrecv;

}  // namespace

// Works through the gates in order and returns 0 at the first that refuses. A result of 2 means
// that they all passed but checkContactMotion found no workable contact; 1 means that the flick
// has started and the player's state is rewritten.
std::int32_t Player::tryBackFlick(std::int32_t aArg, std::int32_t delay, std::int32_t S, std::int32_t)
{
    Ball* ball = plcBall();
    MatchState* ms = gameMatch();
    if (anime == nullptr || ball == nullptr || ms == nullptr)
        return 0;
    (void)S;
    const auto a = static_cast<std::uint16_t>(aArg);
    const float sf = motionSpeedFactor();
    const std::uint16_t rev = static_cast<std::uint16_t>(ball->dir + 0x8000);
    // The height limits scale with stature in integer steps. An ability 40 of 27 gives 175, so the
    // first limit is -(175 * 576 / 180) = -560, and a ball whose y is below that is refused.
    const std::int32_t stature = ability(40) + 148;
    // 1.
    const std::int32_t f = plMotionFrameCount(plMotionFrames(554), sf);
    if (ball->speed <= 1536 || yAt(f) < static_cast<float>(-(stature * 576 / 180)))
        return 0;
    // 2.
    const plBallPathPoint pf = plBallPathAt(f);
    const std::int32_t land = ball->findPathFrame(0, 0);
    // A ball slower than 4096 at frame f keeps this at 1. A 0 doesn't refuse by itself: it counts
    // only without a saved action (255) and with a ball that is also fast enough in the test of
    // step 3.
    std::int32_t safe = 1;
    if (pf.speed >= 4096) {
        const plBallPathPoint pl = plBallPathAt(land);
        if (isOffBall() && ball->touchKind != 11 && (st.stickInput & 0x800u) != 0) {
            safe = 1;
        } else if (pl.speed > 7680) {
            safe = 0;
        } else if (nearestOpponentTo(pl.x, pl.z) <= 0x8FFFF) {
            // The nearest opponent to the landing point may still be beaten
            // to it when he is nearer the ball now.
            const std::uint8_t other = st.slot > 11 ? 0 : 1;
            // The search must come first, because the pair is read from aiFrame straight after it.
            // With no opponent found, safe becomes 0.
            gameAiFindNearestTwoPlain(0, other, pl.x, pl.z);
            const Player* O = plcPlayerAt(ms->aiFrame.candidatePair[other][0]);
            const plBallPathPoint p0 = plBallPathAt(0);
            safe = O != nullptr && O->distSqToPoint(pl.x, pl.z) > O->distSqToPoint(p0.x, p0.z) ? 1 : 0;
        }
    }
    // 3.
    if (st.savedAction == 255 && safe == 0 &&
        (land >= 20 ? ball->speed >= 6400 : pf.speed > 6144))
        return 0;
    // 4. The ball comes from behind.
    if (!(d8(st.ballAngle, st.facing) <= 79 && d8(ball->dir, st.ballAngle) > 80 && d8(a, st.ballAngle) > 80 &&
          d8(ball->dir, a) <= 23))
        return 0;
    // 5.
    const bool dash = (st.stickInput & 0x800u) != 0;
    // Only a player with neither a saved action nor the dash bit is stopped by an opponent within
    // 512 units (262144 squared) of the ball's point at frame f.
    if (!(st.savedAction == 255 && !dash)) {
        // With a saved action or the dash held the flick goes on.
    } else {
        const std::uint8_t other = st.slot > 11 ? 0 : 1;
        gameAiFindNearestTwoNearBall(0, other, pf.x, pf.z);
        const Player* O = plcPlayerAt(ms->aiFrame.candidatePair[other][0]);
        if (O != nullptr && O->distSqToPoint(pf.x, pf.z) <= 262144)
            return 0;
    }
    // 6.
    const std::int32_t m =
        (pf.y < static_cast<float>(plcReach(*this, 144)) || std::abs(pf.vspeed) > 3008) ? 554 : 549;
    // f was counted for motion 554 from its start; i counts the chosen motion from frame delay.
    // The contact check, the play rate and the turn rate all use i.
    const std::int32_t i = plMotionStepsFrom(m, delay, sf);
    // 7.
    {
        const plBallPathPoint pl = plBallPathAt(land);
        // The ball must still run faster than 6143 eight scaled frames after landing, and land
        // over 160 units (25600 squared) away, well off the ball's present bearing.
        if (!(plBallPathAt(land + F(8)).speed > 6143 && distSqToPoint(pl.x, pl.z) > 25600 &&
              d8(angleToPoint(pl.x, pl.z), st.ballAngle) >= 89))
            return 0;
    }
    // 8. Aim.
    const plBallPathPoint p10 = plBallPathAt(F(10));
    const std::int32_t side = sideOf(plAngleBetween(ball->pos[0], ball->pos[2], p10.x, p10.z), rev);
    const std::uint16_t k = plMotionTurnAngle(m, 180);
    const std::uint16_t aim = static_cast<std::uint16_t>(side != 0 ? rev + k : rev - k);
    if (yAt(i) < static_cast<float>(-(stature * 544 / 180)) || d8(st.facing, rev) >= 32)
        return 0;
    // 9.
    if (checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, st.speed * 9 / 10, side, delay, i, sf, 1) == 0)
        return 2;
    // 10. The challenge action plays the flick.
    startDefault(*this, m, static_cast<float>(delay), side);
    anime->f.mirror = static_cast<std::uint8_t>(side);
    saveBallAction();
    anime->f.frameStep = progress(*this, i);
    speedShed(*this) = 0;
    plact::actionWordB(*this) = a;
    // Both contact globals still hold the result of the successful checkContactMotion, so no other
    // contact test may run before they are copied here.
    st.speed = st.motionSpeed = gameContactSpeed;
    // Equals rev, since adding or subtracting half a turn gives the same 16-bit angle: 0x2000
    // becomes 0xA000 either way. It is set before the turn rate, which spreads the turn to aim
    // over i steps.
    st.facing = static_cast<std::uint16_t>(ball->dir - 0x8000);
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(aim, i));
    st.moveDir = gameContactDir;
    st.targetFacing = aim;
    plact::ballStance(*this) = 0;
    plact::actionWordA(*this) = a;
    anime->setBlend(8, 2);
    plact::kickKind(*this) = 0;
    plact::writeAction(*this, 2, 212);
    postSyncEvent(2);
    return 1;
}

// Tries contact times from late to early and starts the first that passes every test, returning 1.
// A 0 leaves the action unchanged.
std::int32_t Player::tryFallbackTouch()
{
    // 1. Once a frame.
    if ((st.frameFlags & kFrameFallback) != 0)
        return 0;
    // Set before the tests, so a refused attempt also uses up this frame's try.
    st.frameFlags |= kFrameFallback;
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 2-3.
    if (!mayPlayBallNow() && !(st.kickClock > static_cast<float>(F(16))))
        return 0;
    if (d8(st.ballAngle, st.facing) >= 40 || situationEvalB(10, 0xC400) != 0)
        return 0;
    // 4.
    const plBallPathPoint p10 = plBallPathAt(F(10));
    const std::int32_t side = sideOf(angleToPoint(p10.x, p10.z), st.facing);
    const std::uint16_t perp = static_cast<std::uint16_t>(side != 0 ? st.facing - 0x4000 : st.facing + 0x4000);
    const std::uint16_t rev = static_cast<std::uint16_t>(ball->dir + 0x8000);
    const std::int32_t o = d8(rev, perp);
    // 5.
    if (st.speed >= 4353 && motionSideClass() == 0)
        return 0;
    if (st.kickClock <= static_cast<float>(F(20)) || d8(rev, st.facing) >= 80 || ball->speed < 5120)
        return 0;
    // 6.
    const float sf = motionSpeedFactor();
    // Up to 2048 may be gained, but the cap stops at 4352: speed 1000 gives 3048, speed 3000 gives
    // 4352.
    const std::int32_t cap0 = std::min(st.speed + 2048, 4352);
    for (std::int32_t n = 10; n >= 6; --n) {
        // Starting the motion later by as much as n shrinks keeps the contact at motion frame 10:
        // n = 10 starts at frame 0, n = 6 at frame 4.
        const std::int32_t delay = 10 - n;
        const std::int32_t A = plMotionFrameCount(n, sf);
        const plBallPathPoint pA = plBallPathAt(A);
        if (pA.y < static_cast<float>(plcReach(*this, 144)))
            continue;
        const std::uint16_t K = angleToPoint(pA.x, pA.z);
        if (ball->speed < 8192 && d8(st.moveDir, K) <= 48)
            continue;
        if (st.kickClock <= static_cast<float>(F(28)) && d8(st.moveDir, K) >= 32)
            continue;
        if (!(d8(ball->dir, K) >= 17 && d8(K, ball->dir) <= 71 && o < 100))
            continue;
        std::int32_t m;
        const std::int32_t dA = distSqToPoint(pA.x, pA.z);
        // Distances are squared: under 208 units is too close, 208 to 272 inclusive takes motion
        // 948, and anything farther takes 947.
        if (dA < 73985) {
            if (dA < 43264)
                continue;
            m = 948;
        } else {
            m = 947;
            if (st.kickClock >= static_cast<float>(F(32)) && ball->speed < 10240)
                continue;
        }
        std::uint16_t Y = st.facing;
        // Faces midway between the oncoming ball and the contact bearing turned by 67.5 degrees
        // (0x3000) to the chosen side.
        if (st.kickClock > static_cast<float>(F(20)))
            Y = bisector(rev, static_cast<std::uint16_t>(side != 0 ? K - 0x3000 : K + 0x3000));
        if (m == 948 && st.kickClock >= static_cast<float>(F(32))) {
            // setUp poses the trial so that contactNeed can measure it. At speed 3000 a need of
            // 5000 keeps 948, while 5100 exceeds 3000 + 2048 and changes to 947.
            setUp(*this, 948, Y, side);
            const std::int32_t need = contactNeed(A);
            if (need >= 6145 || (need >= 4865 && need > st.speed + 2048))
                m = 947;
        }
        if (d8(Y, st.facing) > 47)
            continue;
        if (m == 947 && d8(st.ballAngle, ball->dir) > 95)
            continue;
        if (checkContactMotion(static_cast<std::uint16_t>(m), 0, Y, st.speed * 9 / 10, side, delay, A, sf, 2) == 0)
            continue;
        // Speed.
        std::int32_t cap = cap0;
        // A contact run close to this sideways direction gets a cap of at least 3072, which helps
        // a standing player, whose cap0 is only 2048.
        const std::uint16_t q = static_cast<std::uint16_t>(side != 0 ? Y + 0x4000 : Y - 0x4000);
        if (d8(q, gameContactDir) <= 16)
            cap = std::max(cap, 3072);
        const std::int32_t lim = limitSpeedByTurn(cap, gameContactDir, q, 64, 0);
        if (gameContactSpeed > lim + 2560)
            continue;
        // The allowed excess over lim shrinks from 2560 to 1536 once the kick clock reaches this
        // bound; a ball speed of 8192 gives 40 frames before scaling.
        if (static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(ball->speed / 1024 + 32))) <= st.kickClock &&
            gameContactSpeed > lim + 1536)
            continue;
        if (m == 948 && lim < gameContactSpeed) {
            if (d8(st.ballAngle, ball->dir) >= 96)
                continue;
            m = 947;
            // The contact globals still describe 948, so the pose, speed and direction are worked
            // out again for 947 before they are used.
            setUp(*this, 947, Y, side);
            gameContactSpeed = contactNeed(A);
            gameContactDir = contactAngleTo(A);
        }
        // Start.
        const std::int32_t found = gameContactSpeed;
        // found keeps the uncapped need so that the stance can show a shortfall: need 4000 with
        // lim 3000 runs at 3000 and stores stance 3, while a need that is met stores 0.
        st.speed = std::min(lim, found);
        st.facing = Y;
        startDefault(*this, m, static_cast<float>(delay), side);
        anime->f.frameStep = progress(*this, A);
        anime->f.mirror = static_cast<std::uint8_t>(side);
        saveBallAction();
        plact::writeAction(*this, 14, 16);
        plact::actionWordB(*this) = perp;
        st.motionSpeed = st.speed;
        plact::ballStance(*this) = st.speed == found ? 0 : 3;
        plact::actionWordA(*this) = static_cast<std::uint16_t>(4 * o);
        st.moveDir = gameContactDir;
        st.targetFacing = Y;
        anime->setBlend(8, 2);
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
