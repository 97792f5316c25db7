/*
 * Turns the effects of a display scene on and off by giving the scene extra child scenes,
 * post-processing layers and the objects that lay a child's picture over its parent. The set holds
 * scene ids and looks scenes up through the manager, so a scene that has gone is skipped. An
 * effect starts inert: createEffect builds it once the scene exists and the feature mask allows
 * it, and enableEffect has no effect before that. The two depth effects share one depth child, and
 * the wide copy and shadow effects link up in whichever order they are created.
 */
#include "prg/draw/scene/dsSceneEffect.h"

#include <cstring>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqShaderManager.h"

std::uint32_t dsFeatureMask() { return sysEnvQuality().featureTest; }

// Returned by reference, so a caller can change it. Target sizes and compositor margins take the
// value at creation, so a later change reaches only effects created afterwards.
float& dsSceneMarginScale()
{
    static float scale = 1.1f;
    return scale;
}

namespace {

// An object the set made: deleted now when its scene already let it go,
// else marked for its scene's next clean-up.
void discard(dsSceneObj* o)
{
    if (o == nullptr)
        return;
    // While inScene is set the scene still refers to the object, and deleting it here would leave
    // that reference dangling.
    if (o->inScene != 0)
        o->dead = 1;
    else
        delete o;
}

// All the bits must be present: the shadow effect asks for 0x20010, and a mask with only 0x20000
// fails. Effects test this in create, so a later change of the mask does not remove one that
// exists.
bool hasFeatures(std::uint32_t bits) { return (dsFeatureMask() & bits) == bits; }

// The fraction is cut off: at scale 1.1 a width of 1280 gives 1408, and 1366 gives 1502.
std::uint32_t marginSize(std::int32_t v) { return std::uint32_t(float(v) * dsSceneMarginScale()); }

// The child takes over the parent's kind. Its type, targets and place under the parent are left to
// the caller, which must also expect null.
dsScene* makeChild(dsScene* parent, std::int32_t childId)
{
    dsSceneManager* m = dsSceneManagerGet();
    if (m == nullptr || parent == nullptr)
        return nullptr;
    return m->createScene(childId, parent->kind);
}

// Leaves depth test and depth write on whatever they were before, and blending off if it was asked
// for. An object drawn next that needs another state has to set it itself.
void drawTexturedQuad(zqGpuTexture* texture, dsQuad q, bool blend, std::uint32_t filter)
{
    zqGpuSetDepthEnable(0);
    zqGpuSetDepthWrite(0);
    if (blend) {
        zqGpuSetBlendOn();
        zqGpuSetBlendMode(0);
    }
    zqGpu::setSamplerState(0, 3, filter);
    zqGpu::setSamplerState(0, 4, filter);
    zqGpu::setTexture(0, texture);
    q.draw();
    // Unbound so that the picture is not still bound as a texture when its scene is next drawn
    // into.
    zqGpu::setTexture(0, nullptr);
    if (blend)
        zqGpuSetBlendOff();
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
}

// ---- the effects -------------------------------------------------------------------

class WideCopy : public dsSceneEffect {
public:
    using dsSceneEffect::dsSceneEffect;
    ~WideCopy() override
    {
        // The compositors sit in the parent and shadow scenes, not in the wide child, so either
        // scene may still hold them.
        discard(parentCompositor);
        discard(shadowCompositor);
    }
    void create() override
    {
        dsScene* parent = owner->scene();
        // Leaving early keeps created at 0, so a later createEffect tries again.
        if (parent == nullptr || !hasFeatures(kDsFeatureWideCopy))
            return;
        childId = owner->sceneId | 0x2000;
        dsScene* c = makeChild(parent, childId);
        if (c == nullptr)
            return;
        c->type = 3;
        c->setRenderTarget(marginSize(parent->width()), marginSize(parent->height()), 1, 2, 0, 6, true);
        parent->attachChild(0, 1, true, c);
        // The margin scale has to be the one the target was sized with, or the middle of the
        // child's picture would no longer cover the parent exactly.
        parentCompositor = new dsEffectCompositor(parent->id, childId, dsSceneMarginScale());
        parent->addObject(parentCompositor);
        // A shadow child made earlier is linked here; one made later links itself from
        // ShadowEffect::create.
        if (dsScene* shadow = dsSceneFind(owner->shadowChildId()))
            addShadowCompositor(shadow);
        // If the parent draws from a source scene, the wide child draws from that scene's wide
        // copy, provided that one already exists.
        if (dsScene* src = parent->source())
            if (dsScene* srcWide = src->effects.wideCopyScene())
                c->setSource(srcWide->id);
        created = 1;
        // Runs last so that the child and both compositors, now in place, all receive the off
        // state.
        setEnabled(false);
    }
    void setEnabled(bool value) override
    {
        on = value ? 1 : 0;
        if (dsScene* c = childScene())
            c->enabled = on;
        // Switched together with the child: a compositor's draw checks that the child's targets
        // exist, not that they were drawn this frame, so one left visible would show an old
        // picture.
        if (parentCompositor != nullptr)
            parentCompositor->visible = on;
        if (shadowCompositor != nullptr)
            shadowCompositor->visible = on;
    }
    bool isOn() const override { return on != 0; }
    void addShadowCompositor(dsScene* shadow)
    {
        if (shadowCompositor != nullptr || shadow == nullptr)
            return;
        // Scale 1 gives margin 0, so the whole picture is used: the shadow target is enlarged by
        // the same margin as the wide copy.
        shadowCompositor = new dsEffectCompositor(shadow->id, childId, 1.0f);
        shadowCompositor->visible = on;
        shadow->addObject(shadowCompositor);
    }
    std::uint8_t on = 0;
    dsEffectCompositor* parentCompositor = nullptr;
    dsEffectCompositor* shadowCompositor = nullptr;
};

// Two of these exist, for depth of field and for fog. The user bit registers with the shared depth
// child, and the layer bit picks both the layer to add and the pending switch to set.
class DepthEffect : public dsSceneEffect {
public:
    DepthEffect(dsSceneEffectSet* set, std::uint32_t userBit, std::uint32_t layerBit)
        : dsSceneEffect(set), bit(userBit), layer(layerBit)
    {
    }
    void create() override
    {
        dsScene* parent = owner->scene();
        if (parent == nullptr || !hasFeatures(kDsFeatureDepth))
            return;
        // Does nothing if the other depth effect already made the child. It comes before
        // setEnabled, which switches that child through setDepthUser.
        owner->makeDepthScene();
        parent->addLayers(layer);
        created = 1;
        setEnabled(on != 0);
    }
    void setEnabled(bool value) override
    {
        on = value ? 1 : 0;
        owner->setDepthUser(bit, value);
        if (dsScene* parent = owner->scene()) {
            if (layer == 2)
                parent->layers.pending.dofOn = on;
            else
                parent->layers.pending.atmosphereOn = on;
        }
    }
    bool isOn() const override { return on != 0; }
    std::uint32_t bit;
    std::uint32_t layer;
    std::uint8_t on = 0;
};

// A child with a fixed target size that does not follow its parent, unlike the margin-sized
// children.
class TextureChild : public dsSceneEffect {
public:
    TextureChild(dsSceneEffectSet* set, std::uint32_t feature, std::int32_t childBit, std::int32_t slotIndex,
                 std::uint32_t w, std::uint32_t h)
        : dsSceneEffect(set), needs(feature), bitOfChild(childBit), slot(slotIndex), width(w), height(h)
    {
    }
    void create() override
    {
        dsScene* parent = owner->scene();
        if (parent == nullptr || (needs != 0 && !hasFeatures(needs)))
            return;
        childId = owner->sceneId | bitOfChild;
        dsScene* c = makeChild(parent, childId);
        if (c == nullptr)
            return;
        c->type = 3;
        c->setRenderTarget(width, height);
        parent->attachChild(slot, 0, false, c);
        // Replaces the priority of 128 that a new scene's order key starts with; inheritOrder is
        // cleared beside it because this child has a priority of its own.
        c->setPriority(160);
        c->inheritOrder = 0;
        created = 1;
        setEnabled(false);
    }
    void setEnabled(bool value) override
    {
        on = value ? 1 : 0;
        if (dsScene* c = childScene())
            c->enabled = on;
    }
    bool isOn() const override { return on != 0; }
    std::uint32_t needs;
    std::int32_t bitOfChild;
    std::int32_t slot;
    std::uint32_t width, height;
    std::uint8_t on = 0;
};

class ShadowEffect : public dsSceneEffect {
public:
    using dsSceneEffect::dsSceneEffect;
    void create() override
    {
        dsScene* parent = owner->scene();
        if (parent == nullptr || !hasFeatures(kDsFeatureShadow | kDsFeatureShadowTex))
            return;
        childId = owner->sceneId | 0x20000;
        dsScene* c = makeChild(parent, childId);
        if (c == nullptr)
            return;
        c->type = 3;
        c->setRenderTarget(marginSize(parent->width()), marginSize(parent->height()), false);
        parent->attachChild(4, 1, true, c);
        // Records in the child's own effect set how much wider than the parent it is; the default
        // there is 1.
        c->effects.scale = dsSceneMarginScale();
        // The cast relies on the set's constructor putting a WideCopy at this index.
        if (auto* wide = static_cast<WideCopy*>(owner->effect(kDsWideCopy)); wide != nullptr && wide->isCreated())
            wide->addShadowCompositor(c);
        // Registered before setEnabled below, which addresses the child in the projector by its
        // id.
        if (dsShadowProjector* p = dsShadowProjectorGet())
            p->addChild(childId);
        created = 1;
        setEnabled(false);
    }
    void setEnabled(bool value) override
    {
        on = value ? 1 : 0;
        // Goes through the projector instead of writing the child's enabled byte as the other
        // effects do. Without a projector only the on state is recorded.
        if (dsShadowProjector* p = dsShadowProjectorGet())
            p->show(childId, value);
    }
    bool isOn() const override { return on != 0; }
    std::uint8_t on = 0;
};

class BlurEffect : public dsSceneEffect {
public:
    using dsSceneEffect::dsSceneEffect;
    void create() override
    {
        dsScene* parent = owner->scene();
        if (parent == nullptr)
            return;
        parent->addLayers(4);
        created = 1;
        const bool stored = on != 0;
        // Sends the opposite state first, so the layer set sees a change whatever it held. With on
        // at 0 it receives 1 and then 0.
        setEnabled(!stored);
        setEnabled(stored);
    }
    void setEnabled(bool value) override
    {
        on = value ? 1 : 0;
        if (dsScene* parent = owner->scene())
            parent->layers.pending.setBlurOn(on);
    }
    bool isOn() const override { return on != 0; }
    std::uint8_t on = 0;
};

}  // namespace

// ---- compositor and picture -------------------------------------------------------------

dsEffectCompositor::dsEffectCompositor(std::int32_t target, std::int32_t source, float marginScale)
    : targetSceneId(target), sourceSceneId(source), scale(marginScale)
{
    drawFlags = 0x108FC;
}

void dsEffectCompositor::draw()
{
    // frameSceneId names the scene being drawn; in any other scene the object draws nothing.
    if (frameSceneId != targetSceneId)
        return;
    const dsScene* src = dsSceneFind(sourceSceneId);
    const dsScene* target = dsSceneFind(targetSceneId);
    if (src == nullptr || target == nullptr || src->targetsCreated == 0)
        return;
    zqGpuTexture* t = src->targetTexture();
    if (t == nullptr)
        return;
    // At scale 1.1 the margin is 0.1 x 0.5 / 1.1, about 0.045. A child 1408 wide is then read from
    // texel 64 to 1344, which is 1280 texels for a parent 1280 wide, one per pixel.
    const float e = margin();
    dsQuad q = dsMakeQuad(0, 0.0f, float(target->width()), 0.0f, float(target->height()), -0.5f, -0.5f, e, 1.0f - e,
                          e, 1.0f - e);
    drawTexturedQuad(t, q, true, 2);
}

dsScenePicture::dsScenePicture() { drawFlags = 0x100C; }

void dsScenePicture::placement(float w, float h, float pw, float ph, float* left, float* top) const
{
    if (autoPlace != 0) {
        *left = w - w / 10.0f - pw;
        *top = h - h / 10.0f - ph;
    } else {
        *left = x;
        *top = y;
    }
}

void dsScenePicture::draw()
{
    zqGpuTexture* t = nullptr;
    if (mode == 1) {
        const dsScene* s = dsSceneFind(pictureSceneId);
        // The frame update clears drawnThisFrame for a scene that cannot be drawn, so a disabled
        // scene's last picture is not shown. A scene ordered after this one still counts, with its
        // picture from the frame before.
        if (s != nullptr && s->drawnThisFrame != 0)
            t = s->targetTexture();
    } else if (mode == 2) {
        t = texture;
    }
    const dsScene* here = dsSceneFind(frameSceneId);
    if (t == nullptr || here == nullptr)
        return;
    const float pw = float(t->width) * scale, ph = float(t->height) * scale;
    float left, top;
    placement(float(here->width()), float(here->height()), pw, ph, &left, &top);
    const dsQuad q = dsMakeQuad(0, left, left + pw, top, top + ph, -0.5f, -0.5f, u0, u1, v0, v1);
    drawTexturedQuad(t, q, blendOn != 0, scale == 1.0f ? 1 : 2);
}

dsDepthSwitch::dsDepthSwitch(bool switchOn) : on(switchOn) { drawFlags = switchOn ? 0x1600Cu : 0x100Cu; }

// The output mode belongs to the shared shader manager, so the two switches must stay paired:
// without the second, scenes drawn after the depth child would write depth as well.
void dsDepthSwitch::draw()
{
    // Mode 2 makes the model techniques and the shared set's programs write
    // the depth picture instead of colour.
    if (gShaderManager != nullptr)
        gShaderManager->outputMode = on ? 2 : 0;
}

// ---- effect base and set ---------------------------------------------------------------

dsScene* dsSceneEffect::childScene() const { return childId == -1 ? nullptr : dsSceneFind(childId); }

// Only builds the inert effect objects; no scene is looked up, as the set is a member of a scene
// still being constructed. A child bit must match its slot in kDsChildBit: 0x4000 is slot 1,
// 0x8000 slot 2.
dsSceneEffectSet::dsSceneEffectSet(std::int32_t id) : sceneId(id)
{
    effects[kDsWideCopy] = new WideCopy(this);
    effects[kDsDepthField] = new DepthEffect(this, 2, 2);
    effects[kDsDepthFog] = new DepthEffect(this, 1, 1);
    effects[kDsLargeTexture] = new TextureChild(this, kDsFeatureLargeTexture, 0x4000, 1, 1024, 512);
    effects[kDsSmallTexture] = new TextureChild(this, 0, 0x8000, 2, 512, 128);
    effects[kDsShadow] = new ShadowEffect(this);
    effects[kDsBlur] = new BlurEffect(this);
}

dsSceneEffectSet::~dsSceneEffectSet() { destroy(); }

void dsSceneEffectSet::destroy()
{
    if (destroyed)
        return;
    // Set before the teardown, so the destructor returns at once after an explicit destroy.
    destroyed = true;
    discard(depthOnObj);
    discard(depthOffObj);
    depthOnObj = depthOffObj = nullptr;
    if (depthSceneId != -1)
        if (dsSceneManager* m = dsSceneManagerGet())
            m->destroyScene(depthSceneId);
    depthScene = nullptr;
    depthSceneId = -1;
    // Has to come before the effects are deleted, since the child's id is read from the shadow
    // effect.
    if (effects[kDsShadow] != nullptr && effects[kDsShadow]->childId != -1)
        if (dsShadowProjector* p = dsShadowProjectorGet())
            p->removeChild(effects[kDsShadow]->childId);
    for (dsSceneEffect*& e : effects) {
        delete e;
        e = nullptr;
    }
}

dsScene* dsSceneEffectSet::scene() const { return dsSceneFind(sceneId); }

dsSceneEffect* dsSceneEffectSet::effect(std::int32_t index) const
{
    // Null for an index outside 0 to 6 and after destroy; createEffect and enableEffect then do
    // nothing.
    return index >= 0 && index < 7 ? effects[index] : nullptr;
}

void dsSceneEffectSet::makeOverlay()
{
    // Only a scene without child bits gets an overlay, and only one: scene 1 gets 0x40001, while a
    // call on that child's own set returns here.
    if ((sceneId & kDsChildMask) != 0 || overlaySceneId != -1)
        return;
    dsScene* parent = scene();
    if (parent == nullptr)
        return;
    dsScene* c = makeChild(parent, sceneId | 0x40000);
    if (c == nullptr)
        return;
    c->type = 5;
    parent->attachChild(5, 127, true, c);
    c->enabled = 1;
    overlaySceneId = c->id;
    overlayScene = c;
}

void dsSceneEffectSet::makeDepthScene()
{
    if (depthSceneId != -1)
        return;
    dsScene* parent = scene();
    if (parent == nullptr)
        return;
    dsScene* c = makeChild(parent, sceneId | 0x10000);
    if (c == nullptr)
        return;
    c->type = 3;
    c->setRenderTarget(std::uint32_t(parent->width()), std::uint32_t(parent->height()), 1, 2, 0, 6, true);
    // With the parent as source, the depth child draws the parent's objects instead of needing
    // copies of them.
    c->setSource(parent->id);
    if (c->clearSet != nullptr) {
        const gpuPrimManager* pm = gpuPrimManagerGet();
        // Red is cleared to 1, so the depth picture reads 1 wherever nothing is drawn.
        c->clearSet->setClear(1.0f, 0.0f, 0.0f, 0.0f, pm != nullptr ? pm->values.depth : 1.0f);
    }
    parent->attachChild(3, 1, true, c);
    depthOnObj = new dsDepthSwitch(true);
    depthOffObj = new dsDepthSwitch(false);
    c->addObject(depthOnObj);
    c->addObject(depthOffObj);
    // Users may have registered before the child existed; their bits decide whether it starts
    // enabled.
    c->enabled = depthUsers != 0 ? 1 : 0;
    depthScene = c;
    depthSceneId = c->id;
}

// Keeps the depth child running while anyone needs it: with field (2) and fog (1) on the mask is
// 3, and switching field off leaves 1, so the child stays enabled.
void dsSceneEffectSet::setDepthUser(std::uint32_t bit, bool on)
{
    if (on)
        depthUsers |= bit;
    else
        depthUsers &= ~bit;
    if (dsScene* c = depthSceneId != -1 ? dsSceneFind(depthSceneId) : nullptr)
        c->enabled = depthUsers != 0 ? 1 : 0;
}

void dsSceneEffectSet::createEffect(std::int32_t index)
{
    dsSceneEffect* e = effect(index);
    if (e != nullptr && !e->isCreated())
        e->create();
}

void dsSceneEffectSet::enableEffect(std::int32_t index, bool on)
{
    dsSceneEffect* e = effect(index);
    if (e != nullptr && e->isCreated())
        e->setEnabled(on);
}

dsScene* dsSceneEffectSet::overlay() const
{
    return (sceneId & kDsChildMask) != 0 ? nullptr : dsSceneFind(overlaySceneId);
}

zqGpuTexture* dsSceneEffectSet::depthTexture() const
{
    const dsScene* c = depthSceneId != -1 ? dsSceneFind(depthSceneId) : nullptr;
    // Null until the depth child exists and has its targets, so callers must allow for that.
    return c != nullptr && c->targetsCreated != 0 ? c->targetTexture() : nullptr;
}

std::int32_t dsSceneEffectSet::shadowChildId() const
{
    return effects[kDsShadow] != nullptr ? effects[kDsShadow]->childId : -1;
}

dsScene* dsSceneEffectSet::wideCopyScene() const
{
    // Returns the child even while the effect is switched off; null means it was not created or
    // has gone.
    return effects[kDsWideCopy] != nullptr ? effects[kDsWideCopy]->childScene() : nullptr;
}

dsScene* dsSceneEffectSet::largeTextureScene() const
{
    return effects[kDsLargeTexture] != nullptr ? effects[kDsLargeTexture]->childScene() : nullptr;
}

dsScene* dsSceneEffectSet::smallTextureScene() const
{
    return effects[kDsSmallTexture] != nullptr ? effects[kDsSmallTexture]->childScene() : nullptr;
}

bool dsSceneEffectSet::dofSwitchSettable()
{
    return effects[kDsDepthField] != nullptr && effects[kDsDepthField]->isCreated();
}

void dsSceneEffectSet::setDofSwitch(bool on) { enableEffect(kDsDepthField, on); }

void dsSceneEffectSet::takeDofTable(const float* table, float nearDistance, float farDistance)
{
    dsScene* s = scene();
    if (s == nullptr || table == nullptr)
        return;
    // The byte count comes from the destination array, so the table must hold at least that many
    // floats. The values are stored even if the effect is off or not yet created.
    std::memcpy(s->layers.pending.dofCurve, table, sizeof s->layers.pending.dofCurve);
    s->layers.pending.dofDepthParam[0] = nearDistance;
    s->layers.pending.dofDepthParam[1] = farDistance;
}

void dsSceneSetClear(const dsSceneEffectSet* set, float r, float g, float b, float a, float depth)
{
    // A scene that is gone (or never had a target set) keeps nothing.
    dsScene* s = set != nullptr ? dsSceneFind(set->sceneId) : nullptr;
    if (s == nullptr || s->clearSet == nullptr)
        return;
    s->clearSet->setClear(r, g, b, a, depth);
}

void dsSceneSetClear(const dsSceneEffectSet* set, float r, float g, float b, float a)
{
    const gpuPrimManager* pm = gpuPrimManagerGet();
    // The default depth is read at the time of the call; a later change to it does not reach this
    // scene's clear.
    dsSceneSetClear(set, r, g, b, a, pm != nullptr ? pm->values.depth : 1.0f);
}
