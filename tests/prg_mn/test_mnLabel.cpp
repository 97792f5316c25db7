// Menu label helpers: ratings in their band's colour, numbers and strings,
// names with "----" when there is none; a line as a quad of its width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prg/mn/mnLabel.h"
#include "prg/mn/mnLineQuad.h"
#include "prg/mn/mnTextNode.h"

namespace {

TEST(MnLabel, RatingsTakeTheirBandsColour)
{
    const struct {
        std::int32_t value;
        std::uint8_t rgba[4];
    } cases[] = {{99, {240, 120, 96, 255}}, {95, {240, 120, 96, 255}}, {94, {248, 184, 48, 255}},
                 {90, {248, 184, 48, 255}},  {89, {240, 248, 48, 255}}, {80, {240, 248, 48, 255}},
                 {79, {176, 248, 0, 255}},   {75, {176, 248, 0, 255}},  {74, {248, 248, 248, 255}},
                 {0, {248, 248, 248, 255}}};
    for (const auto& c : cases) {
        mnTextNode label(nullptr, 0);
        labelSetRating(&label, c.value);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(label.colour[k], c.rgba[k]) << c.value << " channel " << k;
        EXPECT_EQ(label.str.text, std::to_string(c.value));
    }
}

TEST(MnLabel, NumbersStringsAndMissingNames)
{
    mnTextNode name(nullptr, 0);
    labelSetNumber(&name, -12);
    EXPECT_EQ(name.str.text, "-12");
    labelSetString(&name, "KEEPER");
    EXPECT_EQ(name.str.text, "KEEPER");
    // A string longer than the 1023 characters of the buffer is cut.
    labelSetString(&name, std::string(1500, 'A').c_str());
    EXPECT_EQ(name.str.text.size(), 1023u);
    labelSetIconAndName(nullptr, nullptr, &name, 3);
    EXPECT_EQ(name.str.text, "----");
    labelSetIconAndName("NAMED", nullptr, &name, 3);
    EXPECT_EQ(name.str.text, "NAMED");
    EXPECT_EQ(name.visible, 1);
    labelSetEntryName(0, nullptr, &name);
    EXPECT_EQ(name.str.text, "----");
}

TEST(MnLineQuad, AQuadOfTheWidthAroundTheSegment)
{
    mnPoint2 out[4];
    // From (0, 0) to (4, 0), width 2: the normal (0, 1).
    ASSERT_TRUE(lineQuad({0.0f, 0.0f}, {4.0f, 0.0f}, out, 2.0f));
    const float expect[4][2] = {{0, 1}, {4, 1}, {4, -1}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[i].x, expect[i][0]) << i;
        EXPECT_FLOAT_EQ(out[i].y, expect[i][1]) << i;
    }
    // A 3-4-5 segment of width 10: the offset (-4, 3).
    ASSERT_TRUE(lineQuad({1.0f, 1.0f}, {4.0f, 5.0f}, out, 10.0f));
    EXPECT_FLOAT_EQ(out[0].x, -3.0f);
    EXPECT_FLOAT_EQ(out[0].y, 4.0f);
    EXPECT_FLOAT_EQ(out[2].x, 8.0f);
    EXPECT_FLOAT_EQ(out[2].y, 2.0f);
    // Equal end points or no width: nothing drawn, out untouched.
    out[0] = {7.0f, 7.0f};
    EXPECT_FALSE(lineQuad({2.0f, 2.0f}, {2.0f, 2.0f}, out, 3.0f));
    EXPECT_FALSE(lineQuad({0.0f, 0.0f}, {1.0f, 0.0f}, out, 0.0f));
    EXPECT_EQ(out[0].x, 7.0f);
}

}  // namespace
