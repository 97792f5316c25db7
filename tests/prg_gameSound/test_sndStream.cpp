// Streams and the music playlist.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sndTestSupport.h"

namespace {

using sndtest::fullFrame;
using Streams = sndtest::SystemFixture;

// Checks the lookups directly, without starting a slot. The values chosen are the edges where a
// result changes.
TEST_F(Streams, StreamTableAndVolumes)
{
    EXPECT_EQ(sndStreamTableKey(12), 0x1000082u);
    EXPECT_EQ(sndStreamTableKey(25), 0x1000049u);
    EXPECT_EQ(sndStreamTableKey(37), 0x1000045u);
    EXPECT_EQ(sndStreamTableKey(65), 0x1000086u);
    EXPECT_EQ(sndStreamTableKey(0), 0x1000081u);
    // Index 65 is the last one checked that has a key. From 66 up to 0x3FF, the largest index the
    // low ten bits of a request can carry, the lookup answers 0.
    EXPECT_EQ(sndStreamTableKey(66), 0u);
    EXPECT_EQ(sndStreamTableKey(70), 0u);
    EXPECT_EQ(sndStreamTableKey(0x3FF), 0u);
    // The volume follows the key's range: 0x1000018 still gets 45, 0x1000019 already gets 90. Key
    // 0 shares 85 with 0x1000081.
    EXPECT_EQ(sndStreamVolume(0x1000001), 45);
    EXPECT_EQ(sndStreamVolume(0x1000018), 45);
    EXPECT_EQ(sndStreamVolume(0x1000019), 90);
    EXPECT_EQ(sndStreamVolume(0x1000044), 90);
    EXPECT_EQ(sndStreamVolume(0x1000081), 85);
    EXPECT_EQ(sndStreamVolume(0), 85);
    // The three ids share the low ten bits 0x12C and differ only in bits 12, 15 and 16, so the
    // fade length comes from the upper bits and not from the index.
    EXPECT_EQ(sndStreamStopFadeMs(0x9A08912C), 500);
    EXPECT_EQ(sndStreamStopFadeMs(0x9A09012C), 1000);
    EXPECT_EQ(sndStreamStopFadeMs(0x9A08012C), 100);
}

TEST_F(Streams, IndexOutOfRangeStartsKeyZeroWhichPlaysNothing)
{
    // Category 13, slot 5, index 70.
    sndRequest(0x9A000000u | (5u << 10) | 70u);
    // The request takes the slot at once, before any frame has run. The pointer is read again
    // after later frames, so it must refer to the live slot and not to a copy.
    const sndStreamSlot* slot = sndStreamSlotGet(5);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->key, 0u);
    EXPECT_EQ(slot->state, 3);
    fullFrame();
    EXPECT_EQ(sndChannelField(5, sndFieldState), 0);
    // The first frame leaves channel 5 unstarted; the second lets the slot go, so a bad index
    // cannot hold it for good.
    fullFrame();
    EXPECT_EQ(slot->state, 0);
    EXPECT_FALSE(sndStreamSlotBusy(5));
}

TEST_F(Streams, RequestsStartSlotsAndBusySlotsRefuse)
{
    // The id is 0x9A00140C: 5 << 10 gives 0x1400 and the low ten bits hold index 12, which the
    // table turns into key 0x1000082.
    sndRequest(0x9A000000u | (5u << 10) | 12u);  // category 13: loop mode
    const sndStreamSlot* slot = sndStreamSlotGet(5);
    EXPECT_EQ(slot->key, 0x1000082u);
    EXPECT_EQ(slot->type, 1);
    EXPECT_EQ(slot->sourceKind, 1);
    // Slot 5 is held by the request above and answers -1. Slot 8, which nothing here has started,
    // answers -2, so callers can tell the two refusals apart.
    EXPECT_EQ(sndStreamSlotStart(nullptr, 0, 0x1000081, 5, 1, 0, false), -1);
    EXPECT_EQ(sndStreamSlotStart(nullptr, 0, 0x1000081, 8, 1, 0, false), -2);
    // Categories 14 and 15 start nothing.
    sndRequest(0x9C000000u | (6u << 10) | 12u);
    EXPECT_FALSE(sndStreamSlotBusy(6));
    fullFrame();
    EXPECT_EQ(slot->state, 4);
    EXPECT_EQ(sndChannelField(5, sndFieldState), 1);
    EXPECT_EQ(sndChannelField(5, sndFieldTypeTag), 7);
    EXPECT_EQ(sndChannelField(5, sndFieldVolume), 85);
    EXPECT_TRUE(sndStreamChannelActive(5));
    // The stop fades the slot out and it ends idle.
    sndStopRequest(0x9A000000u | (5u << 10) | 12u);
    // The limit of 40 frames turns a slot that stays busy into a failed check below instead of an
    // endless loop.
    for (int f = 0; f < 40 && sndStreamSlotBusy(5); ++f)
        fullFrame();
    EXPECT_FALSE(sndStreamSlotBusy(5));
}

// A music key is moved to channel 6 or 7 whatever channel was asked for: the odd channels 5 and 7
// land on 7, the even channels 4 and 6 on 6.
TEST_F(Streams, MusicPlaysOnAMusicChannel)
{
    struct Case {
        std::int32_t channel;
        std::int32_t expected;
    };
    for (const Case& c : {Case{5, 7}, Case{7, 7}, Case{4, 6}, Case{6, 6}}) {
        SCOPED_TRACE(c.channel);
        // Cases 5 and 7 share channel 7, and 4 and 6 share channel 6, so each case needs the
        // channels emptied first.
        sndChannelReset();
        EXPECT_EQ(sndStreamPlay(0x1000003, c.channel, 0, 0, nullptr, 0, nullptr), 1);
        EXPECT_EQ(sndChannelField(c.expected, sndFieldState), 1);
        EXPECT_EQ(sndChannelField(c.expected, sndFieldKindByte), 1);
        EXPECT_EQ(sndChannelField(c.expected, sndFieldVolume), 45);
    }
    // Other keys keep their channel and play as samples.
    sndChannelReset();
    EXPECT_EQ(sndStreamPlay(0x1000081, 5, 8, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(sndChannelField(5, sndFieldKindByte), 0);
    EXPECT_EQ(sndChannelField(5, sndFieldApplyGroup), 0);
    EXPECT_EQ(sndChannelField(5, sndFieldTypeTag), 10);
}

// The ambience level is kept per channel and scales the volume when a stream starts, so both
// levels are set before the plays: level 60 gives 45 on channel 4, the clamped 100 gives 127 on
// channel 5.
TEST_F(Streams, AmbienceVolumesAndJingles)
{
    sndAmbienceSetLevel(4, 60);
    sndAmbienceSetLevel(5, 250);  // clamped to 100
    EXPECT_EQ(sndAmbienceLevel(5), 100);
    sndStreamPlay(0x1000081, 4, 10, 0, nullptr, 0, nullptr);
    EXPECT_EQ(sndChannelField(4, sndFieldVolume), 45);
    EXPECT_EQ(sndChannelField(4, sndFieldTypeTag), 13);
    sndStreamPlay(0x1000090, 5, 10, 0, nullptr, 0, nullptr);
    EXPECT_EQ(sndChannelField(5, sndFieldVolume), 127);
    EXPECT_EQ(sndChannelField(5, sndFieldTypeTag), 14);
    // A jingle switches every reaction slot off and resets the crowd.
    ASSERT_EQ(sndReactionStart(0), 1);
    sndStreamPlay(0x1000047, 2, 1, 0, nullptr, 0, nullptr);
    EXPECT_FALSE(sndReactionSlotGet(0)->active);
    // The crowd reset is queued as a request, not carried out on the spot. No frame has run since,
    // so it is still the only entry in the queue.
    EXPECT_EQ(sndRequests().queues[sndQueueC].count, 1);
    EXPECT_EQ(sndRequests().queues[sndQueueC].entries[0].id, 0x82000117u);
}

// A name is refused when it climbs with ".." at its start or further in, or when it begins at the
// root. Slot 9 refuses even a plain name, so the slot number is checked too.
TEST_F(Streams, UnsafeNamesAreRefused)
{
    EXPECT_TRUE(sndStreamSetName(5, "stream/music.kss"));
    EXPECT_FALSE(sndStreamSetName(5, "../outside.kss"));
    EXPECT_FALSE(sndStreamSetName(5, "stream/../../outside.kss"));
    EXPECT_FALSE(sndStreamSetName(5, "/etc/passwd"));
    EXPECT_FALSE(sndStreamSetName(9, "x"));
}

// Sets up row 0 with `count` entries (keys 0x1000001 + i) and collects the
// keys the title callback receives.
std::vector<std::uint32_t>& titles()
{
    // The title callback is a lambda without captures, so it reaches the list through this
    // function. The list outlives each test, which is why makeRow() clears it.
    static std::vector<std::uint32_t> list;
    return list;
}

// Returns void because the ASSERT macros leave the function with a plain return.
void makeRow(std::int32_t count)
{
    ASSERT_TRUE(sndPlaylistSetCount(0, count));
    for (std::int32_t i = 0; i < count; ++i)
        ASSERT_TRUE(sndPlaylistSetKey(0, i, 0x1000001u + static_cast<std::uint32_t>(i)));
    titles().clear();
    sndPlaylistSetTitleCallback([](std::uint32_t key) { titles().push_back(key); });
    // Short timed tracks, so that the slot falls idle by itself.
    sndPlaylistSetTimed(true);
    // A test that needs longer tracks sets its own time after calling makeRow().
    sndPlaylistSetTrackTime(100);
}

// Runs frames until the callback has reported `tracks` titles in all, counted since makeRow().
// Callers check the size afterwards, because the frame limit can end the loop first.
void runTracks(std::size_t tracks)
{
    for (int f = 0; f < 20000 && titles().size() < tracks; ++f)
        fullFrame();
}

// The join between two passes is the delicate place: a new order must not begin with the track
// just played. With two entries this fixes the whole sequence, 1, 2, 1, 2 and so on.
TEST_F(Streams, PlaylistNeverRepeatsATrackAcrossAReshuffle)
{
    for (std::int32_t count : {2, 3, 7}) {
        SCOPED_TRACE(count);
        // All three counts run inside one test, so playlist, slots and channels are rebuilt by
        // hand for each.
        sndPlaylistFree();
        sndPlaylistCreate();
        sndPlaylistReset();
        sndStreamReset(false);
        sndChannelReset();
        makeRow(count);
        ASSERT_EQ(sndPlaylistStart(0, 0), 1);
        EXPECT_EQ(sndPlaylistStart(0, 0), -1);  // already running
        // Twelve passes, 24, 36 or 84 tracks, cross many reshuffles, so a repeat at a join has
        // many chances to show.
        runTracks(static_cast<std::size_t>(count) * 12);
        const std::vector<std::uint32_t> keys = titles();
        ASSERT_GE(keys.size(), static_cast<std::size_t>(count) * 12);
        // The very first start plays the row's first key first.
        EXPECT_EQ(keys[0], 0x1000001u);
        for (std::size_t i = 1; i < keys.size(); ++i)
            ASSERT_NE(keys[i], keys[i - 1]) << "track " << i;
        // Each pass through the order plays every entry once.
        for (std::size_t start = 0; start + static_cast<std::size_t>(count) <= keys.size();
             start += static_cast<std::size_t>(count)) {
            std::set<std::uint32_t> pass(keys.begin() + static_cast<std::ptrdiff_t>(start),
                                         keys.begin() + static_cast<std::ptrdiff_t>(start) + count);
            EXPECT_EQ(pass.size(), static_cast<std::size_t>(count));
        }
        sndBgmFadeOut(0);
        EXPECT_FALSE(sndPlaylistRunning());
    }
}

// With a single entry the rule against repeats has to give way, or no second track could start.
// Each repeat is reported to the callback again.
TEST_F(Streams, PlaylistOfOneEntryRepeatsIt)
{
    makeRow(1);
    ASSERT_EQ(sndPlaylistStart(0, 0), 1);
    runTracks(5);
    ASSERT_GE(titles().size(), 5u);
    for (std::uint32_t key : titles())
        EXPECT_EQ(key, 0x1000001u);
}

TEST_F(Streams, PlaylistTimerHoldsWhilePaused)
{
    makeRow(3);
    sndPlaylistSetTrackTime(1000);
    ASSERT_EQ(sndPlaylistStart(0, 0), 1);
    for (int f = 0; f < 10; ++f)
        fullFrame();
    sndRequest(0x82000000);  // pause all
    // Read straight after the request with no frame between: the hold starts with the request
    // itself, so the remaining time must not move from here on.
    const std::int32_t left = sndPlaylistInfo().remainingMs;
    EXPECT_TRUE(sndPlaylistInfo().held);
    for (int f = 0; f < 200; ++f)
        fullFrame();
    EXPECT_EQ(sndPlaylistInfo().remainingMs, left);
    EXPECT_EQ(titles().size(), 1u);
    sndRequest(0x82000001);  // resume
    EXPECT_FALSE(sndPlaylistInfo().held);
    runTracks(2);
    EXPECT_EQ(titles().size(), 2u);
}

// The playlist stops as soon as the fade is asked for, while the slot stays busy until the fade
// has ended. The slot falling idle must then not start the next track, so only one title is
// reported.
TEST_F(Streams, FadeOutOfThePlaylistSlotStopsThePlaylist)
{
    makeRow(2);
    ASSERT_EQ(sndPlaylistStart(0, 0), 1);
    fullFrame();
    EXPECT_EQ(sndStreamFadeOut(kSndPlaylistSlot, 300), 1);
    EXPECT_FALSE(sndPlaylistRunning());
    for (int f = 0; f < 100 && sndStreamSlotBusy(kSndPlaylistSlot); ++f)
        fullFrame();
    EXPECT_FALSE(sndStreamSlotBusy(kSndPlaylistSlot));
    EXPECT_EQ(titles().size(), 1u);
    // The slot is idle by now, and a fade-out with nothing to fade answers -1.
    EXPECT_EQ(sndStreamFadeOut(kSndPlaylistSlot, 300), -1);
}

}  // namespace
