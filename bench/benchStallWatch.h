#pragma once
// The longest spell any player spends in one action and sub-state, but for
// free running (7) and the positional wait (130), which last as long as play
// leaves him alone: a stalled player shows here.
//
// A spell is counted in the frames in which the match ran a step. While a
// replay is on screen (or the camera holds the match) no player step runs
// and every player keeps the action he had: those frames are nobody's stall,
// and counting them made a goal's replay look like half a minute of one
// player standing in the dead-ball walk.
#include <cstdint>

struct benchStallWatch {
    static constexpr int kSlots = 23;  // slots 1..22

    int lastAction[kSlots] = {}, lastSub[kSlots] = {};
    long spellFrom[kSlots] = {};  // the frame the spell began
    long spellSteps[kSlots] = {}; // stepped frames since then

    long longest = 0;  // stepped frames of the longest spell
    int longestSlot = 0, longestAction = 0, longestSub = 0;
    long longestFrom = 0;

    // One player's state at the end of `frame`; `stepped` tells whether the
    // match ran a step in that frame. Inactive players are not passed.
    void observe(long frame, bool stepped, std::uint32_t slot, int action, int sub)
    {
        if (slot < 1 || slot >= static_cast<std::uint32_t>(kSlots))
            return;
        if (action != lastAction[slot] || sub != lastSub[slot]) {
            lastAction[slot] = action;
            lastSub[slot] = sub;
            spellFrom[slot] = frame;
            spellSteps[slot] = 0;
            return;
        }
        if (stepped)
            ++spellSteps[slot];
        if (action != 7 && action != 130 && spellSteps[slot] > longest) {
            longest = spellSteps[slot];
            longestSlot = static_cast<int>(slot);
            longestAction = action;
            longestSub = sub;
            longestFrom = spellFrom[slot];
        }
    }
};
