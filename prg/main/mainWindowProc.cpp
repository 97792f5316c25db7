/*
 * Takes the window's messages ahead of the engine's procedure: a case that returns settles its
 * message here, one that breaks passes it on to engineWindowProc. Switches between window and full
 * screen are only requested through zqGpuFullScreenState, whose active flag is read but not
 * written here. Alt+Enter also starts a hold that drops typed text; mainMouseStep, run once per
 * game update, counts it down. The cursor flag, hold and mouse position are plain file-level
 * variables shared by these functions.
 */
#include "prg/main/mainWindowProc.h"

#include "platform/pfMessageBox.h"
#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/mn/mnTextEntry.h"
#include "prg/net/multiplay/mpSession.h"
#include "prg/system/pad/sysPadController.h"
#include "zq/zqApplication.h"
#include "zq/zqGpuState.h"
#include "zq/zqTextTable.h"

namespace {

constexpr zqTextId kTextQuit = zqTextIdMake(920, 124);
constexpr zqTextId kTextNoFullScreenSize = zqTextIdMake(920, 99);

// Completion of an asynchronous host-name look-up (posted by the LAN layer).
constexpr std::uint32_t kMsgHostLookupDone = pf::MsgApp + 1;

// The game hides the system cursor over the client area; it starts shown.
bool gCursorHidden = false;

// Both flags are set together by mainDisplaySwitchHold and cleared together when gSwitchFrames
// runs out.
bool gSwitchHold = false;
bool gSwitchSettling = false;
std::int32_t gSwitchFrames = 0;

mainMousePosition gMouse;

std::string text(zqTextId id)
{
    const char* t = zqTextTableGet(id);
    return t != nullptr ? std::string(t) : std::string();
}

bool fullScreen() { return zqGpuFullScreenState.active.load() != 0; }

void requestWindowMode() { zqGpuFullScreenState.requested.store(0); }

// Hands a typed character to the menu system's focused text field, which
// takes it only while active, in character mode, enabled and not locked.
void handTextToMenu(char32_t ch) { mnTextEntryTake(ch); }

void textEntry(std::uint32_t character)
{
    if (gSwitchHold)
        return;
    // Only the low byte counts, read as Windows-1252: 0x80 arrives as the euro sign, U+20AC.
    handTextToMenu(pf::cp1252ToUnicode(static_cast<std::uint8_t>(character & 0xFF)));
}

// Hands a finished host-name look-up to the LAN layer.
void handHostLookupToLan(pf::WParam task, pf::LParam error)
{
    // The message carries the task in wParam and the error in lParam; mpLookupComplete takes the
    // error first.
    mpLookupComplete(static_cast<std::uint32_t>(error), static_cast<std::uint32_t>(task));
}

}  // namespace

void mainInstallWindowProc(zqWindow& window) { window.setProcedure(&mainWindowProc); }

std::int32_t mainMessageBoxWithCursor(const std::string& message, std::uint32_t flags)
{
    bool wasHidden = gCursorHidden;
    if (wasHidden)
        pf::showCursor(true);
    // The box belongs to the game's window even when nothing gave that
    // window the focus (a display without a window manager).
    pf::WindowHandle owner = pf::activeWindow();
    if (owner == pf::kNoWindow) {
        if (zqApplication* application = zqApplicationGet())
            owner = application->window().handle();
    }
    std::int32_t answer = pf::messageBox(message, kMainBoxTitle, flags, owner);
    if (wasHidden)
        pf::showCursor(false);
    return answer;
}

void mainToggleFullScreen()
{
    if (fullScreen()) {
        requestWindowMode();
        return;
    }
    zqDisplaySize configured{settingsWidth(), settingsHeight()};
    if (zqDriverDisplaySizes().count(configured) == 0) {
        mainMessageBoxWithCursor(text(kTextNoFullScreenSize), pf::MbIconError);
        return;
    }
    // Where the device forbids switching, the request is dropped without a box.
    if (zqGpuFullScreenState.switchAllowed.load() != 0)
        zqGpuFullScreenState.requested.store(1);
}

void mainDisplaySwitchHold()
{
    gSwitchHold = true;
    gSwitchSettling = true;
    gSwitchFrames = kMainDisplaySwitchHoldFrames;
}

bool mainDisplaySwitchHeld() { return gSwitchHold; }
bool mainDisplaySwitchSettling() { return gSwitchSettling; }
std::int32_t mainDisplaySwitchFramesLeft() { return gSwitchFrames; }

void mainDisplaySwitchCountdown()
{
    if (!gSwitchHold)
        return;
    // Set to 60, the hold survives 59 calls and ends in the 60th.
    if (--gSwitchFrames <= 0) {
        gSwitchFrames = 0;
        gSwitchHold = false;
        gSwitchSettling = false;
    }
}

void mainMouseStep()
{
    if (zqApplication* app = zqApplicationGet()) {
        zqWindow& window = app->window();
        std::int32_t x = 0, y = 0;
        zqRect client;
        // The position is converted in place from screen to client coordinates, so the order of
        // the calls matters. Right and bottom are exclusive: in a client area 1280 wide, x runs
        // from 0 to 1279. A failed test keeps the previous position.
        if (pf::cursorPosition(x, y) && pf::screenToClient(window.handle(), x, y) &&
            window.clientRect(client) && x >= 0 && x < client.right && y >= 0 &&
            y < client.bottom) {
            gMouse.x = x;
            gMouse.y = y;
        }
    }
    // Outside the application test, so that a hold runs out even without an application.
    mainDisplaySwitchCountdown();
}

mainMousePosition mainLastMousePosition() { return gMouse; }

bool mainSystemCursorHidden() { return gCursorHidden; }

pf::LResult mainWindowProc(zqWindow& window, pf::WindowHandle handle, std::uint32_t message,
                           pf::WParam wParam, pf::LParam lParam)
{
    switch (message) {
    case pf::MsgActivate:
        // While another window has the input, the pads read nothing.
        sysPadSetInputSuspended((wParam & 0xFFFF) == pf::WaInactive);
        if ((wParam & 0xFFFF) == pf::WaInactive && fullScreen())
            requestWindowMode();
        break;
    case pf::MsgSetCursor:
        // The low word of lParam is the hit-test code: over the frame or title bar the cursor
        // returns. The flag limits showCursor to one call per change.
        if ((static_cast<std::uintptr_t>(lParam) & 0xFFFF) != pf::HtClient && gCursorHidden) {
            pf::showCursor(true);
            gCursorHidden = false;
        }
        return 0;
    case pf::MsgMouseMove:
        if (!gCursorHidden) {
            pf::showCursor(false);
            gCursorHidden = true;
        }
        return 0;
    case pf::MsgNcMouseMove:
        return pf::defWindowProc(handle, message, wParam, lParam);
    case pf::MsgKeyDown:
        if (wParam == pf::VkLWin || wParam == pf::VkRWin) {
            // Leaving the game for the desktop: the full screen cannot stay.
            if (fullScreen())
                requestWindowMode();
        } else if (wParam == pf::VkDelete) {
            // Delete produces no MsgChar, so its character is handed over from the key press.
            textEntry(127);
        }
        break;
    case pf::MsgChar:
        textEntry(static_cast<std::uint32_t>(wParam));
        return 0;
    case pf::MsgSysKeyDown:
        if (wParam == pf::VkReturn) {
            // Started before the toggle, so the hold runs even when the toggle ends in the error
            // box.
            mainDisplaySwitchHold();
            mainToggleFullScreen();
            return 0;
        }
        if (wParam == pf::VkF4) {
            // In full screen Alt+F4 only leaves it; in a window it is the
            // close box, with its question.
            if (fullScreen())
                mainToggleFullScreen();
            else
                pf::postMessage(handle, pf::MsgSysCommand, pf::ScClose, 0);
            return 0;
        }
        break;
    case pf::MsgSysCommand:
        // The system uses the low four bits itself: a double click on the title bar sends 0xF032,
        // which must still match maximise, 0xF030.
        switch (wParam & 0xFFF0) {
        case pf::ScMaximize:
            mainToggleFullScreen();
            return 0;
        case pf::ScClose:
            // Cancel is the default button and swallows the command; OK lets it go on to the
            // engine. In full screen it goes on without the question.
            if (!fullScreen() &&
                pf::messageBox(text(kTextQuit), kMainBoxTitle,
                               pf::MbOkCancel | pf::MbIconQuestion | pf::MbDefButton2,
                               handle) == pf::IdCancel)
                return 0;
            break;
        case pf::ScScreenSave:
            // Answered without the default handling, which would start the screen saver.
            return 1;
        default:
            break;
        }
        break;
    case pf::MsgHotKey:
        if (fullScreen())
            requestWindowMode();
        return 0;
    case kMsgHostLookupDone:
        handHostLookupToLan(wParam, lParam);
        break;
    default:
        break;
    }
    return window.engineWindowProc(handle, message, wParam, lParam);
}
