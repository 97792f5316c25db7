// The stadium selection page and the environment page on the default data
// set's layouts and pictures: the carousel's pictures, the browser's
// repeat rule and random pick, the conditions sub-page, the messages to
// the owner, and a layout without the nodes a page makes.
#include "prg_select/slTestFixture.h"

#include <algorithm>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnTextNode.h"
#include "prg/select/slEnvSetting.h"
#include "prg/select/slStadiumEnv.h"
#include "prg/select/slStadiumPackages.h"
#include "prg/select/slStadiumSelect.h"
#include "prg/select/slSysMenu.h"
#include "prg/system/utility/sysRandom.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuTex.h"

namespace {

using sltest::gMenuPad;

constexpr std::int32_t kPress = 1, kHold = 2;
// The menu pad's buttons of the page controllers' actions.
constexpr std::int32_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kDecide = 8, kCancel = 9, kThird = 16, kFourth = 17;

std::uint32_t gMs = 0;
std::uint32_t handMs() { return gMs; }

class StadiumPages : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        for (sysFileId id : {kSlStadiumLayouts, kSlEnvLayoutPackage})
            load(id);
        const sltest::Bytes pictures = klvtest::defaultFile(kSlStadiumTextures);
        ASSERT_TRUE(mnPackageEntries(pictures.data(), pictures.size(),
                                     [&](const char* name, const std::uint8_t* d, std::size_t n) {
                                         mnTexHandle* h = mnTexAcquire(d, n, name);
                                         if (h != nullptr)
                                             textures.push_back(h);
                                         return h != nullptr;
                                     }));
        if (datmanOptionCurrent() == nullptr)
            own = datmanOptionCurrentCreate();
        datmanOptionBlockReset(datmanOptionBlock());
        datmanConditionReset(datmanConditionBlock());
        savedRandom = sysRandomProgram;
        sysRandomProgram = sysRandomSeeded(99);
        slStadiumEnvInit();
        gMs = 5000;
        slStadiumClock = &handMs;
    }
    void TearDown() override
    {
        slStadiumClock = nullptr;
        sysRandomProgram = savedRandom;
        if (own != nullptr)
            datmanOptionCurrentDestroy(own);
        for (mnTexHandle* h : textures)
            mnTexRelease(h);
        MenuFixture::TearDown();
        gpuTexJobPump();  // the textures' releases the teardown queued
    }
    template <class Page>
    void open(Page* page)
    {
        ASSERT_NE(page, nullptr);
        sysActor::attachTo(&owner, page);
        ASSERT_TRUE(page->isReadyToOpen());
        page->state = 3;
        page->onOpened();
        // The tests have no current device (port 16): the first port.
        for (mnControlEntry& c : page->controls)
            if (c.control != nullptr && c.control->port == nullptr)
                c.control->port = mnPadPortAcquire(0);
    }
    // One frame with the buttons answering in the given mode.
    std::int32_t frame(mnPage* page, std::initializer_list<std::pair<std::int32_t, std::int32_t>> buttons = {},
                       std::uint32_t ms = 16)
    {
        gMenuPad.clear();
        for (auto b : buttons)
            gMenuPad.insert(b);
        gMs += ms;
        const std::int32_t r = page->pollResult();
        gMenuPad.clear();
        return r;
    }
    static std::string text(mnNode* node, std::size_t i)
    {
        if (node == nullptr || i >= node->widgets[3].size())
            return "(none)";
        auto* t = dynamic_cast<mnTextNode*>(node->widgets[3][i]);
        return t != nullptr ? t->str.text : "(none)";
    }

    sltest::Owner owner;
    std::vector<mnTexHandle*> textures;
    datmanOptionRecord* own = nullptr;
    sysRandomState savedRandom;
};

TEST_F(StadiumPages, PicturesAroundPositionZeroInTheLayoutsSlots)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    ASSERT_NE(page->browser, nullptr);
    mnOpd* layout = mnDataFind("stadium_select");
    ASSERT_NE(layout, nullptr);
    // Ring positions 11-14 and 0-4 are stadiums 11, 9, 1, 4, 8, 13, 14,
    // 15, 6.
    const char* names[9] = {"sta_x19", "sta_x13", "sta_x01", "sta_x06", "sta_x11",
                            "sta_x31", "sta_x32", "sta_x33", "sta_x09"};
    for (int i = 0; i < 9; ++i) {
        const mnTexHandle* h = layout->textures[std::size_t(i + 1)];
        ASSERT_NE(h, nullptr) << i;
        EXPECT_STREQ(h->name, names[i]) << i;
    }
    EXPECT_EQ(text(page->browser->node, 0), "1/15");
    page->kill();
}

TEST_F(StadiumPages, BrowserStepsOnceThenAfter200msThenEveryFrame)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    slStadiumBrowser* b = page->browser;
    ASSERT_NE(b, nullptr);
    // No slide to wait for: the browser's node plays none.
    b->spin.node = nullptr;
    frame(page, {{kHold, kRight}});
    EXPECT_EQ(b->position, 1);
    frame(page, {{kHold, kRight}}, 100);
    frame(page, {{kHold, kRight}}, 83);
    EXPECT_EQ(b->position, 1);  // 183 ms
    frame(page, {{kHold, kRight}}, 17);
    EXPECT_EQ(b->position, 2);  // 200 ms
    frame(page, {{kHold, kRight}}, 16);
    EXPECT_EQ(b->position, 3);
    frame(page, {{kHold, kRight}}, 16);
    EXPECT_EQ(b->position, 4);
    // Released, then left: the first press steps at once again.
    frame(page);
    frame(page, {{kHold, kLeft}});
    EXPECT_EQ(b->position, 3);
    frame(page, {{kHold, kLeft}});
    EXPECT_EQ(b->position, 3);
    // Position 15 of 15 steps to 1 of 15.
    frame(page);
    b->position = 14;
    frame(page, {{kHold, kRight}});
    EXPECT_EQ(b->position, 0);
    EXPECT_EQ(text(b->node, 0), "1/15");
    page->kill();
}

TEST_F(StadiumPages, BrowserWaitsForTheSlide)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    slStadiumBrowser* b = page->browser;
    frame(page, {{kHold, kRight}});
    EXPECT_EQ(b->position, 1);
    EXPECT_EQ(b->spin.pending, 7);
    // Held for 300 ms while the slide still plays: no further step.
    frame(page, {{kHold, kRight}}, 300);
    EXPECT_EQ(b->position, 1);
    for (int f = 0; f < 20 && carouselBusy(&b->spin); ++f)
        tick();
    EXPECT_FALSE(carouselBusy(&b->spin));
    frame(page, {{kHold, kRight}});
    EXPECT_EQ(b->position, 2);
    page->kill();
}

// Once a slide has ended the browser shows the pictures around the new
// position from its resting pose: the middle cell (cell 4, 110 wide around
// the centre, from x -55) shows the stored stadium's picture. One step
// right from position 0 is position 1, stadium 13, picture "sta_x31"; a
// pose left at the end of the slide would show position 2's in the middle.
TEST_F(StadiumPages, AfterASlideTheMiddleCellShowsTheStoredStadium)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    slStadiumBrowser* b = page->browser;
    ASSERT_NE(b, nullptr);
    frame(page, {{kHold, kRight}});
    ASSERT_EQ(b->position, 1);
    mnNode* n = b->spin.node;
    ASSERT_NE(n, nullptr);
    // The browser's next frame after the slide refreshes it.
    for (int f = 0; f < 20 && n->isAnimeTree(7); ++f)
        tick();
    ASSERT_FALSE(n->isAnimeTree(7));
    frame(page);
    tick();
    EXPECT_EQ(page->stadiumId(), 13);
    ASSERT_NE(n->currentKey, nullptr);
    ASSERT_GE(n->currentKey->parts.size(), 5u);
    const mnPartRec& middle = n->currentKey->parts[4];
    ASSERT_FALSE(middle.shapes.empty());
    EXPECT_EQ(middle.shapes[0].x, -55 * 16);
    EXPECT_FLOAT_EQ(n->blend, 0.0f);
    const mnTexHandle* h = mnDataFind("stadium_select")->textures[middle.texture];
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->name, "sta_x31");
    page->kill();
}

TEST_F(StadiumPages, RandomPickIsNeverTheCurrentPositionAndWaits66ms)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    slStadiumBrowser* b = page->browser;
    b->spin.node = nullptr;
    std::uint8_t last = b->position;
    for (int k = 0; k < 60; ++k) {
        frame(page);
        frame(page, {{kHold, kThird}});
        EXPECT_NE(b->position, last);
        EXPECT_LT(b->position, 15);
        last = b->position;
    }
    EXPECT_EQ(b->changed, 1);
    // While held: not again within 66 ms, then again.
    frame(page, {{kHold, kThird}}, 16);
    frame(page, {{kHold, kThird}}, 49);
    EXPECT_EQ(b->position, last);
    frame(page, {{kHold, kThird}}, 17);
    EXPECT_NE(b->position, last);
    page->kill();
}

TEST_F(StadiumPages, OwnerHearsThePositionAndTheDecision)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    page->browser->spin.node = nullptr;
    frame(page, {{kHold, kRight}});
    frame(page);
    ASSERT_GE(owner.codes.size(), 2u);
    EXPECT_EQ(owner.codes.back(), 0x4000005);
    // Decide: the page closes (answer 1), then leaves storing the
    // conditions and the match environment of stadium position 1 (id 13).
    std::int32_t r = 0;
    for (int f = 0; f < 5 && r == 0; ++f)
        r = frame(page, {{kPress, kDecide}});
    EXPECT_EQ(r, 1);
    page->conditions[0] = 2;
    page->onClosed();
    EXPECT_EQ(owner.codes.back(), 7);
    EXPECT_EQ(datmanOptionBlock()[1], 2);
    EXPECT_EQ(datmanConditionBlock()[36], 13);
    EXPECT_EQ(datmanConditionBlock()[37], 2);
    page->kill();

    slStadiumSelect* again = slStadiumSelectCreate();
    open(again);
    owner.codes.clear();
    r = 0;
    for (int f = 0; f < 5 && r == 0; ++f)
        r = frame(again, {{kPress, kCancel}});
    EXPECT_EQ(r, 2);
    EXPECT_NE(std::find(owner.codes.begin(), owner.codes.end(), 0x4000001), owner.codes.end());
    again->kill();
}

TEST_F(StadiumPages, ConditionsSubPageAsksOnceBeforeDroppingChanges)
{
    slStadiumSelect* page = slStadiumSelectCreate();
    open(page);
    // The fourth button opens the conditions on the sub-panel.
    std::int32_t r = frame(page, {{kPress, kFourth}});
    EXPECT_EQ(r, 0);
    ASSERT_NE(page->conditionsPage, nullptr);
    slStadiumEnvPage* sub = page->conditionsPage;
    ASSERT_TRUE(sub->isReadyToOpen());
    sub->state = 3;
    for (mnControlEntry& c : sub->controls)
        if (c.control != nullptr && c.control->port == nullptr)
            c.control->port = mnPadPortAcquire(0);
    EXPECT_EQ(page->panel->visible, 1);
    // Right on the first row: time of day 0 -> 1.
    frame(sub, {{0, kRight}});
    EXPECT_EQ(page->conditions[0], 1);
    // Cancel asks (the dialog is the sub-page's child) and holds.
    EXPECT_EQ(frame(sub, {{kPress, kCancel}}), 0);
    EXPECT_EQ(sub->asked, 1);
    EXPECT_NE(sub->dialog, nullptr);
    // "No": the sub-page stays with the change.
    sub->acceptMessage(8, 0);
    EXPECT_EQ(sub->asked, 0);
    EXPECT_EQ(page->conditions[0], 1);
    // Cancel again asks again; "yes" drops the change and closes.
    EXPECT_EQ(frame(sub, {{kPress, kCancel}}), 0);
    sub->acceptMessage(7, 0);
    EXPECT_EQ(frame(sub), 2);
    EXPECT_EQ(page->conditions[0], 0);
    // The sub-page's end gives the page its browser back.
    page->acceptMessage(8, reinterpret_cast<std::uintptr_t>(sub));
    EXPECT_EQ(page->conditionsPage, nullptr);
    EXPECT_EQ(page->panel->visible, 0);
    EXPECT_EQ(page->controls.front().enabled, 1);
    page->kill();
}

TEST_F(StadiumPages, EnvironmentPageStepsEntriesAndStoresOnLeaving)
{
    slEnvSetting* page = slEnvSettingCreate();
    open(page);
    ASSERT_EQ(page->built, 1);
    ASSERT_NE(page->choice, nullptr);
    // From the leave row down to item 1 (the match length): 5 -> 10 -> 15.
    frame(page, {{0, kDown}});
    frame(page, {{0, kDown}});
    EXPECT_EQ(page->choice->row, 1);
    frame(page, {{0, kRight}});
    frame(page, {{0, kRight}});
    EXPECT_EQ(page->entries[1], 2);
    // The stadium row counts its entry among the twelve and plays the
    // stadium's own mark (7 + its id).
    page->entries[kSlEnvStadiumItem] = 7;
    page->refresh();
    mnNode* stadiumRow = page->pageRoot->childNodes[0]->childNodes[6];
    ASSERT_FALSE(stadiumRow->childNodes.empty());
    EXPECT_EQ(text(stadiumRow->childNodes[0], 0), "8 / 12");
    EXPECT_EQ(stadiumRow->childNodes[0]->currentAnim, 14);
    page->entries[kSlEnvStadiumItem] = 0;
    page->refresh();
    // Decide on a row opens the system settings menu over the hidden page,
    // with its language entry; when it ends the page is back.
    EXPECT_EQ(frame(page, {{kPress, kDecide}}), 0);
    EXPECT_EQ(page->subScreen, slEnvSetting::kOpen);
    EXPECT_EQ(page->pageRoot->visible, 0);
    auto* menu = dynamic_cast<slSysMenuPage*>(page->systemMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->pageFlags & 0x100u, 0u);
    menu->kill();
    EXPECT_EQ(page->systemMenu, nullptr);
    EXPECT_EQ(page->pageRoot->visible, 1);
    EXPECT_EQ(frame(page), 0);
    EXPECT_EQ(page->subScreen, slEnvSetting::kNone);
    // Up twice to the leave row, decide: the page closes and stores.
    frame(page, {{0, kUp}});
    frame(page, {{0, kUp}});
    EXPECT_EQ(page->choice->row, slEnvSettingChoice::kLeaveRow);
    EXPECT_EQ(frame(page, {{kPress, kDecide}}), 1);
    page->onClosed();
    EXPECT_EQ(owner.codes.back(), 7);
    EXPECT_EQ(datmanOptionBlock()[12], 2);
    EXPECT_EQ(datmanConditionBlock()[4], 15);  // the match reads its minutes there
    page->kill();
}

TEST_F(StadiumPages, LayoutsWithoutThePagesNodesAreRefusedByName)
{
    // Replace both layouts by one node each.
    for (mnOpd* e : loaded)
        mnDataRelease(e);
    loaded.clear();
    const std::string src = "layout stadium_select\nversion 0x1001\nfont wkm\nkey 0 0 0\nnode 0 0\nat 0 0\n"
                            "layout env_setting_ex\nversion 0x1001\nfont wkm\nkey 0 0 0\nnode 0 0\nat 0 0\n";
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    ASSERT_TRUE(klvtools::menuLayoutParse(src, &list, &why)) << why;
    std::vector<std::vector<std::uint8_t>> files;
    for (const klvtools::MenuLayout& l : list) {
        files.push_back(klvtools::menuLayoutFile(l));
        loaded.push_back(mnDataLoad((l.name + ".opd").c_str(), files.back().data(), files.back().size()));
        ASSERT_NE(loaded.back(), nullptr);
    }
    testing::internal::CaptureStderr();
    slStadiumSelect* stadium = slStadiumSelectCreate();
    open(stadium);
    slEnvSetting* env = slEnvSettingCreate();
    open(env);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"stadium_select\" has no node 4"), std::string::npos) << err;
    EXPECT_NE(err.find("\"env_setting_ex\""), std::string::npos) << err;
    // Both go back instead of waiting.
    EXPECT_EQ(stadium->pollResult(), 2);
    EXPECT_EQ(env->pollResult(), 2);
    stadium->kill();
    env->kill();
}

}  // namespace
