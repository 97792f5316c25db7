#pragma once
// Facing and mirror steps the running and steering code shares: the turn
// sign follows the motion's mirror, and the facing moves by the turn rate.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace plrun {

inline bool mirrorOf(const game::Player& p) { return p.anime != nullptr && p.anime->f.mirror != 0; }
// +1, or -1 in a mirrored motion.
inline std::int32_t sOf(const game::Player& p) { return mirrorOf(p) ? -1 : 1; }
// Whether x lies on the left half-turn from y.
inline bool sideOf(std::uint16_t x, std::uint16_t y) { return static_cast<std::uint16_t>(x - y) <= 32768; }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// The facing steps +s (sign +1) or -s (sign -1) toward x, landing on x
// once it is within the turn rate.
inline void stepToward(game::Player& p, std::uint16_t x, std::int32_t sign)
{
    if (plAngleDiff(p.st.facing, x) <= static_cast<std::uint16_t>(p.st.turnRate))
        p.st.facing = x;
    else
        p.st.facing = static_cast<std::uint16_t>(p.st.facing + sign * sOf(p) * p.st.turnRate);
}

inline void turnBy(game::Player& p, std::int32_t sign)
{
    p.st.facing = static_cast<std::uint16_t>(p.st.facing + sign * sOf(p) * p.st.turnRate);
}

inline void turnByRate(game::Player& p, std::uint16_t x)
{
    p.st.facing = plTurnToward(x, p.st.facing, static_cast<std::uint16_t>(p.st.turnRate));
}

}  // namespace plrun
