#include "prg/draw/anm/anmCollider.h"

#include <cmath>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

constexpr float kTiny = 0.0001f;

zqMatrix identity()
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    return m;
}

}  // namespace

zqVec4 anmTransformPoint(const zqVec4& p, const zqMatrix& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2], 1.0f};
}

// ------------------------------------------------------------ points

void anmSimPoint::updateVelocity(float dt)
{
    if (!(dt >= kTiny))
        return;
    const float k = damping / dt;
    velocity = {(position.x - previous.x) * k, (position.y - previous.y) * k, (position.z - previous.z) * k,
                (position.w - previous.w) * k};
    previous = position;
}

void anmSimPoint::integrate(float dt)
{
    if (!(dt >= kTiny))
        return;
    position.x += dt * velocity.x;
    position.y += dt * velocity.y;
    position.z += dt * velocity.z;
}

void anmSimLink::satisfy()
{
    if (a == nullptr || b == nullptr)
        return;
    float vx = a->position.x - b->position.x, vy = a->position.y - b->position.y, vz = a->position.z - b->position.z;
    float d = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (!(d >= kTiny)) {
        // Two points on one spot part along y.
        d = kTiny;
        vx = 0.0f;
        vy = -kTiny;
        vz = 0.0f;
    }
    const float f = (restLength - d) * stiffness / d;
    a->position.x += vx * f;
    a->position.y += vy * f;
    a->position.z += vz * f;
    b->position.x -= vx * f;
    b->position.y -= vy * f;
    b->position.z -= vz * f;
}

// ------------------------------------------------------------ shapes

zqMatrix anmCollider::boneWorld(anmSkeleton* skeleton, std::int32_t bone)
{
    const zqMatrix* w = skeleton != nullptr && bone >= 0 ? skeleton->worldMatrix(std::uint32_t(bone)) : nullptr;
    return w != nullptr ? *w : identity();
}

void anmColliderSphere::update(anmSkeleton* skeleton)
{
    worldCenter = anmTransformPoint(offset, boneWorld(skeleton, bone));
}

bool anmColliderSphere::pushOut(zqVec4* p, const zqVec4*, float)
{
    const float r = radius + margin;
    const float dx = p->x - worldCenter.x, dy = p->y - worldCenter.y, dz = p->z - worldCenter.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r > d))
        return false;
    if (!(d >= kTiny)) {
        // At the centre there is no way out to scale: leave upwards.
        *p = {worldCenter.x, worldCenter.y + r, worldCenter.z, p->w};
        return true;
    }
    const float k = r / d;
    p->x = worldCenter.x + dx * k;
    p->y = worldCenter.y + dy * k;
    p->z = worldCenter.z + dz * k;
    p->w = worldCenter.w + (p->w - worldCenter.w) * k;
    return true;
}

anmColliderCapsule::anmColliderCapsule(const zqVec4& offset, std::int32_t bone, float radius, float halfLength,
                                       const zqQuaternion& rotation, float sy, float sz, float taper)
    : anmCollider(bone, offset), rotation(rotation), radius(radius), halfLength(halfLength), taper(taper)
{
    zqMatrixDiagonal(&scale, 1.0f, sy, sz, 1.0f);
}

float anmColliderCapsule::radiusAt(float x) const
{
    if (!(halfLength > 0.0f))
        return radius;
    return (1.0f - (x + halfLength) / (2.0f * halfLength) * (1.0f - taper)) * radius;
}

void anmColliderCapsule::update(anmSkeleton* skeleton)
{
    const zqMatrix b = boneWorld(skeleton, bone);
    zqMatrix r, rb;
    sysQuaternionToMatrix(&rotation, &r);
    zqMatrixMultiply(&rb, &r, &b);
    // The cross-section scale works in the capsule's own frame.
    zqMatrixMultiply(&world, &scale, &rb);
    const zqVec4 at = anmTransformPoint(offset, b);
    world.m[3][0] = at.x;
    world.m[3][1] = at.y;
    world.m[3][2] = at.z;
    world.m[3][3] = 1.0f;
    if (zqMatrixInverse(&inverse, &world) == nullptr)
        inverse = identity();
}

zqVec4 anmColliderCapsule::center() const { return {world.m[3][0], world.m[3][1], world.m[3][2], 1.0f}; }

bool anmColliderCapsule::pushOut(zqVec4* p, const zqVec4* q, float blend)
{
    // Most points lie beyond the ends: the place along the axis alone tells.
    const float along = p->x * inverse.m[0][0] + p->y * inverse.m[1][0] + p->z * inverse.m[2][0] + inverse.m[3][0];
    if (!(-halfLength <= along && along < halfLength))
        return false;
    zqVec4 l = anmTransformPoint(*p, inverse);
    float c = std::sqrt(l.y * l.y + l.z * l.z);
    const float e = radiusAt(l.x) + margin;
    if (!(c < e))
        return false;
    if (c < kTiny) {
        // On the axis: leave along the local y axis.
        l.y = kTiny;
        l.z = 0.0f;
        c = kTiny;
    }
    const float qx = q != nullptr ? anmTransformPoint(*q, inverse).x : l.x;
    const float x = (1.0f - blend) * l.x + blend * qx;
    const float k = (radiusAt(x) + margin) / c;
    l.x = x;
    l.y *= k;
    l.z *= k;
    const float w = p->w;
    *p = anmTransformPoint(l, world);
    p->w = w;
    return true;
}

void anmColliderPlane::update(anmSkeleton* skeleton)
{
    const zqMatrix b = boneWorld(skeleton, bone);
    zqQuaternion boneRotation;
    sysMatrixToQuaternion(&b, &boneRotation);
    const zqQuaternion q = anmQuatMultiply(rotation, boneRotation);
    sysQuaternionToMatrix(&q, &world);
    const zqVec4 at = anmTransformPoint(offset, b);
    world.m[3][0] = at.x;
    world.m[3][1] = at.y;
    world.m[3][2] = at.z;
    world.m[3][3] = 1.0f;
    if (zqMatrixInverse(&inverse, &world) == nullptr)
        inverse = identity();
}

bool anmColliderPlane::pushOut(zqVec4* p, const zqVec4*, float)
{
    zqVec4 l = anmTransformPoint(*p, inverse);
    if (!(l.y < margin))
        return false;
    l.y = margin;
    const float w = p->w;
    *p = anmTransformPoint(l, world);
    p->w = w;
    return true;
}
