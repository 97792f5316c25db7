// The aerial shot at goal: the chooser that tries the volley (action 34)
// and then the header at goal, the volley's start test over candidate
// frames of the ball's path, its motion choice and refinement, the stance
// test, and the small turn and jump clamps the aerial starters share.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/player/shot/gamePlayerAerialCommon.h"
#include "zq/zqUnbuilt.h"

// Tries to start a shot from the air by walking candidate frames of the ball's path until one
// passes. For a candidate, a first motion is picked from the angles, its contact point is probed,
// the run and take-off speeds are limited, and the motion is refined; height, jump and reach tests
// then accept or drop it. The steps pass results through the shared choice record (direction,
// mirror, run direction, speeds) and the shared contact point, which later calls overwrite, so
// values must be read out in the order shown. Only an accepted candidate sets up action 34; if
// none is, the chooser may turn to the header.
std::int32_t plReachVSpeedOut = 0;

namespace game {

using namespace plair;

namespace {

// The opposing side's second ball player is within 1.25 m of the player.
bool secondLeadNear(const Player& p)
{
    // Squared distances use 256 units to the metre: 0x19000 is 320 squared. The same scale makes
    // 0x10000 one metre and 0x640000 ten.
    const Player* o = plcPlayerAt(gameSideBallPlayer(sideOf(p) ^ 1, 1));
    return o != nullptr && plcTrunc(p.st.distSqTo[o->st.slot]) < 0x19000;
}

// The probe of motion m at frame n for a direction and mirror, and the
// need and run direction from its contact point to the ball point.
struct Probe {
    std::int32_t need = 0;
    std::uint16_t R = 0;
};
Probe probe(Player& p, std::int32_t m, std::int32_t n, std::uint16_t dir, std::int32_t mirror, const plBallPathPoint& P,
            std::int32_t i)
{
    // Has to come first, as the need and the angle are measured from the point it leaves. That
    // point stays set after the return, and the height tests in refineVolleyMotion rely on it.
    p.motionContactPoint(m, n, dir, mirror);
    return {contactNeedTo(P.x, P.z, i), contactAngleTo(P.x, P.z)};
}

}  // namespace

// True leaves the choice record alone; false stores the limited direction there, so callers read
// choiceRunDir only after false. The allowed turn shrinks with speed: 48 at a standstill, 40 at
// 3200, 32 from 6400 on.
bool Player::clampRunTurn(std::uint16_t a)
{
    std::int32_t c = st.speed >= 6400 ? 32 : 32 + (6400 - st.speed) * 16 / 6400;
    // A slow player already running off his facing may turn much more: at 3200 the limit goes from
    // 40 to 96.
    if (st.speed < 5376 && d8(st.moveDir, st.facing) >= 32)
        c = 2 * c + 16;
    if (d8(a, st.moveDir) <= c)
        return true;
    // Times 256 turns the 256-step angle into the 16-bit one. c is 112 at most, which gives
    // 0x7000, still under a half turn.
    const std::uint16_t limited = plTurnToward(a, st.moveDir, u16(c * 256));
    choiceRunDir() = limited;
    gameKickMotionOut().facing = limited;
    return false;
}

void Player::clampJumpVelocity()
{
    const float f = gameFrameFactor();
    st.vel[1] = std::clamp(st.vel[1], -f, f);
}

std::int32_t Player::airStub() { return 0; }

// Returns the number of the started action, or 255 for none. The volley is tried before the
// distance tests, so these hold back only the header.
std::int32_t Player::chooseAirShot()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 255;
    // 1.
    if (tryStartVolleyShot()) {
        postSyncEvent(2);
        return 34;
    }
    // 2. Far out, with the ball already running at goal and the player
    // moving with it: no header.
    if (st.goalDistSq > 0x900000 && d8(st.baseFacing, ball->dir) <= 32 && d8(st.moveDir, st.facing) <= 48 &&
        d8(ball->dir, st.facing) <= 48)
        return 255;
    // 3.
    if (goalOrKeeperDistSq() > 0x900000 && ball->speed < 6400 - 12 * st.speedPenalty)
        return 255;
    // 4. The header at goal.
    const std::uint16_t aim = aimAtGoal(10, 0);
    // The aim is stored only after a start; a failed header leaves the player's aim as it was.
    if (startAerialOneTouch(aim, 1) != 0) {
        setAimDir(*this, aim);
        postSyncEvent(2);
        return st.action;
    }
    return 255;
}

// The order of the tests matters, as later lines build on what earlier ones let through. An aim 40
// or more (56 degrees) off the facing is refused outright, then the clear cases are accepted, and
// the rest is narrowed down.
bool Player::canVolleyFacing(std::int32_t aim, Player* p, std::int32_t B, std::int32_t runTurn, std::int32_t approach)
{
    const Ball* ball = plMatchBall();
    if (p == nullptr || ball == nullptr)
        return false;
    const std::uint16_t F = p->st.facing, E = p->st.ballAngle;
    if (d8(aim, F) >= 40)
        return false;
    if ((d8(aim, B) <= 32 && d8(aim, F) <= 32) || d8(aim, E) <= 40)
        return true;
    if (d8(B, E) >= 80)
        return false;
    if (p->st.speed >= 6400 - 12 * p->st.speedPenalty && d8(E, aim) <= 48 && d8(p->st.moveDir, aim) <= 64 &&
        d8(B, E) < 96)
        return true;
    // A ball running roughly the same way as the aim is refused here, unless one of the tests
    // above has already accepted it.
    if (d8(ball->dir, aim) < 48 || runTurn > 48)
        return false;
    if (d8(F, aim) <= 32 && approach <= 40)
        return true;
    if (d8(B, aim) > 16)
        return false;
    if (approach < 40)
        return true;
    if (approach >= 48)
        return false;
    // Only an approach of 40 to 47 is left at this point; it passes if the ball point lies within
    // 32 of the facing.
    return d8(B, F) <= 32;
}

std::int32_t Player::pickVolleyMotion(std::int32_t aim, std::int32_t B, std::int32_t approach, std::int32_t frame)
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr)
        return 0;
    const std::uint16_t bdir = ball->dir;
    const std::int32_t side = atOrLeftOf(st.ballAngle, aim) ? 1 : 0;
    std::int32_t motion = 0;
    std::uint16_t dir = 0;
    std::int32_t mirror = 0;
    // 1. Overhead kicks, for a ball that travels on toward the aim.
    if (approach >= 116 && r100() >= plain(*this, 21) && d8(aim, bdir) <= 20 && d8(bdir + 0x8000, st.facing) <= 48) {
        // The approach is at least 116 here, so the ball runs almost along the aim. A better plain
        // rating makes this branch less likely.
        const std::int32_t s = side == 0 ? 1 : -1;
        // Motion 131 needs a goal nearer than 20 m and a ball dropping faster than 4512 at the
        // candidate frame. It faces back along the ball's path, as 119 does.
        if (st.goalDistSq < 0x1900000 && plBallPathAt(frame).vspeed > 4512 && pct(rating(*this, 21, 50) + 20)) {
            motion = 131;
            dir = u16(bdir + 0x8000);
        } else if (ball->speed < 0x3000 && pct(rating(*this, 2, 20))) {
            motion = 120;
            dir = u16(st.facing - s * plMotionTurnAngle(120, 135));
        } else {
            motion = 119;
            dir = u16(bdir + 0x8000);
        }
        choiceDir() = dir;
        choiceMirror() = static_cast<std::uint8_t>(side);
        return motion;
    }
    // 2. A front volley when the stance allows it.
    const std::int32_t runTurn = st.speed >= 5376 ? d8(st.moveDir, st.baseFacing) : 0;
    if (canVolleyFacing(aim, this, B, runTurn, approach)) {
        // The choice record is input as well as output: the direction it last held is read before
        // this branch replaces it, and a fast runner turns from it toward the ball point by at
        // most 0x3000.
        const std::uint16_t held = choiceDir();
        if (st.speed > 5888 - 12 * st.speedPenalty && d8(B, held) <= 56)
            dir = plTurnToward(u16(B), held, 0x3000);
        else if (d8(st.facing, st.ballAngle) <= 32)
            dir = st.ballAngle;
        else
            dir = plTurnToward(u16(aim), st.ballAngle, 0x1800);
        mirror = atOrLeftOf(dir, aim) ? 1 : 0;
        // Motion 118 needs direction, aim and facing nearly in one line. Otherwise 121 is taken,
        // with its mirror worked out anew from the aim and the ball angle.
        if (d8(dir, st.facing) < 16 && d8(aim, st.facing) < 18 && d8(dir, aim) < 20) {
            motion = 118;
        } else {
            motion = 121;
            mirror = atOrLeftOf(aim, st.ballAngle) ? 1 : 0;
        }
        choiceDir() = dir;
        choiceMirror() = static_cast<std::uint8_t>(mirror);
        return motion;
    }
    // 3. A side volley.
    const std::int32_t side2 = 1 - side;
    const std::int32_t s2 = side2 == 1 ? -1 : 1;
    // The side volley stands almost a quarter turn off the aim, on the side set by s2.
    dir = u16(aim + s2 * 0x3FFC);
    mirror = side2;
    if (ball->speed < 0x3000 && d8(aim, bdir) <= 36 && d8(aim, st.facing) <= 36 && d8(bdir, st.facing) >= 96) {
        motion = 120;
        dir = u16(st.facing - s2 * plMotionTurnAngle(120, 135));
    } else {
        if (d8(st.facing, dir) >= 80)
            dir = plTurnToward(dir, u16(st.facing + s2 * 0x3800), 0x6000);
        // Within 10 m of goal a plain rating of 90 gives motion 123 in about half the cases, and
        // one of 40 or less never does.
        motion = st.goalDistSq < 0x640000 && r100() < plain(*this, 21) - 40 ? 123 : 122;
    }
    choiceDir() = dir;
    choiceMirror() = static_cast<std::uint8_t>(mirror);
    return motion;
}

// Replaces the first motion where run, aim and distance suit another better. 0 drops the
// candidate; otherwise the motion is returned, and the run direction, mirror, facing and need go
// into the choice record.
std::int32_t Player::refineVolleyMotion(std::int32_t runDir, Player* pp, std::int32_t m0, std::int32_t need,
                                        std::int32_t need0, std::int32_t reach, std::int32_t motionDir, std::int32_t B,
                                        std::int32_t A, std::int32_t w, std::int32_t n, std::int32_t i)
{
    const Ball* ball = plMatchBall();
    if (pp == nullptr || ball == nullptr)
        return 0;
    Player& p = *pp;
    const plBallPathPoint P = plBallPathAt(i);
    std::uint16_t R = u16(runDir), D = u16(motionDir);
    std::int32_t mirror = w, m = m0;
    // These read R and D by reference, so after take has changed R they answer for the new motion.
    auto dRD = [&] { return d8(R, D); };
    auto dRF = [&] { return d8(R, p.st.facing); };
    auto dAD = [&] { return d8(A, D); };
    auto dRM = [&] { return p.st.speed >= 2048 ? d8(R, p.st.moveDir) : 0; };
    // A new motion: its contact point, need and run direction.
    auto take = [&](std::int32_t motion) {
        // Set D and mirror before calling take, because it probes with them. It replaces need and
        // R and moves the contact point, so a later ballBelow measures against the new motion.
        m = motion;
        const Probe q = probe(p, m, n, D, mirror, P, i);
        need = q.need;
        R = q.R;
    };
    // The ball point lies more than k below the contact point.
    auto ballBelow = [&](float k) { return P.y > contact()[1] + k; };
    auto abilityTest = [&] { return abilityB(p, 21) >= 60 || pct(plain(p, 21)); };

    if (m0 == 118 || m0 == 121) {
        bool done = false;
        // 1. A low ball: the low volley, then the run-through test.
        if (ballBelow(32.0f) && abilityTest()) {
            // A ball that is low, slow and already rising is given up.
            if (ball->vspeed < -1504.0f && ball->speed < 4096)
                return 0;
            mirror = atOrLeftOf(D, A) ? 1 : 0;
            take(362);
        }
        // 2.
        if (dRF() < 33 && dRM() < 33 && need > 4096 && p.st.speed > 4352) {
            // The run-through: a fast player already heading for the ball keeps his line. An angle
            // of 23 to 48 between aim and run gives 141, a wider one 142.
            const std::int32_t a = d8(A, R);
            if (a >= 23) {
                D = R;
                mirror = atOrLeftOf(A, D) ? 1 : 0;
                take(a < 49 ? 141 : 142);
            } else if (d8(R, D) >= 23) {
                mirror = atOrLeftOf(R, D) ? 1 : 0;
                take(470);
            } else {
                take(need < need0 ? 144 : 140);
            }
            done = true;
        }
        // 3.
        if (!done && (dRD() >= 88 || dRF() >= 88) && dAD() < 25 && need > 2048) {
            D = plTurnToward(u16(A), D, 4096);
            mirror = atOrLeftOf(p.st.ballAngle, D) ? 1 : 0;
            take(124);
            done = true;
        }
        // 4.
        if (!done && (d8(p.st.moveDir, R) < 33 || p.st.speed < 1024) && d8(A, D) < 17 && dRD() >= 33 && need > 2560 &&
            need > 3776 - 30 * dRD()) {
            // The further the run is off the motion direction, the shorter the need may be: at 33
            // it must exceed 2786, while from 41 on the fixed 2560 decides.
            D = u16(A);
            mirror = atOrLeftOf(R, A) ? 1 : 0;
            take(149);
            done = true;
        }
        // 5.
        if (!done && dAD() < 33 && m0 == 118 && need < need0)
            take(152);
    } else if (m0 == 122 || m0 == 123) {
        const std::int32_t a = d8(A, B);
        bool done = false;
        // 1. A low ball: the low side volley, when it still reaches.
        if (ballBelow(16.0f) && abilityTest()) {
            take(450);
            // Measured again after take, so this is the low volley's own contact point. A ball
            // still more than 40 below it cannot be met, and the candidate is dropped.
            if (ballBelow(40.0f))
                return 0;
            done = true;
        }
        // 2.
        if (!done && dRF() < 33 && dRM() < 33 && need > 4096 && p.st.speed > 4096 && a < 97) {
            if (a >= 23) {
                D = u16(B);
                mirror = atOrLeftOf(A, B) ? 1 : 0;
                take(a < 49 ? 141 : 142);
            } else {
                D = u16(A);
                mirror = atOrLeftOf(R, B) ? 1 : 0;
                take(470);
            }
            done = true;
        }
        // 3.
        if (!done && a < 33 && d8(B, p.st.facing) < 65 && (need > 3072 || need < need0)) {
            D = u16(B);
            mirror = atOrLeftOf(p.st.ballAngle, A) ? 1 : 0;
            const bool fast = dRF() < 33 && dRM() < 33 && abilityB(p, 21) >= 70 && need > 3584 && p.st.speed >= 4353;
            take(fast ? 144 : 152);
            done = true;
        }
        // 4.
        if (!done && d8(R, A) < 33 && need > 4352 && (need < need0 || need > 5120)) {
            if (p.st.speed >= 4352) {
                if (dRM() < 33 && dRD() < 33 && need > 4096 && dRF() < 33) {
                    take(142);
                    done = true;
                }
            } else {
                // A quarter turn off the aim on the side given by the incoming mirror: A - 0x4000
                // for w = 1, A + 0x4000 for w = 0.
                const std::uint16_t cand = u16(A + 0x8000 * (1 - w) - 0x4000);
                if (d8(cand, p.st.facing) < 41 && d8(A, R) < 49) {
                    D = cand;
                    take(151);
                    done = true;
                }
            }
        }
        // 5.
        if (!done && (dRM() < 40 || d8(B, R) < 32)) {
            // Here the run lies almost opposite to the motion direction, the facing or the ball,
            // by 104 or more (146 degrees), so a turning motion is needed: 720 if aim and ball
            // point are also 97 or more apart, else 125.
            if ((dRD() >= 104 || dRF() >= 104 || d8(R, p.st.ballAngle) >= 104) &&
                (reach < need || need < need0 || need > 2560)) {
                if (a >= 97) {
                    D = u16(D - (w != 0 ? -1 : 1) * plMotionTurnAngle(720, 180));
                    take(720);
                } else {
                    mirror = atOrLeftOf(A, D) ? 1 : 0;
                    take(125);
                }
            } else if (dRM() < 40) {
                if ((d8(p.st.moveDir, R) < 49 || p.st.speed < 2048) && d8(R, A) >= 64 && need > 1536 &&
                    need > 3776 - 30 * dRD()) {
                    mirror = atOrLeftOf(A, D) ? 1 : 0;
                    // A + 0x4000 without mirror and A - 0x4000 with it, as the sum wraps at 16
                    // bits. It replaces D only when it lies closer to the aim.
                    const std::uint16_t cand = u16(A + 0x8000 * mirror + 0x4000);
                    if (d8(cand, A) < d8(D, A))
                        D = cand;
                    take(150);
                } else if ((d8(p.st.moveDir, R) < 33 || p.st.speed < 1024) && d8(R, A) < 41 && need < 3072 &&
                           dRD() >= 33 && need > 1280 && need > 3008 - 30 * dRD()) {
                    mirror = atOrLeftOf(A, D) ? 1 : 0;
                    take(151);
                }
            }
        }
    }
    // Finish: a strike that would turn too far from the ball becomes the
    // turning stab.
    const std::int32_t dBD = d8(p.st.ballAngle, D);
    const bool wide = ((m == 141 || m == 142 || m == 721) && dBD >= 100) ||
                      ((m == 140 || m == 144 || m == 152 || m == 470) && dBD >= 80);
    if (wide) {
        // take sets R afresh, so the limit of 3584 (about 20 degrees) around the current run must
        // follow it.
        mirror = atOrLeftOf(D, p.st.facing) ? 1 : 0;
        take(1160);
        R = plTurnToward(R, p.st.moveDir, 3584);
    }
    choiceRunDir() = R;
    choiceMirror() = static_cast<std::uint8_t>(mirror);
    choiceDir() = D;
    choiceSpeed() = need;
    return m;
}

// True means action 34 has started. Until a candidate passes its last test, the loop works in the
// choice record and the contact point, and a failed test moves on to the next candidate.
bool Player::tryStartVolleyShot()
{
    Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr)
        return false;
    // 1. A ball below 1 m, or rising fast, is not volleyed.
    if (ball->vspeed < -3008.0f || plBallPathAt(0).y > -256.0f)
        return false;
    // 2.
    const std::uint16_t aim = aimAtGoal(16, 0);
    // 0 means the ball comes straight against the aim, 128 that it runs on along it.
    const std::int32_t approach = d8(ball->dir + 0x8000, aim);
    const std::int32_t opp = distToOpponentLead();
    const std::int32_t dGoal = goalOrKeeperDistSq();
    // 3. Candidates: nearer the ball later, the later frames first. The
    // 13-step candidate (o = 3) is never tried.
    const plBallPathPoint b12 = plBallPathAt(frames(12)), b16 = plBallPathAt(frames(16));
    // True when the ball is at least as near after 16 steps as after 12, so waiting costs no
    // distance.
    const bool later = distSqToPoint(b12.x, b12.z) >= distSqToPoint(b16.x, b16.z);
    static constexpr std::array<std::int32_t, 3> kLater = {0, 1, 2};
    static constexpr std::array<std::int32_t, 4> kSooner = {4, 2, 1, 0};
    const std::int32_t* order = later ? kLater.data() : kSooner.data();
    const std::size_t count = later ? kLater.size() : kSooner.size();

    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t o = order[k];
        // Candidate 4 meets the ball after 12 steps but uses motion frame 14. The start below
        // makes up the two by entering the motion at frame 2; for the others, motion frame and
        // step count agree.
        const std::int32_t n = o == 4 ? 14 : 16 - o;
        const std::int32_t i = frames(16 - o);
        // 4.1 Beyond the goal line (the unscaled step).
        if (std::fabs(plBallPathAt(16 - o).x) > 13465.0f)
            continue;
        // 4.2
        const plBallPathPoint P = plBallPathAt(i);
        const std::uint16_t B = angleToPoint(P.x, P.z);
        // 4.3
        std::int32_t motion = pickVolleyMotion(aim, B, approach, i);
        Probe q = probe(*this, motion, n, choiceDir(), choiceMirror(), P, i);
        // 4.4
        const std::int32_t need0 = q.need;
        std::uint16_t R = q.R;
        if (st.speed >= 2048 && !clampRunTurn(R))
            R = choiceRunDir();
        // 4.5 The approach speed.
        const std::int32_t dRM = d8(R, st.moveDir);
        std::int32_t H = 0;
        // From a slow run the speed may build up, less so when turning. At 2048 a straight run
        // gets max(3072, 3840) = 3840, and a full half turn max(3072, 2816) = 3072.
        if (st.speed < 4352)
            H = std::max(std::min(st.speed + 1024, 6912), 8 * (480 - dRM));
        else
            H = std::clamp(st.speed * 9 / 10, 5376, 7424);
        // Running and facing straight at the point adds a quarter of the speed: 7000 gives 6300 +
        // 1750 = 8050, which the cap below brings to 7680.
        if (dRM <= 16 && d8(R, st.facing) <= 16)
            H += st.speed / 4;
        H = std::min(H, 7680);
        std::int32_t reach = capApproachSpeed(H, motion, 0, 0);
        // 4.6
        bool planned = false;
        // With no opponent within 1.125 m and some way to go, the take-off is planned now. The
        // planned flag then allows the jump to be reshaped in step 4.9 and prevents a second plan
        // at the start.
        if (opp > 0x14400 && need0 > 1024) {
            choiceSpeed() = reach;
            planTakeoff(R, need0, 0, 1);
            reach = std::min(reach, choiceSpeed());
            planned = true;
        } else {
            reach = limitSpeedByTurn(reach, st.moveDir, R, 64, 0);
        }
        // 4.7
        const std::int32_t need = std::min(need0, reach);
        motion = refineVolleyMotion(R, this, motion, need, need0, reach, choiceDir(), B, aim, choiceMirror(), n, i);
        if (motion == 0)
            continue;
        R = choiceRunDir();
        const std::int32_t mirror = choiceMirror();
        const std::uint16_t motionDir = choiceDir();
        std::int32_t speed = choiceSpeed();
        // Repeated because the refinement may have brought a new run direction.
        if (st.speed >= 2048 && !clampRunTurn(R))
            R = choiceRunDir();
        // 4.8 Heights against the refined motion's contact point.
        motionContactPoint(motion, n, motionDir, mirror);
        const float cy = contact()[1];
        // Heights are negative upward, so these tests reject a ball too far below the contact
        // point: 32 for motion 131 and 112 for the rest. Between 88 and 112 it also takes a fast
        // run and a ball moving along with it.
        if (motion == 131 && P.y > cy + 32.0f)
            continue;
        if (P.y > cy + 112.0f)
            continue;
        if (P.y > cy + 88.0f && (st.speed < 5376 - 12 * st.speedPenalty || d8(R, ball->dir) >= 64))
            continue;
        // 4.9 The jump speed.
        float vz = (P.y - cy) * speedScale() / static_cast<float>(i + 1);
        // vz closes the height gap in i + 1 steps, and a negative value is a jump. A planned one
        // takes the stronger of that and a jump based on rating and run speed, then loses strength
        // with the turn: 8192 (45 degrees) leaves three quarters.
        if (planned && vz < 0.0f) {
            std::int32_t k = -5 * plain(*this, 22);
            if (opp < 0xC400 && r100() >= (plain(*this, 4) + st.skillA) / 2 - 60)
                k = -3 * plain(*this, 22);
            const std::int32_t div = st.topSpeed - 512;
            const float qv = div != 0 ? static_cast<float>(k * st.speed / div) : vz;
            const std::int32_t t = std::max<std::int32_t>(plAngleDiff(R, st.facing), plAngleDiff(R, st.moveDir));
            vz = std::min(vz, qv) * static_cast<float>(32768 - t) / 32768.0f;
        }
        // Holds the speed before reach caps it below, so the comparisons of step 4.14 can tell
        // that the cap took something off.
        choiceSpeed() = speed;
        choiceVSpeed() = plcTrunc(vz);
        // 4.10 Extra lift for a strong jumper near goal.
        const std::int32_t r21 = rating(*this, 21, 50), r22 = rating(*this, 22, 50);
        // Taking from vz means jumping higher. A rating of 60 passes both draws in about 24 cases
        // of 100, and only within 16 m of goal.
        if (motion != 123 && r21 >= 40 && pct(r21 - 20) && pct(60) && st.goalDistSq <= 0x1000000) {
            if (opp < 0x19000)
                vz -= static_cast<float>(below(3 * r22) + 256);
            else if (ball->speed > 0x3000)
                vz -= static_cast<float>(below((secondLeadNear(*this) ? 5 : 3) * r22) + 256);
        }
        // 4.11
        vz = clampJumpSpeed(static_cast<float>(R), static_cast<float>(motion), vz);
        speed = std::min(speed, reach);
        // Drops a candidate that would need him to lose more than 3584 of his present speed at
        // once.
        if (st.speed > speed + 3584)
            continue;
        // 4.12 The contact point carried by the run and the jump.
        const float steps = static_cast<float>(i + 1);
        float* C = gameMatch() != nullptr ? gameMatch()->gameMotionContactPoint : nullptr;
        if (C == nullptr)
            return false;
        // Moves the shared contact point itself to where run and jump would carry it, so from here
        // on it is no longer the motion's resting point. The next candidate's probe sets it again.
        C[0] += gameAngleXf(R, static_cast<float>(speed)) / speedScale() * steps;
        C[2] += gameAngleZf(R, static_cast<float>(speed)) / speedScale() * steps;
        C[1] += vz / speedScale() * steps;
        const float above = C[1] - P.y;  // > 0: the ball above the projected contact
        if (motion == 119 && std::fabs(above) >= 48.0f)
            continue;
        // 4.13
        if (above > 0.0f && abilityB(*this, 21) >= 60 && d8(ball->dir, R) >= 64 && d8(ball->dir, st.moveDir) <= 64)
            continue;
        // 4.14
        const bool check = (opp > 0x19000 && above > 24.0f) || above > 8.0f || choiceSpeed() > speed ||
                           (above >= 0.0f && above <= 8.0f && pct(r21));
        if (check) {
            if (d8(B, ball->dir) >= 64)
                continue;
            if (pct(st.skillA) && speed < 3584 && choiceSpeed() < reach)
                continue;
        }
        // 4.15 The reach flag.
        std::int32_t f = 0;
        // The flag is passed on as a signed byte, so 128 arrives as -128 and 254 as -2. The two
        // tests below may still replace it, and for a goal beyond 10 m the last one wins.
        if (d8(ball->dir, B) >= 64 && (P.y > static_cast<float>(scaleByStature(-419) - 64) || plcTrunc(vz) == 512))
            f = 128;
        else if (situationEvalI(2, i) != 0)
            f = 1;
        else
            f = opp >= 0x10000 ? 1 : 254;
        if (ball->speed < 0x2900) {
            if (above >= 8.0f)
                continue;
            f = 0;
        }
        if (dGoal > 0x640000 && d8(ball->dir, st.moveDir) <= 48) {
            if (!(vz > -512.0f && vz < 512.0f))
                continue;
            f = 128;
        }
        // 4.16
        if (ballReachableAtFrame(i, 1, static_cast<std::int8_t>(f), 0x40000) == 0)
            continue;

        // 5. Start.
        turnBySteps(motionDir);
        if (o == 4) {
            anime->startMotionAt(motion, 2.0f, mirror != 0, 6.0f, 2);
            st.contactFrame = 14;
        } else {
            anime->startMotionAt(motion, 0.0f, mirror != 0, 6.0f, 2);
            st.contactFrame = static_cast<std::uint8_t>(16 - o);
            st.pos[1] = 0.0f;
        }
        st.contactState = 3;
        strikeDir(*this) = motionDir;
        st.wantDir = motionDir;  // the facing the motion steps turn toward
        if (motion == 121)
            st.facing = st.ballAngle;
        else if (motion == 142 || motion == 151 || motion == 152)
            st.facing = motionDir;
        // Without an earlier plan, mode 0 now fixes both speeds. The record is filled first and
        // read back after the call; the run speed can only fall, while the jump speed is taken as
        // returned.
        if (!planned && speed > 1024) {
            choiceSpeed() = speed;
            choiceVSpeed() = plcTrunc(vz);
            planTakeoff(R, speed, plcTrunc(vz), 0);
            speed = std::min(speed, choiceSpeed());
            vz = static_cast<float>(choiceVSpeed());
        }
        // Needs the contact frame and the facing set above. Motions 142, 151 and 152 already face
        // motionDir, so they have no turn left to spread.
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(motionDir, st.contactFrame));
        st.moveDir = R;
        st.speed = speed;
        // Kept apart from st.speed, which falls during the flight: tryLandingReaction later judges
        // the landing by this take-off speed. The clamp keeps it within 16 bits.
        takeoffSpeed(*this) = static_cast<std::uint16_t>(std::clamp(speed, 0, 0xFFFF));
        setAimDir(*this, aim);
        // Back from scaled speed to movement per step. The height then takes the first step at
        // once, after reachVerticalAdjust has run; this is why the gap was divided by i + 1.
        st.vel[1] = vz / speedScale();
        reachVerticalAdjust();
        st.pos[1] = st.vel[1];
        setAction(34, 0);
        postSyncEvent(2);
        const Manager* mgr = Manager::current();
        if (mgr != nullptr && mgr->network != 0)
            st.syncBallX = P.x;
        return true;
    }
    return false;
}

// The take-off planner of the aerial run-ups: the speed kept while turning
// into the run direction (and, in mode 0, the take-off's vertical speed),
// left in the motion-choice record.
std::int32_t Player::planTakeoff(std::uint16_t dir, std::int32_t speed, std::int32_t vz, std::int32_t mode)
{
    // The results come back through the choice record. The calls in tryStartVolleyShot ignore the
    // return value and read choiceSpeed, and in mode 0 choiceVSpeed, from there.
    reachJumpSpeeds(dir, speed, vz, mode);
    return choiceSpeed();
}

}  // namespace game
