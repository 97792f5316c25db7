// The think's two team-side hooks: one for a running player with no
// handler flag set, one for a player in a cover or support behaviour (ids
// 36 to 54) before his handler runs. Neither has team-side work to add:
// the behaviour handlers themselves keep their behaviour or hand it over,
// and the team tasks own the role slots.
#include "prg/game/playerAi/gameAiBehaviour.h"

void gameAiRunningPlayerStep(game::Player*) {}

void gameAiRoleHandOut(game::Player*) {}
