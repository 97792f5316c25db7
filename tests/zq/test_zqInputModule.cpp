/*
 * Checks the input module against the fake input back end from the fixture, and at the end once
 * against the real one. A test sets the fake, calls frame() to move clock and stamp, calls
 * update() on a device and then reads its values. Devices come out of the module by index with a
 * reference that the test must give back. The cases cover the index layout, the conversion of raw
 * readings, plugging and unplugging, stop, the stamps and the queue of arrivals.
 */
#include "test_zqInputFixture.h"

#include <cmath>

#include "zq/zqInputWatcher.h"

using namespace inputtest;

namespace {

constexpr float kPi = 3.14159265f;

// The module works on env's application, so env is declared before it and outlives it. held has
// one entry per reference taken, so the same pointer may stand in it several times.
class zqInputModuleTest : public ::testing::Test {
protected:
    void makeModule(bool xinput)
    {
        module = std::make_unique<zqInputModule>(xinput, env.app.get());
        ASSERT_EQ(module->start2(), 0u);
    }
    // A frame of the module and the stamp.
    void frame()
    {
        // The clock moves first because frameStep takes the new stamp from it, and a device reads
        // its hardware again only under a new stamp.
        clock.advanceMs(16);
        module->frameStep();
    }
    // The cast is unchecked, so T must match what sits at that index. Each call that finds a
    // device takes one more reference and queues it for TearDown; null is passed through and not
    // queued.
    template <class T = zqInputDevice>
    T* device(std::uint32_t index)
    {
        zqInputDevice* d = module->getDevice(index);
        if (d)
            held.push_back(d);
        return static_cast<T*>(d);
    }
    void TearDown() override
    {
        for (zqInputDevice* d : held)
            d->release();
        module.reset();
    }

    TestClock clock;
    InputApp env;
    std::unique_ptr<zqInputModule> module;
    std::vector<zqInputDevice*> held;
};

}  // namespace

TEST_F(zqInputModuleTest, StartWaitsForTheWindowAndFailsWithoutInput)
{
    zqInputModule early(false, nullptr);
    EXPECT_EQ(early.start2(), 2u);
    EXPECT_FALSE(early.started());

    env.fake->failCreate = true;
    zqInputModule failing(false, env.app.get());
    EXPECT_EQ(failing.start2(), 5u);
    env.fake->failCreate = false;
}

TEST_F(zqInputModuleTest, IndicesWithAndWithoutTheSlotPath)
{
    const pf::InputGuid plain = env.fake->addJoystick("Plain Pad", 2, 4, 0);
    // The first three numbers are axes, buttons and hats. The last one ties this pad to slot 0, so
    // it can be reached by either path.
    const pf::InputGuid twin = env.fake->addJoystick("Twin Pad", 4, 10, 1, 0);
    (void)plain;
    (void)twin;

    makeModule(false);
    EXPECT_EQ(module->getDeviceCount(), 32u);
    EXPECT_EQ(module->firstDirectIndex(), 0u);
    // Both controllers on the joystick path, then keyboard and mouse.
    ASSERT_TRUE(module->hasDevice(0));
    ASSERT_TRUE(module->hasDevice(1));
    EXPECT_EQ(device(0)->kind, zqInputKindController);
    EXPECT_EQ(device(1)->typeCode, zqInputTypeDIController);
    EXPECT_EQ(device(2)->kind, zqInputKindKeyboard);
    EXPECT_EQ(device(3)->kind, zqInputKindMouse);
    EXPECT_EQ(module->getKeyboard(3), nullptr);
    zqDIKeyboard* keyboard = module->getKeyboard(2);
    ASSERT_NE(keyboard, nullptr);
    keyboard->release();
    EXPECT_EQ(module->getDevice(4), nullptr);
    EXPECT_EQ(module->getDevice(99), nullptr);
    EXPECT_EQ(module->takeChanged(), 1);
    EXPECT_EQ(module->takeChanged(), 0);
    for (zqInputDevice* d : held)
        d->release();
    // Without the clear, TearDown would release the same references a second time.
    held.clear();
    module.reset();

    makeModule(true);
    // The slot path puts four indices in front, 32 + 4 = 36. The plain pad moves from 0 to 4 and
    // the twin from 1 to 0; with the twin off the joystick path, keyboard and mouse follow at 5
    // and 6.
    EXPECT_EQ(module->getDeviceCount(), 36u);
    EXPECT_EQ(module->firstDirectIndex(), 4u);
    // The twin is read on the slot path only.
    EXPECT_FALSE(module->hasDevice(0));
    ASSERT_TRUE(module->hasDevice(4));
    EXPECT_EQ(device(4)->kind, zqInputKindController);
    EXPECT_EQ(device(5)->kind, zqInputKindKeyboard);
    EXPECT_EQ(device(6)->kind, zqInputKindMouse);
    EXPECT_FALSE(module->hasDevice(7));
    zqInputDevice* pad = device(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->typeCode, zqInputTypeXInputGamepad);
    EXPECT_EQ(device(1), nullptr);
}

TEST_F(zqInputModuleTest, JoystickPathValues)
{
    const pf::InputGuid id = env.fake->addJoystick("Pad", 4, 6, 2);
    makeModule(false);
    auto* c = device<zqDIController>(0);
    ASSERT_NE(c, nullptr);
    // Axes in the order X, Y, Rx, ...; the fake's third axis is Z, so the
    // controller's third axis is the fake's fourth (Rx).
    EXPECT_EQ(c->axisCount(), 4u);
    EXPECT_EQ(c->buttonCount(), 6u);
    EXPECT_EQ(c->hatCount(), 2u);
    EXPECT_EQ(c->triggerCount(), 0u);

    // The raw value is taken relative to 32768, anything within 8192 of it reads 0, and the rest
    // is stretched over 32768 - 8192 = 24576. So 50000 gives 17232, less 8192 is 9040, and 9040 /
    // 24576 is about 0.368. Raw 0 reaches exactly -1, while 65535 ends at 24575 / 24576.
    struct Case {
        std::uint32_t raw;
        float expected;
    } cases[] = {
        {40000, 0.0f},                         // 7232 from the centre: dead zone
        {50000, (17232.0f - 8192.0f) / 24576.0f},
        {65535, (32767.0f - 8192.0f) / 24576.0f},
        {0, -1.0f},
        {32768, 0.0f},
    };
    for (const Case& k : cases) {
        env.fake->setAxis(id, 0, k.raw);
        env.fake->setAxis(id, 3, k.raw);
        frame();
        ASSERT_EQ(c->update(), 0);
        EXPECT_FLOAT_EQ(c->axis(0), k.expected) << k.raw;
        EXPECT_FLOAT_EQ(c->axis(2), k.expected) << k.raw;
    }
    EXPECT_NEAR(c->axis(2), 0.0f, 1e-6f);
    EXPECT_EQ(c->axis(9), 0.0f);

    // Raw hat values are hundredths of a degree clockwise from up; the result is in radians
    // counter-clockwise from right. 18000 gives 90 - 180 = -90 degrees, which wraps to 270, or 3 *
    // pi / 2. A centred hat reads 25.132742, beyond a full turn, so it cannot pass for a
    // direction.
    struct HatCase {
        std::uint32_t raw;
        float expected;
    } hats[] = {
        {9000, 0.0f}, {0, kPi / 2}, {18000, 3 * kPi / 2}, {27000, kPi}, {0xFFFFFFFFu, 25.132742f},
    };
    for (const HatCase& h : hats) {
        env.fake->setHat(id, 1, h.raw);
        frame();
        c->update();
        EXPECT_NEAR(c->hat(1), h.expected, 1e-5f) << h.raw;
    }
    EXPECT_FLOAT_EQ(c->hat(2), 12.566371f);

    env.fake->setButton(id, 5, true);
    frame();
    c->update();
    EXPECT_TRUE(c->isButtonDown(5));
    EXPECT_FALSE(c->isButtonDown(4));
    EXPECT_FALSE(c->isButtonDown(6));

    // One read per stamp: a change within the frame is not seen.
    env.fake->setButton(id, 5, false);
    c->update();
    EXPECT_TRUE(c->isButtonDown(5));
    frame();
    c->update();
    EXPECT_FALSE(c->isButtonDown(5));
}

TEST_F(zqInputModuleTest, SlotPathValues)
{
    env.fake->connectSlot(1);
    makeModule(true);
    auto* pad = device<zqXInputPad>(1);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->buttonCount(), 14u);
    EXPECT_EQ(pad->triggerCount(), 2u);
    EXPECT_EQ(pad->axisCount(), 4u);
    EXPECT_EQ(pad->hatCount(), 0u);

    pf::XInputState s;
    s.thumbLX = 5000;
    s.thumbLY = 9000;
    s.thumbRX = 5000;
    s.thumbRY = 8000;  // inside the right stick's larger dead zone
    // 30 still counts as released, while 31 comes through, divided by 255 without subtracting the
    // threshold.
    s.leftTrigger = 30;
    s.rightTrigger = 31;
    s.buttons = pf::XInputA | pf::XInputDpadUp | pf::XInputY;
    env.fake->setSlotState(1, s);
    frame();
    pad->update();
    EXPECT_FLOAT_EQ(pad->axis(0), 5000.0f / 32767.0f);
    EXPECT_FLOAT_EQ(pad->axis(1), 9000.0f / 32767.0f);
    EXPECT_EQ(pad->axis(2), 0.0f);
    EXPECT_EQ(pad->axis(3), 0.0f);
    EXPECT_EQ(pad->trigger(0), 0.0f);
    EXPECT_FLOAT_EQ(pad->trigger(1), 31.0f / 255.0f);
    EXPECT_EQ(pad->trigger(2), 0.0f);
    // Button indices close the gap that the XInput mask has below A: d-pad up is bit 0 and index
    // 0, but A is bit 12 and index 10, Y bit 15 and index 13.
    EXPECT_TRUE(pad->isButtonDown(0));   // d-pad up
    EXPECT_TRUE(pad->isButtonDown(10));  // A
    EXPECT_TRUE(pad->isButtonDown(13));  // Y
    EXPECT_FALSE(pad->isButtonDown(11));

    // Only Y changes, from 9000 to 7000, yet axis 0 also drops from 5000 / 32767 to 0: the dead
    // zone judges the stick as a whole, not each axis by itself.
    s.thumbLY = 7000;
    env.fake->setSlotState(1, s);
    frame();
    pad->update();
    EXPECT_EQ(pad->axis(0), 0.0f);
    EXPECT_EQ(pad->axis(1), 0.0f);

    // Unplugged: the pad reads as disconnected, the frame forgets it and
    // the mask changes.
    module->takeChanged();
    env.fake->disconnectSlot(1);
    frame();
    pad->update();  // the game's read finds it gone
    EXPECT_FALSE(pad->isConnected());
    // The module drops the slot in its frame step, so one more frame has to follow the failed
    // read.
    frame();
    EXPECT_EQ(module->xinputMask(), 0);
    EXPECT_EQ(module->takeChanged(), 1);
    env.fake->connectSlot(1);
    frame();
    EXPECT_EQ(module->xinputMask(), 2);
    auto* again = device<zqXInputPad>(1);
    ASSERT_NE(again, nullptr);
    // held still keeps a reference to the old pad, so its memory cannot have been reused and a
    // different pointer proves a new object.
    EXPECT_NE(again, pad);
    EXPECT_TRUE(again->isConnected());
}

TEST_F(zqInputModuleTest, PluggedInWhileRunningAndUnplugged)
{
    makeModule(false);
    EXPECT_EQ(module->takeChanged(), 1);
    frame();
    EXPECT_EQ(module->takeChanged(), 0);
    // Keyboard and mouse only.
    EXPECT_TRUE(module->hasDevice(0));
    EXPECT_TRUE(module->hasDevice(1));
    EXPECT_FALSE(module->hasDevice(2));

    const pf::InputGuid id = env.fake->addJoystick("Late Pad", 2, 4, 0);
    frame();
    EXPECT_EQ(module->takeChanged(), 1);
    EXPECT_EQ(module->takeChanged(), 0);
    ASSERT_TRUE(module->hasDevice(2));
    auto* c = device<zqDIController>(2);
    ASSERT_NE(c, nullptr);
    env.fake->setButton(id, 1, true);
    frame();
    c->update();
    EXPECT_TRUE(c->isButtonDown(1));

    env.fake->unplug(id);
    frame();
    // No further frame is needed before index 2 is empty. c itself stays usable through the
    // reference in held and reads as disconnected with its button up.
    c->update();
    EXPECT_FALSE(c->isConnected());
    EXPECT_FALSE(c->isButtonDown(1));
    EXPECT_FALSE(module->hasDevice(2));
    EXPECT_EQ(module->takeChanged(), 1);
    EXPECT_EQ(module->getDevice(2), nullptr);

    // Back again: a new record and a new object.
    env.fake->replug(id);
    frame();
    EXPECT_EQ(module->takeChanged(), 1);
    ASSERT_TRUE(module->hasDevice(2));
    auto* back = device<zqDIController>(2);
    ASSERT_NE(back, nullptr);
    frame();
    back->update();
    EXPECT_TRUE(back->isConnected());
    EXPECT_TRUE(back->isButtonDown(1));
}

TEST_F(zqInputModuleTest, AControllerGoneUnreadComesBackOnArrival)
{
    const pf::InputGuid id = env.fake->addJoystick("Spare", 2, 2, 0);
    makeModule(false);
    ASSERT_TRUE(module->hasDevice(0));
    // Nobody reads it while it is away.
    env.fake->unplug(id);
    frame();
    env.fake->replug(id);
    frame();
    // The object is requested only after the return, so no failed read has told the module about
    // the loss; index 0 must work all the same.
    auto* c = device<zqDIController>(0);
    ASSERT_NE(c, nullptr);
    env.fake->setButton(id, 0, true);
    frame();
    c->update();
    EXPECT_TRUE(c->isConnected());
    EXPECT_TRUE(c->isButtonDown(0));
}

TEST_F(zqInputModuleTest, KeyboardKeysTextAndMouse)
{
    makeModule(false);
    zqDIKeyboard* keyboard = module->getKeyboard(0);
    ASSERT_NE(keyboard, nullptr);
    held.push_back(keyboard);
    EXPECT_EQ(keyboard->buttonCount(), 255u);
    env.fake->setKey(pf::KeyW, true);
    env.fake->setKey(pf::KeyLControl, true);
    frame();
    keyboard->update();
    EXPECT_TRUE(keyboard->isButtonDown(pf::KeyW));
    EXPECT_FALSE(keyboard->isButtonDown(pf::KeyS));
    EXPECT_FALSE(keyboard->isButtonDown(255));

    // The window's rings: other keys are skipped, arrows and function keys
    // come as codes, characters after the keys.
    const pf::WindowHandle h = env.handle();
    pf::sendMessage(h, pf::MsgKeyDown, 'Q', 0);
    pf::sendMessage(h, pf::MsgKeyDown, pf::VkLeft, 0);
    pf::sendMessage(h, pf::MsgKeyDown, pf::VkF1 + 2, 0);
    pf::sendMessage(h, pf::MsgChar, 'x', 0);
    // Codes have the top bit set, which separates them from characters: the left arrow is
    // 0x8000001B and F3 is 0x80000003, while 'x' comes as itself. 0 means that nothing is left to
    // read. Left control is down on the fake, hence the flag.
    std::uint32_t flags = 0;
    EXPECT_EQ(keyboard->readKey(flags), 0x8000001Bu);
    EXPECT_EQ(flags, zqDIKeyboard::kCtrlFlag);
    EXPECT_EQ(keyboard->readKey(flags), 0x80000003u);
    EXPECT_EQ(keyboard->readKey(flags), static_cast<std::uint32_t>('x'));
    EXPECT_EQ(keyboard->readKey(flags), 0u);

    auto* mouse = device<zqDIMouse>(1);
    ASSERT_NE(mouse, nullptr);
    env.fake->moveMouse(64, -48, 127);
    env.fake->setMouseButton(0, true);
    frame();
    mouse->update();
    // Movement is scaled to 64 / 640 = 0.1 on the first axis and 48 / 480 = 0.1 on the second,
    // whose sign is turned round.
    EXPECT_FLOAT_EQ(mouse->axis(0), 0.1f);
    EXPECT_FLOAT_EQ(mouse->axis(1), 0.1f);
    EXPECT_FLOAT_EQ(mouse->axis(2), 1.0f);
    EXPECT_EQ(mouse->axis(3), 0.0f);
    EXPECT_TRUE(mouse->isButtonDown(0));
    // Movement this large is clamped to -1. Axis 1 returns to 0 because movement counts for one
    // frame and is not summed up.
    env.fake->moveMouse(-100000, 0, 0);
    frame();
    mouse->update();
    EXPECT_FLOAT_EQ(mouse->axis(0), -1.0f);
    EXPECT_EQ(mouse->axis(1), 0.0f);

    // After stop stage 7 the objects that readers still hold read idle.
    module->stop7();
    frame();
    keyboard->update();
    EXPECT_FALSE(keyboard->isConnected());
    EXPECT_FALSE(keyboard->isButtonDown(pf::KeyW));
    EXPECT_EQ(keyboard->readKey(flags), 0u);
}

TEST_F(zqInputModuleTest, StampsAdvanceOncePerFrame)
{
    makeModule(false);
    module->frameStep();
    EXPECT_EQ(zqInputStampCurrent(), inputtest::gNowUs);
    const std::uint64_t before = zqInputStampCurrent();
    module->frameStep();  // clock unchanged: the stamp still moves on
    EXPECT_EQ(zqInputStampCurrent(), before + 1);
    EXPECT_EQ(zqInputStampsSince(before), 1u);
    clock.advanceMs(5);
    module->frameStep();
    EXPECT_EQ(zqInputStampCurrent(), inputtest::gNowUs);
    // A stamp ahead of the current one counts as 1, not as a huge unsigned difference.
    EXPECT_EQ(zqInputStampsSince(zqInputStampCurrent() + 3), 1u);
    EXPECT_EQ(zqInputStampsSince(zqInputStampCurrent() - 7), 7u);
    // The gap no longer fits in 32 bits, and the count stops at 0xFFFFFFFF instead of wrapping.
    inputtest::gNowUs += 0x200000000ull;
    module->frameStep();
    EXPECT_EQ(zqInputStampsSince(before), 0xFFFFFFFFu);
    std::uint64_t mine = 0;
    zqInputStampTake(mine);
    EXPECT_EQ(zqInputStampsSince(mine), 0u);
}

TEST_F(zqInputModuleTest, WatcherQueuesArrivalsOnlyAndBoundsItsList)
{
    makeModule(false);
    EXPECT_EQ(module->watcherInstalled, 1);
    EXPECT_EQ(zqInputWatcherInstall(env.handle()), 0u);  // a second call does nothing
    frame();
    module->arrivalPending = 0;

    zqInputWatcherProc(nullptr, pf::kInputDeviceRemoval, pf::kInputDeviceTypeInterface,
                       pf::kInputGuidHidInterface, u"gone");
    zqInputWatcherProc(nullptr, pf::kInputDeviceArrival, 2, pf::kInputGuidHidInterface, u"volume");
    EXPECT_EQ(zqInputWatcherQueued(), 0u);
    EXPECT_EQ(module->arrivalPending, 0);

    // 300 has to stay above kZqInputWatcherListMax, or the list would not fill up. Arrivals beyond
    // the limit are not queued, and arrivalPending is a flag that stays at 1 however many come.
    for (int i = 0; i < 300; ++i)
        zqInputWatcherProc(nullptr, pf::kInputDeviceArrival, pf::kInputDeviceTypeInterface,
                           pf::kInputGuidHidInterface, u"unknown/device");
    EXPECT_EQ(zqInputWatcherQueued(), kZqInputWatcherListMax);
    EXPECT_EQ(module->arrivalPending, 1);
    module->takeChanged();
    frame();  // delivers: unknown paths add nothing
    EXPECT_EQ(zqInputWatcherQueued(), 0u);
    EXPECT_EQ(module->arrivalPending, 0);
    // The delivery alone reports a change, even though no device was added.
    EXPECT_EQ(module->takeChanged(), 1);
    EXPECT_FALSE(module->hasDevice(2));
}

// The real back end under the dummy video driver: keyboard and mouse are
// found and read, whatever pads the machine has or lacks.
TEST(zqInputModuleSdl, StartsHeadlessWithKeyboardAndMouse)
{
    // A fake left installed would be tested in place of the real back end.
    ASSERT_FALSE(pf::FakeInput::installed());
    TestClock clock;
    NullGame game;
    zqModuleManager manager;
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    app.window().registerClass();
    app.window().createWindow();
    ASSERT_NE(app.window().handle(), pf::kNoWindow);
    zqInputModule module(false, &app);
    ASSERT_EQ(module.start2(), 0u);
    zqInputDevice* keyboard = nullptr;
    zqInputDevice* mouse = nullptr;
    // Pads may sit in front, so the indices are unknown and the whole range is searched. The first
    // keyboard and the first mouse keep the reference from getDevice; any other device gives it
    // back at once.
    for (std::uint32_t i = 0; i < module.getDeviceCount(); ++i) {
        zqInputDevice* d = module.getDevice(i);
        if (!d)
            continue;
        if (d->kind == zqInputKindKeyboard && !keyboard)
            keyboard = d;
        else if (d->kind == zqInputKindMouse && !mouse)
            mouse = d;
        else
            d->release();
    }
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(mouse, nullptr);
    for (int f = 0; f < 3; ++f) {
        clock.advanceMs(16);
        EXPECT_EQ(module.frameStep(), 0u);
        EXPECT_EQ(keyboard->update(), 0);
        EXPECT_EQ(mouse->update(), 0);
    }
    EXPECT_TRUE(keyboard->isConnected());
    EXPECT_TRUE(mouse->isConnected());
    EXPECT_FALSE(keyboard->isButtonDown(pf::KeyEscape));
    EXPECT_EQ(module.stop7(), 0u);
    EXPECT_FALSE(module.started());
    keyboard->release();
    mouse->release();
}
