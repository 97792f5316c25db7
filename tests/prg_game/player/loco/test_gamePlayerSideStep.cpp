// The sideways walk of a player waiting for a restart: he gets moving along
// the walking direction whatever way he looks, and turns on the walk only
// when the two lie far apart.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class SideStep : public anmtest::CatalogueArchives {};

void frame(game::Player& p)
{
    p.anime->syncAndStep();
    p.integrateMotion();
    p.tickTimers();
}

// From a stand, two seconds of the sideways walk along `walk` looking
// along `look`: how far he got along the walking direction.
float progress(std::uint16_t walk, std::uint16_t look)
{
    game::Player p(0, 3, nullptr);
    p.st.role = 4;
    p.st.active = 1;
    p.createAnime(nullptr);
    p.anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    p.st.facing = p.st.moveDir = p.st.heldFacing = look;
    p.st.speed = 0;
    p.st.speedPenalty = 0;
    p.st.topSpeed = 6400;
    for (int i = 0; i < 120; ++i) {
        p.moveStepSide(walk, look);
        frame(p);
    }
    return p.st.pos[0] * gameAngleXf(walk, 1.0f) + p.st.pos[2] * gameAngleZf(walk, 1.0f);
}

TEST_F(SideStep, HeWalksAlongTheWalkingDirection)
{
    // Looking the way he walks, 40/256 of a turn off it, and square across it (a
    // player watching the ball while he shuffles along): in two seconds,
    // turns on the spot included, a walk of at least 1 m a second gets him
    // at least 1.5 m along the walking direction.
    struct Case {
        std::uint16_t walk, look;
    };
    gametest::Match match;
    ASSERT_TRUE(match.build());
    for (const Case c : {Case{0, 0}, Case{0x4000, 0x4000 + 40 * 256}, Case{0x8000, 0xC000}}) {
        SCOPED_TRACE(c.look);
        EXPECT_GT(progress(c.walk, c.look), 384.0f);
    }
}

}  // namespace
