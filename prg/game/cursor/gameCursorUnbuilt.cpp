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

CursorManager* CursorManager::create()
{
    KLV_UNBUILT();
    return nullptr;
}

void CursorManager::prepareCursors() { KLV_UNBUILT(); }
void CursorManager::updateCurrentCursors() { KLV_UNBUILT(); }
void CursorManager::markRestartTaker() { KLV_UNBUILT(); }
void CursorManager::setCurrentFromReferee(Player*) { KLV_UNBUILT(); }
void CursorManager::setLock(Player*, std::int32_t) { KLV_UNBUILT(); }
bool CursorManager::isSideHuman(std::int32_t) const { KLV_UNBUILT(); return false; }
std::int32_t CursorManager::countHumanCursors(std::int32_t) const { KLV_UNBUILT(); return 0; }
std::int32_t CursorManager::findCursorOnButton8() const { KLV_UNBUILT(); return -1; }
std::int32_t CursorManager::controlKind(const Player*) const { KLV_UNBUILT(); return 2; }
bool CursorManager::isCursorActive(const Player*) const { KLV_UNBUILT(); return false; }
bool CursorManager::isFixedCursorPlayer(const Player*) const { KLV_UNBUILT(); return false; }
bool CursorManager::isHeldByOtherCursor(const Player*, std::int32_t) const { KLV_UNBUILT(); return false; }
bool CursorManager::isHumanPlayer(const Player*) const { KLV_UNBUILT(); return false; }
bool CursorManager::isPlayerLocked(const Player*) const { KLV_UNBUILT(); return false; }
void CursorManager::assignAtRestart() { KLV_UNBUILT(); }
bool CursorManager::assignToPlayer(std::int32_t, std::int32_t) { KLV_UNBUILT(); return false; }
bool CursorManager::canSwitchAway(const Player*) const { KLV_UNBUILT(); return false; }
bool CursorManager::isAutoPlayer(const Player*) const { KLV_UNBUILT(); return false; }
std::int32_t CursorManager::keeperChoice(const Player*, const gameCursor*) const { KLV_UNBUILT(); return 2; }
std::int32_t CursorManager::restartExclusion(const Player*) const { KLV_UNBUILT(); return 1; }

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
