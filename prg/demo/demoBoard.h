#pragma once
// The substitution board's two-digit numbers: each digit is a cell of one
// texture atlas, shown through the board model's four named texture slots
// ("in_01", "in_10", "out_01", "out_10").
#include <cstdint>

// A cell of the digit atlas and its texture offset.
struct demoBoardCell {
    std::uint8_t column = 0, row = 1;  // the blank cell
    float u() const { return static_cast<float>(column) * 0.1328125f; }
    float v() const { return static_cast<float>(row) * 0.40625f; }
};
// The cell of a digit 0..9; anything else is the blank cell.
demoBoardCell demoBoardDigitCell(std::int32_t digit);
constexpr std::int32_t kDemoBoardBlank = -1;

// The board's four texture slots, in the order of their names.
enum demoBoardSlot : std::uint8_t { kBoardIn01 = 0, kBoardIn10, kBoardOut01, kBoardOut10, kBoardSlots };
const char* demoBoardSlotName(demoBoardSlot slot);

struct demoBoard {
    demoBoardCell cells[kBoardSlots];
};
// The units and tens of both numbers; 100 or more shows blanks, and a tens
// digit of 0 is blank.
void demoBoardSetNumbers(demoBoard* board, std::uint32_t inNumber, std::uint32_t outNumber);
void demoBoardClear(demoBoard* board);
