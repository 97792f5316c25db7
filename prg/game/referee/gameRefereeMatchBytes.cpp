// The two match values the officials' work keeps for others to read: the
// referee-visible byte of the match and the referee manager's stop counter.
// Both live in their records and answer what those records hold.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/referee/gameReferee.h"

std::uint8_t gameRefereeVisible()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->refereeVisible : 1;
}

std::int32_t gameRefereeStopCounter()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->referees != nullptr ? m->referees->refStopCounter : 0;
}
