// The support planning's extra step for a computer side's first ball
// player who is meeting the ball (behaviour 37): every twentieth-frame
// window the planning runs his meeting step once more, so that the player
// who should reach the ball first does not wait for his own think to
// renew his run at the ball.
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiSelect.h"

void gameAiBehaviour37Step(game::Player* player)
{
    if (player != nullptr)
        plAiBehMeet(player);
}
