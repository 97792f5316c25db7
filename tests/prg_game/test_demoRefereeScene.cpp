// The referee scenes (their classes' patterns, durations and motion sets,
// their message protocol) and the scene actions of their players: the
// bystanders' reaction order, the partner's meeting window and the way
// every one of them goes back to the match.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRefereeActions.h"
#include "prg/demo/demoRefereeScene.h"
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/demo/injury/demoInjury.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// Checks the referee scenes from their plain lookup functions up to staged scenes in a started
// match. A scene is created by type, takes its pattern through a demoSceneQuery, and is driven by
// messages: 0x6040001 to prepare, 0x6040004 to ask whether it is ready, 0x6040002 to start and
// 0x6040003 to end; the test then kills it. The players' scene actions are stepped by direct calls
// instead of match frames, so each test first sets the phase, kind, positions and incident state
// those actions read.
TEST(DemoRefereeScene, DurationsAndMotionSetsByTypeAndPattern)
{
    // Type alone does not fix the time: type 5 lasts 7, 12 or 8.5 seconds by pattern. For type 6
    // the nibble counts too, pattern 8 taking 4.5 seconds with 5 and 4 seconds with 0.
    const struct {
        std::uint8_t type, pattern, nibble;
        float seconds;
    } durations[] = {
        {1, 17, 0, 8.5f}, {2, 22, 0, 4.0f}, {3, 9, 0, 4.0f},  {4, 2, 0, 9.5f},   {4, 3, 0, 6.0f},
        {5, 4, 0, 7.0f},  {5, 5, 0, 12.0f}, {5, 6, 0, 8.5f},  {6, 7, 5, 3.5f},   {6, 8, 5, 4.5f},
        {6, 8, 0, 4.0f},  {7, 13, 0, 5.5f}, {8, 14, 0, 5.0f}, {8, 15, 0, 5.5f},  {8, 16, 0, 6.5f},
        {9, 18, 0, 5.0f}, {9, 21, 0, 3.0f},
    };
    for (const auto& c : durations)
        EXPECT_FLOAT_EQ(demoRefereeSceneDuration(c.type, c.pattern, c.nibble), c.seconds)
            << int(c.type) << "/" << int(c.pattern);
    // The word's bits can decide the set: type 1, pattern 22 gives 16 with 0x2000, and still 16
    // when 0x4000 is set as well. Index 0, as for type 6, means that no set is needed.
    const struct {
        std::uint8_t type, pattern;
        std::uint32_t word;
        std::uint32_t index;
    } sets[] = {
        {1, 22, 0x2000, 16}, {2, 23, 0x10000, 16}, {3, 25, 0x8000, 27}, {1, 17, 0x4000, 26}, {2, 9, 0, 23},
        {1, 22, 0x4000 | 0x2000, 16}, {4, 2, 0, 24}, {5, 4, 0, 20}, {5, 6, 0, 17}, {6, 8, 0, 0},
        {7, 11, 0, 15}, {8, 14, 0, 18}, {8, 15, 0, 18}, {8, 16, 0, 25}, {9, 20, 0, 18},
    };
    for (const auto& c : sets)
        EXPECT_EQ(demoRefereeSceneSetIndex(c.type, c.pattern, c.word), c.index) << int(c.type) << "/" << int(c.pattern);
}

// The distance picks how much of the type's list is open, and the draw is an index into that part.
// From 1280 to 2560 units (5 to 10 m at 256 a metre) the whole list counts, otherwise its first
// three entries. For type 1, draw 5 gives 30 in the whole list but 5 % 3 = 2, so 24, at 1279. The
// type 2 row at 2560 shows that the upper bound is inside: the short list would give 6 % 3 = 0,
// which is 23 and not 25.
TEST(DemoRefereeScene, FoulPatternsComeFromTheWholeListOnlyAtMidDistance)
{
    const struct {
        std::uint8_t type;
        std::uint32_t word;
        float d;
        std::uint32_t draw;
        std::uint8_t pattern;
    } cases[] = {
        {1, 0x4000, 2000.0f, 5, 17},  // the word's 0x4000 first
        {1, 0, 2000.0f, 5, 30},       // whole list: {22, 23, 24, 9, 29, 30, 31}[5]
        {1, 0, 1279.0f, 5, 24},       // first three: [5 % 3]
        {1, 0, 1280.0f, 6, 31},       // bounds are inside
        {2, 0, 2561.0f, 4, 24},       // {23, 24, 25}[4 % 3]
        {2, 0, 2560.0f, 6, 25},
        {3, 0, 1500.0f, 8, 34},       // {25, 26, 27, 28, 25, 9, 32, 33, 34}[8]
        {3, 0, 100.0f, 8, 27},
        {4, 0, 2000.0f, 0, 22},       // any other type
    };
    for (const auto& c : cases)
        EXPECT_EQ(demoRefereeScenePatternOfFoul(c.type, c.word, c.d, c.draw), c.pattern)
            << int(c.type) << " at " << c.d;
    // The focus player's scene kind by pattern.
    const struct {
        std::uint8_t pattern, current;
        std::uint32_t draw;
        std::uint8_t kind;
    } kinds[] = {
        {1, 0, 0, 2},  {29, 0, 0, 2},  {22, 0, 0, 5}, {30, 0, 0, 6},  {24, 0, 0, 7},   {25, 0, 0, 8},
        {32, 0, 0, 9}, {27, 0, 0, 10}, {34, 0, 0, 11}, {9, 0, 4, 6},  {7, 0, 2, 7},    {8, 255, 1, 255},
        {17, 0, 0, 254}, {3, 0, 0, 254},
    };
    // Patterns 17 and 3 have no kind of their own and give 254. In the row for pattern 8 the
    // current kind 255 comes back as it was.
    for (const auto& c : kinds)
        EXPECT_EQ(demoRefereeSceneKindOfPattern(c.pattern, c.current, c.draw), c.kind) << int(c.pattern);
}

// A started match with the two players of the scene already named: slot 5 is the focus player and
// slot 16 his partner. Tests that need the cut-scene itself to be running call playKindOne as
// well.
class DemoRefereeScenes : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it is checked here
        // before the match is used.
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        // With both event words cleared, no event left from the match's start stays pending beside
        // the scene under test.
        ms->events.mask[0] = ms->events.mask[1] = 0;
        d->focusSlot = 5;
        d->secondSlot = 16;
    }
    // Sets by hand the phase and cut-scene kind under which the scene actions keep their players,
    // without an event having to be judged. The test of the actions outside the scene leaves this
    // call out on purpose.
    void playKindOne()
    {
        gameSetPhase(s.match.manager, 5);
        d->currentKind = 1;
    }
    // Borrowed from the running match: set in SetUp and not freed here.
    demoManager* d = nullptr;
};

TEST_F(DemoRefereeScenes, TypesOutsideOneToNineMakeNoScene)
{
    for (std::uint8_t type : {0, 10, 11, 255})
        EXPECT_EQ(demoRefereeSceneCreate(nullptr, type), nullptr) << int(type);
    for (std::uint8_t type = 1; type <= 9; ++type) {
        demoRefereeScene* scene = demoRefereeSceneCreate(nullptr, type);
        ASSERT_NE(scene, nullptr) << int(type);
        EXPECT_EQ(scene->type, type);
        // The test ends each scene it creates, here before the next type is made.
        sysActor::killTree(scene, true);
    }
}

TEST_F(DemoRefereeScenes, APatternSetThroughTheQueryChangesTheDuration)
{
    // The query works both ways. A pattern other than zero is stored in the scene, and the same
    // message brings back the duration that belongs to it.
    demoRefereeScene* scene = demoRefereeSceneCreate(nullptr, 5);
    ASSERT_NE(scene, nullptr);
    for (std::uint8_t pattern : {4, 5, 6}) {
        demoSceneQuery set;
        set.pattern = pattern;
        scene->handleMessage(&set);
        EXPECT_EQ(scene->pattern, pattern);
        EXPECT_FLOAT_EQ(set.duration, demoRefereeSceneDuration(5, pattern, 0));
        demoSceneQuery get;
        scene->handleMessage(&get);
        EXPECT_EQ(get.pattern, pattern) << "a zero pattern reads the scene's back";
    }
    // The loop compares the scene with the duration function only; this fixed value also ties
    // pattern 5 to its 12 seconds.
    demoSceneQuery q;
    q.pattern = 5;
    scene->handleMessage(&q);
    EXPECT_FLOAT_EQ(q.duration, 12.0f);
    sysActor::killTree(scene, true);
}

TEST_F(DemoRefereeScenes, TypeSixNeedsNoMotionSet)
{
    demoRefereeScene* scene = demoRefereeSceneCreate(nullptr, 6);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->motionSetIndex(), 0u);
    const std::uint32_t before = anmArcLoadedSet(5);
    sysActorMessage prepare;
    prepare.code = 0x6040001;
    scene->handleMessage(&prepare);
    EXPECT_EQ(anmArcLoadedSet(5), before) << "prepare loads nothing";
    sysActorMessage ready;
    ready.code = 0x6040004;
    // The answer comes back in the field that carried the question: param goes in as 1 and must
    // still be 1 afterwards.
    ready.param = 1;
    scene->handleMessage(&ready);
    EXPECT_EQ(ready.param, 1u) << "ready at once";
    sysActor::killTree(scene, true);
}

// Start and end follow each other with no frame between, so the end message alone has to undo what
// the start staged. All nine types run in the same match, and a player left in a scene motion by
// one type would show up in its check. 447 is the standing motion.
TEST_F(DemoRefereeScenes, EveryTypeStagesAndHandsTheActorsBack)
{
    playKindOne();
    for (std::uint8_t type = 1; type <= 9; ++type) {
        demoRefereeScene* scene = demoRefereeSceneCreate(nullptr, type);
        ASSERT_NE(scene, nullptr);
        sysActorMessage start;
        start.code = 0x6040002;
        scene->handleMessage(&start);
        sysActorMessage end;
        end.code = 0x6040003;
        scene->handleMessage(&end);
        const game::Player* r = s.player(0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->st.action, 224) << "the referee back in his own action, type " << int(type);
        // Slot 0 is the referee, checked above by his action; the players are slots 1 to 22, and
        // those inactive or without an animation are passed over.
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (const game::Player* p = s.player(slot); p != nullptr && p->anime != nullptr && p->st.active != 0) {
                EXPECT_EQ(p->anime->f.motionId, 447) << "type " << int(type) << " slot " << slot;
            }
        sysActor::killTree(scene, true);
    }
}

// The injury scene of a referee incident (type 5, pattern 6) lays the focus
// partner down: he enters the injury scene (action 70 at sub-state 1),
// which takes him from his fall (388) into his lying motion (1365) and
// holds him in its loop. He gets up (1450) only once the referee manager's
// state of the incident reaches 2.
TEST_F(DemoRefereeScenes, TheInjurySceneLaysThePartnerDownAndTheRefereesStateGetsHimUp)
{
    playKindOne();
    game::DemoPlayer* p = dynamic_cast<game::DemoPlayer*>(s.player(d->secondSlot));
    game::RefereeManager* r = s.match.manager->referees;
    ASSERT_TRUE(p != nullptr && p->anime != nullptr && r != nullptr);
    p->setAction(0, 0);
    // The fall has to be his motion before the scene starts, because the injury scene goes on from
    // it into the lying motion.
    p->anime->startMotionAt(388, 0.0f, false, 0.0f, 0);
    demoRefereeScene* scene = demoRefereeSceneCreate(nullptr, 5);
    ASSERT_NE(scene, nullptr);
    demoSceneQuery set;
    // The pattern goes in before the start message, since it is pattern 6 that makes this type
    // stage the injury.
    set.pattern = 6;
    scene->handleMessage(&set);
    sysActorMessage start;
    start.code = 0x6040002;
    scene->handleMessage(&start);
    EXPECT_EQ(p->st.action, 70);
    EXPECT_EQ(p->st.subState, 1);
    r->incidentState = 1;
    // Three steps are enough to take him from sub-state 1 to the lying loop in sub-state 10.
    for (int i = 0; i < 3; ++i)
        game::demoInjuryStep(p);
    ASSERT_EQ(p->st.subState, 10) << "lying in a cut-scene";
    ASSERT_EQ(p->anime->f.motionId, 1365);
    for (int i = 0; i < 30; ++i)
        game::demoInjuryStep(p);
    EXPECT_EQ(p->anime->f.motionId, 1365) << "state 1: he lies on";
    // A single step after the change gets him up, and he stays in sub-state 10 while doing so;
    // only the motion changes.
    r->incidentState = 2;
    game::demoInjuryStep(p);
    EXPECT_EQ(p->anime->f.motionId, 1450) << "state 2: he gets up";
    EXPECT_EQ(p->st.subState, 10);
    r->incidentState = 0;
    sysActorMessage end;
    end.code = 0x6040003;
    scene->handleMessage(&end);
    sysActor::killTree(scene, true);
}

TEST(DemoRefereeActions, ThePartnersMeetingWindow)
{
    // v + 256 < D < v + 768 + u, both bounds outside.
    const struct {
        float d, u, v;
        bool in;
    } cases[] = {
        {256.0f, 0.0f, 0.0f, false},       {257.0f, 0.0f, 0.0f, true},         {767.0f, 0.0f, 0.0f, true},
        {768.0f, 0.0f, 0.0f, false},       {1576.96f, 512.0f, 1320.96f, false}, {1577.0f, 512.0f, 1320.96f, true},
        {2600.0f, 512.0f, 1320.96f, true}, {2600.96f, 512.0f, 1320.96f, false}, {900.0f, 256.0f, 609.28f, true},
    };
    // With u = 512 and v = 1320.96 the window runs from 1576.96 to 2600.96: 1577 and 2600 are in,
    // the two bounds themselves are not. With both at zero it is 256 to 768, or 1 to 3 m.
    for (const auto& c : cases)
        EXPECT_EQ(game::demoPartnerInWindow(c.d, c.u, c.v), c.in) << c.d << " (" << c.u << ", " << c.v << ")";
    const struct {
        std::uint8_t gait;
        bool bit11, runs79;
        std::int32_t motion;
        float u, v;
    } meetings[] = {
        {0, true, true, 1553, 0.0f, 0.0f},        {1, false, true, 1555, 256.0f, 609.28f},
        {1, true, false, 1555, 256.0f, 609.28f},  {1, true, true, 1576, 256.0f, 660.48f},
        {2, false, false, 1554, 512.0f, 1320.96f}, {4, true, true, 1577, 512.0f, 1341.44f},
    };
    // The gait chooses the motion and its u and v. Gait 1 takes 1576 only when both flags are set,
    // and 1555 when either is missing. The larger v of 1576 moves the near bound of the window
    // from 865.28 to 916.48. Gait 0 keeps 1553 even with both flags.
    for (const auto& c : meetings) {
        const game::DemoMeeting m = game::demoPartnerMeetingMotion(c.gait, c.bit11, c.runs79);
        EXPECT_EQ(m.motion, c.motion) << int(c.gait);
        EXPECT_FLOAT_EQ(m.u, c.u);
        EXPECT_FLOAT_EQ(m.v, c.v);
    }
}

// The return value names the reaction: 1 for the gesture, 2 for the approach and 0 for the
// default. Each of the three players is placed so that the reactions tried before his own are
// ruled out.
TEST_F(DemoRefereeScenes, BystandersTryTheGestureThenTheApproachThenTheDefault)
{
    playKindOne();
    auto* f = static_cast<game::DemoPlayer*>(s.at(5, 0.0f, 0.0f));
    auto* r = static_cast<game::DemoPlayer*>(s.at(0, 512.0f, 0.0f));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(r, nullptr);
    float sx = 0.0f, sz = 0.0f;
    gameGetRestartPosition(&sx, &sz);
    // A slow bystander 30 m from the referee: neither the gesture (too slow)
    // nor the approach (the referee beyond 16 m): the default reaction.
    auto* a = static_cast<game::DemoPlayer*>(s.at(7, -7680.0f, 0.0f));
    a->st.speed = 0;
    // He faces the focus player exactly, so his facing is not what rules the gesture out.
    a->st.facing = a->angleToPoint(0.0f, 0.0f);
    EXPECT_EQ(game::demoBystanderReact(a), 0);
    EXPECT_EQ(a->st.subState, 1);
    EXPECT_EQ(a->demo.moveKind, 7);
    EXPECT_EQ(a->demo.flags & 9u, 9u);
    // Slow, the referee within 16 m but the focus player 60 degrees off his
    // facing: the approach.
    auto* b = static_cast<game::DemoPlayer*>(s.at(8, -2048.0f, 0.0f));
    b->st.speed = 0;
    // An angle unit is 1/65536 of a turn, about 182 to the degree, so 60 * 182 = 10920 turns him
    // 60 degrees away. The referee is 2560 units from him, which is 10 m.
    b->st.facing = static_cast<std::uint16_t>(b->angleToPoint(0.0f, 0.0f) + 60 * 182);
    EXPECT_EQ(game::demoBystanderReact(b), 2);
    EXPECT_EQ(b->demo.flags & 0x89u, 0x89u);
    // Fast, 8 m from the focus player who stands straight ahead, and the
    // restart spot beyond him: the gesture toward the spot (1438).
    auto* g = static_cast<game::DemoPlayer*>(s.at(9, sx - 3072.0f, sz));
    // Focus player and referee are moved onto the line from the bystander to the restart spot.
    // Along x, counted from the spot, the bystander is at -3072, the focus player at -1024 and the
    // referee at -512, so one facing points at all of them.
    f->st.pos[0] = sx - 1024.0f;
    f->st.pos[2] = sz;
    r->st.pos[0] = sx - 512.0f;
    r->st.pos[2] = sz;
    g->st.speed = 4352;
    g->st.facing = g->angleToPoint(sx, sz);
    EXPECT_EQ(game::demoBystanderReact(g), 1);
    EXPECT_EQ(g->demo.closingMotion, 1438);
    EXPECT_EQ(g->st.subState, 1);
}

// The partner walks to the focus player only while the referee's incident
// state is 2, 3 or 4; in any other state he makes for the restart spot
// (sub-state 15).
TEST_F(DemoRefereeScenes, ThePartnerApproachesOnlyInTheIncidentStatesTwoToFour)
{
    playKindOne();
    game::RefereeManager* r = s.match.manager->referees;
    ASSERT_NE(r, nullptr);
    for (std::uint8_t state : {0, 1, 2, 3, 4, 5}) {
        auto* a = static_cast<game::DemoPlayer*>(s.player(16));
        ASSERT_NE(a, nullptr);
        // The same player is used for each state, so his directions and action are set afresh
        // before each call; otherwise the turn made for one state would carry into the next.
        a->st.facing = a->st.moveDir = 0;
        a->setAction(225, 0);
        r->incidentState = state;
        demoSceneRefereePartner(a);
        const bool approaches = state >= 2 && state <= 4;
        // Both sides are truth values: sub-state 15 must appear in states 0, 1 and 5 and must not
        // appear in 2, 3 and 4.
        EXPECT_EQ(a->st.subState == 15, !approaches) << int(state);
        if (approaches) {
            const game::Player* f = s.player(5);
            EXPECT_EQ(a->st.targetFacing, a->angleToPoint(f->st.pos[0], f->st.pos[2])) << int(state);
        }
    }
    // The incident state was written by hand, so it is put back to 0 at the end.
    r->incidentState = 0;
}

TEST_F(DemoRefereeScenes, NoOneIsKeptInTheSceneActionsOutsideTheScene)
{
    // Outside kind 1 (the restart code sends players into 50 and 72 too),
    // each action gives its player back to the match within five seconds.
    const std::uint32_t fps = game::gameFps();
    for (std::uint8_t action : {50, 72, 225}) {
        // The actions are also entered at later sub-states, since the way back to the match must
        // not depend on having begun at 0.
        for (std::uint16_t sub : {0, 4, 9, 12}) {
            auto* a = static_cast<game::DemoPlayer*>(s.player(7));
            ASSERT_NE(a, nullptr);
            a->setAction(action, sub);
            // Step counter and work bytes are cleared so that time counted in one run does not
            // shorten the next.
            a->st.actionStep = 0;
            a->demo.bytes[3] = a->demo.bytes[4] = 0;
            std::uint32_t frames = 0;
            // The limit also keeps the test from hanging. At 60 frames a second it is 5 * 60 + 1 =
            // 301 calls; a player still held gets a 302nd, which ends the loop and fails both
            // checks below.
            while (a->st.action == action && frames <= game::kDemoRefereeActionSeconds * fps + 1) {
                game::demoSceneAction(a, action);
                ++frames;
            }
            EXPECT_NE(a->st.action, action) << int(action) << "/" << sub;
            EXPECT_LE(frames, game::kDemoRefereeActionSeconds * fps + 1) << int(action) << "/" << sub;
        }
    }
}

TEST_F(DemoRefereeScenes, TheSceneMotionsOutlastTheFramesTheScenesWaitFor)
{
    // The time-up whistles end at frames 160, 144 and 172 of 1325-1327.
    const std::pair<std::uint32_t, std::int32_t> waits[] = {{1325, 160}, {1326, 144}, {1327, 172},
                                                            {2296, 380}, {2357, 468}, {2453, 504},
                                                            {3221, 248}, {3222, 264}};
    // The motion has to be strictly longer than the frame waited for, or the scene would wait for
    // a frame that is never reached. The last five pairs are prop or material frames of those
    // motions, such as 504, where 2453 switches its material off.
    for (auto [id, frame] : waits)
        EXPECT_GT(anmArcEntryFrames(id), frame) << id;
}

}  // namespace
