#pragma once
// Work fields of the player that the cut-scenes read by their own name.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {

// workByteH, the fifth of the work bytes after the velocity: a work byte of
// the actions (the first-time strikes and the kick feint keep their frame
// counts there) that the sync record carries beside the position. The
// referee's incident reads it of the restart taker: while it is set he is
// still busy with an action of his own and the incident shows no scene of
// its own for him.
inline std::uint8_t& workByteH(Player& p) { return p.st.workBytes5[4]; }
inline std::uint8_t workByteH(const Player& p) { return p.st.workBytes5[4]; }

}  // namespace game
