// Filling the gaps that sent-off players leave, the regrouping and the two
// reshapes of the formation, and the management step that replaces an
// injured player at a stoppage and a tired one in open play.
//
// The test squad as in test_gameAiSubstitution.cpp: squad i in slot i of
// the default formation (keeper 0; centre backs 7, 3, 1 in slots 1-3;
// midfield 14, 10, 16, 15, 26 in slots 4-8; forwards 40, 36 in slots 9 and
// 10), skill 50 in the own group and 20 elsewhere, the bench 20.
#include <gtest/gtest.h>

#include "prg_game/teamAi/gameAiPlanFixture.h"

namespace {

using aiplan::fake;

class AiVacancies : public aiplan::PlanMatchTest {
protected:
    void sendOff(std::uint8_t p)
    {
        fake().member[0][p].redCard = 1;
        fake().member[0][p].inMatch = 0;
    }
    gameAiCoachParams coach;
};

TEST_F(AiVacancies, KeeperSentOffWithoutSubstitutesLeft)
{
    sendOff(0);
    fake().skill[0][5][0] = 40;  // the best keeper among the outfield players
    gameAiTeamPlan p = loaded();
    p.subs.made = 7;
    ASSERT_TRUE(gameAiFillVacancies(p, coach, true));
    EXPECT_EQ(p.working.order[0], 5) << "the best-rated starter goes in goal";
    EXPECT_EQ(p.working.order[5], 0);
    EXPECT_EQ(p.swapFlag, 1);
    EXPECT_EQ(p.subs.planned, 0);
}

TEST_F(AiVacancies, KeeperSentOffWithASubstituteLeft)
{
    sendOff(0);
    fake().skill[0][5][0] = 40;
    fake().skill[0][11][0] = 60;  // a goalkeeper on the bench
    fake().member[0][11].keeperFlag = 1;
    gameAiTeamPlan p = loaded();
    ASSERT_TRUE(gameAiFillVacancies(p, coach, true));
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].in, 11);
    EXPECT_EQ(p.subs.entries[0].reason, 7);
    // The forward to go off (the last of two equal ones) stands in goal, so
    // that the substitute takes the goal when the plan is carried out.
    EXPECT_EQ(p.subs.entries[0].out, 10);
    EXPECT_EQ(p.working.order[0], 10);
    EXPECT_EQ(p.working.order[10], 0);
    gameAiPlanCommit(p);
    EXPECT_EQ(p.working.order[0], 11);

    // Without substitutions on, the outfield player goes in goal instead.
    gameAiTeamPlan q = loaded();
    ASSERT_TRUE(gameAiFillVacancies(q, coach, false));
    EXPECT_EQ(q.subs.planned, 0);
    EXPECT_EQ(q.working.order[0], 5);
}

TEST_F(AiVacancies, GapsByLine)
{
    struct Case {
        const char* what;
        std::uint8_t out;
        void (*prepare)();
        bool filled;
        std::uint8_t slot, newPlayer;
    } cases[] = {
        {"centre back: the midfielder best at centre back drops in", 2, [] { fake().skill[0][6][3] = 45; }, true, 2, 6},
        {"centre back: the attack when no midfielder rates", 2,
         [] {
             for (std::uint8_t m = 4; m <= 8; ++m)
                 fake().skill[0][m][3] = 0;
         },
         true, 2, 9},
        {"midfielder: the slot stays empty", 5, [] {}, false, 5, 5},
        {"one forward of two: the other plays on", 9, [] {}, false, 9, 9},
    };
    for (const Case& c : cases) {
        resetSquad();
        sendOff(c.out);
        c.prepare();
        gameAiTeamPlan p = loaded();
        EXPECT_EQ(gameAiFillVacancies(p, coach, true), c.filled) << c.what;
        EXPECT_EQ(p.working.order[c.slot], c.newPlayer) << c.what;
    }
}

TEST_F(AiVacancies, BothForwardsGoneAMidfielderMovesUp)
{
    sendOff(9);
    sendOff(10);
    fake().skill[0][8][12] = 45;  // the attacking midfielder is the best forward
    gameAiTeamPlan p = loaded();
    ASSERT_TRUE(gameAiFillForward(p, coach));
    // Foot bit 0: the preferred codes 38, then 40 (slot 9).
    EXPECT_EQ(p.working.order[9], 8);
    EXPECT_EQ(p.working.order[8], 9);
}

TEST_F(AiVacancies, InjuredPlayersAreLeftToTheInjuryReplacement)
{
    fake().member[0][2].inMatch = 0;
    fake().member[0][2].leaveFlagA = 1;
    gameAiTeamPlan p = loaded();
    EXPECT_FALSE(gameAiFillVacancies(p, coach, true));
    EXPECT_EQ(p.working.order[2], 2);
}

TEST_F(AiVacancies, SideBackFillerWaitsWhileThreeDefendersRemain)
{
    // A back three of side backs (codes 8 and 9, slots 1 and 3) around a
    // centre back (slot 2).
    fake().team[0].setRole(1, 8);
    fake().team[0].setRole(3, 9);
    sendOff(1);
    gameAiTeamPlan p = loaded();
    EXPECT_FALSE(gameAiFillSideBack(p, coach, 1)) << "a centre back and the other side back remain";
    sendOff(2);
    sendOff(3);
    gameAiTeamPlan q = loaded();
    fake().skill[0][7][4] = 45;
    fake().member[0][7].sidePreference = 2;
    EXPECT_TRUE(gameAiFillSideBack(q, coach, 1));
    EXPECT_EQ(q.working.order[1], 7);
}

class AiReshape : public AiVacancies {};

TEST_F(AiReshape, RegroupingIntoAGroup)
{
    gameAiTeamPlan p = loaded();
    EXPECT_FALSE(gameAiRegroupSlot(p, coach, 4, 5)) << "already in the group";
    EXPECT_FALSE(gameAiRegroupSlot(p, coach, 4, 4)) << "not a regrouped group";
    EXPECT_FALSE(gameAiRegroupSlot(p, coach, 0, 7)) << "the goal";

    // Into an empty group: the lone code and the group's duty.
    ASSERT_TRUE(gameAiRegroupSlot(p, coach, 9, 7));
    EXPECT_EQ(p.working.role(9), 19);
    EXPECT_EQ(p.working.form[kAiFormDuties + 9], 1);
    EXPECT_EQ(p.working.form[kAiFormFlags + 9], 0);

    // A third holding midfielder beside slots 4 (14, right of centre) and
    // 5 (10): codes 10, 12, 14; the better-rated member (the last of two
    // equal ones) takes the centre.
    gameAiTeamPlan q = loaded();
    ASSERT_TRUE(gameAiRegroupSlot(q, coach, 8, 5));
    EXPECT_EQ(q.working.role(5), 12);
    EXPECT_EQ(q.working.role(4), 14) << "its second place byte is 62";
    EXPECT_EQ(q.working.role(8), 10);
    EXPECT_EQ(q.working.form[kAiFormDuties + 8], 0);
}

TEST_F(AiReshape, AFifthPlayerIsRefused)
{
    fake().team[0].setRole(6, 11);
    fake().team[0].setRole(7, 13);
    gameAiTeamPlan p = loaded();
    const gameAiLineup before = p.working;
    EXPECT_FALSE(gameAiRegroupSlot(p, coach, 8, 5)) << "four active holding midfielders already";
    EXPECT_EQ(std::memcmp(p.working.form, before.form, 53), 0);
    // With one of them sent off there is room again.
    sendOff(6);
    gameAiTeamPlan q = loaded();
    EXPECT_TRUE(gameAiRegroupSlot(q, coach, 8, 5));
}

TEST_F(AiReshape, DefenceReshapeMovesAForwardIntoTheVacantBackSlot)
{
    sendOff(2);
    gameAiTeamPlan p = loaded();
    ASSERT_TRUE(gameAiDefenceReshape(p, coach));
    EXPECT_EQ(p.working.order[2], 10) << "the forward (the last of two equal ones) drops back";
    ASSERT_EQ(p.subs.planned, 1) << "he is no defender: a substitute comes on for him";
    EXPECT_EQ(p.subs.entries[0].out, 10);
    EXPECT_EQ(p.subs.entries[0].reason, 6);

    // Without a substitution left the reshape is abandoned and the working
    // line-up reloaded from the team.
    gameAiTeamPlan q = loaded();
    q.subs.made = 7;
    EXPECT_FALSE(gameAiDefenceReshape(q, coach));
    EXPECT_EQ(q.working.order[2], 2);
    EXPECT_EQ(q.working.order[10], 10);
}

TEST_F(AiReshape, NoAttackingReshapeWithFourForwards)
{
    fake().team[0].setRole(7, 38);
    fake().team[0].setRole(8, 39);
    gameAiTeamPlan p = loaded();
    EXPECT_FALSE(gameAiAttackReshape(p, coach));
    EXPECT_EQ(p.subs.planned, 0);
}

TEST_F(AiReshape, AttackingReshapeMovesAHoldingMidfielderForward)
{
    // Three at the back (D < 4): the least-rated holding midfielder (the
    // last of two equal ones, slot 5) becomes a third forward; his aptitude
    // there is 2, so a substitute is planned for him.
    fake().skill[0][14][12] = 70;
    gameAiTeamPlan p = loaded();
    ASSERT_TRUE(gameAiAttackReshape(p, coach));
    EXPECT_EQ(gameAiRoleGroup(p.working.role(5)), 12);
    EXPECT_EQ(p.working.role(4), 12) << "the remaining holding midfielder takes the centre";
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].out, 5);
    EXPECT_EQ(p.subs.entries[0].in, 14);
    EXPECT_EQ(p.subs.entries[0].reason, 6);
}

class AiManagementStep : public aiplan::PlanMatchTest {};

TEST_F(AiManagementStep, InjuredPlayerReplacedAtAStoppage)
{
    struct Case {
        const char* what;
        std::uint8_t made;
        std::uint8_t planned;
    } cases[] = {{"substitutions left", 0, 1}, {"none left", 7, 0}};
    for (const Case& c : cases) {
        resetSquad();
        setClock(30, 1, true);
        fake().member[0][6].injuryLevel = 2;  // hurt in minute 30, playing on
        fake().skill[0][12][6] = 60;
        gameAiTeamPlan p = loaded();
        p.subs.made = c.made;
        setClock(40, 1, false);  // the stoppage: the clock stands
        const bool changed = gameAiPlanSideStoppage(p, {}, 0);
        EXPECT_EQ(changed, c.planned != 0) << c.what;
        ASSERT_EQ(p.subs.planned, c.planned) << c.what;
        if (c.planned != 0) {
            const gameAiSubsEntry& e = p.subs.entries[c.made];
            EXPECT_EQ(e.in, 12) << c.what;
            EXPECT_EQ(e.out, 6) << c.what;
            EXPECT_EQ(e.reason, 4) << c.what;
            EXPECT_NE(p.changeMinute, 0u) << c.what;
            EXPECT_TRUE(gameAiPlanPendingValid(p)) << c.what;
        }
    }
}

TEST_F(AiManagementStep, TiredPlayerReplacedInOpenPlay)
{
    gameAiCoachParams coach;
    coach.values[6] = 4;  // changes always wanted
    fake().member[0][8].staminaNow = 1500;
    fake().skill[0][15][9] = 60;
    setClock(55, 1, true);  // level with 35 minutes left: no plan of its own
    gameAiTeamPlan p = loaded();
    p.lastMinute = 54;
    ASSERT_TRUE(gameAiPlanSideStep(p, coach));
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].out, 8);
    EXPECT_EQ(p.subs.entries[0].in, 15);
    EXPECT_EQ(p.changeMinute, 55u);
    EXPECT_EQ(p.holdMinutes, 3u);
    // The next minute the side waits for the plan to be carried out.
    setClock(56, 1, true);
    EXPECT_FALSE(gameAiPlanSideStep(p, coach));
    EXPECT_EQ(p.subs.planned, 1);
}

}  // namespace
