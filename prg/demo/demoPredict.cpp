// Motion-end prediction and the small motion steps of the scene actions.
#include "prg/demo/demoPredict.h"

#include <cmath>
#include <cstring>

#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoCharacterMotions.h"
#include "prg/demo/demoActorPlace.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActor.h"

namespace game {

namespace {

// What predict() lets the walk-through change and putBack() must return. When a step called from
// predict() begins to alter another field of the actor, add it here, in keep() and in putBack(),
// or the change stays on the live actor.
struct Kept {
    float pos[4], prevPos[4];
    float targetX, targetZ;
    std::uint16_t targetFacing;
    std::uint16_t facing, moveDir;
    std::int32_t speed;
    gameAnimeFields channel;
    std::uint8_t player[anmPlayerStateSize];
    // The bytes in player[] are filled only when this is true, so putBack() must test it before
    // reading them.
    bool hasPlayer;
};

void keep(DemoPlayer* a, Kept& k)
{
    std::memcpy(k.pos, a->st.pos, sizeof k.pos);
    std::memcpy(k.prevPos, a->st.prevPos, sizeof k.prevPos);
    k.targetX = a->st.targetX;
    k.targetZ = a->st.targetZ;
    k.targetFacing = a->st.targetFacing;
    k.facing = a->st.facing;
    k.moveDir = a->st.moveDir;
    k.speed = a->st.speed;
    k.channel = a->anime->f;
    k.hasPlayer = a->anime->player != nullptr;
    if (k.hasPlayer)
        a->anime->player->snapshot(k.player);
}

void putBack(DemoPlayer* a, const Kept& k)
{
    std::memcpy(a->st.pos, k.pos, sizeof k.pos);
    std::memcpy(a->st.prevPos, k.prevPos, sizeof k.prevPos);
    a->st.pos[3] = 1.0f;
    a->st.prevPos[3] = 1.0f;
    // The walk target the walk-through chose is the copy's, not his.
    a->st.targetX = k.targetX;
    a->st.targetZ = k.targetZ;
    a->st.targetFacing = k.targetFacing;
    a->st.facing = k.facing;
    a->st.moveDir = k.moveDir;
    a->st.speed = k.speed;
    // The player state goes back first and the channel fields after it, so the kept fields are
    // what stands once both are done. The position and angle come last because they use the
    // restored values.
    if (k.hasPlayer)
        a->anime->readBackPlayer(k.player, anmPlayerStateSize, true);
    a->anime->f = k.channel;
    a->anime->setPosition(a->st.pos);
    a->anime->setAngle(k.facing);
}

// Steps the live actor himself and then undoes it, so between keep() and putBack() his fields hold
// predicted values. A null actor answers 0 and one without animation his present facing; in both
// cases x and z stay unwritten.
std::uint16_t predict(DemoPlayer* a, std::int32_t stopFrame, float* x, float* z)
{
    if (a == nullptr || a->anime == nullptr)
        return a != nullptr ? a->st.facing : 0;
    Kept k;
    keep(a, k);
    // Without an animation player nothing would ever finish: the cap ends
    // the walk-through either way.
    for (std::int32_t i = 0; i < kDemoPredictFrames; ++i) {
        // Both tests come before the step: a motion that is already over, or already at stopFrame,
        // moves nothing and the present place is the answer.
        if (a->anime->isFinished())
            break;
        if (stopFrame > 0 && a->anime->currentFrame() >= static_cast<float>(stopFrame))
            break;
        // At the motion's walk-to frame the walk target is chosen afresh,
        // as the scene does.
        const std::int32_t walkTo = demoMotionRetargetFrame(a);
        if (walkTo != 0 && a->anime->isAtFrame(static_cast<float>(walkTo)))
            demoWalkTargetNearGoal(a);
        if (a->anime->f.motionId > 1933)
            demoActorTurnByMotionEx(a);
        else
            demoActorTurnByMotion(a);
        a->validatePosition();
        a->anime->syncAndStep();
    }
    // The results must be read here, since putBack() overwrites them.
    const std::uint16_t facing = a->st.facing;
    if (x != nullptr)
        *x = a->st.pos[0];
    if (z != nullptr)
        *z = a->st.pos[2];
    putBack(a, k);
    return facing;
}

}  // namespace

std::uint16_t demoPredictMotionEnd(DemoPlayer* actor, std::int32_t stopFrame)
{
    return predict(actor, stopFrame, nullptr, nullptr);
}

std::uint16_t demoPredictMotionEndPos(DemoPlayer* actor, std::int32_t stopFrame, float* x, float* z)
{
    return predict(actor, stopFrame, x, z);
}

void demoPlaceAtPredicted(DemoPlayer* actor, std::int32_t frame)
{
    if (actor == nullptr || frame == 0)
        return;
    // Starting from the present place matters for an actor without animation: the prediction then
    // writes neither value and he stays where he is. The predicted facing is dropped.
    float x = actor->st.pos[0], z = actor->st.pos[2];
    demoPredictMotionEndPos(actor, frame, &x, &z);
    actor->st.pos[0] = x;
    actor->st.pos[2] = z;
}

// The limits belong to the nearer class: a distance of 1024 gives 0, 1025 gives 1, 3072 still 1
// and 3073 gives 3. No distance gives 2.
std::int32_t demoDistanceClass(const Player* a, const Player* b)
{
    const float d = std::sqrt(a->distSqToPointF(b->st.pos[0], b->st.pos[2]));
    if (d <= 1024.0f)
        return 0;
    return d <= 3072.0f ? 1 : 3;
}

bool demoEndAtMotionFrame(DemoPlayer* actor)
{
    if (actor == nullptr || actor->anime == nullptr)
        return false;
    float end = -1.0f;
    switch (actor->anime->f.motionId) {
    case 2296: end = 250.0f; break;
    case 2357: end = 360.0f; break;
    case 2365: end = 80.0f; break;
    case 2359: {
        // The ceremony keeps its own end frame.
        const demoManager* m = demoManager::instance();
        end = m != nullptr ? static_cast<float>(m->ceremony.endFrame) : 0.0f;
        break;
    }
    case 2361:
    case 2362:
    case 2453:
    case 2454:
    case 3221:
    case 3222: end = 0.0f; break;
    default: return false;
    }
    // An end of 0 skips the frame test, so those motions pass at the first call. Motion 2359
    // without a manager also gets 0, but the manager test below still answers false.
    if (end > 0.0f && actor->anime->currentFrame() < end)
        return false;
    if (demoManager::instance() == nullptr)
        return false;
    demoCameraCue(8);
    return true;
}

}  // namespace game
