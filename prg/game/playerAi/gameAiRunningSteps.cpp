// The think's two team-side hooks: one for a running player with no
// handler flag set, one for a player in a cover or support behaviour (ids
// 36 to 54) before his handler runs. Both are to offer the team's behaviour
// hand-out (plAiAssignTeamBehaviour, then plAiAssignBehaviour for the
// running player); they stay idle until the should-end rules of behaviours
// 51 and 52 exist, which the handed-out behaviours ask every frame.
#include "prg/game/playerAi/gameAiBehaviour.h"

void gameAiRunningPlayerStep(game::Player*) {}

void gameAiRoleHandOut(game::Player*) {}
