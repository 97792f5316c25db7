// The default data set's uniform page and exhibition background as the game
// reads them: the layouts, the nodes and animations the screens make and
// play, and the kit names in each of the six languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/select/slBgExhibition.h"
#include "prg/select/slUniformSelect.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::map<std::string, Bytes> entries(const Bytes& block)
{
    std::map<std::string, Bytes> out;
    EXPECT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        out[name] = Bytes(d, d + n);
        return true;
    }));
    return out;
}

bool hasAnim(const mnOpd& l, std::uint32_t node, std::uint32_t id)
{
    const mnNodeRec* n = l.node(node);
    if (n == nullptr)
        return false;
    for (const mnAnimRec& a : n->anims)
        if (a.id == id)
            return true;
    return false;
}

std::vector<std::uint32_t> children(const mnOpd& l, std::uint32_t node)
{
    std::vector<std::uint32_t> out;
    if (const mnNodeRec* n = l.node(node))
        for (const mnChildEntry& c : n->children)
            out.push_back(c.node);
    return out;
}

}  // namespace

TEST(UniformData, TheUniformLayoutsHoldWhatThePageMakesAndPlays)
{
    const std::map<std::string, Bytes> e = entries(klvtest::defaultFile(kSlUniformPackLayouts[2]));
    ASSERT_EQ(e.count("uniform_select.opd"), 1u);
    ASSERT_EQ(e.count("uniform_mdltex.opd"), 1u);
    mnOpd sel, tex;
    std::string why;
    const Bytes& a = e.at("uniform_select.opd");
    ASSERT_TRUE(mnOpdParse(a.data(), a.size(), &sel, &why)) << why;
    const Bytes& b = e.at("uniform_mdltex.opd");
    ASSERT_TRUE(mnOpdParse(b.data(), b.size(), &tex, &why)) << why;
    // The root's first three children are the combined list and the two
    // side lists; the swatches are 5-8.
    const std::vector<std::uint32_t> root = children(sel, 0);
    ASSERT_GE(root.size(), 8u);
    EXPECT_EQ(root[0], 1u);
    EXPECT_EQ(root[1], 2u);
    EXPECT_EQ(root[2], 3u);
    for (std::uint32_t n = 5; n <= 8; ++n)
        EXPECT_NE(std::find(root.begin(), root.end(), n), root.end()) << n;
    for (std::uint32_t anim : {0u, 1u, 4u, 7u})
        EXPECT_TRUE(hasAnim(sel, 0, anim)) << anim;
    for (std::uint32_t list = 1; list <= 3; ++list) {
        for (std::uint32_t anim : {5u, 6u, 9u, 10u})
            EXPECT_TRUE(hasAnim(sel, list, anim)) << list << " " << anim;
        // Left arrow, right arrow, cursor; the arrows show with 5 and hide
        // with 6.
        const std::vector<std::uint32_t> c = children(sel, list);
        ASSERT_EQ(c.size(), 3u) << list;
        EXPECT_TRUE(hasAnim(sel, c[0], 5) && hasAnim(sel, c[0], 6));
        EXPECT_TRUE(hasAnim(sel, c[1], 5) && hasAnim(sel, c[1], 6));
    }
    // The figures' pictures in texture slots 2 and 3; "uniform_mdltex" one
    // node per figure on slots 0 and 1.
    ASSERT_GE(sel.textureNames.size(), 4u);
    EXPECT_EQ(sel.textureNames[2], "uniform_mdl0");
    EXPECT_EQ(sel.textureNames[3], "uniform_mdl1");
    EXPECT_NE(tex.node(0), nullptr);
    EXPECT_NE(tex.node(1), nullptr);
    EXPECT_TRUE(hasAnim(tex, 0, 0));
}

TEST(UniformData, TheExhibitionBackgroundSitsInPackage728BesideTheSystemMenu)
{
    const std::map<std::string, Bytes> e = entries(klvtest::defaultFile(kSlBgLayouts));
    EXPECT_EQ(e.count("bg_system.opd"), 1u);
    ASSERT_EQ(e.count("bg_exhibition.opd"), 1u);
    mnOpd bg;
    std::string why;
    const Bytes& a = e.at("bg_exhibition.opd");
    ASSERT_TRUE(mnOpdParse(a.data(), a.size(), &bg, &why)) << why;
    for (std::uint32_t anim = 4; anim <= 11; ++anim)
        EXPECT_TRUE(hasAnim(bg, 0, anim)) << anim;
    const std::vector<std::uint32_t> root = children(bg, 0);
    ASSERT_GE(root.size(), 4u);
    // The stadium strip answers 12 + position for the 15 positions, the
    // flash 36 and 37, the backdrop's node 0, 1, 2, 6 and 11.
    for (std::uint32_t p = 0; p < 15; ++p)
        EXPECT_TRUE(hasAnim(bg, root[1], 12 + p)) << p;
    EXPECT_TRUE(hasAnim(bg, root[2], 36) && hasAnim(bg, root[2], 37));
    for (std::uint32_t anim : {0u, 1u, 2u, 6u, 11u})
        EXPECT_TRUE(hasAnim(bg, 1, anim)) << anim;
    // The emblems: shown by 33/35, hidden by 32/34, a frame sprite of 59
    // frame codes each; their pictures in texture slots 3 and 4.
    EXPECT_TRUE(hasAnim(bg, kSlBgEmblemNode[0], 32) && hasAnim(bg, kSlBgEmblemNode[0], 33));
    EXPECT_TRUE(hasAnim(bg, kSlBgEmblemNode[1], 34) && hasAnim(bg, kSlBgEmblemNode[1], 35));
    for (std::uint32_t n : kSlBgEmblemNode) {
        const std::vector<std::uint32_t> c = children(bg, n);
        ASSERT_EQ(c.size(), 1u);
        const mnNodeRec* sprite = bg.node(c[0]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->keys.size(), 59u);
    }
    ASSERT_GE(bg.textureNames.size(), 5u);
    EXPECT_EQ(bg.textureNames[3], "bg_emblem0");
    EXPECT_EQ(bg.textureNames[4], "bg_emblem1");
}

TEST(UniformData, EveryLanguageNamesBothKits)
{
    const std::map<std::string, std::string> first = {{"e", "1st kit"},      {"f", "Tenue 1"},
                                                      {"g", "Trikot 1"},     {"i", "Prima divisa"},
                                                      {"s", "1.ª equipación"}, {"q", "1.º equipamento"}};
    for (const auto& [letter, name] : first) {
        SCOPED_TRACE(letter);
        const Bytes image = klvtest::defaultArchive("rv_" + letter + sysFileImageExtension);
        const Bytes block = klvtest::unpacked(klvtest::archiveEntry(image, sysFileIdIndex(sysFileIdMenuLangTexts)));
        ASSERT_FALSE(block.empty());
        std::map<std::uint32_t, std::string> texts;
        for (const auto& [entry, bytes] : entries(block)) {
            mnStrDataUnit unit;
            if (entry.size() < 4 || entry.substr(entry.size() - 4) != ".str")
                continue;
            ASSERT_TRUE(mnStrUnitParse(bytes.data(), bytes.size(), &unit)) << entry;
            for (const mnStrEntry& e : unit.entries)
                if (e.text != nullptr)
                    texts[std::uint32_t(unit.unit) << 16 | e.id] = e.text;
        }
        EXPECT_EQ(texts[kSlUniformKitText[0]], name);
        EXPECT_FALSE(texts[kSlUniformKitText[1]].empty());
    }
}
