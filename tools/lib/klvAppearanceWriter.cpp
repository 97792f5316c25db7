/*
 * Generates simple stand-alone appearance data in code: body proportion and face deformation
 * tables, flat or patterned images, and small models made of boxes. The tables are written byte by
 * byte into buffers sized beforehand, the images go through writeImageRecord, and the models come
 * from defaultBoxesModel. The head model and the face table read the same list of face points, so
 * a change there moves both the bones and the deformation data.
 */
#include "tools/lib/klvAppearanceWriter.h"

#include <cstring>

#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvStadiumWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace klvtools {

namespace {

// Copies the bit pattern and stores it low byte first, whatever the host's byte order. The buffer
// must already reach four bytes past the position.
void putFloat(AppearanceBytes& b, std::size_t at, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(u >> (8 * i));
}

void put32(AppearanceBytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

AppearanceBytes appearancePack(const std::vector<AppearanceBytes>& items)
{
    std::vector<StadiumPackItem> v;
    v.reserve(items.size());
    for (const AppearanceBytes& b : items)
        v.push_back({b, 0});
    return stadiumPack(v);
}

ProportionTable::ProportionTable()
{
    // Row 0 starts at 0.875 and each row adds 1/64, so the factor is 1.0 at r = 8.
    for (std::uint32_t r = 0; r < kProportionRows; ++r)
        for (std::uint32_t k = 0; k < kProportionRegions; ++k)
            rows[r][k] = 1.0f + (float(r) - 8.0f) / 64.0f;
    // The head's factor is twice its row value.
    for (std::uint32_t r = 0; r < kProportionRows; ++r)
        rows[r][kProportionHeadColumn] /= 2.0f;
}

AppearanceBytes proportionTableBytes(const ProportionTable& t)
{
    AppearanceBytes b(kProportionHeaderSize + kProportionRows * kProportionRegions * 4, 0);
    // The order here is the order in the file: 14 floats fill bytes 0 to 55, with the two counts
    // right behind.
    const float head[14] = {t.heightRange[0],   t.heightRange[1],   t.weightAtStart[0], t.weightAtStart[1],
                            t.weightAtEnd[0],   t.weightAtEnd[1],   t.widthAtStart[0],  t.widthAtStart[1],
                            t.widthAtEnd[0],    t.widthAtEnd[1],    t.trunkLower[0],    t.trunkLower[1],
                            t.trunkUpper[0],    t.trunkUpper[1]};
    for (int i = 0; i < 14; ++i)
        putFloat(b, std::size_t(i) * 4, head[i]);
    put32(b, 56, kProportionRows);
    put32(b, 60, kProportionRegions);
    // Row by row, with a row's regions side by side.
    for (std::uint32_t r = 0; r < kProportionRows; ++r)
        for (std::uint32_t k = 0; k < kProportionRegions; ++k)
            putFloat(b, kProportionHeaderSize + (r * kProportionRegions + k) * 4, t.rows[r][k]);
    return b;
}

// Makes an opaque 8-bit image of one colour in diagonal stripes. The palette runs from about half
// brightness to the full colour, and the pixels pick 64 neighbouring entries of it from `first`
// on.
AppearanceBytes appearanceImage(std::uint16_t id, std::uint16_t w, std::uint16_t h, std::uint8_t r, std::uint8_t g,
                                std::uint8_t b, std::uint8_t first)
{
    AppearanceBytes palette(1024), pixels(std::size_t(w) * h);
    for (std::uint32_t e = 0; e < 256; ++e) {
        // Entry 0 gets 128 and entry 255 gets 255, so a red of 200 runs from 100 to 200.
        const std::uint32_t s = 128 + e / 2;
        palette[e * 4] = std::uint8_t(r * s / 255);
        palette[e * 4 + 1] = std::uint8_t(g * s / 255);
        palette[e * 4 + 2] = std::uint8_t(b * s / 255);
        palette[e * 4 + 3] = 255;
    }
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            pixels[y * w + x] = std::uint8_t(first + ((x + y) & 63));
    return writeImageRecord(id, 8, w, h, palette, pixels);
}

AppearanceBytes blobShadowImage(std::uint16_t id, std::uint16_t side)
{
    AppearanceBytes palette(1024, 0), pixels(std::size_t(side) * side);
    // The colour stays black and the alpha equals the index, so a pixel's value is directly its
    // opacity.
    for (std::uint32_t e = 0; e < 256; ++e)
        palette[e * 4 + 3] = std::uint8_t(e);
    for (std::uint32_t y = 0; y < side; ++y)
        for (std::uint32_t x = 0; x < side; ++x) {
            // Pixel centres are mapped to -1..1, which keeps the spot symmetric. With a side of 4,
            // pixel (1, 1) lies at -0.25 on both axes, so r2 is 0.125 and the value 223; the
            // corner pixel has r2 = 1.125 and gets 0.
            const float dx = (float(x) + 0.5f) / float(side) * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / float(side) * 2.0f - 1.0f;
            const float r2 = dx * dx + dy * dy;
            pixels[std::size_t(y) * side + x] = r2 >= 1.0f ? 0 : std::uint8_t((1.0f - r2) * 255.0f);
        }
    return writeImageRecord(id, 8, side, side, palette, pixels);
}

// Each style starts from the same cap box on top of the head, and the style's remainder by 5 adds
// boxes or flattens the cap.
ModelDesc hairModel(int style, float r, float g, float b)
{
    // Around a head centred 0.1 m above the bone.
    std::vector<ModelBox> boxes = {{{0.0f, 0.17f, -0.01f}, {0.105f, 0.035f, 0.115f}}};
    switch (style % 5) {
    case 0: break;                                                                  // short
    case 1: boxes.push_back({{0.0f, 0.10f, -0.09f}, {0.10f, 0.08f, 0.03f}}); break;  // long at the back
    case 2: boxes.push_back({{0.0f, 0.22f, 0.0f}, {0.03f, 0.03f, 0.10f}}); break;    // crest
    case 3:                                                                           // full
        boxes.push_back({{-0.10f, 0.11f, 0.0f}, {0.02f, 0.06f, 0.10f}});
        boxes.push_back({{0.10f, 0.11f, 0.0f}, {0.02f, 0.06f, 0.10f}});
        break;
    default: boxes[0].half[1] = 0.02f; break;  // cropped
    }
    return defaultBoxesModel(boxes, r, g, b);
}

ModelDesc handModel(bool gloved, bool left, bool dark)
{
    // Gloves enlarge the boxes' half sizes but not their centres; the side only mirrors the small
    // second box. `dark` has no effect without gloves.
    const float s = gloved ? 1.3f : 1.0f, side = left ? -1.0f : 1.0f;
    float r = 0.85f, g = 0.62f, b = 0.48f;  // skin
    if (gloved && dark)
        r = g = b = 0.08f;
    else if (gloved)
        r = 0.2f, g = 0.8f, b = 0.3f;
    return defaultBoxesModel({{{0.0f, -0.07f, 0.0f}, {0.03f * s, 0.07f * s, 0.05f * s}},
                              {{0.035f * side, -0.05f, 0.03f}, {0.012f * s, 0.03f * s, 0.012f * s}}},
                             r, g, b);
}

ModelDesc kitPartModel(int kind)
{
    // Half the height, so the three kinds are 0.10, 0.14 and 0.18 m tall.
    const float len = 0.05f + 0.02f * float(kind % 3);
    return defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {0.07f, len, 0.07f}}}, 0.9f, 0.9f, 0.9f);
}

ModelDesc propModel(int kind)
{
    switch (kind % 3) {
    case 0: return defaultBoxesModel({{{0.0f, -0.05f, 0.0f}, {0.01f, 0.02f, 0.01f}}}, 0.7f, 0.7f, 0.7f);
    case 1: return defaultBoxesModel({{{0.0f, -0.1f, 0.0f}, {0.04f, 0.055f, 0.002f}}}, 0.95f, 0.85f, 0.1f);
    default:
        return defaultBoxesModel({{{0.0f, -0.1f, 0.0f}, {0.01f, 0.3f, 0.01f}}, {{0.12f, 0.15f, 0.0f}, {0.12f, 0.08f, 0.003f}}},
                                 0.9f, 0.2f, 0.1f);
    }
}

namespace {

// The 25 deformation points of a face, in metres from the head bone.
constexpr float kFacePoint[25][3] = {
    {0.0f, 0.10f, 0.10f},    {0.0f, 0.06f, 0.11f},    {-0.04f, 0.12f, 0.09f}, {-0.03f, 0.14f, 0.09f},
    {0.04f, 0.12f, 0.09f},   {0.03f, 0.14f, 0.09f},   {0.05f, 0.12f, 0.09f},  {0.0f, 0.02f, 0.10f},
    {-0.02f, 0.04f, 0.10f},  {0.0f, 0.00f, 0.09f},    {0.02f, 0.04f, 0.10f},  {0.0f, 0.05f, 0.10f},
    {-0.05f, 0.12f, 0.09f},  {0.02f, 0.04f, 0.105f},  {-0.02f, 0.04f, 0.105f}, {0.0f, 0.08f, 0.12f},
    {0.0f, 0.09f, 0.11f},    {-0.06f, 0.09f, 0.05f},  {0.06f, 0.09f, 0.05f},  {-0.07f, 0.10f, 0.0f},
    {0.07f, 0.10f, 0.0f},    {-0.03f, 0.16f, 0.08f},  {0.03f, 0.16f, 0.08f},  {-0.03f, 0.165f, 0.08f},
    {0.03f, 0.165f, 0.08f}};

// The two points of each face bone 1..17.
constexpr int kFaceBonePoints[17][2] = {{3, 18}, {7, 11}, {7, 9},   {2, 17},  {2, 17},  {7, 11},
                                        {12, 10}, {6, 4}, {21, 19}, {1, 0},   {16, 15}, {1, 0},
                                        {16, 15}, {5, 13}, {20, 23}, {8, 14}, {22, 24}};

}  // namespace

ModelDesc headModel()
{
    ModelDesc d = defaultBoxesModel({{{0.0f, 0.10f, 0.0f}, {0.09f, 0.11f, 0.10f}},
                                     {{0.0f, 0.07f, 0.105f}, {0.012f, 0.02f, 0.015f}}},
                                    0.85f, 0.62f, 0.48f);
    // Bone 0 stays as the box model made it, and 17 face bones are added below it.
    d.bones.resize(18);
    for (int b = 1; b < 18; ++b) {
        const float* p = kFacePoint[kFaceBonePoints[b - 1][0]];
        const float* q = kFacePoint[kFaceBonePoints[b - 1][1]];
        ModelBone& bone = d.bones[b];
        bone.parent = 0;
        for (int k = 0; k < 3; ++k) {
            // Each bone sits midway between its two points, and the inverse bind takes that shift
            // back. Bone 10 uses points 1 and 0, which puts it at (0, 0.08, 0.105).
            bone.local[12 + k] = (p[k] + q[k]) / 2.0f;
            bone.inverseBind[12 + k] = -bone.local[12 + k];
        }
    }
    return d;
}

// Each of the 25 rows has 87 records of 24 bytes: the point's rest position, then a plus and a
// minus record for each of 43 shape values. Records that do not apply to a row stay zero, and so
// do the last 12 bytes of every record.
AppearanceBytes faceDeformationTable()
{
    constexpr std::uint32_t kRecords = 1 + 2 * 43, kRows = 25, kFirst = 16;
    AppearanceBytes b(kFirst + std::size_t(kRows) * kRecords * 24, 0);
    put32(b, 0, kRecords);
    put32(b, 4, kRows);
    put32(b, 8, kFirst);
    for (std::uint32_t r = 0; r < kRows; ++r) {
        const std::size_t row = kFirst + std::size_t(r) * kRecords * 24;
        for (int k = 0; k < 3; ++k)
            putFloat(b, row + std::size_t(k) * 4, kFacePoint[r][k]);
        // Face-shape value v moves point v mod 25 along one axis: +x, -x.
        for (std::uint32_t v = 0; v < 43; ++v) {
            // Row 3 takes values 3 and 28, while rows 18 to 24 have one value each.
            if (v % kRows != r)
                continue;
            // Value v uses records 1 + 2v and 2 + 2v, so 28 lands in records 57 and 58. Its axis
            // is 28 mod 3 = 1, which is y.
            const std::size_t plus = row + (1 + 2 * std::size_t(v)) * 24, minus = plus + 24;
            const std::size_t axis = v % 3;
            putFloat(b, plus + axis * 4, 0.001f);
            putFloat(b, minus + axis * 4, -0.001f);
        }
    }
    return b;
}

AppearanceBytes appearanceImage32(std::uint16_t id, std::uint16_t w, std::uint16_t h, std::uint8_t r, std::uint8_t g,
                                  std::uint8_t b, std::uint8_t a)
{
    AppearanceBytes pixels(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    // The pixels carry their own colour and alpha, so the palette is empty.
    return writeImageRecord(id, 32, w, h, {}, pixels);
}

// The numbers are half sizes: the plate is 2 by 2 and 0.002 thick.
ModelDesc quadModel() { return defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.001f, 1.0f}}}, 1.0f, 1.0f, 1.0f); }

ModelDesc lightPassModel()
{
    // A box without extent still gives a complete model structure, though its faces have no area.
    ModelDesc d = defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}}, 0.0f, 0.0f, 0.0f);
    // The alpha is cleared in every shading entry, for both diffuse and ambient.
    for (ModelShading& s : d.shading)
        s.diffuse[3] = s.ambient[3] = 0.0f;
    return d;
}

}  // namespace klvtools
