#pragma once
// Accessors of single fields of the uniform records and the option records,
// the option reset sequence and the built-in default tactics record.
#include <cstdint>

struct datmanPlayerEntry;

// ---- Uniform records ------------------------------------------------------
// Kit bytes are the 20 bytes at 100; the three template indices are the
// design kind byte (120) and the two bytes after it. A null record reads as
// an undefined one with field 0 and changes nothing.

constexpr int kDatmanKitByteCount = 20;

// Kit byte i := value; nothing for an i outside the 20 kit bytes.
void datmanUniformSetKitByte(std::uint8_t* record, std::uint8_t i, std::uint8_t value);
// Kit byte i; 0 outside the 20 kit bytes.
std::uint8_t datmanUniformKitByte(const std::uint8_t* record, std::uint8_t i);
bool datmanUniformIsUndefined(const std::uint8_t* record);
// Address of colour word 0.
std::uint8_t* datmanUniformColourWords(std::uint8_t* record);
// Address of colour word 0 when the record is defined and its design is
// plain, else of colour word 3.
std::uint8_t* datmanUniformShirtSecondColour(std::uint8_t* record);
// Kit bytes first..last from the source; nothing when last < first; the
// range is cut at the last kit byte.
void datmanUniformCopyKitBytes(std::uint8_t* destination, const std::uint8_t* source, std::uint8_t first,
                               std::uint8_t last);
// Kit bytes 1-4 (part 0), 5-7 (1), 8-9 (2), 0-4 (any other part) := those
// of template t of the uniform template list; nothing when t is not loaded.
void datmanUniformTakeTemplatePart(std::uint8_t* record, int part, int templ);
// Parts 0, 1, 2 from the record's template indices 0, 1, 2.
void datmanUniformTakeTemplateParts(std::uint8_t* record);
// The 16-bit field, or its one's complement when bit 15 is set.
std::uint16_t datmanUniformFieldValue(const std::uint8_t* record);
// The low 16 bits of *destination := those of colour word i (0-22); the
// high bits kept; nothing without a destination or for another i.
void datmanUniformColourToWord(int i, const std::uint8_t* record, std::uint32_t* destination);

// ---- Option records and match setup ---------------------------------------

// The condition block's four per-pad blocks and the four words after them
// := the current option block's per-pad blocks and words.
void datmanRestorePerPadSettings();
// Condition block reset, competition reset and results clear, per-pad
// settings restored, option block bytes 43 and 44 := 0.
void datmanOptionResetSequence();
// Player entry of a slot (0-31) of match side 0 or 1; null otherwise.
datmanPlayerEntry* datmanSidePlayer(int side, int slot);

// ---- Default tactics record -----------------------------------------------

constexpr int kDatmanDefaultTacticsSize = 44;
const std::uint8_t* datmanDefaultTactics();
