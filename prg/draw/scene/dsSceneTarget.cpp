// The scene's render targets, layers and objects.
#include "prg/draw/scene/dsSceneTarget.h"

#include <algorithm>

#include "prg/draw/scene/dsCaptureLayer.h"
#include "prg/draw/scene/dsDepthLayer.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"

void dsSceneTargetObj::draw()
{
    // A scene that went before its object: nothing to bind.
    if (dsScene* s = dsSceneFind(owner))
        s->bindTarget();
}

// Negative environment values count as 0. If either side is 0, both are taken from the device, so
// 1920 by 0 never mixes the two sources; the multisample value stays as read.
void dsScene::displaySize(std::int32_t* w, std::int32_t* h, std::int32_t* multisample)
{
    const sysEnv* env = sysEnv::get();
    *w = env != nullptr ? std::max(env->backBuffer.width, 0) : 0;
    *h = env != nullptr ? std::max(env->backBuffer.height, 0) : 0;
    *multisample = env != nullptr ? std::max(env->backBuffer.aa, 0) : 0;
    // Before the environment knows its sizes the device's back buffer tells.
    if (*w == 0 || *h == 0) {
        *w = std::int32_t(zqGpuBackBufferWidth());
        *h = std::int32_t(zqGpuBackBufferHeight());
    }
}

void dsScene::setRenderTarget(std::uint32_t w, std::uint32_t h, std::uint32_t levels, std::uint32_t format,
                              std::uint32_t multisample, std::uint32_t depthFormat, bool withDepth)
{
    // Records the display size these targets were made for. resizeTargets later compares against
    // it and uses it as the divisor when scaling.
    displaySize(&displayWidth, &displayHeight, &displayMultisample);
    targetWidth = std::int32_t(w);
    targetHeight = std::int32_t(h);
    targetsCreated = 1;
    if (withDepth)
        depthCreated = 1;
    colourDesc = dsTargetDesc{w, h, levels, format, multisample, 1, 0};
    layers.allocTargets(&colourDesc, 1, kDsSceneOwner);
    if (withDepth) {
        depthDesc = dsTargetDesc{w, h, 1, depthFormat, multisample, 1, 0};
        layers.allocTargets(&depthDesc, 1, kDsSceneOwner);
    } else {
        // Without depth the description is emptied, so no size from an earlier target lingers in
        // it.
        depthDesc = dsTargetDesc{0, 0, 1, 0, 0, 0, 0};
    }
}

void dsScene::setRenderTarget(std::uint32_t w, std::uint32_t h) { setRenderTarget(w, h, 0x80000000u, 2, 0, 6, true); }

void dsScene::setRenderTargetColour(std::uint32_t w, std::uint32_t h)
{
    // The depth format 6 is passed only to fill the parameter; with withDepth false it is not
    // used.
    setRenderTarget(w, h, 0x80000000u, 16, 0, 6, false);
}

void dsScene::setRenderTarget(std::uint32_t w, std::uint32_t h, bool withDepth)
{
    setRenderTarget(w, h, 1, 2, 0, 6, withDepth);
}

void dsScene::setRenderTargetDisplay()
{
    std::int32_t w, h, ms;
    displaySize(&w, &h, &ms);
    const sysEnv* env = sysEnv::get();
    // Before the environment chose its formats the full ones stand.
    const std::uint32_t colour = env != nullptr && env->colourFormat > 0 ? std::uint32_t(env->colourFormat) : 2u;
    // Only a positive format from the environment counts; zero or less falls back to 6 here, as it
    // does to 2 for colour.
    const std::uint32_t depth = env != nullptr && env->depthFormat > 0 ? std::uint32_t(env->depthFormat) : 6u;
    setRenderTarget(std::uint32_t(w), std::uint32_t(h), 1, colour, std::uint32_t(ms), depth, true);
}

void dsScene::releaseTargets()
{
    // The pool is given the descriptions to find what to release, so they may be emptied only
    // afterwards.
    layers.releaseTargets(&colourDesc, 1, kDsSceneOwner);
    if (depthCreated != 0)
        layers.releaseTargets(&depthDesc, 1, kDsSceneOwner);
    colourDesc = dsTargetDesc{0, 0, 1, 0, 0, 0, 0};
    depthDesc = dsTargetDesc{0, 0, 1, 0, 0, 0, 0};
    targetsCreated = 0;
    depthCreated = 0;
}

// Keeps each target's proportion to the display. A 960 by 540 target made for 1920 by 1080 becomes
// 640 by 360 when the display turns 1280 by 720. The layers are rebuilt and asked to restore even
// when the size did not change.
void dsScene::resizeTargets()
{
    std::int32_t w, h, ms;
    displaySize(&w, &h, &ms);
    // The recorded display size must be positive because scaled divides by it.
    if ((w != displayWidth || h != displayHeight || ms != displayMultisample) && targetsCreated != 0 &&
        displayWidth > 0 && displayHeight > 0) {
        // releaseTargets empties the descriptions and clears depthCreated, so copies are taken
        // first to make the new targets from.
        const dsTargetDesc c = colourDesc;
        const dsTargetDesc d = depthDesc;
        const bool withDepth = depthCreated != 0;
        const std::int32_t oldW = displayWidth, oldH = displayHeight;
        releaseTargets();
        // The product is formed in 64 bits so that it cannot overflow before the division, which
        // rounds down.
        const auto scaled = [](std::uint32_t v, std::int32_t now, std::int32_t before) {
            return std::uint32_t(std::uint64_t(v) * std::uint64_t(now) / std::uint64_t(before));
        };
        setRenderTarget(scaled(c.width, w, oldW), scaled(c.height, h, oldH), c.levels, c.format, std::uint32_t(ms),
                        withDepth ? d.format : 0, withDepth);
    }
    layers.rebuildTargets();
    layers.requestRestoreAll();
}

// Type 1 draws to the default surfaces, types 3 and 4 to the scene's own pooled targets, and other
// types bind nothing, leaving the current target in place.
void dsScene::bindTarget()
{
    if (type == 1) {
        zqGpuResetRenderState(&zqGpuRenderState);
        if (clearSet != nullptr) {
            clearSet->setTarget(0, zqGpuDefaultColorSurface());
            clearSet->setDepthTarget(zqGpuDefaultDepthSurface());
            gpuPrim::bind(clearSet);
        } else {
            zqGpuSetRenderTargets(nullptr);
        }
        return;
    }
    if (type != 3 && type != 4)
        return;
    if (clearSet == nullptr)
        return;
    dsTargetEntry* colour = nullptr;
    dsTargetEntry* depthEntry = nullptr;
    // The pool holds entries of several owners, so the scene's own are picked by the owner bit and
    // then by description. The first match wins, and an entry taken as colour is not also taken as
    // depth.
    for (dsTargetEntry* e : layers.pool) {
        if ((e->owners & kDsSceneOwner) == 0)
            continue;
        if (colour == nullptr && dsSameKey(*e, colourDesc))
            colour = e;
        else if (depthCreated != 0 && depthEntry == nullptr && dsSameKey(*e, depthDesc))
            depthEntry = e;
    }
    // A target that could not be made is never bound.
    if (colour == nullptr || !colour->usable())
        return;
    clearSet->setTarget(0, colour->surface);
    // Depth is optional: when it is missing or unusable, the colour target is bound with no depth
    // surface.
    clearSet->setDepthTarget(depthEntry != nullptr && depthEntry->usable() ? depthEntry->surface : nullptr);
    gpuPrim::bind(clearSet);
}

// The texture of the pool's current entry, which need not be the one first allocated for the
// scene. Callers must accept null, as before the targets are made.
zqGpuTexture* dsScene::targetTexture() const
{
    if (targetsCreated == 0 || layers.currentEntry == nullptr)
        return nullptr;
    return layers.currentEntry->texture;
}

void dsScene::addObject(dsSceneObj* object)
{
    // An object already in a scene is ignored, so adding it twice does not list it twice and
    // sceneId keeps naming the first scene.
    if (object == nullptr || object->inScene != 0)
        return;
    objects.add(object);
    object->inScene = 1;
    object->sceneId = id;
}

void dsScene::removeObject(dsSceneObj* object)
{
    if (object == nullptr)
        return;
    objects.remove(object);
    objects.forget(object);
}

namespace {

// The two parts that addLayers packs into a layer's draw flags: the group in bits 12 and up, and
// the order byte for bits 4 to 11.
struct LayerKind {
    std::uint32_t group;
    std::uint32_t order;
};

LayerKind layerKindOf(std::int32_t bit)
{
    // Bits 1 to 32 share group 0xA000, with the order falling by 16 from 240 to 160; bits 128 and
    // 256 share 0x5000. The resolve layers, 64 and 512, have order 0, the lowest in their group.
    switch (bit) {
    case 1: return {0xA000, 240};
    case 2: return {0xA000, 224};
    case 4: return {0xA000, 208};
    case 8: return {0xA000, 192};
    case 16: return {0xA000, 176};
    case 32: return {0xA000, 160};
    case 64: return {0xA000, 0};
    case 128: return {0x5000, 240};
    case 256: return {0x5000, 224};
    case 512: return {0x5000, 0};
    default: return {0, 0};
    }
}

// The layer of a flag bit, or null for a bit whose layer is not made.
dsLayer* makeLayer(std::int32_t bit)
{
    switch (bit) {
    case 1:
        return new dsDepthAtmosphereLayer();
    case 2:
        return new dsDepthOfFieldLayer();
    case 4:
        return new dsBlurLayer();
    case 8:
    case 16:
    case 32:
    case 128:
    case 256:
        return new dsCaptureLayer(bit);
    case 64:
    case 512:
        return new dsResolveLayer(bit);
    default:
        return nullptr;
    }
}

}  // namespace

// Callers ask for effect layers only; the resolve bits 64 and 512 are stripped and worked out
// here. Any of bits 1 to 32 brings in 64, and 128 or 256 brings in 512, unless already present.
// For example 0x81 becomes 0x2C1.
void dsScene::addLayers(std::uint32_t flags)
{
    std::uint32_t w, h;
    layers.layerSize(&w, &h);
    flags &= ~(64u | 512u);
    if ((flags & 0x3Fu) != 0 && (layers.present & 64u) == 0)
        flags |= 64u;
    if ((flags & (128u | 256u)) != 0 && (layers.present & 512u) == 0)
        flags |= 512u;
    // Goes from the lowest bit up and stops after 512, so higher bits are ignored and a resolve
    // layer is made after the layers that called for it.
    for (std::uint32_t bit = 1; bit != 0 && flags != 0 && bit <= 512u; bit <<= 1) {
        if ((flags & bit) == 0)
            continue;
        flags &= ~bit;
        // A layer already present is kept as it is, so repeating a request makes no second one.
        if ((layers.present & bit) != 0)
            continue;
        dsLayer* l = makeLayer(std::int32_t(bit));
        if (l == nullptr)
            continue;
        const LayerKind k = layerKindOf(std::int32_t(bit));
        // For bit 1 this gives 0xA000, 240 shifted to 0xF00 and sort mode 0xC, together 0xAF0C.
        l->drawFlags = k.group | (std::min(k.order, 255u) << 4) | 0xCu;
        // The pool, the parameters and the size are set before buildTargets, so that it can rely
        // on them. The descriptions are asked for after that, and are allocated with the layer's
        // bit as owner.
        l->attach(&layers);
        l->params = layers.pending;
        l->setSize(w, h);
        l->buildTargets();
        dsTargetDesc* descs = nullptr;
        std::uint32_t n = 0;
        l->targets(&descs, &n);
        if (descs != nullptr && n != 0)
            layers.allocTargets(descs, n, bit);
        layers.layers[std::int32_t(bit)] = l;
        if (l->inScene == 0)
            addObject(l);
        layers.present |= bit;
    }
}

zqGpuTexture* dsScene::findLayer(std::int32_t flag)
{
    // Compares the layer's own flag rather than the map key, and answers the first match's texture
    // 0.
    for (auto& [bit, l] : layers.layers)
        if (l->flag == flag)
            return l->texture(0);
    return nullptr;
}
