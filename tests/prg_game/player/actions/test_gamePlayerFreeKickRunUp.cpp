// A computer's lofted free kick from a stand: with no run-up motion of its
// own the taker starts the kick motion where he stands and turns only as
// far as his approach to the ball asks. The direction his walk to the spot
// left behind must not turn him away from the ball, or his foot misses it at
// the contact frame and the restart is never taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"
#include "prg_game/player/actions/freeKickTakerFixture.h"

namespace {

class FreeKickRunUp : public gametest::FreeKickTaker {
protected:
    void SetUp() override
    {
        FreeKickTaker::SetUp();
        if (HasFatalFailure())
            return;
        gameSetSetPieceByte(kSetPieceRunUpOk, 1);
    }
};

// The taker stands 400 behind the ball facing it along -x (angle 0x8000),
// in the stand; a short lofted kick (power 0, along the line to the ball)
// takes the plain short kick. The direction left from his walk points the
// other way (0). Until the contact frame he keeps facing the ball (within
// 1/16 turn), and at it his foot meets the ball and sends it off.
TEST_F(FreeKickRunUp, TheShortLoftedKickTurnsTowardTheBallNotHisWalk)
{
    game::Player* p = taker();
    ASSERT_NE(p, nullptr);
    game::Ball* b = s.ball();
    p->setPieceKick = 2;
    p->loftDir = 0x8000;
    p->setAction(48, 16);

    bool started = false, struck = false;
    std::uint16_t worstTurn = 0;
    for (int frame = 0; frame < 120 && !struck && p->st.action == 48; ++frame) {
        p->dispatchAction();
        p->integrateMotion();
        p->anime->syncAndStep();
        if (p->st.subState == 17) {
            started = true;
            worstTurn = std::max<std::uint16_t>(worstTurn, plAngleDiff(p->st.facing, 0x8000));
        }
        struck = b->speed > 0;
    }
    ASSERT_TRUE(started) << "the kick motion starts from the stand";
    EXPECT_LE(worstTurn, 0x1000) << "he turned away from the ball in his kick";
    EXPECT_TRUE(struck) << "his foot meets the ball; action " << int(p->st.action) << "/" << p->st.subState;
}

}  // namespace
