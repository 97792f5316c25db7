// The menu sound object: per-port action sounds, move sounds, the decide
// swap, and the music switch that waits for the sound system, fades what
// plays and honours the switch delay and a pending voice clip.
#include <gtest/gtest.h>

#include <vector>

#include "prg/gameSound/sndMenuMusic.h"
#include "prg/gameSound/sndRequest.h"
#include "prg/gameSound/sndStream.h"
#include "prg/mn/mnSound.h"
#include "zq/zqClock.h"

namespace {

using Ids = std::vector<std::uint32_t>;

// Menu cue request ids worked out from the cue table's row numbers.
constexpr std::uint32_t kDecide = 0x8C000000;
constexpr std::uint32_t kPause = 0x8C000001;
constexpr std::uint32_t kCancel = 0x8C000002;
constexpr std::uint32_t kSelect01 = 0x8C000003;
constexpr std::uint32_t kSelect02 = 0x8C000004;
constexpr std::uint32_t kInput01 = 0x8C000006;
constexpr std::uint32_t kInput02 = 0x8C000007;
constexpr std::uint32_t kWopen = 0x8C00069A;     // row 1690
constexpr std::uint32_t kSelect03 = 0x8C00069B;  // row 1691
constexpr std::uint32_t kHanyo03 = 0x8C00075D;   // row 1885
constexpr std::uint32_t kOnline06 = 0x8C000036;  // row 54

// Stream references: category 10, slot in bits 10-14, table index 12.
constexpr std::uint32_t kStreamSlot5 = 0x94000000u | (5u << 10) | 12u;
constexpr std::uint32_t kStreamSlot6 = 0x94000000u | (6u << 10) | 13u;

class MenuSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        sndRequestReset();
        sndPlaylistCreate();
        sndPlaylistReset();
        sndStreamReset(false);
        sndMusicRequestRecord().state = 0;
        sound.init();
        streams().clear();
        trackCalls() = 0;
    }
    void TearDown() override
    {
        sndStreamReset(false);
        sndPlaylistFree();
        sndRequestReset();
    }

    // What the frame posted to the sound system's menu queue.
    Ids posted()
    {
        Ids out;
        const sndQueue& q = sndRequests().queues[sndQueueC];
        for (std::int32_t i = q.read; i < q.count; ++i)
            out.push_back(q.entries[i].id);
        sndQueueClear();
        return out;
    }
    Ids frame()
    {
        sound.tick();
        return posted();
    }

    static std::vector<std::uint32_t>& streams()
    {
        static std::vector<std::uint32_t> s;
        return s;
    }
    static int& trackCalls()
    {
        static int n = 0;
        return n;
    }

    mnSound sound;
};

TEST(mnSoundSlots, RequestIdsOfTheRows)
{
    EXPECT_EQ(mnSoundSlotId(0), kDecide);
    EXPECT_EQ(mnSoundSlotId(3), kCancel);
    EXPECT_EQ(mnSoundSlotId(5), kPause);
    EXPECT_EQ(mnSoundSlotId(6), kWopen);
    EXPECT_EQ(mnSoundSlotId(9), kHanyo03);
    EXPECT_EQ(mnSoundSlotId(12), kSelect03);
    EXPECT_EQ(mnSoundSlotId(17), kInput01);
    EXPECT_EQ(mnSoundSlotId(18), kInput02);
    EXPECT_EQ(mnSoundSlotId(22), 0x8C000764u);  // SE_QL_LV_0, row 1892
    EXPECT_EQ(mnSoundSlotId(28), kOnline06);
    EXPECT_EQ(mnSoundSlotId(29), 0u);
    EXPECT_EQ(mnSoundSlotId(-1), 0u);
}

TEST_F(MenuSound, ActionSoundsPerPortAndSharedCues)
{
    // Decide then cancel on one port: only the cancel.
    sound.input(8, 0);
    sound.input(9, 0);
    EXPECT_EQ(frame(), (Ids{kCancel}));
    // Two ports deciding: one decide. Ports deciding and cancelling: both.
    sound.input(8, 0);
    sound.input(8, 1);
    EXPECT_EQ(frame(), (Ids{kDecide}));
    sound.input(9, 1);
    sound.input(8, 0);
    EXPECT_EQ(frame(), (Ids{kDecide, kCancel}));
    // Slots sharing a cue play it once.
    sound.play(15);
    sound.play(17);
    sound.play(16);
    sound.play(18);
    EXPECT_EQ(frame(), (Ids{kInput01, kInput02}));
    // A window opened for port 2 keeps its sound over the decide input; a
    // pause keeps its own over the cancel input.
    sound.request(2, 6);
    sound.input(8, 2);
    sound.request(3, 5);
    sound.input(9, 3);
    EXPECT_EQ(frame(), (Ids{kPause, kWopen}));
    // Cancelling a port leaves the other port's request; a slot above 28
    // cancels everything of its port.
    sound.request(0, 0);
    sound.request(1, 0);
    sound.request(1, 28);
    sound.cancelPort(0);
    EXPECT_EQ(frame(), (Ids{kDecide, kOnline06}));
    sound.request(1, 28);
    sound.request(1, 3);
    sound.request(1, 29);
    EXPECT_EQ(frame(), Ids{});
    // A port outside the masks tags nothing but still plays.
    sound.request(40, 4);
    EXPECT_EQ(frame(), (Ids{0x8C000005}));
}

TEST_F(MenuSound, MovesSideStepAndDecideSwap)
{
    // A horizontal move with the any-move kind 1: the select sound; the
    // side step stays silent because slot 10 plays, and the move flags go.
    sound.moveKind[0] = 1;
    sound.side = 1;
    sound.input(2, 0);
    EXPECT_EQ(frame(), (Ids{kSelect01}));
    EXPECT_EQ(sound.moveFlag[0] + sound.moveFlag[1] + sound.moveFlag[2], 0);
    // Horizontal kind 2 with the side byte: SELECT_02 and SELECT_03. The
    // keep byte holds the flags for one more flush, which plays nothing
    // since the kinds were cleared.
    sound.moveKind[1] = 2;
    sound.side = 1;
    sound.input(3, 1);
    EXPECT_EQ(frame(), (Ids{kSelect02, kSelect03}));
    EXPECT_EQ(sound.moveFlag[0], 1);
    EXPECT_EQ(sound.moveFlag[1], 1);
    EXPECT_EQ(frame(), Ids{});
    EXPECT_EQ(sound.moveFlag[1], 0);
    // A vertical move sets the vertical and any-move flags only.
    sound.input(0, 1);
    EXPECT_EQ(sound.moveFlag[2], 1);
    EXPECT_EQ(sound.moveFlag[1], 0);
    frame();
    frame();
    // The decide swap plays HANYO_03 for the deciding port instead.
    sound.decideSwap = 1;
    sound.input(8, 1);
    EXPECT_EQ(sound.currentPort, 1);
    EXPECT_EQ(frame(), (Ids{kHanyo03}));
    EXPECT_EQ(sound.currentPort, kMnSoundNoPort);
    // Disabled: inputs are ignored.
    sound.enabled = 0;
    sound.input(8, 0);
    EXPECT_EQ(frame(), Ids{});
}

TEST_F(MenuSound, NothingIsFlushedBeforeInit)
{
    mnSound fresh;
    fresh.play(4);
    fresh.tick();
    EXPECT_EQ(posted(), Ids{});
    fresh.init();  // resets: the request made before is gone
    fresh.play(4);
    fresh.tick();
    EXPECT_EQ(posted(), (Ids{0x8C000005}));
}

TEST_F(MenuSound, StreamSwitchFadesFirstAndStartsLater)
{
    sound.streamCallback = [](std::uint32_t s) { streams().push_back(s); };
    sound.trackCallback = [] { ++trackCalls(); };
    sound.musicPlayStream(kStreamSlot5);
    frame();
    EXPECT_EQ(sound.currentStream, kStreamSlot5);
    EXPECT_TRUE(sndStreamSlotBusy(5));
    EXPECT_EQ(streams(), (std::vector<std::uint32_t>{kStreamSlot5}));
    EXPECT_EQ(sound.changeRequested, 0);
    // The same stream again is no change.
    sound.musicPlayStream(kStreamSlot5);
    EXPECT_EQ(sound.changeRequested, 0);

    // A new stream waits for the countdown, then fades the old one (250 ms).
    sound.musicPlayStream(kStreamSlot6);
    frame();
    EXPECT_EQ(sndStreamSlotGet(5)->state, 3);
    frame();
    EXPECT_EQ(sndStreamSlotGet(5)->state, 5);
    EXPECT_EQ(sndStreamSlotGet(5)->fadeMs, 250);
    EXPECT_EQ(sound.fading, 1);
    frame();
    EXPECT_EQ(sound.currentStream, kStreamSlot5);
    // Once the old stream has stopped the new one starts.
    sndStreamReset(false);
    frame();
    EXPECT_EQ(sound.currentStream, kStreamSlot6);
    EXPECT_TRUE(sndStreamSlotBusy(6));
    EXPECT_EQ(sound.fading, 0);

    // When the stream ends by itself the music state is reset and the
    // track listener hears of it.
    frame();
    frame();
    sndStreamReset(false);
    frame();
    EXPECT_EQ(sound.currentStream, kMnStreamNone);
    EXPECT_EQ(sound.requestedStream, kMnStreamNone);
    EXPECT_EQ(trackCalls(), 1);
}

TEST_F(MenuSound, VoiceClipAndDelayHoldTheSwitch)
{
    // A voice clip playing holds the switch without any fade.
    sndMusicRequestRecord().state = 3;
    sound.musicPlayStream(kStreamSlot5);
    frame();
    frame();
    EXPECT_EQ(sound.currentStream, kMnStreamNone);
    EXPECT_EQ(sound.fading, 0);
    sndMusicRequestRecord().state = 0;
    // The switch delay: not yet reached, then reached.
    sound.switchDelayMs = 600000;
    sound.timerStartMs = zqGetTimeMs();
    frame();
    EXPECT_EQ(sound.currentStream, kMnStreamNone);
    sound.timerStartMs = zqGetTimeMs() - 600000u;
    // A pending clip plays first; the switch comes once it is over.
    sound.pendingVoiceClip = 2;
    frame();
    EXPECT_EQ(sndMusicRequestRecord().state, 3u);
    EXPECT_EQ(sound.pendingVoiceClip, kMnVoiceClipNone);
    EXPECT_EQ(sound.currentStream, kMnStreamNone);
    frame();
    EXPECT_EQ(sound.currentStream, kMnStreamNone);
    sndMusicRequestRecord().state = 0;
    frame();
    EXPECT_EQ(sound.currentStream, kStreamSlot5);
}

TEST_F(MenuSound, PlaylistTrackStartsAndStopFadesItOverASecond)
{
    sound.trackCallback = [] { ++trackCalls(); };
    ASSERT_TRUE(sndPlaylistSetCount(0, 1));
    ASSERT_TRUE(sndPlaylistSetKey(0, 0, 0x1000001));
    sound.musicPlayTrack0();
    frame();
    EXPECT_EQ(sound.currentTrack, 0);
    EXPECT_EQ(sound.playing, 1);
    EXPECT_TRUE(sndPlaylistRunning());
    EXPECT_EQ(trackCalls(), 1);
    // Asking for track 0 again changes nothing.
    sound.musicPlayTrack0();
    EXPECT_EQ(sound.changeRequested, 0);
    // Stop: this object's track fades out over 1000 ms; the stop itself
    // comes once the playlist's slot is free.
    sound.musicStop();
    frame();
    EXPECT_FALSE(sndPlaylistRunning());
    EXPECT_EQ(sndStreamSlotGet(kSndPlaylistSlot)->state, 5);
    EXPECT_EQ(sndStreamSlotGet(kSndPlaylistSlot)->fadeMs, 1000);
    EXPECT_EQ(sound.playing, 0);
    sndStreamReset(false);
    frame();
    EXPECT_EQ(sound.currentTrack, -1);
    EXPECT_EQ(sound.changeRequested, 0);
    EXPECT_EQ(trackCalls(), 2);
}

}  // namespace
