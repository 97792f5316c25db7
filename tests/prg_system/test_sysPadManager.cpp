/*
 * Drives the pad manager frame by frame and checks what the controller, keyboard and mouse pads
 * report. Most tests add devices to the fake input back end, call start to build the input module
 * and the manager, change the device state and then run frame, which moves the clock, steps the
 * module and updates the pads in that order. A change on the fake device is therefore not seen
 * before the next frame. The last test builds the same chain by hand on the real back end.
 */
#include "test_sysPadFixture.h"

#include <vector>

using namespace padtest;

namespace {

using sysPadManagerTest = PadFixture;

}  // namespace

TEST_F(sysPadManagerTest, JoystickPadTakesItsKeyMapFromTheSettings)
{
    const pf::InputGuid first = env.fake->addJoystick("Generic Pad", 2, 12, 1);
    const pf::InputGuid second = env.fake->addJoystick("Generic Pad", 2, 12, 1);
    start();
    frame();
    // Assigned to the first free pad records in order.
    EXPECT_EQ(settingsControllerRecord(1).guid, first);
    EXPECT_EQ(settingsControllerRecord(2).guid, second);
    EXPECT_TRUE(pad(0).active);
    EXPECT_TRUE(pad(1).active);
    EXPECT_FALSE(pad(2).active);
    EXPECT_EQ(pad(0).deviceIndex, 0);
    EXPECT_EQ(pad(1).deviceIndex, 1);
    EXPECT_EQ(sysPadManagerCountActive(), 2u);
    EXPECT_EQ(pad(0).mappedDevice->keyMap(),
              std::vector<std::uint32_t>(kSettingsPadCodes.begin(), kSettingsPadCodes.end()));

    // The first frame after the change reports the button as held and pressed. The next one
    // reports it as held only, since pressed marks just the frame of the change.
    env.fake->setButton(first, 2, true);
    frame();
    EXPECT_TRUE(pad(0).isHeld(2));
    EXPECT_TRUE(pad(0).isPressed(2));
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlAccept));
    EXPECT_TRUE(pad(0).isPressed(kSysPadControlAccept));
    EXPECT_FALSE(pad(0).isHeld(kSysPadControlBack));
    EXPECT_FALSE(pad(1).isHeld(2));
    frame();
    EXPECT_TRUE(pad(0).isHeld(2));
    EXPECT_FALSE(pad(0).isPressed(2));
    EXPECT_FALSE(pad(0).isPressed(kSysPadControlAccept));

    env.fake->setButton(first, 2, false);
    env.fake->setButton(first, 1, true);
    env.fake->setHat(first, 0, 0);  // north: the d-pad's up
    frame();
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlBack));
    EXPECT_TRUE(pad(0).isHeld(12));
    EXPECT_FALSE(pad(0).isHeld(13));
    EXPECT_FALSE(pad(0).isHeld(40));  // no such control
}

TEST_F(sysPadManagerTest, StickDirectionsAgainstTheDeadZone)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 4, 0);
    start();
    frame();
    ASSERT_EQ(pad(0).stickCount(), 2u);
    struct Case {
        // The held mask uses bit 0 for up, 1 for down, 2 for left and 3 for right. The raw centre
        // is 32768, and a value v beyond the dead zone lies v * 24576 + 8192 from it: 53248 is
        // 20480 away, which gives 12288 / 24576 = 0.5. That is not enough, because a direction
        // needs more than 0.5.
        std::uint32_t x, y;
        std::uint32_t held;
    } cases[] = {
        {32768, 32768, 0},
        {53248, 32768, 0},           // exactly 0.5: no direction
        {53251, 32768, 8},           // 0.50012: right
        {32768, rawAxis(-0.6f), 1},  // y below: bit 0
        {rawAxis(-0.9f), rawAxis(0.7f), 4 | 2},
    };
    for (const Case& c : cases) {
        env.fake->setAxis(id, 0, c.x);
        env.fake->setAxis(id, 1, c.y);
        frame();
        EXPECT_EQ(pad(0).directionsHeld, c.held) << c.x << " " << c.y;
        // Direction bit n is also control 16 + n; bits 4 to 7 are expected clear in every case.
        for (std::uint32_t bit = 0; bit < 8; ++bit)
            EXPECT_EQ(pad(0).isHeld(16 + bit), ((c.held >> bit) & 1) != 0);
    }
    // The last case left the x axis at -0.9. The tolerance covers the cut to a whole raw value,
    // and a stick number past the last one reads 0.
    EXPECT_NEAR(pad(0).stickX(0), -0.9f, 1e-3f);
    EXPECT_EQ(pad(0).stickX(1), 0.0f);
    EXPECT_EQ(pad(0).stickX(2), 0.0f);
}

TEST_F(sysPadManagerTest, DirectionRepeatAt233ThenEvery66Ms)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 4, 0);
    start();
    frame();
    env.fake->setAxis(id, 1, rawAxis(-0.8f));
    frame(1000);  // the press is seen
    EXPECT_TRUE(pad(0).isPressed(16));
    EXPECT_TRUE(pad(0).isRepeated(16));
    // Frame times in ms after the press and whether the direction repeats.
    struct Step {
        std::uint32_t ms;
        bool repeated;
    } steps[] = {{100, false}, {233, false}, {234, true}, {300, false},
                 {301, true},  {367, false}, {368, true}, {400, false}};
    std::uint32_t last = 0;
    for (const Step& s : steps) {
        // The table holds times since the press, while frame wants the microseconds since the
        // frame before, hence the difference.
        frame((s.ms - last) * 1000ull);
        last = s.ms;
        EXPECT_TRUE(pad(0).isHeld(16));
        EXPECT_EQ(pad(0).isRepeated(16), s.repeated) << s.ms;
        EXPECT_FALSE(pad(0).isPressed(16)) << s.ms;
    }
    env.fake->setAxis(id, 1, 32768);
    frame();
    EXPECT_FALSE(pad(0).isHeld(16));
    EXPECT_FALSE(pad(0).isRepeated(16));
    EXPECT_EQ(pad(0).directionDelays[0], 0u);
}

TEST_F(sysPadManagerTest, ButtonRepeatThroughTheInputState)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 4, 0);
    start();
    frame();
    env.fake->setButton(id, 3, true);
    std::vector<int> repeated;
    for (int f = 1; f <= 22; ++f) {
        frame(16667);
        if (pad(0).isRepeated(3))
            repeated.push_back(f);
    }
    // Frame 14 ends 14 * 16667 = 233338 us after the start, just past the delay of 233333. Four
    // more frames make 66668 us, just past the interval of 66667, so repeats follow at 18 and 22.
    EXPECT_EQ(repeated, std::vector<int>({1, 14, 18, 22}));
    EXPECT_EQ(pad(0).inputState->repeatDelayUs(), 233333u);
    EXPECT_EQ(pad(0).inputState->repeatIntervalUs(), 66667u);
}

TEST_F(sysPadManagerTest, XInputSwitchBindsTheSlotsWithTheFixedLayout)
{
    env.fake->addJoystick("Plain Pad", 2, 4, 0);  // on the joystick path only
    // The last argument ties this device to slot 0. On the slot path it becomes pad 0, and the
    // plain pad added before it takes no pad at all.
    env.fake->addJoystick("Twin Pad", 4, 10, 1, 0);
    start(true);
    frame();
    EXPECT_TRUE(pad(0).active);
    EXPECT_EQ(pad(0).deviceIndex, 0);
    EXPECT_FALSE(pad(1).active);
    EXPECT_EQ(sysPadManagerCountActive(), 1u);
    EXPECT_EQ(pad(0).mappedDevice->keyMap(),
              std::vector<std::uint32_t>(kSettingsXInputCodes.begin(), kSettingsXInputCodes.end()));

    pf::XInputState s;
    s.buttons = pf::XInputA;
    s.leftTrigger = 255;
    // Up is positive in the slot state but negative in the pad's stickY, so the sign turns over on
    // the way.
    s.thumbLY = 20000;  // pushed up
    env.fake->setSlotState(0, s);
    frame();
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlAccept));
    EXPECT_TRUE(pad(0).isHeld(2));
    EXPECT_TRUE(pad(0).isHeld(4));   // left trigger
    EXPECT_TRUE(pad(0).isHeld(16));  // up
    EXPECT_FALSE(pad(0).isHeld(17));
    EXPECT_LT(pad(0).stickY(0), -0.5f);
}

TEST_F(sysPadManagerTest, APadPluggedInWhileRunning)
{
    start();
    frame();
    EXPECT_EQ(sysPadManagerCountActive(), 0u);
    EXPECT_FALSE(pad(0).bound);
    EXPECT_FALSE(pad(0).isHeld(2));

    // No rebind is requested here: the change of devices alone makes the next frame bind the pad.
    const pf::InputGuid id = env.fake->addJoystick("Late Pad", 2, 4, 0);
    frame();
    EXPECT_TRUE(pad(0).bound);
    EXPECT_TRUE(pad(0).active);
    env.fake->setButton(id, 0, true);
    frame();
    EXPECT_TRUE(pad(0).isHeld(0));

    env.fake->unplug(id);
    frame();
    EXPECT_FALSE(pad(0).active);
    EXPECT_FALSE(pad(0).isHeld(0));
    // Button 0 was not released in the fake back end, so it reads as held again once the pad is
    // back; two frames are allowed for that.
    env.fake->replug(id);
    frame();
    frame();
    EXPECT_TRUE(pad(0).active);
    EXPECT_TRUE(pad(0).isHeld(0));
}

TEST_F(sysPadManagerTest, BindingsStayWithoutChangeOrRequest)
{
    env.fake->addJoystick("Pad", 2, 4, 0);
    start();
    frame();
    const std::vector<std::uint32_t> before = pad(0).mappedDevice->keyMap();
    settingsCodes changed = kSettingsPadCodes;
    changed[2] = settingsCode(0, 3, 0, 2);
    // Pad 0 takes its codes from controller record 1. Writing the record does not touch a bound
    // pad, so the old key map stays until a rebind is requested and a frame has run.
    settingsCurrent().setCodes(1, changed);
    frame();
    EXPECT_EQ(pad(0).mappedDevice->keyMap(), before);
    sysPadManagerRequestRebind();
    EXPECT_TRUE(sysPadManagerRebindRequested());
    frame();
    EXPECT_FALSE(sysPadManagerRebindRequested());
    EXPECT_EQ(pad(0).mappedDevice->keyMap()[2], changed[2]);
}

TEST_F(sysPadManagerTest, CodesNamingMissingElementsAreIgnored)
{
    const pf::InputGuid id = env.fake->addJoystick("Tiny Pad", 1, 2, 0);
    start();
    frame();
    settingsCodes wild = kSettingsPadCodes;
    // The device has one axis and two buttons. Entries 0 and 1 are turned away from the buttons
    // that exist, and the others changed here name an axis, a hat and a kind it cannot supply. The
    // pad must stay active and skip them.
    wild[0] = settingsCode(0, 31, 0, 0);    // button 31
    wild[1] = settingsCode(0, 255, 0, 1);   // button 255
    wild[5] = settingsCode(3, 7, 2, 0);     // axis 7
    wild[6] = settingsCode(9, 3, 0, 6);     // hat 3
    wild[7] = settingsCode(0x77, 0, 0, 7);  // a kind nobody knows
    settingsCurrent().setCodes(1, wild);
    sysPadManagerRequestRebind();
    env.fake->setButton(id, 0, true);
    env.fake->setButton(id, 1, true);
    env.fake->setAxis(id, 0, 65535);
    frame();
    EXPECT_TRUE(pad(0).active);
    // Buttons 0 and 1 are down, but no code names them any more.
    for (std::uint32_t c = 0; c < 16; ++c)
        EXPECT_FALSE(pad(0).isHeld(c)) << c;
    // The fully pushed axis still moves the stick, so bad codes do not spoil the good ones in the
    // same record.
    EXPECT_GT(pad(0).stickX(0), 0.9f);
}

TEST_F(sysPadManagerTest, KeyboardPadWaitsSixteenFramesAndDrivesTheMenuControls)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 2, 4, 0);
    (void)id;
    start();
    frame();
    sysPadKeyboard* keyboard = sysPadManagerKeyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->active);
    EXPECT_EQ(keyboard->deviceIndex, 1);
    env.fake->setKey(pf::KeyW, true);  // first code of the keyboard record: action 0
    int framesIgnored = 0;
    // The key is down the whole time, so the loop counts the frames until the keyboard pad lets it
    // through. The limit of 40 ends the loop if that never happens.
    while (!keyboard->isHeld(0) && framesIgnored < 40) {
        frame();
        ++framesIgnored;
    }
    EXPECT_EQ(framesIgnored, 15);  // the bind frame plus 15 more make 16
    EXPECT_EQ(keyboard->startDelay, 0);

    pad(0).attachKeyboard(keyboard);
    EXPECT_EQ(pad(0).keyboard, keyboard);
    // A keyboard pad belongs to one controller pad at a time: attaching it to pad 1 takes it away
    // from pad 0.
    pad(1).attachKeyboard(keyboard);
    EXPECT_EQ(pad(0).keyboard, nullptr);
    EXPECT_EQ(pad(1).keyboard, keyboard);
    pad(1).keyboard = nullptr;
    pad(0).attachKeyboard(keyboard);

    // Pads are updated before the keyboard pad: they see its keys a frame
    // later.
    env.fake->setKey(pf::KeyReturn, true);
    frame();
    EXPECT_TRUE(keyboard->isHeld(kSysPadKeyReturn));
    EXPECT_FALSE(pad(0).isHeld(kSysPadControlAccept));
    frame();
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlAccept));
    EXPECT_TRUE(pad(0).isPressed(kSysPadControlAccept));
    // Return reaches the pad as the menu control only; action 2, which a pad button would raise
    // along with it, stays clear.
    EXPECT_FALSE(pad(0).isHeld(2));
    env.fake->setKey(pf::KeyReturn, false);
    env.fake->setKey(pf::KeyEscape, true);
    // Two frames again: one for the keyboard pad to see the keys change, one for pad 0 to see the
    // keyboard pad.
    frame();
    frame();
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlBack));
    EXPECT_FALSE(pad(0).isHeld(kSysPadControlAccept));

    // While input is suspended every query answers 0; the state stays.
    sysPadSetInputSuspended(true);
    EXPECT_FALSE(pad(0).isHeld(kSysPadControlBack));
    EXPECT_FALSE(keyboard->isHeld(kSysPadKeyEscape));
    EXPECT_EQ(pad(0).stickX(0), 0.0f);
    EXPECT_NE(pad(0).menuHeld, 0u);
    // No frame runs between the two switches, so the control that reads as held again comes from
    // the state kept all along.
    sysPadSetInputSuspended(false);
    EXPECT_TRUE(pad(0).isHeld(kSysPadControlBack));
}

TEST_F(sysPadManagerTest, TextEntryKeyboard)
{
    start();
    frame();
    sysPadKeyboard* keyboard = sysPadManagerKeyboard();
    // Changing the kind swaps the implementation behind the keyboard pad, and the start delay has
    // to run out before typing counts.
    keyboard->setKind(kSysPadKeyboardText);
    ASSERT_NE(dynamic_cast<sysPadKeyboardText*>(keyboard->implementation()), nullptr);
    for (int i = 0; i < 16; ++i)
        frame();
    ASSERT_TRUE(keyboard->ready());

    env.fake->setKey(pf::KeyH, true);
    frame();
    frame();
    env.fake->setKey(pf::KeyH, false);
    env.fake->setKey(pf::KeyI, true);
    frame();
    frame();
    env.fake->setKey(pf::KeyI, false);
    frame();
    EXPECT_TRUE(keyboard->hasChar('h'));
    EXPECT_FALSE(keyboard->hasChar('x'));
    // Characters come out in typing order, by popChar or popCharNarrow alike, and an empty queue
    // gives 0.
    EXPECT_EQ(keyboard->popChar(), u'h');
    EXPECT_EQ(keyboard->popCharNarrow(), static_cast<std::uint32_t>('i'));
    EXPECT_EQ(keyboard->popChar(), 0);
    keyboard->typeChar(u'\u00E9');
    // The first byte sits lowest: U+00E9 is C3 A9 in UTF-8, which packs to 0xA9C3.
    EXPECT_TRUE(keyboard->hasChar(0xA9C3));  // the two bytes of its UTF-8 form
    EXPECT_EQ(keyboard->popCharNarrow(), 0xA9C3u);

    // The editing keys repeat like the directions; other keys are the
    // device's.
    env.fake->setKey(pf::KeyBack, true);
    env.fake->setKey(pf::KeyA, true);
    frame(1000);
    EXPECT_TRUE(keyboard->isHeld(pf::KeyBack));
    EXPECT_TRUE(keyboard->isPressed(pf::KeyBack));
    EXPECT_TRUE(keyboard->isRepeated(pf::KeyBack));
    EXPECT_TRUE(keyboard->isHeld(pf::KeyA));
    EXPECT_TRUE(keyboard->isPressed(pf::KeyA));
    // 233 ms after the press is still too early for a repeat; the 1 ms frame that follows makes
    // 234 and is enough.
    frame(233000);
    EXPECT_FALSE(keyboard->isRepeated(pf::KeyBack));
    frame(1000);
    EXPECT_TRUE(keyboard->isRepeated(pf::KeyBack));
    EXPECT_FALSE(keyboard->isPressed(pf::KeyBack));

    // 64 characters at most: the oldest go.
    keyboard->clearChars();
    std::vector<char16_t> many(70);
    for (int i = 0; i < 70; ++i)
        many[i] = static_cast<char16_t>('0' + i);
    keyboard->implementation()->pushChars(70, many.data());
    // Of the 70 characters pushed the first 70 - 64 = 6 are dropped, so the queue now starts at
    // index 6.
    EXPECT_EQ(keyboard->popChar(), static_cast<char16_t>('0' + 6));
}

TEST_F(sysPadManagerTest, MousePadReadsOnceAfterItsBinding)
{
    // Static variables can be used by the lambda without a capture, so it reads their current
    // values on each call.
    static float readerX = 0, readerY = 0;
    sysPadMouseSetPointerReader([](float& x, float& y) {
        x = readerX;
        y = readerY;
    });
    start();
    readerX = 12;
    readerY = 34;
    frame();
    sysPadMouse* mouse = sysPadManagerMouse();
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->deviceIndex, 1);
    EXPECT_EQ(mouse->x, 12.0f);
    EXPECT_EQ(mouse->y, 34.0f);
    EXPECT_FALSE(mouse->active);
    // The pointer moves but the pad keeps 12: the reader was used for the frame of the binding and
    // not again.
    readerX = 50;
    frame();
    EXPECT_EQ(mouse->x, 12.0f);
    mouse->reset();
    EXPECT_EQ(mouse->deviceIndex, -1);
    EXPECT_EQ(mouse->device(), nullptr);
    // The reader is program-wide, so it is taken out before other tests run.
    sysPadMouseSetPointerReader(nullptr);
}

TEST_F(sysPadManagerTest, HandlesClassesAndAnswering)
{
    const pf::InputGuid a = env.fake->addJoystick("Pad A", 2, 12, 0);
    const pf::InputGuid b = env.fake->addJoystick("Pad B", 2, 12, 0);
    start();
    frame();
    sysPadController* neutral = sysPadManagerGetPad(7);
    ASSERT_NE(neutral, nullptr);
    EXPECT_NE(neutral, &pad(0));
    EXPECT_FALSE(neutral->isHeld(2));
    EXPECT_EQ(neutral->stickCount(), 0u);
    // 0x25 falls in class 0x20, where no pad has that id yet, so the answer is null. Handle 7
    // above got the neutral pad instead, which holds nothing and has no sticks.
    EXPECT_EQ(sysPadManagerGetPad(0x25), nullptr);
    EXPECT_EQ(sysPadManagerKeyboardId(), -1);
    EXPECT_EQ(sysPadManagerFindPad(0, 0x10), nullptr);

    pad(1).padId = 0x10;
    pad(3).padId = 0x11;
    pad(2).padId = 0x25;
    pad(0).padId = 0x21;
    EXPECT_EQ(sysPadManagerGetPad(0x25), &pad(2));
    // The class is bits 4 to 7 of the handle, whatever lies above them.
    EXPECT_EQ(sysPadManagerGetPad(0x125), nullptr);
    EXPECT_NE(sysPadManagerGetPad(0x135), nullptr);  // class 0x30: the neutral pad
    EXPECT_EQ(sysPadManagerGetPad(0x135)->padNumber, -1);
    EXPECT_EQ(sysPadManagerFindPad(0, 0x10), &pad(1));
    EXPECT_EQ(sysPadManagerFindPad(1, 0x10), &pad(1));  // always the first
    // In class 0x20 the number counts matching pads in pad order: pad 0 is number 0, pad 2 is
    // number 1, and number 2 does not exist.
    EXPECT_EQ(sysPadManagerFindPad(1, 0x20), &pad(2));
    EXPECT_EQ(sysPadManagerFindPad(2, 0x20), nullptr);
    EXPECT_EQ(sysPadManagerCountClass(0x20), 2u);
    EXPECT_EQ(sysPadManagerKeyboardId(), 0x10);

    // Both pads hold control 9; the first of class 0x10 answers first.
    env.fake->setButton(a, 9, true);
    env.fake->setButton(b, 9, true);
    frame();
    // Mode 1 asks for held and mode 0 for pressed. Pad 1 wins over pad 0 because class 0x10 is
    // asked before class 0x20, and the question used is left in its query member.
    EXPECT_EQ(sysPadManagerFindAnswering(1, 9), &pad(1));
    EXPECT_EQ(pad(1).query, &sysPadController::isHeld);
    EXPECT_EQ(sysPadManagerFindAnswering(0, 9), &pad(1));
    env.fake->setButton(b, 9, false);
    env.fake->setButton(a, 11, true);
    frame();
    EXPECT_EQ(sysPadManagerFindAnswering(0, 11), &pad(0));
    EXPECT_EQ(sysPadManagerFindAnswering(0, 9), nullptr);  // pressed a frame ago
    EXPECT_EQ(sysPadManagerFindAnswering(1, 9), &pad(0));
    // A mode with no question behind it finds no pad, even though control 9 is still held on pad
    // 0.
    EXPECT_EQ(sysPadManagerFindAnswering(7, 9), nullptr);
}

TEST_F(sysPadManagerTest, PadSides)
{
    start();
    pad(0).padId = 0x10;
    pad(2).padId = 0x10;
    std::uint8_t record[8];
    sysPadSideInit(record);
    // Bytes 0 to 3 give each pad's side: 0 for pads of class 0x10, 2 for the rest. Bytes 6 and 7
    // name the pad that owns side 0 and side 1, with 255 for no owner; pad 2 owns side 0 because
    // the last match wins there.
    EXPECT_EQ(std::vector<std::uint8_t>(record, record + 8),
              std::vector<std::uint8_t>({0, 2, 0, 2, 255, 255, 2, 255}));
    record[1] = 1;
    record[3] = 1;
    sysPadSideUpdateOwners(record);
    EXPECT_EQ(record[6], 2);  // the last pad of class 0x10 on side 0
    EXPECT_EQ(record[7], 1);  // the first pad on side 1
    // Ids 0 and 2 are outside class 0x10, so no pad gets side 0 and both owners become 255.
    pad(0).padId = 0;
    pad(2).padId = 2;
    sysPadSideInit(record);
    EXPECT_EQ(std::vector<std::uint8_t>(record, record + 8),
              std::vector<std::uint8_t>({2, 2, 2, 2, 255, 255, 255, 255}));
}

TEST(sysPadManagerShell, OneProgramWideShell)
{
    EXPECT_EQ(sysPadManagerShell::current(), nullptr);
    sysPadManagerShell* shell = sysPadManagerShell::get();
    EXPECT_EQ(sysPadManagerShell::get(), shell);
    EXPECT_EQ(sysPadManagerShell::current(), shell);
    // Deleting the shell also clears the program-wide pointer, so current does not hand out a dead
    // object.
    delete shell;
    EXPECT_EQ(sysPadManagerShell::current(), nullptr);
}

// The game without pads on the real back end: the keyboard and mouse pads
// are bound, the controller pads stay inactive and answer 0.
TEST(sysPadManagerSdl, RunsWithoutPadsHeadless)
{
    // The other pad tests run on the fake back end; if it were still installed here, the real one
    // would not be tested.
    ASSERT_FALSE(pf::FakeInput::installed());
    TestClock clock;
    settingsBuildDefaults(1280, 720, 1);
    inputtest::NullGame game;
    zqModuleManager manager;
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    app.window().registerClass();
    app.window().createWindow();
    zqInputModule module(false, &app);
    ASSERT_EQ(module.start2(), 0u);
    sysPadManagerCreate(&module);
    // Twenty frames are more than the sixteen the keyboard pad waits after its binding, so ready
    // must hold afterwards.
    for (int f = 0; f < 20; ++f) {
        clock.advanceMs(16);
        module.frameStep();
        sysPadManagerUpdate();
    }
    EXPECT_TRUE(sysPadManagerKeyboard()->active);
    EXPECT_TRUE(sysPadManagerKeyboard()->ready());
    EXPECT_GE(sysPadManagerMouse()->deviceIndex, 0);
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(sysPadManagerGetPad(p)->isHeld(kSysPadControlAccept));
    // The manager was built on the module, so it goes before the module stops, in the same order
    // as the fixture's TearDown.
    sysPadManagerDestroy();
    module.stop7();
    settingsBuildDefaults(1280, 720, 1);
}
