// The strike of a pass at the contact frame: what the pass starter left in
// the player record (kind, aim, pass point, receiver) and the passer's
// abilities become a launch direction, speed, lift and curl; the ball is
// launched and the ball, the camera, the computer's decision record and the
// network are told. Point passes (kinds 1, 3, 4, 7) aim at a point, receiver
// passes (0, 2, 9) lead a team-mate, a cross (5) and a free pass (6, 8) fly
// a distance and then look for whoever is nearest.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using plpass::framesAt;
using plshot::d8;
using plshot::pct;
using plshot::rnd;
using plshot::sc;

bool inSet(std::int32_t m, std::initializer_list<std::int32_t> set)
{
    for (std::int32_t v : set)
        if (v == m)
            return true;
    return false;
}

bool validSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

// Each call takes one draw. The mask has to be a power of two less one for an unbroken range: 1023
// gives 0 to 1023.
std::int32_t lowBits(std::uint32_t mask) { return static_cast<std::int32_t>(sysRandomNext() & mask); }

// gameScaleFrames of a signed count.
std::int32_t scaleSigned(std::int32_t n)
{
    // gameScaleFrames takes an unsigned count, so the sign is removed first and put back after: -5
    // is scaled as 5.
    return n >= 0 ? static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n)))
                  : -static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(-n)));
}

std::int32_t distToBall(float x, float z)
{
    return plcTrunc(std::sqrt(static_cast<float>(gameBallDistSqToPoint(plcTrunc(x), plcTrunc(z)))));
}

std::int32_t sqInt(float x1, float z1, float x2, float z2)
{
    const std::int64_t dx = plcTrunc(x1 - x2), dz = plcTrunc(z1 - z2);
    // Formed in 64 bits and capped, so a far point still compares as far instead of wrapping
    // negative.
    const std::int64_t v = dx * dx + dz * dz;
    return v > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(v);
}

// The turn step toward the freer direction: 8388608 / d within the clamp;
// a pass point on the ball itself takes the upper clamp.
std::int32_t turnStep(std::int32_t d, std::int32_t lo, std::int32_t hi)
{
    if (d <= 0)
        return hi;
    // Near targets allow the larger turn. With bounds 2048 and 4096, a distance of 2560 gives
    // 3276, anything up to 2048 gives 4096, and 4096 or more gives 2048.
    return std::clamp(8388608 / d, lo, hi);
}

// True when the opposing side's current candidate pair has no second man; both aiming branches
// then allow 1536 more turn.
bool otherSecondNone(const Player& p)
{
    const std::uint8_t* pair = gameAiCandidatePair((p.st.side & 1u) ^ 1u);
    return !validSlot(pair[1]);
}

}  // namespace

// Besides returning the speed, some motions take frames off the team work value or slow the
// animation. It therefore has to run after executePass has set that value, or the set would wipe
// out the subtraction.
std::int32_t passSpeedCap(Player& P, std::int32_t s, std::int32_t L, std::int32_t kind, bool strong)
{
    const std::int32_t m = plshot::motionId(P);
    // Lift costs top speed at 47 a unit: a lift of 24 lowers the default cap from 31744 to 30616.
    const std::int32_t h = std::abs(L) * 188 / 4;
    const auto atMost = [&s](std::int32_t c) { s = std::min(s, c); };
    const auto lessControl = [](std::int32_t n) { gameTeamWorkAdd(-static_cast<float>(framesAt(n))); };
    if (inSet(m, {11, 203, 236})) {
        atMost(20992);
    } else if (inSet(m, {37, 220, 222, 305, 360, 445, 699, 734, 735})) {
        atMost(19968);
    } else if (inSet(m, {179, 181, 397, 727})) {
        atMost(19456);
        lessControl(4);
    } else if (m == 180) {
        atMost(21504);
        lessControl(4);
    } else if (m == 201 || m == 730) {
        atMost(32768 - h);
    } else if (m == 226) {
        atMost(28672 - h);
    } else if (m == 208) {
        atMost(kind == 5 ? 28672 : 24576);
    } else if (inSet(m, {209, 215, 224, 225, 227, 838})) {
        atMost(kind == 5 ? 28672 : 25600);
    } else if (m == 231 || m == 517) {
        s = P.computeKickSpeed(s, L, 10240, 6144);
        atMost(kind == 5 ? 28672 : 25600);
    } else if (m == 223 || m == 565) {
        atMost(kind == 5 ? 24576 : 18944);
    } else if (m == 837) {
        lessControl(2);
        atMost(strong || kind == 5 ? 24576 : 18944);
    } else if (m == 232) {
        s = std::min(s * 8 / 10, 12288);
    } else if (m == 395) {
        // A weak strike is raised to 12288 and its motion slowed to 0.8 of the normal step; a
        // stronger one only meets the cap.
        if (s < 12288) {
            s = 12288;
            if (P.anime != nullptr)
                P.anime->f.frameStep = 0.8f * gameFrameFactor();
        } else {
            atMost(22528);
        }
    } else if (inSet(m, {396, 399, 515, 713, 923, 924, 926, 928})) {
        // The cap grows with ability 17, and by 3072 more when the ball is sent back within 22.5
        // degrees of where it came from.
        std::int32_t c = 22528 + 10 * datmanScaleAbove(P.ability(17), 30);
        const Ball* b = plMatchBall();
        if (b != nullptr && d8(plpass::kickAim(P), b->dir) >= 112)
            c += 3072;
        atMost(c);
    } else if (inSet(m, {449, 925, 927, 929})) {
        atMost(23552);
    } else if (inSet(m, {457, 985, 1020})) {
        s = std::min(P.computeKickSpeed(s, L, -2048, 6144), 14336);
    } else if (m == 728) {
        lessControl(4);
        atMost(20480);
        if (s < 10240)
            s = 10240;
        if (s < 12288 && P.anime != nullptr)
            P.anime->f.frameStep = 0.8f * gameFrameFactor();
    } else if (m == 988 || m == 994) {
        s = std::min(P.computeKickSpeed(s, L, 2048, 6144), 16384);
    } else {
        atMost(31744 - h);
    }
    // The lower limit comes last, so no motion's cap can leave a slower ball.
    return s < 7168 ? 7168 : s;
}

namespace {

// What each branch hands to the common end.
struct Strike {
    std::int32_t s = 0;       // launch speed
    std::int32_t L = 0;       // lift
    std::uint16_t dir = 0;    // direction
    std::int32_t d = 0;       // distance
    std::int32_t spin = 0;    // curl base or curl value
    Player* R = nullptr;      // the final receiver
};

// What executePass works out once and the branches share. R is null only for kinds 5, 6 and 8, so
// pointPass and receiverPass may use it untested. rel is the relation value plus one. chal is set
// while frameCountdown runs and worsens error and speed. The last three are abilities 12, 13 and 4
// above their thresholds.
struct Ctx {
    Player& P;
    Ball& b;
    MatchState& ms;
    Player* R;
    std::int32_t rel;
    std::int32_t kind;
    bool strong, first, chal;
    std::int32_t s30, s50a13, s50a4;
};

// Settles direction, distance, lift and speed limits in that order, lets searchLeadPassSpeed find
// the speed that meets the running receiver, and scatters the result last. The steps draw random
// numbers as they go, so moving one changes all that follow.
void pointPass(Ctx& c, Strike& out)
{
    Player& P = c.P;
    Player& R = *c.R;
    const bool high = c.kind == 3 || c.kind == 7;
    const bool flat = !high;
    const float px = static_cast<float>(plpass::pointX(P)), pz = static_cast<float>(plpass::pointZ(P));
    std::int32_t d = distToBall(px, pz);
    const std::int32_t G2 = sqInt(px, pz, static_cast<float>(P.st.attackDir * 13465), 0.0f);
    const std::int32_t nO = P.distToNearestOpponent();
    const std::uint16_t aim = plpass::kickAim(P);
    const std::uint16_t cdir = Player::adjustPassForOpponents(&P, aim, d, 4);
    const std::int32_t step = turnStep(d, 2048, 4096) + (otherSecondNone(P) ? 1536 : 0);
    std::uint16_t dir = plTurnToward(cdir, aim, static_cast<std::uint16_t>(step));
    // argB only grows, so an earlier, larger correction still counts here.
    plpass::argB(P) = std::max(plpass::argB(P), d8(aim, dir));
    const std::int32_t argA = plpass::argA(P);
    const std::int32_t argB = plpass::argB(P);
    const std::int32_t s30 = c.s30;

    // Distance.
    if (high)
        d -= std::min(64 * argB, d / 4);
    const std::int32_t r = rnd((99 - s30) / 10);
    // A first-time ball draws from a wider range: with r = 5 the bound is 15 percent of the
    // distance against 10 percent for a controlled one.
    d += c.first ? rnd((r + 10) * d / 100) : rnd(r * d / 50);

    // Error, scatter and lead.
    std::int32_t e = 10 * (99 - s30);
    std::int32_t t = (99 - c.s50a13) / 5;
    std::int32_t w = 0;
    // Only the excess that classPercent puts on a base amount is added: where it turns 1000 into
    // 1200, the error grows by 200.
    if (!c.strong) {
        const std::int32_t q = 4 - rnd(c.s50a4 / 20);
        t += P.classPercent(q) - q;
        const std::int32_t u = high ? 2048 - rnd(10 * s30) : 1024 - rnd(5 * s30);
        e += P.classPercent(u) - u;
    }
    if (c.chal) {
        t += rnd(c.s50a4 / 20) - 4;
        w = 200 - rnd(2 * c.s50a4);
        e += 1280 - rnd(3 * c.s50a4);
    }
    e += 16 * argA;
    w += argA / 2;
    t -= rnd(argA / 16);
    if (!c.strong)
        w = P.classPercent(w);
    if (c.first && !pct(c.rel - 50)) {
        e += 1246 - 10 * s30;
        w += 100 - rnd(c.rel);
    }
    e = P.passMotionLiftCap() * e / 16;
    dir = P.situationEvalJ(static_cast<std::uint16_t>(dir + gameRandomSigned(e)));

    // Distance scatter.
    if (c.strong && !c.chal && rnd(3) == 0)
        d = d * (1000 - rnd(w)) / 1000;
    else
        d = d * (1000 + rnd(w)) / 1000;
    t -= d / (rnd(2 * (99 - s30)) + 1024);

    // Lift.
    std::int32_t L = high ? Player::kickLift(384, &P, d) : Player::kickLift(d >= 4608 ? 704 : 1024, &P, d);
    // The ball moves at a right angle or more to the passer's facing, so a first-time touch lifts
    // it a little.
    if (c.first && d8(c.b.dir, P.st.facing) >= 64 && argA <= 64)
        L += 2 + rnd(s30 / 10);

    // Receiver terms.
    if (R.st.speed > 3200 && d8(dir, R.st.moveDir) <= 32)
        t -= 3;
    else
        t += (R.st.topSpeed - R.st.speed) / 1024 + d8(dir, R.st.moveDir) / 32;
    // H becomes the upper launch speed, V the lower one and V0 the receiver's running speed. They
    // enter the search in the same places as v, lo and V0 in receiverPass.
    std::int32_t H = 2 * P.passSkill() + 32768 - rnd(14 * (99 - P.ability(23)));
    std::int32_t V0 = pct(c.rel) ? R.st.topSpeed - 192 : R.st.topSpeed - 256 + rnd(32 * argB + 12 * (99 - s30));
    const std::int32_t nn = d / (s30 / 40 + 64);
    V0 += nn + static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(nn > 0 ? nn : 0)));

    const std::uint16_t attack = P.st.baseFacing;
    const std::int32_t g = d8(attack, dir);
    // Measures how square the pass is: 64 across the attack, 0 straight along or against it, and
    // 24 at g = 24.
    const std::int32_t k = 64 - std::abs(64 - g);
    const std::uint16_t aRP = plAngleBetween(R.st.pos[0], R.st.pos[2], px, pz);
    const bool wideOfPasser = std::fabs(P.st.pos[2]) < std::fabs(pz);
    std::int32_t V = 0;
    std::int32_t cb = 0;
    const std::uint8_t flagB = plpass::flag(P, 1);
    if (flat) {
        // Motion 232 is left out because kickLift gives it a floor of 48, which this cap would
        // undo.
        if (plshot::motionId(P) != 232)
            L = std::min(L, 24);
        V = 32 * d8(aRP, dir) + 30 * (99 - s30) + P.passSkill() / 4 + R.st.topSpeed;
        cb = -2048 - lowBits(1023);
        // Wing balls leave slower. The angle needed shrinks with distance, from 14 to 10 at 8192,
        // and the point has to lie farther out than the passer and beyond 6681 (26 m).
        if ((flagB & 2u) != 0 || (g >= 14 - d / 2048 && wideOfPasser && std::abs(plcTrunc(pz)) > 6681)) {
            V0 -= 512;
            V -= (16 + k) * 64;
        } else if (g >= 24) {
            // The two distances are 18 m and 12 m from the point at x 13465 on the attacked side.
            // Farther out the lead grows and V0 falls; close in both speeds rise.
            if (G2 > 21233664) {
                t += k / 6;
                V0 -= 12 * k;
            }
            if (G2 < 9437184) {
                V0 += 1024;
                V += 20 * c.s50a13 + 2048 + 32 * k;
            } else {
                V += 32 * k;
            }
        } else {
            V += 32 * k;
        }
    } else {
        const std::int32_t s40 = datmanScaleAbove(P.ability(14), 40);
        const std::int32_t s50a15 = datmanScaleAbove(P.ability(15), 50);
        const std::int32_t dR = plcTrunc(std::sqrt(P.st.distSqTo[R.st.slot]));
        // A receiver within 20 m of goal or with a large forward bonus gets the higher ball. For
        // 6144 with no ability bonus and zero draws this adds 2 + 8 + 20 = 30. The divisor is held
        // at 1 or more because a draw is subtracted from it.
        if (R.st.goalDistSq <= 26214400 || plpass::argF(P) > dR / 3 + 1024) {
            const std::int32_t den = std::max(1, 2 * (1536 + s40 + 2 * s50a15) - rnd(2 * s30));
            L += d / den + d / 768 + 20 + rnd((99 - s30) / 5) + lowBits(7);
        } else {
            const std::int32_t den = std::max(1, 2 * (2048 + s40 + 2 * s50a15) - rnd(2 * s30));
            L += d / den + 28 + rnd(s30 / 56);
        }
        // A low ball is raised in two steps, and the second test uses the lift after the first:
        // once it has reached 44, an opponent near the line adds nothing.
        if (L < 44) {
            if ((flagB & 4u) != 0)
                L += 8;
            if (L < 44 && P.hasNearOpponent(dir, 12, 9437184.0f))
                L += d / 4096 + 2 + s30 / 30;
        }
        L = std::clamp(L, 24, 80);
        const Manager* mg = Manager::current();
        // Without the random switch this is 0 and no draw is taken.
        const std::int32_t rr = (mg != nullptr && mg->randomSwitch != nullptr) ? lowBits(1023) : 0;
        // The strong foot loses the larger curl only when the passer moved faster than 6656 and
        // the skill roll also fails; at lower speed the roll is not made at all.
        if (c.strong && !(plpass::actionWordA(P) > 6656 && !pct(s30 - 30)))
            cb = -3584 - rr;
        else
            cb = -2560 - rr;
        if (c.strong && pct(s30 - 20))
            cb -= 512 + lowBits(511);
        V = P.passSkill() + R.st.topSpeed + 5632;
        if (d8(aRP, dir) <= 24)
            V -= 32 * s30;
        if (R.st.goalDistSq < 26214400)
            V -= 4096;
        if (plpass::argF(P) < 1536)
            V += 1024;
        if (wideOfPasser && std::abs(plcTrunc(pz)) > 5657) {
            cb -= (16 + k) * 32;
            V -= (64 + k) * 32;
            t += 8 + k / 16;
            if (d > 8192 && (flagB & 2u) != 0)
                V -= 1024;
            if (d > 2048)
                d -= 512;
        } else {
            V += 8 * k;
        }
        const float bx = px + static_cast<float>(gameAngleX(dir, d));
        const float bz = pz + static_cast<float>(gameAngleZ(dir, d));
        if (sqInt(bx, bz, static_cast<float>(P.st.attackDir * 13465), 0.0f) <= 26214400 &&
            d8(P.st.goalAngle, dir) <= 32 && P.ability2(12) >= 95)
            V = std::min(V, 8704);
    }

    // First speed and extra lift.
    const std::int32_t lo = std::max(4096, std::min(2 * d + 2048, H - 4096));
    std::int32_t y = c.chal ? rnd((99 - s30) / 16 + 2) : 0;
    if (c.first) {
        // One draw a statement: the order of the draws must not be left to
        // the compiler, or two builds would play two different matches.
        const std::int32_t h1 = rnd((99 - s30) / 5 + 8);
        H = H - 96 * h1 - H / 5 - rnd(99 - 4 * P.ability(23)) / 2 - 1024;
        if (argA >= 32)
            y += rnd((99 - s30) / 16 + 2);
    }
    // The extra lift can at most double what is already there.
    L += std::min(y, L);
    if (flat && d > 7168 && pct(s30 - 40))
        L = L * 12 / 10;

    std::int32_t M = H;
    // A fast negative vertical speed costs launch speed: at -3504 the limit drops by 2048 and a
    // further 1000.
    if (c.b.vspeed < -1504.0f)
        M = plcTrunc(static_cast<float>(H - 2048) - (-1504.0f - c.b.vspeed) / 2.0f);
    if (!pct(s30 - 20))
        V += rnd(rnd(99 - s30) * V / 1000);
    V = std::min(V, 22528);

    std::int32_t s = Player::searchLeadPassSpeed(&P, &R, dir, cb, M, V, V0, d / 4 + lo, d, t, L, 1);
    // A target beyond 8729 to the side is brought in to between 8218 and 8473 on the same side.
    // Only the direction changes; the speed found by the search stays.
    if (std::abs(c.ms.passTarget[1]) > 8729) {
        const std::int32_t z = 8473 - lowBits(255);
        dir = gameBallAngleToPoint(static_cast<float>(c.ms.passTarget[0]),
                                   static_cast<float>(c.ms.passTarget[1] >= 0 ? z : -z));
    }

    // The scatter amount.
    const bool curl = P.decideCurl() != 0;
    const std::int32_t slowdown = 6400 - 12 * P.st.speedPenalty;
    const std::int32_t wordA = plpass::actionWordA(P);
    // x is the speed scatter in thousandths. It is scaled by launch speed and limited to 500, so
    // 200 at a speed of 14336 becomes 100.
    std::int32_t x = 0;
    if (flat) {
        x = curl ? 2 * rnd(99 - s30) - c.s50a4 + 199 : rnd(99 - s30);
    } else {
        const std::int32_t s40 = datmanScaleAbove(P.ability(14), 40);
        if (curl || (!pct(s30 - 10) && wordA > slowdown))
            x = 2 * rnd(198 - s30 - s40) - c.s50a4 + 199;
        else
            x = rnd(297 - 2 * s30 - s40);
    }
    if (!c.strong)
        x += P.classPercent(100) - 100;
    if (c.first)
        x += rnd(99 - s30) + 50;
    // The run only hurts above a limit that the speed penalty lowers: with a penalty of 50 the
    // limit is 5800, and a run at 6440 adds 20.
    if (flat && wordA > slowdown)
        x += (wordA + 12 * P.st.speedPenalty - 6400) / 32;
    if (high && wordA > 4352)
        x += (wordA - 4352) / 32;
    if (!(pct(c.rel - 50) && pct(s30)))
        x += 2 * (argA + 30 * (flagB & 1u));
    if (inSet(plshot::motionId(P), {713, 924, 925}))
        x += 100;
    if (flat)
        x = P.passMotionLiftCap() * x / 16;
    x = std::clamp(x * s / 28672, 0, 500);

    // With a good approach or no opponent within 288, a strong foot, a passed roll and no
    // challenge, a ground ball varies both ways and a high ball only gains speed. In all other
    // cases the scatter only takes speed away.
    if ((argA < 36 || nO > 82944) && c.strong && pct(c.s50a13 - 40) && !c.chal)
        s = flat ? s * (1000 + gameRandomSigned(x / 2)) / 1000 : s * (1000 + rnd(x / 2)) / 1000;
    else
        s = s * (1000 - rnd(x)) / 1000;
    L = L * (1000 + gameRandomSigned(x / 2)) / 1000;
    // The other branches here leave the style as it stood.
    gamePassStyle() = static_cast<std::uint8_t>(flat ? 9 : 16);

    out = {s, L, dir, d, cb, &R};
}

// Aims at the receiver or the stored pass point, builds a window of launch speeds from skill,
// pressure and position, and lets the search choose within it. At the end a better placed
// team-mate may take over as receiver.
void receiverPass(Ctx& c, Strike& out)
{
    Player& P = c.P;
    Player* R = c.R;
    const std::int32_t s30 = c.s30;
    float px = static_cast<float>(plpass::pointX(P)), pz = static_cast<float>(plpass::pointZ(P));
    std::uint16_t dir = plpass::kickAim(P);
    if (c.kind == 2 || c.kind == 9) {
        // A slow receiver is aimed at directly rather than at the stored point. If he is close to
        // the ball or moves roughly along the attack, his velocity is added ballDist / 128 times:
        // 20 times at 2560.
        if (R->st.speed < 5888) {
            px = R->st.pos[0];
            pz = R->st.pos[2];
            if (R->st.ballDist < 1024 || d8(R->st.moveDir, P.st.baseFacing) <= 48) {
                const float f = static_cast<float>(R->st.ballDist / 128);
                px += R->st.vel[0] * f;
                pz += R->st.vel[2] * f;
            }
            dir = gameBallAngleToPoint(px, pz);
        }
        // With the bonus cleared, every later test treats kinds 2 and 9 as a pass without one.
        plpass::argF(P) = 0;
    }
    std::int32_t d = distToBall(px, pz);
    // The scattered distance serves the speed window and the lift. The search is given this exact
    // one, which is also what the strike reports.
    const std::int32_t d0 = d;
    if (c.first)
        d += gameRandomSigned(d * (10 + rnd((99 - s30) / 10)) / 100);

    // Direction.
    const std::uint16_t aim = plpass::kickAim(P);
    const std::int32_t nR = P.nearestOpponentTo(R->st.pos[0], R->st.pos[2]);
    const std::uint16_t cdir = Player::adjustPassForOpponents(&P, dir, std::max(d, R->st.ballDist), 4);
    const std::int32_t step = turnStep(d0, 3072, 4096) + (otherSecondNone(P) ? 1536 : 0);
    // The correction is used only if the ball would still end within 13465 of the centre along x;
    // otherwise the uncorrected direction stays.
    if (std::fabs(c.b.pos[0] + static_cast<float>(gameAngleX(cdir, d))) <= 13465.0f)
        dir = plTurnToward(cdir, aim, static_cast<std::uint16_t>(step));
    plpass::argB(P) = std::max(plpass::argB(P), d8(aim, dir));
    const std::int32_t argA = plpass::argA(P);
    const std::int32_t argB = plpass::argB(P);
    const std::uint8_t flagB = plpass::flag(P, 1);

    // Error and scatter.
    std::int32_t e = 10 * (99 - s30);
    std::int32_t w = 0;
    if (!c.strong) {
        const std::int32_t u = rnd(5 * s30);
        e += P.classPercent(u) - u;
    }
    if (c.chal) {
        w = 200 - rnd(2 * c.s50a4);
        e += 1280 - rnd(3 * c.s50a4);
    }
    e += 16 * argA;
    w += argA / 2;
    if (!c.strong)
        w = P.classPercent(w);
    if (c.first && !pct(c.rel - 50)) {
        e += 1246 - 10 * s30;
        w = 100 - rnd((99 - s30) / 2);
    }
    // Skill counts a second time here: at s30 = 69 an error of 300 shrinks to 90.
    e = e * (99 - s30) / 100;
    dir = P.situationEvalJ(pct(50) ? static_cast<std::uint16_t>(dir + rnd(e)) : static_cast<std::uint16_t>(dir - rnd(e)));

    if (c.strong && !c.chal && rnd(3) == 0)
        d = d * (1000 + rnd(w)) / 1000;
    else
        d = d * (1000 - rnd(w)) / 1000;

    // The speed window.
    const std::int32_t k = P.passSkill();
    const std::int32_t argF = plpass::argF(P);
    std::int32_t lo = 0, hi = 0;
    // lo and hi bound the launch speed. An opponent within 1536 (6 m) of the receiver raises lo,
    // so the ball gets there sooner. A short pass without bonus starts softer: distance 1024 and
    // skill 2000 give 1000 + 1024 + 6144 = 8168.
    if (argF != 0) {
        lo = nR < 2359296 ? k + 8192 : k + 7680;
        hi = k + 10240;
    } else {
        lo = d > 2048 ? k + 8192 : k / 2 + d + 6144;
        hi = k + 14336;
        if (nR < 2359296) {
            lo += 5 * c.s50a13 + 1024;
            hi += 5 * c.s50a13 + 512;
        }
    }
    if (c.kind == 2 || c.kind == 9)
        lo += 2048;
    hi += 4 * (5 * c.rel - 250);
    lo += R->st.goalDistSq > 16777216 ? 64 * argB : 128 * argB;
    if (R->st.action == 44 || ((d8(16384, dir) <= 32 || d8(16384, dir) >= 96) && std::fabs(R->st.pos[2]) > 7961.0f))
        lo -= 4608;

    const bool curl = P.decideCurl() != 0;
    // lo and hi take separate draws, so curl changes the width of the window as well as moving it
    // down.
    if (curl) {
        lo -= 2048 + lowBits(2047);
        hi -= 2048 + lowBits(2047);
    } else if (argF == 0) {
        if (plAiInPenaltyAreaAt(R, R->st.side & 1) || (R->st.goalDistSq < 16777216 && d8(c.b.goalAngle, dir) <= 48)) {
            const std::int32_t q = c.s50a13;
            if (argA >= 80) {
                lo += 20 * q + 512;
                hi += 20 * q;
            } else if (P.ability2(13) >= 95) {
                lo += 10 * q + 4096;
                hi += 10 * q + 4096;
            } else {
                lo += 10 * q + 2048;
                hi += 10 * q + 2048;
            }
        }
    } else if (d < 4096) {
        if (pct(s30 - 40) && sqInt(px, pz, static_cast<float>(P.st.attackDir * 13465), 0.0f) <= 21233664)
            lo = std::min(lo, R->st.topSpeed + 2048);
    }

    // The cap.
    if (c.first) {
        const std::int32_t h1 = rnd(99 - 5 * P.ability(23));
        hi = hi - h1 / 2 - 512 + rnd(25 * (99 - s30));
    }
    if (c.chal) {
        const std::int32_t h1 = rnd(3 * (33 - P.ability(23)));
        hi = hi - h1 / 2 - 1024 + rnd(15 * (99 - s30));
    }
    if (d < 3072 && argF != 0 && hi > 9472 && d8(P.st.baseFacing, dir) <= 16)
        hi = k + 14336;
    else if (argF >= 512)
        hi = std::min(hi, k + 18432);
    if (argA >= 80 && !pct(s30 - 20))
        hi = hi * 8 / 10;
    else
        hi = std::max(hi, 2048);
    const std::int32_t nO = P.distToNearestOpponent();
    // Unless both rolls succeed, an opponent within 288 or a bad approach cuts the upper limit: to
    // 60 percent with both, to 80 percent with one.
    if (!(pct(c.s50a4 - 20) && pct(s30 - 20))) {
        if (argA >= 36)
            hi = nO <= 82944 ? hi * 60 / 100 : hi * 80 / 100;
        else if (nO <= 82944)
            hi = hi * 80 / 100;
    }
    // The cuts above touch only hi and may bring it under lo, so the window is closed again here.
    lo = std::min(lo, hi);

    // Lift.
    std::int32_t L = d < 4608 ? Player::kickLift(1536 + c.s50a13, &P, d) : Player::kickLift(288 + c.s50a13, &P, d);
    if (d > 2048)
        L = std::max(L, 4);
    if (c.first && argA <= 64)
        L += 4 + rnd(s30 / 10);
    const std::int32_t motion = plshot::motionId(P);
    // For these two motions a ball more than 4 above the contact point is sent downward by an
    // eighth of the difference: contact at 100 and ball at 260 give a lift of -20.
    if ((motion == 457 || motion == 1020) && P.anime != nullptr) {
        P.motionContactPoint(motion, plMotionKey(P.anime), P.st.facing, plshot::mirror(P));
        const float cy = plcContactPoint()[1];
        if (c.b.pathY[0] > cy + 4.0f)
            L = plcTrunc((cy - c.b.pathY[0]) / 8.0f);
    }

    // Lead frames.
    const std::int32_t t1 = rnd(2 * (99 - s30));
    const std::int32_t t2 = rnd((99 - s30) / 5);
    const std::int32_t t3 = rnd((99 - c.s50a13) / 20);
    std::int32_t t = 12 - c.s50a13 / 5 - d / (t1 + 768) + argF / 128 - t2 + t3;
    if (c.chal)
        t = t - 4 - 2 * rnd((99 - s30) / 10);
    // The lead is meant for 4096 (16 m) and scales with distance: half of it remains at 2048.
    t = d * t / 4096;
    const std::int32_t a = d8(plAngleBetween(R->st.pos[0], R->st.pos[2], px, pz), R->st.moveDir);
    t += R->st.speed > 4352 ? a / 4 : a / 8;
    // The sum can be negative by now, hence the signed scaling.
    t = scaleSigned(t + (6400 - R->st.speed) / 512);

    // The search.
    std::int32_t v = k + 32768;
    if (argA >= 32)
        v -= 400 + 128 * (argA / 4);
    if (c.first) {
        const std::int32_t v1 = rnd((99 - s30) / 5 + 8);
        v = v - 96 * v1 - v / 5 - rnd(99 - 4 * P.ability(23)) / 2 - 1024;
    }
    if (c.chal) {
        const std::int32_t v1 = rnd(99 - 4 * P.ability(23));
        v = v - v1 / 2 - 96 * (rnd((99 - s30) / 5 + 8) + 16);
    }
    if (c.b.vspeed < -1504.0f)
        v = plcTrunc(static_cast<float>(v - 2048) - (-1504.0f - c.b.vspeed) / 2.0f);
    lo = lo - rnd(99 - s30) * lo / 1000;
    std::int32_t V0 = 6400 + rnd(12 * (99 - s30));
    if (c.chal)
        V0 += gameRandomSigned(2048 / (c.s50a4 / 10 + 1));
    const std::int32_t cb = -2048 - lowBits(2047);
    d = d0;
    std::int32_t s = Player::searchLeadPassSpeed(&P, R, dir, cb, v, lo, V0, lo / 2 + 2 * d0, d0, t, L, 0);
    // As in pointPass, but the ball may go nearer the side: the new target lies between 8602 and
    // 8665.
    if (std::abs(c.ms.passTarget[1]) > 8729) {
        const std::int32_t z = 8665 - lowBits(63);
        dir = gameBallAngleToPoint(static_cast<float>(c.ms.passTarget[0]),
                                   static_cast<float>(c.ms.passTarget[1] >= 0 ? z : -z));
    }

    // Scatter.
    std::int32_t x = 0;
    if (curl) {
        x = 2 * rnd(198 - s30 - datmanScaleAbove(P.ability(24), 40)) - c.s50a4 + 199;
        if (!c.strong)
            x += P.classPercent(60) - 60;
    } else {
        x = rnd(99 - s30);
        if (!c.strong)
            x += P.classPercent(64) - 64;
    }
    const std::int32_t wordA = plpass::actionWordA(P);
    if (wordA > 6400)
        x += (wordA - 6400) / 32;
    if (c.first)
        x += rnd(99 - s30) + 50;
    if (!(pct(c.rel - 50) && pct(s30)))
        x += 2 * (argA + 30 * (flagB & 1u));
    // With a bad approach and the ball under the reach height, the scatter grows by at least half
    // and does not depend on launch speed.
    if (c.b.pathY[0] < static_cast<float>(plcReach(P, 144)) && argA >= 80)
        x = x * (150 + rnd(99 - s30)) / 100;
    else
        x = x * s / 28672;
    if (inSet(motion, {713, 924, 925}))
        x += 100;
    x = std::clamp(x, 0, 500);
    if (argA >= 36)
        s = s * (1000 - rnd(x)) / 1000;
    else if (c.strong && pct(c.s50a13 - 40) && !c.chal)
        s = s * (1000 + gameRandomSigned(x / 2)) / 1000;
    else
        s = s * (1000 + gameRandomSigned(x)) / 1000;
    L = pct(50) ? L * (1000 + rnd(x / 2)) / 1000 : L * (1000 - rnd(x / 2)) / 1000;

    // The receiver check: a free team-mate nearer the pass point takes it.
    const std::uint8_t side = P.st.side & 1u;
    gameAiFindNearestTwoFrom(side, static_cast<float>(c.ms.passTarget[0]), static_cast<float>(c.ms.passTarget[1]), 1);
    const std::uint8_t* pair = gameAiCandidatePair(side);
    std::uint8_t ms = pair[0];
    // If the nearest man is missing or is the passer, the second is tried; the passer's own slot
    // then stands for nobody and is refused below.
    if (!validSlot(ms) || ms == P.st.slot)
        ms = validSlot(pair[1]) ? pair[1] : P.st.slot;
    Player* M = plcPlayerAt(ms);
    if (M != nullptr && M != R && M != &P && !M->isBusyForAction()) {
        // Only a pass without forward bonus changes its receiver, and speed, direction and lift
        // remain those found for the old one. With a bonus the receiver stays and the nearer man
        // is sent after the ball.
        if (plpass::argF(P) == 0) {
            R = M;
            P.st.targetSlot = M->st.slot;
            plpass::argF(P) = 0;
        } else {
            plshot::setActionDirect(*M, 27, 64);
        }
    }
    // The second candidate follows too if he is nearer to the passer than the receiver is, unless
    // the first is already the side's second ball player.
    if (M == nullptr || gameSideBallPlayer(side, 1) != M->st.slot) {
        Player* X = plcPlayerAt(pair[1]);
        if (X != nullptr && X != &P && X != R && !X->isBusyForAction() &&
            P.st.distSqTo[R->st.slot] > P.st.distSqTo[X->st.slot])
            plshot::setActionDirect(*X, 27, 64);
    }
    out = {s, L, dir, d, cb, R};
}

// Plays the ball over a distance without leading anyone, then takes the nearest active man to the
// landing point as receiver.
void crossPass(Ctx& c, Strike& out)
{
    Player& P = c.P;
    const std::int32_t az = std::abs(plcTrunc(P.st.pos[2]));
    const std::int32_t kd = plpass::kickDistance(P);
    // The ball goes no farther than the passer's own offset from the middle, but the limit never
    // falls under 2048: at z = -5000 a distance of 6000 becomes 5000.
    const std::int32_t d = kd > az ? std::max(az, 2048) : kd;
    const std::uint16_t dir = P.situationEvalJ(plpass::kickAim(P));
    const std::int32_t curl = -256 - lowBits(511);
    // The base speed falls from 16384 in the middle to 12288 at 8729 out, before the draw and the
    // skill term.
    std::int32_t s = 12288 + 4096 * (8729 - std::abs(plcTrunc(c.b.pos[2]))) / 8729;
    s = P.kickSpeedForDistance(d, s + lowBits(4095) + 2 * datmanScaleAbove(P.ability(13), 50), curl);
    s = std::min(s, 31744);
    const float px = c.b.pos[0] + static_cast<float>(gameAngleX(dir, d) - 384 * P.st.attackDir);
    const float pz = c.b.pos[2] + static_cast<float>(gameAngleZ(dir, d));
    c.ms.passTarget[0] = plcTrunc(px);
    c.ms.passTarget[1] = plcTrunc(pz);
    const std::int32_t L = Player::kickLift(d < 4608 ? 1536 : 480, &P, d);
    gameAiFindNearestActive(&P, px, pz);
    out = {s, L, dir, d, curl, plcPlayerAt(P.otherCandidateSlot())};
}

// Serves the stick-aimed kind 8 and any pass left without a receiver, which executePass turns into
// kind 6. kindBefore still tells that a high ball was asked for.
void freePass(Ctx& c, Strike& out, std::int32_t kindBefore)
{
    Player& P = c.P;
    std::uint16_t dir = 0;
    std::int32_t d = 0, s = 0, L = 0;
    if (c.kind == 8) {
        dir = plpass::kickAim(P);
        P.setPassDistanceFromGauge();
        d = plpass::kickDistance(P);
        // A pass within 45 degrees of the attack carries a forward bonus of 512.
        plpass::argF(P) = d8(dir, P.st.baseFacing) <= 32 ? 512 : 0;
        s = std::min(P.kickSpeedForDistance(d, d + 16 * (448 + d8(P.st.baseFacing, dir)), 0), 32768);
        L = Player::kickLift(d < 4608 ? 1536 : 384, &P, d);
    } else {
        d = 4096;
        s = 16384;
        const std::uint16_t aim = plpass::kickAim(P);
        // The direction is steered around opponents only while play is on; otherwise the ball
        // keeps the direction it has.
        if (gameIsPlayOn())
            dir = plTurnToward(Player::adjustPassForOpponents(&P, aim, 4096, 4), aim, 4096);
        else
            dir = c.b.dir;
        L = Player::kickLift(1536, &P, d);
    }
    // A high pass that lost its receiver stays high, with its lift held between 32 and 80.
    if (kindBefore == 3 || kindBefore == 7) {
        const std::int32_t per = 1024 + lowBits(1023);
        L = std::clamp(L + 32 + d / per + lowBits(7), 32, 80);
    }
    dir = P.situationEvalJ(dir);
    const std::int32_t curl = 256 - lowBits(511);
    const float px = c.b.pos[0] + static_cast<float>(gameAngleX(dir, d));
    const float pz = c.b.pos[2] + static_cast<float>(gameAngleZ(dir, d));
    c.ms.passTarget[0] = plcTrunc(px);
    c.ms.passTarget[1] = plcTrunc(pz);
    Player* K = plcPlayerAt(P.st.slot > 11 ? 12 : 1);
    std::int32_t f = 1;
    if (c.kind != 8) {
        // K is the man in the passer's own side's slot 1 or 12. For kind 6 the flag stays 1 only
        // if the ball heads toward him, lands within 2048 of the passer and no opponent is within
        // 2048 of K.
        f = (K != nullptr && d8(K->st.ballAngle, dir) > 96 && P.distSqToPoint(px, pz) < 4194304 &&
             K->distToNearestOpponent() > 4194304)
                ? 1
                : 0;
    }
    gameAiFindNearestTwoFrom(P.st.side & 1u, px, pz, f);
    out = {s, L, dir, d, curl, plcPlayerAt(P.otherCandidateSlot())};
}

}  // namespace

// One byte shared by the whole match: 0 until a pass sets it, then kept until the next write.
std::uint8_t& gamePassStyle()
{
    static std::uint8_t style = 0;
    return style;
}

// Settles the final kind, lets one branch compute the strike, then applies the parts common to
// all: control time, speed cap, curl, launch, records and sync. followUpPass later reads the kind,
// receiver and distance stored here.
void Player::executePass()
{
    Ball* ball = plMatchBall();
    MatchState* ms = gameMatch();
    Manager* mg = Manager::current();
    if (ball == nullptr || ms == nullptr || mg == nullptr)
        return;
    // In a network match only the owner who also controls the ball strikes it.
    if (mg->network != 0 && (!isSyncOwner() || !gameIsPlayerId(&ms->ballControllerId)))
        return;

    // The receiver: a slot outside 1..22 names nobody.
    std::int32_t kind = plpass::kickKind(*this);
    const std::int32_t kindBefore = kind;
    Player* R = validSlot(st.targetSlot) ? plcPlayerAt(st.targetSlot) : nullptr;
    std::int32_t rel = 0;
    if (R != nullptr) {
        rel = R->relationTo(this) + 1;
    } else if (kind != 5 && kind != 8) {
        kind = 6;
    }
    const std::int32_t motion = plshot::motionId(*this);
    // These motions cannot play a high ball here, so it becomes ground kind 1. kindBefore was
    // taken earlier and keeps the request.
    if ((kind == 3 || kind == 7) && inSet(motion, {397, 924, 925}))
        kind = 1;
    plpass::kickKind(*this) = static_cast<std::uint8_t>(kind);

    const bool strong = plshot::strongFoot(*this);
    Ctx c{*this, *ball, *ms, R, rel, kind, strong, (plpass::flag(*this, 1) & plpass::kFirstTime) != 0,
          st.frameCountdown != 0, sc(*this, 12, 30), datmanScaleAbove(ability(13), 50), datmanScaleAbove(ability(4), 50)};
    Strike k;
    if (kind == 5)
        crossPass(c, k);
    else if (kind == 6 || kind == 8)
        freePass(c, k, kindBefore);
    else if (kind == 1 || kind == 3 || kind == 4 || kind == 7)
        pointPass(c, k);
    else
        receiverPass(c, k);

    // The common end.
    gameTeamWorkSet(-static_cast<float>(framesAt(2)));
    if (c.first)
        gameTeamWorkAdd(-static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(rnd(3)))));
    std::int32_t s = passSpeedCap(*this, k.s, k.L, kind, strong);
    std::uint16_t dir = k.dir;
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(motion));
    const std::int32_t mirror = plshot::mirror(*this);
    // The curl side comes from the motion's own flag if set, then from the opposite foot for balls
    // within 24 steps of the facing, else from the side of the turn. The 16-bit difference wraps:
    // direction 0x1000 and facing 0xF000 give 0x2000, so 1.
    if (rec != nullptr && (rec->contactFlags() & 2u) != 0)
        ball->curlLeft = static_cast<std::uint8_t>(mirror);
    else if (d8(dir, st.facing) <= 24)
        ball->curlLeft = static_cast<std::uint8_t>(mirror ^ 1);
    else
        ball->curlLeft = static_cast<std::uint8_t>(static_cast<std::uint16_t>(dir - st.facing) <= 0x8000 ? 1 : 0);
    ball->curl = static_cast<std::uint16_t>(88 + rnd(40));
    ball->spin = k.spin;
    ball->pos[1] = ball->pathY[0];
    // The square would overflow 32 bits above 46340, so longer distances pass the largest value.
    dir = aimAgainstCurl(dir, s, k.L, k.d > 46340 ? 0x7FFFFFFF : k.d * k.d);
    // A swing of -100 means no limit. Otherwise the reach speed is scaled: swing 80 gives 90 / 90,
    // the full speed, while -60 falls to the minimum of 30 and leaves a third.
    if (rec != nullptr && rec->swing() != -100) {
        const std::int32_t r = rec->swing();
        const std::int32_t cap =
            (st.reachSpeed + 20 * datmanScaleAbove(ability(15), 50)) * std::max(30, (r + 100) / 2) / 90;
        s = std::min(s, cap);
    }
    ball->launch(this, dir, s, static_cast<float>(k.L), false);
    setBallTouchTiming(this);
    gameCameraRequestEffect(framesAt(8));
    ball->state = 4;
    if (s < 10240 && d8(dir, st.facing) <= 48 && anime != nullptr)
        anime->f.frameStep = 0.8f * gameFrameFactor();

    // The computer's decision record and the touch.
    const std::uint8_t rs = st.targetSlot;
    if (kind == 3 || kind == 7) {
        plAiSetPassDecision(this, 1, rs, 4);
        ball->setLastToucher(1);
        plAiReleaseMarkers(rs);
        ball->notifyCamera();
    } else if (kind == 5) {
        ball->setLastToucher(0);
        ball->pathLength = 1;
        plAiSetPassDecision(this, 0, rs, plAiRoleClass(st.slot) == 4 ? 7 : 1);
    } else {
        // Later tests overrule earlier ones: a receiver waiting in sub-states 128 to 130 replaces
        // the code for the kind, the passer's sub-state 82 replaces that, and a restart replaces
        // them all.
        std::uint8_t sub = kind == 1 ? 4 : kind == 2 ? 2 : kind == 4 ? 3 : 1;
        const Player* Rn = validSlot(rs) ? plcPlayerAt(rs) : nullptr;
        if (Rn != nullptr && (Rn->st.action == 5 || Rn->st.action == 6) && Rn->st.subState >= 128 &&
            Rn->st.subState <= 130)
            sub = 3;
        if ((st.action == 5 || st.action == 6) && st.subState == 82)
            sub = 17;
        if (ms->restartKind == 1)
            sub = 12;
        else if (ms->restartKind == 3)
            sub = 16;
        else if (ms->restartKind == 6)
            sub = 10;
        plAiSetPassDecision(this, 1, rs, sub);
        ball->setLastToucher(1);
        plAiReleaseMarkers(rs);
    }

    plpass::ballStance(*this) = 3;
    ball->retouchDelay = static_cast<std::uint8_t>(framesAt(8));
    // Stored only after the records above have used the earlier slot. The distance goes with it
    // because followUpPass sizes its search cone from it.
    st.targetSlot = k.R != nullptr ? k.R->st.slot : 255;
    plpass::kickDistance(*this) = k.d;
    postBallSyncEvent(1);
}

}  // namespace game
