/*
 * Keeps a viewpoint as position, direction, distance and roll, and derives pitch, yaw and the
 * world matrix on request, with bits in flags telling which derived values are current. The
 * look-at kind turns its focus distance and lens values into the shared cameraDofTable, and the
 * animated kind plays sampled channels through the ordinary setters. The cameraGlobal functions
 * steer one default camera whose position is in match units, which the camera stack converts when
 * it builds the view.
 */
#include "zq/zqCamera.h"

#include <algorithm>
#include <cmath>

#include "zq/zqCameraStack.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kCosEpsilon = 1.1920929e-7f;
constexpr float kFovMin = 0.0017453292f;
constexpr float kFovMax = 2.8797932f;
constexpr float kDistanceMin = 0.001f;

float asinF(float x)
{
    return static_cast<float>(std::asin(static_cast<double>(x)));
}

float tanF(float x)
{
    return static_cast<float>(std::tan(static_cast<double>(x)));
}

float atanF(float x)
{
    return static_cast<float>(std::atan(static_cast<double>(x)));
}

float wrapIfOutside(float a)
{
    return (a < -kPi || a > kPi) ? zqWrapAngle(a) : a;
}

// Snaps a cosine within rounding of zero to exactly 0, because getYaw and setWorldMatrix detect a
// vertical view by comparing pitchCos with 0.
float cosKept(float a)
{
    const float c = zqCosf(a);
    return zqFabsf(c) < kCosEpsilon ? 0.0f : c;
}

// The rotation of a unit quaternion as a row-vector matrix.
void matrixFromQuaternion(zqMatrix* m, const zqQuaternion& q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float xw = q.x * q.w, yw = q.y * q.w, zw = q.z * q.w;
    zqMatrixSet(m, 1.0f - 2.0f * (yy + zz), 2.0f * (xy + zw), 2.0f * (xz - yw), 0.0f,
                2.0f * (xy - zw), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + xw), 0.0f,
                2.0f * (xz + yw), 2.0f * (yz - xw), 1.0f - 2.0f * (xx + yy), 0.0f,
                0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

float cameraDofTable[256];
float cameraAnimDefaultRate = 30.0f;
float cameraGlobalNearSetting = 50.0f;

// ---- camera -----------------------------------------------------------------

void camera::setDefaults()
{
    nearDistance = 0.977f;
    farDistance = 312.5f;
    centreX = 0.0f;
    centreY = 0.0f;
    fov = 0.33248523f;
    position = {0.0f, 39.0f, 19.53f};
    lookAt({0.0f, 0.0f, 0.0f});
    roll = 0.0f;
    flags &= ~kWorldValid;
}

// The caches are dropped only when a new direction is stored; a zero offset skips the division and
// just sets distance to 0.
void camera::lookAt(const zqVec3& point)
{
    const zqVec3 d{point.x - position.x, point.y - position.y, point.z - position.z};
    const float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
    if (len2 > 0.0f) {
        const float len = zqSqrtf(len2);
        distance = len;
        direction = {d.x / len, d.y / len, d.z / len};
        flags = 0;
    } else {
        distance = 0.0f;
    }
}

zqVec3 camera::getTarget() const
{
    return {position.x + direction.x * distance, position.y + direction.y * distance,
            position.z + direction.z * distance};
}

void camera::setDirection(const zqVec3& v)
{
    direction = v;
    flags = 0;
}

// Pitch is positive looking down: direction.y = -0.5 gives about 0.524. The outer branches keep
// values beyond 1, possible with an unnormalised direction, out of asin, which would answer NaN.
float camera::getPitch()
{
    if ((flags & kPitchCached) != 0)
        return pitch;
    if (direction.y >= 1.0f) {
        pitch = -kHalfPi;
        pitchCos = 0.0f;
    } else if (direction.y <= -1.0f) {
        pitch = kHalfPi;
        pitchCos = 0.0f;
    } else {
        pitch = -asinF(direction.y);
        pitchCos = cosKept(pitch);
    }
    flags |= kPitchCached;
    return pitch;
}

float camera::getYaw()
{
    if ((flags & kYawCached) != 0)
        return yaw;
    // Refreshes pitchCos for the next line; a vertical view has no heading, so its yaw becomes 0.
    getPitch();
    yaw = pitchCos == 0.0f ? 0.0f : zqAtan2f(direction.x, direction.z);
    flags |= kYawCached;
    return yaw;
}

void camera::setRoll(float angle)
{
    roll = wrapIfOutside(angle);
    flags &= ~kWorldValid;
}

void camera::addPitchYaw(float pitchOffset, float yawOffset)
{
    const float y = getYaw() + yawOffset;
    const float p = getPitch() + pitchOffset;
    setPitchYaw(p, y);
}

void camera::addRoll(float rollOffset)
{
    const float r = roll + rollOffset;
    flags &= ~kWorldValid;
    roll = wrapIfOutside(r);
}

// Inverse of getPitch and getYaw; assigning flags also drops kWorldValid. A pitch past pi/2 lasts
// only while cached: 100 degrees gives direction.y of about -0.985, from which getPitch would
// later derive 80.
void camera::setAngles(float pitchAngle, float yawAngle)
{
    pitch = wrapIfOutside(pitchAngle);
    yaw = wrapIfOutside(yawAngle);
    pitchCos = cosKept(pitch);
    const float cp = zqCosf(pitch);
    direction = {zqSinf(yaw) * cp, -zqSinf(pitch), zqCosf(yaw) * cp};
    flags = kPitchCached | kYawCached;
}

const zqMatrix& camera::getWorldMatrix()
{
    if ((flags & kWorldValid) == 0) {
        const float p = getPitch();
        const float y = getYaw();
        zqMatrix rz, rx, ry, t;
        zqMatrixRotationZ(&rz, roll);
        zqMatrixRotationX(&rx, p);
        zqMatrixRotationY(&ry, y);
        zqMatrixMultiply(&t, &rz, &rx);
        zqMatrixMultiply(&worldMatrix, &t, &ry);
        flags |= kWorldValid;
    }
    // Written on each call, outside the cache test, so setPosition can move the eye without
    // clearing kWorldValid.
    worldMatrix.m[3][0] = position.x;
    worldMatrix.m[3][1] = position.y;
    worldMatrix.m[3][2] = position.z;
    worldMatrix.m[3][3] = 1.0f;
    return worldMatrix;
}

// Keeps the matrix and recovers direction and roll from it. With the order roll, pitch, yaw,
// m[0][1] is sin(roll) * cos(pitch) and m[1][1] is cos(roll) * cos(pitch).
void camera::setWorldMatrix(const zqMatrix& m, bool takePosition)
{
    worldMatrix = m;
    if (takePosition)
        position = {m.m[3][0], m.m[3][1], m.m[3][2]};
    direction = {m.m[2][0], m.m[2][1], m.m[2][2]};
    flags = 0;
    getPitch();
    if (pitchCos == 0.0f) {
        // In a vertical view yaw and roll turn about the same axis, so yaw takes the whole turn.
        // Its bit is set to stop getYaw from replacing it with 0.
        yaw = zqAtan2f(-m.m[0][2], m.m[0][0]);
        roll = 0.0f;
        flags |= kYawCached | kWorldValid;
        return;
    }
    const float s = m.m[0][1];
    if (s >= 1.0f) {
        roll = kHalfPi;
    } else if (s <= -1.0f) {
        roll = -kHalfPi;
    } else {
        roll = asinF(s / pitchCos);
        // asin covers only a half turn, and a negative m[1][1] marks the other half. A roll of 150
        // degrees comes out as 30 and becomes 180 - 30; -150 comes out as -30, then 210, then
        // -150.
        if (m.m[1][1] < 0.0f) {
            roll = kPi - roll;
            if (roll > kPi)
                roll -= 2.0f * kPi;
        }
    }
    flags |= kWorldValid;
}

// Zero counts as perspective and is raised to kFovMin, so the half-angle tangent used as a divisor
// stays positive.
void camera::setFov(float v)
{
    // A negative field of view selects the orthographic projection; only
    // perspective values are limited.
    if (v >= 0.0f)
        v = std::clamp(v, kFovMin, kFovMax);
    fov = v;
}

void camera::setNearDistance(float v)
{
    nearDistance = std::max(v, kDistanceMin);
}

void camera::setFarDistance(float v)
{
    farDistance = std::max(v, kDistanceMin);
}

void camera::setDistance(float v)
{
    distance = std::max(v, 0.0f);
}

void camera::setCentre(float x, float y)
{
    centreX = x;
    centreY = y;
}

// Takes flags along with the values they vouch for, so caches stay usable. Not virtual: through a
// camera reference only the base fields are copied.
void camera::copy(const camera& from)
{
    flags = from.flags;
    nearDistance = from.nearDistance;
    farDistance = from.farDistance;
    centreX = from.centreX;
    centreY = from.centreY;
    fov = from.fov;
    orthoWidth = from.orthoWidth;
    orthoHeight = from.orthoHeight;
    position = from.position;
    direction = from.direction;
    distance = from.distance;
    pitch = from.pitch;
    yaw = from.yaw;
    roll = from.roll;
    pitchCos = from.pitchCos;
    worldMatrix = from.worldMatrix;
}

float camera::focalLength(float frameHeight) const
{
    if (fov > 0.0f)
        return frameHeight / (2.0f * tanF(fov * 0.5f));
    return -1.0f;
}

// Inverse of focalLength: focal 240 and height 480 give 2 atan(1), or 90 degrees. A negative focal
// ends up orthographic.
void camera::setFocalLength(float focal, float frameHeight)
{
    setFov(2.0f * atanF(frameHeight / (2.0f * focal)));
}

// ---- look-at camera ---------------------------------------------------------

void cameraLookAt::setLookAtDefaults()
{
    dofEnabled = 0;
    fNumber = 2.8f;
    maxBlur = 0.002f;
    nearExtra = 0.0f;
    farExtra = 0.0f;
}

void cameraLookAt::copy(const cameraLookAt& from)
{
    camera::copy(from);
    dofEnabled = from.dofEnabled;
    fNumber = from.fNumber;
    maxBlur = from.maxBlur;
    nearExtra = from.nearExtra;
    farExtra = from.farExtra;
    dofNear = from.dofNear;
    dofFar = from.dofFar;
}

void cameraLookAt::update()
{
    if (dofEnabled == 0)
        return;
    float d = distance;
    // A non-zero kind means distance is in match units, while near, far and the table use draw
    // units. The kind is that of the stack's top camera, so this update has to run on that camera.
    if (cameraStackTopKind() != 0)
        d *= 1.0f / 256.0f;
    const float f = fov > 0.0f ? 0.024f / (2.0f * tanF(fov * 0.5f)) : -1.0f;
    auto limit = [this](float v) {
        if (v > farDistance)
            return farDistance;
        if (v < nearDistance)
            return nearDistance;
        return v;
    };
    // The table spans 5 units before to 8 behind the focus, within near and far: d = 10 gives
    // 5..18 in steps of 13/255.
    const float lo = limit(d - 5.0f);
    const float hi = limit(d + 8.0f);
    dofNear = lo;
    dofFar = hi;

    const float c = fNumber * 3.3282002e-5f;
    const float f2 = f * f;
    const float x1 = c * d * d / (f2 + c * d) + nearExtra;
    const float x2 = c * d * d / (f2 - c * d) + farExtra;
    const float sharpFrom = d - x1;
    const float sharpTo = d + x2;
    for (int i = 0; i < 256; ++i) {
        const float a = lo + static_cast<float>(i) * (hi - lo) / 255.0f;
        if (sharpFrom <= a && a <= sharpTo) {
            cameraDofTable[i] = 0.5f;
            continue;
        }
        // A zero focus distance or blur limit would divide by zero: such a
        // point is taken as fully blurred.
        const float den = fNumber * d * a;
        float t = 1.0f;
        if (den != 0.0f && maxBlur > 0.0f)
            t = std::clamp(f2 * zqFabsf(d - a) / den, 0.0f, maxBlur) / maxBlur;
        if (!(t == t))
            t = 1.0f;
        // t is the share of maxBlur reached: t = 0.25 gives 0.375 in front of the sharp zone and
        // 0.625 behind it.
        cameraDofTable[i] = a < sharpFrom ? 0.5f * (1.0f - t) : 0.5f * (1.0f + t);
    }
}

// The switch is also sent when off, to turn a scene's effect off again. The table is shared but
// its range is this camera's, so call this before another camera's update refills the table.
void cameraLookAt::applyToScene(cameraDofScene* scene, std::int32_t flag)
{
    if (scene == nullptr || flag == 0)
        return;
    if (scene->dofSwitchSettable())
        scene->setDofSwitch(dofEnabled != 0);
    if (dofEnabled != 0)
        scene->takeDofTable(cameraDofTable, dofNear, dofFar);
}

// ---- animated camera --------------------------------------------------------

void cameraAnim::setAnimation(const cameraAnimData* data)
{
    animData = data;
    if (data == nullptr) {
        length = 0.0f;
        frameRate = 0.0f;
        return;
    }
    const std::uint32_t frames = data->frameCount();
    // The index of the last frame: 31 frames give 30. The test keeps an empty animation from
    // wrapping the unsigned count.
    length = frames > 0 ? static_cast<float>(frames - 1) : 0.0f;
    frameRate = (data->flags() & 1u) != 0 ? data->frameRate() : cameraAnimDefaultRate;
}

float cameraAnim::evaluate(float t)
{
    if (animData == nullptr)
        return t;
    if (loop == 0) {
        t = std::clamp(t, 0.0f, length);
    } else if (t < 0.0f || t >= length) {
        // A one-frame animation has nothing to wrap over.
        if (length > 0.0f) {
            // floor wraps negative times forwards: with length 30, t = -5 gives r = -1/6, then
            // 5/6, then frame 25.
            const float r = t / length;
            t = (r - std::floor(r)) * length;
        } else {
            t = 0.0f;
        }
    }
    for (std::uint32_t channel = 0; channel < 6; ++channel) {
        cameraAnimSample s;
        if (!animData->sample(channel, t, &s))
            continue;
        switch (s.kind) {
        case 0: {
            zqMatrix m;
            matrixFromQuaternion(&m, s.rotation);
            m.m[3][0] = s.translation.x;
            m.m[3][1] = s.translation.y;
            m.m[3][2] = s.translation.z;
            // setWorldMatrix reads the view direction from row 2, so an identity rotation looks
            // along (0, 0, -1). The sample's translation does not move the camera; kind 1 does.
            for (int k = 0; k < 4; ++k)
                m.m[2][k] = -m.m[2][k];
            setWorldMatrix(m, false);
            break;
        }
        case 1:
            position = {s.value[0], s.value[1], s.value[2]};
            break;
        case 2:
            setFov(s.value[0] * (kPi / 180.0f));
            break;
        case 3:
            setNearDistance(s.value[0]);
            break;
        case 4:
            setFarDistance(s.value[0]);
            break;
        default:
            break;
        }
    }
    return t;
}

// ---- the game-wide default camera -------------------------------------------

cameraLookAt& cameraGlobal()
{
    static cameraLookAt global;
    return global;
}

void cameraGlobalSetFocalLength(float x)
{
    cameraGlobal().setFov(2.0f * atanF(480.0f / (2.0f * x)));
}

// Stored in draw units at once, because the stack's frame update scales position and distance but
// not near and far. 50 becomes about 0.977 and 16000 becomes 312.5.
void cameraGlobalSetNearFar(float n, float f)
{
    cameraGlobal().setNearDistance(std::max(n / 51.2f, kDistanceMin));
    cameraGlobal().setFarDistance(std::max(f / 51.2f, kDistanceMin));
}

void cameraGlobalSetRoll(float a)
{
    cameraGlobal().setRoll(a);
}

void cameraGlobalLookAt(float x, float y, float z)
{
    cameraGlobal().lookAt({x, y, z});
}

void cameraGlobalSetPosition(float x, float y, float z)
{
    camera& c = cameraGlobal();
    const zqVec3 t = c.getTarget();
    c.setPosition({x, y, z});
    c.lookAt(t);
}

void cameraGlobalReset()
{
    camera& c = cameraGlobal();
    cameraGlobalSetNearFar(cameraGlobalNearSetting, 16000.0f);
    c.setFov(2.0f * atanF(0.16783217f));
    // In match units with y down; the stack turns it into about (0, 39.06, 19.53). This call still
    // aims at the old target, so the lookAt below must follow it.
    cameraGlobalSetPosition(0.0f, -10000.0f, 5000.0f);
    c.lookAt({0.0f, 0.0f, 0.0f});
    c.setRoll(0.0f);
    c.flags &= ~camera::kWorldValid;
}

// ---- units -------------------------------------------------------------------

zqVec3 drawFromMatch(const zqVec3& v, float scale)
{
    // With scale 256, (256, -512, 0) becomes (1, 2, 0). The scale must not be zero.
    return {v.x / scale, -v.y / scale, v.z / scale};
}

zqVec3 matchFromDraw(const zqVec3& v, float scale)
{
    return {v.x * scale, -v.y * scale, v.z * scale};
}

// Source and destination are the same matrix, so zqMatrixMulRotationY has to tolerate that.
void matrixRotateYaw(zqMatrix* m, float angle)
{
    zqMatrixMulRotationY(m, m, angle);
}
