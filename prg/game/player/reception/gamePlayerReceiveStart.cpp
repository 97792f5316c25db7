// The low receptions of the reception decision (a ball met in front, from
// the side or behind with a turn, a turn toward the stick) and the start
// of any reception motion the ground class chose.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

namespace {

using namespace plrecv;

// Linear search, meant for the short braced motion lists in startReceiveMotion.
bool inList(std::int32_t v, std::initializer_list<std::int32_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The subtraction wraps in 16 bits and is read back as signed, so the shorter way round counts:
// facing 0x0100 and aim 0xFF00 differ by 512, not 65024, and with S = 8 the rate is 64. Only the
// size comes back, not the side of the turn. An S of zero or less divides by 1.
std::int32_t turnRateBy(std::uint16_t facing, std::uint16_t aim, std::int32_t S)
{
    return static_cast<std::int32_t>(std::abs(static_cast<std::int16_t>(static_cast<std::uint16_t>(facing - aim)))) /
           std::max(S, 1);
}

// Common ending of the three try methods here. Each must have finished with st.speed by the time
// of the call, because the difference to savedSpeed is taken now. saveBallAction comes before
// writeAction, which replaces the action with 14.
void finishSelector(Player& p, std::int32_t savedSpeed, std::int32_t sub)
{
    p.saveBallAction();
    plact::ballStance(p) = 3;
    speedShed(p) = std::abs(savedSpeed - p.st.speed);
    plact::writeAction(p, 14, static_cast<std::uint16_t>(sub));
    dashFlag(p) = 0;
    p.postSyncEvent(2);
}

}  // namespace

// Makes no contact check of its own: motion, aim, start frame and mirror are taken as settled, and
// 0 comes back only for a null player or anime. It works on the player passed in, not on this.
std::int32_t Player::startReceiveMotion(std::int32_t savedSpeed, Player* player, std::int32_t motion, std::int32_t aimArg,
                                        std::int32_t startFrame, std::int32_t S, std::int32_t mirror)
{
    if (player == nullptr || player->anime == nullptr)
        return 0;
    Player& p = *player;
    const auto aim = static_cast<std::uint16_t>(aimArg);
    // 1.
    startDefault(p, motion, static_cast<float>(startFrame), mirrorOf(p));
    p.anime->f.frameStep = progress(p, S);
    // startDefault was given mirrorOf(p), so the side the caller wants has to be written after it.
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
    p.st.targetFacing = aim;
    p.setMotionToBallFrame(aim, 0, S);
    p.saveBallAction();
    // 2.
    std::int32_t sub = 16;
    if (inList(motion, {47, 355, 943})) {
        sub = 112;
        aimLimbAtBall(p, S);
    } else if (inList(motion, {356, 486, 996, 1003, 1004})) {
        sub = 8;
    } else if ((motion >= 534 && motion <= 537) || motion == 992 || motion == 993) {
        sub = 18;
    } else if (inList(motion, {976, 978, 979, 980, 981, 983})) {
        sub = 160;
    } else if (motion == 1045) {
        sub = 130;
    } else if (motion == 938) {
        p.st.facing = static_cast<std::uint16_t>(plcBall()->dir - 0x8000);
    }
    plact::writeAction(p, 14, static_cast<std::uint16_t>(sub));
    dashFlag(p) = 0;
    speedShed(p) = std::abs(savedSpeed - p.st.speed);
    // 3.
    p.st.turnRate = static_cast<std::int16_t>(turnRateBy(p.st.facing, aim, S));
    blendEight(p);
    // Stance 0 here, whereas finishSelector leaves 3.
    plact::ballStance(p) = 0;
    p.postSyncEvent(2);
    return 1;
}

// Picks motion and aim from the stick, the height and the angles, then lets checkContactMotion
// decide. The method itself writes to the player only after that check passes, so on 0 the caller
// can go on to another reception.
std::int32_t Player::tryFrontReceive(std::int32_t flagK, Player* player, std::int32_t g, std::int32_t uArg,
                                     std::int32_t u2Arg, std::int32_t side, std::int32_t S, std::int32_t savedSpeed,
                                     std::int32_t delay)
{
    if (player == nullptr || player->anime == nullptr)
        return 0;
    Player& p = *player;
    const auto u = static_cast<std::uint16_t>(uArg), u2 = static_cast<std::uint16_t>(u2Arg);
    const std::uint16_t input = plInputDirection(&p);
    // 1.
    if (p.st.action == 14 && d8(u, input) >= 40)
        return 0;
    // 2.
    const bool freeStick = plact::stick() == 0 || flagK != 0;
    const float hS = yAt(S);
    std::int32_t m;
    std::uint16_t aim = p.st.facing;
    if (g != 985) {
        if (freeStick) {
            // The inner pick is the outer one's last argument, so a single height chooses among
            // 1008, 1010 and 1009.
            m = p.pickMotionByHeight(hS, 1008, p.pickMotionByHeight(hS, 1010, 1009));
        } else if (d8(p.st.facing, u) >= 25) {
            // 65536 is a full circle, so 10240 is 56.25 degrees. The cast wraps the sum: facing
            // 60000 plus 10240 gives 4704.
            aim = static_cast<std::uint16_t>(p.st.facing + (side != 0 ? 10240 : -10240));
            m = p.pickMotionByHeight(hS, 1006, 1004);
        } else {
            // Height is negative upward and is rescaled to a stature of 180 before the limit of
            // -111 applies. At hS = -120 a stature of 180 keeps -120 and takes 1005, while a
            // stature of 200 gives -108 and takes 1003.
            m = hS * 180.0f / static_cast<float>(p.ability(40) + 148) < -111.0f ? 1005 : 1003;
        }
    } else if (freeStick) {
        m = p.pickMotionByHeight(hS, 1010, 1008);
    } else {
        const std::uint16_t q = static_cast<std::uint16_t>(p.st.facing + (side != 0 ? -0x3000 : 0x3000));
        if (d8(u2, q) >= 41) {
            if (d8(p.st.facing, u) <= 24) {
                m = 1001;
            } else {
                m = 1002;
                const std::uint16_t t = turn(p.st.facing, input, 2048);
                const std::uint16_t k = plMotionTurnAngle(1002, 45);
                aim = static_cast<std::uint16_t>(side != 0 ? t + k : t - k);
            }
        } else if (p.scaleByStature(plcTrunc(hS)) >= -240) {
            m = 994;
            aim = turn(p.st.facing, u2, plMotionTurnAngle(994, 90));
            // Motion 994 is played on the other side. The flip has to come before the contact
            // check, because both the check and the anime mirror use it.
            side = side != 0 ? 0 : 1;
        } else {
            m = 1012;
            aim = static_cast<std::uint16_t>(p.st.facing + (side != 0 ? -2048 : 2048));
        }
    }
    // 3.
    const float sf = p.motionSpeedFactor();
    // The check runs at nine tenths of the current speed, 4500 for 5000, while st.speed itself is
    // left alone.
    if (p.checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, p.st.speed * 9 / 10, side, delay, S, sf, 0) == 0)
        return 0;
    // 4.
    p.turnBySteps(aim);
    startDefault(p, m, static_cast<float>(delay), mirrorOf(p));
    p.anime->f.frameStep = progress(p, S);
    p.anime->f.mirror = static_cast<std::uint8_t>(side);
    p.st.targetFacing = aim;
    p.st.turnRate = static_cast<std::int16_t>(turnRateBy(p.st.facing, aim, S));
    p.setMotionToBallFrame(aim, 0, S);
    blendEight(p);
    // 17 is left for 1008, 1009 and 1010, the motions picked with a free stick.
    const std::int32_t sub = m == 994 ? 18 : ((m >= 1001 && m <= 1007) || m == 1012 ? 8 : 17);
    finishSelector(p, savedSpeed, sub);
    return 1;
}

// Step 2 tries a motion on the limb side away from the ball's line; if that fails, step 3 chooses
// afresh and may fall back once more. "passed" records whether the current m and aim have already
// been checked, so anything that changes them after a failed check must leave it false.
std::int32_t Player::tryLowReceive(std::int32_t g, std::int32_t uArg, std::int32_t aArg, std::uint16_t dir,
                                   std::int32_t turnBaseArg, std::int32_t S, std::int32_t savedSpeed, std::int32_t delay)
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    const auto u = static_cast<std::uint16_t>(uArg), a = static_cast<std::uint16_t>(aArg);
    const auto turnBase = static_cast<std::uint16_t>(turnBaseArg);
    const float sf = motionSpeedFactor();
    const plBallPathPoint pS = plBallPathAt(S);
    // 1.
    const std::uint16_t revBall = static_cast<std::uint16_t>(ball->dir + 0x8000);
    const std::uint16_t H = turn(revBall, u, 5120);
    // revBall is used only when ballAngle is within 32 of the facing and at least 96 from the
    // ball's direction, that is, for a ball ahead that is coming on. Otherwise dir is taken. The
    // result also becomes st.facing in step 5.
    const std::uint16_t I =
        (d8(st.ballAngle, st.facing) >= 33 || d8(ball->dir, st.ballAngle) <= 95) ? dir : revBall;
    const std::int32_t limbB = contactDistanceAtFrame(g, 0, revBall, S) ? 1 : 0;
    // gameContactGap is a global belonging to the contact call just made, so it is copied before
    // later contact checks can replace it.
    const std::int32_t gapB = gameContactGap;
    // A stick at rest counts as 0 and so falls into the "below 72" cases further down.
    const std::int32_t stickDiff = plact::stick() != 0 ? d8(turnBase, I) : 0;
    const std::int32_t side = sideOf(u, st.facing);
    const std::int32_t speed90 = st.speed * 9 / 10;
    const bool speedWindow = pS.vspeed >= -3008 && pS.vspeed <= 4512;
    const bool notTooHigh = pS.y >= static_cast<float>(-scaleByStature(224));
    const bool flatter = std::abs(pS.speed) >= std::abs(pS.vspeed);
    std::int32_t m = 0;
    std::uint16_t aim = 0;
    bool passed = false;
    const auto check = [&](std::int32_t mm, std::uint16_t am) {
        return checkContactMotion(static_cast<std::uint16_t>(mm), 0, am, speed90, side, delay, S, sf, 0) != 0;
    };
    // 2.
    if (limbB != side && gapB >= 53) {
        if (speedWindow && notTooHigh && flatter) {
            m = 1031;
            aim = plMotionEndFacing(I, 1031, side);
        } else {
            m = 988;
            setUp(*this, 988, I, side);
            if (belowContact(S, 32.0f))
                m = 994;
            // The turn grows with the angle between revBall and u: half of the motion's turn at
            // 32, all of it at 64.
            const std::int32_t k = plMotionTurnAngle(m, 90) * d8(revBall, u) / 64;
            aim = turn(I, u, k);
            // Leaves the whole method; step 3 is not tried after this.
            if (d8(aim, a) >= 48 || d8(aim, ball->dir) <= 32)
                return 0;
        }
        passed = check(m, aim);
        // Second chance for a refused 988 or 994. If 1031 is refused too, step 3 overwrites both m
        // and aim.
        if (!passed && m != 1031 && notTooHigh) {
            m = 1031;
            aim = plMotionEndFacing(I, 1031, side);
            passed = check(m, aim);
        }
    }
    // 3.
    if (!passed) {
        const bool second90 = ability2(24) >= 90;
        if (g == 985 || g == 1014) {
            std::uint16_t k;
            if (d8(st.moveDir, st.facing) >= 33 || st.speed < 3073) {
                if (stickDiff >= 96)
                    m = second90 ? 535 : 534;
                else if (stickDiff < 72) {
                    m = 986;
                    setUp(*this, 986, revBall, side);
                    if (belowContact(S, 32.0f))
                        m = 992;
                } else {
                    m = 534;
                }
                k = plMotionTurnAngle(m, static_cast<std::uint16_t>(plMotionTurnAbs(m)));
            } else {
                m = 987;
                k = plMotionTurnAngle(987, 70);
            }
            // Lands exactly on u when u is within the motion's turn k; beyond that the aim stops k
            // away from revBall.
            aim = dFull(revBall, u) <= k ? u : turn(revBall, u, k);
            // A ball below 8192 already rolling roughly along u overrides the motion chosen above,
            // and the aim becomes u itself.
            if (d8(a, u) <= 48 && d8(u, ball->dir) <= 48 && ball->speed < 8192) {
                m = 1026;
                aim = u;
            }
        } else {
            if (ball->vspeed > static_cast<float>(ball->speed) && stickDiff < 81 &&
                yAt(F(10)) < static_cast<float>(-scaleByStature(272))) {
                m = 1031;
            } else if (stickDiff >= 96 && second90) {
                m = pickMotionByHeight(pS.y, 537, 535);
            } else {
                m = stickDiff < 72 ? 992 : 536;
            }
            aim = turn(H, I, plMotionTurnAngleById(m));
        }
        passed = check(m, aim);
        if (!passed) {
            const bool speedTooHigh = pS.y < static_cast<float>(-scaleByStature(272)) || !speedWindow;
            // Fallbacks exist only for 992, 993, 986 and 987. The replacement has not been through
            // check yet, so passed stays false and step 4 tests it.
            if (m == 992 || m == 993) {
                if (!flatter)
                    return 0;
                if (speedTooHigh) {
                    m = 994;
                    const std::int32_t l994 = contactDistanceAtFrame(994, 0, aim, S) ? 1 : 0;
                    if (gameContactGap < 52 || l994 == side)
                        return 0;
                    aim = turn(aim, u, plMotionTurnAngle(994, 90));
                    if (d8(aim, a) >= 48 || d8(aim, ball->dir) <= 32)
                        return 0;
                } else {
                    m = 1031;
                    aim = plMotionEndFacing(I, 1031, side);
                    setUp(*this, 1031, aim, side);
                    if (belowContact(S, 64.0f))
                        return 0;
                }
            } else if (m == 986 || m == 987) {
                if (!flatter || gapB < 40)
                    return 0;
                if (speedWindow && notTooHigh) {
                    m = 1031;
                    aim = plMotionEndFacing(I, 1031, side);
                } else {
                    m = 988;
                    aim = turn(st.facing, u, 0x3800);
                    if (d8(aim, a) >= 80 || side == limbB)
                        return 0;
                }
            } else {
                return 0;
            }
        }
    }
    // 4.
    if (tryBackFlick(turnBaseArg, delay, S, 0) == 1)
        return 1;
    if (!passed && !check(m, aim))
        return 0;
    // 5.
    turnBySteps(aim);
    startDefault(*this, m, static_cast<float>(delay), side);
    st.facing = I;
    anime->f.frameStep = progress(*this, S);
    anime->f.mirror = static_cast<std::uint8_t>(side);
    setMotionToBallFrame(aim, 0, S);
    st.targetFacing = aim;
    st.turnRate = static_cast<std::int16_t>(turnRateBy(st.facing, aim, S));
    anime->setBlend(8, 2);
    const std::int32_t sub = m == 1031 ? 20 : (((m >= 534 && m <= 537) || (m >= 986 && m <= 988) || (m >= 992 && m <= 994)) ? 18 : 17);
    finishSelector(*this, savedSpeed, sub);
    return 1;
}

std::int32_t Player::tryTurnReceive(std::int32_t vArg, std::int32_t aArg, Player* player, std::int32_t,
                                    std::uint16_t facing, std::int32_t, std::int32_t S, std::int32_t savedSpeed,
                                    std::int32_t delay)
{
    if (player == nullptr || player->anime == nullptr || plcBall() == nullptr)
        return 0;
    Player& p = *player;
    const Ball& b = *plcBall();
    const auto V = static_cast<std::uint16_t>(vArg);
    (void)aArg;
    const plBallPathPoint pS = plBallPathAt(S);
    // 1.
    std::int32_t t = p.pickLowTurnMotion(S);
    if (t == 974) {
        setUp(p, 974, V, mirrorOf(p));
        if (aboveContact(S, 32.0f))
            return 0;
    }
    // 2.
    if (b.speed > 4096 && d8(V, b.dir) >= 48 && d8(p.st.ballAngle, b.dir) <= 64)
        return 0;
    if (d8(V, p.st.facing) >= 56)
        return 0;
    // 3.
    if ((b.speed >= 7425 && d8(b.dir, V) <= 12) || (b.speed >= 10241 && b.speed > p.st.speed) ||
        p.st.topSpeed < pS.speed || (p.st.topSpeed < b.speed && pS.vspeed < -3008))
        t = (t >= 973 && t <= 975) ? 982 : 984;
    // 4.
    std::int32_t mirror;
    // Step 3 turned fast balls into 982 or 984, for example 973 into 982 and 976 into 984. A ball
    // of 7425 or more within 12 of V is therefore always refused here, as the limit is 16.
    if (t == 982 || t == 984) {
        if (d8(b.dir, V) <= 16)
            return 0;
        // With the stick set, V must be at least as close to the ball's direction as the stick is.
        if (plact::stick() != 0 && d8(plInputDirection(&p), b.dir) < d8(V, b.dir))
            return 0;
        mirror = sideOf(p.st.moveDir, facing);
    } else if (t == 983) {
        if (d8(b.dir, V) <= 48)
            return 0;
        mirror = sideOf(p.st.moveDir, facing);
    } else {
        mirror = sideOf(facing, V);
    }
    // 5.
    const float sf = p.motionSpeedFactor();
    if (p.checkContactMotion(static_cast<std::uint16_t>(t), 0, V, p.st.speed * 9 / 10, mirror, delay, S, sf, 0) == 0)
        return 0;
    // 6.
    p.turnBySteps(V);
    startDefault(p, t, static_cast<float>(delay), mirror);
    p.anime->f.frameStep = progress(p, S);
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
    p.st.targetFacing = V;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(V, S));
    p.setMotionToBallFrame(V, 0, S);
    p.anime->setBlend(8, 2);
    // 977 is left out of the 160 range on purpose of the two bounds and would get 17.
    const std::int32_t sub = ((t >= 973 && t <= 976) || (t >= 978 && t <= 984)) ? 160 : (t == 1026 ? 8 : 17);
    finishSelector(p, savedSpeed, sub);
    return 1;
}

}  // namespace game
