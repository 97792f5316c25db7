#pragma once
// The stadium object data block: ten u32 offsets from the block's start
// (word 4 the light table, words 6 and 8 the stand flag data of sides 0 and
// 1, the others 0), the light table (u32 count, 32 bytes a light: scale,
// u16 project flag, u16 spare, three spare floats, x, y, z) and per side
// the stand flag data (u32 1, or 0 for no flag, 441 points of 16 bytes in rows of 21: x, y,
// z floats, three colour bytes and a spare byte; then the pole list: u32
// count, x, y, z floats a pole).
#include <array>
#include <cstdint>
#include <vector>

namespace klvtools {

struct StadiumObjectLight {
    float scale = 1.0f;
    std::uint16_t project = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct StadiumFlagPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255;
};

struct StadiumFlagSide {
    std::vector<StadiumFlagPoint> points;  // 441 (missing ones are zero)
    std::vector<std::array<float, 3>> poles;
};

std::vector<std::uint8_t> stadiumObjectData(const std::vector<StadiumObjectLight>& lights,
                                            const std::array<StadiumFlagSide, 2>& flags);

}  // namespace klvtools
