// The give-way order the contact code files for a squad player, and the
// holder think's pressure decision.
#include <cstdint>

#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiHolder.h"

// The order is the keep-off order (kind 2) against the player in the target
// slot; a negative duration takes the order's default distance.
std::int32_t plAiGiveOrder(game::TeamPlayer** entry, std::uint8_t targetSlot, float duration)
{
    if (entry == nullptr || *entry == nullptr)
        return 0;
    return plAiIssueKeepOff(*entry, targetSlot, duration);
}

// How hard the holder is pressed: 2 with an opponent within 1.5 m, 1 within
// 3 m, else 0; the out value is that opponent's slot (0 for none).
std::int32_t plAiHolderDecisionA(game::Player* player, std::int32_t* out)
{
    if (out != nullptr)
        *out = 0;
    if (player == nullptr)
        return 0;
    const std::uint8_t other = player->st.slot >= 12 ? 0 : 1;
    const std::uint8_t o = player->st.nearBySide[other][0];
    if (o < 1 || o > 22)
        return 0;
    const float d = player->st.distSqTo[o];
    const std::int32_t r = d <= 384.0f * 384.0f ? 2 : d <= 768.0f * 768.0f ? 1 : 0;
    if (r != 0 && out != nullptr)
        *out = o;
    return r;
}
