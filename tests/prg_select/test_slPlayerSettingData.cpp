// The default data set's player setting page as the game reads it: the
// layout's rows with the parts and animations the page plays, its picture
// package, and the page's texts in each of the six languages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/select/slPlayerSetting.h"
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

TEST(PlayerSettingData, TheLayoutHasFourRowsWithTheirPartsAndAnimations)
{
    const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(sysFileIdMenuPlayerSettingLayouts));
    ASSERT_EQ(files.count("player_setting.opd"), 1u);
    const Bytes& bytes = files.at("player_setting.opd");
    mnOpd opd;
    std::string why;
    ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
    const mnNodeRec* root = opd.node(0);
    ASSERT_NE(root, nullptr);
    for (std::uint32_t id : {0u, 1u, 4u, 37u, 38u})
        EXPECT_TRUE(hasAnim(root, id)) << id;
    ASSERT_GE(root->children.size(), 4u);
    // Per part: the animations the page plays on it.
    const std::vector<std::vector<std::uint32_t>> partAnims = {
        {26, 27}, {22, 23, 24, 25, 28, 29}, {5, 6}, {5, 6}, {}, {5, 41, 46, 51, 52, 58}};
    for (std::uint32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const mnNodeRec* row = opd.node(root->children[n].node);
        ASSERT_NE(row, nullptr);
        for (std::uint32_t id : {7u, 8u, 9u, 11u, 12u})
            EXPECT_TRUE(hasAnim(row, id)) << id;
        ASSERT_GE(row->children.size(), 6u);
        for (std::size_t k = 0; k < partAnims.size(); ++k)
            for (std::uint32_t id : partAnims[k])
                EXPECT_TRUE(hasAnim(opd.node(row->children[k].node), id)) << k << " " << id;
        // The row's label is a text of its own.
        bool text = false;
        for (const mnKeyEntry& k : row->keys)
            if (const mnKeyRec* key = opd.key(k.key))
                text = text || !key->texts.empty();
        EXPECT_TRUE(text);
    }
    EXPECT_FALSE(entries(klvtest::defaultFile(sysFileIdMenuPlayerSettingTextures)).empty());
}

// Children are placed from their parent's key (positions in sixteenths of
// a pixel): the root stays at the centre with its panel set off to the
// top-left corner, so the rows keep their screen places (the middle place
// of row 0 at (-150, -200)). The panel keeps within the 960 units across
// that a 4:3 window shows (from -470).
TEST(PlayerSettingData, TheRootStaysAtTheCentreAndTheRowsKeepTheirScreenPlaces)
{
    const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(sysFileIdMenuPlayerSettingLayouts));
    ASSERT_EQ(files.count("player_setting.opd"), 1u);
    const Bytes& bytes = files.at("player_setting.opd");
    mnOpd opd;
    std::string why;
    ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
    const mnNodeRec* root = opd.node(0);
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->keys.empty());
    for (const mnKeyEntry& k : root->keys) {
        const mnKeyRec* key = opd.key(k.key);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->x, 0);
        EXPECT_EQ(key->y, 0);
        ASSERT_FALSE(key->parts.empty());
        EXPECT_EQ(key->parts[0].x, -470 * 16);
        EXPECT_EQ(key->parts[0].y, -340 * 16);
    }
    const mnNodeRec* row0 = opd.node(root->children[0].node);
    ASSERT_NE(row0, nullptr);
    bool middle = false;
    for (const mnKeyEntry& k : row0->keys)
        if (const mnKeyRec* key = opd.key(k.key); key != nullptr && k.frame == 10)
            middle = key->x == -150 * 16 && key->y == -200 * 16;
    EXPECT_TRUE(middle);
}

// The menus draw the deeper of two objects first: a text set deeper than
// its key's quad lies under it, and the page's title and row labels show
// only dimly through their panels.
TEST(PlayerSettingData, EveryTextStandsAsHighAsItsQuadSoThatItIsDrawnOverIt)
{
    const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(sysFileIdMenuPlayerSettingLayouts));
    ASSERT_EQ(files.count("player_setting.opd"), 1u);
    const Bytes& bytes = files.at("player_setting.opd");
    mnOpd opd;
    std::string why;
    ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
    std::size_t texts = 0;
    for (const mnKeyRec& k : opd.keys)
        for (const mnTextRec& t : k.texts) {
            for (const mnPartRec& p : k.parts)
                EXPECT_LE(t.depth, p.depth) << "text " << std::hex << t.textId;
            ++texts;
        }
    EXPECT_GT(texts, 0u);
}

TEST(PlayerSettingData, EveryLanguageHasThePagesTexts)
{
    const std::vector<std::uint32_t> ids = {
        kSlPsHelpText[0], kSlPsHelpText[1],   kSlPsHelpText[2],     kSlPsAgreeText,
        kSlPsAllCentredText, kSlPsRowLabel, std::uint32_t(kSlPsFooterBack), std::uint32_t(kSlPsFooterDecide),
        std::uint32_t(kSlPsFooterSettings), 0x006C0084u};
    const std::map<std::string, std::string> question = {
        {"e", "No controller plays a side. Put yours on the home side?"},
        {"f", "Aucune manette ne joue une équipe. Placer la vôtre à domicile ?"},
        {"g", "Kein Controller spielt eine Seite. Deinen auf die Heimseite setzen?"},
        {"i", "Nessun controller gioca una squadra. Mettere il tuo con la squadra di casa?"},
        {"s", "Ningún mando juega con un equipo. ¿Poner el tuyo en el equipo local?"},
        {"q", "Nenhum comando joga com uma equipa. Pôr o teu na equipa da casa?"}};
    for (const auto& [letter, asked] : question) {
        SCOPED_TRACE(letter);
        const Bytes image = klvtest::defaultArchive("rv_" + letter + sysFileImageExtension);
        const Bytes block = klvtest::unpacked(klvtest::archiveEntry(image, sysFileIdIndex(sysFileIdMenuLangTexts)));
        ASSERT_FALSE(block.empty());
        std::map<std::uint32_t, std::string> texts;
        for (const auto& [name, bytes] : entries(block)) {
            mnStrDataUnit unit;
            if (name.size() < 4 || name.substr(name.size() - 4) != ".str")
                continue;
            ASSERT_TRUE(mnStrUnitParse(bytes.data(), bytes.size(), &unit)) << name;
            for (const mnStrEntry& e : unit.entries)
                if (e.text != nullptr)
                    texts[std::uint32_t(unit.unit) << 16 | e.id] = e.text;
        }
        for (std::uint32_t id : ids)
            EXPECT_FALSE(texts[id].empty()) << std::hex << id;
        EXPECT_EQ(texts[kSlPsAllCentredText], asked);
    }
}
