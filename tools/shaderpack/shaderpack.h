#pragma once
// The shader pack builder: every shader the game's packs hold, one entry
// per name that the effect records and the technique catalogue of a
// quality level ask for, each a shader object (GLSL of one stage written
// for this game, with the #defines of the entry's macros, and its constant
// table).
#include <cstdint>
#include <string>
#include <vector>

#include "zq/zqShaderObject.h"

namespace shaderpack {

struct Entry {
    std::string name;
    std::uint32_t stage = 0;  // 0 vertex, 1 pixel
    std::string sourceFile;
    std::string entryPoint;
    std::vector<std::string> macros;  // name, value, name, value ...
    zqShaderObjectDesc object;
};

// The shader object of one shader: the source file and entry point pick
// the GLSL body, the macros become #defines ahead of it.
zqShaderObjectDesc makeObject(std::uint32_t stage, const std::string& sourceFile, const std::string& entryPoint,
                              const std::vector<std::string>& macros);

// Every entry of the pack of a quality level (0 low, 1 middle, 2 high):
// the shared-set shaders of the groups the level can enable, with their
// depth variants where the level builds them, then the shaders of every
// catalogue slot. Each name once; fails (false, with a message) when two
// records give one name different sources.
bool packEntries(int quality, std::vector<Entry>* out, std::string* error);

// The pack block of a quality level; empty on failure.
std::vector<std::uint8_t> packBytes(int quality, std::string* error);

}  // namespace shaderpack
