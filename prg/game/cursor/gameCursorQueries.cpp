// The cursor manager's questions: who holds whom, and which side a person
// plays.
#include <new>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartPerson.h"
#include "prg/system/pad/sysPadManager.h"

// Matches cursors to players by comparing a cursor's held with a player's slot (1 to 22), and from
// that answers who steers whom; cursorIndexOf is the common lookup and gives 255 for nobody. A
// controller below 8 counts as a person's, 8 as the computer's and 255 as unused. prepareCursors
// settles controllers and modes before it relinks the cursors and picks the current one per side,
// and passCurrentOn and setCurrentFromReferee move that turn later. markRestartTaker saves the
// holders that assignAtRestart puts back.
bool gameIsCursorPlayer(const game::Player* player)
{
    const game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr || m->cursors == nullptr)
        return false;
    for (const gameCursor& c : m->cursors->cursor)
        if (c.held == player->st.slot)
            return true;
    return false;
}

bool plIsActiveAction(const game::Player* player)
{
    if (player == nullptr || player->st.active == 0)
        return false;
    const std::uint8_t a = player->st.action;
    return a != 17 && a != 20 && a != 70 && a != 79 && a != 255;
}

namespace game {

namespace {

int sideOf(const Player* p) { return p->st.playerId & 7; }
// Slots 1 to 11 and 12 to 22 both map to 0 to 10, so slot 14 gives 2. The slot must be at least 1,
// since 0 would give the index -1.
int lineUpIndex(const Player* p) { return (p->st.slot - 1) % 11; }

// Frames scaled to the frame rate: the count itself at a factor of 1.
std::uint8_t scaledFrames(std::uint32_t count)
{
    const float f = gameFrameFactor();
    if (f == 1.0f)
        return static_cast<std::uint8_t>(count);
    // Adding half the factor before dividing rounds to the nearest frame: at a factor of 2, a
    // count of 16 gives 17 / 2 = 8.5, cut to 8; at 0.5 it gives 16.25 / 0.5 = 32.5, cut to 32.
    return static_cast<std::uint8_t>(static_cast<int>((0.5f * f + static_cast<float>(count)) / f));
}

}  // namespace

CursorManager* CursorManager::create() { return new (std::nothrow) CursorManager(); }

std::uint8_t* CursorManager::ballPlayerPair(int side) { return aiBallPairs[side & 1]; }

bool CursorManager::isSideHuman(std::int32_t side) const
{
    // The range is checked first because side indexes keyPad. A side such as 255 is therefore not
    // a person's, and isSideComputer answers true for it.
    if (side < 0 || side > 1)
        return false;
    if (keyPad[side] < 8)
        return true;
    for (const gameCursor& c : cursor)
        if (c.controller < 8 && c.side == side)
            return true;
    return false;
}

bool CursorManager::isSideComputer(int side) const { return !isSideHuman(side); }
bool CursorManager::sideHasHuman(int side) const { return isSideHuman(side); }

std::int32_t CursorManager::countHumanCursors(std::int32_t side) const
{
    const Manager* m = Manager::current();
    std::int32_t n = 0;
    for (const gameCursor& c : cursor) {
        if (c.side == 255 || c.controller >= 8 || c.held < 1 || c.held > 22)
            continue;
        const Player* p = m != nullptr ? m->getPlayerRef(c.held) : nullptr;
        // The count goes by the side of the player held, not by the cursor's own side, which is
        // tested above only for being set.
        if (p != nullptr && sideOf(p) == side)
            ++n;
    }
    return n;
}

// Returns the lowest-numbered cursor on him, whoever drives it, so a caller that goes on to read
// its mode or controller learns nothing of a second cursor on the same player.
std::int32_t CursorManager::cursorIndexOf(const Player* player) const
{
    if (player == nullptr)
        return 255;
    for (int i = 0; i < 8; ++i)
        if (cursor[i].held == player->st.slot)
            return i;
    return 255;
}

// Every cursor is asked, not only the first that holds him: the computer's
// cursor (or one left without a controller) may sit on the player before a
// person's cursor that holds him too.
bool CursorManager::isPlayerLocked(const Player* player) const
{
    if (player == nullptr)
        return false;
    for (const gameCursor& c : cursor)
        if (c.held == player->st.slot && c.controller < 8)
            return true;
    return false;
}

bool CursorManager::isHeldByOtherCursor(const Player* player, std::int32_t i) const
{
    const std::int32_t c = cursorIndexOf(player);
    return c != 255 && c != i;
}

// The computer's cursor counts here as well as a person's, and so does the first of the side's
// ball pair with no cursor on him; isPlayerLocked is the test for a person's controller.
bool CursorManager::isHumanPlayer(const Player* player) const
{
    if (player == nullptr)
        return false;
    return aiBallPairs[sideOf(player) & 1][0] == player->st.slot || cursorIndexOf(player) != 255;
}

// The order of the checks is the precedence: the ball controller gets 1 even if his stored
// controlKind is 2. After that a stored 2 gives 0 without a look at the cursors, and only then
// does the cursor decide: 2 for mode 0, 1 for another mode, 0 for no cursor.
std::int32_t CursorManager::controlKind(const Player* player) const
{
    if (player == nullptr)
        return 0;
    const MatchState* s = gameMatch();
    if (s != nullptr && player->st.playerId == s->ballControllerId)
        return 1;
    if (player->st.controlKind == 1 && aiBallPairs[sideOf(player) & 1][0] == player->st.slot)
        return 1;
    if (player->st.controlKind == 2)
        return 0;
    const std::int32_t c = cursorIndexOf(player);
    if (c == 255)
        return 0;
    return cursor[c].mode == 0 ? 2 : 1;
}

bool CursorManager::isFixedCursorPlayer(const Player* player) const
{
    const std::int32_t c = cursorIndexOf(player);
    return c != 255 && cursor[c].mode == 0;
}

bool CursorManager::isCursorActive(const Player* player) const
{
    const std::int32_t c = cursorIndexOf(player);
    return c != 255 && (cursor[c].mode == 1 || cursor[c].mode == 2);
}

// A cursor holds the player but no person drives it: its controller is the
// computer's (8), the state that the binding helpers call "not in use".
bool CursorManager::isCursorIdle(const Player* player) const
{
    const std::int32_t c = cursorIndexOf(player);
    return c != 255 && cursor[c].controller == 8;
}

std::int32_t CursorManager::findCursorOnButton8() const
{
    if (!sysPadManagerExists() || sysPadInputSuspended())
        return -1;
    for (int i = 0; i < 8; ++i) {
        const gameCursor& c = cursor[i];
        if (c.padExcluded != 0)
            continue;
        const sysPadController* pad = c.padRecord < kSysPadCount ? sysPadManagerGetPad(c.padRecord) : nullptr;
        if (pad == nullptr)
            continue;
        // The keyboard on a pad plays the pad's buttons too, as the match's
        // pad records read them.
        if (pad->portHeld(8))
            return i;
    }
    return -1;
}

// The cursor whose controller asks for the pause: the one holding the pause
// button.
std::int32_t CursorManager::pausingCursor() const { return findCursorOnButton8(); }

// The lowest-numbered cursor of the side whose mode is not 0 gets the turn. A side without one
// keeps 255, which cursorForPlayer takes as no cursor to move.
void CursorManager::updateCurrentCursors()
{
    for (int s = 0; s < 2; ++s) {
        currentCursor[s] = 255;
        for (int i = 0; i < 8; ++i)
            if (cursor[i].mode != 0 && cursor[i].side == s) {
                currentCursor[s] = static_cast<std::uint8_t>(i);
                break;
            }
    }
}

void CursorManager::resetFirstCursor()
{
    currentCursor[0] = 0;
    currentCursor[1] = 255;
    gameCursor& c = cursor[0];
    c.prevController = c.controller;
    c.prevSide = c.side;
    c.prevHeld = c.held;
    c.prevMode = c.mode;
    c.mode = 3;
    c.setupByte = c.squadIndexSetting = c.keeperSwitch = 0;
    c.controller = 0;
    c.side = 0;
    c.zero6 = 0;
    c.keySide = 255;
    c.busyWord = 0;
    relink();
}

void CursorManager::prepareCursors()
{
    for (int i = 0; i < 8; ++i) {
        gameCursor& c = cursor[i];
        if (c.controller == 255) {
            c.held = c.side = c.next = c.firstNumber = 255;
            c.requestTimer = c.holdTimer = 0;
            continue;
        }
        // In a match of the computer's (the title demonstration, a
        // computer-versus-computer match) a pad's cursor is the computer's:
        // cursor 0 has pad 0 from the start, whoever sits at the pads, and a
        // restart would wait for his press for ever.
        if (c.controller < 8 && !gameRestartPersonSteers(c.side))
            c.controller = 8;
        // This follows the change above, so a pad's cursor just given to the computer also leaves
        // mode 0 and is not bound as a fixed cursor below.
        if (c.controller == 8)
            c.mode = 10;
        if (c.side <= 1)
            c.firstNumber = static_cast<std::uint8_t>(c.side == 0 ? 1 : 12);  // the side's slot half
        if (c.mode == 0)
            gameCursorBindPlayer(i);
    }
    relink();
    updateCurrentCursors();
}

// Works in three passes: players start at 1, held ones get 0 (person) or 2 (computer), and those
// still at 1 beside a person's cursor get 2 if such a cursor has mode 0 or 1, otherwise 0. With
// one person on side 0 in mode 3, his unheld teammates get 0; in mode 1 they get 2. A side without
// a person's cursor keeps 1.
void CursorManager::assignInputSources()
{
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    bool human[2] = {false, false}, manual[2] = {false, false};
    for (std::uint8_t n = 1; n <= 22; ++n)
        if (Player* p = m->getPlayerRef(n))
            p->st.controlKind = 1;
    for (const gameCursor& c : cursor) {
        if (c.held < 1 || c.held > 22)
            continue;
        Player* p = m->getPlayerRef(c.held);
        if (p == nullptr)
            continue;
        if (c.controller < 8) {
            p->st.controlKind = 0;
            const int s = c.side & 1;
            human[s] = true;
            if (c.mode == 0 || c.mode == 1)
                manual[s] = true;
        } else if (c.controller == 8) {
            p->st.controlKind = 2;
        }
    }
    for (std::uint8_t n = 1; n <= 22; ++n) {
        Player* p = m->getPlayerRef(n);
        if (p == nullptr || p->st.controlKind != 1)
            continue;
        const int s = sideOf(p) & 1;
        if (human[s])
            p->st.controlKind = manual[s] ? 2 : 0;
    }
}

void CursorManager::markRestartTaker()
{
    const MatchState* s = gameMatch();
    if (s == nullptr || s->restartType < 1 || s->restartType > 5)
        return;
    takerCursor = 255;
    const std::uint8_t number = gamePlayerNumberOfId(&s->status.data[MatchStatus::kRestartTakers]);
    for (int i = 0; i < 8; ++i) {
        gameCursor& c = cursor[i];
        // The loop has no early exit because the holders of all eight cursors must be saved; if
        // two cursors hold the taker, the later one becomes takerCursor.
        c.heldAtRestart = c.held;
        if (c.held == number)
            takerCursor = static_cast<std::uint8_t>(i);
    }
}

// Type 2 sets an unscaled count of 2 and forgets the cursor, type 3 sets the timer and leaves
// lastCursor alone, and other types also note the cursor that holds him, 255 if none does.
void CursorManager::setLock(Player* player, std::int32_t type)
{
    if (player == nullptr || player->st.slot < 1 || player->st.slot > 22)
        return;
    const int s = sideOf(player) & 1, n = lineUpIndex(player);
    if (type == 2) {
        lockTimer[s][n] = 2;
        lastCursor[s][n] = 255;
    } else if (type == 3) {
        lockTimer[s][n] = scaledFrames(16);
    } else {
        lockTimer[s][n] = scaledFrames(20);
        lastCursor[s][n] = static_cast<std::uint8_t>(cursorIndexOf(player));
    }
}

void CursorManager::setCurrentFromReferee(Player* player)
{
    if (player == nullptr)
        return;
    const std::uint8_t v = gameRefereeFoulCursor();
    if (v == 0)
        return;
    const int side = sideOf(player) & 1;
    // The value is one more than the controller, with 0 for none: 3 gives the turn to this side's
    // cursor with controller 2, unless that cursor is in mode 0.
    for (int i = 0; i < 8; ++i)
        if (cursor[i].side == side && cursor[i].mode != 0 && cursor[i].controller + 1 == v) {
            currentCursor[side] = static_cast<std::uint8_t>(i);
            return;
        }
}

void CursorManager::passCurrentOn(const Player* player)
{
    const std::int32_t i = cursorIndexOf(player);
    if (i == 255)
        return;
    const gameCursor& c = cursor[i];
    if (c.controller < 8 && c.mode != 0 && c.next != 255)
        currentCursor[sideOf(player) & 1] = c.next;
}

}  // namespace game
