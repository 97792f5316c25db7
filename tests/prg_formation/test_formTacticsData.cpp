// The tactics, support and quick setting screens' data in the default data
// set, read with the game's own parsers: their layout entries, the badge
// pictures and their texts in the six languages.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "formBuiltData.h"
#include "prg/formation/formQuickSetGrid.h"
#include "prg/formation/formQuickSettingWindow.h"
#include "prg/formation/formSupportMenuWindow.h"
#include "prg/formation/formTacticsSetting.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

// The editor's rectangle tables (mnEditorData.cpp).
const mnRectS* mnEditorRectTable(std::int32_t table, std::int32_t* count);

namespace {


// Three checks on data that the screens use together: layout entries on which the windows' create
// functions succeed, a badge texture with a cell for each level, and a non-empty text for each id
// in the list. The layout test uses this fixture, while the picture and text tests load their own
// data and can run without it. The text ids are partly literals and partly fetched through the
// game's own functions and table, so that part follows the game code when it changes.
class TacticsData : public formtest::BuiltLayout {};

TEST_F(TacticsData, TheWindowsAreMadeOnTheBuiltLayout)
{
    const mnOpd* l = mnDataFind("formation");
    ASSERT_NE(l, nullptr);
    // Each entry needs a second key (index 1) at frame 38 as well as a node. 38 is also the time
    // that the window tests expect on a frame right after set-up.
    for (unsigned e : {38u, 45u, 63u, 70u, 126u, 129u, 169u, 172u}) {
        ASSERT_NE(l->node(e), nullptr) << e;
        const mnKeyEntry* k = l->keyEntry(e, 1);
        ASSERT_NE(k, nullptr) << e;
        EXPECT_EQ(k->frame, 38) << e;
    }
    // Both variants are built, because each may use other entries. The child look-ups reach below
    // the top node, so an entry that exists but lacks its inner nodes fails too.
    for (std::uint8_t v : {0, 1}) {
        std::unique_ptr<formTacticsSettingWin> tactics(formTacticsSettingWinCreate(v));
        ASSERT_NE(tactics, nullptr);
        EXPECT_NE(tactics->help, nullptr);
        EXPECT_NE(formChild(tactics->items[1], 1), nullptr);
        const std::uint8_t zero[2] = {}, flags[5] = {1, 1, 1, 1, 1};
        std::unique_ptr<formSupportMenuWindow> support(formSupportMenuWindowCreate(v, zero, zero, flags));
        ASSERT_NE(support, nullptr);
        EXPECT_NE(formChild(support->rows[4], 2), nullptr);
        std::unique_ptr<formQuickSettingWindow> grid(formQuickSettingWindowCreate(v));
        ASSERT_NE(grid, nullptr);
        EXPECT_NE(formChild(grid->nodes[17], 2), nullptr);
        std::unique_ptr<formQuickSettingMesWin> box(formQuickSettingMesWinCreate(1, v));
        ASSERT_NE(box, nullptr);
        EXPECT_NE(formChild(box->scrollBar, 0), nullptr);
        EXPECT_NE(box->caption, nullptr);
    }
}

TEST(TacticsPictures, TheBadgesOfThreeLevelsAreInThePackage)
{
    std::set<std::string> names;
    const klvtest::Bytes b = klvtest::defaultFile(sysFileIdMenuEnvTextures);
    // The names go into a set, so the count of 1 below proves that the texture is present, not
    // that the package lists it once.
    ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t*, std::size_t) {
        names.insert(name);
        return true;
    }));
    EXPECT_EQ(names.count("form_badge.tex"), 1u);
    std::int32_t n = 0;
    const mnRectS* cells = mnEditorRectTable(kMnEditorBadgeTable, &n);
    // This has to stop the test on a mismatch, since the loop indexes cells 0 to 2. The cells lie
    // side by side: level 2 starts at x 64 and ends at 96.
    ASSERT_EQ(n, 3);
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(cells[level].x, 32 * level);
        EXPECT_EQ(cells[level].y, 0);
        EXPECT_EQ(cells[level].w, 32);
        EXPECT_EQ(cells[level].h, 32);
    }
}

TEST(TacticsTexts, EveryLanguageHoldsTheScreensTexts)
{
    // The upper half of an id is the text unit and the low 16 bits the entry: 0x3C0015 is entry
    // 0x15 of unit 0x3C.
    std::vector<std::uint32_t> ids = {0x3C0015, 0x3C0009, 0x3E001B, 0x42001C, 0x3F002E, 0x3F002F, 0x3F0030,
                                      0x11D0002, 0x11D0003, 0x11D0004, 0x11D0013, 0x11D0016, 0x11D0017, 0x11D0019,
                                      0x11D001A, 0x11D001B, 0x11D001C, 0x11D001D, 0x11D001E, 0x11D001F, 0x11D0020,
                                      0x11D0025, 0x11D0026, 0x11D0027, 0x11D0028, 0x11D0029, 0x11D002A, 0x11D0036};
    for (int i = 0; i < 2; ++i)
        for (int v = 0; v < 3; ++v)
            ids.push_back(formTacticsHelpText(i, v));
    ids.insert(ids.end(), kFormQuickHelp, kFormQuickHelp + 18);
    // The number of choices differs by row, so the bound is asked for again for each i.
    for (int i = 0; i < 2; ++i)
        for (int v = 0; v < formSupportChoiceCount(i); ++v)
            ids.push_back(formSupportChoiceText(i, v));
    for (const char* letter : {"e", "f", "g", "i", "s", "q"}) {
        SCOPED_TRACE(letter);
        const std::map<std::uint32_t, std::string> t = formtest::builtTexts(letter);
        // A missing id doesn't stop the loop, so one run lists all the gaps. The trace gives the
        // language letter and the message gives the id in hex.
        for (std::uint32_t id : ids) {
            const auto it = t.find(id);
            EXPECT_TRUE(it != t.end() && !it->second.empty()) << std::hex << id;
        }
    }
}

}  // namespace
