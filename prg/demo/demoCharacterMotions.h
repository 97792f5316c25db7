#pragma once
// The motion handlers of the cut-scene characters: runs that loop their
// stride until near the target, loitering with frame jumps, and the walk
// target beside the goal.
#include <cstdint>

namespace game {

class DemoPlayer;

// The scene byte that counts a run's loops, and the three loiter counters.
constexpr std::uint32_t kDemoLoopCounter = 0;

// Run to the target, looping the stride while farther than 10 m and
// switching to the arrival 2275 at three quarters of a stride once within
// (fewer than 4 loops); the end hands the actor back.
void demoActRunToTarget(DemoPlayer* actor);
// Loiter (the focus player turns faster), with up to three frame jumps by
// the loop counters; the end hands over to the next action.
void demoActLoiter(DemoPlayer* actor);
// Motion 1746 repeated while farther than 5 m from the target.
void demoActLoopUntilNear(DemoPlayer* actor);
void demoActSetFlagAndFinish(DemoPlayer* actor);
// The walk target beside the focus player's goal (and the target angle).
void demoWalkTargetNearGoal(DemoPlayer* actor);
// A run along the touchline (motions 1652, 1653, 1654 and 1798): sub-state
// 63 wanders toward the target until it nears the goal area (then 64); the
// other sub-states head for the actor's place, or the centre from off the
// pitch.
void demoActTouchline(DemoPlayer* actor);
// Sets off toward the scene's partner: from afar to a point `fraction` of
// the way from the partner to the actor; close by a step ahead, to face a
// point 1 m ahead of the partner.
void demoApproachFocus(DemoPlayer* actor, std::uint16_t subState, float fraction);
// The run-up motions of the two restart kick kinds.
constexpr std::int32_t kDemoRestartMotions[2] = {2309, 2310};
// The frame up to which the run-up holds the ball at the foot (88 for 2309,
// 116 for 2310, 0 for other motions).
std::int32_t demoRunUpContactFrame(std::int32_t motion);
// Puts the ball where the run-up motion's contact point is at `frame`
// (held state 5); nothing past the contact frame.
void demoRunUpBallHold(DemoPlayer* actor, std::int32_t frame);
// The interlude's kick taker behind the restart spot, facing the goal he
// attacks, his run-up started at the interlude's start frame.
void demoPlaceAtRestart(DemoPlayer* actor);
// The next free player of `side` (slot 1 when none) joins the scene in
// action 72, sub-state 3, and the scene is told his slot (0x6040006).
std::uint8_t demoPickPlayerAction72(DemoPlayer* actor, std::uint8_t side);

}  // namespace game

// A scene step's state after a key: state 1 and key 7 or 8 give 2 or 3.
void demoSceneKeyState(std::uint8_t* state, std::int32_t key);
