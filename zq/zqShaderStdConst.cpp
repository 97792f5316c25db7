/*
 * Uploads the standard shader constants of a model draw: bone palette and view projection, morph
 * weights, material colours, lights, fog and textures. Each step takes the draw context and sends
 * values by parameter id through the helpers of zqStdParam, which set the constant at once when
 * the command list is null and record the call into the list otherwise. A parameter the shader
 * lacks has a null handle and is skipped, so the steps can serve shaders with different constant
 * sets. The model instance carries caches of what was last bound, which let later meshes skip
 * repeated uploads; they are only correct while the constants still hold those values.
 */
#include "zq/zqShaderStdConst.h"

#include <cstring>

#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuShader.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"

// Scene-wide ambient, fog and shadow map values. The functions here only read them, so they have
// to be filled before the draws that use them.
zqStdLightGlobals gStdLightGlobals;

namespace {

// Values for light slots without a light: black colours, constant attenuation of 1 and a unit
// direction along z, so an empty slot adds no colour yet holds well-formed numbers.
constexpr zqVec4 kZero{0.0f, 0.0f, 0.0f, 0.0f};
constexpr zqVec4 kAttenuation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr zqVec4 kDirection{0.0f, 0.0f, 1.0f, 0.0f};
// Stands in for a material's specular vector when its power is zero: black, with 1 in the w
// component that carries the power.
constexpr zqVec4 kSpecular{0.0f, 0.0f, 0.0f, 1.0f};
// Spot cone of an empty slot, in the form {outer cosine, inner minus outer cosine}: the width is
// 1, not 0.
constexpr zqVec4 kFalloff{0.0f, 1.0f, 0.0f, 0.0f};
// The view-world rows used when a draw has no view-to-world matrix.
constexpr zqVec4 kViewWorldRows[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

// Records are read field by field from the model's header copy.
float f32(const std::uint8_t* p, std::uint32_t offset)
{
    // Assembling the bytes one by one needs no alignment of the record and reads it as
    // little-endian on every host; 00 00 80 3F becomes 0x3F800000, which is 1.0f.
    std::uint32_t v = std::uint32_t(p[offset]) | std::uint32_t(p[offset + 1]) << 8 |
                      std::uint32_t(p[offset + 2]) << 16 | std::uint32_t(p[offset + 3]) << 24;
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
zqVec4 vec4(const std::uint8_t* p, std::uint32_t offset)
{
    return {f32(p, offset), f32(p, offset + 4), f32(p, offset + 8), f32(p, offset + 12)};
}
std::uint16_t u16(const std::uint8_t* p, std::uint32_t offset)
{
    return std::uint16_t(p[offset] | p[offset + 1] << 8);
}

// The one place where an id is checked against parameterCount. The senders below go through it, so
// they accept ids beyond the table and do nothing for them.
zqGpuShaderConstant* handle(zqGpuShaderConstant* const* table, const zqModelDrawContext* c, std::uint32_t id)
{
    return table && id < c->parameterCount ? table[id] : nullptr;
}

// Unit vector of a channel numbered from 1: channel 2 gives {0, 1, 0, 0}. Channel 0 and channels
// above 4 give zero.
zqVec4 mask(std::uint32_t channel)
{
    zqVec4 m = kZero;
    // Indexing from x relies on the vector's four floats lying next to each other in the order x,
    // y, z, w.
    float* f = &m.x;
    if (channel >= 1 && channel <= 4)
        f[channel - 1] = 1.0f;
    return m;
}

zqLight* lightOf(zqLightRegistry* r, std::uint32_t kind, std::uint32_t i)
{
    return r ? static_cast<zqLight*>(r->strongest(kind, i)) : nullptr;
}

// Strongest enabled environment light of a kind, or null when there is no registry or none is
// enabled. The cast is only valid for the kinds that hold environment lights; the callers pass 4
// and 5.
zqEnvironmentLight* environmentOf(std::uint32_t kind)
{
    zqLightRegistry* r = zqLightRegistryPeek();
    return r && r->enabledCount(kind) ? static_cast<zqEnvironmentLight*>(r->strongest(kind, 0)) : nullptr;
}

std::uint32_t lightMode() { return zqShaderProfileLevel(); }

// The per-mesh vector of a parameter id, or zero when the mesh's block
// does not reach it or does not enable it.
zqVec4 meshParameter(const zqModelMesh* mesh, std::uint32_t id)
{
    if (!mesh || id >= mesh->parameterEnabled.size() || id >= mesh->parameterValues.size() ||
        !mesh->parameterEnabled[id])
        return kZero;
    return mesh->parameterValues[id];
}

zqVec4 multiply(const zqVec4& a, const zqVec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

}  // namespace

// ---- parameters --------------------------------------------------------------------

namespace zqStdParam {

// True when either stage has the constant. Callers use it to avoid computing values that neither
// shader would read.
bool has(const zqModelDrawContext* c, std::uint32_t id)
{
    return handle(c->vertexConstants, c, id) || handle(c->pixelConstants, c, id);
}

// Vertex and pixel shader keep separate handles for the same id, so the value goes to both where
// both exist.
void vector(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqVec4& v)
{
    for (zqGpuShaderConstant* h : {handle(c->vertexConstants, c, id), handle(c->pixelConstants, c, id)})
        if (h) {
            if (list)
                list->callVector(h, &v);
            else
                h->setVector(&v);
        }
}

// Sends n consecutive vectors to both stages. A count of zero sends nothing, which covers a mesh
// with an empty bone list.
void vectors(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqVec4* v,
             std::uint32_t n)
{
    if (n == 0)
        return;
    for (zqGpuShaderConstant* h : {handle(c->vertexConstants, c, id), handle(c->pixelConstants, c, id)})
        if (h) {
            if (list)
                list->callVectorArray(h, v, n);
            else
                h->setVectorArray(v, n);
        }
}

void ints(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const std::int32_t* v,
          std::uint32_t n)
{
    for (zqGpuShaderConstant* h : {handle(c->vertexConstants, c, id), handle(c->pixelConstants, c, id)})
        if (h) {
            if (list)
                list->callIntArray(h, v, n);
            else
                h->setIntArray(v, n);
        }
}

void matrix(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqMatrix& m)
{
    for (zqGpuShaderConstant* h : {handle(c->vertexConstants, c, id), handle(c->pixelConstants, c, id)})
        if (h) {
            if (list)
                list->callMatrix(h, &m);
            else
                h->setMatrix(&m);
        }
}

// Textures, filters and address modes go to the pixel stage only; a sampler that exists just in
// the vertex shader is left alone, although has() answers true for it.
void texture(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqGpuTexture* t)
{
    if (zqGpuShaderConstant* h = handle(c->pixelConstants, c, id)) {
        if (list)
            list->callTexture(h, t);
        else
            h->setTexture(t);
    }
}

void filter(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, std::uint32_t state,
            std::uint32_t code)
{
    if (zqGpuShaderConstant* h = handle(c->pixelConstants, c, id)) {
        if (list)
            list->callFilter(h, state, code);
        else
            h->setFilter(state, code);
    }
}

void address(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, std::uint32_t state,
             std::uint32_t code)
{
    if (zqGpuShaderConstant* h = handle(c->pixelConstants, c, id)) {
        if (list)
            list->callAddress(h, state, code);
        else
            h->setAddress(state, code);
    }
}

}  // namespace zqStdParam

using namespace zqStdParam;

// Light slots per group for a profile level. The slot arrays in zqStdLightsAndFog hold two
// elements, so no limit may rise above 2 without enlarging them.
zqStdLightLimits zqStdLightLimitsOf(std::uint32_t mode)
{
    switch (mode) {
    case 1:
    case 2:
        return {2, 1, 1};
    case 3:
    case 4:
    // A device without a pixel shader profile gets the smallest set.
    case 6:
        return {2, 0, 0};
    default:
        return {2, 2, 2};
    }
}

// ---- transforms --------------------------------------------------------------------

void zqStdBonesAndViewProjection(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c)
        return;
    zqModelInstance* instance = c->instance;
    if (c->viewProjection && (!instance || instance->projection >= 0))
        matrix(list, c, 4, *c->viewProjection);
    // The record form records the palette too, copied from the draw's bone
    // buffer, so that a skinned mesh replayed from a list is posed as one
    // drawn at once.
    if (c->parameterCount <= 3 || !has(c, 3) || !c->mesh || !instance)
        return;
    const void* address = c->mesh->boneListAddress();
    // Meshes that share a bone list are recognised by its address, and the palette is sent once
    // for them. Nothing here clears the cached address, so a new pose with the same list needs it
    // reset first.
    if (address == instance->cachedBoneList)
        return;
    // Stored before the flag test below, so a mesh with flag 0x10 also replaces the remembered
    // list although it uploads no palette.
    instance->cachedBoneList = address;
    if (c->mesh->flags & 0x10u)
        return;
    std::uint32_t n = c->mesh->boneCount();
    // Three vectors per bone: 85 bones fill the 255 elements of rows exactly. Bones past the 85th
    // are not uploaded.
    if (n > 85)
        n = 85;
    zqVec4 rows[255];
    std::uint32_t written = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The mesh lists indices into the draw's bone matrices, so palette position i holds matrix
        // bone(i), not matrix i.
        const std::uint16_t b = c->mesh->bone(i);
        // A bone the draw has no matrix for uploads identity rows.
        const zqMatrix m = c->bones && b < instance->boneCount() ? c->bones[b] : kZqIdentity;
        // Each row is a column of the matrix, and the fourth column is dropped. An offset of 5 in
        // m[3][0] therefore ends up in the w of the bone's first row.
        for (int k = 0; k < 3; ++k)
            rows[written++] = {m.m[0][k], m.m[1][k], m.m[2][k], m.m[3][k]};
    }
    vectors(list, c, 3, rows, written);
}

void zqStdMorphWeights(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    // At least 50 parameters are needed for id 49 to exist. The weights pointer must reach four
    // floats, since all four are read.
    if (!c || c->parameterCount < 50 || !has(c, 49) || !c->morphWeights)
        return;
    const float* w = c->morphWeights;
    vector(list, c, 49, {w[0], w[1], w[2], w[3]});
}

// Sends the colours of the mesh's shading record to ids 6 to 9. With an instance, a repeated
// shading index returns early; without one there is no cache and the colours go out on every call.
void zqStdMaterialColours(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c || !c->mesh || !c->model)
        return;
    const std::uint32_t s = c->mesh->shadingIndex();
    if (c->instance) {
        if (c->instance->cachedShading == s)
            return;
        // Remembered before the record is looked up, so an index without a record is not looked up
        // again for the next mesh that uses it.
        c->instance->cachedShading = s;
    }
    const std::uint8_t* r = c->model->shadingRecord(s);
    if (!r)
        return;
    vector(list, c, 6, vec4(r, 64));
    vector(list, c, 7, vec4(r, 48));
    // The power at offset 40 travels in w beside the specular colour from offset 80. A zero power
    // replaces the whole vector, colour included, with kSpecular.
    const float power = f32(r, 40);
    vector(list, c, 8, power != 0.0f ? zqVec4{f32(r, 80), f32(r, 84), f32(r, 88), power} : kSpecular);
    vector(list, c, 9, vec4(r, 96));
}

// ---- lights and fog ----------------------------------------------------------------

void zqStdLightsAndFog(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c)
        return;
    vector(list, c, 10, gStdLightGlobals.ambient);
    vector(list, c, 11, gStdLightGlobals.localAmbient);
    const zqStdLightLimits limits = zqStdLightLimitsOf(lightMode());
    zqLightRegistry* registry = zqLightRegistryPeek();
    // Parameter 17 decides for all three groups: without it the masks of point lights (22) and
    // spot lights (29) are not sent either.
    const bool masks = c->parameterCount > 17 && has(c, 17);
    // Lights to take from the registry for a kind: the enabled ones, cut at the profile's limit.
    // With three enabled and a limit of 2, the strongest two are used.
    auto count = [&](std::uint32_t kind, std::uint32_t limit) {
        const std::uint32_t n = registry ? registry->enabledCount(kind) : 0;
        return n < limit ? n : limit;
    };
    // Lights carry no mask channel here: every slot's mask is zero.
    if (c->parameterCount >= 15 && has(c, 14)) {
        zqVec4 dir[2], dif[2], spe[2], msk[2];
        const std::uint32_t n = count(1, limits.parallel);
        // Runs over every slot, not just the n lights found, so that an unused slot overwrites
        // what an earlier draw left there.
        for (std::uint32_t i = 0; i < limits.parallel; ++i) {
            zqLight* l = i < n ? lightOf(registry, 1, i) : nullptr;
            if (l) {
                zqVec4 d = l->worldDirection();
                // A direction has no position part, so w is cleared before the upload.
                d.w = 0.0f;
                dir[i] = d, dif[i] = l->diffuse, spe[i] = l->specular, msk[i] = mask(0);
            } else {
                dir[i] = kDirection, dif[i] = kZero, spe[i] = kZero, msk[i] = kZero;
            }
        }
        vectors(list, c, 14, dir, limits.parallel);
        vectors(list, c, 15, dif, limits.parallel);
        vectors(list, c, 16, spe, limits.parallel);
        if (masks)
            vectors(list, c, 17, msk, limits.parallel);
    }
    // A limit of zero, as in modes 3, 4 and 6, skips the group entirely and leaves its constants
    // untouched.
    if (c->parameterCount >= 21 && has(c, 20) && limits.point) {
        zqVec4 dif[2], spe[2], pos[2], att[2], msk[2];
        const std::uint32_t n = count(2, limits.point);
        for (std::uint32_t i = 0; i < limits.point; ++i) {
            zqLight* l = i < n ? lightOf(registry, 2, i) : nullptr;
            if (l) {
                dif[i] = l->diffuse, spe[i] = l->specular, pos[i] = l->worldPosition();
                att[i] = {l->attenuation0, l->attenuation1, l->attenuation2, 0.0f};
                msk[i] = mask(0);
            } else {
                dif[i] = kZero, spe[i] = kZero, pos[i] = kZero, att[i] = kAttenuation, msk[i] = kZero;
            }
        }
        vectors(list, c, 18, dif, limits.point);
        vectors(list, c, 19, spe, limits.point);
        vectors(list, c, 20, pos, limits.point);
        vectors(list, c, 21, att, limits.point);
        if (masks)
            vectors(list, c, 22, msk, limits.point);
    }
    if (c->parameterCount > 25 && has(c, 25) && limits.spot) {
        zqVec4 dif[2], spe[2], pos[2], att[2], dir[2], fall[2], msk[2];
        const std::uint32_t n = count(3, limits.spot);
        for (std::uint32_t i = 0; i < limits.spot; ++i) {
            zqLight* l = i < n ? lightOf(registry, 3, i) : nullptr;
            if (l) {
                pos[i] = l->worldPosition();
                dir[i] = l->worldDirection();
                dir[i].w = 0.0f;
                dif[i] = l->diffuse, spe[i] = l->specular;
                // The fourth attenuation component is unused and zero. The falloff below stores
                // the cone's width instead of its inner cosine: outer 0.7 and inner 0.9 give {0.7,
                // 0.2, 0, 0}.
                att[i] = {l->attenuation0, l->attenuation1, l->attenuation2, 0.0f};
                // Cone values in the order the light keeps them.
                fall[i] = {l->outerCos, l->innerCos - l->outerCos, 0.0f, 0.0f};
                msk[i] = mask(0);
            } else {
                pos[i] = kZero, dif[i] = kZero, spe[i] = kZero, dir[i] = kDirection;
                att[i] = kAttenuation, fall[i] = kFalloff, msk[i] = kZero;
            }
        }
        vectors(list, c, 23, dif, limits.spot);
        vectors(list, c, 24, spe, limits.spot);
        vectors(list, c, 25, pos, limits.spot);
        vectors(list, c, 26, att, limits.spot);
        vectors(list, c, 27, dir, limits.spot);
        vectors(list, c, 28, fall, limits.spot);
        if (masks)
            vectors(list, c, 29, msk, limits.spot);
    }
    if (c->parameterCount > 5 && has(c, 5)) {
        // Kind 4 is preferred and kind 5 is the fallback. When neither is enabled, id 5 is not
        // written at all.
        zqEnvironmentLight* source = environmentOf(4);
        if (!source)
            source = environmentOf(5);
        if (source) {
            if (c->viewToWorld) {
                zqMatrix product;
                // The light's own matrix is combined with the view-to-world matrix. Its rows are
                // sent as they lie in memory, not transposed as the bone matrices are.
                zqMatrixMultiply(&product, &source->matrix, c->viewToWorld);
                zqVec4 rows[3];
                for (int k = 0; k < 3; ++k)
                    rows[k] = {product.m[k][0], product.m[k][1], product.m[k][2], product.m[k][3]};
                vectors(list, c, 5, rows, 3);
            } else {
                vectors(list, c, 5, kViewWorldRows, 3);
            }
        }
    }
    if (c->parameterCount > 30 && has(c, 30)) {
        const zqStdLightGlobals& g = gStdLightGlobals;
        zqVec4 coef = kZero;
        // Size of one shadow map texel in texture coordinates: a 1024 by 512 map gives about
        // {0.00098, 0.00195}. The tests on width and height also prevent a division by zero.
        if (g.shadowTexture && g.shadowWidth && g.shadowHeight)
            coef = {1.0f / float(g.shadowWidth), 1.0f / float(g.shadowHeight), 0.0f, 0.0f};
        vector(list, c, 30, coef);
    }
    // Fog range (31) and fog colour (32) are sent as a pair, gated on the colour.
    if (c->parameterCount > 32 && has(c, 32)) {
        vector(list, c, 31, {gStdLightGlobals.fog[0], gStdLightGlobals.fog[1], 0.0f, 0.0f});
        vector(list, c, 32, gStdLightGlobals.fogColour);
    }
}

// ---- textures ----------------------------------------------------------------------

namespace {

// The texture of a stage entry's material, remembered as the instance's
// override of the material.
zqGpuTexture* stageTexture(zqModelDrawContext* c, std::uint32_t material, std::uint32_t slot)
{
    zqModelInstance* instance = c->instance;
    if (instance)
        if (zqGpuTexture* t = instance->cacheEntry(material))
            return t;
    zqGpuTexture* t = nullptr;
    zqTextureRegistry* registry = zqTextureRegistryGet();
    // Only slotOverridden is tested for length, so slotKeys must be at least as long.
    if (instance && slot < instance->slotOverridden.size() && instance->slotOverridden[slot])
        t = registry ? registry->find(instance->slotKeys[slot]) : nullptr;
    else if (!c->model->keys.empty() && slot < c->model->keys.size())
        t = registry ? registry->find(c->model->keys[slot]) : nullptr;
    else
        t = c->model->texture(slot);
    // Only a texture that was found is remembered; a missing one is looked up again on the next
    // draw.
    if (instance && t)
        instance->setCacheEntry(material, t);
    return t;
}

void linearFilters(zqGpuCommandBuffer* list, zqModelDrawContext* c, std::uint32_t id)
{
    filter(list, c, id, 3, 2);
    filter(list, c, id, 4, 2);
    filter(list, c, id, 5, 2);
}

void clampAddress(zqGpuCommandBuffer* list, zqModelDrawContext* c, std::uint32_t id)
{
    address(list, c, id, 0, 2);
    address(list, c, id, 1, 2);
    address(list, c, id, 2, 2);
}

// Binds the default map texture unless the cache holds the marker.
void bindDefault(zqGpuCommandBuffer* list, zqModelDrawContext* c, std::uint32_t id, std::uint32_t* cache)
{
    // The marker shares the cache variable with material indices, so it must differ from every
    // real index.
    if (c->parameterCount <= id || !has(c, id) || *cache == kZqCacheDefault)
        return;
    *cache = kZqCacheDefault;
    texture(list, c, id, zqModelTextures.map);
}

}  // namespace

// Binds the textures of one mesh in three phases: environment maps, then the material of each
// stage, then default maps for samplers that no stage filled. The instance is required here,
// because its caches and flags steer every phase.
void zqStdTextures(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (!c || !c->mesh || !c->model || !c->instance)
        return;
    zqModelInstance* in = c->instance;
    zqModelMesh* mesh = c->mesh;
    const std::uint8_t* shading = c->model->shadingRecord(mesh->shadingIndex());
    const zqVec4 diffuse = shading ? vec4(shading, 48) : kZero;
    const float reflectivity = shading ? f32(shading, 44) : 0.0f;
    zqEnvironmentLight* diffuseSource = environmentOf(5);
    zqEnvironmentLight* reflectionSource = environmentOf(4);

    // The two environment maps differ only in sampler, colour id and cache, so one loop serves
    // both. A null texture is a valid cached value, hence the separate cached flag.
    struct Env {
        zqEnvironmentLight* source;
        std::uint32_t sampler, colourId;
        zqVec4 colour;
        const zqGpuTexture** cache;
        bool* cached;
    } envs[2] = {
        {diffuseSource, 43, 12, diffuseSource ? multiply(diffuseSource->colour, diffuse) : kZero,
         &in->diffuseEnvironmentCache, &in->diffuseEnvironmentCached},
        {reflectionSource, 44, 13, kZero, &in->reflectionEnvironmentCache, &in->reflectionEnvironmentCached},
    };
    if (reflectionSource) {
        const zqVec4& k = reflectionSource->colour;
        // Reflectivity scales all four components, w included. Without a reflection light the
        // colour stays zero.
        envs[1].colour = {k.x * reflectivity, k.y * reflectivity, k.z * reflectivity, k.w * reflectivity};
    }
    for (Env& e : envs) {
        if (c->parameterCount <= e.sampler || !has(c, e.sampler))
            continue;
        // The colour depends on the mesh's material, so it is sent on every call; only the texture
        // binding below is skipped when unchanged.
        vector(list, c, e.colourId, e.colour);
        const zqGpuTexture* t = e.source ? e.source->texture : zqModelTextures.environment;
        if (*e.cached && *e.cache == t)
            continue;
        *e.cache = t;
        *e.cached = true;
        texture(list, c, e.sampler, t);
        if (e.source) {
            linearFilters(list, c, e.sampler);
            clampAddress(list, c, e.sampler);
        }
    }

    const std::uint32_t stages = mesh->stageCount();
    if (stages > 1) {
        vector(list, c, 36, meshParameter(mesh, 36));
        vector(list, c, 37, meshParameter(mesh, 37));
    }
    // These record which maps the stages supply. They choose the defaults after the loop, and two
    // of them also feed the presence flags of id 33.
    bool normal = false, specular = false, occlusion = false;
    std::uint32_t layer = 0;
    for (std::uint32_t i = 0; i < stages; ++i) {
        const std::uint32_t material = mesh->stageMaterial(i);
        const std::uint8_t* m = c->model->materialRecord(material);
        if (!m)
            continue;
        const std::uint8_t kind = m[13];
        // Checked before stageTexture so that a stage of an unhandled kind causes no texture
        // look-up.
        if (kind > 4)
            continue;
        zqGpuTexture* t = stageTexture(c, material, u16(m, 14));
        switch (kind) {
        case 0: {
            // Three colour layers exist, on samplers 45 to 47. Further colour stages are counted
            // but bind nothing.
            if (layer >= 3) {
                ++layer;
                break;
            }
            const std::uint32_t id = 45 + layer;
            std::uint32_t* cache = &in->colourCache[layer];
            ++layer;
            // With instance flag 8 the layer shows the blank texture, and the cache takes the
            // default marker so that the material is bound again once the flag is gone.
            if (in->flags & 8u) {
                if (*cache != kZqCacheDefault) {
                    *cache = kZqCacheDefault;
                    texture(list, c, id, zqModelTextures.blank);
                }
                break;
            }
            if (*cache == material)
                break;
            *cache = material;
            texture(list, c, id, t);
            address(list, c, id, 0, m[8]);
            address(list, c, id, 1, m[9]);
            filter(list, c, id, 4, m[11]);
            filter(list, c, id, 3, m[10]);
            filter(list, c, id, 5, m[12]);
            break;
        }
        case 1:
        case 2:
        case 3: {
            // Sampler by stage kind: normal 39, specular 41, occlusion 40. Index 0 is a filler, as
            // kind 0 is handled above.
            static const std::uint32_t ids[4] = {0, 39, 41, 40};
            const std::uint32_t flag = kind == 1 ? 1u : kind == 2 ? 2u : 4u;
            // A map switched off by its instance flag leaves its boolean false, so the default map
            // is bound after the loop.
            if (in->flags & flag)
                break;
            std::uint32_t* cache = kind == 1 ? &in->normalCache : kind == 2 ? &in->specularCache : &in->occlusionCache;
            (kind == 1 ? normal : kind == 2 ? specular : occlusion) = true;
            // The boolean is already set at this point. If a cached material left it false, the
            // code after the loop would replace the texture that is still in use.
            if (*cache == material)
                break;
            *cache = material;
            const std::uint32_t id = ids[kind];
            texture(list, c, id, t);
            linearFilters(list, c, id);
            address(list, c, id, 0, m[8]);
            address(list, c, id, 1, m[9]);
            break;
        }
        // A reflection map from the mesh's own material. It overwrites the colour of id 13 and the
        // sampler of id 44 set in the environment loop, and also writes id 5, so whichever of this
        // function and zqStdLightsAndFog runs last decides those rows.
        case 4: {
            zqVec4 rows[3];
            if (c->viewToWorld) {
                for (int k = 0; k < 3; ++k) {
                    // The third row is negated, which flips the z axis of the result; the rows
                    // used without a view-to-world matrix are not negated.
                    const float s = k == 2 ? -1.0f : 1.0f;
                    rows[k] = {s * c->viewToWorld->m[k][0], s * c->viewToWorld->m[k][1],
                               s * c->viewToWorld->m[k][2], s * c->viewToWorld->m[k][3]};
                }
            } else {
                for (int k = 0; k < 3; ++k)
                    rows[k] = kViewWorldRows[k];
            }
            vectors(list, c, 5, rows, 3);
            vector(list, c, 13, {reflectivity, reflectivity, reflectivity, 1.0f});
            if (in->reflectionCache != material) {
                in->reflectionCache = material;
                texture(list, c, 44, t);
                linearFilters(list, c, 44);
                clampAddress(list, c, 44);
            }
            break;
        }
        }
    }
    // A sampler that no stage filled would keep the texture of an earlier mesh, so it gets the
    // default map.
    if (!normal)
        bindDefault(list, c, 39, &in->normalCache);
    if (!specular)
        bindDefault(list, c, 41, &in->specularCache);
    if (!occlusion)
        bindDefault(list, c, 40, &in->occlusionCache);
    // The shadow map has no cache entry and is bound on every call, with the default map when
    // there is no shadow texture.
    if (c->parameterCount > 42 && has(c, 42))
        texture(list, c, 42, gStdLightGlobals.shadowTexture ? gStdLightGlobals.shadowTexture : zqModelTextures.map);
    // Layers left over: with one colour stage, layer is 1 and samplers 46 and 47 get the default.
    // With three or more the loop does not run.
    for (std::uint32_t k = layer; k < 3; ++k)
        bindDefault(list, c, 45 + k, &in->colourCache[k]);

    if (c->parameterCount > 33 && has(c, 33)) {
        // Presence flags in the order occlusion, specular, reflection, diffuse environment.
        // Reflection also counts when bit 0x10 of the mesh's stage mask is set, without any
        // environment light.
        const bool present[4] = {occlusion, specular, reflectionSource != nullptr || (mesh->stageMask & 0x10u) != 0,
                                 diffuseSource != nullptr};
        // Level 0 takes the flags as integers; the other levels take them as 0.0 or 1.0 in one
        // float vector.
        if (lightMode() == 0) {
            std::int32_t v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = present[k] ? 1 : 0;
            ints(list, c, 33, v, 4);
        } else {
            vector(list, c, 33, {present[0] ? 1.0f : 0.0f, present[1] ? 1.0f : 0.0f, present[2] ? 1.0f : 0.0f,
                                 present[3] ? 1.0f : 0.0f});
        }
    }
    vector(list, c, 34, meshParameter(mesh, 34));
    vector(list, c, 35, meshParameter(mesh, 35));
    const std::uint32_t s = mesh->shadingIndex();
    // The matrix is sent only when the index lies inside both arrays and its byte is set;
    // otherwise id 50 keeps its earlier value.
    if (s < in->textureMatrixBytes.size() && in->textureMatrixBytes[s] && s < in->textureMatrices.size()) {
        const zqMatrix& t = in->textureMatrices[s];
        // Two columns are enough for a two-component texture coordinate: each output component is
        // the dot product of the input with one of them.
        const zqVec4 columns[2] = {{t.m[0][0], t.m[1][0], t.m[2][0], t.m[3][0]},
                                   {t.m[0][1], t.m[1][1], t.m[2][1], t.m[3][1]}};
        vectors(list, c, 50, columns, 2);
    }
}
