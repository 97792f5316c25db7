/*
 * Follows sound requests from the id to the driver calls they cause. sndRequest passes an id
 * through a filter that may drop it, replace it or handle it at once; what is left waits in a
 * queue chosen by the id's class until frame() runs it. Most tests send ids, run a frame and
 * compare the log of a recording driver, which takeLog hands over and empties. Queues, filter
 * state and levels are global, so the order of requests within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sndTestSupport.h"

namespace {

using sndtest::frame;
using Requests = sndtest::SoundFixture;
using Log = std::vector<std::string>;

TEST(sndRequestId, Classify)
{
    // Category 1 gives 3, categories 2 to 9 give 1, and 10 to 15 give 2; category 0 gives 0. The
    // top three bits of an id are its queue class and the next four its category: 0x9A089000 has
    // class 4 and category 13.
    EXPECT_EQ(sndClassify(0), 0);
    EXPECT_EQ(sndClassify(0x80000005), 0);  // category 0
    EXPECT_EQ(sndClassify(0x22000029), 3);
    EXPECT_EQ(sndClassify(0x82000002), 3);
    EXPECT_EQ(sndClassify(0x8C000080), 1);
    EXPECT_EQ(sndClassify(0x84000001), 1);  // category 2
    EXPECT_EQ(sndClassify(0x92000001), 1);  // category 9
    EXPECT_EQ(sndClassify(0x94000001), 2);  // category 10
    EXPECT_EQ(sndClassify(0x9A08912C), 2);
    EXPECT_EQ(sndClassify(0x9E000001), 2);  // category 15
    EXPECT_EQ(sndQueueClass(0x8C000000), 4u);
    EXPECT_EQ(sndQueueClass(0x22000000), 1u);
    EXPECT_EQ(sndCategory(0x9A089000), 13u);
}

TEST_F(Requests, QueueATakesSixtyFourAndPlaysEightAFrame)
{
    for (int i = 0; i < 65; ++i)
        sndRequest(0x4C000003);  // SELECT_01 through queue A
    const sndQueue& a = sndRequests().queues[sndQueueA];
    EXPECT_EQ(a.count, 64);
    // A refused request shows as -1 here, not as a mark of 64; the count itself stays at the
    // limit.
    EXPECT_EQ(a.highWater, -1);
    for (int f = 0; f < 8; ++f) {
        // Eight frames of eight calls drain the 64 requests, so the ninth frame below has nothing
        // to play.
        frame();
        EXPECT_EQ(takeLog(), Log(8, "play 0 SELECT_01 0")) << f;
    }
    frame();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.read, 0);
    // Room again once drained.
    sndRequest(0x4C000003);
    EXPECT_EQ(a.count, 1);
}

TEST_F(Requests, QueueCRunsEverythingInOrderInOneFrame)
{
    sndRequest(0x8C000003);
    // Number 9 alternates between the A and B samples, while number 10 names the A sample itself
    // and leaves the pattern alone.
    sndRequest(0x8C000009 + 1);  // SE_PASS_01_A directly
    sndRequest(0x8C000000 + 1694);
    EXPECT_TRUE(takeLog().empty());
    frame();
    EXPECT_EQ(takeLog(), (Log{"play 0 SELECT_01 0", "play 1 SE_PASS_01_A 1", "play 1 SE_P_BALLTOUCH 1"}));
    // The 65th of one frame is refused.
    for (int i = 0; i < 65; ++i)
        sndRequest(0x8C000004);
    // The limit of 64 is the same as in queue A, but this queue is emptied in a single frame.
    EXPECT_EQ(sndRequests().queues[sndQueueC].highWater, -1);
    frame();
    EXPECT_EQ(takeLog().size(), 64u);
}

TEST_F(Requests, SameFrameMenuAnswersKeepOnlyTheNewest)
{
    sndRequest(0x8C000002);
    sndRequest(0x8C000002);
    // Both cancels carry the same frame, so the newer one replaces the older and one call is left.
    frame();
    EXPECT_EQ(takeLog(), (Log{"play 0 CANCEL 0"}));
    // Decide, select, cancel, error in one frame: the select plays, and of
    // the three answers only the error.
    sndRequest(0x8C000000);
    sndRequest(0x8C000003);
    sndRequest(0x8C000002);
    sndRequest(0x8C000005);
    frame();
    EXPECT_EQ(takeLog(), (Log{"play 0 SELECT_01 0", "play 0 ERROR 0"}));
    // Different frames (third argument) both play.
    sndServerCommand(0x8C000000, kSndCueDefaultParam, 1, 1);
    sndServerCommand(0x8C000000, kSndCueDefaultParam, 1, 2);
    // Both requests are run by this one frame, so they are told apart by the frame number they
    // were sent with, not by when the queue is worked off.
    frame();
    EXPECT_EQ(takeLog(), (Log{"play 0 DECIDE 0", "play 0 DECIDE 0"}));
}

TEST_F(Requests, CrowdBaseSoundsPlayOnceUntilStopped)
{
    const std::string norm = "controlled 2 CL_NORM_01 1 kind=5 index=2 control=Reaction_Norm mode=2 flags=0";
    sndRequest(0x8C000080);
    frame();
    // The first request has already been played and has left the queue, so a flag, not the queue,
    // must hold this one back.
    sndRequest(0x8C000080);
    frame();
    EXPECT_EQ(takeLog(), (Log{norm}));
    sndStopRequest(0x8C000080);
    frame();
    EXPECT_EQ(takeLog(), (Log{"find 2 CL_NORM_01", "stop 2 7"}));
    sndRequest(0x8C000080);
    frame();
    EXPECT_EQ(takeLog(), (Log{norm}));
    // A crowd reset clears the flags too.
    sndRequest(0x8C0000AD);
    // The reset falls between two equal requests: it clears the flag the first one set, so the
    // second is accepted as well and both reach the driver.
    sndRequest(0x22000029);
    sndRequest(0x8C0000AD);
    sndRequest(0x8C000080);
    frame();
    const Log log = takeLog();
    // Four bank calls from the reset, two CM_NORM_01 and one CL_NORM_01. The bank calls come first
    // although a cue was requested before them, because that cue was still waiting in its queue.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0], "bank 1 1");  // the reset runs at once
    EXPECT_EQ(log[4].substr(0, 24), "controlled 2 CM_NORM_01 ");
    EXPECT_EQ(log[5].substr(0, 24), "controlled 2 CM_NORM_01 ");
    EXPECT_EQ(log[6], norm);
}

TEST_F(Requests, PassesAlternateByTheirPattern)
{
    for (int i = 0; i < 32; ++i)
        sndRequest(0x8C000009);
    for (int i = 0; i < 3; ++i)
        sndRequest(0x8C00000C);
    frame();
    // The pattern has 16 steps, so 32 passes run through it twice. The second pass sound then
    // starts at its first letter and gives A, B, A.
    const char* pattern = "ABAABABBABAABBAB";
    Log expected;
    for (int i = 0; i < 32; ++i)
        expected.push_back(std::string("play 1 SE_PASS_01_") + pattern[i % 16] + " 1");
    for (int i = 0; i < 3; ++i)
        expected.push_back(std::string("play 1 SE_PASS_02_") + pattern[i] + " 1");
    EXPECT_EQ(takeLog(), expected);
}

TEST_F(Requests, DroppedAndIgnoredIds)
{
    // A result of 0 means that nothing goes on to a queue. The eight ids are two neighbouring
    // numbers, 135 and 136, repeated at steps of 45.
    for (std::uint32_t id : {0x8C000087u, 0x8C000088u, 0x8C0000B4u, 0x8C0000B5u, 0x8C0000E1u, 0x8C0000E2u,
                             0x8C00010Eu, 0x8C00010Fu})
        EXPECT_EQ(sndRequestFilter(id), 0u);
    EXPECT_EQ(sndRequestFilter(0), 0u);
    // Classes 5 to 7: accepted, no effect.
    sndRequest(0xAC000003);
    sndRequest(0xCC000003);
    sndRequest(0xE2000000);
    for (const sndQueue& q : sndRequests().queues)
        EXPECT_EQ(q.count, 0);
    // Radio cues only while allowed.
    sndRequest(0x8C000000 + 82);
    sndRequest(0x8C000000 + 126);
    frame();
    EXPECT_EQ(takeLog(), (Log{"play 0 RDC_28 0", "play 0 RDC_72 0"}));
    sndRequests().filter.radioCues = false;
    EXPECT_EQ(sndRequestFilter(0x8C000000 + 82), 0u);
    EXPECT_EQ(sndRequestFilter(0x8C000000 + 126), 0u);
    // The radio range is 82 to 126 with both ends included, so its neighbours 81 and 127 still
    // pass unchanged.
    EXPECT_EQ(sndRequestFilter(0x8C000000 + 81), 0x8C000000u + 81);
    EXPECT_EQ(sndRequestFilter(0x8C000000 + 127), 0x8C000000u + 127);
    // Placeholder rows reach the driver by name and sound nothing there.
    sndRequest(0x8C000000 + 308);
    frame();
    EXPECT_EQ(takeLog(), (Log{"play 0 Y_ENG_R_AFL_A_001 0"}));
    // The stop commands of the ambience and of clip lane 0 are taken by the filter.
    EXPECT_EQ(sndRequestFilter(0x82000010), 0u);
    EXPECT_EQ(sndRequestFilter(0x82000017), 0u);
    EXPECT_EQ(sndRequestFilter(0x82000018), 0u);
}

TEST_F(Requests, AmbienceChooserPicksAndAlternates)
{
    sndFilterState& f = sndRequests().filter;
    // The first pick has to be made before the loop, because it puts the chooser in set X and so
    // fixes which set the even steps expect.
    EXPECT_EQ(sndRequestFilter(0x9A089000), 0x9A089000u + 60);  // forced first pick: set X
    std::int32_t previous = -1;
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t id = sndRequestFilter(0x9A089000);
        const std::uint32_t index = id - 0x9A089000;
        const bool afterX = i % 2 == 0;
        ASSERT_GE(index, afterX ? 1u : 61u);
        ASSERT_LE(index, afterX ? 3u : 63u);
        // Reduces both sets to a pick of 0 to 2 so that neighbours can be compared across them.
        // Index 62 is pick 1, so index 2, also pick 1, may not follow; 1 or 3 may.
        const std::int32_t r = static_cast<std::int32_t>(index - (afterX ? 1 : 61));
        EXPECT_NE(r, previous);
        previous = r;
    }
    // Without the forced pick the first request chooses by chance; off, the
    // id passes unchanged.
    int setX = 0;
    for (int i = 0; i < 200; ++i) {
        // Both flags are cleared in each round, so that every request counts as a first one and is
        // left to chance.
        f.ambienceStarted = false;
        f.ambienceForcedFirst = false;
        const std::uint32_t id = sndRequestFilter(0x9A089000);
        ASSERT_TRUE(id == 0x9A089000u + 60 || id == 0x9A089000u);
        setX += id != 0x9A089000u;
    }
    // The bounds lie around 140 of 200, a chance near 70 percent, with room for random spread.
    EXPECT_GT(setX, 110);
    EXPECT_LT(setX, 170);
    f.ambienceOn = false;
    EXPECT_EQ(sndRequestFilter(0x9A089000), 0x9A089000u);
}

TEST_F(Requests, LevelsAndDucking)
{
    sndSetLevel(0, 7);
    // Levels end at 15, so 20 is held there.
    sndSetLevel(1, 20);
    EXPECT_EQ(sndShared().level[0], 7);
    EXPECT_EQ(sndShared().level[1], 15);
    frame();
    EXPECT_EQ(takeLog(), (Log{"gain 0 0.49", "gain 1 0.49"}));
    EXPECT_FLOAT_EQ(sndExec().effectsGain, 1.0f);

    struct OptionCase {
        std::int32_t group, value, level;
    };
    // The rows for groups 0 and 1 fit a scale of 13/15, truncated: 2 gives 1.73 and so 1, 8 gives
    // 6.93 and so 6. Value 1 stays at 1 instead of falling to 0, and 30 is held at 15. Group 2 is
    // limited but not scaled.
    for (const OptionCase& c : {OptionCase{0, 0, 0}, {0, 1, 1}, {0, 2, 1}, {0, 15, 13}, {1, 8, 6}, {1, 30, 15},
                                {2, 1, 1}, {2, 15, 15}, {2, 40, 15}}) {
        EXPECT_EQ(sndOptionLevel(c.group, c.value), c.level) << c.group << " " << c.value;
    }

    // Ducking needs a voice level and effects of at least 12.
    sndSetVoiceLevel(0);
    sndRequest(0x82000019);
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 100);
    EXPECT_EQ(sndRequests().filter.duckNote, 0);
    sndSetVoiceLevel(9);
    // 11 is one below the threshold and 12 is on it, so the pair fixes the limit as inclusive. The
    // voice level of 9 stays set for the checks that follow.
    sndSetLevel(1, 11);
    sndRequest(0x82000019);
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 100);
    sndSetLevel(1, 12);
    sndRequest(0x82000019);
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 40);
    EXPECT_EQ(sndRequests().filter.duckNote, 40);
    sndRequest(0x8200001A);  // back to 100 % over 200 ms = 12 frames
    EXPECT_EQ(sndRequests().filter.duckNote, 0);
    EXPECT_EQ(sndChannelField(4, sndFieldSlideFramesLeft), 12);
    // The slide from 40 to 100 adds 60 × 1024 / 12 = 5120 a frame with no remainder, so it arrives
    // exactly on the twelfth frame.
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 100);
    sndRequest(0x22000118);
    EXPECT_EQ(sndChannelField(4, sndFieldSlideFramesLeft), 24);
    EXPECT_EQ(sndRequests().filter.duckNote, 30);
    // Steps of -70 × 1024 / 24, truncated: 31 after 24 frames, the target
    // on the next.
    for (int i = 0; i < 24; ++i)
        frame();
    // The step is -2986, and 24 of them make -71664, or -69.98 once divided by 1024. Truncated to
    // -69 and added to 100 this gives 31, so a further frame is needed to settle on the target.
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 31);
    frame();
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 30);
    EXPECT_EQ(sndChannelField(4, sndFieldSlideActive), 0);
    sndRequest(0x220000FF);
    EXPECT_EQ(sndChannelField(4, sndFieldLevel), 40);
    sndShared().frameRate = 50;
    // Slide lengths follow the shared frame rate: 40 frames at 50 a second are 800 ms, which would
    // take 48 at 60.
    sndRequest(0x22000119);
    EXPECT_EQ(sndChannelField(4, sndFieldSlideFramesLeft), 40);
    // None of these reach the queues.
    for (const sndQueue& q : sndRequests().queues)
        EXPECT_EQ(q.count, 0);
}

TEST_F(Requests, PauseResumeAndStopAll)
{
    sndRequest(0x82000000);
    // The flag changes inside the request, before any frame has run.
    EXPECT_TRUE(sndShared().paused);
    frame();
    EXPECT_EQ(takeLog(), (Log{"pause 1"}));
    sndRequest(0x82000001);
    EXPECT_FALSE(sndShared().paused);
    frame();
    EXPECT_EQ(takeLog(), (Log{"pause 0"}));
    // Stop all after a pause also stops the banks at the driver.
    sndRequest(0x82000000);
    sndRequest(0x82000002);
    // Stop all also ends the pause. The log shows this through bank calls with 0, and no "pause 0"
    // is sent.
    EXPECT_FALSE(sndShared().paused);
    frame();
    EXPECT_EQ(takeLog(), (Log{"pause 1", "bank 1 0", "bank 2 0", "bank 3 0", "bank 4 0"}));
    // 0x82000005 queues 0x82000117 in its place.
    sndRequest(0x82000005);
    ASSERT_EQ(sndRequests().queues[sndQueueC].count, 1);
    // The replacement waits in the queue under its new id, and its bank calls carry 1 where those
    // of stop all carry 0.
    EXPECT_EQ(sndRequests().queues[sndQueueC].entries[0].id, 0x82000117u);
    frame();
    EXPECT_EQ(takeLog(), (Log{"bank 1 1", "bank 2 1", "bank 3 1", "bank 4 1"}));
}

TEST_F(Requests, StartupProgrammeSetsTheLevels)
{
    // Low starting values show that the programme raises the levels itself. The driver hears of
    // the new gains only when the next frame runs.
    sndShared().level[0] = 3;
    sndShared().level[1] = 4;
    sndShared().level[2] = 5;
    sndStartupProgramme();
    EXPECT_EQ(sndShared().level[0], 15);
    EXPECT_EQ(sndShared().level[1], 15);
    EXPECT_EQ(sndShared().level[2], 15);
    EXPECT_TRUE(takeLog().empty());
    frame();
    EXPECT_EQ(takeLog(), (Log{"gain 0 1.00", "gain 1 1.00"}));
}

// The real driver, never set up: every request is dropped by it and nothing
// stays queued.
TEST_F(Requests, WithTheDriverDownRequestsAreDroppedNotKept)
{
    // Passing null takes the recording driver away, so the requests below go to the real one.
    sndSetDriverCalls(nullptr);
    ASSERT_EQ(sdDriver().queueReady.load(), 0);
    // The mix covers both queues, a crowd base sound, a placed sample, pause, stop all, a level
    // change and a stop, so that different paths to the driver meet one that is down.
    sndRequest(0x8C000003);
    sndRequest(0x4C000003);
    sndRequest(0x8C000080);
    sndRequest(0x8C000000 + 963);
    sndRequest(0x82000000);
    sndRequest(0x82000002);
    sndSetLevel(0, 10);
    sndStopRequest(0x8C000080);
    frame();
    // One frame must empty the queues even though nothing could sound; requests kept back would
    // otherwise play late once the driver came up.
    for (const sndQueue& q : sndRequests().queues)
        EXPECT_EQ(q.count, 0);
    EXPECT_EQ(sdDriver().queued, 0);
}

}  // namespace
