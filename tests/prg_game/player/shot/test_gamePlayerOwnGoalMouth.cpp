// The guard that keeps a ball struck near the own goal line out of the
// own goal mouth.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/player/shot/gamePlayerOwnGoalMouth.h"

namespace {

std::int32_t turnGap(std::uint16_t a, std::uint16_t b)
{
    const std::int32_t d = static_cast<std::uint16_t>(a - b);
    return d > 0x8000 ? 0x10000 - d : d;
}

}  // namespace

// Angle a means x = cos, z = -sin. The own goal line of a side attacking
// +x lies at x = -13465, its posts at z = +-939; the way out is aimed at
// the line 1195 (a metre outside the post) on the side where the ball
// would have crossed. From (-13200, 0) that point is 265 back and 1195
// across: atan2(-1195, -265) = 257.5 degrees = 0xB71C. From (-13200, -200)
// along 0x9000 the ball would cross at z = -200 + 265 x tan 22.5 = -90,
// so it goes to (-13465, -1195): 104.9 degrees = 0x4A9B. Along 0xB800 it
// crosses at z = 1332, wide of the post, and is left alone. For a side
// attacking -x the line is at +13465: from (13200, 0) along +x the way out
// is 265 on and 1195 across, 282.5 degrees = 0xC8E4.
TEST(ClearanceOwnGoalMouth, ABallHeadedIntoTheOwnGoalMouthGoesOutWideOfThePost)
{
    struct Row {
        const char* what;
        std::int32_t attack;
        float x, z;
        std::uint16_t d, want;
    };
    const Row rows[] = {
        {"straight back over the line at the middle", 1, -13200.0f, 0.0f, 0x8000, 0xB71C},
        {"back across the goal mouth toward +z, crossing at -90", 1, -13200.0f, -200.0f, 0x9000, 0x4A9B},
        {"back over the line wide of the post", 1, -13200.0f, 0.0f, 0xB800, 0xB800},
        {"up the pitch", 1, -13200.0f, 0.0f, 0x0000, 0x0000},
        {"along the line", 1, -13200.0f, 0.0f, 0x4000, 0x4000},
        {"the ball already behind its line", 1, -13500.0f, 0.0f, 0x8000, 0x8000},
        {"the other side's own goal at +x", -1, 13200.0f, 0.0f, 0x0000, 0xC8E4},
        {"the other side, up the pitch", -1, 13200.0f, 0.0f, 0x8000, 0x8000},
    };
    for (const Row& r : rows) {
        const std::uint16_t got = game::plKeepOutOfOwnGoalMouth(r.attack, r.x, r.z, r.d);
        EXPECT_LE(turnGap(got, r.want), 8) << r.what << ": " << std::hex << got;
    }
}
