#pragma once
// The simple shapes that keep the simulated points of chains and cloth out
// of the body: spheres, tapered capsules with an elliptic cross-section and
// ground planes, each bound to one bone of the body skeleton and placed
// from it every frame; and the simulation points and distance links with
// their three elementary steps. Skeleton space: metres, y up.
#include <cmath>
#include <cstdint>

#include "zq/zqMath.h"

class anmSkeleton;

// A point mass (position, previous position, velocity, damping).
struct anmSimPoint {
    zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 previous{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float damping = 0.9f;

    // Velocity from the movement since the last update; nothing for steps
    // below 0.0001 s.
    void updateVelocity(float dt);
    // Moves by the velocity over dt; nothing for steps below 0.0001 s.
    void integrate(float dt);
};

// Keeps two points at a rest length; each end takes the whole correction.
struct anmSimLink {
    anmSimPoint* a = nullptr;
    anmSimPoint* b = nullptr;
    float restLength = 0.0f;
    float stiffness = 0.8f;

    // Defined below: the cloth runs it hundreds of times a step.
    inline void satisfy();
};

class anmCollider {
public:
    anmCollider(std::int32_t bone, const zqVec4& offset) : bone(bone), offset(offset) {}
    virtual ~anmCollider() = default;
    // Places the shape from its bone (a bone the skeleton lacks counts as
    // the identity).
    virtual void update(anmSkeleton* skeleton) { (void)skeleton; }
    virtual zqVec4 center() const { return offset; }
    // Moves *point out of the shape when it is inside; true when it moved.
    virtual bool pushOut(zqVec4* point, const zqVec4* previous, float blend)
    {
        (void)point;
        (void)previous;
        (void)blend;
        return false;
    }
    // Debug drawing of the outline; nothing is drawn here.
    virtual void draw() {}

    std::int32_t bone = 0;
    zqVec4 offset{0.0f, 0.0f, 0.0f, 1.0f};
    // Extra clearance the simulations ask for (added to the shape's size).
    float margin = 0.0f;

protected:
    static zqMatrix boneWorld(anmSkeleton* skeleton, std::int32_t bone);
};

class anmColliderSphere final : public anmCollider {
public:
    anmColliderSphere(std::int32_t bone, const zqVec4& offset, float radius)
        : anmCollider(bone, offset), radius(radius)
    {
    }
    void update(anmSkeleton* skeleton) override;
    zqVec4 center() const override { return worldCenter; }
    bool pushOut(zqVec4* point, const zqVec4* previous, float blend) override;

    float radius = 0.0f;
    zqVec4 worldCenter{0.0f, 0.0f, 0.0f, 1.0f};
};

// Along its local x axis from -h to +h; the radius at +h is radius x taper.
class anmColliderCapsule final : public anmCollider {
public:
    anmColliderCapsule() : anmCollider(0, {0.0f, 0.0f, 0.0f, 1.0f}) {}
    anmColliderCapsule(const zqVec4& offset, std::int32_t bone, float radius, float halfLength,
                       const zqQuaternion& rotation, float sy, float sz, float taper);
    void update(anmSkeleton* skeleton) override;
    zqVec4 center() const override;
    // Inline below: the cloth asks every capsule for every point each step.
    inline bool pushOut(zqVec4* point, const zqVec4* previous, float blend) override;
    inline float radiusAt(float x) const;

    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    float radius = 0.0f;
    float halfLength = 0.0f;
    zqMatrix world{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    zqMatrix inverse{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    zqMatrix scale{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    float taper = 1.0f;

private:
    // The rotation's matrix, made again only when the rotation changes.
    zqQuaternion madeFrom_{0.0f, 0.0f, 0.0f, 0.0f};
    zqMatrix rotationMatrix_{};
    bool made_ = false;
};

// Pushes points up to its local y = 0.
class anmColliderPlane final : public anmCollider {
public:
    anmColliderPlane(std::int32_t bone, const zqVec4& offset) : anmCollider(bone, offset) {}
    void update(anmSkeleton* skeleton) override;
    zqVec4 center() const override { return {world.m[3][0], world.m[3][1], world.m[3][2], 1.0f}; }
    bool pushOut(zqVec4* point, const zqVec4* previous, float blend) override;

    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqMatrix world{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    zqMatrix inverse{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
};

// p x m as a point (w = 1).
inline zqVec4 anmTransformPoint(const zqVec4& p, const zqMatrix& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2], 1.0f};
}

inline void anmSimLink::satisfy()
{
    if (a == nullptr || b == nullptr)
        return;
    float vx = a->position.x - b->position.x, vy = a->position.y - b->position.y, vz = a->position.z - b->position.z;
    float d = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (!(d >= 0.0001f)) {
        // Two points on one spot part along y.
        d = 0.0001f;
        vx = 0.0f;
        vy = -0.0001f;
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

inline float anmColliderCapsule::radiusAt(float x) const
{
    if (!(halfLength > 0.0f))
        return radius;
    return (1.0f - (x + halfLength) / (2.0f * halfLength) * (1.0f - taper)) * radius;
}

inline bool anmColliderCapsule::pushOut(zqVec4* p, const zqVec4* q, float blend)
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
    if (c < 0.0001f) {
        // On the axis: leave along the local y axis.
        l.y = 0.0001f;
        l.z = 0.0f;
        c = 0.0001f;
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
