// The pop-ups' data in the default data set, read with the game's own
// parsers: their layout entries, the direction pictures and their texts in
// the six languages.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "formBuiltData.h"
#include "prg/formation/formDirectionGrid.h"
#include "prg/formation/formManMark.h"
#include "prg/formation/formStrategy.h"
#include "prg/formation/formSubMenuWindow.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnPackage.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

// Runs the pop-ups against the built default data instead of hand-made nodes. The fixture provides
// the built layout; the first test looks up the entries and then creates the windows on them, so
// an entry that is absent or lacks the expected parts shows up as a null pointer. The other two
// tests read the texture package and the language texts directly and need no fixture.
class PopupData : public formtest::BuiltLayout {};

TEST_F(PopupData, ThePopupsAreMadeOnTheBuiltLayout)
{
    const mnOpd* l = mnDataFind("formation");
    ASSERT_NE(l, nullptr);
    for (unsigned e : {133u, 136u, 191u, 193u, 195u, 198u, 200u, 202u, 204u, 207u, 211u, 215u, 219u}) {
        // The check stops the test here, because the next line dereferences the node.
        ASSERT_NE(l->node(e), nullptr) << e;
        EXPECT_FALSE(l->node(e)->keys.empty()) << e;
    }
    std::unique_ptr<formStrategy> strategy(formStrategyCreate(1));
    ASSERT_NE(strategy, nullptr);
    ASSERT_NE(strategy->list->listWidget(), nullptr);
    // Index 11 is the last of twelve strategies, so finding it means that the list reaches its
    // full length.
    EXPECT_NE(strategy->list->listWidget()->item(11), nullptr);
    std::unique_ptr<formManMark> mark(formManMarkCreate(1));
    ASSERT_NE(mark->window, nullptr);
    EXPECT_NE(mark->window->header, nullptr);
    const float rect[4] = {0.0f, 0.0f, 57.0f, 57.0f};
    std::unique_ptr<formDirectionGrid> grid(formDirectionGridCreate(rect, 0, 0));
    ASSERT_NE(grid->grid, nullptr);
    EXPECT_NE(grid->markers[1], nullptr);
    EXPECT_NE(grid->cells[7], nullptr);
    std::unique_ptr<formSubMenuWindow> sub(formSubMenuWindowCreate(1));
    const char* four[kFormSubMenuRows] = {"a", "b", "c", "d"};
    ASSERT_TRUE(sub->buildList(four));
    EXPECT_EQ(sub->rowCount, 4);
    EXPECT_NE(sub->rows[3], nullptr);
}

TEST(PopupPictures, TheDirectionCellsShareTheEditorsPackage)
{
    std::set<std::string> names;
    const klvtest::Bytes b = klvtest::defaultFile(sysFileIdMenuEnvTextures);
    // Answering true keeps the walk going, so the set ends up with the names of the whole package.
    ASSERT_TRUE(mnPackageEntries(b.data(), b.size(), [&](const char* name, const std::uint8_t*, std::size_t) {
        names.insert(name);
        return true;
    }));
    EXPECT_EQ(names.count("form_direction.tex"), 1u);
    // Direction d is the 17 x 17 cell d of the row.
    const mnRectS r = mnEditorSourceRect(kFormDirectionTable, 5);
    // Cell 5 starts at 5 x 17 = 85 in a single row, hence y stays 0.
    EXPECT_EQ(r.x, 85);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 17);
    EXPECT_EQ(r.h, 17);
}

TEST(PopupTexts, EveryLanguageHoldsThePopupsTexts)
{
    for (const char* letter : {"e", "f", "g", "i", "s", "q"}) {
        SCOPED_TRACE(letter);
        std::map<std::uint32_t, std::string> t = formtest::builtTexts(letter);
        for (std::uint32_t id : {0x3F0035u, 0x3D000Eu, 0x3D0002u, 0x3D000Fu, 0x3C0020u, 0x13003Eu, 0x3E001Cu,
                                 0x3D0010u, 0x3D001Bu, 0x3F0027u, 0x3F001Eu, 0x3F0010u}) {
            const auto it = t.find(id);
            // An absent id and an empty text both count as failures, and the loop carries on, so
            // one run names all the ids concerned.
            EXPECT_TRUE(it != t.end() && !it->second.empty()) << std::hex << id;
        }
    }
}

}  // namespace
