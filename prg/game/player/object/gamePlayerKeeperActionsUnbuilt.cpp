// Placeholders of the goalkeeper's special-action handlers not built yet.
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {


}  // namespace game
