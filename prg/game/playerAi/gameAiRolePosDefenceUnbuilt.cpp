// Placeholders the defending role position reaches that belong to other
// areas: the key-player byte of the team settings and the marking spot.
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "zq/zqUnbuilt.h"

bool gameAiIsKeyPlayer(const game::Player*) { KLV_UNBUILT(); return false; }
// Until the marking spot exists, a marker at least gets his formation place.
void gameAiMarkPosition(game::Player* player, std::uint8_t)
{
    KLV_UNBUILT();
    gameAiFormationTarget(player);
}
