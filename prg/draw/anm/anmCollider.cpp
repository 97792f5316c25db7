/*
 * Moves simulation points by their velocity and pushes them out of shapes bound to skeleton bones.
 * Each shape's update must run before its pushOut, because that is where the bone's pose enters
 * the stored centre or matrices. Matrices act on row vectors, so the leftmost factor of a product
 * applies first.
 */
#include "prg/draw/anm/anmCollider.h"

#include <cmath>
#include <cstring>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

// Serves both as the shortest usable time step and as the smallest usable distance.
constexpr float kTiny = 0.0001f;

zqMatrix identity()
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    return m;
}

}  // namespace

// ------------------------------------------------------------ points

void anmSimPoint::updateVelocity(float dt)
{
    // A skipped update keeps previous as well, so the movement of tiny steps counts in the next
    // full one. The negated test also rejects NaN.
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
    // A point exactly on the surface counts as outside, and so does one whose distance is NaN.
    if (!(r > d))
        return false;
    if (!(d >= kTiny)) {
        // At the centre there is no way out to scale: leave upwards.
        *p = {worldCenter.x, worldCenter.y + r, worldCenter.z, p->w};
        return true;
    }
    // Stretches the offset from the centre to the full radius: at r = 0.1 and d = 0.05 the factor
    // is 2.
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
    // x stays unscaled, so halfLength keeps its measure along the axis.
    zqMatrixDiagonal(&scale, 1.0f, sy, sz, 1.0f);
}

void anmColliderCapsule::update(anmSkeleton* skeleton)
{
    const zqMatrix b = boneWorld(skeleton, bone);
    // Compares the bits of the public rotation, so writing to it is enough to have the matrix made
    // again.
    if (!made_ || std::memcmp(&madeFrom_, &rotation, sizeof rotation) != 0) {
        sysQuaternionToMatrix(&rotation, &rotationMatrix_);
        madeFrom_ = rotation;
        made_ = true;
    }
    zqMatrix rb;
    zqMatrixMultiply(&rb, &rotationMatrix_, &b);
    // The cross-section scale works in the capsule's own frame.
    zqMatrixMultiply(&world, &scale, &rb);
    const zqVec4 at = anmTransformPoint(offset, b);
    // The offset goes through the bone alone; the capsule's own scale and rotation must not move
    // its centre.
    world.m[3][0] = at.x;
    world.m[3][1] = at.y;
    world.m[3][2] = at.z;
    world.m[3][3] = 1.0f;
    // pushOut goes into the local frame with inverse and back with world, so the two must be
    // renewed together.
    if (zqMatrixInverse(&inverse, &world) == nullptr)
        inverse = identity();
}

zqVec4 anmColliderCapsule::center() const { return {world.m[3][0], world.m[3][1], world.m[3][2], 1.0f}; }

void anmColliderPlane::update(anmSkeleton* skeleton)
{
    const zqMatrix b = boneWorld(skeleton, bone);
    zqQuaternion boneRotation;
    // Only the bone's rotation is taken into the plane's axes, while the offset below goes through
    // the whole bone matrix.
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
    // Most points lie above the plane: the height alone tells.
    const float height = p->x * inverse.m[0][1] + p->y * inverse.m[1][1] + p->z * inverse.m[2][1] + inverse.m[3][1];
    // height is the point's local y, taken from one column of the inverse.
    if (!(height < margin))
        return false;
    zqVec4 l = anmTransformPoint(*p, inverse);
    // Local x and z stay, so the point leaves along the plane's normal: with margin 0.05 a height
    // of 0.02 becomes 0.05.
    l.y = margin;
    // The transform answers w = 1, so the point's own w is kept and put back.
    const float w = p->w;
    *p = anmTransformPoint(l, world);
    p->w = w;
    return true;
}
