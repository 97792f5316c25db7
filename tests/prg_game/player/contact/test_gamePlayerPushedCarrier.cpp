// A player who is pushed while he carries the ball lets it go: the push
// knocks the ball loose, and the ball's own step must not hand it back to
// him, or he would stand with it at his feet after the push, out of every
// action that plays a ball, and nobody else could take it.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class PushedCarrier : public gametest::StartedMatch {};

TEST_F(PushedCarrier, LetsTheCarriedBallGoAndTheBallStepDoesNotGiveItBack)
{
    ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
    game::Player* c = s.at(7, 4500.0f, -460.0f);
    ASSERT_NE(c, nullptr);
    game::Ball* b = s.ball();
    s.ballAt(4530.0f, -460.0f);
    b->takeByPlayer(c);
    ASSERT_EQ(b->state, 3);
    ASSERT_EQ(ms->ballHolderId, c->st.playerId);
    ASSERT_EQ(ms->ballControllerId, c->st.playerId);

    c->reactToContact(741, 0);  // a stagger: he stays on his feet, in the push
    ASSERT_EQ(c->st.action, 20);
    EXPECT_EQ(ms->ballControllerId, 0xFF);
    EXPECT_EQ(ms->ballHolderId, 0xFF);

    // Frames of the ball's own step: it is no longer carried, and he is not
    // made its controller again however long he stands beside it.
    for (int f = 0; f < 30; ++f) {
        b->frameUpdate();
        EXPECT_NE(b->state, 3) << "frame " << f;
        EXPECT_NE(ms->ballControllerId, c->st.playerId) << "frame " << f;
        EXPECT_NE(ms->ballHolderId, c->st.playerId) << "frame " << f;
    }
}

}  // namespace
