// The open play of a side with the ball: the attacking role positions by
// role, the per-player run orders and the support and run behaviours.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiOpenPlay : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->restartKind = 0;
        s.ballAt(0.0f, 0.0f);
        s.ball()->touchKind = 0;
        for (std::uint32_t i = 0; i < game::kBallPathFrames; ++i) {
            s.ball()->pathX[i] = 0.0f;
            s.ball()->pathZ[i] = 0.0f;
        }
        ms->ballControllerId = 0xFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        // Side 0 attacks.
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        ms->aiFrame.pushLevel[0] = ms->aiFrame.pushLevel[1] = 2;
        ms->aiFrame.comLevelSetting = 3;
        for (std::uint8_t side = 0; side < 2; ++side) {
            t[side] = gameAiTeamOf(side);
            ASSERT_NE(t[side], nullptr);
            for (std::uint32_t i = 0; i < 5; ++i)
                t[side]->phaseFlags[i] = 0;
            t[side]->goalPathOpen = 0;
            t[side]->spaceAhead = 0;
        }
        plAiOrderClearAll();
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* q = s.player(n);
            q->st.action = 7;
            q->st.active = 1;
            q->st.speed = 0;
            if (q->data != nullptr)
                q->data->setByte(24, 1);
        }
        p = squad(7);
        ASSERT_NE(p, nullptr);
        d = p->st.attackDir < 0 ? -1.0f : 1.0f;
        t[0]->attackDir = d;
        p->lineCode = 0;
        p->presetDuty = 0;
        p->aiRecord = game::gamePlayerAiRecord{};
        p->st.controlKind = 1;
        p->st.speedPenalty = 0;
        // Own lines: front 6000, mid 2000, offside line 2000 into the own
        // half; the other side's offside line 8000 into the attacked half.
        auto& own = ms->aiFrame.shape[0];
        own.frontX = d * 6000.0f;
        own.midX = d * 2000.0f;
        own.lineX = d * -2000.0f;
        ms->aiFrame.shape[1].lineX = d * 8000.0f;
        ms->aiFrame.shape[1].frontX = d * 1000.0f;
    }
    game::TeamPlayer* squad(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    void place(float x, float z)
    {
        t[0]->placePoint[0] = x;
        t[0]->placePoint[1] = z;
    }
    float X() const { return t[0]->placePoint[0]; }
    float Z() const { return t[0]->placePoint[1]; }
    gameAiPlayerOrder* order(std::int32_t kind) { return plAiOrderFind(p, kind); }

    gametest::SpreadMatch s;
    game::MatchState* ms = nullptr;
    gameAiTeam* t[2] = {};
    game::TeamPlayer* p = nullptr;
    float d = 1.0f;
};

}  // namespace

// The attacking evaluators by role and ball-zone class, worked by hand from
// the lines above (B = -2000, M = 2000, F = 6000 along the attack) with the
// ball at rest on the centre spot.
TEST_F(AiOpenPlay, AttackingRolePositionsByRole)
{
    s.at(7, d * 3000.0f, 1200.0f);
    struct Case {
        void (*eval)(game::Player*);
        std::uint8_t code, rc, lineCode, push;
        float x, z, wantX, wantZ;
    } cases[] = {
        // A wide midfielder in classes 0 and 1 stands at half the mid line.
        {plAiAttackPosWideMid, 15, 0, 0, 2, d * 4000.0f, 3000.0f, d * 1000.0f, 3000.0f},
        // Class 4, line group 2, push 2: 1024 x 2 short of the box edge.
        {plAiAttackPosWideMid, 15, 4, 3, 2, d * 4000.0f, 3000.0f, d * 8612.5f, 3000.0f},
        // The holding midfielder a tenth of the way to (B + M) / 2 at push 4,
        // half of it at push 0; his z drawn 10 % toward the ball's (0).
        {plAiAttackPosHoldingMid, 10, 0, 0, 4, d * 4000.0f, 3000.0f, d * 3600.0f, 2700.0f},
        {plAiAttackPosHoldingMid, 10, 0, 0, 0, d * 4000.0f, 3000.0f, d * 2000.0f, 2700.0f},
        // The attacking midfielder in class 5, group 0: two tenths to F.
        {plAiAttackPosAttackMid, 24, 5, 0, 2, d * 1000.0f, 3000.0f, d * 2000.0f, NAN},
        // A forward of code 31 in class 2: two tenths to the box edge, his z
        // 15 % toward the mirrored ball z, then five sixths of it.
        {plAiAttackPosForward, 31, 2, 0, 2, d * 4000.0f, 1200.0f, d * 5052.8f, 850.0f},
        // ...and clear of a ball just behind him by 2560.
        {plAiAttackPosForward, 31, 2, 0, 2, 0.0f, 1200.0f, d * 2560.0f, 850.0f},
        // A central midfielder in class 4 with a line group: the box edge.
        {plAiAttackPosCentralMid, 17, 4, 2, 3, d * 1000.0f, 3000.0f, d * 10660.5f, 3000.0f},
        // A class above 5 leaves the wide back his limit only.
        {plAiAttackPosWideBack, 8, 6, 0, 2, d * 12000.0f, 3000.0f, d * 9264.0f, 3000.0f},
    };
    for (const Case& c : cases) {
        p->formationByte = c.code;
        p->ballZoneClass = c.rc;
        p->lineCode = c.lineCode;
        ms->aiFrame.pushLevel[0] = c.push;
        place(c.x, c.z);
        c.eval(p);
        EXPECT_NEAR(X(), c.wantX, 0.05f) << "code " << int(c.code) << " class " << int(c.rc);
        if (!std::isnan(c.wantZ)) {
            EXPECT_NEAR(Z(), c.wantZ, 0.05f) << "code " << int(c.code) << " class " << int(c.rc);
        }
    }
}

// The go-to-point order by mode: its pace, the dash, and its end once the
// player stands on his move target.
TEST_F(AiOpenPlay, GoToPointOrder)
{
    s.at(7, d * 1000.0f, 500.0f);
    struct Case {
        std::int32_t mode;
        std::uint8_t pace;
        bool dash;
    } cases[] = {{0, 5, false}, {1, 7, true}, {-1, 1, false}, {2, 6, false}};
    for (const Case& c : cases) {
        plAiOrderClearAll();
        p->st.stickInput = 0;
        ASSERT_EQ(plAiIssueGoToPoint(p, d * 3000.0f, 2500.0f, c.mode), 1);
        gameAiPlayerOrder* e = order(15);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(plAiOrderGoToPoint(0, p, e), 3) << c.mode;
        EXPECT_EQ(p->aiRecord.urgency(), c.pace) << c.mode;
        EXPECT_EQ((p->st.stickInput & 0x800u) != 0, c.dash) << c.mode;
        EXPECT_FLOAT_EQ(p->st.targetX, d * 3000.0f);
        EXPECT_FLOAT_EQ(p->st.targetZ, 2500.0f);
    }
    // Standing on the point ends the order (still before its first time
    // limit: the second test answers).
    plAiOrderClearAll();
    ASSERT_EQ(plAiIssueGoToPoint(p, d * 1100.0f, 500.0f, 0), 1);
    EXPECT_EQ(plAiOrderGoToPoint(0, p, order(15)), 1);
    // Past the limit, a player already on his move target ends at once.
    plAiOrderClearAll();
    ASSERT_EQ(plAiIssueGoToPoint(p, d * 5000.0f, 500.0f, 0), 1);
    p->st.targetX = d * 1000.0f;
    p->st.targetZ = 500.0f;
    order(15)->age = static_cast<std::int32_t>(gameAiStepFrames(16)) + 1;
    EXPECT_EQ(plAiOrderGoToPoint(0, p, order(15)), 1);
    EXPECT_FLOAT_EQ(p->st.targetX, d * 1000.0f);
}

// A player facing the ball with his target 6 m behind him holds a course
// to it while the ball is live; while it is dead (a stoppage the referee
// has not waved on) his run to a restart place goes straight there.
TEST_F(AiOpenPlay, HoldCourseIsCheckedOnlyWhileTheBallIsLive)
{
    struct Case {
        std::uint8_t stoppage;
        bool issued;
    } const cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        plAiOrderClearAll();
        ms->status.setByte(game::MatchStatus::kStoppageActive, c.stoppage);
        ms->status.setByte(game::MatchStatus::kStoppageReason, c.stoppage != 0 ? 1 : 0);
        t[0]->roleCooldownA = 0;
        s.at(7, d * 1000.0f, 0.0f);
        p->st.ballAngle = p->angleToPoint(d * 4000.0f, 0.0f);
        p->st.facing = p->st.ballAngle;
        p->st.targetX = d * -536.0f;
        p->st.targetZ = 0.0f;
        plAiCheckHoldCourse(p, 1536.0f * 1536.0f);
        EXPECT_EQ(order(18) != nullptr, c.issued) << int(c.stoppage);
    }
    ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
    ms->status.setByte(game::MatchStatus::kStoppageReason, 0);
}

// The hold-course order keeps its course until something else moves the
// player's target by more than 25.6; the step-up order needs the side's
// step-up strategy and ends 1024 beyond the other side's front line.
TEST_F(AiOpenPlay, HoldCourseAndStepUpOrders)
{
    s.at(7, d * 1000.0f, 0.0f);
    p->st.targetX = d * 3000.0f;
    p->st.targetZ = 0.0f;
    ASSERT_EQ(plAiIssueHoldCourse(p), 1);
    gameAiPlayerOrder* e = order(18);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(plAiOrderHoldCourse(0, p, e), 3);
    EXPECT_NEAR(p->st.targetX, d * 2024.0f, 1.0f);
    EXPECT_EQ(p->aiRecord.urgency(), 4);
    EXPECT_EQ(plAiOrderHoldCourse(0, p, e), 3);
    p->st.targetZ += 30.0f;
    EXPECT_EQ(plAiOrderHoldCourse(0, p, e), 1);

    p->formationByte = 8;
    ASSERT_EQ(plAiIssueStepUp(p), 1);
    e = order(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(plAiOrderStepUp(0, p, e), 1);  // no step-up strategy
    t[0]->phaseFlags[2] = 9;
    EXPECT_EQ(plAiOrderStepUp(0, p, e), 3);
    EXPECT_FLOAT_EQ(p->st.targetX, d * (1000.0f + 768.0f + 128.0f));
    EXPECT_FLOAT_EQ(p->st.targetZ, 0.0f);
    s.at(7, d * 2024.0f, 0.0f);
    EXPECT_EQ(plAiOrderStepUp(0, p, e), 1);
}

// The central run waits out its countdown, then heads for the far side of
// the goal from the ball; its own entry never counts against it.
TEST_F(AiOpenPlay, CentreForwardOrderSideAndWait)
{
    s.at(7, d * 9000.0f, 0.0f);
    s.ballAt(d * 9000.0f, -d * 3000.0f);
    ASSERT_EQ(plAiIssueCentreForward(p), 1);
    gameAiPlayerOrder* e = order(16);
    ASSERT_NE(e, nullptr);
    // Issued with a countdown of 3 frames: it waits two frames without a
    // target and moves on the third.
    e->tail[4] = 3;
    p->st.targetX = 123.0f;
    EXPECT_EQ(plAiOrderCentreForward(0, p, e), 3);
    EXPECT_EQ(plAiOrderCentreForward(0, p, e), 3);
    EXPECT_FLOAT_EQ(p->st.targetX, 123.0f);
    EXPECT_EQ(e->tail[0], 1);
    // Countdown done: ahead of the other side's line he comes back to 256
    // behind it, 747 across on the side away from the ball.
    EXPECT_EQ(plAiOrderCentreForward(0, p, e), 3);
    EXPECT_FLOAT_EQ(p->st.targetX, d * 7744.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, d * 747.0f);
}

// The wide channel is chosen on entry, by the ball's side, and kept.
TEST_F(AiOpenPlay, WideChannelChosenOnEntry)
{
    s.at(7, d * 3000.0f, 0.0f);
    s.ballAt(d * 1000.0f, -d * 3000.0f);
    plAiSenseAll();
    p->formationByte = 22;
    p->aiRecord.behaviour = 24;
    p->aiRecord.subStep = 0;
    plAiBehWideChannel(p);
    EXPECT_EQ(p->aiRecord.subStep, 2);
    EXPECT_EQ(p->aiRecord.behaviour, 24);
    EXPECT_NEAR(p->st.targetZ, -d * 7705.0f, 1.0f);
    // The ball goes over to the other flank: the channel stays.
    s.ballAt(d * 1000.0f, d * 3000.0f);
    plAiSenseAll();
    plAiBehWideChannel(p);
    EXPECT_EQ(p->aiRecord.subStep, 2);
}

// A role behaviour ends at once when its role slot names another player.
TEST_F(AiOpenPlay, RoleBehavioursEndWhenTheirSlotIsTaken)
{
    s.at(7, d * 3000.0f, 0.0f);
    plAiSenseAll();
    struct Case {
        std::uint8_t behaviour;
        std::uint8_t* slot;
        void (*handler)(game::Player*);
    } cases[] = {
        {11, &t[0]->roleSlot11, plAiBehHoldLine},
        {31, &t[0]->roleSlot31, plAiBehSweeper},
        {13, &t[0]->roleSlot13, plAiBehRunMaker},
    };
    for (const Case& c : cases) {
        p->aiRecord.behaviour = c.behaviour;
        p->aiRecord.subStep = 1;
        *c.slot = 8;
        c.handler(p);
        EXPECT_NE(p->aiRecord.behaviour, c.behaviour) << int(c.behaviour);
    }
}

// Close support round the ball: sub-step 1 stands 2048 behind the ball and
// 2048 across it on the player's side.
TEST_F(AiOpenPlay, BallSupportBehindTheBall)
{
    s.at(7, d * 1000.0f, 3000.0f);
    s.ballAt(d * 2000.0f, 500.0f);
    plAiSenseAll();
    p->aiRecord.behaviour = 19;
    p->aiRecord.subStep = 1;
    p->aiRecord.workWords[3] = gameSideBallPlayer(0, 0);
    plAiBehBallSupport(p);
    EXPECT_EQ(p->aiRecord.behaviour, 19);
    EXPECT_EQ(p->aiRecord.subStep, 1);
    EXPECT_FLOAT_EQ(X(), d * 2000.0f - d * 2048.0f);
    EXPECT_FLOAT_EQ(Z(), 500.0f + 2048.0f);
}

// The engage test of a defender: never while the AI ball point lies in the
// half his side attacks; with the ball loose, the other side's ball player
// far from goal and no open way to it, no; an open way to goal, or a
// defender not in his run, engages.
TEST_F(AiOpenPlay, EngageTestByBallPointAndWayToGoal)
{
    ms->gameSideLostBall[0] = 1;
    ms->gameSideLostBall[1] = 0;
    p->st.controlKind = 0;
    p->ballZoneClass = 0;
    p->aiRecord.behaviour = 41;
    s.at(7, d * -4000.0f, 0.0f);
    const std::uint8_t os = gameSideBallPlayer(1, 0);
    game::Player* O = s.player(os >= 1 && os <= 22 ? os : 1);
    s.at(O->st.slot, d * -1000.0f, 1000.0f);
    O->st.goalDistSq = 30000000;
    struct Case {
        float ballPointX;
        std::uint8_t pathOpen, action;
        std::int32_t want;
    } cases[] = {
        {d * 2000.0f, 1, 7, 0},   // the ball point in the attacked half
        {d * -3000.0f, 0, 7, 0},  // loose ball, ball player far from goal, way shut
        {d * -3000.0f, 1, 7, 1},  // the way to goal is open
        {d * -3000.0f, 0, 6, 0},  // still shut before the class test
    };
    for (const Case& c : cases) {
        ms->aiFrame.ballPoint[0] = c.ballPointX;
        ms->aiFrame.ballPoint[1] = 0.0f;
        s.ballAt(c.ballPointX, 0.0f);
        t[1]->goalPathOpen = c.pathOpen;
        p->st.action = c.action;
        EXPECT_EQ(plAiEngageTest(p), c.want) << c.ballPointX << " " << int(c.pathOpen) << " " << int(c.action);
    }
}

// The drop back to the line runs to dir x (8r - 10032), r the stepped rate
// of the defensive line's setting: 5 x setting + 33, the setting stored as
// its difference from 3 and its shift three-way. The 0..99 depth setting
// plays no part: in that rate it would wrap past a byte (its middle, 50,
// gave 283, read as 27).
TEST_F(AiOpenPlay, DropToTheLineGoesWhereTheLineSettingSays)
{
    std::uint8_t* tactics = game::Manager::current()->teams[0]->teamSettings + kGameTeamTacticsAt;
    s.at(7, d * 2000.0f, 300.0f);
    p->st.action = 7;
    struct Case {
        std::int8_t line;  // stored: the difference from 3
        std::uint8_t shift, depth;
        float wantX;
    } cases[] = {
        {0, 1, 0, -9648.0f},    // 3: rate 48
        {1, 1, 0, -9608.0f},    // 4: rate 53
        {10, 0, 0, -9240.0f},   // 13: 98, raised to 99
        {-3, 2, 0, -10032.0f},  // 0: 33, lowered to 0
        {10, 2, 0, -9648.0f},   // 13: 98 - 50 = 48
        {0, 1, 44, -9648.0f},   // the depth at 94 changes nothing
        {0, 1, static_cast<std::uint8_t>(-5), -9648.0f},  // nor at 45
    };
    for (const Case& c : cases) {
        tactics[kGameTacticLine] = static_cast<std::uint8_t>(c.line);
        tactics[kGameTacticLineShift] = c.shift;
        tactics[kGameTacticDepth] = c.depth;
        tactics[kGameTacticDepthShift] = 1;
        plAiOrderClearAll();
        ASSERT_EQ(plAiIssueDropToLine(p), 1);
        plAiOrderDropToLine(0, p, order(5));
        EXPECT_FLOAT_EQ(p->st.targetX, d * c.wantX) << int(c.line) << " " << int(c.shift) << " " << int(c.depth);
        EXPECT_FLOAT_EQ(p->st.targetZ, 300.0f);
    }
    tactics[kGameTacticLine] = 0;
    tactics[kGameTacticLineShift] = 1;
    tactics[kGameTacticDepth] = 0;
}
