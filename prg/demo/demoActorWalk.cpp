// The walk of a cut-scene actor toward his target (step 6 of the move): the
// walk action runs on, or a new one is chosen by who stands in the way, the
// pace against the gait and the angle to the target.
#include "prg/demo/demoActor.h"
#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

// The walk action lives in the move's step counter (0 none running).
enum WalkAction : std::uint8_t {
    kNone = 0,
    kArrive = 1,
    kStand = 2,
    kSpeedUp = 3,
    kWalkOn = 4,
    kSlowDown = 5,
    kTurnOnSpot = 6,
    kAsideOpponent = 7,
    kAsideMate = 8,
    kSharpTurn = 9,
};

constexpr std::uint32_t kFlagDirectFirst = 1u << 0;
constexpr std::uint32_t kFlagMirrorRequest = 1u << 1;
constexpr std::uint32_t kFlagTurnAtOpponent = 1u << 2;
constexpr std::uint32_t kFlagTurnAtMate = 1u << 3;
constexpr float k20Degrees = 3640.889f;
constexpr std::uint16_t kWalkTurnStep = 128;
constexpr std::int32_t kWalkAccel = 32;
constexpr std::uint16_t kPaceChanged = 1;

std::int32_t motionOf(const DemoPlayer* p) { return p->anime != nullptr ? p->anime->f.motionId : -1; }

bool finished(const DemoPlayer* a) { return a->anime == nullptr || a->anime->isFinished(); }

void startWalkMotion(DemoPlayer* a, std::uint16_t motion, bool mirror)
{
    if (a->anime != nullptr)
        a->anime->startMotionAt(motion, 0.0f, mirror, 8.0f, 2);
}

bool channelMirror(const DemoPlayer* a) { return a->anime != nullptr && a->anime->f.mirror != 0; }

float normTime(const DemoPlayer* a) { return a->anime != nullptr ? a->anime->getNormTime() : 0.0f; }

// Turn on the spot by the gait class of the current motion; 0 none.
std::uint16_t turnOnTheSpotMotion(const DemoPlayer* a)
{
    const std::uint8_t m = demoGaitOfMotion(motionOf(a));
    const std::uint8_t test = m < kDemoGaitClasses ? demoGaitSpeedTest(m, a) : 1;
    switch (m) {
    case 2:
        return test == 1 ? static_cast<std::uint16_t>((sysRandomNext() & 1) != 0 ? 1506 : 1505) : 0;
    case 3:
        if (test == 0)
            return 0;
        [[fallthrough]];
    case 4:
    case 5:
        return static_cast<std::uint16_t>((sysRandomNext() & 1) != 0 ? 1452 : 1451);
    case 6:
        return 1451;
    default:
        return 0;
    }
}

// Mirrored away from the cast member of the slot: he stands on the side of
// increasing angles.
bool mirrorAwayFrom(const DemoPlayer* a, std::uint8_t slot)
{
    demoManager* m = demoManager::instance();
    const Player* p = m != nullptr && m->castList != nullptr && slot < kGameSlots ? m->castList->cast[slot] : nullptr;
    if (p == nullptr)
        return channelMirror(a);
    const std::uint16_t to = a->angleToPoint(p->st.pos[0], p->st.pos[2]);
    return static_cast<std::uint16_t>(to - a->st.moveDir) < 0x8000;
}

bool startTurnOnTheSpot(DemoPlayer* a, std::uint8_t slot)
{
    const std::uint16_t motion = turnOnTheSpotMotion(a);
    if (motion == 0)
        return false;
    startWalkMotion(a, motion, mirrorAwayFrom(a, slot));
    return true;
}

// The sharp turn: the turn on the spot of the pace, toward the target.
bool startSharpTurn(DemoPlayer* a, std::uint16_t toTarget)
{
    const std::uint16_t motion = turnOnTheSpotMotion(a);
    if (motion == 0)
        return false;
    a->st.targetDir2 = toTarget;
    a->st.targetFacing = toTarget;
    startWalkMotion(a, motion, static_cast<std::uint16_t>(toTarget - a->st.facing) > 0x8000);
    return true;
}

void walkOn(DemoPlayer* a, std::uint16_t toTarget, bool fresh)
{
    DemoFields& d = a->demo;
    if (fresh && a->anime != nullptr && d.gaitMotion != 0 && motionOf(a) != d.gaitMotion)
        startWalkMotion(a, d.gaitMotion, channelMirror(a));
    a->accelerate(demoGaitSpeed(d.gaitClass), kWalkAccel);
    a->st.facing = plTurnTowardScaled(kWalkTurnStep, a->st.facing, toTarget);
    a->st.moveDir = a->st.facing;
    if ((d.flags & kFlagMirrorRequest) != 0 && a->anime != nullptr && a->anime->f.mirror != d.mirrorRequest)
        a->anime->setMirrorKeepPhase(a->anime->f.motionId, 0, d.mirrorRequest != 0);
    if (a->anime != nullptr)
        a->anime->loopMotion();
}

void stepAside(DemoPlayer* a, std::uint8_t slot)
{
    const bool away = mirrorAwayFrom(a, slot);
    if (a->anime != nullptr && (a->anime->f.mirror != 0) != away)
        a->anime->setMirrorKeepPhase(a->anime->f.motionId, 0, away);
    // Turn off his line: away from the side he stands on.
    const std::int16_t step = away ? -static_cast<std::int16_t>(kWalkTurnStep) : kWalkTurnStep;
    a->st.facing = static_cast<std::uint16_t>(a->st.facing + step);
    a->st.moveDir = static_cast<std::uint16_t>(a->st.moveDir + step);
}

}  // namespace

void demoActorWalk(DemoPlayer* a, float x, float z)
{
    DemoFields& d = a->demo;
    const std::uint16_t toTarget = a->angleToPoint(x, z);
    const std::uint8_t opponent = demoActorInTheWay(a, true);
    const std::uint8_t mate = demoActorInTheWay(a, false);
    std::uint8_t action = d.stepCounter;

    // The running action goes on while it lasts.
    bool running = false;
    switch (action) {
    case kArrive:
    case kSpeedUp:
    case kSlowDown:
    case kTurnOnSpot:
    case kSharpTurn:
        running = !finished(a);
        break;
    case kAsideOpponent:
        running = opponent != 0;
        break;
    case kAsideMate:
        running = mate != 0;
        break;
    default:
        break;
    }
    // A pace or turn motion that has ended hands over to the walk, which
    // is chosen anew every frame.
    bool fresh = false;
    if (!running && (action == kSpeedUp || action == kSlowDown || action == kTurnOnSpot || action == kSharpTurn)) {
        // The sharp turn ends facing its target, as the start's turns do.
        if (action == kSharpTurn)
            demoActorTurnEndAgrees(a);
        action = kWalkOn;
        fresh = true;
        running = true;
    }
    std::uint8_t speedTest = demoGaitSpeedTest(d.gaitClass, a);
    if (!running) {
        const bool wasWalking = action == kWalkOn;
        const float off = static_cast<float>(plAngleDiff(a->st.facing, toTarget));
        if ((d.flags & kFlagDirectFirst) != 0 && demoActorDirectArrival(a, x, z)) {
            action = kArrive;
        } else if (d.gaitClass == 0) {
            if (demoActorDirectArrival(a, x, z)) {
                action = kArrive;
            } else {
                a->runToward(a->st.facing);
                action = kStand;
            }
        } else if (opponent != 0 && (d.flags & kFlagTurnAtOpponent) == 0 && d.moveStatus == 4) {
            action = startTurnOnTheSpot(a, opponent) ? kTurnOnSpot : kAsideOpponent;
        } else if (mate != 0 && (d.flags & kFlagTurnAtMate) != 0 && d.moveStatus == 4) {
            action = startTurnOnTheSpot(a, mate) ? kTurnOnSpot : kAsideMate;
        } else {
            DemoPaceMotion pace{0, false};
            if (speedTest == 0)
                pace = demoSlowDownMotion(d.gaitClass, demoGaitForSpeed(a), normTime(a), channelMirror(a));
            else if (speedTest == 2)
                pace = demoSpeedUpMotion(d.gaitClass, demoGaitForSpeed(a), normTime(a), channelMirror(a));
            // One pace change a gait: the walk sub-step word, cleared with
            // every gait change, remembers it. The change motion's own
            // travel need not end on the gait's pace, and the walk brings
            // the rest.
            if (pace.motion != 0 && a->st.gaitState == 0) {
                a->st.gaitState = kPaceChanged;
                startWalkMotion(a, pace.motion, pace.mirror);
                action = speedTest == 0 ? kSlowDown : kSpeedUp;
            } else if (off > k20Degrees && speedTest == 1 && d.gaitClass != 1 && startSharpTurn(a, toTarget)) {
                action = kSharpTurn;
            } else {
                action = kWalkOn;
                fresh = !wasWalking;
            }
        }
    }
    d.stepCounter = action;

    switch (action) {
    case kArrive:
        demoActorTurnByMotion(a);
        break;
    case kStand:
        // He stops with his stop motion: its speed rule brings his run
        // speed down, as a player's own run to a stand does. Without it a
        // runner kept the speed he had when the stop began and glided on,
        // off the pitch, never reaching the stand his move status waits for.
        a->updateMotionSpeed();
        break;
    case kSpeedUp:
    case kSlowDown:
    case kTurnOnSpot:
    case kSharpTurn:
        demoActorTurnByMotion(a);
        break;
    case kWalkOn:
        walkOn(a, toTarget, fresh);
        break;
    case kAsideOpponent:
        stepAside(a, opponent);
        break;
    case kAsideMate:
        stepAside(a, mate);
        break;
    default:
        break;
    }

    if (action == kArrive || action == kStand)
        d.moveStatus = a->st.speed == 0 ? 6 : 2;
    else if (action == kWalkOn)
        d.moveStatus = speedTest == 1 ? 4 : 3;
    else
        d.moveStatus = 2;
}

}  // namespace game
