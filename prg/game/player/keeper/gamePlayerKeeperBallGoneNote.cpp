// The AI's note when the keeper knocks the ball away: the kick goes to
// nobody, so the decision of this touch is closed as "none" (the ball then
// records the keeper as its toucher at the commit).
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/playerAi/gameAiDecision.h"

void gameAiNoteBallGone()
{
    if (gameAiDecision* d = gameAiDecisionRecord())
        d->reset();
}
