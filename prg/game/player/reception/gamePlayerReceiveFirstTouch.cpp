// The first touch of a reception: for each sub-state family the direction,
// speed and lift the ball is played with at the contact frame. Each mixes a
// base from the reception motion, the ball's arrival and the receiver's
// skill, whose random spreads shrink as the skill grows.
#include "prg/game/player/reception/gamePlayerReceiveTouch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/reception/gamePlayerReceiveFields.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plrecv {

using game::Ball;
using game::Player;

namespace {

// The touch values of one first touch.
struct Touch {
    // Both references are borrowed from the caller, so a Touch must not outlive the call that
    // builds it. The other members are copies taken at construction: B, H and V keep the arrival
    // values even after the touch has been played.
    Player& p;
    const Frame& fr;
    // In the families a acts mostly as a percent chance and as part of divisors, while a2 scales
    // the random ranges and the margins.
    std::int32_t a, a2;
    std::uint16_t phi, mu, B, t;
    std::int32_t R, H;
    float V;       // the ball's vertical speed (rises while negative)
    float Y0;      // its predicted height now (negative up)
    float cy;      // the contact point's height
    std::int32_t Pv;
    // Offsets multiplied by m swap sides when the motion is mirrored, so one table of angles
    // serves both feet. Angles are 16-bit with 65536 to the full turn: 8192 is 45 degrees.
    std::int32_t m;   // the mirror sign
    std::int32_t motion;

    Touch(Player& pl, const Frame& f)
        : p(pl), fr(f), a(f.a), a2(f.a2), phi(pl.st.facing), mu(pl.st.moveDir), B(0), t(0), R(pl.st.speed), H(0),
          V(0.0f), Y0(0.0f), cy(game::plcContactPoint()[1]), Pv(0), m(gamePlayerMirrorSign(pl.anime)),
          motion(plMotionId(pl.anime))
    {
        const Ball* b = game::plcBall();
        // Without a ball the arrival values stay zero and the families still run on them. The
        // places that write to the ball therefore test the pointer again for themselves.
        if (b != nullptr) {
            B = b->dir;
            H = b->speed;
            V = b->vspeed;
            Y0 = b->pathY[0];
            Pv = b->pathVspeed[0];
        }
        t = pl.receiveTouchDir();
    }

    static std::int32_t tr(float v) { return game::plcTrunc(v); }
    static std::int32_t d8(std::uint16_t x, std::uint16_t y) { return plAngleDiff8(x, y); }
    static std::int32_t D(std::uint16_t x, std::uint16_t y) { return plAngleDiff(x, y); }
    // Adding 0x8000 turns the ball's direction by half a turn, and the cast wraps it: 0xC000
    // becomes 0x4000. The result is zero when x points straight back along the ball's path, so
    // terms built on bd add nothing to a return pass.
    std::int32_t bd(std::uint16_t x) const { return d8(x, static_cast<std::uint16_t>(B + 0x8000)); }
    std::int32_t evalF(std::uint16_t x) { return p.firstTouchSpread(x); }
    std::int32_t ksa(std::int32_t x) { return p.kickSpeedByAbility(x); }
    std::int32_t kma(std::int32_t x, std::int32_t k) { return p.kickMotionAdjust(x, k); }
    std::int32_t kmaa(std::int32_t x) { return p.kickMotionAdjustAbs(x); }
    // The top bit is masked off so that the value is never negative. The remainders and divisors
    // built from it rely on that.
    static std::int32_t rnd() { return static_cast<std::int32_t>(sysRandomNext() & 0x7FFFFFFFu); }
    static std::int32_t rb(std::int32_t n) { return gameRandomBelow(n); }
    // A negative chance must be cut to zero before the cast: rp(a - 40) with a = 30 would
    // otherwise ask for 65526 percent instead of 0.
    static bool rp(std::int32_t pc) { return gameRandomPercent(static_cast<std::uint16_t>(pc < 0 ? 0 : pc)); }
    // Only the low byte is kept, so the result lies between 0 and 255 whatever n is: a draw of -3
    // gives 253. At most it turns the direction by about 1.4 degrees.
    static std::uint16_t nudge(std::int32_t n) { return static_cast<std::uint16_t>(gameRandomSigned(n) & 0xFF); }
    static std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
    // Either condition is enough: the clock has reached the scaled 40 frames, or the ball arrives
    // below 16384. Callers then take an allowance off the surplus speed, so that less of it is
    // turned into lift.
    bool late() const { return p.st.kickClock >= static_cast<float>(F(40)) || H < 16384; }
    bool dash() const { return (p.st.stickInput & 0x800u) != 0; }
    bool owns() const { return game::plcIsPossessor(p); }
    // hK(k): the stature height k, a y value.
    std::int32_t hK(std::int32_t k) const { return (-148 - p.ability(40)) * k / 180; }
    float ballY() const
    {
        // Reads the ball's position at the moment of the call, unlike Y0, which was copied from
        // the predicted path when the Touch was built.
        const Ball* b = game::plcBall();
        return b != nullptr ? b->pos[1] : 0.0f;
    }
    // Skill lift L(P).
    std::int32_t skillLift(float P)
    {
        const Ball* b = game::plcBall();
        // The factor 188 converts between speed and lift units throughout the families. With a2 =
        // 40 the threshold is (32 - 5) * 188 = 5076. P = -7520 passes it and gives 40 * (4 to 7) /
        // 18, so 8 to 15 goes to the ability adjustment. Below the threshold, or with touch kind
        // 6, the lift is the fixed 2 and nothing is drawn.
        if (std::fabs(P) > static_cast<float>((32 - a2 / 8) * 188) && (b == nullptr || b->touchKind != 6))
            return kmaa(std::abs(tr(P / 188.0f)) * (rb(a2 / 10) + 4) / 18);
        return 2;
    }
    // Excess rule E(c, k).
    void excess(std::int32_t speed, std::int32_t& lift, std::int32_t c, std::int32_t k)
    {
        // The surplus is the arrival speed that the planned touch does not account for. With H =
        // 20000, speed = 6000, V = -1880 and lift = 5 it is 14000 + 1880 - 940 = 14940. If late()
        // holds and c is 5096, 9844 is left and 52 goes to the adjustment. A surplus of zero or
        // less changes nothing. Several families spell out the same sum with allowances of their
        // own.
        std::int32_t e = tr(static_cast<float>(H - speed) + std::fabs(V) - static_cast<float>(std::abs(lift * 188)));
        if (late())
            e -= c;
        if (e > 0)
            lift += kma(e / 188, k);
    }
    // Each family ends in one call of this. The cap goes before the lift, and since both are plain
    // integers a swap would compile unnoticed.
    void deflect(std::uint16_t dir, std::int32_t speed, std::int32_t cap, std::int32_t lift)
    {
        p.firstTouchDeflect(dir, speed, cap, lift);
    }
};

// The dash rule of families 17 to 20.
struct DashRow {
    // Must be positive: the random part can be 0, and this base alone then keeps the divisor from
    // being zero.
    std::int32_t divisorBase;  // (rnd & 255) + this
    std::int32_t divisorOffset;  // subtracted from H - speed
    std::int32_t factorBase;   // 0: speed += 1024 instead
    std::int32_t add;
    std::int32_t liftOffset;
    // Once the quotient reaches limitAt, limitLift replaces the lift instead of adding to it,
    // whatever the family had worked out before.
    std::int32_t limitAt, limitLift;
    std::int32_t cap;
};

void dashRule(Touch& T, const DashRow& row, std::int32_t& speed, std::int32_t& lift, std::int32_t& cap, std::uint16_t& dir)
{
    // The quotient has to be taken before speed is raised below, as it measures the ball against
    // the undashed touch. For family 17 with H = 20000, speed = 4000 and a random part of 104 it
    // is 16000 / 1000 = 16, one short of the limit, so the lift grows by 16 + 8. Speed then
    // becomes 4000 * (272 to 287) / 256 + 512, or 4762 to 4996. When the touch is faster than the
    // ball, the quotient is negative and pulls the lift down.
    const std::int32_t q = (T.H - speed - row.divisorOffset) / ((Touch::rnd() & 255) + row.divisorBase);
    if (row.factorBase != 0)
        speed = speed * (row.factorBase + (Touch::rnd() & 15)) / 256 + row.add;
    else
        speed += row.add;
    if (q >= row.limitAt)
        lift = row.limitLift;
    else
        lift += q + row.liftOffset;
    cap = row.cap;
    dir = static_cast<std::uint16_t>(dir + Touch::nudge(80 * T.a2));
}

// The switch fixes direction and speed per motion, then a common part adds spread and lift.
// Motions 1016 and 1026 are not in the switch: they replace the starting values with a formula of
// their own further down. The cases that turn the player write targetFacing before asking for the
// turn rate.
void family8(Touch& T)
{
    const std::int32_t s = T.m;
    const std::uint16_t input = plInputDirection(&T.p);
    const bool stickSet = plact::stick() != 0;
    std::uint16_t dir = T.phi;
    std::int32_t speed = T.R + 512;
    std::int32_t lift = 0;
    switch (T.motion) {
    case 356: dir = static_cast<std::uint16_t>(T.phi + 10240 * s); speed = 1024; break;
    case 486: dir = static_cast<std::uint16_t>(T.phi - 18432 * s); speed = 512; break;
    case 943:
        dir = plTurnToward(input, T.phi, 2048);
        // With R = 8000 and a turn of 2048 this gives 1024 + 7200 + 1024 = 9248. With R = 6000 the
        // sum is 7448, and the floor of 7936 takes over.
        speed = std::max(Touch::D(dir, T.phi) / 2 + 9 * T.R / 10 + 1024, 7936);
        break;
    case 996: speed = 4352; break;
    case 1001: dir = static_cast<std::uint16_t>(T.phi - 4608 * s); speed = 2048; break;
    case 1002:
        dir = static_cast<std::uint16_t>(T.phi - 8192 * s);
        if (stickSet)
            dir = plTurnToward(input, dir, 4096);
        speed = 4864;
        T.p.st.targetFacing = dir;
        T.p.setTurnRateToAngle(dir);
        break;
    case 1003:
        dir = static_cast<std::uint16_t>(T.phi - 4096 * s);
        speed = 3840;
        T.p.st.targetFacing = dir;
        T.p.setTurnRateToAngle(dir);
        break;
    case 1004:
        dir = static_cast<std::uint16_t>(T.phi - 8192 * s);
        speed = 4352;
        T.p.st.targetFacing = static_cast<std::uint16_t>(dir + 2048 * s);
        T.p.setTurnRateToAngle(dir);
        break;
    case 1005: dir = static_cast<std::uint16_t>(T.phi - 4608 * s); speed = 3840; break;
    // Two limited turns follow each other: the stick bends the base direction first, and the
    // evasion then works from that bent direction. Swapping them would let the stick pull the ball
    // back from the evasion.
    case 1006: {
        std::uint16_t d0 = static_cast<std::uint16_t>(T.phi - 8192 * s);
        if (stickSet)
            d0 = plTurnToward(input, d0, 4096);
        dir = plTurnToward(T.p.evadeDirection(1048576, d0), d0, 8192);
        speed = 3328;
        T.p.st.targetFacing = static_cast<std::uint16_t>(dir + 2048 * s);
        T.p.setTurnRateToAngle(dir);
        break;
    }
    case 1007:
    case 1012:
        dir = plTurnToward(input, static_cast<std::uint16_t>(T.phi + 6144 * s), 3072);
        speed = 5376;
        T.p.st.targetFacing = dir;
        T.p.setTurnRateToAngle(dir);
        break;
    case 1011:
    case 1215:
        dir = plTurnToward(input, static_cast<std::uint16_t>(T.phi - 2048 * s), 2048);
        speed = 4864;
        T.p.st.targetFacing = static_cast<std::uint16_t>(dir + 3072 * s);
        break;
    default: break;
    }
    if (T.motion == 1016 || T.motion == 1026) {
        // 3.
        speed = std::min(T.R / 2 + 2 * T.bd(T.phi), 6912) + T.evalF(T.phi) / 2;
        dir = plTurnToward(input, T.phi, 4608);
        // A rising ball has a negative V and so gets positive lift: V = -1880 adds 10.
        lift = Touch::tr(static_cast<float>(Touch::rb(T.a / 20)) - T.V / 188.0f);
        if (T.H > speed) {
            const std::int32_t x = (T.H - speed) / (Touch::rb(T.a) + T.a + 768);
            // The chance of taking the surplus off the lift instead of adding it is a percent, so
            // a higher a keeps the ball down more often.
            if (Touch::rp(T.a))
                lift -= T.kmaa(x);
            else
                lift += T.kmaa(x);
        }
        // Lift beyond the lower limit is turned into speed at half rate: -30 becomes -24 and adds
        // 6 * 94 = 564.
        if (lift < -24) {
            speed += (-24 - lift) * 188 / 2;
            lift = -24;
        }
        // Motion 1016 gets a lower bound on the lift and no upper one here. Motion 1026 is held to
        // 24 and pays each step above it into speed: a lift of 30 adds 384.
        if (T.motion == 1016) {
            lift = std::max(lift, 12);
            speed = std::max(speed, 3328);
        } else {
            speed = std::max(speed, 4608);
            if (lift > 24) {
                speed += (lift - 24) * 64;
                lift = 24;
            }
        }
        speed += Touch::D(dir, T.phi) >> 4;
        // Here the allowance of 10 * a + 4096 does not depend on late(). With H = 16000, a = 50,
        // lift = 12, speed = 4000 and V = 0 the rest is 5148, and 27 goes to the adjustment.
        const std::int32_t e = T.H - 10 * T.a - std::abs(lift * 188) - speed + std::abs(Touch::tr(T.V)) - 4096;
        if (e > 0)
            lift += T.kma(e / 188, 2);
        dir = static_cast<std::uint16_t>(dir + Touch::nudge(56 * T.a2));
    } else {
        // 2.
        // One drawing call a statement: the order of the draws must not be
        // left to the compiler, or two builds would play two different
        // matches.
        const std::int32_t spread = T.evalF(dir);
        // The limit of 10496 holds for this sum alone. The extra speed of motion 943 and the lift
        // overflow below are added later and may pass it.
        speed = std::min(speed + spread + T.ksa(Touch::tr(std::fabs(T.V) * 32.0f / 188.0f)), 10496);
        lift = T.skillLift(T.V);
        if (T.motion == 943) {
            // For V = -3760 the lift rises by 8 and the speed by 940. At or below 3008 the ball's
            // vertical speed adds nothing here.
            if (std::fabs(T.V) > 3008.0f) {
                lift = Touch::tr(static_cast<float>(lift) - T.V / 188.0f * 4.0f / 10.0f);
                speed = Touch::tr(std::fabs(T.V) * 0.25f + static_cast<float>(speed));
            }
            lift += Touch::d8(T.B, dir) >> 4;
        }
        // Replaces the lift from skillLift, whose random draws have been made by then. Moving this
        // test in front of that call would change the sequence of draws for all that follows.
        if (T.motion == 1011 || T.motion == 1215)
            lift = Touch::tr(-7.0f * T.V / 188.0f / 10.0f);
        const std::int32_t e = Touch::tr(static_cast<float>(T.H - speed) + std::fabs(T.V) - static_cast<float>(std::abs(lift * 188)));
        // The share taken into lift depends on the angle: the second argument starts at 8 when the
        // touch follows the ball's path and drops by one for each 32 of difference.
        if (e > 4096)
            lift += T.kma((e - 4096) / 188, 8 - (Touch::d8(T.B, dir) >> 5));
        // A lift of 22 is cut to 18 and the 4 steps are paid back in full as 752 of speed.
        if (lift >= 19) {
            speed += (lift - 18) * 188;
            lift = 18;
        }
        if (lift < -24)
            lift = -24;
    }
    T.deflect(dir, speed, 48, lift);
}

void family16(Touch& T)
{
    std::uint16_t dir = T.phi;
    std::int32_t lift = 2, speed = 0;
    switch (T.motion) {
    case 947:
        dir = static_cast<std::uint16_t>(T.phi - 5120 * T.m);
        speed = T.evalF(dir) * 15 / 10 + 3072;
        break;
    case 948:
        dir = static_cast<std::uint16_t>(T.phi + 8192 * T.m);
        speed = T.evalF(dir) * 12 / 10 + 2560;
        break;
    // The distance term reaches its limit of 1536 at H = 8192, so a faster ball changes only what
    // the spread adds.
    case 950: speed = std::min(T.H / 16 + 1024, 1536) + T.evalF(dir); break;
    case 951:
        dir = plTurnToward(T.mu, T.phi, 16384);
        speed = std::min(T.H / (T.a / 10 + 24), 640) + T.evalF(dir);
        break;
    case 990:
        speed = T.evalF(dir) / 2 + 512;
        // A rising ball keeps at least half its vertical speed as lift: V = -3760 gives 10 at the
        // lowest draw. A falling ball is pressed down, by 4 for V = 3760 when the skill roll
        // succeeds and by 10 when it fails.
        if (T.V <= 0.0f)
            lift = Touch::tr(-static_cast<float>(Touch::rb(T.a2) + 100) * T.V / 188.0f / 200.0f);
        else if (Touch::rp(T.a))
            lift = Touch::tr(-2.0f * T.V / 188.0f / 10.0f);
        else
            lift = Touch::tr(-5.0f * T.V / 188.0f / 10.0f);
        break;
    default: speed = std::min(T.H / (T.a / 10 + 24), 640) + T.evalF(dir); break;
    }
    if (!Touch::rp(T.a - 40) && T.H > 8192 && T.motion != 480)
        speed += T.ksa(lift);
    speed = std::min(speed, 10496);
    // Overrides the lift chosen above when the player does not hold the ball, and works from the
    // predicted vertical speed Pv instead of V. A lift of zero or less is left alone, so a ball
    // being pressed down stays down.
    if (lift >= 1 && !T.owns()) {
        lift = T.skillLift(static_cast<float>(T.Pv));
        if (lift >= 25) {
            speed += (lift - 24) * 64;
            lift = 24;
        }
    }
    // For a ball more than 16 above the contact point, the lift is held to an eighth of the
    // remaining gap. With cy = -40 and Y0 = -88 that is 32 / 8 = 4. It can lower the lift but not
    // raise it.
    if (T.Y0 < T.cy - 16.0f)
        lift = std::min(lift, Touch::tr((T.cy - 16.0f - T.Y0) * 0.125f));
    // Up to 12288 the surplus is skipped with a chance of a - 20 percent, which is what spares a
    // skilled player the extra bounce. Faster balls go through it regardless.
    if (T.H > 12288 || !Touch::rp(T.a - 20)) {
        std::int32_t k = T.a2 / 20 + 5;
        if (T.motion == 947)
            k = 4;
        else if (T.motion == 949)
            k *= 4;
        else if (T.motion == 990)
            k *= 2;
        T.excess(speed, lift, 10 * T.a + 4096, k);
    }
    // This limit comes last because the surplus may have raised the lift again. Each step above 20
    // is worth 64 of speed.
    if (lift >= 21) {
        speed += (lift - 20) * 64;
        lift = 20;
    }
    // The ball is put at height -28 only after the lift has been worked out from Y0, and right
    // before it is played.
    if (T.motion == 480) {
        if (Ball* b = game::plcBall())
            b->pos[1] = -28.0f;
    }
    T.deflect(dir, speed, 32, lift);
}

// Two directions are in use. The spread is drawn for dir, while the ball is played and the player
// turned along df, which is dir limited around the facing. The surplus is added before the dash
// rule, so the rule works on the raised lift.
void family17(Touch& T)
{
    const std::int32_t u = Touch::d8(T.mu, T.t);
    // Moving away from the touch direction costs 4 per step of u. With bd = 64, u = 16, V = 0, H =
    // 15000 and a = 60 the sum is 128 - 64 + 1024 + 138 = 1226. The limit of 4096 is applied
    // before the motion's own floors and the spread, which may go beyond it.
    std::int32_t speed = std::min(2 * T.bd(T.t) - 4 * u + 1024 + (std::abs(Touch::tr(T.V)) + T.H) / (T.a / 5 + 96), 4096);
    std::uint16_t dir = T.t;
    std::int32_t lift;
    // A ball at rest vertically gets -4, and the lift turns positive only once the ball rises fast
    // enough: V = -3760 gives 2.
    if (T.V <= 0.0f)
        lift = -Touch::tr(T.V / 188.0f / 3.0f + 4.0f);
    else if (Touch::rp(T.a))
        lift = Touch::tr(T.Y0 / static_cast<float>(16 - Touch::rb(T.a / 12)) - 4.0f);
    else
        lift = std::min(Touch::tr(T.V / 188.0f / 6.0f - 8.0f), 8);
    lift = std::max(lift, -16);
    // These two motions throw the computed speed away and draw 1024 to 2047 instead.
    if (T.motion == 454 || T.motion == 1014) {
        speed = (Touch::rnd() & 1023) + 1024;
    } else if (T.motion == 995) {
        dir = plTurnToward(T.t, T.phi, 3072);
        speed = std::max(speed + T.R / 8, plMotionBaseSpeed(T.p.anime));
    } else if (T.motion == 989) {
        dir = plTurnToward(T.t, T.phi, 3072);
        speed = std::max({speed + T.R / 4, 9 * T.R / 10, 5376});
    }
    speed += T.evalF(dir);
    std::uint16_t df = plTurnToward(dir, T.phi, 12288);
    lift += T.a2 / 10;
    std::int32_t e = Touch::tr(static_cast<float>(T.H - speed) + std::fabs(T.V) - static_cast<float>(std::abs(lift * 188)));
    if (T.late())
        e -= 10 * T.a + 4096;
    // For motions 454 and 1014 a slow or long-travelled ball skips both the surplus and the return
    // of the shed speed, which keeps their small touch small.
    const bool skip = (T.motion == 454 || T.motion == 1014) && (T.H < 12288 || T.p.st.kickClock > static_cast<float>(Touch::F(72)));
    if (!skip) {
        if (e > 0)
            lift += T.kma(e / 188, 8);
        // Gives the ball back part of the run speed the player shed before the touch. A shed of
        // 1000 with a = 50 adds 510 to 1000 and then another 500.
        if (T.H > 12288 && T.p.st.kickClock <= static_cast<float>(Touch::F(40))) {
            const std::int32_t shed = speedShed(T.p);
            speed += shed * (100 - Touch::rb(T.a)) / 100 + shed / 2;
        }
    }
    std::int32_t cap = 24;
    if (T.dash())
        dashRule(T, {896, 0, 272, 512, 8, 17, 24, 32}, speed, lift, cap, df);
    T.deflect(df, speed, cap, lift);
    T.p.st.targetFacing = df;
    T.p.st.turnRate = 1024;
}

// Unlike family 17, the dash rule runs before the surplus here, so the surplus is measured against
// the raised speed and lift.
void family18(Touch& T)
{
    std::int32_t lift;
    if (T.V < 0.0f) {
        lift = Touch::tr(T.V / 188.0f * -4.0f / 10.0f);
    } else if (Touch::rp(T.a) && T.Y0 < static_cast<float>(T.hK(48))) {
        // This branch is for a ball higher than hK(48): with ability(40) = 32 that means a y value
        // below -48. For Y0 = -160 and a divisor of 16 the lift is -6, or -2 when the second roll
        // fails and a is under 96.
        const float div = static_cast<float>(16 - Touch::rb(T.a / 12));
        if (Touch::rp(T.a - 30) || T.a >= 96)
            lift = Touch::tr(T.Y0 / div + 4.0f);
        else
            lift = Touch::tr(T.Y0 / div + 8.0f);
    } else {
        lift = std::min(std::abs(Touch::tr(T.V / 188.0f / 6.0f)), 32);
    }
    std::int32_t b = T.bd(T.t) + 1536;
    switch (T.motion) {
    case 534: case 536: b += 4352; break;
    case 535: case 537: b += 4096; break;
    case 986: b += 2048; break;
    case 987: b -= 1024; break;
    case 988: b -= 2048; break;
    case 992: b += 2560; break;
    case 994: b -= 1536; break;
    default: break;
    }
    std::int32_t speed = std::min(b - 4 * Touch::d8(T.mu, T.t) + 512 + (std::abs(Touch::tr(T.V)) + T.H) / (T.a / 10 + 64), 10240);
    speed += T.evalF(T.t);
    // The three motions left out are the ones whose base was reduced above. The floor would undo
    // that reduction.
    if (T.motion != 987 && T.motion != 988 && T.motion != 994)
        speed = std::max(speed, 2560);
    // Above 5120 the speed is redrawn as 6144 to 6399, so 5200 goes up and 9000 comes down. What
    // lay above 5120 is handed to the lift through halfSpread, but only if the lift is already
    // positive.
    if (T.motion != 535 && T.motion != 537 && speed > 5120) {
        if (lift >= 1)
            lift += T.p.halfSpread(speed - 5120) / 188;
        speed = (Touch::rnd() & 255) + 6144;
    }
    std::int32_t cap = 32;
    std::uint16_t dir = T.t;
    if (T.dash())
        dashRule(T, {1152, 1024, 0, 1024, 4, 21, 24, 40}, speed, lift, cap, dir);
    T.excess(speed, lift, 40 * T.a + 4096, 8);
    T.deflect(dir, speed, cap, lift);
}

// The lift is chosen by motion, and the default branch picks it from the ball's flight. The upper
// limit of 20 belongs to that branch alone: motion 1035 starts at 32 plus terms for the ball's
// speed.
void family19(Touch& T)
{
    std::int32_t speed = 2 * T.bd(T.t) - 4 * Touch::d8(T.mu, T.t) + 1536;
    if (T.motion == 1016 || T.motion == 1033)
        speed += 1024;
    speed = std::min(speed, 4096);
    speed += T.evalF(T.t) + (Touch::D(T.t, T.phi) >> 4);
    // While the player runs roughly the way he faces, the ball leaves at least 256 faster than he
    // runs, so that he does not run past it.
    if (Touch::d8(T.mu, T.phi) <= 32 && T.motion != 1036)
        speed = std::max(speed, T.R + 256);
    std::int32_t lift = 8;
    const float V = T.V;
    switch (T.motion) {
    case 1036: lift = T.a2 / 20 + 8; break;
    case 1035: lift = Touch::tr(V / 188.0f * 0.25f + 32.0f + static_cast<float>(T.H) / 4096.0f); break;
    case 457: lift = 2; break;
    case 1030: lift = Touch::tr(-std::fabs(V / 188.0f * 100.0f / static_cast<float>(2 * T.a + 200)) - 8.0f); break;
    default: {
        if (T.motion == 1164 || T.motion == 1015)
            speed = speed * 4 / 10;
        const std::int32_t st = T.p.ability(40);
        if (V < 0.0f) {
            lift = Touch::tr(-7.0f * V / 1880.0f);
        } else if (T.H < 8192 && (V > 10528.0f || Touch::tr(T.ballY() * 180.0f / static_cast<float>(st + 148)) >= -343)) {
            // Slow balls that drop hard or are already low are pressed down a little: V = 3760
            // with a = 50 gives 20 * 100 / 600, so -3.
            lift = Touch::tr(V / -188.0f * 100.0f / static_cast<float>(2 * T.a + 500));
        } else {
            if (40 * T.a + 12288 < T.H || V > 9024.0f) {
                // Rising balls were taken by the first branch, so the else here is reached only
                // with V exactly zero. If the outer test fails, the lift stays at the 8 it started
                // with.
                if (V > 0.0f)
                    lift = T.a / 20 + Touch::rb(T.a / 20) + 8;
                else
                    lift = T.a2 / 33 + Touch::rb(T.a2 / 20) + 8;
            }
            // For a falling ball below the contact point a quarter of the gap is taken off, and
            // the result is forced into -20 to -4. A lift of 8 with a gap of 60 gives -7; with a
            // gap of 20 it would be 3 and becomes -4.
            if (V > 0.0f && T.Y0 > T.cy) {
                const std::int32_t c = lift + Touch::tr((T.Y0 - T.cy) * -0.25f);
                lift = c < -20 ? -20 : (c >= -3 ? -4 : c);
            }
        }
        lift = std::min(lift, 20);
        break;
    }
    }
    std::int32_t e = Touch::tr(std::fabs(V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188)));
    if (T.late())
        e -= 20 * T.a + 8192;
    if (V > 0.0f && T.Y0 > T.cy + 8.0f)
        e = e * 6 / 10;
    // Motion 1030 puts the surplus into speed, as its lift is meant to stay negative. The others
    // raise the lift, and two groups do so with a larger second argument to the adjustment.
    if (e > 0) {
        const std::int32_t k = T.a / 20 + 6;
        if (T.motion == 1030) {
            speed += T.kma(e / 188, k);
        } else if (T.motion == 286 || T.motion == 1040 || T.motion == 1068) {
            speed = speed * 11 / 10;
            lift += T.kma(e / 188, k * 14 / 10);
        } else if (T.motion == 457 || T.motion == 1027) {
            lift += T.kma(e / 188, k * 12 / 10);
        } else {
            lift += T.kma(e / 188, k);
        }
    }
    std::int32_t cap = 32;
    std::uint16_t dir = T.t;
    if (T.dash())
        dashRule(T, {768, 0, 288, 1024, 8, 25, 32, 40}, speed, lift, cap, dir);
    dir = static_cast<std::uint16_t>(dir + Touch::nudge(56 * T.a2));
    T.deflect(dir, speed, cap, lift);
}

void family20(Touch& T)
{
    const std::int32_t v = Touch::d8(T.mu, T.t);
    std::int32_t w = 2 * T.bd(T.t) + 2048;
    if (v <= 32)
        w += T.R / 2;
    std::int32_t speed = w - 4 * v + 512;
    std::int32_t lift;
    const float V = T.V;
    switch (T.motion) {
    case 1028: speed += 1024; lift = 4; break;
    case 1029: lift = 4; break;
    case 1031: speed += 1024; lift = 2; break;
    case 569: speed += 2560; lift = -6; break;
    case 570: speed += 3584; lift = -6; break;
    default:
        lift = V > 0.0f ? std::min(Touch::tr(V / 188.0f / 6.0f - 8.0f), 8) : -Touch::tr(V / 188.0f / 3.0f + 4.0f);
        speed = std::min(speed, 4096);
        break;
    }
    bool low = false;
    // For a falling ball more than 8 below the contact point, the lift is redone from the gap and
    // the difference is moved into speed. With a lift of 4 and a gap of 40 the new lift is -8 and
    // speed gains 12 * 188 = 2256. The flag then keeps the later steps from raising the lift
    // again.
    if (T.Y0 > T.cy + 8.0f && V > 0.0f) {
        const std::int32_t l2 = Touch::tr(2.0f - (T.Y0 - T.cy) * 0.25f);
        speed += (lift - l2) * 188;
        lift = l2;
        low = true;
    }
    speed += T.evalF(T.t);
    if (!low) {
        const std::int32_t st = T.p.ability(40);
        // The first branch adds to the motion's lift, the second replaces it. Only slow balls that
        // fall hard or are already low reach the second.
        if (T.H >= 8192 || (V <= 10528.0f && Touch::tr(T.ballY() * 180.0f / static_cast<float>(st + 148)) < -343)) {
            if (V > 0.0f)
                lift += T.a / 20 + Touch::rb(T.a / 20);
            else
                lift += T.a2 / 33 + Touch::rb(T.a2 / 20);
        } else {
            lift = Touch::tr(V / -188.0f * 100.0f / static_cast<float>(2 * T.a + 500));
        }
    }
    lift = std::min(lift, 20);
    // Comes after the limit of 20, so the lift handed over here may exceed it.
    if (!low && speed > 6144) {
        lift += T.p.halfSpread(speed - 6144) / 188;
        speed = (Touch::rnd() & 255) + 6144;
    }
    std::int32_t e = Touch::tr(std::fabs(V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188)));
    if (T.late())
        e -= 40 * T.a + 4096;
    if (e > 0) {
        // In the low case the surplus goes into speed and is passed in speed units. The other
        // branch divides by 188 first because it feeds the lift.
        if (low)
            speed += T.kma(e, 4);
        else
            lift += T.kma(e / 188, 8);
    }
    std::int32_t cap = 24;
    std::uint16_t dir = T.t;
    if (T.dash())
        dashRule(T, {768, 0, 288, 1024, 16, 17, 32, 40}, speed, lift, cap, dir);
    dir = static_cast<std::uint16_t>(dir + Touch::nudge(32 * T.a2));
    T.deflect(dir, speed, cap, lift);
    T.p.st.targetFacing = plTurnToward(T.phi, dir, 2048);
    T.p.setTurnRateToAngle(T.p.st.targetFacing);
    // Set after the touch, so that the delay counts from this contact.
    if (Ball* b = game::plcBall())
        b->retouchDelay = static_cast<std::uint8_t>(Touch::F(20));
}

void family21(Touch& T)
{
    const std::int32_t u = Touch::d8(T.mu, T.t);
    const float V = T.V;
    std::int32_t w;
    if (T.motion == 1019) {
        w = 256;
    } else {
        std::int32_t b = 2 * T.bd(T.t) + 1536;
        if (T.Y0 < T.cy - 16.0f)
            b += Touch::rb(5 * T.a2) + 256;
        if (u <= 64)
            b += T.R / 2;
        w = b - 4 * u + 512;
    }
    // The spread counts in full when the player moves along the touch direction and fades as u
    // grows: u = 32 leaves 96 / 128, or three quarters of it.
    std::int32_t speed = w + (std::abs(Touch::tr(V)) + T.H) / (T.a / 5 + 96) + T.evalF(T.t) * (128 - u) / 128 +
                         (Touch::D(T.t, T.phi) >> 4);
    const bool straight = Touch::d8(T.mu, T.phi) <= 32;
    if (straight)
        speed = std::max(speed, T.R + 1024);
    if (T.motion == 455 || T.motion == 456)
        speed = std::max(speed, 6912);
    if (T.motion == 1018)
        speed = std::max(speed, straight ? 5120 : 2560);
    std::int32_t lift;
    std::uint16_t dir;
    // This family has its own dash: the divisor runs from 896 to 1279, the quotient is held to 24
    // and the lift is set afresh. The height rules and the surplus belong to the other branch and
    // are not applied.
    if (T.dash()) {
        const std::int32_t q = std::min((T.H - speed) / ((Touch::rnd() % 384) + 896), 24);
        speed = speed * (288 + (Touch::rnd() & 15)) / 256 + 1024;
        lift = q + Touch::rb(T.a2 / 10) + 4;
        lift += Touch::rb(T.a2 / 20) + T.a2 / 33;
        dir = static_cast<std::uint16_t>(T.t + Touch::nudge(80 * T.a2));
    } else {
        if (T.Y0 > T.cy + 32.0f) {
            lift = T.p.distToOpponentLead() < 1048576 ? -16 : -12;
        } else {
            lift = 0;
            // The ball is above the height scaled from -488. With cy = -60 and Y0 = -500 the gap
            // of 440 gives 22, held to 16, and the touch is made a tenth faster.
            if (T.Y0 < static_cast<float>(T.p.scaleByStature(-488))) {
                lift = std::min(Touch::tr((T.cy - T.Y0) / 20.0f), 16);
                speed = speed * 11 / 10;
            }
        }
        dir = static_cast<std::uint16_t>(T.t + Touch::nudge(56 * T.a2));
        std::int32_t e = Touch::tr(std::fabs(V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188))) *
                         Touch::d8(T.mu, dir) / 128;
        if (T.Y0 <= T.cy + 32.0f) {
            if (e > 4096)
                e -= 4096;
            lift += T.kma(e, 4) / 188;
        }
    }
    T.deflect(dir, speed, 48, lift);
}

void family48(Touch& T)
{
    std::int32_t speed;
    if (T.motion == 952) {
        // Drawn in a statement of its own so that it comes before abilityRoll. Inside the sum
        // below, the order of the two draws would be open.
        const std::int32_t extra = Touch::rb(12 * T.a2);
        speed = std::max(extra + (T.p.st.baseSpeed + T.R) / 2 + 3072 + T.p.abilityRoll(),
                         plMotionBaseSpeed(T.p.anime) + 2048);
    } else {
        speed = T.p.abilityRoll() + 3072;
    }
    // The lift falls as the ball gets higher: at Y0 = -28 it is 2, at Y0 = -92 it is -2.
    const std::int32_t lift = Touch::tr((T.Y0 + 28.0f) * 0.0625f + 2.0f);
    T.deflect(plTurnToward(plInputDirection(&T.p), T.phi, 1024), speed, 48, lift);
}

void family112(Touch& T)
{
    const std::int32_t s = T.motion == 47 ? 2048 : std::min(T.R, 3072);
    std::int32_t lift = 0;
    if (T.motion == 355) {
        // The lift is at most -10, so this motion sends the ball down: V = 0 gives -10 and V =
        // -3760 gives -20. The other motions of the family play it flat from height -28.
        lift = std::min(Touch::tr(T.V / 188.0f), -10);
    } else if (Ball* b = game::plcBall()) {
        b->pos[1] = -28.0f;
    }
    std::int32_t speed = T.p.kickValueVariance(s, T.phi);
    const std::int32_t e = Touch::tr(std::fabs(T.V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188)));
    if (e > 4096)
        speed += T.kma(e - 4096, 4);
    const std::uint16_t dir = plTurnToward(T.p.evadeDirection(262144, T.phi), T.phi, 12288);
    T.deflect(dir, speed, 48, lift);
    plAiSetContactDecision(&T.p, 6);
    T.p.setBallTouchTiming(&T.p);
    if (Ball* b = game::plcBall())
        b->predictPath(24);
    gameCameraTouchNotice();
    T.p.postBallSyncEvent(1);
}

// Works in a fixed order: direction and base speed by motion, the dash mark, the motion's speed
// floor, the lift, then the surplus. The ball is first set to its predicted height.
void family128(Touch& T)
{
    Ball* b = game::plcBall();
    dashFlag(T.p) = 0;
    if (b != nullptr)
        b->pos[1] = T.Y0;
    const std::int32_t base = T.p.firstTouchSpeed();
    const std::int32_t src = plMotionBaseSpeed(T.p.anime);
    const std::uint16_t input = plInputDirection(&T.p);
    const std::uint16_t Q = plTurnToward(input, T.phi, 6144);
    std::int32_t lift0 = 0, b2 = base;
    std::uint16_t dir;
    switch (T.motion) {
    case 451: dir = plTurnToward(input, T.phi, 2048); break;
    case 452: case 453: dir = static_cast<std::uint16_t>(T.phi - 4096 * T.m); b2 = 3584; break;
    case 524: case 526: case 528:
        dir = plTurnToward(input, static_cast<std::uint16_t>(T.phi + 6144 * T.m), 2048);
        b2 = std::max(base, src + 1024);
        break;
    case 544: case 941: case 942: case 1161: dir = Q; break;
    case 545: case 1162: dir = Q; b2 = base + 1024; break;
    case 954: case 958: case 960:
        dir = plTurnToward(input, static_cast<std::uint16_t>(T.phi + 3072 * T.m), 1024);
        b2 = std::max(base, src + 512);
        break;
    case 962: case 963: case 964: dir = plTurnToward(input, static_cast<std::uint16_t>(T.phi - 2048 * T.m), 2048); break;
    case 965:
        dir = plTurnToward(input, static_cast<std::uint16_t>(T.phi + 3584 * T.m), 2048);
        b2 = base * 7 / 10;
        lift0 = -2;
        break;
    // Rounds the facing to the nearest sixteenth of a turn: 0x1900 becomes 0x2000 and 0x17FF
    // becomes 0x1000.
    default: dir = static_cast<std::uint16_t>((T.phi + 2048) & 0xF000); break;
    }
    const std::int32_t varied = T.p.kickValueVariance(b2, dir);
    std::int32_t speed = varied + T.p.abilityRoll();
    // Tested before the floors below, so a speed that reaches 6912 only through its motion's floor
    // does not arm the dash chain.
    if (T.dash() && speed > 6912)
        dashFlag(T.p) = 1;
    switch (T.motion) {
    case 959: case 964: speed = std::max(speed, 8192); break;
    case 528: case 960: speed = std::max(speed, 7424); break;
    case 451: case 524: case 526: case 953: case 954: case 957: case 958: case 962: case 963:
        speed = std::max(speed, 6400);
        break;
    default: break;
    }
    const std::int32_t x = Touch::d8(dir, T.B);
    const bool holder = T.p.st.slot == game::plcHolderSlot();
    std::int32_t lift;
    if (T.V > -1504.0f && (holder || T.H < 4096)) {
        // For a high ball the result is slightly negative: Y0 = -96 with a divisor of 32 gives -5.
        // The 4 added to each motion further down brings it to -1.
        if (T.Y0 < static_cast<float>(T.hK(64)))
            lift = Touch::tr(T.Y0 / static_cast<float>(32 - Touch::rb(T.a / 12)) - 2.0f);
        else
            lift = T.kmaa(T.a2 / 20) + 2;
    } else {
        if (holder || T.H < 4096 || T.V > -3008.0f)
            lift = T.kmaa(Touch::tr(static_cast<float>(T.a2) / 15.0f - std::fabs(T.V / 188.0f * 0.25f))) + 2;
        else
            lift = Touch::tr(-T.V / 188.0f * 7.0f / 10.0f);
        // On a failed skill roll a high or low ball runs further away: Y0 = -50 adds 400.
        if (!Touch::rp(T.a))
            speed = Touch::tr(static_cast<float>(speed) + 8.0f * std::fabs(T.Y0));
        if (T.motion == 959 || T.motion == 960) {
            // The sideways angle x is paid into speed here and into lift on the next line, each
            // with a draw of its own. For x = 128 the speed gains (6 to 13) * 188.
            speed = std::max(speed, T.R + 1024) + (Touch::rb(x >> 4) + (x >> 5) + 2) * 188;
            lift += Touch::rb(x >> 4) + (x >> 5) + 8;
        } else if (!(T.motion == 544 || T.motion == 545 || T.motion == 941 || T.motion == 942 || T.motion == 1161 ||
                     T.motion == 1162)) {
            lift += Touch::rb(x >> 4) + (x >> 5) + 4;
        }
    }
    lift = lift + lift0 + 4;
    if (b != nullptr)
        b->curl = 0;
    std::int32_t e = Touch::tr(std::fabs(T.V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188)));
    if (T.late())
        e -= 4096;
    if (e > 0) {
        if ((T.motion == 959 || T.motion == 960) && (T.p.st.kickClock >= static_cast<float>(Touch::F(40)) || T.H > 16384))
            speed += T.kma(e / 188, 4);
        else
            lift += T.kma(e / 188, 3);
        // A ball that would jump too high is mishit instead: it goes off by a random angle, and
        // the lift is cut to 40 to 59 percent. With a lift of 40 and a draw of 40 percent, 16 is
        // left and the speed gains 24 * 94 = 2256. The curl set here lasts only through the
        // deflection and is cleared after it.
        if (lift > 32) {
            dir = static_cast<std::uint16_t>(dir + gameRandomSigned(10240));
            const std::int32_t nw = lift * ((Touch::rnd() % 20) + 40) / 100;
            speed += (lift - nw) * 188 / 2;
            if (b != nullptr)
                b->curl = static_cast<std::uint16_t>((Touch::rnd() & 15) + 50);
            lift = nw;
        }
    }
    gameTeamWorkSet(T.owns() ? 0.0f : -static_cast<float>(Touch::F(4)));
    gameCameraTouchNotice();
    if (b != nullptr) {
        // The wrapped 16-bit difference tells the side: up to 0x8000 is one side, above it the
        // other. Far from z = 0 the side is judged by the point at z = 0 level with the player,
        // elsewhere by the ball's arrival against the touch direction. It has to be set before the
        // deflection.
        if (std::fabs(b->pathZ[0]) > 8697.0f)
            b->curlLeft = static_cast<std::uint16_t>(T.p.angleToPoint(T.p.st.pos[0], 0.0f) - T.phi) <= 0x8000 ? 1 : 0;
        else
            b->curlLeft = static_cast<std::uint16_t>(T.B - dir) <= 0x8000 ? 1 : 0;
    }
    T.deflect(dir, speed, 48, lift);
    if (b != nullptr) {
        if (T.motion != 544 && T.motion != 545)
            b->spin = -2048 - static_cast<std::int32_t>(gameMatchRandom(1024));
        b->curl = 0;
    }
    if (T.motion == 524 || T.motion == 526 || T.motion == 528 || T.motion == 954 || T.motion == 958 || T.motion == 960) {
        T.p.st.targetFacing = dir;
        T.p.setTurnRateToAngle(dir);
    }
}

void family129(Touch& T)
{
    const std::uint16_t input = plInputDirection(&T.p);
    const std::uint16_t d1 = plTurnToward(input, static_cast<std::uint16_t>(T.p.st.targetFacing + 1024 * T.m), 4608);
    const std::uint16_t d2 = plTurnToward(d1, static_cast<std::uint16_t>(T.phi - 1024 * T.m), 2048);
    // The direction is narrowed in three steps: the stick around the target facing, that result
    // around the present facing, and then the touch line. Each step works on the result of the one
    // before.
    std::uint16_t dir = T.p.steerDirFromTouchLine(d2, 8192);
    const std::int32_t cruise = T.p.st.baseSpeed;
    // Below cruising speed the base is a mean that counts cruise three times: cruise = 6000 and R
    // = 4000 give 5500 + 1536 plus the draw. Both branches draw once.
    const std::int32_t base = T.R <= cruise ? Touch::rb(12 * T.a2) + (3 * cruise + T.R) / 4 + 1536
                                            : Touch::rb(12 * T.a2) + cruise + 1536;
    const std::int32_t roll = T.p.abilityRoll();
    std::int32_t speed = base + roll + T.evalF(dir) / 2 + 1024;
    // Nothing after this lowers the speed, so the ball leaves at least 1536 faster than the player
    // runs.
    speed = std::max({speed, T.R + 1536, T.p.st.motionSpeed + 1536});
    // The mark is set here but not cleared, so this relies on the start of the motion having
    // cleared it.
    if (T.dash() && speed > 6912)
        dashFlag(T.p) = 1;
    if (T.motion == 378) {
        speed += 1024;
        dir = static_cast<std::uint16_t>(dir + 1536 * T.m);
    } else if (T.motion == 961) {
        dir = plTurnToward(dir, static_cast<std::uint16_t>(T.phi - 12288 * T.m), 12800);
    }
    // A ball already travelling along the touch direction keeps at least 90 percent of its speed.
    // With H = 12000, a = 50 and no difference to the facing, 10476 loses to 10800.
    if (Touch::d8(T.B, dir) <= 12)
        speed = std::max({speed, T.H - Touch::D(T.B, T.phi) / 4 - 10 * T.a - 1024, T.H * 90 / 100});
    std::int32_t lift;
    if (T.Y0 < static_cast<float>(T.hK(48)))
        lift = Touch::rb(T.a2 / 5) - 6;
    else if (T.owns())
        lift = Touch::rb(T.a2 / 20) + 2;
    else
        lift = Touch::rb(T.a2 / 5) + 2;
    T.deflect(dir, speed, 48, lift);
}

void family144(Touch& T)
{
    std::uint16_t tt;
    if (plact::stick() != 0)
        tt = plTurnToward(static_cast<std::uint16_t>(plInputDirection(&T.p) + gameRandomSigned(4096)), T.phi, 16384);
    else
        tt = T.mu;
    const std::uint16_t d3 = plTurnToward(tt, static_cast<std::uint16_t>(T.phi + 8192 * T.m), 8192);
    const std::uint16_t d4 = plTurnToward(d3, T.phi, 8192);
    std::uint16_t dir = T.p.keepTouchDirInside(d4);
    std::int32_t h;
    // Stays set for motions 492 to 497, which bring their own speed and skip the sum below. Motion
    // 495 still uses the steered direction, the other five replace it.
    bool own = true;
    switch (T.motion) {
    case 492: case 493: h = 10 * T.a2 + 3328; dir = static_cast<std::uint16_t>(T.phi - 8192 * T.m); break;
    case 494: h = 10 * T.a2 + 4352; dir = static_cast<std::uint16_t>(T.phi - 8192 * T.m); break;
    case 495: h = 20 * T.a2 + 3072; break;
    case 496: case 497: h = 10 * T.a2 + 1536; dir = static_cast<std::uint16_t>(T.phi + 9216 * T.m); break;
    default: h = Touch::rb(2 * T.a2) + 2 * T.a2 + T.R / 4 + 3072; own = false; break;
    }
    std::int32_t speed = h;
    if (!own) {
        // The three random parts are drawn one by one to fix their order. The last term charges 16
        // for each step by which the direction was moved off d4: a shift of 16 costs 256.
        const std::int32_t av = std::abs(Touch::tr(T.V));
        const std::int32_t byAbility = T.ksa(av / 3);
        const std::int32_t spread = T.evalF(dir);
        const std::int32_t roll = T.p.abilityRoll();
        speed = h + Touch::D(T.mu, dir) / 4 + (av + T.H) / (T.a / 10 + 48) + byAbility + spread + roll -
                16 * Touch::d8(d4, dir);
    }
    dir = static_cast<std::uint16_t>(dir + gameRandomSigned(20 * T.a2));
    std::int32_t lift;
    if (T.V >= 0.0f && !(T.Y0 > T.cy + 16.0f && T.cy < -128.0f)) {
        const std::int32_t low = Touch::rnd() & 3;
        lift = T.a2 / 20 + low + Touch::rb(T.a2 / 20);
    } else {
        lift = Touch::tr(T.V / -188.0f * static_cast<float>(600 - 2 * T.a) / 1000.0f);
        // The vertical speed not turned into lift goes into ground speed, unless the ball is high
        // and the skill roll succeeds. With V = -3760 and a = 50 the lift is 10 and 1880 is left,
        // or 470 when the touch turns away from the facing. The roll is drawn only for a high
        // ball.
        if (!(T.Y0 < static_cast<float>(T.hK(96))) || !Touch::rp(T.a)) {
            std::int32_t g = std::abs(Touch::tr(T.V)) - std::abs(lift * 188);
            if (Touch::d8(T.phi, dir) >= 17)
                g /= 4;
            speed += g;
        }
    }
    const std::int32_t e = Touch::tr(std::fabs(T.V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188)));
    if (e > 0)
        lift += T.kma(e / 188, 4);
    lift = std::clamp(lift, -32, 32);
    T.deflect(dir, speed, 48, lift);
}

void family160(Touch& T)
{
    const std::uint16_t wanted = T.p.st.wantDir;
    const std::uint16_t d0 = plTurnToward(wanted, T.phi, (T.motion == 971 || T.motion == 1022) ? 6144 : 2048);
    const std::int32_t dist = T.p.st.ballDist & 0xFFFF;
    // The mirrored offset grows with the distance to the ball: at 200 it is 1200 + 512 = 1712. The
    // cast lets the sum wrap like any other angle.
    const auto off = [&](std::int32_t x) { return static_cast<std::uint16_t>(T.m * (6 * dist + 512) + x); };
    // Lowers the speed floors of many motions by 12 per point: a penalty of 50 turns 8448 into
    // 7848.
    const std::int32_t sr = T.p.st.speedPenalty;
    const std::int32_t R = T.R;
    std::uint16_t dir = d0;
    std::int32_t s;
    switch (T.motion) {
    case 455: case 546:
        dir = plTurnToward(d0, T.mu, static_cast<std::uint16_t>(Touch::D(T.mu, d0) / 2));
        s = std::max(R * 110 / 100, 7936);
        break;
    case 456: dir = T.mu; s = std::max(R * 105 / 100, 7424 - 12 * sr); break;
    case 970: s = std::max(R, 6912); break;
    case 971: {
        dir = plTurnToward(plact::actionWordA(T.p), T.phi, 8192);
        T.p.st.targetFacing = dir;
        // Spreads the turn over the rest of the motion, less two frames: 30 frames with 10 played
        // leave 18. Both lower bounds of 1 keep the division valid when the motion is at its end.
        const std::int32_t left = anmArcEntryFrames(static_cast<std::uint32_t>(T.motion)) - plMotionFrame(T.p.anime) - 2;
        const std::int32_t n = plMotionFrameCount(std::max(left, 1), T.p.motionSpeedFactor());
        T.p.st.turnRate = static_cast<std::int16_t>(T.p.facingDiffDiv(dir, std::max(n, 1)));
        s = std::max(R, 6912);
        break;
    }
    case 973: dir = T.p.steerDirFromTouchLine(off(d0 + 512 * T.m), 6144); s = std::max(R * 12 / 10, 8448 - 12 * sr); break;
    case 975: dir = T.p.steerDirFromTouchLine(off(d0), 6144); s = std::max(R * 12 / 10, 8448 - 12 * sr); break;
    case 974: case 979:
        dir = T.p.steerDirFromTouchLine(off(d0), 6144);
        s = Touch::tr(4.0f * T.Y0 + static_cast<float>(std::max(R + 1024, 7424 - 12 * sr)));
        break;
    case 980:
        dir = T.p.steerDirFromTouchLine(off(d0 + 512 * T.m), 6144);
        s = Touch::tr(4.0f * T.Y0 + static_cast<float>(std::max(R + 1024, 7424 - 12 * sr)));
        break;
    case 976: case 978:
        dir = T.p.steerDirFromTouchLine(static_cast<std::uint16_t>(d0 + 4 * T.m * dist), 6144);
        s = std::max(R * 11 / 10, 8448 - 12 * sr);
        break;
    case 981:
        dir = T.p.steerDirFromTouchLine(off(d0), 6144);
        s = Touch::tr(static_cast<float>(std::max(R + 3072, 9472)) + 4.0f * T.Y0);
        break;
    case 982: case 983: case 984:
        dir = static_cast<std::uint16_t>(d0 - 3072 * T.m);
        s = std::max(R * (T.a2 / 5 + 70) / 100, 5376 - 12 * sr);
        break;
    case 1022: s = std::max(R * 110 / 100, 7680 - 12 * sr); break;
    case 1023:
        dir = plTurnToward(d0, static_cast<std::uint16_t>(T.phi + 4096 * T.m), 5120);
        s = std::max(R * 105 / 100, 5888 - 12 * sr);
        break;
    case 1024: dir = T.mu; s = std::max(R * 110 / 100, 7680 - 12 * sr); break;
    case 1025: s = std::max(R * 95 / 100, 6912 - 12 * sr); break;
    default: s = std::max(R + 1024, 8448); break;
    }
    const std::int32_t extra = Touch::rb(3 * T.a2);
    const std::int32_t byAbility = T.ksa(std::abs(Touch::tr(T.V)) / 8);
    std::int32_t speed = s + extra + 2 * T.a2 - Touch::D(T.phi, dir) / 48 + byAbility + T.evalF(dir);
    std::int32_t lift;
    // A high ball gets half its rise as lift if it climbs fast (V = -3760 gives 8), otherwise a
    // value from its height and speed. A ball that is not high gets a drawn 2 to 4.
    const auto others = [&]() {
        if (T.Y0 < static_cast<float>(T.hK(64))) {
            if (T.V < -1504.0f)
                return Touch::tr(-T.V / 188.0f * 0.5f - 2.0f);
            return Touch::tr(T.ballY() / 24.0f + static_cast<float>(T.H / 4096));
        }
        return (Touch::rnd() % 3) + 2;
    };
    if (T.motion >= 972) {
        if (T.motion == 1023 && T.V > 0.0f)
            lift = (Touch::rnd() % 3) - 16;
        else
            lift = others();
    } else if (T.motion == 970 || T.motion == 971 || T.motion == 160) {
        // Below the contact point the ball is pressed down by twice the gap: 5 below gives -10,
        // with -16 as the limit.
        if (T.Y0 > T.cy) {
            lift = std::max(Touch::tr((T.Y0 - T.cy) * -2.0f), -16);
        } else {
            if (T.Y0 < T.cy - 16.0f)
                lift = Touch::tr((T.cy - 16.0f - T.Y0) * 0.25f);
            else if (T.V > 3008.0f)
                lift = Touch::tr(T.ballY() / 24.0f);
            else if (T.V > 0.0f)
                lift = Touch::tr(4.0f - T.V / 188.0f);
            else
                lift = Touch::tr(T.cy - T.Y0);
            lift = std::min(lift, 24);
        }
    } else {
        lift = others();
    }
    // This and the next two tests adjust or replace the lift chosen above, so they must stay
    // behind it.
    if ((T.motion == 974 || T.motion == 980) && T.V < 0.0f)
        lift = Touch::tr(static_cast<float>(lift) - 2.0f * (T.V / 188.0f) / 3.0f);
    if (T.motion == 456 && T.Y0 < T.cy)
        lift = std::min(Touch::tr((T.cy - T.Y0) * 0.25f), 24);
    if ((T.motion == 546 || T.motion == 1024) && T.H > 10240 && Touch::d8(T.B, dir) <= 64)
        lift = Touch::rb(T.a2 / 10) + 12;
    if (T.dash()) {
        // Armed without a speed threshold, unlike families 128 and 129.
        dashFlag(T.p) = 1;
        const std::int32_t q = std::min((T.H - speed) / ((Touch::rnd() % 384) + 896), 24);
        speed = speed * ((Touch::rnd() & 15) + 288) / 256 + 1024;
        lift += q;
        dir = static_cast<std::uint16_t>(dir + (gameRandomSigned(80 * T.a2) & 0xFF));
    }
    const std::int32_t e = Touch::tr(std::fabs(T.V) + static_cast<float>(T.H - speed) - static_cast<float>(std::abs(lift * 188)));
    if (e > 0)
        lift += T.kma(e / 188, 4);
    T.deflect(dir, speed, 48, lift);
    if (T.motion == 456) {
        // B is still the arrival direction, copied before the ball was played.
        T.p.setTurnRateToAngle(T.B);
    } else if (T.motion == 976) {
        T.p.st.targetFacing = static_cast<std::uint16_t>(dir - 1024 * T.m);
        T.p.setTurnRateToAngle(T.p.st.targetFacing);
    }
}

void family176(Touch& T)
{
    std::uint16_t dir = plTurnTowardScaled(2048, T.phi, T.p.st.wantDir);
    const std::int32_t b = Touch::rb(2 * T.a2) + (T.R + 6400) / 2 + 4 * T.a2;
    const std::int32_t c = (T.motion == 943 || T.motion == 1013) ? b * 11 / 10 + 512 : b * 9 / 10;
    const std::int32_t byAbility = T.ksa(std::abs(Touch::tr(T.V)) / 4);
    // The angle factor runs from 272 / 256 for a touch along the ball's path down to 256 / 256 for
    // one straight back.
    std::int32_t speed = c * (272 - (Touch::d8(T.B, dir) >> 3)) / 256 + byAbility + T.evalF(dir);
    speed = std::max(speed, (T.a2 + 950) * T.R / 1000);
    std::int32_t lift;
    bool skip6 = false;
    if (T.V > 0.0f) {
        if (T.motion == 1013) {
            if (Touch::rp(T.a))
                lift = Touch::tr(T.Y0 / static_cast<float>(40 - Touch::rb(T.a / 8)));
            else
                lift = Touch::rb(T.a2 / 10 + 4) + 4;
        } else if (T.motion == 1086 || T.motion == 1087) {
            dir = static_cast<std::uint16_t>(T.phi - 256 * T.m);
            if (T.ballY() > T.cy)
                lift = -(Touch::tr(T.V / 188.0f) * 3) / 5;
            else
                lift = T.a2 / 20 + Touch::rb(T.a2 / 10) + 10;
        } else if (Touch::d8(T.B, T.p.st.ballAngle) >= 17) {
            lift = Touch::rb(T.a2 / 10 + 4) + 4;
            const std::int32_t k = Touch::rp(T.a) ? 3 : 8;
            // V = 3760 gives a range of 6 when the skill roll succeeds and 16 when it fails, so
            // the weaker touch bounces higher.
            lift += Touch::rb(Touch::tr(std::fabs(T.V) / 188.0f * static_cast<float>(k) / 10.0f));
        } else if (T.H >= 6400 - 12 * T.p.st.speedPenalty) {
            lift = T.p.touchLift();
        } else {
            lift = Touch::tr(T.ballY() / 48.0f);
        }
    } else if ((T.motion == 1083 || T.motion == 1086 || T.motion == 1087) && T.Y0 > T.cy) {
        lift = Touch::tr(-std::fabs(T.V * 0.5f / 188.0f) - static_cast<float>(Touch::rnd() & 3));
        speed += 3072;
        // Keeps the surplus rule below from lifting a ball that is being pressed down.
        skip6 = true;
    } else {
        lift = Touch::tr(static_cast<float>(gameRandomSigned(4)) - T.V * 0.5f / 188.0f);
    }
    if (!skip6 && lift >= 1 && Touch::d8(T.B, dir) < 33 && speed < T.H) {
        const std::int32_t adjust = T.kmaa(T.H - speed);
        // The lower bound of 1 guards the division, since a large a2 could bring the divisor to
        // zero or less.
        lift += adjust / std::max(1024 - Touch::rb(2 * T.a2), 1);
    }
    // Replaces what was worked out before: a ball 40 below the contact point gets 32 / -8 = -4,
    // and -16 is the lowest.
    if (T.Y0 > T.cy + 8.0f)
        lift = std::max(Touch::tr((T.Y0 - T.cy - 8.0f) * -0.125f), -16);
    // Comes last so that its minimum of 24 also overrides the low-ball rule above.
    if (Touch::d8(T.B, T.phi) < 33 && Touch::d8(T.p.st.ballAngle, T.phi) >= 56 && lift < 24)
        lift = 24;
    T.deflect(static_cast<std::uint16_t>(dir + gameRandomSigned(512)), speed, 48, lift);
}

}  // namespace

// The arrival values are gathered once and shared by the chosen family. An unknown family plays no
// touch and leaves ball and player as they were.
void firstTouch(Player& p, std::int32_t family, const Frame& fr)
{
    Touch T(p, fr);
    switch (family) {
    case 8: family8(T); break;
    case 16: family16(T); break;
    case 17: family17(T); break;
    case 18: family18(T); break;
    case 19: family19(T); break;
    case 20: family20(T); break;
    case 21: family21(T); break;
    case 48: family48(T); break;
    case 112: family112(T); break;
    case 128: family128(T); break;
    case 129: family129(T); break;
    case 144: family144(T); break;
    case 160: family160(T); break;
    case 176: family176(T); break;
    default: break;
    }
}

// Returns the ball's present direction and ignores the player. Without a ball the result is 0,
// which callers cannot tell from a real direction of 0.
std::uint16_t lastTouchDir(const Player&)
{
    const Ball* b = game::plcBall();
    return b != nullptr ? b->dir : 0;
}

}  // namespace plrecv
