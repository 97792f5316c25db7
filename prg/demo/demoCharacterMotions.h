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

}  // namespace game

// A scene step's state after a key: state 1 and key 7 or 8 give 2 or 3.
void demoSceneKeyState(std::uint8_t* state, std::int32_t key);
