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

void gameHighlightStoppageEnd(game::Manager*) { KLV_UNBUILT(); }
void gameHighlightRestart(game::Manager*, std::int32_t) { KLV_UNBUILT(); }
void gameHighlightStart(game::Manager*, float) { KLV_UNBUILT(); }
void gameHighlightGoalLineOut(game::Manager*, std::int32_t) { KLV_UNBUILT(); }
void gameRestartCeremonyStep(game::Manager*) { KLV_UNBUILT(); }
void gameRestartSetPieceCameraStep(game::Manager*, std::uint8_t) { KLV_UNBUILT(); }

bool gameRestartPresentationDone(game::Manager*)
{
    KLV_UNBUILT();
    return true;  // nothing to wait for
}

void gameReplayRestartWork(game::Manager*, bool) { KLV_UNBUILT(); }

void plFaceOwnPost(game::Player*) { KLV_UNBUILT(); }


void gameRestartTakerStandIn(game::Manager* m)
{
    KLV_UNBUILT();
    game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr || s->restart.standInPosted != 0 || s->restart.state.kickAllowed == 0)
        return;
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    x = std::clamp(x, -13209.0f, 13209.0f);
    z = std::clamp(z, -8473.0f, 8473.0f);
    if (m->ball != nullptr)
        m->ball->placeAt(x, z);
    gameEventRequest end;
    gameEventBuildHeader(&end, m->localPeer, 6);
    end.tag = 1;
    zqEventPostCopy(end);
    s->restart.standInPosted = 1;
    // The takers and the wall would wait for a kick that nobody takes.
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (game::Player* p = m->getPlayerRef(n)) {
            const std::uint8_t a = p->st.action;
            if ((a >= 44 && a <= 49 && a != 46) || a == 53 || a == 54)
                p->setAction(7, 0);
        }
}

// What the restart placement asks of the team tactics, the free-kick action,
// the players' contact step and the match flow.
void gamePlayersContactStep() { KLV_UNBUILT(); }
bool gameRestartHoldTest()
{
    KLV_UNBUILT();
    return false;
}
std::uint8_t gameRefereeFreeKickChoice(game::Player*)
{
    KLV_UNBUILT();
    return 255;
}
