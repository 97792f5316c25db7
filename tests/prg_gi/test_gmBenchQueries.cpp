// The team managers' coach and bench queries on the way the game sends
// them: the side asks the match's owner, the host passes the record to the
// draw router, and the stadium answers in its own record.
#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gi/gmBase.h"
#include "prg_game/gameTestSupport.h"

namespace {

// Stands in for the stadium behind the router: table 0 has 14 points, table
// 1 has 30; each table's origin (point -1) is its side's bench.
struct Asked {
    std::int32_t code, selector, index;
};
std::vector<Asked> gAsked;

bool stadiumStandIn(sysActorMessage* m)
{
    if (m->code == kStCmdPointCount) {
        auto* r = static_cast<stPointCountRequest*>(m);
        gAsked.push_back({m->code, r->selector, 0});
        r->count = r->selector != 0 ? 30 : 14;
        r->answer = 1;
    } else if (m->code == kStCmdPoint) {
        auto* r = static_cast<stPointRequest*>(m);
        gAsked.push_back({m->code, r->selector, r->index});
        if (r->index == -1) {
            r->point[0] = r->selector != 0 ? 20.5f : -20.5f;
            r->point[1] = 0.25f;
            r->point[2] = 36.0f;
            r->answer = 1;
        } else {
            r->answer = 0;
        }
    }
    return true;
}

TEST(GmBenchQueries, EachSideGetsItsCoachSettingAndBenchPlaceFromTheStadium)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;

    const bool ownRouter = dsRouterGet() == nullptr;
    dsRouterMake();
    dsRouterSetStadium(stadiumStandIn);
    gmRouterSet(nullptr);  // the host asks the draw router itself
    sysActorGroup scene;
    auto* host = new gmExhibition(1);
    sysActor::attachTo(&scene, host);
    sysActor* screen = m->owner;
    m->owner = host;

    // Worked by hand: side 0 reads table 0 (14 points: setting 7, bench at
    // (-20.5, 0.25, 36) m = (-5248, -64, 9216)); side 1 table 1 (30 points:
    // half is 15, at most 11; bench at (5248, -64, 9216)).
    struct Expect {
        std::uint8_t setting;
        float x;
    } expect[2] = {{7, -5248.0f}, {11, 5248.0f}};
    for (int side = 0; side < 2; ++side) {
        game::TeamManager* t = m->teams[side];
        ASSERT_NE(t, nullptr);
        t->onStop();  // makes the touchline player
        ASSERT_NE(t->touchline, nullptr);
        ASSERT_NE(t->headCoach, nullptr);
        ASSERT_NE(t->benchStaff, nullptr);
        gAsked.clear();
        game::gameTeamOnStarted(t);

        ASSERT_EQ(gAsked.size(), 2u) << side;
        EXPECT_EQ(gAsked[0].code, kStCmdPointCount);
        EXPECT_EQ(gAsked[0].selector, side);
        EXPECT_EQ(gAsked[1].code, kStCmdPoint);
        EXPECT_EQ(gAsked[1].selector, side);
        EXPECT_EQ(gAsked[1].index, -1) << "the bench place";

        EXPECT_EQ(t->headCoach->subsSetting, expect[side].setting) << side;
        EXPECT_EQ(t->benchStaff->placement, static_cast<std::int32_t>(expect[side].x)) << side;
        const game::Player* tp = t->touchline->getPlayer();
        EXPECT_FLOAT_EQ(tp->st.pos[0], expect[side].x) << side;
        EXPECT_FLOAT_EQ(tp->st.pos[1], -64.0f) << "the height negated";
        EXPECT_FLOAT_EQ(tp->st.pos[2], 9216.0f);
    }

    // A stadium that answers nothing (not ready) leaves the setting at 0
    // and the touchline player where he stands.
    dsRouterSetStadium([](sysActorMessage*) { return true; });
    game::TeamManager* t = m->teams[1];
    game::gameTeamOnStarted(t);
    EXPECT_EQ(t->headCoach->subsSetting, 0);
    EXPECT_FLOAT_EQ(t->touchline->getPlayer()->st.pos[0], 5248.0f);

    m->owner = screen;
    sysActor::killChildren(&scene);
    dsRouterSetStadium(nullptr);
    if (ownRouter)
        dsRouterFree();
    match.end();
}

}  // namespace
