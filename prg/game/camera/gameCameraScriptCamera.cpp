// The camera work on a camera of its own (gameCameraScriptCamera.h).
#include "prg/game/camera/gameCameraScriptCamera.h"

#include <utility>

#include "prg/game/player/gamePlayer.h"
#include "zq/zqCameraStack.h"

namespace {
// Only one other camera plays at a time, and never inside another's turn.
const gameCameraScriptCamera* gPlaying = nullptr;
}  // namespace

gameCameraScriptCamera::gameCameraScriptCamera()
{
    for (int i = 0; i < gameCameraPosition::kCount; ++i) {
        const gameCameraPosition::Entry& e = gameCameraPosition::kTable[i];
        positionBase[i] = {e.x, e.y, e.z, 0.0f};
        positionOffset[i] = {0.0f, 0.0f, 0.0f, 0.0f};
        positionRailSpeed[i] = 0.0f;
        positionSubject[i] = 0xFF;
    }
}

// The director's state and the fixed positions are the camera work's
// static storage: this camera's set changes places with what is in use.
void gameCameraScriptCamera::swapShared()
{
    std::swap(gameCameraDirector::state(), director);
    for (int i = 0; i < gameCameraPosition::kCount; ++i) {
        std::swap(gameCameraPosition::base[i], positionBase[i]);
        std::swap(gameCameraPosition::offset[i], positionOffset[i]);
        std::swap(gameCameraPosition::railSpeed[i], positionRailSpeed[i]);
        std::swap(gameCameraPosition::subject[i], positionSubject[i]);
    }
}

gameCameraScriptCamera::Playing::Playing(gameCameraScriptCamera* c) : camera(gPlaying == nullptr ? c : nullptr)
{
    if (camera == nullptr)
        return;
    gPlaying = camera;
    // The view's lens step switches the match view's pitch blend; the
    // window's turn leaves it as the match camera set it.
    if (cameraStack* st = cameraStackGet())
        oldPitchBlend = st->pitchBlendEnabled;
    oldView = gameCameraView::current;
    gameCameraView::current = &camera->view;
    gameCameraScript::bindStore(&camera->inputs, &camera->context, &oldInputs, &oldContext);
    camera->swapShared();
}

gameCameraScriptCamera::Playing::~Playing()
{
    if (camera == nullptr)
        return;
    camera->swapShared();
    gameCameraScript::bindStore(oldInputs, oldContext, nullptr, nullptr);
    gameCameraView::current = oldView;
    if (cameraStack* st = cameraStackGet())
        st->pitchBlendEnabled = oldPitchBlend;
    gPlaying = nullptr;
}

void gameCameraScriptCamera::reset(cameraLookAt* cam, std::uint32_t sceneId, game::Player* t)
{
    Playing on(this);
    if (!on.active())
        return;
    target = t;
    subjectSlot = gameCameraView::kNoSubject;
    gameCameraDirector::stopWork();
    gameCameraPosition::resetAll();
    shown = cam;
    framesRun = 0;
    view.resetAll();
    view.bindCamera(&working, sceneId);
    gameCameraScript::initInputs();
}

void gameCameraScriptCamera::setSubjectSlot(std::uint8_t slot)
{
    subjectSlot = slot;
    inputs.subjects[1] = slot;
    for (sysActor*& e : view.extraSubject)
        e = nullptr;
    // The target stands in the extra subject that the slot names.
    if (slot >= 23 && slot <= 26)
        view.extraSubject[slot - 23] = target;
}

void gameCameraScriptCamera::setBasePoint(float x, float y, float z, std::uint16_t angle)
{
    view.aimPoint = {x, y, z, 1.0f};
    view.aimAngle = angle;
}

void gameCameraScriptCamera::start(std::int32_t id)
{
    {
        Playing on(this);
        if (!on.active())
            return;
        gameCameraScript::runScriptId(id);
    }
    showPose();
}

// A fresh view takes its first frames to set itself up: until then the
// work's camera still looks at the pitch's origin. The window shows the
// work's first frame for as long as the bench window waits for its
// reactions, so until the work has framed him, the window looks at the one
// it follows where he stands.
void gameCameraScriptCamera::showPose()
{
    if (shown == nullptr || shown == &working)
        return;
    shown->copy(working);
    if (framesRun < kSetUpFrames && target != nullptr) {
        const float* p = target->getPosition();
        shown->lookAt({p[0], p[1] - kChestHeight, p[2]});
    }
}

void gameCameraScriptCamera::step()
{
    {
        Playing on(this);
        if (!on.active())
            return;
        gameCameraScript::sequenceStep();
        if (framesRun < kSetUpFrames)
            ++framesRun;
    }
    showPose();
}

void gameCameraScriptCamera::stop()
{
    Playing on(this);
    if (on.active())
        gameCameraScript::stopScriptWork();
}
