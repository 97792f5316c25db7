// The shot's technique families for small turns between body and aim: the
// quick strike, the close-ball family for a ball bouncing or dropping near
// the body, the run-up family that is the last choice, the ball-crossing
// test and the curled-finish decision every committing starter runs.
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"

namespace game {

namespace {

using namespace plshot;

// Turns a squared ground distance into a plain one, truncated: 9437184 gives 3072, which is 12 m
// at 256 units per metre.
std::int32_t dist(std::int32_t d2) { return static_cast<std::int32_t>(std::sqrt(static_cast<float>(d2))); }

}  // namespace

// Sets bit 0 of shotMarks when the finish is to be curled; decideCurl reads that bit later.
// Nothing here clears it, so a mark set before the call survives even the early returns of 0. The
// callers ignore the result and rely on the bit.
std::int32_t Player::tryCurlFinish()
{
    if (anime == nullptr)
        return 0;
    const std::int32_t strong = plcStrongFoot(*this);
    const std::int32_t m = anime->f.mirror;
    // The mirror flag compared here is the one startKickMotion has just written, so a starter must
    // begin its motion before calling this function.
    if (m != strong || ability2(18) < 80)
        return 0;
    const std::int32_t side = plcSideIndex(*this);
    const float z = st.pos[2];
    // The whole "or" is the condition of the choice: one pairing of side and strong foot needs z
    // at or below 0, the other z at or above 0. A player exactly on the middle line passes either
    // way.
    const bool nearHalf = (side == 0 && strong == 1) || (side == 1 && strong == 0) ? z <= 0.0f : z >= 0.0f;
    if (!nearHalf)
        return 0;
    // Builds a percentage. Scaled abilities of 80 and 90 average 85 and give 55, or 25 without the
    // ability bit. A running contact countdown then turns 55 into 7 and 25 into -8, and a value of
    // 0 or less can't win the draw below.
    std::int32_t c = (sc(*this, 16, 30) + sc(*this, 18, 30)) / 2 - 30;
    if (((plcAbilityWord(abilities, 20) >> 23) & 1u) == 0)
        c -= 30;
    if (contactCountdown(*this) != 0)
        c = c / 2 - 20;
    if (!(r100() < c))
        return 0;
    // Running within 45 degrees of the goal with the base facing at least 67.5 degrees off it.
    // With mirror 0 a match on z returns at once; otherwise control still reaches the ball and aim
    // test below.
    if (d8(st.moveDir, st.goalAngle) <= 32 && d8(st.baseFacing, st.goalAngle) >= 48) {
        if (side == 0 && m == 0) {
            if (z > 0.0f) {
                shotMarks(*this) |= 1;
                return 1;
            }
        } else if (side == 1 && m == 0) {
            if (z < 0.0f) {
                shotMarks(*this) |= 1;
                return 1;
            }
        } else if (side == 0) {
            if (z < 0.0f)
                shotMarks(*this) |= 1;
        } else if (z > 0.0f) {
            shotMarks(*this) |= 1;
        }
    }
    // The product is negative when ball and aim lie on opposite sides of the middle line, for
    // example ball z 300 and offset -700. An offset of 0 passes too. computeShotAim must have
    // stored the offset first.
    if (plBallPathAt(0).z * static_cast<float>(aimOffset(*this)) <= 0.0f)
        shotMarks(*this) |= 1;
    return shotMarks(*this) & 1;
}

// Tells whether the ball runs across direction d while both it and the player are fast. The ball's
// speed is read 8 frames ahead, so one that will have slowed down by then doesn't count.
bool Player::isBallCrossing(std::uint16_t d, Player* p)
{
    const Ball* ball = plMatchBall();
    if (p == nullptr || ball == nullptr || p->st.speed < 4352 || plBallPathAt(frames(8)).speed <= 4096)
        return false;
    const std::int32_t c = d8(ball->dir, d);
    // A heading 28 to 135 degrees off d is enough alone. From 17 degrees the ball must also lie at
    // least 11 degrees to the side of d, and then there is no upper limit.
    return (c >= 20 && c <= 96) || (c >= 12 && d8(d, p->st.ballAngle) >= 8);
}

// Tries motion 204 with three timings and commits the first that fits. Start frame and frames to
// contact add up to 10 each time, so an earlier contact enters the motion later. Returns 0 with
// the shot's state untouched if none fits.
std::int32_t Player::tryQuickShot(std::uint16_t turn, std::uint16_t target, std::int32_t foot)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr || canAdjustRun())
        return 0;
    // From a turn of about 17 degrees on, a ball within 45 degrees of the facing is refused, which
    // leaves these turns to a ball at the side.
    if (turn >= 0xC00 && d8(st.ballAngle, st.facing) <= 32)
        return 0;
    if (ball->speed > 0x2000 && d8(st.ballAngle, st.facing) > 55)
        return 0;
    const float M = motionSpeedFactor();
    const std::int32_t limit = speedByBallState();
    static const std::int32_t kFrames[3][2] = {{6, 4}, {8, 2}, {10, 0}};
    for (const auto& fk : kFrames) {
        const std::int32_t tf = fk[0], k = fk[1];
        const plBallPathPoint pt = plBallPathAt(tf);
        const std::uint16_t at = plAngleBetween(st.pos[0], st.pos[2], pt.x, pt.z);
        if (d8(st.moveDir, target) > 32 || !(d8(at, st.facing) >= 7 || d8(st.ballAngle, st.facing) >= 17))
            continue;
        if (canMotionMeetBall(204, foot, k, tf, target, limit, M, 0) == 0)
            continue;
        // Height values are negative above the ground, so a higher ball lowers the strength: at y
        // -320 a draw of 224 becomes 214.
        shotStrength(*this) = static_cast<std::int32_t>(static_cast<float>(224 + rnd(8)) + pt.y / 32.0f);
        startKickMotion(*this, 204, k, foot, tf, target, 4.0f);
        st.moveDir = plContactRunDir;
        st.speed = plContactRunSpeed;
        plSideBallClaim[plcSideIndex(*this)] = 0;
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, target) / tf);
        return commitShot(*this, 18);
    }
    return 0;
}

// Tries contacts in 12, 14 and 16 frames for a ball that will be below reach 48 by then. Turn and
// foot choose the motion, the ball's height may change it or drop the try, and canMotionMeetBall
// has the last word.
std::int32_t Player::startShotFromTouch(const plShotWork& w)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return 0;
    if (situationEvalB(12, 0xC400) != 0)
        return 0;
    if (!(d8(ball->dir, st.facing) > 32 || ball->speed <= 0x2200))
        return 0;
    if (!(ability2(18) >= 90 || (ability(30) & 1) != 0 || ball->vspeed >= -4512.0f))
        return 0;
    const std::int32_t strong = plcStrongFoot(*this);
    const std::int32_t reach48 = plcReach(*this, 48);
    const std::int32_t gd = goalOrKeeperDistSq();
    // Far means beyond 18 m, or beyond 8 m when the ball is at most 2048 slower than the player.
    const bool far = gd > 0x1440000 || (gd > 0x400000 && ball->speed + 2048 >= st.speed);
    static const std::int32_t kFrames[3][2] = {{12, 4}, {14, 2}, {16, 0}};
    for (const auto& fk : kFrames) {
        const std::int32_t tf = fk[0], k = fk[1];
        const float h = plBallPathAt(tf).y;
        if (!(h > static_cast<float>(reach48)))
            continue;
        std::int32_t m = 0;
        std::uint16_t target = w.A;
        const std::int32_t aimSide = sideOf(w.A, w.B);
        if (!w.fixed && w.foot != strong && w.T >= 0x1200 && w.T <= 0x1800) {
            m = 246;
            target = plTurnToward(w.A, w.B, plMotionTurnAngle(246, 45));
        } else if (w.T <= 0x1000 || (w.T <= 0x1800 && w.foot == aimSide)) {
            // The close-ball motion keeps the aim.
            m = 250;
        } else if (w.fixed && w.foot != aimSide) {
            m = 246;
            target = plTurnToward(w.A, w.B, plMotionTurnAngle(246, 45));
        } else {
            m = 251;
            target = plTurnToward(w.A, w.B, plMotionTurnAngle(251, 45));
        }
        motionContactPoint(m, 0, target, w.foot);
        const float c = plcContactPoint()[1];
        // Smaller y is higher, so h < c - 8 is a ball more than 8 units above the point where the
        // foot would meet it.
        if (far && m == 250 && h < c - 8.0f)
            m = 301;
        else if (far && h < c - 4.0f)
            continue;
        if ((ability(30) & 1) != 0 && h > c + 4.0f && d8(st.ballAngle, st.facing) <= 16 && pct(sc(*this, 24, 40)))
            continue;
        bool ok = canMotionMeetBall(static_cast<std::uint16_t>(m), w.foot, k, tf, target, w.R, w.M, 0) != 0;
        // Second chance for turns up to 22.5 degrees. The target goes back to the plain aim
        // because the first motion may have turned it.
        if (!ok && w.T <= 0x1000) {
            m = (ability2(2) < 75 && ability2(22) < 75) ? 258 : pickMotionByHeight(h, pickMotionByHeight(h, 258, 405), 83);
            target = w.A;
            ok = canMotionMeetBall(static_cast<std::uint16_t>(m), w.foot, k, tf, target, w.R, w.M, 0) != 0;
        }
        if (!ok)
            continue;
        const std::int32_t rs = plshot::runUpSpeed(*this);
        std::int32_t elev = (rs < 7630 - 16 * st.speedPenalty || m == 83 || m == 405) ? 264 + rnd(8) : 280 + rnd(8);
        if (m == 246)
            elev -= 32;
        // Adds up to 32 for a run-up at top speed: 7000 of 8000 gives 28. The turn then takes some
        // off, 12 for 0x1800.
        if (st.topSpeed != 0)
            elev += rs * 32 / st.topSpeed;
        elev -= w.T / 512;
        shotStrength(*this) = elev;
        startKickMotion(*this, m, k, w.foot, tf, target, 4.0f);
        st.contactFrame = static_cast<std::uint8_t>(tf);
        // Replaces the rate startKickMotion stored, spreading the whole turn over the frames to
        // contact: 4096 over 16 frames is 256 a frame.
        st.turnRate = static_cast<std::int16_t>(w.T / tf);
        tryCurlFinish();
        return commitShot(*this, 33);
    }
    return 0;
}

std::int32_t Player::startShotFromRun(const plShotWork& w)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return 0;
    if (startContestedTouch(w.foot, w.A, w.B, w.R, 0, dist(w.D2)) != 0 || startHeader(static_cast<float>(w.foot), w.A, w.B, 0) != 0)
        return commitShot(*this, 36);
    const std::int32_t strong = plcStrongFoot(*this);
    const bool kind2 = kickKind(*this) == 2;
    const bool flag1 = (shotMarks(*this) & 2) != 0;
    const std::int32_t reach96 = plcReach(*this, 96);
    const std::int32_t gd = dist(goalOrKeeperDistSq());
    const std::int32_t bodySide = sideOf(w.B, w.A);
    const std::int32_t aimSide = sideOf(w.A, w.B);
    // Start frame n and contact time add up to 10. A difference of 70 starts at n = 4 with contact
    // in 6 frames; the cap of 6 keeps at least 4 frames for the turn.
    for (std::int32_t n = std::min<std::int32_t>(d8(ball->dir, st.ballAngle) / 16, 6); n >= 0; --n) {
        if (n == 0) {
            // The foot kick is tried only on the last pass, once the later start frames have
            // failed. Result 2 ends the search when the ball is rolling nearly straight away from
            // the player.
            const std::int32_t r = startFootKick(w.A, w.B, w.foot, w.R, w.D2);
            if (r == 1)
                return commitShot(*this, 22);
            if (r == 2 && d8(ball->dir, st.ballAngle) <= 16)
                return 0;
        }
        const std::int32_t nf = 10 - n;
        const float h = plBallPathAt(nf).y;
        std::int32_t m = 0, foot = w.foot, cap = w.R;
        std::uint16_t target = w.A;
        // At or below reach 96 the ball counts as low. Higher balls use the other set of motions
        // in the else branch.
        if (h >= static_cast<float>(reach96)) {
            const bool timed = (w.T <= 0x1200 || w.foot != aimSide) && isRunningKick(219, n, w.A, foot, w.M) != 0;
            if (timed) {
                if (w.T > 0x800 && foot != bodySide) {
                    m = kind2 ? 214 : 213;
                    target = kind2 ? static_cast<std::uint16_t>(w.B + builtInTurn(214)) : plMotionEndFacing(w.B, 213, foot);
                } else {
                    m = kind2 ? 210 : flag1 ? 206 : 216;
                }
            } else {
                m = foot != strong ? 227 : (goalOrKeeperDistSq() < 0x400000 ? 224 : 228);
                cap = std::min(cap, 0x1500);
            }
        } else {
            if (isRunningKick(207, n, w.A, foot, w.M) != 0) {
                m = kind2 ? 211 : flag1 ? 207 : 217;
            } else if (foot == strong) {
                m = 68;
                const std::int32_t off = atOrLeftOf(w.B, w.A) ? 0x4000 : -0x4000;
                target = plMotionSideOffset(68, foot, static_cast<std::uint16_t>(w.A + off), builtInTurn(68));
                cap = std::min(cap, (448 - st.speedPenalty) * 12);
            } else {
                m = 227;
                cap = std::min(cap, (448 - st.speedPenalty) * 12);
            }
        }
        // Overrides the choice above for a ball moving away while it lies more than 77 degrees off
        // the facing.
        if (d8(ball->dir, st.ballAngle) <= 32 && d8(st.ballAngle, st.facing) > 55)
            m = (foot == w.S && w.T >= 8 * 256) ? 553 : 552;
        if (plMotionFrames(m) < n + 1)
            continue;
        bool ok = canMotionMeetBall(static_cast<std::uint16_t>(m), foot, n, nf, target, cap, w.M, 0) != 0;
        // These two motions give way to 468 when the contact would need more than top speed; the
        // new motion must pass the fit test again.
        if (ok && (m == 213 || m == 245) && plContactRunSpeed > st.topSpeed) {
            m = 468;
            ok = canMotionMeetBall(static_cast<std::uint16_t>(m), foot, n, nf, target, cap, w.M, 0) != 0;
        }
        if (!ok)
            continue;
        std::int32_t elev = 0;
        std::uint16_t sub = 18;
        const bool timedSet = m == 206 || m == 207 || m == 210 || (m >= 213 && m <= 217) || m == 219 || m == 220 ||
                              m == 222 || m == 552 || m == 553 || m == 673;
        if (timedSet) {
            // At 15 m (3840) with a turn of 0x1000 this is 20 - 8 + 248 = 260 plus the draw. The
            // general clamp cuts it to 248, while 552 and 553 take 40 off first and keep 220 to
            // 228.
            elev = gd / 192 - w.T / 512 + 248 + rnd(9);
            if (m == 213) {
                elev = std::clamp(elev - 8, 216, 248);
            } else if (m == 552 || m == 553) {
                elev -= 40;
                elev = elev < 208 ? 208 : std::min(elev, 248);
            } else if (m == 673) {
                elev = 160;
            } else {
                elev = std::clamp(elev, 232, 248);
            }
            sub = 19;
        } else {
            // The same distance and turn give 20 - 16 + 212 = 216 here; there is a ceiling of 232
            // but no floor.
            elev = std::min(gd / 192 - w.T / 256 + 212, 232);
        }
        shotStrength(*this) = elev;
        startKickMotion(*this, m, n, foot, nf, target, 4.0f);
        tryCurlFinish();
        return commitShot(*this, sub);
    }
    return 0;
}

}  // namespace game
