// The searches that fly the ball ahead of time for a pass: the launch speed
// that carries a kick over a distance, the speed of a lead pass that meets
// the receiver, and the point where a struck ball suits a reference player.
// Each runs the ball physics on a local copy of the flight record and
// leaves its last point in gameTargetPoint and its steps in the ball's
// path length.
#include <cmath>

#include "prg/game/player/actions/gamePlayerPassFields.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

namespace {

using plshot::d8;
using plshot::sc;

using plpass::framesAt;

// A flight record for a ball struck from (x, y, z): in flight when it
// leaves the ground or lies above it, else rolling.
BallMotion flightFrom(const Ball& b, float x, float y, float z, std::int32_t speed, std::uint16_t dir, float vs,
                      std::int32_t spin)
{
    BallMotion m;
    m.speed = speed;
    m.vspeed = vs;
    m.x = x;
    m.y = y;
    m.z = z;
    m.dir = dir;
    m.spin = spin;
    m.curl = b.curl;
    m.curlLeft = b.curlLeft;
    // A start at -28 counts as on the ground, so a kick from there without lift rolls, while any
    // vertical speed puts it in flight.
    m.state = (vs != 0.0f || y < -36.0f) ? 1 : 2;
    return m;
}

// One step of the local flight with the scratch copies the searches leave.
void stepFlight(Ball& b, BallMotion& m, float f)
{
    // The step moves the local record m, which the searches take from the ball or build
    // themselves. The shared target point and the ball's last-values are overwritten at each step,
    // so callers must not expect them to survive a search.
    b.step(&m, f, true);
    gameTargetPoint[0] = m.x;
    gameTargetPoint[1] = m.y;
    gameTargetPoint[2] = m.z;
    b.lastSpeed = m.speed;
    b.lastVspeed = m.vspeed;
    b.lastDir = m.dir;
}

void addPathSteps(Ball& b, std::int32_t n)
{
    // Held at 0xFFFF, because a wrapped 16-bit count would make a very long flight look short.
    const std::int32_t v = b.pathLength + n;
    b.pathLength = static_cast<std::uint16_t>(v > 0xFFFF ? 0xFFFF : v);
}

// A safety bound on every flight: a ball slows to rest long before it.
constexpr std::int32_t kMaxSteps = 2048;

}  // namespace

// Tries rising launch speeds and returns the first that still has speed s on reaching distance d.
// The flight runs along direction 0, so m.x alone measures the distance. A distance of 0 or less,
// or no ball, gives s + 256.
std::int32_t Player::kickSpeedForDistance(std::int32_t d, std::int32_t s, std::int32_t curl)
{
    Ball* b = plMatchBall();
    if (d <= 0 || b == nullptr)
        return s + 256;
    // Several frames are flown per step to keep the search cheap, and the path length grows by the
    // same n so that it still counts frames. At least 1, or the ball would not move.
    const std::int32_t n = framesAt(4) > 0 ? framesAt(4) : 1;
    const float f = static_cast<float>(n) * gameFrameFactor();
    // The steps are coarse: from s = 4096 it tries 4352, 6400, 8448 and so on, so the answer can
    // lie up to 2048 above the least speed that would do.
    for (std::int32_t v = s + 256; v < 65280; v += 2048) {
        gameTargetPoint[0] = 0.0f;
        gameTargetPoint[1] = -28.0f;
        gameTargetPoint[2] = 0.0f;
        b->pathLength = 1;
        const std::int32_t lift = kickLift(384, this, d);
        BallMotion m = flightFrom(*b, 0.0f, -28.0f, 0.0f, v, 0, -188.0f * static_cast<float>(lift), curl);
        for (std::int32_t i = 0; i < kMaxSteps && m.speed > s && m.speed > 128 && m.x < static_cast<float>(d); ++i) {
            stepFlight(*b, m, f);
            addPathSteps(*b, n);
        }
        // Both conditions are needed: the flight may have stopped short for lack of speed, or the
        // step that passed d may have dropped the ball below s.
        if (m.x >= static_cast<float>(d) && m.speed >= s)
            return v;
    }
    return 65280;
}

// Flies the pass at a rising speed until it arrives fast enough or the receiver's timing makes a
// slower arrival acceptable. The end point goes to the match's pass target and the step count to
// the path length. Without passer, ball or match nothing is written, and the start speed comes
// back, capped.
std::int32_t Player::searchLeadPassSpeed(Player* passer, Player* receiver, std::uint16_t dir, std::int32_t curl,
                                         std::int32_t maxSpeed, std::int32_t minArrival, std::int32_t runSpeed,
                                         std::int32_t start, std::int32_t d, std::int32_t lead, std::int32_t lift,
                                         std::int32_t strict)
{
    Ball* b = plMatchBall();
    MatchState* ms = gameMatch();
    if (passer == nullptr || b == nullptr || ms == nullptr)
        return start < maxSpeed ? start : maxSpeed;
    const Player& P = *passer;
    const std::int32_t q = datmanScaleAbove(P.ability(13), 50) / 20;
    const float f = gameFrameFactor();
    const float scale = plcSpeedScale();
    const float x0 = b->pathX[0], y0 = b->pathY[0], z0 = b->pathZ[0];
    const float dd = static_cast<float>(d) * static_cast<float>(d);
    // Only the low 16 bits count, read as signed: 0xFFF8 means a lead of -8.
    const std::int32_t lead16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(lead));
    std::int32_t v = start;
    float ex = x0, ez = z0;
    std::int32_t n = 0;
    bool simulated = false;
    for (std::int32_t round = 0; round < 1024; ++round) {
        // The start speed is flown even when it lies above the cap, so that the end point and step
        // count come from a real flight.
        if (simulated && v != start && v > maxSpeed) {
            v = maxSpeed;
            break;
        }
        BallMotion m = flightFrom(*b, x0, y0, z0, v, dir, -188.0f * static_cast<float>(lift), curl);
        n = 0;
        // The flight can end short of d by slowing to 2048 or by leaving the pitch's length, which
        // is why arrival is tested separately below.
        while (n < kMaxSteps && gameSquaredDistance(m.x, m.z, x0, z0) < dd && m.speed > 2048 &&
               std::fabs(m.x) <= 13433.0f) {
            stepFlight(*b, m, f);
            ++n;
        }
        simulated = true;
        ex = m.x;
        ez = m.z;
        const std::int32_t e = m.speed;
        const bool reached = gameSquaredDistance(m.x, m.z, x0, z0) >= dd;
        if (e >= minArrival)
            break;
        // A passer of 90 or more may settle for over three quarters of the wanted arrival speed,
        // for example above 6000 when 8000 is asked, if the height test against the receiver's
        // reach also holds.
        if (e > 3 * minArrival / 4 && P.ability2(12) >= 90 && receiver != nullptr &&
            m.y < static_cast<float>(plcReach(*receiver, 640)))
            break;
        if (!reached) {
            if (P.ability2(12) < 80 && !plshot::pct(sc(P, 12, 30) - 20)) {
                v += 4352;
            } else {
                // Half the shortfall, at most 4096, plus 256. Arriving at 4000 instead of 8000
                // adds 2256, and the largest step equals the fixed 4352 of the other branch.
                const std::int32_t add = (minArrival - e) / 2;
                v += (add < 4096 ? add : 4096) + 256;
            }
            continue;
        }
        if (receiver == nullptr)
            break;
        const float rd2 = gameSquaredDistance(receiver->st.pos[0], receiver->st.pos[2], ex, ez);
        const float rdist = std::sqrt(rd2);
        const float rs = runSpeed > 0 ? static_cast<float>(runSpeed) : 1.0f;
        // The frames the receiver needs to the end point at his run speed, shifted by the lead and
        // less framesAt(4). A need of 30 with a lead of 2 and framesAt(4) = 4 gives 28.
        const std::int32_t t = plcTrunc(rdist * scale / rs + static_cast<float>(lead16 - framesAt(4)));
        // A receiver who is there in under 16 frames would have to wait for a slow ball, so none
        // of the allowances apply and the speed goes up.
        if (t >= 16) {
            const bool edge = std::fabs(ex) >= 13321.0f || std::fabs(ez) >= 8601.0f;
            if (edge && n <= t + framesAt(16))
                break;
            // Away from the edges a slow ball is accepted if it still arrives q frames before the
            // receiver. When strict is set, it must also be less than 4096 short of the wanted
            // speed.
            if (!edge && n + q <= t && (strict == 0 || e > minArrival - 4096))
                break;
            const std::int32_t a = d8(plAngleBetween(receiver->st.pos[0], receiver->st.pos[2], ex, ez), dir);
            // The speed the receiver would need to arrive with the ball; n + 1 keeps the divisor
            // above zero. If he runs across the pass and needs at least his run speed, a harder
            // ball would only leave him further behind.
            const float need = rdist * scale / static_cast<float>(n + 1);
            if (a >= 32 && a <= 96 && need >= static_cast<float>(runSpeed))
                break;
            if (n <= t && (P.ability2(12) >= 95 || a > 31) && (lift > 32 || a > 15) && rdist > 640.0f)
                break;
        }
        v += 256;
    }
    // Needed although the loop has its own cap, since a start speed above the maximum can be
    // accepted in the first round.
    if (v > maxSpeed)
        v = maxSpeed;
    ms->passTarget[0] = plcTrunc(ex);
    ms->passTarget[1] = plcTrunc(ez);
    b->pathLength = static_cast<std::uint16_t>(n > 0xFFFF ? 0xFFFF : n);
    return v;
}

// Flies the ball on from its present place and stops at the first point that suits the reference
// player. The answer is simply where the flight stopped, left in the target point and path length,
// so every return, including the one off the pitch, leaves a point behind.
void Player::searchPassPoint(std::int32_t dirStart, std::int32_t dirAim, std::int32_t v, std::int32_t tx,
                             std::int32_t tz, std::int32_t vs, std::int32_t slot, std::int32_t mode)
{
    Ball* b = plMatchBall();
    if (b == nullptr)
        return;
    // A slot that names no player leaves the search without its reference
    // player: the tests that read him are skipped.
    Player* R = (slot >= 1 && slot <= 22) ? plcPlayerAt(static_cast<std::uint32_t>(slot)) : nullptr;
    const auto ds = static_cast<std::uint16_t>(dirStart);
    const auto da = static_cast<std::uint16_t>(dirAim);
    const std::int32_t d2 = gameBallDistSqToPoint(tx, tz);
    const std::int32_t a0 = d8(da, ds);
    // Must be read before the path length is reset for counting steps.
    const std::int32_t N = b->pathLength;
    // The least number of steps before a point may be taken: 35 of a path of 50, or all 50 when
    // the player is within 2048 and already moving with the ball.
    std::int32_t m = (R != nullptr && R->st.ballDist < 2048 && d8(R->st.moveDir, b->dir) <= 48) ? N : N * 7 / 10;
    gameTargetPoint[0] = b->pos[0];
    gameTargetPoint[1] = b->pos[1];
    gameTargetPoint[2] = b->pos[2];
    b->pathLength = 1;
    BallMotion c = flightFrom(*b, b->pos[0], b->pos[1], b->pos[2], v, ds, static_cast<float>(vs), b->spin);
    const float f = gameFrameFactor();
    const auto step = [&] {
        stepFlight(*b, c, f);
        addPathSteps(*b, 1);
    };
    // Without a reference player the launch direction stands in, which makes its difference from
    // ds zero and ends the mode 1 and 5 lead-in at once.
    const auto aR = [&]() -> std::uint16_t {
        return R != nullptr ? plAngleBetween(R->st.pos[0], R->st.pos[2], gameTargetPoint[0], gameTargetPoint[2]) : ds;
    };
    // Leaving the pitch counts only if the ball itself is still inside on that axis; otherwise a
    // search begun outside would stop at once.
    const auto offPitch = [&] {
        const std::int32_t bx = std::abs(plcTrunc(b->pos[0])), bz = std::abs(plcTrunc(b->pos[2]));
        const std::int32_t px = std::abs(plcTrunc(gameTargetPoint[0])), pz = std::abs(plcTrunc(gameTargetPoint[2]));
        return (bx <= 13273 && px > 13337) || (bz < 8473 && pz >= 8473);
    };

    std::int32_t guard = 0;
    if (mode == 2 && R != nullptr) {
        while (guard++ < kMaxSteps && d8(R->st.baseFacing, aR()) >= 2 && c.speed > 2048)
            step();
    }
    if (mode == 1 || mode == 5) {
        // Waits for almost the whole path when the player faces 45 degrees or more off the launch
        // direction, and in mode 5 regardless of him.
        if (mode == 5 || (R != nullptr && d8(R->st.baseFacing, ds) >= 32))
            m = N - 2;
        while (guard++ < kMaxSteps && c.speed > 8192 && b->pathLength < m && d8(ds, aR()) >= 8) {
            if (offPitch())
                return;
            step();
        }
    }
    const float scale = plcSpeedScale();
    while (guard++ < kMaxSteps) {
        const float y = gameTargetPoint[1];
        // This exit needs no reference player: the ball is low, has flown its least steps, and is
        // either past the aimed distance or nearly spent.
        if (y >= -384.0f && b->pathLength >= m &&
            (gameBallDistSqToPoint(plcTrunc(gameTargetPoint[0]), plcTrunc(gameTargetPoint[2])) > d2 || c.speed < 2048))
            return;
        if (offPitch())
            return;
        step();
        if (b->pathLength <= m)
            continue;
        const float ny = gameTargetPoint[1];
        // 37748736 is 6144 squared. Within that distance of goal a ball up to 640 high is still
        // considered, elsewhere only up to 384.
        const bool nearGoal = R != nullptr && R->st.goalDistSq < 37748736;
        if (ny < (nearGoal ? -640.0f : -384.0f))
            continue;
        if (R == nullptr)
            continue;
        const std::uint16_t a = aR();
        // More than 5120 from goal a ball this fast is passed over, except below 15360 and well
        // off the launch line, where every fourth step after the 48th is considered.
        if (c.speed >= 11264 && R->st.goalDistSq > 26214400 &&
            !(c.speed < 15360 && d8(a, ds) >= 24 && slot != 0 && b->pathLength % 4 == 0 && b->pathLength > 48))
            continue;
        std::int32_t dR =
            plcTrunc(std::sqrt(gameSquaredDistance(R->st.pos[0], R->st.pos[2], gameTargetPoint[0], gameTargetPoint[2])));
        if (mode == 5 && dR > 160)
            dR -= 160;
        // The speed he needs to be there together with the ball: 300 away after 30 steps means 10
        // per step, times the scale. The count starts at 1, so the division holds.
        const std::int32_t qn = plcTrunc(static_cast<float>(dR) * scale / static_cast<float>(b->pathLength));
        if (mode == 3 && qn < 5120 && d8(da, a) <= 16)
            return;
        if (mode == 5 && qn >= 4608 && d8(da, a) >= 2 && d8(a, b->dir) > d8(da, b->dir))
            continue;
        if (qn >= 6400)
            continue;
        if (b->pathLength >= static_cast<std::int32_t>(gameScaleFrames(120)) && a0 <= 8)
            return;
        // The final conditions: more than 512 to run except in mode 4, a point within 45 degrees
        // of the aim, and one at least 48/256 of a turn away from where he sees the ball now.
        if ((mode != 4 && dR <= 512) || d8(da, a) > 32 || d8(R->st.ballAngle, a) < 48)
            continue;
        return;
    }
}

}  // namespace game
