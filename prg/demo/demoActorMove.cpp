// One frame of a cut-scene actor's move toward a point: the goal-line detour,
// the steps from the start delay to the stop, and the per-frame limits.
#include <cmath>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Carries an actor one frame along his way to a point. The state lives in DemoFields between
// calls: moveStep is the current step, stepCounter the sub-state inside it, and moveStatus tells
// demoActorSetGait whether a new gait must wait. demoActorMoveTo runs the steps in a loop, and
// several can pass in one frame until one of them needs another. Once the loop ends, it limits the
// change of speed and sets the blend for a changed motion.
constexpr std::uint32_t kFlagArriveEarly = 1u << 6;
constexpr std::uint32_t kFlagArriveAtStart = 1u << 7;
constexpr std::uint32_t kFlagKeepTarget = 1u << 4;
constexpr std::uint32_t kFlagTurnFirst = 1u << 5;
// Angles have 65536 units to the turn, so 50 degrees are 50 * 65536 / 360 = 9102.22.
constexpr float k50Degrees = 9102.22f;

std::int32_t motionOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

bool withinDegrees50(std::uint16_t a, std::uint16_t b) { return static_cast<float>(plAngleDiff(a, b)) <= k50Degrees; }

// The counter must go back to 0 with the step; otherwise startController, for one, would resume in
// the middle of an earlier turn.
void enterStep(DemoFields& d, std::uint8_t step)
{
    d.moveStep = step;
    d.stepCounter = 0;
}

// Start delay: true when the step is over.
bool startDelayStep(DemoPlayer* a)
{
    DemoFields& d = a->demo;
    // The delay counts only for gait class 0 or with kFlagArriveAtStart set. The test for 0 also
    // keeps the decrement below from running past zero.
    if (d.moveKind == 1 || ((d.flags & kFlagArriveAtStart) == 0 && d.gaitClass != 0) || d.startDelay == 0)
        return true;
    if (demoAnimatorRestartAtLoop(a))
        return false;
    if (a->anime != nullptr && a->anime->isFinished())
        return true;
    --d.startDelay;
    return false;
}

// The start: turns toward the target first when it lies far off the facing
// (or the scene asks for it). True when the walk may begin.
bool startController(DemoPlayer* a, std::uint16_t toTarget)
{
    DemoFields& d = a->demo;
    switch (d.stepCounter) {
    case 0:
        // A target 0x2000 (45 degrees) off the facing lets the walk begin at once; one 0x4000 (90
        // degrees) off needs a turn first.
        if (withinDegrees50(a->st.facing, toTarget) && (d.flags & kFlagTurnFirst) == 0) {
            a->st.gaitState = 0;
            return true;
        }
        a->st.targetDir2 = toTarget;
        d.stepCounter = 1;
        return false;
    case 1:
        if ((d.flags & kFlagTurnFirst) != 0 && demoActorStartTurnMotion(a, toTarget)) {
            d.stepCounter = 4;
            return false;
        }
        d.stepCounter = 2;
        [[fallthrough]];
    case 2:
        if ((d.flags & kFlagTurnFirst) != 0 && demoActorSpecialMotionBusy(a))
            return false;
        [[fallthrough]];
    case 3:
        // Either sub-state is taken up in the next frame, as this one ends here.
        d.stepCounter = demoActorStartTurnStart(a, toTarget) ? 4 : 5;
        return false;
    case 4: {
        demoActorTurnByMotion(a);
        const std::int32_t id = motionOf(a);
        // These three motions count as over while still playing. demoActorTurnEndAgrees must
        // consent as well, or the turn goes on.
        const bool over = id == 1370 || id == 1374 || id == 1398 || (a->anime != nullptr && a->anime->isFinished());
        if (over && demoActorTurnEndAgrees(a)) {
            // The turn changed the facing, so the way of moving is brought in line before the walk
            // starts.
            a->st.moveDir = a->st.facing;
            d.stepCounter = 5;
        }
        return false;
    }
    default:
        // Clearing the flags keeps a later return to step 3 from asking for the special turn
        // again. The direct start in sub-state 0 leaves kFlagArriveAtStart set, and step 6 still
        // reads it.
        d.flags &= ~(kFlagTurnFirst | kFlagArriveAtStart);
        a->st.gaitState = 0;
        return true;
    }
}

// Brings the gait in line with the run speed when the current gait motion
// lies one class off it. True when nothing is left to adjust.
bool gaitAdjust(DemoPlayer* a, std::uint16_t toTarget)
{
    DemoFields& d = a->demo;
    const std::uint8_t m = demoGaitOfMotion(motionOf(a));
    const std::uint8_t g = demoGaitForSpeed(a);
    // Motion 1334 (class 3) at speed 6000 (class 4) is one class off: the actor takes on class 3
    // and heads for speed 4864, and the step ends once the speed falls in class 3. Wider gaps are
    // not adjusted.
    if (m != kDemoNoGait && m != g && (m > g ? m - g : g - m) <= 1) {
        // Done once on entry, since demoGaitMotion draws at random and would pick anew in each
        // frame. The class asked for is kept in pendingGait meanwhile.
        if (d.stepCounter == 0) {
            if (d.gaitClass != m) {
                d.pendingGait = d.gaitClass;
                d.gaitClass = m;
            }
            d.gaitMotion = demoGaitMotion(m);
            if (a->anime != nullptr)
                a->anime->switchMotionKeepPhase(d.gaitMotion);
            d.stepCounter = 1;
        }
        a->st.facing = plTurnTowardScaled(128, a->st.facing, toTarget);
        a->st.moveDir = plTurnTowardScaled(128, a->st.moveDir, toTarget);
        a->accelerate(demoGaitSpeed(m), 32);
        d.moveStatus = 2;
        return false;
    }
    if (d.pendingGait != kDemoNoGait)
        demoActorSetGait(a, d.pendingGait, false);
    d.moveStatus = 2;
    return true;
}

}  // namespace

// Only 745 and 746 hold the move until they end; the others are settled
// in the frame and let it go on.
bool demoActorSpecialMotionBusy(DemoPlayer* a)
{
    gameAnime* ch = a->anime;
    const std::int32_t id = motionOf(a);
    switch (id) {
    case 0:
        a->st.speed = 0;
        return false;
    case 745:
    case 746:
        if (ch == nullptr || !ch->isFinished())
            return ch != nullptr;
        a->st.speed = 0;
        plMotionReplay(ch);
        return false;
    case 824:
    case 825:
        a->st.speed = 0;
        if (ch != nullptr && ch->isFinished())
            plMotionReplay(ch);
        return false;
    case 795:
    case 820:
    case 822:
    case 823:
    case 827:
        a->updateMotionSpeed();
        demoActorRestartSourceMotion(a);
        return false;
    case 1051:
        if (ch != nullptr)
            plMotionPlayAt(ch, 823, 0);
        return false;
    default:
        return false;
    }
}

// Changes x and z only for an actor at least 13209 out along x, and only when the straight way
// passes the wrong side of a reference point near the post.
void demoActorGoalLineTarget(const DemoPlayer* a, float& x, float& z)
{
    const float ax = a->st.pos[0];
    const float az = a->st.pos[2];
    if (!(std::fabs(ax) >= 13209.0f))
        return;
    float sideZ = 0.0f;
    // Between the posts he aims inside the nearer one on the target's side, at 683. Outside them,
    // with the target farther out on the same side, he aims at 1219.
    if (std::fabs(az) <= 951.0f) {
        sideZ = z < 0.0f ? -683.0f : 683.0f;
    } else if (std::fabs(az) < 2344.0f && ((az > 0.0f && z > az) || (az < 0.0f && z < az))) {
        sideZ = az < 0.0f ? -1219.0f : 1219.0f;
    } else {
        return;
    }
    const std::uint16_t ref = a->angleToPoint(ax < 0.0f ? -13081.0f : 13081.0f, sideZ);
    // Angles are compared as seen from the goal at +x: half a turn for the
    // other goal.
    const std::uint16_t turn = ax < 0.0f ? 0x8000 : 0;
    const std::uint16_t r = static_cast<std::uint16_t>(ref - turn);
    const std::uint16_t t = static_cast<std::uint16_t>(a->angleToPoint(x, z) - turn);
    // Each half of the circle has its own direction of comparison. With r at 0xA000, a t of 0xB000
    // lies beyond and is replaced, while 0x9000 is left alone.
    const bool beyond = (t & 0x8000) != 0 ? t > r : t < r;
    if (!beyond)
        return;
    // Walk round the post instead of through the net.
    x = ax + gameAngleXf(ref, 2560.0f);
    z = az + gameAngleZf(ref, 2560.0f);
}

void demoActorMoveTo(DemoPlayer* a, float x, float z)
{
    DemoFields& d = a->demo;
    // Taken before any step runs, as the speed limit and the blend set-up at the end compare
    // against the start of the frame.
    const std::int32_t speed0 = a->st.speed;
    const std::int32_t motion0 = motionOf(a);
    if ((d.flags & kFlagKeepTarget) == 0)
        demoActorGoalLineTarget(a, x, z);
    // Measured after the detour, so the steps turn toward the detour point. x and z are copies,
    // and the detour is worked out afresh in each call.
    const std::uint16_t toTarget = a->angleToPoint(x, z);

    bool frameOver = false;
    while (!frameOver) {
        switch (d.moveStep) {
        case 0:
            enterStep(d, 1);
            break;
        case 1:
            if (startDelayStep(a))
                enterStep(d, 2);
            else
                frameOver = true;
            break;
        case 2:
            if ((d.flags & kFlagArriveAtStart) != 0 && demoActorChooseArrival(a, x, z))
                enterStep(d, 7);
            else
                enterStep(d, 3);
            break;
        case 3:
            d.moveStatus = 1;
            if (startController(a, toTarget))
                enterStep(d, 4);
            else
                frameOver = true;
            break;
        case 4:
            if (demoActorSpecialMotionBusy(a)) {
                frameOver = true;
                break;
            }
            // When the target motion is already playing there is nothing to walk for, and the stop
            // step takes over.
            enterStep(d, d.targetMotion != 0 && d.targetMotion == motionOf(a) ? 7 : 5);
            break;
        case 5:
            if (gaitAdjust(a, toTarget))
                enterStep(d, 6);
            else
                frameOver = true;
            break;
        case 6:
            demoActorWalk(a, x, z);
            if ((d.flags & (kFlagArriveEarly | kFlagArriveAtStart)) != 0 && d.moveStatus == 4 &&
                demoActorChooseArrival(a, x, z))
                enterStep(d, 7);
            else if (!withinDegrees50(a->st.facing, toTarget) && d.moveStatus == 4)
                enterStep(d, 3);
            else
                frameOver = true;
            break;
        default:
            // Any step number above 7 is pulled back to the stop step.
            d.moveStep = 7;
            d.moveStatus = 2;
            if (demoActorStop(a, x, z))
                enterStep(d, 6);
            frameOver = true;
            break;
        }
    }
    if (d.moveStep == 3)
        d.moveStatus = 1;
    else if (d.moveStep == 7)
        d.moveStatus = 2;
    // Takes up a parked gait. With moveStatus 1 demoActorSetGait parks it again, unless the actor
    // already has that class.
    if (d.pendingGait != kDemoNoGait && d.moveStatus != 2)
        demoActorSetGait(a, d.pendingGait, false);

    const std::int32_t motion = motionOf(a);
    // At a frame factor of 1 the speed moves by at most 512 a frame: from 3000, a step that set
    // 4000 ends at 3512. Motion 1390, a standing one, is exempt and may stop the actor at once.
    if (motion != 1390) {
        const std::int32_t limit = static_cast<std::int32_t>(512.0f * gameFrameFactor());
        if (a->st.speed > speed0 + limit)
            a->st.speed = speed0 + limit;
        else if (a->st.speed < speed0 - limit)
            a->st.speed = speed0 - limit;
    }
    a->st.turnRate = 0;
    // Only a motion changed in this frame gets a new base angle and blend; a channel that is not
    // ready gets a blend value near zero.
    if (a->anime != nullptr && motion != motion0) {
        a->anime->f.baseAngle = a->anime->f.angle;
        if (a->anime->isReady()) {
            a->anime->f.blend = 0.13666667f;
            a->anime->f.blendMode = 2;
        } else {
            a->anime->f.blend = 0.001f;
            a->anime->f.blendMode = 0;
        }
    }
    // Applied again after the steps, which may have switched the motion. demoActorResetMove leaves
    // 0 here, which applies no mode.
    if (d.sceneBytes[7] >= 1 && d.sceneBytes[7] <= 4)
        demoActorSetAnimMode(a, d.sceneBytes[7]);
}

}  // namespace game
