// The substitution board's digit cells and texture offsets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "prg/demo/demoBoard.h"
#include "prg/demo/mem_change/demoMemChangeBoard.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "prg/draw/pm/plPack.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"
#include "zq/gpuSoftImage.h"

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

// The board of the data set carries its atlas beside the model: each digit
// is drawn in the cell the board's slots address for it (17 x 52 texels at
// the cell's texture offset), lit against the dark plate at the places of
// its seven segments, and the blank cell shows nothing.
TEST(DemoBoard, TheDataSetsAtlasShowsEachDigitInItsCell)
{
    klvtest::Bytes file = klvtest::defaultFile(sysFileIdSubstitutionBoard);
    plPack pack, images;
    ASSERT_TRUE(pack.open(file.data(), file.size()));
    const plPackItem second = pack.item(1);
    ASSERT_TRUE(images.open(second.data, second.size));
    ASSERT_GE(images.count(), 1u);
    const plPackItem record = images.item(0);
    std::unique_ptr<gpuImage> atlas(gpuImageCreate(record.data, record.size, 0));
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->width, 128);
    ASSERT_EQ(atlas->height, 128);
    const auto lit = [&](int x, int y) {
        std::uint8_t p[4];
        atlas->readPixel(x, y, p);
        return p[0] > 128;
    };
    // The places of the segments in a cell (top, upper right, lower right,
    // bottom, lower left, upper left, middle) and the segments each digit
    // lights.
    const int place[7][2] = {{8, 7}, {12, 16}, {12, 36}, {8, 44}, {4, 36}, {4, 16}, {8, 26}};
    const char* const segments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    for (int d = 0; d <= 9; ++d) {
        const demoBoardCell c = demoBoardDigitCell(d);
        const int x0 = int(c.u() * 128.0f + 0.5f), y0 = int(c.v() * 128.0f + 0.5f);
        for (int s = 0; s < 7; ++s) {
            const bool want = std::string(segments[d]).find(char('a' + s)) != std::string::npos;
            EXPECT_EQ(lit(x0 + place[s][0], y0 + place[s][1]), want) << "digit " << d << " segment " << char('a' + s);
        }
        // The cell's edges stay dark: a digit never runs into its neighbour.
        for (int y = 0; y < 52; ++y) {
            EXPECT_FALSE(lit(x0, y0 + y)) << d;
            EXPECT_FALSE(lit(x0 + 16, y0 + y)) << d;
        }
    }
    const demoBoardCell blank = demoBoardDigitCell(kDemoBoardBlank);
    const int bx = int(blank.u() * 128.0f + 0.5f), by = int(blank.v() * 128.0f + 0.5f);
    int shown = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 17; ++x)
            shown += lit(bx + x, by + y) ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

// The numbers reach the board's model: each number slot, found by its name,
// takes its cell's texture offset (in 7: units (1, 1), tens blank; out 10:
// units (4, 1), tens (0, 0)), whichever order the model keeps its slots
// in; a model without them, or none, takes nothing.
TEST(DemoBoard, TheNumbersGoToTheModelsSlotsByName)
{
    klvtools::ModelDesc d = klvtools::defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {0.25f, 0.2f, 0.01f}}}, 0.1f, 0.1f, 0.1f);
    d.shading.resize(4, d.shading[0]);
    d.textureNames = {"out_10", "in_01", "out_01", "in_10"};
    d.textureKeys.assign(4, {0u, 0u, 0u, 0u});
    klvtest::Bytes bytes = klvtools::writeModel(d);
    zqModel* data = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->shadingCount(), 4u);
    {
        pmSceneModel scene;
        auto* part = new pmModel(data, nullptr, -1);
        scene.addSubModel(part);
        ASSERT_EQ(part->instance->textureMatrices.size(), 4u);
        demoBoard board;
        demoBoardSetNumbers(&board, 7, 10);
        ASSERT_TRUE(demoMemChangeBoardShow(board, &scene));
        // u = column x 17/128, v = row x 13/32, by slot in the model's order.
        const float want[4][2] = {{0.0f, 0.0f}, {0.1328125f, 0.40625f}, {0.53125f, 0.40625f}, {0.0f, 0.40625f}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(part->instance->textureMatrices[k].m[3][0], want[k][0]) << d.textureNames[k];
            EXPECT_FLOAT_EQ(part->instance->textureMatrices[k].m[3][1], want[k][1]) << d.textureNames[k];
            EXPECT_EQ(part->instance->textureMatrixBytes[k], 1) << d.textureNames[k];
        }
        // Cleared, every slot shows the blank cell (0, 1).
        demoBoardClear(&board);
        ASSERT_TRUE(demoMemChangeBoardShow(board, &scene));
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(part->instance->textureMatrices[k].m[3][0], 0.0f) << d.textureNames[k];
            EXPECT_FLOAT_EQ(part->instance->textureMatrices[k].m[3][1], 0.40625f) << d.textureNames[k];
        }
    }
    {
        klvtools::ModelDesc plain = klvtools::defaultBoxesModel({{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}}, 1, 1, 1);
        klvtest::Bytes other = klvtools::writeModel(plain);
        zqModel* none = zqModelCreate(other.data(), other.size(), 0, nullptr);
        ASSERT_NE(none, nullptr);
        pmSceneModel scene;
        scene.addSubModel(new pmModel(none, nullptr, -1));
        demoBoard board;
        EXPECT_FALSE(demoMemChangeBoardShow(board, &scene));
        none->release();
    }
    demoBoard board;
    EXPECT_FALSE(demoMemChangeBoardShow(board, nullptr));
    data->release();
}

}  // namespace
