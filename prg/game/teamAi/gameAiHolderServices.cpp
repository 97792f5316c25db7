// The services the holder's think asks under the team tactics' names, each
// the operation of the player AI that does that work.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

using namespace aitask;

// The ball player's pressure map; the per-player think has usually made it
// this frame already, and making it again gives the same costs.
void gameAiHolderSetup(game::Player* player, std::int32_t) { plAiPressureMap(player); }

void gameAiLoadOrderSet(game::Player* player, std::int32_t type) { gameAiSetDirectionOrders(type, player); }

void plAiSetThinkStyle(game::Player* player, std::int32_t style) { plAiSetHoldMode(player, style, 0); }

void plAiKeepBall(game::Player* player, std::int32_t mode) { plAiSetHoldStep(player, mode); }

std::int32_t plAiKeepBallMode(game::Player* player)
{
    game::TeamPlayer* tp = player != nullptr ? asTeamPlayer(player) : nullptr;
    return tp != nullptr ? tp->aiRecord.workWords[1] : 0;
}

bool plAiBusyTurning(game::Player* player) { return plAiIsBallControlBusy(player); }

std::int32_t gameAiClearanceChance(game::Player* player) { return plAiLevelPenaltyPercent(player); }

// The wide holder's move to the wing play of holding mode 3.
bool gameAiChanceTest(game::Player* player, std::int32_t mode) { return plAiCheckModeThree(player, mode); }

// Hemmed in with a team-mate at his side: the holding modes' one-two, a
// wall pass off a team-mate within reach with the return run behind it.
bool plAiHolderDecisionB(game::Player* player) { return plAiTryOneTwo(player, 0); }

// The long-ball decision is the holding modes' through ball with its flag.
bool plAiHolderDecisionC(game::Player* player, std::int32_t longBall) { return plAiTryThroughPass(player, longBall); }

// The dribble out of a reception is the holding modes' free-dribble chance
// (asked, as there, with no direction).
bool gameAiReceptionTest(game::Player* player, std::uint16_t dir) { return plAiHoldFreeDribbleChance(player, dir); }

// The cheapest of the facing's octant and its two neighbours.
std::uint16_t gameAiPreferredDirection(game::Player* player, std::uint16_t facing)
{
    return gameAiLeastCostOctantNear(player, facing);
}

std::uint8_t plAiNearestMate(game::Player* player)
{
    if (player == nullptr)
        return 0;
    const std::uint8_t side = sideOf(player);
    std::uint8_t best = 0;
    float bestD = 0.0f;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11u; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q == nullptr || q == player || !q->isActive())
            continue;
        const float dx = q->st.pos[0] - player->st.pos[0], dz = q->st.pos[2] - player->st.pos[2];
        const float d = dx * dx + dz * dz;
        if (best == 0 || d < bestD) {
            best = static_cast<std::uint8_t>(slot);
            bestD = d;
        }
    }
    return best;
}

// The side has the ball and the player holds it or is its first ball
// player. (The answer for the newest touch of kind 10 waits, as in the
// engaged test, for the rule of that case.)
bool plAiSideHasBallTest(game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t side = sideOf(player);
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || s->gameSideLostBall[side] != 0)
        return false;
    return player == possessor() || player->st.slot == ballPlayer(side, 0);
}
