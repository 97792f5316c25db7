// The substitution engine: who may be used, the quota, when an injury
// counts, the simple and the double change and the refusals, the record of
// a planned substitution, the reserve gate and the tired-player change.
//
// Ratings of the test squad: a player's skill for the role's group times
// his fitness / 100 (fitness 100 above 60 %). Starters (squad 0..10 in
// slots 0..10 of the default formation: keeper, centre backs 7, 3, 1,
// midfielders 14, 10, 16, 15, 26, forwards 40, 36) rate 50 in their own
// group and 20 elsewhere; the bench rates 20 everywhere unless a test says
// otherwise.
#include <gtest/gtest.h>

#include "prg_game/teamAi/gameAiPlanFixture.h"
#include "prg/system/utility/sysRandom.h"

namespace {

using aiplan::fake;

class AiSubstitution : public aiplan::PlanMatchTest {
protected:
    gameAiCoachParams coach() const
    {
        gameAiCoachParams c;
        c.values[6] = eagerness;
        c.values[14] = tolerance;
        return c;
    }
    void tire(std::uint8_t p, std::int32_t percent) { fake().member[0][p].staminaNow = percent * 100; }
    std::uint8_t eagerness = 0, tolerance = 0;
};

TEST_F(AiSubstitution, WhoMayBeUsed)
{
    gameAiTeamPlan p = loaded();
    struct Case {
        const char* what;
        std::uint8_t squad;
        void (*set)(gameAiSquadMember&);
        bool usable;
    } cases[] = {
        {"starter", 3, [](gameAiSquadMember&) {}, true},
        {"starter with one booking", 3, [](gameAiSquadMember& m) { m.bookings = 1; }, true},
        {"starter with two bookings", 3, [](gameAiSquadMember& m) { m.bookings = 2; }, false},
        {"starter with a red card", 3, [](gameAiSquadMember& m) { m.redCard = 1; }, false},
        {"bench player", 14, [](gameAiSquadMember&) {}, true},
        {"bench player out of the match", 14, [](gameAiSquadMember& m) { m.inMatch = 0; }, false},
        {"bench player not to be changed", 14, [](gameAiSquadMember& m) { m.changeBlock = 1; }, false},
        {"bench player kept back", 14, [](gameAiSquadMember& m) { m.benchBlock = 1; }, false},
    };
    for (const Case& c : cases) {
        const gameAiSquadMember keep = fake().member[0][c.squad];
        c.set(fake().member[0][c.squad]);
        EXPECT_EQ(gameAiUsable(p, c.squad), c.usable) << c.what;
        fake().member[0][c.squad] = keep;
    }
    // A bench player named in a planned entry is not offered again, nor is
    // the starter he replaces.
    ASSERT_TRUE(gameAiPlanAddSubstitution(p, 4, 14, 5));
    EXPECT_FALSE(gameAiUsable(p, 14));
    EXPECT_FALSE(gameAiUsable(p, 4));
    EXPECT_TRUE(gameAiUsable(p, 15));
}

TEST_F(AiSubstitution, QuotaPlayers)
{
    gameAiTeamPlan p = loaded();
    fake().quota = 2;
    fake().member[0][20].quotaFlag = 1;
    fake().member[0][3].quotaFlag = 1;
    EXPECT_TRUE(gameAiLimitOk(p, 4, 21)) << "no quota player comes on";
    EXPECT_TRUE(gameAiLimitOk(p, 4, 20)) << "one quota starter, two allowed";
    fake().member[0][5].quotaFlag = 1;
    EXPECT_FALSE(gameAiLimitOk(p, 4, 20)) << "two quota starters already";
    EXPECT_TRUE(gameAiLimitOk(p, 3, 20)) << "a quota player for a quota player";
}

TEST_F(AiSubstitution, AnInjuryCountsFiveMinutesAfterIt)
{
    setClock(30, 1, true);
    fake().member[0][6].injuryLevel = 2;
    gameAiTeamPlan p = loaded();
    EXPECT_EQ(p.injuryMinute[6], 30);
    struct Case {
        std::uint8_t minute, counted;
    } cases[] = {{30, 0}, {34, 0}, {35, 2}, {80, 2}};
    for (const Case& c : cases) {
        setClock(c.minute, 1, true);
        EXPECT_EQ(gameAiCountedInjury(p, 0, 6), c.counted) << int(c.minute);
    }
    const std::uint32_t masks[3] = {};
    EXPECT_EQ(gameAiRateAt(p, 100, coach(), 6, 16, masks), 25) << "a heavy injury halves the rating";
    EXPECT_EQ(gameAiRateAt(p, 100, coach(), 7, 15, masks), 50);
    EXPECT_EQ(gameAiRateAt(p, 40, coach(), 7, 15, masks), 20) << "fitness 60 % or less is weighed";
    EXPECT_EQ(gameAiRateAt(p, 61, coach(), 7, 15, masks), 50);
    p.canContinue[6] = 0;
    EXPECT_EQ(gameAiCountedInjury(p, 0, 6), 0) << "a player who left is not counted";
}

TEST_F(AiSubstitution, TiredPlayerReplacedByTheBestBenchPlayer)
{
    tire(8, 20);
    fake().skill[0][15][9] = 60;  // the bench's best for the attacking midfield
    gameAiTeamPlan p = loaded();
    ASSERT_TRUE(gameAiTiredSubstitutions(p, coach(), 0));
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].in, 15);
    EXPECT_EQ(p.subs.entries[0].out, 8);
    EXPECT_EQ(p.subs.entries[0].reason, 1);
    EXPECT_EQ(p.pendingCount, 1);
    EXPECT_EQ(p.pendingIn[0], 15);
    EXPECT_EQ(p.pendingOut[0], 8);
    EXPECT_EQ(p.holdMinutes, 3u);
    EXPECT_EQ(p.working.order[8], 8) << "the order changes when the team carries the plan out";
    EXPECT_EQ(p.substitutionsLeft(), 6);
}

TEST_F(AiSubstitution, DoubleChangeMovesAStarterIntoTheVacatedSlot)
{
    // The right-sided midfielder (slot 7) is far better in the tired
    // player's role than any bench player, and the bench has a fine
    // right-sided midfielder: 80 + 70 against 40 + 50.
    tire(8, 20);
    fake().skill[0][7][9] = 80;
    fake().skill[0][15][9] = 40;
    fake().skill[0][20][6] = 70;
    gameAiTeamPlan p = loaded();
    ASSERT_TRUE(gameAiTiredSubstitutions(p, coach(), 0));
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].in, 20);
    EXPECT_EQ(p.subs.entries[0].out, 8);
    EXPECT_EQ(p.working.order[8], 7) << "the starter of slot 7 moves into the vacated slot";
    EXPECT_EQ(p.working.order[7], 8) << "the outgoing player stands where the substitute goes";
    gameAiPlanCommit(p);
    EXPECT_EQ(p.working.order[7], 20);
    EXPECT_EQ(p.working.order[8], 7);
}

TEST_F(AiSubstitution, NoChangeBelowKeepingThePlayers)
{
    struct Case {
        const char* what;
        std::int32_t benchSkill;
        std::uint8_t squadLimit;
        bool changed;
    } cases[] = {
        // The tired player still rates 50 x 23 / 100 = 11 (20 % scaled by
        // 115 %): a bench of 8 is worse, a bench of 12 better.
        {"bench weaker than the tired player", 8, 255, false},
        {"bench stronger", 12, 255, true},
        {"no bench in the squad", 60, 11, false},
    };
    for (const Case& c : cases) {
        resetSquad();
        tire(8, 20);
        fake().squadLimit = c.squadLimit;
        for (std::uint8_t b = 11; b < 32; ++b) {
            fake().skill[0][b][9] = c.benchSkill;
            fake().skill[0][b][0] = 1;  // a double change through the keeper's slot rates lowest
        }
        gameAiTeamPlan p = loaded();
        EXPECT_EQ(gameAiTiredSubstitutions(p, coach(), 0), c.changed) << c.what;
        EXPECT_EQ(p.subs.planned, c.changed ? 1 : 0) << c.what;
    }
}

TEST_F(AiSubstitution, RecordRefusals)
{
    gameAiTeamPlan p = loaded();
    EXPECT_FALSE(gameAiPlanAddSubstitution(p, 4, 5, 5)) << "the incoming player is on the pitch";
    EXPECT_FALSE(gameAiPlanAddSubstitution(p, 12, 14, 5)) << "the outgoing player sits on the bench";
    fake().squadLimit = 18;
    EXPECT_FALSE(gameAiPlanAddSubstitution(p, 4, 20, 5)) << "outside the match squad";
    EXPECT_TRUE(gameAiPlanAddSubstitution(p, 4, 17, 5));
    p.subs.made = 7 - p.subs.planned;
    EXPECT_FALSE(gameAiPlanAddSubstitution(p, 5, 16, 5)) << "no substitution left";
    EXPECT_EQ(p.subs.planned, 1);
}

TEST_F(AiSubstitution, ReserveGateByMinute)
{
    // The tired-player reserve rows for eagerness 0 and 4, with a chance
    // that always passes.
    const std::uint8_t always[5] = {100, 100, 100, 100, 100};
    const std::uint8_t reserve[5][7] = {
        {90, 80, 80, 70, 60, 60, 50}, {80, 80, 70, 70, 50, 50, 40}, {80, 70, 70, 50, 50, 40, 40},
        {75, 65, 65, 45, 45, 35, 35}, {65, 65, 50, 50, 40, 30, 30},
    };
    struct Case {
        std::uint8_t eagerness, minute, made;
        std::int32_t gate;
    } cases[] = {
        {0, 55, 0, 6},   // 55 first exceeds 50: six kept back, seven left
        {0, 55, 1, -1},  // six left is not more than six
        {0, 91, 0, 0},   // beyond every minute: nothing kept back
        {0, 85, 4, 1},   // 85 exceeds 80 at index 1; three left
        {4, 66, 5, 0},   // 66 exceeds 65 at once
        {4, 20, 0, -1},  // before 30 nothing exceeds: seven kept back
    };
    for (const Case& c : cases) {
        eagerness = c.eagerness;
        setClock(c.minute, 1, true);
        gameAiTeamPlan p = loaded();
        p.subs.made = c.made;
        EXPECT_EQ(gameAiChangeGate(coach(), p, always, reserve), c.gate)
            << "eagerness " << int(c.eagerness) << " minute " << int(c.minute);
    }
    // The chance roll: the draw modulo 100 must be below the chance.
    sysRandomState copy = sysRandomProgram;
    const std::uint32_t draw = sysRandomNext(&copy) % 100u;
    const std::uint8_t atDraw[5] = {static_cast<std::uint8_t>(draw), 0, 0, 0, 0};
    eagerness = 0;
    gameAiTeamPlan p = loaded();
    EXPECT_EQ(gameAiChangeGate(coach(), p, atDraw, nullptr), -1);
    copy = sysRandomProgram;
    const std::uint8_t above[5] = {static_cast<std::uint8_t>(sysRandomNext(&copy) % 100u + 1), 0, 0, 0, 0};
    EXPECT_EQ(gameAiChangeGate(coach(), p, above, nullptr), 1);
}

TEST_F(AiSubstitution, NoTiredChangeInTheFirstHalfOrWhileTheClockStands)
{
    eagerness = 4;  // a chance of 100 %
    tire(8, 10);
    fake().skill[0][15][9] = 60;
    struct Case {
        std::int8_t period;
        bool running;
        bool changed;
    } cases[] = {{0, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        setClock(80, c.period, c.running);
        gameAiTeamPlan p = loaded();
        EXPECT_EQ(gameAiTiredChange(p, coach()), c.changed) << int(c.period) << c.running;
    }
}

TEST_F(AiSubstitution, ReasonsOfTheTiredChange)
{
    eagerness = 4;
    struct Case {
        std::uint8_t changeClass;
        std::int32_t stamina;
        std::uint8_t reason;
    } cases[] = {{30, 10, 1}, {31, 25, 2}, {31, 19, 3}};
    for (const Case& c : cases) {
        resetSquad();
        tire(8, c.stamina);
        fake().member[0][8].changeClassByte = c.changeClass;
        fake().skill[0][15][9] = 60;
        gameAiTeamPlan p = loaded();
        ASSERT_TRUE(gameAiTiredSubstitutions(p, coach(), 0));
        EXPECT_EQ(p.subs.entries[0].reason, c.reason) << int(c.changeClass) << " " << c.stamina;
    }
}

}  // namespace

namespace {

TEST_F(AiSubstitution, StaminaPercent)
{
    struct Case {
        std::int32_t now, max, percent;
    } cases[] = {
        {2550, 10000, 25},
        {10000, 10000, 100},
        {150, 199, 150},  // the divisor is the maximum / 100, truncated
        {40, 99, 100},    // a maximum below 100 would divide by zero: fresh
        {0, 0, 100},
    };
    for (const Case& c : cases) {
        fake().member[0][3].staminaNow = c.now;
        fake().member[0][3].staminaMax = c.max;
        EXPECT_EQ(gameAiStaminaPercent(0, 3), c.percent) << c.now << " / " << c.max;
    }
}

}  // namespace
