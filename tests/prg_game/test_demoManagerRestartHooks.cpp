// The demo manager's restart hooks: whether a restart's cut-scene holds the
// stoppage's players' step, and a player sent into the walk-in's closing
// motion.
#include "prg_game/demoCastFixture.h"
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class DemoRestartHooks : public demotest::DemoCastMatch {};

}  // namespace

TEST_F(DemoRestartHooks, TheSceneHoldsThePlayersStepOutsideSpecialStatesOneAndTwo)
{
    // Special mode state (status byte 1) -> the hook's answer.
    const struct {
        std::uint8_t special;
        bool holds;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        d->state.status.setByte(1, c.special);
        EXPECT_EQ(d->wantsRestartCutScene(), c.holds) << "special state " << int(c.special);
    }
}

TEST_F(DemoRestartHooks, APlayerGoesIntoTheClosingMotionOfTheWalkIn)
{
    game::DemoPlayer* p = cast(6);
    ASSERT_NE(p, nullptr);
    p->setAction(253, 4);
    p->st.actionStep = 5;
    p->st.savedAction = 255;
    EXPECT_TRUE(d->scenePlayerAction(p, 1572, 7));
    EXPECT_EQ(p->st.action, 71);
    EXPECT_EQ(p->st.subState, 11) << "the step that starts word b's motion";
    EXPECT_EQ(p->demo.words[1], 1572);
    EXPECT_EQ(p->st.savedAction, 7) << "where the walk-in goes back to";
    EXPECT_EQ(p->st.actionStep, 0) << "a new action code starts its steps afresh";

    // Already in the walk-in: the code does not change, so its step counter
    // is kept.
    p->st.actionStep = 3;
    EXPECT_TRUE(d->scenePlayerAction(p, 1361, 130));
    EXPECT_EQ(p->st.subState, 11);
    EXPECT_EQ(p->st.actionStep, 3);
    EXPECT_EQ(p->demo.words[1], 1361);
    EXPECT_EQ(p->st.savedAction, 130);

    // Only the player named is touched.
    game::DemoPlayer* other = cast(7);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->st.action, 71);
    EXPECT_TRUE(d->scenePlayerAction(nullptr, 1572, 7)) << "no player: nothing to do";
}
