#pragma once
// A computer's free kick about to be taken: the taker stands 400 behind the
// ball at (-8300, -4700), facing it along -x (0x8000), at rest in the stand,
// while the direction his walk to the spot left behind points the other way
// (0). No taker mode is set. As the placement behind the ball leaves him,
// he is the ball's last toucher and every kick clock stands at 128.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace gametest {

class FreeKickTaker : public StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
        gameSetSetPieceByte(kSetPieceTakerMode, 0);
    }

    // Slot 11 as the taker, or null when he has no model.
    game::Player* taker()
    {
        game::Player* p = s.at(11, -7900.0f, -4700.0f);
        if (p == nullptr || p->anime == nullptr)
            return nullptr;
        s.ballAt(-8300.0f, -4700.0f);
        p->st.controlKind = 0;
        p->st.facing = p->st.moveDir = 0x8000;
        p->st.wantDir = 0;
        p->st.speed = p->st.motionSpeed = 0;
        p->st.kickPower = 0;
        p->st.targetSlot = 0;
        p->kickStyle = 0;
        ms->gameToucherLog[0] = 11;
        p->st.kickClock = 128.0f;
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->anime->syncAndStep();
        return p;
    }
};

}  // namespace gametest
