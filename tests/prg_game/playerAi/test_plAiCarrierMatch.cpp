// A computer midfielder given the ball at his feet in open play does
// something with it within three seconds: he dribbles (action 19), passes
// (5) or shoots (4).
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class CarrierMatch : public anmtest::CatalogueArchives, public ::testing::WithParamInterface<int> {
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
        sysRandomSeed(&sysRandomProgram, static_cast<std::uint32_t>(GetParam()));
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

TEST_P(CarrierMatch, AMidfielderWithTheBallDribblesPassesOrShootsWithinThreeSeconds)
{
    // Player 7 of side 0 (attacking +x) stands in midfield facing the
    // attacked goal with the ball at his feet, standing.
    game::Player* p = spread.at(7, -1500.0f, 500.0f);
    p->st.facing = p->st.moveDir = 0;
    p->st.speed = 0;
    spread.ballAt(-1460.0f, 500.0f);
    spread.ball()->takeByPlayer(p);
    s->gameToucherLog[0] = p->st.slot;
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->setAction(0, 0);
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

INSTANTIATE_TEST_SUITE_P(Seeds, CarrierMatch, ::testing::Values(11, 29, 73));

}  // namespace
