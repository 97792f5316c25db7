// The view record: start-up, the resets, the request setters and getters.
#include <cmath>
#include <cstring>

#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameMatchState.h"
#include "zq/zqCameraStack.h"

namespace {

// The one view record with static storage. The pointer to it below is initialised from a constant
// address, so it is set before any constructor runs.
gameCameraView g_view;

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Goes to the shared camera stack, not to the bound camera, so it works with no camera bound.
void setPitchSwitch(bool on)
{
    cameraStackGet()->setPitchBlendEnabled(on);
}

}  // namespace

gameCameraView* gameCameraView::current = &g_view;

gameCameraView::gameCameraView() { clearRecord(); }

// The view owns both animations; deleting a null pointer does nothing, so neither has to exist.
gameCameraView::~gameCameraView()
{
    delete moveAnimation;
    delete shakeAnimation;
}

void gameCameraView::clearRecord()
{
    // The reference narrows the clear to the base record, leaving anything declared in the derived
    // class untouched. That record must stay plain data for a byte clear to be valid.
    gameCameraViewFields& fields = *this;
    std::memset(&fields, 0, sizeof(fields));
}

// Drops the camera binding and restores normal speed, so bindCamera and setTimeScale have to come
// after it.
void gameCameraView::init()
{
    playbackSubjects = 0;
    displayAspect = cameraStackAspect();
    drawCamera = nullptr;
    sceneWord = 0;
    // The capped aspect is used for the look offset, while visibleStands needs the true display
    // width and reads displayAspect.
    aspect = displayAspect < kMaxAspect ? displayAspect : kMaxAspect;
    timeScale = 1.0f;
    frameStep = game::gameFrameFactor();
    // A frame step of 1 is a sixtieth of a second, so a step of 2 gives about 0.033.
    secondStep = frameStep / 60.0f;
}

// Makes the camera's depth of field follow the focus flag. Methods here that rewrite the flags
// call it afterwards, so the two do not drift apart.
void gameCameraView::syncFocus()
{
    if (drawCamera != nullptr)
        drawCamera->setDofEnabled((flags & kFlagFocus) != 0);
}

// With elapsed at zero, the next updateAim adopts its subject mask silently instead of reporting a
// change against the cleared one.
void gameCameraView::resetMotion()
{
    elapsed = 0.0f;
    panStage = zoomStage = panFlags = zoomFlags = 0;
    panEase = tiltEase = zoomEase = zoomCap = 0.0f;
    lensWord = 0;
    currentFrameSize = 0.0f;
    subjectMask = 0;
    maskChangeTime = -30.0f;
    mainDrift = {0.0f, 0.0f, 0.0f, 0.0f};
}

void gameCameraView::resetMove()
{
    for (int i = 0; i < 4; ++i) {
        // The default keys look along +z from one place, with the target 1000 units off to match
        // the default range.
        keyEye[i] = {0.0f, 1.0f, 0.0f, 1.0f};
        keyTarget[i] = {0.0f, 1.0f, 1000.0f, 1.0f};
        keyFov[i] = 0.35f;
        keyRange[i] = 1000.0f;
        keyTime[i] = 0.0f;
    }
    moveMode = moveState = moveNext = moveOption = 0;
    moveRoll = 0.0f;
    moveIndex = 0;
    moveLength = 60.0f;
    moveCount = 1;
    moveTime = 0.0f;
    for (int i = 0; i < 5; ++i) {
        queuedEnd[i] = 60.0f;
        // Queued moves are only forgotten here, not deleted.
        queuedMove[i] = nullptr;
    }
}

void gameCameraView::resetChase()
{
    framingTime = framingValue = framingScale = 0.0f;
    // Clears bits 1 to 4 and sets bit 0, which leaves framing mode 1 and keeps the higher bits.
    framingFlags = static_cast<std::uint16_t>((framingFlags & 0xFFE1u) | 1u);
    extraSubjectMask = 0;
    facingLead = motionLead = lift = 0.0f;
    lookOffsetMode = 0;
    lookOffset = {0.0f, 0.0f, 0.0f, 0.0f};
    // A time of 0 with the automatic dead zone gives an ease of 1.8 for pan, tilt and zoom and a
    // pan dead zone of 0. It also brings the three response times down to 0 if they were above it.
    setChaseTimes(0.0f, -1.0f);
    setChaseLimit(0.0f);
    shakeAmount = 0.0f;
    requestShake(0);
}

// Returns the shot to its defaults but keeps the camera, scene word, aspects, timing and extra
// subjects, so a bound view can start a new shot without being set up again.
void gameCameraView::reset()
{
    const std::uint32_t keptPlayback = playbackSubjects;
    const float keptDisplay = displayAspect, keptAspect = aspect, keptScale = timeScale;
    const float keptStep = frameStep, keptSecond = secondStep;
    cameraLookAt* const keptCamera = drawCamera;
    const std::uint32_t keptWord = sceneWord;
    sysActor* keptExtra[4];
    std::memcpy(keptExtra, extraSubject, sizeof(keptExtra));

    delete moveAnimation;
    // Nulled at once so that a later reset or the destructor does not free the same animation
    // twice.
    moveAnimation = nullptr;
    delete shakeAnimation;
    shakeAnimation = nullptr;

    flags |= kFlagReaim;
    playbackSubjects = keptPlayback;
    displayAspect = keptDisplay;
    aspect = keptAspect;
    timeScale = keptScale;
    frameStep = keptStep;
    secondStep = keptSecond;
    drawCamera = keptCamera;
    sceneWord = keptWord;
    std::memcpy(extraSubject, keptExtra, sizeof(keptExtra));
    subjectFlags = 0;
    // Tested before the id is overwritten, because the old id decides whether the bit belongs to a
    // subject that is going away.
    if (mainSubject[0] != kNoSubject)
        framingFlags = static_cast<std::uint16_t>(framingFlags & ~0x100u);
    mainSubject[0] = kNoSubject;
    aimSubject[0] = kNoSubject;
    mainCount = aimCount = 0;
    // updateAim adds 0x4000 to this, which wraps to 0, so without a new aim the move is not
    // turned.
    aimAngle = 0xC000;

    // Must come before resetChase, which sets the eases that this call zeroes.
    resetMotion();

    setFrameSize(0.0f);
    lensDistance = 0.0f;
    lensFactor = 0.31f;
    lensSwitch = 0;
    boundFlags = 0;
    maxFov = 1.0f;
    flags = 0;
    syncFocus();
    frameHook = nullptr;

    resetMove();

    shakeAmount = 1.0f;
    shakeId = 0;
    shakeKind = 0;
    shakeFade = 0.0f;
    focusDistance = 256.0f;
    focusValue = 1.2f;

    resetChase();

    if (drawCamera != nullptr)
        drawCamera->setDofEnabled(false);
    setPitchSwitch(true);
}

void gameCameraView::resetAll()
{
    // The order matters: reset carries the binding and timing over, and init then replaces them.
    reset();
    init();
    for (auto& a : extraSubject)
        a = nullptr;
}

void gameCameraView::resetForMatch()
{
    gameCameraPosition::resetAll();
    // Unbound before the reset, whose depth of field calls test this pointer, so a camera left
    // from before is not touched.
    drawCamera = nullptr;
    resetAll();
}

// ------------------------------------------------------------ setters

void gameCameraView::bindCamera(cameraLookAt* cam, std::uint32_t word)
{
    // Only the pointer is kept and the view never deletes it, so the camera must outlive the
    // binding. The word becomes the key of the stand message.
    drawCamera = cam;
    sceneWord = word;
}

void gameCameraView::setTimeScale(float s)
{
    timeScale = s;
    // The frame factor is sampled here and the steps hold until the next call, so a change in the
    // factor takes effect only when this runs again.
    frameStep = s * game::gameFrameFactor();
    secondStep = frameStep / 60.0f;
}

void gameCameraView::setFlagsWord(std::uint32_t w)
{
    flags = w;
    syncFocus();
}

void gameCameraView::setFlags(std::uint32_t b)
{
    flags |= b;
    syncFocus();
}

void gameCameraView::clearFlags(std::uint32_t b)
{
    flags &= ~b;
    syncFocus();
}

void gameCameraView::replaceLowFlags(std::uint8_t b)
{
    // Replaces the low eight bits and keeps the rest: 0x1234 with 0x05 becomes 0x1205.
    flags = (flags & ~0xFFu) | b;
    syncFocus();
}

void gameCameraView::setMainSubject(std::uint8_t id)
{
    // Bit 0x100 survives when the same subject is set again and is dropped only on a real change.
    if (id != mainSubject[0])
        framingFlags = static_cast<std::uint16_t>(framingFlags & ~0x100u);
    mainSubject[0] = id;
    aimSubject[0] = id;
    mainCount = aimCount = id != kNoSubject ? 1 : 0;
}

// Changes whom the picture frames but not whom it aims by. When the two differ, the next re-aim
// takes the direction between them.
void gameCameraView::setFrameSubject(std::uint8_t id)
{
    if (id != mainSubject[0])
        framingFlags = static_cast<std::uint16_t>(framingFlags & ~0x100u);
    mainSubject[0] = id;
    mainCount = id != kNoSubject ? 1 : 0;
}

void gameCameraView::setAimSubject(std::uint8_t id)
{
    aimSubject[0] = id;
    aimCount = id != kNoSubject ? 1 : 0;
}

std::uint8_t gameCameraView::getSubject(std::int32_t list, std::int32_t i) const
{
    const std::uint8_t* ids = list == 0 ? mainSubject : aimSubject;
    const std::int32_t count = list == 0 ? mainCount : aimCount;
    // The setters store at most one, the lists hold two.
    if (i < 0 || i >= count || i >= 2)
        return kNoSubject;
    return ids[i];
}

void gameCameraView::setSubjectFlags(std::uint8_t b)
{
    subjectFlags = b;
    // Requests a new aim angle from the next updateAim. Changing the subject ids alone does not,
    // so set the subjects first and the flags after.
    flags |= kFlagReaim;
}

void gameCameraView::setFramingMode(std::uint32_t mode, float time, float value)
{
    framingTime = time;
    framingValue = value;
    // Only the low five bits are the mode: framing flags 0x141 with mode 0x22 become 0x142.
    // Without a time or a mode the extra subjects are dropped.
    framingFlags = static_cast<std::uint16_t>((framingFlags & ~0x1Fu) | (mode & 0x1Fu));
    if (time <= 0.0f || (mode & 0x1Fu) == 0)
        extraSubjectMask = 0;
}

// Ends the framing through its time alone; the mode bits stay as they are.
void gameCameraView::clearFramingMode()
{
    framingTime = 0.0f;
    extraSubjectMask = 0;
}

void gameCameraView::setFacingLead(float v) { facingLead = clampf(v, -1.0f, 1.0f); }
void gameCameraView::setMotionLead(float v) { motionLead = clampf(v, -1.0f, 1.0f); }

void gameCameraView::setExtraSubject(std::int32_t i, sysActor* actor)
{
    // An index outside 0 to 3 is ignored. The actors are borrowed, not owned.
    if (i >= 0 && i < 4)
        extraSubject[i] = actor;
}

sysActor* gameCameraView::getExtraSubject(std::int32_t i) const
{
    return i >= 0 && i < 4 ? extraSubject[i] : nullptr;
}

void gameCameraView::setFixedPoint(float x, float y, float z)
{
    // Positive y is below the ground, so the point is lifted to it.
    if (y > 0.0f)
        y = 0.0f;
    // The lower radius is the point's height, up to 299.52, so it does not reach under the ground:
    // y -100 gives 100 and y -500 gives 299.52. The upper radius is always the full value.
    const float r = -y < 299.52f ? -y : 299.52f;
    fixedPoint.lower[0] = x;
    fixedPoint.lower[1] = y;
    fixedPoint.lower[2] = z;
    fixedPoint.lower[3] = r;
    fixedPoint.upper[0] = x;
    fixedPoint.upper[1] = y;
    fixedPoint.upper[2] = z;
    fixedPoint.upper[3] = 299.52f;
    fixedPoint.size = 299.52f;
}

void gameCameraView::setAimPoint(float x, float y, float z) { aimPoint = {x, y, z, 1.0f}; }

void gameCameraView::setFrameSize(float s)
{
    // A negative size is an angle in radians, so -0.35 asks for an angle of 0.35.
    if (s < 0.0f) {
        setFrameAngle(-s);
        return;
    }
    // Zero is left out of the clamp because it means no frame size, which sends updateLens down
    // its first branch.
    if (s != 0.0f)
        s = clampf(s, 25.0f, 4000.0f);
    frameSize = s;
    flags &= ~kFlagFrameAngle;
}

void gameCameraView::setFrameAngle(float a)
{
    if (a != 0.0f) {
        a = clampf(a, 0.02f, maxFov);
        // Marks the stored number as an angle until applyFrameSize knows the distance and converts
        // it.
        flags |= kFlagFrameAngle;
    }
    frameSize = a;
}

// Prefers the size measured in the last frame and falls back to the requested one while nothing
// has been measured, as after resetMotion.
float gameCameraView::getFrameSize() const
{
    if (currentFrameSize > 0.0f)
        return currentFrameSize;
    if (currentFrameSize < 0.0f)
        return -currentFrameSize;
    return frameSize;
}

void gameCameraView::setChaseTimes(float t, float dead)
{
    if (t < 0.0f)
        t = 0.0f;
    if (t > 120.0f)
        t = 120.0f;
    const float cap = 2.0f * t > 1.8f ? 2.0f * t : 1.8f;
    // A negative dead zone asks for an automatic one: time 0.1 gives 0.3, and from 0.2 upward it
    // stays at 0.6.
    const float panDeadZone = dead < 0.0f ? (t < 0.2f ? 3.0f * t : 0.6f) : dead;
    setPanTimes(t, cap, panDeadZone);
    // Zoom takes twice the pan time; setZoomTimes clamps it again, so a time of 100 gives 120 and
    // not 200.
    setZoomTimes(2.0f * t, cap, 1.0f);
}

void gameCameraView::setPanTimes(float t, float ease, float dead)
{
    t = clampf(t, 0.0f, 120.0f);
    dead = clampf(dead, 0.0f, 1.0f);
    panTime = tiltTime = t;
    panDead = tiltDead = dead;
    panBase = tiltBase = 0.0f;
    panEase = tiltEase = ease;
    // A response already longer than the new time is cut to it, so a shorter time takes hold at
    // once.
    if (panResponse > t)
        panResponse = t;
    if (tiltResponse > t)
        tiltResponse = t;
}

void gameCameraView::setZoomTimes(float t, float ease, float dead)
{
    t = clampf(t, 0.0f, 120.0f);
    dead = clampf(dead, 0.0f, 1.0f);
    zoomTime = t;
    zoomDead = dead;
    zoomBase = 0.0f;
    zoomEase = ease;
    if (zoomResponse > t)
        zoomResponse = t;
}

void gameCameraView::setChaseLimit(float v)
{
    zoomBand = clampf(v, 0.0f, 1000.0f);
    // Zeroes the cap, so setChaseCap has to be called after this to have an effect.
    zoomCap = 0.0f;
    zoomBaseLimit = 1.0f;
}

void gameCameraView::setChaseSpeed(float v)
{
    // A later setChaseTimes overwrites these eases but leaves the flag bits, so set the times
    // first.
    panFlags |= 0xB;
    panEase = tiltEase = zoomEase = v;
}

void gameCameraView::setChaseCap(float v)
{
    zoomFlags |= 0xB;
    zoomCap = v > 0.0f ? v : 0.0f;
    // A band of zero is replaced with a small one when a cap is set; a band chosen earlier is
    // kept.
    if (zoomBand == 0.0f)
        zoomBand = 0.1f;
}

void gameCameraView::resetZoomChase()
{
    zoomErr = targetDistance = zoomPos = zoomChase = zoomMove = 0.0f;
}

// Clears the stages, flags and eases but keeps the times and dead zones.
void gameCameraView::resetChaseStages()
{
    panStage = zoomStage = panFlags = zoomFlags = 0;
    panEase = tiltEase = zoomEase = zoomCap = 0.0f;
}

void gameCameraView::getLookOffset(float* x, float* y, float* z) const
{
    *x = lookOffset.x;
    *y = lookOffset.y;
    *z = lookOffset.z;
}

// Reads the eye stored when the basis was last built, not the working eye.
void gameCameraView::getEye(zqVec4* out) const
{
    *out = {viewBasis[12], viewBasis[13], viewBasis[14], 1.0f};
}

void gameCameraView::setKeyTarget(std::int32_t i, float x, float y, float z)
{
    if (i >= 0 && i < 4)
        keyTarget[i] = {x, y, z, 1.0f};
}

void gameCameraView::setKeyEye(std::int32_t i, float x, float y, float z)
{
    if (i >= 0 && i < 4)
        keyEye[i] = {x, y, z, 1.0f};
}

void gameCameraView::setKeyFov(std::int32_t i, float v)
{
    if (i >= 0 && i < 4)
        keyFov[i] = v;
}

void gameCameraView::setKeyTime(std::int32_t i, float v)
{
    if (i >= 0 && i < 4)
        keyTime[i] = v;
}

void gameCameraView::setKeyRange(std::int32_t i, float v)
{
    if (i >= 0 && i < 4)
        keyRange[i] = v;
}

void gameCameraView::setMoveLength(float n)
{
    // Avoids a move of zero length; the move clock also restarts, so changing the length begins
    // the move again.
    moveLength = n == 0.0f ? 1.0f : n;
    moveTime = 0.0f;
}

std::uint32_t gameCameraView::getMoveKeyCount() const
{
    const std::uint32_t kind = getMoveKind();
    // Kinds 0 to 3 use one to four keys, matching the four key slots; other kinds use none.
    return kind <= 3 ? kind + 1 : 0;
}

void gameCameraView::setMoveState(std::uint8_t s)
{
    moveState = s;
    // Only state 2 sets moveNext; any other state clears it.
    moveNext = s == 2 ? 1 : 0;
}

std::uint32_t gameCameraView::getMovePosition() const
{
    // The position number has meaning for kind 5 only, so other kinds return 43 instead of a stale
    // value.
    return getMoveKind() == 5 ? movePosition : 43;
}

// ------------------------------------------------------------ match entry points

void gameCameraViewResetForMatch() { gameCameraView::current->resetForMatch(); }

void gameCameraViewResetAll() { gameCameraView::current->resetAll(); }
