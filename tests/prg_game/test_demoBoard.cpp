// The substitution board's digit cells and texture offsets.
#include <gtest/gtest.h>

#include "prg/demo/demoBoard.h"

namespace {

struct Cell {
    int column, row;
};

void expectCell(const demoBoardCell& c, Cell want, const char* what)
{
    EXPECT_EQ(c.column, want.column) << what;
    EXPECT_EQ(c.row, want.row) << what;
}

TEST(DemoBoard, DigitsAndTheBlankHaveTheirCells)
{
    const Cell cells[10] = {{4, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 1}, {2, 1}, {3, 1}};
    for (int d = 0; d <= 9; ++d)
        expectCell(demoBoardDigitCell(d), cells[d], "digit");
    expectCell(demoBoardDigitCell(kDemoBoardBlank), {0, 1}, "blank");
    expectCell(demoBoardDigitCell(10), {0, 1}, "not a digit");
    // Offsets: 17/128 a column, 13/32 a row.
    const demoBoardCell nine = demoBoardDigitCell(9);
    EXPECT_EQ(nine.u(), 0.3984375f);
    EXPECT_EQ(nine.v(), 0.40625f);
    EXPECT_EQ(demoBoardDigitCell(6).u(), 0.6640625f);
    EXPECT_EQ(demoBoardDigitCell(6).v(), 0.0f);
}

TEST(DemoBoard, NumbersSevenTenAndAHundred)
{
    demoBoard b;
    demoBoardSetNumbers(&b, 7, 10);
    expectCell(b.cells[kBoardIn01], {1, 1}, "7: units");
    expectCell(b.cells[kBoardIn10], {0, 1}, "7: tens blank");
    expectCell(b.cells[kBoardOut01], {4, 1}, "10: units 0");
    expectCell(b.cells[kBoardOut10], {0, 0}, "10: tens 1");
    demoBoardSetNumbers(&b, 100, 99);
    expectCell(b.cells[kBoardIn01], {0, 1}, "100: blank");
    expectCell(b.cells[kBoardIn10], {0, 1}, "100: blank");
    expectCell(b.cells[kBoardOut01], {3, 1}, "99: units");
    expectCell(b.cells[kBoardOut10], {3, 1}, "99: tens");
    demoBoardClear(&b);
    for (int s = 0; s < kBoardSlots; ++s)
        expectCell(b.cells[s], {0, 1}, demoBoardSlotName(static_cast<demoBoardSlot>(s)));
    EXPECT_STREQ(demoBoardSlotName(kBoardOut10), "out_10");
}

}  // namespace
