#pragma once
// Effects, emitters and particles. An effect plays one resource at a
// placement matrix with one emitter per definition; an emitter bursts
// particles at its interval; a particle runs its definition's step lists
// and writes one camera-facing quad into its renderer every update.
// All three come from the particle system's pools (paContainers.h).
//
// Time runs in the units of the frame steps: the particle system steps by
// 0.5 a frame.
#include <cstdint>

#include "prg/draw/particle/paList.h"
#include "prg/draw/particle/paResourceEffect.h"
#include "zq/zqMath.h"

class paRenderBillboard;

// An animating particle moves on one frame of its frame table for every
// whole unit of its frame clock (two frames of the particle system), and
// starts again at frame 0 after the last; every animating frame mode (1, 2,
// 3 and 5) does so.
constexpr float kPaFrameTime = 1.0f;

class paParticle {
public:
    // Birth at a point: the initialisation steps of the definition.
    void birth(const zqVec3& at, const paEmitterDef* definition);
    // One update: the update steps, then death or the quad.
    void step(float dt);
    // Every field back to its zeroed state (the id stays).
    void init();
    // The four corners of the frame now showing.
    void setCorners();

    std::uint32_t id = 0;
    float age = 0.0f, lifetime = 0.0f, fadeIn = 0.0f, fadeOut = 0.0f;
    float phase1X = 0.0f, phase3X = 0.0f, phase1Y = 0.0f, phase3Y = 0.0f;
    float colourMiddle = 0.0f;
    // No step gives a particle an acceleration of its own: it stays 0 (the
    // record's acceleration is the emitter's).
    zqVec3 position{}, velocity{}, acceleration{};
    float angle = 0.0f, spin = 0.0f, spinChange = 0.0f;
    float alpha = 0.0f;
    float alphaKeys[3] = {};
    float colours[3][3] = {};
    float colour[3] = {1.0f, 1.0f, 1.0f};
    float sizeX = 0.0f, sizeY = 0.0f;
    float rate1X = 0.0f, rate3X = 0.0f, rate1Y = 0.0f, rate3Y = 0.0f;
    std::uint32_t frame = 0;
    bool animated = false;
    float frameClock = 0.0f;
    float uv[4][2] = {};
    bool dead = false;
    const paEmitterDef* definition = nullptr;
    paRenderBillboard* renderer = nullptr;

    // In the particle pool's in-use or free list, and in its emitter's list.
    paLink<paParticle> poolLink;
    paLink<paParticle> ownerLink;
};

using paParticleList = paList<paParticle, &paParticle::poolLink>;
using paOwnedParticles = paList<paParticle, &paParticle::ownerLink>;

class paEmitter {
public:
    static constexpr std::uint32_t kActive = 1;
    static constexpr std::uint32_t kStopped = 2;
    static constexpr std::uint32_t kFinished = 3;

    // Emitter start: record values through the placement, the renderer of
    // the record's name (made or grown) with the texture of its name.
    void start(const paEmitterDef* definition, const zqMatrix& placement);
    // The record's kinematic values again (a new period).
    void restart();
    // Dead particles back to the pool; a stopped emitter without live
    // particles is finished.
    void collectDead();
    void update(float dt);
    // Every particle back to the pool, the renderer let go; the emitter is
    // as made.
    void end();

    std::uint32_t state = 0;
    const paEmitterDef* definition = nullptr;
    zqMatrix placement{};
    zqMatrix transform{};
    float time = 0.0f, nextBurst = 0.0f;
    std::uint32_t live = 0;
    paOwnedParticles particles;
    paRenderBillboard* renderer = nullptr;
    zqVec3 position{}, second{}, velocity{}, acceleration{}, box{}, boxGrowth{}, rotation{};

    paLink<paEmitter> poolLink;
    paLink<paEmitter> ownerLink;
};

using paEmitterList = paList<paEmitter, &paEmitter::poolLink>;
using paOwnedEmitters = paList<paEmitter, &paEmitter::ownerLink>;

class paEffect {
public:
    static constexpr std::uint32_t kStarting = 1;
    static constexpr std::uint32_t kPlaying = 2;
    static constexpr std::uint32_t kPlayOut = 3;
    static constexpr std::uint32_t kFinished = 4;

    paEffect();
    // Start effect: one emitter per definition from the emitter pool, in
    // definition order (fewer when the pool runs dry).
    void start(paResourceEffect* resource, const zqMatrix& placement);
    // One update by state; the step is already scaled by the speed factor.
    void update(float dt);
    // Lets the effect play out: its emitters stop bursting, and it is
    // finished once their last particles are gone.
    void stop();
    // Emitters and their particles back to their pools.
    void end();

    std::uint32_t id = 0;
    paResourceEffect* resource = nullptr;
    std::uint32_t emitterCount = 0;
    paOwnedEmitters emitters;
    zqMatrix placement{};
    zqMatrix second{};
    float runningTime = 0.0f, timeLimit = 0.0f, speed = 1.0f;
    std::uint32_t state = kStarting;

    paLink<paEffect> poolLink;
};

using paEffectList = paList<paEffect, &paEffect::poolLink>;
