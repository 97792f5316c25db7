// The editor's data manager: the write-back into the match set-up, the
// confirmation's answers, the run machine's end and the owner's record,
// and the load from the pause menu's records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formMessage.h"
#include "prg/mn/slSysOption.h"
#include "prg/mn/mnOpd.h"
#include "prg/system/task/sysActorGroup.h"
#include "prg_formation/formTestManager.h"

namespace {

// The match set-up with teams 11 and 12 and ten stored records marked 0xA0+i.
class FormDataManage : public ::testing::Test {
protected:
    void SetUp() override
    {
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        for (int side = 0; side < 2; ++side) {
            info->sides[side]->givenTeamId = std::int16_t(11 + side);
            info->sides[side]->sourceTeamId = std::int16_t(11 + side);
        }
        for (int i = 0; i < 10; ++i)
            std::memset(info->squads[i], 0xA0 + i, sizeof info->squads[i]);
    }
    void TearDown() override
    {
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
    }

    // Edits both sides' settings and the stored records, then writes back.
    void editAndWriteBack(formtest::Manager& d)
    {
        formtest::setUp(d, 0, 1);
        for (int side = 0; side < 2; ++side) {
            formSheetSwapSlots(d.work[side].team, 2, 12);
            d.work[side].team[kFsCaptain] = std::uint8_t(7 + side);
        }
        std::memset(d.storedRecords[3], 0x5C, kFormSettingsRecordSize);
        squad0.assign(info->sides[0]->squad, info->sides[0]->squad + kDatmanSquadBlockSize);
        stored3.assign(info->squads[3], info->squads[3] + kDatmanSquadBlockSize);
        d.writeBack();
    }

    datmanTeamInfo* info = nullptr;
    std::vector<std::uint8_t> squad0, stored3;
};

TEST_F(FormDataManage, AnInMatchKindWordNeverWritesIntoTheMatchSetUp)
{
    for (std::uint16_t kind : {1, 2}) {
        formtest::Manager d(1, kind);
        ASSERT_EQ(d.kind, kind);
        editAndWriteBack(d);
        EXPECT_EQ(std::vector<std::uint8_t>(info->sides[0]->squad, info->sides[0]->squad + kDatmanSquadBlockSize),
                  squad0);
        EXPECT_EQ(std::vector<std::uint8_t>(info->squads[3], info->squads[3] + kDatmanSquadBlockSize), stored3);
    }
}

TEST_F(FormDataManage, OtherKindsWriteEachTeamsSettingsAndTheStoredRecords)
{
    for (std::uint16_t kind : {5, 3, 0x41}) {
        formtest::Manager d(0, kind);
        editAndWriteBack(d);
        for (int side = 0; side < 2; ++side) {
            const std::uint8_t* squad = info->sides[side]->squad;
            EXPECT_EQ(squad[0] | (squad[1] << 8), 11 + side);
            // The 428 settings bytes are the sheet's from 1812.
            EXPECT_EQ(squad[72 + 2], 12) << "kind " << kind;
            EXPECT_EQ(squad[72 + 12], 2);
            EXPECT_EQ(squad[72 + kDatmanSquadCaptain], 7 + side);
            EXPECT_EQ(std::memcmp(squad + 72, d.work[side].team + kFsSettings, kFormSettingsSize), 0);
        }
        EXPECT_EQ(info->squads[3][0], 0x5C);
        EXPECT_EQ(info->squads[4][0], 0xA4);
    }
}

TEST_F(FormDataManage, TheStoredRecordsAreWrittenEvenWhenATeamIsMissing)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formSheetSetU16(d.work[1].team, kFsTeamId, 0xFFFF);
    d.work[1].team[kFsCaptain] = 9;
    std::memset(d.storedRecords[0], 0x33, kFormSettingsRecordSize);
    const std::vector<std::uint8_t> before(info->sides[1]->squad, info->sides[1]->squad + kDatmanSquadBlockSize);
    d.writeBack();
    EXPECT_EQ(std::vector<std::uint8_t>(info->sides[1]->squad, info->sides[1]->squad + kDatmanSquadBlockSize), before);
    EXPECT_EQ(info->squads[0][499], 0x33);
}

TEST_F(FormDataManage, TheConfirmationsNoReturnsBothSidesAndKeepsTheEdits)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    ASSERT_TRUE(formStart(&d));
    formSheetSwapSlots(d.work[0].team, 3, 13);
    // Both finish from the main menu's first item.
    d.keys[0] = d.keys[1] = 0x100;
    ASSERT_TRUE(d.stepSides());
    ASSERT_EQ(formTopState(&d.work[0]), 23);
    ASSERT_EQ(formTopState(&d.work[1]), 23);
    d.runPhase = 6;  // the confirmation is asked
    EXPECT_FALSE(d.acceptMessage(8, 0));
    EXPECT_EQ(d.runPhase, 5);
    for (const formTeamWork& w : d.work) {
        EXPECT_EQ(formTopState(&w), 32);
        EXPECT_EQ(w.depth, 0);
    }
    EXPECT_EQ(d.work[0].team[kFsOrder + 3], 13);
    // Yes ends the editing.
    d.runPhase = 6;
    d.busy = 1;
    EXPECT_FALSE(d.acceptMessage(7, 0));
    EXPECT_EQ(d.runPhase, 7);
    EXPECT_EQ(d.busy, 0);
    // A 7 outside the confirmation means it need not be asked.
    EXPECT_TRUE(d.acceptMessage(7, 0));
    EXPECT_EQ(d.confirmSkip, 1);
}

TEST_F(FormDataManage, TheRunEndsAndTheOwnerGetsBothSheetParts)
{
    sysActorGroup owner;
    auto* d = new formtest::Manager(0, 5);
    sysActorGroupAdd(&owner, d);
    formtest::setUp(*d, 0, 1);
    d->work[1].team[kFsResultPart] = 2;       // the current formation set
    d->work[1].team[kFsCaptain] = 6;
    d->confirmSkip = 1;
    d->screenReady = 1;
    d->keys[0] = d->keys[1] = 0x100;
    // The team list's flags, left set by the list, are reset at the close.
    formEditorFlagsGet().pending = 1;
    formEditorFlagsGet().flags[2] = 1;
    std::int32_t result = 0;
    for (int frame = 0; frame < 40 && result == 0; ++frame)
        result = d->pollResult();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(d->runPhase, 13);
    EXPECT_EQ(formEditorFlagsGet().pending, 0);
    EXPECT_EQ(formEditorFlagsGet().flags[2], 0);
    EXPECT_EQ(d->result[0], 7);
    EXPECT_EQ(d->result[8], 1);
    EXPECT_EQ(d->result[12 + 508], 2);
    EXPECT_EQ(d->result[12 + 508 + (kFsCaptain - kFsResultPart)], 6);
    // The write-back ran: the set-up holds the sheet's settings.
    EXPECT_EQ(info->sides[1]->squad[72 + kDatmanSquadCaptain], 6);
    d->kill();
}

// When a person's cursor is fixed (level 0 in port 0's cursor word, port 0
// playing for side 0), the confirmed pre-match editor opens the fixed-cursor
// choices: the owner hears the end (7 with the sheets) only once they have
// answered. With the cursor at another level nothing opens.
TEST_F(FormDataManage, AFixedCursorIsChosenBeforeTheOwnerHearsTheEnd)
{
    datmanOptionRecord* current = datmanOptionCurrentCreate();
    ASSERT_NE(current, nullptr);
    datmanOptionRecordReset(current);
    ASSERT_NE(slOptionLive(kSlRecSideRecord), nullptr);
    ASSERT_NE(slOptionLiveCursorWord(0), nullptr);
    slOptionLive(kSlRecSideRecord)[0] = 0;
    for (const std::uint8_t level : {std::uint8_t(0), std::uint8_t(3)}) {
        SCOPED_TRACE(int(level));
        slOptionLiveCursorWord(0)[0] = level;
        sysActorGroup owner;
        auto* d = new formtest::Manager(0, 5);
        sysActorGroupAdd(&owner, d);
        formtest::setUp(*d, 0, 1);
        d->confirmSkip = 1;
        d->screenReady = 1;
        d->keys[0] = d->keys[1] = 0x100;
        std::int32_t result = 0;
        for (int frame = 0; frame < 40 && result == 0; ++frame)
            result = d->pollResult();
        if (level == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(d->cursorChoice, 1);
            EXPECT_EQ(d->result[0], 0);  // nothing sent yet
            // The sequence's answer is the manager's own.
            EXPECT_FALSE(d->acceptMessage(7, 0));
            result = d->pollResult();
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(d->result[0], 7);
        d->kill();
    }
    datmanOptionCurrentDestroy(current);
}

// Without its layout the editor cannot show anything: it ends at once as
// cancelled (its owner hears 8, nothing is written back) instead of
// waiting for screens that never come.
TEST_F(FormDataManage, WithoutItsLayoutTheEditorEndsCancelled)
{
    ASSERT_EQ(mnDataFind("formation"), nullptr);
    sysActorGroup owner;
    auto* d = new formtest::Manager(0, 5);
    sysActorGroupAdd(&owner, d);
    formtest::setUp(*d, 0, 1);
    d->layout = nullptr;
    d->work[0].team[kFsCaptain] = 9;
    const std::uint8_t captain = info->sides[0]->squad[72 + kDatmanSquadCaptain];
    std::int32_t result = 0;
    for (int frame = 0; frame < 40 && result == 0; ++frame)
        result = d->pollResult();
    EXPECT_EQ(result, 2);
    EXPECT_EQ(d->work[0].cancelled, 1);
    EXPECT_EQ(d->result[0], 0);  // no record: the owner is told 8
    EXPECT_EQ(info->sides[0]->squad[72 + kDatmanSquadCaptain], captain);
    d->kill();
}

TEST_F(FormDataManage, ACancelledSideSkipsTheWriteBack)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    d.work[0].team[kFsCaptain] = 9;
    d.screenReady = 1;
    ASSERT_TRUE(formStart(&d));
    d.runPhase = 5;
    d.work[1].cancelled = 1;
    const std::uint8_t captain = info->sides[0]->squad[72 + kDatmanSquadCaptain];
    for (int frame = 0; frame < 20 && !d.run(); ++frame) {
    }
    EXPECT_EQ(d.runPhase, 13);
    EXPECT_EQ(info->sides[0]->squad[72 + kDatmanSquadCaptain], captain);
}

TEST_F(FormDataManage, TheLoadFromThePauseMenuBoundsCountsAndClearsAPortlessSidesQueue)
{
    std::vector<std::uint8_t> records(2 * 3892, 0);
    for (int side = 0; side < 2; ++side) {
        auto s = formtest::sheet();
        s[kFsMemberCount] = 40;  // damaged
        s[kFsPending + 0] = 12;
        s[kFsPending + 1] = 3;
        s[kFsPendingCount] = 1;
        std::copy(s.begin(), s.end(), records.begin() + side * 3892);
    }
    formDataManage* d = formDataManageOpen(records.data(), 3, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(formDataManageCurrent(), d);
    EXPECT_EQ(d->kindLow(), 1);
    EXPECT_EQ(d->port[0], 0);
    EXPECT_EQ(d->port[1], kFormNone);
    // Kind 1 lowers the count to the squad size.
    EXPECT_EQ(d->work[0].team[kFsMemberCount], 18);
    EXPECT_EQ(d->work[0].team[kFsSubsLeft], 3);
    EXPECT_EQ(d->work[0].team[kFsPendingCount], 1);
    EXPECT_EQ(d->work[1].team[kFsPendingCount], 0);
    EXPECT_EQ(d->work[1].team[kFsPending + 0], 0xFF);
    EXPECT_EQ(d->work[0].hasControl, 1);
    EXPECT_EQ(d->work[1].hasControl, 0);
    // While it is open the pause menu cannot open a second one.
    EXPECT_EQ(formDataManageOpen(records.data(), 3, 0), nullptr);
    delete d;
    EXPECT_EQ(formDataManageCurrent(), nullptr);
}

TEST_F(FormDataManage, ThePerSideVariantFromThePauseMenu)
{
    std::vector<std::uint8_t> records(2 * 3892, 0);
    for (int side = 0; side < 2; ++side) {
        auto s = formtest::sheet();
        std::copy(s.begin(), s.end(), records.begin() + side * 3892);
    }
    formDataManage* d = formDataManageOpen(records.data(), 4, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isPerSide());
    EXPECT_EQ(d->kindLow(), 6);
    EXPECT_EQ(d->port[0], 2);
    EXPECT_EQ(d->port[1], 2);
    EXPECT_EQ(d->work[0].team[kFsMemberCount], 22);
    EXPECT_EQ(d->work[1].team[kFsMemberCount], 11);
    EXPECT_EQ(d->work[0].team[kFsSubsLeft], 0xFF);
    delete d;
}

TEST_F(FormDataManage, OpeningTwiceAnswersTheOpenManagerUnchanged)
{
    formDataManage* d = formDataManageGet(5);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kindLow(), 5);
    EXPECT_EQ(formSheetU16(d->work[0].team, kFsTeamId), 11);
    EXPECT_EQ(formSheetU16(d->work[1].team, kFsTeamId), 12);
    d->work[0].team[kFsCaptain] = 9;
    EXPECT_EQ(formDataManageGet(3), d);
    EXPECT_EQ(d->kindLow(), 5);
    EXPECT_EQ(d->work[0].team[kFsCaptain], 9);
    delete d;
}

TEST_F(FormDataManage, ManagerModesOneAndTwoQueueSubstitutions)
{
    for (std::int32_t mode : {0, 1, 2, 3}) {
        formtest::Manager d(mode, 1);
        formtest::setUp(d, 0, 1);
        const formSwapRules rules = formSwapRulesOf(&d.work[0]);
        EXPECT_EQ(rules.recordOnly, mode == 1 || mode == 2) << mode;
        EXPECT_TRUE(formSheetSwap(d.work[0].team, 2, 12, rules));
        EXPECT_EQ(d.work[0].team[kFsOrder + 2], rules.recordOnly ? 2 : 12) << mode;
        EXPECT_EQ(d.work[0].team[kFsPendingCount], rules.recordOnly ? 1 : 0) << mode;
    }
}

}  // namespace
