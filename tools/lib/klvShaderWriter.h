#pragma once
// Writer of shader objects (layout in zq/zqShaderObject.h): the GLSL source
// of one stage and its constant table, as the shader packs carry them.
#include <cstdint>
#include <vector>

#include "zq/zqShaderObject.h"

namespace klvtools {

// The object's bytes. Names are written once each in the name pool, in the
// order of the constants.
std::vector<std::uint8_t> writeShaderObject(const zqShaderObjectDesc& desc);

}  // namespace klvtools
