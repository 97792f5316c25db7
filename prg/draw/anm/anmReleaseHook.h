#pragma once
// Motions that an archive release frees. The animation players let go of
// them on their own; anyone else who keeps a motion of the table (the match's
// motion channels keep their motion's record) registers a hook and hears of
// every motion before it is freed, so that nothing reads a swapped-out
// archive afterwards. Main thread only, as the releases are.
class anmMotion;

using anmMotionReleaseHook = void (*)(const anmMotion* motion);

// Adds a hook (once: adding it again changes nothing).
void anmAddMotionReleaseHook(anmMotionReleaseHook hook);
// Tells every hook that this motion is about to be freed.
void anmMotionReleased(const anmMotion* motion);
