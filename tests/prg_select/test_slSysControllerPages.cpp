// The controller settings: the cursor page (level gauge, its animations
// and sounds, the word it stores) and the key configuration page (the
// exchange rule, the refused drop, the presets, the discard) on the
// default data set's "sys_cursor" and "sys_keycon_x36".
#include "prg_select/slTestFixture.h"

#include <array>
#include <cstring>
#include <string>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/mn/mnButtonGlyph.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysCursor.h"
#include "prg/select/slSysKeyConfig.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

using Record = std::array<std::uint8_t, 36>;
using Set = std::array<std::uint8_t, 8>;

constexpr std::int32_t kSelect02 = 11;

Set setOf(const std::uint8_t* record, int set)
{
    Set s{};
    std::memcpy(s.data(), record + (set == 0 ? kSlKeySetA : kSlKeySetB), 8);
    return s;
}

Record defaults()
{
    Record r{};
    datmanPadBlockReset(r.data());
    return r;
}

class ControllerPages : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        load(sysFileIdMenuSysCursorLayouts);
        load(sysFileIdMenuSysKeyConLayouts);
        record = datmanOptionCurrentCreate();
        ASSERT_NE(record, nullptr);
        datmanOptionRecordReset(record);
        datmanRestorePerPadSettings();
    }
    void TearDown() override
    {
        if (cursor != nullptr) {
            sysActor::detach(&parent, cursor);
            delete cursor;
        }
        if (keys != nullptr) {
            delete keys->dialog;
            keys->dialog = nullptr;
            sysActor::detach(&parent, keys);
            delete keys;
        }
        datmanOptionCurrentDestroy(record);
        MenuFixture::TearDown();
    }
    void openCursor(std::int32_t slot)
    {
        cursor = slSysCursorPageCreate(slot, slot);
        ASSERT_NE(cursor, nullptr);
        sysActor::attachTo(&parent, cursor);
        ASSERT_TRUE(cursor->isReadyToOpen());
        ASSERT_EQ(cursor->refused, 0);
        cursor->state = 3;
    }
    void openKeys(std::int32_t slot)
    {
        keys = slSysKeyConfigPageCreate(slot, slot);
        ASSERT_NE(keys, nullptr);
        sysActor::attachTo(&parent, keys);
        ASSERT_TRUE(keys->isReadyToOpen());
        ASSERT_EQ(keys->refused, 0);
        keys->state = 3;
    }
    std::uint8_t* block(int offset) { return record->block + offset; }
    // Picks the row of one action and drops it on the row of another.
    bool exchange(std::int32_t fromRow, std::int32_t toRow)
    {
        mnChoice* rows = keys->group->choice(0);
        rows->setCursor(fromRow);
        keys->beginPick();
        rows->setCursor(toRow);
        return keys->drop();
    }

    datmanOptionRecord* record = nullptr;
    sltest::Owner parent;
    slSysCursorPage* cursor = nullptr;
    slSysKeyConfigPage* keys = nullptr;
};

// ---- the cursor page --------------------------------------------------------------------

TEST(SysCursorWord, ChoiceAndOnOffEncodings)
{
    struct Case {
        std::array<std::uint8_t, 4> stored;
        std::uint16_t level, onOff, choice;
    } cases[] = {
        {{3, 0, 9, 0}, 3, 1, 0},  // the defaults: on/off entry 1
        {{0, 1, 0, 1}, 0, 0, 1},
        {{10, 2, 0, 0}, 10, 1, 2},  // a stored 2 shows as entry 2
        {{7, 3, 0, 1}, 7, 0, 2},
        {{11, 9, 0, 5}, 3, 1, 0},  // out of range: the defaults
    };
    for (const Case& c : cases) {
        const slSysCursorView v = slSysCursorDecode(c.stored.data());
        EXPECT_EQ(v.level, c.level);
        EXPECT_EQ(v.onOff, c.onOff);
        EXPECT_EQ(v.choice, c.choice);
    }
    std::uint8_t word[4] = {0, 0, 0x5A, 0};
    slSysCursorEncode({4, 0, 2}, word);
    EXPECT_EQ(word[0], 4);
    EXPECT_EQ(word[1], 3);     // entry 2 is stored as 3
    EXPECT_EQ(word[2], 0x5A);  // kept
    EXPECT_EQ(word[3], 1);     // on/off entry 0
}

TEST_F(ControllerPages, TheGaugePlaysTheLevelsAnimationAndSound)
{
    openCursor(0);
    slSysCursorController* c = cursor->control;
    ASSERT_NE(cursor->gauge, nullptr);
    EXPECT_EQ(c->level, 3);
    EXPECT_EQ(cursor->gauge->currentAnim, 8);  // the stored level, shown at once

    c->onDecide();  // the gauge row: editing begins
    ASSERT_EQ(c->editing, 1);
    EXPECT_EQ(cursor->gauge->childNodes[2]->currentAnim, 24);
    mnSound* sound = mnSoundGet();
    ASSERT_NE(sound, nullptr);
    const std::int32_t port = sound->currentPort;
    struct Step {
        bool right;
        std::int32_t level, anim;
        bool select02;
    } steps[] = {
        {true, 4, 9, false}, {true, 5, 10, false},  // rising to 4..10: silent
        {false, 4, 21, false},                      // 5 -> 4
        {false, 3, 22, false},                      // 4 -> 3
        {false, 2, 7, true},                        // 3 -> 2
        {false, 1, 6, true},  {false, 0, 5, true},  {true, 1, 6, true}, {true, 2, 7, true}, {true, 3, 8, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        // A sound still pending for the port before the move.
        sound->request(port, 10);
        if (s.right)
            c->onRight();
        else
            c->onLeft();
        EXPECT_EQ(c->level, s.level);
        EXPECT_EQ(cursor->gauge->currentAnim, s.anim);
        EXPECT_EQ(sound->requested[kSelect02] != 0, s.select02);
        // A silent move clears what the port had pending.
        EXPECT_EQ(sound->requested[10] != 0, s.select02);
        sound->cancelPort(port);
    }
    // The ends stop the level.
    for (int i = 0; i < 12; ++i)
        c->onRight();
    EXPECT_EQ(c->level, 10);
    EXPECT_EQ(cursor->arrows[0]->visible, 1);
    EXPECT_EQ(cursor->arrows[1]->visible, 0);
    for (int i = 0; i < 12; ++i)
        c->onLeft();
    EXPECT_EQ(c->level, 0);
    EXPECT_EQ(cursor->arrows[0]->visible, 0);
    EXPECT_EQ(cursor->arrows[1]->visible, 1);
    // Cancel goes back to the level editing began with.
    c->onCancel();
    EXPECT_EQ(c->editing, 0);
    EXPECT_EQ(c->level, 3);
    EXPECT_EQ(cursor->gauge->childNodes[2]->currentAnim, 23);
}

TEST_F(ControllerPages, TheCursorPageStoresOnConfirmAndLeavesUnchangedWithoutAsking)
{
    // Slot 1 holds level 6, choice byte 2, byte 2 0x44, on/off stored 0.
    std::uint8_t* word = block(kSlOptCursorWords + 4);
    word[0] = 6;
    word[1] = 2;
    word[2] = 0x44;
    word[3] = 0;
    openCursor(1);
    EXPECT_EQ(cursor->pullDowns[0]->current, 2);
    EXPECT_EQ(cursor->pullDowns[1]->current, 1);
    EXPECT_EQ(cursor->resultFromCode(255), 1);  // nothing changed: no dialog
    EXPECT_EQ(word[1], 2);

    cursor->pullDowns[1]->setCurrent(0);
    EXPECT_EQ(cursor->resultFromCode(254), 1);
    const std::uint8_t expected[4] = {6, 3, 0x44, 1};
    EXPECT_EQ(0, std::memcmp(word, expected, 4));
    EXPECT_EQ(0, std::memcmp(slOptionLiveCursorWord(1), expected, 4));
}

TEST_F(ControllerPages, AForcedCloseHidesWithoutStoring)
{
    openCursor(0);
    cursor->control->onDecide();
    cursor->control->onRight();
    cursor->forceClose();
    EXPECT_EQ(cursor->control->level, 3);  // the edit is taken back
    EXPECT_EQ(cursor->resultFromCode(254), 2);
    EXPECT_EQ(*block(kSlOptCursorWords), 3);
}

TEST_F(ControllerPages, ALayoutLackingItsRowsIsRefusedByNameAndThePageLeaves)
{
    for (mnOpd* e : loaded)
        mnDataRelease(e);
    loaded.clear();
    load(sysFileIdMenuStage2LayoutsA);
    load(sysFileIdMenuStage2LayoutsB);
    for (const char* name : {"sys_cursor", "sys_keycon_x36"}) {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(std::string("layout ") + name +
                                                  "\nversion 0x1001\ntexture plain\nfont wkm\nkey 0 0 0\nnode 0 0\nat 0 0\n",
                                              &list, &why))
            << why;
        const std::vector<std::uint8_t> bytes = klvtools::menuLayoutFile(list[0]);
        mnOpd* broken = mnDataLoad((std::string(name) + ".opd").c_str(), bytes.data(), bytes.size());
        ASSERT_NE(broken, nullptr);
        loaded.push_back(broken);
    }
    testing::internal::CaptureStderr();
    cursor = slSysCursorPageCreate(0, 0);
    sysActor::attachTo(&parent, cursor);
    EXPECT_TRUE(cursor->isReadyToOpen());
    keys = slSysKeyConfigPageCreate(0, 0);
    sysActor::attachTo(&parent, keys);
    EXPECT_TRUE(keys->isReadyToOpen());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("\"sys_cursor\" lacks the choice group"), std::string::npos) << log;
    EXPECT_NE(log.find("\"sys_keycon_x36\" lacks the choice group"), std::string::npos) << log;
    // Both leave through the hide transition, storing nothing.
    EXPECT_EQ(cursor->resultFromCode(254), 2);
    EXPECT_EQ(keys->resultFromCode(254), 2);
    EXPECT_EQ(*block(kSlOptCursorWords), 3);
}

// ---- the key configuration ------------------------------------------------------------

TEST(SysKeyRecord, ExchangesRefusalsAndPresets)
{
    struct Case {
        std::int32_t set, a1, a2;
        bool allowed;
        Set a, b;
    } cases[] = {
        // Actions 0 and 1 (codes 12, 13): set A only.
        {0, 0, 1, true, {8, 9, 10, 11, 13, 12, 14, 15}, {8, 9, 10, 11, 16, 17, 18, 19}},
        // Actions 2 and 3 in set B (codes 18, 19): set B only.
        {1, 2, 3, true, {8, 9, 10, 11, 12, 13, 14, 15}, {8, 9, 10, 11, 16, 17, 19, 18}},
        // Actions 4 and 5 (codes 8, 9) from either view: both sets.
        {0, 4, 5, true, {9, 8, 10, 11, 12, 13, 14, 15}, {9, 8, 10, 11, 16, 17, 18, 19}},
        {1, 5, 4, true, {9, 8, 10, 11, 12, 13, 14, 15}, {9, 8, 10, 11, 16, 17, 18, 19}},
        {1, 5, 7, true, {8, 11, 10, 9, 12, 13, 14, 15}, {8, 11, 10, 9, 16, 17, 18, 19}},
        // A shared code and an own code: both sets, so shared ones stay
        // level.
        {0, 7, 0, true, {8, 9, 10, 12, 11, 13, 14, 15}, {8, 9, 10, 16, 11, 17, 18, 19}},
        // Button 8 moves only between rows 4 and 6 (actions 4 and 5).
        {0, 0, 4, false, {}, {}},
        {1, 4, 1, false, {}, {}},
        {0, 6, 4, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << ": " << c.a1 << " " << c.a2);
        Record r = defaults();
        EXPECT_EQ(slSysKeySwapAllowed(r.data(), c.set, c.a1, c.a2), c.allowed);
        if (!c.allowed)
            continue;
        slSysKeyExchange(r.data(), c.set, slSysKeyPositionOf(c.a1), slSysKeyPositionOf(c.a2));
        EXPECT_EQ(setOf(r.data(), 0), c.a);
        EXPECT_EQ(setOf(r.data(), 1), c.b);
        EXPECT_TRUE(slOptionKeyRecordValid(r.data()));
    }
    // Presets start from the defaults and keep byte 14.
    Record r{};
    r.fill(0x33);
    r[14] = 7;
    slSysKeyPreset(r.data(), 1);
    EXPECT_EQ(setOf(r.data(), 0), (Set{8, 9, 10, 11, 12, 15, 14, 13}));
    EXPECT_EQ(setOf(r.data(), 1), (Set{8, 9, 10, 11, 16, 18, 19, 17}));
    EXPECT_EQ(r[0], 1);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(r[std::size_t(i)], 0) << i;
    EXPECT_EQ(r[14], 7);
    slSysKeyPreset(r.data(), 0);
    EXPECT_EQ(setOf(r.data(), 1), (Set{8, 9, 10, 11, 16, 17, 18, 19}));
}

TEST(SysKeyRecord, OptionEncodings)
{
    const struct {
        std::int32_t option, entry;
        std::uint8_t b0, b1, b2, b3, b4;
    } cases[] = {
        {0, 3, 1, 3, 0, 0, 0}, {1, 1, 1, 0, 0, 1, 0}, {2, 0, 1, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0, 0},
        {3, 1, 1, 0, 0, 0, 1}, {3, 2, 1, 0, 1, 0, 1}, {3, 3, 1, 0, 1, 0, 0}, {3, 0, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Record r = defaults();
        slSysKeyOptionStore(r.data(), c.option, c.entry);
        EXPECT_EQ(slSysKeyOptionEntry(r.data(), c.option), c.entry);
        const std::uint8_t want[5] = {c.b0, c.b1, c.b2, c.b3, c.b4};
        EXPECT_EQ(0, std::memcmp(r.data(), want, 5)) << c.option << " " << c.entry;
    }
}

TEST_F(ControllerPages, ADropExchangesInTheBlockAndTheLiveRecordAndADiscardPutsItBack)
{
    openKeys(2);
    std::uint8_t* stored = block(kSlOptKeyRecords + 36 * 2);
    const std::uint8_t* live = slOptionLiveKeyRecord(2);
    // Rows 0 and 2 show actions 0 and 1.
    ASSERT_TRUE(exchange(0, 2));
    EXPECT_EQ(setOf(stored, 0), (Set{8, 9, 10, 11, 13, 12, 14, 15}));
    EXPECT_EQ(setOf(stored, 1), (Set{8, 9, 10, 11, 16, 17, 18, 19}));
    EXPECT_EQ(0, std::memcmp(stored, live, 36));
    EXPECT_EQ(keys->pickedRow, -1);

    // Rows 4 and 6 show actions 4 and 5, on the view of set B.
    keys->switchView(1, true);
    ASSERT_TRUE(exchange(4, 6));
    EXPECT_EQ(setOf(stored, 0), (Set{9, 8, 10, 11, 13, 12, 14, 15}));
    EXPECT_EQ(setOf(stored, 1), (Set{9, 8, 10, 11, 16, 17, 18, 19}));

    // Leaving asks; yes puts the record of the entry back everywhere.
    EXPECT_EQ(keys->resultFromCode(255), 0);
    ASSERT_EQ(keys->dialogKind, slSysKeyConfigPage::kDialogDiscard);
    EXPECT_TRUE(keys->acceptMessage(7, 0));
    EXPECT_EQ(keys->resultFromCode(253), 1);
    const Record d = defaults();
    EXPECT_EQ(0, std::memcmp(stored + 15, d.data() + 15, 16));
    EXPECT_EQ(0, std::memcmp(stored, live, 36));
}

TEST_F(ControllerPages, AnExchangeUndoneLeavesWithoutAsking)
{
    openKeys(0);
    ASSERT_TRUE(exchange(0, 2));
    ASSERT_TRUE(exchange(0, 2));
    EXPECT_EQ(keys->resultFromCode(255), 1);
    EXPECT_EQ(keys->dialog, nullptr);
}

TEST_F(ControllerPages, ButtonEightDroppedOffItsPlaceIsRefusedAndThePickGoesOn)
{
    openKeys(0);
    const Record before = [&] {
        Record r{};
        std::memcpy(r.data(), block(kSlOptKeyRecords), 36);
        return r;
    }();
    // Row 0 is action 0, row 4 action 4 (button 8).
    EXPECT_FALSE(exchange(0, 4));
    EXPECT_EQ(keys->dialogKind, slSysKeyConfigPage::kDialogRefused);
    EXPECT_NE(keys->dialog, nullptr);
    EXPECT_EQ(keys->control->request, slSysKeyConfigController::kPicking);
    EXPECT_EQ(keys->pickedRow, 0);
    EXPECT_EQ(0, std::memcmp(before.data(), block(kSlOptKeyRecords), 36));
    EXPECT_EQ(keys->paused, 1);
    // Dismissed, the notice ends without an answer: the page runs again and
    // the pick is still under way; picked from row 4 it may go to row 6
    // (action 5).
    keys->dialog->kill();
    EXPECT_EQ(keys->dialog, nullptr);
    EXPECT_EQ(keys->paused, 0);
    EXPECT_EQ(keys->resultFromCode(253), 0);
    EXPECT_EQ(keys->dialogKind, 0);
    keys->group->choice(0)->setCursor(6);
    keys->pickedRow = 4;
    EXPECT_TRUE(keys->drop());
    EXPECT_EQ(setOf(block(kSlOptKeyRecords), 0), (Set{9, 8, 10, 11, 12, 13, 14, 15}));
}

TEST_F(ControllerPages, TheResetDialogsSecondPreset)
{
    openKeys(1);
    keys->control->request = slSysKeyConfigController::kReset;
    EXPECT_EQ(keys->resultFromCode(253), 0);
    ASSERT_EQ(keys->dialogKind, slSysKeyConfigPage::kDialogReset);
    ASSERT_NE(keys->dialog, nullptr);
    keys->dialogEntry = 1;
    keys->dialogAnswer = 1;
    EXPECT_EQ(keys->resultFromCode(253), 0);
    EXPECT_EQ(keys->dialog, nullptr);
    std::uint8_t* stored = block(kSlOptKeyRecords + 36);
    EXPECT_EQ(setOf(stored, 0), (Set{8, 9, 10, 11, 12, 15, 14, 13}));
    EXPECT_EQ(setOf(stored, 1), (Set{8, 9, 10, 11, 16, 18, 19, 17}));
    EXPECT_EQ(0, std::memcmp(stored, slOptionLiveKeyRecord(1), 36));
}

TEST_F(ControllerPages, ViewsStepWithinTheirRange)
{
    openKeys(0);
    EXPECT_EQ(keys->view, 0);
    keys->control->onAction9();  // previous: nothing before set A
    keys->resultFromCode(253);
    EXPECT_EQ(keys->view, 0);
    EXPECT_EQ(keys->arrowShown[0], 0);
    EXPECT_EQ(keys->arrowShown[1], 1);
    for (int i = 0; i < 3; ++i) {
        keys->control->request = slSysKeyConfigController::kIdle;
        keys->control->onAction10();
        keys->resultFromCode(253);
    }
    EXPECT_EQ(keys->view, 2);
    EXPECT_EQ(keys->control->current, 1);  // the options' section
    EXPECT_EQ(keys->arrowShown[0], 1);
    EXPECT_EQ(keys->arrowShown[1], 0);
}

TEST_F(ControllerPages, TheMenuPadTakesTheSlotWhenThePageEnds)
{
    mnPadKeyConfigSlot = 16;
    openKeys(3);
    // Port 3 has actions 0 and 1 exchanged (rows 0 and 2).
    ASSERT_TRUE(exchange(0, 2));
    EXPECT_EQ(mnPadKeyConfigSlot, 16);
    EXPECT_EQ(mnGlyphKeyPort(), 16);
    EXPECT_TRUE(keys->canEndStep());
    EXPECT_EQ(mnPadKeyConfigSlot, 3);
    // The texts' button glyphs follow that port: the button of function 12
    // (escape letter 'p') is now the one at place 5, code 13, glyph type 3
    // instead of code 12's type 2.
    EXPECT_EQ(mnGlyphKeyPort(), 3);
    const char* text = nullptr;
    const std::uint32_t n = mnGlyphKeyFirst('p', &text);
    const mnGlyphEntry three = mnGlyphForType(3), two = mnGlyphForType(2);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, n), std::string(three.text, three.length));
    EXPECT_NE(std::string(text, n), std::string(two.text, two.length));
    mnPadKeyConfigSlot = 16;
}

}  // namespace
