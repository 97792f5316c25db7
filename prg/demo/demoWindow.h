#pragma once
// The demo window: a small picture-in-picture view over the match (display
// scene 513, drawn through a look-at camera of its own). Driven by match
// messages it shows either one player in close-up for a short time
// (0x300002B open, 0x300002C step, 0x300002D close) or the two coaches in
// front of their benches reacting in turn (0x3000026 / 0x3000027 open for
// side 0 / 1, 0x3000029 step, 0x300002A close), each with camera-work
// scripts playing on the window's camera; when the bench window closes the
// coaches go back to where they were.
//
// The window reaches the match, the display scene, the camera work, the
// coaches and the screen transitions through demoWindowServices, so that a
// test can stand in for them (demoWindowServicesDefault is the game's).
// Its draws come from the match generator (generator 1), as every choice of
// the cut-scenes does.
//
// Main thread only.
#include <cstdint>
#include <memory>

#include "prg/system/task/sysActor.h"
#include "zq/zqCamera.h"

class demoManager;
class demoWindowCoachFigure;
class gameCameraScriptCamera;
namespace game {
class Player;
}

constexpr std::int32_t kDemoWindowScene = 513;
constexpr std::int32_t kDemoWindowCloseUpScript = 2003;
constexpr std::int32_t kDemoWindowBenchScriptSide0 = 8033;
constexpr std::int32_t kDemoWindowBenchScriptSide1 = 8039;
constexpr std::int32_t kDemoWindowShotScript = 8045;
constexpr std::uint32_t kDemoWindowBenchSet = 172;
constexpr std::int32_t kDemoWindowBenchMotion = 1578;
constexpr std::int32_t kDemoWindowFirstReaction = 2758;
constexpr std::int32_t kDemoWindowReactions = 10;
// The window switch: this bit in both option words.
constexpr std::uint32_t kDemoWindowSwitchBit = 0x8000000u;

// What the window hands the camera work: the interpreter context it fills
// before it starts a script and at every step.
struct demoWindowWork {
    cameraLookAt* camera = nullptr;
    std::int32_t sceneId = kDemoWindowScene;
    game::Player* target = nullptr;
    std::int32_t script = -1;
    std::uint16_t angle = 0;
    std::uint8_t modeBytes[2] = {0, 0};
    std::uint8_t flagBytes[2] = {0, 0};
    std::uint32_t flagWord = 0;
    std::uint8_t subjectSlot = 0;
    float basePoint[3] = {0.0f, 0.0f, 0.0f};
    std::uint8_t cameraMode = 0;
    // The camera work's own set for this camera (made at the first reset).
    std::shared_ptr<gameCameraScriptCamera> interpreter;
};

class demoWindowServices {
public:
    virtual ~demoWindowServices() = default;

    // ---- the availability test
    // The two option words of the window switch.
    virtual std::uint32_t optionWord(int which) = 0;
    virtual std::uint8_t matchPhase() = 0;
    // The mode byte the match set-up keeps.
    virtual std::uint8_t modeByte() = 0;
    virtual std::uint32_t frameRate() = 0;

    // ---- display scene 513
    virtual bool sceneExists() = 0;
    virtual bool sceneReady() = 0;
    virtual void showScene(bool on) = 0;
    virtual void giveSceneCamera(cameraLookAt* camera) = 0;

    // ---- the camera-work interpreter on the window camera
    // Reset, and play on the work's camera for its scene with its target.
    virtual void workReset(demoWindowWork* work) = 0;
    // Starts the work's script.
    virtual void workStart(demoWindowWork* work) = 0;
    virtual void workStep(demoWindowWork* work) = 0;
    virtual void workStop(demoWindowWork* work) = 0;

    // ---- the match
    virtual game::Player* playerByActorId(std::uint8_t id) = 0;
    // The player's slot byte (the camera work's subject slot).
    virtual std::uint8_t slotOf(game::Player* player) = 0;
    // One draw of the match generator.
    virtual std::uint32_t draw() = 0;
    virtual void setWindowTimer(std::uint32_t frames) = 0;
    // Match notice 0x300000F of a kind with a value.
    virtual void postNotice(std::uint32_t kind, std::uint32_t value) = 0;
    // A match message with one argument to the match manager.
    virtual void postToManager(std::int32_t code, std::uint32_t argument) = 0;
    // The stadium's bench place of a side (request 0x202000B), in metres;
    // false when unanswered.
    virtual bool benchPlace(int side, float out[3]) = 0;
    // Animation archive entry 5: require a motion set; the set it holds.
    virtual void requireSet(std::uint32_t entry, std::uint32_t set) = 0;
    virtual bool setLoaded(std::uint32_t entry, std::uint32_t set) = 0;

    // ---- the coaches (side 0, 1) and their variant models
    // Makes the coaches' figures when they are shown and not made yet.
    virtual void makeCoaches() {}
    virtual bool coachExists(int side) = 0;
    // The coach as the camera work's target (null: none).
    virtual game::Player* coachPlayer(int side) = 0;
    virtual std::int32_t coachMotion(int side) = 0;
    // The motion's position in frames (motion time x 60).
    virtual float coachFrame(int side) = 0;
    virtual void coachStartMotion(int side, std::int32_t motion, float frame) = 0;
    // Facing and movement direction.
    virtual void coachSetHeadings(int side, std::uint16_t angle) = 0;
    // The active flag and the channel's bound byte.
    virtual void coachSetActive(int side, bool on) = 0;
    // Steps the coach's motion channel.
    virtual void coachStepChannel(int side) = 0;
    // The animator's loop end and loop start frames of the current motion.
    virtual float coachLoopEnd(int side) = 0;
    virtual float coachLoopStart(int side) = 0;
    virtual bool coachMotionFinished(int side) = 0;
    // Puts the coach at a point (1/256 m) with run speed 0.
    virtual void coachPlace(int side, const float point[3]) = 0;
    // The motion-driven movement step.
    virtual void coachMove(int side) = 0;
    // The position check and the model update from the channel.
    virtual void coachValidate(int side) = 0;
    virtual void selectVariant(int side, std::int32_t variant) = 0;

    // ---- the transition manager
    virtual std::int32_t transKinds() = 0;
    // Starts loading a kind that is not loaded yet (none without kinds).
    virtual void transPrepare(std::int32_t kind) = 0;
    virtual std::int32_t transState(std::int32_t row, std::int32_t kind) = 0;
    // The row's current kind (-1: none).
    virtual std::int32_t transCurrent(std::int32_t row) = 0;
    // True when the kind started.
    virtual bool transRequest(std::int32_t row, std::int32_t kind, float parameter) = 0;
    // The second request operation: a current kind requested again is left
    // alone while in state 5 or 2.
    virtual void transRequestSecond(std::int32_t row, std::int32_t kind, float parameter) = 0;
    virtual void transStop(std::int32_t row) = 0;
};

class demoWindow : public sysActor {
public:
    explicit demoWindow(demoWindowServices* services);
    ~demoWindow() override;
    bool handleMessage(sysActorMessage* message) override;

    bool available();
    void closeUpOpen();
    void closeUpStep();
    void closeUpClose();
    void benchOpen();
    void benchStep();
    void benchClose();

    cameraLookAt camera;
    std::int32_t coachMotion[2] = {0, 0};
    float coachFrame[2] = {0.0f, 0.0f};
    float cameraPoint[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    std::int32_t reactionFrames = 0;
    std::int32_t lastReaction = 0;
    std::uint8_t state = 0;
    // Actor id of the close-up's player (0: none).
    std::uint8_t subject = 0;
    std::uint8_t coachSide = 0;
    std::uint8_t open = 0;
    std::uint8_t closing = 0;
    demoWindowWork work;
    // The head coaches' figures (demoWindowCoaches.h), made when the bench
    // window first opens; none while the coaches are not shown.
    demoWindowCoachFigure* coaches[2] = {nullptr, nullptr};
    demoWindowServices* services = nullptr;
    // The services belong to the window (the game's default ones).
    bool ownsServices = false;

private:
    void handOver();
    void startBenchScript(std::int32_t script);
    void requestShotChange();
};

// The game's services: the running match, display scene 513 and the
// transition manager.
demoWindowServices* demoWindowServicesDefault(demoManager* m);
// The window switch's two option words: the match's display option words
// (the graphics feature words the start-up chose).
std::uint32_t demoWindowOptionWord(int which);
// Sets the player the next close-up shows (its actor id).
void demoWindowSetSubject(demoManager* m, std::uint8_t actorId);
