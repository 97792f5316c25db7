// Looks and reactions of the scene characters.
#include "prg/demo/demoSceneLooks.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameManager.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneQuery.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActor.h"

// The scene's walk-away step for a character who turns away.
void demoSceneWalkAway(game::DemoPlayer* actor);
// The player's look step of a scene (kind 0..2 toward the partner).
void demoPlayerLookStep(game::DemoPlayer* actor, int kind, game::DemoPlayer* partner);

namespace game {

namespace {

demoSceneQuery ask()
{
    // The query is a local that is read as soon as the post returns, so the manager has to answer
    // during the call. Without a manager the callers see the values it was constructed with.
    demoSceneQuery q;
    if (demoManager* m = demoManager::instance())
        sysActorPostMessage(&q, m);
    return q;
}

}  // namespace

void demoApproachAndReact(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    if (ch == nullptr)
        return;
    const std::uint8_t r = ask().answer[2];
    if (ch->f.motionId > 1933)
        demoActorTurnByMotionEx(a);
    else
        demoActorTurnByMotion(a);
    // The wanted facing is refreshed on each step, so he keeps following a partner who moves until
    // the motion ends.
    if (const DemoPlayer* partner = demoFocusPartner())
        a->st.targetFacing = a->angleToPoint(partner->st.pos[0], partner->st.pos[2]);
    if (!ch->isFinished())
        return;
    // Other answers change nothing: he stays in his finished motion and the scene is asked again
    // on the next step.
    if (r >= 1 && r <= 3) {
        ch->setMotionAt(1512, 0.0f);
        ch->f.mirror = 0;
        a->st.subState = 1;
    } else if (r == 6) {
        // The 16-bit cast wraps the difference: centre at 0xF000 and facing 0x1000 give 0xE000, so
        // 1511; a difference of exactly 0x8000 gives 1510.
        const bool right = static_cast<std::uint16_t>(a->angleToPoint(0.0f, 0.0f) - a->st.facing) > 0x8000;
        ch->setMotionAt(right ? 1511 : 1510, 0.0f);
        ch->f.mirror = 0;
        a->st.subState = 11;
        demoCameraCue(1028);
    }
}

bool demoSecondActorInPose()
{
    // Bit 0x08 of the first answer settles it alone, even with no second actor present.
    if ((ask().answer[0] & 0x08) != 0)
        return true;
    const DemoPlayer* second = demoFocusPartner();
    if (second == nullptr || second->anime == nullptr)
        return false;
    switch (second->anime->f.motionId) {
    case 1510:
    case 1511:
    case 1553:
    case 1554:
    case 1555:
    case 1556:
    case 1557:
    case 1570:
    case 1571:
    case 1576:
    case 1577:
    case 2361:
    case 2362:
    case 2454:
    case 3221:
    case 3222:
        return true;
    default:
        return false;
    }
}

void demoLookStep(DemoPlayer* a)
{
    a->setHeadLook(0);
    if (a->st.subState == 9) {
        DemoPlayer* partner = demoFocusPartner();
        if (partner != nullptr && partner->anime != nullptr && a->anime != nullptr)
            a->lookAtPlayer(partner);
        // In sub-state 9 the eye look is reset just on answer 4; with other answers the eyes stay
        // as they were.
        if (ask().answer[3] != 4)
            return;
    } else if (a->st.subState >= 10 && a->st.subState <= 12) {
        // Sub-states 10 to 12 map to look kinds 0 to 2 and return without touching the eyes.
        demoPlayerLookStep(a, a->st.subState - 10, demoFocusPartner());
        return;
    }
    a->setEyeLook(0);
}

void demoChooseLookTarget(DemoPlayer* a)
{
    // Cleared first, so a sub-state that finds no target leaves no old eye look behind. The head
    // look is not reset here.
    a->setEyeLook(0);
    Manager* m = Manager::current();
    Player* target = nullptr;
    const std::int32_t motion = a->anime != nullptr ? a->anime->f.motionId : -1;
    const float frame = a->anime != nullptr ? a->anime->currentFrame() : 0.0f;
    const std::uint32_t set = anmArcMotionSetIndex(anmArcLoadedSet(5));
    switch (a->st.subState) {
    case 1:
        target = m != nullptr ? m->getPlayerRef(0) : nullptr;
        break;
    case 3:
        // Each loaded set has its own motion and start frame: set 16 with 2450 looks from frame
        // 86, set 23 with 2451 from frame 100.
        if ((set == 16 && motion == 2450 && frame >= 86.0f) || (set == 23 && motion == 2451 && frame >= 100.0f))
            target = m != nullptr ? m->getPlayerRef(0) : nullptr;
        break;
    case 6:
        if (motion == 2446)
            target = demoFocusPlayer();
        break;
    default:
        break;
    }
    // The focus player may be the actor himself, and he must not be told to look at himself.
    if (target != nullptr && target != a) {
        a->eyeLookAtPlayer(target);
        a->lookAtPlayer(target);
    }
}

bool demoTurnAwayIfClose(DemoPlayer* a, DemoPlayer* other)
{
    if (a == nullptr || other == nullptr)
        return false;
    // The limit is squared to match the distance, and exactly 90 degrees already counts as facing
    // away.
    if (!(a->distSqToPointF(other->st.pos[0], other->st.pos[2]) <= 2560.0f * 2560.0f) ||
        demoAngleDiffDeg(a->st.facing, other->st.facing) < 90)
        return false;
    // Reset comes before the flags, which are or-ed onto its result, and sub-state 1 is written
    // last so that it stands after the walk-away step. The first actor is left unchanged.
    demoActorResetMove(other, 1);
    other->demo.flags |= 0x69u;
    other->demo.moveKind = 3;
    demoSceneWalkAway(other);
    other->st.subState = 1;
    return true;
}

}  // namespace game
