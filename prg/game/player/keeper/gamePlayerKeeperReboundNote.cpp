// The AI's note after the ball rebounds off a player: the touch history
// records it as his contact with the ball (the kind the record keeps for a
// first contact), the rebound's height byte as its value.
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/playerAi/plAi.h"

void plAiNoteRebound(game::Player* player, std::int32_t height)
{
    plAiSetContactDecision(player, static_cast<std::uint8_t>(height & 0xFF));
}
