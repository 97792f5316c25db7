// The one-touch shot (action 30): a player without the ball strikes a
// travelling ball first time at goal. The start test scans a few start
// frames, picks a motion whose contact point can meet the ball at its key
// frame and starts it timed to the ball; the handler strikes at the key
// frame and plays the motion out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"
#include "prg/game/playerAi/plAi.h"

namespace plone {

using game::plcStrongFoot;

void accuracyRoll(Player& p, std::int32_t i)
{
    std::int32_t a = gameRandomBelow(S(p, 18, 30) / 2);
    if (mirror(p) != strongBit(p)) {
        const std::int32_t c = p.classPercent(100);
        a = c != 0 ? a * 80 / c : a;
    }
    std::int32_t pr = a;
    if ((p.ability(30) & 1) != 0)
        pr += 40;
    if (p.keeperBlocksPath(&p) != 0)
        pr -= 30;
    if (plshot::pct(pr))
        p.setPartTargetAtBallPath(i, 0.0f, mirror(p) != 0 ? 2 : 3, p.st.targetFacing);
}

}  // namespace plone

namespace game {

using namespace plone;


std::uint16_t Player::pickOneTouchShotMotion(std::int32_t y, bool nearList)
{
    static const std::uint16_t kNear[6] = {412, 415, 416, 1071, 1071, 1071};
    static const std::uint16_t kFar[6] = {1052, 1056, 1057, 1053, 1054, 280};
    const bool useNear = st.goalDistSq <= 6553600 || nearList;
    const std::uint16_t* list = useNear ? kNear : kFar;
    if (y > -64)
        return list[5];
    std::uint16_t best = list[0];
    std::int32_t bestErr = 0x7FFFFFFF;
    for (int e = 0; e < 5; ++e) {
        const std::uint16_t m = list[e];
        const std::uint16_t recorded = (!useNear && e == 4 && st.goalDistSq > 16777216) ? 280 : m;
        motionContactPoint(m, 0, st.facing, mirror(*this));
        const float cy = C()[1];
        if (!useNear && m == 1056 && st.goalDistSq > 4194304 && static_cast<float>(y) > cy + 28.0f)
            continue;
        const std::int32_t err = std::abs(roundF(cy) - y);
        if (err < bestErr) {
            bestErr = err;
            best = recorded;
        }
    }
    return best;
}

bool Player::tryStartOneTouchShot()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    const std::int32_t s = st.speed;
    // 1. Running fast and straight: no first-time shot.
    if (s > 5376 && d8(st.moveDir, st.facing) <= 32)
        return false;
    // 2. A ball just played to him is not struck in the first frames.
    if (gamePassPending <= 1 && st.kickClock <= static_cast<float>(F(24)))
        return false;
    if (st.kickClock <= static_cast<float>(F(16)))
        return false;
    // 3.
    const bool nearList = situationEvalI(1, 16) == 0 || situationEvalB(16, 65536) != 0;
    const float ff = gameFrameFactor();
    const bool controller = isController(*this);
    const std::int32_t key = plMotionKeyFrameOf(1057);
    const std::int32_t n0 = d8(ball->dir, st.ballAngle) / 32 + 4;
    for (std::int32_t n = n0; n >= 0; --n) {
        // 4.1 The path frame at which a motion started at frame n reaches
        // its key frame (the path read clamps it into the path).
        const std::int32_t B = std::min(plMotionFrameCount(key - n, ff), kBallPathFrames - 1);
        const plBallPathPoint b = plBallPathAt(B);
        // 4.2
        if (controller && plBallPathAt(0).y > static_cast<float>(R(*this, 64)) && b.y > static_cast<float>(R(*this, 64)))
            continue;
        // 4.3 The ball runs straight away from him.
        const std::uint16_t d = angleToPoint(b.x, b.z);
        if (ball->speed > 6400 && d8(ball->dir, st.ballAngle) <= 32 && d8(ball->dir, d) <= 32)
            continue;
        // 4.4
        const std::uint16_t I = aimAtGoal(B, 1);
        const std::uint16_t K = pickOneTouchShotMotion(plcTrunc(b.y), nearList);
        // 4.5 Already running at goal.
        if (d8(I, st.facing) <= 40 && s > 2816 && d8(st.moveDir, st.facing) <= 32)
            return false;
        // 4.6 Side-on to the aim.
        const bool m = sideFlag(st.ballAngle, I);
        const std::int32_t sigma = m ? -1 : 1;
        const std::uint16_t O = u16(I - sigma * 0x3000);
        const std::uint16_t P = u16(O + sigma * plMotionTurnAngle(K, 90));
        // 4.7
        if (!(d8(st.ballAngle, P) < 96 && d8(st.facing, P) < 48 && (ball->speed <= 6400 || d8(ball->dir, P) > 40)))
            continue;
        // 4.8
        motionContactPoint(K, 0, P, m ? 1 : 0);
        // 4.9 A composed player lets the ball drop to a later frame.
        if (static_cast<std::int32_t>(sysRandomNext() % 100u) < S(*this, 18, 30) && plshot::pct(S(*this, 24, 40)) &&
            distToNearestOpponent() >= 262144 && b.y < C()[1] - 16.0f)
            continue;
        // 4.10
        const std::uint16_t v = contactAngle(b);
        const std::int32_t T = plMotionDistance(K, static_cast<float>(n), 0, ff);
        const std::int32_t X = plcSpeedFor(contactGap(b), T);
        // 4.11
        if (controller && X <= 1664 && C()[1] >= static_cast<float>(R(*this, 64)))
            continue;
        // 4.12
        std::int32_t c = limitSpeedByTurn(4352, st.moveDir, v, 80, 1);
        c = std::max(limitSpeedByTurn(c, ball->dir, v, 80, 1), 2048);
        // 4.13
        if (situationEvalA(K, m ? 1 : 0, n, B, P, c, ff, 0) == 0)
            continue;
        // The start.
        startMotion(*this, K, n, m ? 1 : 0, 6);
        anime->f.frameStep = motionProgress(B);
        st.facing = O;
        st.targetFacing = P;
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(P, B));
        st.kickAim = I;
        st.moveDir = gameContactDir;
        st.speed = st.motionSpeed = gameContactSpeed;
        if (plIsBallTouchMotion(K))
            updateMotionSpeed();
        accuracyRoll(*this, B);
        ballStance(*this) = 0;
        setAction(30, 0);
        noteSyncBall(*this, B);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ the handler

void Player::actOneTouch30() { actOneTouchShot(); }

namespace {

// The strike of the one-touch shot, once the contact met the ball.
void oneTouchStrike(Player& p, Ball& ball)
{
    const float h0 = plBallPathAt(0).y;
    const float cy = C()[1];
    const std::int32_t k = p.st.reachSpeed;
    const std::int32_t s16 = S(p, 16, 30), s18 = S(p, 18, 30), s24 = S(p, 24, 40);
    std::int32_t P = 0, t = 0;
    // S1 The ball drops onto the foot.
    const auto dropping = [&] {
        if (!(h0 < -144.0f))
            return false;
        if (h0 > cy + 20.0f)
            return true;
        return (sysRandomNext() & 1u) == 0 && p.st.goalDistSq < 12845056 &&
               gameRandomBelow((99 - s24) / 10 + 1) == 0 && h0 > cy + 4.0f;
    };
    if (dropping()) {
        P = k * 17 / 16 + 1024;
        t = static_cast<std::int32_t>(sysRandomNext() & 7u) - 12;
        if (p.st.goalDistSq > 16777216)
            t /= 4;
    } else {
        // S2
        P = k * 17 / 16;
        std::int32_t c = gameRandomBelow((99 - s16) / 10) - 1;
        if (p.st.goalDistSq > 16777216)
            c += roundF(std::sqrt(static_cast<float>(p.st.goalDistSq))) / 512;
        if ((p.ability(30) & 1) != 0 && ball.pos[1] < -128.0f) {
            P = P * 108 / 100;
            c -= 2;
        }
        if (h0 < -64.0f) {
            t = roundF((cy - h0) / 4.0f + static_cast<float>(c));
            if (h0 > cy + 8.0f && t > -4)
                t = -4;
            else if (h0 > cy && t > -2)
                t = -2;
            if (h0 < cy && !(plshot::contactCountdown(p) == 0 && plshot::pct(s16)))
                t += static_cast<std::int32_t>(sysRandomNext() % 28u);
        } else {
            t = c + static_cast<std::int32_t>(sysRandomNext() & 7u) + 12;
        }
    }
    // S3
    const std::uint16_t w = p.kickDirectionError(u16(p.st.kickAim), 512, 1);
    // S4
    const std::int32_t m = plshot::motionId(p);
    if (m == 412 || m == 415 || m == 416 || m == 1071) {
        P = P * 70 / 100;
    } else {
        if (m == 280)
            P = P * 90 / 100;
        if (d8(ball.dir, w) <= 32)
            P -= 1058 + 10 * s18;
    }
    // S5 The weak foot.
    const bool weak = mirror(p) != strongBit(p);
    if (weak) {
        P += 2048 - p.classPercent(2048);
        t += p.classPercent(8) - 8;
    }
    // S6 At most 10240 off the side-on line.
    const std::int32_t sigma = mirror(p) != 0 ? -1 : 1;
    const std::uint16_t K = turnFrom(u16(p.st.facing + sigma * 0x3000), w, 10240);
    // S7
    if (h0 < static_cast<float>(R(p, 64))) {
        if (h0 > cy + 8.0f) {
            const std::int32_t M =
                roundF((cy + 8.0f - h0) * static_cast<float>(sysRandomNext() % 28u + 30u) / 200.0f + 4.0f);
            P += (t - M) * static_cast<std::int32_t>(sysRandomNext() % 30u + 30u) * 188 / 100;
            t = M;
        } else if (h0 < cy - 8.0f) {
            const std::int32_t d = roundF(cy - 8.0f - h0);
            t += d * gameRandomBelow(99 - s16) / 400 + d / 2;
            P -= (d / 4) * 188;
        }
    }
    // S8 Spin: a strongly turning ball lifted high keeps a top spin.
    const float rot = static_cast<float>(ball.spin2);
    if (t >= 33 && plshot::pct(s18 - 30) && (rot > 1880.0f || (rot < -4512.0f && !(h0 < cy - 24.0f)))) {
        ball.spin = 2048 + static_cast<std::int32_t>(sysRandomNext() & 0x3FFu);
        t = t * (gameRandomBelow((99 - s16) / 10) + 125) / 100;
    } else {
        ball.spin = -2048 - static_cast<std::int32_t>(sysRandomNext() & 0x3FFu);
    }
    // S9 Curl.
    aimTurn(p) = u16(d8(u16(p.st.kickAim), K));
    Player::applyKickError(K, &p, aimTurn(p));
    ball.curl = u16(static_cast<std::int32_t>(ball.curl) * (100 + static_cast<std::int32_t>(sysRandomNext() % 50u)) / 100);
    ball.curlLeft = sideFlag(K, u16(p.st.kickAim)) ? 1 : 0;
    // S10 Accuracy.
    std::int32_t Z = (s16 + s18) / 2;
    if (p.abilities != nullptr && (p.abilities[22] & 0x80) != 0)
        Z += 30;
    if (plshot::contactCountdown(p) != 0)
        Z = Z * 6 / 10;
    if (weak)
        Z = Z * 7 / 10;
    std::uint16_t dir;
    if (plshot::r100() < Z)
        dir = p.aimAgainstCurl(K, P, t, gameBallDistSqToPoint(p.st.attackDir * 14489, 0));
    else
        dir = p.curlAimOffset(K, p.framesToGoalLine(P, K, t));
    // S11
    ball.launch(&p, dir, P, static_cast<float>(t), false);
    p.setBallTouchTiming(&p);
    ball.lostTouch = static_cast<std::uint8_t>(F(4));
    ball.state = 4;
    p.notifyKick(2);
    // S12
    plAiSetShotDecision(&p, 2);
    p.postBallSyncEvent(1);
}

}  // namespace

void Player::actOneTouchShot()
{
    if (st.subState > 0) {
        if (lookDelay(*this) == 0) {
            setHeadLook(1);
            setEyeLook(1);
        }
        stepMotion();
        checkMotionEnd();
    } else {
        stepMotion();
        if (anime != nullptr && plMotionKey(anime) == 0) {
            // A bump's reaction (a motion with no strike in it) has taken
            // over his run at the ball: with no key frame to wait for, the
            // shot is off, and he plays the reaction out as after a miss.
            st.subState = 1;
            lookDelay(*this) = static_cast<std::uint8_t>(F(8));
            ballStance(*this) = 3;
            if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                ms->ballControllerId = 0xFF;
        } else if (anime != nullptr && anime->isAtKeyFrame()) {
            st.subState = 1;
            lookDelay(*this) = static_cast<std::uint8_t>(F(8));
            ballStance(*this) = 3;
            Ball* ball = plMatchBall();
            if (strikeBallAtContact(1) == 0) {
                // Missed: a shooter who had the ball under control lets go.
                if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                    ms->ballControllerId = 0xFF;
            } else if (ball != nullptr) {
                oneTouchStrike(*this, *ball);
            }
        }
    }
    ballPlayHelperA(1);
    isContactFrame();
    showKickPower(st.kickPower);
    postSyncEvent(36);
}

}  // namespace game
