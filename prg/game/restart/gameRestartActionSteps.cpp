// The restart actions' steps that the free kick's set-up and the placement
// record's handler call, and the player AI's and team AI's steps of the
// restart placement. Several of them are another name of a step the restart
// framework, the wall or the AI already has; the rule each follows is
// written at it.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameFreeKickWall.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

// The free kick's preparation, before its set-up takes the taker: every
// player is made ready for the set-up as the other set pieces' set-ups do
// it (stood in his waiting action, or put on his target when he stood in
// the wall or took the kick at an earlier set-up), then all are stood at
// the targets of the free kick's placement.
void gameFreeKickPrepare() { gamePrepareRestartPlayers(); }

// Once the ball lies on the free kick's spot: each side's two ball players
// are the two nearest to it.
void gameFreeKickSpotStep()
{
    game::Manager* m = game::Manager::current();
    float x = 0.0f, z = 0.0f;
    if (m != nullptr && m->ball != nullptr) {
        x = m->ball->pos[0];
        z = m->ball->pos[2];
    } else {
        gameGetRestartPosition(&x, &z);
    }
    gamePickRestartBallPlayers(x, z);
}

// The players' places round a restart's point are the move targets the AI
// placement of the restart has already given them (it runs before every
// set-up), and the formation places of a restart take the restart spot as
// their reference point: there is no further point to keep.
void gamePlaceAllForRestart(float, float) {}

// When the placement record is applied, the taker's position, move target,
// motion, action and sub-state come with the record like everybody's, and
// the ball lies where his set-up put it: nothing of his place is left to do.
void gameRestartTakerPositionStep(game::Manager*, std::uint8_t) {}

// The free kick's object once the placement record is applied: the wall
// is counted afresh from the defenders who stand in it (action 53), into
// the set-piece record's wall slots and the sides' wall counts.
void gameRestartFreeKickObjectStep(game::Manager*) { gameCountWall(); }

// The restart-kind step while a set piece waits: the set-piece roles dealt
// again with the shuffle and the kind of dealing given (free kick (0, 0),
// corner (1, 1), a throw-in's counting run (2, 2), which gives no roles).
void plAiRestartKindStep(std::int32_t shuffle, std::int32_t type)
{
    gameAiAssignRestartRoles(static_cast<std::uint8_t>(shuffle), static_cast<std::uint8_t>(type));
}

// The team AI's restart step in the throw-in's marking is its per-frame
// restart step: the sides' ball-distance orders brought up to date.
void gameTeamAiRestartStep() { gameAiRestartStep(); }

// The marking set-up of a restart: the defending side's markers chosen for
// the restart's kind.
void plAiMarkingSetUp() { gameAiSetUpRestartMarking(); }

