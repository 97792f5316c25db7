#pragma once
// A short hanging chain (three points) that swings from the head and turns
// one bone of an attached model part. Owned and stepped by the animation
// player; positions in skeleton space (metres, y up).
#include <cstdint>

#include "prg/draw/anm/anmCollider.h"

class anmSkeleton;

class anmChain {
public:
    static constexpr int kPoints = 3;
    static constexpr int kLinks = 2;

    // Without a body or a chain part (at least two bones) the chain is
    // inert: every step does nothing.
    anmChain(anmSkeleton* body, anmSkeleton* chainPart);
    anmChain(const anmChain&) = delete;
    anmChain& operator=(const anmChain&) = delete;

    bool inert() const { return body_ == nullptr || chain_ == nullptr; }
    // Hangs the points straight from the anchor, optionally re-measuring
    // the links, and lets them settle.
    void reset(bool remeasure);
    // One tick of dt seconds (its size is used; a step that is not a number
    // counts as 0).
    void step(float dt);

    anmSimPoint points[kPoints];
    anmSimLink links[kLinks];
    anmColliderCapsule anchorShape;  // on body bone 13; its centre anchors point 0
    anmColliderSphere bodyShape;     // on body bone 9
    zqVec4 anchor{0.0f, 0.0f, 0.0f, 1.0f};  // the body root's last world position

private:
    zqVec4 rootPosition() const;
    void integrateAndDrift(float dt);
    void constrain();
    void collide();
    void orient();

    anmSkeleton* body_ = nullptr;
    anmSkeleton* chain_ = nullptr;
};
