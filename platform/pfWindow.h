#pragma once
// Window stand-in: the one game window, its messages and the mouse cursor,
// built on SDL2.
//
// Windows are known by a small number (0: none). Each belongs to a class
// registered with a window procedure; messages are posted to one queue of the
// process, which the main thread takes them from with peekMessage or
// getMessage and hands to the window's procedure with dispatchMessage. SDL's
// window, keyboard, text and mouse events are turned into messages on the way
// (the pump leaves every other SDL event, joysticks and controllers for the
// input layer). Tests may post messages of their own without any SDL event.
//
// Headless runs use SDL's dummy video driver: windows then exist without
// anything on screen. When no video driver starts at all, the dummy one is
// taken.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace pf {

using WindowHandle = std::uint32_t;
constexpr WindowHandle kNoWindow = 0;

// Losing the display (the X server went away: a logout, a dropped remote
// connection) ends the process at once with this exit code and a line on
// standard error; nothing is left running over the dead connection.
constexpr int kExitDisplayLost = 1;

// Makes the X library's fatal I/O error (the display went away) end the
// process that way too, instead of the library's own exit(), which would run
// the destructors over the dead connection. Called before any connection to
// a display is made; harmless without X.
void catchDisplayLoss();

// Held while the window (or its GL context) is made: a display that goes
// away in the middle can make the GL driver fault without any report. A
// fault on this thread while the local display's server is gone (its socket
// takes no connections, or is another server's that took the free number)
// then ends the process as a display loss; every other fault keeps its
// usual handling.
class DisplayFaultGuard {
public:
    DisplayFaultGuard();
    ~DisplayFaultGuard();
    DisplayFaultGuard(const DisplayFaultGuard&) = delete;
    DisplayFaultGuard& operator=(const DisplayFaultGuard&) = delete;

private:
    bool active_ = false;
};

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// Message numbers.
enum Msg : std::uint32_t {
    MsgNull = 0x0000,
    MsgCreate = 0x0001,
    MsgDestroy = 0x0002,
    MsgSize = 0x0005,        // lParam: client width | height << 16
    MsgActivate = 0x0006,    // low word of wParam: WaInactive, WaActive
    MsgPaint = 0x000F,
    MsgClose = 0x0010,
    MsgQuit = 0x0012,        // wParam: exit code
    MsgSetCursor = 0x0020,   // low word of lParam: hit-test code
    MsgGetMinMaxInfo = 0x0024,
    MsgWindowPosChanging = 0x0046,
    MsgInputLangChange = 0x0051,
    MsgNcMouseMove = 0x00A0,
    MsgKeyDown = 0x0100,     // wParam: virtual key
    MsgKeyUp = 0x0101,
    MsgChar = 0x0102,        // wParam: character, code page 1252
    MsgSysKeyDown = 0x0104,  // a key pressed with Alt held
    MsgSysKeyUp = 0x0105,
    MsgSysChar = 0x0106,
    MsgCommand = 0x0111,
    MsgSysCommand = 0x0112,  // wParam & 0xFFF0: ScClose, ScMaximize, ...
    MsgMouseMove = 0x0200,   // lParam: x | y << 16 in client coordinates
    MsgLButtonDown = 0x0201,
    MsgLButtonUp = 0x0202,
    MsgRButtonDown = 0x0204,
    MsgRButtonUp = 0x0205,
    MsgEnterMenuLoop = 0x0211,
    MsgExitMenuLoop = 0x0212,
    MsgHotKey = 0x0312,
    MsgApp = 0x8000,
};

// System commands (wParam of MsgSysCommand, low four bits masked off).
enum SysCommand : std::uint32_t {
    ScMinimize = 0xF020,
    ScMaximize = 0xF030,
    ScClose = 0xF060,
    ScRestore = 0xF120,
    ScScreenSave = 0xF140,
};

// Activation states (low word of MsgActivate's wParam).
enum ActivateState : std::uint32_t { WaInactive = 0, WaActive = 1 };

// Hit-test codes (low word of MsgSetCursor's lParam).
enum HitTest : std::uint32_t { HtNowhere = 0, HtClient = 1 };

// Virtual keys.
enum Vk : std::uint32_t {
    VkBack = 0x08,
    VkTab = 0x09,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkControl = 0x11,
    VkMenu = 0x12,  // Alt
    VkPause = 0x13,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPrior = 0x21,
    VkNext = 0x22,
    VkEnd = 0x23,
    VkHome = 0x24,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkInsert = 0x2D,
    VkDelete = 0x2E,
    Vk0 = 0x30,  // digits 0x30 to 0x39, letters 0x41 to 0x5A
    VkA = 0x41,
    VkLWin = 0x5B,
    VkRWin = 0x5C,
    VkF1 = 0x70,  // F1 to F24: 0x70 to 0x87
    VkF4 = 0x73,
    VkF24 = 0x87,
};

// Window style bits that decide how a window is first shown.
enum WindowStyle : std::uint32_t {
    WsMaximizeBox = 0x00010000,
    WsMinimizeBox = 0x00020000,
    WsSysMenu = 0x00080000,
    WsClipChildren = 0x02000000,
    WsCaption = 0x00C00000,
    WsMaximize = 0x01000000,
    WsVisible = 0x10000000,
    WsMinimize = 0x20000000,
};
constexpr std::uint32_t WsExOverlappedWindow = 0x00000300;

// Position that lets the system place the window.
constexpr std::int32_t kUseDefaultPosition = static_cast<std::int32_t>(0x80000000u);

// Show commands.
enum ShowCommand : std::int32_t {
    SwHide = 0,
    SwShowNormal = 1,
    SwShowMinimized = 2,
    SwShowMaximized = 3,
    SwShowNoActivate = 4,
    SwShow = 5,
    SwMinimize = 6,
    SwShowMinNoActive = 7,
    SwShowNa = 8,
    SwRestore = 9,
    SwShowDefault = 10,
};

struct Message {
    WindowHandle window = kNoWindow;
    std::uint32_t message = MsgNull;
    WParam wParam = 0;
    LParam lParam = 0;
};

using WindowProc = LResult (*)(WindowHandle window, std::uint32_t message, WParam wParam,
                               LParam lParam);

// What MsgCreate's lParam points at.
struct CreateParams {
    void* createParam = nullptr;
};

// Registers a window class. False when the name is empty, the procedure is
// null or the name is taken (the class registered first stays usable).
bool registerClass(const std::string& name, WindowProc procedure);

// Creates a window of a registered class with the given client size; the
// procedure receives MsgCreate before this returns (answering -1 to it
// refuses the window). kNoWindow when the class is unknown, no video driver
// can be started or the window cannot be made.
WindowHandle createWindow(const std::string& className, const std::string& title,
                          std::uint32_t style, std::uint32_t exStyle, std::int32_t x,
                          std::int32_t y, std::int32_t clientWidth, std::int32_t clientHeight,
                          void* createParam);
// Sends MsgDestroy to the window's procedure, then removes the window.
bool destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);

// One pointer-sized word kept for the owner of the window.
void setWindowUserData(WindowHandle window, void* data);
void* windowUserData(WindowHandle window);

// The SDL window behind a handle (null when none), for the other SDL-based
// stand-ins (message boxes, the graphics device).
SDL_Window* sdlWindow(WindowHandle window);

bool showWindow(WindowHandle window, std::int32_t showCommand);
bool clientSize(WindowHandle window, std::int32_t& width, std::int32_t& height);

// What a procedure does with a message it does not handle: MsgClose destroys
// the window; MsgSysCommand ScClose sends MsgClose, ScMaximize, ScMinimize
// and ScRestore change the window; everything else answers 0.
LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// Appends a message to the queue (any thread). False when the window is
// neither kNoWindow nor an existing window.
bool postMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);
// Appends MsgQuit with the exit code.
void postQuitMessage(std::int32_t exitCode);
// Calls the window's procedure at once; 0 when the window does not exist.
LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam);

// Takes the oldest message (after turning waiting SDL events into messages).
// False when there is none.
bool peekMessage(Message& message);
// Waits until a message arrives and takes it; false when it is MsgQuit.
bool getMessage(Message& message);
// For a key message that makes a character (Return, Backspace, Tab, Escape;
// other characters come as text input), posts the character message.
void translateMessage(const Message& message);
// Hands the message to its window's procedure; 0 when the window is gone
// (or the message belongs to no window).
LResult dispatchMessage(const Message& message);
// Drops every queued message (tests use it to start clean).
void clearMessages();

// The window that has the keyboard focus (none when no window of ours has).
WindowHandle foregroundWindow();
WindowHandle activeWindow();
bool setForegroundWindow(WindowHandle window);

// The mouse cursor over our windows.
void showCursor(bool show);
bool cursorShown();
// The cursor position on the screen.
bool cursorPosition(std::int32_t& x, std::int32_t& y);
// Makes cursorPosition answer the given position (for tests).
void overrideCursorPosition(std::int32_t x, std::int32_t y);
void clearCursorPositionOverride();
// Screen coordinates to the window's client coordinates.
bool screenToClient(WindowHandle window, std::int32_t& x, std::int32_t& y);

// Whether SDL's video is running on a driver that shows nothing (or not at
// all): message boxes then go to standard error.
bool videoIsHeadless();

// The process's command line as one text: the arguments separated by
// spaces, an argument with white space (or an empty one) in double quotes.
std::string commandLine();

// Code page 1252 and Unicode: the character of a byte, and the byte of a
// character (-1 when the code page lacks it).
char32_t cp1252ToUnicode(std::uint8_t byte);
std::int32_t unicodeToCp1252(char32_t ch);

}  // namespace pf
