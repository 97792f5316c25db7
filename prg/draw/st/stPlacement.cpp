/*
 * Keeps one selected placement block and answers lookups by kind, table and record.
 * stPlacementSelect checks the offsets and counts and fills the shared tables; the other functions
 * read only those. Nothing is copied, so the block must outlive its selection, and selecting
 * another or null replaces everything.
 */
#include "prg/draw/st/stPlacement.h"

#include <cstdio>

#include "prg/draw/st/stPackView.h"

namespace {

struct Table {
    const std::uint8_t* records = nullptr;
    std::uint32_t count = 0;
};

// Tables by kind: where each table's offset sits in the header.
constexpr std::uint32_t kOffsets0[4] = {8, 12, 0, 4};
constexpr std::uint32_t kOffsets1[3] = {28, 32, 20};
constexpr std::uint32_t kOffsets2[2] = {48, 52};
constexpr std::uint32_t kOffsets3[1] = {16};
constexpr std::uint32_t kTables[4] = {4, 3, 2, 1};
// Indexed by kind, then table: kind 1, table 2 finds its offset at byte 20 of the header.
const std::uint32_t* const kOffsetsOf[4] = {kOffsets0, kOffsets1, kOffsets2, kOffsets3};

Table gTables[4][4];
const std::uint8_t* gFurther[2] = {};
std::size_t gFurtherSize[2] = {};
bool gLoaded = false;

// gTables has four places for every kind, but kTables sets how many count: kind 3 has table 0
// only.
const Table* tableOf(std::uint32_t kind, std::uint32_t table)
{
    return kind < 4 && table < kTables[kind] ? &gTables[kind][table] : nullptr;
}

}  // namespace

bool stPlacementSelect(const std::uint8_t* block, std::size_t size)
{
    for (auto& kind : gTables)
        for (Table& t : kind)
            t = Table{};
    gFurther[0] = gFurther[1] = nullptr;
    gFurtherSize[0] = gFurtherSize[1] = 0;
    gLoaded = false;
    // A null block deselects and counts as success, though stPlacementLoaded then answers false.
    if (block == nullptr)
        return true;
    if (size < kStPlacementHeaderSize) {
        std::fprintf(stderr, "stadium: the placement tables are refused: the block is shorter than its header\n");
        return false;
    }
    bool ok = true;
    for (std::uint32_t kind = 0; kind < 4; ++kind)
        for (std::uint32_t i = 0; i < kTables[kind]; ++i) {
            const std::uint32_t at = stRead32(block + kOffsetsOf[kind][i]);
            // The sum is made in 64 bits so that a huge offset cannot wrap round and pass. It also
            // leaves room for the count word, and the subtraction below relies on that.
            if (std::uint64_t(at) + 4 > size) {
                std::fprintf(stderr, "stadium: placement table %u of kind %u refused: its offset is past the block\n",
                             i, kind);
                ok = false;
                continue;
            }
            const std::uint32_t count = stRead32(block + at);
            if (std::uint64_t(count) * kStPlacementRecordSize > size - at - 4) {
                std::fprintf(stderr, "stadium: placement table %u of kind %u refused: its count runs past the block\n",
                             i, kind);
                ok = false;
                continue;
            }
            gTables[kind][i] = Table{block + at + 4, count};
        }
    for (std::uint32_t i = 0; i < 2; ++i) {
        const std::uint32_t at = stRead32(block + 40 + 4 * i);
        if (at >= size) {
            std::fprintf(stderr, "stadium: placement block %u refused: its offset is past the block\n", i);
            ok = false;
            continue;
        }
        gFurther[i] = block + at;
        // The size runs to the end of the whole block, not to the start of the other further
        // block.
        gFurtherSize[i] = size - at;
    }
    // Set even when single tables were refused; those stay empty with a count of 0, and the result
    // tells the caller of the damage.
    gLoaded = true;
    return ok;
}

bool stPlacementLoaded() { return gLoaded; }

std::uint32_t stPlacementCount(std::uint32_t kind, std::uint32_t table)
{
    const Table* t = tableOf(kind, table);
    return t != nullptr ? t->count : 0;
}

const std::uint8_t* stPlacementRecord(std::uint32_t kind, std::uint32_t table, std::uint32_t record)
{
    const Table* t = tableOf(kind, table);
    if (t == nullptr || record >= t->count)
        return nullptr;
    return t->records + std::size_t(record) * kStPlacementRecordSize;
}

// Reads bytes 48 to 51 of a record. A missing record or k above 3 gives 0, which a caller cannot
// tell from a stored 0.
std::uint8_t stPlacementValue(std::uint32_t kind, std::uint32_t table, std::uint32_t record, std::uint32_t k)
{
    const std::uint8_t* r = stPlacementRecord(kind, table, record);
    return r != nullptr && k < 4 ? r[48 + k] : 0;
}

const std::uint8_t* stPlacementFurther(std::uint32_t i, std::size_t* size)
{
    if (size != nullptr)
        *size = i < 2 ? gFurtherSize[i] : 0;
    return i < 2 ? gFurther[i] : nullptr;
}
