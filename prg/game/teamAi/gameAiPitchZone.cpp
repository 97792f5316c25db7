// The pitch zone of a point as a side sees it when it attacks: ten bands
// across the pitch from the side's own goal line (0) to the goal line it
// attacks (9), each a tenth of the length between the goal lines. The
// pass-receiver rating asks only how far up the pitch the ball player
// stands, so the bands do not depend on z.
#include <cmath>
#include <cstdint>

#include "prg/game/gameEnds.h"
#include "prg/game/teamAi/gameAiTeam.h"

std::int32_t gameAiPitchZone(std::uint8_t side, float x, float)
{
    constexpr float kGoalLineX = 13465.0f;
    constexpr float kBand = 2.0f * kGoalLineX / 10.0f;  // 2693
    // The side's attack direction as its players last wrote it; before any
    // player of the side was stepped, the ends of the period.
    float dir = static_cast<float>(gameSideAttackDir(side));
    if (const gameAiTeam* t = gameAiTeamOf(side); t != nullptr && t->attackDir != 0.0f)
        dir = t->attackDir < 0.0f ? -1.0f : 1.0f;
    const float along = dir * x + kGoalLineX;
    if (!(along > 0.0f))  // also a NaN position
        return 0;
    const std::int32_t zone = static_cast<std::int32_t>(std::floor(along / kBand));
    return zone > 9 ? 9 : zone;
}
