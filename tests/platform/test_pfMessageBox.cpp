// The message box on an X display of the test's own, without a window
// manager: it sits on the middle of its owner window wherever that window
// stands, takes the keyboard itself, and answers Return, Escape and Tab the
// way a player at a real keyboard presses them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/pfMessageBox.h"
#include "platform/pfMessageBoxX11.h"
#include "support/klvTestWait.h"
#include "test_pfGpuGlDisplay.h"

// Last: the X headers define short macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using pf::x11box::Rect;

TEST(MessageBoxPlace, CentredOnTheOwnerAndKeptOnTheScreen)
{
    // Each row gives the owner's rectangle and the box wanted for it. An owner of width and height
    // 0 stands for no owner. Its row expects the same result as the first one, because an owner at
    // 160, 152 of 960 x 720 has its middle at 640, 512, which is also the middle of the 1280 x
    // 1024 screen.
    struct Case {
        const char* what;
        Rect owner;
        Rect expected;
    };
    // A 200 x 100 box on a 1280 x 1024 screen.
    const Case cases[] = {
        {"owner in the middle", {160, 152, 960, 720}, {540, 462, 200, 100}},
        {"owner at the origin", {0, 0, 960, 720}, {380, 310, 200, 100}},
        {"no owner: the screen's middle", {0, 0, 0, 0}, {540, 462, 200, 100}},
        {"owner hanging off the left", {-900, 100, 960, 720}, {0, 410, 200, 100}},
        {"owner hanging off the bottom right", {1200, 1000, 400, 300}, {1080, 924, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Worked numbers: an owner at x 160 gives 160 + (960 - 200) / 2 = 540. At x -900 the sum
        // is -520, which is raised to 0. At 1200, 1000 with 400 x 300 the sums are 1300 and 1100,
        // which are cut to 1280 - 200 = 1080 and 1024 - 100 = 924, so the whole box stays visible.
        const Rect r = pf::x11box::place(c.owner, 200, 100, 1280, 1024);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, 200);
        EXPECT_EQ(r.height, 100);
    }
}

// Xlib's default handler ends the process on a protocol error. A box can vanish between being
// listed and being queried here, and with this handler such a query just returns a zero status.
// Xlib ignores the returned value.
extern "C" int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The test's own connection: finds the box and types on the keyboard
// through the server's test extension, as a keyboard would.
class Keyboard {
public:
    // Construction can stop half way, without a display or without the key function, so callers
    // must ask usable() before anything else. The other methods use both pointers unchecked.
    Keyboard()
    {
        display_ = XOpenDisplay(std::getenv("DISPLAY"));
        if (display_ == nullptr)
            return;
        // Xlib keeps one error handler for the whole process, so this covers more than the
        // connection opened here.
        XSetErrorHandler(&ignoreXError);
        // Looked up at run time, so the test binary needs no link to the extension library. If the
        // library or the symbol is absent, fake_ stays null and the tests are skipped instead of
        // failing. The library is left loaded, which keeps the pointer valid.
        if (void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL))
            fake_ = reinterpret_cast<FakeKey>(dlsym(lib, "XTestFakeKeyEvent"));
    }
    ~Keyboard()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    bool usable() const { return display_ != nullptr && fake_ != nullptr; }
    Display* display() const { return display_; }

    bool hasBoxFonts()
    {
        // One match is enough, so the list is limited to one name. The pattern asks for a medium,
        // upright font of normal width at 120 tenths of a point, that is 12 points, in whatever
        // family and character set.
        int count = 0;
        char** names = XListFonts(display_, "-*-*-medium-r-normal--*-120-*-*-*-*-*-*", 1, &count);
        if (names != nullptr)
            XFreeFontNames(names);
        return count > 0;
    }

    void press(KeySym key)
    {
        // The extension presses physical keys, so the symbol is first turned into the key code of
        // the server's current layout. A press needs both events, down and then up. XSync waits
        // until the server has handled them, so they are not left in the output buffer.
        const unsigned code = XKeysymToKeycode(display_, key);
        fake_(display_, code, True, 0);
        fake_(display_, code, False, 0);
        XSync(display_, False);
    }

    // The pointer where no window is, so that only the keyboard focus can
    // bring keys to the box.
    void parkPointer(int x, int y)
    {
        // With None as the source window the move is unconditional, and x and y count from the
        // root window's corner.
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
        XSync(display_, False);
    }

    // Looks at the root's direct children only, which is enough because no window manager puts the
    // box inside a frame window. A window that exists but is not yet shown does not count. The
    // server lists children from bottom to top, so the topmost of several matches wins, and 0
    // means none.
    Window topWindowNamed(const std::string& title)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
            return 0;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a{};
            char* name = nullptr;
            // The order matters: a window already destroyed fails the attribute query, and the
            // name is then not asked for.
            if (XGetWindowAttributes(display_, children[i], &a) != 0 && a.map_state == IsViewable &&
                XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
                if (title == name)
                    found = children[i];
                XFree(name);
            }
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    Rect rectOf(Window w)
    {
        XWindowAttributes a{};
        Window child = 0;
        int x = 0, y = 0;
        XGetWindowAttributes(display_, w, &a);
        // The attributes give a position relative to the parent, so the window's own origin is
        // translated to root coordinates instead.
        XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return {x, y, a.width, a.height};
    }

    Window focus()
    {
        Window w = 0;
        int revert = 0;
        XGetInputFocus(display_, &w, &revert);
        return w;
    }

private:
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    Display* display_ = nullptr;
    FakeKey fake_ = nullptr;
};

TEST(MessageBoxOnX, SitsOnTheMiddleOfItsOwnerAndAnswersTheKeyboard)
{
    // A missing display, key extension or font set is a property of the machine, so these three
    // checks skip the test and do not fail it.
    if (!klvtest::GlDisplay::up())
        GTEST_SKIP() << "no display of our own (Xvfb)";
    Keyboard keyboard;
    if (!keyboard.usable())
        GTEST_SKIP() << "the display has no keyboard test extension";
    if (!keyboard.hasBoxFonts())
        GTEST_SKIP() << "the display has no fonts for a message box (package xfonts-base)";

    // A 960 x 720 window away from the screen's middle and corner.
    SDL_Window* owner = SDL_CreateWindow("owner", 320, 150, 960, 720, SDL_WINDOW_SHOWN);
    ASSERT_NE(owner, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the structure the caller has, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(owner, &info));
    const Window ownerWindow = info.info.x11.window;
    // Creating and placing a window is asynchronous on X. The loop keeps SDL's events moving and
    // asks the server itself for the geometry until it is the requested one, since the box's
    // expected place depends on it.
    ASSERT_TRUE(klvtest::eventually([&] {
        SDL_PumpEvents();
        const Rect r = keyboard.rectOf(ownerWindow);
        return r.x == 320 && r.y == 150 && r.width == 960;
    }));
    keyboard.parkPointer(5, 5);

    struct Case {
        const char* what;
        bool okCancel;
        std::vector<KeySym> keys;
        std::int32_t answer;
    };
    const std::vector<Case> cases = {
        {"Escape on the question: Cancel", true, {XK_Escape}, pf::IdCancel},
        {"Return on the question: its default, Cancel", true, {XK_Return}, pf::IdCancel},
        {"Tab to OK, then Return", true, {XK_Tab, XK_Return}, pf::IdOk},
        {"Return on an error box", false, {XK_Return}, pf::IdOk},
        {"Escape on an error box", false, {XK_Escape}, pf::IdOk},
    };
    // Each case more than once: the keys must arrive every time.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(round);
            pf::x11box::Request request;
            request.text = "Quit?\nA second line, longer than the first one.";
            request.title = "Box under test";
            request.owner = owner;
            if (c.okCancel) {
                // Cancel carries both flags in the question, and OK carries both in the error box,
                // so Return and Escape agree within each kind of box. Only the Tab row reaches a
                // button other than the flagged one.
                request.buttons = {{pf::IdOk, "OK", false, false}, {pf::IdCancel, "Cancel", true, true}};
            } else {
                request.buttons = {{pf::IdOk, "OK", true, true}};
            }
            // show() does not return until the box is answered, so it runs on its own thread while
            // this one types. The async policy is needed: a deferred task would not start until
            // get(), and no box would appear. The future is declared after request and its
            // destructor waits for the thread, so the captured reference stays valid.
            auto answer = std::async(std::launch::async, [&request] { return pf::x11box::show(request); });
            Window box = 0;
            ASSERT_TRUE(klvtest::eventually([&] { return (box = keyboard.topWindowNamed("Box under test")) != 0; }));
            // Nobody handed it the keyboard: it took it.
            ASSERT_TRUE(klvtest::eventually([&] { return keyboard.focus() == box; }));

            const Rect b = keyboard.rectOf(box);
            // The owner's middle is 320 + 480 = 800 and 150 + 360 = 510. One pixel of tolerance
            // allows for a box of odd size.
            EXPECT_NEAR(b.x + b.width / 2.0, 320 + 960 / 2.0, 1.0);
            EXPECT_NEAR(b.y + b.height / 2.0, 150 + 720 / 2.0, 1.0);

            for (KeySym k : c.keys)
                keyboard.press(k);
            ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
            EXPECT_EQ(answer.get(), c.answer);
            // The next case searches by the same title, so this box must be gone first or the
            // search could find the old window.
            EXPECT_TRUE(klvtest::eventually([&] { return keyboard.topWindowNamed("Box under test") == 0; }));
        }
    }
    SDL_DestroyWindow(owner);
}

TEST(MessageBoxOnX, WithoutAnOwnerItSitsOnTheMiddleOfTheScreen)
{
    if (!klvtest::GlDisplay::up())
        GTEST_SKIP() << "no display of our own (Xvfb)";
    Keyboard keyboard;
    if (!keyboard.usable())
        GTEST_SKIP() << "the display has no keyboard test extension";
    if (!keyboard.hasBoxFonts())
        GTEST_SKIP() << "the display has no fonts for a message box (package xfonts-base)";
    keyboard.parkPointer(5, 5);
    // Through the public call, as the game's second copy shows its box.
    auto answer = std::async(std::launch::async, [] {
        // No button is asked for here, just the error icon. The box must then be answered by
        // Return with IdOk.
        return pf::messageBox("Kelvaro is already playing.", "Second copy", pf::MbIconError);
    });
    Window box = 0;
    ASSERT_TRUE(klvtest::eventually([&] { return (box = keyboard.topWindowNamed("Second copy")) != 0; }));
    ASSERT_TRUE(klvtest::eventually([&] { return keyboard.focus() == box; }));
    const Rect b = keyboard.rectOf(box);
    Display* d = keyboard.display();
    // The screen size is read from the connection, so the check holds for whatever size the test
    // display was given.
    EXPECT_NEAR(b.x + b.width / 2.0, DisplayWidth(d, DefaultScreen(d)) / 2.0, 1.0);
    EXPECT_NEAR(b.y + b.height / 2.0, DisplayHeight(d, DefaultScreen(d)) / 2.0, 1.0);
    keyboard.press(XK_Return);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), pf::IdOk);
}

}  // namespace
