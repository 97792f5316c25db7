// The title demonstration match as the title starts it: made from a
// sub-mode 2 argument under a screen in a task group, it plays a match of
// the computer against itself until the ball is in play, and a press of the
// start button ends the match and the host with nothing left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/demo/demoTitleShow.h"
#include "prg/demo/event/demoEventManager.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stManager.h"
#include "prg/game/gameDemonstration.h"
#include "prg/gi/gmDemo.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/mn/mnLoading.h"
#include "prg/mn/mnTeamPlayerLoader.h"
#include "prg/mn/slSysOption.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/pad/sysPadConfig.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"
#include "support/klvTestWait.h"
#include "zq/test_zqInputFixture.h"
#include "zq/zqTaskGroup.h"

namespace {

class Router : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        if (m->code == 0x2020004)
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        return false;
    }
    std::map<std::int32_t, int> received;
};

class Title : public sysActorGroup {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        ++received[m->code];
        return true;
    }
    std::map<std::int32_t, int> received;
};

// This program's data set has the motions only: the players' drawing data
// is not loaded, and the loader has nothing to wait for.
mnTeamPlayerServices noDrawingData()
{
    mnTeamPlayerServices s;
    s.load = [](const mnPlayerKey&) {};
    s.unload = [](const mnPlayerKey&) {};
    s.loaded = [](const mnPlayerKey&) { return true; };
    s.teamRelease = [](std::int32_t, std::int32_t) {};
    s.matchSide = [](std::int32_t, std::uint32_t*, std::uint8_t*, std::uint16_t*, std::uint8_t*) { return false; };
    return s;
}

class DemoMatch : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        if (HasFatalFailure())
            return;
        gametest::setFrameRate(60);
        record = datmanOptionRecordCreate();
        ASSERT_NE(slOptionMatchSettings(), nullptr);
        datmanConditionReset(slOptionMatchSettings());
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        gmRouterSet(&router);
        const mnTeamPlayerServices services = noDrawingData();
        mnTeamPlayerServicesSet(&services);
        settingsBuildDefaults(1280, 720, 1);
        pad = input.fake->addJoystick("Pad", 2, 12, 0);
        module = std::make_unique<zqInputModule>(false, input.app.get());
        ASSERT_EQ(module->start2(), 0u);
        sysPadManagerCreate(module.get());
    }
    void TearDown() override
    {
        sysPadManagerDestroy();
        module.reset();
        sysPadConfig::release();
        settingsBuildDefaults(1280, 720, 1);
        mnSystemDestroy();
        mnTeamPlayerServicesSet(nullptr);
        gmRouterSet(nullptr);
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        datmanOptionRecordDestroy(record);
        anmtest::CatalogueArchives::TearDown();
    }
    // One frame of the game: the pads, then the task tree.
    void frame()
    {
        clock.advanceUs(16667);
        module->frameStep();
        sysPadManagerUpdate();
        group.update();
        if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
            u->endFrame();
        anmPlayerQueuedMask = 0;
    }

    void* record = nullptr;
    datmanTeamInfo* info = nullptr;
    Router router;
    inputtest::TestClock clock;
    inputtest::InputApp input;
    std::unique_ptr<zqInputModule> module;
    pf::InputGuid pad{};
    zqTaskGroup group;
};

TEST_F(DemoMatch, PlaysTheComputerAgainstItselfUntilAPressEndsIt)
{
    gameMatchSeedAll(7);
    Title title;
    group.addActor(&title);
    frame();

    EXPECT_EQ(gmDemoCreate(nullptr, 0x1A), nullptr);
    EXPECT_EQ(gmDemoCount(), 0);
    gmDemo* demo = gmDemoCreate(&title, 0x1A);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->subMode, 2);
    EXPECT_EQ(demo->row, 0);
    EXPECT_EQ(demo->argument, 0x1A);
    EXPECT_EQ(demo->state, 3);
    EXPECT_EQ(demo->owner, &title);
    ASSERT_NE(demo->manager, nullptr);
    // The manager is in its demonstration mode: the demo window stays shut.
    EXPECT_EQ(demo->manager->demonstrationMode, 4);
    EXPECT_EQ(gmDemoCount(), 1);
    // Row 0: stadium 8, time 2, no controller on a side, teams 19 and 45.
    const std::uint8_t* s = slOptionMatchSettings();
    EXPECT_EQ(s[36], 8);
    EXPECT_EQ(s[37], 2);
    EXPECT_EQ(s[222], 2);
    EXPECT_EQ(datmanSideRecordOf(0)->givenTeamId, 19);
    EXPECT_EQ(datmanSideRecordOf(1)->givenTeamId, 45);
    // This program has no team database: the match's squads are the match
    // tests' own, put in before the host hands them over.
    for (int side = 0; side < 2; ++side) {
        const std::vector<datmanPlayerEntry> squad = gametest::makeSquad(side);
        for (int i = 0; i < kDatmanRosterSlots; ++i)
            datmanSideRecordOf(side)->players[i] = squad[std::size_t(i)];
    }

    game::Manager* m = demo->manager;
    bool waited = false;
    int frames = 0;
    // On the pitch: the match runs and its clock has started, so the
    // computer has taken the kick-off for a side no person plays.
    for (; frames < 6000; ++frames) {
        if (demo->state == 3)
            klvtest::eventually([] { return sysFileThreadsIdle(); });
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        frame();
        if (!waited && m->runState == 1)
            waited = klvtest::eventually([] { return poolAllLoadedRaw(); });
        if (m->runState == 3 && m->state.status.timer.elapsed() > 60)
            break;
    }
    ASSERT_EQ(gmDemoCount(), 1);
    ASSERT_EQ(demo->state, 6) << "after " << frames << " frames";
    EXPECT_EQ(m->runState, 3u) << "top " << int(m->topState) << " phase " << int(m->phase);
    EXPECT_GT(m->state.status.timer.elapsed(), 60u);
    EXPECT_EQ(gameInPlay, 1);
    // No person plays either side.
    ASSERT_NE(m->cursors, nullptr);
    EXPECT_FALSE(m->cursors->sideHasHuman(0));
    EXPECT_FALSE(m->cursors->sideHasHuman(1));
    // The match runs on a quiet screen: its frames are counted, but they
    // are far from the time limit.
    EXPECT_GT(demo->frameCounter, 0);
    EXPECT_LT(demo->frameCounter, 4200);
    EXPECT_EQ(demo->finishing, 0);

    // The start button: the host fades out and ends, and the match with it.
    klvtest::eventually([] { return sysFileThreadsIdle(); });
    input.fake->setButton(pad, 8, true);
    frame();
    input.fake->setButton(pad, 8, false);
    // Once the host fades out, the manager's demonstration stop has ended
    // the match's run while the host winds down.
    bool stopped = false;
    for (int i = 0; i < 600 && gmDemoCount() != 0; ++i) {
        if (game::Manager::current() == m && demo->finishing != 0 && m->runState == 0)
            stopped = true;
        frame();
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(gmDemoCount(), 0);
    EXPECT_EQ(gmBase::s_createCount, 0);
    EXPECT_EQ(game::Manager::current(), nullptr);
    EXPECT_EQ(mnTeamPlayerLoaderPeek(), nullptr);
    EXPECT_EQ(gameInPlay, 0);
    EXPECT_EQ(router.received[0x2020003], 1);
    EXPECT_TRUE(title.children.empty());
    // The title is told its child has gone.
    EXPECT_GE(title.received[2], 1);
    group.removeActor(&title);
    group.update();
}

}  // namespace

// A replay sub-mode makes the title replay show of its stored replay: the
// show waits under the host, on the playlist of the argument, until the
// host starts it; message 7 ends the host with the show.
TEST_F(DemoMatch, AReplaySubModeMakesTheReplayShowOfItsStoredReplay)
{
    Title title;
    group.addActor(&title);
    frame();
    const struct {
        std::uint8_t argument;
        std::uint8_t playlist;
    } cases[] = {{0x01, 0}, {0x03, 1}, {0x05, 2}, {0x07, 3}};
    for (const auto& c : cases) {
        gameFlags() = gameFlagsRecord{};
        gmDemo* demo = gmDemoCreate(&title, c.argument);
        ASSERT_NE(demo, nullptr) << int(c.argument);
        EXPECT_EQ(demo->matchMode, 7);
        EXPECT_EQ(demo->manager, nullptr);
        // The match flags of a replay show: bit 0x80 and kind 5.
        EXPECT_EQ(gameFlags().word, 0x80u);
        EXPECT_EQ(gameFlags().kind, 5);
        auto* show = dynamic_cast<demoReplayTitle*>(demo->replayTitle);
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->playlistIndex, c.playlist) << int(c.argument);
        EXPECT_EQ(show->owner, demo);
        frame();
        EXPECT_EQ(show->showState, 0) << "waits for the host to start it";
        sysActorMessage end;
        end.code = 7;
        end.force = 1;
        sysActorPostMessage(&end, demo);
        for (int i = 0; i < 600 && gmDemoCount() != 0; ++i)
            frame();
        EXPECT_EQ(gmDemoCount(), 0) << int(c.argument);
    }
}

// Once the stadium has built and is not busy, the replay show starts: its
// start time is stamped, and the stadium's first status byte and the
// display scenes' switch go on (the match scene shown), as a match host
// does when it is first ready.
TEST_F(DemoMatch, AReplayShowStartsOnceTheStadiumIsReadyAndTurnsTheScenesOn)
{
    Title title;
    group.addActor(&title);
    frame();
    const bool ownScenes = dsSceneManagerGet() == nullptr;
    dsSceneManagerCreate();
    ASSERT_NE(dsSceneManagerGet(), nullptr);
    dsScene* scene = dsSceneManagerGet()->find(1) != nullptr ? dsSceneManagerGet()->find(1)
                                                              : dsSceneManagerGet()->createScene(1, 1);
    ASSERT_NE(scene, nullptr);
    scene->fade = 0.0f;
    {
        stManager stadium;
        gmDemo* demo = gmDemoCreate(&title, 0x03);
        ASSERT_NE(demo, nullptr);
        auto* show = dynamic_cast<demoReplayTitle*>(demo->replayTitle);
        ASSERT_NE(show, nullptr);
        // Still building: the host waits in state 5.
        for (int i = 0; i < 600 && demo->state != 5; ++i)
            frame();
        ASSERT_EQ(demo->state, 5);
        frame();
        EXPECT_EQ(demo->state, 5);
        EXPECT_EQ(show->showState, 0);
        EXPECT_EQ(scene->fade, 0.0f);
        // Built, but busy with its demo objects: it still waits.
        stadium.state = 2;
        stadium.demoBusy = 1;
        frame();
        EXPECT_EQ(demo->state, 5);
        EXPECT_EQ(scene->fade, 0.0f);
        stadium.demoBusy = 0;
        frame();
        EXPECT_EQ(demo->state, 9);
        EXPECT_EQ(demo->returnState, 5);
        EXPECT_GE(show->showState, 1);
        EXPECT_EQ(stadium.scenesOn, 1);
        EXPECT_EQ(scene->fade, 1.0f);
        sysActorMessage end;
        end.code = 7;
        end.force = 1;
        sysActorPostMessage(&end, demo);
        // The started show reads its clips on the file threads: it ends
        // once they are done.
        for (int i = 0; i < 600 && gmDemoCount() != 0; ++i) {
            klvtest::eventually([] { return sysFileThreadsIdle(); });
            frame();
        }
        EXPECT_EQ(gmDemoCount(), 0);
    }
    if (ownScenes)
        dsSceneManagerDestroy();
    group.removeActor(&title);
}

namespace {

// A stadium that has its demo objects loaded and gives them back at once.
bool readyStadium(sysActorMessage* m)
{
    switch (m->code) {
    case kStCmdIsReady:
    case kStCmdIsReleased:
    case kStCmdDemoLoaded:
    case kStCmdDemoIdle: static_cast<stAnswerRequest*>(m)->answer = 1; break;
    default: break;
    }
    return true;
}

}  // namespace

// The cut-scene sub-mode plays the title's demonstration, the demo event of
// kind 6, under the host: the host lets it start once it is ready, and when
// its scenes have run out the event's end notice ends the host, the event
// with it. A stadium that never answers holds the event only for its load
// bound: then it ends, unplayed, and the host with it.
TEST_F(DemoMatch, TheCutSceneSubModePlaysTheTitlesDemoEventToItsEnd)
{
    Title title;
    group.addActor(&title);
    frame();
    for (const bool stadium : {true, false}) {
        SCOPED_TRACE(stadium ? "a ready stadium" : "no stadium");
        if (stadium) {
            dsRouterMake();
            dsRouterSetStadium(readyStadium);
        }
        gmDemo* demo = gmDemoCreate(&title, 0x00);
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->subMode, 0);
        auto* event = dynamic_cast<demoEventManager*>(demo->cutScene);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->kind, 6);
        EXPECT_EQ(event->owner, demo);
        EXPECT_EQ(demoEventManager::running(), event);
        int highest = 0;
        bool ready = false;
        int frames = 0;
        // Its scenes wait for what the file threads read: a loaded machine
        // can starve those threads for longer than 20,000 quick frames, so
        // the event is given half a minute as well before the test gives up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (; (frames < 20000 || std::chrono::steady_clock::now() < deadline) && gmDemoCount() != 0; ++frames) {
            if (frames >= 20000)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (demoEventManager* e = demoEventManager::running()) {
                highest = std::max(highest, e->phase);
                ready = ready || (e->phase >= 4 && e->phase <= 8);
                // Its packages are read on the file threads, in time.
                if (stadium && e->phase < 4)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            frame();
        }
        EXPECT_EQ(gmDemoCount(), 0) << "after " << frames << " frames";
        EXPECT_EQ(demoEventManager::running(), nullptr);
        if (stadium) {
            // Past phase 4: it was let start and played its scenes.
            EXPECT_TRUE(ready);
            EXPECT_GE(highest, 5);
            dsRouterSetStadium(nullptr);
            dsRouterFree();
        } else {
            EXPECT_FALSE(ready) << "it never got past its loading";
        }
    }
    group.removeActor(&title);
}
