// What the HUD reads of the match beyond its messages: the match's caption
// request and hold flag, and the match mode the host wrote into the
// match's clock. Without a match: no request, no hold, the ordinary mode 0.
#include "prg/online2D/mnHudMatch.h"

#include "prg/game/gameHudRequests.h"
#include "prg/game/gameMatchState.h"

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
