// Placeholders of the scene steps whose scenes come later; each says so and
// does nothing.
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"

#include "zq/zqUnbuilt.h"

// The player's look step toward a scene partner comes with the player's
// looks of the scenes.
void demoPlayerLookStep(game::DemoPlayer*, int, game::DemoPlayer*) { KLV_UNBUILT(); }

// The walk-away step of the celebration scenes (it moves a character off
// with the demo movement); nothing until those scenes exist.
void demoSceneWalkAway(game::DemoPlayer*) { KLV_UNBUILT(); }

