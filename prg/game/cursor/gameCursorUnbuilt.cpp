// Placeholders of the cursor and controller work that later issues build.
#include "prg/game/cursor/gameCursor.h"

#include "zq/zqUnbuilt.h"

namespace game {

bool CursorManager::isSideComputer(int) const
{
    KLV_UNBUILT();
    return false;
}

bool CursorManager::sideHasHuman(int) const
{
    KLV_UNBUILT();
    return false;
}

std::int32_t CursorManager::pausingCursor() const
{
    KLV_UNBUILT();
    return -1;
}

void CursorManager::assignInputSources() { KLV_UNBUILT(); }

std::int32_t CursorManager::cursorIndexOf(const Player*) const
{
    KLV_UNBUILT();
    return -1;
}

gameCursor* CursorManager::cursorForPlayer(const Player*)
{
    KLV_UNBUILT();
    return nullptr;
}

void CursorManager::request(std::int32_t, std::int32_t, std::uint8_t) { KLV_UNBUILT(); }
void CursorManager::resetFirstCursor() { KLV_UNBUILT(); }
void CursorManager::update() { KLV_UNBUILT(); }
void CursorManager::passCurrentOn() { KLV_UNBUILT(); }
void CursorManager::takeOver(std::int32_t, std::uint8_t) { KLV_UNBUILT(); }
void CursorManager::reseat() { KLV_UNBUILT(); }

}  // namespace game

void gamePadSticksUpdate() { KLV_UNBUILT(); }
void plPadToCommands(game::Player*) { KLV_UNBUILT(); }

std::uint16_t plInputDirection(std::uint32_t)
{
    KLV_UNBUILT();
    return 0;
}
