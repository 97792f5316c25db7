// Small operations the scene steps share: gaits by distance, flag and step
// setters, look-aheads and counts over the cast.
#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Gaits picked from the distance left to run, edits of the move state, look-aheads against fixed
// pitch bounds, and counts over the cast. Both gait choosers use the squared distance to the
// actor's stored target and pass the class to demoActorSetGait unforced, so while moveStatus is 1
// or 2 a change is only parked in pendingGait. The step setters clear stepCounter too, because the
// steps of a move keep their sub-state there. The counts hand a predicate to countCast.
std::int32_t motionOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

float distSqToTarget(const DemoPlayer* a)
{
    const float dx = a->st.targetX - a->st.pos[0];
    const float dz = a->st.targetZ - a->st.pos[2];
    return dx * dx + dz * dz;
}

// Slot 0 is left out. The dynamic_cast drops empty slots and entries that are no DemoPlayer, so
// the predicate needs no null check.
template <typename F>
std::int32_t countCast(F&& pred)
{
    demoManager* m = demoManager::instance();
    if (m == nullptr || m->castList == nullptr)
        return 0;
    std::int32_t n = 0;
    for (std::uint32_t i = 1; i < kGameSlots; ++i)
        if (auto* p = dynamic_cast<const DemoPlayer*>(m->castList->cast[i]); p != nullptr && pred(*p))
            ++n;
    return n;
}

}  // namespace

// reach is the squared distance run in k frames at a class's speed. With k 30, 60 fps and wanted 1
// it is 832 squared, 692224; a target 1000 away exceeds 692224 + 65536, and class 2 (1856 squared)
// is the first to cover it. Between the two bounds the gait stays as it is, which keeps it from
// flickering.
void demoActorGaitForDistance(float k, DemoPlayer* actor, std::uint8_t wanted)
{
    const MatchState* s = gameMatch();
    const float fps = s != nullptr && s->clock.fps != 0 ? static_cast<float>(s->clock.fps) : 60.0f;
    auto reach = [&](std::uint8_t c) {
        const float r = k * static_cast<float>(demoGaitSpeed(c)) / fps;
        return r * r;
    };
    if (wanted > 6)
        wanted = 6;
    const float w = distSqToTarget(actor);
    if (w > reach(wanted) + 65536.0f) {
        std::uint8_t c = 6;
        for (std::uint8_t i = 0; i < 6; ++i) {
            if (reach(i) > w) {
                c = i;
                break;
            }
        }
        demoActorSetGait(actor, c, false);
    } else if (w < reach(wanted)) {
        demoActorSetGait(actor, wanted, false);
    }
}

// The limits are squares of about 128, 384 and 768 units: the leader's class, one above, two
// above, then the sprint. A leader in class 0 or without a class changes nothing.
void demoActorFollowGait(const DemoPlayer* leader, DemoPlayer* actor)
{
    const std::uint8_t g = leader->demo.gaitClass;
    if (g < 1 || g > 6)
        return;
    const float d = distSqToTarget(actor);
    std::uint8_t c = 6;
    if (d < 0x4000)
        c = g;
    else if (d <= 0x23FFF)
        c = static_cast<std::uint8_t>(g + 1 > 6 ? 6 : g + 1);
    else if (d <= 0x8FFFF)
        c = static_cast<std::uint8_t>(g + 2 > 6 ? 6 : g + 2);
    demoActorSetGait(actor, c, false);
}

void demoActorSetMirrorRequest(DemoPlayer* actor, std::uint8_t value)
{
    actor->demo.flags |= 1u << 1;
    actor->demo.mirrorRequest = value;
}

void demoActorSetFlag(DemoPlayer* actor, std::uint32_t bit, bool on)
{
    // A shift by 32 or more would be undefined.
    if (bit >= 32)
        return;
    if (on)
        actor->demo.flags |= 1u << bit;
    else
        actor->demo.flags &= ~(1u << bit);
}

void demoActorNextMoveStep(DemoPlayer* actor)
{
    ++actor->demo.moveStep;
    actor->demo.stepCounter = 0;
}

void demoActorSetMoveStep(DemoPlayer* actor, std::uint8_t step)
{
    actor->demo.moveStep = step;
    actor->demo.stepCounter = 0;
}

bool demoActorIsIdleMotion(const DemoPlayer* actor)
{
    switch (motionOf(actor)) {
    case 0:
    case 274:
    case 447:
    case 899:
    case 1390:
    case 1461: return true;
    default: return false;
    }
}

// Looks 1792 units along the way of moving, not along the facing.
bool demoActorAheadOffPitch(const DemoPlayer* actor)
{
    const float x = actor->st.pos[0] + static_cast<float>(gameAngleX(actor->st.moveDir, 1792));
    const float z = actor->st.pos[2] + static_cast<float>(gameAngleZ(actor->st.moveDir, 1792));
    return std::fabs(x) > 13465.0f || std::fabs(z) > 8729.0f;
}

bool demoActorAheadInGoal(const DemoPlayer* actor, std::int32_t length)
{
    const float x = actor->st.pos[0] + static_cast<float>(gameAngleX(actor->st.moveDir, length));
    const float z = actor->st.pos[2] + static_cast<float>(gameAngleZ(actor->st.moveDir, length));
    return std::fabs(x) > 13369.0f && std::fabs(z) <= 951.0f;
}

// An actor counts once even when several fields match. Asking for 0 also counts actors whose
// target or closing motion is cleared, as demoActorResetMove leaves them.
std::int32_t demoCountMotion(std::int32_t motionId)
{
    return countCast([&](const DemoPlayer& p) {
        return motionOf(&p) == motionId || p.demo.closingMotion == motionId || p.demo.targetMotion == motionId;
    });
}

std::int32_t demoCountActors(std::uint8_t action, std::uint16_t demoActionId)
{
    return countCast([&](const DemoPlayer& p) { return p.st.action == action && p.st.subState == demoActionId; });
}

std::int32_t demoCountSceneKind(std::uint8_t kind)
{
    return countCast([&](const DemoPlayer& p) { return p.demo.sceneKind == kind; });
}

}  // namespace game
