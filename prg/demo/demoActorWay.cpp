// Who stands in a walking actor's way, and how many arrivals a move allows.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// Scans cast slots 1 to 22 for the nearest other player of the wanted side close ahead of the
// actor, answering 0 for none, and separately maps a move kind to its arrival limit.
std::uint8_t demoActorInTheWay(const DemoPlayer* actor, bool opponents)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return 0;
    std::uint8_t best = 0;
    float bestDist = 0.0f;
    for (std::uint32_t i = 1; i <= 22 && i < kGameSlots; ++i) {
        const Player* p = m->castList->cast[i];
        if (p == nullptr || p == actor || (p->st.side != actor->st.side) != opponents)
            continue;
        const float dx = p->st.pos[0] - actor->st.pos[0];
        const float dz = p->st.pos[2] - actor->st.pos[2];
        const float e = dx * dx + dz * dz;
        // Squared distance against 1024 squared: offsets of 600 and 800 give 1000000 and pass.
        if (!(e < 1048576.0f))
            continue;
        // 4096 of 65536 angle units allows 22.5 degrees either side of the move direction.
        if (plAngleDiff(actor->angleToPoint(p->st.pos[0], p->st.pos[2]), actor->st.moveDir) > 4096)
            continue;
        // On equal distances the earlier cast index stays.
        if (best == 0 || e < bestDist) {
            best = p->st.slot;
            bestDist = e;
        }
    }
    return best;
}

std::uint8_t demoArrivalLimit(std::uint8_t moveKind)
{
    if (moveKind == 3)
        return 3;
    if (moveKind == 4 || (moveKind >= 13 && moveKind <= 22))
        return 1;
    return 2;
}

}  // namespace game
