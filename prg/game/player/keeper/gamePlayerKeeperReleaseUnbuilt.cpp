// Placeholders of the match services the keeper's throw and kick from the
// hands ask for, still to come.
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

#include "zq/zqUnbuilt.h"

std::int32_t gameMotionEventCode(const game::Player*) { KLV_UNBUILT(); return 0; }

