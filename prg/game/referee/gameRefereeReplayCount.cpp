// How far back an offside replay reaches: the frames since the referee
// marked the players beyond the line at the last kick. The record summary
// of an offside replay adds half a second before that kick.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"

std::uint32_t gameRefereeReplayCount(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return 0;
    // A record loaded from a snapshot may hold any value: kept small enough
    // that the summary's sum cannot wrap round to a short replay.
    const std::uint32_t age = game::refrec::get32(m->referees->offsideRecord, game::refrec::kMarkAge);
    return age < 0x7FFFFFFFu ? age : 0x7FFFFFFFu;
}
