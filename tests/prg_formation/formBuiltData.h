#pragma once
// The editor's data as the default data set carries it, read with the
// game's own parsers: its layouts in place of the window fixture's, and a
// language's menu texts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formWindowFixture.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace formtest {

// The window fixture on the built layouts package (the "formation" layout
// beside the set-up pages').
class BuiltLayout : public EditorWindows {
protected:
    void SetUp() override
    {
        EditorWindows::SetUp();
        mnDataRelease(layout);
        layout = nullptr;
        block = klvtest::defaultFile(sysFileIdMenuEnvLayouts);
        ASSERT_TRUE(mnPackageEntries(block.data(), block.size(),
                                     [&](const char* name, const std::uint8_t* d, std::size_t n) {
                                         mnOpd* e = mnDataLoad(name, d, n);
                                         if (e != nullptr)
                                             loaded.push_back(e);
                                         return e != nullptr;
                                     }));
    }
    void TearDown() override
    {
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        EditorWindows::TearDown();
    }
    klvtest::Bytes block;
    std::vector<mnOpd*> loaded;
};

// The menu texts of rv_<letter>.img by id (unit << 16 | entry); a package
// that does not parse fails the test.
inline std::map<std::uint32_t, std::string> builtTexts(const char* letter)
{
    std::map<std::uint32_t, std::string> out;
    const klvtest::Bytes& archive = klvtest::defaultArchive(std::string("rv_") + letter + ".img");
    const klvtest::Bytes b = klvtest::unpacked(klvtest::archiveEntry(archive, sysFileIdIndex(sysFileIdMenuLangTexts)));
    EXPECT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char*, const std::uint8_t* d, std::size_t n) {
        mnStrDataUnit u;
        if (!mnStrUnitParse(d, n, &u))
            return false;
        for (const mnStrEntry& e : u.entries)
            if (e.text != nullptr)
                out.emplace((std::uint32_t(u.unit) << 16) | e.id, e.text);
        return true;
    })) << letter;
    return out;
}

}  // namespace formtest
