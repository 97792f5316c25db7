#pragma once
// The values the shot (actions 4 and 251), its start, its strike and the
// kick feint (action 64) keep in the player's state block. The block's
// layout is the retry snapshot's, so these actions read its work fields
// through these names only; each name says which field holds it.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plshot {

// The kind of kick asked for: 0 plain shot, 1 placed, 2 chip, 3 feint
// request (the on-ball decisions share the byte).
inline std::uint8_t& kickKind(game::Player& p) { return p.st.workBytes5[1]; }
// Bits of the shot: 1 curled finish (no curl scaling), 2 kind 1 or 2 shot,
// 4 plain-shot request (aim restarted), 8 set by the quick strike.
inline std::uint8_t& shotMarks(game::Player& p) { return p.st.kickFlag; }
// Frames of the aiming step.
inline std::uint8_t& shotWait(game::Player& p) { return p.specialWait(); }
// The body turn the kick asks for (1/256 turn); the feint's side.
inline std::uint8_t& kickTurn(game::Player& p) { return p.st.workBytes5[3]; }
// The byte after it: cleared by the feint and for players sent on a run.
inline std::uint8_t& kickTurnNext(game::Player& p) { return p.st.workBytes5[4]; }
// The run speed when the shot began (0 when not running along the facing).
inline std::int32_t& runUpSpeed(game::Player& p) { return p.st.actionWork[4]; }
// The ball distance when the shot began.
inline std::int32_t& aimBallDist(game::Player& p) { return p.st.actionWork[3]; }
// The strength (elevation value) of the coming strike.
inline std::int32_t& shotStrength(game::Player& p) { return p.st.actionWork[5]; }
// The turn between the body direction and the aim (0..32768).
inline std::int32_t& shotTurn(game::Player& p) { return p.st.actionWork[6]; }
// The ball angle when the kick was chosen.
inline std::uint16_t& shotRefDir(game::Player& p) { return p.st.workWordC; }
// The aim across the goal (z, 1/256 m) chosen by the shot start.
inline std::int32_t& aimOffset(game::Player& p) { return p.st.actionWork[2]; }
// Feint: its mark and the frames left to the kick's contact.
inline std::uint8_t& feintMark(game::Player& p) { return p.st.workByteA; }
inline std::uint8_t& feintFrames(game::Player& p) { return p.st.workByteC; }
// Non-zero while the player is being challenged (the contact countdown).
inline std::uint8_t& contactCountdown(game::Player& p) { return p.st.frameCountdown; }
// The three holds cleared when the aim starts.
inline std::uint8_t& moveModeHold(game::Player& p) { return p.st.workBytes5[2]; }
inline std::uint8_t& replanMark(game::Player& p) { return p.st.workByteA; }
inline std::uint8_t& touchHold(game::Player& p) { return p.st.workByteE; }

}  // namespace plshot
