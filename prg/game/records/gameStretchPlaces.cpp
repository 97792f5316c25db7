// The places the stretch scorer measures: where the keeper stands and the
// formation's places of the other ten.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameReports.h"

void gameStretchSlotPlace(int side, int slot, float* x, float* z)
{
    *x = 0.0f;
    *z = 0.0f;
    game::Manager* m = game::Manager::current();
    if (m == nullptr || side < 0 || side > 1)
        return;
    if (slot == 0) {
        // The side's first player where he stands (his recorded place while
        // a replay plays).
        const std::uint32_t actor = side == 0 ? 1 : 12;
        const game::Player* p = m->getPlayerRef(actor);
        if (p == nullptr)
            return;
        *x = p->st.pos[0];
        *z = p->st.pos[2];
        if (m->state.gameReplayPlayerFlag != 0)
            if (const float* r = gameReplayPlayerPosition(int(actor))) {
                *x = r[0];
                *z = r[2];
            }
        return;
    }
    if (slot < 1 || slot > 10)
        return;
    const std::uint8_t* block = game::gameTeamFormationBlock(m->teams[side]);
    *x = float(block[2 * slot - 1]) * 561.04167f - 13465.0f;
    *z = float(block[2 * slot]) * 167.86538f - 8729.0f;
}
