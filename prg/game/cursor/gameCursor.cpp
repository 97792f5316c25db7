// The cursor manager: construction and its saved state.
#include "prg/game/cursor/gameCursor.h"

#include <cstring>

namespace game {

CursorManager::CursorManager() = default;

void CursorManager::save(std::uint8_t* d) const
{
    d[0] = currentCursor[0];
    d[1] = currentCursor[1];
    d[2] = takerCursor;
    std::memcpy(d + 3, lockTimer, 22);
    std::memcpy(d + 25, switchCount, 2);
    std::memcpy(d + 27, keyPad, 2);
    std::memcpy(d + 29, lastCursor, 22);
}

void CursorManager::takeImage(const std::uint8_t* d)
{
    currentCursor[0] = d[0];
    currentCursor[1] = d[1];
    takerCursor = d[2];
    std::memcpy(lockTimer, d + 3, 22);
    std::memcpy(switchCount, d + 25, 2);
    std::memcpy(keyPad, d + 27, 2);
    std::memcpy(lastCursor, d + 29, 22);
}

}  // namespace game
