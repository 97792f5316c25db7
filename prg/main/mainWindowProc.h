#pragma once
// The game's window procedure, installed in front of the engine's: the close
// question, the switch between window and full screen (Alt+Enter, Alt+F4 in
// full screen, the maximise button), text entry for the menus and the
// system cursor, which stays hidden while the mouse is over the client area.
// Also the per-frame mouse step of the game update and the hold that keeps
// text entry and the match and menu code quiet while a display switch
// settles.
#include <cstdint>
#include <string>

#include "zq/zqWindow.h"

pf::LResult mainWindowProc(zqWindow& window, pf::WindowHandle handle, std::uint32_t message,
                           pf::WParam wParam, pf::LParam lParam);

// Installs mainWindowProc in front of the window part's engine procedure.
void mainInstallWindowProc(zqWindow& window);

// In full screen: asks for the window mode. In a window: asks for full
// screen when the driver lists the configured size and the display device
// allows switching; an unlisted size gets an error box instead.
void mainToggleFullScreen();

// Display switch hold: sets the hold flag and the settling flag for 60 game
// updates.
constexpr std::int32_t kMainDisplaySwitchHoldFrames = 60;
void mainDisplaySwitchHold();
bool mainDisplaySwitchHeld();
// Read by the match and menu code while a switch settles.
bool mainDisplaySwitchSettling();
std::int32_t mainDisplaySwitchFramesLeft();
// One game update's count-down; both flags clear when it reaches 0.
void mainDisplaySwitchCountdown();

// The mouse step of the game update: keeps the cursor position (client
// coordinates of the application's window) when it lies inside the client
// area, then runs the display switch count-down.
void mainMouseStep();
struct mainMousePosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// The last position kept; read by the mouse pad.
mainMousePosition mainLastMousePosition();

// Whether the game hid the system cursor.
bool mainSystemCursorHidden();

// A message box owned by the active window, with the system cursor shown
// while it is open when the game had hidden it.
std::int32_t mainMessageBoxWithCursor(const std::string& text, std::uint32_t flags);

// The title of every box of the game.
inline constexpr const char* kMainBoxTitle = "Kelvaro DEMO";
