// The launch speed with which a kick along a direction with a given lift
// covers a distance and comes down at a wanted height: a search that flies
// the kick with the ball's own step and corrects speed and lift.
#include <cmath>

#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

namespace {

using namespace plshot;

// The search gives up after this many rounds and keeps its last speed: a
// kick that no correction satisfies must not hold the match.
constexpr std::int32_t kSpeedSearchRounds = 128;

// Raises the speed M for a kick with the weaker foot. If classPercent gives 128, d is 192 and 6000
// becomes 8000; a full 256 leaves M as it is, and d of 0 is kept out of the division.
std::int32_t weakFoot(Player& p, std::int32_t M)
{
    if (plshot::mirror(p) == plcStrongFoot(p))
        return M;
    const std::int32_t d = (p.classPercent(256) + 256) / 2;
    return d != 0 ? M * 256 / d : M;
}

}  // namespace

// M is the speed the ball should still have on arrival, H the wanted height, negative upward. Each
// round flies a trial kick over distance d and corrects speed and lift. The speed is returned and
// the lift left in plShared().motionChoiceLift; without a player or ball d comes back unchanged
// and no lift is stored.
std::int32_t Player::kickSpeedToPoint(std::int32_t mode, Player* player, std::uint16_t a, std::int32_t d,
                                      std::int32_t c, float H)
{
    Ball* ball = plMatchBall();
    if (player == nullptr || ball == nullptr)
        return d;
    Player& p = *player;
    const std::int32_t r15 = p.ability(15), r14 = datmanScaleAbove(p.ability(14), 40);
    const std::int32_t m = r15 * gameRandomBelow(r14 + 99) / 200;
    const MatchState* ms = gameMatch();
    Manager* mgr = Manager::current();
    float* point = mgr != nullptr ? mgr->actors.ballResultPoint : nullptr;
    std::int32_t M;
    switch (mode) {
    case 0:
    case 4: {
        std::int32_t base = d < 0x1000 ? 0x4000 : d + 0x3000;
        if (p.nearestOpponentTo(p.st.targetX, p.st.targetZ) < 0x400000)
            base += 0x800;
        // The cap covers only the distance part; the random 40 * m is added after it.
        base = std::min(base, 0x5800);
        M = weakFoot(p, base + 40 * m);
        break;
    }
    case 1:
        M = 8192;
        break;
    case 2: {
        const std::int32_t s = p.ability(21);
        M = 0x2400 + 30 * s + gameRandomBelow(10 * s);
        if (d < 0x1000) {
            M -= 0x800;
        } else if (point != nullptr) {
            const float gx = 13465.0f * static_cast<float>(p.st.attackDir);
            // Reads the result point before the search below overwrites it. Within 4096 units of
            // the goal, or with an opponent within 1536, the ball should arrive faster.
            if (gameSquaredDistanceInt(point[0], point[2], gx, 0.0f) < 0x1000000)
                M += 0x400 + static_cast<std::int32_t>(sysRandomNext() & 0x1FFu);
            if (p.nearestOpponentTo(point[0], point[2]) < 0x240000)
                M += 0x600 + static_cast<std::int32_t>(sysRandomNext() & 0x3FFu);
        }
        M = std::min(M, 0x3200);
        break;
    }
    case 3:
        M = weakFoot(p, std::min(d / 2 + 40 * m + 0x3400, 0x4800));
        break;
    default:
        M = weakFoot(p, std::min(d + 40 * m + 0x3400, 0x4800));
        break;
    }
    // The height that counts as too high: 1.4 times H, but at least 256 up. H of -100 gives -256,
    // H of -500 gives -700.
    const float V = std::min(14.0f * H / 10.0f, -256.0f);
    std::int32_t S = d, L = c, Lp = S;
    const plBallPathPoint p0 = plBallPathAt(0);
    const float f = 2.0f * gameFrameFactor();
    for (std::int32_t i = 0; i < kSpeedSearchRounds; ++i) {
        // After 64 rounds any speed from 0x9000 up is accepted.
        if (i >= 64 && S >= 0x9000) {
            Lp = S;
            break;
        }
        const std::int32_t cap = 0x8800 + 40 * r15;
        // Each round first adds speed, less for a higher r14: at 90 the step is 804. From the cap
        // on the step is halved and the lift grows too.
        if (S < cap) {
            Lp = S + 4 * (291 - r14);
        } else {
            L += 1;
            Lp = S + 2 * (291 - r14);
        }
        BallMotion fly;
        fly.state = 4;
        fly.speed = Lp;
        fly.vspeed = -188.0f * static_cast<float>(L);
        fly.x = p0.x;
        fly.y = ball->pos[1];
        fly.z = p0.z;
        fly.dir = a;
        fly.spin = ball->spin;
        std::int32_t frames = 0;
        // One step covers two frames, so the count stays even and ends at 256 when the ball never
        // gets as far as d; the last correction below relies on that.
        while (frames < 255) {
            ball->step(&fly, f, true);
            frames += 2;
            if (gameSquaredDistance(fly.x, fly.z, p0.x, p0.z) > static_cast<float>(d) * static_cast<float>(d))
                break;
        }
        if (point != nullptr) {
            point[0] = fly.x;
            point[1] = fly.y;
            point[2] = fly.z;
        }
        const std::int32_t v = fly.speed;
        const float y = fly.y;
        bool done = false;
        if (v > M) {
            // Still fast enough: accepted when high enough, or at once for a player of ability 70
            // or less kicking well off his facing.
            if (y <= H + 32.0f || (p.ability2(14) <= 70 && d8(p.st.facing, a) > 20)) {
                done = true;
            } else {
                // Too low: with H -300 and y -12, k is 256 / 128 + 1 = 3, so the lift gains 3 and
                // the speed loses 1024 + 282.
                const std::int32_t k = plcTrunc((y - (H + 32.0f)) / 128.0f + 1.0f);
                L += k;
                Lp -= 1024 + 188 * k / 2;
            }
        } else if (v > 7 * M / 10 && y < H - 128.0f) {
            // Somewhat slow but well above the wanted height also passes.
            done = true;
        } else if (y < V) {
            // Too high and too slow: faster and flatter.
            Lp += 0x400;
            L -= 4;
        } else if ((std::fabs(fly.x) > 13081.0f || std::fabs(fly.z) > 8345.0f) && gameIsPlayOn() &&
                   ball->pathVspeed[std::min(frames, kBallPathFrames - 1)] < 3008 && v > M / 2) {
            done = true;
        } else if (frames >= 256) {
            // The ball fell short of d: add speed up to a limit that grows with r15, and lift
            // beyond it.
            if (Lp > 0x8000 + 20 * r15)
                L += 4;
            else
                Lp += 0x400;
        }
        if (done)
            break;
        S = Lp;
    }
    (void)ms;
    // The lift is handed over here, beside the returned speed, so a caller must read it before
    // another search replaces it.
    plShared().motionChoiceLift = L;
    return Lp;
}

}  // namespace game
