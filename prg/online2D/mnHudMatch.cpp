// What the HUD reads of the match beyond its messages: the match's caption
// request and hold flag, and the match mode the host wrote into the
// match's clock. Without a match: no request, no hold, the ordinary mode 0.
#include "prg/online2D/mnHudMatch.h"

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHudRequests.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

std::uint8_t mnHudMatchCaptionRequest()
{
    const game::HudRequests* r = game::gameHudRequests();
    return r != nullptr ? r->captionRequest : 0;
}

void mnHudMatchClearCaptionRequest()
{
    if (game::HudRequests* r = game::gameHudRequests())
        r->captionRequest = 0;
}

bool mnHudMatchHoldFlag()
{
    const game::HudRequests* r = game::gameHudRequests();
    return r != nullptr && r->hold != 0;
}

std::uint8_t mnHudMatchPlayMode()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? static_cast<std::uint8_t>(s->clock.modeByte1) : 0;
}

namespace {

// The match player with the given actor id (squad slot and side), from the
// actor table's 22 players.
const game::Player* playerById(const game::Manager& m, std::uint8_t id)
{
    for (std::uint32_t n = 1; n <= 22; ++n)
        if (const game::Player* p = m.getPlayerRef(n); p != nullptr && p->st.playerId == id)
            return p;
    return nullptr;
}

bool give(const game::Player* p, std::uint8_t* squadSlot, std::uint8_t* role)
{
    const std::uint8_t slot = gameActorIndex(p->st.playerId);
    if (slot >= 32)
        return false;
    *squadSlot = slot;
    *role = p->st.role;
    return true;
}

}  // namespace

bool mnHudMatchPanelPlayer(int side, std::uint8_t* squadSlot, std::uint8_t* role)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || (side != 0 && side != 1))
        return false;
    // A person's controller on this side: the player it holds (player
    // numbers 1..22 of the actor table). The player's own side decides, as
    // the table's halves swap with the periods.
    if (const game::CursorManager* c = m->cursors)
        for (const gameCursor& k : c->cursor)
            if (k.controller < 8 && k.held >= 1 && k.held <= 22)
                if (const game::Player* p = m->getPlayerRef(k.held); p != nullptr && p->st.side == side)
                    if (give(p, squadSlot, role))
                        return true;
    // Else the side's ball holder.
    const std::uint8_t id = m->state.ballHolderId;
    if (id == gameNoneId || id == kGameBallId || gameActorKind(id) != std::uint8_t(side))
        return false;
    if (const game::Player* p = playerById(*m, id))
        return give(p, squadSlot, role);
    return false;
}
