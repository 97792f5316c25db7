// Scene action 51: the per-frame step of every player of the goal scene.
// The common work (bookkeeping, perception, the ball, the glance), the
// handler of the actor's demo action id, and the pitch frame.
#include <cmath>

#include "prg/demo/demoActionHandlers.h"
#include "prg/demo/demoGoalScene.h"
#include "prg/demo/demoActorCast.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

demoGlanceEntry g_glance[kGameSlots];


}  // namespace

demoGlanceEntry* demoGlanceTable() { return g_glance; }

// The x and z bits are nested, so a larger distance keeps the smaller ones set: |x| = 10000 with
// |z| = 1000 gives 0x04 | 0x20 = 0x24, and |x| = 12100 alone gives 0x07. A focus distance of 0 can
// also mean that there is no focus actor.
void demoGoalActorUpdate(DemoPlayer* a)
{
    const float ax = std::fabs(a->st.pos[0]);
    const float az = std::fabs(a->st.pos[2]);
    std::uint8_t bits = 0;
    if (ax > 12057.0f)
        bits |= 0x01;
    if (ax > 10649.0f)
        bits |= 0x02;
    if (ax > 9264.0f)
        bits |= 0x04;
    if (az > 5160.0f)
        bits |= 0x08;
    if (az > 2344.0f)
        bits |= 0x10;
    if (az > 963.0f)
        bits |= 0x20;
    if (az > 6184.0f)
        bits |= 0x40;
    a->demo.sceneBytes[1] = bits;
    const DemoPlayer* f = demoCastFocus(demoManager::instance());
    a->demo.focusDistance = f != nullptr ? static_cast<std::int32_t>(std::lround(std::sqrt(demoDistSq(a, f)))) : 0;
}

void demoActorGlance(DemoPlayer* a)
{
    if (a->st.active == 0 || a->st.slot == 0 || a->st.slot >= kGameSlots)
        return;
    DemoPlayer* f = demoCastFocus(demoManager::instance());
    demoGlanceEntry& e = g_glance[a->st.slot];
    const std::uint16_t id = a->st.subState;
    // Outside 109 to 115 the entry is rewritten on each call and its hold runs out in the same
    // call. The first call with an id in the range therefore finds 0 and draws a new glance at
    // once.
    if (id < 109 || id > 115) {
        e.mode = 0;
        e.holdTime = 1;
    }
    a->setEyeLook(0);
    if (e.holdTime != 0) {
        if (e.mode == 0) {
            a->setHeadLook(0);
        } else if (e.mode == 4 && e.target < kGameSlots) {
            a->chooseLook(false);
        }
        --e.holdTime;
        return;
    }
    // A new glance (ids 109..115 only).
    const std::uint8_t ownSide = a->st.side <= 1 ? a->st.side : 0;
    std::uint8_t l = a->st.nearBySide[ownSide][0];
    demoManager* m = demoManager::instance();
    if (l == 0xFF)
        l = m != nullptr ? m->focusSlot : 1;
    const std::uint32_t fpsByte = gameFps() != 0 ? gameFps() : 30;
    // At 30 frames a second this is 60 frames plus a random part drawn from 120. The new mode
    // turns the head from the next call on.
    e.holdTime = static_cast<std::uint16_t>(gameRandomBelow(static_cast<std::int32_t>(4 * fpsByte)) + 2 * fpsByte);
    e.mode = 0;
    // Others glance at the focus actor only when he is on their side and closer than 2048 units
    // (4194304 is 2048 squared). The focus actor himself goes on to the nearby player, with a one
    // in ten chance.
    if (f != nullptr && a != f) {
        if (a->st.side == f->st.side && demoDistSq(a, f) < 4194304.0f) {
            e.mode = 4;
            e.target = f->st.slot;
        }
        return;
    }
    const Player* lp = m != nullptr && m->castList != nullptr && l < kGameSlots ? m->castList->cast[l] : nullptr;
    if (lp != nullptr && demoDistSq(a, lp) < 4194304.0f && sysRandomNext() % 10 == 0) {
        e.mode = 4;
        e.target = l;
    }
}

void demoActionStart(DemoPlayer* a)
{
    a->demo.bytes[5] = a->demo.bytes[6] = a->demo.bytes[7] = 0;
    a->st.contactState = 3;
    a->st.savedAction = 159;
    a->demo.sceneKind = 0;
    // Cleared before the opening choice, so that what the choice writes is kept. Byte 1 holds the
    // position bits set earlier in this step; they are written again in the next one.
    for (int i : {1, 3, 4, 5, 6})
        a->demo.sceneBytes[i] = 0;
    demoOpeningChoice(a);
    for (demoGlanceEntry& e : g_glance)
        e.holdTime = 0;
    a->st.pos[1] = 0.0f;
    a->st.vel[1] = 0.0f;
}

}  // namespace game

void demoActionDispatch(game::DemoPlayer* a)
{
    using namespace game;
    // Until the closing actions exist, the scorer's live reaction to his
    // shot hands him straight back to play.
    if (demoLaterIdHandsBack(a))
        return;
    // 1.-3.
    demoGoalActorUpdate(a);
    plAiSense(a, 1);
    switch (a->st.subState) {
    // The start does not end the step: demoRunHandler below already runs on the id it leaves.
    case 0: demoActionStart(a); break;
    case 3:
    case 4:
    case 5: demoRunInPreStep(a); break;
    case 13: demoId13PreStep(a); break;
    case 110:
    case 111:
    case 112:
    case 114: demoWalkBackPreStep(a); break;
    // Leaves before the ball, the glance, the handler and the pitch frame, and heldFacing keeps
    // its value.
    case 122: return;
    default: break;
    }
    // 4. The ball goes with a player who holds it.
    demoCarryHeldBall(a);
    // 5.-7.
    demoActorGlance(a);
    demoRunHandler(a);
    a->st.heldFacing = a->st.moveDir;
    // 8. The pitch frame.
    const std::uint16_t id = a->st.subState;
    // The id is read again after the handler, which may have changed it; these ids skip the goal
    // frame and the limit below.
    if (id == 41 || id == 42 || id == 47 || id == 86 || id == 119)
        return;
    if ((id == 46 || id == 85) && std::fabs(a->st.pos[2]) < 939.0f)
        return;
    if (a->anime != nullptr && a->anime->f.motionId == 1656)
        return;
    a->avoidGoalFrame();
    // Only a standing actor is put back: x = -14000 becomes -13887, which is 8 units inside the
    // limit, so the test does not hit again while he stays there.
    if (a->st.speed == 0 && std::fabs(a->st.pos[0]) >= 13895.0f)
        a->st.pos[0] = a->st.pos[0] < 0.0f ? -13887.0f : 13887.0f;
}
