// The team selection page on the default data set's "tmsl_exhibition",
// "tmsl_common", "home_away" and "tmsl_teampara": the random draw, the one-
// and two-controller flows, the teams written into the match set-up, the
// parameter pentagon and the home/away frame's poses.
#include "prg_select/slTestFixture.h"

#include <map>
#include <set>
#include <tuple>

#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogH.h"
#include "prg/mn/mnSceneScreens.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextNode.h"
#include "prg/select/slHomeAwayFrame.h"
#include "prg/select/slTeamPentagon.h"
#include "prg/select/slTeamSelectControl.h"
#include "prg/select/slTeamSelectPage.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// The pad buttons of the controls' actions: decide, cancel, random, right.
constexpr std::int32_t kDecide = 8, kCancel = 9, kRandom = 16, kRight = 3;
constexpr std::int32_t kRepeat = 0, kPress = 1, kHold = 2;

// Pads that answer per port: (mode, port, button).
std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> gPortPads;
bool portPad(std::int32_t mode, std::int32_t port, std::int32_t button)
{
    if (mode == kRepeat && gPortPads.count({kPress, port, button}) != 0)
        return true;
    return gPortPads.count({mode, port, button}) != 0;
}

// Records what the page tells its parent, with the values.
struct Parent : sysActor {
    bool handleMessage(sysActorMessage* m) override
    {
        messages.push_back({m->code, std::int32_t(std::intptr_t(m->param))});
        return true;
    }
    bool got(std::int32_t code) const
    {
        for (const auto& [c, v] : messages)
            if (c == code)
                return true;
        return false;
    }
    std::int32_t last(std::int32_t code) const
    {
        std::int32_t value = -2;
        for (const auto& [c, v] : messages)
            if (c == code)
                value = v;
        return value;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> messages;
};

class TeamSelect : public sltest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        load(sysFileIdMenuFlowLayouts);
        load(sysFileIdMenuSelectLayouts);
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        gPortPads.clear();
        mnPadSetTestStandIn(&portPad);
    }
    void TearDown() override
    {
        gPortPads.clear();
        if (page != nullptr) {
            sysActor::detach(&parent, page);
            delete page;
            page = nullptr;
        }
        // The frame outlives its page (a killed page ends it with itself).
        delete slHomeAwayFrame::current();
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        MenuFixture::TearDown();
    }
    // An open page; with two controllers the sides have ports 0 and 1,
    // with one both use port 0 (the tests have no current device).
    void open(std::int32_t mode, bool twoControllers)
    {
        page = slTeamSelectPage::create(mode);
        ASSERT_NE(page, nullptr);
        if (twoControllers) {
            page->sidePorts[0] = 0;
            page->sidePorts[1] = 1;
            page->controllerMode = 1;
        }
        sysActor::attachTo(&parent, page);
        ASSERT_TRUE(page->isReadyToOpen());
        ASSERT_EQ(page->broken, 0);
        ASSERT_NE(page->sides[0], nullptr);
        ASSERT_NE(page->sides[1], nullptr);
        for (int s = 0; s < 2; ++s)
            if (page->sides[s]->port == nullptr)
                page->sides[s]->port = mnPadPortAcquire(twoControllers ? s : 0);
        page->state = 3;
        page->onOpened();
    }
    // One frame: the buttons answer, the page polls, the menus move on.
    void frame(std::initializer_list<std::tuple<std::int32_t, std::int32_t, std::int32_t>> pads = {})
    {
        gPortPads.clear();
        for (const auto& p : pads)
            gPortPads.insert(p);
        page->update();
        gPortPads.clear();
        if (slHomeAwayFrame* f = slHomeAwayFrame::current())
            f->update();
        tick();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    mnChoice* grid(int side) const { return page->sides[side]->gridPart(); }
    std::int32_t cell(int side) const { return page->sides[side]->teams->cursorIndex(); }

    datmanTeamInfo* info = nullptr;
    slTeamSelectPage* page = nullptr;
    Parent parent;
};

TEST_F(TeamSelect, BothControlsStartOnTheSixTeamGrid)
{
    open(0, false);
    for (int s = 0; s < 2; ++s) {
        const slTeamSelectControl* c = page->sides[s];
        EXPECT_EQ(c->state, 2);
        ASSERT_NE(c->teams, nullptr);
        ASSERT_EQ(c->teams->lists.size(), 1u);
        const auto& items = c->teams->lists[0].items;
        std::vector<std::uint32_t> keys;
        for (const auto& i : items)
            keys.push_back(i.key);
        EXPECT_EQ(keys, (std::vector<std::uint32_t>{45, 19, 44, 26, 8, 29}));
        EXPECT_EQ(grid(s)->rows, 5);
        EXPECT_EQ(grid(s)->cols, 4);
        EXPECT_EQ(grid(s)->count, 6);
        EXPECT_EQ(c->teams->currentKey(), 45);
    }
    // Held until the page activates a side: no team announced yet.
    EXPECT_EQ(page->sides[0]->currentTeam(), -1);
}

TEST_F(TeamSelect, RandomDrawNeverTheCursorCellNorTheOpponentsTeam)
{
    open(0, false);
    slTeamSelectControl* c = page->sides[0];
    frame();  // side 0 active
    ASSERT_EQ(c->locked, 0);
    std::set<std::int32_t> seen;
    for (int draw = 0; draw < 300; ++draw) {
        const std::int32_t opponent = (draw % 3 == 0) ? -1 : std::int32_t(kSlExhibitionTeams[draw % 6]);
        c->setOpponent(c->category, opponent);
        const std::int32_t before = cell(0);
        c->drawTeam();
        const std::int32_t after = cell(0);
        ASSERT_NE(after, before) << "draw " << draw;
        ASSERT_NE(c->teams->currentKey(), opponent) << "draw " << draw;
        seen.insert(after);
    }
    // Every cell but none stays reachable.
    EXPECT_EQ(seen.size(), 6u);
    // The opponent in another category does not bar its team.
    c->setOpponent(c->category + 1, 19);
    bool drew19 = false;
    for (int draw = 0; draw < 200 && !drew19; ++draw) {
        c->drawTeam();
        drew19 = c->teams->currentKey() == 19;
    }
    EXPECT_TRUE(drew19);
}

TEST_F(TeamSelect, OneTeamListTakesCellZeroAfterThirtyRefusals)
{
    open(0, false);
    slTeamSelectControl* c = page->sides[0];
    frame();
    c->teams->lists[0].items.resize(1);
    c->teams->selectList(0);
    ASSERT_EQ(cell(0), 0);
    EXPECT_EQ(c->drawTeam(), 0);
    EXPECT_EQ(cell(0), 0);
}

TEST_F(TeamSelect, HeldRandomDrawsEvery66Milliseconds)
{
    open(0, false);
    frame();  // side 0 active
    // Frames of 16 ms: a draw moves the cursor at once and then on the
    // first frame at least 66 ms later (80 ms: every fifth frame).
    std::vector<int> drawnAt;
    for (int f = 0; f < 17; ++f) {
        const std::int32_t before = cell(0);
        frame({{kHold, 0, kRandom}});
        if (cell(0) != before)
            drawnAt.push_back(f);
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{0, 5, 10, 15}));
    // Released for a frame: the next press draws at once.
    frame();
    EXPECT_EQ(page->sides[0]->randomMode, 0);
    const std::int32_t before = cell(0);
    frame({{kHold, 0, kRandom}});
    EXPECT_NE(cell(0), before);
}

TEST_F(TeamSelect, OneControllerCancelOnSide1ReturnsToSide0OnItsChoice)
{
    open(0, false);
    frame();
    EXPECT_EQ(page->step, 1);
    frame({{kPress, 0, kRight}});
    frames(1);
    frame({{kPress, 0, kRight}});
    ASSERT_EQ(cell(0), 2);
    EXPECT_EQ(parent.last(0x4000003), 44);
    EXPECT_EQ(parent.last(0x4000004), -1);  // side 1 not active yet
    frame({{kPress, 0, kDecide}});
    EXPECT_EQ(page->sides[0]->state, 3);
    EXPECT_EQ(page->step, 2);
    EXPECT_EQ(page->secondActive, 1);
    frames(30);
    ASSERT_EQ(page->step, 4);
    EXPECT_EQ(page->sides[1]->locked, 0);
    frame({{kPress, 0, kCancel}});
    EXPECT_EQ(page->step, 3);
    EXPECT_EQ(page->secondActive, 0);
    frames(30);
    ASSERT_EQ(page->step, 1);
    EXPECT_EQ(page->sides[0]->state, 2);
    EXPECT_EQ(page->sides[0]->locked, 0);
    EXPECT_EQ(cell(0), 2);
    EXPECT_EQ(page->sides[0]->currentTeam(), 44);
    EXPECT_FALSE(parent.got(0x4000001));
    // Cancelling on side 0 cancels the page.
    frame({{kPress, 0, kCancel}});
    EXPECT_TRUE(parent.got(0x4000001));
    EXPECT_EQ(page->state, 7);
}

TEST_F(TeamSelect, TwoControllersEndWhenBothDecideAndTheTeamsGoIntoTheMatch)
{
    open(0, true);
    frame();
    EXPECT_EQ(page->sides[0]->locked, 0);
    EXPECT_EQ(page->sides[1]->locked, 0);
    // Side 1 takes the third team, side 0 the second.
    frame({{kPress, 1, kRight}});
    frames(1);
    frame({{kPress, 1, kRight}});
    frame({{kPress, 0, kRight}});
    ASSERT_EQ(page->sides[1]->teams->currentKey(), 44);
    ASSERT_EQ(page->sides[0]->teams->currentKey(), 19);
    frame({{kPress, 1, kDecide}});
    frames(3);
    EXPECT_EQ(page->subState, 0);  // the side that decided first waits
    frame({{kPress, 0, kDecide}});
    EXPECT_EQ(page->subState, 3);
    EXPECT_EQ(datmanSideGivenTeamId(0), 19);
    EXPECT_EQ(datmanSideGivenTeamId(1), 44);
    for (int f = 0; f < 120 && !parent.got(7); ++f)
        frame();
    EXPECT_TRUE(parent.got(7));
    EXPECT_EQ(parent.last(0x4000006), 19);
    EXPECT_EQ(parent.last(0x4000007), 44);
}

TEST_F(TeamSelect, PentagonReachesItsTargetsOnTheTenthUpdate)
{
    open(0, false);
    datmanSideRecord* side0 = datmanSideRecordOf(0);
    ASSERT_NE(side0, nullptr);
    const std::uint8_t ratings[5] = {10, 20, 30, 40, 50};
    std::copy(std::begin(ratings), std::end(ratings), side0->ratings);
    slHomeAwayFrame* f = slHomeAwayFrame::current();
    ASSERT_NE(f, nullptr);
    slTeamPentagon* p = f->pentagon(0);
    ASSERT_NE(p, nullptr);
    p->setTeamNow(-1);
    p->animate();
    // Corners: byte 2, byte 1 of the word, the byte, byte 3, byte 0.
    const float expected[5] = {30 * 0.01f, 20 * 0.01f, 50 * 0.01f, 40 * 0.01f, 10 * 0.01f};
    p->setTeamAnimated(298);
    for (int update = 1; update <= 9; ++update) {
        p->animate();
        EXPECT_NE(p->current[2], expected[2]) << update;
    }
    p->animate();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p->current[i], expected[i]) << i;
    EXPECT_EQ(p->animating, 0);
    p->updateVisibility();
    EXPECT_EQ(p->visible, 1);
    // The same team again changes nothing; no team hides it.
    p->setTeamAnimated(298);
    EXPECT_EQ(p->animating, 0);
    p->setTeamNow(-1);
    p->animate();
    p->updateVisibility();
    EXPECT_EQ(p->visible, 0);
}

TEST_F(TeamSelect, FrameShowsOnceAndPosesBeforeItsTransitions)
{
    slHomeAwayFrame* f = slHomeAwayFrame::create(nullptr);
    ASSERT_NE(f, nullptr);
    f->show(true, 2, false);
    ASSERT_NE(f->windowNode, nullptr);
    EXPECT_NE(f->pentagon(0), nullptr);
    EXPECT_NE(f->pentagon(1), nullptr);
    EXPECT_EQ(f->pending, 0);
    f->pending = -1;
    f->show(true, 3, true);  // already shown: nothing changes
    EXPECT_EQ(f->mode, 2);
    EXPECT_EQ(f->pending, -1);
    f->transition(7);
    EXPECT_EQ(f->mode, 1);
    EXPECT_TRUE(f->windowNode->isAnimeTree(8));
    // Closing hides the frame only once its animation has played.
    f->transition(1);
    f->update();
    EXPECT_EQ(f->visibleFlag, 1);
    for (int i = 0; i < 30 && f->pending != -1; ++i) {
        tick();
        f->update();
    }
    EXPECT_EQ(f->visibleFlag, 0);
    EXPECT_EQ(f->windowNode->visible, 0);
    delete f;
    EXPECT_EQ(slHomeAwayFrame::current(), nullptr);
}

TEST_F(TeamSelect, ALayoutWithoutTheSideOneNodeIsRefusedAndThePageBacksOut)
{
    // A "tmsl_exhibition" with its root only, loaded over the data set's.
    std::vector<klvtools::MenuLayout> list;
    std::string why;
    ASSERT_TRUE(klvtools::menuLayoutParse(
        "layout tmsl_exhibition\nversion 0x1001\ntexture plain\nfont wkm\nkey 0 0 0\nnode 0 0\nat 0 0\n", &list, &why))
        << why;
    for (mnOpd* e : loaded)
        mnDataRelease(e);
    loaded.clear();
    load(sysFileIdMenuSelectLayouts);
    load(sysFileIdMenuStage2LayoutsA);
    load(sysFileIdMenuStage2LayoutsB);
    const std::vector<std::uint8_t> bytes = klvtools::menuLayoutFile(list[0]);
    mnOpd* broken = mnDataLoad("tmsl_exhibition.opd", bytes.data(), bytes.size());
    ASSERT_NE(broken, nullptr);
    loaded.push_back(broken);
    mnOpd* common = nullptr;
    {
        const sltest::Bytes block = klvtest::defaultFile(sysFileIdMenuFlowLayouts);
        mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
            if (std::string(name) == "tmsl_common.opd")
                common = mnDataLoad(name, d, n);
            return true;
        });
    }
    ASSERT_NE(common, nullptr);
    loaded.push_back(common);
    page = slTeamSelectPage::create(0);
    sysActor::attachTo(&parent, page);
    EXPECT_TRUE(page->isReadyToOpen());
    EXPECT_EQ(page->broken, 1);
    page->state = 3;
    frame();
    EXPECT_TRUE(parent.got(0x4000001));
    EXPECT_EQ(page->state, 7);
}

}  // namespace

namespace {

TEST_F(TeamSelect, ACategoryItemPastTheLastListShowsTheLastList)
{
    open(0, false);
    slTeamSelectControl* c = page->sides[0];
    // One list: every item shows it.
    EXPECT_EQ(c->listOfItem(0, 4), 0);
    EXPECT_EQ(c->listOfItem(1, 7), 0);
    EXPECT_EQ(c->listOfItem(3, 0), 0);
    // Three lists: category 0 item i is list i, category 1 item i list
    // i + 5, category 3 list 5; past the end the last (2).
    c->teams->lists.resize(3, c->teams->lists[0]);
    const struct {
        std::int32_t category, item, list;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 4, 2}, {1, 0, 2}, {3, 0, 2}};
    for (const auto& k : cases)
        EXPECT_EQ(c->listOfItem(k.category, k.item), k.list) << k.category << " " << k.item;
}

TEST_F(TeamSelect, SecondModeStartsOnTheSetUpsTeamsAndAsksBeforeCancelling)
{
    datmanMatchTeamSet(26, datmanSideRecordOf(0));
    datmanSideRecordOf(1)->givenTeamId = 299;
    ASSERT_EQ(datmanSideGivenTeamId(0), 26);
    open(2, false);
    EXPECT_EQ(page->presetTeams[0], 26);
    EXPECT_EQ(page->sides[0]->teams->currentKey(), 26);
    EXPECT_EQ(cell(0), 3);
    // The side that holds its own team starts on category 2.
    EXPECT_EQ(page->sides[1]->state, 1);
    EXPECT_EQ(page->sides[1]->category, 2);
    frame();
    frame({{kPress, 0, kCancel}});
    EXPECT_EQ(page->dialogOpen, 1);
    EXPECT_EQ(page->subState, 1);
    EXPECT_FALSE(parent.got(0x4000001));
    // The dialog cancelled: side 0 chooses again. An answered dialog ends
    // itself; here the test answers for it, so it ends it.
    mnDialogAgreement* asked = page->dialog;
    ASSERT_NE(asked, nullptr);
    page->acceptMessage(8, 0);
    asked->kill();
    EXPECT_EQ(page->dialogOpen, 0);
    EXPECT_EQ(page->subState, 0);
    EXPECT_EQ(page->sides[0]->locked, 0);
    frame({{kPress, 0, kCancel}});
    ASSERT_EQ(page->dialogOpen, 1);
    // The dialog decided: the page is cancelled.
    asked = page->dialog;
    ASSERT_NE(asked, nullptr);
    page->acceptMessage(7, 0);
    asked->kill();
    EXPECT_TRUE(parent.got(0x4000001));
    EXPECT_EQ(page->state, 7);
}

TEST_F(TeamSelect, TheFlowsSecondModeOpensThePageInItsSecondMode)
{
    mnSceneScreens screens;
    slTeamSelectInstall(screens);
    ASSERT_NE(screens.teamSelectionPage, nullptr);
    ASSERT_NE(screens.storeTeamSettings, nullptr);
    ASSERT_NE(screens.teamNamesToLookup, nullptr);
    for (const auto& [flowMode, pageMode] : {std::pair{0, 0}, std::pair{1, 2}}) {
        mnWindow* w = screens.teamSelectionPage(flowMode);
        auto* p = dynamic_cast<slTeamSelectPage*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pageMode, pageMode);
        delete p;
    }
}

}  // namespace
