#pragma once
// A started match for the player AI's tests: all 22 players on the pitch in
// the run action, side 0 attacking +x, every AI block cleared, the ball
// lying still at the centre, nobody in possession.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace aitest {

class World : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->teamWork[0], nullptr);
        ASSERT_NE(m->teamWork[1], nullptr);
        ms->ballControllerId = 0xFF;
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            ASSERT_NE(p, nullptr);
            p->st.attackDir = slot <= 11 ? 1 : -1;
            p->st.baseFacing = slot <= 11 ? 0 : 0x8000;
            p->st.action = 7;
            p->st.subState = 0;
            ASSERT_NE(p->data, nullptr);
            p->data->setByte(24, 1);  // on the pitch
            ASSERT_TRUE(p->isActive()) << slot;
            if (auto* tp = ai(slot); tp != nullptr)
                tp->aiRecord = game::gamePlayerAiRecord{};
            p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        }
        s.ballAt(0.0f, 0.0f);
    }
    game::Player* p(std::uint32_t slot) { return s.player(slot); }
    game::TeamPlayer* ai(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    game::Player* at(std::uint32_t slot, float x, float z) { return s.at(slot, x, z); }
    // Everybody far out of the way: side 0 deep at -x, side 1 deep at +x,
    // both along the far touch line.
    void clearPitch()
    {
        for (std::uint32_t k = 0; k < 11; ++k) {
            s.at(1 + k, -12000.0f + 100.0f * static_cast<float>(k), 8500.0f);
            s.at(12 + k, 12000.0f - 100.0f * static_cast<float>(k), 8500.0f);
        }
    }
    void senseAll()
    {
        plAiSenseAll();
        gameAiOrderByBallDistance();
    }
    void holder(std::uint32_t slot) { ms->ballControllerId = s.player(slot)->st.playerId; }
    gameAiTeam& team(int side) { return *m->teamWork[side]; }
    game::Manager* m = nullptr;
};

}  // namespace aitest
