/*
 * Turns a person's appearance record into a drawable figure: resource slots are keyed from the
 * record, and once loaded their models and textures are assembled into one scene model.
 * Construction makes the slots, mdlResetAll requests them (state 1), checkLoaded reports on them,
 * and build adds the sub-models, sets textures, binds bones and ends in state 2. The body's bone
 * block is the shared centre: further distance levels, head, hair, hands and kit take their
 * matrices from it. Sub-model numbers matter throughout, because partIndex, the distance patterns
 * and partCount all rely on the order in which build adds them.
 */
#include "prg/draw/pm/mdlHuman.h"

#include <algorithm>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSubModel.h"
#include "prg/system/env/sysEnv.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqUnbuilt.h"

// Both values are read when bindAfterLoad places the markers, so a change reaches only figures
// bound after it.
float gMdlHumanMarkerHeight = 0.8f;
float gMdlHumanMarkerFoot = 2.0f;

namespace {

// A figure without a record is keyed from one static, value-initialised record, so the computeKey
// methods need no null check and the returned reference stays valid.
const plData& recordOf(const mdlHumanBase* h)
{
    static const plData empty{};
    return h != nullptr && h->data != nullptr ? *h->data : empty;
}

plManager* manager() { return plManager::peek(); }

gpuTex* ready(std::uint32_t i)
{
    plManager* m = manager();
    return m != nullptr ? m->readyTexture(i) : nullptr;
}

zqModel* sharedModel(std::uint32_t i)
{
    plManager* m = manager();
    return m != nullptr ? m->model(i) : nullptr;
}

// Assembles four little-endian bytes, so neither alignment nor the host's byte order matters.
// Bytes FF FF FF FF give 0xFFFFFFFF, which the caller's cast to std::int32_t turns into -1.
std::uint32_t readDescS32(const std::uint8_t* d, std::size_t at)
{
    return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
           std::uint32_t(d[at + 3]) << 24;
}

}  // namespace

// ---------------------------------------------------------------- slots

void mdlHumanBodySlot::computeKey() { key = human != nullptr ? human->bodyModel : 0; }
// This key and the ones below come from the record, while the body slot keys on bodyModel.
// Changing either leaves the resources already held as they are until mdlResetAll acquires the
// slots again.
void mdlHumanBodyTexSlot::computeKey() { key = plBodyTextureFile(recordOf(human)); }
void mdlHumanOverlaySlot::computeKey() { key = plOverlayKeyOf(recordOf(human)); }
void mdlHumanHairSlot::computeKey() { key = plHigeKeyOf(recordOf(human)); }
void mdlHumanKitSlot::computeKey() { key = plKitKeyOf(recordOf(human)); }

void mdlHumanFaceSlot::computeKey() { key = plFaceKeyOf(recordOf(human)); }

// The scene model of a human figure: shown while its channel shows it.
class mdlHumanScene : public pmSceneModel {
public:
    explicit mdlHumanScene(mdlHumanBase* h) : human(h) {}
    void update() override
    {
        // The channel's visible flag is passed on before the base update runs, so that update
        // already works with this frame's value.
        human->isActive = human->visible;
        activeSwitch = human->isActive;
        pmSceneModel::update();
    }
    mdlHumanBase* human;
};

void mdlHumanSwitch::apply()
{
    if (human != nullptr)
        human->applyPattern(pattern);
}

// ------------------------------------------------------------ the base

mdlHumanBase::mdlHumanBase()
{
    // Nothing is there to draw until the resources have loaded.
    loaded = 0;
}

mdlHumanBase::~mdlHumanBase() = default;

// Must be called from the constructor of the concrete class: createResources asks the pure virtual
// partIndex, which has no implementation to reach while the base constructor is still running.
void mdlHumanBase::construct()
{
    createResources();
    costumeSlot = new plDataTexPack();
    // The costume key has no computeKey here; it stays 0 until the class's selectCostume writes
    // the file into it.
    costumeSlot->key = 0;
    slots.push_back(costumeSlot);
}

void mdlHumanBase::createResources()
{
    // Only kinds that load something of their own get a slot. Hands fall to the default case
    // because build takes their models from the manager's shared set. A head brings three slots:
    // body texture, face and overlay.
    for (std::int32_t kind = 0; kind <= 6; ++kind) {
        if (partIndex(kind) < 0)
            continue;
        switch (kind) {
        case kMdlPartHair:
            hairSlot = new mdlHumanHairSlot(this);
            slots.push_back(hairSlot);
            break;
        case kMdlPartHead:
            bodyTexSlot = new mdlHumanBodyTexSlot(this);
            faceSlot = new mdlHumanFaceSlot(this);
            overlaySlot = new mdlHumanOverlaySlot(this);
            slots.push_back(bodyTexSlot);
            slots.push_back(faceSlot);
            slots.push_back(overlaySlot);
            break;
        case kMdlPartBody:
            bodySlot = new mdlHumanBodySlot(this);
            slots.push_back(bodySlot);
            break;
        case kMdlPartKit:
            kitSlot = new mdlHumanKitSlot(this);
            slots.push_back(kitSlot);
            break;
        default:
            break;
        }
    }
}

// Copies the values of the record, not the pointer, and only when both figures have one. No slot
// is acquired here, so the new look needs an mdlResetAll to be loaded.
void mdlHumanBase::copyFrom(const mdlHumanBase& other)
{
    variant = other.variant;
    std::copy(std::begin(other.bodyShape), std::end(other.bodyShape), std::begin(bodyShape));
    bodyModel = other.bodyModel;
    if (data != nullptr && other.data != nullptr)
        *data = *other.data;
    heightCentimetres = other.heightCentimetres;
}

void mdlResetAll(mdlHumanBase* model)
{
    if (model == nullptr)
        return;
    // Taken from the record each time, so this overrides a height that copyFrom brought over.
    // Without a record it is 0, which puts the size reference of mdlPlaceFigure at the feet.
    model->heightCentimetres = model->data != nullptr ? float(model->data->height) : 0.0f;
    // A slot is acquired again with the key of the appearance it has now.
    for (plDataSlot* s : model->slots) {
        // The costume slot is left to select() below, which writes its key and acquires it; the
        // key does not come from the appearance record.
        if (s == model->costumeSlot)
            continue;
        plDataUnbind(s);
        s->acquire();
    }
    model->select();
    // Back to 1 even for a figure that was already built, so hiddenEverywhere answers false from
    // here until state is 2 again.
    model->state = 1;
}

// Requests only from state 0, so repeated calls while loading or after building do not drop and
// reacquire the slots. mdlResetAll itself has no such guard.
void mdlHumanBase::loadData()
{
    if (state == 0)
        mdlResetAll(this);
}

// In state 0 nothing has been requested, so the answer is false without asking the slots.
bool mdlHumanBase::checkLoaded()
{
    loaded = state != 0 && isLoaded() ? 1 : 0;
    return loaded != 0;
}

pmModel* mdlHumanBase::part(std::int32_t kind) const
{
    const std::int32_t i = partIndex(kind);
    pmSceneModel* s = plBase::sceneModel;
    if (i < 0 || s == nullptr || std::size_t(i) >= s->subModels.size())
        return nullptr;
    return s->subModels[std::size_t(i)];
}

// Also null while the costume has no resource. The result can go straight to setParam, which then
// leaves the parameter as it was.
gpuTex* mdlHumanBase::costumeTexture(std::uint32_t i) const
{
    const plDataTexPackRes* r = costumeSlot != nullptr ? costumeSlot->res() : nullptr;
    if (r == nullptr || i >= r->textures.size())
        return nullptr;
    return r->textures[i];
}

void mdlHumanBase::setParam(std::uint32_t id, const gpuTex* texture)
{
    if (texture != nullptr)
        mdlSetMaterialParam(plBase::sceneModel, id, texture->id);
}

void mdlHumanBase::setPartVisibleBits(std::uint32_t group, std::uint32_t mask)
{
    pmSceneModel* s = plBase::sceneModel;
    if (s == nullptr)
        return;
    // The groups are the body's: one nibble of the mask per distance level
    // (bit 4i for level i), as a player model switches its meshes. Read bit
    // by bit over every sub-model, a far figure's body (levels 1 and 2)
    // would lose every group and only its hair would be drawn. The head,
    // hair, hands, kit part and props keep their own groups.
    const std::size_t levels = std::max<std::size_t>(1, s->switches.size());
    // A 32-bit mask holds eight nibbles, hence the limit of 8. Mask 0x101 shows the group on
    // levels 0 and 2 and hides it on level 1: bits 0 and 8 are set, bit 4 is not.
    for (std::size_t i = 0; i < levels && i < 8 && i < s->subModels.size(); ++i) {
        zqModelInstance* in = s->subModels[i]->instance;
        if (in != nullptr && group < in->visibility1.size())
            in->visibility1[group] = std::uint8_t((mask >> (4 * i)) & 1u);
    }
}

void mdlHumanBase::applyPattern(std::uint32_t pattern)
{
    pmSceneModel* s = plBase::sceneModel;
    if (s == nullptr)
        return;
    // Stops at partCount so that props and extras, added later, keep their own visibility.
    const std::size_t n = std::min<std::size_t>(partCount, s->subModels.size());
    for (std::size_t i = 0; i < n; ++i) {
        bool on = false;
        // The numbers fit three body levels at 0 to 2, followed by head 3, hair 4, then hands and
        // kit. Pattern 0 shows the first body with all parts; pattern 1 shows body 1 with
        // sub-model 4, and higher patterns body 2 with sub-model 4.
        switch (pattern) {
        case 0:
            on = i == 0 || i >= 3;
            break;
        case 1:
            on = i == 1 || i == 4;
            break;
        default:
            on = i == 2 || i == 4;
            break;
        }
        s->subModels[i]->visible = on ? 1 : 0;
    }
}

void mdlHumanBase::build()
{
    // An existing scene model is kept, so after new resources are requested build has an effect
    // only once sceneModel has been cleared.
    if (plBase::sceneModel != nullptr)
        return;
    auto* s = new mdlHumanScene(this);
    // Set before the hooks below run, because addExtraParts, setParam and bindAfterLoad find the
    // scene through this member and do nothing without it.
    plBase::sceneModel = s;
    // Must come before the bodies: the number of switches decides how many body levels are added.
    createDistanceSwitches();

    if (partIndex(kMdlPartBody) >= 0) {
        plDataBodyRes* body = bodySlot != nullptr ? bodySlot->res() : nullptr;
        auto entry = [body](std::size_t i) -> zqModel* {
            return body != nullptr && i < body->models.size() ? body->models[i] : nullptr;
        };
        auto* first = new pmModel(entry(0), nullptr, -1);
        s->addSubModel(first);
        s->fade = new pmSceneFade();
        s->fade->body = first;
        s->skeletonSource = first;
        s->boneBlock = first->palette;
        s->boneCount = first->boneCount();
        for (std::size_t i = 1; i < s->switches.size(); ++i) {
            auto* lod = new pmModel(entry(i), nullptr, -1);
            s->addSubModel(lod);
            // boneCount ends as the smallest count of the levels, so a bone below it exists in
            // each of them. With 40, 30 and 45 bones it is 30: level 1 shares the first body's
            // block, level 2 keeps its own.
            s->boneCount = std::min(s->boneCount, lod->boneCount());
            // A level with more bones than the first body would read past
            // its block: it keeps its own bones at rest.
            if (s->boneBlock != nullptr && lod->boneCount() <= first->boneCount())
                lod->useExternalPalette(s->boneBlock);
        }
    }

    const zqMatrix* bones = s->boneBlock;
    auto hang = [&](zqModel* data, std::int32_t bone) {
        // A bone past the shared block has nothing to hang from.
        const bool fits = bones != nullptr && bone >= 0 && std::uint32_t(bone) < s->boneCount;
        // A sub-model is added even when its data is null, so the numbers of the parts after it
        // still agree with partIndex.
        s->addSubModel(new pmModel(data, fits ? bones : nullptr, fits ? bone : -1));
    };
    if (partIndex(kMdlPartHead) >= 0) {
        const plDataFaceRes* r = faceSlot != nullptr ? faceSlot->res() : nullptr;
        hang(r != nullptr ? r->headModel : nullptr, 16);
    }
    if (partIndex(kMdlPartHair) >= 0) {
        plDataHigeRes* r = hairSlot != nullptr ? hairSlot->res() : nullptr;
        hang(r != nullptr && !r->models.empty() ? r->models.front() : nullptr, 16);
    }
    // Keepers take shared models 0 and 1, others 2 and 3, left before right. isKeeper is read here
    // and in setCommonTextures, so it has to be set before build.
    if (partIndex(kMdlPartLeftHand) >= 0)
        hang(sharedModel(isKeeper != 0 ? 0 : 2), 19);
    if (partIndex(kMdlPartRightHand) >= 0)
        hang(sharedModel(isKeeper != 0 ? 1 : 3), 20);
    if (partIndex(kMdlPartKit) >= 0) {
        plDataKitRes* r = kitSlot != nullptr ? kitSlot->res() : nullptr;
        // The kit part hangs from no single bone; bindAfterLoad links four of its slots to body
        // bones instead.
        s->addSubModel(new pmModel(r != nullptr ? r->model() : nullptr, nullptr, -1));
    }
    // Counted before addExtraParts, which keeps extras outside the distance patterns.
    partCount = std::uint32_t(s->subModels.size());

    // The order decides who gets which texture, since setParam reaches the sub-models present at
    // the time: extras come after the costume textures but before the common ones.
    setCostumeTextures();
    addExtraParts();
    setCommonTextures();
    bindAfterLoad();
    state = 2;
    // The figure stands where the model was placed before it was built.
    onPlaced();
}

void mdlHumanBase::bindAfterLoad()
{
    pmSceneModel* s = plBase::sceneModel;
    if (s == nullptr)
        return;
    if (anmSkeleton* body = bodySkeleton()) {
        // Left and right partners for mirrored motion; 19 and 20, for example, are the bones the
        // hands hang from. The pairs are all entered before the single commit.
        const std::uint16_t pairs[7][2] = {{11, 12}, {14, 15}, {17, 18}, {19, 20}, {1, 2}, {4, 5}, {7, 8}};
        for (const auto& p : pairs)
            body->setMirrorPair(p[0], p[1]);
        body->commitMirrorPairs();
        body->setRootMatrix(worldMatrix());
    }
    for (std::int32_t kind = 0; kind <= kMdlPartKit; ++kind) {
        pmModel* m = part(kind);
        const std::int32_t i = partIndex(kind);
        if (m == nullptr || i < 0)
            continue;
        // handles has room for twenty sub-models; a part with a higher index is still linked below
        // but leaves no handle.
        if (i < 20)
            handles[i] = m->skeleton;
        // Ties a slot of the part to a bone of the body's shared block. A bone that some body
        // level lacks is skipped, and the part keeps its own matrix there.
        auto link = [&](std::uint32_t slot, std::uint32_t bone) {
            if (s->boneBlock != nullptr && bone < s->boneCount)
                m->setOverride(s->boneBlock, slot, bone);
        };
        if (kind == kMdlPartHair) {
            link(2, 13);
        } else if (kind == kMdlPartHead) {
            link(19, 10);
            link(20, 13);
        } else if (kind == kMdlPartKit) {
            link(1, 7);
            link(2, 8);
            link(3, 21);
            link(4, 22);
        }
    }
    if (!s->switches.empty()) {
        s->level = 0;
        s->previousLevel = 0;
        s->applyLevel(0);
        s->levelLock = 0;
    }
    const float top[3] = {0.5f, gMdlHumanMarkerHeight, 0.1f};
    s->addMarker(top, 3);
    const float foot[3] = {gMdlHumanMarkerFoot, 0.0f, gMdlHumanMarkerFoot};
    s->addMarker(foot, -1);
    mdlBodyProportions(this);
}

void mdlHumanBase::addExtraParts()
{
    pmSceneModel* s = plBase::sceneModel;
    if (s == nullptr)
        return;
    const std::uint32_t features = dsFeatureMask();
    if ((features & 0x1000000u) != 0) {
        auto* light = new pmModelKind4(sharedModel((features & 0x2000000u) != 0 ? 6 : 7));
        if (s->boneBlock != nullptr)
            light->useExternalPalette(s->boneBlock);
        s->addSubModel(light);
        // A copy that draws nowhere itself: the overlay passes use it.
        auto* copy = new pmModel(sharedModel(6), nullptr, -1);
        copy->visible = 0;
        if (s->boneBlock != nullptr)
            copy->useExternalPalette(s->boneBlock);
        s->addSubModel(copy);
    }
    // The ground quad under the figure, by the kind the place's model asks
    // for: 1 none, 0 small, others large.
    const std::uint8_t* d = mdlObjCurrent != nullptr ? mdlObjCurrent->description() : nullptr;
    // Without a place model or description the kind is 0, the small quad.
    const std::int32_t kind = d != nullptr ? std::int32_t(readDescS32(d, 276)) : 0;
    if (kind == 1)
        return;
    // The texture number is the kind plus one: kind 0 takes texture 1, kind 2 takes texture 3,
    // kind -1 takes texture 0. Outside that range, or when the texture is not ready, the default
    // blob shadow texture is used.
    gpuTex* t = kind >= -1 && kind < 0x7FFF ? ready(std::uint32_t(1 + kind)) : nullptr;
    auto* quad = new dsBlobShadow(sharedModel(6), t != nullptr ? &t->deviceTexture : dsBlobShadowTextureSource(),
                                  kind != 0 ? 2.5f : 1.0f, -1);
    quad->colour = 0x80FFFFFFu;
    s->addAttached(quad);
}

void mdlHumanBase::setCommonTextures()
{
    setParam(106, ready(17));
    setParam(109, ready(20));
    if (partIndex(kMdlPartHead) >= 0) {
        if (const plDataFaceRes* r = faceSlot != nullptr ? faceSlot->res() : nullptr)
            setParam(200, r->faceTexture);
        // Parameters 204 to 207 take common textures 4 to 7. One that is not ready comes back null
        // and leaves its parameter unchanged.
        for (std::uint32_t k = 0; k < 4; ++k)
            setParam(204 + k, ready(4 + k));
        if (const plDataBodyTexRes* r = bodyTexSlot != nullptr ? bodyTexSlot->res() : nullptr)
            setParam(120, r->textures.empty() ? nullptr : r->textures.front());
        setParam(122, ready(0));
        if (const plDataOverlayRes* r = overlaySlot != nullptr ? overlaySlot->res() : nullptr)
            setParam(400, r->textures.empty() ? nullptr : r->textures.front());
    }
    if (partIndex(kMdlPartHair) >= 0) {
        if (const plDataHigeRes* r = hairSlot != nullptr ? hairSlot->res() : nullptr) {
            setParam(300, r->textureA);
            setParam(301, r->textureB);
        }
        setParam(302, ready(8));
    }
    if (partIndex(kMdlPartKit) >= 0)
        if (const plDataKitRes* r = kitSlot != nullptr ? kitSlot->res() : nullptr) {
            setParam(901, r->kitTextures[0]);
            setParam(980, r->kitTextures[1]);
            setParam(981, r->kitTextures[2]);
        }
    if (isKeeper != 0) {
        setParam(107, ready(9));
        setParam(110, ready(10));
        setParam(111, ready(11));
    }
}

// ------------------------------------------------------- the channel's model

anmSkeleton* mdlHumanBase::bodySkeleton()
{
    pmSceneModel* s = plBase::sceneModel;
    return s != nullptr && s->skeletonSource != nullptr ? s->skeletonSource->skeleton : nullptr;
}

anmSkeleton* mdlHumanBase::partSkeleton(std::uint32_t kind)
{
    switch (kind) {
    case kPartBody:
        return bodySkeleton();
    case kPartFace:
    case kPartLeftHand:
    case kPartRightHand: {
        // The face is translated to the head kind, but the hands are cast as they are, so
        // kPartLeftHand and kPartRightHand must keep the values 3 and 4 of the matching part
        // kinds.
        pmModel* m = part(kind == kPartFace ? std::int32_t(kMdlPartHead) : std::int32_t(kind));
        return m != nullptr ? m->skeleton : nullptr;
    }
    default:
        return nullptr;
    }
}

void mdlPlaceFigure(pmSceneModel* s, anmModel& m)
{
    if (s == nullptr)
        return;
    s->position = {m.position.x, m.position.y, m.position.z};
    s->positionW = 1.0f;
    s->rotation = m.rotation;
    s->dirty = 1;
    // The figure's reference point for the size on the screen.
    s->boundCentre[0] = m.position.x;
    // Centimetres over 200 is half the height in metres: a figure of 180 cm gets its reference
    // point 0.9 above the ground position.
    s->boundCentre[1] = m.position.y + m.heightCentimetres / 200.0f;
    s->boundCentre[2] = m.position.z;
    s->boundCentre[3] = 1.0f;
    // The skeleton's root has to follow as well; moving only the scene position would leave the
    // bones, and the parts hanging from them, at the former place.
    if (anmSkeleton* body = m.bodySkeleton())
        body->setRootMatrix(m.worldMatrix());
}

// Before build there is no scene model and the placement is only kept in the anmModel, which is
// why build calls this once more at its end.
void mdlHumanBase::onPlaced() { mdlPlaceFigure(plBase::sceneModel, *this); }

bool mdlHumanBase::hiddenEverywhere() const
{
    // The figure's own cull of the last frame: every scene that could show
    // it looked elsewhere.
    const pmSceneModel* s = plBase::sceneModel;
    return state == 2 && s != nullptr && s->hidden != 0;
}
