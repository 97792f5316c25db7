/*
 * Drives three input devices layered on scripted sources: one that remaps elements through a code
 * table, one that merges several pads, and one that turns held keys into characters. Tests set raw
 * values, move the fake clock and the input stamp on by a frame, call update and then read the
 * derived device. That order matters, since values are taken over in update and not when they are
 * set. The test keeps its own hold on each source and releases it after the device built on it.
 */
#include "test_zqInputFixture.h"

#include <vector>

#include "zq/zqInputKeyMap.h"
#include "zq/zqInputKeyboardText.h"
#include "zq/zqInputPadSource.h"

using namespace inputtest;

namespace {

constexpr float kPi = 3.14159265f;

// Packs four bytes, source kind lowest and target index highest: code(0, 1, 0, 5) is 0x05000100,
// button 1 to button 5. A value above 255 would spill into the next field.
std::uint32_t code(std::uint32_t sourceKind, std::uint32_t sourceIndex, std::uint32_t targetKind,
                   std::uint32_t targetIndex)
{
    return sourceKind | (sourceIndex << 8) | (targetKind << 16) | (targetIndex << 24);
}

// The default codes of a pad record.
const std::uint32_t kPadCodes[24] = {
    0x00000000, 0x01000100, 0x02000200, 0x03000300, 0x04000400, 0x05000500,
    0x06000600, 0x07000700, 0x08000800, 0x09000900, 0x0A000A00, 0x0B000B00,
    0x0C000008, 0x0D00000B, 0x0E000009, 0x0F00000A, 0x01030103, 0x01020102,
    0x00030003, 0x00020002, 0x03030303, 0x03020302, 0x02030203, 0x02020202};

// A map over a source with 4 buttons, 1 trigger, 2 axes and 1 hat. The fake clock is the first
// member, so it is in place before the devices are built and outlives their release.
struct zqKeyMapDeviceTest : ::testing::Test {
    zqKeyMapDeviceTest() : raw(new ScriptedDevice(4, 1, 2, 1)), map(new zqKeyMapDevice()) { map->attach(raw); }
    ~zqKeyMapDeviceTest() override
    {
        map->release();
        raw->release();
    }
    // The stamp moves on before the update, so that the devices treat it as a new frame.
    void frame()
    {
        clock.frame(16667);
        map->update();
    }
    TestClock clock;
    ScriptedDevice* raw;
    zqKeyMapDevice* map;
};

}  // namespace

TEST_F(zqKeyMapDeviceTest, ButtonToTriggerAndSizesFromTheTable)
{
    const std::uint32_t codes[] = {code(0, 0, 1, 0), code(0, 1, 0, 5), code(0xFF, 0, 2, 3)};
    map->setKeyMap(codes, 3);
    // Sizes come from the highest target index named, plus one: button 5 gives six buttons and
    // axis 3 gives four axes.
    EXPECT_EQ(map->triggerCount(), 1u);
    EXPECT_EQ(map->buttonCount(), 6u);
    EXPECT_EQ(map->axisCount(), 4u);  // the unassigned entry still names axis 3
    EXPECT_EQ(map->hatCount(), 0u);
    frame();
    EXPECT_EQ(map->trigger(0), 0.0f);
    raw->setButton(0, true);
    raw->setButton(1, true);
    frame();
    // A pressed button drives a trigger to 255, not to 1.
    EXPECT_EQ(map->trigger(0), 255.0f);
    EXPECT_TRUE(map->isButtonDown(5));
    // With a table set, raw button 0 no longer shows up as button 0; it appears only where a code
    // sends it.
    EXPECT_FALSE(map->isButtonDown(0));
}

TEST_F(zqKeyMapDeviceTest, OppositeDirectionsOnOneHatCancel)
{
    // Target kinds 8, 9 and 11 are up, down and right, here all on hat 0, so three separate
    // buttons build one angle.
    const std::uint32_t codes[] = {code(0, 0, 8, 0), code(0, 1, 9, 0), code(0, 2, 11, 0)};
    map->setKeyMap(codes, 3);
    ASSERT_EQ(map->hatCount(), 1u);
    frame();
    EXPECT_FLOAT_EQ(map->hat(0), 4 * kPi);  // centred
    raw->setButton(0, true);
    frame();
    EXPECT_FLOAT_EQ(map->hat(0), kPi / 2);  // up
    raw->setButton(1, true);
    frame();
    EXPECT_FLOAT_EQ(map->hat(0), 4 * kPi);  // up and down cancel
    raw->setButton(0, false);
    raw->setButton(2, true);
    frame();
    // Angles run anticlockwise from right at 0, with up at pi / 2 and down at 3 pi / 2. Down and
    // right meet halfway between 3 pi / 2 and 2 pi.
    EXPECT_FLOAT_EQ(map->hat(0), 7 * kPi / 4);  // down and right
}

TEST_F(zqKeyMapDeviceTest, PadDefaultsOverAControllerAndMissingElements)
{
    map->setKeyMap(kPadCodes, 24);
    EXPECT_EQ(map->buttonCount(), 16u);
    EXPECT_EQ(map->axisCount(), 4u);
    // The raw device has 4 buttons, 2 axes and 1 hat: the rest reads 0.
    raw->setButton(3, true);
    // The table names each axis twice, under kinds 2 and 3. One negative and one positive value
    // check that the sign survives and that nothing is added twice.
    raw->setAxis(0, -0.75f);
    raw->setAxis(1, 0.5f);
    raw->setHat(0, kPi / 2);  // north
    frame();
    EXPECT_TRUE(map->isButtonDown(3));
    EXPECT_FALSE(map->isButtonDown(4));
    // Code 0x0C000008 reads as hat 0 up, source kind 8, to button 12.
    EXPECT_TRUE(map->isButtonDown(12));  // hat up
    EXPECT_FALSE(map->isButtonDown(13));
    EXPECT_FALSE(map->isButtonDown(14));
    EXPECT_FALSE(map->isButtonDown(15));
    EXPECT_EQ(map->axis(0), -0.75f);
    EXPECT_EQ(map->axis(1), 0.5f);
    EXPECT_EQ(map->axis(2), 0.0f);
    EXPECT_EQ(map->axis(3), 0.0f);

    // Zero is a real direction for a hat, so it must not be taken for centred. It presses button
    // 13 through source kind 11.
    raw->setHat(0, 0.0f);  // east
    frame();
    EXPECT_TRUE(map->isButtonDown(13));
    EXPECT_FALSE(map->isButtonDown(12));
    // This is about 8 pi, twice the centred value, and it must count as no direction too.
    raw->setHat(0, 25.132742f);  // released
    frame();
    for (std::uint32_t b = 12; b < 16; ++b)
        EXPECT_FALSE(map->isButtonDown(b));

    // Codes naming elements far beyond the device read nothing.
    const std::uint32_t wild[] = {code(0, 250, 0, 0), code(2, 200, 2, 0), code(8, 99, 0, 1),
                                  code(1, 77, 1, 0), code(0x30, 0, 0, 2), code(0, 0, 0x40, 0)};
    map->setKeyMap(wild, 6);
    // Raw button 0 is held so that the last code has a live source; its unknown target kind must
    // still change nothing.
    raw->setButton(0, true);
    frame();
    EXPECT_FALSE(map->isButtonDown(0));
    EXPECT_FALSE(map->isButtonDown(1));
    EXPECT_FALSE(map->isButtonDown(2));
    EXPECT_EQ(map->axis(0), 0.0f);
    EXPECT_EQ(map->trigger(0), 0.0f);
}

TEST_F(zqKeyMapDeviceTest, WithoutATableTheElementsAreCopied)
{
    raw->setButton(2, true);
    raw->setTrigger(0, 0.5f);
    raw->setAxis(1, -0.25f);
    raw->setHat(0, 1.5f);
    frame();
    EXPECT_EQ(map->buttonCount(), 4u);
    EXPECT_TRUE(map->isButtonDown(2));
    EXPECT_EQ(map->trigger(0), 0.5f);
    EXPECT_EQ(map->axis(1), -0.25f);
    // An angle between the eight directions passes through as it is, without being rounded to one
    // of them.
    EXPECT_EQ(map->hat(0), 1.5f);
    EXPECT_TRUE(map->isConnected());
    raw->connected = false;
    EXPECT_FALSE(map->isConnected());
    map->attach(nullptr);
    EXPECT_FALSE(map->isConnected());
    frame();
    // Detaching empties the map at its next update. The fixture still holds raw and releases it
    // itself.
    EXPECT_EQ(map->buttonCount(), 0u);
}

TEST(zqPadSource, MergesUpToSixteenSources)
{
    TestClock clock;
    std::vector<ScriptedDevice*> devices;
    for (int i = 0; i < 17; ++i)
        devices.push_back(new ScriptedDevice(2 + i % 3, 1, 2, 1));
    auto* merged = new zqPadSource();
    // The result is the slot, 0 to 15, and -1 for the seventeenth. Attaching a source again
    // returns its old slot and uses no new one.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(merged->attach(devices[i]), i < 16 ? i : -1);
    EXPECT_EQ(merged->attach(devices[3]), 3);
    EXPECT_EQ(merged->sourceCount(), 16u);
    // Sources have 2, 3 or 4 buttons in turn, and the merged device takes the largest count.
    EXPECT_EQ(merged->buttonCount(), 4u);

    for (ScriptedDevice* d : devices)
        d->connected = false;
    // One connected source makes the whole connected. The values set below sit on unconnected
    // sources and are merged all the same.
    devices[5]->connected = true;
    devices[2]->setButton(3, true);  // a source with four buttons
    devices[2]->setTrigger(0, 0.3f);
    devices[7]->setTrigger(0, 0.6f);
    devices[4]->setAxis(0, -0.8f);
    devices[9]->setAxis(0, 0.5f);
    devices[6]->setHat(0, 1.0f);
    devices[8]->setHat(0, 2.0f);
    clock.frame(1000);
    merged->update();
    EXPECT_TRUE(merged->isConnected());
    EXPECT_TRUE(merged->isButtonDown(3));
    // The largest trigger wins. For an axis it is the largest distance from zero with its sign
    // kept, so -0.8 beats 0.5.
    EXPECT_EQ(merged->trigger(0), 0.6f);
    EXPECT_EQ(merged->axis(0), -0.8f);
    EXPECT_EQ(merged->hat(0), zqInputHatCentred);  // the last source's hat is centred
    EXPECT_EQ(devices[16]->updates, 0);  // never added

    devices[5]->connected = false;
    clock.frame(1000);
    merged->update();
    EXPECT_FALSE(merged->isConnected());

    merged->dropDevice();
    EXPECT_EQ(merged->sourceCount(), 0u);
    EXPECT_EQ(merged->buttonCount(), 0u);
    // The test's own references remain, so each device, the refused seventeenth included, is
    // released separately.
    merged->release();
    for (ScriptedDevice* d : devices)
        d->release();
}

namespace {

// A keyboard of 255 buttons indexed by key number, read through the text device with a delay of
// about 14 frames and an interval of about 4.
struct zqKeyboardTextTest : ::testing::Test {
    zqKeyboardTextTest() : keys(new ScriptedDevice(255, 0, 0, 0, zqInputKindKeyboard)), text(new zqKeyboardText())
    {
        text->attach(keys);
        text->setRepeatTimes(0.23333333f, 0.06666667f);
    }
    ~zqKeyboardTextTest() override
    {
        text->release();
        keys->release();
    }
    // Characters delivered by one frame.
    std::vector<std::uint32_t> frame()
    {
        // At 16667 microseconds, 14 frames make 233.338 ms and 4 make 66.668 ms, each just past
        // its limit. A slightly shorter frame would shift the repeats by one.
        clock.frame(16667);
        text->update();
        std::vector<std::uint32_t> out;
        std::uint32_t c = 0, flags = 0;
        // Empties the ring, so the next call returns only what its own frame adds. Modifier flags
        // are joined to the character in one number.
        while (text->readChar(c, flags))
            out.push_back(c | flags);
        return out;
    }
    TestClock clock;
    ScriptedDevice* keys;
    zqKeyboardText* text;
};

}  // namespace

TEST_F(zqKeyboardTextTest, AHeldKeyRepeatsAfterTheDelayThenPerInterval)
{
    // A first update with no key down gives the device a state to compare the press with.
    frame();
    keys->setButton(pf::KeyA, true);
    std::vector<int> at;
    // Frame 0 sees the press. The delay runs from there, not from the first character, so the
    // repeats start at 14 and follow at 18, 22 and 26.
    for (int f = 0; f <= 26; ++f) {
        const auto got = frame();
        for (std::uint32_t c : got) {
            EXPECT_EQ(c, static_cast<std::uint32_t>('a'));
            at.push_back(f);
        }
    }
    // Nothing in the frame of the press, the character in the next one.
    EXPECT_EQ(at, std::vector<int>({1, 14, 18, 22, 26}));
    EXPECT_TRUE(text->keyHeld(pf::KeyA));

    keys->setButton(pf::KeyA, false);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(text->repeatKey, -1);
    EXPECT_TRUE(frame().empty());
}

TEST_F(zqKeyboardTextTest, ModifiersShiftAndFlags)
{
    frame();
    keys->setButton(pf::KeyLShift, true);
    keys->setButton(pf::Key1, true);
    frame();
    EXPECT_EQ(frame(), std::vector<std::uint32_t>({'!'}));
    keys->setButton(pf::Key1, false);
    keys->setButton(pf::KeyLShift, false);
    frame();
    frame();

    keys->setButton(pf::KeyRControl, true);
    keys->setButton(pf::KeyC, true);
    frame();
    // Control leaves the letter as a plain 'c' and is reported as a flag, not as a control
    // character.
    EXPECT_EQ(frame(), std::vector<std::uint32_t>({'c' | zqKeyboardText::kCtrlFlag}));
    keys->setButton(pf::KeyC, false);
    keys->setButton(pf::KeyRControl, false);
    frame();

    // A key without a character (Return) starts nothing; a newer key takes
    // over the repeat.
    keys->setButton(pf::KeyReturn, true);
    frame();
    EXPECT_TRUE(frame().empty());
    keys->setButton(pf::KeyB, true);
    frame();
    keys->setButton(pf::KeyN, true);
    EXPECT_TRUE(frame().empty());  // N takes over before B's first character
    EXPECT_EQ(frame(), std::vector<std::uint32_t>({'n'}));
}

TEST_F(zqKeyboardTextTest, RingKeepsTheNewestThirtyTwo)
{
    frame();
    // Each round takes three frames, about 50 ms, which is below the repeat delay, so a key gives
    // exactly one character. Nothing is read until the end: 40 are written and 8 of them are
    // overwritten.
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t key = (i % 2) ? pf::KeyX : pf::KeyZ;
        keys->setButton(key, true);
        clock.frame(16667);
        text->update();  // press: the key becomes the repeated one
        clock.frame(16667);
        text->update();  // the character
        keys->setButton(key, false);
        clock.frame(16667);
        text->update();
    }
    std::uint32_t c = 0, flags = 0, n = 0;
    while (text->readChar(c, flags))
        ++n;
    EXPECT_EQ(n, zqKeyboardText::kRingSize);
    EXPECT_EQ(zqInputKeyCharacter(pf::KeyQ, false), u'q');
    EXPECT_EQ(zqInputKeyCharacter(pf::KeyQ, true), u'Q');
    // Zero means no character, both for a key that has none and for a number beyond the keyboard.
    EXPECT_EQ(zqInputKeyCharacter(pf::KeyReturn, false), 0);
    EXPECT_EQ(zqInputKeyCharacter(300, false), 0);
}
