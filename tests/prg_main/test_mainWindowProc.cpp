/*
 * Feeds window messages to the game's window procedure and checks what they change: the
 * full-screen request, the hold after a display switch, queued events and keys, typed text, the
 * pads and the cursor. The fixture installs the procedure, swaps the message box for a recorder
 * with a scripted answer, and resets the shared device state and hold around each test. Most tests
 * call the procedure directly and see its effect at once. Those with a real window also pump the
 * queue, because some work is posted and happens only then. The last two run a whole application.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pfMessageBox.h"
#include "platform/pfWindow.h"
#include "prg/main/mainWindowProc.h"
#include "prg/system/pad/sysPadController.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/mn/mnTextEntry.h"
#include "zq/zqApplication.h"
#include "zq/zqGpuState.h"

namespace {

// No real window or box in tests.
const bool kHeadless = [] {
    // Runs during static initialisation, so SDL finds the dummy driver before a test opens a
    // window; the 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

struct Box {
    std::string text;
    std::string title;
    std::uint32_t flags;
};

// A window part with the game procedure, a configured size of 800 x 600, a
// scripted message box and a display device that allows switching.
struct GameProc : ::testing::Test {
    zqWindow window;
    std::vector<Box> boxes;
    // The hook reads this when a box opens, so a test can change the answer between two messages.
    std::int32_t boxAnswer = pf::IdOk;

    void SetUp() override
    {
        pf::clearMessages();
        mainInstallWindowProc(window);
        pf::setMessageBoxHook([this](const std::string& t, const std::string& title, std::uint32_t f) {
            boxes.push_back({t, title, f});
            return boxAnswer;
        });
        settingsCurrent().set32(kSettingsOffWidth, 800);
        settingsCurrent().set32(kSettingsOffHeight, 600);
        // The configured 800 x 600 has to be in this list for a switch to full screen to be
        // accepted; tests that want the error change the width to 1000.
        zqDriverDisplaySizes() = {{640, 480}, {800, 600}, {1024, 768}};
        setDevice(/*allowed*/ 1, /*requested*/ 0, /*active*/ 0);
        clearHold();
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it must go before the fixture is destroyed.
        pf::setMessageBoxHook(nullptr);
        pf::clearMessages();
        zqDriverDisplaySizes().clear();
        setDevice(0, 0, 0);
        clearHold();
    }
    // The request is what the game asks for, active is what the device is doing. With no device
    // running, the tests play its part by setting active themselves.
    static void setDevice(std::uint8_t allowed, std::uint8_t requested, std::uint8_t active)
    {
        zqGpuFullScreenState.switchAllowed = allowed;
        zqGpuFullScreenState.requested = requested;
        zqGpuFullScreenState.active = active;
    }
    static void clearHold()
    {
        // The hold outlives a test, and text entry takes nothing during it, so it is run down to
        // zero here.
        while (mainDisplaySwitchHeld())
            mainDisplaySwitchCountdown();
    }
    // Bypasses the message queue: whatever the procedure posts in response waits until
    // pumpMessages is called.
    pf::LResult send(std::uint32_t message, pf::WParam wParam, pf::LParam lParam = 0,
                     pf::WindowHandle h = pf::kNoWindow)
    {
        return window.windowProc(h, message, wParam, lParam);
    }
    std::uint8_t requested() const { return zqGpuFullScreenState.requested.load(); }
};

TEST_F(GameProc, AltEnterInAWindowWithAListedSizeRequestsFullScreen)
{
    EXPECT_EQ(send(pf::MsgSysKeyDown, pf::VkReturn), 0);
    EXPECT_EQ(requested(), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(mainDisplaySwitchHeld());
    EXPECT_TRUE(mainDisplaySwitchSettling());
    EXPECT_EQ(mainDisplaySwitchFramesLeft(), 60);
    // The game takes it: the engine's switch event is not raised.
    EXPECT_FALSE(window.eventPending(zqWindowEventSwitch));
}

TEST_F(GameProc, AltEnterWithAnUnlistedSizeShowsTheErrorAndStillHolds)
{
    settingsCurrent().set32(kSettingsOffWidth, 1000);
    EXPECT_EQ(send(pf::MsgSysKeyDown, pf::VkReturn), 0);
    EXPECT_EQ(requested(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Kelvaro DEMO");
    EXPECT_EQ(boxes[0].flags, std::uint32_t{pf::MbIconError});
    // The hold starts even though the switch was refused and the request stayed 0.
    EXPECT_TRUE(mainDisplaySwitchHeld());
}

TEST_F(GameProc, ToggleTable)
{
    struct Case {
        std::uint8_t allowed, active;
        std::uint8_t requestedAfter;
        std::size_t boxes;
    };
    const Case cases[] = {
        {1, 0, 1, 0},  // window, switching allowed: full screen asked
        {0, 0, 0, 0},  // window, switching not allowed: nothing
        {1, 1, 0, 0},  // full screen: window mode asked
        {0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The request starts equal to active, so the full-screen rows show a real change from 1 to
        // 0. The last row shows that leaving full screen works even when switching is not allowed.
        setDevice(c.allowed, c.active ? 1 : 0, c.active);
        boxes.clear();
        EXPECT_EQ(send(pf::MsgSysCommand, pf::ScMaximize), 0);
        EXPECT_EQ(requested(), c.requestedAfter) << int(c.allowed) << int(c.active);
        EXPECT_EQ(boxes.size(), c.boxes);
    }
}

TEST_F(GameProc, HoldCountsDownOverSixtyUpdates)
{
    mainDisplaySwitchHold();
    for (int i = 0; i < 59; ++i)
        mainDisplaySwitchCountdown();
    // 60 less 59 updates leaves 1, which still counts as held; the sixtieth releases it.
    EXPECT_TRUE(mainDisplaySwitchHeld());
    EXPECT_EQ(mainDisplaySwitchFramesLeft(), 1);
    mainDisplaySwitchCountdown();
    EXPECT_FALSE(mainDisplaySwitchHeld());
    EXPECT_FALSE(mainDisplaySwitchSettling());
    // One more update at zero must stay at zero and not wrap round.
    mainDisplaySwitchCountdown();
    EXPECT_EQ(mainDisplaySwitchFramesLeft(), 0);
}

TEST_F(GameProc, CloseQuestion)
{
    struct Case {
        std::uint8_t active;
        std::int32_t answer;
        std::size_t boxes;
        bool closeRequested;
    };
    const Case cases[] = {
        {0, pf::IdCancel, 1, false},
        {0, pf::IdOk, 1, true},
        {1, pf::IdCancel, 0, true},  // full screen: no question
    };
    // The full-screen row answers Cancel on purpose: if the question were asked there, the close
    // would be refused and the row would fail.
    for (const Case& c : cases) {
        setDevice(1, c.active, c.active);
        boxes.clear();
        boxAnswer = c.answer;
        EXPECT_EQ(send(pf::MsgSysCommand, pf::ScClose), 0);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes[0].title, "Kelvaro DEMO");
            // The second button is the default, so pressing Enter by reflex cancels and the game
            // stays open.
            EXPECT_EQ(boxes[0].flags,
                      std::uint32_t{pf::MbOkCancel | pf::MbIconQuestion | pf::MbDefButton2});
        }
        EXPECT_EQ(window.takeEvent() == zqWindowEventClose, c.closeRequested);
    }
}

TEST_F(GameProc, AltF4InFullScreenLeavesItAndInAWindowAsksTheQuestion)
{
    window.registerClass();
    window.createWindow();
    pf::WindowHandle h = window.handle();
    ASSERT_NE(h, pf::kNoWindow);
    // Drops what creating the window queued, so the pumps below handle only what Alt+F4 leads to.
    pf::clearMessages();

    setDevice(1, 1, 1);
    EXPECT_EQ(send(pf::MsgSysKeyDown, pf::VkF4, 0, h), 0);
    EXPECT_EQ(requested(), 0);
    // Pumping proves that nothing was posted: in full screen the key only withdraws the request.
    EXPECT_EQ(window.pumpMessages(), 0u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window.takeEvent(), std::uint32_t{zqWindowEventNone});

    // The device has gone back to the window: the second Alt+F4 is the
    // close box.
    setDevice(1, 0, 0);
    boxAnswer = pf::IdOk;
    EXPECT_EQ(send(pf::MsgSysKeyDown, pf::VkF4, 0, h), 0);
    // No box yet: the key only posts the close command, and the question appears when the queue is
    // pumped.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window.pumpMessages(), 0u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(window.takeEvent(), std::uint32_t{zqWindowEventClose});
}

TEST_F(GameProc, MessageTable)
{
    // Screen saver refused.
    EXPECT_EQ(send(pf::MsgSysCommand, pf::ScScreenSave), 1);
    // Characters go to the text entry, not to the engine's ring.
    EXPECT_EQ(send(pf::MsgChar, 'k'), 0);
    EXPECT_EQ(window.nextCharacter(), 0u);
    // Other keys go on to the engine.
    EXPECT_EQ(send(pf::MsgKeyDown, pf::VkDelete), 0);
    EXPECT_EQ(window.nextKey(), std::uint32_t{pf::VkDelete});
    // Apart from the combinations the game takes, such as Enter and F4, a system key reaches the
    // engine's key ring like a plain one.
    EXPECT_EQ(send(pf::MsgSysKeyDown, pf::VkA), 0);
    EXPECT_EQ(window.nextKey(), std::uint32_t{pf::VkA});
    // Hot key, Windows keys and losing the focus leave the full screen.
    const std::vector<std::pair<std::uint32_t, pf::WParam>> leaving = {
        {pf::MsgHotKey, 0},
        {pf::MsgKeyDown, pf::VkLWin},
        {pf::MsgKeyDown, pf::VkRWin},
        {pf::MsgActivate, pf::WaInactive},
    };
    for (auto [message, wParam] : leaving) {
        setDevice(1, 1, 1);
        send(message, wParam);
        EXPECT_EQ(requested(), 0) << std::hex << message;
        // In a window they change nothing.
        setDevice(1, 1, 0);
        // The request is left at 1 while active is 0, so a message that wrongly cleared it in a
        // window would show.
        send(message, wParam);
        EXPECT_EQ(requested(), 1) << std::hex << message;
    }
    setDevice(1, 1, 1);
    send(pf::MsgActivate, pf::WaActive);
    EXPECT_EQ(requested(), 1);
}

TEST_F(GameProc, TypedCharactersReachAFocusedTextFieldOnlyWhenItTakesThem)
{
    std::u32string typed;
    mnTextEntry& field = mnTextEntryGet();
    // The receiver captures nothing and gets its target back through owner, here the local string.
    field.receiver = [](char32_t c, void* owner) { static_cast<std::u32string*>(owner)->push_back(c); };
    field.owner = &typed;
    field.active = 1;
    field.characterMode = 1;
    // Code page 1252 becomes Unicode; Delete arrives as 127.
    send(pf::MsgChar, 'k');
    // In code page 1252 the byte 0x80 is the euro sign, U+20AC, while 0xE9 has the same value in
    // Unicode.
    send(pf::MsgChar, 0x80);
    send(pf::MsgChar, 0xE9);
    send(pf::MsgKeyDown, pf::VkDelete);
    EXPECT_EQ(typed, (std::u32string{U'k', U'\u20AC', U'\u00E9', char32_t(127)}));
    // Inactive, not in character mode, disabled or locked: nothing taken.
    const struct {
        std::uint8_t active, characterMode, enabled, locked;
    } kRefused[] = {{0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 1}};
    // Each row differs in one flag from the accepting state 1, 1, 1, 0, so each flag is shown to
    // refuse by itself.
    for (const auto& r : kRefused) {
        field.active = r.active;
        field.characterMode = r.characterMode;
        field.enabled = r.enabled;
        field.locked = r.locked;
        send(pf::MsgChar, 'x');
    }
    // Nor while a display switch settles.
    field.active = field.characterMode = field.enabled = 1;
    field.locked = 0;
    mainDisplaySwitchHold();
    send(pf::MsgChar, 'y');
    clearHold();
    // The same field takes this one, so it was the hold that stopped the 'y'.
    send(pf::MsgChar, 'z');
    EXPECT_EQ(typed, (std::u32string{U'k', U'\u20AC', U'\u00E9', char32_t(127), U'z'}));
    // The field is shared and still points at the local string, so it must be reset before the
    // test returns.
    mnTextEntryReset();
}

TEST_F(GameProc, PadsReadNothingWhileAnotherWindowHasTheInput)
{
    send(pf::MsgActivate, pf::WaInactive);
    EXPECT_TRUE(sysPadInputSuspended());
    // This also leaves the pads reading again for later tests.
    send(pf::MsgActivate, pf::WaActive);
    EXPECT_FALSE(sysPadInputSuspended());
}

TEST_F(GameProc, SystemCursorHiddenOverTheClientArea)
{
    EXPECT_FALSE(mainSystemCursorHidden());
    // The position is packed as two 16-bit halves: 0x00100010 is x 16, y 16.
    EXPECT_EQ(send(pf::MsgMouseMove, 0, 0x00100010), 0);
    EXPECT_TRUE(mainSystemCursorHidden());
    EXPECT_FALSE(pf::cursorShown());
    // Over the client area the cursor stays hidden.
    EXPECT_EQ(send(pf::MsgSetCursor, 0, pf::HtClient), 0);
    EXPECT_TRUE(mainSystemCursorHidden());
    // Over the frame it shows.
    EXPECT_EQ(send(pf::MsgSetCursor, 0, pf::HtNowhere), 0);
    EXPECT_FALSE(mainSystemCursorHidden());
    EXPECT_TRUE(pf::cursorShown());

    // The error box shows the cursor while it is open and hides it again.
    send(pf::MsgMouseMove, 0, 0);
    settingsCurrent().set32(kSettingsOffWidth, 1000);
    bool shownDuringBox = false;
    pf::setMessageBoxHook([&](const std::string&, const std::string&, std::uint32_t) {
        shownDuringBox = pf::cursorShown();
        return std::int32_t{pf::IdOk};
    });
    mainToggleFullScreen();
    EXPECT_TRUE(shownDuringBox);
    EXPECT_FALSE(pf::cursorShown());
    // Shows the cursor again, since its state is shared and this test itself starts by expecting
    // it visible.
    send(pf::MsgSetCursor, 0, pf::HtNowhere);
}

TEST_F(GameProc, CloseBoxOkIsTakenAsEventOneInTheSameFrame)
{
    struct Game : zqGameInterface {
        std::vector<std::uint32_t> events;
        std::uint32_t onEvent(std::uint32_t code) override
        {
            events.push_back(code);
            // Passing the event on to the base class keeps its default answer, which is what ends
            // the loop below.
            return zqGameInterface::onEvent(code);
        }
    } game;
    zqModuleManager manager;
    zqApplication app(&game, &manager, nullptr, pf::SwShowDefault, "");
    mainInstallWindowProc(app.window());
    app.init();
    pf::WindowHandle h = app.window().handle();
    ASSERT_NE(h, pf::kNoWindow);
    pf::clearMessages();

    boxAnswer = pf::IdCancel;
    // Posted, not sent, so that the question is asked inside frame() and its answer takes effect
    // in that same frame.
    pf::postMessage(h, pf::MsgSysCommand, pf::ScClose, 0);
    EXPECT_EQ(app.frame(), 0u);
    EXPECT_TRUE(game.events.empty());

    boxAnswer = pf::IdOk;
    pf::postMessage(h, pf::MsgSysCommand, pf::ScClose, 0);
    EXPECT_EQ(app.frame(), 2u);  // the game leaves the loop
    EXPECT_EQ(game.events, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(GameProc, MouseStepKeepsPositionsInsideTheClientArea)
{
    zqModuleManager manager;
    zqApplication app(nullptr, &manager, nullptr, pf::SwShowDefault, "");
    app.init();
    // The mouse step takes no arguments and works on the registered application. That one is a
    // local here, so it is unregistered at the end.
    zqApplicationSet(&app);
    pf::WindowHandle h = app.window().handle();
    ASSERT_NE(h, pf::kNoWindow);
    std::int32_t originX = 0, originY = 0;
    // Converting screen point 0, 0 gives the client origin negated: a client area at 100, 50
    // yields -100, -50, hence the sign change.
    ASSERT_TRUE(pf::screenToClient(h, originX, originY));
    originX = -originX;  // the client area's screen position
    originY = -originY;

    pf::overrideCursorPosition(originX + 10, originY + 20);
    mainMouseStep();
    EXPECT_EQ(mainLastMousePosition().x, 10);
    EXPECT_EQ(mainLastMousePosition().y, 20);

    // Each point is one pixel past one edge of the 640 x 480 area. The step ignores it whole and
    // does not clamp: -1, 5 leaves 10, 20, not 0, 5.
    const std::pair<int, int> outside[] = {{-1, 5}, {640, 5}, {5, -1}, {5, 480}};
    for (auto [x, y] : outside) {
        pf::overrideCursorPosition(originX + x, originY + y);
        mainMouseStep();
        EXPECT_EQ(mainLastMousePosition().x, 10);
        EXPECT_EQ(mainLastMousePosition().y, 20);
    }
    pf::overrideCursorPosition(originX + 639, originY + 479);
    mainMouseStep();
    EXPECT_EQ(mainLastMousePosition().x, 639);
    EXPECT_EQ(mainLastMousePosition().y, 479);

    // The step also counts the display switch hold down.
    mainDisplaySwitchHold();
    mainMouseStep();
    EXPECT_EQ(mainDisplaySwitchFramesLeft(), 59);

    pf::clearCursorPositionOverride();
    zqApplicationSet(nullptr);
}

}  // namespace
