// What the clearance's wait asks before it picks a kick: the turn test;
// and the guard that keeps a ball struck near the own goal line out of
// the own goal mouth.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerOwnGoalMouth.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ClearanceReach : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;
        abilities[40] = 32;
        for (std::uint8_t side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 11);
    }
    game::Player* runner(std::uint32_t slot, float x, float z)
    {
        game::Player* p = s.at(slot, x, z);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.topSpeed = 8192;
        p->st.controlKind = 2;
        p->st.pos[1] = 0.0f;
        p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        p->st.speed = 0;
        return p;
    }

    game::Manager* m = nullptr;
    std::uint8_t abilities[48] = {};
};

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

// The turn is blocked when the ball is met within the limit (1024, 4 m)
// and no more than a quarter turn (64/256) off the facing passed in. The
// player stands at the origin with his own facing at 0x8000, so only the
// facing passed in counts. (-50, -600) lies 94.8 degrees (67/256) off +x.
TEST_F(ClearanceReach, TheTurnIsBlockedByABallMetCloseInFront)
{
    game::Player* p = runner(5, 0.0f, 0.0f);
    p->st.facing = 0x8000;
    struct Row {
        const char* what;
        std::int32_t limit;
        std::uint16_t facing;
        float x, z;
        bool want;
    };
    const Row rows[] = {
        {"2 m ahead", 1024, 0x0000, 512.0f, 0.0f, true},
        {"just inside 4 m ahead", 1024, 0x0000, 1023.0f, 0.0f, true},
        {"4 m ahead: not within", 1024, 0x0000, 1024.0f, 0.0f, false},
        {"8 m ahead", 1024, 0x0000, 2048.0f, 0.0f, false},
        {"a quarter turn to the side", 1024, 0x0000, 0.0f, -600.0f, true},
        {"67/256 off the facing", 1024, 0x0000, -50.0f, -600.0f, false},
        {"2 m behind", 1024, 0x0000, -512.0f, 0.0f, false},
        {"2 m behind, facing that way", 1024, 0x8000, -512.0f, 0.0f, true},
        {"no limit", 0, 0x0000, 512.0f, 0.0f, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(p->turnBlocked(r.limit, r.facing, r.x, r.z), r.want) << r.what;
}
