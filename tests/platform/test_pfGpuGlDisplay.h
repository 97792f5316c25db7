#pragma once
// A display for the GL backend's tests: an X server of the test's own
// (Xvfb on a display number it picks), SDL's video on it and Mesa's software
// renderer, made once per test process and stopped at its end. Tests skip
// when it cannot be had (no Xvfb, no GL).
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "support/klvTestXServer.h"

namespace klvtest {

class GlDisplay {
public:
    // Whether SDL's video runs on a display of our own; starts it at the
    // first call.
    static bool up()
    {
        static GlDisplay display;
        return display.ready_;
    }

private:
    GlDisplay()
    {
        if (!startServer())
            return;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // A run of the whole program may have started the dummy driver.
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~GlDisplay() { stopXServer(pid_); }

    bool startServer()
    {
        const std::string number =
            startXServer({"-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"}, "", pid_);
        if (number.empty())
            return false;
        display_ = ":" + number;
        return true;
    }

    pid_t pid_ = -1;
    std::string display_;
    bool ready_ = false;
};

}  // namespace klvtest
