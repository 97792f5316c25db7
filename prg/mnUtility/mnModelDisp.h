#pragma once
// The menu model display: player figures dressed in a team's kit, drawn by
// a small scene of their own into a 400 x 400 target that a menu screen
// shows. One slot per figure keeps the team, the figure's description and
// appearance and a pending change; with deferral on, a change waits until
// 800 ms pass without another, so quick browsing rebuilds a figure once.
// While a pad button is held the first figure turns, or the camera orbits.
//
// This replaces the single-figure actor of the menu helpers
// (mnModelDisplayActor) for the uniform screens: that one shows one fixed
// figure and has no slots, teams, deferral or target.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "zq/zqCamera.h"

class gpuTex;
class mdlObj;
struct mnPadPort;

// What the display writes to one figure.
struct mnModelDesc {
    std::int32_t team = 0;
    std::uint8_t kit = 0;  // bits 0-2 set or cleared by the screen
    std::int32_t longSleeve = 0;
    std::string name;
    std::uint8_t value = 0;  // byte 68 of the player record
    std::int32_t word = 0;
};

// The player model scene the display draws with: it renders its models
// into one target texture.
class mnModelScene {
public:
    virtual ~mnModelScene() = default;
    // Makes the target w x h; true when it had to be re-created.
    virtual bool resizeTarget(std::uint32_t w, std::uint32_t h) = 0;
    virtual gpuTex* target() = 0;
    // One more model; answers its index.
    virtual std::int32_t appendModel() = 0;
    virtual std::int32_t modelCount() const = 0;
    virtual void setDescription(std::int32_t model, const mnModelDesc& desc) = 0;
    virtual void setAppearance(std::int32_t model, const std::uint32_t (&words)[15]) = 0;
    virtual void markDirty(std::int32_t model) = 0;
    virtual bool dirty(std::int32_t model) const = 0;
    // 3 loaded.
    virtual std::int32_t loadState(std::int32_t model) const = 0;
    virtual void setRotation(std::int32_t model, const float (&quaternion)[4]) = 0;
    virtual void startMotion(std::int32_t model, std::int32_t motion, std::int32_t frame) = 0;
    virtual void setFloat(std::int32_t model, std::int32_t param, float value) = 0;
    virtual void setInt(std::int32_t model, std::int32_t param, std::int32_t value) = 0;
    virtual void setVisible(std::int32_t model, bool visible) = 0;
    virtual void setView(const cameraLookAt& camera) = 0;
};

// The scene maker (null: the built-in one).
using mnModelSceneFactory = mnModelScene* (*)();
void mnModelDispSetSceneFactory(mnModelSceneFactory factory);

class mnModelDisp : public sysActor {
public:
    struct Slot {
        std::int32_t model = 0;
        mnModelDesc desc;
        std::uint32_t appearance[15] = {};
        float yaw = 0.0f;
        std::uint8_t pendingFlags = 0;
        std::uint8_t pending = 0;
        std::uint32_t stamp = 0;
        std::uint32_t appliedStamp = 0;
        std::uint16_t team = 0;
        // How often the slot was applied (written to its model).
        std::int32_t applied = 0;
    };

    mnModelDisp();
    ~mnModelDisp() override;
    void update() override;

    std::int32_t setTeam(std::int32_t team, std::int32_t slot);
    void setModelYaw(std::int32_t slot, std::int32_t kind);
    void orbitCamera(std::int32_t kind);
    void setDeferred(bool on);
    void markPending(std::int32_t slot, std::uint8_t flags);
    bool allReady() const;
    bool setTargetSize(std::int32_t index, gpuTex** out);
    void setFloatParam(std::int32_t slot, std::int32_t param, float value);
    void setIntParam(std::int32_t slot, std::int32_t param, std::int32_t value);
    void startMotion(std::int32_t slot, std::int32_t motion, std::int32_t frame);
    // Writes the slot's pending parts to its model.
    void applySlot(std::int32_t slot);
    void recomputeCamera();

    cameraLookAt camera;
    float rotY = 0.0f, pitch = 0.0f, distance = 6.0f, height = 0.0f;
    float lookAt[3] = {0.0f, 0.9f, 0.0f};
    mnModelScene* scene = nullptr;
    gpuTex* sceneTexture = nullptr;
    mnPadPort* pad = nullptr;
    std::uint8_t turning = 0;
    std::uint8_t turnMode = 1;
    std::int32_t modelSet = 2;
    float frameTime = 0.0f;
    std::uint32_t lastStamp = 0;
    std::uint8_t deferred = 0;
    mdlObj* shared = nullptr;
    std::uint8_t built = 0;
    std::uint8_t cameraPushed = 0;
    std::vector<Slot> slots;
};

mnModelDisp* mnModelDispCreate(sysActor* owner);

// The display's clock (milliseconds); tests set their own.
using mnModelDispClock = std::uint32_t (*)();
void mnModelDispSetClock(mnModelDispClock clock);
