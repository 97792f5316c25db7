// The ball player's pressure map: the eight directions round him rated
// from 0 (free) to 99 (blocked), from where the dangerous opponents will
// be a moment ahead and from the pitch edges he would run into.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysMath.h"

namespace {

std::uint8_t aiSide(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

std::uint16_t foldedDiff(std::uint16_t a, std::uint16_t b)
{
    // Angles are 16-bit with a full turn of 65536, so the subtraction wraps by itself. The fold
    // brings the result to at most half a turn: 0xF000 against 0x1000 gives 0xE000, folded to
    // 0x2000.
    const auto d = static_cast<std::uint16_t>(a - b);
    return d > 0x8000u ? static_cast<std::uint16_t>(0x10000u - d) : d;
}

float blend(std::int32_t u, float x, float y)
{
    if (u <= 0)
        return x;
    if (u >= 100)
        return y;
    const float a = x * static_cast<float>(100 - u);
    const float b = y * static_cast<float>(u);
    return (a + b) / 100.0f;
}

// Frames that n ticks of 1/60 s last at the present frame step.
std::int32_t framesAtStep(std::int32_t n)
{
    if (n < 0)
        n = 0;
    if (n < 33)
        return static_cast<std::int32_t>(gameAiStepFrames(static_cast<std::uint32_t>(n)));
    return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n)));
}

// One support point of the cone table: at distance d an opponent blocks directions up to angle a
// on either side of his bearing, with cost v at the centre.
struct Row {
    std::int32_t d;
    std::uint16_t a;
    std::int32_t v;
};

}  // namespace

// Builds the map in a local array and copies it to the side's octantCost at the end, so the early
// returns leave the previous map in place. Index k stands for the angle k * 0x2000: 0 points to
// positive x, 2 to negative z, 4 to negative x and 6 to positive z.
void plAiPressureMap(game::Player* player)
{
    if (player == nullptr)
        return;
    const game::Manager* m = game::Manager::current();
    const std::uint8_t side = aiSide(player);
    gameAiTeam* team = gameAiTeamOf(side);
    if (m == nullptr || team == nullptr)
        return;
    const plState& st = player->st;

    // 1. How far ahead to look: a fresh dribbling touch of his own counts
    // down, else his run speed decides.
    std::int32_t t = st.speed / 1024;
    std::uint8_t kind = 0, toucher = 0;
    std::int32_t frame = 0;
    if (gameAiTouchEntry(0, &kind, &toucher, &frame) && toucher == st.slot && (kind == 4 || kind == 5)) {
        // The subtraction is done in 64 bits so it cannot overflow. A touch 3 frames old gives t =
        // 7; from 10 frames on the speed value stands.
        const std::int64_t age = static_cast<std::int64_t>(gameAiTeamFrameCounter()) - frame;
        const std::int64_t gap = age < 0 ? -age : age;
        if (gap < 10)
            t = static_cast<std::int32_t>(10 - gap);
    }
    // Frame counts stay whole: half and quarter of them are whole too.
    const std::int32_t ahead = framesAtStep(t + 6);

    // 2. The cone table: a better player's cones end sooner.
    const std::int32_t base = 4 * (99 - datmanScaleAbove(player->ability(10), 40));
    // Distances must rise from row to row, because the search takes the first row beyond d and
    // divides by the gap between neighbours. A scaled ability of 99 makes base 0 and ends the
    // table at 4608; one of 79 moves the later rows out by 80.
    const Row rows[7] = {
        {0, 0x5000, 99},           {base + 512, 0x4800, 90},  {base + 1024, 0x3000, 80}, {base + 1536, 0x2800, 60},
        {base + 2048, 0x2400, 40}, {base + 3072, 0x2000, 20}, {base + 4608, 0x800, 0},
    };

    std::int32_t cost[8] = {};
    const std::uint8_t other = side ^ 1;
    const std::uint8_t nearest = plAiNearestOpponent(player, 1);
    const game::MatchState* s = game::gameMatch();
    const bool inPossession = s != nullptr && s->ballControllerId == st.playerId;
    const std::uint32_t first = other != 0 ? 12 : 1;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        const game::Player* o = m->getPlayerRef(n);
        if (o == nullptr || !o->isActive() || o->st.action == 255)
            continue;
        const float q = st.distSqTo[n];
        int mode = 0;
        const bool watched = n == gameSideBallPlayer(other, 0) || n == gameSideBallPlayer(other, 1) ||
                             n == nearest || o->st.role == 0;
        // The limits are 384 and 256 squared. Beyond 384 both players are projected ahead, between
        // the two limits by half as much, and closer in the present positions are used.
        if (watched)
            mode = q >= 147456.0f ? 1 : q >= 65536.0f ? 2 : 0;
        else if (!inPossession)
            continue;

        float ox = o->st.pos[0], oz = o->st.pos[2];
        float d2 = q;
        if (mode != 0) {
            // The player himself is moved half as many frames as the opponent: with ahead 12, mode
            // 1 uses 12 and 6, mode 2 uses 6 and 3.
            const auto to = static_cast<float>(mode == 1 ? ahead : ahead / 2);
            const auto tp = static_cast<float>(mode == 1 ? ahead / 2 : ahead / 4);
            ox += to * o->st.vel[0];
            oz += to * o->st.vel[2];
            const float px = st.pos[0] + tp * st.vel[0];
            const float pz = st.pos[2] + tp * st.vel[2];
            d2 = (ox - px) * (ox - px) + (oz - pz) * (oz - pz);
        }
        // 21233664 is 4608 squared. The negated test also throws out a distance that is not a
        // number.
        if (!(d2 < 21233664.0f))
            continue;
        const float plain = std::sqrt(d2);
        float d = plain;

        // An opponent who runs away from him counts farther off.
        const std::uint16_t g = foldedDiff(st.angleTo[n], o->st.facing);
        // Running directly away adds 0x3000 / 24 = 512 to the distance, shrinking to nothing at an
        // angle of 0x3000.
        if (g < 0x3000)
            d += static_cast<float>((0x3000 - g) / 24);

        std::uint16_t bearing = st.angleTo[n];
        if (mode != 0) {
            const auto h = static_cast<float>(plain < 512.0f ? ahead / 2 : ahead);
            const float fx = st.pos[0] + h * st.vel[0];
            const float fz = st.pos[2] + h * st.vel[2];
            // The z difference is taken the other way round because angles here grow towards
            // negative z.
            bearing = gameAngleOfVector(static_cast<std::int32_t>(ox - fx), static_cast<std::int32_t>(fz - oz));
        }

        int row = 0;
        for (int i = 1; i < 7; ++i)
            if (static_cast<float>(rows[i].d) > d) {
                row = i;
                break;
            }
        if (row == 0)
            continue;
        const Row& lo = rows[row - 1];
        const Row& hi = rows[row];
        // With base 0 and d 1280 the rows at 1024 and 1536 apply and u is 50, giving a width of
        // 11264 and a value of 70.
        const std::int32_t u = (static_cast<std::int32_t>(std::floor(d)) - lo.d) * 100 / (hi.d - lo.d);
        const auto width = static_cast<std::uint16_t>(
            static_cast<std::int32_t>(blend(u, static_cast<float>(lo.a), static_cast<float>(hi.a))));
        const auto value = static_cast<std::int32_t>(blend(u, static_cast<float>(lo.v), static_cast<float>(hi.v)));
        for (int k = 0; k < 8; ++k) {
            const std::uint16_t delta = foldedDiff(static_cast<std::uint16_t>(k * 0x2000), bearing);
            if (delta >= width)
                continue;
            // The cost fades by up to a fifth towards the cone's edge. In the same example a
            // direction 0x2000 off the bearing gives 8192 * 20 / 11264 = 14 percent, so 70 becomes
            // 60.
            std::int32_t c =
                static_cast<std::int32_t>(blend(static_cast<std::int32_t>(delta) * 20 / width, static_cast<float>(value), 0.0f));
            // A direction inside a cone keeps at least 1, so it still differs from a wholly free
            // one.
            if (c < 1)
                c = 1;
            // The worst opponent counts; costs do not add up.
            if (c > cost[k])
                cost[k] = c;
        }
    }

    // 4. Running room eight frames on.
    auto atLeast = [&cost](std::initializer_list<int> ks, std::int32_t v) {
        for (int k : ks)
            if (cost[k] < v)
                cost[k] = v;
    };
    auto setTo = [&cost](std::initializer_list<int> ks, std::int32_t v) {
        for (int k : ks)
            cost[k] = v;
    };
    const float nx = st.pos[0] + 8.0f * st.vel[0];
    const float nz = st.pos[2] + 8.0f * st.vel[2];
    if (nx > 10393.0f)
        atLeast({0, 1, 7}, 1);
    if (nx < -10393.0f)
        atLeast({3, 4, 5}, 1);
    if (nz < -5657.0f)
        atLeast({1, 2, 3}, 1);
    if (nz > 5657.0f)
        atLeast({5, 6, 7}, 1);

    // 5. The pitch edges, wider at speed.
    const std::int32_t red = st.speedPenalty;
    // With no speed penalty, a speed above 8000 in his own half gives 1024 + 512, so direction 0
    // closes from x 10393 on.
    std::int32_t e = st.speed > 8000 - 15 * red ? 1024 : st.speed > 6400 - 12 * red ? 512 : 0;
    if (plAiBallInOwnHalf(player))
        e += 512;
    const float x = st.pos[0], z = st.pos[2];
    if (x > static_cast<float>(11929 - e))
        setTo({0}, 99);
    if (x < static_cast<float>(e - 11929))
        setTo({4}, 99);
    // The margin grows with speed: without penalty, speed 6400 gives 12800 / 6 = 2133. Directions
    // straight at an edge and the diagonals use different limits; on the z edges the diagonals
    // close 512 later.
    const std::int32_t f = (st.speed - 12 * red + 6400) / 6;
    if (x > static_cast<float>(12441 - f))
        setTo({1, 7}, 99);
    if (x < static_cast<float>(f - 12441))
        setTo({3, 5}, 99);
    if (z < static_cast<float>(f - 7193))
        setTo({2}, 99);
    if (z < static_cast<float>(f - 7705))
        setTo({1, 3}, 99);
    if (z > static_cast<float>(7193 - f))
        setTo({6}, 99);
    if (z > static_cast<float>(7705 - f))
        setTo({5, 7}, 99);

    // 6. A fast loose ball near the lines.
    const game::Ball* ball = m->ball;
    if (ball != nullptr && (s == nullptr || !gameIsPlayerId(&s->ballControllerId)) && ball->speed > 0x6000) {
        if (std::fabs(x) > 12953.0f)
            setTo({2, 5}, 99);
        if (std::fabs(z) > 8217.0f)
            setTo({0, 4}, 99);
    }

    // The cap comes before the narrowing to a byte, which keeps the stored range at 0 to 99.
    for (int k = 0; k < 8; ++k)
        team->octantCost[k] = static_cast<std::uint8_t>(cost[k] > 99 ? 99 : cost[k]);
}
