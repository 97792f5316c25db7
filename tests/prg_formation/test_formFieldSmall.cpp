// The small field: loading the team copy, the counter, the view buttons,
// the zone overlay and the pair and role views.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/formation/formSmallField.h"

namespace {

using formtest::textOf;

std::vector<int> gSounds;
void recordSound(std::int32_t, std::int32_t slot) { gSounds.push_back(slot); }

class SmallField : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        gSounds.clear();
        formMenuSoundSinkSet(&recordSound);
        sheet.assign(2362, 0);
        sheet[0] = 7;  // team 7
        sheet[516] = 11;
        sheet[517] = 30;  // limited to 23
        sheet[1680] = 3;
        sheet[2240] = 1;
        sheet[1792] = 1;  // the second formation set
        for (int i = 0; i < 32; ++i) {
            sheet[1812 + i] = std::uint8_t(31 - i);
            sheet[163 + i] = 1;
        }
        // Set 1: a 4-4-2 (codes 4, 6, 12, 16, 18, 24, 38...).
        const std::uint8_t codes[11] = {0, 2, 3, 7, 6, 17, 19, 21, 15, 38, 36};
        for (int i = 0; i < 11; ++i)
            sheet[1991 + 82 + 21 + i] = codes[i];
        for (int i = 1; i <= 10; ++i) {
            sheet[1991 + 82 + 1 + 2 * (i - 1)] = std::uint8_t(4 * i);
            sheet[1991 + 82 + 2 + 2 * (i - 1)] = std::uint8_t(10 * i);
        }
        source.sheet = sheet.data();
        source.size = sheet.size();
    }
    void TearDown() override
    {
        formMenuSoundSinkSet(nullptr);
        formtest::EditorWindows::TearDown();
    }
    std::vector<std::uint8_t> sheet;
    formFieldSource source;
};

TEST_F(SmallField, LoadsTheCurrentSetAndTheCopysSettings)
{
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(3, 0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->variant, 1);
    EXPECT_EQ(w->frame->nodeIndex, 7u);
    EXPECT_EQ(w->storedViews[1], 4);
    EXPECT_EQ(w->storedViews[2], 5);
    EXPECT_EQ(w->field->visible, 0);
    w->load(source);
    EXPECT_EQ(w->copy.teamId, 7);
    EXPECT_EQ(w->copy.setting[0], 11);
    EXPECT_EQ(w->copy.setting[1], 23);
    EXPECT_EQ(w->copy.order[0], 31);
    EXPECT_EQ(w->slots[0].x, 2);
    EXPECT_EQ(w->slots[0].y, 52);
    EXPECT_EQ(w->slots[3].x, 12);
    EXPECT_EQ(w->slots[3].y, 30);
    EXPECT_EQ(w->slots[9].code, 38);
    EXPECT_EQ(w->formationName, "4-4-2");
    EXPECT_EQ(w->counterText, "2");
    EXPECT_EQ(w->counterPlate->visible, 1);
    // A second limit of 0 takes the first; a damaged selector the first set.
    sheet[517] = 0;
    sheet[1792] = 9;
    sheet[1991 + 21 + 4] = 200;
    w->load(source);
    EXPECT_EQ(w->copy.setting[1], 11);
    EXPECT_EQ(w->copy.selector, 0);
    EXPECT_EQ(w->slots[4].code, 0);
}

TEST_F(SmallField, UnlimitedSubstitutionsLeaveTheCounterBlankAndHidden)
{
    sheet[1680] = 255;
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(0, 0));
    w->load(source);
    EXPECT_EQ(w->counterText, " ");
    EXPECT_EQ(w->counterPlate->visible, 0);
    EXPECT_EQ(textOf(formNodeText(w->counterPlate)), " ");
}

TEST_F(SmallField, ViewButtons)
{
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(0, 0));
    w->load(source);
    EXPECT_EQ(w->input(0x2000), 0);  // help kind 0 takes no buttons
    w->setHelpKind(1);
    EXPECT_EQ(w->field->visible, 1);
    EXPECT_EQ(w->view, 0);
    EXPECT_EQ(w->input(0x1000), 3);
    EXPECT_EQ(w->view, 3);
    EXPECT_EQ(w->input(0x2000), 3);
    EXPECT_EQ(w->view, 0);
    EXPECT_EQ(w->input(0x20000), 0);
    EXPECT_EQ(gSounds, (std::vector<int>{11, 11}));
    w->setHelpKind(2);
    EXPECT_EQ(w->storedViews[0], 0);
    const int views[3] = {4, 5, 0};
    for (int v : views) {
        EXPECT_EQ(w->input(0x20000), 3);
        EXPECT_EQ(w->view, v);
    }
    EXPECT_EQ(w->storedIndex, 0);
}

TEST_F(SmallField, ZonesOfRegisteredPositionsOnThePlayersSides)
{
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(0, 0));
    std::uint8_t entry[48] = {};
    // Registered for code 0 (byte 2), code 4 (byte 5) and code 7 (byte 8).
    entry[2] = 0x80;
    entry[5] = 0x80;
    entry[8] = 0x80;
    const auto shown = [&] {
        std::vector<int> v;
        for (int k = 0; k < formSmallFieldWindow::kZoneMarkers; ++k)
            if (w->zones[k] != nullptr && w->zones[k]->visible)
                v.push_back(k);
        return v;
    };
    for (int k = 0; k < formSmallFieldWindow::kZoneMarkers; ++k)
        ASSERT_NE(w->zones[k], nullptr) << k;
    // Side preference 3: no side of his own.
    entry[29] = 3 << 6;
    w->showPositions(entry);
    // Code 0: zone 0 both sides; code 4 is sided; code 7 without zone 5.
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29}));
    // Preference 0 with the foot bit set: side 0.
    entry[29] = 0;
    entry[0] = 1;
    w->showPositions(entry);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 4, 10, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29}));
    w->showPositions(nullptr);
    EXPECT_TRUE(shown().empty());
    const struct {
        std::uint8_t pref, foot, sides;
    } cases[] = {{0, 1, 1}, {0, 0, 2}, {1, 0, 1}, {1, 1, 2}, {2, 0, 3}, {3, 1, 0}};
    for (const auto& c : cases) {
        entry[29] = std::uint8_t(c.pref << 6);
        entry[0] = c.foot;
        EXPECT_EQ(formEntrySides(entry), c.sides) << int(c.pref) << int(c.foot);
    }
}

TEST_F(SmallField, PairValuesAndLines)
{
    // Slot i holds member 31 - i.
    source.pairs[31][30] = 50;   // slot 1: band 1
    source.pairs[31][29] = 120;  // slot 2: shown as "-", band 5
    source.pairs[31][28] = 34;   // slot 3: no line
    source.pairs[31][27] = 80;   // slot 4: band 3
    sheet[163 + 26] = 0;         // slot 5's player unavailable
    source.pairs[31][26] = 90;
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(0, 0));
    w->load(source);
    w->setCursor(0);
    w->setView(4);
    EXPECT_EQ(w->labels[0], "");
    EXPECT_EQ(w->labels[1], "50");
    EXPECT_EQ(w->labels[2], "-");
    EXPECT_EQ(w->labels[3], "34");
    EXPECT_EQ(w->labels[5], "");
    EXPECT_TRUE(w->pairLines.empty());
    w->setView(5);
    ASSERT_EQ(w->pairLines.size(), 3u);
    // Farthest first on the 200 x 300 field from the keeper at (2, 52):
    // slot 1 at (4, 10) lies 8.3, -120.8 pixels away, slot 2 at (8, 20)
    // 24.9, -92.0 and slot 4 at (16, 40) 58.0, -34.5.
    EXPECT_EQ(w->pairLines[0].to, 1);
    EXPECT_EQ(w->pairLines[0].band, 1);
    EXPECT_EQ(w->pairLines[1].to, 2);
    EXPECT_EQ(w->pairLines[1].band, 5);
    EXPECT_EQ(w->pairLines[2].to, 4);
    EXPECT_EQ(w->pairLines[2].band, 3);
    EXPECT_EQ(w->labels[1], "50");
}

TEST_F(SmallField, RoleNamesView)
{
    texts(0x65, {{0x01, "GK"}, {0x07, "CB"}, {0x21, "CF"}, {0x32, "SS"}});
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(0, 0));
    w->load(source);
    w->setView(8);
    EXPECT_EQ(w->labels[0], "GK");
    EXPECT_EQ(w->labels[1], "CB");   // code 2: role 1
    EXPECT_EQ(w->labels[9], "CF");   // code 38: role 16
    EXPECT_EQ(w->labels[10], "CF");  // code 36: role 16
    EXPECT_EQ(textOf(formFirstChildText(w->slots[0].marker)), "GK");
}

}  // namespace

namespace {

TEST_F(SmallField, ArrowsIconsAndMarkingViews)
{
    // Set 1: slot 2 points three ways, slot 3 has icon 5; slot 4 marks the
    // opponent's slot 7, slot 5 the opponent's slot 11 (out of range).
    sheet[1991 + 82 + 32 + 2] = 0x13;  // directions 0, 1 and 4
    sheet[1991 + 82 + 43 + 3] = 5;
    sheet[1991 + 82 + 54 + 4] = 2;
    sheet[1991 + 82 + 65 + 4] = 7;
    sheet[1991 + 82 + 54 + 5] = 3;
    sheet[1991 + 82 + 65 + 5] = 11;
    std::unique_ptr<formSmallFieldWindow> w(formSmallFieldWindowCreate(0, 0));
    w->load(source);
    w->setView(1);
    EXPECT_EQ(w->arrowCount[2], 3);
    EXPECT_EQ(w->arrowCount[3], 0);
    EXPECT_EQ(w->viewPrims.size(), 3u);
    w->setView(2);
    EXPECT_EQ(w->iconShown[3], 5);
    EXPECT_EQ(w->arrowCount[2], 0);
    // Marking needs an opponent and a marking cursor slot.
    std::vector<std::uint8_t> other(2362, 0);
    formFieldSource them;
    them.sheet = other.data();
    them.size = other.size();
    for (int i = 1; i <= 10; ++i) {
        other[1991 + 1 + 2 * (i - 1)] = 40;
        other[1991 + 2 + 2 * (i - 1)] = std::uint8_t(8 * i);
    }
    w->setOpponent(&them);
    w->setCursor(1);
    w->setView(3);
    EXPECT_EQ(w->opponentShown, 0);
    w->setCursor(4);
    EXPECT_EQ(w->opponentShown, 1);
    ASSERT_EQ(w->markLines.size(), 1u);
    EXPECT_EQ(w->markLines[0], (std::pair<std::uint8_t, std::uint8_t>{4, 7}));
    // Seen from the other end: opponent slot 7 at (40, 56) maps to (8, 48).
    float p[2];
    w->screenPoint(8, 48, p);
    EXPECT_FLOAT_EQ(w->opponentPoints[7][0], p[0]);
    EXPECT_FLOAT_EQ(w->opponentPoints[7][1], p[1]);
    w->setView(6);
    w->setSecond(9);
    ASSERT_EQ(w->markLines.size(), 1u);
    EXPECT_EQ(w->markLines[0], (std::pair<std::uint8_t, std::uint8_t>{4, 9}));
    w->setView(0);
    EXPECT_TRUE(w->viewPrims.empty());
}

}  // namespace
