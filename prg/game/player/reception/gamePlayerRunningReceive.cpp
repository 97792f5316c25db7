// A reception on the run for a player who is running when the ball comes:
// a first touch with the inside or outside of the foot, the thigh or the
// chest that keeps him moving. A table maps how high the ball will be and
// how far beyond his stride, both in fractions of his own height, to the
// technique.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

namespace {

using namespace plrecv;

// Rows V = 14 down to 0, columns R = 16 down to 0; 255 no technique.
constexpr std::uint8_t kN = 255;
// Both axes run downward: the first row is V = 14 and the first column R = 16. Cells of 255 occur
// only for V of 13 or 14 with R of 8 or more.
constexpr std::uint8_t kTechnique[15][17] = {
    {kN, kN, kN, kN, kN, kN, kN, kN, kN, 3, 7, 7, 7, 7, 7, 7, 7},   // 14
    {kN, kN, kN, kN, kN, kN, kN, kN, kN, 3, 7, 7, 7, 7, 7, 7, 7},   // 13
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},            // 12
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},            // 11
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},            // 10
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 12, 12, 12, 12, 12, 12, 12},     // 9
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 12, 12, 12, 12, 12, 12, 12},     // 8
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8},            // 7
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8},            // 6
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9},            // 5
    {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9},            // 4
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9},            // 3
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},     // 2
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},     // 1
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},     // 0
};

}  // namespace

// The technique code for height class V (0..14) and reach class R (0..16).
std::int32_t plRunningReceiveTechnique(std::int32_t V, std::int32_t R)
{
    // Classes outside the table give the same 255 as an empty cell, so callers need a single test.
    if (V < 0 || V > 14 || R < 0 || R > 16)
        return 255;
    // V = 4 and R = 9 read row 10, column 7, which holds 5.
    return kTechnique[14 - V][16 - R];
}

// Tries a start frame of 0 and then of 2. Inside the loop "continue" gives up only the present
// start frame, while "return 0" gives up the running reception for this frame altogether; keep the
// two apart when adding a test. The player's motion, speed and action are written only in step 13,
// once everything has passed.
std::int32_t Player::tryRunningReceive()
{
    // 1. Once a frame.
    if ((st.frameFlags & kFrameRunningRecv) != 0)
        return 0;
    // Set before the other tests, so a refused attempt also uses up the frame.
    st.frameFlags |= kFrameRunningRecv;
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // Kept because step 13 lowers st.speed before the speed shed is worked out.
    const std::int32_t startSpeed = st.speed;
    // 2-4.
    if (plcPossessorIsPlayer() && !plcIsPossessor(*this))
        return 0;
    if (!(st.kickClock > static_cast<float>(gameScaleFrames(36))) || !mayPlayBallNow())
        return 0;
    switch (getBallAction()) {
    case 4: case 5: case 6: case 8: case 9: case 10: case 42: case 65:
        return 0;
    default:
        break;
    }
    // The holder gets past this only when the ball's touch kind is 11.
    if (st.slot == plcHolderSlot() && ball->touchKind != 11)
        return 0;
    // Both parts must be small to refuse: speed 3000 with vspeed 2000 stops here, speed 3000 with
    // vspeed 7000 goes on.
    if (ball->speed < 4096 && std::fabs(ball->vspeed) < 6016.0f)
        return 0;
    // 5.
    if (d8(st.moveDir, st.facing) > 31)
        return 0;
    const std::uint16_t stick = plInputDirection(this);
    const bool stickSet = plact::stick() != 0;
    const bool dash = (st.stickInput & 0x800u) != 0;
    // A player at 3329 or more with the 0x800 stick bit held is refused, as is one whose ball
    // angle is more than 55 from his facing.
    if (!((st.speed < 3329 || !dash) && d8(st.facing, st.ballAngle) <= 55))
        return 0;
    // 6.
    const float sf = motionSpeedFactor();
    const std::int32_t stature = ability(40) + 148;
    const std::int32_t foot = plcStrongFoot(*this);
    for (std::int32_t d = 0; d <= 2; d += 2) {
        // Starting d frames into the motion leaves 10 - d frames to contact, so each pass looks at
        // a different point of the ball's path.
        const std::int32_t S = plMotionFrameCount(10 - d, sf);
        if (situationEvalB(S, 0x4000) != 0)
            continue;
        const plBallPathPoint P = plBallPathAt(S);
        // 2.
        std::uint16_t a = angleToPoint(P.x, P.z);
        const std::int32_t J = d8(ball->dir, a);
        if (J >= 96 && st.speed < 1536)
            return 0;
        if (stickSet && J < 112 && d8(st.baseFacing, st.moveDir) <= 80 && d8(stick, st.facing) <= 32 &&
            d8(stick, st.ballAngle) <= 32)
            return 0;
        // 3.
        const std::int32_t K = d8(ball->dir, st.facing);
        if (stickSet && st.speed >= 4353 && (K < 33 || J < 33) && ball->vspeed < 7520.0f &&
            (d8(st.facing, stick) <= 48 || d8(a, stick) <= 48))
            return 0;
        // 4.
        const std::int32_t M = d8(ball->dir, st.ballAngle);
        if (M >= 96 && d8(stick, st.ballAngle) >= 32 && st.speed < 5120)
            return 0;
        // 5.
        if (d8(a, st.ballAngle) >= 96)
            continue;
        // Limits how far the aim may leave the facing. The allowance shrinks with speed, 3072 at
        // 4096 and 2048 at 8192, and is a flat 2048 when the ball runs nearly along the facing.
        a = turn(st.facing, a, K < 17 ? 2048 : 4096 - st.speed / 4);
        if (ball->speed > 8192 && d8(ball->dir, a) >= 112)
            continue;
        if (ball->speed < 8192) {
            // Height is negative upward, so this means lower than 160/180 of the stature: 160 for
            // a stature of 180, 177 for 200.
            if (P.y > static_cast<float>(-(stature * 160 / 180)) && d8(ball->dir, a) <= 32 && std::fabs(ball->vspeed) < 6016.0f)
                return 0;
            if (P.y > static_cast<float>(plcReach(*this, 144)) && ball->vspeed > 0.0f && ball->vspeed < 3008.0f &&
                (ball->speed < 8192 || d8(ball->dir, a) <= 16) && d8(a, st.ballAngle) <= 16)
                return 0;
        }
        // 6.
        bool trap = false;
        // prefersHeader is asked only for a ball of 6400 or more, a player at 4353 or more and
        // suitable angles. A true result later lifts the speed limits of step 12.
        if (!(P.speed < 6400 || st.speed < 4353 || M >= 113 || d8(ball->dir, a) <= 31))
            trap = prefersHeader(a, S) != 0;
        // 7. The reach and height classes; a class outside the table gives
        // no technique.
        const std::int32_t dSq = distSqToPoint(P.x, P.z);
        // The point must be more than 128 units away (128 squared is 16384) and roughly ahead.
        if (!(dSq >= 16385 && d8(a, st.facing) <= 32))
            continue;
        const auto dist = static_cast<std::int32_t>(std::sqrt(static_cast<float>(dSq)));
        // The run covered by contact, speed * S / 512, is taken off the distance before scaling by
        // stature. With distance 400, speed 5120, S = 10 and stature 180, 100 is covered, 300
        // remains and R is 11. The integer divisions round toward zero.
        const std::int32_t R = ((dist - (st.speed * S * 5) / 2560) * 1800 / 256) / stature;
        if (R < 0 || R >= 17)
            continue;
        // Same scale as R: a height of 200 at stature 180 gives 7.8, cut to 7.
        const std::int32_t V = plcTrunc(std::fabs(P.y) * 1800.0f / 256.0f / static_cast<float>(stature));
        if (V >= 15)
            continue;
        // 8.
        const std::uint16_t a2 = turn(stick, a, 8192);
        const float pointS[3] = {P.x, P.y, P.z};
        if (isPointIntoOwnGoal(pointS, a2, 1024))
            continue;
        // Looks 512 further along a2 from the contact point, so a touch that would carry the ball
        // past these limits is not started.
        if (std::fabs(P.x + static_cast<float>(gameAngleX(a2, 512))) > 13465.0f ||
            std::fabs(P.z + static_cast<float>(gameAngleZ(a2, 512))) > 8729.0f)
            continue;
        // 9.
        const std::int32_t code = plRunningReceiveTechnique(V, R);
        if (code == 255 || code == 11)
            continue;
        std::int32_t mirror = sideOf(ball->dir, a);
        // The side the ball comes from is compared with the strong foot. For codes 0 to 6 this
        // picks between paired motions: 494 or 497, 493 or 496, 492 or 495.
        const bool otherFoot = mirror != foot;
        const std::int32_t U = d8(a, ball->dir);
        std::int32_t m = 0;
        // True when the stick is at rest or points more than 32 away from the aim.
        const auto stickTest = [&]() { return !(stickSet && d8(stick, a) <= 32); };
        bool skip = false;
        switch (code) {
        case 0:
            if ((stickSet && U < 49) || U >= 80)
                return 0;
            m = otherFoot ? 494 : 497;
            if (!stickTest())
                return 0;
            break;
        case 1: case 4: case 5:
            if (ball->speed < 4096 || (ball->speed < 8192 && U < 33)) {
                // skip leads to the "continue" after the switch, so the other start frame can
                // still be tried.
                skip = true;
                break;
            }
            m = otherFoot ? 493 : 496;
            if (otherFoot && U >= 96)
                skip = true;
            if (stickSet && d8(st.baseFacing, a) <= 80 && d8(stick, a) <= 32)
                skip = true;
            break;
        case 2:
            if (U >= 80)
                return 0;
            m = otherFoot ? 492 : 495;
            if (stickSet && !trap && d8(stick, a) <= 32)
                return 0;
            if (ball->speed < 9216 && std::fabs(ball->vspeed) < 4512.0f)
                return 0;
            if (U < 17 || U > 95 || (U < 33 && ball->speed < st.speed) ||
                (ball->touchKind == 1 && U < 33 && stickSet && !isOffBall()) || d8(ball->dir, stick) <= 32)
                skip = true;
            break;
        case 3:
            if (stickSet && U < 49)
                return 0;
            if (!otherFoot) {
                m = 497;
            } else if (U < 96) {
                m = 494;
            } else {
                return 0;
            }
            if (!stickTest())
                return 0;
            break;
        case 6: {
            if (!(isRunningStraight() && U < 80))
                return 0;
            if (otherFoot) {
                m = 492;
                // Uses mirror as it stands before the flip that follows the switch; 0x6000 is 135
                // degrees.
                const std::uint16_t side = static_cast<std::uint16_t>(mirror != 0 ? a + 0x6000 : a - 0x6000);
                if (d8(ball->dir, stick) <= 32 || (stickSet && d8(stick, side) >= 64))
                    skip = true;
                else if (d8(stick, a) <= 32)
                    return 0;
            } else {
                m = 495;
                if (stickSet && d8(stick, a) <= 32)
                    return 0;
            }
            if (!skip) {
                if (ball->speed < 9216 && std::fabs(ball->vspeed) < 4512.0f)
                    return 0;
                if ((ball->touchKind == 1 && U < 33 && stickSet && !isOffBall()) ||
                    (ball->speed < 6144 && std::fabs(ball->vspeed) < 4512.0f) || U < 17)
                    skip = true;
            }
            break;
        }
        case 7:
            m = ((U >= 32 && ball->speed >= 5121) || d8(st.ballAngle, st.facing) >= 32) ? 1024 : 1026;
            mirror = sideOf(st.ballAngle, a);
            if (P.vspeed < -3008)
                skip = true;
            break;
        case 8: case 9:
            mirror = sideOf(st.ballAngle, a);
            m = 995;
            // With the ball well to one side of the aim, 995 gives way to 493 on the opposite
            // mirror.
            if (d8(st.ballAngle, a) >= 48) {
                m = 493;
                mirror ^= 1;
            }
            if (U >= 96) {
                // The two codes differ only here: 9 ends the attempt, 8 leaves the second start
                // frame open.
                if (code == 9)
                    return 0;
                skip = true;
            }
            break;
        case 10:
            m = 943;
            if (st.slot == plcHolderSlot())
                skip = true;
            break;
        case 12:
            if (d8(st.ballAngle, a) >= 64)
                return 0;
            m = 1013;
            mirror = sideOf(st.ballAngle, a);
            break;
        default:
            skip = true;
            break;
        }
        if (skip)
            continue;
        // Brings mirror back to the strong foot's value, with both being 0 or 1, so for these
        // codes the motion number tells which foot variant plays.
        if (code <= 6 && otherFoot)
            mirror ^= 1;
        // 10.
        if (P.y > static_cast<float>(-(stature * 64 / 180)) && d8(ball->dir, a) >= 80)
            continue;
        // 11.
        setUp(*this, m, a, mirror);
        // contactNeed follows setUp, and both are repeated after each later change of m or mirror;
        // otherwise need would belong to the previous motion.
        std::int32_t need = contactNeed(S);
        const std::uint16_t sideDir = static_cast<std::uint16_t>(mirror != 0 ? a + 0x4000 : a - 0x4000);
        if (m == 495 && isOffBall() && (need > st.speed + 1024 || need > st.topSpeed * 95 / 100)) {
            m = 713;
            setUp(*this, m, a, mirror);
            need = contactNeed(S);
        }
        // The motion would need far less than the present speed, as with need 3000 at speed 7000.
        // 495 becomes 492 on the other mirror, 496 is kept, and the rest are dropped.
        if (need + 3584 < st.speed) {
            if (m == 495) {
                m = 492;
                mirror ^= 1;
                if (d8(ball->dir, stick) <= 32)
                    continue;
            } else if (m != 496) {
                continue;
            }
            setUp(*this, m, a, mirror);
            need = contactNeed(S);
        }
        // May turn back a 492 chosen just above, when its own need proves to exceed the top speed.
        if (need > st.topSpeed && m == 492) {
            if (U >= 80)
                return 0;
            m = 495;
            mirror ^= 1;
            if (stickSet && d8(stick, sideDir) <= 32)
                continue;
            setUp(*this, m, a, mirror);
            need = contactNeed(S);
        }
        if (m == 493 && U >= 72 && stickSet && d8(stick, sideDir) >= 33)
            continue;
        if ((m == 495 || m == 496) && stickSet && d8(stick, sideDir) <= 32)
            continue;
        // 12.
        if (!(need <= st.speed + 2048 || need < 4096 || trap))
            continue;
        // 97 percent of the speed, at least 4096, and never above topSpeed: with a topSpeed of
        // 6500, speed 6000 allows 5820 and speed 3000 allows 4096.
        const std::int32_t allowed = std::min(std::max(st.speed * 97 / 100, 4096), st.topSpeed);
        if (!trap && need > allowed)
            continue;
        if (checkContactMotion(static_cast<std::uint16_t>(m), 0, a, st.speed, mirror, d, S, sf, 2) == 0)
            continue;
        // gameContactSpeed is a global read after checkContactMotion, so this test cannot move
        // ahead of that call.
        if (!(trap || (need <= st.topSpeed && need <= st.speed + 2048 && gameContactSpeed <= allowed + 1024)))
            continue;
        // 13. Start.
        turnBySteps(a);
        startDefault(*this, m, static_cast<float>(d), mirror);
        anime->f.frameStep = progress(*this, S);
        st.targetFacing = a;
        anime->f.mirror = static_cast<std::uint8_t>(mirror);
        plact::ballStance(*this) = 0;
        st.moveDir = gameContactDir;
        anime->setBlend(8, 2);
        // Can only lower the speed: at 3000 the allowed 4096 has no effect, while 6000 with a
        // topSpeed of 6500 drops to 5820.
        st.speed = st.motionSpeed = std::min({st.speed, allowed, st.topSpeed * 95 / 100});
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(a, S));
        saveBallAction();
        std::int32_t sub = 144;
        if (m == 1013)
            sub = 176;
        else if (m == 1023 || m == 1024)
            sub = 160;
        else if (m == 1026)
            sub = 8;
        else if (m == 995) {
            sub = 17;
            // Replaces the stance 0 written earlier in this step; the other motions keep 0.
            plact::ballStance(*this) = 3;
        } else if (m == 943)
            sub = 112;
        else if (m == 713)
            sub = 192;
        plact::writeAction(*this, 14, static_cast<std::uint16_t>(sub));
        plrecv::dashFlag(*this) = 0;
        // Needs the lowered st.speed, so it has to stay after the assignment above.
        speedShed(*this) = std::abs(startSpeed - st.speed);
        aimLimbAtBall(*this, S);
        postSyncEvent(2);
        return 1;
    }
    // Reached when both start frames were passed over.
    return 0;
}

}  // namespace game
