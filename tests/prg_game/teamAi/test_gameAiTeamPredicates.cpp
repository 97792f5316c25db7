// The team questions, the front receivers and the skill-level helpers.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

namespace {

class AiTeamPredicates : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        senseAll();
    }
};

}  // namespace

TEST_F(AiTeamPredicates, SlotsAndLines)
{
    struct Case {
        std::uint8_t a, b, r;
    } cases[] = {{5, 0, 255}, {5, 11, 0}, {5, 12, 1}, {12, 5, 1}, {22, 13, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gameAiSlotsOpposed(c.a, c.b), c.r) << int(c.a) << " " << int(c.b);
    // Side 0's line in its own half is answered; beyond halfway it is 0.
    for (std::uint32_t k = 1; k <= 11; ++k)
        at(k, -3000.0f + 100.0f * static_cast<float>(k), 0.0f);
    gameAiUpdateTeamShape();
    EXPECT_FLOAT_EQ(gameAiOwnLineInOwnHalf(p(5)), -2800.0f);
    for (std::uint32_t k = 1; k <= 11; ++k)
        at(k, 1000.0f + 100.0f * static_cast<float>(k), 0.0f);
    gameAiUpdateTeamShape();
    EXPECT_FLOAT_EQ(gameAiOwnLineInOwnHalf(p(5)), 0.0f);
    // Near the side's front: |frontX - x| < d.
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).frontX, 2100.0f);
    at(5, 1100.0f, 0.0f);
    EXPECT_FALSE(plAiLineNearOwn(p(5), 1000.0f));
    EXPECT_TRUE(plAiLineNearOwn(p(5), 1001.0f));
}

TEST_F(AiTeamPredicates, CountsOfDefendersForwardsAndBehaviours)
{
    // Side 0: roles 2..11 for slots 2..11; defenders are roles below 10.
    for (std::uint32_t k = 2; k <= 11; ++k)
        p(k)->st.role = static_cast<std::uint8_t>(k);
    p(10)->st.role = 30;
    p(11)->st.role = 31;
    EXPECT_EQ(gameAiCountDefenders(5, false), 8);
    EXPECT_EQ(gameAiCountForwards(5, false), 2);
    EXPECT_EQ(gameAiCountForwards(16, false), 0) << "the slot names the side";
    ai(4)->aiRecord.behaviour = 9;
    ai(6)->aiRecord.behaviour = 9;
    ai(15)->aiRecord.behaviour = 9;
    EXPECT_EQ(gameAiCountBehaviour(9, 0), 2);
    EXPECT_EQ(gameAiCountBehaviour(9, 1), 1);
    EXPECT_EQ(plAiBehaviourClass(p(4)), 1);
    ai(4)->aiRecord.behaviour = 28;
    EXPECT_EQ(plAiBehaviourClass(p(4)), 2);
    ai(4)->aiRecord.behaviour = 12;
    EXPECT_EQ(plAiBehaviourClass(p(4)), 0);
    team(0).roleSlot10 = 6;
    EXPECT_TRUE(gameAiIsWingRunner(p(6)));
    EXPECT_FALSE(gameAiIsWingRunner(p(7)));
}

TEST_F(AiTeamPredicates, StandsStillOnlyWhenSlowAndHoldingHisGround)
{
    struct Case {
        std::int32_t speed;
        std::uint8_t markTarget, countdown;
        bool still;
    } cases[] = {
        {0, 0, 0, true},        // standing
        {3584, 0, 0, false},    // slow but moving, nothing holds him
        {3584, 7, 0, true},     // a man to mark
        {3585, 7, 9, false},    // too fast whatever holds him
        {100, 0, 5, false},     // countdown not above 5
        {100, 0, 6, true},
    };
    for (const Case& c : cases) {
        p(5)->st.speed = c.speed;
        ai(5)->aiRecord.markTarget() = c.markTarget;
        ai(5)->aiRecord.markWait() = c.countdown;
        EXPECT_EQ(plAiStandsStill(p(5)), c.still) << c.speed << " " << int(c.markTarget) << " " << int(c.countdown);
    }
    EXPECT_FALSE(plAiStandsStill(nullptr));
}

TEST_F(AiTeamPredicates, FrontReceiversNeedTheConeAndTheAttackedThird)
{
    // 5 on the ball at (2000, 3000); the cone toward (12057, 0) with
    // half-width 8192 within 13465.
    at(5, 2000.0f, 3000.0f);
    at(9, 10000.0f, -1000.0f);   // other side of z = 0: counts
    at(10, 10000.0f, 1000.0f);   // same side, |z| within 2856 and below 3000
    at(11, 10000.0f, 3500.0f);   // same side, farther out than the asker
    at(8, 7000.0f, 0.0f);        // short of 8240
    senseAll();
    std::uint8_t marks[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(gameAiFrontReceiversInto(p(5), 0, marks), 2);
    const std::uint8_t want[10] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0};  // slots 2..11
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(marks[i], want[i]) << i + 2;
    EXPECT_EQ(gameAiFindFrontReceiver(p(5), 0), 2);
    // Nobody of the side in the cone: 0, the marks left alone.
    for (std::uint32_t k : {8u, 9u, 10u, 11u})
        at(k, -12000.0f, 8500.0f);
    at(9, 9000.0f, 8000.0f);  // in the attacked third but outside the cone
    senseAll();
    std::uint8_t kept[10] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(gameAiFrontReceiversInto(p(5), 0, kept), 0);
    EXPECT_EQ(kept[0], 7);
}

TEST_F(AiTeamPredicates, SkillHelpers)
{
    // Frames to cover: 0 for a step of 0 and for a radicand below 0.
    EXPECT_EQ(gameAiFramesToCover(0, 100000), 0);
    EXPECT_EQ(gameAiFramesToCover(1000, 0), 0);
    // a = 1000 at 60 a second: a' = 1000, c = 4; sqrt(256 x 100000 / 1000 - 16) - 4 = 155.
    EXPECT_EQ(gameAiFramesToCover(1000, 100000), 155);
    EXPECT_EQ(gameAiSquaredDistanceInt(10.9f, -3.9f, 0.0f, 0.0f), 10 * 10 + 3 * 3);
    EXPECT_EQ(gameAiVectorAngleDiff(0.0f, 0.0f, 100.0f, 0.0f, 0x4000), 0x4000);
    // The heading turns by at most 16 toward the goal angle.
    game::Player* q = p(5);
    q->st.action = 7;
    q->st.speed = 0;
    q->st.facing = 0x1000;
    q->st.goalAngle = 0x0000;
    EXPECT_EQ(plAiHeading(q), 0x1000 - 16);
    q->st.facing = 0x0010;
    EXPECT_EQ(plAiHeading(q), 0x0000);
    q->st.facing = 0xFFF0;
    q->st.goalAngle = 0x0100;
    EXPECT_EQ(plAiHeading(q), 0x0000) << "0xFFFF + ... wraps to 0";
    // The level penalty is 0 for a keeper and by the side's level otherwise.
    static std::uint8_t abilities[48] = {};
    abilities[12] = 30;
    q->abilities = abilities;
    q->st.role = 5;
    team(0).comLevel = 0;
    EXPECT_EQ(plAiLevelPenaltyPercent(q), 50);
    abilities[12] = 86;  // s = (86 - 30) x 100 / 70 = 80
    team(0).comLevel = 2;
    EXPECT_EQ(plAiLevelPenaltyPercent(q), 30 - 16);
    team(0).comLevel = 3;
    EXPECT_EQ(plAiLevelPenaltyPercent(q), 20 - 8);
    team(0).comLevel = 4;
    EXPECT_EQ(plAiLevelPenaltyPercent(q), 0);
    q->st.role = 0;
    team(0).comLevel = 0;
    EXPECT_EQ(plAiLevelPenaltyPercent(q), 0);
    // The global level is the setting within 0..5.
    for (auto [setting, level] : {std::pair{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 5}}) {
        ms->aiFrame.comLevelSetting = setting;
        EXPECT_EQ(gameAiComLevel(), level) << setting;
    }
}
