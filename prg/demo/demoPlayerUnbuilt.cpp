// Placeholders of the scene actions' handlers: the scenes that start these
// actions come later. Until then each says so and ends the action at once,
// so that no actor is held in it.
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"

#include "zq/zqUnbuilt.h"

namespace {

void endAtOnce(game::DemoPlayer* actor) { actor->setAction(0, 0); }

}  // namespace

void demoSceneTimeUpReaction(game::DemoPlayer* a)
{
    KLV_UNBUILT();
    endAtOnce(a);
}
void demoSceneRefereeCentre(game::DemoPlayer* a)
{
    KLV_UNBUILT();
    endAtOnce(a);
}
void demoSceneBystanders(game::DemoPlayer* a)
{
    KLV_UNBUILT();
    endAtOnce(a);
}
void demoSceneRefereePartner(game::DemoPlayer* a)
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

