// The referee's state of the incident scenes, as the scene hooks read it.
#include "prg/demo/demoMatchFacts.h"

#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"

std::uint8_t demoRefereeStateByte()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->referees != nullptr ? m->referees->incidentState : 0;
}
