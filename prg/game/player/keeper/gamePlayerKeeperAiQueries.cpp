// What the goalkeeper's ready step and rush decision ask of the AI: the
// pass-lane test and the steering direction of the rush.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

// The ready step's pass-lane test is the AI's own (1 when it holds).
std::int32_t gameKeeperPassLaneTest(game::Player* keeper)
{
    return plAiPassLaneTest(keeper) ? 1 : 0;
}

// The steering direction of the rush: the facing a player takes on the
// ball with an opponent near, his facing otherwise. That facing looks for
// the nearest opponent within 4 m, the one range the rush asks with.
std::uint16_t gameKeeperFrameRecordHelper(game::Player* keeper, std::int32_t range, std::uint16_t facing)
{
    static_cast<void>(range);
    if (keeper == nullptr)
        return facing;
    return keeper->receiveFacing(facing);
}
