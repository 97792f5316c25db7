// Placeholders of what scene action 74 asks of the other scene steps: the
// facing turn, the start-point and settle tests, the skip test, the ball
// put down by the kicker, the keyed turns, the run-out and the end
// celebration. Each says so once and answers the neutral value.
#include "prg/demo/demoShootoutKick.h"

#include "zq/zqUnbuilt.h"

void demoFaceTurnSide(game::DemoPlayer*) { KLV_UNBUILT(); }
bool demoShootoutStartPoint(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
bool demoShootoutSettled(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
bool demoShootoutSkipAsked(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
bool demoShootoutFreeForScene(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
void demoShootoutPlaceBall(game::DemoPlayer*) { KLV_UNBUILT(); }
std::int32_t demoShootoutKeyLength(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return 0x7FFFFFFF;
}
std::int32_t demoShootoutMotionVariants(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return 1;
}
void demoShootoutKeyTarget(game::DemoPlayer*) { KLV_UNBUILT(); }
void demoShootoutRunOut(game::DemoPlayer*) { KLV_UNBUILT(); }
void demoShootoutCelebrationLead(game::DemoPlayer*) { KLV_UNBUILT(); }
void demoShootoutEndGather(game::DemoPlayer*) { KLV_UNBUILT(); }
