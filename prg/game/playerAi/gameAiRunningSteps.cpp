// The think's team-side hooks: one for a running player with no handler
// flag set, one for a player in a cover or support behaviour (ids 36 to
// 54) before his handler runs, and one for the men beside the side's ball
// player. The first two offer the team's behaviour hand-out; the running
// player may also take a run or a designated job.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

void gameAiRunningPlayerStep(game::Player* p)
{
    if (!plAiAssignTeamBehaviour(p))
        plAiAssignBehaviour(p);
}

void gameAiRoleHandOut(game::Player* p) { plAiAssignTeamBehaviour(p); }

// The side's second ball player, or a close support, goes at the opposing
// holder when his side asks for the press (a pad's request, or the
// computer's choice weighed by the team's pressing setting); otherwise the
// second ball player may go after a loose ball. Nothing places this step
// more exactly, so it is taken every frame such a player thinks, before
// his behaviour: a press or a chase started here leaves the run of his
// behaviour (the run to a point holds only in action 7) with nothing to do.
void gameAiSupportPressStep(game::Player* p)
{
    if (p == nullptr || p->tryTeamPress())
        return;
    p->trySupportChase();
}
