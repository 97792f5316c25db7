#pragma once
// Streams and the music playlist. A stream request names a stream slot and
// an entry of the stream table; the slot resolves the entry to a file key
// (partition in bits 24-31, file number in 0-23), loads the file into memory
// first when asked, starts it on the playback channel of the same number and
// watches it until it ends or is faded out. Above the slots the playlist
// plays menu music in shuffled order on slot 4.
//
// Slot states: 0 idle, 1 load requested, 2 loading, 3 ready to start,
// 4 playing, 5 fade out requested, 6 stopping.
// Source kinds: 0 loaded into the slot's buffer, 1 played from the archive,
// 2 played from the caller's memory.
#include <cstdint>

class sysFileRequest;

constexpr std::int32_t kSndStreamSlots = 8;
constexpr std::int32_t kSndStreamTableSize = 66;
constexpr std::uint32_t kSndStreamBufferBytes = 2u * 1024u * 1024u;
constexpr std::uint32_t kSndMusicFirstKey = 0x1000001;
constexpr std::uint32_t kSndMusicLastKey = 0x1000044;
constexpr std::uint32_t kSndJingleFirstKey = 0x1000046;
constexpr std::uint32_t kSndJingleLastKey = 0x1000049;
constexpr std::uint32_t kSndStreamFillerKey = 0x1000081;
constexpr std::uint32_t kSndAmbienceFirstKey = 0x1000087;
constexpr std::uint32_t kSndAmbienceLastKey = 0x10000D6;
constexpr std::int32_t kSndVolumeNotSet = 128;
constexpr std::int32_t kSndPlaylistRows = 6;
constexpr std::int32_t kSndPlaylistCapacity = 59;
constexpr std::int32_t kSndPlaylistSlot = 4;

struct sndStreamSlot {
    std::int32_t state = 0;
    std::uint32_t key = 0;
    std::uint8_t* buffer = nullptr;  // slots 4 and 5 only
    std::uint32_t capacity = 0;
    const void* memory = nullptr;    // the caller's, or none
    std::uint64_t memorySize = 0;
    std::uint32_t loadedSize = 0;    // bytes of the file in the buffer
    sysFileRequest* loader = nullptr;
    std::int32_t type = 0;
    std::int32_t value = 0;
    std::int32_t channel = 0;
    std::int32_t sourceKind = 0;
    std::int32_t fadeMs = 0;
    char name[512] = {};
};

// The file key of a stream table index (0 above 65).
std::uint32_t sndStreamTableKey(std::uint32_t index);
// Volume of a key: the scene's rows, then the default rows, else 85.
std::int32_t sndStreamVolume(std::uint32_t key);

void sndStreamRequest(std::uint32_t id);
std::int32_t sndStreamSlotStart(const void* memory, std::uint64_t memorySize, std::uint32_t key, std::int32_t slot,
                                std::int32_t type, std::int32_t value, bool checkSize);
void sndStreamStartKey(std::int32_t type, std::int32_t slot, std::uint32_t key, std::int32_t value);
// Sets the file name a slot plays from (kind 1) instead of its key; a name
// must be relative and below the data folder (refused otherwise).
bool sndStreamSetName(std::int32_t slot, const char* name);
std::int32_t sndStreamFadeOut(std::int32_t slot, std::int32_t ms);
void sndStreamStop(std::uint32_t id);
// Milliseconds of a stop fade class (bits 15-17 of a stream id).
std::int32_t sndStreamStopFadeMs(std::uint32_t id);
// Starts a file on a playback channel; the answer is the channel's.
std::int32_t sndStreamPlay(std::uint32_t key, std::int32_t channel, std::int32_t type, std::int32_t value,
                           const void* memory, std::uint64_t memorySize, const char* name);
bool sndStreamSlotBusy(std::int32_t slot);
// n 0-3: playback channel n busy; 4-7: stream slot n busy.
bool sndStreamChannelActive(std::int32_t n);
// Read-only view of a slot (null out of range).
const sndStreamSlot* sndStreamSlotGet(std::int32_t slot);

// Ambience helpers on slot 4.
void sndAmbienceStart(std::uint32_t key);
void sndAmbienceFadeOut();
void sndAmbienceSetLevel(std::int32_t channel, std::int32_t percent);
std::int32_t sndAmbienceLevel(std::int32_t channel);
void sndAmbienceResetLevels();

// Slot step, every frame.
void sndStreamStep();
// Slots idle (loaders released); the two load buffers made when `buffers`.
void sndStreamReset(bool buffers);
// Buffers and loaders freed.
void sndStreamFree();

// ------------------------------------------------------------------ playlist

using sndTitleCallback = void (*)(std::uint32_t key);

void sndPlaylistCreate();
void sndPlaylistFree();
void sndPlaylistReset();
// Sizes a row to 59 entries.
bool sndPlaylistSizeRow(std::int32_t row);
// Sets a row's entry count (1..59) with the identity order.
bool sndPlaylistSetCount(std::int32_t row, std::int32_t count);
bool sndPlaylistSetKey(std::int32_t row, std::int32_t entry, std::uint32_t key);
void sndPlaylistSetType(std::int32_t row, std::int32_t type);
void sndPlaylistSetHoldCurrent(std::int32_t row, bool on);
// 1 started, -1 refused (slot busy or already running).
std::int32_t sndPlaylistStart(std::int32_t row, std::int32_t startValue);
bool sndPlaylistRunning();
void sndPlaylistSetTitleCallback(sndTitleCallback callback);
void sndPlaylistSetTimed(bool on);
void sndPlaylistForceEntry(bool on, std::int32_t entry);
void sndPlaylistSetTrackTime(std::int32_t ms);
void sndPlaylistStep();
void sndBgmFadeOut(std::int32_t ms);
// Timer held (pause) and restarted with its remaining time (resume).
void sndPlaylistHold();
void sndPlaylistRestart();

// What tests read of the playlist.
struct sndPlaylistView {
    bool running = false;
    std::int32_t row = 0;
    std::int32_t position = 0;
    std::int32_t current = 0;
    std::int32_t last = -1;
    std::int32_t count = 0;
    std::int32_t remainingMs = 0;
    bool held = false;
};
sndPlaylistView sndPlaylistInfo();
