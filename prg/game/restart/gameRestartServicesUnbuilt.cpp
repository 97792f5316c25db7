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

// The free-kick ceremony step stays a placeholder: nothing says what it
// does. It is known only by its name among the restart actions' steps, and
// by where the restart sequence runs it: once per free kick, when the
// placement of a second set-up is applied and from the ready step after the
// referee's start signal. The sequence itself marks the ceremony done, lets
// the taker act and arms the replay; no reader takes anything from the
// step, and the taker, the wall and the referee read nothing it could
// write. The free-kick scenes are queued by the cut-scenes from the
// incident, not from here. A body (a camera move, a scene, a pause) would
// be invented.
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

