#pragma once
// The menu's objects in display scenes: the update object (refresh step and
// menu update each frame), the fixed-list hooks that draw render lists 0, 1
// and 3 in scene 1, and the layer objects and render-target handles that
// draw a render list inside another scene.
#include <cstdint>

#include "prg/draw/scene/dsSceneObj.h"

class gpuTex;

class mnUpdateObject : public dsSceneObj {
public:
    // Pass 0: every top-level object refreshes (text nodes rebuild glyphs).
    void frameStart() override;
    // Pass 1: the menu update.
    void beginFrame() override;
};

// One frame's menu update: lists emptied, clock ticked, every top-level
// object updated (when the root is enabled), current screen back to 1.
void mnUpdate();
// The refresh step.
void mnRefresh();

class mnDs : public dsSceneObj {
public:
    explicit mnDs(std::int32_t list);
    ~mnDs() override;
    bool setup();
    void draw() override;

    std::int32_t listIndex;
    std::int32_t wanted;
    std::uint8_t bound = 0;
};
// Null when the set-up fails.
mnDs* mnDsCreate(std::int32_t list);

// The graphics core's menu hook: mode 0 draws render list 2 over the whole
// display, mode 1 a free list inside display scene `sceneId`; its screen
// record lays out 1280 x 720 on a wide display and 960 x 720 otherwise.
class mnDsTwoModeHook : public dsSceneObj {
public:
    mnDsTwoModeHook(std::int32_t mode, std::int32_t sceneId);
    ~mnDsTwoModeHook() override;
    bool setup();
    void draw() override;

    std::int32_t mode;
    std::int32_t sceneId;
    std::int32_t listIndex = 8;
    std::uint8_t bound = 0;
};
// Null when the set-up fails.
mnDsTwoModeHook* mnDsTwoModeHookCreate(std::int32_t mode, std::int32_t sceneId);

// Puts the update object, the hooks of lists 0 and 1, the menu hook of
// list 2 and the hook of list 3 into scene 1 (false when there is no scene
// 1 yet).
bool mnSceneObjectsAdd();
// Takes them out of their scene again and deletes them (menu system stop).
void mnSceneObjectsRemove();

class mnLayerObject : public dsSceneObj {
public:
    explicit mnLayerObject(std::int32_t sceneId);
    ~mnLayerObject() override;
    bool setup();
    void draw() override;

    std::int32_t sceneId;
    std::int32_t listIndex = 8;
    std::uint8_t ownsList = 0;
    std::uint8_t bound = 0;
    std::uint8_t registered = 0;
};
mnLayerObject* mnLayerObjectCreate(std::int32_t sceneId);

struct mnRenderTarget {
    mnLayerObject* layer = nullptr;
    gpuTex* texture = nullptr;
    std::int32_t sceneId = -1;
    std::uint8_t flags = 0;  // bit 0: the scene is the handle's own
};
mnRenderTarget* mnRenderTargetBind(std::int32_t sceneId);
mnRenderTarget* mnRenderTargetCreateOwn();
gpuTex* mnRenderTargetTexture(mnRenderTarget* handle);
void mnRenderTargetClear(mnRenderTarget* handle);
void mnRenderTargetDelete(mnRenderTarget* handle);
