// The technique draw callbacks: the standard constant sequence of a mesh,
// then the own parameters of the technique's family; the fixed-register
// routines of the static-table shaders.
#include <cstring>

#include "zq/zqGpuDevice.h"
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

// Maps a technique slot to the family of parameters its shaders take. Slots without a case, such
// as 7 and 37, get the standard family, for which ownParameters adds nothing.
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

// Static techniques use the fixed registers, except slots 6 and 7 at qualities 1 and 2: slot 6
// gives the depth family at quality 2 but fixed registers at quality 0. A null technique, or one
// in another state, is decided by the slot alone.
std::uint32_t shaderCallbackKindOf(const shaderTechnique* technique, int quality, std::uint32_t slot)
{
    if (!technique || technique->state != shaderTechniqueStatic)
        return shaderCallbackKindOfSlot(slot);
    if (quality == 1 || quality == 2) {
        if (slot == 6)
            return shaderCallbacksDepth;
        if (slot == 7)
            return shaderCallbacksViewParameter;
    }
    return shaderCallbacksFixedRegister;
}

namespace {

// Also false while no chooser exists, which leaves out the middle level's extras.
bool middleQuality() { return gShaderChooser && gShaderChooser->level == 1; }

// Turns a number into a mask with a single 1: 2.0 gives (0, 1, 0, 0). The cast drops the fraction,
// so 1.9 counts as 1; results outside 1 to 3 give all zeros.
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

// Sends the mesh's parameter 34 as two masks, from its x and its y. A missing or disabled
// parameter still sends two zero masks, so an earlier mesh's choice does not remain.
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

// Sets one float in both the vertex and the pixel shader. Either may lack the parameter, so a null
// constant or an id beyond parameterCount is skipped. With a list the change is recorded, without
// one it is made at once.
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
    // An override of the slot in the instance wins, then the model's keys, then the textures the
    // model holds itself. The first two need the registry and give null without it. The model must
    // be set unless the slot is overridden.
    zqModelInstance* in = c->instance;
    zqTextureRegistry* r = zqTextureRegistryGet();
    if (in && slot < in->slotOverridden.size() && in->slotOverridden[slot]) {
        zqTextureKey key = in->slotKeys[slot];
        // Words 2 and 3 of the key act as one number with the low half first, so a wrap must
        // carry: 0xFFFFFFFF plus 2 leaves 1 in word 2 and adds 1 to word 3.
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

// Sets texture 56 and weight 55 from the first stage whose material has 1 in byte 13. With no such
// stage, or with bit 0 of the instance flags set, a null texture and weight 0 go out, so that
// nothing stays from an earlier draw.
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
    // An index of 7 or more falls back to the first weight.
    const std::uint32_t slot = gShaderValues.normalBlendIndex < 7 ? gShaderValues.normalBlendIndex : 0;
    const float w = gShaderValues.normalBlendWeights[slot];
    // The sign picks the texture and the magnitude the strength: -0.4 takes the texture one slot
    // after the material's own at weight 0.4, and 0.4 takes the one two slots after. A weight of 0
    // also takes the latter.
    const std::uint32_t k = w < 0.0f ? 1 : 2;
    // The slot is stored low byte first: bytes 5 and 1 give 261.
    const std::uint32_t textureSlot = std::uint32_t(material[14] | material[15] << 8);
    texture(list, c, 56, blendTexture(c, textureSlot, k));
    filter(list, c, 56, 4, 2);
    filter(list, c, 56, 3, 2);
    filter(list, c, 56, 5, 2);
    address(list, c, 56, 0, material[8]);
    address(list, c, 56, 1, material[9]);
    floatParam(list, c, 55, w < 0.0f ? -w : w);
}

// Ids mean different things in different families: 54 carries grassBlendScale for the ground but
// playerDetail for players, and 55 is a vector for the stadium but a float in normalBlend. Check
// the kind before reusing an id.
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
        else if (kind == shaderCallbacksStadiumGround) {
            vector(list, c, 54, v4(gShaderValues.grassBlendScale));
            // The middle level's shaders take fewer samplers a pass: the
            // ground's other colour layers go through its parameters.
            if (middleQuality()) {
                if (list)
                    zqModelRecordColourLayers(c, list);
                else
                    zqModelBindColourLayers(c);
            }
        }
        break;
    case shaderCallbacksPlayerBase:
    case shaderCallbacksPlayerHemisphere:
    case shaderCallbacksPlayerSkinDepth:
    case shaderCallbacksPlayerNormalBlend:
    case shaderCallbacksPlayerNormalBlendHemisphere: {
        vector(list, c, 53, clip);
        floatParam(list, c, 54, gShaderValues.playerDetail);
        // The masks go to 59 here, not to 56 as for the stadium, because normalBlend uses 56 for
        // its texture.
        if (middleQuality())
            multiTexture(list, c, 59);
        if (kind == shaderCallbacksPlayerNormalBlend || kind == shaderCallbacksPlayerNormalBlendHemisphere)
            normalBlend(list, c);
        // Three of the five player kinds get here: the two hemisphere kinds and skin depth.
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

// Records the constants of a draw into the list. applyConstants runs the same steps with a null
// list, so a change to the kinds or the order here must be made there too, or recorded and
// immediate draws would differ.
void shaderDrawCallbacks::recordConstants(zqGpuCommandBuffer* list, shaderDrawContext* c)
{
    prepareOnce(c);
    // A null list must stop here, because the helpers below would take it as a request to set the
    // constants at once.
    if (!c || !list)
        return;
    // This kind writes numbered vertex registers and is finished after that; neither the standard
    // parameters nor ownParameters follow.
    if (kind == shaderCallbacksFixedRegister) {
        zqModelWorldAndBones(list, c);
        zqModelMaterialColours(list, c);
        zqModelLights(list, c);
        zqModelBindTextures(list, c);
        zqModelColour(list);
        return;
    }
    if (kind == shaderCallbacksViewParameter) {
        // The view-projection when the draw has one, and the palette, as
        // the other families record them.
        zqStdBonesAndViewProjection(list, c);
        zqStdTextures(list, c);
        zqModelViewParam(list, c);
        return;
    }
    if (kind == shaderCallbacksDepth) {
        zqStdBonesAndViewProjection(list, c);
        vector(list, c, 53, gShaderView.clip);
        return;
    }
    // The remaining kinds share one sequence; morph weights are added for the interface kind
    // alone.
    zqStdBonesAndViewProjection(list, c);
    if (kind == shaderCallbacksInterface)
        zqStdMorphWeights(list, c);
    zqStdMaterialColours(list, c);
    zqStdLightsAndFog(list, c);
    zqStdTextures(list, c);
    ownParameters(kind, list, c);
}

// Immediate counterpart of recordConstants: the null passed as the list asks the helpers to set
// the values directly.
void shaderDrawCallbacks::applyConstants(shaderDrawContext* c)
{
    prepareOnce(c);
    if (!c)
        return;
    if (kind == shaderCallbacksFixedRegister) {
        zqModelWorldAndBones(nullptr, c);
        zqModelMaterialColours(nullptr, c);
        zqModelLights(nullptr, c);
        zqModelBindTextures(nullptr, c);
        zqModelColour(nullptr);
        return;
    }
    if (kind == shaderCallbacksViewParameter) {
        zqStdBonesAndViewProjection(nullptr, c);
        zqStdTextures(nullptr, c);
        zqModelViewParam(nullptr, c);
        return;
    }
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

// ---- fixed registers -------------------------------------------------------------------

#include "zq/zqGpuRenderState.h"
#include "zq/zqLight.h"

// Read by zqModelColour on each call without a cache, so a change shows at the next call.
zqFixedColourGlobals gFixedColourGlobals;
// Filled by shaderFogRecord::apply.
shaderFogState gShaderFogState;

namespace {

// Bit in an instance's drawWords[0] saying that zqModelLights has already written its lights.
constexpr std::uint32_t kLightsDone = 0x20000;

// Writes count registers of four floats each, so values must hold 4 * count floats. With neither a
// list nor a device the values are dropped silently.
void registers(zqGpuCommandBuffer* list, const float* values, std::uint32_t start, std::uint32_t count)
{
    if (count == 0)
        return;
    if (list) {
        list->vertexConstants(values, start, count);
        return;
    }
    if (pf::GpuBackend* b = zqGpuBackendIfDevice())
        b->setVertexShaderConstantF(start, values, count);
}

// Building the value from bytes, low byte first, lets the record lie at any address; memcpy then
// moves the bits into a float without breaking the aliasing rules.
float readFloat(const std::uint8_t* p, std::uint32_t at)
{
    std::uint32_t v = std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8 | std::uint32_t(p[at + 2]) << 16 |
                      std::uint32_t(p[at + 3]) << 24;
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

}  // namespace

// Writes the transposed view-projection to registers 14 to 17 and the bones from 18 on. Bones are
// skipped while the mesh has the same bone list as the last one seen for this instance, so a new
// pose reaches the registers only after cachedBoneList was reset or another list came between.
void zqModelWorldAndBones(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c || !c->mesh || !c->instance)
        return;
    if (c->viewProjection && !(c->instance->stats.flags & 0x80000000u)) {
        float t[16];
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                t[4 * r + k] = c->viewProjection->m[k][r];
        registers(list, t, 14, 4);
    }
    const void* address = c->mesh->boneListAddress();
    if (address == c->instance->cachedBoneList)
        return;
    // Stored before the flag test: a mesh with flag 0x10 sends no bones but still replaces the
    // remembered list, so the next mesh with a different list is written again.
    c->instance->cachedBoneList = address;
    if (c->mesh->flags & 0x10u)
        return;
    // A bone takes three registers, so 25 bones fill 75 of them, 18 to 92, and exactly fill rows.
    // Further bones are cut off.
    std::uint32_t n = c->mesh->boneCount();
    if (n > 25)
        n = 25;
    float rows[25 * 12];
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint16_t b = c->mesh->bone(i);
        // A missing palette or an index beyond the instance's bones gives the identity instead of
        // a read past the array.
        const zqMatrix m = c->bones && b < c->instance->boneCount() ? c->bones[b] : kZqIdentity;
        // Each register takes one column of the matrix, with row 3 landing in the fourth
        // component. Column 3 is not sent.
        for (int k = 0; k < 3; ++k)
            for (int r = 0; r < 4; ++r)
                rows[12 * i + 4 * k + r] = m.m[r][k];
    }
    registers(list, rows, 18, 3 * n);
}

// Registers 10 and 11 take two colours from the shading record, at bytes 64 and 48 in that order.
// The index is remembered before the lookup, so one without a record is not tried again while it
// stays the same.
void zqModelMaterialColours(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c || !c->mesh || !c->model || !c->instance)
        return;
    const std::uint32_t s = c->mesh->shadingIndex();
    if (c->instance->cachedShading == s)
        return;
    c->instance->cachedShading = s;
    const std::uint8_t* r = c->model->shadingRecord(s);
    if (!r)
        return;
    float v[8];
    for (int k = 0; k < 4; ++k) {
        v[k] = readFloat(r, 64 + 4 * k);
        v[4 + k] = readFloat(r, 48 + 4 * k);
    }
    registers(list, v, 10, 2);
}

// The two ambient values go out on every call, the lights only until kLightsDone is set on the
// instance. Directions use registers 6 and 7, colours 8 and 9.
void zqModelLights(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    registers(list, &gStdLightGlobals.ambient.x, 4, 1);
    registers(list, &gStdLightGlobals.localAmbient.x, 5, 1);
    if (!c || !c->instance || (c->instance->drawWords[0] & kLightsDone))
        return;
    c->instance->drawWords[0] |= kLightsDone;
    zqLightRegistry* registry = zqLightRegistryPeek();
    std::uint32_t n = registry ? registry->enabledCount(1) : 0;
    if (n > 2)
        n = 2;
    // Both places are written even with fewer than two lights. With one light, registers 7 and 9
    // get the direction (0, 0, 1) and black, which replaces any earlier second light.
    float dir[8] = {0, 0, 1, 0, 0, 0, 1, 0};
    float col[8] = {};
    for (std::uint32_t i = 0; i < n; ++i) {
        auto* l = static_cast<zqLight*>(registry->strongest(1, i));
        if (!l)
            continue;
        const zqVec4 d = l->worldDirection();
        dir[4 * i] = d.x, dir[4 * i + 1] = d.y, dir[4 * i + 2] = d.z, dir[4 * i + 3] = 0.0f;
        col[4 * i] = l->diffuse.x, col[4 * i + 1] = l->diffuse.y, col[4 * i + 2] = l->diffuse.z;
        col[4 * i + 3] = l->diffuse.w;
    }
    registers(list, dir, 6, 2);
    registers(list, col, 8, 2);
}

// Fills stages 0 to 2 from the materials with 0 in byte 13, in mesh order, and sends only what
// differs from the instance's colourCache. The cache holds true only as long as nothing else binds
// textures to these stages.
void zqModelBindTextures(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c || !c->mesh || !c->model || !c->instance)
        return;
    zqModelInstance* in = c->instance;
    zqModelMesh* mesh = c->mesh;
    const zqVec4 none{0, 0, 0, 0};
    std::uint32_t layers = 0;
    for (std::uint32_t i = 0; i < mesh->stageCount(); ++i) {
        const std::uint8_t* m = c->model->materialRecord(mesh->stageMaterial(i));
        if (m && m[13] == 0)
            ++layers;
    }
    // Parameter 36 is sent only for two or more layers, as zeros when the mesh does not enable it.
    if (layers >= 2) {
        zqVec4 v = none;
        if (36 < mesh->parameterEnabled.size() && 36 < mesh->parameterValues.size() && mesh->parameterEnabled[36])
            v = mesh->parameterValues[36];
        registers(list, &v.x, 0, 1);
    }
    std::uint32_t stage = 0;
    for (std::uint32_t i = 0; i < mesh->stageCount() && stage < 3; ++i) {
        const std::uint32_t material = mesh->stageMaterial(i);
        const std::uint8_t* m = c->model->materialRecord(material);
        // A skipped material uses up no stage: with 0, 1, 0 in byte 13 of three materials, the
        // third goes to stage 1.
        if (!m || m[13] != 0)
            continue;
        std::uint32_t* cache = &in->colourCache[stage];
        // Bit 3 of the instance flags puts the blank texture in place of each layer, bound once
        // and then skipped while the cache holds the default mark.
        if (in->flags & 8u) {
            if (*cache != kZqCacheDefault) {
                *cache = kZqCacheDefault;
                if (list)
                    list->texture(zqModelTextures.blank, stage);
                else
                    zqGpu::setTexture(stage, zqModelTextures.blank);
            }
        } else {
            const std::uint32_t slot = std::uint32_t(m[14] | m[15] << 8);
            if (*cache != slot) {
                *cache = slot;
                // A texture found on the model is kept in the instance under the material index,
                // which spares the next lookup. A null result is not kept.
                zqGpuTexture* t = in->cacheEntry(material);
                if (!t) {
                    t = c->model->texture(slot);
                    if (t)
                        in->setCacheEntry(material, t);
                }
                // Pairs of sampler state and value. States below 3 are recorded as addressing and
                // the others as filters; the immediate path sends both through one call.
                const std::uint32_t states[5][2] = {{0, m[8]}, {1, m[9]}, {4, m[11]}, {3, m[10]}, {5, m[12]}};
                if (list) {
                    list->texture(t, stage);
                    for (const auto& st : states)
                        st[0] < 3 ? list->samplerAddress(stage, st[0], st[1])
                                  : list->samplerFilter(stage, st[0], st[1]);
                } else {
                    zqGpu::setTexture(stage, t);
                    for (const auto& st : states)
                        zqGpu::setSamplerState(stage, st[0], st[1]);
                }
            }
        }
        ++stage;
    }
    // Stages left over get the map texture, so no layer of an earlier mesh remains: a mesh with
    // one layer resets stages 1 and 2.
    for (std::uint32_t s = stage; s < 3; ++s) {
        if (in->colourCache[s] == kZqCacheDefault)
            continue;
        in->colourCache[s] = kZqCacheDefault;
        if (list)
            list->texture(zqModelTextures.map, s);
        else
            zqGpu::setTexture(s, zqModelTextures.map);
    }
    // Starts as the identity and is replaced by columns 0 and 1 of the shading entry's matrix if
    // that entry is switched on.
    float transform[8] = {1, 0, 0, 0, 0, 1, 0, 0};
    const std::uint32_t s = mesh->shadingIndex();
    if (s < in->textureMatrixBytes.size() && in->textureMatrixBytes[s] && s < in->textureMatrices.size()) {
        const zqMatrix& t = in->textureMatrices[s];
        for (int r = 0; r < 4; ++r) {
            transform[r] = t.m[r][0];
            transform[4 + r] = t.m[r][1];
        }
    }
    registers(list, transform, 2, 2);
}

// The override forces x of the first vector to 1. It works on a copy, so modelColour keeps its own
// value.
void zqModelColour(zqGpuCommandBuffer* list)
{
    zqVec4 v[2] = {gFixedColourGlobals.modelColour, gFixedColourGlobals.renderer};
    if (gFixedColourGlobals.colourOverride)
        v[0].x = 1.0f;
    registers(list, &v[0].x, 12, 2);
}

void zqModelViewParam(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (c)
        vector(list, c, 53, gShaderView.clip);
}

// Changes this record only; the shaders' fog state follows when apply is called.
void shaderFogRecord::init()
{
    kind = 0;
    range[0] = 5.0f;
    range[1] = 1000.0f;
    vector[0] = 0.0f;
    vector[1] = -1.0f;
    vector[2] = 0.0f;
}

// Kind 1 writes vectors[1], other kinds write vectors[0], and the one not chosen keeps its earlier
// value.
void shaderFogRecord::apply() const
{
    gShaderFogState.kind = kind;
    gShaderFogState.vectors[kind == 1 ? 1 : 0] = {vector[0], vector[1], vector[2], 0.0f};
    gShaderFogState.range[0] = range[0];
    gShaderFogState.range[1] = range[1];
}

// Prepares draws that leave their mark in the stencil buffer alone: depth writes are off, and so
// are the colour masks of the first two targets.
void shaderSetStencilMarkState()
{
    zqGpuRenderStateBlock& b = zqGpuRenderState;
    b.depthWrite = 0;
    b.depthFunc = 5;
    b.stencilEnable = 1;
    b.stencilRef = 255;
    b.stencilWriteMask = 255;
    b.stencilFail = 0;
    b.stencilDepthFail = 0;
    b.stencilPass = 4;
    b.stencilFunc = 1;
    b.stencilMask = 0;
    b.cullMode = 1;
    b.colorWriteMask[0] = 0;
    b.colorWriteMask[1] = 0;
    // The block is plain memory, and these flags say which groups have changed. An edit to another
    // group here needs its own flag.
    b.dirty[zqGpuDirtyDepthStencil] = 1;
    b.dirty[zqGpuDirtyColorWrite] = 1;
    b.dirty[zqGpuDirtyCull] = 1;
}
