// Jumping clear of a kick (action 18) on the generated motions: the choice
// of jump or side jump, the airborne window without body contact and the
// hand-over when the motion ends.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class JumpClear : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
    }
    void frame(game::Player* p)
    {
        p->anime->syncAndStep();
        p->integrateMotion();
        p->tickTimers();
    }
    game::Player* jumper(std::uint32_t slot, std::int32_t motion, float frame)
    {
        game::Player* p = m.player(slot);
        p->anime->startMotionAt(motion, frame, false, 0.0f, 0);
        p->setAction(18, 0);
        return p;
    }
    gametest::SpreadMatch m;
};

TEST_F(JumpClear, StartChoosesTheMotionFromHowHeMoves)
{
    // Already in a jump: no new choice, straight to the jump step.
    for (std::int32_t motion : {266, 269, 270, 555}) {
        game::Player* p = jumper(3, motion, 2.0f);
        p->actJumpClear();
        EXPECT_EQ(p->anime->f.motionId, motion);
        EXPECT_EQ(p->st.subState, 1) << motion;
    }
    // Moving well off his facing: always the side jump, mirrored toward
    // the side he moves to.
    struct Case {
        std::uint16_t facing, moveDir;
        std::uint8_t mirror;
    } cases[] = {{0, 0x3000, 0}, {0x3000, 0, 1}, {0x8000, 0x8000 + 41 * 256, 0}};
    for (const Case& c : cases) {
        game::Player* p = jumper(4, 447, 0.0f);
        p->st.facing = c.facing;
        p->st.moveDir = c.moveDir;
        p->actJumpClear();
        EXPECT_EQ(p->anime->f.motionId, 506) << c.moveDir;
        EXPECT_EQ(p->st.subState, 5);
        EXPECT_EQ(p->anime->f.mirror, c.mirror) << c.facing << " " << c.moveDir;
    }
    // Moving along his facing with the opponent far away: the jump 266 or
    // the turning sidestep 462; he never runs slower than 4352 after it.
    game::Player* p = jumper(5, 447, 0.0f);
    p->st.facing = p->st.moveDir = 0x1000;
    p->st.speed = 0;
    p->actJumpClear();
    EXPECT_TRUE(p->anime->f.motionId == 266 || p->anime->f.motionId == 462) << p->anime->f.motionId;
    EXPECT_EQ(p->st.subState, p->anime->f.motionId == 266 ? 1 : 4);
    EXPECT_EQ(p->st.speed, 4352 - 12 * p->st.speedPenalty);
    EXPECT_EQ(p->st.motionSpeed, p->st.speed);
}

TEST_F(JumpClear, NoBodyContactWhileAirborneInMotion269)
{
    game::Player* p = jumper(6, 269, 0.0f);
    p->setAction(18, 1);
    int airborne = 0, grounded = 0;
    for (int i = 0; i < 40 && p->st.action == 18; ++i) {
        const std::int32_t f = plMotionFrame(p->anime);
        p->actJumpClear();
        if (f >= 11 && f <= 27) {
            EXPECT_EQ(p->st.contactState, 255) << f;
            ++airborne;
        } else {
            EXPECT_EQ(p->st.contactState, 3) << f;
            ++grounded;
        }
        frame(p);
    }
    EXPECT_GT(airborne, 0);
    EXPECT_GT(grounded, 0);
}

TEST_F(JumpClear, WhenPlayStopsDuringTheJumpHeEndsInPlayOn)
{
    m.match.manager->phase = 1;
    ASSERT_FALSE(gameIsPlayOn());
    game::Player* p = jumper(7, 266, 0.0f);
    p->setAction(18, 1);
    int i = 0;
    for (; i < 600 && p->st.action == 18; ++i) {
        p->actJumpClear();
        frame(p);
    }
    EXPECT_EQ(p->st.action, 24) << "after " << i << " frames";
    EXPECT_EQ(p->st.subState, 0);
    m.match.manager->phase = 0;
}

}  // namespace
