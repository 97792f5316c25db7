// Placeholders of the scene decisions that the scene reactions hand over to
// the running scene: they come with the scenes that make them.
#include "prg/demo/demoSceneState.h"

#include "zq/zqUnbuilt.h"

namespace game {

// The principal's end decision on the scene's answer: until the scenes
// decide, none ends his step.
bool demoPrincipalEndDecision(DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}

// The principal's follow and approach set-ups toward the second player.
void demoPrincipalFollowSetUp(DemoPlayer*) { KLV_UNBUILT(); }
void demoPrincipalApproachSetUp(DemoPlayer*) { KLV_UNBUILT(); }

// The scenes' walking pace: the motion's own speed until they give theirs.
float demoSceneWalkingSpeed()
{
    KLV_UNBUILT();
    return 1.0f;
}

}  // namespace game
