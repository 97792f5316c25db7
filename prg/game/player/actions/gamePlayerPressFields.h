#pragma once
// The work fields of the defensive runs: the press on the ball player (15,
// 67), the marking run (22) and the positioning run (23). They live in the
// state block's work fields (listed at plState too), so these runs and
// their decisions read them through these names only.
//
// The run target is the pair runToBallTarget writes before it enters the
// press in sub-state 4; register B is the chase's entry word, so a press
// that hands over to the chase (27) with 255 there starts it afresh.
// Countdown bytes sit in bytes the player update counts down.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace pldef {

// The point the player runs at (1/256 m).
inline std::int32_t& runTargetX(game::Player& p) { return p.st.actionWork[1]; }
inline std::int32_t& runTargetZ(game::Player& p) { return p.st.actionWork[2]; }
// Skill level x 100 + the rescaled reaction ability, set as the run starts.
inline std::int32_t& pressSkill(game::Player& p) { return p.st.actionWork[0]; }
// The press: frames without a new plan; the marking and positioning runs:
// the mark distance kept when the player stopped.
inline std::int32_t& actRegC(game::Player& p) { return p.st.actionWork[3]; }
// The mark distance of the last marking plan.
inline std::int32_t& markDist(game::Player& p) { return p.st.actionWork[4]; }
// Set to 1 when the marking has lasted too long.
inline std::int32_t& runAux(game::Player& p) { return p.st.actionWork[5]; }
// Frames spent in the marking or positioning run; 255 after some hand-overs.
inline std::int32_t& runFrames(game::Player& p) { return p.st.actionWork[6]; }
// The marking run's side margin; 255 when the press hands over to the chase.
inline std::int32_t& actRegB(game::Player& p) { return p.st.actionWork[7]; }

// Frames of pressing left (counted down and kept up by the runs).
inline std::uint8_t& pressTimer(game::Player& p) { return p.st.workByteD; }
// Frames of dash left, counted down by the runs themselves.
inline std::uint8_t& dashTimer(game::Player& p) { return p.st.workByteC; }
// The press: the slot of the ball's controller at the start; the marking
// and positioning runs count it down.
inline std::uint8_t& pressSlot(game::Player& p) { return p.st.workByteE; }
// The locomotion of this frame: 4 turn-and-run, 5 side step, 0 plain run
// (the marking runs add 1 walk start, 2 run, 3 step, 128 dash along the
// ball's line).
inline std::uint16_t& moveMode(game::Player& p) { return p.st.workWordB; }
// Countdowns of the player update.
inline std::uint8_t& moveModeTimer(game::Player& p) { return p.st.workBytes5[2]; }
inline std::uint8_t& cutTimer(game::Player& p) { return p.st.countE; }    // 2: cut inside a turning opponent
inline std::uint8_t& coverTimer(game::Player& p) { return p.st.countH; }  // 2: the last defender
inline std::uint8_t& reactDelay(game::Player& p) { return p.st.countA; }  // frames the old plan is kept
inline std::uint8_t& holdTimer(game::Player& p) { return p.st.countF; }
// The marking state of the marking run (1 tight, 2 loose, 4 opponent's
// ball, 8 going for the ball).
inline std::uint8_t& kickKind(game::Player& p) { return p.st.workBytes5[1]; }
inline std::uint8_t& ballStance(game::Player& p) { return p.st.workBytes6[3]; }
inline std::uint16_t& keptDir(game::Player& p) { return p.st.heldFacing; }

}  // namespace pldef
