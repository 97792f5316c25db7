// What the goalkeeper's ready step and rush decision ask of the AI: the
// pass-lane test and the steering direction of the rush.
#include "prg/game/gameManager.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "zq/zqUnbuilt.h"

// The ready step's pass-lane test is the AI's own (1 when it holds).
std::int32_t gameKeeperPassLaneTest(game::Player* keeper)
{
    return plAiPassLaneTest(keeper) ? 1 : 0;
}

// The steering direction of the rush: his facing while no opponent stands
// inside the squared range. How an opponent inside it turns the direction
// is not settled yet; until it is, such a frame says so and keeps the
// facing.
std::uint16_t gameKeeperFrameRecordHelper(game::Player* keeper, std::int32_t range, std::uint16_t facing)
{
    game::Manager* m = game::Manager::current();
    if (keeper == nullptr || m == nullptr)
        return facing;
    const std::uint32_t first = gameKeeper::sideOf(keeper) == 0 ? 12u : 1u;
    for (std::uint32_t n = first; n < first + 11u; ++n) {
        const game::Player* o = m->getPlayerRef(n);
        if (o == nullptr || !o->isActive())
            continue;
        if (keeper->st.distSqTo[n] < static_cast<float>(range)) {
            KLV_UNBUILT();
            return facing;
        }
    }
    return facing;
}
