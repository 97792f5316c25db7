// The changes from the match statistics (the reserve they keep, the
// midfield, wing and forward tests of the attacking change, the lane
// weights of the defensive change), the kind of an uncommitted change, and
// the formation editor's suggestion.
//
// The test squad as in test_gameAiSubstitution.cpp; every player's match
// rating is 60 (a score of 0) unless a test lowers it.
#include <gtest/gtest.h>

#include "prg_game/teamAi/gameAiPlanFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"

namespace {

using aiplan::fake;
using aiplan::passNextRoll;

class AiStatsChange : public aiplan::PlanMatchTest {
protected:
    void SetUp() override
    {
        PlanMatchTest::SetUp();
        setClock(70, 1, true);
        coach.values[6] = 0;  // change eagerness 0: a 60 % chance
    }
    gameAiTeamPlan withLeft(std::int8_t left)
    {
        gameAiTeamPlan p = loaded();
        p.subs.made = static_cast<std::uint8_t>(7 - left);
        return p;
    }
    gameAiCoachParams coach;
};

TEST_F(AiStatsChange, MidfieldOutplayedAndTheReserve)
{
    // The opponent plays 40 times in our half, we never: 0 < 3 x 40 / 2.
    for (int band = 4; band < 8; ++band)
        fake().zoneCounts[1][band * 6 + 2] = 10;
    fake().score[0][6] = 40.0f;  // scores -20
    fake().skill[0][12][6] = 60;
    // At minute 70 with eagerness 0 two substitutions are kept back (70
    // first exceeds 65, the third minute of the row).
    struct Case {
        std::int8_t left;
        bool changed;
        std::uint8_t planned;
    } cases[] = {{3, true, 1}, {2, false, 0}};
    for (const Case& c : cases) {
        gameAiTeamPlan p = withLeft(c.left);
        passNextRoll(60);
        EXPECT_EQ(gameAiStatsAttackChange(p, coach), c.changed) << int(c.left);
        ASSERT_EQ(p.subs.planned, c.planned) << int(c.left);
        if (c.planned != 0) {
            EXPECT_EQ(p.subs.entries[p.subs.made].out, 6);
            EXPECT_EQ(p.subs.entries[p.subs.made].in, 12);
            EXPECT_EQ(p.subs.entries[p.subs.made].reason, 5);
        }
    }
}

TEST_F(AiStatsChange, AScoreOfMinusTenIsNoReason)
{
    for (int band = 4; band < 8; ++band)
        fake().zoneCounts[1][band * 6 + 2] = 10;
    fake().skill[0][12][6] = 60;
    fake().score[0][6] = 50.0f;  // exactly -10
    gameAiTeamPlan p = withLeft(7);
    passNextRoll(60);
    EXPECT_FALSE(gameAiStatsAttackChange(p, coach));
    EXPECT_EQ(p.subs.planned, 0);
}

TEST_F(AiStatsChange, TheBusierWingIsReinforcedOnItsSide)
{
    // Both wide midfielders (15 first side, 16 second side) score -30; the
    // opponent's play on one outer lane in our half decides which goes.
    struct Case {
        std::uint8_t lane;
        std::uint8_t out;
    } cases[] = {{0, 7}, {5, 6}};
    for (const Case& c : cases) {
        resetSquad();
        fake().score[0][6] = fake().score[0][7] = 30.0f;
        fake().skill[0][12][6] = 60;
        for (int band = 0; band < 4; ++band)
            fake().zoneCounts[1][band * 6 + c.lane] = 5;
        gameAiTeamPlan p = withLeft(3);
        passNextRoll(60);
        EXPECT_TRUE(gameAiStatsAttackChange(p, coach)) << int(c.lane);
        ASSERT_EQ(p.subs.planned, 1) << int(c.lane);
        EXPECT_EQ(p.subs.entries[p.subs.made].out, c.out) << int(c.lane);
    }
}

TEST_F(AiStatsChange, ForwardsCarryingAThirdOfTheCount)
{
    fake().score[0][9] = 30.0f;
    fake().skill[0][20][12] = 60;
    fake().playerCounter[0][9] = 1;
    struct Case {
        std::uint32_t teamCounter;
        bool changed;
    } cases[] = {{3, true}, {4, false}};
    for (const Case& c : cases) {
        fake().teamCounter[0] = c.teamCounter;
        gameAiTeamPlan p = withLeft(7);
        passNextRoll(60);
        EXPECT_EQ(gameAiStatsAttackChange(p, coach), c.changed) << c.teamCounter;
        if (c.changed) {
            ASSERT_EQ(p.subs.planned, 1);
            EXPECT_EQ(p.subs.entries[0].out, 9);
            EXPECT_EQ(p.subs.entries[0].in, 20);
        }
    }
}

TEST_F(AiStatsChange, DefensiveChangeByLaneWeight)
{
    // The opponent is busiest on lane 0 in our half (band 3): weight 2 for
    // code 16 (slot 6), 1 for 14 (slot 4), 0 for 15 (slot 7).
    for (int band = 4; band < 8; ++band)
        fake().zoneValues[1][band * 6 + 0] = 25;
    fake().zoneValues[1][7 * 6 + 3] = 5;
    auto tiredPoor = [](std::uint8_t p, std::int32_t stamina, float rating) {
        fake().member[0][p].staminaNow = stamina * 100;
        fake().score[0][p] = rating;
    };
    tiredPoor(6, 70, 45.0f);  // weight 2 x -15
    tiredPoor(7, 50, 20.0f);  // weight 0: never, however badly he plays
    tiredPoor(4, 90, 20.0f);  // above 80 % stamina
    fake().skill[0][12][6] = 60;
    fake().skill[0][13][5] = 60;
    gameAiTeamPlan p = withLeft(7);
    passNextRoll(60);
    ASSERT_TRUE(gameAiStatsDefenceChange(p, coach));
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].out, 6);
    EXPECT_EQ(p.subs.entries[0].in, 12);
    EXPECT_EQ(p.subs.entries[0].reason, 5);
}

TEST(AiChangeKind, ByRoleClasses)
{
    // Applied: the default formation (classes over slots 1..10: three
    // defenders, four of class 1, none of class 2, one of 3, two forwards).
    struct Case {
        const char* what;
        std::uint8_t slot, code;
        std::uint8_t kind;
    } cases[] = {
        {"nothing changed", 1, 7, 0},
        {"a defender less", 1, 14, 1},
        {"a defender more", 9, 3, 2},
        {"an attacking midfielder held back", 8, 19, 2},
        {"a forward into midfield", 9, 12, 2},
        {"a holding midfielder forward", 4, 38, 1},
    };
    for (const Case& c : cases) {
        gameAiTeamPlan p(0);
        p.working.setRole(c.slot, c.code);
        EXPECT_EQ(gameAiPlanChangeKind(p), c.kind) << c.what;
    }
    gameAiTeamPlan swapped(0);
    std::swap(swapped.working.order[2], swapped.working.order[3]);
    EXPECT_EQ(gameAiPlanChangeKind(swapped), 0) << "two players of one class exchanged";
}

class AiEditorSuggest : public aiplan::PlanMatchTest {
protected:
    // The score of the match in progress.
    void score(std::uint16_t own, std::uint16_t opp)
    {
        game::Manager* m = game::Manager::current();
        m->teams[0]->scoreWord = own;
        m->teams[1]->scoreWord = opp;
    }
};

TEST_F(AiEditorSuggest, ReshapeAndTheUnsuitedPlayersItLeaves)
{
    // Two behind with 20 minutes left and an attacking coach: plan 3.
    setClock(70, 1, true);
    score(0, 2);
    gameAiCoachParams coach;
    coach.values[0] = 4;
    fake().skill[0][14][12] = 70;                       // a forward on the bench
    fake().aptitude[0][3][3] = 4;                       // a centre back out of place
    fake().skill[0][16][3] = 60;                        // and a better one on the bench
    gameAiTeamPlan p = loaded();
    std::uint8_t ar = 9, dr = 9, sub = 9;
    ASSERT_TRUE(gameAiPlanEditorSuggest(p, coach, &ar, &dr, &sub));
    EXPECT_EQ(ar, 1);
    EXPECT_EQ(dr, 0);
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(p.changeMinute, 1u);
    ASSERT_EQ(p.subs.planned, 2);
    EXPECT_EQ(p.subs.entries[0].out, 5) << "the holding midfielder moved forward";
    EXPECT_EQ(p.subs.entries[0].reason, 6);
    EXPECT_EQ(p.subs.entries[1].out, 3) << "then every unsuited player in slot order";
    EXPECT_EQ(p.subs.entries[1].in, 16);
    EXPECT_EQ(p.subs.entries[1].reason, 5);
}

TEST_F(AiEditorSuggest, NoReshapeForOtherPlansOrWithoutSubstitutions)
{
    gameAiCoachParams coach;
    coach.values[0] = 4;
    fake().skill[0][14][12] = 70;
    struct Case {
        const char* what;
        std::uint8_t minute;
        std::uint16_t own, opp;
        std::uint8_t made;
    } cases[] = {
        {"level with 20 minutes left: plan 1", 70, 1, 1, 0},
        {"plan 3 without a substitution left", 70, 0, 2, 7},
    };
    for (const Case& c : cases) {
        setClock(c.minute, 1, true);
        score(c.own, c.opp);
        gameAiTeamPlan p = loaded();
        p.subs.made = c.made;
        std::uint8_t ar = 9, dr = 9, sub = 9;
        EXPECT_FALSE(gameAiPlanEditorSuggest(p, coach, &ar, &dr, &sub)) << c.what;
        EXPECT_EQ(ar, 0) << c.what;
        EXPECT_EQ(dr, 0) << c.what;
        EXPECT_EQ(p.working.role(5), 10) << c.what;
        EXPECT_EQ(p.subs.planned, 0) << c.what;
    }
}

}  // namespace
