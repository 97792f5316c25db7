#pragma once
// The match-wide values of the restart, play and AI code that a retry
// frame must carry, gathered into the records registered under the ids
// the match start gives the static records of that code.
#include <cstdint>

class gameFieldRecord;
namespace game {
class Manager;
}

// Retry ids of the static records.
constexpr std::uint32_t kRetryThrowInSlot = 377;
constexpr std::uint32_t kRetryRestartValuesSlot = 378;
constexpr std::uint32_t kRetryPlayValuesSlot = 379;
constexpr std::uint32_t kRetryAiValuesSlot = 407;

// Names the values of the manager's match in the three records and
// registers them and the throw-in record with the manager's recorders.
void gameMatchWideRecordsRegister(game::Manager* m);

// The records themselves (their values are those of the last match that
// registered them).
gameFieldRecord& gameRestartValuesRecord();
gameFieldRecord& gamePlayValuesRecord();
gameFieldRecord& gameAiValuesRecord();
