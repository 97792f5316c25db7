// The pass start: whether the touch turns into a kick feint, the receiver
// and the target, the pass direction and length, and the technique: which
// kick motion starts at which frame so that its contact meets the ball on
// its predicted path, and which sub-state of the pass runs it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/player/pass/gamePlayerKickSetup.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/gameAiBehaviour.h"

namespace game {

// Starts a pass. Player::startPass either turns the touch into a feint, or settles the receiver,
// the target, the direction and the length, and packs the result into a Ctx. The angle T between
// the pass direction and the facing at the ball then selects a cascade. Each cascade tries motions
// at several start frames, asks whether the contact would meet the ball, and puts the player into
// action 5 with a matching sub-state when one fits. The ground motion picker returns its foot and
// facing through the static record here, which the next pick overwrites.
plKickMotionOut& gameKickMotionOut()
{
    static plKickMotionOut out;
    return out;
}

namespace {

using namespace plshot;
using namespace plpass;

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }
// Player numbers run from 1 to 22. The "nobody" values 0 and 255 both fail, so startPass looks up
// a receiver only for a real slot.
bool isSlot(std::uint32_t s) { return s >= 1 && s <= 22; }
// Zero and negative input give 0 instead of reaching sqrt, and the fraction is cut off: 50 gives
// 7.
std::int32_t isqrtI(std::int64_t v) { return v > 0 ? static_cast<std::int32_t>(std::sqrt(static_cast<double>(v))) : 0; }
// (a - b) as u16 at most half a turn.
std::int32_t sideBit(std::uint16_t a, std::uint16_t b) { return atOrLeftOf(a, b) ? 1 : 0; }

// The turn built into a kick motion.
std::uint16_t builtInTurnOf(std::int32_t m)
{
    // The rear cascade turns the facing by this amount. Motions with their own case pass a
    // particular second argument to plMotionTurnAngle, 208 and 747 add no turn, and the rest go
    // through builtInTurn, as 10 and 313 do.
    switch (m) {
    case 172: case 178: case 732: return plMotionTurnAngle(m, 45);
    case 11: case 699: return plMotionTurnAngle(m, 180);
    case 248: return plMotionTurnAngle(m, 135);
    case 262: return plMotionTurnAngle(m, 90);
    case 208: case 747: return 0;
    default: return builtInTurn(m);
    }
}

// The sub-state a ground or lofted pass motion runs in.
std::uint16_t subStateOfMotion(std::int32_t m)
{
    // Ask this with the motion finally chosen, because a late swap can change the answer: 206
    // gives 17 and 207 gives 33, while an unlisted one such as 224 gives 16.
    switch (m) {
    case 206: case 209: case 210: case 216: case 219: case 1234: return 17;
    case 207: case 211: case 1235: return 33;
    case 212: case 701: case 1236: return 49;
    case 213: case 214: return 19;
    default: return 16;
    }
}

// The working set of one startPass call. It holds references, so it must not outlive that call.
// The angles are 16-bit with 0x10000 as a full turn, and lengths count 256 to the metre. The side
// bit is 1 when F - D, taken as 16 bits, is at most 0x8000: F 0x3000 with D 0x1000 gives 1, the
// reverse gives 0.
struct Ctx {
    Player& p;
    Ball& ball;
    std::uint16_t D = 0;    // the final pass direction
    std::uint16_t F = 0;    // the body facing at the ball
    std::int32_t T = 0;     // raw |D - F|
    std::int32_t sb = 0;    // the side of F against D
    std::int32_t S = 0;     // the pass length
    std::int32_t spd = 0;   // the run-up speed
    float speedF = 1.0f;    // the play speed
    std::int32_t strong = 0;
    std::int32_t o = 0;     // squared distance from the target to its nearest opponent

    bool high(std::int32_t i, std::int32_t k) const { return aboveReach(p, plBallPathAt(i).y, k); }
    // Updates from frame k to the motion's contact (its key frame): the
    // frame of the ball's path the kick must meet, and the count its play
    // speed and turn are timed to. Counted to the motion's end instead, the
    // test met the ball a second or more too late and refused a dribbler
    // whose ball ran on ahead of him.
    std::int32_t steps(std::int32_t m, std::int32_t k) const { return plpass::contactSteps(m, k, speedF); }
    // At least two frames must count beyond k: a motion of 8 frames may start at frame 6, since 8
    // > 7, but not at frame 7.
    bool fits(std::int32_t m, std::int32_t k) const { return plMotionFrames(m) > k + 1; }
    bool meets(std::int32_t m, std::int32_t foot, std::int32_t k, std::uint16_t facing, std::int32_t speed) const
    {
        // The step count is the one startTechnique uses for the same motion and frame, so the
        // moment tested here is the moment the kick is later timed to.
        return p.canMotionMeetBall(u16(m), foot, k, steps(m, k), facing, speed, speedF, 0) != 0;
    }
    bool timed(std::int32_t m, std::int32_t k, std::uint16_t facing, std::int32_t foot) const
    {
        // Here the facing comes before the foot, while meets() takes the foot before the frame and
        // the facing. Both are plain integers, so swapped arguments would still compile.
        return p.isRunningKick(m, k, facing, foot, speedF) != 0;
    }
    std::int32_t ballDirOff(std::uint16_t a) const { return d8(ball.dir, a); }
};

// A technique that a starter has already set going: the pass action takes
// it over in the sub-state given.
std::int32_t takeOver(Player& p, std::uint16_t sub, bool mark)
{
    // The starter must have reported success first, because this adds the action, the optional
    // skill mark and the sync event but starts no motion and writes no kick direction.
    p.setAction(5, sub);
    if (mark)
        markSkillPass(p);
    p.postSyncEvent(2);
    return 1;
}

// Starts motion m at frame k, timed onto the ball, in sub-state sub.
std::int32_t startTechnique(Ctx& c, std::int32_t m, std::int32_t k, std::int32_t foot, std::uint16_t facing,
                            std::uint16_t sub, std::uint16_t kick, bool mark)
{
    Player& p = c.p;
    // One count serves both the motion's timing and the aiming of the foot further down. If the
    // two differed, the foot would be led to a point the ball holds at another frame.
    const std::int32_t n = c.steps(m, k);
    startKickMotion(p, m, k, foot, n, facing, 4.0f);
    p.setAction(5, sub);
    ballTouchFrame(p) = static_cast<std::uint8_t>(frames(16));
    p.clearSideFlag();
    kickDir(p) = kick;
    // For motion 225 the stored pass direction becomes the body's facing, while the kick direction
    // keeps the value passed in. A turned pass from 2560 to 4095 long can arrive here with it.
    if (m == 225)
        setPassDir(p, c.F);
    p.aimFootAtBallFrame(n);
    if (mark)
        markSkillPass(p);
    p.postSyncEvent(2);
    return 1;
}

// The lifted pass (kinds 3 and 7) from start frame k0 down.
std::int32_t liftedPass(Ctx& c, std::int32_t k0)
{
    Player& p = c.p;
    const std::int32_t m = p.pickKickMotion(c.sb, &p, c.F, c.D, c.S * c.S);
    // The pick leaves the facing that belongs to its motion in shared state, so it is read
    // straight after the call, before another pick can replace it.
    const std::uint16_t e = plShared().motionChoiceDir;
    // Motion 701 is not started from here. The touch evaluation starts its own technique, and its
    // result decides the sub-state: 1 gives 88, 2 gives 66, and anything else ends the attempt.
    if (m == 701) {
        const std::int32_t r = p.ballTouchEvalA(c.D, c.spd, u16(c.T), c.sb, 0, c.S * c.S);
        if (r == 1)
            return takeOver(p, 88, true);
        if (r == 2)
            return takeOver(p, 66, true);
        return 0;
    }
    // A later start frame leaves fewer updates before the contact, so counting down tries the
    // quickest kick first and keeps the first one that meets the ball. A pick of 0 or less matches
    // no frame.
    for (std::int32_t k = k0; k >= 0; --k)
        if (m > 0 && c.fits(m, k) && c.meets(m, c.sb, k, e, c.spd))
            return startTechnique(c, m, k, c.sb, e, 88, c.D, true);
    return 0;
}

// Balls from behind the body (T from 0x5200): the turning touches first,
// then a back-heel or turning kick tried at start frames 0, 2, 4, 6.
std::int32_t behindBody(Ctx& c)
{
    Player& p = c.p;
    Ball& ball = c.ball;
    for (std::int32_t k = 0; k <= 6; k += 2) {
        // The steps of motion 179 serve as the yardstick for the ball's height at contact, because
        // the real motion is chosen further down.
        const std::int32_t n179 = c.steps(179, k);
        // The turning touch gets a first chance at frame 0 when the ball is too high now or at
        // contact, or is rising or falling fast. It comes before the refusals below, which would
        // otherwise end the attempt for a high ball.
        if (k == 0 && (c.high(0, 144) || c.high(n179, 96) || std::fabs(ball.vspeed) > 4512.0f) &&
            p.startTurnSideKick(c.D, c.F, c.sb, c.spd, c.S * c.S, c.S < 7168 ? 1 : 0) == 1)
            return takeOver(p, 80, false);
        if (c.S > 2560 || !gameIsPlayOn() || (ball.speed > 10240 && c.ballDirOff(c.F) >= 96)) {
            if (k == 0) {
                // From T 0x5200 (about 115 degrees) up to 0x7000 (about 157 degrees) the side turn
                // is tried, and beyond that the large turn. This happens at frame 0 alone, so the
                // later frames do not ask again.
                const std::int32_t r = c.T < 0x7000 ? p.startTurnSideKick(c.D, c.F, c.sb, c.spd, c.S * c.S, c.S < 7168 ? 1 : 0)
                                                   : p.startLargeTurnKick(c.D, c.F, c.sb, c.spd);
                if (r == 1)
                    return takeOver(p, 80, false);
            }
            // Returning here ends the whole search, not just this start frame: a pass over 16 m
            // with the ball running close to the body's facing gets no back-heel.
            if (c.S > 4096 && c.ballDirOff(c.F) <= 32)
                return 0;
        }
        if (c.high(0, 144))
            return 0;
        if (p.st.controlKind != 0 && p.st.action != 5 && p.st.action != 6 && c.S > 3584 && ball.touchKind != 12) {
            p.st.savedAction = 255;
            return 0;
        }
        // The lifted kinds are rewritten to kind 1 in the player himself, not in a local copy. The
        // change therefore stays even when none of the start frames gives a kick.
        if (passKind(p) == 3 || passKind(p) == 7)
            passKind(p) = 1;
        // Adding 0x800 centres the sixteen sectors, so sector 8 covers D - F from 0x7800 to
        // 0x87FF, straight behind. A difference of 0x7A00 becomes 0x8200 and gives 8, so the
        // strong foot kicks; 0x6000 gives sector 6 and the foot opposite to the side bit.
        const std::int32_t sector = static_cast<std::uint16_t>(c.D - c.F + 0x800) >> 12;
        std::int32_t foot = sector == 8 ? c.strong : c.sb ^ 1;
        std::uint16_t facing = c.F;
        std::int32_t m = 0;
        const bool agile = p.ability2(24) > 84 && c.high(n179, 64);
        auto m1207 = [&]() {
            m = 1207;
            // The foot must be flipped before the end facing is worked out, since that facing
            // depends on which foot plays the motion.
            foot ^= 1;
            facing = plMotionEndFacing(c.F, 1207, foot);
        };
        // Motion 179 stands for its whole group in this test. If it cannot be timed as a running
        // kick, the choice is among 1207, 727, 397 and 728, otherwise among 1207, 181, 179 and
        // 180.
        if (!c.timed(179, k, c.F, foot)) {
            if (agile) {
                m1207();
            } else if (c.T <= 0x7000) {
                m = 727;
                foot ^= 1;
                facing = u16(c.F + (foot == 1 ? -0x6800 : 0x6800));
            } else if (d8(p.st.facing, ball.dir) <= 32 && p.motionSideClass() != 0) {
                m = 397;
                const std::int32_t t = plMotionTurnAngle(397, 90);
                facing = u16(c.F + (atOrLeftOf(p.st.moveDir, c.F) ? t : -t));
            } else {
                m = 728;
            }
        } else if (agile) {
            m1207();
        } else if (c.T <= 0x7000) {
            m = 181;
            foot ^= 1;
        } else if (c.ballDirOff(c.F) <= 32) {
            m = 181;
            foot ^= 1;
            facing = u16(c.F + (foot == 1 ? -0x1000 : 0x1000));
        } else {
            m = c.S < 2048 ? 179 : 180;
        }
        // The reach test gets 512 more speed than the other cascades give it, and the facing is
        // passed on as the kick direction too, where the others pass D.
        if (c.meets(m, foot, k, facing, c.spd + 512))
            return startTechnique(c, m, k, foot, facing, 82, facing, false);
        if (!c.high(0, 64) && d8(p.st.facing, ball.dir) <= 32)
            p.st.contactState = 0;
    }
    return 0;
}

// Balls beside or behind the kicking line (T from 0x2C00). -1: go on to
// the front cascade.
std::int32_t rearCascade(Ctx& c)
{
    Player& p = c.p;
    Ball& ball = c.ball;
    const std::int32_t kind = passKind(p);
    if (kind == 3 || kind == 7)
        return liftedPass(c, c.ballDirOff(p.st.ballAngle) / 28);
    // A fast ball already running close to the pass direction is refused before any motion is
    // looked at.
    if (d8(c.D, ball.dir) <= 32 && ball.speed > 14336)
        return 0;
    // A larger angle between the ball's run and its bearing gives a later first frame: 64 starts
    // the search at frame 4. Without the speed and direction conditions it starts at 10.
    const std::int32_t k0 = (c.ballDirOff(p.st.moveDir) <= 96 && (p.st.speed <= 4352 || ball.speed >= 4608))
                                ? c.ballDirOff(p.st.ballAngle) / 16
                                : 10;
    for (std::int32_t k = k0; k >= 0; --k) {
        // The height is judged at the contact of motion 248 before the real motion is known, and
        // the same reading later decides between 565 and 1210.
        const std::int32_t n = c.steps(248, k);
        const bool high = c.high(n, 96);
        const float hy = plBallPathAt(n).y;
        std::int32_t m = 0;
        std::uint16_t facing = c.F;
        if (!high) {
            if (c.S >= 3584) {
                // Lengths from 3584 to 5631 take motion 10, those up to 8191 take 313, and longer
                // ones 248; a length of 6000 gives 313.
                m = c.S < 5632 ? 10 : c.S >= 8192 ? 248 : 313;
                // With side bit 1, F lies at most half a turn past D, so subtracting the turn
                // moves the facing toward D. With 0 the turn is added for the same reason.
                facing = u16(c.F + (c.sb != 0 ? -1 : 1) * builtInTurnOf(m));
            } else if (c.ballDirOff(p.st.ballAngle) > 16 ||
                       ((p.st.speed >= ball.speed + 512 || ball.speed <= 8192) && k == 0)) {
                m = p.distToOpponentLead() > 0x10000 ? 701 : 1236;
                facing = plMotionEndFacing(c.F, m, c.sb);
            } else {
                continue;
            }
        } else {
            m = (p.ability2(6) < 90 || p.ability2(22) < 90) ? 223 : p.pickMotionByHeight(hy, 223, 735);
            if (p.ability2(24) >= 85 && d8(p.st.ballAngle, c.D) >= 64 && d8(p.st.ballAngle, p.st.facing) >= 64 &&
                c.ballDirOff(c.F) <= 32)
                m = 666;
            facing = plMotionEndFacing(c.F, m, c.sb);
        }
        p.motionContactPoint(m, 0, facing, c.sb);
        // The opponent's distance is squared: 0x14400 is 288 squared, a little over a metre. A
        // short, slow, unhurried pass is thereby kept away from the running kick.
        const bool slow = c.S < 3584 && p.nearestOpponentTo(p.st.pos[0], p.st.pos[2]) >= 0x14400 &&
                          c.ballDirOff(p.st.ballAngle) <= 16 && p.st.speed < 5376 && ball.speed < 4864;
        // A player who cannot change his run now keeps it: the running kick
        // when it can be timed onto the ball.
        if (!p.canAdjustRun() && !slow && c.timed(m, k, facing, c.sb)) {
            if ((d8(p.st.ballAngle, c.F) < 96 || m == 666 || c.ballDirOff(c.F) > 32) && c.fits(m, k) &&
                c.meets(m, c.sb, k, facing, c.spd))
                return startTechnique(c, m, k, c.sb, facing, 49, c.D, false);
            // When the running kick fails, this start frame is given up. The motions below belong
            // to the other case and are not tried as a substitute.
            continue;
        }
        std::int32_t foot = c.sb;
        if (high) {
            m = 565;
            if (p.ability2(24) >= 85 && c.T > 0x4000) {
                // The contact point is left where plcContactPoint reads it, so the comparison has
                // to follow this call directly.
                p.motionContactPointHere(565, 0);
                if (plcContactPoint()[1] - 64.0f > hy) {
                    m = 1210;
                    foot ^= 1;
                }
            }
        } else {
            const std::int32_t side = sideBit(p.st.facing, p.st.moveDir);
            if (d8(p.st.moveDir, c.D) <= 32 && c.sb == side && p.motionSideClass() != 0)
                m = 395;
            else if (d8(p.st.moveDir, c.D) >= 96 && c.sb != side && p.motionSideClass() != 0)
                m = 676;
            else
                m = c.S < 3072 ? 632 : c.S < 5120 ? 1297 : 226;
        }
        // Both the motion and the foot may have changed since the facing was first worked out, so
        // it is computed again before the reach test.
        facing = plMotionEndFacing(c.F, m, foot);
        if (c.fits(m, k) && c.meets(m, foot, k, facing, c.spd))
            return startTechnique(c, m, k, foot, facing, 48, c.D, false);
    }
    // Only T from 0x2C00 to 0x2FFF is handed on to the front cascade once all frames have failed.
    // From 0x3000 up the pass does not start, and the earlier returns of 0 are final as well.
    return c.T < 0x3000 ? -1 : 0;
}

// The trap then pass of a high ball, and the other high-ball kicks, at
// start frame k. -1: nothing at this k.
std::int32_t highBallAt(Ctx& c, std::int32_t k, std::int32_t n, std::int32_t foot, std::int32_t b)
{
    Player& p = c.p;
    Ball& ball = c.ball;
    const float hy = plBallPathAt(n).y;
    // Both limits are squared lengths: 0x2400000 is 6144 squared, or 24 m to the goal, and
    // 0x240000 is 1536 squared, or 6 m free around both the passer and the target.
    const bool goalNear = p.st.goalDistSq < 0x2400000;
    const bool calm = p.nearestOpponentTo(p.st.pos[0], p.st.pos[2]) >= 0x240000 && c.o >= 0x240000 && c.S < 1536;
    if (!plcPossessorIsPlayer() && c.T <= 0x3000 && c.S <= 3584 && p.st.speed <= 4352 && (goalNear || calm)) {
        std::int32_t m = c.T <= 0x1000 ? 1020 : 1028;
        // Motion 1020 turns the player toward the pass, by at most 0x1800. Motion 1028 turns him
        // toward the opposite direction, by at most 0x3000, which is why its target has half a
        // turn added.
        const std::uint16_t turned = m == 1020 ? plTurnToward(c.D, p.st.facing, 0x1800)
                                               : plTurnToward(u16(c.D + 0x8000), p.st.facing, 0x3000);
        p.motionContactPointHere(m, 0);
        if (hy > plcContactPoint()[1] + 24.0f)
            m = 457;
        // A player already in the motion is not started again, which would throw away its
        // progress. He goes straight to the action set below.
        bool chosen = motionId(p) == m;
        if (!chosen) {
            const std::int32_t mir = mirror(p);
            if (c.fits(m, k) && c.meets(m, mir, k, turned, c.spd)) {
                startKickMotion(p, m, k, mir, c.steps(m, k), turned, 4.0f);
                kickDir(p) = turned;
                chosen = true;
            } else if (d8(turned, c.D) <= 40) {
                const std::int32_t m2 = c.T < 0x1000 ? 231 : 564;
                if (!c.timed(m2, k, turned, mir) && c.fits(m2, k) && c.meets(m2, mir, k, turned, c.spd)) {
                    startTechnique(c, m2, k, mir, turned, subStateOfMotion(m2), c.D, false);
                    chosen = true;
                }
            }
        }
        // All three ways of being chosen end in sub-state 91, including the fallback, whose own
        // sub-state from startTechnique is replaced here.
        if (chosen) {
            p.setAction(5, 91);
            p.st.contactState = 3;
            p.postSyncEvent(2);
            return 1;
        }
        // With -1 the front cascade goes on to the next earlier start frame, so a failed trap does
        // not end the pass.
        return -1;
    }
    std::uint16_t facing = c.F;
    std::int32_t m = 0;
    if (c.T < 0x1400) {
        if (c.timed(220, k, c.F, c.sb)) {
            m = 220;
            foot = c.sb;
            if (d8(p.st.moveDir, p.st.facing) >= 64 && p.ability2(24) >= 85) {
                p.motionContactPointHere(220, 0);
                if (plcContactPoint()[1] - 48.0f < hy)
                    m = 673;
            }
        } else {
            m = 231;
        }
    } else {
        if (b == 0) {
            foot = c.sb;
            if (c.sb == c.strong || c.T > 0x11FF) {
                m = 222;
            } else {
                foot = c.strong;
                m = 215;
            }
        } else {
            m = 222;
        }
        if (!c.timed(m, k, c.F, foot)) {
            if (c.strong == foot || c.T < 0x800) {
                if (c.T < 0x1200) {
                    facing = plTurnToward(c.D, c.F, 0x1800);
                    m = 231;
                } else {
                    foot = c.strong;
                    m = 517;
                }
            } else {
                foot = c.strong;
                m = 1168;
                facing = plMotionEndFacing(c.F, 1168, foot);
            }
        }
    }
    (void)ball;
    if (c.fits(m, k) && c.meets(m, foot, k, facing, c.spd))
        return startTechnique(c, m, k, foot, facing, subStateOfMotion(m), c.D, true);
    return -1;
}

// Balls in front of the body (T below 0x2C00, or from the rear cascade).
std::int32_t frontCascade(Ctx& c)
{
    Player& p = c.p;
    Ball& ball = c.ball;
    const std::int32_t a = d8(p.st.ballAngle, p.st.facing);
    // b set to 1 means the ball's side or a sharp turn dictated the foot. The ground motion picker
    // then uses its strong-foot motions even when the foot is the weaker one.
    std::int32_t foot = 0, b = 0;
    if (a < 72 && (plcIsHolder(p) || a < 48 || d8(ball.dir, p.st.facing) > 56)) {
        if (c.T <= 0xA00) {
            foot = c.strong;
        } else {
            foot = d8(ball.dir, c.D) < 48 ? sideBit(p.st.facing, p.st.ballAngle) : sideBit(c.D, c.F);
            if (c.T > 0x2800)
                b = 1;
        }
    } else {
        foot = sideBit(p.st.ballAngle, p.st.facing);
        b = 1;
    }
    if (p.motionSideClass() != 0) {
        // This foot replaces the one chosen above and stays in force for everything below if
        // motion 1186 fails and the side class is not 2.
        foot = sideBit(p.st.moveDir, c.D);
        const std::uint16_t e = plMotionEndFacing(c.F, 1186, foot);
        for (std::int32_t k = 6; k >= 0; --k)
            if (c.fits(1186, k) && c.meets(1186, foot, k, e, c.spd))
                return startTechnique(c, 1186, k, foot, e, 48, c.D, false);
        if (p.motionSideClass() == 2)
            return 0;
    }
    // The two starters run in this order, and the second is called only when the first did not
    // start. Either may set a motion going, so nothing else may be tried after a success.
    if (p.startContestedTouch(foot, c.F, c.D, c.spd, 0, c.S) == 1 || p.startStraightKick(c.D, c.F, foot, 0) == 1)
        return takeOver(p, 90, true);
    // The square is a 32-bit product, so the length must not exceed 46340. The limit 0x3100000 it
    // is compared with is 7168 squared, a pass of 28 m.
    const std::int32_t S2 = c.S * c.S;
    const std::int32_t kind = passKind(p);
    // The lifted kinds are settled entirely inside this block: each path through it returns, so
    // the ground motions below are never offered to them.
    if (kind == 3 || kind == 7) {
        if (c.T >= 0x2000 && foot == c.sb) {
            const std::int32_t k0 = c.ballDirOff(p.st.ballAngle) / 24;
            const std::int32_t m = p.pickKickMotion(c.sb, &p, c.F, c.D, S2);
            const std::uint16_t e = plShared().motionChoiceDir;
            if (m == 701) {
                const std::int32_t r = p.ballTouchEvalA(c.D, c.spd, u16(c.T), c.sb, 0, S2);
                if (r == 1 || r == 2) {
                    p.setAction(5, r == 1 ? 88 : 66);
                    markSkillPass(p);
                    return 1;
                }
                return 0;
            }
            for (std::int32_t k = k0; k >= 0; --k)
                if (m > 0 && c.fits(m, k) && c.meets(m, c.sb, k, e, c.spd)) {
                    const std::int32_t n = c.steps(m, k);
                    startKickMotion(p, m, k, c.sb, n, e, 4.0f);
                    p.setAction(5, 88);
                    ballTouchFrame(p) = static_cast<std::uint8_t>(frames(16));
                    p.clearSideFlag();
                    kickDir(p) = c.D;
                    p.aimFootAtBallFrame(n);
                    markSkillPass(p);
                    return 1;
                }
            return 0;
        }
        if (c.S < 7168 && p.ballTouchEvalC(c.D, c.F, foot, c.spd) == 1)
            return takeOver(p, 64, false);
        const std::int32_t r = p.startFootKick(c.D, c.F, foot, c.spd, S2);
        if (r == 1)
            return takeOver(p, 66, true);
        // Result 2 is not a start. It ends the attempt only when the ball runs nearly along its
        // bearing; otherwise the long touch below may still be tried.
        if (r == 2 && c.ballDirOff(p.st.ballAngle) <= 16)
            return 0;
        if (S2 > 0x3100000 && p.ballTouchEvalB(c.D, c.F, foot, c.spd) == 1)
            return takeOver(p, 65, true);
        return 0;
    }
    const std::int32_t n201 = plMotionSteps(201, c.speedF);
    if (S2 > 0x3100000 && !c.high(n201, 96)) {
        if (p.ballTouchEvalB(c.D, c.F, foot, c.spd) == 1)
            return takeOver(p, 65, true);
    } else if (plcIsHolder(p)) {
        return 0;
    }
    const std::int32_t r = p.startFootKick(c.D, c.F, foot, c.spd, S2);
    if (r == 1)
        return takeOver(p, 66, true);
    if (r == 2 && c.ballDirOff(p.st.ballAngle) <= 16)
        return 0;
    // A ball closer than 224 keeps 8 even when it is slow. Farther off, a slow ball allows only
    // frame 0, and an angle below 96 is divided by 16, so 40 starts at frame 2.
    std::int32_t k0 = 8;
    if (p.st.ballDist < 224)
        k0 = 8;
    else if (ball.speed < 2048)
        k0 = 0;
    else if (c.ballDirOff(p.st.ballAngle) < 96)
        k0 = c.ballDirOff(p.st.ballAngle) / 16;
    for (std::int32_t k = k0; k >= 0; --k) {
        const std::int32_t n = c.steps(224, k);
        if (!c.high(n, 96)) {
            const std::int32_t m = p.pickGroundPassMotion(c.D, plpass::passDir(p), c.F, u16(c.T), foot, n, c.spd,
                                                          static_cast<std::int32_t>(c.speedF * 256.0f), c.S, k, b);
            if (m == 0 || !c.fits(m, k))
                continue;
            // The record is shared, so it is copied before anything else can pick again. Its
            // direct flag says the picker has already passed this same motion, foot and facing
            // through the reach test, which is then not repeated.
            const plKickMotionOut out = gameKickMotionOut();
            if (out.direct || c.meets(m, out.foot, k, out.facing, c.spd))
                return startTechnique(c, m, k, out.foot, out.facing, subStateOfMotion(m), c.D, true);
            continue;
        }
        const std::int32_t r2 = highBallAt(c, k, n, foot, b);
        if (r2 >= 0)
            return r2;
    }
    return 0;
}

// The long ball into space: its point, direction and length.
void longBall(Player& p, std::uint16_t& D, std::int32_t& S)
{
    // Kind 5 also keeps startPass from bending the direction away from opponents afterwards.
    passKind(p) = 5;
    const float z = p.st.pos[2];
    // The target lies 24 m across toward the other flank: a passer at z 1000 aims at -5144, one at
    // -1000 at 5144.
    float tz = z > 0.0f ? z - 6144.0f : z + 6144.0f;
    const std::int32_t a = p.st.attackDir;
    const float bx = plBallPathAt(frames(4)).x;
    std::int32_t r = 0;
    // The goal lines lie at 13465, so this is a ball within 4 m of the far one. The target is then
    // pulled back from the line and moved to the middle.
    if (static_cast<float>(a) * bx > 12441.0f) {
        r = std::fabs(z) < 5416.0f ? 768 + static_cast<std::int32_t>(sysRandomNext() & 255u)
                                   : 448 + static_cast<std::int32_t>(sysRandomNext() % 192u);
        tz = 0.0f;
    }
    float tx = bx - static_cast<float>(a * (r + 128 + static_cast<std::int32_t>(sysRandomNext() & 255u)));
    const std::int32_t m = 10649 + static_cast<std::int32_t>(sysRandomNext() & 511u);
    // The limits apply in order and the last one wins. Attacking toward positive x, a tx of 9800
    // with m 10700 rises to 10700, a front limit of 10000 brings it down to 10000, and the floor
    // of 9264 leaves it there. The products work for both ends because the attack direction is 1
    // or -1.
    if (static_cast<float>(a) * tx < static_cast<float>(m))
        tx = static_cast<float>(a * m);
    const float lim = static_cast<float>(a * (1536 + static_cast<std::int32_t>(sysRandomNext() & 511u))) +
                      gameAiFrontLineX(plcSideIndex(p));
    if (static_cast<float>(a) * tx > static_cast<float>(a) * lim)
        tx = lim;
    if (static_cast<float>(a) * tx < 9264.0f)
        tx = static_cast<float>(a * 9264);
    if (Manager* mgr = Manager::current())
        mgr->actors.ballResultPoint[0] = lim;
    // The direction may leave the base facing by at most 0x5000, 112.5 degrees. The length and the
    // stored target are not adjusted for that, so D need not point at the target.
    D = plTurnToward(p.angleToPoint(tx, tz), p.st.baseFacing, 0x5000);
    S = p.distToPointInt(tx, tz);
    if (std::fabs(z) < 2344.0f)
        S = std::min(S, 4608);
    targetX(p) = static_cast<std::int32_t>(tx);
    targetZ(p) = static_cast<std::int32_t>(tz);
}

}  // namespace

// Returns 1 when a feint, a reach or a kick has begun and 0 when nothing started. A 0 can still
// leave changes behind, such as a new receiver, pass kind, direction or length, and the next
// attempt starts from those.
std::int32_t Player::startPass()
{
    Manager* mgr = Manager::current();
    Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    if (mgr == nullptr || ball == nullptr || s == nullptr || anime == nullptr)
        return 0;
    // 1. Only the machine that owns the player decides for him.
    if (mgr->network != 0 && !isSyncOwner())
        return 0;
    // The kick feint.
    if ((st.stickInput & 0x100u) == 0 && (st.stickInput & 0x8000u) != 0 && !isInMotionGroupC() && st.ballDist < 512 &&
        plBallPathAt(0).y > -160.0f && std::fabs(ball->vspeed) < 3760.0f) {
        kickArmed(*this) = 1;
        kickVariant(*this) = 0;
        const std::uint16_t in = plInputDirection(this);
        // Motions 46 and 90 dictate the foot opposite to their mirror bit. Otherwise an input
        // close to the facing takes the strong foot, and any other input the foot on its side.
        const std::int32_t m = motionId(*this);
        std::int32_t foot = 0;
        if (m == 46 || m == 90)
            foot = mirror(*this) ^ 1;
        else if (d8(in, st.facing) < 14)
            foot = plcStrongFoot(*this);
        else
            foot = sideBit(st.facing, in);
        kickFoot(*this) = static_cast<std::uint8_t>(foot);
        // The feint handler plays its kick-feint kind from the first step.
        feintKind(*this) = 1;
        feintStep(*this) = 0;
        setAction(64, 0);
        return 1;
    }
    // The angles, length and speeds stay at their defaults until the contact geometry is filled
    // in, so no cascade may run before that.
    Ctx c{*this, *ball};
    c.speedF = motionSpeedFactor();
    c.strong = plcStrongFoot(*this);

    // 2. Receiver upkeep.
    if (passKind(*this) < 4) {
        const std::int32_t l = d8(ball->dir, st.ballAngle) > 16 ? 32 : 48;
        const std::uint8_t t = targetId(*this);
        const bool restartThrow = mgr->phase == 7 && s->restartType == 4;
        if (plcStickWord() != 0 && st.controlKind == 0 && t != 0 && t != 255 && (gameIsPlayOn() || restartThrow)) {
            // A stick moved far enough from either the starting or the present pass direction
            // drops the receiver to 255, which makes the check below choose a new one.
            const std::uint16_t sd = plStickAngle(this);
            if (d8(sd, passDirStart(*this)) >= l || d8(sd, plpass::passDir(*this)) >= l)
                targetId(*this) = 255;
        }
        // The number is read again because the stick may just have cleared it. The hold count is
        // compared for equality, so that reason applies at a single count: 10 at 60 frames a
        // second.
        const std::uint8_t t2 = targetId(*this);
        if (t2 == 0 || t2 == 255 || st.controlKind == 1 || holdFrames(*this) == fps() / 6)
            targetId(*this) = static_cast<std::uint8_t>(choosePassReceiver());
    }
    // The receiver must be settled by now, and the target coordinates are read below for both the
    // direction and the length.
    computePassTarget();

    // 5. Direction and length.
    const std::uint8_t rid = targetId(*this);
    Player* R = isSlot(rid) ? plcPlayerAt(rid) : nullptr;
    std::uint16_t D = plpass::passDir(*this);
    std::int32_t S = 0;
    const float tx = static_cast<float>(targetX(*this)), tz = static_cast<float>(targetZ(*this));
    if (R != nullptr) {
        if (plcIsHolder(*this)) {
            // The holder aims from where the ball will be shortly, not from his own position,
            // while the length is measured from where the ball is now.
            const plBallPathPoint b4 = plBallPathAt(frames(4));
            D = plAngleBetween(b4.x, b4.z, tx, tz);
        } else {
            D = angleToPoint(tx, tz);
        }
        S = isqrtI(gameSquaredDistanceInt(ball->pos[0], ball->pos[2], tx, tz));
        const std::int32_t kind = passKind(*this);
        // With a receiver found, the kinds for space no longer fit. A pass already under way
        // becomes kind 0; otherwise input bit 0x400 selects 3 and its absence 1.
        if (st.controlKind == 0 && (kind == 5 || kind == 6))
            passKind(*this) = st.action == 5 ? 0 : ((st.stickInput & 0x400u) != 0 ? 3 : 1);
    } else if (passKind(*this) == 8) {
        // Kind 8 brings its direction and length along. The length is read from passSpeed, the
        // same field into which the result is stored below.
        D = plpass::passDir(*this);
        S = passSpeed(*this);
    } else if (st.controlKind != 0 ||
               (static_cast<float>(st.attackDir) * st.pos[0] > 9264.0f && d8(st.baseFacing, passDirStart(*this)) <= 64)) {
        longBall(*this, D, S);
    } else if (ball->touchKind == 15) {
        // The wait is only ever shortened here, never lengthened, and the pass is left for a later
        // attempt.
        st.waitTimer = static_cast<std::uint8_t>(std::min<std::int32_t>(st.waitTimer, frames(8)));
        return 0;
    } else {
        D = plpass::passDir(*this);
        S = 4096;
        const float ownX = -13465.0f * static_cast<float>(st.attackDir);
        if (static_cast<float>(st.attackDir) * st.pos[0] < -9264.0f && std::fabs(st.pos[2]) < 5160.0f &&
            d8(D, angleToPoint(ownX, 0.0f)) <= 32) {
            // Never toward the own goal: 8 m wide of it on the passer's side.
            D = angleToPoint(ownX, st.pos[2] >= 0.0f ? 2048.0f : -2048.0f);
        }
    }
    passSpeed(*this) = S;

    // 6. Direction correction against opponents in the lane.
    const std::int32_t kind = passKind(*this);
    std::uint16_t D2 = D;
    if (kind != 5 && kind != 8) {
        std::int32_t v = S;
        // A pass along these kinds need not fear opponents beyond the receiver, so his distance to
        // the ball caps the range of the threat.
        if ((kind == 0 || kind == 2 || kind == 6 || kind == 9) && R != nullptr)
            v = std::min(S, R->st.ballDist);
        // The lane correction is the pass helpers' turn away from the opponents
        // who threaten the line, with v as the range of the threat and no
        // limit of its own on the tries.
        const std::uint16_t C = Player::adjustPassForOpponents(this, D, v, 255);
        // The floor of 1 keeps the division below from dividing by zero when the target is at the
        // ball.
        const std::int32_t S1 = std::max(S, 1);
        // Shorter passes may be bent further: a length of 2048 allows 4096 (22.5 degrees), 3000
        // allows 2796, and from 4096 up it stays at 2048. An empty second place in the opponents'
        // candidate pair adds 1536 after the clamp.
        std::int32_t step = std::clamp(0x800000 / S1, 2048, 4096);
        const MatchState* ms = gameMatch();
        if (ms != nullptr && ms->aiFrame.candidatePair[plcSideIndex(*this) ^ 1][1] == 255)
            step += 1536;
        D2 = plTurnToward(C, D, u16(step));
    }
    setPassDir(*this, D2);
    passDirError(*this) = d8(D, D2);

    // 7. Contact geometry.
    c.D = D2;
    c.S = S;
    // The facing is predicted over the duration of motion 224, since the technique that will
    // really be used depends on this very result.
    c.F = trajectoryFrameSearch(D2, plMotionDuration(224));
    c.T = plAngleDiff(D2, c.F);
    approachError(*this) = d8(D2, c.F);
    c.sb = sideBit(c.F, D2);
    c.spd = speedByBallState();
    c.o = nearestOpponentTo(tx, tz);
    // The receiver check comes first and also guards the distance table, which must not be indexed
    // with 0 or 255. Its limit is squared: 0x900000 is 3072 squared, or 12 m.
    const bool settled = R != nullptr && d8(ball->dir, st.ballAngle) <= 32 && plBallPathAt(frames(8)).y > -352.0f &&
                         distToOpponentLead() >= 0x24000 && st.distSqTo[rid] >= static_cast<float>(0x900000);
    if (!settled) {
        if (startBallReach(c.speedF) != 0)
            return 1;
        if (startAerialOneTouch(D2, 0) != 0)
            return 1;
    }
    // Only the working length is cut, so a hard ball coming across gets the technique of a pass 8
    // m shorter while passSpeed keeps the full length. A length of 6000 is treated as 3952.
    if (d8(ball->dir, st.ballAngle) >= 96 && (ball->speed > 9102 || std::fabs(ball->vspeed) > 6016.0f) && c.S > 2048)
        c.S -= 2048;

    // 8. The technique.
    if (c.T >= 0x5200)
        return behindBody(c);
    if (c.T >= 0x2C00 && startContestedTouch(c.sb, c.F, c.D, c.spd, 0, c.S) == 1)
        return takeOver(*this, 90, false);
    if (c.T >= 0x2000 && c.T <= 0x3200 && startFootKick(c.D, c.F, c.sb, c.spd, c.S * c.S) == 1)
        return takeOver(*this, 66, true);
    if (c.T >= 0x2C00) {
        // A result of 0 is a final refusal and is returned like a success; only -1 goes on to the
        // front cascade.
        const std::int32_t r = rearCascade(c);
        if (r >= 0)
            return r;
    }
    return frontCascade(c);
}

std::uint16_t Player::pickGroundPassMotion(std::uint16_t D, std::uint16_t aim, std::uint16_t F, std::uint16_t T,
                                           std::int32_t f, std::int32_t n, std::int32_t spd, std::int32_t,
                                           std::int32_t S, std::int32_t k, std::int32_t b)
{
    plKickMotionOut& out = gameKickMotionOut();
    // Cleared before any early return, so a flag left by an earlier start frame cannot make the
    // caller skip its reach test.
    out.direct = false;
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    (void)aim;
    const float speedF = motionSpeedFactor();
    const std::int32_t strong = plcStrongFoot(*this);
    std::int32_t s0 = sideBit(F, D);
    const std::int32_t ballOff = d8(ball->dir, st.ballAngle);
    const bool high = aboveReach(*this, plBallPathAt(n).y, 96);
    auto fits = [&](std::int32_t m) { return plMotionFrames(m) > k + 1; };
    std::int32_t m = 0, foot = f;
    std::uint16_t facing = F;
    // The strong foot's side turns from just over 0x1400 (about 28 degrees), the other side from
    // just over 0x1800 (about 34). A T of 0x1600 is thus a turned pass for one and a straight one
    // for the other.
    if ((T > 0x1400 && s0 == strong) || T > 0x1800) {
        // A turned pass.
        if (high) {
            m = 222;
        } else if (S > 7168) {
            m = 217;
            if (k > 4 && ballOff <= 16)
                return 0;
        } else if (S > 4096) {
            m = 207;
        } else if (T <= 0x3000) {
            m = 1235;
            if (k > 4)
                return 0;
        } else {
            if (ballOff <= 32 && ((ball->speed > 8192 && st.speed < ball->speed + 512) || k != 0))
                return 0;
            m = distToOpponentLead() > 0x10000 ? 701 : 1236;
        }
        // This tests the running motion only. The standing motions chosen below are checked for
        // length by the front cascade when it gets the result.
        if (!fits(m))
            return 0;
        const std::uint16_t e = plMotionEndFacing(F, m, s0);
        if (isRunningKick(m, k, e, f, speedF) != 0) {
            foot = s0;
            facing = e;
        } else if (d8(D, ball->dir) <= 32 && motionSideClass() != 0) {
            m = 395;
            facing = plMotionEndFacing(st.facing, 395, s0);
            foot = s0;
        } else {
            if (strong == f || b == 1 || T > 0x1BFF) {
                if (S < 2560) {
                    m = 630;
                    if (k > 4)
                        return 0;
                } else {
                    // Lengths from 2560 take 225, from 4096 take 68 and from 5120 take 732; a
                    // length of 4500 gives 68.
                    m = S < 4096 ? 225 : S < 5120 ? 68 : 732;
                }
            } else {
                s0 = strong;
                m = S < 2560 ? 631 : S < 4096 ? 227 : 1157;
            }
            foot = s0;
            facing = plMotionEndFacing(F, m, s0);
        }
    } else {
        // A straight pass.
        if (strong == f || b == 1)
            m = S < 2560 ? 629 : S < 4096 ? 224 : S < 5120 ? 228 : 731;
        else
            m = S < 2560 ? 631 : S <= 5120 ? 227 : 731;
        std::uint16_t e = plMotionEndFacing(F, m, f);
        if (!fits(m))
            return 0;
        // The standing kick has priority: when it meets the ball, the running motions are not
        // considered.
        if (canMotionMeetBall(u16(m), f, k, plpass::contactSteps(m, k, speedF), e, spd, speedF, 0) != 0) {
            out.direct = true;
            foot = f;
            facing = e;
        } else if ((st.speed >= 4096 && d8(st.moveDir, st.facing) >= 32) || isRunningKick(m, k, F, f, speedF) != 0) {
            // A slow player with a slow ball and no opponent near is not given a running kick.
            // Returning 0 lets the front cascade try an earlier start frame, where the standing
            // kick may meet the ball.
            if (S < 3584 && nearestOpponentTo(st.pos[0], st.pos[2]) >= 0x14400 && ballOff <= 16 && st.speed < 3840 &&
                ball->speed < 4864)
                return 0;
            if (S <= 2560) {
                m = 1234;
            } else if (S <= 7168) {
                m = 206;
            } else {
                m = 216;
                if (k > 4 && ballOff <= 16)
                    return 0;
            }
            foot = f;
            if (strong == f || b == 1) {
                if (T > 0x800 && f != sideBit(st.facing, D)) {
                    if (b == 0)
                        foot = sideBit(D, F);
                    if (S < 2560) {
                        m = 214;
                        if (k > 4)
                            return 0;
                    } else {
                        m = S < 7168 ? 747 : 213;
                    }
                }
            } else {
                m = S < 2560 ? 214 : S < 7168 ? 206 : 213;
                foot = strong;
            }
            // The end facing belongs to the final motion and foot, so it is worked out after both
            // have been settled.
            facing = plMotionEndFacing(F, m, foot);
        } else {
            return 0;
        }
    }
    // Too fast for the short push pass: the running one instead.
    if (m == 214 && st.speed > gamePlayerSetKickMotion(*this, 214, k, facing, foot, n, speedF) + 3072) {
        m = 747;
        facing = plMotionEndFacing(F, 747, foot);
    }
    out.foot = foot;
    out.facing = facing;
    return u16(m);
}

}  // namespace game
