// Gaits by distance and by a leader, look-aheads and counts over the cast.
#include "prg_game/demoCastFixture.h"
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Puts all 22 cast players into the same motion, 447, with cleared demo fields, so that each test
// sets only the fields its case is about.
class DemoHelpers : public demotest::DemoCastMatch {
protected:
    void SetUp() override
    {
        demotest::DemoCastMatch::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the loop would go on to use a cast that may not have been built.
        if (HasFatalFailure())
            return;
        for (int i = 1; i <= 22; ++i) {
            cast(i)->anime->f.motionId = 447;
            cast(i)->demo = game::DemoFields{};
        }
    }
    // Puts the actor at the origin with his target on the x axis, so the squared distance the gait
    // code compares is simply distance times distance.
    void targetAt(game::DemoPlayer* a, float distance)
    {
        a->st.pos[0] = 0;
        a->st.pos[2] = 0;
        a->st.targetX = distance;
        a->st.targetZ = 0;
    }
};

}  // namespace

TEST_F(DemoHelpers, FollowerRunsFasterTheFartherHeIs)
{
    game::DemoPlayer* leader = cast(2);
    game::DemoPlayer* a = cast(3);
    leader->demo.gaitClass = 2;
    // Squared distances: 0x4000 is 0.5 m, 0x23FFF 1.5 m, 0x8FFFF 3 m.
    const std::pair<float, std::uint8_t> cases[] = {{127.0f, 2}, {128.0f, 3}, {383.0f, 3}, {384.0f, 4},
                                                    {767.0f, 4}, {768.0f, 6}};
    // The pairs sit on both sides of each limit: 127 squared is 16129, below 0x4000, while 128
    // squared is exactly 0x4000 and already gives the next class. In the same way 383 squared is
    // 146689, within 0x23FFF, and 384 squared is 147456, one past it.
    for (auto [dist, gait] : cases) {
        // Cleared on each pass, since neighbouring cases expect the same class and a value left
        // from the pass before would hide a call that wrote nothing.
        a->demo.gaitClass = 0;
        a->demo.moveStatus = 4;
        targetAt(a, dist);
        game::demoActorFollowGait(leader, a);
        EXPECT_EQ(a->demo.gaitClass, gait) << dist;
    }
    a->demo.gaitClass = 2;
    a->demo.moveStatus = 1;
    targetAt(a, 1000.0f);
    game::demoActorFollowGait(leader, a);
    EXPECT_EQ(a->demo.gaitClass, 2) << "while starting only the pending class changes";
    EXPECT_EQ(a->demo.pendingGait, 6);
    leader->demo.gaitClass = 0;
    // 7 is a marker that no distance in the table yields. The target is still 1000 away, so a call
    // that ignored the leader's standing would write 6 over it.
    a->demo.pendingGait = 7;
    game::demoActorFollowGait(leader, a);
    EXPECT_EQ(a->demo.pendingGait, 7) << "a standing leader sets nothing";
}

TEST_F(DemoHelpers, GaitForDistance)
{
    d->state.clock.setRate(60);
    game::DemoPlayer* a = cast(3);
    a->demo.moveStatus = 4;
    // k = 60: the reach of class c is its reference speed, squared.
    targetAt(a, 1000.0f);  // within class 1's reach (1664)
    game::demoActorGaitForDistance(60.0f, a, 1);
    EXPECT_EQ(a->demo.gaitClass, 1);
    targetAt(a, 4000.0f);  // past class 1 plus 1 m: class 3 (4864) is the first to cover it
    // A metre is 256 units, so class 1 with its margin ends at 1664 + 256 = 1920, well short of
    // 4000.
    game::demoActorGaitForDistance(60.0f, a, 1);
    EXPECT_EQ(a->demo.gaitClass, 3);
    targetAt(a, 9000.0f);
    game::demoActorGaitForDistance(60.0f, a, 1);
    EXPECT_EQ(a->demo.gaitClass, 6) << "beyond every reach";
}

TEST_F(DemoHelpers, LookAheadsAndCounts)
{
    game::DemoPlayer* a = cast(3);
    a->st.moveDir = 0;  // along +x
    a->st.pos[0] = 11673;
    a->st.pos[2] = 0;
    EXPECT_FALSE(game::demoActorAheadOffPitch(a)) << "exactly on the line is still on";
    a->st.pos[0] = 11674;
    // One unit farther tips the result. The point tested lies ahead of him along moveDir, so he is
    // reported while still well inside the pitch himself.
    EXPECT_TRUE(game::demoActorAheadOffPitch(a));
    a->st.pos[0] = 13000;
    a->st.pos[2] = 951;
    EXPECT_TRUE(game::demoActorAheadInGoal(a, 512));
    a->st.pos[2] = 952;
    EXPECT_FALSE(game::demoActorAheadInGoal(a, 512));
    a->st.pos[2] = 0;
    // The second argument is how far ahead to look: from x = 13000, 512 units reach into the goal
    // and 369 do not.
    EXPECT_FALSE(game::demoActorAheadInGoal(a, 369));

    // Each of the next three players matches through a different field: the motion being played,
    // the closing one and the target one. Counting the referee too would give 4.
    cast(4)->anime->f.motionId = 1390;
    cast(5)->demo.closingMotion = 1390;
    cast(6)->demo.targetMotion = 1390;
    d->castList->cast[0]->anime->f.motionId = 1390;  // the referee is not counted
    EXPECT_EQ(game::demoCountMotion(1390), 3);
    cast(7)->demo.sceneKind = 9;
    cast(8)->demo.sceneKind = 9;
    EXPECT_EQ(game::demoCountSceneKind(9), 2);
    EXPECT_TRUE(game::demoActorIsIdleMotion(cast(4)));
    cast(5)->anime->f.motionId = 1466;
    // His closingMotion is still 1390, so this also shows that only the motion being played
    // decides.
    EXPECT_FALSE(game::demoActorIsIdleMotion(cast(5)));

    game::demoActorSetMirrorRequest(a, 1);
    EXPECT_EQ(a->demo.flags & 2u, 2u);
    EXPECT_EQ(a->demo.mirrorRequest, 1);
    game::demoActorSetFlag(a, 5, true);
    game::demoActorSetFlag(a, 1, false);
    // The flag argument is a bit number, not a mask. Bit 1, set by the mirror request above, must
    // be gone, and comparing the whole word shows that no other bit was touched.
    EXPECT_EQ(a->demo.flags, 1u << 5);
    // Starts above zero so that the reset by the next step can be seen.
    a->demo.stepCounter = 4;
    game::demoActorNextMoveStep(a);
    EXPECT_EQ(a->demo.moveStep, 1);
    EXPECT_EQ(a->demo.stepCounter, 0);
}

TEST_F(DemoHelpers, InTheWayIsTheNearestAheadWithinFourMetres)
{
    game::DemoPlayer* a = cast(3);
    const std::uint8_t side = a->st.side;
    // Everyone else far away first.
    for (int i = 1; i <= 22; ++i) {
        cast(i)->st.pos[0] = 20000.0f + 600.0f * i;
        cast(i)->st.pos[2] = 8000.0f;
    }
    a->st.pos[0] = 0;
    a->st.pos[2] = 0;
    a->st.moveDir = 0;  // along +x
    game::DemoPlayer* mate = nullptr;
    game::DemoPlayer* opp[2] = {};
    for (int i = 1; i <= 22; ++i) {
        game::DemoPlayer* p = cast(i);
        if (p == a)
            continue;
        // Takes the first team-mate and the first two opponents in slot order; later players match
        // no branch and stay far away.
        if (p->st.side == side && mate == nullptr)
            mate = p;
        else if (p->st.side != side && opp[0] == nullptr)
            opp[0] = p;
        else if (p->st.side != side && opp[1] == nullptr)
            opp[1] = p;
    }
    ASSERT_TRUE(mate != nullptr && opp[0] != nullptr && opp[1] != nullptr);
    EXPECT_EQ(game::demoActorInTheWay(a, true), 0);
    // 3.9 m ahead, and one farther at 3.95 m: the nearer counts.
    opp[0]->st.pos[0] = 1011.2f;
    opp[0]->st.pos[2] = 0.0f;
    opp[1]->st.pos[0] = 998.4f;
    opp[1]->st.pos[2] = 0.0f;
    // opp[1] comes later in slot order than opp[0], so returning the first player found within
    // range would fail here.
    EXPECT_EQ(game::demoActorInTheWay(a, true), opp[1]->st.slot);
    EXPECT_EQ(game::demoActorInTheWay(a, false), 0) << "team-mates only";
    // Exactly 4 m is not closer than 4 m.
    opp[1]->st.pos[0] = 1024.0f;
    // At 1011.2 he would still be inside the 1024 units and would be returned instead of 0.
    opp[0]->st.pos[0] = 20000.0f;
    EXPECT_EQ(game::demoActorInTheWay(a, true), 0);
    // 30 degrees off the movement direction is out of the way.
    opp[1]->st.pos[0] = 800.0f * 0.866f;
    // The point is 800 units away, well within range, so only the angle can rule him out. With the
    // 20 degree case below, this places the limit between 20 and 30 degrees.
    opp[1]->st.pos[2] = -800.0f * 0.5f;
    EXPECT_EQ(game::demoActorInTheWay(a, true), 0);
    opp[1]->st.pos[0] = 800.0f * 0.940f;  // 20 degrees
    opp[1]->st.pos[2] = -800.0f * 0.342f;
    EXPECT_EQ(game::demoActorInTheWay(a, true), opp[1]->st.slot);
    mate->st.pos[0] = 500.0f;
    mate->st.pos[2] = 0.0f;
    EXPECT_EQ(game::demoActorInTheWay(a, false), mate->st.slot);
}

TEST(DemoArrivals, LimitPerMoveKind)
{
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 1}, {5, 2},
                                                           {12, 2}, {13, 1}, {22, 1}};
    // The cast to int makes a failure print the kind as a number, as a uint8_t would be streamed
    // as a character.
    for (auto [kind, limit] : cases)
        EXPECT_EQ(game::demoArrivalLimit(kind), limit) << int(kind);
}
