// The cut-scene match's teams and officials: every squad member and every
// official's body is a cut-scene player, held the way the match holds its
// own.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "zq/zqNode.h"

namespace {

// Starts a full match on top of the catalogue archives. The base is set up first and torn down
// last, so the archives are there for the match's whole life.
class DemoTeams : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        // The cast fails unless the match runs under a cut-scene manager, and the assertion then
        // keeps the test bodies from running.
        d = dynamic_cast<demoManager*>(spread.match.manager);
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override
    {
        // googletest calls this even when SetUp failed, so ending the match also happens after a
        // start that did not succeed.
        spread.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    gametest::SpreadMatch spread;
    demoManager* d = nullptr;
};

TEST_F(DemoTeams, SquadsOfCutScenePlayersUnderTheirTeams)
{
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        game::TeamManager* t = d->teams[side];
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->owner, d);
        EXPECT_NE(t->flags & zqNode::kUpdateHold, 0u);
        for (int i = 0; i < 32; ++i) {
            SCOPED_TRACE(i);
            game::TeamPlayer* p = t->players[i];
            ASSERT_NE(p, nullptr);
            EXPECT_NE(dynamic_cast<game::DemoPlayer*>(p), nullptr);
            // Membership is recorded in four places that must agree: both of the team's arrays,
            // the player's owner pointer and the actor link.
            EXPECT_EQ(t->playerObjects[i], p);
            EXPECT_EQ(p->owner, t);
            EXPECT_TRUE(sysActor::isLinkedTo(t, p));
        }
    }
}

TEST_F(DemoTeams, OfficialsOfCutScenePlayersMadeOnce)
{
    game::RefereeManager* r = d->referees;
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->referee, nullptr);
    ASSERT_NE(r->fourthOfficial, nullptr);
    // A missing linesman becomes a null entry here, so the loop below reports it as a failure
    // where reading his body would crash.
    game::Player* bodies[] = {r->referee->body, r->linesmen[0] != nullptr ? r->linesmen[0]->body : nullptr,
                              r->linesmen[1] != nullptr ? r->linesmen[1]->body : nullptr, r->fourthOfficial->body};
    for (game::Player* b : bodies) {
        ASSERT_NE(b, nullptr);
        EXPECT_NE(dynamic_cast<game::DemoPlayer*>(b), nullptr);
    }
    EXPECT_EQ(r->officialsState[0], 2);
    // Asked again, the officials that exist stay.
    game::Referee* ref = r->referee;
    // Both linesmen are known to exist by now, since the loop asserted their bodies. A second set
    // of officials made beside the first would show up as different addresses.
    game::Linesman* l0 = r->linesmen[0];
    EXPECT_TRUE(d->makeReferees());
    EXPECT_EQ(r->referee, ref);
    EXPECT_EQ(r->linesmen[0], l0);
}

}  // namespace
