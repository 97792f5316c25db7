#pragma once
// The shader object: the engine's own form of one compiled shader stage, as
// the shader packs carry it and the data builder writes it
// (tools/lib/klvShaderWriter.h). It holds the GLSL source of one stage and
// the table of the constants the game sets by name.
//
// Layout, little-endian:
//   0  "ZQSO"
//   4  u16 version (1)
//   6  u8  stage (0 vertex, 1 pixel)
//   7  u8  0
//   8  u32 total size of the object
//  12  u32 source offset       16  u32 source length (no terminator)
//  20  u32 constant count      24  u32 constant table offset
//  28  u32 name pool offset    32  u32 name pool size
//  36  end of the header
// Constant entry, 12 bytes:
//   0  u32 name offset in the pool (the name ends with a zero byte inside
//      the pool)
//   4  u8  register set (0 bool, 1 int4, 2 float4, 3 sampler)
//   5  u8  flags (bit 0: a matrix laid out as rows)
//   6  u16 first register
//   8  u16 register count
//  10  u8  columns
//  11  u8  0
// The version word holds zero bytes, so a loader tells an object from
// shader text by a zero byte in its first 16 bytes.
//
// GLSL conventions of the sources: the float, int and bool registers of the
// vertex stage are `uniform vec4 vc[256]`, `uniform ivec4 vi[16]`,
// `uniform bool vb[16]`; of the pixel stage `pc[224]`, `pi[16]`, `pb[16]`;
// sampler n of the pixel stage is `ps<n>`, of the vertex stage `vs<n>`;
// vertex inputs are named after their usage (`aPosition`, `aNormal`,
// `aPSize`, `aColor0`, `aTexCoord0`, ...).
#include <cstdint>
#include <string>
#include <vector>

constexpr char kZqShaderObjectMagic[4] = {'Z', 'Q', 'S', 'O'};
constexpr std::uint16_t kZqShaderObjectVersion = 1;
constexpr std::uint32_t kZqShaderObjectHeaderSize = 36;
constexpr std::uint32_t kZqShaderObjectConstantSize = 12;
// Most constants one object may list.
constexpr std::uint32_t kZqShaderObjectMaxConstants = 4096;

// Register sets.
constexpr std::uint8_t kZqRegisterBool = 0;
constexpr std::uint8_t kZqRegisterInt4 = 1;
constexpr std::uint8_t kZqRegisterFloat4 = 2;
constexpr std::uint8_t kZqRegisterSampler = 3;
// Constant flags.
constexpr std::uint8_t kZqConstantMatrixRows = 1;

struct zqShaderObjectConstant {
    std::string name;
    std::uint8_t registerSet = kZqRegisterFloat4;
    bool matrixRows = false;
    std::uint16_t registerIndex = 0;
    std::uint16_t registerCount = 1;
    std::uint8_t columns = 4;
};

struct zqShaderObjectDesc {
    std::uint32_t stage = 0;  // 0 vertex, 1 pixel
    std::string source;
    std::vector<zqShaderObjectConstant> constants;
};
