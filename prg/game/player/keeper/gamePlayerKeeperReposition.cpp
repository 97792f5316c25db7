// The goalkeeper's positioning step that the run toward his ball target
// asks for: the target step read with the situation mode the caller has
// just cleared, so that he takes his guarding arc point (mode 0) whatever
// the situation step chose earlier in the frame. The caller reads the AI
// ball point after it as the point to run to.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

namespace game {

void Player::keeperReposition() { keeperSetTarget(); }

}  // namespace game
