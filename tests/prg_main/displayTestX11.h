#pragma once
// What the display tests do on their own X server: start it, press keys on
// it as a keyboard would, and find and place the game's window. Included
// after every other header: X11's macros clash with names in them.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "displayTestSupport.h"

#include <X11/Xlib.h>

namespace klvdisplaytest {

// Starts Xvfb on a display number it picks (1600x1200x24, its frame kept
// in `fbdir`) and opens it; with `needKeys` the keyboard test extension
// must be there too. False, with the reason in `why` when given, when any
// of it is missing.
inline bool startXvfb(const std::string& fbdir, bool needKeys, pid_t* server, std::string* name, Display** display,
                      std::string* why)
{
    auto fail = [why](const char* reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        return fail("no X server (Xvfb) for the test");
    int fds[2];
    if (pipe(fds) != 0)
        return fail("no pipe for the X server's display number");
    *server = spawn({"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1600x1200x24", "-fbdir",
                     fbdir},
                    {}, "/dev/null", fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (*server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return fail("the X server did not start");
    *name = ":" + number;
    *display = XOpenDisplay(name->c_str());
    if (*display == nullptr)
        return fail("the X server could not be opened");
    int opcode = 0, event = 0, error = 0;
    if (needKeys && (!XQueryExtension(*display, "XTEST", &opcode, &event, &error) ||
                     dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL) == nullptr))
        return fail("the display has no keyboard test extension");
    return true;
}

// Presses and releases a key, holding each for `ms`; false without the
// keyboard test extension.
inline bool fakeKey(Display* display, KeySym sym, int ms)
{
    using Fake = int (*)(Display*, unsigned, int, unsigned long);
    static Fake fake = [] {
        void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        return lib != nullptr ? reinterpret_cast<Fake>(dlsym(lib, "XTestFakeKeyEvent")) : nullptr;
    }();
    if (fake == nullptr)
        return false;
    const unsigned code = XKeysymToKeycode(display, sym);
    fake(display, code, True, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    fake(display, code, False, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

// The game's window, moved to the top left corner with the pointer over it
// (the keyboard follows the pointer without a window manager); its size
// into `width` and `height`. False while the window is not there.
inline bool placeGameWindow(Display* display, int* width, int* height)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window game = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            char* title = nullptr;
            if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
                if (std::string(title) == "Kelvaro DEMO")
                    game = children[i];
                XFree(title);
            }
        }
        if (children != nullptr)
            XFree(children);
    }
    if (game == 0)
        return false;
    XMoveWindow(display, game, 0, 0);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 200, 200);
    XSync(display, False);
    XWindowAttributes a{};
    if (XGetWindowAttributes(display, game, &a) == 0)
        return false;
    *width = a.width;
    *height = a.height;
    return a.width > 0 && a.height > 0;
}

}  // namespace klvdisplaytest
