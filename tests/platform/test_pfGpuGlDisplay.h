#pragma once
// A display for the GL backend's tests: an X server of the test's own
// (Xvfb on a display number it picks), SDL's video on it and Mesa's software
// renderer, made once per test process and stopped at its end. Tests skip
// when it cannot be had (no Xvfb, no GL).
#include <SDL.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
    ~GlDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    bool startServer()
    {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* program = nullptr;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0)
                program = c;
        if (program == nullptr)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::string x = program;
        std::string args[] = {"-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"};
        char* argv[] = {x.data(), args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                        args[4].data(), args[5].data(), args[6].data(), nullptr};
        const int rc = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            pid_ = -1;
            return false;
        }
        // The server writes its display number once it takes clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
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
