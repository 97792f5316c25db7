// Placeholders of the cut-scene actor operations that wait for the referee
// incident scenes: until built, each says so and answers neutrally.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoActorTurn.h"
#include "zq/zqUnbuilt.h"

namespace game {

// The referee manager keeps no incident actors until the referee incident
// scenes are built: no one, so the focus queries read slot 1.
std::uint8_t demoRefereeIncidentId(int)
{
    KLV_UNBUILT();
    return 255;
}

}  // namespace game
