#pragma once
// A display scene: one view of the world with its own camera, draw order
// and child scenes (reflection, shadow and other effect views). Scenes are
// owned by the display-scene manager and found by id through it.
#include <cstdint>
#include <map>
#include <vector>

#include "prg/draw/scene/dsLayerSet.h"
#include "prg/draw/scene/dsObjectList.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "zq/zqCameraView.h"

class camera;
class gpuPrim;
class zqGpuTexture;

// The child-slot bits of a scene id (slots 0..5).
constexpr std::int32_t kDsChildMask = 0x7E000;
constexpr std::int32_t kDsChildBit[6] = {0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000};

struct dsScene {
    dsScene(std::int32_t id, std::int32_t kind);
    ~dsScene();
    dsScene(const dsScene&) = delete;
    dsScene& operator=(const dsScene&) = delete;

    // Parent inactive makes the scene inactive; else types 1, 3, 4, 5 while enabled.
    bool isActive() const;
    bool drawableType() const { return type == 1 || type == 3 || type == 4 || type == 5; }
    // This frame's camera and view.
    void update();
    // Effect children with bits 0x2000 / 0x20000 look a little wider.
    void widenView();
    float aspectRatio() const;
    void setAspect(float value);
    std::int32_t width() const;
    std::int32_t height() const;
    void setCamera(camera* cam, bool inMatchUnits);
    void setSource(std::int32_t sourceId);
    void attachChild(std::int32_t slot, std::uint8_t subOrder, bool follow, dsScene* childScene);
    void detachChild(std::int32_t childId);
    dsScene* child(std::int32_t slot) const;
    dsScene* parent() const;
    dsScene* source() const;
    // Objects are not deleted here: their owners delete them.
    void clearObjects();

    // Own targets from the layer set's pool (owner 0x8000); the display's
    // size and multisample code are recorded.
    void setRenderTarget(std::uint32_t w, std::uint32_t h, std::uint32_t levels, std::uint32_t format,
                         std::uint32_t multisample, std::uint32_t depthFormat, bool withDepth);
    // Levels 0x80000000, format 2, depth format 6, with depth.
    void setRenderTarget(std::uint32_t w, std::uint32_t h);
    // Levels 0x80000000, format 16, no depth.
    void setRenderTargetColour(std::uint32_t w, std::uint32_t h);
    // Levels 1, format 2, depth format 6.
    void setRenderTarget(std::uint32_t w, std::uint32_t h, bool withDepth);
    // The display's size, formats and multisample code, with depth.
    void setRenderTargetDisplay();
    void releaseTargets();
    // After a display reset: targets scaled by new / old display size.
    void resizeTargets();
    // The draw of the target-binding object.
    void bindTarget();
    // The picture of the scene: the layer set's current target entry.
    zqGpuTexture* targetTexture() const;
    void addObject(dsSceneObj* object);
    void removeObject(dsSceneObj* object);
    // Layers of the flag bits 1 to 256 not present yet, with the resolve
    // layers (64, 512) their groups need.
    void addLayers(std::uint32_t flags);
    // The texture of the first layer whose flag equals `flag`, or null.
    zqGpuTexture* findLayer(std::int32_t flag);
    // The display's back-buffer size and multisample code now.
    static void displaySize(std::int32_t* w, std::int32_t* h, std::int32_t* multisample);

    std::uint32_t sequence() const { return (orderKey >> 8) & 0xFFFu; }
    void setSequence(std::uint32_t v) { orderKey = (orderKey & ~0xFFF00u) | ((v & 0xFFFu) << 8); }
    void setSubOrder(std::uint8_t v) { orderKey = (orderKey & ~0xFFu) | v; }
    std::uint32_t priority() const { return (orderKey >> 20) & 0xFFu; }
    void setPriority(std::uint32_t v) { orderKey = (orderKey & ~0xFF00000u) | ((v & 0xFFu) << 20); }
    void setViewRect(bool on) { useViewRect = on ? 1 : 0; }
    void removeSourceUser(std::int32_t userId);
    std::size_t sourceUserCount() const { return sourceUsers.size(); }
    std::vector<std::int32_t> copySourceUsers() const { return sourceUsers; }

    std::int32_t type = 0xFFFF;
    std::int32_t word0 = -1;
    std::uint8_t targetsCreated = 0;
    std::uint8_t depthCreated = 0;
    std::int32_t sourceSceneId = -1;
    std::int32_t sourceMode = 0;
    // Declared before the layer set, which takes its layers out of it.
    dsObjectList objects;
    dsLayerSet layers;
    dsTargetDesc colourDesc;
    dsTargetDesc depthDesc;
    gpuPrim* clearSet = nullptr;
    std::int32_t targetWidth = 0;
    std::int32_t targetHeight = 0;
    std::int32_t displayWidth = 0;
    std::int32_t displayHeight = 0;
    std::int32_t displayMultisample = 0;
    std::int32_t id;
    std::uint32_t orderKey = 0x08000000u;
    std::uint8_t inheritOrder = 1;
    dsSceneObj* targetObj = nullptr;
    dsSceneEffectSet effects;
    std::uint8_t excludeWorld = 0;
    std::uint8_t enabled = 0;
    std::uint8_t drawnThisFrame = 0;
    // 1.0 shown, 0.0 hidden: the stadium shows and hides scene 1 through it.
    float fade = 1.0f;
    camera* cam = nullptr;
    cameraView view;
    cameraView drawView;
    // Its dirty byte is set whenever the view is copied.
    std::uint8_t* viewSink = nullptr;
    std::uint8_t aspectOverride = 0;
    float aspect = 1.0f;
    std::map<std::int32_t, std::int32_t> children;
    std::int32_t parentId = -1;
    std::uint8_t followParent = 0;
    std::vector<std::int32_t> sourceUsers;
    std::int32_t viewRect[4] = {0, 0, 0, 0};
    std::uint8_t useViewRect = 0;
    bool autoUnits;
    std::uint8_t unitsInMatch = 0;
    std::int32_t cameraResult = 0;
    std::int32_t kind;
    // The light manager's switches (scene 1).
    std::uint8_t lightChanged = 0;
    float lightValue = 0.0f;
};

// Every public field of one view builder into another (the builders
// themselves are not copyable); the copy is marked dirty.
void dsCopyView(cameraView& to, const cameraView& from);
