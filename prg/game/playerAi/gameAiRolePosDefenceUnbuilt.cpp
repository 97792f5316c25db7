// Placeholders the defending role position reaches that belong to other
// areas: the key-player byte of the team settings.
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "zq/zqUnbuilt.h"

bool gameAiIsKeyPlayer(const game::Player*) { KLV_UNBUILT(); return false; }
