// Whether a motion started now can bring its contact point onto the ball at
// a frame of its predicted path, and whether it suits the way the ball and
// the player move: the needed run speed against the motion's cap, then a
// list of rejections and acceptances. A rejection may tell path-scanning
// callers that no later frame can succeed either.
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// N is deduced from the array, so the list must be passed as a real array and not as a pointer.
// The scan is linear and needs no sorted order.
template <std::size_t N>
bool among(std::int32_t v, const std::int32_t (&list)[N])
{
    for (std::int32_t x : list)
        if (x == v)
            return true;
    return false;
}
// Both ends count as inside, so within(m, 100, 102) covers three motions.
bool within(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::int32_t roundi(float v) { return static_cast<std::int32_t>(std::lround(v)); }
std::int32_t minI(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
std::int32_t maxI(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

// round(D x speedScale x 256 / T) for a travel T > 0.
std::int32_t roundedNeed(std::int32_t D, std::int32_t T)
{
    // With a speed scale of 256, a gap D of 100 and a travel T of 2048 the need is 100 x 256 x 256
    // / 2048 = 3200. T must be above 0, which the caller tests before the first use.
    const double v = std::round(static_cast<double>(static_cast<float>(D) * plcSpeedScale() * 256.0f / static_cast<float>(T)));
    // A tiny travel under a large gap can exceed the integer range, and casting such a double is
    // undefined, so the value is held at the largest speed before the cast.
    return v >= 2147483647.0 ? 0x7FFFFFFF : static_cast<std::int32_t>(v);
}

// The speed cap P of step 4.
std::int32_t speedCap(const Player& p, std::int32_t m, std::int32_t X, std::int32_t& k, bool& reject, std::int32_t aV,
                      std::int32_t aT, std::uint16_t v, std::uint16_t b, const plBallPathPoint& bi, const float* P0,
                      const Ball& ball, bool holder, bool controller)
{
    const std::int32_t s = p.st.speed, L = p.st.topSpeed;
    // The general cap is higher when the ball rolls roughly the way the player moves. Many motions
    // below tighten P further, while others ignore it and work from the current speed s or the top
    // speed L.
    std::int32_t P = plcD8(ball.dir, p.st.moveDir) < 64 ? 7424 : 6400;
    const bool mirrored = p.anime != nullptr && p.anime->f.mirror != 0;
    auto as463 = [&](std::int32_t q) {
        // The limit of s + 1536 applies only above 2560, so the cap is not monotonic in s: with P
        // at 7424 a speed of 2560 gives 6400, but 2561 gives 4097. Action 14 then allows no more
        // than the current speed.
        if (s > 2560)
            q = minI(q, s + 1536);
        q = minI(q, 6400);
        if (p.st.action == 14)
            q = minI(q, s);
        return q;
    };
    // The floor is applied last and wins even over the top speed. With L at 5800, s = 5000 gives
    // 5800, while s = 3000 gives 4024 and is raised to 5376.
    auto as1021 = [&]() { return maxI(minI(s + 1024, L), 5376); };
    switch (m) {
    case 47: case 355: case 372: case 943:
        // The floor of 4352 lets a slow player still take these motions: s = 3000 gives 4024,
        // raised to 4352.
        return maxI(minI(minI(P, s + 1024), 6400), 4352);
    case 61: case 62: case 63: case 65: case 66: case 67: case 892: case 893: case 923:
    case 1001: case 1002: case 1003: case 1004: case 1005: case 1006:
        return P;
    case 286: case 966: case 967: case 968: case 1014: case 1040: case 1068:
        return minI(P, 4608);
    case 356:
        return minI(s + 512, 6400);
    case 371: case 1018: case 1019: case 1032:
        if (s > 6400) {
            // The 0 returned with reject is not a cap. The caller must look at reject before it
            // uses the result.
            reject = true;
            return 0;
        }
        return maxI(minI(minI(P, s * 95 / 100), 4352), 3072);
    case 394:
        if (s < 4352 || X > 2 * L) {
            reject = true;
            return 0;
        }
        // k is the caller's own mode, passed by reference. Setting it to 2 turns on the relaxed
        // handling for the rest of the check, so motion 394 is not held to the cap returned here.
        k = 2;
        return P;
    case 413: case 439: case 783: case 785: case 787: case 920: case 977:
        return L;
    case 452: case 453: case 526: case 528: case 957: case 958: case 959: case 960: case 961: case 964:
        return maxI(holder ? s + 512 : L, 4096);
    case 454:
        return minI(maxI(minI(P, s * 9 / 10), 1536), 4352);
    case 475: case 476: case 894: case 895: case 951: case 1000: case 1008: case 1009: case 1010: case 1030:
    case 1035: case 1036:
        return minI(P, 4352);
    case 455: case 456: case 546: case 989: case 995: {
        std::int32_t q = holder ? maxI(s + 512, 4352) : L * 95 / 100;
        // For the holder s + 512 is already below s x 1.2 at these speeds, so this limit matters
        // only for the other players, whose q comes from the top speed.
        if (s > 4352)
            q = minI(q, s * 12 / 10);
        return q;
    }
    case 544: case 545: case 941: case 942: case 1161: case 1162: {
        // Heights are negative upwards, so P0[1] > bi.y means the contact point lies below the
        // ball. When the two speeds are also within 2048 of each other and vspeed is positive, the
        // cap drops under the current speed.
        if (std::abs(s - ball.speed) < 2048 && bi.vspeed > 0 && P0[1] > bi.y)
            return s * 9 / 10;
        std::int32_t q = holder ? maxI(s + 512, 4352) : L;
        if (s > 4352)
            q = minI(q, s * 12 / 10);
        return q;
    }
    case 457: case 985: case 1027:
        // The motion gets the full top speed only when the direction to the ball is within 32 of
        // both the facing and the motion direction b.
        return (aV > 32 || aT > 32) ? minI(P, 4352) : L;
    case 990: case 991:
        return (aV > 32 || aT > 32) ? minI(P, 4352) : maxI(minI(P, s * 9 / 10), 1536);
    case 463: case 464: case 519: case 520: case 542: case 543: case 549: case 551: case 554:
        return as463(P);
    case 1028: case 1029: case 1031: {
        std::int32_t q = minI(P, 6400);
        if (p.st.action == 14)
            q = minI(q, s);
        return q;
    }
    case 482: case 485: case 936: case 1237: {
        // r is a quarter turn from b, on the other side when the current animation is mirrored.
        // The cast wraps the angle: b = 0x1000 unmirrored gives 0xD000.
        const auto r = static_cast<std::uint16_t>(mirrored ? b + 0x4000 : b - 0x4000);
        return plcD8(v, r) < 80 ? as463(P) : minI(P, 4864);
    }
    case 361: case 518: case 930: case 932: case 935:
        return minI(P, 4864);
    case 486:
        return minI(s + 512, 7424);
    case 374: case 483: case 490: case 496: case 587: case 931: case 934: case 1026:
        return 7424;
    case 511: case 949:
        if (s <= 6400 || plcD8(ball.dir, p.st.facing) > 48)
            return minI(P, 6400);
        reject = true;
        return 0;
    case 947: case 948:
        // The speed penalty lowers the limit by 12 per point, so a penalty of 50 rejects above
        // 5800 unless the ball's direction is more than 48 away from the facing.
        if (s <= 6400 - 12 * p.st.speedPenalty || plcD8(ball.dir, p.st.facing) > 48)
            return P;
        reject = true;
        return 0;
    case 530: case 533:
        return minI(P, 5888);
    case 534: case 535: case 536: case 537: case 569: case 570: case 986: case 992: case 1033: case 1034: case 1045:
        // A player moving nearly opposite to his facing at 5120 or more gets 512 extra, which puts
        // the highest cap here at 5888.
        return minI(P, 5376) + ((plcD8(p.st.moveDir, p.st.facing) >= 96 && s >= 5120) ? 512 : 0);
    case 950: case 988: case 994: case 1015: case 1164:
        return minI(P, 5376);
    case 805: case 1043:
        return L * 92 / 100;
    case 937:
        return minI(s + 1024, 7424);
    case 938: case 987: case 993:
        return plcD8(v, ball.dir) < 96 ? 4352 : 6912;
    case 962: case 963:
        return maxI(minI(holder ? s + 512 : L, s + 2048), 4096);
    case 973: case 974: case 975: case 976: case 978: case 979: case 980: case 981:
        return maxI(minI(s, 7936), 4352);
    case 982: case 983: case 984:
        return L * 90 / 100;
    case 996: case 1011: case 1012: case 1215:
        return minI(maxI(minI(P, s + 1024), 3072), 6400);
    case 1013:
        return controller ? minI(s, L) : as1021();
    case 1021:
        return as1021();
    case 1016: {
        // A motion direction 64 or more away from the movement is refused outright. A ball heading
        // 64 or more away from b then holds the cap to 95% of the current speed.
        if (plcD8(b, p.st.moveDir) >= 64) {
            reject = true;
            return 0;
        }
        std::int32_t q = P;
        if (plcD8(ball.dir, b) >= 64)
            q = minI(q, s * 95 / 100);
        return minI(q, 6400);
    }
    case 1023:
        return 6912;
    case 1024:
        return minI(s + 512, L);
    default:
        // A motion without a case is limited by the player's top speed alone, and P plays no part.
        return L;
    }
}

// Gives the margin A by which the needed speed may differ from the running speed before steps 10
// and 11 object. The motion number decides first, then the ball action, and for the rest the angle
// between b and the ball's direction.
std::int32_t reachAllowance(Player& p, std::int32_t m, std::uint16_t b, const Ball& ball)
{
    static const std::int32_t k3584[] = {48, 221, 223, 346, 347, 350, 353, 354, 565, 764, 765, 766, 943, 1031, 1091,
                                         1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1104, 1106, 1107,
                                         1108, 1109, 1110, 1111, 1112, 1129, 1130, 1270, 1273};
    static const std::int32_t k4096[] = {374, 375, 463, 464, 530, 533, 534, 535, 536, 537, 548, 549, 551, 554,
                                         587, 985, 986, 988, 991, 992, 994, 1011, 1033, 1186};
    static const std::int32_t k5120[] = {376, 607, 758, 759, 1090, 1092, 1093};
    static const std::int32_t k1536[] = {378, 955, 1163};
    static const std::int32_t k3072[] = {480, 519, 542, 543, 932, 933, 934, 938, 947, 948, 949, 951, 965};
    if (m == 47)
        return 4608;
    if (among(m, k3584))
        return 3584;
    if (within(m, 157, 162))
        return 2560;
    if (among(m, k4096))
        return 4096;
    if (among(m, k5120))
        return 5120;
    if (among(m, k1536))
        return 1536;
    if (among(m, k3072))
        return 3072;
    const std::int32_t a = p.getBallAction();
    if (a == 4 || a == 5 || a == 6 || a == 8 || a == 9 || a == 10 || a == 65)
        return 3072;
    if (a == 64)
        return 3584;
    // The margin grows with the angle: 2560 when b matches the ball's direction, 2816 at a
    // difference of 64.
    return 2560 + 4 * plcD8(b, ball.dir);
}

}  // namespace

// Returns 1 to accept and 0 to reject. gameContactSpeed, gameContactDir and gameContactGiveUp
// carry the details out. b is the motion direction, d the mirror flag, e and f bound the frames
// whose travel is measured, i is the ball path index, c is a speed the need is compared with, and
// k is the mode, where 2 and 3 are relaxed.
std::int32_t Player::checkContactMotion(std::uint16_t m, std::int32_t f, std::uint16_t b, std::int32_t c, std::int32_t d,
                                        std::int32_t e, std::int32_t i, float x, std::int32_t k)
{
    // Cleared before the first return, so a plain rejection tells a scanning caller that later
    // frames are still open. The direction and speed results are not cleared and keep their former
    // values on the earliest returns.
    gameContactGiveUp = 0;
    const Ball* ball = plcBall();
    MatchState* ms = gameMatch();
    if (ball == nullptr || ms == nullptr)
        return 0;
    // 1.
    if (plMotionId(anime) == m)
        return 0;
    // 2.
    i = plBallPathIndex(i);
    motionContactPoint(m, f, b, d);
    // motionContactPoint leaves its result in the shared match state, so the point is copied and
    // the rest of the check works on P0.
    const float P0[3] = {ms->gameMotionContactPoint[0], ms->gameMotionContactPoint[1], ms->gameMotionContactPoint[2]};
    const plBallPathPoint bi = plBallPathAt(i);
    const plBallPathPoint bn = plBallPathAt(i + 1);
    const std::int32_t T = plMotionDistance(m, static_cast<float>(e), f, x);
    // The gap is measured on the ground plane only. Height enters later through separate
    // comparisons of P0[1] with the ball's y.
    const float dx = bi.x - P0[0], dz = bi.z - P0[2];
    const std::int32_t D = roundi(std::sqrt(dx * dx + dz * dz));
    const std::uint16_t v = gameAngleOfVector(plcTrunc(dx), -plcTrunc(dz));
    gameContactDir = v;
    if (T <= 0) {
        // No travel to the contact frame: the motion never gets there.
        gameContactSpeed = 0x7FFFFFFF;
        // The travel does not depend on the ball path index, so another ball frame cannot help.
        // Returning here also keeps a zero or negative T out of the division in roundedNeed.
        gameContactGiveUp = 1;
        return 0;
    }
    std::int32_t X = roundedNeed(D, T);
    // Only X goes through this relaxation. The next-frame need W further down is left as computed.
    X = plcRelaxContactSpeed(X, m, *this, D, T);
    gameContactSpeed = X;

    const std::int32_t s = st.speed;
    const bool holder = st.slot == plcHolderSlot();
    const bool controller = plcIsPossessor(*this);
    const std::int32_t tb = plcD8(b, st.facing);
    const std::int32_t aV = plcD8(v, st.facing);
    const std::int32_t aT = plcD8(v, b);
    // h is how far the line from contact point to ball lies off the player's movement, and most of
    // the later steps turn on it. It is compared with ca, the same angle one frame later: h above
    // ca means waiting improves the line, h below ca means it gets worse.
    const std::int32_t h = plcD8(v, st.moveDir);
    const std::int32_t dm = plcD8(ball->dir, st.facing);
    const std::int32_t cZ = plcD8(ball->dir, v);
    const std::int32_t c6 = plcD8(st.moveDir, st.facing);
    const std::int32_t cur = plMotionId(anime);
    // Only step 16 uses this limit. A slow player in motion 276 or 421 is allowed a wider angle
    // there.
    const std::int32_t aP = ((cur == 276 || cur == 421) && s < 2048) ? 52 : 32;

    // 3. Turn limit.
    static const std::int32_t kTurnMotions[] = {221, 233, 234, 236, 257, 259, 261, 661, 934, 937};
    static const std::int32_t kTurnCurrent[] = {188, 189, 463, 464, 549, 551, 554};
    // The turn limit is waived both for certain target motions and for certain motions already
    // playing, so either list can let a turn of 80 or more through.
    if (tb >= 80 && !among(m, kTurnMotions) && !among(cur, kTurnCurrent))
        return 0;

    // 4. Speed cap.
    bool reject = false;
    // Must run before relaxed is worked out below, because the call may change k. A reject returns
    // with gameContactGiveUp still 0.
    const std::int32_t P = speedCap(*this, m, X, k, reject, aV, aT, v, b, bi, P0, *ball, holder, controller);
    if (reject)
        return 0;

    // 5. Angle windows.
    auto window526 = [&]() {
        if (aT >= 40)
            return false;
        if (aT < 24)
            return true;
        // Between 24 and 39 the window stays open unless the ball is running away along b. With X
        // and s both 4000, a ball within 32 of b closes it above speed 5536.
        return !(bi.speed > X + 1024 && bi.speed > s + 1536 && plcD8(b, ball->dir) <= 32);
    };
    static const std::int32_t k526[] = {526, 528, 544, 545, 941, 942, 957, 958, 959, 960, 962, 963, 964, 982, 983, 984, 1161, 1162};
    static const std::int32_t k926[] = {399, 515, 713, 879, 923, 924, 926, 927, 928};
    if (m == 453) {
        if (X > 4352 && X > s + 1024)
            return 0;
        if (!window526())
            return 0;
    } else if (among(m, k526)) {
        if (!window526())
            return 0;
    } else if (m == 925) {
        // Below 4352 motion 925 has no angle limit in this step.
        if (s >= 4352 && aT >= 32)
            return 0;
    } else if (among(m, k926)) {
        if (aT >= 32)
            return 0;
    } else if (m == 955 || m == 1163) {
        if (X > 2048 && plcD8(v, b) >= 16)
            return 0;
    }

    // 6. Speed against the cap, one frame later.
    const float Qx = P0[0] + st.vel[0], Qz = P0[2] + st.vel[2];
    const float qx = bn.x - Qx, qz = bn.z - Qz;
    // W is the need if the motion started one frame later: the ball at its next path point, the
    // contact point carried along by the player's velocity, over the same travel T. Comparing X
    // with W shows whether waiting makes the contact easier or harder.
    const std::int32_t W = roundedNeed(roundi(std::sqrt(qx * qx + qz * qz)), T);
    const std::uint16_t va = gameAngleOfVector(plcTrunc(qx), -plcTrunc(qz));
    const std::int32_t ca = plcD8(st.moveDir, va);
    // Relaxed modes skip the cap test and step 11. Later they work with Z and Y at 0, so a test
    // such as Z < Y fails while Z < Y + 32 passes.
    const bool relaxed = k == 2 || k == 3;
    auto giveUpIfFar = [&]() {
        // The frame is rejected either way. Later frames are written off only when the next need
        // is more than 2048 above the cap: with P at 6400, W = 8448 keeps the scan open and 8449
        // ends it.
        if (W > P + 2048)
            gameContactGiveUp = 1;
        return 0;
    };
    auto giveUp = [&]() {
        gameContactGiveUp = 1;
        return 0;
    };
    if (!relaxed && X > P)
        return giveUpIfFar();

    // 7. Reach allowance.
    std::int32_t A = reachAllowance(*this, m, b, *ball);

    // 8.
    const std::uint16_t input = plInputDirection(this);
    switch (m) {
    case 395:
        if (X < 2048 || h >= 24)
            return 0;
        break;
    case 451: case 953: case 962:
        // The motion is refused while the player steers within 8 of the ball's direction, unless
        // the ball is faster than 10240 at this path point.
        if (plcD8(ball->dir, input) <= 8 && bi.speed <= 10240)
            return 0;
        break;
    case 511:
        // Motion 511 stays closed until kickClock has passed 24 frames of 1/60 s, converted to
        // game ticks so that the wait does not depend on the tick rate.
        if (st.kickClock <= static_cast<float>(plcT(24)))
            return 0;
        if (h >= 80 && X > 2048 && s > 2048)
            return 0;
        break;
    case 516: case 834:
        if (X + 1024 < s)
            return 0;
        break;
    case 524:
        if (plcD8(b, ball->dir) <= 16)
            return 0;
        if (plcD8(ball->dir, input) <= 16 && bi.speed <= 12288)
            return 0;
        break;
    case 552:
        if (h >= 8 && h > ca)
            return 0;
        break;
    case 673:
        // This frame fits the cap or the mode is relaxed, but the next needs more than P, so a
        // line within 24 is taken at once and the later rejections are skipped.
        if (W > P && h <= 24)
            return 1;
        break;
    case 835:
        if (X < 4352 || X < s)
            return 0;
        break;
    case 978:
        if (plcD8(st.moveDir, ball->dir) <= 16 && plcD8(st.facing, b) >= 16)
            return 0;
        break;
    case 1024:
        if (X < 4352)
            return 0;
        break;
    default:
        break;
    }
    // 9.
    if (s <= 6400)
        A += (6400 - s) * 1536 / 6400;
    // 10.
    if (k != 3) {
        // The need must fall short of both speeds by more than A. With A at 3000 after step 9, X =
        // 2000 is rejected when c and s are both 5500, but passes here if either of them is 5000.
        if (X + A < c && X + A < s) {
            if (X < W)
                gameContactGiveUp = 1;
            return 0;
        }
        // A shortfall over 1024 but within the margin is accepted when the line is good: X = 3000
        // with c and s at 4500, h up to 16 and cZ up to 64.
        if (X + 1024 < c && X + 1024 < s && X < 4864 && h <= 16 && cZ <= 64)
            return 1;
    }
    // 11.
    if (!relaxed && X > c + 3072 && X > c + A && X > 4096)
        return giveUpIfFar();

    // Zp and Yp say how far the need lies from c now and one frame later. With c = 5000, X = 4800
    // and W = 5600 they are 200 and 600, so this frame suits c better.
    const std::int32_t Zp = std::abs(c - X), Yp = std::abs(c - W);
    // 12. Running adjustment.
    if (canAdjustRun()) {
        // An acceptance inside this block returns before the rejections of step 13, so the limits
        // for motions 100 to 102 and 717 are tested here as well.
        if (within(m, 100, 102) || m == 717) {
            if (aT >= 32 || h >= 16)
                return 0;
        }
        if ((m == 996 || within(m, 1000, 1012) || m == 1215) && h >= 48)
            return 0;
        if (X < 2048 && bi.y < -512.0f && plMotionKindOf(m) == 24)
            return 1;
        if (X > s + 1024 && s > 1024 && X > 2048 && X > W && h >= 48)
            return giveUpIfFar();
        if (X > s + 2048 && X > s + A && X > 4608 && s > 1024 && !(h < 32 && plcD8(b, v) < 32))
            return giveUpIfFar();
        if (k == 3) {
            if (h <= 32)
                return 1;
            if (Zp <= Yp && c6 >= 40 && cZ <= 64)
                return 1;
        }
        if (s < X && X < 1536)
            return 1;
        // Accepts when waiting would not lower the need by more than 32: X = 3000 passes with W =
        // 2968 but not with 2967.
        if (X <= W + 32)
            return 1;
        if (h <= 32 && Zp < Yp && Yp >= 1024)
            return 1;
        if ((m == 98 || m == 99) && h <= 32 && X > 2048 && W < 2048)
            return 1;
        if (m == 758 && bi.y >= P0[1])
            return 1;
        // Reaching this point means that waiting lowers the need. Only a player moving within 32
        // of his facing and running at 3584 or more goes on to step 13; the others are rejected
        // for later frames too.
        if (c6 >= 32)
            return giveUp();
        if (s < 3584)
            return giveUp();
    }

    // 13. Per-motion rejections.
    auto rule451 = [&]() {
        // The angle limits tighten with speed. The last two tests have the same conditions as
        // rule959, so a change to one of them concerns both places.
        if (s > 3840 && c6 <= 8 && plcD8(b, v) >= 16)
            return false;
        if (s > 4096 && h >= 32)
            return false;
        if (h >= 48)
            return false;
        // as 544
        if (s > 3840 && c6 <= 8 && plcD8(v, b) >= 24)
            return false;
        // as 959
        if ((X > 4096 || s > 4096) && h >= 32)
            return false;
        if ((X > 4864 || s > 4864) && plcD8(b, ball->dir) <= 32 && h >= 20)
            return false;
        return true;
    };
    auto rule959 = [&]() {
        if ((X > 4096 || s > 4096) && h >= 32)
            return false;
        if ((X > 4864 || s > 4864) && plcD8(b, ball->dir) <= 32 && h >= 20)
            return false;
        return true;
    };
    // Below 8 the line passes and from 16 it fails. Between them it passes only if waiting does
    // not improve it: h = 10 passes with ca = 12 and fails with ca = 9.
    auto rule378 = [&]() { return !(h >= 16 || (h > ca && h >= 8)); };
    auto rule455 = [&]() { return !(plcD8(st.facing, v) >= 48 || h >= 16); };
    static const std::int32_t k378[] = {378, 879, 924, 955, 961, 982, 983, 984, 1163};
    static const std::int32_t k451[] = {451, 452, 453, 524, 526, 941, 942, 953, 954, 957, 958, 962, 963, 965, 1161, 1162};
    static const std::int32_t k32[] = {207, 248, 834, 996, 1215};
    // Motions without a branch below keep ok at true and go on to step 14.
    bool ok = true;
    if (m == 98 || m == 99) {
        ok = plcD8(v, b) < 32;
    } else if (within(m, 100, 102) || m == 717) {
        ok = !(aT >= 32 || h >= 16);
    } else if (within(m, 157, 161)) {
        ok = !(h >= 32 && h >= cZ / 8 + 16);
    } else if (m == 204) {
        ok = h <= 16 && plcD8(v, b) < 32 && h <= 24;
    } else if (m == 250 || m == 251 || m == 258) {
        ok = plcD8(v, b) < 32 && h <= 24;
    } else if (among(m, k32) || within(m, 1000, 1012)) {
        ok = h < 32;
    } else if (m == 209) {
        ok = plcD8(b, v) < 32;
    } else if (m == 239 || m == 737) {
        // The allowed angle widens as the ball crosses the line: 24 when cZ is 0, 28 when cZ is
        // 64.
        ok = h < cZ / 16 + 24;
    } else if (m == 925) {
        ok = s < 4352 || rule378();
    } else if (among(m, k378)) {
        ok = rule378();
    } else if (m == 405) {
        ok = plcD8(v, b) < 32 && h <= 24 && !(h >= ca && P0[1] > bi.y);
    } else if (m == 496) {
        if (h >= 16 && X > 2048 && (X > s * 9 / 10 || s > 4352))
            ok = false;
        else
            ok = !(s > 6400 - 12 * st.speedPenalty && h >= 16 && plcD8(ball->dir, b) <= 32);
    } else if (m == 546) {
        ok = !(h >= 4 && h > ca) && rule455();
    } else if (m == 455 || m == 1023) {
        ok = rule455();
    } else if (m == 930 || m == 931) {
        ok = !(cZ >= 96 && X > W && W + 2048 > s);
    } else if (m == 933 || m == 936) {
        ok = !(X > 3072 && X > s + 2048);
    } else if (m == 938) {
        // This branch can accept but not reject. A wider angle leaves ok true and the later steps
        // decide.
        if (h <= 32)
            return 1;
    } else if (m == 943 || m == 1013 || m == 1021 || m == 1022 || within(m, 1024, 1026)) {
        ok = plcD8(v, b) < 24;
    } else if (within(m, 973, 976) || within(m, 978, 981)) {
        if (X > s) {
            // When the player must speed up, both the movement line and the motion direction have
            // to be no better one frame later. The fixed limit of 8 and rule451 apply after that.
            if (h > ca || plcD8(b, v) > plcD8(b, va))
                ok = false;
        }
        if (ok && plcD8(b, v) >= 8)
            ok = false;
        if (ok)
            ok = rule451();
    } else if (among(m, k451)) {
        ok = rule451();
    } else if (m == 544 || m == 545) {
        ok = !(s > 3840 && c6 <= 8 && plcD8(v, b) >= 24) && rule959();
    } else if (m == 959 || m == 960 || m == 964) {
        ok = rule959();
    } else if (within(m, 1107, 1112) || m == 1270) {
        // Only a ball crossing at more than 64 can fail here. An angle above 4 then fails anywhere
        // on the pitch, while one of 4 or less fails only if waiting improves it and the ball's x,
        // signed by the attack direction, is above -13465.
        const bool wide = cZ > 64;
        if (wide && h > ca && bi.x * static_cast<float>(st.attackDir) > -13465.0f)
            ok = false;
        else if (h > 4 && wide)
            ok = false;
    }
    // From here the first step that matches decides, so moving a step can change the result even
    // when its own test stays the same.
    if (!ok)
        return 0;

    // 14-31: Z and Y are 0 in modes 2 and 3.
    const std::int32_t Z = relaxed ? 0 : Zp, Y = relaxed ? 0 : Yp;
    // 14.
    if (ball->speed > 4096 && X > s + 1536 && s < 3328 && cZ >= 80)
        return 0;
    // 15.
    if (s < 4352 && plcD8(ball->dir, st.moveDir) >= 32 && h < ca && cZ <= 64 && h <= 64)
        return 1;
    // 16.
    if (s < 2048 && h <= aP && Z < Y + 32)
        return 1;
    // 17.
    if (h <= 80 && k != 2 && s < 3072 && h <= ca && Z < Y + 32)
        return 1;
    // 18.
    if (s > 5376 && h <= 16 && h <= ca && (X < c || Z < Y))
        return 1;
    // 19.
    if (cZ <= 96 && h <= 4 && h <= ca + 2)
        return 1;
    // 20.
    if (h < 32 && (X < W || plcD8(ball->dir, b) >= 112) && Y >= 2560 && Z < Y)
        return 1;
    // 21.
    if (h < 24 && A + W < c && m != 495)
        return 1;
    // 22.
    if (cZ >= 80 && plcD8(st.moveDir, v) <= 32 && c6 <= 32 && h <= 40 && h < ca && X < s && s > 4352)
        return 1;
    // 23.
    if (cZ >= 96 && ca <= 32 && Z > Y) {
        // This rejection also changes the player: countG is set to four 1/60 s frames in ticks.
        // The check is therefore not a pure query, and trying a motion can leave this count
        // behind.
        st.countG = static_cast<std::uint8_t>(plcT(4));
        return 0;
    }
    // 24.
    if (s > 6400 && h > 2 && W + A / 2 > c && W < P && (h > 8 || (bi.vspeed > -376 && dm <= 16)) && h > ca)
        return 0;
    // 25.
    if (s > 6400 && h <= 8 && W + A / 2 < c)
        return 1;
    // 26.
    if ((s < 3328 || c6 > 8) && (X < 4352 || h <= 4 || h <= ca) && (h <= dm / 8 || h <= 8) && (h <= 4 || cZ <= 64))
        return 1;
    // 27.
    static const std::int32_t k209[] = {209, 213, 214, 215, 244, 245, 246, 730, 747, 1079, 1085};
    static const std::int32_t k210[] = {210, 226, 236, 248, 250, 569, 570, 1028, 1031};
    auto rule210 = [&]() -> std::int32_t {
        // Rule210 has three outcomes: 0 rejects, 1 accepts, and -1 leaves the decision to the
        // steps after 27. The callers must test for o >= 0, since -1 would otherwise read as true.
        if (controller && s >= 4352 && h > ca && h >= 16)
            return 0;
        if (s < 5888 && h <= 40 && h <= ca)
            return 1;
        return -1;
    };
    if (among(m, k209)) {
        const bool mirrored = d != 0;
        const auto r = static_cast<std::uint16_t>(mirrored ? b - 24 : b + 24);
        if (h <= 32 && plAngleDiff(r, v) <= 20 && h <= ca)
            return 1;
        const std::int32_t o = rule210();
        if (o >= 0)
            return o;
    } else if (among(m, k210)) {
        const std::int32_t o = rule210();
        if (o >= 0)
            return o;
    } else if (m == 925) {
        if (h <= 6)
            return 1;
    } else if (m == 937) {
        if (h <= 32 && h < ca && Z <= Y)
            return 1;
    }
    // 28.
    if ((m == 1934 || m == 1953 || m == 1959 || m == 1962) && h <= 40 && h <= ca)
        return 1;
    // 29.
    if (h <= 32 && (s <= 4352 || h <= 16) && X < P) {
        // The outer test has X below the cap, so a W at or above it makes this the last frame that
        // fits, and it is taken.
        if (W >= P)
            return 1;
        // Also taken early when the next need jumps well past c: with c = 3000, W must be above
        // 5000.
        if (h <= ca && Z < Y && W > c + 2048 && W > 4096)
            return 1;
    }
    // 30.
    if (relaxed && h <= 8 && h <= ca)
        return 1;
    // 31.
    if (X < 4352 && h <= 32 && h < ca && (h <= 4 || cZ <= 64))
        return 1;
    // 32.
    if (h <= 24 && (m == 996 || within(m, 1001, 1012) || m == 1215))
        return 1;
    // 33.
    if (h <= 48 && X + 1024 < c && (m == 453 || m == 959 || m == 964) && st.workWord0 == 0) {
        // Sets the two fields without deciding anything, and the steps below still run. The test
        // for 0 keeps a repeated call from restarting the count while workWord0 is set.
        st.workWord0 = 2;
        st.countB = static_cast<std::uint8_t>(plcT(4));
    }
    // 34.
    if (m != 1011 && m != 1215 && h < ca && h <= c6 / 2)
        return 1;
    // 35.
    if (c6 > 24 && plcD8(st.ballAngle, st.moveDir) <= 32 && h <= 48)
        return 1;
    // 36.
    if (h <= 64 && (s <= 4352 || h <= 16) && cZ <= 32 && ball->speed > 12288 && X < P && W > P)
        return 1;
    // 37.
    if ((s < 5376 || h <= 24) && c6 <= 32 && h <= 48 && cZ >= 64 && h < ca)
        return 1;
    // 38.
    if (plcD8(ball->dir, st.ballAngle) >= 112 && (h <= 48 || X < 2048) && Zp < Yp && cZ <= 32)
        return 1;
    // 39.
    const std::int32_t pathLen = ball->pathLength;
    // g switches on the rejection that follows. It is off for a few motions on a good line, for a
    // slow player whose need falls by waiting, and for a path of 2 up to plcT(8) points, where
    // there is little left to wait for.
    bool g;
    if ((m == 48 || m == 354 || within(m, 764, 766) || m == 1130) && h <= 32)
        g = false;
    else
        g = !((s < 3584 && X > s && X > W) || (pathLen > 1 && pathLen <= plcT(8)));
    // With g set, a fast contact at a poor line is refused when the next frame improves the angle
    // and its need, even with the margin added, stays below c.
    if ((s > 4352 || X > 4352) && g && A + W < c && h > ca && h >= 16)
        return 0;
    // 40.
    if (pathLen > 1 && pathLen <= plcT(7) && X < 4352 && h <= 24)
        return 1;
    // 41.
    static const std::int32_t k41[] = {785, 925, 929, 1099, 1101, 1107, 1270, 1273};
    // A player running fast along his facing cannot take a contact more than 32 off his line,
    // except with the listed motions.
    if (c6 <= 16 && s > 6400 && h > 32 && !among(m, k41))
        return 0;
    // 42.
    if (h <= 48 && h < ca && std::abs(X - W) <= 512)
        return 1;
    // 43.
    if (m == 263 || m == 818) {
        // Larger y is lower, so the ball must have dropped below the contact point by the next
        // frame.
        if (h <= 24 && P0[1] < bn.y)
            return 1;
    } else if (within(m, 1052, 1054) || m == 1056 || m == 1057) {
        if (X < W && W > 3072 && s < 3840 && h <= 64)
            return 1;
    } else if (m == 399 || m == 515 || m == 923 || m == 926 || m == 928) {
        // This is the only branch of step 43 that rejects; the others accept or fall through.
        if (plcD8(v, st.facing) >= 40)
            return 0;
        if (s < 4352 && h <= 40)
            return 1;
    } else if (m == 463 || m == 464 || m == 548 || m == 549 || m == 551 || m == 554) {
        if (s < 4352 && h <= 40)
            return 1;
    } else if (m == 483) {
        const plBallPathPoint b1 = plBallPathAt(plcT(1));
        // 25600 is 160 squared, so the limit is a distance of 160 to the ball's path point one
        // 1/60 s frame ahead.
        if (distSqToPoint(b1.x, b1.z) <= 25600)
            return 1;
    }
    // 44.
    if (cZ <= 48 && h >= 48 && X <= W && s < 4352 && X < 4352)
        return 1;
    // 45.
    if (pathLen > 1 && pathLen <= plcT(6) && h <= 8)
        return 1;
    // 46.
    static const std::int32_t k46[] = {353, 1091, 1098, 1099, 1100, 1101, 1102, 1104, 1106, 1107, 1270, 1273};
    // Zp and Yp are used here instead of Z and Y, so the comparison with c still counts in modes 2
    // and 3.
    if (h <= 24 && (X < s || X < 2048) && (h < ca || (h <= 48 && Zp < Yp)) && among(m, k46))
        return 1;
    // 47.
    if ((h < ca || (h <= 16 && Zp < Yp)) && (m == 439 || m == 785 || m == 787))
        return 1;
    // 48.
    if (k == 3 && h <= 32 && h <= ca)
        return 1;
    // 49.
    if (s < 1536 && X < s)
        return 1;
    // 50.
    if (c6 >= 96 && h <= 32 && Zp < Yp)
        return 1;
    // 51.
    const std::int32_t kind = plMotionKindOf(m);
    if ((h < ca || cZ <= 64) && s < 5376 && X < 6400 && kind == 5)
        return 1;
    // 52.
    if (m == 47 || m == 355 || m == 943) {
        // Equal angles are not refused: h = 10 with ca = 10 goes on, while ca = 9 rejects.
        if (h >= 8 && h > ca)
            return 0;
        if (h <= 16)
            return 1;
    } else if (m == 372 || m == 713 || m == 924) {
        if (h <= 16)
            return 1;
    } else if (m == 554) {
        if (cZ <= 48)
            return 1;
    } else if (m == 934) {
        if (h <= 48 && h < ca && Zp < Yp)
            return 1;
    }
    // 53.
    if (kind == 5 && X < s && h >= 96 && ca >= 96 && X < W)
        return 1;
    if ((kind == 9 || kind == 10) && s < 4096 && X < 4096 && h <= 24)
        return 1;
    // These two kinds need no further condition, but they get here only if no earlier step has
    // rejected them.
    if (kind == 11 || kind == 12)
        return 1;
    // 54.
    if (h <= 8 && bi.vspeed < -376)
        return 1;
    // 55.
    if (st.action >= 128 && plcD8(ball->dir, st.ballAngle) >= 96 && motionClassA() && X <= c && cZ <= 32 && h <= 64)
        return 1;
    // 56.
    if (m == 354 && std::abs(X - W) < 1536 && c < 3072 && Zp < 1536 &&
        std::fabs(P0[1]) > static_cast<float>(ability(40) + 148) && bi.vspeed > bi.speed)
        return 1;
    // 57.
    if (W > P + 2048)
        return giveUp();
    // A need within the cap is rejected for this frame only. X above P can get past this line only
    // in the relaxed modes, because step 6 returns for the others.
    if (X <= P)
        return 0;
    const float pdx = bi.x - st.pos[0], pdz = bi.z - st.pos[2];
    const float cdx = P0[0] - st.pos[0], cdz = P0[2] - st.pos[2];
    // Later frames are given up when the ball point is farther from the player than the contact
    // point and the ball's direction is at least 96 away from ballAngle. Squared distances are
    // enough for the comparison.
    if (pdx * pdx + pdz * pdz > cdx * cdx + cdz * cdz && plcD8(ball->dir, st.ballAngle) >= 96)
        return giveUp();
    return 0;
}

}  // namespace game
