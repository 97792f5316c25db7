// The loading light (100 and 400 ms rules, intro, loop and outro), the
// loading screen replacing it, and the easy-help marquee.
#include <gtest/gtest.h>

#include <list>
#include <utility>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnLoadingGuide.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnTextNode.h"
#include "prg/mn/transManager.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvMenuWriter.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

klvtools::MenuLayoutPart dot()
{
    klvtools::MenuLayoutPart p;
    p.positions = {{-16, -16, 0}, {16, -16, 0}, {-16, 16, 0}, {16, 16, 0}};
    p.uvs = {{0, 0}, {4096, 0}, {0, 4096}, {4096, 4096}};
    return p;
}

// A node fading in over frames 0-10 (animation 0), looping (4), fading out
// (1 reverse) and hiding (3 reverse); `nodes` copies of it.
klvtools::MenuLayout fader(const char* name, int nodes, bool withText)
{
    klvtools::MenuLayout l;
    l.name = name;
    l.fonts = {"wkm"};
    klvtools::MenuLayoutKey k;
    k.parts = {dot()};
    if (withText) {
        klvtools::MenuLayoutText t;
        t.width = 100 * 16;
        t.height = 20 * 16;
        k.texts = {t};
    }
    l.keys = {k, k};
    for (int i = 0; i < nodes; ++i) {
        klvtools::MenuLayoutNode n;
        n.keys = {{0, 0}, {1, 10}};
        n.anims = {{0, 0, 0, 0, 10}, {4, 1, 0, 0, 10}, {1, 0, 1, 0, 10}, {3, 0, 1, 0, 10}};
        l.nodes.push_back(n);
    }
    return l;
}

class Loading : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRenderListCreate(3);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        // Font 0: every printable code 10 units wide.
        klvtools::MenuFont f = klvtools::menuGeneratedFont(10, false);
        for (auto& g : f.glyphs)
            g.advance = 10;
        fontBytes = klvtools::menuFontFile(f);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* fd = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(fd->bind(fontBytes.data(), fontBytes.size()));
        fd->refCount = 1;
        fonts->slots[0].font = fd;
        for (const auto& [name, nodes, text] :
             {std::tuple{"loading_light", 1, false}, std::tuple{"loading", 3, false}, std::tuple{"bg_loading", 2, false},
              std::tuple{"loading_member", 5, true}, std::tuple{"cmn_easyhelp", 1, true}}) {
            files.push_back(klvtools::menuLayoutFile(fader(name, nodes, text)));
            layouts.push_back(mnDataLoad(name, files.back().data(), files.back().size()));
            ASSERT_NE(layouts.back(), nullptr) << name;
        }
        transManagerInit();
        controller = mnSystemGet();
        ASSERT_NE(controller, nullptr);
        controller->clock = &fakeClock;
    }
    void TearDown() override
    {
        mnScreenSingletonsDelete();
        transManagerDestroy();
        for (mnOpd* l : layouts)
            mnDataRelease(l);
        mnFontDataManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    // Row 0's current transition and its state, set by hand.
    static void cover(std::int32_t kind, std::int32_t state)
    {
        transManager* m = transManagerPeek();
        m->rows[0].current = kind;
        m->rows[0].units[kind].state = state;
    }
    // `ms` later: the menu nodes advance, then the hooks tick.
    static void frame(std::uint32_t ms)
    {
        gNow += ms;
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->refresh();
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
        mnRootPeek()->tickHooks();
    }
    std::vector<std::uint8_t> fontBytes;
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> layouts;
    mnLoadingController* controller = nullptr;
};

TEST_F(Loading, TheLightWaitsOneHundredMillisecondsOfCover)
{
    cover(2, kTransCovering);
    frame(16);  // the timer starts
    EXPECT_EQ(controller->timerRunning, 1);
    EXPECT_EQ(controller->timerTransition, 2);
    frame(90);
    EXPECT_EQ(controller->lightShown, 0);
    frame(10);  // 100 ms
    EXPECT_EQ(controller->lightShown, 1);
    ASSERT_NE(controller->nodes[0], nullptr);
    EXPECT_EQ(controller->nodes[0]->renderLayer, 3);
    EXPECT_EQ(controller->lightAnim, 0);
    // Intro, then the loop.
    for (int i = 0; i < 20 && controller->lightAnim == 0; ++i)
        frame(17);
    EXPECT_EQ(controller->lightAnim, 4);
    // The cover goes: outro, then the light is gone.
    cover(2, kTransGoingOut);
    frame(16);
    EXPECT_EQ(controller->lightAnim, 1);
    for (int i = 0; i < 20 && controller->lightShown; ++i)
        frame(17);
    EXPECT_EQ(controller->lightShown, 0);
    EXPECT_EQ(controller->nodes[0], nullptr);
    EXPECT_EQ(controller->lightAnim, 255);
}

TEST_F(Loading, ACoverShorterThanTheWaitNeverShowsTheLightAndTransitionThreeWaitsLonger)
{
    cover(3, kTransCovering);
    frame(16);
    EXPECT_EQ(controller->timerTransition, 3);
    frame(300);
    EXPECT_EQ(controller->lightShown, 0);
    cover(3, kTransGoingOut);  // over within 400 ms
    frame(150);
    EXPECT_EQ(controller->timerRunning, 0);
    cover(3, kTransIdle);
    frame(500);
    EXPECT_EQ(controller->lightShown, 0);
    // Another kind covering starts no timer.
    cover(5, kTransCovering);
    frame(16);
    EXPECT_EQ(controller->timerRunning, 0);
    cover(3, kTransCovering);
    frame(16);
    frame(400);
    EXPECT_EQ(controller->lightShown, 1);
}

TEST_F(Loading, ShowingTheLoadingScreenRemovesTheLightFirst)
{
    cover(2, kTransCovering);
    frame(16);
    frame(120);
    ASSERT_EQ(controller->lightShown, 1);
    mnLoadingShow(0);
    EXPECT_EQ(controller->lightShown, 0);
    EXPECT_EQ(controller->lightAnim, 255);
    EXPECT_EQ(controller->screenShown, 1);
    ASSERT_NE(controller->nodes[0], nullptr);
    EXPECT_EQ(controller->nodes[0]->nodeIndex, 1);  // the loading root
    // No guide assignment: the member panels instead.
    ASSERT_NE(controller->nodes[3], nullptr);
    EXPECT_EQ(controller->nodes[3]->nodeIndex, 4);
    EXPECT_EQ(controller->nodes[4]->nodeIndex, 0);
    EXPECT_EQ(controller->memberState, 1);
    cover(2, kTransGoingOut);  // the screen is revealed
    frame(16);
    EXPECT_EQ(controller->memberState, 2);
    // The next cover takes the loading screen away.
    cover(3, kTransCovering);
    frame(16);
    EXPECT_EQ(controller->screenShown, 0);
    EXPECT_EQ(controller->nodes[0], nullptr);
    mnLoadingShow(1);
    mnLoadingHide();
    EXPECT_EQ(controller->screenShown, 0);
    EXPECT_EQ(controller->nodes[0], nullptr);
}

TEST_F(Loading, EasyHelpScrollsOnlyAWideTextTwoSecondsAfterItAppeared)
{
    mnEasyHelp* help = mnEasyHelpGet();
    ASSERT_NE(help, nullptr);
    help->clock = &fakeClock;
    ASSERT_NE(help->text, nullptr);
    ASSERT_NE(help->copy, nullptr);
    EXPECT_EQ(help->panel->visible, 0);

    help->show("narrow");  // 60 units in a 100-unit box
    EXPECT_EQ(help->panel->visible, 1);
    EXPECT_EQ(help->state, 1);
    EXPECT_EQ(help->copy->visible, 0);
    for (int i = 0; i < 20 && help->state == 1; ++i)
        frame(17);
    EXPECT_EQ(help->state, 2);
    frame(5000);
    EXPECT_EQ(help->state, 2);

    help->show("a rather wide help");  // 180 units
    EXPECT_EQ(help->flags & 1, 1);
    EXPECT_EQ(help->widthGap, 180.0f + 52.0f);
    EXPECT_EQ(help->copy->visible, 1);
    for (int i = 0; i < 20 && help->state == 1; ++i)
        frame(17);
    ASSERT_EQ(help->state, 2);
    frame(1990);
    EXPECT_EQ(help->state, 2);
    frame(10);
    EXPECT_EQ(help->state, 3);
    frame(1000);  // 64 units a second
    EXPECT_FLOAT_EQ(help->scroll, 64.0f);
    EXPECT_FLOAT_EQ(help->text->offset[0], -64.0f);
    frame(3000);  // 256 in all: past the lead-in (132), the copy is in view
    EXPECT_EQ(help->wraps, 1);
    EXPECT_EQ(help->copy->visible, 1);
    EXPECT_FLOAT_EQ(help->scroll, 256.0f);
    frame(0);  // past the repeat width (232): the copy took its place
    EXPECT_EQ(help->wraps, 0);
    EXPECT_EQ(help->copy->visible, 0);
    EXPECT_FLOAT_EQ(help->scroll, 256.0f - 232.0f);

    help->hide();
    EXPECT_EQ(help->state, 4);
    for (int i = 0; i < 20 && help->state == 4; ++i)
        frame(17);
    EXPECT_EQ(help->state, 0);
    EXPECT_EQ(help->panel->visible, 0);
}

// With a repeat width of 300 and a lead-in of 100 the trailing copy comes
// into view after 100 / 64 = 1.5625 s of scrolling and the leading copy
// jumps back by 300 after 300 / 64 = 4.6875 s.
TEST_F(Loading, EasyHelpMarqueeLeadInAndRepeat)
{
    mnEasyHelp* help = mnEasyHelpGet();
    ASSERT_NE(help, nullptr);
    help->clock = &fakeClock;
    help->show("a rather wide help");
    for (int i = 0; i < 20 && help->state == 1; ++i)
        frame(17);
    ASSERT_EQ(help->state, 2);
    help->widthGap = 300.0f;
    help->overflowGap = 100.0f;
    frame(2000);
    ASSERT_EQ(help->state, 3);
    help->copy->visible = 0;
    struct Step {
        std::uint32_t ms;  // scrolling time so far
        std::int32_t phase;
        bool trailing;
        float x;  // the leading copy
    } steps[] = {
        {1550, 0, false, -99.2f},
        {1570, 1, true, -100.48f},
        {4680, 1, true, -299.52f},
        {4700, 0, false, -300.8f + 300.0f},
        {6000, 0, false, -384.0f + 300.0f},
        {6260, 1, true, -400.64f + 300.0f},
    };
    std::uint32_t at = 0;
    for (const Step& s : steps) {
        frame(s.ms - at);
        at = s.ms;
        EXPECT_EQ(help->wraps, s.phase) << s.ms;
        EXPECT_EQ(help->copy->visible != 0, s.trailing) << s.ms;
        EXPECT_NEAR(help->text->offset[0], s.x, 1e-3f) << s.ms;
        EXPECT_NEAR(help->copy->offset[0] - help->text->record.x, s.x + 300.0f, 1e-3f) << s.ms;
    }
    // Hiding stops the scroll at once.
    help->hide();
    const float x = help->text->offset[0];
    frame(500);
    EXPECT_EQ(help->text->offset[0], x);
}

// A text that fits never scrolls, however long it stays.
TEST_F(Loading, EasyHelpTextThatFitsStays)
{
    mnEasyHelp* help = mnEasyHelpGet();
    ASSERT_NE(help, nullptr);
    help->clock = &fakeClock;
    help->show("narrow");
    for (int i = 0; i < 20 && help->state == 1; ++i)
        frame(17);
    for (int i = 0; i < 5; ++i)
        frame(60000);
    EXPECT_EQ(help->state, 2);
    EXPECT_EQ(help->text->offset[0], 0.0f);
}

}  // namespace

TEST_F(Loading, MemberPanelsShowBothSidesElevenRows)
{
    // The member panel of the default data set replaces the fixture's.
    const klvtest::Bytes package = klvtest::defaultFile(sysFileIdMenuStage1Layouts);
    std::vector<std::uint8_t> member;
    ASSERT_TRUE(mnPackageEntries(package.data(), package.size(),
                                 [&member](const char* name, const std::uint8_t* data, std::size_t size) {
                                     if (std::string(name).rfind("loading_member", 0) == 0)
                                         member.assign(data, data + size);
                                     return true;
                                 }));
    ASSERT_FALSE(member.empty());
    for (mnOpd*& l : layouts)
        if (l != nullptr && std::string(l->name) == "loading_member") {
            mnDataRelease(l);
            files.push_back(member);
            l = mnDataLoad("loading_member", files.back().data(), files.back().size());
            ASSERT_NE(l, nullptr);
        }
    datmanTeamInfo* info = datmanTeamInfoCreate();
    ASSERT_NE(info, nullptr);
    datmanTeamInfoSet(info);
    datmanSideRecord* home = datmanSideRecordOf(0);
    std::strcpy(reinterpret_cast<char*>(home->teamRecord), "Harbour Town");
    home->givenTeamId = 298;
    for (int i = 0; i < 11; ++i) {
        std::uint8_t* p = home->players[i].personal;
        p[kDatmanPersShirt] = std::uint8_t(i + 1);
        std::snprintf(reinterpret_cast<char*>(p + kDatmanPersData), 20, "Home %d", i);
    }
    // The away side's name is empty, and its last player has a name that
    // runs to the end of its field.
    datmanSideRecord* away = datmanSideRecordOf(1);
    away->teamRecord[0] = 0;
    away->givenTeamId = 299;
    for (int i = 0; i < 11; ++i)
        away->players[i].personal[kDatmanPersShirt] = std::uint8_t(20 + i);
    std::memset(away->players[10].personal + kDatmanPersData, 'x', 66);

    mnLoadingShow(0);
    ASSERT_NE(controller->nodes[3], nullptr);
    ASSERT_NE(controller->nodes[4], nullptr);
    cover(2, kTransGoingOut);
    frame(16);
    EXPECT_EQ(controller->memberState, 2);
    auto text = [](mnNode* n, std::size_t i) {
        auto* t = dynamic_cast<mnTextNode*>(n->widgets[3][i]);
        return t != nullptr ? t->str.text : std::string("?");
    };
    EXPECT_EQ(text(controller->nodes[3], 0), "Harbour Town");
    EXPECT_EQ(text(controller->nodes[4], 0), "QL Team");
    EXPECT_EQ(text(controller->nodes[3], 1), "1");
    EXPECT_EQ(text(controller->nodes[3], 11), "11");
    EXPECT_EQ(text(controller->nodes[3], 12), "Home 0");
    EXPECT_EQ(text(controller->nodes[3], 22), "Home 10");
    EXPECT_EQ(text(controller->nodes[4], 11), "30");
    EXPECT_EQ(text(controller->nodes[4], 22), "");
    // Each panel has its team's emblem place.
    EXPECT_EQ(controller->nodes[3]->widgets[9].size(), 1u);
    EXPECT_EQ(controller->nodes[4]->widgets[9].size(), 1u);
    datmanTeamInfoSet(nullptr);
    datmanTeamInfoDestroy(info);
}

namespace {

// The guide names the buttons of the key configuration: the default
// record, one with two buttons swapped, and a damaged one.
TEST(LoadingGuide, EachPlaceNamesTheButtonAssignedThere)
{
    std::uint8_t record[36] = {1};
    const std::uint8_t setA[8] = {8, 9, 10, 11, 12, 13, 14, 15};
    const std::uint8_t setB[8] = {8, 9, 10, 11, 16, 17, 18, 19};
    std::memcpy(record + 15, setA, 8);
    std::memcpy(record + 23, setB, 8);
    // The guide alone: set A's eight positions in order.
    const std::uint32_t alone[8] = {0x5001F, 0x5001E, 0x50008, 0x50009, 0x50019, 0x50015, 0x50017, 0x50018};
    // Before a match: the action buttons of set A, then of set B.
    const std::uint32_t match[8] = {0x50019, 0x50015, 0x50017, 0x50018, 0x5001D, 0x5001A, 0x5001B, 0x5001C};
    for (std::uint32_t place = 0; place < 8; ++place) {
        EXPECT_EQ(mnLoadingGuideTextIdOf(record, 1, place), alone[place]) << place;
        EXPECT_EQ(mnLoadingGuideTextIdOf(record, 0, place), match[place]) << place;
    }
    // Swapping two of set A's buttons swaps their names.
    std::swap(record[15 + 4], record[15 + 6]);
    EXPECT_EQ(mnLoadingGuideTextIdOf(record, 0, 0), 0x50017u);
    EXPECT_EQ(mnLoadingGuideTextIdOf(record, 0, 2), 0x50019u);
    // A code that is no button leaves its place empty; so do a place past
    // the eighth and a missing record.
    record[23 + 7] = 3;
    EXPECT_EQ(mnLoadingGuideTextIdOf(record, 0, 7), 0u);
    EXPECT_EQ(mnLoadingGuideTextIdOf(record, 1, 8), 0u);
    EXPECT_EQ(mnLoadingGuideTextIdOf(nullptr, 1, 0), 0u);
    EXPECT_EQ(mnKeyButtonNameTextId(7), 0u);
    EXPECT_EQ(mnKeyButtonNameTextId(20), 0u);
}

}  // namespace
