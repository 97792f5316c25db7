#pragma once
// Writer of texture (UV) animation resources for menu models (the reader is
// prg/mn/mnUvAnime.h): the 16-byte header, the block list (material block,
// curve block, 0), the material block 0xFF010008 with its 64-bit material
// ids, and the curve block with its curve records, key frames and key
// values (scalar curves: 4-byte floats).
#include <cstdint>
#include <vector>

namespace klvtools {

struct UvCurve {
    std::int16_t kind = 8;  // scalar curve
    std::uint8_t target = 0;   // 0 offset u, 1 offset v, 2 scale u, 3 scale v, 4 rotation
    std::uint8_t element = 0;
    std::vector<std::uint16_t> frames;
    std::vector<float> values;  // one per frame
};

struct UvAnimeDesc {
    std::int16_t frameCount = 1;
    std::int32_t ownRate = 0;
    std::uint8_t flags = 0;  // bit 0: the own rate holds
    std::uint32_t materialMagic = 0xFF010008u;
    std::vector<std::uint64_t> materialIds;
    std::vector<UvCurve> curves;
};

// Offsets of the written parts, for tests that damage them.
struct UvAnimeLayout {
    std::uint32_t materialBlock = 0;
    std::uint32_t curveBlock = 0;
    std::vector<std::uint32_t> curveRecords;  // from the resource's start
};

std::vector<std::uint8_t> writeUvAnime(const UvAnimeDesc& desc, UvAnimeLayout* layout = nullptr);

}  // namespace klvtools
