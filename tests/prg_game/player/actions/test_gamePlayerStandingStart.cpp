// A player who stands on his ball: the stop of the dribble hands him to
// standing on it when the stick is let go, and with the stick held takes
// him on in the dribble's run from the stand; a freshly built player has no
// saved on-ball action to resume.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr std::uint32_t kStickAlongX = 0x20;  // the stick bits of angle 0

class StandingStart : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
        for (gameCursor& c : spread.match.manager->cursors->cursor)
            c.controller = 0xFF;
        sysRandomSeed(&sysRandomProgram, 7);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    gametest::SpreadMatch spread;
    game::MatchState* s = nullptr;
};

TEST_F(StandingStart, AFreshPlayerHasNoSavedAction)
{
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        EXPECT_EQ(spread.player(slot)->st.savedAction, 255) << "slot " << slot;
}

// Standing (speed 0, the stand motion) with the ball 40 ahead at his feet in
// the dribble's stop: the brake stands him in action 0 at once; the held
// stick then starts the dribble's run from sub-state 0, the let-go stick
// leaves him standing on the ball.
TEST_F(StandingStart, TheStopOfTheDribbleGoesOnWithAHeldStick)
{
    struct Case {
        std::uint32_t stick;
        std::uint8_t action;
        std::uint16_t subState;
    };
    for (const Case c : {Case{kStickAlongX, 19, 0}, Case{0, 0, 0}}) {
        game::Player* p = spread.at(9, -6000.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.savedAction = 255;
        spread.ballAt(-5960.0f, 0.0f);
        spread.ball()->takeByPlayer(p);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(19, 24);
        p->st.stickBits = c.stick;
        plAiSense(p, 1);
        p->dispatchAction();
        EXPECT_EQ(p->st.action, c.action) << "stick " << c.stick;
        EXPECT_EQ(p->st.subState, c.subState) << "stick " << c.stick;
        EXPECT_EQ(s->ballControllerId, p->st.playerId) << "his ball either way";
    }
}

}  // namespace
