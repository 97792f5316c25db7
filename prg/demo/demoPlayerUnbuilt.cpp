// Placeholders of the cut-scene player's own operations and of the scene
// steps its dispatch runs: until built, each says so and answers neutrally.
#include "prg/demo/demoPlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

void demoSceneAction(DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }

bool demoAnimatorKeyOne(DemoPlayer*, std::int32_t* keys, std::int32_t* frameValue)
{
    KLV_UNBUILT();
    *keys = 0;
    *frameValue = 0;
    return false;
}

void demoHoldPartners(DemoPlayer*) { KLV_UNBUILT(); }

}  // namespace game
