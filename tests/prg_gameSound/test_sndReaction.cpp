// The crowd reaction sequencer and its table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sndTestSupport.h"

namespace {

using sndtest::fullFrame;

// Cue numbers are added to this base, so CL_GOAL_01 is 0x8C000000 + 152 = 0x8C000098. The three
// forms of a cue lie 45 apart: CL_ 152, CM_ 197, CS_ 242.
constexpr std::uint32_t kCue = 0x8C000000;
constexpr std::uint32_t kGoal01 = kCue + 152;    // CL_GOAL_01
constexpr std::uint32_t kGoal01Cs = kCue + 242;  // CS_GOAL_01
constexpr std::uint32_t kGoal01Cm = kCue + 197;  // CM_GOAL_01
constexpr std::uint32_t kOh01 = kCue + 140;      // CL_OH_01

// Voice lines 963.. (placed samples of sheet 3).
const std::uint32_t kLines[4] = {kCue + 963, kCue + 964, kCue + 965, kCue + 966};

// Holds a private table of zeroed rows that tests fill before installing it. The order is: fill
// the row, set the table, load the slots, then start one.
struct Reactions : sndtest::SystemFixture {
    std::vector<sndReactionRow> rows = std::vector<sndReactionRow>(kSndReactionSlots);

    // Row 0: one list of four voice lines, firing every frame.
    void useTestRow(std::uint8_t chance)
    {
        sndReactionRow& r = rows[0];
        r.trigger = kOh01;
        r.continuous = 1;
        // 17 ms comes to one frame, so the slot fires each time a frame runs.
        r.intervalMs = 17;
        r.lists[0].ids = kLines;
        // The weight is also the number of ids in the list, so it has to match the length of
        // kLines.
        r.lists[0].weight = 4;
        r.chance = chance;
        r.baseVolume = 100;
        r.directionCentre = 90;
        sndReactionSetTable(rows.data());
        sndReactionLoadAll();
    }

    static std::vector<std::string> placedNames()
    {
        // "placed " takes seven characters, then come one digit and a space, so the name starts at
        // position 9 and runs to the next space. Taking the log empties it, so names are returned
        // once.
        std::vector<std::string> names;
        for (const std::string& line : takeLog())
            if (line.rfind("placed ", 0) == 0)
                names.push_back(line.substr(9, line.find(' ', 9) - 9));
        return names;
    }
};

TEST_F(Reactions, ChanceWindowIsOpenAtBothEnds)
{
    struct Case {
        std::int32_t roll, chance;
        bool passes;
    };
    // A roll passes when it lies less than half the chance away from 50. Chance 50 covers 26 to 74
    // but neither 25 nor 75; chance 2 leaves only 50 itself; chance 0 leaves nothing.
    const Case cases[] = {{50, 0, false}, {0, 0, false},   {0, 100, false}, {1, 100, true},  {99, 100, true},
                          {49, 2, false}, {50, 2, true}, {51, 2, false},  {50, 4, true},   {48, 4, false},  {25, 50, false},
                          {26, 50, true}, {74, 50, true},  {75, 50, false}};
    for (const Case& c : cases)
        EXPECT_EQ(sndReactionRollPasses(c.roll, c.chance), c.passes) << c.roll << " " << c.chance;
}

TEST_F(Reactions, ChanceZeroNeverPlaysAndChanceHundredNearlyAlways)
{
    useTestRow(0);
    ASSERT_EQ(sndReactionStart(0), 1);
    for (int f = 0; f < 300; ++f)
        fullFrame();
    // Firing and playing are counted apart: the slot keeps firing on its interval, and the roll
    // then decides whether a line sounds.
    EXPECT_GT(sndReactionSlotGet(0)->fireCount, 250);
    EXPECT_EQ(sndReactionSlotGet(0)->playCount, 0);
    EXPECT_TRUE(placedNames().empty());

    // Loading the slots again also resets slot 0, which was still running: without that, the start
    // below would return -1 and the old fires would spoil the ratio.
    useTestRow(100);
    ASSERT_EQ(sndReactionStart(0), 1);
    for (int f = 0; f < 300; ++f)
        fullFrame();
    const sndReactionSlot* s = sndReactionSlotGet(0);
    // Even chance 100 misses on a roll of 0, so the play count is held to nine tenths of the fires
    // instead of equality.
    EXPECT_GT(s->playCount, s->fireCount * 9 / 10);
    EXPECT_LE(s->playCount, s->fireCount);
}

TEST_F(Reactions, ThePickNeverRepeatsWithinASlot)
{
    useTestRow(100);
    ASSERT_EQ(sndReactionStart(0), 1);
    for (int f = 0; f < 600; ++f)
        fullFrame();
    const std::vector<std::string> names = placedNames();
    // Guards the comparisons below, which would pass on an empty log.
    ASSERT_GT(names.size(), 400u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        seen.insert(names[i]);
        if (i > 0) {
            ASSERT_NE(names[i], names[i - 1]) << "fire " << i;
        }
    }
    // Avoiding repeats must not shrink the choice: the four lines still have to turn up.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Reactions, FiresAtStartAndEveryIntervalForTheDuration)
{
    sndReactionRow& r = rows[3];
    r.trigger = kOh01;
    r.delayMs = 170;      // 10 frames
    r.durationMs = 1000;  // 60 frames
    r.intervalMs = 100;   // 6 frames
    r.lists[0].ids = kLines;
    r.lists[0].weight = 4;
    // Fires are counted whether or not they play, so with chance 0 the timing is tested without
    // any sound. The row is not continuous, so its duration ends it.
    r.chance = 0;
    sndReactionSetTable(rows.data());
    sndReactionLoadAll();
    ASSERT_EQ(sndReactionStart(3), 1);
    // A slot that is already running is refused with -1, and an index outside the slots with -2.
    EXPECT_EQ(sndReactionStart(3), -1);
    EXPECT_EQ(sndReactionStart(256), -2);
    for (int f = 0; f < 9; ++f)
        fullFrame();
    EXPECT_EQ(sndReactionSlotGet(3)->fireCount, 0);  // still in its delay
    fullFrame();
    EXPECT_EQ(sndReactionSlotGet(3)->fireCount, 1);  // fire-now
    for (int f = 0; f < 100; ++f)
        fullFrame();
    EXPECT_FALSE(sndReactionSlotGet(3)->active);
    // Over 60 frames: the first fire and one every six frames.
    EXPECT_EQ(sndReactionSlotGet(3)->fireCount, 1 + 59 / 6);
}

TEST_F(Reactions, PausedSlotsNeitherAdvanceNorFire)
{
    useTestRow(100);
    ASSERT_EQ(sndReactionStart(0), 1);
    fullFrame();
    // Taken after one frame, so that it is the count at the moment of the pause, not zero by
    // assumption.
    const std::int32_t fired = sndReactionSlotGet(0)->fireCount;
    sndRequest(0x82000000);
    for (int f = 0; f < 50; ++f)
        fullFrame();
    EXPECT_EQ(sndReactionSlotGet(0)->fireCount, fired);
    sndRequest(0x82000001);
    fullFrame();
    EXPECT_GT(sndReactionSlotGet(0)->fireCount, fired);
}

TEST_F(Reactions, TriggersVariantsAndResets)
{
    // The designed table: CL_GOAL_01 starts its six slots at full chance.
    sndRequest(kGoal01);
    // Slot n runs row n of the table, so searching the rows for a trigger gives the slots that a
    // request for it should start.
    std::vector<std::int32_t> goal;
    for (std::int32_t n = 0; n < kSndReactionSlots; ++n)
        if (sndReactionTable()[n].trigger == kGoal01)
            goal.push_back(n);
    ASSERT_EQ(goal.size(), 6u);
    for (std::int32_t n : goal) {
        EXPECT_TRUE(sndReactionSlotGet(n)->active);
        EXPECT_EQ(sndReactionSlotGet(n)->chanceLevel, sndReactionTable()[n].chance);
    }
    // A CS_ request restarts them at half, a CM_ one at three quarters.
    sndRequest(kGoal01Cs);
    for (std::int32_t n : goal) {
        EXPECT_TRUE(sndReactionSlotGet(n)->active);
        // The scaling is integer division: a row chance of 75 would give 37 at half and 56 at
        // three quarters. A request through a trigger restarts slots that are still running, where
        // sndReactionStart would answer -1.
        EXPECT_EQ(sndReactionSlotGet(n)->chanceLevel, sndReactionTable()[n].chance * 50 / 100);
    }
    sndRequest(kGoal01Cm);
    for (std::int32_t n : goal)
        EXPECT_EQ(sndReactionSlotGet(n)->chanceLevel, sndReactionTable()[n].chance * 75 / 100);
    // Interruptible slots give way to a reaction of the reaction set.
    sndRequest(kOh01);
    std::vector<std::int32_t> oh;
    for (std::int32_t n = 0; n < kSndReactionSlots; ++n)
        if (sndReactionTable()[n].trigger == kOh01)
            oh.push_back(n);
    // The slots must exist and be running first, or the check that the goal request ends them
    // would prove nothing.
    ASSERT_FALSE(oh.empty());
    for (std::int32_t n : oh)
        ASSERT_TRUE(sndReactionSlotGet(n)->active);
    sndRequest(kGoal01);
    for (std::int32_t n : oh)
        EXPECT_FALSE(sndReactionSlotGet(n)->active);
    // A crowd reset switches every slot off.
    sndRequest(0x82000117);
    // No frame runs between the reset and this check, so the slots are switched off within the
    // request itself.
    for (std::int32_t n : goal)
        EXPECT_FALSE(sndReactionSlotGet(n)->active);
    // With the sequencer off nothing restarts.
    sndReactionSetOn(false);
    sndRequest(kGoal01);
    for (std::int32_t n : goal)
        EXPECT_FALSE(sndReactionSlotGet(n)->active);
}

TEST_F(Reactions, DesignedTableIsWellFormed)
{
    EXPECT_EQ(sndReactionTriggerCount(), 70);
    // Used rows stand together at the front of the table; the rows after them must have trigger 0.
    const std::int32_t used = sndReactionRowsInUse();
    EXPECT_GT(used, 150);
    EXPECT_LE(used, kSndReactionSlots);
    const sndReactionRow* table = sndReactionDesignedTable();
    std::set<std::uint32_t> triggers;
    for (std::int32_t n = 0; n < kSndReactionSlots; ++n) {
        const sndReactionRow& r = table[n];
        if (n >= used) {
            EXPECT_EQ(r.trigger, 0u);
            continue;
        }
        SCOPED_TRACE(n);
        triggers.insert(r.trigger);
        // Triggers are crowd reaction cues.
        EXPECT_EQ(sndCueReactionFlag(r.trigger & kSndCueNumberMask), 1);
        // rfind with start position 0 is a prefix test. Rows are keyed by the CL_ form only, since
        // the CM_ and CS_ forms act on the same rows with a lower chance.
        EXPECT_EQ(std::string(sndCueName(r.trigger & kSndCueNumberMask)).rfind("CL_", 0), 0u);
        EXPECT_LE(r.chance, 100);
        EXPECT_LE(r.baseVolume, 127);
        EXPECT_GT(r.intervalMs, 0);
        // A row that is not continuous needs a duration, or it would have no time in which to
        // fire.
        EXPECT_TRUE(r.continuous == 1 || r.durationMs > 0);
        std::int32_t weight = 0;
        for (const sndReactionList& l : r.lists) {
            // The weight bounds the reads from ids, so a list of weight 0 is skipped without
            // touching its pointer.
            for (std::int32_t i = 0; i < l.weight; ++i) {
                const std::uint32_t cue = l.ids[i] & kSndCueNumberMask;
                // Placed crowd samples of sheets 3 and 4.
                EXPECT_TRUE(sndCueSheet(cue) == kSndSheetVoices || sndCueSheet(cue) == kSndSheetInstruments);
                EXPECT_EQ(sndCueCommentaryFlag(cue), 1);
            }
            weight += l.weight;
        }
        // A slot never plays the same line twice running, which takes at least two lines over its
        // lists.
        EXPECT_GT(weight, 1);
    }
    EXPECT_EQ(triggers.size(), 70u);
}

}  // namespace
