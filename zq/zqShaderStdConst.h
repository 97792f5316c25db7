#pragma once
// The standard constants of the catalogue programs: transforms, morph
// weights, material colours, lights and fog, textures, samplers and
// environment maps. Every routine has an apply form (sets the program's
// constants now) and a record form (appends the same settings, with their
// values copied, to a command list); both set the same values in the same
// order.
#include <cstdint>

#include "zq/zqLight.h"
#include "zq/zqMath.h"
#include "zq/zqModelDrawContext.h"

class zqGpuCommandBuffer;
class zqGpuTexture;

// The lighting and fog values every draw reads; they exist, at their
// defaults, from the start.
struct zqStdLightGlobals {
    zqVec4 ambient{0.1f, 0.1f, 0.1f, 0.0f};
    zqVec4 localAmbient{0.0f, 0.0f, 0.0f, 0.0f};
    float fog[2] = {0.0f, 0.0f};
    zqVec4 fogColour{0.0f, 0.0f, 0.0f, 0.0f};
    // No part of the game sets one; tests may.
    const zqGpuTexture* shadowTexture = nullptr;
    std::uint32_t shadowWidth = 0;
    std::uint32_t shadowHeight = 0;
};
extern zqStdLightGlobals gStdLightGlobals;

// An environment source of the light registry (kind 4 reflection, 5
// diffuse): a colour and a texture; the entry's matrix turns view space
// into the map's space.
class zqEnvironmentLight : public zqLightEntry {
public:
    explicit zqEnvironmentLight(std::uint32_t kind) { setKind(kind); }
    zqVec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    const zqGpuTexture* texture = nullptr;
};

// Light slots per kind for a light-limit mode (the pixel shader level).
struct zqStdLightLimits {
    std::uint32_t parallel, point, spot;
};
zqStdLightLimits zqStdLightLimitsOf(std::uint32_t mode);

// list null: apply form.
void zqStdBonesAndViewProjection(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqStdMorphWeights(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqStdMaterialColours(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqStdLightsAndFog(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqStdTextures(zqGpuCommandBuffer* list, zqModelDrawContext* c);

// Setting one parameter through the context's handle tables; each handle
// that exists receives the value (vertex first). Textures and sampler
// settings go to the pixel handle only.
namespace zqStdParam {
bool has(const zqModelDrawContext* c, std::uint32_t id);
void vector(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqVec4& v);
void vectors(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqVec4* v,
             std::uint32_t n);
void ints(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const std::int32_t* v,
          std::uint32_t n);
void matrix(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqMatrix& m);
void texture(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, const zqGpuTexture* t);
void filter(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, std::uint32_t state,
            std::uint32_t code);
void address(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t id, std::uint32_t state,
             std::uint32_t code);
}  // namespace zqStdParam

// ---- fixed registers of the static-table model shaders ----
// c0, c1 texture-coordinate indices; c2, c3 texture transform; c4, c5 the
// light globals; c6..c9 two parallel lights; c10, c11 material colours;
// c12 model colour; c13 the renderer's vector; c14..c17 the transposed
// world-view-projection; c18.. the bone palette (at most 25 bones).
struct zqFixedColourGlobals {
    zqVec4 modelColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool colourOverride = false;
    zqVec4 renderer{0.0f, 0.0f, 0.0f, 0.0f};
};
extern zqFixedColourGlobals gFixedColourGlobals;

// list null: at once.
void zqModelWorldAndBones(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqModelMaterialColours(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqModelLights(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqModelBindTextures(zqGpuCommandBuffer* list, zqModelDrawContext* c);
void zqModelColour(zqGpuCommandBuffer* list);
// Parameter 53 = {near, far, third, fourth view value} of the draw view.
void zqModelViewParam(zqGpuCommandBuffer* list, zqModelDrawContext* c);

// The named forms of the fixed-register routines.
inline void zqModelSetWorldAndBones(zqModelDrawContext* c) { zqModelWorldAndBones(nullptr, c); }
inline void zqModelRecordWorldAndBones(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (list)
        zqModelWorldAndBones(list, c);
}
inline void zqModelSetMaterialColours(zqModelDrawContext* c) { zqModelMaterialColours(nullptr, c); }
inline void zqModelSetLights(zqModelDrawContext* c) { zqModelLights(nullptr, c); }
inline void zqModelRecordLights(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (list)
        zqModelLights(list, c);
}
inline void zqModelRecordTextures(zqGpuCommandBuffer* list, zqModelDrawContext* c)
{
    if (list)
        zqModelBindTextures(list, c);
}
inline void zqModelSetColour() { zqModelColour(nullptr); }
inline void zqModelRecordColour(zqGpuCommandBuffer* list)
{
    if (list)
        zqModelColour(list);
}

// The colour layers through the program's parameters: with two or more
// layers TexcoordColor (36); then the colour layers in order, the second
// left to the other pass, to BaseSampler (45), ColorSampler0 (46),
// ColorSampler1 (47), each with its sampler settings, sent only when the
// parameter's remembered texture slot changes.
void zqModelBindColourLayers(zqModelDrawContext* c);
void zqModelRecordColourLayers(zqModelDrawContext* c, zqGpuCommandBuffer* list);
// Append to a list the setting of parameter n (count vectors, copied into
// the list) for each program stage that has it; false when neither has it
// or the list is full.
bool zqModelSetParamConstant(zqGpuCommandBuffer* list, const zqModelDrawContext* c, std::uint32_t n,
                             const zqVec4* data, std::uint32_t count);
// Appends the setting of MapSelect (33) to one vector.
bool zqModelSetParamVector(const zqModelDrawContext* c, zqGpuCommandBuffer* list, const zqVec4& v);
// Parameter 53 from the current view's view matrix, parameter 54 from its
// inverse (both transposed), and parameter 53 as the view values; at once.
void zqModelSetViewWorldParam(const zqModelDrawContext* c);
void zqModelSetWorldViewParam(const zqModelDrawContext* c);
void zqModelSetViewParam(zqModelDrawContext* c);

// The fog state the stadium publishes; it exists from the start.
struct shaderFogState {
    std::uint32_t kind = 0;
    zqVec4 vectors[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    float range[2] = {0.0f, 0.0f};
};
extern shaderFogState gShaderFogState;

struct shaderFogRecord {
    std::uint32_t kind = 0;
    float range[2] = {0.0f, 0.0f};
    float vector[3] = {0.0f, 0.0f, 0.0f};
    void init();
    void apply() const;
};

// The render-state block's stencil-marking group.
void shaderSetStencilMarkState();
