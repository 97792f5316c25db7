// The match bench's longest-spell watch: spells count the frames the match
// ran, so a replay holding the match still is nobody's stall.
#include <gtest/gtest.h>

#include "bench/benchStallWatch.h"

namespace {

// Frames [from, to) of every slot in `slots` holding one action, the match
// stepping or not.
void hold(benchStallWatch& w, long from, long to, bool stepped, std::initializer_list<std::uint32_t> slots, int action,
          int sub)
{
    for (long f = from; f < to; ++f)
        for (std::uint32_t s : slots)
            w.observe(f, stepped, s, action, sub);
}

TEST(BenchStallWatch, AReplayHoldingTheMatchIsNobodysStall)
{
    // After a goal every player stands in the dead-ball walk: 5 frames of
    // match, a 1980-frame replay, 3 frames of match, then the kick-off.
    benchStallWatch w;
    hold(w, 0, 10, true, {1, 2, 12}, 51, 34);
    hold(w, 10, 16, true, {1, 2, 12}, 253, 0);  // frame 10 starts the spell
    hold(w, 16, 1996, false, {1, 2, 12}, 253, 0);
    hold(w, 1996, 1999, true, {1, 2, 12}, 253, 0);
    hold(w, 1999, 2000, true, {1, 2, 12}, 43, 0);
    // The celebration: 9 stepped frames after frame 0 (counting all frames
    // the walk would be 1988).
    EXPECT_EQ(w.longest, 9);
    EXPECT_EQ(w.longestAction, 51);
    // The walk's own spell: 5 + 3 stepped frames, from frame 10.
    EXPECT_EQ(w.spellSteps[1], 0);  // he has left it for the kick-off
    benchStallWatch v;
    hold(v, 10, 16, true, {1}, 253, 0);
    hold(v, 16, 1996, false, {1}, 253, 0);
    hold(v, 1996, 1999, true, {1}, 253, 0);
    EXPECT_EQ(v.longest, 8);
    EXPECT_EQ(v.longestSlot, 1);
    EXPECT_EQ(v.longestAction, 253);
    EXPECT_EQ(v.longestSub, 0);
    EXPECT_EQ(v.longestFrom, 10);
}

TEST(BenchStallWatch, AStallInPlayIsCountedWhoeverHasIt)
{
    benchStallWatch w;
    // Slot 1 keeps 253/0 for 20 stepped frames, slot 5 keeps 24/3 for 40.
    hold(w, 0, 21, true, {1}, 253, 0);
    hold(w, 0, 41, true, {5}, 24, 3);
    EXPECT_EQ(w.longest, 40);
    EXPECT_EQ(w.longestSlot, 5);
    EXPECT_EQ(w.longestAction, 24);
    EXPECT_EQ(w.longestSub, 3);
    EXPECT_EQ(w.longestFrom, 0);
}

TEST(BenchStallWatch, FreeRunningAndTheWaitAreNoStallAndANewSubStateStartsOver)
{
    benchStallWatch w;
    hold(w, 0, 500, true, {3}, 7, 0);
    hold(w, 0, 500, true, {4}, 130, 2);
    EXPECT_EQ(w.longest, 0);
    // 15 frames in sub-state 5, then 12 in sub-state 8: the longest is 14
    // (the frames after the first of the spell), not 26.
    hold(w, 500, 515, true, {6}, 253, 5);
    hold(w, 515, 527, true, {6}, 253, 8);
    EXPECT_EQ(w.longest, 14);
    EXPECT_EQ(w.longestSub, 5);
    EXPECT_EQ(w.longestFrom, 500);
    // Slots outside 1..22 are ignored.
    hold(w, 0, 100, true, {0, 23}, 253, 0);
    EXPECT_EQ(w.longest, 14);
}

}  // namespace
