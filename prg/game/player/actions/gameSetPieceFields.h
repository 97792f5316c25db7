#pragma once
// The set-piece taker's work fields: the kick sub-kind (plKickKind) and the
// aim (plActionClock; its low 16 bits an angle, in a quick free kick the z
// of the pass target).
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

inline std::uint8_t& plKickKindRef(game::Player* p) { return p->st.workBytes5[1]; }
inline std::int32_t& plActionClockRef(game::Player* p) { return p->st.actionWork[5]; }
