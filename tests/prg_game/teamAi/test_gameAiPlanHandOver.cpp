// The team management at a stoppage of the match: a managed side replaces
// its injured player within its quota and announces the change; a side
// whose pending substitutions no longer agree with its record drops them;
// nothing runs while the manager allows no changes; a team change the team
// carried out is committed to the side's plan; a sheet applied from a
// screen drops a change that the team's line-up no longer agrees with.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/teamAi/gameAiPlanFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/teamAi/gameAiPlanHandOver.h"

namespace {

class AiPlanHandOver : public aiplan::PlanMatchTest {
protected:
    void SetUp() override
    {
        PlanMatchTest::SetUp();
        if (HasFatalFailure())
            return;
        m = game::Manager::current();
        ASSERT_NE(m, nullptr);
        // Side 0 is the computer's; its player 6 was hurt in minute 30 and
        // plays on; bench player 12 is the best replacement.
        setClock(30, 1, true);
        aiplan::fake().member[0][6].injuryLevel = 2;
        aiplan::fake().skill[0][12][6] = 60;
        gameAiPlanOf(0) = loaded(0);
        gameAiPlanOf(1) = loaded(1);
        gameAiPlanOf(1).control = 0;  // a person's side without help
        setClock(40, 1, false);       // the stoppage
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->changesAllowed = 1;
        gameAiPlanOf(0) = gameAiTeamPlan(0);
        gameAiPlanOf(1) = gameAiTeamPlan(1);
        PlanMatchTest::TearDown();
    }
    game::Manager* m = nullptr;
};

TEST_F(AiPlanHandOver, TheComputerSideReplacesItsInjuredPlayerAtAStoppage)
{
    m->changesAllowed = 1;
    // Side 1 holds a pending pair (3 for 4) that its record does not plan.
    gameAiTeamPlan& other = gameAiPlanOf(1);
    other.changeMinute = 35;
    other.pendingCount = 1;
    other.pendingIn[0] = 3;
    other.pendingOut[0] = 4;
    std::swap(other.working.order[2], other.working.order[20]);

    EXPECT_TRUE(gameAiPlanStoppageHandOver(m));

    const gameAiTeamPlan& p = gameAiPlanOf(0);
    ASSERT_EQ(p.subs.planned, 1);
    const gameAiSubsEntry& e = p.subs.entries[p.subs.made];
    EXPECT_EQ(e.in, 12);
    EXPECT_EQ(e.out, 6);
    EXPECT_EQ(e.reason, 4);
    EXPECT_EQ(p.changeMinute, 90u) << "the stopped clock reads the second half's end minute";
    EXPECT_TRUE(gameAiPlanPendingValid(p)) << "announced, not dropped";

    EXPECT_EQ(other.changeMinute, 0u) << "dropped";
    EXPECT_EQ(other.pendingCount, 0);
    EXPECT_EQ(other.pendingIn[0], 255);
    EXPECT_EQ(other.working.order[2], 2) << "the line-up taken again from the team";
    EXPECT_EQ(other.working.order[20], 20);
}

TEST_F(AiPlanHandOver, NothingWhileChangesAreNotAllowed)
{
    m->changesAllowed = 0;
    EXPECT_FALSE(gameAiPlanStoppageHandOver(m));
    EXPECT_EQ(gameAiPlanOf(0).subs.planned, 0);
    EXPECT_EQ(gameAiPlanOf(0).changeMinute, 0u);
}

TEST_F(AiPlanHandOver, AnAppliedTeamChangeIsCommitted)
{
    m->changesAllowed = 1;
    ASSERT_TRUE(gameAiPlanStoppageHandOver(m));
    gameAiTeamPlan& p = gameAiPlanOf(0);
    std::uint8_t working[32];
    std::memcpy(working, p.working.order, 32);
    gameAiPlanTeamChangeApplied(0);
    EXPECT_EQ(p.changeMinute, 0u);
    EXPECT_EQ(p.pendingCount, 0);
    EXPECT_EQ(p.pendingIn[0], 255);
    EXPECT_EQ(p.pendingOut[0], 255);
    EXPECT_EQ(std::memcmp(p.applied.order, working, 32), 0);
    // The planned substitution (12 for 6) is carried into the working
    // order: the two exchange their slots.
    std::uint8_t want[32];
    std::memcpy(want, working, 32);
    for (std::uint8_t& v : want)
        v = v == 12 ? 6 : (v == 6 ? 12 : v);
    EXPECT_EQ(std::memcmp(p.working.order, want, 32), 0);
}

// A person's sheet applied from a screen: while the team's line-up is the
// one the plan was made on, the announced change stays pending; once the
// sheet moved players, the change is dropped and the plan takes the
// line-up from the team again.
TEST_F(AiPlanHandOver, AnAppliedSheetDropsAChangeTheLineUpNoLongerAgreesWith)
{
    m->changesAllowed = 1;
    ASSERT_TRUE(gameAiPlanStoppageHandOver(m));
    gameAiTeamPlan& p = gameAiPlanOf(0);
    ASSERT_EQ(p.changeMinute, 90u);
    ASSERT_EQ(p.pendingCount, 1);

    gameAiTeamSheetApplied(0);
    EXPECT_EQ(p.changeMinute, 90u) << "the line-up is unchanged: nothing to drop";
    EXPECT_EQ(p.pendingCount, 1);

    // The person moved bench player 20 into slot 2.
    std::swap(aiplan::fake().team[0].order[2], aiplan::fake().team[0].order[20]);
    gameAiTeamSheetApplied(0);
    EXPECT_EQ(p.changeMinute, 0u);
    EXPECT_EQ(p.pendingCount, 0);
    EXPECT_EQ(p.pendingIn[0], 255);
    EXPECT_EQ(p.pendingOut[0], 255);
    EXPECT_EQ(p.working.order[2], 20) << "the line-up taken again from the team";
    EXPECT_EQ(p.applied.order[2], 20);

    // A side number outside the two is ignored.
    gameAiTeamSheetApplied(2);
    gameAiTeamSheetApplied(-1);
}

}  // namespace
