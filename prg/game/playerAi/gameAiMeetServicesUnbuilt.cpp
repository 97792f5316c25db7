// Placeholders of the services meeting the ball and the cover behaviours
// reach whose own topics are not built yet: the clearance test of the
// off-ball run.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "zq/zqUnbuilt.h"

