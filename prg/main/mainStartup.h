#pragma once
// Program entry and start-up checks: the text table, the hardware probe, the
// single-instance rule, the settings, the one warning box for every
// requirement the machine misses; then the program-wide objects, the engine
// modules in their order, the display set-up and the run loop. Also the
// fatal-error handler and the termination signals that end the run loop
// cleanly.
#include <cstdint>
#include <string>

#include "zq/zqModule.h"

// Loads the built-in text table (resource 101) and chooses its language from
// the user's locale. A missing or damaged table leaves the texts empty.
void mainLoadTextTable();

// A text of unit 920, or "" when the table lacks it.
std::string mainText(std::uint16_t entry);

// The start-up checks; true to go on, false to end the program (a second
// instance, or Abort in the warning box). `firstInstance` is the
// single-instance flag.
bool mainStartupCheck(bool firstInstance);

// The anti-aliasing level for the configured size and the current quality
// words.
int mainConfiguredAntiAliasLevel();

// Hands the configured display to the environment record: back buffer and
// render target of the configured size (anti-aliasing index 0 and the
// configured level), the 16:9 flag and full screen for window mode 0.
void mainSetUpDisplay();

// The fatal-error box's text: texts 920/91, 920/96 and 920/92, one a line.
std::string mainFatalErrorText();
// Shows the fatal-error box (unless the display is in exclusive full
// screen), with the system cursor shown while it is open.
void mainShowFatalError();
// The exit code of a game ended by a fatal error.
constexpr int kMainExitFatal = 1;
// The fatal-error handler: the box, then mainExitFatal.
[[noreturn]] void mainFatalError(std::uint32_t unused);
// Stops the threads that would run into the exit-time destructors: the
// sound system with its driver and device, and the file threads. Main
// thread only.
void mainStopThreadsForExit();
// Stops those threads, then ends the process with exit code kMainExitFatal
// (exit-time destructors run).
[[noreturn]] void mainExitFatal();

// SIGINT and SIGTERM ask the run loop to end: the stop stages still run.
// While a message box waits for the player, or when a signal came already,
// the signal ends the process at once (its default action).
void mainInstallQuitSignals();
bool mainQuitSignalled();
void mainClearQuitSignal();
// A frame-begin listener that answers 5 (leave the loop) once a
// termination signal came.
class mainQuitSignalListener : public zqModuleListener {
public:
    std::uint32_t begin(std::uint32_t code) override;
};

// The program: checks, objects, modules, display, run loop; the exit code.
int mainWinMain(void* instance, void* previousInstance, const char* commandLine,
                std::int32_t showCommand);
