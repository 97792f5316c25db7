// The system menu (entries greyed by its flags and the main status, the
// status it holds while open, the language entry opened at once, what its
// children's reports make it do), the controller port pages (ports without
// a pad, a pad pulled while a settings page is open) and the saved-data
// entry, on the default data set's "cmn_submenu".
#include "prg_select/slTestFixture.h"

#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnHeader.h"
#include "prg/select/slSysCursor.h"
#include "prg/select/slSysData.h"
#include "prg/select/slSysKeyConfig.h"
#include "prg/select/slSysMenu.h"
#include "prg/select/slSysPort.h"
#include "support/klvTestTempDir.h"

namespace {

// Pad presence per port, which the pages read through connected(). Tests clear an entry to pull a
// pad and set it to plug one in. The array is global, so SetUp fills it with true again; otherwise
// one test's pulled pad would carry over into the next.
bool gConnected[4] = {true, true, true, true};
// The range check stands before the index, so port -1 or 4 answers false instead of reading
// outside the array.
bool connected(std::int32_t port) { return port >= 0 && port < 4 && gConnected[port]; }

// Searches the direct children alone and returns the first whose dynamic type is T, or nullptr.
// Tests also use the nullptr answer as proof that a child has ended.
template <class T>
T* childOf(sysActorGroup* group)
{
    for (sysActorGroup* c : group->groupChildren)
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    return nullptr;
}

class SysMenu : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        load(sysFileIdMenuSysCursorLayouts);
        load(sysFileIdMenuSysKeyConLayouts);
        // Points the documents folder at the test's temporary directory before any page exists;
        // TearDown clears it again.
        mainSetDocumentsFolderOverride(folder.path);
        record = datmanOptionCurrentCreate();
        datmanOptionRecordReset(record);
        datmanRestorePerPadSettings();
        std::fill(std::begin(gConnected), std::end(gConnected), true);
        slSysPortConnectedSet(&connected);
    }
    void TearDown() override
    {
        // The page goes first, while the record, the connection hook and the base fixture are
        // still in place. A page that ended by itself has already been deleted, and ended() has
        // cleared the pointer, so it isn't deleted twice.
        if (page != nullptr) {
            drop(page);
        }
        slSysPortConnectedSet(nullptr);
        datmanOptionCurrentDestroy(record);
        mainSetDocumentsFolderOverride("");
        mnHeaderDelete();
        MenuFixture::TearDown();
    }
    // A page and what it opened.
    void drop(mnWindow* w)
    {
        // The parent must let go of the page before the delete, or it would keep a pointer to
        // freed memory. The children are ended while their owner still exists.
        sysActor::detach(&parent, w);
        sysActor::killChildren(w);
        delete w;
    }
    slSysMenuPage* openMenu(std::uint32_t flags, std::int32_t status)
    {
        // The status is set before the page is made, because opening reads it, keeps it in
        // savedStatus and may replace it with 13.
        sltest::gStatus = status;
        auto* menu = new slSysMenuPage(1);
        menu->pageFlags = flags;
        page = menu;
        sysActor::attachTo(&parent, menu);
        EXPECT_TRUE(menu->isReadyToOpen());
        // Puts the page straight into its open state, so no opening animation has to run. The
        // tests below read 4 as closing and 7 as hiding.
        menu->state = 3;
        return menu;
    }
    static bool disabled(slSysMenuPage* menu, int entry)
    {
        // An entry missing from the list counts as not greyed, which is why the greying test
        // checks choiceCount as well.
        mnNode* item = menu->submenu->list->item(entry);
        return item != nullptr && item->disabled == 1;
    }
    // The page ended by itself (and is gone).
    void ended()
    {
        // Clears the pointer without a delete, since the page is already gone; the last code its
        // parent received must be 2.
        page = nullptr;
        EXPECT_EQ(parent.codes.back(), 2);
    }

    klvtest::TempDir folder;
    datmanOptionRecord* record = nullptr;
    sltest::Owner parent;
    // The page TearDown still has to drop. A test that drops it midway must set this to null or
    // open another page.
    mnWindow* page = nullptr;
};

TEST_F(SysMenu, EntriesGreyedByTheFlagsAndTheStatus)
{
    // Entries 3 and 5 are greyed by 0x400 or by status 9, and entry 6 is greyed when 0x100 is
    // missing. For example, 0x1082 and 0x1182 differ by 0x100 alone, and just entry 6 changes;
    // 0x500 has both bits, so 3 and 5 are greyed while 6 stays free.
    const struct {
        std::uint32_t flags;
        std::int32_t status;
        bool three, five, six;
    } cases[] = {
        {0x1082, 5, false, false, true},   // the set-up screens' flags alone
        {0x1182, 5, false, false, false},  // with the language entry
        {0x400, 5, true, true, true},      // a match's pause menu
        {0x100, 9, true, true, false},     // a network match
        {0x500, 0, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.status);
        slSysMenuPage* menu = openMenu(c.flags, c.status);
        ASSERT_NE(menu->submenu, nullptr);
        ASSERT_NE(menu->submenu->list, nullptr);
        EXPECT_EQ(menu->submenu->choiceCount, 7);
        for (int entry : {0, 1, 2, 4})
            EXPECT_FALSE(disabled(menu, entry)) << entry;
        EXPECT_EQ(disabled(menu, 3), c.three);
        EXPECT_EQ(disabled(menu, 5), c.five);
        EXPECT_EQ(disabled(menu, 6), c.six);
        EXPECT_EQ(menu->submenu->list->cursorRow, 0);
        // One help text per entry, in entry order; greyed entries keep theirs, as the same seven
        // ids are expected in all cases.
        EXPECT_EQ(menu->submenu->controller->helpTexts[0],
                  (std::vector<std::int32_t>{0xCE003D, 0xCE003F, 0xC8001B, 0xCE003C, 0xCE0034, 0xCE0042, 0xCD0011}));
        // TearDown would drop just the last page, so each round removes its own before the next
        // one opens.
        drop(page);
        page = nullptr;
    }
}

TEST_F(SysMenu, StatusThirteenWhileOpenAndTheOldOneAfter)
{
    mnHeader* header = mnHeaderGet();
    ASSERT_NE(header, nullptr);
    // Taken before the menu opens, because opening adds a step to the header's undo list that
    // hiding has to remove again.
    const std::size_t before = header->undo.size();
    slSysMenuPage* menu = openMenu(0x1, 4);
    EXPECT_EQ(sltest::gStatus, 13);
    EXPECT_EQ(menu->savedStatus, 4);
    EXPECT_EQ(header->undo.size(), before + 1);  // the title
    EXPECT_EQ(menu->blackCovers, 1);
    // Hiding ends the page: it restores status 4, takes the title step back and deletes the page,
    // so menu must not be used after this.
    menu->onHidden();
    ended();
    EXPECT_EQ(sltest::gStatus, 4);
    EXPECT_EQ(header->undo.size(), before);
}

TEST_F(SysMenu, WithoutTheStatusBitTheStatusStays)
{
    // 0x1182 has bit 0 clear, unlike the 0x1 of the test before, so status 5 is neither replaced
    // while the menu is open nor changed when it ends.
    slSysMenuPage* menu = openMenu(0x1182, 5);
    EXPECT_EQ(sltest::gStatus, 5);
    menu->onHidden();
    ended();
    EXPECT_EQ(sltest::gStatus, 5);
}

TEST_F(SysMenu, TheBackgroundFlagShowsTheSystemBackground)
{
    // Loaded before both pages, so the missing background of the first one comes from its flags
    // and not from a missing file. 0x140 is 0x100 plus the deciding bit 0x40.
    load(sysFileIdMenuSystemLayouts);
    slSysMenuPage* plain = openMenu(0x100, 5);
    EXPECT_EQ(plain->background, nullptr);
    drop(page);
    slSysMenuPage* menu = openMenu(0x140, 5);
    ASSERT_NE(menu->background, nullptr);
    EXPECT_EQ(menu->background->currentAnim, 0);
    EXPECT_EQ(menu->blackCovers, 1);
}

TEST_F(SysMenu, BitNineClosesAtOnceIntoTheLanguageEntry)
{
    // 0x300 is bit 9 (0x200) together with 0x100, which keeps entry 6 from being greyed.
    slSysMenuPage* menu = openMenu(0x300, 5);
    EXPECT_EQ(menu->openKind, 0);
    EXPECT_EQ(menu->closeKind, 0);
    menu->onFirstOpened();
    EXPECT_EQ(menu->submenu->list->cursorRow, 6);
    EXPECT_EQ(menu->state, 4);  // closing
    // Once closed, the page drops bit 9 and moves its open and close kinds from 0 to 2, so the
    // jump to the language entry happens a single time.
    menu->onClosed();
    EXPECT_EQ(menu->pageFlags & 0x200u, 0u);
    EXPECT_EQ(menu->openKind, 2);
    EXPECT_EQ(menu->closeKind, 2);
    EXPECT_EQ(menu->reopenKind, 2);
    EXPECT_EQ(menu->hideKind, 2);
}

TEST_F(SysMenu, EntryZeroOpensThePortChooserOrInANetworkMatchThePortsMenu)
{
    slSysMenuPage* menu = openMenu(0x100, 5);
    mnWindow* chooser = menu->createEntryPage(0);
    EXPECT_NE(dynamic_cast<slSysPortSelectPage*>(chooser), nullptr);
    delete chooser;
    // The status is looked up when the entry's page is created, not when the menu opens: the same
    // menu gives the chooser under 5 and the ports menu under 9.
    sltest::gStatus = 9;
    mnWindow* direct = menu->createEntryPage(0);
    auto* portMenu = dynamic_cast<slSysPortMenuPage*>(direct);
    ASSERT_NE(portMenu, nullptr);
    EXPECT_EQ(portMenu->padPort, 1);
    EXPECT_EQ(portMenu->slot, 1);
    EXPECT_EQ(portMenu->network, 1);
    // Neither page was attached to a parent, so the test owns both and deletes them.
    delete direct;
}

TEST_F(SysMenu, AChildThatClosedClosesTheMenuWithTheControllerPackages)
{
    slSysMenuPage* menu = openMenu(0x1182, 5);
    // Message 7 is merely noted as pendingEvent 1. The next resultFromCode acts on it, clears it
    // and starts closing, yet answers 0 because the page has not ended.
    EXPECT_FALSE(menu->acceptMessage(7, 0));
    EXPECT_EQ(menu->pendingEvent, 1);
    EXPECT_EQ(menu->resultFromCode(254), 0);
    EXPECT_EQ(menu->pendingEvent, 0);
    EXPECT_EQ(menu->state, 4);
    ASSERT_EQ(menu->packageSets.size(), 1u);
    EXPECT_EQ(menu->packageSets[0].textures, (std::vector<std::uint32_t>{0x403, 0x407}));
    EXPECT_EQ(menu->packageSets[0].layouts, (std::vector<std::uint32_t>{0x402, 0x406}));
}

TEST_F(SysMenu, AChildThatHidHidesTheMenuAtOnceOrThroughTheRelay)
{
    // From a match (0x400): at once.
    slSysMenuPage* menu = openMenu(0x400, 5);
    EXPECT_FALSE(menu->acceptMessage(8, 0));
    EXPECT_EQ(menu->resultFromCode(253), 0);
    EXPECT_EQ(menu->state, 7);
    drop(page);

    // Otherwise the relay reports 7 (ignored) and ends; its end hides.
    menu = openMenu(0x100, 5);
    menu->acceptMessage(8, 0);
    // Without 0x400 the menu creates the relay and waits in phase 1, still open with state 3. The
    // relay needs two updates: after the first the menu goes on answering 0, and after the second
    // hideRequest is set and the answer becomes 2.
    EXPECT_EQ(menu->resultFromCode(253), 0);
    EXPECT_EQ(menu->phase, 1);
    EXPECT_EQ(menu->state, 3);
    auto* relay = childOf<slSysMenuRelay>(menu);
    ASSERT_NE(relay, nullptr);
    relay->update();
    EXPECT_EQ(menu->resultFromCode(253), 0);
    relay->update();  // reports 7 and ends
    EXPECT_EQ(menu->pendingEvent, 0);
    EXPECT_EQ(menu->hideRequest, 1);
    EXPECT_EQ(menu->resultFromCode(253), 2);
}

// ---- the port pages ---------------------------------------------------------------------

TEST_F(SysMenu, PortsWithoutAPadCannotBeChosen)
{
    // Leaves a pad on port 2 alone, so even the master port 0 is greyed at first.
    gConnected[0] = gConnected[1] = gConnected[3] = false;
    auto* chooser = new slSysPortSelectPage(0);
    page = chooser;
    sysActor::attachTo(&parent, chooser);
    ASSERT_TRUE(chooser->isReadyToOpen());
    mnChoice* list = chooser->submenu->list;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->disabled, 1);
    EXPECT_EQ(list->item(1)->disabled, 1);
    EXPECT_EQ(list->item(2)->disabled, 0);
    EXPECT_EQ(list->item(3)->disabled, 1);
    // The master port's item keeps the cursor.
    EXPECT_EQ(chooser->submenu->selected(), 0);
    // A cursor on a port whose pad goes jumps to the master port's item
    // once it can take it.
    gConnected[0] = true;
    // Connections are read again on refresh. This call frees item 0, so that the second refresh,
    // which greys item 2 under the cursor, has somewhere to move it.
    chooser->refresh();
    list->setCursor(2);
    gConnected[2] = false;
    chooser->refresh();
    EXPECT_EQ(chooser->submenu->selected(), 0);
    // Labels count from one: port 2 ends in " 3".
    EXPECT_EQ(slSysPortLabel(2).substr(slSysPortLabel(2).size() - 2), " 3");
}

TEST_F(SysMenu, PullingThePadClosesTheOpenPageThenThePortsMenu)
{
    // Row 0 opens the cursor page and row 1 the key page. They react differently to a pulled pad,
    // so the checks below split by row.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        std::fill(std::begin(gConnected), std::end(gConnected), true);
        parent.codes.clear();
        auto* menu = new slSysPortMenuPage(1, 1, 0);
        page = menu;
        sysActor::attachTo(&parent, menu);
        ASSERT_TRUE(menu->isReadyToOpen());
        menu->state = 3;
        menu->submenu->list->setCursor(row);
        // Message 7 is the submenu's choice of the row. The page for that row is created in the
        // following resultFromCode, not here.
        menu->acceptMessage(7, 0);
        EXPECT_EQ(menu->resultFromCode(253), 0);
        if (row == 0) {
            ASSERT_NE(menu->cursorPage, nullptr);
            ASSERT_TRUE(menu->cursorPage->isReadyToOpen());
        } else {
            ASSERT_NE(menu->keyConfigPage, nullptr);
            ASSERT_TRUE(menu->keyConfigPage->isReadyToOpen());
            // A change already made stays.
            menu->keyConfigPage->group->choice(0)->setCursor(0);
            // Picks up choice 0 at position 0 and drops it at position 2, which exchanges two
            // buttons in port 1's key record.
            menu->keyConfigPage->beginPick();
            menu->keyConfigPage->group->choice(0)->setCursor(2);
            ASSERT_TRUE(menu->keyConfigPage->drop());
        }
        EXPECT_EQ(menu->resultFromCode(253), 0);
        gConnected[1] = false;
        // The menu notices the missing pad on this pass. The key page is gone at once, while the
        // cursor page stays until it has hidden itself and reported its end.
        EXPECT_EQ(menu->resultFromCode(253), 0);
        EXPECT_EQ(menu->portLost, 1);
        if (row == 0) {
            // The cursor page hides by itself, then ends.
            ASSERT_NE(menu->cursorPage, nullptr);
            EXPECT_EQ(menu->cursorPage->resultFromCode(253), 2);
            EXPECT_EQ(menu->resultFromCode(253), 0);
            menu->cursorPage->onHidden();
        }
        EXPECT_EQ(menu->cursorPage, nullptr);
        EXPECT_EQ(menu->keyConfigPage, nullptr);
        // With no child page left, the lost port makes the menu itself end with 2.
        EXPECT_EQ(menu->resultFromCode(253), 2);
        if (row == 1) {
            // Key records are 36 bytes per port, so + 36 is port 1. Byte 15 + 4 is 12 by default,
            // so 13 shows that the exchange outlived the pulled pad.
            EXPECT_EQ(record->block[kSlOptKeyRecords + 36 + 15 + 4], 13);
        }
        drop(page);
        page = nullptr;
    }
}

// ---- the saved-data entry ---------------------------------------------------------------

TEST_F(SysMenu, TheDataWindowsReportCancelAndTheEntryStays)
{
    auto* data = new slSysDataPage(0);
    page = data;
    sysActor::attachTo(&parent, data);
    ASSERT_TRUE(data->isReadyToOpen());
    data->state = 3;
    data->submenu->list->setCursor(1);
    data->acceptMessage(7, 0);
    EXPECT_EQ(data->resultFromCode(253), 0);
    auto* window = childOf<slSysDataWindow>(data);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->item, 1);
    // The first update marks the window cancelled; it takes a second one to report 8 and end.
    window->update();
    EXPECT_EQ(window->cancelled, 1);
    EXPECT_EQ(data->pageState, slSysDataPage::kIdle);
    window->update();  // 8, then its end: the submenu is back
    // The window pointer is dead after that update, so the child is looked up again instead of
    // being read.
    EXPECT_EQ(childOf<slSysDataWindow>(data), nullptr);
    EXPECT_EQ(data->pageState, slSysDataPage::kIdle);
    EXPECT_EQ(data->resultFromCode(253), 0);
    // Cancel on the submenu closes the page.
    data->acceptMessage(8, 0);
    // With the window gone, message 8 comes from the submenu itself and now ends the page with 2.
    EXPECT_EQ(data->resultFromCode(253), 2);
}

}  // namespace
