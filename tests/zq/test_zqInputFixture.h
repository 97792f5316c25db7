#pragma once
// Shared pieces of the input tests: a headless run, a clock the tests move
// by hand, a device whose values the test sets, and an application with a
// window over the fake input back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/pfInput.h"
#include "platform/pfWindow.h"
#include "zq/zqApplication.h"
#include "zq/zqInputDevice.h"
#include "zq/zqInputModule.h"

namespace inputtest {

inline const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return true;
}();

// The input clock in microseconds while a TestClock exists.
inline std::uint64_t gNowUs = 1000000;
inline std::uint64_t testClock() { return gNowUs; }

struct TestClock {
    TestClock()
    {
        // Ahead of the stamp left by earlier tests, so that stamps follow
        // this clock.
        gNowUs = zqInputStampCurrent() + 1000000;
        zqInputSetClock(&testClock);
    }
    ~TestClock() { zqInputSetClock(nullptr); }
    void advanceUs(std::uint64_t us) { gNowUs += us; }
    void advanceMs(std::uint64_t ms) { gNowUs += ms * 1000; }
    // Moves the clock and the input stamp on by one frame.
    void frame(std::uint64_t us)
    {
        gNowUs += us;
        zqInputStampAdvance();
    }
};

// A device whose values the test sets.
class ScriptedDevice : public zqInputDevice {
public:
    ScriptedDevice(std::uint32_t buttons, std::uint32_t triggers, std::uint32_t axes,
                   std::uint32_t hats, std::uint32_t kind = zqInputKindController)
        : zqInputDevice(kind, 0)
    {
        values_.buttons.resize(buttons);
        values_.triggers.assign(triggers, 0.0f);
        values_.axes.assign(axes, 0.0f);
        values_.hats.assign(hats, zqInputHatCentred);
    }
    std::int32_t update() override
    {
        if (beginUpdate())
            ++updates;
        return 0;
    }
    bool isConnected() override { return connected; }
    float hat(std::uint32_t i) override
    {
        return i < values_.hats.size() ? values_.hats[i] : zqInputHatCentred;
    }
    void setButton(std::uint32_t i, bool down) { values_.buttons.set(i, down); }
    void setTrigger(std::uint32_t i, float v) { values_.triggers.at(i) = v; }
    void setAxis(std::uint32_t i, float v) { values_.axes.at(i) = v; }
    void setHat(std::uint32_t i, float v) { values_.hats.at(i) = v; }

    bool connected = true;
    int updates = 0;
};

class NullGame : public zqGameInterface {};

// An application with a real (headless) window and the fake back end.
class InputApp {
public:
    InputApp()
    {
        fake = &pf::FakeInput::install();
        app = std::make_unique<zqApplication>(&game, &manager, nullptr, pf::SwShowDefault, "");
        app->window().registerClass();
        app->window().setClientSize(640, 480);
        app->window().createWindow();
    }
    ~InputApp()
    {
        app.reset();
        pf::FakeInput::uninstall();
    }
    pf::WindowHandle handle() { return app->window().handle(); }

    pf::FakeInput* fake = nullptr;
    NullGame game;
    zqModuleManager manager;
    std::unique_ptr<zqApplication> app;
};

}  // namespace inputtest
