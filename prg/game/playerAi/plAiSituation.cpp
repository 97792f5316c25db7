// Geometric questions of the computer players: the ball point's zones and
// how many players stand in a cone, a box or a radius. None of them writes
// anything.
#include <cmath>
#include <cstdint>

#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/system/utility/sysMath.h"
#include "prg/game/teamAi/gameAiTeam.h"

using plai::absf;
using plai::isNumber;

namespace {

// The ball point's x seen from the player's side: positive into the half
// the side attacks this period; false for a side byte above 1.
bool pointDepth(const game::Player* p, float* depth)
{
    if (p == nullptr || p->st.side > 1)
        return false;
    float x = 0.0f, z = 0.0f;
    plAiBallPoint(p, &x, &z);
    *depth = p->st.attackDir >= 0 ? x : -x;
    return true;
}

bool active(const game::Player* p) { return p != nullptr && p->isActive(); }

// The extra width of the cone counts near the asking player.
std::uint32_t nearWidth(float d) { return d < 1048576.0f ? 1280u : d < 4194304.0f ? 768u : 0u; }

// A player who is not a game::TeamPlayer rates 0, so plAiCountGoodReceivers, which asks for at
// least 50, leaves him out.
std::uint8_t passRatingOf(const game::Player* p)
{
    const auto* tp = dynamic_cast<const game::TeamPlayer*>(p);
    return tp != nullptr ? tp->aiRecord.rest[6] : 0;
}

}  // namespace

// The depth must be above 8752 in the attacking direction: with attackDir -1 a ball point at x
// -9000 has depth 9000 and passes. Without a valid player pointDepth fails and the answer is
// false.
bool plAiBallInAttackDeep(const game::Player* player)
{
    float d = 0.0f;
    return pointDepth(player, &d) && d > 8752.0f;
}

bool plAiBallInOwnDeep(const game::Player* player)
{
    float d = 0.0f;
    return pointDepth(player, &d) && d < -8752.0f;
}

// r is a squared distance, compared directly with distSqTo, so a reach of 2048 is passed as
// 4194304; plAiListInCone takes the plain distance instead. w is the half-width to either side of
// a, with 65536 to the full turn.
std::uint32_t plAiCountInConeCore(const game::Player* player, std::uint16_t a, std::uint16_t w, float r,
                                  std::uint8_t sideCode)
{
    if (player == nullptr)
        return 0;
    // Side code 2 counts the player's own side, every other value the opposing one.
    const std::uint8_t side = sideCode == 2 ? plai::sideOf(player) : plai::sideOf(player) ^ 1;
    std::uint32_t n = 0;
    for (std::uint32_t k = plai::firstOf(side); k < plai::firstOf(side) + 11; ++k) {
        const game::Player* q = plai::player(k);
        if (q == player || !active(q))
            continue;
        const float d = player->st.distSqTo[k];
        // The near width lets close players in from further off the axis: with w 4096 a man 1000
        // away counts below 5376, one 3000 away only below 4096.
        if (d < r && plAngleDiff(player->st.angleTo[k], a) < w + nearWidth(d))
            ++n;
    }
    return n;
}

std::uint32_t plAiCountInCone(const game::Player* player, std::uint16_t a, std::uint16_t w, float r,
                              std::uint8_t sideCode)
{
    return plAiCountInConeCore(player, a, w, r, sideCode);
}

// Counts opponents only, with everybody moved n steps along his velocity, so distances and angles
// are worked out here and not read from distSqTo and angleTo. r is squared here too.
std::uint32_t plAiCountInConeAhead(const game::Player* player, std::uint16_t a, std::uint16_t w, float r,
                                   std::int32_t n)
{
    if (player == nullptr)
        return 0;
    // With n 16 and a velocity of 20 along x a player is judged 320 units further on; n 0 takes
    // the present positions.
    const auto k = static_cast<float>(n);
    const float ax = player->st.pos[0] + k * player->st.vel[0];
    const float az = player->st.pos[2] + k * player->st.vel[2];
    const std::uint8_t other = plai::sideOf(player) ^ 1;
    std::uint32_t count = 0;
    for (std::uint32_t s = plai::firstOf(other); s < plai::firstOf(other) + 11; ++s) {
        const game::Player* q = plai::player(s);
        if (!active(q))
            continue;
        const float bx = q->st.pos[0] + k * q->st.vel[0];
        const float bz = q->st.pos[2] + k * q->st.vel[2];
        const auto dx = static_cast<std::int32_t>(bx - ax);
        const auto dz = static_cast<std::int32_t>(bz - az);
        const std::uint32_t d = static_cast<std::uint32_t>(dx * dx) + static_cast<std::uint32_t>(dz * dz);
        // The same steps as nearWidth, written out for the integer square; change both together or
        // the two cones stop agreeing.
        const std::uint32_t e = d < 1048576u ? 1280u : d < 4194304u ? 768u : 0u;
        if (static_cast<float>(d) < r && plAngleDiff(gameAngleOfVector(dx, -dz), a) < w + e)
            ++count;
    }
    return count;
}

// 4096 is 22.5 degrees to either side of a.
std::uint32_t plAiCountInConeAhead16(const game::Player* player, std::uint16_t a, float r)
{
    return plAiCountInConeAhead(player, a, 4096, r, 16);
}

std::uint32_t plAiCountInRoleCone(const game::Player* player, std::uint16_t a)
{
    const game::Ball* b = plai::ball();
    if (player == nullptr)
        return 0;
    std::uint32_t width = 6144, nearLimit = 2304;
    switch (plAiRoleClass(player)) {
    case 2: width = 7168; nearLimit = 2048; break;
    case 3: width = 6656; nearLimit = 1792; break;
    case 4:
        // Without a ball the wider value holds, as it does for a ball 5160 or more from the middle
        // line.
        width = b != nullptr && absf(b->pos[2]) < 5160.0f ? 4608 : 7424;
        nearLimit = 1536;
        break;
    case 5: {
        const auto zp = static_cast<float>(static_cast<std::int32_t>(player->st.pos[2]));
        // The cone narrows towards the middle: at z 0 it is 8192 - 5819.33, cut to 2372, and at
        // 8729 to either side it reaches the full 8192.
        width = static_cast<std::uint16_t>(static_cast<std::int32_t>(8192.0f - (8729.0f - absf(zp)) * 2.0f / 3.0f));
        nearLimit = 1536;
        break;
    }
    default: break;
    }
    const std::uint8_t other = plai::sideOf(player) ^ 1;
    std::uint32_t n = 0;
    // The side's first slot is left out here, unlike in the cone counts above.
    for (std::uint32_t s = plai::firstOf(other) + 1; s < plai::firstOf(other) + 11; ++s) {
        const game::Player* q = plai::player(s);
        if (!active(q))
            continue;
        // Opponents of classes 2 and 3 who are far from the ball do not count, however well they
        // stand in the cone.
        const std::uint8_t cls = plAiRoleClass(q);
        if ((cls == 2 && q->st.ballDist > 8192) || (cls == 3 && q->st.ballDist > 6144))
            continue;
        std::uint32_t e = 0;
        if (s == gameSideBallPlayer(other, 0) || s == gameSideBallPlayer(other, 1)) {
            const auto root = static_cast<std::uint32_t>(std::sqrt(static_cast<double>(player->st.distSqTo[s])));
            // Only the opponents' two ball players get this extra. It shrinks with distance, from
            // 10240 at 0 to 4240 at 1000, then stays at 2048 up to nearLimit and ends there.
            if (root < 1024)
                e = 10240 - 6 * root;
            else if (root < nearLimit)
                e = 2048;
        }
        if (plAngleDiff(player->st.angleTo[s], a) < width + e)
            ++n;
    }
    return n;
}

std::uint8_t plAiListInCone(const game::Player* player, std::uint8_t s, std::uint16_t a, std::uint16_t w, float r,
                            std::uint8_t* list)
{
    if (player == nullptr)
        return 0;
    // Any s other than the player's own side means the opposing side.
    const std::uint8_t side = s == plai::sideOf(player) ? s : plai::sideOf(player) ^ 1;
    std::uint8_t n = 0;
    for (std::uint32_t k = plai::firstOf(side); k < plai::firstOf(side) + 11; ++k) {
        const game::Player* q = plai::player(k);
        if (q == player || !active(q))
            continue;
        // r is squared here, and no near width is added.
        if (player->st.distSqTo[k] < r * r && plAngleDiff(player->st.angleTo[k], a) < w) {
            // The list takes slot numbers in rising order and needs room for 11 when the opposing
            // side is asked for; with a null list the players are only counted.
            if (list != nullptr)
                list[n] = static_cast<std::uint8_t>(k);
            ++n;
        }
    }
    return n;
}

std::int32_t gameAiCountInBox(std::uint8_t side, float x, float z, std::int32_t r)
{
    const auto h = static_cast<float>(r);
    std::int32_t n = 0;
    const std::uint8_t sd = side != 0 ? 1 : 0;
    for (std::uint32_t k = plai::firstOf(sd); k < plai::firstOf(sd) + 11; ++k) {
        const game::Player* q = plai::player(k);
        // A square reaching r from the point along each axis, edges excluded. Activity is not
        // asked, so inactive players count as well.
        if (q != nullptr && absf(x - q->st.pos[0]) < h && absf(z - q->st.pos[2]) < h)
            ++n;
    }
    return n;
}

// r is a squared distance, as in plAiCountInConeCore.
std::int32_t plAiCountOpponentsWithin(const game::Player* player, float r)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t other = plai::sideOf(player) ^ 1;
    std::int32_t n = 0;
    for (std::uint32_t k = plai::firstOf(other); k < plai::firstOf(other) + 11; ++k)
        if (active(plai::player(k)) && player->st.distSqTo[k] < r)
            ++n;
    return n;
}

// side picks whose players are counted and end picks the area; neither follows from the other.
std::int32_t gameAiCountInPenaltyArea(std::uint8_t side, std::uint8_t end)
{
    const std::uint8_t sd = side != 0 ? 1 : 0;
    std::int32_t n = 0;
    for (std::uint32_t k = plai::firstOf(sd); k < plai::firstOf(sd) + 11; ++k) {
        game::Player* q = plai::player(k);
        if (active(q) && game::plAiInPenaltyAreaAt(q, end))
            ++n;
    }
    return n;
}

std::int32_t plAiCountBehindCentral(const game::Player* player, std::uint8_t mode)
{
    if (player == nullptr)
        return 0;
    const auto pz = static_cast<std::int32_t>(player->st.pos[2]);
    // A player 5160 or more from the middle line gets 0 without any count. The cut to whole
    // numbers comes first, so 5159.9 still passes.
    if (pz <= -5160 || pz >= 5160)
        return 0;
    const std::uint8_t side = mode == 2 ? plai::sideOf(player) : plai::sideOf(player) ^ 1;
    const float d = plai::dirOf(player);
    std::int32_t n = 0;
    for (std::uint32_t k = plai::firstOf(side) + 1; k < plai::firstOf(side) + 11; ++k) {
        const game::Player* q = plai::player(k);
        if (q == nullptr || q == player || !active(q))
            continue;
        const auto qz = static_cast<std::int32_t>(q->st.pos[2]);
        // Multiplying both x values by d compares depth in the asking player's direction, so
        // "behind" holds for either end. Level players do not count.
        if (qz >= -3752 && qz <= 3752 && q->st.pos[0] * d < player->st.pos[0] * d)
            ++n;
    }
    return n;
}

std::int32_t plAiCountGoodReceivers(const game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t side = plai::sideOf(player);
    std::int32_t n = 0;
    for (std::uint32_t k = plai::firstOf(side); k < plai::firstOf(side) + 11; ++k) {
        const game::Player* q = plai::player(k);
        if (q != nullptr && q != player && active(q) && passRatingOf(q) >= 50)
            ++n;
    }
    return n;
}

bool plAiMayKeepDribbling(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(plai::sideOf(player)) : nullptr;
    if (t == nullptr || t->spaceAhead == 0)
        return false;
    const std::uint8_t* a = player->abilities;
    const bool flag = a != nullptr && ((a[16] & 0x80) != 0 || (a[17] & 0x80) != 0);
    // After two touches in a row a player without either ability bit has to stop, while one with a
    // bit may go on until the fourth. A missing ability table counts as no bit.
    return plAiConsecutiveTouches(player) < (flag ? 4 : 2);
}

bool plAiFacesWithin(const game::Player* player, std::uint16_t a)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(plai::sideOf(player)) : nullptr;
    if (t == nullptr)
        return false;
    const std::uint32_t d = plAngleDiff(a, player->st.facing);
    // 0x800 is 11.25 degrees. The sub-states of action 2 below widen it before the level has its
    // say.
    std::uint32_t tol = 0x800;
    if (player->st.action == 2) {
        switch (player->st.subState) {
        case 0x38: case 0x39: case 0x40: case 0x44: case 0x45: case 0x46: case 0xB0: case 0xC0:
            tol = t->comLevel >= 5 ? 0x2000 : 0x1800;
            break;
        case 0x48: case 0x50: case 0x51: case 0x52: case 0x60: case 0xD4: case 0xD8: case 0xF1:
            tol = t->comLevel >= 5 ? 0x2000 : 0x1000;
            break;
        default: break;
        }
    }
    // Undoes the widening for levels up to 3, so the smaller values 0x1800 and 0x1000 take effect
    // at level 4 only.
    if (t->comLevel <= 3)
        tol = 0x800;
    // Adding 0x1000 rounds a to the nearest octant: 0x0FFF gives 0, 0x1000 gives 1 and 0xF000
    // wraps back to 0. This comes after the level reset, so a slow player facing a costly octant
    // gains the extra at every level.
    if (t->octantCost[((a + 0x1000u) >> 13) & 7u] >= 90 && player->st.speed < 0x1400)
        tol += 0x800;
    return d < tol;
}
