// The x of a side's last line as the team AI keeps it for the others: the
// keeper's cover, the slides, the run after a pass and the dash and
// clearance tests. It is the line the shape measure takes every frame, the
// second-last player of the side counting the keeper.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

float gameAiSideLineX(std::uint8_t side) { return game::gameAiOffsideLine(side != 0 ? 1 : 0); }

namespace pldef {
// The clearance line of the dash and clearance tests is the same last line.
float clearanceLineX(std::uint8_t side) { return gameAiSideLineX(side); }
}  // namespace pldef
