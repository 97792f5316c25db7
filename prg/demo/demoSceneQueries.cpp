// The scene queries of the referee scenes: the point beside the referee and
// the camera cues.
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqNode.h"

namespace game {

// Finds a point on the line from the focus player to cast entry 0, sets an actor's walk target
// there, and posts camera cues to the demo manager. Without the manager, either player or the cast
// list it returns false and leaves `out` unwritten, so the actor keeps his old target.
bool demoRefereeSidePoint(float out[4])
{
    demoManager* m = demoManager::instance();
    const DemoPlayer* f = demoFocusPlayer();
    const Player* r = m != nullptr && m->castList != nullptr ? m->castList->cast[0] : nullptr;
    if (m == nullptr || f == nullptr || r == nullptr)
        return false;
    demoSceneQuery q;
    q.param = 0;
    zqNode::sendMessageEx(m, true, q.code, &q);
    // k is the share of the way toward the referee: with the focus player at x 0 and the referee
    // at x 1000 the point lies at 500, or at 800 when status bit 0x20 is set.
    const float k = (q.status & 0x20u) != 0 ? 0.8f : 0.5f;
    for (int i = 0; i < 4; ++i)
        out[i] = f->st.pos[i] + k * (r->st.pos[i] - f->st.pos[i]);
    return true;
}

void demoActorTargetRefereeSide(Player* actor)
{
    float p[4];
    if (actor == nullptr || !demoRefereeSidePoint(p))
        return;
    actor->st.targetX = p[0];
    actor->st.targetZ = p[2];
}

void demoCameraCue(std::int32_t value)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr)
        return;
    sysActorMessage cue;
    cue.code = 0x6040007;
    cue.param = static_cast<std::uint32_t>(value);
    cue.force = 1;
    sysActorPostMessage(&cue, m);
}

}  // namespace game
