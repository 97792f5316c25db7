/*
 * Checks two tables of points once when they are bound, then answers lookups straight from their
 * bytes. Binding clears both tables first, so a refused or absent one reads as empty. The tables
 * keep pointers into the published blocks, not copies, so those blocks must stay in place until
 * the tables are cleared or bound again.
 */
#include "prg/draw/st/stReferencePoints.h"

#include <cmath>
#include <cstdio>

#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stPackView.h"

namespace {

struct Table {
    const std::uint8_t* base = nullptr;
    std::uint32_t count = 0;
};
Table gTables[2];

constexpr std::size_t kHead = 16;  // origin and count
constexpr std::size_t kPoint = 12;

bool bind(Table* t, const std::uint8_t* block, std::size_t size)
{
    *t = Table{};
    // No block is not an error: the table stays empty.
    if (block == nullptr)
        return true;
    if (size < kHead)
        return false;
    const std::uint32_t count = stRead32(block + 12);
    // The size test above keeps size - kHead from wrapping, and the product is taken in 64 bits. A
    // count of 2 needs 16 + 24 = 40 bytes.
    if (std::uint64_t(count) * kPoint > size - kHead)
        return false;
    for (std::size_t i = 0; i < 3 + std::size_t(count) * 3; ++i) {
        // Skips the count at byte 12, which is not a float: i = 2 reads byte 8 and i = 3 reads
        // byte 16.
        const std::size_t at = i < 3 ? 4 * i : kHead + 4 * (i - 3);
        if (!std::isfinite(stReadFloat(block + at)))
            return false;
    }
    *t = Table{block, count};
    return true;
}

}  // namespace

bool stReferencePointsBind(stCore* core)
{
    stReferencePointsClear();
    if (core == nullptr || !gStPairTables.present)
        return true;
    bool ok = true;
    if (!bind(&gTables[0], gStPairTables.first, gStPairTables.firstSize)) {
        std::fprintf(stderr, "stadium: reference-point table 0 refused: it runs past its block\n");
        ok = false;
    }
    if (!bind(&gTables[1], gStPairTables.second, gStPairTables.secondSize)) {
        std::fprintf(stderr, "stadium: reference-point table 1 refused: it runs past its block\n");
        ok = false;
    }
    return ok;
}

void stReferencePointsClear() { gTables[0] = gTables[1] = Table{}; }

std::uint32_t stReferencePointCount(int table) { return table == 0 || table == 1 ? gTables[table].count : 0; }

bool stReferencePointGet(int table, std::int32_t index, float out[3])
{
    if ((table != 0 && table != 1) || out == nullptr)
        return false;
    const Table& t = gTables[table];
    // The sign is tested before the cast, as -1 would become a huge unsigned index. On failure
    // `out` is left untouched.
    if (t.base == nullptr || index < -1 || (index >= 0 && std::uint32_t(index) >= t.count))
        return false;
    const std::uint8_t* p = index == -1 ? t.base : t.base + kHead + std::size_t(index) * kPoint;
    for (int i = 0; i < 3; ++i)
        out[i] = stReadFloat(p + 4 * i);
    return true;
}
