/*
 * Moves the steered camera either from an animation or by a blend, and sends both routes through
 * apply. Each route first poses the camera, then stores its world matrix in the matrix member, and
 * apply adds the attachment's offset to that before refreshing the view and the scenes. The
 * smoothed eye and target persist between calls, so each blend goes on from the last one.
 */
#include "zq/zqSceneCamera.h"

#include <algorithm>

#include "zq/zqCameraStack.h"

scriptWorkSceneUpdate scriptWorkCameraSceneUpdate = nullptr;
std::uint8_t scriptWorkCamera::sceneRefresh = 0;

namespace {

// The w part is drawn towards 1: from 0 with f = 0.5 it becomes 0.5, then 0.75.
void blend4(zqVec4* v, const zqVec3& to, float f)
{
    v->x += (to.x - v->x) * f;
    v->y += (to.y - v->y) * f;
    v->z += (to.z - v->z) * f;
    v->w += (1.0f - v->w) * f;
}

}  // namespace

scriptWorkCamera::scriptWorkCamera(camera* cam) : steered(cam)
{
    zqMatrixIdentity(&matrix);
    if (steered != nullptr)
        distance = steered->distance;
}

void scriptWorkCamera::setAnimation(const cameraAnimData* data)
{
    animated.setAnimation(data);
}

bool scriptWorkCamera::update(float t)
{
    // With a length of 40 the animation still runs at t = 79 (39.5) and has ended at t = 80.
    const float half = t * 0.5f;
    animated.evaluate(half);
    const bool running = animated.length > half;
    if (steered == nullptr)
        return running;
    steered->copy(animated);
    // This comes after copy so that the member distance, not the animation's, is the one that
    // counts.
    steered->distance = std::max(0.0f, distance);
    blend4(&eye, animated.position, 0.5f);
    blend4(&target, animated.getTarget(), 0.5f);
    matrix = steered->getWorldMatrix();
    apply();
    return running;
}

void scriptWorkCamera::blendTo(const zqVec4& eyeTo, const zqVec4& targetTo, float rollTo,
                               float factor)
{
    blend4(&eye, {eyeTo.x, eyeTo.y, eyeTo.z}, factor);
    blend4(&target, {targetTo.x, targetTo.y, targetTo.z}, factor);
    roll = (1.0f - factor) * roll + factor * rollTo;
    if (steered == nullptr)
        return;
    steered->setPosition({eye.x, eye.y, eye.z});
    steered->lookAt({target.x, target.y, target.z});
    matrix = steered->getWorldMatrix();
    apply();
}

void scriptWorkCamera::apply()
{
    if (steered == nullptr)
        return;
    const zqVec4 p = attachment != nullptr ? attachment->attachmentPosition(attachmentIndex)
                                           : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
    zqMatrix move;
    zqMatrixIdentity(&move);
    move.m[3][0] = p.x;
    move.m[3][1] = p.y;
    move.m[3][2] = p.z;
    zqMatrix m;
    // The offset goes into a local product and leaves matrix as it was, so repeated applies do not
    // add it up.
    zqMatrixMultiply(&m, &matrix, &move);
    steered->setWorldMatrix(m, true);
    cameraUpdateView(cameraStackGet());
    if (scriptWorkCameraSceneUpdate != nullptr)
        scriptWorkCameraSceneUpdate();
    sceneRefresh = 1;
}
