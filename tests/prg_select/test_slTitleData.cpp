// The default data set's title screens and top menu as the game reads them:
// the layouts and the nodes and animations the screens look for, the
// pictures their layouts name, and the texts in each of the six languages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPackage.h"
#include "prg/mn/mnStr.h"
#include "prg/select/slTitle.h"
#include "prg/select/slTopMenu.h"
#include "prg/system/file/sysFileIds.h"
#include "support/klvTestDefaultData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Name -> bytes of every entry of a package.
std::map<std::string, Bytes> entries(const Bytes& block)
{
    std::map<std::string, Bytes> out;
    // EXPECT is used because ASSERT needs a function that returns void. After a failed walk the
    // caller still gets the entries gathered so far.
    EXPECT_TRUE(mnPackageEntries(block.data(), block.size(), [&](const char* name, const std::uint8_t* d, std::size_t n) {
        // The bytes are copied, so the map does not depend on the block, which may be a temporary
        // of the call. If a name came twice, the later entry would replace the earlier one.
        out[name] = Bytes(d, d + n);
        return true;
    }));
    return out;
}

}  // namespace

TEST(TitleData, TheLayoutsHoldTheNodesAndAnimationsTheScreensUse)
{
    struct Case {
        sysFileId package;
        const char* layout;
        std::uint32_t nodes;  // at least
        std::vector<std::uint32_t> anims;
        sysFileId pictures;
    } cases[] = {
        {kSlLogoLayouts, "title_zorvan.opd", 1, {}, kSlLogoTextures},
        {kSlLogoLayouts, "title_licence_00.opd", 3, {}, kSlLogoTextures},
        {kSlTitleLayouts, "title_main.opd", 1, {0, 4, 1}, kSlTitleTextures},
        {kSlTopLayouts, "top_2d.opd", 16, {5, 35, 59, 64, 65}, kSlTopTextures},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::map<std::string, Bytes> files = entries(klvtest::defaultFile(c.package));
        // at() below would throw for a missing layout, so the test stops here with the layout's
        // name in the trace.
        ASSERT_EQ(files.count(c.layout), 1u);
        const Bytes& bytes = files.at(c.layout);
        mnOpd opd;
        std::string why;
        ASSERT_TRUE(mnOpdParse(bytes.data(), bytes.size(), &opd, &why)) << why;
        EXPECT_GE(opd.nodes.size(), c.nodes);
        // The animations are looked up on the layout's root: kSlTopRootNode in "top_2d.opd", node
        // 0 in the others. Each id must have a flag in the layout and a record in that node's own
        // list.
        const std::uint32_t root = std::string(c.layout) == "top_2d.opd" ? kSlTopRootNode : 0;
        for (std::uint32_t id : c.anims) {
            EXPECT_NE(opd.animFlag(id), 0) << id;
            bool found = false;
            for (const mnAnimRec& a : opd.node(root)->anims)
                found = found || a.id == id;
            EXPECT_TRUE(found) << id;
        }
        // Every picture the layout names is in its texture package.
        const std::map<std::string, Bytes> pictures = entries(klvtest::defaultFile(c.pictures));
        for (const std::string& t : opd.textureNames)
            EXPECT_EQ(pictures.count(t + ".tex"), 1u) << t;
    }
}

TEST(TitleData, EveryLanguageHasTheTitleAndTopMenuTexts)
{
    std::vector<std::uint32_t> ids = {kSlTitleNotice1, kSlTitleNotice2, kSlTitleNoticeButton, kSlTopQuitQuestion};
    for (std::int32_t help : kSlTopHelp)
        ids.push_back(std::uint32_t(help));
    // The quit question as each language asks it.
    const std::map<std::string, std::string> quit = {{"e", "Quit the game?"}, {"f", "Quitter le jeu ?"},
                                                     {"g", "Spiel beenden?"}, {"i", "Uscire dal gioco?"},
                                                     {"s", "¿Salir del juego?"}, {"q", "Sair do jogo?"}};
    for (const auto& [letter, question] : quit) {
        SCOPED_TRACE(letter);
        const Bytes image = klvtest::defaultArchive("rv_" + letter + sysFileImageExtension);
        // Each language has its own archive, named by its letter: "e" gives "rv_e" and the image
        // extension. The menu texts are one packed entry in it, so they are unpacked before the
        // package is walked.
        const Bytes block = klvtest::unpacked(klvtest::archiveEntry(image, sysFileIdIndex(sysFileIdMenuLangTexts)));
        ASSERT_FALSE(block.empty());
        std::map<std::uint32_t, std::string> texts;
        for (const auto& [name, bytes] : entries(block)) {
            mnStrDataUnit unit;
            // The length is tested first: for a name of three characters size() - 4 would wrap
            // round to a huge position and substr would throw.
            if (name.size() < 4 || name.substr(name.size() - 4) != ".str")
                continue;
            ASSERT_TRUE(mnStrUnitParse(bytes.data(), bytes.size(), &unit)) << name;
            for (const mnStrEntry& e : unit.entries)
                if (e.text != nullptr)
                    texts[std::uint32_t(unit.unit) << 16 | e.id] = e.text;
        }
        // For an id the language lacks, operator[] adds an empty string, so a missing text fails
        // here just as an empty one does.
        for (std::uint32_t id : ids)
            EXPECT_FALSE(texts[id].empty()) << std::hex << id;
        EXPECT_EQ(texts[kSlTopQuitQuestion], question);
    }
}
