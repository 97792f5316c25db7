// Menu pad-port handles on scripted pads: sharing, and which pad controls
// answer each menu action.
#include <gtest/gtest.h>

#include "prg/mn/mnPadPort.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSound.h"
#include "prg_system/test_sysPadFixture.h"

namespace {

TEST(mnPadPort, HandlesAreSharedPerPortAndNoneForOtherPorts)
{
    // No pad manager: there is no current device.
    EXPECT_EQ(mnPadPortAcquire(16), nullptr);
    EXPECT_EQ(mnPadPortAcquire(4), nullptr);
    EXPECT_EQ(mnPadPortAcquire(-1), nullptr);
    EXPECT_EQ(mnPadPortIndex(nullptr), 4);

    mnPadPort* a = mnPadPortAcquire(2);
    mnPadPort* b = mnPadPortAcquire(2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->count, 2);
    EXPECT_EQ(mnPadPortIndex(a), 2);
    mnPadPortRelease(b);
    EXPECT_EQ(a->count, 1);  // survives the first release
    mnPadPort* c = mnPadPortAcquire(3);
    EXPECT_NE(c, a);
    mnPadPortRelease(c);
    mnPadPortRelease(a);

    mnPadPort own;
    mnPadPortInit(&own, 1);
    EXPECT_EQ(own.port, 1);
    EXPECT_EQ(own.count, 0);
}

TEST(mnPadPort, WithoutAHandleNothingAnswers)
{
    EXPECT_FALSE(mnPadPortIsHeld(nullptr, 0));
    EXPECT_FALSE(mnPadPortIsRepeat(nullptr, 8));
    EXPECT_FALSE(mnPadPortIsTrigger(nullptr, 9));
    mnPadPort noPad;
    EXPECT_FALSE(mnPadPortIsHeld(&noPad, 0));
}

class mnPadPortPads : public padtest::PadFixture {
protected:
    void TearDown() override
    {
        mnSoundDelete();
        mnRootDelete();
        PadFixture::TearDown();
    }
};

TEST_F(mnPadPortPads, ActionsAnswerToTheirControls)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    frame();
    mnPadPort* port = mnPadPortAcquire(0);
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(port->pad, sysPadManagerGetPad(0));

    // Nothing held: no action answers.
    for (std::int32_t action = 0; action < 26; ++action)
        EXPECT_FALSE(mnPadPortIsHeld(port, action)) << action;

    // The stick pushed left (control 18 only): action 2 (left) and action 6
    // (the stick's left) are held, the other directions are not.
    env.fake->setAxis(id, 0, padtest::rawAxis(-0.9f));
    frame();
    ASSERT_TRUE(port->pad->isHeld(18));
    ASSERT_FALSE(port->pad->isHeld(15));
    struct Case {
        std::int32_t action;
        bool held;
    } stickLeft[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {5, false},
                     {6, true},  {7, false}, {8, false}, {9, false}, {18, true}, {26, false}, {-1, false}};
    for (const Case& c : stickLeft)
        EXPECT_EQ(mnPadPortIsHeld(port, c.action), c.held) << c.action;
    // Pressed this frame, so the trigger and the repeat answer too; on the
    // next frame only the hold does.
    EXPECT_TRUE(mnPadPortIsTrigger(port, 2));
    EXPECT_TRUE(mnPadPortIsRepeat(port, 2));
    frame();
    EXPECT_TRUE(mnPadPortIsHeld(port, 2));
    EXPECT_FALSE(mnPadPortIsTrigger(port, 2));
    EXPECT_FALSE(mnPadPortIsRepeat(port, 2));

    // The d-pad's up (control 12) is action 0, but not the stick's up (4).
    env.fake->setAxis(id, 0, 32768);
    env.fake->setHat(id, 0, 0);
    frame();
    EXPECT_TRUE(mnPadPortIsHeld(port, 0));
    EXPECT_FALSE(mnPadPortIsHeld(port, 4));
    EXPECT_FALSE(mnPadPortIsHeld(port, 2));
    mnPadPortRelease(port);
}

TEST_F(mnPadPortPads, ARecognisedPressTellsTheMenuSoundItsPort)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    frame();
    mnPadPort* port = mnPadPortAcquire(1);
    ASSERT_NE(port, nullptr);
    mnSound* sound = mnSoundGet();
    ASSERT_NE(sound, nullptr);
    sound->currentPort = kMnSoundNoPort;
    // Pad 1 has no device: nothing is pressed and the port is not noted.
    env.fake->setButton(id, 2, true);
    frame();
    EXPECT_FALSE(mnPadPortIsTrigger(port, 8));
    EXPECT_EQ(sound->currentPort, kMnSoundNoPort);
    mnPadPortRelease(port);

    port = mnPadPortAcquire(0);
    env.fake->setButton(id, 2, false);
    frame();
    env.fake->setButton(id, 2, true);
    frame();
    EXPECT_TRUE(mnPadPortIsTrigger(port, 8));  // accept
    EXPECT_EQ(sound->currentPort, 0);
    mnPadPortRelease(port);
}

// Port 16 is the port of the menus' controller (the first pad of class
// 0x10). A person on the keyboard alone decides there: that pad has no
// device of its own, so the keyboard answers for it.
TEST_F(mnPadPortPads, TheCurrentDevicesPortFollowsTheMainControllerAndTheKeyboardAnswersOnIt)
{
    start();
    frame();
    // No controller has been made the menus' controller: no port 16.
    EXPECT_EQ(mnPadPortAcquire(16), nullptr);

    pad(2).padId = std::int32_t(kSysPadClassMain) | 2;
    mnPadPort* port = mnPadPortAcquire(16);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(mnPadPortIndex(port), 2);
    EXPECT_EQ(port->pad, sysPadManagerGetPad(2));
    // The same handle as the port's own.
    mnPadPort* same = mnPadPortAcquire(2);
    EXPECT_EQ(same, port);
    mnPadPortRelease(same);

    sysPadKeyboard* keyboard = sysPadManagerKeyboard();
    ASSERT_NE(keyboard, nullptr);
    for (int i = 0; i < 20 && !keyboard->ready(); ++i)
        frame();
    ASSERT_TRUE(keyboard->ready());
    env.fake->setKey(pf::KeyReturn, true);
    frame();
    EXPECT_TRUE(mnPadPortIsTrigger(port, 8));  // decide
    EXPECT_FALSE(mnPadPortIsTrigger(port, 9));
    frame();
    EXPECT_FALSE(mnPadPortIsTrigger(port, 8));  // pressed once only
    EXPECT_TRUE(mnPadPortIsHeld(port, 8));
    env.fake->setKey(pf::KeyReturn, false);
    env.fake->setKey(pf::KeyEscape, true);
    frame();
    EXPECT_TRUE(mnPadPortIsTrigger(port, 9));  // cancel
    EXPECT_FALSE(mnPadPortIsHeld(port, 8));
    mnPadPortRelease(port);
}

}  // namespace

// ---- the menu pad's owner words and next-input hook ---------------------------------

#include "prg/mn/mnPadOwner.h"

namespace {
int gHookRuns = 0;
void countHook() { ++gHookRuns; }
bool pressEight(std::int32_t mode, std::int32_t, std::int32_t action) { return mode == 1 && action == 8; }
}  // namespace

TEST(MenuPadOwner, OwnerWordsAndTheNextInputHookRunOnce)
{
    EXPECT_EQ(mnPadOwnerWord2(), -1);
    mnPadSetOwner(0, 5);
    EXPECT_EQ(mnPadOwnerPort(), 0);
    EXPECT_EQ(mnPadOwnerWord2(), 5);
    mnPadResetOwner();
    EXPECT_EQ(mnPadOwnerWord2(), -1);

    gHookRuns = 0;
    mnPadSetNextInputHook(&countHook);
    mnPadNoteInput();
    mnPadNoteInput();
    EXPECT_EQ(gHookRuns, 1);

    // A recognised press runs it; a test that finds nothing does not.
    mnPadSetTestStandIn(&pressEight);
    mnPadPort handle;
    mnPadPortInit(&handle, 0);
    mnPadSetNextInputHook(&countHook);
    EXPECT_FALSE(mnPadPortIsTrigger(&handle, 9));
    EXPECT_EQ(gHookRuns, 1);
    EXPECT_TRUE(mnPadPortIsTrigger(&handle, 8));
    EXPECT_EQ(gHookRuns, 2);
    mnPadSetTestStandIn(nullptr);
    mnPadSetNextInputHook(nullptr);
}
