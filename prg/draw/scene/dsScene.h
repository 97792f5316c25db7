#pragma once
// A display scene: one view of the world with its own camera, draw order
// and child scenes (reflection, shadow and other effect views). Scenes are
// owned by the display-scene manager and found by id through it.
#include <cstdint>
#include <map>
#include <vector>

#include "zq/zqCameraView.h"

class camera;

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
    std::uint8_t targetsCreated = 0;
    std::uint8_t depthCreated = 0;
    std::int32_t sourceSceneId = -1;
    std::int32_t sourceMode = 0;
    std::int32_t targetWidth = 0;
    std::int32_t targetHeight = 0;
    std::int32_t id;
    std::uint32_t orderKey = 0x08000000u;
    std::uint8_t inheritOrder = 1;
    std::uint8_t excludeWorld = 0;
    std::uint8_t enabled = 0;
    std::uint8_t drawnThisFrame = 0;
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
};

// Every public field of one view builder into another (the builders
// themselves are not copyable); the copy is marked dirty.
void dsCopyView(cameraView& to, const cameraView& from);
