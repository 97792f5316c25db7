// Kick-off places of both sides from their formation: every outfield player
// goes to his formation target, pulled back to stand at least 256 inside his
// own half, and the team manager's kick-off table keeps the place in the
// form the kick-off set-up reads (a side attacking toward +x).
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"

namespace {

std::int16_t toShort(float v)
{
    // The targets are clamped to the pitch, well inside 16 bits.
    return static_cast<std::int16_t>(static_cast<std::int32_t>(v));
}

}  // namespace

void gameAiKickOffTargets()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    // The grid codes the targets read come from the formation in use.
    for (std::uint8_t side = 0; side < 2; ++side)
        game::gameTeamApplyPositionSettings(m->teams[side]);
    for (std::uint8_t side = 0; side < 2; ++side) {
        game::TeamManager* team = m->teams[side];
        gameAiTeam* t = gameAiTeamOf(side);
        if (team == nullptr || t == nullptr)
            continue;
        const std::uint32_t first = side == 0 ? 2u : 13u;
        for (std::uint32_t slot = first; slot < first + 10u; ++slot) {
            game::Player* p = m->getPlayerRef(slot);
            if (p == nullptr)
                continue;
            gameAiFormationTarget(p);
            const float a = p->st.attackDir < 0 ? -1.0f : 1.0f;
            float x = t->placePoint[0];
            const float z = t->placePoint[1];
            if (x * a > -256.0f)
                x = -256.0f * a;
            const std::uint32_t index = slot - first + 1u;  // line-up numbers 2..11
            team->kickOffPositions[index][0] = toShort(a * x);
            team->kickOffPositions[index][1] = toShort(a * z);
        }
    }
}
