#pragma once
// What the editor window tests share: the menu system without a display,
// the layout "formation" as the data builder makes it, and texts of the
// editor's text units loaded from the test's own entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "prg/formation/formWindow.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"
#include "tools/lib/klvFormationLayout.h"
#include "tools/lib/klvMenuWriter.h"

namespace formtest {

inline std::uint32_t gNow = 1000;
inline std::uint32_t clock() { return gNow; }

// The text an object shows ("(none)" without one).
inline std::string textOf(const mnTextNode* t) { return t != nullptr ? t->str.text : std::string("(none)"); }

class EditorWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvSetClock(&clock);
        mnEnvGet();
        mnRenderListsGet();
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnStrDataUnitManagerCreate();
        // Font 0: every printable character 10 pixels wide.
        klvtools::MenuFont f = klvtools::menuGeneratedFont(10, false);
        for (auto& g : f.glyphs)
            g.advance = 10;
        fontBytes = klvtools::menuFontFile(f);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        auto* fd = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(fd->bind(fontBytes.data(), fontBytes.size()));
        fd->refCount = 1;
        fonts->slots[0].font = fd;
        file = klvtools::menuLayoutFile(klvtools::formationLayout());
        layout = mnDataLoad("formation", file.data(), file.size());
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        formLayoutSet(nullptr);
        for (mnStrDataUnit* u : units)
            mnStrUnitRelease(u);
        mnStrDataUnitManagerDestroy();
        mnFontDataManagerDestroy();
        if (layout != nullptr)
            mnDataRelease(layout);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    // Loads a text unit with the given entries.
    void texts(std::uint16_t unit, const std::vector<std::pair<std::uint16_t, std::string>>& entries)
    {
        unitFiles.push_back(klvtools::menuStringUnit(unit, entries));
        const std::string name = "unit" + std::to_string(unit) + ".str";
        mnStrDataUnit* u = mnStrUnitLoad(unitFiles.back().data(), name.c_str(), unitFiles.back().size());
        ASSERT_NE(u, nullptr);
        units.push_back(u);
    }
    std::vector<std::uint8_t> file, fontBytes;
    mnOpd* layout = nullptr;
    std::deque<std::vector<std::uint8_t>> unitFiles;
    std::vector<mnStrDataUnit*> units;
};

}  // namespace formtest
