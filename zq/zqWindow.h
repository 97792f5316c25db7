#pragma once
// The application's window part: registers the window class, creates the
// one game window, pumps its messages on the main thread once per frame and
// turns close, Alt+F4 and the window/full-screen switch into pending window
// events for the run loop. It keeps two 32-entry rings of typed characters
// and pressed keys for the input layer and whether the window is in the
// foreground. The game may install its own window procedure in front of the
// engine's (setProcedure); it calls engineWindowProc for what it leaves.
#include <cstdint>
#include <string>

#include "platform/pfWindow.h"
#include "zq/zqSync.h"

class zqWindow;

// A window procedure installed in front of the engine's.
using zqWindowProcedure = pf::LResult (*)(zqWindow& window, pf::WindowHandle handle,
                                          std::uint32_t message, pf::WParam wParam,
                                          pf::LParam lParam);

// Window events, in the codes the run loop hands to the modules and the game.
enum zqWindowEvent : std::uint32_t {
    zqWindowEventNone = 0,
    zqWindowEventClose = 1,   // close requested
    zqWindowEventAltF4 = 2,   // Alt+F4 pressed
    zqWindowEventSwitch = 3,  // switch between window and full screen requested
};

struct zqRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class zqWindow {
public:
    static constexpr std::uint32_t kRingSize = 32;

    explicit zqWindow(void* instance = nullptr, std::int32_t showCommand = pf::SwShowDefault);
    // Detaches from a window that still exists and destroys it.
    virtual ~zqWindow();
    zqWindow(const zqWindow&) = delete;
    zqWindow& operator=(const zqWindow&) = delete;

    // 0 on success, 1 when the class cannot be registered.
    virtual std::uint32_t registerClass();
    // Creates the window with the fields set so far; answers 0 (also when
    // the creation failed: the loop then runs without a window).
    virtual std::uint32_t createWindow();
    // The installed procedure when there is one, else the engine's.
    virtual pf::LResult windowProc(pf::WindowHandle handle, std::uint32_t message,
                                   pf::WParam wParam, pf::LParam lParam);
    // Calls the function with the user data when it is not null; its answer
    // or 0.
    virtual std::uint32_t callCallback(std::uint32_t (*function)(void*), void* userData);

    // The engine's own handling of a message.
    pf::LResult engineWindowProc(pf::WindowHandle handle, std::uint32_t message,
                                 pf::WParam wParam, pf::LParam lParam);
    void setProcedure(zqWindowProcedure procedure) { procedure_ = procedure; }

    // The procedure registered with the class: finds the window part and
    // hands it the message.
    static pf::LResult staticWindowProc(pf::WindowHandle handle, std::uint32_t message,
                                        pf::WParam wParam, pf::LParam lParam);

    // Takes every waiting message; 1 when the quit message came (at once),
    // else 0 after noting whether the window is in the foreground.
    std::uint32_t pumpMessages();
    // Asks the window to close and handles messages until it is destroyed
    // (or the quit message comes). Returns at once without a window.
    std::uint32_t closeAndWait();

    // Oldest entry of the character or key ring, or 0 when it is empty.
    std::uint32_t nextCharacter();
    std::uint32_t nextKey();

    // The next pending event (order: Alt+F4, close, switch), cleared as it is
    // taken; zqWindowEventNone when none is pending.
    std::uint32_t takeEvent();
    bool eventPending(std::uint32_t event);

    // Under the window's lock.
    pf::WindowHandle handle();
    pf::WindowHandle mainHandle();
    void* instance();
    bool clientRect(zqRect& rect);
    void setTitle(const std::string& title);
    void setClassName(const std::string& className);
    void setIcon(std::uintptr_t iconResource);
    void setClientSize(std::int32_t width, std::int32_t height);
    std::string title();
    std::string className();
    std::int32_t clientWidth();
    std::int32_t clientHeight();

    bool foreground();
    bool destroyed() const { return destroyed_.load() != 0; }
    zqCriticalSection& lock() { return lock_; }

private:
    void pushRing(std::uint32_t* ring, std::uint32_t& write, std::uint32_t value);
    std::uint32_t popRing(std::uint32_t* ring, std::uint32_t& read, std::uint32_t write);

    zqWindowProcedure procedure_ = nullptr;
    void* instance_;
    std::int32_t showCommand_;
    std::uintptr_t iconResource_ = 0;
    std::string title_;
    std::string className_ = "zq";
    std::int32_t x_ = pf::kUseDefaultPosition;
    std::int32_t y_ = pf::kUseDefaultPosition;
    std::int32_t clientWidth_ = 640;
    std::int32_t clientHeight_ = 480;
    std::uint32_t style_ = 0;
    std::uint32_t exStyle_ = 0;
    pf::WindowHandle handle_ = pf::kNoWindow;
    pf::WindowHandle mainHandle_ = pf::kNoWindow;

    std::uint8_t closeRequested_ = 0;
    std::uint8_t altF4Pressed_ = 0;
    std::uint8_t switchRequested_ = 0;
    std::uint8_t foreground_ = 0;
    std::atomic<std::uint32_t> destroyed_{0};

    std::uint32_t characters_[kRingSize] = {};
    std::uint32_t characterWrite_ = 0;
    std::uint32_t characterRead_ = 0;
    std::uint32_t keys_[kRingSize] = {};
    std::uint32_t keyWrite_ = 0;
    std::uint32_t keyRead_ = 0;

    zqCriticalSection lock_;
};
