#pragma once
// The game's top-level flow: the flow root holds exactly one current scene
// actor and replaces it when a flow message arrives. The boot scene brings
// the game's data up one step per frame and then asks for the title; the
// reset scene takes the loaded data down one step per frame and then asks
// for the boot again.
//
// Flow messages (sent to the flow root through the actor message channel):
//   0x1000000  start          -> the boot scene
//   0x1000001  boot finished  -> main status TITLE_LOOP, the title scene
//   0x1000002  reset          -> a new reset scene
//   0          reset (the slot pulse; forwarded to the current children
//              first)         -> a new reset scene
// Main thread only.
#include <cstdint>

#include "prg/system/task/sysActorGroup.h"
#include "zq/zqClock.h"

class sysFileRequest;

constexpr std::int32_t kMainFlowStart = 0x1000000;
constexpr std::int32_t kMainFlowBootDone = 0x1000001;
constexpr std::int32_t kMainFlowReset = 0x1000002;
constexpr std::int32_t kMainFlowPulse = 0;

// The broadcast the flow root sends to its children after a scene switch.
constexpr std::int32_t kMainFlowSceneChanged = 1;

// The sound request that the reset stops (the stream of channel 4).
constexpr std::uint32_t kMainResetSoundRequest = 0x9a08912c;

class mainFlowRoot : public sysActorGroup {
public:
    // The program-wide flow root, created on first use and then started
    // with message 0x1000000.
    static mainFlowRoot* get();
    // The flow root when it exists, else null.
    static mainFlowRoot* current();
    ~mainFlowRoot() override;

    // Handles the flow messages; answers false (the node logic forwards
    // nothing itself).
    bool handleMessage(sysActorMessage* message) override;

    // Removes and kills the current scene, then makes `scene` current (when
    // not null) and tells the children. The scene already current is kept
    // as it is.
    void setScene(sysActorGroup* scene);
    sysActorGroup* scene() const { return scene_; }
    // A scene that goes away tells the root, which then has no scene.
    void forgetScene(sysActorGroup* scene);

private:
    mainFlowRoot() = default;

    sysActorGroup* scene_ = nullptr;
};

class mainBootScene : public sysActorGroup {
public:
    // The boot scene, created on first use (a new one once the last one has
    // been killed).
    static mainBootScene* get();
    static mainBootScene* current();
    ~mainBootScene() override;

    // One boot step a frame.
    void mainUpdate() override;
    // Takes every message.
    bool handleMessage(sysActorMessage*) override { return true; }

    zqStopwatch* stopwatch() const { return watch_; }

private:
    mainBootScene();

    zqStopwatch* watch_;
};

class mainResetScene : public sysActorGroup {
public:
    mainResetScene();
    ~mainResetScene() override;

    // One reset step a frame.
    void mainUpdate() override;

    zqStopwatch* stopwatch() const { return watch_; }

private:
    zqStopwatch* watch_;
};

// The step machines, on a scene's stopwatch (its value is the step). To
// advance is step + 1 and stopwatch start := now; to wait is to return and
// try the same step in the next frame.
void mainBootStep(zqStopwatch* watch);
// `scene` receives message 0x1000000 (through its parent) once the reset
// is done.
void mainResetStep(zqStopwatch* watch, zqNode* scene);

// What the boot and reset steps call outside the flow. The defaults call
// the game's services; tests install their own to see the calls and to
// decide when each awaited condition holds.
class mainFlowServices {
public:
    virtual ~mainFlowServices() = default;

    // Boot.
    virtual void fileEnable(bool on);
    virtual void padConfigLoad();
    virtual void menuStarted();
    virtual bool patchLoadStep();
    virtual void menuStartupDataRequest();
    virtual bool menuStartupDataLoaded();
    virtual void menuStartupDone();
    virtual void shaderRequestLoad();
    virtual bool shaderLoaded();
    virtual bool soundReady();
    virtual void soundNextPhase();
    // The mode word of the menu flow's mode record (2: no database load).
    virtual std::int32_t menuFlowMode();
    virtual void databaseStart();
    virtual bool databaseReady();
    virtual void cameraPrepare();
    virtual void menuLoad();
    virtual void animationLoad();
    virtual void startupFileStart();
    virtual void saveRecordReset();
    virtual bool menuSharedReady();
    virtual bool menuSecondDataLoaded();
    virtual bool startupFileDone();
    // The scene that follows the boot.
    virtual sysActorGroup* titleScene();

    // Reset.
    virtual void fileCancelAll();
    virtual bool fileThreadsIdle();
    virtual void animationCancelIdle();
    virtual bool soundChannelActive(std::int32_t channel, std::int32_t position);
    virtual void soundStop(std::uint32_t requestId);
    virtual void moviesStop();
    virtual void padConfigRelease();
    virtual bool animationRelease();
    virtual void startupFileDelete();
    virtual void menuUnload();
};

// The services the steps call (the defaults unless others are installed).
mainFlowServices* mainFlowServicesGet();
// Installs `services` (null: the defaults again). The caller keeps it alive.
void mainFlowServicesInstall(mainFlowServices* services);

// The start-up file request of boot step 12 (file id 0x04000001), or null.
sysFileRequest* mainStartupRequest();
// Deletes it (handing it to the file layer's clean-up while a file thread
// still holds it) and clears the pointer.
void mainStartupRequestRelease();
