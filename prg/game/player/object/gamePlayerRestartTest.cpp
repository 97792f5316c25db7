// The control scan's question at a free kick of the foul decision: the
// two players the side has named to take it stay with their restart and
// are not handed to a controller; every other player is scanned as usual.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

bool gamePlayerRestartTest(game::Player* player)
{
    return player != nullptr && player->isDesignatedSlot();
}
