// Placeholders of what the ball players, the zones and the forward-or-hold
// test read of the marking, the team tactics and the team manager, which
// their own work builds.
#include "prg/game/teamAi/gameAiSelect.h"

#include "zq/zqUnbuilt.h"

// The team tactics.
void gameAiBehaviour37Step(game::Player*) { KLV_UNBUILT(); }
