/*
 * Poses skinned models, places them in the world and draws them with the shading of the current
 * object. A model with its own palette is posed in updateBones: the skeleton is evaluated, bone
 * scales are multiplied in, overrides replace single bones, and handPalette passes the result to
 * the instance. A model on an external palette skips all that and only hands the matrices over
 * again. Parent and override matrices are kept as pointers, so they must outlive their use. The
 * light-pass model draws once per enabled point, and the rigid models have no palette.
 */
#include "prg/draw/pm/pmModel.h"

#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/st/stPackView.h"
#include "platform/pfGpu.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqUnbuilt.h"

namespace {

zqMatrix identity()
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    return m;
}

// Without a device backend this does nothing, so the draw code needs no check of its own.
void setRegister(std::uint32_t reg, const float v[4])
{
    if (pf::GpuBackend* b = zqGpuBackendIfDevice())
        b->setVertexShaderConstantF(reg, v, 1);
}

}  // namespace

// ---- pmModel --------------------------------------------------------------------------------

pmModel::pmModel(zqModel* data, const zqMatrix* parentMatrices, std::int32_t parentBoneIndex)
    : dsSubModel(static_cast<zqModel*>(nullptr))
{
    nodeBase = identity();
    setModel(data);
    if (data != nullptr) {
        skeleton = pmSkeletonFromModel(data);
        bones_ = data->boneCount();
        palette = new zqMatrix[bones_ ? bones_ : 1];
        for (std::uint32_t i = 0; i < bones_; ++i)
            palette[i] = identity();
        // The trailing parentheses zero the array: a null entry is what tells updateBones that a
        // bone has no override.
        overrides = new const zqMatrix*[bones_ ? bones_ : 1]();
    }
    setParent(parentMatrices, parentBoneIndex);
    handPalette();
}

pmModel::~pmModel()
{
    // The skeleton and palette belong to the model only until useExternalPalette; the scales and
    // the override table are its own in either case.
    if (externalPalette == 0) {
        delete skeleton;
        delete[] palette;
    }
    delete[] boneScales;
    delete[] overrides;
}

void pmModel::setParent(const zqMatrix* matrices, std::int32_t bone)
{
    // A null array or a negative bone detaches the model. Otherwise bone 3 keeps the address
    // matrices + 3, so later changes to that matrix are picked up without another call.
    if (matrices != nullptr && bone >= 0) {
        parentMatrix = matrices + bone;
        parentBone = bone;
    } else {
        parentMatrix = nullptr;
        parentBone = -1;
    }
}

void pmModel::setOverride(const zqMatrix* matrices, std::uint32_t bone, std::uint32_t index)
{
    if (overrides != nullptr && bone < bones_)
        overrides[bone] = matrices + index;
}

const zqMatrix* pmModel::getBoneScale(std::uint32_t i) const
{
    return boneScales != nullptr && i < bones_ ? &boneScales[i] : nullptr;
}

void pmModel::draw()
{
    if (mdlObjCurrent != nullptr)
        mdlObjCurrent->shadeAt(position.x, position.y, position.z);
    dsSubModel::draw();
}

void pmModel::setWorld(const zqMatrix& m)
{
    // updateBones returns early for an external palette, so this is where its current matrices are
    // copied again.
    if (externalPalette != 0)
        handPalette();
    if (parentMatrix != nullptr)
        zqMatrixMultiply(&world, parentMatrix, &m);
    else
        world = m;
}

void pmModel::updateBones()
{
    if (externalPalette != 0 || palette == nullptr)
        return;
    if (skeleton != nullptr)
        pmSkeletonEvaluate(skeleton, palette, bones_);
    if (boneScales != nullptr)
        for (std::uint32_t i = 0; i < bones_; ++i) {
            // The product goes through a temporary because palette[i] is also an input. The corner
            // is then set back to 1, since a scale record such as {2, 2, 2, 0} would otherwise
            // leave 0 there.
            zqMatrix r;
            zqMatrixMultiply(&r, &palette[i], &boneScales[i]);
            r.m[3][3] = 1.0f;
            palette[i] = r;
        }
    if (overrides != nullptr) {
        // setWorld already multiplies the parent into the world matrix, so its inverse takes it
        // out of the override, or it would count twice. An override equal to the parent matrix
        // gives an identity palette entry. Overrides come last and discard the bone's evaluated
        // pose and scale.
        if (parentMatrix != nullptr) {
            zqMatrix inverse;
            zqMatrixInverse(&inverse, parentMatrix);
            for (std::uint32_t i = 0; i < bones_; ++i)
                if (overrides[i] != nullptr)
                    zqMatrixMultiply(&palette[i], overrides[i], &inverse);
        } else {
            for (std::uint32_t i = 0; i < bones_; ++i)
                if (overrides[i] != nullptr)
                    palette[i] = *overrides[i];
        }
    }
    handPalette();
}

void pmModel::handPalette()
{
    // The instance skins with the palette it is given; `bones` is only the
    // buffer the draw fills with the skinning matrices.
    if (palette != nullptr && bones_ != 0) {
        bones.assign(palette, palette + bones_);
        // An instance with a different bone count is not given this palette, whose length would
        // not fit it.
        if (instance != nullptr && instance->boneCount() == bones_)
            instance->setBonePalette(palette);
    }
}

void pmModel::resetBoneScales()
{
    delete[] boneScales;
    boneScales = new zqMatrix[bones_ ? bones_ : 1];
    for (std::uint32_t i = 0; i < bones_; ++i)
        boneScales[i] = identity();
}

// There must be at least as many records as bones. Each record fills one diagonal, and earlier
// scales are dropped first.
void pmModel::setBoneScales(const float (*records)[4])
{
    resetBoneScales();
    for (std::uint32_t i = 0; i < bones_; ++i)
        for (int k = 0; k < 4; ++k)
            boneScales[i].m[k][k] = records[i][k];
}

// Only the first call frees the model's own skeleton and palette; later calls just swap the
// pointer. The caller keeps ownership of the array, which needs one matrix per bone because
// handPalette copies that many.
void pmModel::useExternalPalette(zqMatrix* matrices)
{
    if (externalPalette == 0) {
        delete skeleton;
        delete[] palette;
    }
    skeleton = nullptr;
    palette = matrices;
    externalPalette = 1;
    handPalette();
}

// ---- light-pass model -----------------------------------------------------------------------

pmModelKind4::pmModelKind4(zqModel* data) : pmModel(data, nullptr, -1)
{
    dsScene* current = scene();
    const std::int32_t id = current != nullptr ? current->id : -1;
    // If the move reports false, a model that is still in a scene leaves all of them.
    if (!dsSceneObjMoveToWideCopy(this, id) && inScene != 0)
        leaveAllScenes();
}

void pmModelKind4::setWorld(const zqMatrix& m) { world = m; }

// The external palette is handed over here because this class's setWorld does not do it. Skeleton,
// scales and overrides are not applied.
void pmModelKind4::updateBones()
{
    if (externalPalette != 0)
        handPalette();
}

void pmModelKind4::draw()
{
    mdlObj* current = mdlObjCurrent;
    const float a = current != nullptr ? current->shadeAt(position.x, position.y, position.z) : 0.0f;
    const std::uint8_t* d = current != nullptr ? current->description() : nullptr;
    const float s1 = d != nullptr ? stReadFloat(d + 264) : 0.0f;
    const float s2 = d != nullptr ? stReadFloat(d + 268) : 0.0f;
    zqGpuInvalidateStreamCaches();
    zqGpuSetBlendOn();
    zqGpuSetDepthEnable(1);
    // The shade value takes up to 30 percent off for values from 0 to 1: with a = 0.5 and s2 = 2
    // the last component is 0.85 * 2 = 1.7.
    const float r55[4] = {0.0f, 0.0f, 0.0f, (1.0f - 0.3f * a) * s2};
    setRegister(55, r55);
    const float r56[4] = {s1, 0.0f, 0.0f, 0.0f};
    setRegister(56, r56);
    if (current != nullptr) {
        // The limit applies before disabled points are skipped: with five points and a kind of 3,
        // only the first three are looked at, and a disabled one is not replaced by the fourth.
        const std::size_t n = current->points.size() < std::size_t(kind) ? current->points.size() : std::size_t(kind);
        for (std::size_t i = 0; i < n; ++i) {
            const mdlObjPoint* p = current->points[i];
            if (p->enabled == 0)
                continue;
            const float r57[4] = {p->direction[0], p->direction[1], p->direction[2], 1.0f};
            setRegister(57, r57);
            current->shadeAt(position.x, position.y, position.z);
            dsSubModel::draw();
        }
    }
    zqGpuSetBlendOff();
}

// ---- rigid and attached models --------------------------------------------------------------

pmRigidModel::pmRigidModel(zqModel* data) : dsSubModel(data) {}

void pmRigidModel::draw()
{
    if (mdlObjCurrent != nullptr)
        mdlObjCurrent->shadeAt(position.x, position.y, position.z);
    dsSubModel::draw();
}

pmAttachedModel::pmAttachedModel(zqModel* data) : pmRigidModel(Empty{}) { dsSubModel::setModel(data); }

void pmAttachedModel::setWorld(const zqMatrix& m)
{
    if (parentMatrix != nullptr)
        zqMatrixMultiply(&world, parentMatrix, &m);
    else
        world = m;
}

// ---- helpers --------------------------------------------------------------------------------

void mdlSetPartVisibleBits(std::uint32_t part, zqModelInstance* const* subModels, std::uint32_t count,
                           std::uint32_t mask)
{
    // Bit c of the mask goes to model c: mask 5 with three models shows the part on 0 and 2 and
    // hides it on 1. Null models and those without that part are passed over. The count must not
    // exceed 32, the width of the mask.
    for (std::uint32_t c = 0; c < count; ++c) {
        zqModelInstance* inst = subModels[c];
        if (inst != nullptr && part < inst->visibility1.size())
            inst->visibility1[part] = std::uint8_t((mask >> c) & 1u);
    }
}
