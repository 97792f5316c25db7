/*
 * Keeps a pool of render targets for one scene and lends them to its layers, matched by size,
 * levels, format and multisampling. Each layer describes what it needs, allocTargets marks fitting
 * entries with the layer's flag or makes new ones, and an entry is destroyed when its last owner
 * bit goes. During a frame beginFrame hands out the parameters, beginDraw picks the scene's
 * picture as currentEntry, and each layer then reads that entry, writes another and makes it the
 * current one. rebuildTargets has to run before the layers can draw, because they find their
 * targets through their descriptions.
 */
#include "prg/draw/scene/dsLayerSet.h"

#include <algorithm>

#include "prg/draw/scene/dsScene.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"

dsTargetFailureHook gDsTargetFailureHook = nullptr;

bool dsSameKey(const dsTargetEntry& e, const dsTargetDesc& d, bool ignoreLevels)
{
    // Levels can be left out of the comparison for callers that care just about the picture's size
    // and format.
    return e.key[0] == d.width && e.key[1] == d.height && (ignoreLevels || e.key[2] == d.levels) &&
           e.key[3] == d.format && e.key[4] == d.multisample;
}

// ---- layers ----------------------------------------------------------------------

dsLayer::dsLayer(std::int32_t flagBit) : flag(flagBit)
{
    visible = 0;
    targetSet = new gpuPrim();
    gpuPrim::begin(targetSet);
    targetSet->setClearMask(0);
}

dsLayer::~dsLayer()
{
    // The surfaces belong to the pool's entries, so they are detached from the set before it is
    // ended and deleted.
    if (targetSet != nullptr) {
        for (std::uint32_t i = 0; i < 4; ++i)
            targetSet->setTarget(i, nullptr);
        targetSet->setDepthTarget(nullptr);
        gpuPrim::end(targetSet);
        delete targetSet;
        targetSet = nullptr;
    }
    freeTargetDescs();
}

zqGpuTexture* dsLayer::texture(std::uint32_t) { return nullptr; }

void dsLayer::setTargetDescs(std::uint32_t n, const dsTargetDesc* descs)
{
    // The old array is freed before the new one is copied, so descs must not point into this
    // layer's own targetDescs. This changes the descriptions alone: targets already taken keep
    // their owner bit until releaseTargets or a purge.
    freeTargetDescs();
    if (n == 0)
        return;
    targetDescs = new dsTargetDesc[n];
    for (std::uint32_t i = 0; i < n; ++i)
        targetDescs[i] = descs != nullptr ? descs[i] : dsTargetDesc{};
    targetDescCount = n;
}

void dsLayer::freeTargetDescs()
{
    if (targetDescCount != 0)
        delete[] targetDescs;
    targetDescs = nullptr;
    targetDescCount = 0;
}

void dsLayer::drawPass(const dsTargetEntry* from, const dsTargetEntry* to, const dsQuad& quad, std::uint32_t filter)
{
    // Does nothing when either side is missing, so the target keeps its former contents.
    if (from == nullptr || to == nullptr || from->texture == nullptr || !to->usable())
        return;
    targetSet->setTarget(0, to->surface);
    gpuPrim::bind(targetSet);
    zqGpuSetDepthEnable(0);
    zqGpuSetDepthWrite(0);
    zqGpu::setSamplerState(0, 3, filter);
    zqGpu::setSamplerState(0, 4, filter);
    zqGpu::setTexture(0, from->texture);
    quad.draw();
    // Unbound at once because the source may be the next pass's target. Depth is switched back on
    // whatever it was before the call.
    zqGpu::setTexture(0, nullptr);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
}

// Blur: desc {w, h, 1, 2, 0, 3, 1}: the accumulation image of its own and
// two shared scratch targets.
dsBlurLayer::dsBlurLayer() : dsLayer(4) {}

void dsBlurLayer::setSize(std::uint32_t w, std::uint32_t h)
{
    dsLayer::setSize(w, h);
    quad = dsMakePixelQuad(float(w), float(h));
}

void dsBlurLayer::buildTargets()
{
    const dsTargetDesc d{width, height, 1, 2, 0, 3, 1};
    setTargetDescs(1, &d);
}

void dsBlurLayer::draw()
{
    if (set == nullptr || targetDescCount == 0)
        return;
    dsTargetEntry* from = set->currentEntry;
    // The accumulation target is exclusive to this layer's flag, so no other layer is given it and
    // its picture lasts from one frame to the next.
    dsTargetEntry* accumulation = set->findEntry(targetDescs[0], std::uint32_t(flag), 0);
    if (from == nullptr || accumulation == nullptr || !accumulation->usable() || from == accumulation)
        return;
    // A copy, so that the blend weight does not stick to the member quad and tint a later plain
    // copy.
    dsQuad q = quad;
    // With no earlier picture to blend with, or on a restart, the new picture replaces the
    // contents outright.
    if (params.blurRestart != 0 || accumulated == 0) {
        drawPass(from, accumulation, q, 1);
        accumulated = 1;
    } else {
        // The new picture weighs blurAlpha, the trail the rest.
        const float a = std::clamp(params.blurAlpha, 0.0f, 1.0f);
        // The weight goes into the colour's top byte: 0.25 becomes 63, so about a quarter comes
        // from the new picture and three quarters from the trail. The clamp keeps the cast within
        // a byte.
        q.colour = (std::uint32_t(a * 255.0f) << 24) | 0xFFFFFFu;
        zqGpuSetBlendOn();
        zqGpuSetBlendMode(0);
        drawPass(from, accumulation, q, 1);
        zqGpuSetBlendOff();
    }
    set->currentEntry = accumulation;
    set->lastEntry = accumulation;
}

// Resolve: desc {w, h, 1, display format, 0, 2, 0}.
dsResolveLayer::dsResolveLayer(std::int32_t flagBit) : dsLayer(flagBit) { visible = 1; }

void dsResolveLayer::setSize(std::uint32_t w, std::uint32_t h)
{
    dsLayer::setSize(w, h);
    quad = dsMakePixelQuad(float(w), float(h));
}

void dsResolveLayer::buildTargets()
{
    const sysEnv* env = sysEnv::get();
    // Falls back to format 2 when the environment is missing or names no colour format.
    const std::uint32_t format = env != nullptr && env->colourFormat > 0 ? std::uint32_t(env->colourFormat) : 2u;
    const dsTargetDesc d{width, height, 1, format, 0, 2, 0};
    setTargetDescs(1, &d);
}

void dsResolveLayer::draw()
{
    if (set == nullptr || targetDescCount == 0)
        return;
    dsTargetEntry* from = set->currentEntry;
    // A null lastEntry means that no layer has produced a picture since beginDraw, so there is
    // nothing to convert.
    if (set->lastEntry == nullptr || from == nullptr)
        return;
    // The picture already has the wanted size, format and multisampling, and a copy would gain
    // nothing.
    if (dsSameKey(*from, targetDescs[0], true))
        return;
    dsTargetEntry* to = set->passTarget(targetDescs[0], 0);
    if (to == nullptr)
        return;
    drawPass(from, to, quad, 1);
    set->currentEntry = to;
    set->lastEntry = to;
}

// ---- the set ---------------------------------------------------------------------

dsLayerSet::dsLayerSet() { self = this; }

dsLayerSet::~dsLayerSet()
{
    // Each layer is taken out of the scene's object list before it is deleted, so the list keeps
    // no dangling pointer.
    for (auto& [bit, l] : layers) {
        l->inScene = 0;
        l->sceneId = -1;
        if (scene != nullptr)
            scene->objects.remove(l);
        delete l;
    }
    layers.clear();
    purgeLayerTargets();
    // What is left belongs to nobody once the scene is gone.
    for (dsTargetEntry* e : pool) {
        if (e->surface != nullptr)
            e->surface->release();
        if (e->texture != nullptr)
            e->texture->release();
        delete e;
    }
    pool.clear();
}

dsLayer* dsLayerSet::layer(std::int32_t bit) const
{
    const auto it = layers.find(bit);
    return it == layers.end() ? nullptr : it->second;
}

void dsLayerSet::layerSize(std::uint32_t* w, std::uint32_t* h) const
{
    *w = *h = 0;
    if (scene == nullptr)
        return;
    // Types 1 and 5 take the back buffer's size, types 3 and 4 the scene's target size; any other
    // type, or a missing back buffer size, leaves 0 x 0.
    if (scene->type == 1 || scene->type == 5) {
        const sysEnv* env = sysEnv::get();
        if (env != nullptr && env->backBuffer.width > 0 && env->backBuffer.height > 0) {
            *w = std::uint32_t(env->backBuffer.width);
            *h = std::uint32_t(env->backBuffer.height);
        }
    } else if (scene->type == 3 || scene->type == 4) {
        *w = std::uint32_t(scene->targetWidth);
        *h = std::uint32_t(scene->targetHeight);
    }
}

dsTargetEntry* dsLayerSet::makeEntry(const dsTargetDesc& d, std::uint32_t exclusiveOwner, std::uint32_t owner)
{
    dsTargetEntry* e = new dsTargetEntry();
    e->key[0] = d.width;
    e->key[1] = d.height;
    e->key[2] = d.levels;
    e->key[3] = d.format;
    e->key[4] = d.multisample;
    e->exclusiveOwner = exclusiveOwner;
    e->owners = owner;
    bool wanted = false;
    switch (d.format) {
    // These formats get a texture that can be sampled, plus a view of its level 0 to draw into.
    // The view holds a reference of its own to release.
    case 1: case 2: case 16: case 17: case 26: case 30: case 32: case 40:
        wanted = true;
        e->texture = zqGpuCreateRenderTargetTexture(d.width, d.height, d.levels, d.format,
                                                    zqGpuMultiSampleType(d.multisample), 0);
        if (e->texture != nullptr)
            e->surface = zqGpuCreateLevelView(e->texture, 0, 0);
        break;
    // Formats 5 and 6 are depth surfaces without a texture, so they cannot be a pass's source.
    case 5: case 6:
        wanted = true;
        e->surface = zqGpuCreateDepthSurface(d.width, d.height, d.format, zqGpuMultiSampleType(d.multisample));
        break;
    default:
        break;
    }
    if (wanted && e->surface == nullptr && gDsTargetFailureHook != nullptr)
        gDsTargetFailureHook(0);
    // The entry joins the pool even when creation failed, which is why those who look one up test
    // usable() before drawing.
    pool.push_back(e);
    return e;
}

void dsLayerSet::allocTargets(const dsTargetDesc* descs, std::uint32_t n, std::uint32_t owner)
{
    if (descs == nullptr)
        return;
    // Runs parallel to the pool and has to grow with every makeEntry. It stops one call from
    // taking the same entry twice: a request for two equal targets yields two different ones,
    // while separate calls may share.
    std::vector<bool> taken(pool.size(), false);
    for (std::uint32_t i = 0; i < n; ++i) {
        const dsTargetDesc& d = descs[i];
        for (std::uint32_t round = 0; round < d.count; ++round) {
            // The first rounds make exclusive targets and the rest share. The blur's count of 3
            // with 1 exclusive makes one target of its own, then finds or makes two shared ones.
            if (round < d.exclusive) {
                makeEntry(d, owner, owner);
                taken.push_back(true);
                continue;
            }
            bool found = false;
            for (std::size_t k = 0; k < pool.size(); ++k) {
                dsTargetEntry* e = pool[k];
                if (e->exclusiveOwner == 0 && !taken[k] && dsSameKey(*e, d)) {
                    // Owners are bits, so one entry can serve several layers and lives until the
                    // last of them lets go.
                    e->owners |= owner;
                    taken[k] = true;
                    found = true;
                    break;
                }
            }
            if (!found) {
                makeEntry(d, 0, owner);
                taken.push_back(true);
            }
        }
    }
}

void dsLayerSet::dropUnowned()
{
    for (auto it = pool.begin(); it != pool.end();) {
        dsTargetEntry* e = *it;
        if (e->owners != 0) {
            ++it;
            continue;
        }
        // Both pointers are cleared before the entry dies, or a later pass would read freed
        // memory.
        if (currentEntry == e)
            currentEntry = nullptr;
        if (lastEntry == e)
            lastEntry = nullptr;
        if (e->surface != nullptr)
            e->surface->release();
        if (e->texture != nullptr)
            e->texture->release();
        delete e;
        it = pool.erase(it);
    }
}

void dsLayerSet::releaseTargets(const dsTargetDesc* descs, std::uint32_t n, std::uint32_t owner)
{
    if (descs == nullptr)
        return;
    for (std::uint32_t i = 0; i < n; ++i) {
        // A working copy whose counters run down while the layer's own description stays intact.
        dsTargetDesc d = descs[i];
        // Exclusive entries go first and also count towards the total: for the blur, count 3 and
        // exclusive 1 become 2 and 0, and the loop below gives up the two shared ones.
        for (dsTargetEntry* e : pool) {
            if (d.exclusive == 0)
                break;
            if (dsSameKey(*e, d) && (e->owners & owner) != 0 && e->exclusiveOwner == owner) {
                e->owners &= ~owner;
                --d.exclusive;
                if (d.count > 0)
                    --d.count;
            }
        }
        for (dsTargetEntry* e : pool) {
            if (d.count == 0)
                break;
            if (dsSameKey(*e, d) && (e->owners & owner) != 0) {
                e->owners &= ~owner;
                --d.count;
            }
        }
    }
    // Destruction waits until all bits are cleared, since erasing from the pool inside the loops
    // above would invalidate their iterators.
    dropUnowned();
}

void dsLayerSet::purgeLayerTargets()
{
    for (dsTargetEntry* e : pool)
        e->owners &= ~0x3FFu;
    dropUnowned();
}

dsTargetEntry* dsLayerSet::findEntry(const dsTargetDesc& desc, std::uint32_t exclusiveOwner, std::uint32_t index)
{
    // Answers match number index in pool order, counting from 0; an exclusiveOwner of 0 selects
    // the shared entries. The result may be an entry without a surface.
    for (dsTargetEntry* e : pool)
        if (dsSameKey(*e, desc) && e->exclusiveOwner == exclusiveOwner) {
            if (index == 0)
                return e;
            --index;
        }
    return nullptr;
}

dsTargetEntry* dsLayerSet::passTarget(const dsTargetDesc& desc, std::uint32_t owner)
{
    // Prefers the owner's exclusive target, then a shared one, and never answers the entry that
    // holds the current picture, since a pass cannot read and write the same one.
    if (owner != 0)
        if (dsTargetEntry* own = findEntry(desc, owner, 0); own != nullptr && own != currentEntry && own->usable())
            return own;
    dsTargetEntry* first = findEntry(desc, 0, 0);
    if (first == currentEntry)
        first = findEntry(desc, 0, 1);
    return first != nullptr && first->usable() ? first : nullptr;
}

zqGpuSurface* dsLayerSet::sharedSurface(const dsTargetDesc& desc)
{
    dsTargetEntry* e = findEntry(desc, 0, 0);
    return e != nullptr ? e->surface : nullptr;
}

namespace {
// A one-frame capture request makes the layer visible with its capture bit;
// a pending restore makes it visible too.
void requestCapture(dsLayer* l, std::uint8_t asked)
{
    // Sets visible but never clears it, and beginFrame does not clear it for these layers either.
    if (asked != 0) {
        l->visible = 1;
        l->request |= 1u;
    }
    if ((l->request & 2u) != 0)
        l->visible = 1;
}
}  // namespace

void dsLayerSet::beginFrame()
{
    // Changes made to pending take effect here, all at once. The one-frame requests are then wiped
    // from pending, so each acts in a single frame.
    current = pending;
    pending.clearOneFrame();
    for (auto& [bit, l] : layers) {
        // Has to come before the switch, because layer 16 builds its targets from these
        // parameters.
        l->params = current;
        switch (bit) {
        case 1:
            l->visible = current.atmosphereOn;
            break;
        case 2:
            l->visible = current.dofOn;
            break;
        case 4:
            l->visible = current.blurOn;
            break;
        case 8:
            requestCapture(l, current.capture8);
            break;
        case 16:
            // Release comes before create, so asking for both in one frame rebuilds the targets
            // with the new parameters. The descriptions are freed last because releaseTargets
            // finds the entries by them.
            if (current.release16 != 0 && l->targetDescCount != 0) {
                releaseTargets(l->targetDescs, l->targetDescCount, 16);
                l->freeTargetDescs();
            }
            if (current.create16 != 0) {
                // Layer 16 takes its size from its parameters.
                l->setSize(0, 0);
                l->buildTargets();
                if (l->targetDescCount != 0)
                    allocTargets(l->targetDescs, l->targetDescCount, 16);
            }
            requestCapture(l, current.capture16);
            break;
        case 32:
            requestCapture(l, current.capture32);
            break;
        case 128:
            requestCapture(l, current.capture128);
            break;
        case 256:
            // This layer captures every frame, so its capture bit is set unasked and a pending
            // restore is dropped.
            l->request = (l->request | 1u) & ~2u;
            break;
        default:
            break;
        }
    }
}

void dsLayerSet::beginDraw()
{
    currentEntry = nullptr;
    // The picture starts as the scene's first target that is not of format 5, 6 or 7. If that
    // entry is unusable there is no current picture, and the layers that need one skip their draw.
    for (dsTargetEntry* e : pool)
        if ((e->owners & kDsSceneOwner) != 0 && e->key[3] != 5 && e->key[3] != 6 && e->key[3] != 7) {
            currentEntry = e->usable() ? e : nullptr;
            break;
        }
    // Stays null until a layer writes a picture; the resolve layer relies on this.
    lastEntry = nullptr;
}

void dsLayerSet::rebuildTargets()
{
    // The purge comes first so that targets of the old size are gone before new ones are matched
    // or made. What the layers kept in them, such as the blur's trail, is lost.
    purgeLayerTargets();
    for (auto& [bit, l] : layers) {
        l->freeTargetDescs();
        std::uint32_t w, h;
        layerSize(&w, &h);
        l->setSize(w, h);
        l->buildTargets();
        // A layer with flag 0 gets no targets, because its entries would have no owner bit and the
        // next dropUnowned would destroy them.
        if (l->targetDescCount != 0 && l->flag != 0)
            allocTargets(l->targetDescs, l->targetDescCount, std::uint32_t(l->flag));
    }
}

void dsLayerSet::requestRestoreAll()
{
    // Only marks the layers. The next beginFrame makes layers 8, 16, 32 and 128 visible for it and
    // drops the bit again for layer 256.
    for (auto& [bit, l] : layers)
        l->request |= 2u;
}
