/*
 * Implements the game object: start-up, the work of one frame and the shut-down. init() brings the
 * services up and builds the root group, whose three slots hold the resident group, the flow root
 * and the display group; the boot itself then runs inside the frames. In a frame, update() moves
 * input, sound, files and tasks on and lets the pacer decide whether to draw. draw() renders,
 * waits if needed, presents and reports the time by which the pacer judges the next frame. The
 * return codes tell the caller to skip a draw, leave or abort.
 */
#include "prg/main/mainGame.h"

#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "prg/datman/core/datmanDatabase.h"
#include "prg/draw/pm/plBase.h"
#include "prg/main/mainDataCheck.h"
#include "prg/main/mainDirector.h"
#include "prg/main/mainFlow.h"
#include "prg/main/mainHardware.h"
#include "prg/main/mainModules.h"
#include "prg/main/mainServices.h"
#include "prg/main/mainWindowProc.h"
#include "prg/mn/mnSystem.h"
#include "prg/observe/observe.h"
#include "prg/save/saveManager.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysCompress.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysPatchInfo.h"
#include "prg/system/movie/sysMovieManager.h"
#include "prg/system/pad/sysPadConfig.h"
#include "prg/system/pad/sysPadManager.h"
#include "prg/system/pad/sysPadMouse.h"
#include "prg/system/storage/sysStorageWatcher.h"
#include "prg/system/task/sysActorGroup.h"
#include "prg/system/task/sysTaskRegistry.h"
#include "prg/system/task/sysTaskRoot.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/gpuPrim.h"
#include "zq/zqClock.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuPresent.h"
#include "zq/zqSync.h"
#include "zq/zqKeyTrack.h"
#include "zq/zqTaskGroup.h"

namespace {

constexpr std::uint32_t kEventClose = 1;
constexpr std::uint32_t kEventAltF4 = 2;
constexpr std::uint32_t kAnswerLeave = 4;
constexpr std::uint32_t kAnswerAbort = 5;
constexpr std::uint32_t kAnswerSkipDraw = 2;

// The file threads get this long to let go of their requests at shut-down;
// a transfer that never ends must not keep the program from ending.
constexpr std::uint32_t kFileIdleLimitMs = 5000;

constexpr float kKeyAnimationRate = 30.0f;

mainGameStepHook gStepHook = nullptr;

// The present's pacer waits out a frame's last two milliseconds by yielding
// and then spinning on the clock: at a still screen that keeps a core busy
// for nothing. The game's waits sleep in short steps instead, a fraction of
// a millisecond late at worst.
std::uint64_t paceNow() { return zqGetTimeUs(); }
void paceSleep(std::uint32_t ms)
{
    if (ms == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    else
        zqSleep(ms);
}
void paceSpin() { std::this_thread::sleep_for(std::chrono::microseconds(100)); }
constexpr zqGpuPaceHooks kPaceHooks{&paceNow, &paceSleep, &paceSpin};

void step(const char* name)
{
    // Without a hook the names go nowhere. init() and shutdown() announce each stage before its
    // work starts, so the last name heard is the stage in progress.
    if (gStepHook != nullptr)
        gStepHook(name);
}

// The mouse pad reads the position the window procedure kept.
void readPointer(float& x, float& y)
{
    const mainMousePosition p = mainLastMousePosition();
    x = static_cast<float>(p.x);
    y = static_cast<float>(p.y);
}

// --- the game's root slotted task group and the slot-2 resident group -------

class RootGroup : public zqTaskGroupSlots {
public:
    ~RootGroup() override;
};

RootGroup* gRootGroup = nullptr;

RootGroup::~RootGroup()
{
    // The pointer is cleared with the object, so mainRootGroupGet() builds a new group instead of
    // returning a dead one; the identity test spares a successor.
    if (gRootGroup == this)
        gRootGroup = nullptr;
}

// The resident actor group of the display and match code: created once,
// kept program-wide until it goes.
class DisplayResidentGroup : public sysActorGroup {
public:
    ~DisplayResidentGroup() override;
};

DisplayResidentGroup* gDisplayResident = nullptr;

DisplayResidentGroup::~DisplayResidentGroup()
{
    if (gDisplayResident == this)
        gDisplayResident = nullptr;
    // Emptied before the base destructor runs, which therefore finds no children left.
    children.clear();
}

sysActorGroup* displayResidentGroup()
{
    if (gDisplayResident == nullptr) {
        gDisplayResident = new (std::nothrow) DisplayResidentGroup();
        if (gDisplayResident != nullptr)
            dsRootSet(gDisplayResident);
    }
    return gDisplayResident;
}

}  // namespace

void mainGameSetStepHook(mainGameStepHook hook)
{
    gStepHook = hook;
}

zqTaskGroupSlots* mainRootGroupGet()
{
    if (gRootGroup == nullptr)
        gRootGroup = new (std::nothrow) RootGroup();
    if (gRootGroup == nullptr)
        return nullptr;
    // Filled only while empty, so repeated calls keep the residents that are running; a slot whose
    // group could not be made is tried again on the next call.
    if (gRootGroup->slots[0] == nullptr)
        gRootGroup->setSlot(0, mainResidentGroup());
    // An actor already in slot 1 is replaced (killed); the flow root itself
    // stays where it is.
    mainFlowRoot* flow = mainFlowRoot::get();
    // The first call of get() makes the flow root, which is sent its start message at once, before
    // it is placed in the slot.
    if (gRootGroup->slots[1] != flow)
        gRootGroup->setSlot(1, flow);
    if (gRootGroup->slots[2] == nullptr)
        gRootGroup->setSlot(2, displayResidentGroup());
    return gRootGroup;
}

zqTaskGroupSlots* mainRootGroupCurrent()
{
    return gRootGroup;
}

// ------------------------------------------------------------- frame pacing

void mainFramePacer::start(zqHiResClock& clock)
{
    lateFrames = 0;
    const std::uint64_t f = clock.frequency();
    frequency = f != 0 ? f : 1;
    target = clock.counter();
    period = 0;
}

std::uint32_t mainFramePacer::pace(std::uint8_t viewFlag, std::uint32_t framesPerSecond)
{
    // A period of 0 switches the waiting off in waitForPresent(), and the test also keeps a zero
    // rate from the division below.
    if (viewFlag == 0 || framesPerSecond == 0) {
        period = 0;
        return 0;
    }
    period = frequency / framesPerSecond;
    target += period;
    // The unsigned difference is turned signed, so a present before the target comes out negative
    // and is set to 0 below. With a clock of 1,000,000 ticks a second and 60 frames per second the
    // period is 16666: a lateness under 1666 counts as on time, one above 14999 skips the draw.
    std::int64_t lateness = static_cast<std::int64_t>(lastPresent - target);
    // After three skipped draws in a row the debt is written off and the frame is drawn, so that a
    // game that stays slow still shows a picture.
    if (lateFrames >= 3)
        lateness = 0;
    if (lateness < static_cast<std::int64_t>(period * 10 / 100))
        lateness = 0;
    // While draws are skipped lastPresent stands still and the target grows by a period per call,
    // so the debt shrinks: with a period of 16666, a lateness of 40000 skips, 23334 skips, and
    // 6668 is drawn.
    if (lateness > static_cast<std::int64_t>(period * 90 / 100)) {
        ++lateFrames;
        return kAnswerSkipDraw;
    }
    // An on-time frame restarts the schedule from the real present; a moderate lateness keeps the
    // old target, so that later frames can catch up.
    if (lateness == 0)
        target = lastPresent;
    lateFrames = 0;
    return 0;
}

void mainFramePacer::waitForPresent(zqHiResClock& clock) const
{
    if (period == 0)
        return;
    const std::uint64_t now = clock.counter();
    std::uint64_t due = target + period;
    if (due <= now)
        return;
    // The wait is capped at one period, whatever the target says. For example, target 100000 and
    // period 16666 give 116666: at 110000 the wait is 6666 ticks, at 120000 there is none.
    if (due - now > period)
        due = now + period;
    clock.sleepUntil(due);
}

// ------------------------------------------------------------- game object

std::uint32_t mainGame::init()
{
    step("graphics state");
    gpuSharedStateAddRef();
    // Remembers that this object took a reference, so that shutdown() gives back exactly one.
    holdsGraphicsState_ = true;
    gpuStateHolderCreate();

    step("environment");
    if (sysEnv* env = sysEnv::get())
        env->setup();

    step("clock");
    clock_ = zqHiResClockGet();

    step("pads");
    sysPadManagerShell::get();
    sysPadManagerCreate(input_);
    sysPadMouseSetPointerReader(&readPointer);

    step("observer");
    observeGet();

    step("file system");
    // Movies are looked for where the data is.
    sysMovieSetSearchFolders(std::vector<std::string>{"./img"});
    sysFileStart(sysFileControlGet());

    step("storage watcher");
    sysStorageWatcherGet();

    step("camera stack");
    cameraStackGet();
    gpuVertexDeclsCreate();

    step("random");
    random_ = sysRandomGet();

    step("texture jobs");
    zqTextureJobQueueGet();

    step("database");
    datmanCreateAll();
    mnSharedTableCreate();

    step("menus");
    mnSystemSetLanguageMasks(mainLanguageArchives(), mainLanguageArchivesCopy());
    mnSystemStart();
    dsRouterCreate();

    step("data archives");
    // Every archive is opened now, the language kinds in their language.
    mainCheckDataArchives();

    step("display scenes");
    gpuDrawListManagerCreate();
    gpuPrimManagerCreate();
    dsManagerCreate();

    step("task root");
    if (zqTaskRoot* root = zqTaskRoot::get()) {
        if (root->mainGroup == nullptr)
            root->mainGroup = zqTaskGroupCreate();
    }

    step("root group");
    // This creates the flow root and so starts the boot, whose steps run later, from the scene's
    // updates.
    mainRootGroupGet();
    dsDisplayModeSetup();
    zqKeySetAnimationRate(kKeyAnimationRate);

    step("animation");
    anmPlayerUpdaterCreate();
    anmFirstArchive();

    step("sound and network");
    sndSystemStart();
    mpStartup();

    step("pacing");
    quit_ = 0;
    flag_ = 0;
    if (clock_ != nullptr)
        pacer_.start(*clock_);
    zqGpuPaceSetHooks(&kPaceHooks);
    return 0;
}

std::uint32_t mainGame::beforeRun()
{
    return 0;
}

std::uint32_t mainGame::afterInit()
{
    return 0;
}

std::uint32_t mainGame::beforeStop()
{
    return 0;
}

std::uint32_t mainGame::beforeShutdown()
{
    return 0;
}

std::uint32_t mainGame::endFrame()
{
    return 0;
}

std::uint32_t mainGame::handleRequest()
{
    return kAnswerSkipDraw;
}

std::uint32_t mainGame::onEvent(std::uint32_t code)
{
    if (code == kEventClose) {
        quit_ = 1;
        return kAnswerLeave;
    }
    if (code == kEventAltF4)
        return kAnswerAbort;
    return 0;
}

std::uint32_t mainGame::update()
{
    if (observeQuitRequested())
        onEvent(kEventClose);
    if (quit_ != 0)
        return kAnswerLeave;
    // A lost device skips the frame until the display device has it back.
    if (zqDisplayDeviceGet().testCooperativeLevel() != 0)
        return 0;

    dsManagerClearFrameByte();

    sysPadManagerUpdate();
    sndFrame();
    sysFileCleanup(sysFileControlPeek());
    sysCompressManagerGet();
    if (mnFlowModeRecord* record = mnFlowModeRecordGet()) {
        // The lock is held over both the pulse and the clearing, so a notify raised under the same
        // lock by another thread is not wiped out unseen; several raised before this frame end in
        // one pulse. The pulse makes the flow root start a reset.
        zqLockGuard guard(record->lock);
        if (record->notify != 0) {
            zqTaskGroupSlots::pulse();
            record->notify = 0;
        }
    }

    if (zqTaskRoot* root = zqTaskRoot::current())
        root->update();

    mainMouseStep();

    dsManagerFrame();

    anmPlayerUpdaterFlush();
    anmPlayerUpdaterEndFrame();
    plBaseEndFrame();
    anmFrameStep();

    sysEnv* env = sysEnv::get();
    if (env == nullptr)
        return 0;
    return pacer_.pace(env->viewFlag(), env->frameRate());
}

std::uint32_t mainGame::draw()
{
    if (cameraStack* camera = cameraStackGet()) {
        // The view is computed here only if nothing has done so for this frame; the count is then
        // cleared for the next.
        if (camera->updatesThisFrame == 0)
            cameraUpdateView(camera);
        camera->updatesThisFrame = 0;
        camera->viewReady = 1;
    }

    zqTextureJobsCompletionStep();

    const zqDisplaySize2 back = zqDisplayDeviceGet().backBuffer;
    zqGpuMarkRenderStatesChanged();
    zqGpuSetScissor(0, 0, back.width, back.height);

    if (zqTaskRoot* root = zqTaskRoot::current())
        root->draw();

    // Both flip between 0 and 1 after the tasks have drawn, so a frame whose draw is skipped does
    // not flip them.
    zqGpuFrameIndex[0] = (zqGpuFrameIndex[0] + 1) % 2;
    zqGpuFrameIndex[1] = (zqGpuFrameIndex[1] + 1) % 2;

    // A device that does not wait for the display would let the loop spin:
    // the frame waits for its time instead.
    if (clock_ != nullptr && !zqGpuPresentWaitsForRefresh())
        pacer_.waitForPresent(*clock_);
    zqGpuPresent();
    // Taken after the present returns, so that time spent inside it counts towards the lateness
    // that the next pace() measures.
    if (clock_ != nullptr)
        pacer_.presented(clock_->counter());
    return 0;
}

std::uint32_t mainGame::shutdown()
{
    step("save");
    saveShutdown();

    step("graphics state");
    // The graphics context holder has its own reference, so the shared state outlives this release
    // while the stages below still free graphics objects.
    if (holdsGraphicsState_) {
        gpuSharedStateRelease();
        holdsGraphicsState_ = false;
    }

    step("sound");
    sndCriStop();
    sndSystemStop();
    sndSystemFree();

    step("file requests");
    // Waits while the file threads finish what they hold, bounded.
    sysFileCancelAllAndWait(true, kFileIdleLimitMs);

    step("animation archives");
    anmManagerCancelIdleArchives();

    step("task root");
    if (zqTaskRoot* root = zqTaskRoot::current())
        root->shutdown();
    // The boot's start-up file request outlives its scene.
    mainStartupRequestRelease();

    step("menus");
    mnSystemStop();
    mnSharedTableRelease();
    mnFlowModeRecordRelease();

    step("file system");
    // Comes after the start-up request was released, since that may hand the request to the file
    // layer's clean-up.
    sysFileShutdown(sysFileControlPeek(), kFileIdleLimitMs);
    sysFilePatchTableDestroy();

    step("display router");
    dsRouterRelease();
    dsDisplayModeRelease();
    cameraStackDestroy();

    step("compression and movies");
    sysCompressManagerShutdown();
    sysMovieManagerStopAll();
    sysMovieManagerDestroy();

    step("storage watcher");
    sysStorageWatcherShutdown();

    step("observer pair");
    lanShutdownHooks();

    step("network");
    mpCleanup();

    step("animation");
    anmManagerDestroy();
    anmPlayerUpdaterDestroy();

    step("threads and pads");
    sysTaskRegistry::stopAll();
    sysPadMouseSetPointerReader(nullptr);
    sysPadManagerDestroy();
    sysPadConfig::release();
    delete sysPadManagerShell::current();

    step("random");
    sysRandomShutdown();
    random_ = nullptr;

    step("texture jobs");
    // No draw() follows to do this, so finished texture jobs are completed here one last time
    // before the display scenes go.
    zqTextureJobsCompletionStep();

    step("display scenes");
    dsManagerShutdown();
    gpuPrimManagerDestroy();
    gpuDrawListManagerRelease();

    step("database");
    datmanDestroyAll();

    step("observer and clock");
    zqGpuPaceSetHooks(nullptr);
    observeFree();
    zqHiResClockRelease();
    clock_ = nullptr;
    if (sysEnv* env = sysEnv::get())
        env->clearResetCallbacks();
    return 0;
}
