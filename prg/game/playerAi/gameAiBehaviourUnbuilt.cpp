// Placeholders of the computer player's think: the behaviour handlers, the
// order handlers, and the services of other areas the think calls.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ behaviour handlers



// ------------------------------------------------------------ role positions and the engage test


// ------------------------------------------------------------ services of other areas


namespace game {


}  // namespace game
