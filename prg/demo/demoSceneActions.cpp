// The scene actions the cut-scene player runs itself, each routed to the
// handler of its scene.
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"

namespace game {

void demoSceneAction(DemoPlayer* actor, std::uint8_t code)
{
    if (actor == nullptr)
        return;
    switch (code) {
    case 46: demoSceneTimeUpReaction(actor); break;
    case 50: demoSceneRefereeCentre(actor); break;
    case 51: demoActionDispatch(actor); break;
    case 70: demoSceneInjury(actor); break;
    case 71: demoSceneRestartWalkIn(actor); break;
    case 72: demoSceneBystanders(actor); break;
    case 73: demoSceneShootOutWait(actor); break;
    case 74: demoSceneShootOutKick(actor); break;
    case 75: demoSceneCharacterAction(actor); break;
    case 76:
    case 78: demoSceneBallHold(actor, code); break;
    case 79: demoSceneOwnerAction(actor); break;
    case 225: demoSceneRefereePartner(actor); break;
    case 226: demoSceneSettle(actor); break;
    default: break;
    }
}

}  // namespace game
