// The holding midfielder (behaviour 20) stands between his side's mid line
// and its back line, at least 3072 ahead of the back line, a third of the
// way from his role place across to the ball; crowded by team-mates he
// shifts into free space.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiHoldingMid : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->restartKind = 0;
        ms->ballControllerId = 0xFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        ms->aiFrame.pushLevel[0] = ms->aiFrame.pushLevel[1] = 2;
        t = gameAiTeamOf(0);
        ASSERT_NE(t, nullptr);
        t->goalPathOpen = 0;
        t->spaceAhead = 0;
        plAiOrderClearAll();
        // Everybody out of the way along the far touch line.
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* q = s.player(n);
            q->st.action = 7;
            q->st.active = 1;
            q->st.speed = 0;
            q->st.vel[0] = q->st.vel[1] = q->st.vel[2] = 0.0f;
            if (q->data != nullptr)
                q->data->setByte(24, 1);
            s.at(n, (n <= 11 ? -11000.0f : 11000.0f) + 100.0f * static_cast<float>(n % 11), -8500.0f);
        }
        p = dynamic_cast<game::TeamPlayer*>(s.player(7));
        ASSERT_NE(p, nullptr);
        d = p->st.attackDir < 0 ? -1.0f : 1.0f;
        t->attackDir = d;
        p->aiRecord = game::gamePlayerAiRecord{};
        p->aiRecord.rest[6] = 50;  // a pass rating: no shift for a thin line behind
        p->aiRecord.behaviour = 20;
        t->roleSlot20 = 7;
        // Back line 2000 into the own half, mid line 2000 into the other.
        ms->aiFrame.shape[0].lineX = d * -2000.0f;
        ms->aiFrame.shape[0].midX = d * 2000.0f;
        ms->aiFrame.shape[0].frontX = d * 6000.0f;
        ms->aiFrame.shape[1].lineX = d * 8000.0f;
        // The ball at rest 1000 into the own half, 3000 across.
        s.ballAt(d * -1000.0f, 3000.0f);
        s.ball()->touchKind = 0;
    }
    float X() const { return t->placePoint[0]; }
    float Z() const { return t->placePoint[1]; }

    gametest::SpreadMatch s;
    game::MatchState* ms = nullptr;
    gameAiTeam* t = nullptr;
    game::TeamPlayer* p = nullptr;
    float d = 1.0f;
};

}  // namespace

TEST_F(AiHoldingMid, BetweenTheLinesAndShiftedWhenCrowded)
{
    // Halfway between back and mid line is 0, less than 3072 ahead of the
    // back line: x = -2000 + 3072 = 1072 along the attack. z: a third of
    // (ball z + his role place's z). Crowded by two team-mates just ahead
    // of that place on the side away from the ball (more than one of the
    // side in the 2048 box round it and round it moved 1024 forward, but
    // not once also moved 1024 toward the ball): 1024 forward and 1024
    // toward the ball.
    s.at(7, d * -5000.0f, -6000.0f);
    plAiSenseAll();
    plAiRolePositionTarget(p, 0);
    const float roleZ = Z();
    const float x0 = d * 1072.0f;
    const float z0 = (3000.0f + roleZ) / 3.0f;
    ASSERT_LT(z0, 3000.0f) << "the ball lies toward +z of the place";

    struct Case {
        bool crowded;
        float wantX, wantZ;
    } cases[] = {
        {false, x0, z0},
        {true, x0 + d * 1024.0f, z0 + 1024.0f},
    };
    for (const Case& c : cases) {
        p->aiRecord.subStep = 0;
        if (c.crowded) {
            s.at(8, x0 + d * 1024.0f, z0 - 1500.0f);
            s.at(9, x0 + d * 1024.0f, z0 - 1900.0f);
        }
        plAiSenseAll();
        plAiBehHoldingMid(p);
        EXPECT_EQ(p->aiRecord.behaviour, 20);
        EXPECT_EQ(p->aiRecord.subStep, 1);
        EXPECT_FLOAT_EQ(X(), c.wantX) << c.crowded;
        EXPECT_FLOAT_EQ(Z(), c.wantZ) << c.crowded;
    }
}
