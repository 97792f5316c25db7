// The cross's run-on after the strike: it leaves by the motion's own
// follow-up, and a motion started over it that has none (the low trap of a
// ball that meets him there) ends the action at its end.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class CrossRunOn : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(-11000.0f, 7000.0f);
        sysRandomSeed(&sysRandomProgram, 41);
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

// In the run-on (sub-state 128) with the low trap's motion 1075 played
// over the run-on motion: within its length and a second he has left the
// cross.
TEST_F(CrossRunOn, ATrapPlayedInTheRunOnEndsTheCross)
{
    game::Player* p = spread.at(9, 0.0f, 0.0f);
    p->anime->startMotionAt(1075, 0.0f, false, 0.0f, 0);
    p->st.speed = 1600;
    p->st.controlKind = 1;
    p->setAction(9, 128);
    int frame = 0;
    for (; frame < 240 && p->st.action == 9; ++frame) {
        EXPECT_EQ(p->st.subState, 128);
        spread.match.frame();
    }
    EXPECT_NE(p->st.action, 9) << "still in the cross's run-on after " << frame << " frames";
}

}  // namespace
