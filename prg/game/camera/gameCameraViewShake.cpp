// The hand-held look: a short recorded camera animation played in a loop,
// its pitch, yaw and roll added to the draw camera after the write-back.
#include "prg/game/camera/gameCameraView.h"

void gameCameraView::resetShake()
{
    shakeAmount = 1.0f;
    shakeId = 0;
    // A zero shakeFade also means shakeStep will not blend from whatever shakeLast still holds.
    shakeFade = 0.0f;
    shakeKind = 0;
}

void gameCameraView::requestShake(std::uint16_t kind)
{
    if (kind == shakeKind)
        return;
    // Stopping leaves shakeLast alone, because shakeStep fades from it to zero over the next 15
    // units of frameStep.
    if (kind == 0) {
        if (shakeId != 0) {
            shakeId = 0;
            shakeFade = 15.0f;
        }
    } else if (kind != 4) {
        startShake(kind);
    }
    shakeKind = kind;
}

void gameCameraView::startShake(std::uint16_t id)
{
    if (id == shakeId)
        return;
    if (shakeId != 0)
        shakeFade = 15.0f;
    shakeId = id;
    if (id == 0)
        return;
    if (shakeAnimation == nullptr)
        shakeAnimation = new cameraAnim();
    const gameCameraShakeSet* set = gameCameraShakeSetCurrent;
    // An id without an entry still stays in shakeId, so asking for it again returns early, and
    // shakeStep sees no animData and plays nothing.
    if (set != nullptr && id < set->entries.size() && set->entries[id] != nullptr) {
        shakeAnimation->setAnimation(set->entries[id]);
        shakeTime = 0.0f;
    } else {
        // No entry: nothing to play.
        shakeAnimation->setAnimation(nullptr);
    }
}

void gameCameraView::shakeStep()
{
    if ((flags & kFlagMoving) == 0)
        return;
    if (shakeKind == 4) {
        const bool ok = mainCount > 0 && (subjectFlags & 1u) != 0 && secondStep > 0.0f;
        std::uint16_t id = 0;
        if (ok)
            id = chaseX * secondStep > 0.3f ? 2 : 1;
        startShake(id);
    }
    const bool playing = shakeId != 0 && shakeAnimation != nullptr && shakeAnimation->animData != nullptr;
    if (!playing && shakeFade <= 0.0f)
        return;
    float off[3] = {0.0f, 0.0f, 0.0f};
    if (playing) {
        const float drawFov = drawCamera != nullptr ? drawCamera->fov : fov;
        // A narrow lens weakens the shake: a fov of 0.05 gives 0.5, and the factor stays within
        // 0.1 to 1.
        float e = drawFov / 0.1f;
        e = e < 0.1f ? 0.1f : (e > 1.0f ? 1.0f : e);
        shakeAnimation->loop = 1;
        shakeAnimation->evaluate(shakeAnimation->frameRate / 60.0f * shakeTime);
        const float p = shakeAnimation->getPitch();
        const float y = shakeAnimation->getYaw();
        const float r = shakeAnimation->roll;
        float k = e * shakeAmount;
        const float s = getFrameSize();
        // Frames larger than 130 damp pitch and yaw in proportion, so 260 halves them; roll takes
        // neither factor.
        if (s > 130.0f)
            k = k * 130.0f / s;
        off[0] = -p * k;
        off[1] = y * k;
        off[2] = r;
    }
    if (shakeFade > 0.0f) {
        const float f = shakeFade;
        shakeFade = f - frameStep;
        // Dividing by the time still left makes the fade linear: with steps of 1 the weights run
        // 1/15, 1/14 and so on up to 1, where the old offset is gone.
        float w = frameStep / f;
        if (w > 1.0f)
            w = 1.0f;
        for (int i = 0; i < 3; ++i)
            off[i] = (1.0f - w) * shakeLast[i] + w * off[i];
    }
    for (int i = 0; i < 3; ++i)
        shakeLast[i] = off[i];
    if (drawCamera != nullptr) {
        drawCamera->addPitchYaw(off[0], off[1]);
        drawCamera->addRoll(off[2]);
    }
    shakeTime += frameStep;
}
