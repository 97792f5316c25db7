// What the stoppage and restart flow tells the team AI, the player AI, the
// restart actions and the statistics, where those have nothing more to do
// than take note: each rule is written at its operation.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/teamAi/gameAiTeam.h"

// Both team AIs are told a match code (the kick-off set-up sends 2, then
// 13). No team task waits on these codes, so the telling ends here.
void gameTeamAiTell(std::int32_t) {}

// The team AI's restart reset: play restarts, so the open-play clock
// (playTicks) of both sides starts again from 0, and the team tasks that
// wait after a restart wait afresh. Nothing else of the records is reset.
void gameTeamAiRestartReset()
{
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side))
            t->playTicks = 0;
}

// The team AI's placement table is its formation grid, which the team
// managers fill whenever a line-up's position settings are applied; before
// a kick-off there is nothing further to refresh.
void gameTeamAiPlacementRefresh() {}

// The player AI's two finishing steps after a restart set-up: the player
// AI keeps no state of its own for them beyond what its restart reset
// cleared, so they have nothing to finish.
void plAiRestartFinish() {}

// After the players are placed for a restart: the player AI's restart
// set-up steps A and B, then the marker pulse.
void plAiRestartSetUpSteps()
{
    plAiRestartSetUpStepA();
    plAiRestartSetUpStepB();
    plAiMarkerPulse();
}

// At the match's end the restart code has no pending work of its own: the
// end-of-restart mark and the waits live in the match state, which goes
// with the match.
void gameRestartEndPending() {}

// The statistics are told that play is about to restart. The collector
// takes its records from the match notifications (the restart placement
// posts kind 14), so the telling carries nothing further.
void gameStatisticsRestart(game::Manager*) {}
