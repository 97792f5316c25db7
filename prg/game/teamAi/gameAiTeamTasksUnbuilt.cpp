// Placeholders of the steps the team AI frame schedules whose own work is
// built with the team tactics, the ball players, the marking, the match
// memory and the strategy buttons.
#include "prg/game/teamAi/gameAiTeam.h"

#include "zq/zqUnbuilt.h"

