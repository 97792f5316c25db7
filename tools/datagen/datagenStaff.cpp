// The staff of the default stadiums. Choices the data makes (the code reads
// them so, prg/draw/st/stStaffPerson.h, stStaffRender.h, stBench.h):
// - The staff persons stand in two lines of 16 behind the benches (z =
//   -38.5), facing the pitch; they wear the body model of the players.
// - The 13 staff kinds are figures of boxes in a colour of their family;
//   the high model has head, trunk and legs, the low one a single box.
// - A figure billboard is a light silhouette on a clear ground.
// - The bench figures sit on the two benches (z = -37.5), seven either
//   side of each bench's centre.
#include "tools/datagen/datagenStaff.h"

#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "tools/lib/klvStaffWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

using Bytes = std::vector<std::uint8_t>;
using klvtools::stadiumPack;
using klvtools::StadiumPackItem;

constexpr std::uint32_t kStaffMotions = 140;

Bytes kitImage(int i)
{
    // Grey through the palette, the two team-colour ranges in the shirt
    // (top) and the shorts (bottom).
    Bytes palette(1024), pixels(64 * 128);
    for (int e = 0; e < 256; ++e) {
        const std::size_t at = std::size_t(4 * e);
        palette[at] = palette[at + 1] = palette[at + 2] = std::uint8_t(e);
        palette[at + 3] = e == 0 ? 0 : 255;
    }
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[std::size_t(y * 64 + x)] = std::uint8_t(y < 64 ? 192 + (x + i) % 32 : 224 + (y + i) % 32);
    return klvtools::writeImageRecord(0, 8, 64, 128, palette, pixels);
}

const float kFamilyColour[4][3] = {{0.85f, 0.75f, 0.15f}, {0.20f, 0.35f, 0.80f}, {0.15f, 0.15f, 0.15f},
                                   {0.90f, 0.35f, 0.10f}};

Bytes figureModel(std::uint32_t kind, bool high)
{
    const std::uint32_t family = kind < 3 ? 0 : kind < 6 ? 1 : kind < 10 ? 2 : 3;
    const float* c = kFamilyColour[family];
    const float shade = 1.0f - 0.08f * float(kind % 3);
    std::vector<klvtools::ModelBox> boxes;
    if (high) {
        boxes = {{{0.0f, 0.45f, 0.0f}, {0.18f, 0.45f, 0.12f}},
                 {{0.0f, 1.25f, 0.0f}, {0.24f, 0.35f, 0.14f}},
                 {{0.0f, 1.72f, 0.0f}, {0.11f, 0.12f, 0.11f}}};
    } else {
        boxes = {{{0.0f, 0.85f, 0.0f}, {0.22f, 0.85f, 0.13f}}};
    }
    return klvtools::writeModel(klvtools::defaultBoxesModel(boxes, c[0] * shade, c[1] * shade, c[2] * shade));
}

// A figure's outline on a clear ground, 16 x 32 pixels.
Bytes billboard(std::uint16_t id)
{
    const int w = 16, h = 32;
    Bytes px(std::size_t(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x < 8 ? 7 - x : x - 8;
            const bool head = y < 7 && dx < 3, body = y >= 7 && y < 20 && dx < 5, legs = y >= 20 && dx < 4 && dx != 0;
            if (!(head || body || legs))
                continue;
            std::uint8_t* p = &px[std::size_t(y * w + x) * 4];
            p[0] = std::uint8_t(200 + id % 7 * 8);
            p[1] = std::uint8_t(200 - id % 5 * 10);
            p[2] = std::uint8_t(190 + id % 3 * 20);
            p[3] = 255;
        }
    return klvtools::writeImageRecord(id, 32, std::uint16_t(w), std::uint16_t(h), {}, px);
}

Bytes plain(std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Bytes px(4 * 4 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return klvtools::writeImageRecord(id, 32, 4, 4, {}, px);
}

}  // namespace

Bytes staffFileData()
{
    std::vector<Bytes> motions;
    for (std::uint32_t n = 0; n < kStaffMotions; ++n)
        motions.push_back(motionBlockOf(n));
    std::vector<klvtools::StaffPersonPlace> places;
    for (int i = 0; i < 32; ++i) {
        const float x = (i < 16 ? -15.5f : 1.5f) + 0.9f * float(i % 16);
        places.push_back({x, 0.0f, -38.5f, 0.0f});
    }
    const Bytes body = klvtools::writeModel(klvtools::defaultBodyModel());
    const Bytes persons = klvtools::staffPersonBlock(body, motions, places);
    std::vector<StadiumPackItem> images;
    for (int i = 0; i < 24; ++i)
        images.push_back({kitImage(i), 0});
    std::vector<Bytes> figures;
    for (int high = 1; high >= 0; --high)
        for (std::uint32_t k = 0; k < 13; ++k)
            figures.push_back(figureModel(k, high == 1));
    return klvtools::staffFile(persons, klvtools::compressedBlockDeflate(stadiumPack(images)), figures);
}

Bytes staffPlacementTables()
{
    using klvtools::staffArea;
    klvtools::StadiumPlacementTables t;
    // Kind 0 (scene type 2): behind both goals and along both touch lines.
    t.kind0[0] = {staffArea({-54.5f, 0.0f, -20.0f}, {-54.5f, 0.0f, 20.0f}, {-53.5f, 0.0f, -20.0f}, 3, 0, 1)};
    t.kind0[1] = {staffArea({54.5f, 0.0f, -20.0f}, {54.5f, 0.0f, 20.0f}, {53.5f, 0.0f, -20.0f}, 3, 0, 1)};
    // Along each touch line two areas, either side of the halfway line.
    t.kind0[2] = {staffArea({-40.0f, 0.0f, -35.5f}, {-5.0f, 0.0f, -35.5f}, {-40.0f, 0.0f, -34.5f}, 2, 0, 1),
                  staffArea({5.0f, 0.0f, -35.5f}, {40.0f, 0.0f, -35.5f}, {5.0f, 0.0f, -34.5f}, 2, 0, 1)};
    t.kind0[3] = {staffArea({-40.0f, 0.0f, 35.5f}, {-5.0f, 0.0f, 35.5f}, {-40.0f, 0.0f, 34.5f}, 2, 0, 1),
                  staffArea({5.0f, 0.0f, 35.5f}, {40.0f, 0.0f, 35.5f}, {5.0f, 0.0f, 34.5f}, 2, 0, 1)};
    // Kind 1 (scene type 1): photographers behind the goals and at the
    // halfway line.
    t.kind1[0] = {staffArea({-54.5f, 0.0f, -12.0f}, {-54.5f, 0.0f, 12.0f}, {-53.0f, 0.0f, -12.0f}, 0, 6, 0)};
    t.kind1[1] = {staffArea({54.5f, 0.0f, -12.0f}, {54.5f, 0.0f, 12.0f}, {53.0f, 0.0f, -12.0f}, 0, 6, 0)};
    t.kind1[2] = {staffArea({-6.0f, 0.0f, 35.2f}, {6.0f, 0.0f, 35.2f}, {-6.0f, 0.0f, 34.7f}, 0, 4, 1)};
    // Kind 2 (scene type 5): stewards in front of the long stands.
    t.kind2[0] = {staffArea({-45.0f, 0.0f, -39.5f}, {45.0f, 0.0f, -39.5f}, {-45.0f, 0.0f, -38.5f}, 0, 0, 8)};
    t.kind2[1] = {staffArea({-45.0f, 0.0f, 39.5f}, {45.0f, 0.0f, 39.5f}, {-45.0f, 0.0f, 38.5f}, 0, 0, 8)};
    // Kind 3 (scene type 3): a group at the halfway line.
    t.kind3 = {staffArea({-5.0f, 0.0f, 34.6f}, {5.0f, 0.0f, 34.6f}, {-5.0f, 0.0f, 35.8f}, 3, 2, 2)};
    return klvtools::stadiumPlacementTables(t);
}

StadiumPackItem benchFigureRow(std::uint32_t row)
{
    std::vector<StadiumPackItem> figures;
    const float centre = row == 0 ? -8.0f : 8.0f;
    for (int i = 0; i < 13; ++i) {
        const float x = centre - 5.4f + 0.9f * float(i);
        figures.push_back({klvtools::writeModel(klvtools::defaultBoxesModel(
                               {{{x, 0.55f, -37.5f}, {0.2f, 0.25f, 0.2f}}, {{x, 0.95f, -37.6f}, {0.1f, 0.1f, 0.1f}}},
                               1.0f, 1.0f, 1.0f)),
                           0});
    }
    return {stadiumPack(figures), 0};
}

Bytes staffTextureTable()
{
    std::vector<StadiumPackItem> items;
    for (std::uint16_t id = 12190; id <= 12195; ++id)
        items.push_back({billboard(id), id});
    items.push_back({plain(12199, 0x4F, 0xBB, 0x53), 12199});
    items.push_back({plain(12171, 0x30, 0x30, 0x90), 12171});
    items.push_back({plain(12172, 0x90, 0x30, 0x30), 12172});
    items.push_back({plain(12181, 0x50, 0x50, 0x50), 12181});
    return stadiumPack(items);
}

}  // namespace datagen
