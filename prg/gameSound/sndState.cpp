/*
 * Holds the sound system's single lock and shared state, and builds level gain, time conversion,
 * the clock and random draws around them.
 */
#include "prg/gameSound/sndState.h"

#include "prg/system/utility/sysRandom.h"
#include "zq/zqClock.h"
#include "zq/zqSync.h"

namespace {
std::uint32_t (*timeSource)() = nullptr;
}  // namespace

zqCriticalSection& sndLock()
{
    // Created on first use and never deleted, so code that runs during program exit can still take
    // the lock.
    static zqCriticalSection* section = [] {
        auto* cs = new zqCriticalSection();
        cs->init();
        return cs;
    }();
    return *section;
}

sndSharedState& sndShared()
{
    static sndSharedState state;
    return state;
}

float sndLevelGain(std::int32_t level)
{
    static const float table[15] = {0.0f,  0.07f, 0.14f, 0.21f, 0.28f, 0.35f, 0.42f, 0.49f,
                                    0.56f, 0.63f, 0.7f,  0.77f, 0.84f, 0.91f, 0.98f};
    if (level < 0)
        return 0.0f;
    return level < 15 ? table[level] : 1.0f;
}

std::int32_t sndMsToFrames(std::int32_t ms)
{
    zqLockGuard hold(sndLock());
    // The 64-bit product cannot overflow and the division truncates: at 60 frames a second 500 ms
    // gives 30, while 10 ms gives 0.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(ms) * sndShared().frameRate / 1000);
}

std::uint32_t sndTimeMs() { return timeSource != nullptr ? timeSource() : zqGetTimeMs(); }

void sndSetTimeSource(std::uint32_t (*source)()) { timeSource = source; }

std::uint32_t sndRandom() { return sndTimeMs() + sysRandomNext(); }
