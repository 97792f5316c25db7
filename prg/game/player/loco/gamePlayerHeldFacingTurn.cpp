// The held-facing turn of the running player: when the direction he has
// committed his run to lies a quarter turn or more off the way to his
// target, the run-turn choice first offers the turn to this step.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// dir2: the direction to the target; diff: how far (1/256 turns) the
// committed run direction lies off it; dist: the distance still to go.
//
// Only a turn wide enough for the wide running turn (188 or 189, which the
// run-turn starter plays from 96/256 off the movement) is taken here; a
// narrower one is left to the run-turn choice's own cut, sidestep and
// reversal rules. The target must also lie beyond the distance the
// run-turn choice gives a reversal at this speed (speed / 64 + 256):
// nearer than that a turn on the run would carry him past it, and the
// choice stops him facing the ball instead.
std::int32_t Player::heldFacingTurnStep(std::uint16_t dir2, std::int32_t diff, std::int32_t dist)
{
    if (diff < 96 || dist < st.speed / 64 + 256)
        return 0;
    // The starter itself measures the turn from the movement direction; the
    // wide turn is the one meant here, so a movement already nearer the
    // target than that leaves the turn to the choice's other rules.
    if (plAngleDiff8(dir2, st.moveDir) < 96)
        return 0;
    return startRunTurn(dir2) ? 1 : 0;
}

}  // namespace game
