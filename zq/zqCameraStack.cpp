/*
 * Chooses the camera a frame is seen through and feeds it to the view builder. Kinds and cameras
 * sit in two parallel deques that must change together, with the default camera at index 0.
 * frameUpdate runs the top camera and converts a copy, so the camera keeps its own units, then
 * derives the pitch blend. Cameras on the stack are not owned by it.
 */
#include "zq/zqCameraStack.h"

#include "zq/zqDisplayDevice.h"

namespace {

cameraStack* g_stack = nullptr;

constexpr float kHalfPi = 1.57079633f;
constexpr float kQuarterPi = 0.785398163f;

}  // namespace

cameraAspectSource cameraStackAspectHook = nullptr;

cameraStack::cameraStack()
{
    spare_.setDefaults();
    view_.cam.setDefaults();
    view_.viewDirty = 1;
    view_.projectionDirty = 1;
    kinds_.push_back(kDefaultKind);
    cameras_.push_back(&cameraGlobal());
    reset();
}

void cameraStack::push(std::uint32_t kind, camera* cam)
{
    if (cam == nullptr)
        return;
    kinds_.push_back(kind);
    cameras_.push_back(cam);
    cam->activate();
}

void cameraStack::pop()
{
    // The bottom camera is the game-wide default: popping more than was
    // pushed must not leave the frame without a camera.
    if (cameras_.size() <= 1)
        return;
    cameras_.back()->deactivate();
    cameras_.pop_back();
    kinds_.pop_back();
}

void cameraStack::remove(camera* cam)
{
    if (cam == nullptr)
        return;
    // Going from the top down to index 1, an erase shifts only entries already visited; a camera
    // pushed twice is deactivated twice.
    for (std::size_t i = cameras_.size(); i-- > 1;)
        if (cameras_[i] == cam) {
            cam->deactivate();
            cameras_.erase(cameras_.begin() + std::ptrdiff_t(i));
            kinds_.erase(kinds_.begin() + std::ptrdiff_t(i));
        }
}

bool cameraStack::holds(const camera* cam) const
{
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        if (cameras_[i] == cam)
            return true;
    return false;
}

void cameraStack::reset()
{
    while (cameras_.size() > 1) {
        cameras_.pop_back();
        kinds_.pop_back();
    }
    cameraGlobalReset();
    pitchBlendEnabled = 1;
}

void cameraStack::frameUpdate()
{
    camera* cam = cameras_.back();
    cam->update();
    topResult = cam->frameResult(0);
    camera copy;
    copy.copy(*cam);
    if (kinds_.back() != 0) {
        constexpr float s = 1.0f / 256.0f;
        // The y flip makes the copied angles and matrix wrong, so they are derived again. Near and
        // far are not scaled and must already be in draw units.
        copy.flags = 0;
        copy.position = {copy.position.x * s, copy.position.y * -s, copy.position.z * s};
        copy.direction.y = -copy.direction.y;
        copy.distance *= s;
        if (copy.distance < 0.0f)
            copy.distance = 0.0f;
    }
    view_.setCamera(copy, cameraStackAspect());
    if (pitchBlendEnabled != 0) {
        const float p = view_.cam.getPitch();
        float h;
        // Level gives 0.5, straight down 0, and 45 degrees up or more 1. So 45 degrees down gives
        // 0.25 and 22.5 up gives 0.75.
        if (p > 0.0f) {
            h = (1.0f - p / kHalfPi) * 0.5f;
        } else {
            const float q = -p;
            h = q < kQuarterPi ? q / kQuarterPi + (1.0f - q / kQuarterPi) * 0.5f : 1.0f;
        }
        pitchBlend = view_.nearDistance + h;
    } else {
        pitchBlend = 0.0f;
    }
    ++updatesThisFrame;
}

cameraStack* cameraStackGet()
{
    if (g_stack == nullptr)
        g_stack = new cameraStack();
    return g_stack;
}

void cameraStackDestroy()
{
    delete g_stack;
    g_stack = nullptr;
}

void cameraUpdateView(cameraStack* stack)
{
    if (stack != nullptr)
        stack->frameUpdate();
}

// Only this function clears staleWord; after a direct cameraUpdateView the next guarded call still
// runs the update.
void cameraUpdateViewOnce(cameraStack* stack)
{
    if (stack == nullptr)
        return;
    if (stack->staleWord != 0)
        stack->frameUpdate();
    stack->viewValid = 1;
    stack->staleWord = 0;
}

std::uint32_t cameraStackTopKind()
{
    return g_stack != nullptr ? g_stack->topKind() : 0;
}

float cameraStackAspect()
{
    float aspect = 0.0f;
    // The hook must both answer true and give a positive aspect to be used; 4/3 covers a back
    // buffer without a size.
    if (cameraStackAspectHook != nullptr && cameraStackAspectHook(&aspect) && aspect > 0.0f)
        return aspect;
    const zqDisplaySize2 back = zqDisplayDeviceGet().backBuffer;
    if (back.width > 0 && back.height > 0)
        return static_cast<float>(back.width) / static_cast<float>(back.height);
    return 4.0f / 3.0f;
}
