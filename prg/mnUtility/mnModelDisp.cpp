/*
 * Each figure has a slot holding what should be shown, and the scene model behind it holds what is
 * shown. setTeam fills a slot and markPending flags it; applySlot then copies the flagged parts to
 * the scene, either at once or, with deferral on, from update after a quiet period. update also
 * measures the frame time that turning and orbiting multiply by, so it has to run every frame for
 * them to keep their speed. Camera changes go through recomputeCamera to both the scene and the
 * one camera shared through the camera stack.
 */
#include "prg/mnUtility/mnModelDisp.h"

#include <cmath>
#include <new>

#include "prg/datman/datmanLayout.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/mn/mnPadPort.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/zqCameraStack.h"
#include "zq/zqClock.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
// Any controller drives the turning.
constexpr std::int32_t kAnyPort = 16;
// Pad actions that turn the figure or orbit the camera.
constexpr std::int32_t kTurnLeft = 6, kTurnRight = 7;
// A change waits this long (more than 799 ms) with deferral on.
constexpr std::uint32_t kDeferMs = 799;
// The last 60 bytes of a player record are the figure's appearance.
constexpr int kAppearanceOffset = kDatmanPlayerRecordSize - 60;
constexpr int kValueOffset = 68;
// Little-endian word of the record; setTeam tests its bits 12-15 for the sleeve length.
constexpr int kSleeveWordOffset = 72;
// Camera layer kind of the display's camera on the stack.
constexpr std::uint32_t kCameraKind = cameraStack::kDefaultKind;

// The camera the displays put on the camera stack. It is the module's and
// outlives every display: two displays live at once (one per team), and a
// stack entry must never point at a display that is gone, whatever order
// they end in. The last display to change its camera is the one it shows.
cameraLookAt gStackCamera;
// Live displays, and whether the push really happened: without a camera stack nothing is pushed,
// so nothing may be popped later.
std::int32_t gDisplays = 0;
bool gStackPushed = false;

mnModelSceneFactory gFactory = nullptr;
mnModelDispClock gClock = nullptr;

std::uint32_t now() { return gClock != nullptr ? gClock() : zqGetTimeMs(); }

float wrapPi(float a)
{
    while (a > kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

// Degrees, for rotY: 190 becomes -170.
float wrap180(float a)
{
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

// Reads byte by byte, so the address needs no alignment and the host's byte order does not matter.
std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

// Defined in mnModelDispScene.cpp. It can answer null, which is why each use of `scene` is
// guarded.
mnModelScene* mnModelSceneCreateDefault();

// Read once, in the constructor: set it before making a display. The display deletes the scene it
// gets.
void mnModelDispSetSceneFactory(mnModelSceneFactory factory) { gFactory = factory; }
// Stamps already taken are compared with the new clock's time, so changing it under a live display
// distorts the next frame time and any running wait.
void mnModelDispSetClock(mnModelDispClock clock) { gClock = clock; }

// Starts with the same view recomputeCamera gives for zero angles and height: the eye 6 units
// along +z from the look-at point. Slot 0 exists from here on, which the pad turning in update
// relies on.
mnModelDisp::mnModelDisp()
{
    camera.setPosition({lookAt[0], lookAt[1], 6.0f});
    camera.lookAt({lookAt[0], lookAt[1], lookAt[2]});
    distance = 6.0f;  // |eye - look-at|
    gStackCamera.copy(camera);
    // Only the first live display pushes; later ones share the entry.
    if (gDisplays++ == 0)
        if (cameraStack* stack = cameraStackGet()) {
            stack->push(kCameraKind, &gStackCamera);
            gStackPushed = true;
        }
    cameraPushed = 1;
    shared = new (std::nothrow) mdlObj(sysFileIdModelObjectMenu);
    scene = gFactory != nullptr ? gFactory() : mnModelSceneCreateDefault();
    if (scene != nullptr)
        scene->setView(camera);
    Slot first;
    if (scene != nullptr)
        first.model = scene->appendModel();
    slots.push_back(first);
    pad = mnPadPortAcquire(kAnyPort);
    // The first update measures its frame time from here, not from zero.
    lastStamp = now();
}

mnModelDisp::~mnModelDisp()
{
    slots.clear();
    delete scene;
    scene = nullptr;
    if (pad != nullptr)
        mnPadPortRelease(pad);
    pad = nullptr;
    delete shared;
    shared = nullptr;
    // The last display to end takes the shared camera off the stack.
    if (cameraPushed != 0 && --gDisplays == 0 && gStackPushed) {
        if (cameraStack* stack = cameraStackGet())
            if (stack->top() == &gStackCamera)
                stack->pop();
        gStackPushed = false;
    }
}

// Null when memory runs out or attaching fails; a display that could not be attached is deleted
// here. With a null owner it is returned unattached.
mnModelDisp* mnModelDispCreate(sysActor* owner)
{
    auto* disp = new (std::nothrow) mnModelDisp();
    if (disp == nullptr)
        return nullptr;
    if (owner != nullptr && sysActor::attachTo(owner, disp) != 0) {
        delete disp;
        return nullptr;
    }
    return disp;
}

// Places the eye on a sphere around the look-at point from rotY and pitch in degrees. With rotY
// 90, pitch 0 and distance 6 the eye is at (6, 0.9, 0). `height` lifts eye and target alike, so
// the viewing angle stays the same.
void mnModelDisp::recomputeCamera()
{
    const float y = rotY * kDegToRad, p = pitch * kDegToRad;
    const zqVec3 eye{lookAt[0] + std::sin(y) * std::cos(p) * distance,
                     lookAt[1] + std::sin(p) * distance + height,
                     lookAt[2] + std::cos(y) * std::cos(p) * distance};
    camera.setPosition(eye);
    camera.lookAt({lookAt[0], lookAt[1] + height, lookAt[2]});
    gStackCamera.copy(camera);
    if (scene != nullptr)
        scene->setView(camera);
}

// An index outside the list appends one slot at the end: index 7 with one slot present answers 1.
// Callers must go on with the answered index.
std::int32_t mnModelDisp::setTeam(std::int32_t team, std::int32_t index)
{
    if (index < 0 || std::size_t(index) >= slots.size()) {
        Slot s;
        if (scene != nullptr)
            s.model = scene->appendModel();
        slots.push_back(s);
        index = std::int32_t(slots.size() - 1);
    }
    Slot& s = slots[std::size_t(index)];
    // A team outside 0-299 leaves the slot's earlier team in place (0 in a new slot).
    if (team >= 0 && team < 300)
        s.team = std::uint16_t(team);
    // Every figure wears the first player record of the database.
    const std::uint8_t* record = datmanPlayerRecord(0);
    for (int w = 0; w < 15; ++w)
        s.appearance[w] = readLe32(record + kAppearanceOffset + 4 * w);
    s.desc.team = s.team;
    s.desc.kit = 0;
    s.desc.longSleeve = (readLe32(record + kSleeveWordOffset) & 0xF000u) != 0 ? 1 : 0;
    s.desc.name = modelSet == 2 ? "PLAYER" : "ABCDEFG";
    s.desc.value = record[kValueOffset];
    s.desc.word = 0;
    // Replaces only the top byte of word 13: with modelSet 2, 0x12345678 becomes 0x0A345678.
    s.appearance[13] = (s.appearance[13] & 0x00FFFFFFu) | (std::uint32_t(modelSet == 2 ? 10 : 255) << 24);
    // Must come last: without deferral this writes the description and appearance to the scene at
    // once.
    markPending(index, 3);
    return index;
}

// Kinds 0, 5, 6 and 7 set a fixed yaw; 1 and 2 turn by 120 degrees a second, 3 and 4 by 30. A 16
// ms frame makes kind 1 add 1.92 degrees. Other kinds leave before the scene is touched.
void mnModelDisp::setModelYaw(std::int32_t index, std::int32_t kind)
{
    if (index < 0 || std::size_t(index) >= slots.size())
        return;
    Slot& s = slots[std::size_t(index)];
    switch (kind) {
    case 0: s.yaw = 0.0f; break;
    case 5: s.yaw = -kPi; break;
    case 6: s.yaw = -0.55f; break;
    case 7: s.yaw = -0.76f; break;
    case 1: s.yaw = wrapPi(s.yaw + 120.0f * kDegToRad * frameTime); break;
    case 2: s.yaw = wrapPi(s.yaw - 120.0f * kDegToRad * frameTime); break;
    case 3: s.yaw = wrapPi(s.yaw + 30.0f * kDegToRad * frameTime); break;
    case 4: s.yaw = wrapPi(s.yaw - 30.0f * kDegToRad * frameTime); break;
    default: return;
    }
    // Quaternion (x, y, z, w) about the vertical axis, hence the half angle.
    const float q[4] = {0.0f, std::sin(s.yaw / 2.0f), 0.0f, std::cos(s.yaw / 2.0f)};
    if (scene != nullptr)
        scene->setRotation(s.model, q);
}

void mnModelDisp::orbitCamera(std::int32_t kind)
{
    if (kind == 1)
        rotY -= 120.0f * frameTime;
    else if (kind == 2)
        rotY += 120.0f * frameTime;
    else
        rotY -= rotY * frameTime;
    rotY = wrap180(rotY);
    recomputeCamera();
}

// Switching deferral off writes the waiting changes now instead of leaving them to the wait in
// update.
void mnModelDisp::setDeferred(bool on)
{
    if (!on)
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].pendingFlags != 0)
                applySlot(std::int32_t(i));
    deferred = on ? 1 : 0;
}

// Flag 1 is the description, 2 the appearance. Flags add up until applied, and each call restarts
// the wait.
void mnModelDisp::markPending(std::int32_t index, std::uint8_t flags)
{
    if (index < 0 || std::size_t(index) >= slots.size())
        return;
    Slot& s = slots[std::size_t(index)];
    s.stamp = now();
    s.pending = 1;
    s.pendingFlags = std::uint8_t(s.pendingFlags | flags);
    if (deferred == 0)
        applySlot(index);
}

void mnModelDisp::applySlot(std::int32_t index)
{
    if (index < 0 || std::size_t(index) >= slots.size())
        return;
    Slot& s = slots[std::size_t(index)];
    if (scene != nullptr) {
        if ((s.pendingFlags & 1) != 0)
            scene->setDescription(s.model, s.desc);
        if ((s.pendingFlags & 2) != 0)
            scene->setAppearance(s.model, s.appearance);
        // Marked after the writes, so that the model rebuilds from the new data.
        scene->markDirty(s.model);
    }
    ++s.applied;
    // Cleared even without a scene, or update would apply the slot again every frame.
    s.pendingFlags = 0;
    s.pending = 0;
    s.appliedStamp = now();
}

// Asks the scene's models only: a change still waiting in a slot does not make this false. Without
// a scene it is never ready, while a missing shared object does not hold it back.
bool mnModelDisp::allReady() const
{
    if (scene == nullptr)
        return false;
    for (const Slot& s : slots)
        if (scene->loadState(s.model) != 3 || scene->dirty(s.model))
            return false;
    return shared == nullptr || mdlObjIsLoaded(shared);
}

bool mnModelDisp::setTargetSize(std::int32_t, gpuTex** out)
{
    // The size is fixed and the index unused. The target is fetched after the resize because
    // re-creating it can replace the texture, so callers should take the pointer anew.
    const bool changed = scene != nullptr && scene->resizeTarget(400, 400);
    sceneTexture = scene != nullptr ? scene->target() : nullptr;
    if (out != nullptr)
        *out = sceneTexture;
    return changed;
}

void mnModelDisp::setFloatParam(std::int32_t index, std::int32_t param, float value)
{
    if (scene != nullptr && index >= 0 && std::size_t(index) < slots.size())
        scene->setFloat(slots[std::size_t(index)].model, param, value);
}

void mnModelDisp::setIntParam(std::int32_t index, std::int32_t param, std::int32_t value)
{
    if (scene != nullptr && index >= 0 && std::size_t(index) < slots.size())
        scene->setInt(slots[std::size_t(index)].model, param, value);
}

void mnModelDisp::startMotion(std::int32_t index, std::int32_t motion, std::int32_t frame)
{
    if (scene != nullptr && index >= 0 && std::size_t(index) < slots.size())
        scene->startMotion(slots[std::size_t(index)].model, motion, frame);
}

void mnModelDisp::update()
{
    const std::uint32_t t = now();
    // Unsigned subtraction stays right when the millisecond counter wraps. This precedes the
    // turning below, which uses the result.
    frameTime = float(t - lastStamp) * 0.001f;
    lastStamp = t;
    if (shared != nullptr && built == 0 && mdlObjIsLoaded(shared)) {
        shared->buildParts();
        built = 1;
    }
    // A change stamped 1000 still waits at 1799 and is applied at 1800.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].pending == 1 && t - slots[i].stamp > kDeferMs)
            applySlot(std::int32_t(i));
    if (turning == 0)
        return;
    const bool left = mnPadPortIsHeld(pad, kTurnLeft), right = mnPadPortIsHeld(pad, kTurnRight);
    // Mode 1 turns slot 0, mode 2 orbits the camera. Left and right are tested separately, so
    // holding both cancels out.
    if (turnMode == 1) {
        if (left)
            setModelYaw(0, 1);
        if (right)
            setModelYaw(0, 2);
    } else if (turnMode == 2) {
        if (left)
            orbitCamera(1);
        if (right)
            orbitCamera(2);
    }
}
