// The page input controller: actions from scripted pads (the lowest action
// wins), cursor moves, edge and key rules between the lists of a group,
// decide animations waited for or not, and no input while busy.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnControl.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnUnbuilt.h"
#include "prg/mn/mnWidget.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

// The scripted pads: (mode, button) pairs that answer true this frame.
std::set<std::pair<std::int32_t, std::int32_t>> gDown;
bool scripted(std::int32_t mode, std::int32_t, std::int32_t button) { return gDown.count({mode, button}) != 0; }

constexpr std::int32_t kRepeat = 0, kPress = 1;
constexpr std::int32_t kButtonUp = 0, kButtonDown = 1, kButtonRight = 3, kButtonDecide = 8, kButtonCancel = 9;

// Group node 0 (animation 7 over 10 frames, waited for by the layout's
// flag table; animation 8 not) holds list 1 (five items of node 2, whose
// decision plays 8) and list 3 (five items of node 4, whose decision plays
// 7).
std::string source()
{
    std::string s = R"(layout cmn_cursor
version 0x1001
key 0 0 0
part 0 255 255 0 255 0 0 0
v -200 -20 0 0 0
v 200 -20 0 0 0
v -200 20 0 0 0
v 200 20 0 0 0
slot 0 0 -200 -20 0 400 40
slot 0 0 -196 -18 0 392 36
)";
    for (int n = 0; n < 4; ++n)
        s += "node 0 0\nat 0 0\nanim 5 0 0\nanim 6 0 0\n";
    s += R"(
layout page
version 0x1001
animflag 7 1
animflag 8 0
key 0 0 0
key 0 0 0
slot 4 0 0 0 0 0 0 copy 1
slot 0 0 0 0 0 400 40 grid 1 5
key 0 0 0
part 0 255 255 255 255 0 0 0
v 0 0 0 0 0
v 10 0 0 0 0
v 0 10 0 0 0
v 10 10 0 0 0
node 2 0
at 0 0
at 0 10
anim 7 0 10
anim 8 0 10
child 1 65535
child 3 65535
node 3 0
at 1 0
child 2 1
node 4 0 moves 255 8 255
at 2 0
node 3 0
at 1 0
child 4 1
node 4 0 moves 255 7 255
at 2 0
)";
    return s;
}

class Recording : public mnControl {
public:
    void onCursorMoved() override { ++moves; }
    void onChoiceChanged() override { ++changes; }
    void onUp() override { ++ups; }
    void afterInput(std::int32_t a) override { last = a; }
    // A page that plays the decided item's animation.
    void onDecide() override
    {
        if (animateDecide)
            playItemAnimation(focusedItem(), 1);
        else
            mnControl::onDecide();
    }
    bool animateDecide = false;
    int moves = 0, changes = 0, ups = 0;
    std::int32_t last = -1;
};

class Controller : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        gDown.clear();
        mnPadSetTestStandIn(&scripted);
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(source(), &list, &why)) << why;
        for (const klvtools::MenuLayout& l : list) {
            files.push_back(klvtools::menuLayoutFile(l));
            mnOpd* e = mnDataLoad(l.name.c_str(), files.back().data(), files.back().size());
            ASSERT_NE(e, nullptr) << l.name;
            loaded.push_back(e);
        }
        root.reset(mnChoiceGroupCreate(nullptr, mnDataFind("page"), 0, 0xFFFF));
        group = dynamic_cast<mnChoiceGroup*>(root.get());
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->choices.size(), 2u);
        for (mnChoice* c : group->choices)
            c->layout(5, 1, 5);
        control = std::make_unique<Recording>();
        control->setChoiceGroup(group, 0);
        control->selectChoice(0);
        ASSERT_NE(control->port, nullptr);
    }
    void TearDown() override
    {
        control.reset();
        root.reset();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
        mnPadSetTestStandIn(nullptr);
    }
    // One frame: the menu clock (6 frames), the nodes, then the controller.
    void frame()
    {
        gNow += 100;
        mnEnvTick();
        root->update();
        control->update();
    }
    std::list<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> loaded;
    std::unique_ptr<mnNode> root;
    mnChoiceGroup* group = nullptr;
    std::unique_ptr<Recording> control;
};

TEST_F(Controller, TheLowestActionWinsAndDecideClosesThePage)
{
    // Decide (action 1) and up (action 5) together: only decide is taken.
    gDown = {{kPress, kButtonDecide}, {kRepeat, kButtonUp}};
    group->choice(0)->setCursor(2);
    frame();
    EXPECT_EQ(control->last, 1);
    EXPECT_EQ(group->choice(0)->cursorRow, 2);
    EXPECT_EQ(control->ups, 0);
    EXPECT_EQ(control->result, mnControl::kClose);
    // List 0's items decide with animation 8, not waited for: the page
    // closes in the same update while the group plays it.
    control->setResult(mnControl::kStay);
    control->animateDecide = true;
    frame();
    EXPECT_EQ(control->result, mnControl::kClose);
    EXPECT_EQ(control->busy, 0);
    EXPECT_EQ(group->currentAnim, 8);
}

TEST_F(Controller, CancelHidesAndDirectionsMoveTheCursor)
{
    gDown = {{kRepeat, kButtonDown}};
    frame();
    EXPECT_EQ(group->choice(0)->cursorRow, 1);
    EXPECT_EQ(control->moves, 1);
    EXPECT_EQ(control->result, mnControl::kStay);
    // A held direction tested with "press" does nothing.
    gDown = {{kPress, kButtonDown}};
    frame();
    EXPECT_EQ(group->choice(0)->cursorRow, 1);
    gDown = {{kPress, kButtonCancel}};
    frame();
    EXPECT_EQ(control->result, mnControl::kHide);
}

TEST_F(Controller, EdgeAndKeyRulesMoveTheFocusToAnotherList)
{
    // Down past the last row of list 0 goes to the first row of list 1.
    control->addEdgeRule(6, 0, 1);
    group->choice(0)->wrapY = 0;
    group->choice(0)->setCursor(4);
    gDown = {{kRepeat, kButtonDown}};
    frame();
    EXPECT_EQ(control->current, 1);
    EXPECT_EQ(group->current, 1);
    EXPECT_EQ(control->changes, 1);
    EXPECT_EQ(group->choice(1)->cursorRow, 0);
    EXPECT_EQ(group->choice(0)->cursorWidget()->visible, 0);
    EXPECT_EQ(group->choice(1)->cursorWidget()->visible, 1);
    // Right from list 1, row 0 only, to row 3 of list 0; the old cursor
    // stays shown in state 1.
    const std::int32_t rule = control->addKeyRule(8, 1, 0, 0, 3);
    control->keyRules[std::size_t(rule)].keepOld = 1;
    gDown = {{kRepeat, kButtonRight}};
    frame();
    EXPECT_EQ(control->current, 0);
    EXPECT_EQ(group->choice(0)->cursorRow, 3);
    EXPECT_EQ(group->choice(1)->cursorWidget()->visible, 1);
    EXPECT_EQ(group->choice(1)->cursorWidget()->state, 1);
    // Not from row 1 of list 1.
    control->selectChoice(1);
    group->choice(1)->setCursor(1);
    frame();
    EXPECT_EQ(control->current, 1);
    EXPECT_EQ(control->changes, 2);
}

TEST_F(Controller, AWaitedDecideAnimationHoldsTheInputAndThenCloses)
{
    control->selectChoice(1);
    control->animateDecide = true;
    gDown = {{kPress, kButtonDecide}};
    frame();
    EXPECT_EQ(control->result, mnControl::kStay);
    EXPECT_EQ(control->busy, 1);
    EXPECT_EQ(control->pendingDecide, 7);
    EXPECT_EQ(group->currentAnim, 7);
    // While busy no input is read: down does not move the cursor.
    gDown = {{kRepeat, kButtonDown}};
    frame();
    EXPECT_EQ(group->choice(1)->cursorRow, 0);
    EXPECT_EQ(control->last, 0);
    // The 10 frames of animation 7 run out (6 a step): the page closes.
    gDown.clear();
    for (int i = 0; i < 4 && control->result == mnControl::kStay; ++i)
        frame();
    EXPECT_EQ(control->result, mnControl::kClose);
    EXPECT_EQ(control->pendingDecide, 255);
}

TEST_F(Controller, WithoutAPortThereIsNoAction)
{
    mnControl bare;
    EXPECT_EQ(bare.evaluate(), 0);
    EXPECT_EQ(mnPadPortAcquire(5), nullptr);
    gDown = {{kPress, kButtonDecide}};
    bare.setChoiceGroup(group, 1);
    EXPECT_EQ(bare.evaluate(), 1);
    EXPECT_EQ(bare.evaluate(), 0);  // taken for this frame
    EXPECT_FALSE(bare.usesHelp());
    const std::int32_t ids[5] = {1, -1, -1, -1, -1};
    bare.setHelpTexts(0, ids, 5);
    EXPECT_TRUE(bare.usesHelp());
}

}  // namespace
