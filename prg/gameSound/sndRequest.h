#pragma once
// Sound requests: the 32-bit request id, the public entry sndRequest, the
// filter that rewrites or drops ids, the three request queues and the
// command switch.
//
// Request id: bits 29-31 queue class (0, 1 at once; 2 queue A; 3 queue B;
// 4 queue C; 5-7 accepted and ignored); bits 25-28 category (0 nothing,
// 1 command, 2-9 cue, 10-15 stream); bits 0-20 the cue number of a cue;
// for streams bits 0-9 the stream table index, 10-14 the slot and 15-17 the
// stop fade class.
//
// sndRequest may be called from any thread: the whole filter, classify and
// dispatch sequence runs under sndLock, which the sound frame's passes take
// too.
#include <cstdint>

#include "prg/system/utility/sysRandom.h"

constexpr std::int32_t kSndQueueEntries = 64;
// Entries of queue A (and B) executed per sound frame.
constexpr std::int32_t kSndQueuePerFrame = 8;
// First argument of a plain cue request: volume 127 (bits 16-22), 0x40.
constexpr std::uint32_t kSndCueDefaultParam = 0x007F0040;

enum sndQueueIndex : std::int32_t { sndQueueA = 0, sndQueueB = 1, sndQueueC = 2 };

struct sndQueueEntry {
    std::uint32_t id = 0;
    std::uint32_t p1 = 0;
    std::uint32_t p2 = 0;
    std::uint32_t p3 = 0;
};

struct sndQueue {
    sndQueueEntry entries[kSndQueueEntries];
    std::int32_t count = 0;
    std::int32_t read = 0;
    std::int32_t highWater = 0;  // -1 after an overflow
};

// The filter's own state.
struct sndFilterState {
    bool crowdBase[4] = {};       // CL_, CM_, CS_, CZ_ NORM_01 playing
    std::uint32_t passCounter[2] = {};
    std::int32_t duckNote = 0;    // music ducked to this percentage, 0 none
    bool radioCues = true;
    std::int32_t variantLevel[2] = {75, 50};  // CM_ and CS_ variants
    // Ambience chooser.
    bool ambienceOn = true;
    bool ambienceForcedFirst = true;
    bool ambienceStarted = false;
    bool ambienceSetX = false;    // the last pick was of set X (index 60)
    std::int32_t ambiencePrevious = -1;
    sysRandomState random = sysRandomSeeded(1);
};

struct sndRequestState {
    sndQueue queues[3];
    sndFilterState filter;
};

// Read or change only while holding sndLock.
sndRequestState& sndRequests();

// 0 nothing, 1 cue, 2 stream, 3 command.
std::int32_t sndClassify(std::uint32_t id);
constexpr std::uint32_t sndQueueClass(std::uint32_t id) { return id >> 29; }
constexpr std::uint32_t sndCategory(std::uint32_t id) { return (id >> 25) & 0xF; }

void sndRequest(std::uint32_t id);
std::uint32_t sndRequestFilter(std::uint32_t id);
std::int32_t sndServerCommand(std::uint32_t id, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3);
std::int32_t sndQueuePush(std::uint32_t id, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3);
void sndQueueDrain();
void sndQueueClear();
void sndExecuteEntry(const sndQueueEntry& entry);
void sndStopRequest(std::uint32_t id);

// Levels.
void sndSetLevel(std::int32_t group, std::int32_t level);
// The sound settings page's option value 0..15 for group 0, 1 (13/15 scale)
// or 2 (unscaled): posted as the group's level.
void sndSetLevelFromOption(std::int32_t group, std::int32_t value);
std::int32_t sndOptionLevel(std::int32_t group, std::int32_t value);
void sndSetVoiceLevel(std::int32_t level);
void sndStartupProgramme();
// Queues, filter state and the sound-wide levels back to their start values.
void sndRequestReset();
