// The think's two team-side hooks: one for a running player with no
// handler flag set, one for a player in a cover or support behaviour (ids
// 36 to 54) before his handler runs. Both offer the team's behaviour
// hand-out; the running player may also take a run or a designated job.
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

void gameAiRunningPlayerStep(game::Player* p)
{
    if (!plAiAssignTeamBehaviour(p))
        plAiAssignBehaviour(p);
}

void gameAiRoleHandOut(game::Player* p) { plAiAssignTeamBehaviour(p); }
