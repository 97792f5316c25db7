#pragma once
// The team AI work record of a side (held in the manager's teamWork[2]),
// its tactic entries and player orders, and the one AI memory object.
// Offsets are those of the packed AI image; names of the team tactics; the
// other names in comments.
#include <cstdint>

#include "prg/game/gameTypes.h"

struct gameAiTacticEntry {  // 72 bytes, packed 736
    std::uint8_t bytes[72] = {};
};
struct gameAiPlayerOrder {  // 68 bytes, packed 372
    std::uint8_t bytes[68] = {};
};

struct gameAiTeam {  // 3,148 bytes, packed 18,616
    std::uint8_t head[4] = {};
    // raw 4-21: roleSlot20 (holdingMidSlot), roleSlot53 (deepSupportSlot),
    // roleSlot22, roleSlot28, roleSlot23 (overlap slots), roleSlot51
    // (presserSlot), roleSlot52 (goalCoverSlot), roleSlot16 (pairRunnerSlot),
    // roleSlot16Next, roleSlot13 (boxRunnerSlot), roleSlot31,
    // lastPossession (lastDefending), cornerPick1, cornerPick2, roleCooldownA
    // (pressureCount), roleCooldownB (runCooldown), roleSlot19
    // (lateRunnerSlot), roleSlot45 (looseBallSlot).
    std::uint8_t roleSlots[18] = {};
    std::uint8_t attackOptions[4] = {};  // 22-25 (phaseFlags)
    std::uint8_t optionByte = 0;         // 26
    std::uint8_t aiClock = 0;            // 27 (playTicks)
    std::uint8_t buildUp = 0;            // 28 (taskCounter36)
    std::uint8_t channelRunnerSlots[4] = {};  // 29-32 (roleSlot17)
    std::uint8_t body[3148 - 33] = {};   // 116 holderTempo, 117 comLevel, 3144 attackLaneOpen
    void reset() { *this = gameAiTeam{}; }
};

// The one AI memory object (record 413), kept through the options record
// and loaded into each new match by the run start.
struct gameAiTacticMemory {
    static constexpr std::uint32_t kBlockVersion = 0x20070718;
    std::uint8_t raw[12912] = {};
};
using gameAiMemory = gameAiTacticMemory;
