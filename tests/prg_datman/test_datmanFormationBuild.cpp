// Formations built from line counts and presets, preset names and option
// lists, shifting a formation by one player, and a side's tactical change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace {

std::vector<int> codesOf(const std::uint8_t* layout)
{
    return std::vector<int>(layout + kDatmanLayoutCodes, layout + kDatmanLayoutCodes + 11);
}

std::vector<int> summaryCounts(const std::uint8_t* summary)
{
    return std::vector<int>(summary + 6, summary + 20);
}

void fromPreset(int preset, int back, int mid, int front, std::uint8_t* summary, std::uint8_t* layout)
{
    const std::uint8_t choice[4] = {std::uint8_t(preset), std::uint8_t(back), std::uint8_t(mid), std::uint8_t(front)};
    datmanSetDefaultFormation(layout);
    datmanSummaryFromPreset(datmanPresetEntry(preset), choice, summary, layout);
}

void layoutWith(std::uint8_t* layout, const std::vector<int>& codes)
{
    std::uint8_t summary[kDatmanFormationSummarySize];
    datmanSetDefaultFormation(layout);
    for (int i = 0; i < 11; ++i)
        layout[kDatmanLayoutCodes + i] = std::uint8_t(codes[i]);
    datmanCountGroups(summary, layout);
    for (int slot = 1; slot <= 10; ++slot)
        datmanFormationPlace(summary, slot, layout);
}

int total(const std::uint8_t* summary)
{
    int n = 0;
    for (int g = 0; g < 14; ++g)
        n += summary[6 + g];
    return n;
}

}  // namespace

TEST(datmanFormationBuild, PresetsBecomeSummariesAndCodes)
{
    struct Case {
        int preset, back, mid, front;
        std::vector<int> counts;  // groups 0-13
        std::vector<int> codes;   // slots 0-10
    };
    const Case cases[] = {
        // The editor's example: a back four, one holding player, two wide.
        {3, 0, 2, 0, {1, 0, 0, 2, 2, 1, 0, 1, 2, 0, 0, 0, 2, 0}, {0, 7, 1, 9, 8, 12, 19, 23, 22, 40, 36}},
        // A sweeper in a back four takes the two central codes.
        {3, 1, 2, 0, {1, 0, 1, 1, 2, 1, 0, 1, 2, 0, 0, 0, 2, 0}, {0, 4, 3, 9, 8, 12, 19, 23, 22, 40, 36}},
        // A back three with two wide midfielders plays them as wing-backs.
        {11, 0, 2, 0, {1, 0, 0, 3, 0, 1, 2, 2, 0, 0, 0, 0, 2, 0}, {0, 7, 3, 1, 12, 16, 15, 21, 17, 40, 36}},
        // A sweeper in a back five takes the second code.
        {16, 1, 5, 0, {1, 0, 1, 2, 2, 1, 0, 3, 0, 0, 0, 0, 1, 0}, {0, 7, 4, 1, 9, 8, 12, 21, 19, 17, 38}},
        // Front option 1 with no wide forwards: a withdrawn forward comes out
        // of the strikers and the wide line stays empty.
        {3, 0, 2, 1, {1, 0, 0, 2, 2, 1, 0, 1, 2, 0, 0, 1, 1, 0}, {0, 7, 1, 9, 8, 12, 19, 23, 22, 31, 40}},
        // Front option 2 with two wide forwards: one drops behind, the other
        // takes the lone wide code 29.
        {6, 0, 5, 2, {1, 0, 0, 2, 2, 1, 0, 2, 0, 0, 1, 1, 1, 0}, {0, 7, 1, 9, 8, 12, 21, 17, 29, 35, 38}},
        // Front option 3 with three forwards: two behind one striker.
        {13, 0, 5, 3, {1, 0, 0, 3, 0, 1, 0, 3, 0, 0, 0, 2, 1, 0}, {0, 7, 3, 1, 12, 21, 19, 17, 35, 31, 38}},
    };
    for (const Case& c : cases) {
        std::uint8_t summary[kDatmanFormationSummarySize];
        std::uint8_t layout[kDatmanFormationLayoutSize];
        fromPreset(c.preset, c.back, c.mid, c.front, summary, layout);
        EXPECT_EQ(summaryCounts(summary), c.counts) << "preset " << c.preset;
        EXPECT_EQ(codesOf(layout), c.codes) << "preset " << c.preset;
        // Every slot sits on its code's spot (as adjusted by the placement).
        std::uint8_t placed[kDatmanFormationLayoutSize];
        std::memcpy(placed, layout, sizeof placed);
        for (int slot = 1; slot <= 10; ++slot)
            datmanFormationPlace(summary, slot, placed);
        EXPECT_EQ(0, std::memcmp(placed, layout, sizeof placed)) << "preset " << c.preset;
    }
}

TEST(datmanFormationBuild, EveryPresetOptionMakesEleven)
{
    for (int base = 1; base <= 8; ++base) {
        for (int i = 0; i < datmanOptionCount(base); ++i) {
            const datmanFormationOption* o = datmanOptionAt(base, i);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(datmanPresetBaseName(o->preset), base);
            for (int back = 0; back <= 1; ++back) {
                std::uint8_t summary[kDatmanFormationSummarySize];
                std::uint8_t layout[kDatmanFormationLayoutSize];
                fromPreset(o->preset, back, o->midfield, o->front, summary, layout);
                EXPECT_EQ(total(summary), 11) << "preset " << int(o->preset) << " option " << i;
                EXPECT_EQ(layout[kDatmanLayoutCodes], 0);
                for (int slot = 1; slot <= 10; ++slot) {
                    const int code = layout[kDatmanLayoutCodes + slot];
                    EXPECT_GE(code, 1);
                    EXPECT_LE(code, 40);
                    EXPECT_EQ(layout[kDatmanLayoutRowA + slot], 0);
                }
                EXPECT_EQ(layout[kDatmanLayoutRowB], 1);
            }
        }
    }
}

TEST(datmanFormationBuild, BuildersKeepWideCodesAndStayInsideTheLayout)
{
    // Three wing-backs: the builder has no codes for them and leaves the
    // slots' codes as they are, but still sets the rows and the spots.
    std::uint8_t summary[kDatmanFormationSummarySize];
    std::uint8_t layout[kDatmanFormationLayoutSize];
    static const std::uint8_t kLoneDefaults[6] = {3, 16, 23, 33, 30, 38};
    std::memcpy(summary, kLoneDefaults, 6);
    std::memset(summary + 6, 0, 14);
    datmanSetDefaultFormation(layout);
    summary[6 + 0] = 1;
    summary[6 + 3] = 4;
    summary[6 + 6] = 3;
    summary[6 + 7] = 2;
    summary[6 + 12] = 1;
    const std::uint8_t kept[3] = {15, 16, 15};
    std::memcpy(layout + kDatmanLayoutCodes + 5, kept, 3);
    datmanBuildFormation(summary, layout);
    EXPECT_EQ(codesOf(layout), (std::vector<int>{0, 7, 1, 9, 8, 15, 16, 15, 21, 17, 38}));
    for (int slot = 5; slot <= 7; ++slot)
        EXPECT_EQ(layout[kDatmanLayoutRowB + slot], 0);
    // Counts beyond eleven never write past slot 10.
    std::uint8_t big[kDatmanFormationLayoutSize + 8];
    std::memset(big, 0xAB, sizeof big);
    datmanSetDefaultFormation(big);
    summary[6 + 3] = 200;
    summary[6 + 12] = 250;
    datmanBuildFormation(summary, big);
    for (std::size_t i = kDatmanFormationLayoutSize; i < sizeof big; ++i)
        EXPECT_EQ(big[i], 0xAB);
}

TEST(datmanFormationBuild, FormationFromPreset)
{
    std::uint8_t own[kDatmanFormationLayoutSize];
    layoutWith(own, {0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36});
    std::uint8_t layout[kDatmanFormationLayoutSize];
    std::uint8_t expected[kDatmanFormationLayoutSize];

    const std::uint8_t defaultChoice[4] = {22, 0, 2, 0};
    std::memset(layout, 0, sizeof layout);
    datmanFormationFromPreset(defaultChoice, own, layout);
    EXPECT_EQ(0, std::memcmp(layout, own, sizeof own));

    // Without the team's own formation the first preset stands in.
    std::memset(layout, 0, sizeof layout);
    datmanFormationFromPreset(defaultChoice, nullptr, layout);
    fromPreset(0, 0, 2, 0, nullptr, expected);
    EXPECT_EQ(codesOf(layout), codesOf(expected));

    for (int preset : {23, 24, 255}) {
        const std::uint8_t choice[4] = {std::uint8_t(preset), 0, 2, 0};
        std::memcpy(layout, own, sizeof own);
        datmanFormationFromPreset(choice, own, layout);
        EXPECT_EQ(0, std::memcmp(layout, own, sizeof own)) << preset;
    }
    const std::uint8_t choice5[4] = {5, 1, 0, 0};
    datmanFormationFromPreset(choice5, own, layout);
    fromPreset(5, 1, 0, 0, nullptr, expected);
    EXPECT_EQ(0, std::memcmp(layout, expected, sizeof expected));
}

TEST(datmanFormationBuild, NamesAndOptionLists)
{
    char text[16];
    const char* bases[10] = {"CANCEL", "4-5-1", "4-4-2", "4-3-3", "3-6-1", "3-5-2", "3-4-3", "5-4-1", "5-3-2", "DEFAULT"};
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(datmanFormationBaseName(i, text, sizeof text));
        EXPECT_STREQ(text, bases[i]);
    }
    std::strcpy(text, "keep");
    EXPECT_FALSE(datmanFormationBaseName(10, text, sizeof text));
    EXPECT_FALSE(datmanFormationVariantName(22, 0, text, sizeof text));
    EXPECT_STREQ(text, "keep");

    ASSERT_TRUE(datmanFormationVariantName(0, 0, text, sizeof text));
    EXPECT_STREQ(text, "A-1");
    ASSERT_TRUE(datmanFormationVariantName(10, 2, text, sizeof text));
    EXPECT_STREQ(text, "B-3");
    ASSERT_TRUE(datmanFormationVariantName(15, 0, text, sizeof text));
    EXPECT_STREQ(text, "C-1");
    ASSERT_TRUE(datmanFormationVariantName(11, 4, text, sizeof text));
    EXPECT_STREQ(text, "A-5");

    const int bases0to23[24] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 0};
    for (int p = 0; p < 24; ++p)
        EXPECT_EQ(datmanPresetBaseName(p), bases0to23[p]) << p;
    EXPECT_EQ(datmanPresetBaseName(24), 0);
    EXPECT_EQ(datmanPresetBaseName(-1), 0);

    int preset = -1, mid = -1;
    datmanFirstOption(2, &preset, &mid);
    EXPECT_EQ(preset, 3);
    EXPECT_EQ(mid, 1);
    datmanFirstOption(12, &preset, &mid);  // counts as "DEFAULT"
    EXPECT_EQ(preset, 23);
    EXPECT_EQ(mid, 0);
    EXPECT_EQ(datmanOptionCount(0), 10);
    EXPECT_EQ(datmanOptionCount(1), 15);
    EXPECT_EQ(datmanOptionCount(3), 11);
    EXPECT_EQ(datmanOptionCount(9), 10);
    EXPECT_EQ(datmanOptionCount(10), 15);  // counts as "4-5-1"
    EXPECT_EQ(datmanOptionAt(3, 11), nullptr);
    EXPECT_EQ(datmanOptionAt(9, 9)->preset, 22);

    // Next option: "4-4-2" offers 0 to 2, "4-3-3" all four, "4-5-1" only 0.
    EXPECT_EQ(datmanNextOption(3, false, 2), 0);
    EXPECT_EQ(datmanNextOption(3, true, 2), 2);
    EXPECT_EQ(datmanNextOption(7, false, 2), 0);
    EXPECT_EQ(datmanNextOption(3, false, 3), 3);
    EXPECT_EQ(datmanNextOption(2, true, 1), 0);
    EXPECT_EQ(datmanNextOption(1, false, 1), 0);
    EXPECT_EQ(datmanNextOption(-1, true, 2), 2);
    EXPECT_EQ(datmanNextOption(2, false, 10), 0);
}

TEST(datmanFormationBuild, ShiftWithoutRoomChangesNothing)
{
    struct Case {
        std::vector<int> codes;
        bool attack;
    };
    const Case cases[] = {
        // No holding or central midfielder to move forward.
        {{0, 7, 1, 9, 8, 22, 23, 28, 24, 40, 36}, true},
        // Already two attacking midfielders and two withdrawn forwards.
        {{0, 7, 1, 9, 8, 12, 28, 24, 35, 31, 38}, true},
        // No striker to take back.
        {{0, 7, 1, 9, 8, 12, 21, 17, 22, 23, 26}, false},
        // A lone striker and nobody else up front.
        {{0, 7, 1, 9, 8, 12, 14, 21, 17, 26, 38}, false},
    };
    for (const Case& c : cases) {
        std::uint8_t old[kDatmanFormationLayoutSize];
        layoutWith(old, c.codes);
        datmanFormationWork w;
        std::memset(&w, 0x5A, sizeof w);
        EXPECT_FALSE(datmanShiftFormation(old, &w, c.attack));
        EXPECT_EQ(0, std::memcmp(w.layout, old, sizeof old));
    }
}

TEST(datmanFormationBuild, ShiftMovesOnePlayerAndKeepsUnchangedLines)
{
    // 4-1-1-2-2 towards attack: the holding player goes, an attacking
    // midfielder comes; the back line, the wide pair and the strikers stay.
    std::uint8_t old[kDatmanFormationLayoutSize];
    layoutWith(old, {0, 7, 1, 9, 8, 12, 19, 23, 22, 40, 36});
    datmanFormationWork w;
    ASSERT_TRUE(datmanShiftFormation(old, &w, true));
    EXPECT_EQ(codesOf(w.layout), (std::vector<int>{0, 7, 1, 9, 8, 19, 23, 22, 26, 40, 36}));
    EXPECT_EQ(w.placed, 11);
    EXPECT_EQ(0, std::memcmp(w.old, old, sizeof old));
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(0, std::memcmp(w.layout + 2 * (slot - 1), old + 2 * (slot - 1), 2)) << slot;
    // Slots 6 and 7 keep the old slots 7 and 8 (the wide pair), 9 and 10 the
    // strikers.
    EXPECT_EQ(0, std::memcmp(w.layout + 2 * 5, old + 2 * 6, 4));
    EXPECT_EQ(0, std::memcmp(w.layout + 2 * 8, old + 2 * 8, 4));
    // The rebuilt central midfielder stands back from the new attacking one.
    EXPECT_EQ(w.layout[2 * 4], 22);
    EXPECT_EQ(w.layout[2 * 4 + 1], 52);

    // Back towards defence from the shifted layout: a holding player again.
    std::uint8_t shifted[kDatmanFormationLayoutSize];
    std::memcpy(shifted, w.layout, sizeof shifted);
    ASSERT_TRUE(datmanShiftFormation(shifted, &w, false));
    std::uint8_t summary[kDatmanFormationSummarySize];
    datmanCountGroups(summary, w.layout);
    EXPECT_EQ(summaryCounts(summary), (std::vector<int>{1, 0, 0, 2, 2, 1, 0, 0, 2, 1, 0, 0, 2, 0}));
    for (int slot = 1; slot <= 10; ++slot) {
        if (datmanPositionGroup(w.layout[kDatmanLayoutCodes + slot]) == 3) {
            EXPECT_LE(w.layout[2 * (slot - 1)], 11);
        }
    }
}

TEST(datmanFormationBuild, ShiftKeepsElevenForEveryPreset)
{
    for (int preset = 0; preset < kDatmanPresetCount; ++preset) {
        for (int mid = 0; mid <= 4; ++mid) {
            for (int front = 0; front <= 3; ++front) {
                std::uint8_t layout[kDatmanFormationLayoutSize];
                fromPreset(preset, 0, mid, front, nullptr, layout);
                for (bool attack : {true, false}) {
                    datmanFormationWork w;
                    const bool changed = datmanShiftFormation(layout, &w, attack);
                    std::uint8_t before[kDatmanFormationSummarySize], after[kDatmanFormationSummarySize];
                    datmanCountGroups(before, layout);
                    datmanCountGroups(after, w.layout);
                    EXPECT_EQ(total(after), 11);
                    EXPECT_EQ(w.layout[kDatmanLayoutCodes], 0);
                    int moved = 0;
                    for (int g = 0; g < 14; ++g)
                        moved += std::abs(int(after[6 + g]) - int(before[6 + g]));
                    if (changed) {
                        EXPECT_GE(moved, 2) << preset << "/" << mid << "/" << front << " " << attack;
                        for (int slot = 1; slot <= 10; ++slot)
                            EXPECT_LE(w.layout[kDatmanLayoutCodes + slot], 40);
                    } else {
                        EXPECT_EQ(0, std::memcmp(w.layout, layout, sizeof layout));
                    }
                }
            }
        }
    }
}

class datmanSideTacticalChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = datmanTeamInfoGet();
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        datmanSideTacticsResetAll();
    }
    void TearDown() override
    {
        datmanSideTacticsResetAll();
        datmanTeamInfoSet(previous);
        datmanTeamInfoDestroy(info);
    }
    std::uint8_t* form(int side)
    {
        return datmanSideRecordOf(side)->squad + kDatmanSquadOffset + kDatmanSquadFormations;
    }
    datmanTeamInfo* previous = nullptr;
    datmanTeamInfo* info = nullptr;
};

TEST_F(datmanSideTacticalChangeTest, FollowsTheSideTactics)
{
    std::uint8_t old[kDatmanFormationLayoutSize];
    layoutWith(old, {0, 7, 1, 9, 8, 12, 19, 23, 22, 40, 36});
    for (int side = 0; side < 2; ++side) {
        datmanFormationCopyLayout(form(side), old);
        form(side)[77] = 0;
        form(side)[78] = 1;
        form(side)[79] = 2;
    }
    // An inactive record (state 3) changes nothing.
    datmanSideTacticsOf(0)->stance = 0;
    datmanSideTacticsOf(0)->formationChange = 2;
    datmanSideTacticsOf(0)->attackChange = 2;
    std::uint8_t before[kDatmanSquadBlockSize];
    std::memcpy(before, datmanSideRecordOf(0)->squad, sizeof before);
    datmanSideTacticalChange(0);
    EXPECT_EQ(0, std::memcmp(before, datmanSideRecordOf(0)->squad, sizeof before));

    // Active: attacking stance with a shift to attack, attack level raised.
    datmanSideTacticsOf(0)->state = 0;
    datmanSideTacticalChange(0);
    datmanFormationWork w;
    datmanShiftFormation(old, &w, true);
    EXPECT_EQ(0, std::memcmp(form(0) + kDatmanFormLayout, w.layout, sizeof w.layout));
    EXPECT_EQ(form(0)[77], 1);
    EXPECT_EQ(form(0)[78], 1);
    EXPECT_EQ(form(0)[79], 0);
    EXPECT_EQ(form(0)[kDatmanFormByte76], 2);

    // A shift asked for against the stance does not happen; lowering the
    // level from 0 wraps to 2 as raising it from 2 wraps to 0.
    datmanSideTacticsOf(1)->state = 1;
    datmanSideTacticsOf(1)->stance = 1;
    datmanSideTacticsOf(1)->formationChange = 0;
    datmanSideTacticsOf(1)->attackChange = 0;
    datmanSideTacticalChange(1);
    EXPECT_EQ(0, std::memcmp(form(1) + kDatmanFormLayout, old, sizeof old));
    EXPECT_EQ(form(1)[77], 2);
    EXPECT_EQ(form(1)[79], 1);
    EXPECT_EQ(form(1)[kDatmanFormByte76], 0);

    // Defensive stance with a shift to defence.
    datmanSideTacticsOf(1)->stance = 2;
    datmanSideTacticsOf(1)->attackChange = 1;
    datmanSideTacticalChange(1);
    datmanShiftFormation(old, &w, false);
    EXPECT_EQ(0, std::memcmp(form(1) + kDatmanFormLayout, w.layout, sizeof w.layout));
    EXPECT_EQ(form(1)[77], 2);

    // Sides other than 0 and 1 are ignored.
    datmanSideTacticalChange(2);
    datmanSideTacticalChange(-1);
}
