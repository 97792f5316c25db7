/*
 * Answers questions about a figure and passes changes on to it, tolerating a null model. Placement
 * and bone queries go to the anmModel itself; materials, fade, level and the bone block are
 * reached through its scene model, which may be absent. Positions and points cross here in game
 * units and directions as unit-free vectors, with y negated on the way between the two spaces.
 */
#include "prg/draw/pm/mdlAccess.h"

#include <cmath>

#include "prg/draw/anm/anmMath.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqTexKey.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Row vector times matrix, so the translation sits in row 3: a point with w = 1 is moved by it,
// while a direction with w = 0 is only turned and scaled.
zqVec4 timesMatrix(const zqVec4& p, const zqMatrix& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2],
            p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3]};
}

// Static because mdlNodeWorldMatrix returns a reference, which must outlive the call.
const zqMatrix& identity()
{
    static zqMatrix m = [] {
        zqMatrix r;
        zqMatrixIdentity(&r);
        return r;
    }();
    return m;
}

}  // namespace

void mdlSetPosition(anmModel* model, const zqVec4& p)
{
    if (model != nullptr)
        model->setPositionGame(p.x, p.y, p.z);
}

zqVec4 mdlGetPosition(anmModel* model)
{
    return model != nullptr ? model->positionGame() : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
}

void mdlSetFacing(anmModel* model, std::uint16_t angle)
{
    if (model != nullptr)
        model->setFacing(float(angle));
}

void mdlSetRotation(anmModel* model, const zqQuaternion& rotation)
{
    if (model != nullptr)
        model->setRotation(rotation);
}

void mdlRotateAboutAxis(anmModel* model, std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    if (model == nullptr)
        return;
    zqMatrix rx, ry, r;
    // A full turn is 65536 steps, so 16384 becomes pi / 2.
    zqMatrixRotationX(&rx, float(a) * 2.0f * kPi / 65536.0f);
    zqMatrixRotationY(&ry, float(b) * 2.0f * kPi / 65536.0f);
    zqMatrixMultiply(&r, &rx, &ry);
    const zqVec4 axis4 = timesMatrix({0.0f, 0.0f, 1.0f, 0.0f}, r);
    const zqVec3 axis{axis4.x, axis4.y, axis4.z};
    const zqQuaternion turn = zqQuaternionRotationAxis(&axis, float(c) * 2.0f * kPi / 65536.0f);
    // The turn is combined with the rotation the model has now, so repeated calls add up instead
    // of replacing one another.
    model->setRotation(anmQuatMultiply(model->rotation, turn));
}

zqVec4 mdlGetBonePos(anmModel* model, std::uint32_t bone)
{
    zqVec4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (model != nullptr)
        model->bonePointGame(bone, nullptr, &p);
    return p;
}

zqVec4 mdlGetBoneAxis(anmModel* model, std::uint32_t bone)
{
    zqVec3 a{0.0f, 0.0f, 0.0f};
    if (model != nullptr)
        model->boneAxis(bone, &a);
    // Only the sign of y changes: a direction has no length in game units to convert, and w = 0
    // keeps later transforms from translating it.
    return {a.x, -a.y, a.z, 0.0f};
}

zqVec4 mdlTransformByBone(anmModel* model, std::uint32_t bone, const zqVec4& point)
{
    zqMatrix w;
    if (model == nullptr || !model->boneWorldMatrix(bone, &w))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    // Game units become metres with y up before the bone's matrix applies: (256, -512, 0) enters
    // as (1, 2, 0). The result goes back by the inverse steps, with w left unscaled.
    const zqVec4 m = timesMatrix({point.x / 256.0f, -point.y / 256.0f, point.z / 256.0f, 1.0f}, w);
    return {m.x * 256.0f, -m.y * 256.0f, m.z * 256.0f, m.w};
}

bool mdlAttachPointMatrix(anmModel* model, std::uint32_t n, zqMatrix* out)
{
    pmSceneModel* s = model != nullptr ? model->sceneModel() : nullptr;
    if (s == nullptr || out == nullptr || n >= s->attachPoints.size())
        return false;
    const pmAttachPoint& a = s->attachPoints[n];
    zqMatrix bone;
    // The sign is tested before the cast, since -1 would turn into 4294967295 as an unsigned bone
    // number.
    if (a.bone < 0 || !model->boneWorldMatrix(std::uint32_t(a.bone), &bone))
        return false;
    // The body's bones are posed in the world already.
    zqMatrixMultiply(out, &a.offset, &bone);
    return true;
}

const zqMatrix& mdlNodeWorldMatrix(anmModel* model)
{
    if (model == nullptr)
        return identity();
    // A drawn figure answers with its scene model's matrix; only a model without one falls back to
    // its own. Either way the caller gets a reference, not a copy, so it must not outlast its
    // owner.
    if (pmSceneModel* s = model->sceneModel())
        return s->world();
    return model->worldMatrix();
}

bool mdlScreenPosAboveBone(anmModel* model, std::uint32_t bone, float lift, zqVec4* out)
{
    // The null-model path writes the result too, so out must point to a vector in every case.
    if (model == nullptr) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return false;
    }
    return model->screenPosAboveBone(bone, lift, out);
}

float mdlHeightMetres(anmModel* model) { return model != nullptr ? model->heightCentimetres / 100.0f : 0.0f; }

void mdlSetMaterialParam(pmSceneModel* scene, std::uint32_t id, std::uint16_t value)
{
    if (scene == nullptr)
        return;
    // Both numbers become numeric texture keys: id selects the slots and value names the texture
    // they draw.
    const zqTextureKey key = zqTextureKeyNumeric(std::int64_t(id));
    const zqTextureKey texture = zqTextureKeyNumeric(std::int64_t(value));
    for (pmModel* m : scene->subModels) {
        zqModelInstance* in = m->instance;
        if (in == nullptr || in->model == nullptr)
            continue;
        bool changed = false;
        for (std::uint32_t slot = 0; slot < in->model->textureSlotCount() && slot < in->slotKeys.size(); ++slot) {
            // The comparison uses the model's own slot key, not the instance's key that is
            // overwritten below. A second call with the same id therefore finds the same slots and
            // can replace the earlier texture.
            const zqTextureKey* k = in->model->textureSlotKey(slot);
            if (k == nullptr || !(*k == key))
                continue;
            in->slotOverridden[slot] = 1;
            in->slotKeys[slot] = texture;
            changed = true;
        }
        // The draw remembers the texture it found per material.
        if (changed)
            in->overrideValid.assign(in->overrideValid.size(), 0);
    }
}

void mdlSetMaterialParam(anmModel* model, std::uint32_t id, std::uint16_t value)
{
    // A figure without a scene model passes null on, which the other overload ignores.
    if (model != nullptr)
        mdlSetMaterialParam(model->sceneModel(), id, value);
}

void mdlSetFadeParam(anmModel* model, std::uint32_t index, float value)
{
    pmSceneModel* s = model != nullptr ? model->sceneModel() : nullptr;
    if (s != nullptr && s->fade != nullptr && index < 4)
        s->fade->params[index] = value;
}

std::uint8_t mdlGetLevel(anmModel* model)
{
    pmSceneModel* s = model != nullptr ? model->sceneModel() : nullptr;
    // Level 0 is also the answer without a scene model, so a caller cannot tell the two apart by
    // it.
    return s != nullptr ? s->level : 0;
}

zqMatrix* mdlBoneMatrix(anmModel* model, std::uint32_t bone)
{
    pmSceneModel* s = model != nullptr ? model->sceneModel() : nullptr;
    if (s == nullptr || s->boneBlock == nullptr || bone >= s->boneCount)
        return nullptr;
    // Points into the figure's own block: writing through it changes that bone's matrix, and it is
    // valid only while the block lives.
    return s->boneBlock + bone;
}
