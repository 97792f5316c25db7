// Whether two players touch in the next frame, and with which parts of
// their bodies: the parts of the first player that a contact mode admits
// against those of the second, one frame ahead.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Parts 0..26 as a bit set.
constexpr std::uint32_t bits(std::initializer_list<int> parts)
{
    std::uint32_t s = 0;
    for (int p : parts)
        s |= 1u << p;
    return s;
}
constexpr std::uint32_t range(int a, int b)
{
    std::uint32_t s = 0;
    for (int p = a; p <= b; ++p)
        s |= 1u << p;
    return s;
}
constexpr std::uint32_t kAll = range(0, 26);
constexpr std::uint32_t kLegs = bits({4, 5, 9, 10});

// Fills a with the parts tested on the calling player and b with those of the other. Mirroring
// swaps parts 4 and 5 with 9 and 10 where a mode uses one leg, and an unknown mode tests the whole
// body against the legs.
void partsOf(std::uint8_t mode, bool mirrored, std::uint32_t& a, std::uint32_t& b)
{
    switch (mode) {
    case 0:
        a = range(0, 3) | range(6, 8) | range(11, 13) | bits({18}) | range(23, 26) |
            (mirrored ? bits({4, 5}) : bits({9, 10}));
        b = kLegs;
        return;
    case 1:
        a = bits({4, 9});
        b = kLegs;
        return;
    case 2:
        a = b = bits({0, 11}) | range(13, 22);
        return;
    case 3:
        a = b = kAll & ~bits({4, 9, 12, 16, 21});
        return;
    case 4:
        a = kAll;
        b = range(1, 10);
        return;
    case 5:
        a = mirrored ? bits({4, 5}) : bits({9, 10});
        b = kLegs;
        return;
    case 6:
        a = bits({2, 5, 7, 10});
        b = range(0, 3) | range(6, 8) | bits({11, 13, 15, 18, 20}) | range(23, 26);
        return;
    case 7:
        a = bits({16, 17, 21, 22});
        b = kLegs;
        return;
    case 8:
        a = mirrored ? range(1, 5) : range(6, 10);
        b = kAll;
        return;
    default:
        a = kAll;
        b = kLegs;
        return;
    }
}

// A part's centre one frame ahead.
void partAhead(const Player& p, int part, float out[3])
{
    // Without an animation the part counts as lying at the origin, moved only by the velocity.
    float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (p.anime != nullptr)
        p.anime->bodyPartPos(part, q);
    out[0] = q[0] + p.st.vel[0];
    // Height is taken as it is now; only the ground position is moved ahead.
    out[1] = q[1];
    out[2] = q[2] + p.st.vel[2];
}

}  // namespace

// Tests every admitted pair of parts and stops at the first that touches, so it tells that there
// is a contact but not where.
bool Player::contactTest(const Player* other, std::int32_t modeArg)
{
    if (other == nullptr)
        return false;
    const auto mode = static_cast<std::uint8_t>(modeArg);
    const bool mirrored = anime != nullptr && anime->f.mirror != 0;
    std::uint32_t aParts = 0, bParts = 0;
    partsOf(mode, mirrored, aParts, bParts);
    // Mode 0 only takes A's parts below the stature bound.
    const std::int32_t bound = -(ability(40) + 148) * 160 / 180;
    const bool tight = st.action == 12 && mode == 0;
    for (int k = 0; k <= 26; ++k) {
        if ((aParts & (1u << k)) == 0)
            continue;
        float a[3];
        partAhead(*this, k, a);
        // With ability(40) at 32 the bound is -160. Height is negative upwards, so only parts
        // lower than 160 units count.
        if (mode == 0 && !(a[1] > static_cast<float>(bound)))
            continue;
        for (int j = 0; j <= 26; ++j) {
            if ((bParts & (1u << j)) == 0)
                continue;
            float b[3];
            partAhead(*other, j, b);
            // Differences are cut to whole units before squaring, so a gap of 48.9 counts as 48
            // and still touches under the 2304 limit.
            const std::int64_t dx = static_cast<std::int32_t>(a[0] - b[0]);
            const std::int64_t dz = static_cast<std::int32_t>(a[2] - b[2]);
            const std::int64_t sq = dx * dx + dz * dz;
            // Parts 0 and 11 touch within 66 units on the ground, whatever the height difference.
            if (k == 0 || k == 11) {
                if (sq <= 4356)
                    return true;
                continue;
            }
            const float dy = a[1] - b[1];
            if (!(dy < 32.0f && dy > -32.0f))
                continue;
            // The normal reach is 48 units, cut to 30 in mode 0 while the player is in action 12.
            if (sq <= (tight ? 900 : 2304))
                return true;
        }
    }
    return false;
}

}  // namespace game
