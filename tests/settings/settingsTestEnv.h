#pragma once
// A machine for the settings program's tests: a temporary documents folder,
// a scripted graphics probe and desktop, the fake input layer and an empty
// set of display modes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pfGpu.h"
#include "platform/pfInput.h"
#include "platform/pfSystem.h"
#include "prg/main/settingsRecord/mainSaveFolder.h"
#include "settings/settingsDisplayModel.h"
#include "settings/settingsStore.h"
#include "settings/settingsText.h"
#include "support/klvTestTempDir.h"

namespace settingsTest {

// Shader model, video memory in MB and the display's modes.
inline pf::GpuProbe probe(int shaderMajor, std::int64_t videoMB,
                          std::vector<std::pair<std::int32_t, std::int32_t>> modes = {})
{
    pf::GpuProbe p;
    p.vertexShader = {static_cast<std::uint8_t>(shaderMajor), 0};
    p.pixelShader = {static_cast<std::uint8_t>(shaderMajor), 0};
    p.declTypes = pf::kGpuDeclTypeUByte4;
    p.totalVideoMemory = videoMB * 1000000;
    p.displayModes = std::move(modes);
    return p;
}

// Every known resolution up to the size, as full-screen modes.
inline std::vector<std::pair<std::int32_t, std::int32_t>> modesUpTo(int width, int height)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> m;
    for (const auto& r : settingsTool::settingsKnownResolutionTable())
        if (r.width <= width && r.height <= height)
            m.emplace_back(r.width, r.height);
    return m;
}

class Machine : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainSetDocumentsFolderOverride(docs.path);
        pf::FakeInput::install();
        // A desktop without colour depth keeps the video memory figures to
        // what the probe reports.
        setMachine(probe(3, 512), {1280, 1024, 0});
        settingsTool::textTableReadResource();
        settingsTool::textTableSetLanguage("GB", "en");
    }
    void TearDown() override
    {
        pf::setGpuProbeOverride(std::nullopt);
        pf::setDesktopModeOverride(std::nullopt);
        pf::FakeInput::uninstall();
        mainSetDocumentsFolderOverride("");
        settingsTool::settingsClearDisplayModes();
    }
    // Replaces the machine: probe, desktop, display modes and the probe
    // results the pages read.
    void setMachine(const pf::GpuProbe& p, pf::DesktopMode desktop)
    {
        pf::setGpuProbeOverride(p);
        pf::setDesktopModeOverride(desktop);
        settingsTool::settingsClearDisplayModes();
        settingsTool::settingsCollectDisplayModes();
        settingsTool::settingsProbeHardware();
    }
    std::string settingsFile() const { return mainSaveFolderPath() + "settings.dat"; }

    klvtest::TempDir docs;
};

}  // namespace settingsTest
