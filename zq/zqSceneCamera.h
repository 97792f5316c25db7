#pragma once
// The scene camera of the cut-scene and demo scripts: steers one draw
// camera (usually one on the camera stack) by playing a camera animation or
// by blending towards a given eye and target, keeps a smoothed eye and
// target of its own, and after every change pushes the camera through the
// stack's view and into the display scenes at once. Main thread only.
#include <cstdint>

#include "zq/zqCamera.h"
#include "zq/zqMath.h"

// An object that answers a position for an index (the camera follows it).
class scriptWorkAttachment {
public:
    virtual ~scriptWorkAttachment() = default;
    virtual zqVec4 attachmentPosition(std::int32_t index) = 0;
};

// The display scenes' update of every scene, run under their manager's lock
// (set by the display-scene manager; none: nothing to update).
using scriptWorkSceneUpdate = void (*)();
extern scriptWorkSceneUpdate scriptWorkCameraSceneUpdate;

class scriptWorkCamera {
public:
    explicit scriptWorkCamera(camera* steered);
    virtual ~scriptWorkCamera() = default;
    scriptWorkCamera(const scriptWorkCamera&) = delete;
    scriptWorkCamera& operator=(const scriptWorkCamera&) = delete;

    virtual void setAnimation(const cameraAnimData* data);
    // True while the animation still runs (it plays at half the time).
    virtual bool update(float t);
    virtual void blendTo(const zqVec4& eyeTo, const zqVec4& targetTo, float rollTo, float factor);
    virtual void apply();

    void setAttachment(scriptWorkAttachment* a, std::int32_t index)
    {
        attachment = a;
        attachmentIndex = index;
    }

    // The script work object's kind.
    std::int32_t kind = 0;
    zqVec4 eye{0.0f, 0.0f, 0.0f, 0.0f};
    zqVec4 target{0.0f, 0.0f, 0.0f, 0.0f};
    float roll = 0.0f;
    zqMatrix matrix{};
    float distance = 0.0f;
    camera* steered = nullptr;
    cameraAnim animated;
    scriptWorkAttachment* attachment = nullptr;
    std::int32_t attachmentIndex = 0;
    // Set to 1 after every apply: the display scenes refresh.
    static std::uint8_t sceneRefresh;
};
