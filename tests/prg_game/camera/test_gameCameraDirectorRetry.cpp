// The director's share of a retry: a put-back inside a cut-scene gives the
// shot its clock, rules, close-ups and script inputs back, and a damaged
// image changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraDirectorRetry.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameSnapshot.h"
#include "prg/game/records/gameRetryData.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// The tests write known values into the director's global state, save them, overwrite them with
// different ones and load the image back, so a checked field that was not restored still shows the
// overwriting value. setSceneShot, playOn and expectSceneShot form one set: a value changed in the
// first must change in the last and should differ from the one in playOn. One test goes through
// the retry recorder, the other calls the director's save and load directly so that it can alter
// the bytes. TearDown resets the shared globals before the base fixture ends the match.
class DirectorRetry : public gametest::StartedMatch {
protected:
    void TearDown() override
    {
        gameCameraDirector::state() = gameCameraDirector::State{};
        gameCameraDirector::closeUps() = gameCameraDirector::CloseUpState{};
        gameCameraScript::inputs() = gameCameraScript::Inputs{};
        gameCameraDirector::setLastEventVariant(0);
        gameCameraDirector::setLastFoulView(0);
        // TearDown also runs after a failed assertion, including the tests' own check that the
        // view exists, so the pointer may be null here.
        if (gameCameraView::current != nullptr)
            gameCameraView::current->setFrameHook(nullptr);
        gametest::StartedMatch::TearDown();
    }
};

// A shot of a goal's scene a few frames before its end: a position work
// 10 s long at 9.95 s, two rules, a close-up under way.
void setSceneShot()
{
    gameCameraDirector::State& s = gameCameraDirector::state();
    // Starting from defaults fixes the fields not set below; slots[2], for one, is later expected
    // to hold kNoSubject.
    s = gameCameraDirector::State{};
    s.clock.kind = 1;
    s.clock.time = 9.95f;
    s.clock.end = 10.0f;
    s.clock.sequenceTime = 9.95f;
    s.clock.sequenceLength = 12.5f;
    s.clock.workCount = 3;
    s.clock.usedSubjects = 0x801;
    s.slots[0] = 11;
    s.slots[1] = 9;
    s.frameFlags = 2;
    s.frameSizeBlend = {260.0f, 0.25f};
    s.driftAmount = 0.5f;
    s.drift[2].target = 0.75f;
    s.situation.playFrame = 394;
    s.situationMeasured = true;
    // Each rule is first condition, condition count, first action, action count. The first rule
    // takes conditions 0 and 1 with action 0, the second condition 2 with action 1, so together
    // they use all three conditions and both actions.
    s.rules.rules = {{0, 2, 0, 1}, {2, 1, 1, 1}};
    // The third word carries a flag on top of the number 7, so the whole word has to survive the
    // round trip.
    s.rules.conditions = {{22, 1.5f}, {3, 0.25f}, {7 | gameCameraCondition::kOnce, 2.0f}};
    s.rules.actions = {{4, 1.0f, 2.0f}, {9, -1.0f, 0.5f}};
    gameCameraDirector::closeUps() = {11, 9, 1, 3, 1, 20, 7};
    gameCameraScript::Inputs& in = gameCameraScript::inputs();
    in = gameCameraScript::Inputs{};
    in.subjects[1] = 11;
    in.startFlags = 256;
    in.weightA[9] = 40;
    in.rankB[3] = 5;
    // Only one of the two dirty flags is set, so a load that swapped them would fail.
    in.dirtyB = true;
    in.sequenceScript = 4102;
    gameCameraDirector::setLastEventVariant(4);
    gameCameraDirector::setLastFoulView(2);
    gameCameraView::current->setFrameHook(&gameCameraDirector::frame);
}

// What five seconds of play after the capture leave: the next shot, 1.93 s
// into a 2 s work, no rules, other inputs and variants.
void playOn()
{
    gameCameraDirector::State& s = gameCameraDirector::state();
    // This also empties the rule set, which the damaged-image cases rely on to see that no rule
    // was loaded.
    s = gameCameraDirector::State{};
    s.clock.kind = 1;
    s.clock.time = 1.93f;
    s.clock.end = 2.0f;
    s.clock.workCount = 1;
    s.slots[0] = 27;
    gameCameraDirector::closeUps() = {};
    gameCameraScript::inputs() = gameCameraScript::Inputs{};
    gameCameraDirector::setLastEventVariant(1);
    gameCameraDirector::setLastFoulView(5);
    gameCameraView::current->setFrameHook(nullptr);
}

void expectSceneShot()
{
    const gameCameraDirector::State& s = gameCameraDirector::state();
    EXPECT_EQ(s.clock.kind, 1);
    // Exact float comparison is intended: a saved value must come back unchanged, not merely
    // close.
    EXPECT_EQ(s.clock.time, 9.95f);
    EXPECT_EQ(s.clock.end, 10.0f);
    EXPECT_EQ(s.clock.sequenceTime, 9.95f);
    EXPECT_EQ(s.clock.sequenceLength, 12.5f);
    EXPECT_EQ(s.clock.workCount, 3);
    EXPECT_EQ(s.clock.usedSubjects, 0x801u);
    EXPECT_EQ(s.slots[0], 11);
    EXPECT_EQ(s.slots[1], 9);
    EXPECT_EQ(s.slots[2], gameCameraDirector::kNoSubject);
    EXPECT_EQ(s.frameFlags, 2);
    EXPECT_EQ(s.frameSizeBlend.target, 260.0f);
    EXPECT_EQ(s.frameSizeBlend.remaining, 0.25f);
    EXPECT_EQ(s.driftAmount, 0.5f);
    EXPECT_EQ(s.drift[2].target, 0.75f);
    EXPECT_EQ(s.situation.playFrame, 394);
    EXPECT_TRUE(s.situationMeasured);
    // The sizes are asserted because the indexing after them would run past a shorter vector.
    ASSERT_EQ(s.rules.rules.size(), 2u);
    EXPECT_EQ(s.rules.rules[1].firstCondition, 2);
    EXPECT_EQ(s.rules.rules[1].firstAction, 1);
    ASSERT_EQ(s.rules.conditions.size(), 3u);
    EXPECT_EQ(s.rules.conditions[2].word, 7u | gameCameraCondition::kOnce);
    EXPECT_EQ(s.rules.conditions[2].value, 2.0f);
    ASSERT_EQ(s.rules.actions.size(), 2u);
    EXPECT_EQ(s.rules.actions[1].op, 9);
    EXPECT_EQ(s.rules.actions[1].a, -1.0f);
    const gameCameraDirector::CloseUpState& c = gameCameraDirector::closeUps();
    EXPECT_EQ(c.closeUpSubject, 11);
    EXPECT_EQ(c.closeUpLimit, 3);
    EXPECT_EQ(c.delay, 7);
    const gameCameraScript::Inputs& in = gameCameraScript::inputs();
    EXPECT_EQ(in.subjects[1], 11);
    EXPECT_EQ(in.startFlags, 256u);
    EXPECT_EQ(in.weightA[9], 40);
    EXPECT_EQ(in.rankB[3], 5);
    EXPECT_FALSE(in.dirtyA);
    EXPECT_TRUE(in.dirtyB);
    EXPECT_EQ(in.sequenceScript, 4102);
    EXPECT_EQ(gameCameraDirector::lastEventVariant(), 4);
    EXPECT_EQ(gameCameraDirector::lastFoulView(), 2);
    EXPECT_TRUE(gameCameraView::current->frameHook == &gameCameraDirector::frame);
}

TEST_F(DirectorRetry, APutBackInsideACutsceneGivesTheShotItsClockAndRulesBack)
{
    ASSERT_NE(gameCameraView::current, nullptr);
    gameRetryRecorder rec;
    rec.capacity = 1;
    setSceneShot();
    ASSERT_TRUE(gameRetryCapture(&rec));
    const gameRetryFrame f = rec.queue.back();
    // Without this step the expectations would hold even if the restore did nothing.
    playOn();
    ASSERT_TRUE(gameRetryRestore(&rec, f));
    expectSceneShot();
}

TEST_F(DirectorRetry, ADamagedImageChangesNothing)
{
    ASSERT_NE(gameCameraView::current, nullptr);
    setSceneShot();
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(gameCameraDirectorRetrySave(good));
    // The items close the image: 2 rules of 4 bytes, 3 conditions of 8, 2
    // actions of 12; the three counts stand before them.
    const std::size_t items = good.size() - 2 * 4 - 3 * 8 - 2 * 12;
    // Three 4-byte counts: rules at +0, conditions at +4, actions at +8.
    const std::size_t counts = items - 12;
    // Confirms the computed offsets before any byte is patched; with a shifted layout the cases
    // would damage something else.
    ASSERT_EQ(gameLe32(good.data() + counts), 2u);
    ASSERT_EQ(gameLe32(good.data() + counts + 4), 3u);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> image;
    };
    std::vector<Case> cases;
    cases.push_back({"cut short in the items", {good.begin(), good.end() - 1}});
    cases.push_back({"cut short before the counts", {good.begin(), good.begin() + static_cast<long>(counts) - 2}});
    {
        Case c{"a byte after the items", good};
        c.image.push_back(0);
        cases.push_back(c);
    }
    {
        Case c{"more conditions than a rule set holds", good};
        gamePutLe32(c.image.data() + counts + 4, 256);
        cases.push_back(c);
    }
    {
        Case c{"a rule reaching past the conditions", good};
        // Rules are 4 bytes each, so items + 4 begins the second one. First 2 plus count 2 reaches
        // 4, past the 3 conditions, while the image size still agrees with its counts.
        c.image[items + 4] = 2;  // the second rule: conditions 2 and 3 of 3
        c.image[items + 5] = 2;
        cases.push_back(c);
    }
    {
        Case c{"counts that name more items than follow", good};
        // Three actions would need 36 bytes, but only 24 follow the conditions.
        gamePutLe32(c.image.data() + counts + 8, 3);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        // Each case starts from the same state, so nothing left by an earlier one can affect it.
        playOn();
        EXPECT_FALSE(gameCameraDirectorRetryLoad(c.image.data(), static_cast<std::uint32_t>(c.image.size())))
            << c.what;
        // A load that wrote the clock before finding the damage would leave 9.95 here.
        EXPECT_EQ(gameCameraDirector::state().clock.time, 1.93f) << c.what;
        EXPECT_EQ(gameCameraDirector::state().slots[0], 27) << c.what;
        EXPECT_TRUE(gameCameraDirector::state().rules.rules.empty()) << c.what;
        EXPECT_EQ(gameCameraDirector::lastEventVariant(), 1) << c.what;
        EXPECT_TRUE(gameCameraView::current->frameHook == nullptr) << c.what;
    }
    playOn();
    // The unaltered image must still load, which shows that the refusals above come from the
    // damage.
    ASSERT_TRUE(gameCameraDirectorRetryLoad(good.data(), static_cast<std::uint32_t>(good.size())));
    expectSceneShot();
}

}  // namespace
