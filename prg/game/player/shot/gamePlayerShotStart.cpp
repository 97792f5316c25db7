// The shot start: while the shooter aims, pick how his body meets the ball
// (kick motion, start frame, foot, facing and the elevation the strike
// will launch with), or turn the wind-up into the kick feint. The aim at
// the goal with its random offset lives here too.
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/player/shot/gamePlayerShotSituations.h"

namespace plshot {

using game::Player;

// Starts motion m at frame n so that its contact falls nf frames from now, and points the body at
// target. Starters call it only after canMotionMeetBall accepted the same values. It writes
// mirror, wantDir and turnRate, so a starter that wants its own turn rate must set it afterwards.
void startKickMotion(Player& p, std::int32_t m, std::int32_t n, std::int32_t foot, std::int32_t nf,
                     std::uint16_t target, float blend)
{
    if (p.anime == nullptr)
        return;
    // Read before startMotionAt, which replaces the motion this test is about.
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, static_cast<float>(n), foot != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    p.anime->f.mirror = static_cast<std::uint8_t>(foot);
    p.anime->f.frameStep = p.motionProgress(nf);
    p.setMotionToBallFrame(target, 0, nf);
    p.st.targetDir2 = target;
    // The motion steps turn the facing toward wantDir: without it the kick
    // turns toward whatever the last action left there and its foot misses
    // the point it was timed onto.
    p.st.wantDir = target;
    p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(target, nf));
    p.anime->setBlend(static_cast<std::int32_t>(blend), 2);
}

// Asks for the motion's turn at its own full angle, where other callers pass 45 or 90 degrees. The
// 16-bit result lets sums with a direction wrap round the circle.
std::uint16_t builtInTurn(std::int32_t m)
{
    return plMotionTurnAngle(m, static_cast<std::uint16_t>(plMotionTurnAbs(m)));
}

// Squared distance to the goal or to the opposing keeper, whichever is nearer; without a keeper it
// is the goal distance.
std::int32_t shotDistSq(Player& p)
{
    std::int32_t d = p.st.goalDistSq;
    if (const Player* k = opposingKeeper(p)) {
        // The squares are summed in 64 bits so that they can't overflow. The cast back is sound
        // because q is used only when it is below d, itself a 32-bit value.
        const std::int64_t dx = static_cast<std::int32_t>(k->st.pos[0] - p.st.pos[0]);
        const std::int64_t dz = static_cast<std::int32_t>(k->st.pos[2] - p.st.pos[2]);
        const std::int64_t q = dx * dx + dz * dz;
        if (q < d)
            d = static_cast<std::int32_t>(q);
    }
    return d;
}

}  // namespace plshot

namespace game {

namespace {

using namespace plshot;

// Squares of distances at 256 units per metre: 6 m is 1536, and 1536 x 1536 is 0x240000. Compare
// them with squared distances only.
constexpr std::int32_t k6m = 0x240000, k10m = 0x640000, k12m = 0x900000, k20m = 0x1900000;

// Turns b by v to the side given by sigma (1 or -1) and wraps at a full turn: 0x0100 turned by
// -0x0200 is 0xFF00.
std::uint16_t turnedBy(std::uint16_t b, std::int32_t sigma, std::int32_t v)
{
    return static_cast<std::uint16_t>(b + sigma * v);
}

// The opposing keeper's side of the goal may give the aim directly.
bool keeperSideAim(Player& p, std::uint16_t& direction) { return plKeeperSideAim(p, direction); }

// Step 3 of the technique choice: turns of 0x3000 and above.
std::int32_t bigTurn(Player& p, const plShotWork& w)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || p.anime == nullptr)
        return 0;
    const std::int32_t stature = p.ability(40);
    const std::int32_t strong = plcStrongFoot(p);
    const bool flag1 = (shotMarks(p) & 2) != 0;
    if (p.startContestedTouch(w.S, w.A, w.B, w.R, 0, static_cast<std::int32_t>(std::sqrt(static_cast<float>(w.D2)))) != 0)
        return commitShot(p, 36);
    // Kind 1 is settled here. If the touch evaluation finds nothing the result is 0, and the
    // search below is not tried.
    if (kickKind(p) == 1) {
        gameContactDir = w.A;
        const std::int32_t r = p.ballTouchEvalA(w.A, w.R, static_cast<std::uint16_t>(w.T), w.S, 0, w.D2);
        return r == 1 ? commitShot(p, 29) : r == 2 ? commitShot(p, 22) : 0;
    }
    if (w.T <= 0x3400 && p.startFootKick(w.A, w.B, w.S, w.R, w.D2) == 1)
        return commitShot(p, 22);
    // The sign follows the aim's side, so the same turn formulas serve both sides.
    const std::int32_t sigma = w.S != 0 ? -1 : 1;
    // Begins with the latest start frame, at most 8, and works back to 0. The contact time f is
    // measured on motion 262 and kept for whichever motion the pass ends up choosing.
    for (std::int32_t n = d8(ball->dir, p.st.ballAngle) / 16; n >= 0; --n) {
        const std::int32_t f = plMotionStepsFrom(262, n, w.M);
        const float h = plBallPathAt(f).y;
        std::int32_t m = 0, foot = w.S, elev = 0;
        std::uint16_t target = w.B;
        // The limit scales with the body: ability 40 at 32 gives 180 x 96 / 180, so a ball higher
        // than 96 units takes this branch.
        if (h < static_cast<float>(-(stature + 148) * 96 / 180)) {
            const bool far = w.D2 >= k12m && !flag1;
            const std::int32_t cand = far ? 252 : 223;
            if (far) {
                // The motion's quarter-turn angle is scaled to the real turn: T = 0x3800 uses 7/8
                // of it.
                target = turnedBy(w.B, sigma, plMotionTurnAngle(252, 90) * w.T / 16384);
                elev = 248 + rnd(16);
            } else {
                target = turnedBy(w.B, sigma, 0x105A);
                elev = 220 + rnd(8);
            }
            m = p.pickMotionByHeight(h, cand, 735);
            if (m == 735)
                target = plMotionEndFacing(w.B, 735, foot);
            // If the candidate can't be timed as a running kick, a weaker motion replaces it, with
            // a lower elevation and a target worked out again for that motion.
            if (p.isRunningKick(m, n, target, foot, w.M) == 0) {
                if (p.ability2(22) <= 75 && p.ability2(2) <= 75) {
                    m = p.pickMotionByHeight(h, 234, 735);
                    elev = 168 + rnd(8);
                } else {
                    m = p.pickMotionByHeight(h, 409, 278);
                    elev = 192 + rnd(8);
                }
                target = turnedBy(w.B, sigma, builtInTurn(m) * w.T / 16384);
            }
        } else {
            // A skilled player within 20 m may avoid his weaker foot: the foot is swapped, and
            // sigma is negated so that the body turns the other way.
            if (w.S != strong && w.D2 < k20m && sc(p, 24, 40) >= 85 && plcClassA(p) <= 3) {
                m = 841;
                foot = 1 - w.S;
                target = turnedBy(w.B, -sigma, w.T);
                elev = 212 + rnd(8);
            } else {
                m = (w.D2 < k6m || flag1) ? 208 : (aimBallDist(p) > 288 && p.ability2(17) >= 95) ? 248 : 313;
                target = turnedBy(w.B, sigma, builtInTurn(m));
                if (d8(ball->dir, w.A) <= 32 && ball->speed > 0x3800)
                    continue;
                if (p.isRunningKick(m, n, target, foot, w.M) != 0) {
                    elev = motionId(p) == 248 ? 232 + rnd(16) : 216 + rnd(8);
                } else {
                    const bool low = p.ability2(17) < 90;
                    // The lookup may return a motion other than the one asked for, so the target
                    // must be computed from the returned m.
                    m = plKickMotionParams(&p, low ? 74 : 262, w.B, n, w.M);
                    elev = low ? 208 + rnd(8) : 216 + rnd(8);
                    target = plMotionEndFacing(w.B, m, foot);
                }
            }
        }
        // The motion must still have frames to play beyond the start frame.
        if (plMotionFrames(m) <= n + 1)
            continue;
        if (m == 735) {
            if (p.ability2(6) < 90 || p.ability2(22) < 90)
                continue;
            elev = 176 + rnd(8);
        }
        if (m == 234 && n < 6 && p.goalOrKeeperDistSq() >= k6m)
            continue;
        if (p.canMotionMeetBall(static_cast<std::uint16_t>(m), foot, n, f, target, w.R, w.M, 0) == 0) {
            // Other techniques are tried only when the last start frame has failed too. Motions
            // 221 and 257 may then become a turning side kick, whose last argument is 0 for a far
            // unmarked shot and 1 otherwise.
            if (n == 0) {
                if (p.startContestedTouch(w.S, w.A, w.B, w.R, 0,
                                          static_cast<std::int32_t>(std::sqrt(static_cast<float>(w.D2)))) != 0)
                    return commitShot(p, 36);
                if ((m == 221 || m == 257) &&
                    p.startTurnSideKick(w.A, w.B, w.S, w.R, w.D2, (w.D2 >= k12m && !flag1) ? 0 : 1) != 0)
                    return commitShot(p, 24);
            }
            continue;
        }
        // A shot with mark 2 is kept at 224 or lower. Motions 248, 313 and 841 draw their
        // elevation again below, after this cap.
        if (flag1 && elev > 224)
            elev = 224;
        std::uint16_t sub = 20;
        if (m == 221 || m == 257)
            sub = 24;
        else if (m == 248) {
            sub = 17;
            elev = 236 + rnd(8);
        } else if (m == 313) {
            sub = 17;
            elev = 224 + rnd(8);
        } else if (m == 841) {
            sub = 17;
            elev = 212 + rnd(8);
        }
        if (sub == 20)
            kickStep(p) = 6;
        shotStrength(p) = elev;
        // The body is set to its new direction before the motion starts, because startKickMotion
        // derives the turn rate from the facing.
        p.st.facing = w.B;
        startKickMotion(p, m, n, foot, f, target, 6.0f);
        if (m == 262)
            p.tryCurlFinish();
        return commitShot(p, sub);
    }
    return 0;
}

// The elevation base of the ground shots: run speed x 24 / (8142 - 16 x
// the speed reduction) + base.
std::int32_t groundBase(Player& p, std::int32_t base)
{
    // A run-up of 6000 with a reduction of 10 gives 144000 / 7982 = 18, so base 264 becomes 282. A
    // divisor of 0 leaves the base alone.
    const std::int32_t div = 8142 - 16 * p.st.speedPenalty;
    return (div != 0 ? runUpSpeed(p) * 24 / div : 0) + base;
}

// Step 4.6 and the ground shot of step 4.7's fall-back: after the search,
// a high fast ball goes to the run-up family.
std::int32_t afterGroundSearch(Player& p, const plShotWork& w)
{
    const Ball* ball = plMatchBall();
    const std::int32_t stature = p.ability(40);
    // The height limit is half of bigTurn's, 48 units for the same build, and is tested on the
    // ball's present position. A lower or slower ball ends in 0, no kick.
    if (ball != nullptr && plBallPathAt(0).y < static_cast<float>(-(stature + 148) * 48 / 180) && ball->speed > 0x3000)
        return p.startShotFromRun(w);
    return 0;
}

// Shared fall-backs of both ground shots, called on their last start frame. withQuick also sets
// the order: the wide shot tries the quick strike first and the foot kick last, while the narrow
// one begins with the foot kick. Only result 1 of the foot kick counts as success.
std::int32_t closeBallStarters(Player& p, plShotWork& w, bool withQuick)
{
    if (withQuick && p.tryQuickShot(static_cast<std::uint16_t>(w.T), p.st.facing, w.foot) != 0)
        return 1;
    if (!withQuick && p.startFootKick(w.A, w.B, w.foot, w.R, w.D2) == 1)
        return commitShot(p, 22);
    if (p.startShotFromTouch(w) != 0)
        return 1;
    if (p.startContestedTouch(w.foot, w.A, w.B, w.R, 0, static_cast<std::int32_t>(std::sqrt(static_cast<float>(w.D2)))) != 0 ||
        p.startHeader(static_cast<float>(w.foot), w.A, w.B, 0) != 0)
        return commitShot(p, 36);
    if (withQuick && p.startFootKick(w.A, w.B, w.foot, w.R, w.D2) == 1)
        return commitShot(p, 22);
    return 0;
}

// Step 4.6: the ground shot.
std::int32_t groundShot(Player& p, plShotWork& w)
{
    const Ball* ball = plMatchBall();
    const std::int32_t strong = plcStrongFoot(p);
    // Result 1 means the straight kick is under way and needs only its strength. 255 ends the
    // attempt, and any other value goes on to the search.
    const std::int32_t g = p.startStraightKick(w.A, plTurnToward(w.A, w.B, 0xC00), w.foot, w.R);
    if (g == 1) {
        shotStrength(p) = 240 + rnd(8);
        p.tryCurlFinish();
        return commitShot(p, 17);
    }
    if (g == 255)
        return 0;
    const std::int32_t power = p.st.controlKind == 0 ? p.st.kickPower : p.computeAiKickPower();
    std::int32_t base = 0;
    // For a turn up to 22.5 degrees a free weak foot is exchanged for the strong one, with a
    // motion chosen by the player's class.
    if (w.T <= 0x1000 && !w.fixed && w.foot != strong) {
        base = plcClassA(p) > 3 ? 245 : 468;
        w.foot = strong;
    } else {
        base = (kickKind(p) != 0 || power >= 40) ? 238 : 240;
    }
    const bool leadNear = p.distToOpponentLead() < 0x40000;
    // Start frame and contact time add up to 16. An aim 70/256 turn off the facing starts at n = 2
    // with contact in 14 frames, then tries 1 and 0.
    for (std::int32_t n = d8(w.A, p.st.facing) / 32; n >= 0; --n) {
        const std::int32_t nf = 16 - n;
        std::int32_t m = plKickMotionParams(&p, base, w.B, n, w.M);
        std::uint16_t target = plMotionEndFacing(w.B, m, w.foot);
        bool ok = plMotionFrames(m) > n + 1 &&
                  p.canMotionMeetBall(static_cast<std::uint16_t>(m), w.foot, n, nf, target, w.R, w.M, 0) != 0;
        // With the opponents' lead below 0x40000, motion 249 gets a try at the same start frame
        // before the search moves on.
        if (!ok && (m == 238 || m == 245 || m == 247) && leadNear) {
            m = 249;
            target = plMotionEndFacing(w.B, m, w.foot);
            ok = plMotionFrames(m) > n + 1 &&
                 p.canMotionMeetBall(static_cast<std::uint16_t>(m), w.foot, n, nf, target, w.R, w.M, 0) != 0;
        }
        if (ok) {
            const std::int32_t E = groundBase(p, 264);
            const std::int32_t dist = aimBallDist(p);
            std::int32_t elev = 0;
            std::uint16_t sub = 17;
            std::int16_t rate = 0;
            bool setRate = false;
            if (m == 240) {
                elev = E - w.T / 256;
                // A ball close to the body costs elevation: with E 282, a turn of 0x800 and
                // distance 192 the value is 282 - 8 - 6 = 268.
                if (dist < 288)
                    elev -= (288 - dist) / 16;
                sub = 34;
            } else if (m == 245) {
                elev = E - w.T / 256;
                sub = 37;
                // Worked out from the facing before the motion starts but stored after it, because
                // startKickMotion writes turnRate itself.
                rate = static_cast<std::int16_t>(plAngleDiff(target, p.st.facing) / nf);
                setRate = true;
                w.foot = strong;
            } else if (m == 249) {
                elev = 248 + rnd(8);
            } else {
                elev = E + 8 + rnd(8) - w.T / 256;
                if (dist < 288)
                    elev -= (288 - dist) / 12;
            }
            if (m != 245 && m != 249 && elev < 224)
                elev = 224;
            shotStrength(p) = elev;
            startKickMotion(p, m, n, w.foot, nf, target, 8.0f);
            if (setRate)
                p.st.turnRate = rate;
            // The contact needs a faster run than the player has now, so the ball is marked for a
            // late approach.
            if (plContactRunSpeed > p.st.speed && ball != nullptr)
                lateApproach(*plMatchBall()) = 1;
            if (m != 249)
                p.tryCurlFinish();
            return commitShot(p, sub);
        }
        if (n == 0) {
            if (closeBallStarters(p, w, false) != 0)
                return 1;
        }
    }
    return afterGroundSearch(p, w);
}

// Step 4.7: the ground shot for turns above 0x1000.
std::int32_t wideGroundShot(Player& p, plShotWork& w)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    const std::int32_t strong = plcStrongFoot(p);
    const std::int32_t power = p.st.controlKind == 0 ? p.st.kickPower : p.computeAiKickPower();
    // The start frame comes from the angle between the ball's heading and the body direction.
    // Foot, motion and target are chosen anew on each pass, but a foot once fixed stays fixed for
    // the later ones.
    for (std::int32_t n = d8(ball->dir, w.B) / 32; n >= 0; --n) {
        // Each try begins without the curl mark. tryCurlFinish can only add it, so an old mark
        // would otherwise last into this kick.
        shotMarks(p) &= static_cast<std::uint8_t>(~1u);
        const std::int32_t nf = 16 - n;
        const std::int32_t ballSide = sideOf(w.B, p.st.ballAngle);
        std::int32_t m = 0;
        std::uint16_t target = w.B;
        // The ball lies on the aim's side and at least 34 degrees from the aim, so the foot may no
        // longer be changed after a failed try.
        if (w.S == ballSide && d8(p.st.ballAngle, w.A) >= 24)
            w.fixed = true;
        if (w.S == ballSide && d8(p.st.ballAngle, ball->dir) >= 32 && d8(w.A, p.st.ballAngle) >= 12 && w.fixed &&
            sideOf(w.A, w.B) == w.foot) {
            if (w.T <= 0xA00 && pct(sc(p, 18, 30) - 40)) {
                m = 238;
                shotMarks(p) |= 1;
            } else {
                m = 245;
            }
            target = plMotionEndFacing(w.B, m, w.foot);
        } else if (!w.fixed && w.foot != strong && plcClassA(p) <= 3 && w.T <= 0x1A00) {
            m = 468;
            w.foot = strong;
            target = plMotionEndFacing(w.B, m, w.foot);
        } else if (kickKind(p) != 0 || power >= 40) {
            m = 247;
            target = plTurnToward(w.A, w.B, plMotionTurnAngle(247, 45));
            w.foot = w.S;
        } else {
            m = 241;
            // The 45-degree turn value is scaled by T, so a turn of 0x1800 uses three quarters of
            // it.
            target = plTurnToward(w.A, w.B, static_cast<std::uint16_t>(plMotionTurnAngle(241, 45) * w.T / 8192));
            w.foot = w.S;
        }
        m = plKickMotionParams(&p, m, w.B, n, w.M);
        if (plMotionFrames(m) > n + 1 &&
            p.canMotionMeetBall(static_cast<std::uint16_t>(m), w.foot, n, nf, target, w.R, w.M, 0) != 0) {
            const std::int32_t rs = runUpSpeed(p);
            // A run-up of 6400 or less gives a flat 280; 7200 gives 36 + 256 = 292. A turn of
            // 0x2000 then takes 8 off.
            std::int32_t elev = rs <= 6400 ? 280 : rs * 32 / 6400 + 256;
            elev -= w.T / 1024;
            if (m == 245 || m == 1198 || m == 1199)
                elev -= 24;
            const std::int32_t k16 = frames(16);
            const std::int32_t clock = static_cast<std::int32_t>(p.st.kickClock);
            // A young kick clock lowers the shot by 2 for each missing frame: with k16 at 16,
            // clock 10 and a frame factor of 1 that is 12.
            if (clock <= k16)
                elev -= static_cast<std::int32_t>(2.0f * static_cast<float>(k16 - clock) * gameFrameFactor());
            if (elev < 232)
                elev = 232;
            // Motions without a case of their own keep step 37 and have their elevation drawn
            // again as 240 to 247, whatever was computed above.
            std::uint16_t sub = 37;
            if (m == 238)
                sub = 17;
            else if (m == 241)
                sub = 34;
            else if (m == 247 || m == 431)
                sub = 35;
            else
                elev = 240 + rnd(8);
            shotStrength(p) = elev;
            startKickMotion(p, m, n, w.foot, nf, target, 4.0f);
            p.tryCurlFinish();
            return commitShot(p, sub);
        }
        // A free foot is picked again from the ball's bearing against the aim before the next try.
        if (!w.fixed)
            w.foot = sideOf(p.st.ballAngle, w.A);
        if (n == 0 && closeBallStarters(p, w, true) != 0)
            return 1;
    }
    return afterGroundSearch(p, w);
}

// Step 4: turns below 0x3000.
std::int32_t smallTurn(Player& p, plShotWork& w)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || p.anime == nullptr)
        return 0;
    const std::int32_t strong = plcStrongFoot(p);
    // 4.1 the foot
    const std::int32_t d = std::max<std::int32_t>(kickTurn(p), d8(p.st.ballAngle, p.st.facing));
    const plBallPathPoint ahead = plBallPathAt(frames(8));
    const std::uint16_t aheadAngle = plAngleBetween(p.st.pos[0], p.st.pos[2], ahead.x, ahead.z);
    const bool holderNone = !gameIsPlayerId(&gameMatch()->ballHolderId);
    w.foot = sideOf(p.st.ballAngle, p.st.facing);
    // The foot is forced when the ball lies more than 101 degrees round, when it is slower than
    // the player and well to one side, when nobody holds it and it lies off the facing, or when it
    // will change sides within 8 frames.
    w.fixed = d >= 72 || (d >= 24 && ball->speed < p.st.speed) ||
              (holderNone && d >= 32 && d8(ball->dir, p.st.facing) <= 56) ||
              (d8(ball->dir, p.st.facing) >= 32 && d >= 32 &&
               sideOf(aheadAngle, p.st.facing) != sideOf(p.st.ballAngle, p.st.facing));
    if (!w.fixed) {
        // With a free foot and a turn up to 14 degrees the strong foot is taken. Wider turns
        // choose by the ball or the aim, and above 0x1800 that choice becomes fixed too.
        if (w.T <= 0xA00) {
            w.foot = strong;
        } else {
            if (d8(ball->dir, w.A) >= 48)
                w.foot = w.S;
            else if (p.st.speed < 2048 && ball->speed < 4096 && d8(p.st.ballAngle, p.st.facing) >= 24)
                w.foot = sideOf(p.st.ballAngle, p.st.facing);
            else
                w.foot = sideOf(p.st.facing, w.A);
            w.fixed = w.T > 0x1800;
        }
    }
    // 4.2 the volley
    if (d8(p.st.moveDir, w.A) <= 32 && p.motionSideClass() != 0) {
        const std::uint16_t target = plMotionEndFacing(p.st.facing, 395, w.foot);
        // Tries start frames 4 to 0 of motion 395 and takes the first that meets the ball. If none
        // does, the later steps still run.
        for (std::int32_t n = 4; n >= 0; --n) {
            const std::int32_t nf = plMotionStepsFrom(395, n, w.M);
            if (p.canMotionMeetBall(395, w.foot, n, nf, target, w.R, w.M, 0) == 0)
                continue;
            shotStrength(p) = static_cast<std::int32_t>(static_cast<float>(224 + rnd(8)) + plBallPathAt(nf).y / 32.0f);
            startKickMotion(p, 395, n, w.foot, nf, target, 4.0f);
            plSideBallClaim[plcSideIndex(p)] = 0;
            return commitShot(p, 18);
        }
    }
    // 4.3 kind 1
    if (kickKind(p) == 1) {
        // Every path of kind 1 returns, so a placed shot that finds no technique doesn't become a
        // plain one.
        if (w.T >= 0x2000) {
            gameContactDir = w.A;
            const std::int32_t r = p.ballTouchEvalA(w.A, w.R, static_cast<std::uint16_t>(w.T), w.foot, 0, w.D2);
            return r == 1 ? commitShot(p, 29) : r == 2 ? commitShot(p, 22) : 0;
        }
        if (p.startContestedTouch(w.foot, w.A, w.B, w.R, 0, static_cast<std::int32_t>(std::sqrt(static_cast<float>(w.D2)))) != 0)
            return commitShot(p, 36);
        const bool computer = p.st.controlKind != 0;
        // For a user's shot startShot makes D2 from the kick power, so the 20 m limit is already
        // passed at power 56: 7 x 816 = 5712 against 5120.
        if (w.D2 < k20m && (computer || p.st.kickPower < 64)) {
            if (p.ballTouchEvalC(w.A, w.B, w.foot, w.R) != 0)
                return commitShot(p, 29);
            return p.startFootKick(w.A, w.B, w.foot, w.R, w.D2) == 1 ? commitShot(p, 22) : 0;
        }
        return p.ballTouchEvalB(w.A, w.B, w.foot, w.R) != 0 ? commitShot(p, 30) : 0;
    }
    // 4.4 the quick path
    const std::int32_t cur = motionId(p);
    // A near goal, crossing ball, large ball turn, marked shot or committed keeper calls for
    // haste. This branch returns either way, so the slower ground shots aren't tried after it.
    if (cur != 46 && cur != 592 &&
        (w.D2 < k10m || Player::isBallCrossing(p.st.facing, &p) || kickTurn(p) >= 80 || (shotMarks(p) & 6) != 0 ||
         // The committed-keeper test looks at the keeper of the side
         // opposite the player it is given: the shooter's opponents.
         plKeeperCommitted(&p))) {
        if (p.tryQuickShot(static_cast<std::uint16_t>(w.T), p.st.facing, w.foot) != 0)
            return 1;
        return p.startShotFromRun(w);
    }
    // 4.5 the driven shot
    if (p.st.action != 251 && w.foot == strong && w.D2 >= k20m && d8(p.st.moveDir, p.st.facing) <= 32 &&
        p.st.speed >= 4352 && w.T <= 0x1400 && d8(w.A, p.st.facing) <= 16) {
        const std::int32_t g = p.startStraightKick(w.A, plTurnToward(p.st.facing, w.B, 0xC00), w.foot, w.R);
        if (g == 1) {
            shotStrength(p) = 240 + rnd(8);
            p.tryCurlFinish();
            return commitShot(p, 17);
        }
        if (g == 255)
            return 0;
        if (!w.fixed)
            w.foot = strong;
        const std::int32_t power = p.st.controlKind == 0 ? p.st.kickPower : p.computeAiKickPower();
        const bool low = p.ability2(18) < 90;
        // Power above 40 selects the second pair of motions, and ability 18 of the second block
        // picks within each pair.
        const std::int32_t m = power <= 40 ? (low ? 737 : 615) : (low ? 239 : 597);
        const std::uint16_t target = plTurnToward(p.st.facing, w.B, 0x800);
        const std::int32_t nf = plMotionFrameCount(24, w.M);
        if (plMotionFrames(m) > 1 && p.canMotionMeetBall(static_cast<std::uint16_t>(m), w.foot, 0, nf, target, w.R, w.M, 0) != 0) {
            const std::int32_t div = 8142 - 16 * p.st.speedPenalty;
            // The same run-up share as the ground shot but on a base of 272. A scaled ability of
            // 90 adds a draw below 9.
            shotStrength(p) = (div != 0 ? runUpSpeed(p) * 24 / div : 0) + 272 + rnd(sc(p, 16, 30) / 10);
            startKickMotion(p, m, 0, w.foot, nf, target, 4.0f);
            return commitShot(p, 16);
        }
        if (p.startShotFromTouch(w) != 0)
            return 1;
        // A ball rolling within about 28 degrees of straight away gets no ground shot once the
        // driven one has failed.
        if (d8(ball->dir, p.st.ballAngle) <= 20)
            return 0;
        return w.T > 0x1000 ? wideGroundShot(p, w) : groundShot(p, w);
    }
    return w.T > 0x1000 ? wideGroundShot(p, w) : groundShot(p, w);
}

}  // namespace

// Sorts the turn into five rows, with limits near 157, 132, 96 and 67 degrees. Row 4 is the nearly
// straight shot and row 0 the turn about; 0x5000 falls in row 2.
std::int32_t plShotTurnRow(std::int32_t T)
{
    return T >= 0x7000 ? 0 : T >= 0x5E00 ? 1 : T >= 0x4400 ? 2 : T >= 0x3000 ? 3 : 4;
}

// Rolls how far from the goal's middle to aim, as a size without a side; callers add the sign.
// With a scaled ability of 95 and the goal 40/256 turn off the facing, the result is 688 give or
// take up to 99 and up to 19, so 570 to 806.
std::uint16_t Player::rollAimOffset()
{
    std::int32_t v = 688;
    const std::int32_t a = gameRandomBelow(195 - datmanScaleAbove(ability(18), 30));
    v += (sysRandomNext() % 100u) < 50u ? a : -a;
    const std::int32_t half = d8(st.goalAngle, st.facing) / 2;
    const std::int32_t b = gameRandomBelow(half);
    v += (sysRandomNext() % 100u) < 50u ? b : -b;
    return static_cast<std::uint16_t>(v);
}

std::int32_t Player::aimOffsetByStick()
{
    // Bit 0x10 aims at negative z and wins if both bits are set. With neither, the aim stays near
    // the middle, within about a third of a rolled offset.
    if ((st.stickInput & 0x10u) != 0)
        return -static_cast<std::int32_t>(rollAimOffset());
    if ((st.stickInput & 0x40u) != 0)
        return rollAimOffset();
    return gameRandomSigned(rollAimOffset() / 3);
}

// Returns the direction of the shot and leaves the matching z in aimOffset for tryCurlFinish. In
// action 251 it returns the ball's direction and doesn't touch the offset.
std::uint16_t Player::computeShotAim()
{
    const Ball* ball = plMatchBall();
    if (st.action == 251 && ball != nullptr) {
        const plBallPathPoint q = plBallPathAt(0);
        return plAngleBetween(st.pos[0], st.pos[2], q.x, q.z);
    }
    const plBallPathPoint b0 = plBallPathAt(0);
    const float dir = static_cast<float>(st.attackDir);
    float gx = dir * 13433.0f;
    // A ball between the posts and already past 13433 gets a target 288 units deeper, so the aim
    // still points into the goal.
    if (std::fabs(b0.z) < 939.0f && b0.x * dir > 13433.0f)
        gx = dir * 13721.0f;
    const bool computer = st.controlKind != 0;
    const std::uint16_t goalFromBall = plAngleBetween(b0.x, b0.z, dir * 13465.0f, 0.0f);
    bool chosen = false;
    // One time in four the computer compares the two mirrored offsets and keeps the one nearer its
    // facing. This is provisional: the draws further down may replace it.
    if (computer && gameRandomBelow(4) == 0 && d8(goalFromBall, st.facing) >= 16 && d8(st.baseFacing, st.facing) <= 16) {
        const std::int32_t r = rollAimOffset();
        const std::uint16_t a1 = plAngleBetween(st.pos[0], st.pos[2], gx, static_cast<float>(r));
        const std::uint16_t a2 = plAngleBetween(st.pos[0], st.pos[2], gx, static_cast<float>(-r));
        aimOffset(*this) = d8(a1, st.facing) <= d8(a2, st.facing) ? r : -r;
        chosen = true;
    }
    if (d8(st.baseFacing, st.facing) <= 80) {
        std::uint16_t direct = 0;
        if (keeperSideAim(*this, direct)) {
            // The keeper's position gives the direction outright, so no offset applies. Mark 2
            // makes the technique choice treat this as a placed shot, without changing the kind.
            aimOffset(*this) = 0;
            if (st.action != 251)
                shotMarks(*this) |= 2;
            return direct;
        }
    }
    if (computer) {
        // The shooter's own level: the match's setting moved by his ability.
        const std::int32_t level = gameAiComLevel(this);
        // The range grows with the level, so the four special values 0, 2, 4 and 7 come up less
        // often for a better shooter: 4 of 9 at level 0, 4 of 16 at level 7.
        const std::int32_t c = gameRandomBelow(level + 9);
        const Player* k = opposingKeeper(*this);
        const bool isShot = st.action == 4;
        if (c == 0 || c == 2) {
            if (gameRandomBelow(2) == 0 && st.goalDistSq < 0x900000) {
                aimOffset(*this) = rollAimOffset();
                chosen = true;
            }
        } else if (c == 4 || c == 7) {
            // A missing keeper counts as very far away, so the distance test below passes.
            const std::int32_t kd = k != nullptr ? gameSquaredDistanceInt(st.pos[0], st.pos[2], k->st.pos[0], k->st.pos[2]) : 0x7FFFFFFF;
            if (gameRandomBelow(4) != 0 && d8(goalFromBall, st.facing) <= 40 && kd > 0x40000) {
                std::int32_t side = st.pos[2] >= 0.0f ? -1 : 1;  // the far post
                if (level >= 4 && k != nullptr)
                    side = k->st.pos[2] >= 0.0f ? -1 : 1;  // away from the keeper
                aimOffset(*this) = side * rollAimOffset();
                chosen = true;
            }
        } else {
            // The usual case aims at the post on the shooter's own side of the middle.
            aimOffset(*this) = (st.pos[2] >= 0.0f ? 1 : -1) * rollAimOffset();
            chosen = true;
        }
        // Two times in three the way to the goal's centre is checked. If the count in the cone up
        // to 16 m is 0, a small offset round the middle replaces whatever was chosen above.
        if (gameRandomBelow(3) != 0) {
            const std::uint16_t toCentre = plAngleBetween(st.pos[0], st.pos[2], dir * 13465.0f, 0.0f);
            if (plAiCountInCone(this, toCentre, 0x800, 4096.0f, 1) == 0) {
                aimOffset(*this) = gameRandomSigned(isShot ? rollAimOffset() / 6 : 896);
                chosen = true;
            }
        }
        if (kickKind(*this) == 1 && gameRandomBelow(3) != 0)
            aimOffset(*this) = 0;
    } else {
        aimOffset(*this) = aimOffsetByStick();
        chosen = true;
    }
    (void)chosen;
    // The direction is taken from where the player will be in 8 frames, so that his run doesn't
    // carry him off the line.
    const float look = static_cast<float>(frames(8));
    return plAngleBetween(st.pos[0] + st.vel[0] * look, st.pos[2] + st.vel[2] * look, gx,
                          static_cast<float>(aimOffset(*this)));
}

// Runs while the player aims and returns 0 when no kick can start yet. It first settles a feint
// request, then fills the working values in order (distance, aim, body direction, turn, side)
// because each later one needs the earlier, and finally picks the technique by the size of the
// turn.
std::int32_t Player::startShot()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return 0;
    // 1.1 a network player driven by another machine
    if (!isSyncOwner())
        return 0;
    // 1.2 the feint
    if ((st.stickInput & 0x100u) == 0 && kickKind(*this) == 3 && st.ballDist < 512 && plBallPathAt(0).y > -160.0f &&
        std::fabs(ball->vspeed) < 3760.0f) {
        if (isInMotionGroupC())
            return 0;
        feintMark(*this) = 1;
        kickTurnNext(*this) = 0;
        const std::int32_t m = motionId(*this);
        const std::uint16_t in = plInputDirection(this);
        std::int32_t foot = 0;
        // Motions 46 and 90 feint with the foot opposite to the one playing. Otherwise a stick
        // within 20 degrees of the facing takes the strong foot, and a wider one takes the side it
        // points to.
        if (m == 46 || m == 90)
            foot = mirror(*this) != 0 ? 0 : 1;
        else if (d8(in, st.facing) < 14)
            foot = plcStrongFoot(*this);
        else
            foot = sideOf(in, st.facing);
        // This byte holds the foot for the feint but an angle for a shot, so it must be read
        // according to the action.
        kickTurn(*this) = static_cast<std::uint8_t>(foot);
        feintKind(*this) = 1;
        feintStep(*this) = 0;
        st.savedAction = 255;
        setActionDirect(*this, 64, 0);
        postSyncEvent(3);
        return 1;
    }
    plShotWork w;
    // 1.3 the effective distance
    w.D2 = shotDistSq(*this);
    if (st.controlKind == 0 && (kickKind(*this) == 1 || kickKind(*this) == 2)) {
        // A user's placed or chipped shot is measured by power in steps of 8: power 47 gives 5 x
        // 816 = 4080, almost 16 m.
        const std::int32_t v = (st.kickPower >> 3) * 816;
        w.D2 = v * v;
    }
    if (st.action == 251)
        w.D2 = 0x6400000;
    // 1.4 aim and body direction
    w.A = computeShotAim();
    const std::uint16_t b = trajectoryFrameSearch(w.A, 10);
    // The body may turn at most 0x1800 from the facing. With facing 0x1000 and a wanted 0x4000, B
    // becomes 0x2800 and the rest of the turn is left to the kick.
    if (plAngleDiff(b, st.facing) > 0x1800)
        w.B = atOrLeftOf(b, st.facing) ? static_cast<std::uint16_t>(st.facing + 0x1800)
                                       : static_cast<std::uint16_t>(st.facing - 0x1800);
    else
        w.B = b;
    // 1.5 the working values
    kickTurn(*this) = static_cast<std::uint8_t>(d8(st.ballAngle, w.B));
    w.T = plAngleDiff(w.B, w.A);
    shotTurn(*this) = w.T;
    w.S = sideOf(w.B, w.A);
    w.R = speedByBallState();
    shotRefDir(*this) = st.ballAngle;
    if (kickKind(*this) == 1 || kickKind(*this) == 2)
        shotMarks(*this) |= 2;
    w.M = motionSpeedFactor();
    // 2 the technique by the turn
    const std::int32_t row = plShotTurnRow(w.T);
    if (row == 0) {
        // Within about 11 degrees of straight behind, the side of the aim says little, so the
        // strong foot decides.
        const std::int32_t foot = w.T >= 0x7800 ? plcStrongFoot(*this) : w.S;
        if ((shotMarks(*this) & 6) != 0)
            return startLargeTurnKick(w.A, w.B, foot, w.R) != 0 ? commitShot(*this, 24) : 0;
        // The back turn of the run: it turns the player about on the body
        // direction, taking the run speed from the player himself.
        return plrun::startBackTurn(*this, w.B, w.A) != 0 ? commitShot(*this, 27) : 0;
    }
    const std::int32_t mode = w.D2 < k6m ? 1 : (shotMarks(*this) & 6);
    if (row == 1)
        return startTurnSideKick(w.A, w.B, w.S, w.R, w.D2, mode) != 0 ? commitShot(*this, 24) : 0;
    if (row == 2) {
        // A ball heading back toward the player is kicked on the side of its bearing instead of
        // the aim's side.
        const std::int32_t foot = d8(ball->dir, st.ballAngle) >= 96 ? sideOf(st.ballAngle, w.A) : w.S;
        if (startTurnSideKick(w.A, w.B, foot, w.R, w.D2, mode) != 0)
            return commitShot(*this, 24);
        if (w.T >= 0x5000)
            return 0;
        const std::int32_t r = sc(*this, 18, 30);
        // Both draws must succeed to hold the shot back: a scaled ability of 90 gives 70% of 50%,
        // so 35%.
        if (pct(r - 20) && pct(r - 40))
            return 0;
        const float h = plBallPathAt(plMotionSteps(236, w.M)).y;
        // A holder with a low ball and the opponents' lead still beyond 0x40000 doesn't force the
        // kick. Other shots of this row go on to bigTurn.
        if (h >= static_cast<float>(plcReach(*this, 64)) && distToOpponentLead() > 0x40000 && plcIsHolder(*this))
            return 0;
    }
    if (row <= 3)
        return bigTurn(*this, w);
    return smallTurn(*this, w);
}

}  // namespace game
