#pragma once
// The script work objects: the nodes of the hierarchy that the demo event
// scenes move their props and characters in. A node holds a local position
// and rotation, a parent (its own transform, or one of its bones) and its
// children, and pushes its world transform down the tree. The animated
// model work (demoScriptWork.h) is the node the scenes use; the menu model
// node derives from the same base.
#include <cstdint>
#include <list>

struct scriptWorkVec {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};
struct scriptWorkQuat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// Quaternion helpers (x, y, z, w; a then b applies b first).
scriptWorkQuat scriptWorkQuatMul(const scriptWorkQuat& a, const scriptWorkQuat& b);
scriptWorkVec scriptWorkQuatRotate(const scriptWorkQuat& q, const scriptWorkVec& v);

class scriptWorkBase {
public:
    static constexpr std::int32_t kAnimatedModel = 1;
    static constexpr std::int32_t kMenuModel = 2;

    scriptWorkBase() = default;
    explicit scriptWorkBase(std::int32_t kind) : kind(kind) {}
    // Leaves its parent's list and lets go of its children (they keep their
    // last transform, parentless).
    virtual ~scriptWorkBase();
    scriptWorkBase(const scriptWorkBase&) = delete;
    scriptWorkBase& operator=(const scriptWorkBase&) = delete;

    virtual void playMotion(const void* /*motion*/, float /*startTime*/) {}
    virtual void update(float /*time*/) {}

    void setPosition(float x, float y, float z) { position = {x, y, z, 1.0f}; }
    void addPosition(float x, float y, float z)
    {
        position.x += x;
        position.y += y;
        position.z += z;
    }
    scriptWorkVec getPosition() const { return position; }
    void setRotation(const scriptWorkQuat& q)
    {
        rotation[0] = q.x;
        rotation[1] = q.y;
        rotation[2] = q.z;
        rotation[3] = q.w;
    }
    scriptWorkQuat getRotation() const { return {rotation[0], rotation[1], rotation[2], rotation[3]}; }
    // The base turns the local rotation about the vertical axis by the
    // angle in degrees.
    virtual void setHeading(std::int32_t degrees);
    // Hangs this node under `parent` at its bone `bone` (-1: the parent's
    // own transform), at the end of its children, then places it.
    void attach(scriptWorkBase* parent, std::int32_t bone);
    // The base has no transform of its own to push.
    virtual void computeTransform() {}
    // A bone's world position and rotation; the base has no bones and
    // answers its own world transform.
    virtual scriptWorkVec boneTransform(std::int32_t bone, const scriptWorkVec& offset) const;
    virtual scriptWorkQuat boneRotation(std::int32_t bone) const;

    // The rotation of Rz(z) Ry(y) Rx(x) as (x, y, z, w); nothing else of
    // the object changes.
    void setRotationDegrees(std::int32_t x, std::int32_t y, std::int32_t z);

    std::int32_t kind = kAnimatedModel;
    scriptWorkVec position;
    // The local rotation as a quaternion (x, y, z, w).
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    scriptWorkBase* parent = nullptr;
    std::int32_t parentBone = -1;
    std::list<scriptWorkBase*> children;
    // The world transform computeTransform made.
    scriptWorkVec worldPosition;
    scriptWorkQuat worldRotation;
};
