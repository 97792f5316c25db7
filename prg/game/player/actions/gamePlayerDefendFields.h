#pragma once
// The values the defensive runs (the press 15 and 67, the marking run 22
// and the positioning run 23) and their decisions keep in the player's
// state block. The block's layout is the retry snapshot's, so these runs
// read their work fields through these names only; each name says which
// field holds it (they are listed at plState too).
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace pldef {

// The point the player runs at (1/256 m).
inline std::int32_t& runTargetX(game::Player& p) { return p.st.actionWork[0]; }
inline std::int32_t& runTargetZ(game::Player& p) { return p.st.actionWork[1]; }
// The side margin of the marking run; 255 after a hand-over to the chase.
inline std::int32_t& actRegB(game::Player& p) { return p.st.actionWork[2]; }
// The mark distance kept when the runner stopped (22, 23); the press's
// no-replan frames.
inline std::int32_t& actRegC(game::Player& p) { return p.st.actionWork[3]; }
// Frames spent in the marking or positioning run; 255 after some hand-overs.
inline std::int32_t& runFrames(game::Player& p) { return p.st.actionWork[4]; }
// Computer skill level x 100 + the rescaled reaction ability.
inline std::int32_t& pressSkill(game::Player& p) { return p.st.actionWork[5]; }
// The mark distance of the last marking plan.
inline std::int32_t& markDist(game::Player& p) { return p.st.actionWork[6]; }
// 1 once the marking has lasted too long.
inline std::int32_t& runAux(game::Player& p) { return p.st.actionWork[7]; }

// Bytes the runs count down themselves.
inline std::uint8_t& pressTimer(game::Player& p) { return p.st.workBytes2[1]; }
inline std::uint8_t& dashTimer(game::Player& p) { return p.st.workByteC; }
inline std::uint8_t& pressSlot(game::Player& p) { return p.st.workByteG; }
// Countdowns the player update lowers once a frame.
inline std::uint8_t& coverTimer(game::Player& p) { return p.st.touchTechnique; }
inline std::uint8_t& reactDelay(game::Player& p) { return p.st.sceneGroup; }
inline std::uint8_t& holdTimer(game::Player& p) { return p.st.countF; }
inline std::uint8_t& moveModeTimer(game::Player& p) { return p.st.workBytes5[2]; }
// The locomotion mode of the frame (0 plain or dash run, 1 walk start,
// 2 run, 3 step, 4 turn and run, 5 side step, 128 dash along the ball's line).
inline std::uint16_t& moveMode(game::Player& p) { return p.st.workWordB; }
// The marking state (1 tight, 2 loose, 4 an opponent controls the ball,
// 8 going for the ball); the kick kind of the on-ball actions.
inline std::uint8_t& kickKind(game::Player& p) { return p.st.workBytes5[1]; }
inline std::uint8_t& ballStance(game::Player& p) { return p.st.workBytes6[3]; }

}  // namespace pldef
