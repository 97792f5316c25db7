#pragma once
// The menu model view: animated player figures for menu screens. A view
// scene is an actor that owns a display scene of its own (drawn into a
// render target) and a list of view models; each view model is an actor
// that loads a player figure from an appearance block, a kit, a name and a
// number, plays a scripted sequence of motions on it through its own motion
// driver, and turns it.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "zq/zqCamera.h"

class anmMotion;
class anmPlayer;
class plWork;

// The first display-scene id a view may take, and one past the last.
constexpr std::int32_t kMdlViewSceneFirst = 3584;
constexpr std::int32_t kMdlViewSceneEnd = 3841;
// The motion a finished script ends on, and the facing it turns to.
constexpr std::uint16_t kMdlViewEndMotion = 3415;
constexpr std::uint16_t kMdlViewEndAngle = 56797;
// Draw request that names the followed view model.
constexpr std::uint32_t kMdlViewCameraRequest = 0x2010001;

// One step of a motion script.
struct mdlViewStep {
    std::uint32_t motion = 0;
    float startFrame = 0.0f;
    float endFrame = 0.0f;  // 0: to the motion's end
    std::int32_t repeat = 0;  // 0 none, negative endless, n: n more times
    float blendFrames = 0.0f;
    std::int32_t blendMode = 0;
};
// The 24-byte step records of a script table (little-endian, in the order
// of the fields above); false when `size` is not a whole number of them.
bool mdlViewReadSteps(const std::uint8_t* data, std::size_t size, std::vector<mdlViewStep>* out);

// The motion driver of a figure without a match player: the motion, time
// and blend the figure should play, handed to its animation player.
class mdlViewDriver {
public:
    mdlViewDriver() = default;
    ~mdlViewDriver() { release(); }
    mdlViewDriver(const mdlViewDriver&) = delete;
    mdlViewDriver& operator=(const mdlViewDriver&) = delete;

    // Frame in 60ths of a second, blend in frames.
    void start(std::uint32_t motion, float startFrame, float blendFrames, std::int32_t mode);
    // Restarts the player's track when it plays another motion, mirror or
    // time.
    void sync();
    // Syncs, steps the player by step / 60 s and reads time and frame back.
    void advance();
    bool isAtFrame(float f) const;
    // The main track's remaining blend in seconds.
    float blendLeft() const;
    // The motion's length in frames.
    std::int32_t frameCount() const;
    // Whether the motion has ended (played past its end, or wrapped).
    bool ended() const;
    void setFacing(std::uint16_t angle);
    // Creates the animation player; release deletes it and the figure.
    void load();
    void release();

    float frameStep = 1.0f;
    std::uint8_t bound = 0;
    std::uint8_t ready = 0;
    std::uint8_t mirror = 0;
    std::int32_t frame = 0;
    std::uint32_t motionId = 0;
    float time = 0.0f;
    float blend = 0.0f;
    std::int32_t blendMode = 0;
    plWork* figure = nullptr;
    anmPlayer* player = nullptr;
    const anmMotion* motion = nullptr;
};

class mdlView : public sysActor {
public:
    static constexpr std::size_t kKeySize = 60;

    explicit mdlView(std::int32_t sceneId);
    ~mdlView() override;
    // Once a frame: the loading steps; once the figure may be shown, the
    // script's step, the figure placed and, while animated, its motion
    // advanced and the owner told (kMdlViewCameraRequest).
    void update() override;

    // The appearance (60 bytes) and the kit the figure wears (a team id
    // and a kit choice of the uniform builder).
    void setAppearance(const std::uint8_t* block);
    void setKit(std::uint32_t team, std::uint8_t choice);
    void setName(const std::string& text, std::uint8_t shownNumber);
    void setMotionScript(const mdlViewStep* steps, std::size_t count);
    void startScript();
    void setFacing(std::uint16_t a);
    void setLookOffset(float offset) { lookOffset = offset; }
    void setVisible(bool on);
    // The loading steps: appearance, resources, the figure built (states
    // 0 to 3).
    void prepare();
    // One step of the motion script on the driver's current frame.
    void scriptStep();
    // The driver advanced one frame, then the script's step.
    void scriptTick();

    std::int32_t state = 0;
    std::int32_t motionState = 0;
    std::int32_t sceneId = -1;
    mdlViewDriver driver;
    // Wanted: the appearance, kit, name and number; in use: what the
    // figure was made from.
    std::uint8_t key[kKeySize] = {};
    std::uint32_t team = 0;
    std::uint8_t kitChoice = 0;
    std::string name = "VIEW TEST";
    std::uint8_t number = 0;
    std::uint8_t used[kKeySize] = {};
    std::uint32_t usedTeam = 0xFFFFFFFFu;
    std::uint8_t usedKit = 0;
    std::string usedName;
    std::uint8_t usedNumber = 0;
    std::uint8_t waitFrames = 0;
    const mdlViewStep* steps = nullptr;
    std::size_t stepCount = 0;
    std::size_t step = 0;
    std::int32_t repeat = 0;
    std::uint16_t endMotion = kMdlViewEndMotion;
    std::uint16_t endAngle = kMdlViewEndAngle;
    std::uint16_t angle = 0;
    float lookOffset = 0.0f;
    std::uint8_t visible = 1;
    // Where the figure stands (game units); its facing is `angle`.
    zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    // Set: the motion advances every frame and the owner hears of it.
    std::uint8_t animate = 1;
    // The view scene whose list holds this model (null once it let go).
    class mdlViewScene* scene = nullptr;

private:
    void load();
    void buildFigure();
};

// What a view model tells its owner after each animation step.
struct mdlViewFrameMessage : sysActorMessage {
    mdlViewFrameMessage() { code = static_cast<std::int32_t>(kMdlViewCameraRequest); }
    class mdlView* sender = nullptr;
    std::uint8_t zero = 0;
};

// The view's camera set-up: a camera, the bone the camera's target follows
// (-1: none) in view model `followModel`, a second bone (-1: none) and the
// blend towards its height.
struct mdlViewCamera {
    zqVec3 eye{0.0f, 0.9f, 6.0f};
    zqVec3 target{0.0f, 0.9f, 0.0f};
    float fov = 0.0f;  // 0: the camera's own
    std::int32_t followBone = -1;
    std::int32_t followModel = 0;
    std::int32_t secondBone = -1;
    float blend = 0.0f;
};

class mdlViewScene : public sysActor {
public:
    // The display scene's target starts `w` x `h`.
    mdlViewScene(const mdlViewCamera& setup, std::uint32_t w = 8, std::uint32_t h = 8);
    ~mdlViewScene() override;

    mdlView* addModel();
    std::size_t count() const { return models.size(); }
    // Out of range throws std::out_of_range.
    mdlView* model(std::size_t i) const { return models.at(i); }
    void setCamera(const mdlViewCamera& setup);
    // Follows the set bone, then gives the display scene the camera.
    void updateCamera();
    // Answers the request: the camera follows when it names the followed
    // view model.
    void drawRequest(std::uint32_t request, std::int32_t modelIndex);
    // A view model's frame message (kMdlViewCameraRequest) names it.
    bool handleMessage(sysActorMessage* message) override;

    std::vector<mdlView*> models;
    // Cleared when the scene is deleted (by its owner or its task group).
    mdlViewScene** holder = nullptr;
    std::int32_t sceneId = -1;
    mdlViewCamera setup;
    cameraLookAt view;
};

// The display scene of a view: the first free id of 3584..3840 (-1 when
// all are taken), kind 1, priority 0x82, type 3, a render target w x h
// when it has none, layer 256; the current scene is kept.
std::int32_t mdlViewCreateDisplayScene(std::uint32_t w, std::uint32_t h);
