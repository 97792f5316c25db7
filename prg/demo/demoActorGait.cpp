// The gait classes of cut-scene actors and the set-up of a new move.
#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

struct GaitRow {
    std::int32_t speed;
    std::uint8_t count;
    std::uint16_t pool[3];
};

// Reference run speeds and motion pools of gait classes 0..6: standing,
// walking, jogging, three running paces and the sprint.
constexpr GaitRow kGaits[kDemoGaitClasses] = {
    {0, 2, {1461, 1390, 0}},       {1664, 3, {1466, 1467, 1468}}, {3712, 3, {1333, 1330, 1343}},
    {4864, 3, {1334, 1335, 1336}}, {6400, 3, {1332, 1459, 1460}}, {7424, 1, {1458, 0, 0}},
    {8192, 1, {1328, 0, 0}},
};

std::int32_t motionOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

}  // namespace

std::int32_t demoGaitSpeed(std::uint8_t gait) { return kGaits[gait < kDemoGaitClasses ? gait : 6].speed; }

std::uint8_t demoGaitOfMotion(std::int32_t motionId)
{
    for (std::uint8_t c = 0; c < kDemoGaitClasses; ++c)
        for (std::uint8_t i = 0; i < kGaits[c].count; ++i)
            if (kGaits[c].pool[i] == motionId)
                return c;
    return kDemoNoGait;
}

std::uint16_t demoGaitMotion(std::uint8_t gait)
{
    if (gait >= kDemoGaitClasses)
        return 0;
    return kGaits[gait].pool[sysRandomNext() % kGaits[gait].count];
}

std::uint8_t demoGaitForSpeed(const DemoPlayer* actor)
{
    if (motionOf(actor) == 276)
        return 0;
    const std::int32_t v = actor->st.speed;
    std::uint8_t c = 6;
    for (std::uint8_t i = 0; i < 6; ++i) {
        if (kGaits[i].speed >= v) {
            c = i;
            break;
        }
    }
    if (c == 1 && v <= 512)
        return 0;
    if (c == 2 && v <= 2560)
        return 1;
    return c;
}

std::uint8_t demoGaitSpeedTest(std::uint8_t gait, const DemoPlayer* actor)
{
    const float ref = static_cast<float>(demoGaitSpeed(gait));
    const float v = static_cast<float>(actor->st.speed);
    if (v < 0.9f * ref)
        return 0;
    if (v > 1.1f * ref)
        return 2;
    return 1;
}

void demoActorSetGait(DemoPlayer* actor, std::uint8_t gait, bool force)
{
    DemoFields& d = actor->demo;
    if (gait == d.gaitClass) {
        d.pendingGait = kDemoNoGait;
    } else if ((d.moveStatus != 1 && d.moveStatus != 2) || force) {
        actor->st.gaitState = 0;
        d.gaitClass = gait;
        d.gaitMotion = demoGaitMotion(gait);
        d.gaitVariant = 0;
        d.targetMotion = 0;
        d.pendingGait = kDemoNoGait;
    } else {
        // Mid-start or mid-stop: the change waits for the move to allow it.
        d.pendingGait = gait;
    }
    const std::int32_t motion = motionOf(actor);
    if (gait == 1 && motion != d.gaitMotion && demoGaitOfMotion(motion) == 1)
        d.gaitMotion = static_cast<std::uint16_t>(motion);
}

void demoActorGaitDown(DemoPlayer* actor)
{
    if (actor->demo.gaitClass >= 2)
        demoActorSetGait(actor, static_cast<std::uint8_t>(actor->demo.gaitClass - 1), false);
}

void demoActorGaitUp(DemoPlayer* actor)
{
    if (actor->demo.gaitClass <= 5)
        demoActorSetGait(actor, static_cast<std::uint8_t>(actor->demo.gaitClass + 1), false);
}

void demoActorResetMove(DemoPlayer* actor, std::uint8_t gait)
{
    DemoFields& d = actor->demo;
    d.faceX = 0.0f;
    d.faceZ = 0.0f;
    d.flags = 0;
    d.gaitMotion = 0;
    d.targetMotion = 0;
    d.motionA = 0;
    d.motionB = 0;
    d.gaitClass = 0;
    d.gaitVariant = 0;
    d.moveStep = 0;
    d.stepCounter = 0;
    d.mirrorRequest = 0;
    d.moveStatus = 0;
    actor->st.gaitState = 0;
    d.sceneBytes[7] = 0;  // animation mode
    d.sceneBytes[8] = 0;  // arrival counter
    d.sceneBytes[9] = 0;
    d.moveKind = 0;
    d.closingMotion = 0;
    d.pendingGait = kDemoNoGait;
    // Actors standing (or far out by the boards) set off at once; the others
    // wait a little each, so that a group does not start in step.
    d.startDelay = static_cast<std::uint8_t>(sysRandomNext() % 20);
    const std::int32_t motion = motionOf(actor);
    const float* pos = actor->st.pos;
    if (motion == 0 || motion == 1390 || motion == 1461 || !(std::fabs(pos[0]) <= 12953.0f) ||
        !(std::fabs(pos[2]) <= 8217.0f))
        d.startDelay = 0;
    demoActorSetGait(actor, gait, false);
}

}  // namespace game
