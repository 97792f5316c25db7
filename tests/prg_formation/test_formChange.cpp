// The change of formation: the picker's lists and their paging, the
// window's rows, the refit of an alternative set's positions to its
// members, and the formation change as the person meets it in state 5.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/formation/formChange.h"
#include "prg/formation/formChangeFormWin.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formLargeField.h"
#include "prg/formation/formState.h"
#include "prg_formation/formTestManager.h"

namespace {

using formtest::textOf;

TEST(FormChangeLists, PagingWrapsOnlyShortLists)
{
    struct Case {
        int n, row, top;
        std::uint32_t key;
        std::int32_t answer;
        int toRow, toTop;
    } cases[] = {
        {8, 0, 0, 0x1, 3, 7, 0},     // eight entries: up from the first wraps
        {8, 7, 0, 0x2, 3, 0, 0},
        {15, 0, 0, 0x1, 0, 0, 0},    // fifteen: it stops
        {15, 14, 5, 0x2, 0, 14, 5},
        {15, 9, 0, 0x2, 3, 10, 1},   // the list scrolls with the cursor
        {15, 12, 5, 0x4, 4, 3, 0},   // page up by nine
        {15, 5, 0, 0x4, 4, 0, 0},    // within the first ten: to the top
        {15, 0, 0, 0x4, 0, 0, 0},
        {15, 0, 0, 0x8, 4, 9, 5},    // page down by nine, top at most n - 10
        {15, 12, 5, 0x8, 4, 14, 5},  // never past the last entry
        {15, 14, 5, 0x8, 0, 14, 5},
        {8, 3, 0, 0x8, 0, 3, 0},     // short lists do not page
    };
    for (const Case& c : cases) {
        formListCursor cur;
        cur.row = c.row;
        cur.top = std::int16_t(c.top);
        cur.changed = 1;
        EXPECT_EQ(formListCursorPage(&cur, c.key, c.n), c.answer) << c.n << " " << c.row << " " << c.key;
        EXPECT_EQ(cur.row, c.toRow) << c.n << " " << c.row << " " << c.key;
        EXPECT_EQ(cur.top, c.toTop) << c.n << " " << c.row << " " << c.key;
        EXPECT_EQ(cur.changed, 0);
    }
}

TEST(FormChangeLists, OneTableForBothLevels)
{
    // Family rows: the return row, eight families, the team's own.
    ASSERT_EQ(formFormationChoiceCount(0), 10);
    EXPECT_EQ(formFormationChoice(0, 0)->preset, 23);
    EXPECT_EQ(formFormationChoice(0, 9)->preset, 22);
    EXPECT_EQ(formFormationChoice(9, 3)->preset, 6);
    // Mode 12 reads family 1; {code, variant, entry number}.
    EXPECT_EQ(formFormationChoiceCount(12), 15);
    const datmanFormationOption* o = formFormationChoice(12, 7);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->preset, 1);
    EXPECT_EQ(o->midfield, 2);
    EXPECT_EQ(o->front, 1);
    EXPECT_EQ(formFormationChoiceCount(3), 11);
    EXPECT_EQ(formFormationChoice(3, 11), nullptr);
    const int lists[][2] = {{0, 1}, {2, 1}, {3, 2}, {8, 3}, {10, 4}, {11, 5}, {15, 6}, {18, 7}, {21, 8}, {22, 9}, {23, 0}};
    for (const auto& l : lists)
        EXPECT_EQ(formChangeListOfCode(l[0]), l[1]) << l[0];
    // Values the formation does not offer come down to one it does.
    EXPECT_EQ(formChangeValueClamp(0, 3), 0);
    EXPECT_EQ(formChangeValueClamp(3, 3), 2);
    EXPECT_EQ(formChangeValueClamp(6, 3), 3);
    EXPECT_EQ(formChangeValueClamp(6, 9), 3);
}

class ChangeWindow : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        formLayoutSet(layout);
        texts(0x3F, {{0x00, "Custom"}, {0x34, "Opponent"}});
        texts(0x3D, {{0x20, "Default"}, {0x21, "Team's own"}});
    }
};

TEST_F(ChangeWindow, RowsOfTheFamiliesAndOfAFamily)
{
    std::unique_ptr<formChangeFormWin> w(formChangeFormWinCreate(0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frame->nodeIndex, 79u);
    ASSERT_NE(w->second, nullptr);
    EXPECT_EQ(w->second->nodeIndex, 96u);
    EXPECT_EQ(textOf(formFirstChildText(w->plate())), "Opponent");
    w->fill(0, 1, 0);
    EXPECT_EQ(w->focused, 0);
    EXPECT_EQ(w->lists[0].count, 10);
    EXPECT_EQ(w->lists[0].main[0], "Custom");
    EXPECT_EQ(w->lists[0].main[1], "4-5-1");
    EXPECT_EQ(w->lists[0].main[8], "5-3-2");
    EXPECT_EQ(w->lists[0].main[9], "Default");
    EXPECT_EQ(w->lists[0].second[0], " ");
    EXPECT_EQ(w->lists[0].second[1], "S");
    EXPECT_EQ(w->lists[0].second[8], "S");
    EXPECT_EQ(w->lists[0].second[9], " ");
    EXPECT_EQ(textOf(formNodeText(formChild(w->lists[0].body, 1))), "4-5-1");
    // Mode 12: family 1's fifteen formations, labelled by entry number.
    w->fill(12, 0, 2);
    EXPECT_EQ(w->focused, 1);
    EXPECT_EQ(w->lists[1].count, 15);
    EXPECT_EQ(w->lists[0].shown, 0);
    EXPECT_EQ(w->lists[1].shown, 1);
    EXPECT_EQ(w->lists[1].main[0], "A-1");
    EXPECT_EQ(w->lists[1].main[5], "A-6");
    EXPECT_EQ(w->lists[1].main[6], "B-1");
    EXPECT_EQ(w->lists[1].main[14], "C-4");
    EXPECT_EQ(w->lists[1].second[3], "R");
    w->setCursor(12);
    EXPECT_EQ(w->cursor(), 12);
    EXPECT_EQ(w->lists[1].cursor.top, 3);
    EXPECT_EQ(textOf(formNodeText(formChild(w->lists[1].body, 0))), "A-4");
    w->moveCursor(20);  // no such entry: stays
    EXPECT_EQ(w->cursor(), 12);
}

TEST(FormChangePicker, TheTopListWrapsBothWays)
{
    formChangePicker p;
    const std::uint8_t start[4] = {23, 0, 0, 0};
    EXPECT_EQ(formChangeFromCurrent(&p, start), 0);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(formChangeTopInput(&p, 0x1), 3);
    EXPECT_EQ(p.top, 9);
    EXPECT_EQ(formChangeTopInput(&p, 0x2), 3);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(formChangeTopInput(&p, 0x800), 4);
    EXPECT_EQ(p.mirror, 1);
    // From a formation in use: its family and its entry.
    const std::uint8_t current[4] = {4, 1, 3, 2};
    EXPECT_EQ(formChangeFromCurrent(&p, current), 6);
    EXPECT_EQ(p.top, 2);
    EXPECT_EQ(p.entry, 6);
    EXPECT_EQ(p.mirror, 1);
    EXPECT_EQ(p.value, 2);
}

TEST(FormChangePicker, TheValueStaysWithinWhatTheFormationOffers)
{
    formChangePicker p;
    p.top = 2;  // 4-4-2: values 0..2
    p.entry = 0;
    EXPECT_EQ(formChangeListInput(&p, 0x800), 4);
    EXPECT_EQ(formChangeListInput(&p, 0x800), 4);
    EXPECT_EQ(p.value, 2);
    EXPECT_EQ(formChangeListInput(&p, 0x800), 0);
    EXPECT_EQ(p.value, 2);
    // Moving to an entry takes its variant.
    EXPECT_EQ(formChangeListInput(&p, 0x2), 3);
    EXPECT_EQ(p.entry, 1);
    EXPECT_EQ(p.variant, 2);
    std::uint8_t bytes[4];
    formChangeBytes(&p, bytes);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(bytes[3], 2);
}

// Aptitude by a table: member 3 plays code 2 far better than the rest.
std::int32_t tableAptitude(const formTeamWork*, std::uint8_t member, std::int32_t code)
{
    return member == 3 && code == 2 ? 50 : 10;
}

TEST(FormChangeRefit, PositionsMoveToTheMembersWhoSuitThem)
{
    auto s = formtest::sheet();
    s[kFsFormSet] = 1;
    std::uint8_t* set = s.data() + kFsFormations + kFormSetSize;
    const std::uint8_t codes[11] = {0, 2, 3, 12, 38, 12, 12, 12, 12, 12, 12};
    std::memcpy(set + kFormSetCodes, codes, 11);
    for (int k = 1; k <= 10; ++k) {
        set[1 + 2 * (k - 1)] = std::uint8_t(k);
        set[2 + 2 * (k - 1)] = std::uint8_t(100 + k);
    }
    formSetRefit(nullptr, s.data(), &tableAptitude);
    // Slot 1's position (code 2) goes to member 3's slot; the others take
    // the first free slot of a fitting line in turn.
    const std::uint8_t outCodes[11] = {0, 3, 12, 2, 38, 12, 12, 12, 12, 12, 12};
    const int from[11] = {0, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(set[kFormSetCodes + k], outCodes[k]) << k;
        EXPECT_EQ(set[1 + 2 * (k - 1)], from[k]) << k;
        EXPECT_EQ(set[2 + 2 * (k - 1)], 100 + from[k]) << k;
    }
    // The members stay where they were.
    for (int p = 0; p < 32; ++p)
        EXPECT_EQ(s[kFsOrder + p], p);
}

std::string formationNameOf(const std::uint8_t* set)
{
    char text[32] = {};
    datmanFormationName(set + 1, text, sizeof text);
    return text;
}

TEST(FormChangeState, ThePersonPicksAFamilyThenAFormation)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    formPushState(&w, 32);
    formPushState(&w, 24);
    ASSERT_NE(w.list, nullptr);
    EXPECT_EQ(w.list->enabled[0], 1);
    w.keys = 0x100;  // item 0: the formation change
    formFrameStep(&w);
    ASSERT_EQ(formTopState(&w), 5);
    EXPECT_EQ(w.formationMenuFlag, 1);
    EXPECT_EQ(w.guideCode, 5);
    const auto press = [&](std::uint32_t k) {
        w.keys = k;
        return formFrameStep(&w);
    };
    press(0x2);
    press(0x2);  // family 2: 4-4-2
    press(0x100);
    EXPECT_EQ(w.step, 1);
    press(0x2);
    press(0x2);    // its third formation: (3, 3, 2)
    press(0x100);
    EXPECT_EQ(formTopState(&w), 24);
    // The set holds the database's built-in formation of that entry.
    std::uint8_t built[53] = {};
    const std::uint8_t choice[4] = {3, 0, 3, 0};
    datmanFormationFromPreset(choice, nullptr, built);
    const std::uint8_t* set0 = w.team + kFsFormations;
    EXPECT_EQ(std::memcmp(set0 + 1 + kDatmanLayoutCodes, built + kDatmanLayoutCodes, 11), 0);
    EXPECT_EQ(std::memcmp(set0 + 1, built, 20), 0);
    EXPECT_EQ(formationNameOf(set0).substr(0, 2), "4-");
    // Cancel in the family list leaves the sheet as it was.
    std::vector<std::uint8_t> before(w.team, w.team + kFormSheetSize);
    press(0x100);
    press(0x2);
    press(0x2);
    press(0x2);  // family 3: 4-3-3
    press(0x200);
    EXPECT_EQ(formTopState(&w), 24);
    EXPECT_EQ(std::memcmp(before.data(), w.team, kFormSheetSize), 0);
}

TEST(FormChangeState, AnAlternativeSetKeepsItsMembers)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    w.team[kFsFormSet] = 1;
    std::uint8_t* set1 = w.team + kFsFormations + kFormSetSize;
    set1[kFormSetDefined] = 1;
    std::vector<std::uint8_t> order(w.team + kFsOrder, w.team + kFsOrder + 32);
    formPushState(&w, 32);
    formPushState(&w, 5);
    const auto press = [&](std::uint32_t k) {
        w.keys = k;
        formFrameStep(&w);
    };
    for (int i = 0; i < 3; ++i)
        press(0x2);  // family 3: 4-3-3
    press(0x100);
    press(0x100);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(formationNameOf(set1), "4-3-3");
    EXPECT_EQ(std::vector<std::uint8_t>(w.team + kFsOrder, w.team + kFsOrder + 32), order);
    // Set 0 is untouched.
    EXPECT_EQ(formationNameOf(w.team + kFsFormations), formationNameOf(formtest::sheet().data() + kFsFormations));
}

}  // namespace

namespace {

TEST(FormPlacementState, CancelUndoesThePlacementAndReleasesTheEditor)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    std::uint8_t* set0 = w.team + kFsFormations;
    set0[1] = 10;
    set0[2] = 30;
    formPushState(&w, 32);
    formPushState(&w, 7);
    ASSERT_EQ(formTopState(&w), 7);
    formLargeField* editor = formLargeFieldOf(&w);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->lineup, nullptr);
    EXPECT_EQ(editor->lineup->points[1][0], 10);
    EXPECT_EQ(editor->lineup->points[1][1], 30);
    // A point moved while placing is put back by the cancel.
    set0[1] = 20;
    w.keys = 0x200;
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(formLargeFieldOf(&w), nullptr);
    EXPECT_EQ(set0[1], 10);
    EXPECT_EQ(set0[2], 30);
    // Decide goes on to the confirmation.
    formPushState(&w, 7);
    w.keys = 0x100;
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 11);
    // Editing only ends from the bottom state: leave the position screen,
    // which releases its own editor, before the manager goes.
    formPopState(&w);
}

}  // namespace
