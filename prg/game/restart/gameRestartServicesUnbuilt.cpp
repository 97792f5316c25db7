// Placeholders of what the stoppage and restart work asks of the other
// subsystems: the team and player AI, the highlight store and statistics,
// the restart actions' own steps, the linesmen and the team managers'
// pending changes. Each says so once and answers the neutral value; the
// waits among them answer "nothing to wait for", so that a match goes on.
#include <algorithm>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"

#include "zq/zqUnbuilt.h"

void gameRestartCeremonyStep(game::Manager*) { KLV_UNBUILT(); }

// The restart's presentation after the stoppage's fade is the restart
// scenes' (the cut-scene work); with none to show there is nothing to wait
// for.
bool gameRestartPresentationDone(game::Manager*)
{
    KLV_UNBUILT();
    return true;  // nothing to wait for
}

void plFaceOwnPost(game::Player*) { KLV_UNBUILT(); }

