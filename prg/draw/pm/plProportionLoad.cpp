/*
 * Decodes a proportion table from raw bytes into a plProportionTable, either from a given block or
 * from one the manager has loaded. Anything malformed is refused as a whole.
 */
#include "prg/draw/pm/plProportionLoad.h"

#include <cmath>
#include <cstring>

#include "prg/draw/pm/plManager.h"

namespace {

std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float f32(const std::uint8_t* p)
{
    const std::uint32_t u = u32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

}  // namespace

bool plProportionTableRead(const std::uint8_t* b, std::size_t size, plProportionTable* out)
{
    if (b == nullptr || out == nullptr || size < kPlProportionHeader)
        return false;
    const std::uint32_t rows = u32(b + 56), regions = u32(b + 60);
    // Dividing the remaining bytes by the row size, 21 x 4 = 84, avoids an overflowing product:
    // 168 bytes after the header hold two rows at most.
    if (regions != 21 || rows == 0 || rows > kPlProportionMaxRows ||
        (size - kPlProportionHeader) / (std::size_t(regions) * 4) < rows)
        return false;
    float head[14];
    for (int i = 0; i < 14; ++i)
        if (!std::isfinite(head[i] = f32(b + std::size_t(i) * 4)))
            return false;
    // Filled locally and moved out at the end, so a non-finite value leaves *out untouched.
    plProportionTable t;
    t.rows.resize(rows);
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t k = 0; k < regions; ++k)
            if (!std::isfinite(t.rows[r][k] = f32(b + kPlProportionHeader + (std::size_t(r) * regions + k) * 4)))
                return false;
    t.heightRange[0] = head[0];
    t.heightRange[1] = head[1];
    t.weightLimits[0][0] = head[2];
    t.weightLimits[0][1] = head[3];
    t.weightLimits[1][0] = head[4];
    t.weightLimits[1][1] = head[5];
    // Stored as minimum then maximum for index 0, then the same for index 1.
    t.widthMin[0] = head[6];
    t.widthMax[0] = head[7];
    t.widthMin[1] = head[8];
    t.widthMax[1] = head[9];
    t.trunkClamp[0][0] = head[10];
    t.trunkClamp[0][1] = head[11];
    t.trunkClamp[1][0] = head[12];
    t.trunkClamp[1][1] = head[13];
    *out = std::move(t);
    return true;
}

bool plManagerProportionTable(std::uint32_t i, plProportionTable* out)
{
    const plManager* m = plManager::peek();
    if (m == nullptr || i >= m->tableBlocks.size())
        return false;
    // tableSizes runs parallel to tableBlocks; only the latter's length is checked, so both must
    // grow together.
    return plProportionTableRead(m->tableBlocks[i], m->tableSizes[i], out);
}
