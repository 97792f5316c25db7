// The demo manager's answers about the playing scene: the kind tests, the
// focus and second slot, the running goal-scene actor and the key-frame
// tests of a player's motion.
#include <functional>

#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/system/task/sysActor.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// The table is asked in full for every pairing of four phases with kinds 0 to 19, so a test that
// answers for a neighbour's kind, or outside phase 5, fails by name.
TEST(DemoManagerKinds, EachSlotAnswersOnlyForItsKindInTheCutScenePhase)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* d = static_cast<demoManager*>(match.manager);
    struct Row {
        const char* name;
        std::function<bool()> ask;
        int kind;
    };
    // The lambdas hold the manager's pointer, not its state, so each question reads the phase and
    // kind set at the moment it is asked.
    const Row rows[] = {
        {"27", [d] { return d->isScene0(); }, 0},   {"29", [d] { return d->isScene1(); }, 1},
        {"30", [d] { return d->isScene14(); }, 14}, {"31", [d] { return d->isScene15(); }, 15},
        {"32", [d] { return d->isScene9(); }, 9},   {"33", [d] { return d->isScene10(); }, 10},
        {"34", [d] { return d->isScene11(); }, 11}, {"35", [d] { return d->isScene12(); }, 12},
        {"36", [d] { return d->isScene4(); }, 4},   {"37", [d] { return d->isScene7(); }, 7},
        {"38", [d] { return d->isScene17(); }, 17}, {"39", [d] { return d->isScene3(); }, 3},
        {"40", [d] { return d->isScene2(); }, 2},   {"41", [d] { return d->isScene5(); }, 5},
        {"42", [d] { return d->isScene6(); }, 6},
    };
    for (std::uint8_t phase : {0, 3, 5, 8}) {
        d->phase = phase;
        // The range also takes in kinds with no row, such as 8, 13 and 16: there every question
        // has to answer false, even in phase 5.
        for (int kind = 0; kind <= 19; ++kind) {
            d->currentKind = static_cast<std::uint8_t>(kind);
            for (const Row& r : rows)
                EXPECT_EQ(r.ask(), phase == 5 && kind == r.kind)
                    << "slot " << r.name << " phase " << int(phase) << " kind " << kind;
        }
    }
    // Slot 28: the goal scene of incident type 10 only.
    d->phase = 5;
    d->currentKind = 0;
    // Bit 0 is set rather than none, so that a test for a non-empty mask would not pass for a test
    // of bit 10.
    d->state.events.mask[0] = 1u;
    EXPECT_FALSE(d->isScene0Flagged());
    d->state.events.mask[0] = 1u << 10;
    EXPECT_TRUE(d->isScene0Flagged());
    // The flagged answer narrows the plain one: with kind 0 in phase 5 both hold once bit 10 is
    // set.
    EXPECT_TRUE(d->isScene0());
    d->currentKind = 1;
    EXPECT_FALSE(d->isScene0Flagged());
    d->phase = 3;
    d->currentKind = 0;
    EXPECT_FALSE(d->isScene0Flagged());
    d->state.events.mask[0] = 0;
    d->phase = 0;
    d->currentKind = demoManager::kNoKind;

}

TEST(DemoManagerKinds, AGoalSceneRunHoldsItsPlayerAboveWalkingSpeed)
{
    gametest::SpreadMatch t;
    ASSERT_TRUE(t.start());
    auto* d = static_cast<demoManager*>(t.match.manager);
    game::Player* p = t.player(5);
    ASSERT_NE(p, nullptr);
    struct Case {
        std::uint8_t action, id;
        std::int32_t speed;
        bool held;
    };
    // The speed limit is strict: 1024 is not held, 1025 is. At 3000 the sub-state decides, and the
    // rows stand on both sides of each gap: 41 and 42, 46 to 48, and 84 to 87 are not held, while
    // 40, 43, 45, 49, 83 and 88 are. Actions 50 and 253 are not held even at 3000.
    const Case cases[] = {
        {51, 0, 1025, true},   {51, 0, 1024, false}, {51, 40, 3000, true},  {51, 41, 3000, false},
        {51, 42, 3000, false}, {51, 43, 3000, true}, {51, 45, 3000, true},  {51, 46, 3000, false},
        {51, 48, 3000, false}, {51, 49, 3000, true}, {51, 83, 3000, true},  {51, 84, 3000, false},
        {51, 87, 3000, false}, {51, 88, 3000, true}, {50, 0, 3000, false},  {253, 0, 3000, false},
    };
    for (const Case& c : cases) {
        // The fields are written directly instead of through setAction, so the three values asked
        // about are exactly those of the row.
        p->st.action = c.action;
        p->st.subState = c.id;
        p->st.speed = c.speed;
        EXPECT_EQ(d->sceneHoldsAction(p), c.held) << int(c.action) << "/" << int(c.id) << " at " << c.speed;
    }
    p->st.action = 0;
    p->st.subState = 0;
    p->st.speed = 0;
}

TEST(DemoManagerKinds, KeyFramesOfMotionsWithoutKeysComeFromTheList)
{
    gametest::SpreadMatch t;
    ASSERT_TRUE(t.start());
    auto* d = static_cast<demoManager*>(t.match.manager);
    game::Player* p = t.player(5);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    // (motion, its listed frame): the frame itself fires, two frames either
    // side do not.
    const std::int32_t listed[][2] = {{298, 62}, {365, 56}, {388, 20}, {571, 92},
                                      {745, 12}, {746, 44}, {820, 2},  {1051, 0}};
    // Places the player in a motion without starting it. The time is in seconds at 60 frames each,
    // so frame 56 of motion 365 becomes about 0.933.
    auto standAt = [p](std::int32_t motion, std::int32_t frame) {
        p->anime->f.motionId = motion;
        p->anime->f.time = static_cast<float>(frame) / 60.0f;
    };
    for (const auto& e : listed) {
        standAt(e[0], e[1]);
        std::int32_t keys = 0, v = 0;
        // The key query is given the player and no motion number, so standAt has to come before
        // it.
        if (game::demoAnimatorKeyOne(static_cast<game::DemoPlayer*>(p), &keys, &v) && keys > 1 && v > 0)
            continue;  // a keyed record answers by its key instead
        EXPECT_TRUE(d->mayReportDownPlayer(p)) << e[0];
        standAt(e[0], e[1] + 2);
        EXPECT_FALSE(d->mayReportDownPlayer(p)) << e[0];
        // Motion 1051 is listed at frame 0, and two frames earlier would be a negative time; 820
        // at frame 2 is still tried, at 0.
        if (e[1] >= 2) {
            standAt(e[0], e[1] - 2);
            EXPECT_FALSE(d->mayReportDownPlayer(p)) << e[0];
        }
    }
    EXPECT_FALSE(d->mayReportDownPlayer(nullptr));
    EXPECT_FALSE(d->scenePlayerTurn(nullptr));
}

}  // namespace

namespace {

// The manager makes one child per kind a child plays; the other kinds have
// none. A kind whose child is missing ends in its first step instead of
// holding the match in the cut-scene phase.
TEST(DemoManagerKinds, AKindWhoseChildIsMissingEndsAtOnce)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    auto* d = static_cast<demoManager*>(match.manager);
    for (int kind : {0, 2, 8, 16, 17})
        EXPECT_EQ(demoSceneActorCreate(kind), nullptr) << kind;
    for (int kind : {1, 9, 14, 15, 18}) {
        sysActor* child = demoSceneActorCreate(kind);
        EXPECT_NE(child, nullptr) << kind;
        // The test made this child itself and ends it here. The null check is needed because
        // EXPECT_NE carries on after a failure.
        if (child != nullptr)
            sysActor::killTree(child, true);
    }
    ASSERT_NE(d->kind1Player, nullptr);
    // Only the manager's pointer is taken away; the child lives on and has to be put back before
    // the match is torn down. The checks after the step are EXPECTs, which do not return, so a
    // failure still reaches that line.
    sysActor* kept = d->kind1Player;
    d->kind1Player = nullptr;
    d->phase = 5;
    for (auto& slot : d->queue)
        slot = demoManager::kNoKind;
    // Kind 1 stands as already playing: queue entry 0, current, unfinished, sub-phase 1. One step
    // has to end it, move the position from 0 to 1 and find kNoKind there, which is why all slots
    // were cleared first.
    d->queue[0] = 1;
    d->queuePosition = 0;
    d->currentKind = 1;
    d->kindFinished = 0;
    d->subPhase = 1;
    d->playStep();
    // Finished and passed on: the queue held nothing more.
    EXPECT_EQ(d->queuePosition, 1);
    EXPECT_EQ(d->currentKind, demoManager::kNoKind);
    EXPECT_EQ(d->subPhase, 2);
    d->kind1Player = kept;
    d->phase = 0;
    d->currentKind = demoManager::kNoKind;
    d->kindFinished = 0;
}

}  // namespace
