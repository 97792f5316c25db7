// Placeholders of the cut-scene objects and steps.
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoManager.h"

#include "zq/zqUnbuilt.h"

// The highlight store and the match's replay objects come with the replay
// manager: until then no incident is armed for a replay.
void gameHighlightArmIncident(game::Manager*) { KLV_UNBUILT(); }
