#pragma once
// The effect registry (effect resources by name) and the reusable particle
// pool reached by particle ids.
//
// The registry holds the particle system's resources under their pack entry
// names: a look-up of a missing name loads the entry of that name from the
// registry's pack (the stadium's particle pack unless another is given) into
// the particle system. An entry is given back to where it came from when
// the registry is destroyed.
//
// The particle pool is the particle system's particle container (one pool
// serves both): a released particle goes to the back of the free queue.
#include <cstdint>
#include <map>
#include <string>

#include "prg/draw/particle/paContainers.h"
#include "prg/draw/particle/paResourceEffect.h"

class stPackView;

class paEffectRegistry {
public:
    std::map<std::string, paRegistryEntry*> entries;
    // The pack names are loaded from; null: the stadium's pack slot.
    const stPackView* pack = nullptr;
};

// Allocates the registry with an empty map, keeps it in the global and in
// *out; true.
bool paEffectRegistryCreate(paEffectRegistry** out);
paEffectRegistry* paEffectRegistryGet();
// Gives the registry a pack of its own to load from (null: the stadium's).
void paEffectRegistrySetPack(const stPackView* pack);
// The entry of the name. A missing name is loaded unless noLoad is set
// (none when it cannot be: no registry, no system, no such entry, a
// damaged block); an entry already there is refreshed with 20.
paRegistryEntry* paEffectFind(const std::string& name, bool noLoad);
// paEffectFind, then the entry started with the argument; answers what was
// started (0: nothing).
std::uint32_t paEffectFindAndStart(const std::string& name, bool noLoad, const void* argument);
// The three phase walks over every entry, in name order.
void paEffectForEach1();
void paEffectForEach2();
void paEffectForEach3();
void paEffectRegistryDestroy();

// The particle pool of particle ids.
bool paPoolCreate(paParticleContainer** out, std::int32_t n);
// None when no particle is free.
paParticle* paPoolTake(paParticleContainer* pool);
// Taken and set back to its zeroed state.
paParticle* paPoolTakeInit(paParticleContainer* pool);
paParticle* paPoolFind(paParticleContainer* pool, std::uint32_t id);
// 1 when the in-use particle of the id went back to the free queue, else 0.
std::int32_t paPoolRelease(paParticleContainer* pool, std::uint32_t id);
void paPoolDestroy(paParticleContainer* pool);
