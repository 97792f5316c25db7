// The pass's note to the cursors: once a pass is on its way to a receiver,
// the passer's cursor entry hands its side's turn on to the next cursor of
// the ring, so that the side's next request moves that cursor and the
// passer keeps his own.
#include "prg/game/cursor/gameCursor.h"

namespace game {

// A player held by a person's cursor whose entry names a next cursor makes
// that cursor the side's current one (the same hand-on the throw-in makes);
// a player nobody holds, the computer's cursor and a fixed cursor leave the
// side as it is.
void CursorManager::notePassSwitch(const Player* player)
{
    if (player != nullptr)
        passCurrentOn(player);
}

}  // namespace game
