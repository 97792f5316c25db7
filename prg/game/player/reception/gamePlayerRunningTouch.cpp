// A player running onto a ball that comes toward him takes it in his
// stride with a first touch that keeps the run going (motions 1021, 1083,
// 1086, 1087 and their family): the gate the entry asks, and the choice
// and start of the touch.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

namespace {

using namespace plrecv;

bool inList(std::int32_t v, std::initializer_list<std::int32_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

}  // namespace

// Cheap gate in front of selectRunningTouch. It looks ahead along the ball path, refuses the cases
// where he has no claim to the ball or no room, and hands the rest on. A result of 0 means nothing
// was started, so the caller may try something else; 1 means the touch motion is already running.
std::int32_t Player::tryRunningTouch()
{
    const Ball* ball = plcBall();
    // Both pointers are read without further checks below, so a player with no animation or a
    // moment with no ball must leave here.
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1-2.
    if (st.kickClock < static_cast<float>(F(20)) && st.slot != plcHolderSlot())
        return 0;
    // A loose ball passes this test. When a player has possession, it must be this one.
    if (plcPossessorIsPlayer() && !plcIsPossessor(*this))
        return 0;
    // 3-5.
    const std::int32_t i = static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(10 - F(4))));
    const plBallPathPoint pi = plBallPathAt(i);
    const std::uint16_t a = angleToPoint(pi.x, pi.z);
    // Without stick input, a ball whose landing marker is on is taken in stride above speed 4352
    // but not at or below it.
    if (plact::stick() == 0 && ball->landingMarkerOn != 0 && st.speed <= 4352)
        return 0;
    if (pi.speed >= 6144 && d8(ball->dir, a) >= 112)
        return 0;
    // 6. Nobody in the way 2.25 m ahead toward the ball.
    const float qx = st.pos[0] + static_cast<float>(gameAngleX(a, 576));
    // The probe lies 576 units from him along the bearing to the predicted ball point, not to the
    // ball's present place. As 576 is 2.25 m, one metre is 256 units, a scale that helps to read
    // the other distances here.
    const float qz = st.pos[2] + static_cast<float>(gameAngleZ(a, 576));
    if (nearestOpponentTo(qx, qz) <= 102400)
        return 0;
    // 7.
    return selectRunningTouch();
}

// Picks a motion for the ball height at path point S, then swaps it for a faster or slower one
// until the speed needed to meet the ball suits his own. A final group of tests depends on the
// motion chosen. The touch is started at the end, after the last possible refusal.
std::int32_t Player::selectRunningTouch()
{
    // 1. Once a frame.
    if ((st.frameFlags & kFrameTouch) != 0)
        return 0;
    // The flag is set before the tests, so a refused try uses up the frame too: a second call
    // returns 0 for as long as the flag stands.
    st.frameFlags |= kFrameTouch;
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // Kept because st.speed is changed during the start, and the speed lost is worked out from
    // this value at the end.
    const std::int32_t startSpeed = st.speed;
    // 2.
    if (d8(st.moveDir, st.facing) >= 32 || d8(ball->dir, st.facing) >= 96)
        return 0;
    // 3.
    const float sf = motionSpeedFactor();
    // S is the number of frames until contact. The path point, contact height and needed speed
    // below all refer to this frame, so they have to be changed together.
    const std::int32_t S = plMotionFrameCount(10, sf);
    const plBallPathPoint pS = plBallPathAt(S), pS1 = plBallPathAt(S + 1);
    std::int32_t m = pickMotionByHeight(pS.y, pickMotionByHeight(pS.y, 1021, 1083), 1086);
    if (st.speed < 2817)
        return 0;
    const std::int32_t mirror0 = mirrorOf(*this);
    // Swaps m for a low turn motion. m is overwritten even when the result is false, so callers
    // return at once on false and don't go on with it.
    const auto lowTurn = [&]() -> bool {
        m = pickLowTurnMotion(S);
        if (m == 974) {
            // aboveContact takes no motion argument; it judges the one last given to setUp. Each
            // change of motion, aim or mirror therefore needs a new setUp before the contact
            // checks mean anything.
            setUp(*this, 974, st.facing, mirror0);
            if (aboveContact(S, 32.0f))
                return false;
        }
        return true;
    };
    // 4. Aim.
    std::uint16_t u = angleToPoint(pS.x, pS.z);
    if (d8(u, st.facing) >= 9) {
        if (d8(angleToPoint(pS1.x, pS1.z), st.facing) < d8(u, st.facing) && m == 1083 && !lowTurn())
            return 0;
        // The aim starts from his facing and goes toward the ball with 4096 as the step, 22.5
        // degrees when 65536 make a full circle. From here u, not the raw bearing, is the
        // direction of the touch.
        u = turn(st.facing, u, 4096);
        if (ball->speed > st.topSpeed && (d8(u, ball->dir) <= 32 || ball->vspeed < -3008.0f))
            return 0;
    }
    // 5.
    if (!(pS.y < static_cast<float>(plcReach(*this, 144)))) {
        const float x = ball->pos[0] + static_cast<float>(gameAngleX(u, 1024));
        const float z = ball->pos[2] + static_cast<float>(gameAngleZ(u, 1024));
        // The point 1024 units (4 m) past the ball along the aim must lie within about 52.6 m by
        // 34.1 m of the centre, or the run would carry the ball out.
        if (!(std::fabs(x) < 13465.0f && std::fabs(z) <= 8729.0f))
            return 0;
    }
    if (d8(u, st.facing) >= 33)
        return 0;
    // 6. By motion.
    std::int32_t mirror = mirror0;
    const std::uint16_t input = plInputDirection(this);
    // Returns the speed the motion asks for to meet the ball at S. It also leaves that motion set
    // up, so a trial with another motion changes what later contact checks see.
    const auto need = [&](std::int32_t mm, std::int32_t mir) {
        setUp(*this, mm, u, mir);
        return contactNeed(S);
    };
    // Tells whether motion 160 can stand in for the chosen one. It uses the current u and mirror,
    // so set those first; m is left for the caller to change.
    const auto try160 = [&]() -> bool {
        // The turn with the ball above the contact point.
        if (d8(st.ballAngle, st.facing) <= 32 && ball->vspeed > 0.0f && d8(ball->dir, st.facing) <= 16)
            return false;
        const std::int32_t q = d8(st.ballAngle, st.facing);
        if (q >= 80 || (q >= 32 && pS.vspeed > 1504))
            return false;
        setUp(*this, 160, u, mirror);
        return !aboveContact(S, 88.0f);
    };
    if (m == 1086)
        m = pickMotionByHeight(pS.y, 1086, 1087);
    if ((m >= 973 && m <= 976) || (m >= 978 && m <= 981) || inList(m, {1083, 1086, 1087})) {
        if (m == 1083 && d8(st.ballAngle, st.facing) >= 80 && !lowTurn())
            return 0;
        if (d8(ball->dir, u) >= 81)
            return 0;
        // The limit drops by 12 for each point of speedPenalty: with 32 points it is 7424 - 384 =
        // 7040. A slower ball rolling along his aim is taken if the stick points roughly that way.
        if (pS.speed < 7424 - 12 * st.speedPenalty && d8(ball->dir, u) <= 32 &&
            (plact::stick() == 0 || d8(u, input) >= 64))
            return 0;
        if ((m >= 974 && m <= 976) || m == 1083)
            mirror = sideOf(st.ballAngle, u);
        else if (m >= 978 && m <= 981)
            mirror = d8(u, st.ballAngle) <= 63 ? sideOf(u, st.ballAngle) : sideOf(st.ballAngle, u);
        else
            mirror = anime->getNormTime() > 0.5f ? mirror0 ^ 1 : mirror0;
    } else {
        m = pickRunningTouchMotion(S);
        if ((m == 970 || m == 1021) && d8(st.wantDir, u) >= 17) {
            m = m == 970 ? 971 : 1022;
            mirror = sideOf(u, st.wantDir);
        }
        if (m == 1013)
            mirror = sideOf(u, st.ballAngle);
        const std::int32_t q = d8(st.ballAngle, st.facing);
        if (q >= 19 && q <= 79 && inList(m, {1021, 1022, 1025})) {
            mirror = sideOf(st.ballAngle, st.facing);
            m = 1024;
            std::int32_t n = need(1024, mirror);
            // With speed 5000 and top speed 6000, a need of 6200 for 1024 leads to 1025. If that
            // still needs 6100, it is over 5000 + 1024, so 160 is tried.
            if (n > st.topSpeed) {
                m = pS.vspeed > -3009 ? 1025 : 455;
                n = need(m, mirror);
            }
            if (n > st.speed + 1024 || n > st.topSpeed) {
                m = 160;
                if (!try160())
                    return 0;
            }
        } else if (q >= 64) {
            return 0;
        }
        setUp(*this, m, u, mirror);
        if (m != 160 && aboveContact(S, 64.0f)) {
            // Motion 160 is refused when it would brake him too hard. At speed 5600 a need of 4000
            // fails, since 4000 + 1536 is less than 5600.
            if (need(160, mirror) + 1536 < st.speed)
                return 0;
            m = 160;
            if (!try160())
                return 0;
        }
    }
    // 7. Height and holder checks.
    const bool holder = st.slot == plcHolderSlot();
    setUp(*this, m, u, mirror);
    if (m == 1087 && (holder ? d8(ball->dir, u) >= 17 : (ball->speed < 8192)))
        return 0;
    if ((m == 1086 || m == 943) && holder)
        return 0;
    if (m == 457 && aboveContact(S, 32.0f))
        return 0;
    // 8.
    const std::int32_t stature = ability(40) + 148;
    // Height is negative y, so "less than" means higher. The limits grow with the player: an
    // ability value of 32 gives stature 180 and limits of exactly -496 and -176.
    if (pS.y < static_cast<float>(-(stature * 496 / 180)) ||
        (aboveContact(S, 64.0f) && pS.y < static_cast<float>(-(stature * 176 / 180)))) {
        if (inList(m, {943, 976, 978, 979, 980, 981, 1086, 1087}))
            return 0;
    }
    if (pS.y > static_cast<float>(plcReach(*this, 144)) && d8(u, input) >= 48)
        return 0;
    // 9-10.
    std::int32_t n = need(m, mirror);
    if (m == 1086 && n + 1024 < st.speed) {
        m = 1083;
        n = need(m, mirror);
    }
    if (m == 1087) {
        if (n + 1024 < st.speed) {
            m = 1080;
            n = need(m, mirror);
        }
        if ((d8(st.moveDir, ball->dir) <= 16 && d8(st.facing, u) >= 8) || n - 1024 < pS.speed)
            return 0;
    }
    if (m == 943 && d8(ball->dir, u) <= 16 && pS.vspeed > -4512)
        return 0;
    if (m == 1080 || m == 1083) {
        // A need more than 2048 below his speed would break the stride, so a running touch is
        // chosen anew, with 1025 and then 160 as replacements when it asks for too much.
        if (n + 2048 < st.speed || (m == 1080 && aboveContact(S, 48.0f))) {
            m = pickMotionByHeight(pS.y, 1021, 1013);
            if (m == 1013)
                mirror = sideOf(u, st.ballAngle);
            if (d8(st.ballAngle, u) >= 64 ||
                (d8(ball->dir, u) <= 32 && st.speed < ball->speed + 1024 && d8(st.ballAngle, u) >= 16))
                return 0;
            n = need(m, mirror);
            if (n > st.topSpeed) {
                m = 1025;
                n = need(m, mirror);
                if (n > st.speed + 1024 || n > st.topSpeed) {
                    m = 160;
                    n = need(m, mirror);
                }
            }
            if (aboveContact(S, 48.0f))
                return 0;
        } else {
            if (d8(ball->dir, u) <= 16 && pS.vspeed > -4512)
                return 0;
            if (pS.vspeed >= -375 && (d8(ball->dir, st.facing) <= 12 ||
                                      (d8(ball->dir, st.facing) <= 24 && prefersHeader(u, S) == 0)))
                return 0;
            if (holder || aboveContact(S, 96.0f))
                return 0;
        }
    }
    // 11.
    const float pointS[3] = {pS.x, pS.y, pS.z};
    if (isPointIntoOwnGoal(pointS, u, 1536))
        return 0;
    n = need(m, mirror);
    // The touch may cost him some pace but not much: at speed 7000 it must need at least 4952.
    if (n < 3841 || n < st.speed - 2048)
        return 0;
    // 12.
    std::int32_t cap = limitSpeedByTurn(st.speed + 2048, st.moveDir, u, 96, 0);
    if (pS.speed < 4609 && pS.vspeed >= -375 && pS.y > -192.0f && st.speed >= 5888)
        cap = std::min(cap, st.speed + 1024);
    if (cap < n || st.topSpeed < n) {
        // Last exchange for a motion that is too fast for him. 160 may exceed top speed by up to
        // 1024 but not the cap; 1083 and 1086 both end as 1086 and get no such margin.
        if (inList(m, {1021, 1022, 1024, 1025})) {
            m = 160;
            if (!try160())
                return 0;
            n = need(160, mirror);
            if (n < 4352 || n > cap || n > st.topSpeed + 1024)
                return 0;
        } else if (m == 1083 || m == 1086) {
            m = 1086;
            n = need(1086, mirror);
            if (n > cap || n > st.topSpeed)
                return 0;
        } else {
            return 0;
        }
    }
    // 13.
    setUp(*this, m, u, mirror);
    if (std::fabs(pS.y - contactY()) >= 128.0f)
        return 0;
    const std::uint16_t aC = contactAngleTo(S), aC1 = contactAngleTo(S + 1);
    // Fails when his movement is off the contact angle now and would fit better a frame later. A
    // gap of 10 at S and 7 at S + 1 returns 0, so he waits.
    const auto movementTest = [&]() { return !(d8(aC, st.moveDir) >= 4 && d8(aC1, st.moveDir) < d8(aC, st.moveDir)); };
    const auto finalCheck = [&]() {
        if (pS.vspeed >= -375 && st.speed < pS.speed + 512 && d8(ball->dir, aC) <= 32 && d8(st.ballAngle, aC) <= 48)
            return false;
        if (pS.vspeed >= -375 && d8(ball->dir, st.ballAngle) <= 32 && st.speed * 95 / 100 < n)
            return false;
        if (situationEvalB(10, 82944) != 0 || d8(aC, u) >= 32)
            return false;
        return movementTest();
    };
    // A motion without a branch below, such as 1022, passes with this starting value.
    bool ok = true;
    if (m == 970 || m == 971 || m == 943) {
        ok = finalCheck();
    } else if ((m >= 973 && m <= 976) || (m >= 978 && m <= 981)) {
        ok = !(aboveContact(S, 64.0f) ||
               (d8(ball->dir, u) <= 32 && st.speed < pS.speed && distToOpponentLead() >= 0x51000 && d8(st.ballAngle, u) <= 48) ||
               situationEvalB(S, 0x9000) != 0);
    } else if (inList(m, {1083, 1086, 1087})) {
        ok = (m != 1083 || d8(ball->dir, aC) >= 17) && (m == 1083 || pS.vspeed >= -3008) && !plcIsPossessor(*this) &&
             !aboveContact(S, 128.0f) && situationEvalB(10, 0x40000) == 0 && d8(aC, u) <= 31 && movementTest();
    } else if (m == 1013) {
        ok = !(d8(ball->dir, aC) <= 16 && ball->speed < 8192 && ball->vspeed > 0.0f) && finalCheck();
    } else if (inList(m, {1017, 1021, 1024, 1025})) {
        ok = movementTest();
    } else if (m == 160) {
        ok = !(d8(st.ballAngle, u) >= 60 || (d8(st.moveDir, ball->dir) <= 16 && d8(st.facing, u) >= 8) ||
               d8(st.facing, u) >= 12 || d8(u, aC) >= 12 || d8(st.moveDir, aC) >= 8) &&
             finalCheck();
    }
    if (!ok)
        return 0;
    // 14.
    if (checkContactMotion(static_cast<std::uint16_t>(m), 10, u, st.speed * 97 / 100, mirror, 0, S, sf, 2) == 0)
        return 0;
    // 15. Start.
    startDefault(*this, m, 0.0f, mirror);
    anime->f.frameStep = progress(*this, S);
    st.moveDir = aC;
    anime->f.mirror = static_cast<std::uint8_t>(mirror);
    saveBallAction();
    const std::int32_t sub = m == 943 ? 112 : (inList(m, {1013, 1083, 1086, 1087}) ? 176 : 160);
    plact::writeAction(*this, 14, static_cast<std::uint16_t>(sub));
    dashFlag(*this) = 0;
    setMotionToBallFrame(u, 0, S);
    st.speed = std::min(st.speed, st.topSpeed);
    // Must follow the cap on st.speed, so that the loss includes what the cap took away.
    speedShed(*this) = std::abs(startSpeed - st.speed);
    st.targetFacing = u;
    plact::actionWordA(*this) = st.wantDir;
    // The turn to the aim is spread over the S frames, so that he faces it at contact.
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(u, S));
    anime->setBlend(static_cast<std::int32_t>(static_cast<float>(S) * gameFrameFactor()), 2);
    if (inList(m, {943, 1013, 1083, 1086, 1087}))
        aimLimbAtBall(*this, S);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
