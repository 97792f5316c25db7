// Placeholders of the cut-scene actor operations that wait for the motion
// root sampler: until built, each says so and answers neutrally.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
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

namespace game {

// The referee manager keeps no incident actors until the referee incident
// scenes are built: no one, so the focus queries read slot 1.
std::uint8_t demoRefereeIncidentId(int)
{
    KLV_UNBUILT();
    return 255;
}

}  // namespace game

namespace game {

// The move's pieces that wait for the animator's loop and start frames and
// for the cut-scene motion pools: until built, each says so and answers
// neutrally (no restart, no motion chosen, no walk, no stop).
bool demoAnimatorRestartAtLoop(DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}

void demoActorRestartSourceMotion(DemoPlayer*) { KLV_UNBUILT(); }

bool demoActorStartTurnMotion(DemoPlayer*, std::uint16_t)
{
    KLV_UNBUILT();
    return false;
}

bool demoActorStartTurnStart(DemoPlayer*, std::uint16_t)
{
    KLV_UNBUILT();
    return false;
}

bool demoActorTurnEndAgrees(DemoPlayer*)
{
    KLV_UNBUILT();
    return true;
}

bool demoActorChooseArrival(DemoPlayer*, float, float)
{
    KLV_UNBUILT();
    return false;
}

void demoActorWalk(DemoPlayer*, float, float) { KLV_UNBUILT(); }

bool demoActorStop(DemoPlayer*, float, float)
{
    KLV_UNBUILT();
    return false;
}

void demoActorSetAnimMode(DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }

}  // namespace game
