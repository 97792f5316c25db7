/*
 * Exercises the input layer on two back ends: the real SDL one under the dummy video driver, and a
 * scripted one that the fixture installs before a test creates its system. In both, a test creates
 * a system, gets a device from it by id, sets a data format, acquires the device and then reads
 * its state into a plain byte buffer. Plug notices take another path: they wait until the system
 * is pumped and then reach a callback. The installed fake, the test window and the SDL event queue
 * are shared by the whole process, so tests must leave them as they found them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pfInput.h"
#include "platform/pfWindow.h"

namespace {

// Runs during static initialization, before main, so the driver is chosen before a test can start
// SDL. The last argument of 1 also replaces a value already set in the environment. The variable
// exists to make the lambda run.
const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

// Leaves every message to the default handling, so the window adds no behaviour of its own to the
// tests.
pf::LResult quietProc(pf::WindowHandle w, std::uint32_t m, pf::WParam wp, pf::LParam lp)
{
    return pf::defWindowProc(w, m, wp, lp);
}

// The class is registered and the window created on the first call; later calls return the same
// handle, even if creation failed. Nothing here destroys the window, so it is shared by the tests
// that follow.
pf::WindowHandle testWindow()
{
    static pf::WindowHandle handle = [] {
        pf::registerClass("pfInputTest", &quietProc);
        return pf::createWindow("pfInputTest", "input", 0, 0, 0, 0, 320, 240, nullptr);
    }();
    return handle;
}

// Joins four bytes, lowest first, which needs no alignment and does not depend on the host's byte
// order. For example F9 FF FF FF gives 0xFFFFFFF9, which the mouse test casts to -7.
std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// Holds the arguments of one callback, so a test can inspect them after the pump has returned.
struct Notice {
    std::uint32_t event;
    std::uint32_t type;
    std::string name;
};

// The user pointer is the vector given at registration, so that vector has to stay alive until the
// registration is removed.
void collect(void* user, std::uint32_t event, std::uint32_t type, const pf::InputGuid&,
             const std::u16string& name)
{
    auto* out = static_cast<std::vector<Notice>*>(user);
    // Each 16-bit unit is cut to one char, which keeps a name intact only while it is plain ASCII.
    std::string narrow(name.begin(), name.end());
    out->push_back({event, type, narrow});
}

// Gives each test an installed fake before its body runs. The systems and devices are locals of
// the body, so they are gone before TearDown uninstalls it. The pointer is borrowed from install
// and must not be deleted here.
class pfInputFake : public ::testing::Test {
protected:
    void SetUp() override { fake = &pf::FakeInput::install(); }
    void TearDown() override { pf::FakeInput::uninstall(); }
    pf::FakeInput* fake = nullptr;
};

}  // namespace

// With the dummy video driver and no pads the real back end still starts
// and serves the keyboard and the mouse.
TEST(pfInputSdl, StartsHeadlessWithKeyboardAndMouse)
{
    // This test is about the real back end, so it stops at once if a fake is still installed.
    ASSERT_FALSE(pf::FakeInput::installed());
    const pf::WindowHandle window = testWindow();
    ASSERT_NE(window, pf::kNoWindow);
    auto system = pf::inputCreate();
    ASSERT_NE(system, nullptr);
    system->pump();
    (void)system->enumGameControllers();  // whatever the machine has

    auto keyboard = system->createDevice(pf::kInputGuidSysKeyboard);
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->setCooperativeLevel(
                  window, pf::InputCoopNonExclusive | pf::InputCoopForeground | pf::InputCoopNoWinKey),
              pf::InputOk);
    EXPECT_EQ(keyboard->setDataFormat(pf::InputFormatKeyboard), pf::InputOk);
    // Setting a format is not enough to read: poll reports NotAcquired until acquire succeeds.
    // Afterwards the keyboard answers NoEffect, where the fake joystick answers Ok.
    EXPECT_EQ(keyboard->poll(), pf::InputNotAcquired);
    EXPECT_EQ(keyboard->acquire(), pf::InputOk);
    EXPECT_EQ(keyboard->poll(), pf::InputNoEffect);
    std::uint8_t keys[256];
    // Junk in the buffer proves that the read writes all 256 bytes: an untouched 0xEE would leave
    // 0x6E after the mask below and fail.
    std::memset(keys, 0xEE, sizeof keys);
    EXPECT_EQ(keyboard->getDeviceState(keys, sizeof keys), pf::InputOk);
    // The top bit is the held flag and is masked out, so this checks only that the other seven
    // bits are clear.
    for (std::uint8_t k : keys)
        EXPECT_EQ(k & 0x7F, 0);
    // The size has to fit the format; a buffer of 100 bytes is refused.
    EXPECT_EQ(keyboard->getDeviceState(keys, 100), pf::InputInvalid);

    auto mouse = system->createDevice(pf::kInputGuidSysMouse);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->setCooperativeLevel(window, pf::InputCoopNonExclusive | pf::InputCoopForeground),
              pf::InputOk);
    EXPECT_EQ(mouse->setDataFormat(pf::InputFormatMouse), pf::InputOk);
    EXPECT_EQ(mouse->acquire(), pf::InputOk);
    std::uint8_t state[16];
    EXPECT_EQ(mouse->getDeviceState(state, sizeof state), pf::InputOk);

    pf::InputDeviceInfo info;
    EXPECT_EQ(keyboard->getDeviceInfo(info), pf::InputOk);
    EXPECT_EQ(info.instance, pf::kInputGuidSysKeyboard);

    // An id nobody has gives no device; the slots are empty without pads
    // (or answer for a pad this machine really has).
    pf::InputGuid none{};
    none[0] = 0x42;
    EXPECT_EQ(system->createDevice(none), nullptr);
    pf::XInputState s;
    // XInput has slots 0 to 3, so slot 7 fails whatever pads the machine has.
    EXPECT_FALSE(system->xinputState(7, s));
    // The system pointer is dropped while the keyboard and mouse objects are still held, so
    // devices may outlast the caller's hold on their system.
    system.reset();
    // A second start after the last system went away works as well.
    EXPECT_NE(pf::inputCreate(), nullptr);
}

// A tap shorter than a frame (down and up pumped together, as on a slow
// frame) reads as held on the next read and released after it; a key's
// repeats and a tap before the focus went read as nothing.
TEST(pfInputSdl, ATapBetweenTwoReadsReadsAsHeldOnce)
{
    ASSERT_FALSE(pf::FakeInput::installed());
    const pf::WindowHandle window = testWindow();
    ASSERT_NE(window, pf::kNoWindow);
    auto system = pf::inputCreate();
    ASSERT_NE(system, nullptr);
    auto keyboard = system->createDevice(pf::kInputGuidSysKeyboard);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard->setDataFormat(pf::InputFormatKeyboard), pf::InputOk);
    ASSERT_EQ(keyboard->acquire(), pf::InputOk);
    std::uint8_t keys[256];
    // Queues a key event as if SDL had produced it. The ASSERT inside returns from the lambda and
    // not from the test, so the lambda must return void and the test goes on after a failure.
    const auto push = [](std::uint32_t type, SDL_Scancode sc, int repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = std::uint8_t(repeat);
        e.key.keysym.scancode = sc;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    // Each call is one full read of the keyboard, and a read uses up a pending tap. The number and
    // order of these calls are therefore part of what is tested.
    const auto heldNow = [&](std::uint8_t key) {
        std::memset(keys, 0, sizeof keys);
        EXPECT_EQ(keyboard->getDeviceState(keys, sizeof keys), pf::InputOk);
        return (keys[key] & 0x80) != 0;
    };
    // Drops events left over from creating the window or from earlier tests; a stray key or focus
    // event would change the reads below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_FALSE(heldNow(0x1C));

    push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 0);
    push(SDL_KEYUP, SDL_SCANCODE_RETURN, 0);
    // 0x1C is Return and 0x01 is Escape. The first read reports the tap, the second shows that
    // Escape was not touched, and the third shows that Return is up again.
    EXPECT_TRUE(heldNow(0x1C));
    EXPECT_FALSE(heldNow(0x01));
    EXPECT_FALSE(heldNow(0x1C));

    // The repeat flag is set without a first press, so the event must not mark the key as held.
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1);
    EXPECT_FALSE(heldNow(0x01));

    // No key up is queued, so the focus loss behind this event is the one thing that can clear the
    // key before the read.
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 0);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1);
    EXPECT_FALSE(heldNow(0x01));
    // The queue is shared by the process, so it is left empty for the next test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The codes index the 256-byte keyboard state. The two Enter keys differ in the top bit alone:
// Return is 0x1C and keypad Enter is 0x1C + 0x80 = 0x9C. A scancode without a code gives 0.
TEST(pfInputSdl, KeyCodesOfScancodes)
{
    struct Case {
        SDL_Scancode sc;
        std::uint8_t key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_W, 0x11},      {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_1, 0x02},      {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_F1, 0x3B},
        {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf::inputKeyOfSdlScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
}

TEST(pfInputSdl, JoystickIdsAreStableAndTellTwinsApart)
{
    std::array<std::uint8_t, 16> guid{};
    // Gives sixteen different bytes from 0x00 up to 15 * 17 = 0xFF, which still fits.
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<std::uint8_t>(i * 17);
    const pf::InputGuid a0 = pf::inputJoystickInstance(guid, 0);
    EXPECT_EQ(a0, pf::inputJoystickInstance(guid, 0));
    // The second argument separates two pads of the same model, whose GUIDs are equal.
    EXPECT_NE(a0, pf::inputJoystickInstance(guid, 1));
    // One flipped bit in the last byte, 0xFF to 0xFE, must change the id, so the end of the GUID
    // counts too.
    guid[15] ^= 1;
    EXPECT_NE(a0, pf::inputJoystickInstance(guid, 0));
    EXPECT_NE(a0, pf::InputGuid{});
}

TEST_F(pfInputFake, JoystickObjectsAndState)
{
    auto system = pf::inputCreate();
    ASSERT_NE(system, nullptr);
    // Three axes, five buttons and one hat. The lookups below hit the last object of each kind and
    // then miss the one after it.
    const pf::InputGuid id = fake->addJoystick("Test Pad", 3, 5, 1);
    ASSERT_EQ(system->enumGameControllers().size(), 1u);
    auto d = system->createDevice(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyX), pf::InputOk);
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyZ), pf::InputOk);
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyRx), pf::InputObjectNotFound);
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyHat0), pf::InputOk);
    // Hats are four bytes apart, so + 4 is the second hat, while buttons take one byte each, so +
    // 5 is the sixth button.
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyHat0 + 4), pf::InputObjectNotFound);
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyButton0 + 4), pf::InputOk);
    EXPECT_EQ(d->getObjectInfo(pf::InputJoyButton0 + 5), pf::InputObjectNotFound);

    EXPECT_EQ(d->setCooperativeLevel(0, pf::InputCoopExclusive | pf::InputCoopBackground), pf::InputOk);
    // Exclusive and non-exclusive contradict each other, so the combination is refused.
    EXPECT_EQ(d->setCooperativeLevel(0, pf::InputCoopExclusive | pf::InputCoopNonExclusive |
                                            pf::InputCoopBackground),
              pf::InputInvalid);
    // A refused format leaves the device without one, which is why the acquire after it fails too.
    EXPECT_EQ(d->setDataFormat(pf::InputFormatKeyboard), pf::InputInvalid);
    EXPECT_EQ(d->acquire(), pf::InputInvalid);  // no format yet
    EXPECT_EQ(d->setDataFormat(pf::InputFormatJoystick), pf::InputOk);
    EXPECT_EQ(d->poll(), pf::InputNotAcquired);
    EXPECT_EQ(d->acquire(), pf::InputOk);
    EXPECT_EQ(d->poll(), pf::InputOk);

    fake->setAxis(id, 0, 100);
    fake->setAxis(id, 2, 65535);
    fake->setHat(id, 0, 9000);
    fake->setButton(id, 4, true);
    std::uint8_t state[80];
    ASSERT_EQ(d->getDeviceState(state, sizeof state), pf::InputOk);
    EXPECT_EQ(get32(state + pf::InputJoyX), 100u);
    // The Y axis was not moved and reads as the middle of the range 0 to 65535.
    EXPECT_EQ(get32(state + pf::InputJoyY), 32768u);
    EXPECT_EQ(get32(state + pf::InputJoyZ), 65535u);
    EXPECT_EQ(get32(state + pf::InputJoyHat0), 9000u);
    // The record has room for a hat this pad lacks, and that hat reads as centred.
    EXPECT_EQ(get32(state + pf::InputJoyHat0 + 4), pf::kInputHatCentred);
    EXPECT_EQ(state[pf::InputJoyButton0 + 4], 0x80);
    EXPECT_EQ(state[pf::InputJoyButton0], 0);

    pf::InputDeviceInfo info;
    ASSERT_EQ(d->getDeviceInfo(info), pf::InputOk);
    EXPECT_EQ(info.instance, id);
    EXPECT_EQ(info.productName, "Test Pad");
    pf::InputGuid cls{};
    std::string path;
    ASSERT_EQ(d->guidAndPath(cls, path), pf::InputOk);
    EXPECT_EQ(path, fake->pathOf(id));
    // "IG_" in the path marks a pad that an XInput slot also serves. This one was added without a
    // slot; the wheel in SlotsAndFailures has the mark.
    EXPECT_EQ(path.find("IG_"), std::string::npos);
}

TEST_F(pfInputFake, UnplugAndReplugWithNotifications)
{
    auto system = pf::inputCreate();
    ASSERT_NE(system, nullptr);
    std::vector<Notice> notices;
    const std::uint32_t reg =
        pf::inputRegisterNotification(testWindow(), pf::kInputGuidHidInterface, &collect, &notices);
    ASSERT_NE(reg, 0u);
    // Only the interface class can be registered; the device class returns 0, which means no
    // registration.
    EXPECT_EQ(pf::inputRegisterNotification(testWindow(), pf::kInputGuidHidDevice, &collect, &notices),
              0u);

    const pf::InputGuid id = fake->addJoystick("Pad", 2, 2, 0);
    EXPECT_TRUE(notices.empty());  // delivered by the pump
    system->pump();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].event, pf::kInputDeviceArrival);
    EXPECT_EQ(notices[0].type, pf::kInputDeviceTypeInterface);
    pf::InputGuid found{};
    // The name from the notice leads back to the device id. Here the classes are the other way
    // round: the device class finds the pad and the interface class does not.
    ASSERT_TRUE(system->findDevice(pf::kInputGuidHidDevice, notices[0].name, found));
    EXPECT_EQ(found, id);
    EXPECT_FALSE(system->findDevice(pf::kInputGuidHidInterface, notices[0].name, found));

    auto d = system->createDevice(id);
    ASSERT_NE(d, nullptr);
    d->setDataFormat(pf::InputFormatJoystick);
    ASSERT_EQ(d->acquire(), pf::InputOk);
    // The open device notices at once, before any pump. Only the removal notice has to wait for
    // the pump below.
    fake->unplug(id);
    EXPECT_EQ(d->poll(), pf::InputUnplugged);
    EXPECT_EQ(d->acquire(), pf::InputUnplugged);
    std::uint8_t state[80];
    EXPECT_EQ(d->getDeviceState(state, sizeof state), pf::InputUnplugged);
    EXPECT_EQ(system->createDevice(id), nullptr);
    EXPECT_TRUE(system->enumGameControllers().empty());
    system->pump();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].event, pf::kInputDeviceRemoval);

    // Plugged again: the old object stays gone, a new one reads.
    fake->replug(id);
    EXPECT_EQ(d->poll(), pf::InputUnplugged);
    auto again = system->createDevice(id);
    ASSERT_NE(again, nullptr);
    again->setDataFormat(pf::InputFormatJoystick);
    EXPECT_EQ(again->acquire(), pf::InputOk);
    // The replug has queued no delivery yet, since nothing was pumped. Unregistering first keeps
    // that arrival from the callback, so the count stays at 2.
    pf::inputUnregisterNotification(reg);
    system->pump();
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(pfInputFake, SlotsAndFailures)
{
    auto system = pf::inputCreate();
    ASSERT_NE(system, nullptr);
    std::uint8_t subtype = 0;
    EXPECT_FALSE(system->xinputCapabilities(0, subtype));
    // The last two arguments are the slot, 0, and the subtype reported for it.
    const pf::InputGuid twin = fake->addJoystick("Twin", 4, 10, 1, 0, pf::XInputSubtypeWheel);
    EXPECT_NE(fake->pathOf(twin).find("IG_"), std::string::npos);
    ASSERT_TRUE(system->xinputCapabilities(0, subtype));
    EXPECT_EQ(subtype, pf::XInputSubtypeWheel);
    pf::XInputState s;
    ASSERT_TRUE(system->xinputState(0, s));
    const std::uint32_t packet = s.packetNumber;
    pf::XInputState next;
    next.thumbLX = 1234;
    fake->setSlotState(0, next);
    ASSERT_TRUE(system->xinputState(0, s));
    EXPECT_EQ(s.thumbLX, 1234);
    // Callers of XInput compare packet numbers to see whether anything changed, so a new state
    // must come with a new number.
    EXPECT_NE(s.packetNumber, packet);
    EXPECT_FALSE(system->xinputState(4, s));
    fake->unplug(twin);
    EXPECT_FALSE(system->xinputState(0, s));

    EXPECT_EQ(fake->systemsAlive(), 1u);
    fake->failCreate = true;
    EXPECT_EQ(pf::inputCreate(), nullptr);
}

TEST_F(pfInputFake, KeyboardAndMouse)
{
    auto system = pf::inputCreate();
    auto keyboard = system->createDevice(pf::kInputGuidSysKeyboard);
    auto mouse = system->createDevice(pf::kInputGuidSysMouse);
    keyboard->setDataFormat(pf::InputFormatKeyboard);
    mouse->setDataFormat(pf::InputFormatMouse);
    keyboard->acquire();
    mouse->acquire();
    fake->setKey(pf::KeyReturn, true);
    std::uint8_t keys[256];
    ASSERT_EQ(keyboard->getDeviceState(keys, sizeof keys), pf::InputOk);
    EXPECT_EQ(keys[pf::KeyReturn], 0x80);
    EXPECT_EQ(keys[pf::KeyEscape], 0);

    fake->moveMouse(5, -7, 120);
    fake->setMouseButton(1, true);
    // The mouse record is three signed 32-bit movements at bytes 0, 4 and 8, followed by one byte
    // per button from 12. Button 1 is therefore byte 13.
    std::uint8_t state[16];
    ASSERT_EQ(mouse->getDeviceState(state, sizeof state), pf::InputOk);
    EXPECT_EQ(static_cast<std::int32_t>(get32(state)), 5);
    EXPECT_EQ(static_cast<std::int32_t>(get32(state + 4)), -7);
    EXPECT_EQ(static_cast<std::int32_t>(get32(state + 8)), 120);
    EXPECT_EQ(state[13], 0x80);
    // Movement is reported once.
    ASSERT_EQ(mouse->getDeviceState(state, sizeof state), pf::InputOk);
    EXPECT_EQ(get32(state), 0u);
}
