// The large field: formation points on the pitch, arrows seen from either
// end, name plates that keep clear of each other, the cursor's looks; the
// edit-form controller and its awareness switch; the position editor.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/formation/formDataManage.h"
#include "prg/formation/formEditForm.h"
#include "prg/formation/formLargeField.h"
#include "prg/formation/formLargeFieldWindow.h"
#include "prg/system/env/sysEnv.h"

namespace {

using formtest::textOf;

// Drives the large field's window, the edit-form controller above it and the position editor, from
// raw formation bytes to pixels, answers and sounds. The blocks or sheets are filled first, then
// the object is created and loaded or redrawn, and its public state is compared with worked
// values. Menu sounds reach gSounds through a sink that the LargeField fixture installs, so a test
// that compares sounds clears the list just before the step it measures. PositionEditor builds on
// that fixture and adds a sheet of its own, which must be edited before an editor loads it.
std::vector<int> gSounds;
void recordSound(std::int32_t, std::int32_t slot) { gSounds.push_back(slot); }

// A formation block: slot i (1..10) at (4i, 10i), codes as given.
struct Block {
    std::uint8_t b[kFormBlockSize] = {};
    explicit Block(const std::uint8_t codes[11] = nullptr)
    {
        // Slot 0, the keeper, has no pair in the block, so the pairs start with slot 1 at byte 0;
        // slot 3 gets (12, 30) at bytes 4 and 5.
        for (int i = 1; i <= 10; ++i) {
            b[2 * (i - 1)] = std::uint8_t(4 * i);
            b[2 * (i - 1) + 1] = std::uint8_t(10 * i);
        }
        // The codes do include the keeper: eleven bytes, with slot 0 first. Without a list they
        // stay 0.
        if (codes != nullptr)
            std::memcpy(b + kFormBlockCodes, codes, 11);
    }
    // Takes slots 1 to 10 only; slot 0 would index before the array.
    void point(int slot, int x, int y)
    {
        b[2 * (slot - 1)] = std::uint8_t(x);
        b[2 * (slot - 1) + 1] = std::uint8_t(y);
    }
};

class LargeField : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        formLayoutSet(layout);
        gSounds.clear();
        formMenuSoundSinkSet(&recordSound);
    }
    void TearDown() override
    {
        // The sink goes before the base fixture is torn down, so nothing closed there, nor any
        // later test, records into gSounds.
        formMenuSoundSinkSet(nullptr);
        formtest::EditorWindows::TearDown();
    }
};

// Mirroring turns (x, y) into (48 - x, 104 - y) before scaling. Slot 3 at (12, 30) is drawn at x =
// 239 * 12 / 48 = 59.75; from the other end it is (36, 74), and x = 179.25.
TEST_F(LargeField, PointsMapOntoThePitchFromEitherEnd)
{
    // The pitch plate is 240 x 520: x = 239 p / 48, y = 519 q / 104.
    struct Case {
        std::uint8_t mirrored;
        int slot;
        float x, y;
    } cases[] = {
        {0, 0, 239.0f * 2 / 48, 519.0f * 52 / 104},   // the keeper, whatever the block says
        {1, 0, 239.0f * 46 / 48, 519.0f * 52 / 104},  // mirrored to (46, 52)
        {0, 3, 239.0f * 12 / 48, 519.0f * 30 / 104},
        {1, 3, 239.0f * 36 / 48, 519.0f * 74 / 104},
    };
    for (const Case& c : cases) {
        std::unique_ptr<formLargeFieldWindow> w(formLargeFieldWindowCreate(0, 0, c.mirrored));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frame->nodeIndex, 30u);
        Block block;
        block.b[kFormBlockCodes + 0] = 0;
        w->redraw(block.b, nullptr, nullptr, nullptr);
        EXPECT_FLOAT_EQ(w->markerPoint[c.slot][0], c.x) << int(c.mirrored) << " slot " << c.slot;
        EXPECT_FLOAT_EQ(w->markerPoint[c.slot][1], c.y) << int(c.mirrored) << " slot " << c.slot;
    }
    std::unique_ptr<formLargeFieldWindow> other(formLargeFieldWindowCreate(1, 5, 0));
    ASSERT_NE(other, nullptr);
    // The first argument picks the layout entry: 0 gives node 30 and 1 gives node 34.
    EXPECT_EQ(other->frame->nodeIndex, 34u);
}

TEST_F(LargeField, AMirroredArrowTakesThePlaceAndPictureOfTheOppositeDirection)
{
    Block block;
    block.point(2, 24, 52);  // the centre: the same point from either end
    // Each bit stands for one direction, so 0x03 yields two arrows, in bit order.
    block.b[kFormBlockDirections + 2] = 0x03;  // directions 0 and 1
    const float cx = 239.0f * 24 / 48, cy = 519.0f * 52 / 104;
    struct Expect {
        int image;
        float x, y, w, h;
    };
    // Offsets are from the marker's centre (119.5, 259.5) to the picture's top left corner.
    // Mirroring swaps direction 0 for 4 and 1 for 5, each with its own offset. The places are not
    // exact reflections: direction 0 spans cx - 19 to cx - 5, which would reflect to cx + 5, yet
    // direction 4 starts at cx + 5.5.
    const Expect plain[2] = {{0, cx - 19.0f, cy - 7.0f, 14, 14}, {1, cx - 16.5f, cy - 16.0f, 15, 14}};
    const Expect mirrored[2] = {{4, cx + 5.5f, cy - 7.0f, 14, 14}, {5, cx + 2.0f, cy + 2.0f, 15, 14}};
    for (std::uint8_t m = 0; m < 2; ++m) {
        std::unique_ptr<formLargeFieldWindow> w(formLargeFieldWindowCreate(0, 0, m));
        w->redraw(block.b, nullptr, nullptr, nullptr);
        ASSERT_EQ(w->arrows.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            const Expect& e = (m ? mirrored : plain)[k];
            const auto& a = w->arrows[std::size_t(k)];
            EXPECT_EQ(a.slot, 2);
            EXPECT_EQ(a.image, e.image);
            EXPECT_FLOAT_EQ(a.rect[0], e.x);
            EXPECT_FLOAT_EQ(a.rect[1], e.y);
            EXPECT_FLOAT_EQ(a.rect[2], e.w);
            EXPECT_FLOAT_EQ(a.rect[3], e.h);
        }
        // The arrows show in the direction view only.
        w->setMode(0);
        EXPECT_EQ(w->showArrows, 0);
        w->setMode(1);
        EXPECT_EQ(w->showArrows, 1);
    }
}

TEST(FormPlates, PlatesAtOnePointEndSideBySideInsideTheField)
{
    // Half of 239 and 519, the same pixel range the markers are scaled to. It decides which way a
    // plate is pushed sideways.
    const float centre[2] = {119.5f, 259.5f};
    const float field[4] = {0.0f, 0.0f, 240.0f, 520.0f};
    // A plate starts centred under its point: at (100, 100) it covers x 80 to 120 and y 100 to
    // 110.
    const auto plate = [](float px, float py) {
        formPlate p;
        p.w = 40.0f;
        p.h = 10.0f;
        p.point[0] = px;
        p.point[1] = py;
        p.x = px - 20.0f;
        p.y = py;
        return p;
    };
    // Two at one point: the second goes down by the smaller overlap.
    std::vector<formPlate> two = {plate(100, 100), plate(100, 100)};
    two[1].slot = 1;
    // Both plates cover the same area, overlapping by 40 across and 10 down. The smaller amount is
    // used, so the second moves from y 100 to 110, and the first stays put.
    formPlatesLayout(two, centre, field);
    EXPECT_FLOAT_EQ(two[0].x, 80.0f);
    EXPECT_FLOAT_EQ(two[0].y, 100.0f);
    EXPECT_FLOAT_EQ(two[1].x, 80.0f);
    EXPECT_FLOAT_EQ(two[1].y, 110.0f);
    // A third at the same point: down it would meet the second, so it goes
    // a whole width to the side away from the centre.
    std::vector<formPlate> three = {plate(100, 100), plate(100, 100), plate(100, 100)};
    // The point's x of 100 is left of the centre's 119.5, so away from the centre means left: 80 -
    // 40 = 40, with y unchanged.
    formPlatesLayout(three, centre, field);
    EXPECT_FLOAT_EQ(three[2].x, 40.0f);
    EXPECT_FLOAT_EQ(three[2].y, 100.0f);
    // Near the edge a plate is moved back inside.
    std::vector<formPlate> edge = {plate(235, 100), plate(5, 300)};
    formPlatesLayout(edge, centre, field);
    for (const formPlate& p : edge) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x + p.w, 240.0f);
    }
}

TEST_F(LargeField, NamePlatesOfTwoSlotsAtOnePointDoNotCover)
{
    std::unique_ptr<formLargeFieldWindow> w(formLargeFieldWindowCreate(1, 0, 0));
    ASSERT_NE(w, nullptr);
    Block block;
    // x 47 scales to about 234 of 239 pixels, so the plates must be both pulled inside the field
    // and kept apart; moving them back in must not make them overlap again.
    block.point(5, 47, 100);
    block.point(6, 47, 100);  // the same point near a corner
    const char* names[11] = {"Keeper", "A", "B", "C", "D", "Longname", "Longname", "E", "F", "G", "H"};
    w->redraw(block.b, nullptr, nullptr, names);
    // These point into the window's plates vector, so no redraw may come between finding them and
    // the checks below.
    const formPlate *p5 = nullptr, *p6 = nullptr;
    for (const formPlate& p : w->plates) {
        if (p.slot == 5)
            p5 = &p;
        if (p.slot == 6)
            p6 = &p;
    }
    ASSERT_NE(p5, nullptr);
    ASSERT_NE(p6, nullptr);
    // Two plates are clear on an axis when their centres lie at least half the summed sizes apart;
    // edges that just touch count as clear. One axis is enough.
    const bool apartX = std::abs((p5->x + p5->w / 2) - (p6->x + p6->w / 2)) >= (p5->w + p6->w) / 2;
    const bool apartY = std::abs((p5->y + p5->h / 2) - (p6->y + p6->h / 2)) >= (p5->h + p6->h) / 2;
    EXPECT_TRUE(apartX || apartY);
    for (const formPlate* p : {p5, p6}) {
        EXPECT_GE(p->x, 0.0f);
        EXPECT_LE(p->x + p->w, 240.0f);
    }
}

TEST_F(LargeField, TheCursorShowsByMode)
{
    texts(0x3F, {{0x1A, "Free"}, {0x1B, "Marking"}, {0x1C, "Tight"}});
    std::unique_ptr<formLargeFieldWindow> w(formLargeFieldWindowCreate(1, 0, 0));
    const std::uint8_t codes[11] = {0, 2, 3, 7, 6, 17, 19, 21, 15, 38, 36};
    Block block(codes);
    // The value is not a plain offset into the texts: 1 gives 0x1B, but 3 gives 0x1C, where 0x1A +
    // 3 would be 0x1D.
    const std::uint8_t values[11] = {0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0};
    w->redraw(block.b, nullptr, values, nullptr);
    EXPECT_EQ(w->formationName, "4-4-2");
    EXPECT_EQ(w->labels[2], "Marking");
    EXPECT_EQ(w->labels[4], "Tight");
    // The cursor stands in for the marker of its slot, so marker 4 is hidden while its neighbour
    // stays.
    w->setCursor(4);
    EXPECT_EQ(w->cursorKind, formLargeFieldWindow::kCursorPlain);
    EXPECT_EQ(w->markerShown[4], 0);
    EXPECT_EQ(w->markerShown[3], 1);
    w->setMode(2);
    EXPECT_EQ(w->cursorKind, formLargeFieldWindow::kCursorBadge);
    // Marking view: a slot with a target shows the second cursor and the line.
    Block opponent(codes);
    w->setOpponent(opponent.b, nullptr);
    // Indexed by own slot, holding the opponent's slot; 0 means no target. Here only slot 4 marks
    // someone, the opponent's slot 7.
    const std::uint8_t targets[11] = {0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0};
    w->setMarkTargets(targets);
    w->setMode(3);
    EXPECT_EQ(w->cursorKind, formLargeFieldWindow::kCursorMarking);
    EXPECT_EQ(w->secondCursor, 7);
    EXPECT_EQ(w->markLine[0], 4);
    EXPECT_EQ(w->markLine[1], 7);
    EXPECT_EQ(w->markerShown[3], 0);  // labels instead of markers
    // Slot 3 has no target, so moving there has to drop the line left by slot 4 as well as change
    // the cursor's look.
    w->setCursor(3);
    EXPECT_EQ(w->cursorKind, formLargeFieldWindow::kCursorLabel);
    EXPECT_EQ(w->markLine[0], -1);
    // Above 10: no cursor; the view's markers as without a selection.
    w->setMode(0);
    w->setCursor(11);
    EXPECT_EQ(w->cursorKind, formLargeFieldWindow::kCursorNone);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w->markerShown[i], 1) << i;
}

// ---- the edit-form controller --------------------------------------------------

TEST_F(LargeField, TheEditFormCursorStepsOverSelectableSlots)
{
    // Keys 0x1 and 0x4 step back and 0x2 and 0x8 forward; mirroring swaps 0x4 and 0x8. Answer 3
    // means the cursor moved, 0 that nothing happened, 2 and 1 report keys 0x100 and 0x200. A slot
    // that can't be selected blocks the step: from 5 the cursor doesn't jump over 6 to 7.
    struct Case {
        std::uint8_t mirrored;
        int from;
        std::uint32_t key;
        std::int32_t answer;
        int to;
    } cases[] = {
        {0, 0, 0x1, 0, 0},   // no step back from the keeper
        {0, 10, 0x2, 0, 10}, // nor forward from the last
        {0, 3, 0x1, 3, 2},  {0, 3, 0x2, 3, 4},  {0, 3, 0x4, 3, 2}, {0, 3, 0x8, 3, 4},
        {1, 3, 0x4, 3, 4},   // seen from the other end, left steps forward
        {1, 3, 0x8, 3, 2},  {0, 5, 0x2, 0, 5},  // slot 6 is not selectable
        {0, 3, 0x100, 2, 3}, {0, 3, 0x200, 1, 3},
    };
    for (const Case& c : cases) {
        std::unique_ptr<formEditForm> e(formEditFormCreate(c.mirrored, 0, nullptr));
        ASSERT_NE(e->field, nullptr);
        e->field->selectable[6] = 0;
        // Written directly, which doesn't tell the field, so the field's own cursorSlot is
        // compared only after a real move.
        e->slot = std::uint8_t(c.from);
        gSounds.clear();
        EXPECT_EQ(e->handleInput(c.key), c.answer) << int(c.mirrored) << " " << c.from << " " << c.key;
        EXPECT_EQ(e->slot, c.to);
        EXPECT_EQ(gSounds, c.answer == 3 ? std::vector<int>{10} : std::vector<int>{});
        if (c.answer == 3) {
            EXPECT_EQ(e->field->cursorSlot, c.to);
        }
    }
}

TEST_F(LargeField, TheViewKeysCycleTheFieldsModes)
{
    std::unique_ptr<formEditForm> e(formEditFormCreate(0, 0, nullptr));
    // 0x2000 runs 0, 1, 2, 0 and 0x1000 runs back 0, 2, 1, 0. The marking view, mode 3, is not
    // part of this cycle.
    for (int expected : {1, 2, 0}) {
        EXPECT_EQ(e->handleInput(0x2000), 4);
        EXPECT_EQ(e->viewMode, expected);
        EXPECT_EQ(e->field->mode, expected);
    }
    for (int expected : {2, 1, 0}) {
        EXPECT_EQ(e->handleInput(0x1000), 4);
        EXPECT_EQ(e->viewMode, expected);
    }
    EXPECT_EQ(gSounds.back(), 11);
}

TEST_F(LargeField, TheAwarenessSwitchKeepsEachLevelsText)
{
    texts(0x3D, {{0x1D, "Attacking"}, {0x1E, "Balanced"}, {0x1F, "Defensive"}});
    // Only 10 pixels from the right and bottom edges, so the switch has to shift its rectangle to
    // stay within the field.
    const float at[2] = {230.0f, 510.0f};
    const float field[4] = {0.0f, 0.0f, 240.0f, 520.0f};
    std::unique_ptr<formDefAwarenessWindow> s(formDefAwarenessCreate(1, 0, 0, at, field));
    ASSERT_NE(s, nullptr);
    // With first argument 1 the shown position runs against the level: level 0 is shown as 2. The
    // text follows the level, not the position, so it is still the first one.
    EXPECT_EQ(s->shown(), 2);
    EXPECT_EQ(s->level(), 0);
    EXPECT_EQ(s->textId(), 0x3D001Du);
    ASSERT_NE(s->text, nullptr);
    EXPECT_EQ(textOf(s->text), "Attacking");
    // Inside the field.
    EXPECT_LE(s->rect[0] + s->rect[2], 240.0f);
    EXPECT_LE(s->rect[1] + s->rect[3], 520.0f);
    // 0x4 lowers the shown position and so raises the level from 0 to 1; 0x8 undoes it. At the end
    // of the range the key answers 0 and changes nothing.
    EXPECT_EQ(s->handleInput(0x4), 3);
    EXPECT_EQ(s->level(), 1);
    EXPECT_EQ(textOf(s->text), "Balanced");
    EXPECT_EQ(s->handleInput(0x8), 3);
    EXPECT_EQ(s->handleInput(0x8), 0);  // already at the top
    EXPECT_EQ(s->level(), 0);
    // The plain switch shows the level as it is.
    std::unique_ptr<formDefAwarenessWindow> p(formDefAwarenessCreate(0, 2, 0, at, field));
    EXPECT_EQ(p->shown(), 2);
    EXPECT_EQ(textOf(p->text), "Defensive");
    EXPECT_EQ(p->handleInput(0x100), 2);
    EXPECT_EQ(p->handleInput(0x200), 1);
}

TEST_F(LargeField, TheEditFormReadsTheCurrentSetOfTheSheet)
{
    formTeamWork w;
    w.team[kFsFormSet] = 1;
    std::uint8_t* set1 = w.team + kFsFormations + kFormSetSize;
    // A set has one byte ahead of its points, so slot s has x at 1 + 2(s - 1) and y right after
    // it; for slot 3 those are bytes 5 and 6.
    set1[1 + 2 * 2] = 12;  // slot 3 at (12, 30)
    set1[2 + 2 * 2] = 30;
    set1[kFormSetCodes + 3] = 7;
    set1[32 + 3] = 0x10;  // direction 4
    set1[43 + 3] = 2;     // awareness
    for (int m = 0; m < 32; ++m)
        w.team[kFsOrder + m] = std::uint8_t(31 - m);
    // Availability is indexed by member, not by slot: the reversed order puts member 31 - 3 = 28
    // in slot 3. Slot 4 holds member 27, who stays unavailable, hence the flag 0 below.
    w.team[kFsAvailable + 28] = 1;  // the member in slot 3
    std::unique_ptr<formEditForm> e(formEditFormCreate(0, 0, &w));
    e->refresh();
    EXPECT_EQ(e->field->points[3][0], 12);
    EXPECT_EQ(e->field->points[3][1], 30);
    EXPECT_EQ(e->field->codes[3], 7);
    EXPECT_EQ(e->field->flags[3], 1);
    EXPECT_EQ(e->field->flags[4], 0);
    ASSERT_EQ(e->field->arrows.size(), 1u);
    EXPECT_EQ(e->field->arrows[0].image, 4);
    // Starting one slot short makes the step itself load slot 3's point into the controller, which
    // openSwitch() then relies on for the slot's awareness.
    e->slot = 2;
    EXPECT_EQ(e->handleInput(0x2), 3);
    EXPECT_EQ(e->point[0], 12);
    EXPECT_EQ(e->point[1], 30);
    e->openSwitch();
    ASSERT_NE(e->awarenessSwitch, nullptr);
    EXPECT_EQ(e->awarenessSwitch->level(), 2);
    EXPECT_EQ(e->awarenessSwitch->shown(), 2);
}

// A damaged sheet: a point beyond the pitch's 48 x 104 and an awareness
// above 2 are drawn at the pitch's edge and at the top level.
TEST_F(LargeField, ASheetOutOfRangeIsDrawnAtThePitchsEdge)
{
    formTeamWork w;
    std::uint8_t* set0 = w.team + kFsFormations;
    set0[1 + 2 * 3] = 200;  // slot 4 at (200, 250)
    set0[2 + 2 * 3] = 250;
    set0[kFormSetCodes + 4] = 6;
    set0[43 + 4] = 9;  // awareness
    for (int m = 0; m < 32; ++m) {
        w.team[kFsOrder + m] = std::uint8_t(m);
        w.team[kFsAvailable + m] = 1;
    }
    std::unique_ptr<formEditForm> e(formEditFormCreate(0, 0, &w));
    e->refresh();
    EXPECT_EQ(e->field->points[4][0], 48);
    EXPECT_EQ(e->field->points[4][1], 104);
    EXPECT_EQ(e->field->awareness[4], 2);
    // The position editor takes the point from the sheet by load() and beginSlot(), so its
    // limiting is checked separately from the controller's refresh().
    std::unique_ptr<formLargeField> f(formLargeFieldCreate(0, 0));
    f->load(w.team);
    f->beginSlot(4);
    EXPECT_EQ(f->point[0], 48);
    EXPECT_EQ(f->point[1], 104);
}

// ---- the position editor -----------------------------------------------------------

class PositionEditor : public LargeField {
protected:
    void SetUp() override
    {
        LargeField::SetUp();
        sheet.assign(kFormSheetSize, 0);
        // Slot and member numbers are equal here and everyone is available, so the tests can speak
        // of slots alone.
        for (int m = 0; m < 32; ++m) {
            sheet[kFsOrder + m] = std::uint8_t(m);
            sheet[kFsAvailable + m] = 1;
        }
        // Set 0: a 4-4-2; slot 1 at (10, 30), slot 5 in the centre.
        setCodes({0, 2, 3, 7, 6, 17, 19, 21, 15, 38, 36});
        setPoint(1, 10, 30);
        setPoint(5, 24, 52);
    }
    void TearDown() override
    {
        // The environment is shared between tests, so a frame interval changed here is put back to
        // the -2 these tests use as normal.
        if (sysEnv* e = sysEnv::get())
            e->presentInterval = -2;
        LargeField::TearDown();
    }
    // Writes from slot 0 on without checking the length, so pass eleven codes.
    void setCodes(std::initializer_list<int> codes)
    {
        int i = 0;
        for (int c : codes)
            sheet[kFsFormations + kFormSetCodes + i++] = std::uint8_t(c);
    }
    void setPoint(int slot, int x, int y)
    {
        sheet[kFsFormations + 1 + 2 * (slot - 1)] = std::uint8_t(x);
        sheet[kFsFormations + 2 + 2 * (slot - 1)] = std::uint8_t(y);
    }
    // Returns an editor ready for input on the slot. load() comes before beginSlot(), which takes
    // the start point from the loaded data, and sounds made so far are dropped. Later changes by
    // setCodes() or setPoint() need a new editor.
    std::unique_ptr<formLargeField> editor(int slot, std::uint8_t mirrored = 0)
    {
        std::unique_ptr<formLargeField> f(formLargeFieldCreate(0, mirrored));
        f->load(sheet.data());
        f->beginSlot(std::uint8_t(slot));
        gSounds.clear();
        return f;
    }
    std::vector<std::uint8_t> sheet;
};

TEST_F(PositionEditor, ZoneGroupsByX)
{
    // Both ends of each range: x 0 to 1 is group 0, 2 to 15 group 1, 16 to 34 group 2 and 35 to 48
    // group 3.
    const int groups[][2] = {{0, 0}, {1, 0}, {2, 1}, {15, 1}, {16, 2}, {34, 2}, {35, 3}, {48, 3}};
    for (const auto& g : groups)
        EXPECT_EQ(formZoneGroup(g[0]), g[1]) << g[0];
}

TEST_F(PositionEditor, StepsFollowTheFrameRate)
{
    sysEnv* env = sysEnv::get();
    ASSERT_NE(env, nullptr);
    // Interval index whose divider is 2: 30 frames a second.
    int half = -1;
    // Trying an index changes the shared environment, so each case below sets the interval again
    // before making its editor.
    for (int i = 0; i < kSysEnvIntervalCount && half < 0; ++i) {
        env->presentInterval = i;
        if (env->frameRate() == 30)
            half = i;
    }
    ASSERT_GE(half, 0);
    // One step is 1 in x and 2 in y; at 30 frames a second it doubles to 2 and 4, making up for
    // the fewer calls. From (24, 52), 0x2 gives y 54 or 56.
    struct Case {
        bool thirty;
        std::uint8_t mirrored;
        std::uint32_t keys;
        int x, y;
    } cases[] = {
        {false, 0, 0x8, 25, 52}, {false, 0, 0x2, 24, 54}, {false, 0, 0x1, 24, 50}, {false, 0, 0x4, 23, 52},
        {true, 0, 0x8, 26, 52},  {true, 0, 0x2, 24, 56},
        {false, 0, 0x3, 24, 50},  // up and down held: up
        {false, 0, 0xC, 23, 52},  // left and right held: left
        {false, 1, 0x8, 23, 52},  // seen from the other end
        {false, 1, 0x1, 24, 54},
    };
    for (const Case& c : cases) {
        env->presentInterval = c.thirty ? half : -2;
        auto f = editor(5, c.mirrored);
        EXPECT_EQ(f->input(c.keys), 3);
        EXPECT_EQ(f->point[0], c.x) << std::hex << c.keys;
        EXPECT_EQ(f->point[1], c.y) << std::hex << c.keys;
        EXPECT_EQ(gSounds, std::vector<int>{10});
    }
    env->presentInterval = -2;
    // The marker stops at the grid's limits.
    setPoint(5, 47, 99);
    // The editor's limits are tighter than the 48 x 104 used for drawing: a step to x 48 or y 101
    // is refused outright, with answer 0.
    auto f = editor(5);
    EXPECT_EQ(f->input(0x8), 0);
    EXPECT_EQ(f->input(0x2), 0);
    EXPECT_EQ(f->point[0], 47);
    EXPECT_EQ(f->point[1], 99);
}

TEST_F(PositionEditor, ASlotItsGroupCannotSpareStaysInItsZone)
{
    // Slot 1 is one of exactly two defenders (codes 2 and 3).
    setCodes({0, 2, 3, 17, 19, 21, 15, 12, 13, 38, 36});
    auto f = editor(1);
    // Indexed by zone group. Leaving would cut the defenders to one, so only group 1 is open to
    // slot 1.
    EXPECT_EQ(f->allowed[1], 1);
    EXPECT_EQ(f->allowed[2], 0);
    EXPECT_EQ(f->allowed[3], 0);
    // Moving is free even over a closed zone; the rule is applied on confirming. At x 20 the
    // marker is in group 2, so 0x100 answers 5 with sound 4.
    for (int i = 0; i < 10; ++i)
        f->input(0x8);  // x 10 → 20: the midfield's zone
    EXPECT_EQ(f->point[0], 20);
    gSounds.clear();
    EXPECT_EQ(f->input(0x100), 5);
    EXPECT_EQ(gSounds, std::vector<int>{4});
    // Six steps left end at x 14, within group 1's 2 to 15, and the same key is now accepted.
    for (int i = 0; i < 6; ++i)
        f->input(0x4);  // back to x 14
    gSounds.clear();
    EXPECT_EQ(f->input(0x100), 2);
    EXPECT_EQ(gSounds, std::vector<int>{0});
    f->storePoint(sheet.data());
    EXPECT_EQ(sheet[kFsFormations + 1], 14);
    EXPECT_EQ(sheet[kFsFormations + 2], 30);
}

TEST_F(PositionEditor, AFullGroupTakesNoOneFromAnother)
{
    // Five defenders; a midfielder may not join them but may go forward.
    setCodes({0, 2, 3, 7, 6, 1, 19, 21, 15, 38, 36});
    // Slot 7 has code 21, a midfielder. His own group stays open to him, and the two forwards
    // leave room for a third.
    auto f = editor(7);
    EXPECT_EQ(f->allowed[1], 0);
    EXPECT_EQ(f->allowed[2], 1);
    EXPECT_EQ(f->allowed[3], 1);
}

TEST_F(PositionEditor, CancelReturnsTheMarkerThenLeaves)
{
    auto f = editor(5);
    // The marker has to be off its start first: then 0x200 only puts it back and answers 3.
    // Pressed again at the start, it answers 1 to leave. Both presses make sound 3.
    f->input(0x8);
    gSounds.clear();
    EXPECT_EQ(f->input(0x200), 3);
    EXPECT_EQ(f->point[0], 24);
    EXPECT_EQ(f->point[1], 52);
    EXPECT_EQ(f->input(0x200), 1);
    EXPECT_EQ(gSounds, (std::vector<int>{3, 3}));
    // No slot: the editor does nothing.
    auto none = editor(0);
    EXPECT_EQ(none->input(0x8), 0);
}

}  // namespace
