// The default data set's settings pages as the game reads them: each
// layout's choice group with the rows its page needs, the gauges' bars
// with their level animations, and the pages' texts in the six languages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Unpacks a block into a map from entry name to its own copy of the bytes, so the result doesn't
// depend on the block staying alive. If a name occurs twice, the later entry replaces the earlier
// one.
std::map<std::string, Bytes> entries(const Bytes& block)
{
    std::map<std::string, Bytes> out;
    EXPECT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        out[name] = Bytes(d, d + n);
        return true;
    }));
    return out;
}

// A null node answers false, so a node missing from the layout shows up as a failed expectation
// and not as a crash.
bool hasAnim(const mnNodeRec* n, std::uint32_t id)
{
    if (n == nullptr)
        return false;
    for (const mnAnimRec& a : n->anims)
        if (a.id == id)
            return true;
    return false;
}

}  // namespace

TEST(SysPagesData, EachLayoutHasItsRowsAndTheConfirmRow)
{
    // rows is the number of items in the choice list. sys_2d is the one layout without a confirm
    // row, so its group must have a single child.
    const struct {
        sysFileId id;
        const char* name;
        std::size_t rows;
        bool confirm;
    } cases[] = {{sysFileIdMenuSysSoundLayouts, "sys_sound", 6, true},
                 {sysFileIdMenuSysOtherLayouts, "sys_other", 2, true},
                 {sysFileIdMenuSysColorLayouts, "sys_color", 4, true},
                 {sysFileIdMenuSys2dData, "sys_2d", 9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(c.id));
        // Checked first because at() throws on a missing name, which would hide which layout is at
        // fault.
        ASSERT_EQ(files.count(std::string(c.name) + ".opd"), 1u);
        const Bytes& bytes = files.at(std::string(c.name) + ".opd");
        mnOpd opd;
        std::string why;
        ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
        // Children refer to their nodes by index, so each step down goes through opd.node. The
        // expected shape is root, one group of kind 2, lists of kind 3 and items of kind 4.
        const mnNodeRec* root = opd.node(0);
        ASSERT_NE(root, nullptr);
        for (std::uint32_t id : {0u, 1u, 4u, 5u, 6u})
            EXPECT_TRUE(hasAnim(root, id)) << id;
        ASSERT_EQ(root->children.size(), 1u);
        const mnNodeRec* group = opd.node(root->children[0].node);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->kind, 2);
        // The confirm row is a list of its own beside the rows, not one more item in them;
        // sys_sound therefore has six items in the first list and one in the second.
        ASSERT_EQ(group->children.size(), c.confirm ? 2u : 1u);
        const mnNodeRec* rows = opd.node(group->children[0].node);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->kind, 3);
        EXPECT_EQ(rows->children.size(), c.rows);
        for (const mnChildEntry& item : rows->children)
            EXPECT_EQ(opd.node(item.node)->kind, 4);
        if (c.confirm) {
            const mnNodeRec* confirm = opd.node(group->children[1].node);
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(confirm->kind, 3);
            EXPECT_EQ(confirm->children.size(), 1u);
        }
    }
}

TEST(SysPagesData, TheSoundGaugesHaveTheLevelAnimations)
{
    const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(sysFileIdMenuSysSoundLayouts));
    const Bytes& bytes = files.at("sys_sound.opd");
    mnOpd opd;
    std::string why;
    ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
    // The same walk in one step: root, group, first list. It relies on the shape the layout test
    // checks.
    const mnNodeRec* rows = opd.node(opd.node(opd.node(0)->children[0].node)->children[0].node);
    ASSERT_NE(rows, nullptr);
    // The gauges are the last three of the six rows.
    for (std::size_t r = 3; r < 6; ++r) {
        SCOPED_TRACE(r);
        const mnNodeRec* item = opd.node(rows->children[r].node);
        ASSERT_EQ(item->children.size(), 2u);
        // Order matters in a gauge item: the first child is the bar, with thirty animations
        // numbered 7 to 36, and the second is the mark, which needs 5 and 6.
        const mnNodeRec* bar = opd.node(item->children[0].node);
        for (std::uint32_t id = 7; id <= 36; ++id)
            EXPECT_TRUE(hasAnim(bar, id)) << id;
        const mnNodeRec* mark = opd.node(item->children[1].node);
        EXPECT_TRUE(hasAnim(mark, 5));
        EXPECT_TRUE(hasAnim(mark, 6));
    }
}

TEST(SysPagesData, TheFixedCursorListHasItsRowsAndIcons)
{
    const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(sysFileIdMenuCursorFixedLayouts));
    ASSERT_EQ(files.count("cursor_fixed.opd"), 1u);
    const Bytes& bytes = files.at("cursor_fixed.opd");
    mnOpd opd;
    std::string why;
    ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
    const mnNodeRec* list = opd.node(opd.node(opd.node(0)->children[0].node)->children[0].node);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, 3);
    ASSERT_EQ(list->children.size(), 1u);
    // One row made in each of the 32 cells of its grid slot.
    const mnKeyRec* key = opd.key(list->keys.at(0).key);
    ASSERT_NE(key, nullptr);
    // The child names a slot in the list's first key, and that slot holds the grid. A single row
    // node thus serves all 32 cells, which is why the list has one child.
    const mnSlotRec& grid = key->slots.at(list->children[0].slot);
    EXPECT_EQ(grid.columns * grid.rows, 32);
    const mnNodeRec* row = opd.node(list->children[0].node);
    ASSERT_EQ(row->children.size(), 1u);
    // The cell's number is also the id of the animation, which sits on the row's child and not on
    // the row.
    for (std::uint32_t cell : {2u, 3u, 5u, 6u, 8u, 10u, 11u, 12u, 14u, 15u, 28u})
        EXPECT_TRUE(hasAnim(opd.node(row->children[0].node), cell)) << cell;
}

TEST(SysPagesData, EveryLanguageHasThePagesTexts)
{
    // An id holds the text unit in its upper 16 bits and the entry within it in the lower 16:
    // 0x310004 is entry 4 of unit 0x31, and 0x12B0081 is entry 0x81 of unit 0x12B.
    const std::vector<std::uint32_t> ids = {
        0x60001,  0x6002A,  0x60029,  0x60028,  0x60026,  0x60025,  0x6002B,  0xCD0012, 0xCD0001, 0xCD000C,
        0xCD0007, 0xCD0008, 0xCD0009, 0x310009, 0x200E0,  0xCA0091, 0xCA0009, 0x310004, 0xCE0035, 0xCE0036,
        0xCE0037, 0xCE0038, 0xF0000,  0xF0003,  0xF0004,  0xF0005,  0xF0007,  0xF000F,  0x44000F, 0x440017,
        0x6C000E, 0x6C000F, 0x90000,  0x9000B,  0x60007,  0xCD000B, 0xCD000D, 0x340040, 0x340044, 0x3400B6,
        0x12B0081, 0x6C000A, 0x6C000B, 0x6C0038, 0x6C0084};
    // The keys are the letters in the archives' names. The title differs in all six languages, so
    // it tells them apart where a check for non-empty text could not.
    const std::map<std::string, std::string> title = {{"e", "Colour settings"},       {"f", "Réglages des couleurs"},
                                                      {"g", "Farbeinstellungen"},     {"i", "Impostazioni colore"},
                                                      {"s", "Ajustes de color"},      {"q", "Definições de cor"}};
    for (const auto& [letter, colourTitle] : title) {
        SCOPED_TRACE(letter);
        const Bytes image = klvtest::defaultArchive("rv_" + letter + sysFileImageExtension);
        const Bytes block = klvtest::unpacked(klvtest::archiveEntry(image, sysFileIdIndex(sysFileIdMenuLangTexts)));
        // Stops here if the archive has no text block, before the loop reports all the ids as
        // missing.
        ASSERT_FALSE(block.empty());
        std::map<std::uint32_t, std::string> texts;
        // The map returned by entries lives until the loop ends. The texts are copied into
        // strings, so they can still be read afterwards.
        for (const auto& [name, bytes] : entries(block)) {
            mnStrDataUnit unit;
            // The length is tested first, because size() - 4 is unsigned and would wrap round for
            // a shorter name. Entries that aren't .str are passed over.
            if (name.size() < 4 || name.substr(name.size() - 4) != ".str")
                continue;
            ASSERT_TRUE(mnStrUnitParse(bytes.data(), bytes.size(), &unit)) << name;
            for (const mnStrEntry& e : unit.entries)
                if (e.text != nullptr)
                    texts[std::uint32_t(unit.unit) << 16 | e.id] = e.text;
        }
        // Indexing the map adds an empty string for an id that was never read, so a missing text
        // and an empty one fail alike.
        for (std::uint32_t id : ids)
            EXPECT_FALSE(texts[id].empty()) << std::hex << id;
        EXPECT_EQ(texts[0x310004], colourTitle);
    }
}
