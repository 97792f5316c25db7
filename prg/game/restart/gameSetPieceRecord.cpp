// The set-piece record's save and packed images (layout in the header).
#include "prg/game/restart/gameSetPieceRecord.h"

#include <cstring>

namespace game {

namespace {

// (first cell, first data byte, count) of each run of the word form.
struct CellRun {
    std::uint32_t cell, byte, count;
};
constexpr CellRun kRuns[] = {{0, 0, 4}, {8, 4, 25}, {33, 29, 21}};

}  // namespace

void SetPieceRecord::save(std::uint8_t* dst) const { std::memcpy(dst, bytes, kSetPieceDataSize); }

void SetPieceRecord::takeImage(const std::uint8_t* image) { std::memcpy(bytes, image, kSetPieceDataSize); }

void SetPieceRecord::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memset(dst, 0, kSetPiecePackedSize);
    for (const CellRun& r : kRuns)
        for (std::uint32_t i = 0; i < r.count; ++i)
            gamePutBe32(dst + 4 * (r.cell + i), src[r.byte + i]);
}

void SetPieceRecord::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    // A cell holds one byte: anything above it is damage and is dropped.
    for (const CellRun& r : kRuns)
        for (std::uint32_t i = 0; i < r.count; ++i)
            dst[r.byte + i] = static_cast<std::uint8_t>(gameBe32(src + 4 * (r.cell + i)));
}

}  // namespace game
