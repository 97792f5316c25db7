#pragma once
// Writers of the appearance data: the packs that the shared appearance
// resources and the player-model manager read (the stadium pack layout:
// u32 entry count, u32 table offset, 12-byte entries of item offset, item
// size and value; items 16-byte aligned), the proportion table, and the
// simple models and paletted images of the free default data set.
//
// Proportion table (one pack entry, little-endian, 64-byte header then the
// rows):
//   0  f32 height range start (cm)      4  f32 height range end (cm)
//   8  f32 weight limits at the range start: lower, upper
//  16  f32 weight limits at the range end: lower, upper
//  24  f32 widths at the range start: minimum, maximum
//  32  f32 widths at the range end: minimum, maximum
//  40  f32 trunk clamp: lower limit (1/180 units), lower factor
//  48  f32 trunk clamp: upper limit, upper factor
//  56  u32 row count (16: option indices -8..7 are rows 0..15)
//  60  u32 region count (21)
//  64  rows: row count x region count f32, row by row
#include <array>
#include <cstdint>
#include <vector>

#include "tools/lib/klvModelWriter.h"

namespace klvtools {

using AppearanceBytes = std::vector<std::uint8_t>;

// A pack of items (value 0 each).
AppearanceBytes appearancePack(const std::vector<AppearanceBytes>& items);

constexpr std::uint32_t kProportionRows = 16;
constexpr std::uint32_t kProportionRegions = 21;
constexpr std::uint32_t kProportionHeaderSize = 64;
constexpr std::uint32_t kProportionHeadColumn = 16;

struct ProportionTable {
    float heightRange[2] = {148.0f, 211.0f};
    float weightAtStart[2] = {40.0f, 90.0f};
    float weightAtEnd[2] = {70.0f, 130.0f};
    float widthAtStart[2] = {0.9f, 1.1f};
    float widthAtEnd[2] = {0.95f, 1.15f};
    float trunkLower[2] = {160.0f, 0.5f};
    float trunkUpper[2] = {200.0f, 0.5f};
    // Rows of option indices -8..7, one factor per body bone 0..20: each
    // scaled by 1 + index / 64, but the head's column (bone 16) holds half
    // of that, the head taking twice its row value.
    std::array<std::array<float, kProportionRegions>, kProportionRows> rows{};
    ProportionTable();
};

AppearanceBytes proportionTableBytes(const ProportionTable& table);

// A paletted image record (8 bits) of w x h pixels: palette entry e is the
// colour scaled by (128 + e / 2) / 255, alpha 255; pixels in a diagonal
// stripe pattern of palette indices `first`..`first` + 63.
AppearanceBytes appearanceImage(std::uint16_t id, std::uint16_t w, std::uint16_t h, std::uint8_t r,
                                std::uint8_t g, std::uint8_t b, std::uint8_t first = 64);

// A paletted image of a soft round ground shadow, side x side pixels:
// palette entry e is black with alpha e; each pixel's index falls from 255
// at the centre to 0 at the edge of the inscribed circle (1 - r * r), so
// the corners are fully transparent.
AppearanceBytes blobShadowImage(std::uint16_t id, std::uint16_t side);

// Simple models: a cap of boxes around the head (hair style 0..4, on one
// root bone at the head), a hand (gloved: larger; green, or near black
// when dark), a kit part (a short
// sleeve band), a hand-held prop (whistle, card, flag) and a flat quad of
// half-size 1 m at y = 0.
ModelDesc hairModel(int style, float r, float g, float b);
ModelDesc handModel(bool gloved, bool left, bool dark = false);
ModelDesc kitPartModel(int kind);
ModelDesc propModel(int kind);
ModelDesc quadModel();
// The light models of the light pass: our model shaders do not cast them
// along the light points, so they are a black, fully transparent piece of
// no extent on the root bone that covers no pixel.
ModelDesc lightPassModel();

// Faces. A head: a rounded box on a root bone with the 17 face bones 1..17
// placed on the deformation points their table names. The deformation
// table (little-endian): u32 records per row c (1 + 2 x 43), u32 rows n
// (25 points), u32 offset of the first row (16), then n rows of c records
// of six floats: the rest position, then the deltas for a positive and a
// negative value of each face-shape value (first three floats each).
ModelDesc headModel();
AppearanceBytes faceDeformationTable();
// A 32-bit image record of w x h pixels in one colour.
AppearanceBytes appearanceImage32(std::uint16_t id, std::uint16_t w, std::uint16_t h, std::uint8_t r,
                                  std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace klvtools
