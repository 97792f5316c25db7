// The match's requests to its HUD.
#include "prg/game/gameHudRequests.h"

#include "prg/game/gameManager.h"

namespace game {

namespace {
HudRequests gRequests;
}

HudRequests* gameHudRequests() { return Manager::current() != nullptr ? &gRequests : nullptr; }

void gameHudRequestsReset() { gRequests = HudRequests{}; }

}  // namespace game
