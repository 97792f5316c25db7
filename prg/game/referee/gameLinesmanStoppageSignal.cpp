// The linesmen's signals as the match enters the dead-ball state: the ball
// out of play by where it went out, a foul by its spot, an offside by the
// side of the offside line.
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"

void gameLinesmanStoppageSignal(game::Manager* m)
{
    if (m == nullptr)
        return;
    const game::MatchState& s = m->state;
    const std::int32_t reason = s.status.byte(game::MatchStatus::kStoppageReason);
    float x = 0.0f, z = 0.0f;
    switch (reason) {
    case 3:
        if (m->ball != nullptr) {
            x = m->ball->pos[0];
            z = m->ball->pos[2];
        }
        break;
    case 4:
        x = s.stoppageSpot[0];
        z = s.stoppageSpot[2];
        break;
    case 5:
        if (m->referees != nullptr)
            x = game::refrec::getF(m->referees->offsideRecord, game::refrec::kOffsideLine);
        break;
    default: return;
    }
    game::gameLinesmenSignalStoppage(reason, s.outKind, x, z);
}
