// Placeholders of the cut-scene actor operations that wait for the motion
// root sampler: until built, each says so and answers neutrally.
#include "prg/demo/demoActorTurn.h"
#include "zq/zqUnbuilt.h"

namespace game {

// The group hold re-samples the leader's motion root; without the sampler
// no actor is held and the motion's own turn applies.
bool demoActorHoldGroup(DemoPlayer*, std::uint32_t, bool)
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
