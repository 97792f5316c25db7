// The substitution board's digits.
#include "prg/demo/demoBoard.h"

// Splits the in and out numbers into units and tens, and maps each digit to a column and row that
// setNumber stores in the board's cells.
demoBoardCell demoBoardDigitCell(std::int32_t digit)
{
    demoBoardCell c;
    if (digit >= 1 && digit <= 6) {
        c.column = static_cast<std::uint8_t>(digit - 1);
        c.row = 0;
    } else if (digit >= 7 && digit <= 9) {
        // Row 1 starts at column 1: 7, 8 and 9 take columns 1 to 3, and 0 follows at 4.
        c.column = static_cast<std::uint8_t>(digit - 6);
        c.row = 1;
    } else if (digit == 0) {
        c.column = 4;
        c.row = 1;
    }
    // Values outside 0 to 9 leave the cell as constructed.
    return c;
}

const char* demoBoardSlotName(demoBoardSlot slot)
{
    static const char* const kNames[kBoardSlots] = {"in_01", "in_10", "out_01", "out_10"};
    return slot < kBoardSlots ? kNames[slot] : "";
}

namespace {

void setNumber(demoBoard* b, std::uint32_t n, demoBoardSlot units, demoBoardSlot tens)
{
    if (n >= 100) {
        b->cells[units] = demoBoardDigitCell(kDemoBoardBlank);
        b->cells[tens] = demoBoardDigitCell(kDemoBoardBlank);
        return;
    }
    const std::int32_t t = static_cast<std::int32_t>(n / 10);
    b->cells[units] = demoBoardDigitCell(static_cast<std::int32_t>(n % 10));
    // A leading zero is blanked: 7 gives blank and 7, while 10 gives 1 and 0.
    b->cells[tens] = demoBoardDigitCell(t == 0 ? kDemoBoardBlank : t);
}

}  // namespace

void demoBoardSetNumbers(demoBoard* board, std::uint32_t inNumber, std::uint32_t outNumber)
{
    if (board == nullptr)
        return;
    setNumber(board, inNumber, kBoardIn01, kBoardIn10);
    setNumber(board, outNumber, kBoardOut01, kBoardOut10);
}

// 100 is the smallest number setNumber blanks in both places.
void demoBoardClear(demoBoard* board) { demoBoardSetNumbers(board, 100, 100); }
