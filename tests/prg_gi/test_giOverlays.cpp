// The overlay director's routing, the replay panel and the shoot-out score
// panel.
#include "../prg_online2D/overlayFixture.h"

#include <algorithm>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/mn/mnTextNode.h"
#include "prg/gameSound/match/sndMatchMessages.h"
#include "prg/gi/giOverlayDirectorImpl.h"
#include "prg/gi/giPkScorePanel.h"
#include "prg/gi/giReplayPanel.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFooter.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPackage.h"
#include "prg/online2D/mnCaptionWindow.h"
#include "prg/mnUtility/mnGameTex.h"
#include "prg/online2D/mnHudWindow.h"

using namespace overlaytest;

namespace {

// Each manager is looked up without being created, and its list is skipped when there is none.
void dropPackages(mnWindow* w)
{
    // The tests load the layouts themselves: the packages the window took
    // are handed back as its destructor would.
    if (mnOpsManager* m = mnOpsManagerPeek())
        for (std::uint32_t id : w->layoutPackages)
            m->release(id);
    if (mnTxsManager* m = mnTxsManagerPeek())
        for (std::uint32_t id : w->texturePackages)
            m->release(id);
    if (mnStrDataManager* m = mnStrDataManagerPeek())
        for (std::uint32_t id : w->textPackages)
            m->release(id);
    // With the lists empty, the window's destructor has nothing left to release, so no package is
    // handed back twice.
    w->texturePackages.clear();
    w->layoutPackages.clear();
    w->textPackages.clear();
}

// Builds a director under a plain parent actor. "game_00" and "game_01" are loaded here but
// "game_02" is not, so each test decides through loadInfo() when, and in what shape, the info
// board gets its layout.
class Director : public MenuSystem {
protected:
    void SetUp() override
    {
        MenuSystem::SetUp();
        ASSERT_NE(load("game_00"), nullptr);
        ASSERT_NE(load("game_01"), nullptr);
        parent = new sysActor();
        // The registry has to exist before the director, whose creation returns null without one.
        registry = gameListenerRegistry::create(parent);
        ASSERT_NE(registry, nullptr);
        d = dynamic_cast<giOverlayDirector*>(giOverlayDirectorCreate(parent));
        ASSERT_NE(d, nullptr);
        // Only the three standing overlays exist at this point; the slots for the replay,
        // shoot-out and entrance panels are empty, hence the null check.
        for (mnWindow* w : d->overlays)
            if (w != nullptr)
                dropPackages(w);
    }
    void TearDown() override
    {
        // The actors go first, while the menu system their windows belong to still stands.
        sysActor::killTree(parent, true);
        mnGameTexDestroy();
        MenuSystem::TearDown();
    }
    // Looked up in the director's table on every call, so the result is null once the director has
    // ended that overlay.
    mnHudWindow* hud() const { return dynamic_cast<mnHudWindow*>(d->overlays[giOverlayDirector::kMain]); }
    mnCaptionWindow* caption() const { return dynamic_cast<mnCaptionWindow*>(d->overlays[giOverlayDirector::kCaption]); }
    // The HUD, the info board and the caption window opened as the match
    // opens them.
    void openOverlays()
    {
        for (mnWindow* w : {static_cast<mnWindow*>(hud()), d->overlays[giOverlayDirector::kInfo],
                            static_cast<mnWindow*>(caption())})
            open(w);
    }
    void post(sysActorMessage& m) { sysActorPostMessage(&m, d); }
    // With `whole` false the layout carries the right name but a single node, so the board finds
    // it and then refuses it, which differs from a layout that is not there yet.
    void loadInfo(bool whole)
    {
        if (whole) {
            ASSERT_NE(load("game_02"), nullptr);
        } else {
            // The buffer is kept in the fixture so that it outlives this call.
            files.emplace_back();
            mnOpd* l = loadLayout("layout game_02\nversion 0x1001\nkey 0 0 0\nnode 0 0\nat 0 0\n", &files.back());
            ASSERT_NE(l, nullptr);
            layouts.push_back(l);
        }
    }

    sysActor* parent = nullptr;
    gameListenerRegistry* registry = nullptr;
    giOverlayDirector* d = nullptr;
};

TEST_F(Director, MakesTheThreeStandingOverlaysAsLinkedChildren)
{
    EXPECT_EQ(d->owner, parent);
    for (int slot : {giOverlayDirector::kMain, giOverlayDirector::kInfo, giOverlayDirector::kCaption}) {
        ASSERT_NE(d->overlays[slot], nullptr) << slot;
        EXPECT_EQ(d->overlays[slot]->owner, d);
        EXPECT_TRUE(sysActor::isLinkedTo(d, d->overlays[slot]));
    }
    EXPECT_NE(std::find(registry->listeners.begin(), registry->listeners.end(), d), registry->listeners.end());
}

// The director's `active` flag opens only in update(), once all three overlays are ready. Until
// then messages are dropped, not stored for later.
TEST_F(Director, NothingIsForwardedBeforeTheThreeOverlaysAreReady)
{
    open(hud());
    open(d->overlays[giOverlayDirector::kInfo]);  // "game_02" is not loaded yet
    // The HUD is open by itself, so the score that stays 0 below is the director's doing and not
    // the HUD's.
    ASSERT_TRUE(hud()->active);
    d->update();
    EXPECT_EQ(d->active, 0u);
    gameEventNotify early = goalNote(6, 3, 0, 7, 1, 0);
    post(early);
    EXPECT_EQ(hud()->scores[0], 0u);

    loadInfo(true);
    open(d->overlays[giOverlayDirector::kInfo]);
    open(caption());
    d->update();
    ASSERT_EQ(d->active, 1u);
    gameEventNotify goal = goalNote(6, 3, 0, 7, 2, 0);
    post(goal);
    EXPECT_EQ(hud()->scores[0], 2u);
    // The count is 1 and not 2: the early goal was not held back and delivered late.
    EXPECT_EQ(caption()->goalCount[0], 1);
    // Delivered once although the registry's notifications come forced.
    gameEventNotify forced = goalNote(6, 4, 0, 7, 3, 0);
    // A forced message must still raise the count by one, from 1 to 2.
    forced.force = 1;
    post(forced);
    EXPECT_EQ(caption()->goalCount[0], 2);
}

// The match's per-frame feed reaches the HUD through the director: the
// left name panel names squad slot 7 of side 0, the player port 0 holds.
TEST_F(Director, TheFrameFeedNamesThePlayerPortZeroHoldsOnTheHud)
{
    loadInfo(true);
    openOverlays();
    d->update();
    ASSERT_EQ(d->active, 1u);
    auto* manager = new game::Manager();
    manager->runState = 3;
    manager->cursors = new game::CursorManager();
    // The name is found through a chain: cursor 0 belongs to controller 0 and holds actor 5, entry
    // 5 is this player, and side 0 with squad slot 7 gives "name[HOME:07]".
    game::Player home7(0, 7, nullptr);
    manager->actors.entries[5].actor = &home7;
    manager->cursors->cursor[0].controller = 0;
    manager->cursors->cursor[0].held = 5;

    gameEventNotify period = periodNote(0);
    post(period);
    gameMatchInfo info;
    gameEventMessageInit(&info);
    post(info);
    hud()->update();
    hud()->update();
    EXPECT_EQ(hud()->panels[0].nameCode, 7);
    const mnTextNode* left = mnOverlayText(hud()->node(8), 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(std::string(left->str.text), "name[HOME:07]");

    // The player lives on the stack, so its entry is emptied before the manager is deleted.
    manager->actors.entries[5].actor = nullptr;
    delete manager;
}

// A refused layout leaves its error text on the board but counts as ready, so the director still
// becomes active and the HUD gets its goals.
TEST_F(Director, AnOverlayWhoseLayoutIsRefusedDoesNotHoldTheOthers)
{
    loadInfo(false);  // "game_02" without its nodes
    openOverlays();
    auto* info = dynamic_cast<mnOverlayWindow*>(d->overlays[giOverlayDirector::kInfo]);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->error.find("\"game_02\""), std::string::npos);
    d->update();
    EXPECT_EQ(d->active, 1u);
    gameEventNotify goal = goalNote(6, 3, 1, 7, 0, 4);
    post(goal);
    EXPECT_EQ(hud()->scores[1], 4u);
    sysActorMessage replay;
    // 0x300001D starts a replay and 0x300001E ends it.
    replay.code = 0x300001D;
    post(replay);  // reaches the refused board too, which ignores it
    EXPECT_TRUE(hud()->replay);
}

// Uses no fixture, because the fixture would bring the data this case has to do without. The
// managers are therefore made by hand.
TEST(OverlayPackages, AnOverlayWhosePackageNeverLoadsStaysOffAndHoldsNobody)
{
    // No data archives at all: the HUD's packages can never load.
    mnEnvGet();
    mnRenderListsGet();
    mnRootGet();
    mnDataManagerCreate();
    mnTexManagerCreate();
    mnHudWindow* hud = mnHudWindowCreate();
    // The reason must also reach stderr with the package's name, so the output is captured while
    // the window updates. Fetching it ends the capture.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5 && !hud->ready; ++i)
        hud->update();
    const std::string err = testing::internal::GetCapturedStderr();
    // `ready` means that waiting is over, not that loading worked; `active` tells the two apart. A
    // director that waited for `active` would wait for good here.
    EXPECT_TRUE(hud->ready);
    EXPECT_FALSE(hud->active);
    EXPECT_NE(hud->error.find("will never load"), std::string::npos) << hud->error;
    EXPECT_NE(err.find("\"game_00\""), std::string::npos) << err;
    EXPECT_TRUE(giOverlayReady(hud));
    delete hud;
    // Taken down in the reverse order of creation, after the window that uses them.
    mnTexManagerDestroy();
    mnDataManagerDestroy();
    mnRootDelete();
    mnRenderListsFree();
    mnEnvDestroy();
}

// The first start message makes the panel and a second one keeps it. The end message empties the
// slot and also reaches the HUD, whose replay flag clears.
TEST_F(Director, OneReplayPanelAtATimeEndedWithTheReplay)
{
    loadInfo(true);
    openOverlays();
    d->update();
    ASSERT_EQ(d->active, 1u);
    sysActorMessage start;
    start.code = 0x300001D;
    post(start);
    mnWindow* panel = d->overlays[giOverlayDirector::kReplay];
    ASSERT_NE(panel, nullptr);
    post(start);
    EXPECT_EQ(d->overlays[giOverlayDirector::kReplay], panel);
    // The slot alone would not show a second panel linked beside the first, so the director's
    // children are counted too.
    EXPECT_EQ(std::count_if(d->children.begin(), d->children.end(),
                            [](sysActor* a) { return dynamic_cast<giReplayPanel*>(a) != nullptr; }),
              1);
    sysActorMessage end;
    end.code = 0x300001E;
    post(end);
    EXPECT_EQ(d->overlays[giOverlayDirector::kReplay], nullptr);
    EXPECT_FALSE(hud()->replay);
}

// The kind 30 note makes the panel only while the manager's run state is 3. The same note is
// ignored at state 2, and a repeat at state 3 keeps the panel already there.
TEST_F(Director, TheShootOutPanelComesOnceWhileTheMatchRuns)
{
    loadInfo(true);
    openOverlays();
    d->update();
    auto* manager = new game::Manager();
    gameEventNotify kind30 = bytesNote(30, {{20, 3}});
    manager->runState = 2;
    post(kind30);
    EXPECT_EQ(d->overlays[giOverlayDirector::kPenalty], nullptr);
    manager->runState = 3;
    post(kind30);
    mnWindow* pk = d->overlays[giOverlayDirector::kPenalty];
    EXPECT_NE(dynamic_cast<pkScorePanel*>(pk), nullptr);
    post(kind30);
    EXPECT_EQ(d->overlays[giOverlayDirector::kPenalty], pk);
    delete manager;
}

TEST_F(Director, TheEntranceBoardComesOnceAndGoesWithTheCeremony)
{
    loadInfo(true);
    openOverlays();
    d->update();
    giOverlayDirectorEnter(d, 1);
    mnWindow* enter = d->overlays[giOverlayDirector::kEnter];
    ASSERT_NE(dynamic_cast<mnEntranceWindow*>(enter), nullptr);
    EXPECT_EQ(dynamic_cast<mnEntranceWindow*>(enter)->side, 1);
    // Asking again, even for the other side, changes nothing while a board is up: the board made
    // for side 1 stays.
    giOverlayDirectorEnter(d, 0);
    EXPECT_EQ(d->overlays[giOverlayDirector::kEnter], enter);
    // The entrance ceremony's end (flag clear, ceremony 0) ends the board.
    demoCeremonySwitch off;
    off.flag = 0;
    off.ceremony = 0;
    post(off);
    EXPECT_EQ(d->overlays[giOverlayDirector::kEnter], nullptr);
    // The ending ceremony's start ends the standing overlays.
    demoCeremonySwitch ending;
    // Flag and ceremony are read together: 0 and 0 ended only the entrance board, while 1 and 1
    // ends the HUD, the info board and the caption window.
    ending.flag = 1;
    ending.ceremony = 1;
    post(ending);
    EXPECT_EQ(d->overlays[giOverlayDirector::kMain], nullptr);
    EXPECT_EQ(d->overlays[giOverlayDirector::kInfo], nullptr);
    EXPECT_EQ(d->overlays[giOverlayDirector::kCaption], nullptr);
}

// The registry is deleted by hand and its pointer cleared. Creation then has to answer null
// instead of making a director that could not be told of events.
TEST_F(Director, WithoutTheListenerRegistryThereIsNoDirector)
{
    sysActor other;
    delete registry;
    registry = nullptr;
    EXPECT_EQ(giOverlayDirectorCreate(&other), nullptr);
}

// ---------------------------------------------------------------- shoot-out panel

TEST(PkScore, DigitsOfAScore)
{
    // A digit d is shown by animation 5 + d, and 255 marks a place that is not used. Below 10 only
    // the single place is set; from 10 on tens and units are: 57 gives 5 + 5 = 10 and 5 + 7 = 12.
    // Scores above 99 show as 99, so 123 gives 14 and 14.
    struct Case {
        std::int32_t score;
        std::uint32_t single, tens, units;
    } cases[] = {{0, 5, 255, 255}, {9, 14, 255, 255}, {10, 255, 6, 5}, {57, 255, 10, 12}, {99, 255, 14, 14},
                 {123, 255, 14, 14}};
    for (const Case& c : cases) {
        const giPkDigits g = giPkScoreDigits(c.score);
        EXPECT_EQ(g.anim[0], c.single) << c.score;
        EXPECT_EQ(g.anim[1], c.tens) << c.score;
        EXPECT_EQ(g.anim[2], c.units) << c.score;
    }
}

// Opens the shoot-out panel alone, without a director, so the tests hand their notes straight to
// handleMessage().
class PkPanel : public MenuSystem {
protected:
    void SetUp() override
    {
        MenuSystem::SetUp();
        ASSERT_NE(load("pk_score"), nullptr);
        panel = pkScorePanelCreate();
        // Done before the window opens, so that it runs on the layout loaded here and not on
        // packages of its own.
        dropPackages(panel);
        open(panel);
        ASSERT_EQ(panel->state, 3);
        ASSERT_NE(panel->scorePanel, nullptr);
    }
    void TearDown() override
    {
        delete panel;
        MenuSystem::TearDown();
    }
    // Kind 24: kick number, side, series flag, scored, squad index, shirt.
    void kick(std::uint16_t number, std::uint8_t side, std::uint8_t series, std::uint8_t scored)
    {
        // Each pair is a byte position and its value. The kick number takes two bytes, low byte
        // first, so kick 6 is stored as 6, 0. The fixed 9 and 14 become the kicker text "14
        // name[HOME:09]".
        gameEventNotify n = bytesNote(24, {{20, std::uint8_t(number)},
                                           {21, std::uint8_t(number >> 8)},
                                           {22, side},
                                           {23, series},
                                           {24, scored},
                                           {28, 9},
                                           {32, 14}});
        panel->handleMessage(&n);
    }
    // The ten marks are children 6 to 15 of the panel's first child. Side 0 starts at mark 0 and
    // side 1 at mark 5.
    mnNode* mark(std::size_t i) const { return panel->scorePanel->childNodes.at(0)->childNodes.at(6 + i); }
    pkScorePanel* panel = nullptr;
};

TEST_F(PkPanel, MarksAGoalAndAMissOnceAndClearsForANewSeries)
{
    kick(1, 0, 1, 1);
    // Animation 15 marks a goal and 17 a miss.
    EXPECT_EQ(panel->marks[0], 15);
    EXPECT_EQ(mark(0)->currentAnim, 15);
    EXPECT_EQ(panel->kickerText, "14 name[HOME:09]");
    kick(1, 1, 1, 0);
    EXPECT_EQ(panel->marks[5], 17);
    EXPECT_EQ(mark(5)->currentAnim, 17);
    // A mark already shown is not played again.
    mark(5)->setAnimeTree(3, true);
    kick(1, 1, 1, 1);
    EXPECT_EQ(panel->marks[5], 17);
    EXPECT_EQ(mark(5)->currentAnim, 3);
    // The sixth kick of side 0 outside a series clears all ten marks.
    kick(6, 0, 0, 1);
    // Mark 0 is cleared as well, so the kick that clears the marks does not leave one of its own.
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(panel->marks[i], 0) << i;
        EXPECT_FALSE(mark(i)->visible) << i;
    }
}

// Kind 29 finishes the panel and plays animation 3. The kind 25 switch that follows must not
// replace that animation, and the finished panel still polls as 0.
TEST_F(PkPanel, AfterTheEndTheSwitchIsIgnored)
{
    gameEventNotify over = bytesNote(29, {{20, 3}});
    panel->handleMessage(&over);
    EXPECT_TRUE(panel->finished);
    EXPECT_EQ(panel->scorePanel->currentAnim, 3);
    gameEventNotify show = bytesNote(25, {{24, 1}});
    panel->handleMessage(&show);
    EXPECT_EQ(panel->scorePanel->currentAnim, 3);
    EXPECT_EQ(panel->pollResult(), 0);
}

// ---------------------------------------------------------------- replay panel

class Replay : public MenuSystem {
protected:
    void SetUp() override
    {
        MenuSystem::SetUp();
        ASSERT_NE(load("replay"), nullptr);
        // A footer: root node 0 with one line node.
        files.emplace_back();
        mnOpd* footer = loadLayout("layout cmn_footer\nfont wkm\nkey 0 0 0\nkey 0 0 0\ntext 0 0 40 0 0 600 24\n"
                                   "node 0 0\nat 0 0\nanim 8 0 10\nchild 1 65535\nnode 0 0\nat 1 0\n",
                                   &files.back());
        ASSERT_NE(footer, nullptr);
        layouts.push_back(footer);
        panel = giReplayPanelCreate();
        dropPackages(panel);
        open(panel);
        ASSERT_EQ(panel->state, 3);
        ASSERT_NE(panel->panelNode, nullptr);
    }
    void TearDown() override
    {
        delete panel;
        // Destroyed after the panel, which writes into it.
        mnFooterDestroy();
        MenuSystem::TearDown();
    }
    // Sends one status with a fixed position. handleMessage() must answer false, so the panel does
    // not claim the message for itself.
    void status(std::uint8_t shown, const char* target)
    {
        giReplayStatusMsg m;
        m.port = 0;
        m.target = target;
        m.shown = shown;
        m.position = 0.25f;
        EXPECT_FALSE(panel->handleMessage(&m));
    }
    giReplayPanel* panel = nullptr;
};

// Showing takes effect with the message, hiding only in the next update(). Five updates in between
// must neither close the panel nor hide it.
TEST_F(Replay, NeverClosesItselfAndHidesOnTheFrameAfterAHiddenStatus)
{
    EXPECT_FALSE(panel->panelNode->visible);
    status(1, "Marten Oby");
    EXPECT_TRUE(panel->panelNode->visible);
    // 0.25 is exact in a float, so a plain comparison holds.
    EXPECT_EQ(panel->position, 0.25f);
    for (int i = 0; i < 5; ++i)
        panel->update();
    EXPECT_EQ(panel->state, 3);
    EXPECT_TRUE(panel->panelNode->visible);
    status(0, nullptr);
    EXPECT_TRUE(panel->panelNode->visible);
    panel->update();
    EXPECT_FALSE(panel->panelNode->visible);
}

TEST_F(Replay, TheFooterIsClearedOnlyWhenThePanelWasShown)
{
    mnFooter* f = mnFooterGet();
    ASSERT_NE(f, nullptr);
    status(1, nullptr);
    EXPECT_EQ(f->lines[14].textId, 0x000A00C9);
    status(0, nullptr);
    EXPECT_EQ(f->lines[14].textId, -1);
    // Stands for text that someone else has put on the line since.
    mnFooterSetLine(0x123, f, 14);
    // The panel goes by the last status and not by the node, which is still visible because no
    // update() has run since the first hidden status.
    status(0, nullptr);  // not shown before: left alone
    EXPECT_EQ(f->lines[14].textId, 0x123);
}

// The panel as it is drawn: the position mark runs along the bar, which
// spans half the panel's width, in step with the position; a button's lamp
// is dim while the button is up and lit while its held pose plays.
TEST_F(Replay, ThePositionMarkRunsAlongTheBarAndAHeldLampIsLit)
{
    // Finds the horizontal extent of a node. The start values are reversed so that the first
    // vertex replaces both; a node without vertices gives a negative width, which the width check
    // below rejects.
    const auto box = [](const mnNode* n, float* left, float* right) {
        *left = 1e9f;
        *right = -1e9f;
        for (const mnVertex& v : n->vertices) {
            *left = std::min(*left, v.x);
            *right = std::max(*right, v.x);
        }
    };
    // A wide display of 1280 x 720 for the menus' render lists.
    mnScreenSetup screen;
    screen.X = 1280;
    screen.Y = 720;
    screen.mode = 1;
    for (std::int32_t list : {0, 1})
        mnEnvSetScreenWide(screen, list, true);
    // The order matters: the message stores the position, the panel's update moves the mark, and
    // the node's update rebuilds the vertices that are measured.
    const auto markAt = [&](float position) {
        giReplayStatusMsg m;
        m.shown = 1;
        m.position = position;
        panel->handleMessage(&m);
        panel->update();
        panel->panelNode->update();
        float l = 0, r = 0;
        box(panel->child(13), &l, &r);
        return l;
    };
    // The quarter is measured after the end, so the mark has to run back as well as forward.
    const float start = markAt(0.0f), end = markAt(1.0f), quarter = markAt(0.25f);
    float panelLeft = 0, panelRight = 0;
    box(panel->panelNode->childNodes[0], &panelLeft, &panelRight);
    ASSERT_GT(panelRight - panelLeft, 0.0f);
    // The travel is 400 parts of a panel 800 wide. Measuring the drawn panel keeps the check free
    // of the screen's scale: drawn 800 wide, the mark travels 400 and stands 100 past its start at
    // a quarter.
    EXPECT_NEAR(end - start, (panelRight - panelLeft) * 400.0f / 800.0f, 0.5f);
    EXPECT_NEAR(quarter, start + 0.25f * (end - start), 0.5f);

    // The alpha is the colour's top byte. A node without vertices gives -1, a value no real alpha
    // can have.
    const auto alpha = [](const mnNode* n) {
        return n->vertices.empty() ? -1 : int(n->vertices[0].colour >> 24);
    };
    mnNode* lamp = panel->child(2);  // button 15's
    EXPECT_EQ(lamp->currentAnim, 8);
    EXPECT_LT(alpha(lamp), 128) << "up: dim";
    lamp->setAnimeTree(7, true);
    // Only the node tree is stepped, so the panel's own button handling does not run while the
    // held pose plays.
    for (int i = 0; i < 12; ++i)
        panel->panelNode->update();
    EXPECT_EQ(alpha(lamp), 255) << "held: lit";
}

// Without a controller, update() must treat the buttons as up: the play state stays as it was and
// each lamp checked keeps its released animation.
TEST_F(Replay, WithoutAControllerEveryButtonIsReleased)
{
    status(1, nullptr);
    panel->controller = nullptr;
    const std::uint8_t play = panel->play;
    for (int i = 0; i < 3; ++i)
        panel->update();
    EXPECT_EQ(panel->play, play);
    // The held buttons' even animations stay on.
    EXPECT_EQ(panel->child(2)->currentAnim, 8);
    EXPECT_EQ(panel->child(1)->currentAnim, 10);
    EXPECT_EQ(panel->child(12)->currentAnim, 24);
}

}  // namespace
