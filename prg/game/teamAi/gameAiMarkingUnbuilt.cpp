// Placeholders of what the marking reads that the team tactics, the ball
// zones, the strategies, the restarts and the motion groups keep.
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

std::uint8_t gameThrowInReceiverSlot(int) { KLV_UNBUILT(); return 0; }
