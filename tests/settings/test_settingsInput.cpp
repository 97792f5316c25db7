/*
 * Drives input_dx8 against a fake platform layer and reads the results back through its devices. A
 * test installs the fake, adds its pads and calls start(), then changes the fake's state and
 * polls, because a change shows in the devices only after a poll. Controls are addressed by a flat
 * index, and control_kind and find_control translate between that index and a pair of kind and
 * number.
 */
#include "settingsTestEnv.h"
#include "settings/qul/peripheral/input.h"

using namespace qul::peripheral;

namespace {

class SettingsInput : public settingsTest::Machine {
protected:
    input_joystick_dx8* pad(int index = 0) const
    {
        // The cast is unchecked and relies on the device kind asked for. A null from device()
        // passes through unchanged.
        return static_cast<input_joystick_dx8*>(in->device(device_game_controller, index));
    }
    // Two polls: the first acquires, the second reads.
    void start()
    {
        in = std::make_unique<input_dx8>();
        ASSERT_TRUE(in->register_window(pf::kNoWindow));
        in->poll();
    }
    std::unique_ptr<input_dx8> in;
};

// The middle of the axis range 0 to 65535.
constexpr std::uint32_t kCentre = 32768;

}  // namespace

TEST_F(SettingsInput, DevicesAndTheirControls)
{
    auto& fake = pf::FakeInput::install();
    // Two axes, four buttons and one hat. An axis gives two controls, a hat four and a button one.
    fake.addJoystick("Pad", 2, 4, 1);
    start();
    EXPECT_EQ(input_dx8::current(), in.get());
    EXPECT_EQ(in->count(device_keyboard), 1);
    ASSERT_EQ(in->count(device_game_controller), 1);
    EXPECT_TRUE(in->present(device_game_controller, 0));
    EXPECT_FALSE(in->present(device_game_controller, 1));
    EXPECT_EQ(in->count(device_mouse), 0);

    input_joystick_dx8* p = pad();
    EXPECT_EQ(p->name(), "Pad");
    EXPECT_EQ(p->type(), device_game_controller);
    // X and Y (negative first), the hat (up, right, down, left), 4 buttons.
    ASSERT_EQ(p->control_count(), 2 * 2 + 4 + 4);
    // Expected kinds by control index: X is 5 and 4, Y is 7 and 6, the hat's four directions are
    // 19, 17, 18 and 16, and each button is 1.
    const int kinds[] = {5, 4, 7, 6, 19, 17, 18, 16, 1, 1, 1, 1};
    for (int c = 0; c < p->control_count(); ++c) {
        int kind = -1, number = -1;
        ASSERT_TRUE(p->control_kind(c, kind, number));
        EXPECT_EQ(kind, kinds[c]) << c;
    }
    EXPECT_EQ(p->control_name(0), "X Axis -");
    EXPECT_EQ(p->control_name(5), "Hat Switch R");
    EXPECT_EQ(p->control_name(11), "Button 4");
    // Numbers count from 0, so kind 1 with number 3 is the fourth button, at 4 axis controls + 4
    // hat controls + 3 = 11. Kind 8 belongs to the Z axis, which this pad lacks, so the answer is
    // -1.
    EXPECT_EQ(p->find_control(1, 3), 11);
    EXPECT_EQ(p->find_control(8, 0), -1);

    in.reset();
    EXPECT_EQ(input_dx8::current(), nullptr);
}

TEST_F(SettingsInput, AxisThresholdsAndHats)
{
    auto& fake = pf::FakeInput::install();
    const pf::InputGuid g = fake.addJoystick("Pad", 2, 2, 1);
    start();
    input_joystick_dx8* p = pad();
    // Axes and hat are put at rest before the button change makes the pad report, so later
    // readings come only from what the test moves.
    fake.setAxis(g, 0, kCentre);
    fake.setAxis(g, 1, kCentre);
    fake.setHat(g, 0, pf::kInputHatCentred);
    fake.setButton(g, 0, true);  // a change: the pad reports from now on
    in->poll();
    EXPECT_TRUE(p->pressed(p->find_control(1, 0)));

    struct Case {
        std::uint32_t x;
        float neg;
        float pos;
    };
    // The middle half of the range gives nothing in either direction.
    const Case cases[] = {{16384, 0.0f, 0.0f}, {49151, 0.0f, 0.0f}, {0, 1.0f, 0.0f},
                          {8192, 0.5f, 0.0f}, {65535, 0.0f, 1.0f}, {57343, 0.0f, 0.5f}};
    for (const Case& c : cases) {
        fake.setAxis(g, 0, c.x);
        in->poll();
        // The value rises from 0 at the edge of the dead middle to 1 at the end of the range. For
        // 8192 it is (16384 - 8192) / 16384 = 0.5, and for 57343 it is (57343 - 49151) / 16384 =
        // 0.5 in the other direction.
        EXPECT_NEAR(p->value(0), c.neg, 1e-3) << c.x;
        EXPECT_NEAR(p->value(1), c.pos, 1e-3) << c.x;
    }
    // A lower threshold widens the dead middle.
    p->set_threshold(1, 0.25f);
    // With 0.25 only the outer quarter of each half counts. 65535 - 57343 = 8192 is just that
    // quarter, so the position that gave 0.5 before now sits on the edge and gives 0.
    fake.setAxis(g, 0, 57343);
    in->poll();
    EXPECT_FLOAT_EQ(p->value(1), 0.0f);
    p->set_threshold(1, 2.0f);  // out of range: ignored

    // Hat: up 4, right 5, down 6, left 7; diagonals light two.
    struct Hat {
        std::uint32_t v;
        bool up, right, down, left;
    };
    // Hat angles are hundredths of a degree, clockwise from up: 4500 is 45 degrees, halfway
    // between up and right, so both are lit.
    const Hat hats[] = {{0, true, false, false, false},     {4500, true, true, false, false},
                        {9000, false, true, false, false},  {18000, false, false, true, false},
                        {27000, false, false, false, true}, {31500, true, false, false, true},
                        {pf::kInputHatCentred, false, false, false, false}};
    for (const Hat& h : hats) {
        fake.setHat(g, 0, h.v);
        in->poll();
        EXPECT_EQ(p->pressed(4), h.up) << h.v;
        EXPECT_EQ(p->pressed(5), h.right) << h.v;
        EXPECT_EQ(p->pressed(6), h.down) << h.v;
        EXPECT_EQ(p->pressed(7), h.left) << h.v;
    }
}

TEST_F(SettingsInput, APadReportsNothingUntilItsStateFirstChanges)
{
    auto& fake = pf::FakeInput::install();
    // Triggers on the Z axis resting at one end.
    const pf::InputGuid g = fake.addJoystick("Pad", 3, 2, 0);
    // At its end before the first poll, this axis would count as pressed if the pad reported at
    // once.
    fake.setAxis(g, 2, 65535);
    start();
    input_joystick_dx8* p = pad();
    const int zPos = p->find_control(8, 0);
    // Further polls alone do not start the reporting while the state stays the same.
    in->poll();
    in->poll();
    EXPECT_FALSE(p->pressed(zPos));
    // The change is on a button, yet it also brings the untouched axis into view.
    fake.setButton(g, 1, true);
    in->poll();
    EXPECT_TRUE(p->pressed(zPos));  // from now on the resting trigger shows
}

TEST_F(SettingsInput, AtMostEightDevicesAreTaken)
{
    auto& fake = pf::FakeInput::install();
    for (int i = 0; i < 9; ++i)
        fake.addJoystick("Pad " + std::to_string(i), 2, 2, 0);
    start();
    // The limit covers both kinds together: one keyboard leaves room for seven of the nine pads.
    EXPECT_EQ(in->count(device_keyboard) + in->count(device_game_controller), 8);
}

TEST_F(SettingsInput, KeyboardKeysFromThePlatformAndFromTheDialog)
{
    auto& fake = pf::FakeInput::install();
    start();
    input_device_dx8* k = in->device(device_keyboard, 0);
    ASSERT_NE(k, nullptr);
    // A key's code is its control index, so the codes run from 0 to 0xDD and pf::KeyA can be
    // passed straight to value() and pressed().
    EXPECT_EQ(k->control_count(), 0xDD + 1);
    EXPECT_EQ(k->control_name(pf::KeyA), "A");
    fake.setKey(pf::KeyA, true);
    in->poll();
    EXPECT_TRUE(k->pressed(pf::KeyA));
    EXPECT_FLOAT_EQ(k->value(pf::KeyA), 1.0f);
    fake.setKey(pf::KeyA, false);
    // The dialog's feed is a second source beside the platform's keys. One poll shows a release
    // from the first and a press from the second.
    keyboard_feed_set(pf::KeyDown, true);
    in->poll();
    EXPECT_FALSE(k->pressed(pf::KeyA));
    EXPECT_TRUE(k->pressed(pf::KeyDown));
    keyboard_feed_clear();
    in->poll();
    EXPECT_FALSE(k->pressed(pf::KeyDown));
    // An index past the last key reads as not pressed.
    EXPECT_FALSE(k->pressed(400));
    int kind = 0, number = 0;
    ASSERT_TRUE(k->control_kind(pf::KeyDown, kind, number));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(number, pf::KeyDown);
}

TEST_F(SettingsInput, WithoutThePlatformLayerThereAreNoDevices)
{
    pf::FakeInput::install().failCreate = true;
    // A local object hides the fixture's `in`, because start() asserts that register_window
    // succeeds. After the failure, the calls below must still work: counts are 0, devices are null
    // and poll() returns true.
    input_dx8 in;
    EXPECT_FALSE(in.register_window(pf::kNoWindow));
    EXPECT_EQ(in.count(device_keyboard), 0);
    EXPECT_EQ(in.device(device_game_controller, 0), nullptr);
    EXPECT_TRUE(in.poll());
}

TEST_F(SettingsInput, UnpluggedPadsLeaveTheListOnRefresh)
{
    auto& fake = pf::FakeInput::install();
    const pf::InputGuid a = fake.addJoystick("A", 2, 2, 0);
    fake.addJoystick("B", 2, 2, 0);
    start();
    ASSERT_EQ(in->count(device_game_controller), 2);
    fake.unplug(a);
    // The list closes up after a refresh, so index 0 now means "B". An index therefore does not
    // identify a pad across refreshes, while its identifier does.
    in->refresh();
    ASSERT_EQ(in->count(device_game_controller), 1);
    EXPECT_EQ(in->device(device_game_controller, 0)->name(), "B");
    EXPECT_EQ(in->find(a), nullptr);
}
