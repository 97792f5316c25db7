// The stored team settings list: its cursor, its picks and refusals, the
// copy of one entry onto another and the emptying of a stored record, on
// the layout "formation" as the data builder makes it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formPositionStates.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formState.h"
#include "prg/formation/formStoredSettings.h"
#include "prg_formation/formTestManager.h"
#include "prg_formation/formBuiltData.h"
#include "prg_formation/formWindowFixture.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

TEST(FormStoredList, TheCursorWalksTheCategoriesAndTheGridRows)
{
    struct Case {
        int category, index, step;
        bool moved;
        int toCategory, toIndex;
    } cases[] = {
        {0, 0, 5, true, 1, 0},
        {3, 0, 5, true, 4, 0},
        {4, 3, 5, true, 4, 8},
        {4, 8, 5, true, 0, 3},   // down from the second grid row: category 0
        {0, 3, -5, true, 4, 8},
        {4, 0, -5, true, 3, 0},
        {4, 4, 1, true, 4, 0},   // right from a row's last cell: its first
        {4, 5, -1, true, 4, 9},
        {4, 7, 1, true, 4, 8},
        {1, 0, 1, false, 1, 0},  // left and right only in the grid
    };
    for (const Case& c : cases) {
        formStoredSettingsWindow w(0);
        w.category = std::uint8_t(c.category);
        w.index = std::uint8_t(c.index);
        EXPECT_EQ(storedListMove(&w, c.step), c.moved) << c.category << "/" << c.index << " " << c.step;
        EXPECT_EQ(w.category, c.toCategory) << c.category << "/" << c.index << " " << c.step;
        EXPECT_EQ(w.index, c.toIndex) << c.category << "/" << c.index << " " << c.step;
    }
    EXPECT_EQ(storedEntryOf(0, 4), 10);
    EXPECT_EQ(storedEntryOf(3, 0), 13);
    EXPECT_EQ(storedEntryOf(4, 7), 7);
    EXPECT_EQ(storedEntryOf(5, 0), 255);
}

TEST(FormStoredList, PicksCopiesAndDeletesAreRefusedWhereTheyMakeNoSense)
{
    formStoredSettingsWindow w(0);
    w.rowIds[3] = 298;
    w.rowNames[3] = "Reds";
    w.rowIds[4] = 4000;  // a team id nobody knows: its row shows nothing
    const auto at = [&](int category, int index) {
        w.category = std::uint8_t(category);
        w.index = std::uint8_t(index);
    };
    struct Case {
        int category, index;
        std::uint32_t keys;
        int picked;
        std::int32_t answer;
        int pickedAfter;
    } cases[] = {
        {4, 2, 0x100, 0xFF, 5, 0xFF},      // an empty record cannot be picked
        {4, 2, 0x20000, 0xFF, 5, 0xFF},    // nor deleted
        {4, 4, 0x100, 0xFF, 5, 0xFF},      // a record shown as none cannot be picked
        {4, 4, 0x20000, 0xFF, 6, 0xFF},    // but it can be emptied
        {4, 3, 0x20000, 0xFF, 6, 0xFF},
        {4, 3, 0x100, 0xFF, 0, 3},         // picked
        {3, 0, 0x100, 3, 5, 3},            // onto the defaults: refused
        {4, 3, 0x100, 3, 5, 3},            // onto itself: refused
        {0, 0, 0x100, 3, 2, 0xFF},         // onto the current settings
        {2, 0, 0x100, 10, 2, 0xFF},        // the current settings onto set C
        {4, 9, 0x100, 12, 2, 0xFF},        // set C onto an empty record
        {4, 3, 0x200, 3, 0, 0xFF},         // cancel drops the pick
        {4, 3, 0x200, 0xFF, 1, 0xFF},      // then leaves
        {1, 0, 0x20000, 11, 3, 11},
    };
    for (const Case& c : cases) {
        at(c.category, c.index);
        w.picked = std::uint8_t(c.picked);
        EXPECT_EQ(storedListKeys(&w, c.keys), c.answer) << c.category << "/" << c.index << " " << std::hex << c.keys;
        EXPECT_EQ(w.picked, c.pickedAfter) << c.category << "/" << c.index << " " << std::hex << c.keys;
        if (c.answer == 2) {
            EXPECT_EQ(w.copyFrom, c.picked);
        }
    }
}

// The editor on the built layout, side 0 on the match team of id 298.
class FormStoredScreens : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        std::memcpy(info->sides[0]->teamRecord, "Reds", 5);
        manager = std::make_unique<formtest::Manager>(0, 5);
        formtest::Manager& d = *manager;
        formtest::setUp(d, 0, 1);
        d.layout = nullptr;
        formSheetSetU16(d.work[0].team, kFsTeamId, 298);
        for (auto& r : d.storedRecords)
            datmanResetSquadBlock(r);
        // Record 3: the match team's settings with strategies 7, 8, 9, 10.
        datmanBuildSquadBlock(-1, d.storedRecords[3]);
        formSheetSetU16(d.storedRecords[3], 0, 298);
        std::memcpy(d.storedRecords[3] + 2, "Reds", 5);
        const std::uint8_t strategies[4] = {7, 8, 9, 10};
        std::memcpy(d.storedRecords[3] + 72 + 160, strategies, 4);
        // Record 5 names a team that does not exist.
        formSheetSetU16(d.storedRecords[5], 0, 4000);
        formIntroShown[0] = formIntroShown[1] = 1;
        ASSERT_TRUE(formStart(&d));
    }
    void TearDown() override
    {
        manager.reset();
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        formtest::EditorWindows::TearDown();
    }
    void press(std::uint32_t keys, int times = 1)
    {
        formtest::Manager& d = *manager;
        for (int i = 0; i < times; ++i) {
            d.keys[0] = keys;
            d.frames++;
            d.stepSides();
        }
        d.keys[0] = 0;
    }
    datmanTeamInfo* info = nullptr;
    std::unique_ptr<formtest::Manager> manager;
};

TEST_F(FormStoredScreens, ARecordIsCopiedOntoTheTeamAndAnotherEmptied)
{
    formtest::Manager& d = *manager;
    formTeamWork& w = d.work[0];
    ASSERT_EQ(formTopState(&w), 32);
    press(0x2, 7);  // main menu: stored settings
    press(0x100);
    ASSERT_EQ(formTopState(&w), 20);
    formStoredSettingsWindow* list = formStoredListOf(&w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowIds[3], 298);
    EXPECT_EQ(list->rowNames[3], "Reds");
    EXPECT_EQ(list->rowIds[0], -1);
    // The unknown team is shown as none.
    EXPECT_EQ(list->rowIds[5], 4000);
    EXPECT_EQ(list->rowNames[5], "");
    ASSERT_NE(list->cells[5], nullptr);
    EXPECT_EQ(list->cells[5]->visible, 0);
    EXPECT_EQ(list->cells[3]->visible, 1);
    press(0x100);  // item 0: the list
    ASSERT_EQ(formTopState(&w), 21);
    // To record 3: four down to the grid, three right.
    press(0x2, 4);
    press(0x8, 3);
    EXPECT_EQ(list->label, "Reds");
    press(0x100);
    EXPECT_EQ(list->picked, 3);
    // Up four times comes back to the current settings.
    press(0x1, 4);
    EXPECT_EQ(list->category, 0);
    press(0x100);
    const std::uint8_t expected[4] = {7, 8, 9, 10};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w.team[kFsStrategies + k], expected[k]) << k;
    EXPECT_EQ(w.step, 1);
    EXPECT_EQ(w.sharedFlag, 1);
    // The notice closes after half a second.
    press(0, 30);
    EXPECT_EQ(w.step, 0);
    // Empty record 3 (four down from the current settings' column 3): the
    // question is answered yes.
    press(0x2, 4);
    press(0x20000);
    ASSERT_EQ(w.step, 2);
    press(0x100);
    EXPECT_EQ(formSheetU16(d.storedRecords[3], 0), 0xFFFF);
    EXPECT_EQ(list->rowIds[3], -1);
    // Now it can be neither picked nor emptied again.
    press(0x100);
    EXPECT_EQ(list->picked, 0xFF);
    press(0x20000);
    EXPECT_EQ(w.step, 0);
    press(0x200);
    EXPECT_EQ(formTopState(&w), 20);
    press(0x200);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(formStoredListOf(&w), nullptr);
}

TEST_F(FormStoredScreens, AllStoredRecordsAreEmptiedOnlyOnAYes)
{
    formtest::Manager& d = *manager;
    formTeamWork& w = d.work[0];
    formPushState(&w, 20);
    formMenuSetCursor(w.list, 1);
    press(0x100);
    press(0x2);    // the cursor on "no"
    press(0x100);
    EXPECT_EQ(formSheetU16(d.storedRecords[3], 0), 298);
    press(0x100);  // asked again: yes
    press(0x100);
    for (int n = 0; n < kFormStoredRecords; ++n)
        EXPECT_EQ(formSheetU16(d.storedRecords[n], 0), 0xFFFF) << n;
}

TEST_F(FormStoredScreens, TransfersBetweenTheSheetTheSetsAndTheRecords)
{
    formtest::Manager& d = *manager;
    formTeamWork& w = d.work[0];
    std::uint8_t* set0 = formSetRecord(w.team, 0);
    set0[kFormSetDefined] = 1;
    set0[kFormSetCodes + 4] = 9;
    // The current settings into record 7, then onto set C.
    EXPECT_EQ(formSettingsTransfer(&w, 10, 7), 1);
    EXPECT_EQ(formSheetU16(d.storedRecords[7], 0), 298);
    EXPECT_EQ(d.storedRecords[7][72 + 179 + kFormSetCodes + 4], 9);
    EXPECT_EQ(formSettingsTransfer(&w, 7, 12), 1);
    EXPECT_EQ(formSetRecord(w.team, 2)[kFormSetDefined], 1);
    EXPECT_EQ(formSetRecord(w.team, 2)[kFormSetCodes + 4], 9);
    // Nothing is written onto the defaults, nor from an entry beyond them.
    EXPECT_EQ(formSettingsTransfer(&w, 10, 13), 0);
    EXPECT_EQ(formSettingsTransfer(&w, 14, 10), 0);
    EXPECT_EQ(formSettingsTransfer(&w, 10, 14), 0);
}

TEST_F(FormStoredScreens, ARecordWithABrokenOrderKeepsTheOrderAPermutation)
{
    formtest::Manager& d = *manager;
    formTeamWork& w = d.work[0];
    std::memset(d.storedRecords[3] + 72, 40, 32);  // every order byte out of range
    formSettingsTransfer(&w, 3, 10);
    bool seen[kFormMembers] = {};
    for (int p = 0; p < kFormMembers; ++p) {
        const std::uint8_t m = w.team[kFsOrder + p];
        ASSERT_LT(m, kFormMembers);
        EXPECT_FALSE(seen[m]);
        seen[m] = true;
    }
    EXPECT_EQ(w.team[kFsStrategies], 7);
}

TEST_F(FormStoredScreens, ALentListIsLookedThroughUntilItIsLeft)
{
    formtest::Manager& d = *manager;
    formTeamWork& w = d.work[0];
    formPushState(&w, 20);
    formMenuSetCursor(w.list, 2);
    press(0x100);
    EXPECT_EQ(w.listLent, 1);
    EXPECT_EQ(d.showExtra, 1);
    EXPECT_EQ(w.screen->pageShown, 0);
    formStoredSettingsWindow* list = formStoredListOf(&w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->padFocus, 1);
    // Moves are taken; a pick is not.
    press(0x2, 4);
    EXPECT_EQ(list->category, 4);
    press(0x8, 3);
    press(0x100);
    EXPECT_EQ(list->picked, 0xFF);
    press(0x200);
    EXPECT_EQ(list->closeNotice, 2);
    press(0);
    EXPECT_EQ(w.listLent, 0);
    EXPECT_EQ(d.showExtra, 0);
    EXPECT_EQ(w.screen->pageShown, 1);
    EXPECT_EQ(formTopState(&w), 20);
    EXPECT_EQ(list->closeNotice, 0);
}

// The texts these screens name, read from the default data set's menu
// texts of every language with the game's parsers.
TEST(FormStoredTexts, EveryLanguageHoldsTheTextsOfTheseScreens)
{
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t* list : {kFormSupportMenuTexts, kFormTakerMenuTexts, kFormStoredMenuTexts})
        for (const std::uint32_t* id = list; *id != 0xFF; ++id)
            ids.push_back(*id);
    for (std::uint32_t id = 0x3F002A; id <= 0x3F0033; ++id)
        ids.push_back(id);
    for (std::uint32_t id : {0x3C002Cu, 0x3F0025u, 0x3D0010u, 0x3D001Bu})
        ids.push_back(id);
    for (const char* letter : {"e", "f", "g", "i", "s", "q"}) {
        std::map<std::uint32_t, std::string> texts = formtest::builtTexts(letter);
        for (std::uint32_t id : ids) {
            const auto it = texts.find(id);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << letter << " " << std::hex << id;
        }
    }
}

}  // namespace
