#pragma once
// The pad tests' fixture: the fake input back end, an application window, an
// input module, the pad manager and a hand-moved clock.
#include "zq/test_zqInputFixture.h"

#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/system/pad/sysPadConfig.h"
#include "prg/system/pad/sysPadManager.h"

namespace padtest {

using inputtest::InputApp;
using inputtest::TestClock;

class PadFixture : public ::testing::Test {
protected:
    void SetUp() override { settingsBuildDefaults(1280, 720, 1); }
    void TearDown() override
    {
        sysPadManagerDestroy();
        module.reset();
        sysPadConfig::release();
        sysPadSetInputSuspended(false);
        settingsBuildDefaults(1280, 720, 1);
    }
    void start(bool xinput = false)
    {
        std::uint32_t flags = settingsCurrent().get32(kSettingsOffFlags);
        flags = xinput ? (flags | kSettingsFlagXInput) : (flags & ~kSettingsFlagXInput);
        settingsCurrent().set32(kSettingsOffFlags, flags);
        module = std::make_unique<zqInputModule>(xinput, env.app.get());
        ASSERT_EQ(module->start2(), 0u);
        sysPadManagerCreate(module.get());
    }
    // One frame: the module's frame step, then the pads.
    void frame(std::uint64_t us = 16667)
    {
        clock.advanceUs(us);
        module->frameStep();
        sysPadManagerUpdate();
    }
    sysPadController& pad(int n) { return *sysPadManagerGetPad(n); }

    TestClock clock;
    InputApp env;
    std::unique_ptr<zqInputModule> module;
};

// A raw axis value that the joystick path reads as v (|v| >= 1/3).
inline std::uint32_t rawAxis(float v)
{
    const float d = v > 0 ? v * 24576.0f + 8192.0f : v * 24576.0f - 8192.0f;
    return static_cast<std::uint32_t>(32768 + static_cast<std::int32_t>(d));
}

}  // namespace padtest
