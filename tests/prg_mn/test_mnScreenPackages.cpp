// The screens' packages of the default data set: the system settings'
// layouts and pictures, the 2D settings page's data file, the system
// menu's background and the scene flows' packages load and hold what
// their screens look for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

// Lists the entry names of one package in stored order. It uses EXPECT, since gtest's ASSERT
// macros return without a value and so only fit void functions; after a failure it goes on and
// returns the names gathered so far.
std::vector<std::string> entryNames(sysFileId id)
{
    std::vector<std::string> names;
    const std::vector<std::uint8_t> block = klvtest::defaultFile(id);
    EXPECT_FALSE(block.empty()) << std::hex << id;
    const bool ok = mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t*, std::size_t) {
        names.push_back(name);
        return true;
    });
    EXPECT_TRUE(ok) << std::hex << id;
    return names;
}

}  // namespace

TEST(ScreenPackages, LayoutsLoadUnderTheirNames)
{
    mnDataManagerCreate();
    // A package id may come up twice with different layouts, as one package can hold several. It
    // is then loaded again for the second case.
    struct Case {
        sysFileId id;
        const char* layout;
    } cases[] = {{sysFileIdMenuSysCursorLayouts, "sys_cursor"}, {sysFileIdMenuSysKeyConLayouts, "sys_keycon_x36"},
                 {sysFileIdMenuSys2dData, "sys_2d"},           {sysFileIdMenuSystemLayouts, "bg_system"},
                 {sysFileIdMenuEnvLayouts, "env_setting_ex"},   {sysFileIdMenuLogoLayouts, "title_main"},
                 {sysFileIdMenuFlowLayouts, "tmsl_exhibition"},   {sysFileIdMenuFlowLayouts, "tmsl_common"},
                 {sysFileIdMenuSelectLayouts, "home_away"},      {sysFileIdMenuSelectLayouts, "tmsl_teampara"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Declared before the entries are loaded and alive until the round ends, so the bytes are
        // still there when the entries are released.
        const std::vector<std::uint8_t> block = klvtest::defaultFile(c.id);
        std::vector<mnOpd*> loaded;
        ASSERT_TRUE(mnPackageEntries(block.data(), block.size(),
                                     [&](const char* name, const std::uint8_t* d, std::size_t n) {
                                         mnOpd* e = mnDataLoad(name, d, n);
                                         // Only entries that loaded are kept, so the release loop
                                         // gets no null. Returning false for a failed one passes
                                         // the failure to mnPackageEntries, whose result the
                                         // assertion checks.
                                         if (e != nullptr)
                                             loaded.push_back(e);
                                         return e != nullptr;
                                     }));
        EXPECT_NE(mnDataFind(c.layout), nullptr);
        // Released before the next round, so that each lookup is about the package loaded in its
        // own round. The manager is destroyed only after the last release.
        for (mnOpd* e : loaded)
            mnDataRelease(e);
    }
    mnDataManagerDestroy();
}

TEST(ScreenPackages, PicturesOfTheSettingsScreen)
{
    // Comparing the whole list fixes the number of entries as well as the name. No data manager is
    // needed, because entryNames only walks the package and loads nothing.
    EXPECT_EQ(entryNames(sysFileIdMenuSysCursorTextures), (std::vector<std::string>{"sys_cursor.tex"}));
    EXPECT_EQ(entryNames(sysFileIdMenuSysKeyConTextures), (std::vector<std::string>{"sys_keycon.tex"}));
    EXPECT_EQ(entryNames(sysFileIdMenuSystemTextures), (std::vector<std::string>{"sys_system.tex"}));
    // The scene flows' packages are there too (kind 2 for the logo's).
    EXPECT_EQ(entryNames(sysFileIdMenuLogoTextures).size(), 1u);
    EXPECT_EQ(entryNames(sysFileIdMenuTeamTextures).size(), 1u);
}
