// The players who stay on the pitch after an injury's follow-up are put on
// their places for the pending restart before the scene is shown, so that
// the picture after it is the one the restart begins with. Each restart
// set-up type places a player through the player AI's placement of its
// restart kind (the ones its drivers use), which writes the player's team's
// place point.
#include "prg/demo/injury/demoInjuryStaff.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTypes.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysMath.h"

void demoInjuryPlaceForRestart(game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    if (p == nullptr || s == nullptr || p->st.active == 0 || p->st.action == 255 || !p->checkDataState())
        return;
    switch (s->restartType) {
    case kRestartThrowIn: plAiPlaceRestart2(p); break;
    case kRestartGoalKick: plAiPlaceRestart6(p); break;
    case kRestartCorner: plAiPlaceRestart3(p); break;
    case kRestartFreeKick: {
        // The side that takes the free kick.
        std::uint8_t id = gameRestartTaker(0);
        const game::Player* taker = gameGetPlayerById(&id);
        plAiPlaceRestart1(p, taker != nullptr ? taker->st.side : 0);
        break;
    }
    case kRestartPenalty: plAiPlaceRestart4(p); break;
    default: return;
    }
    float x = 0.0f, z = 0.0f;
    if (!gameAiRestartAimPoint(p->st.side, &x, &z))
        return;
    plAiSetTarget(p, x, z);
    p->st.pos[0] = p->st.prevPos[0] = p->st.targetX;
    p->st.pos[2] = p->st.prevPos[2] = p->st.targetZ;
    // He faces the spot the ball is put back at.
    const std::int32_t dx = static_cast<std::int32_t>(s->stoppageSpot[0] - p->st.pos[0]);
    const std::int32_t dz = static_cast<std::int32_t>(s->stoppageSpot[2] - p->st.pos[2]);
    if (dx != 0 || dz != 0)
        p->st.facing = p->st.moveDir = gameAngleOfVector(dx, -dz);
}
