// The side's stumble flag the keeper's contact reads when he comes out at
// an opponent's feet: kept per side in the match's record.
#include "prg/game/gameMatchState.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

bool gameSideStumbleFlag(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side < 2 && s->sideStumbleFlag[side] != 0;
}
