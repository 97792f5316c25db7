#pragma once
// The parameter blocks of the stick (type 1), hold (type 4) and run (type 5)
// tactic entries, read and written at their byte offsets in the entry's
// tail (raw offset 44 on, little-endian like the rest of the raw image).
#include <cstdint>
#include <cstring>

#include "prg/game/teamAi/gameAiTeam.h"

namespace aientry {

inline std::uint16_t u16(const gameAiTacticEntry& e, std::uint32_t at)
{
    return static_cast<std::uint16_t>(e.tail[at] | (e.tail[at + 1] << 8));
}
inline void setU16(gameAiTacticEntry& e, std::uint32_t at, std::uint16_t v)
{
    e.tail[at] = static_cast<std::uint8_t>(v);
    e.tail[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline std::uint32_t u32(const gameAiTacticEntry& e, std::uint32_t at)
{
    return static_cast<std::uint32_t>(e.tail[at]) | static_cast<std::uint32_t>(e.tail[at + 1]) << 8 |
           static_cast<std::uint32_t>(e.tail[at + 2]) << 16 | static_cast<std::uint32_t>(e.tail[at + 3]) << 24;
}
inline void setU32(gameAiTacticEntry& e, std::uint32_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        e.tail[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline float f32(const gameAiTacticEntry& e, std::uint32_t at)
{
    const std::uint32_t w = u32(e, at);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}
inline void setF32(gameAiTacticEntry& e, std::uint32_t at, float f)
{
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    setU32(e, at, w);
}

// ---- stick entry (type 1): tail offsets
constexpr std::uint32_t kStickAngle = 0;       // entryAngle
constexpr std::uint32_t kStickMade = 2;        // the byte set to 1 by the maker
constexpr std::uint32_t kStickStep = 3;        // entryStep
constexpr std::uint32_t kStickStepDist = 4;    // stepDist (float)
constexpr std::uint32_t kStickTarget = 8;      // targetSlot
constexpr std::uint32_t kStickDriveTries = 9;  // driveTries
constexpr std::uint32_t kStickSideTries = 10;  // sideTries
constexpr std::uint32_t kStickBurst = 11;      // burstFrames
constexpr std::uint32_t kStickHeld = 12;       // heldAngle
constexpr std::uint32_t kStickCost = 14;       // originCost
constexpr std::uint32_t kStickAction = 15;     // originAction
constexpr std::uint32_t kStickRate = 16;       // entryRate
constexpr std::uint32_t kStickWait = 17;       // waitCount

// ---- hold entry (type 4)
constexpr std::uint32_t kHoldSide = 0;      // holdSide
constexpr std::uint32_t kHoldStep = 1;      // holdStep
constexpr std::uint32_t kHoldAngle = 2;     // holdAngle
constexpr std::uint32_t kHoldCounter = 4;   // holdCounter (signed 32-bit)
constexpr std::uint32_t kHoldRate = 8;      // entryRate

// ---- run entry (type 5)
constexpr std::uint32_t kRunAngle = 0;      // entryAngle
constexpr std::uint32_t kRunHold = 2;       // runHoldFrames
constexpr std::uint32_t kRunHeldDash = 3;   // runHeldDash
constexpr std::uint32_t kRunHeldAngle = 4;  // runHeldAngle
constexpr std::uint32_t kRunRate = 6;       // entryRate

}  // namespace aientry
