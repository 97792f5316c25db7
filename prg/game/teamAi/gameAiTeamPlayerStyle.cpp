// The keeper's team style (teamPlayerStyle, 0..4), which sets how quickly
// he reacts to a shot. No team record names it, so it lives in byte 25 of
// the side's tactic block, free until now: stored as (value + 3) mod 5 so
// that the zero of a record without its own value reads 2, the style that
// leaves his reaction as his handling makes it.
#include <cstdint>

#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

namespace {

constexpr std::uint32_t kGameTacticPlayerStyle = 25;

}  // namespace

std::int32_t gameTeamPlayerStyle(game::Player* keeper)
{
    if (keeper == nullptr)
        return 2;
    const std::uint8_t stored = gameTeamTacticByte(static_cast<std::uint8_t>(keeper->st.side & 1u), kGameTacticPlayerStyle);
    return (stored % 5 + 2) % 5;
}
