// The penalty behaviours: the players keep to their places round the spot
// while a penalty or a shoot-out kick is pending, then hand back to play.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartCommon.h"
#include "prg/game/playerAi/gameAiShared.h"

using namespace rp;

void plAiBehShootOut(game::Player* player)
{
    if (player == nullptr)
        return;
    // The places are refreshed on a staggered schedule, one player at a time.
    const std::uint32_t period = 20u * gameAiStepFrames(22);
    if (period != 0 && player->st.slot % period == gameAiTeamFrameCounter() % period)
        plAiPlaceRestart4(player);
    if (restartKind() != 8)
        plAiEndBehaviour(player);
}

void plAiBehPenaltyKick(game::Player* player)
{
    if (player == nullptr)
        return;
    plAiPlaceRestart4(player);
    if (restartKind() == 4)
        return;
    plAiEndBehaviour(player);
    if (player->st.ballDist < 3584) {
        float bx = 0.0f, bz = 0.0f;
        ballPos(&bx, &bz);
        plAiIssueGoToPoint(player, sgn(bx) * 12057.0f, bz, 1);
    }
}
