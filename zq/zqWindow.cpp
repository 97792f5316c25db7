/*
 * Owns the game window and turns its messages into state that other code polls. registerClass must
 * come before createWindow; from then on pumpMessages dispatches waiting messages, which reach
 * staticWindowProc, then windowProc, then an installed procedure or engineWindowProc. That last
 * one fills the key and character rings and sets the request flags, which nextKey, nextCharacter
 * and takeEvent empty again. The lock guards the stored settings, handles, rings and foreground
 * flag, and calls that may send messages back into this object are made without it.
 */
#include "zq/zqWindow.h"

zqWindow::zqWindow(void* instance, std::int32_t showCommand)
    : instance_(instance), showCommand_(showCommand)
{
    lock_.init();
}

zqWindow::~zqWindow()
{
    // handle_ is not cleared when the window is destroyed, so a stored handle alone does not prove
    // that the window still exists.
    pf::WindowHandle h = handle();
    if (h != pf::kNoWindow && pf::isWindow(h)) {
        // The window must not call into a window part that is gone.
        pf::setWindowUserData(h, nullptr);
        // With the user data cleared, the destroy message gets default handling in
        // staticWindowProc, so this path neither sets destroyed_ nor posts a quit message.
        pf::destroyWindow(h);
    }
    lock_.destroy();
}

std::uint32_t zqWindow::registerClass()
{
    // The name is read at this moment and createWindow reads it again, so setClassName has to come
    // before both calls.
    return pf::registerClass(className(), &zqWindow::staticWindowProc) ? 0 : 1;
}

std::uint32_t zqWindow::createWindow()
{
    std::string cls;
    std::string text;
    std::int32_t x, y, width, height;
    std::uint32_t style, exStyle;
    {
        // Copies the settings so that the lock is free during pf::createWindow, whose create
        // message already runs this object's window procedure.
        zqLockGuard guard(lock_);
        cls = className_;
        text = title_;
        x = x_;
        y = y_;
        width = clientWidth_;
        height = clientHeight_;
        style = style_;
        exStyle = exStyle_;
    }
    // The defaults apply only when both style words are 0; one nonzero word keeps both as they
    // are.
    if (style == 0 && exStyle == 0) {
        exStyle = pf::WsExOverlappedWindow;
        style = pf::WsCaption | pf::WsSysMenu | pf::WsMinimizeBox | pf::WsMaximizeBox |
                pf::WsClipChildren;
        switch (showCommand_) {
        case pf::SwShowMinimized:
        case pf::SwMinimize:
        case pf::SwShowMinNoActive:
            style |= pf::WsMinimize;
            break;
        case pf::SwShowMaximized:
            style |= pf::WsVisible | pf::WsMaximize;
            break;
        case pf::SwShowNoActivate:
        case pf::SwShow:
        case pf::SwShowNa:
        case pf::SwRestore:
            style |= pf::WsVisible;
            break;
        default:
            break;
        }
    }
    // The window is made with its client size: the frame around it is the
    // window manager's.
    pf::WindowHandle h = pf::createWindow(cls, text, style, exStyle, x, y, width, height, this);
    {
        zqLockGuard guard(lock_);
        handle_ = h;
        // mainHandle_ keeps the first window that was really created, while handle_ follows the
        // latest attempt. After a failed creation mainHandle_ is still empty, so a later success
        // fills it.
        if (mainHandle_ == pf::kNoWindow)
            mainHandle_ = h;
    }
    if (h != pf::kNoWindow)
        pf::setWindowUserData(h, this);
    return 0;
}

pf::LResult zqWindow::windowProc(pf::WindowHandle handle, std::uint32_t message, pf::WParam wParam,
                                 pf::LParam lParam)
{
    // An installed procedure must pass leftovers to engineWindowProc, not to windowProc, which
    // would call it again without end.
    if (procedure_ != nullptr)
        return procedure_(*this, handle, message, wParam, lParam);
    return engineWindowProc(handle, message, wParam, lParam);
}

std::uint32_t zqWindow::callCallback(std::uint32_t (*function)(void*), void* userData)
{
    return function != nullptr ? function(userData) : 0;
}

pf::LResult zqWindow::staticWindowProc(pf::WindowHandle handle, std::uint32_t message,
                                       pf::WParam wParam, pf::LParam lParam)
{
    zqWindow* window = nullptr;
    // The user data is not set yet when the create message arrives, so the object comes from the
    // pointer that createWindow passed along. A message that finds no object gets default
    // handling.
    if (message == pf::MsgCreate) {
        auto* params = reinterpret_cast<const pf::CreateParams*>(lParam);
        if (params != nullptr)
            window = static_cast<zqWindow*>(params->createParam);
    } else {
        window = static_cast<zqWindow*>(pf::windowUserData(handle));
    }
    if (window == nullptr)
        return pf::defWindowProc(handle, message, wParam, lParam);
    return window->windowProc(handle, message, wParam, lParam);
}

pf::LResult zqWindow::engineWindowProc(pf::WindowHandle handle, std::uint32_t message,
                                       pf::WParam wParam, pf::LParam lParam)
{
    switch (message) {
    case pf::MsgCreate:
        pf::setWindowUserData(handle, this);
        // The input method is left as it is: text arrives as characters
        // either way.
        pf::setForegroundWindow(handle);
        return 0;
    case pf::MsgDestroy:
        // The flag ends the loop in closeAndWait, and the quit message makes pumpMessages answer
        // 1.
        zqAtomicExchange(destroyed_, 1);
        pf::postQuitMessage(0);
        return 0;
    case pf::MsgSize:
    case pf::MsgPaint:
        // Nothing to repaint: the display device presents every frame.
        return 0;
    case pf::MsgClose:
        // handle_ is stored only after pf::createWindow returns, so a close message during
        // creation records no request.
        if (this->handle() != pf::kNoWindow)
            closeRequested_ = 1;
        return pf::defWindowProc(handle, message, wParam, lParam);
    case pf::MsgKeyDown:
        pushRing(keys_, keyWrite_, static_cast<std::uint32_t>(wParam));
        return 0;
    case pf::MsgChar:
    case pf::MsgSysChar:
        pushRing(characters_, characterWrite_, static_cast<std::uint32_t>(wParam));
        return 0;
    case pf::MsgSysKeyDown:
        // Never passed on, so that Alt does not open the system menu.
        pushRing(keys_, keyWrite_, static_cast<std::uint32_t>(wParam));
        if (wParam == pf::VkReturn)
            switchRequested_ = 1;
        else if (wParam == pf::VkF4)
            altF4Pressed_ = 1;
        return 0;
    case pf::MsgSysCommand:
        // The low four bits are dropped before the comparison, so 0xF063 is treated as 0xF060.
        switch (wParam & 0xFFF0) {
        case pf::ScMaximize:
            switchRequested_ = 1;
            return 0;
        case pf::ScClose:
            // Only the request is recorded. Unlike MsgClose above, the command does not go on to
            // the default handler, so the window stays until the run loop acts.
            closeRequested_ = 1;
            return 0;
        default:
            return pf::defWindowProc(handle, message, wParam & 0xFFF0, lParam);
        }
    case pf::MsgGetMinMaxInfo:
    case pf::MsgWindowPosChanging:
    case pf::MsgNcMouseMove:
    case pf::MsgKeyUp:
    case pf::MsgSysKeyUp:
    case pf::MsgCommand:
    case pf::MsgMouseMove:
    case pf::MsgLButtonDown:
    case pf::MsgLButtonUp:
    case pf::MsgRButtonDown:
    case pf::MsgRButtonUp:
    case pf::MsgEnterMenuLoop:
    case pf::MsgExitMenuLoop:
        return 0;
    default:
        return pf::defWindowProc(handle, message, wParam, lParam);
    }
}

std::uint32_t zqWindow::pumpMessages()
{
    pf::Message m;
    while (pf::peekMessage(m)) {
        // Returns before the foreground check, so foreground_ keeps its value from the previous
        // pump.
        if (m.message == pf::MsgQuit)
            return 1;
        pf::translateMessage(m);
        pf::dispatchMessage(m);
    }
    pf::WindowHandle top = pf::foregroundWindow();
    zqLockGuard guard(lock_);
    foreground_ = (handle_ != pf::kNoWindow && top == handle_) ? 1 : 0;
    return 0;
}

std::uint32_t zqWindow::closeAndWait()
{
    pf::WindowHandle h = handle();
    if (h == pf::kNoWindow)
        return 0;
    // Posted, not sent: the close is handled by the loop below, where default handling of it leads
    // to the destroy message that sets destroyed_.
    pf::postMessage(h, pf::MsgClose, 0, 0);
    pf::Message m;
    // A window that vanished without its destroy message ends the wait too.
    while (!destroyed() && pf::isWindow(h)) {
        if (!pf::getMessage(m))
            break;
        pf::translateMessage(m);
        pf::dispatchMessage(m);
    }
    return 0;
}

void zqWindow::pushRing(std::uint32_t* ring, std::uint32_t& write, std::uint32_t value)
{
    zqLockGuard guard(lock_);
    ring[write] = value;
    // The index wraps from 31 to 0.
    write = (write + 1) % kRingSize;
}

std::uint32_t zqWindow::popRing(std::uint32_t* ring, std::uint32_t& read, std::uint32_t write)
{
    // Equal indexes mean an empty ring. The caller must hold the lock, since nothing is locked
    // here.
    if (read == write)
        return 0;
    std::uint32_t value = ring[read];
    read = (read + 1) % kRingSize;
    return value;
}

std::uint32_t zqWindow::nextCharacter()
{
    zqLockGuard guard(lock_);
    return popRing(characters_, characterRead_, characterWrite_);
}

std::uint32_t zqWindow::nextKey()
{
    zqLockGuard guard(lock_);
    return popRing(keys_, keyRead_, keyWrite_);
}

std::uint32_t zqWindow::takeEvent()
{
    // One flag is taken per call: with Alt+F4 and close both pending, three calls answer 2, 1 and
    // 0. Repeated requests of one kind before a call merge into one event.
    if (altF4Pressed_) {
        altF4Pressed_ = 0;
        return zqWindowEventAltF4;
    }
    if (closeRequested_) {
        closeRequested_ = 0;
        return zqWindowEventClose;
    }
    if (switchRequested_) {
        switchRequested_ = 0;
        return zqWindowEventSwitch;
    }
    return zqWindowEventNone;
}

bool zqWindow::eventPending(std::uint32_t event)
{
    switch (event) {
    case zqWindowEventClose: return closeRequested_ != 0;
    case zqWindowEventAltF4: return altF4Pressed_ != 0;
    case zqWindowEventSwitch: return switchRequested_ != 0;
    default: return false;
    }
}

pf::WindowHandle zqWindow::handle()
{
    zqLockGuard guard(lock_);
    return handle_;
}

pf::WindowHandle zqWindow::mainHandle()
{
    zqLockGuard guard(lock_);
    return mainHandle_;
}

void* zqWindow::instance()
{
    zqLockGuard guard(lock_);
    return instance_;
}

bool zqWindow::clientRect(zqRect& rect)
{
    pf::WindowHandle h = handle();
    std::int32_t width = 0, height = 0;
    // On failure the caller's rect is left unchanged.
    if (!pf::clientSize(h, width, height))
        return false;
    rect = zqRect{0, 0, width, height};
    return true;
}

void zqWindow::setTitle(const std::string& title)
{
    // Only stored: a window that already exists keeps its title, and the next createWindow uses
    // the new one.
    zqLockGuard guard(lock_);
    title_ = title;
}

void zqWindow::setClassName(const std::string& className)
{
    zqLockGuard guard(lock_);
    className_ = className;
}

void zqWindow::setIcon(std::uintptr_t iconResource)
{
    zqLockGuard guard(lock_);
    iconResource_ = iconResource;
}

void zqWindow::setClientSize(std::int32_t width, std::int32_t height)
{
    zqLockGuard guard(lock_);
    clientWidth_ = width;
    clientHeight_ = height;
}

std::string zqWindow::title()
{
    zqLockGuard guard(lock_);
    return title_;
}

std::string zqWindow::className()
{
    zqLockGuard guard(lock_);
    return className_;
}

std::int32_t zqWindow::clientWidth()
{
    // This is the size set for creation; clientRect asks the window itself for its present size.
    zqLockGuard guard(lock_);
    return clientWidth_;
}

std::int32_t zqWindow::clientHeight()
{
    zqLockGuard guard(lock_);
    return clientHeight_;
}

bool zqWindow::foreground()
{
    // As noted by the last pumpMessages, not asked from the system now.
    zqLockGuard guard(lock_);
    return foreground_ != 0;
}
