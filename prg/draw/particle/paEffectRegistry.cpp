/*
 * Finds effects by name, loading them from a pack on first use and keeping them in one global
 * table, and also offers separate particle pools whose particles are reached by id. A lookup tries
 * the table first and then, unless loading is ruled out, has the particle system load the pack
 * item and returns the entry from that system's resources. paEffectRegistryCreate has to run
 * first, as lookups return null without a registry.
 */
#include "prg/draw/particle/paEffectRegistry.h"

#include "prg/draw/particle/paPack.h"
#include "prg/draw/particle/paSystem.h"
#include "prg/draw/st/stCore.h"

namespace {

paEffectRegistry* gRegistry = nullptr;

const stPackView* sourcePack()
{
    // A pack set on the registry takes precedence over the core's own reader.
    if (gRegistry != nullptr && gRegistry->pack != nullptr)
        return gRegistry->pack;
    return gStCore != nullptr ? &gStCore->packReader : nullptr;
}

paRegistryEntry* load(const std::string& name)
{
    paSystem* s = paSystem::instance();
    const stPackView* pack = sourcePack();
    if (s == nullptr || pack == nullptr)
        return nullptr;
    const std::int32_t i = paPackFind(*pack, name);
    if (i < 0)
        return nullptr;
    const stPackItem item = pack->item(std::uint32_t(i));
    const std::uint32_t key = s->loadResource(item.data, item.size, name.c_str());
    return key != 0 ? s->resources->find(key) : nullptr;
}

}  // namespace

bool paEffectRegistryCreate(paEffectRegistry** out)
{
    if (gRegistry == nullptr)
        gRegistry = new paEffectRegistry();
    // Later calls hand out the same registry, so creating it twice keeps the entries.
    if (out != nullptr)
        *out = gRegistry;
    return true;
}

paEffectRegistry* paEffectRegistryGet() { return gRegistry; }

void paEffectRegistrySetPack(const stPackView* pack)
{
    // Entries already loaded stay as they are; the new pack serves only names not yet in the
    // table. The pointer is not owned, so the pack must outlive its use here.
    if (gRegistry != nullptr)
        gRegistry->pack = pack;
}

paRegistryEntry* paEffectFind(const std::string& name, bool noLoad)
{
    if (gRegistry == nullptr)
        return nullptr;
    const auto it = gRegistry->entries.find(name);
    if (it != gRegistry->entries.end()) {
        it->second->refresh(20);
        return it->second;
    }
    if (noLoad)
        return nullptr;
    paRegistryEntry* e = load(name);
    // A failed load is not remembered, so the next lookup of the name tries the pack again.
    if (e != nullptr)
        gRegistry->entries.emplace(name, e);
    return e;
}

std::uint32_t paEffectFindAndStart(const std::string& name, bool noLoad, const void* argument)
{
    paRegistryEntry* e = paEffectFind(name, noLoad);
    return e != nullptr ? e->start(argument) : 0;
}

void paEffectForEach1()
{
    if (gRegistry != nullptr)
        for (auto& [name, e] : gRegistry->entries)
            e->begin();
}

void paEffectForEach2()
{
    if (gRegistry != nullptr)
        for (auto& [name, e] : gRegistry->entries)
            e->update();
}

void paEffectForEach3()
{
    if (gRegistry != nullptr)
        for (auto& [name, e] : gRegistry->entries)
            e->end();
}

void paEffectRegistryDestroy()
{
    if (gRegistry == nullptr)
        return;
    // Disposed before the table is cleared, because its pointers are how the entries are reached
    // here.
    for (auto& [name, e] : gRegistry->entries)
        e->dispose();
    gRegistry->entries.clear();
    delete gRegistry;
    gRegistry = nullptr;
}

bool paPoolCreate(paParticleContainer** out, std::int32_t n)
{
    // A pool of its own: the particle system's pool stays the one its
    // emitters reach.
    paParticleContainer* keep = gPaParticles;
    paParticleContainer* c = paParticleContainer::build(n);
    gPaParticles = keep;
    if (out != nullptr)
        *out = c;
    return c != nullptr;
}

paParticle* paPoolTake(paParticleContainer* pool) { return pool != nullptr ? pool->take(nullptr) : nullptr; }

// take alone leaves the values of the particle's last use; init clears them but keeps the id, so
// paPoolFind still reaches it.
paParticle* paPoolTakeInit(paParticleContainer* pool)
{
    paParticle* p = paPoolTake(pool);
    if (p != nullptr)
        p->init();
    return p;
}

paParticle* paPoolFind(paParticleContainer* pool, std::uint32_t id)
{
    return pool != nullptr ? pool->find(id) : nullptr;
}

std::int32_t paPoolRelease(paParticleContainer* pool, std::uint32_t id)
{
    paParticle* p = paPoolFind(pool, id);
    // The search covers only particles in use, so releasing an id twice returns 1 and then 0.
    if (p == nullptr)
        return 0;
    pool->giveBack(p);
    return 1;
}

// Destroying a separate pool leaves gPaParticles alone, since destroy clears it only when it
// points at that same pool.
void paPoolDestroy(paParticleContainer* pool) { paParticleContainer::destroy(pool); }
