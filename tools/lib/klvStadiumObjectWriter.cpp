/*
 * Starts with a 40-byte header and appends the light block and then one block for each flag side,
 * storing each block's offset in the header as it is placed: lights at 16, sides at 24 and 32.
 * Positions are kept as offsets because every resize may move the buffer.
 */
#include "tools/lib/klvStadiumObjectWriter.h"

#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

void putFloat(std::vector<std::uint8_t>& out, std::size_t at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, at, v);
}

}  // namespace

std::vector<std::uint8_t> stadiumObjectData(const std::vector<StadiumObjectLight>& lights,
                                            const std::array<StadiumFlagSide, 2>& flags)
{
    std::vector<std::uint8_t> out(40, 0);
    const std::size_t lightAt = out.size();
    put32(out, 16, std::uint32_t(lightAt));
    // A count and 32 bytes for each light: two lights end at 108, where the first flag side
    // begins.
    out.resize(lightAt + 4 + 32 * lights.size(), 0);
    put32(out, lightAt, std::uint32_t(lights.size()));
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const std::size_t e = lightAt + 4 + 32 * i;
        putFloat(out, e, lights[i].scale);
        put16(out, e + 4, lights[i].project);
        putFloat(out, e + 20, lights[i].x);
        putFloat(out, e + 24, lights[i].y);
        putFloat(out, e + 28, lights[i].z);
    }
    for (std::size_t side = 0; side < 2; ++side) {
        const std::size_t at = out.size();
        put32(out, 24 + 8 * side, std::uint32_t(at));
        const StadiumFlagSide& f = flags[side];
        // Room for all 441 points is reserved even when none are given, so a side without poles
        // still takes 7064 bytes.
        out.resize(at + 4 + 441 * 16 + 4 + 12 * f.poles.size(), 0);
        // Tells whether the side has points at all, not how many.
        put32(out, at, f.points.empty() ? 0u : 1u);
        // Points past 441 are dropped; when there are fewer, the remaining records stay zero.
        for (std::size_t k = 0; k < 441 && k < f.points.size(); ++k) {
            const std::size_t p = at + 4 + 16 * k;
            putFloat(out, p, f.points[k].x);
            putFloat(out, p + 4, f.points[k].y);
            putFloat(out, p + 8, f.points[k].z);
            out[p + 12] = f.points[k].r;
            out[p + 13] = f.points[k].g;
            out[p + 14] = f.points[k].b;
        }
        // Fixed distance from the side's start, whatever number of points was filled.
        const std::size_t poleAt = at + 4 + 441 * 16;
        put32(out, poleAt, std::uint32_t(f.poles.size()));
        for (std::size_t k = 0; k < f.poles.size(); ++k)
            for (std::size_t c = 0; c < 3; ++c)
                putFloat(out, poleAt + 4 + 12 * k + 4 * c, f.poles[k][c]);
    }
    return out;
}

}  // namespace klvtools
