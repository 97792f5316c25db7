// Placeholders of the scene actions' handlers: the scenes that start these
// actions come later. Until then each says so and ends the action at once,
// so that no actor is held in it.
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"

#include "zq/zqUnbuilt.h"

namespace {

void endAtOnce(game::DemoPlayer* actor) { actor->setAction(0, 0); }

}  // namespace

// The action sequencer of the celebration scenes takes a character back
// and chooses his next action; until it exists the character's action ends.
void demoSequencerFinish(game::DemoPlayer* a)
{
    KLV_UNBUILT();
    endAtOnce(a);
}
void demoSequencerNextAction(game::DemoPlayer* a)
{
    KLV_UNBUILT();
    endAtOnce(a);
}

// The player's look step toward a scene partner comes with the player's
// looks of the scenes.
void demoPlayerLookStep(game::DemoPlayer*, int, game::DemoPlayer*) { KLV_UNBUILT(); }

// The walk-away step of the celebration scenes (it moves a character off
// with the demo movement); nothing until those scenes exist.
void demoSceneWalkAway(game::DemoPlayer*) { KLV_UNBUILT(); }

// The goal scene's run-in decides whether a character on the touchline may
// wander and moves his target while he does; until it exists nobody does.
bool demoWanderTest(game::DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
void demoWanderStep(game::DemoPlayer*) { KLV_UNBUILT(); }
