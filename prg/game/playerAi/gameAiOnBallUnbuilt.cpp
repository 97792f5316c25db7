// The player AI's on-ball assessment, not built yet.
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "zq/zqUnbuilt.h"

void plAiAssessOnBall(game::Player*) { KLV_UNBUILT(); }
