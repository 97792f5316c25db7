#pragma once
// The message box drawn on an X display by ourselves (inside this process,
// on a connection of its own): it goes with the process, sits centred on its
// owner window and takes the keyboard focus, so that Return and Escape reach
// it with or without a window manager. Used by messageBox; not for callers.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace pf::x11box {

struct Button {
    std::int32_t id = 0;
    std::string label;
    bool returnKey = false;  // the button that has the focus when the box opens
    bool escapeKey = false;  // the button Escape answers
};

struct Request {
    std::string text;   // UTF-8, lines separated by '\n'
    std::string title;  // UTF-8
    std::vector<Button> buttons;
    SDL_Window* owner = nullptr;  // the box is centred on it (on the screen without one)
};

// Answers of show() besides a button's id.
constexpr std::int32_t kNotShown = -2;  // no X display, or no font to draw with
constexpr std::int32_t kClosed = -1;    // closed without a button (the window manager's close)

// Shows the box and waits for the answer.
std::int32_t show(const Request& request);

// Where a box of the size goes: centred on the owner's rectangle (the
// screen's when the owner has no size), kept on the screen.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Rect place(const Rect& owner, int width, int height, int screenWidth, int screenHeight);

}  // namespace pf::x11box
