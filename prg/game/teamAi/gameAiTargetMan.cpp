// The side's target man, chosen again at every change of possession. The
// pass pickers take him at once when he is among the mates a pass may go
// to, so he should be a forward player worth finding: walking the outfield
// in slot order, a player further forward than the last choice and at least
// as able becomes the choice, with a small chance of being passed over.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"

using namespace aitask;

void gameAiPickTargetMen()
{
    game::Manager* m = game::Manager::current();
    const bool randomOn = m != nullptr && m->randomSwitch != nullptr;
    for (std::uint8_t side = 0; side < 2; ++side) {
        // The side's slider weighs passing (ability 12) against ability 10.
        const bool passing = gameMatchRandom(50) < gameAiTacticSliderB(side);
        float forward = -13465.0f;
        std::int32_t best = 0;
        for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot) {
            game::Player* p = playerAt(slot);
            if (p == nullptr || !p->isActive())
                continue;
            const float x = p->st.pos[0] * dirOf(p);
            if (!(x > forward))
                continue;
            const std::int32_t q =
                (passing ? datmanScaleAbove(p->ability(12), 30) : datmanScaleAbove(p->ability(10), 40)) / 10;
            // Without the match's random play nobody is chosen.
            if (!randomOn || q <= 0 || gameMatchRandom(static_cast<std::uint32_t>(3 * q)) == 0 || q < best)
                continue;
            if (gameAiTeam* t = gameAiTeamOf(sideOf(p)); t != nullptr)
                t->pickedSlot = static_cast<std::uint8_t>(slot);
            forward = x;
            best = q;
        }
    }
}
