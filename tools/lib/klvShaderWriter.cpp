/*
 * Works out the place of every region first, then fills one buffer in the order header, constant
 * table, name pool, source. The name pool is built separately beforehand because its size decides
 * where the source starts.
 */
#include "tools/lib/klvShaderWriter.h"
#include "tools/lib/klvBytes.h"

#include <cstring>

namespace klvtools {
namespace {

}  // namespace

std::vector<std::uint8_t> writeShaderObject(const zqShaderObjectDesc& desc)
{
    const auto count = static_cast<std::uint32_t>(desc.constants.size());
    const std::uint32_t tableOffset = kZqShaderObjectHeaderSize;
    const std::uint32_t poolOffset = tableOffset + count * kZqShaderObjectConstantSize;
    std::vector<std::uint8_t> pool;
    std::vector<std::uint32_t> nameOffsets;
    for (const zqShaderObjectConstant& c : desc.constants) {
        // Offsets count from the start of the pool, not of the object, and are taken before the
        // name is appended: "a" and "bc" get 0 and 2.
        nameOffsets.push_back(static_cast<std::uint32_t>(pool.size()));
        pool.insert(pool.end(), c.name.begin(), c.name.end());
        pool.push_back(0);
    }
    const auto poolSize = static_cast<std::uint32_t>(pool.size());
    const std::uint32_t sourceOffset = poolOffset + poolSize;
    const auto sourceLength = static_cast<std::uint32_t>(desc.source.size());
    const std::uint32_t total = sourceOffset + sourceLength;

    // Zero-filled, so header and record bytes that no line below sets are zero.
    std::vector<std::uint8_t> out(total, 0);
    std::memcpy(out.data(), kZqShaderObjectMagic, 4);
    put16(out, 4, kZqShaderObjectVersion);
    out[6] = static_cast<std::uint8_t>(desc.stage);
    put32(out, 8, total);
    put32(out, 12, sourceOffset);
    put32(out, 16, sourceLength);
    put32(out, 20, count);
    put32(out, 24, tableOffset);
    put32(out, 28, poolOffset);
    put32(out, 32, poolSize);
    // nameOffsets runs parallel to desc.constants, so both must be walked in the same order.
    for (std::uint32_t i = 0; i < count; ++i) {
        const zqShaderObjectConstant& c = desc.constants[i];
        const std::size_t at = tableOffset + i * kZqShaderObjectConstantSize;
        put32(out, at, nameOffsets[i]);
        out[at + 4] = c.registerSet;
        out[at + 5] = c.matrixRows ? kZqConstantMatrixRows : 0;
        put16(out, at + 6, c.registerIndex);
        put16(out, at + 8, c.registerCount);
        out[at + 10] = c.columns;
    }
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (poolSize)
        std::memcpy(out.data() + poolOffset, pool.data(), poolSize);
    // The source is copied without a terminator; its end is known from the length at offset 16.
    if (sourceLength)
        std::memcpy(out.data() + sourceOffset, desc.source.data(), sourceLength);
    return out;
}

}  // namespace klvtools
