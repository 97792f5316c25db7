// The computer's ball carrier (behaviour 12): a computer midfielder given
// the ball at his feet in open play does something with it within three
// seconds: he dribbles (action 19), passes (5) or shoots (4); the handler's
// own entry and end.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class CarrierBehaviour : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        // Each player's action runs once a frame, as in the game.
        spread.match.screen->passUpdateDown = false;
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // Player 7 of side 0 (attacking +x) in midfield facing the attacked
    // goal, standing, with the ball at his feet.
    game::Player* carrier()
    {
        game::Player* p = spread.at(7, -1500.0f, 500.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        spread.ballAt(-1460.0f, 500.0f);
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(0, 0);
        return p;
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

class CarrierMatch : public CarrierBehaviour, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        CarrierBehaviour::SetUp();
        sysRandomSeed(&sysRandomProgram, static_cast<std::uint32_t>(GetParam()));
    }
};

TEST_P(CarrierMatch, AMidfielderWithTheBallDribblesPassesOrShootsWithinThreeSeconds)
{
    game::Player* p = carrier();
    const int frames = 3 * static_cast<int>(s->clock.fps != 0 ? s->clock.fps : 60);
    int dribbled = -1, passed = -1, shot = -1;
    for (int f = 0; f < frames; ++f) {
        spread.match.frame();
        const std::uint8_t a = p->st.action;
        if (dribbled < 0 && a == 19)
            dribbled = f;
        if (passed < 0 && a == 5)
            passed = f;
        if (shot < 0 && a == 4)
            shot = f;
    }
    EXPECT_TRUE(dribbled >= 0 || passed >= 0 || shot >= 0)
        << "the carrier stood with the ball for three seconds (action " << int(p->st.action) << ")";
    // Whatever he did, he did not stand on it: the ball has left its spot.
    const game::Ball* b = spread.ball();
    const float dx = b->pos[0] + 1460.0f, dz = b->pos[2] - 500.0f;
    EXPECT_GT(dx * dx + dz * dz, 256.0f * 256.0f) << "the ball moved at least a metre";
}

// Entry (any sub-step but 1) and the frames after it, for the carrier
// whom possession names; and the end for a player a person's controller
// holds, who is never the computer's carrier.
TEST_F(CarrierBehaviour, TheHandlerSetsUpOnEntryAndEndsWhenTheBallIsNotHis)
{
    struct Case {
        std::uint8_t controlKind;
        std::uint8_t behaviourAfter;
        std::uint8_t subStepAfter;
    };
    for (const Case c : {Case{2, 12, 1}, Case{0, 0, 0}}) {
        game::Player* p = carrier();
        s->ballControllerId = p->st.playerId;
        p->st.controlKind = c.controlKind;
        game::TeamPlayer* tp = game::teamPlayerOf(p);
        ASSERT_NE(tp, nullptr);
        gameAiTeam* t = gameAiTeamOf(0);
        ASSERT_NE(t, nullptr);
        tp->aiRecord.behaviour = 12;
        tp->aiRecord.subStep = 0;
        tp->aiRecord.markTarget() = 15;
        tp->aiRecord.urgency() = 2;
        t->dribbleCount = 9;
        plAiSenseAll();
        plAiBehBallCarrier(p);
        EXPECT_EQ(tp->aiRecord.behaviour, c.behaviourAfter) << "control kind " << int(c.controlKind);
        EXPECT_EQ(tp->aiRecord.subStep, c.subStepAfter) << "control kind " << int(c.controlKind);
        EXPECT_EQ(tp->aiRecord.markTarget(), 0) << "he marks nobody while he carries the ball";
        EXPECT_EQ(t->dribbleCount, 0) << "the side's dribble count starts again";
        if (c.behaviourAfter == 12) {
            EXPECT_EQ(tp->aiRecord.urgency(), 5);
            // A second frame is no entry: the side's count is not cleared
            // again (the think may raise it by one).
            t->dribbleCount = 3;
            plAiBehBallCarrier(p);
            EXPECT_EQ(tp->aiRecord.subStep, 1);
            EXPECT_GE(t->dribbleCount, 3);
            EXPECT_LE(t->dribbleCount, 4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarrierMatch, ::testing::Values(11, 29, 73));

}  // namespace
