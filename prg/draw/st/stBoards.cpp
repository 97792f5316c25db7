/*
 * Turns a club record into the boards' picture and its placement. stBannerCompose paints the
 * chosen banners into one texture, stBillAssign points the boards at cells of that same grid, and
 * stBillScroll sets their texture offsets. The boards hold pointers into the shared gStBill
 * tables, so a new assignment changes the cells of boards already set up.
 */
#include "prg/draw/st/stBoards.h"

#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stPackView.h"
#include "prg/draw/st/stRenderObj.h"
#include "zq/gpuSoftImage.h"

const std::int16_t kStBannerIds[] = {100, 101, 102, 103, 104, 105, 106, 107,
                                     108, 109, 110, 111, 112, 113, 114, 115, -1};

stBillManager gStBill;

namespace {

struct Run {
    std::uint16_t kind;
    std::uint32_t cells;
    std::uint32_t first;
};
// Each run starts where the one before ends (11 + 17 = 28), and the last ends at 43 + 4 = 47, the
// number of board cells. A change to one length must move the later starts too.
constexpr Run kRuns[5] = {{2, 11, 0}, {128, 17, 11}, {32, 11, 28}, {16, 4, 39}, {4, 4, 43}};

std::uint32_t bannerIndex(std::int16_t id)
{
    for (std::uint32_t i = 0; kStBannerIds[i] != -1; ++i)
        if (kStBannerIds[i] == id)
            return i;
    // An unknown id falls back to the first image.
    return 0;
}

}  // namespace

const std::uint8_t* stClubRecord(const std::uint8_t* input, std::size_t size, std::int32_t club)
{
    if (input == nullptr || size < kStClubRecordSize)
        return nullptr;
    // A partial record at the end is not counted: 300 bytes hold 2 records, so club 1 starts at
    // byte 116 and club 5 falls back to record 0.
    const std::size_t count = size / kStClubRecordSize;
    const std::size_t index = club >= 0 && std::size_t(club) < count ? std::size_t(club) : 0;
    return input + index * kStClubRecordSize;
}

void stBannerCompose(const stPackView& pack, const std::uint8_t* input, std::size_t size, std::int32_t club,
                     gpuImage* dest)
{
    const std::uint8_t* record = stClubRecord(input, size, club);
    if (record == nullptr || dest == nullptr)
        return;
    for (std::uint32_t j = 0; j < 32; ++j) {
        const std::int16_t id = std::int16_t(stRead16(record + 2 + 2 * j));
        if (id == -1)
            continue;
        const stPackItem it = pack.item(bannerIndex(id));
        gpuImage* image = gpuImageCreate(it.data, it.size, 0);
        // A banner that cannot be read leaves its area of the destination as it was.
        if (image == nullptr)
            continue;
        // Banners fill the texture column by column, four to a column: j = 5 lands at x 256, y 64.
        const int x0 = int(j / 4) * 256, y0 = int(j % 4) * 64;
        std::uint8_t rgba[4];
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 256; ++column) {
                image->readPixel(column, row, rgba);
                dest->writePixel(x0 + column, y0 + row, rgba);
            }
        delete image;
    }
}

void stBillAssign(stCore* core, const std::uint8_t* input, std::size_t size, std::int32_t club)
{
    const std::uint8_t* record = stClubRecord(input, size, club);
    if (record == nullptr || core == nullptr)
        return;
    for (std::uint32_t i = 0; i < kStBoardCells; ++i) {
        const std::uint32_t c = record[68 + i];
        // The same grid in texture units: code 5 gives u 0.125 and v 0.25, which is 256 and 64
        // pixels in the 2048 x 256 texture.
        gStBill.u[i] = float(c / 4) * 0.125f;
        gStBill.v[i] = float(c % 4) * 0.25f;
    }
    const std::uint16_t mode = stRead16(record);
    // Bit r enables run r: mode 1 turns on runs 0 and 2 (kinds 2 and 32), mode 2 all five, any
    // other mode none. Disabled boards still get their cells.
    const std::uint32_t mask = mode == 1 ? 5u : mode == 2 ? 31u : 0u;
    for (std::uint32_t r = 0; r < 5; ++r)
        for (stRenderObj* o : core->boards)
            if ((o->groupMask & 0xA0000u) != 0 && o->kindBit == kRuns[r].kind) {
                o->boardKind = kRuns[r].kind;
                o->cellCount = kRuns[r].cells;
                o->boardEnabled = std::uint8_t((mask >> r) & 1u);
                o->cellU = &gStBill.u[kRuns[r].first];
                o->cellV = &gStBill.v[kRuns[r].first];
            }
}

void stBillScroll(stCore* core, float a, float b)
{
    if (core == nullptr)
        return;
    for (stRenderObj* o : core->boards) {
        // A wider mask than in stBillAssign, so boards with only bit 0x40000 scroll without
        // getting cells there.
        if ((o->groupMask & 0xE0000u) == 0)
            continue;
        // Offsets are replaced, not added to, so a and b must be the full scroll positions. The
        // kind decides the axis and the direction.
        switch (o->kindBit) {
        case 4: case 16: o->textureOffset[0] = 0.0f; o->textureOffset[1] = b; break;
        case 32: o->textureOffset[0] = a; o->textureOffset[1] = 0.0f; break;
        case 128: o->textureOffset[0] = 0.0f; o->textureOffset[1] = -b; break;
        default: o->textureOffset[0] = -a; o->textureOffset[1] = 0.0f; break;
        }
    }
}
