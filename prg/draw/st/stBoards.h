#pragma once
// The advertising boards: the banner texture of a match (up to 32 banners
// of 256 x 64 in a 2048 x 256 texture, chosen by the club record), the
// boards' cells of it and their scrolling.
//
// Club record (116 bytes, little-endian): u16 board mode, 32 s16 banner ids
// (-1 for none), 2 bytes, 47 board cell codes from byte 68, 1 byte. The
// banner input holds one record a club, by team id; a team without one
// takes record 0.
#include <cstddef>
#include <cstdint>

class gpuImage;
class stCore;
class stPackView;

constexpr std::uint32_t kStClubRecordSize = 116;
constexpr std::uint32_t kStBoardCells = 47;

// The banner ids, ending with -1: the position of an id is the index of its
// image in the banner pack.
extern const std::int16_t kStBannerIds[];

// The club's record in the banner input, or null when there is none.
const std::uint8_t* stClubRecord(const std::uint8_t* input, std::size_t size, std::int32_t club);

void stBannerCompose(const stPackView& pack, const std::uint8_t* input, std::size_t size, std::int32_t club,
                     gpuImage* destination);

struct stBillManager {
    float u[kStBoardCells] = {};
    float v[kStBoardCells] = {};
};
extern stBillManager gStBill;

// The cell tables from the club record, then each board of a run gets its
// cells; enabled by the record's board mode.
void stBillAssign(stCore* core, const std::uint8_t* input, std::size_t size, std::int32_t club);
void stBillScroll(stCore* core, float a, float b);
