// Scene actions 76 and 78: the interlude's kick taker with the ball at his
// foot up to the run-up's contact frame, and the actors of the injury
// follow-up scenes with their grouped motions.
#include "prg/demo/demoFollowUpMotions.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorSync.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoCharacterMotions.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoScenes.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameManager.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

DemoPlayer* castAt(std::uint32_t slot)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return nullptr;
    if (slot >= kGameSlots)
        slot = 1;
    return dynamic_cast<DemoPlayer*>(m->castList->cast[slot]);
}

// ---- scene action 76

void kickTakerStep(DemoPlayer* a)
{
    if (a->st.subState == 0) {
        demoPlaceAtRestart(a);
        return;
    }
    demoActorTurnByMotion(a);
    if (a->anime != nullptr)
        demoRunUpBallHold(a, a->anime->f.frame);
}

// ---- scene action 78

// While the wait counter lasts, the motion's second mark sends the channel
// back to its first (255: for ever).
void sectionLoop(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr || a->loopCount == 0 || ch->f.motionId < 0)
        return;
    const anmMotion* rec = anmArcEntry(static_cast<std::uint32_t>(ch->f.motionId));
    if (rec == nullptr || rec->boneListCount() < 2)
        return;
    // The mark list holds 60 Hz frames.
    if (!ch->isAtFrame(static_cast<float>(rec->boneListValue(1))))
        return;
    ch->setFrame(static_cast<float>(rec->boneListValue(0)));
    if (a->loopCount != 255)
        --a->loopCount;
}

// The steps of these actors that belong to the player object (the standing
// step, the arrival, the two scene steps, the end checks) come with the
// player object's cut-scene steps; until then each says so, and the common
// end step ends the action at once, as the scenes that start it do not
// exist yet either.
void playerObjectStep(DemoPlayer*, std::uint8_t) { KLV_UNBUILT(); }
bool playerObjectEndCheck(DemoPlayer*)
{
    KLV_UNBUILT();
    return false;
}
void playerObjectCommonEnd(DemoPlayer* a)
{
    KLV_UNBUILT();
    if (a->st.action == 78)
        a->setAction(0, 0);
}

void followUpStep(DemoPlayer* a)
{
    switch (a->st.subState) {
    case 0: demoActorMoveTo(a, a->st.targetX, a->st.targetZ); break;
    case 1: playerObjectStep(a, 1); break;
    case 2:
        demoActorMoveTo(a, a->st.targetX, a->st.targetZ);
        if (a->demo.moveStatus == 6)
            playerObjectStep(a, 2);
        break;
    case 3:
    case 4: playerObjectStep(a, static_cast<std::uint8_t>(a->st.subState)); break;
    case 5:
        demoActorTurnByMotion(a);
        sectionLoop(a);
        playerObjectEndCheck(a);
        break;
    default: break;
    }
    playerObjectCommonEnd(a);
}

// Starts a grouped motion: sub-state 5, no waits or pending motion, action
// 78, active and bound, placed against the partner by the placement motion.
void startGrouped(DemoPlayer* a, std::int32_t motion, bool mirror, DemoPlayer* partner)
{
    if (a->anime == nullptr)
        return;
    demoActorStartMotion(a, nullptr, motion, mirror ? 1 : 0);
    a->loopCount = 0;
    a->demo.words[1] = 0;
    if (a->st.action != 78)
        a->st.actionStep = 0;
    a->setAction(78, 5);
    a->st.active = 1;
    a->anime->state.active = 1;
    a->anime->f.mayBind = 1;
    if (partner != nullptr)
        demoActorPlaceBySyncMotion(3419, a, partner);
}

bool mirrorOf(const DemoPlayer* p) { return p->anime != nullptr && p->anime->f.mirror != 0; }

}  // namespace

bool demoFollowUpFocusByType(DemoPlayer* focus, std::uint8_t type)
{
    static constexpr std::int32_t kFocus[3] = {3176, 3170, 3173};
    if (focus == nullptr || type < 2 || type > 4)
        return false;
    startGrouped(focus, kFocus[type - 2], mirrorOf(focus), nullptr);
    return true;
}

bool demoFollowUpPairByType(DemoPlayer* focus, std::uint8_t type, std::uint32_t slotA, std::uint32_t slotB)
{
    static constexpr std::int32_t kPairs[3][2] = {{3177, 3178}, {3171, 3172}, {3174, 3175}};
    if (focus == nullptr || type < 2 || type > 4)
        return false;
    const bool mirror = mirrorOf(focus);
    const std::uint32_t slots[2] = {slotA, slotB};
    for (int i = 0; i < 2; ++i)
        if (DemoPlayer* p = castAt(slots[i]); p != nullptr && p != focus)
            startGrouped(p, kPairs[type - 2][i], mirror, focus);
    return true;
}

bool demoFollowUpRefereeJoins(std::uint32_t slot)
{
    DemoPlayer* r = castAt(0);
    DemoPlayer* p = castAt(slot);
    if (r == nullptr || p == nullptr || r == p)
        return false;
    startGrouped(r, 2360, mirrorOf(p), p);
    return true;
}

}  // namespace game

void demoSceneBallHold(game::DemoPlayer* a, std::uint8_t code)
{
    if (code == 76)
        game::kickTakerStep(a);
    else
        game::followUpStep(a);
}
