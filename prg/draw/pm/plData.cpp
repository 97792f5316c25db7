/*
 * Converts a person's appearance between its packed bytes and plData, and derives two file indexes
 * from it. Fields are reached by word offset, first bit and width. Both directions walk the same
 * place tables, so moving an entry moves both at once, while the scalar fields are spelled out in
 * pack and in unpack and must be changed in pairs. The body shape has its own read and write
 * functions, so a full conversion needs both calls on the same bytes.
 */
#include "prg/draw/pm/plData.h"

#include "prg/system/file/sysFileIds.h"

namespace {

// Assembles the word byte by byte, so p needs no alignment and the result does not depend on the
// host's byte order.
std::uint32_t word(const std::uint8_t* p, std::uint32_t offset)
{
    p += offset;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void putWord(std::uint8_t* p, std::uint32_t offset, std::uint32_t v)
{
    p += offset;
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

// A field must lie inside one word and be narrower than 32 bits, since a 32-bit shift by 32 is
// undefined.
std::uint32_t field(const std::uint8_t* p, std::uint32_t offset, std::uint32_t bit, std::uint32_t width)
{
    return (word(p, offset) >> bit) & ((1u << width) - 1u);
}

std::int8_t signedField(const std::uint8_t* p, std::uint32_t offset, std::uint32_t bit, std::uint32_t width)
{
    const std::uint32_t v = field(p, offset, bit, width);
    const std::uint32_t sign = 1u << (width - 1);
    // Flipping the sign bit and then subtracting it extends the sign: in 5 bits, 31 becomes 15 and
    // then -1, while 7 becomes 23 and then 7 again.
    return static_cast<std::int8_t>(static_cast<std::int32_t>(v ^ sign) - static_cast<std::int32_t>(sign));
}

void setField(std::uint8_t* p, std::uint32_t offset, std::uint32_t bit, std::uint32_t width, std::uint32_t value)
{
    // The mask also drops the bits of value above the width, so a negative number passed as its
    // unsigned byte keeps its low bits: -1 arrives as 255 and leaves 31 in a 5-bit field. A value
    // too large for its field wraps in the same way.
    const std::uint32_t mask = ((1u << width) - 1u) << bit;
    putWord(p, offset, (word(p, offset) & ~mask) | ((value << bit) & mask));
}

// Where each faceShape lives: word offset and first bit (5 bits each).
struct Place {
    std::uint8_t offset;
    std::uint8_t bit;
};

constexpr Place kFaceShape[kPlFaceShapeCount] = {
    {8, 8},   {4, 11},  {4, 27},  {8, 16},  {8, 21},  {12, 16}, {12, 3},  {12, 8},  {12, 21}, {16, 0},
    {16, 5},  {16, 16}, {16, 21}, {20, 0},  {20, 5},  {20, 16}, {24, 0},  {24, 16}, {24, 5},  {24, 21},
    {28, 0},  {28, 5},  {28, 16}, {28, 24}, {32, 0},  {32, 5},  {32, 16}, {32, 21}, {32, 26}, {36, 0},
    {32, 10}, {36, 5},  {36, 10}, {36, 16}, {36, 21}, {36, 26}, {40, 0},  {40, 8},  {40, 16}, {44, 0},
    {52, 0},  {52, 5},  {52, 10}};

// levels 0..8 (6 bits each).
constexpr Place kLevels[9] = {{8, 26},  {12, 26}, {16, 10}, {24, 10}, {24, 26},
                              {28, 10}, {16, 26}, {20, 10}, {20, 26}};

// colourSelect 0..4 (3 bits each); 5 has no bits.
constexpr Place kColourSelect[5] = {{28, 21}, {12, 13}, {40, 5}, {28, 29}, {8, 13}};

// faceParts 0..4 with their widths.
constexpr Place kFaceParts[5] = {{40, 28}, {40, 24}, {40, 13}, {44, 12}, {40, 21}};
constexpr std::uint8_t kFacePartWidth[5] = {4, 4, 3, 4, 3};

// bodyShape 0..12 (4 bits each).
constexpr Place kBodyShape[kPlBodyShapeCount] = {{0, 20},  {48, 24}, {48, 28}, {44, 20}, {44, 16},
                                                 {48, 16}, {48, 20}, {44, 24}, {48, 0},  {44, 28},
                                                 {48, 4},  {48, 8},  {48, 12}};

}  // namespace

void plData::pack(const plData& r, std::uint8_t* p)
{
    // (height - 20) AND 63 equals (height - 148) mod 64.
    setField(p, 0, 0, 6, std::uint32_t(r.height - 20) & 63u);
    setField(p, 0, 6, 2, r.bodyVariant);
    setField(p, 0, 8, 7, r.bodyValue);
    setField(p, 0, 16, 4, r.bodyType);
    setField(p, 0, 28, 2, r.faceKind);
    setField(p, 0, 30, 1, r.extraFlag);
    setField(p, 4, 0, 11, r.auxId);
    setField(p, 4, 16, 11, r.faceId);
    setField(p, 8, 0, 7, r.auxValue);
    setField(p, 20, 21, 5, std::uint32_t(std::uint8_t(r.shapeExtra)));
    setField(p, 44, 5, 7, r.kitModelSelect);
    setField(p, 52, 18, 3, r.faceVariant);
    for (std::uint32_t i = 0; i < kPlFaceShapeCount; ++i)
        setField(p, kFaceShape[i].offset, kFaceShape[i].bit, 5, std::uint32_t(std::uint8_t(r.faceShape[i])));
    for (std::uint32_t i = 0; i < 9; ++i)
        setField(p, kLevels[i].offset, kLevels[i].bit, 6, r.levels[i]);
    for (std::uint32_t i = 0; i < 5; ++i)
        setField(p, kColourSelect[i].offset, kColourSelect[i].bit, 3, r.colourSelect[i]);
    for (std::uint32_t i = 0; i < 5; ++i)
        setField(p, kFaceParts[i].offset, kFaceParts[i].bit, kFacePartWidth[i], r.faceParts[i]);
}

void plData::unpack(const std::uint8_t* p, plData& r)
{
    // Six bits cover 148 to 211: a height of 180 packs as 160 AND 63 = 32 and comes back as 32 +
    // 148.
    r.height = std::uint8_t(field(p, 0, 0, 6) + 148);
    r.bodyVariant = std::uint8_t(field(p, 0, 6, 2));
    r.bodyValue = std::uint8_t(field(p, 0, 8, 7));
    r.bodyType = std::uint8_t(field(p, 0, 16, 4));
    r.faceKind = std::uint8_t(field(p, 0, 28, 2));
    r.extraFlag = std::uint8_t(field(p, 0, 30, 1));
    r.auxId = std::uint16_t(field(p, 4, 0, 11));
    r.faceId = std::uint16_t(field(p, 4, 16, 11));
    r.auxValue = std::uint8_t(field(p, 8, 0, 7));
    r.shapeExtra = signedField(p, 20, 21, 5);
    r.kitModelSelect = std::uint8_t(field(p, 44, 5, 7));
    r.faceVariant = std::uint8_t(field(p, 52, 18, 3));
    for (std::uint32_t i = 0; i < kPlFaceShapeCount; ++i)
        r.faceShape[i] = signedField(p, kFaceShape[i].offset, kFaceShape[i].bit, 5);
    for (std::uint32_t i = 0; i < 9; ++i)
        r.levels[i] = std::uint8_t(field(p, kLevels[i].offset, kLevels[i].bit, 6));
    for (std::uint32_t i = 0; i < 5; ++i)
        r.colourSelect[i] = std::uint8_t(field(p, kColourSelect[i].offset, kColourSelect[i].bit, 3));
    // Assigned here so that a reused record does not keep the value of the person unpacked before.
    r.colourSelect[5] = 0;
    // A stored 9 in part 3, which has 5 choices, becomes 4, so packing the record again can change
    // the stored bits.
    for (std::uint32_t i = 0; i < 5; ++i)
        r.faceParts[i] = std::uint8_t(field(p, kFaceParts[i].offset, kFaceParts[i].bit, kFacePartWidth[i]) %
                                      kPlFacePartChoices[i]);
}

void plData::clearLevels(plData& r)
{
    for (std::uint8_t& l : r.levels)
        l = 0;
}

void plBodyShapeRead(const std::uint8_t* p, std::int8_t* shape)
{
    for (std::uint32_t i = 0; i < kPlBodyShapeCount; ++i)
        shape[i] = signedField(p, kBodyShape[i].offset, kBodyShape[i].bit, 4);
}

void plBodyShapeWrite(const std::int8_t* shape, std::uint8_t* p)
{
    for (std::uint32_t i = 0; i < kPlBodyShapeCount; ++i)
        setField(p, kBodyShape[i].offset, kBodyShape[i].bit, 4, std::uint32_t(std::uint8_t(shape[i])));
}

std::uint32_t plBodyTextureFile(const plData& r)
{
    // bodyType 10 with bodyVariant 3 gives 1 x 2 + 1 = 3 past the base; the two reductions keep
    // the offset within 0 to 17.
    return sysFileIdIndex(sysFileIdPlBodyTextureBase) + (r.bodyType % 9u) * 2u + (r.bodyVariant & 1u);
}

std::uint32_t plKitPartFile(std::uint8_t select)
{
    const std::uint32_t base = sysFileIdIndex(sysFileIdPlKitPartBase);
    // The packed selector has seven bits and can reach 127, so 9 and above fall back to the first
    // part.
    return select < 9 ? base + select : base;
}
