// The cover and support behaviours answer with a spot to run to, worked by
// hand from the side's lines and the ball: the screen in front of the back
// line, the deep cover behind the shape, the guard of a loose ball, the
// back-up of the first ball player; and they hand over when their job is
// not theirs.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

class AiSupport : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->restartKind = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        ms->gameSideLostBall[0] = 1;  // side 0 defends
        ms->gameSideLostBall[1] = 0;
        ms->aiFrame.comLevelSetting = 3;
        t = gameAiTeamOf(0);
        ASSERT_NE(t, nullptr);
        for (std::uint32_t n = 1; n <= 22; ++n) {
            s.player(n)->st.action = 7;
            s.player(n)->st.active = 1;
        }
        p = dynamic_cast<game::TeamPlayer*>(s.player(4));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->st.attackDir, 1);
        p->aiRecord.setTargetOffset(0.0f, 0.0f);
        t->attackDir = 1.0f;
        t->shapeValueA = -9000.0f;
        ms->aiFrame.shape[0].lineX = -4000.0f;
        s.at(4, -6000.0f, 0.0f);
    }
    void ballAt(float x, float z, std::uint16_t touch)
    {
        s.ballAt(x, z);
        s.ball()->touchKind = touch;
        s.ball()->landingMarkerOn = 0;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
    gameAiTeam* t = nullptr;
    game::TeamPlayer* p = nullptr;
};

TEST_F(AiSupport, TheScreenStandsInFrontOfTheBackLineAndFollowsTheBallsWidth)
{
    // The screen line: midway between the side's offside line and its shape
    // line, 1792 toward the attack.
    const float L = (game::gameAiOffsideLine(0) + t->shapeValueA) / 2.0f + 1792.0f;
    t->roleSlot53 = p->st.slot;
    p->aiRecord.behaviour = 53;
    struct Case {
        std::uint8_t step;
        float bz;
        float pz;
        std::uint8_t nextStep;
    };
    const Case cases[] = {
        {0, 1000.0f, 500.0f, 1},   // entered: half the ball's z
        {3, 4000.0f, 1000.0f, 3},  // wide: a quarter, and stays wide
        {3, 3752.0f, 938.0f, 3},   // exactly 3752 stays wide
        {3, 3000.0f, 750.0f, 1},   // back inside: ordinary screening next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " bz " << c.bz);
        ballAt(-2000.0f, c.bz, 0);
        p->aiRecord.subStep = c.step;
        plAiBehScreen(p);
        EXPECT_FLOAT_EQ(t->placePoint[0], L);
        EXPECT_FLOAT_EQ(t->placePoint[1], c.pz);
        EXPECT_EQ(p->aiRecord.subStep, c.nextStep);
        EXPECT_FLOAT_EQ(p->st.targetX, L);
        EXPECT_FLOAT_EQ(p->st.targetZ, c.pz);
    }
    // Another player holds the role: he hands over.
    t->roleSlot53 = 5;
    p->aiRecord.subStep = 1;
    plAiBehScreen(p);
    EXPECT_NE(p->aiRecord.behaviour, 53);
}

TEST_F(AiSupport, TheDeepCoverStandsBehindTheShapeTowardTheBallsSide)
{
    p->aiRecord.behaviour = 51;
    p->aiRecord.subStep = 0;
    p->aiRecord.workWords[0] = 0;
    t->markingFlag = 0;
    ballAt(-2000.0f, 2580.0f, 0);
    plAiBehDeepCover(p);
    float px = (game::gameAiOffsideLine(0) + t->shapeValueA) / 2.0f - 512.0f;
    const float third = gameAiThirdLineX(0);
    if (px > third - 1024.0f)
        px = third - 1024.0f;
    EXPECT_FLOAT_EQ(t->placePoint[0], px);
    // 2344 toward the ball's side in proportion to |z| / 5160: half of it.
    EXPECT_FLOAT_EQ(t->placePoint[1], 1172.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 1172.0f);
}

TEST_F(AiSupport, TheGuardDropsOffBehindALooseBallFarAway)
{
    t->roleSlot45 = p->st.slot;
    p->aiRecord.behaviour = 45;
    p->aiRecord.subStep = 0;
    // A ball in flight (touch state 2) 4 m away, no landing point: the spot
    // 2560 goal-side of it, midway between its z and his.
    ballAt(-2000.0f, 1000.0f, 2);
    plAiBehGuardBall(p);
    EXPECT_EQ(p->aiRecord.subStep, 1);
    EXPECT_FLOAT_EQ(p->st.targetX, -4560.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 500.0f);
    // Not the side's guard: handed over.
    t->roleSlot45 = 5;
    plAiBehGuardBall(p);
    EXPECT_NE(p->aiRecord.behaviour, 45);
}

TEST_F(AiSupport, TheSecondBallPlayerBacksUpTheFirstWhileTheBallIsInTheAir)
{
    // Sub-step 2: 2560 goal-side of the first ball player, at least 1024
    // to the side of him.
    game::Player* F = s.at(6, -3000.0f, 200.0f);
    m->cursors->aiBallPairs[0][0] = F->st.slot;
    m->cursors->aiBallPairs[0][1] = p->st.slot;
    p->aiRecord.behaviour = 41;
    p->aiRecord.subStep = 2;
    ballAt(-2000.0f, 0.0f, 2);
    plAiBehEngage(p);
    EXPECT_FLOAT_EQ(t->placePoint[0], -5560.0f);
    // The ball's z (0) moved a tenth toward 0 stays 0; within 1024 of F's
    // 200, so 1024 beyond him on the ball's side (below him): -824.
    EXPECT_FLOAT_EQ(t->placePoint[1], -824.0f);
    EXPECT_EQ(p->aiRecord.subStep, 2) << "no end test while the ball is in the air";
    ballAt(-2000.0f, 0.0f, 0);
    plAiBehEngage(p);
    EXPECT_EQ(p->aiRecord.subStep, 1) << "back once the ball has come down";
}

TEST_F(AiSupport, AMeetingPlayerWhoIsNoLongerNearTheBallHandsOver)
{
    m->cursors->aiBallPairs[0][0] = 255;
    p->aiRecord.behaviour = 37;
    p->aiRecord.subStep = 0;
    p->meetTimer = 5;
    ballAt(-2000.0f, 0.0f, 0);
    plAiBehMeet(p);
    EXPECT_EQ(p->meetTimer, 0) << "cleared on entry";
    EXPECT_NE(p->aiRecord.behaviour, 37);
}

}  // namespace
