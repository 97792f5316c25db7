// The kick power gauge on the screen: the charging kick of a person's
// player is shown on his side's gauge.
#include <algorithm>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::showKickPower(std::int32_t power)
{
    MatchState* s = gameMatch();
    // The computer's players charge no gauge that anybody watches.
    if (s == nullptr || st.controlKind != 0 || st.side > 1)
        return 0;
    s->kickGauge[st.side] = static_cast<float>(std::clamp(power, 0, 128)) / 128.0f;
    return 0;
}

}  // namespace game
