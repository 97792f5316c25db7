// The driver's request side: posts, the queue, voices, banks and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "sdTestRig.h"
#include "support/klvTestWait.h"
#include "zq/zqGlobals.h"

namespace {

using sdtest::DeviceFixture;
using sdtest::DriverFixture;
using sdtest::frames;

// --- before the driver is ready ------------------------------------------------

TEST_F(DeviceFixture, InitQueuesTheKitStartAndRefusesPostsUntilReady)
{
    sdDriverState& d = sdDriver();
    EXPECT_EQ(sd_stop_all(), 0);  // no queue yet
    EXPECT_EQ(sd_bank_table_set(), 0);
    // The kit start is queued by sd_init itself, so one request is already waiting before the test
    // posts anything.
    sd_init();
    EXPECT_EQ(d.queueReady.load(), 1);
    ASSERT_EQ(d.queued, 1);
    EXPECT_EQ(d.queue[0].code, sdCodeKitStart);
    // The free list holds the 256 voices in pool order.
    int free = 0;
    // The list is walked in step with the index, so a voice out of pool order stops the test at
    // once. A list that is too short shows only in the count below.
    for (sdVoice* v = d.freeHead; v != nullptr; v = v->next, ++free)
        ASSERT_EQ(v, &d.voices[free]);
    EXPECT_EQ(free, kSdVoiceCount);
    EXPECT_EQ(d.voices[7].cueNumber, -1);
    EXPECT_EQ(d.voices[7].soundWord, 0xFFFFu);
    // A second init changes nothing.
    sdRequest* queue = d.queue;
    // The same queue pointer and a count still at 1 show that a repeated init neither allocates
    // again nor queues a second kit start.
    sd_init();
    EXPECT_EQ(d.queue, queue);
    EXPECT_EQ(d.queued, 1);

    // Not ready: every post but the bank table is refused.
    EXPECT_EQ(sd_stop_all(), 0);
    EXPECT_EQ(sd_level_set(1, 0.5f), 0);
    EXPECT_EQ(sd_bank_sheet_create(0), 0);
    EXPECT_EQ(sd_pause_set(1), 0);
    EXPECT_EQ(sd_cue_find(0, "loop"), 0);
    // This post must pass the readiness check, because running it is what makes the driver ready:
    // driverReady is still 0 after the kit start and turns 1 with the bank table.
    EXPECT_EQ(sd_bank_table_set(), 1);
    EXPECT_EQ(d.queued, 2);

    // One request runs per sd_execute, so the two stages can be checked apart: first the renderer
    // and stream come up, then the banks.
    sd_execute();  // kit start
    EXPECT_NE(d.renderer, nullptr);
    EXPECT_EQ(sdOutput().streamReady.load(), 1);
    EXPECT_EQ(sdStreamObject().running.load(), 1u);
    EXPECT_EQ(sdStreamObject().callback, &sd_mix_callback);
    EXPECT_EQ(d.driverReady.load(), 0);
    sd_execute();  // bank table
    EXPECT_EQ(d.driverReady.load(), 1);
    EXPECT_EQ(d.banksConfigured.load(), 1);
    EXPECT_EQ(d.bankCount, 5);
    EXPECT_EQ(d.closed.load(), 0);
    EXPECT_EQ(pf::kitAudioFileSystemUsers(), 5);
    EXPECT_EQ(sd_stop_all(), 1);

    // The suspend word refuses everything but the bank table.
    d.suspend = 1;
    // The same post was accepted just above, so this refusal comes from the suspend word alone.
    EXPECT_EQ(sd_stop_all(), 0);
    EXPECT_EQ(sd_cue_find(0, "loop"), 0);
    EXPECT_EQ(sd_bank_table_set(), 1);
    d.suspend = 0;
}

TEST_F(DeviceFixture, WithoutADeviceTheDriverRunsSilentlyAndRefusesPlays)
{
    // The device has to be gone before the frames below run the kit start, since that request is
    // what opens the output.
    zqSoundDeviceSet(nullptr);
    sd_init();
    sd_bank_table_set();
    frames(2);
    EXPECT_EQ(sdDriver().driverReady.load(), 1);
    EXPECT_EQ(sdOutput().streamReady.load(), 0);
    EXPECT_EQ(sdOutput().thread, nullptr);
    auto image = sdtest::bankImage();
    // These three posts run in order, one per frame: the sheet is made, the image is loaded into
    // it, and the object is built from the sheet. The image stays in scope until the load has run,
    // because the post alone does not perform it.
    sd_bank_sheet_create(0);
    sd_bank_sheet_load(0, image.data(), static_cast<std::uint32_t>(image.size()));
    sd_bank_object_create(0);
    frames(3);
    // Bank 0 has been through its whole loading sequence, so the refusal is due to the missing
    // output. Looking up a cue needs no output and still answers with its number.
    EXPECT_EQ(sd_cue_play(0, "loop", 0, 0), 0);
    EXPECT_EQ(sd_cue_find(0, "hum"), 2);
}

// --- queue -------------------------------------------------------------------------

TEST_F(DriverFixture, QueueHoldsTwoHundredFiftySixAndRunsOnePerFrame)
{
    sdDriverState& d = sdDriver();
    ASSERT_EQ(d.queued, 0);
    // Each record carries its own index as value, which lets the checks after the run tell whether
    // the records moved up in order.
    for (int i = 0; i < kSdQueueSize; ++i)
        ASSERT_EQ(sd_level_set(i, 1.0f), 1) << i;
    EXPECT_EQ(sd_level_set(999, 1.0f), 0);
    // The bank table is exempt from the readiness check but not from the limit of the queue.
    EXPECT_EQ(sd_bank_table_set(), 0);
    EXPECT_EQ(d.queued, kSdQueueSize);
    // This takes out the record with value 0. Values 1 to 255 move from slots 1 to 255 down to
    // slots 0 to 254, and slot 255 is cleared.
    sd_execute();
    EXPECT_EQ(d.queued, kSdQueueSize - 1);
    // Moved up by one, the freed last record zeroed.
    EXPECT_EQ(d.queue[0].value, 1);
    EXPECT_EQ(d.queue[254].value, 255);
    sdRequest zero;
    EXPECT_EQ(d.queue[255].code, 0);
    EXPECT_EQ(d.queue[255].value, 0);
    EXPECT_EQ(d.queue[255].level, zero.level);
    // One run freed one slot, so one post fits and the next is refused again.
    EXPECT_EQ(sd_level_set(256, 1.0f), 1);
    EXPECT_EQ(sd_level_set(257, 1.0f), 0);
}

TEST_F(DriverFixture, UnknownCodeIsDroppedNotRun)
{
    sdDriverState& d = sdDriver();
    {
        // The queue is filled by hand and run directly here, so the test takes the request lock
        // itself for the whole sequence.
        zqLockGuard hold(sdRequestLock());
        d.queue[0] = sdRequest{};
        d.queue[0].code = 16;
        d.queue[1] = sdRequest{};
        d.queue[1].code = sdCodeLevel;
        d.queue[1].level = 0.25f;
        d.queued = 2;
        // A result of 0 reports the unknown code, yet the record is still removed: the count drops
        // from 2 to 1. Left in place, it would block every request behind it.
        EXPECT_EQ(sd_request_run(), 0);
        EXPECT_EQ(d.queued, 1);
        EXPECT_EQ(sd_request_run(), 1);
        EXPECT_EQ(d.queued, 0);
        EXPECT_FLOAT_EQ(d.masterLevel, 0.25f);
        EXPECT_EQ(sd_request_run(), 1);  // nothing queued
    }
}

TEST_F(DriverFixture, PostsFromOtherThreadsAreSafe)
{
    // Two threads post while this one drains: every accepted request runs
    // exactly once.
    sdDriverState& d = sdDriver();
    std::atomic<int> accepted{0};
    std::atomic<int> done{0};
    // A post is refused while the queue is full, so the two threads may get fewer than their 4000
    // requests in. The test therefore compares the runs with the accepted posts, not with 4000.
    auto poster = [&] {
        for (int i = 0; i < 2000; ++i)
            accepted += sd_level_set(7, 1.0f);
        ++done;
    };
    std::thread a(poster);
    std::thread b(poster);
    int executed = 0;
    for (;;) {
        // The finished flag must be read before the queue count. Read the other way round, a
        // poster could add its last request and finish between the two reads, and the loop would
        // leave with that request still queued.
        const bool finished = done.load() == 2;
        std::int32_t before;
        {
            // The count is a plain integer that the posting threads change, so it is read under
            // the lock. The scope ends before sd_execute is called.
            zqLockGuard hold(sdRequestLock());
            before = d.queued;
        }
        if (before == 0) {
            if (finished)
                break;
            std::this_thread::yield();
            continue;
        }
        sd_execute();
        // This loop alone takes requests out here, so a count above 0 means that the sd_execute
        // just made had a request to run.
        ++executed;
    }
    a.join();
    b.join();
    EXPECT_EQ(accepted.load(), executed);
    // This rules out an empty success, where nothing was accepted and nothing ran.
    EXPECT_GT(executed, 0);
}

// --- voices --------------------------------------------------------------------------

TEST_F(DriverFixture, VoicesAreTakenAndGivenBack)
{
    sdDriverState& d = sdDriver();
    zqLockGuard hold(sdRequestLock());
    // A take removes the head of the free list and puts the voice at the head of the active list.
    // After three takes the active order is c, b, a.
    sdVoice* a = sd_voice_take();
    sdVoice* b = sd_voice_take();
    sdVoice* c = sd_voice_take();
    EXPECT_EQ(a, &d.voices[0]);
    EXPECT_EQ(d.activeHead, c);
    EXPECT_EQ(d.activeCount, 3u);
    // Both neighbours must be joined when the middle voice leaves. The voice goes to the front of
    // the free list, so it is the next one to be taken.
    sd_voice_give(b);  // from the middle
    EXPECT_EQ(d.activeCount, 2u);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->prev, c);
    EXPECT_EQ(d.freeHead, b);
    // When the head leaves, its successor becomes the head and must lose its back link to the
    // voice that was given away.
    sd_voice_give(c);  // the head
    EXPECT_EQ(d.activeHead, a);
    EXPECT_EQ(a->prev, nullptr);
    sd_voice_give(a);
    EXPECT_EQ(d.activeHead, nullptr);
    EXPECT_EQ(d.activeCount, 0u);

    std::vector<sdVoice*> all;
    for (int i = 0; i < kSdVoiceCount; ++i)
        all.push_back(sd_voice_take());
    EXPECT_EQ(sd_voice_take(), nullptr);
    EXPECT_EQ(d.activeCount, 256u);
    // The first voice taken sits at the tail of the active list, so giving them back in the order
    // taken removes the tail each time, the case not covered above.
    for (sdVoice* v : all)
        sd_voice_give(v);
    EXPECT_EQ(d.activeCount, 0u);
}

TEST_F(DriverFixture, VoiceClearResetsEveryField)
{
    zqLockGuard hold(sdRequestLock());
    sdVoice* v = sd_voice_take();
    // The fields checked below first get values other than their cleared ones, so that a field the
    // clear forgets will show. A new field in sdVoice needs a line here and one among the checks.
    v->cueNumber = 3;
    v->bank = 1;
    v->cueName = "x";
    v->kind = 1;
    v->status = 2;
    v->soundWord = 1;
    v->soundValue = 2.0f;
    v->fadeStep = 5;
    v->fadeAccumulator = 6;
    v->fadeLevel = 0.5f;
    v->fadeKind = 2;
    v->fadeState = sdFadeRunning;
    v->channelLevels[3] = 1.0f;
    std::strcpy(v->parameterName, "Reaction");
    std::int32_t e = 0;
    v->player = pf::KitPlayer::create(sdDriver().banks[1].soundObject, &e);
    ASSERT_NE(v->player, nullptr);
    sd_voice_clear(v, 1);
    // The number -1 and the sound word 0xFFFF are the same resting values that a voice has
    // straight after sd_init.
    EXPECT_EQ(v->cueNumber, -1);
    EXPECT_EQ(v->bank, -1);
    EXPECT_EQ(v->cueName, nullptr);
    EXPECT_EQ(v->kind, 0);
    EXPECT_EQ(v->status, 0);
    EXPECT_EQ(v->soundWord, 0xFFFFu);
    EXPECT_EQ(v->soundValue, 0.0f);
    EXPECT_EQ(v->fadeStep, 0u);
    EXPECT_EQ(v->fadeAccumulator, 0u);
    EXPECT_EQ(v->fadeLevel, 0.0f);
    EXPECT_EQ(v->fadeKind, 0);
    EXPECT_EQ(v->fadeState, sdFadeNone);
    EXPECT_EQ(v->channelLevels[3], 0.0f);
    EXPECT_EQ(v->parameterName[0], '\0');
    EXPECT_EQ(v->player, nullptr);
    // Clearing resets the fields but does not take the voice off the active list, so it has to be
    // given back separately.
    sd_voice_give(v);
}

// --- plays -----------------------------------------------------------------------------

TEST_F(DriverFixture, PlayTakesAVoiceWithItsPlayer)
{
    sdDriverState& d = sdDriver();
    sdVoice* v = play(2, "hum", 7);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(d.activeCount, 1u);
    EXPECT_EQ(v->bank, 2);
    EXPECT_EQ(v->cueNumber, 2);
    EXPECT_STREQ(v->cueName, "hum");
    EXPECT_EQ(v->tag, 7);
    EXPECT_EQ(v->kind, 0);
    ASSERT_NE(v->player, nullptr);
    EXPECT_FLOAT_EQ(v->player->liveVolume(), 1.0f);
    // Status and use counts are read one frame later. The panned play test shows a player still in
    // the Prep state right after the frame that ran its request.
    sd_execute();
    EXPECT_EQ(v->player->status(), pf::KitStatusPlaying);
    EXPECT_EQ(d.usage[2], 1);
    EXPECT_EQ(d.usageTotal, 1);
    EXPECT_EQ(sd_is_idle(), 0);

    // Refused posts: bank outside the table, no name.
    EXPECT_EQ(sd_cue_play(5, "hum", 0, 0), 0);
    EXPECT_EQ(sd_cue_play(-1, "hum", 0, 0), 0);
    EXPECT_EQ(sd_cue_play(1, nullptr, 0, 0), 0);
    EXPECT_EQ(sd_cue_find(2, "hum"), 2);
    EXPECT_EQ(sd_cue_find(2, "none"), -1);
    EXPECT_EQ(sd_cue_find(9, "hum"), -1);
}

TEST_F(DriverFixture, UnknownCueLeavesNoVoiceInUse)
{
    sdDriverState& d = sdDriver();
    // The post is accepted because the name is only looked up when the request runs. The failure
    // then shows in the bank's error word and in the kit error text.
    ASSERT_EQ(sd_cue_play(1, "nothing", 0, 0), 1);
    sd_execute();
    EXPECT_EQ(d.activeCount, 0u);
    EXPECT_EQ(d.banks[1].error, -1);
    EXPECT_EQ(sd_last_kit_error().find("unknown cue name") != std::string::npos, true);
    int free = 0;
    // An active count of 0 would not reveal a voice that is in neither list. Counting all 256 on
    // the free list proves that it was given back.
    for (sdVoice* v = d.freeHead; v != nullptr; v = v->next)
        ++free;
    EXPECT_EQ(free, kSdVoiceCount);
}

TEST_F(DriverFixture, PannedPlayCarriesAngleLevelAndPanValues)
{
    sdDriverState& d = sdDriver();
    std::int32_t tag = 42;
    ASSERT_EQ(sd_cue_play_pan(3, "loop", 120, 0.5f, 2.5f, &tag), 1);
    // The angle is converted when the request is posted, not when it runs: 120 is already 30 in
    // the queue and reaches the voice unchanged.
    EXPECT_EQ(d.queue[0].angle, 30);
    sd_execute();
    sdVoice* v = d.activeHead;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->kind, 1);
    EXPECT_EQ(v->angle, 30);
    EXPECT_FLOAT_EQ(v->level, 0.5f);
    EXPECT_FLOAT_EQ(v->panExtra, 2.5f);
    EXPECT_EQ(v->panValue[0], 12);
    EXPECT_EQ(v->panValue[1], 1);
    EXPECT_EQ(v->tag, 42);
    EXPECT_EQ(v->player->status(), pf::KitStatusPrep);
    // A null tag pointer reads as tag 0.
    EXPECT_EQ(sd_cue_play_pan(3, "loop", 90, 1.0f, 0.0f, nullptr), 1);
    sd_execute();
    EXPECT_EQ(d.activeHead->tag, 0);
}

TEST_F(DriverFixture, SixtyFourVoicesInUseRefuseTheNextPlay)
{
    sdDriverState& d = sdDriver();
    // Sixteen looping voices on each of banks 0 to 3 (each sound object
    // sounds sixteen at most).
    for (int bank = 0; bank < 4; ++bank)
        for (int i = 0; i < 16; ++i)
            ASSERT_NE(play(bank, "loop"), nullptr);
    sd_execute();
    ASSERT_EQ(d.usageTotal, 64);
    ASSERT_EQ(d.activeCount, 64u);
    // Bank 4 has no voices yet, so the sixteen-per-object limit cannot be the cause of the
    // refusal, and 192 of the 256 voices are still free. What stops the play is the total of 64,
    // checked when the request runs and not at the post.
    ASSERT_EQ(sd_cue_play(4, "loop", 0, 0), 1);
    sd_execute();
    EXPECT_EQ(d.activeCount, 64u);
    EXPECT_EQ(d.usage[4], 0);
}

TEST_F(DriverFixture, FinishedVoicesAreReleasedOnePerFrame)
{
    sdDriverState& d = sdDriver();
    {
        // No render while both start: they end in the same fill. (The
        // driver's order: request lock, then stream lock.)
        zqLockGuard request(sdRequestLock());
        zqLockGuard hold(sdStreamLock());
        play(1, "blip");
        play(1, "blip");
        ASSERT_EQ(d.activeCount, 2u);
    }
    // The driver thread renders the one-shot cues to their end as the output
    // takes frames; from then on each frame gives back at most one voice.
    std::uint32_t last = d.activeCount;
    // Nothing is posted in the loop, so the active count can only stay or fall. A fall from 2 to 0
    // in one frame would clear this flag.
    bool oneAtATime = true;
    EXPECT_TRUE(klvtest::eventually([&] {
        // Taking frames out makes room in the ring, which lets the driver thread render the cues
        // further towards their end.
        device->pull(512);
        sd_execute();
        if (last - d.activeCount > 1)
            oneAtATime = false;
        last = d.activeCount;
        return d.activeCount == 0;
    }));
    EXPECT_TRUE(oneAtATime);
    EXPECT_EQ(sd_is_idle(), 1);
}

// --- stops, pause, levels -----------------------------------------------------------

TEST_F(DriverFixture, StopsReachTheRightVoices)
{
    sdDriverState& d = sdDriver();
    sdVoice* loop1 = play(1, "loop");
    sdVoice* hum1 = play(1, "hum");
    sdVoice* loop2 = play(2, "loop");
    sd_execute();

    // The cue number comes first here and the bank second, while sd_bank_stop takes the bank
    // first. The voices left over share either the bank or the cue number with the stopped one, so
    // both halves of the match are tested.
    ASSERT_EQ(sd_cue_stop(0, 1), 1);  // "loop" of bank 1
    sd_execute();
    EXPECT_EQ(d.activeCount, 2u);  // stopped and given back in the same frame
    EXPECT_EQ(hum1->player->status(), pf::KitStatusPlaying);
    EXPECT_EQ(loop2->player->status(), pf::KitStatusPlaying);
    (void)loop1;

    ASSERT_EQ(sd_bank_stop(2, 0), 1);
    sd_execute();
    EXPECT_EQ(d.activeCount, 1u);
    // A cleared voice would have bank -1, so this shows that the remaining voice is the untouched
    // one.
    EXPECT_EQ(hum1->bank, 1);

    ASSERT_EQ(sd_stop_all(), 1);
    frames(2);
    EXPECT_EQ(d.activeCount, 0u);
    EXPECT_EQ(sd_bank_stop(5, 0), 0);
    EXPECT_EQ(sd_cue_stop(0, -1), 0);
}

TEST_F(DriverFixture, BankStopModeOneStopsTheWholeSoundObject)
{
    sdDriverState& d = sdDriver();
    play(3, "loop");
    play(3, "hum");
    sd_execute();
    ASSERT_EQ(d.usage[3], 2);
    sd_bank_stop(3, 1);
    sd_execute();
    EXPECT_EQ(d.usage[3], 0);
    sdRequest all;
    // sd_stop_all takes no mode, so the request is built by hand and run directly to reach mode 1.
    all.mode = 1;
    play(4, "loop");
    {
        zqLockGuard hold(sdRequestLock());
        sd_stop_all_run(all);
    }
    sd_execute();
    EXPECT_EQ(d.usage[4], 0);
}

TEST_F(DriverFixture, PauseLeavesBankZeroPlaying)
{
    // The three voices cover the exempt bank 0, the first bank that pauses and the last one in the
    // table.
    sdVoice* zero = play(0, "loop");
    sdVoice* one = play(1, "loop");
    sdVoice* four = play(4, "loop");
    ASSERT_EQ(sd_pause_set(1), 1);
    EXPECT_EQ(sdDriver().queue[0].value, 1);
    EXPECT_EQ(sdDriver().queue[0].flag, 1);
    sd_execute();
    EXPECT_FALSE(zero->player->paused());
    EXPECT_TRUE(one->player->paused());
    EXPECT_TRUE(four->player->paused());
    ASSERT_EQ(sd_pause_set(0), 1);
    sd_execute();
    EXPECT_FALSE(one->player->paused());
    EXPECT_FALSE(four->player->paused());
}

TEST_F(DriverFixture, LevelSetsMasterAndTaggedVoices)
{
    sdVoice* tagged = play(1, "loop", 5);
    sdVoice* other = play(1, "hum", 6);
    // One request does two things: it sets the master level and changes the playing voices with
    // tag 5. The voice with tag 6 stays at 1.0, so a new master level does not reach voices
    // already playing.
    ASSERT_EQ(sd_level_set(5, 0.5f), 1);
    sd_execute();
    EXPECT_FLOAT_EQ(sdDriver().masterLevel, 0.5f);
    EXPECT_FLOAT_EQ(tagged->player->liveVolume(), 0.5f);
    EXPECT_FLOAT_EQ(other->player->liveVolume(), 1.0f);
    // A tag that no voice carries still sets the level of later voices.
    ASSERT_EQ(sd_level_set(99, 0.25f), 1);
    sd_execute();
    sdVoice* later = play(2, "loop");
    EXPECT_FLOAT_EQ(later->player->liveVolume(), 0.25f);
}

// --- fades ----------------------------------------------------------------------------

sdFadeBlock fadeBlock(const char* cue, const char* parameter, std::int32_t kind, std::uint32_t flags)
{
    // The kind and the flags have separate roles. The kind arms a ramp on the voice being started,
    // while the flags start ramps on voices armed earlier: bit 0 for kind 1, bit 1 for kind 2. The
    // parameter name is stored as a pointer, so it must outlive the block.
    sdFadeBlock b;
    b.kind = 5;
    std::strncpy(b.cueName, cue, sizeof b.cueName - 1);
    b.parameterName = parameter;
    b.fadeKind = kind;
    b.fadeFlags = flags;
    return b;
}

TEST_F(DriverFixture, FadeKindOneRisesToFullAndStops)
{
    sdDriverState& d = sdDriver();
    sdFadeBlock armed = fadeBlock("loop", "Reaction", 1, 0);
    ASSERT_EQ(sd_cue_play_fade(1, &armed, 3, 0), 1);
    sd_execute();
    sdVoice* v = d.activeHead;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->fadeState, sdFadeArmed);
    EXPECT_EQ(v->fadeKind, 1);
    EXPECT_STREQ(v->parameterName, "Reaction");
    pf::KitPlayer* player = v->player;

    // A later fade play with flag bit 0 starts the ramp; the pass in the
    // same frame is the first of 1016.
    sdFadeBlock trigger = fadeBlock("hum", nullptr, 0, 1);
    // The trigger is itself a play and takes a second voice, with tag 4. That voice is the one
    // left at the end.
    ASSERT_EQ(sd_cue_play_fade(1, &trigger, 4, 0), 1);
    sd_execute();
    EXPECT_EQ(v->fadeState, sdFadeRunning);
    EXPECT_EQ(v->fadeStep, 0x2000u);
    int passes = 1;
    while (v->fadeLevel < 1.0f && passes < 5000) {
        sd_execute();
        ++passes;
        // The accumulator grows by 0x2000 a pass, and its upper part, above the low 16 bits, is
        // the level in 127ths. After 508 passes it is 0x3F8000, which gives 63 of 127. Full level
        // needs 0x7F0000, reached at pass 1016.
        if (passes == 508) {
            EXPECT_FLOAT_EQ(player->parameter("Reaction"), 63.0f / 127.0f);
        }
    }
    EXPECT_EQ(passes, 1016);
    EXPECT_FLOAT_EQ(player->parameter("Reaction"), 1.0f);
    EXPECT_EQ(player->status(), pf::KitStatusPlaying);
    // The next pass ends the ramp and stops the player; the voice goes back.
    sd_execute();
    EXPECT_EQ(d.activeCount, 1u);
    EXPECT_EQ(d.activeHead->tag, 4);
}

TEST_F(DriverFixture, FadePlayWithoutACueNameFailsAndKeepsNoVoice)
{
    sdDriverState& d = sdDriver();
    sdFadeBlock unnamed = fadeBlock("", nullptr, 0, 0);
    // An empty name passes the post and fails only when the request runs, so the voice must not be
    // left in use by that failure.
    ASSERT_EQ(sd_cue_play_fade(1, &unnamed, 3, 0), 1);
    sd_execute();
    EXPECT_EQ(d.activeCount, 0u);
    EXPECT_EQ(d.activeHead, nullptr);
}

TEST_F(DriverFixture, ASecondBankTableSilencesAndFreesTheFirst)
{
    sdDriverState& d = sdDriver();
    {
        // No fill between the play and the new table: the driver thread must
        // not queue the old voice's sound ahead, or the pulls below would hear
        // what was mixed before the table changed.
        zqLockGuard request(sdRequestLock());
        zqLockGuard hold(sdStreamLock());
        ASSERT_NE(play(1, "loop"), nullptr);
        ASSERT_EQ(d.activeCount, 1u);
        ASSERT_EQ(sd_bank_table_set(), 1);
        // The new table starts empty: the old objects and sheets are gone, and banks must be
        // loaded again before they can play.
        sd_execute();
        EXPECT_EQ(d.activeCount, 0u);
        EXPECT_EQ(d.usageTotal, 0);
        for (int i = 0; i < kSdBankCount; ++i) {
            EXPECT_EQ(d.banks[i].soundObject, nullptr);
            EXPECT_EQ(d.banks[i].cueSheet, nullptr);
        }
    }
    // Nothing of the old table sounds any more.
    device->pull(4096);
    std::vector<std::int16_t> after = device->pull(4096);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t v) { return v == 0; }));
}

TEST_F(DriverFixture, FadeKindTwoRisesAndRearms)
{
    sdDriverState& d = sdDriver();
    sdFadeBlock armed = fadeBlock("loop", "Reaction_Norm", 2, 0);
    sd_cue_play_fade(2, &armed, 0, 0);
    sd_execute();
    sdVoice* v = d.activeHead;
    // Bit 0 does not touch kind 2.
    sdFadeBlock wrongBit = fadeBlock("hum", nullptr, 0, 1);
    sd_cue_play_fade(2, &wrongBit, 0, 0);
    sd_execute();
    EXPECT_EQ(v->fadeState, sdFadeArmed);
    // The value 2 is bit 1, the one that starts ramps of kind 2.
    sdFadeBlock trigger = fadeBlock("hum", nullptr, 0, 2);
    sd_cue_play_fade(2, &trigger, 0, 0);
    sd_execute();
    EXPECT_EQ(v->fadeStep, 0x3000u);
    int passes = 1;
    while (v->fadeLevel < 1.0f && passes < 5000) {
        sd_execute();
        ++passes;
    }
    // With a step of 0x3000, 677 passes give 0x7EF000, still 126 of 127. Pass 678 goes past
    // 0x7F0000 and reaches full level.
    EXPECT_EQ(passes, 678);
    // Unlike kind 1, the pass after full level keeps the player going and arms the ramp again. The
    // ramp's own values return to zero, but the player's parameter keeps the 1.0 last written.
    sd_execute();
    EXPECT_EQ(v->fadeState, sdFadeArmed);
    EXPECT_EQ(v->fadeStep, 0u);
    EXPECT_EQ(v->fadeAccumulator, 0u);
    EXPECT_EQ(v->fadeLevel, 0.0f);
    EXPECT_FLOAT_EQ(v->player->parameter("Reaction_Norm"), 1.0f);
    EXPECT_EQ(v->player->status(), pf::KitStatusPlaying);
}

TEST_F(DriverFixture, FadeAccumulatorRestartsPastItsLimit)
{
    zqLockGuard hold(sdRequestLock());
    sdVoice* v = sd_voice_take();
    std::int32_t e = 0;
    v->bank = 1;
    v->player = pf::KitPlayer::create(sdDriver().banks[1].soundObject, &e);
    std::strcpy(v->parameterName, "Reaction");
    v->fadeKind = 1;
    v->fadeState = sdFadeRunning;
    v->fadeStep = 0x100;
    // One more step makes 0x2000007F, past the limit of 0x1FFFFFFF. The accumulator then restarts
    // at the step itself, 0x100, and not at the 0x80 left over. That is below one 127th, so the
    // level is 0.
    v->fadeAccumulator = 0x1FFFFFFFu - 0x80;
    sd_fade_step();
    EXPECT_EQ(v->fadeAccumulator, 0x100u);
    EXPECT_FLOAT_EQ(v->fadeLevel, 0.0f);
    sd_voice_clear(v, 1);
    sd_voice_give(v);
}

// --- banks -----------------------------------------------------------------------------

TEST_F(DriverFixture, ReleasingABankStopsItsVoicesAndIdles)
{
    sdDriverState& d = sdDriver();
    play(2, "loop");
    play(2, "hum");
    sd_execute();
    EXPECT_EQ(d.usage[2], 2);
    // The post already moves the state to 1, and running the request moves it to 2 once the sheet
    // and object are gone. Loading the bank brings it back to 0.
    ASSERT_EQ(sd_bank_release(2), 1);
    EXPECT_EQ(d.banks[2].state, 1);
    sd_execute();
    EXPECT_EQ(d.banks[2].state, 2);
    EXPECT_EQ(d.banks[2].soundObject, nullptr);
    EXPECT_EQ(d.banks[2].cueSheet, nullptr);
    EXPECT_EQ(d.usage[2], 0);
    // Voices go back one per frame, so the two that were playing need two frames.
    frames(2);
    EXPECT_EQ(d.activeCount, 0u);
    EXPECT_EQ(sd_is_idle(), 1);
    // Plays on the released bank are refused; it can be loaded again.
    EXPECT_EQ(sd_cue_play(2, "loop", 0, 0), 0);
    loadBank(2);
    EXPECT_EQ(d.banks[2].state, 0);
    EXPECT_NE(play(2, "loop"), nullptr);
}

TEST_F(DriverFixture, SheetAndObjectRequestsCheckWhatTheyNeed)
{
    sdDriverState& d = sdDriver();
    EXPECT_EQ(sd_bank_sheet_create(5), 0);
    EXPECT_EQ(sd_bank_sheet_create(-1), 0);
    EXPECT_EQ(sd_bank_sheet_load(0, nullptr, 10), 0);
    EXPECT_EQ(sd_bank_object_create(7), 0);

    // A damaged image fails into the bank's error word.
    std::vector<std::uint8_t> bad = image;
    // The damage is done to a copy, so the fixture's own image stays usable.
    bad[0] = 'Z';
    sd_bank_sheet_load(1, bad.data(), static_cast<std::uint32_t>(bad.size()));
    sd_execute();
    EXPECT_EQ(d.banks[1].error, -1);
    // A failed load leaves the earlier sheet in place with its three cues.
    EXPECT_EQ(d.banks[1].cueSheet->cueCount(), 3);

    // Without a cue sheet no sound object is made.
    sd_bank_release(3);
    sd_execute();
    sd_bank_object_create(3);
    sd_execute();
    EXPECT_EQ(d.banks[3].soundObject, nullptr);
    // A re-made sheet replaces the old one; the object needs re-making to
    // hold it.
    sd_bank_sheet_create(3);
    sd_execute();
    EXPECT_NE(d.banks[3].cueSheet, nullptr);
    // A new sheet has no cues until an image is loaded into it.
    EXPECT_EQ(d.banks[3].cueSheet->cueCount(), 0);
}

// --- options --------------------------------------------------------------------------

TEST(sdOptionLevel, VolumeByteToFactor)
{
    EXPECT_FLOAT_EQ(sd_option_level_of(nullptr), 1.0f);
    std::vector<std::uint8_t> record(128, 0);
    struct Case {
        std::uint8_t volume;
        float factor;
    };
    // Zero is silent, and values from 18 up are held at 1.0. The factors between are multiples of
    // 0.07, but not one per step: 1 and 2 both give 0.07, 8 gives six times that and 17 fourteen
    // times.
    const Case cases[] = {{0, 0.0f}, {1, 0.07f}, {2, 0.07f}, {8, 0.42f}, {15, 0.91f}, {17, 0.98f}, {18, 1.0f}, {255, 1.0f}};
    for (const Case& c : cases) {
        // The volume is the byte at offset 64 of the record.
        record[64] = c.volume;
        EXPECT_FLOAT_EQ(sd_option_level_of(record.data()), c.factor) << int(c.volume);
    }
    // The record is static so that the lambda can use it without a capture, which keeps the lambda
    // convertible to a plain function pointer.
    static std::vector<std::uint8_t> current(128, 0);
    current[64] = 8;
    sd_option_record_source([] { return static_cast<const std::uint8_t*>(current.data()); });
    EXPECT_FLOAT_EQ(sd_option_level(), 0.42f);
    // Taking the source away brings back the level of 1.0 and keeps this record from affecting
    // later tests.
    sd_option_record_source(nullptr);
    EXPECT_FLOAT_EQ(sd_option_level(), 1.0f);
}

// --- shut-down -------------------------------------------------------------------------

TEST_F(DriverFixture, ExitFreesEverythingAndRefusesPosts)
{
    sdDriverState& d = sdDriver();
    play(1, "loop");
    sd_cue_play(1, "hum", 0, 0);  // still queued at the exit
    sd_exit();
    EXPECT_EQ(d.queueReady.load(), 0);
    EXPECT_EQ(d.driverReady.load(), 0);
    EXPECT_EQ(d.banksConfigured.load(), 0);
    EXPECT_EQ(d.closed.load(), 1);
    EXPECT_EQ(d.queue, nullptr);
    EXPECT_EQ(d.voices, nullptr);
    EXPECT_EQ(d.activeHead, nullptr);
    EXPECT_EQ(d.banks, nullptr);
    EXPECT_EQ(d.renderer, nullptr);
    EXPECT_EQ(d.workArea, nullptr);
    EXPECT_EQ(pf::kitAudioFileSystemUsers(), 0);
    EXPECT_EQ(sd_cue_play(1, "loop", 0, 0), 0);
    // Even the bank table, accepted before the driver is ready, is refused now because the queue
    // itself is gone.
    EXPECT_EQ(sd_bank_table_set(), 0);
    // With no queue left, a frame still answers 1, so the caller may keep running frames after the
    // exit.
    EXPECT_EQ(sd_execute(), 1);
    EXPECT_EQ(sd_is_idle(), 1);
    sd_exit();  // a second exit is harmless

    // The driver comes up again in the same process.
    sd_init();
    sd_bank_table_set();
    frames(2);
    EXPECT_EQ(d.driverReady.load(), 1);
    EXPECT_EQ(sdOutput().streamReady.load(), 1);
    // The restarted driver has a fresh, empty bank table, so the bank has to be loaded before the
    // play.
    loadBank(0);
    EXPECT_NE(play(0, "loop"), nullptr);
}

}  // namespace
