// Placeholders of the services the block action calls whose own topics
// are not built yet.
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

