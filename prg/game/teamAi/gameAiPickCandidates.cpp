// The candidates of both sides for a point the ball will reach, for those
// outside the team AI who ask who gets to a loose ball first.
#include "prg/game/teamAi/gameAiPickCandidates.h"

#include "prg/game/teamAi/gameAiSelect.h"

void gameAiPickCandidates(float x, float z)
{
    // The plain search: active outfield players 16 frames ahead, players
    // on the ground left out.
    gameAiFindNearestTwoPlain(0, 0, x, z);
    gameAiFindNearestTwoPlain(0, 1, x, z);
}
