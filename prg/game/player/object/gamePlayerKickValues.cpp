// The shared value rules of kicks and first touches: the direction window
// of each kick motion, the random spreads that shrink with ability, the
// error of a kick taken on an awkward ball, the lift of a first touch, the
// power floors by motion and the variation of a kick value by pressure.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// Dropping the top bit keeps the value non-negative, so the remainders taken from it are never
// negative.
std::int32_t random32() { return static_cast<std::int32_t>(sysRandomNext() & 0x7FFFFFFFu); }

// random mod d, negated for a negative d, 0 for 0.
std::int32_t randomMod(std::int32_t d)
{
    if (d > 0)
        return random32() % d;
    if (d < 0)
        return -(random32() % -d);
    return 0;
}

// A value between c and 2c.
std::int32_t spread(std::int32_t c) { return c + randomMod(c); }

// R40 stretches abilities 40..100 over 0..100, so 70 gives 50 and anything up to 40 gives 0. R50
// does the same from 50, so 75 gives 50.
std::int32_t R40(std::int32_t v) { return v > 40 ? (v - 40) * 100 / 60 : 0; }
std::int32_t R50(std::int32_t v) { return v > 50 ? (v - 50) * 100 / 50 : 0; }

// The offset is measured from the player's facing, 65536 to a full turn, and is given for one
// footing; the caller applies the mirror sign. The window goes to plTurnToward as its limit.
struct KickWindow {
    std::int32_t offset;
    std::int32_t window;
};

// The kick direction window of a kick motion (false: no entry).
bool kickWindow(std::int32_t m, KickWindow& w)
{
    switch (m) {
    case 13: case 247: w = {4096, 7168}; return true;
    case 10: case 223: w = {10752, 6656}; return true;
    case 37: case 233: case 257: w = {14336, 8192}; return true;
    case 236: w = {10240, 5120}; return true;
    case 255: w = {0, 19456}; return true;
    case 179: case 180: w = {32768, 6144}; return true;
    case 213: case 215: case 227: case 245: case 246: w = {-6144, 6144}; return true;
    case 204: w = {2048, 7168}; return true;
    case 209: w = {2048, 10240}; return true;
    case 244: w = {-2048, 8192}; return true;
    case 208: case 212: case 252: case 278: case 409: w = {10240, 8192}; return true;
    case 15: case 201: case 206: case 210: case 216: case 1962: w = {2048, 6144}; return true;
    case 1934: w = {2048, 6144}; return true;
    default: break;
    }
    // The other kick motions take the general row.
    const std::int32_t kind = plMotionKindOf(m);
    if (kind == 5 || kind == 6 || kind == 12) {
        w = {2048, 6144};
        return true;
    }
    return false;
}

std::int32_t ballClock(const Player& p) { return static_cast<std::int32_t>(p.st.kickClock); }

}  // namespace

// A motion without a window returns the direction unchanged. Otherwise the window's reference is
// facing plus the signed offset, wrapped to 16 bits: motion 13 at facing 62000 with sign 1 gives
// 66096, which becomes 560.
std::uint16_t Player::limitKickDirByMotion(std::uint16_t dir)
{
    const std::int32_t m = plMotionId(anime);
    KickWindow w{};
    // Motion 1940 is free of any window when restartKind is 1; in other cases it takes the same
    // values as the general row.
    if (m == 1940) {
        const MatchState* ms = gameMatch();
        if (ms != nullptr && ms->restartKind == 1)
            return dir;
        w = {2048, 6144};
    } else if (!kickWindow(m, w)) {
        return dir;
    }
    const std::int32_t sign = gamePlayerMirrorSign(anime);
    const auto ref = static_cast<std::uint16_t>(st.facing + sign * w.offset);
    return plTurnToward(dir, ref, static_cast<std::uint16_t>(w.window));
}

// Turns an amplitude into a random error with the same sign; a larger cls means a smaller error.
// Take a = 48, cls 1, a slow ball and no countdown. Ability 100 gives u = 100, D = 11 and P =
// 2..14, so the result is 1..11. Ability 40 gives u = 0, D = 24 and P = 54..73, so the result is
// 43..58.
std::int32_t Player::kickMotionAdjust(std::int32_t a, std::int32_t cls)
{
    const Ball* ball = plcBall();
    const plBallPathPoint b0 = plBallPathAt(0);
    const std::int32_t speed = ball != nullptr ? ball->speed : 0;
    const std::int32_t vs = b0.vspeed;
    const std::int32_t clock = ballClock(*this);
    // 1.
    switch (plMotionId(anime)) {
    case 1016: case 492: case 495: cls = 6; break;
    case 1024: case 1040: case 1068: case 286: cls = 2; break;
    case 520: cls = cls * 7 / 10; break;
    case 1023:
        if (clock >= plcT(48) && speed < 12288 && vs > 0 && vs < 12032)
            cls = 4;
        break;
    default: break;
    }
    // 2.
    const std::int32_t T = std::abs(vs) + speed;
    // T adds vertical and horizontal speed. A fast ball can only lower cls, and so enlarge the
    // error; an ability value of 95 or more escapes this step.
    if (T > 12288 && ability2(24) < 95) {
        if (T > 15872)
            cls = std::min(cls, 3);
        else if (b0.y < static_cast<float>(plcReach(*this, 48)))
            cls = std::min(cls, 4);
        else
            cls = std::min(cls, 5);
    }
    if (T > 8192 && b0.y < -48.0f && clock <= plcT(40))
        cls = std::min(cls, 3);
    // 3.
    const std::int32_t u = R40(ability(24));
    const std::int32_t D = static_cast<std::int32_t>(static_cast<std::int64_t>(a) * ((198 - u) / 2) / 198);
    // One draw a statement: the order of the draws must not be left to the
    // compiler, or two builds would play two different matches.
    const std::int32_t m1 = randomMod(D / 2);
    const std::int32_t M = D / 4 + m1 + randomMod(2 * a / 10);
    const std::int32_t P = M + (100 - u) * a / 100;
    // 4.
    std::int32_t o = cls * 256;
    // Shrinking the divisor enlarges the error: cls 2 gives 512, which becomes 358 here.
    if (st.frameCountdown != 0)
        o = o * 7 / 10;
    // 5.
    if (speed > 30 * u + 16384 && clock < plcT((speed - 15360) / 256 + 48)) {
        // The percent draw happens only when the clock and speed tests before it hold. Reordering
        // the conditions would change how many random numbers are used and shift every later draw.
        if (clock >= plcT(48) && vs < -3008 && gameRandomPercent(static_cast<std::uint16_t>(u - 70 < 0 ? 0 : u - 70)))
            o = o * 7 / 10;
        else if (clock >= plcT(40) &&
                 speed <= (static_cast<std::int32_t>(static_cast<float>(clock) * gameFrameFactor()) + 160) * 128)
            o = 448 + (random32() & 127);
        else
            o = 272 + random32() % 48;
    }
    // 6. Never a divisor below 320.
    o = std::max(o, 320);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(P) * 256 / o);
}

// The amplitude is made positive and capped at 48, so the error is never negative.
std::int32_t Player::kickMotionAdjustAbs(std::int32_t a) { return kickMotionAdjust(std::min(std::abs(a), 48), 1); }

// For a = 200, ability 40 gives c = 49 and a result of 49..97, while ability 100 gives c = 24 and
// 24..47.
std::int32_t Player::kickSpeedByAbility(std::int32_t a)
{
    const std::int32_t c = ((198 - R40(ability(24))) / 2) * a / 200 * 5 / 10;
    return spread(c);
}

std::int32_t Player::halfSpread(std::int32_t a) { return spread(a / 2 * 8 / 10); }

// Yields 2048..4095, 3072 or 0. Abilities up to 58 always pass the roll, because R40 is then at
// most 30 and the threshold at most 0; ability 100 passes on 70..99. The holder skips the roll,
// and no number is drawn for him.
std::int32_t Player::abilityRoll()
{
    const Ball* ball = plcBall();
    if (!plcIsHolder(*this) && random32() % 100 >= R40(ability(24)) - 30 && distToOpponentLeadPlain() < 65536)
        return 2048 + (random32() & 2047);
    const bool otherHolds = plcPossessorIsPlayer() && !plcIsPossessor(*this);
    const std::uint16_t touch = ball != nullptr ? ball->touchKind : 0;
    if (otherHolds || touch == 10 || touch == 11 || touch == 15 || plMotionId(anime) == 952 || st.action == 2 ||
        isOffBall() || (st.stickInput & 0x800u) == 0)
        return 0;
    return 3072;
}

// Vertical speed is negative while the ball rises. A rising ball met below the reach limit is
// answered directly from its speed: u = 50 and vs = -1880 give 600 * 1880 / 188000 = 6.
std::int32_t Player::touchLift()
{
    const Ball* ball = plcBall();
    const plBallPathPoint b0 = plBallPathAt(0);
    const float vs = static_cast<float>(b0.vspeed);
    const bool rises = b0.vspeed < 0;
    const float by = b0.y;
    const std::int32_t u = R40(ability(24));
    const float cy = plcContactPoint()[1];
    // 1.
    // Kept within -24..24 like every other lift, however fast the ball rises.
    if (cy < static_cast<float>(plcReach(*this, 64)) && cy < by && rises)
        return std::clamp(plcTrunc(-static_cast<float>(700 - 2 * u) * vs / 188000.0f), -24, 24);
    std::int32_t h;
    const std::int32_t m = plMotionId(anime);
    const bool holder = plcIsHolder(*this);
    if (m == 56 || m == 69 || m == 70 || m == 84 || m == 620) {
        // 2.
        if (rises && random32() % 100 >= R40(ability(10)))
            return gameRandomBelow(plcTrunc(vs / 188.0f * 7.0f / 10.0f));
        h = plcTrunc(by / static_cast<float>(32 - gameRandomBelow(u / 12)) - 2.0f);
    } else {
        // 3.
        if (holder || random32() % 100 < u) {
            // This branch never yields less than 2: vs = -1880 gives 4, and a falling 1880 gives
            // 0, which is raised to 2.
            if (by >= static_cast<float>(plcReach(*this, 48)))
                h = std::max(plcTrunc(2.0f - vs / 188.0f * 0.25f), 2);
            else
                h = plcTrunc(-(by / static_cast<float>(16 - gameRandomBelow(u / 12))) - 2.0f);
        } else {
            h = plcTrunc(2.0f - vs / 188.0f * 0.5f);
        }
        // Only a player who is not the holder pays for the angle between the ball's direction and
        // his facing.
        if (!holder && ball != nullptr)
            h += kickMotionAdjust(plcD8(ball->dir, st.facing) / 16, 1);
    }
    // 4.
    if (ball != nullptr && ball->speed > 10240 && std::fabs(vs) > 6016.0f)
        h += kickMotionAdjust(std::min(std::abs(plcTrunc(vs / 188.0f)), 48), 1);
    // 5.
    return std::clamp(h, -24, 24);
}

// The adjustments build on each other in this order, percentages before fixed amounts in each
// step. With option bit 0 set, 20000 first becomes 20400..20800.
std::int32_t Player::kickValueVariance(std::int32_t a, std::int32_t b)
{
    if ((plShared().optionWord & 1u) != 0)
        a = a * (102 + random32() % 3) / 100;
    const bool holder = plcIsHolder(*this);
    if (st.frameCountdown != 0 || distToOpponentLeadPlain() < 50176)
        a = a * (100 + gameRandomBelow((99 - R50(ability(4))) / 10)) / 100 + (holder ? 512 : 1024);
    if (plBallPathAt(0).y < -52.0f)
        a -= 256;
    if (!holder && plShared().kickAssist == 0)
        a += firstTouchSpread(static_cast<std::uint16_t>(b));
    return a;
}

// These are floors, so faster values pass unchanged: 15000 becomes 22528 in motion 10 but stays
// 15000 in an unlisted motion. A null player takes the general floor.
std::int32_t Player::minKickSpeedByMotion(std::int32_t a, Player* p)
{
    const std::int32_t m = p != nullptr ? plMotionId(p->anime) : 0;
    if (m == 10)
        return std::max(a, 22528);
    if (m == 201 || m == 238 || m == 431 || m == 730)
        return std::max(a, 17408);
    return std::max(a, 12288);
}

void Player::turnTowardBallOffset(std::int32_t offset)
{
    // The offset is given for the unmirrored motion, so mirroring flips its side.
    if (anime != nullptr && anime->f.mirror != 0)
        offset = -offset;
    const auto target = static_cast<std::uint16_t>(st.ballAngle + offset);
    st.facing = plTurnTowardScaled(2048, st.facing, target);
    st.moveDir = st.facing;
}

}  // namespace game
