// Placeholders of the cut-scene player's own operations and of the scene
// steps its dispatch runs: until built, each says so and answers neutrally.
#include "prg/demo/demoPlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

void demoSceneAction(DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }

void demoHoldPartners(DemoPlayer*) { KLV_UNBUILT(); }

}  // namespace game
