// The set-piece direction byte that a received penalty record (sync code
// 61) writes: the penalty kick's target class. The record's stick bits map
// to the classes exactly as the taker's own stick code does when the kick
// is decided here, so both machines aim at the same class.
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

void gameSetPieceDirectionSet(game::Player*, std::uint8_t direction)
{
    // Classes run 0..5; nothing else is a direction a record may set.
    if (direction > 5)
        return;
    if (game::MatchState* s = game::gameMatch())
        s->restart.penaltyTargetClass = direction;
}
