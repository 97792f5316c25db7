// The one-touch kick (action 42): a player without the ball plays a
// travelling ball on at once, in the direction its caller prepared. The
// start test picks a wanted direction (the contact direction of a lofted
// pass, a point in the box in the attacking part, else a clearance) and
// times a kick motion to the ball; the handler kicks at the key frame
// through the lofted kick, the cross, or a clearance of its own, then
// plays the motion out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"

namespace game {

using namespace plone;

namespace {

// The attacking part of the pitch: more than 4096 up the pitch.
bool inAttackingPart(const Player& p) { return static_cast<float>(p.st.attackDir) * p.st.pos[0] > 4096.0f; }

// The last index of the ball's path.
std::int32_t pathIndex(std::int32_t i) { return std::clamp(i, 0, kBallPathFrames - 1); }

bool isPlayOnMotion(std::int32_t m)
{
    switch (m) {
    case 305: case 360: case 442: case 443: case 445: case 516: case 517:
        return true;
    default:
        return m >= 833 && m <= 838;
    }
}

// Starts the kick motion B at frame v timed to meet the ball at path
// frame c, turned toward D with mirror E.
void startTimedKick(Player& p, std::int32_t B, std::int32_t v, std::int32_t c, std::uint16_t D, std::int32_t E)
{
    startMotion(p, B, v, E, c);
    p.anime->f.frameStep = p.motionProgress(c);
    ballStance(p) = 0;
    p.st.targetFacing = D;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(D, c));
    p.setMotionToBallFrame(D, 0, c);
    plrecv::aimLimbAtBall(p, c);
}

// The clearance of the own part of the pitch: speed, lift, curl and spin
// of its own, from the wanted direction f.
void clearBall(Player& p, Ball& ball)
{
    const std::uint16_t f = u16(wantedDir(p));
    const std::int32_t s14 = S(p, 14, 40);
    const std::int32_t m = plshot::motionId(p);
    // C1
    const std::int32_t g = d8(p.st.facing, f);
    const std::int32_t h = static_cast<std::int32_t>(p.st.reachSpeed) * (70 + rnd() % 11) / 100;
    std::int32_t T = (512 - g / 2) * std::min(h, 26624) / 512;
    std::int32_t u = gameRandomSigned(16) + 56;
    std::uint16_t a;
    std::int32_t b;
    // C2
    if (m == 263 || m == 818) {
        T = m == 263 ? std::clamp(T, 4096, 10240) : std::clamp(T, 4096, 18432);
        a = u16(f + gameRandomSigned(8124 - 20 * s14));
        u = std::max(u, m == 263 ? 64 : 48);
        b = rnd() & 7;
    } else {
        if (m == 253)
            T = T * 9 / 10;
        T = std::max(T, 8192);
        a = turnFrom(p.st.facing, u16(f + gameRandomSigned(4574 - 10 * s14)), 20480 - startSpeed(p) * 7 / 10);
        b = gameRandomSigned(8);
        if (d8(p.st.facing, ball.dir) > 63)
            b += ball.speed / 4096;
        b = std::min(b, 24);
    }
    // C3 The low volley lifts the ball a little more.
    if (m == 801 && u < 72)
        b = 72 - u;
    // C4
    p.st.targetFacing = a;
    ball.curlLeft = sideFlag(a, p.st.facing) ? 1 : 0;
    T -= b * (gameRandomSigned(64) + 188);
    if ((rnd() & 3) != 0) {
        ball.curl = u16(128 - gameRandomBelow(std::min(d8(p.st.facing, a), 48) + 48));
    } else {
        ball.curl = u16((rnd() & 0x1F) + 48);
        T = T * 9 / 10;
    }
    ball.spin = -T / 16;
    ball.pos[1] = plBallPathAt(0).y;
    T = std::clamp(T, 10240, 40960);
    // C5
    if (isPlayOnMotion(m))
        T = p.computeKickSpeed(std::min(T, 20480), u + b, 6144, 6144);
    // C6
    ball.launch(&p, a, T, static_cast<float>(u + b), false);
    plAiSetClearanceDecision(&p, 2);
    p.setBallTouchTiming(&p);
    ball.setLastToucher(2);
    plAiReleaseMarkers(p.st.targetSlot);
    ball.retouchDelay = 1;
    ball.state = 4;
    ball.notifyCamera();
    gameTeamWorkSet(0.0f);
    const MatchState* ms = gameMatch();
    p.setPieceHelperA(1, 1, ms != nullptr ? static_cast<float>(ms->kickTarget[0]) : 0.0f,
                      ms != nullptr ? static_cast<float>(ms->kickTarget[1]) : 0.0f);
    if (Manager* mgr = Manager::current(); mgr != nullptr && mgr->referees != nullptr)
        mgr->referees->judge();
    p.postBallSyncEvent(1);
}

}  // namespace

// ------------------------------------------------------------ services

// The receiver of a ball played on into the box: the cross's target
// choice, which also leaves the point in the kick target (targetX,
// targetZ) where the cross reads it.
std::uint8_t Player::pickPassPoint()
{
    const std::int32_t slot = chooseCrossTarget();
    st.targetSlot = static_cast<std::uint8_t>(slot >= 1 && slot <= 22 ? slot : 0);
    return st.targetSlot;
}

// The body direction with which the player meets the ball: from where his
// run (plRunSpeed along plMoveDir) takes him in n/2 frames to the ball at
// path frame n/2, or at frame n when those two points lie within 16 of
// each other; plAngleToBall when neither point gives a direction. While
// he plays one of the standing touches 46, 73, 79 and 874 it is his
// facing. The wanted direction does not move the meeting point.
std::uint16_t Player::touchDirection(std::uint16_t /*direction*/, std::int32_t n)
{
    if (anime != nullptr) {
        const std::int32_t m = plMotionId(anime);
        if (m == 46 || m == 73 || m == 79 || m == 874)
            return st.facing;
    }
    const std::int32_t half = std::max(n, 0) / 2;
    const float k = static_cast<float>(half) / plcSpeedScale();
    const float px = st.pos[0] + static_cast<float>(gameAngleX(st.moveDir, st.speed)) * k;
    const float pz = st.pos[2] + static_cast<float>(gameAngleZ(st.moveDir, st.speed)) * k;
    for (const std::int32_t i : {half, n}) {
        const plBallPathPoint b = plBallPathAt(pathIndex(i));
        const float dx = b.x - px, dz = b.z - pz;
        if (dx * dx + dz * dz >= 256.0f)
            return plAngleBetween(px, pz, b.x, b.z);
    }
    return st.ballAngle;
}

// A quick touch that plays the ball on without a run-up: the kick motion
// 253 from its first frame, turned to the meet direction, on the given
// side (mirror), timed by the contact test to meet the ball at its key
// frame with at most the given run speed. The ball at that frame must lie
// within the range (a squared distance) of the player. 1 when the motion
// is started, 2 when refused.
std::int32_t Player::ballTouchStartD(std::uint16_t /*wanted*/, std::uint16_t meet, std::int32_t side,
                                     std::int32_t runSpeed, std::int32_t range)
{
    if (anime == nullptr)
        return 2;
    const float e = motionSpeedFactor();
    const std::int32_t c = pathIndex(plMotionFrameCount(plMotionKeyFrameOf(253), e));
    const plBallPathPoint b = plBallPathAt(c);
    if (distSqToPoint(b.x, b.z) > range)
        return 2;
    if (situationEvalA(253, side, 0, c, meet, runSpeed, e, 0) == 0)
        return 2;
    startTimedKick(*this, 253, 0, c, meet, side);
    return 1;
}

// ------------------------------------------------------------ start test

bool Player::tryStartOneTouchKick(std::int32_t a)
{
    if (plMatchBall() == nullptr || anime == nullptr)
        return false;
    const std::int32_t s = st.speed;
    // 1.
    if (st.kickClock <= static_cast<float>(F(16)) || situationEvalI(1, 16) == 0)
        return false;
    // 2.
    const float e = motionSpeedFactor();
    // 3. The wanted direction.
    std::uint16_t g;
    if (getBallAction() == 8) {
        g = gameContactDir;
    } else if (inAttackingPart(*this)) {
        pickPassPoint();
        g = angleToPoint(plsp::kickTargetX(*this), plsp::kickTargetZ(*this));
    } else {
        g = chooseClearanceDir();
    }
    // 4.
    const std::int32_t l = plMotionFrameCount(12, e);
    const std::uint16_t bdir = touchDirection(g, l);
    const auto commit = [&] {
        wantedDir(*this) = g;
        startSpeed(*this) = s;
    };
    // 5. The quick touch.
    if (d8(bdir, g) < 97 && a < 126877696 && ballTouchStartD(g, bdir, sideFlag(bdir, g) ? 1 : 0, s, 181306225) == 1) {
        commit();
        plshot::setActionDirect(*this, 42, 2);
        return true;
    }
    // 6. An opponent close to the ball.
    if (situationEvalB(l, 16384) != 0)
        return false;
    // 7.
    motionContactPointHere(255, 0);
    const float w = C()[1];
    const std::int32_t key = plMotionKeyFrameOf(253);
    // 8.
    for (const std::int32_t v : {8, 6, 4, 2, 0}) {
        const std::int32_t c = pathIndex(plMotionFrameCount(key - v, e));
        const plBallPathPoint bc = plBallPathAt(c);
        // 8.1 The ball still above 88.
        if (!(bc.y < -88.0f))
            continue;
        // 8.2
        const std::uint16_t I = touchDirection(g, c);
        if (d8(I, st.facing) >= 48)
            continue;
        // 8.3
        const std::int32_t K = d8(I, g);
        const std::int32_t E = (K < 9 || K >= 120) ? strongBit(*this) : (sideFlag(I, g) ? 1 : 0);
        std::int32_t B;
        std::uint16_t D;
        if (K >= 81) {
            continue;
        } else if (K >= 41) {
            // 8.4 The turning kicks.
            B = bc.y > w ? 256 : 255;
            const std::int32_t sigma = E != 0 ? -1 : 1;
            D = u16(bdir + sigma * (static_cast<std::int32_t>(plMotionTurnAngle(B, 90)) * K / 64));
        } else {
            // 8.5
            B = pickMotionByHeight(bc.y, 253, 237);
            D = I;
            if (isRunningKick(B, 0, D, E, e) == 0)
                B = pickMotionByHeight(bc.y, 802, 801);
        }
        // 8.6 Do not turn the back on a ball that comes from ahead.
        const Ball* ball = plMatchBall();
        if (d8(D, bdir) >= 80 && d8(ball->dir, D) < 33)
            D = turnFrom(D, u16(ball->dir + 0x8000), 0x6800);
        // 8.7
        motionContactPoint(B, 0, D, E);
        if (situationEvalA(u16(B), E, v, c, D, speedByBallState(), e, 0) == 0)
            continue;
        // 10. The start.
        startTimedKick(*this, B, v, c, D, E);
        commit();
        plshot::setActionDirect(*this, 42, 2);
        noteSyncBall(*this, c);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ the handler

void Player::actOneTouch42() { actOneTouchKick(); }

void Player::actOneTouchKick()
{
    Ball* ball = plMatchBall();
    if (anime != nullptr && ball != nullptr) {
        if (st.subState == 2) {
            stepMotion();
            if (st.kickClock <= static_cast<float>(F(2))) {
                // Someone has just taken the ball: play on instead.
                plshot::setActionDirect(*this, 24, 0);
                st.savedAction = 255;
            } else {
                clampMotionEnd();
                if (plMotionKey(anime) == 0) {
                    // A bump's reaction (no kick in it) has taken over the
                    // motion: with no key frame to meet the ball at, the
                    // kick is missed and the reaction played out.
                    st.subState = 3;
                    if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                        ms->ballControllerId = 0xFF;
                    ballStance(*this) = 3;
                } else if (anime->isAtKeyFrame()) {
                    st.subState = 3;
                    if (strikeBallAtContact(0) == 0) {
                        if (MatchState* ms = gameMatch(); ms != nullptr && ms->ballControllerId == st.playerId)
                            ms->ballControllerId = 0xFF;
                        ballStance(*this) = 3;
                    } else if (getBallAction() == 8) {
                        kickLofted();
                    } else if (inAttackingPart(*this)) {
                        plsp::kickKind(*this) = 0;
                        st.kickPower = 0;
                        executeCross();
                    } else {
                        clearBall(*this, *ball);
                    }
                }
            }
        } else {
            motionContactPoint(plMotionId(anime), static_cast<std::int32_t>(anime->currentFrame() + 0.5f), st.facing,
                               mirror(*this));
            resolveContacts();
            stepMotion();
            st.savedAction = 255;
            checkMotionEnd();
            if (ballPlayHelperB() != 0)
                runToBallTarget();
        }
    }
    showKickPower(st.kickPower);
    isContactFrame();
    avoidGoalFrame();
    postSyncEvent(43);
}

}  // namespace game
