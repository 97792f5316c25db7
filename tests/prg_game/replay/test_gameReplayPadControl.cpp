// A replay under a person's pad: the slow start, the step buttons, the
// stick, the end button and the skip; the goal replays' skip and what
// follows it; the foul replay's creep up to the foul, its wait there and
// the line it shows; and the match's free-kick event stopping the live
// recording.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg_system/test_sysPadFixture.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayRecorder.h"
#include "prg/game/replay/gameReplayStatus.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

constexpr std::int32_t kSize = 600;

// What the replay tells its owner: every code, and each foul line message.
class Owner : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        if (m->code == 0x3000040)
            markers.push_back(*static_cast<gameReplayMarkerMsg*>(m));
        return true;
    }
    std::vector<std::int32_t> codes;
    std::vector<gameReplayMarkerMsg> markers;
};

// A full live ring (oldest frame 0, newest 599): the ball's x is the
// frame's number, its z 5000; one pad.
class PadReplay : public padtest::PadFixture {
protected:
    void SetUp() override
    {
        PadFixture::SetUp();
        store = datmanReplayAcquire();
        ASSERT_NE(store, nullptr);
        ring = &store->rings[0];
        for (std::int32_t i = 0; i < kSize; ++i) {
            std::uint8_t* f = datmanReplayFrame(ring, static_cast<std::uint32_t>(i));
            datmanReplayResetFrame(f);
            datmanReplaySetBallPosition(f, zqVec3{static_cast<float>(i), -28.0f, 5000.0f});
            f[kDatmanReplayFrameState] = 1;
            for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e)
                datmanReplaySetEntryPosition(f, e, zqVec3{100.0f * static_cast<float>(e), 0.0f, 0.0f});
        }
        ring->next = datmanReplayPos(0, kSize);
        ring->newest = datmanReplayPos(kSize - 1, kSize);
        datmanReplayRingEncode(ring);
        first = env.fake->addJoystick("Pad", 2, 12, 1);
        start();
        frame();
    }
    void TearDown() override
    {
        if (r != nullptr)
            r->owner = nullptr;
        r.reset();
        datmanReplayClear(&store->rings[0]);
        datmanReplayRelease();
        PadFixture::TearDown();
    }
    // A replay of `kind` steered by pad 0: begun and set up.
    void play(std::uint8_t kind, const game::ReplayMatchFacts& facts = {})
    {
        if (r != nullptr)
            r->owner = nullptr;
        r = std::make_unique<game::ReplayManager>();
        ASSERT_TRUE(r->attachStore());
        r->owner = &owner;
        r->takeFacts = false;
        r->facts = facts;
        r->kind = kind;
        r->pad = 0;
        r->state = game::ReplayManager::kSetup;
        r->beginPlayback();
        ASSERT_EQ(r->state, game::ReplayManager::kSetup);
        r->setupKind();
    }
    // One frame with these controls down (the others up), then a step: 0..11
    // are the pad's buttons, 12..15 its hat pushed up, right, down or left.
    bool step(std::vector<std::uint32_t> down = {})
    {
        for (std::uint32_t b = 0; b < 12; ++b)
            env.fake->setButton(first, b, false);
        env.fake->setHat(first, 0, pf::kInputHatCentred);
        for (std::uint32_t b : down) {
            if (b < 12)
                env.fake->setButton(first, b, true);
            else
                env.fake->setHat(first, 0, 9000 * (b - 12));
        }
        frame();
        return r->stepPlayback();
    }
    float moved() const { return r->playPosition - r->previousPosition; }

    datmanReplayDataManager* store = nullptr;
    datmanReplayRing* ring = nullptr;
    pf::InputGuid first{};
    Owner owner;
    std::unique_ptr<game::ReplayManager> r;
};

// The overview starts slow (half a frame a step); a step control plays half
// a frame forward (13, the hat right) or back (15, left) and ends the slow play, so that with
// nothing pressed the head then stands; the stick sets the speed, four
// times over with a step button; button 1 ends the replay.
TEST_F(PadReplay, TheOverviewFollowsTheStepButtonsTheStickAndTheEndButton)
{
    play(4);
    ASSERT_EQ(r->headIndex(), 299);
    ASSERT_EQ(r->slow, 1);
    EXPECT_FALSE(step());
    EXPECT_FLOAT_EQ(moved(), 0.5f) << "slow";
    EXPECT_FALSE(step({13}));
    EXPECT_FLOAT_EQ(moved(), 0.5f) << "a step forward";
    EXPECT_EQ(r->slow, 0);
    EXPECT_FALSE(step({13}));
    EXPECT_FLOAT_EQ(moved(), 0.0f) << "a held step button steps once";
    EXPECT_FALSE(step());
    EXPECT_FLOAT_EQ(moved(), 0.0f) << "the head stands once the slow play has ended";
    EXPECT_FALSE(step({15}));
    EXPECT_FLOAT_EQ(moved(), -0.5f) << "a step back";

    env.fake->setAxis(first, 0, padtest::rawAxis(0.6f));
    EXPECT_FALSE(step());
    EXPECT_NEAR(moved(), 0.6f, 1e-4f) << "the stick's speed";
    EXPECT_FALSE(step({13}));
    EXPECT_NEAR(moved(), 2.4f, 4e-4f) << "four times the stick with a step button";
    env.fake->setAxis(first, 0, 32768);
    EXPECT_FALSE(step());

    EXPECT_TRUE(step({1})) << "the end button";
}

// The skip button (8) ends a replay, except in the frame in which button 9
// went down.
TEST_F(PadReplay, TheSkipButtonEndsTheReplayButNotWithTheOverlayButton)
{
    play(4);
    EXPECT_FALSE(step({8, 9})) << "button 9 pressed in the same frame";
    EXPECT_EQ(r->ended, 0);
    EXPECT_TRUE(step({8, 9})) << "button 9 only held";
    EXPECT_EQ(r->ended, 1);
    EXPECT_TRUE(r->isSkipRequested()) << "once ended it stays skipped";
}

// A goal replay skipped: the overview follows (kind 8), and the second view
// also fades at kind 0; in the highlight show nothing
// follows and the fade is kind 2.
TEST_F(PadReplay, ASkippedGoalReplayGoesOnToTheOverviewOutsideTheHighlightShow)
{
    struct Case {
        std::uint8_t kind, highlight;
        std::uint8_t followUp, fadeKind;
    } cases[] = {{5, 0, 8, 0}, {6, 0, 8, 0}, {5, 1, 13, 2}, {6, 1, 13, 2}};
    for (const Case& c : cases) {
        // Kind 5 is set up as kind 0 (a goal); 6 and 7 as themselves.
        play(c.kind == 5 ? 0 : c.kind);
        r->highlight = c.highlight;
        r->fadeKind = 99;
        ASSERT_EQ(r->kind, c.kind);
        r->seek(r->startIndex());
        EXPECT_FALSE(step()) << int(c.kind) << " plays on";
        EXPECT_TRUE(step({8})) << int(c.kind) << " skipped";
        EXPECT_EQ(r->followUp, c.followUp) << int(c.kind) << " highlight " << int(c.highlight);
        if (c.kind != 5 || c.highlight != 0)
            EXPECT_EQ(r->fadeKind, c.fadeKind) << int(c.kind) << " highlight " << int(c.highlight);
        else
            EXPECT_EQ(r->fadeKind, 99) << "kind 5 keeps its fade";
    }
}

// The foul replay: the ball passes the foul spot at frame 410, so the
// replay starts a second before it (350). Up to the foul the head creeps at
// an eighth of a frame a step; on reaching it the line is shown, the head
// waits there a second (60 steps), and then plays on at up to half a frame
// a step. The line is shown at the set-up and taken away at the end, with
// its colour bytes 200, 200, 0, 255.
TEST_F(PadReplay, TheFoulReplayCreepsUpToTheFoulWaitsThereAndShowsItsLine)
{
    game::ReplayMatchFacts f;
    f.foulSpot[0] = 410.0f;
    f.foulSpot[1] = 5000.0f;
    play(1, f);
    ASSERT_EQ(r->startIndex(), 350);
    ASSERT_EQ(r->markerFrame, 410);
    ASSERT_EQ(owner.markers.size(), 1u) << "the set-up shows the line";
    EXPECT_EQ(owner.markers[0].shown, 1);

    int creeping = 0;
    while (r->headIndex() != 410 && creeping < 1000) {
        ASSERT_FALSE(step());
        ASSERT_FLOAT_EQ(moved(), 0.125f) << "at " << r->playPosition;
        ++creeping;
    }
    EXPECT_EQ(creeping, 60 * 8) << "sixty frames at an eighth";
    ASSERT_EQ(owner.markers.size(), 2u) << "reaching the foul shows the line again";
    EXPECT_EQ(owner.markers[1].shown, 1);
    for (int i = 0; i < 60; ++i) {
        ASSERT_FALSE(step());
        ASSERT_FLOAT_EQ(moved(), 0.0f) << "waiting, step " << i;
    }
    // On the foul's frame (0 since it) the least speed, then half a frame.
    int onFoul = 0;
    while (r->headIndex() == 410) {
        ASSERT_FALSE(step());
        EXPECT_FLOAT_EQ(moved(), 0.125f);
        ++onFoul;
    }
    EXPECT_EQ(onFoul, 8);
    EXPECT_FALSE(step());
    EXPECT_FLOAT_EQ(moved(), 0.5f) << "a frame past the foul";
    EXPECT_EQ(owner.markers.size(), 2u) << "the line is shown once on the way";

    r->state = game::ReplayManager::kEnd;
    for (int i = 0; i < 5 && r->state == game::ReplayManager::kEnd; ++i)
        r->finish();
    ASSERT_EQ(owner.markers.size(), 3u);
    const gameReplayMarkerMsg& off = owner.markers[2];
    EXPECT_EQ(off.shown, 0) << "the end takes the line away";
    EXPECT_EQ(off.position, 0.0f);
    EXPECT_EQ(off.colour[0], 200);
    EXPECT_EQ(off.colour[1], 200);
    EXPECT_EQ(off.colour[2], 0);
    EXPECT_EQ(off.colour[3], 255);

    // A second foul replay on the same manager (as the match's is kept for
    // the whole match) shows its line and waits again.
    owner.markers.clear();
    r->kind = 1;
    r->state = game::ReplayManager::kSetup;
    r->beginPlayback();
    ASSERT_EQ(r->state, game::ReplayManager::kSetup);
    r->setupKind();
    while (r->headIndex() != 410)
        ASSERT_FALSE(step());
    ASSERT_FALSE(step());
    EXPECT_FLOAT_EQ(moved(), 0.0f) << "the second replay waits on its foul too";
    EXPECT_EQ(owner.markers.size(), 2u);
}

// A free kick whose wall kept the taker waiting goes back to its set-up
// (match event 23): the live recording stops until the set-up starts it
// again.
TEST(ReplayMatchEvents, TheFreeKickSetUpAgainStopsTheLiveRecording)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->recorder, nullptr);
    m->recorder->start(0);
    ASSERT_EQ(m->recorder->active, 1);
    gameEventRequest r;
    gameEventBuildHeader(&r, m->localPeer, 23);
    m->dispatchEvent(&r);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(m->recorder->active, 0) << "the recording stopped";
    s.match.end();
}

}  // namespace
