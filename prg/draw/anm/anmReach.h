#pragma once
// Limb reach: five effectors (left hand, right hand, left foot, right foot,
// head), each a two-bone chain that bends so that its end meets a target.
// Targets are in game units (1/256 m, height down); a relative target is an
// offset from the effector's animated position. The animation player keeps
// two sets: set A on the body skeleton for requests that persist and fade,
// set B on the 21-bone body subset for one-frame requests.
//
// The accessory rig: eight points in two ladders on the accessory part,
// created and bound here and stepped by the stadium object code.
#include <cstdint>

#include "zq/zqMath.h"

class anmModel;
class anmSkeleton;

// One effector's request as callers and the records write it.
struct anmReachEntry {
    zqVec4 target{0.0f, 0.0f, 0.0f, 1.0f};
    float weight = 0.0f;
    float blendWeight = 0.0f;
    std::uint8_t relative = 0;
};

class anmReachSet {
public:
    static constexpr std::uint32_t kEffectors = 5;
    static constexpr std::uint32_t kHeadEffector = 4;

    anmReachSet() = default;
    // Works on `subset` when given, else on the model's body skeleton.
    anmReachSet(anmSkeleton* subset, anmModel* model);
    void bind(anmModel* model, anmSkeleton* skeleton);

    anmReachEntry& operator[](std::uint32_t n) { return entries_[n < kEffectors ? n : 0]; }
    const anmReachEntry& operator[](std::uint32_t n) const { return entries_[n < kEffectors ? n : 0]; }
    anmReachEntry* begin() { return entries_; }
    anmReachEntry* end() { return entries_ + kEffectors; }
    const anmReachEntry* begin() const { return entries_; }
    const anmReachEntry* end() const { return entries_ + kEffectors; }

    void solve(std::uint32_t n);
    // Solves from the head down, then fades every blend weight at 6 a second.
    void step(float dt);
    // Solves effector n once towards a target given in skeleton space, the
    // request of n left as it was.
    void solveWith(const zqVec3& target, std::uint32_t n, float weight, float blendWeight);
    void zeroWeights();

    anmSkeleton* skeleton() const { return skeleton_; }
    anmModel* model() const { return model_; }
    zqVec4 headOffset{0.2f, 0.0f, 0.0f, 1.0f};

private:
    anmModel* model_ = nullptr;
    anmSkeleton* skeleton_ = nullptr;
    anmReachEntry entries_[kEffectors];
};

class anmAccessoryRig {
public:
    static constexpr std::uint32_t kPoints = 8;
    struct Point {
        zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
        zqVec4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
        Point* links[2] = {nullptr, nullptr};
        float restLengths[2] = {0.1f, 0.1f};
    };

    anmAccessoryRig(anmSkeleton* accessory, anmSkeleton* body);
    void bind(anmSkeleton* accessory, anmSkeleton* body);

    anmSkeleton* accessory = nullptr;
    anmSkeleton* body = nullptr;
    std::uint8_t resetFlag = 0;
    Point points[kPoints];

private:
    void link(std::uint32_t a, std::uint32_t b);
};

// The rig's per-frame step (stadium object code): the attachment bone and
// the time step.
void anmAccessoryRigStep(anmAccessoryRig* rig, std::uint32_t bone, float dt);
