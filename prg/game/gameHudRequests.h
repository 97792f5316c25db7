#pragma once
// What the match asks of its HUD: a caption request (70 and 71 ask for the
// HUD's two fixed captions; the HUD clears it when the caption goes) and
// the hold flag, which keeps the HUD hidden when play comes back while it
// is set. One record for the match in progress, cleared when a match is
// built.
#include <cstdint>

namespace game {

struct HudRequests {
    std::uint8_t captionRequest = 0;
    std::uint8_t hold = 0;
};

// The current match's record; null without a match.
HudRequests* gameHudRequests();
// Back to a new match's values (the match's construction).
void gameHudRequestsReset();

}  // namespace game
