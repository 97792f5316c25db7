// The slot a side's human cursor takes at a kick-off or a restart: the one
// the side's cursors already hold when that is clear, else the status's
// current or preferred slot.
#include <vector>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

std::uint8_t gameKickOffCursorSlot(int side)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || (side != 0 && side != 1))
        return 1;
    const game::MatchStatus& st = m->state.status;
    const bool kicksOff = st.byte(game::MatchStatus::kKickOffSide) == side;
    const std::uint8_t e = st.preferredCursorSlots[side][kicksOff ? 0 : 1];
    const std::uint8_t c = st.currentCursorSlot;
    std::vector<std::uint8_t> held;
    if (m->cursors != nullptr)
        for (const gameCursor& k : m->cursors->cursor)
            if (k.side == side && k.held >= 1 && k.held <= 22)
                held.push_back(k.held);
    auto among = [&held](std::uint8_t v) {
        for (std::uint8_t h : held)
            if (h == v)
                return true;
        return false;
    };
    std::uint8_t r = e;
    if (held.size() == 1) {
        r = held[0];
    } else if (held.size() > 1) {
        r = among(c) ? c : among(e) ? e : held[0];
    } else if (gameIsPenaltySetUp() && m->state.selectionSingle != gameNoneId) {
        std::uint8_t id = m->state.selectionSingle;
        const std::uint8_t n = gamePlayerNumberOfId(&id);
        if (n >= 1 && n <= 22 && (n > 11 ? 1 : 0) == side)
            r = n;
    }
    if (r == 255)
        r = e;
    return r >= 1 && r <= 22 ? r : 1;
}
