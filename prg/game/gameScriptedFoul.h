#pragma once
// A foul on cue for the tests that watch the game on a display: a person
// cannot make the referee blow at a chosen moment, so KLV_SCRIPT_FOUL=<n>
// makes side 1's number 19 foul side 0's number 9 where he stands on the
// n-th frame of open play (counted from the first kick-off). Unset, it does
// nothing.
namespace game {
class Manager;
}

// Once a frame, before the match steps.
void gameScriptedFoulStep(game::Manager* m);
// The foul itself: number 19 of side 1 beside number 9 of side 0, the
// referee blowing for a foul on him there.
void gameScriptFoul(game::Manager* m);
