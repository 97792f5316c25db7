/*
 * Keeps the tree links and the local rotation of the script nodes. A parent pointer and its place
 * in the parent's child list mirror each other, so attaching and destroying a node change both
 * sides together. The world transform is only read here: attach ends by calling the virtual
 * computeTransform, which is where a derived node makes it.
 */
#include "prg/demo/scriptWorkBase.h"

#include <algorithm>
#include <cmath>

#include "prg/system/utility/sysMath.h"
#include "zq/zqMath.h"

namespace {

// Degrees to radians by the single-precision factor, worked in double.
float radians(std::int32_t degrees) { return float(double(degrees) * double(0.017453292f)); }

}  // namespace

scriptWorkQuat scriptWorkQuatMul(const scriptWorkQuat& a, const scriptWorkQuat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

scriptWorkVec scriptWorkQuatRotate(const scriptWorkQuat& q, const scriptWorkVec& v)
{
    // The vector travels as a quaternion with zero w, and the conjugate stands in for the inverse,
    // which holds only while q has unit length.
    const scriptWorkQuat p{v.x, v.y, v.z, 0.0f};
    const scriptWorkQuat c{-q.x, -q.y, -q.z, q.w};
    const scriptWorkQuat r = scriptWorkQuatMul(scriptWorkQuatMul(q, p), c);
    return {r.x, r.y, r.z, v.w};
}

scriptWorkBase::~scriptWorkBase()
{
    if (parent != nullptr)
        parent->children.remove(this);
    // Without this a child that outlives its parent would later reach into a destroyed list.
    for (scriptWorkBase* c : children)
        c->parent = nullptr;
    children.clear();
}

void scriptWorkBase::setHeading(std::int32_t degrees) { setRotationDegrees(0, degrees, 0); }

void scriptWorkBase::attach(scriptWorkBase* p, std::int32_t bone)
{
    // A node cannot hang under itself or one of its own descendants.
    for (const scriptWorkBase* a = p; a != nullptr; a = a->parent)
        if (a == this)
            return;
    // The old link goes first, so attaching to the same parent again moves the node to the end of
    // the list; a null p just detaches it.
    if (parent != nullptr)
        parent->children.remove(this);
    parent = p;
    parentBone = bone;
    if (p != nullptr)
        p->children.push_back(this);
    computeTransform();
}

scriptWorkVec scriptWorkBase::boneTransform(std::int32_t, const scriptWorkVec& offset) const
{
    scriptWorkVec v = scriptWorkQuatRotate(worldRotation, offset);
    return {worldPosition.x + v.x, worldPosition.y + v.y, worldPosition.z + v.z, 1.0f};
}

scriptWorkQuat scriptWorkBase::boneRotation(std::int32_t) const { return worldRotation; }

void scriptWorkBase::setRotationDegrees(std::int32_t x, std::int32_t y, std::int32_t z)
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    zqMatrixRotationXYZ(&m, radians(x), radians(y), radians(z));
    zqQuaternion q;
    sysMatrixToQuaternion(&m, &q);
    rotation[0] = q.x;
    rotation[1] = q.y;
    rotation[2] = q.z;
    rotation[3] = q.w;
}
