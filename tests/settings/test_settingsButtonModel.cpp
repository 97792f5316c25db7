/*
 * Drives the controller page and its capture dialog with fake input devices and checks the stored
 * codes, the page's texts and what is enabled. Tests that need pads add them to the fake before
 * start() creates the input object and polls it. A press then travels through step() to
 * capture.result(), and applyCapture() writes it into the settings. Those settings are reached
 * through free functions, so the tests read back there what the page has changed.
 */
#include "settingsTestEnv.h"
#include "settings/qul/peripheral/input.h"
#include "settings/settingsButtonModel.h"

namespace settingsTool {

namespace {

using qul::peripheral::input_dx8;

class ControllerPage : public settingsTest::Machine {
protected:
    void SetUp() override
    {
        settingsTest::Machine::SetUp();
        settingsReset(1280, 1024, 1);
    }
    // The page is not handed this object, yet lists no device without it, as the last test shows.
    void start()
    {
        in = std::make_unique<input_dx8>();
        in->register_window(pf::kNoWindow);
        in->poll();
    }
    // One tick of the page and of the capture dialog.
    bool step(ButtonPageModel& page, CaptureModel& capture)
    {
        // The page goes first because its tick picks up changed fake input, start() having polled
        // just once. The dialog then looks for a press; true means that it captured one.
        page.tick(std::nullopt);
        return capture.tick();
    }
    pf::FakeInput& fake = pf::FakeInput::install();
    std::unique_ptr<input_dx8> in;
};

// The low byte is the kind of control, the next one its number: 0x1100 is kind 0, number 0x11. The
// tests below use kind 0 for keys and buttons, 2 and 3 for the positive and negative half of an
// axis, 8 and 10 for hat up and left.
std::uint8_t kind(std::uint32_t code) { return code & 0xFF; }
std::uint8_t number(std::uint32_t code) { return (code >> 8) & 0xFF; }

}  // namespace

TEST_F(ControllerPage, KeyboardCaptureMovesADuplicateAndIgnoresExcludedKeys)
{
    start();
    ButtonPageModel page(0);
    page.showController(0);
    EXPECT_EQ(page.deviceEntries(), std::vector<std::string>{"Keyboard"});
    EXPECT_FALSE(page.enabled(kIdDeviceBox));
    EXPECT_TRUE(page.enabled(actionTable()[0].buttonId));
    EXPECT_EQ(page.texts()[0], "W");  // default code of action 0: key 0x11
    ASSERT_NE(page.captureDevice(), nullptr);

    CaptureModel capture(page.guid());
    capture.open();
    page.setCaptureRunning(true);
    // Excluded keys leave the dialog open.
    for (std::uint8_t key : {pf::KeyReturn, pf::KeySpace, pf::KeyLWin, pf::KeyEscape}) {
        fake.setKey(key, true);
        EXPECT_FALSE(step(page, capture)) << int(key);
        // Each key is let go and stepped once, so that the next refusal is due to the next key and
        // not to one still held.
        fake.setKey(key, false);
        EXPECT_FALSE(step(page, capture));
    }
    // "E" is action 7's default (0x12): action 0 takes it, action 7 is left
    // without a key.
    fake.setKey(pf::KeyE, true);
    ASSERT_TRUE(step(page, capture));
    page.setCaptureRunning(false);
    page.applyCapture(0, capture.result());
    const settingsCodes codes = *settingsControllerCodes(0);
    EXPECT_EQ(kind(codes[0]), 0);
    EXPECT_EQ(number(codes[0]), pf::KeyE);
    EXPECT_EQ(codes[0] >> 16, kSettingsKeyboardCodes[0] >> 16);  // bytes 2 and 3 stay
    // Kind 0xFF with number 0 means that the action has no control; its text is then empty.
    EXPECT_EQ(kind(codes[7]), 0xFF);
    EXPECT_EQ(number(codes[7]), 0);
    EXPECT_EQ(codes[7] >> 16, kSettingsKeyboardCodes[7] >> 16);
    EXPECT_EQ(page.texts()[0], "E");
    EXPECT_EQ(page.texts()[7], "");
    EXPECT_EQ(settingsKeyboardCodes()[0], codes[0]);
}

TEST_F(ControllerPage, AHeldControlCountsOnlyAfterItWasReleased)
{
    start();
    ButtonPageModel page(0);
    page.showController(0);
    // The key goes down and the page ticks before the dialog opens, so the dialog starts with the
    // key already held.
    fake.setKey(pf::KeyA, true);
    page.tick(std::nullopt);
    CaptureModel capture(page.guid());
    capture.open();
    EXPECT_FALSE(step(page, capture));
    EXPECT_FALSE(step(page, capture));
    fake.setKey(pf::KeyA, false);
    // The release needs a step of its own: let go and pressed again between two ticks, the key
    // would look held throughout.
    EXPECT_FALSE(step(page, capture));
    fake.setKey(pf::KeyA, true);
    ASSERT_TRUE(step(page, capture));
    EXPECT_EQ(capture.result(), pf::KeyA);
}

TEST_F(ControllerPage, PadControlsBecomeCodes)
{
    // X, Y, a hat and four buttons.
    const pf::InputGuid g = fake.addJoystick("Stick Pad", 2, 4, 1);
    start();
    ButtonPageModel page(1);
    page.showController(1);
    // Entry 0 is "--", no device, so the first pad is entry 1.
    ASSERT_EQ(page.deviceEntries().size(), 2u);
    EXPECT_EQ(page.deviceEntries()[1], "Stick Pad");
    page.selectDevice(1);
    EXPECT_EQ(settingsControllerRecord(1).guid, g);
    EXPECT_TRUE(page.enabled(kIdDefault));

    struct Case {
        std::function<void(bool)> press;
        int kind;
        int number;
    };
    // Axes run from 0 to 65535 with 32768 as the centre, so 0 is fully negative and gives kind 3.
    // Hat angles are hundredths of a degree clockwise from up: 27000 is 270 degrees, left, kind
    // 10.
    const Case cases[] = {
        {[&](bool on) { fake.setAxis(g, 1, on ? 0 : 32768); }, 3, 1},       // stick up: Y negative
        {[&](bool on) { fake.setAxis(g, 0, on ? 65535 : 32768); }, 2, 0},   // stick right: X positive
        {[&](bool on) { fake.setHat(g, 0, on ? 27000 : pf::kInputHatCentred); }, 10, 0},  // hat left
        {[&](bool on) { fake.setHat(g, 0, on ? 0 : pf::kInputHatCentred); }, 8, 0},       // hat up
        {[&](bool on) { fake.setButton(g, 3, on); }, 0, 3},
    };
    for (const Case& c : cases) {
        CaptureModel capture(page.guid());
        capture.open();
        // A step with nothing pressed lets the dialog see the control go from released to pressed.
        EXPECT_FALSE(step(page, capture));
        c.press(true);
        bool done = false;
        // The press may take up to three steps to count; the exact tick is not part of the test.
        for (int i = 0; i < 3 && !done; ++i)
            done = step(page, capture);
        ASSERT_TRUE(done);
        page.applyCapture(5, capture.result());
        const std::uint32_t code = (*settingsControllerCodes(1))[5];
        EXPECT_EQ(kind(code), c.kind);
        EXPECT_EQ(number(code), c.number);
        // Released and ticked, so that the next case's dialog does not open on a held control.
        c.press(false);
        page.tick(std::nullopt);
    }
}

TEST_F(ControllerPage, AxisNumbersFollowTheStoredOrder)
{
    // X, Y, Z, Rx, Ry: numbered 0, 1, 4, 2, 3.
    fake.addJoystick("Five Axes", 5, 2, 0);
    start();
    const auto* d = in->device(qul::peripheral::device_game_controller, 0);
    ASSERT_NE(d, nullptr);
    // Pairs of control type and expected axis number. The type is the positive half and the type
    // plus one the negative: Z is type 8, giving kind 2 and number 4, and type 9 gives kind 3.
    const int expected[][2] = {{4, 0}, {6, 1}, {8, 4}, {10, 2}, {12, 3}};
    for (const auto& e : expected) {
        const auto code = controlToCode(*d, d->find_control(e[0], 0));
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->first, 2);
        EXPECT_EQ(code->second, e[1]) << e[0];
        const auto neg = controlToCode(*d, d->find_control(e[0] + 1, 0));
        EXPECT_EQ(neg->first, 3);
        EXPECT_EQ(controlForCode(*d, settingsCode(2, static_cast<std::uint8_t>(e[1]), 0, 0)),
                  d->find_control(e[0], 0));
    }
    EXPECT_EQ(controlForCode(*d, settingsCode(8, 0, 0, 0)), -1);  // no hat
}

TEST_F(ControllerPage, TwinPadsAndDetachedDevices)
{
    const pf::InputGuid a = fake.addJoystick("Twin", 2, 4, 0);
    fake.addJoystick("Twin", 2, 4, 0);
    start();
    // Record 1 holds a device that is not attached.
    settingsSetControllerRecord(1, settingsGuid{1, 2, 3}, nullptr);
    ButtonPageModel page(1);
    page.showController(1);
    std::vector<std::string> want = {"--", "Twin", "Twin - 2"};
    EXPECT_EQ(page.deviceEntries(), want);
    EXPECT_EQ(page.deviceSelection(), 0);
    // The absent device is cleared from the stored record too, and the codes return to the pad
    // defaults.
    EXPECT_EQ(settingsControllerRecord(1).guid, settingsGuid{});
    EXPECT_EQ(settingsControllerRecord(1).codes, kSettingsPadCodes);
    EXPECT_FALSE(page.enabled(kIdDefault));
    EXPECT_EQ(page.playerEntries(), std::vector<std::string>{"Controller 1"});

    // A device held by another pad record moves to this one.
    settingsSetControllerRecord(2, a, "Twin");
    const auto& guids = page.deviceGuids();
    // Twins differ only by guid, so the entry is looked up by guid; deviceGuids() shares its
    // indices with the device list.
    page.selectDevice(static_cast<int>(std::find(guids.begin(), guids.end(), a) - guids.begin()));
    EXPECT_EQ(settingsControllerRecord(1).guid, a);
    EXPECT_EQ(settingsControllerRecord(2).guid, settingsGuid{});
}

TEST_F(ControllerPage, XInputAndDirectInput)
{
    const pf::InputGuid g = fake.addJoystick("Pad", 2, 4, 0);
    start();
    ButtonPageModel page(1);
    page.showController(1);
    page.selectDevice(1);
    ASSERT_EQ(settingsControllerRecord(1).guid, g);
    EXPECT_FALSE(page.texts()[0].empty());

    page.onXInput();
    EXPECT_TRUE(settingsUseXInput());
    // Switching to XInput gives up the chosen device and replaces the codes.
    EXPECT_EQ(settingsControllerRecord(1).guid, settingsGuid{});
    EXPECT_EQ(page.deviceSelection(), 0);
    for (const std::string& t : page.texts())
        EXPECT_TRUE(t.empty());
    EXPECT_FALSE(page.enabled(actionTable()[0].buttonId));
    EXPECT_FALSE(page.enabled(kIdPicture));
    EXPECT_EQ(*settingsControllerCodes(1), kSettingsXInputCodes);

    page.onDirectInput();
    EXPECT_FALSE(settingsUseXInput());
    EXPECT_TRUE(page.enabled(actionTable()[0].buttonId));
    // Switching back does not bring the earlier pad back; it has to be selected again.
    EXPECT_EQ(page.deviceSelection(), 0);
}

TEST_F(ControllerPage, DefaultsRestoreTheLayout)
{
    const pf::InputGuid g = fake.addJoystick("Pad", 2, 12, 0);
    start();
    ButtonPageModel page(1);
    page.showController(1);
    page.selectDevice(1);
    settingsCodes codes = *settingsControllerCodes(1);
    // Moves action 0 to button 9, one of the pad's twelve, so that onDefault() has a change to
    // undo. The codes are reset but the device stays.
    codes[0] = settingsCode(0, 9, 0, 0);
    settingsSetControllerCodes(codes, 1);
    page.onDefault();
    EXPECT_EQ(settingsControllerRecord(1).codes, kSettingsPadCodes);
    EXPECT_EQ(settingsControllerRecord(1).guid, g);
}

TEST_F(ControllerPage, PressedControlsAndTheHotSpotLightThePicture)
{
    const pf::InputGuid g = fake.addJoystick("Pad", 2, 4, 0);
    start();
    ButtonPageModel page(1);
    page.showController(1);
    page.selectDevice(1);
    // A sample point that button 0 lights: it must change while the button is held and return to
    // this colour afterwards.
    const qul::graphic::colour before = page.picture().working().get_pixel(199, 101);
    fake.setButton(g, 0, true);  // default code of action 0
    page.tick(std::nullopt);
    EXPECT_TRUE(page.tick(std::nullopt) || page.lightMask() != 0);
    EXPECT_EQ(page.lightMask(), 1u);
    EXPECT_NE(page.picture().working().get_pixel(199, 101), before);
    fake.setButton(g, 0, false);
    page.tick(std::nullopt);
    EXPECT_EQ(page.lightMask(), 0u);
    EXPECT_EQ(page.picture().working().get_pixel(199, 101), before);

    // The cursor over the B button (action 1).
    page.tick(std::make_pair(216, 117));
    EXPECT_EQ(page.hotSpot(), 1);
    // Bit n of the mask stands for action n, so action 1 gives 2. The cursor alone lights it, with
    // no button pressed.
    EXPECT_EQ(page.lightMask(), 2u);
    page.tick(std::make_pair(2, 2));
    EXPECT_EQ(page.hotSpot(), -1);
}

TEST_F(ControllerPage, WithoutAnInputObjectNothingIsCaptured)
{
    // start() is left out on purpose: with no input object the page and the dialog must still tick
    // without reporting anything.
    ButtonPageModel page(1);
    page.showController(1);
    EXPECT_EQ(page.deviceEntries(), std::vector<std::string>{"--"});
    EXPECT_EQ(page.captureDevice(), nullptr);
    EXPECT_FALSE(page.tick(std::nullopt));
    CaptureModel capture(page.guid());
    capture.open();
    EXPECT_FALSE(capture.tick());
}

}  // namespace settingsTool
