// The game object: frame pacing, its answers, the order of its
// initialisation and shut-down, and a whole in-process run on the default
// data set: boot to the title, reset, boot again, quit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/core/datmanDatabase.h"
#include "prg/main/mainDirector.h"
#include "prg/main/mainFlow.h"
#include "prg/main/mainGame.h"
#include "prg/main/mainServices.h"
#include "prg/observe/observe.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/task/sysActorMessage.h"
#include "prg/system/task/sysTaskRegistry.h"
#include "prg/system/task/sysTaskRoot.h"
#include "prg/system/utility/sysRandom.h"
#include "test_mainFakeClock.h"
#include "zq/zqCriModule.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqFileDevice.h"
#include "zq/zqKeyTrack.h"
#include "zq/zqTaskGroup.h"

#ifndef KLV_GAME_PROGRAM
#define KLV_GAME_PROGRAM ""
#endif

using maintest::FakeClock;

namespace {

// ------------------------------------------------------------- pacing

constexpr std::uint64_t kNtsc = 3579545;  // a classic counter frequency

mainFramePacer pacerAt(std::uint64_t target, std::uint64_t lastPresent, std::uint64_t frequency = kNtsc)
{
    mainFramePacer p;
    p.frequency = frequency;
    p.target = target;
    p.lastPresent = lastPresent;
    return p;
}

// The environment record's frame rate, restored afterwards.
struct EnvRate {
    sysEnv* env = sysEnv::get();
    std::int32_t refresh = env->refreshIndex;
    std::int32_t interval = env->presentInterval;
    std::uint8_t view = env->viewFlagByte;
    ~EnvRate()
    {
        env->refreshIndex = refresh;
        env->presentInterval = interval;
        env->viewFlagByte = view;
    }
};

}  // namespace

TEST(mainFramePacing, LatenessBandsAt60And50Hz)
{
    struct Case {
        std::int32_t refreshIndex;
        std::int64_t late;  // last present against the new target
        std::uint32_t answer;
        bool restarts;  // the schedule restarts from the last present
    };
    // 60 Hz: period 59,659, 10% 5,965, 90% 53,693.
    // 50 Hz: period 71,590, 10% 7,159, 90% 64,431.
    const Case cases[] = {
        {0, -20000, 0, true}, {0, 0, 0, true},     {0, 5000, 0, true},  {0, 5964, 0, true},
        {0, 5965, 0, false},  {0, 6000, 0, false}, {0, 53693, 0, false}, {0, 53694, 2, false},
        {0, 60000, 2, false}, {4, 7000, 0, true},  {4, 7159, 0, false}, {4, 60000, 0, false},
        {4, 64431, 0, false}, {4, 64432, 2, false},
    };
    EnvRate rate;
    rate.env->viewFlagByte = 1;
    for (const Case& c : cases) {
        rate.env->refreshIndex = c.refreshIndex;
        rate.env->presentInterval = 1;
        const std::uint32_t fps = rate.env->frameRate();
        ASSERT_EQ(fps, c.refreshIndex == 4 ? 50u : 60u);
        const std::uint64_t period = kNtsc / fps;
        const std::uint64_t t0 = 10000000;
        const std::uint64_t present = static_cast<std::uint64_t>(static_cast<std::int64_t>(t0 + period) + c.late);
        mainFramePacer p = pacerAt(t0, present);
        EXPECT_EQ(p.pace(rate.env->viewFlag(), fps), c.answer) << fps << " Hz, " << c.late;
        EXPECT_EQ(p.period, period);
        EXPECT_EQ(p.target, c.restarts ? present : t0 + period) << fps << " Hz, " << c.late;
        EXPECT_EQ(p.lateFrames, c.answer == 2 ? 1u : 0u);
    }
}

TEST(mainFramePacing, AtMostThreeDrawsSkippedInARow)
{
    for (std::uint32_t fps : {60u, 50u}) {
        const std::uint64_t period = kNtsc / fps;
        const std::uint64_t t0 = 5000000;
        // A present far behind every target of the next frames.
        const std::uint64_t present = t0 + 20 * period;
        mainFramePacer p = pacerAt(t0, present);
        EXPECT_EQ(p.pace(1, fps), 2u);
        EXPECT_EQ(p.pace(1, fps), 2u);
        EXPECT_EQ(p.pace(1, fps), 2u);
        EXPECT_EQ(p.lateFrames, 3u);
        // The fourth is drawn and the schedule is pulled to the last present.
        EXPECT_EQ(p.pace(1, fps), 0u);
        EXPECT_EQ(p.lateFrames, 0u);
        EXPECT_EQ(p.target, present);
        // Back on time: the next frame is paced normally again.
        p.presented(present + period + 100);
        EXPECT_EQ(p.pace(1, fps), 0u);
        EXPECT_EQ(p.target, present + period + 100);
    }
}

TEST(mainFramePacing, FirstFramesBeforeAnyPresent)
{
    FakeClock clock(kNtsc, 50 * kNtsc);
    mainFramePacer p;
    p.start(clock);
    EXPECT_EQ(p.frequency, kNtsc);
    EXPECT_EQ(p.target, 50 * kNtsc);
    // No present yet: far early, forgiven, the schedule restarts from 0.
    EXPECT_EQ(p.pace(1, 60), 0u);
    EXPECT_EQ(p.target, 0u);
    // The first present lies far behind that schedule: three skips, then a
    // drawn frame from which the schedule restarts.
    p.presented(clock.counter());
    EXPECT_EQ(p.pace(1, 60), 2u);
    EXPECT_EQ(p.pace(1, 60), 2u);
    EXPECT_EQ(p.pace(1, 60), 2u);
    EXPECT_EQ(p.pace(1, 60), 0u);
    EXPECT_EQ(p.target, clock.counter());
}

TEST(mainFramePacing, UnpacedViewsAndRatesFromTheEnvironment)
{
    mainFramePacer p = pacerAt(1000, 999999999);
    EXPECT_EQ(p.pace(0, 60), 0u);
    EXPECT_EQ(p.target, 1000u);
    EXPECT_EQ(p.period, 0u);

    // A counter that reports no frequency is taken as 1 tick a second.
    struct NoCounter : FakeClock {
        NoCounter() : FakeClock(0, 0) {}
    } none;
    mainFramePacer q;
    q.start(none);
    EXPECT_EQ(q.frequency, 1u);

    EnvRate rate;
    rate.env->refreshIndex = 4;
    rate.env->presentInterval = 2;
    EXPECT_EQ(rate.env->frameRate(), 25u);
    rate.env->refreshIndex = 0;
    rate.env->presentInterval = 4;
    EXPECT_EQ(rate.env->frameRate(), 15u);
}

TEST(mainFramePacing, WaitsForThePresentInsteadOfSpinning)
{
    FakeClock clock(1000000, 2000000);
    mainFramePacer p = pacerAt(2000000, 1990000, 1000000);
    // Unpaced: no wait at all.
    p.waitForPresent(clock);
    EXPECT_TRUE(clock.sleeps.empty());

    ASSERT_EQ(p.pace(1, 60), 0u);  // on time: the schedule restarts at the last present
    EXPECT_EQ(p.period, 16666u);
    EXPECT_EQ(p.target, 1990000u);
    clock.set(1995000);
    p.waitForPresent(clock);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], 1990000u + 16666u);

    // Already due: no wait.
    clock.set(2100000);
    p.waitForPresent(clock);
    EXPECT_EQ(clock.sleeps.size(), 1u);

    // A target far ahead (a clock that jumped back) waits one period at most.
    p.target = 9000000;
    p.waitForPresent(clock);
    ASSERT_EQ(clock.sleeps.size(), 2u);
    EXPECT_EQ(clock.sleeps[1], 2100000u + 16666u);
}

// ------------------------------------------------------------- answers

TEST(mainGameAnswers, EventsRequestsAndQuit)
{
    mainGame game;
    EXPECT_EQ(game.handleRequest(), 2u);
    EXPECT_EQ(game.beforeRun(), 0u);
    EXPECT_EQ(game.afterInit(), 0u);
    EXPECT_EQ(game.beforeStop(), 0u);
    EXPECT_EQ(game.beforeShutdown(), 0u);
    EXPECT_EQ(game.endFrame(), 0u);
    EXPECT_EQ(game.onEvent(3), 0u);
    EXPECT_EQ(game.onEvent(2), 5u);
    EXPECT_FALSE(game.quitRequested());
    EXPECT_EQ(game.onEvent(1), 4u);
    EXPECT_TRUE(game.quitRequested());
    // From now on every update leaves the loop.
    EXPECT_EQ(game.update(), 4u);
    EXPECT_EQ(game.update(), 4u);
}

TEST(mainGameAnswers, ObserverQuitIsSeenInTheSameFrame)
{
    mainGame game;
    observeRecord* observer = observeGet();
    ASSERT_NE(observer, nullptr);
    observer->quitRequest.store(1);
    EXPECT_EQ(game.update(), 4u);
    EXPECT_TRUE(game.quitRequested());
    observer->quitRequest.store(0);
}

TEST(mainGameAnswers, LostDeviceSkipsTheWholeUpdate)
{
    mainGame game;
    zqDisplayDevice& display = zqDisplayDeviceGet();
    display.cooperativeLevel = 1;
    const std::uint64_t target = game.pacer().target;
    EXPECT_EQ(game.update(), 0u);
    EXPECT_EQ(game.pacer().target, target);
    EXPECT_EQ(game.pacer().period, 0u);
    display.cooperativeLevel = 0;
}

// ----------------------------------------------- initialisation and shut-down

namespace {

struct StepLog {
    std::vector<std::string> steps;
    bool fileLayerOnForDatabase = false;
    bool mainGroupBeforeRootGroup = false;
    bool filesIdleBeforeTaskRoot = false;
    bool taskTreeGoneBeforeFileSystem = false;
    bool fileLayerGoneBeforeDatabase = false;
    bool padsBeforeThreadsStop = false;
};
StepLog* gLog = nullptr;

void recordStep(const char* name)
{
    StepLog& log = *gLog;
    const std::string step = name;
    const bool shuttingDown = std::find(log.steps.begin(), log.steps.end(), "pacing") != log.steps.end();
    log.steps.push_back(step);
    if (!shuttingDown) {
        if (step == "database")
            log.fileLayerOnForDatabase = sysFileControlPeek() != nullptr && sysFileControlPeek()->enable.load() == 1;
        if (step == "root group")
            log.mainGroupBeforeRootGroup = zqTaskRoot::current() != nullptr && zqTaskRoot::current()->mainGroup != nullptr;
        return;
    }
    if (step == "task root")
        log.filesIdleBeforeTaskRoot = sysFileThreadsIdle();
    if (step == "file system")
        log.taskTreeGoneBeforeFileSystem = zqTaskRoot::current() == nullptr && mainFlowRoot::current() == nullptr &&
                                           mainDirector::current() == nullptr && mainStartupRequest() == nullptr;
    if (step == "threads and pads")
        log.padsBeforeThreadsStop = sysPadManagerExists();
    if (step == "database")
        log.fileLayerGoneBeforeDatabase = sysFileControlPeek() == nullptr && sysFileThreadSetGet(0) == nullptr;
}

struct StepHookScope {
    StepLog log;
    StepHookScope()
    {
        gLog = &log;
        mainGameSetStepHook(&recordStep);
    }
    ~StepHookScope()
    {
        mainGameSetStepHook(nullptr);
        gLog = nullptr;
    }
};

}  // namespace

namespace {

// "LOCAL" and the kit's file system, as the engine modules set them up.
struct FileDevices {
    zqFileDeviceProvider* local = zqLocalFileDeviceCreate();
    FileDevices()
    {
        zqFileDeviceRegister("LOCAL", local);
        std::uint32_t flags = 0;
        zqCriSetupFileSystem(&flags);
    }
    ~FileDevices()
    {
        zqCriShutdownFileSystem();
        zqFileDeviceUnregister("LOCAL");
        delete local;
    }
};

struct CwdScope {
    std::filesystem::path saved = std::filesystem::current_path();
    explicit CwdScope(const std::filesystem::path& to) { std::filesystem::current_path(to); }
    ~CwdScope() { std::filesystem::current_path(saved); }
};

}  // namespace

TEST(mainGameLife, InitialisesAndShutsDownInOrderLeavingNothingRunning)
{
    // The boot's menu stages read the default data set: without it the
    // boot would end at its first wait for menu data.
    const std::filesystem::path bin = std::filesystem::path(KLV_GAME_PROGRAM).parent_path();
    ASSERT_TRUE(std::filesystem::exists(bin / "img" / "cv_0.img")) << bin;
    CwdScope cwd(bin);
    FileDevices devices;
    FakeClock clock(kNtsc, 77 * kNtsc);
    StepHookScope hook;
    mainGame game;
    ASSERT_EQ(game.init(), 0u);

    const std::vector<std::string> initSteps = {
        "graphics state", "environment", "clock",      "pads",      "observer",       "file system",
        "storage watcher", "camera stack", "random",   "texture jobs", "database",    "menus", "data archives",
        "display scenes", "task root",   "root group", "animation", "sound and network", "pacing"};
    EXPECT_EQ(hook.log.steps, initSteps);
    EXPECT_TRUE(hook.log.fileLayerOnForDatabase);
    EXPECT_TRUE(hook.log.mainGroupBeforeRootGroup);

    // What init leaves running.
    EXPECT_FALSE(game.quitRequested());
    EXPECT_EQ(game.pacer().frequency, kNtsc);
    EXPECT_EQ(game.pacer().target, 77 * kNtsc);
    EXPECT_EQ(zqHiResClockGet(), &clock);
    EXPECT_TRUE(sysPadManagerExists());
    EXPECT_NE(observeGet(), nullptr);
    EXPECT_NE(sysRandomGenerator(0), nullptr);
    EXPECT_NE(sysRandomGenerator(1), nullptr);
    EXPECT_NE(datmanCoreGet(), nullptr);
    EXPECT_GE(sysTaskRegistry::count(), 1u);  // the storage watcher
    EXPECT_FLOAT_EQ(zqKeyAnimationRate(), 30.0f);
    zqTaskGroupSlots* root = mainRootGroupCurrent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->slots[0], mainResidentGroupCurrent());
    EXPECT_EQ(root->slots[1], mainFlowRoot::current());
    EXPECT_NE(root->slots[2], nullptr);
    ASSERT_NE(mainFlowRoot::current(), nullptr);
    EXPECT_EQ(mainFlowRoot::current()->scene(), mainBootScene::current());
    ASSERT_NE(mainDirector::current(), nullptr);
    EXPECT_EQ(mainDirector::current()->parent, mainResidentGroupCurrent());
    // Created once: asking again changes nothing.
    EXPECT_EQ(mainRootGroupGet(), root);
    EXPECT_EQ(root->slots[1], mainFlowRoot::current());

    // A few paced frames: the boot runs its first steps; without a device
    // that waits for the display, each draw waits for its present time.
    {
        EnvRate rate;
        rate.env->viewFlagByte = 1;
        rate.env->refreshIndex = 0;
        rate.env->presentInterval = 1;
        for (int i = 0; i < 6; ++i) {
            clock.advance(1000);
            const std::uint32_t answer = game.update();
            EXPECT_TRUE(answer == 0 || answer == 2) << answer;
            if (answer == 0) {
                const std::size_t sleeps = clock.sleeps.size();
                const std::uint32_t index = zqGpuFrameIndex[0];
                game.draw();
                EXPECT_EQ(zqGpuFrameIndex[0], (index + 1) % 2);
                EXPECT_EQ(game.pacer().lastPresent, clock.counter());
                if (i > 0) {
                    ASSERT_EQ(clock.sleeps.size(), sleeps + 1);
                    EXPECT_EQ(clock.sleeps.back(), game.pacer().target + game.pacer().period);
                }
            }
        }
        EXPECT_EQ(clock.sleeps.size(), 2u);
    }
    ASSERT_NE(mainBootScene::current(), nullptr);
    EXPECT_GE(mainBootScene::current()->stopwatch()->value, 4u);

    hook.log.steps.clear();
    hook.log.steps.push_back("pacing");  // marks the shut-down half
    ASSERT_EQ(game.shutdown(), 0u);
    const std::vector<std::string> shutdownSteps = {
        "pacing",          "save",          "graphics state", "sound",  "file requests",  "animation archives",
        "task root",       "menus",         "file system",   "display router", "compression and movies",
        "storage watcher", "observer pair", "network",        "animation", "threads and pads", "random",
        "texture jobs",    "display scenes", "database",     "observer and clock"};
    EXPECT_EQ(hook.log.steps, shutdownSteps);
    EXPECT_TRUE(hook.log.filesIdleBeforeTaskRoot);
    EXPECT_TRUE(hook.log.taskTreeGoneBeforeFileSystem);
    EXPECT_TRUE(hook.log.fileLayerGoneBeforeDatabase);
    EXPECT_TRUE(hook.log.padsBeforeThreadsStop);

    // Nothing left running or allocated program-wide.
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
    for (std::uint32_t i = 0; i < sysFileThreadSetCount; ++i)
        EXPECT_EQ(sysFileThreadSetGet(i), nullptr);
    EXPECT_EQ(zqTaskRoot::current(), nullptr);
    EXPECT_EQ(mainRootGroupCurrent(), nullptr);
    EXPECT_EQ(mainResidentGroupCurrent(), nullptr);
    EXPECT_EQ(mainFlowRoot::current(), nullptr);
    EXPECT_EQ(mainBootScene::current(), nullptr);
    EXPECT_EQ(mainDirector::current(), nullptr);
    EXPECT_FALSE(sysPadManagerExists());
    EXPECT_EQ(sysPadManagerShell::current(), nullptr);
    EXPECT_EQ(sysRandomGenerator(0), nullptr);
    EXPECT_EQ(datmanCoreGet(), nullptr);
    EXPECT_EQ(sysFileControlPeek(), nullptr);
}

// --------------------------------------------- a whole run on the real data

namespace {

// The title state's scene is the only other one the flow makes here.
enum class SceneKind { None, Boot, Reset, Title };

SceneKind sceneKind()
{
    mainFlowRoot* root = mainFlowRoot::current();
    if (root == nullptr || root->scene() == nullptr)
        return SceneKind::None;
    if (dynamic_cast<mainBootScene*>(root->scene()) != nullptr)
        return SceneKind::Boot;
    if (dynamic_cast<mainResetScene*>(root->scene()) != nullptr)
        return SceneKind::Reset;
    return SceneKind::Title;
}

}  // namespace

TEST(mainGameRun, BootsToTheTitleResetsTwiceAndQuitsCleanly)
{
    const std::filesystem::path program = KLV_GAME_PROGRAM;
    ASSERT_FALSE(program.empty());
    const std::filesystem::path bin = program.parent_path();
    ASSERT_TRUE(std::filesystem::exists(bin / "img" / "cv_1.img")) << bin;
    CwdScope cwd(bin);
    // What the file device modules bring up before the game starts.
    FileDevices devices;

    mainGame game;
    ASSERT_EQ(game.init(), 0u);
    EnvRate rate;
    rate.env->viewFlagByte = 0;  // unpaced: the test runs as fast as the loads allow

    std::vector<SceneKind> seen{sceneKind()};
    bool fileLayerWasOff = false;
    // Runs frames until the flow has shown the title (the title scene,
    // status TITLE_LOOP, no boot scene) or the time is up.
    auto runToTitle = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            EXPECT_EQ(game.update(), 0u);
            game.draw();
            if (sysFileControlPeek() != nullptr && sysFileControlPeek()->enable.load() == 0)
                fileLayerWasOff = true;
            const SceneKind kind = sceneKind();
            if (kind != seen.back())
                seen.push_back(kind);
            if (kind == SceneKind::Title && mainBootScene::current() == nullptr &&
                mainDirector::current() != nullptr && mainDirector::current()->status() == 2)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };

    ASSERT_TRUE(runToTitle());
    EXPECT_TRUE(datmanIsSecondStageComplete());
    ASSERT_NE(mainStartupRequest(), nullptr);
    EXPECT_EQ(mainStartupRequest()->readState(), sysFileRequest::kDone);
    EXPECT_FALSE(mainStartupRequest()->failed());
    EXPECT_FALSE(fileLayerWasOff);

    // Reset by flow message 0x1000002.
    mainDirector::current()->setStatus(mainStatus::TOP_MENU);
    sysActorMessage reset;
    reset.code = kMainFlowReset;
    reset.force = 1;
    sysActorPostMessage(&reset, mainFlowRoot::current());
    EXPECT_EQ(sceneKind(), SceneKind::Reset);
    ASSERT_TRUE(runToTitle());
    EXPECT_TRUE(fileLayerWasOff);
    EXPECT_TRUE(datmanIsSecondStageComplete());
    ASSERT_NE(mainStartupRequest(), nullptr);
    EXPECT_EQ(mainStartupRequest()->readState(), sysFileRequest::kDone);

    // Reset by the menu flow's notification: the slot pulse sends message 0.
    mainDirector::current()->setStatus(mainStatus::TOP_MENU);
    mnFlowModeRecordGet()->notify = 1;
    ASSERT_TRUE(runToTitle());
    EXPECT_EQ(mnFlowModeRecordGet()->notify, 0);

    const std::vector<SceneKind> expected = {SceneKind::Boot,  SceneKind::Title, SceneKind::Reset, SceneKind::Boot,
                                             SceneKind::Title, SceneKind::Reset, SceneKind::Boot,  SceneKind::Title};
    EXPECT_EQ(seen, expected);

    ASSERT_EQ(game.shutdown(), 0u);
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
    EXPECT_EQ(sysFileThreadSetGet(0), nullptr);
    EXPECT_EQ(mainStartupRequest(), nullptr);
    EXPECT_EQ(zqTaskRoot::current(), nullptr);
}
