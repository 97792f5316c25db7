#pragma once
// What the title's demonstration host asks of the match: the cursors'
// clearing before a demonstration match, and the flags a replay show sets.
// The manager's own demonstration byte and stop are members of
// game::Manager (demonstrationMode, stopDemonstration).
#include <cstdint>

namespace game {
class CursorManager;
}

// Every cursor that holds no player (player byte 255) lets go of its other
// player bytes too: the copy taken before the set-up and the one taken when
// the last restart began.
void gameCursorsClearUnassigned(game::CursorManager* cursors);

// The match flags of a replay show: the host sets bit 0x80 of the word and
// kind 5.
struct gameFlagsRecord {
    std::uint32_t word = 0;
    std::uint8_t kind = 0;
};
constexpr std::uint32_t kGameFlagReplayShow = 0x80;
constexpr std::uint8_t kGameFlagsKindReplayShow = 5;
gameFlagsRecord& gameFlags();
