#pragma once
// The application object: owns the main window part and runs the program
// through the module manager's stages and the game object's operations,
// frame after frame, on the main thread.
//
// The loop translates module and listener answers (see zqModule.h) and game
// answers, which are one lower, into the same effects:
//   module 3 / game 2: skip this frame's draw
//   module 4:          skip the draw and run request handling
//   game 3:            run request handling
//   module 5 / game 4: leave the run loop normally (stop stages, end run)
//   module 6 / game 5: abort the run at once
#include <atomic>
#include <cstdint>

#include "zq/zqModule.h"
#include "zq/zqWindow.h"

// The game object the loop drives. Every operation answers 0 unless a game
// says otherwise; onEvent answers 4 for the close request and 5 for Alt+F4.
class zqGameInterface {
public:
    virtual ~zqGameInterface() = default;
    virtual std::uint32_t init();
    virtual std::uint32_t beforeRun();
    virtual std::uint32_t afterInit();
    virtual std::uint32_t shutdown();
    virtual std::uint32_t beforeStop();
    virtual std::uint32_t beforeShutdown();
    virtual std::uint32_t update();
    virtual std::uint32_t draw();
    virtual std::uint32_t endFrame();
    virtual std::uint32_t handleRequest();
    virtual std::uint32_t onEvent(std::uint32_t code);
};

// Command-line arguments in one 16-byte aligned block: a table of count + 1
// pointers (the last one to an empty text) followed by the texts.
struct zqArgumentBlock {
    std::uint32_t count = 0;
    char** table = nullptr;
};

// Splits a command line at white space; a double-quoted run is taken
// without its quotes up to the closing quote (white space inside kept) and
// an unterminated quote runs to the end. A line without arguments (or null)
// gives count 0 and no block.
zqArgumentBlock zqSplitCommandLine(const char* line);
void zqFreeArguments(zqArgumentBlock& block);

// Application-scale answers of init, start, frame, stop and end.
enum zqRunAnswer : std::uint32_t {
    zqRunGoOn = 0,
    zqRunLeave = 2,  // leave the loop; the stop stages and end still run
    zqRunAbort = 3,  // end the run at once
};

class zqApplication {
public:
    // The game object and module manager are the program-wide ones; the
    // command line is split into the arguments (null: the process's own).
    zqApplication(zqGameInterface* game, zqModuleManager* manager, void* instance = nullptr,
                  std::int32_t showCommand = pf::SwShowDefault, const char* commandLine = nullptr);
    virtual ~zqApplication();
    zqApplication(const zqApplication&) = delete;
    zqApplication& operator=(const zqApplication&) = delete;

    virtual std::uint32_t onEvent(std::uint32_t code);
    virtual std::uint32_t init();
    virtual std::uint32_t start();
    virtual std::uint32_t frame();
    virtual std::uint32_t stop();
    virtual std::uint32_t end();
    // Runs the whole program; the exit code (0).
    virtual std::uint32_t run();

    zqWindow& window() { return window_; }
    zqGameInterface* game() const { return game_; }
    zqModuleManager* manager() const { return manager_; }
    std::uint32_t argumentCount() const { return argumentCount_; }
    char** arguments() const { return arguments_; }

    std::uint32_t running() { return zqAtomicRead(running_); }
    std::uint32_t drawAllowed() { return zqAtomicRead(drawAllowed_); }
    std::uint32_t requestPending() { return zqAtomicRead(request_); }

    // Module and game answers to the application scale, with their side
    // effects on the draw-allowed and request words.
    std::uint32_t translateModuleAnswer(std::uint32_t answer);
    std::uint32_t translateGameAnswer(std::uint32_t answer);

protected:
    // The frame after the window events: phase lists, update, requests,
    // draw and end of frame.
    std::uint32_t frameProper();
    std::uint32_t handleRequests();

private:
    std::atomic<std::uint32_t> running_{1};
    std::atomic<std::uint32_t> drawAllowed_{1};
    std::atomic<std::uint32_t> request_{0};
    std::uint32_t argumentCount_ = 1;
    char** arguments_;
    zqArgumentBlock argumentBlock_;
    zqGameInterface* game_;
    zqModuleManager* manager_;
    zqWindow window_;
};

// The program-wide application object, recorded by the program entry.
zqApplication* zqApplicationGet();
void zqApplicationSet(zqApplication* application);
