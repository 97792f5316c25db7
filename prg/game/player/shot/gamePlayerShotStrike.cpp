// The strike of a shot at the contact frame: from the kick's strength,
// aimed direction and lift, the player's gauge, abilities and body and the
// ball's arrival it works out the launch speed, lift, spin and curl, bends
// the direction against the curl and launches the ball, then tells the
// match, the team AI and the network.
#include <cmath>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using namespace plshot;

// R511 and R1023 draw from gameMatchRandom, while rmod draws from sysRandomNext. The two sequences
// advance separately, so swapping one helper for another shifts all later draws of both.
std::int32_t R511() { return static_cast<std::int32_t>(gameMatchRandom(512)); }
std::int32_t R1023() { return static_cast<std::int32_t>(gameMatchRandom(1024)); }
// The remainder is 0 to n - 1. n must not be 0, since the division would be undefined.
std::int32_t rmod(std::uint32_t n) { return static_cast<std::int32_t>(sysRandomNext() % n); }

bool inSet(std::int32_t m, std::initializer_list<std::int32_t> set)
{
    for (std::int32_t v : set)
        if (v == m)
            return true;
    return false;
}
bool highKickMotion(std::int32_t m) { return inSet(m, {449, 713, 1055, 1239}) || (m >= 923 && m <= 929); }

}  // namespace

// An awkward ball: the player runs (above 4351), the ball is fast (above
// 4096) and comes across his direction, taken as elsewhere in the kick code
// as 32/256 of a turn or more off it.
bool plIsAwkwardBall(const Player& p, std::uint16_t facing)
{
    const Ball* ball = plMatchBall();
    return ball != nullptr && p.st.speed > 4351 && ball->speed > 4096 && d8(ball->dir, facing) >= 32;
}

std::int32_t plKickSpeedFloor(std::int32_t motion, std::int32_t sp)
{
    // Motion 10 has the highest floor, four motions share 17408, and the rest get 12288. A speed
    // of 11000 becomes 12288 for an ordinary motion and 17408 for motion 201.
    const std::int32_t floor = motion == 10 ? 22528 : inSet(motion, {201, 238, 431, 730}) ? 17408 : 12288;
    return sp < floor ? floor : sp;
}

std::int32_t plClampLaunchSpeed(std::int32_t sp) { return sp < 8192 ? 8192 : sp > 45056 ? 45056 : sp; }

// Takes the strength a (256 is neutral), the 16-bit direction b and the lift share c. A common
// prelude adjusts them, one of four paths chosen by kick kind and action works out the speed sp
// and the lift L, and one shared launch sends the ball off. Without a ball or a match it returns
// before changing anything.
void Player::strikeShot(std::int32_t aArg, std::int32_t bArg, std::int32_t cArg)
{
    Ball* ball = plMatchBall();
    MatchState* ms = gameMatch();
    if (ball == nullptr || ms == nullptr)
        return;
    std::int32_t a = aArg & 0xFFFF;
    auto b = static_cast<std::uint16_t>(bArg);
    std::int32_t c = cArg;
    const std::int32_t m = plshot::motionId(*this);
    const std::int32_t s16 = sc(*this, 16, 30), s17 = sc(*this, 17, 30), s18 = sc(*this, 18, 30);

    // Prelude.
    const float* cp = plcContactPoint();
    const plBallPathPoint p0 = plBallPathAt(0);
    // Horizontal distance between the contact point, moved on by the player's velocity, and the
    // first point of the ball's path, rounded to the nearest unit. The shot path takes speed off
    // when it exceeds 16.
    const std::int32_t footDist =
        plcTrunc(std::sqrt(gameSquaredDistance(cp[0] + st.vel[0], cp[2] + st.vel[2], p0.x, p0.z)) + 0.5f);
    if (st.controlKind != 0) {
        // From here the ball's direction equals the requested one for these players, so the later
        // tests of ball->dir no longer see the direction it arrived from. The clamp on the next
        // line keeps the power from wrapping in its byte.
        ball->dir = b;
        st.kickPower = static_cast<std::uint8_t>(std::clamp(computeAiKickPower(), 0, 255));
    }
    // Brings the power to 0..16: 100 gives 12, and 128 or more gives 16. Action 251 counts as full
    // power whatever the gauge says.
    std::int32_t pl = std::min<std::int32_t>(st.kickPower, 128) / 8;
    if (st.action == 251)
        pl = 16;
    const float vs = ball->vspeed;
    // A fast ball already moving within 45 degrees of the kick, with a strongly negative vertical
    // speed, changes the lift share. 188 units of vertical speed count as one step, so -3760 hands
    // 20 to kickMotionAdjust.
    if (d8(ball->dir, b) <= 32 && ball->speed > 6144 && vs < -3008.0f)
        c += kickMotionAdjust(roundHalf(-vs / 188.0f), 4);
    const std::int32_t goalDist = plcTrunc(std::sqrt(static_cast<float>(st.goalDistSq)) + 0.5f);
    // Read before the launch, so that the notice kind chosen at the end rests on the touch the
    // ball arrived with.
    const std::uint8_t touchLow = static_cast<std::uint8_t>(ball->touchKind);
    // Some motions override strength or lift share. An a of 216 means 216/256, about 84 percent of
    // the base speed. This follows the adjustment of c above, so motion 275 scales the adjusted
    // share: 10 becomes 4.
    if (m == 206 || m == 207 || m == 208)
        a = 216;
    else if (m == 248)
        c += 8;
    else if (m == 275) {
        a = 208;
        c = c * 2 / 5;
    } else if (m == 1079 || m == 1085)
        a = a * 95 / 100;
    // The direction may change here, so the turn below and all later angle tests use the new b.
    b = situationEvalJ(b);
    if (m == 228 || m == 235) {
        plshot::kickTurn(*this) = 0;
    } else {
        // The turn is the larger angle from the kick to the run or to the body. Up to 32 it is
        // halved, above that it counts in full: 32 gives 16 but 33 stays 33. It later costs speed
        // and feeds applyKickError.
        std::int32_t t = std::max(d8(b, st.moveDir), d8(b, st.facing));
        if (t <= 32)
            t /= 2;
        plshot::kickTurn(*this) = static_cast<std::uint8_t>(t);
    }
    const float h0 = p0.y, fy = cp[1];
    const bool strong = plshot::strongFoot(*this);
    const std::uint8_t kind = plshot::kickKind(*this);
    std::int32_t sp = 0, L = 0;
    // Only bars the scaleCurlBySpeed step at the end of the shot path. The shared launch runs
    // either way.
    bool launchNow = false;

    // Kinds 0 and 3 take this path only in action 4. In any other action, 251 included, they take
    // the set-piece path. Kind 2 is the chip and the remaining kinds are placed shots.
    if ((kind == 0 || kind == 3) && st.action == 4) {
        // ---- the shot path
        if (plIsAwkwardBall(*this, st.facing) && !pct(s16 + s18 - 160))
            c = 2 * c + rnd(8);
        // More power raises the base and narrows the random part: pl 16 adds 1280 with a random
        // range of 0, while pl 8 adds 256 with a range of 512.
        std::int32_t s = rnd((16 - pl) * 64) + (pl - 6) * 128 + st.reachSpeed;
        // Keeps the speed before the losses below. The gap between raw and sp later becomes extra
        // lift for a ball with negative spin, so steps that trade speed for lift on purpose lower
        // both by the same amount.
        std::int32_t raw = a * s / 256;
        if (d8(ball->dir, st.facing) >= 32 && ball->speed > 6144)
            s -= s * rnd((99 - s16) / 5 + 8) / 100;
        // Overhitting: above 248 the strength risks a loss that a high s17 avoids more often. An a
        // of 260 gives a range t of 6, and r2 then shrinks the drawn r1 as s16 grows.
        if (r100() >= s17 - 50 && a > 248) {
            const std::int32_t t = std::clamp((a - 248) / 2, 5, 10);
            std::int32_t r1 = rnd(t);
            const std::int32_t r2 = rnd(s16);
            r1 = r1 - r1 * r2 / 200;
            s -= rnd(r1 * s / 200);
        }
        if (a <= 252 && plshot::aimBallDist(*this) < 240) {
            s = (rnd(sc(*this, 4, 50) / 20) + 95) * s / 100;
            pl = pl * 11 / 10;
        }
        // This boost stacks with the one above: 16 becomes 17, then 18. pl can therefore exceed 16
        // from here on, while values below 10 are unchanged by the integer division.
        if (static_cast<float>(frames(24)) >= st.kickClock)
            pl = pl * 11 / 10;
        if (a >= 272)
            s -= pct(s18) ? rnd(s / 20) : rnd(s / 16);
        // Meeting the ball away from the contact height costs speed in proportion: a gap of 128
        // takes off one eighth, so 20000 becomes 17500.
        if (!aboveReach(*this, h0, 64))
            s = roundHalf(static_cast<float>(s) - std::fabs(h0 - fy) * static_cast<float>(s) / 1024.0f);
        if (!strong)
            s = s * (200 - classPercent(100)) / 100;
        if (plshot::contactCountdown(*this) != 0 && a > 264) {
            s = (rnd(s18 / 10 + 6) + 80) * s / 100;
        } else {
            // One draw a statement: the order of the draws must not be left
            // to the compiler, or two builds would play two different matches.
            const std::int32_t k0 = rnd(s18 / 10 + 9);
            // Both draws are made before a is tested, so the random sequence advances equally
            // whether or not k is used. A k0 of 2 with 92 keeps 94 percent, and a k of 100 or more
            // leaves s alone.
            const std::int32_t k = k0 + (r100() < s18 - 40 ? 94 : 92);
            if (a > 256 && k < 100)
                s = k * s / 100;
        }
        const bool keeper = keeperBlocksPath(this) != 0;
        if (!keeper) {
            // A larger divisor gives a flatter shot, and a good s16 draws the larger one more
            // often. With pl 16, a draw of 2, den 10 and h0 48, the lift is 4 + 20 * 16 / 10 = 36.
            std::int32_t den = pct(s16 - 40) ? 11 : 9;
            if (a <= 256)
                den -= 1;
            if (pct(s16 - 20))
                den += rnd(s16 / 25);
            L = roundHalf(h0 / 12.0f + static_cast<float>((rnd(pl / 4 + (99 - s16) / 10) + 18) * pl) / static_cast<float>(den));
        } else {
            // With the keeper in the way the divisor is only 6 to 9, which tends to lift the shot
            // more, and the ball's height adds nothing.
            std::int32_t den = 7 + rmod(3);
            if (a <= 256)
                den -= 1;
            L = (rnd(pl / 2 + (99 - s16) / 10) + 18) * pl / den;
        }
        // Extra speed for a kick within a quarter turn of the facing. A ball meeting the run adds
        // an eighth of its speed plus half the player's: 8000 and 4000 give 3000. The sum is
        // capped at 4096, and motions 468 and 1055 get none.
        std::int32_t ex = 0;
        if (d8(b, st.facing) <= 64) {
            if (d8(ball->dir, st.moveDir) >= 80 || (!aboveReach(*this, h0, 48) && ball->speed < 2048))
                ex = ball->speed / 8 + st.speed / 2;
            if (plshot::aimBallDist(*this) > 384 && !aboveReach(*this, h0, 48) && static_cast<float>(frames(80)) <= st.kickClock)
                ex += 2048;
            ex = std::min(ex, 4096);
            if ((m == 468 || m == 1055) && ex > 0)
                ex = 0;
            s += ex;
        }
        if (keeper) {
            s = (rnd(s18 / 10) + 90) * s / 100;
            if (a > 256)
                a = (a + 256) / 2;
        }
        // A ball coming back at the kicker adds strength, one step per 1024 of its speed: 8192
        // adds 8, and from 16384 the gain stays at 16.
        if (d8(ball->dir, plshot::shotRefDir(*this)) >= 96 && !aboveReach(*this, h0, 64) && d8(ball->dir, st.moveDir) >= 96)
            a += ball->speed < 16384 ? ball->speed / 1024 : 16;
        if (d8(ball->dir, b) <= 32 && vs < -3008.0f)
            a = static_cast<std::int32_t>(static_cast<float>(a) + vs / 188.0f);
        // Applies the strength, so a must be final by now. With a at 256 and a draw of 0, sp
        // equals s; a weaker s16 widens the divisor's range and can lose more.
        sp = a * s / (256 + rnd((99 - s16) / 20));
        if (plshot::contactCountdown(*this) != 0) {
            sp = sp * 256 / (272 + rnd(16));
            L += rmod(12);
        }
        const std::int32_t runUp = plshot::runUpSpeed(*this);
        if (d8(ball->dir, st.moveDir) <= 32 && ball->speed > 4096 && runUp > 4352)
            plshot::kickTurn(*this) = static_cast<std::uint8_t>(plshot::kickTurn(*this) + (runUp - 4352) / 512);
        // The turn loss is K / (K + turn). With s18 50, a run-up of 6400 and a draw of 0, K is
        // 760, so a turn of 40 keeps 95 percent. The run-up addition to the turn must come first,
        // and the test avoids a division by zero.
        const std::int32_t K = 960 + 4 * s18 + rnd(4 * s18) - runUp / 16;
        if (K + plshot::kickTurn(*this) != 0)
            sp = sp * K / (K + plshot::kickTurn(*this));
        if (st.goalDistSq > 0x1440000 && pct(s16) && rmod(3) == 0 && d8(st.baseFacing, b) <= 16) {
            const std::uint8_t other = static_cast<std::uint8_t>((st.side & 1) ^ 1);
            // The candidate pair is read only after this search has found someone. The direction
            // then moves 1024 units, about 5.6 degrees, away from that opponent: an unsigned
            // difference above 0x8000 puts him on the negative side, so b is increased.
            if (gameAiFindNearestTwoInCone(other, st.pos[0], st.pos[2], b, 8, 0x100000) != 255) {
                Player* o = plcPlayerAt(gameAiCandidatePair(other)[0]);
                if (o != nullptr) {
                    const std::uint16_t to = plAngleBetween(st.pos[0], st.pos[2], o->st.pos[0], o->st.pos[2]);
                    b = static_cast<std::uint16_t>(to - b) > 0x8000 ? static_cast<std::uint16_t>(b + 1024)
                                                                     : static_cast<std::uint16_t>(b - 1024);
                }
            }
        }
        // c now turns from the lift share into random extra lift. Its two draws stand in separate
        // statements to fix their order. A poor s16 more often rescales it by power: pl 16 leaves
        // it alone, pl 4 keeps three quarters.
        const std::int32_t c0 = rnd(c * 16 / 10);
        c = c0 + rnd(a / 32 + (99 - s16) / 10);
        if (r100() < 99 - s16)
            c = (pl + 32) * c / 48;
        if (d8(ball->dir, st.facing) >= 32 && ball->speed > 6144)
            c += rnd((99 - s16) / 5 + 6);
        L = std::max(L + c, 10);
        if (footDist > 16 && a >= 256 && distToOpponentLead() <= 0xc400)
            sp -= (80 + rnd(64)) * (footDist - 16);
        // The launch copies pathY[0] into the ball's height, so this makes a long shot leave from
        // the contact height. h0 was read earlier and keeps the old value for the tests below.
        if (st.goalDistSq > 0x2400000 && fy < h0 && ball->pos[1] < fy)
            ball->pathY[0] = fy;
        if (fy <= h0 - 4.0f && highKickMotion(m) && L > 4)
            L = 4;
        // The ball lies more than 64 below the contact point, so lift is bought with speed. For h0
        // 100 and fy 200, d is 36: motions 83 and 405 gain 36 lift and lose 18 * 188 = 3384 speed.
        // High kicks cap d at 16, and other motions pay only for what c does not cover.
        if (aboveReach(*this, h0, 64) && h0 < fy - 64.0f) {
            std::int32_t d = roundHalf(fy - 64.0f - h0);
            if (highKickMotion(m)) {
                d = std::min(d, 16);
                L += d;
                sp -= (d / 2) * 188;
                raw -= (d / 2) * 188;
            } else if (m == 83 || m == 405) {
                L += d;
                sp -= (d / 2) * 188;
                raw -= (d / 2) * 188;
            } else {
                std::int32_t e = d / 2;
                if (aboveReach(*this, fy, 64))
                    e /= 2;
                if (e > c) {
                    e -= c;
                    L += e / 4 + e * rnd(99 - s16) / 200;
                    sp -= (e / 2) * 188;
                    raw -= (e / 2) * 188;
                }
            }
        }
        bool volley = false;
        if (d8(ball->dir, b) <= 32 && aboveReach(*this, h0, 96) && plshot::shotTurn(*this) >= 24576) {
            const std::int32_t v = roundHalf(vs / 188.0f);
            // Replaces the lift worked out so far with one taken from the ball's vertical speed:
            // -7520 gives v -40 and a lift around 20. The volley flag itself only affects the curl
            // further down.
            L = -v / 2 + gameRandomSigned((-v / 2) / 4);
            volley = true;
        }
        // Collects eight conditions, one bit each. Only 255, with all of them met, gives the
        // strong positive spin; one missing bit sends the shot to the choice by motion.
        std::uint32_t cls = 0;
        if (L > 24)
            cls |= 1;
        if (a > 256 || m == 802)
            cls |= 2;
        const std::int32_t leadSq = distToOpponentLead();
        if (r100() < s18 - 20 || ability2(16) > 70 || ability2(24) >= 80 ||
            (ability2(24) >= 70 && ability2(24) <= 79 && leadSq >= 0x24000) || m == 802)
            cls |= 4;
        if (d8(b, st.facing) <= 48)
            cls |= 8;
        if (vs > 1880.0f || (vs < -4512.0f && fy > h0 - 24.0f) || m == 802)
            cls |= 16;
        if (d8(b, ball->dir) >= 64 || ball->speed < 8192)
            cls |= 32;
        if ((motionKickFlags(anime) & 1) != 0 || a >= 248)
            cls |= 64;
        if (std::fabs(vs) < 6016.0f)
            cls |= 128;
        if (cls == 255) {
            // Lift grows by at least a quarter, with a minimum that rises with distance: L 28 at
            // 5120 from goal gives 35 when the draw is 0, but the minimum of 42 wins.
            L = std::max((125 + rnd((99 - s16) / 10)) * L / 100, goalDist / 512 + 32);
            ball->spin = 2048 + rnd(1024);
        } else {
            // Set by motions without a spin of their own, which then take the general choice
            // below. Motion 673 sets only a minimum lift and keeps the spin the ball already has.
            bool dflt = false;
            if (inSet(m, {215, 220, 222, 231, 583, 735}))
                ball->spin = -(1024 + rnd(1024));
            else if (m == 232) {
                sp = std::min(sp, (s17 + 1024) * 10);
                L = std::max(L, 64);
                ball->spin = -(256 + rnd(256));
            } else if (inSet(m, {240, 241, 248}))
                ball->spin = -(1536 + rnd(1024));
            else if (inSet(m, {246, 250, 252}))
                ball->spin = -2048 - rmod(1536);
            else if (inSet(m, {449, 713, 1239}) || (m >= 923 && m <= 929)) {
                // A ball already moving the kick's way costs half its speed: 20000 against a ball
                // at 8000 leaves 16000, and never less than 12288.
                if (d8(ball->dir, b) <= 32)
                    sp = std::max(sp - ball->speed / 2, 12288);
                ball->spin = -(256 + rnd(256));
            } else if (m == 458) {
                const std::int32_t d = 48 + rnd(16);
                sp -= d * 188;
                raw -= d * 188;
                L = d;
                ball->spin = -(512 + R511());
            } else if (m == 673) {
                L = std::max(L, 20);
            } else if (m == 840) {
                L = std::max(L, 20);
                ball->spin = -(256 + rnd(256));
            } else if (m == 1055) {
                const std::int32_t w = ball->pathVspeed[0];
                if (w < -3008) {
                    // A strongly negative path speed is turned into lift: w at -3760 with factor
                    // 15 gives 4 + 30 = 34, and costs 34 * 188 / 4 = 1598 speed.
                    const std::int32_t d = 4 - (15 + rmod(3)) * w / 1880;
                    L = d;
                    sp -= d * 188 / 4;
                    raw -= d * 188 / 4;
                } else {
                    if (d8(ball->dir, b) <= 32)
                        sp = std::max(sp - ball->speed / 2, 12288);
                    dflt = true;
                }
            } else {
                dflt = true;
            }
            if (dflt) {
                if (L > 20 && strong && sp > 30720 && !aboveReach(*this, h0, 64)) {
                    // Chance of a hard shot with almost no spin. An s18 of 85 starts at 25; the
                    // ability flag and a slow ball raise it to 75. On success the lift also grows
                    // by a fifth or more.
                    std::int32_t p = s18 - 60;
                    if ((abilities != nullptr ? abilities[26] : 0) & 0x80)
                        p += 30;
                    if (plshot::contactCountdown(*this) != 0)
                        p -= 20;
                    if (plshot::aimBallDist(*this) >= 384)
                        p += 20;
                    if (ball->speed < 4096)
                        p += 20;
                    else if (runUp >= 6400 - 12 * st.speedPenalty)
                        p -= 20;
                    if (pct(p)) {
                        L = L * (12 + rnd(2)) / 10;
                        ball->spin = -rnd(64);
                    } else {
                        ball->spin = (pct(s18) || pct(sc(*this, 24, 40))) ? -(1536 + rnd(512)) : -(2560 + rnd(1024));
                    }
                } else {
                    ball->spin = (pct(s18) || pct(sc(*this, 24, 40))) ? -(1536 + rnd(512)) : -(2560 + rnd(1024));
                }
            }
            // Overrides whatever spin the motion or the general choice set, but not that of the
            // 255 case, which lies outside this branch.
            if (std::fabs(vs) > 3008.0f && std::abs(L) > 16)
                ball->spin = -3584 - rmod(1536);
        }
        if (m == 1055 && d8(st.moveDir, b) <= 32)
            sp += st.speed / 2;
        // Speed lost since raw becomes lift, one step per 752: raw 30000 and sp 22480 give 10.
        // Failing the s18 roll adds that 10 on top of the draw. The gain is limited to half of L,
        // and max(q, 0) keeps a negative gap from becoming a huge unsigned range.
        if (ball->spin < 0) {
            std::int32_t x;
            if (pct(s18)) {
                x = rnd((raw - sp) / 752);
            } else {
                const std::int32_t q = (raw - sp) / 752;
                x = static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(std::max(q, 0)))) + q;
            }
            L += std::min(x, L / 2);
        }
        applyKickError(b, this, plshot::kickTurn(*this));
        // Below 31744 a shot that may curl gets a curl around 48 on a good s18 roll; otherwise its
        // present curl is cut by 100/130, so 65 becomes 50.
        if (sp < 31744 && mayCurlShot(b)) {
            if (pct(s18))
                ball->curl = static_cast<std::uint16_t>(48 + gameRandomSigned(6));
            else
                ball->curl = static_cast<std::uint16_t>(ball->curl * 100 / 130);
        } else if (volley) {
            ball->curl = static_cast<std::uint16_t>(ball->curl * 100 / (100 + r100()));
        }
        if (m == 275) {
            sp = computeKickSpeed(sp, L, 6144, 6144);
            if (sp > 18432) {
                sp = 18432;
                launchNow = true;
            }
        } else if (m == 10) {
            L = std::max(L, 20);
        } else if (m == 713 || m == 923 || m == 924) {
            // With s17 at 60 the cap is 18008, or 22104 when the ball comes almost straight
            // against the kick. The lift is replaced as well, whatever was worked out before.
            sp = std::min(sp, 10 * s17 + 17408 + (d8(ball->dir, b) >= 112 ? 4096 : 0));
            L = 20 + rnd(16);
        } else if (m == 925 && sp > 24576) {
            sp = 24576;
            launchNow = true;
        }
        if (!launchNow && sp >= 28672)
            scaleCurlBySpeed(sp, L);
    } else if (kind == 0 || kind == 3) {
        // ---- the set-piece path (the free kick and the cut-scene shot)
        setSetPieceCurl(b);
        // Takes the power again after the curl is set, this time limited to 128. pl is
        // overwritten, so the full power of action 251 has to be applied again.
        if (st.controlKind != 0) {
            st.kickPower = static_cast<std::uint8_t>(std::clamp(computeAiKickPower(), 0, 128));
            pl = st.kickPower / 8;
            if (st.action == 251)
                pl = 16;
        }
        sp = a * (rnd((16 - pl) * 64) + st.reachSpeed + (pl + 16) * 64) / 256;
        // The minimum of 2 comes after the speed, so it affects only the lift: with a draw of 0,
        // pl 2 gives 10 and pl 16 gives 80.
        pl = std::max(pl, 2);
        const std::int32_t s19 = sc(*this, 19, 50);
        L = (rnd((99 - s19) / 20 + 2) + 40) * pl / 8;
        std::int32_t mode = 0;
        if (ball->curl <= 96 && (pct(s19) || pct(s18)))
            mode = 1;
        else if (st.controlKind != 0 && gameAiComLevel(this) >= 4 && pct(90))
            mode = 1;
        else if (pct(s19))
            mode = 2;
        // Only mode 1 with a curl below 64 keeps this positive spin, 1282 for an ability of 50.
        // The other cases replace it with a negative one.
        std::int32_t spin = 1024 + sc(*this, 20, 50) * 512 / 99;
        if (mode == 1 && ball->curl >= 64)
            spin = -1280;
        else if (mode == 2)
            spin = -1280;
        else if (mode == 0)
            spin = -1024;
        ball->spin = std::clamp(spin, -1024, 3072);
        // Random extra lift that is paid for in speed, at least 80 per step. Strength above 256
        // widens the range: a base of 15 becomes 18 at a = 320.
        const std::int32_t base = (99 - s19) / 10 + 10;
        const std::int32_t r = a < 256 ? rnd(base) : rnd(base * a / 256);
        L += r;
        sp -= (80 + rnd(64)) * r;
        if (sp >= 28672)
            scaleCurlBySpeed(sp, L);
        if (sp >= 36864) {
            // Very fast shots lose spin as speed rises: 80 at 36864, 160 at 40960. A result past
            // either drawn limit is replaced by a fresh draw, so it need not equal the limit it
            // was tested against.
            std::int32_t v = static_cast<std::int16_t>(ball->spin - (5 * sp - 163840) / 256);
            const std::int32_t hi = 1536 + R1023();
            const std::int32_t lo = -1024 - R1023();
            if (v >= hi)
                v = 1536 + R1023();
            else if (v <= lo)
                v = -1024 - R1023();
            ball->spin = v;
        }
    } else if (kind == 2) {
        // ---- the chip
        std::int32_t d;
        // d is the intended distance. With controlKind 0 it comes from the gauge, 13056 at full
        // power; otherwise it is a share of the goal distance, around 60 percent from level 3 and
        // 80 percent below.
        if (st.controlKind == 0)
            d = pl * 816;
        else if (gameAiComLevel(this) >= 3)
            d = (6 + gameRandomSigned(3)) * goalDist / 10;
        else
            d = (8 + gameRandomSigned(4)) * goalDist / 10;
        d = std::max(d, (m == 238 || m == 431) ? 5120 : 2048);
        // Lift has to be settled before the speed, which divides by it. A d of 2560 with draws of
        // 0 gives L 24 and a speed of 10240; the speed is capped at 13312 here, though the motion
        // floor before the launch can still raise it.
        L = std::min(rnd((99 - s16) / 4) + d / 640 + 20, 32);
        sp = std::min(rnd(198 - s16 - sc(*this, 24, 40)) * 32 + (d * 192 / L) / 2, 13312);
        ball->spin = rnd(64) - 64;
        if (st.speed > 5376)
            st.speed -= 2048;
        applyKickError(b, this, plshot::kickTurn(*this) / 2);
    } else {
        // ---- the placed shot
        const std::int32_t level = gameAiComLevel(this);
        std::int32_t d = st.controlKind == 0 ? pl * 816 : (10 + gameRandomSigned(5 - level)) * goalDist / 10 + 256;
        const std::int32_t T = 6400 - 12 * st.speedPenalty;
        const std::int32_t runUp = plshot::runUpSpeed(*this);
        const bool low = !aboveReach(*this, h0, 96);
        // At level 5 a low ball gets a longer distance, using the same percentages, 70, 72, 66 and
        // 58, that flatten its lift below. A d of 4256 at 58 percent becomes 7337.
        if (level == 5 && low) {
            if (m == 218)
                d = d * 100 / 70;
            else if (d8(ball->dir, st.ballAngle) <= 16) {
                if (runUp < T && st.speed <= T)
                    d = (runUp <= 4352 && st.speed <= 4352) ? d * 100 / 72 : d * 100 / 66;
                else
                    d = d * 100 / 58;
            }
        }
        const std::int32_t s24 = sc(*this, 24, 40), s14 = sc(*this, 14, 40);
        // The three abilities narrow the overshoot: a sum of 197 leaves a random range of 100
        // percent of d, and 297 leaves none.
        sp = (rnd(297 - s24 - s14 - s16) + 100) * d / 100;
        sp = std::clamp(sp, 2048, 13465);
        const std::int32_t L0 = rnd(198 - s24 - s16);
        L = L0 / 5 + sp / 416 + 36 + rnd((99 - s16) * pl / 100 + c);
        if (low) {
            const std::int32_t r5 = rmod(5);
            if (m == 218)
                L = L * (70 + r5) / 100;
            else if (d8(ball->dir, st.ballAngle) <= 16) {
                if (pct(s24 - 30) || (runUp < T && st.speed <= T))
                    L = (runUp < 4352 && st.speed <= 4352) ? L * (72 + r5) / 100 : L * (66 + r5) / 100;
                else
                    L = L * (58 + r5) / 100;
            }
        }
        // Works the speed out again for the final lift, so it must follow the scaling of L above.
        sp = std::min(kickSpeedToPoint(1, this, b, sp, L, -28.0f), 20480);
        ball->spin = -(512 + R511());
        const bool keeper = keeperBlocksPath(this) != 0;
        const std::int32_t span = 198 - s14 - sc(*this, 12, 30);
        // Error in thousandths, made larger by a blocking keeper, a fast run-up and the mark
        // tested below. A draw of 50 with a run-up of 6400 gives 150, halved to 75. Speed and lift
        // then draw from it separately, and a thirty-second of it joins the turn passed to
        // applyKickError.
        std::int32_t e = keeper ? 2 * rnd(span) + 100 : rnd(span);
        e += runUp / 64;
        if ((plshot::shotMarks(*this) & 8) != 0)
            e += 100;
        if (m == 1055 || aboveReach(*this, h0, 96))
            e /= 3;
        e /= 2;
        sp = sp * (1000 + rnd(e)) / 1000;
        L = L * (1000 + rnd(e)) / 1000;
        if (m == 218) {
            // Motion 218 curls to the side opposite its mirror flag, with the curl cut to between
            // two thirds and just under half. It replaces the negative spin set above and skips
            // applyKickError.
            ball->curlLeft = static_cast<std::uint8_t>(plshot::mirror(*this) ^ 1);
            setCurlAmount();
            ball->curl = static_cast<std::uint16_t>(ball->curl * 100 / (150 + rmod(60)));
            ball->spin = 512 + rnd(1024);
        } else {
            applyKickError(b, this, e / 32 + plshot::kickTurn(*this));
        }
    }

    // ---- the launch
    ball->pos[1] = ball->pathY[0];
    st.contactState = 3;
    // The floor applies to all four paths and overrides their own lower caps.
    sp = plKickSpeedFloor(m, sp);
    // Accuracy for the curl correction. The ability bonus is added before the reductions, so they
    // shrink it too: 75 + 30 = 105 becomes 63 during a contact countdown and 44 with the weaker
    // foot.
    std::int32_t acc = (s16 + s18) / 2;
    if ((abilities != nullptr ? abilities[22] : 0) & 0x80)
        acc += 30;
    if (plshot::contactCountdown(*this) != 0)
        acc = acc * 6 / 10;
    if (!strong)
        acc = acc * 7 / 10;
    if (!gameIsPlayOn() && r100() < sc(*this, 19, 50) - 10)
        acc = 100;
    // Without curl there is nothing to correct. An acc of 44 corrects on rolls below 54, and a
    // second roll below 24 picks aimAgainstCurl over curlAimOffset; a strength below 240 passes
    // the first roll regardless. With play stopped and controlKind 0, the direction stays as it
    // is.
    if ((gameIsPlayOn() || st.controlKind != 0) && (r100() < acc + 10 || a < 240) && ball->curl != 0) {
        if (r100() < acc - 20) {
            const std::int32_t g =
                gameSquaredDistanceInt(ball->pos[0], ball->pos[2], 13977.0f * static_cast<float>(st.attackDir), 0.0f);
            b = aimAgainstCurl(b, sp, L, g);
        } else {
            b = curlAimOffset(b, framesToGoalLine(sp, b, L));
        }
    }
    sp = plClampLaunchSpeed(sp);
    ball->launch(this, b, sp, static_cast<float>(L), false);
    setBallTouchTiming(this);
    gameCameraShotReaction(frames(200));
    ball->retouchDelay = static_cast<std::uint8_t>(frames(8));
    ball->state = 4;
    // The notice kind.
    std::int32_t k;
    Player* keeperP = plshot::opposingKeeper(*this);
    std::int32_t d2 = st.goalDistSq;
    if (keeperP != nullptr)
        d2 = std::min(d2, static_cast<std::int32_t>(st.distSqTo[keeperP->st.slot]));
    // The smaller squared distance, to goal or keeper, sets the notice for kind 0: 4 or 14 within
    // 4096, 7 from 7680, and 6 between. Other kinds report 12.
    if (kind == 0)
        k = d2 < 0x1000000 ? (touchLow == 11 ? 14 : 4) : d2 >= 0x3840000 ? 7 : 6;
    else
        k = 12;
    notifyKick(k);
    if (ms->restartKind == 1) {
        plAiSetShotDecision(this, 10);
    } else {
        if (d8(b, st.facing) <= 32 && keeperP != nullptr && keeperP->st.ballDist < 6144)
            gameTeamWorkAdd(static_cast<float>(frames(4)));
        std::int32_t v = 1;
        // Notice 12 is tested first, so a chip or placed shot reports 6 even when its motion is in
        // one of the lists below.
        if (k == 12)
            v = 6;
        else if (inSet(m, {215, 220, 222, 231, 246, 250, 252, 583, 734, 735}))
            v = 2;
        else if (inSet(m, {398, 839, 840}))
            v = 5;
        plAiSetShotDecision(this, v);
    }
    postBallSyncEvent(1);
}

}  // namespace game
