#pragma once
// State of the sound system shared by the requesters (any thread) and the
// sound frame (main thread): the three level groups, the master percentage,
// the paused flag, the frame counter and the frame rate. One lock guards it
// and everything the request path and the frame passes touch (queues,
// channels, filter state, the hardware layer's table); it is re-entrant, so a
// frame that holds it may call any operation that takes it again.
#include <cstdint>

struct zqCriticalSection;

// Level groups: 0 music (A), 1 effects (B), 2 voice (C).
constexpr std::int32_t kSndGroups = 3;
constexpr std::int32_t kSndLevelMax = 15;
constexpr std::uint32_t kSndFrameCounterMax = 0x0FFFFFFF;

struct sndSharedState {
    std::int32_t level[kSndGroups] = {15, 15, 15};
    std::int32_t factor[kSndGroups] = {100, 100, 100};
    std::int32_t master = 100;
    bool paused = false;
    std::uint32_t frameCounter = 0;
    std::int32_t frameRate = 60;
};

zqCriticalSection& sndLock();
// Read or change only while holding sndLock.
sndSharedState& sndShared();

// Gain of a level: n × 0.07 for 0..14, 1.0 for 15 and above (0 below 0).
float sndLevelGain(std::int32_t level);
// Milliseconds to sound frames at the current frame rate.
std::int32_t sndMsToFrames(std::int32_t ms);

// The millisecond clock of fades, timers and random draws; tests install
// their own (null restores the system clock).
std::uint32_t sndTimeMs();
void sndSetTimeSource(std::uint32_t (*source)());
// A random draw: the millisecond clock plus the program's generator.
std::uint32_t sndRandom();
