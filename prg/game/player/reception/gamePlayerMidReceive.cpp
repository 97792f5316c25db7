// The reception motion for a ball arriving at thigh to chest height: a
// trap facing the ball, a trap that turns the player with it, a first
// touch into the run or a header-like trap. It starts nothing: the motion
// is the answer, its aim is left in gameContactDir and its limb in
// gameContactMirror.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

namespace {

using namespace plrecv;

}  // namespace

// Picks a trap by running through an ordered chain of cases built from the player's speed, his
// facing and the ball's predicted state at step S; the first case that fits decides, so a later
// one can rely on the earlier ones having failed. Some cases answer at once, while others pass
// through a common tail that may swap the motion for one suited to the speed needed. A return of 0
// means no trap. The above, below and need tests measure the motion last given to setUp, so each
// setUp must directly precede them.
std::int32_t Player::pickMidReceiveMotion(std::int32_t aArg, std::int32_t bArg, std::int32_t cArg,
                                          std::int32_t turnBaseArg, std::int32_t aBallArg, std::int32_t S,
                                          std::int32_t leadDist, std::int32_t preferTurn, std::int32_t flagK)
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    const auto a = static_cast<std::uint16_t>(aArg), b = static_cast<std::uint16_t>(bArg);
    auto c = static_cast<std::uint16_t>(cArg);
    const auto turnBase = static_cast<std::uint16_t>(turnBaseArg), aBall = static_cast<std::uint16_t>(aBallArg);
    const bool stick = plact::stick() != 0;
    const plBallPathPoint pS = plBallPathAt(S);
    const std::int32_t stature = ability(40) + 148;
    // The only place here that writes the aim and limb. The 0 returns bypass it, so the two values
    // belong to a choice only when the answer is not 0.
    const auto answer = [&](std::int32_t m, std::uint16_t aim, std::int32_t limb) {
        gameContactDir = aim;
        gameContactMirror = static_cast<std::uint32_t>(limb);
        return m;
    };
    const auto limbOf = [&](std::int32_t m, std::uint16_t aim) { return contactDistanceAtFrame(m, 0, aim, S) ? 1 : 0; };
    // 1.
    if (plcIsPossessor(*this) && d8(ball->dir, st.ballAngle) <= 32 && ball->speed < 4096 && st.speed < 2048)
        return 0;
    // 2.
    std::uint16_t revBall = static_cast<std::uint16_t>(ball->dir + 0x8000);
    // Below this speed the reversed ball direction is bent toward the facing by up to 8192, an
    // eighth of a turn. The later cases all work with the bent value.
    if (st.speed < 4864)
        revBall = turn(revBall, st.facing, 8192);
    // 3.
    const std::int32_t v = stick && flagK == 0 ? d8(revBall, turnBase) : 0;
    // 4. Turn first.
    if (preferTurn != 0 && stick && flagK == 0 && d8(a, turnBase) <= 64 && isBallCrossingFront(a)) {
        // Every path in this block returns. Facing a within 24 gives 1011 or 1215; otherwise c
        // must lie within 32 of a and leadDist must be at least 0x10000 before 1023 is considered.
        if (d8(st.facing, a) <= 24) {
            const std::int32_t limb = sideOf(st.moveDir, a);
            if (v < 32 || d8(turnBase, st.moveDir) >= 41)
                return answer(1011, turn(st.facing, a, 4096), limb);
            return answer(1215, plMotionEndFacing(st.facing, 1215, limb), limb);
        }
        if (d8(c, a) >= 33 || leadDist < 0x10000)
            return 0;
        if (ball->vspeed < -6016.0f || (st.speed < 2048 && d8(st.moveDir, st.facing) >= 56) ||
            (d8(st.moveDir, ball->dir) <= 32 && d8(st.ballAngle, st.moveDir) >= 64))
            return 0;
        return answer(1023, st.moveDir, sideOf(a, st.moveDir));
    }
    // 5.
    if (st.speed >= 5888 && d8(st.moveDir, st.facing) <= 32 && d8(st.moveDir, ball->dir) <= 48 &&
        sideOf(a, st.facing) != sideOf(c, st.facing))
        c = st.facing;
    std::int32_t m = 0, limb = 0;
    std::uint16_t aim = st.facing;
    bool tail = false;
    // 6. Turning trap.
    if (d8(st.moveDir, st.facing) <= 16 && canTurnReceive(c, a)) {
        if (ball->speed > st.topSpeed && (d8(c, ball->dir) <= 16 || pS.vspeed < -4512))
            return 0;
        aim = st.facing;
        m = stick && d8(plInputDirection(this), st.facing) <= 31 ? 546 : 1023;
        if (pS.vspeed < -6016)
            return 0;
        if (d8(ball->dir, aim) <= 16 && ball->pathY[0] > static_cast<float>(-(stature * 432 / 180))) {
            // A low ball running the same way as the aim is taken only when it lies 49 to 63 to
            // the side.
            const std::int32_t q = d8(st.ballAngle, aim);
            if (!(q >= 49 && q <= 63))
                return 0;
        }
        limb = sideOf(st.ballAngle, aim);
        tail = true;
    } else if (d8(st.moveDir, st.facing) <= 32 && d8(ball->dir, st.facing) <= 32) {
        // 7. Facing trap.
        aim = turn(st.facing, aBall, 4096);
        if (d8(st.ballAngle, aim) <= 23) {
            m = st.speed < 4352 ? pickMotionByHeight(pS.y, 1016, 1026) : 1021;
            limb = limbOf(m, aim);
        } else {
            m = 546;
            limb = sideOf(st.ballAngle, c);
        }
        if (pS.vspeed < -3008)
            return 0;
        // Leaves a ball moving along with the player unless he is at least 1024 faster than it:
        // with the ball at 3000, a player at 3900 gets 0 and one at 4024 goes on.
        if (d8(ball->dir, aim) <= 16 && pS.vspeed > 0 && st.speed < ball->speed + 1024 && d8(st.ballAngle, aim) >= 16)
            return 0;
        return answer(m, aim, limb);
    } else if (d8(revBall, b) >= 32 && d8(revBall, st.facing) <= 40) {
        // 8. Turning trap toward c.
        aim = turn(revBall, c, plMotionTurnAngle(1029, 90));
        limb = sideOf(c, revBall);
        setUp(*this, 1028, aim, limb);
        // v is 0 without stick input or with flagK set, so this branch is then taken.
        if (v < 80) {
            const std::int32_t l1028 = limbOf(1028, aim);
            m = 1029;
            // 1028 needs the limb on the wanted side or a gap under 53; otherwise 1029 stands.
            if (l1028 == limb || gameContactGap < 53) {
                // Repeated because limbOf has run a contact test in between, and belowContact has
                // to measure 1028.
                setUp(*this, 1028, aim, limb);
                m = belowContact(S, 16.0f) ? 1031 : 1028;
            }
            // The aim was worked out for another motion, so it is taken again for the final one,
            // and the limb after it.
            aim = plMotionEndFacing(revBall, m, limb);
            limb = sideOf(c, aim);
        } else {
            m = pickMotionByHeight(pS.y, 569, 570);
            aim = plMotionEndFacing(revBall, m, limb);
        }
        tail = true;
    } else if (((d8(revBall, b) >= 32 && d8(revBall, st.facing) >= 41) || d8(revBall, b) <= 31) &&
               d8(st.moveDir, st.facing) <= 16 && st.speed >= 5377) {
        // 9. Run-on trap.
        aim = st.facing;
        if (d8(st.ballAngle, st.facing) >= 25) {
            m = 1024;
            limb = sideOf(st.ballAngle, st.facing);
        } else {
            m = pickMotionByHeight(pS.y, 1016, 1026);
            limb = limbOf(m, aim);
        }
        setUp(*this, m, aim, limb);
        if (aboveContact(S, 128.0f))
            return 0;
        return answer(m, aim, limb);
    } else {
        // 10. Chest trap.
        setUp(*this, 1027, st.facing, mirrorOf(*this));
        // A ball 96 or more above the contact of 1027 is tried with 1040 or 286 under the same
        // margin, and given up if that fails too.
        if (!aboveContact(S, 96.0f)) {
            if (pS.y > static_cast<float>(-(stature * 336 / 180)) && ball->vspeed / 188.0f < -4.0f) {
                m = 1030;
                aim = b;
            } else {
                m = 1027;
                // Asks for a steep ball: at a point speed of 5000 the vertical speed must exceed
                // 6000, which gives 1036; from 8192 upward the answer is 1035.
                if (aboveContact(S, 8.0f) && static_cast<float>(pS.vspeed) > 1.2f * static_cast<float>(pS.speed)) {
                    if (ball->speed < 4096 && ball->vspeed > 0.0f)
                        return 0;
                    m = pS.speed < 8192 ? 1036 : 1035;
                }
                aim = turn(b, revBall, 10240);
            }
            limb = limbOf(m, aim);
            tail = true;
        } else {
            m = (st.speed < 2048 || d8(st.moveDir, st.facing) <= 32) ? 1040 : 286;
            setUp(*this, m, st.facing, mirrorOf(*this));
            if (aboveContact(S, 96.0f))
                return 0;
            aim = turn(b, revBall, 10240);
            if (d8(aim, st.facing) >= 48)
                return 0;
            return answer(m, aim, limbOf(m, aim));
        }
    }
    if (!tail)
        return 0;
    // 11. The common tail.
    if (m == 1027) {
        // Measures 1027 afresh with the current facing and mirror, because limbOf has run since
        // the first check.
        setUp(*this, 1027, st.facing, mirrorOf(*this));
        if (belowContact(S, 24.0f))
            m = 457;
        else if (aboveContact(S, 40.0f) && (ball->speed >= 4096 || ball->vspeed <= 0.0f))
            m = 1036;
    }
    // Only these five motions are matched against the speed needed; the others are answered as
    // picked.
    if (m != 1027 && m != 457 && m != 1030 && m != 1035 && m != 1036)
        return answer(m, aim, limb);
    setUp(*this, m, aim, limb);
    const std::uint16_t aC = contactAngleTo(S);
    const std::int32_t need = contactNeed(S);
    const std::int32_t N = d8(aC, aim);
    // N is how far the contact direction lies off the aim. A need of 3000 at N = 60 turns 1027
    // into 1034, and 4000 into 1033; from 96 upward the same need picks 1015 or 1164 by height.
    if (N < 96) {
        if (need >= 2049 && N >= 40 && N <= 88 && m == 1027)
            return answer(need < 3841 ? 1034 : 1033, aim, sideOf(st.moveDir, aim));
    } else if (need >= 2049) {
        return answer(pickMotionByHeight(pS.y, 1015, 1164), aim, limb);
    }
    if (!stick) {
        if (d8(ball->dir, aC) >= 96 && need >= 2049 && st.speed < 5120)
            return 0;
    } else if (need >= 3073 && d8(turnBase, ball->dir) <= 32 && d8(turnBase, aim) >= 33) {
        return 0;
    }
    // Tested from the highest need down. A need of 3073 to 4352 changes the motion only when the
    // vertical speed is positive.
    if (need >= 4353)
        return answer(1021, aim, sideOf(a, aC));
    if (need >= 3073 && pS.vspeed > 0)
        return answer(1016, aim, sideOf(a, aC));
    return answer(m, aim, limb);
}

}  // namespace game
