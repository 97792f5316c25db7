#pragma once
// The base of everything a display scene updates and draws: stadium
// objects, models, post-processing layers, the scene's own target binding
// and the helpers of the scene effects. A scene runs numbered passes over
// its objects every frame (see dsObjectList); the flag word decides the draw
// order: draw group in bits 12-31, order byte in bits 4-11, sort mode in
// bits 0-3.
#include <cstdint>

#include "zq/zqCameraView.h"
#include "zq/zqMath.h"

class zqRefObject;
struct dsScene;

// Draw groups (the flag word with the order byte and sort mode cleared).
constexpr std::uint32_t kDsGroupDepthOn = 0x16000;
constexpr std::uint32_t kDsGroupTarget = 0x14000;
constexpr std::uint32_t kDsGroupShared = 0x12000;
constexpr std::uint32_t kDsGroupWorld = 0x10000;
constexpr std::uint32_t kDsGroupLayerA = 0xA000;
constexpr std::uint32_t kDsGroupLayerB = 0x5000;
constexpr std::uint32_t kDsGroupLast = 0x1000;

// Tag of the constructor that enters the manager's current scene.
struct dsRegisterInCurrentScene {};

class dsSceneObj {
public:
    dsSceneObj();
    explicit dsSceneObj(dsRegisterInCurrentScene);
    virtual ~dsSceneObj();
    dsSceneObj(const dsSceneObj&) = delete;
    dsSceneObj& operator=(const dsSceneObj&) = delete;

    // Pass 1, once per frame per scene the object is in.
    virtual void beginFrame() {}
    // Pass 5, right after computeDepth.
    virtual void update() {}
    // Pass 6, in this order.
    virtual void preDraw() {}
    virtual void draw() {}
    virtual void postDraw() {}
    // Pass 0.
    virtual void frameStart() {}
    // The view depth of `position` under the matrix (0 unless depthOn).
    virtual void computeDepth(const zqMatrix& m);
    // Asked by reset before the fields go back to their defaults.
    virtual bool resetHook() { return true; }

    void reset();
    // Takes the object out of every scene's list.
    void leaveAllScenes();
    dsScene* scene() const;
    // The draw view of the scene whose pass 5 ran last over the object.
    cameraView* frameSceneView() const;
    bool frameSceneHasDepth() const;

    void setSortMode(std::uint32_t nibble) { drawFlags = (drawFlags & ~0xFu) | (nibble & 0xFu); }
    void setSortFrontToBack() { drawFlags = (drawFlags & ~0x7u) | 0x8u; }
    void setSortBackToFront() { drawFlags = (drawFlags & ~0x3u) | 0xCu; }
    void setSortA() { drawFlags = (drawFlags & ~0x5u) | 0xAu; }
    std::uint32_t group() const { return drawFlags & ~0xFFFu; }
    // Order byte 0..255 (a larger value is stored as 255).
    void setOrderByte(std::uint32_t order)
    {
        drawFlags = (drawFlags & ~0xFF0u) | ((order > 255 ? 255u : order) << 4);
    }

    std::uint8_t inScene = 0;
    std::int32_t sceneId = -1;
    std::uint8_t visible = 1;
    std::uint8_t hidden = 0;
    std::uint32_t drawFlags = 0x1080C;
    std::uint8_t dead = 0;
    zqVec3 position{0.0f, 0.0f, 0.0f};
    float positionW = 1.0f;
    std::uint8_t depthOn = 0;
    std::uint8_t derivedByte = 0;
    std::int32_t frameSceneId = -1;
    cameraView ownView;
    zqMatrix viewMatrix{};
    float depth = 0.0f;
    zqRefObject* model = nullptr;
    std::uint8_t derivedByte2 = 0;
    std::uint32_t derivedWord = 0x4000;
};

// A stadium object into scene 1: mode 1 sorts back to front (0xC), any
// other front to back (8); the layer kind is stored by the caller's object.
// Nothing without scene 1.
bool dsSceneObjAddToMainScene(dsSceneObj* object, std::int32_t mode);
// Into the wide-copy child of the scene when it exists; whether it moved.
bool dsSceneObjMoveToWideCopy(dsSceneObj* object, std::int32_t sceneId);
