#pragma once
// Joysticks on the fake input back end (one unless asked for more), read by
// the pad layer, whose skip button (8) a test holds down or lets go while a
// cut-scene runs.
#include <memory>
#include <vector>

#include "prg/game/cursor/gameCursor.h"
#include "prg_system/test_sysPadFixture.h"

namespace demotest {

class SkipPad {
public:
    explicit SkipPad(int count = 1)
    {
        settingsBuildDefaults(1280, 720, 1);
        for (int n = 0; n < count; ++n)
            pads.push_back(env.fake->addJoystick("Pad", 2, 12, 1));
        pad = pads[0];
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

    // The skip button of the n-th pad, then a frame.
    void hold(bool down, int n = 0)
    {
        env.fake->setButton(pads[n], 8, down);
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
    std::vector<pf::InputGuid> pads;
    pf::InputGuid pad{};  // the first
};

// Every cursor and both key pads given up: no pad, no side, no player held,
// so that a test gives the pads their sides itself.
inline void releaseCursors(game::CursorManager* c)
{
    c->keyPad[0] = c->keyPad[1] = 255;
    for (gameCursor& cur : c->cursor) {
        cur.controller = 255;
        cur.side = 255;
        cur.held = 255;
    }
}

}  // namespace demotest
