// The goal celebrations: the run-in and the scorer's group, the end of a
// celebration, the hug and paired-motion frames, the run tables, the
// conceding side, the closing actions, and every pattern played through the
// goal scene of a standing match.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoCelebrationChoice.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// A standing match in the cut-scene phase with the scorer in slot 3.
struct Celebration {
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    game::DemoPlayer* f = nullptr;
    bool start()
    {
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        gameSetPhase(d, 5);
        d->focusSlot = 3;
        f = dp(3);
        demoCelebrationGroup().clear();
        return f != nullptr;
    }
    game::DemoPlayer* dp(std::uint32_t slot) { return dynamic_cast<game::DemoPlayer*>(m.player(slot)); }
    game::DemoPlayer* put(std::uint32_t slot, float x, float z)
    {
        game::DemoPlayer* p = dp(slot);
        p->st.pos[0] = x;
        p->st.pos[2] = z;
        return p;
    }
    demoGoalScene& scene() { return d->goalScene; }
};

constexpr float kMetre = 256.0f;

}  // namespace

// ------------------------------------------------------------ the run-in

TEST(DemoCelebrationRunIn, IdByDistanceRankAndCapacity)
{
    // The scorer at the centre facing +x; the runner on the x axis ahead
    // (h = 0) or behind him (h = half a turn). Rank 0 is the runner first
    // in the scorer's list, rank 5 behind four others.
    struct Case {
        float metres;
        bool behind;
        std::uint32_t rank;
        std::uint8_t capacity;
        std::uint16_t current;
        std::uint16_t want;
    };
    const Case cases[] = {
        {31.0f, false, 0, 1, 5, 4},   // 30 m and beyond: 4
        {20.0f, false, 5, 1, 5, 5},   // far, rank past capacity + 1, ahead: 5
        {20.0f, true, 5, 1, 5, 4},    // the same behind him: 4
        {20.0f, false, 2, 1, 3, 3},   // far, within capacity + 1: 3
        {10.0f, false, 0, 1, 4, 4},   // near: an actor on 4 keeps it
        {10.0f, false, 0, 1, 3, 3},   // near, beyond 8 m: 3
        {6.0f, false, 0, 1, 3, 4},    // within 8 m: 4
        {3.0f, false, 0, 1, 3, 5},    // within 4 m: 5
        {10.0f, false, 5, 1, 3, 5},   // near, rank past capacity + 1: 5
        {10.0f, false, 5, 4, 3, 3},   // a larger capacity takes him: 3
    };
    for (const Case& c : cases) {
        Celebration t;
        ASSERT_TRUE(t.start());
        t.put(3, 0.0f, 0.0f)->st.facing = 0;
        game::DemoPlayer* a = t.put(5, (c.behind ? -1.0f : 1.0f) * c.metres * kMetre, 0.0f);
        a->st.subState = c.current;
        demoCelebrationGroup().capacity = c.capacity;
        std::uint8_t* list = t.f->st.nearBySide[a->st.side <= 1 ? a->st.side : 0];
        for (std::uint32_t i = 0; i < 11; ++i)
            list[i] = 255;
        for (std::uint32_t i = 0; i < c.rank; ++i)
            list[i] = static_cast<std::uint8_t>(6 + i);
        list[c.rank] = 5;
        EXPECT_EQ(game::demoRunInId(a), c.want) << c.metres << " m rank " << c.rank << " capacity " << int(c.capacity);
    }
}

TEST(DemoCelebrationRunIn, TargetIsClampedPerCoordinate)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    // The scorer on his run (action 51, phase 0) at (19936, 9000), facing
    // along +z so that the target lies 64 along +x or -x: x beyond 13209
    // and z beyond 8473 are cut separately.
    game::DemoPlayer* a = t.put(5, 19936.0f + 3000.0f, 9000.0f);
    t.f->setAction(51, 17);
    t.put(3, 19936.0f, 9000.0f);
    t.f->st.facing = 0x4000;
    t.f->st.moveDir = 0x4000;
    t.scene().phase = 0;
    game::demoRunInTarget(a);
    EXPECT_EQ(a->st.targetX, 13209.0f);
    EXPECT_EQ(a->st.targetZ, 8473.0f);
    // The other signs.
    t.put(3, -19936.0f, -9000.0f);
    t.put(5, -19936.0f - 3000.0f, -9000.0f);
    game::demoRunInTarget(a);
    EXPECT_EQ(a->st.targetX, -13209.0f);
    EXPECT_EQ(a->st.targetZ, -8473.0f);
}

namespace {

// Two runners of the scorer's side on the run-in, both untested: A first
// in the scorer's list, B second but nearer in metres.
struct TwoRunners : Celebration {
    game::DemoPlayer* a = nullptr;
    game::DemoPlayer* b = nullptr;
    bool setUp()
    {
        if (!start())
            return false;
        scene().pattern = 0;
        scene().phase = 3;
        demoCelebrationGroup().capacity = 2;
        put(3, 2000.0f, 0.0f);
        f->setAction(51, 112);
        f->st.facing = 0;
        a = put(5, 2000.0f + 20.0f * kMetre, 0.0f);
        b = put(6, 2000.0f + 15.0f * kMetre, 0.0f);
        for (game::DemoPlayer* p : {a, b}) {
            p->setAction(51, 5);
            p->st.savedAction = 114;
            p->demo.sceneBytes[4] = 0;
            p->demo.gaitClass = 2;
            p->st.speed = 4000;
            p->st.facing = 0x8000;
            p->demo.focusDistance = 4000;
        }
        std::uint8_t* list = f->st.nearBySide[a->st.side <= 1 ? a->st.side : 0];
        for (std::uint32_t i = 0; i < 11; ++i)
            list[i] = 255;
        list[0] = 5;
        list[1] = 6;
        return true;
    }
};

}  // namespace

TEST(DemoCelebrationRunIn, OnlyTheFirstUntestedRunnerMayJoin)
{
    TwoRunners t;
    ASSERT_TRUE(t.setUp());
    // B stands nearer but is second in the list: he waits.
    EXPECT_FALSE(game::demoGroupJoinTest(t.b));
    EXPECT_EQ(t.b->demo.sceneBytes[4], 0);
    // A comes from beyond the scorer's x, facing against him: he joins.
    EXPECT_TRUE(game::demoGroupJoinTest(t.a));
}

TEST(DemoCelebrationRunIn, ARefusedRunnerIsNeverTestedAgain)
{
    TwoRunners t;
    ASSERT_TRUE(t.setUp());
    // A nearer the centre line than the scorer and facing his way: refused.
    t.a->st.pos[0] = 1000.0f;
    t.a->st.facing = 0;
    EXPECT_FALSE(game::demoGroupJoinTest(t.a));
    EXPECT_EQ(t.a->demo.sceneBytes[4], 255);
    // Refused stays refused, wherever he goes.
    t.a->st.pos[0] = 2000.0f + 20.0f * kMetre;
    t.a->st.facing = 0x8000;
    EXPECT_FALSE(game::demoGroupJoinTest(t.a));
    // B is now the first untested runner of the list.
    EXPECT_TRUE(game::demoGroupJoinTest(t.b));
}

TEST(DemoCelebrationGroup, RemovingTheFirstOfThreeMovesTheOthersUp)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    demoCelebrationGroupRecord& g = demoCelebrationGroup();
    g.capacity = 3;
    game::DemoPlayer* p[3] = {t.dp(5), t.dp(6), t.dp(7)};
    const std::uint16_t ids[3] = {20, 127, 134};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game::demoGroupAppend(p[i]));
        p[i]->st.subState = ids[i];
    }
    ASSERT_EQ(g.groupCount, 3);
    game::demoGroupRemove(p[0]);
    EXPECT_EQ(g.groupCount, 2);
    EXPECT_EQ(g.members[0], p[1]->st.slot);
    EXPECT_EQ(g.members[1], p[2]->st.slot);
    EXPECT_EQ(g.members[2], 0);
    EXPECT_EQ(p[1]->demo.sceneBytes[4], 1);
    EXPECT_EQ(p[2]->demo.sceneBytes[4], 2);
    EXPECT_EQ(p[1]->st.subState, 20) << "the second takes the removed member's id";
    EXPECT_EQ(p[2]->st.subState, 127) << "the third the second's";
    EXPECT_EQ(p[0]->demo.sceneBytes[4], 255);
    EXPECT_EQ(p[0]->st.subState, 49);
}

TEST(DemoCelebrationGroup, AppendsStopAtEightMembers)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    demoCelebrationGroupRecord& g = demoCelebrationGroup();
    g.capacity = 10;
    for (std::uint32_t slot = 4; slot <= 11; ++slot)
        EXPECT_TRUE(game::demoGroupAppend(t.dp(slot)));
    EXPECT_FALSE(game::demoGroupAppend(t.dp(2)));
    EXPECT_EQ(g.groupCount, 8);
    EXPECT_EQ(g.choreographyCount, 0) << "nothing written past the members";
}

// ------------------------------------------------------------ the end

TEST(DemoCelebrationEnd, TheWaitBeforeTheWalkBackFollowsThePace)
{
    // A jogger (gait 2) walks back at once; a runner waits below 5 s.
    struct Case {
        std::uint8_t gait;
        std::uint32_t maxFrames;  // exclusive, at the match's frame rate
    };
    const std::uint32_t fps = game::demoFps();
    const Case cases[] = {{2, 1}, {3, 5 * fps}};
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            Celebration t;
            ASSERT_TRUE(t.start());
            game::DemoPlayer* a = t.put(5, 5000.0f, 2000.0f);
            a->setAction(51, 27);
            ASSERT_NE(a->anime, nullptr);
            a->anime->startMotionAt(game::demoGaitMotion(c.gait), 0.0f, false, 1.0f, 0);
            t.scene().pattern = 5;
            game::demoCelebrationEnd(a);
            const std::uint32_t waited = a->demo.bytes[3] * fps + a->demo.bytes[4];
            EXPECT_LT(waited, c.maxFrames) << "gait " << int(c.gait);
            EXPECT_EQ(t.scene().pattern, 0) << "the walk back";
        }
    }
}

TEST(DemoCelebrationEnd, EndingTheWalkBackAgainKeepsItsSetUp)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    game::DemoPlayer* a = t.put(5, 5000.0f, 2000.0f);
    a->setAction(51, 113);
    t.scene().pattern = 0;
    t.scene().nextPattern = 0;
    demoCelebrationGroup().capacity = 7;
    game::demoCelebrationRestart(a);
    EXPECT_EQ(a->st.subState, 111);
    EXPECT_EQ(demoCelebrationGroup().capacity, 7) << "no new set-up";
}

TEST(DemoCelebrationHugs, ReleaseFrames)
{
    const std::pair<std::int32_t, std::int32_t> hugs[] = {
        {1660, 92}, {1661, 92}, {1662, 88}, {1663, 88}, {1664, 140}, {1665, 140}, {1659, 0}, {1666, 0},
    };
    for (auto [m, r] : hugs)
        EXPECT_EQ(game::demoHugReleaseFrame(m), r) << m;
    const std::pair<std::int32_t, std::int32_t> paired[] = {
        {2230, 306}, {2231, 170}, {2619, 170}, {2620, 170}, {2623, 170}, {2628, 170}, {2280, 40}, {2281, 40},
        {2332, 300}, {2333, 300}, {2379, 300}, {2380, 300}, {2489, 210}, {2490, 210}, {2646, 350}, {2647, 350},
        {2624, 0},   {3201, 0},
    };
    for (auto [m, r] : paired)
        EXPECT_EQ(game::demoPairedReleaseFrame(m), r) << m;
}

// ------------------------------------------------------------ the scorer's run

TEST(DemoCelebrationRun, StrideStartShiftsByHalfACycle)
{
    EXPECT_EQ(game::demoStrideStartRatio(4000, true, true), 4000);
    EXPECT_EQ(game::demoStrideStartRatio(4000, false, false), 4000);
    EXPECT_EQ(game::demoStrideStartRatio(4000, true, false), 9000);
    EXPECT_EQ(game::demoStrideStartRatio(9444, false, true), 4444);
    EXPECT_EQ(game::demoStrideStartRatio(0, false, true), 5000);
}

TEST(DemoCelebrationRun, TablesAAndB)
{
    struct A {
        std::uint8_t p;
        std::int32_t motion, r;
        std::uint8_t mirror;
        std::int32_t s, n;
        float l;
    };
    // Mirror rules: 0 home, 1 not home, 2 data byte 0 bit 0, 3 data byte
    // 45, 4 the channel's own, 5 not mirrored.
    const A a[] = {
        {5, 1746, 9000, 4, 0x3000, 2048, 10.0f},  {25, 3215, 9000, 2, 2816, 1536, 3.0f},
        {29, 2485, 9444, 1, 0x3000, 2048, 10.0f}, {62, 2375, 4500, 4, 0x3000, 2304, 7.0f},
        {70, 2569, 8000, 5, 0x3000, 2048, 14.0f}, {84, 3210, 8000, 0, 0x3000, 2048, 7.0f},
        {99, 3218, 10000, 2, 0x3000, 1536, 10.0f}, {19, 2653, 3333, 3, 0x3000, 2048, 10.0f},
        {0, 0, 0, 4, 0x3000, 2048, 10.0f},
    };
    for (const A& c : a) {
        const game::demoRunRowA& r = game::demoRunTableA(c.p);
        EXPECT_EQ(r.motion, c.motion) << int(c.p);
        EXPECT_EQ(r.ratio, c.r) << int(c.p);
        EXPECT_EQ(r.mirror, c.mirror) << int(c.p);
        EXPECT_EQ(r.start, c.s) << int(c.p);
        EXPECT_EQ(r.nearDist, c.n) << int(c.p);
        EXPECT_EQ(r.loopDistance, c.l) << int(c.p);
    }
    struct B {
        std::uint8_t p;
        std::int32_t motion, r;
        std::uint8_t mirror;
        std::int32_t s, j;
    };
    const B b[] = {
        {8, 2263, 4000, 4, 2304, 1280},  {11, 2266, 6000, 0, 3840, 1280}, {18, 2652, 5000, 3, 4096, 1280},
        {30, 2639, 7222, 1, 2304, 1280}, {46, 2500, 555, 2, 2304, 1280},  {75, 2570, 9000, 2, 4096, 2048},
        {90, 3209, 0, 2, 4864, 2048},    {91, 3199, 0, 0, 2560, 2048},    {113, 2602, 3333, 2, 4608, 1280},
        {1, 0, 0, 4, 2304, 1280},
    };
    for (const B& c : b) {
        const game::demoRunRowB& r = game::demoRunTableB(c.p);
        EXPECT_EQ(r.motion, c.motion) << int(c.p);
        EXPECT_EQ(r.ratio, c.r) << int(c.p);
        EXPECT_EQ(r.mirror, c.mirror) << int(c.p);
        EXPECT_EQ(r.start, c.s) << int(c.p);
        EXPECT_EQ(r.near, c.j) << int(c.p);
    }
}

TEST(DemoCelebrationPlaces, RingSlotsAndCueDistances)
{
    // Pattern 35: joiners 1, 2, 3 take slots 10, 1, 9; the scorer (0) slot 0.
    EXPECT_EQ(game::demoRingSlot(0), 0u);
    EXPECT_EQ(game::demoRingSlot(1), 10u);
    EXPECT_EQ(game::demoRingSlot(2), 1u);
    EXPECT_EQ(game::demoRingSlot(3), 9u);
    EXPECT_EQ(game::demoRingSlot(4), 2u);
    // Id 71: 240 frames at 3712 a second of 30 frames run 29696; 0.8 of it
    // is 23756 (of 23756.8), and 0.7 of that 16629 (of 16629.2).
    const float t = game::demoCueDistance(3712, 240, 30, 0.8f);
    EXPECT_EQ(t, 23756.0f);
    EXPECT_EQ(std::floor(0.7f * t), 16629.0f);
    // 4864 for 85 and 86, over 172 frames at 60: 13943 (of 13943.46), 0.8
    // of it 11154 (of 11154.4).
    EXPECT_EQ(game::demoCueDistance(4864, 172, 60, 0.8f), 11154.0f);
}

// ------------------------------------------------------------ choreographies

TEST(DemoCelebrationChoreography, AChoreographyThatCannotBeStagedFallsBack)
{
    // No member table for the approach class (the member count would be 0
    // and the group's capacity 255): cancelled, the leader takes his
    // pattern's fall-back id. Likewise without enough team-mates.
    struct Case {
        std::uint8_t pattern, cls;
        bool mates;
        std::uint16_t want;
    };
    const Case cases[] = {
        {1, 3, true, 125}, {2, 4, true, 125}, {103, 2, true, 132}, {48, 0, true, 80}, {104, 5, true, 80},
        {1, 0, false, 125}, {103, 0, false, 132}, {48, 1, false, 80},
    };
    for (const Case& c : cases) {
        Celebration t;
        ASSERT_TRUE(t.start());
        t.put(3, 9000.0f, 2000.0f);
        t.f->setAction(51, 118);
        t.scene().pattern = c.pattern;
        demoCelebrationGroup().approachClass = c.cls;
        std::uint8_t* list = t.f->st.nearBySide[t.f->st.side <= 1 ? t.f->st.side : 0];
        if (!c.mates)
            for (std::uint32_t i = 0; i < 11; ++i)
                list[i] = 255;
        game::demoChoreographySetUp(t.f);
        EXPECT_EQ(game::demoChoreography().state, 2) << int(c.pattern) << "/" << int(c.cls);
        EXPECT_EQ(t.f->st.subState, c.want) << int(c.pattern) << "/" << int(c.cls);
        EXPECT_LE(demoCelebrationGroup().capacity, kDemoCelebrationMembers);
        EXPECT_EQ(demoCelebrationGroup().groupCount, 0);
    }
}

// ------------------------------------------------------------ the conceding side

TEST(DemoConcede, TargetsAvoidTheCelebration)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    // The scorer (slot 3) runs from (9000, 0) to his point (12000, 6000).
    t.put(3, 9000.0f, 0.0f);
    t.scene().targetX = 12000.0f;
    t.scene().targetZ = 6000.0f;
    game::DemoPlayer* o = t.put(14, 11000.0f, -2000.0f);
    ASSERT_NE(o->st.side, t.f->st.side);
    // A target within 8 m of the point: z := 4364.5 by the sign of his z.
    float x = 11500.0f, z = 5000.0f;
    EXPECT_TRUE(game::demoConcedeAvoid(o, &x, &z));
    EXPECT_EQ(z, -4364.5f);
    EXPECT_EQ(x, 11500.0f);
    // A run across the scorer's (from (11000, -2000) to (10000, 4000)):
    // z := -z.
    x = 10000.0f, z = 4000.0f;
    EXPECT_TRUE(game::demoConcedeAvoid(o, &x, &z));
    EXPECT_EQ(z, -4000.0f);
    // Far from both: kept.
    x = -5000.0f, z = -3000.0f;
    EXPECT_FALSE(game::demoConcedeAvoid(o, &x, &z));
    // The scorer's own side is not moved.
    game::DemoPlayer* mate = t.put(5, 11000.0f, -2000.0f);
    x = 11500.0f, z = 5000.0f;
    EXPECT_FALSE(game::demoConcedeAvoid(mate, &x, &z));
}

TEST(DemoConcede, OnlyOneConsolingPairAtATime)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    t.put(3, 9000.0f, 0.0f);
    // Starter in slot 14 facing the halfway line, a standing team-mate
    // 10 m away on action 51 at id 34.
    game::DemoPlayer* a = t.put(14, 5000.0f, 2000.0f);
    a->st.facing = a->angleToPoint(0.0f, 2000.0f);
    a->st.role = 4;
    game::DemoPlayer* s = t.put(15, 5000.0f - 10.0f * kMetre, 2000.0f);
    s->st.role = 5;
    s->setAction(51, 34);
    s->st.speed = 0;
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        if (slot != 15)
            t.dp(slot)->setAction(0, 0);
    ASSERT_TRUE(game::demoConcedePairStart(a));
    EXPECT_EQ(s->st.subState, 38);
    EXPECT_GE(a->demo.sceneKind, 1);
    EXPECT_LE(a->demo.sceneKind, 3);
    EXPECT_EQ(a->demo.sceneKind, s->demo.sceneKind);
    EXPECT_EQ(a->st.contactState, 255);
    // A second starter finds nobody while the pair stands.
    game::DemoPlayer* b = t.put(16, -5000.0f, -2000.0f);
    b->st.facing = b->angleToPoint(0.0f, -2000.0f);
    game::DemoPlayer* s2 = t.put(17, -5000.0f + 10.0f * kMetre, -2000.0f);
    s2->setAction(51, 34);
    s2->st.speed = 0;
    EXPECT_FALSE(game::demoConcedePairStart(b));
}

// The pair search is off while the match's flag word carries incident
// type 10 (bit 0x400): the same starter and partner pair up once it is
// clear.
TEST(DemoConcede, FlagWordBit400BlocksTheConsolingPairs)
{
    for (bool blocked : {true, false}) {
        Celebration t;
        ASSERT_TRUE(t.start());
        t.put(3, 9000.0f, 0.0f);
        game::DemoPlayer* a = t.put(14, 5000.0f, 2000.0f);
        a->st.facing = a->angleToPoint(0.0f, 2000.0f);
        a->st.role = 4;
        game::DemoPlayer* s = t.put(15, 5000.0f - 10.0f * kMetre, 2000.0f);
        s->st.role = 5;
        s->setAction(51, 34);
        s->st.speed = 0;
        for (std::uint32_t slot = 12; slot <= 22; ++slot)
            if (slot != 15)
                t.dp(slot)->setAction(0, 0);
        t.d->state.events.mask[0] = blocked ? 0x400u : 0u;
        EXPECT_EQ(game::demoConcedePairStart(a), !blocked) << blocked;
        EXPECT_EQ(s->st.subState, blocked ? 34 : 38) << blocked;
    }
}

// A conceding player who stands when the scorer was marked by the referee
// (his rule bit of kind 1, in either side entry of the referee manager)
// takes the closing turn 1399 and turns to the far side; without the mark,
// or with a mark of the scorer's slot held for the other side, he walks off
// without it.
TEST(DemoConcede, TheScorersRefereeMarkGivesTheStandersTheirClosingTurn)
{
    struct Case {
        int entry;       // side entry holding the mark, -1 none
        bool ownSide;    // the entry holds the scorer's side
        bool turns;
    };
    const Case cases[] = {{-1, true, false}, {0, true, true}, {1, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        Celebration t;
        ASSERT_TRUE(t.start());
        t.put(3, 9000.0f, 0.0f);
        t.scene().pattern = 0;
        game::RefereeManager* r = t.d->referees;
        ASSERT_NE(r, nullptr);
        namespace rr = game::refrec;
        const std::uint8_t side = t.f->st.side;
        for (int e = 0; e < 2; ++e) {
            r->offsideRecord.bytes[rr::kKickSide + e] = static_cast<std::uint8_t>(c.ownSide ? side : side ^ 1);
            // Category 1 of entry e: the bit of the scorer's place in his side.
            const std::uint32_t bit = e == c.entry ? 1u << (t.f->st.slot >= 12 ? t.f->st.slot - 12 : t.f->st.slot - 1) : 0u;
            rr::set16(r->offsideRecord, rr::kCategoryMasks + 4 + 2 * static_cast<std::uint32_t>(e), bit);
        }
        // A lone outfield player of the other side, standing, facing +x.
        for (std::uint32_t slot = 12; slot <= 22; ++slot)
            t.dp(slot)->setAction(0, 0);
        game::DemoPlayer* a = t.put(16, -3000.0f, 1000.0f);
        a->st.role = 6;
        a->st.speed = 0;
        a->st.facing = 0x4000;
        a->demo.closingMotion = 0;
        a->demo.flags = 0;
        game::demoConcedeStart(a);
        EXPECT_EQ(a->st.subState, 34) << c.entry;
        EXPECT_EQ(a->demo.closingMotion, c.turns ? 1399 : 0) << c.entry << " " << c.ownSide;
        if (c.turns) {
            EXPECT_EQ(a->st.targetFacing, 0xC000) << c.entry;
            EXPECT_NE(a->demo.flags & 0x80u, 0u) << c.entry;
        }
    }
}

// The walk back of the conceding side is flagged 0x80 when the ball's last
// toucher left touch kind 9.
TEST(DemoConcede, TheWalkBackTakesTheBallsLastTouchKind)
{
    for (std::uint16_t kind : {9, 7, 0}) {
        Celebration t;
        ASSERT_TRUE(t.start());
        t.put(3, 9000.0f, 0.0f);
        game::DemoPlayer* a = t.put(16, -3000.0f, 1000.0f);
        a->st.role = 6;
        a->demo.flags = 0;
        t.m.ball()->touchKind = kind;
        game::demoConcedeWalkStart(a);
        EXPECT_EQ(a->st.subState, 34) << kind;
        EXPECT_EQ((a->demo.flags & 0x80u) != 0, kind == 9) << kind;
    }
}

TEST(DemoConcede, TheGoalkeepersKicks)
{
    struct Case {
        std::int32_t motion;
        float frame;
        std::int32_t power;
        std::int32_t stored;
    };
    const Case cases[] = {{1476, 42.0f, 2560, 640}, {1476, 60.0f, 22528, 5632}, {1477, 52.0f, 12288, 3072}};
    for (const Case& c : cases) {
        Celebration t;
        ASSERT_TRUE(t.start());
        game::DemoPlayer* k = t.put(12, 12000.0f, 0.0f);
        k->setAction(51, 48);
        k->st.targetFacing = 0x8000;
        ASSERT_NE(k->anime, nullptr);
        k->anime->startMotionAt(c.motion, 0.0f, false, 1.0f, 0);
        k->anime->f.frameStep = 1.0f;
        k->anime->f.time = c.frame / 60.0f;
        game::demoCelebrationHandler(k, 48);
        EXPECT_EQ(t.m.ball()->speed, c.power) << c.motion << " at " << c.frame;
        EXPECT_EQ(t.m.ball()->launchValue, c.stored) << c.motion << " at " << c.frame;
        EXPECT_EQ(t.m.ball()->dir, 0x8000);
        EXPECT_EQ(k->st.contactState, 0);
    }
}

// ------------------------------------------------------------ the closing actions

TEST(DemoCelebrationClosing, DrawsAvoidTheNearestTeamMatesMotions)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    game::DemoPlayer* a = t.put(5, 0.0f, 0.0f);
    const std::uint16_t table[] = {1620, 1619, 1724};
    std::uint8_t* list = a->st.nearBySide[a->st.side <= 1 ? a->st.side : 0];
    for (std::uint32_t i = 0; i < 11; ++i)
        list[i] = 255;
    list[0] = 6;
    list[1] = 7;
    t.dp(6)->anime->startMotionAt(1620, 0.0f, false, 1.0f, 0);
    t.dp(7)->anime->startMotionAt(1724, 0.0f, false, 1.0f, 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(game::demoDrawUnlike(a, table, 3), 1619);
    // A one-entry table compares nothing.
    const std::uint16_t one[] = {1620};
    EXPECT_EQ(game::demoDrawUnlike(a, one, 1), 1620);
}

TEST(DemoCelebrationClosing, TheShooterGivesUpAfterFortyFrames)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    // Phase 5 but no goal scene running: the live reaction stops after 40.
    game::DemoPlayer* a = t.put(5, 8000.0f, 1000.0f);
    a->setAction(51, 154);
    int frames = 0;
    while (a->st.action == 51 && frames < 100) {
        demoActionDispatch(a);
        ++frames;
    }
    EXPECT_EQ(a->st.action, 0);
    EXPECT_EQ(a->st.subState, 0);
    // One frame of 154, then 40 of 155.
    EXPECT_EQ(frames, 41);
}

TEST(DemoCelebrationClosing, FreeSpotFallsBackAfterFiftyTries)
{
    Celebration t;
    ASSERT_TRUE(t.start());
    // Beyond |z| 7449 no spot can be both outward and inside the limits.
    for (float z : {7600.0f, -7600.0f}) {
        game::DemoPlayer* a = t.put(5, 3000.0f, z);
        a->st.targetX = a->st.pos[0];
        a->st.targetZ = a->st.pos[2];
        game::demoFreeSpotTarget(a);
        EXPECT_EQ(a->st.targetX, 0.0f);
        EXPECT_EQ(a->st.targetZ, z < 0.0f ? -8729.0f : 8729.0f);
    }
    // Near the middle one is found: 8 m away, outward, inside.
    game::DemoPlayer* a = t.put(5, 0.0f, 1000.0f);
    a->st.facing = 0;
    a->st.targetX = a->st.pos[0];
    a->st.targetZ = a->st.pos[2];
    game::demoFreeSpotTarget(a);
    EXPECT_GE(std::fabs(a->st.targetZ), 1000.0f);
    EXPECT_LT(std::fabs(a->st.targetX), 12185.0f);
    EXPECT_LT(std::fabs(a->st.targetZ), 7449.0f);
}

// ------------------------------------------------------------ every pattern

namespace {

struct SweepScene {
    ~SweepScene() { gametest::setFrameRate(60); }
    gametest::SpreadMatch m;
    demoManager* d = nullptr;
    bool start(float fx, float fz)
    {
        gametest::setFrameRate(30);
        if (!m.start())
            return false;
        d = static_cast<demoManager*>(m.match.manager);
        m.at(5, fx, fz);
        gameSetPhase(d, 5);
        d->state.events.mask[0] = 1u;
        d->state.events.mask[1] = 0;
        d->subPhase = 0;
        d->mayJudge();
        if (d->currentKind != 0)
            return false;
        d->focusSlot = 5;
        return true;
    }
};

// Forces the pattern into the running scene: its set-up and target, and
// every actor back to his opening choice.
void forcePattern(demoManager* d, std::uint8_t p)
{
    demoGoalScene& g = d->goalScene;
    g.pattern = g.patternCopy = p;
    g.archiveIndex = kDemoNoArchive;
    demoCelebrationGroup().clear();
    demoPatternSetUp(g, 3);
    demoCelebrationTarget(g);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* pl = d->getPlayerRef(slot);
        if (pl != nullptr && pl->st.action == 51)
            pl->st.subState = 0;
    }
}

}  // namespace

class DemoCelebrationSweep : public anmtest::CatalogueArchives {
protected:
    // Every pattern forced into the goal scene with the scorer standing at
    // (x, z) plays to the scene's end: ids stay handler ids, everybody
    // stays within the pitch and 6 m, the group holds at most eight and
    // nobody twice, and the scene ends by its end frame.
    void sweep(const char* name, float x, float z);
};

void DemoCelebrationSweep::sweep(const char* name, float x, float z)
{
    const char* only = std::getenv("KLV_SWEEP_ONLY");
    for (int p = 0; p < 118; ++p) {
        if (only != nullptr && std::atoi(only) != p)
            continue;
        SweepScene t;
        ASSERT_TRUE(t.start(x, z)) << name << " pattern " << p;
        bool forced = false;
        bool ended = false;
        std::uint32_t endFrame = 0;
        std::uint32_t maxFrameCount = 0;
        std::set<std::uint16_t> scorerIds;
        for (int frame = 0; frame < 900 && !ended; ++frame) {
            // Once the scene has chosen its own, the pattern under test
            // takes its place.
            if (!forced && t.d->phaseWork[0] >= 1) {
                forcePattern(t.d, static_cast<std::uint8_t>(p));
                forced = true;
            }
            t.m.match.frame();
            const demoCelebrationGroupRecord& g = demoCelebrationGroup();
            ASSERT_LE(g.groupCount, kDemoCelebrationMembers) << name << " pattern " << p;
            std::set<std::uint8_t> seen;
            for (std::uint8_t i = 0; i < g.groupCount; ++i)
                ASSERT_TRUE(seen.insert(g.members[i]).second)
                    << name << " pattern " << p << " member " << int(g.members[i]) << " twice of " << int(g.groupCount)
                    << " at frame " << frame << " pattern now " << int(t.d->goalScene.pattern);
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                game::Player* pl = t.d->getPlayerRef(slot);
                if (pl == nullptr || pl->st.active == 0 || pl->st.action != 51)
                    continue;
                ASSERT_LE(pl->st.subState, 158) << name << " pattern " << p << " slot " << slot;
                ASSERT_LE(std::fabs(pl->st.pos[0]), 13465.0f + 6.0f * kMetre)
                    << name << " pattern " << p << " slot " << slot << " id " << pl->st.subState;
                ASSERT_LE(std::fabs(pl->st.pos[2]), 8729.0f + 6.0f * kMetre)
                    << name << " pattern " << p << " slot " << slot << " id " << pl->st.subState;
            }
            if (t.d->phaseWork[0] == 2) {
                maxFrameCount = std::max(maxFrameCount, t.d->goalScene.frameCount);
                endFrame = t.d->goalScene.endFrame;
            }
            if (const game::Player* f = t.d->getPlayerRef(5); f != nullptr && f->st.action == 51)
                scorerIds.insert(f->st.subState);
            ended = t.d->currentKind != 0 || t.d->phaseWork[0] >= 3;
        }
        EXPECT_TRUE(forced) << name << " pattern " << p;
        EXPECT_TRUE(ended) << name << " pattern " << p;
        EXPECT_LE(maxFrameCount, endFrame) << name << " pattern " << p;
        if (std::getenv("KLV_SWEEP_TRACE") != nullptr) {
            std::string ids;
            for (std::uint16_t id : scorerIds)
                ids += " " + std::to_string(id);
            std::printf("%s %d:%s\n", name, p, ids.c_str());
        }
    }
}

TEST_F(DemoCelebrationSweep, ScorerBeforeTheGoal) { sweep("centre", 11000.0f, 0.0f); }
TEST_F(DemoCelebrationSweep, ScorerOnAWing) { sweep("wing", 9000.0f, 6500.0f); }
TEST_F(DemoCelebrationSweep, ScorerNearACorner) { sweep("corner", 12900.0f, 8300.0f); }

// ------------------------------------------------------------ the motions

using DemoCelebrationMotions = anmtest::CatalogueArchives;

TEST_F(DemoCelebrationMotions, ChoreographiesCarryTheirPlacementRecords)
{
    struct Table {
        std::uint8_t pattern, cls, n;
    };
    const Table tables[] = {
        {1, 0, 4},  {1, 1, 4},  {1, 2, 4},  {2, 1, 4},  {48, 1, 4}, {48, 2, 4}, {48, 3, 4},  {77, 0, 5},
        {78, 0, 5}, {79, 0, 5}, {80, 0, 5}, {103, 0, 4}, {103, 1, 4}, {104, 0, 4}, {104, 1, 4}, {105, 0, 5},
        {106, 0, 5}, {109, 0, 5}, {110, 0, 5}, {111, 0, 5}, {112, 0, 6}, {114, 0, 6}, {115, 0, 5}, {116, 0, 5},
    };
    for (const Table& t : tables) {
        ASSERT_EQ(game::demoChoreographyCount(t.pattern, t.cls), t.n) << int(t.pattern) << "/" << int(t.cls);
        const bool ownFirst = t.pattern == 1 || t.pattern == 2 || t.pattern == 48 || t.pattern == 103 || t.pattern == 104;
        const std::int32_t leader = game::demoChoreographyMotion(t.pattern, t.cls, 0, nullptr);
        const std::int32_t length = anmArcEntryFrames(static_cast<std::uint32_t>(leader));
        // The leader's records: one per group slot (behind one of his own).
        for (std::uint8_t slot = 0; slot + 1 < t.n; ++slot) {
            game::demoPlacement r;
            ASSERT_TRUE(game::demoPlacementRecord(leader, slot + (ownFirst ? 1 : 0), &r)) << leader << " slot " << int(slot);
            EXPECT_LT(2 * (r.frames & 0x7FFF), length) << leader << " slot " << int(slot);
        }
        // Each member's record 0: a start only for those that run in first,
        // and a cue the leader's motion reaches.
        for (std::uint8_t k = 1; k < t.n; ++k) {
            std::uint8_t gait = 0;
            const std::int32_t motion = game::demoChoreographyMotion(t.pattern, t.cls, k, &gait);
            game::demoPlacement r;
            ASSERT_TRUE(game::demoPlacementRecord(motion, 0, &r)) << motion;
            EXPECT_EQ(r.start != 0, gait != 0) << motion;
            EXPECT_LT(2 * r.start, length) << motion;
            EXPECT_LT(2 * r.frames, anmArcEntryFrames(static_cast<std::uint32_t>(motion))) << motion;
            EXPECT_TRUE(r.x != 0.0f || r.z != 0.0f) << motion;
        }
    }
    // Without a member table: none.
    EXPECT_EQ(game::demoChoreographyCount(1, 3), 0);
    EXPECT_EQ(game::demoChoreographyCount(48, 0), 0);
    EXPECT_EQ(game::demoChoreographyCount(3, 0), 0);
}

TEST_F(DemoCelebrationMotions, FramesTheCelebrationsWaitForLieWithinTheirMotions)
{
    // The cue, release and switch frames the handlers test.
    const std::pair<std::uint32_t, std::int32_t> waits[] = {
        {2332, 300}, {2333, 300}, {2379, 300}, {2380, 300}, {2646, 350}, {2647, 350}, {2489, 210}, {2490, 210},
        {2230, 306}, {2231, 170}, {2619, 170}, {2628, 170}, {2280, 40},  {2281, 40},  {2488, 400}, {3201, 360},
        {3204, 360}, {2707, 138}, {2331, 240}, {2492, 120}, {2645, 110}, {3200, 172}, {3203, 172}, {1660, 92},
        {1662, 88},  {1664, 140}, {1860, 102}, {1862, 54},  {1864, 142}, {1866, 82},  {1868, 118},
    };
    for (auto [id, frame] : waits)
        EXPECT_GT(anmArcEntryFrames(id), frame) << id;
    // Pattern 48's first motion opens its loop before its key, and the
    // scorer's loops of patterns 102-106 have a key to loop at.
    for (std::uint32_t id : {1668u, 1838u, 1839u, 1840u, 1842u, 1844u, 1793u}) {
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_LT(m->startFrame(), m->rangeEnd()) << id;
        EXPECT_LT(m->rangeEnd(), anmArcEntryFrames(id)) << id;
    }
    // The scorer's hug motions have a hug frame within them.
    for (std::uint32_t id : {1870u, 1660u, 1872u, 1664u, 1662u}) {
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_GT(m->keyFrame(), 0) << id;
        EXPECT_LT(m->keyFrame(), anmArcEntryFrames(id)) << id;
    }
}

// ------------------------------------------------------------ the pattern's set

namespace {

// Two different cut-scene sets that patterns ask for.
bool twoPatternSets(std::uint32_t* a, std::uint32_t* b)
{
    *a = *b = kDemoNoArchive;
    for (std::uint32_t p = 0; p < 117; ++p) {
        const std::uint32_t i = demoCelebrationArchive(p);
        if (i >= kDemoNoArchive)
            continue;
        if (*a == kDemoNoArchive)
            *a = i;
        else if (i != *a) {
            *b = i;
            return true;
        }
    }
    return false;
}

bool slotHolds(std::uint32_t set)
{
    return klvtest::eventually([set] { return anmArcEntryReady(5) && anmArcLoadedSet(5) == set; });
}

}  // namespace

using DemoCelebrationSet = anmtest::CatalogueArchives;

// The handlers count the set as there only from the step after the one that
// asked for it, however soon it arrives, and never in the scene's first step.
TEST_F(DemoCelebrationSet, CountsAsThereFromTheStepAfterItWasAskedFor)
{
    std::uint32_t a = 0, b = 0;
    ASSERT_TRUE(twoPatternSets(&a, &b));
    anmArcRequire(5, anmArcMotionSet(b));
    ASSERT_TRUE(slotHolds(anmArcMotionSet(b)));

    demoGoalScene g;
    g.archiveIndex = a;
    demoCelebrationSceneStep(g, true);
    EXPECT_FALSE(demoCelebrationSetReady()) << "the scene's first step";
    // The slot holds another set: the step asks for the pattern's and does
    // not count it as there, even once it has arrived.
    demoCelebrationSceneStep(g, false);
    EXPECT_FALSE(demoCelebrationSetReady());
    ASSERT_TRUE(slotHolds(anmArcMotionSet(a)));
    EXPECT_FALSE(demoCelebrationSetReady()) << "settled for the whole step";
    demoCelebrationSceneStep(g, false);
    EXPECT_TRUE(demoCelebrationSetReady());
    // A handler switching to another pattern's set: not there for the rest
    // of the step.
    demoCelebrationSetAsked();
    EXPECT_FALSE(demoCelebrationSetReady());
    // A scene without a set of its own is ready at once after its first step.
    g.archiveIndex = kDemoNoArchive;
    demoCelebrationSceneStep(g, false);
    EXPECT_TRUE(demoCelebrationSetReady());
}

// A frame put back asks again for the set slot 5 held when it was taken, so
// that the slot holds what it held in the uninterrupted match.
TEST_F(DemoCelebrationSet, APutBackAsksAgainForTheSetTheSlotHeld)
{
    std::uint32_t a = 0, b = 0;
    ASSERT_TRUE(twoPatternSets(&a, &b));
    anmArcRequire(5, anmArcMotionSet(a));
    ASSERT_TRUE(slotHolds(anmArcMotionSet(a)));
    demoGoalScene g;
    g.archiveIndex = a;
    demoCelebrationSceneStep(g, false);
    ASSERT_TRUE(demoCelebrationSetReady());

    snapshotBase* r = demoCelebrationStateRecord();
    std::vector<std::uint8_t> image(r->size());
    r->save(image.data());

    anmArcRequire(5, anmArcMotionSet(b));
    ASSERT_TRUE(slotHolds(anmArcMotionSet(b)));
    demoCelebrationSetAsked();

    r->load(static_cast<std::uint32_t>(image.size()), image.data());
    EXPECT_TRUE(demoCelebrationSetReady()) << "the step's answer comes back with the frame";
    EXPECT_TRUE(slotHolds(anmArcMotionSet(a)));
}

// A frame taken while slot 5 held no set, put back after a scene asked for
// one: the slot is empty again, as it was in the uninterrupted match, so the
// next scene that needs a set waits for it there too.
TEST_F(DemoCelebrationSet, APutBackLetsGoOfASetAskedForSinceTheFrameWasTaken)
{
    std::uint32_t a = 0, b = 0;
    ASSERT_TRUE(twoPatternSets(&a, &b));
    anmManager* m = anmManager::peek();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(klvtest::eventually([m] { return m->releaseArchive(5); }));
    ASSERT_EQ(m->archive(5), nullptr);
    demoGoalScene g;
    g.archiveIndex = kDemoNoArchive;
    demoCelebrationSceneStep(g, false);

    snapshotBase* r = demoCelebrationStateRecord();
    std::vector<std::uint8_t> image(r->size());
    r->save(image.data());

    anmArcRequire(5, anmArcMotionSet(b));
    ASSERT_TRUE(slotHolds(anmArcMotionSet(b)));

    r->load(static_cast<std::uint32_t>(image.size()), image.data());
    EXPECT_EQ(m->archive(5), nullptr);
    EXPECT_EQ(anmArcLoadedSet(5), 0u);
    // A scene starting from here asks for its set and finds it missing.
    g.archiveIndex = b;
    demoCelebrationSceneStep(g, false);
    EXPECT_FALSE(demoCelebrationSetReady());
    EXPECT_TRUE(slotHolds(anmArcMotionSet(b)));
}
