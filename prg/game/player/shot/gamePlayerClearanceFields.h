#pragma once
// The values the long clearance (actions 10 and 65) keeps in the player's
// state block, each name saying which field holds it.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plclear {

// Frames in which the loose ball moved roughly along the facing.
inline std::int32_t& tally(game::Player& p) { return p.st.actionWork[0]; }
// 1: a team-mate stands in the kick lane, the kicker is a keeper, or the
// ball is hoofed out behind the own goal.
inline std::int32_t& laneFlag(game::Player& p) { return p.st.actionWork[1]; }
// The power factor 192..256.
inline std::int32_t& power(game::Player& p) { return p.st.actionWork[2]; }
// The run speed during the action.
inline std::int32_t& runSpeed(game::Player& p) { return p.st.actionWork[4]; }
// The clearance direction and the facing when it was chosen.
inline std::uint16_t& clearDir(game::Player& p) { return p.st.workWordC; }
inline std::uint16_t& startFacing(game::Player& p) { return p.st.heldFacing; }

// The timed clearance below a turn of 0x2C00 (theta) with the lane flag
// set: the foot on the ball's side `approach`, the kicking foot `foot`, the
// clearance d, the ball's height at the start frame ballY. 1: a kick
// motion started; 0: refused with the ball above his reach; 2: refused,
// the other kicks may try.
std::int32_t startKeeperTimedClearance(game::Player& p, std::int32_t theta, std::int32_t approach, std::int32_t foot,
                                       std::uint16_t d, float ballY);

}  // namespace plclear
