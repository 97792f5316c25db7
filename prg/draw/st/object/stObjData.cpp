/*
 * Checks the stadium block once, when setBlock() receives it, and afterwards answers light and
 * flag queries from the pointers it kept. Each table is judged separately, so a bad one is left
 * out while the others stay usable. The single record lives in gData from create() to destroy(),
 * and the results point into the caller's block instead of owning a copy.
 */
#include "prg/draw/st/object/stObjData.h"

#include <cstdio>

#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"

namespace {

stObjData* gData = nullptr;

// The table at header word `word`: its offset when it lies inside the block
// with at least `need` bytes after it.
bool tableAt(const std::uint8_t* block, std::size_t size, std::uint32_t word, std::size_t need, std::size_t* at)
{
    // The caller must have checked that the header fits. Testing off > size first keeps size - off
    // from wrapping: with 100 bytes and a need of 4, offset 96 passes and 97 fails.
    const std::uint32_t off = stRead32(block + 4 * word);
    if (off > size || size - off < need)
        return false;
    *at = off;
    return true;
}

}  // namespace

stObjData* stObjData::create()
{
    // Null tells the caller that nothing new was made; the existing record is reached through
    // instance().
    if (gData != nullptr)
        return nullptr;
    gData = new stObjData();
    return gData;
}

stObjData* stObjData::instance() { return gData; }

void stObjData::destroy()
{
    delete gData;
    gData = nullptr;
}

bool stObjData::setBlock(const std::uint8_t* b, std::size_t n)
{
    if (b == nullptr)
        return true;
    // Everything from the previous block is cleared before the size test, so a refused short block
    // leaves an empty record and no stale pointers.
    present = 0;
    block = nullptr;
    size = 0;
    lights = nullptr;
    lightTotal = 0;
    flags[0] = flags[1] = stObjFlagData{};
    flagsPresent[0] = flagsPresent[1] = false;
    for (std::uint8_t& s : slots)
        s = 0;
    if (n < 4 * kStObjDataHeaderWords) {
        std::fprintf(stderr, "stadium object data: %zu bytes, shorter than its header\n", n);
        return false;
    }
    present = 1;
    block = b;
    size = n;
    bool whole = true;
    std::size_t at = 0;
    if (tableAt(b, n, 4, 4, &at)) {
        const std::uint32_t count = stRead32(b + at);
        // Dividing the space avoids a 32-bit product that could wrap for a huge count. With 108
        // bytes and the table at 40, (108 - 40 - 4) / 32 allows 2 lights.
        if (count <= (n - at - 4) / kStObjLightEntrySize) {
            lights = b + at + 4;
            lightTotal = count;
        } else {
            std::fprintf(stderr, "stadium object data: %u lights run past the block\n", count);
            whole = false;
        }
    } else {
        std::fprintf(stderr, "stadium object data: the light table lies outside the block\n");
        whole = false;
    }
    for (std::uint32_t side = 0; side < 2; ++side) {
        const std::size_t pointBytes = std::size_t(kStObjFlagPoints) * kStObjFlagPointSize;
        // The fixed part is 4 + 441 x 16 + 4 = 7064 bytes, up to and including the pole count, so
        // both counts can be read after this check.
        if (!tableAt(b, n, 6 + 2 * side, 4 + pointBytes + 4, &at)) {
            std::fprintf(stderr, "stadium object data: side %u's flag block runs past the block\n", side);
            whole = false;
            continue;
        }
        if (stRead32(b + at) == 0)
            continue;  // no flag for this side
        const std::size_t poleAt = at + 4 + pointBytes;
        const std::uint32_t poles = stRead32(b + poleAt);
        if (poles > (n - poleAt - 4) / kStObjPoleSize) {
            std::fprintf(stderr, "stadium object data: side %u's %u poles run past the block\n", side, poles);
            whole = false;
            continue;
        }
        // Stored only after both checks, so flagData() cannot hand out a partly verified side.
        flags[side] = stObjFlagData{b + at + 4, poles, b + poleAt + 4};
        flagsPresent[side] = true;
    }
    return whole;
}

std::uint32_t stObjData::lightCount() const { return present != 0 ? lightTotal : 0; }

bool stObjData::light(std::uint32_t i, stObjLight* out) const
{
    if (present == 0 || i >= lightTotal || out == nullptr)
        return false;
    const std::uint8_t* e = lights + std::size_t(i) * kStObjLightEntrySize;
    out->scale = stReadFloat(e);
    out->project = stRead16(e + 4);
    for (int k = 0; k < 3; ++k)
        out->unused[k] = stReadFloat(e + 8 + 4 * k);
    out->x = stReadFloat(e + 20);
    out->y = stReadFloat(e + 24);
    out->z = stReadFloat(e + 28);
    return true;
}

bool stObjData::flagData(std::uint32_t side, stObjFlagData* out) const
{
    if (present == 0 || side > 1 || !flagsPresent[side] || out == nullptr)
        return false;
    // The crowd byte is read at each query, so the answer can change without a new block. On
    // failure out is left untouched.
    const stManager* m = stManagerGet();
    if (m == nullptr || m->sideBytes[side] == 0)
        return false;
    *out = flags[side];
    return true;
}

std::uint32_t stObjCrowdLevel(std::uint32_t c)
{
    if (c == 0)
        return 0;
    // 29 gives level 1, 30 and 69 give 2, and 70 gives 3. The result stays within 0 to 3, which
    // the table lookup in stObjSmallFlagCount() relies on.
    return c < 30 ? 1 : c < 70 ? 2 : 3;
}

std::uint32_t stObjSmallFlagCount(std::uint32_t c)
{
    static constexpr std::uint32_t kCounts[4] = {0, 10, 20, 30};
    return kCounts[stObjCrowdLevel(c)];
}
