#pragma once
// The pools and containers the particle system owns: effects, emitters and
// particles (made once, moved between lists, never made or deleted while
// effects run), loaded resources, textures by name and renderers by name.
//
// One particle pool serves both users: the particle system's container
// (a first-in first-out free queue, an in-use list, a count and a capacity)
// is also the reusable particle pool of the paPool operations, which reach
// particles by their ids (1 to the capacity, given when the pool is built).
//
// Ids and keys: an effect gets a new id each time it is taken (never 0, and
// never the id of another effect taken before it), a loaded resource a new
// key; release and find reach exactly the effect or resource that was
// taken, and an unknown id or key reaches nothing.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "prg/draw/particle/paEffect.h"
#include "prg/draw/particle/paRenderBillboard.h"

class gpuTex;

class paEffectContainer {
public:
    // None for a negative count.
    static paEffectContainer* build(std::int32_t count);
    // None when every effect is in use.
    paEffect* take();
    // The in-use effect with the id ends (its emitters and particles go back
    // to their pools) and is free again; false for an id no in-use effect
    // carries.
    bool release(std::uint32_t id);
    void updateAll(float step);
    // Takes an effect and starts it; 0 when none is free.
    std::uint32_t takeAndStart(paResourceEffect* resource, const zqMatrix& placement);
    paEffect* find(std::uint32_t id) const;
    static void destroy(paEffectContainer* c);

    paEffectList inUse;
    paEffectList free;
    std::unique_ptr<paEffect[]> objects;
    std::uint32_t nextId = 1;
};

class paEmitterContainer {
public:
    static paEmitterContainer* build(std::int32_t count);
    paEmitter* take();
    // An emitter of an ended effect is free again (first in, first out).
    void giveBack(paEmitter* e);
    static void destroy(paEmitterContainer* c);

    paEmitterList inUse;
    paEmitterList free;
    std::unique_ptr<paEmitter[]> objects;
};

class paParticleContainer {
public:
    static paParticleContainer* build(std::int32_t count);
    // None when `capacity` particles are in use.
    paParticle* take(paRenderBillboard* renderer);
    // To the back of the free queue; nothing when none is in use or the
    // particle is not.
    void giveBack(paParticle* p);
    // Every live particle of the in-use list, front to back.
    void updateAll(float step);
    paParticle* find(std::uint32_t id) const;
    static void destroy(paParticleContainer* c);

    paParticleList inUse;
    paParticleList free;
    std::uint32_t inUseCount = 0;
    std::uint32_t capacity = 0;
    std::unique_ptr<paParticle[]> objects;
};

class paResourceEffectContainer {
public:
    static paResourceEffectContainer* build(std::int32_t count);
    // None when every resource is taken.
    paResourceEffect* take();
    // The in-use resource with the key; none for an unknown key.
    paResourceEffect* find(std::uint32_t key) const;
    bool release(std::uint32_t key);
    // A taken resource back to the free queue (whatever its key).
    bool giveBack(paResourceEffect* r);
    static void destroy(paResourceEffectContainer* c);

    std::deque<paResourceEffect*> inUse;
    std::deque<paResourceEffect*> free;
    std::uint32_t capacity = 0;
    std::uint32_t inUseCount = 0;
    std::unique_ptr<paResourceEffect[]> objects;
};

// The particle textures by name, each with the id it was registered with
// (kept, read by none of these operations).
class paResourceTextrueContainer {
public:
    struct Record {
        gpuTex* texture = nullptr;
        std::uint32_t id = 0;
    };
    static paResourceTextrueContainer* build();
    // A name already present keeps its first record.
    void add(const std::string& name, gpuTex* texture, std::uint32_t id);
    void remove(const std::string& name);
    gpuTex* find(const std::string& name) const;
    static void destroy(paResourceTextrueContainer* c);

    std::map<std::string, Record> records;
};

// The billboard renderers by name.
class paRendererRegistry {
public:
    static paRendererRegistry* build();
    // The renderer of the name (made for every emitter type), attached.
    paRenderBillboard* getOrCreate(const std::string& name, std::uint32_t type);
    paRenderBillboard* find(const std::string& name) const;
    void beginAll(const zqMatrix& view);
    void endAll();
    std::uint32_t drawAll();
    static void destroy(paRendererRegistry* c);

    std::map<std::string, std::unique_ptr<paRenderBillboard>> renderers;
};

// What the effects, emitters, particles and renderers reach; set while a
// particle system stands (null otherwise).
extern paEmitterContainer* gPaEmitters;
extern paParticleContainer* gPaParticles;
extern paResourceTextrueContainer* gPaTextures;
extern paRendererRegistry* gPaRenderers;
