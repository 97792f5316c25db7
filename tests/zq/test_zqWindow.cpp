/*
 * Tests zqWindow in two ways: by calling windowProc directly and reading back the pending events
 * and the key and character rings, and by sending messages or SDL events through the platform
 * queue and the pump. SDL runs on its dummy video driver, so no display is needed. The queue is
 * shared by the whole process, so the fixture empties it around each test. The last tests check
 * the code page tables and the message box answers.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pfMessageBox.h"
#include "platform/pfWindow.h"
#include "zq/zqWindow.h"

namespace {

// No real window or box in tests.
const bool kHeadless = [] {
    // Runs while static objects are set up, before any test can start SDL video. The 1 replaces a
    // driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

struct WindowTest : ::testing::Test {
    // A message left by an earlier test, such as a quit, would otherwise be read by the next pump.
    void SetUp() override { pf::clearMessages(); }
    void TearDown() override { pf::clearMessages(); }
};

TEST_F(WindowTest, EngineProcedureMessageTable)
{
    // One window part serves all the cases, so each case has to drain what it caused before the
    // next begins.
    zqWindow w;
    struct Case {
        std::uint32_t message;
        pf::WParam wParam;
        pf::LResult answer;
        std::uint32_t event;  // pending afterwards, or none
        std::uint32_t key;    // entered into the key ring, or 0
        std::uint32_t ch;     // entered into the character ring, or 0
    };
    // Alt+Return and the maximize command both ask for the switch, but only the key press also
    // enters the key ring. The system uses the low four bits of a system command itself, so
    // ScClose | 0x2 must still count as a close.
    const Case cases[] = {
        {pf::MsgSysKeyDown, pf::VkReturn, 0, zqWindowEventSwitch, pf::VkReturn, 0},
        {pf::MsgSysKeyDown, pf::VkF4, 0, zqWindowEventAltF4, pf::VkF4, 0},
        {pf::MsgSysKeyDown, pf::VkA, 0, zqWindowEventNone, pf::VkA, 0},
        {pf::MsgSysCommand, pf::ScClose, 0, zqWindowEventClose, 0, 0},
        {pf::MsgSysCommand, pf::ScClose | 0x2, 0, zqWindowEventClose, 0, 0},
        {pf::MsgSysCommand, pf::ScMaximize, 0, zqWindowEventSwitch, 0, 0},
        {pf::MsgKeyDown, pf::VkLeft, 0, zqWindowEventNone, pf::VkLeft, 0},
        {pf::MsgChar, 'x', 0, zqWindowEventNone, 0, 'x'},
        {pf::MsgSysChar, 'y', 0, zqWindowEventNone, 0, 'y'},
        {pf::MsgKeyUp, pf::VkLeft, 0, zqWindowEventNone, 0, 0},
        {pf::MsgMouseMove, 0, 0, zqWindowEventNone, 0, 0},
        {pf::MsgSize, 0, 0, zqWindowEventNone, 0, 0},
        {pf::MsgPaint, 0, 0, zqWindowEventNone, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.windowProc(pf::kNoWindow, c.message, c.wParam, 0), c.answer)
            << std::hex << c.message << " " << c.wParam;
        EXPECT_EQ(w.takeEvent(), c.event) << std::hex << c.message << " " << c.wParam;
        // A second take finds nothing, which shows that the first one cleared the event.
        EXPECT_EQ(w.takeEvent(), std::uint32_t{zqWindowEventNone});
        EXPECT_EQ(w.nextKey(), c.key) << std::hex << c.message << " " << c.wParam;
        EXPECT_EQ(w.nextCharacter(), c.ch) << std::hex << c.message << " " << c.wParam;
    }
}

TEST_F(WindowTest, EventsAreTakenAltF4ThenCloseThenSwitch)
{
    zqWindow w;
    // Raised in the reverse of the order expected below, so the test proves a fixed priority and
    // not order of arrival.
    w.windowProc(pf::kNoWindow, pf::MsgSysCommand, pf::ScMaximize, 0);
    w.windowProc(pf::kNoWindow, pf::MsgSysCommand, pf::ScClose, 0);
    w.windowProc(pf::kNoWindow, pf::MsgSysKeyDown, pf::VkF4, 0);
    EXPECT_TRUE(w.eventPending(zqWindowEventAltF4));
    EXPECT_EQ(w.takeEvent(), std::uint32_t{zqWindowEventAltF4});
    EXPECT_EQ(w.takeEvent(), std::uint32_t{zqWindowEventClose});
    EXPECT_EQ(w.takeEvent(), std::uint32_t{zqWindowEventSwitch});
    EXPECT_EQ(w.takeEvent(), std::uint32_t{zqWindowEventNone});
}

TEST_F(WindowTest, RingsHoldThirtyOneEntriesAndThirtyTwoReadAsEmpty)
{
    zqWindow w;
    // Codes start at 1 because 0 is what an empty ring answers.
    for (std::uint32_t i = 1; i <= 31; ++i)
        w.windowProc(pf::kNoWindow, pf::MsgChar, i, 0);
    for (std::uint32_t i = 1; i <= 31; ++i)
        EXPECT_EQ(w.nextCharacter(), i);
    EXPECT_EQ(w.nextCharacter(), 0u);

    // Thirty-two writes without a read bring the write index back onto the
    // read index.
    for (std::uint32_t i = 1; i <= 32; ++i)
        w.windowProc(pf::kNoWindow, pf::MsgKeyDown, i, 0);
    // After 32 steps the write index equals the read index again, which reads as empty, so all 32
    // keys are lost.
    EXPECT_EQ(w.nextKey(), 0u);
    // The ring goes on from there.
    w.windowProc(pf::kNoWindow, pf::MsgKeyDown, 77, 0);
    EXPECT_EQ(w.nextKey(), 77u);
    EXPECT_EQ(w.nextKey(), 0u);
}

TEST_F(WindowTest, CreatePumpAndCloseAndWait)
{
    zqWindow w;
    w.setClientSize(320, 200);
    w.setTitle("test window");
    w.registerClass();
    EXPECT_EQ(w.registerClass(), 1u);  // a class is registered once
    // The answer is 0 for a failed creation too, as CreationFailureLeavesNoWindow shows; the
    // handle is what tells the two apart.
    EXPECT_EQ(w.createWindow(), 0u);
    pf::WindowHandle h = w.handle();
    ASSERT_NE(h, pf::kNoWindow);
    EXPECT_EQ(w.mainHandle(), h);
    zqRect r;
    ASSERT_TRUE(w.clientRect(r));
    EXPECT_EQ(r.right, 320);
    EXPECT_EQ(r.bottom, 200);

    // Posted messages reach the window part through the pump; Return makes
    // its character right after the key.
    pf::postMessage(h, pf::MsgKeyDown, pf::VkReturn, 0);
    pf::postMessage(h, pf::MsgChar, 'q', 0);
    EXPECT_EQ(w.pumpMessages(), 0u);
    EXPECT_EQ(w.nextKey(), std::uint32_t{pf::VkReturn});
    EXPECT_EQ(w.nextCharacter(), 0x0Du);
    EXPECT_EQ(w.nextCharacter(), std::uint32_t{'q'});
    EXPECT_TRUE(w.foreground());

    // Closing destroys the window, sets the close request and posts quit.
    EXPECT_EQ(w.closeAndWait(), 0u);
    EXPECT_TRUE(w.destroyed());
    EXPECT_FALSE(pf::isWindow(h));
    EXPECT_TRUE(w.eventPending(zqWindowEventClose));
    // The quit message posted by the close is still queued, and the pump answers 1 when it meets
    // it.
    EXPECT_EQ(w.pumpMessages(), 1u);
    // The foreground byte is read only once the queue is empty.
    EXPECT_TRUE(w.foreground());
    // This pump runs the queue dry and so refreshes the foreground state, which is now false.
    EXPECT_EQ(w.pumpMessages(), 0u);
    EXPECT_FALSE(w.foreground());
}

TEST_F(WindowTest, CloseAndWaitWithoutWindowReturnsAtOnce)
{
    zqWindow w;
    EXPECT_EQ(w.closeAndWait(), 0u);
    EXPECT_FALSE(w.destroyed());
}

TEST_F(WindowTest, CreationFailureLeavesNoWindow)
{
    zqWindow w;
    // No class of this name is registered, so the window cannot be made.
    w.setClassName("never registered");
    EXPECT_EQ(w.createWindow(), 0u);
    EXPECT_EQ(w.handle(), pf::kNoWindow);
    EXPECT_EQ(w.pumpMessages(), 0u);
    EXPECT_FALSE(w.foreground());
}

TEST_F(WindowTest, DestroyedWindowPartDetachesFromItsWindow)
{
    // Declared outside the block so that the handle can still be tested after the window part is
    // gone.
    pf::WindowHandle h;
    {
        zqWindow w;
        w.registerClass();
        w.createWindow();
        h = w.handle();
        ASSERT_NE(h, pf::kNoWindow);
    }
    EXPECT_FALSE(pf::isWindow(h));
    pf::postMessage(h, pf::MsgChar, 'a', 0);  // refused: the window is gone
    pf::Message m;
    // The queue must be wholly empty: besides the refused character, the destructor may leave no
    // quit message behind, unlike closeAndWait.
    EXPECT_FALSE(pf::peekMessage(m));
}

TEST_F(WindowTest, CallbackIsCalledWhenGiven)
{
    zqWindow w;
    int value = 41;
    auto fn = [](void* p) -> std::uint32_t { return static_cast<std::uint32_t>(++*static_cast<int*>(p)); };
    EXPECT_EQ(w.callCallback(fn, &value), 42u);
    // A null function is not called and answers 0, and the value stays at 42.
    EXPECT_EQ(w.callCallback(nullptr, &value), 0u);
}

// SDL events come out of the pump as the messages the procedures expect.
TEST_F(WindowTest, SdlEventsBecomeWindowMessages)
{
    zqWindow w;
    w.registerClass();
    w.createWindow();
    pf::WindowHandle h = w.handle();
    ASSERT_NE(h, pf::kNoWindow);
    // SDL events name their window by this id, so the made-up events must carry it to reach h.
    Uint32 id = SDL_GetWindowID(pf::sdlWindow(h));
    // Drops what creating the window queued, so the list below starts with the first pushed event.
    pf::clearMessages();

    auto key = [&](Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    };
    // Alt on either side turns a key press into the system key message; without it the plain key
    // message comes out.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    key(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_RALT);
    key(SDL_KEYDOWN, SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE);
    key(SDL_KEYDOWN, SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_NONE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC\xE4\xB8\x80");  // a, e-acute, euro, (none)
    SDL_PushEvent(&text);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = id;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = id;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);

    struct Expected {
        std::uint32_t message;
        pf::WParam wParam;
    };
    // Seven pushed events give nine messages in push order: four keys, three characters, the close
    // and the loss of focus. The text's fourth character has no code in page 1252 and yields
    // nothing.
    const Expected expected[] = {
        {pf::MsgSysKeyDown, pf::VkReturn}, {pf::MsgSysKeyDown, pf::VkF4},
        {pf::MsgKeyDown, pf::VkDelete},    {pf::MsgKeyDown, pf::VkLWin},
        {pf::MsgChar, 'a'},                {pf::MsgChar, 0xE9},
        {pf::MsgChar, 0x80},               {pf::MsgSysCommand, pf::ScClose},
        {pf::MsgActivate, pf::WaInactive},
    };
    for (const Expected& e : expected) {
        pf::Message m;
        ASSERT_TRUE(pf::peekMessage(m));
        EXPECT_EQ(m.window, h);
        EXPECT_EQ(m.message, e.message);
        EXPECT_EQ(m.wParam, e.wParam);
    }
    pf::Message m;
    EXPECT_FALSE(pf::peekMessage(m));
    EXPECT_EQ(pf::foregroundWindow(), pf::kNoWindow);

    // SDL's quit (a signal, the session ending) is the quit message.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(w.pumpMessages(), 1u);
}

TEST(pfWindow, CodePage1252)
{
    EXPECT_EQ(pf::cp1252ToUnicode(0x41), U'A');
    EXPECT_EQ(pf::cp1252ToUnicode(0x80), U'\u20AC');
    // 0x81 has no character in the code page, so it maps to itself and can still be turned back.
    EXPECT_EQ(pf::cp1252ToUnicode(0x81), char32_t{0x81});
    EXPECT_EQ(pf::cp1252ToUnicode(0x9F), U'\u0178');
    EXPECT_EQ(pf::cp1252ToUnicode(0xE9), char32_t{0xE9});
    EXPECT_EQ(pf::cp1252ToUnicode(0x7F), char32_t{0x7F});
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(pf::unicodeToCp1252(pf::cp1252ToUnicode(static_cast<std::uint8_t>(b))), b);
    EXPECT_EQ(pf::unicodeToCp1252(0x4E00), -1);
    // Byte 0x82 stands for U+201A, so the code point U+0082 has no byte of its own.
    EXPECT_EQ(pf::unicodeToCp1252(0x82), -1);
}

TEST(pfMessageBox, HeadlessDefaultsAndHook)
{
    struct Case {
        std::uint32_t flags;
        std::int32_t answer;
    };
    const Case cases[] = {
        {pf::MbOk | pf::MbIconError, pf::IdOk},
        {pf::MbOkCancel | pf::MbIconQuestion, pf::IdOk},
        {pf::MbOkCancel | pf::MbIconQuestion | pf::MbDefButton2, pf::IdOk},  // headless: OK
        {pf::MbAbortRetryIgnore | pf::MbIconWarning, pf::IdIgnore},
    };
    // Run in one process with the GL tests, the display they brought up is
    // still there: a box would then wait for a press on it.
    const bool headless = pf::videoIsHeadless();
    for (const Case& c : cases) {
        // Checked on every machine, since it opens no box; messageBox itself is called only
        // without a display.
        EXPECT_EQ(pf::messageBoxHeadlessAnswer(c.flags), c.answer);
        if (headless) {
            EXPECT_EQ(pf::messageBox("text", "title", c.flags), c.answer);
        }
    }

    std::vector<std::string> seen;
    pf::setMessageBoxHook([&](const std::string& text, const std::string& title, std::uint32_t f) {
        seen.push_back(title + ":" + text + ":" + std::to_string(f));
        return std::int32_t{pf::IdRetry};
    });
    EXPECT_EQ(pf::messageBox("Warn", "T", pf::MbAbortRetryIgnore), pf::IdRetry);
    // The hook refers to the local vector, so it has to be removed before the test returns.
    pf::setMessageBoxHook(nullptr);
    // One call was seen, and its flags print as 2, the value of MbAbortRetryIgnore.
    EXPECT_EQ(seen, (std::vector<std::string>{"T:Warn:2"}));
}

}  // namespace
