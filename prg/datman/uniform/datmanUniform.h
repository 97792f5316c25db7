#pragma once
// Uniform records (128 bytes) and uniform sets (four records).
//   0   three byte pairs (255)
//   8   23 colour words, 5:5:5 in the low 16 bits (bits 16-31 other data)
//   100 kit bytes, 120 design kind, 121 two template indices,
//   123 own-colours flag, 124 two bytes, 126 16-bit field (bit 15: defined)
#include <cstdint>

#include "prg/datman/datmanLayout.h"

constexpr int kDatmanUniColours = 8;
constexpr int kDatmanUniKitBytes = 100;
constexpr int kDatmanUniDesign = 120;
constexpr int kDatmanUniOwnColours = 123;
constexpr int kDatmanUniField = 126;

// Clears the colour bits (0-15) of each colour word; nothing else.
void datmanUniformConstruct(std::uint8_t* record);
void datmanUniformReset(std::uint8_t* record);
void datmanUniformCopy(std::uint8_t* destination, const std::uint8_t* source);
void datmanUniformSetConstruct(std::uint8_t* set);
void datmanUniformSetReset(std::uint8_t* set);
void datmanUniformSetCopy(std::uint8_t* destination, const std::uint8_t* source);
