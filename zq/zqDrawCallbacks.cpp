// The technique draw callbacks: the standard constant sequence of a mesh,
// then the own parameters of the technique's family.
#include "zq/zqEffect.h"
#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuShader.h"
#include "zq/zqModel.h"
#include "zq/zqModelDrawContext.h"
#include "zq/zqModelInstance.h"
#include "zq/zqShaderManager.h"
#include "zq/zqShaderStdConst.h"
#include "zq/zqTechnique.h"
#include "zq/zqTechniqueChooser.h"

using namespace zqStdParam;

std::uint32_t shaderCallbackKindOfSlot(std::uint32_t slot)
{
    switch (slot) {
    case 6:
        return shaderCallbacksDepth;
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
        return shaderCallbacksPlayerHemisphere;
    case 12:
        return shaderCallbacksPlayerNormalBlendHemisphere;
    case 16:
        return shaderCallbacksPlayerSkinDepth;
    case 17:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
        return shaderCallbacksPlayerBase;
    case 18:
        return shaderCallbacksPlayerNormalBlend;
    case 28:
    case 29:
        return shaderCallbacksStadiumColour;
    case 30:
        return shaderCallbacksStadiumGround;
    case 31:
    case 34:
        return shaderCallbacksStadiumBase;
    case 32:
    case 33:
        return shaderCallbacksStadiumReflection;
    case 35:
    case 36:
        return shaderCallbacksInterface;
    case 38:
        return shaderCallbacksMedal;
    default:
        return shaderCallbacksStandard;
    }
}

namespace {

bool middleQuality() { return gShaderChooser && gShaderChooser->level == 1; }

zqVec4 selector(float v)
{
    const int i = static_cast<int>(v);
    zqVec4 s{0, 0, 0, 0};
    if (i == 1)
        s.x = 1;
    else if (i == 2)
        s.y = 1;
    else if (i == 3)
        s.z = 1;
    return s;
}

void multiTexture(zqGpuCommandBuffer* list, shaderDrawContext* c, std::uint32_t id)
{
    zqVec4 v{0, 0, 0, 0};
    const zqModelMesh* mesh = c->mesh;
    if (mesh && 34 < mesh->parameterEnabled.size() && 34 < mesh->parameterValues.size() &&
        mesh->parameterEnabled[34])
        v = mesh->parameterValues[34];
    const zqVec4 both[2] = {selector(v.x), selector(v.y)};
    vectors(list, c, id, both, 2);
}

void floatParam(zqGpuCommandBuffer* list, shaderDrawContext* c, std::uint32_t id, float x)
{
    zqGpuShaderConstant* hs[2] = {c->vertexConstants && id < c->parameterCount ? c->vertexConstants[id] : nullptr,
                                  c->pixelConstants && id < c->parameterCount ? c->pixelConstants[id] : nullptr};
    for (zqGpuShaderConstant* h : hs)
        if (h) {
            if (list)
                list->callFloat(h, x);
            else
                h->setFloat(x);
        }
}

zqVec4 v4(const float* f) { return {f[0], f[1], f[2], f[3]}; }

// The texture k slots after a material's texture slot.
zqGpuTexture* blendTexture(shaderDrawContext* c, std::uint32_t slot, std::uint32_t k)
{
    zqModelInstance* in = c->instance;
    zqTextureRegistry* r = zqTextureRegistryGet();
    if (in && slot < in->slotOverridden.size() && in->slotOverridden[slot]) {
        zqTextureKey key = in->slotKeys[slot];
        const std::uint32_t before = key.w[2];
        key.w[2] += k;
        if (key.w[2] < before)
            ++key.w[3];
        return r ? r->find(key) : nullptr;
    }
    if (!c->model->keys.empty())
        return r && slot + k < c->model->keys.size() ? r->find(c->model->keys[slot + k]) : nullptr;
    return c->model->texture(slot + k);
}

void normalBlend(zqGpuCommandBuffer* list, shaderDrawContext* c)
{
    const std::uint8_t* material = nullptr;
    if (c->instance && c->model && c->mesh && !(c->instance->flags & 1u))
        for (std::uint32_t i = 0; i < c->mesh->stageCount() && !material; ++i) {
            const std::uint8_t* m = c->model->materialRecord(c->mesh->stageMaterial(i));
            if (m && m[13] == 1)
                material = m;
        }
    if (!material) {
        texture(list, c, 56, nullptr);
        floatParam(list, c, 55, 0.0f);
        return;
    }
    const std::uint32_t slot = gShaderValues.normalBlendIndex < 7 ? gShaderValues.normalBlendIndex : 0;
    const float w = gShaderValues.normalBlendWeights[slot];
    const std::uint32_t k = w < 0.0f ? 1 : 2;
    const std::uint32_t textureSlot = std::uint32_t(material[14] | material[15] << 8);
    texture(list, c, 56, blendTexture(c, textureSlot, k));
    filter(list, c, 56, 4, 2);
    filter(list, c, 56, 3, 2);
    filter(list, c, 56, 5, 2);
    address(list, c, 56, 0, material[8]);
    address(list, c, 56, 1, material[9]);
    floatParam(list, c, 55, w < 0.0f ? -w : w);
}

void ownParameters(std::uint32_t kind, zqGpuCommandBuffer* list, shaderDrawContext* c)
{
    const zqVec4 clip = gShaderView.clip;
    switch (kind) {
    case shaderCallbacksStadiumBase:
    case shaderCallbacksStadiumColour:
    case shaderCallbacksStadiumReflection:
    case shaderCallbacksStadiumGround:
        if (middleQuality())
            multiTexture(list, c, 56);
        if (kind == shaderCallbacksStadiumColour)
            vector(list, c, 55, v4(gShaderValues.stadiumColourScale));
        else if (kind == shaderCallbacksStadiumReflection)
            vector(list, c, 55, v4(gShaderValues.reflectionColourScale));
        else if (kind == shaderCallbacksStadiumGround)
            vector(list, c, 54, v4(gShaderValues.grassBlendScale));
        break;
    case shaderCallbacksPlayerBase:
    case shaderCallbacksPlayerHemisphere:
    case shaderCallbacksPlayerSkinDepth:
    case shaderCallbacksPlayerNormalBlend:
    case shaderCallbacksPlayerNormalBlendHemisphere: {
        vector(list, c, 53, clip);
        floatParam(list, c, 54, gShaderValues.playerDetail);
        if (middleQuality())
            multiTexture(list, c, 59);
        if (kind == shaderCallbacksPlayerNormalBlend || kind == shaderCallbacksPlayerNormalBlendHemisphere)
            normalBlend(list, c);
        if (kind != shaderCallbacksPlayerBase && kind != shaderCallbacksPlayerNormalBlend) {
            const zqVec4 hemi[2] = {v4(gShaderValues.hemisphereColours[0]), v4(gShaderValues.hemisphereColours[1])};
            vectors(list, c, 57, hemi, 2);
        }
        if (kind == shaderCallbacksPlayerSkinDepth)
            vector(list, c, 58, {clip.x * gShaderValues.depthOffsetScale, 0, 0, 0});
        break;
    }
    case shaderCallbacksMedal:
        // The display depth-offset scale is never set: always zero.
        vector(list, c, 53, {clip.x * 0.0f, 0, 0, 0});
        break;
    default:
        break;
    }
}

}  // namespace

void shaderDrawCallbacks::recordConstants(zqGpuCommandBuffer* list, shaderDrawContext* c)
{
    prepareOnce(c);
    if (!c || !list)
        return;
    if (kind == shaderCallbacksDepth) {
        zqStdBonesAndViewProjection(list, c);
        vector(list, c, 53, gShaderView.clip);
        return;
    }
    zqStdBonesAndViewProjection(list, c);
    if (kind == shaderCallbacksInterface)
        zqStdMorphWeights(list, c);
    zqStdMaterialColours(list, c);
    zqStdLightsAndFog(list, c);
    zqStdTextures(list, c);
    ownParameters(kind, list, c);
}

void shaderDrawCallbacks::applyConstants(shaderDrawContext* c)
{
    prepareOnce(c);
    if (!c)
        return;
    if (kind == shaderCallbacksDepth) {
        zqStdBonesAndViewProjection(nullptr, c);
        vector(nullptr, c, 53, gShaderView.clip);
        return;
    }
    zqStdBonesAndViewProjection(nullptr, c);
    if (kind == shaderCallbacksInterface)
        zqStdMorphWeights(nullptr, c);
    zqStdMaterialColours(nullptr, c);
    zqStdLightsAndFog(nullptr, c);
    zqStdTextures(nullptr, c);
    ownParameters(kind, nullptr, c);
}
