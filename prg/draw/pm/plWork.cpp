/*
 * Assembles one player's drawable figure out of shared and per-player resources and keeps its look
 * switchable. The setters store the look and the kit; loadData() then asks the slots for their
 * resources, checkLoaded() tells when they are there, and build() makes the scene model from them.
 * The state goes from 0 (nothing asked for) through 1 (asked for) to 2 (built). The parts sit at
 * fixed sub-model indices, on which the detail levels, mesh switches and links rely. Later kit
 * changes go through changeKit() or refreshUniform(), which renew the bindings of the existing
 * model.
 */
#include "prg/draw/pm/plWork.h"

#include <algorithm>
#include <cmath>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/scene/dsSceneEffect.h"
#include "prg/draw/scene/dsSubModel.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"

namespace {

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

// Assembles the little-endian word byte by byte, so p needs no alignment.
std::uint32_t word(const std::uint8_t* p, std::size_t at)
{
    return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
           std::uint32_t(p[at + 3]) << 24;
}

void putWord(std::uint8_t* p, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
}

std::uint8_t bit(std::uint32_t w, std::uint32_t b) { return std::uint8_t((w >> b) & 1u); }
std::uint32_t withBit(std::uint32_t w, std::uint32_t b, std::uint8_t on)
{
    return on != 0 ? (w | (1u << b)) : (w & ~(1u << b));
}

// The scene model of a player: shown while his channel shows him.
class plWorkScene : public pmSceneModel {
public:
    explicit plWorkScene(plWork* w) : work(w) {}
    void update() override
    {
        // The flags are refreshed ahead of the base update, so that it runs with the present
        // visibility.
        work->isActive = work->visible;
        activeSwitch = work->isActive;
        pmSceneModel::update();
    }
    plWork* work;
};

// Part kind to sub-model index, in the order build() adds them: 0 to 2 are the body levels, then
// head, hair, kit and the two hands. Kind 1, the face, is sub-model 3.
constexpr std::int32_t kPartIndex[6] = {4, 3, 0, 6, 7, 5};
// The hand models of the shared model list by kit.
constexpr std::uint32_t kHands[3][2] = {{0, 1}, {2, 3}, {4, 5}};

}  // namespace

// -------------------------------------------------------------- what the slots read

const plData* plWorkAppearance(const plWork* owner) { return owner != nullptr ? owner->data : nullptr; }
std::uint16_t plWorkBodyModel(const plWork* owner) { return owner != nullptr ? owner->bodyModel : 0; }
const plUniRecord* plWorkUniform(const plWork* owner) { return owner != nullptr ? &owner->uniform : nullptr; }

// -------------------------------------------------------------------- detail levels

bool plWorkLevelShows(std::uint32_t level, std::uint32_t part)
{
    // Part 4, the hair, shows at every level. Head, kit and hands show at level 0 alone; the other
    // levels swap in body 1 or 2.
    switch (level) {
    case 0:
        return part != 1 && part != 2;
    case 1:
        return part == 1 || part == 4;
    default:
        return part == 2 || part == 4;
    }
}

void plWorkLevel::apply()
{
    if (owner == nullptr)
        return;
    // Stops after the eight parts build() adds in any case, so the extra models behind them keep
    // their own flag, such as the copy that starts invisible.
    const std::size_t n = std::min<std::size_t>(8, owner->subModels.size());
    for (std::size_t i = 0; i < n; ++i)
        owner->subModels[i]->visible = plWorkLevelShows(level, std::uint32_t(i)) ? 1 : 0;
}

// ----------------------------------------------------------------------- the model

plWork::plWork()
{
    // Nothing is there to draw until the resources have loaded.
    loaded = 0;
    faceTextureMatrix = kZqIdentity;
    // Each slot goes into slots, through which prepare() reaches it and the base deletes it; the
    // typed members are plain views of the same objects.
    const auto own = [this](auto* slot) {
        slot->owner = this;
        slots.push_back(slot);
        return slot;
    };
    hairSlot = own(new plDataHige());
    faceSlot = own(new plDataFace());
    uniSlot = own(new plDataUni());
    bodySlot = own(new plDataBody());
    overlaySlot = own(new plDataOverlay());
    kitSlot = own(new plDataKit());
    colourSlot = own(new plDataColourTex());
    bodyTexSlot = own(new plDataBodyTex());
    nameSlot = own(new plDataName());
    numberSlot = own(new plDataNum());
    texPackSlot = own(new plDataTexPack());
    extraSlots[0] = texPackSlot;
}

// plBase deletes the slots, which unbinds them, and the scene model.
plWork::~plWork() = default;

std::int32_t plWork::partIndex(std::int32_t kind) const { return kind >= 0 && kind < 6 ? kPartIndex[kind] : -1; }

void plWork::select()
{
    // A slot keeps its resource while its key stays: letting go of the last
    // hold would release the resource and build it anew.
    const plColourKey colour = colourSlot->key;
    // computeKey() overwrites the key in place, hence the copy taken first. The name and number
    // keys are built apart and can be compared directly.
    colourSlot->computeKey();
    if (colourSlot->bound == nullptr || !(colourSlot->key == colour)) {
        plDataUnbind(colourSlot);
        plDataAcquire(colourSlot);
    }
    const plNameKey nameKey = plNameKeyOf(uniform, name, nameValue);
    if (nameSlot->bound == nullptr || !(nameSlot->key == nameKey)) {
        nameSlot->pending = nameKey;
        plDataUnbind(nameSlot);
        nameSlot->acquire();
    }
    const plNumKey numberKey = plNumKeyOf(uniform, number);
    if (numberSlot->bound == nullptr || !(numberSlot->key == numberKey)) {
        numberSlot->pending = numberKey;
        plDataUnbind(numberSlot);
        numberSlot->acquire();
    }
}

void plWork::prepare()
{
    heightCentimetres = data != nullptr ? float(data->height) : 0.0f;
    // select() deals with its three slots first; the loop must pass them over, or it would drop
    // the holds just taken.
    select();
    // The colour texture, name and number were acquired just now.
    for (plDataSlot* s : slots) {
        if (s == colourSlot || s == nameSlot || s == numberSlot)
            continue;
        plDataUnbind(s);
        s->acquire();
    }
    state = 1;
}

void plWork::loadData()
{
    // Once the resources have been asked for, a further call does nothing, so it may be repeated.
    if (state == 0)
        prepare();
}

bool plWork::checkLoaded()
{
    // isLoaded() counts only once the slots have been asked, so state 0 reports not loaded.
    loaded = state != 0 && isLoaded() ? 1 : 0;
    return loaded != 0;
}

void plWork::clear()
{
    plBase::clear();
    referenceBones.clear();
    // Without this, boneScale() would go on using the scales of the figure that is gone.
    proportioned = 0;
}

// -------------------------------------------------------------- look flags

void plWork::setAppearance(const std::uint8_t* packed)
{
    if (packed == nullptr)
        return;
    const std::uint32_t w0 = word(packed, 0), w8 = word(packed, 8), w12 = word(packed, 12);
    const std::uint32_t w32 = word(packed, 32), w36 = word(packed, 36), w52 = word(packed, 52);
    // The kit's detail switch gives the default, so the uniform must be set first. Bits 1 and 2 of
    // the word at 12 override it: 2 forces 0, 4 forces 1, while 0 and 6 leave the default.
    meshSetA = uniform.detailSwitch != 0 ? 1 : 0;
    if ((w12 & 6u) == 2u)
        meshSetA = 0;
    else if ((w12 & 6u) == 4u)
        meshSetA = 1;
    number = packed[55];
    flagA = bit(w0, 15);
    showMesh31 = bit(w32, 31);
    showMesh32 = bit(w32, 15);
    showMesh28 = bit(w12, 0);
    handVariant = uniform.detailSwitch != 0 ? bit(w8, 7) : 0;
    // Meshes 34 and 35 are dropped, whatever their bits say, as soon as mesh set A or the hand
    // variant is on.
    const bool plain = handVariant == 0 && meshSetA == 0;
    showMesh34 = plain ? bit(w36, 31) : 0;
    showMesh35 = plain ? bit(w36, 15) : 0;
    showMesh30 = bit(w0, 31);
    meshSetC = std::uint8_t((w52 >> 16) & 3u);
    plBase::setAppearance(packed);
}

void plWork::getAppearance(std::uint8_t* packed) const
{
    if (packed == nullptr)
        return;
    std::uint32_t w0 = word(packed, 0), w8 = word(packed, 8), w12 = word(packed, 12);
    std::uint32_t w32 = word(packed, 32), w36 = word(packed, 36), w52 = word(packed, 52);
    // Writes the resolved choice, so a record that left it to the default (0) comes back as an
    // explicit 2 or 4.
    w12 = (w12 & ~6u) | (meshSetA != 0 ? 4u : 2u);
    w12 = withBit(w12, 0, showMesh28);
    w8 = withBit(w8, 7, handVariant);
    w0 = withBit(w0, 15, flagA);
    w0 = withBit(w0, 31, showMesh30);
    w32 = withBit(w32, 31, showMesh31);
    w32 = withBit(w32, 15, showMesh32);
    w36 = withBit(w36, 31, showMesh34);
    w36 = withBit(w36, 15, showMesh35);
    w52 = (w52 & ~(3u << 16)) | (std::uint32_t(meshSetC & 3u) << 16);
    putWord(packed, 0, w0);
    putWord(packed, 8, w8);
    putWord(packed, 12, w12);
    putWord(packed, 32, w32);
    putWord(packed, 36, w36);
    putWord(packed, 52, w52);
    // Must follow the word at 52, which covers bytes 52 to 55 and still carries the number read
    // from the record.
    packed[55] = number;
    plBase::getAppearance(packed);
}

// Copies the look but no resource: the slots keep their bindings until they are acquired again.
// The appearance data is copied by value, and only when both sides have some.
void plWork::copyFrom(const plWork& o)
{
    meshSetA = o.meshSetA;
    number = o.number;
    flagA = o.flagA;
    showMesh31 = o.showMesh31;
    showMesh32 = o.showMesh32;
    showMesh28 = o.showMesh28;
    showMesh34 = o.showMesh34;
    showMesh35 = o.showMesh35;
    handVariant = o.handVariant;
    showMesh30 = o.showMesh30;
    meshSetC = o.meshSetC;
    meshSetAVariant = o.meshSetAVariant;
    meshSetB = o.meshSetB;
    meshSetBVariant = o.meshSetBVariant;
    keeperFlag = o.keeperFlag;
    plUniCopy(&uniform, o.uniform);
    name = o.name;
    nameValue = o.nameValue;
    std::copy(std::begin(o.bodyShape), std::end(o.bodyShape), std::begin(bodyShape));
    if (data != nullptr && o.data != nullptr)
        *data = *o.data;
    bodyModel = o.bodyModel;
    heightCentimetres = o.heightCentimetres;
}

// ----------------------------------------------------------------- kit

void plWork::setUniform(std::uint32_t teamId, std::uint8_t kitChoice)
{
    plUniform built;
    // The role comes from the current keeperFlag, so a change of role must be stored before this
    // call.
    uniformBuild(&built, keeperFlag, teamId, kitChoice);
    setUniformRecord(built.record);
}

void plWork::setUniformRecord(const plUniRecord& record)
{
    plUniCopy(&uniform, record);
    keeperFlag = uniform.keeperFlag;
    bodyModel = uniform.bodyModel;
}

void plWork::setName(const char* text, std::int32_t value)
{
    name = text;
    nameValue = value;
}

void plWork::handModels(std::uint32_t* left, std::uint32_t* right) const
{
    // An outfield player gets hands 0 and 1, a keeper 2 and 3, or 4 and 5 with the hand variant.
    const std::uint32_t k = keeperFlag == 0 ? 0 : (handVariant != 0 ? 2 : 1);
    *left = kHands[k][0];
    *right = kHands[k][1];
}

void plWork::changeKit(const plUniRecord& record)
{
    // Handles a change of role only; a record of the same role is ignored here, and
    // refreshUniform() deals with a kit that changes otherwise.
    if (record.keeperFlag == keeperFlag)
        return;
    plDataUnbind(uniSlot);
    // The record has to be in place before acquire(), as the uniform slot's key is copied from it.
    setUniformRecord(record);
    uniSlot->acquire();
    if (plBase::sceneModel == nullptr)
        return;
    bindKitTextures();
    placeHands();
    // The hands' new instances take every binding, the kit's ones included.
    bindTextures();
    switchMeshes();
}

void plWork::placeHands()
{
    pmSceneModel* s = plBase::sceneModel;
    std::uint32_t hands[2];
    handModels(&hands[0], &hands[1]);
    for (int k = 0; k < 2; ++k) {
        // Kinds 3 and 4 map to sub-models 6 and 7. A missing shared model or another bone count
        // leaves the present hand.
        const std::size_t i = std::size_t(partIndex(3 + k));
        if (i >= s->subModels.size())
            continue;
        zqModel* data = sharedModel(hands[k]);
        pmModel* old = s->subModels[i];
        // A hand of the same skeleton keeps its sub-model (and the skeleton
        // the animation player holds); only the drawn model changes.
        if (data != nullptr && (old->boneCount() == data->boneCount()))
            old->setModel(data);
    }
}

void plWork::setMeshSetBVariant(std::uint8_t v)
{
    // Meshes 18 and 19 belong to the off state of mesh set B. The pair is swapped directly,
    // without a full pass.
    if (meshSetB != 0)
        return;
    meshSetBVariant = v != 0 ? 1 : 0;
    switchMesh(18, meshSetBVariant != 0 ? kPlMeshNone : kPlMeshAll);
    switchMesh(19, meshSetBVariant != 0 ? kPlMeshAll : kPlMeshNone);
}

void plWork::setMeshSetAVariant(std::uint8_t v)
{
    meshSetAVariant = v != 0 ? 1 : 0;
    switchMeshes();
}

void plWork::setMeshSetB(std::uint8_t v)
{
    meshSetB = v != 0 ? 1 : 0;
    switchMeshes();
}

void plWork::refreshUniform()
{
    if (state == 0)
        return;
    // The key leaves out fields such as the kit style and the mesh choices, so a match keeps the
    // textures while the switchMeshes() below still picks up those changes.
    if (uniSlot->bound == nullptr || !plUniMatches(uniSlot->key, uniform)) {
        plDataUnbind(uniSlot);
        uniSlot->acquire();
    }
    // The colour texture, the name and the number key on the kit too.
    select();
    if (plBase::sceneModel == nullptr)
        return;
    bindTextures();
    switchMeshes();
}

void plWork::invalidateFace() { faceSlot->invalidate(); }
void plWork::invalidateUniform() { uniSlot->invalidate(); }
void plWork::reloadFace(const plData& record) { plDataFaceReload(faceSlot, record); }

// --------------------------------------------------------------------- meshes

void plWork::switchMesh(std::uint32_t mesh, std::uint32_t mask)
{
    pmSceneModel* s = plBase::sceneModel;
    if (s == nullptr)
        return;
    // The mask has four bits per body level, the lowest of which counts: 0x101 shows the mesh at
    // levels 0 and 2 and hides it at level 1.
    const std::size_t levels = std::max<std::size_t>(1, s->switches.size());
    for (std::size_t i = 0; i < levels && i < s->subModels.size(); ++i) {
        zqModelInstance* in = s->subModels[i]->instance;
        if (in != nullptr && mesh < in->visibility1.size())
            in->visibility1[mesh] = std::uint8_t((mask >> (4 * i)) & 1u);
    }
}

void plWork::switchMeshes()
{
    const auto show = [this](std::uint32_t m) { switchMesh(m, kPlMeshAll); };
    const auto hide = [this](std::uint32_t m) { switchMesh(m, kPlMeshNone); };
    // Starting from nothing makes the outcome depend on the present flags alone, not on what an
    // earlier pass showed.
    for (std::uint32_t m = 0; m < kPlMeshCount; ++m)
        hide(m);
    for (std::uint32_t m : {0u, 13u, 17u, 14u})
        show(m);
    switchMesh(20, kPlMeshFar);
    if (keeperFlag == 0)
        show(9);
    else if (handVariant == 0)
        switchMesh(10, kPlMeshFar);
    else
        show(29);
    show((uniform.kitStyle & 1u) != 0 ? 37 : 36);
    for (std::uint32_t m : {24u, 23u, 3u, 22u, 2u, 21u, 1u})
        hide(m);
    // Set A on uses mesh 3 with 23 or 24; when off, the variant picks the pair 22 and 2 over 21
    // and 1.
    if (meshSetA == 1) {
        show(meshSetAVariant != 0 ? 24 : 23);
        show(3);
    } else {
        if (meshSetAVariant != 0) {
            show(22);
            show(2);
        } else {
            show(21);
            show(1);
        }
    }
    if (showMesh34 != 0)
        show(34);
    if (showMesh35 != 0)
        show(35);
    for (std::uint32_t m : {4u, 5u, 18u, 19u, 11u, 12u, 33u})
        hide(m);
    if (meshSetB != 0) {
        show(4);
    } else {
        show(5);
        if (uniform.meshChoiceB == 1)
            show(11);
        else if (uniform.meshChoiceB == 2)
            show(12);
        // A ready-made kit (source 0) does not show mesh 33.
        if (uniform.kitSource != 0 && uniform.meshChoiceC == 1)
            show(33);
        if (meshSetBVariant != 0) {
            show(19);
            hide(18);
        } else {
            show(18);
            hide(19);
        }
    }
    if (showMesh28 != 0)
        show(28);
    // Value 3, possible in the two stored bits, is treated like 2.
    if (meshSetC == 0) {
        show(6);
        show(25);
    } else if (meshSetC == 1) {
        show(7);
        show(26);
    } else {
        show(8);
        show(27);
    }
    if (uniform.meshChoiceA == 1)
        show(15);
    else if (uniform.meshChoiceA == 2)
        show(16);
    if (meshSetA == 0) {
        if (showMesh31 != 0)
            show(31);
        if (showMesh32 != 0)
            show(32);
    }
    if (showMesh30 != 0)
        show(30);
}

// ---------------------------------------------------------------------- build

pmModel* plWork::part(std::int32_t kind) const
{
    const std::int32_t i = partIndex(kind);
    pmSceneModel* s = plBase::sceneModel;
    // Null before build() and for an unknown kind. After it a part exists even when its model is
    // missing, because build() adds empty ones.
    if (i < 0 || s == nullptr || std::size_t(i) >= s->subModels.size())
        return nullptr;
    return s->subModels[std::size_t(i)];
}

void plWork::setParam(std::uint32_t id, const gpuTex* texture)
{
    // A null texture leaves the parameter as it was, so a resource that is not there yet does not
    // clear an earlier binding.
    if (texture != nullptr)
        mdlSetMaterialParam(plBase::sceneModel, id, texture->id);
}

void plWork::setParamId(std::uint32_t id, std::uint32_t drawId)
{
    mdlSetMaterialParam(plBase::sceneModel, id, std::uint16_t(drawId));
}

void plWork::bindKitTextures()
{
    const plDataUniRes* u = uniSlot->res();
    setParam(105, u != nullptr ? u->mainTexture : nullptr);
    setParam(112, u != nullptr ? u->reducedTexture : nullptr);
    // The contrast choice is an offset from the texture's draw id: id 300 with choice 1 binds 301.
    if (const gpuTex* t = ready(21))
        setParamId(113, std::uint32_t(t->id) + uniform.contrastChoice);
}

void plWork::bindTextures()
{
    const plDataUniRes* u = uniSlot->res();
    const plDataFaceRes* face = faceSlot->res();
    const plDataColourTexRes* colour = colourSlot->res();
    const plDataOverlayRes* overlay = overlaySlot->res();
    const plDataHigeRes* hair = hairSlot->res();
    const plDataBodyTexRes* skin = bodyTexSlot->res();
    const plDataKitRes* kit = kitSlot->res();
    const plDataNameRes* nameRes = nameSlot->res();
    const plDataNumRes* numberRes = numberSlot->res();
    const auto first = [](const plDataRes* r) -> gpuTex* {
        return r != nullptr && !r->textures.empty() ? r->textures.front() : nullptr;
    };
    bindKitTextures();
    setParam(101, face != nullptr ? face->faceTexture : nullptr);
    setParam(107, ready(9));
    setParam(110, ready(10));
    setParam(111, ready(11));
    setParam(200, face != nullptr ? face->faceTexture : nullptr);
    setParam(120, first(skin));
    // Without an emblem the parameter stays unbound.
    setParam(910, u != nullptr ? u->emblemTexture : nullptr);
    setParam(122, ready(0));
    setParam(106, ready(17));
    setParam(109, ready(20));
    setParam(906, first(colour));
    setParam(907, ready(12));
    setParam(908, ready(13));
    for (std::uint32_t k = 0; k < 4; ++k)
        setParam(204 + k, ready(4 + k));
    setParam(400, first(overlay));
    setParam(300, hair != nullptr ? hair->textureA : nullptr);
    setParam(301, hair != nullptr ? hair->textureB : nullptr);
    setParam(302, ready(8));
    setParam(901, kit != nullptr ? kit->kitTextures[0] : nullptr);
    setParam(980, kit != nullptr ? kit->kitTextures[1] : nullptr);
    setParam(981, kit != nullptr ? kit->kitTextures[2] : nullptr);
    setParam(902, nameRes != nullptr ? nameRes->texture() : nullptr);
    setParam(903, numberRes != nullptr ? numberRes->texture(0) : nullptr);
    // Textures 1 and 2 go to 905 and 904, not in numeric order.
    setParam(905, numberRes != nullptr ? numberRes->texture(1) : nullptr);
    setParam(904, numberRes != nullptr ? numberRes->texture(2) : nullptr);
}

void plWork::copyReferenceBones()
{
    // Cleared first, so a missing shared model 9 leaves the list empty rather than stale.
    referenceBones.clear();
    const zqModel* skeleton = sharedModel(9);
    if (skeleton == nullptr)
        return;
    const std::uint32_t n = skeleton->boneCount();
    referenceBones.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        referenceBones[i].value = std::int16_t(skeleton->parents()[i]);
        referenceBones[i].matrix = skeleton->initialMatrices()[i];
    }
}

zqMatrix plWork::eyeMatrix(std::int8_t shapeExtra)
{
    // The scale is (s x s + 5) / 6: shapeExtra 0 gives 1 and so the identity, 15 gives 5/6, and
    // -15 gives 1.5.
    const float s = 1.0f - float(shapeExtra) / 15.0f;
    const float sp = (s * s + 5.0f) / 6.0f;
    zqMatrix m = kZqIdentity;
    m.m[3][0] = 0.5f;
    m.m[3][1] = -0.5f;
    for (auto& row : m.m)
        for (float& e : row)
            e *= sp;
    // The offset was scaled along with the matrix, so taking it off again keeps the point (-0.5,
    // 0.5) fixed: for 15 the translation is about (-0.083, 0.083). The loop scaled m[3][3] too,
    // which is why it is set back to 1.
    m.m[3][0] -= 0.5f;
    m.m[3][1] += 0.5f;
    m.m[3][3] = 1.0f;
    return m;
}

void plWork::setEyes()
{
    faceTextureMatrix = eyeMatrix(data != nullptr ? data->shapeExtra : 0);
    pmModel* face = part(1);
    if (face == nullptr)
        return;
    // The face model's base texture matrix; its eye materials take it with
    // no further offset.
    face->nodeBase = faceTextureMatrix;
    face->setNodeOffset("mat_eyeL", 0.0f, 0.0f);
    face->setNodeOffset("mat_eyeR", 0.0f, 0.0f);
}

void plWork::build()
{
    if (plBase::sceneModel != nullptr)
        return;
    auto* s = new plWorkScene(this);
    plBase::sceneModel = s;
    for (std::uint32_t i = 0; i < 3; ++i)
        s->addSwitch(new plWorkLevel(kPlWorkLevels[i], s, i));

    // The body at its detail levels. The level and mesh switches address
    // the parts by index, so there is exactly one body per level: a pack
    // with fewer gives empty ones, the entries past them are not bodies.
    plDataBodyRes* body = bodySlot->res();
    const auto entry = [body](std::size_t i) -> zqModel* {
        return body != nullptr && i < body->models.size() ? body->models[i] : nullptr;
    };
    // The first body supplies the bone block that the other parts read, so it has to be made
    // before them.
    auto* first = new pmModel(entry(0), nullptr, -1);
    s->addSubModel(first);
    s->fade = new pmSceneFade();
    s->fade->body = first;
    s->skeletonSource = first;
    s->boneBlock = first->palette;
    s->boneCount = first->boneCount();
    for (std::size_t i = 1; i < 3; ++i) {
        auto* lod = new pmModel(entry(i), nullptr, -1);
        s->addSubModel(lod);
        // The shared count is the smallest among the levels that have bones, 60, 40 and 0 giving
        // 40, so a part is not hung from a bone that one of them lacks.
        if (lod->boneCount() != 0)
            s->boneCount = std::min(s->boneCount, lod->boneCount());
        // A level with more bones than the first body would read past its
        // block: it keeps its own bones at rest.
        if (s->boneBlock != nullptr && lod->boneCount() <= first->boneCount())
            lod->useExternalPalette(s->boneBlock);
    }

    const zqMatrix* bones = s->boneBlock;
    // Adds an entry even without a model, since leaving one out would shift the indices in
    // kPartIndex. The order of the calls below fixes those indices.
    const auto hang = [&](zqModel* d, std::int32_t bone) {
        // A bone past the shared block has nothing to hang from.
        const bool fits = bones != nullptr && bone >= 0 && std::uint32_t(bone) < s->boneCount;
        s->addSubModel(new pmModel(d, fits ? bones : nullptr, fits ? bone : -1));
    };
    const plDataFaceRes* face = faceSlot->res();
    hang(face != nullptr ? face->headModel : nullptr, 16);
    const plDataHigeRes* hair = hairSlot->res();
    hang(hair != nullptr && !hair->models.empty() ? hair->models.front() : nullptr, 16);
    const plDataKitRes* kit = kitSlot->res();
    hang(kit != nullptr ? kit->model() : nullptr, 0);
    std::uint32_t hands[2];
    handModels(&hands[0], &hands[1]);
    hang(sharedModel(hands[0]), 19);
    hang(sharedModel(hands[1]), 20);

    // Feature bit 24 adds two models at indices 8 and 9, past the range of plWorkLevel; bit 25
    // picks the shared model of the first. The second starts invisible.
    const std::uint32_t features = dsFeatureMask();
    if ((features & 0x1000000u) != 0) {
        auto* light = new pmModelKind4(sharedModel((features & 0x2000000u) != 0 ? 6 : 7));
        if (s->boneBlock != nullptr)
            light->useExternalPalette(s->boneBlock);
        s->addSubModel(light);
        auto* copy = new pmModel(sharedModel(6), nullptr, -1);
        copy->visible = 0;
        if (s->boneBlock != nullptr)
            copy->useExternalPalette(s->boneBlock);
        s->addSubModel(copy);
    }
    const std::uint8_t* d = mdlObjCurrent != nullptr ? mdlObjCurrent->description() : nullptr;
    const std::int32_t mode = d != nullptr ? std::int32_t(word(d, 276)) : 0;
    // Mode 1 adds no shadow. Mode 0, also used without a description, takes ready texture 1 with
    // factor 1.0, and mode -1 takes texture 0 with 2.5; a missing texture falls back to the
    // shadow's own texture source.
    if (mode != 1) {
        gpuTex* t = mode >= -1 && mode < 0x7FFF ? ready(std::uint32_t(mode + 1)) : nullptr;
        auto* quad = new dsBlobShadow(sharedModel(6), t != nullptr ? &t->deviceTexture : dsBlobShadowTextureSource(),
                                      mode == 0 ? 1.0f : 2.5f, -1);
        quad->colour = 0x80FFFFFFu;
        s->addAttached(quad);
    }

    // These steps address the parts by index or by material, so they come after the last sub-model
    // has been added.
    bindTextures();
    switchMeshes();
    copyReferenceBones();
    setEyes();
    linkParts();
    state = 2;
    // The figure stands where the model was placed before it was built.
    onPlaced();
}

void plWork::linkParts()
{
    pmSceneModel* s = plBase::sceneModel;
    if (anmSkeleton* b = bodySkeleton()) {
        // Pairs such as 19 and 20, the bones the hands hang from, mirror each other; they are
        // committed together after the last one is set.
        const std::uint16_t pairs[7][2] = {{11, 12}, {14, 15}, {17, 18}, {19, 20}, {1, 2}, {4, 5}, {7, 8}};
        for (const auto& p : pairs)
            b->setMirrorPair(p[0], p[1]);
        b->commitMirrorPairs();
        b->setRootMatrix(worldMatrix());
    }
    // Points one slot of an attached part at a bone of the body's block: face slot 19 takes bone
    // 10. With the part missing or the bone outside the shared count, no override is set.
    const auto link = [s](pmModel* m, std::uint32_t slot, std::uint32_t bone) {
        if (m != nullptr && s->boneBlock != nullptr && bone < s->boneCount)
            m->setOverride(s->boneBlock, slot, bone);
    };
    link(part(0), 2, 13);
    link(part(1), 19, 10);
    link(part(1), 20, 13);
    link(part(5), 1, 7);
    link(part(5), 2, 8);
    link(part(5), 3, 21);
    link(part(5), 4, 22);
    s->level = 0;
    s->previousLevel = 0;
    // Level 0 is applied here, so the visibility of the parts is settled as soon as the figure is
    // built.
    s->applyLevel(0);
    s->levelLock = 0;
    const float top[3] = {0.5f, gMdlHumanMarkerHeight, 0.1f};
    s->addMarker(top, 3);
    const float foot[3] = {gMdlHumanMarkerFoot, 0.0f, gMdlHumanMarkerFoot};
    s->addMarker(foot, -1);
    // The result decides whether boneScale() reads proportionScales or answers 1.
    proportioned = plApplyBodyProportions(part(2), data, bodyShape, proportionScales) ? 1 : 0;
}

// ---------------------------------------------------------- the channel's model

anmSkeleton* plWork::bodySkeleton()
{
    pmSceneModel* s = plBase::sceneModel;
    return s != nullptr && s->skeletonSource != nullptr ? s->skeletonSource->skeleton : nullptr;
}

anmSkeleton* plWork::partSkeleton(std::uint32_t kind)
{
    // Kinds other than these four give null, as does a part that is not built.
    switch (kind) {
    case kPartBody:
        return bodySkeleton();
    case kPartFace:
    case kPartLeftHand:
    case kPartRightHand: {
        pmModel* m = part(std::int32_t(kind));
        return m != nullptr ? m->skeleton : nullptr;
    }
    default:
        return nullptr;
    }
}

void plWork::onPlaced() { mdlPlaceFigure(plBase::sceneModel, *this); }

float plWork::boneScale(std::uint32_t bone) const
{
    return proportioned != 0 ? plBodyProportionScale(proportionScales, bone) : 1.0f;
}

bool plWork::hiddenEverywhere() const
{
    const pmSceneModel* s = plBase::sceneModel;
    // Needs state 2: a figure still loading is not counted as hidden.
    return state == 2 && s != nullptr && s->hidden != 0;
}
