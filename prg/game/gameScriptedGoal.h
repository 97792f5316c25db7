#pragma once
// A goal on cue for the tests that watch the game on a display: a person
// cannot score at a chosen moment, so KLV_SCRIPT_GOAL=<n> makes side 0's
// number 9 shoot into the goal he attacks from close in on the n-th
// frame of open play (counted from the first kick-off). Unset, it does
// nothing.
namespace game {
class Manager;
}

// Once a frame, before the match steps.
void gameScriptedGoalStep(game::Manager* m);
// The shot itself: number 9 of side 0 shooting hard from a metre and a
// half out into the goal he attacks.
void gameScriptGoal(game::Manager* m);
