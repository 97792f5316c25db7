// The team setting panel: rows, strategies, letters and status line.
#include <cstdint>
#include <memory>

#include "formWindowFixture.h"
#include "prg/formation/formTeamSetting.h"
#include "prg/mn/mnPrim.h"

namespace {

using formtest::textOf;

// Builds the panel in its variants, drives it through setRows, setLetter and setStatus, and reads
// the result back from the page's children by index. The texts loaded in SetUp are short made-up
// words, so an expected string tells which text id the panel chose. Because the indices are fixed
// positions in the layout, a change in the order of the page's children breaks these expectations.
class TeamSetting : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        texts(0x3C, {{5, "Team setting"}});
        // The status texts aren't in a row: states 0 to 4 use entries 0x22, 0x01, 0x2D, 0x03 and
        // 0x23, so the panel can't derive them by adding the state to a base.
        texts(0x3D, {{0x03, "St3"},     {0x10, "Zone"},  {0x11, "Press"},  {0x1B, "Long"},   {0x22, "St0"},
                     {0x23, "St4"},     {0x24, "Button"}, {0x25, "Row1"},  {0x26, "Row2"},   {0x27, "Row3"},
                     {0x28, "Row4"},    {0x2D, "St2"},   {0x01, "St1"}});
        texts(0x42, {{0x21, "Sets"}, {0x22, "Status"}});
    }
    std::string page(const formTeamSettingWindow& w, std::size_t i) { return textOf(formNodeText(w.pageChild(i))); }
};

TEST_F(TeamSetting, SetsUpOnTheLayoutKindsEntryWithItsHeading)
{
    std::unique_ptr<formTeamSettingWindow> w(formTeamSettingWindowCreate(0, 0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frame->nodeIndex, 121);
    EXPECT_EQ(textOf(formFirstChildText(w->body)), "Team setting");
    EXPECT_FLOAT_EQ(w->frame->offset[0], 0.0f);
    std::unique_ptr<formTeamSettingWindow> other(formTeamSettingWindowCreate(1, 1));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->frame->nodeIndex, 123);
    // Placed at x -306 (its key's x plus the offset).
    const float keyX = float(other->frame->currentKey->x) / 16.0f;
    // Key positions are in sixteenths of a unit. A key x of 320, for example, is 20 and would need
    // an offset of -326.
    EXPECT_FLOAT_EQ(keyX + other->frame->offset[0], -306.0f);
    // With the first argument 0 the panel stays at its key's place even when the second is 1.
    std::unique_ptr<formTeamSettingWindow> kept(formTeamSettingWindowCreate(0, 1));
    EXPECT_FLOAT_EQ(kept->frame->offset[0], 0.0f);
}

TEST_F(TeamSetting, RowModes)
{
    std::unique_ptr<formTeamSettingWindow> w(formTeamSettingWindowCreate(0, 0));
    // Strategy n shows entry 0x10 + n: 0 gives 0x10 "Zone", 1 gives 0x11 "Press" and 11 gives 0x1B
    // "Long". 12 gives a blank row.
    const std::uint8_t strategies[4] = {0, 1, 11, 12};
    w->setRows(0, strategies);
    EXPECT_FLOAT_EQ(w->page()->time, 0.0f);
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(page(*w, r), "Button");
    EXPECT_EQ(page(*w, 4), "Row1");
    EXPECT_EQ(page(*w, 7), "Row4");
    EXPECT_EQ(page(*w, 8), "Zone");
    EXPECT_EQ(page(*w, 9), "Press");
    EXPECT_EQ(page(*w, 10), "Long");
    EXPECT_EQ(page(*w, 11), " ");
    EXPECT_EQ(page(*w, 16), "Sets");
    EXPECT_EQ(page(*w, 21), "Status");
    // In mode 1 the first row keeps its button text and has no cell, while rows 1 to 3 trade
    // theirs for cells. Mode 2 gives row 0 a cell as well.
    w->setRows(1, strategies);
    EXPECT_FLOAT_EQ(w->page()->time, 1.0f);
    EXPECT_EQ(page(*w, 0), "Button");
    EXPECT_EQ(w->cells[0], nullptr);
    for (std::size_t r = 1; r < 4; ++r) {
        EXPECT_EQ(page(*w, r), " ");
        ASSERT_NE(w->cells[r], nullptr);
    }
    w->setRows(2, strategies);
    EXPECT_FLOAT_EQ(w->page()->time, 2.0f);
    ASSERT_NE(w->cells[0], nullptr);
    // Another mode keeps the time and the rows.
    w->setRows(3, strategies);
    EXPECT_FLOAT_EQ(w->page()->time, 2.0f);
    EXPECT_EQ(page(*w, 0), " ");
}

TEST_F(TeamSetting, LettersAndStatus)
{
    std::unique_ptr<formTeamSettingWindow> w(formTeamSettingWindowCreate(0, 0));
    // The first argument picks child 12 + n and the second counts from "A", so (2, 2) writes "C"
    // into child 14.
    w->setLetter(1, 0);
    w->setLetter(2, 2);
    EXPECT_EQ(page(*w, 13), "A");
    EXPECT_EQ(page(*w, 14), "C");
    const char* expected[5] = {"St0", "St1", "St2", "St3", "St4"};
    for (int k = 0; k < 5; ++k) {
        w->setStatus(k);
        EXPECT_EQ(page(*w, 17), expected[k]);
    }
    w->setStatus(5);
    EXPECT_EQ(page(*w, 17), "St4");
    // The old text stays for a state out of range. -1 still shows "St4", so it isn't clamped to
    // state 0.
    w->setStatus(-1);
    EXPECT_EQ(page(*w, 17), "St4");
}

}  // namespace
