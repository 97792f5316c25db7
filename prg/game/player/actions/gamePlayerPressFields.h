#pragma once
// The press's own work fields beside those it shares with the marking and
// positioning runs (gamePlayerDefendFields.h).
#include <cstdint>

#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/gamePlayer.h"

namespace pldef {

// 2 while the presser cuts inside a turning opponent (a countdown of the
// player update).
inline std::uint8_t& cutTimer(game::Player& p) { return p.st.countE; }
// The kept run direction of the locomotion steps.
inline std::uint16_t& keptDir(game::Player& p) { return p.st.heldFacing; }

}  // namespace pldef
