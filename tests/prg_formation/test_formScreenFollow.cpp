// What one side's screen does to the other: the match mirror of the order,
// the other side's line-up, markings that can no longer stand, settings
// applied to both ends in a match, the parameter window's flags, the leave
// question and the stored list a waiting side looks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formPlayerParam.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formStoredSettings.h"
#include "prg_formation/formTestManager.h"
#include "prg_formation/formTestSheet.h"

namespace {

// Side 0's order as the tests set it: members 3 and 12 exchanged.
void swap3and12(std::uint8_t* sheet)
{
    sheet[kFsOrder + 3] = 12;
    sheet[kFsOrder + 12] = 3;
}

TEST(FormScreenMirror, InAMatchTheOtherSideTakesTheOrderWithTheElevensExchanged)
{
    formtest::PerSideManager d(4, 1);
    formtest::setUp(d, 0, 0);
    swap3and12(d.work[0].team);
    d.work[1].team[kFsWithdrawn + 12] = 1;
    d.work[1].team[kFsPositionMarks + 1] = 7;
    formScreenRefreshFull(&d.work[0]);
    const std::uint8_t* o = d.work[1].team + kFsOrder;
    // Side 1's eleven: side 0's positions 11 to 21; its 11 to 21 side 0's
    // eleven; the last ten as they were.
    const std::uint8_t eleven[11] = {11, 3, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    const std::uint8_t second[11] = {0, 1, 2, 12, 4, 5, 6, 7, 8, 9, 10};
    for (int p = 0; p < 11; ++p) {
        EXPECT_EQ(o[p], eleven[p]) << p;
        EXPECT_EQ(o[11 + p], second[p]) << p;
    }
    for (int p = 22; p < kFormMembers; ++p)
        EXPECT_EQ(o[p], p) << p;
    EXPECT_EQ(d.work[1].team[kFsSlot + 3], 1);
    // No starter of side 1 is withdrawn here, so its marks stay.
    EXPECT_EQ(d.work[1].team[kFsPositionMarks + 1], 7);

    // Outside a match the other side is another team: it is left alone.
    formtest::Manager e(0, 5);
    formtest::setUp(e, 0, 1);
    swap3and12(e.work[0].team);
    formScreenRefreshFull(&e.work[0]);
    for (int p = 0; p < kFormMembers; ++p)
        EXPECT_EQ(e.work[1].team[kFsOrder + p], p) << p;
}

TEST(FormScreenMirror, AWithdrawnStarterOfTheOtherSideLosesHisPositionMark)
{
    formtest::PerSideManager d(4, 1);
    formtest::setUp(d, 0, 0);
    // Member 13 reaches side 1's position 2 and has left the match there.
    d.work[1].team[kFsWithdrawn + 13] = 1;
    d.work[1].team[kFsPositionMarks + 2] = 5;
    d.work[1].team[kFsPositionMarks + 3] = 6;
    formScreenMatchMirror(&d.work[0]);
    ASSERT_EQ(d.work[1].team[kFsOrder + 2], 13);
    EXPECT_EQ(d.work[1].team[kFsPositionMarks + 2], 0);
    EXPECT_EQ(d.work[1].team[kFsPositionMarks + 3], 6);
}

TEST(FormScreenOtherFollow, MarkingsOfPlayersWhoCannotBeMarkedAreDropped)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    std::uint8_t* set = formSetRecord(d.work[1].team, formCurrentSet(d.work[1].team));
    struct Mark {
        int slot, type, target;
        int typeAfter, targetAfter;
    } marks[] = {
        {1, 2, 3, 2, 3},     // side 0's slot 3 is on the pitch: kept
        {2, 3, 12, 1, 255},  // a target beyond the outfield
        {3, 2, 5, 1, 255},   // side 0's slot 5 has left the match
        {4, 1, 12, 1, 12},   // no marking: nothing to drop
        {5, 3, 10, 3, 10},
    };
    for (const Mark& m : marks) {
        set[kFormSetMarkType + m.slot] = std::uint8_t(m.type);
        set[kFormSetMarkTarget + m.slot] = std::uint8_t(m.target);
    }
    d.work[0].team[kFsWithdrawn + 5] = 1;
    d.work[1].frameFlag = 0;
    formScreenOtherFollow(&d.work[0]);
    for (const Mark& m : marks) {
        EXPECT_EQ(set[kFormSetMarkType + m.slot], m.typeAfter) << m.slot;
        EXPECT_EQ(set[kFormSetMarkTarget + m.slot], m.targetAfter) << m.slot;
    }
    EXPECT_EQ(d.work[1].frameFlag, 1);
    ASSERT_NE(d.work[1].screen, nullptr);
    EXPECT_EQ(d.work[1].screen->opponentSheet, d.work[0].team);
}

TEST(FormScreenTransfer, InAMatchARecordAppliedOnSide0ReachesSide1)
{
    formtest::PerSideManager d(4, 1);
    formtest::setUp(d, 0, 0);
    formTeamWork& w = d.work[0];
    ASSERT_EQ(formSettingsTransfer(&w, 10, 3), 1);
    std::uint8_t* record = d.storedRecords[3];
    record[72 + (kFsStrategies - kFsSettings)] = 9;
    record[72 + 3] = 12;  // the record's order: members 3 and 12 exchanged
    record[72 + 12] = 3;
    // Member 2 has left the match: applying the record moves him behind.
    w.team[kFsWithdrawn + 2] = 1;
    ASSERT_EQ(formSettingsTransfer(&w, 3, 10), 1);
    EXPECT_EQ(w.team[kFsStrategies], 9);
    EXPECT_EQ(d.work[1].team[kFsStrategies], 9);
    // Compaction: every later member steps up one place, member 2 is last.
    const std::uint8_t expected[12] = {0, 1, 12, 4, 5, 6, 7, 8, 9, 10, 11, 3};
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(w.team[kFsOrder + p], expected[p]) << p;
    EXPECT_EQ(w.team[kFsOrder + 31], 2);
    EXPECT_EQ(w.team[kFsSlot + 2], 31);
    for (int p = 0; p < 11; ++p) {
        EXPECT_EQ(d.work[1].team[kFsOrder + p], w.team[kFsOrder + 11 + p]) << p;
        EXPECT_EQ(d.work[1].team[kFsOrder + 11 + p], w.team[kFsOrder + p]) << p;
    }
}

TEST(FormScreenHelp, TheParameterWindowsFlagsFollowBothSides)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    formTeamWork& o = d.work[1];
    EXPECT_EQ(formScreenHelpFlags(&w, 0, false), 0x01);
    EXPECT_EQ(formScreenHelpFlags(&w, 0x10, false), 0x10);
    EXPECT_EQ(formScreenHelpFlags(&w, 0x40, false), 0x40);
    o.pickByte = 3;
    EXPECT_EQ(formScreenHelpFlags(&w, 0, false), 0x00);
    o.pickByte = kFormNone;
    d.mode = 0x80;
    EXPECT_EQ(formScreenHelpFlags(&w, 0x01, false), 0x00);
    d.mode = 0;
    formSheetSetU16(o.team, kFsTeamId, 54);
    EXPECT_EQ(formScreenHelpFlags(&w, 0, false), 0x01);
    EXPECT_EQ(formScreenHelpFlags(&w, 0, true), 0x03);
    formSheetSetU16(w.team, kFsTeamId, 54);
    formSheetSetU16(o.team, kFsTeamId, 0xFFFF);
    EXPECT_EQ(formScreenHelpFlags(&w, 0, false), 0x23);
    w.other = nullptr;
    EXPECT_EQ(formScreenHelpFlags(&w, 0, false), 0x02);
}

// A side with the test sheet, a 4-4-2 and default ability blocks; member
// 16 is far better at everything.
struct Side {
    Side()
    {
        const auto s = formtest::sheet();
        std::copy(s.begin(), s.end(), w.team);
        std::copy(s.begin(), s.end(), other.team);
        w.memberTable = entries[0];
        w.other = &other;
        other.other = &w;
        other.side = 1;
        std::uint8_t layout[53];
        datmanSetDefaultFormation(layout);
        std::memcpy(w.team + kFsFormations + 1, layout, 53);
        for (int m = 0; m < kFormMembers; ++m) {
            formSheetSetU32(w.team, kFsPlayerId + 4 * m, 1000 + m);
            w.team[kFsConditionB + m] = 100;
            datmanAbilityBlock b;
            datmanDefaultAbilityBlock(&b);
            if (m == 16)
                for (int n = 2; n < 28; ++n)
                    b.bytes[n] = std::uint8_t((b.bytes[n] & 0x80) | 98);
            std::memcpy(entries[m], &b, sizeof b);
        }
    }
    formTeamWork w, other;
    std::uint8_t entries[kFormMembers][kFormMemberEntrySize] = {};
};

TEST(FormOtherLineup, BothSheetsHoldTheNewLineupTheOtherWithItsElevensExchanged)
{
    Side side;
    side.w.team[kFsAvailable + 4] = 0;
    ASSERT_TRUE(formOtherBlockAutoLineup(&side.w));
    const std::uint8_t* own = side.w.team + kFsOrder;
    const std::uint8_t* other = side.other.team + kFsOrder;
    // The unavailable starter gives way to the strong substitute; on the
    // bench of 18 his place goes to the first available member beyond it.
    EXPECT_EQ(own[4], 16);
    EXPECT_EQ(own[16], 18);
    EXPECT_EQ(own[18], 4);
    for (int p = 0; p < 11; ++p) {
        EXPECT_EQ(other[11 + p], own[p]) << p;
        EXPECT_EQ(other[p], own[11 + p]) << p;
    }
    for (int p = 22; p < kFormMembers; ++p)
        EXPECT_EQ(other[p], own[p]) << p;
    EXPECT_EQ(side.other.team[kFsSlot + 16], 15);
    EXPECT_EQ(side.w.team[kFsSlot + 16], 4);
    side.w.other = nullptr;
    EXPECT_FALSE(formOtherBlockAutoLineup(&side.w));
}

TEST(FormNormalise, AFormationWithABadCodeIsLeftAsItIs)
{
    auto sheet = formtest::sheet();
    std::uint8_t layout[53];
    datmanSetDefaultFormation(layout);
    std::uint8_t* set = formSetRecord(sheet.data(), 0);
    std::memcpy(set + 1, layout, 53);
    set[54] = 0x5A;
    set[kFormSetCodes + 6] = 41;
    std::uint8_t before[kFormSetSize];
    std::memcpy(before, set, kFormSetSize);
    EXPECT_FALSE(formFormationNormalise(sheet.data()));
    EXPECT_EQ(std::memcmp(before, set, kFormSetSize), 0);
    // With every code a position the layout is replaced; what follows it
    // is not touched.
    set[kFormSetCodes + 6] = before[kFormSetCodes + 6] = layout[20 + 6];
    EXPECT_TRUE(formFormationNormalise(sheet.data()));
    EXPECT_EQ(set[kFormSetCodes + 0], layout[20]);
    EXPECT_EQ(set[54], 0x5A);
}

TEST(FormLeave, TheQuestionByKindAndModeAndItsAnswers)
{
    struct Case {
        std::uint16_t kind;
        std::int32_t mode;
        std::uint32_t text;
        std::int32_t style;
    } cases[] = {
        {3, 0, 0x6C0099, 2},  {4, 0, 0x3F0049, 0}, {5, 0, 0x3F0045, 0},
        {5, 1, 0x3F0047, 0},  {5, 3, 0x3F0047, 0}, {5, 4, 0x6C0099, 0},
        {0x45, 0, 0x3F0045, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t text = 0;
        std::int32_t style = -1;
        formLeaveDialogText(c.kind, c.mode, &text, &style);
        EXPECT_EQ(text, c.text) << c.kind << "/" << c.mode;
        EXPECT_EQ(style, c.style) << c.kind << "/" << c.mode;
    }

    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    ASSERT_TRUE(formStart(&d));
    mnWindow question;
    // No: editing goes on, the keys are read again.
    d.leaveDialog = &question;
    d.inputBlocked = 1;
    EXPECT_FALSE(d.acceptMessage(8, 0));
    EXPECT_EQ(d.inputBlocked, 0);
    EXPECT_EQ(d.leaving, 0);
    EXPECT_FALSE(d.stepSides());
    // Yes: editing ends with the edits, without the confirmation.
    d.leaveDialog = &question;
    EXPECT_FALSE(d.acceptMessage(7, 0));
    EXPECT_EQ(d.leaveDialog, nullptr);
    EXPECT_EQ(d.confirmSkip, 1);
    EXPECT_TRUE(d.stepSides());
    EXPECT_FALSE(d.anyCancelled());
}

TEST(FormPassiveList, AWaitingSideLooksThroughTheStoredListUntilItHasTheController)
{
    formtest::PerSideManager d(4, 1);
    formtest::setUp(d, 0, 0);
    ASSERT_TRUE(formStart(&d));
    formTeamWork& waiting = d.work[1];
    ASSERT_EQ(waiting.hasControl, 0);
    waiting.listOpen = 1;
    formPassiveStoredList(&waiting);
    EXPECT_EQ(waiting.listShown, 1);
    EXPECT_EQ(waiting.screen->pageShown, 0);
    // Read-only: the waiting side reads no keys, so the list's cursor
    // stays.
    d.keys[1] = 0x2;
    d.frames = 1;
    d.stepSides();
    if (formStoredSettingsWindow* list = formStoredListOf(&waiting)) {
        EXPECT_EQ(list->category, 0);
    }
    EXPECT_EQ(d.polls[1], 0);
    // Closing it from the other side brings the page back.
    waiting.listOpen = 0;
    formPassiveStoredList(&waiting);
    EXPECT_EQ(waiting.listShown, 0);
    EXPECT_EQ(waiting.screen->pageShown, 1);
    EXPECT_EQ(formStoredListOf(&waiting), nullptr);
}

}  // namespace

namespace {

TEST(FormParamWiring, TheCursorShowsItsMemberAndThePageKeysTurnThePages)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    ASSERT_TRUE(formStart(&d));
    formTeamWork& w = d.work[0];
    formScreenHelp(&w, 0, false);
    formParam* p = formSideParamWindow(&w, false);
    ASSERT_NE(p, nullptr);
    // With the other side present and nothing picked: the pages of flag 1.
    EXPECT_EQ(p->flags, 0x01);
    ASSERT_EQ(p->pageCount, 4);
    // The member list's cursor, as the member change screen moves it.
    formScreenSetMode(w.screen, 1);
    EXPECT_EQ(p->entries[0], w.memberTable);
    EXPECT_EQ(formScreenInput(w.screen, 0x2, 0), 3);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 1);
    EXPECT_EQ(p->entries[0], w.memberTable + kFormMemberEntrySize * 1);
    // A withdrawn member under the cursor leaves the window empty.
    w.team[kFsWithdrawn + 2] = 1;
    EXPECT_EQ(formScreenInput(w.screen, 0x2, 0), 3);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 2);
    EXPECT_EQ(p->entries[0], nullptr);
    d.keys[0] = 0x2000;
    d.frames = 3;
    d.stepSides();
    EXPECT_EQ(p->page, 1);
    d.keys[0] = 0x1000;
    d.frames = 4;
    d.stepSides();
    d.frames = 5;
    d.stepSides();
    EXPECT_EQ(p->page, 3);  // back from page 0: the last
}

}  // namespace
