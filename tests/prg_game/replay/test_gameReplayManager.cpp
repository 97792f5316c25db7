// The replay manager on a recorded ring of its own: the play head's limits,
// seeking, target cycling, which recorded stretch each replay kind plays,
// and a damaged ring that ends the replay at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prg/game/gameScreenFade.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace {

constexpr std::int32_t kSize = 600;

// A full live ring (oldest frame 0, newest 599), every frame with data:
// the ball's x is the frame's number, its z far off the middle (5000), the
// frame kind 1; a test changes frames before `seal` stores them the way
// the recorder does (older frames as differences).
class RecordedRing : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = datmanReplayAcquire();
        ASSERT_NE(store, nullptr);
        ring = &store->rings[0];
        ASSERT_EQ(datmanReplayPosSize(ring->next), static_cast<std::uint32_t>(kSize));
        fill();
    }
    void fill()
    {
        for (std::int32_t i = 0; i < kSize; ++i) {
            std::uint8_t* f = frame(i);
            datmanReplayResetFrame(f);
            datmanReplaySetBallPosition(f, zqVec3{static_cast<float>(i), -28.0f, 5000.0f});
            f[kDatmanReplayFrameState] = 1;
            for (std::uint32_t e = 0; e < kDatmanReplayEntries; ++e)
                datmanReplaySetEntryPosition(f, e, zqVec3{100.0f * static_cast<float>(e), 0.0f, 2.0f * i});
        }
        ring->next = datmanReplayPos(0, kSize);
        ring->newest = datmanReplayPos(kSize - 1, kSize);
    }
    // The ring of the kinds' tables: the ball stands still up to frame 300
    // (a stoppage), then moves; a run of stoppage frames from 520 to 539; a
    // frame near the middle of the pitch across (|z| < 2344) at 480.
    void stoppageRing()
    {
        for (std::int32_t i = 0; i < kSize; ++i)
            datmanReplaySetBallPosition(frame(i), zqVec3{i < 300 ? 0.0f : static_cast<float>(i), -28.0f,
                                                         i == 480 ? 100.0f : 5000.0f});
        for (std::int32_t i = 520; i < 540; ++i)
            frame(i)[kDatmanReplayFrameState] = 4;
    }
    // The short live record (120 frames): full of frames, or empty.
    void fillShortRing(bool withFrames)
    {
        datmanReplayRing* shortRing = &store->rings[1];
        const std::uint32_t shortSize = datmanReplayPosSize(shortRing->next);
        ASSERT_EQ(shortSize, 120u);
        for (std::uint32_t i = 0; i < shortSize; ++i) {
            std::uint8_t* f = datmanReplayFrame(shortRing, i);
            datmanReplayResetFrame(f);
            if (withFrames)
                datmanReplaySetBallPosition(f, zqVec3{1000.0f + static_cast<float>(i), -28.0f, 5000.0f});
        }
        shortRing->next = datmanReplayPos(0, shortSize);
        shortRing->newest = datmanReplayPos(shortSize - 1, shortSize);
        datmanReplayRingEncode(shortRing);
    }
    void TearDown() override
    {
        delete r;
        if (store != nullptr) {
            datmanReplayClear(&store->rings[0]);
            datmanReplayClear(&store->rings[1]);
            datmanReplayRelease();
        }
    }
    std::uint8_t* frame(std::int32_t i) { return datmanReplayFrame(ring, static_cast<std::uint32_t>(i)); }
    void seal() { datmanReplayRingEncode(ring); }
    // A manager that plays `kind` with the given facts: begin, then set-up.
    game::ReplayManager* play(std::uint8_t kind, const game::ReplayMatchFacts& facts = {})
    {
        seal();
        r = new game::ReplayManager();
        EXPECT_TRUE(r->attachStore());
        r->takeFacts = false;
        r->facts = facts;
        r->kind = kind;
        r->state = game::ReplayManager::kSetup;
        r->beginPlayback();
        if (r->state == game::ReplayManager::kSetup)
            r->setupKind();
        return r;
    }

    datmanReplayDataManager* store = nullptr;
    datmanReplayRing* ring = nullptr;
    game::ReplayManager* r = nullptr;
};

TEST_F(RecordedRing, TheHeadStopsOnTheEndAndTheStartAndASeekOutsideLandsOnTheStart)
{
    play(5);
    ASSERT_EQ(r->startIndex(), 0);
    ASSERT_EQ(r->endIndex(), kSize - 1);
    // Decoding gave the recorded positions back.
    EXPECT_FLOAT_EQ(datmanReplayBallPosition(frame(17)).x, 17.0f);
    EXPECT_FLOAT_EQ(datmanReplayEntryPosition(frame(17), 3).z, 34.0f);

    r->seek(kSize - 3);
    r->advance(0.9f);
    r->advance(0.9f);
    r->advance(5.0f);
    EXPECT_FLOAT_EQ(r->playPosition, static_cast<float>(kSize - 1)) << "a long forward step stops on the end frame";
    EXPECT_EQ(r->headIndex(), kSize - 1);
    r->seek(2);
    r->advance(-0.5f);
    r->advance(-7.0f);
    EXPECT_FLOAT_EQ(r->playPosition, 0.0f) << "a long backward step stops on the start frame";
    EXPECT_EQ(r->reverse, 1);

    // A range that wraps: start 500, end 99; 300 lies outside.
    r->startPos = (kSize << 16) | 500u;
    r->endPos = (kSize << 16) | 99u;
    r->seek(300);
    EXPECT_EQ(r->headIndex(), 500);
    r->seek(50);
    EXPECT_EQ(r->headIndex(), 50) << "inside the wrapped range";
    // The step across the ring's seam counts the short way.
    r->previousPosition = 598.0f;
    r->playPosition = 1.0f;
    EXPECT_FLOAT_EQ(r->stepDistance(), 3.0f);
}

TEST_F(RecordedRing, ARecordMadeAtTheOtherRatePlaysAtTwiceOrHalfTheStep)
{
    play(5);
    r->seek(100);
    r->facts.halfRateGame = true;
    r->facts.rateByte = 0;
    r->advance(0.5f);
    EXPECT_FLOAT_EQ(r->playPosition, 101.0f) << "a full-rate record in half-rate mode";
    r->facts.halfRateGame = false;
    r->facts.rateByte = 0x80;
    r->advance(1.0f);
    EXPECT_FLOAT_EQ(r->playPosition, 101.5f) << "a half-rate record at full rate";
}

TEST_F(RecordedRing, CyclingTheTargetSkipsTheOfficialsAndIneligiblePlayersButNeverTheBall)
{
    play(5);
    r->targetCycle = 20;
    r->eligible[21] = 0;
    r->cycleTarget(1);
    EXPECT_EQ(r->targetChannel, 22) << "21 is not eligible";
    r->cycleTarget(1);
    EXPECT_EQ(r->targetChannel, 0) << "23..25 are never eligible; the ball always is";
    r->cycleTarget(-1);
    EXPECT_EQ(r->targetChannel, 22);
    for (auto& e : r->eligible)
        e = 0;
    r->cycleTarget(1);
    EXPECT_EQ(r->targetChannel, 0);
}

// Which stretch of the recording each kind plays: the range, where the
// head starts and what follows.
struct KindCase {
    const char* name;
    std::uint8_t kind;
    std::int32_t start, end, head;
    std::uint8_t kindAfter, followUp;
    std::int32_t record = 0;    // the store record played (1: the short one)
    bool shortRecord = false;   // the short record holds its 120 frames
};

class ReplayKinds : public RecordedRing, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ReplayKinds, PlaysItsStretchOfTheRecording)
{
    const KindCase& c = GetParam();
    stoppageRing();
    fillShortRing(c.shortRecord);
    game::ReplayMatchFacts f;
    f.scorerSlot = 9;
    f.foulLength = 200;                 // R
    f.foulSpot[0] = 410.0f;             // the ball passes it at frame 410
    f.foulSpot[1] = 5000.0f;
    play(c.kind, f);
    EXPECT_EQ(r->startIndex(), c.start);
    EXPECT_EQ(r->endIndex(), c.end);
    EXPECT_EQ(r->headIndex(), c.head);
    EXPECT_EQ(r->kind, c.kindAfter);
    EXPECT_EQ(r->followUp, c.followUp);
    EXPECT_EQ(r->playedRecord, c.record);
    EXPECT_EQ(r->state, game::ReplayManager::kSetup);
}

// Worked by hand at 60 frames a second (L = 180):
// 0: becomes kind 5 with kind 6 to follow, from the oldest frame.
// 1: the ball is nearest the foul spot at 410; the start moves F = 60
//    frames before it; the head starts at the start.
// 2: the ball first moves at 300, so the start moves to 240; the last
//    stoppage run starts at 520 (79 frames to the end); d = max(180, 79).
// 3: R = 200: the end moves back (200 - 80 - 60) = 60 frames to 539, the
//    start 60 + 80 + min(45, 400) = 185 before it (354); the head at
//    end - min(185, L) = 359.
// 4: the last 300 frames: 299.
// 6: late start: e = 200, from 399 forward to the first frame across the
//    middle (480), back e/4 = 50: 430; kind 8 follows (no short record).
// 5: no set-up of its own: the whole ring from the oldest frame.
// 7: the short record, its 120 frames from the oldest; the overview follows.
// 8: the same late start.
// 9: as kind 2.
// 10, 11: the clip the derived class names; a plain manager names none and
//    plays the current record from the oldest frame.
// 12: the overview left where the begin put it, on the oldest frame.
INSTANTIATE_TEST_SUITE_P(Table, ReplayKinds,
                         ::testing::Values(KindCase{"Goal", 0, 0, 599, 0, 5, 6},
                                           KindCase{"Foul", 1, 350, 599, 350, 1, 13},
                                           KindCase{"LastStoppage", 2, 240, 599, 419, 2, 13},
                                           KindCase{"FoulClip", 3, 354, 539, 359, 3, 13},
                                           KindCase{"Overview", 4, 0, 599, 299, 4, 13},
                                           KindCase{"GoalFirstView", 5, 0, 599, 0, 5, 13},
                                           KindCase{"GoalSecondView", 6, 0, 599, 430, 6, 8},
                                           KindCase{"GoalShortRecord", 7, 0, 119, 0, 7, 8, 1, true},
                                           KindCase{"GoalOverview", 8, 0, 599, 430, 8, 13},
                                           KindCase{"HighlightStoppage", 9, 240, 599, 419, 9, 13},
                                           KindCase{"HighlightClip", 10, 0, 599, 0, 10, 13},
                                           KindCase{"HighlightClipAgain", 11, 0, 599, 0, 11, 13},
                                           KindCase{"FreeOverview", 12, 0, 599, 0, 12, 13}),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// Each kind played to its end on the ring of the table above, with nobody
// at a pad: the kinds that end on their end frame play up to it, the
// freely controlled ones run out on their idle time; the end step then
// either goes back to begin the follow-up on the same channels (state 2)
// or closes the replay (state 8). With a full short record (120 frames)
// the goal's second view is followed by it (kind 7) and it by the
// overview (kind 8).
struct RunCase {
    const char* name;
    std::uint8_t kind;
    bool shortRecord;
    std::int32_t lastHead;  // where the head stands when the step ends the kind
    std::uint8_t kindAfter;
    bool followUp;           // back to state 2 for the next kind
};

class ReplayKindsToTheirEnd : public RecordedRing, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ReplayKindsToTheirEnd, PlayTheirStretchThenFollowUpOrClose)
{
    const RunCase& c = GetParam();
    stoppageRing();
    fillShortRing(c.shortRecord);
    game::ReplayMatchFacts f;
    f.scorerSlot = 9;
    f.foulLength = 200;
    f.foulSpot[0] = 410.0f;
    f.foulSpot[1] = 5000.0f;
    play(c.kind, f);
    ASSERT_EQ(r->state, game::ReplayManager::kSetup) << "the kind has frames to play";
    r->pad = 16;
    bool over = false;
    int steps = 0;
    for (; steps < 20000 && !over; ++steps)
        over = r->stepPlayback();
    ASSERT_TRUE(over) << "the kind never ends";
    EXPECT_EQ(r->headIndex(), c.lastHead);
    r->state = game::ReplayManager::kEnd;
    bool done = false;
    for (int i = 0; i < 5 && !done; ++i)
        done = r->finish();
    ASSERT_TRUE(done) << "the end step completes";
    EXPECT_EQ(r->kind, c.kindAfter);
    EXPECT_EQ(r->state, c.followUp ? game::ReplayManager::kLoadWait : game::ReplayManager::kEndWait);
}

// Worked by hand from the ring above (ranges as in the table of set-ups):
// kinds ending on their end frame stop there (599; 539 for the foul
// clip); the overviews (4, 8, 12) play slowly up to the end frame and wait
// there for their idle time; the short record's end is its frame 119.
INSTANTIATE_TEST_SUITE_P(Table, ReplayKindsToTheirEnd,
                         ::testing::Values(RunCase{"Goal", 0, false, 599, 6, true},
                                           RunCase{"Foul", 1, false, 599, 1, false},
                                           RunCase{"LastStoppage", 2, false, 599, 2, false},
                                           RunCase{"FoulClip", 3, false, 539, 3, false},
                                           RunCase{"Overview", 4, false, 599, 4, false},
                                           RunCase{"GoalSecondView", 6, false, 599, 8, true},
                                           RunCase{"GoalSecondViewThenShort", 6, true, 599, 7, true},
                                           RunCase{"GoalShortRecord", 7, true, 119, 8, true},
                                           RunCase{"GoalOverview", 8, false, 599, 8, false},
                                           RunCase{"HighlightStoppage", 9, false, 599, 9, false},
                                           RunCase{"HighlightClip", 10, false, 599, 10, false},
                                           RunCase{"HighlightClipAgain", 11, false, 599, 11, false},
                                           RunCase{"FreeOverview", 12, false, 599, 12, false}),
                         [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

// How fast each kind that plays by itself moves the head: one step from a
// given frame of the kinds' ring, by the scene code of the request. Worked
// by hand at 60 frames a second:
// 3: 0.9, and 0.5 once fewer than half a second's frames (30) remain to its
//    end (539): 30 remain at 509, 29 at 510.
// 5: 0.5 for scene codes 9 and 11, 0.8 for 18, else 0.9.
// 6: as 5 up to the slow-motion point, the first frame of the last
//    stoppage run (520 frames after the start), and half that after it:
//    0.45, or 0.4 for 18; 9 and 11 stay at 0.5.
// 7: 0.5 on the short record, whatever the scene.
// 10, 11: half of kind 3's: 0.45, and 0.25 in the last half second before
//    their end (599).
struct SpeedCase {
    const char* name;
    std::uint8_t kind, sceneCode;
    std::int32_t head;
    float step;
};

class ReplayKindSpeeds : public RecordedRing, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ReplayKindSpeeds, MoveTheHeadAtTheirOwnSpeed)
{
    const SpeedCase& c = GetParam();
    stoppageRing();
    fillShortRing(true);
    game::ReplayMatchFacts f;
    f.scorerSlot = 9;
    f.foulLength = 200;
    f.sceneCode = c.sceneCode;
    play(c.kind, f);
    ASSERT_EQ(r->state, game::ReplayManager::kSetup);
    ASSERT_EQ(r->kind, c.kind);
    r->pad = 16;
    r->seek(c.head);
    ASSERT_EQ(r->headIndex(), c.head);
    EXPECT_FALSE(r->stepPlayback());
    EXPECT_NEAR(r->playPosition - r->previousPosition, c.step, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplayKindSpeeds,
                         ::testing::Values(SpeedCase{"FoulClip", 3, 0, 509, 0.9f},
                                           SpeedCase{"FoulClipLastHalfSecond", 3, 0, 510, 0.5f},
                                           SpeedCase{"GoalFirstView", 5, 0, 100, 0.9f},
                                           SpeedCase{"GoalFirstViewScene9", 5, 9, 100, 0.5f},
                                           SpeedCase{"GoalFirstViewScene11", 5, 11, 100, 0.5f},
                                           SpeedCase{"GoalFirstViewScene18", 5, 18, 100, 0.8f},
                                           SpeedCase{"GoalFirstViewScene12", 5, 12, 100, 0.9f},
                                           SpeedCase{"GoalSecondViewUpToTheSlowPoint", 6, 0, 520, 0.9f},
                                           SpeedCase{"GoalSecondViewPastTheSlowPoint", 6, 0, 521, 0.45f},
                                           SpeedCase{"GoalSecondViewScene18", 6, 18, 520, 0.8f},
                                           SpeedCase{"GoalSecondViewScene18Past", 6, 18, 521, 0.4f},
                                           SpeedCase{"GoalSecondViewScene9", 6, 9, 100, 0.5f},
                                           SpeedCase{"GoalSecondViewScene11Past", 6, 11, 560, 0.5f},
                                           SpeedCase{"GoalShortRecord", 7, 0, 50, 0.5f},
                                           SpeedCase{"GoalShortRecordScene18", 7, 18, 50, 0.5f},
                                           SpeedCase{"HighlightClip", 10, 0, 569, 0.45f},
                                           SpeedCase{"HighlightClipLastHalfSecond", 10, 0, 570, 0.25f},
                                           SpeedCase{"HighlightClipAgain", 11, 0, 569, 0.45f},
                                           SpeedCase{"HighlightClipAgainLastHalfSecond", 11, 0, 570, 0.25f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& i) { return std::string(i.param.name); });

// The stoppage replays (kinds 2 and 9) play at the replay camera's speed,
// whatever it is, and end when the camera is done.
TEST_F(RecordedRing, TheStoppageReplaysPlayAtTheCamerasSpeedAndEndWhenItIsDone)
{
    stoppageRing();
    for (std::uint8_t kind : {std::uint8_t{2}, std::uint8_t{9}}) {
        delete r;
        r = nullptr;
        play(kind);
        ASSERT_EQ(r->state, game::ReplayManager::kSetup);
        r->pad = 16;
        auto* camera = new game::ReplayCamera();
        r->camera = camera;
        r->seek(400);
        for (float speed : {0.7f, 2.5f, 0.25f}) {
            camera->speedValue = speed;
            camera->done = 0;
            EXPECT_FALSE(r->stepPlayback()) << int(kind);
            EXPECT_NEAR(r->playPosition - r->previousPosition, speed, 1e-4f) << int(kind);
        }
        camera->speedValue = 0.7f;
        camera->done = 1;
        EXPECT_TRUE(r->stepPlayback()) << int(kind) << ": the camera is done";
        r->camera = nullptr;
        delete camera;
    }
}

TEST_F(RecordedRing, AGoalReplayPlaysKindFiveAtItsSpeedThenFollowsWithKindSix)
{
    play(0);
    ASSERT_EQ(r->kind, 5);
    r->seek(kSize - 4);
    EXPECT_FALSE(r->stepPlayback());
    EXPECT_NEAR(r->playPosition - r->previousPosition, 0.9f, 1e-4f);
    bool over = false;
    for (int i = 0; i < 10 && !over; ++i)
        over = r->stepPlayback();
    EXPECT_TRUE(over) << "the end frame ends kind 5";
    r->state = game::ReplayManager::kEnd;
    EXPECT_TRUE(r->finish() || r->finish());
    EXPECT_EQ(r->kind, 6);
    EXPECT_EQ(r->state, game::ReplayManager::kLoadWait) << "back to begin the follow-up on the same channels";
}

TEST_F(RecordedRing, ADamagedRecordingEndsTheReplayAtOnce)
{
    // Every frame cleared: nothing to play.
    for (std::int32_t i = 0; i < kSize; ++i)
        datmanReplayResetFrame(frame(i));
    play(5);
    EXPECT_EQ(r->state, game::ReplayManager::kEnd);
    delete r;
    r = nullptr;

    // A ring that claims more frames than it holds.
    fill();
    seal();
    const std::uint32_t capacity = ring->frameCapacity;
    ring->frameCapacity = 100;
    r = new game::ReplayManager();
    ASSERT_TRUE(r->attachStore());
    r->takeFacts = false;
    r->kind = 5;
    r->state = game::ReplayManager::kSetup;
    r->beginPlayback();
    EXPECT_EQ(r->state, game::ReplayManager::kEnd);
    ring->frameCapacity = capacity;
    // Nothing reads outside the ring.
    EXPECT_EQ(r->frameAt(kSize), nullptr);
    EXPECT_EQ(r->frameAt(-1), nullptr);
    // A write position outside the ring.
    r->state = game::ReplayManager::kSetup;
    ring->next = (static_cast<std::uint32_t>(kSize) << 16) | 700u;
    r->beginPlayback();
    EXPECT_EQ(r->state, game::ReplayManager::kEnd);
    ring->next = datmanReplayPos(0, kSize);
}

// Through the state machine: a truncated ring (fewer frames held than its
// size claims), and frames whose recorded indices point outside their
// tables, close the replay within a few frames and hand the match back.
TEST_F(RecordedRing, ATruncatedRingOrIndicesOutOfRangeCloseTheReplayAndHandTheMatchBack)
{
    struct Case {
        const char* what;
        bool truncate;
    } cases[] = {{"a ring shorter than its size", true}, {"indices out of range in every frame", false}};
    for (const Case& c : cases) {
        fill();
        for (std::int32_t i = 0; i < kSize; ++i) {
            std::uint8_t* f = frame(i);
            if (c.truncate)
                continue;
            f[kDatmanReplayFrameHolder] = 200;  // no channel of that number
            datmanReplayPut16(f + kDatmanReplayFrameInfoFirst16, 0xFFFF);
            datmanReplayPut16(f + kDatmanReplayFrameInfoSecond16, 500);
            datmanReplayPut16(f + kDatmanReplayEntryStateBlock + 20, 2300);  // a motion from the second slot
        }
        seal();
        const std::uint32_t capacity = ring->frameCapacity;
        if (c.truncate)
            ring->frameCapacity = 100;
        r = new game::ReplayManager();
        ASSERT_TRUE(r->attachStore());
        r->takeFacts = false;
        r->kind = 0;
        r->request(16);
        int frames = 0;
        for (; frames < 4000 && r->state != game::ReplayManager::kIdle; ++frames)
            r->step();
        EXPECT_EQ(r->state, game::ReplayManager::kIdle) << c.what;
        EXPECT_LT(frames, c.truncate ? 10 : 4000) << c.what << ": a damaged ring ends at once";
        EXPECT_EQ(r->playing, 0) << c.what;
        ring->frameCapacity = capacity;
        delete r;
        r = nullptr;
    }
}

TEST(ReplayAccessors, TheMoveProfileEndsAtTheTargetSpeedAfterTheWholeDistance)
{
    float v = 0.0f, s = 0.0f;
    game::gameReplayMoveProfileStep(&v, &s, 10.0f, 500.0f, 40.0f, 2.0f, 1000.0f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FLOAT_EQ(s, 500.0f);
    // A short step from rest: a quarter of the way up the ramp, s = a t^2 / 2.
    v = 0.0f;
    s = 0.0f;
    game::gameReplayMoveProfileStep(&v, &s, 0.0f, 100000.0f, 40.0f, 2.0f, 0.5f);
    EXPECT_NEAR(v, 10.0f, 1e-4f);
    EXPECT_NEAR(s, 2.5f, 1e-4f);
}

TEST(ReplayAccessors, TheClipLengthFollowsTheFrameFactor)
{
    EXPECT_EQ(game::gameReplayClipLength(1.0f), 180);
    EXPECT_EQ(game::gameReplayClipLength(2.0f), 90);
}

}  // namespace

namespace {

// One transition whose state the test sets: the screen's own fade (id 4).
class HeldTransition : public gameFadeTransitions {
public:
    std::uint32_t count() const override { return 32; }
    std::uint32_t currentId() const override { return 4; }
    std::int32_t state(std::uint32_t) const override { return now; }
    float progress() const override { return 1.0f; }
    void setFlag(std::uint8_t) override {}
    void request(std::uint32_t, float) override {}
    void proceed(float) override { now = kClosing; }
    void prepare(std::uint32_t, sysActor*) override {}
    void stop(std::uint32_t) override {}
    sysActor* companion() const override { return nullptr; }
    std::int32_t now = 3;  // coming in
};

}  // namespace

// The fade at a replay's end covers the screen and holds there until the
// restart lets it go on: the replay ends once it holds, and waits while it
// is still coming in.
TEST_F(RecordedRing, TheFadeOutEndsTheReplayOnceItCoversTheScreen)
{
    HeldTransition fade;
    gameFadeSetTransitions(&fade);
    play(0);
    r->state = game::ReplayManager::kFadeOut;
    r->step();
    EXPECT_EQ(r->state, game::ReplayManager::kFadeOut) << "the fade is still coming in";
    fade.now = gameFadeTransitions::kHold;
    r->step();
    EXPECT_EQ(r->state, game::ReplayManager::kEnd) << "the screen is covered";
    gameFadeSetTransitions(nullptr);
}
