// The goal celebrations' handlers by demo action id.
#include "prg/demo/demoCelebration.h"

namespace game {

bool demoCelebrationHandler(DemoPlayer* a, std::uint16_t id)
{
    return demoGroupHandler(a, id) || demoGroupEndHandler(a, id) || demoMateHandler(a, id) ||
           demoScorerHandler(a, id) || demoConcedeHandler(a, id) ||
           demoPlacesHandler(a, id) || demoChoreographyHandler(a, id) || demoClosingHandler(a, id);
}

}  // namespace game
