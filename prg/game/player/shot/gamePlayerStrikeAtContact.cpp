// The speed a kick really gives the ball (the wanted speed against the
// incoming ball, the kicker's composure and the kick's lift; every kick
// executor asks it), and the strike of a one-touch kick of a ball in the
// air at the motion's contact frame: direction, speed and lift from the
// situation and the running motion, then the launch, the AI's note of the
// kick and the touch bookkeeping.
#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/pass/gamePlayerPassFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerKickSolve.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"

namespace game {

// Keeps the wanted speed w within a band around the incoming ball's speed figure v: m is the
// margin above it and q the margin below it. With v = 14336, L = 16, q = 4096 and w = 5000, h is
// 5008 and h + q = 9104 is under v, so the answer is 10240. A speed inside the band comes back as
// w itself, without the lift share that h adds for the comparisons.
std::int32_t Player::computeKickSpeed(std::int32_t w, std::int32_t L, std::int32_t m, std::int32_t q)
{
    const Ball* b = plMatchBall();
    // Each unit of lift above 16 widens the lower margin by 256 and each unit below narrows it, so
    // a lofted kick may take more pace off the ball than a flat one.
    q += (L - 16) * 256;
    // Pressed or just touched: the upper margin shrinks by up to a tenth,
    // the less the calmer the kicker (ability byte 4).
    if (distToOpponentLead() < 0x10000 || plpass::kickCountdown(*this) != 0)
        m = (datmanScaleAbove(ability(4), 50) + 900) * m / 1000;
    std::int32_t v = 0;
    if (b != nullptr) {
        v = static_cast<std::int32_t>(std::fabs(b->vspeed) * 0.5f + static_cast<float>(b->speed));
        const std::int32_t a = plAngleDiff8(b->dir, st.moveDir);
        // A ball travelling roughly the way the kicker moves counts for more as the angle opens:
        // at a = 0 the factor is 64/64, at a = 63 it is 85/64. From 64 on the figure is left
        // unscaled.
        if (a < 64)
            v = ((a + 192) / 3) * v / 64;
    }
    const std::int32_t h = std::abs(L) / 2 + w;
    // The clamp also covers a missing ball: v is then 0 and becomes 6144, so the margins below
    // still have a base to work from.
    v = std::clamp(v, 6144, 14336);
    m += v;
    // Too much was asked, so the upper edge is the answer. With v = 6144 and a margin of 8192, a
    // wanted 20000 at lift 20 comes back as 14336. A negative edge, possible with a negative
    // margin, becomes 2048.
    if (m < h)
        return m < 0 ? 2048 : m;
    if (h + q < v)
        return std::max(v - q, 2048);
    return w;
}

}  // namespace game

// ---------------------------------------------------------------- strike
namespace game {

namespace {

using namespace plshot;

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t v : list)
        if (v == m)
            return true;
    return false;
}

inline std::uint16_t u16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

// The ball counts as high at the contact when its path height at entry 0
// lies at most 8 below the contact point.
bool ballHighAtContact() { return plBallPathAt(0).y <= plcContactPoint()[1] + 8.0f; }

// The ball lies more than n above the contact point (heights grow upward,
// y downward).
bool contactOffsetAbove(float n) { return plcContactPoint()[1] - plBallPathAt(0).y > n; }

// (800 + a draw below 200) / 1000 of v.
std::int32_t pressedShare(std::int32_t v) { return v * (800 + static_cast<std::int32_t>(sysRandomNext() % 200u)) / 1000; }

// The running motion's lift clamp, margins and cap. The turn is the angle
// between the kick and the facing (1/256 turn); where the rule speaks of a
// turn part without giving it, 64 a 1/256 turn is taken off the margin.
std::int32_t strikeSpeedByMotion(Player& p, std::int32_t m, std::int32_t s0, std::int32_t& L, std::uint16_t d,
                                 bool pressed, bool deflected)
{
    const Ball* ball = plMatchBall();
    const std::int32_t turn = d8(d, p.st.facing);
    const std::int32_t speed = p.st.speed;
    const bool high = ballHighAtContact();
    // L is captured by reference and read at the moment of the call. Each branch therefore has to
    // settle L before calling kick, because the lift shifts the lower margin in computeKickSpeed.
    auto kick = [&](std::int32_t w, std::int32_t up, std::int32_t low) { return p.computeKickSpeed(w, L, up, low); };
    auto highLift = [&]() {
        if (high) {
            L = 12;
            s0 += 0x400;
        }
    };
    if (inList(m, {72, 711})) {
        L = std::clamp(L, 32, 64);
        return std::min(kick(s0, 0, 0x2000), 0x3000);
    }
    if (inList(m, {124, 149, 150, 720})) {
        // The rule's unnamed turn term is not added: the cap stands alone.
        s0 = std::min(s0, 0x5C00);
        if (pressed)
            s0 = pressedShare(s0);
        std::int32_t v = kick(s0, 0x2000, 0x1000);
        // A ball already faster than 0x3000 puts its own speed on top as a further limit, so these
        // motions cannot send a fast ball away faster than it came.
        if (ball != nullptr && ball->speed > 0x3000)
            v = std::min(v, ball->speed);
        return v;
    }
    if (inList(m, {119, 146, 170, 364, 465, 131})) {
        // These two motions drop the lift worked out earlier and take it from the ball's vertical
        // speed. Upward is negative, so a ball rising at -8640 gives a lift of 30, while a falling
        // ball gives a negative one that the next step raises to 24.
        if (m == 146 || m == 131)
            L = static_cast<std::int32_t>(-static_cast<float>(plBallPathAt(0).vspeed) / 288.0f);
        L = std::max(L, m == 170 ? 36 : 24);
        // A glancing contact keeps the lift it gained above 64. The caller clamps to 80 again
        // after this function returns.
        if (!deflected)
            L = std::min(L, 64);
        if (m == 131)
            L -= 8;
        const std::int32_t v = kick(s0, 0xC00, 0x2000);
        // The limit falls as the kick turns away from the facing, the more so the faster the
        // player runs. At speed 4096 a turn of 0 gives 20992 + 2048 = 23040, a turn of 64 gives
        // 20992 and a turn of 128 gives 16896.
        const std::int32_t cap = turn <= 64 ? 0x5200 + (64 - turn) * speed / 128 : 0x5200 - (turn - 64) * speed / 64;
        return std::min(v, cap);
    }
    if (inList(m, {133, 134, 167, 169, 171, 172, 722, 726})) {
        if (pressed)
            s0 = pressedShare(s0);
        // The upper margin is 16384 for a kick straight ahead and loses 64 for each 1/256 turn,
        // down to 8192 at a half turn.
        return std::min(kick(s0, std::max(0x2000, 0x4000 - turn * 64), 0x2000), 0x5200);
    }
    if (inList(m, {135, 143, 178, 166, 168})) {
        if ((m == 166 || m == 168) && high)
            L = 0;
        s0 = std::min(s0, 0x4C00);
        if (pressed)
            s0 = pressedShare(s0);
        return kick(s0, 0x1800, 0x2800);
    }
    if (m == 145) {
        highLift();
        const std::int32_t v = kick(s0, 0x2000, 0x2000);
        // The limit drops sharply once the turn passes 32. At speed 4800 a turn of 32 still allows
        // 22220 + 4800 = 27020, while a turn of 80 allows 17100 - 4800 = 12300.
        const std::int32_t cap = turn <= 32 ? 0x56CC + (64 - turn) * speed / 32 : 0x42CC - (turn - 32) * speed / 48;
        return std::min(v, cap);
    }
    if (inList(m, {147, 148})) {
        highLift();
        const std::int32_t v = kick(s0, 0x2000, 0x2000);
        // Mixes how far the kick leaves the running direction, at half weight, with how far the
        // body is turned from it. The mix is used when the kick lies within 32 of the facing;
        // otherwise the fixed limit stands.
        const std::int32_t u = d8(p.st.moveDir, d) / 2 + d8(p.st.moveDir, p.st.facing);
        std::int32_t cap = 0x52CC;
        if (d8(p.st.facing, d) <= 32)
            cap = u <= 32 ? 0x56CC + (64 - u) * speed / 32 : 0x4ACC - (u - 32) * speed / 64;
        return std::min(v, cap);
    }
    if ((m >= 157 && m <= 162) || inList(m, {164, 165, 723, 724, 725})) {
        if (contactOffsetAbove(8))
            L = 0;
        s0 = std::clamp(s0, 0x3800, 0x5C00);
        if (pressed)
            s0 = pressedShare(s0);
        // The margin above the ball's speed grows by half the running speed, so a player at speed
        // 4096 gets 2048 + 5120 = 7168.
        return kick(s0, speed / 2 + 0x1400, 0x2800);
    }
    if (inList(m, {173, 541, 917})) {
        L = std::min(L, 32);
        if (d8(p.st.facing, d) <= 32)
            s0 += speed;
        return std::min(kick(s0, 0x1200, 0x2800), 0x4800);
    }
    if (inList(m, {174, 175})) {
        L = std::min(L, 40);
        return std::min(kick(s0, 0x2000, 0x2800), 0x3C00);
    }
    if (inList(m, {176, 177}))
        return kick(std::min(s0, 0x4000), 0x2000, 0x2800);
    if (inList(m, {118, 120, 121, 125, 129, 130, 136, 138, 139, 140, 141, 142, 151, 362, 450, 721})) {
        L = std::min(L, 80);
        if (high)
            L = 12;
        // The ability adds 20 per scaled point and the turn takes off 64 per 1/256 turn. A scaled
        // ability of 40 with a turn of 32 gives 5920 - 2048 = 3872, before the deductions for
        // motions 120 and 142.
        std::int32_t up = (datmanScaleAbove(p.ability(21), 50) * 5 + 0x500) * 4 - turn * 64;
        if (m == 120)
            up -= 0xC00;
        else if (m == 142)
            up -= 0x400;
        if (pressed || plpass::kickCountdown(p) != 0)
            s0 = s0 * (static_cast<std::int32_t>(sysRandomNext() % 200u) / 2 + 900) / 1000;
        return std::min(kick(s0, up, 0x2000), 0x5C00);
    }
    if (inList(m, {763, 1160})) {
        if (ball != nullptr)
            L += ball->speed / 512;
        L = std::clamp(L, 32, 64);
        // The negative upper margin keeps the kick below the ball's own figure: when the margin is
        // not shrunk, a figure of 10000 allows at most 7952.
        return std::min(kick(s0, -2048, 0x2000), 0x5000);
    }
    if (m == 1020) {
        if (!deflected)
            L = std::max(L, -4);
        return kick(std::min(s0, 0x3000), -2048, 0x2800);
    }
    // A motion in none of the lists gets this fixed speed; s0 is not used and L stays as the
    // caller passed it.
    return 0x10000;
}


}  // namespace

// The kick speed that carries the ball the wanted distance, found by
// stepping the ball's flight (the prediction step, which leaves the match
// ball alone) and halving the speed range; the lift guessed is kept and
// reported back as the resulting lift.
std::int32_t solveKickForDistance(Player& p, std::uint16_t d, std::int32_t dist, std::int32_t lift,
                                  std::int32_t spin, std::int32_t& liftOut)
{
    // Set before the early return, so the caller has a usable lift even when there is no ball or
    // no distance to cover.
    liftOut = lift;
    const Ball* b = plMatchBall();
    if (b == nullptr || dist <= 0)
        return 2048;
    (void)p;
    const float f = gameFrameFactor();
    // Sums the ground distance of up to 120 simulated steps on a local BallMotion that starts at
    // the ball's present position. Height is left out of the sum.
    auto carry = [&](std::int32_t speed) {
        BallMotion c;
        c.state = 4;
        c.speed = speed;
        // Upward speed is negative, so a lift of 10 starts the flight at -1880 and a negative lift
        // drives the ball down.
        c.vspeed = -188.0f * static_cast<float>(lift);
        c.x = b->pos[0];
        c.y = b->pos[1];
        c.z = b->pos[2];
        c.dir = d;
        c.spin = spin;
        Ball* mb = plMatchBall();
        float travelled = 0.0f;
        for (int i = 0; i < 120 && c.speed > 0; ++i) {
            const float x0 = c.x, z0 = c.z;
            mb->step(&c, f, true);
            travelled += std::sqrt((c.x - x0) * (c.x - x0) + (c.z - z0) * (c.z - z0));
            // A lifted ball is measured to where it comes down close to the ground, not to the end
            // of its roll. The first three steps are exempt, because the ball may still be low
            // just after the start.
            if (lift > 0 && i > 2 && c.y >= -28.0f)
                break;
        }
        return travelled;
    };
    std::int32_t lo = 2048, hi = 0x10000;
    // The halving relies on a faster kick carrying at least as far. Fourteen rounds shrink the
    // range of 63488 to a few units. A distance that no speed reaches pushes lo up towards 0x10000
    // instead of failing.
    for (int i = 0; i < 14 && lo < hi; ++i) {
        const std::int32_t mid = (lo + hi) / 2;
        if (carry(mid) < static_cast<float>(dist))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Picks a base direction and a step for the running motion and passes them with the wanted
// direction to plTurnToward. Angles are 16-bit with 0x10000 as a full turn, so sums and
// differences wrap. Without a ball or a motion the answer is the facing.
std::uint16_t Player::limitKickDirection(std::uint16_t wanted)
{
    const Ball* b = plMatchBall();
    if (b == nullptr || anime == nullptr)
        return st.facing;
    const std::int32_t m = motionId(*this);
    const bool mirrored = mirror(*this) != 0;
    const std::uint16_t F = st.facing;
    // F - K unmirrored, F + K mirrored.
    auto off = [&](std::int32_t k) { return static_cast<std::uint16_t>(mirrored ? F + k : F - k); };
    const bool side = b->speed > 6144 && (d8(b->dir, st.moveDir) >= 96 || (st.speed < 3584 && d8(b->dir, st.ballAngle) >= 96));
    // A ball moving faster than 6144 against the player's run, or against the ball's bearing when
    // the player is slow, adds 0x1800 to the step of the cases that use X. Motion 125 then goes
    // from 0x0C00 to 0x2400.
    const std::int32_t X = side ? 0x1800 : 0;
    const bool high = ballHighAtContact();
    std::uint16_t base = F;
    std::int32_t step = 0;
    switch (m) {
    case 72: case 131: case 143: case 146: case 170: case 364: case 711: base = u16(F + 0x8000); step = 0x1800; break;
    case 119: base = u16(F + 0x8000); step = 0x1000; break;
    case 118: case 140: step = 0x1200; break;
    case 124: case 129: case 149: case 167: case 169: case 470: case 726: step = 0x2000; break;
    case 133: case 176: step = 0x3000; break;
    case 157: case 164: case 173: case 541: case 723: case 917: step = 0x1000; break;
    case 160: case 1020: step = 0x1C00; break;
    case 144: case 152: base = u16(mirrored ? F - 0x1000 : F + 0x1000); step = 0x1000; break;
    case 120: base = off(0x5000); step = 0x0C00; break;
    case 125: base = off(0x4000); step = X + 0x0C00; break;
    case 130: base = off(0x4000); step = X + 0x2000; break;
    case 150: case 166: case 168: base = off(0x2800); step = X + 0x2800; break;
    case 148: base = off(0x2800); step = 0x0C00; break;
    case 465: base = off(0x4800); step = 0x0C00; break;
    case 121: case 134: case 138: case 141: case 158: case 161: case 165: case 171: case 174: case 177: case 362:
    case 721: case 724: base = off(0x1800); step = X + 0x1000; break;
    case 139: case 151: case 720: base = off(0x3400); step = X + 0x1400; break;
    case 122: case 123: case 135: case 159: case 162: case 172: case 175: case 178: case 722:
        base = off(0x2000);
        step = X + 0x2800;
        break;
    case 142:
        base = off(high ? 0x3800 : 0x2800);
        step = X + (high ? 0x1800 : 0x0C00);
        break;
    case 450: case 725:
        base = off(high ? 0x2000 : 0x1800);
        step = X + (high ? 0x1000 : 0x0C00);
        break;
    case 136: {
        const std::uint16_t r = plTurnToward(wanted, F, 0x2000);
        // At a run the result is taken through a second pass, this time against the running
        // direction, so both facing and movement bear on the kick.
        return st.speed > 5120 ? plTurnToward(r, st.moveDir, 0x2000) : r;
    }
    case 763: case 1160: base = st.moveDir; step = 0x1200; break;
    // For a motion without a case the wanted direction is dropped and the kick follows the facing;
    // motion 145 is one of these.
    default: return F;
    }
    return plTurnToward(wanted, base, u16(step));
}

std::uint16_t Player::clampToFootLine(std::uint16_t direction, const float* point)
{
    if (point == nullptr)
        return direction;
    float foot[4];
    bodyPoint(foot, 1);
    // Within 32 units (1024 squared) the line from the foot to the point is too short to give a
    // steady angle, so the direction is left alone.
    if (gameSquaredDistanceInt(foot[0], foot[2], point[0], point[2]) <= 1024)
        return direction;
    const std::uint16_t line = plAngleBetween(foot[0], foot[2], point[0], point[2]);
    return plTurnToward(direction, line, 0x2000);
}

std::uint16_t Player::kickDirectionNoise(std::uint16_t direction)
{
    const std::int32_t m = motionId(*this);
    if (inList(m, {119, 120, 131, 146, 148})) {
        // One draw: its low bit picks the side, the rest the size, below
        // 1/64 turn.
        const std::uint32_t r = sysRandomNext();
        // For r = 0xA07 the low bit is 1 and the rest is 1283, which leaves 259, so the direction
        // turns by +259.
        const std::uint32_t amount = (r >> 1) % 0x400u;
        direction = static_cast<std::uint16_t>((r & 1u) != 0 ? direction + amount : direction - amount);
    }
    const Ball* b = plMatchBall();
    // The foot line applies to every motion, not just to those that draw noise above.
    return b != nullptr ? clampToFootLine(direction, b->pos) : direction;
}

// Runs in a fixed order: the situation gives d, sp and L, later steps correct them, and launch
// receives the result. Many draws sit behind conditions or short-circuit tests, so moving a test
// or a draw changes the random sequence for what follows.
void Player::strikeAtContact()
{
    Manager* mgr = Manager::current();
    Ball* ball = plMatchBall();
    MatchState* s = gameMatch();
    if (ball == nullptr || s == nullptr || anime == nullptr)
        return;
    // 1. The authoritative machine strikes and synchronises the ball.
    const bool decide = mgr == nullptr || mgr->network == 0 || gameNetAiOverride();
    if (!decide)
        return;
    const std::int32_t m = motionId(*this);
    const std::uint8_t rid = plpass::targetId(*this);
    // An id outside 1 to 22 means no receiver, and the kick is then chosen by pressure and
    // position.
    const Player* R = rid >= 1 && rid <= 22 ? plcPlayerAt(rid) : nullptr;
    // Multiplying by the attack direction makes ax grow towards the goal being attacked for either
    // side, so the limits below need no case per team.
    const float ax = static_cast<float>(st.attackDir) * st.pos[0];
    const float contactY = plcContactPoint()[1];
    const bool pressed = pressureTest() != 0;
    std::uint16_t d = plpass::passDir(*this);
    std::int32_t sp = 0, L = 0;
    bool deflected = false;

    // 2. Direction, speed and lift by the situation.
    if (R != nullptr) {
        const std::int32_t dist = static_cast<std::int32_t>(std::sqrt(st.distSqTo[rid]));
        const std::int32_t t = datmanScaleAbove(ability(21), 50);
        // A weaker kicker gets a wider spread. At t = 49 the spread is 12 around 120 percent while
        // the countdown runs, and 5 around 100 percent otherwise.
        const std::int32_t f = plpass::kickCountdown(*this) != 0 ? 120 + gameRandomSigned((99 - t) / 5 + 2)
                                                                : 100 + gameRandomSigned((99 - t) / 10);
        const std::int32_t s0 = dist * f / 100;
        // One draw a statement: the order of the draws must not be left to
        // the compiler, or two builds would play two different matches.
        const std::int32_t per = gameRandomSigned(t) + 512;
        const std::int32_t L0 = s0 / per - 20 + static_cast<std::int32_t>(sysRandomNext() & 7u);
        std::int32_t L1 = 0;
        const bool early = ax < 6732.5f || sysRandomNext() % 3u == 0;
        // A low pass with an opponent near its line gains 16 to 31 lift to clear him. The distance
        // is squared as a float because an int square would overflow above 46340.
        if (early && L0 < 24 && plBallPathAt(frames(8)).speed > 0x3000 &&
            hasNearOpponent(d, 6, static_cast<float>(s0) * static_cast<float>(s0)))
            L1 = std::min(L1 + 16 + static_cast<std::int32_t>(sysRandomNext() & 15u), 48);
        ball->spin2 = 0;
        sp = solveKickForDistance(*this, d, s0, L0 + L1, -128, L);
    } else if (!pressed && ax <= 9264.0f) {
        std::int32_t len = 0, lift = 0;
        // Deep enough in the own half the longer kick is certain and no bit is drawn; further up
        // the pitch one bit chooses between the two lengths.
        if (ax <= -2048.0f || (sysRandomNext() & 1u) == 0) {
            len = 4096 + gameRandomSigned(512);
            const std::int32_t per = static_cast<std::int32_t>(sysRandomNext() & 255u) + 512;
            lift = len / per - 12 + static_cast<std::int32_t>(sysRandomNext() % 20u);
        } else {
            len = 2048 + gameRandomSigned(1024);
            const std::int32_t per = static_cast<std::int32_t>(sysRandomNext() & 255u) + 512;
            lift = len / per - 24 + static_cast<std::int32_t>(sysRandomNext() & 31u);
        }
        sp = solveKickForDistance(*this, d, len, lift, -64 - static_cast<std::int32_t>(sysRandomNext() & 255u), L);
        const std::int32_t r = gameRandomSigned(sp / 8);
        std::int32_t k = static_cast<std::int32_t>(sysRandomNext() & 3u);
        if (L < 24 && hasNearOpponent(d, 12, static_cast<float>(len) * static_cast<float>(len)))
            k += static_cast<std::int32_t>(sysRandomNext() & 7u) + 24;
        // The deduction grows with k. With a factor of 8, k = 2 costs 188 and k = 30, after an
        // opponent was found near, costs 2820.
        sp = sp + r + (static_cast<std::int32_t>(sysRandomNext() & 7u) + 4) * k * -188 / 16;
        sp = std::max(sp, 8192);
        L = std::min(L, 16);
        // The ball is above the contact point, so it is played flatter and slower. This comes
        // after the floor of 8192, so a lift of 16 can still bring that speed down to 7440.
        if (plBallPathAt(0).y < contactY && L > 8) {
            sp += (L - 8) * -188 / 2;
            L = 8;
        }
    } else if (!pressed) {
        const float gx = 10649.0f * static_cast<float>(st.attackDir);
        d = angleToPoint(gx, 0.0f);
        const std::int32_t len = std::clamp(distToPointInt(gx, 0.0f), 1024, 2048);
        // len / 1024 is 1 or 2 here, so the guessed lift lies between -23 and 1 and the ball is
        // mostly played downwards.
        const std::int32_t guess = std::min(len / 1024 - 24 + static_cast<std::int32_t>(sysRandomNext() % 24u), 20);
        sp = solveKickForDistance(*this, d, len, guess, -256 - static_cast<std::int32_t>(sysRandomNext() & 255u), L);
        sp += gameRandomSigned(sp / 8);
        // The first draw's value is not used, but it advances the random sequence; taking it out
        // would shift the draws that follow.
        if (plpass::kickCountdown(*this) != 0) {
            (void)sysRandomNext();
            sp += gameRandomSigned(1024);
        }
    } else {
        if (m == 136 && ax < -9264.0f && d8(st.facing, d) <= 24)
            d = st.facing;
        std::int32_t s0 = static_cast<std::int32_t>(sysRandomNext() & 1023u) + 7168;
        if (distToOpponentLead() < 0xC400 && !pct(plpass::pressureSkill(*this)))
            s0 = (static_cast<std::int32_t>(sysRandomNext() % 3u) + 8) * s0 / 10;
        if (d8(st.moveDir, st.facing) <= 32 && d8(st.moveDir, d) <= 32 && st.speed > 4096)
            s0 += (st.speed - 4096) / 4;
        // Moving away from the facing costs pace: half the running speed when the kick roughly
        // follows the movement, all of it otherwise.
        if (d8(st.moveDir, st.facing) >= 96)
            s0 -= d8(d, st.moveDir) <= 40 ? st.speed / 2 : st.speed;
        // s0 is a distance for the solver, not a speed. At 0 the solver answers 2048, which the
        // floor of 6144 further down then raises.
        s0 = std::clamp(s0, 0, 0x3000);
        const std::int32_t per = static_cast<std::int32_t>(sysRandomNext() & 255u) + 512;
        L = s0 / per + 20 + static_cast<std::int32_t>(sysRandomNext() % 12u);
        if (plpass::kickCountdown(*this) != 0)
            L += static_cast<std::int32_t>(sysRandomNext() & 7u);
        const bool volley = inList(m, {145, 146, 148});
        if (volley)
            L += 12 + static_cast<std::int32_t>(sysRandomNext() & 15u);
        if (inList(m, {159, 169, 172, 178, 722}))
            L += -4 + static_cast<std::int32_t>(sysRandomNext() & 15u);
        std::int32_t u = 0;
        // A falling ball has a positive vertical speed and adds lift: 11280 gives 60 / 3 = 20
        // before the draw. The sum is held to 32.
        if (ball->speed > 16384)
            u = std::min(static_cast<std::int32_t>(ball->vspeed / 188.0f / 3.0f) + static_cast<std::int32_t>(sysRandomNext() & 7u), 32);
        else
            u = static_cast<std::int32_t>(sysRandomNext() % 12u);
        u += gameRandomBelow(volley ? ball->speed / 1024 : ball->speed / 2048);
        L += gameRandomBelow(u / 2);
        L = std::min(L, 72);
        if (ax <= -6732.5f || hasNearOpponent(d, 16, static_cast<float>(s0) * static_cast<float>(s0)) ||
            (sysRandomNext() & 1u) != 0 || m == 130) {
            if (ball->touchKind == 8 && sysRandomNext() % 3u != 0)
                L -= 8;
            else
                L -= 16 + static_cast<std::int32_t>(sysRandomNext() % 24u);
        }
        std::int32_t lift = L;
        // lift is separate from L because the solver takes the lift by value and writes its result
        // through a reference.
        sp = solveKickForDistance(*this, d, s0, L, -256 - static_cast<std::int32_t>(sysRandomNext() & 127u), lift);
        L = lift;
        // Height is paid for with pace. At L = 30 and a factor of 9 the speed drops by 1692.
        if (L > 16)
            sp += (static_cast<std::int32_t>(sysRandomNext() % 3u) + 8) * (16 - L) * 188 / 14;
        sp = std::max(sp, 6144);
    }
    if (R == nullptr) {
        // Without a receiver, turning away from the facing costs speed. At a half turn the factor
        // is 768/896, so 8960 becomes 7680.
        sp = sp * 768 / (d8(d, st.facing) + 768);
        if (contactY - plBallPathAt(0).y <= 32.0f && L < 32) {
            const std::int32_t x = static_cast<std::int32_t>(sysRandomNext() % 12u);
            L += x;
            sp -= 32 * x;
        }
    }

    // 3. Noise, the lift's range and the direction the motion can give.
    d = kickDirectionNoise(d);
    L = std::clamp(L, -80, 80);
    d = limitKickDirection(d);

    // 4. A ball from the side glances off. Both the turn-in limit and the
    // turn-in count in the speed allowance are scaled to the frame rate.
    const std::int32_t turnIn = st.actionStep;
    // The speed needed for a glance starts at 16384 and rises by 256 per scaled turn-in frame
    // until it levels off at 0x6000, reached at 32. A longer turn-in therefore copes with a faster
    // ball, but not beyond that level.
    if (d8(ball->dir, st.facing) >= 80 && turnIn <= frames(40) &&
        !(ball->speed <= 0x6000 && ball->speed <= (frames(turnIn) + 64) * 256)) {
        const bool third = sysRandomNext() % 3u == 0;
        if (third || d8(d, ball->dir) > 32 || (ball->vspeed >= -1504.0f && plBallPathAt(0).y > contactY))
            d = static_cast<std::uint16_t>(d + gameRandomSigned(8192));
        else
            d = static_cast<std::uint16_t>(ball->dir + gameRandomSigned(10240));
        L += ball->speed / (static_cast<std::int32_t>(sysRandomNext() & 255u) + 512);
        // The faster the ball, the more the kick loses: at 24576 the loss is 48 * 1316 / 10 =
        // 6316. A result outside 2048 to 0x10000 becomes 2048.
        sp += (ball->speed / 512) * -1316 / 10;
        if (sp < 2048 || sp > 0x10000)
            sp = 2048;
        deflected = true;
    }

    // 5. The lift against the height of the contact.
    if (!inList(m, {119, 120, 131, 145, 146, 170, 364, 465, 1020})) {
        const std::int32_t h = static_cast<std::int32_t>(contactY - plBallPathAt(0).y);
        // h is positive when the ball is above the contact point. With h = 40 and L = 5 the lift
        // rises to 20 and costs 15 * 94 = 1410 speed, stopping at 0. Lowering the lift for a ball
        // below the point costs nothing.
        if (std::abs(h) > 4 && ((h > 0 && L < h / 2) || (h < 0 && L > h / 2))) {
            const std::int32_t old = L;
            L = h / 2;
            if (L > old) {
                const std::int32_t loss = (L - old) * 94;
                sp = loss > sp ? 0 : sp - loss;
            }
        }
    }

    // 6. The motion's own speed rule.
    sp = strikeSpeedByMotion(*this, m, sp, L, d, pressed, deflected);

    // 7. A mis-hit off the contact point.
    {
        const float* c = plcContactPoint();
        const plBallPathPoint b0 = plBallPathAt(0);
        const float dx = b0.x - c[0], dy = b0.y - c[1], dz = b0.z - c[2];
        const std::int32_t r = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz));
        if (r >= 28 && !inList(m, {143, 364, 465})) {
            // The kick is pulled halfway towards the line from the contact point to the ball.
            // Speed and lift shrink as well, but just for kicks above 0x3800: 20000 at r = 30
            // becomes 19000.
            d = plAngleMidway(d, plAngleBetween(c[0], c[2], b0.x, b0.z));
            if (sp > 0x3800) {
                const std::int32_t pc = r < 41 ? 95 : 90;
                sp = sp * pc / 100;
                L = L * pc / 100;
            }
        }
    }

    // 8. Lift, spin and curl; 9. the launch.
    L = std::clamp(L, -80, 80);
    std::int32_t spin = -static_cast<std::int32_t>(sysRandomNext() & 4095u);
    // A downward kick gets spin of the opposite sign at half strength, 0 to 2047 instead of 0 to
    // -4095.
    if (L < 0)
        spin = -(spin / 2);
    // The 16-bit difference wraps, so the side comes out right across the zero angle: facing
    // 0x0100 and d = 0xFF00 give 0x0200 and side 1. A kick straight along the facing also gives 1.
    const std::uint8_t curlSide = static_cast<std::uint16_t>(st.facing - d) <= 0x8000 ? 1 : 0;
    const std::uint16_t curl = static_cast<std::uint16_t>(48 + sysRandomNext() % 48u);
    ball->launch(this, d, sp, static_cast<float>(L), false);
    ball->spin = spin;
    ball->curlLeft = curlSide;
    ball->curl = curl;

    // 10. The AI's note of the kick: a receiver playing a one-touch return
    // relays the ball and notes it as a clearance of sub-kind 1; otherwise
    // a pass to the receiver, or a reset note without one.
    if (plpass::kickVariant(*this) == 1) {
        if (gameAiDecisionGate() && plAiPrecheck(this, 1) == 0)
            plAiSetClearanceDecision(this, 1);
    } else if (R != nullptr) {
        plAiSetPassDecision(this, 0, rid, 1);
    } else if (gameAiDecisionGate() && plAiPrecheck(this, 1) == 0) {
        s->aiDecision.reset();
    }

    // 11. Touch bookkeeping.
    setBallTouchTiming(this);
    ball->state = 4;
    ball->retouchDelay = static_cast<std::uint8_t>(frames(4));
    ball->contactDelay = static_cast<std::uint8_t>(frames(3));
    // The angle runs to 128, so the division gives 0 to 8 frames before scaling, and the value is
    // passed on negated.
    gameTeamWorkSet(-static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(d8(ball->dir, st.facing) / 16))));
    ball->notifyCamera();
    ball->setLastToucher(0);
    if (inList(m, {119, 131, 146}))
        plpass::kickDir(*this) = static_cast<std::uint16_t>(mirror(*this) != 0 ? st.facing + 0x3000 : st.facing - 0x3000);
    else if (!inList(m, {135, 149, 150}))
        plpass::kickDir(*this) = static_cast<std::uint16_t>(L);
    // Posted last, once the ball's motion, delays and toucher are set. A machine that does not
    // decide the strike returned early and does not get here.
    postBallSyncEvent(1);
}

}  // namespace game
