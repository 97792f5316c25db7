/*
 * Keeps fixed pools of effects, emitters, particles and loaded resources, plus name tables of
 * textures and renderers. Each pool allocates its array once in build; taking and giving back then
 * just moves pointers between a free queue and an in-use list. Building an emitter, particle,
 * texture or renderer container also points a global at it, and effects and emitters reach it
 * through that global. Effects hold emitters, which hold particles and renderers, so effects have
 * to be ended while those other containers still stand.
 */
#include "prg/draw/particle/paContainers.h"

#include <algorithm>

paEmitterContainer* gPaEmitters = nullptr;
paParticleContainer* gPaParticles = nullptr;
paResourceTextrueContainer* gPaTextures = nullptr;
paRendererRegistry* gPaRenderers = nullptr;

// ---- effects ------------------------------------------------------------------------------

paEffectContainer* paEffectContainer::build(std::int32_t count)
{
    if (count < 0)
        return nullptr;
    auto* c = new paEffectContainer();
    c->objects = std::make_unique<paEffect[]>(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i)
        c->free.pushBack(&c->objects[std::size_t(i)]);
    return c;
}

paEffect* paEffectContainer::take()
{
    paEffect* e = free.popFront();
    if (e == nullptr)
        return nullptr;
    e->id = nextId++;
    // Id 0 stands for no effect, so the counter skips it when it wraps: after 0xFFFFFFFF is handed
    // out, nextId becomes 0 and is set to 1.
    if (nextId == 0)
        nextId = 1;
    inUse.pushBack(e);
    return e;
}

paEffect* paEffectContainer::find(std::uint32_t id) const
{
    if (id == 0)
        return nullptr;
    for (paEffect* e = inUse.front(); e != nullptr; e = paEffectList::next(e))
        if (e->id == id)
            return e;
    return nullptr;
}

bool paEffectContainer::release(std::uint32_t id)
{
    paEffect* e = find(id);
    if (e == nullptr)
        return false;
    // An effect taken again starts with its own emitters: these go back.
    e->end();
    inUse.unlink(e);
    // With the id cleared, a caller that kept the old one gets null from find and false from a
    // second release.
    e->id = 0;
    free.pushBack(e);
    return true;
}

void paEffectContainer::updateAll(float step)
{
    // A starting effect gets a step of 0, so its first update lets emitters burst at time 0
    // without advancing it. After that speed scales the step: speed 2 with step 0.5 advances the
    // effect by 1. A finished effect keeps its slot until release is called with its id.
    for (paEffect* e = inUse.front(); e != nullptr; e = paEffectList::next(e))
        e->update(e->state == paEffect::kStarting ? 0.0f : e->speed * step);
}

std::uint32_t paEffectContainer::takeAndStart(paResourceEffect* resource, const zqMatrix& placement)
{
    paEffect* e = take();
    if (e == nullptr)
        return 0;
    e->start(resource, placement);
    return e->id;
}

void paEffectContainer::destroy(paEffectContainer* c)
{
    if (c == nullptr)
        return;
    // Ending the effects first hands their emitters and particles back to pools that outlive this
    // container. end leaves the pool link alone, so the walk can go on to the next effect.
    for (paEffect* e = c->inUse.front(); e != nullptr; e = paEffectList::next(e))
        e->end();
    delete c;
}

// ---- emitters -----------------------------------------------------------------------------

paEmitterContainer* paEmitterContainer::build(std::int32_t count)
{
    if (count < 0)
        return nullptr;
    auto* c = new paEmitterContainer();
    c->objects = std::make_unique<paEmitter[]>(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i)
        c->free.pushBack(&c->objects[std::size_t(i)]);
    gPaEmitters = c;
    return c;
}

paEmitter* paEmitterContainer::take()
{
    paEmitter* e = free.popFront();
    if (e != nullptr)
        inUse.pushBack(e);
    return e;
}

void paEmitterContainer::giveBack(paEmitter* e)
{
    // Queued only when unlink succeeds, so giving the same emitter back twice does not put it in
    // the free queue twice.
    if (inUse.unlink(e))
        free.pushBack(e);
}

void paEmitterContainer::destroy(paEmitterContainer* c)
{
    if (c == nullptr)
        return;
    if (gPaEmitters == c)
        gPaEmitters = nullptr;
    delete c;
}

// ---- particles ----------------------------------------------------------------------------

paParticleContainer* paParticleContainer::build(std::int32_t count)
{
    if (count < 0)
        return nullptr;
    auto* c = new paParticleContainer();
    c->objects = std::make_unique<paParticle[]>(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        paParticle* p = &c->objects[std::size_t(i)];
        // Ids follow the array position, so a pool of 3 holds ids 1, 2 and 3, and 0 matches no
        // particle. They stay with the object through every take and init.
        p->id = std::uint32_t(i) + 1;
        c->free.pushBack(p);
    }
    c->capacity = std::uint32_t(count);
    // The newest pool becomes the one emitters take from; paPoolCreate saves and restores this
    // pointer to keep its own pool apart.
    gPaParticles = c;
    return c;
}

paParticle* paParticleContainer::take(paRenderBillboard* renderer)
{
    if (inUseCount >= capacity || free.empty())
        return nullptr;
    paParticle* p = free.popFront();
    // birth carries this pointer across its reset, so it decides where the particle's quads go.
    // The other fields still hold the previous life until birth or init clears them.
    p->renderer = renderer;
    inUse.pushBack(p);
    ++inUseCount;
    return p;
}

void paParticleContainer::giveBack(paParticle* p)
{
    if (inUseCount == 0 || !inUse.unlink(p))
        return;
    free.pushBack(p);
    --inUseCount;
}

void paParticleContainer::updateAll(float step)
{
    // step marks a particle dead but leaves it in its lists, so this walk stays valid; the
    // emitter's collectDead gives the particle back later.
    for (paParticle* p = inUse.front(); p != nullptr; p = paParticleList::next(p))
        p->step(step);
}

paParticle* paParticleContainer::find(std::uint32_t id) const
{
    for (paParticle* p = inUse.front(); p != nullptr; p = paParticleList::next(p))
        if (p->id == id)
            return p;
    return nullptr;
}

void paParticleContainer::destroy(paParticleContainer* c)
{
    if (c == nullptr)
        return;
    if (gPaParticles == c)
        gPaParticles = nullptr;
    c->inUseCount = 0;
    delete c;
}

// ---- resources ----------------------------------------------------------------------------

paResourceEffectContainer* paResourceEffectContainer::build(std::int32_t count)
{
    if (count < 0)
        return nullptr;
    auto* c = new paResourceEffectContainer();
    c->objects = std::make_unique<paResourceEffect[]>(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i)
        c->free.push_back(&c->objects[std::size_t(i)]);
    c->capacity = std::uint32_t(count);
    return c;
}

// No key is assigned here: find reaches the resource only once its taker has given it a nonzero
// one.
paResourceEffect* paResourceEffectContainer::take()
{
    if (free.empty())
        return nullptr;
    paResourceEffect* r = free.front();
    free.pop_front();
    inUse.push_back(r);
    ++inUseCount;
    return r;
}

paResourceEffect* paResourceEffectContainer::find(std::uint32_t key) const
{
    if (key == 0)
        return nullptr;
    for (paResourceEffect* r : inUse)
        if (r->key == key)
            return r;
    return nullptr;
}

// Effects and emitters hold plain pointers into a resource and its definitions, so whatever still
// plays it must be ended before it is given back.
bool paResourceEffectContainer::giveBack(paResourceEffect* r)
{
    const auto it = std::find(inUse.begin(), inUse.end(), r);
    if (it == inUse.end())
        return false;
    inUse.erase(it);
    r->clear();
    r->key = 0;
    r->name.clear();
    free.push_back(r);
    --inUseCount;
    return true;
}

// An unknown key makes find return null, which is not in the in-use queue, so giveBack returns
// false.
bool paResourceEffectContainer::release(std::uint32_t key) { return giveBack(find(key)); }

void paResourceEffectContainer::destroy(paResourceEffectContainer* c) { delete c; }

// ---- textures -----------------------------------------------------------------------------

paResourceTextrueContainer* paResourceTextrueContainer::build()
{
    auto* c = new paResourceTextrueContainer();
    gPaTextures = c;
    return c;
}

void paResourceTextrueContainer::add(const std::string& name, gpuTex* texture, std::uint32_t id)
{
    records.emplace(name, Record{texture, id});
}

// Drops the record but does not delete the texture, which the container does not own. A renderer
// that already received the pointer keeps it; later emitter starts get null for this name.
void paResourceTextrueContainer::remove(const std::string& name) { records.erase(name); }

gpuTex* paResourceTextrueContainer::find(const std::string& name) const
{
    const auto it = records.find(name);
    return it == records.end() ? nullptr : it->second.texture;
}

void paResourceTextrueContainer::destroy(paResourceTextrueContainer* c)
{
    if (c == nullptr)
        return;
    if (gPaTextures == c)
        gPaTextures = nullptr;
    delete c;
}

// ---- renderers ----------------------------------------------------------------------------

paRendererRegistry* paRendererRegistry::build()
{
    auto* c = new paRendererRegistry();
    gPaRenderers = c;
    return c;
}

paRenderBillboard* paRendererRegistry::getOrCreate(const std::string& name, std::uint32_t)
{
    // Every emitter type gets a billboard renderer: its particles are
    // written into the renderer it gets.
    auto& slot = renderers[name];
    // operator[] has just inserted an empty slot for a new name. Emitters whose records carry the
    // same renderer name share the one object.
    if (slot == nullptr)
        slot = std::make_unique<paRenderBillboard>();
    // Paired with the detach in paEmitter::start or end. The renderer stays in the map after its
    // last detach and is reused by name.
    slot->attach();
    return slot.get();
}

paRenderBillboard* paRendererRegistry::find(const std::string& name) const
{
    const auto it = renderers.find(name);
    return it == renderers.end() ? nullptr : it->second.get();
}

void paRendererRegistry::beginAll(const zqMatrix& view)
{
    for (auto& [name, r] : renderers)
        r->begin(view);
}

void paRendererRegistry::endAll()
{
    for (auto& [name, r] : renderers)
        r->end();
}

// Renderers draw in name order, the order of the map. The result counts those whose draw returned
// true: three renderers with one returning false give 2.
std::uint32_t paRendererRegistry::drawAll()
{
    std::uint32_t drawn = 0;
    for (auto& [name, r] : renderers)
        drawn += r->draw() ? 1u : 0u;
    return drawn;
}

void paRendererRegistry::destroy(paRendererRegistry* c)
{
    if (c == nullptr)
        return;
    // Deleting the registry also deletes its renderers, and an emitter calls detach on its
    // renderer when it ends, so emitters must have ended by now.
    if (gPaRenderers == c)
        gPaRenderers = nullptr;
    delete c;
}
