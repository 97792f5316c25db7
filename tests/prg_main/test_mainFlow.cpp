// The flow root, the boot sequence and the reset, with fakes for everything
// the steps call and wait for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "prg/main/mainDirector.h"
#include "prg/main/mainFlow.h"
#include "prg/system/task/sysActorMessage.h"
#include "test_mainFakeClock.h"
#include "zq/zqTaskGroup.h"

using maintest::FakeClock;

namespace {

using Log = std::vector<std::string>;

// A title scene that notes what it receives and when it goes.
class TitleProbe : public sysActorGroup {
public:
    // The log is borrowed: the destructor below writes to it too, so it must outlive the probe. In
    // the fixture it belongs to the services, which are still there when TearDown ends the group.
    explicit TitleProbe(Log* log) : log_(log) {}
    // This entry marks the deletion, not the kill, so tests can tell when a killed title really
    // goes.
    ~TitleProbe() override { log_->push_back("title gone"); }
    bool handleMessage(sysActorMessage* m) override
    {
        log_->push_back("title msg " + std::to_string(m->code));
        return true;
    }

private:
    Log* log_;
};

// Every call is logged; every awaited condition is false until the test
// says otherwise.
class FakeServices : public mainFlowServices {
public:
    // The calls and the title probe write to this one list, so a single comparison checks their
    // order as well as their presence.
    Log log;
    bool patch = false, startupData = false, shader = false, sound = false, database = false;
    bool shared = false, secondData = false, startupFile = false;
    bool idle = false, channel = false, animation = false;
    std::int32_t mode = 0;
    int titles = 0;

    // Lifts every awaited condition at once. The channel flag is left out, as it is no wait but
    // chooses whether a sound gets stopped; the mode is left alone too.
    void allReady()
    {
        patch = startupData = shader = sound = database = shared = secondData = startupFile = true;
        idle = animation = true;
    }

    void fileEnable(bool on) override { log.push_back(on ? "files on" : "files off"); }
    void padConfigLoad() override { log.push_back("pad config"); }
    void menuStarted() override { log.push_back("menu started"); }
    bool patchLoadStep() override { return wait("patch", patch); }
    void menuStartupDataRequest() override { log.push_back("menu data request"); }
    bool menuStartupDataLoaded() override { return wait("menu data", startupData); }
    void menuStartupDone() override { log.push_back("menu ready"); }
    void shaderRequestLoad() override { log.push_back("shader request"); }
    bool shaderLoaded() override { return wait("shader", shader); }
    bool soundReady() override { return wait("sound", sound); }
    void soundNextPhase() override { log.push_back("sound next"); }
    std::int32_t menuFlowMode() override { return mode; }
    void databaseStart() override { log.push_back("database start"); }
    bool databaseReady() override { return wait("database", database); }
    void cameraPrepare() override { log.push_back("camera"); }
    void menuLoad() override { log.push_back("menu load"); }
    void animationLoad() override { log.push_back("animation load"); }
    void startupFileStart() override { log.push_back("startup file"); }
    void saveRecordReset() override { log.push_back("save reset"); }
    bool menuSharedReady() override { return wait("shared", shared); }
    bool menuSecondDataLoaded() override { return wait("second data", secondData); }
    bool startupFileDone() override { return wait("startup done", startupFile); }
    // Each call counts a title and makes a new probe. The loops below watch the count to see when
    // a boot has finished.
    sysActorGroup* titleScene() override
    {
        ++titles;
        log.push_back("title");
        return new TitleProbe(&log);
    }

    void fileCancelAll() override { log.push_back("cancel all"); }
    bool fileThreadsIdle() override { return wait("idle", idle); }
    void animationCancelIdle() override { log.push_back("animation cancel"); }
    // The arguments go into the log as well, so "channel 4,4" checks which channel and player were
    // asked about.
    bool soundChannelActive(std::int32_t c, std::int32_t p) override
    {
        log.push_back("channel " + std::to_string(c) + "," + std::to_string(p));
        return channel;
    }
    void soundStop(std::uint32_t id) override { log.push_back("sound stop " + std::to_string(id)); }
    void moviesStop() override { log.push_back("movies stop"); }
    void padConfigRelease() override { log.push_back("pad release"); }
    bool animationRelease() override { return wait("animation release", animation); }
    void startupFileDelete() override { log.push_back("startup delete"); }
    void menuUnload() override { log.push_back("menu unload"); }

private:
    // Logs a question together with its answer: a false "patch" gives "wait patch", a true one
    // gives "patch". A step that polls again therefore leaves one entry per question.
    bool wait(const char* what, bool ready)
    {
        log.push_back(std::string(ready ? "" : "wait ") + what);
        return ready;
    }
};

// The flow root in a task group of its own, with the fakes installed and a
// director to receive the title status.
struct FlowTest : ::testing::Test {
    // At 1000 ticks a second one tick is one millisecond, so advance(500) reads as 500 ms.
    // Declared first, the clock is installed before the other members are built and removed after
    // they are destroyed.
    FakeClock clock{1000, 100000};
    FakeServices services;
    std::unique_ptr<zqTaskGroup> group;
    // A plain pointer: the group owns the root once it is added, so tests that end the root's
    // group themselves set this to null.
    mainFlowRoot* root = nullptr;

    void SetUp() override
    {
        // The services go in before the root is made, because making the root already starts the
        // boot.
        mainFlowServicesInstall(&services);
        // A director left from an earlier test would carry its status over. Deleting it makes
        // get() build a fresh one, whose status the boot test expects to be 0.
        delete mainDirector::current();
        ASSERT_NE(mainDirector::get(), nullptr);
        group = std::make_unique<zqTaskGroup>();
        root = mainFlowRoot::get();
        ASSERT_NE(root, nullptr);
        group->addActor(root);
    }
    void TearDown() override
    {
        group.reset();  // ends and deletes the flow root and its scene
        delete mainDirector::current();
        mainFlowServicesInstall(nullptr);
    }

    // The boot scene keeps its step number in the value of its stopwatch. Without a boot scene the
    // answer is 0xFFFFFFFF, which no step check here can match by accident.
    std::uint32_t bootStep() const
    {
        mainBootScene* boot = mainBootScene::current();
        return boot != nullptr ? boot->stopwatch()->value : 0xFFFFFFFFu;
    }
    // One frame; answers the log entries it made.
    Log frame()
    {
        // A position is kept rather than an iterator, because entries added during the frame may
        // move the vector's storage.
        const std::size_t before = services.log.size();
        // The clock moves before the update, so a stopwatch restarted during the frame reads 0
        // once the frame is over.
        clock.advance(16);
        group->update();
        group->draw();
        return Log(services.log.begin() + static_cast<std::ptrdiff_t>(before), services.log.end());
    }
    // With everything ready a boot takes 12 frames: steps 0 to 3 in the first, then one for each
    // of steps 4 to 13 and one for the title. The limit of 40 makes a stuck boot fail instead of
    // looping for ever.
    void bootToTitle()
    {
        services.allReady();
        for (int i = 0; i < 40 && services.titles == 0; ++i)
            frame();
        ASSERT_EQ(services.titles, 1);
    }
    // Tests look at the scene straight after this call, so they rely on the root having handled
    // the message before it returns.
    void post(std::int32_t code)
    {
        sysActorMessage m;
        m.code = code;
        m.force = 1;
        sysActorPostMessage(&m, root);
    }
};

}  // namespace

TEST_F(FlowTest, CreationStartsTheBoot)
{
    EXPECT_EQ(mainFlowRoot::current(), root);
    EXPECT_EQ(mainFlowRoot::get(), root);
    ASSERT_NE(mainBootScene::current(), nullptr);
    EXPECT_EQ(root->scene(), mainBootScene::current());
    EXPECT_EQ(mainBootScene::current()->parent, root);
    // No frame has run yet, so the boot scene comes from making the root and not from an update.
    EXPECT_EQ(bootStep(), 0u);
}

TEST_F(FlowTest, BootStepsWaitForWhatTheyNeedOneStepAFrame)
{
    // The first frame runs steps 0 to 3.
    EXPECT_EQ(frame(), (Log{"files on", "pad config"}));
    // From here on a step that advances ends its frame, so the next step's first call shows up one
    // frame later.
    EXPECT_EQ(bootStep(), 4u);
    EXPECT_EQ(frame(), (Log{"menu started"}));
    EXPECT_EQ(frame(), (Log{"wait patch"}));
    EXPECT_EQ(frame(), (Log{"wait patch"}));
    EXPECT_EQ(bootStep(), 5u);
    services.patch = true;
    EXPECT_EQ(frame(), (Log{"patch"}));
    EXPECT_EQ(frame(), (Log{"menu data request"}));
    EXPECT_EQ(frame(), (Log{"wait menu data"}));
    services.startupData = true;
    EXPECT_EQ(frame(), (Log{"menu data", "menu ready"}));
    // The shader request sits in the same step as its wait, so it is made again on every frame
    // until the shader is loaded.
    EXPECT_EQ(frame(), (Log{"shader request", "wait shader"}));
    services.shader = true;
    EXPECT_EQ(frame(), (Log{"shader request", "shader"}));
    EXPECT_EQ(frame(), (Log{"wait sound"}));
    services.sound = true;
    EXPECT_EQ(frame(), (Log{"sound", "sound next"}));
    EXPECT_EQ(frame(), (Log{"database start"}));
    EXPECT_EQ(frame(), (Log{"wait database"}));
    services.database = true;
    EXPECT_EQ(frame(), (Log{"database"}));
    EXPECT_EQ(bootStep(), 12u);
    // Step 12 waits for nothing: its five calls are made in one frame and the step advances.
    EXPECT_EQ(frame(), (Log{"camera", "menu load", "animation load", "startup file", "save reset"}));
    EXPECT_EQ(frame(), (Log{"wait shared"}));
    services.shared = true;
    // Step 13 asks its three questions in order and stops at the first that is false. Each frame
    // starts again from the first, which is why "shared" comes back in the next two logs.
    EXPECT_EQ(frame(), (Log{"shared", "wait second data"}));
    services.secondData = true;
    EXPECT_EQ(frame(), (Log{"shared", "second data", "wait startup done"}));
    EXPECT_EQ(bootStep(), 13u);
    EXPECT_EQ(mainDirector::current()->status(), 0);

    services.startupFile = true;
    EXPECT_EQ(frame(), (Log{"shared", "second data", "startup done"}));
    EXPECT_EQ(bootStep(), 15u);  // step 14 does nothing
    // Counting is switched on here so that the check below shows the title turning it off, not
    // just a counter that was never started.
    mainDirector::current()->startCounting();
    // The root switches to the title and tells its children (code 1).
    EXPECT_EQ(frame(), (Log{"title", "title msg 1"}));

    // The title: status 2, the stopwatch restarted, counting stopped; the
    // boot scene was killed and is gone.
    EXPECT_EQ(mainDirector::current()->status(), 2);
    EXPECT_FALSE(mainDirector::current()->counting());
    // The restart happened in the frame just run and the clock has not moved since, hence exactly
    // 0.
    EXPECT_EQ(mainDirector::current()->stopwatch().elapsedMs(), 0u);
    EXPECT_EQ(mainBootScene::current(), nullptr);
    ASSERT_NE(root->scene(), nullptr);
    EXPECT_NE(dynamic_cast<TitleProbe*>(root->scene()), nullptr);
    EXPECT_EQ(root->scene()->parent, root);
    // The log stays empty: the boot steps have ended with their scene and the title gets no
    // further message.
    EXPECT_EQ(frame(), Log{});
}

TEST_F(FlowTest, StepTimesRestartAtEveryAdvance)
{
    frame();
    clock.advance(500);
    EXPECT_EQ(mainBootScene::current()->stopwatch()->elapsedMs(), 500u);
    frame();  // step 4 advances
    // The 500 ms and the 16 ms of this frame are gone because moving from step 4 to 5 restarts the
    // stopwatch.
    EXPECT_EQ(mainBootScene::current()->stopwatch()->elapsedMs(), 0u);
}

TEST_F(FlowTest, ModeTwoSkipsTheDatabaseLoad)
{
    // The mode has to be set before the boot reaches its database step. With the default of 0 the
    // same boot logs "database start".
    services.mode = 2;
    bootToTitle();
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "database start"), 0);
}

TEST_F(FlowTest, ResetTakesTheDataDownAndBootsAgain)
{
    bootToTitle();
    services.log.clear();
    // bootToTitle left these conditions true, so they are taken back to make the reset wait at
    // both of its polls.
    services.idle = false;
    services.animation = false;
    services.channel = true;

    post(kMainFlowReset);
    ASSERT_NE(dynamic_cast<mainResetScene*>(root->scene()), nullptr);
    // The killed title goes with the group's next pass.
    EXPECT_EQ(frame(), (Log{"files off", "cancel all", "title gone"}));
    EXPECT_EQ(frame(), (Log{"wait idle"}));
    EXPECT_EQ(frame(), (Log{"wait idle"}));
    services.idle = true;
    EXPECT_EQ(frame(), (Log{"idle", "animation cancel"}));
    // The id is logged in decimal, so the expected text is built from the same unsigned number.
    EXPECT_EQ(frame(), (Log{"channel 4,4", "sound stop " + std::to_string(0x9a08912cu)}));
    EXPECT_EQ(frame(), (Log{"movies stop"}));
    // Three frames pass without a call between stopping the movies and releasing the pad settings.
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), Log{});
    EXPECT_EQ(frame(), (Log{"pad release"}));
    EXPECT_EQ(frame(), (Log{"wait animation release"}));
    services.animation = true;
    EXPECT_EQ(frame(), (Log{"animation release"}));
    // Step 9: the last releases, then the boot again with a new boot scene.
    EXPECT_EQ(mainBootScene::current(), nullptr);
    EXPECT_EQ(frame(), (Log{"startup delete", "menu unload"}));
    ASSERT_NE(mainBootScene::current(), nullptr);
    EXPECT_EQ(root->scene(), mainBootScene::current());
    EXPECT_EQ(bootStep(), 0u);

    // The second boot reaches the title again.
    services.log.clear();
    // The first title left the status at 2. Changing it here makes the check after the loop depend
    // on the second title.
    mainDirector::current()->setStatus(mainStatus::TOP_MENU);
    for (int i = 0; i < 40 && services.titles < 2; ++i)
        frame();
    EXPECT_EQ(services.titles, 2);
    EXPECT_EQ(mainDirector::current()->status(), 2);
    EXPECT_EQ(services.log.front(), "files on");
}

TEST_F(FlowTest, SoundOfChannelFourStoppedOnlyWhilePlaying)
{
    bootToTitle();
    post(kMainFlowReset);
    services.log.clear();
    services.channel = false;
    frame();
    frame();
    // The first two frames took the file cancelling and the idle check, which passes at once as
    // the files are already idle. The third asks about the channel, and with a false answer no
    // "sound stop" follows.
    EXPECT_EQ(frame(), (Log{"channel 4,4"}));
}

TEST_F(FlowTest, SlotPulseForwardsToTheSceneThenResets)
{
    bootToTitle();
    // Ending the group deletes the first root and its title, so get() below makes a new root that
    // can be given to the slots.
    group.reset();
    root = nullptr;
    services.log.clear();

    // The flow root as slot 1 of a slotted group, as the game has it.
    auto slots = std::make_unique<zqTaskGroupSlots>();
    root = mainFlowRoot::get();
    ASSERT_TRUE(slots->setSlot(1, root));
    // The count is already 1 from the first boot, so 2 means the new root's title. The clock
    // stands still in this loop: the boot moves on by updates and conditions, not by time.
    for (int i = 0; i < 40 && services.titles < 2; ++i) {
        services.allReady();
        slots->update();
    }
    ASSERT_EQ(services.titles, 2);
    services.log.clear();

    zqTaskGroupSlots::pulse();
    // The old title gets the pulse as code 0 before it is replaced. "title gone" is missing
    // because the killed title lives on until the slots are ended below.
    EXPECT_EQ(services.log, (Log{"title msg 0"}));
    EXPECT_NE(dynamic_cast<mainResetScene*>(root->scene()), nullptr);
    slots.reset();
    EXPECT_EQ(services.log.back(), "title gone");
    EXPECT_EQ(mainFlowRoot::current(), nullptr);
    root = nullptr;
}

TEST_F(FlowTest, OtherCodesChangeNothingAndTheTitleNeedsNoCurrentScene)
{
    sysActorGroup* boot = root->scene();
    // Neither code is one the root acts on, so the scene pointer must stay the same.
    post(0x1000003);
    post(42);
    EXPECT_EQ(root->scene(), boot);

    // The boot done message while no scene is current: the title comes
    // without a kill.
    root->setScene(nullptr);  // kills the boot scene, sets none
    EXPECT_EQ(root->scene(), nullptr);
    frame();  // the group deletes the killed boot scene
    EXPECT_EQ(mainBootScene::current(), nullptr);
    EXPECT_EQ(root->scene(), nullptr);
    services.log.clear();
    post(kMainFlowBootDone);
    // The exact log shows that the title was made and told once, with no other scene involved.
    EXPECT_EQ(services.log, (Log{"title", "title msg 1"}));
    EXPECT_NE(dynamic_cast<TitleProbe*>(root->scene()), nullptr);
}

TEST_F(FlowTest, StartWhileBootingKeepsTheBootScene)
{
    frame();
    mainBootScene* boot = mainBootScene::current();
    post(kMainFlowStart);
    EXPECT_EQ(mainBootScene::current(), boot);
    EXPECT_EQ(root->scene(), boot);
    // The step is still 4. A restarted boot would be back at 0, so the frame run first is what
    // makes this check tell the two apart.
    EXPECT_EQ(bootStep(), 4u);
}

TEST_F(FlowTest, ResetDuringTheBootStartsAFreshBoot)
{
    frame();
    frame();
    EXPECT_EQ(bootStep(), 5u);
    post(kMainFlowReset);
    EXPECT_NE(dynamic_cast<mainResetScene*>(root->scene()), nullptr);
    frame();
    // The killed boot scene is gone; the reset brings a new one.
    EXPECT_EQ(mainBootScene::current(), nullptr);
    services.allReady();
    // Waits for the root's scene to be a boot scene, which happens in the last reset step. That
    // frame does not update the new scene yet, so its step is still 0 afterwards.
    for (int i = 0; i < 20 && dynamic_cast<mainBootScene*>(root->scene()) == nullptr; ++i)
        frame();
    ASSERT_NE(mainBootScene::current(), nullptr);
    EXPECT_EQ(root->scene(), mainBootScene::current());
    EXPECT_EQ(bootStep(), 0u);
    services.log.clear();
    frame();
    EXPECT_EQ(services.log.front(), "files on");
}

TEST_F(FlowTest, TitleSceneNotBuiltLeavesNoSceneAndResetStillWorks)
{
    // Counts the request but builds nothing and logs nothing, so the loops below go by the count
    // alone.
    struct NoTitle : FakeServices {
        sysActorGroup* titleScene() override
        {
            ++titles;
            return nullptr;
        }
    } noTitle;
    noTitle.allReady();
    mainFlowServicesInstall(&noTitle);
    for (int i = 0; i < 40 && noTitle.titles == 0; ++i)
        frame();
    ASSERT_EQ(noTitle.titles, 1);
    EXPECT_EQ(root->scene(), nullptr);
    EXPECT_EQ(mainBootScene::current(), nullptr);
    // The status changes to 2 even though there is no title scene to show.
    EXPECT_EQ(mainDirector::current()->status(), 2);

    post(kMainFlowReset);
    // This covers a whole reset and a second boot, hence the higher limit of 60 frames.
    for (int i = 0; i < 60 && noTitle.titles < 2; ++i)
        frame();
    EXPECT_EQ(noTitle.titles, 2);
    // noTitle ends with this test body, while TearDown still has the flow root to end, so the
    // fixture's own services are put back.
    mainFlowServicesInstall(&services);
}
