// The goal celebrations' handlers by demo action id.
#include "prg/demo/demoCelebration.h"
#include "prg/demo/demoCharacterMotions.h"

namespace game {

namespace {

// The ids whose step is the handler of the actor's celebration motion.
bool motionHandler(DemoPlayer* a, std::uint16_t id)
{
    switch (id) {
    case 31: demoActLoopUntilNear(a); return true;
    case 63:
    case 64: demoActTouchline(a); return true;
    case 67: demoActLoiter(a); return true;
    case 92: demoActRunToTarget(a); return true;
    default: return false;
    }
}

}  // namespace

bool demoCelebrationHandler(DemoPlayer* a, std::uint16_t id)
{
    return demoGroupHandler(a, id) || demoGroupEndHandler(a, id) || demoMateHandler(a, id) ||
           demoScorerHandler(a, id) || demoConcedeHandler(a, id) || demoPlacesHandler(a, id) ||
           demoChoreographyHandler(a, id) || demoClosingHandler(a, id) || motionHandler(a, id);
}

}  // namespace game
