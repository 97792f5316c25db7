#pragma once
// The title replay show: a background show of prerecorded replays behind a
// title presentation. It plays a playlist of five clip files, one after the
// other, through the replay manager: each clip file is a zlib stream of one
// whole replay record (header and 600 frames, 3,636,832 bytes). It loads a
// clip, plays it in slow motion (at normal speed and looping when its
// options are set) with the replay camera, fades between clips, reads the
// next file while the current one plays, and tells its owner when the show
// is over (message 7).
//
// The next clip is read into a buffer of the file request's own, on the file
// thread; the show's buffer takes it over on the main thread when that clip
// is set up, so a read never writes what is being played. A clip that does
// not unpack to exactly a replay record, or whose header does not belong to
// a full-rate recording (ring flag, bit 7 of byte 7, set) or names a write
// index outside its ring, is skipped and never parsed; when every clip of
// the playlist fails in a row, the show ends (message 7) without playing.
//
// Main thread only, but the completion of the file request, which runs on
// a file thread and touches only the request's own buffer.
#include <atomic>
#include <cstdint>
#include <vector>

#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileRequest.h"

constexpr std::uint32_t kDemoTitleRecordSize = 3636832;
constexpr std::uint8_t kDemoTitlePlaylists = 4;
constexpr std::int32_t kDemoTitleClipsPerList = 5;

// One clip of a playlist: its file, the ring step it starts at (0: the
// recording's start) and its length in ring steps (0: to the end).
struct demoTitleClip {
    sysFileId file = 0;
    std::uint16_t start = 0;
    std::uint16_t length = 0;
    std::uint32_t reserved = 0;
};
struct demoTitlePlaylist {
    const demoTitleClip* clips = nullptr;
    std::int32_t count = 0;
};
// Playlists 0..3 (files 543-547, 548-552, 553-557, 558-562); null past 3.
const demoTitlePlaylist* demoTitlePlaylistAt(std::uint8_t index);
// The playlist an owner asks for: ((mode byte >> 2) x 2 + (mode != 1)) & 3.
std::uint8_t demoTitlePlaylistIndex(std::uint8_t ownerModeByte, std::int32_t ownerMode);

// Whether an unpacked clip may be played: the exact size, the ring flag
// clear and the write index inside the 600-step ring.
bool demoTitleRecordUsable(const std::vector<std::uint8_t>& record);

// The request of the clip files: read raw, inflated by its completion.
class demoTitleClipRequest : public sysFileRequest {
public:
    static constexpr std::int32_t kPending = 0, kGood = 1, kBad = 2;
    // Completion thread: inflates the file into the request's own buffer;
    // good only for a usable record.
    bool onLoaded() override;
    bool onCancelled() override;
    // Binds the clip file and starts its read; false when it cannot start.
    bool begin(sysFileId id);
    // Started and not finished yet.
    bool reading()
    {
        const std::int32_t s = readState();
        return s >= kQueued && s < kDone;
    }

    std::vector<std::uint8_t> ready;
    std::atomic<std::int32_t> result{kPending};
};

class demoReplayTitle : public game::ReplayManager {
public:
    // Flag bits.
    static constexpr std::uint8_t kLoop = 0x01;       // loop the playlist
    static constexpr std::uint8_t kStop = 0x02;       // stop after the current clip
    static constexpr std::uint8_t kStopping = 0x04;   // the stop has been scheduled
    static constexpr std::uint8_t kHold = 0x08;       // hold the playback

    demoReplayTitle();
    ~demoReplayTitle() override;
    void update() override;
    bool canEnd() override;

    // The replay manager's init, then the show's buffer and its request.
    bool init();
    void setPlaylist(std::uint8_t index);
    // Frames of 0.3 s at the environment's frame rate.
    std::int32_t fadeFrames() const;
    // Ring steps from start to now and from start to end.
    std::int32_t played() const;
    std::int32_t length() const;

    // Non-zero: normal speed, and the playlist loops.
    std::int32_t options = 0;
    std::uint8_t clipNumber = 0;
    std::uint32_t stateTime = 0;
    // 0 waiting (the owner starts the show by setting 1), 1..11 the steps.
    std::int32_t showState = 0;
    std::uint8_t fileStep = 0;
    demoTitleClipRequest* request = nullptr;
    const demoTitlePlaylist* playlist = nullptr;
    std::uint8_t flags = 0;
    std::uint8_t playlistIndex = 0;
    std::int32_t fadeState = 0;
    // The slow speed (a tunable, 0.75 to begin with).
    float slowSpeed = 0.75f;
    // The show's buffer: the clip being played, as its file unpacked.
    std::vector<std::uint8_t> buffer;
    // Clips that failed one after the other (the show ends when every clip
    // of the playlist has).
    std::int32_t failedInRow = 0;
    // Message 7 has gone to the owner.
    std::uint8_t endSent = 0;

private:
    void enter(std::int32_t s);
    // One step of the file step machine; true when the current clip is read
    // (or its read has failed) and the characters are set up.
    bool loadStep();
    // The clip set-up; false when the clip cannot be played.
    bool setUpClip();
    // Skips the current clip after a failed read; false when the show must
    // end instead.
    bool skipClip();
    bool playStep();
    void fadeControl();
    void refreshLooks();
    const demoTitleClip* clip(std::uint8_t n) const;
};

// The recorded players' looks (appearance, kit, captain) in the replay
// header, rewritten from the current team data. Their layout is that of the
// records the replay's own characters are rebuilt from, which come with
// those characters (demoTitleShowUnbuilt.cpp).
void demoTitleRefreshPlayerLooks(std::uint8_t* header);

// Makes the show under the owner (waiting in state 0); null when its init
// fails.
demoReplayTitle* demoReplayTitleCreate(sysActor* owner);
