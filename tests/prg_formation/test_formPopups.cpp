// The pop-up controllers and their windows: the scrolling list's cursor,
// the sub-menu beside the field, the strategy list, the man-marking choice
// and the direction grid with its editor.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/formation/formDirectionEdit.h"
#include "prg/formation/formManMark.h"
#include "prg/formation/formPlayerStatusBox.h"
#include "prg/formation/formStrategy.h"
#include "prg/formation/formSubMenu.h"
#include "prg/mn/mnChoice.h"

namespace {

using formtest::textOf;

std::vector<std::int32_t> gSounds;
void hear(std::int32_t, std::int32_t slot) { gSounds.push_back(slot); }

class Popups : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        gSounds.clear();
        formMenuSoundSinkSet(&hear);
    }
    void TearDown() override
    {
        formMenuSoundSinkSet(nullptr);
        formtest::EditorWindows::TearDown();
    }
    std::int32_t lastSound() const { return gSounds.empty() ? -1 : gSounds.back(); }
};

TEST(FormListCursor, StepsScrollsAndPages)
{
    struct Case {
        std::uint32_t code;
        std::int32_t row, top, m, count, shown;
        std::int32_t answer, rowAfter, topAfter;
    } cases[] = {
        // Eight items in eleven rows: down on the last wraps to the minimum
        // row, up on the minimum row goes to the last item.
        {0x2, 7, 0, 1, 8, 11, 3, 1, 0},
        {0x1, 1, 0, 1, 8, 11, 3, 7, 0},
        {0x2, 3, 0, 0, 8, 11, 3, 4, 0},
        // Twenty items in eleven rows.
        {0x2, 10, 3, 0, 20, 11, 4, 10, 4},   // scrolls down
        {0x2, 10, 9, 0, 20, 11, 0, 10, 9},   // nothing below the last page
        {0x1, 5, 4, 1, 20, 11, 3, 4, 4},
        {0x1, 3, 4, 1, 20, 11, 3, 2, 4},
        {0x1, 0, 4, 1, 20, 11, 3, 1, 4},     // above the minimum row: jumps to it
        {0x1, 1, 5, 1, 20, 11, 4, 1, 4},     // on it: scrolls up
        {0x1, 1, 1, 1, 20, 11, 0, 1, 1},
        {0x8, 5, 0, 0, 20, 11, 4, 5, 9},     // a page down stops at the last page
        {0x8, 5, 9, 0, 20, 11, 4, 10, 9},    // on the last page: to its last row
        {0x8, 10, 9, 0, 20, 11, 0, 10, 9},   // already there
        {0x4, 3, 5, 1, 20, 11, 4, 3, 1},     // a page up stops at the minimum
        {0x4, 3, 0, 1, 20, 11, 4, 1, 0},
        {0x4, 0, 0, 0, 20, 11, 0, 0, 0},
        {0x8, 3, 0, 0, 8, 11, 0, 3, 0},      // no pages without scrolling
        {0x100, 3, 0, 0, 20, 11, 0, 3, 0},
    };
    for (const Case& c : cases) {
        formListCursor k;
        k.row = c.row;
        k.top = std::int16_t(c.top);
        k.changed = 1;
        EXPECT_EQ(formListCursorStep(&k, c.code, c.m, c.count, c.shown), c.answer)
            << std::hex << c.code << std::dec << " row " << c.row << " top " << c.top;
        EXPECT_EQ(k.row, c.rowAfter) << std::hex << c.code << std::dec << " row " << c.row;
        EXPECT_EQ(k.top, c.topAfter) << std::hex << c.code << std::dec << " row " << c.row;
        EXPECT_EQ(k.changed, 0);
    }
}

// A fill callback for the sub-menu tests.
struct Menu {
    std::vector<const char*> texts;
    std::vector<std::int32_t> values;
    std::vector<std::uint8_t> enabled;  // empty: not given
    std::int32_t current = 0;
    std::uint8_t kind = 0;
    std::int32_t checkAnswer = 1;
    std::int32_t checkedValue = -1;
    static void fill(void* c, std::int32_t, formSubMenuEntries* r)
    {
        const Menu* m = static_cast<const Menu*>(c);
        for (std::size_t i = 0; i < m->texts.size(); ++i)
            r->texts[i] = m->texts[i];
        r->windowKind = m->kind;
        if (!m->values.empty()) {
            r->valuesGiven = 1;
            for (std::size_t i = 0; i < m->values.size(); ++i)
                r->values[i] = m->values[i];
            r->current = m->current;
        }
        if (!m->enabled.empty()) {
            r->enabledGiven = 1;
            for (std::size_t i = 0; i < m->enabled.size(); ++i)
                r->enabled[i] = m->enabled[i];
        }
    }
    static std::int32_t check(void* c, std::int32_t, std::int32_t value)
    {
        Menu* m = static_cast<Menu*>(c);
        m->checkedValue = value;
        return m->checkAnswer;
    }
};

TEST_F(Popups, TheSubMenuWrapsReturnsHomeAndRefuses)
{
    Menu menu;
    menu.texts = {"One", "Two", "Three"};
    menu.values = {10, 20, 30};
    menu.current = 20;
    std::unique_ptr<formSubMenu> m(formSubMenuCreate());
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(formSubMenu::open(m.get(), 4));  // no fill callback yet
    formSubMenu::setCallbacks(m.get(), &Menu::fill, &Menu::check, &menu);
    ASSERT_TRUE(formSubMenu::open(m.get(), 4));
    EXPECT_EQ(m->count, 3);
    // The entry of the current value has the cursor and is the home entry.
    EXPECT_EQ(m->cursor, 1);
    EXPECT_EQ(m->home, 1);
    // Up from 0 goes to 2, down from 2 to 0, with the sub-menu's sound.
    formSubMenu::setCursor(m.get(), 0);
    EXPECT_EQ(formSubMenu::input(m.get(), 0x1), 3);
    EXPECT_EQ(m->cursor, 2);
    EXPECT_EQ(lastSound(), 12);
    EXPECT_EQ(formSubMenu::input(m.get(), 0x2), 3);
    EXPECT_EQ(m->cursor, 0);
    // A first cancel returns home, a second one closes.
    EXPECT_EQ(formSubMenu::input(m.get(), 0x200), 3);
    EXPECT_EQ(m->cursor, 1);
    EXPECT_EQ(lastSound(), 3);
    EXPECT_EQ(formSubMenu::input(m.get(), 0x200), 1);
    // Decide asks the check with the entry's value.
    EXPECT_EQ(formSubMenu::input(m.get(), 0x100), 2);
    EXPECT_EQ(menu.checkedValue, 20);
    EXPECT_EQ(lastSound(), 0);
    menu.checkAnswer = 2;
    EXPECT_EQ(formSubMenu::input(m.get(), 0x100), 9);
    menu.checkAnswer = 0;
    EXPECT_EQ(formSubMenu::input(m.get(), 0x100), 5);
    EXPECT_EQ(lastSound(), 4);
    EXPECT_EQ(formSubMenu::input(m.get(), 0x8), 0);
    // The window shows the three rows.
    ASSERT_NE(m->window, nullptr);
    EXPECT_EQ(m->window->rowCount, 3);
    EXPECT_EQ(textOf(formNodeText(m->window->rows[2])), "Three");
    EXPECT_EQ(formSubMenu::input(nullptr, 0x100), 0);
}

TEST_F(Popups, DisabledEntriesAreRefusedOnlyWhenTheRecordSaysSo)
{
    Menu menu;
    menu.texts = {"A", "B"};
    std::unique_ptr<formSubMenu> m(formSubMenuCreate());
    formSubMenu::setCallbacks(m.get(), &Menu::fill, nullptr, &menu);
    // Enabled bytes of 0 without the enabled-given flag: all count as
    // enabled.
    menu.enabled.clear();
    ASSERT_TRUE(formSubMenu::open(m.get(), 0));
    formSubMenu::setCursor(m.get(), 1);
    EXPECT_EQ(formSubMenu::input(m.get(), 0x100), 2);
    menu.enabled = {1, 0};
    ASSERT_TRUE(formSubMenu::open(m.get(), 0));
    formSubMenu::setCursor(m.get(), 1);
    EXPECT_EQ(formSubMenu::check(m.get()), 0);
    EXPECT_EQ(formSubMenu::input(m.get(), 0x100), 5);
    // The disabled row is dimmed; the cursor's enabled row is not.
    formSubMenu::setCursor(m.get(), 0);
    ASSERT_NE(m->window, nullptr);
    EXPECT_EQ(m->window->rowColour[0][3], 255);
    EXPECT_EQ(m->window->rowColour[1][3], 77);
    // No entry at all: the sub-menu answers nothing.
    menu.texts.clear();
    ASSERT_TRUE(formSubMenu::open(m.get(), 0));
    EXPECT_EQ(formSubMenu::input(m.get(), 0x2), 0);
}

TEST_F(Popups, TheSubMenuWindowTakesItsEntryByKindAndRows)
{
    struct Case {
        std::uint8_t kind;
        std::vector<const char*> texts;
        bool placed;
        std::uint32_t entry;
        int rows;
    } cases[] = {
        {0, {"a", "b", nullptr, "d"}, false, 204, 2},  // the rows end at the first gap
        {1, {"a", "b", nullptr, "d"}, false, 207, 2},
        {1, {"a", "b"}, true, 207, 2},
        {0, {"a", "b", "c", "d"}, true, 215, 4},
        {0, {"a", "b", "c"}, true, 211, 3},
    };
    for (const Case& c : cases) {
        std::unique_ptr<formSubMenuWindow> w(formSubMenuWindowCreate(c.kind));
        const char* texts[kFormSubMenuRows] = {};
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            texts[i] = c.texts[i];
        const float rect[4] = {10.0f, 20.0f, 200.0f, 100.0f};
        ASSERT_TRUE(c.placed ? w->buildListAt(rect, texts) : w->buildList(texts));
        EXPECT_EQ(w->entry, c.entry) << c.texts.size();
        EXPECT_EQ(w->rowCount, c.rows) << c.entry;
    }
    std::unique_ptr<formSubMenuWindow> w(formSubMenuWindowCreate(0));
    const char* two[kFormSubMenuRows] = {"a", "b"};
    ASSERT_TRUE(w->buildList(two));
    w->colourRow(10, 1);  // beyond the ten rows: ignored
    w->colourRow(1, 1);
    EXPECT_EQ(w->rowColour[1][3], 77);
    float box[4];
    EXPECT_TRUE(w->measure(box));
}

TEST_F(Popups, ThePlayerBoxShowsNameAndNumber)
{
    texts(0x3D, {{0x0E, "Player"}});
    struct Case {
        std::uint8_t kind;
        std::int32_t screenKind, number;
        std::uint32_t entry;
        const char* shown;
    } cases[] = {{0, 4, 0, 198, "--"}, {1, 4, 100, 202, "--"}, {1, 6, 9, 202, "9"}, {1, 2, 99, 200, "99"},
                 {1, 0, 1, 200, "1"}};
    for (const Case& c : cases) {
        std::unique_ptr<formSubMenuWindow> w(formSubMenuWindowCreate(c.kind));
        ASSERT_TRUE(w->showPlayerAt(c.screenKind, 2, "Keeper", c.number));
        EXPECT_EQ(w->entry, c.entry) << c.number;
        EXPECT_EQ(textOf(formNodeText(formChild(w->box, 2))), c.shown) << c.number;
        EXPECT_EQ(textOf(formNodeText(formChild(w->box, 1))), "Keeper");
        EXPECT_EQ(textOf(formNodeText(formChild(w->box, 0))), "Player");
        EXPECT_EQ(w->rowCount, 1);
    }
}

TEST_F(Popups, TheStrategyListColoursAndCycles)
{
    std::unique_ptr<formStrategy> s(formStrategyCreate(0));
    ASSERT_NE(s, nullptr);
    formStrategyWindow* w = s->list;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->frame->nodeIndex, 133);
    // Strategies 12 and above are none: nothing is marked for them.
    const std::uint8_t assigned[4] = {3, 12, 7, 200};
    formStrategy::setup(s.get(), assigned, 7, 25);
    EXPECT_EQ(s->cursor, 1);
    w->setCurrent(12);
    EXPECT_EQ(w->current, 7);
    const std::uint8_t current[4] = {140, 58, 0, 255}, marked[4] = {49, 120, 49, 255},
                       normal[4] = {248, 248, 248, 255};
    for (int row = 0; row < kFormStrategies; ++row) {
        const std::uint8_t* want = row == 7 ? current : row == 3 ? marked : normal;
        EXPECT_EQ(std::memcmp(w->rowColour[row], want, 4), 0) << row;
    }
    struct Case {
        std::uint8_t from;
        std::uint32_t code;
        std::int32_t answer, to, sound;
    } cases[] = {{0, 0x1, 3, 11, 10}, {11, 0x2, 3, 0, 10}, {5, 0x100, 2, 5, 0}, {5, 0x20000, 6, 5, 0},
                 {5, 0x200, 1, 5, 3},  {5, 0x4, 0, 5, -1}};
    for (const Case& c : cases) {
        formStrategy::setCursor(s.get(), c.from);
        gSounds.clear();
        EXPECT_EQ(formStrategy::input(s.get(), c.code), c.answer) << std::hex << c.code;
        EXPECT_EQ(s->cursor, c.to) << std::hex << c.code;
        EXPECT_EQ(lastSound(), c.sound) << std::hex << c.code;
    }
    std::unique_ptr<formStrategy> other(formStrategyCreate(1));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->list->frame->nodeIndex, 136);
    EXPECT_EQ(formStrategy::input(nullptr, 0x100), 0);
}

TEST_F(Popups, TheManMarkingChoiceShowsTenRowsAndRefusesTheUnavailable)
{
    formMemberDisplay b;
    b.memberCount = 12;
    for (int i = 0; i < 32; ++i) {
        b.order[i] = std::uint8_t(31 - i);
        b.members[i].shirt = std::uint8_t(i + 1);
        b.members[i].name = "P" + std::to_string(i);
    }
    // The player of slot 3 (row 2) is not available.
    b.members[28].available = 0;
    std::unique_ptr<formManMark> m(formManMarkCreate(0));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->window, nullptr);
    formManMark::load(m.get(), &b, 0);
    formManMarkWindow* w = m->window;
    EXPECT_EQ(w->rowCount(), 10);
    // Row 0 is slot 1: member 30, shirt 31.
    EXPECT_EQ(w->numberText[0], "31");
    EXPECT_EQ(w->nameText[9], "P21");
    EXPECT_EQ(w->colour[2][3], 77);
    EXPECT_EQ(w->colour[1][3], 255);
    w->setCursor(13);
    EXPECT_EQ(w->cursorRow, 3);
    struct Case {
        std::uint8_t from;
        std::uint32_t code;
        std::uint8_t freeEditing;
        std::int32_t answer, to, sound;
    } cases[] = {{0, 0x1, 0, 3, 9, 10}, {9, 0x2, 0, 3, 0, 10}, {2, 0x100, 0, 5, 2, 4},
                 {2, 0x100, 1, 2, 2, 0}, {1, 0x100, 0, 2, 1, 0}, {1, 0x200, 0, 1, 1, 3}};
    for (const Case& c : cases) {
        m->cursor = c.from;
        m->freeEditing = c.freeEditing;
        gSounds.clear();
        EXPECT_EQ(formManMark::input(m.get(), c.code), c.answer) << c.from << std::hex << " " << c.code;
        EXPECT_EQ(m->cursor, c.to);
        EXPECT_EQ(lastSound(), c.sound);
    }
    // A short team: rows past its players are blank and cannot be chosen.
    b.memberCount = 4;
    formManMark::load(m.get(), &b, 1);
    EXPECT_EQ(w->rowCount(), 4);
    EXPECT_EQ(w->numberText[5], " ");
    EXPECT_EQ(formManMark::check(m.get(), 5), 5);
    EXPECT_EQ(formManMark::check(m.get(), 3), 2);
}

TEST(FormDirectionGrid, DirectionsTurnWithTheGrid)
{
    struct Case {
        std::int32_t orientation, direction, cell;
    } cases[] = {{0, 3, 3}, {1, 0, 4}, {1, 6, 2}, {2, 0, 6}, {2, 3, 1}, {1, 8, 8}, {2, 9, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(formDirectionCell(c.orientation, c.direction), c.cell) << c.orientation << " " << c.direction;
    std::int32_t p[2];
    formDirectionCellPosition(0, p);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 1);
    formDirectionCellPosition(5, p);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[1], 2);
}

TEST(FormDirectionEdit, TheCursorFollowsTheNeighbourTable)
{
    struct Case {
        std::uint8_t side, restricted, from;
        std::uint32_t keys;
        std::int32_t answer, to;
    } cases[] = {
        {0, 0, 8, 0x8, 3, 4},
        {1, 0, 8, 0x8, 3, 0},   // from the other end: right is left
        {1, 0, 8, 0x1, 3, 6},   // and up is down
        {0, 0, 0, 0x4, 0, 0},
        {0, 0, 1, 0x1, 3, 2},
        {0, 0, 8, 0x5, 3, 1},   // left then up
        {0, 1, 8, 0x1, 0, 8},   // restricted: up and down never move
        {0, 1, 4, 0x2, 0, 4},
        {0, 1, 8, 0x4, 3, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<formDirectionEdit> e(formDirectionEditCreate(c.side));
        e->restricted = c.restricted;
        e->cursor = c.from;
        EXPECT_EQ(e->handleInput(c.keys), c.answer) << int(c.side) << " " << int(c.from) << " " << c.keys;
        EXPECT_EQ(e->cursor, c.to) << int(c.side) << " " << int(c.from) << " " << c.keys;
    }
}

TEST_F(Popups, TheDirectionEditorHoldsTwoDirections)
{
    std::unique_ptr<formDirectionEdit> e(formDirectionEditCreate(0));
    const float rect[4] = {100.0f, 100.0f, 51.0f, 51.0f};
    e->start(rect, 1);
    ASSERT_NE(e->grid, nullptr);
    EXPECT_EQ(e->grid->cursorCell, 8);
    e->toggle(2, true);
    e->toggle(5, true);
    e->toggle(7, true);  // a third direction changes nothing
    EXPECT_EQ(e->slots[0], 2);
    EXPECT_EQ(e->slots[1], 5);
    // Turned by half a turn, direction 2 stands in cell 6.
    EXPECT_EQ(e->grid->markerCell[0], 6);
    EXPECT_EQ(e->grid->cellColour[6][0], 34);
    e->toggle(2, false);
    EXPECT_EQ(e->slots[0], 8);
    EXPECT_EQ(e->grid->markerCell[0], -1);
    e->toggle(7, true);
    EXPECT_EQ(e->slots[0], 7);
    e->toggle(8, true);  // the centre is never selected
    EXPECT_EQ(e->slots[1], 5);
    // Decide: the centre ends, a usable cell asks for its toggle, another
    // is refused.
    gSounds.clear();
    e->cursor = 8;
    EXPECT_EQ(e->handleInput(0x100), 2);
    EXPECT_EQ(lastSound(), 0);
    e->setUsable(3, true);
    e->cursor = 3;
    EXPECT_EQ(e->handleInput(0x100), 2);
    e->cursor = 4;
    EXPECT_EQ(e->handleInput(0x100), 5);
    EXPECT_EQ(lastSound(), 4);
    EXPECT_EQ(e->handleInput(0x200), 1);
    // Restricted: only directions 0 and 4 stay enabled.
    e->setRestricted(1);
    EXPECT_EQ(e->enabled[0] + e->enabled[4], 2);
    EXPECT_EQ(e->enabled[1] + e->enabled[2] + e->enabled[3] + e->enabled[5] + e->enabled[6] + e->enabled[7], 0);
    EXPECT_EQ(e->grid->cellColour[formDirectionCell(1, 3)][0], 128);
    e->reset();
    EXPECT_EQ(e->grid, nullptr);
    EXPECT_EQ(e->slots[0], 8);
    EXPECT_EQ(e->enabled[3], 1);
}

TEST(FormPlayerStatus, StatusIconAndText)
{
    struct Case {
        std::int32_t status, limit, count;
        bool second;
        std::int32_t number;
        std::int32_t icon;
        std::uint32_t text;
        bool shown;
    } cases[] = {
        {10, 3, 3, false, 4, 8, 0x3F0027, true},   // 10 and 11 keep their status
        {11, 0, 0, false, 4, 7, 0x3F0027, true},
        {12, 0, 0, false, 0, 6, 0x3F001E, true},
        {13, 0, 0, false, 0, 12, 0x3F0010, true},
        {2, 3, 3, false, 0, 10, 0x3F001E, true},   // the count reached the limit: 14
        {2, 3, 1, true, 0, 11, 0x3F001E, true},    // below it with the second flag: 15
        {2, 0, 5, true, 0, 0, 0x3F001E, false},    // no limit: no box without a number
        {16, 0, 0, false, 3, 0, 0x3F001E, true},
    };
    for (const Case& c : cases) {
        const formPlayerStatusLook l =
            formPlayerStatusLookOf(formPlayerStatusOf(c.status, c.limit, c.count, c.second), c.number);
        EXPECT_EQ(l.iconKind, c.icon) << c.status;
        EXPECT_EQ(l.textId, c.text) << c.status;
        EXPECT_EQ(l.shown, c.shown) << c.status;
    }
    // Only the first "%d" takes the number; nothing else is a format.
    EXPECT_EQ(formTextWithNumber("No. %d", 7), "No. 7");
    EXPECT_EQ(formTextWithNumber("%s%n %d %d", 5), "%s%n 5 %d");
    EXPECT_EQ(formTextWithNumber(nullptr, 5), "");
}

}  // namespace
