// The team-AI steps the think runs for a computer goalkeeper who is his
// side's first ball player while his own chain keeps steering him.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTactics.h"

// The ball-player duties an outfield ball player's think does first: the
// pressure map of the eight directions round him, then the rating of his
// pass receivers, so that the side's direction choices and pass pickers
// read this frame's values while the keeper is its ball player.
void gameAiOffBallStep(game::Player* player)
{
    if (player == nullptr)
        return;
    plAiPressureMap(player);
    gameAiRatePassReceivers(player);
}
