// The replay's camera actor: it carries the match camera's replay camera,
// keeps it on the draw camera stack while it lives, and hands it the
// replay's target record, angle, distance and speed at every call.
#include <new>

#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/pad/sysPadManager.h"
#include "zq/zqCameraStack.h"

namespace game {

namespace {

// The replay camera pushes itself with this kind (match units).
constexpr std::uint32_t kReplayCameraPushKind = 30;

void syncIn(ReplayCamera* c)
{
    gameCameraReplay* v = c->view;
    v->yaw = c->angle;
    v->orbitDistance = c->distance;
    v->speed = c->speedValue;
    v->subject = c->currentTarget;
    v->previousSubject = c->previousTarget;
    v->target = c->target;
}

void syncOut(ReplayCamera* c)
{
    const gameCameraReplay* v = c->view;
    c->angle = v->yaw;
    c->distance = v->orbitDistance;
    c->speedValue = v->speed;
    c->type = v->type;
    if (c->currentTarget != v->subject) {
        // The camera chose its own subject (a fixed view follows the view
        // record's main subject).
        c->previousTarget = c->currentTarget;
        c->currentTarget = v->subject;
        const ReplayManager* r = gameCurrentReplayManager();
        c->target = r != nullptr && v->subject < kReplayChannels ? r->channels[v->subject] : nullptr;
    }
}

}  // namespace

ReplayCamera::ReplayCamera()
{
    view = new (std::nothrow) gameCameraReplay();
    if (view == nullptr)
        return;
    if (poolAcquireRaw(kGameCameraRawPack) != nullptr)
        packHeld = 1;
    matchView.resize(gameCameraViewBlock::kRawSize);
    gameCameraViewHolder()->save(matchView.data());
    if (cameraStack* stack = cameraStackGet()) {
        stack->push(kReplayCameraPushKind, view);
        pushed = 1;
    }
}

ReplayCamera::~ReplayCamera()
{
    leaveStack();
    delete view;
    view = nullptr;
    if (packHeld != 0)
        poolReleaseByKeyRaw(kGameCameraRawPack);
}

void ReplayCamera::leaveStack()
{
    if (pushed == 0)
        return;
    pushed = 0;
    if (cameraStack* stack = cameraStackGet(); stack != nullptr && view != nullptr && stack->holds(view))
        stack->remove(view);
    // The view record is the match camera's again, as it was.
    gameCameraView* v = gameCameraView::current;
    if (v->drawCamera == view)
        v->bindCamera(nullptr, 0);
    if (matchView.size() == gameCameraViewBlock::kRawSize)
        gameCameraViewHolder()->load(static_cast<std::uint32_t>(matchView.size()), matchView.data());
}

bool ReplayCamera::canEnd()
{
    if (packHeld != 0) {
        if (!poolReleaseByKeyRaw(kGameCameraRawPack))
            return false;
        packHeld = 0;
    }
    leaveStack();
    return true;
}

void gameReplayCameraTypeWork(ReplayCamera* c)
{
    if (c->view == nullptr)
        return;
    syncIn(c);
    c->view->setType(c->type);
    syncOut(c);
}

void gameReplayCameraUpdate(ReplayCamera* c)
{
    if (c->view == nullptr)
        return;
    syncIn(c);
    c->view->prepare();
    syncOut(c);
}

void gameReplayCameraSecondUpdate(ReplayCamera* c)
{
    if (c->view == nullptr)
        return;
    syncIn(c);
    c->view->place();
    syncOut(c);
}

bool gameReplayCameraPad(ReplayCamera* c, std::uint8_t pad)
{
    if (c->view == nullptr || pad > 3 || !sysPadManagerExists())
        return false;
    syncIn(c);
    const bool acted = c->view->handlePad(sysPadManagerGetPad(pad));
    syncOut(c);
    return acted;
}

void gameReplayCameraCopyView(ReplayCamera* c)
{
    gameCameraManager* m = gameCameraManager::get();
    if (c->view == nullptr || m == nullptr)
        return;
    // The overview starts where the viewer's own match camera stands, with
    // its mode and zoom.
    c->view->copyBroadcastOptions(m->broadcast);
    static_cast<cameraLookAt&>(*c->view).copy(m->broadcast);
}

}  // namespace game
