/*
 * Feeds scripted devices into zqInputState and zqPointerState and checks what can be read from
 * them: held buttons, presses, repeats, clicks and pointer positions. The results depend on
 * elapsed time, so the tests move a TestClock before update(). Both objects are reference counted
 * and are released by hand, ahead of the device they read.
 */
#include "test_zqInputFixture.h"

#include <vector>

#include "zq/zqInputState.h"

using namespace inputtest;

namespace {

// The device has 4 buttons, 2 triggers, 3 axes and 1 hat, which the state offers as buttons,
// analogs, stick pairs and extras.
struct zqInputStateTest : ::testing::Test {
    zqInputStateTest() : device(new ScriptedDevice(4, 2, 3, 1)), state(zqInputState::create())
    {
        state->setDevice(device);
    }
    ~zqInputStateTest() override
    {
        state->release();
        device->release();
    }
    // One frame: clock and stamp move on, then the record updates.
    void frame(std::uint64_t us)
    {
        clock.frame(us);
        state->update();
    }

    TestClock clock;
    ScriptedDevice* device;
    zqInputState* state;
};

}  // namespace

TEST_F(zqInputStateTest, SizesFromTheDeviceAndPairsTheAxes)
{
    EXPECT_EQ(state->buttonCount(), 4u);
    EXPECT_EQ(state->analogCount(), 2u);
    EXPECT_EQ(state->stickCount(), 2u);  // 3 axes make 2 pairs
    EXPECT_EQ(state->extraCount(), 1u);
    device->setAxis(0, 0.25f);
    device->setAxis(2, -0.5f);
    device->setTrigger(1, 0.75f);
    device->setHat(0, 1.0f);
    frame(16667);
    EXPECT_EQ(state->stickX(0), 0.25f);
    EXPECT_EQ(state->stickX(1), -0.5f);
    EXPECT_EQ(state->stickY(1), 0.0f);  // the device has no fourth axis
    EXPECT_EQ(state->stickX(5), 0.0f);
    EXPECT_EQ(state->analog(1), 0.75f);
    EXPECT_EQ(state->extra(0), 1.0f);

    // Without a device the counts drop to 0, and update() still runs and leaves buttons unheld.
    state->setDevice(nullptr);
    EXPECT_EQ(state->buttonCount(), 0u);
    EXPECT_EQ(state->stickCount(), 0u);
    frame(16667);
    EXPECT_FALSE(state->held(0));
}

TEST_F(zqInputStateTest, HeldPressedAndRepeatAcrossTheDelay)
{
    state->setRepeatTimes(0.1f, 0.05f);
    EXPECT_EQ(state->repeatDelayUs(), 100000u);
    EXPECT_EQ(state->repeatIntervalUs(), 50000u);
    frame(25000);  // settle: nothing held
    device->setButton(1, true);
    std::vector<int> pressed, repeated;
    // The first held frame already counts its 25000 us. Frame 4 has 100000, which is not yet past
    // the delay; frame 5 has 125000 and repeats. After that a repeat comes whenever another full
    // 50000 beyond the delay is reached: 150000 in frame 6, 200000 in frame 8, 250000 in frame 10.
    for (int f = 1; f <= 10; ++f) {
        frame(25000);
        EXPECT_TRUE(state->held(1));
        if (state->pressed(1))
            pressed.push_back(f);
        if (state->repeated(1))
            repeated.push_back(f);
    }
    EXPECT_EQ(pressed, std::vector<int>({1}));
    // First frame; the frame that takes the held time past the delay; then
    // once per interval.
    EXPECT_EQ(repeated, std::vector<int>({1, 5, 6, 8, 10}));
    EXPECT_FALSE(state->held(0));

    device->setButton(1, false);
    frame(25000);
    EXPECT_FALSE(state->held(1));
    EXPECT_FALSE(state->pressed(1));
    EXPECT_FALSE(state->repeated(1));
    EXPECT_EQ(state->heldTimeUs(1), 0u);
}

TEST_F(zqInputStateTest, GameRepeatTimesAtSixtyFrames)
{
    // Seconds are rounded, not cut, to microseconds: 66666.67 becomes 66667. Fourteen frames make
    // 14 * 16667 = 233338, just past the delay, and four more make 300006, past 233333 + 66667 =
    // 300000, hence a repeat every fourth frame.
    state->setRepeatTimes(0.23333333f, 0.06666667f);
    EXPECT_EQ(state->repeatDelayUs(), 233333u);
    EXPECT_EQ(state->repeatIntervalUs(), 66667u);
    frame(16667);
    device->setButton(0, true);
    std::vector<int> repeated;
    for (int f = 1; f <= 30; ++f) {
        frame(16667);
        if (state->repeated(0))
            repeated.push_back(f);
    }
    EXPECT_EQ(repeated, std::vector<int>({1, 14, 18, 22, 26, 30}));
}

TEST_F(zqInputStateTest, IntervalZeroRepeatsEveryFramePastTheDelay)
{
    // Held time grows 20000, 40000, 60000: frame 3 is the first past 50000, and with no interval
    // to wait for, each later frame repeats.
    state->setRepeatTimes(0.05f, 0.0f);
    frame(20000);
    device->setButton(2, true);
    std::vector<int> repeated;
    for (int f = 1; f <= 6; ++f) {
        frame(20000);
        if (state->repeated(2))
            repeated.push_back(f);
    }
    EXPECT_EQ(repeated, std::vector<int>({1, 3, 4, 5, 6}));
}

TEST_F(zqInputStateTest, NothingChangesWithoutTime)
{
    frame(1000);
    device->setButton(0, true);
    state->update();  // same clock reading
    EXPECT_FALSE(state->held(0));
    frame(1000);
    EXPECT_TRUE(state->held(0));
}

TEST(zqPointerState, ClicksAndBounds)
{
    TestClock clock;
    auto* mouse = new ScriptedDevice(4, 0, 4, 0, zqInputKindMouse);
    zqPointerState* p = zqPointerState::create(mouse);
    p->setDoubleClickWindow(0.0f, 0.4f);
    EXPECT_EQ(p->longestUs, 400000u);
    auto frame = [&](bool down) {
        mouse->setButton(0, down);
        clock.frame(50000);
        p->update();
    };
    frame(false);
    struct Seen {
        bool press, dbl, triple;
    };
    // Presses are 100000 us apart, inside the 400000 window. The count runs 1, 2, 3 and then
    // starts over, so the fourth press is plain again.
    std::vector<Seen> clicks;
    for (int i = 0; i < 4; ++i) {
        frame(true);
        clicks.push_back({p->pressEvent(0), p->doubleClick(0), p->tripleClick(0)});
        frame(false);
    }
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_TRUE(clicks[0].press && !clicks[0].dbl && !clicks[0].triple);
    EXPECT_TRUE(clicks[1].press && clicks[1].dbl && !clicks[1].triple);
    EXPECT_TRUE(clicks[2].press && !clicks[2].dbl && clicks[2].triple);
    EXPECT_TRUE(clicks[3].press && !clicks[3].dbl && !clicks[3].triple);

    // A slow second click is a plain press that starts a new count.
    clock.advanceMs(800);
    // The fourth click left the count at 1, so without the 800 ms pause this press would be a
    // double click.
    frame(true);
    EXPECT_TRUE(p->pressEvent(0));
    EXPECT_FALSE(p->doubleClick(0));
    EXPECT_EQ(p->clickCount[0], 1);

    // Moving left from 0 stops at the smallest positive float.
    mouse->setAxis(0, -0.25f);
    mouse->setAxis(1, 0.5f);
    frame(false);
    // Only the position is bounded; delta keeps the full -0.25.
    EXPECT_EQ(p->axes[0].position, 1.17549435e-38f);
    EXPECT_EQ(p->axes[0].delta, -0.25f);
    EXPECT_EQ(p->axes[1].position, 0.5f);
    p->release();
    mouse->release();
}

TEST(zqPointerState, SystemWindowUntilTheGameSetsOne)
{
    TestClock clock;
    auto* mouse = new ScriptedDevice(4, 0, 4, 0, zqInputKindMouse);
    zqPointerState* p = zqPointerState::create(mouse);
    EXPECT_FALSE(p->windowSet);
    clock.frame(1000);
    // Until setDoubleClickWindow is called, update() takes the window from the system and turns
    // its milliseconds into microseconds.
    p->update();
    EXPECT_EQ(p->longestUs, pf::inputDoubleClickTimeMs() * 1000u);
    p->release();
    mouse->release();
}
