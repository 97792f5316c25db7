// The time-up scene's pairs: the pair finder of the walk (step 1), the
// members' table the leader's group motion carries, and a pair's steps from
// meeting to the end of their motions and back to the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "prg_game/gameMatchFixture.h"

#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoGroup.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoTimeUp.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// The leader in slot 5 (side 0), the candidates in slots 7 (side 0) and
// 16 (side 1); every other player is busy with his match action.
class DemoTimeUpPairs : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = static_cast<demoManager*>(s.match.manager);
        t = demoTimeUpPlayerOf(m);
        ASSERT_NE(t, nullptr);
        a = at(5);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->st.side, 0);
        ASSERT_EQ(at(16)->st.side, 1);
        ASSERT_NE(anmArcEntry(2635), nullptr);
        ASSERT_NE(anmArcEntry(2636), nullptr);
    }
    game::DemoPlayer* at(std::uint32_t slot) { return dynamic_cast<game::DemoPlayer*>(s.player(slot)); }
    // The scene lets the players pair up; side 0 has won, side 1 lost.
    void scene(std::int32_t result0 = 2)
    {
        t->ready = 1;
        t->followUpMark = demoTimeUpPlayer::kFollowUpMark;
        t->result[0] = result0;
        t->result[1] = 3;
        t->standCase[0] = t->standCase[1] = 1;
        t->chosenSlot = 0;
        demoGroupClearAll();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::DemoPlayer* p = at(slot);
            p->setAction(7, 0);
            p->st.savedAction = 255;
            p->demo.sceneBytes[6] = 0;
        }
    }
    // Puts a player into the scene's walk at (x, z), facing along +x with
    // his target 20 m ahead.
    void walker(game::DemoPlayer* p, float x, float z)
    {
        s.at(p->st.slot, x, z);
        p->setAction(46, 1);
        p->st.facing = p->st.moveDir = 0;
        p->st.targetX = x + 5120.0f;
        p->st.targetZ = z;
        p->st.active = 1;
        p->demo.words[1] = 0;
    }
    // The leader's distance lists: each side's slots nearest first.
    void lists(std::vector<std::pair<std::uint8_t, float>> near)
    {
        std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
        for (auto& side : a->st.nearBySide)
            std::fill(std::begin(side), std::end(side), std::uint8_t{0});
        std::uint8_t n[2] = {0, 0};
        for (const auto& [slot, d] : near) {
            const std::uint8_t side = slot > 11 ? 1 : 0;
            a->st.nearBySide[side][n[side]++] = slot;
            a->st.distSqTo[slot] = d * d;
        }
    }
    demoManager* m = nullptr;
    demoTimeUpPlayer* t = nullptr;
    game::DemoPlayer* a = nullptr;
};

}  // namespace

// The members' table of the pair, as the data builder writes it into the
// leader's motion 2635 and the game reads it back: the leader at the
// group's place with the block, the partner a metre ahead of him, face to
// face, from the leader's frame 12; both held for 120 frames. Both motions
// outlast the frames the steps read.
TEST_F(DemoTimeUpPairs, TheMembersTableIsReadFromTheLeadersMotion)
{
    EXPECT_EQ(demoTimeUpGroupMotion(0), 2635);
    EXPECT_EQ(demoTimeUpGroupMotion(1), 0);
    const anmMotion* leader = anmArcEntry(2635);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->contactCount(), 2);
    demoTimeUpMember e;
    ASSERT_TRUE(demoTimeUpGroupMember(0, 0, &e));
    EXPECT_EQ(e.motion, 2635);
    EXPECT_FLOAT_EQ(e.side, 0.0f);
    EXPECT_FLOAT_EQ(e.ahead, 0.0f);
    EXPECT_EQ(e.cue, 0);
    EXPECT_EQ(e.degrees, 0);
    EXPECT_EQ(e.frames, 120);
    ASSERT_TRUE(demoTimeUpGroupMember(0, 1, &e));
    EXPECT_EQ(e.motion, 2636);
    EXPECT_FLOAT_EQ(e.side, 0.0f);
    EXPECT_FLOAT_EQ(e.ahead, 250.0f);
    EXPECT_EQ(e.cue, 12);
    EXPECT_EQ(e.degrees, 180);
    EXPECT_EQ(e.frames, 120);
    // No third member, no second kind.
    EXPECT_FALSE(demoTimeUpGroupMember(0, 2, &e));
    EXPECT_FALSE(demoTimeUpGroupMember(1, 0, &e));
    // The cue lies inside the leader's motion, the hold frames inside each
    // member's, and the greetings are long enough to start at frame 10 and
    // at their 9411/10000 point.
    EXPECT_GT(anmArcEntryFrames(2635), 12);
    EXPECT_GT(anmArcEntryFrames(2635), 120);
    EXPECT_GT(anmArcEntryFrames(2636), 120);
    EXPECT_GT(anmArcEntryFrames(2631), 10);
    EXPECT_GT(anmArcEntryFrames(2632), 10);
    EXPECT_LT(anmArcFrameAt(2631, 0.9411f, false), static_cast<float>(anmArcEntryFrames(2631)));
}

// The pair finder: a walker of a side with result code below 3, in no
// group, inside |x| <= 12441 and |z| <= 7705, facing within 0x1000 of his
// target, while a group slot is free and the scene allows follow-ups; his
// partner is the nearest player farther than 4 m in the lists of both
// sides.
TEST_F(DemoTimeUpPairs, APairIsFoundByDistanceFacingAndPlace)
{
    struct Case {
        const char* what;
        float x, z;
        std::uint16_t facing;
        std::int32_t result;
        std::vector<std::pair<std::uint8_t, float>> near;  // slot, distance
        std::uint8_t partner;                               // 0 none
    };
    const std::vector<Case> cases = {
        {"partner 5 m away", 0.0f, 0.0f, 0, 2, {{7, 1280.0f}}, 7},
        {"only one 3 m away", 0.0f, 0.0f, 0, 2, {{7, 768.0f}}, 0},
        {"exactly 4 m is not farther", 0.0f, 0.0f, 0, 2, {{7, 1024.0f}}, 0},
        {"just past 4 m", 0.0f, 0.0f, 0, 2, {{7, 1025.0f}}, 7},
        {"the nearer one within 4 m is passed over", 0.0f, 0.0f, 0, 2, {{16, 700.0f}, {7, 2000.0f}}, 7},
        {"the other side's is nearer", 0.0f, 0.0f, 0, 2, {{7, 1536.0f}, {16, 1152.0f}}, 16},
        {"facing 0x1000 off his target", 0.0f, 0.0f, 0x1000, 2, {{7, 1280.0f}}, 7},
        {"facing 0x1001 off", 0.0f, 0.0f, 0x1001, 2, {{7, 1280.0f}}, 0},
        {"facing 0x1001 off the other way", 0.0f, 0.0f, 0xEFFF, 2, {{7, 1280.0f}}, 0},
        {"x at 12441", 12441.0f, 0.0f, 0, 2, {{7, 1280.0f}}, 7},
        {"x beyond 12441", -12442.0f, 0.0f, 0, 2, {{7, 1280.0f}}, 0},
        {"z at 7705", 0.0f, -7705.0f, 0, 2, {{7, 1280.0f}}, 7},
        {"z beyond 7705", 0.0f, 7706.0f, 0, 2, {{7, 1280.0f}}, 0},
        {"a draw pairs", 0.0f, 0.0f, 0, 1, {{7, 1280.0f}}, 7},
        {"a lost match does not", 0.0f, 0.0f, 0, 3, {{7, 1280.0f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene(c.result);
        walker(a, c.x, c.z);
        a->st.facing = c.facing;
        walker(at(7), c.x + 3000.0f, c.z);
        walker(at(16), c.x, c.z + 3000.0f);
        lists(c.near);
        const bool found = demoTimeUpPairFinder(a);
        EXPECT_EQ(found, c.partner != 0);
        const demoGroupSlot* g = demoGroup(1);
        ASSERT_NE(g, nullptr);
        if (c.partner == 0) {
            EXPECT_EQ(g->inUse, 0);
            EXPECT_EQ(a->demo.sceneBytes[6], 0);
            EXPECT_EQ(at(7)->st.savedAction, 255);
            EXPECT_EQ(at(16)->st.savedAction, 255);
            continue;
        }
        game::DemoPlayer* p = at(c.partner);
        EXPECT_EQ(g->inUse, 1);
        EXPECT_EQ(g->members[0], 5);
        EXPECT_EQ(g->members[1], c.partner);
        EXPECT_EQ(g->members[2], kDemoNoMember);
        EXPECT_EQ(a->demo.sceneBytes[6], 1);
        EXPECT_EQ(p->demo.sceneBytes[6], 1);
        EXPECT_EQ(p->st.savedAction, 32) << "the partner's queued step";
        EXPECT_EQ(a->demo.words[2], 2635);
        EXPECT_EQ(p->demo.words[2], 2636);
        EXPECT_EQ(g->holdFrames[0], 120);
        EXPECT_EQ(g->holdFrames[1], 120);
        // The place is where the leader stands, turned toward his partner.
        EXPECT_FLOAT_EQ(g->placeX, c.x);
        EXPECT_FLOAT_EQ(g->placeZ, c.z);
        EXPECT_EQ(g->placeAngle, a->angleToPoint(p->st.pos[0], p->st.pos[2]));
    }
    // Somebody already in a group, or every slot taken: no pair.
    scene();
    walker(a, 0.0f, 0.0f);
    walker(at(7), 3000.0f, 0.0f);
    lists({{7, 1280.0f}});
    a->demo.sceneBytes[6] = 3;
    EXPECT_FALSE(demoTimeUpPairFinder(a));
    a->demo.sceneBytes[6] = 0;
    for (std::uint8_t g = 1; g <= kDemoGroupSlots; ++g)
        demoGroupSetInUse(g, 1);
    EXPECT_FALSE(demoTimeUpPairFinder(a));
    demoGroupClearAll();
    // Without the scene's follow-ups nobody pairs.
    t->ready = 0;
    EXPECT_FALSE(demoTimeUpPairFinder(a));
    t->ready = 1;
    EXPECT_TRUE(demoTimeUpPairFinder(a));
}

// A pair from the walk to the end: the leader waits at the group's place,
// the partner comes to his point a metre in front of him facing him; the
// leader's motion starts, the partner's at the leader's frame 12, turned
// face to face; at the end of their motions the group is free and both
// walk on to their stand target again.
TEST_F(DemoTimeUpPairs, APairPlaysToItsEndAndWalksBackToItsStandTargets)
{
    scene();
    game::DemoPlayer* p = at(7);
    walker(a, 0.0f, 0.0f);
    walker(p, 0.0f, 1280.0f);
    p->st.facing = 0x4000;  // walking toward the leader (toward -z)
    lists({{7, 1280.0f}});
    a->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    // The walk's step finds the pair.
    demoTimeUpStep(a);
    ASSERT_EQ(a->st.subState, 32);
    ASSERT_EQ(a->demo.sceneBytes[6], 1);
    // The partner takes his queued step over from his walk.
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 32);
    EXPECT_EQ(p->st.savedAction, 255);
    // The leader stands at the place already: he waits there.
    demoTimeUpStep(a);
    EXPECT_EQ(a->st.subState, 33);
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 35);
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 36);
    // His point: a metre (250) from the place toward him, which is z + 250.
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 36);
    EXPECT_NEAR(p->st.targetX, 0.0f, 1.0f);
    EXPECT_NEAR(p->st.targetZ, 250.0f, 1.0f);
    EXPECT_EQ(demoGroupByte(1), 1) << "still gathering while he is far";
    // Nothing starts before he is there.
    demoTimeUpStep(a);
    EXPECT_EQ(a->st.subState, 33);
    // There (the walk itself is the movement code's), facing the leader.
    s.at(7, 0.0f, 300.0f);
    p->st.facing = 0x4000;
    demoTimeUpStep(p);
    EXPECT_EQ(demoGroupByte(1), 2) << "ready";
    EXPECT_EQ(p->st.subState, 36);
    demoTimeUpStep(a);
    EXPECT_EQ(a->st.subState, 38);
    EXPECT_EQ(a->anime->f.motionId, 2635);
    EXPECT_EQ(a->st.contactState, 255);
    EXPECT_EQ(demoGroupByte(1), 3) << "playing";
    // The partner's cue is the leader's frame 12.
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 37);
    a->anime->setFrame(11.0f);
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 37);
    a->anime->setFrame(12.0f);
    demoTimeUpStep(p);
    EXPECT_EQ(p->st.subState, 38);
    EXPECT_EQ(p->anime->f.motionId, 2636);
    EXPECT_EQ(p->st.facing, static_cast<std::uint16_t>(a->st.facing + 0x8000)) << "face to face";
    // Both motions to their ends.
    for (game::DemoPlayer* x : {a, p}) {
        x->anime->setFrame(static_cast<float>(anmArcEntryFrames(static_cast<std::uint32_t>(x->anime->f.motionId))));
        for (int i = 0; i < 8 && !x->anime->isFinished(); ++i)
            x->anime->syncAndStep();
        ASSERT_TRUE(x->anime->isFinished());
    }
    demoTimeUpStep(p);
    demoTimeUpStep(a);
    for (game::DemoPlayer* x : {a, p}) {
        EXPECT_EQ(x->st.subState, 1);
        EXPECT_EQ(x->demo.sceneBytes[6], 0);
        EXPECT_EQ(x->st.contactState, 3);
        // Stand case 1 within 1346.5 of the halfway line: (0, 15712.199).
        EXPECT_FLOAT_EQ(x->st.targetX, 0.0f) << int(x->st.slot);
        EXPECT_FLOAT_EQ(x->st.targetZ, 15712.199f) << int(x->st.slot);
    }
    EXPECT_EQ(demoGroup(1)->inUse, 0) << "the leader frees the group";
}

// A partner who arrives turned away from the leader calls the pair off:
// walking, he greets in passing (2631, or 2632 turned more than a quarter
// turn) from its frame 10 and plays it as his reaction; the leader frees
// the group and greets alone from 2631's 9411/10000 point, then walks on.
TEST_F(DemoTimeUpPairs, APartnerTurnedAwayCallsThePairOff)
{
    for (const auto& [off, greeting] :
         {std::pair<std::uint16_t, std::int32_t>{0x3000, 2631}, {0x5000, 2632}}) {
        SCOPED_TRACE(greeting);
        scene();
        game::DemoPlayer* p = at(7);
        walker(a, 0.0f, 0.0f);
        walker(p, 0.0f, 1280.0f);
        lists({{7, 1280.0f}});
        a->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        demoTimeUpStep(a);
        ASSERT_EQ(a->st.subState, 32);
        for (int i = 0; i < 3; ++i)
            demoTimeUpStep(p);
        ASSERT_EQ(p->st.subState, 36);
        demoTimeUpStep(a);
        ASSERT_EQ(a->st.subState, 33);
        // The leader lies at 0x4000 from him (toward -z): turned 0x3000 or
        // 0x5000 away from that.
        s.at(7, 0.0f, 300.0f);
        p->st.facing = static_cast<std::uint16_t>(0x4000 + off);
        p->demo.gaitClass = 1;
        demoTimeUpStep(p);
        EXPECT_EQ(demoGroupByte(1), 12);
        EXPECT_EQ(p->st.subState, 2);
        EXPECT_EQ(p->anime->f.motionId, greeting);
        EXPECT_EQ(p->demo.sceneBytes[6], 0);
        demoTimeUpStep(a);
        EXPECT_EQ(a->st.subState, 34);
        EXPECT_EQ(demoGroup(1)->inUse, 0);
        demoTimeUpStep(a);
        EXPECT_EQ(a->anime->f.motionId, 2631);
        EXPECT_NEAR(a->anime->currentFrame(), anmArcFrameAt(2631, 0.9411f, false), 1.0f);
        for (int i = 0; i < 60 && !a->anime->isFinished(); ++i)
            a->anime->syncAndStep();
        ASSERT_TRUE(a->anime->isFinished());
        demoTimeUpStep(a);
        EXPECT_EQ(a->st.subState, 1);
        EXPECT_FLOAT_EQ(a->st.targetZ, 15712.199f);
    }
}
