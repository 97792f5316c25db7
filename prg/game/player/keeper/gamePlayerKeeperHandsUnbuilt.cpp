// Placeholders of what the keeper's handling right asks of other areas.
#include "prg/game/player/keeper/gamePlayerKeeperHandsUnbuilt.h"

#include "zq/zqUnbuilt.h"

