// The editor's flow: state stacks, the key word, the intro's length, the
// start of editing, a side without a controller and the hand-over of one
// controller between the sides.
#include <gtest/gtest.h>

#include "prg/formation/formFlow.h"
#include "prg/formation/formHelpPages.h"
#include "prg/formation/formState.h"
#include "prg_formation/formTestManager.h"

namespace {

TEST(FormStack, MainMenusReplaceTheTopAndTenLevelsAreTheLimit)
{
    formTeamWork w;
    formPushState(&w, 32);
    EXPECT_EQ(w.depth, 0);
    EXPECT_EQ(formTopState(&w), 32);
    formPushState(&w, 33);
    formPushState(&w, 34);
    EXPECT_EQ(w.depth, 0);
    EXPECT_EQ(formTopState(&w), 34);
    for (int i = 1; i <= 9; ++i) {
        formCursorSet(&w, std::uint8_t(i));
        formPushState(&w, i % 2 == 0 ? 2 : 4);
        EXPECT_EQ(w.depth, i);
    }
    const std::uint8_t top = formTopState(&w);
    w.step = 5;
    // An eleventh level does not exist: the push is dropped.
    formPushState(&w, 3);
    EXPECT_EQ(w.depth, 9);
    EXPECT_EQ(formTopState(&w), top);
    // A pop clears the level's cursor and comes back to the level below
    // with its own.
    formCursorSet(&w, 7);
    formPopState(&w);
    EXPECT_EQ(w.depth, 8);
    EXPECT_EQ(w.cursor[9], 0);
    EXPECT_EQ(formCursorGet(&w), 9);
    EXPECT_EQ(w.step, 0);
    // At depth 0 a pop stays.
    formTeamWork one;
    formPushState(&one, 32);
    formPopState(&one);
    EXPECT_EQ(one.depth, 0);
    EXPECT_EQ(formTopState(&one), 32);
}

TEST(FormKeys, DirectionsCombineAndALaterButtonReplacesTheWord)
{
    struct Case {
        std::vector<int> repeated, pressed;
        bool a16, a19;
        std::uint32_t keys;
    } cases[] = {
        {{12}, {}, false, false, 0x1},
        {{16, 15}, {}, false, false, 0x5},      // up (second reading) and left
        {{13, 17}, {}, false, false, 0xA},      // right and down
        {{12}, {24}, false, false, 0x100},      // direction plus decide: decide only
        {{}, {24, 25}, false, false, 0x200},    // cancel comes later in the table
        {{}, {0, 9}, false, false, 0x40000},
        {{}, {7, 4}, false, false, 0x1000},
        {{14}, {24}, true, false, 0x10000},
        {{14}, {24}, true, true, 0x80000},
        {{}, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        formKeyReading r;
        for (int k : c.repeated)
            r.repeated[k] = true;
        for (int k : c.pressed)
            r.pressed[k] = true;
        r.action16 = c.a16;
        r.action19 = c.a19;
        EXPECT_EQ(formKeysCompose(r), c.keys);
    }
}

TEST(FormIntro, LastsOneSecondOfFrames)
{
    EXPECT_EQ(formIntroFrames(60, 1), 60u);
    EXPECT_EQ(formIntroFrames(60, 2), 30u);
    EXPECT_EQ(formIntroFrames(60, 3), 20u);
    EXPECT_EQ(formIntroFrames(50, 4), 12u);

    // At the display's rate (60 frames a second without a display set up)
    // the message stays 60 frames, then the main menu replaces it.
    formTeamWork w;
    formPushState(&w, 36);
    for (int f = 1; f < 60; ++f) {
        formFrameStep(&w);
        ASSERT_EQ(formTopState(&w), 36) << "frame " << f;
    }
    formFrameStep(&w);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(w.depth, 0);
    // Any key ends it at once.
    formTeamWork k;
    formPushState(&k, 36);
    k.keys = 0x2000;
    formFrameStep(&k);
    EXPECT_EQ(formTopState(&k), 32);
}

TEST(FormStart, ASideWithoutAControllerStartsFinished)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, kFormNone);
    ASSERT_TRUE(formStart(&d));
    EXPECT_EQ(formTopState(&d.work[1]), 23);
    EXPECT_EQ(d.work[1].hasControl, 0);
    EXPECT_TRUE(formSideFrame(&d, &d.work[1]));
    EXPECT_EQ(d.polls[1], 0);
    EXPECT_EQ(formTopState(&d.work[0]), 32);
    EXPECT_FALSE(d.stepSides());
    // Decide on the finish item: side 0 is done too.
    d.keys[0] = 0x100;
    EXPECT_TRUE(d.stepSides());
    EXPECT_EQ(formTopState(&d.work[0]), 23);
    EXPECT_EQ(d.work[0].depth, 1);
}

TEST(FormStart, NeitherSideWithAControllerNeedsNoScreen)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, kFormNone, kFormNone);
    ASSERT_TRUE(formStart(&d));
    EXPECT_EQ(d.screenReady, 1);
    EXPECT_TRUE(d.stepSides());
}

TEST(FormStart, AFailingLineupStartsOnTheWarning)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    d.work[0].lineupCheck = 1;
    for (int m = 6; m < 11; ++m)
        d.work[0].team[kFsAvailable + m] = 0;  // 6 available, 5 eligible
    ASSERT_TRUE(formStart(&d));
    EXPECT_EQ(formTopState(&d.work[0]), 37);
    EXPECT_EQ(formTopState(&d.work[1]), 32);
    d.keys[0] = 0x100;
    d.stepSides();
    EXPECT_EQ(formTopState(&d.work[0]), 32);
    EXPECT_EQ(d.work[0].cursor[0], 1);
    // The finish item sends him back to the warning while it fails.
    formMenuSetCursor(d.work[0].list, 0);
    d.stepSides();
    EXPECT_EQ(formTopState(&d.work[0]), 37);
}

TEST(FormHandOver, OneControllerEditsBothSidesInTurn)
{
    formtest::PerSideManager d(4, 1);
    formtest::setUp(d, 0, 0);
    ASSERT_TRUE(formStart(&d));
    EXPECT_EQ(d.work[0].hasControl, 1);
    EXPECT_EQ(d.work[1].hasControl, 0);
    EXPECT_EQ(d.work[1].waitTextSet, 1);
    // Side 1 waits: it reads no keys while side 0 holds the controller.
    d.keys[1] = 0x100;
    d.frames = 1;
    d.stepSides();
    EXPECT_EQ(d.polls[1], 0);
    EXPECT_EQ(d.work[1].hasControl, 0);
    // Menu action 19 hands it over; side 1 cannot hand it back in the same
    // frame.
    d.frames = 2;
    d.keys[0] = d.keys[1] = 0x80000;
    d.stepSides();
    EXPECT_EQ(d.work[0].hasControl, 0);
    EXPECT_EQ(d.work[1].hasControl, 1);
    EXPECT_EQ(d.work[1].waitTextSet, 0);
    EXPECT_EQ(d.lastHandOverFrame, 2u);
    // Next frame it can.
    d.frames = 3;
    d.stepSides();
    EXPECT_EQ(d.work[0].hasControl, 1);
    EXPECT_EQ(d.work[1].hasControl, 0);
}

TEST(FormHandOver, NoHandOverToASideWithoutAController)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, kFormNone);
    ASSERT_TRUE(formStart(&d));
    d.keys[0] = 0x80000;
    d.frames = 1;
    d.stepSides();
    EXPECT_EQ(d.work[0].hasControl, 1);
    EXPECT_EQ(formTopState(&d.work[0]), 32);
}

TEST(FormHelp, TheHelpKeyOpensTheTopicOfThePageAndTakesTheKeys)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    ASSERT_TRUE(formStart(&d));
    formTeamWork& w = d.work[0];
    ASSERT_EQ(w.guideCode, 14);
    // The main menu's guide code on the screen's first display mode.
    EXPECT_EQ(formHelpTopic(&w), 15);
    d.keys[0] = 0x40000;
    d.frames = 1;
    d.stepSides();
    EXPECT_EQ(w.helpOpen, 1);
    ASSERT_NE(w.help, nullptr);
    EXPECT_NE(w.help->script, nullptr);
    // While it is open the menu does not move.
    d.keys[0] = 0x2;
    d.frames = 2;
    d.stepSides();
    EXPECT_EQ(w.list->cursor, 0);
    EXPECT_EQ(formTopState(&w), 32);
}

}  // namespace
