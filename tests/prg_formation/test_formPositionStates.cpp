// The position, strategy, taker, captain and three-member screens on a
// team sheet, driven by the side's keys.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "prg/formation/formFlow.h"
#include "prg/formation/formLargeField.h"
#include "prg/formation/formSubMenu.h"
#include "prg/formation/formPositionStates.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formState.h"
#include "prg/mn/mnSound.h"
#include "prg_formation/formTestManager.h"

namespace {

bool soundRequested(std::int32_t slot)
{
    const mnSound* s = mnSoundPeek();
    return s != nullptr && s->requested[slot] != 0;
}

void clearSounds()
{
    if (mnSound* s = mnSoundGet())
        std::memset(s->requested, 0, sizeof s->requested);
}

// A 4-4-2: goalkeeper, four defenders (codes 1, 2, 3, 6: class 1), four
// midfielders (codes 10 to 13: class 6), two forwards (36, 38: class 16);
// every point left of the centre line (across 30).
void fourFourTwo(std::uint8_t* set)
{
    std::memset(set, 0, kFormSetSize);
    set[kFormSetDefined] = 1;
    const std::uint8_t codes[11] = {0, 1, 2, 3, 6, 10, 11, 12, 13, 36, 38};
    for (int s = 0; s < 11; ++s)
        set[kFormSetCodes + s] = codes[s];
    for (int s = 1; s <= 10; ++s) {
        set[1 + 2 * (s - 1)] = std::uint8_t(4 * s);
        set[2 + 2 * (s - 1)] = 30;
    }
}

TEST(FormRoles, AcceptanceBySideAndByTheClassesTheOtherSlotsHold)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> codes;  // slot, position code
        int slot, across, roleClass;
        bool accepted;
    } cases[] = {
        {"a left-sided class 7 with nothing beside it", {}, 5, 20, 7, true},
        {"class 7 beside a class 4", {{6, 8}}, 5, 20, 7, false},
        {"class 7 beside a class 10", {{6, 22}}, 5, 20, 7, false},
        {"class 4 beside a class 7", {{6, 15}}, 5, 20, 4, false},
        {"class 10 beside a class 7", {{6, 15}}, 5, 20, 10, false},
        {"a slot's own class 4 stays", {{5, 8}, {6, 15}}, 5, 20, 4, true},
        {"class 4 right of the centre", {}, 5, 60, 4, false},
        {"class 5 on the centre line", {}, 5, 52, 5, false},
        {"class 5 just right of it", {}, 5, 53, 5, true},
        {"class 3 while a class 2 plays", {{1, 4}}, 5, 30, 3, false},
        {"class 3 in place of the class 2", {{1, 4}}, 1, 30, 3, true},
        {"a fifth class 1", {}, 5, 30, 1, true},
        {"a sixth class 1", {{6, 7}}, 5, 30, 1, false},
        {"a second class 13", {{9, 29}}, 5, 20, 13, false},
        {"a first class 13", {}, 5, 20, 13, true},
        {"the goalkeeper's class on a second slot", {}, 5, 30, 0, false},
    };
    for (const Case& c : cases) {
        std::uint8_t set[kFormSetSize];
        fourFourTwo(set);
        for (const auto& [slot, code] : c.codes)
            set[kFormSetCodes + slot] = std::uint8_t(code);
        set[2 + 2 * (c.slot - 1)] = std::uint8_t(c.across);
        EXPECT_EQ(roleAccepts(set, c.slot, c.roleClass), c.accepted) << c.what;
    }
    std::uint8_t set[kFormSetSize];
    fourFourTwo(set);
    EXPECT_FALSE(roleAccepts(set, 0, 1));
    EXPECT_FALSE(roleAccepts(set, 11, 1));
}

TEST(FormRoles, GuideCodeAndRoleChoiceTable)
{
    EXPECT_EQ(formSlotGuideCode(0), 9);
    EXPECT_EQ(formSlotGuideCode(9), 9);
    EXPECT_EQ(formSlotGuideCode(10), 11);
    EXPECT_EQ(formSlotGuideCode(28), 11);
    EXPECT_EQ(formSlotGuideCode(29), 13);
    EXPECT_EQ(formRoleChoiceCode(0), 0);
    EXPECT_EQ(formRoleChoiceCode(6), 12);
    EXPECT_EQ(formRoleChoiceCode(16), 38);
    EXPECT_EQ(formRoleChoiceCode(17), 0);
}

class FormStrategyScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        formtest::setUp(d, 0, 1);
        formTeamWork& w = d.work[0];
        fourFourTwo(formSetRecord(w.team, 0));
        const std::uint8_t strategies[4] = {0, 1, 2, 3};
        std::memcpy(w.team + kFsStrategies, strategies, 4);
        w.team[kFsStrategySlot] = 9;
        formPushState(&w, 32);
    }
    // Opens the strategy choice of strategy slot `slot` (the list's item).
    void openSlot(int slot)
    {
        formTeamWork& w = d.work[0];
        formPushState(&w, 13);
        formMenuSetCursor(w.list, slot);
        press(0x100);
        ASSERT_EQ(formTopState(&w), 14);
    }
    void press(std::uint32_t keys, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            d.work[0].keys = keys;
            formFrameStep(&d.work[0]);
        }
    }
    formtest::Manager d{0, 5};
};

TEST_F(FormStrategyScreens, StrategySixAsksForASlotOnceAndIsSharedAfter)
{
    formTeamWork& w = d.work[0];
    openSlot(2);
    // No slot holds 6: a formation slot of code 1 to 7 is asked for.
    EXPECT_EQ(formStrategyChoose(&w, 6), 0);
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.screen->mode, 19);
    const std::uint8_t pickable[12] = {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(w.screen->pickable[row], pickable[row]) << "row " << row;
    EXPECT_EQ(w.team[kFsStrategies + 2], 2);
    // A midfielder's slot is refused, a defender's taken.
    press(0x2, 5);
    clearSounds();
    press(0x100);
    EXPECT_TRUE(soundRequested(4));
    EXPECT_EQ(formTopState(&w), 14);
    press(0x1, 2);
    press(0x100);
    EXPECT_EQ(formTopState(&w), 13);
    EXPECT_EQ(w.team[kFsStrategies + 2], 6);
    EXPECT_EQ(w.team[kFsStrategySlot], 3);
    EXPECT_EQ(w.screen->mode, 18);
    // A second slot takes 6 at once and keeps the tied formation slot.
    openSlot(0);
    EXPECT_EQ(formStrategyChoose(&w, 6), kFormBack);
    EXPECT_EQ(w.team[kFsStrategies + 0], 6);
    EXPECT_EQ(w.team[kFsStrategySlot], 3);
    EXPECT_EQ(w.step, 0);
}

TEST_F(FormStrategyScreens, SixAgainOnItsSlotAsksAnewAndACancelChangesNothing)
{
    formTeamWork& w = d.work[0];
    w.team[kFsStrategies + 1] = 6;
    w.team[kFsStrategySlot] = 2;
    openSlot(1);
    EXPECT_EQ(formStrategyChoose(&w, 6), 0);
    EXPECT_EQ(w.step, 1);
    press(0x2, 4);
    press(0x200);
    EXPECT_EQ(w.step, 0);
    EXPECT_EQ(w.screen->mode, 18);
    EXPECT_EQ(formTopState(&w), 14);
    EXPECT_EQ(w.team[kFsStrategies + 1], 6);
    EXPECT_EQ(w.team[kFsStrategySlot], 2);
    // Leaving the choice makes every row pickable again.
    press(0x200);
    EXPECT_EQ(formTopState(&w), 13);
    formScreenSetMode(w.screen, 17);
    EXPECT_EQ(w.screen->pickable[6], 1);
}

TEST(FormStrategy, StoringAndShowing)
{
    struct Case {
        std::uint8_t before[4];
        int slot, strategy;
        bool stored;
    } cases[] = {
        {{0, 1, 2, 3}, 1, 5, true},
        {{0, 1, 2, 3}, 1, 6, false},   // nobody holds 6
        {{6, 1, 2, 3}, 1, 6, true},    // shared with slot 0
        {{6, 1, 2, 3}, 0, 6, false},   // again on its own slot
        {{6, 1, 2, 3}, 0, 4, true},
        {{0, 1, 2, 3}, 4, 1, false},   // no fifth slot
        {{0, 1, 2, 3}, 0, 12, false},  // no thirteenth strategy
    };
    for (const Case& c : cases) {
        auto s = formtest::sheet();
        std::memcpy(&s[kFsStrategies], c.before, 4);
        s[kFsStrategySlot] = 7;
        EXPECT_EQ(formStrategyStore(s.data(), c.slot, c.strategy), c.stored) << c.slot << " " << c.strategy;
        if (c.stored)
            EXPECT_EQ(s[kFsStrategies + c.slot], c.strategy);
        EXPECT_EQ(s[kFsStrategySlot], 7);
    }
    auto s = formtest::sheet();
    s[kFsStrategies + 3] = 200;
    EXPECT_EQ(formStrategyOf(s.data(), 3), kFormNone);
    s[kFsSupport] = 2;
    formSupportCycle(s.data());
    EXPECT_EQ(s[kFsSupport], 0);
    s[kFsSupport] = 9;
    formSupportCycle(s.data());
    EXPECT_EQ(s[kFsSupport], 1);
}

TEST_F(FormStrategyScreens, TheListsExtraKeyCyclesTheSupportOptionAndItemFourOpensIt)
{
    formTeamWork& w = d.work[0];
    w.team[kFsSupport] = 1;
    formPushState(&w, 13);
    EXPECT_EQ(w.list->items[4], 0x3C0018u);
    press(0x20000);
    EXPECT_EQ(w.team[kFsSupport], 2);
    EXPECT_EQ(w.list->items[4], 0x3C0008u);
    EXPECT_EQ(w.list->items[1], 0x3D0011u);
    formMenuSetCursor(w.list, 4);
    press(0x100);
    ASSERT_EQ(formTopState(&w), 12);
    EXPECT_EQ(w.list->cursor, 2);
    press(0x1);
    press(0x100);
    EXPECT_EQ(formTopState(&w), 13);
    EXPECT_EQ(w.team[kFsSupport], 1);
    press(0x200);
    EXPECT_EQ(formTopState(&w), 32);
}

TEST_F(FormStrategyScreens, TakerCaptainAndThreeMembers)
{
    formTeamWork& w = d.work[0];
    for (int k = 0; k < 6; ++k)
        w.team[kFsTakers + k] = std::uint8_t(k + 1);
    w.team[kFsCaptain] = 5;
    // Taker slot 3 (item 3): the pick starts on its present taker (row 4).
    formPushState(&w, 15);
    EXPECT_EQ(w.list->count, 8);
    press(0x2, 3);
    press(0x100);
    ASSERT_EQ(w.step, 1);
    EXPECT_EQ(w.screen->pick.cursor, 4);
    press(0x2, 2);
    press(0x100);
    EXPECT_EQ(w.step, 0);
    EXPECT_EQ(w.team[kFsTakers + 3], 6);
    // Up from the first row wraps to the eleventh; cancel keeps the taker.
    press(0x100);
    formScreenSetCursor(w.screen, 0);
    press(0x1);
    EXPECT_EQ(w.screen->pick.cursor, 10);
    press(0x200);
    EXPECT_EQ(w.team[kFsTakers + 3], 6);
    // Item 7: the three members.
    w.team[kFsThreeMembers] = 2;
    w.team[kFsThreeMembers + 1] = 0xFF;
    w.team[kFsThreeMembers + 2] = 40;  // out of range: no pick
    formMenuSetCursor(w.list, 7);
    press(0x100);
    ASSERT_EQ(formTopState(&w), 17);
    EXPECT_EQ(w.screen->pick.marks[2], 1);
    press(0x100);        // row 0 marked
    press(0x2, 4);
    press(0x100);        // row 4 marked: three now
    press(0x2);
    clearSounds();
    press(0x100);        // a fourth is refused
    EXPECT_TRUE(soundRequested(4));
    EXPECT_EQ(w.screen->pick.marks[5], 0);
    press(0x1, 3);
    press(0x100);        // row 2 unmarked
    press(0x200);
    EXPECT_EQ(formTopState(&w), 15);
    EXPECT_EQ(w.team[kFsThreeMembers], 0);
    EXPECT_EQ(w.team[kFsThreeMembers + 1], 4);
    EXPECT_EQ(w.team[kFsThreeMembers + 2], 0xFF);
    press(0x200);
    // The captain: the pick starts on the captain's row.
    formPushState(&w, 16);
    EXPECT_EQ(w.screen->pick.cursor, 5);
    press(0x2, 2);
    press(0x200);
    EXPECT_EQ(w.team[kFsCaptain], 5);
    EXPECT_EQ(formTopState(&w), 32);
    formPushState(&w, 16);
    press(0x2, 2);
    press(0x100);
    EXPECT_EQ(w.team[kFsCaptain], 7);
    EXPECT_EQ(formTopState(&w), 32);
}

TEST_F(FormStrategyScreens, AnUnavailableMemberCannotBePicked)
{
    formTeamWork& w = d.work[0];
    w.team[kFsAvailable + 3] = 0;
    formPushState(&w, 16);
    formScreenSetCursor(w.screen, 3);
    clearSounds();
    press(0x100);
    EXPECT_TRUE(soundRequested(4));
    EXPECT_EQ(formTopState(&w), 16);
    w.freeEditing = 1;
    press(0x100);
    EXPECT_EQ(w.team[kFsCaptain], 3);
}

TEST_F(FormStrategyScreens, ThePositionScreenStepsItsRowsBelowTheGoalkeeper)
{
    formTeamWork& w = d.work[0];
    formPushState(&w, 11);
    EXPECT_EQ(w.screen->mode, 4);
    EXPECT_EQ(w.guideCode, 7);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 1);
    press(0);
    EXPECT_EQ(w.step, 1);
    press(0x800);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 2);
    press(0x400, 2);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 10);  // the goalkeeper's row is passed over
    press(0x200);
    EXPECT_EQ(w.step, 2);
    press(0);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(w.guideCode, 14);
}

// A marker moved and decided opens the roles of the zone it stands in
// beside it; cancel there goes back to moving the marker, a chosen role
// writes the point and the role into the sheet's current set.
TEST_F(FormStrategyScreens, APlacedMarkerOffersItsZonesRolesAndTheChosenOneIsWritten)
{
    formTeamWork& w = d.work[0];
    formPushState(&w, 11);
    press(0);
    ASSERT_EQ(w.step, 1);
    ASSERT_EQ(formScreenCursorSlot(w.screen), 1);
    // Slot 1 stands at (4, 30): one step right, two down (2 across each at
    // 60 frames a second) bring it to (5, 34), still the defence's zone.
    press(0x8);
    press(0x2, 2);
    press(0x100);
    ASSERT_EQ(w.step, 3);
    const formLargeField* editor = formPositionEditorOf(&w);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->point[0], 5);
    EXPECT_EQ(editor->point[1], 34);
    // The defence's five role choices (codes 3, 4, 5, 8, 9: indices 1 to 5).
    const formSubMenu* sub = editor->subMenu;
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->count, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sub->values[i], i + 1) << i;
    // Cancel closes the roles and the marker moves again; the sheet is as
    // it was.
    press(0x200);
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(sub->count, 0);
    EXPECT_EQ(formSetRecord(w.team, 0)[1], 4);
    EXPECT_EQ(formSetRecord(w.team, 0)[2], 30);
    press(0x100);
    ASSERT_EQ(w.step, 3);
    ASSERT_EQ(sub->count, 5);
    // The first choice, code 3, is of the slot's own class: accepted.
    ASSERT_EQ(sub->cursor, 0);
    press(0x100);
    EXPECT_EQ(w.step, 2);
    EXPECT_EQ(sub->count, 0);
    const std::uint8_t* set = formSetRecord(w.team, 0);
    EXPECT_EQ(set[1], 5);
    EXPECT_EQ(set[2], 34);
    EXPECT_EQ(set[kFormSetCodes + 1], 3);
    // The other slots keep their points.
    EXPECT_EQ(set[3], 8);
    EXPECT_EQ(set[4], 30);
    press(0);
    EXPECT_EQ(formTopState(&w), 32);
}

TEST(FormRowStep, PageKeysStepTheRowAndAskTheController)
{
    struct Ask {
        std::int32_t answer = 1;
        std::int32_t askedRow = -1;
        static std::int32_t call(void* c, std::int32_t row)
        {
            auto* a = static_cast<Ask*>(c);
            a->askedRow = row;
            return a->answer;
        }
    };
    struct Case {
        int rows, minRow, from;
        std::uint32_t key;
        std::uint8_t freeMove;
        std::int32_t controller;
        std::int32_t answer;
        int to;
        int sound;
        int asked;
    } cases[] = {
        {11, 1, 3, 0x800, 0, 1, 8, 4, 11, 4},
        {11, 1, 3, 0x400, 0, 1, 8, 2, 11, 2},
        {11, 1, 1, 0x400, 0, 1, 8, 10, 11, 10},  // wraps over eleven rows
        {11, 1, 10, 0x800, 0, 1, 8, 1, 11, 1},
        {14, 0, 10, 0x800, 0, 1, 8, 11, 11, 11},
        {14, 0, 13, 0x800, 0, 1, 0, 13, -1, -1},  // more than eleven rows: no wrap
        {11, 1, 3, 0x800, 0, 2, 9, 3, 0, 4},      // the controller decides
        {11, 1, 3, 0x800, 0, 0, 5, 3, 4, 4},      // the controller refuses
        {11, 1, 3, 0x800, 1, 0, 3, 4, 11, -1},    // free moves ask nobody
        {11, 1, 3, 0x2, 0, 1, 0, 3, -1, -1},
    };
    for (const Case& c : cases) {
        formEditScreen screen;
        formTeamWork work;
        work.port = 1;
        screen.shown = &work;
        screen.visibleRows = std::uint8_t(c.rows);
        screen.minRow = std::uint16_t(c.minRow);
        screen.top = 0;
        screen.cursorRow = std::uint8_t(c.from);
        screen.pick.freeMove = c.freeMove;
        Ask ask;
        ask.answer = c.controller;
        clearSounds();
        EXPECT_EQ(listRowStep(&screen, c.key, formRowAsk{Ask::call, &ask}), c.answer) << c.from << " " << std::hex << c.key;
        EXPECT_EQ(formScreenCursorSlot(&screen), c.to) << c.from << " " << std::hex << c.key;
        if (c.sound >= 0)
            EXPECT_TRUE(soundRequested(c.sound)) << c.from << " " << std::hex << c.key;
        EXPECT_EQ(ask.askedRow, c.asked) << c.from << " " << std::hex << c.key;
    }
}

TEST(FormRowStep, ThreeMarksBecomeThreePicksAndBack)
{
    formEditScreen screen;
    const std::uint8_t marks[11] = {0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0};
    std::memcpy(screen.pick.marks, marks, 11);
    tripleMarksToPicks(&screen);
    EXPECT_EQ(screen.pick.picks[0], 1);
    EXPECT_EQ(screen.pick.picks[1], 6);
    EXPECT_EQ(screen.pick.picks[2], 9);
    screen.pick.picks[1] = 0xFF;
    screen.pick.picks[2] = 0xFF;
    tripleMarksFromPicks(&screen);
    for (int p = 0; p < 11; ++p)
        EXPECT_EQ(screen.pick.marks[p], p == 1 ? 1 : 0) << p;
    EXPECT_EQ(clampTakerSlot(3), 3);
    EXPECT_EQ(clampTakerSlot(9), 5);
}

}  // namespace
