// Placeholders of the scene parts the actor steps hand over to: the scenes
// that answer them (their joinable motions, pause test, idle and mirror
// tables, team and turn-away walks, pair points, end test, meeting
// fraction, cue frames and look slot) come with the cut-scene issues.
#include "prg/demo/demoActorSteps.h"

#include "zq/zqUnbuilt.h"

namespace game {

// Nobody joins the focus player until the scenes list their joinable
// motions and pause test.
bool demoSceneJoinTest()
{
    KLV_UNBUILT();
    return false;
}
bool demoSceneAllowsJoining()
{
    KLV_UNBUILT();
    return false;
}

// The idle groups and the idle tables of kinds 1..4: no group, and the
// standing motion.
std::uint8_t demoIdleMotionGroup(std::int32_t)
{
    KLV_UNBUILT();
    return 7;
}
std::uint16_t demoIdleTableMotion(std::int32_t)
{
    KLV_UNBUILT();
    return 1461;
}

// The celebration motions' mirror marks: keep the mirror.
std::uint8_t demoMirrorMark(std::int32_t)
{
    KLV_UNBUILT();
    return 1;
}

void demoTeamStep(DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }
void demoTurnAway(DemoPlayer*) { KLV_UNBUILT(); }
void demoSetPositionAtKey(DemoPlayer*, std::int32_t) { KLV_UNBUILT(); }

// The scene's end test for an actor: not ended.
bool demoSceneEndTest(DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}

// The scene's own meeting fraction: half-way.
float demoSceneMeetFraction()
{
    KLV_UNBUILT();
    return 0.5f;
}

void demoTargetAheadBySpeedClass(DemoPlayer*) { KLV_UNBUILT(); }
void demoSendFocusCues(DemoPlayer*) { KLV_UNBUILT(); }
void demoActorRestartIdleWalk(DemoPlayer*) { KLV_UNBUILT(); }

// The demo manager's look slot: none.
std::uint8_t demoLookSlot()
{
    KLV_UNBUILT();
    return 255;
}

}  // namespace game
