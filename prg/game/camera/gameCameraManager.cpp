// The camera manager: one actor per match that owns the match cameras and
// keeps the one of the current mode on top of the draw camera stack.
#include <new>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraPack.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "zq/zqCameraStack.h"

std::uint8_t gameCameraOptionTriple[3] = {2, 8, 0};

namespace {

gameCameraManager* g_manager = nullptr;

// Director mode of each camera mode 11..31 (-1: not a director mode).
constexpr std::int32_t kDirectorModes[32] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0..10
    1, 2, 0, 8, 9, 13, 14, 15, 16, 17, 4, 5, 6, 12,  // 11..24
    -1,                                          // 25
    -1,                                          // 26
    3, 10, 7, 11, 18,                            // 27..31
};

bool isDirectorMode(std::int32_t m) { return m >= 0 && m < 32 && kDirectorModes[m] >= 0; }
bool isEventMode(std::int32_t m) { return m == 3 || m == 4 || m == 7 || m == 8 || m == 9 || m == 25; }
bool isBroadcastMode(std::int32_t m) { return m == 2 || m == 5 || m == 6 || m == 10; }

// The manager's own cameras leave the stack wherever they lie on it.
void leaveStack(camera* a, camera* b, camera* c)
{
    cameraStack* stack = cameraStackGet();
    const camera* top = stack->top();
    if (top == a || top == b || top == c)
        stack->pop();
    for (camera* own : {a, b, c})
        if (stack->holds(own))
            stack->remove(own);
}

}  // namespace

gameCameraManager::gameCameraManager()
{
    record.owner = this;
    g_manager = this;
    mode = 0;
    popped = 0;
    gameCameraViewResetForMatch();
    broadcast.setOptions(gameCameraOptionTriple);
}

gameCameraManager::~gameCameraManager()
{
    // A manager torn down without ending (a tree deleted at once) must not
    // leave one of its cameras on the stack: the stack would draw through
    // freed memory on the next frame.
    if (mode != 0 && popped == 0) {
        leaveStack(&broadcast, &event, &director);
        popped = 1;
    }
    // A manager deleted without ending (a match that failed to start, a
    // tree torn down at once) still lets go of its camera data.
    if (packHeld != 0) {
        poolReleaseByKeyRaw(kGameCameraRawPack);
        packHeld = 0;
    }
    // The view record outlives the manager: it must not keep moving the
    // event or director camera that dies with it.
    gameCameraView* v = gameCameraView::current;
    if (v->drawCamera == &event || v->drawCamera == &director)
        v->bindCamera(nullptr, v->sceneWord);
    if (g_manager == this)
        g_manager = nullptr;
    game::Manager* m = game::Manager::current();
    if (m != nullptr && m->camera == this)
        m->camera = nullptr;
}

gameCameraManager* gameCameraManager::create(sysActor* owner)
{
    if (owner == nullptr)
        return nullptr;
    if (g_manager != nullptr) {
        sysActor::attachTo(owner, g_manager);
        return g_manager;
    }
    auto* m = new (std::nothrow) gameCameraManager();
    if (m == nullptr)
        return nullptr;
    sysActor::attachTo(owner, m);
    return m;
}

gameCameraManager* gameCameraManager::get() { return g_manager; }

bool gameCameraManager::canEnd()
{
    if (packHeld != 0 && !poolReleaseByKeyRaw(kGameCameraRawPack))
        return false;
    packHeld = 0;
    if (mode != 0 && popped == 0) {
        popped = 1;
        // Its own camera goes, not whatever lies on top: a demo event's scene
        // camera above it (the full-time scene plays on behind the result)
        // would be popped in its place and the manager's camera left on the
        // stack, to be drawn through once the manager is freed.
        leaveStack(&broadcast, &event, &director);
    }
    return true;
}



void gameCameraManager::acquireResources()
{
    poolSetRawBuilder(kGameCameraRawPack, &gameCameraPackBuild);
    if (packHeld == 0 && poolAcquireRaw(kGameCameraRawPack) != nullptr)
        packHeld = 1;
}

bool gameCameraManager::isReady() { return poolAllLoadedRaw(); }

void gameCameraManager::setMode(std::int32_t m)
{
    cameraStack* stack = cameraStackGet();
    if (mode != 0)
        stack->pop();
    camera* pushed = nullptr;
    std::int32_t stored = m;
    if (isBroadcastMode(m)) {
        if (m == 5 || m == 10) {
            broadcast.style = 2;
            broadcast.changed = 1;
        }
        pushed = &broadcast;
    } else if (m == 3 || m == 4) {
        broadcast.style = 2;
        broadcast.changed = 1;
        broadcast.update();
        if (m == 3) {
            event.subMode = 0;
            event.notify(0, 0);
        } else {
            event.subMode = 2;
        }
        event.copy(broadcast);
        event.notify(0, broadcast.frameResult(0));
        pushed = &event;
    } else if (m == 7 || m == 8 || m == 9 || m == 25) {
        event.subMode = m == 7 ? 3 : m == 8 ? 4 : m == 9 ? 5 : 6;
        event.notify(0, 0);
        pushed = &event;
    } else if (isDirectorMode(m)) {
        director.directorMode = kDirectorModes[m];
        if (m != 21)
            director.notify(0, 0);
        pushed = &director;
    } else {
        // 0, 1, 26 and anything outside the table: no camera of ours.
        stored = 0;
    }
    if (pushed != nullptr)
        stack->push(static_cast<std::uint32_t>(m), pushed);
    mode = stored;
}

void gameCameraManager::changeMode(std::int32_t m)
{
    if (m != mode)
        setMode(m);
}

void gameCameraManager::setBroadcastStyle(std::int32_t s)
{
    broadcast.style = s;
    if (s == 2)
        broadcast.changed = 1;
}

void gameCameraManager::applyOptions(const std::uint8_t options[3]) { broadcast.setOptions(options); }

void gameCameraManager::frameUpdate()
{
    cameraStack* stack = cameraStackGet();
    if (isEventMode(mode)) {
        event.update();
    } else if (mode == 0 || mode == 1 || mode == 26) {
        // Only the view.
    } else if (isDirectorMode(mode)) {
        director.step(this);
    } else {
        getBroadcastCamera()->update();
    }
    cameraUpdateView(stack);
}

void gameCameraManager::freeze()
{
    broadcast.live = 0;
    event.placeNow = 0;
}

void gameCameraManager::unfreeze()
{
    broadcast.live = 1;
    event.placeNow = 1;
}

bool gameCameraManager::handleMessage(sysActorMessage* message)
{
    if (message == nullptr)
        return true;
    switch (message->code) {
    case gameMsg::kCameraStep:
        frameUpdate();
        return true;
    case gameMsg::kNotify:
        // The match hands its notifications on: the director camera hears
        // them.
        return director.onMessage(message);
    case gameMsg::kSetUp:
        acquireResources();
        return false;
    case gameMsg::kStartQuery:
        if (!isReady())
            static_cast<gameMsgAnswer*>(message)->answer = 0;
        return true;
    case gameMsg::kRefresh: {
        // The sender passes the address of its option triple in param; a
        // refresh without one keeps the options the camera has.
        if (message->param != 0)
            applyOptions(reinterpret_cast<const std::uint8_t*>(message->param));
        if (isBroadcastMode(mode)) {
            broadcast.update();
            cameraUpdateView(cameraStackGet());
        }
        return true;
    }
    default:
        return true;
    }
}
