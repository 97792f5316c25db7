// The automatic camera director: rule building and firing, the blends, the
// camera-work clock, the camera position choice and the card scene's foul
// views.
#include <gtest/gtest.h>

#include <set>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirector.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraShotPlan.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Works on the one shared view and the director's own state, which outlive a test, so both are
// reset before and after each case. Time does not run by itself here: each test hands the director
// its clock values through frameAt.
class CameraDirector : public ::testing::Test {
protected:
    void SetUp() override
    {
        sysRandomGet();
        v = gameCameraView::current;
        v->init();
        v->resetAll();
        v->setTimeScale(1.0f);
        gameCameraPosition::resetAll();
        gameCameraDirector::resetSequence();
        gameCameraDirector::beginRules(5, 29);
    }
    void TearDown() override
    {
        gameCameraDirector::reset();
        v->resetAll();
        // The generators made above are seeded by the clock: later tests
        // must not draw from them.
        sysRandomShutdown();
    }
    // One frame of the director at the given work time and view elapsed.
    void frameAt(float time, float elapsed)
    {
        // Both clocks are written before frame() so the rules are judged at exactly these values.
        // They are independent: a test can put the work at 2 s while the view has only just
        // started.
        gameCameraDirector::state().clock.time = time;
        v->elapsed = elapsed;
        gameCameraDirector::frame();
    }
    gameCameraView* v = nullptr;
};

}  // namespace

TEST_F(CameraDirector, OnceConditionFiresInExactlyOneFrame)
{
    gameCameraRuleSet set;
    ASSERT_TRUE(gameCameraDirector::addCondition(&set, 13u | gameCameraCondition::kOnce, 1.5f));
    ASSERT_TRUE(gameCameraDirector::addAction(&set, 6, 0.7f, 0.0f));
    gameCameraDirector::commitRules(set);
    std::vector<float> fired;
    for (int f = 0; f < 180; ++f) {
        // The lift is cleared before each frame, so reading 0.7 afterwards proves the action ran
        // in this very frame and is not left over. At 60 frames a second, 1.5 s is frame 90; the
        // 89 frames after it would show a second firing.
        v->setLift(0.0f);
        const float t = static_cast<float>(f) / 60.0f;
        frameAt(t, static_cast<float>(f + 10));
        if (v->getLift() == 0.7f)
            fired.push_back(t);
    }
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0], 1.5f);
    EXPECT_LT(fired[0], 1.5f + 1.0f / 60.0f);
}

TEST_F(CameraDirector, ReleaseConditionFiresWhenItsTestStopsHolding)
{
    gameCameraRuleSet set;
    // The plain test of type 12 still holds at exactly 1.0 s, so its release comes one frame
    // later: at 30 frames a second frame 30 is 1.0 and frame 31, at about 1.033, fires.
    gameCameraDirector::addCondition(&set, 12u | gameCameraCondition::kOnRelease | gameCameraCondition::kLastResult,
                                     1.0f);
    gameCameraDirector::addAction(&set, 6, 0.3f, 0.0f);
    // Without the last-result bit an on-release condition never holds.
    gameCameraDirector::addCondition(&set, 12u | gameCameraCondition::kOnRelease, 1.0f);
    gameCameraDirector::addAction(&set, 5, 0.9f, 0.0f);
    gameCameraDirector::commitRules(set);
    int fired = 0;
    float at = -1.0f;
    // Unlike the lift, this is cleared only once, before the loop, so a firing of the second rule
    // in any frame would still be visible at the end.
    v->setMotionLead(0.0f);
    for (int f = 0; f < 120; ++f) {
        v->setLift(0.0f);
        const float t = static_cast<float>(f) / 30.0f;
        frameAt(t, static_cast<float>(f + 10));
        if (v->getLift() == 0.3f) {
            ++fired;
            at = t;
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_GT(at, 1.0f);
    // The small allowance absorbs the rounding of 31/30 as a float.
    EXPECT_LT(at, 1.0f + 1.0f / 30.0f + 1e-4f);
    EXPECT_EQ(v->getMotionLead(), 0.0f);
}

TEST_F(CameraDirector, FirstFrameRulesAndRulesWithoutConditions)
{
    gameCameraRuleSet set;
    gameCameraDirector::addCondition(&set, 22, 0.0f);
    gameCameraDirector::addAction(&set, 6, 0.8f, 0.0f);
    // A condition added after an action opens a new rule; conditions added in a row share one.
    // Type 0 sets no test, so this rule holds in each frame.
    gameCameraDirector::addCondition(&set, 0, 0.0f);
    gameCameraDirector::addAction(&set, 5, 0.4f, 0.0f);
    gameCameraDirector::commitRules(set);
    v->setLift(0.0f);
    frameAt(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(v->getLift(), 0.8f);
    // Read from the director's state, not from the local set: a spent rule is emptied in place.
    // Were it erased instead, index 0 would now be the plain rule, with one action.
    const gameCameraRule& first = gameCameraDirector::state().rules.rules[0];
    EXPECT_EQ(first.conditionCount, 0);
    EXPECT_EQ(first.actionCount, 0);
    for (int f = 0; f < 5; ++f) {
        v->setLift(0.0f);
        v->setMotionLead(0.0f);
        frameAt(0.1f * static_cast<float>(f + 1), static_cast<float>(f + 2));
        EXPECT_EQ(v->getLift(), 0.0f) << "type 22 fires in the first frame only";
        EXPECT_FLOAT_EQ(v->getMotionLead(), 0.4f) << "a plain rule fires every frame";
    }
}

TEST_F(CameraDirector, LateStartCatchesTheFramingBlendUp)
{
    // A work that begins part-way: time 2 while the view's elapsed is 0.
    gameCameraRuleSet set;
    gameCameraDirector::addCondition(&set, 13, 1.0f);
    gameCameraDirector::addAction(&set, 3, 1.0f, 2.0f);
    gameCameraDirector::commitRules(set);
    v->setFramingScale(0.0f);
    // The rule was due at 1 s and the work is already at 2 s, so one of the blend's two seconds
    // has passed: 0 moves to 0.5. The same frame then takes its normal step over the remaining 0.5
    // in the remaining second, which with a step of 1/60 s gives about 0.508.
    frameAt(2.0f, 0.0f);
    // Half of the two-second blend was due at the rule's moment (1 s).
    EXPECT_NEAR(v->getFramingScale(), 0.5f + 0.5f * v->secondStep / 1.0f, 1e-4f);
}

TEST_F(CameraDirector, BlendsAndWorkLengthActions)
{
    v->setFramingScale(0.25f);
    gameCameraDirector::blendFramingScale(0.9f, 1.0f);
    // Replaces the blend started just above before a frame has run, so the value moves toward
    // neither 0.9 nor 0.5.
    gameCameraDirector::blendFramingScale(0.5f, 0.0f);
    frameAt(0.5f, 20.0f);
    EXPECT_FLOAT_EQ(v->getFramingScale(), 0.25f) << "seconds 0 stops the blend and keeps the value";

    // Past six frames the size goes to the view at once with its time as cap.
    v->elapsed = 20.0f;
    gameCameraDirector::runAction({11, 600.0f, 1.5f});
    EXPECT_FLOAT_EQ(v->getRequestedFrameSize(), 600.0f);
    EXPECT_FLOAT_EQ(v->zoomCap, 1.5f);
    gameCameraDirector::runAction({11, 9000.0f, 1.0f});
    EXPECT_FLOAT_EQ(v->getRequestedFrameSize(), 4000.0f);

    struct Case {
        std::int32_t op;
        float expectedEnd;
    };
    // At time 2 with 1 s given, op 17 brings the end forward to 2 + 1 = 3, while op 18 leaves the
    // later end of 5 alone. The clock is set again for each case because op 17 changes the end.
    for (const Case c : {Case{17, 3.0f}, Case{18, 5.0f}}) {
        gameCameraDirector::state().clock.time = 2.0f;
        gameCameraDirector::state().clock.end = 5.0f;
        gameCameraDirector::runAction({c.op, 1.0f, 0.0f});
        EXPECT_FLOAT_EQ(gameCameraDirector::end(), c.expectedEnd) << c.op;
    }
    // Codes outside 1-20 do nothing.
    gameCameraDirector::runAction({21, 1.0f, 1.0f});
    gameCameraDirector::runAction({0, 1.0f, 1.0f});
}

TEST_F(CameraDirector, RuleSetsRefuseMoreThan255Items)
{
    gameCameraRuleSet set;
    EXPECT_FALSE(gameCameraDirector::addAction(&set, 6, 1.0f, 0.0f)) << "an action needs a rule";
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(gameCameraDirector::addCondition(&set, 0, 0.0f));
    EXPECT_FALSE(gameCameraDirector::addCondition(&set, 0, 0.0f));
    EXPECT_EQ(set.conditions.size(), 255u);
    EXPECT_EQ(set.rules.back().conditionCount, 255);
    // Actions are counted apart from conditions: 255 still fit although the conditions are full.
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(gameCameraDirector::addAction(&set, 6, 1.0f, 0.0f));
    EXPECT_FALSE(gameCameraDirector::addAction(&set, 6, 1.0f, 0.0f));
}

TEST_F(CameraDirector, WorkStatusAndClock)
{
    gameCameraWorkClock& c = gameCameraDirector::state().clock;
    c.kind = 0;
    EXPECT_EQ(gameCameraDirector::workStatus(), 7u);
    c.kind = 5;
    EXPECT_EQ(gameCameraDirector::workStatus(), 7u);
    c.kind = 3;
    c.sequenceLength = 60.0f;
    c.sequenceTime = 0.0f;
    struct Case {
        float time, end;
        std::uint32_t status;
    };
    // Bit 1 says the work has reached its end, bit 4 that it may be cut. With 0.1 s left at 0.6 a
    // cut is allowed, with 0.4 s left it is not; a work only 0.3 s old is over but still may not
    // be cut.
    const Case cases[] = {
        {0.4f, 5.0f, 0u},  {2.1f, 5.0f, 4u}, {0.6f, 0.7f, 4u},
        {0.6f, 1.0f, 0u},  {5.0f, 5.0f, 5u}, {0.3f, 0.2f, 1u},
    };
    for (const Case& k : cases) {
        c.time = k.time;
        c.end = k.end;
        EXPECT_EQ(gameCameraDirector::workStatus(), k.status) << k.time << " " << k.end;
    }
    // Near the end of the sequence nothing may be cut.
    c.sequenceTime = 59.0f;
    // The end is still 0.2 from the last row, so this work is long over and would otherwise allow
    // a cut, as the 5.0 row does. Only the 1 s left of the 60 s sequence clears bit 4.
    c.time = 3.0f;
    EXPECT_EQ(gameCameraDirector::workStatus() & 4u, 0u);
}

TEST_F(CameraDirector, PositionChoiceRules)
{
    gameCameraShotPlan plan;
    plan.setMain(27);
    plan.setSecond(27);
    // Main and second subject are the same, so the test refuses the shot and leaves the distance
    // at 20000 squared.
    EXPECT_FALSE(gameCameraPositionChoice::shotTest(&plan, 15, 0.0f));
    EXPECT_FLOAT_EQ(plan.secondDistSq, 400000000.0f);
    for (std::uint8_t p : {41, 42, 43}) {
        plan.setPosition(p);
        plan.planFlags = static_cast<std::uint8_t>(plan.planFlags | gameCameraShotPlan::kNewShot);
        EXPECT_FALSE(gameCameraPositionChoice::positionSuits(&plan)) << int(p);
    }
    // Angles are 16-bit turns and the difference is taken the short way round: 0x1000 minus 0xF000
    // wraps to 0x2000. An exact half turn stays 0x8000.
    EXPECT_EQ(gameCameraPositionChoice::foldedAngle(0x1000, 0xF000), 0x2000);
    EXPECT_EQ(gameCameraPositionChoice::foldedAngle(0, 0x8000), 0x8000);

    // The camera on air is never chosen unless it ends as the list's head.
    v->setMainSubject(29);
    v->startPositionMove(12);
    std::int32_t list[43];
    gameCameraPositionChoice::orderByDistance(27, list);
    std::int32_t onAirFirst[43];
    onAirFirst[0] = 12;
    // Keeps the distance order of the other 42 cameras behind camera 12. This relies on the list
    // holding 12 exactly once; otherwise k would run past the array.
    for (std::int32_t i = 0, k = 1; i < 43; ++i)
        if (list[i] != 12)
            onAirFirst[k++] = list[i];
    for (int round = 0; round < 20; ++round) {
        gameCameraShotPlan p;
        p.setMain(27);
        p.highShare = static_cast<std::uint8_t>(round * 5);
        p.middleShare = 10;
        gameCameraPositionChoice::choosePosition(&p, onAirFirst);
        EXPECT_NE(p.position, 12);
        EXPECT_LT(p.position, 43);
    }
    // With every candidate unsuitable the list's head is taken.
    std::int32_t only[43];
    for (std::int32_t& x : only)
        x = 41;
    // Position 41 was refused above and 12 is on air, so no entry qualifies and only the fallback
    // can answer.
    only[0] = 12;
    gameCameraShotPlan q;
    q.setMain(27);
    gameCameraPositionChoice::choosePosition(&q, only);
    EXPECT_EQ(q.position, 12);
}

TEST_F(CameraDirector, RaisedSharePicksRaisedCamerasFirst)
{
    v->setMainSubject(29);
    std::int32_t list[43];
    gameCameraPositionChoice::orderByDistance(27, list);
    gameCameraShotPlan p;
    p.setMain(27);
    p.highShare = 100;
    gameCameraPositionChoice::choosePosition(&p, list);
    ASSERT_LT(p.position, 43);
    bool raisedSuits = false;
    for (std::int32_t i = 0; i < 43; ++i) {
        const gameCameraPosition::Entry* e = gameCameraPosition::getEntry(i);
        // A raised camera has neither of these two bits set.
        if ((e->flags & 0xC0u) != 0)
            continue;
        gameCameraShotPlan t;
        t.setMain(27);
        t.setPosition(static_cast<std::uint8_t>(i));
        raisedSuits = raisedSuits || gameCameraPositionChoice::positionSuits(&t);
    }
    // Without a raised camera that suits, the choice could rightly fall on another kind and the
    // last check would mean nothing.
    ASSERT_TRUE(raisedSuits);
    EXPECT_EQ(gameCameraPosition::getEntry(p.position)->flags & 0xC0u, 0u);
}

TEST(GameCameraDirectorCamera, CardSceneFoulViewsNeverRepeat)
{
    std::int32_t last = 0;
    std::int32_t previous = -1;
    std::set<std::int32_t> seen;
    for (std::uint32_t r = 0; r < 500; ++r) {
        // The unsigned product wraps, giving spread-out draws that are the same on each run, so a
        // failure can be repeated.
        const std::uint32_t draw = (r * 2654435761u) >> 7;
        const std::int32_t id = gameCameraCardFoulScript(14, &last, draw);
        EXPECT_GE(id, 5000);
        EXPECT_LE(id, 5005);
        EXPECT_NE(id, previous);
        previous = id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 6u);
    const std::pair<std::int32_t, std::int32_t> bases[] = {{2, 5066},  {3, 5060},  {4, 5042},  {5, 5048},
                                                           {6, 5054},  {10, 5024}, {11, 5030}, {12, 5018},
                                                           {13, 5036}, {15, 5006}, {16, 5012}, {99, 5078}};
    for (const auto& b : bases) {
        // Starting from 5 keeps a draw of 0 from counting as a repeat, so the group's first view
        // comes back.
        std::int32_t l = 5;
        EXPECT_EQ(gameCameraCardFoulScript(b.first, &l, 0), b.second) << b.first;
    }
}
