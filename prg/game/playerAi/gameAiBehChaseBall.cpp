// Behaviour 14: the first ball player of a side (or one of its close
// support pair) goes for the ball through the meeting step.
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiMarkingSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace {

bool nobodyHoldsBall()
{
    const game::MatchState* s = game::gameMatch();
    return s == nullptr || !gameIsPlayerId(&s->ballControllerId);
}

}  // namespace

void plAiBehChaseBall(game::Player* player)
{
    game::TeamPlayer* p = mk::squad(player);
    if (p == nullptr)
        return;
    game::gamePlayerAiRecord& ai = p->aiRecord;
    ai.markTarget() = 0;
    ai.urgency() = 5;
    mk::startMeetStep(p);
    if (ai.subStep == 1) {
        plAiMeetBall(p);
        // A shot taken facing away from the goal, far from it: the hold
        // bit in both words.
        const float gx = (p->st.attackDir < 0 ? -1.0f : 1.0f) * 13465.0f;
        if (p->st.action == 4 && nobodyHoldsBall() && plAngleDiff(p->st.facing, p->st.goalAngle) >= 16385 &&
            p->distSqToPointF(gx, 0.0f) > 21233664.0f) {
            p->st.stickInput |= 0x200u;
            p->st.buttonInput |= 0x200u;
        }
    }
    const std::uint8_t side = mk::sideOf(p);
    const bool ballPlayer = gameSideBallPlayer(side, 0) == p->st.slot || gameAiCloseSupportSlot(side, 0) == p->st.slot ||
                            gameAiCloseSupportSlot(side, 1) == p->st.slot;
    if (!ballPlayer || !gameIsPlayOn())
        plAiEndBehaviour(p);
}
