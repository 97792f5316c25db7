// The set-up of a throw-in, goal kick, corner kick or penalty kick, run
// once by the restart set-up after the players have been placed.
#include "prg/game/gameManager.h"
#include "prg/game/restart/gameRestartFlow.h"

void gameSetupThrowIn();
void gameSetupGoalKick();
void gameSetupCorner();
void gameSetupPenaltyKick();

void gameRestartTypeSetUp(game::Manager* m, std::uint8_t type)
{
    if (m == nullptr)
        return;
    switch (type) {
    case kRestartThrowIn: gameSetupThrowIn(); break;
    case kRestartGoalKick: gameSetupGoalKick(); break;
    case kRestartCorner: gameSetupCorner(); break;
    case kRestartPenalty: gameSetupPenaltyKick(); break;
    default: break;
    }
}
