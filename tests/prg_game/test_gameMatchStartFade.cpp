// The match's screen transitions over a transition manager stand-in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameScreenFade.h"
#include "prg/game/gameTypes.h"

namespace {

// Counts what it hears.
class Listener : public sysActor {
public:
    // Takes a null message without recording it and answers true in either case. The two lists
    // grow together, so the same index in both belongs to one message.
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr) {
            codes.push_back(m->code);
            forced.push_back(m->force);
        }
        return true;
    }
    std::vector<std::int32_t> codes;
    std::vector<std::uint8_t> forced;
};

// A transition manager of 32 ids: a request makes the id current in its
// opening state (3); the test moves states and progress by hand.
class FakeTransitions : public gameFadeTransitions {
public:
    std::uint32_t count() const override { return ids; }
    std::uint32_t currentId() const override { return current; }
    // An id that was never requested or put in a state by hand counts as idle.
    std::int32_t state(std::uint32_t id) const override
    {
        auto it = states.find(id);
        return it == states.end() ? kIdle : it->second;
    }
    float progress() const override { return progressValue; }
    void setFlag(std::uint8_t v) override { flag = v; }
    // The duration is only recorded. The id is opening at once, so gameFadeIsBusy sees a running
    // transition directly after a start.
    void request(std::uint32_t id, float duration) override
    {
        requests.push_back({id, duration});
        current = id;
        states[id] = 3;
    }
    // Moves to closing but leaves progressValue alone, so a transition sent on from progress 0 is
    // still busy afterwards.
    void proceed(float duration) override
    {
        proceeds.push_back(duration);
        states[current] = kClosing;
    }
    void prepare(std::uint32_t id, sysActor* actor) override { prepared.push_back({id, actor}); }
    void stop(std::uint32_t id) override { stopped.push_back(id); }
    sysActor* companion() const override { return companionActor; }

    // Puts an id current in a state.
    void run(std::uint32_t id, std::int32_t s, float p = 0.0f)
    {
        current = id;
        states[id] = s;
        progressValue = p;
    }

    std::uint32_t ids = 32;
    // At or above ids, so the manager starts out with no transition running.
    std::uint32_t current = 99;
    std::map<std::uint32_t, std::int32_t> states;
    float progressValue = 0.0f;
    // Neither 0 nor 1, so both values the fade actor writes can be told from the initial one.
    std::uint8_t flag = 7;
    struct Request {
        std::uint32_t id;
        float duration;
    };
    std::vector<Request> requests;
    std::vector<float> proceeds;
    std::vector<std::pair<std::uint32_t, sysActor*>> prepared;
    std::vector<std::uint32_t> stopped;
    sysActor* companionActor = nullptr;
};

// Puts the fake in the global manager pointer for the length of one test. TearDown takes it out
// again, also after a failed assertion, because the fake dies with the fixture.
class ScreenFade : public ::testing::Test {
protected:
    void SetUp() override { gameFadeSetTransitions(&fake); }
    void TearDown() override { gameFadeSetTransitions(nullptr); }
    FakeTransitions fake;
};

TEST(ScreenFadeWithoutManager, EverythingAnswersFree)
{
    // Set explicitly because this test does not use the fixture, and the answers must not depend
    // on what ran before.
    gameFadeSetTransitions(nullptr);
    EXPECT_TRUE(gameFadeStart(1, nullptr, 0.5f));
    EXPECT_FALSE(gameFadeIsBusy());
    EXPECT_TRUE(gameFadeIsIdle());
    EXPECT_TRUE(gameFadeIsOff());
    EXPECT_TRUE(gameFadeSetParam(0.3f));
    gameFadeNotifyOwner();  // no companion to tell
}

TEST(ScreenFadeTables, KindsAndClasses)
{
    struct Case {
        std::int32_t kind;
        std::uint32_t id;
    } kinds[] = {{0, 31}, {1, 2}, {2, 3}, {8, 3}, {9, 3}, {10, 3}, {3, 1}, {7, 2}, {11, 2}, {-5, 2}};
    // Kinds without an entry of their own, negative ones included, give id 2. Kinds 4 to 6 are
    // missing from the table because their answer depends on the current fade actor.
    for (const Case& c : kinds)
        EXPECT_EQ(gameFadeKindToId(c.kind), c.id) << c.kind;
    struct ClassCase {
        std::uint32_t id;
        std::int32_t klass;
    } classes[] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}, {4, 5}, {17, 5}, {30, 5}, {31, 0}, {32, 1}, {1000, 1}};
    // The class decides whether a start keeps its duration and from which progress a closing
    // transition counts as free. Ids 0 and 31 are class 0, and those from 32 on fall back to class
    // 1.
    for (const ClassCase& c : classes)
        EXPECT_EQ(gameFadeClass(c.id), c.klass) << c.id;
}

TEST_F(ScreenFade, KindZeroNeverStartsAndAnswersDone)
{
    EXPECT_TRUE(gameFadeStart(0, nullptr, 1.0f));
    EXPECT_TRUE(fake.requests.empty());
    // Not even over a running transition.
    fake.run(2, 3);
    EXPECT_TRUE(gameFadeStart(0, nullptr, 1.0f));
    EXPECT_TRUE(fake.requests.empty());
}

TEST_F(ScreenFade, StartKeepsDurationOnlyForClassOne)
{
    // Kind 1 is id 2, class 1: the duration stays; kind 2 is id 3, class 2:
    // it opens at once.
    EXPECT_FALSE(gameFadeStart(1, nullptr, 0.5f));
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests[0].id, 2u);
    EXPECT_FLOAT_EQ(fake.requests[0].duration, 0.5f);
    // The request above left id 2 opening, and a running transition blocks any start. Making 99
    // current, above the count of 32, means none runs.
    fake.run(99, FakeTransitions::kIdle);
    gameFadeStart(2, nullptr, 0.5f);
    ASSERT_EQ(fake.requests.size(), 2u);
    EXPECT_EQ(fake.requests[1].id, 3u);
    EXPECT_FLOAT_EQ(fake.requests[1].duration, 0.0f);
    // An id the manager does not have is not requested.
    fake.run(99, FakeTransitions::kIdle);
    // Valid ids are now 0 and 1, so id 2 for kind 1 is out of range. Nothing is requested, nothing
    // runs, and the start answers true.
    fake.ids = 2;
    EXPECT_TRUE(gameFadeStart(1, nullptr, 0.5f));
    EXPECT_EQ(fake.requests.size(), 2u);
}

TEST_F(ScreenFade, RunningTransitionIsNeverInterrupted)
{
    fake.run(3, 3);
    EXPECT_FALSE(gameFadeStart(1, nullptr, 0.5f)) << "busy while the other one opens";
    EXPECT_TRUE(fake.requests.empty());
    // In its hold the other one is not busy: the start answers free but
    // still starts nothing.
    fake.run(3, FakeTransitions::kHold);
    EXPECT_TRUE(gameFadeStart(1, nullptr, 0.5f));
    EXPECT_TRUE(fake.requests.empty());
}

TEST_F(ScreenFade, BusyByStateClassAndProgress)
{
    struct Case {
        std::uint32_t id;
        std::int32_t state;
        float progress;
        bool busy;
    } cases[] = {
        {2, 3, 0.9f, true},          // opening
        {2, 4, 0.0f, false},         // holding
        {2, 6, 0.0f, false},         // idle
        {2, 0, 0.0f, true},          // any other state
        {3, 5, 0.19f, true},         // class 2 closing: free from 0.2
        {3, 5, 0.2f, false},
        {1, 5, 0.19f, true},         // class 3 the same
        {1, 5, 0.25f, false},
        {2, 5, 0.2f, true},          // class 1 closing: free from 0.5
        {2, 5, 0.49f, true},
        {2, 5, 0.5f, false},
        {7, 5, 0.49f, true},         // class 5
        {7, 5, 0.5f, false},
        {0, 5, 1.0f, true},          // class 0 stays busy while closing
    };
    // While closing, classes 2 and 3 are free from progress 0.2 and classes 1 and 5 from 0.5, each
    // limit included; class 0 has no such limit. Progress plays no part in the other states:
    // opening at 0.9 is still busy.
    for (const Case& c : cases) {
        fake.run(c.id, c.state, c.progress);
        EXPECT_EQ(gameFadeIsBusy(), c.busy) << c.id << " " << c.state << " " << c.progress;
    }
    // A current id at or above the count means none runs.
    fake.states[40] = 3;
    // State 3 would be busy for a valid id, so the false answer can only come from 40 not being
    // below 32.
    fake.run(40, 3);
    fake.ids = 32;
    EXPECT_FALSE(gameFadeIsBusy());
    EXPECT_TRUE(gameFadeIsOff());
}

TEST_F(ScreenFade, HoldIsIdleButNotOff)
{
    // Idle means that nothing is moving, which holds both in the hold and after the end; off is
    // true only once the transition has ended or none runs.
    fake.run(2, FakeTransitions::kHold);
    EXPECT_TRUE(gameFadeIsIdle());
    EXPECT_FALSE(gameFadeIsOff());
    fake.run(2, 3);
    EXPECT_FALSE(gameFadeIsIdle());
    EXPECT_FALSE(gameFadeIsOff());
    fake.run(2, FakeTransitions::kIdle);
    EXPECT_TRUE(gameFadeIsIdle());
    EXPECT_TRUE(gameFadeIsOff());
}

TEST_F(ScreenFade, SetParamGoesOnOnlyFromTheHold)
{
    fake.run(2, 3);
    EXPECT_FALSE(gameFadeSetParam(0.7f));
    EXPECT_TRUE(fake.proceeds.empty());
    // The call passes 0.7 to proceed, which sets the fake to closing. Id 2 is class 1 and progress
    // is 0, below 0.5, so the answer is busy.
    fake.run(2, FakeTransitions::kHold, 0.0f);
    EXPECT_FALSE(gameFadeSetParam(0.7f)) << "closing from progress 0 is busy";
    ASSERT_EQ(fake.proceeds.size(), 1u);
    EXPECT_FLOAT_EQ(fake.proceeds[0], 0.7f);
}

TEST_F(ScreenFade, FadeActorKeepsTheScreensIdAndRelays)
{
    // Without an owner no actor is made.
    EXPECT_EQ(gameFadeActor::create(nullptr, 5), nullptr);
    Listener screen;
    Listener companion;
    fake.companionActor = &companion;

    gameFadeActor* actor = gameFadeActor::create(&screen, -1);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(gameFadeActor::current(), actor);
    EXPECT_EQ(actor->owner, &screen);
    EXPECT_EQ(actor->fadeId, 4) << "kind -1 is the screen's own id";
    EXPECT_EQ(fake.flag, 0) << "the start clears the manager's flag";
    EXPECT_NE(actor->flags & zqNode::kAskBeforeEnd, 0u);
    ASSERT_EQ(fake.prepared.size(), 1u);
    EXPECT_EQ(fake.prepared[0].first, 4u);
    EXPECT_EQ(fake.prepared[0].second, actor);
    // Kinds 4 to 6 use the screen's id.
    for (std::int32_t kind : {4, 5, 6})
        EXPECT_EQ(gameFadeKindToId(kind), 4u);

    sysActorMessage tick;
    tick.code = gameMsg::kFrameTick;
    // The frame tick is passed to the companion as one unforced relay message and answered with
    // false, unlike the end and unknown messages below.
    EXPECT_FALSE(actor->handleMessage(&tick));
    ASSERT_EQ(companion.codes.size(), 1u);
    EXPECT_EQ(companion.codes[0], gameFadeActor::kRelayCode);
    EXPECT_EQ(companion.forced[0], 0);
    sysActorMessage end;
    end.code = sysActorMessage::kEnd;
    // The actor carries kAskBeforeEnd; it agrees to the end with true and sets the manager's flag
    // to 1 as it does so.
    EXPECT_TRUE(actor->handleMessage(&end));
    EXPECT_EQ(fake.flag, 1);
    sysActorMessage other;
    other.code = 0x3000001;
    EXPECT_TRUE(actor->handleMessage(&other));
    // Still the one message from the tick: neither the end nor an unknown code is relayed.
    EXPECT_EQ(companion.codes.size(), 1u);
    gameFadeNotifyOwner();
    EXPECT_EQ(companion.codes.size(), 2u);

    // Ending the screen's children ends the fade actor, which stops its own id 4 and clears
    // current(). The actor pointer is not used after this.
    sysActor::killChildren(&screen);
    ASSERT_EQ(fake.stopped.size(), 1u);
    EXPECT_EQ(fake.stopped[0], 4u);
    EXPECT_EQ(gameFadeActor::current(), nullptr);
    EXPECT_EQ(gameFadeKindToId(5), 2u) << "without a screen's actor the usual transition";
}

TEST_F(ScreenFade, FadeActorOfAnExplicitKind)
{
    Listener screen;
    gameFadeActor* actor = gameFadeActor::create(&screen, 17);
    ASSERT_NE(actor, nullptr);
    // With a kind of 0 or more the actor takes that number as its id, and kinds 4 to 6 then lead
    // there instead of to 4.
    EXPECT_EQ(gameFadeKindToId(6), 17u);
    fake.run(99, FakeTransitions::kIdle);
    gameFadeStart(6, &screen, 0.5f);
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests[0].id, 17u);
    EXPECT_FLOAT_EQ(fake.requests[0].duration, 0.0f) << "class 5 opens at once";
    // Ends the actor while the fake is still installed and screen still exists, so no current
    // actor is left for the next test.
    sysActor::killChildren(&screen);
}

}  // namespace
