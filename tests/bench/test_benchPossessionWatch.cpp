// The match bench's possession watch: a player's own knocks ahead are one
// spell, and each spell ends with a team-mate, an opponent or a stoppage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/benchPossessionWatch.h"

namespace {

// One run of frames: whether play is open and who controls the ball.
struct Frames {
    long frames;
    bool open;
    std::uint32_t controller;
};

struct Case {
    const char* name;
    std::vector<Frames> runs;
    long spells, regains, held, shortSpells, toMate, toOpponent, stoppage, loose, looseCount;
};

// Ten frames a second, so that a spell of fewer than ten frames is short.
constexpr long kFps = 10;

const Case kCases[] = {
    // Slot 5 has it for frames 0-4, knocks it on (5-7), takes it back (8-9),
    // knocks it on again (10-12) and slot 16 of the other side takes it at 13:
    // one spell of frames 0..9 with one take-back, lost after 3 free frames.
    {"AKnockOnAndTakeBackIsOneSpellLostToTheOtherSide",
     {{5, true, 5}, {3, true, 0}, {2, true, 5}, {3, true, 0}, {2, true, 16}},
     1, 1, 10, 0, 0, 1, 0, 3, 1},
    // Slot 5 for frames 0-2, the ball runs free (3-6), slot 7 of his side has
    // it for frames 7-20 and the whistle goes at 21: a short spell to a mate
    // after 4 free frames, then a spell of 14 frames ended by the stoppage.
    {"AMateTakingItEndsTheSpellAndTheWhistleTheNext",
     {{3, true, 5}, {4, true, 0}, {14, true, 7}, {1, false, 0}},
     2, 0, 17, 1, 1, 0, 1, 4, 1},
    // Slot 14 for frames 0-5, the ball runs free (6-8) and goes out at 9: the
    // spell still open ends in the stoppage, with no free run counted.
    {"ABallRunningOutAfterHisTouchEndsHisSpellInTheStoppage",
     {{6, true, 14}, {3, true, 0}, {1, false, 0}},
     1, 0, 6, 1, 0, 0, 1, 0, 0},
    // Slot 3 for frames 0-9 and slot 20 straight after, to frame 12: a steal
    // with no free frame between, then a short spell.
    {"AStealStraightFromHisFeetHasNoFreeFrames",
     {{10, true, 3}, {3, true, 20}, {1, false, 0}},
     2, 0, 13, 1, 0, 1, 1, 0, 1},
    // A restart's taker holding the ball while play is not open is no spell.
    {"ControlOutsideOpenPlayCountsForNothing",
     {{4, false, 5}, {2, true, 0}, {1, false, 5}},
     0, 0, 0, 0, 0, 0, 0, 0, 0},
};

class BenchPossessionWatchCases : public ::testing::TestWithParam<Case> {};

TEST_P(BenchPossessionWatchCases, CountsTheSpellsAndTheirEnds)
{
    const Case& c = GetParam();
    benchPossessionWatch w;
    long frame = 0;
    for (const Frames& r : c.runs)
        for (long i = 0; i < r.frames; ++i, ++frame)
            w.observe(frame, r.open, r.controller, kFps);
    EXPECT_EQ(w.spells, c.spells);
    EXPECT_EQ(w.regains, c.regains);
    EXPECT_EQ(w.heldFrames, c.held);
    EXPECT_EQ(w.shortSpells, c.shortSpells);
    EXPECT_EQ(w.ends[benchPossessionWatch::kToMate], c.toMate);
    EXPECT_EQ(w.ends[benchPossessionWatch::kToOpponent], c.toOpponent);
    EXPECT_EQ(w.ends[benchPossessionWatch::kStoppage], c.stoppage);
    EXPECT_EQ(w.looseFrames, c.loose);
    EXPECT_EQ(w.looseCount, c.looseCount);
}

INSTANTIATE_TEST_SUITE_P(Spells, BenchPossessionWatchCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
