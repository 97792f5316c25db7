// The foot-kick starters: each picks, for a short list of start frames, a
// kick motion by the turn between the ball's wanted direction and the touch,
// the ball's height and the length of the kick, asks whether it can meet the
// ball, and starts the first that can with a play speed that brings its key
// frame onto the ball.
#include <cmath>
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Frames for n motion frames at play speed x.
std::int32_t FC(std::int32_t n, float x) { return plMotionFrameCount(n, x); }

// Passes the motion's own full turn to plMotionTurnAngle, so the result is the whole built-in
// turn.
std::uint16_t fullTurnOf(std::int32_t m)
{
    return plMotionTurnAngle(m, static_cast<std::uint16_t>(plMotionTurnAbs(m)));
}

// The touch facing of a kick motion with its built-in turn undone.
std::uint16_t sideOffset(std::int32_t m, std::int32_t foot, std::uint16_t dir)
{
    return plMotionSideOffset(m, foot, dir, fullTurnOf(m));
}

// The kick variant byte of the pass and shot starters is kickFlag (the
// third work byte after prevTargetSlot); the shot's flag byte (bit 0 the
// foot-side correction, bit 1 the pass length limits) is workByteF.

// The default blend: 3 frames mode 2, or a cut after a cut-scene motion.
void startDefault(Player& p, std::int32_t m, std::int32_t k, std::int32_t mirror)
{
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, static_cast<float>(k), mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
}

// A zero divisor gives the dividend back, so a turn with no frames to spread over is made at full
// size in one step.
std::int32_t safeDiv(std::int32_t a, std::int32_t b) { return b != 0 ? a / b : a; }

bool isShot(Player& p) { return p.getBallAction() == 4; }

// The common start of a foot kick that passed its test (the shared shape).
void startFootKickMotion(Player& p, std::int32_t m, std::int32_t k, std::int32_t foot, std::uint16_t t, std::int32_t i2,
                         float r)
{
    // Callers must have passed canMotionMeetBall first. The foot becomes the mirror flag, the turn
    // is shared out over the i2 frames to the contact, and that count is kept in contactFrame.
    startDefault(p, m, k, foot);
    p.anime->f.mirror = static_cast<std::uint8_t>(foot);
    p.st.wantDir = t;
    p.st.turnRate = static_cast<std::int16_t>(safeDiv(plAngleDiff(p.st.facing, t), i2));
    p.anime->f.frameStep = r;
    p.applyContactRun();
    p.anime->setBlend(static_cast<std::int32_t>(static_cast<float>(i2) * gameFrameFactor()), 2);
    p.st.contactFrame = static_cast<std::uint8_t>(i2);
    p.postSyncEvent(4);
}

}  // namespace

// Returns 1 when a kick was started and 0 when it is refused. 2 means nothing was started under
// the conditions tested at the end, so callers must compare with 1 and not just with zero.
std::int32_t Player::startFootKick(std::int32_t dirBallArg, std::int32_t dirTouchArg, std::int32_t foot,
                                   std::int32_t limit, std::int32_t distSq)
{
    const auto dirBall = static_cast<std::uint16_t>(dirBallArg), dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1.
    const std::int32_t t0 = plcD8(dirBall, dirTouch);
    // Beyond 22.5 degrees (16/256) between ball and touch direction, just the weaker foot is
    // accepted.
    if (t0 > 16 && foot == plcStrongFoot(*this))
        return 0;
    // 2.
    const float f = motionSpeedFactor();
    const std::int32_t i10 = FC(10, f);
    const std::int32_t r64 = plcReach(*this, 64), r96 = plcReach(*this, 96), r48 = plcReach(*this, 48);
    // Heights are negative above the ground, so a smaller value is a higher ball. A ball lower
    // than r64 at frame 10 needs bit 17, or an ability above 54 with a class of 4 or better.
    if (!(plcHeightAt(i10) <= static_cast<float>(r64) || plcBit17(*this) ||
          (ability2(24) > 54 && (plcClassA(*this) <= 4 || plcClassB(*this) <= 4))))
        return 0;
    // 3. Length limits.
    const std::int32_t action = getBallAction();
    // Shots without bit 1 are held to 1024 units (0x100000), or 2048 (0x400000) for a low ball
    // with bit 17 and a turn up to 32. With bit 1 set they go through the other branch.
    if (action == 4 && (st.workByteF & 2u) == 0) {
        if (plcHeightAt(plcT(6)) > static_cast<float>(r48) && plcBit17(*this) && t0 <= 32) {
            if (distSq > 0x400000)
                return 0;
        } else if (distSq > 0x100000) {
            return 0;
        }
    } else {
        // A free ball coming at him faster than 6144 makes a kick of 5120 units or more count as
        // 3840. A length of 6000 thus passes the limits below and picks its motion as 3840.
        if (!plcPossessorIsPlayer() && plcD8(ball->dir, st.ballAngle) >= 96 && ball->speed > 6144 && distSq >= 0x1900000)
            distSq = 0xE10000;
        if (action == 9 || action == 6 || action == 5) {
            if (distSq > 0x6400000)
                return 0;
            // 0x3100000 is 7168 squared and 0x1900000 is 5120 squared: these shorter limits apply
            // when the ball is low at frame 10, instead of the 10240 above.
            if (plcHeightAt(i10) >= static_cast<float>(r96) && distSq > (plcBit17(*this) ? 0x3100000 : 0x1900000))
                return 0;
        }
    }
    // 4-5.
    const std::int32_t b = plcD8(ball->dir, st.ballAngle) / 18;
    std::int32_t result = 2;
    std::int32_t lastI = i10;
    for (std::int32_t k = b; k >= 0; k -= 2) {
        const std::int32_t i = FC(10 - k, f);
        // Kept for the height test after the loop, which looks at the last start frame tried.
        lastI = i;
        // Bit 0 is cleared anew for each start frame, before any motion is tested.
        if (action == 4)
            st.workByteF &= static_cast<std::uint8_t>(~1u);
        const bool high = plcHeightAt(i) < static_cast<float>(r96);
        const std::int32_t m0 = high ? 445 : 443;
        // 445 or 443 serves here as a probe for the timing; the motion really played is chosen
        // below from its answer.
        const bool q = isRunningKick(m0, k, dirTouch, foot, f) != 0;
        std::int32_t m = -1, useFoot = foot;
        // When no case sets m, it stays -1 and this start frame is passed over. That happens here
        // for turns under 28 at a speed above 4864.
        if (q && !high) {
            if (t0 >= 48)
                m = distSq < 0x2400000 ? 885 : 442;
            else if (t0 >= 28)
                m = distSq < 0x2400000 ? 835 : 516;
            else if (st.speed <= 4864)
                m = ((action == 5 || action == 6) && distSq < 0x640000) ? 443 : plKickMotionParams(this, 834, dirTouch, k, f);
        } else if (q) {
            if (t0 <= 24)
                m = 445;
            else if (t0 < 56)
                m = 360;
        } else if (high) {
            m = t0 <= 24 ? 517 : 305;
        } else if (t0 >= 16 && t0 <= 40 && motionSideClass() != 0) {
            // The one case that kicks with the other foot. The touch angle and the meeting test
            // below therefore use useFoot, not foot.
            m = 396;
            useFoot = foot ^ 1;
        } else if (distSq >= 4096) {
            // Once a kick of 64 units or more (4096 squared length) ends up here, result stays 0
            // for the rest of the loop, which rules out the return value 2.
            result = 0;
        } else {
            m = t0 < 24 ? 838 : (t0 < 40 ? 836 : 837);
        }
        if (m < 0)
            continue;
        const std::uint16_t t = sideOffset(m, useFoot, dirTouch);
        const std::int32_t K = plMotionKeyFrameOf(m);
        if (!(k + 1 < FC(K, gameFrameFactor())))
            continue;
        const std::int32_t i2 = FC(K - k, f);
        // Guards the division for r below.
        if (i2 < 1)
            continue;
        // The true play speed after rounding to whole frames: 9 motion frames shown in 8 give
        // 1.125. The test and the start both use r, so the key frame falls on frame i2.
        const float r = static_cast<float>(FC(K - k, 1.0f)) / static_cast<float>(i2);
        if (canMotionMeetBall(static_cast<std::uint16_t>(m), useFoot, k, i2, t, limit, r, 0) != 1)
            continue;
        startFootKickMotion(*this, m, k, useFoot, t, i2, r);
        return 1;
    }
    // 6.
    if (plcHeightAt(lastI) < static_cast<float>(r64) || t0 <= 16 || st.speed > plContactRunSpeed + 1024)
        return 0;
    // Reached when the ball is low at the last frame tried, the turn is over 16 and he is not too
    // fast. 2 then needs the ball running away from him within 22.5 degrees.
    return plcD8(ball->dir, st.ballAngle) < 16 ? result : 0;
}

// Returns 1 when a motion was started and 0 when refused. 255 comes from motion group 46, or from
// a player at speed 1024 or less for whom nothing fitted.
std::int32_t Player::startStraightKick(std::int32_t dirBallArg, std::int32_t dirTouchArg, std::int32_t foot,
                                       std::int32_t limit)
{
    const auto dirBall = static_cast<std::uint16_t>(dirBallArg), dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1-2.
    const std::int32_t d = plcD8(dirBall, dirTouch);
    if (d >= 28)
        return 0;
    // Running forward above 5376 after a ball that moves away from him rules this kick out.
    if (plcD8(st.moveDir, st.facing) < 32 && plcD8(ball->dir, st.ballAngle) < 32 && st.speed > 5376)
        return 0;
    // 3-4.
    const std::int32_t strong = plcStrongFoot(*this);
    if (d <= 16)
        foot = strong;
    const float f = motionSpeedFactor();
    const std::int32_t k0 = plcD8(ball->dir, st.ballAngle) / 16;
    const std::int32_t i0 = FC(plMotionKeyFrameOf(235), f);
    // Probes motion 235 before the loop. The answer names a foot, and gameContactGap is read after
    // this call, so the order of the two must stay.
    const std::int32_t limb = contactDistanceAtFrame(235, 0, dirBall, i0) ? 1 : 0;
    {
        const plBallPathPoint p0 = plBallPathAt(i0);
        if (gameContactGap > 64 && plcD8(angleToPoint(p0.x, p0.z), dirBall) > 32)
            foot = limb;
    }
    // 5.
    const std::int32_t s = static_cast<std::uint16_t>(dirBall - dirTouch) <= 0x8000 ? 1 : 0;
    const std::int32_t T = plAngleDiff(dirBall, dirTouch);
    const bool group46 = isInMotionGroup46();
    // 6.
    for (std::int32_t k = k0; k >= 0; k -= 2) {
        // Tests a motion and starts it at once. A false result has started nothing, so the calls
        // below can be tried one after another.
        auto tryMotion = [&](std::int32_t m, std::int32_t useFoot, std::uint16_t t) -> bool {
            const std::int32_t i = FC(plMotionKeyFrameOf(m) - k, f);
            if (canMotionMeetBall(static_cast<std::uint16_t>(m), useFoot, k, i, t, limit, f, 0) != 1)
                return false;
            // 8. Start.
            anime->f.mirror = static_cast<std::uint8_t>(useFoot);
            startDefault(*this, m, k, useFoot);
            // With no frames left the present step is kept, which avoids a division by zero.
            anime->f.frameStep = i > 0 ? static_cast<float>(plMotionKeyFrameOf(m) - plMotionFrame(anime)) / static_cast<float>(i) : anime->f.frameStep;
            setMotionToBallFrame(t, 0, i);
            st.turnRate = static_cast<std::int16_t>(safeDiv(plAngleDiff(st.facing, t), i));
            st.wantDir = t;
            setPartTargetAtBallPath(i, 0.0f, useFoot != 0 ? 2 : 3, t);
            anime->setBlend(4, 2);
            postSyncEvent(2);
            return true;
        };
        // Moving 67.5 degrees or more off his facing, he is offered just motion 662, on the foot
        // given by the side he moves to; if it fails, the next start frame follows.
        if (plcD8(st.moveDir, st.facing) >= 48 && st.speed > 3072) {
            const std::int32_t ft = static_cast<std::uint16_t>(st.facing - st.moveDir) <= 0x8000 ? 0 : 1;
            if (tryMotion(662, ft, sideOffset(662, ft, dirBall)))
                return 1;
            if (group46)
                return 255;
            continue;
        }
        // Group 46 leaves here, so it never reaches the motions below.
        if (group46)
            return 255;
        if (isShot(*this)) {
            const std::int32_t i802 = FC(plMotionKeyFrameOf(802) - k, f);
            if (plcHeightAt(i802) < -3008.0f) {
                const std::int32_t v = ability(18);
                // The chance is this value less 20: an ability of 86 gives 80 and so 60 percent,
                // and 44 or less gives none. It is drawn afresh at each start frame where the ball
                // is above 3008.
                const std::int32_t p = v > 30 ? (v - 30) * 100 / 70 : 0;
                if (static_cast<std::int32_t>(sysRandomNext() % 100u) < p - 20 && tryMotion(802, foot, dirBall))
                    return 1;
            }
        }
        // From 22.5 degrees (4096) up, a turn of 20/256 or more, or one to the weaker side, is
        // tried with 908 alone.
        if (T >= 4096 && (d >= 20 || s != strong)) {
            if (tryMotion(908, s, plMotionEndFacing(dirBall, 908, s)))
                return 1;
            continue;
        }
        if (tryMotion(plKickMotionParams(this, 235, dirBall, k, f), foot, dirBall))
            return 1;
        // A possessor gets this second choice just at start frame 0, which the steps of two reach
        // from an even k0. Base 224 is for shots from within 2048 units.
        if (k <= 8 && (!plcIsPossessor(*this) || k == 0)) {
            const std::int32_t base = (isShot(*this) && st.goalDistSq < 0x400000) ? 224 : 228;
            if (tryMotion(plKickMotionParams(this, base, dirBall, k, f), strong, dirBall))
                return 1;
        }
    }
    // 7.
    return st.speed <= 1024 ? 255 : 0;
}

// Starts a kick for turns above 52/256, about 73 degrees. Each start frame gets a first choice of
// motion, which a ball at another height or a failed timing test replaces before the meeting test.
// Returns 1 when started, else 0.
std::int32_t Player::startTurnSideKick(std::int32_t dirBallArg, std::int32_t dirTouchArg, std::int32_t,
                                       std::int32_t limit, std::int32_t distSq, std::int32_t flag)
{
    const auto dirBall = static_cast<std::uint16_t>(dirBallArg), dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1-2.
    const std::int32_t t0 = plcD8(dirBall, dirTouch);
    const std::int32_t s = static_cast<std::uint16_t>(dirTouch - dirBall) <= 0x8000 ? 1 : 0;
    const float f = motionSpeedFactor();
    const std::int32_t K203 = plMotionKeyFrameOf(203);
    // Where the ball will be if the motion were entered at its frame 10; a is the angle to that
    // point.
    const plBallPathPoint pa = plBallPathAt(FC(K203 - 10, f));
    const std::uint16_t a = angleToPoint(pa.x, pa.z);
    // 3.
    const std::int32_t cur = plMotionId(anime);
    if (cur != 463 && cur != 464 && cur != 548 && cur != 549) {
        const std::int32_t side = static_cast<std::uint16_t>(a - st.ballAngle) <= 0x8000 ? 1 : 0;
        // A ball faster than 9216 that will have swung 45 degrees or more to the side away from
        // the turn is refused, unless one of the four motions above is running.
        if (ball->speed > 9216 && plcD8(a, st.ballAngle) >= 32 && side != s)
            return 0;
    }
    // 4.
    const std::int32_t k0 = (plcD8(st.facing, st.ballAngle) < 16 && ball->speed < 2048) ? 4 : plcD8(ball->dir, st.ballAngle) / 16;
    if (t0 <= 52)
        return 0;
    const std::int32_t strong = plcStrongFoot(*this);
    const std::int32_t r96 = plcReach(*this, 96);
    const std::int32_t mirrorNow = anime->f.mirror;
    // Works through the shared contact point, so each call overwrites it. It measures with his
    // present facing and mirror, not with those of the kick being chosen.
    auto contactHeight = [&](std::int32_t m) {
        motionContactPoint(m, 0, st.facing, mirrorNow);
        return plcContactPoint()[1];
    };
    const bool shot = isShot(*this);
    const bool possessor = plcIsPossessor(*this);
    // 5.
    for (std::int32_t k = k0; k >= 0; --k) {
        std::int32_t foot = s;
        // sigma keeps the side of the turn even where foot is changed further down.
        const std::int32_t sigma = foot == 1 ? -1 : 1;
        const std::int32_t i = FC(K203 - k, f);
        std::int32_t m;
        // This first choice is also the motion the timing test uses. It is played as it stands
        // when that test passes and the ball is low.
        if (flag != 0)
            m = (shot && st.kickFlag == 0) ? 203 : 661;
        else if (!shot && st.speed <= 4352 && distSq < 0x4000000)
            m = 203;
        else
            m = ability2(17) >= 90 ? 236 : 392;
        std::uint16_t t = sideOffset(m, foot, dirTouch);
        std::int32_t L = limit;
        const std::int32_t d2 = plcD8(dirBall, st.facing);
        if (m != 661) {
            // Drops frames whose touch angle is far from his facing and from the ball while the
            // ball's coming position is off to the side too. Motion 661 is exempt.
            if (plcD8(t, st.facing) >= 48 && plcD8(t, st.ballAngle) >= 32 && plcD8(a, st.ballAngle) >= 32)
                continue;
            if (plcD8(ball->dir, st.ballAngle) < 112 && plcD8(t, st.ballAngle) >= 64)
                continue;
        }
        const float h = plcHeightAt(i);
        const bool high = h < static_cast<float>(r96);
        const bool comesOff = plcD8(ball->dir, st.ballAngle) >= 96 && ball->speed > 4096;
        const bool weakOrClass = foot != strong || plcClassA(*this) >= 4;
        if (isRunningKick(m, k, t, foot, f) == 0) {
            // From beyond 1536 units (0x240000) a shot by a player without the ball keeps just
            // start frames 6 and up.
            if (shot && d2 <= 80 && !possessor && k < 6 && distSq > 0x240000)
                continue;
            if (high) {
                if (comesOff && plcD8(ball->dir, dirBall) >= 48 && weakOrClass) {
                    foot = 1 - s;
                    m = 1209;
                    t = plMotionEndFacing(dirTouch, 1209, foot);
                    L = std::min(limit, 4608);
                } else if (flag == 0 && h >= contactHeight(233) - 96.0f) {
                    m = 233;
                    // The turn is scaled by t0 / 96, where 96/256 is 135 degrees: a t0 of 72 takes
                    // three quarters of the motion's angle.
                    t = static_cast<std::uint16_t>(dirTouch + sigma * (plMotionTurnAngle(233, 135) * t0 / 96));
                    L = std::min(limit, 4608);
                } else if (h <= contactHeight(232) + 16.0f) {
                    if (shot && st.kickFlag == 0) {
                        m = 840;
                        foot = strong;
                        L = std::min(limit, 4608);
                    } else {
                        m = 232;
                        L = std::min(limit, 3584);
                    }
                    t = st.facing;
                } else {
                    m = 37;
                    t = static_cast<std::uint16_t>(dirTouch + sigma * (plMotionTurnAngle(37, 180) * t0 / 96));
                    L = std::min(limit, 4608);
                }
            } else if (flag != 0) {
                if (shot && foot == strong && ability2(24) > 80 && distSq < 0x240000) {
                    m = 275;
                } else {
                    // Outside the case for 275, just the last start frames, 2 to 0, are used.
                    if (k > 2)
                        continue;
                    const std::int32_t base = (plcD8(ball->dir, st.ballAngle) >= 96 && ball->speed > 8192) ? 260 : 633;
                    m = plKickMotionParams(this, base, dirTouch, k, f);
                }
                t = plMotionEndFacing(dirTouch, m, foot);
            } else {
                const std::int32_t base = (ability2(17) >= 90 && possessor) ? 1158 : 76;
                m = plKickMotionParams(this, base, dirTouch, k, f);
                // A ball 32 or more above the contact point of the picked motion takes 37 instead.
                if (h <= contactHeight(m) - 32.0f)
                    m = 37;
                t = plMotionEndFacing(dirTouch, m, foot);
            }
            // Checks the final choice: with the ball over 96 above its contact point, 734 replaces
            // it, from start frames 2 to 0. Motion 734 must still pass the ability test below.
            if (m != 1209 && h < contactHeight(m) - 96.0f) {
                if (k > 2)
                    continue;
                m = 734;
                t = static_cast<std::uint16_t>(dirTouch + sigma * plMotionTurnAngle(734, 5));
            }
        } else if (high) {
            if (comesOff && weakOrClass) {
                foot = 1 - s;
                m = 667;
                t = plMotionEndFacing(dirTouch, 667, foot);
            } else if (h < contactHeight(221) - 96.0f) {
                if (k > 2)
                    continue;
                m = 734;
                t = static_cast<std::uint16_t>(dirTouch + sigma * plMotionTurnAngle(734, 5));
            } else {
                m = 221;
                // Here the correction follows his own turn d2, not t0: 48 gives 3731, half of
                // 7462.
                t = static_cast<std::uint16_t>(dirTouch + sigma * (d2 * 7462 / 96));
                if (shot && d2 <= 80 && plcD8(ball->dir, st.ballAngle) >= 48 && !possessor && distSq > 0x240000 && k < 6)
                    continue;
            }
        }
        // 7.
        const std::int32_t K = plMotionKeyFrameOf(m);
        if (!(k + 1 < FC(K, gameFrameFactor())))
            continue;
        const std::int32_t i2 = FC(K - k, f);
        if (m == 221 && plcD8(t, st.ballAngle) >= 48)
            continue;
        // Without 90 in both abilities the frame is dropped, and the loop goes on to an earlier
        // one.
        if (m == 734 && !(ability2(6) >= 90 && ability2(22) >= 90))
            continue;
        if (canMotionMeetBall(static_cast<std::uint16_t>(m), foot, k, i2, t, L, f, 0) != 1)
            continue;
        // 8.
        startDefault(*this, m, k, mirrorNow);
        // Set before the turn rate is worked out, so the turn runs from dirTouch to t and not from
        // the facing he had.
        st.facing = dirTouch;
        anime->f.frameStep = motionProgress(i2);
        anime->f.mirror = static_cast<std::uint8_t>(foot);
        anime->setBlend(6, 2);
        st.turnRate = static_cast<std::int16_t>(safeDiv(plAngleDiff(st.facing, t), i2));
        setMotionToBallFrame(t, 0, i2);
        st.wantDir = t;
        postSyncEvent(2);
        st.contactFrame = static_cast<std::uint8_t>(i2);
        return 1;
    }
    return 0;
}

// Starts a kick for turns above 52/256 from even start frames down to 0. Height and timing pick
// the motion. Returns 1 when started, else 0.
std::int32_t Player::startLargeTurnKick(std::int32_t dirBallArg, std::int32_t dirTouchArg, std::int32_t foot,
                                        std::int32_t limit)
{
    const auto dirBall = static_cast<std::uint16_t>(dirBallArg), dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    if (plcD8(dirBall, dirTouch) <= 52)
        return 0;
    // Motion 91, or a ball not running away from him, allows the later start at frame 10.
    const std::int32_t k0 = (plMotionId(anime) == 91 || plcD8(ball->dir, st.ballAngle) > 48) ? 10 : 6;
    const float f = motionSpeedFactor();
    const std::int32_t r96 = plcReach(*this, 96);
    const std::int32_t strong = plcStrongFoot(*this);
    const std::int32_t K261 = plMotionKeyFrameOf(261);
    for (std::int32_t k = k0; k >= 0; k -= 2) {
        const std::int32_t i = FC(K261 - k, f);
        const std::uint16_t t261 = sideOffset(261, foot, dirTouch);
        const float h = plcHeightAt(i);
        const bool high = h < static_cast<float>(r96);
        // Upward speed is negative, so this is a ball climbing faster than 3384.
        const bool risingFast = plBallPathAt(i).vspeed < -3384;
        std::int32_t m, useFoot = foot;
        std::uint16_t t;
        const std::int32_t action = getBallAction();
        if (isRunningKick(261, k, t261, foot, f) == 0) {
            if (!high) {
                m = 261;
                useFoot = strong;
            } else {
                // A high ball is left alone when it climbs fast or the action is a shot; the loop
                // then tries an earlier start frame, where the ball is met at another time.
                if (risingFast || action == 4)
                    continue;
                // An ability of 90 or more opens a second motion, 1042, chosen by the ball's
                // height.
                m = ability2(22) >= 90 ? pickMotionByHeight(h, 263, 1042) : 263;
            }
            t = sideOffset(m, useFoot, dirTouch);
        } else {
            if (!high) {
                m = 699;
                useFoot = strong;
                t = sideOffset(m, useFoot, dirTouch);
            } else {
                // With the timing test passed, actions 5 and 6 are refused for a high ball as
                // well, unlike in the branch above.
                if (risingFast || action == 4 || action == 5 || action == 6)
                    continue;
                m = ability2(22) >= 90 ? pickMotionByHeight(h, 818, 1042) : 818;
                t = plMotionEndFacing(dirTouch, m, useFoot);
            }
        }
        const std::int32_t K = plMotionKeyFrameOf(m);
        if (!(k + 1 < FC(K, gameFrameFactor())))
            continue;
        const std::int32_t i2 = FC(K - k, f);
        if (canMotionMeetBall(static_cast<std::uint16_t>(m), useFoot, k, i2, t, limit, f, 0) != 1)
            continue;
        startDefault(*this, m, k, anime->f.mirror);
        anime->f.frameStep = motionProgress(i2);
        // The motion is started under the old mirror flag, and the kicking foot is written after
        // it.
        anime->f.mirror = static_cast<std::uint8_t>(useFoot);
        anime->setBlend(6, 2);
        st.turnRate = static_cast<std::int16_t>(safeDiv(plAngleDiff(st.facing, t), i2));
        setMotionToBallFrame(t, 0, i2);
        st.wantDir = t;
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

// Has a single start frame, 0, and two motions, 261 and 1084. Returns 1 when started, 0 when the
// chosen one cannot meet the ball; the other is not tried then.
std::int32_t Player::startShotKick(std::int32_t dirBallArg, std::int32_t dirTouchArg, std::int32_t limit)
{
    const auto dirBall = static_cast<std::uint16_t>(dirBallArg), dirTouch = static_cast<std::uint16_t>(dirTouchArg);
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    const float f = motionSpeedFactor();
    // Frames to the key frame of 1084. Motion 261 is timed by the same count, and the play speed
    // set below fits its key frame to it.
    const std::int32_t i = FC(plMotionKeyFrameOf(1084), f);
    std::int32_t foot;
    // Near a half turn, from 120/256 up, the strong foot decides; otherwise the side on which the
    // ball direction lies from his facing does.
    if (plcD8(dirBall, dirTouch) >= 120)
        foot = plcStrongFoot(*this);
    else
        foot = static_cast<std::uint16_t>(st.facing - dirBall) <= 0x8000 ? 1 : 0;
    const std::int32_t sigma = foot == 1 ? -1 : 1;
    // The result of plMotionKeyFrame is used as an angle here, while that of plMotionKeyFrameOf is
    // a frame number; the two must not be swapped.
    std::uint16_t t = static_cast<std::uint16_t>(dirTouch + sigma * plMotionKeyFrame(261));
    motionContactPoint(261, 0, t, foot);
    const float* P = plcContactPoint();
    const plBallPathPoint b = plBallPathAt(i);
    const float dx = b.x - P[0], dz = b.z - P[2];
    // Speed needed to close the gap between the contact point of 261 and the ball at frame i.
    // Dividing by i + 1 keeps it defined when i is 0.
    const std::int32_t v = static_cast<std::int32_t>(static_cast<float>(plcTrunc(std::sqrt(dx * dx + dz * dz))) *
                                                     plcSpeedScale() / static_cast<float>(i + 1));
    std::int32_t m, L;
    // 261 is for a gap that needs less than 4096, under a speed limit lowered by the turn.
    // Otherwise 1084 is taken with the caller's limit and its own touch angle.
    if (isRunningKick(261, 0, t, foot, f) == 0 && v < 4096) {
        m = 261;
        L = limitSpeedByTurn(limit, ball->dir, st.facing, 64, 0);
    } else {
        m = 1084;
        t = static_cast<std::uint16_t>(dirTouch + sigma * plMotionKeyFrame(1084));
        L = limit;
    }
    if (canMotionMeetBall(static_cast<std::uint16_t>(m), foot, 0, i, t, L, f, 0) != 1)
        return 0;
    startDefault(*this, m, 0, anime->f.mirror);
    anime->setBlend(6, 2);
    anime->f.frameStep = i > 0 ? static_cast<float>(plMotionKeyFrameOf(m) - plMotionFrame(anime)) / static_cast<float>(i) : anime->f.frameStep;
    anime->f.mirror = static_cast<std::uint8_t>(foot);
    setMotionToBallFrame(t, 0, i);
    st.wantDir = t;
    st.turnRate = static_cast<std::int16_t>(safeDiv(plAngleDiff(st.facing, t), i));
    postSyncEvent(2);
    return 1;
}

}  // namespace game
