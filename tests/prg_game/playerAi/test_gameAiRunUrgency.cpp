// Sending a computer player somewhere: the run target with its offset and
// field clamps, the order that keeps the target alone, the urgency chosen
// by his behaviour and the computer level, and when he breaks into a dash.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

constexpr float sq(float v) { return v * v; }

class AiRunUrgency : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        s.ballAt(0.0f, 0.0f);
        s.ball()->touchKind = 0;
        ms->ballControllerId = 0xFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
        ms->aiFrame.comLevelSetting = 3;
        plAiOrderClearAll();
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* q = s.player(n);
            q->st.action = 7;
            q->st.active = 1;
            q->st.controlKind = 2;
            if (q->data != nullptr) {
                // In play, leaving nobody.
                q->data->setByte(24, 1);
                q->data->setByte(25, 0);
                q->data->setByte(26, 0);
            }
        }
        p = dynamic_cast<game::TeamPlayer*>(s.player(5));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->st.attackDir, 1) << "side 0 attacks toward +x here";
        p->st.pos[0] = 0.0f;
        p->st.pos[2] = 0.0f;
        p->st.speedPenalty = 0;
        p->st.baseFacing = 0;
        p->aiRecord.setTargetOffset(0.0f, 0.0f);
        p->aiRecord.markTarget() = 0;
        p->formationByte = 12;
        p->aiTendency = 50;
        team = gameAiTeamOf(0);
        ASSERT_NE(team, nullptr);
        team->playTicks = 200;
    }

    void behaviour(std::uint8_t id, std::uint8_t subStep = 1)
    {
        p->aiRecord.behaviour = id;
        p->aiRecord.subStep = subStep;
    }

    // The urgency the rules give from u for a run to (tx, tz) of squared
    // length D.
    std::uint8_t urgencyFor(std::uint8_t u, float tx, float tz, float D)
    {
        p->st.targetX = tx;
        p->st.targetZ = tz;
        p->aiRecord.urgency() = u;
        plAiUpdateRunUrgency(p, D);
        return p->aiRecord.urgency();
    }

    game::TeamPlayer* p = nullptr;
    gameAiTeam* team = nullptr;
};

}  // namespace

// The target gets the player's offset, then the field clamps: across at
// 8217, along at 13337 while play stands, 12953 in play, 12441 while the
// ball lies in the zone his side attacks; signs kept.
TEST_F(AiRunUrgency, RunToClampsTheOffsetTarget)
{
    struct Case {
        float offX, offZ, x, z;
        bool stopped;
        float ballX;
        float wantX, wantZ;
    } cases[] = {
        {0, 300, 0, 8000, false, 0, 0, 8217},       // the offset does not carry it past the clamp
        {0, 0, 0, -9000, false, 0, 0, -8217},
        {500, -200, 1000, 1000, false, 0, 1500, 800},  // offset added inside the pitch
        {0, 0, 14000, 0, true, 0, 13337, 0},        // play stopped
        {0, 0, -14000, 0, true, 0, -13337, 0},
        {0, 0, 14000, 0, false, 0, 12953, 0},       // in play
        {0, 0, -14000, 0, false, 0, -12953, 0},
        {0, 0, 14000, 0, false, 5000, 12441, 0},    // ball in the attacked zone
        {0, 0, -13000, 0, false, 5000, -12441, 0},
        {0, 0, 12000, 100, false, 5000, 12000, 100},  // inside every clamp
    };
    behaviour(45);
    for (const Case& c : cases) {
        ms->status.setByte(game::MatchStatus::kStoppageActive, c.stopped ? 1 : 0);
        ms->status.setByte(game::MatchStatus::kStoppageReason, 0);
        ASSERT_EQ(gameIsPlayOn(), !c.stopped);
        s.ballAt(c.ballX, 0.0f);
        p->aiRecord.setTargetOffset(c.offX, c.offZ);
        plAiRunTo(p, c.x, c.z);
        EXPECT_FLOAT_EQ(p->st.targetX, c.wantX) << c.x << " " << c.z << " " << c.stopped;
        EXPECT_FLOAT_EQ(p->st.targetZ, c.wantZ) << c.x << " " << c.z << " " << c.stopped;
    }
}

// A player under a keep-off order (kind 2) gets the clamped target only:
// his urgency, wanted speed and dash stay as they were. Without it the run
// sets them. A player in another action is left alone.
TEST_F(AiRunUrgency, RunToWithAKeepOffOrderSetsTheTargetAndNothingElse)
{
    behaviour(45);
    const auto start = [&] {
        p->aiRecord.urgency() = 0;
        plrun::targetSpeed(*p) = 1234;
        p->st.stickInput = 0;
    };
    start();
    ASSERT_EQ(plAiIssueKeepOff(p, 16, -1.0f), 1);
    ASSERT_TRUE(plAiOrderHas(2, p));
    plAiRunTo(p, 0.0f, 9000.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 8217.0f);
    EXPECT_EQ(p->aiRecord.urgency(), 0);
    EXPECT_EQ(plrun::targetSpeed(*p), 1234);
    EXPECT_EQ(p->st.stickInput & 0x800u, 0u);

    plAiOrderClearPlayer(p);
    start();
    plAiRunTo(p, 0.0f, 9000.0f);
    EXPECT_EQ(p->aiRecord.urgency(), 6) << "behaviour 45, 32 m away";
    EXPECT_NE(plrun::targetSpeed(*p), 1234);

    p->st.action = 1;
    p->st.targetX = p->st.targetZ = 77.0f;
    plAiRunTo(p, 0.0f, 9000.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 77.0f);
}

// The behaviour rules at their edges (before the fatigue caps, which a
// fresh player does not meet).
TEST_F(AiRunUrgency, UrgencyByBehaviourAtItsThresholds)
{
    struct Case {
        std::uint8_t behaviour, code, u;
        std::int32_t ballDistSq;
        float tx, D;
        std::uint8_t want;
    } cases[] = {
        {45, 12, 0, 0, 3328, sq(3328), 6},   // 13 m
        {45, 12, 0, 0, 3072, sq(3072), 5},   // exactly 12 m
        {17, 12, 0, 0, 4096, sq(4096), 5},   // exactly 16 m is not under it
        {17, 12, 0, 0, 4095, sq(4095), 3},
        {1, 12, 7, 0, 100, sq(100), 5},
        {6, 12, 7, 0, 9000, sq(9000), 2},
        {33, 12, 0, 0, 1536, sq(1536), 3},
        {33, 12, 0, 4096 * 4096, 2000, sq(2000), 6},
        {33, 12, 0, 100, 2000, sq(2000), 7},
        {36, 9, 0, 0, 3100, sq(3100), 6},    // a defender far from his place
        {36, 12, 0, 0, 3100, sq(3100), 5},
        {36, 9, 0, 0, 3072, sq(3072), 5},
        {39, 12, 0, 0, -1535, sq(1535), 3},  // marking with no man
        {39, 12, 0, 0, -2000, sq(2000), 5},
        {39, 12, 0, 0, 2000, sq(2000), 3},   // ahead, under 12 m
    };
    for (const Case& c : cases) {
        behaviour(c.behaviour);
        p->formationByte = c.code;
        p->aiRecord.behaviourTarget() = 0;
        p->st.ballDistSq = c.ballDistSq;
        EXPECT_EQ(urgencyFor(c.u, c.tx, 0.0f, c.D), c.want)
            << "behaviour " << int(c.behaviour) << " code " << int(c.code) << " D " << c.D;
    }
}

// A marker whose dangerous man stands nearer his own goal, running back
// toward it 10 m from his target, runs flat out; a tired player (not a
// marker) is held to a walk.
TEST_F(AiRunUrgency, MarkerRunsBackFlatOutAndTheTiredWalk)
{
    game::TeamPlayer* T = dynamic_cast<game::TeamPlayer*>(s.player(16));
    ASSERT_NE(T, nullptr);
    T->st.pos[0] = -3000.0f;
    T->st.pos[2] = 0.0f;
    T->threatLevel = 80;
    behaviour(39);
    p->aiRecord.behaviourTarget() = 16;
    EXPECT_EQ(urgencyFor(0, -2560.0f, 0.0f, sq(2560)), 7);
    p->st.speedPenalty = 255;
    EXPECT_EQ(urgencyFor(0, -2560.0f, 0.0f, sq(2560)), 7) << "a marker keeps his urgency when tired";

    behaviour(45);
    EXPECT_EQ(plAiFatigueClass(p), 4);
    EXPECT_EQ(urgencyFor(0, 9000.0f, 0.0f, sq(9000)), 2);
}

// A computer side at level 0 that defends keeps a player who stands beyond
// its middle line (and short of the opponents' line) at a walk.
TEST_F(AiRunUrgency, TheLowestLevelHoldsADefendingSideBack)
{
    for (std::uint32_t n = 1; n <= 22; ++n)
        s.player(n)->st.pos[2] = 6000.0f;
    p->st.pos[0] = 0.0f;
    gameAiUpdateTeamShape();
    ASSERT_LT(gameAiMidLineX(0), 0.0f);
    ASSERT_GT(game::gameAiOffsideLine(1), 0.0f);
    behaviour(45);
    ms->gameSideLostBall[0] = 1;
    team->possessionShortFlag = 0;
    ms->aiFrame.comLevelSetting = 0;
    p->st.controlKind = 1;
    EXPECT_EQ(urgencyFor(0, 9000.0f, 0.0f, sq(9000)), 1);
    ms->aiFrame.comLevelSetting = 1;
    team->possessionLongFlag = 0;
    EXPECT_EQ(urgencyFor(0, 9000.0f, 0.0f, sq(9000)), 3) << "level 1 caps at 3";
    team->possessionLongFlag = 1;
    EXPECT_EQ(urgencyFor(0, 9000.0f, 0.0f, sq(9000)), 6) << "level 1 with the long flag: no cap";
    p->st.controlKind = 2;
    ms->aiFrame.comLevelSetting = 0;
    EXPECT_EQ(urgencyFor(0, 9000.0f, 0.0f, sq(9000)), 6) << "a person's side is never held";
}

// The dash of a defending player running back (urgency 7: from 2 m on).
TEST_F(AiRunUrgency, DashOnlyForAnUrgentFreshWillingPlayer)
{
    ms->gameSideLostBall[0] = 1;
    const std::uint8_t n = static_cast<std::uint8_t>(gameAiStepFrames(20));
    struct Case {
        const char* what;
        std::uint8_t u, penalty, ticks, tendency, controlKind;
        std::int32_t level;
        float tx, D;
        bool dash;
    } cases[] = {
        {"urgent, running back", 7, 0, 200, 50, 2, 3, -3000, 300000, true},
        {"exactly 2 m is not beyond", 7, 0, 200, 50, 2, 3, -3000, 262144, false},
        {"urgency 5", 5, 0, 200, 50, 2, 3, -3000, 1e7f, false},
        {"tired (class 3 or more)", 7, static_cast<std::uint8_t>(n - 1), 200, 50, 2, 3, -3000, 1e7f, false},
        {"the side's play clock too young", 7, 0, static_cast<std::uint8_t>(gameAiStepFrames(16) - 1), 50, 2, 3,
         -3000, 1e7f, false},
        {"tendency 19", 7, 0, 200, 19, 2, 3, -3000, 1e7f, false},
        {"tendency 20", 7, 0, 200, 20, 2, 3, -3000, 1e7f, true},
        {"the computer below level 4", 7, 0, 200, 50, 1, 3, -3000, 1e7f, false},
        {"the computer at level 4", 7, 0, 200, 50, 1, 4, -3000, 1e7f, true},
        {"defending, running forward", 7, 0, 200, 50, 2, 3, 3000, 1e7f, false},
    };
    for (const Case& c : cases) {
        p->aiRecord.urgency() = c.u;
        p->st.speedPenalty = c.penalty;
        team->playTicks = c.ticks;
        p->aiTendency = c.tendency;
        p->st.controlKind = c.controlKind;
        ms->aiFrame.comLevelSetting = c.level;
        p->st.targetX = c.tx;
        p->st.targetZ = 0.0f;
        p->st.speed = 0;
        EXPECT_EQ(plAiDashTest(p, c.D), c.dash) << c.what;
    }
}

// Straight runs by behaviour: a marker over exactly 3 m gets 5, a shorter
// run 3; the corner taker (1, step 2) sprints only outside the box.
TEST_F(AiRunUrgency, DirectRunUrgencyByBehaviour)
{
    struct Case {
        std::uint8_t behaviour, subStep;
        float x, D;
        std::uint8_t want;
    } cases[] = {
        {39, 1, 0, sq(768), 5},  {39, 1, 0, sq(767), 3},  {39, 1, 0, sq(1800), 6}, {39, 1, 0, sq(2561), 7},
        {1, 2, 0, sq(2049), 7},  {1, 2, 10000, sq(2049), 5}, {1, 1, 0, sq(2049), 3}, {1, 1, 0, sq(4097), 5},
        {20, 1, 0, sq(2048), 2}, {20, 1, 0, sq(2049), 3}, {20, 1, 0, sq(4097), 5},
    };
    for (const Case& c : cases) {
        behaviour(c.behaviour, c.subStep);
        p->st.pos[0] = c.x;
        p->aiRecord.urgency() = 0;
        plAiDirectRunUrgency(p, c.D);
        EXPECT_EQ(p->aiRecord.urgency(), c.want) << int(c.behaviour) << "/" << int(c.subStep) << " D " << c.D;
    }
    // A keep-off order leaves it alone.
    ASSERT_EQ(plAiIssueKeepOff(p, 16, -1.0f), 1);
    p->aiRecord.urgency() = 0;
    plAiDirectRunUrgency(p, sq(5000));
    EXPECT_EQ(p->aiRecord.urgency(), 0);
}
