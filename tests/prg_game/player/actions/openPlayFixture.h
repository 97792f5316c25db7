#pragma once
// A spread match in open play: top state 2, phase 0, no stoppage, every
// player on the computer at the point he stands on, no pad on any cursor,
// nobody on the ball and the ball far off in a corner.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace gametest {

class OpenPlay : public anmtest::CatalogueArchives {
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
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(11000.0f, -7000.0f);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }

    SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

}  // namespace gametest
