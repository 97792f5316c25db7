#pragma once
// Effect shaders: the single shader pairs with which grass, post effects,
// stadium objects, depth of field and billboard lights are drawn, addressed
// by a 16-bit shader id in the shared shader set; their selection by id and
// output mode, the twelve vertex formats of these draws, the constants of
// stadium objects and billboard lights, and the view values the scene
// renderer sets once per view.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"
#include "zq/zqShaderManager.h"

class zqGpuShader;
class zqGpuShaderConstant;
class zqGpuVertexFormat;
class cameraView;

// Ids of the effect shaders.
constexpr std::uint32_t shaderIdSolidGrassVs = 256;
constexpr std::uint32_t shaderIdSolidGrassPs = 257;
constexpr std::uint32_t shaderIdPostEffectFirst = 512;
constexpr std::uint32_t shaderIdPostEffectLast = 522;
constexpr std::uint32_t shaderIdStadiumObjFirst = 1024;
constexpr std::uint32_t shaderIdStadiumObjLast = 1055;
constexpr std::uint32_t shaderIdDepthFirst = 2048;
constexpr std::uint32_t shaderIdDepthLast = 2055;
constexpr std::uint32_t shaderIdBillLightVs = 16384;
constexpr std::uint32_t shaderIdBillLightPs = 16385;

// A group of effect records and the feature bits that enable it (0: always).
struct shaderEffectGroup {
    const shaderRecord* records;
    std::uint32_t count;
    std::uint32_t enableMask;
};
constexpr std::uint32_t shaderEffectGroupCount = 5;
// The five groups in build order: solid grass, post effects, stadium
// objects, depth of field, billboard light.
const shaderEffectGroup* shaderEffectGroups();
// The records of the groups enabled under a feature mask, in group order.
std::vector<shaderRecord> shaderEnabledEffectRecords(std::uint32_t featureMask);

// Called once by the shader manager's build step.
void shaderBuildSharedSet();

zqGpuShader* shaderSelectVertexShader(std::uint32_t id);
zqGpuShader* shaderSelectPixelShader(std::uint32_t id);
zqGpuShaderConstant* shaderEffectConstant(std::uint32_t id, std::uint32_t n);
void shaderSetSolidGrassMatrix(const zqMatrix* m);
void shaderSetEffectFloat(std::uint32_t id, float value);
void shaderSetEffectVector(std::uint32_t id, std::uint32_t n, const zqVec4* v);
void shaderSetEffectVectorArray(std::uint32_t id, std::uint32_t n, const zqVec4* v, std::uint32_t count);

// The twelve effect vertex formats.
constexpr std::uint32_t shaderEffectVertexFormatCount = 12;
struct shaderEffectElement {
    std::uint16_t offset;
    std::uint8_t type;
    std::uint8_t semantic;
};
struct shaderEffectFormatDesc {
    std::uint32_t count;
    shaderEffectElement elements[4];
};
extern const shaderEffectFormatDesc shaderEffectFormatDescs[shaderEffectVertexFormatCount];
extern zqGpuVertexFormat* shaderEffectVertexFormats[shaderEffectVertexFormatCount];
void shaderCreateEffectVertexFormats();
void shaderReleaseEffectVertexFormats();

// The view values, set once per view.
struct shaderViewValues {
    zqVec4 clip{0, 0, 0, 0};
    zqMatrix viewT{};
    zqMatrix projectionT{};
    zqMatrix invViewT{};
    zqMatrix viewProjectionT{};
};
extern shaderViewValues gShaderView;
extern std::uint32_t gShaderEffectVertexId;
extern std::uint32_t gShaderEffectPixelId;
void shaderSetEffectView(cameraView* view);

// Constants of stadium objects and billboard lights, set by their owners.
struct shaderEffectValues {
    zqVec4 objectColour{0, 0, 0, 0};
    zqVec4 litObject[3] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}};
    zqVec4 fog[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    zqVec4 billboardLight[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
};
extern shaderEffectValues gShaderEffectValues;
void shaderSetStadiumObjectConstants();
void shaderSetBillboardLightConstants();

// The depth-of-field post effects' values, shared with the post-effect
// renderer: the current effect id (2048..2055), the focus and atmosphere
// ranges, the far blur's step, the blur texture's inverse size and the near
// blur's blend values and low limit.
struct shaderDepthEffectValues {
    std::uint32_t shaderId = 0;
    float focus[2] = {0.0f, 0.0f};
    float atmosphere[2] = {0.0f, 0.0f};
    zqVec4 blurStep{1.0f, 1.0f, 0.0f, 0.0f};
    zqVec4 textureSizeInverse{1.0f, 1.0f, 0.0f, 0.0f};
    zqVec4 nearBlend{1.0f, 0.0f, 0.0f, 0.0f};
    float nearLowLimit = 0.0f;
};
extern shaderDepthEffectValues gShaderDepthEffect;
// Sets the constants of the current depth effect from the values and the
// view's near and far distances; other ids set nothing.
void shaderSetDepthEffectConstants();
