// Arrows, cursors and check boxes: their shared layouts, animations by
// state, the shared arrow phase, cursor cells and margins, and a check box
// that keeps its look while its parent's tree animates.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg/mn/mnWidget.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

// One quad shape per key; node n of each layout plays its animations over
// keys 0 (frame 0) and 1 (frame 10).
const char* kSource = R"(layout cmn_arrow
version 0x1001
key 0 0 0
part 0 255 255 255 255 0 0 0
v -12 -12 0 0 0
v 12 -12 0 0 0
v -12 12 0 0 0
v 12 12 0 0 0
key 0 0 0
part 0 255 255 255 128 0 0 0
v -12 -12 0 0 0
v 12 -12 0 0 0
v -12 12 0 0 0
v 12 12 0 0 0
node 0 0
at 0 0
at 1 10
at 0 20
anim 5 0 20 loop
anim 6 0 10 loop
node 0 0
at 0 0
at 1 10
anim 5 4 4 loop

layout cmn_cursor
version 0x1001
key 0 0 0
part 0 255 255 0 255 0 0 0
v -200 -40 0 0 0
v 200 -40 0 0 0
v -200 40 0 0 0
v 200 40 0 0 0
slot 0 0 -200 -40 0 400 80
slot 0 0 -190 -36 0 380 72
key 0 0 0
part 0 255 255 0 255 0 0 0
v 0 4 0 0 0
v 0 0 0 0 0
v 8 4 0 0 0
v 8 0 0 0 0
v 32 4 0 0 0
v 32 0 0 0 0
v 40 4 0 0 0
v 40 0 0 0 0
)";

std::string cursorNodes()
{
    std::string s;
    for (int kind = 0; kind < 3; ++kind)
        for (int n = 0; n < 4; ++n) {
            s += n == 0 ? "node 0 0\nat 0 0\nat 0 10\n" : "node 0 0\nat 1 0\nat 1 10\n";
            for (int a = 5; a <= 10; ++a)
                s += "anim " + std::to_string(a) + " 0 10\n";
        }
    return s;
}

// A page node with a check box slot (kind 12) and a child tick; the page
// plays animation 1 (fading everything in its tree).
const char* kCheckSource = R"(
layout cmn_checkbox
version 0x1001
key 0 0 0
part 0 255 255 255 255 0 0 0
v -16 -16 0 0 0
v 16 -16 0 0 0
v -16 16 0 0 0
v 16 16 0 0 0
node 0 0
at 0 0
at 0 6
anim 5 0 0
anim 6 6 6
anim 1 0 6

layout page
version 0x1001
key 0 0 0
slot 12 0 100 0 0 32 32
slot 4 0 0 0 0 0 0 param 1 copy 2
slot 0 0 0 0 0 100 40
slot 1 0 -100 0 0 0 0 param 0
node 0 0
at 0 0
at 0 6
anim 1 0 6
)";

class Widgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
    }
    void TearDown() override
    {
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    void load(const std::string& source)
    {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(source, &list, &why)) << why;
        for (const klvtools::MenuLayout& l : list) {
            files.push_back(klvtools::menuLayoutFile(l));
            mnOpd* e = mnDataLoad(l.name.c_str(), files.back().data(), files.back().size());
            ASSERT_NE(e, nullptr) << l.name;
            loaded.push_back(e);
        }
    }
    void frame()
    {
        gNow += 16;
        mnRenderListsClear();
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
    }
    std::list<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> loaded;
};

TEST_F(Widgets, AnArrowRestartsItsAnimationOnlyWhenItsStateChanges)
{
    EXPECT_EQ(mnArrowCreate(nullptr, 0, 0xFFFF), nullptr);  // no "cmn_arrow" yet
    load(kSource);
    std::unique_ptr<mnArrow> a(mnArrowCreate(nullptr, 0, 0xFFFF));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentAnim, 5);
    EXPECT_NE(mnArrowLayout(), nullptr);
    a->setState(1);
    EXPECT_EQ(a->currentAnim, 6);
    EXPECT_NE(a->animFlags & mnAnime::kRestart, 0);
    a->animFlags &= std::uint8_t(~mnAnime::kRestart);
    a->setState(1);
    EXPECT_EQ(a->animFlags & mnAnime::kRestart, 0);
    a->setState(0);
    EXPECT_EQ(a->currentAnim, 5);
    // The last arrow forgets the shared layout.
    a.reset();
    EXPECT_EQ(mnArrowLayout(), nullptr);
}

TEST_F(Widgets, ArrowsShareThePhaseOfTheMenuClock)
{
    load(kSource);
    std::unique_ptr<mnArrow> a(mnArrowCreate(nullptr, 0, 0xFFFF));
    std::unique_ptr<mnArrow> b(mnArrowCreate(nullptr, 0, 0xFFFF));
    ASSERT_NE(b, nullptr);
    mnEnv* e = mnEnvPeek();
    a->update();  // the restarts
    b->update();
    // Animation 5 runs frames 0 to 20: at 25.3 frames of the menu clock
    // both show 25 mod 20 = 5, whatever their own time was.
    a->time = 13.0f;
    e->accumulated = 25.3f;
    a->update();
    b->update();
    EXPECT_EQ(a->time, 5.0f);
    EXPECT_EQ(b->time, 5.0f);
    // Animation 6 runs 0 to 10: 26 mod 10 = 6.
    a->setState(1);
    a->update();
    e->accumulated = 26.7f;
    a->update();
    EXPECT_EQ(a->time, 6.0f);
    // The clock is taken as a 16-bit frame count: 65536 + 25 -> 25 -> 5.
    a->setState(0);
    a->update();
    e->accumulated = 65561.0f;
    a->update();
    EXPECT_EQ(a->time, 5.0f);
    // An animation of no length (node 1: frames 4 to 4) keeps phase 0.
    std::unique_ptr<mnArrow> c(mnArrowCreate(nullptr, 1, 0xFFFF));
    c->update();
    EXPECT_EQ(c->time, 4.0f);
    e->accumulated = 33.0f;
    c->update();
    EXPECT_EQ(c->time, 0.0f);
}

TEST_F(Widgets, ACursorTakesItsMarginsPlaysItsKindsAnimationsAndMovesByCells)
{
    load(std::string(kSource) + cursorNodes());
    std::unique_ptr<mnCursor> c(mnCursorCreate(nullptr, 1, 0xFFFF));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nodeIndex, 4);
    EXPECT_EQ(c->marginX, 20.0f);
    EXPECT_EQ(c->marginY, 8.0f);
    ASSERT_NE(c->edges[0], nullptr);
    ASSERT_NE(c->edges[1], nullptr);
    ASSERT_NE(c->third, nullptr);
    EXPECT_EQ(c->edges[0]->nodeIndex, 5);
    EXPECT_EQ(c->edges[1]->nodeIndex, 6);
    EXPECT_EQ(c->third->nodeIndex, 7);
    EXPECT_EQ(c->edges[1]->id, 1);
    EXPECT_EQ(c->third->sizeFlags, 0);
    EXPECT_EQ(c->currentAnim, 7);
    c->setState(1);
    for (mnAnime* n : {static_cast<mnAnime*>(c.get()), static_cast<mnAnime*>(c->edges[0]),
                       static_cast<mnAnime*>(c->edges[1]), static_cast<mnAnime*>(c->third)})
        EXPECT_EQ(n->currentAnim, 8);
    c->cellWidth = 100.0f;
    c->cellHeight = 40.0f;
    c->setCell(2, 1);
    EXPECT_EQ(c->offset[0], 200.0f);
    EXPECT_EQ(c->offset[1], 40.0f);
    // A kind outside the table is kind 0.
    std::unique_ptr<mnCursor> d(mnCursorCreate(nullptr, 7, 0xFFFF));
    EXPECT_EQ(d->kind, 0);
    EXPECT_EQ(d->nodeIndex, 0);
}

TEST_F(Widgets, SlotsMakeTheWidgetsAndTheCursorTakesItsCellFromTheCopiedSlot)
{
    load(std::string(kSource) + cursorNodes() + kCheckSource);
    const mnOpd* page = mnDataFind("page");
    ASSERT_NE(page, nullptr);
    std::unique_ptr<mnNode> n(mnNodeCreateNoId(nullptr, page, 0));
    ASSERT_NE(n, nullptr);
    auto* cursor = dynamic_cast<mnCursor*>(n->cursor);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->kind, 1);
    EXPECT_EQ(cursor->id, 1);
    ASSERT_EQ(n->widgets[mnWidgetArrayOf(12)].size(), 1u);
    auto* box = dynamic_cast<mnCheckBox*>(n->widgets[mnWidgetArrayOf(12)][0]);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(n->widgets[mnWidgetArrayOf(1)].size(), 1u);
    EXPECT_NE(dynamic_cast<mnArrow*>(n->widgets[mnWidgetArrayOf(1)][0]), nullptr);
    // The cursor's slot names slot 2 (100 x 40): its cell size.
    frame();
    EXPECT_EQ(cursor->cellWidth, 100.0f);
    EXPECT_EQ(cursor->cellHeight, 40.0f);
    cursor->setCell(2, 1);
    EXPECT_EQ(cursor->offset[0], 200.0f);
    EXPECT_EQ(cursor->offset[1], 40.0f);
}

TEST_F(Widgets, ACheckBoxKeepsItsLookWhileItsParentsTreeAnimates)
{
    load(kCheckSource);
    const mnOpd* page = mnDataFind("page");
    std::unique_ptr<mnNode> n(mnNodeCreateNoId(nullptr, page, 0));
    ASSERT_NE(n, nullptr);
    auto* box = dynamic_cast<mnCheckBox*>(n->widgets[mnWidgetArrayOf(12)][0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentAnim, 5);
    // A change of the checked state is a sideways value change for the
    // menu sound object (its side byte); no change, no request.
    mnSoundDelete();
    mnSound* sound = mnSoundGet();
    ASSERT_NE(sound, nullptr);
    box->setChecked(1);
    EXPECT_EQ(box->checked, 1);
    EXPECT_EQ(box->currentAnim, 6);
    EXPECT_EQ(sound->side, 1);
    sound->side = 0;
    box->setChecked(1);
    EXPECT_EQ(sound->side, 0);
    sound->enabled = 0;
    box->setChecked(0);
    box->setChecked(1);
    EXPECT_EQ(sound->side, 0);
    sound->enabled = 1;
    mnSoundDelete();
    frame();
    EXPECT_EQ(box->time, 6.0f);
    // The page fades its tree in: the box is locked and stays checked,
    // whoever starts the animation on it.
    n->setAnimeTree(1, true);
    box->setAnimeTree(1, true);
    EXPECT_EQ(n->currentAnim, 1);
    EXPECT_NE(box->animFlags & mnAnime::kLocked, 0);
    frame();
    frame();
    EXPECT_EQ(box->time, 6.0f);
    box->setChecked(0);
    frame();
    EXPECT_EQ(box->time, 0.0f);
}

}  // namespace

TEST_F(Widgets, ACursorArmsTheMoveSoundsOfTheMenuSoundObject)
{
    load(std::string(kSource) + cursorNodes());
    mnSoundDelete();
    mnSound* sound = mnSoundGet();
    ASSERT_NE(sound, nullptr);
    std::unique_ptr<mnCursor> c(mnCursorCreate(nullptr, 1, 0xFFFF));
    ASSERT_NE(c, nullptr);
    c->setVisible(0);
    // Shown: the any-move sound with the default kind (1, slot 10).
    c->setVisible(1);
    EXPECT_EQ(sound->moveKind[0], 1);
    EXPECT_EQ(sound->moveKind[1], 0);
    EXPECT_EQ(sound->moveKind[2], 0);
    // A row change inside an open pull-down uses kind 2 (slot 12).
    sound->defaultMoveKind = 2;
    c->setCell(c->column, static_cast<std::int16_t>(c->row + 1));
    EXPECT_EQ(sound->moveKind[1], 0);
    EXPECT_EQ(sound->moveKind[2], 2);
    // A disabled object is left alone.
    sound->defaultMoveKind = 1;
    sound->enabled = 0;
    c->setCell(static_cast<std::int16_t>(c->column + 1), c->row);
    EXPECT_EQ(sound->moveKind[1], 0);
    mnSoundDelete();
}
