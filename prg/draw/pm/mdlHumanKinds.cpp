// The eight kinds of human model: which parts each has (and at which
// sub-model index), which costume it wears, its costume textures, its
// distance levels and the mesh groups it shows.
#include <cmath>

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlHuman.h"
#include "prg/draw/pm/plManager.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/system/utility/sysMath.h"
#include "zq/gpuTex.h"
#include "zq/zqUniqueId.h"

namespace {

// Index of each part kind 0..6, -1 when absent.
std::int32_t lookUp(const std::int32_t (&table)[7], std::int32_t kind)
{
    // A kind outside 0..6 gets the same -1 as an absent part, so callers have one case to test and
    // the table is not read out of bounds.
    return kind >= 0 && kind < 7 ? table[kind] : -1;
}

// Read as kind to sub-model index: kind 0 is sub-model 2, kind 2 is sub-model 0, and kinds 5 and 6
// are absent.
constexpr std::int32_t kPlain[7] = {2, 1, 0, 3, 4, -1, -1};
// Sub-models 1 and 2 belong to no kind here and in kJudge. The models that use these two tables
// are also the ones that add distance switches.
constexpr std::int32_t kLevelled[7] = {4, 3, 0, 5, 6, -1, -1};
constexpr std::int32_t kBearer[7] = {-1, -1, 0, 1, 2, -1, -1};
constexpr std::int32_t kJudge[7] = {4, 3, 0, 5, 6, 7, 8};

// The old pack is unbound while the slot still holds its key. The new key must be in place before
// the acquire, which is given nothing but the slot.
void selectFile(mdlHumanBase* h, std::uint32_t file)
{
    plDataTexPack* slot = h->costumeSlot;
    if (slot == nullptr)
        return;
    plDataUnbind(slot);
    slot->key = file;
    plDataTexPackAcquire(slot);
}

// Threshold i goes with pattern i, and each switch is handed to the scene model. The scene model
// is not tested for null, so it must exist before this is called.
void addSwitches(mdlHumanBase* h, const float (&thresholds)[3], const std::uint32_t (&patterns)[3])
{
    pmSceneModel* s = h->plBase::sceneModel;
    for (int i = 0; i < 3; ++i)
        s->addSwitch(new mdlHumanSwitch(thresholds[i], s, h, patterns[i]));
}

// Null without a manager; callers pass that null on as the parameter's texture.
gpuTex* ready(std::uint32_t i)
{
    plManager* m = plManager::peek();
    return m != nullptr ? m->readyTexture(i) : nullptr;
}

// The angle wrapped into [-pi, pi).
float wrap(float a)
{
    constexpr float kPi = 3.14159265358979f;
    // One turn is taken off per pass, so 4.0 becomes about -2.283. Pi itself goes to -pi, which
    // keeps the range half open.
    while (a >= kPi)
        a -= 2.0f * kPi;
    while (a < -kPi)
        a += 2.0f * kPi;
    return a;
}

}  // namespace

// ------------------------------------------------------------- polo shirt

std::int32_t mdlHumanPoloShirt::partIndex(std::int32_t kind) const { return lookUp(kPlain, kind); }
void mdlHumanPoloShirt::selectCostume() { selectFile(this, 447); }
void mdlHumanPoloShirt::setCostumeTextures() { setParam(105, costumeTexture(0)); }

// ------------------------------------------------------------------ shadow

mdlHumanShadow::mdlHumanShadow()
{
    // The black texture is made after this call, so setCommonTextures has it to hand out only once
    // the constructor is past that point.
    construct();
    // Its own black 16 x 16: every texture of the figure is replaced by it.
    black = new gpuTex(kGpuTexPaletted, 16, 16, 0);
    // Only entry 0 is written: colour 0, 0, 0 with a fourth byte of 255.
    if (black->palette != nullptr) {
        black->palette[0] = 0;
        black->palette[1] = 0;
        black->palette[2] = 0;
        black->palette[3] = 255;
    }
    // The id belongs to this object: it is taken before the upload is requested and given back in
    // the destructor.
    black->id = std::uint16_t(zqAllocUniqueId());
    black->update();
    black->requestUpload();
}

mdlHumanShadow::~mdlHumanShadow()
{
    if (black != nullptr) {
        // The id is read out of the texture, so it must be freed before release gives up this
        // object's hold on it.
        zqFreeUniqueId(black->id);
        black->release();
    }
    black = nullptr;
}

std::int32_t mdlHumanShadow::partIndex(std::int32_t kind) const { return lookUp(kLevelled, kind); }

void mdlHumanShadow::selectCostume()
{
    // No costume.
}

// There is no costume pack to read from. Parameters 105, 37001 and 37002, which other kinds fill
// from their costume, get the black texture in setCommonTextures.
void mdlHumanShadow::setCostumeTextures() {}

void mdlHumanShadow::createDistanceSwitches()
{
    // The first two thresholds share pattern 1 and pattern 0 is not used, unlike the head coach
    // and the judge, which step through 0, 1 and 2.
    addSwitches(this, {0.5f, 0.1f, 0.07f}, {1, 1, 2});
}

void mdlHumanShadow::setCommonTextures()
{
    for (std::uint32_t id : {105u, 37001u, 37002u, 101u, 103u, 104u, 200u, 204u, 205u, 206u, 400u, 301u, 901u, 980u,
                             981u})
        setParam(id, black);
}

// -------------------------------------------------------------------- suit

std::int32_t mdlHumanSuit::partIndex(std::int32_t kind) const { return lookUp(kPlain, kind); }
void mdlHumanSuit::selectCostume() { selectFile(this, 457); }
void mdlHumanSuit::setCostumeTextures()
{
    setParam(105, costumeTexture(0));
    setParam(37001, costumeTexture(1));
}

// -------------------------------------------------------- stretcher bearer

std::int32_t mdlHumanTankaman::partIndex(std::int32_t kind) const { return lookUp(kBearer, kind); }

void mdlHumanTankaman::selectCostume()
{
    // Missing data counts as face variant 0. Each costume variant has a block of four files, 459
    // to 462 plus 4 x variant: face variant 3 with variant 2 gives 460 + 8 = 468. Face variants
    // above 5 fall back to base 461.
    const std::uint32_t fv = data != nullptr ? data->faceVariant : 0;
    std::uint32_t base = 461;
    if (fv == 4 || fv == 5)
        base = 459;
    else if (fv == 2 || fv == 3)
        base = 460;
    else if (fv == 1)
        base = 462;
    selectFile(this, base + 4 * variant);
}

void mdlHumanTankaman::setCostumeTextures()
{
    setParam(200, costumeTexture(2));
    // Parameters 204 to 207 take the manager's shared textures 4 to 7, not textures of the costume
    // pack.
    for (std::uint32_t k = 0; k < 4; ++k)
        setParam(204 + k, ready(4 + k));
    setParam(105, costumeTexture(0));
    setParam(37002, costumeTexture(1));
    for (std::uint32_t id = 37100; id <= 37103; ++id)
        setParam(id, costumeTexture(2));
    setParam(37104, costumeTexture(3));
    setParam(37105, costumeTexture(4));
    setParam(37106, costumeTexture(5));
    setParam(37108, costumeTexture(6));
    setParam(37110, costumeTexture(7));
    setParam(37112, costumeTexture(8));

    // All ten groups are cleared first, so a group shown for an earlier face or sub-variant does
    // not stay visible.
    for (std::uint32_t g = 0; g <= 9; ++g)
        setPartVisibleBits(g, 0);
    setPartVisibleBits(0, 1);
    setPartVisibleBits(1, 1);
    const std::uint32_t fv = data != nullptr ? data->faceVariant : 0;
    // Stays -1 for a face variant above 5, and then none of the groups 2, 7, 8 and 9 is shown. The
    // cases match those of selectCostume, so change the two together.
    std::int32_t group = -1;
    if (fv == 0)
        group = 8;
    else if (fv == 1)
        group = 9;
    else if (fv == 2 || fv == 3)
        group = 7;
    else if (fv == 4 || fv == 5)
        group = 2;
    if (group >= 0)
        setPartVisibleBits(std::uint32_t(group), 1);
    // Sub-variants 0 to 3 give groups 3 to 6. A larger value would reach the face groups that
    // start at 7.
    setPartVisibleBits(subVariant + 3, 1);
}

// --------------------------------------------------------------- head coach

std::int32_t mdlHumanHeadcoach::partIndex(std::int32_t kind) const { return lookUp(kLevelled, kind); }

void mdlHumanHeadcoach::selectCostume()
{
    // Variant 0 and variants above 3 keep this file.
    std::uint32_t file = 441;
    if (variant == 1)
        file = 442;
    else if (variant == 2)
        file = 437;
    else if (variant == 3)
        file = 438;
    selectFile(this, file);
}

void mdlHumanHeadcoach::setCostumeTextures()
{
    setParam(105, costumeTexture(0));
    setParam(37001, costumeTexture(1));
}

void mdlHumanHeadcoach::createDistanceSwitches() { addSwitches(this, {0.095f, 0.07f, 0.05f}, {0, 1, 2}); }

// ----------------------------------------------------------------- training

std::int32_t mdlHumanTraining::partIndex(std::int32_t kind) const { return lookUp(kPlain, kind); }
void mdlHumanTraining::selectCostume() { selectFile(this, 445); }

void mdlHumanTraining::setCostumeTextures()
{
    setParam(105, costumeTexture(0));
    // The variant changes only this texture (entry 1 or 2); the entries after it are the same for
    // both.
    setParam(37160, costumeTexture(variant != 0 ? 2 : 1));
    setParam(37162, costumeTexture(3));
    setParam(37163, costumeTexture(4));
    setParam(37164, costumeTexture(5));
    // Everything is hidden first. Then groups 0 and 7 are shown, with either 2 and 5 or 1 and 4 by
    // sub-variant; group 6 stays hidden.
    for (std::uint32_t g = 0; g <= 7; ++g)
        setPartVisibleBits(g, 0);
    setPartVisibleBits(0, 0x111);
    setPartVisibleBits(7, 0x111);
    if (subVariant == 1) {
        setPartVisibleBits(2, 0x111);
        setPartVisibleBits(5, 0x111);
    } else {
        setPartVisibleBits(1, 0x111);
        setPartVisibleBits(4, 0x111);
    }
    if (keeperParts != 0)
        setPartVisibleBits(3, 0x111);
}

// ------------------------------------------------------------- formal suit

std::int32_t mdlHumanFormalSuit::partIndex(std::int32_t kind) const { return lookUp(kPlain, kind); }
void mdlHumanFormalSuit::selectCostume() { selectFile(this, 434); }
void mdlHumanFormalSuit::setCostumeTextures()
{
    setParam(105, costumeTexture(0));
    setParam(37001, costumeTexture(1));
}

// -------------------------------------------------------------------- judge

std::int32_t mdlHumanJudge::partIndex(std::int32_t kind) const { return lookUp(kJudge, kind); }
// The variant is added without a limit, so variant 3 gives file 451 and a new variant needs the
// file number that follows.
void mdlHumanJudge::selectCostume() { selectFile(this, 448 + variant); }
void mdlHumanJudge::createDistanceSwitches() { addSwitches(this, {0.095f, 0.07f, 0.05f}, {0, 1, 2}); }

void mdlHumanJudge::setCostumeTextures()
{
    setParam(105, costumeTexture(0));
    setParam(37001, costumeTexture(1));
    setParam(37002, costumeTexture(2));
    setParam(37090, costumeTexture(3));
    setParam(37091, costumeTexture(4));

    // The props: body pack entries 3, 4 and 5, hidden, in the hands.
    pmSceneModel* s = plBase::sceneModel;
    plDataBodyRes* body = bodySlot != nullptr ? bodySlot->res() : nullptr;
    const std::int32_t bones[3] = {19, 20, 19};
    for (std::size_t k = 0; k < 3; ++k) {
        // A missing model gives a null m, but the prop is still made, so the number and order of
        // the added sub-models do not depend on the body pack.
        zqModel* m = body != nullptr && 3 + k < body->models.size() ? body->models[3 + k] : nullptr;
        // A bone outside the block must not be used as a parent; null with -1 is the same "no
        // parent" pair that attachProp uses.
        const bool fits = s->boneBlock != nullptr && std::uint32_t(bones[k]) < s->boneCount;
        auto* prop = new pmModel(m, fits ? s->boneBlock : nullptr, fits ? bones[k] : -1);
        prop->visible = 0;
        s->addSubModel(prop);
        props[k] = prop->skeleton;
    }

    // 0x30000000 is also the "off" value of mdlHumanSetProp. Groups 15 to 18 and 20 to 24 keep it
    // until a prop is switched on.
    for (std::uint32_t g = 0; g <= 24; ++g)
        setPartVisibleBits(g, 0x30000000u);
    for (std::uint32_t g : {0u, 3u, 4u, 6u, 7u, 8u, 9u, 10u, 14u})
        setPartVisibleBits(g, 0x30000111u);
    // Groups 5 and 11 leave out bit 0 of the usual 0x111, and group 19 has only that bit of it, so
    // 19 shows exactly where 5 and 11 do not.
    setPartVisibleBits(5, 0x30000110u);
    setPartVisibleBits(11, 0x30000110u);
    setPartVisibleBits(19, 0x30000001u);
    // Picks one of two pairs, groups 1 and 12 or groups 2 and 13. A value of exactly 15 takes the
    // second pair.
    if (datmanMatchEnvironmentValue() > 15.0f) {
        setPartVisibleBits(1, 0x30000111u);
        setPartVisibleBits(12, 0x30000111u);
    } else {
        setPartVisibleBits(2, 0x30000111u);
        setPartVisibleBits(13, 0x30000111u);
    }
    // The groups were just reset without going through mdlHumanSetProp, so its record has to be
    // cleared to match.
    propBits = 0;
}

void mdlHumanSetProp(mdlHumanJudge* model, std::uint32_t n, bool on)
{
    // propBits holds one bit per group, and a shift by 32 or more would be undefined.
    if (model == nullptr || n >= 32)
        return;
    model->setPartVisibleBits(n, on ? 0x30011111u : 0x30000000u);
    if (on)
        model->propBits |= 1u << n;
    else
        model->propBits &= ~(1u << n);
}

bool mdlHumanHasProp(const mdlHumanJudge* model, std::uint32_t n)
{
    // Answers from propBits alone: a group that setCostumeTextures made visible still counts as
    // false here.
    return model != nullptr && n < 32 && (model->propBits & (1u << n)) != 0;
}

// ---------------------------------------------------------- props in hand

namespace {

void attachProp(mdlHumanBase* model, bool show, std::int32_t bone, bool turn)
{
    pmSceneModel* s = model != nullptr ? model->plBase::sceneModel : nullptr;
    // The prop is sub-model 8, so at least nine sub-models are needed; with fewer, nothing
    // changes.
    if (s == nullptr || s->subModels.size() <= 8)
        return;
    pmModel* prop = s->subModels[8];
    prop->visible = show ? 1 : 0;
    // Without a body skeleton or a valid bone the prop is detached, yet it keeps the visibility
    // just set.
    if (model->bodySkeleton() != nullptr && s->boneBlock != nullptr && std::uint32_t(bone) < s->boneCount)
        prop->setParent(s->boneBlock, bone);
    else
        prop->setParent(nullptr, -1);
    anmSkeleton* k = prop->skeleton;
    if (k == nullptr)
        return;
    if (turn) {
        zqMatrix rx, ry, r;
        // About -135 degrees around X and -155 around Y, combined in that order. Both angles are
        // already in range, so wrap returns them unchanged.
        zqMatrixRotationX(&rx, wrap(-2.35f));
        zqMatrixRotationY(&ry, wrap(-2.7f));
        zqMatrixMultiply(&r, &rx, &ry);
        zqQuaternion q;
        sysMatrixToQuaternion(&r, &q);
        k->setRootRotation(q);
    }
    // Runs last, with or without the turn, so that the new parent and root rotation both reach the
    // bones.
    k->updateAll();
}

}  // namespace

// Both functions move the same sub-model 8, so attaching it to one bone takes it off the other.
void mdlHumanAttachPropR(mdlHumanBase* model, bool show) { attachProp(model, show, 20, true); }
void mdlHumanAttachPropL(mdlHumanBase* model, bool show) { attachProp(model, show, 19, false); }
