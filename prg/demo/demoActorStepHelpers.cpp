// The scene helpers the actor steps share: the cast and nearest-player
// questions, walk targets ahead or at the meeting point, the turn-and-walk
// endings and the hand-back once a motion ends.
#include "prg/demo/demoActorSteps.h"

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoSceneState.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActor.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

// Gives the actor steps their shared queries, walk targets and transitions from a finished motion
// to the next move. Lookups fall back rather than fail: a slot out of range reads as 1, while a
// missing manager or cast list gives null, which callers must test. The ending helpers can be
// called on every step, since they do nothing until the channel reports its motion finished; then
// they choose the next motion, sub-state or action.
DemoPlayer* demoCastActor(std::uint32_t slot)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return nullptr;
    if (slot >= kGameSlots)
        slot = 1;
    return dynamic_cast<DemoPlayer*>(m->castList->cast[slot]);
}

demoNearestQuery demoAskNearest(const DemoPlayer* actor)
{
    demoNearestQuery q;
    // The query carries the asking actor's slot and is returned by value with whatever was written
    // into it during the post; without a manager it keeps its initial answer.
    q.param = actor != nullptr ? actor->st.slot : 0;
    if (demoManager* m = demoManager::instance())
        sysActorPostMessage(&q, m);
    return q;
}

void demoSetWalkTargetAhead(std::int32_t length, std::uint16_t angle, DemoPlayer* actor, const Player* from)
{
    if (actor == nullptr || from == nullptr)
        return;
    actor->st.targetX = from->st.pos[0] + static_cast<float>(gameAngleX(angle, length));
    actor->st.targetZ = from->st.pos[2] + static_cast<float>(gameAngleZ(angle, length));
}

void demoSetWalkTargetToFocus(DemoPlayer* actor)
{
    const DemoPlayer* f = demoFocusPlayer();
    const DemoPlayer* s = demoFocusPartner();
    if (actor == nullptr || f == nullptr || s == nullptr)
        return;
    // The fraction runs from the focus player to his partner: at 0.5, players at x = 0 and x =
    // 1000 give a target of 500. If either is absent the old target stays.
    const float k = (demoSceneAsk().flags & (1u << 5)) != 0 ? demoSceneMeetFraction() : 0.5f;
    actor->st.targetX = f->st.pos[0] + (s->st.pos[0] - f->st.pos[0]) * k;
    actor->st.targetZ = f->st.pos[2] + (s->st.pos[2] - f->st.pos[2]) * k;
}

bool demoWithinTurn(const DemoPlayer* actor)
{
    // 18204.4 units are 100 degrees.
    return static_cast<float>(plAngleDiff(actor->st.targetFacing, actor->st.facing)) < 18204.4f;
}

bool demoFinishTurnWalk(DemoPlayer* actor)
{
    if (actor->anime == nullptr || !actor->anime->isFinished())
        return false;
    // The actor is his own starting point here, so the target lies 8 m ahead along his target
    // facing.
    demoSetWalkTargetAhead(2048, actor->st.targetFacing, actor, actor);
    demoActorResetMove(actor, demoGaitForSpeed(actor));
    // Set after the move reset, so that the reset cannot undo the flags, return mode or sub-state.
    actor->demo.flags |= 0x41u;
    actor->returnMode = 6;
    actor->st.subState = 13;
    return true;
}

void demoStartRandomCelebration(DemoPlayer* actor)
{
    gameAnime* ch = actor->anime;
    if (ch == nullptr || !ch->isFinished())
        return;
    static const std::uint16_t kChoice[3] = {1353, 1549, 1361};
    const std::uint16_t motion = actor->reactionKind == 2 ? 1361 : kChoice[sysRandomNext() % 3];
    ch->startMotionAt(motion, 0.0f, ch->f.mirror != 0, 8.0f, 1);
    // Follows the start because the target facing is signed by the mirror the channel now holds.
    demoActorSetTargetFacingByMotion(motion, actor);
    // Clearing the kind makes a forced 1361 count once; the next call draws from the three again.
    actor->reactionKind = 255;
}

void demoTurnChoice(DemoPlayer* actor, std::uint16_t, bool flag)
{
    const DemoPlayer* f = demoFocusPlayer();
    actor->loopCount = 0;
    actor->st.contactState = 3;
    actor->demo.words[1] = 0;
    demoSetWalkTargetToFocus(actor);
    // Without a focus player both the walk target and the target facing keep their earlier values.
    if (f != nullptr)
        actor->st.targetFacing = actor->angleToPoint(f->st.pos[0], f->st.pos[2]);
    const std::uint8_t slot = actor->st.slot >= 1 && actor->st.slot <= 22 ? actor->st.slot : 1;
    if (Manager* m = Manager::current())
        plAiSetBehaviour(m->getPlayerRef(slot), 55);
    demoActorResetMove(actor, 1);
    actor->returnMode = 6;
    actor->demo.moveKind = 3;
    if (flag)
        demoTargetAheadBySpeedClass(actor);
}

void demoFollowUp(DemoPlayer* actor)
{
    const MatchState* s = gameMatch();
    // An active stoppage holds everything back, even the scene end test.
    if (s != nullptr && s->status.byte(MatchStatus::kStoppageActive) == 1)
        return;
    // The end of the scene wins over the end of the motion, so action 1 can cut a motion short
    // while action 7 waits for it.
    if (demoSceneEndTest(actor)) {
        actor->setAction(1, 0);
        return;
    }
    if (actor->anime != nullptr && actor->anime->isFinished())
        actor->setAction(7, 0);
}

std::uint16_t demoIdleMotion(std::int32_t kind)
{
    if (kind >= 1 && kind <= 4)
        return demoIdleTableMotion(kind);
    if (kind == 5)
        return 1458;
    if (kind == 6)
        return 1328;
    // Kind 0, negative kinds and those above 6 all end here, with an even choice between two
    // motions.
    return (sysRandomNext() & 1u) != 0 ? 1390 : 1461;
}

}  // namespace game
