#pragma once
// The camera stack: the camera on top is the one every 3D view is seen
// through. Once per frame the top camera is updated, copied, converted to
// draw units when it was pushed with a non-zero unit kind (match units:
// 1/256 m, y down), and given to the stack's view builder. The game-wide
// default camera stays at the bottom. Main thread only.
#include <cstdint>
#include <deque>

#include "zq/zqCamera.h"
#include "zq/zqCameraView.h"

class cameraStack {
public:
    // The unit kind the default camera is pushed with.
    static constexpr std::uint32_t kDefaultKind = 3067;

    cameraStack();
    ~cameraStack() = default;
    cameraStack(const cameraStack&) = delete;
    cameraStack& operator=(const cameraStack&) = delete;

    // Appends and activates the camera (null is refused).
    void push(std::uint32_t kind, camera* cam);
    // Deactivates and removes the top camera; the bottom one always stays.
    void pop();
    // Takes every entry of `cam` off the stack wherever it stands (the
    // bottom camera stays): a camera whose owner goes while another camera
    // was pushed over it.
    void remove(camera* cam);
    bool holds(const camera* cam) const;
    // Back to the bottom camera (nothing deactivated), the default camera
    // reset, the pitch blend on.
    void reset();
    cameraView& view() { return view_; }
    camera* top() const { return cameras_.back(); }
    std::uint32_t topKind() const { return kinds_.back(); }
    std::size_t size() const { return cameras_.size(); }
    float getPitchBlend() const { return pitchBlend; }
    void clearViewReady() { viewReady = 0; }
    void setPitchBlendEnabled(bool on) { pitchBlendEnabled = on ? 1 : 0; }

    // The frame update: the top camera into the view builder.
    void frameUpdate();

    // Set by the game's draw step: the view is ready for this frame, and how
    // many frame updates ran since the last draw.
    std::uint8_t viewReady = 0;
    std::int32_t updatesThisFrame = 0;
    std::int32_t topResult = 0;
    std::uint8_t pitchBlendEnabled = 0;
    float pitchBlend = 0.0f;
    // The guarded update: runs while the stale word is set, then marks the
    // view valid until the stack is marked stale again.
    std::uint32_t staleWord = 1;
    std::uint8_t viewValid = 0;
    void markStale() { staleWord = 1; }

private:
    std::deque<std::uint32_t> kinds_;
    std::deque<camera*> cameras_;
    camera spare_;
    cameraView view_;
};

// Created on first call.
cameraStack* cameraStackGet();
void cameraStackDestroy();
// The stack's frame update.
void cameraUpdateView(cameraStack* stack);
// The frame update at most once until the stack is marked stale again.
void cameraUpdateViewOnce(cameraStack* stack);
// The unit kind of the top camera, 0 when there is no stack.
std::uint32_t cameraStackTopKind();

// Width / height the stack builds the projection with: from the hook when
// one is set and answers (the display scenes' scene 1), else the display.
using cameraAspectSource = bool (*)(float* aspect);
extern cameraAspectSource cameraStackAspectHook;
float cameraStackAspect();
// The aspect the draw camera is built with (display scene 1 when it has a
// target, else the display's width / height).
inline float cameraAspect() { return cameraStackAspect(); }
