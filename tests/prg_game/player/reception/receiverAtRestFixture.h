#pragma once
// A started match with player 5 standing still deep in his own half,
// facing along x, with no kick kept and nobody on the ball: the receptions
// are then stepped from there.
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace gametest {

class ReceiverAtRest : public StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        x0 = -8000.0f * static_cast<float>(s.player(5)->st.attackDir);
        p = s.at(5, x0, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.savedAction = 255;
        p->st.stickInput = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
    }
    float x0 = 0.0f;
    game::Player* p = nullptr;
};

}  // namespace gametest
