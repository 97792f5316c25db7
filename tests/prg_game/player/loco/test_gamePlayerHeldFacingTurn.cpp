// The held-facing turn the run-turn choice offers first: a wide running
// turn toward the target direction when the committed run lies 96/256 or
// more off it and the target is far enough for a turn on the run.
#include <gtest/gtest.h>

#include "prg/draw/anm/anmArc.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class HeldFacingTurn : public anmtest::CatalogueArchives {
protected:
    void run(game::Player& p, std::int32_t motion, std::int32_t speed)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
        }
        p.anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p.st.facing = p.st.moveDir = p.st.heldFacing = 0;
        p.st.speed = speed;
        p.st.subState = 3;
    }
};

TEST_F(HeldFacingTurn, AWideTurnOnTheRunOnlyWhenTheTargetIsFarAndWellOff)
{
    game::Player p(0, 3, nullptr);
    // Speed 6000: a turn on the run needs the target 6000 / 64 + 256 = 349
    // away or more.
    struct Case {
        std::uint16_t dir2;
        std::int32_t dist, want;
        const char* why;
    } cases[] = {
        {100 * 256, 349, 1, "100/256 off, 349 away"},
        {100 * 256, 348, 0, "too near for a turn on the run"},
        {96 * 256, 2000, 1, "96/256 off is wide enough"},
        {95 * 256, 2000, 0, "95/256 off is left to the choice's own rules"},
    };
    for (const Case& c : cases) {
        run(p, 182, 6000);
        const std::int32_t diff = plAngleDiff8(p.st.heldFacing, c.dir2);
        EXPECT_EQ(p.heldFacingTurnStep(c.dir2, diff, c.dist), c.want) << c.why;
        if (c.want == 1) {
            EXPECT_EQ(plMotionId(p.anime), 188) << c.why << ": above 5376 the faster wide turn";
            EXPECT_EQ(p.st.targetDir2, c.dir2) << c.why;
            EXPECT_EQ(p.st.targetFacing, 0) << c.why << ": the old movement direction";
        } else {
            EXPECT_EQ(plMotionId(p.anime), 182) << c.why;
        }
        EXPECT_EQ(p.st.subState, 3) << c.why << ": the action's sub-state is left alone";
    }
    // The slower wide turn.
    run(p, 182, 5376);
    EXPECT_EQ(p.heldFacingTurnStep(100 * 256, 100, 2000), 1);
    EXPECT_EQ(plMotionId(p.anime), 189);
    // The movement already swung nearer the target than a wide turn: left
    // to the choice, although the committed run is still far off.
    run(p, 182, 6000);
    p.st.moveDir = 40 * 256;
    EXPECT_EQ(p.heldFacingTurnStep(100 * 256, 100, 2000), 0);
    EXPECT_EQ(plMotionId(p.anime), 182);
    // Not from a running motion the wide turn starts from.
    run(p, 5, 6000);
    EXPECT_EQ(p.heldFacingTurnStep(100 * 256, 100, 2000), 0);
    EXPECT_EQ(plMotionId(p.anime), 5);
}

}  // namespace
