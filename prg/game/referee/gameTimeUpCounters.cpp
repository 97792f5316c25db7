// The match start clears the referee manager's three time-up counters (the
// wait, possession and overrun frame counts of the time-up judgement), so
// that a new match never inherits the last one's waiting.
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameReferee.h"

void gameTimeUpCountersClear(game::RefereeManager* referees)
{
    if (referees == nullptr)
        return;
    for (int i = 0; i < 6; ++i)
        referees->gameTimeUpRecord.bytes[i] = 0;
}
