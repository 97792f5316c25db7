// The computer side's change at a stoppage reaches its team: the injured
// player's substitution waits in the team's list until the change phase
// carries it out, and a change of shape is shown to the screens by its kind.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/teamAi/gameAiPlanFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiPlanHandOver.h"

namespace {

class AiPlanAnnounce : public aiplan::PlanMatchTest {
protected:
    void SetUp() override
    {
        PlanMatchTest::SetUp();
        if (HasFatalFailure())
            return;
        m = game::Manager::current();
        ASSERT_NE(m, nullptr);
        // Side 0 is the computer's; its player 6 was hurt and bench player
        // 12 replaces him best.
        setClock(30, 1, true);
        aiplan::fake().member[0][6].injuryLevel = 2;
        aiplan::fake().skill[0][12][6] = 60;
        gameAiPlanOf(0) = loaded(0);
        gameAiPlanOf(1) = loaded(1);
        gameAiPlanOf(1).control = 0;
        setClock(40, 1, false);
        game::TeamManager* t = m->teams[0];
        for (int i = 0; i < kGameSquadSize; ++i)
            t->order[i] = static_cast<std::uint8_t>(i);
        t->subsPending = 0;
        t->subsDone = 0;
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

TEST_F(AiPlanAnnounce, TheSubstitutionWaitsForTheChangePhaseAndIsThenCommitted)
{
    m->changesAllowed = 1;
    ASSERT_TRUE(gameAiPlanStoppageHandOver(m));
    game::TeamManager* t = m->teams[0];
    // The team's slot keeps the player coming on first.
    ASSERT_EQ(t->subsPending, 1);
    EXPECT_EQ(t->subsList[0].out, 12);
    EXPECT_EQ(t->subsList[0].in, 6);
    EXPECT_EQ(t->order[6], 6) << "nothing is exchanged before the change phase";
    EXPECT_NE(gameAiPlanOf(0).changeMinute, 0u);

    // Not allowed now: nothing happens.
    EXPECT_FALSE(gameTeamApplyPendingChanges(t, false));
    EXPECT_EQ(t->subsPending, 1);
    // The change phase carries it out; the plan takes it as agreed.
    ASSERT_TRUE(gameTeamApplyPendingChanges(t, true));
    EXPECT_EQ(t->order[6], 12);
    EXPECT_EQ(t->order[12], 6);
    EXPECT_EQ(t->subsPending, 0);
    EXPECT_EQ(t->subsDone, 1);
    gameAiPlanTeamChangeApplied(0);
    EXPECT_EQ(gameAiPlanOf(0).changeMinute, 0u);
    // Nothing left: nothing to do.
    EXPECT_FALSE(gameTeamApplyPendingChanges(t, true));
    EXPECT_FALSE(gameTeamApplyPendingChanges(nullptr, true));
}

TEST_F(AiPlanAnnounce, AShapeChangeIsShownByItsKindAndTakenAtOnce)
{
    game::TeamManager* t = m->teams[0];
    gameAiTeamPlan& plan = gameAiPlanOf(0);
    plan.subs.planned = 0;
    plan.changeMinute = 41;
    // Two players of the working line-up exchange their places.
    std::swap(plan.working.order[3], plan.working.order[8]);
    struct Case {
        std::uint8_t kind, shown;
    } cases[] = {{1, 1}, {2, 2}, {0, 0}};
    for (const Case& c : cases) {
        m->state.teamChange[0] = 0;
        plan.changeMinute = 41;
        gameAiPlanAnnounceChange(0, c.kind);
        EXPECT_EQ(m->state.teamChange[0], c.shown) << int(c.kind);
        EXPECT_EQ(t->order[3], 8) << int(c.kind);
        EXPECT_EQ(t->order[8], 3) << int(c.kind);
        EXPECT_EQ(plan.changeMinute, 0u) << "no substitution waits: committed";
    }
    gameAiPlanAnnounceChange(2, 1);  // no such side: nothing
}

}  // namespace
