#pragma once
// A joystick on the fake input back end, read by the pad layer, whose skip
// button (8) a test holds down or lets go while a cut-scene runs.
#include <memory>

#include "prg_system/test_sysPadFixture.h"

namespace demotest {

class SkipPad {
public:
    SkipPad()
    {
        settingsBuildDefaults(1280, 720, 1);
        pad = env.fake->addJoystick("Pad", 2, 12, 1);
        module = std::make_unique<zqInputModule>(false, env.app.get());
        ok = module->start2() == 0u;
        if (ok)
            sysPadManagerCreate(module.get());
    }
    ~SkipPad()
    {
        sysPadManagerDestroy();
        module.reset();
        sysPadConfig::release();
        sysPadSetInputSuspended(false);
        settingsBuildDefaults(1280, 720, 1);
    }
    SkipPad(const SkipPad&) = delete;
    SkipPad& operator=(const SkipPad&) = delete;

    void hold(bool down)
    {
        env.fake->setButton(pad, 8, down);
        frame();
    }
    // The pad layer's frame.
    void frame()
    {
        clock.advanceUs(16667);
        module->frameStep();
        sysPadManagerUpdate();
    }

    bool ok = false;
    padtest::TestClock clock;
    padtest::InputApp env;
    std::unique_ptr<zqInputModule> module;
    pf::InputGuid pad{};
};

}  // namespace demotest
