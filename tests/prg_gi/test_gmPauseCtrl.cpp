// The pause menu headless, with the default data set's submenu, dialog and
// pause layouts and its texts: the items by match kind and by who plays,
// the resume that hands both sheets back, the quit question, the header
// and damaged layouts.
#include "../prg_online2D/overlayFixture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formMember.h"
#include "prg/gi/gmPauseCtrl.h"
#include "prg/gi/gmPauseKicker.h"
#include "prg/gi/gmPauseMember.h"
#include "prg/gi/gmPauseOperation.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnHeader.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/slSysOption.h"
#include "prg/mnUtility/mnCursorFixed.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

using namespace overlaytest;

namespace {

// Keeps the codes that reach it, in order.
class Owner : public sysActorGroup {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        codes.push_back(m->code);
        return false;
    }
    std::vector<std::int32_t> codes;
};

// A host that notes the codes its pause menu tells it.
class Host : public gmExhibition {
public:
    Host() : gmExhibition(1) {}
    bool filterMessage(sysActorMessage* m) override
    {
        if (m != nullptr)
            codes.push_back(m->code);
        return gmExhibition::filterMessage(m);
    }
    std::vector<std::int32_t> codes;
};

class PauseMenu : public MenuSystem {
protected:
    void SetUp() override
    {
        MenuSystem::SetUp();
        mnStrDataUnitManagerCreate();
        record = datmanOptionRecordCreate();
        settings = slOptionMatchSettings();
        ASSERT_NE(settings, nullptr);
        datmanConditionReset(settings);
        // Port 0 plays side 0 and is its controlling port.
        settings[kDatmanCondPadSide + 0] = 0;
        settings[kDatmanCondComputerSide0] = 0;
        settings[kDatmanCondComputerSide1] = 255;
        // The frames and cursors, then the dialogs and the submenu.
        loadLayouts(sysFileIdMenuStage2LayoutsA);
        loadLayouts(sysFileIdMenuStage2LayoutsB);
        loadLayouts(sysFileIdMenuPauseLayouts);
    }
    void TearDown() override
    {
        // The header is made from this test's layouts on first use.
        mnHeaderDelete();
        for (mnStrDataUnit* u : units)
            mnStrUnitRelease(u);
        mnStrDataUnitManagerDestroy();
        datmanOptionRecordDestroy(record);
        MenuSystem::TearDown();
    }
    void loadLayouts(sysFileId id)
    {
        blocks.push_back(klvtest::defaultFile(id));
        const klvtest::Bytes& b = blocks.back();
        ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            mnOpd* e = mnDataLoad(name, d, n);
            if (e != nullptr)
                layouts.push_back(e);
            return e != nullptr;
        })) << std::hex << id;
    }
    void loadTexts()
    {
        blocks.push_back(klvtest::defaultFile(sysFileIdMenuLangTexts));
        const klvtest::Bytes& b = blocks.back();
        ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            mnStrDataUnit* u = mnStrUnitLoad(d, name, n);
            if (u != nullptr)
                units.push_back(u);
            return u != nullptr;
        }));
    }
    void loadUnit(std::uint16_t unit, std::vector<std::pair<std::uint16_t, std::string>> entries, const char* name)
    {
        blocks.push_back(klvtools::menuStringUnit(unit, entries));
        mnStrDataUnit* u = mnStrUnitLoad(blocks.back().data(), name, blocks.back().size());
        ASSERT_NE(u, nullptr);
        units.push_back(u);
    }
    // The menu up to its first idle state.
    giPauseCtrlPage* open(std::int32_t kind, sysActorGroup* into = nullptr)
    {
        gmPauseRecord r;
        r.matchMode = kind;
        r.pausePort = 0;
        r.pauseSide = 0;
        auto* page = new giPauseCtrlPage(r);
        sysActorGroupAdd(into != nullptr ? into : &owner, page);
        start(page);
        return page;
    }
    static void start(giPauseCtrlPage* page)
    {
        EXPECT_TRUE(page->isReadyToOpen());
        EXPECT_EQ(page->state(), 276);
        page->resultFromCode(page->state());
        page->resultFromCode(page->state());
        EXPECT_EQ(page->state(), 253);
    }
    static std::uintptr_t id(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
    // The submenu's item taken.
    static void choose(giPauseCtrlPage* page, std::int32_t item)
    {
        ASSERT_NE(page->submenu, nullptr);
        ASSERT_NE(page->submenu->list, nullptr);
        ASSERT_TRUE(page->submenu->list->setCursor(item));
        page->acceptMessage(7, id(page->submenu));
    }
    // A port's stored and live cursor levels and its side.
    void port(int p, std::uint8_t stored, std::uint8_t live, std::uint8_t side)
    {
        slOptionBlock()[kSlOptCursorWords + 4 * p] = stored;
        settings[kDatmanCondPadWords + 4 * p] = live;
        settings[kDatmanCondPadSide + p] = side;
    }
    static bool itemOff(const giPauseCtrlPage* page, std::int32_t i)
    {
        const mnNode* n = page->submenu->list->item(i);
        return n != nullptr && n->disabled == 1;
    }

    void* record = nullptr;
    std::uint8_t* settings = nullptr;
    std::vector<klvtest::Bytes> blocks;
    std::vector<mnStrDataUnit*> units;
    Owner owner;
};

TEST_F(PauseMenu, MatchKindFourShowsNineItemsAndQuitsWithoutTheQuestion)
{
    giPauseCtrlPage* page = open(4);
    EXPECT_EQ(page->itemCount, 9);
    EXPECT_EQ(page->submenu->choiceCount, 9);
    EXPECT_EQ(page->itemTexts[8], 0xD0005u);
    EXPECT_TRUE(itemOff(page, 2));
    EXPECT_FALSE(itemOff(page, 1));
    EXPECT_FALSE(itemOff(page, 5));
    EXPECT_FALSE(itemOff(page, 8));

    choose(page, 8);
    EXPECT_EQ(page->state(), 254);
    EXPECT_EQ(page->quitDialog, nullptr);
    EXPECT_EQ(page->resultFromCode(254), 1);
    page->onClosed();
    EXPECT_EQ(owner.codes, (std::vector<std::int32_t>{0x300002A, 8}));
    page->kill();
}

TEST_F(PauseMenu, ItemsByKindAndByWhoPlays)
{
    struct Case {
        std::int32_t kind;
        bool person;
        std::uint8_t storedLevel;  // of the pausing port, which plays side 0
        std::int32_t count;
        std::uint32_t item8;
        std::int32_t cursor;
        std::vector<std::int32_t> off;
    } cases[] = {
        // No replay can play (6); no player setting page (3) or system menu
        // (7) has been installed; the fixed-cursor page (4) only for a port
        // whose stored cursor level is 0.
        {0, true, 3, 10, 0xA005E, 0, {3, 4, 6, 7}},
        {2, true, 0, 9, 0x6C005A, 0, {3, 6, 7}},
        {4, true, 1, 9, 0xD0005, 0, {2, 3, 4, 6, 7}},
        // Nobody plays either side: the cursor on the controls.
        {0, false, 0, 10, 0xA005E, 5, {0, 1, 2, 3, 6, 7}},
    };
    for (const Case& k : cases) {
        settings[kDatmanCondComputerSide0] = k.person ? 0 : 255;
        port(0, k.storedLevel, k.storedLevel, 0);
        giPauseCtrlPage* page = open(k.kind);
        EXPECT_EQ(page->itemCount, k.count) << k.kind;
        EXPECT_EQ(page->itemTexts[8], k.item8) << k.kind;
        EXPECT_EQ(page->submenu->list->cursorRow, k.cursor) << k.kind << " " << k.person;
        for (std::int32_t i = 0; i < k.count; ++i) {
            const bool off = std::find(k.off.begin(), k.off.end(), i) != k.off.end();
            EXPECT_EQ(itemOff(page, i), off) << "kind " << k.kind << " item " << i;
        }
        page->kill();
    }
}

TEST_F(PauseMenu, ResumingHandsBothSheetsBackUnchanged)
{
    enum How { kCancelKey, kPauseKey, kSubmenuCancel };
    for (How how : {kCancelKey, kPauseKey, kSubmenuCancel}) {
        Owner top;
        auto* host = new Host();
        sysActor::attachTo(&top, host);
        for (int side = 0; side < 2; ++side) {
            for (int s = 0; s < 23; ++s)
                host->teamSetup[side].setup.order[s] = std::uint8_t(22 - s + side);
            host->teamSetup[side].subsPending = 1;
            host->teamSetup[side].subs[0] = {std::uint8_t(4 + side), std::uint8_t(12 + side)};
        }
        const gameTeamSheet before[2] = {host->teamSetup[0], host->teamSetup[1]};
        host->pauseBegin(0, 0);
        auto* page = dynamic_cast<giPauseCtrlPage*>(host->pausePage);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(host->state, 7);
        start(page);
        switch (how) {
        case kCancelKey: page->controller->onCancel(); break;
        case kPauseKey: page->controller->onAction14(); break;
        case kSubmenuCancel: page->acceptMessage(8, id(page->submenu)); break;
        }
        ASSERT_EQ(page->state(), 277) << how;
        page->resultFromCode(277);
        EXPECT_EQ(page->resultFromCode(page->state()), 1);
        page->onClosed();
        std::vector<std::int32_t> told;
        for (std::int32_t c : host->codes)
            if (c == 0x300002A || c == 7)
                told.push_back(c);
        EXPECT_EQ(told, (std::vector<std::int32_t>{0x300002A, 7})) << how;
        EXPECT_EQ(host->state, 8) << how;
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(std::memcmp(host->teamSetup[side].setup.order, before[side].setup.order, 23), 0) << how;
            EXPECT_EQ(host->teamSetup[side].subsPending, 1);
            EXPECT_EQ(host->teamSetup[side].subs[0].out, before[side].subs[0].out);
            EXPECT_EQ(host->teamSetup[side].subs[0].in, before[side].subs[0].in);
        }
        host->kill();
    }
}

TEST_F(PauseMenu, ItemZeroOpensTheFormationEditorWhoseSubstitutionReachesTheSheets)
{
    gmPauseRecord r;
    r.matchMode = 0;
    r.pausePort = 0;
    for (int side = 0; side < 2; ++side) {
        r.teams[side].side = std::uint8_t(side);
        for (int s = 0; s < 23; ++s)
            r.teams[side].setup.order[s] = std::uint8_t(s);
        r.teams[side].setup.captain = 3;
    }
    auto* page = new giPauseCtrlPage(r);
    sysActorGroupAdd(&owner, page);
    start(page);
    choose(page, 0);
    EXPECT_EQ(page->state(), 257);
    page->resultFromCode(257);
    EXPECT_EQ(page->state(), 266);
    formDataManage* editor = formDataManageCurrent();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kindLow(), 1);
    EXPECT_EQ(editor->port[0], 0);
    // The editor's sheet holds the pause record's slots; a substitution
    // made in it is queued for the match, the line-up itself unchanged.
    formTeamWork& w = editor->work[0];
    EXPECT_EQ(w.team[kFsOrder + 5], 5);
    EXPECT_EQ(w.team[kFsSubsLeft], 7);
    formSwapRules rules = formSwapRulesOf(&w);
    rules.freeEditing = true;
    ASSERT_TRUE(rules.recordOnly);
    ASSERT_TRUE(formSheetSwap(w.team, 4, 14, rules));
    ASSERT_NE(editor->resultSink, nullptr);
    editor->resultSink(editor->resultContext, editor);
    EXPECT_EQ(page->pause.teams[0].subsPending, 1);
    EXPECT_EQ(page->pause.teams[0].subs[0].in, 14);
    EXPECT_EQ(page->pause.teams[0].subs[0].out, 4);
    EXPECT_EQ(page->pause.teams[0].setup.order[4], 4);
    EXPECT_EQ(page->pause.teams[0].setup.captain, 3);
    EXPECT_EQ(page->pause.teams[1].subsPending, 0);
    // Its close (7) brings the menu back.
    page->acceptMessage(7, id(editor));
    EXPECT_EQ(page->state(), 253);
    page->kill();
}

TEST_F(PauseMenu, TheQuitQuestionQuitsOnItsFirstButtonAndRestoresTheHeaderOnItsSecond)
{
    loadTexts();
    giPauseCtrlPage* page = open(0);
    EXPECT_EQ(page->header, "Pause Player 1");
    EXPECT_EQ(page->headerPushes, 1);

    choose(page, 8);
    EXPECT_EQ(page->state(), 267);
    EXPECT_EQ(page->headerPushes, 0);
    page->resultFromCode(267);
    EXPECT_EQ(page->state(), 274);
    ASSERT_NE(page->quitDialog, nullptr);
    EXPECT_EQ(page->questionText, 0x440018u);
    // The second button: back to the menu with the header.
    page->acceptMessage(8, id(page->quitDialog));
    EXPECT_EQ(page->state(), 253);
    EXPECT_EQ(page->quitDialog, nullptr);
    EXPECT_EQ(page->headerPushes, 1);
    EXPECT_EQ(page->header, "Pause Player 1");
    EXPECT_FALSE(itemOff(page, 8));

    // The first button: quit to team selection.
    choose(page, 8);
    page->resultFromCode(267);
    ASSERT_NE(page->quitDialog, nullptr);
    page->acceptMessage(7, id(page->quitDialog));
    EXPECT_EQ(page->state(), 254);
    EXPECT_EQ(page->resultFromCode(254), 1);
    page->onClosed();
    ASSERT_FALSE(owner.codes.empty());
    EXPECT_EQ(owner.codes.back(), 0x4000014);
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), 7), 0);
    page->kill();
}

TEST_F(PauseMenu, ThePortTextIsFilledOnlyWithTheNumberAndTheHeaderIsBounded)
{
    loadUnit(12, {{0x0C, "Pause"}}, "game_unit012.str");
    loadUnit(108, {{0x67, "%s%n%x #%d %d"}}, "cmn_dialog.str");
    gmPauseRecord r;
    r.pausePort = 2;
    giPauseCtrlPage page(r);
    EXPECT_EQ(page.headerText(), "Pause %s%n%x #3 %d");
    mnStrUnitRelease(units.back());
    units.pop_back();
    loadUnit(108, {{0x67, std::string(600, 'p') + "%d"}}, "cmn_dialog2.str");
    EXPECT_EQ(page.headerText().size(), 255u);
}

TEST_F(PauseMenu, TheItemsOpenTheirPagesAndTheMenuComesBack)
{
    giPauseCtrlPage* page = open(0);
    struct Case {
        std::int32_t item;
        std::int32_t state;
    } cases[] = {{2, 258}, {1, 260}, {5, 265}};
    for (const Case& k : cases) {
        owner.codes.clear();
        choose(page, k.item);
        EXPECT_EQ(page->state(), k.state);
        page->resultFromCode(k.state);
        EXPECT_EQ(page->state(), 266);
        mnWindow* sub = k.item == 2 ? static_cast<mnWindow*>(page->memberPage)
                                    : k.item == 1 ? static_cast<mnWindow*>(page->kickerPage)
                                                  : static_cast<mnWindow*>(page->controlsPage);
        ASSERT_NE(sub, nullptr) << k.item;
        // The page closes: the kicker page with its record (7), the others
        // hidden (8).
        page->acceptMessage(k.item == 1 ? 7 : 8, id(sub));
        EXPECT_EQ(page->state(), 253) << k.item;
        EXPECT_EQ(page->memberPage, nullptr);
        EXPECT_EQ(page->kickerPage, nullptr);
        EXPECT_EQ(page->controlsPage, nullptr);
        EXPECT_EQ(page->headerPushes, 1);
        if (k.item != 1)
            sub->kill();
    }
    page->kill();
}

TEST_F(PauseMenu, DamagedLayoutsAreRefusedByName)
{
    // Each layout as a single empty node.
    for (const char* name : {"pause_ctrl", "pause_member", "pause_kicker", "pause_operation"}) {
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        layouts.clear();
        files.emplace_back();
        mnOpd* l = loadLayout(std::string("layout ") + name + "\nversion 0x1001\nkey 0 0 0\nnode 0 0\nat 0 0\n",
                              &files.back());
        ASSERT_NE(l, nullptr);
        layouts.push_back(l);
        gameTeamSheet sheet;
        testing::internal::CaptureStderr();
        std::int32_t result = 0;
        if (std::strcmp(name, "pause_ctrl") == 0) {
            giPauseCtrlPage page{gmPauseRecord()};
            EXPECT_TRUE(page.isReadyToOpen());
            result = page.state() == 255 ? 2 : 0;
        } else if (std::strcmp(name, "pause_member") == 0) {
            std::unique_ptr<giPauseMemberPage> page(giPauseMemberPageCreate(&sheet, 0, 0));
            EXPECT_TRUE(page->isReadyToOpen());
            result = page->resultFromCode(253);
        } else if (std::strcmp(name, "pause_kicker") == 0) {
            std::unique_ptr<giPauseKickerPage> page(giPauseKickerPageCreate(sheet, 0, 0, 0));
            EXPECT_TRUE(page->isReadyToOpen());
            result = page->resultFromCode(253);
        } else {
            std::unique_ptr<giPauseOperationPage> page(giPauseOperationPageCreate(0));
            EXPECT_TRUE(page->isReadyToOpen());
            result = page->resultFromCode(253);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("\"") + name + "\""), std::string::npos) << err;
        EXPECT_EQ(result, 2) << name;
    }
}

}  // namespace

namespace {

// Each page ended as the task tree ends it (its end test, then deletion)
// after it opened on the default layouts: the end destroys the listed
// controller and the container, and the deletion must not free them again.
TEST_F(PauseMenu, EachSubPageEndsThroughTheTaskTreeAndIsThenDeletedCleanly)
{
    gameTeamSheet sheet;
    for (int which = 0; which < 3; ++which) {
        mnPage* page = nullptr;
        if (which == 0)
            page = giPauseMemberPageCreate(&sheet, 0, 0);
        else if (which == 1)
            page = giPauseKickerPageCreate(sheet, 0, 0, 0);
        else
            page = giPauseOperationPageCreate(0);
        ASSERT_NE(page, nullptr) << which;
        ASSERT_TRUE(page->isReadyToOpen()) << which;
        EXPECT_FALSE(page->controls.empty()) << which;
        page->canEnd();
        EXPECT_TRUE(page->ended) << which;
        EXPECT_TRUE(page->controls.empty()) << which;
        delete page;
    }
}

}  // namespace

namespace {

// The system menu as the pause menu sees it: a window made for a port.
std::int32_t gSystemMenuPort = -1;
mnWindow* gSystemMenu = nullptr;
mnWindow* makeSystemMenu(std::int32_t port)
{
    gSystemMenuPort = port;
    gSystemMenu = new mnWindow;
    return gSystemMenu;
}

TEST_F(PauseMenu, ItemSevenOpensTheSystemMenuForThePausingPortAndItsEndBringsTheMenuBack)
{
    giPauseSetSystemMenuCreator(&makeSystemMenu);
    giPauseCtrlPage* page = open(0);
    EXPECT_FALSE(itemOff(page, 7));
    choose(page, 7);
    EXPECT_EQ(page->state(), 262);
    page->resultFromCode(262);
    EXPECT_EQ(page->state(), 266);
    ASSERT_NE(gSystemMenu, nullptr);
    EXPECT_EQ(page->systemMenu, gSystemMenu);
    EXPECT_EQ(gSystemMenuPort, 0);
    // The menu ends (its parent hears 2): the pause menu is in front again.
    gSystemMenu->kill();
    gSystemMenu = nullptr;
    EXPECT_EQ(page->systemMenu, nullptr);
    EXPECT_EQ(page->state(), 253);
    page->kill();
    giPauseSetSystemMenuCreator(nullptr);
}

}  // namespace

namespace {

// The player setting page as the pause menu sees it: a window made for a
// port and a page mode.
std::vector<std::pair<std::int32_t, std::int32_t>> gPlayerSettingAsked;
mnWindow* gPlayerSetting = nullptr;
mnWindow* makePlayerSetting(std::int32_t port, std::int32_t mode)
{
    gPlayerSettingAsked.push_back({port, mode});
    gPlayerSetting = new mnWindow;
    return gPlayerSetting;
}

TEST_F(PauseMenu, ItemThreeOpensThePlayerSettingPageInTheModeOfTheMatchKind)
{
    giPauseSetPlayerSettingCreator(&makePlayerSetting);
    // Only port 0 plays, with a free cursor.
    port(0, 3, 3, 0);
    for (int p = 1; p < 4; ++p)
        port(p, 3, 3, 2);
    const std::pair<std::int32_t, std::int32_t> kindToMode[] = {{0, 1}, {1, 2}, {3, 2}, {4, 4}};
    for (const auto& [kind, mode] : kindToMode) {
        gPlayerSettingAsked.clear();
        giPauseCtrlPage* page = open(kind);
        EXPECT_FALSE(itemOff(page, 3)) << kind;
        choose(page, 3);
        EXPECT_EQ(page->state(), 261);
        page->resultFromCode(261);
        EXPECT_EQ(page->state(), 266);
        ASSERT_NE(page->playerSetting, nullptr);
        EXPECT_EQ(gPlayerSettingAsked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, mode}})) << kind;
        // Nothing changed: its cancel brings the menu straight back.
        owner.codes.clear();
        page->acceptMessage(8, id(page->playerSetting));
        EXPECT_EQ(page->playerSetting, nullptr);
        EXPECT_EQ(page->state(), 253) << kind;
        EXPECT_EQ(page->fixedCursorPrompt, nullptr);
        EXPECT_NE(std::find(owner.codes.begin(), owner.codes.end(), 0x400001A), owner.codes.end());
        gPlayerSetting->kill();
        page->kill();
    }
    giPauseSetPlayerSettingCreator(nullptr);
}

// The ports after the player setting page: a port that now plays with a
// fixed cursor is asked for its player before the menu comes back, the
// pausing port's new side becomes the menu's, and only one prompt is made.
TEST_F(PauseMenu, AfterThePlayerSettingPageANewlyFixedPortChoosesItsPlayerFirst)
{
    giPauseSetPlayerSettingCreator(&makePlayerSetting);
    // Port 0 pauses for side 0 with a free cursor; port 1 plays side 1,
    // its cursor free too; ports 2 and 3 do not play.
    port(0, 3, 3, 0);
    port(1, 3, 3, 1);
    port(2, 0, 0, 2);
    port(3, 0, 0, 2);
    giPauseCtrlPage* page = open(0);
    EXPECT_TRUE(itemOff(page, 4));
    choose(page, 3);
    page->resultFromCode(261);
    ASSERT_NE(page->playerSetting, nullptr);
    // The page moved port 0 to side 1 and fixed port 1's cursor.
    port(0, 3, 3, 1);
    port(1, 0, 0, 1);
    page->acceptMessage(8, id(page->playerSetting));
    EXPECT_EQ(page->pause.pauseSide, 1);
    ASSERT_NE(page->fixedCursorPrompt, nullptr);
    EXPECT_NE(dynamic_cast<slFixedCursorSequence*>(page->fixedCursorPrompt), nullptr);
    EXPECT_EQ(page->state(), 266);
    EXPECT_EQ(page->promptPending, 0);
    EXPECT_EQ(page->controller->modes[1], mnControl::kOff);
    EXPECT_EQ(page->controller->modes[2], mnControl::kOff);
    EXPECT_EQ(page->fixedCursor[1], 1);
    // The prompt ends (every port chose): the menu is in front again.
    owner.codes.clear();
    page->acceptMessage(7, id(page->fixedCursorPrompt));
    EXPECT_EQ(page->fixedCursorPrompt, nullptr);
    EXPECT_EQ(page->state(), 253);
    EXPECT_NE(std::find(owner.codes.begin(), owner.codes.end(), 0x400001A), owner.codes.end());
    // Re-read again with nothing changed: no second prompt.
    page->rereadPorts();
    EXPECT_EQ(page->promptPending, 0);
    gPlayerSetting->kill();
    page->kill();
    giPauseSetPlayerSettingCreator(nullptr);
}

TEST_F(PauseMenu, ItemFourOpensTheFixedCursorPageOnThePausingSidesSlotsAndCodes)
{
    port(0, 0, 0, 0);
    settings[kDatmanCondPadWords + 2] = 14;  // port 0's fixed member: on the bench
    gmPauseRecord r;
    r.pausePort = 0;
    r.pauseSide = 0;
    for (int s = 0; s < 23; ++s)
        r.teams[0].setup.order[s] = std::uint8_t((s + 3) % 23);
    for (int slot = 1; slot <= 10; ++slot)
        r.teams[0].settings[358 + slot - 1] = std::uint8_t(20 + slot);
    auto* page = new giPauseCtrlPage(r);
    sysActorGroupAdd(&owner, page);
    start(page);
    EXPECT_FALSE(itemOff(page, 4));
    EXPECT_EQ(page->cursorOnPitch, 0);
    for (int answer : {8, 7}) {
        owner.codes.clear();
        choose(page, 4);
        EXPECT_EQ(page->state(), 259);
        page->resultFromCode(259);
        EXPECT_EQ(page->state(), 266);
        auto* fixed = dynamic_cast<mnCursorFixedPage*>(page->fixedCursorPage);
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->port, 0);
        EXPECT_EQ(fixed->side, 0);
        // The slot members first, the codes in play in the first formation.
        EXPECT_EQ(fixed->lineUp[0], 3);
        EXPECT_EQ(fixed->lineUp[19], 22);
        EXPECT_EQ(fixed->lineUp[20], 0);
        EXPECT_EQ(fixed->lineUp[179 + 1 + 20 + 1], 21);
        EXPECT_EQ(fixed->lineUp[179 + 1 + 20 + 10], 30);
        // Chosen (7) or cancelled (8): the page goes, the menu comes back.
        if (answer == 7)
            settings[kDatmanCondPadWords + 2] = 5;  // the choice, on the pitch
        page->acceptMessage(answer, id(fixed));
        EXPECT_EQ(page->fixedCursorPage, nullptr);
        EXPECT_EQ(page->state(), 253) << answer;
        EXPECT_EQ(owner.codes.back(), 0x400001A) << answer;
        EXPECT_EQ(page->cursorOnPitch, answer == 7 ? 1 : 0);
    }
    page->kill();
}

}  // namespace
