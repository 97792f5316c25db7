#pragma once
// Where the GL backend feeds each vertex element: a fixed attribute location
// per usage and usage index, and the name a vertex shader gives that input.
// Shader generators declare their inputs with these names (as `vec4`,
// `vec3`, `vec2` or `float`, never integer types: every element reaches the
// shader as floats); the backend binds the names to the locations before it
// links a program, so a declaration's layout never depends on the program
// it is drawn with.
//
// Pre-transformed positions share `aPosition` with untransformed ones.
// Locations 16 and above exist only where the driver offers more than the
// 16 inputs every 3.3 driver has; the common inputs come first.
#include <cstdint>

#include "platform/pfGpuBackend.h"

namespace pf {

struct GpuGlAttribute {
    std::uint8_t usage;
    std::uint8_t usageIndex;
    std::uint8_t location;
    const char* name;
};

inline constexpr GpuGlAttribute kGpuGlAttributes[] = {
    {gpuusage::Position, 0, 0, "aPosition"},
    {gpuusage::PositionT, 0, 0, "aPosition"},
    {gpuusage::Normal, 0, 1, "aNormal"},
    {gpuusage::PSize, 0, 2, "aPSize"},
    {gpuusage::Color, 0, 3, "aColor0"},
    {gpuusage::Color, 1, 4, "aColor1"},
    {gpuusage::TexCoord, 0, 5, "aTexCoord0"},
    {gpuusage::TexCoord, 1, 6, "aTexCoord1"},
    {gpuusage::TexCoord, 2, 7, "aTexCoord2"},
    {gpuusage::TexCoord, 3, 8, "aTexCoord3"},
    {gpuusage::TexCoord, 4, 9, "aTexCoord4"},
    {gpuusage::TexCoord, 5, 10, "aTexCoord5"},
    {gpuusage::BlendWeight, 0, 11, "aBlendWeight"},
    {gpuusage::BlendIndices, 0, 12, "aBlendIndices"},
    {gpuusage::Tangent, 0, 13, "aTangent"},
    {gpuusage::Binormal, 0, 14, "aBinormal"},
    {gpuusage::TexCoord, 6, 15, "aTexCoord6"},
    {gpuusage::TexCoord, 7, 16, "aTexCoord7"},
    {gpuusage::Fog, 0, 17, "aFog"},
    {gpuusage::Depth, 0, 18, "aDepth"},
    {gpuusage::TessFactor, 0, 19, "aTessFactor"},
    {gpuusage::Sample, 0, 20, "aSample0"},
    {gpuusage::Sample, 1, 21, "aSample1"},
    {gpuusage::Sample, 2, 22, "aSample2"},
};

// The attribute of a usage and index; null when it has none.
constexpr const GpuGlAttribute* gpuGlAttribute(std::uint8_t usage, std::uint8_t usageIndex)
{
    for (const GpuGlAttribute& a : kGpuGlAttributes)
        if (a.usage == usage && a.usageIndex == usageIndex)
            return &a;
    return nullptr;
}

}  // namespace pf
