#pragma once
// The appearance of a person the game draws (player, keeper, coach,
// official, staff): its packed form of 56 bytes (fourteen little-endian
// 32-bit words, w0 .. w52 by byte offset) as the database and the saves
// keep it, and the unpacked record `plData` the model builders read.
//
// Packing is a read-modify-write of each word: only the bits of a field
// change, so bits that no field names keep whatever they held.
#include <cstdint>

constexpr std::uint32_t kPlPackedSize = 56;
constexpr std::uint32_t kPlFaceShapeCount = 43;
constexpr std::uint32_t kPlBodyShapeCount = 13;

// The number of choices of each face part: unpacking reduces the stored
// selectors modulo these.
constexpr std::uint8_t kPlFacePartChoices[5] = {15, 15, 5, 5, 7};

// A `colourSelect` value that stands for a custom colour.
constexpr std::uint8_t kPlCustomColour = 7;

struct plData {
    std::uint8_t faceVariant = 0;
    std::uint8_t faceKind = 0;
    std::uint8_t extraFlag = 0;
    std::uint16_t auxId = 0;
    std::uint8_t auxValue = 0;
    std::uint8_t height = 0;  // centimetres
    std::uint8_t bodyValue = 0;
    std::uint8_t kitModelSelect = 0;
    std::uint16_t faceId = 0;
    std::uint8_t bodyVariant = 0;
    std::uint8_t bodyType = 0;
    std::int8_t shapeExtra = 0;
    std::uint8_t faceParts[5] = {};
    std::int8_t faceShape[kPlFaceShapeCount] = {};
    std::uint8_t colourSelect[6] = {};
    std::uint8_t levels[9] = {};

    // Writes the record's fields into `packed` (56 bytes).
    static void pack(const plData& record, std::uint8_t* packed);
    // Reads every field from `packed` (56 bytes).
    static void unpack(const std::uint8_t* packed, plData& record);
    static void clearLevels(plData& record);
};

// The thirteen body-proportion indices kept beside the record: read from
// and written to their packed nibbles (sign-extended, -8..7).
void plBodyShapeRead(const std::uint8_t* packed, std::int8_t* shape13);
void plBodyShapeWrite(const std::int8_t* shape13, std::uint8_t* packed);

// File ids the record selects (archive kind 0 indexes).
// The body texture: 2359 + (bodyType mod 9) x 2 + (bodyVariant AND 1).
std::uint32_t plBodyTextureFile(const plData& record);
// The kind-5 part model: 7493 + kitModelSelect below 9, else 7493.
std::uint32_t plKitPartFile(std::uint8_t kitModelSelect);
