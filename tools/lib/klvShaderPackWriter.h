#pragma once
// Writer of shader packs: the block the shader manager loads, little-endian:
//   0  u32 entry count n
//   4  u32 offset of the entry table (8)
//   8  n entries of 12 bytes: u32 offset of the entry's shader object
//      (0 for an empty entry), u32 its size, u32 offset of its name
//   then the names (zero-terminated) and the objects, each object on a
//   4-byte boundary.
#include <cstdint>
#include <string>
#include <vector>

namespace klvtools {

struct ShaderPackItem {
    std::string name;
    std::vector<std::uint8_t> object;  // empty: an empty entry
};

std::vector<std::uint8_t> writeShaderPack(const std::vector<ShaderPackItem>& items);

}  // namespace klvtools
