#pragma once
// Uniform records (128 bytes) and uniform sets (four records).
//   0   three byte pairs (255)
//   8   23 colour words, 5:5:5 in the low 16 bits (bits 16-31 other data)
//   100 kit bytes (20), 120 design kind (also template index 0),
//   121 template indices 1 and 2, 123 own-colours flag, 124 two bytes,
//   126 16-bit field (bit 15: defined)
//
// Kit colours of a team, the shirt colours and kit choice of the two match
// sides; the colour comparisons behind them are in datmanKitColour.h.
#include <cstdint>


struct datmanTeamInfo;

constexpr int kDatmanUniColours = 8;
constexpr int kDatmanUniKitBytes = 100;
constexpr int kDatmanUniKitByteCount = 20;
constexpr int kDatmanUniDesign = 120;
constexpr int kDatmanUniTemplateIndices = 120;  // three bytes: design kind, then 121 and 122
constexpr int kDatmanUniOwnColours = 123;
constexpr int kDatmanUniField = 126;
constexpr std::uint16_t kDatmanUniDefinedBit = 0x8000;

// ---- 5:5:5 colour words ---------------------------------------------------
// Red in bits 0-4, green 5-9, blue 10-14, bit 15 opaque; bits 16-31 belong
// to other data and are kept by every write.

// Stores 0xAARRGGBB: channels >> 3, bit 15 := (AA != 0).
void zqColor555Store(std::uint32_t argb, std::uint32_t* word);
// Reads `source` as 0xAARRGGBB (see zqColor555Argb) and stores it into `word`.
void zqColor555Copy(std::uint32_t source, std::uint32_t* word);
// The 0xAARRGGBB a colour word reads as: channels x 8, AA = 0xFF when bit 15
// is set, else 0.
std::uint32_t zqColor555Argb(std::uint32_t word);
// 8-bit channels of a colour word (value x 8).
void datmanColour555Rgb(std::uint32_t word, std::uint8_t rgb[3]);

// ---- One uniform record -----------------------------------------------------

// Clears the colour bits (0-15) of each colour word; nothing else.
void datmanUniformConstruct(std::uint8_t* record);
void datmanUniformReset(std::uint8_t* record);
// Bytes 0-5, the low 16 bits of each colour word, bytes 100-125 and the field
// at 126; bytes 6-7 and the high halves of the colour words stay.
void datmanUniformCopy(std::uint8_t* destination, const std::uint8_t* source);

// Colour word i (0 to 22) as a 32-bit value; 0 for any other i.
std::uint32_t datmanUniformColour(const std::uint8_t* record, int i);
// Writes all 32 bits of colour word i; nothing for any other i.
void datmanUniformSetColour(std::uint8_t* record, int i, std::uint32_t word);
// Address of colour word i (4 bytes, little-endian); null for any other i.
std::uint8_t* datmanUniformColourAt(std::uint8_t* record, int i);
const std::uint8_t* datmanUniformColourAt(const std::uint8_t* record, int i);

// Bit 15 of the field at 126.
bool datmanUniformIsDefined(const std::uint8_t* record);
// Design kinds whose shirt is one colour: 0, 4, 5, 6, 9, 10, 11.
bool datmanUniformDesignIsPlain(std::uint8_t design);
// Colour word that holds the shirt's second colour: 0 when the record is
// defined and its design is plain, else 3.
int datmanUniformSecondColourIndex(const std::uint8_t* record);

// ---- Uniform sets -----------------------------------------------------------

void datmanUniformSetConstruct(std::uint8_t* set);
void datmanUniformSetReset(std::uint8_t* set);
void datmanUniformSetCopy(std::uint8_t* destination, const std::uint8_t* source);

// The stored set of a team: 298/299 the side record's set, 271-286 the extra
// team's, 0-218 the team's; null for any other id or when its holder does
// not exist.
std::uint8_t* datmanUniformSetOf(int team);
// The set built into the program for teams without one of their own (four
// defined records, own colours, plain design; white and black).
const std::uint8_t* datmanUniformDefaultSet();
// Copies the four given records into the team's stored set (uniform screens
// store an edited set this way); nothing for an id without a set.
void datmanUniformStoreSet(const std::uint8_t* source, int team);

// ---- Kit colours of a team ----------------------------------------------
// Each writes a 5:5:5 colour into *word with zqColor555Copy (bits 16-31 of
// *word kept). Uniform record 1 gives the colours when it is defined and
// carries its own colours; otherwise the team list's colour words 1-3.
void datmanKitColour1(int team, std::uint32_t* word);
void datmanKitColour2(int team, std::uint32_t* word);
void datmanKitColour3(int team, std::uint32_t* word);
// Kit colour 2, or kit colour 3 when 2 equals 1 in all 16 low bits.
void datmanSecondKitColour(int team, std::uint32_t* word);

// ---- The two match sides ------------------------------------------------

// For both sides, from the kit choice bytes and the uniform sets, the shirt
// colour of each side (red, green, blue into the side record), clash-free.
void datmanSideShirtColours(datmanTeamInfo* setup);
// Decides which uniform record each side wears (the side records' kit
// choice bytes), then the referee's kit (0 to 3, raised by 4 when both given
// ids are 64 to 210), then the side shirt colours. Answers the referee's
// kit and stores it in the condition block (byte 40) when one is given.
// Without both side records: nothing, 0.
int datmanSideKitChoice(datmanTeamInfo* setup, std::uint8_t* conditionBlock);
// The same with the current option record's condition block.
int datmanSideKitChoice(datmanTeamInfo* setup);

// ---- Uniform template list (loaded with the second stage) -----------------
// See datmanSecondStage.h: datmanUniTemplateCount(), datmanUniTemplateAt(i).
