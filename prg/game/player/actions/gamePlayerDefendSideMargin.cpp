// The side margin the marking run keeps: how much the five strength values
// of the player's side sum above those of the other side.
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game::defend {

std::int32_t sideMargin(std::uint8_t side)
{
    const std::uint8_t own = side != 0 ? 1 : 0;
    return gameAiSideStrength(own) - gameAiSideStrength(own ^ 1u);
}

}  // namespace game::defend
