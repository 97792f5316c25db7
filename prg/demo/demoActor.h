#pragma once
// Cut-scene actors on the move: the gait classes (reference run speed and a
// pool of motions each) and the move set-up that every scene step uses.
#include <cstdint>

namespace game {

class DemoPlayer;

constexpr std::uint8_t kDemoGaitClasses = 7;
constexpr std::uint8_t kDemoNoGait = 7;

// Reference run speed of a gait class (class 6 for anything above).
std::int32_t demoGaitSpeed(std::uint8_t gait);
// The class whose pool holds the motion, from class 0 on; 7 when none does.
std::uint8_t demoGaitOfMotion(std::int32_t motionId);
// A random motion of the class's pool; 0 for a class above 6.
std::uint16_t demoGaitMotion(std::uint8_t gait);
// The gait class for the actor's run speed.
std::uint8_t demoGaitForSpeed(const DemoPlayer* actor);
// 0 slower than the class's 10 % band, 2 faster, 1 inside it.
std::uint8_t demoGaitSpeedTest(std::uint8_t gait, const DemoPlayer* actor);

void demoActorSetGait(DemoPlayer* actor, std::uint8_t gait, bool force);
void demoActorGaitDown(DemoPlayer* actor);
void demoActorGaitUp(DemoPlayer* actor);
// Prepares a new move at the given gait: clears the movement fields and
// draws the start delay.
void demoActorResetMove(DemoPlayer* actor, std::uint8_t gait);

}  // namespace game

namespace game {

// Moves chosen by distance: the smallest gait that covers the distance to
// the actor's target when the wanted one falls short; the wanted one when
// it reaches. k scales the reference speeds.
void demoActorGaitForDistance(float k, DemoPlayer* actor, std::uint8_t wanted);
// A follower runs up to two gaits faster than his leader while far from
// his own target.
void demoActorFollowGait(const DemoPlayer* leader, DemoPlayer* actor);
void demoActorSetMirrorRequest(DemoPlayer* actor, std::uint8_t value);
void demoActorSetFlag(DemoPlayer* actor, std::uint32_t bit, bool on);
void demoActorNextMoveStep(DemoPlayer* actor);
void demoActorSetMoveStep(DemoPlayer* actor, std::uint8_t step);
bool demoActorIsIdleMotion(const DemoPlayer* actor);
// The point 1792 ahead along the movement direction lies off the pitch.
bool demoActorAheadOffPitch(const DemoPlayer* actor);
// The point `length` ahead lies behind a goal line within the goal mouth.
bool demoActorAheadInGoal(const DemoPlayer* actor, std::int32_t length);
// Counts over the 22 players of the cast.
std::int32_t demoCountMotion(std::int32_t motionId);
std::int32_t demoCountActors(std::uint8_t action, std::uint16_t demoActionId);
std::int32_t demoCountSceneKind(std::uint8_t kind);

}  // namespace game

namespace game {

// One frame of the move toward (x, z) (1/256 m); the demo fields' move step
// and move status tell the caller how far it got.
void demoActorMoveTo(DemoPlayer* actor, float x, float z);
// Near a goal line the target is moved so that the actor walks round the
// post rather than through the goal.
void demoActorGoalLineTarget(const DemoPlayer* actor, float& x, float& z);
// Settles a special motion before the walk; true while it still holds the
// move.
bool demoActorSpecialMotionBusy(DemoPlayer* actor);

// Parts of the move that wait for the cut-scene motion set (turn, arrival
// and stop pools) and the animator's loop and start frames.
bool demoAnimatorRestartAtLoop(DemoPlayer* actor);
void demoActorRestartSourceMotion(DemoPlayer* actor);
bool demoActorStartTurnMotion(DemoPlayer* actor, std::uint16_t toTarget);
bool demoActorStartTurnStart(DemoPlayer* actor, std::uint16_t toTarget);
bool demoActorTurnEndAgrees(DemoPlayer* actor);
bool demoActorChooseArrival(DemoPlayer* actor, float x, float z);
void demoActorWalk(DemoPlayer* actor, float x, float z);
bool demoActorStop(DemoPlayer* actor, float x, float z);
void demoActorSetAnimMode(DemoPlayer* actor, std::uint8_t mode);

}  // namespace game

namespace game {

// The stopping motion the actor's pace allows within its reach of the
// target (0 when the target is still too far); with a face point the turn
// toward it picks among the turning arrivals.
std::uint16_t demoDirectArrivalMotion(DemoPlayer* actor, float x, float z);
// Starts it when facing and movement direction agree within 22.5 degrees;
// the move status becomes 5.
bool demoActorDirectArrival(DemoPlayer* actor, float x, float z);

}  // namespace game

namespace game {

struct DemoPaceMotion {
    std::uint16_t motion;  // 0 none
    bool mirror;
};
// The slow-down motion for a walk slower than its gait: 1318 to a stand,
// 1344 or 1498 (at random) from a run to a walk, mirrored past the middle
// of the current motion.
DemoPaceMotion demoSlowDownMotion(std::uint8_t gaitClass, std::uint8_t gaitForSpeed, float normTime, bool mirror);
// The speed-up motion for a walk faster than its gait: 1457 from a walk to
// a jog, 1497 up to a run; the mirror flips near the ends of the current
// stride.
DemoPaceMotion demoSpeedUpMotion(std::uint8_t gaitClass, std::uint8_t gaitForSpeed, float normTime, bool mirror);

}  // namespace game

namespace game {

// Slot of the nearest opponent (or team-mate) closer than 4 m within 22.5
// degrees of the actor's movement direction; 0 none.
std::uint8_t demoActorInTheWay(const DemoPlayer* actor, bool opponents);
// Arrival motions one move may start: 3 for move kind 3, 1 for kinds 4 and
// 13-22, else 2.
std::uint8_t demoArrivalLimit(std::uint8_t moveKind);

}  // namespace game

namespace game {

// The arrival's start phase in the gait motion (normalised time x 10000)
// and its mirror rule.
std::uint16_t demoArrivalPhase(std::uint16_t motion);
bool demoArrivalMirror(const DemoPlayer* actor, std::uint16_t motion);
// A draw from the arrival pool of the actor's gait that does not repeat
// his previous arrival; 0 none.
std::uint16_t demoArrivalPoolMotion(const DemoPlayer* actor);
// Stopping class of a motion (1508..1715; 10 the general stop).
std::uint8_t demoStopClass(std::int32_t motionId);

}  // namespace game
