// The free run (action 1) hands a player on to the computer's run only when
// no cursor holds him and he is not the ball's controller (who runs after
// the ball he played on): a player the computer's cursor holds runs on in the
// action, or the free run's own hand-back would send him to action 1 again
// the next frame, and he would keep running on his last heading.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class FreeRunCursor : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(11000.0f, -7000.0f);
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

TEST_F(FreeRunCursor, OnlyAPlayerNoCursorHoldsIsHandedToTheComputersRun)
{
    const struct {
        std::uint8_t controller;  // of the cursor holding him; 255 none holds him
        bool ballsController;     // he played the ball on and still controls it
        bool handedOn;
        const char* who;
    } kCases[] = {
        {255, false, true, "nobody holds him"},
        {8, false, false, "the computer's cursor holds him"},
        {0, false, false, "a person's cursor holds him"},
        {255, true, false, "nobody holds him but he controls the ball"},
    };
    for (const auto& c : kCases) {
        for (gameCursor& cur : m->cursors->cursor) {
            cur.controller = 0xFF;
            cur.held = 255;
        }
        game::Player* p = spread.player(5);
        s->ballControllerId = c.ballsController ? p->st.playerId : 0xFF;
        if (c.controller != 255) {
            gameCursor& cur = m->cursors->cursor[0];
            cur.controller = c.controller;
            cur.side = p->st.side;
            cur.held = p->st.slot;
        }
        p->setAction(1, 1);
        p->actRun();
        if (c.handedOn) {
            EXPECT_EQ(p->st.action, 7) << c.who;
            EXPECT_EQ(p->st.subState, 13) << c.who;
        } else {
            EXPECT_NE(p->st.action, 7) << c.who;
        }
    }
}

}  // namespace
