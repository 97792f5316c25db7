#pragma once
// Vertex element codecs: every stored element type read as four floats and
// written back from four floats, and the engine's half floats. Used by code
// that inspects or deforms model geometry on the processor.
#include <cstdint>

#include "zq/zqMath.h"

// Element types 0..34; 0..21 have codecs (19 decodes only as nothing).
constexpr std::uint32_t kZqVertexTypeCount = 35;

// Byte size and component count of a type; 0 for a code outside 0..34.
std::uint32_t zqVertexTypeSize(std::uint32_t type);
std::uint32_t zqVertexTypeComponents(std::uint32_t type);

// Float to half: sign, the biased exponent minus 112 and the top ten mantissa
// bits (truncated); exponents below 112 give a signed zero, above 143 the
// largest pattern (exponent 31, mantissa 1023). Infinities and NaNs count as
// too large.
std::uint16_t zqHalfFromFloat(float x);
// Half to float by rebiasing the exponent (exponent 31 is a finite value);
// a half zero of either sign reads as that zero.
float zqFloatFromHalf(std::uint16_t h);

// Reads the element at `element` as (x, y, z, w), starting from (0, 0, 0, 1)
// and filling as many components as the type has; types without a codec
// answer (0, 0, 0, 1).
zqVec4 zqVertexDecode(std::uint32_t type, const void* element);
// Writes four floats as the type: normalised types scale by the inverse
// factor, every integer field truncates toward zero and saturates to its
// range (NaN stores 0). Types 19 and above 21 write nothing.
void zqVertexEncode(std::uint32_t type, const zqVec4& value, void* element);
