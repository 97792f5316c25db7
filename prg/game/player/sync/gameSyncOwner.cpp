// Which machine drives which player in a network match: the ownership
// decision every pre-update stores in the owner flags, and the player's
// tests built on it.
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"

namespace {

// The first cursor that holds the slot with a pad attached (-1 none).
int padCursorOf(std::uint8_t slot)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->cursors == nullptr)
        return -1;
    for (int i = 0; i < 8; ++i) {
        const gameCursor& c = m->cursors->cursor[i];
        if (c.held == slot && c.controller <= 7)
            return i;
    }
    return -1;
}

}  // namespace

// The match's current ball player: the player named by the first current
// selection byte.
game::Player* gameSyncBallPlayer()
{
    game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    if (m == nullptr || s == nullptr)
        return nullptr;
    const std::uint8_t id = s->selectionCurrent[0];
    return m->getPlayerRef(gamePlayerNumberOfId(&id));
}

namespace game {

bool Player::isSyncOwner()
{
    if (gameIsLocalMatch())
        return true;
    return st.slot < kGameSlots && plShared().syncOwner[st.slot] != 0;
}

bool Player::isLocalCursorPlayer()
{
    if (gameIsLocalMatch())
        return true;
    const gameSyncStateRecord& s = gameSyncState();
    Manager* m = Manager::current();
    const int index = s.ownMachine - 1;
    if (m == nullptr || m->cursors == nullptr || index < 0 || index > 7)
        return false;
    return m->cursors->cursor[index].held == st.slot;
}

std::uint8_t Player::syncOwnerMachine()
{
    if (gameIsLocalMatch())
        return 1;
    const std::uint8_t count = gameSyncState().machineCount;
    return static_cast<std::uint8_t>(count == 0 ? 1 : st.slot % count + 1);
}

bool Player::isOwnTeamMachine()
{
    if (gameIsLocalMatch())
        return true;
    Manager* m = Manager::current();
    std::uint8_t machine = 1;
    if (m != nullptr && m->cursors != nullptr)
        for (int i = 0; i < 8; ++i)
            if (m->cursors->cursor[i].side == st.side) {
                machine = static_cast<std::uint8_t>(i + 1);
                break;
            }
    return gameSyncState().ownMachine == machine;
}

bool Player::decideSyncOwner()
{
    const gameSyncStateRecord& s = gameSyncState();
    if (s.ownMachine == 0 || gameIsLocalMatch())
        return true;
    const bool incomplete = gameLanPeersIncomplete();
    const Ball* ball = Manager::current() != nullptr ? Manager::current()->ball : nullptr;
    const std::uint16_t touch = ball != nullptr ? ball->touchKind : 0;
    Player* b = gameSyncBallPlayer();
    if ((touch == 9 || (b != nullptr && b->st.action == 54)) && st.role == 0) {
        if (b == nullptr)
            return false;
        if (incomplete && padCursorOf(b->st.slot) < 0)
            return b->syncOwnerMachine() == s.ownMachine;
        return b->isLocalCursorPlayer();
    }
    if (padCursorOf(st.slot) >= 0)
        return isLocalCursorPlayer();
    if (st.action == 53)
        return incomplete ? gameIsSessionHost() : gameIsPeerMachine(st.side);
    if (st.role == 0) {
        // With the ball after a touch and the keeper's mark set, and
        // otherwise too, the keeper goes with the ball token.
        return gameIsSyncHost();
    }
    if (incomplete)
        return syncOwnerMachine() == s.ownMachine;
    return gameIsPeerMachine(st.side);
}

}  // namespace game
